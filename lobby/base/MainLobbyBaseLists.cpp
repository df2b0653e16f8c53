// The lobby base's lists and notification handlers.

#include <QPointer>

#include <algorithm>
#include <optional>

#include "app/manager/AppManager.h"
#include "app/manager/TournamentNavigation.h"
#include "base/logging/Logger.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/GameTexts.h"
#include "dialogs/utils/LabelStyle.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/base/LobbyPlayerCard.h"
#include "lobby/base/LobbyServerText.h"
#include "lobby/base/MainLobbyBase.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/JackpotPill.h"
#include "lobby/shared/LobbyChat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Type ids of protocol messages, compared with typeId(). kGetTablesList and
// kGrantTicketListRequest are matched against a notification's request, the list and ticket
// responses against its reply. kGetPlayerTournaments serves to ask whether such a request is still
// pending.
enum : std::int32_t {
    kChatMessage = 0,
    kGetTablesList = 15,
    kTablesList = 24,
    kLobbyTournamentInfo = 57,
    kTableClosed = 62,
    kServerDown = 89,
    kGetPlayerTournaments = 246,
    kGrantTicketListRequest = 341,
    kGrantTicketListResponse = 342,
};

kel::base::logging::CLogger s_log("Forms.MainLobbyBase");

// Logs an exception a handler let out; logging never throws.
void logHandlerException(const char* type, const char* what) noexcept {
    // An exception leaving a noexcept function ends the program through std::terminate, so one
    // thrown while the line is logged is dropped here.
    try {
        KEL_LOG_ERROR(s_log, " Exception ", type, " caught. Message: ", what);
    } catch (...) {
    }
}

}  // namespace

// ---- filters ----

void CMainLobbyBase::refilterLists() {
    // Page 0 has neither a table nor a tournament list to rebuild. On other pages the rows are
    // built anew from the items the shown list already holds; this method sends no request.
    if (m_tab.page == 0)
        return;
    if (m_tab.isTournamentPage()) {
        m_lists->tournaments().rebuildRows(m_pageFilters->currentFilter());
        // Read after the rebuild, so the button shows how many rows the filter left, not how many
        // items the list holds.
        setCurrentButtonCount(true, static_cast<int>(m_lists->tournaments().rowCount()));
    } else {
        m_lists->tables().rebuildRows(m_pageFilters->currentFilter());
        setCurrentButtonCount(true, static_cast<int>(m_lists->tables().rowCount()));
    }
    showRoomFigures();
}

// A null filter leaves the box as it is, but the window is still refreshed and the lists are
// filtered again.
void CMainLobbyBase::onFilterEdited(utils::TTFilter* filter) {
    if (filter && m_controls->has("/chkusefilter"))
        m_controls->chk("/chkusefilter").setChecked(filter->active, false);
    refresh();
    refilterLists();
}

// Here the box follows isActive(), whereas onFilterEdited copies the active field. Without a
// filter it is unticked.
void CMainLobbyBase::onQuickFilterToggled() {
    if (m_controls->has("/chkusefilter")) {
        utils::TTFilter* filter = m_pageFilters->currentFilter();
        m_controls->chk("/chkusefilter").setChecked(filter && filter->isActive(), false);
    }
    refilterLists();
}

// Two outcomes of a click on the box. If the filter's isActive() holds, the box state goes to the
// active field and to the quick boxes, and the lists are rebuilt. Otherwise the box is unticked
// again, active is cleared and the view filter dialog is called for. Both ways end by saving the
// filter.
void CMainLobbyBase::onUseFilterToggled() {
    utils::TTFilter* filter = m_pageFilters->currentFilter();
    if (!filter)
        return;
    if (filter->isActive()) {
        const bool on =
            m_controls->has("/chkusefilter") && m_controls->chk("/chkusefilter").isChecked();
        filter->active = on;
        // The quick boxes that follow the use-filter box depend on the page: tournament pages have
        // one of their own, table pages have two, and the first is common to both. Paths the
        // layout lacks are skipped below.
        std::vector<const char*> boxes{"/chkhideplaymoney"};
        if (m_tab.isTournamentPage())
            boxes.push_back("/chkshowreg");
        else
            boxes.insert(boxes.end(), {"/chkhidefull", "/chk-hide-empty"});
        for (const char* path : boxes)
            if (m_controls->has(path))
                m_controls->chk(path).setChecked(on, false);
        refilterLists();
    } else {
        if (m_controls->has("/chkusefilter") && m_controls->chk("/chkusefilter").isChecked())
            m_controls->chk("/chkusefilter").setChecked(false, false);
        filter->active = false;
        showViewFilterDialog();
    }
    filter->save();
}

