// The session from greeting to logout against a scripted room: configuration, login results,
// forced sign-out, game-server logins, relogin after a reconnect and the credentials' life.

#include <atomic>
#include <mutex>
#include <thread>

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionHandlers.h"
#include "datamodel/session/SessionRequests.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using kel::base::CStringUtf8;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

constexpr int mtConfigureClient = 7;
constexpr int mtNotifyFromServer = 32;
constexpr int mtLobbyState = 52;
constexpr int mtAuthState = 58;
constexpr int mtLobbyCustomTextMessage = 292;

// The debug log test searches the whole log for this password and the token below, so both must
// stay texts that nothing else would write there.
const char* const kPassword = "Pw-correct-horse-42";
const char* const kSessionText = "auth-token-7f3a9c";

// A UTC clock the test sets.
class CUtcClock {
public:
    // The lock is needed because a model calls the function from function() on its own threads
    // while the test sets the time.
    void set(const char* text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now = text;
    }
    // The returned function keeps a pointer to this clock, so the clock must outlive every store
    // or model that was given it.
    CLobbySessionStore::UtcNow function() {
        return [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_now;
        };
    }

private:
    std::mutex m_mutex;
    CStringUtf8 m_now = "2026-03-01 10:00:00";
};

// ---- the session store --------------------------------------------------------------------

TEST(LobbySessionStore, SessionTimeAndFirstBalancesSurviveLaterLogins) {
    CUtcClock utc;
    CLobbySessionStore store(utc.function());
    EXPECT_EQ(store.sessionSeconds(), 0u);
    store.markLoggedIn();
    utc.set("2026-03-01 10:10:00");
    // A second login without clearLogin between keeps the first login time: at 10:10:00 the
    // session that began at 10:00:00 is 600 s old. A login made again after a lost connection
    // relies on this.
    store.markLoggedIn();
    EXPECT_EQ(store.loginTime(), "2026-03-01 10:00:00");
    EXPECT_EQ(store.sessionSeconds(), 600u);

    store.setInitialBalance('R', 150);
    EXPECT_TRUE(store.hasInitialBalance('R'));
    EXPECT_EQ(store.getInitialBalance('R'), 150);
    // A balance never set reads as 0, just like a real zero; hasInitialBalance is what tells the
    // two apart.
    EXPECT_EQ(store.getInitialBalance('P'), 0);

    // Clearing the login ends both the session time and the first balances, so the next login
    // starts its own.
    store.clearLogin();
    EXPECT_EQ(store.sessionSeconds(), 0u);
    EXPECT_FALSE(store.hasInitialBalance('R'));
}

TEST(LobbySessionStore, StatisticsAndResetKeepDetails) {
    CUtcClock utc;
    CLobbySessionStore store(utc.function());
    EXPECT_EQ(store.serverUpTimeNow(), 0u);
    CLobbyStats stats;
    stats.upTime = 1000;
    stats.activePlayers = 7;
    Zevaz::CLobbyStatDetail detail;
    detail.n_tables = 3;
    store.setStats(stats, {detail}, 4);
    // The server's up time runs on between replies: 1000 s as received at 10:00:00, plus the 30 s
    // since, gives 1030 without another message.
    utc.set("2026-03-01 10:00:30");
    EXPECT_EQ(store.serverUpTimeNow(), 1030u);

    store.configured = true;
    // reset() takes back the configured flag and the figures, but the detail lines, the count of
    // non-empty tables and the time the statistics came are kept.
    store.reset();
    EXPECT_FALSE(store.configured);
    EXPECT_EQ(store.stats().activePlayers, 0);
    ASSERT_EQ(store.statDetails().size(), 1u);
    EXPECT_EQ(store.statDetails()[0].n_tables, 3u);
    EXPECT_EQ(store.tablesNonEmpty(), 4);
    EXPECT_EQ(store.statsReceivedAt(), "2026-03-01 10:00:00");
}

// The figures and the detail lines of one reply are read together while replies keep coming.
TEST(LobbySessionStore, FiguresAndDetailsAreReadFromOneReply) {
    CLobbySessionStore store;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Each round stores the same n in the figures and in the detail line, so a pair put
        // together from two different rounds shows up as two unequal numbers.
        for (std::int32_t n = 1; n <= 100000; ++n) {
            CLobbyStats stats;
            stats.activePlayers = n;
            Zevaz::CLobbyStatDetail detail;
            detail.n_tables = static_cast<std::uint32_t>(n);
            store.setStats(stats, {detail}, n);
        }
        done = true;
    });
    int mixed = 0;
    int reads = 0;
    // The second condition guarantees at least one read even when the writer has finished before
    // this loop starts.
    while (!done || reads == 0) {
        const auto [stats, details] = store.statsWithDetails();
        ++reads;
        // Zero players means that nothing has been stored yet, as the writer counts from 1; such a
        // read has no detail line to compare.
        if (stats.activePlayers != 0 &&
            (details.size() != 1 ||
             details[0].n_tables != static_cast<std::uint32_t>(stats.activePlayers)))
            ++mixed;
    }
    writer.join();
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
}

TEST(LobbySessionStore, DroppedPasswordBytesAreOverwritten) {
    CLobbySessionStore store;
    store.setLoginName("alice");
    store.setLoginPassword("a-password-long-enough-to-live-on-the-heap");
    const char* buffer = store.passwordBuffer();
    // The length has to be taken before the credentials are dropped: afterwards the buffer begins
    // with a zero and strlen would give 0, leaving the loop below nothing to check.
    const std::size_t length = std::strlen(buffer);
    store.dropCredentials();
    // The buffer stays allocated after the wipe: every byte it held is now zero.
    EXPECT_EQ(store.passwordBuffer(), buffer);
    for (std::size_t i = 0; i < length; ++i)
        ASSERT_EQ(buffer[i], 0) << "byte " << i;
    EXPECT_TRUE(store.getLoginPassword().isEmpty());
    EXPECT_TRUE(store.getLoginName().isEmpty());
}

