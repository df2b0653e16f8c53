#pragma once

#include "lobby/account/PlayerAccountPanels.h"

namespace Zevaz::forms {

class CTableDialogCommon;

// The account panel's view of a table window: its controls, its context menu, its options
// and the player's seat there.
class CTableAccountHost : public IPlayerAccountTableHost {
public:
    CTableAccountHost(cc::CAppManager& manager, CTableDialogCommon& window)
        : m_manager(manager), m_window(window) {}

    scl::IWindow* tableWindow() override;
    scl::CWidgetMenu* tableMenu() override;
    gui::CGameOptionsHolder* tableOptions() override;
    bool isTournamentTable() const override;
    bool hasSeat() const override;
    bool isSittingOut() const override;
    bool hasSittingOutTables() const override;

private:
    cc::CAppManager& m_manager;
    CTableDialogCommon& m_window;
};

// The account panel a table window opens over itself, with its view of that window.
class CTableAccountNavPanel : private CTableAccountHost, public CPlayerAccountNavControllerPanel {
public:
    CTableAccountNavPanel(cc::CAppManager& manager, CTableDialogCommon& window);
    ~CTableAccountNavPanel() override;
};

// Table windows open the manager's account panel from now on (null: they have none).
void installTableAccountPanel(cc::CAppManager* manager);

}  // namespace Zevaz::forms
