#pragma once

namespace Zevaz::cc {
class CTableOpener;
}
namespace Zevaz::cdm {
class CClubRequests;
class CClubsStore;
class CCurrenciesStore;
class CLobbyRequests;
class CServerManager;
class CTablesStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What a table's creation reads and sends through: the default money's store, the clubs'
// requests that ask the room for the table, the stores that record the created table, the
// lobby's requests and the servers that refresh the tables' list after it, and the opener that
// opens a created club table.
struct CTableCreationParts {
    cc::CTableOpener& opener;
    const cdm::CCurrenciesStore& currencies;
    cdm::CClubRequests& clubRequests;
    cdm::CTablesStore& tables;
    cdm::CClubsStore& clubs;
    cdm::CLobbyRequests& lobbyRequests;
    const cdm::CServerManager& servers;
};

}  // namespace Zevaz::forms
