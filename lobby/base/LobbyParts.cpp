/*
 * Gathers references to the stores, queries and services held by the data model or the application
 * manager into the records that lobby parts are built from. Each function fills its record by
 * position, so the order of the values must follow the record's own declaration.
 */
#include "lobby/base/LobbyParts.h"

#include "app/manager/AppManager.h"
#include "datamodel/model/ClientDataModel.h"

namespace Zevaz::forms {

CAccountStores accountStoresOf(cdm::CClientDataModel& model) {
    return {model.account(), model.accountQueries(), model.currencies(), model.accountRequests()};
}

CLobbyTournamentDetails::Sources tournamentDetailsSourcesOf(cdm::CClientDataModel& model) {
    return {model, model.tournamentsStore(), model.tournamentQueries(), model.accountQueries(),
            model.tournamentRequests()};
}

CCurrencySources currencySourcesOf(cdm::CClientDataModel& model) {
    return {model.currencies(), model.tablesStore(), model.tournamentsStore()};
}

CLobbyMenuBar::Parts lobbyMenuBarParts(cc::CAppManager& manager) {
    cdm::CClientDataModel& model = *manager.dataModel();
    // The manager must already have its data model, as the pointer is dereferenced without a test.
    // The locale callback captures the manager by reference, so the manager must outlive every
    // copy of it.
    return {model,
            accountStoresOf(model),
            manager.gameOptions(),
            manager.layouts(),
            manager.session(),
            [&manager](const kel::base::CStringUtf8& code) { manager.setLocale(code); }};
}

CTournamentDetailsParts tournamentDetailsPartsOf(cc::CAppManager& manager) {
    cdm::CClientDataModel& model = *manager.dataModel();
    return {&model,
            manager.notificationPump(),
            model.tournamentsStore(),
            model.tournamentQueries(),
            manager.appDialogs(),
            manager.tableOpener(),
            manager.tournaments(),
            model.tablesStore(),
            model.tournamentRequests(),
            model};
}

}  // namespace Zevaz::forms
