// The Chinese table's batches at the local room: the question before each batch and the
// answers it takes (the confirm command, the automatic answer, no answer in time), the batch's
// games with the players who said they play, and players seated during a batch waiting for the
// next.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/room/ChineseDealer.h"

namespace vztest {
namespace chinesebatches {
namespace {

using Zevaz::kNoSeat;
namespace sf = Zevaz::seat_flags;

constexpr std::uint32_t kHuman = 500;
constexpr std::uint32_t kHumanSeat = 2;
constexpr std::uint32_t kGames = 3;

Zevaz::CTableInfo tableOf(std::uint32_t seats) {
    Zevaz::CTableInfo info;
    info.tableId = 9;
    info.GT = 'N';
    info.PType = 'F';
    info.smallBlind = 10;
    info.bigBlind = 20;
    info.seats = seats;
    return info;
}

Zevaz::CClientGameState viewOf(const CTableStep& step, std::uint32_t seat) {
    return step.messageFor(seat)->get(Zevaz::keys::GameState::gameState);
}

// The question's flags of a seat: none, asked, or asked and answered that he plays.
std::uint32_t questionOf(const Zevaz::CClientGameState& state, std::uint32_t seat) {
    return state.seats[seat].flags & (sf::kAsksParticipation | sf::kReadyToPlay);
}
constexpr std::uint32_t kAsked = sf::kAsksParticipation;
constexpr std::uint32_t kPlays = sf::kAsksParticipation | sf::kReadyToPlay;

bool asksTheHuman(const CChineseDealer& dealer) {
    const auto view = viewOf(dealer.snapshot(), kHumanSeat);
    return dealer.humanToAct() == kHuman && questionOf(view, kHumanSeat) == kAsked;
}

// Steps until `done` holds: the room's players play, the human's turns in a hand are played
// for him, and a question to him stops the run (false) unless `done` holds then.
template <class Done>
bool playUntil(CChineseDealer& dealer, std::vector<std::string>& notes, Done done) {
    for (int i = 0; i < 3000; ++i) {
        if (done())
            return true;
        if (asksTheHuman(dealer))
            return false;
        std::optional<CTableStep> step =
            dealer.humanToAct() == kHuman ? dealer.timeOut() : dealer.advance();
        if (!step)
            return false;
        notes.insert(notes.end(), step->notes.begin(), step->notes.end());
    }
    return false;
}

bool said(const std::vector<std::string>& notes, const std::string& line) {
    return std::find(notes.begin(), notes.end(), line) != notes.end();
}

struct CTable {
    CChineseDealer dealer{tableOf(4), 3, 1, 30, kGames};
    std::vector<std::string> notes;

