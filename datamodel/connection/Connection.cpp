#include "datamodel/connection/Connection.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "base/logging/Logger.h"
#include "base/net/NetUtils.h"
#include "base/system/Random.h"
#include "datamodel/connection/AddressFamilies.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "protocol/messages/BadMessage.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using namespace kel::base::net;

namespace {

kel::base::logging::CLogger s_log("CDM.Connection");

constexpr std::int32_t kMaxQuickRetries = 5;

// Which address families reach a host, learnt once per host and port for the whole process.
CAddressFamilyCache s_families;

// For address literals only: the probe reads the text and resolves nothing.
CAddressFamilies familiesOf(const CServerAddress& address) {
    return s_families.lookup(address.host.c_str(), address.port, [&address] {
        const auto port = static_cast<std::int32_t>(address.port);
        return CAddressFamilies{CNetUtils::isIPv4Usable(address.host, port),
                                CNetUtils::isIPv6Usable(address.host, port)};
    });
}

}  // namespace

CConnection::CConnection(CClientDataModel& model, const CStringUtf8& tag,
                         const CServerAddress& address, std::vector<std::int32_t> gameTypes,
                         bool delayFirstConnect)
    : m_model(model),
      m_tag(tag),
      m_address(address),
      m_gameTypes(std::move(gameTypes)),
      m_context(false, "TLSv1"),
      m_distiler(protocolFactory()) {
    if (!model.clientCertificate().isEmpty())
        m_context.setCertificate(model.clientCertificate());
    if (!model.caCertificate().isEmpty())
        m_context.addCACertificates(model.caCertificate());
    newSocket();
    const CModelTimings& timings = model.timings();
    m_retryDelaySeconds = static_cast<std::int32_t>(std::lround(
        kel::base::system::randomInRange(timings.retryMinSeconds, timings.retryMaxSeconds)));
    if (delayFirstConnect)
        m_connectStartedAt = now() - static_cast<std::int64_t>(m_retryDelaySeconds / 2) * 1000;
}

CConnection::~CConnection() = default;

std::int64_t CConnection::now() const {
    return m_model.clock().nowMs();
}

CStringUtf8 CConnection::endpoint() const {
    CStringUtf8 text(m_address.host);
    text.append(":");
    text.appendUInt(m_address.port);
    return text;
}

void CConnection::newSocket() {
    auto socket = std::make_unique<CSSLSocket>(m_useIPv6, m_context);
    socket->setNonBlockMode(true);
    m_socket = std::move(socket);
    m_socketState = m_socket->state();
    m_socketWasConnected = false;
    updateText();
}

void CConnection::updateText() {
    CStringUtf8 text("CConnection[");
    if (m_socket) {
        text.append("a=");
        if (m_socket->state() == kSocketConnected || m_socket->state() == kSocketClosing) {
            text.append(m_socket->remoteAddress());
            text.append(":");
            text.appendInt(m_socket->remotePort());
            text.append(";lp=");
            text.appendInt(m_socket->localPort());
        } else {
            text.append(endpoint());
        }
        text.append(";sid=");
        text.appendInt(m_socket->handle());
    }
    text.append("]");
    std::lock_guard<std::mutex> lock(m_lock);
    m_text = std::move(text);
}

CStringUtf8 CConnection::toString() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_text;
}

std::vector<std::int32_t> CConnection::gameTypes() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_gameTypes;
}

bool CConnection::servesGameType(std::int32_t letter) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::int32_t type : m_gameTypes) {
        if (type == letter)
            return true;
    }
    return false;
}

std::optional<std::int64_t> CConnection::lastSentAt() const {
    if (!m_everSent)
        return std::nullopt;
    return m_lastSentAt.load();
}

void CConnection::keepAliveSent() {
    m_messagesAtKeepAlive = m_messagesRead.load();
    m_keepAliveAt = now();
    m_keepAliveWaiting = true;
}

bool CConnection::quietFor(std::int64_t ms) const {
    // The worker's, as watchSilence that keeps the time.
    return isConnected() && m_lastReceivedAt && now() - *m_lastReceivedAt >= ms;
}

