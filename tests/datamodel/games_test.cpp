// Games in the data model: the history cursor and its notifications, hand-history settings
// and folders, the writer's templates, and a scripted hand pushed by a game server.
#include <sys/stat.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "config/MiniConfig.h"
#include "datamodel/games/GameDisplay.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/replay/ReplayRecords.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/HistoryRecords.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using kel::base::CStringUtf8;
using Zevaz::CAnimationEvent;
using Zevaz::CClientGameState;
using Zevaz::CClientGameStateBase;
using Zevaz::CGameHold;
using Zevaz::CGamesStore;
using Zevaz::CGameStatePtr;
using Zevaz::kNoSeat;
namespace anim = Zevaz::anim;
namespace seat_flags = Zevaz::seat_flags;

// The defaults let an event be written with its type alone: ev(kBetsToPot) carries kNoSeat and
// zero funds. Fields not set here, such as the action shown in the error text tested below, keep
// what the constructor gives them.
CAnimationEvent ev(std::int32_t type, std::uint32_t seat = kNoSeat, std::int64_t funds = 0) {
    CAnimationEvent e(type);
    e.seatIdx = seat;
    e.funds = funds;
    return e;
}

// Three players at table 7; the client sits at seat 0.
CClientGameState handState(std::uint32_t gameId, std::int32_t tableState, std::uint32_t round,
                           std::set<std::int32_t> actions = {}) {
    // The state starts with three seats, so the loop below fills existing elements instead of
    // adding them. A test that needs a fourth seat appends it afterwards, and it then gets index
    // 3.
    CClientGameState s(3);
    s.gameId = gameId;
    s.tableId = 7;
    s.tableState = tableState;
    s.roundN = round;
    s.dealerIdx = 0;
    s.clientIdx = 0;
    s.availableActions = std::move(actions);
    static const char* const kNicks[] = {"ann", "bob", "cid"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        Zevaz::CClientSeat& seat = s.seats[i];
        seat.id = 100 + i;
        seat.nk = kNicks[i];
        // Both flags are set even when tableState is 0. A step that wants a seat treated as
        // unchanged has to clear kChanged itself, as scriptedHand does for seat 1.
        seat.flags = seat_flags::kDealt | seat_flags::kChanged;  // sent in full
        seat.stack = 1000;
        seat.avt = 1;
        // Only a hand in progress or finished has cards; a waiting table (state 0) has none. The
        // codes never repeat within a state: seat 0 gets 1 and 2, seat 1 gets 3 and 4, seat 2 gets
        // 5 and 6.
        if (tableState != 0)
            seat.cards.append(
                {static_cast<Zevaz::CardCode>(2 * i + 1), static_cast<Zevaz::CardCode>(2 * i + 2)});
    }
    return s;
}

// Kinds of the notifications the queue holds for the cursor, in order; the rest is dropped.
std::vector<std::int32_t> kindsFor(CNotificationQueue& queue, const CHistoryCursor& cursor) {
    // The call empties the whole queue, so notifications for another cursor are gone afterwards
    // and cannot be asked for later. The requester is compared by address, which makes a copied
    // cursor a requester of its own even though its position is the same.
    std::vector<std::int32_t> kinds;
    while (auto n = queue.takeFront()) {
        if (n->requester() == &cursor)
            kinds.push_back(n->kind());
    }
    return kinds;
}

// The walker is given the store, the queue and the address of option, so it must stay the last
// member: members are constructed in declaration order and destroyed in reverse, and what the
// walker refers to has to outlive it.
class CursorTest : public ::testing::Test {
protected:
    CursorTest() : queue(0), walker(store, queue, &option) {}

    CGamesStore store{nullptr};
    CNotificationQueue queue;
    bool option = false;
    CHistoryWalker walker;
};

TEST_F(CursorTest, StepsPlayEachEventThenTheStoredState) {
    const CClientGameState a = handState(5, 1, 1, {3});
    store.appendGameState({}, a);
    CClientGameState b = handState(5, 1, 1, {3});
    // The event list below carries seat 1's bet of 30 but not seat 2's bet of 40. Playing the
    // events alone therefore cannot arrive at this state; the 40 comes in only with the stored
    // one.
    b.seats[1].bet = 30;
    b.seats[2].bet = 40;
    store.appendGameState({ev(anim::kChangeBet, 1, 30), ev(anim::kChangeActive, 2)}, b);

    CHistoryCursor cursor = makeHistoryCursor(5);
    CHistoryStep step;
    // The first entry has no events, so the first step is already its kEndState. The cursor is
    // new, so the step announces the whole state, with one avatar notification for each of the
    // three seats, and not just differences.
    ASSERT_TRUE(walker.next(cursor, step, false));
    EXPECT_EQ(step.event.type, anim::kEndState);
    EXPECT_EQ(step.stateAfter->toString(), a.toString());
    const std::vector<std::int32_t> whole = {
        ntGameNew,           ntGameNewRound,      ntGameActionsChanged, ntGameAvatarChanged,
        ntGameAvatarChanged, ntGameAvatarChanged, ntGameDealStarted};
    EXPECT_EQ(kindsFor(queue, cursor), whole);

    ASSERT_TRUE(walker.next(cursor, step, false));
    EXPECT_EQ(step.event.type, anim::kChangeBet);
    EXPECT_EQ(step.stateBefore->toString(), a.toString());
    EXPECT_EQ(step.stateAfter->seats[1].bet, 30);
    const CGameStatePtr storedB = store.lastState(5, false);
    EXPECT_NE(step.stateAfter, storedB);

    ASSERT_TRUE(walker.next(cursor, step, false));
    EXPECT_EQ(step.event.type, anim::kChangeActive);
    EXPECT_EQ(step.stateAfter, storedB) << "the last event ends on the stored state";
    // Two means that both events have been played. The cursor still stands in the same entry,
    // because kEndState has yet to be delivered; that is the next forward step.
    EXPECT_EQ(cursor.eventIndex, 2u);

    // Stepping back rebuilds that event, ending on its own replay.
    CHistoryCursor back = cursor;
    // The step is taken on a copy, so cursor keeps event index 2 and can go on forward below. The
    // copy moves from 2 to 1 and gets event 1, kChangeActive, again.
    ASSERT_TRUE(walker.previous(back, step, false));
    EXPECT_EQ(step.event.type, anim::kChangeActive);
    EXPECT_EQ(back.eventIndex, 1u);
    EXPECT_NE(step.stateAfter, storedB);
    // A backward step announces nothing. This call also drains anything the two event steps posted
    // for cursor, so the check after the next step sees that step's notifications alone.
    EXPECT_TRUE(kindsFor(queue, back).empty());

    ASSERT_TRUE(walker.next(cursor, step, false));
    EXPECT_EQ(step.event.type, anim::kEndState);
    EXPECT_EQ(step.stateAfter, storedB);
    // B has actions for the client; nothing else changed.
    EXPECT_EQ(kindsFor(queue, cursor), std::vector<std::int32_t>{ntGameActionsChanged});
    // Past the last entry, next keeps succeeding: it returns true with kEndData and the last
    // stored state. Two rounds show that the end can be asked for repeatedly, so callers have to
    // look at the event type and not at the return value.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(walker.next(cursor, step, false));
        EXPECT_EQ(step.event.type, anim::kEndData);
        EXPECT_EQ(step.stateAfter, storedB);
    }

    // A cursor made at the end plays the last event after announcing the whole state.
    CHistoryCursor atEnd = makeHistoryCursorAtEnd(store, 5);
    // The cursor stands before the last event, not after it: entry 1 has two events, so the index
    // is 2 - 1 = 1, and the next step plays kChangeActive.
    EXPECT_EQ(atEnd.stateIndex, 1u);
    EXPECT_EQ(atEnd.eventIndex, 1u);
    ASSERT_TRUE(walker.next(atEnd, step, false));
    EXPECT_EQ(step.event.type, anim::kChangeActive);
    EXPECT_EQ(kindsFor(queue, atEnd).front(), ntGameNew);

    // Unknown games move nothing.
    CHistoryCursor unknown = makeHistoryCursor(6);
    EXPECT_FALSE(walker.next(unknown, step, false));
    EXPECT_FALSE(walker.previous(unknown, step, false));
    // Key 0 stands for no game in the cursor that is returned for an unknown id.
    EXPECT_EQ(makeHistoryCursorAtEnd(store, 6).gameKey, 0u);
}

