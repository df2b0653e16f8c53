#pragma once

#include "lobby/account/PlayerAccountPanels.h"

namespace Zevaz::forms {

class CTableDialogCommon;

// The account panel's view of a table window: its controls, its context menu, its options
// and the player's seat there.
class CTableAccountHost : public IPlayerAccountTableHost {
public:
    CTableAccountHost(const cc::CTableWindows& tables, CTableDialogCommon& window)
        : m_tables(tables), m_window(window) {}

    scl::IWindow* tableWindow() override;
    scl::CWidgetMenu* tableMenu() override;
    gui::CGameOptionsHolder* tableOptions() override;
    bool isTournamentTable() const override;
    bool hasSeat() const override;
    bool isSittingOut() const override;
    bool hasSittingOutTables() const override;

private:
    const cc::CTableWindows& m_tables;
    CTableDialogCommon& m_window;
};

// The account panel a table window opens over itself, with its view of that window.
class CTableAccountNavPanel : private CTableAccountHost, public CPlayerAccountNavControllerPanel {
public:
    CTableAccountNavPanel(const CPlayerAccountLinks& links, CTableDialogCommon& window);
    ~CTableAccountNavPanel() override;
};

// Table windows open the account panel from now on, handed the links read when it opens (an
// empty function: they have none).
void installTableAccountPanel(std::function<CPlayerAccountLinks()> links);

}  // namespace Zevaz::forms
