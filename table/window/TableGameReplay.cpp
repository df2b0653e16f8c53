/*
 * Decides how a table's previous game gets replayed: by offering a list, by asking the room for
 * the game, or by opening it from the stored steps. openPrevious makes that choice and hands a
 * stored game to openStored, which can also be called directly with a game id. Both do nothing
 * until the binding has a model and game data.
 */
#include "table/window/TableGameReplay.h"

#include "app/manager/TableWindow.h"
#include "controls/form/Form.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "table/window/TableBinding.h"
#include "table/window/TableGameSelectorDialog.h"

namespace Zevaz::forms {

void CTableGameReplay::openPrevious() {
    const auto& parts = m_binding.modelParts();
    if (!parts.model || !m_binding.gameData())
        return;
    const std::uint32_t previous = m_host.previousGameId();
    if (previous == 0) {
        if (CTableGameSelectorDialog* selector = CTableGameSelectorDialog::show(
                m_binding.modelParts(), m_host.pump(), m_host.openReplay, m_host.table().tableId,
                static_cast<std::int32_t>(m_host.playerEntry()), m_host.seatRotation()))
            static_cast<scl::IForm*>(selector)->bringToForeground(true);
        return;
    }
    // No stored steps means there is nothing to play yet, so the request goes out and this call
    // opens no window.
    if (parts.gamesStore->stepCount(previous) == 0) {
        parts.lobbyRequests->requestGameReplay(previous, m_host.requester());
        return;
    }
    openStored(previous);
}

void CTableGameReplay::openStored(std::uint32_t gameId) {
    const auto& parts = m_binding.modelParts();
    if (!parts.model || !m_binding.gameData() || !m_host.openReplay || gameId == 0)
        return;
    const CTableInfoPermanent own = m_host.table();
    CTableInfoPermanent table = parts.tablesStore->getTablePermanentInfo(own.tableId);
    // The store answers an unknown table with id 0; the window's own record then takes its place.
    if (table.tableId == 0)
        table = own;  // a table the lobby lists no more
    // The cast gives null when the opener returns nothing or a window that is no table, and the
    // rotation is then skipped.
    if (auto* replay =
            dynamic_cast<cc::ITableWindow*>(m_host.openReplay(table, m_host.playerEntry(), gameId)))
        replay->setSeatRotation(m_host.seatRotation());
}

}  // namespace Zevaz::forms
