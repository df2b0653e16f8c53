#pragma once

#include <cstdint>

namespace Zevaz {

class CMessage;

namespace cdm {
class CNotification;
}

namespace cc {

class CGameOptions;
class CPlayerNotesService;
class CSessionDurationManager;

// What the server-stored options need besides the game options and the notes: the
// session-duration manager that takes the session counters, and the notification that tells
// the windows the player's options were applied.
class IServerStoredOptionsHost {
public:
    virtual ~IServerStoredOptionsHost() = default;
    // Null before start-up made it.
    virtual CSessionDurationManager* sessionDuration() = 0;
    virtual void postOptionsApplied() = 0;
};

// The options the room's server keeps for the player (his game options, his notes on other
// players, the session counters): the replies to the manager's requests for the whole list and
// to its stores. A received list is applied over what was loaded locally; a confirmed store
// removes the local copies of earlier versions. GUI thread only.
class CServerStoredOptions {
public:
    CServerStoredOptions(IServerStoredOptionsHost& host, CGameOptions& gameOptions,
                         CPlayerNotesService& notes)
        : m_host(host), m_gameOptions(gameOptions), m_notes(notes) {}
    CServerStoredOptions(const CServerStoredOptions&) = delete;
    CServerStoredOptions& operator=(const CServerStoredOptions&) = delete;

    // A reply to the manager's CustomOptionsQuery or GetFullPlayerOptionsList.
    void onPlayerOptionsResponse(const cdm::CNotification* n);

private:
    void applyServerOptions(const CMessage& list);
    // The server's answer to a store: the local copies of earlier versions go once it holds
    // the values.
    void completeStore(const CMessage& request, std::int32_t resultCode);

    IServerStoredOptionsHost& m_host;
    CGameOptions& m_gameOptions;
    CPlayerNotesService& m_notes;
};

}  // namespace cc
}  // namespace Zevaz
