// The tournaments store on its own: the state order a list may not reverse, the flags a list may
// not take away, colour marks and unreadable entries, closing, prize places, players with their
// unchanged records and registrations, entry status with its timed counters, re-buy waits, and
// the bounds on what the store keeps.

#include <gtest/gtest.h>

#include <limits>

#include "datamodel/tournaments/TournamentsStore.h"
#include "tests/datamodel/tournament_records.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CPlayerInTournamentInfo;
using Zevaz::CTournamentInfo;
using Zevaz::CTournamentInfoEx;
using Zevaz::CTournamentLevelInfo;
using Zevaz::CTournamentPrizeDistribution;

// The id for tests that need a single tournament; the store reports id 0 for one it does not hold,
// so 0 itself would not do here.
constexpr std::uint32_t kT = 7;

// Leaves the server id at 0: the store is tested with no server behind it.
CTournamentInfo listed(std::uint32_t id, char state) {
    return listedTournament(id, state);
}

CTournamentInfoEx detailed(std::uint32_t id, char state) {
    return detailedTournament(id, state);
}

// A full record, without the unchanged mark. The nick is built from the id, "p1" for id 1, so a
// test can see whose stored data came back.
CPlayerInTournamentInfo player(std::uint32_t id, std::uint32_t entry, std::int64_t cash = 100) {
    CPlayerInTournamentInfo p;
    p.id = id;
    p.plEntryIdx = entry;
    p.cash = cash;
    p.nick = ("p" + std::to_string(id)).c_str();
    return p;
}

// Holds just the key of an entry, id and entry index, with the unchanged mark. Cash and nick stay
// at their defaults, so real values in a result must have come from the store's earlier copy.
CPlayerInTournamentInfo unchanged(std::uint32_t id, std::uint32_t entry) {
    CPlayerInTournamentInfo p;
    p.id = id;
    p.plEntryIdx = entry;
    p.changeState = CPlayerInTournamentInfo::kUnchanged;
    return p;
}

// Runs each row on a fresh store. For a detailed tournament a list record is taken when it keeps
// the state or moves it on through G, S, R and D, and dropped when it moves it back. Cancelled
// sits outside that order: 'R' to 'C' applies, and so does 'C' to 'G'.
TEST(TournamentsStoreTest, ListRecordsMoveADetailedTournamentForwardOnly) {
    struct Case {
        char stored;
        bool detailed;
        char received;
        char expected;
    };
    const Case cases[] = {
        {'R', true, 'G', 'R'},   // backwards: ignored
        {'R', false, 'G', 'G'},  // never detailed: applied
        {'G', true, 'S', 'S'},  {'S', true, 'R', 'R'}, {'R', true, 'D', 'D'},
        {'D', true, 'R', 'D'},  {'R', true, 'C', 'C'},  // cancel always applies
        {'C', true, 'G', 'G'},  {'A', true, 'A', 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.stored) + (c.detailed ? " detailed -> " : " -> ") +
                     c.received);
        CTournamentsStore store;
        if (c.detailed)
            store.applyTournamentDetails(detailed(kT, c.stored));
        else
            store.applyListedTournament(listed(kT, c.stored));
        // Closing first gives the id check below its meaning, since the id could otherwise still
        // be open from the first record. A tournament that was never detailed leaves the store
        // here, so in the second row 'G' arrives as a new record.
        store.closeTournament(kT);
        store.applyListedTournament(listed(kT, c.received));
        EXPECT_EQ(store.getTournamentInfo(kT).state, c.expected);
        // Ignored or not, the list names it again.
        EXPECT_EQ(store.getTournamentIds(), std::vector<std::uint32_t>{kT});
    }
}

