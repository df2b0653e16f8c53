#pragma once

#include <cstdint>
#include <memory>

namespace Zevaz {
class CMessage;
class CMiniConfig;
}  // namespace Zevaz

namespace Zevaz::cdm {

class CMessageDispatcher;
class CServerCB;
class CServerManager;

// The common steps of every request: the route that carries it (the lobby, a table's or a
// tournament's game server, the application server), its registration with the route's
// dispatcher, which posts ntBeginRequest to the requester, and the rules that skip a request
// while an equal one waits. Each send returns the message id.
class CRequestRoutes {
public:
    CRequestRoutes(CServerCB& lobby, CServerManager& servers, CMessageDispatcher& lobbyDispatcher,
                   CMessageDispatcher& gameDispatcher, const CMiniConfig& config) noexcept
        : m_lobby(lobby),
          m_servers(servers),
          m_lobbyDispatcher(lobbyDispatcher),
          m_gameDispatcher(gameDispatcher),
          m_config(config) {}

    // Registered with the dispatcher, then queued on the entry.
    std::uint32_t sendRequest(CServerCB& server, CMessageDispatcher& dispatcher,
                              std::unique_ptr<CMessage> request, const void* requester);
    // Lobby: the lobby entry and dispatcher.
    std::uint32_t sendLobbyRequest(std::unique_ptr<CMessage> request, const void* requester);
    // Table: the table's game server; ELogicError (translated) when it is not known.
    std::uint32_t sendTableRequest(std::uint32_t tableId, std::unique_ptr<CMessage> request,
                                   const void* requester);
    // Tournament: the tournament's game server; 0 and nothing sent when it is not known.
    std::uint32_t sendTournamentRequest(std::uint32_t tournamentId,
                                        std::unique_ptr<CMessage> request, const void* requester);
    // Application server; ELogicError (translated) when there is none.
    std::uint32_t sendAppRequest(std::unique_ptr<CMessage> request, const void* requester);

    // Skip rules: an equal request (same type, same key field value) is pending; or it is
    // pending and younger than the configured interval (seconds, default 30).
    bool isPendingWith(const CMessageDispatcher& dispatcher, int type, std::uint32_t value,
                       const char* fieldName) const;
    bool isThrottled(const CMessageDispatcher& dispatcher, int type, std::uint32_t value,
                     const char* fieldName, const char* intervalKey) const;

    CServerCB& lobbyServer() const noexcept { return m_lobby; }
    CServerManager& servers() const noexcept { return m_servers; }
    CMessageDispatcher& lobbyDispatcher() const noexcept { return m_lobbyDispatcher; }
    CMessageDispatcher& gameDispatcher() const noexcept { return m_gameDispatcher; }

private:
    CServerCB& m_lobby;
    CServerManager& m_servers;
    CMessageDispatcher& m_lobbyDispatcher;
    CMessageDispatcher& m_gameDispatcher;
    const CMiniConfig& m_config;
};

}  // namespace Zevaz::cdm
