/*
 * Builds the small list and detail records that the store and model tests share. A record gets its
 * id, state letter and game server id, plus a fixed name, "Listed" or "Detailed", so a test can
 * tell which kind was stored.
 */
#pragma once

// Tournament records as the tournament tests build them.

#include "protocol/records/TournamentInfo.h"

namespace vztest {

inline Zevaz::CTournamentInfo listedTournament(std::uint32_t id, char state,
                                               std::uint32_t serverId = 0) {
    Zevaz::CTournamentInfo t;
    t.id = id;
    t.state = state;
    t.name = "Listed";
    t.gameServerId = serverId;
    return t;
}

inline Zevaz::CTournamentInfoEx detailedTournament(std::uint32_t id, char state,
                                                   std::uint32_t serverId = 0) {
    Zevaz::CTournamentInfoEx t;
    t.id = id;
    t.state = state;
    t.name = "Detailed";
    t.gameServerId = serverId;
    return t;
}

}  // namespace vztest
