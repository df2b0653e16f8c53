// The extended lobby's answers to the data model's notifications and its timers.

#include <QPointer>

#include <algorithm>

#include "base/system/DateTime.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/ExtendedRoomNotices.h"
#include "lobby/extended/ExtendedServerPanes.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/ProductTitle.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// ---- dispatch ----

void CMainLobbyExtended::onNotification(const cdm::CNotification* notification) {
    // A null notification ends here and does not reach the base class either.
    if (!notification)
        return;
    // A handler may close the window; the base then has nothing left to update.
    QPointer<QObject> alive = qtObject();
    // The guard turns null by itself when the window's Qt object is destroyed. After the handler
    // only locals are read until the guard proves the object still there, because reading a member
    // first would touch a window that may be gone. A window without a Qt object at the start skips
    // the base as well.
    const bool hadObject = !alive.isNull();
    handleNotification(*notification);
    if (hadObject && !alive.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

// Takes a snapshot of the login and the shown view, lets lobbyActionFor choose one action from it,
// and hands the notification to the helper that owns that part of the lobby. The snapshot is
// filled before any handler runs, so a handler that changes the tab does not alter the choice
// already made.
void CMainLobbyExtended::handleNotification(const cdm::CNotification& n) {
    cdm::CClientDataModel& model = *dataModel();
    CLobbyNotificationState state;
    // The window names itself as a plain pointer or as one of its bases.
    state.lobby = isRequester(n.requester()) ? n.requester() : static_cast<const void*>(this);
    // isConfigured() comes first, so the session is not asked while the model is unconfigured; the
    // player then counts as logged out.
    state.loggedIn = model.isConfigured() && model.session().loggedIn;
    state.playerId = model.currentPlayerId();
    state.tournamentsShown = m_tabs->isTournamentsView();
    // The two views are exact opposites: one of the flags is true and the other false in every
    // snapshot.
    state.tablesShown = !state.tournamentsShown;
    switch (lobbyActionFor(n, state)) {
        case ELobbyAction::kConnectionState:
            m_serverPanes->onConnectionStateChanged(&n);
            break;
        case ELobbyAction::kDisconnected:
            m_serverPanes->onDisconnected(n);
            break;
        // The panes take the new state first; onReady then refreshes the lobby mode and may post
        // the login prompt.
        case ELobbyAction::kReady:
            m_serverPanes->onConnectionStateChanged(&n);
            m_roomNotices->onReady();
            break;
        case ELobbyAction::kGameServerProblem:
            m_serverPanes->onGameServerProblem(n);
            break;
        case ELobbyAction::kAuthorizationChanged:
            m_roomNotices->onAuthorizationStateUpdated();
            break;
        case ELobbyAction::kCustomText:
            m_roomNotices->onTextMessage(n);
            break;
        case ELobbyAction::kAccountUpdated:
            if (model.session().loggedIn)
                postTask([] {}, true);
            break;
        case ELobbyAction::kPlayerArea:
            postTask([] {}, true);
            break;
        // The reply is dereferenced unchecked here and for a closed table, so both actions rest on
        // lobbyActionFor choosing them only for notifications that carry one.
        case ELobbyAction::kChat:
            onLobbyChat(*n.reply());
            break;
        case ELobbyAction::kSwitchSection:
            m_tabs->refreshLobbyMode();
            break;
        case ELobbyAction::kTournamentInfo:
            m_lists->onSelectedTournamentInfo();
            break;
        case ELobbyAction::kTableClosed:
            m_lists->onTableClosed(*n.reply());
            break;
        case ELobbyAction::kCountries:
            m_gridEvents->loadCountryFlags();
            break;
        case ELobbyAction::kPrizeDistribution:
            m_details->onPrizeDistributionReceived(n);
            break;
        case ELobbyAction::kTicketList:
            m_details->onTicketListReceived(n);
            break;
        case ELobbyAction::kTablesList:
            m_lists->onTablesList(n);
            break;
        case ELobbyAction::kConfigUpdated:
            m_lists->applyUpdateIntervals();
            break;
        case ELobbyAction::kLobbyStatistics:
            m_lists->updateCounters();
            // The next statistics follow one interval after each answer.
            setTimer(kStatsTimerId, m_lists->statsIntervalMs(), false);
            break;
        case ELobbyAction::kTableUpdated:
            // The tables store's whole-list news brings no table of its own here.
            if (n.kind() == cdm::ntTableUpdated)
                m_lists->onTableUpdated(n);
            break;
        // The notification gives only the id; the record itself is looked up in the store.
        case ELobbyAction::kTournamentUpdated:
            m_lists->onTournamentUpdated(model.tournamentsStore().getTournamentInfo(n.objectId()));
            break;
        case ELobbyAction::kTournamentsList:
            m_lists->rebuildTournamentsList();
            break;
        // Either filter leads to the same refresh, which works on whichever list is on show.
        case ELobbyAction::kTablesFilterChanged:
        case ELobbyAction::kTournamentsFilterChanged:
            m_lists->refreshList();
            break;
        // Nothing to do here, but onNotification still passes the notification on to the base
        // class.
        case ELobbyAction::kAvatarPicture:
        case ELobbyAction::kNone:
            break;
    }
}

// The lobby's own timers are told apart by id, and the base gets the same timer afterwards. A
// dispatched handler must therefore leave both the window and the timer alive.
void CMainLobbyExtended::onTimer(scl::CTimer* timer) {
    m_timers.dispatch(timer->id());
    CWidgetZevazDialog::onTimer(timer);
}

}  // namespace Zevaz::forms
