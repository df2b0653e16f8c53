// The keys of a table window, poker and rummy alike: the route of a key through the window to
// the hot keys every table has (tiling and cascading the tables, which the window's activation
// arranges).

#include "table/window/TableHotKeys.h"

#include <QKeySequence>
#include <QString>

#include "base/logging/Logger.h"
#include "platform/system/VirtualKeys.h"
#include "table/panels/info/KeyNameTable.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

}  // namespace

QKeySequence hotKeySequence(const CStringUtf8& text) {
    return QKeySequence(QString::fromUtf8(text.c_str()));
}

CStringUtf8 hotKeyText(int key, int modifiers) {
    static const CKeyNameTable names;
    CStringUtf8 text;
    const std::pair<int, const char*> parts[] = {{Qt::ShiftModifier, "Shift+"},
                                                 {Qt::ControlModifier, "Ctrl+"},
                                                 {Qt::AltModifier, "Alt+"},
                                                 {Qt::MetaModifier, "Meta+"}};
    for (const auto& [bit, name] : parts)
        if ((modifiers & bit) != 0)
            text.append(name);
    text.append(names.keyName(
        platform::virtualKeyOfToolkitKey(key, (modifiers & Qt::KeypadModifier) != 0)));
    return text;
}

bool CTableDialogCommon::usesTableHotKeys() const {
    return tableHotKeys().value("TableHotKeys_UseHotKeys") == "1";
}

bool CTableDialogCommon::keysGoToPanel() const {
    for (scl::IWindow* child : childWindows()) {
        auto* panel = dynamic_cast<gui::IZevazPanel*>(child);
        if (!panel || serverMessages().isPanel(panel) ||
            (m_play.panelRules && m_play.panelRules->isActionAreaPanel(panel)))
            continue;
        // A panel that is hidden leaves the keys to the table (the stake panel stays placed
        // between two decisions); a shown one takes them.
        if (child->isCreated() && (child->isHidden() || panel->isPanelHidden()))
            continue;
        return true;
    }
    return false;
}

bool CTableDialogCommon::onShortcutKey(int key, int modifiers, const CStringUtf8& text,
                                       int nativeKey) {
    if (keysGoToPanel())
        return false;
    bool handled = false;
    try {
        if (usesTableHotKeys()) {
            // The tiling and cascading keys first, then the kind's own.
            const QKeySequence sequence = hotKeySequence(hotKeyText(key, modifiers));
            if (m_activation->onArrangeKey(sequence) ||
                (m_play.keys && m_play.keys->onHotKey(sequence)))
                return true;
        }
        handled = m_play.keys && m_play.keys->onKeyPress(key, modifiers, text);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onKeyPress: ", e.what());
    }
    return handled || CTableDialogBase::onShortcutKey(key, modifiers, text, nativeKey);
}

}  // namespace Zevaz::forms
