#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/net/SSLContext.h"
#include "base/net/SSLSocket.h"
#include "datamodel/connection/NameResolver.h"
#include "datamodel/connection/ServerAddress.h"
#include "protocol/messages/Distiler.h"
#include "protocol/messages/MessageQueue.h"
#include "protocol/messages/ReceivedSequence.h"

namespace Zevaz::cdm {

class CClientDataModel;

// A message whose body could not be read: its type, and the request it answered when the frame
// told it.
struct CDroppedMessage {
    int typeId = 0;
    std::optional<std::uint32_t> srcMsgId;
};

// One TLS connection to one server: the socket, the framing, an outgoing queue that any thread
// fills and an incoming queue that the worker empties, and a state machine that connects,
// notices a lost connection and reconnects by itself. Its owner (CServerCB) hands it out by
// shared ownership; process, close and reconnect run on the worker thread only and with no lock
// of the data model held, so that the state reports never run under a lock. Host names are
// resolved by the model's resolver on a thread of its own: no pass waits for a name server.
// The two ends of a connection reach the handlers as the pseudo-messages ConnectionOpened and
// ConnectionClosed, put into the incoming queue.
class CConnection {
public:
    CConnection(CClientDataModel& model, const kel::base::CStringUtf8& tag,
                const CServerAddress& address, std::vector<std::int32_t> gameTypes,
                bool delayFirstConnect);
    ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // One step of the state machine. May throw (a connect refused at once).
    void process();
    // Any thread. Takes ownership; null is ignored.
    void post(std::unique_ptr<CMessage> message);
    bool isConnected() const { return m_socketState.load() == kel::base::net::kSocketConnected; }
    // Connected, and the server has sent something on this connection: a server that accepts
    // and then says nothing is not shown as connected.
    bool isAnswered() const { return isConnected() && m_answered.load(); }
    // Which connect this is, unique in the process (0 before the first): a window that missed
    // the notices of a quick drop and reconnect still sees that its subscriptions are gone.
    std::uint64_t connectNumber() const { return m_connectNumber.load(); }
    // Ends the connection at the owner's request.
    void close();
    // Drops the connection and starts over after the retry delay.
    void reconnect();
    // Takes the game types of the entry and, when connected, announces the connection again.
    void adoptGameTypes(std::vector<std::int32_t> gameTypes);
    kel::base::CStringUtf8 toString() const;

    std::unique_ptr<CMessage> popReceived() { return m_incoming.popFront(); }
    // The messages dropped since the last call, oldest first.
    std::vector<CDroppedMessage> takeDropped();
    bool hasOutgoing() const { return !m_outgoing.isEmpty(); }
    std::vector<std::int32_t> gameTypes() const;
    bool servesGameType(std::int32_t letter) const;

    bool loginPending() const { return m_loginPending.load(); }
    bool ready() const { return m_ready.load(); }
    bool loggedIn() const { return m_loggedIn.load(); }
    void setLoginPending(bool value) { m_loginPending = value; }
    void setReady(bool value) { m_ready = value; }
    void setLoggedIn(bool value) { m_loggedIn = value; }
    // Steady milliseconds of the last write; none before the first.
    std::optional<std::int64_t> lastSentAt() const;
    // The keep-alive went out: unless a message comes within the silence limit, the server is
    // taken for lost.
    void keepAliveSent();
    bool keepAliveWaiting() const { return m_keepAliveWaiting; }
    // Connected, and nothing has arrived for ms (counted from the connection when nothing has).
    bool quietFor(std::int64_t ms) const;
    // Worker thread: when bytes last came while connected; none before the first step since.
    std::optional<std::int64_t> lastReceivedAt() const { return m_lastReceivedAt; }
    // Any thread: the bytes read from servers as the silence watch last counted them.
    std::uint64_t bytesRead() const { return m_bytesSeen.load(); }
    // Worker thread, after a step: true when the connection waits only for its socket to have
    // something to read (its handle) or for its silence watch, whose time lowers dueAt; false
    // while it resolves, connects, closes, or has something to write or to hand on.
    bool waitsOnlyForInput(std::int64_t& dueAt, kel::base::net::SocketHandle& handle) const;
    std::int32_t retryDelaySeconds() const { return m_retryDelaySeconds; }

private:
    void learnFamilies();
    void newSocket();
    void connectStep(std::int64_t now);
    void beginAttempt();
    void startConnect(std::int64_t now);
    // Whether the name's lookup gave the address to connect to; false while it runs, and when
    // it failed or took too long (the socket is then closed, as after a failed connect).
    bool takeLookup(std::int64_t now);
    void checkConnectStep(std::int64_t now);
    // The server's certificate did not verify: said once, then retried ever more slowly.
    void onCertificateRefused(const kel::base::net::ECertificateRefused& refusal);
    // The wait before the next attempt after a failed one, in milliseconds.
    std::int64_t retryWaitMs() const;
    void closedStep(std::int64_t now);
    void onConnected();
    void announceConnected();
    // The first message of this connection came: now it is announced as connected.
    void noteAnswered();
    // The state for the server infos, with how far the reconnecting has got.
    void relayState(std::int32_t state, bool wasConnected = false);
    void onDisconnected(bool firstDisconnect);
    void closeSocket();
    void notifyState(std::int32_t kind, bool firstDisconnect);
    void readMessages();
    // What the message just read shows beyond its fields (bytes after them, an id repeated or
    // behind): the first of each kind on a connection at WARN, the others at DEBUG.
    void logSequence(const CMessage& message);
    bool watchSilence(std::int64_t now);
    void writeMessages();
    void logMessage(const char* prefix, const CMessage& message) const;
    void updateText();
    kel::base::CStringUtf8 endpoint() const;
    kel::base::CStringUtf8 source() const;
    std::int64_t now() const;

