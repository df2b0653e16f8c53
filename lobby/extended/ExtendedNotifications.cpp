// The extended lobby's answers to the data model's notifications and its timers.

#include <QPointer>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "base/system/DateTime.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/ExtendedRoomNotices.h"
#include "lobby/extended/ExtendedServerPanes.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/ProductTitle.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// A notification kind without a name of its own.
constexpr std::int32_t kAccountSideChange = 75;

}  // namespace

// ---- dispatch ----

void CMainLobbyExtended::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    // A handler may close the window; the base then has nothing left to update.
    QPointer<QObject> alive = qtObject();
    const bool hadObject = !alive.isNull();
    cdm::CClientDataModel& model = *dataModel();
    const cdm::CNotification& n = *notification;
    const CMessage* reply = n.reply();
    const CMessage* request = n.request();
    switch (n.kind()) {
        case cdm::ntConnecting:
        case cdm::ntConnected:
        case cdm::ntGameServerReceived:
            m_serverPanes->onConnectionStateChanged(&n);
            break;
        case cdm::ntDisconnected:
            m_serverPanes->onDisconnected(n);
            break;
        case cdm::ntReady:
            m_serverPanes->onConnectionStateChanged(&n);
            m_roomNotices->onReady();
            break;
        case cdm::ntGameServerProblem:
            m_serverPanes->onGameServerProblem(n);
            break;
        case cdm::ntMessage:
            if (!reply)
                break;
            switch (reply->typeId()) {
                case LobbyMessages::kChat:
                    onLobbyChat(*reply);
                    break;
                case LobbyMessages::kServerDown:
                    if (n.tag() != "lobby")
                        refreshLobbyMode();
                    break;
                case LobbyMessages::kLobbyTournamentInfo:
                    if (isTournamentsView())
                        onSelectedTournamentInfo();
                    break;
                case LobbyMessages::kTableClosed:
                    onTableClosed(*reply);
                    break;
                case LobbyMessages::kCountries:
                    loadCountryFlags();
                    break;
                default:
                    break;
            }
            break;
        case cdm::ntResponse: {
            const std::int32_t asked = request ? request->typeId() : -1;
            if (asked == LobbyMessages::kPrizeDistributionRequest ||
                asked == LobbyMessages::kTicketListRequest) {
                // Another window's answer leaves this one's lines and registration alone.
                // The window names itself as a plain pointer or as its dialog.
                const void* to = n.requester();
                if (to != static_cast<const void*>(this) &&
                    to != static_cast<const gui::IZevazDialog*>(this) &&
                    to != static_cast<const IQueuedNotificationSink*>(this))
                    break;
                if (asked == LobbyMessages::kPrizeDistributionRequest)
                    m_details->onPrizeDistributionReceived(n);
                else
                    m_details->onTicketListReceived(n);
            } else if (reply && reply->typeId() == LobbyMessages::kTablesList) {
                onTablesList(n);
            }
            break;
        }
        case cdm::ntConfigUpdated:
            applyUpdateIntervals();
            break;
        case cdm::ntLobbyStateUpdated:
            updateCounters();
            // The next statistics follow one interval after each answer.
            setTimer(kStatsTimerId, m_statsIntervalMs, false);
            break;
        case cdm::ntAuthorizationStateUpdated:
            m_roomNotices->onAuthorizationStateUpdated();
            break;
        case cdm::ntAccountUpdated:
            if (model.session().loggedIn)
                postTask([this] { doNothing(); }, true);
            break;
        case cdm::ntTableUpdated:
            onTableUpdated(n);
            break;
        case cdm::ntTournamentUpdated:
            if (isTournamentsView())
                onTournamentUpdated(model.tournamentsStore().getTournamentInfo(n.objectId()));
            break;
        case cdm::ntTournamentsListUpdated:
            rebuildTournamentsList();
            break;
        case LobbyKinds::kPlayerTournamentsChanged:
            if (n.objectId() == model.playerId())
                rebuildTournamentsList();
            break;
        case LobbyKinds::kTablesFilterChanged:
            if (!isTournamentsView())
                refreshList();
            break;
        case LobbyKinds::kTournamentsFilterChanged:
            if (isTournamentsView())
                refreshList();
            break;
        case LobbyKinds::kCustomText:
            m_roomNotices->onTextMessage(n);
            break;
        case kAccountSideChange:
            postTask([this] { doNothing(); }, true);
            break;
        default:
            break;
    }
    if (hadObject && !alive.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

void CMainLobbyExtended::onSelectedTournamentInfo() {
    scl::CGrid* grid = currentGrid();
    const int row = grid && grid->isCreated() ? grid->selectedRow() : -1;
    if (row < 0) {
        reloadTournaments(true);
        return;
    }
    if (static_cast<std::size_t>(row) >= m_tournamentsList.rowCount())
        return;
    const std::uint32_t id = m_tournamentsList.rowAt(static_cast<std::uint32_t>(row)).id;
    const CTournamentInfoEx record = dataModel()->tournamentsStore().getTournamentInfo(id);
    if (record.id != id)
        return;
    reloadTournaments(false);
    onTournamentUpdated(record);
}

// ---- timers ----

void CMainLobbyExtended::requestSelectedDetails() {
    scl::CGrid* grid = currentGrid();
    const int row = grid && grid->isCreated() ? grid->selectedRow() : -1;
    if (row < 0)
        return;
    if (isTournamentsView()) {
        if (static_cast<std::size_t>(row) < m_tournamentsList.rowCount()) {
            const std::uint32_t id = m_tournamentsList.rowAt(static_cast<std::uint32_t>(row)).id;
            m_manager.requestTournamentInfo(id, this);
            m_manager.requestTournamentPrizes(id, this);
        }
    } else if (static_cast<std::size_t>(row) < m_tablesList.rowCount()) {
        dataModel()->requestTableState(m_tablesList.rowAt(static_cast<std::uint32_t>(row)).tableId,
                                       this);
    }
}

void CMainLobbyExtended::onTimer(scl::CTimer* timer) {
    m_timers.dispatch(timer->id());
    CWidgetZevazDialog::onTimer(timer);
}

}  // namespace Zevaz::forms