bool CConnection::waitsOnlyForInput(std::int64_t& dueAt,
                                    kel::base::net::SocketHandle& handle) const {
    if (m_socket->state() != kSocketConnected || !m_outgoing.isEmpty() || !m_incoming.isEmpty() ||
        m_distiler.hasPendingWrite() || m_socket->hasBufferedInput())
        return false;
    const std::int64_t limit = m_model.timings().silenceLimit.count();
    if (m_distiler.midFrame() && m_lastReceivedAt)
        dueAt = std::min(dueAt, *m_lastReceivedAt + limit);
    if (m_distiler.midFrame() && m_frameStartedAt)
        dueAt = std::min(dueAt, *m_frameStartedAt + m_model.timings().frameLimit.count());
    if (m_keepAliveWaiting)
        dueAt = std::min(dueAt, m_keepAliveAt.load() + limit);
    handle = m_socket->handle();
    return true;
}

// A server that stops in the middle of a frame, or that sends a length far beyond what follows,
// holds the frame open for ever: without this the connection would be shown as working until
// a request expires, a minute or more later.
bool CConnection::watchSilence(std::int64_t t) {
    if (m_socket->state() != kSocketConnected)
        return false;
    const std::uint64_t bytes = m_distiler.bytesReceived();
    if (bytes != m_bytesSeen || !m_lastReceivedAt) {
        m_bytesSeen = bytes;
        m_lastReceivedAt = t;
    }
    // Bytes are a sign of life, but not of progress: a length beyond what the server sends
    // makes every later frame part of one body. The frame's start in the stream tells a new
    // frame from the one seen in the last step.
    if (!m_distiler.midFrame()) {
        m_frameStartedAt.reset();
    } else {
        const std::uint64_t offset =
            bytes - m_distiler.gathered() - (m_distiler.frameLength() != 0 ? 4u : 0u);
        if (!m_frameStartedAt || offset != m_frameOffset) {
            m_frameOffset = offset;
            m_frameStartedAt = t;
        }
    }
    if (m_keepAliveWaiting && m_messagesRead.load() != m_messagesAtKeepAlive.load())
        m_keepAliveWaiting = false;
    const std::int64_t limit = m_model.timings().silenceLimit.count();
    const std::int64_t frameLimit = m_model.timings().frameLimit.count();
    const std::uint32_t announced = m_distiler.frameLength() != 0 ? m_distiler.frameLength() : 4u;
    const char* unit = m_distiler.frameLength() != 0 ? " bytes" : " length bytes";
    const bool keepAliveExpired = m_keepAliveWaiting && t - m_keepAliveAt.load() >= limit;
    // The frame's own checks come first: a frame that never ends also leaves the keep-alive's
    // answer behind it, and its line names the lengths that tell an endless frame.
    if (m_distiler.midFrame() && t - *m_lastReceivedAt >= limit) {
        KEL_LOG_WARN(s_log, "Server ", source(), " sent nothing in the middle of a frame for ",
                     limit / 1000, " s (", m_distiler.gathered(), " of ", announced, unit,
                     "): closing the connection");
    } else if (m_frameStartedAt && (t - *m_frameStartedAt >= frameLimit || keepAliveExpired)) {
        const std::int64_t open = std::min(t - *m_frameStartedAt, frameLimit);
        const char* why =
            t - *m_frameStartedAt >= frameLimit ? "" : " and left a keep-alive unanswered";
        if (m_distiler.frameLength() != 0) {
            KEL_LOG_WARN(s_log, "Server ", source(), " did not complete a frame within ",
                         open / 1000, " s", why, " (announced ", announced, " bytes, at most ",
                         CRawDistiler::kMaxFrameLength, ", received ", m_distiler.gathered(),
                         "): closing the connection");
        } else {
            KEL_LOG_WARN(s_log, "Server ", source(), " did not complete a frame within ",
                         open / 1000, " s", why, " (", m_distiler.gathered(), " of ", announced,
                         unit, "): closing the connection");
        }
    } else if (keepAliveExpired) {
        KEL_LOG_WARN(s_log, "Server ", source(), " left a keep-alive unanswered for ", limit / 1000,
                     " s: closing the connection");
    } else {
        return false;
    }
    // Whatever it said before, this attempt ends with the server not answering: counted with
    // the silent ones, so that a server that stops is told as not answering once the next
    // attempt brings nothing either, not three attempts later.
    m_answered = false;
    closeSocket();
    // It was reachable a moment ago: the next connection is opened after the short wait.
    m_quickRetries = 1;
    return true;
}

