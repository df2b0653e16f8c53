#include "table/window/TableGameReplay.h"

#include "app/manager/AppManager.h"
#include "app/manager/TableWindow.h"
#include "controls/form/Form.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "table/window/TableGameSelectorDialog.h"

namespace Zevaz::forms {

void CTableGameReplay::openPrevious() {
    cdm::CClientDataModel* model = m_host.model();
    if (!model)
        return;
    const std::uint32_t previous = m_host.previousGameId();
    if (previous == 0) {
        if (CTableGameSelectorDialog* selector = CTableGameSelectorDialog::show(
                model, m_host.pump(), m_host.table().tableId,
                static_cast<std::int32_t>(m_host.playerEntry()), m_host.seatRotation()))
            static_cast<scl::IForm*>(selector)->bringToForeground(true);
        return;
    }
    if (model->gamesStore().stepCount(previous) == 0) {
        model->lobbyRequests().requestGameReplay(previous, m_host.requester());
        return;
    }
    openStored(previous);
}

void CTableGameReplay::openStored(std::uint32_t gameId) {
    cdm::CClientDataModel* model = m_host.model();
    cc::CAppManager* manager = m_host.appManager();
    if (!model || !manager || gameId == 0)
        return;
    const CTableInfoPermanent own = m_host.table();
    CTableInfoPermanent table = model->tablesStore().getTablePermanentInfo(own.tableId);
    if (table.tableId == 0)
        table = own;  // a table the lobby lists no more
    if (auto* replay = dynamic_cast<cc::ITableWindow*>(
            manager->openReplay(table, m_host.playerEntry(), gameId)))
        replay->setSeatRotation(m_host.seatRotation());
}

}  // namespace Zevaz::forms