// ---- lists ----

void CMainLobbyBase::showRoomFigures() {
    // The strip writes the figures and hands back the stats behind them. An empty result means
    // there are none, and the pill then drops its amount instead of keeping an earlier one.
    const std::int32_t moneyType = dataModel()->currencies().getDefaultMoneyType();
    if (const std::optional<cdm::CLobbyStats> stats = m_statusStrip->showFigures(moneyType))
        m_jackpot->show(stats->badBeatJackpot, moneyType);
    else
        m_jackpot->forget();
}

void CMainLobbyBase::onTablesListReceived(std::int32_t gameType) {
    // Pages 2 to 4 take an answer for whichever game type. A game-type page takes its own type or
    // 0, which stands for all types: with the tab on type 7, answers for 7 and 0 are used and one
    // for 9 is ignored.
    const bool taken = (m_tab.page >= 2 && m_tab.page <= 4) ||
                       (m_tab.isGameTypePage() && m_tab.gameType == gameType) || gameType == 0;
    if (!taken || m_tab.isTournamentPage())
        return;
    // An answer for 0 covers all types, but this page lists one, so the fill is narrowed to the
    // tab's type.
    if (m_tab.isGameTypePage())
        gameType = m_tab.gameType;
    m_lists->fillTables(gameType, m_lists->tables(), m_tab);
    setCurrentButtonCount(true, static_cast<int>(m_lists->tables().rowCount()));
}

// Refills the player's tables alone; the tournaments on the same page keep their rows and just
// enter the count. With 2 tables and 3 tournaments the button shows 5.
void CMainLobbyBase::onMyTablesChanged() {
    if (!m_tab.isMyTournamentsPage())
        return;
    m_lists->fillMyTables(m_lists->tables(), m_tab);
    setCurrentButtonCount(
        true, static_cast<int>(m_lists->tables().rowCount() + m_lists->tournaments().rowCount()));
}

// Replaces the record where the list already holds its id. An unknown id is ignored, so no row is
// added here. The rows are rebuilt because the changed record may now pass or fail the filter.
void CMainLobbyBase::updateTournamentRecord(const CTournamentInfo& record) {
    for (CTournamentInfo& item : m_lists->tournaments().items)
        if (item.id == record.id) {
            item = record;
            m_lists->tournaments().rebuildRows(m_pageFilters->currentFilter());
            return;
        }
}

void CMainLobbyBase::onTournamentsListReceived() {
    if (!m_tab.isTournamentPage())
        return;
    m_lists->fillTournaments(m_lists->tournaments(), m_tab);
    std::size_t count = m_lists->tournaments().rowCount();
    // This page shows tables beside the tournaments, so its button counts both, as in
    // onMyTablesChanged.
    if (m_tab.isMyTournamentsPage())
        count += m_lists->tables().rowCount();
    setCurrentButtonCount(true, static_cast<int>(count));
    // Id 0 means that no tournament is selected.
    if (m_lists->selectedTournament().id == 0)
        return;
    const CTournamentInfoEx now =
        dataModel()->tournamentsStore().getTournamentInfo(m_lists->selectedTournament().id);
    // The store's fresh record is compared with the copy kept for the selection. If that copy has
    // 40 players and the store now says 41, the details are out of date and are asked for again. A
    // store record with id 0 is no known tournament and is left alone.
    if (now.id != 0 && now.numPlayers != m_lists->selectedTournament().numPlayers && m_manager)
        m_manager->tournaments().requestTournamentInfo(now.id, this);
}

// The base ignores the flag for reloading the view; it is there for overrides.
void CMainLobbyBase::rebuildMyTournaments(bool) {
    m_lists->rebuildMyTournaments();
}

