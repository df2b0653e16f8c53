#include "table/window/TableNotifications.h"

#include <QPointer>

#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "services/settings/AppSettings.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/money/BuyInRules.h"
#include "table/window/TableBinding.h"
#include "table/window/TableMoveClock.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Named apart: the table's sources are compiled in batches that share one scope.
namespace table_notices {

// Notification kinds the data model does not name.
constexpr std::int32_t kSeatReserved = 22;
constexpr std::int32_t kTableWindowOpened = 66;
constexpr std::int32_t kTableWindowClosed = 67;
constexpr std::int32_t kLobbyCustomText = 72;
constexpr std::int32_t kReplayStatesAdded = 81;
// Requests whose replies the window answers, and the messages the room sends it.
constexpr std::int32_t kBuyInRangeRequest = 191;
constexpr std::int32_t kBuyInRangeReply = 192;
constexpr std::int32_t kPlayExRequest = 307;
constexpr std::int32_t kTableStateRequest = 14;
constexpr std::int32_t kSitDownRefused = 6;
constexpr std::int32_t kTableEventMessage = 26;
constexpr std::int32_t kTableClosedMessage = 62;
constexpr std::int32_t kServerDownMessage = 89;
constexpr std::int32_t kGoToTableMessage = keys::GoToTable::info.typeId;
constexpr std::int32_t kClubParticipationNotify =
    keys::clubTableParticipationRequestNotify::clubId.typeId;
// Table sounds of the table events.
constexpr int kTableWarningSound1 = 6;
constexpr int kTableWarningSound2 = 7;
constexpr int kGameChangeSound = 11;
constexpr const char* kBountyBoxOffKey = "BountyMsgBox";
constexpr int kMoveClockTimer = gui::CTableMoveClock::kTimerId;
constexpr int kMoveClockSmoothTimer = gui::CTableMoveClock::kSmoothTimerId;

}  // namespace table_notices

namespace tn = table_notices;

namespace {

kel::base::logging::CLogger s_log("Client.TableCommon");

}  // namespace

CTableNotifications::CTableNotifications(const Reach& reach)
    : m_binding(reach.binding),
      m_texts(reach.texts),
      m_kind(reach.kind),
      m_host(reach.host),
      m_screen(reach.screen),
      m_window(reach.window),
      m_panels(reach.panels),
      m_play(reach.play),
      m_seating(reach.seating),
      m_tournament(reach.tournament) {}