// A replay rebuilds the game with fewer events under a cursor that had played them all.
TEST_F(CursorTest, StepBackAfterAReplayWithFewerEventsStaysInsideTheEntry) {
    const CClientGameState a = handState(5, 1, 1);
    store.appendGameState({}, a);
    CClientGameState b = handState(5, 1, 1);
    b.seats[1].bet = 30;
    store.appendGameState(
        {ev(anim::kChangeBet, 1, 30), ev(anim::kChangeActive, 2), ev(anim::kChangeActive, 1)}, b);
    CHistoryCursor cursor = makeHistoryCursorAtEnd(store, 5);
    CHistoryStep step;
    // The cursor made at the end starts at event 2 of the three, and this step takes it to 3. That
    // index is valid for this entry but too large once the replay has shortened it.
    ASSERT_TRUE(walker.next(cursor, step, false));
    ASSERT_EQ(cursor.stateIndex, 1u);
    ASSERT_EQ(cursor.eventIndex, 3u);

    // The replay keeps two entries, so the cursor's entry index of 1 still exists, but entry 1 now
    // has one event where the cursor counts three as played. Only the event index has gone stale.
    std::vector<Zevaz::CReplayedStep> replay(2);
    replay[0].state = CGameStatePtr(a.clone());
    replay[1].state = CGameStatePtr(b.clone());
    replay[1].events = {ev(anim::kChangeBet, 1, 30)};
    store.replaceWithReplay(5, replay);

    // The index of 3 has to be cut to the entry's single event before the step is taken: 3 becomes
    // 1, and stepping back gives event 0 and leaves the index at 0. Without the cut the step would
    // read event 2 of a list that holds one.
    ASSERT_TRUE(walker.previous(cursor, step, false));
    EXPECT_EQ(step.event.type, anim::kChangeBet) << "back to the one event the entry has";
    EXPECT_EQ(cursor.stateIndex, 1u);
    EXPECT_EQ(cursor.eventIndex, 0u);
    // With no event left in entry 1, the step crosses into entry 0. That entry has no events
    // either, so its stored state is delivered as kEndState.
    ASSERT_TRUE(walker.previous(cursor, step, false));
    EXPECT_EQ(step.event.type, anim::kEndState);
    EXPECT_EQ(cursor.stateIndex, 0u);
}

// A payout above the pot, as a state received twice brings: the step names its game, entry
// and event, and a forward step leaves the cursor where it was. A cursor at the entry's stored
// state replays none of its events.
TEST_F(CursorTest, AnEventTheStateCannotTakeIsNamedAndTheCursorStays) {
    const CClientGameState paid = handState(5, 3, 1);
    store.appendGameState({}, paid);
    store.appendGameState({ev(anim::kPotToPlayer, 1, 200)}, paid);
    CHistoryCursor cursor = makeHistoryCursor(5);
    CHistoryStep step;
    ASSERT_TRUE(walker.next(cursor, step, false));
    // Both directions have to play event 0 of entry 1. Forward starts at event index 0; backward
    // starts at 1, as if the payout had been played, and has to rebuild that event. Hence the same
    // text is expected from both.
    for (const bool forward : {true, false}) {
        CHistoryCursor at = cursor;
        if (!forward)
            at.eventIndex = 1;
        const CHistoryCursor before = at;
        // The text stays empty when nothing is thrown, and the prefix check below then fails, so a
        // missing exception is caught without a check of its own.
        std::string what;
        try {
            if (forward)
                walker.next(at, step, false);
            else
                walker.previous(at, step, false);
        } catch (const kel::base::ELogicError& e) {
            what = e.what();
        }
        // Searching with rfind from position 0 can match at the start only, so this is a prefix
        // test. The reason that follows the colon is left open.
        EXPECT_EQ(what.rfind("game 5, entry 1, event 0 (type 7, seat 1, action 0, funds 200): ", 0),
                  0u)
            << what;
        // The position is compared for the forward step only. The test makes no promise about
        // where a backward step that throws leaves its cursor.
        if (forward) {
            EXPECT_EQ(at.stateIndex, before.stateIndex);
            EXPECT_EQ(at.eventIndex, before.eventIndex);
        }
    }

    CHistoryCursor atState = makeHistoryCursorAtState(store, 5, 1);
    EXPECT_EQ(atState.stateIndex, 1u);
    // The event index equals the number of events in the entry, one, so they count as played. The
    // next step goes straight to kEndState and does not meet the payout that cannot be applied.
    EXPECT_EQ(atState.eventIndex, 1u);
    ASSERT_TRUE(walker.next(atState, step, false));
    EXPECT_EQ(step.event.type, anim::kEndState);
    EXPECT_EQ(step.stateAfter, store.lastState(5, false));
    // An entry number beyond the history is cut to the last entry: 40 gives 1 in a game with two
    // entries.
    EXPECT_EQ(makeHistoryCursorAtState(store, 5, 40).stateIndex, 1u) << "past the history";
    EXPECT_EQ(makeHistoryCursorAtState(store, 6, 0).gameKey, 0u) << "an unknown game";
}