void CConnection::post(std::unique_ptr<CMessage> message) {
    if (!message)
        return;
    m_outgoing.pushBack(std::move(message));
    m_model.wakeWorker();
    const std::size_t size = m_outgoing.size();
    const std::size_t highWater = m_model.timings().outgoingHighWater;
    if (size > highWater && !m_outgoingWarned.exchange(true))
        KEL_LOG_WARN(s_log, "Outgoing queue of ", endpoint(), " holds ", size, " messages, over ",
                     highWater);
    else if (size <= highWater / 2)
        m_outgoingWarned = false;
}

void CConnection::learnFamilies() {
    if (m_familiesKnown)
        return;
    const CAddressFamilies families = familiesOf(m_address);
    m_familiesKnown = true;
    m_hasIPv4 = families.ipv4;
    m_hasIPv6 = families.ipv6;
    const bool useIPv6 = m_hasIPv4 ? false : m_hasIPv6;
    if (useIPv6 != m_useIPv6) {
        m_useIPv6 = useIPv6;
        newSocket();
    }
}

void CConnection::process() {
    const std::int64_t t = now();
    switch (m_socket->state()) {
        case kSocketNew:
            connectStep(t);
            break;
        case kSocketConnecting:
            checkConnectStep(t);
            break;
        case kSocketConnected:
            m_quickRetries = 0;
            readMessages();
            if (watchSilence(t))
                break;
            writeMessages();
            break;
        case kSocketClosing:
            readMessages();
            closeSocket();
            break;
        case kSocketClosed:
            closedStep(t);
            break;
        default:
            break;
    }
    m_socketState = m_socket->state();
}

void CConnection::connectStep(std::int64_t t) {
    if (!m_lookup) {
        const bool due = m_connectNow || !m_connectStartedAt ||
                         t - *m_connectStartedAt > std::int64_t{m_retryDelaySeconds} * 1000;
        if (!due)
            return;
        if (CNetUtils::addressKind(m_address.host) != 0) {
            learnFamilies();
            m_connectAddress = m_address.host;
            KEL_LOG_INFO(s_log, "Connecting to [INIT] ", endpoint());
            beginAttempt();
            startConnect(t);
            return;
        }
        // A host name: looked up on the resolver's thread while the passes go on.
        KEL_LOG_INFO(s_log, "Resolving ", endpoint());
        beginAttempt();
        m_lookup = m_model.nameResolver().lookup(m_address.host, m_address.port);
        m_lookupStartedAt = t;
    }
    if (!takeLookup(t))
        return;
    KEL_LOG_INFO(s_log, "Connecting to [INIT] ", endpoint(), " at ", m_connectAddress);
    startConnect(t);
}

void CConnection::beginAttempt() {
    m_connectNow = false;
    m_distiler.resetRead();
    m_distiler.resetWrite();
    relayState(kSocketConnecting);
    notifyState(ntConnecting, false);
}

void CConnection::startConnect(std::int64_t t) {
    try {
        m_socketState = kSocketConnecting;
        if (m_socket->connectTo(m_address.host, m_connectAddress,
                                static_cast<std::int32_t>(m_address.port)))
            onConnected();
    } catch (const ECertificateRefused& refusal) {
        onCertificateRefused(refusal);
        return;
    } catch (...) {
        KEL_LOG_INFO(s_log, "Init connect exception ");
        closeSocket();
        throw;
    }
    m_connectStartedAt = t;
    updateText();
}

