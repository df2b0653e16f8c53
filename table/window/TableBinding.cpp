#include "table/window/TableBinding.h"

#include "datamodel/model/ClientDataModel.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

CTableModelParts tableModelPartsOf(cdm::CClientDataModel* model) {
    if (!model)
        return {};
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
            &model->serverManager()};
}

const CClientGameStateBase* CTableBinding::drawnState() const {
    return m_helper && m_helper->drawingState ? m_helper->drawingState.get() : nullptr;
}

bool CTableBinding::isClientToAct() const {
    return m_helper && m_helper->isClientToAct();
}

bool CTableBinding::isSceneAnimating() const {
    return m_scene && m_scene->isAnimating();
}

std::int32_t CTableBinding::currentGameType() const {
    return m_helper ? m_helper->tableInfo.GT : m_table.GT;
}

}  // namespace Zevaz::gui
