#pragma once

#include <cstdint>
#include <memory>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/StringUtf8.h"
#include "table/window/StakeAmountControls.h"

namespace Zevaz {
class ILocalizedTexts;
class CClientGameState;
class CClientGameStateBase;
class CClientSeat;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::gui {
class CTableBinding;
}

namespace Zevaz::forms {

// What the bet amount needs of its table window beside the table it is bound to.
class IPokerBetAmountHost {
public:
    virtual ~IPokerBetAmountHost() = default;
    // The drawn turn is the player's and he has not answered it.
    virtual bool isTurnOpen() const = 0;
    // Clicks and keys of the player wait (the table came forward a moment ago).
    virtual bool actionsGuarded() const = 0;
    virtual bool gameOption(gui::EGameOption option) const = 0;
    virtual kel::base::CStringUtf8 amountText(std::int64_t amount) const = 0;
    virtual bool isActiveWindow() const = 0;
    virtual bool usesTableHotKeys() const = 0;
    // The player is typing in a chat input of the table.
    virtual bool chatInputHasFocus() const = 0;
    // The amount takes the focus once the player turns to the table.
    virtual void focusOnActivation(scl::IWindow& edit) = 0;
    virtual void showAmountError(const kel::base::CStringUtf8& text) = 0;
    virtual bool playAction(std::int32_t action, bool confirmFold, bool automatic) = 0;
};

// The amount of a bet or raise: the stake controls with the range a turn offers, the amounts
// the bet buttons name, what digits, Enter, the wheel and the amount keys do to it, and the
// total a chosen bet or raise sends, checked against the turn's limits. Amounts are totals for
// the betting round in minor units. GUI thread only.
class CPokerBetAmount {
public:
    // binding: the table whose turn the amount is for; texts: the window's.
    CPokerBetAmount(std::unique_ptr<IPokerBetAmountHost> host, const gui::CTableBinding& binding,
                    const ILocalizedTexts& texts);
    ~CPokerBetAmount();

    CStakeAmountControls& controls() { return m_stake; }
    const CStakeAmountControls& controls() const { return m_stake; }
    // The turn lets the player choose his amount (no fixed limit, a range between the least
    // and the most).
    bool hasRange() const { return m_range; }

    // A new labelling of the action buttons: no range, no bet button yet.
    void beginLabels();
    // The label of a betting action's button (the action's name given) with its amount; the
    // range and the stake controls follow the turn.
    kel::base::CStringUtf8 labelBetting(std::int32_t action, kel::base::CStringUtf8 label,
                                        const CClientGameState& state, const CClientSeat* seat,
                                        scl::IButton* control, const kel::base::CStringUtf8& allIn);
    // The labels are done: the controls enabled with a range, the amount focused for it.
    void endLabels();

    // The total a bet, raise or double bet of the player sends; false, with nothing to send,
    // when the amount was refused (the player told why) or its own panel was opened to choose.
    bool chosenTotal(std::int32_t action, bool automatic, const CClientGameState& state,
                     const CClientSeat& seat, std::int64_t& total);

    // Digits typed anywhere go into the amount; Enter bets or raises it when the option says.
    bool onKeyPress(int key, int modifiers, const kel::base::CStringUtf8& text);
    bool onWheel(int delta);
    // The amount keys: in a panel of its own the amount opens for the offered bet first.
    void step(bool up);
    // The all-in key: the most the turn allows, capped at the stack, put where the player sees
    // it (a bet box of its own opens for the bet or raise offered). Nothing outside his open
    // turn (false), nor when the turn names its one amount on the button.
    bool fillAllIn(const CClientGameState& state);

private:
    std::unique_ptr<IPokerBetAmountHost> m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    CStakeAmountControls m_stake;
    bool m_range = false;
};

}  // namespace Zevaz::forms
