#include "table/window/TableSitOut.h"

#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableMoneyFlows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kSitOutGoToAwayRequest = 16;

}  // namespace

CTableSitOut::CTableSitOut(ITableMoneyHost& host, const CTableMoneyFlows& money, Controls controls)
    : m_host(host), m_money(money), m_controls(controls) {}

bool CTableSitOut::isSitOutChecked() const {
    return m_controls.sitOutBox.window().isCreated() && m_controls.sitOutBox.isChecked();
}

bool CTableSitOut::applySitOut() {
    cdm::CClientDataModel* model = m_host.model();
    gui::CGameDataHelperBase* helper = m_host.gameData();
    if (!model || !helper || !isSitOutChecked() || !m_host.isClientSeated())
        return false;
    const CClientGameStateBase& state = *helper->drawingState;
    const std::uint32_t flags = state.clientSeat().flags;
    // The box waits for the hand to end; the next actions change asks again.
    if ((flags & seat_flags::kDealt) != 0 && (flags & seat_flags::kFolded) == 0 &&
        state.tableState != 0 && state.tableState != 3)
        return false;
    const CTableInfoPermanent& table = m_host.table();
    if (!model->isRequestPendingWith2(kSitOutGoToAwayRequest, table.tableId, "tableId",
                                      static_cast<std::int32_t>(m_host.entry()), "playerEntryIdx",
                                      cdm::kGameDispatcher))
        model->requestGotoAway(table.tableId, m_host.entry(), &m_host.requester());
    return true;
}

void CTableSitOut::sitOutIfChecked() {
    if (m_controls.sitOutBox.window().isCreated())
        m_controls.sitOutBox.setChecked(true, false);
    applySitOut();
}

void CTableSitOut::resetSitOutCheckBoxes() {
    if (m_controls.sitOutBox.window().isCreated())
        m_controls.sitOutBox.setChecked(false, false);
    gui::CGameDataHelperBase* helper = m_host.gameData();
    if (helper && m_host.isClientSeated() &&
        (helper->drawingState->clientSeat().flags & seat_flags::kSittingOut) != 0)
        m_host.returnFromAway();
}

void CTableSitOut::goToAway() {
    cdm::CClientDataModel* model = m_host.model();
    if (!model)
        return;
    const CTableInfoPermanent& table = m_host.table();
    if (!model->isRequestPendingWith2(kSitOutGoToAwayRequest, table.tableId, "tableId",
                                      static_cast<std::int32_t>(m_host.entry()), "playerEntryIdx",
                                      cdm::kGameDispatcher))
        model->requestGotoAway(table.tableId, m_host.entry(), &m_host.requester());
    m_host.refresh();
}

void CTableSitOut::joinWaitList() {
    cdm::CClientDataModel* model = m_host.model();
    const CTableInfoPermanent& table = m_host.table();
    if (!model || table.tour != 0)
        return;
    const std::uint32_t player = model->loggedInPlayerId();
    if (player == 0) {
        m_host.askLogin([this] { joinWaitList(); });
        return;
    }
    if (model->tablesStore().isInWaitList(table.tableId, player)) {
        m_host.refresh();
        return;
    }
    // A protected table joins with the password the player types now.
    if ((table.tableFlags & table_flags::kPrivate) != 0 &&
        m_host.askTablePassword([this](const CStringUtf8& password) {
            cdm::CClientDataModel* current = m_host.model();
            if (!current)
                return;
            // The player may have joined meanwhile (from another prompt, say).
            if (!current->tablesStore().isInWaitList(m_host.table().tableId,
                                                     current->loggedInPlayerId()))
                current->requestJoinWaitList(m_host.table().tableId, password, &m_host.requester());
            m_host.refresh();
        }))
        return;
    model->requestJoinWaitList(table.tableId, model->tablesStore().getTablePassword(table.tableId),
                               &m_host.requester());
    m_host.refresh();
}

void CTableSitOut::leaveWaitList() {
    cdm::CClientDataModel* model = m_host.model();
    const CTableInfoPermanent& table = m_host.table();
    if (!model || table.tour != 0 || model->loggedInPlayerId() == 0)
        return;
    if (model->tablesStore().isInWaitList(table.tableId, model->loggedInPlayerId()))
        model->requestLeaveWaitList(table.tableId, &m_host.requester());
    m_host.refresh();
}

void CTableSitOut::updateWaitListState() {
    cdm::CClientDataModel* model = m_host.model();
    scl::IWindow& label = m_controls.waitListState.window();
    if (!model || !label.isCreated() || label.isHidden())
        return;
    const std::vector<CTablePlayerInfo> list =
        model->tablesStore().getWaitList(m_host.table().tableId);
    const std::uint32_t player = model->loggedInPlayerId();
    std::size_t position = 0;
    for (std::size_t i = 0; i < list.size() && player != 0; ++i)
        if (list[i].playerId == player) {
            position = i + 1;
            break;
        }
    const CStringUtf8 count = CStringUtf8::fromInt64(static_cast<std::int64_t>(list.size()));
    CStringUtf8 text;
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
    label.setText(text);
}

bool CTableSitOut::hasClubPausePrivilege() const {
    const gui::CGameDataHelperBase* helper = m_host.gameData();
    const CTableInfoPermanent& table = m_host.table();
    if (!helper || table.club == 0)
        return false;
    if (helper->clubInfo.unionId == 0)
        return helper->isTableCreator();
    return ((table.tableFlags & table_flags::kUnionOwnersOnly) == 0 && helper->isTableCreator()) ||
           helper->isClubManager() || helper->hasUnionRights(true);
}

bool CTableSitOut::checkClubPause(const CClientGameStateBase& state, CStringUtf8& text) const {
    text.clear();
    const CTableInfoPermanent& table = m_host.table();
    const cdm::CClientDataModel* model = m_host.model();
    if (table.club == 0 || !model)
        return true;
    // A player whose buy-in waits for the club's confirmation is told so.
    if (!hasClubPausePrivilege() && state.clientIdx < state.seats.size()) {
        const CClientSeat& seat = state.seats[state.clientIdx];
        if ((seat.flags & seat_flags::kReserved) == 0 && seat.stack <= 0) {
            text = m_host.text("info-message.table.paused.club-wait-buy-in-confrimation");
            return m_money.clubPauseApplies();
        }
    }
    const CTableInfo record = model->tablesStore().getTableInfo(table.tableId);
    if (!record.clubDoneManualResume && !record.clubDoneAutoResumeByNumPlayers)
        text = m_host.text("info-message.table.paused.club-pause");
    return true;
}

}  // namespace Zevaz::forms
