// The main lobby's reactions to the data model: notifications, server connection states, list
// replies, lobby statistics and the lobby chat.

#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/manager/AppManager.h"
#include "base/system/Random.h"
#include "controls/grid/GridQt.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyChat.h"
#include "lobby/shared/LobbyNotifications.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/RecordMath.h"
#include "services/avatars/AvatarDownloader.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

void CMainLobby::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    // The lobby's own handling comes first, so that the framework's closing refresh shows it;
    // a handler may close the window, and then the framework has nothing left to update.
    const QPointer<QObject> alive = qtObject();
    const bool hadObject = !alive.isNull();
    if (m_built)
        handleNotification(notification);
    if (hadObject && !alive.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

void CMainLobby::handleNotification(const cdm::CNotification* notification) {
    cdm::CClientDataModel& model = *dataModel();
    CLobbyNotificationState state;
    state.lobby = this;
    state.loggedIn = model.isConfigured() && model.session().loggedIn;
    state.playerId = model.currentPlayerId();
    state.avatarId = state.loggedIn ? model.account().details().avatar : 0;
    state.tablesShown = m_views->isTablesView();
    state.tournamentsShown = m_views->isTournamentView();
    switch (lobbyActionFor(*notification, state)) {
        case ELobbyAction::kConnectionState:
            showServerStates(notification);
            break;
        case ELobbyAction::kDisconnected:
            showServerStates(notification);
            if (notification->tag() == "lobby") {
                killTimer(kStatsTimerId);
                // A ticket list asked of the lost connection never comes.
                m_details->onLobbyLost();
            }
            m_lists->onDisconnected(*notification);
            if (notification->tag() == "lobby")
                m_statusStrip->clearFigures();
            refresh();
            break;
        case ELobbyAction::kReady:
            showServerStates(notification);
            m_banners->pointAtPages();
            m_lists->onRoomReady();
            m_account->update();
            // The first time the room is ready the login is offered, once per run; not over
            // the close question, whose answer would wait for the login window to end, nor
            // over a refused certificate's box, after which the program ends.
            if (!m_manager.mainWindowFlags().firstReadyLoginDone) {
                m_manager.mainWindowFlags().firstReadyLoginDone = true;
                postTask(
                    [this] {
                        cdm::CClientDataModel& m = *dataModel();
                        if (m_controls->has("/btn_login") && m.isConfigured() &&
                            !m.session().loggedIn && !tableLeaving().exitRequested &&
                            !m_manager.certificateRefusalTold())
                            onButtonClicked(&m_controls->btn("/btn_login"));
                    },
                    true);
            }
            // A new client configuration may bring other spin-and-go levels.
            m_placedPanels->placeEmbedded();
            // The login button and the menu are enabled now, not with a later refresh.
            stampActivity();
            break;
        case ELobbyAction::kAuthorizationChanged:
            // Logged out (and why) said until he is logged in again; logged in again for a
            // while.
            if (m_connectionState->onAuthorizationChanged(*notification, state.loggedIn))
                setTimer(kSessionNoticeTimerId, kLoggedInAgainShownMs, false);
            m_account->update();
            m_lists->onAuthorizationChanged(state.loggedIn);
            // The room's figures follow the login almost at once, a few milliseconds apart
            // from client to client.
            if (model.isConfigured())
                setTimer(kStatsTimerId,
                         static_cast<int>(std::lround(kel::base::system::randomInRange(5, 10))),
                         false);
            // The buttons, the title and the menu follow a login or a logout at once, even
            // within the half second in which other refreshes wait.
            stampActivity();
            break;
        case ELobbyAction::kAccountUpdated:
            m_account->update();
            stampActivity();
            break;
        case ELobbyAction::kPlayerArea:
            m_account->update();
            break;
        case ELobbyAction::kAvatarPicture:
            m_account->updateAvatar();
            break;
        case ELobbyAction::kConfigUpdated:
            m_lists->applyUpdateIntervals();
            break;
        case ELobbyAction::kLobbyStatistics:
            updateLobbyStatistics();
            setTimer(kStatsTimerId, m_lists->statsIntervalMs(), false);
            break;
        case ELobbyAction::kGameServerProblem:
            if (m_lists->concernsShownTables(*notification)) {
                if (m_statusBar->isCreated()) {
                    m_statusBar->setPaneValue("gameserver", "- " + notification->tag());
                    m_statusBar->setPaneImage("gameserver", "bad");
                }
                m_boxes.show(*this, scl::CBoxPerCause::EIcon::Warning, "game-server-problem",
                             notification->tag(), "Vostra Zevaz");
            }
            break;
        case ELobbyAction::kTableUpdated:
            if (m_views->isTablesView()) {
                m_shownList->followTablesStore();
                if (notification->kind() == cdm::ntTableUpdated)
                    m_selection->onTableUpdated(
                        notification->objectId(),
                        notification->intParamNamed(cdm::kTableUpdateWithSeats) != 0);
            }
            break;
        case ELobbyAction::kTournamentUpdated:
            m_details->onTournamentUpdated(notification->objectId());
            break;
        case ELobbyAction::kTournamentInfo:
            m_details->onTournamentInfoArrived();
            break;
        case ELobbyAction::kTournamentsList:
            // The player's registrations changed: the room's figures (the registered count
            // among them) are asked for again.
            if (notification->kind() == LobbyKinds::kPlayerTournamentsChanged &&
                m_views->isTournamentView())
                m_lists->requestCurrent();
            m_lists->rebuild();
            m_details->updateArea();
            break;
        case ELobbyAction::kTablesFilterChanged:
        case ELobbyAction::kTournamentsFilterChanged:
            m_lists->rebuild();
            m_details->updateArea();
            break;
        case ELobbyAction::kChat:
            onChatMessage(*notification->reply());
            break;
        case ELobbyAction::kSwitchSection:
            m_lists->rebuild();
            m_lists->requestCurrent();
            break;
        case ELobbyAction::kTableClosed:
            m_lists->onTableClosed(*notification->reply());
            break;
        case ELobbyAction::kTablesList:
            m_lists->onTablesListReceived(*notification);
            break;
        case ELobbyAction::kCustomText:
            m_placedPanels->showCustomText(notification->tag(), notification->intParam() & 0xFFFF);
            break;
        case ELobbyAction::kTicketList:
            m_details->onTicketListReceived(*notification);
            break;
        case ELobbyAction::kPrizeDistribution:
            m_details->onPrizeDistributionReceived(*notification);
            break;
        case ELobbyAction::kCountries:
            m_playersGrid->loadCountryFlags();
            m_selection->showPlayers();
            break;
        case ELobbyAction::kNone:
            break;
    }
}

void CMainLobby::showServerStates(const cdm::CNotification* notification) {
    const CLobbyConnectionState::CChange change =
        m_connectionState->show(notification, m_views->isTablesView());
    // A ticket list asked of a lost connection never comes.
    if (change.lobbyLost)
        m_details->onLobbyLost();
    if ((change.lobbyConnected && m_views->isTournamentView()) ||
        (change.gameShown && change.gameConnected && m_views->isTablesView())) {
        m_lists->requestCurrent();
        m_lists->startTimer();
    }
    refresh();
}

void CMainLobby::updateLobbyStatistics() {
    // The main lobby's skins show no cash-games type counts: the money is the room's own.
    const std::optional<cdm::CLobbyStats> shown = m_statusStrip->showFigures('R');
    if (!shown) {
        m_placedPanels->jackpot().forget();
        return;
    }
    const cdm::CLobbyStats& stats = *shown;
    m_placedPanels->jackpot().show(stats.badBeatJackpot,
                                   dataModel()->currencies().getDefaultMoneyType());
    m_webPages->gameTypeBanner().tellJackpot(stats.badBeatJackpot);
}

void CMainLobby::onChatMessage(const CMessage& message) {
    appendLobbyChat(*m_chatWindow, message, *this);
}

}  // namespace Zevaz::forms
