#pragma once

namespace Zevaz::cdm {
class CLobbyRequests;
class CServerInfoStore;
class CServerManager;
class CTableRequests;
class CTablesStore;
class CTournamentRequests;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What a lobby's lists are filled from and asked for anew through: the common questions (the
// configuration, the player, pending requests), the servers and their connections, the tables'
// and tournaments' stores, and the lobby's, tournaments' and tables' requests.
struct CLobbyListSources {
    cdm::IDataModelBasics& basics;
    const cdm::CServerManager& servers;
    const cdm::CServerInfoStore& serverInfos;
    const cdm::CTablesStore& tables;
    const cdm::CTournamentsStore& tournaments;
    cdm::CLobbyRequests& lobbyRequests;
    cdm::CTournamentRequests& tournamentRequests;
    cdm::CTableRequests& tableRequests;
};

}  // namespace Zevaz::forms
