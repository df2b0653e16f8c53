#pragma once

#include <cstdint>
#include <functional>

#include "datamodel/tournaments/TournamentTime.h"

namespace Zevaz {
class CGamesStore;
struct TableGameStats;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CAccountQueries;
class CAccountRequests;
class CClientDataModel;
class CClubRequests;
class CClubsStore;
class CConnectionIndicator;
class CCurrenciesStore;
class CExchangeRatesStore;
class CGameDisplay;
class CHandHistoryKeeper;
class CLobbyChatStore;
class CLobbyRequests;
class COpenedEntry;
class CPlayerAccountStore;
class CRequestRoutes;
class CServerCB;
class CServerManager;
class CTableRequests;
class CTablesStore;
class CTournamentQueries;
class CTournamentRequests;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::gui {

// The data model's parts a table window's collaborators reach: its common questions, the
// tables', tournaments' and games' stores and requests, the game display, the tournament clock,
// the hand histories kept, the lobby's chat, the player's account, the currencies, the clubs and
// their requests, the entry a window was opened for, the account's requests, the game servers,
// the requests' routes (what waits for an answer on which connection), the tournaments' queries,
// the player's own statistics summed over a table's hands and the currencies' exchange rates,
// the lobby's connection and the connection's quality.
// All null (the functions empty) together without a model; made where the window is made.
struct CTableModelParts {
    cdm::CClientDataModel* model = nullptr;
    cdm::IDataModelBasics* basics = nullptr;
    cdm::CTablesStore* tablesStore = nullptr;
    cdm::CTableRequests* tableRequests = nullptr;
    cdm::CTournamentsStore* tournamentsStore = nullptr;
    cdm::CTournamentRequests* tournamentRequests = nullptr;
    std::function<cdm::TournamentTime()> tournamentTime;
    CGamesStore* gamesStore = nullptr;
    cdm::CLobbyRequests* lobbyRequests = nullptr;
    cdm::CGameDisplay* gameDisplay = nullptr;
    cdm::CHandHistoryKeeper* handHistory = nullptr;
    cdm::CLobbyChatStore* lobbyChat = nullptr;
    cdm::CPlayerAccountStore* account = nullptr;
    cdm::CAccountQueries* accountQueries = nullptr;
    cdm::CClubRequests* clubRequests = nullptr;
    cdm::CClubsStore* clubs = nullptr;
    cdm::CCurrenciesStore* currencies = nullptr;
    // The entry a table window was last opened for, taken once by the window that opens.
    cdm::COpenedEntry* openedEntry = nullptr;
    cdm::CAccountRequests* accountRequests = nullptr;
    // The game servers, by the table each serves.
    cdm::CServerManager* serverManager = nullptr;
    cdm::CRequestRoutes* requestRoutes = nullptr;
    cdm::CTournamentQueries* tournamentQueries = nullptr;
    // The player's statistics over a table's hands from a game key on (0: all of them).
    std::function<TableGameStats(std::uint32_t tableId, std::uint32_t fromGameKey)> tableGameStats;
    cdm::CExchangeRatesStore* exchangeRates = nullptr;
    cdm::CServerCB* lobbyServer = nullptr;
    // The quality the windows' connection indicators show.
    const cdm::CConnectionIndicator* connection = nullptr;

    // The model's tournament clock; 0 without a model.
    cdm::TournamentTime tournamentTimeNow() const { return tournamentTime ? tournamentTime() : 0; }
};

// The parts of the model (all null without one).
CTableModelParts tableModelPartsOf(cdm::CClientDataModel* model);

}  // namespace Zevaz::gui
