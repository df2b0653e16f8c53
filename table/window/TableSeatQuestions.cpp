/*
 * Picks the text key of the question asked before a player leaves or stands up, from the state
 * drawn at the moment of the call. The poker class looks at the game type first and warns
 * specially only at a Chinese table; the rummy class asks one shared test whether the player is in
 * a hand. Whatever fails these tests gets the plain question.
 */
#include "table/window/TableSeatQuestions.h"

#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"

namespace Zevaz::forms {

const char* CPokerSeatQuestions::leaveQuestionKey() const {
    if (isChineseGameType(m_gameType())) {
        const CClientGameState* state = m_drawnState();
        if (state && state->clientIdx < state->seats.size()) {
            const std::uint32_t flags = state->seats[state->clientIdx].flags;
            // Batch 2 of 3 is open at any stage. Batch 3 of 3 is open only at stages 0 and 1; from
            // stage 2 on the plain question is asked.
            const bool batchOpen = state->chineseBatch < state->chineseBatchTotal ||
                                   state->tableState == 0 || state->tableState == 1;
            const bool playing = (flags & seat_flags::kDealt) && !(flags & seat_flags::kFolded) &&
                                 state->chineseBatch != 0;
            // Before the first batch nobody is dealt in, so the two flags decide: the seat was
            // asked to take part and has agreed. One flag alone is not enough.
            const bool waiting = state->chineseBatch == 0 && state->tableState == 0 &&
                                 (flags & seat_flags::kAsksParticipation) &&
                                 (flags & seat_flags::kReadyToPlay);
            if (batchOpen && (playing || waiting))
                return "confirmation-message.table.leave-chinese";
        }
    }
    return kPlainLeaveQuestion;
}

const char* CPokerSeatQuestions::standUpQuestionKey() const {
    return isChineseGameType(m_gameType()) ? nullptr : kPlainStandUpQuestion;
}

bool CRummySeatQuestions::isClientInHand() const {
    const CRummyClientGameState* state = m_drawnState();
    // The index is checked before the seat is read: a missing state or an index outside the seats
    // counts as not being in a hand.
    return state && state->clientIdx < state->seats.size() &&
           (state->seats[state->clientIdx].flags & seat_flags::kDealt) != 0 &&
           (state->rummyTableState == 2 || state->rummyTableState == 3);
}

const char* CRummySeatQuestions::leaveQuestionKey() const {
    return isClientInHand() ? "confirmation-message.table.leave-rummy" : kPlainLeaveQuestion;
}

const char* CRummySeatQuestions::standUpQuestionKey() const {
    return isClientInHand() ? "confirmation-message.table.standup-rummy" : kPlainStandUpQuestion;
}

}  // namespace Zevaz::forms