// ---- lobby custom texts --------------------------------------------------------------------

TEST(LobbyCustomText, FlagsFromTypeTimeoutAndPlaces) {
    // The low 16 bits carry the timeout and the bits above them the flags. For type 1911, lobby
    // gives 0x10000, table 0x20000, and naming neither place means both, 0x30000. Type 1912
    // without a place gives 0x60000. A timeout too large for its 16 bits is reduced so that it
    // cannot spill into the flags: 70000 % 65536 = 4464.
    struct Case {
        std::int32_t type;
        const char* message;
        std::uint32_t flags;
    } cases[] = {
        {1911, "<text>hi</text>", 0x30000},
        {1911, "<text lobby='true' timeout='30'>hi</text>", 0x10000 | 30},
        {1911, "<text table='true'>hi</text>", 0x20000},
        {1911, "<text lobby='true' table='true'>hi</text>", 0x30000},
        {1912, "<text timeout='70000'>hi</text>", 0x60000 | (70000 % 65536)},
        {1912, "<msg><text objectId='9'>hi</text></msg>", 0x60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(parseLobbyCustomText(c.type, c.message).flags, c.flags);
    }
    // The ids are read from the text element itself, also when another element is wrapped around
    // it.
    const CLobbyCustomText wrapped =
        parseLobbyCustomText(1912, "<msg><text objectId='9' tournamentId='12'>hi</text></msg>");
    EXPECT_EQ(wrapped.objectId, 9u);
    EXPECT_EQ(wrapped.tournamentId, 12u);
}

// The link address is built as type/id/parentId/gt with 0 for a missing part, so type 5 and id 7
// give 5/7/0/0, and a space is put between the anchor and the word it follows. Other tags are
// dropped but their text is kept. Text that the XML parser has unescaped is escaped again, since
// the result is markup: otherwise "&lt;b&gt;" would become a live tag.
TEST(LobbyCustomText, LinksBecomeAnchorsAndServerTextIsEscaped) {
    EXPECT_EQ(parseLobbyCustomText(1911, "<text>Join<link type='5' id='7'>now</link></text>").text,
              "Join <a href=\"zevaz://5/7/0/0\">now</a>");
    EXPECT_EQ(parseLobbyCustomText(1911, "<text>a &lt;b&gt; &amp; <b>c&lt;i&gt;</b></text>").text,
              "a &lt;b&gt; &amp; c&lt;i&gt;");
    // The quote in the type must become &quot;, or it would close the href early. A link without
    // text still gives an anchor, an empty one.
    EXPECT_EQ(
        parseLobbyCustomText(1911, "<text><link type='1\"x' id='2' parentId='3' gt='H'/></text>")
            .text,
        "<a href=\"zevaz://1&quot;x/2/3/H\"></a>");
    // Both an unclosed element and a document without a text element end in the same exception, so
    // a caller has one type to catch.
    EXPECT_THROW(parseLobbyCustomText(1911, "<text>broken"), kel::base::xml::EXmlException);
    EXPECT_THROW(parseLobbyCustomText(1911, "<other/>"), kel::base::xml::EXmlException);
}

// ---- the session against the room ----------------------------------------------------------

// A lobby that configures every client it greets and answers logins: the right password is
// accepted (player 12345, then the authorization token), "blocked" gets the refusal code set
// (7 unless a test sets another), any other password code 4.
class SessionTest : public ModelTest {
protected:
    void SetUp() override {
        Zevaz::cdm::protocolFactory();
        initEnumConverters();
        lobby.setHandler(
            mtClientVersion, [](CTestRoom& room, CTestRoom::Session session, const CMessage&) {
                auto configure = CTestRoom::make(mtConfigureClient);
                configure->set(keys::ConfigureClient::convertersXML,
                               vztest::emptyConvertersXml().c_str());
                configure->set(keys::ConfigureClient::miniConfigXML,
                               "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
                               "</mini-config>");
                // Ten seconds behind the start of the test's UTC clock; the greeting test expects
                // exactly this difference as the server time offset.
                configure->set(keys::ConfigureClient::serverUTCTime, "2026-03-01 09:59:50");
                room.send(session, *configure);
            });
        lobby.setHandler(mtLogin, [this](CTestRoom& room, CTestRoom::Session session,
                                         const CMessage& login) {
            const CStringUtf8 password = login.get(keys::Login::password);
            auto result = CTestRoom::make(mtResult);
            // The client finds the request an answer belongs to by this id, so every scripted
            // result must carry the id of the login it answers.
            result->set(keys::Result::srcMsgId, login.id());
            if (password == kPassword) {
                result->set(keys::Result::resultCode, 2);
                result->set(keys::Result::text, "12345");
                room.send(session, *result);
                // The token follows in a message of its own after the result. There is thus a
                // moment when the client is logged in but has no session text yet, which logIn()
                // waits out.
                auto auth = CTestRoom::make(mtAuthState);
                auth->set(keys::AuthState::auth, kSessionText);
                room.send(session, *auth);
            } else {
                result->set(keys::Result::resultCode, password == "blocked" ? refusal.load() : 4);
                room.send(session, *result);
            }
        });
        // Unlike the lobby, the game server accepts any name and password and sends no
        // authorization token.
        game.setHandler(mtLogin,
                        [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                            auto result = CTestRoom::make(mtResult);
                            result->set(keys::Result::srcMsgId, login.id());
                            result->set(keys::Result::resultCode, 2);
                            room.send(session, *result);
                        });
    }
    void TearDown() override {
        initEnumConverters();
        lobby.stop();  // the login handler reads a member that goes before the room
    }

    // Returns once the model has announced that it is ready, so the greeting and the configuration
    // are over; what was announced on the way is in seen. A test whose first configuration fails
    // must connect by itself, because ntReady would not come here. The check is an EXPECT since a
    // fatal assertion needs a function returning void.
    std::unique_ptr<CClientDataModel> start() {
        CClientDataModelOptions o = options();
        o.utcNow = utc.function();
        auto model = connectTo(lobby, std::move(o));
        EXPECT_TRUE(waitForKind(*model, ntReady));
        return model;
    }

    // Waits for both halves of an accepted login: the notification raised by the result, then the
    // token from the message after it. Without the second wait a test reading sessionText() would
    // race with the room. A fatal failure here leaves only this function, not the test that called
    // it.
    void logIn(CClientDataModel& model, const char* password = kPassword) {
        model.sessionRequests().requestLogin("alice", password, "", '_', this);
        ASSERT_TRUE(waitForKind(model, ntAuthorizationStateUpdated));
        ASSERT_TRUE(eventually([&] { return model.session().sessionText() == kSessionText; }));
    }

    std::vector<std::int32_t> kindsSeen() const {
        std::vector<std::int32_t> kinds;
        for (const auto& n : seen)
            kinds.push_back(n->kind());
        return kinds;
    }

    CUtcClock utc;
    CTestRoom lobby;
    CTestRoom game;
    // Atomic because the login handler reads it on the room's side while a test sets it.
    std::atomic<std::int32_t> refusal{7};
};

TEST_F(SessionTest, GreetingConfigurationAndAcceptedLogin) {
    auto model = start();
    EXPECT_TRUE(model->session().configured);
    EXPECT_TRUE(model->isConfigured());
    // The client's 10:00:00 less the room's 09:59:50.
    EXPECT_EQ(model->serverTimeOffset(), 10);
    const std::vector<int> greeting = {mtClientVersion, 443, 446, 358, 474};
    // Waits for the count first, as the next check compares the whole list: the client must have
    // sent these five types in this order and nothing else.
    ASSERT_TRUE(lobby.waitFor([&] { return lobby.receivedTypes().size() >= greeting.size(); }));
    EXPECT_EQ(lobby.receivedTypes(), greeting);
    const auto version = lobby.received()[0].message;
    EXPECT_EQ(version->get(keys::ClientVersion::clientVersion), "VostraZevaz");
    EXPECT_EQ(version->get(keys::ClientVersion::protocolVersion), 135u);

    logIn(*model);
    EXPECT_EQ(model->currentPlayerId(), 12345u);
    EXPECT_TRUE(model->session().loggedIn);
    EXPECT_TRUE(model->lobbyServer().isLoggedIn());
    EXPECT_EQ(model->session().loginTime(), "2026-03-01 10:00:00");
    // The login's own reply follows the authorization change.
    ASSERT_TRUE(waitForKind(*model, ntResponse));
    const auto kinds = kindsSeen();
    const auto auth = std::find(kinds.begin(), kinds.end(), ntAuthorizationStateUpdated);
    // The search starts at the authorization change, so a response that came earlier, for instance
    // to a request of the greeting, does not satisfy it.
    EXPECT_NE(std::find(auth, kinds.end(), ntResponse), kinds.end());
    const auto login = lobby.waitForType(mtLogin);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].message->get(keys::Login::login), "alice");
}

