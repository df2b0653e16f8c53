// The extended lobby's answers to the data model's notifications, the connection panes of its
// status bar, its timers with the clock, the play-money switch and its information panel.

#include <QPointer>

#include <algorithm>
#include <cmath>

#include "app/manager/AppManager.h"
#include "base/system/DateTime.h"
#include "base/system/Random.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/menu/InfoPanel.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/ProductTitle.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Notification kinds without a name of their own.
constexpr std::int32_t kServerTextMessage = 72;
constexpr std::int32_t kAccountSideChange = 75;

// A server's connection state once connected (the dialogs' own kConnected is another number).
constexpr std::int32_t kServerConnected = 4;
constexpr std::int32_t kTextMessageShown = 0x10000;

}  // namespace

bool& CMainLobbyExtended::autoLoginScheduled() {
    static bool scheduled = false;
    return scheduled;
}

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
            onConnectionStateChanged(&n);
            break;
        case cdm::ntDisconnected:
            onDisconnected(n);
            break;
        case cdm::ntReady:
            onReady(n);
            break;
        case cdm::ntGameServerProblem:
            onGameServerProblem(n);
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
                        m_tabs->refreshLobbyMode();
                    break;
                case LobbyMessages::kLobbyTournamentInfo:
                    if (m_tabs->isTournamentsView())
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
            onAuthorizationStateUpdated(n);
            break;
        case cdm::ntAccountUpdated:
            if (model.session().loggedIn)
                postTask([this] { doNothing(); }, true);
            break;
        case cdm::ntTableUpdated:
            onTableUpdated(n);
            break;
        case cdm::ntTournamentUpdated:
            if (m_tabs->isTournamentsView())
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
            if (!m_tabs->isTournamentsView())
                refreshList();
            break;
        case LobbyKinds::kTournamentsFilterChanged:
            if (m_tabs->isTournamentsView())
                refreshList();
            break;
        case kServerTextMessage:
            onTextMessage(n);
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

// ---- connection state ----

void CMainLobbyExtended::setServerPane(const char* pane, std::int32_t state, bool lobby,
                                       bool certificateRefused) {
    if (!m_statusBar->isCreated())
        return;
    CConnectionLook look{};
    if (!connectionLook(state, look, certificateRefused)) {
        // State 2 and unknown states: the lobby pane keeps its look, the game pane reads
        // inactive.
        if (lobby)
            return;
        connectionLook(0, look);
    }
    showConnectionPane(*m_statusBar, *this, pane, lobby, look);
}

void CMainLobbyExtended::onConnectionStateChanged(const cdm::CNotification* n) {
    cdm::CClientDataModel& model = *dataModel();
    const bool connectedNow = !n || n->kind() == cdm::ntConnected;
    if (!n || n->tag() == "lobby") {
        const cdm::CServerInfoEntry lobby = model.serverInfos().findByKind("lobby");
        const std::int32_t state = lobby.connectionState;
        if (state == kServerConnected && m_tabs->isTournamentsView() && connectedNow) {
            reloadTournaments(false);
            requestList(true);
            restartListTimer();
        }
        setServerPane("lobbyserver", state, true, lobby.certificateRefused);
        // A ticket list asked of a lost connection never comes.
        if (state == 1 || state == 5 || state == 6)
            m_details->onLobbyLost();
    }
    if (n && !(n->tag() == "game" && n->objectId() == 0))
        return;
    if (!hasAppServer() || m_tabs->isTournamentsView()) {
        if (m_statusBar->isCreated()) {
            m_statusBar->setPaneVisible("gameserver", false);
            setServerPane("gameserver", 0, false);
        }
        return;
    }
    if (n && !m_tabs->isCashGamesSubView() &&
        !n->containsValue(m_tabs->gameTypeOfTab(m_tabs->gameTypeTabs().checkedButton())))
        return;
    if (m_statusBar->isCreated())
        m_statusBar->setPaneVisible("gameserver", true);
    const cdm::CServerInfoEntry game = model.serverInfos().getFirstGameServer();
    setServerPane("gameserver", game.connectionState, false, game.certificateRefused);
    if (!m_tabs->isTournamentsView() && connectedNow) {
        requestList(true);
        restartListTimer();
    }
}

