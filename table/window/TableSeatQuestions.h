#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "table/window/TablePlayParts.h"

namespace Zevaz {
class CClientGameState;
class CRummyClientGameState;
}  // namespace Zevaz

namespace Zevaz::forms {

// The poker table's questions. At a Chinese table the player leaving while the batch's hands
// are still open (his own dealt in it, or his place in the next asked for and given) is told
// they are not played yet, and Stand up there goes unasked.
class CPokerSeatQuestions : public ITableSeatQuestions {
public:
    // The state drawn (null before the first), and the game the table plays now.
    using DrawnState = std::function<const CClientGameState*()>;
    using GameType = std::function<std::int32_t()>;

    CPokerSeatQuestions(DrawnState drawnState, GameType gameType)
        : m_drawnState(std::move(drawnState)), m_gameType(std::move(gameType)) {}

    const char* leaveQuestionKey() const override;
    const char* standUpQuestionKey() const override;

private:
    DrawnState m_drawnState;
    GameType m_gameType;
};

// The rummy table's questions: during the player's hand both say it is played out for him.
// The hand's phase is the rummy state's own, not the table's state.
class CRummySeatQuestions : public ITableSeatQuestions {
public:
    using DrawnState = std::function<const CRummyClientGameState*()>;

    explicit CRummySeatQuestions(DrawnState drawnState) : m_drawnState(std::move(drawnState)) {}

    const char* leaveQuestionKey() const override;
    const char* standUpQuestionKey() const override;

private:
    bool isClientInHand() const;

    DrawnState m_drawnState;
};

}  // namespace Zevaz::forms