bool CConnection::takeLookup(std::int64_t t) {
    if (!m_lookup->done()) {
        const std::int64_t limit = m_model.timings().resolveTimeout.count();
        if (t - m_lookupStartedAt < limit)
            return false;
        // The lookup may go on; the next attempt waits for it again, with no second one.
        KEL_LOG_WARN(s_log, "Cannot resolve ", endpoint(), " within ", limit / 1000, " s");
        m_lookup.reset();
        closeSocket();
        return false;
    }
    const std::shared_ptr<const CNameLookup> lookup = std::move(m_lookup);
    m_lookup.reset();
    if (const int error = lookup->error()) {
        KEL_LOG_WARN(s_log, "Cannot resolve ", endpoint(), ": ", gai_strerror(error));
        closeSocket();
        return false;
    }
    const std::vector<CNetAddressEntry> entries = lookup->entries();
    const auto has = [&entries](int family) {
        for (const CNetAddressEntry& entry : entries) {
            if (entry.family == family)
                return true;
        }
        return false;
    };
    m_hasIPv4 = has(AF_INET);
    m_hasIPv6 = has(AF_INET6);
    // The first time IPv4 when it is there; later the family the retries alternate to, while
    // the name still has addresses of it.
    bool useIPv6 = m_useIPv6;
    if (!m_familiesKnown || (useIPv6 ? !m_hasIPv6 : !m_hasIPv4))
        useIPv6 = !m_hasIPv4 && m_hasIPv6;
    m_familiesKnown = true;
    if (useIPv6 != m_useIPv6) {
        m_useIPv6 = useIPv6;
        newSocket();
    }
    const int family = m_useIPv6 ? AF_INET6 : AF_INET;
    for (const CNetAddressEntry& entry : entries) {
        char text[INET6_ADDRSTRLEN + 1] = {};
        if (entry.family == family &&
            CNetUtils::addressToText(reinterpret_cast<const sockaddr*>(&entry.address), text,
                                     sizeof text) != nullptr) {
            m_connectAddress = text;
            return true;
        }
    }
    KEL_LOG_WARN(s_log, "Cannot resolve ", endpoint(), ": no address to connect to");
    closeSocket();
    return false;
}

void CConnection::checkConnectStep(std::int64_t t) {
    if (t - m_connectStartedAt.value_or(t) >= m_model.timings().connectTimeout.count()) {
        KEL_LOG_INFO(s_log, "Connecting timeout exceeded ", " ", endpoint());
        closeSocket();
        return;
    }
    try {
        if (m_socket->checkConnect())
            onConnected();
        return;
    } catch (const ECertificateRefused& refusal) {
        onCertificateRefused(refusal);
        return;
    } catch (const ENetException& e) {
        KEL_LOG_INFO(s_log, "Retry connect exception ", " ", endpoint(), ", ", e.what());
    } catch (...) {
        KEL_LOG_INFO(s_log, "Retry connect exception ", " ", endpoint());
    }
    closeSocket();
    if (++m_quickRetries >= kMaxQuickRetries)
        m_quickRetries = 0;
}

void CConnection::onCertificateRefused(const ECertificateRefused& refusal) {
    closeSocket();
    m_quickRetries = 0;
    ++m_certificateRefusals;
    const char* check = certificateCheckName(refusal.check());
    KEL_LOG_WARN(s_log, "Refused the certificate of ", source(), ": the ", check, " check failed (",
                 refusal.reason(), "); next attempt in ", retryWaitMs() / 1000, " s");
    m_model.serverInfos().setCertificateRefused(m_address, true);
    if (m_certificateRefusals != 1)
        return;
    // Once per run of refusals: the player is told, not at every retry.
    auto notification = std::make_unique<CNotification>(ntBadCertificate);
    notification->setTag(m_tag);
    notification->setParam("check", check);
    notification->setParam("host", endpoint());
    notification->setUintParamNamed("serverId",
                                    m_model.serverInfos().findByAddress(m_address).info.id);
    m_model.postNotification(std::move(notification));
}

std::int64_t CConnection::retryWaitMs() const {
    const std::int64_t delay = std::int64_t{m_retryDelaySeconds} * 1000;
    if (m_certificateRefusals == 0)
        return m_quickRetries > 0 ? m_model.timings().quickRetry.count() : delay;
    const std::int64_t cap = std::int64_t{m_model.timings().certificateRetryMaxSeconds} * 1000;
    const std::int32_t doublings = std::min(m_certificateRefusals - 1, 20);
    return std::max(delay, std::min(delay << doublings, cap));
}

