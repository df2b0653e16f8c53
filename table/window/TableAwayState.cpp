/*
 * Decides whether the seated player is away at this table and keeps the back and stand-up buttons
 * in step, and sends the requests to return, to stand up or to take a held seat again. The answers
 * are worked out at each call from the game state, the server connection and the requests still
 * pending. No separate away flag is kept: the hidden or shown back button tells whether going away
 * was already handled, so other code that shows or hides it would upset the sound and the
 * clean-up.
 */
#include "table/window/TableAwayState.h"

#include "controls/button/Button.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableBinding.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableSeatContext.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kAwayReturnRequest = 17;
// LeaveTableWithoutUnsubscribe: the stand-up.
constexpr std::int32_t kAwayStandUpRequest = 227;
// The question box's answer that confirms.
constexpr int kAwayQuestionConfirmed = 5;

}  // namespace

CTableAwayState::CTableAwayState(ITableSeatContext& context, ITableAwayHost& host,
                                 const CTablePlayParts& play, scl::IButton& back,
                                 scl::IButton& backAnywhere, scl::IButton& standUp)
    : m_context(context),
      m_host(host),
      m_play(play),
      m_back(back),
      m_backAnywhere(backAnywhere),
      m_standUp(standUp) {}

bool CTableAwayState::isGameServerConnected() const {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t table = m_context.table().tableId;
    if (!model || table == 0)
        return false;
    const auto server = parts.serverManager->getServerForTable(table);
    return server && server->isAnswered();
}

// Gives 0 when there is no model, no table or no server that has answered, the same cases in which
// isGameServerConnected() is false.
std::uint64_t CTableAwayState::gameServerConnectNumber() const {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t table = m_context.table().tableId;
    if (!model || table == 0)
        return 0;
    const auto server = parts.serverManager->getServerForTable(table);
    return server && server->isAnswered() ? server->connectNumber() : 0;
}

bool CTableAwayState::isPlayerAway() const {
    gui::CGameDataHelperBase* helper = m_context.gameData();
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    if (!helper || !model || !m_context.isClientSeated() || !isGameServerConnected())
        return false;
    const CClientGameStateBase& state = *helper->drawingState;
    // The drawn state keeps the sitting-out flag until the room's next state, so a pending return
    // request already counts as being back. The back button thus goes as soon as the request is
    // out. The seat is read only after isClientSeated() has passed above.
    return (state.clientSeat().flags & seat_flags::kSittingOut) != 0 &&
           !model->pendingRequests().isRequestPendingWith(
               kAwayReturnRequest, m_context.table().tableId, "tableId", cdm::kBothDispatchers);
}

// True means there is no connection or no seat, so being away has no meaning; false covers both a
// player who is away and one who is playing.
bool CTableAwayState::updateAwayState() {
    // Read before anything below shows the button, so that the away follower is told about the
    // change and not about each later refresh.
    const bool backShown = m_back.window().isVisible();
    const auto hideBack = [this] {
        if (m_back.window().isCreated() && !m_back.window().isHidden())
            m_back.window().show(false);
        if (m_backAnywhere.window().isCreated() && !m_backAnywhere.window().isHidden())
            m_backAnywhere.window().show(false);
    };
    if (!isGameServerConnected() || !m_context.isClientSeated()) {
        hideBack();
        return true;
    }
    if (!isPlayerAway()) {
        hideBack();
        return false;
    }
    // Going away is handled once: the first refresh finds the button hidden, cleans up, shows it
    // and plays the sound; the next finds it shown and skips all three.
    if (m_back.window().isHidden()) {
        m_host.enterAway();
        m_back.window().show(true);
        m_host.playAwaySound();
    }
    if (m_backAnywhere.window().isCreated()) {
        const bool several = m_host.awayAtSeveralTables();
        // Equal values mean the button is in the wrong state: several true with hidden true shows
        // it, several false with hidden false hides it. Otherwise it is left alone.
        if (several == m_backAnywhere.window().isHidden())
            m_backAnywhere.window().show(several);
    }
    if (!backShown && m_play.awayFollower)
        m_play.awayFollower->onGoneAway();
    return false;
}

