#include "datamodel/dispatch/MessageDispatcher.h"

#include <cmath>
#include <string>

#include "base/logging/Logger.h"
#include "base/system/Random.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/Caught.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/MessageFactory.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("ClientDM.Dispatcher");

// A 32-bit view of an integer or boolean field; an unknown name raises ELogicError.
std::uint32_t fieldAsU32(const CMessage& message, const char* name) {
    const CHolder& holder = message.holderAt(message.descriptor().fieldIndex(name));
    if (const auto* u = dynamic_cast<const CVHolder<unsigned int>*>(&holder))
        return u->m_value;
    if (const auto* i = dynamic_cast<const CVHolder<int>*>(&holder))
        return static_cast<std::uint32_t>(i->m_value);
    if (const auto* b = dynamic_cast<const CVHolder<bool>*>(&holder))
        return b->m_value ? 1 : 0;
    throw kel::base::ELogicError(CStringUtf8("Wrong holder type:") + name);
}

// A boolean field matches when it equals value != 0; other kinds compare as 32-bit numbers.
bool fieldMatches(const CMessage& message, const char* name, std::int32_t value) {
    const CHolder& holder = message.holderAt(message.descriptor().fieldIndex(name));
    if (const auto* b = dynamic_cast<const CVHolder<bool>*>(&holder))
        return b->m_value == (value != 0);
    return fieldAsU32(message, name) == static_cast<std::uint32_t>(value);
}

// "<type name>[t=<type id>;id=<message id>]": what warnings and errors tell of a message. Its
// fields may carry the player's personal data (login name, e-mail, device label), so the whole
// dump goes to DEBUG only (debugDump).
std::string messageLabel(const CMessage& message) noexcept {
    std::string label;
    try {
        label.append(message.typeName().c_str(), message.typeName().byteSize());
        label +=
            "[t=" + std::to_string(message.typeId()) + ";id=" + std::to_string(message.id()) + "]";
    } catch (...) {
        // logging never throws
    }
    return label;
}

void debugDump(const char* what, const CMessage& message) noexcept {
    if (!s_log.isEnabled(kel::base::logging::LEVEL_DEBUG))
        return;
    try {
        s_log.logParts(kel::base::logging::LEVEL_DEBUG, what, message.toString());
    } catch (...) {
        // a dump that cannot be built is left out
    }
}

void warnAbout(const char* what, const CMessage& request) noexcept {
    KEL_LOG_WARN(s_log, what, messageLabel(request));
    debugDump(what, request);
}

bool quotesRequest(const CMessage& message, std::uint32_t& srcMsgId) {
    if (!message.hasField("srcMsgId"))
        return false;
    srcMsgId = fieldAsU32(message, "srcMsgId");
    return true;
}

}  // namespace

CMessageDispatcher::CMessageDispatcher(CClientDataModel& model)
    : m_timeoutSeconds(static_cast<std::int32_t>(std::floor(kel::base::system::randomInRange(
          model.timings().requestTimeoutMinSeconds, model.timings().requestTimeoutMaxSeconds)))),
      m_model(model) {}

CMessageDispatcher::~CMessageDispatcher() = default;

void CMessageDispatcher::addMessageHandler(int type, MessageHandler handler) {
    CCriticalSectionLock lock(m_lock);
    if (!m_handlers.emplace(type, std::move(handler)).second)
        throw kel::base::ELogicError("Overwrite message handler in dispatcher");
}

void CMessageDispatcher::addResponseHandler(int type, ResponseHandler handler) {
    CCriticalSectionLock lock(m_lock);
    if (!m_responseHandlers.emplace(type, std::move(handler)).second)
        throw kel::base::ELogicError("Overwrite response handler in dispatcher");
}

double CMessageDispatcher::ageSeconds(const CPendingRequest& pending) const {
    return static_cast<double>(m_model.clock().nowMs() - pending.sentAt) / 1000.0;
}

