#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/dispatch/RequestNotices.h"
#include "protocol/messages/Message.h"

namespace Zevaz::cdm {

class CClientDataModel;

// Routes the messages of its servers to their handlers and tracks the requests sent and not yet
// answered; a reply names its request by "srcMsgId". Its lock is held by every operation,
// handlers included; it is taken before the server manager's and any entry's lock. Server
// entries are reconnected only after the lock is left.
class CMessageDispatcher {
public:
    using MessageHandler = std::function<void(CClientDataModel&, CServerCB&, CMessage&)>;
    using ResponseHandler =
        std::function<void(CClientDataModel&, CServerCB&, const CMessage& request,
                           const CMessage& reply, const void* requester)>;

    explicit CMessageDispatcher(CClientDataModel& model);
    ~CMessageDispatcher();
    CMessageDispatcher(const CMessageDispatcher&) = delete;
    CMessageDispatcher& operator=(const CMessageDispatcher&) = delete;

    void addMessageHandler(int type, MessageHandler handler);
    void addResponseHandler(int type, ResponseHandler handler);

    // Times a request the client sent by itself is asked again when its answer could not be
    // read, before it fails.
    static constexpr int kAskedAgainAtMost = 2;

    // Keeps a clone of the request, with the initiative it is sent under now, and posts
    // ntBeginRequest; the caller then sends it.
    void registerRequest(CServerCB& server, const CMessage& request, const void* requester);
    // The caller keeps the message. Handler exceptions are logged, never passed on.
    void dispatch(CServerCB& server, CMessage& message);
    // Fails the requests older than the time-out and every other request of their servers with
    // a synthetic Result, then reconnects those servers.
    void checkRequests();
    // Fails the requests pending on a server whose connection was lost or could not be made,
    // with a synthetic Result whose text is the translation of textKey.
    void failRequestsForAddress(const CServerAddress& address, const char* textKey);
    struct CFailedRequest {
        int type;
        EInitiative initiative;
    };
    // A reply of replyType from server that could not be read named srcMsgId: a request the
    // client sent by itself is asked again (kAskedAgainAtMost times); otherwise it fails now,
    // as its reply would have ended it (a sit-down waits for its Result). Gives the request
    // failed; none when nothing failed.
    std::optional<CFailedRequest> failUnreadableReply(CServerCB& server, std::uint32_t srcMsgId,
                                                      int replyType);
    void collectRequestsForAddress(const CServerAddress& address, std::vector<std::uint32_t>& ids);
    void removeRequests(const std::vector<std::uint32_t>& ids);
    void dropAll();

    bool hasPendingRequests() const;
    // The steady time at which the oldest pending request is past the time-out; none when
    // nothing is pending.
    std::optional<std::int64_t> nextExpiryAt() const;
    std::size_t pendingCount() const;
    bool isRequestPending(int type, double* ageSeconds = nullptr) const;
    bool findPendingRequestAge(int type, std::uint32_t value, const char* fieldName,
                               double& ageSeconds) const;
    bool isRequestPendingWith(int type, std::uint32_t value, const char* fieldName,
                              double& ageSeconds) const;
    bool findPendingRequestAge2(int type, std::uint32_t valueA, const char* fieldNameA,
                                std::int32_t valueB, const char* fieldNameB,
                                double& ageSeconds) const;
    std::int32_t timeoutSeconds() const { return m_timeoutSeconds; }
    // The response handler running now answers a failure Result the dispatcher made itself (a
    // request lost with its connection, unanswered or answered unreadably), no server's word.
    // For the handlers, which run on the worker thread under the dispatcher's lock.
    bool answersItself() const { return m_answeringItself; }

private:
    struct CPendingRequest {
        std::int64_t sentAt = 0;
        std::unique_ptr<CMessage> request;
        CServerRef server;
        const void* requester = nullptr;
        EInitiative initiative = EInitiative::Client;
        int askedAgain = 0;  // times an unreadable answer had it sent once more
    };
    struct CFailed {
        std::uint32_t id;
        CServerCB* server;
    };

    // failureParam: a named int parameter its ntResponse carries as 1, saying how it failed.
    void completeRequest(std::uint32_t messageId, CServerCB& server, const CMessage& reply,
                         const char* failureParam = nullptr);
    void removeRequest(std::uint32_t messageId);
    // Sends the pending request once more under a new id, in its place.
    void askAgain(std::uint32_t messageId);
    // Completes each with a synthetic Result of resultCode 1 and the translated text, and drops
    // what still waits in its entry. With a failureParam its ntResponse says how it failed.
    void failRequests(const std::vector<CFailed>& failed, const char* textKey,
                      const char* failureParam);
    double ageSeconds(const CPendingRequest& pending) const;

    mutable kel::base::system::CCriticalSection m_lock;
    std::int32_t m_timeoutSeconds;
    CClientDataModel& m_model;
    std::unordered_map<int, MessageHandler> m_handlers;
    std::unordered_map<int, ResponseHandler> m_responseHandlers;
    std::map<std::uint32_t, CPendingRequest> m_pending;
    bool m_answeringItself = false;
};

}  // namespace Zevaz::cdm
