#pragma once

#include <cstdint>
#include <vector>

namespace Zevaz::cdm {

// What the connection layer asks of the tables and tournaments stores: where a table or a
// tournament is served. The stores implement it; until then the model knows no table.
class IServerDirectory {
public:
    struct CTableRoute {
        bool known = false;
        std::uint32_t tournamentId = 0;  // 0 for a cash table
        std::uint32_t serverId = 0;
        std::uint32_t flags = 0;
    };
    virtual ~IServerDirectory() = default;
    virtual CTableRoute tableRoute(std::uint32_t tableId) const = 0;
    // The server id of a known tournament (0 when it has none yet); false when unknown.
    virtual bool tournamentServer(std::uint32_t tournamentId, std::uint32_t& serverId) const = 0;
    virtual std::vector<std::uint32_t> tournamentsOnServer(std::uint32_t serverId) const = 0;
};

}  // namespace Zevaz::cdm