// Records what the hand-history writer is asked to clean.
class CCleanupRecorder : public IHandHistoryService {
public:
    std::unique_ptr<IHandHistoryWriter> makeWriter(CClientDataModel&,
                                                   const Zevaz::CTableInfoPermanent&,
                                                   const Zevaz::CTournamentInfoEx&,
                                                   std::uint32_t) override {
        return nullptr;
    }
    // Guarded by the mutex because the model cleans up while it handles a login's answer, not in a
    // call made by the test.
    void removeOldFiles(const CStringUtf8& folder, std::int32_t days) override {
        std::lock_guard<std::mutex> lock(mutex);
        removals.emplace_back(folder, days);
    }
    std::mutex mutex;
    std::vector<std::pair<CStringUtf8, std::int32_t>> removals;
};

TEST_F(SessionTest, AcceptedLoginCleansOldHandHistoryOnlyWhenSwitchedOn) {
    auto recorder = std::make_shared<CCleanupRecorder>();
    // One recorder serves both models, switched off first and on second. Each model is gone at the
    // end of its round, so the list is final when it is read, and a single entry can only come
    // from the second login.
    for (const bool enabled : {false, true}) {
        auto model = start();
        model->handHistory().setHandHistoryService(recorder);
        model->handHistory().setHandHistorySettings(enabled, "/data/HH", 30);
        logIn(*model);
    }
    std::lock_guard<std::mutex> lock(recorder->mutex);
    ASSERT_EQ(recorder->removals.size(), 1u) << "only the login with hand history switched on";
    // The login name is added to the configured folder, so one player's login cleans only that
    // player's files.
    EXPECT_EQ(recorder->removals[0].first, "/data/HH/alice/");
    EXPECT_EQ(recorder->removals[0].second, 30);
}