void CConnection::closedStep(std::int64_t t) {
    if (!m_connectNow) {
        const bool firstDisconnect = !m_disconnectedAt.has_value();
        const bool lost = m_socketWasConnected;
        m_disconnectedAt = t;
        onDisconnected(firstDisconnect);
        if (lost)
            KEL_LOG_INFO(s_log, "Lost the connection to ", endpoint());
        else
            KEL_LOG_INFO(s_log, "Cannot connect to ", endpoint());
        const std::optional<std::int64_t> sent = lastSentAt();
        if (sent && t - *sent > 2 * std::int64_t{m_model.pingIntervalSeconds()} * 1000 &&
            m_certificateRefusals == 0)
            m_quickRetries = 1;
        return;
    }
    const std::int64_t since = t - m_disconnectedAt.value_or(t);
    if (since < retryWaitMs())
        return;
    KEL_LOG_INFO(s_log, "Try reconnect again ", endpoint());
    if (m_useIPv6 && m_hasIPv4)
        m_useIPv6 = false;
    else if (!m_useIPv6 && m_hasIPv6)
        m_useIPv6 = true;
    newSocket();
}

void CConnection::closeSocket() {
    m_socket->disconnect();
    m_socketState = m_socket->state();
}

void CConnection::close() {
    m_lookup.reset();
    if (m_socket->state() != kSocketNew && m_socket->state() != kSocketClosed)
        closeSocket();
    const bool firstDisconnect = !m_disconnectedAt.has_value();
    m_disconnectedAt = now();
    onDisconnected(firstDisconnect);
}

void CConnection::reconnect() {
    // The wait starts when the reconnect does, before anyone hears of the disconnect.
    const std::int64_t t = now();
    close();
    m_connectNow = false;
    m_connectStartedAt = t;
    newSocket();
}

void CConnection::adoptGameTypes(std::vector<std::int32_t> gameTypes) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_gameTypes = std::move(gameTypes);
    }
    if (isConnected())
        announceConnected();
}

void CConnection::onConnected() {
    m_connectNow = false;
    m_disconnectedAt.reset();
    m_socketState = kSocketConnected;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_peerAddress = m_socket->remoteAddress();
    }
    m_handle = m_socket->handle();
    m_socketWasConnected = true;
    if (m_certificateRefusals != 0) {
        m_certificateRefusals = 0;
        m_model.serverInfos().setCertificateRefused(m_address, false);
    }
    // A connection that never says a word is quiet from the moment it is made.
    m_lastReceivedAt = now();
    m_frameStartedAt.reset();
    m_sequence.restart();
    m_keepAliveWaiting = false;
    m_answered = false;
    static std::atomic<std::uint64_t> s_connects{0};
    m_connectNumber = ++s_connects;
    updateText();
    announceConnected();
}

// Also runs on a merge, on whichever thread merges: it touches no socket.
void CConnection::announceConnected() {
    m_loginPending = false;
    m_ready = false;
    m_loggedIn = false;
    KEL_LOG_INFO(s_log, "Connected to ", endpoint(), " sid=", m_handle.load());
    std::unique_ptr<CMessage> opened = newMessage(mtConnectionOpened);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        opened->stringHolder("ip").set(m_peerAddress);
    }
    m_incoming.pushBack(std::move(opened));
    m_model.wakeWorker();
    // The handlers greet the server now; the windows hear of the connection once it answers.
    if (m_answered) {
        relayState(kSocketConnected);
        notifyState(ntConnected, false);
    }
}

void CConnection::noteAnswered() {
    if (m_answered.exchange(true))
        return;
    m_everAnswered = true;
    m_unansweredAttempts = 0;
    KEL_LOG_INFO(s_log, "First message from ", endpoint(), " sid=", m_handle.load());
    relayState(kSocketConnected);
    notifyState(ntConnected, false);
}

