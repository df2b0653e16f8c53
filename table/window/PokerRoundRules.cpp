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

namespace {

bool betweenHands(const CClientGameStateBase& state) {
    return state.tableState == 0 || state.tableState == 3;
}

}  // namespace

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
    cdm::CClientDataModel* model = dataModel();
    CClientGameStateBase latest;
    if (!model || !m_helper || !m_helper->copyLatestState(latest))
        return;
    const bool seated = latest.clientIdx < latest.seats.size();
    const CClientSeat* seat = seated ? &latest.seats[latest.clientIdx] : nullptr;
    const std::int64_t held = seat ? seat->stack + seat->bet : 0;
    // A club buy-in the player confirmed is on its way: no top-up and no second buy-in until
    // its chips are at the seat, when the club's hold ends.
    if (m_table.club != 0 && (m_clubPauseApplies || m_clubBuyInConfirmed)) {
        if (held > 0) {
            m_clubPauseApplies = false;
            m_clubBuyInConfirmed = false;
        }
        return;
    }
    const bool sitDownPending = model->isRequestPendingWith(cdm::mtSitDown, m_table.tableId,
                                                            "tableId", cdm::kBothDispatchers);
    // The automatic top-up to the table's remembered or the application's target.
    if (seat && canAddChips() && betweenHands(latest) && m_addChipsOfferGame == 0 &&
        (seat->flags & seat_flags::kNoTopUp) == 0 && !sitDownPending && !isBuyInBusy()) {
        std::int64_t threshold = 0;
        if (topUpThreshold(threshold) && held < threshold && topUpStack())
            return;
    }
    // The offer: the add-chips dialog once the stack is gone (a Chinese seat below the minimum
    // buy-in counts as gone).
    if (seat && canAddChips() && lacksChips(*model, *seat) && betweenHands(latest) &&
        m_addChipsOfferGame == 0 && !isBuyInBusy()) {
        if ((seat->flags & seat_flags::kNoTopUp) != 0)
            return;
        m_addChipsOfferGame = latest.gameId;
        flash(true);
        offerAddChips();
        return;
    }
    // The offer goes once the player plays on with chips.
    if (m_addChipsOfferGame != 0 && seat && latest.gameId >= m_addChipsOfferGame) {
        const bool playing = latest.tableState == 1 || latest.tableState == 2 ||
                             (latest.tableState == 3 && !isChineseGameType(currentGameType()));
        if (playing && (seat->flags & seat_flags::kDealt) != 0 &&
            (seat->flags & seat_flags::kSittingOut) == 0 && held > 0) {
            m_addChipsOfferGame = 0;
            m_addChipsOfferWaiting = false;
        }
    }
}

}  // namespace Zevaz::forms