    explicit CTable(std::uint32_t bots = 2) {
        for (std::uint32_t b = 0; b < bots; ++b)
            EXPECT_TRUE(
                dealer.seat(b == 0 ? 0 : 3, 100 + b, b == 0 ? "Aiko" : "Ren", 2000, true, 1));
        EXPECT_TRUE(dealer.seat(kHumanSeat, kHuman, "demo", 2000, false, 1));
    }
    void take(const std::optional<CTableStep>& step) {
        if (step)
            notes.insert(notes.end(), step->notes.begin(), step->notes.end());
    }
};

// Every way the human answers the question, and what the batch then is: his answer on his
// seat, the room's log, and whether the batch deals him in.
TEST(ChineseBatches, EachAnswerToTheQuestionDecidesWhetherThePlayerIsDealtTheBatch) {
    const struct {
        const char* name;
        std::vector<std::int32_t> before;  // commands before the question
        std::vector<std::int32_t> asked;   // commands while asked; -1: his time runs out
        bool plays;
    } cases[] = {
        {"confirms", {}, {CChineseDealer::kConfirmPlaying}, true},
        {"automatic answer on before", {CChineseDealer::kAutoConfirmOn}, {}, true},
        {"automatic answer on while asked", {}, {CChineseDealer::kAutoConfirmOn}, true},
        {"automatic answer on and off, then confirms",
         {CChineseDealer::kAutoConfirmOn, CChineseDealer::kAutoConfirmOff},
         {CChineseDealer::kConfirmPlaying},
         true},
        {"no answer in time", {}, {-1}, false},
        {"automatic answer off, no answer in time", {CChineseDealer::kAutoConfirmOff}, {-1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTable table;
        for (const std::int32_t command : c.before)
            EXPECT_FALSE(table.dealer.command(kHuman, command).has_value()) << "nothing to show";
        table.take(table.dealer.advance());
        const auto question = viewOf(table.dealer.snapshot(), kHumanSeat);
        EXPECT_EQ(question.tableState, 0);
        EXPECT_EQ(question.chineseBatch, 0u);
        EXPECT_EQ(question.chineseBatchTotal, kGames);
        EXPECT_EQ(questionOf(question, 0), kPlays) << "the room's players answer at once";
        EXPECT_EQ(questionOf(question, 3), kPlays);
        EXPECT_EQ(questionOf(question, 1), 0u) << "an empty seat";
        EXPECT_TRUE(said(table.notes, "the table 9 asks demo (seat 3) to play the next 3 games"));
        EXPECT_TRUE(said(table.notes, "Aiko (seat 1) plays the next batch at the table 9"));
        const bool auto_ = c.asked.empty();
        EXPECT_EQ(questionOf(question, kHumanSeat), auto_ ? kPlays : kAsked);
        EXPECT_EQ(table.dealer.humanToAct(), auto_ ? 0u : kHuman);
        EXPECT_FALSE(table.dealer.act(kHuman, CChineseDealer::kArrange, 0, {}).has_value());
        for (const std::int32_t command : c.asked) {
            const std::optional<CTableStep> step =
                command < 0 ? table.dealer.timeOut() : table.dealer.command(kHuman, command);
            ASSERT_TRUE(step.has_value());
            EXPECT_EQ(questionOf(viewOf(*step, kHumanSeat), kHumanSeat), c.plays ? kPlays : 0u);
            table.take(step);
        }
        EXPECT_EQ(table.dealer.humanToAct(), 0u) << "answered";
        EXPECT_FALSE(table.dealer.command(kHuman, CChineseDealer::kConfirmPlaying).has_value())
            << "answered once";
        EXPECT_EQ(said(table.notes, "demo (seat 3) plays the next batch at the table 9"), c.plays);
        EXPECT_EQ(said(table.notes,
                       "demo (seat 3) did not answer in time and sits out the next "
                       "batch at the table 9"),
                  !c.plays);
        // The batch begins with those who play it.
        table.take(table.dealer.advance());
        const auto first = viewOf(table.dealer.snapshot(), kHumanSeat);
        EXPECT_EQ(first.tableState, 1);
        EXPECT_EQ(first.chineseBatch, 1u);
        EXPECT_EQ((first.seats[kHumanSeat].flags & sf::kDealt) != 0, c.plays);
        EXPECT_NE(first.seats[0].flags & sf::kDealt, 0u);
        EXPECT_EQ(questionOf(first, kHumanSeat), 0u) << "the question is over";
        EXPECT_TRUE(said(table.notes, c.plays
                                          ? "the table 9 deals a batch of 3 games to Aiko, "
                                            "demo, Ren"
                                          : "the table 9 deals a batch of 3 games to Aiko, Ren"));
    }
}

// A batch is its games with the same players, numbered 1 to 3 with the results of the batch's
// games so far; a player seated during it waits for the next, where he is asked with the others.
TEST(ChineseBatches, ABatchPlaysItsGamesWithItsPlayersThenAsksAgain) {
    CTable table;
    table.take(table.dealer.advance());
    ASSERT_TRUE(table.dealer.command(kHuman, CChineseDealer::kConfirmPlaying).has_value());
    std::uint32_t seatedLate = 0;
    for (std::uint32_t game = 1; game <= kGames; ++game) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(playUntil(table.dealer, table.notes,
                              [&] { return table.dealer.handsCompleted() == game; }));
        const auto results = viewOf(table.dealer.snapshot(), kHumanSeat);
        EXPECT_EQ(results.tableState, 3);
        EXPECT_EQ(results.chineseBatch, game);
        EXPECT_EQ(results.chineseHandResults.size(), game) << "the batch's games so far";
        EXPECT_NE(results.seats[kHumanSeat].flags & sf::kDealt, 0u);
        if (game == 1) {
            ASSERT_TRUE(table.dealer.seat(1, 102, "Mio", 2000, true, 1));
            seatedLate = 102;
        } else {
            EXPECT_EQ(results.seats[1].flags & sf::kDealt, 0u) << "seated during the batch";
        }
    }
    ASSERT_EQ(seatedLate, 102u);
    // After the batch's last game the question comes again, to all four.
    ASSERT_FALSE(playUntil(table.dealer, table.notes, [] { return false; }));
    ASSERT_TRUE(asksTheHuman(table.dealer));
    const auto question = viewOf(table.dealer.snapshot(), kHumanSeat);
    EXPECT_EQ(question.tableState, 0);
    EXPECT_EQ(question.chineseBatch, 0u);
    for (const std::uint32_t seat : {0u, 1u, 3u})
        EXPECT_EQ(questionOf(question, seat), kPlays) << seat;
    EXPECT_TRUE(said(table.notes, "the table 9 asks Mio (seat 2) to play the next 3 games"));
    ASSERT_TRUE(table.dealer.command(kHuman, CChineseDealer::kConfirmPlaying).has_value());
    table.take(table.dealer.advance());
    const auto second = viewOf(table.dealer.snapshot(), kHumanSeat);
    EXPECT_EQ(second.chineseBatch, 1u);
    EXPECT_TRUE(second.chineseHandResults.empty()) << "a new batch's results";
    for (const std::uint32_t seat : {0u, 1u, 2u, 3u})
        EXPECT_NE(second.seats[seat].flags & sf::kDealt, 0u) << seat;
}

// The question waits only for those still seated, and a batch needs two who play it: alone
// with one of the room's players, a player who does not answer has the question asked again.
TEST(ChineseBatches, TheQuestionWaitsForTheSeatedAndABatchNeedsTwoPlayers) {
    {
        SCOPED_TRACE("too few play");
        CTable table(1);
        table.take(table.dealer.advance());
        ASSERT_TRUE(asksTheHuman(table.dealer));
        table.take(table.dealer.timeOut());
        table.take(table.dealer.advance());
        EXPECT_TRUE(said(table.notes, "the table 9 has too few players for a batch"));
        EXPECT_TRUE(asksTheHuman(table.dealer)) << "asked again";
        EXPECT_EQ(viewOf(table.dealer.snapshot(), kHumanSeat).tableState, 0);
    }
    {
        SCOPED_TRACE("he leaves while asked");
        CTable table;
        table.take(table.dealer.advance());
        ASSERT_TRUE(asksTheHuman(table.dealer));
        EXPECT_EQ(table.dealer.standUp(kHuman), std::optional<std::int64_t>(2000)) << "at once";
        table.take(table.dealer.advance());
        const auto first = viewOf(table.dealer.snapshot(), kNoSeat);
        EXPECT_EQ(first.chineseBatch, 1u);
        EXPECT_EQ(first.tableState, 1);
        EXPECT_TRUE(said(table.notes, "the table 9 deals a batch of 3 games to Aiko, Ren"));
    }
    {
        SCOPED_TRACE("seated while the others are asked");
        CTable table(2);
        ASSERT_TRUE(table.dealer.standUp(kHuman).has_value());
        table.take(table.dealer.advance());
        EXPECT_EQ(table.dealer.humanToAct(), 0u);
        ASSERT_TRUE(table.dealer.seat(kHumanSeat, kHuman, "demo", 2000, false, 1));
        table.take(table.dealer.advance());
        EXPECT_TRUE(asksTheHuman(table.dealer)) << "asked too before the batch begins";
        EXPECT_FALSE(table.dealer.advance().has_value()) << "the batch waits for his answer";
    }
}

}  // namespace
}  // namespace chinesebatches
}  // namespace vztest
