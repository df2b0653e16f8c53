#include "app/manager/TournamentEntries.h"

#include "app/manager/AppManager.h"
#include "app/manager/TournamentNavigation.h"

namespace Zevaz::cc {

void registerTournamentEntries(CAppManager& manager, gui::IZevazDialog* window,
                               const CTournamentInfoEx& tournament,
                               const std::vector<CGrantTicketInfo>& tickets, std::uint32_t count,
                               bool conversion, std::uint32_t sourceCurrencyId,
                               std::int64_t acceptedRate, std::uint32_t acceptedPrecision) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t ticket = i < tickets.size() ? tickets[i].id : 0;
        manager.tournaments().registerInTournamentEx(tournament, i, ticket, window, conversion,
                                                     sourceCurrencyId, acceptedRate,
                                                     acceptedPrecision);
    }
}

}  // namespace Zevaz::cc
