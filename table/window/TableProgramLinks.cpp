// The table window's links to the program's other windows.

#include "table/window/TableProgramLinks.h"

#include "datamodel/model/ModelBasics.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "table/window/TablePanelsHost.h"
#include "table/window/TableWindowLinks.h"

namespace Zevaz::forms {

// Leads from the table to the wallet, options and transfer windows through callbacks in the host's
// links, where an empty link makes its command do nothing. The wallet alone joins the table's side
// panels, and m_wallet remembers it so that the next call can close it.
CTableProgramLinks::CTableProgramLinks(ITableProgramLinksHost& host, CTablePanelsHost& panels)
    : m_host(host), m_panels(panels) {}

void CTableProgramLinks::toggleWallet() {
    cdm::IDataModelBasics* model = m_host.modelBasics();
    if (!model || !m_host.links().makeWalletPanel)
        return;
    // Id 0 takes the login path, whose callback runs the whole toggle again, so the model and link
    // are checked afresh.
    if (model->currentPlayerId() == 0) {
        m_host.askLogin([this] { toggleWallet(); });
        return;
    }
    // The null test comes first because a gone panel would equal an empty m_wallet. A wallet
    // already hiding is passed over, so a new one is made.
    for (const CTablePanelsHost::ChildPanel& child : m_panels.panels())
        if (child.panel && child.panel == m_wallet && !child.panel->isPanelHidden()) {
            child.panel->hidePanel(0);
            return;
        }
    m_wallet = m_panels.adopt(m_host.makeWalletPanel());
    // The wallet opened from a table counts as a visit to the cashier, as from the lobby.
    if (m_wallet)
        m_host.countCashierVisit();
}

void CTableProgramLinks::openTableThemes() {
    if (m_host.links().openOptions)
        m_host.links().openOptions(m_host.tableId());
}

void CTableProgramLinks::openTransferToSeat(std::uint32_t seat) {
    const CClientGameStateBase* state = m_host.drawingState();
    if (!state || !m_host.links().openTransfer)
        return;
    // With 6 seats, seat 6 fails the range test before seats[6] is read.
    if (seat < state->seats.size() && state->seats[seat].isOccupied())
        m_host.links().openTransfer(state->seats[seat].nk);
}

void CTableProgramLinks::showCombinationsHelp() {
    m_host.showNotOffered("Combinations Help not implemented yet!");
}

}  // namespace Zevaz::forms
