// The poker window's keys: its table hot keys (the action buttons, the bet amount) and Enter
// in its own chat input; the route and the tiling keys are the common window's.

#include <algorithm>
#include <iterator>
#include <string>

#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableHotKeys.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

bool CPokerPlayDialog::KindParts::onHotKey(const QKeySequence& sequence) {
    CPokerPlayDialog& w = m_window;
    const gui::CTableHotKeysOptions& keys = w.tableHotKeys();
    const auto is = [&](const char* name) {
        const CStringUtf8 text = keys.value(name);
        return !text.isEmpty() && hotKeySequence(text) == sequence;
    };
    // Another entry at the table; the key goes on to whatever else takes it.
    if (is("TableHotKeys_ExtraEntryHotKeySequence")) {
        w.reenter();
        return false;
    }
    const bool up = is("TableHotKeys_IncrementBetAmountHotKeySequence");
    if (up || is("TableHotKeys_DecrementBetAmountHotKeySequence")) {
        w.m_pokerParts->betAmount->step(up);
        return true;
    }
    static constexpr const char* kButtonKeys[] = {
        "TableHotKeys_CheckHotKeySequence", "TableHotKeys_FoldHotKeySequence",
        "TableHotKeys_BetHotKeySequence", "TableHotKeys_CallHotKeySequence",
        "TableHotKeys_AllInHotKeySequence"};
    const char* const* key = std::find_if(std::begin(kButtonKeys), std::end(kButtonKeys),
                                          [&](const char* name) { return is(name); });
    if (key == std::end(kButtonKeys))
        return false;
    // One press is one action: a held key repeating by itself acted again on the turn after
    // (a fold of this hand and the next).
    if (w.isKeyAutoRepeat())
        return true;
    gui::IActionButton* chosen = w.m_pokerParts->actionButtonsPart->hotKeyButton(*key);
    // The all-in key fills the amount; it presses the button only with the automatic bet.
    if (std::string(*key) == "TableHotKeys_AllInHotKeySequence") {
        const CClientGameState* state = w.drawnPokerState();
        if (!state || !w.m_pokerParts->betAmount->fillAllIn(*state))
            return false;
        if (keys.value("TableHotKeys_UseAutoBet") != "1")
            return true;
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
        m_pokerParts->formChat->edit().isCreated() && m_pokerParts->formChat->edit().hasFocus()) {
        m_pokerParts->formChat->sendInput();
        return true;
    }
    return CTableDialogCommon::onShortcutKey(key, modifiers, text, nativeKey);
}

}  // namespace Zevaz::forms