// ---- notifications ----

void CMainLobbyBase::onNotification(const cdm::CNotification* n) {
    if (!n)
        return;
    QObject* object = windowObject();
    // A handler may lead to the window being destroyed. QPointer becomes null when its QObject
    // dies, so the check after the switch can tell this from a local variable, without reading a
    // member of a dead object.
    const QPointer<QObject> guard = object;
    // A throwing handler must not leave through the queued call: it is logged, the
    // framework's handling and the refresh still run.
    try {
        // Sends each kind to its virtual handler, so a concrete lobby changes a reaction by
        // overriding the handler and not this switch. A kind without a case goes straight on to
        // the framework's handling.
        switch (n->kind()) {
            case 1:
            case 2:
            case 7:
                onConnectionStateChanged(n);
                break;
            case 3:
                onDisconnected(*n);
                break;
            case 6:
                onReady(*n);
                break;
            case 8:
                onGameServerProblem(*n);
                break;
            case 13:
                onConfigUpdated(*n);
                break;
            case 14:
                onLobbyStateUpdated(*n);
                break;
            case 15:
                onAuthorizationStateUpdated(*n);
                break;
            case 16:
                onAccountUpdated(*n);
                break;
            case 17:
                onTableUpdated(*n);
                break;
            case 32:
                onTournamentUpdated(*n);
                break;
            case 36:
                onTournamentsListUpdated(*n);
                break;
            case 51:
            case 67:
                onPlayerTablesChanged(*n);
                break;
            case 58:
                onAvatarDownloaded(*n);
                break;
            case 59:
                onAvatarDownloadFailed(*n);
                break;
            case 60:
                onPlayerTournamentsUpdated(*n);
                break;
            case 63:
                onTablesFilterChanged(*n);
                break;
            case 64:
                onTournamentsFilterChanged(*n);
                break;
            case 72:
                m_serverText->show(n->tag(), n->intParam());
                break;
            case 75:
                onUserOptionsReceived(*n);
                break;
            case 10:
                // An answer about grant tickets is used just by the window that asked for it;
                // other answers go to onResponse whoever asked.
                if (n->request() && n->request()->typeId() == kGrantTicketListRequest) {
                    // The requester is a bare address, and with multiple inheritance the base
                    // parts of one object can lie at different addresses. The request may have
                    // been made through one or another of these types, so all three are compared;
                    // a single comparison could miss the window's own request.
                    if (n->requester() == static_cast<const void*>(this) ||
                        n->requester() == static_cast<const gui::IZevazDialog*>(this) ||
                        n->requester() == static_cast<const cc::IQueuedNotificationSink*>(this))
                        onGrantTicketListForTournament(*n);
                } else {
                    onResponse(*n);
                }
                break;
            case 9:
                // This test is what lets onChatMessage and onTableClosed use the reply without
                // checking it. Calling them from elsewhere needs the same test first.
                if (const CMessage* message = n->reply()) {
                    switch (message->typeId()) {
                        case kChatMessage:
                            onChatMessage(*n);
                            break;
                        case kServerDown:
                            onServerDown(*n);
                            break;
                        case kLobbyTournamentInfo:
                            onLobbyTournamentInfo(*n);
                            break;
                        case kTableClosed:
                            onTableClosed(*n);
                            break;
                        default:
                            break;
                    }
                }
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        logHandlerException(typeid(e).name(), e.what());
    } catch (...) {
        try {
            KEL_LOG_ERROR(s_log, " Unknown exception caught.");
        } catch (...) {
        }
    }
    // Also returns when there was no window object to begin with, since the guard is then null
    // from the start and cannot tell whether the window survived.
    if (!object || guard.isNull())
        return;
    CWidgetZevazDialog::onNotification(n);
}

// Asks for the lists once their server is connected: the lobby server for tournaments, the game
// servers for tables. With a notification, kind 2 alone leads to a request. A null n checks both
// servers by their present state and passes true to the request.
void CMainLobbyBase::onConnectionStateChanged(const cdm::CNotification* n) {
    // Until the window is marked as built, connection changes are ignored here.
    if (!m_built)
        return;
    cdm::CClientDataModel& model = *dataModel();
    const bool withCount = withCountMode();
    if (!n || n->tag() == "lobby") {
        const cdm::CServerInfoEntry lobby = model.serverInfos().findByKind("lobby");
        // State 4 is connected. Tournaments are wanted when their page is shown or, if the buttons
        // carry counts, when they have not been asked for yet, so that the buttons of hidden pages
        // get a number as well.
        if (lobby.connectionState == 4 &&
            (m_tab.isTournamentPage() ||
             (withCount && !m_lists->asked(CLobbyBaseLists::kTournamentsKey))) &&
            (!n || n->kind() == 2)) {
            rebuildMyTournaments(false);
            m_lists->request(n == nullptr);
            if (m_tab.isTournamentPage())
                m_timers->startListTimer();
        }
    }
    if (!n || (n->tag() == "game" && n->objectId() == 0)) {
        bool gameCount = withCount;
        // While a tournament page is shown, tables serve just the counts on the buttons, so they
        // are asked for again only if one of the game types in the notification was asked for
        // before. On a table page the result makes no difference.
        if (n && gameCount)
            gameCount = std::any_of(n->values().begin(), n->values().end(),
                                    [this](std::int32_t id) { return m_lists->asked(id); });
        if (hasAppServer() && (!m_tab.isTournamentPage() || gameCount) && (!n || n->kind() == 2)) {
            m_lists->request(n == nullptr);
            // The list timer refreshes the shown page. When the tables were requested merely for
            // the counts, it is left as it is.
            if (!m_tab.isTournamentPage())
                m_timers->startListTimer();
        }
    }
}

// Clears what came from the lost server and keeps the rest. The call below sends no request in the
// base version, because a disconnect arrives as kind 3 and not 2.
void CMainLobbyBase::onDisconnected(const cdm::CNotification& n) {
    onConnectionStateChanged(&n);
    if (n.tag() == "lobby") {
        m_timers->stopStats();
        // Losing the lobby server empties a tournament page. A table page keeps its rows, as those
        // come from the game servers.
        if (m_tab.isTournamentPage()) {
            m_timers->stopListTimer();
            m_lists->forgetTournaments();
            setCurrentButtonCount(false, static_cast<int>(m_lists->tournaments().rowCount()));
        }
        m_statusStrip->clearFigures();
        m_jackpot->forget();
        return;
    }
    if (m_tab.isTournamentPage())
        return;
    // The values are the game types that were lost; a game-type page showing another type is not
    // touched.
    if (m_tab.isGameTypePage() && n.containsValue(m_tab.gameType)) {
        m_timers->stopListTimer();
        m_lists->tables().clear();
        setCurrentButtonCount(false, static_cast<int>(m_lists->tables().rowCount()));
    } else if (m_tab.page >= 2 && m_tab.page <= 4) {
        // These pages mix game types, so the refresh goes on as long as isGameServerState still
        // reports a connection.
        if (!isGameServerState(4))
            m_timers->stopListTimer();
        const std::size_t before = m_lists->tables().rowCount();
        // Takes out the rows of the lost types alone. With 10 rows, 4 of them of a lost type, 6
        // stay and the button is set to 6; if no row goes, the button is not updated.
        for (const std::int32_t letter : n.values())
            CLobbyBaseLists::removeTablesOfGameType(letter, m_lists->tables());
        if (m_lists->tables().rowCount() != before)
            setCurrentButtonCount(before != 0, static_cast<int>(m_lists->tables().rowCount()));
    }
}

void CMainLobbyBase::onReady(const cdm::CNotification& n) {
    onConnectionStateChanged(&n);
    // A banner whose window has not been created yet is passed over.
    for (const auto& banner : m_banners)
        if (banner->bannerWindow() && banner->bannerWindow()->isCreated())
            gui::initBanner(*banner, dataModel());
    if (m_manager && !m_manager->mainWindowFlags().firstReadyLoginDone) {
        // Set before the task is posted, so a second ready notification arriving before the task
        // runs does not post another. The flag belongs to the manager and not to this window, so a
        // reconnect or a new lobby window under the same manager does not start the login again.
        m_manager->mainWindowFlags().firstReadyLoginDone = true;
        postTask(
            [this] {
                // The login goes through the button's click handler, the same path as a user's
                // click; without that button nothing is started.
                if (m_controls->has("/btn_login"))
                    onButtonClicked(&m_controls->btn("/btn_login"));
            },
            true);
    }
    applyGameTypeSelection();
    // The checked id is read after applyGameTypeSelection, so a button which that call checks is
    // the one selected here. Keep this order.
    selectGameType(gameTypeGroup().checkedId());
    updateAccountInfo();
    // The container's own two banners come after the page is chosen and, unlike the five above,
    // are checked for null.
    for (scl::IBanner* banner : {firstBanner(), secondBanner()})
        if (banner && banner->bannerWindow() && banner->bannerWindow()->isCreated())
            gui::initBanner(*banner, dataModel());
}

// Brings the shown page in line with a login or logout. Just the logged-out state refreshes the
// account area here; when account data arrives, onAccountUpdated does it.
void CMainLobbyBase::onAuthorizationStateUpdated(const cdm::CNotification&) {
    cdm::CClientDataModel& model = *dataModel();
    const bool loggedIn = model.session().loggedIn;
    if (loggedIn) {
        if (m_manager)
            m_manager->mainWindowFlags().loginPending = false;
    } else {
        updateAccountInfo();
    }
    if (m_tab.isMyTournamentsPage()) {
        refilterLists();
        // The player's tournaments are asked for only when logged in and when no such request is
        // already on its way, so repeated notifications do not pile up requests.
        if (loggedIn && !model.pendingRequests().isRequestPending(kGetPlayerTournaments, 0))
            model.tournamentRequests().requestPlayerTournaments(model.currentPlayerId(), this);
    } else if (m_tab.isTournamentPage()) {
        m_lists->request(true);
    }
    if (model.isConfigured()) {
        // The statistics are asked for again almost at once.
        m_timers->scheduleStatsSoon();
    }
}

void CMainLobbyBase::onAccountUpdated(const cdm::CNotification&) {
    updateAccountInfo();
    cdm::CClientDataModel& model = *dataModel();
    if (!model.session().loggedIn)
        return;
    // The hooks are posted as tasks, so an override does its work outside this handler. They are
    // empty in the base, and without a login none is posted.
    postTask([this] { afterAccountOrOptionsUpdate(); }, true);
    postTask([this] { afterAccountUpdate(); }, true);
    if (model.account().lobbyShopActionBlocked())
        postTask([this] { onShopActionBlocked(); }, true);
}

void CMainLobbyBase::onUserOptionsReceived(const cdm::CNotification&) {
    updateAccountInfo();
    postTask([this] { afterAccountOrOptionsUpdate(); }, true);
}

void CMainLobbyBase::onAvatarDownloaded(const cdm::CNotification& n) {
    m_playerCard->avatarArrived(n.objectId());
}

// The card receives the same object id as for an arrival and is not told that the download failed.
void CMainLobbyBase::onAvatarDownloadFailed(const cdm::CNotification& n) {
    onAvatarDownloaded(n);
}

// The new configuration may bring other refresh intervals, so the timers take them over.
void CMainLobbyBase::onConfigUpdated(const cdm::CNotification&) {
    m_timers->applyIntervals();
}

void CMainLobbyBase::onLobbyStateUpdated(const cdm::CNotification&) {
    showRoomFigures();
    m_timers->scheduleStats();
}

void CMainLobbyBase::onGameServerProblem(const cdm::CNotification& n) {
    // A game-type page is concerned when its own type is among the values. Pages 2 to 4 mix types,
    // so they warn only if there is no application server or isGameServerState reports no
    // connection; trouble with one type alone does not interrupt them. Other pages show nothing.
    const bool concerned =
        (m_tab.isGameTypePage() && hasAppServer() && n.containsValue(m_tab.gameType)) ||
        (m_tab.page >= 2 && m_tab.page <= 4 && (!hasAppServer() || !isGameServerState(4)));
    // The server's text is shown as plain text.
    if (concerned)
        m_boxes.show(*this, scl::CBoxPerCause::EIcon::Warning, "game-server-problem", n.tag(),
                     "Vostra Zevaz");
}

void CMainLobbyBase::onTableUpdated(const cdm::CNotification& n) {
    if (m_tab.isTournamentPage())
        return;
    // The notification carries just the id; the data comes from the store. A record with a
    // different id means that the store does not have this table.
    const CTableInfo table = dataModel()->tablesStore().getTableInfo(n.objectId());
    if (table.tableId != n.objectId())
        return;
    for (CTableInfo& item : m_lists->tables().items)
        if (item.tableId == table.tableId) {
            // Replaced in place, without the rebuildRows call that updateTournamentRecord makes
            // for tournaments.
            item = table;
            return;
        }
}

void CMainLobbyBase::onResponse(const cdm::CNotification& n) {
    if (n.reply() && n.reply()->typeId() == kTablesList)
        onTablesListResponse(n);
}

// Handles an answer in two parts: the first one for a game type also fills in the counts of the
// buttons it affects, then the shown page takes the list as with later answers. The game type is
// read from the request, so an answer without its request is dropped.
void CMainLobbyBase::onTablesListResponse(const cdm::CNotification& n) {
    const CMessage* request = n.request();
    if (!request || request->typeId() != kGetTablesList)
        return;
    const std::int32_t gameType = request->get(keys::GetTablesList::gameType);
    const bool first = m_lists->firstTablesAnswer(gameType);
    if (first) {
        for (const auto& entry : m_entries) {
            // Kind 1 stands for a single game type, so it is counted if that type arrived or if
            // the request was for 0, meaning all.
            if (entry->kind == 1 && (gameType == 0 || entry->letter == gameType)) {
                // Counting uses a scratch list, so that the shown page's own tables are not
                // replaced by those of another tab.
                CTablesInfoList scratch;
                m_lists->fillTables(entry->letter, scratch, entry->tab());
                setGameTypeButtonCount(true, static_cast<int>(scratch.rowCount()), entry->tab());
            } else if (entry->kind == 2 || entry->kind == 3) {
                CTablesInfoList scratch;
                // Entries of kinds 2 and 3 span the game types. One scratch list is filled letter
                // by letter and counted once at the end, whichever type has just arrived.
                for (const std::int32_t letter : utils::gameTypeLetterSet())
                    m_lists->fillTables(letter, scratch, entry->tab());
                setGameTypeButtonCount(true, static_cast<int>(scratch.rowCount()), entry->tab());
            }
        }
    }
    onTablesListReceived(gameType);
}

void CMainLobbyBase::onTournamentUpdated(const cdm::CNotification& n) {
    if (m_tab.isTournamentPage())
        updateTournamentRecord(dataModel()->tournamentsStore().getTournamentInfo(n.objectId()));
}

// Works like onTablesListResponse: the first answer sets the counts of the tournament buttons, and
// each answer updates the shown page.
void CMainLobbyBase::onTournamentsListUpdated(const cdm::CNotification&) {
    const bool first = m_lists->firstTournamentsAnswer();
    if (first)
        for (const auto& entry : m_entries) {
            // Kinds 5 to 8 are the entries that list tournaments; the others get their counts from
            // the tables.
            if (entry->kind < 5 || entry->kind > 8)
                continue;
            CTournamentsInfoList scratch;
            m_lists->fillTournaments(scratch, entry->tab());
            std::size_t count = scratch.rowCount();
            // Kind 8 is the player's own page, where tables count too: 3 tournaments and 2 tables
            // give 5.
            if (entry->kind == 8) {
                CTablesInfoList tables;
                m_lists->fillMyTables(tables, entry->tab());
                count += tables.rowCount();
            }
            setGameTypeButtonCount(true, static_cast<int>(count), entry->tab());
        }
    onTournamentsListReceived();
}

void CMainLobbyBase::onPlayerTournamentsUpdated(const cdm::CNotification& n) {
    // The object id is a player's, and news about another player does not concern this page.
    if (n.objectId() == dataModel()->currentPlayerId() && m_tab.isMyTournamentsPage())
        onTournamentsListReceived();
}

void CMainLobbyBase::onTablesFilterChanged(const cdm::CNotification&) {
    if (!m_tab.isTournamentPage())
        refilterLists();
}

void CMainLobbyBase::onTournamentsFilterChanged(const cdm::CNotification&) {
    if (m_tab.isTournamentPage())
        refilterLists();
}

// With the player's page shown, its tables are refilled. Otherwise just the number on its button
// is brought up to date, from scratch lists that leave the shown page alone; the loop stops at the
// first entry of kind 8.
void CMainLobbyBase::onPlayerTablesChanged(const cdm::CNotification&) {
    if (m_tab.isMyTournamentsPage()) {
        onMyTablesChanged();
        return;
    }
    for (const auto& entry : m_entries) {
        if (entry->kind != 8)
            continue;
        CTournamentsInfoList tournaments;
        m_lists->fillTournaments(tournaments, entry->tab());
        CTablesInfoList tables;
        m_lists->fillMyTables(tables, entry->tab());
        setGameTypeButtonCount(true, static_cast<int>(tournaments.rowCount() + tables.rowCount()),
                               entry->tab());
        return;
    }
}

void CMainLobbyBase::onChatMessage(const cdm::CNotification& n) {
    appendLobbyChat(*m_chatWindow, *n.reply(), *this);
}

void CMainLobbyBase::onServerDown(const cdm::CNotification& n) {
    // The lobby server's own message is ignored here; one for another server may change which game
    // types can be chosen, so the selection is applied again.
    if (n.tag() != "lobby")
        applyGameTypeSelection();
}

void CMainLobbyBase::onLobbyTournamentInfo(const cdm::CNotification&) {
    if (m_tab.isTournamentPage())
        rebuildMyTournaments(true);
}

void CMainLobbyBase::onTableClosed(const cdm::CNotification& n) {
    if (m_tab.isTournamentPage())
        return;
    const std::uint32_t tableId = n.reply()->get(keys::TableClosed::tableId);
    for (std::size_t i = 0; i < m_lists->tables().items.size(); ++i)
        if (m_lists->tables().items[i].tableId == tableId) {
            // Erasing shifts the later items, so the loop must not go on with its index; the
            // return right after it ensures that.
            m_lists->tables().eraseAt(static_cast<std::uint32_t>(i));
            return;
        }
}

void CMainLobbyBase::onGrantTicketListForTournament(const cdm::CNotification& n) {
    const CMessage* reply = n.reply();
    if (!reply || reply->typeId() != kGrantTicketListResponse)
        return;
    // The request is used unchecked because onNotification comes here only after finding a request
    // of the ticket type made by this window.
    const std::uint32_t tournamentId =
        n.request()->get(keys::GrantTicketListForTournamentRequest::tournamentId);
    if (tournamentId == 0)
        return;
    cdm::CClientDataModel& model = *dataModel();
    const CTournamentInfoEx tournament = model.tournamentsStore().getTournamentInfo(tournamentId);
    std::vector<CGrantTicketInfo> tickets;
    for (const auto& item : reply->get(keys::GrantTicketListForTournamentResponse::items))
        tickets.push_back(item.second);
    // The cheapest first, the sooner expiring of equal ones (the date text sorts in time).
    std::sort(
        tickets.begin(), tickets.end(), [](const CGrantTicketInfo& a, const CGrantTicketInfo& b) {
            // Tickets of 5 and 3 put the 3 first; two of 5 are ordered by their dates.
            return a.amount != b.amount ? a.amount < b.amount : a.expirationDate < b.expirationDate;
        });
    cdm::CCurrencyExchangeRateInfoEx rate;
    // With a ticket to hand the rate is not looked up at all: convert is false and rate keeps its
    // initial state. Conversion is considered only without tickets, and then only if an exchange
    // rate is found, so rate has meaning only while convert is true.
    const bool convert =
        tickets.empty() && model.accountQueries().getTournamentExchangeRate(tournament, rate);
    registerTournamentEntries(tournament, tickets, 1, convert, rate);
}

}  // namespace Zevaz::forms
