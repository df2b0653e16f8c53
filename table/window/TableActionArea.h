#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/history/GameHistory.h"

namespace Zevaz {
class CAnimationEvent;
class CClientGameStateBase;
}  // namespace Zevaz

namespace Zevaz::gui {
class IActionButton;
}

namespace Zevaz::forms {

// The action buttons of one table window, poker and rummy alike: their labels and layout,
// and the turn the player answered while the room's next state is still to come. The window
// keeps the buttons bound from its skin and hands its drawn state. GUI thread only.
class CTableActionArea {
public:
    using Buttons = std::vector<std::unique_ptr<gui::IActionButton>>;
    // The state the window draws now (null without one).
    using DrawnState = std::function<const CClientGameStateBase*()>;

    CTableActionArea(const Buttons& buttons, DrawnState drawn);
    CTableActionArea(const CTableActionArea&) = delete;
    CTableActionArea& operator=(const CTableActionArea&) = delete;

    // Hides every created button.
    void hideButtons();
    // Alignment 0 packs each row's visible buttons from the left, 2 keeps the skin's places,
    // 1 (centre) leaves them as they are.
    void layoutButtons();
    void setAlignment(int alignment) { m_alignment = alignment; }
    int alignment() const { return m_alignment; }
    // Gives the button its action and label (a line feed ends every label); true when that
    // changes what the player sees: another action, another text or a hidden button.
    static bool labelButton(gui::IActionButton& button, std::int32_t action,
                            kel::base::CStringUtf8 label);
    // The buttons no action uses hide and drop their action.
    static void retireButtons(const std::vector<gui::IActionButton*>& unused);

    // A copy of the drawn state (null without one), and whether the drawn state is still that
    // turn: the drawn state may be changed in place later.
    CGameStatePtr copyDrawnTurn() const;
    bool isDrawnTurn(const CGameStatePtr& turn) const;
    // The player answered the drawn turn.
    void markTurnAnswered();
    // True while the drawn state is the turn the player answered; a newer one forgets it.
    bool isDrawnTurnAnswered();
    // The room refused the answer: the turn is his again.
    void forgetAnsweredTurn() { m_answeredTurn.reset(); }
    // Whether the event ends the turn of the seat: its own action or one merged into it.
    static bool endsTurnOf(const CAnimationEvent& event, std::uint32_t seat);

private:
    const Buttons& m_buttons;
    DrawnState m_drawn;
    int m_alignment = 1;
    // The drawn state of the turn the player answered, while no newer one was drawn.
    CGameStatePtr m_answeredTurn;
};

}  // namespace Zevaz::forms
