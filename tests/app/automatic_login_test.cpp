// Every way the automatic login can end, against a test room: the lobby's connection is lost
// while the player is logged in, and the kept credentials log him in again over the next one.
// Each way ends with the player logged in, logged out with why (which the lobby tells him), or
// trying again; none leaves him logged out without a word, and none opens a box.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/ModelClock.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/testroom/TestRoom.h"

namespace automaticlogin {
namespace {

using vztest::CTestRoom;
using Zevaz::CMessage;
using Zevaz::cdm::CClientDataModel;
using Zevaz::cdm::CNotification;
namespace keys = Zevaz::keys;

constexpr int mtConfigureClient = 7;
constexpr int mtAuthState = 58;
constexpr const char* kPassword = "secret";

// What the room's settings are after the reconnect.
enum class ESettings {
    kWhole,
    kUnreadable,  // the frame is cut: the message cannot be read
    kFailing,     // it reads, but a converter lacks its name: the handler cannot take it in
};

// How the room answers the logins after the reconnect.
enum class ELogin {
    kAccepted,
    kRefused,             // a wrong name or password, in the room's words
    kRefusedWithoutText,  // the same with no text
    kUnanswered,          // never: the login times out
    kUnreadable,          // accepted, but its frame is cut
    kConnectionLost,      // the room drops the connection at the first, accepts the next
};

std::string convertersXml(ESettings settings) {
    std::string xml = vztest::emptyConvertersXml();
    if (settings == ESettings::kFailing) {
        const std::string named = "<converter name='GameType'/>";
        xml.replace(xml.find(named), named.size(), "<converter/>");
    }
    return xml;
}

class AutomaticLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zevaz::cdm::protocolFactory();
        initEnumConverters();
        globalStrings().load(kel::base::CStringUtf8(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
                             "/strings.txt");
        lobby.setHandler(
            Zevaz::cdm::mtClientVersion,
            [this](CTestRoom& room, CTestRoom::Session session, const CMessage&) {
                const bool first = ++versions == 1;
                const ESettings s = first ? ESettings::kWhole : settings.load();
                auto configure = CTestRoom::make(mtConfigureClient);
                configure->set(keys::ConfigureClient::convertersXML, convertersXml(s).c_str());
                configure->set(keys::ConfigureClient::miniConfigXML,
                               "<mini-config><custom-options/><rate-table/>"
                               "<spin-prize-table/></mini-config>");
                configure->set(keys::ConfigureClient::serverUTCTime, "2026-03-01 09:59:50");
                if (s == ESettings::kUnreadable)
                    room.pushRaw(CTestRoom::cutFrame(*configure));
                else
                    room.send(session, *configure);
            });
        lobby.setHandler(Zevaz::cdm::mtLogin, [this](CTestRoom& room, CTestRoom::Session session,
                                                     const CMessage& message) {
            const int attempt = ++logins;
            const ELogin answer = attempt == 1 ? ELogin::kAccepted : login.load();
            auto result = CTestRoom::make(Zevaz::cdm::mtResult);
            result->set(keys::Result::srcMsgId, message.id());
            switch (answer) {
                case ELogin::kUnanswered:
                    return;
                case ELogin::kConnectionLost:
                    if (attempt == 2) {
                        room.dropConnections();
                        return;
                    }
                    break;
                case ELogin::kRefused:
                    result->set(keys::Result::resultCode, 3);
                    result->set(keys::Result::text,
                                "The user name or the password is not correct.");
                    room.send(session, *result);
                    return;
                case ELogin::kRefusedWithoutText:
                    result->set(keys::Result::resultCode, 4);
                    room.send(session, *result);
                    return;
                default:
                    break;
            }
            result->set(keys::Result::resultCode, 2);
            result->set(keys::Result::text, "12345");
            if (answer == ELogin::kUnreadable) {
                room.pushRaw(CTestRoom::cutFrame(*result));
                return;
            }
            room.send(session, *result);
            auto auth = CTestRoom::make(mtAuthState);
            auth->set(keys::AuthState::auth, "session-auth");
            room.send(session, *auth);
        });
    }
    void TearDown() override {
        initEnumConverters();
        lobby.stop();  // its handlers read the members
    }

    std::unique_ptr<CClientDataModel> connect() {
        Zevaz::cdm::CClientDataModelOptions o;
        o.caCertificate = vztest::testRoomPem("tls_ca.pem");
        o.clock = clock;
        o.timings.passSleep = std::chrono::milliseconds(1);
        o.timings.quietSleepLimit = std::chrono::milliseconds(50);
        // The room answers no keep-alive: a login it leaves unanswered is to time out, not to
        // be taken for a lost connection.
        o.timings.probeAfter = o.timings.silenceLimit = std::chrono::hours(1);
        o.lobbyAddress = {"127.0.0.1", static_cast<std::uint32_t>(lobby.port())};
        return std::make_unique<CClientDataModel>(std::move(o));
    }

    // The automatic login's own end: its answer, as the model tells it to the program.
    static bool isAutomaticLoginEnd(const CNotification& n) {
        return n.kind() == Zevaz::cdm::ntResponse && !n.requester() && n.request() &&
               n.request()->typeId() == Zevaz::cdm::mtLogin;
    }