void CConnection::relayState(std::int32_t state, bool wasConnected) {
    m_model.serverInfos().setConnectionProgress(m_address, m_everAnswered, m_unansweredAttempts);
    m_model.onServerConnectionState(m_address, state, wasConnected);
}

void CConnection::onDisconnected(bool firstDisconnect) {
    m_connectNow = true;
    m_loginPending = false;
    m_ready = false;
    m_loggedIn = false;
    while (m_outgoing.popFront()) {
    }
    m_distiler.resetWrite();
    m_incoming.pushBack(newMessage(mtConnectionClosed));
    m_model.connectionIndicator().onConnectionLost(m_connectNumber);
    // Bounded: the count only has to tell a few from many.
    constexpr std::int32_t kAttemptsCounted = 1000;
    if (!m_answered.exchange(false) && m_unansweredAttempts < kAttemptsCounted)
        ++m_unansweredAttempts;
    // The requests that fail now say whether a working connection went or none was made.
    relayState(kSocketClosed, m_socketWasConnected);
    m_socketWasConnected = false;
    notifyState(ntDisconnected, firstDisconnect);
    KEL_LOG_INFO(s_log, "Disconnected connection ", endpoint(),
                 " sid=", m_socket ? m_socket->handle() : 0);
}

void CConnection::notifyState(std::int32_t kind, bool firstDisconnect) {
    const std::int64_t t = now();
    std::vector<std::int32_t> types;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (kind == m_lastNotifiedKind && m_lastNotifiedAt &&
            t - *m_lastNotifiedAt < m_model.timings().stateNotificationGap.count())
            return;
        m_lastNotifiedKind = kind;
        m_lastNotifiedAt = t;
        types = m_gameTypes;
    }
    const bool markFirst = kind == ntDisconnected && firstDisconnect;
    auto notification = std::make_unique<CNotification>(kind);
    notification->setTag(m_tag);
    notification->setValues(std::move(types));
    notification->setUintParamNamed(
        "referenceCount",
        static_cast<std::uint32_t>(m_model.serverManager().holderCountByAddress(m_address)));
    if (markFirst)
        notification->setIntParamNamed("firstDisconnect", 1);
    const std::int32_t unanswered = m_unansweredAttempts;
    const bool reconnecting = m_everAnswered;
    notification->setIntParamNamed("unansweredAttempts", unanswered);
    notification->setIntParamNamed("reconnecting", reconnecting ? 1 : 0);
    // Which server this is, so that a window can drop only what that server served.
    const std::uint32_t serverId = m_model.serverInfos().findByAddress(m_address).info.id;
    notification->setUintParamNamed("serverId", serverId);
    m_model.postNotification(std::move(notification));

    const IServerDirectory* directory = m_model.directory();
    if (serverId == 0 || !directory)
        return;
    for (std::uint32_t tournamentId : directory->tournamentsOnServer(serverId)) {
        auto copy = std::make_unique<CNotification>(kind, tournamentId);
        copy->setTag(m_tag);
        if (markFirst)
            copy->setIntParamNamed("firstDisconnect", 1);
        copy->setIntParamNamed("unansweredAttempts", unanswered);
        copy->setIntParamNamed("reconnecting", reconnecting ? 1 : 0);
        m_model.postNotification(std::move(copy));
    }
}

void CConnection::logMessage(const char* prefix, const CMessage& message) const {
    using kel::base::logging::LEVEL_DEBUG;
    // DEBUG only: a line per message filled the INFO log (at a few tables most of it), and its
    // fields may carry the player's personal data. INFO keeps the connection's own events.
    if (s_log.isEnabled(LEVEL_DEBUG)) {
        s_log.logParts(LEVEL_DEBUG, prefix, m_socket->remoteAddress(), ":", m_socket->remotePort(),
                       " ", message.toString(), " sid=", m_socket->handle());
    }
}

// "lobby 127.0.0.1:20001": which connection, in the lines that drop or keep what it sent.
CStringUtf8 CConnection::source() const {
    CStringUtf8 text(m_tag);
    text.append(" ");
    text.append(endpoint());
    return text;
}

