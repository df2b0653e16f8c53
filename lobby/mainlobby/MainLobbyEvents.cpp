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
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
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

namespace {

// The game type letter of each list page below 32; 0 for the all-games page.
constexpr std::int32_t kPageLetters[32] = {0,   'H', 'O', 'P', 'X', 'G', '2', '3', 'Y', '4', 'S',
                                           'T', 'R', 'N', 'F', 'U', 'I', 'L', 'M', '1', 'D', 'B',
                                           'E', 'C', 'Q', 'J', '#', '6', 'K', 'A', 'V', 'W'};

}  // namespace

std::int32_t CMainLobby::gameTypeLetterOfPage(int page) {
    return page >= 0 && page < 32 ? kPageLetters[page] : 0;
}

std::int32_t CMainLobby::sectionGameType() const {
    return isTablesView() ? gameTypeLetterOfPage(m_currentView) : 0;
}

void CMainLobby::appendListedTables(std::int32_t gameType) {
    cdm::CClientDataModel& model = *dataModel();
    // The tables of a game server whose connection is lost stay out of the list until it is
    // back: the store keeps them, and a rebuild would otherwise offer their Play buttons again.
    std::map<std::uint32_t, bool> lost;
    const auto serverLost = [&model, &lost](std::uint32_t serverId) {
        const auto known = lost.find(serverId);
        if (known != lost.end())
            return known->second;
        const std::int32_t state = model.serverInfos().findById(serverId).connectionState;
        return lost[serverId] = state == 1 || state == 5 || state == 6;
    };
    for (const CTableInfo& table : model.tablesStore().getTables(gameType)) {
        if (!listsTableInSection(table, m_currentView) || serverLost(table.gameServerId))
            continue;
        m_tablesList.items.push_back(table);
        const utils::CLabelStyle style(table.style);
        if (style.valid)
            m_tablesList.styles[recordIdOf(table)] = style;
        else
            m_tablesList.styles.erase(recordIdOf(table));
    }
}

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
    state.playerId = model.playerId();
    state.avatarId = state.loggedIn ? model.account().details().avatar : 0;
    state.tablesShown = isTablesView();
    state.tournamentsShown = isTournamentView();
    switch (lobbyActionFor(*notification, state)) {
        case ELobbyAction::kConnectionState:
            showServerStates(notification);
            break;
        case ELobbyAction::kDisconnected:
            onDisconnected(*notification);
            break;
        case ELobbyAction::kReady:
            showServerStates(notification);
            m_banners->pointAtPages();
            applyUpdateIntervals();
            if (!m_listsTimerStarted) {
                m_listsTimerStarted = true;
                applyUpdateIntervals();
            }
            requestCurrentList();
            m_account->update();
            // The first time the room is ready the login is offered, once per run; not over
            // the close question, whose answer would wait for the login window to end, nor
            // over a refused certificate's box, after which the program ends.
            if (!m_manager.mainWindowFlags().firstReadyLoginDone) {
                m_manager.mainWindowFlags().firstReadyLoginDone = true;
                postTask(
                    [this] {
                        cdm::CClientDataModel& m = *dataModel();
                        if (has("/btn_login") && m.isConfigured() && !m.session().loggedIn &&
                            !tableLeaving().exitRequested && !m_manager.certificateRefusalTold())
                            onButtonClicked(&btn("/btn_login"));
                    },
                    true);
            }
            // A new client configuration may bring other spin-and-go levels.
            m_placedPanels->placeEmbedded();
            // The login button and the menu are enabled now, not with a later refresh.
            stampActivity();
            break;
        case ELobbyAction::kAuthorizationChanged:
            // Logged out by a lost connection: said until he is logged in again.
            m_connectionState->onAuthorizationChanged(
                state.loggedIn, notification->intParamNamed("connectionLost") == 1);
            m_account->update();
            if (isTournamentView() && m_currentView > 34) {
                // The player's own tournaments: the list follows the login at once.
                rebuildLists();
                if (state.loggedIn &&
                    !model.isRequestPending(LobbyMessages::kGetPlayerTournaments, 0))
                    model.requestPlayerTournaments(model.playerId(), this);
            } else if (isTournamentView()) {
                requestCurrentList(true);
            }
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
            applyUpdateIntervals();
            break;
        case ELobbyAction::kLobbyStatistics:
            updateLobbyStatistics();
            setTimer(kStatsTimerId, m_statsIntervalMs, false);
            break;
        case ELobbyAction::kGameServerProblem:
            onGameServerProblem(*notification);
            break;
        case ELobbyAction::kTableUpdated:
            if (isTablesView()) {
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
            if (notification->kind() == LobbyKinds::kPlayerTournamentsChanged && isTournamentView())
                requestCurrentList();
            rebuildLists();
            m_details->updateArea();
            break;
        case ELobbyAction::kTablesFilterChanged:
        case ELobbyAction::kTournamentsFilterChanged:
            rebuildLists();
            m_details->updateArea();
            break;
        case ELobbyAction::kChat:
            onChatMessage(*notification->reply());
            break;
        case ELobbyAction::kSwitchSection:
            rebuildLists();
            requestCurrentList();
            break;
        case ELobbyAction::kTableClosed:
            onTableClosed(*notification->reply());
            break;
        case ELobbyAction::kTablesList:
            onTablesListReceived(*notification);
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
            loadCountryFlags();
            m_selection->showPlayers();
            break;
        case ELobbyAction::kNone:
            break;
    }
}