void CTableAwayState::reclaimHeldSeat() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!model || !helper || !isGameServerConnected())
        return;
    const std::uint32_t player = model->currentPlayerId();
    if (player == 0)
        return;
    // The search uses a copy of the latest state, not the drawn one, and goes on only when that
    // state gives the client no seat.
    CClientGameStateBase latest;
    if (!helper->copyLatestState(latest) || latest.clientIdx != Zevaz::kNoSeat)
        return;
    const std::uint32_t table = m_context.table().tableId;
    const std::uint32_t entry = m_context.entry();
    for (std::uint32_t seat = 0; seat < latest.seats.size(); ++seat) {
        const CClientSeat& place = latest.seats[seat];
        if (place.id != player || place.pei != entry)
            continue;
        // A seat that matches both player and entry is asked for only while it is marked
        // disconnected, no sit-down was refused and none is pending, so repeated calls send no
        // second request.
        if ((place.flags & seat_flags::kDisconnected) != 0 && !m_host.sitDownRefused() &&
            !model->pendingRequests().isRequestPendingWith2(
                cdm::mtSitDown, table, "tableId", static_cast<std::int32_t>(entry),
                "playerEntryIdx", cdm::kBothDispatchers))
            parts.tableRequests->requestSeatReconnect(table, entry, static_cast<std::int32_t>(seat),
                                                      parts.tablesStore->getTablePassword(table),
                                                      &m_context.requester(), false);
        // The first matching seat ends the search, even when nothing was requested for it.
        return;
    }
}

void CTableAwayState::returnFromAway(bool everywhere) {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t table = m_context.table().tableId;
    const std::uint32_t entry = m_context.entry();
    const auto returnPending = [&] {
        return model->pendingRequests().isRequestPendingWith2(
            kAwayReturnRequest, table, "tableId", static_cast<std::int32_t>(entry),
            "playerEntryIdx", cdm::kGameDispatcher);
    };
    // The model must be tested first, because returnPending() dereferences it.
    if (!model || returnPending())
        return;
    if (everywhere)
        m_host.returnEverywhere();
    else
        parts.tableRequests->requestReturnFromAway(table, entry, &m_context.requester());
    if (!returnPending())
        m_host.clearSitOutNextBigBlind();
}

void CTableAwayState::updateStandUpButton() {
    if (m_standUp.window().isCreated()) {
        const bool enabled = canStandUp();
        if (m_standUp.window().isEnabled() != enabled)
            m_standUp.window().setEnabled(enabled);
    }
    if (m_play.seatButtons)
        m_play.seatButtons->updateSeatButtons();
}

bool CTableAwayState::canStandUp() const {
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    const CTableInfoPermanent& table = m_context.table();
    // Needs a known player with a seat and a table whose tour is 0. A pending stand-up request
    // also refuses, which keeps the button disabled until the reply.
    return model && model->currentPlayerId() != 0 && m_context.isClientSeated() &&
           table.tour == 0 &&
           !model->pendingRequests().isRequestPendingWith(kAwayStandUpRequest, table.tableId,
                                                          "tableId", cdm::kBothDispatchers);
}

void CTableAwayState::askStandUp(const char* questionKey) {
    // Checks the button again when it runs, since it may have been disabled or destroyed while the
    // question was open. It trusts the state last set by updateStandUpButton() and does not call
    // canStandUp() itself.
    const auto standUp = [this] {
        const auto& parts = m_context.binding().modelParts();
        if (!m_standUp.window().isCreated() || !m_standUp.window().isEnabled() || !parts.basics)
            return;
        parts.tableRequests->requestStandUpFromTable(m_context.table().tableId, m_context.entry(),
                                                     &m_context.requester());
        m_host.stampActivity();
    };
    if (!questionKey) {
        standUp();
        return;
    }
    // The callback holds its own copy of standUp, as this method has returned by the time the
    // player answers. Any code other than 5 leaves him seated.
    m_host.ask(m_host.text(questionKey), m_host.caption(), [standUp](int code) {
        if (code == kAwayQuestionConfirmed)
            standUp();
    });
}

}  // namespace Zevaz::forms
