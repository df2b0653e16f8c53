/*
 * Gathers the pointers that tournament panels and the register dialog work with from one client
 * data model. Both functions copy model and pump as given and fill the rest only when there is a
 * model, otherwise keeping the struct defaults. Nothing is owned, so the model must outlive the
 * returned parts and their copies.
 */
#include "tournaments/common/PanelFactory.h"

#include "datamodel/model/ClientDataModel.h"

namespace Zevaz::forms {

CTournamentPanelParts tournamentPanelParts(cdm::CClientDataModel* model,
                                           cc::CNotificationPump* pump) {
    CTournamentPanelParts parts;
    parts.model = model;
    parts.pump = pump;
    if (model) {
        parts.tournaments = &model->tournamentsStore();
        parts.tables = &model->tablesStore();
        parts.queries = &model->tournamentQueries();
        parts.requests = &model->tournamentRequests();
        parts.playerTables = &model->playerTables();
        parts.servers = &model->serverManager();
        parts.tableRequests = &model->tableRequests();
        parts.lobbyRequests = &model->lobbyRequests();
        // The closure keeps the raw model pointer and asks for the time on each call, so it must
        // not run after the model is gone.
        parts.now = [model] { return model->tournamentTimeNow(); };
    }
    return parts;
}

CTournamentRegistrationParts tournamentRegistrationParts(cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump) {
    CTournamentRegistrationParts parts;
    parts.model = model;
    parts.pump = pump;
    if (model) {
        parts.account = &model->account();
        parts.currencies = &model->currencies();
        parts.rates = &model->exchangeRates();
        parts.accountRequests = &model->accountRequests();
        parts.tournamentRequests = &model->tournamentRequests();
        parts.accountQueries = &model->accountQueries();
    }
    return parts;
}

}  // namespace Zevaz::forms