TEST_F(CursorTest, WhatAStepAnnounces) {
    store.appendGameState({}, handState(5, 0, 0));
    CClientGameState flagged = handState(5, 0, 0);
    // The avatar number stays at 1, as in the state before. The flag alone has to cause the
    // notification, which is told apart by the tag "!" checked below.
    flagged.seats[2].flags |= Zevaz::seat_flags::kAvatarChanged;
    store.appendGameState({}, flagged);
    // This state is built afresh, so seat 2 no longer has the flag and must not be announced
    // again. Seat 1 changes its avatar from 1 to 9, and the appended seat has index 3, which gives
    // the expected list of 1 and 3.
    CClientGameState moved = handState(5, 0, 0);
    moved.seats[1].avt = 9;
    moved.seats.emplace_back();  // a seat the state before lacks
    store.appendGameState({}, moved);

    // Silent cursors post nothing and keep their whole-state flag.
    CHistoryCursor silent = makeHistoryCursor(5);
    silent.notify = false;
    CHistoryStep step;
    // Four steps run through the whole history: three stored states without events, then kEndData.
    // The whole-state flag is still set afterwards, because only an announcement uses it up.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(walker.next(silent, step, false));
    EXPECT_TRUE(silent.notifyWhole);
    EXPECT_TRUE(kindsFor(queue, silent).empty());

    CHistoryCursor cursor = makeHistoryCursor(5);
    ASSERT_TRUE(walker.next(cursor, step, false));
    // The first step announces the whole state. Draining that here makes the count of one below
    // belong to the second step alone.
    kindsFor(queue, cursor);
    ASSERT_TRUE(walker.next(cursor, step, false));
    // The notifications are kept whole here, because kindsFor would return their kinds and discard
    // the seat, the tag and the table. No requester is checked either, so the count covers
    // everything in the queue.
    std::vector<std::unique_ptr<CNotification>> posted;
    while (auto n = queue.takeFront())
        posted.push_back(std::move(n));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->kind(), ntGameAvatarChanged);
    EXPECT_EQ(posted[0]->intParam(), 2);
    EXPECT_EQ(posted[0]->tag(), "!");
    EXPECT_EQ(posted[0]->objectId(), 7u);

    ASSERT_TRUE(walker.next(cursor, step, false));
    posted.clear();
    while (auto n = queue.takeFront())
        posted.push_back(std::move(n));
    std::vector<std::int32_t> seats;
    for (const auto& n : posted)
        seats.push_back(n->intParam());
    EXPECT_EQ(seats, (std::vector<std::int32_t>{1, 3})) << "changed avatar and the new seat";
}

struct FolderCase {
    const char* login;
    const char* folder;
};

