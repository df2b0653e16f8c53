/*
 * Replays recorded hands through a data model, runs the hand history writer after each state that
 * has a game id, and compares the file it leaves with golden texts or expected lines. WriterRig
 * holds the model, the table and a temporary folder; the tests prepare a hand, feed it whole or in
 * parts, then read the file's name and contents back. A new writer is made for each state, so
 * progress has to live in the model and on disk. The clock and the hand's start time are fixed to
 * keep names and texts the same from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "base/system/CriticalSection.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "tests/handhistory/hand_start.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"

namespace vztest::writer {

using kel::base::CStringUtf8;
using namespace Zevaz;

// The writer's clock is a callback, and this is its constant answer. It shares its date with the
// start time set in fixStartTime.
const CStringUtf8 kNow("2024-03-05 10:07:09");

// Binary mode keeps carriage returns and the byte-order mark as they are on disk, so comparisons
// are byte for byte. A file that cannot be opened reads as an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Feeds the hand's states to a data model one at a time, running the writer after each as
// the data model does after applying a received state.
class WriterRig {
public:
    explicit WriterRig(const vztest::CRecordedHand& hand, CTableInfoPermanent table)
        : m_hand(hand), m_table(std::move(table)), m_model(cdm::CClientDataModelOptions{}) {
        m_model.tablesStore().setTablePermanentInfo(m_table);
        // The folder is only named here, not created, which is why onlyFile checks that it exists.
        // The closing slash is part of what the writer is given.
        m_folder = (m_dir.path() / "demo").string() + "/";
    }

    // Plays the states from "from" up to but not including "to", cut off at the hand's end, so
    // feed(1, 1000) means all the rest. Calls can be chained to change the model or the disk
    // between two states.
    void feed(std::size_t from, std::size_t to, const CTournamentInfoEx& tournament = {}) {
        std::uint32_t lastGame = 0;
        for (std::size_t i = from; i < to && i < m_hand.states.size(); ++i) {
            const vztest::CRecordedState& s = m_hand.states[i];
            // Game keys are added when the id changes, so a recording of two hands registers both.
            // lastGame starts at 0 in each call, so a hand continued by a second call has its key
            // added again.
            if (s.state->gameId != 0 && s.state->gameId != lastGame) {
                lastGame = s.state->gameId;
                m_model.tablesStore().addGameKey(m_table.tableId, lastGame, 0);
            }
            m_model.gamesStore().appendGameState(s.events, *s.state);
            // Has to come between the append and the writer: the record is looked up in the store
            // the append has just updated, and the writer must find the fixed time there.
            fixStartTime(s.state->gameId);
            // States without a game id still enter the model, but the writer is not run for them.
            if (s.state->gameId != 0)
                hh::CHandHistoryWriter(Zevaz::gui::tableModelPartsOf(&m_model), m_table, tournament,
                                       s.state->gameId, [] { return kNow; })
                    .onGameState(CStringUtf8(m_folder.c_str()));
        }
    }
    void feedAll(const CTournamentInfoEx& tournament = {}) {
        feed(0, m_hand.states.size(), tournament);
    }

    // The one file of the folder; empty when there is none.
    std::string onlyFile() const {
        std::string out;
        // Iterating over a missing directory throws, and a hand that writes nothing may leave no
        // folder at all.
        if (!std::filesystem::exists(m_folder))
            return out;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            out = readAll(entry.path());
            ++files;
        }
        // With more than one file the test is marked as failed but goes on, with the text of the
        // last file visited.
        EXPECT_LE(files, 1);
        return out;
    }
    // Call it only once something has been written: it has no check for a missing folder, and the
    // iterator would throw.
    std::string fileName() const {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            return entry.path().filename().string();
        return {};
    }

    cdm::CClientDataModel& model() { return m_model; }
    const std::string& folder() const { return m_folder; }

private:
    void fixStartTime(std::uint32_t gameId) {
        // Held over both the lookup and the assignment, because the pointer leads to a record kept
        // by the store.
        kel::base::system::CCriticalSectionLock lock(m_model.gamesStore().lock());
        if (CGameRecord* record = m_model.gamesStore().findGameRecord(gameId))
            record->gameStart = CStringUtf8("2024-03-05 00:07:09");
    }

    vztest::CRecordedHand m_hand;
    CTableInfoPermanent m_table;
    cdm::CClientDataModel m_model;
    vztest::CTempDir m_dir;
    std::string m_folder;
};

CTableInfoPermanent cashTable() {
    CTableInfoPermanent table = vztest::holdemSidePotHand().table;
    // The slash and the colon are there to be replaced: the file name shows "Side_Pot_ Table".
    table.name = CStringUtf8("Side/Pot: Table");
    table.MT = 'R';
    return table;
}

// The tournament hands at levels 3 and 4, with two finishing places known.
struct TournamentCase {
    vztest::CRecordedHand hand;
    CTournamentInfoEx tournament;
};

TournamentCase tournamentCase() {
    TournamentCase c{vztest::withHandStart(vztest::tournamentLevelChangeHand()), {}};
    for (vztest::CRecordedState& s : c.hand.states) {
        // A changed copy replaces the shared state, so the object the recording pointed to keeps
        // its values.
        auto state =
            std::make_shared<CClientGameState>(static_cast<const CClientGameState&>(*s.state));
        // Raises the levels so that the heads need more telling numerals, such as the "Level IV"
        // checked below.
        state->tournLevel += 2;
        s.state = state;
    }
    // The id comes from the table, so that the tournament and the hand's table refer to the same
    // one.
    c.tournament.id = c.hand.table.tour;
    c.tournament.name = CStringUtf8("Sunday Turbo");
    c.tournament.buyIn = 1000;
    c.tournament.entryFee = 100;
    c.tournament.maxEntries = 3;
    return c;
}

// Puts the tournament and two of its finishers into the model; the tests do this before feeding,
// so the results are there when the writer runs. Second place is left out on purpose of the data:
// only places 1 and 3 are known.
void storeTournament(cdm::CClientDataModel& model, const CTournamentInfoEx& tournament) {
    model.tournamentsStore().applyTournamentDetails(tournament);
    CPlayerInTournamentInfo winner;
    winner.id = 1003;
    winner.tournamentId = tournament.id;
    winner.nick = CStringUtf8("player2");
    winner.place = 1;
    winner.mainPrizeAmount = 4000;
    winner.secondPrizeAmount = 1000;
    // Copying the winner carries the tournament id over; the prizes come along too and have to be
    // cleared below.
    CPlayerInTournamentInfo third = winner;
    third.id = 1001;
    third.nick = CStringUtf8("demo");
    third.place = 3;
    third.mainPrizeAmount = 0;
    third.secondPrizeAmount = 0;
    model.tournamentsStore().setPlayers(tournament.id, {winner, third});
}

// Golden files are compared as raw bytes, so their line ends and byte-order mark must survive
// editing and checkout unchanged.
std::string golden(const char* name) {
    return readAll(std::filesystem::path(vztest::inSource(VZ_TEST_DATA_DIR)) / name);
}

TEST(HandHistoryWriter, CashHandWithSidePotsMatchesTheGoldenText) {
    WriterRig rig(vztest::withHandStart(vztest::holdemSidePotHand()), cashTable());
    rig.feedAll();
    // The table name loses its separator and colon; the tournament-free name has no entry.
    EXPECT_EQ(rig.fileName(),
              "HH20240305 Side_Pot_ Table (#501) - 5-10 - Real Money No Limit Hold'em.txt");
    EXPECT_EQ(rig.onlyFile(), golden("holdem-side-pot.txt"));
}

// The insurances the player bought are told around the street line of the card each covered:
// what he insured before it and, when the card was one of its outs, what it paid after it.
TEST(HandHistoryWriter, TheInsuranceBoughtAndWhatItPaidAreTold) {
    WriterRig rig(vztest::withHandStart(vztest::holdemSidePotHand()), cashTable());
    // The first state is enough to create the game's record, which the insurances are then added
    // to before any later street is played.
    rig.feed(0, 1);
    {
        // The inner block releases the lock before feeding resumes.
        kel::base::system::CCriticalSectionLock lock(rig.model().gamesStore().lock());
        CGameRecord* record = rig.model().gamesStore().findGameRecord(7001);
        ASSERT_NE(record, nullptr);
        // On the flop against the king of hearts, which comes, and the ten of spades; on the
        // turn against the deuce of clubs, which does not.
        record->insurancesBought.push_back({0, 100, {46, 35}, 4.5, 3});
        // This one would pay 50 * 30.0 = 1500 if the deuce came; the river is the queen of clubs,
        // so that sum must not appear. The one above pays 100 * 4.5 = 450.
        record->insurancesBought.push_back({0, 50, {0}, 30.0, 4});
    }
    rig.feed(1, 1000);
    const std::string text = rig.onlyFile();
    const std::string turn =
        "demo insures 100 against 2 outs\r\n*** TURN *** [Qd 7c Jh] [Kh]\r\n"
        "demo's insurance pays 450\r\n";
    // Ending on the next player's action proves that no payment line stands between the river and
    // the betting.
    const std::string river =
        "demo insures 50 against 1 out\r\n*** RIVER *** [Qd 7c Jh Kh] [Qc]\r\n"
        "player5: checks";
    EXPECT_NE(text.find(turn), std::string::npos) << text;
    EXPECT_NE(text.find(river), std::string::npos) << text;
    EXPECT_EQ(text.find("pays 1500"), std::string::npos) << text;
}

TEST(HandHistoryWriter, TournamentHandsFollowEachOtherInOneFile) {
    TournamentCase c = tournamentCase();
    WriterRig rig(c.hand, c.hand.table);
    storeTournament(rig.model(), c.tournament);
    rig.feedAll(c.tournament);
    // "/" cannot stand in a file name here: the entry count " (1/3)" is written " (1_3)".
    EXPECT_EQ(rig.fileName(), "HH20240305 T88 (1_3) No Limit Hold'em 1000 + 100.txt");
    const std::string text = rig.onlyFile();
    EXPECT_EQ(text, golden("tournament-two-hands.txt"));
    // One byte-order mark, at the start.
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), 0u);
    // Searching from the second byte catches a mark repeated when the second hand is appended.
    EXPECT_EQ(text.find("\xEF\xBB\xBF", 1), std::string::npos);
}

// The side-pot hand dealt as omaha: each seat gets two further cards that no one holds.
vztest::CRecordedHand asOmaha(const vztest::CRecordedHand& holdem) {
    vztest::CRecordedHand hand = holdem;
    hand.table.GT = 'O';
    hand.table.PType = 'P';
    // Collects the codes seen on the board or in a seat in any state, so that an added card cannot
    // clash with one that shows up later in the hand.
    std::set<CardCode> used;
    for (const vztest::CRecordedState& s : hand.states) {
        used.insert(s.state->desk.cards.begin(), s.state->desk.cards.end());
        for (const CClientSeat& seat : s.state->seats)
            used.insert(seat.cards.cards().begin(), seat.cards.cards().end());
    }
    // Indexed by seat and sized from the first state, so no later state may have more seats than
    // that one.
    std::vector<std::vector<CardCode>> extra(hand.states.front().state->seats.size());
    CardCode next = 0;
    for (auto& cards : extra) {
        while (cards.size() < 2) {
            // insert reports whether the code was new and claims it at once, so no two seats share
            // a card. With 0 taken and 1 and 2 free, the first seat gets 1 and 2.
            if (used.insert(next).second)
                cards.push_back(next);
            ++next;
        }
    }
    for (vztest::CRecordedState& s : hand.states) {
        auto state =
            std::make_shared<CClientGameState>(static_cast<const CClientGameState&>(*s.state));
        state->gameType = 'O';
        state->potType = 'P';
        for (std::size_t i = 0; i < state->seats.size(); ++i) {
            CCardsSet& cards = state->seats[i].cards;
            // Seats without exactly two cards, such as empty ones, stay as they are.
            if (cards.cardCount() != 2)
                continue;
            // A hand lying face down gets hidden cards too, so the total is four without giving
            // anything away. Once it is shown, the same seat's codes from extra appear.
            const bool hidden = cards.cards().back() == kHiddenCard;
            for (const CardCode code : extra[i])
                cards.cards().push_back(hidden ? kHiddenCard : code);
        }
        s.state = state;
    }
    return hand;
}

TEST(HandHistoryWriter, OmahaHandMatchesTheGoldenText) {
    const vztest::CRecordedHand hand = asOmaha(vztest::withHandStart(vztest::holdemSidePotHand()));
    // The rig takes its table separately from the hand, so the game and limit letters are set here
    // as well as in asOmaha.
    CTableInfoPermanent table = cashTable();
    table.GT = 'O';
    table.PType = 'P';
    WriterRig rig(hand, table);
    rig.feedAll();
    EXPECT_EQ(rig.fileName(),
              "HH20240305 Side_Pot_ Table (#501) - 5-10 - Real Money Pot Limit Omaha.txt");
    EXPECT_EQ(rig.onlyFile(), golden("omaha-side-pot.txt"));
}

TEST(HandHistoryWriter, HandsThatDoNotQualifyWriteNothing) {
    struct Case {
        const char* name;
        vztest::CRecordedHand hand;
        std::int32_t gameType;
    };
    vztest::CRecordedHand buttonDraw = vztest::withHandStart(vztest::holdemSidePotHand());
    for (vztest::CRecordedState& s : buttonDraw.states) {
        // Only the first matching state is changed: every seat gets a single card there, and the
        // loop stops.
        if (s.state->tableState == 1 && s.state->seats[0].cards.empty()) {
            auto state =
                std::make_shared<CClientGameState>(static_cast<const CClientGameState&>(*s.state));
            for (CClientSeat& seat : state->seats)
                seat.cards = CCardsSet(std::vector<CardCode>{7});
            s.state = state;
            break;
        }
    }
    // Seated after the hand began: the hand's first state in play already holds the deal.
    vztest::CRecordedHand joinedLate = vztest::holdemSidePotHand();
    // Removes the states in play that open the hand, leaving the rest of the recording in order.
    joinedLate.states.erase(std::remove_if(joinedLate.states.begin(), joinedLate.states.end(),
                                           [](const vztest::CRecordedState& s) {
                                               return s.state->tableState == 1 &&
                                                      vztest::opensTheHand(*s.state);
                                           }),
                            joinedLate.states.end());
    const Case cases[] = {
        {"joined after the hand began", joinedLate, 'H'},
        {"the draw for the button", buttonDraw, 'H'},
        {"a stud table", vztest::withHandStart(vztest::holdemSidePotHand()), 'S'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableInfoPermanent table = cashTable();
        // For the stud case this letter is the sole difference: the states themselves are still
        // those of the hold'em hand.
        table.GT = c.gameType;
        WriterRig rig(c.hand, table);
        rig.feedAll();
        EXPECT_EQ(rig.onlyFile(), "");
        EXPECT_FALSE(rig.model().gamesStore().getGameInfo(7001).handTextSaved);
    }
}

TEST(HandHistoryWriter, FailedClosingPartIsWrittenOnceByTheRetry) {
    const vztest::CRecordedHand hand = vztest::withHandStart(vztest::holdemSidePotHand());
    WriterRig rig(hand, cashTable());
    // Holds back the last state, the one that brings the closing part, so the file already exists
    // with everything before it.
    rig.feed(0, hand.states.size() - 1);
    const std::filesystem::path file = std::filesystem::path(rig.folder()) / rig.fileName();
    const std::filesystem::path aside = file.string() + ".aside";
    // A folder where the file should be: the closing part cannot be written.
    std::filesystem::rename(file, aside);
    std::filesystem::create_directory(file);
    rig.feed(hand.states.size() - 1, hand.states.size());
    // The failed attempt must leave the game unmarked, or a later run would have no reason to try
    // again.
    EXPECT_FALSE(rig.model().gamesStore().getGameInfo(7001).written);

    std::filesystem::remove(file);
    std::filesystem::rename(aside, file);
    // The retry gets no new state: all it needs is already in the model. Matching the golden text
    // shows that nothing was lost or written twice.
    hh::CHandHistoryWriter(Zevaz::gui::tableModelPartsOf(&rig.model()), cashTable(), {}, 7001, [] {
        return kNow;
    }).onGameState(CStringUtf8(rig.folder().c_str()));
    EXPECT_TRUE(rig.model().gamesStore().getGameInfo(7001).written);
    EXPECT_EQ(rig.onlyFile(), golden("holdem-side-pot.txt"));
}

}  // namespace vztest::writer

namespace vztest::writer {

// Dollars in cents for the real money; a tournament's chips plain.
class CDollarsAndChips : public Zevaz::ICurrencyInfoSource {
public:
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType, CStringUtf8&,
                         CStringUtf8&) override {
        info = Zevaz::CCurrencyInfo();
        info.moneyType = moneyType;
        // Amounts are whole numbers of the smallest unit: 1000 with two decimals reads "$10",
        // while 1500 chips stay "1500".
        const bool dollars = moneyType == 'R';
        info.prec = dollars ? 2 : 0;
        info.precShow = dollars ? 2 : 0;
        info.format = dollars ? "$%1" : "%1";
        return true;
    }
};

// The table plays for chips; the buy-in and its fee were paid in dollars and read so, in the
// hand's head and in the file's name.
TEST(HandHistoryWriter, TournamentBuyInIsWrittenInTheMoneyItWasPaidIn) {
    // Stays in scope for the whole test, since amounts are turned into text while the hand is fed.
    const CScopedCurrencySource currency(std::make_shared<CDollarsAndChips>());
    TournamentCase c = tournamentCase();
    // The table and the tournament carry different money types, so using the table's for the
    // buy-in would show up as "1000" instead of "$10".
    c.hand.table.MT = 'T';
    c.tournament.MT = 'R';
    c.tournament.entryFeeMoneyType = 'R';
    WriterRig rig(c.hand, c.hand.table);
    storeTournament(rig.model(), c.tournament);
    rig.feedAll(c.tournament);
    EXPECT_EQ(rig.fileName(), "HH20240305 T88 (1_3) No Limit Hold'em $10 + $1.txt");
    const std::string text = rig.onlyFile();
    EXPECT_NE(text.find("Tournament (Sunday Turbo)#88, $10+$1 Hold'em No Limit - Level IV"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Seat 1: demo (1500 in chips)"), std::string::npos) << text;
}

}  // namespace vztest::writer