bool CTableNotifications::dispatch(const cdm::CNotification& notification) {
    QPointer<QObject> alive(m_host.windowObject());
    const bool hadWindow = alive != nullptr;
    const std::uint32_t id = m_binding.table().tableId;
    const std::uint32_t tour = m_binding.table().tour;
    try {
        switch (notification.kind()) {
            case tn::kSeatReserved:
                onSeatReserved(notification);
                break;
            case kPlayerSeated:
                m_panels.showWelcome(notification);
                m_screen.refresh();
                break;
            case tn::kReplayStatesAdded: {
                // More stored states of the game shown: the walk goes on through them.
                const gui::CGameDataHelperBase* helper = m_binding.gameData();
                if (notification.objectId() == id && helper &&
                    notification.uintParamNamed("gameId") == helper->drawingState->gameId &&
                    notification.intParam() != 0)
                    m_play.stepOn();
                break;
            }
            case cdm::ntDisconnected:
                onGameServerDisconnected(notification);
                break;
            case cdm::ntConnected:
                onGameServerConnected(notification);
                break;
            case cdm::ntMessage:
                onServerMessage(notification);
                break;
            case cdm::ntResponse:
                onResponse(notification);
                break;
            case cdm::ntGameUpdated:
                if (notification.objectId() == id) {
                    checkSeatAfterReturn();
                    if (tour != 0)
                        m_tournament.updateStakesTexts();
                    m_play.reclaimHeldSeat();
                    m_play.stepOn();
                }
                break;
            case cdm::ntGameNew:
                if (m_host.isOwnGameNotice(notification))
                    m_play.onGameNew();
                break;
            case cdm::ntGameNewRound:
                if (m_host.isOwnGameNotice(notification))
                    m_play.onGameNewRound();
                break;
            case cdm::ntGameActionsChanged:
                if (m_host.isOwnGameNotice(notification))
                    m_play.onActionsChanged();
                break;
            case cdm::ntGameDealStarted:
                if (m_host.isOwnGameNotice(notification))
                    m_play.onGameDealStarted();
                break;
            case cdm::ntGameShowDownStarted:
                if (m_host.isOwnGameNotice(notification))
                    m_play.onGameShowDownStarted();
                break;
            case cdm::ntGameShowResultsStarted:
                if (m_host.isOwnGameNotice(notification))
                    m_play.onGameShowResultsStarted();
                break;
            case cdm::ntAuthorizationStateUpdated: {
                cdm::IDataModelBasics* model = m_binding.modelParts().basics;
                const bool loggedIn = model && model->currentPlayerId() != 0;
                if (m_subscribeAfterLogin && loggedIn)
                    subscribeAgain();
                if (loggedIn)
                    m_play.reclaimHeldSeat();
                m_panels.updateAccountButton();
                break;
            }
            case kOtherTableDrawn:
                if (notification.objectId() != id)
                    m_play.updateAwayState();
                break;
            case tn::kTableWindowOpened:
            case tn::kTableWindowClosed:
                m_play.updateAwayState();
                break;
            case kPlayerNoteChanged:
                m_window.onPlayerNoteChanged(notification.objectId());
                break;
            case cdm::ntLobbyStateUpdated:
                m_window.onLobbyStateUpdated();
                break;
            case kCustomTableText:
                if (notification.objectId() == id)
                    m_tournament.onCustomTableText(notification);
                break;
            case tn::kLobbyCustomText:
                m_window.onLobbyCustomText(notification);
                break;
            case cdm::ntTournamentLevelUpdate:
                if (tour != 0 && notification.objectId() == tour)
                    m_tournament.onTournamentLevelChanged();
                break;
            // The tournament's record changed (its state, a break, the next level's time): the
            // level area reads it at once rather than at its next tick, if it ticks at all.
            case cdm::ntTournamentUpdated:
                if (tour != 0 && notification.objectId() == tour)
                    m_tournament.updateStakesTexts();
                break;
            case cdm::ntTournamentEntryStatusUpdated:
                if (tour != 0 && notification.objectId() == tour)
                    m_tournament.onEntryStatusUpdated();
                break;
            case cdm::ntTournamentCommandDone:
            case cdm::ntTournamentCommandFailed:
                if (tour != 0 && notification.objectId() == tour)
                    m_tournament.onTournamentCommandResult(
                        notification, notification.kind() == cdm::ntTournamentCommandDone);
                break;
            case cdm::ntTournamentRebuyDone:
            case cdm::ntTournamentRebuyFailed:
            case cdm::ntTournamentRebuyNotAllowed:
                m_tournament.onRebuyResult(notification);
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onNotification ", notification.kind(), ": ", e.what());
    }
    return !hadWindow || alive;  // a handler may close the window
}

void CTableNotifications::onResponse(const cdm::CNotification& notification) {
    if (notification.requester() != m_host.requester() || !notification.request() ||
        !notification.reply())
        return;
    const CMessage& request = *notification.request();
    const CMessage& reply = *notification.reply();
    if (request.typeId() == tn::kBuyInRangeRequest && reply.typeId() == tn::kBuyInRangeReply)
        m_seating.openBuyInDialog(buyInRangeFromReply(reply, utcNowAsString()));
    // The sink hands the window the range request's failures as answers: without a range
    // the seat cannot be taken, and the player must hear of it, in the room's words when it
    // refused the seat (his limits, say) before any amount was offered.
    else if (request.typeId() == tn::kBuyInRangeRequest && reply.typeId() == cdm::mtResult) {
        if (!cdm::isClientMadeFailure(notification) && reply.get(keys::Result::resultCode) != 0 &&
            !reply.get(keys::Result::text).isEmpty())
            m_seating.onRequestFailed(request, reply, cdm::isAskedByPlayer(notification));
        else
            m_seating.onReplyLost(request);
    } else if (request.typeId() == tn::kTableStateRequest && reply.typeId() != cdm::mtResult)
        m_tableStateAskedAgain = false;
    // Code 1 comes as a failed request; the other refusal arrives as a reply.
    else if (request.typeId() == tn::kPlayExRequest)
        m_play.onPlayReply(reply);
    else if (request.typeId() == cdm::mtSitDown && reply.typeId() == cdm::mtResult &&
             reply.get(keys::Result::resultCode) == tn::kSitDownRefused)
        m_seating.onSitDownRefused(reply);
}

void CTableNotifications::onRequestFailed(const cdm::CNotification& notification) {
    if (!notification.request() || !notification.reply())
        return;
    // The table's subscription lost with its connection, or left unanswered: the overlay
    // already tells the player, and the next connection subscribes the table again. Refused
    // or answered unreadably, the window closes (the application manager closes it, saying
    // why).
    if (notification.request()->typeId() == keys::SelectTable::tableId.typeId) {
        if (notification.intParamNamed(cdm::kResponseAnswerUnreadable) == 0 &&
            cdm::isClientMadeFailure(notification))
            KEL_LOG_INFO(
                s_log, "table ", m_binding.table().tableId,
                ": its subscription went unanswered; it is asked again on the next connection");
        return;
    }
    try {
        // A reply that never arrived whole tells nothing of what the room did: no refusal box.
        const CMessage& request = *notification.request();
        const bool lost = cdm::isClientMadeFailure(notification);
        if (lost && request.typeId() == tn::kTableStateRequest) {
            // Lost with its connection, the state comes with the table's return.
            if (notification.intParamNamed(cdm::kResponseConnectionLost) == 0)
                onTableStateLost();
            return;
        }
        if (lost && request.typeId() == cdm::mtSitDown) {
            m_seating.onReplyLost(request);
            return;
        }
        m_seating.onRequestFailed(request, *notification.reply(),
                                  cdm::isAskedByPlayer(notification));
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onRequestFailed: ", e.what());
    }
}

void CTableNotifications::onTableStateLost() {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t tableId = m_binding.table().tableId;
    if (m_tableStateAskedAgain || !model) {
        KEL_LOG_WARN(s_log, "table ", tableId,
                     ": its state was lost again; asked at the next turn");
        return;
    }
    m_tableStateAskedAgain = true;
    parts.tableRequests->requestTableState(tableId, m_host.requester());
}

// ---- the game server's drop and return ---------------------------------------------------------

bool CTableNotifications::isOwnServerNotice(const cdm::CNotification& notification,
                                            bool connected) const {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const CTableInfoPermanent& table = m_binding.table();
    if (!model || table.tableId == 0 || notification.objectId() != table.tour)
        return false;
    const auto server = parts.serverManager->getServerForTable(table.tableId);
    // Connected once the server has answered: one that accepts and stays silent is still lost.
    return server && server->tag() == notification.tag() && server->isAnswered() == connected;
}

void CTableNotifications::onGameServerDisconnected(const cdm::CNotification& notification) {
    if (!isOwnServerNotice(notification, false))
        return;
    m_disconnected = true;
    m_connected = false;
    m_resubscribing = false;
    // Kept over a second loss before the room told how the table stands.
    m_seatedWhenLost = m_seatedWhenLost || m_host.isClientSeated();
    m_seatToCheck = false;
    m_host.killTimer(kTableStateTimer);
    // The acting seat's clock stands where it was until the room tells how the turn went on:
    // nobody's time runs out for a connection the room may hold for him meanwhile.
    if (gui::CGameDataHelperBase* helper = m_binding.gameData()) {
        helper->updateTimeLeft();
        helper->moveClockHeld = true;
    }
    m_host.killTimer(tn::kMoveClockTimer);
    m_host.killTimer(tn::kMoveClockSmoothTimer);
    m_subscribeAfterLogin = false;
    // Once the attempt that found the room silent and the next one brought no answer the
    // player learns that the room is silent, not only that it is being reached again.
    const bool silent =
        notification.intParamNamed("unansweredAttempts") >= cdm::kUnansweredAttemptsToTell;
    m_screen.showDisconnectedOverlay(
        m_texts.getString(silent ? "dlg.table.no-answer" : "dlg.table.disconnected"));
    // Nothing he clicks could reach the room: the action area empties and the turn no longer
    // calls him to this table.
    m_screen.leaveForegroundQueue();
    m_play.onActionsChanged();
    m_screen.refresh();
}

void CTableNotifications::onGameServerConnected(const cdm::CNotification& notification) {
    if (!isOwnServerNotice(notification, true))
        return;
    m_disconnected = false;
    m_connected = true;
    m_connectNumber = m_host.connectNumber();
    m_resubscribing = true;
    // A seated player comes back as himself: asked before he is logged in again, the room
    // answers as to a watcher, and the table would show his seat gone and the layout of a
    // player logged out. The table waits for the login, a while at most.
    cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    if (m_host.isClientSeated() && model->currentPlayerId() == 0) {
        if (!m_subscribeAfterLogin) {
            m_subscribeAfterLogin = true;
            m_loginAwaitedSinceMs = m_host.now();
        }
        m_screen.refresh();
        return;
    }
    subscribeAgain();
}

void CTableNotifications::subscribeAgain() {
    const auto& parts = m_binding.modelParts();
    m_subscribeAfterLogin = false;
    // Only a player logged in again is answered as himself: a watcher's answer tells nothing
    // of his seat.
    const cdm::IDataModelBasics* const loginModel = parts.basics;
    // At a tournament table a seat no longer his is his place, not chips back in his account.
    m_seatToCheck = m_seatedWhenLost && m_binding.table().tour == 0 && loginModel &&
                    loginModel->currentPlayerId() != 0;
    m_seatedWhenLost = false;
    // The clock follows the room's state again from the next one drawn.
    if (gui::CGameDataHelperBase* helper = m_binding.gameData())
        helper->moveClockHeld = false;
    m_screen.hideDisconnectedOverlay();
    m_panels.updateAccountButton();
    const std::uint32_t tour = m_binding.table().tour;
    cdm::IDataModelBasics* model = parts.basics;
    // A finished tournament's table shows how it ended: the room has nothing to join again.
    const std::int32_t state =
        tour != 0 && model ? parts.tournamentsStore->getTournamentInfo(tour).state : 0;
    if (state == 'D' || state == 'C') {
        KEL_LOG_INFO(s_log, "table ", m_binding.table().tableId, ": its tournament ", tour,
                     " is over; not joined again");
        m_screen.refresh();
        return;
    }
    subscribeTable();
    // The room forgot the tournament's subscription with the connection, while the data model
    // still counts the window among its subscribers: only a forced one reaches the room.
    if (tour != 0) {
        parts.tournamentRequests->requestSubscribeTournament(tour, m_host.requester(), true);
        parts.tournamentRequests->requestPlayerInTournamentStatus(tour, m_binding.entry(),
                                                                  m_host.requester());
    }
    m_screen.refresh();
}

void CTableNotifications::checkSeatAfterReturn() {
    if (!m_seatToCheck || m_disconnected)
        return;
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    CClientGameStateBase latest;
    if (!helper || !helper->copyLatestState(latest))
        return;
    m_seatToCheck = false;
    if (latest.clientIdx != kNoSeat)
        return;
    // The room no longer seats him (it restarted, or dropped the seat while he was away): his
    // stack went back to his account, which the lobby shows anew.
    KEL_LOG_INFO(s_log, "table ", m_binding.table().tableId,
                 ": the player's seat was lost with the connection");
    if (cdm::CAccountRequests* requests = m_binding.modelParts().accountRequests)
        requests->requestBalance(nullptr);
    m_screen.showBox(false, m_texts.getString("info-message.table.seat-lost"),
                     m_texts.getString("common-string.gameserver"), {});
}

void CTableNotifications::requestTableAgain() {
    cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    const std::uint32_t tableId = m_binding.table().tableId;
    namespace k = keys::SelectTable;
    if (!model || m_disconnected || tableId == 0 ||
        model->pendingRequests().isRequestPendingWith(k::tableId.typeId, tableId, k::tableId.name,
                                                      cdm::kGameDispatcher))
        return;  // a reconnect selects the table anyway
    subscribeTable();
}

void CTableNotifications::subscribeTable() {
    const auto& parts = m_binding.modelParts();
    const std::uint32_t tableId = m_binding.table().tableId;
    parts.tableRequests->requestSubscribeTable(tableId, m_binding.entry(),
                                               parts.tablesStore->getTablePassword(tableId),
                                               m_host.requester());
}

void CTableNotifications::noteConnection(bool connected, std::uint64_t connectNumber) {
    m_connected = connected;
    m_connectNumber = connectNumber;
}

void CTableNotifications::watchConnection() {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    if (!model)
        return;
    const CTableInfoPermanent& table = m_binding.table();
    const auto server = parts.serverManager->getServerForTable(table.tableId);
    const bool up = server && server->isAnswered();
    // The login a seated player's return waits for has not come: the table follows the room
    // as it will answer, rather than say it reconnects for ever.
    if (m_subscribeAfterLogin && up && m_host.now() - m_loginAwaitedSinceMs >= kLoginAwaitMs) {
        KEL_LOG_INFO(s_log, "table ", table.tableId,
                     ": subscribed again without the login it waited for");
        subscribeAgain();
        return;
    }
    // Connected again since the subscription while no notice said so (the drop and the
    // reconnect both fell between two looks): the room has forgotten the subscription.
    const bool missed =
        m_connected && up && m_connectNumber != 0 && server->connectNumber() != m_connectNumber;
    if ((m_disconnected && up) || missed) {
        KEL_LOG_INFO(s_log, "Reconnection detected by timer, table ID = ", table.tableId);
        cdm::CNotification notice(cdm::ntConnected, table.tour);
        notice.setTag(server->tag());
        onGameServerConnected(notice);
    } else if (m_connected && !up) {
        KEL_LOG_INFO(s_log, "Disconnection detected by timer, table ID = ", table.tableId);
        cdm::CNotification notice(cdm::ntDisconnected, table.tour);
        if (server)
            notice.setTag(server->tag());
        onGameServerDisconnected(notice);
    }
}

void CTableNotifications::onSeatReserved(const cdm::CNotification& notification) {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    if (notification.objectId() == m_binding.table().tableId && model)
        parts.tableRequests->requestTableSitDownBuyInRange(m_binding.table().tableId,
                                                           m_host.requester());
}

// ---- the room's messages, table events and closing ---------------------------------------------

void CTableNotifications::onServerMessage(const cdm::CNotification& notification) {
    const CMessage* message = notification.reply();
    if (!message)
        return;
    const bool wasSeated = m_host.isClientSeated();
    QPointer<QObject> alive(m_host.windowObject());
    if (message->typeId() == tn::kClubParticipationNotify) {
        // The club's requests to play here changed: the club buy-in controls follow.
        namespace k = keys::clubTableParticipationRequestNotify;
        const CTableInfoPermanent& table = m_binding.table();
        if (table.club != 0 && message->get(k::clubId) == table.club &&
            message->get(k::tableId) == table.tableId)
            m_screen.refresh();
        return;
    }
    if (message->typeId() == tn::kTableClosedMessage) {
        if (!m_closing && message->get(keys::TableClosed::tableId) == m_binding.table().tableId)
            onTableClosed();
    } else if (message->typeId() == tn::kServerDownMessage) {
        if (!m_closing)
            m_screen.closeWindow("the game server goes down (ServerDown)");
    } else if (message->typeId() == tn::kTableEventMessage) {
        onTableEvent(*message);
    } else if (message->typeId() == tn::kGoToTableMessage) {
        onGoToTable(*message);
    }
    // Just seated: the player may greet the table without a click into the input.
    if (alive && m_kind.chatInput && !wasSeated && m_host.isClientSeated())
        m_kind.chatInput->focusInput();
}

void CTableNotifications::onGoToTable(const CMessage& message) {
    namespace k = keys::GoToTable;
    if (message.get(k::playerEntryIdx) != m_binding.entry() ||
        message.get(k::info).tableId != m_binding.table().tableId)
        return;
    // The entry came (back) to this table: the lines of where it sat before are not this
    // table's, and the table is reached, whatever the connection's loss said.
    if (m_kind.chat)
        m_kind.chat->clearTableChat();
    m_screen.hideDisconnectedOverlay();
}

void CTableNotifications::onTableEvent(const CMessage& message) {
    if (m_host.isOtherTablesEvent(message))
        return;
    const CTableEvent event = message.get(keys::TableEvent::event);
    QPointer<QObject> alive(m_host.windowObject());
    switch (event.eventType) {
        case 1:
        case 21:
            onTableClosed();
            break;
        case 2:
        case 10:
            m_screen.playTableSound(tn::kTableWarningSound1);
            break;
        case 3:
        case 11:
        case 12:
        case 20:
            m_screen.playTableSound(tn::kTableWarningSound2);
            break;
        // The boxes wait for the player without blocking: notifications for this window go
        // on meanwhile.
        case 4:
            m_screen.bringToForeground();
            m_screen.showBox(false, event.text, m_texts.getString("common-string.gameserver"), {});
            break;
        case 5:
            m_tournament.onTournamentFinishedEvent(event.text);
            break;
        case 6:
            m_tournament.onTournamentOut(event.text);
            break;
        case 7:
        case 8:
            m_tournament.updateStakesTexts();
            m_screen.closeChildDialogs();
            m_screen.bringToForeground();
            if (event.eventType == 7)
                m_screen.showBox(true, m_texts.getString("info-message.tournament.time-ended"),
                                 m_texts.getString("common-string.gameserver"), {});
            else
                m_screen.showBox(false, event.text, m_texts.getString("common-string.gameserver"),
                                 [this, alive] {
                                     if (alive)
                                         m_tournament.offerReentry();
                                 });
            break;
        case 16:
            // The player may turn the bounty box off there or in the lobby's menu.
            if (cc::CAppSettings().getBool(tn::kBountyBoxOffKey, false))
                break;
            m_screen.bringToForeground();
            m_screen.showBountyBox(event.text, tn::kBountyBoxOffKey);
            break;
        case 17:
            m_screen.playTableSound(tn::kGameChangeSound);
            m_screen.showPopupInfo(event.text);
            break;
        case 18:
        case 19:
            m_screen.showPopupInfo(event.text);
            break;
        default:
            break;
    }
}

void CTableNotifications::onTableClosed() {
    m_window.stopRealMoneyReminder();
    if (m_closing)
        return;
    m_closing = true;
    // The tournament's result box, shown or still to be shown, closes the window.
    if (m_tournament.tournamentEndPending())
        return;
    // The open message boxes close by themselves after a while.
    m_host.setTimer(kBoxAutoCloseTimer, kBoxAutoCloseFirstMs, true);
    QPointer<QObject> alive(m_host.windowObject());
    m_screen.showBox(true, m_texts.getString("info-message.table.closed"),
                     m_texts.getString("common-string.gameserver"), [this, alive] {
                         if (alive)
                             m_screen.closeWindow("the room closed the table");
                     });
}

}  // namespace Zevaz::forms
