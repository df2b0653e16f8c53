/*
 * Fills the lobby's table and tournament lists from the data stores and keeps them current through
 * timers, server requests and notifications. A rebuild clears the shown kind's list, appends the
 * records that belong to the section, lets rebuildRows apply the filter and then reloads the grid.
 * Closed tables and lost servers are taken out through the shown list instead, without a full
 * refill. onRoomReady has to set the intervals before it starts the timer. The timer's interval
 * depends on the view shown when it starts, so a change between tables and tournaments needs a new
 * start.
 */
#include "lobby/mainlobby/LobbyLists.h"

#include <algorithm>
#include <map>

#include "app/manager/TournamentNavigation.h"
#include "config/MiniConfig.h"
#include "controls/grid/Grid.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/LabelStyle.h"
#include "game/format/TournamentTexts.h"
#include "lobby/mainlobby/LobbySectionFilters.h"
#include "lobby/mainlobby/LobbyShownList.h"
#include "lobby/mainlobby/LobbyViews.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "lobby/shared/LobbyTimerTable.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

// The requester is only passed along with the requests made here; nothing in this class reads
// through it.
CLobbyLists::CLobbyLists(ILobbyListsHost& host, CParts parts, const CLobbyListSources& sources,
                         cc::CTournamentNavigation& navigation, const void* requester)
    : m_host(host),
      m_parts(parts),
      m_sources(sources),
      m_navigation(navigation),
      m_requester(requester) {}

// Only adds records: the caller clears the list first, or tables would appear twice, and calls
// rebuildRows afterwards to turn the records into rows.
void CLobbyLists::appendListedTables(std::int32_t gameType) {
    // The tables of a game server whose connection is lost stay out of the list until it is
    // back: the store keeps them, and a rebuild would otherwise offer their Play buttons again.
    std::map<std::uint32_t, bool> lost;
    // Remembers the answer for each server during one pass, so 200 tables spread over three
    // servers cost three lookups and not 200. The map is local, so the next pass sees fresh
    // connection states.
    const auto serverLost = [this, &lost](std::uint32_t serverId) {
        const auto known = lost.find(serverId);
        if (known != lost.end())
            return known->second;
        const std::int32_t state = m_sources.serverInfos.findById(serverId).connectionState;
        return lost[serverId] = state == 1 || state == 5 || state == 6;
    };
    const int section = m_parts.views.current();
    for (const CTableInfo& table : m_sources.tables.getTables(gameType)) {
        // The section is tested first, so no connection state is looked up for tables that would
        // not be listed anyway.
        if (!m_parts.views.listsTableInSection(table, section) || serverLost(table.gameServerId))
            continue;
        m_tables.append(table);
    }
}

// Works on the data only and leaves the grid alone; rebuild reloads it afterwards.
void CLobbyLists::refillTables() {
    m_tables.clear();
    appendListedTables(m_parts.views.listRequestGameType());
    m_tables.rebuildRows(m_parts.filters.currentFilter());
}

// In a view that lists neither tables nor tournaments no list is refilled, yet the shown list is
// still reloaded at the end.
void CLobbyLists::rebuild() {
    if (m_parts.views.isTablesView()) {
        refillTables();
    } else if (m_parts.views.isTournamentView()) {
        m_tournaments.clear();
        const int section = m_parts.views.current();
        for (const CTournamentInfo& tournament : m_sources.tournaments.getTournaments()) {
            // Hidden kinds never show; each page takes its own tournament types.
            if ((tournament.tournamentFlags &
                 (tournament_flags::kRegular | tournament_flags::kBa)) != 0)
                continue;
            // Spin-and-go tournaments (prize kind 'P') have their own page.
            const std::int32_t type = tournament.TT;
            const bool spin = tournament.prizeDistribution == 'P';
            // A tournament of type 'G' with prize kind 'P' is refused by the sit-and-go section
            // and taken by spin-and-go; with another prize kind it is the other way round. Any
            // other section takes everything that is not hidden and leaves the narrowing to the
            // filter.
            if ((section == CLobbyViews::kTournamentsSection && type != 'M' && type != 'S') ||
                (section == CLobbyViews::kSitAndGoSection && (type != 'G' || spin)) ||
                (section == CLobbyViews::kSpinAndGoSection && !spin))
                continue;
            m_tournaments.append(tournament);
        }
        m_tournaments.rebuildRows(m_parts.filters.currentFilter());
    }
    // Comes last because the grid takes its row count and cells from the rows just rebuilt.
    m_parts.shownList.reload(true);
}