// A refused login ends the session; only a bad name or password drops the saved credentials,
// the other refusals keep them for the next login (and the password reset page's name).
TEST_F(SessionTest, RefusedLoginsEndTheSessionAndDropOnlyBadCredentials) {
    // Of the codes tried, only 4 and 5 drop the name and password. The session itself ends the
    // same way for all of them: no player id, no login time, and no login left pending on the
    // lobby's entry.
    const struct {
        std::int32_t code;
        bool kept;
    } cases[] = {
        {3, true}, {4, false}, {5, false}, {7, true}, {10, true}, {11, true}, {14, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        refusal = c.code;
        auto model = start();
        model->sessionRequests().requestLogin("alice", "blocked", "", '_', this);
        // The greeting's requests are answered too, so the wait asks for a response whose reply is
        // a Result; the code checked next shows that it is the login's.
        ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
            return n.kind() == ntResponse && n.reply()->typeId() == mtResult;
        }));
        EXPECT_EQ(seen.back()->reply()->get(keys::Result::resultCode), c.code);
        EXPECT_EQ(model->currentPlayerId(), 0u);
        EXPECT_FALSE(model->session().loggedIn);
        EXPECT_FALSE(model->lobbyServer().isLoggedIn());
        EXPECT_FALSE(model->lobbyServer().isLoginPending());
        EXPECT_EQ(model->session().getLoginName(), c.kept ? "alice" : "");
        EXPECT_EQ(model->session().getLoginPassword(), c.kept ? "blocked" : "");
        EXPECT_EQ(model->session().sessionSeconds(), 0u);
        EXPECT_EQ(model->session().loginTime(), Zevaz::zeroDateTime());
        // Nobody was logged in before the refusal, so there is no change of authorization to
        // announce; the login's own response is all the windows get.
        for (const auto& n : seen)
            EXPECT_NE(n->kind(), ntAuthorizationStateUpdated);
        seen.clear();
        lobby.clearReceived();
    }
}

TEST_F(SessionTest, ForcedSignOutEndsTheSession) {
    auto model = start();
    logIn(*model);
    seen.clear();
    auto notify = CTestRoom::make(mtNotifyFromServer);
    // The same message type carries other notices as well: of the two codes sent here, 5 leaves
    // the session alone and 4 ends it.
    notify->set(keys::NotifyFromServer::resultCode, 5);
    lobby.push(*notify);  // not a sign-out
    notify->set(keys::NotifyFromServer::resultCode, 4);
    lobby.push(*notify);
    ASSERT_TRUE(waitForKind(*model, ntAuthorizationStateUpdated));
    // A sign-out by the room is not a lost connection. The flag is 0 here but 1 after a dropped
    // connection, and the password and token are dropped, whereas a lost connection keeps them for
    // logging in again.
    EXPECT_EQ(seen.back()->intParamNamed("connectionLost"), 0);
    EXPECT_FALSE(model->session().loggedIn);
    EXPECT_EQ(model->currentPlayerId(), 0u);
    EXPECT_TRUE(model->session().getLoginPassword().isEmpty());
    EXPECT_TRUE(model->session().sessionText().isEmpty());
    EXPECT_EQ(model->session().loginTime(), Zevaz::zeroDateTime());
}

// A game server can be connected before or after the lobby accepts the player, and both ways must
// end with the kept name and password being sent to it. The first is logged in by the lobby's
// acceptance, the second by its own greeting.
TEST_F(SessionTest, GameServersLogInWithTheKeptPassword) {
    auto model = start();
    // Connected before the login: logged in when the lobby accepts it.
    CServerRef early(
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(eventually([&] { return early.server()->isReady(); }));
    logIn(*model);
    auto logins = game.waitForType(mtLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].message->get(keys::Login::login), "alice");
    EXPECT_EQ(logins[0].message->get(keys::Login::password), kPassword);
    // The Login having reached the room is not enough: the entry counts as logged in only when the
    // room's answer has been handled.
    ASSERT_TRUE(eventually([&] { return early.server()->isLoggedIn(); }));

    // Connected after it: logs itself in on its greeting, with the session text.
    CTestRoom second;
    second.setHandler(mtLogin, [](CTestRoom& room, CTestRoom::Session session,
                                  const CMessage& login) { room.reply(session, login, mtResult); });
    CServerRef late(
        model->serverManager().getOrCreateServerByAddress(roomAddress(second), 0, true, false));
    logins = second.waitForType(mtLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].message->get(keys::Login::password), kPassword);
    EXPECT_EQ(logins[0].message->get(keys::Login::oldAuth), kSessionText);
    // The login must not overtake the greeting, so ClientVersion has to be the first message this
    // room received.
    EXPECT_EQ(second.receivedTypes().front(), mtClientVersion);
}

// The worker may write a Login and handle its answer before the caller's next statement, so
// the entry is marked as waiting in the step that posts it; until the answer, later requests
// wait in the entry, and the answer sends them.
TEST_F(SessionTest, ALoginIsMarkedPendingInTheStepThatPostsIt) {
    auto model = start();
    // Takes the place of the accepting handler and answers nothing, so the login stays open until
    // the test itself sends the result further down.
    game.setHandler(mtLogin, [](CTestRoom&, CTestRoom::Session, const CMessage&) {});
    CServerRef server(
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(eventually([&] { return server.server()->isReady(); }));
    CServerCB& entry = *server.server();
    for (const bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "sent at once" : "queued");
        game.clearReceived();
        entry.login(model->gameDispatcher(), "alice", kPassword, "", '_', "", this, immediate);
        // Checked without any waiting on purpose: the mark has to be there as soon as login()
        // returns.
        EXPECT_TRUE(entry.isLoginPending());
        const auto logins = game.waitForType(mtLogin);
        ASSERT_EQ(logins.size(), 1u);
        // A message sent while the login is open is held in the entry, which the count of 1 shows.
        entry.send(CTestRoom::make(mtLobbyState));
        EXPECT_EQ(entry.pendingCount(), 1u);

        auto result = CTestRoom::make(mtResult);
        result->set(keys::Result::srcMsgId, logins[0].message->id());
        // The round sent at once is accepted with 2, the queued one refused with 4. Either answer
        // must end the pending state, but only the first leaves the entry logged in.
        result->set(keys::Result::resultCode, immediate ? 2 : 4);
        game.send(logins[0].session, *result);
        ASSERT_TRUE(eventually([&] { return !entry.isLoginPending(); }));
        EXPECT_EQ(entry.isLoggedIn(), immediate);
        if (immediate) {
            EXPECT_EQ(entry.pendingCount(), 0u);
            EXPECT_FALSE(game.waitForType(mtLobbyState).empty());
        }
        // Takes the login back so that the next round starts from the same state.
        entry.setLoggedIn(false);
    }
}