void CMessageDispatcher::registerRequest(CServerCB& server, const CMessage& request,
                                         const void* requester) {
    CCriticalSectionLock lock(m_lock);
    const std::uint32_t key = request.id();
    if (m_pending.count(key) != 0) {
        CStringUtf8 text("Request already registered with id=");
        text.appendUInt(key);
        throw kel::base::ELogicError(text);
    }
    m_model.postNotification(std::make_unique<CNotification>(ntBeginRequest, requester));
    CPendingRequest& pending = m_pending[key];
    pending.sentAt = m_model.clock().nowMs();
    pending.request = request.clone();
    pending.server = CServerRef(server);
    pending.requester = requester;
    pending.initiative = currentInitiative();
}

void CMessageDispatcher::dispatch(CServerCB& server, CMessage& message) {
    CCriticalSectionLock lock(m_lock);
    try {
        const auto handler = m_handlers.find(message.typeId());
        if (handler != m_handlers.end())
            handler->second(m_model, server, message);
        std::uint32_t srcMsgId = 0;
        if (quotesRequest(message, srcMsgId))
            completeRequest(srcMsgId, server, message);
    } catch (...) {
        std::string prefix("Exception during handling message ");
        try {
            prefix += messageLabel(message) + ":";
        } catch (...) {
        }
        logCaught(s_log, kel::base::logging::LEVEL_ERROR, prefix.c_str());
        debugDump("Message that failed: ", message);
    }
}

void CMessageDispatcher::completeRequest(std::uint32_t messageId, CServerCB& server,
                                         const CMessage& reply, const char* failureParam) {
    const auto found = m_pending.find(messageId);
    if (found == m_pending.end())
        return;
    const CMessage& request = *found->second.request;
    const void* requester = found->second.requester;
    const bool askedByPlayer = found->second.initiative == EInitiative::Player;
    if (request.typeId() == mtSitDown && reply.typeId() == mtResult &&
        reply.get(keys::Result::resultCode) == 0)
        m_model.checkSitDown(request.get(keys::SitDown::tableId),
                             request.get(keys::SitDown::playerEntryIdx), this);
    const auto handler = m_responseHandlers.find(request.typeId());
    if (handler != m_responseHandlers.end())
        handler->second(m_model, server, request, reply, requester);

    auto response = std::make_unique<CNotification>(ntResponse, server.binding(), requester);
    response->setTag(server.tag());
    response->setValues(server.gameTypes());
    response->setReply(reply.clone());
    if (failureParam)
        response->setIntParamNamed(failureParam, 1);
    if (askedByPlayer)
        response->setIntParamNamed(kResponseAskedByPlayer, 1);
    // The handler may have completed or dropped the request meanwhile.
    const auto still = m_pending.find(messageId);
    if (still != m_pending.end())
        response->setRequest(still->second.request->clone());
    m_model.postNotification(std::move(response));

    if (still == m_pending.end())
        return;
    if (still->second.request->typeId() == mtSitDown && reply.typeId() != mtResult)
        return;  // a sit-down waits for its Result
    removeRequest(messageId);
}

void CMessageDispatcher::removeRequest(std::uint32_t messageId) {
    const auto found = m_pending.find(messageId);
    if (found == m_pending.end())
        return;
    const void* requester = found->second.requester;
    m_pending.erase(found);
    m_model.postNotification(std::make_unique<CNotification>(ntEndRequest, requester));
}

void CMessageDispatcher::failRequests(const std::vector<CFailed>& failed, const char* textKey,
                                      const char* failureParam) {
    const CStringUtf8 text = globalStrings().text(textKey);
    for (const CFailed& entry : failed) {
        // What still waits in the entry must never go out late.
        entry.server->dropQueued({entry.id});
        std::unique_ptr<CMessage> result = newMessage(mtResult);
        result->uintHolder("srcMsgId").set(entry.id);
        result->intHolder("resultCode").set(1);
        result->stringHolder("text").set(text);
        m_answeringItself = true;
        try {
            completeRequest(entry.id, *entry.server, *result, failureParam);
        } catch (...) {
            logCaught(s_log, kel::base::logging::LEVEL_ERROR, "Failing a request:");
            removeRequest(entry.id);
        }
        m_answeringItself = false;
    }
}

