#include "tests/support/testroom/TestRoom.h"

#include "tests/support/TestData.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "base/config/LibraryList.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Distiler.h"
#include "protocol/serialization/ByteStream.h"

namespace vztest {

using kel::base::CStringUtf8;
using kel::base::net::ISocket;
using Zevaz::CMessage;

namespace {

// Lowest byte first: a length of 300 (0x12C) becomes the bytes 2C 01 00 00.
std::string lengthPrefix(std::uint32_t length) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

std::string testRoomData(const char* name) {
    return vztest::dataPath(name);
}

CStringUtf8 testRoomPem(const char* name) {
    return CStringUtf8(vztest::readData(name).c_str());
}

// One client as the room's thread sees it. The bytes in out have left m_outgoing but were not yet
// taken by the socket; they are kept between passes, so that a partial send goes on where it
// stopped.
struct CTestRoom::CSession {
    Session id = 0;
    std::shared_ptr<ISocket> socket;
    Zevaz::CRawDistiler distiler{Zevaz::cdm::protocolFactory()};
    bool established = false;
    std::string out;
};

CTestRoom::CTestRoom(const char* certificateFile, int port)
    : m_context(true, "TLSv1"), m_listener(false, m_context) {
    start(testRoomPem(certificateFile), port);
}

CTestRoom::CTestRoom(const CServerPem& serverPem, int port)
    : m_context(true, "TLSv1"), m_listener(false, m_context) {
    start(serverPem.text, port);
}

void CTestRoom::start(const CStringUtf8& serverPem, int port) {
    kel::base::config::CSocketInitializer().init();  // no SIGPIPE from a closed peer
    Zevaz::cdm::protocolFactory();
    m_context.setCertificate(serverPem);
    // A room started again on its ports takes them at once, past the last run's closed
    // connections.
    const int reuse = 1;
    ::setsockopt(m_listener.handle(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    // The address reuse option above has to be set before this call, since bind is what checks it.
    m_listener.bind("127.0.0.1", port);
    m_listener.listen();
    m_listener.setNonBlockMode(true);
    m_port = m_listener.localPort();
    // Non-blocking, because waitForWork reads it after every poll, also when nobody has written to
    // it.
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started last: the loop uses the listener and the wake descriptor from its first pass.
    m_thread = std::thread([this] { run(); });
}

// The thread is joined before its wake descriptor is closed, as it polls that descriptor until it
// ends.
CTestRoom::~CTestRoom() {
    stop();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

// The flag is set before the wake, so the loop finds it when poll returns. A second call, such as
// the destructor's after an explicit stop, finds nothing left to join. A handler must not call
// this: it runs on the very thread being joined.
void CTestRoom::stop() {
    m_stop = true;
    wake();
    if (m_thread.joinable())
        m_thread.join();
}

// Adds one to the eventfd's counter. Several wakes before the loop looks merge into one, which is
// enough, since each pass looks at all the queued work.
void CTestRoom::wake() {
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(m_wakeFd, &one, sizeof one);
    }
}

void CTestRoom::waitForWork() {
    // Sleeps until a client's bytes or connection arrive, a blocked send can go on, or another
    // thread queued something (wake); the cap bounds what a missed event could delay.
    std::vector<pollfd> watched;
    watched.push_back({m_wakeFd, POLLIN, 0});
    watched.push_back({m_listener.handle(), POLLIN, 0});
    for (const auto& session : m_sessions) {
        // An idle socket is nearly always writable, so asking for POLLOUT with nothing to send
        // would end every poll at once and keep the loop spinning.
        const short events = session->out.empty() ? POLLIN : POLLIN | POLLOUT;
        watched.push_back({session->socket->handle(), events, 0});
    }
    ::poll(watched.data(), watched.size(), 20);
    // Reading resets the counter, so the next poll can sleep again. A wake that comes just before
    // this read is not lost, because a full pass follows.
    std::uint64_t count = 0;
    (void)!::read(m_wakeFd, &count, sizeof count);
}

std::unique_ptr<CMessage> CTestRoom::make(int typeId) {
    return Zevaz::cdm::newMessage(typeId);
}

// The code is held by reference and loaded for each request, so a test can change it between
// requests; the atomic must outlive the handler.
CTestRoom::Handler CTestRoom::answersWithCode(const std::atomic<std::int32_t>& code) {
    return [&code](CTestRoom& room, Session session, const CMessage& request) {
        auto result = make(Zevaz::cdm::mtResult);
        result->set(Zevaz::keys::Result::srcMsgId, request.id());
        result->set(Zevaz::keys::Result::resultCode, code.load());
        room.send(session, *result);
    };
}

// The prefix counts the body alone: a body of 10 bytes goes out as 14.
std::string CTestRoom::frame(const CMessage& message) {
    Zevaz::COutStream body;
    message.write(body);
    return lengthPrefix(static_cast<std::uint32_t>(body.size())) + body.bytes();
}

// The prefix counts the shortened body, so the framing stays intact and just the message inside
// lacks its last byte: a body of 10 bytes gives a prefix of 9 and 13 bytes in all. The body must
// not be empty.
std::string CTestRoom::cutFrame(const CMessage& message) {
    Zevaz::COutStream body;
    message.write(body);
    std::string bytes = body.bytes();
    bytes.pop_back();
    return lengthPrefix(static_cast<std::uint32_t>(bytes.size())) + bytes;
}

void CTestRoom::setHandler(int typeId, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers[typeId] = std::move(handler);
}

// Once this returns, no handler that was running is still at work, so the caller may destroy what
// the removed one captured. The wait covers a running handler of any type. Called from within a
// handler, it would wait for itself.
void CTestRoom::removeHandler(int typeId) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_handlers.erase(typeId);
    // A handler taken before the erase may still be running.
    m_changed.wait(lock, [this] { return !m_handling; });
}

void CTestRoom::setDefaultHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaultHandler = std::move(handler);
}

void CTestRoom::answerWith(int typeId, int replyType) {
    setHandler(typeId, [replyType](CTestRoom& room, Session session, const CMessage& request) {
        room.reply(session, request, replyType);
    });
}

// Session 0 stands for every listed session. An id that is no longer listed matches nothing, and
// its bytes are dropped; so is a push made before any client is listed.
void CTestRoom::queueBytes(Session session, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [id, waiting] : m_outgoing) {
        if (session == 0 || session == id)
            waiting += bytes;
    }
    wake();
}

void CTestRoom::send(Session session, const CMessage& message) {
    // Nonzero while serve runs the handler of a request whose answers are to be unreadable. If
    // that request has id 42, a message with srcMsgId 42 is cut, and others sent meanwhile stay
    // whole.
    const std::uint32_t cutFor = m_cutAnswersTo;
    if (cutFor != 0 && message.hasField("srcMsgId") &&
        message.holder<Zevaz::CVHolder<unsigned int>>("srcMsgId").m_value == cutFor) {
        queueBytes(session, cutFrame(message));
        return;
    }
    queueBytes(session, frame(message));
}

void CTestRoom::reply(Session session, const CMessage& request, int replyType) {
    std::unique_ptr<CMessage> answer = make(replyType);
    answer->uintHolder("srcMsgId").set(request.id());
    send(session, *answer);
}

void CTestRoom::push(const CMessage& message) {
    queueBytes(0, frame(message));
}

void CTestRoom::pushRaw(const std::string& bytes) {
    queueBytes(0, bytes);
}

// Ending the stall affects connections accepted from then on. Those already held stay open and
// unanswered until dropConnections or stop closes them.
void CTestRoom::setHandshakeStalled(bool stalled) {
    m_stalled = stalled;
    wake();
}

void CTestRoom::setMuted(bool muted) {
    m_muted = muted;
    wake();
}

// Merely leaves a request for the room's thread, so the sockets may still be open when this
// returns; wait on openSessions or isOpen to see the effect.
void CTestRoom::dropConnections() {
    m_drop = true;
    wake();
}

void CTestRoom::sendZeroLengthFrame() {
    pushRaw(lengthPrefix(0));
}

// Just the four length bytes are sent, announcing one byte more than the distiler's limit; no body
// follows.
void CTestRoom::sendOversizedFrame() {
    pushRaw(lengthPrefix(Zevaz::CRawDistiler::kMaxFrameLength + 1));
}

// Looked up when a request is taken from the socket, so a change does not affect a request already
// being handled.
void CTestRoom::setUnreadableAnswers(std::set<int> requestTypes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unreadableAnswers = std::move(requestTypes);
}

// Message and garbage are queued as one string, so that nothing another thread sends can come
// between them.
void CTestRoom::sendGarbageAfter(const CMessage& message) {
    pushRaw(frame(message) + std::string("\x13\x37garbage that is no frame", 26));
}

// Counts sessions from the moment they are listed, which can be before their handshake is done,
// and adds the connections held by a stall.
int CTestRoom::openSessions() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_outgoing.size()) + m_stalledCount;
}