TEST_F(SessionTest, LobbyReconnectLogsInAgain) {
    auto model = start();
    logIn(*model);
    lobby.clearReceived();
    seen.clear();
    lobby.dropConnections();
    // The loss must have been noticed before the clock is moved. A retry timed only after the jump
    // would wait for a clock that nobody moves again.
    ASSERT_TRUE(waitForKind(*model, ntAuthorizationStateUpdated));
    // The windows tell the player why he is logged out.
    EXPECT_EQ(seen.back()->intParamNamed("connectionLost"), 1);
    EXPECT_FALSE(model->session().loggedIn);
    EXPECT_FALSE(model->session().configured);
    // One millisecond past the longest retry wait, so the reconnect is due whatever wait was
    // chosen. The seconds are widened first so that the product is computed in 64 bits.
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    const auto logins = lobby.waitForType(mtLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].message->get(keys::Login::password), kPassword);
    EXPECT_EQ(logins[0].message->get(keys::Login::oldAuth), kSessionText);
    ASSERT_TRUE(eventually([&] { return model->session().loggedIn.load(); }));
    // The session started at the first login.
    EXPECT_EQ(model->session().loginTime(), "2026-03-01 10:00:00");
}

// A login lost with the lobby connection is made again over the next one with the kept
// credentials; meanwhile nobody is logged in (no player id), but what the player was shown of
// his account stays, and the windows hear that the login is being made again, not that he is
// logged out. It ends logged in again, or logged out with the reason the windows tell: the
// room's words of a refusal, an answer that could not be read, or his own logout.
TEST_F(SessionTest, ALoginLostWithTheConnectionIsMadeAgainAndEndsLoggedInOrWithWhy) {
    enum class EAgain { kAccepted, kRefused, kUnreadable, kLostAgainThenAccepted, kLoggedOut };
    const struct {
        const char* name;
        EAgain again;
    } cases[] = {
        {"accepted", EAgain::kAccepted},
        {"refused in the room's words", EAgain::kRefused},
        {"answer unreadable", EAgain::kUnreadable},
        {"connection lost during the login, then accepted", EAgain::kLostAgainThenAccepted},
        {"the player logs out meanwhile", EAgain::kLoggedOut},
    };
    const std::int64_t retry = std::int64_t{options().timings.retryMaxSeconds} * 1000 + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first login is accepted; those made again answer as the case says.
        std::atomic<int> logins{0};
        const CScopedHandler answers(
            lobby, mtLogin,
            [&](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                // Counts logins over all connections of the case. The first is the player's own
                // and always accepted. When the connection is lost again only the second is
                // dropped, so the third falls through to acceptance; a refusal or an unreadable
                // answer applies to every login after the first.
                const int attempt = ++logins;
                auto result = CTestRoom::make(mtResult);
                result->set(keys::Result::srcMsgId, login.id());
                if (attempt == 2 && c.again == EAgain::kLostAgainThenAccepted) {
                    room.dropConnections();
                    return;
                }
                if (attempt > 1 && c.again == EAgain::kRefused) {
                    result->set(keys::Result::resultCode, 3);
                    result->set(keys::Result::text, "The password is not correct.");
                    room.send(session, *result);
                    return;
                }
                result->set(keys::Result::resultCode, 2);
                result->set(keys::Result::text, "12345");
                if (attempt > 1 && c.again == EAgain::kUnreadable) {
                    // Sends the accepted result as a cut frame, so the client gets bytes that it
                    // cannot read as a message. As the client asks again after such an answer, the
                    // later attempts come here too.
                    room.pushRaw(CTestRoom::cutFrame(*result));
                    return;
                }
                room.send(session, *result);
                auto auth = CTestRoom::make(mtAuthState);
                auth->set(keys::AuthState::auth, kSessionText);
                room.send(session, *auth);
            });
        auto model = start();
        logIn(*model);
        Zevaz::cdm::CUserDetails details;
        details.nickName = "alice";
        model->account().setDetails(details);
        model->account().setBalance('R', 500);
        // The next change of the login, as the windows hear it.
        const auto authorizationChange = [&]() -> const CNotification& {
            // Clearing seen destroys the notifications it owns, so the reference returned by one
            // call is valid only until the next call. The caller has to finish with one change
            // before waiting for another.
            seen.clear();
            EXPECT_TRUE(waitForKind(*model, ntAuthorizationStateUpdated));
            static const CNotification none(0);
            return seen.empty() ? none : *seen.back();
        };
        lobby.dropConnections();
        const CNotification& lost = authorizationChange();
        EXPECT_EQ(lost.intParamNamed(kResponseConnectionLost), 1);
        EXPECT_EQ(lost.intParamNamed(kAuthorizationLoginResumes), 1);
        EXPECT_FALSE(model->session().loggedIn);
        EXPECT_TRUE(model->session().loginResumes);
        EXPECT_EQ(model->currentPlayerId(), 0u);
        // The account is still there although nobody is logged in; it is emptied only when the
        // login finally fails or the player logs out, as the ends below check.
        EXPECT_EQ(model->account().details().nickName, "alice");
        EXPECT_EQ(model->account().getBalance('R'), 500);
        if (c.again == EAgain::kLoggedOut) {
            lobby.clearReceived();
            // Made while the lobby is disconnected: the logout has to cancel the login that was to
            // be made again without an answer from the room. Since the player chose it, the change
            // does not report a lost login.
            model->sessionRequests().requestLogout(this);
            const CNotification& out = authorizationChange();
            EXPECT_EQ(out.intParamNamed(kAuthorizationLoginLost), 0);
            EXPECT_FALSE(model->session().loginResumes);
            EXPECT_TRUE(model->account().details().nickName.isEmpty());
            clock->advanceMs(retry);
            // Ready again means that the connection is back and configured, the point at which a
            // login would be made again. Only then does the absence of a Login in the next 200 ms
            // say anything.
            ASSERT_TRUE(waitForKind(*model, ntReady));
            EXPECT_TRUE(lobby.waitForType(mtLogin, 1, std::chrono::milliseconds(200)).empty())
                << "nobody is logged in again";
            continue;
        }
        if (c.again == EAgain::kLostAgainThenAccepted) {
            clock->advanceMs(retry);
            ASSERT_TRUE(lobby.waitFor([&] { return logins.load() == 2; }));
            // The second loss must be known before the clock moves again below, or its retry would
            // not yet be running. The login keeps its resuming state over both losses.
            ASSERT_TRUE(waitForKind(*model, ntDisconnected));
            EXPECT_TRUE(model->session().loginResumes) << "still being made again";
            EXPECT_EQ(model->account().details().nickName, "alice");
        }
        clock->advanceMs(retry);
        const CNotification& end = authorizationChange();
        EXPECT_FALSE(model->session().loginResumes);
        if (c.again == EAgain::kAccepted || c.again == EAgain::kLostAgainThenAccepted) {
            EXPECT_EQ(end.intParamNamed(kAuthorizationLoggedInAgain), 1);
            EXPECT_TRUE(model->session().loggedIn);
            EXPECT_EQ(model->currentPlayerId(), 12345u);
            continue;
        }
        EXPECT_EQ(end.intParamNamed(kAuthorizationLoginLost), 1);
        // Only a refusal brings words from the room. An unreadable answer leaves the text empty
        // and sets its own flag instead, so the windows can tell the two reasons apart.
        EXPECT_EQ(end.param(kAuthorizationLoginLostText),
                  c.again == EAgain::kRefused ? "The password is not correct." : "");
        EXPECT_EQ(end.intParamNamed(kResponseAnswerUnreadable),
                  c.again == EAgain::kUnreadable ? 1 : 0);
        EXPECT_FALSE(model->session().loggedIn);
        EXPECT_TRUE(model->account().details().nickName.isEmpty());
        EXPECT_EQ(model->account().getBalance('R'), 0);
    }
}

