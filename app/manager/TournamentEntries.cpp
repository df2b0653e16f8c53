/*
 * Gathers the manager's collaborators into one struct and turns a request for several entries into
 * one registration call per entry. The loop keeps no state and reports nothing itself; answers go
 * to the window handed on with each call.
 */
#include "app/manager/TournamentEntries.h"

#include "app/manager/AppManager.h"
#include "app/manager/TournamentNavigation.h"

namespace Zevaz::cc {

CTournamentEntryParts tournamentEntryParts(CAppManager& manager) {
    return {manager.dataModel(),  manager.notificationPump(), manager.tournaments(),
            manager.session(),    manager.appDialogs(),       manager.tableOpener(),
            manager.gameOptions()};
}

void registerTournamentEntries(CTournamentNavigation& navigation, gui::IZevazDialog* window,
                               const CTournamentInfoEx& tournament,
                               const std::vector<CGrantTicketInfo>& tickets, std::uint32_t count,
                               bool conversion, std::uint32_t sourceCurrencyId,
                               std::int64_t acceptedRate, std::uint32_t acceptedPrecision) {
    for (std::uint32_t i = 0; i < count; ++i) {
        // Ticket id 0 stands for an entry without a ticket: with two tickets and a count of 3,
        // entries 0 and 1 carry ticket ids and entry 2 carries 0. Tickets beyond the count stay
        // unused.
        const std::uint32_t ticket = i < tickets.size() ? tickets[i].id : 0;
        // Each call runs the full registration path, so a private tournament asks for its password
        // once per entry.
        navigation.registerInTournamentEx(tournament, i, ticket, window, conversion,
                                          sourceCurrencyId, acceptedRate, acceptedPrecision);
    }
}

}  // namespace Zevaz::cc
