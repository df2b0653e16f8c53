// The poker window's keys: the table hot keys (tiling, the action buttons, the bet amount)
// and the route of a key press through the window.

#include <QKeySequence>
#include <QString>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "game/state/ClientGameState.h"
#include "platform/system/VirtualKeys.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/panels/info/KeyNameTable.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/TableHotKeys.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

constexpr int kShift = 0x02000000;
constexpr int kControl = 0x04000000;
constexpr int kAlt = 0x08000000;
constexpr int kMeta = 0x10000000;

QKeySequence sequenceOf(const CStringUtf8& text) {
    return QKeySequence(QString::fromUtf8(text.c_str()));
}

}  // namespace

CStringUtf8 hotKeyText(int key, int modifiers) {
    static const CKeyNameTable names;
    CStringUtf8 text;
    const std::pair<int, const char*> parts[] = {
        {kShift, "Shift+"}, {kControl, "Ctrl+"}, {kAlt, "Alt+"}, {kMeta, "Meta+"}};
    for (const auto& [bit, name] : parts)
        if ((modifiers & bit) != 0)
            text.append(name);
    text.append(names.keyName(
        platform::virtualKeyOfToolkitKey(key, (modifiers & Qt::KeypadModifier) != 0)));
    return text;
}

bool CPokerPlayDialog::keysGoToPanel() const {
    for (scl::IWindow* child : childWindows()) {
        auto* panel = dynamic_cast<gui::IZevazPanel*>(child);
        if (!panel)
            continue;
        // A panel that is hidden leaves the keys to the table (the stake panel stays placed
        // between two decisions); a shown one takes them.
        if (child->isCreated() && (child->isHidden() || panel->isPanelHidden()))
            continue;
        return true;
    }
    return false;
}

gui::IActionButton* CPokerPlayDialog::shownActionButton(std::int32_t action) const {
    for (const auto& button : actionButtons())
        if (button->action() == action)
            return button.get();
    return nullptr;
}

bool CPokerPlayDialog::onHotKey(const QKeySequence& sequence) {
    const gui::CTableHotKeysOptions& keys = tableHotKeys();
    const auto is = [&](const char* name) {
        const CStringUtf8 text = keys.value(name);
        return !text.isEmpty() && sequenceOf(text) == sequence;
    };
    if (is("TableHotKeys_TableTileHotKeySequence")) {
        if (cc::CAppManager* manager = appManager())
            manager->tileTables();
        return true;
    }
    if (is("TableHotKeys_TableCascadeHotKeySequence")) {
        if (cc::CAppManager* manager = appManager())
            manager->cascadeTables();
        return true;
    }
    // Another entry at the table; the key goes on to whatever else takes it.
    if (is("TableHotKeys_ExtraEntryHotKeySequence")) {
        reenter();
        return false;
    }
    if (is("TableHotKeys_IncrementBetAmountHotKeySequence")) {
        m_stake->stepUp();
        return true;
    }
    if (is("TableHotKeys_DecrementBetAmountHotKeySequence")) {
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
        if (!chosen && (m_table.tableFlags & cc::kFastFoldTableFlag) != 0)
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
    if (keysGoToPanel())
        return false;
    bool handled = false;
    try {
        // Enter in the table's own chat input sends the line.
        const bool enter = key == Qt::Key_Return ||
                           (key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier) != 0);
        if (enter && (modifiers & ~Qt::KeypadModifier) == 0 && m_inlineChatEdit->isCreated() &&
            m_inlineChatEdit->hasFocus()) {
            sendChatInput();
            return true;
        }
        if (usesTableHotKeys() && onHotKey(sequenceOf(hotKeyText(key, modifiers))))
            return true;
        handled = onKeyPress(key, modifiers, text);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onKeyPress: ", e.what());
    }
    return handled || CTableDialogCommon::onShortcutKey(key, modifiers, text, nativeKey);
}

}  // namespace Zevaz::forms