void CConnection::logSequence(const CMessage& message) {
    const std::uint32_t extra = m_distiler.trailingBytes();
    const CReceivedSequence::CFindings findings = m_sequence.note(message.id(), extra);
    // A stream cannot repeat or reorder frames: the sender did. The message is read as it is (a
    // newer server may append fields this client does not know); names and numbers only, its
    // content stays at DEBUG (logMessage).
    const auto say = [&](CReceivedSequence::EFinding finding, const auto&... what) {
        if ((findings.all & finding) == 0)
            return;
        const bool first = (findings.first & finding) != 0;
        const std::int32_t level =
            first ? kel::base::logging::LEVEL_WARN : kel::base::logging::LEVEL_DEBUG;
        if (s_log.isEnabled(level)) {
            s_log.logParts(level, "Kept a message from ", source(), ": type ",
                           message.descriptor().m_name, " (", message.typeId(), "), id ",
                           message.id(), what...,
                           first ? "; further ones on this connection are logged at DEBUG" : "");
        }
    };
    say(CReceivedSequence::kTrailingBytes, ", with ", extra, " bytes after its last field");
    say(CReceivedSequence::kRepeatedId, ", the id of the message before it (sent twice)");
    say(CReceivedSequence::kIdBehind, ", behind the id ", m_sequence.previousId(),
        " of the message before it (out of order)");
}

void CConnection::readMessages() {
    for (;;) {
        try {
            while (m_socket->state() == kSocketConnected || m_socket->state() == kSocketClosing) {
                std::unique_ptr<CMessage> message = m_distiler.readMessage(*m_socket, nullptr);
                if (!message)
                    return;
                ++m_messagesRead;
                logMessage("RECEIVED from ", *message);
                logSequence(*message);
                m_model.connectionIndicator().onMessageReceived(*message);
                m_incoming.pushBack(std::move(message));
                noteAnswered();
            }
            return;
        } catch (const EBadMessage& e) {
            // The frame is consumed whole and the stream stays in step: read on.
            m_distiler.resetRead();
            KEL_LOG_ERROR(s_log, "Dropped a message from ", source(), ": ", e.describe());
            noteAnswered();  // unreadable, but an answer all the same
            // Its handlers are told, so that a request it answered ends now, not at its
            // time-out, and a lost configuration does not hold the login back.
            constexpr std::size_t kDroppedKept = 64;
            if (e.place().typeId && !e.place().typeName.isEmpty()) {
                const std::lock_guard<std::mutex> guard(m_droppedLock);
                if (m_dropped.size() < kDroppedKept)
                    m_dropped.push_back({*e.place().typeId, e.place().srcMsgId});
            }
        } catch (const EFrameOutOfStep& e) {
            // The stream cannot be cut into frames any more: start over on a new connection.
            m_distiler.resetRead();
            KEL_LOG_ERROR(s_log, "Dropped a frame from ", source(), ": length ", e.length(), ": ",
                          e.what(), "; closing the connection");
            closeSocket();
            return;
        } catch (const kel::base::EException& e) {
            m_distiler.resetRead();
            KEL_LOG_ERROR(s_log, "Reading from ", source(), " failed: ", e.what());
            return;
        }
    }
}

std::vector<CDroppedMessage> CConnection::takeDropped() {
    const std::lock_guard<std::mutex> guard(m_droppedLock);
    std::vector<CDroppedMessage> taken;
    taken.swap(m_dropped);
    return taken;
}

void CConnection::writeMessages() {
    std::unique_ptr<CMessage> message;
    try {
        for (;;) {
            if (m_distiler.hasPendingWrite()) {
                if (m_distiler.flush(*m_socket) != 0)
                    return;
                continue;
            }
            message = m_outgoing.popFront();
            if (!message)
                return;
            m_distiler.writeMessage(*m_socket, *message);
            m_lastSentAt = now();
            m_everSent = true;
            logMessage("SENT to ", *message);
            m_model.connectionIndicator().onMessageSent(*message, m_connectNumber);
            message.reset();
        }
    } catch (const kel::base::EException& e) {
        message.reset();
        m_distiler.resetWrite();
        KEL_LOG_ERROR(s_log, e.what());
    }
}

}  // namespace Zevaz::cdm
