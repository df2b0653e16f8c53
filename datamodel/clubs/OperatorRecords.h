#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "datamodel/account/PlayerAccountStore.h"

namespace Zevaz::cdm {

// An operator's change of a player's account details.
struct CPlayerDetailsChange {
    std::uint32_t playerId = 0;
    CUserDetails details;
};

// An operator's registration of a player in a tournament.
struct CTournamentManagerRegistration {
    std::uint32_t tournamentId = 0;
    std::uint32_t playerId = 0;
    std::uint32_t playerEntryIdx = 0;
    kel::base::CStringUtf8 nickName;
    bool withoutPayment = false;
};

}  // namespace Zevaz::cdm