TEST(HandHistorySettings, FolderNamesAreOneSafeLevel) {
    // Each replaced character becomes one underscore, so the length stays the same: the six
    // characters before etc in "../../etc" give six underscores. A dot within a name stays, as in
    // jane.doe, while a leading one is replaced. Letters outside ASCII are kept, and an empty
    // login gives an empty name.
    const FolderCase cases[] = {
        {"player1", "player1"},
        {"jane.doe+hh@example.com", "jane.doe+hh@example.com"},
        {"..", "__"},
        {".", "_"},
        {"../../etc", "______etc"},
        {"a/b\\c", "a_b_c"},
        {"tab\there\nnew", "tab_here_new"},
        {".hidden", "_hidden"},
        {"ünïcødé", "ünïcødé"},
        {"", ""},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(handHistoryFolderName(c.login), c.folder) << c.login;
    // Long names are cut: 300 letters come back as 200.
    EXPECT_EQ(handHistoryFolderName(CStringUtf8(std::string(300, 'x').c_str())).length(), 200u);

    // Exactly one slash separates the base folder from the player's, whether or not the base
    // already ends in one, and the result ends in a slash. If either part is empty the result is
    // empty, meaning no folder, and not a path made from the other half.
    EXPECT_EQ(playerHandHistoryFolderOf("/data/HH", "player1"), "/data/HH/player1/");
    EXPECT_EQ(playerHandHistoryFolderOf("/data/HH/", "player1"), "/data/HH/player1/");
    EXPECT_EQ(playerHandHistoryFolderOf("", "player1"), "");
    EXPECT_EQ(playerHandHistoryFolderOf("/data/HH", ""), "");
}

struct TemplateCase {
    CStringUtf8 got;
    const char* expected;
};

TEST(HandHistorySettings, HeaderTemplates) {
    // A placeholder may repeat or stand in any order. One with no argument prints its digit, so %4
    // gives 4 where three arguments exist. A doubled percent sign prints one, a percent sign
    // before another character is dropped, as in %x, and so is one at the very end. The number is
    // unsigned: 4294967295 must not print as -1.
    const TemplateCase cases[] = {
        {formatIntTextText("no placeholders", 1, "a", "b"), "no placeholders"},
        {formatIntTextText("#%1: %2 %3 %2", 0, "a", "b"), "#0: a b a"},
        {formatIntTextText("%1 of %4%", 4294967295u, "a", "b"), "4294967295 of 4"},
        {formatIntTextText("100%% %x", 7, "a", "b"), "100% x"},
        {formatWideIntTexts("%1|%2|%3|%4|%5|%6|%7|%8", u"Tisch ü", 12, "a", "b", "c", "d", "e"),
         "Tisch ü|12|a|b|c|d|e|8"},
        {formatFourTexts("%4%3%2%1%5", "a", "b", "c", "d"), "dcba5"},
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// Writes a finished hand once, as the real writer does, and records what it was asked.
class CWriterDouble : public IHandHistoryService {
public:
    // A writer keeps references to its owner and to the model, so both must outlive it. It has no
    // state about the hand itself: whether a hand still needs writing is read from the store on
    // each call.
    class CWriter : public IHandHistoryWriter {
    public:
        CWriter(CWriterDouble& owner, CClientDataModel& model, std::uint32_t gameId)
            : m_owner(owner), m_model(model), m_gameId(gameId) {}
        void onTableLeft() override {}
        void onGameState(const CStringUtf8& folder) override {
            const Zevaz::CGameRecordInfo info = m_model.gamesStore().getGameInfo(m_gameId);
            // The store's written flag is what makes the hand come out once. A new writer is made
            // for each state, so a flag in the writer would be lost; onHandWritten sets the one in
            // the store, and later calls for the same game return here.
            if (!info.replayReady || info.written)
                return;
            {
                // The lock is given up before the model is called. onHandWritten can call
                // removeOldFiles on the same thread, and that takes this mutex again; a std::mutex
                // must not be locked twice by one thread.
                std::lock_guard<std::mutex> lock(m_owner.mutex);
                m_owner.written.push_back(m_gameId);
                m_owner.folders.push_back(folder);
            }
            // The text is saved before the hand is marked as written, so a game that reads as
            // written already has its text.
            m_model.handHistory().saveHandText(m_gameId, "hand text");
            m_model.handHistory().onHandWritten(m_gameId);
        }

    private:
        CWriterDouble& m_owner;
        CClientDataModel& m_model;
        std::uint32_t m_gameId;
    };

    std::unique_ptr<IHandHistoryWriter> makeWriter(CClientDataModel& model,
                                                   const Zevaz::CTableInfoPermanent& table,
                                                   const Zevaz::CTournamentInfoEx&,
                                                   std::uint32_t gameId) override {
        std::lock_guard<std::mutex> lock(mutex);
        // One entry is added per writer made, not per table, so the list's length counts how often
        // the model asked. The scripted hand uses this to tell when the last state has been
        // handled.
        tables.push_back(table.tableId);
        return std::make_unique<CWriter>(*this, model, gameId);
    }
    void removeOldFiles(const CStringUtf8& folder, std::int32_t days) override {
        std::lock_guard<std::mutex> lock(mutex);
        removals.emplace_back(folder, days);
    }

    // Guards the four lists below. The service is called from the model's message handling while a
    // test thread may be reading them.
    std::mutex mutex;
    std::vector<std::uint32_t> written;
    std::vector<CStringUtf8> folders;
    std::vector<std::uint32_t> tables;
    std::vector<std::pair<CStringUtf8, std::int32_t>> removals;
};

TEST_F(ModelTest, HandHistorySettingsAndRetention) {
    CClientDataModel model(options());
    EXPECT_FALSE(model.handHistory().handHistoryEnabled());
    EXPECT_EQ(model.handHistory().handHistoryDays(), -1);
    EXPECT_EQ(model.handHistory().handHistoryFolder(), "");
    EXPECT_EQ(model.handHistory().playerHandHistoryFolder(), "");

    auto writer = std::make_shared<CWriterDouble>();
    model.handHistory().setHandHistoryService(writer);
    model.session().setLoginName("player1");
    // Marking a hand as written needs a record to mark, so game 5 is stored first, as a finished
    // hand. The hands in this test are applied directly, with no server, so results can be checked
    // right after each call.
    model.applyGameState(*std::make_unique<CClientGameState>(handState(5, 3, 0)), {});
    model.handHistory().onHandWritten(5);  // no folder: nothing to clean
    EXPECT_TRUE(model.gamesStore().getGameInfo(5).written);

    // The cleanup belongs to each onHandWritten call and not to the first one for a hand: game 5
    // is already marked as written, and the later call with 30 days still starts a removal.
    for (const std::int32_t days : {-1, 0}) {
        model.handHistory().setHandHistorySettings(true, "/data/HH", days);
        model.handHistory().onHandWritten(5);
    }
    EXPECT_TRUE(writer->removals.empty()) << "0 and -1 days keep every file";
    model.handHistory().setHandHistorySettings(true, "/data/HH", 30);
    EXPECT_EQ(model.handHistory().playerHandHistoryFolder(), "/data/HH/player1/");
    model.handHistory().onHandWritten(5);
    ASSERT_EQ(writer->removals.size(), 1u);
    EXPECT_EQ(writer->removals[0].first, "/data/HH/player1/");
    EXPECT_EQ(writer->removals[0].second, 30);
}

// The scripted hand: blinds and the deal, bets over three rounds, showdown and results, then
// the first state of the next hand.
struct ScriptStep {
    CClientGameState state;
    std::vector<CAnimationEvent> events;
};

std::vector<ScriptStep> scriptedHand(std::uint32_t game) {
    std::vector<ScriptStep> script;
    std::vector<CAnimationEvent> deal = {ev(anim::kChangeDealer, 0), ev(anim::kChangeBet, 1, 5),
                                         ev(anim::kChangeBet, 2, 10)};
    // Cards go round the table twice, one per seat each time, so the seats come as 0, 1, 2, 0, 1,
    // 2. With the dealer and the two blinds the step has nine events.
    for (int card = 0; card < 2; ++card) {
        for (std::uint32_t seat = 0; seat < 3; ++seat)
            deal.push_back(ev(anim::kCardToPlayer, seat));
    }
    script.push_back({handState(game, 1, 0, {3, 4}), deal});
    ScriptStep call{handState(game, 1, 0), {ev(anim::kChangeBet, 0, 10)}};
    // Clearing kChanged tells the receiver to take the seat from the state before. The false nick
    // makes that visible: it must never reach the store, where the test expects "bob" for this
    // entry.
    call.state.seats[1].flags &= ~seat_flags::kChanged;  // sent as unchanged
    call.state.seats[1].nk = "not sent";
    script.push_back(call);
    // Only the first of these rounds gives the client an action. Rounds 2 and 3 both have none,
    // yet a new round is expected to announce the actions all the same.
    for (std::uint32_t round = 1; round <= 3; ++round) {
        script.push_back(
            {handState(game, 1, round,
                       round == 1 ? std::set<std::int32_t>{3} : std::set<std::int32_t>{}),
             {ev(anim::kBetsToPot), ev(anim::kCardToTable)}});
    }
    ScriptStep showdown{handState(game, 2, 3), {ev(anim::kPlayerWin, 1, 60)}};
    showdown.state.seats[2].avt = 7;
    // The next step pays 60 to seat 1, and an event is played on the state before it. The pot must
    // therefore hold at least 60 here, or stepping through the results would fail.
    showdown.state.desk.m_pot = 60;
    script.push_back(showdown);
    ScriptStep results{handState(game, 3, 3), {ev(anim::kPotToPlayer, 1, 60)}};
    // Seat 2 keeps the avatar it got at the showdown. Falling back to 1 would count as another
    // change and add a notification to the last entry.
    results.state.seats[2].avt = 7;
    script.push_back(results);
    return script;
}

void pushGameState(CTestRoom& room, const ScriptStep& step) {
    std::unique_ptr<Zevaz::CMessage> message =
        CTestRoom::make(Zevaz::keys::GameState::gameState.typeId);
    message->set(Zevaz::keys::GameState::gameState, step.state);
    for (const CAnimationEvent& e : step.events)
        message->holder(Zevaz::keys::GameState::events).add(e);
    room.push(*message);
}

TEST_F(ModelTest, ScriptedHandFromAGameServer) {
    CTestRoom game;
    CClientDataModel model(options());
    auto writer = std::make_shared<CWriterDouble>();
    model.handHistory().setHandHistoryService(writer);
    // The process id in the name keeps test runs that overlap on one machine out of each other's
    // folders. The folder and the login are both set before the first state is pushed, because the
    // writer's path is made from the two.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("vz-hh-" + std::to_string(::getpid()));
    model.handHistory().setHandHistorySettings(true, CStringUtf8(base.string().c_str()), 0);
    model.session().setLoginName("ann@example.com");
    CServerRef server(
        model.serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(eventually([&] { return server.server()->isReady(); }));

    const std::uint32_t kGame = 500;
    std::vector<ScriptStep> script = scriptedHand(kGame);
    // This is the eighth step, after the seven of the scripted hand. It opens a second game at the
    // same table, whose first entry must take its button from the hand before.
    script.push_back({handState(kGame + 1, 1, 0, {3}), {ev(anim::kChangeDealer, 1)}});
    for (const ScriptStep& step : script)
        pushGameState(game, step);
    // Each pushed state gives one update, so eight updates mean that the store has all the states.
    // The writer may still be busy with the last one, which is why it is waited for separately
    // below.
    int updates = 0;
    ASSERT_TRUE(waitForNotification(model, [&](const CNotification& n) {
        if (n.kind() == ntGameUpdated) {
            EXPECT_EQ(n.objectId(), 7u);
            ++updates;
        }
        return updates == static_cast<int>(script.size());
    }));

    // One game with two opening entries before its states, and the next hand.
    CGamesStore& store = model.gamesStore();
    // Eight steps less the one for the next hand, plus two opening entries, make 9, numbered 0 to
    // 8 as in the expected list further down. The next hand has its one state and its own two
    // openings, which makes 3.
    EXPECT_EQ(store.stepCount(kGame), script.size() - 1 + 2);
    const Zevaz::CGameRecordInfo info = store.getGameInfo(kGame);
    EXPECT_TRUE(info.replayReady);
    EXPECT_EQ(info.gamePot, 60);
    // The client sits at seat 0, whose player id is 100. The winner's name comes from the
    // kPlayerWin event for seat 1.
    EXPECT_EQ(info.playerId, 100u);
    EXPECT_EQ(info.winners, std::vector<CStringUtf8>{"bob"});
    EXPECT_EQ(store.stepCount(kGame + 1), 3u);
    EXPECT_EQ(store.lastState(kGame + 1, false)->gameId, kGame + 1);
    {
        // The record is reached through a pointer into the store, which message handling may
        // change at the same time. The lock must be held as long as the steps are read, and the
        // block releases it right afterwards. Entry 3 is the call: two openings, the deal, then
        // the call.
        kel::base::system::CCriticalSectionLock lock(store.lock());
        const auto& steps = store.findGameRecord(kGame)->steps;
        EXPECT_EQ(steps[3]->state->seats[1].nk, "bob") << "the unchanged seat is filled in";
        EXPECT_EQ(steps[0]->state->dealerIdx, kNoSeat) << "no hand before this one";
    }

    // The writer saw the finished hand once, in the player's own folder, made private. The
    // handler meets the writer after it announces the state, so the last one may still come.
    EXPECT_TRUE(eventually([&] {
        std::lock_guard<std::mutex> lock(writer->mutex);
        return writer->tables.size() == script.size();
    }));
    {
        std::lock_guard<std::mutex> lock(writer->mutex);
        EXPECT_EQ(writer->written, std::vector<std::uint32_t>{kGame});
        ASSERT_EQ(writer->folders.size(), 1u);
        EXPECT_EQ(writer->folders[0], (base.string() + "/ann@example.com/").c_str());
        EXPECT_EQ(writer->tables.size(), script.size());
    }
    struct stat folderStat {};
    ASSERT_EQ(::stat((base / "ann@example.com").c_str(), &folderStat), 0);
    // The mask drops the file-type bits that st_mode also holds. What remains must be read, write
    // and search for the owner and nothing for anyone else.
    EXPECT_EQ(folderStat.st_mode & 0777, 0700u);
    EXPECT_EQ(store.getGameInfo(kGame).handText, "hand text");
    std::filesystem::remove_all(base);

    // A window steps the hand: (entry, kinds announced when its stored state is reached).
    const std::vector<std::pair<std::size_t, std::vector<std::int32_t>>> expected = {
        {0,
         {ntGameNew, ntGameNewRound, ntGameActionsChanged, ntGameAvatarChanged, ntGameAvatarChanged,
          ntGameAvatarChanged, ntGameWaitStarted}},
        {1, {ntGameDealStarted}},
        {2, {ntGameActionsChanged}},                  // blinds and deal: the client acts
        {3, {ntGameActionsChanged}},                  // the client called
        {4, {ntGameNewRound, ntGameActionsChanged}},  // flop
        {5, {ntGameNewRound, ntGameActionsChanged}},  // turn
        {6, {ntGameNewRound, ntGameActionsChanged}},  // river
        {7, {ntGameAvatarChanged, ntGameShowDownStarted}},
        {8, {ntGameShowResultsStarted}},
    };
    take(model);
    CHistoryCursor cursor = makeHistoryCursor(kGame);
    CHistoryStep step;
    std::vector<std::int32_t> duringEvents;
    for (const auto& [entry, kinds] : expected) {
        // Events are stepped until the entry's kEndState, and the queue is drained after each.
        // What is left after the loop was posted by the end state alone, and anything posted
        // during an event lands in duringEvents, which must stay empty.
        for (;;) {
            ASSERT_TRUE(model.gameDisplay().nextHistoryStep(cursor, step, false));
            if (step.event.type == anim::kEndState)
                break;
            const auto between = kindsFor(model.notificationQueue(), cursor);
            duringEvents.insert(duringEvents.end(), between.begin(), between.end());
        }
        EXPECT_EQ(kindsFor(model.notificationQueue(), cursor), kinds) << "entry " << entry;
        // Delivering kEndState already moves the cursor on to the next entry, so after entry 8 it
        // stands at 9, past the last one, and the following step gives kEndData.
        EXPECT_EQ(cursor.stateIndex, entry + 1);
    }
    EXPECT_TRUE(duringEvents.empty());
    ASSERT_TRUE(model.gameDisplay().nextHistoryStep(cursor, step, false));
    EXPECT_EQ(step.event.type, anim::kEndData);

    // The next hand opens with this hand's button.
    CHistoryCursor next = makeHistoryCursor(kGame + 1);
    ASSERT_TRUE(model.gameDisplay().nextHistoryStep(next, step, false));
    EXPECT_EQ(step.stateAfter->dealerIdx, 0u);
    EXPECT_EQ(kindsFor(model.notificationQueue(), next).front(), ntGameNew);
}

TEST_F(ModelTest, AHeldGameOutlivesTheBound) {
    CClientDataModel model(options());
    CGamesStore& store = model.gamesStore();
    // The hold names game 1 before that game exists, so the game is protected from the moment it
    // is stored. Being declared after the model, the hold is released first, while the store is
    // still there.
    const CGameHold hold(store, 1);
    for (std::uint32_t id = 1; id <= CGamesStore::kGamesKeptPerTable + 5; ++id) {
        CClientGameState finished = handState(id, 3, 0);
        model.applyGameState(finished, {});
    }
    EXPECT_EQ(store.getGameInfo(1).gameId, 1u);
    // Five more games than the bound are stored, all at table 7. Game 2 is among the oldest that
    // are not held, so it goes, and an info with id 0 means the game is not found.
    EXPECT_EQ(store.getGameInfo(2).gameId, 0u);
    // The held game comes on top of the bound and takes no other game's place: the newest
    // kGamesKeptPerTable games stay, and game 1 makes one more.
    EXPECT_EQ(store.recordCount(), CGamesStore::kGamesKeptPerTable + 1);
}

// A tournament table's game states are stored while the tournament's level and the table's
// description change on another thread and a window steps through the newest game on a third.
// The games store asks the tournaments and tables stores before it takes its own lock, so
// neither the stores' data nor their locks are ever taken in turn (ThreadSanitizer build).
TEST_F(ModelTest, GameStatesRaceTournamentAndTableUpdates) {
    CClientDataModel model(options());
    constexpr std::uint32_t kTournament = 30;
    constexpr std::uint32_t kGames = 100;
    std::atomic<bool> done{false};
    std::thread stores([&] {
        // Levels count up from 1, so a stored game with a level above 0 must have got it from the
        // tournaments store. The table description alternates between two values, so each write
        // really changes it.
        for (std::int32_t n = 1; !done; ++n) {
            Zevaz::CTournamentLevelInfo level;
            level.level = n;
            level.receivedAt = 1;
            model.tournamentsStore().setLevelInfo(kTournament, level);
            Zevaz::CTableInfoPermanent table;
            table.tableId = 7;
            table.tour = kTournament;
            table.GT = n % 2 != 0 ? 'H' : 'N';
            model.tablesStore().setTablePermanentInfo(table);
        }
    });
    std::thread window([&] {
        CHistoryStep step;
        while (!done) {
            // The cursor is made anew in each turn, because the newest game keeps changing. The
            // results of the steps are ignored on purpose: at the start there may be no game yet,
            // and the stepping itself is what is tested.
            CHistoryCursor cursor = model.tableHistoryCursorAtEnd(7, 0);
            model.gameDisplay().previousHistoryStep(cursor, step, false);
            model.gameDisplay().nextHistoryStep(cursor, step, false);
            (void)model.gamesStore().getGameInfo(cursor.gameKey);
            take(model);
        }
    });
    for (std::uint32_t id = 1; id <= kGames; ++id) {
        // Each game goes through deal, showdown and results, so 300 states are applied on this
        // thread while the other two run.
        for (const std::int32_t tableState : {1, 2, 3}) {
            CClientGameState state = handState(id, tableState, 0);
            state.tournId = kTournament;
            model.applyGameState(state, {ev(anim::kChangeBet, 1, 20), ev(anim::kPlayerWin, 1, 60)});
        }
    }
    // Both loops end only on this flag, so it must be set before the joins. The joins in turn must
    // come before the end of the test, since the threads use its local variables by reference.
    done = true;
    stores.join();
    window.join();
    const Zevaz::CGameRecordInfo last = model.gamesStore().getGameInfo(kGames);
    EXPECT_GT(last.levelInfo.level, 0);
    EXPECT_EQ(last.winners, std::vector<CStringUtf8>{"bob"});
}

// The menus' table sizes of a game type come from its rules.
TEST_F(ModelTest, TheConfigurationOffersAGameTypeTheTableSizesItsRulesSeat) {
    CClientDataModel model(options());
    model.clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
        "<property-uint-list name='TableAllowedSeats'><item value='2'/><item value='6'/>"
        "<item value='9'/></property-uint-list></mini-config>");
    using Seats = std::vector<std::uint32_t>;
    // The configured sizes are cut down by what the type's rules can seat: H takes all three, B
    // loses the 9, and type 0 has no rules to apply, so the list comes back as configured.
    EXPECT_EQ(model.clientConfig().allowedSeats('H'), (Seats{2, 6, 9}));
    EXPECT_EQ(model.clientConfig().allowedSeats('B'), (Seats{2, 6}));
    EXPECT_EQ(model.clientConfig().allowedSeats(0), (Seats{2, 6, 9}));
}

// Table handlers, with a lobby and a game server.
class TableHandlersTest : public ModelTest {
protected:
    void SetUp() override {
        // The answer is installed before connecting, so a request of this type sent while the
        // connection is being set up already finds it.
        lobby.answerWith(474, mtResult);
        model = connectTo(lobby, options());
        server = CServerRef(
            model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
        ASSERT_TRUE(eventually(
            [&] { return model->lobbyServer().isReady() && server.server()->isReady(); }));
        take(*model);
    }
    void TearDown() override { server.release(); }

    // Kinds posted about table 7 for one state: a jackpot message of another table, pushed
    // after it, marks the end of the state's handling.
    std::vector<std::int32_t> kindsAfterState(const ScriptStep& step) {
        pushGameState(game, step);
        auto marker = CTestRoom::make(140);
        marker->uintHolder("tableId").set(99);
        game.push(*marker);
        // The list still holds notifications read by earlier waits. Clearing it after the pushes
        // loses nothing of this state, because notifications enter it only when this thread waits
        // for them.
        seen.clear();
        EXPECT_TRUE(waitForNotification(
            *model, [](const CNotification& n) { return n.kind() == 52 && n.objectId() == 99; }));
        std::vector<std::int32_t> kinds;
        for (const auto& n : seen) {
            // Other kinds about the table are left out, so a test can compare the whole list and
            // its order without naming every notification a state causes.
            if (n->objectId() == 7 &&
                (n->kind() == ntGameUpdated || n->kind() == ntTableUpdated || n->kind() == 51))
                kinds.push_back(n->kind());
        }
        return kinds;
    }

    // The rooms come before the model and the server reference after it. Members are destroyed in
    // reverse order, so the reference goes first, then the model, and the rooms it is connected to
    // last.
    CTestRoom lobby;
    CTestRoom game;
    std::unique_ptr<CClientDataModel> model;
    CServerRef server;
};

TEST_F(TableHandlersTest, GameStatesKeepTheTableInStep) {
    CLogFile log;
    // A table nobody described: the state describes it, the players are new, the client sat.
    ScriptStep first{handState(900, 0, 0), {}};
    first.state.tournId = 0;
    EXPECT_EQ(kindsAfterState(first),
              (std::vector<std::int32_t>{ntGameUpdated, ntTableUpdated, 51}));
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(7).tableId, 7u);
    EXPECT_EQ(model->tablesStore().getSeats(7).size(), 3u);
    EXPECT_EQ(model->tablesStore().getTableState(7).plrs, 3u);
    EXPECT_EQ(model->tablesStore().getTableState(7).cash[0], 1000);
    // The table's state is asked for again (no application server here: the request logs).
    EXPECT_TRUE(log.waitFor("requestTableState( 7 )"));

    // The same players with the same stacks: only the game update.
    EXPECT_EQ(kindsAfterState(first), std::vector<std::int32_t>{ntGameUpdated});

    // A new player at seat 2.
    ScriptStep joined = first;
    // The seat counts as newly taken because the player id changes from 102 to 300. The client
    // itself has not moved, so no second seated notice is expected.
    joined.state.seats[2].id = 300;
    joined.state.seats[2].nk = "dan";
    EXPECT_EQ(kindsAfterState(joined), (std::vector<std::int32_t>{ntGameUpdated, ntTableUpdated}));
    const auto seats = model->tablesStore().getSeats(7);
    ASSERT_EQ(seats.size(), 3u);
    EXPECT_EQ(seats[2].playerNick, "dan");

    // In a hand a dealt player's stack stays out of the stored cash; between hands it comes
    // in, and so does a new name at a seat.
    ScriptStep inHand = joined;
    inHand.state.tableState = 1;
    inHand.state.seats[0].stack = 600;
    kindsAfterState(inHand);
    // The stack of 600 was sent, but a hand is being played and seat 0 is dealt in, so the stored
    // cash stays at 1000 until a state between hands arrives.
    EXPECT_EQ(model->tablesStore().getSeats(7).at(0).cash, 1000);
    ScriptStep after = inHand;
    after.state.tableState = 3;
    // The player id stays the same and only the name changes, so seats cannot be compared by id
    // alone.
    after.state.seats[1].nk = "bo";
    kindsAfterState(after);
    const auto changed = model->tablesStore().getSeats(7);
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].cash, 600);
    EXPECT_EQ(changed[1].playerNick, "bo");
}

// The server may send the seated player's first game state before it answers the SitDown: the
// state's own seated notice is held back while the SitDown is pending, and the accepted SitDown
// gives it, marked as a new seat.
TEST_F(TableHandlersTest, ASitDownAnsweredAfterItsGameStateStillAnnouncesTheSeat) {
    ScriptStep seated{handState(900, 0, 0), {}};
    seated.state.tournId = 0;
    seated.state.playerEntryIdx = 0;
    const vztest::CScopedHandler answering(
        game, mtSitDown,
        [&seated](CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage& request) {
            // The order matters: the state is sent before the reply, so the client handles it
            // while its SitDown is still pending. Swapping the two lines would test the ordinary
            // case.
            pushGameState(room, seated);
            room.reply(session, request, mtResult);
        });
    auto sitDown = newMessage(mtSitDown);
    sitDown->set(Zevaz::keys::SitDown::tableId, 7u);
    sitDown->set(Zevaz::keys::SitDown::seatIdx, 0);
    sitDown->set(Zevaz::keys::SitDown::playerEntryIdx, 0u);
    // Only the address of this variable is used. It marks the response that belongs to this
    // request, so the wait below cannot end on another one.
    int requester = 0;
    model->requestRoutes().sendRequest(*server.server(), model->gameDispatcher(),
                                       std::move(sitDown), &requester);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.requester() == &requester;
    }));
    std::vector<const CNotification*> notices;
    for (const auto& n : seen) {
        if (n->kind() == 51)
            notices.push_back(n.get());
    }
    ASSERT_EQ(notices.size(), 1u) << "one seated notice, from the accepted SitDown";
    EXPECT_EQ(notices[0]->objectId(), 7u);
    EXPECT_EQ(notices[0]->intParam(), 0);
    EXPECT_EQ(notices[0]->uintParam(), 0u);
    // The notice carries the dispatcher as its requester when the seat is new. This is also how it
    // is told from the notice a game state would have given.
    EXPECT_EQ(notices[0]->requester(), &model->gameDispatcher()) << "a new seat";
}

