/*
 * Answers questions about the bound table from the helper and the scene. Either may still be null,
 * so each method tests its pointer first and falls back to null, false or the table's own record.
 */
#include "table/window/TableBinding.h"

#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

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