    CClientDataModel& m_model;
    const kel::base::CStringUtf8 m_tag;
    const CServerAddress m_address;

    // Guards what other threads read or change: the game types (a merge), the text for logs
    // and the repeat check of the state notifications.
    mutable std::mutex m_lock;
    std::vector<std::int32_t> m_gameTypes;
    kel::base::CStringUtf8 m_text;
    kel::base::CStringUtf8 m_peerAddress;
    std::int32_t m_lastNotifiedKind = 0;
    std::optional<std::int64_t> m_lastNotifiedAt;
    CMessageQueue m_outgoing;
    CMessageQueue m_incoming;
    std::atomic<bool> m_outgoingWarned{false};

    // Worker thread only from here on, apart from the atomics.
    kel::base::net::CSSLContext m_context;
    std::unique_ptr<kel::base::net::CSSLSocket> m_socket;
    CRawDistiler m_distiler;
    CReceivedSequence m_sequence;
    std::atomic<std::int32_t> m_socketState{kel::base::net::kSocketNew};
    std::atomic<kel::base::net::SocketHandle> m_handle{kel::base::net::kInvalidSocket};
    std::atomic<std::uint64_t> m_connectNumber{0};
    bool m_familiesKnown = false;
    bool m_hasIPv4 = true;
    bool m_hasIPv6 = false;
    bool m_useIPv6 = false;
    std::int32_t m_retryDelaySeconds = 5;
    bool m_connectNow = false;
    std::shared_ptr<const CNameLookup> m_lookup;  // while a host name is being resolved
    std::int64_t m_lookupStartedAt = 0;
    kel::base::CStringUtf8 m_connectAddress;  // the numeric address of the current attempt
    // The current socket was connected: its end is a lost connection, not a failed connect.
    bool m_socketWasConnected = false;
    std::optional<std::int64_t> m_connectStartedAt;
    std::optional<std::int64_t> m_disconnectedAt;
    std::atomic<std::int64_t> m_lastSentAt{0};
    std::atomic<bool> m_everSent{false};
    // When bytes last came, and the distiler's count then: the silence watch.
    std::optional<std::int64_t> m_lastReceivedAt;
    std::atomic<std::uint64_t> m_bytesSeen{0};
    // The frame being gathered: where in the stream it began, and when its first byte came.
    std::uint64_t m_frameOffset = 0;
    std::optional<std::int64_t> m_frameStartedAt;
    std::atomic<std::uint64_t> m_messagesRead{0};
    std::atomic<bool> m_keepAliveWaiting{false};
    std::atomic<std::int64_t> m_keepAliveAt{0};
    std::atomic<std::uint64_t> m_messagesAtKeepAlive{0};
    std::atomic<bool> m_loginPending{false};
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_loggedIn{false};
    std::int32_t m_quickRetries = 0;
    // Dropped messages of a known type, for the handlers; bounded between two of their passes.
    std::mutex m_droppedLock;
    std::vector<CDroppedMessage> m_dropped;
    // Attempts in a row whose server certificate was refused; 0 once one connects.
    std::int32_t m_certificateRefusals = 0;
    std::atomic<bool> m_answered{false};
    // A connection of this one was answered before: what follows is a reconnect.
    std::atomic<bool> m_everAnswered{false};
    // Attempts in a row that ended without the server answering: nothing received, or closed
    // for its silence; failed connects among them.
    std::atomic<std::int32_t> m_unansweredAttempts{0};
};

}  // namespace Zevaz::cdm
