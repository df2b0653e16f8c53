/*
 * Brings each request to one registration and sending step, sendRequest, after its server and
 * dispatcher have been picked. Lobby requests use the lobby pair; table, tournament and
 * application requests look up their server first and share the game dispatcher. The two query
 * methods only read a dispatcher's pending requests, so a caller that wants a duplicate skipped
 * has to ask before it sends.
 */
#include "datamodel/requests/RequestRoutes.h"

#include "config/MiniConfig.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"

namespace Zevaz::cdm {

std::uint32_t CRequestRoutes::sendRequest(CServerCB& server, CMessageDispatcher& dispatcher,
                                          std::unique_ptr<CMessage> request,
                                          const void* requester) {
    // The id is read first because the message is moved away below and request is null afterwards.
    const std::uint32_t id = request->id();
    // Registered before it is queued, so that the dispatcher knows the request before an answer
    // can arrive. If registration throws, nothing is sent and the message is freed with request.
    dispatcher.registerRequest(server, *request, requester);
    server.send(std::move(request));
    return id;
}

std::uint32_t CRequestRoutes::sendLobbyRequest(std::unique_ptr<CMessage> request,
                                               const void* requester) {
    return sendRequest(m_lobby, m_lobbyDispatcher, std::move(request), requester);
}

std::uint32_t CRequestRoutes::sendTableRequest(std::uint32_t tableId,
                                               std::unique_ptr<CMessage> request,
                                               const void* requester) {
    // An unknown table throws here, before anything is registered or queued.
    const auto server = m_servers.getServerForTableOrThrow(tableId);
    return sendRequest(*server, m_gameDispatcher, std::move(request), requester);
}

std::uint32_t CRequestRoutes::sendTournamentRequest(std::uint32_t tournamentId,
                                                    std::unique_ptr<CMessage> request,
                                                    const void* requester) {
    const auto server = m_servers.getServerForTournament(tournamentId);
    if (!server)
        return 0;
    return sendRequest(*server, m_gameDispatcher, std::move(request), requester);
}

std::uint32_t CRequestRoutes::sendAppRequest(std::unique_ptr<CMessage> request,
                                             const void* requester) {
    return sendRequest(*m_servers.getAppServer(), m_gameDispatcher, std::move(request), requester);
}

bool CRequestRoutes::isPendingWith(const CMessageDispatcher& dispatcher, int type,
                                   std::uint32_t value, const char* fieldName) const {
    // The age is required by the call but not used: a request of any age counts as pending.
    double age = 0;
    return dispatcher.findPendingRequestAge(type, value, fieldName, age);
}

bool CRequestRoutes::isThrottled(const CMessageDispatcher& dispatcher, int type,
                                 std::uint32_t value, const char* fieldName,
                                 const char* intervalKey) const {
    double age = 0;
    if (!dispatcher.findPendingRequestAge(type, value, fieldName, age))
        return false;
    const std::uint32_t interval = m_config.getUInt(intervalKey, 30);
    // With an interval of 30, an equal request 29.5 seconds old still throttles and one exactly 30
    // seconds old does not.
    return age < static_cast<double>(interval);
}

}  // namespace Zevaz::cdm