// A selection timer still pending would ask for details by a row number of the old section, so it
// is stopped before the lists are emptied. Nothing is refilled here; that takes a rebuild.
void CLobbyLists::onSectionChanged() {
    m_host.stopTimer(LobbyTimerIds::kSelection);
    m_tables.clear();
    m_tournaments.clear();
}

// A periodic request is skipped while the model is not configured or the app server is not
// connected, and a later tick tries again. A direct one is sent without that check, though tables
// still need an app server to exist.
void CLobbyLists::requestCurrent(bool periodic) {
    if (m_parts.views.isTournamentView()) {
        if (!periodic || m_sources.basics.isConfigured())
            m_sources.lobbyRequests.requestTournamentsList(-1, m_requester);
        // The player's own tournaments come from a second request, made in addition to the general
        // list and only for a logged-in player.
        if (m_parts.views.isMyTournamentsView() && m_sources.basics.isConfigured() &&
            m_sources.basics.session().loggedIn)
            m_sources.tournamentRequests.requestPlayerTournaments(
                m_sources.basics.currentPlayerId(), m_requester);
    } else if (m_parts.views.isTablesView()) {
        const auto app = m_sources.servers.findAppServer();
        if (app && (!periodic || app->isConnected()))
            m_sources.lobbyRequests.requestTablesList(m_parts.views.listRequestGameType(), false,
                                                      m_requester);
    }
}

void CLobbyLists::requestSelectedDetails() {
    scl::CGrid* grid = m_parts.views.currentGrid();
    if (!m_parts.views.isListView() || !grid || !grid->isCreated())
        return;
    const int row = grid->selectedRow();
    const bool tournaments = m_parts.views.isTournamentView();
    const std::uint32_t rows = tournaments ? m_tournaments.rowCount() : m_tables.rowCount();
    // The grid's selection can be missing (-1) or lie past the end of a list that has shrunk: with
    // five rows, row 5 is already out of range.
    if (row < 0 || static_cast<std::uint32_t>(row) >= rows)
        return;
    const auto r = static_cast<std::uint32_t>(row);
    if (tournaments) {
        const std::uint32_t id = m_tournaments.rowAt(r).id;
        m_navigation.requestTournamentInfo(id, m_requester);
        m_navigation.requestTournamentPrizes(id, m_requester);
    } else if (m_parts.views.isTablesView()) {
        m_sources.tableRequests.requestTableState(m_tables.rowAt(r).tableId, m_requester);
    }
}

// The interval is picked at this moment from the shown view and does not follow later changes by
// itself.
void CLobbyLists::startTimer() {
    m_host.startTimer(
        LobbyTimerIds::kLists,
        m_parts.views.isTournamentView() ? m_tournamentsIntervalMs : m_tablesIntervalMs, true);
    m_timerStarted = true;
}

void CLobbyLists::stopTimer() {
    m_host.stopTimer(LobbyTimerIds::kLists);
    m_timerStarted = false;
}

void CLobbyLists::applyUpdateIntervals() {
    const CMiniConfig& config = m_sources.basics.clientConfig();
    m_tablesIntervalMs = listUpdateIntervalMs(config, kTablesListUpdateInterval);
    m_tournamentsIntervalMs = listUpdateIntervalMs(config, kTournamentsListUpdateInterval);
    m_statsIntervalMs = listUpdateIntervalMs(config, kLobbyStatsUpdateInterval);
    // A statistics timer that is already running is left alone, so a new interval counts from its
    // next start.
    if (!m_host.timerRunning(LobbyTimerIds::kStats))
        m_host.startTimer(LobbyTimerIds::kStats, m_statsIntervalMs, false);
    // The list timer is restarted to take up the new interval, but only if it was started: a timer
    // stopped by a lost connection must not come back through a configuration change.
    if (m_timerStarted)
        startTimer();
}

// The intervals are read first so that the timer starts with them. If it was running already,
// applyUpdateIntervals has restarted it. The request at the end saves waiting for the first tick.
void CLobbyLists::onRoomReady() {
    applyUpdateIntervals();
    if (!m_timerStarted)
        startTimer();
    requestCurrent();
}