bool CTestRoom::isOpen(Session session) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outgoing.count(session) != 0;
}

// Returns a copy of the list, so the caller can walk it while the room goes on recording; the
// messages themselves are shared, not copied.
std::vector<CTestRoom::CReceived> CTestRoom::received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::vector<int> CTestRoom::receivedTypes() const {
    std::vector<int> types;
    for (const CReceived& item : received())
        types.push_back(item.message->typeId());
    return types;
}

void CTestRoom::clearReceived() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
}

// The converters named here are the same as in textConvertersXml, each without items.
std::string emptyConvertersXml() {
    std::string body;
    for (const char* name :
         {"MoneyTransactionType", "PlayerAction", "GameType", "TicketScheme", "TournamentState",
          "TournamentType", "TournamentPrizeDistribution", "PotType", "ConfigFileType",
          "ChineseHandTypeConverter", "ChineseNaturalType", "SharedPrizeType", "GameSpeed"})
        body += std::string("<converter name='") + name + "'/>";
    return "<c>" + body + "</c>";
}

// Own texts are looked up by item key alone, so one entry replaces the text in every converter
// that has that key; other items keep the built-in text. Give them unescaped: escaping comes after
// the choice, and "A & B" would otherwise be escaped twice.
std::string textConvertersXml(const std::map<std::string, std::string>& ownTexts) {
    const std::pair<const char*, EEnumConverter> configured[] = {
        {"MoneyTransactionType", EEnumConverter::MoneyTransactionType},
        {"PlayerAction", EEnumConverter::PlayerAction},
        {"GameType", EEnumConverter::GameType},
        {"TicketScheme", EEnumConverter::TicketScheme},
        {"TournamentState", EEnumConverter::TournamentState},
        {"TournamentType", EEnumConverter::TournamentType},
        {"TournamentPrizeDistribution", EEnumConverter::TournamentPrizeDistribution},
        {"PotType", EEnumConverter::PotType},
        {"ConfigFileType", EEnumConverter::ConfigFileType},
        {"ChineseHandTypeConverter", EEnumConverter::ChineseHandType},
        {"ChineseNaturalType", EEnumConverter::ChineseNaturalType},
        {"SharedPrizeType", EEnumConverter::SharedPrizeType},
        {"GameSpeed", EEnumConverter::GameSpeed},
    };
    std::string body;
    for (const auto& [name, which] : configured) {
        body += std::string("<converter name=\"") + name + "\">";
        for (const CValueTextItem& item : builtInItems(which)) {
            const auto own = ownTexts.find(item.key.c_str());
            const CStringUtf8 text =
                own == ownTexts.end() ? item.text : CStringUtf8(own->second.c_str());
            body += "<item key=\"" + std::string(item.key.xmlEscaped().c_str()) + "\" text=\"" +
                    text.xmlEscaped().c_str() + "\" format=\"" + item.format.xmlEscaped().c_str() +
                    "\"/>";
        }
        body += "</converter>";
    }
    return "<c>" + body + "</c>";
}

