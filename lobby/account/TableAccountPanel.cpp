#include "lobby/account/TableAccountPanel.h"

#include "app/manager/AppManager.h"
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
    for (cc::ITableWindow* table : m_manager.tableWindows().windows({false, 0, true, false}))
        if (auto* common = dynamic_cast<CTableDialogCommon*>(table))
            if (common->isSittingOut())
                return true;
    return false;
}

CTableAccountNavPanel::CTableAccountNavPanel(cc::CAppManager& manager, CTableDialogCommon& window)
    : CTableAccountHost(manager, window), CPlayerAccountNavControllerPanel(manager, *this) {}

CTableAccountNavPanel::~CTableAccountNavPanel() = default;

void installTableAccountPanel(cc::CAppManager* manager) {
    if (!manager) {
        CTableDialogCommon::setAccountPanelFactory(nullptr);
        return;
    }
    CTableDialogCommon::setAccountPanelFactory(
        [manager](CTableDialogCommon& window) -> gui::IZevazPanel* {
            return new CTableAccountNavPanel(*manager, window);
        });
}

}  // namespace Zevaz::forms
