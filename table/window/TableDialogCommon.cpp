#include "table/window/TableDialogCommon.h"

#include <QPointer>
#include <QTimer>

#include "base/logging/Logger.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "game/format/Placeholders.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kStyleHidden = 0x40;
constexpr std::uint32_t kWaitListButtonStyle = 0x4b;
constexpr std::int32_t kJoinWaitListRequest = 12;
constexpr std::int32_t kLeaveWithoutUnsubscribeRequest = 227;
constexpr int kGameDispatcher = 2;
constexpr int kBothDispatchers = 0;
constexpr std::int32_t kSeatReserved = 22;
constexpr std::int32_t kReserveSeatRequest = 162;
constexpr std::int32_t kSitDownRequest = 11;
constexpr std::int32_t kBuyInRangeRequest = 191;
constexpr std::int32_t kBuyInRangeReply = 192;
constexpr std::int32_t kResultReply = 1;
constexpr std::uint32_t kSeatHeldFlag = 0x80;
constexpr std::int32_t kTableClosedMessage = 62;
constexpr std::int32_t kTableEventMessage = 26;

kel::base::logging::CLogger s_log("Client.TableCommon");

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The level and blind statics every table skin places (a missing node fails the build).
struct LevelStaticDef {
    const char* path;
    int id;
    const char* textKey;
};
constexpr LevelStaticDef kLevelStatics[] = {
    {"/level_title", 11636, "dlg.table.level-title"},           {"/level", 11637, nullptr},
    {"/cur_blind_title", 11638, "dlg.table.cur-blind-title"},   {"/cur_blind", 11639, nullptr},
    {"/next_blind_title", 11640, "dlg.table.next-blind-title"}, {"/next_blind", 11641, nullptr},
    {"/level_time_title", 11642, "dlg.table.level-time-title"}, {"/level_time", 11643, nullptr},
    {"/break_time_title", 11644, "dlg.table.break-time-title"}, {"/break_time", 11645, nullptr},
};

}  // namespace

CTableDialogCommon::CTableDialogCommon(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       gui::CZevazDialogsHolder* registry,
                                       const CTableInfoPermanent& table)
    : CTableDialogBase(model, pump, registry, table),
      m_clock(steadyMs),
      m_goToLobby(scl::IButton::create(kind(), this)),
      m_standUp(scl::IButton::create(kind(), this)),
      m_sitOut(scl::IButton::create(kind(), this)),
      m_joinWaitList(scl::IButton::create(kind(), this)),
      m_leaveWaitList(scl::IButton::create(kind(), this)),
      m_waitListState(scl::IStatic::create(kind())),
      m_sitOutBox(scl::ICheckBox::create(kind(), this)) {
    for (const LevelStaticDef& def : kLevelStatics)
        m_levelStatics.push_back({def.path, def.id, def.textKey, scl::IStatic::create(kind())});
}

CTableDialogCommon::~CTableDialogCommon() {
    m_actionButtons.clear();
    m_levelStatics.clear();
    m_sitOutBox.reset();
    m_waitListState.reset();
    m_leaveWaitList.reset();
    m_joinWaitList.reset();
    m_sitOut.reset();
    m_standUp.reset();
    m_goToLobby.reset();
}

void CTableDialogCommon::createControls() {
    CTableDialogBase::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, 11612, nodePath("/btngoto"), 0, CStringUtf8(), m_goToLobby.get());
    m_goToLobby->window().setText(getString("dlg.table.btn-view-lobby"));
    loader.createButton(
        this, kStandUpId, nodePath("/btn-standup"), kStyleHidden, CStringUtf8(), m_standUp.get(),
        hasString("dlg.table.btn-stand-up.common") ? getString("dlg.table.btn-stand-up.common")
                                                   : getString("dlg.table.btn-stand-up"));
    loader.createButton(this, 11706, nodePath("/btn-sit-out"), kStyleHidden,
                        getString("dlg.table.btn-sit-out"), m_sitOut.get());
    createActionButtons();
    loader.createCheckBox(this, kSitOutBoxId, nodePath("/chksitout"), kStyleHidden,
                          getString("dlg.table.chksitout"), m_sitOutBox.get());
    for (BoundStatic& label : m_levelStatics)
        loader.createStatic(this, label.id, nodePath(label.path), kStyleHidden,
                            label.textKey ? getString(label.textKey) : CStringUtf8(),
                            label.control.get());
    loader.createButton(this, kJoinWaitListId, nodePath("/btn-join-wait-list"),
                        kWaitListButtonStyle, getString("dlg.table.btn-join-wait-list"),
                        m_joinWaitList.get());
    loader.createButton(this, kLeaveWaitListId, nodePath("/btn-leave-wait-list"),
                        kWaitListButtonStyle, getString("dlg.table.btn-leave-wait-list"),
                        m_leaveWaitList.get());
    loader.createStatic(this, kWaitListStateId, nodePath("/label-wait-list-state"), kStyleHidden,
                        CStringUtf8(), m_waitListState.get());
    m_refreshedOnce = false;
}