#if defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
// The two conditions are nested because a preprocessor without __has_feature could not parse them
// joined in one line; such a compiler keeps the scale of 1.
#define VZ_TESTS_SANITIZED 1
#endif
#endif

// Sanitized builds run several times slower, and their tests run beside each other on a busy
// machine: a deadline that only bounds a wait which normally ends at once grows with them.
#ifdef VZ_TESTS_SANITIZED
constexpr int kDeadlineScale = 4;
#else
constexpr int kDeadlineScale = 1;
#endif

// The condition is tried before the clock is looked at, so one that already holds succeeds even
// with a limit of zero. A limit of 2000 ms becomes 8000 ms in a sanitized build.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within * kDeadlineScale;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool CTestRoom::waitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds within) const {
    return waitUntil(condition, within);
}

// On a timeout this returns what has come so far, which can be fewer than count, so the caller
// must check the size.
std::vector<CTestRoom::CReceived> CTestRoom::waitForType(int typeId, std::size_t count,
                                                         std::chrono::milliseconds within) const {
    std::vector<CReceived> found;
    waitFor(
        [&] {
            // Each try reads the whole record again; without clearing, earlier finds would be
            // counted twice.
            found.clear();
            for (const CReceived& item : received()) {
                if (item.message->typeId() == typeId)
                    found.push_back(item);
            }
            return found.size() >= count;
        },
        within);
    return found;
}

void CTestRoom::closeStalled() {
    for (int fd : m_stalledSockets)
        ::close(fd);
    m_stalledSockets.clear();
    m_stalledCount = 0;
}