void CLobbyLists::onAuthorizationChanged(bool loggedIn) {
    if (m_parts.views.isMyTournamentsView()) {
        // The player's own tournaments: the list follows the login at once.
        rebuild();
        // A request still waiting for its answer is not sent a second time. After a logout the
        // rebuild alone is enough.
        if (loggedIn && !m_sources.basics.pendingRequests().isRequestPending(
                            LobbyMessages::kGetPlayerTournaments, 0))
            m_sources.tournamentRequests.requestPlayerTournaments(
                m_sources.basics.currentPlayerId(), m_requester);
    } else if (m_parts.views.isTournamentView()) {
        requestCurrent(true);
    }
}

// Handles both a reply to a table list request and a notice without a request. The latter counts
// only with object id 0 and leaves the requested type at 0, so it is taken up when the view itself
// asks for type 0 and ignored while, say, type 7 is shown.
void CLobbyLists::onTablesListReceived(const cdm::CNotification& notification) {
    if (!m_parts.views.isTablesView())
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
    if (requested != m_parts.views.listRequestGameType())
        return;
    m_parts.shownList.followTablesStore();
    // The selected row's details follow the fresh list at once.
    m_host.startTimer(LobbyTimerIds::kSelection, 0, false);
    m_host.showStatistics();
}

void CLobbyLists::onTableClosed(const CMessage& message) {
    if (!m_parts.views.isTablesView() || m_tables.items.empty())
        return;
    const std::uint32_t tableId = message.get(keys::TableClosed::tableId);
    scl::CGrid* grid = m_parts.views.currentGrid();
    // The selected row and its table are noted before the removal, because row numbers shift once
    // a row is gone; -1 stands for no selection.
    const int before = grid && grid->isCreated() ? grid->selectedRow() : -1;
    const bool wasSelected = before >= 0 && before < static_cast<int>(m_tables.rowCount()) &&
                             m_tables.rowAt(static_cast<std::uint32_t>(before)).tableId == tableId;
    // When nothing was removed, the selection and the statistics stay as they are.
    if (!m_parts.shownList.removeTablesIf(
            [tableId](const CTableInfo& table) { return table.tableId == tableId; },
            m_parts.filters.currentFilter()))
        return;
    // The selection stays in the list; its details are asked again, or no longer asked.
    m_parts.selection.followRemovedRows(before, wasSelected);
    m_host.showStatistics();
}

// Takes the tables out of the shown list only. appendListedTables keeps them out of later rebuilds
// for as long as the server's state counts as lost.
std::size_t CLobbyLists::removeTablesOfServer(std::uint32_t serverId) {
    return m_parts.shownList.removeTablesIf(
        [serverId](const CTableInfo& table) { return table.gameServerId == serverId; },
        m_parts.filters.currentFilter());
}

// The "lobby" tag concerns the tournament views alone; any other disconnection concerns tables and
// names the affected game types in its values. Stopping the timer also resets the started flag, so
// the next onRoomReady starts it again.
void CLobbyLists::onDisconnected(const cdm::CNotification& notification) {
    if (notification.tag() == "lobby") {
        if (m_parts.views.isTournamentView()) {
            stopTimer();
            m_tournaments.clear();
            m_parts.details.select(0);
            rebuild();
            m_parts.details.updateArea();
        }
    } else if (m_parts.views.isTablesView()) {
        const std::int32_t shown = m_parts.views.listRequestGameType();
        const auto& types = notification.values();
        // If type 3 is shown and the values are 2 and 3, the whole list goes. If they hold only 2,
        // or the view asks for type 0, just the tables of the named server are removed.
        if (shown != 0 && std::find(types.begin(), types.end(), shown) != types.end()) {
            m_host.stopTimer(LobbyTimerIds::kSelection);
            stopTimer();
            m_tables.clear();
            m_parts.selection.forgetTable();
            m_parts.shownList.reload(false);
        } else {
            removeTablesOfServer(notification.uintParamNamed("serverId"));
        }
    }
}

// With one game type shown, the problem must name that type and an app server must exist. With
// type 0 the types are not looked at: the answer is true unless there is an app server and the
// first game server's state is 4.
bool CLobbyLists::concernsShownTables(const cdm::CNotification& problem) const {
    if (!m_parts.views.isTablesView())
        return false;
    const bool appServer = m_sources.servers.findAppServer() != nullptr;
    const std::int32_t shown = m_parts.views.listRequestGameType();
    const auto& types = problem.values();
    if (shown != 0)
        return appServer && std::find(types.begin(), types.end(), shown) != types.end();
    return !(appServer && m_sources.serverInfos.getFirstGameServer().connectionState == 4);
}

}  // namespace Zevaz::forms