void CMessageDispatcher::checkRequests() {
    std::vector<CServerRef> toReset;
    {
        CCriticalSectionLock lock(m_lock);
        std::vector<CFailed> failed;
        std::vector<CServerCB*> servers;
        for (const auto& [id, pending] : m_pending) {
            if (ageSeconds(pending) <= static_cast<double>(m_timeoutSeconds))
                continue;
            warnAbout("Request timeout ", *pending.request);
            failed.push_back({id, pending.server.server()});
            if (std::find(servers.begin(), servers.end(), pending.server.server()) == servers.end())
                servers.push_back(pending.server.server());
        }
        if (failed.empty())
            return;
        for (const auto& [id, pending] : m_pending) {
            const bool listed =
                std::find_if(failed.begin(), failed.end(),
                             [id = id](const CFailed& f) { return f.id == id; }) != failed.end();
            if (listed ||
                std::find(servers.begin(), servers.end(), pending.server.server()) == servers.end())
                continue;
            warnAbout("Request denied ", *pending.request);
            failed.push_back({id, pending.server.server()});
        }
        // Holders keep the entries alive until they are reconnected below.
        for (CServerCB* server : servers)
            toReset.emplace_back(*server);
        failRequests(failed, "error-message.request-timeout-expired", kResponseTimedOut);
    }
    for (const CServerRef& ref : toReset) {
        if (!ref.server()->isConnected())
            continue;
        KEL_LOG_INFO(s_log, "Before connection->reconnect() from checkRequests. server=",
                     ref.server()->toString());
        if (std::shared_ptr<CConnection> connection = ref.server()->connection())
            connection->reconnect();
    }
}

void CMessageDispatcher::failRequestsForAddress(const CServerAddress& address,
                                                const char* textKey) {
    CCriticalSectionLock lock(m_lock);
    std::vector<CFailed> failed;
    for (const auto& [id, pending] : m_pending) {
        if (pending.server.server()->address() == address)
            failed.push_back({id, pending.server.server()});
    }
    failRequests(failed, textKey, kResponseConnectionLost);
}

std::optional<CMessageDispatcher::CFailedRequest> CMessageDispatcher::failUnreadableReply(
    CServerCB& server, std::uint32_t srcMsgId, int replyType) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_pending.find(srcMsgId);
    // A server answers only what was sent to it.
    if (found == m_pending.end() || found->second.server.server() != &server)
        return std::nullopt;
    const int requestType = found->second.request->typeId();
    if (requestType == mtSitDown && replyType != mtResult)
        return std::nullopt;
    if (found->second.initiative == EInitiative::Client &&
        found->second.askedAgain < kAskedAgainAtMost &&
        isAskedAgainSafely(found->second.request->typeName().c_str())) {
        askAgain(srcMsgId);
        return std::nullopt;
    }
    const EInitiative initiative = found->second.initiative;
    warnAbout(found->second.askedAgain != 0 ? "Request answered unreadably again, not asked again "
                                            : "Request answered unreadably ",
              *found->second.request);
    // A login's own words: the player is not logged in.
    failRequests({{srcMsgId, &server}},
                 requestType == mtLogin ? "error-message.login-answer-unreadable"
                                        : "error-message.answer-unreadable",
                 kResponseAnswerUnreadable);
    return CFailedRequest{requestType, initiative};
}

