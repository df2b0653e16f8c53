/*
 * Turns a player's wish to sit out, come back, or join or leave the wait list into requests to the
 * room, and works out the wait-list label and the club pause text. Sitting out hangs on the tick
 * box: while a hand holds the player the tick simply stays, and applySitOut has to be called again
 * as the table changes. The model is taken from the binding at each call, and without one no
 * request is sent. Away requests are first compared with the pending ones, and wait-list requests
 * with the stored list, so repeated calls do not pile up.
 */
#include "table/window/TableSitOut.h"

#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/dispatch/RequestNotices.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableAwayState.h"
#include "table/window/TableBinding.h"
#include "table/window/TableMoneyFlows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CTableSitOut::CTableSitOut(ITableSeatContext& context, ITableSitOutHost& host,
                           const CTableMoneyFlows& money, CTableAwayState& away, Controls controls)
    : m_context(context), m_host(host), m_money(money), m_away(away), m_controls(controls) {}

// A box the skin did not build counts as not ticked.
bool CTableSitOut::isSitOutChecked() const {
    return m_controls.sitOutBox.window().isCreated() && m_controls.sitOutBox.isChecked();
}

// True also when an earlier request is still unanswered; false means that nothing was asked for on
// this call.
bool CTableSitOut::applySitOut() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!model || !helper || !isSitOutChecked() || !m_context.isClientSeated())
        return false;
    const CClientGameStateBase& state = *helper->drawingState;
    // Only a player still in the hand has to wait. Dealt, not folded and table state 1 gives
    // false; once the folded flag is set, the request goes out although the hand continues.
    const std::uint32_t flags = state.clientSeat().flags;
    // The box waits for the hand to end; the next actions change asks again.
    if ((flags & seat_flags::kDealt) != 0 && (flags & seat_flags::kFolded) == 0 &&
        state.tableState != 0 && state.tableState != 3)
        return false;
    const CTableInfoPermanent& table = m_context.table();
    // The box is the player's own choice, carried out once the hand lets it: his request.
    const cdm::CInitiativeScope ticked(cdm::EInitiative::Player);
    // The search uses the table and the entry together, so a pending request for another entry at
    // the same table does not block this one.
    if (!model->pendingRequests().isRequestPendingWith2(
            kGoToAwayRequest, table.tableId, "tableId",
            static_cast<std::int32_t>(m_context.entry()), "playerEntryIdx", cdm::kGameDispatcher))
        parts.tableRequests->requestGotoAway(table.tableId, m_context.entry(),
                                             &m_context.requester());
    return true;
}

void CTableSitOut::onAwayRefused() {
    if (m_controls.sitOutBox.window().isCreated())
        m_controls.sitOutBox.setChecked(false, false);
}

void CTableSitOut::sitOut() {
    // The tick must come before applySitOut, which reads it. If a hand delays the request, the
    // tick stays for a later call; without a box nothing is sent.
    if (m_controls.sitOutBox.window().isCreated())
        m_controls.sitOutBox.setChecked(true, false);
    applySitOut();
}

void CTableSitOut::sitIn() {
    // Cleared first, so that a later applySitOut does not send the player away again. If the sit
    // out was still waiting for the hand, this alone cancels it, and the flag test below skips the
    // return.
    if (m_controls.sitOutBox.window().isCreated())
        m_controls.sitOutBox.setChecked(false, false);
    gui::CGameDataHelperBase* helper = m_context.gameData();
    if (helper && m_context.isClientSeated() &&
        (helper->drawingState->clientSeat().flags & seat_flags::kSittingOut) != 0)
        m_away.returnFromAway(false);
}

// Unlike applySitOut this looks at neither the box nor the hand and asks at once. It counts as
// activity even when a request is already pending.
void CTableSitOut::goToAway() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    if (!model)
        return;
    const CTableInfoPermanent& table = m_context.table();
    if (!model->pendingRequests().isRequestPendingWith2(
            kGoToAwayRequest, table.tableId, "tableId",
            static_cast<std::int32_t>(m_context.entry()), "playerEntryIdx", cdm::kGameDispatcher))
        parts.tableRequests->requestGotoAway(table.tableId, m_context.entry(),
                                             &m_context.requester());
    m_host.stampActivity();
}

