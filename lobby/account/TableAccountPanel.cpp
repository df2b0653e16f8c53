/*
 * Lets the account panel work over a table window: the host answers its questions from that window
 * and the table list, and the installed factory builds one panel for the window passed to it.
 */
#include "lobby/account/TableAccountPanel.h"

#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "table/window/TableDialogCommon.h"

namespace Zevaz::forms {

scl::IWindow* CTableAccountHost::tableWindow() {
    return &m_window;
}

scl::CWidgetMenu* CTableAccountHost::tableMenu() {
    forms::CTableContextMenu* menu = m_window.contextMenu();
    return menu ? menu->menu() : nullptr;
}

gui::CGameOptionsHolder* CTableAccountHost::tableOptions() {
    return &m_window;
}

bool CTableAccountHost::isTournamentTable() const {
    return m_window.tournamentId() != 0;
}

bool CTableAccountHost::hasSeat() const {
    return m_window.isClientSeated();
}

bool CTableAccountHost::isSittingOut() const {
    return m_window.isSittingOut();
}

bool CTableAccountHost::hasSittingOutTables() const {
    // Windows that are not a CTableDialogCommon fail the cast and are skipped; the first table
    // sitting out ends the search.
    for (cc::ITableWindow* table : m_tables.windows({false, 0, true, false}))
        if (auto* common = dynamic_cast<CTableDialogCommon*>(table))
            if (common->isSittingOut())
                return true;
    return false;
}

// The host base is listed first, so it is fully built before the panel base receives *this as its
// table host.
CTableAccountNavPanel::CTableAccountNavPanel(const CPlayerAccountLinks& links,
                                             CTableDialogCommon& window)
    : CTableAccountHost(links.menu.tableWindows, window),
      CPlayerAccountNavControllerPanel(links, *this) {}

CTableAccountNavPanel::~CTableAccountNavPanel() = default;

void installTableAccountPanel(std::function<CPlayerAccountLinks()> links) {
    if (!links) {
        CTableDialogCommon::setAccountPanelFactory(nullptr);
        return;
    }
    // The factory keeps the function, not its result, so links() is read again for each panel.
    CTableDialogCommon::setAccountPanelFactory(
        [links = std::move(links)](CTableDialogCommon& window) -> gui::IZevazPanel* {
            return new CTableAccountNavPanel(links(), window);
        });
}

}  // namespace Zevaz::forms
