#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/history/GameHistory.h"
#include "table/window/TableMoveClock.h"

namespace Zevaz {
class ILocalizedTexts;
class CAnimationEvent;
class CClientGameStateBase;
class CMessage;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::gui {
class IActionButton;
class CTableBinding;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

struct CTablePlayParts;
class CTableWindowActivation;

// What the action area's refresh asks of its table window.
class ITableActionAreaHost {
public:
    virtual ~ITableActionAreaHost() = default;
    virtual bool windowExists() const = 0;
    virtual bool connected() const = 0;
    virtual void updateAwayState() = 0;
    // The window's refresh of its action area (which comes back to onActionsChanged).
    virtual void actionsChanged() = 0;
    // Sends the player away when the sit-out box is ticked; true when he is, or will be, away.
    virtual bool applySitOut() = 0;
    virtual void refreshTournamentLevel() = 0;
    // The tabs a skin hides while the player acts: hidden, or back as they were.
    virtual void showTabs(bool shown) = 0;
    virtual void stampActivity() = 0;
};

// The action area of one table window, poker and rummy alike: its refresh when the offered
// actions change, the action buttons' labels and layout, and the turn the player answered
// while the room's next state is still to come. The window keeps the buttons bound from its
// skin. GUI thread only.
class CTableActionArea : public gui::ITableMoveTimeUp {
public:
    using Buttons = std::vector<std::unique_ptr<gui::IActionButton>>;
    // The request that carries the player's decision; its reply comes to onPlayReply.
    static constexpr std::int32_t kPlayExRequest = 307;

    // binding: the table the window draws (its game data's turn); activation: the window
    // among the player's others (a new or changed turn alerts him); texts: the action names;
    // kind: what the playing kind brings (its option and pre-action boxes, its player of
    // actions), read at each call.
    CTableActionArea(const Buttons& buttons, const gui::CTableBinding& binding,
                     CTableWindowActivation& activation, const ILocalizedTexts& texts,
                     ITableActionAreaHost& host, const CTablePlayParts& kind);
    ~CTableActionArea() override;
    CTableActionArea(const CTableActionArea&) = delete;
    CTableActionArea& operator=(const CTableActionArea&) = delete;

    // The window's action buttons in skin order.
    const Buttons& buttons() const { return m_buttons; }

    // The offered actions changed: the back buttons, the sit-out, a ticked pre-action, the
    // check boxes and either the buttons of the player's turn or none.
    void onActionsChanged();
    // The action buttons for the drawn state's offered actions. While a PlayEx of this window
    // waits for its reply the buttons stay as they are; a turn the player answered shows none.
    void setActionControls(bool silent);
    // The common labelling: the first button that lists an action shows it, the rest hide;
    // a new or changed button alerts the player (no sound when silent).
    void labelControls(bool silent);
    // A PlayEx of this table and entry waits for its reply.
    bool isPlayExPending() const;
    // A seat's action drawn: the room's move for the player (its clock's fold, a blind it
    // posted) ends his turn, though the state after it comes once the step's other events
    // have played.
    void onSeatActions(const CAnimationEvent& event);
    // The room's reply to a decision: a refusal gives the turn its buttons back.
    void onPlayReply(const CMessage& reply);
    // The buttons no action uses hide and drop their action; with any button in use the
    // auto-action boxes give way and the shown buttons are laid out.
    void retireUnused(const std::vector<gui::IActionButton*>& unused, bool anyUsed);
    // The time-bank button's text for the seconds, in the skin's format.
    kel::base::CStringUtf8 timeBankText(std::int32_t seconds) const;

    // Hides every created button, and brings back the tabs a skin hides while the player acts;
    // the kind's turn controls go with them.
    void hideButtons();
    // The player's time ran out: his buttons go.
    void onMoveTimeUp() override { hideButtons(); }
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
    // Whether the event ends the turn of the seat: its own action or one merged into it.
    static bool endsTurnOf(const CAnimationEvent& event, std::uint32_t seat);

private:
    const Buttons& m_buttons;
    const gui::CTableBinding& m_binding;
    CTableWindowActivation& m_activation;
    const ILocalizedTexts& m_texts;
    ITableActionAreaHost& m_host;
    const CTablePlayParts& m_kind;
    int m_alignment = 1;
    // The drawn state of the turn the player answered, while no newer one was drawn.
    CGameStatePtr m_answeredTurn;
};

}  // namespace Zevaz::forms
