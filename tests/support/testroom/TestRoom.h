#pragma once

// A scripted room server for tests and benchmarks: TLS on 127.0.0.1 (an ephemeral port) with
// the test CA's server certificate, our own TLS socket in server mode and our framing. A test
// sets a handler per message type, pushes any message at any time, and can make the server
// misbehave: never finish the TLS handshake, drop every connection, send broken frames. Run
// two rooms for a lobby and a game server at once.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/net/SSLContext.h"
#include "base/net/SSLSocket.h"
#include "protocol/messages/Message.h"

namespace vztest {

// The certificate files of the test CA: "tls_ca.pem" (the authority), "tls_other_ca.pem" (an
// authority that signed nothing here), "tls_server.pem" (localhost and 127.0.0.1).
std::string testRoomData(const char* name);
// The text of one of them.
kel::base::CStringUtf8 testRoomPem(const char* name);

// A converters XML for ConfigureClient that names every converter the client configures from
// the server, each without entries.
std::string emptyConvertersXml();
// The same converters, each with its built-in entries' texts, as a room that ships its texts
// sends them: windows then show "Registering" and "Hold'em", not the keys. An entry whose key
// the room names its own way takes that text instead.
std::string textConvertersXml(const std::map<std::string, std::string>& ownTexts = {});

// Polls the condition every millisecond; false when the time ran out first.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds within = std::chrono::seconds(10));

class CTestRoom {
public:
    using Session = std::uint32_t;
    // Runs on the room's thread; may call send, reply and the other operations.
    using Handler = std::function<void(CTestRoom&, Session, const Zevaz::CMessage&)>;

    struct CReceived {
        Session session;
        std::shared_ptr<const Zevaz::CMessage> message;
    };

    // port 0: an ephemeral port.
    explicit CTestRoom(const char* certificateFile = "tls_server.pem", int port = 0);
    // A server certificate and its key given as PEM text (a room with certificates of its own).
    struct CServerPem {
        kel::base::CStringUtf8 text;
    };
    explicit CTestRoom(const CServerPem& serverPem, int port = 0);
    ~CTestRoom();
    CTestRoom(const CTestRoom&) = delete;
    CTestRoom& operator=(const CTestRoom&) = delete;

    int port() const { return m_port; }
    // Ends the serving thread (the destructor does too): a handler may still run until it is
    // joined, so an owner whose handlers reach its other rooms stops them all before it lets
    // any of them go.
    void stop();

    // A type without a handler is swallowed: received, recorded, never answered.
    void setHandler(int typeId, Handler handler);
    // Takes the type's handler away and returns once none runs any more: what it reached may
    // go then. Not from a handler.
    void removeHandler(int typeId);
    // Handlers that answer every request of the type with a reply of replyType quoting it.
    void answerWith(int typeId, int replyType);
    // Runs for every type without a handler of its own.
    void setDefaultHandler(Handler handler);
    // Off: received messages are handled but not kept (a room that runs for hours).
    void setRecording(bool recording) { m_recording = recording; }

    void send(Session session, const Zevaz::CMessage& message);
    // A new message of the type quoting the request's id in "srcMsgId".
    void reply(Session session, const Zevaz::CMessage& request, int replyType);
    // To every session whose handshake is done.
    void push(const Zevaz::CMessage& message);
    void pushRaw(const std::string& bytes);

    // Misbehaviour.
    void setHandshakeStalled(bool stalled);  // accept TCP, never finish TLS
    void setMuted(bool muted);               // accept and read on, hold back all it sends
    void dropConnections();                  // close every session at once
    void sendZeroLengthFrame();
    void sendOversizedFrame();
    void sendGarbageAfter(const Zevaz::CMessage& message);
    // What a handler sends in answer to a request of these types goes out unreadable (each
    // frame cut short inside its last field), as a damaged link delivers it.
    void setUnreadableAnswers(std::set<int> requestTypes);

    // Sessions whose handshake completed since the start, and those open now.
    int handshakes() const { return m_handshakes; }
    int openSessions() const;
    // Whether the session is open still: false once its peer closed it or the room dropped it.
    bool isOpen(Session session) const;
    std::vector<CReceived> received() const;
    std::vector<int> receivedTypes() const;
    // Waits until count messages of the type arrived (or the deadline); returns them.
    std::vector<CReceived> waitForType(
        int typeId, std::size_t count = 1,
        std::chrono::milliseconds within = std::chrono::seconds(10)) const;
    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds within = std::chrono::seconds(10)) const;
    void clearReceived();

    static std::string frame(const Zevaz::CMessage& message);
    // The message's frame less the body's last byte, its length telling the shorter body: a
    // whole frame whose message ends inside its last field.
    static std::string cutFrame(const Zevaz::CMessage& message);
    static std::unique_ptr<Zevaz::CMessage> make(int typeId);
    // A handler answering each request with a Result of the code the test holds at that time.
    static Handler answersWithCode(const std::atomic<std::int32_t>& code);

private:
    struct CSession;

    void run();
    void acceptNew();
    void closeStalled();
    void serve(CSession& session);
    void wake();
    void waitForWork();
    void queueBytes(Session session, const std::string& bytes);  // 0 = every session
    void start(const kel::base::CStringUtf8& serverPem, int port);

    kel::base::net::CSSLContext m_context;
    kel::base::net::CSSLSocket m_listener;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_muted{false};
    std::atomic<bool> m_drop{false};
    std::atomic<int> m_handshakes{0};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<int, Handler> m_handlers;
    Handler m_defaultHandler;
    std::set<int> m_unreadableAnswers;
    std::atomic<std::uint32_t> m_cutAnswersTo{0};  // the request a handler answers unreadably
    bool m_handling = false;  // a handler runs; under m_mutex, m_changed tells its end
    std::atomic<bool> m_recording{true};
    std::map<Session, std::string> m_outgoing;  // bytes waiting per open session
    std::vector<CReceived> m_received;
    Session m_nextSession = 1;
    std::vector<std::unique_ptr<CSession>> m_sessions;  // the room's thread only
    std::vector<int> m_stalledSockets;                  // TCP accepted, TLS never started
    std::atomic<int> m_stalledCount{0};
    int m_wakeFd = -1;  // an eventfd: other threads wake the room's thread through it
    std::thread m_thread;
};

// A handler for the life of a scope. A test whose handler reaches its locals declares this
// after them: the room's thread may answer a late request until the fixture stops the room,
// and a plain handler would then run on locals already gone.
class [[nodiscard]] CScopedHandler {
public:
    CScopedHandler(CTestRoom& room, int typeId, CTestRoom::Handler handler)
        : m_room(room), m_typeId(typeId) {
        room.setHandler(typeId, std::move(handler));
    }
    ~CScopedHandler() { m_room.removeHandler(m_typeId); }
    CScopedHandler(const CScopedHandler&) = delete;
    CScopedHandler& operator=(const CScopedHandler&) = delete;

private:
    CTestRoom& m_room;
    int m_typeId;
};

}  // namespace vztest