void CMainLobbyExtended::onDisconnected(const cdm::CNotification& n) {
    onConnectionStateChanged(&n);
    if (n.tag() == "lobby") {
        killTimer(kStatsTimerId);
        if (m_tabs->isTournamentsView()) {
            killTimer(kListsTimerId);
            m_refreshPending = false;
            m_tournamentsList.clear();
            m_tournamentRecords.clear();
            for (const char* path : {"/tournaments-grid", "/sitandgo-grid", "/spin-and-go-grid",
                                     "/my-tournaments-grid", "/promotions-grid"})
                if (scl::CGrid* grid = gridAt(path); grid && grid->isCreated())
                    grid->applySort();
            showSelectedTournamentInfo();
        }
        resetCounters();
        return;
    }
    if (m_tabs->isTournamentsView())
        return;
    const auto stopTableTimers = [this] {
        killTimer(kSelectionTimerId);
        killTimer(kListsTimerId);
        m_refreshPending = false;
    };
    const bool subView = m_tabs->isCashGamesSubView();
    if (!subView &&
        n.containsValue(m_tabs->gameTypeOfTab(m_tabs->gameTypeTabs().checkedButton()))) {
        stopTableTimers();
        m_tablesList.clear();
        m_tablePlayers.clear();
        for (const char* path : {"/game-tables-grid", "/game-tables-chinese-grid",
                                 "/game-tables-chinese-openface-grid", "/game-table-info-grid"})
            if (scl::CGrid* grid = gridAt(path); grid && grid->isCreated())
                grid->applySort();
    } else if (subView) {
        stopTableTimers();
        const std::size_t before = m_tablesList.items.size();
        for (const std::int32_t gameType : n.values())
            removeTablesOfGameType(gameType);
        if (m_tablesList.items.size() != before)
            if (scl::CGrid* grid = gridAt("/game-tables-grid"); grid && grid->isCreated())
                grid->applySort();
    }
}

void CMainLobbyExtended::onGameServerProblem(const cdm::CNotification& n) {
    cdm::CClientDataModel& model = *dataModel();
    bool report = false;
    if (!m_tabs->isTournamentsView() && !m_tabs->isCashGamesSubView() && hasAppServer() &&
        n.containsValue(m_tabs->gameTypeOfTab(m_tabs->gameTypeTabs().checkedButton())))
        report = true;
    else if (m_tabs->isCashGamesSubView())
        report = !(hasAppServer() &&
                   model.serverInfos().getFirstGameServer().connectionState == kServerConnected);
    if (!report)
        return;
    if (m_statusBar->isCreated()) {
        m_statusBar->setPaneValue("gameserver", "- " + n.tag());
        m_statusBar->setPaneImage("gameserver", "bad");
    }
    // The server's own words, as plain text.
    warningBox(n.tag(), kProductTitle);
}

void CMainLobbyExtended::onAuthorizationStateUpdated(const cdm::CNotification& /*n*/) {
    cdm::CClientDataModel& model = *dataModel();
    const bool loggedIn = model.session().loggedIn;
    if (m_userInfoPanel) {
        scl::IWindow* panel = m_userInfoPanel->panelForm().formWindow();
        if (panel && panel->isCreated()) {
            if (loggedIn && panel->isHidden())
                panel->show(true);
            else if (!loggedIn && !panel->isHidden())
                panel->show(false);
        }
    }
    if (m_tabs->isMyTournamentsView()) {
        refreshList();
        if (loggedIn && !model.isRequestPending(LobbyMessages::kGetPlayerTournaments, 0))
            model.requestPlayerTournaments(model.playerId(), this);
    } else if (m_tabs->isTournamentsView()) {
        requestList(true);
    }
    // The room's figures follow the login almost at once.
    if (model.isConfigured())
        setTimer(kStatsTimerId,
                 static_cast<int>(std::lround(kel::base::system::randomInRange(5.0, 10.0))), false);
}