// An unchanged mark stands for "same as before", so it must neither create a record for an unknown
// id nor copy its own fields over a stored one.
TEST(TournamentsStoreTest, UnchangedListRecordCreatesNothingAndChangesNothing) {
    CTournamentsStore store;
    // The mark carries 'G' and later "Other", values that differ from the stored 'A' and "Listed",
    // so a field copied from it would show.
    CTournamentInfo mark = listed(kT, 'G');
    mark.changeState = CTournamentInfo::kUnchanged;
    store.applyListedTournament(mark);
    EXPECT_EQ(store.size(), 0u);
    // A full record for the same id is stored, which shows that it was the mark and not the id
    // that kept the store empty.
    store.applyListedTournament(listed(kT, 'A'));
    mark.name = "Other";
    store.applyListedTournament(mark);
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'A');
    EXPECT_EQ(store.getTournamentInfo(kT).name, "Listed");
}

// The list record that follows sets no flags, so whatever flag is left afterwards was kept from
// the detailed record.
TEST(TournamentsStoreTest, ListRecordsOfARunningTournamentKeepItsPeriodFlags) {
    const std::uint32_t lateRegistration = 1u << 9;
    for (const char state : {'R', 'D'}) {
        CTournamentsStore store;
        CTournamentInfoEx t = detailed(kT, 'R');
        // Bits 9 and 3 together make 0x208. After a list record in 'R' 0x200 is left, and after
        // one in 'D' nothing is.
        t.tournamentFlags = lateRegistration | (1u << 3);
        t.grantTicketTName = "Ticket";
        t.lvl = 4;
        store.applyTournamentDetails(t);
        store.applyListedTournament(listed(kT, state));
        const CTournamentInfoEx got = store.getTournamentInfo(kT);
        // Bit 9 stays while the tournament goes on; bit 3 is not one the store keeps.
        EXPECT_EQ(got.tournamentFlags, state == 'R' ? lateRegistration : 0u) << state;
        EXPECT_EQ(got.grantTicketTName, "Ticket");
        EXPECT_EQ(got.lvl, 4u) << "the detailed part stays";
    }
}

// A mark is an optional number, a '#' and a colour. A zero number and an all-zero colour are left
// out, so "0#FF8800" becomes "#FF8800" and "3#000000" becomes "3#". A prefix that is no number, or
// one too large such as 99999999999, empties the whole mark, while text without '#' passes as it
// is.
TEST(TournamentsStoreTest, ColourMarksAndUnreadableEntriesReadAsDefaults) {
    const std::pair<const char*, const char*> marks[] = {
        {"3#FF8800", "3#FF8800"},
        {"0#FF8800", "#FF8800"},
        {"3#000000", "3#"},
        {"0#00000000", ""},
        {"#", ""},
        {"12#000000", "12#"},
        {"abc#FF0000", ""},
        {"plain", "plain"},
        {"99999999999#AA", ""},
    };
    for (const auto& [given, expected] : marks) {
        // A new store for each mark, so that no earlier value can stand in for a rejected one.
        CTournamentsStore store;
        CTournamentInfo t = listed(kT, 'G');
        t.colorMark = given;
        store.applyListedTournament(t);
        EXPECT_EQ(store.getTournamentInfo(kT).colorMark, expected) << given;
        EXPECT_EQ(store.getTournamentInfo(kT).name, "Listed") << "the rest of the record stands";
    }
    // An unknown state letter reads as announced; the record's other fields stand.
    CTournamentsStore store;
    CTournamentInfo odd = listed(kT, 'Z');
    odd.numRegistered = 5;
    store.applyListedTournament(odd);
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'A');
    EXPECT_EQ(store.getTournamentInfo(kT).numRegistered, 5u);
    // An unknown letter given straight to setState is not stored either; the record still reads
    // 'A'.
    store.setState(kT, 'Q');
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'A');
}

// Closing drops a tournament known from lists alone and hides a detailed one, which can still be
// looked up by id and reopened.
TEST(TournamentsStoreTest, ClosingKeepsOnlyDetailedTournaments) {
    CTournamentsStore store;
    store.applyListedTournament(listed(1, 'G'));
    store.applyTournamentDetails(detailed(2, 'G'));
    store.closeTournament(1);
    store.closeTournament(2);
    // The store does not know id 3; closing it has no effect on the others.
    store.closeTournament(3);
    // An id of 0 in the returned record is how the store says it holds no such tournament.
    EXPECT_EQ(store.getTournamentInfo(1).id, 0u);
    EXPECT_EQ(store.getTournamentInfo(2).id, 2u);
    // The closed tournament 2 is still stored, yet both collections leave it out until it is
    // reopened.
    EXPECT_TRUE(store.getTournaments().empty());
    EXPECT_TRUE(store.getDetailedTournaments().empty());
    EXPECT_TRUE(store.reopenTournament(2));
    // Reopening needs a stored record, and tournament 1 lost its record when it was closed.
    EXPECT_FALSE(store.reopenTournament(1));
    EXPECT_EQ(store.getDetailedTournaments().size(), 1u);
}