// Stacks near the top of the range still average right between hands.
TEST_F(TableHandlersTest, TheAverageStackHoldsForExtremeStacks) {
    constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
    ScriptStep huge{handState(901, 0, 0), {}};
    huge.state.tournId = 0;
    // Adding these three stacks overflows 64 bits, so the average cannot be taken from a plain
    // sum. Their distances from the top are 1, 3 and 5, which average (1 + 3 + 5) / 3 = 3, so kTop
    // - 3 is expected. The figures are in the order lowest, highest, average.
    huge.state.seats[0].stack = kTop - 1;
    huge.state.seats[1].stack = kTop - 3;
    huge.state.seats[2].stack = kTop - 5;
    kindsAfterState(huge);
    const auto figures = model->tablesStore().getTableState(7);
    EXPECT_EQ(figures.cash[0], kTop - 5);
    EXPECT_EQ(figures.cash[1], kTop - 1);
    EXPECT_EQ(figures.cash[2], kTop - 3);
}

TEST_F(TableHandlersTest, FastFoldTablesMergeSeatsAndWriteNoHistory) {
    auto writer = std::make_shared<CWriterDouble>();
    model->handHistory().setHandHistoryService(writer);
    // History is switched on with a folder and a login, and the state sent below is a finished
    // hand. If no writer is made, the table's fast-fold flag is the reason and not the settings.
    model->handHistory().setHandHistorySettings(true, "/nonexistent-vz-hh", 0);
    model->session().setLoginName("ann");
    Zevaz::CTableInfoPermanent permanent;
    permanent.tableId = 7;
    permanent.tableFlags |= Zevaz::table_flags::kFastFold;
    // The description must be stored before the state arrives. For an unknown table the state
    // would supply one itself, and the flag would be missing.
    model->tablesStore().setTablePermanentInfo(permanent);
    ScriptStep state{handState(900, 3, 0), {}};
    const auto kinds = kindsAfterState(state);
    EXPECT_EQ(kinds.front(), ntGameUpdated);
    EXPECT_EQ(model->tablesStore().getSeats(7).size(), 3u);
    EXPECT_EQ(model->tablesStore().getTableState(7).plrs, 0u) << "figures never refreshed";
    EXPECT_TRUE(writer->tables.empty());
}