void CTableDialogCommon::createActionButtons() {
    m_actionButtons.clear();
    gui::CResLoader& loader = getResLoader();
    for (int n = 1; n <= kMaxActionButtons; ++n) {
        const CStringUtf8 path = nodePath(("/btnaction" + std::to_string(n)).c_str());
        if (!loader.hasNode(path))
            break;
        std::unique_ptr<gui::IActionButton> button = gui::IActionButton::create(kind(), this);
        loader.createActionButton(this, kFirstActionButtonId + n - 1, path, kStyleHidden,
                                  button.get());
        for (const CStringUtf8& key : button->actionNames()) {
            const std::int32_t code = playerActionConverter().byName(key).value;
            if (code == 0)
                throw kel::base::EInvalidArgument(formatWithArg1(
                    "An invalid player action key: %1. Please check action button nodes in the "
                    "resource file!",
                    key));
            button->addActionCode(code);
        }
        m_actionButtons.push_back(std::move(button));
    }
    if (m_actionButtons.empty())
        throw kel::base::ELogicError("Table: action buttons not configured!");
}

bool CTableDialogCommon::canStandUp() const {
    cdm::CClientDataModel* model = dataModel();
    return model && model->loggedInPlayerId() != 0 && isClientSeated() && m_table.tour == 0 &&
           !model->isRequestPendingWith(kLeaveWithoutUnsubscribeRequest, m_table.tableId, "tableId",
                                        kBothDispatchers);
}

void CTableDialogCommon::refresh() {
    CTableDialogBase::refresh();
    const std::int64_t now = m_clock();
    if (m_refreshedOnce && now - m_lastRefreshMs < kRefreshPeriodMs)
        return;
    m_refreshedOnce = true;
    m_lastRefreshMs = now;
    ++m_fullRefreshes;
    if (m_standUp->window().isCreated())
        m_standUp->window().setEnabled(canStandUp());
    for (const auto& button : m_actionButtons)
        updateActionButtonEnabled(*button);
    refreshWaitList();
}

void CTableDialogCommon::refreshWaitList() {
    if (!m_joinWaitList->window().isCreated() || !m_leaveWaitList->window().isCreated() ||
        !m_waitListState->window().isCreated())
        return;
    bool join = false;
    bool leave = false;
    bool label = false;
    cdm::CClientDataModel* model = dataModel();
    if (m_table.tour == 0 && !isClientSeated() && model) {
        const bool joinPending = model->isRequestPendingWith2(
            kJoinWaitListRequest, m_table.tableId, "tableId", 1, "join", kGameDispatcher);
        const bool leavePending = model->isRequestPendingWith2(
            kJoinWaitListRequest, m_table.tableId, "tableId", 0, "join", kGameDispatcher);
        const bool listed =
            model->tablesStore().isInWaitList(m_table.tableId, model->loggedInPlayerId());
        const bool full =
            m_helper && gui::occupiedSeatCount(*m_helper->drawingState) >= m_table.seats;
        if (joinPending || (!leavePending && listed)) {
            leave = label = true;
        } else if (leavePending || full) {
            join = label = true;
        }
    }
    m_joinWaitList->window().show(join);
    m_leaveWaitList->window().show(leave);
    m_waitListState->window().show(label);
}

void CTableDialogCommon::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    QPointer<QObject> alive(windowObject());
    const bool hadWindow = alive != nullptr;
    const std::uint32_t id = m_table.tableId;
    try {
        switch (notification->kind()) {
            case kSeatReserved:
                onSeatReserved(*notification);
                break;
            case cdm::ntDisconnected:
                onGameServerDisconnected(*notification);
                break;
            case cdm::ntConnected:
                onGameServerConnected(*notification);
                break;
            case cdm::ntMessage:
                onServerMessage(*notification);
                break;
            case cdm::ntResponse:
                if (notification->requester() == static_cast<const gui::IZevazDialog*>(this) &&
                    notification->request() && notification->reply() &&
                    notification->request()->typeId() == kBuyInRangeRequest &&
                    notification->reply()->typeId() == kBuyInRangeReply) {
                    const CMessage& reply = *notification->reply();
                    openBuyInDialog(reply.get(keys::SitDownBuyInRangeResponse::minAmount),
                                    reply.get(keys::SitDownBuyInRangeResponse::maxAmount));
                }
                break;
            case cdm::ntGameUpdated:
                if (notification->objectId() == id)
                    moveToNextStep(false);
                break;
            case cdm::ntGameNew:
                if (notification->objectId() == id)
                    onGameNew();
                break;
            case cdm::ntGameNewRound:
                if (notification->objectId() == id)
                    onGameOrRoundStarted(false);
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onNotification ", notification->kind(), ": ", e.what());
    }
    if (hadWindow && !alive)
        return;  // a handler closed the window
    CTableDialogBase::onNotification(notification);
}