TEST(TournamentsStoreTest, TablesSatellitesAndPrizes) {
    CTournamentsStore store;
    store.addTableId(kT, 5);  // unknown tournament: nothing
    EXPECT_EQ(store.size(), 0u);
    // Unlike addTableId, setTableIds accepts a tournament the store has not met, so it has to come
    // before the additions.
    store.setTableIds(kT, {5, 6});
    // Table 6 is already in the list and is not added twice.
    store.addTableId(kT, 6);
    store.addTableId(kT, 8);
    EXPECT_EQ(store.getTableIds(kT), (std::vector<std::uint32_t>{5, 6, 8}));
    // Returns the tournament the table belonged to, or 0 when no tournament has it, as the second
    // call shows.
    EXPECT_EQ(store.removeTable(6), kT);
    EXPECT_EQ(store.removeTable(6), 0u);
    EXPECT_EQ(store.getTableIds(kT), (std::vector<std::uint32_t>{5, 8}));

    store.applyListedTournament(listed(20, 'G'));
    store.applyTournamentDetails(detailed(21, 'G'));
    store.closeTournament(21);
    // Of the three ids, 21 is closed and 99 unknown, so the satellites come back as 20 alone.
    store.setSatelliteIds(kT, {21, 99, 20});
    const std::vector<CTournamentInfo> satellites = store.getSatellites(kT);
    ASSERT_EQ(satellites.size(), 1u);
    EXPECT_EQ(satellites[0].id, 20u);

    CTournamentPrizeDistribution paid;
    paid.placeFrom = 1;
    paid.placeTo = 3;
    paid.mainPrizeAmount = 100;
    // Places 4 to 10 pay nothing: no amount is set, one percentage is "0" and the other is not a
    // number. The row must add no places despite its valid range.
    CTournamentPrizeDistribution none;
    none.placeFrom = 4;
    none.placeTo = 10;
    none.mainPrizePercent = "0";
    none.secondPrizePercent = "x";
    CTournamentPrizeDistribution percent;
    percent.placeFrom = 12;
    percent.placeTo = 11;  // an empty range
    percent.mainPrizePercent = "2.5";
    EXPECT_EQ(CTournamentsStore::prizePlaces({paid, none, percent}),
              (std::set<std::uint32_t>{1, 2, 3}));
    // Both ends of a range count, so 12 to 12 is one place, whereas 12 to 11 above gave none.
    percent.placeTo = 12;
    EXPECT_EQ(CTournamentsStore::prizePlaces({percent}), (std::set<std::uint32_t>{12}));
    store.setPrizeDistributions(kT, {paid}, {});
    EXPECT_EQ(store.getPrizeDistributions(kT).size(), 1u);
    // Prizes for an id without a record do not make the tournament known; its info still reads as
    // id 0.
    store.setPrizeDistributions(404, {paid}, {});
    EXPECT_EQ(store.getTournamentInfo(404).id, 0u);
}

