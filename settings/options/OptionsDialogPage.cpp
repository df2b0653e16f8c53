/*
 * Gives the options pages their common loading, error and hot-key handling, both inside the
 * options window and on their own. The owner pointer decides: with a window, hot-key edits and
 * immediate changes go through it; without one, the page uses its own block and runs changes
 * directly.
 */
#include "settings/options/OptionsDialogPage.h"

#include "app/manager/GameOptions.h"
#include "settings/options/OptionsDialog.h"

namespace Zevaz::forms {

COptionsDialogPage::COptionsDialogPage(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump,
                                       const kel::base::CStringUtf8& layoutPath)
    : CWidgetZevazPanel(dataModel, pump, nullptr, false), m_layoutPath(layoutPath) {
    // The window deletes its pages itself.
    setDeleteWhenFinished(false);
}

COptionsDialogPage::~COptionsDialogPage() = default;

void COptionsDialogPage::loadLayout() {
    try {
        CWidgetZevazPanel::loadLayout();
        // Filled within the try block, so a failure here also closes the page.
        updateData(false);
        refresh();
    } catch (const std::exception& e) {
        showPageError(e);
        closeForm(0);
    }
}

gui::CTableHotKeysOptions& COptionsDialogPage::hotKeysCopy() {
    return m_owner ? m_owner->sharedHotKeys() : m_hotKeys;
}

void COptionsDialogPage::loadHotKeys(const IOptionsPageHost& host) {
    // With a window, switchTab has already read the shared block; loading it again would drop
    // other pages' edits.
    if (!m_owner)
        m_hotKeys = host.gameOptions().tableHotKeys();
}

void COptionsDialogPage::ownChange(const std::function<void()>& change) {
    if (m_owner)
        m_owner->runOwnChange(change);
    else
        change();
}

void COptionsDialogPage::showPageError(const std::exception& e) {
    errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
}

}  // namespace Zevaz::forms