void CTestRoom::acceptNew() {
    // A stalled room takes the TCP connection below the TLS layer, which would otherwise
    // answer the client's hello while accepting.
    while (m_stalled) {
        const int fd = ::accept4(m_listener.handle(), nullptr, nullptr, SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // Nothing reads from or writes to these descriptors; holding them open keeps the client
        // waiting for an answer to its hello.
        m_stalledSockets.push_back(fd);
        ++m_stalledCount;
    }
    for (;;) {
        // accept() may answer the client's hello, which ends the client's side of the
        // handshake: its test may push at once, so a push waits until the session is listed.
        std::lock_guard<std::mutex> lock(m_mutex);
        std::shared_ptr<ISocket> accepted;
        try {
            accepted = m_listener.accept();
        } catch (const std::exception&) {
            // Connections still waiting behind this one are taken on the next pass.
            return;  // a client that went away during accept
        }
        if (!accepted)
            return;
        accepted->setNonBlockMode(true);
        // Each message goes out at once: with Nagle's algorithm a reply would wait for the
        // client to acknowledge the one before it.
        const int noDelay = 1;
        ::setsockopt(accepted->handle(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        auto session = std::make_unique<CSession>();
        session->socket = std::move(accepted);
        session->id = m_nextSession++;
        // Creates the empty entry that queueBytes needs, as it appends to existing entries only;
        // without it, whatever is sent to this session would be dropped.
        m_outgoing[session->id];
        m_sessions.push_back(std::move(session));
    }
}

// One pass for one client: go on with the handshake, or else handle the messages that have come,
// collect what was queued and write as much as the socket takes. An exception from here makes run
// disconnect this client.
void CTestRoom::serve(CSession& session) {
    ISocket& socket = *session.socket;
    if (!session.established) {
        if (socket.isConnecting())
            socket.continueAccept();
        if (socket.isConnected()) {
            session.established = true;
            ++m_handshakes;
        }
        // Bytes queued during the handshake stay in m_outgoing until a later pass.
        return;
    }
    while (socket.isConnected()) {
        std::unique_ptr<CMessage> message = session.distiler.readMessage(socket, nullptr);
        if (!message)
            break;
        std::shared_ptr<const CMessage> shared(std::move(message));
        Handler handler;
        {
            // The handler is copied under the lock but called after its release: handlers send,
            // which locks the same mutex, and it is not recursive.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_recording)
                m_received.push_back({session.id, shared});
            const auto found = m_handlers.find(shared->typeId());
            handler = found != m_handlers.end() ? found->second : m_defaultHandler;
            // Set under the same lock as the lookup, so removeHandler sees either a handler not
            // yet taken or one marked as running.
            m_handling = static_cast<bool>(handler);
            m_cutAnswersTo = m_unreadableAnswers.count(shared->typeId()) != 0 ? shared->id() : 0;
        }
        if (handler) {
            handler(*this, session.id, *shared);
            // Cleared as soon as the handler is done, so that what is sent later goes out whole.
            m_cutAnswersTo = 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_handling = false;
            }
            m_changed.notify_all();
        }
    }
    // Muted, what it says waits, as in a server whose sending hangs; it goes out once it speaks.
    if (!m_muted) {
        // Only the move between buffers needs the lock; the sending below works on the session's
        // own buffer and does not hold up threads that queue.
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string& waiting = m_outgoing[session.id];
        session.out += waiting;
        waiting.clear();
    }
    while (!session.out.empty() && socket.isConnected()) {
        const std::size_t sent = socket.send(session.out.data(), session.out.size());
        // The socket takes no more for now. The rest stays in out, which makes waitForWork watch
        // for POLLOUT.
        if (sent == 0)
            break;
        session.out.erase(0, sent);
    }
}

void CTestRoom::run() {
    while (!m_stop) {
        acceptNew();
        // Reads and clears the request in one step, so a drop asked for during this pass is kept
        // for the next. Since accepting comes first, clients that were still waiting to be
        // accepted are dropped as well.
        if (m_drop.exchange(false)) {
            for (const auto& session : m_sessions)
                session->socket->disconnect();
            closeStalled();
        }
        for (const auto& session : m_sessions) {
            // Caught for each session, so that one client's failure neither keeps the others from
            // being served nor ends the thread.
            try {
                serve(*session);
            } catch (const std::exception&) {
                session->socket->disconnect();  // a client that broke its framing
            }
        }
        // The iterator moves on only past sessions that stay; for a removed one, erase returns the
        // next.
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            const std::int32_t state = (*it)->socket->state();
            const bool gone =
                state == kel::base::net::kSocketClosed || state == kel::base::net::kSocketClosing;
            if (!gone) {
                ++it;
                continue;
            }
            (*it)->socket->disconnect();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // From here on isOpen reports false and bytes sent to this id go nowhere.
                m_outgoing.erase((*it)->id);
            }
            it = m_sessions.erase(it);
        }
        waitForWork();
    }
    // The last work of the thread, so stop, which joins it, returns after the disconnects.
    for (const auto& session : m_sessions)
        session->socket->disconnect();
    closeStalled();
}

}  // namespace vztest