void CMainLobby::onTablesListReceived(const cdm::CNotification& notification) {
    if (!isTablesView())
        return;
    std::int32_t requested = 0;
    if (const CMessage* request = notification.request()) {
        if (request->typeId() != LobbyMessages::kGetTablesList)
            return;
        requested = request->get(keys::GetTablesList::gameType);
    } else if (notification.objectId() != 0) {
        return;
    }
    // Matched before anything is dropped: a reply for another type, or for every type while
    // one type is shown, leaves the list as it is.
    if (requested != listRequestGameType())
        return;
    m_shownList->followTablesStore();
    // The selected row's details follow the fresh list at once.
    setTimer(kSelectionTimerId, 0, false);
    updateLobbyStatistics();
}

void CMainLobby::onTableClosed(const CMessage& message) {
    if (!isTablesView() || m_tablesList.items.empty())
        return;
    const std::uint32_t tableId = message.get(keys::TableClosed::tableId);
    scl::CGrid* grid = currentGrid();
    const int before = grid && grid->isCreated() ? grid->selectedRow() : -1;
    const bool wasSelected =
        before >= 0 && before < static_cast<int>(m_tablesList.rowCount()) &&
        m_tablesList.rowAt(static_cast<std::uint32_t>(before)).tableId == tableId;
    if (!m_shownList->removeTablesIf(
            [tableId](const CTableInfo& table) { return table.tableId == tableId; },
            m_sectionFilters->currentFilter()))
        return;
    // The selection stays in the list; its details are asked again, or no longer asked.
    m_selection->followRemovedRows(before, wasSelected);
    updateLobbyStatistics();
}

std::size_t CMainLobby::removeTablesOfServer(std::uint32_t serverId) {
    return m_shownList->removeTablesIf(
        [serverId](const CTableInfo& table) { return table.gameServerId == serverId; },
        m_sectionFilters->currentFilter());
}

void CMainLobby::onDisconnected(const cdm::CNotification& notification) {
    showServerStates(&notification);
    if (notification.tag() == "lobby") {
        killTimer(kStatsTimerId);
        // A ticket list asked of the lost connection never comes.
        m_details->onLobbyLost();
        if (isTournamentView()) {
            killTimer(kListsTimerId);
            m_listsTimerStarted = false;
            m_tournamentsList.clear();
            m_details->select(0);
            rebuildLists();
            m_details->updateArea();
        }
        m_statusStrip->clearFigures();
    } else if (isTablesView()) {
        const std::int32_t shown = listRequestGameType();
        const auto& types = notification.values();
        if (shown != 0 && std::find(types.begin(), types.end(), shown) != types.end()) {
            killTimer(kSelectionTimerId);
            killTimer(kListsTimerId);
            m_listsTimerStarted = false;
            m_tablesList.clear();
            m_selection->forgetTable();
            m_shownList->reload(false);
        } else {
            removeTablesOfServer(notification.uintParamNamed("serverId"));
        }
    }
    refresh();
}

void CMainLobby::onGameServerProblem(const cdm::CNotification& notification) {
    if (!isTablesView())
        return;
    cdm::CClientDataModel& model = *dataModel();
    const bool appServer = model.serverManager().findAppServer() != nullptr;
    const std::int32_t shown = listRequestGameType();
    const auto& types = notification.values();
    bool showIt = false;
    if (shown != 0)
        showIt = appServer && std::find(types.begin(), types.end(), shown) != types.end();
    else
        showIt = !(appServer && model.serverInfos().getFirstGameServer().connectionState == 4);
    if (!showIt)
        return;
    if (m_statusBar->isCreated()) {
        m_statusBar->setPaneValue("gameserver", "- " + notification.tag());
        m_statusBar->setPaneImage("gameserver", "bad");
    }
    warningBox(notification.tag(), "Vostra Zevaz");
}

void CMainLobby::showServerStates(const cdm::CNotification* notification) {
    const CLobbyConnectionState::CChange change =
        m_connectionState->show(notification, isTablesView());
    // A ticket list asked of a lost connection never comes.
    if (change.lobbyLost)
        m_details->onLobbyLost();
    if ((change.lobbyConnected && isTournamentView()) ||
        (change.gameShown && change.gameConnected && isTablesView())) {
        requestCurrentList();
        startListTimer();
    }
    refresh();
}

void CMainLobby::startListTimer() {
    setTimer(kListsTimerId,
             isTournamentView() ? m_tournamentsListIntervalMs : m_tablesListIntervalMs, true);
    m_listsTimerStarted = true;
}

void CMainLobby::updateLobbyStatistics() {
    // The main lobby's skins show no cash-games type counts: the money is the room's own.
    const std::optional<cdm::CLobbyStats> shown = m_statusStrip->showFigures('R');
    if (!shown)
        return;
    const cdm::CLobbyStats& stats = *shown;
    m_placedPanels->showJackpot(stats.badBeatJackpot,
                                dataModel()->currencies().getDefaultMoneyType());
    m_webPages->gameTypeBanner().tellJackpot(stats.badBeatJackpot);
}

void CMainLobby::onChatMessage(const CMessage& message) {
    appendLobbyChat(*m_chatWindow, message, *this);
}

}  // namespace Zevaz::forms
