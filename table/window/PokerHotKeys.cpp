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
    return panel && panel == stakeControls().panel();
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
        m_betAmount->step(up);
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
        if (const CClientGameState* state = drawnPokerState())
            m_betAmount->fillAllIn(*state);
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
        inlineChatEdit().isCreated() && inlineChatEdit().hasFocus()) {
        sendChatInput();
        return true;
    }
    return CTableDialogCommon::onShortcutKey(key, modifiers, text, nativeKey);
}

}  // namespace Zevaz::forms
