// The poker window's versions of the round rules: when the player's card selection is cleared
// and what a low stack brings between hands.

#include "app/manager/AppManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

namespace {}  // namespace

bool CPokerPlayDialog::shouldClearCardSelection() const {
    if (CTableDialogCommon::shouldClearCardSelection())
        return true;
    if (isChineseGameType(currentGameType())) {
        const auto* graphics = dynamic_cast<const gui::CTableGraphicsData*>(m_graphics.get());
        return !graphics || graphics->pocketCards.empty();
    }
    const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(m_helper.get());
    return !(helper && helper->drawsLeft() != 0) && currentGameType() != 'J';
}

bool CPokerPlayDialog::lacksChips(const cdm::CClientDataModel& model,
                                  const CClientSeat& seat) const {
    if (seat.stack + seat.bet <= 0)
        return true;
    return isChineseGameType(currentGameType()) && (seat.flags & seat_flags::kReadyToPlay) != 0 &&
           seat.stack < model.tablesStore().getBuyInRange(m_table.tableId).first;
}

bool CPokerPlayDialog::seatLacksChips() const {
    const cdm::CClientDataModel* model = dataModel();
    CClientGameStateBase latest;
    if (!model || !m_helper || !m_helper->copyLatestState(latest) ||
        latest.clientIdx >= latest.seats.size())
        return false;
    return lacksChips(*model, latest.seats[latest.clientIdx]);
}

void CPokerPlayDialog::checkLowStack() {
    const cdm::CClientDataModel* model = dataModel();
    if (!model)
        return;
    moneyFlows().checkLowStack(
        [this, model](const CClientSeat& seat) { return lacksChips(*model, seat); },
        isChineseGameType(currentGameType()));
}

}  // namespace Zevaz::forms