// A new list replaces the old one, and its unchanged marks are filled in from the list being
// replaced.
TEST(TournamentsStoreTest, UnchangedPlayerRecordsKeepTheStoredCopyOrDisappear) {
    CTournamentsStore store;
    store.setPlayers(kT, {player(1, 0, 500), player(2, 0, 600)});
    // Player 1 is taken from the stored list, player 3 has no stored copy and is left out, and
    // player 2 brings new cash. The result keeps the order received.
    store.setPlayers(kT, {unchanged(1, 0), unchanged(3, 0), player(2, 0, 650)});
    const std::vector<CPlayerInTournamentInfo> players = store.getPlayers(kT);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].id, 1u);
    EXPECT_EQ(players[0].cash, 500) << "the stored record's full data";
    EXPECT_EQ(players[0].nick, "p1");
    EXPECT_EQ(players[1].cash, 650);
    EXPECT_EQ(store.countPlayerEntries(kT, 3), 0u);

    // A player's entries, last received first.
    store.setPlayers(kT, {player(4, 1), player(4, 2)});
    std::vector<CPlayerInTournamentInfo> entries;
    store.getPlayerEntries(kT, 4, entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].plEntryIdx, 2u);
    EXPECT_EQ(entries[1].plEntryIdx, 1u);
    std::vector<CPlayerInTournamentInfo> untouched{player(9, 9)};
    // Player 5 has no entries, and the caller's vector is then left as it was, not emptied. Its
    // size is therefore no answer to whether entries were found; countPlayerEntries gives that.
    store.getPlayerEntries(kT, 5, untouched);
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_EQ(store.countPlayerEntries(kT, 4), 2u);
}

// The lobby ranks a players list again only when its revision moved: every new list, and
// the clearing of live data, move it; another tournament's list does not.
TEST(TournamentsStoreTest, ThePlayersRevisionMovesWithEveryNewList) {
    CTournamentsStore store;
    // Zero means no players list has arrived for this tournament yet.
    EXPECT_EQ(store.playersRevision(kT), 0u);
    store.setPlayers(kT, {player(1, 0, 500)});
    const std::uint64_t first = store.playersRevision(kT);
    EXPECT_NE(first, 0u);
    store.setPlayers(kT + 1, {player(2, 0, 500)});
    EXPECT_EQ(store.playersRevision(kT), first);
    store.setPlayers(kT, {unchanged(1, 0)});  // the same players, a new list all the same
    const std::uint64_t second = store.playersRevision(kT);
    EXPECT_GT(second, first);
    // The list is emptied here, so the revision has to move as well; otherwise a ranking made from
    // the old players would still look current.
    EXPECT_TRUE(store.resetLiveData());
    EXPECT_GT(store.playersRevision(kT), second);
    EXPECT_TRUE(store.getPlayers(kT).empty());
}

// Registrations are kept per player and follow three sources: direct calls, the players lists, and
// a whole set given for one player.
TEST(TournamentsStoreTest, RegistrationsFollowThePlayersLists) {
    CTournamentsStore store;
    store.addRegisteredTournament(1, 100);
    // Neither the repeated call nor the one for player 0 leaves a trace: player 1 has one
    // tournament, and removing it brings the player count to 0.
    store.addRegisteredTournament(1, 100);
    store.addRegisteredTournament(0, 100);
    EXPECT_EQ(store.getRegisteredTournamentIds(1), std::vector<std::uint32_t>{100});
    store.removeRegisteredTournament(1, 100);
    EXPECT_TRUE(store.getRegisteredTournamentIds(1).empty());
    EXPECT_EQ(store.registeredPlayerCount(), 0u) << "the last one drops the player";

    store.setPlayers(kT, {player(1, 0), player(2, 0)});
    EXPECT_EQ(store.getRegisteredTournamentIds(2), std::vector<std::uint32_t>{kT});
    // Player 2 is missing from the new list and loses kT, but stays counted with an empty set.
    // That differs from removeRegisteredTournament above, which drops a player together with the
    // last tournament.
    store.setPlayers(kT, {player(1, 0)});
    EXPECT_TRUE(store.getRegisteredTournamentIds(2).empty());
    EXPECT_EQ(store.registeredPlayerCount(), 2u) << "a players list leaves the player in";

    // Without syncing only the kept player's registrations follow.
    store.setPlayers(8, {player(1, 0), player(3, 0)}, false, 1);
    EXPECT_EQ(store.getRegisteredTournamentIds(1), (std::vector<std::uint32_t>{kT, 8}));
    EXPECT_TRUE(store.getRegisteredTournamentIds(3).empty());
    // Player 1 is the one to keep. The others are let go, including player 2 with the empty set,
    // so the count falls from 2 to 1.
    store.forgetRegistrations(kT, 1);
    EXPECT_EQ(store.getRegisteredTournamentIds(1), (std::vector<std::uint32_t>{kT, 8}));
    EXPECT_EQ(store.registeredPlayerCount(), 1u);

    CTournamentInfoEx flagged = detailed(50, 'G');
    // The record's own flag names no player, so it answers for whichever id is asked about.
    flagged.playerRegistered = true;
    store.applyTournamentDetails(flagged);
    EXPECT_TRUE(store.isPlayerRegistered(50, 12345)) << "whatever player is asked";
    EXPECT_FALSE(store.isPlayerRegistered(51, 1));
    // The set given for player 1 names 51 alone, so the last check for kT has to be answered by
    // its players list.
    store.setRegisteredTournaments(1, {51});
    EXPECT_TRUE(store.isPlayerRegistered(51, 1)) << "the registered set names it";
    EXPECT_TRUE(store.isPlayerRegistered(kT, 1)) << "the players list holds the player";
}

