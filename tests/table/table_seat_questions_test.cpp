/*
 * Checks which confirmation key the poker and rummy question objects return for leaving or
 * standing up. Each test fills a game state by hand, hands it over through a callback and compares
 * the returned keys as text. The tables of cases pair seat flags and table state with the expected
 * key, so neighbouring rows show which single input turns the answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/window/TableSeatQuestions.h"

namespace {

using namespace Zevaz;
using forms::CPokerSeatQuestions;
using forms::CRummySeatQuestions;

// A null key becomes readable text, since building a std::string from null is not allowed.
// Expected and actual values both pass through here, so an expected nullptr matches only when no
// question is asked.
std::string keyText(const char* key) {
    return key ? key : "(unasked)";
}

// The Chinese table's leave question follows the player's place in the batch; every other poker
// game, and a Chinese table with nothing drawn yet, asks the plain questions.
TEST(TableSeatQuestionsTest, ThePokerQuestionsFollowTheChineseBatch) {
    const std::uint32_t dealt = seat_flags::kDealt;
    // Both flags are needed for the Chinese question between batches: the last row sets
    // kAsksParticipation alone and gets the plain one.
    const std::uint32_t waitingFlags = seat_flags::kAsksParticipation | seat_flags::kReadyToPlay;
    const struct {
        const char* what;
        std::int32_t gameType;
        bool drawn;
        std::uint32_t flags;
        std::uint32_t batch;
        std::uint32_t batchTotal;
        // Matters in the batch's last hand: at batch 3 of 3, state 1 still asks the Chinese
        // question and state 2 the plain one, while at 1 of 3 state 2 keeps the Chinese one.
        std::int32_t tableState;
        const char* leave;
        const char* standUp;
    } cases[] = {
        {"hold'em, dealt", 'H', true, dealt, 1, 3, 2, "confirmation-message.table.leave",
         "confirmation-message.table.standup"},
        {"nothing drawn", 'F', false, 0, 0, 0, 0, "confirmation-message.table.leave", nullptr},
        {"dealt in an open batch", 'F', true, dealt, 1, 3, 2,
         "confirmation-message.table.leave-chinese", nullptr},
        {"dealt in the batch's last hand", 'N', true, dealt, 3, 3, 1,
         "confirmation-message.table.leave-chinese", nullptr},
        {"the last hand played out", 'F', true, dealt, 3, 3, 2, "confirmation-message.table.leave",
         nullptr},
        {"folded in an open batch", 'F', true, dealt | seat_flags::kFolded, 1, 3, 2,
         "confirmation-message.table.leave", nullptr},
        {"between batches, his place given", 'F', true, waitingFlags, 0, 3, 0,
         "confirmation-message.table.leave-chinese", nullptr},
        {"between batches, asked but not given", 'F', true, seat_flags::kAsksParticipation, 0, 3, 0,
         "confirmation-message.table.leave", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CClientGameState state(6);
        state.clientIdx = 2;
        state.seats[2].flags = c.flags;
        state.chineseBatch = c.batch;
        state.chineseBatchTotal = c.batchTotal;
        state.tableState = c.tableState;
        // The callbacks capture by reference, so state and c must outlive questions. A null state
        // stands for nothing drawn.
        const CPokerSeatQuestions questions([&] { return c.drawn ? &state : nullptr; },
                                            [&] { return c.gameType; });
        EXPECT_EQ(keyText(questions.leaveQuestionKey()), keyText(c.leave));
        EXPECT_EQ(keyText(questions.standUpQuestionKey()), keyText(c.standUp));
    }
}

// A seat the state does not hold asks the plain question.
TEST(TableSeatQuestionsTest, APokerPlayerOutsideTheSeatsIsAskedThePlainQuestion) {
    CClientGameState state(6);
    // Six seats give indexes 0 to 5, so 9 has no seat to read flags from, even though batch 1 of 3
    // is open.
    state.clientIdx = 9;
    state.chineseBatch = 1;
    state.chineseBatchTotal = 3;
    const CPokerSeatQuestions questions([&] { return &state; }, [] { return 'F'; });
    EXPECT_EQ(keyText(questions.leaveQuestionKey()), "confirmation-message.table.leave");
}

// Standing up during his rummy hand says it is played out for him, as leaving does.
TEST(TableSeatQuestionsTest, TheRummyStandUpQuestionFollowsHisHand) {
    // Both conditions count: a dealt seat gets the rummy text in states 2 and 3 but not 4, and an
    // undealt seat in state 2 gets the plain text.
    const struct {
        std::uint32_t flags;
        std::int32_t rummyTableState;
        const char* standUp;
    } cases[] = {{seat_flags::kDealt, 2, "confirmation-message.table.standup-rummy"},
                 {seat_flags::kDealt, 3, "confirmation-message.table.standup-rummy"},
                 {seat_flags::kDealt, 4, "confirmation-message.table.standup"},
                 {0, 2, "confirmation-message.table.standup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rummyTableState);
        CRummyClientGameState state(4);
        state.clientIdx = 0;
        state.seats[0].flags = c.flags;
        state.rummyTableState = c.rummyTableState;
        const CRummySeatQuestions questions([&] { return &state; });
        EXPECT_EQ(keyText(questions.standUpQuestionKey()), c.standUp);
    }
    const CRummySeatQuestions nothingDrawn([] { return nullptr; });
    EXPECT_EQ(keyText(nothingDrawn.standUpQuestionKey()), "confirmation-message.table.standup");
}

}  // namespace