// After a reconnect the room's settings may not come whole: the kept ones serve, the kept
// password logs in again and the model tells that it is ready again.
TEST_F(SessionTest, LobbyReconnectLogsInAgainWhenTheSettingsCannotBeRead) {
    auto model = start();
    logIn(*model);
    // Set only after the first login, so the model already holds whole settings from its first
    // greeting; just the greeting after the reconnect is answered with a cut frame.
    lobby.setHandler(mtClientVersion, [](CTestRoom& room, CTestRoom::Session, const CMessage&) {
        auto configure = CTestRoom::make(mtConfigureClient);
        configure->set(keys::ConfigureClient::convertersXML, "<c/>");
        configure->set(keys::ConfigureClient::miniConfigXML, "<mini-config/>");
        configure->set(keys::ConfigureClient::serverUTCTime, "2026-03-01 09:59:50");
        room.pushRaw(CTestRoom::cutFrame(*configure));
    });
    lobby.clearReceived();
    lobby.dropConnections();
    ASSERT_TRUE(eventually([&] { return !model->session().loggedIn.load(); }));
    seen.clear();
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    const auto logins = lobby.waitForType(mtLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].message->get(keys::Login::password), kPassword);
    EXPECT_EQ(logins[0].message->get(keys::Login::oldAuth), kSessionText);
    ASSERT_TRUE(eventually([&] { return model->session().loggedIn.load(); }));
    EXPECT_TRUE(waitForKind(*model, ntReady));
    EXPECT_TRUE(model->session().configured);
    // The first connection and one reconnect. With settings to fall back on, the unreadable ones
    // must not cost a third connection.
    EXPECT_EQ(lobby.handshakes(), 2);
}

// Before the first settings there are none to keep: the connection starts over and the room
// sends them again.
TEST_F(SessionTest, UnreadableFirstSettingsAreAskedForAgain) {
    std::atomic<int> versions{0};
    lobby.setHandler(mtClientVersion, [&versions](CTestRoom& room, CTestRoom::Session session,
                                                  const CMessage&) {
        auto configure = CTestRoom::make(mtConfigureClient);
        configure->set(keys::ConfigureClient::convertersXML, vztest::emptyConvertersXml().c_str());
        configure->set(keys::ConfigureClient::miniConfigXML,
                       "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
                       "</mini-config>");
        configure->set(keys::ConfigureClient::serverUTCTime, "2026-03-01 09:59:50");
        // Cuts the first answer only, so the second greeting brings the settings whole.
        if (++versions == 1)
            room.pushRaw(CTestRoom::cutFrame(*configure));
        else
            room.send(session, *configure);
    });
    // start() cannot be used here: it waits for ntReady, which comes only after the clock has been
    // moved for the second connection.
    CClientDataModelOptions o = options();
    o.utcNow = utc.function();
    // Created before the model, so that a line written early on the worker's side is not missed.
    CLogFile log("info");
    auto model = connectTo(lobby, std::move(o));
    ASSERT_TRUE(log.waitFor("The room's settings could not be read; connecting again"));
    // The log line comes before the connection is actually down. The test waits for the disconnect
    // before it moves the clock, so that the retry is already due when the clock has moved.
    ASSERT_TRUE(eventually([&] { return !model->lobbyServer().isConnected(); }));
    EXPECT_FALSE(model->isConfigured());
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    EXPECT_TRUE(waitForKind(*model, ntReady));
    EXPECT_TRUE(model->isConfigured());
    EXPECT_EQ(lobby.handshakes(), 2);
}