TEST(TournamentsStoreTest, EntriesAndTheirTimedCounters) {
    CTournamentsStore store;
    // With no entries at all the answer is false, not true by default.
    EXPECT_FALSE(store.areAllEntriesConfirmed(kT));
    // Confirming an entry that has no status yet creates one, with one re-buy allowed.
    store.setEntryConfirmed(kT, 1, true);
    EXPECT_EQ(store.getEntryStatus(kT, 1).numberOfRebuyAllowed, 1);
    EXPECT_TRUE(store.areAllEntriesConfirmed(kT));
    CTournamentEntryStatus status;
    status.secondsToRebuyPeriodEnd = 30;
    status.secondsToLateRegistrationPeriodEnd = 60;
    status.receivedAt = 1000;
    // The new status is unconfirmed, and one such entry is enough to make the answer for all of
    // them false.
    store.setEntryStatus(kT, 2, status);
    EXPECT_FALSE(store.areAllEntriesConfirmed(kT));
    EXPECT_TRUE(store.isEntryConfirmed(kT, 1));
    EXPECT_FALSE(store.isEntryConfirmed(kT, 2));

    struct Case {
        std::int32_t elapsed;
        std::int32_t rebuy;
        std::int32_t late;
    };
    // Counters are the received seconds less the elapsed ones, never below 0. After 40 seconds the
    // re-buy's 30 are used up and late registration has 60 - 40 = 20 left.
    const Case cases[] = {{0, 30, 60}, {10, 20, 50}, {40, 0, 20}, {100, 0, 0}};
    const CTournamentEntryStatus got = store.getEntryStatus(kT, 2);
    for (const Case& c : cases) {
        const TournamentTime now = 1000 + c.elapsed;
        EXPECT_EQ(got.rebuySecondsLeft(now), c.rebuy) << c.elapsed;
        EXPECT_EQ(got.lateRegistrationSecondsLeft(now), c.late) << c.elapsed;
        EXPECT_EQ(got.isLateRegistrationOpen(now), c.late > 0) << c.elapsed;
        EXPECT_EQ(got.secondsSinceReceipt(now), c.elapsed);
    }
    // A status that was never received has no starting moment; its elapsed time is 0, not 5000.
    const CTournamentEntryStatus never;
    EXPECT_EQ(never.rebuySecondsLeft(5000), 0);
    EXPECT_EQ(never.secondsSinceReceipt(5000), 0);
}

