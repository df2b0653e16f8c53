#include "datamodel/requests/RequestSteps.h"

#include <exception>

#include "datamodel/model/ClientDataModel.h"

namespace Zevaz::cdm {

using kel::base::logging::LEVEL_WARN;

kel::base::logging::CLogger& requestLog() {
    static kel::base::logging::CLogger logger("ClientDM.Requests");
    return logger;
}

void logRequestFailure(const char* prefix, const std::string& key) noexcept {
    try {
        if (!requestLog().isEnabled(LEVEL_WARN))
            return;
        try {
            throw;
        } catch (const std::exception& e) {
            requestLog().logParts(LEVEL_WARN, prefix, key, " ): ", e.what());
        } catch (...) {
            requestLog().logParts(LEVEL_WARN, prefix, key, " ): unknown error");
        }
    } catch (...) {
        // logging never throws
    }
}

// ---- the routes ------------------------------------------------------------------------------

std::uint32_t CClientDataModel::sendLobbyRequest(std::unique_ptr<CMessage> request,
                                                 const void* requester) {
    return sendRequest(m_lobby, lobbyDispatcher(), std::move(request), requester);
}

std::uint32_t CClientDataModel::sendTableRequest(std::uint32_t tableId,
                                                 std::unique_ptr<CMessage> request,
                                                 const void* requester) {
    const auto server = m_servers.getServerForTableOrThrow(tableId);
    return sendRequest(*server, gameDispatcher(), std::move(request), requester);
}

std::uint32_t CClientDataModel::sendTournamentRequest(std::uint32_t tournamentId,
                                                      std::unique_ptr<CMessage> request,
                                                      const void* requester) {
    const auto server = m_servers.getServerForTournament(tournamentId);
    if (!server)
        return 0;
    return sendRequest(*server, gameDispatcher(), std::move(request), requester);
}

std::uint32_t CClientDataModel::sendAppRequest(std::unique_ptr<CMessage> request,
                                               const void* requester) {
    return sendRequest(*m_servers.getAppServer(), gameDispatcher(), std::move(request), requester);
}

bool CClientDataModel::isPendingWith(const CMessageDispatcher& dispatcher, int type,
                                     std::uint32_t value, const char* fieldName) const {
    double age = 0;
    return dispatcher.findPendingRequestAge(type, value, fieldName, age);
}

bool CClientDataModel::isThrottled(const CMessageDispatcher& dispatcher, int type,
                                   std::uint32_t value, const char* fieldName,
                                   const char* intervalKey) const {
    double age = 0;
    if (!dispatcher.findPendingRequestAge(type, value, fieldName, age))
        return false;
    const std::uint32_t interval = m_clientConfig.getUInt(intervalKey, 30);
    return age < static_cast<double>(interval);
}

}  // namespace Zevaz::cdm