void CMessageDispatcher::askAgain(std::uint32_t messageId) {
    const auto found = m_pending.find(messageId);
    if (found == m_pending.end())
        return;
    CPendingRequest& was = found->second;
    std::unique_ptr<CMessage> again = was.request->clone();
    again->setId(protocolFactory().nextMessageId());
    const CServerRef server = was.server;
    CPendingRequest& pending = m_pending[again->id()];
    pending.sentAt = m_model.clock().nowMs();
    pending.request = again->clone();
    pending.server = server;
    pending.requester = was.requester;
    pending.initiative = was.initiative;
    pending.askedAgain = was.askedAgain + 1;
    KEL_LOG_WARN(s_log, "Request answered unreadably ", messageLabel(*was.request),
                 ", asked again (", pending.askedAgain, " of ", kAskedAgainAtMost,
                 ") as id=", again->id());
    m_model.postNotification(std::make_unique<CNotification>(ntBeginRequest, pending.requester));
    removeRequest(messageId);
    // A login goes ahead of what waits for it.
    if (again->typeId() == mtLogin)
        server.server()->sendNow(std::move(again));
    else
        server.server()->send(std::move(again));
}

void CMessageDispatcher::collectRequestsForAddress(const CServerAddress& address,
                                                   std::vector<std::uint32_t>& ids) {
    CCriticalSectionLock lock(m_lock);
    ids.clear();
    for (const auto& [id, pending] : m_pending) {
        if (pending.server.server()->address() == address)
            ids.push_back(id);
    }
}

void CMessageDispatcher::removeRequests(const std::vector<std::uint32_t>& ids) {
    CCriticalSectionLock lock(m_lock);
    for (std::uint32_t id : ids)
        removeRequest(id);
}

void CMessageDispatcher::dropAll() {
    CCriticalSectionLock lock(m_lock);
    m_pending.clear();
}

bool CMessageDispatcher::hasPendingRequests() const {
    CCriticalSectionLock lock(m_lock);
    return !m_pending.empty();
}

std::optional<std::int64_t> CMessageDispatcher::nextExpiryAt() const {
    CCriticalSectionLock lock(m_lock);
    std::optional<std::int64_t> oldest;
    for (const auto& entry : m_pending) {
        if (!oldest || entry.second.sentAt < *oldest)
            oldest = entry.second.sentAt;
    }
    // checkRequests fails a request once its age is over the time-out, a millisecond past it.
    if (oldest)
        *oldest += std::int64_t{m_timeoutSeconds} * 1000 + 1;
    return oldest;
}

std::size_t CMessageDispatcher::pendingCount() const {
    CCriticalSectionLock lock(m_lock);
    return m_pending.size();
}

bool CMessageDispatcher::isRequestPending(int type, double* age) const {
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, pending] : m_pending) {
        if (pending.request->typeId() == type) {
            if (age)
                *age = ageSeconds(pending);
            return true;
        }
    }
    return false;
}

bool CMessageDispatcher::findPendingRequestAge(int type, std::uint32_t value, const char* fieldName,
                                               double& age) const {
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, pending] : m_pending) {
        if (pending.request->typeId() != type || !pending.request->hasField(fieldName))
            continue;
        if (fieldAsU32(*pending.request, fieldName) == value) {
            age = ageSeconds(pending);
            return true;
        }
    }
    return false;
}

bool CMessageDispatcher::isRequestPendingWith(int type, std::uint32_t value, const char* fieldName,
                                              double& age) const {
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, pending] : m_pending) {
        if (pending.request->typeId() == type && fieldAsU32(*pending.request, fieldName) == value) {
            age = ageSeconds(pending);
            return true;
        }
    }
    return false;
}

bool CMessageDispatcher::findPendingRequestAge2(int type, std::uint32_t valueA,
                                                const char* fieldNameA, std::int32_t valueB,
                                                const char* fieldNameB, double& age) const {
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, pending] : m_pending) {
        const CMessage& request = *pending.request;
        if (request.typeId() != type || fieldAsU32(request, fieldNameA) != valueA)
            continue;
        if (!request.hasField(fieldNameB) || !fieldMatches(request, fieldNameB, valueB))
            continue;
        age = ageSeconds(pending);
        return true;
    }
    return false;
}

}  // namespace Zevaz::cdm
