/*
 * Copies tables and tournaments from the data model's stores into the lobby's row lists, and
 * tracks which lists have been asked for and answered. Each fill first gathers the records the
 * page takes and then rebuilds the visible rows through a filter. request() and the two answer
 * methods share m_requested, where an absent key means not asked, false means asked and true means
 * answered.
 */
#include "lobby/base/LobbyBaseLists.h"

#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/GameTexts.h"
#include "lobby/base/LobbyPageFilters.h"
#include "lobby/filters/Filters.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

void CLobbyBaseLists::removeTablesOfGameType(std::int32_t gameType, CTablesInfoList& list) {
    // Goes backwards so that an erase does not make the loop skip the entry behind it; the test
    // before the decrement also suits an empty list and the unsigned index.
    for (std::size_t i = list.items.size(); i-- > 0;)
        if (list.items[i].GT == gameType)
            list.eraseAt(static_cast<std::uint32_t>(i));
}

void CLobbyBaseLists::fillTables(std::int32_t gameType, CTablesInfoList& list,
                                 const CLobbyTabState& tab) {
    if (gameType == 0)
        list.clear();
    else
        removeTablesOfGameType(gameType, list);
    for (const CTableInfo& table : m_sources.tables.getTables(gameType)) {
        if (!lobbyPageTakesTable(tab, gameType, table))
            continue;
        list.append(table);
    }
    // The page test above decides what the list holds, while the filter only decides which of it
    // becomes rows, so this must follow the last append.
    list.rebuildRows(m_filters.filterFor(tab));
}

void CLobbyBaseLists::fillMyTables(CTablesInfoList& list, const CLobbyTabState& tab) {
    list.clear();
    for (const CTableInfo& table : m_sources.tables.getTables(0))
        list.append(table);
    // The filter is one shared instance, so its money settings and table ids are set anew before
    // every use.
    utils::TTFilterPlayerTables* filter = utils::TTFilterPlayerTables::instance();
    if (const utils::TTFilter* source = m_filters.filterFor(tab)) {
        filter->useMoneyType = source->useMoneyType;
        filter->moneyType = source->moneyType;
        filter->hidePlayMoney = source->hidePlayMoney;
    }
    filter->active = filter->isActive();
    filter->setTableIds(m_host.seatedTableIds());
    list.rebuildRows(filter);
}

void CLobbyBaseLists::fillTournaments(CTournamentsInfoList& list, const CLobbyTabState& tab) {
    list.clear();
    for (const CTournamentInfo& t : m_sources.tournaments.getTournaments()) {
        if (!lobbyPageTakesTournament(tab, t))
            continue;
        list.append(t);
    }
    list.rebuildRows(m_filters.filterFor(tab));
}

void CLobbyBaseLists::rebuildMyTournaments() {
    m_myTournaments.clear();
    // Keyed by id: should an id come twice, the later record stays.
    for (const CTournamentInfoEx& t : m_sources.tournaments.getDetailedTournaments())
        m_myTournaments[t.id] = t;
}

void CLobbyBaseLists::forgetTournaments() {
    m_tournaments.clear();
    m_myTournaments.clear();
}

void CLobbyBaseLists::request(bool onlyWhenReady) {
    const CLobbyTabState& tab = m_host.shownTab();
    if (tab.page == 0)
        return;
    const bool withCount = m_host.countsLists();
    // A tournament page asks every time; when lists are counted, any other page asks only until
    // the key is entered.
    if (tab.isTournamentPage() || (withCount && !asked(kTournamentsKey))) {
        if (!onlyWhenReady || m_sources.basics.isConfigured()) {
            const bool missing = !asked(kTournamentsKey);
            m_sources.lobbyRequests.requestTournamentsList(-1, m_host.requester());
            if (withCount && missing)
                m_requested[kTournamentsKey] = false;
        }
        if (tab.isMyTournamentsPage() && m_sources.basics.session().loggedIn)
            m_sources.tournamentRequests.requestPlayerTournaments(
                m_sources.basics.currentPlayerId(), m_host.requester());
    }
    const auto server = m_sources.servers.findAppServer();
    if (!server || (onlyWhenReady && !server->isConnected()))
        return;
    std::int32_t gameType = tab.isGameTypePage() ? tab.gameType : 0;
    if (withCount) {
        // emplace leaves existing entries alone, so a list already answered keeps its true and is
        // not taken for new. One request for type 0 then covers all letters.
        for (const std::int32_t letter : utils::gameTypeLetterSet())
            m_requested.emplace(letter, false);
        gameType = 0;
    }
    m_sources.lobbyRequests.requestTablesList(gameType, false, m_host.requester());
}

bool CLobbyBaseLists::firstTablesAnswer(std::int32_t gameType) {
    bool first = false;
    if (gameType != 0) {
        if (lobbyListsGameType(gameType)) {
            const auto found = m_requested.find(gameType);
            // A listed type that was never entered also counts as a first answer and is recorded;
            // types the lobby does not list are ignored.
            if (found == m_requested.end()) {
                m_requested[gameType] = true;
                first = true;
            } else if (!found->second) {
                found->second = true;
                first = true;
            }
        }
    } else {
        // An answer for all tables settles every open letter at once: with A false, B true and the
        // tournaments false, A turns true and the result is true. A second such answer gives
        // false, and the tournaments stay open.
        for (auto& [key, seen] : m_requested)
            if (key != kTournamentsKey && !seen) {
                seen = true;
                first = true;
            }
    }
    return first;
}

// Returns true once per key: the first call enters or sets true, and later calls find it so.
bool CLobbyBaseLists::firstTournamentsAnswer() {
    const auto found = m_requested.find(kTournamentsKey);
    if (found == m_requested.end()) {
        m_requested[kTournamentsKey] = true;
        return true;
    }
    if (found->second)
        return false;
    found->second = true;
    return true;
}

}  // namespace Zevaz::forms
