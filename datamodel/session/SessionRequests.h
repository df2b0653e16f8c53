#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

class CClubsStore;
class CGeoLocation;
class CLobbySessionStore;
class CPlayerAccountStore;
class CRequestRoutes;
class IDataModelBasics;
struct CLoginLoss;

// The player's session with the room: his login and logout, and the end of a session, which
// the lobby's handlers call on the worker thread.
class CSessionRequests {
public:
    // basics: the notifications; routes: the lobby, its dispatcher and the game servers.
    CSessionRequests(IDataModelBasics& basics, CRequestRoutes& routes, CLobbySessionStore& session,
                     CPlayerAccountStore& account, CGeoLocation& geo, CClubsStore& clubs)
        : m_basics(basics),
          m_routes(routes),
          m_session(session),
          m_account(account),
          m_geo(geo),
          m_clubs(clubs) {}
    CSessionRequests(const CSessionRequests&) = delete;
    CSessionRequests& operator=(const CSessionRequests&) = delete;

    void requestLogin(const kel::base::CStringUtf8& login, const kel::base::CStringUtf8& password,
                      const kel::base::CStringUtf8& tfaAuth, std::int32_t tfaType,
                      const void* requester);
    void requestLogout(const void* requester);
    // Ends the session on the worker thread: a login in flight is dropped, the logged-in mark
    // and the player go. connectionLost: it ends because the lobby connection went, which the
    // windows tell the player; with the credentials kept the login is made again at the next
    // connection, and what the player was shown of his account stays until it ends. Otherwise
    // a login being made again ends here, for the reason given.
    void resetSession(bool connectionLost, const CLoginLoss& loss);
    void resetSession(bool connectionLost = false);
    // The player logs in or out himself: a login being made again for him ends, and the
    // windows hear that nobody is logged in.
    void endResumedLogin();

private:
    IDataModelBasics& m_basics;
    CRequestRoutes& m_routes;
    CLobbySessionStore& m_session;
    CPlayerAccountStore& m_account;
    CGeoLocation& m_geo;
    CClubsStore& m_clubs;
};

}  // namespace Zevaz::cdm
