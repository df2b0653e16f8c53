// First forms of the list operations that the window's actions call: enough for the actions
// to run until the lists come with their own.

#include <algorithm>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filters/Filters.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::forms {

void CMainLobbyExtended::refreshList() {
    refresh();
}

// The flag is dropped: forced and ordinary requests both go to the overload without arguments.
void CMainLobbyExtended::requestList(bool /*force*/) {
    requestList();
}

// The interval is picked from the view shown at the time of the call, so the timer has to be
// restarted after a switch between tables and tournaments.
void CMainLobbyExtended::restartListTimer() {
    setTimer(kListsTimerId, isTournamentsView() ? m_tournamentsIntervalMs : m_tablesIntervalMs,
             true);
    m_refreshPending = true;
}

void CMainLobbyExtended::reloadTournaments(bool /*sort*/) {}

void CMainLobbyExtended::rebuildTournamentsList() {}

void CMainLobbyExtended::updateCounters() {}

void CMainLobbyExtended::loadCountryFlags() {}

// Null means that no tab is chosen, so callers must allow for it. The narrower tournament views
// are tested first, and the general tournaments filter is what remains. The filters are shared
// instances: a setting changed through the returned pointer is seen by its other users.
utils::TTFilter* CMainLobbyExtended::currentFilter() {
    if (m_currentTab < 0)
        return nullptr;
    if (isTournamentsView()) {
        if (isMyTournamentsView())
            return utils::TTFilterPlayerTournaments::instance();
        if (isSitAndGoView())
            return utils::TTFilterSitAngGoTournaments::instance();
        if (isSpinAndGoView())
            return utils::TTFilterSpinAndGoTournaments::instance();
        return utils::TTFilterTournaments::tournamentsInstance();
    }
    // Among the tables, the current grid decides which filter applies, not the tab.
    if (currentGrid() == gridAt("/game-tables-chinese-grid"))
        return utils::TTFilterTables::chineseTablesInstance();
    if (currentGrid() == gridAt("/game-tables-chinese-openface-grid"))
        return utils::TTFilterTables::chineseOFTablesInstance();
    return utils::TTFilterTables::tablesInstance();
}

void CMainLobbyExtended::onLobbyChat(const cdm::CNotification& /*notification*/) {}

void CMainLobbyExtended::onTablesList(const cdm::CNotification& /*notification*/) {}

void CMainLobbyExtended::onTableUpdated(const cdm::CNotification& /*notification*/) {}

void CMainLobbyExtended::onTableClosed(const cdm::CNotification& /*notification*/) {}

void CMainLobbyExtended::onPrizeDistribution(const cdm::CNotification& /*notification*/) {}

void CMainLobbyExtended::onTournamentUpdated(const CTournamentInfoEx& /*tournament*/) {}

// Finishes a registration that was waiting for the player's tickets: match the reply to the
// waiting tournament, order the tickets, and pass them to registerEntries.
void CMainLobbyExtended::onTicketListForTournament(const cdm::CNotification& notification) {
    const CMessage* reply = notification.reply();
    const CMessage* request = notification.request();
    // A waiting id of 0 means that no registration is pending, so a ticket list that arrives then
    // is ignored.
    if (!reply || !request || reply->typeId() != 342 || m_ticketWaitTournamentId == 0)
        return;
    // The answer names no tournament: the request it answers does.
    const std::uint32_t id = request->get(keys::GrantTicketListForTournamentRequest::tournamentId);
    if (id != m_ticketWaitTournamentId)
        return;
    // Cleared before registering, so a second reply for the same tournament does not register
    // twice.
    m_ticketWaitTournamentId = 0;
    cdm::CClientDataModel& model = *dataModel();
    const CTournamentInfoEx tournament = model.tournamentsStore().getTournamentInfo(id);
    std::vector<CGrantTicketInfo> tickets;
    for (const auto& item : reply->get(keys::GrantTicketListForTournamentResponse::items))
        tickets.push_back(item.second);
    // The cheapest ticket that runs out first pays first.
    std::stable_sort(tickets.begin(), tickets.end(), grantTicketLess);
    // The exchange rate is asked for only when there are no tickets. Otherwise convert stays false
    // and rate keeps its initial state.
    cdm::CCurrencyExchangeRateInfoEx rate;
    bool convert = false;
    if (tickets.empty())
        convert = model.getTournamentExchangeRate(tournament, rate);
    // If the store no longer has the tournament, its id differs and nothing is registered,
    // although the wait is already over.
    if (tournament.id == id)
        registerEntries(tournament, tickets, m_ticketWaitEntry, convert, rate);
}

}  // namespace Zevaz::forms
