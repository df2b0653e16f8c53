#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"
#include "datamodel/tournaments/TournamentTime.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::cdm {
class CAccountQueries;
class CAccountRequests;
class CCurrenciesStore;
class CExchangeRatesStore;
class CLobbyRequests;
class CPlayerAccountStore;
class CPlayerTablesStore;
class CServerManager;
class CTableRequests;
class CTablesStore;
class CTournamentQueries;
class CTournamentRequests;
class CTournamentsStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What a tournament lobby's tabs, info panels and dialogs are made with: the model and pump
// their dialog base is built on (declared types, passed on), the tournaments' and tables'
// stores and the tournaments' queries they read, the tournaments' requests they send and the
// tournaments' clock; the players' tables found and asked for, the servers' connections and
// the tables' requests for the tables and players tabs. Without a model the stores are null and the
// clock reads 0.
struct CTournamentPanelParts {
    cdm::CClientDataModel* model = nullptr;
    cc::CNotificationPump* pump = nullptr;
    const cdm::CTournamentsStore* tournaments = nullptr;
    const cdm::CTablesStore* tables = nullptr;
    const cdm::CTournamentQueries* queries = nullptr;
    cdm::CTournamentRequests* requests = nullptr;
    const cdm::CPlayerTablesStore* playerTables = nullptr;
    const cdm::CServerManager* servers = nullptr;
    cdm::CTableRequests* tableRequests = nullptr;
    cdm::CLobbyRequests* lobbyRequests = nullptr;
    std::function<cdm::TournamentTime()> now = [] { return cdm::TournamentTime(0); };
};

// The parts of the model, for the windows that make the tabs and panels.
CTournamentPanelParts tournamentPanelParts(cdm::CClientDataModel* model,
                                           cc::CNotificationPump* pump);

// What a registration is made with: the model and pump the register dialog's base is built on,
// the player's balances and preferred currency, the currencies and exchange rates it converts
// with, the account's and tournaments' requests it asks the balances, rates and tickets with,
// and the account's queries that price an entry registered without the dialog. Without a model
// all are null.
struct CTournamentRegistrationParts {
    cdm::CClientDataModel* model = nullptr;
    cc::CNotificationPump* pump = nullptr;
    const cdm::CPlayerAccountStore* account = nullptr;
    const cdm::CCurrenciesStore* currencies = nullptr;
    const cdm::CExchangeRatesStore* rates = nullptr;
    cdm::CAccountRequests* accountRequests = nullptr;
    cdm::CTournamentRequests* tournamentRequests = nullptr;
    const cdm::CAccountQueries* accountQueries = nullptr;
};

// The parts of the model, for the windows that open the register dialog.
CTournamentRegistrationParts tournamentRegistrationParts(cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump);

// Kind 0 the widget variant of a panel template, kind 1 its QML variant, any other kind null.
template <template <class> class Panel, class Interface>
Interface* createPanelOfKind(int kind, const CTournamentPanelParts& parts,
                             std::uint32_t tournamentId, const kel::base::CStringUtf8& layoutPath) {
    if (kind == scl::IWindow::Widget)
        return new Panel<gui::CWidgetZevazPanel>(parts, tournamentId, layoutPath);
    if (kind == scl::IWindow::Quick)
        return new Panel<gui::CQuickZevazPanel>(parts, tournamentId, layoutPath);
    return nullptr;
}

}  // namespace Zevaz::forms