bool CTableDialogCommon::isOwnServerNotice(const cdm::CNotification& notification,
                                           bool connected) const {
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tableId == 0 || notification.objectId() != m_table.tour)
        return false;
    const cdm::CServerCB* server = model->serverManager().getServerForTable(m_table.tableId);
    return server && server->tag() == notification.tag() && server->isConnected() == connected;
}

void CTableDialogCommon::onGameServerDisconnected(const cdm::CNotification& notification) {
    if (!isOwnServerNotice(notification, false))
        return;
    m_disconnected = true;
    m_resubscribing = false;
    if (m_helper) {
        m_helper->restartMoveTimer();
        m_helper->timeLeftMs = 0;
    }
    showDisconnectedOverlay(getString("dlg.table.disconnected"));
    forceRefresh();
}

void CTableDialogCommon::onGameServerConnected(const cdm::CNotification& notification) {
    if (!isOwnServerNotice(notification, true))
        return;
    m_disconnected = false;
    m_resubscribing = true;
    hideDisconnectedOverlay();
    cdm::CClientDataModel* model = dataModel();
    model->requestSubscribeTable(m_table.tableId, m_entry,
                                 model->tablesStore().getTablePassword(m_table.tableId),
                                 static_cast<gui::IZevazDialog*>(this));
    forceRefresh();
}

void CTableDialogCommon::onSeatReserved(const cdm::CNotification& notification) {
    if (notification.objectId() == m_table.tableId && dataModel())
        dataModel()->requestTableSitDownBuyInRange(m_table.tableId,
                                                   static_cast<gui::IZevazDialog*>(this));
}

void CTableDialogCommon::onServerMessage(const cdm::CNotification& notification) {
    const CMessage* message = notification.reply();
    if (!message)
        return;
    if (message->typeId() == kTableClosedMessage) {
        if (!m_closing && message->get(keys::TableClosed::tableId) == m_table.tableId)
            onTableClosed();
    } else if (message->typeId() == kTableEventMessage) {
        (void)message;  // the table events are the poker window's (not built yet)
    }
}

void CTableDialogCommon::onTableClosed() {
    if (m_closing)
        return;
    m_closing = true;
    QPointer<QObject> alive(windowObject());
    warningBoxAsync(getString("info-message.table.closed"), getString("common-string.gameserver"),
                    [this, alive](int, bool) {
                        if (alive)
                            closeDialog(-1);
                    });
}

void CTableDialogCommon::onGameNew() {
    onGameOrRoundStarted(true);
    moveToNextStep(false);
}

std::uint32_t CTableDialogCommon::handlerFlags() {
    return CTableDialogBase::handlerFlags() | hfOnRequestFailed;
}

// ---- seating -----------------------------------------------------------------------------

void CTableDialogCommon::takeSeat(std::int32_t seat, bool alreadyMine) {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !m_helper)
        return;
    const void* requester = static_cast<const gui::IZevazDialog*>(this);
    if (seat == 255 || seat < 0) {
        if (!isClientSeated() && gui::occupiedSeatCount(*m_helper->drawingState) < m_table.seats &&
            !model->isRequestPendingWith(kReserveSeatRequest, m_table.tableId, "tableId",
                                         kBothDispatchers)) {
            m_anySeatTries = 0;
            postTask(
                [this] {
                    try {
                        sitAtAnyFreeSeat();
                    } catch (const std::exception& e) {
                        KEL_LOG_ERROR(s_log, "sitAtAnyFreeSeat: ", e.what());
                    }
                },
                true);
        }
        return;
    }
    bool mine = true;
    bool reserved = true;
    if (!alreadyMine) {
        CClientGameStateBase latest;
        if (!m_helper->copyLatestState(latest))
            latest = *m_helper->drawingState;
        if (static_cast<std::size_t>(seat) >= latest.seats.size()) {
            KEL_LOG_ERROR(s_log, "takeSeat(): incorrect seat index ", seat,
                          ", max: ", latest.seats.size());
            return;
        }
        const CClientSeat& place = latest.seats[static_cast<std::size_t>(seat)];
        mine = place.id != 0 && place.id == model->loggedInPlayerId();
        reserved = (place.flags & kSeatHeldFlag) != 0;
    }
    m_selectedSeat = static_cast<std::uint32_t>(seat);
    if (!mine) {
        if (m_entry == 0)
            model->requestReserveSeat(m_table.tableId, seat, requester);
    } else if (reserved) {
        if (m_entry == 0)
            model->requestTableSitDownBuyInRange(m_table.tableId, requester);
        else
            model->requestSeatReconnect(m_table.tableId, m_entry, seat,
                                        model->tablesStore().getTablePassword(m_table.tableId),
                                        requester,
                                        cc::isFastFoldTable(m_table) && m_table.tour == 0);
    }
}