void CMainLobbyExtended::onReady(const cdm::CNotification& n) {
    onConnectionStateChanged(&n);
    // One login prompt per program run, whichever window hears the news first.
    if (!autoLoginScheduled()) {
        autoLoginScheduled() = true;
        postTask(
            [this] {
                if (has("/btn_login"))
                    onButtonClicked(buttonAt("/btn_login"));
            },
            true);
    }
    m_tabs->refreshLobbyMode();
    m_tabs->relayout();
    scl::IButton* cash = m_tabs->gameTypeTabs().buttonAt(CExtendedLobbyTabs::kCashGamesTabIndex);
    if (cash && cash->window().isCreated() && m_tabs->gameTypeTabs().checkedButton() == cash)
        m_tabs->onCashGamesTypeTab(m_tabs->cashGamesTypeGroup().checkedId());
    m_banners->pointAtPages();
}

void CMainLobbyExtended::onTextMessage(const cdm::CNotification& n) {
    if ((n.intParam() & kTextMessageShown) == 0)
        return;
    deletePanel(m_customMessagePanel);
    if (!m_textMessagePanelMaker)
        return;
    const CStringUtf8 text = n.tag();
    const int number = n.intParam() & 0xFFFF;
    m_customMessagePanel = createPanel(
        this, [this, text, number] { return m_textMessagePanelMaker(*this, text, number); }, true,
        false);
    if (m_customMessagePanel)
        m_customMessagePanel->panelForm().formWindow()->show(true);
}

// ---- timers ----

void CMainLobbyExtended::requestSelectedDetails() {
    scl::CGrid* grid = currentGrid();
    const int row = grid && grid->isCreated() ? grid->selectedRow() : -1;
    if (row < 0)
        return;
    if (m_tabs->isTournamentsView()) {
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

// ---- play money ----

void CMainLobbyExtended::applyPlayMoneyState() {
    const bool play = has("/btn_play_money") && btn("/btn_play_money").isChecked();
    const std::pair<const char*, bool> labels[] = {
        {"/st_play_money_on", play},
        {"/st_play_money_off", !play},
        {"/st_real_money_on", !play},
        {"/st_real_money_off", play},
    };
    for (const auto& [path, shown] : labels)
        if (has(path))
            st(path).window().show(shown);
    const auto tabExists = [this](int index) {
        scl::IButton* tab = m_tabs->gameTypeTabs().buttonAt(index);
        return tab && tab->window().isCreated();
    };
    // Play money has no spins and no promotions: their views give way.
    if (play) {
        if (m_tabs->isSpinAndGoView() && tabExists(CExtendedLobbyTabs::kCashGamesTabIndex))
            m_tabs->selectGameTypeTab(m_tabs->gameTypeTabs()
                                          .buttonAt(CExtendedLobbyTabs::kCashGamesTabIndex)
                                          ->window()
                                          .controlId());
        else if (m_tabs->isPromotionsView() && tabExists(CExtendedLobbyTabs::kTournamentsTabIndex))
            m_tabs->selectGameTypeTab(m_tabs->gameTypeTabs()
                                          .buttonAt(CExtendedLobbyTabs::kTournamentsTabIndex)
                                          ->window()
                                          .controlId());
    }
    for (const int index :
         {CExtendedLobbyTabs::kSpinAndGoTabIndex, CExtendedLobbyTabs::kPromotionsTabIndex})
        if (tabExists(index))
            m_tabs->gameTypeTabs().buttonAt(index)->window().setEnabled(!play);
    refreshList();
    m_cashGamesPanel->setMoneyType(play ? 'P' : 'R');
}

void CMainLobbyExtended::showPlayMoneyInfo() {
    deletePanel(m_playMoneyInfoPanel);
    gui::CResLoader& loader = getResLoader();
    applyScaling();
    auto panel = std::make_unique<CInfoPanel>(
        dataModel(), pump(), nullptr, "/play_money_info_panel", "dlg.play-money-info-panel.caption",
        "dlg.play-money-info-panel.info",
        [this] {
            if (has("/btn_play_money_info"))
                btn("/btn_play_money_info").setChecked(false);
        },
        true);
    try {
        loader.createPanel(this, -1, 0, panel.get());
        loader.clearScaling();
    } catch (const kel::base::xml::EXmlException&) {
        // A skin without the panel: the button stays checked until the next click.
        loader.clearScaling();
        if (panel->isCreated())
            panel->closeForm(-1);
        return;
    }
    m_playMoneyInfoPanel = panel.release();
    scl::IWindow* window = m_playMoneyInfoPanel->panelForm().formWindow();
    window->show(true);
    // Over the lists and banners it covers.
    window->raise();
}

}  // namespace Zevaz::forms