// The answer to the client's own login again came but could not be read, each of the three
// times it was asked: the login then ends, as refused with the credentials kept, so that
// nothing waits behind it, and its response says why; the model says the player is logged
// out. The connection stays.
TEST_F(SessionTest, AnUnreadableLoginAnswerIsAskedTwiceMoreThenEndsTheLogin) {
    auto model = start();
    logIn(*model);
    // Replaced after the player's own login, so that one was accepted and every login the client
    // makes by itself gets the cut answer.
    lobby.setHandler(mtLogin, [](CTestRoom& room, CTestRoom::Session, const CMessage& login) {
        auto result = CTestRoom::make(mtResult);
        result->set(keys::Result::srcMsgId, login.id());
        result->set(keys::Result::resultCode, 2);
        result->set(keys::Result::text, "12345");
        room.pushRaw(CTestRoom::cutFrame(*result));
    });
    lobby.dropConnections();
    ASSERT_TRUE(eventually([&] { return !model->session().loggedIn.load(); }));
    seen.clear();
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    // The automatic login has no requester.
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntResponse && n.request() && n.request()->typeId() == mtLogin &&
               !n.requester();
    }));
    EXPECT_EQ(seen.back()->intParamNamed(kResponseAnswerUnreadable), 1);
    // The room's cut frames said 2, so this reply is not read from them: the model supplies a
    // failed result itself, and whoever handles the response finds a reply as usual.
    EXPECT_EQ(seen.back()->reply()->get(keys::Result::resultCode), 1);
    // The player's login, then the client's own and its two askings again.
    const auto logins = lobby.waitForType(mtLogin, 4);
    ASSERT_EQ(logins.size(), 4u);
    // Each asking again is a new message with its own id, not a repeat of the one before.
    EXPECT_NE(logins[2].message->id(), logins[1].message->id());
    EXPECT_NE(logins[3].message->id(), logins[2].message->id());
    EXPECT_TRUE(waitForKind(*model, ntAuthorizationStateUpdated));
    EXPECT_TRUE(eventually([&] { return !model->lobbyServer().isLoginPending(); }));
    EXPECT_FALSE(model->lobbyServer().isLoggedIn());
    EXPECT_FALSE(model->session().loggedIn);
    // Kept, unlike after codes 4 and 5: an answer that could not be read says nothing against the
    // password.
    EXPECT_EQ(model->session().getLoginPassword(), kPassword);
    EXPECT_TRUE(model->lobbyServer().isConnected());
    EXPECT_EQ(lobby.handshakes(), 2);
}

TEST_F(SessionTest, LogoutForgetsTheSessionAndItsSecrets) {
    auto model = start();
    logIn(*model);
    CServerRef server(
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(eventually([&] { return server.server()->isLoggedIn(); }));
    // Taken while the password is still held, together with its length, so that the same bytes can
    // be looked at after the logout.
    const char* buffer = model->session().passwordBuffer();
    const std::size_t length = std::strlen(buffer);
    ASSERT_EQ(length, std::strlen(kPassword));

    lobby.answerWith(mtLogout, mtResult);
    model->sessionRequests().requestLogout(this);
    EXPECT_EQ(lobby.waitForType(mtLogout).size(), 1u);
    // The room's answer ends the session, announced, without anything more from the room.
    EXPECT_TRUE(waitForKind(*model, ntAuthorizationStateUpdated));
    EXPECT_FALSE(model->session().loggedIn);
    // The logout is passed on to the game server that was logged in, not just to the lobby.
    EXPECT_EQ(game.waitForType(mtLogout).size(), 1u);
    EXPECT_TRUE(model->session().getLoginPassword().isEmpty());
    EXPECT_TRUE(model->session().sessionText().isEmpty());
    EXPECT_EQ(model->session().loginTime(), Zevaz::zeroDateTime());
    // The old bytes may be read only while the session still uses the same buffer; if it has
    // another one, the old memory may have been freed and reading it would be undefined.
    if (model->session().passwordBuffer() == buffer) {
        for (std::size_t i = 0; i < length; ++i)
            ASSERT_EQ(buffer[i], 0);
    }
}

// The player's own login names the last session that ended, however it ended; the token
// itself is gone from the model's session once it ends by a logout or a sign-out.
TEST_F(SessionTest, TheNextLoginNamesTheSessionThatEnded) {
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "signed out by the room" : "logged out");
        auto model = start();
        // Stands for a token kept from an earlier run: with no session ended in this model yet,
        // the first login has to name this one.
        model->session().setPreviousSessionText("last-run-token");
        logIn(*model);
        auto logins = lobby.waitForType(mtLogin);
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].message->get(keys::Login::oldAuth), "last-run-token");

        seen.clear();
        if (forced) {
            auto notify = CTestRoom::make(mtNotifyFromServer);
            notify->set(keys::NotifyFromServer::resultCode, 4);
            lobby.push(*notify);
        } else {
            lobby.answerWith(mtLogout, mtResult);
            model->sessionRequests().requestLogout(this);
        }
        ASSERT_TRUE(waitForKind(*model, ntAuthorizationStateUpdated));
        ASSERT_FALSE(model->session().loggedIn);
        EXPECT_TRUE(model->session().sessionText().isEmpty());

        // Empties the room's record, so that the single Login found below is the second one and
        // not the first again.
        lobby.clearReceived();
        seen.clear();
        logIn(*model);
        logins = lobby.waitForType(mtLogin);
        ASSERT_EQ(logins.size(), 1u);
        // The session text is already empty by now, so the ended session's token must have been
        // moved aside for this login. It also replaces "last-run-token", which was older.
        EXPECT_EQ(logins[0].message->get(keys::Login::oldAuth), kSessionText);
        lobby.clearReceived();
        seen.clear();
    }
}

