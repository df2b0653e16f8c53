#pragma once

#include <cstdint>

#include "base/system/CriticalSection.h"

namespace Zevaz::cdm {

class CServerCB;
class CServerManager;
class CTablesStore;
class CTournamentsStore;

// The device's position and its announcement: a table or tournament that restricts play by
// position ('E') hears it, with the lobby, before a sit-down, a seat confirmation or a login.
// Nothing is ever sent while the position is unknown. The position is read under its lock and
// sent after it is left: no entry's lock is taken under it.
class CGeoLocation {
public:
    CGeoLocation(const CTablesStore& tables, const CTournamentsStore& tournaments,
                 CServerManager& servers, CServerCB& lobby) noexcept
        : m_tables(tables), m_tournaments(tournaments), m_servers(servers), m_lobby(lobby) {}

    void setGeoLocation(double latitude, double longitude);
    // False (and the outputs not a position) until set.
    [[nodiscard]] bool geoLocation(double& latitude, double& longitude) const;
    bool isGeoLocationKnown() const;

    // To one entry (null: nobody) when the position is known and the entry connected; not
    // registered.
    void sendGeoLocation(CServerCB* server);
    void sendGeoLocationForTable(std::uint32_t tableId);
    void sendGeoLocationForTournament(std::uint32_t tournamentId);
    void sendGeoLocationToLobby();

private:
    const CTablesStore& m_tables;
    const CTournamentsStore& m_tournaments;
    CServerManager& m_servers;
    CServerCB& m_lobby;
    mutable kel::base::system::CCriticalSection m_lock;
    bool m_known = false;  // under the lock, as the two values
    double m_latitude = 0;
    double m_longitude = 0;
};

}  // namespace Zevaz::cdm