    vztest::CScopedGlobalStrings strings;
    std::shared_ptr<Zevaz::cdm::CManualModelClock> clock =
        std::make_shared<Zevaz::cdm::CManualModelClock>();
    CTestRoom lobby;
    std::atomic<ESettings> settings{ESettings::kWhole};
    std::atomic<ELogin> login{ELogin::kAccepted};
    std::atomic<int> logins{0};
    std::atomic<int> versions{0};
};

// Each end of the login made again: logged in again; logged out with why, which the lobby tells
// (the session's end carries the room's words or that the answer could not be read); or, for a
// login left unanswered, made again over the next connection. The login is the client's own:
// no end of it opens a box.
TEST_F(AutomaticLoginTest, EveryEndLeavesThePlayerLoggedInOrToldWhyOrTriesAgain) {
    enum class EEnd { kLoggedIn, kLoggedOut, kTriedAgain };
    const struct {
        const char* name;
        ESettings settings;
        ELogin login;
        EEnd end;
        const char* why;  // the room's words, for kLoggedOut
        bool unreadable;
    } cases[] = {
        {"accepted", ESettings::kWhole, ELogin::kAccepted, EEnd::kLoggedIn, "", false},
        {"refused", ESettings::kWhole, ELogin::kRefused, EEnd::kLoggedOut,
         "The user name or the password is not correct.", false},
        {"refused without a text", ESettings::kWhole, ELogin::kRefusedWithoutText, EEnd::kLoggedOut,
         "", false},
        {"never answered", ESettings::kWhole, ELogin::kUnanswered, EEnd::kTriedAgain, "", false},
        // Asked twice more before it ends.
        {"answer unreadable", ESettings::kWhole, ELogin::kUnreadable, EEnd::kLoggedOut, "", true},
        {"settings unreadable", ESettings::kUnreadable, ELogin::kAccepted, EEnd::kLoggedIn, "",
         false},
        {"settings failing in their handler", ESettings::kFailing, ELogin::kAccepted,
         EEnd::kLoggedIn, "", false},
        {"connection lost during the login", ESettings::kWhole, ELogin::kConnectionLost,
         EEnd::kLoggedIn, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings = ESettings::kWhole;
        login = ELogin::kAccepted;
        logins = 0;
        versions = 0;
        lobby.clearReceived();
        vztest::RecordingWindows windows;
        Zevaz::cc::CAppManager manager{&windows};
        auto model = connect();
        ASSERT_TRUE(vztest::waitUntil([&] { return model->isConfigured(); }));
        model->sessionRequests().requestLogin("alice", kPassword, "", '_', this);
        ASSERT_TRUE(vztest::waitUntil([&] { return model->session().loggedIn.load(); }));
        // Whatever the first connection told is not this case's.
        while (model->notificationQueue().takeFront()) {
        }

        settings = c.settings;
        login = c.login;
        lobby.dropConnections();
        ASSERT_TRUE(vztest::waitUntil([&] { return !model->session().loggedIn.load(); }));
        EXPECT_TRUE(model->session().loginResumes);
        // The model's clock moves on a retry's wait at a time, past a request's time-out too:
        // the retries and the time-outs come as soon as they may. Never twice within a
        // handshake on 127.0.0.1, which would outlast the connect time-out.
        std::unique_ptr<CNotification> lost;
        const auto step = std::chrono::seconds(model->timings().retryMaxSeconds + 1);
        auto lastStep = std::chrono::steady_clock::now();
        ASSERT_TRUE(vztest::waitUntil(
            [&] {
                while (auto n = model->notificationQueue().takeFront()) {
                    // What the program makes of it, as the notification pump hands it on.
                    if (isAutomaticLoginEnd(*n))
                        manager.onNotification(n.get());
                    if (n->kind() == Zevaz::cdm::ntAuthorizationStateUpdated &&
                        n->intParamNamed(Zevaz::cdm::kAuthorizationLoginLost) == 1)
                        lost = std::move(n);
                }
                if (model->session().loggedIn.load() || lost ||
                    (c.end == EEnd::kTriedAgain && logins.load() >= 3))
                    return true;
                if (std::chrono::steady_clock::now() - lastStep > std::chrono::milliseconds(300)) {
                    clock->advanceMs(std::chrono::milliseconds(step).count());
                    lastStep = std::chrono::steady_clock::now();
                }
                return false;
            },
            std::chrono::seconds(60)));
        EXPECT_TRUE(windows.boxes.empty()) << windows.boxes.front();
        switch (c.end) {
            case EEnd::kLoggedIn:
                EXPECT_TRUE(model->session().loggedIn.load());
                EXPECT_FALSE(lost);
                break;
            case EEnd::kLoggedOut:
                EXPECT_FALSE(model->session().loggedIn.load());
                ASSERT_TRUE(lost);
                EXPECT_EQ(lost->param(Zevaz::cdm::kAuthorizationLoginLostText), c.why);
                EXPECT_EQ(lost->intParamNamed(Zevaz::cdm::kResponseAnswerUnreadable),
                          c.unreadable ? 1 : 0);
                EXPECT_FALSE(model->session().loginResumes);
                break;
            case EEnd::kTriedAgain:
                // Timed out, the connection goes and the next one logs in again.
                EXPECT_FALSE(model->session().loggedIn.load());
                EXPECT_FALSE(lost);
                EXPECT_TRUE(model->session().loginResumes);
                EXPECT_GE(lobby.handshakes(), 3);
                break;
        }
        model.reset();
        lobby.dropConnections();
    }
}

}  // namespace
}  // namespace automaticlogin