void CTableSitOut::joinWaitList() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const CTableInfoPermanent& table = m_context.table();
    if (!model || table.tour != 0)
        return;
    const std::uint32_t player = model->currentPlayerId();
    if (player == 0) {
        // After the login the method starts again from the top, so the player id and the wait list
        // are read afresh.
        m_host.askLogin([this] { joinWaitList(); });
        return;
    }
    if (parts.tablesStore->isInWaitList(table.tableId, player)) {
        m_host.stampActivity();
        return;
    }
    // A protected table joins with the password the player types now.
    if ((table.tableFlags & table_flags::kPrivate) != 0 &&
        m_host.askTablePassword([this](const CStringUtf8& password) {
            // The answer comes later, after this call has returned, so the model, table and player
            // are read again here instead of being captured.
            cdm::IDataModelBasics* current = m_context.binding().modelParts().basics;
            if (!current)
                return;
            // The player may have joined meanwhile (from another prompt, say).
            if (!m_context.binding().modelParts().tablesStore->isInWaitList(
                    m_context.table().tableId, current->currentPlayerId()))
                m_context.binding().modelParts().tableRequests->requestJoinWaitList(
                    m_context.table().tableId, password, &m_context.requester());
            m_host.stampActivity();
        }))
        return;
    // Reached at a table that is not private, or when the program has no password prompt; the
    // stored password is sent then.
    parts.tableRequests->requestJoinWaitList(
        table.tableId, parts.tablesStore->getTablePassword(table.tableId), &m_context.requester());
    m_host.stampActivity();
}

void CTableSitOut::leaveWaitList() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const CTableInfoPermanent& table = m_context.table();
    if (!model || table.tour != 0 || model->currentPlayerId() == 0)
        return;
    // A player who is not on the list sends nothing, but the click still counts as activity.
    if (parts.tablesStore->isInWaitList(table.tableId, model->currentPlayerId()))
        parts.tableRequests->requestLeaveWaitList(table.tableId, &m_context.requester());
    m_host.stampActivity();
}

void CTableSitOut::updateWaitListState() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    scl::IWindow& label = m_controls.waitListState.window();
    if (!model || !label.isCreated() || label.isHidden())
        return;
    const std::vector<CTablePlayerInfo> list =
        parts.tablesStore->getWaitList(m_context.table().tableId);
    const std::uint32_t player = model->currentPlayerId();
    // Counted from 1, with 0 meaning not on the list. The loop is skipped for player id 0, so a
    // logged-out player matches no entry.
    std::size_t position = 0;
    for (std::size_t i = 0; i < list.size() && player != 0; ++i)
        if (list[i].playerId == player) {
            position = i + 1;
            break;
        }
    const CStringUtf8 count = CStringUtf8::fromInt64(static_cast<std::int64_t>(list.size()));
    CStringUtf8 text;
    // The text follows which button is visible, so the buttons must be updated before this runs.
    // With three waiting, a player not on the list sees 4 beside the join button; the second of
    // them sees 2 and 3 beside the leave button.
    if (!m_controls.joinWaitList.window().isHidden()) {
        if (position == 0 && m_host.hasText("dlg.table.waitlist-join"))
            text =
                formatWithArg1(m_host.text("dlg.table.waitlist-join"),
                               CStringUtf8::fromInt64(static_cast<std::int64_t>(list.size()) + 1));
    } else if (!m_controls.leaveWaitList.window().isHidden() && position != 0) {
        text =
            fillPlaceholders(m_host.text("dlg.table.waitlist"),
                             {CStringUtf8::fromInt64(static_cast<std::int64_t>(position)), count});
    }
    // Set even when empty, which removes a place that no longer holds.
    label.setText(text);
}

// The text is emptied first, so a text from an earlier call cannot remain on the paths that set
// none.
bool CTableSitOut::checkClubPause(const CClientGameStateBase& state, CStringUtf8& text) const {
    const auto& parts = m_context.binding().modelParts();
    text.clear();
    const CTableInfoPermanent& table = m_context.table();
    const cdm::IDataModelBasics* model = parts.basics;
    if (table.club == 0 || !model)
        return true;
    // A player whose buy-in waits for the club's confirmation is told so.
    if (!hasClubPausePrivilege(m_context) && state.clientIdx < state.seats.size()) {
        const CClientSeat& seat = state.seats[state.clientIdx];
        // Only this branch can return false: a seat that is not reserved and has no chips leaves
        // the decision to the money flows.
        if ((seat.flags & seat_flags::kReserved) == 0 && seat.stack <= 0) {
            text = m_host.text("info-message.table.paused.club-wait-buy-in-confrimation");
            return m_money.clubPauseApplies();
        }
    }
    const CTableInfo record = parts.tablesStore->getTableInfo(table.tableId);
    // Either resume flag leaves the text empty; the label is still shown.
    if (!record.clubDoneManualResume && !record.clubDoneAutoResumeByNumPlayers)
        text = m_host.text("info-message.table.paused.club-pause");
    return true;
}

}  // namespace Zevaz::forms
