#pragma once

#include <cstdint>
#include <vector>

#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::cc {

class CAppManager;

// Registers count entries of the tournament, entry i (from 0) paid with the i-th ticket while
// there are tickets, the rest with money at the rate given when conversion is on; the window
// (may be null) hears the answers. Every registration of several entries goes this way.
void registerTournamentEntries(CAppManager& manager, gui::IZevazDialog* window,
                               const CTournamentInfoEx& tournament,
                               const std::vector<CGrantTicketInfo>& tickets, std::uint32_t count,
                               bool conversion, std::uint32_t sourceCurrencyId,
                               std::int64_t acceptedRate, std::uint32_t acceptedPrecision);

}  // namespace Zevaz::cc
