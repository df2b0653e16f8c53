// The round's information after each step of the walk.

#include "table/window/TableRoundUpdate.h"

#include <exception>

#include "base/logging/Logger.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableRabbitHunting.h"
#include "table/window/TableSeatContext.h"
#include "table/window/TableWindowActivation.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Client.TableCommon");

constexpr std::int32_t kDealStage = 1;

}  // namespace

CTableRoundUpdate::CTableRoundUpdate(ITableSeatContext& context, ITableRoundUpdateHost& host,
                                     const CTablePlayParts& play,
                                     CTableWindowActivation& activation,
                                     CTableRabbitHunting& rabbitHunting)
    : m_context(context),
      m_host(host),
      m_play(play),
      m_activation(activation),
      m_rabbitHunting(rabbitHunting) {}

void CTableRoundUpdate::onStepped() {
    // Only std::exception is caught. A throw part way leaves the later steps of update() undone
    // until it runs again; whoever calls update() directly gets the exception himself.
    try {
        update();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "updateRoundInfo: ", e.what());
    }
}

void CTableRoundUpdate::update() {
    const gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!helper)
        return;
    m_host.applyFavoriteSeat();
    m_play.updatePreActions();
    m_play.updateOptionBoxes();
    m_host.updateStandUpButton();
    const bool inHand = helper->isClientInCurrentHand(true);
    gui::CTableGraphicsDataBase* graphics = m_host.graphics();
    // At any stage but 1 the selection goes at once. At stage 1 it goes only if the kind's
    // follower asks for it, so without a follower the cards picked there stay selected through
    // each step. The redraw follows the clearing, so it reads the emptied selection.
    if (graphics && inHand && graphics->hasSelectedCards() &&
        (helper->drawingState->tableState != kDealStage ||
         (m_play.round && m_play.round->clearsCardSelection()))) {
        graphics->clearSelectedCards();
        m_host.redrawClientCards();
    }
    // Out of the running hand the player has nothing to act on here.
    if (!helper->isClientInCurrentHand(true)) {
        m_activation.leaveForegroundQueue();
        m_host.stopFlashing();
    }
    m_play.checkLowStack();
    m_rabbitHunting.updateButton();
    // The kind's part is optional and runs last: it finds the pre-actions, option boxes and
    // rabbit-hunting button already updated, and what it sets is not overwritten by the common
    // steps above.
    if (m_play.round)
        m_play.round->onRoundInfo();
}

}  // namespace Zevaz::forms
