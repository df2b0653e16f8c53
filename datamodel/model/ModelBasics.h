#pragma once

#include <cstdint>
#include <memory>

namespace Zevaz {
class CMiniConfig;
}

namespace Zevaz::cdm {

class CLobbySessionStore;
class CNotification;
class CPendingRequests;

// The few questions most windows ask the data model beside their domain's store: the room's
// configuration, whether it has come, who is logged in and the session's state, the server's
// clock, whether a request waits, and a notification to post. The model answers them; a window that
// asks nothing else includes this header instead of the model's, and a change to the model's wiring
// or to another domain's header leaves it alone.
class IDataModelBasics {
public:
    virtual ~IDataModelBasics() = default;
    // The server-sent client configuration, with its built-in defaults until it comes.
    virtual CMiniConfig& clientConfig() = 0;
    virtual const CMiniConfig& clientConfig() const = 0;
    // The server-sent configuration has been applied at least once.
    virtual bool isConfigured() const = 0;
    // The logged-in player; 0 when none.
    virtual std::uint32_t currentPlayerId() const = 0;
    // The lobby session: logged in or not, the login name, the session's texts and counts.
    virtual const CLobbySessionStore& session() const = 0;
    // Client UTC time minus server UTC time, in seconds.
    virtual std::int32_t serverTimeOffset() const = 0;
    // Whether a request waits for its answer.
    virtual const CPendingRequests& pendingRequests() const = 0;
    // Any thread: the notification reaches every registered sink on the GUI thread.
    virtual void postNotification(std::unique_ptr<CNotification> notification) = 0;
    virtual void postNotification(std::int32_t kind) = 0;
};

}  // namespace Zevaz::cdm