void CTableDialogCommon::onSeatClicked(std::uint32_t seat) {
    if (seat == 255 || !m_helper || !m_helper->canTakeSeat(seat))
        return;
    cdm::CClientDataModel* model = dataModel();
    if (model && model->loggedInPlayerId() != 0)
        takeSeat(static_cast<std::int32_t>(seat), false);
}

void CTableDialogCommon::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    CTableDialogBase::onMouseRelease(point, left, right);
    try {
        const std::uint32_t seat = seatAtPoint(point);
        if (seat != 255)
            onSeatClicked(seat);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseRelease: ", e.what());
    }
}

void CTableDialogCommon::sitAtAnyFreeSeat() {
    if (!m_helper)
        return;
    const CClientGameStateBase& state = *m_helper->drawingState;
    if (state.gameId == 0) {
        // The table's first state is not there yet: try again shortly, within a bound.
        if (++m_anySeatTries > kAnySeatMaxTries)
            return;
        QPointer<QObject> alive(windowObject());
        QTimer::singleShot(m_anySeatRetryMs, [this, alive] {
            if (!alive)
                return;
            try {
                sitAtAnyFreeSeat();
            } catch (const std::exception& e) {
                KEL_LOG_ERROR(s_log, "sitAtAnyFreeSeat: ", e.what());
            }
        });
        return;
    }
    if (isClientSeated())
        return;
    cdm::CClientDataModel* model = dataModel();
    if (!model || model->loggedInPlayerId() == 0)
        return;
    const std::uint32_t player = model->loggedInPlayerId();
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat)
        if (state.seats[seat].isOccupied() && state.seats[seat].id == player) {
            onSeatClicked(seat);
            return;
        }
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat)
        if (!state.seats[seat].isOccupied()) {
            onSeatClicked(seat);
            return;
        }
    forceRefresh();
}

void CTableDialogCommon::openBuyInDialog(std::int64_t minAmount, std::int64_t maxAmount) {
    cdm::CClientDataModel* model = dataModel();
    if (m_buyInBusy || !model || m_selectedSeat == 255)
        return;
    m_buyInBusy = true;
    m_newSeat = true;
    std::int64_t amount = minAmount;
    if (maxAmount >= 0 && amount > maxAmount)
        amount = maxAmount;
    // The password prompt of protected tables belongs to the lobby dialogs, above this window:
    // the password saved with the table is sent.
    model->requestSitDown(m_table.tableId, 1, static_cast<std::int32_t>(m_selectedSeat), amount,
                          model->tablesStore().getTablePassword(m_table.tableId),
                          static_cast<const gui::IZevazDialog*>(this));
    m_buyInBusy = false;
    m_newSeat = false;
    m_sitDownRefused = false;
}

void CTableDialogCommon::onRequestFailed(const cdm::CNotification* notification) {
    if (!notification || !notification->request() || !notification->reply())
        return;
    try {
        const CMessage& request = *notification->request();
        const CMessage& reply = *notification->reply();
        if (request.typeId() == kSitDownRequest && reply.typeId() == kResultReply) {
            const std::int32_t code = reply.get(keys::Result::resultCode);
            if (code == 6 || code == 1) {
                m_sitDownRefused = true;
                warningBoxAsync(reply.get(keys::Result::text), getString("common-string.server"),
                                {});
                if (m_table.tour == 0 && dataModel())
                    dataModel()->requestTableSitDownBuyInRange(
                        m_table.tableId, static_cast<const gui::IZevazDialog*>(this));
            }
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onRequestFailed: ", e.what());
    }
}

void CTableDialogCommon::onButtonClicked(scl::IButton* button) {
    CTableDialogBase::onButtonClicked(button);
}

void CTableDialogCommon::onCheckBoxClicked(scl::ICheckBox* /*box*/) {}

}  // namespace Zevaz::forms
