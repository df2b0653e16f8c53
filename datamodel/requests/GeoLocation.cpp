/*
 * Keeps the device's position and sends it to the servers that need it. The table and tournament
 * methods look the object up in its store, stop unless its restriction mode is 'E', and then send
 * to its own server and to the lobby. Every send ends in sendGeoLocation, which checks again that
 * the position is known and the entry connected, so callers may pass a null or closed entry.
 */
#include "datamodel/requests/GeoLocation.h"

#include <string>

#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestSteps.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::system::CCriticalSectionLock;

void CGeoLocation::setGeoLocation(double latitude, double longitude) {
    CCriticalSectionLock lock(m_lock);
    m_latitude = latitude;
    m_longitude = longitude;
    m_known = true;
}

bool CGeoLocation::geoLocation(double& latitude, double& longitude) const {
    CCriticalSectionLock lock(m_lock);
    // Both values and the flag are read under one lock, so a caller cannot get the latitude of one
    // position with the longitude of another.
    latitude = m_latitude;
    longitude = m_longitude;
    return m_known;
}

bool CGeoLocation::isGeoLocationKnown() const {
    CCriticalSectionLock lock(m_lock);
    return m_known;
}

void CGeoLocation::sendGeoLocation(CServerCB* server) {
    double latitude = 0;
    double longitude = 0;
    if (!geoLocation(latitude, longitude))
        return;
    if (!server || !server->isConnected())
        return;
    namespace k = keys::SetDeviceGPSCoordinates;
    // A field key also carries its message's type, so either key would give the same type here.
    std::unique_ptr<CMessage> message = newMessage(k::latitude.typeId);
    message->set(k::latitude, latitude);
    message->set(k::longitude, longitude);
    server->sendNow(std::move(message));
}

void CGeoLocation::sendGeoLocationForTable(std::uint32_t tableId) {
    guardRequest("CClientDataModel::sendGeoLocationForTable( ", tableId, [&]() -> std::uint32_t {
        if (!isGeoLocationKnown())
            return 0;
        const CTableInfoPermanent table = m_tables.getTablePermanentInfo(tableId);
        // A record with id 0 describes no table, so nothing is sent.
        if (table.tableId == 0)
            return 0;
        // A tournament table follows its tournament's restriction.
        if (table.tour != 0) {
            // The tournament's own mode decides here; the table's mode is not looked at.
            sendGeoLocationForTournament(table.tour);
            return 0;
        }
        if (table.gpsRestrictionMode != 'E')
            return 0;
        sendGeoLocation(m_servers.getServerForTable(tableId).get());
        sendGeoLocation(&m_lobby);
        return 0;
    });
}

void CGeoLocation::sendGeoLocationForTournament(std::uint32_t tournamentId) {
    guardRequest(
        "CClientDataModel::sendGeoLocationForTournament( ", tournamentId, [&]() -> std::uint32_t {
            if (!isGeoLocationKnown())
                return 0;
            const CTournamentInfoEx tournament = m_tournaments.getTournamentInfo(tournamentId);
            if (tournament.id == 0 || tournament.gpsRestrictionMode != 'E')
                return 0;
            // The returned handle lives until the end of this statement, which keeps the raw
            // pointer usable during the call.
            sendGeoLocation(m_servers.getServerForTournament(tournamentId).get());
            sendGeoLocation(&m_lobby);
            return 0;
        });
}

void CGeoLocation::sendGeoLocationToLobby() {
    sendGeoLocation(&m_lobby);
}

}  // namespace Zevaz::cdm
