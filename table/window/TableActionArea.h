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

namespace Zevaz::scl {
class IButton;
}

namespace Zevaz::forms {

// The action buttons of one table window, poker and rummy alike: their labels and layout,
// the turn the player answered while the room's next state is still to come, and the back
// buttons of an away player. The window keeps the buttons bound from its skin and hands its
// drawn state and what the away display asks of it. GUI thread only.
class CTableActionArea {
public:
    using Buttons = std::vector<std::unique_ptr<gui::IActionButton>>;
    // The state the window draws now (null without one).
    using DrawnState = std::function<const CClientGameStateBase*()>;

    // What the away display asks of the window.
    struct AwayHost {
        std::function<bool()> connected;
        std::function<bool()> seated;
        // Seated here, connected, marked away and no return from away on its way.
        std::function<bool()> away;
        // Table windows of the registry whose player is away.
        std::function<int()> awayTables;
        // Going away: the window's child dialogs close and its action area clears.
        std::function<void()> enterAway;
        std::function<void()> playAwaySound;
        scl::IButton& back;
        scl::IButton& backAnywhere;
    };

    CTableActionArea(const Buttons& buttons, DrawnState drawn, AwayHost away);
    CTableActionArea(const CTableActionArea&) = delete;
    CTableActionArea& operator=(const CTableActionArea&) = delete;

    // Shows "/btnback" while the player is away here, and "/btnbackanywhere" while he is away
    // at several tables; true when the window is not connected or the player not seated.
    bool updateAwayState();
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
    AwayHost m_away;
    int m_alignment = 1;
    // The drawn state of the turn the player answered, while no newer one was drawn.
    CGameStatePtr m_answeredTurn;
};

}  // namespace Zevaz::forms
