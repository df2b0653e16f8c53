/*
 * Gathers from a running application manager the parts that the spin-and-go and cash-games panels
 * are built from, so that tests need not repeat the lists.
 */
#pragma once

// The lobby's panels handed the manager's parts, as the lobbies that make them hand them.

#include "app/manager/AppManager.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/shared/TournamentDetails.h"
#include "lobby/spingo/SpinAndGoPanel.h"

namespace vztest {

// The values are matched by position, so their order must follow CSpinAndGoParts. The manager must
// already have its data model, which is dereferenced here.
inline Zevaz::forms::CSpinAndGoParts spinAndGoParts(Zevaz::cc::CAppManager& manager) {
    return {manager.dataModel(),   manager.notificationPump(),
            manager.session(),     manager.appWindows(),
            manager.gameOptions(), manager.dataModel()->tournamentRequests(),
            manager.tournaments()};
}

// Also matched by position. The result holds a pointer to the manager's model, so the manager must
// outlive whatever uses these parts.
inline Zevaz::forms::CCashGamesParts cashGamesParts(Zevaz::cc::CAppManager& manager) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    return {&model,
            manager.notificationPump(),
            model.serverManager(),
            model.tablesStore(),
            model.lobbyRequests(),
            manager.requester(),
            manager.session(),
            manager.tableWindows()};
}

}  // namespace vztest
