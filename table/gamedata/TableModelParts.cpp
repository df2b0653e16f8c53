/*
 * Collects the data model's parts into one structure, so that a table window's helpers can reach
 * single stores and requests without asking the model for each.
 */
#include "table/gamedata/TableModelParts.h"

#include "datamodel/model/ClientDataModel.h"
#include "game/history/GameHistory.h"

namespace Zevaz::gui {

CTableModelParts tableModelPartsOf(cdm::CClientDataModel* model) {
    if (!model)
        return {};
    // The values are matched to the structure's fields by position, so a field added or moved
    // there must be added or moved here too. The model comes twice, as itself and as its basics
    // interface. The pointers and both lambdas refer to the model without owning it, so it must
    // outlive each copy of the parts.
    return {model,
            model,
            &model->tablesStore(),
            &model->tableRequests(),
            &model->tournamentsStore(),
            &model->tournamentRequests(),
            [model] { return model->tournamentTimeNow(); },
            &model->gamesStore(),
            &model->lobbyRequests(),
            &model->gameDisplay(),
            &model->handHistory(),
            &model->lobbyChat(),
            &model->account(),
            &model->accountQueries(),
            &model->clubRequests(),
            &model->clubs(),
            &model->currencies(),
            &model->openedEntry(),
            &model->accountRequests(),
            &model->serverManager(),
            &model->requestRoutes(),
            &model->tournamentQueries(),
            [model](std::uint32_t tableId, std::uint32_t fromGameKey) {
                return model->sumTableGameStats(tableId, fromGameKey);
            },
            &model->exchangeRates(),
            &model->lobbyServer(),
            &model->connectionIndicator()};
}

}  // namespace Zevaz::gui