TEST_F(TableHandlersTest, ListsClosedTablesAndPlayerTables) {
    CLogFile log;
    game.setHandler(
        15, [](CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage& request) {
            auto list = CTestRoom::make(24);
            // The reply names the request it answers. It does not repeat the game type, so the H
            // expected in the notification has to be looked up from that request.
            list->uintHolder("srcMsgId").set(request.id());
            Zevaz::CTableInfo served;
            served.tableId = 11;
            served.gameServerId = 3;
            Zevaz::CTableInfo unserved;
            // Without a game server id the table keeps 0 and is passed over: it is logged and gets
            // no stored description.
            unserved.tableId = 12;
            Zevaz::CTableInfo unchanged = unserved;
            unchanged.tableId = 13;
            unchanged.changeState = Zevaz::CTableInfo::kUnchanged;
            for (const auto& t : {served, unserved, unchanged})
                list->holder(Zevaz::keys::TablesList::tables).add(t);
            room.send(session, *list);
        });
    auto ask = newMessage(15);
    ask->intHolder("gameType").set('H');
    model->requestRoutes().sendRequest(*server.server(), model->gameDispatcher(), std::move(ask),
                                       nullptr);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    EXPECT_EQ(seen.back()->intParam(), 'H');
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(11).tableId, 11u);
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(12).tableId, 0u);
    EXPECT_TRUE(log.waitFor("Applying tables: ignore table ID = 12, game server ID = 0"));

    // Closing table 11: closed, then the lists of no tournament.
    seen.clear();
    auto closed = CTestRoom::make(62);
    closed->uintHolder("tableId").set(11);
    lobby.push(*closed);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    // The test reads the entry before the last one. With fewer than two entries, size() - 2 would
    // wrap round to a huge unsigned index, so the length has to be asserted first.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2]->kind(), ntTableClosed);
    EXPECT_EQ(seen[seen.size() - 2]->objectId(), 11u);
    EXPECT_EQ(seen.back()->objectId(), 0u);
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(11).tableId, 0u);

    // Player tables whose lists differ in length are dropped; matching ones are kept.
    for (const std::size_t entries : {1u, 2u}) {
        auto found = CTestRoom::make(134);
        // The request id is the number of entries, so the notification shows which message was
        // accepted. Two tables are sent each time: one entry does not match and is dropped, two
        // do. Had the first been taken, the wait below would end on id 1.
        found->uintHolder("srcMsgId").set(static_cast<std::uint32_t>(entries));
        found->uintHolder("playerId").set(55);
        Zevaz::CTableInfo a;
        a.tableId = 21;
        Zevaz::CTableInfo b;
        b.tableId = 20;
        found->holder(Zevaz::keys::PlayerTables::tables).add(a);
        found->holder(Zevaz::keys::PlayerTables::tables).add(b);
        for (std::size_t i = 0; i < entries; ++i)
            found->holder(Zevaz::keys::PlayerTables::playerEntryIdxs).add(0);
        lobby.push(*found);
    }
    ASSERT_TRUE(waitForKind(*model, ntPlayerFoundTablesUpdated));
    EXPECT_EQ(seen.back()->objectId(), 2u) << "only the request with matching lists";
    EXPECT_EQ(seen.back()->uintParamNamed("playerId"), 55u);
    std::vector<std::uint32_t> updatedTables;
    for (const auto& n : seen) {
        if (n->kind() == ntTableUpdated)
            updatedTables.push_back(n->objectId());
    }
    // The tables were sent as 21, 20, but the updates come in order of table id. Each appears
    // once, so the dropped message updated nothing.
    EXPECT_EQ(updatedTables, (std::vector<std::uint32_t>{20, 21}));
}