// The count down belongs to the table's wait: while players are waiting, a further notice may
// change who they are but not when the wait ends.
TEST(TournamentsStoreTest, ASecondRebuyNoticeKeepsTheRunningCountDown) {
    CTournamentsStore store;
    CAwaitingRebuyInfo first;
    first.tableId = 3;
    first.secondsLeft = 30;
    // Players are keyed by player, each with the list of entry indexes that wait.
    first.players[1] = {0};
    store.setAwaitingRebuy(kT, first, 1000);
    CAwaitingRebuyInfo second = first;
    second.secondsLeft = 25;
    second.players[2] = {1};
    store.setAwaitingRebuy(kT, second, 1005);
    CAwaitingRebuyInfo got = store.getAwaitingRebuy(kT, 3);
    EXPECT_EQ(got.secondsLeft, 30);
    EXPECT_EQ(got.receivedAt, 1000);
    EXPECT_EQ(got.players.size(), 2u);
    EXPECT_EQ(got.secondsLeftNow(1040), -10) << "no lower bound";
    // An emptied wait starts over.
    CAwaitingRebuyInfo empty;
    // A notice without players ends the wait, so the next one brings its own 25 seconds and its
    // own start at 1060.
    empty.tableId = 3;
    store.setAwaitingRebuy(kT, empty, 1050);
    store.setAwaitingRebuy(kT, second, 1060);
    got = store.getAwaitingRebuy(kT, 3);
    EXPECT_EQ(got.secondsLeft, 25);
    EXPECT_EQ(got.receivedAt, 1060);
    // A table with no wait reads as -1, apart from a wait that has just reached 0.
    EXPECT_EQ(store.getAwaitingRebuy(kT, 4).secondsLeftNow(1060), -1);
    // A count at the end of the range stays there.
    got.secondsLeft = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(got.secondsLeftNow(1070), std::numeric_limits<std::int32_t>::min());
    got.secondsLeft = std::numeric_limits<std::int32_t>::max();
    // Asked about a moment before receipt, the count would grow by 5 and overflow; it stays at the
    // maximum instead.
    EXPECT_EQ(got.secondsLeftNow(got.receivedAt - 5), std::numeric_limits<std::int32_t>::max());
}

// Level, tables, players and entry status go with the connection; the tournament record, prizes
// and registrations stay.
TEST(TournamentsStoreTest, LiveDataGoesWithTheLobbyConnection) {
    CTournamentsStore store;
    store.applyTournamentDetails(detailed(kT, 'R'));
    EXPECT_FALSE(store.resetLiveData()) << "nothing live";
    CTournamentLevelInfo level;
    level.level = 3;
    level.receivedAt = 1000;
    store.setLevelInfo(kT, level);
    store.setTableIds(kT, {4});
    store.setPlayers(kT, {player(1, 0)});
    store.setEntryConfirmed(kT, 0, true);
    store.setPrizeDistributions(kT, {CTournamentPrizeDistribution()}, {});
    EXPECT_TRUE(store.resetLiveData());
    EXPECT_EQ(store.getLevelInfo(kT).level, 0);
    EXPECT_TRUE(store.getTableIds(kT).empty());
    EXPECT_TRUE(store.getPlayers(kT).empty());
    EXPECT_FALSE(store.isEntryConfirmed(kT, 0));
    EXPECT_EQ(store.getPrizeDistributions(kT).size(), 1u) << "prizes stay";
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'R');
    // The registration came from the players list, but it outlives that list.
    EXPECT_EQ(store.getRegisteredTournamentIds(1), std::vector<std::uint32_t>{kT});
}

// Pruning needs a tournament to be closed and finished, done or cancelled, and spares the newest
// ones up to the cap and those the callback holds.
TEST(TournamentsStoreTest, ClosedFinishedTournamentsBeyondTheCapGoUnlessHeld) {
    CTournamentsStore store;
    for (std::uint32_t id = 1; id <= 6; ++id) {
        // Ids 1, 3 and 5 end as 'D', 2 and 4 as 'C', and 6 is closed while still running.
        store.applyTournamentDetails(detailed(id, id == 6 ? 'R' : (id % 2 ? 'D' : 'C')));
        store.closeTournament(id);
    }
    store.applyTournamentDetails(detailed(7, 'D'));  // still listed
    // With a cap of 2, tournaments 4 and 5 stay as the newest and 1 stays because it is held,
    // which leaves 2 and 3 to go.
    store.pruneClosedFinished(2, [](std::uint32_t id) { return id == 1; });
    // Finished and closed: 1..5; the two newest stay, 1 is held; the running one and the
    // listed one are not candidates.
    for (std::uint32_t id = 1; id <= 7; ++id)
        EXPECT_EQ(store.getTournamentInfo(id).id != 0, id != 2 && id != 3) << id;
}

}  // namespace
}  // namespace vztest