TEST_F(SessionTest, ConfigurationFromAnOrdinaryGameServerIsIgnored) {
    auto model = start();
    CServerRef server(
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(eventually([&] { return server.server()->isReady(); }));
    seen.clear();
    CLogFile log("info");
    auto configure = CTestRoom::make(mtConfigureClient);
    // XML that could not be parsed if it were used. The connection staying up therefore shows that
    // the message was skipped before its contents were looked at; the same kind of fault from the
    // lobby ends its connection.
    configure->set(keys::ConfigureClient::convertersXML, "<broken");
    game.push(*configure);
    // A skipped message raises no notification, so the log line is the sign that it was handled
    // and the checks after it are not too early.
    EXPECT_TRUE(log.waitFor("ConfigureClient is not from Lobby or App Server - skip"));
    EXPECT_TRUE(server.server()->isConnected());
    for (const auto& n : take(*model))
        EXPECT_NE(n->kind(), ntReady);
}

TEST_F(SessionTest, LobbyStatisticsAndTexts) {
    auto model = start();
    auto state = CTestRoom::make(mtLobbyState);
    state->set(keys::LobbyState::upTime, 1000);
    state->set(keys::LobbyState::activePlayers, 77);
    state->set(keys::LobbyState::tablesNonEmpty, 5);
    lobby.push(*state);
    ASSERT_TRUE(waitForKind(*model, ntLobbyStateUpdated));
    EXPECT_EQ(model->session().stats().activePlayers, 77);
    EXPECT_EQ(model->session().tablesNonEmpty(), 5);

    auto text = CTestRoom::make(mtLobbyCustomTextMessage);
    // The unsupported type goes first on the same connection. The text announced next must be the
    // second one, with object id 3, which shows that the first left nothing behind.
    text->set(keys::LobbyCustomTextMessage::type, 1000);
    lobby.push(*text);  // unsupported: dropped
    text->set(keys::LobbyCustomTextMessage::type, 1911);
    text->set(keys::LobbyCustomTextMessage::message, "<text objectId='3'>Hello</text>");
    lobby.push(*text);
    ASSERT_TRUE(waitForKind(*model, 72));
    EXPECT_EQ(seen.back()->objectId(), 3u);
    EXPECT_EQ(seen.back()->tag(), "Hello");
    // Neither lobby nor table is named, so both places are set, and without a timeout the low 16
    // bits are 0.
    EXPECT_EQ(seen.back()->intParam(), 0x30000);
}

TEST_F(SessionTest, DebugLogOfAWholeSessionHoldsNoSecret) {
    // Lives longer than the model in the inner block, so that what the model logs while it is
    // destroyed is in the file too when the text is read.
    CLogFile log("debug");
    {
        auto model = start();
        logIn(*model);
        CServerRef server(
            model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
        ASSERT_TRUE(eventually([&] { return server.server()->isLoggedIn(); }));
        model->sessionRequests().requestLogout(this);
        EXPECT_EQ(lobby.waitForType(mtLogout).size(), 1u);
    }
    const std::string text = log.text();
    // Without this check an empty log, or one at the wrong level, would pass the two searches
    // below.
    ASSERT_NE(text.find("Login"), std::string::npos) << "the session was logged";
    EXPECT_EQ(text.find(kPassword), std::string::npos);
    EXPECT_EQ(text.find(kSessionText), std::string::npos);
}

TEST_F(SessionTest, ServerListsChooseTheApplicationServer) {
    auto model = start();
    Zevaz::CServerInfo info;
    info.id = 31;
    info.host = "127.0.0.1";
    info.port = static_cast<std::uint32_t>(game.port());
    info.isAppServer = true;
    info.gameTypes = {'H'};
    auto list = CTestRoom::make(190);
    list->holder(keys::ActiveServersList::servers).add(info);
    lobby.push(*list);
    ASSERT_TRUE(waitForKind(*model, ntGameServerReceived));
    const auto app = model->serverManager().findAppServer();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->address(), roomAddress(game));
    EXPECT_TRUE(app->servesGameType('H'));
    // Nothing in the test asks for this connection: the list alone makes the client connect to the
    // application server it names.
    EXPECT_TRUE(game.waitFor([&] { return game.handshakes() == 1; })) << "connected at once";
    EXPECT_EQ(model->serverInfos().findById(31).info.id, 31u);

    // A list without an application server takes the flag back.
    auto empty = CTestRoom::make(190);
    // An empty list is an answer too: findAppServer() must no longer return the server it found
    // before.
    lobby.push(*empty);
    ASSERT_TRUE(waitForKind(*model, ntGameServerReceived));
    EXPECT_EQ(model->serverManager().findAppServer(), nullptr);
}

TEST_F(SessionTest, BrokenFirstConfigurationDisconnectsTheLobby) {
    lobby.setHandler(
        mtClientVersion, [](CTestRoom& room, CTestRoom::Session session, const CMessage&) {
            auto configure = CTestRoom::make(mtConfigureClient);
            // The frame is whole but the XML in it is never closed, so the message is read and
            // fails only when it is applied. As the first configuration there is nothing earlier
            // to fall back on, so the lobby is disconnected and the model stays unconfigured.
            configure->set(keys::ConfigureClient::convertersXML, "<c><converter name='GameType'>");
            room.send(session, *configure);
        });
    CLogFile log("info");
    CClientDataModelOptions o = options();
    o.utcNow = utc.function();
    auto model = connectTo(lobby, std::move(o));
    EXPECT_TRUE(log.waitFor("Before server->disconnect() due to exception. gs server="));
    EXPECT_TRUE(eventually([&] { return !model->lobbyServer().isConnected(); }));
    EXPECT_FALSE(model->isConfigured());
    EXPECT_FALSE(model->session().configured);
}

TEST_F(SessionTest, KeepAliveIntervalIsSpreadOnce) {
    // Twenty models, because the interval may differ from model to model and a single value within
    // the range would prove little. The bounds allow 60 s and up to a quarter more, 75 s.
    for (int i = 0; i < 20; ++i) {
        CClientDataModel model(options());
        EXPECT_GE(model.pingIntervalSeconds(), 60);
        EXPECT_LE(model.pingIntervalSeconds(), 75);
    }
}

}  // namespace
}  // namespace vztest