TEST_F(TableHandlersTest, ReplaysAndHandHistories) {
    // A game seen only waiting, then replayed: the replay grows it and says by how much.
    pushGameState(game, {handState(900, 0, 0), {}});
    // The replay comes over the lobby's connection and the state over the game server's, and the
    // two have no common order. Waiting here makes sure the game exists before it is replayed.
    ASSERT_TRUE(waitForKind(*model, ntGameUpdated));
    auto replay = CTestRoom::make(458);
    Zevaz::CGameReplayInfo info;
    info.gameId = 900;
    info.tableInfo.tableId = 7;
    info.snapshots.push_back({handState(900, 1, 0), {}});
    info.snapshots.push_back({handState(900, 3, 1), {ev(anim::kPotToPlayer, 0, 10)}});
    replay->set(Zevaz::keys::GameReplay::replay, info);
    lobby.push(*replay);
    ASSERT_TRUE(waitForKind(*model, 80));
    EXPECT_EQ(seen.back()->objectId(), 900u);
    EXPECT_EQ(seen.back()->tag(), "7");
    const auto grown =
        std::find_if(seen.begin(), seen.end(), [](const auto& n) { return n->kind() == 81; });
    // The growth notice is posted before kind 80, so the wait has already collected it. It must be
    // checked against the end before it is used. It names the table, while kind 80 names the game
    // and carries the table as text.
    ASSERT_NE(grown, seen.end());
    EXPECT_EQ((*grown)->objectId(), 7u);
    // The game had one stored state and has three after the replay, so it grew by 3 - 1 = 2.
    EXPECT_EQ((*grown)->intParam(), 2);
    EXPECT_EQ(model->gamesStore().stepCount(900), 3u) << "two replayed and the kept state";

    // A hand-history record of an unseen game creates it as dealt.
    auto history = CTestRoom::make(139);
    Zevaz::CHandHistoryRec rec;
    rec.gameId = 901;
    rec.tableId = 8;
    rec.gamePot = 44;
    rec.gameStart = "2026-01-01 10:00:00";
    rec.gameEnd = "2026-01-01 10:05:00";
    history->holder(Zevaz::keys::HandsHistory::recs).add(rec);
    lobby.push(*history);
    // The record causes no notification that this test waits for, so the store is polled. Until
    // the game exists its info has id 0, and the comparison stays false.
    ASSERT_TRUE(eventually([&] { return model->gamesStore().getGameInfo(901).gameId == 901; }));
    EXPECT_EQ(model->gamesStore().getGameInfo(901).gamePot, 44);
    EXPECT_TRUE(model->gamesStore().getGameInfo(901).played);
}

}  // namespace
}  // namespace vztest
