// The poker window's keys: its table hot keys (the action buttons, the bet amount) and Enter
// in its own chat input; the route and the tiling keys are the common window's.

#include <algorithm>

#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/TableHotKeys.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

gui::IActionButton* CPokerPlayDialog::shownActionButton(std::int32_t action) const {
    for (const auto& button : actionButtons())
        if (button->action() == action)
            return button.get();
    return nullptr;
}

bool CPokerPlayDialog::isActionAreaPanel(const gui::IZevazPanel* panel) const {
    return panel && panel == m_stake->panel();
}

bool CPokerPlayDialog::onHotKey(const QKeySequence& sequence) {
    const gui::CTableHotKeysOptions& keys = tableHotKeys();
    const auto is = [&](const char* name) {
        const CStringUtf8 text = keys.value(name);
        return !text.isEmpty() && hotKeySequence(text) == sequence;
    };
    if (CTableDialogCommon::onHotKey(sequence))
        return true;
    // Another entry at the table; the key goes on to whatever else takes it.
    if (is("TableHotKeys_ExtraEntryHotKeySequence")) {
        reenter();
        return false;
    }
    const bool up = is("TableHotKeys_IncrementBetAmountHotKeySequence");
    if (up || is("TableHotKeys_DecrementBetAmountHotKeySequence")) {
        // In a panel of its own the amount shows only while the panel is open: the key opens
        // it for the bet or raise offered, as a click on that button does, and steps there.
        if (m_stake->ownForm() && !m_stake->isShown() && m_betRange && m_helper &&
            m_helper->isClientToAct() && !isDrawnTurnAnswered()) {
            const auto& offered = m_helper->drawingState->availableActions;
            if (offered.count(pa::kBet) || offered.count(pa::kRaise))
                m_stake->showForAction(offered.count(pa::kBet) ? pa::kBet : pa::kRaise);
        }
        if (up)
            m_stake->stepUp();
        else
            m_stake->stepDown();
        return true;
    }
    const auto first = [&](std::initializer_list<std::int32_t> actions) {
        for (const std::int32_t action : actions)
            if (gui::IActionButton* button = shownActionButton(action))
                return button;
        return static_cast<gui::IActionButton*>(nullptr);
    };
    gui::IActionButton* chosen = nullptr;
    if (is("TableHotKeys_CheckHotKeySequence")) {
        chosen = first({pa::kCheck});
    } else if (is("TableHotKeys_FoldHotKeySequence")) {
        chosen = first({pa::kFold});
        if (!chosen && (m_table.tableFlags & table_flags::kFastFold) != 0)
            chosen = first({pa::kFastFold});
    } else if (is("TableHotKeys_BetHotKeySequence")) {
        chosen = first({pa::kBet, pa::kRaise});
    } else if (is("TableHotKeys_CallHotKeySequence")) {
        chosen = first({pa::kCall});
    } else if (is("TableHotKeys_AllInHotKeySequence")) {
        chosen = first({pa::kBet, pa::kRaise, pa::kCall});
        const CClientGameState* state = drawnPokerState();
        if (state && state->clientIdx < state->seats.size()) {
            const CClientSeat& seat = state->seats[state->clientIdx];
            m_stake->setAmount(std::min(state->maxRaiseFunds, seat.stack), seat.bet);
            m_stake->syncSlider();
        }
        if (keys.value("TableHotKeys_UseAutoBet") != "1")
            return true;
    } else {
        return false;
    }
    scl::IButton* control = chosen ? chosen->actionButton() : nullptr;
    if (!control || !control->window().isCreated() || !control->window().isEnabled() ||
        !control->window().isVisible())
        return false;
    control->click();
    return true;
}

bool CPokerPlayDialog::onShortcutKey(int key, int modifiers, const CStringUtf8& text,
                                     int nativeKey) {
    // Enter in the table's own chat input sends the line.
    const bool enter =
        key == Qt::Key_Return || (key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier) != 0);
    if (enter && (modifiers & ~Qt::KeypadModifier) == 0 && !keysGoToPanel() &&
        m_inlineChatEdit->isCreated() && m_inlineChatEdit->hasFocus()) {
        sendChatInput();
        return true;
    }
    return CTableDialogCommon::onShortcutKey(key, modifiers, text, nativeKey);
}

}  // namespace Zevaz::forms
