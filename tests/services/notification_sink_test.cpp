// The notification sink: the request and login chain with the receiver's flags, the busy
// cursor, the pending action, session loss, server message boxes and the guards.

#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/dispatch/RequestNotices.h"
#include "datamodel/session/LobbySessionStore.h"
#include "notification_test_support.h"
#include "protocol/catalogue/CatalogueTable.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/notifications/NotificationSink.h"
#include "services/notifications/NotificationSinkHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedConfig.h"

namespace {

using Zevaz::cc::CNotificationSink;
using Zevaz::cc::IQueuedNotificationSink;
using Zevaz::cdm::CNotification;

class Host : public Zevaz::cc::INotificationSinkHost {
public:
    QObject* windowObject(IQueuedNotificationSink*) override { return window; }
    void showErrorBox(IQueuedNotificationSink*, const kel::base::CStringUtf8& text,
                      const kel::base::CStringUtf8& caption) override {
        errorBoxes.push_back(std::string(text.c_str()) + "|" + caption.c_str());
    }
    void showInfoBox(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8&) override {
        infoBoxes.push_back(text.c_str());
    }
    void trackException(const kel::base::CStringUtf8& text) override {
        tracked.push_back(text.c_str());
    }
    void setBusyCursor(IQueuedNotificationSink*, bool busy) override { cursor.push_back(busy); }

    QObject* window = nullptr;
    std::vector<std::string> errorBoxes, infoBoxes, tracked;
    std::vector<bool> cursor;
};

// A receiver that records which of its operations ran; it answers its login failures itself
// unless handed another answerer, or none.
class Receiver : public IQueuedNotificationSink, public Zevaz::cc::ILoginOutcomes {
public:
    explicit Receiver(std::uint32_t handlerWord = 0) : flags(handlerWord) {}
    void onNotification(const CNotification* n) override {
        seen.push_back(n->kind());
        if (throwOnNotification)
            throw std::runtime_error("receiver broke");
    }
    std::uint32_t handlerFlags() override { return flags; }
    Zevaz::cc::ILoginOutcomes* loginOutcomes() override { return answerer; }
    void onLoginFailed(const CNotification*) override {
        calls.push_back("onLoginFailed");
        if (onLoginFailedHook)
            onLoginFailedHook();
    }
    void onAuthorizationRequired(const CNotification*) override {
        calls.push_back("onAuthorizationRequired");
    }
    void showServerMessage(const CNotification*) override { calls.push_back("showServerMessage"); }
    void beforeNotification(bool) override { calls.push_back("before"); }
    void onSessionLost() override { calls.push_back("sessionLost"); }
    bool hasPendingAction() override { return pending; }
    void runPendingAction() override {
        pending = false;
        calls.push_back("run");
    }
    void dropPendingAction() override {
        pending = false;
        calls.push_back("drop");
    }

    std::uint32_t flags;
    Zevaz::cc::ILoginOutcomes* answerer = this;
    bool pending = false;
    bool throwOnNotification = false;
    std::function<void()> onLoginFailedHook;
    std::vector<int> seen;
    std::vector<std::string> calls;
};

class SinkTest : public vztest::NotificationFixture {
protected:
    SinkTest() {
        pump->setSinkHost(&host);
        pump->resume();
    }

    // Posts and waits until the receiver has seen as many notifications more.
    void deliver(std::unique_ptr<CNotification> notification, Receiver& receiver,
                 std::size_t more = 1) {
        const std::size_t want = receiver.seen.size() + more;
        model->postNotification(std::move(notification));
        ASSERT_TRUE(vztest::processUntil([&] { return receiver.seen.size() >= want; }));
        vztest::settle();  // the deferred error box
    }

    Host host;
};

TEST_F(SinkTest, ResultCodesRunTheirRowOfTheChain) {
    struct Case {
        const char* name;
        std::int32_t code;
        const char* tag;
        int requestType;
        bool addressed;
        std::vector<std::string> errorBoxes;
        std::vector<std::string> infoBoxes;
        std::vector<std::string> tracked;
        bool pendingDropped;
    };
    const std::vector<Case> cases = {
        {"failed request",
         1,
         "srv7",
         45,
         true,
         {"refused|common-string.server"},
         {},
         {"refused"},
         false},
        {"failed UnreserveSeat", 1, "srv7", 163, true, {}, {}, {}, false},
        {"failed TableSitDownBuyInRange", 1, "srv7", 191, true, {}, {}, {}, false},
        {"failed SitDown: logged, no box", 1, "srv7", 11, true, {}, {}, {"refused"}, false},
        {"another receiver's failure", 1, "srv7", 45, false, {}, {}, {}, false},
        {"login failed", 3, "lobby", 4, true, {"refused|common-string.server"}, {}, {}, true},
        {"login failed, code 11",
         11,
         "lobby",
         4,
         true,
         {"refused|common-string.server"},
         {},
         {},
         true},
        {"code 3 from a game server", 3, "srv7", 4, true, {}, {}, {}, false},
        {"activation required", 7, "lobby", 4, true, {}, {}, {}, true},
        {"two-factor code", 10, "lobby", 4, true, {}, {}, {}, true},
        {"password reset", 14, "lobby", 4, true, {}, {}, {}, true},
        {"authorization required",
         4,
         "lobby",
         45,
         true,
         {"refused|common-string.server"},
         {},
         {},
         false},
        {"request pending", 8, "srv7", 45, true, {}, {"refused"}, {"refused"}, false},
    };
    for (const Case& c : cases) {
        Host fresh;
        pump->setSinkHost(&fresh);
        Receiver receiver;
        receiver.pending = true;
        CNotificationSink sink(model.get(), pump.get(), true);
        sink.attach(&receiver);
        model->session().authorizationPromptShown = false;
        const void* requester = c.addressed ? static_cast<const void*>(&receiver) : &fresh;
        deliver(result(c.code, requester, c.tag, c.requestType), receiver);
        EXPECT_EQ(receiver.seen, std::vector<int>{Zevaz::cdm::ntResponse}) << c.name;
        EXPECT_EQ(fresh.errorBoxes, c.errorBoxes) << c.name;
        EXPECT_EQ(fresh.infoBoxes, c.infoBoxes) << c.name;
        EXPECT_EQ(fresh.tracked, c.tracked) << c.name;
        EXPECT_EQ(!receiver.pending, c.pendingDropped) << c.name;
    }
    pump->setSinkHost(&host);
}

TEST_F(SinkTest, TheReceiversFlagsChooseItsOwnHandlers) {
    // The application manager's word: its own login checks and handlers, the rest the sink's.
    Receiver manager(0x1E0C6);
    CNotificationSink sink(model.get(), pump.get(), true);
    sink.attach(&manager);
    deliver(result(3, &manager), manager);
    EXPECT_TRUE(manager.calls.empty());  // its own isLoginFailed says no
    EXPECT_TRUE(host.errorBoxes.empty());

    Receiver shows(0x800 | 0x400 | 0x100);
    sink.attach(&shows);
    deliver(result(3, &shows), shows);
    deliver(result(4, &shows), shows);
    deliver(result(4, &shows), shows);                  // one prompt per login attempt
    model->session().authorizationPromptShown = false;  // what a new login request does
    deliver(result(4, &shows), shows);
    EXPECT_EQ(shows.calls, (std::vector<std::string>{"before", "showServerMessage", "before",
                                                     "onAuthorizationRequired", "before", "before",
                                                     "onAuthorizationRequired"}));
    EXPECT_TRUE(host.errorBoxes.empty());
}

// Answers the login failures for a receiver, recording what it was asked.
class LoginAnswers : public Zevaz::cc::ILoginOutcomes {
public:
    bool isLoginFailedActivationRequired(const CNotification* n) override {
        return ask("isActivation", n, 7);
    }
    bool isLoginFailedTfaRequired(const CNotification* n) override { return ask("isTfa", n, 10); }
    bool isLoginFailedPasswordResetRequired(const CNotification* n) override {
        return ask("isReset", n, 14);
    }
    bool isLoginFailed(const CNotification* n) override { return ask("isFailed", n, 3); }
    void onLoginFailed(const CNotification*) override { calls.push_back("onFailed"); }
    void onLoginFailedActivationRequired(const CNotification*) override {
        calls.push_back("onActivation");
    }
    void onLoginFailedTfaRequired(const CNotification*) override { calls.push_back("onTfa"); }
    void onLoginFailedPasswordResetRequired(const CNotification*) override {
        calls.push_back("onReset");
    }

    std::vector<std::string> calls;

private:
    bool ask(const char* check, const CNotification* n, std::int32_t code) {
        calls.push_back(check);
        const Zevaz::CMessage* reply = n->reply();
        return reply && reply->get(Zevaz::keys::Result::resultCode) == code;
    }
};

TEST_F(SinkTest, LoginFailuresAreAnsweredByTheReceiversAnswerer) {
    // The receiver's word names the checks and handlers; the answers are the other object's,
    // and the receiver still hears every notification. Without a flag the sink answers itself;
    // a receiver that names them with nobody to answer has them say no and keeps its action.
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::int32_t code;
        std::vector<std::string> asked;
        std::vector<std::string> receiverCalls;
        std::size_t errorBoxes;
        bool answered = true;
    };
    const std::vector<Case> cases = {
        {"activation", 0x1E0C6, 7, {"isActivation", "onActivation"}, {"drop"}, 0},
        {"two-factor code", 0x1E0C6, 10, {"isActivation", "isTfa", "onTfa"}, {"drop"}, 0},
        {"password reset",
         0x1E0C6,
         14,
         {"isActivation", "isTfa", "isReset", "onReset"},
         {"drop"},
         0},
        {"refused",
         0x1E0C6,
         3,
         {"isActivation", "isTfa", "isReset", "isFailed", "onFailed"},
         {"drop"},
         0},
        {"the sink's check, the answer's handler",
         0x1E0C4,
         3,
         {"isActivation", "isTfa", "isReset", "onFailed"},
         {"drop"},
         0},
        {"no flags: the sink's own", 0, 3, {}, {"drop"}, 1},
        {"no flags: activation", 0, 7, {}, {"drop"}, 0},
        {"no answerer: refused", 0x1E0C6, 3, {}, {}, 0, false},
        {"no answerer, the sink's check: refused", 0x1E0C4, 3, {}, {"drop"}, 0, false},
        {"no answerer, no flags: the sink's own", 0, 3, {}, {"drop"}, 1, false},
    };
    for (const Case& c : cases) {
        Host fresh;
        pump->setSinkHost(&fresh);
        Receiver receiver(c.flags);
        receiver.pending = true;
        LoginAnswers answers;
        receiver.answerer = c.answered ? &answers : nullptr;
        CNotificationSink sink(model.get(), pump.get(), true);
        sink.attach(&receiver);
        deliver(result(c.code, &receiver, "lobby", 4), receiver);
        EXPECT_EQ(receiver.seen, std::vector<int>{Zevaz::cdm::ntResponse}) << c.name;
        EXPECT_EQ(answers.calls, c.asked) << c.name;
        EXPECT_EQ(receiver.calls, c.receiverCalls) << c.name;
        EXPECT_EQ(fresh.errorBoxes.size(), c.errorBoxes) << c.name;
    }
    pump->setSinkHost(&host);
}

TEST_F(SinkTest, BeginAndEndOnlyDriveTheBusyCursor) {
    Receiver receiver;
    CNotificationSink sink(model.get(), pump.get(), true);
    sink.attach(&receiver);
    for (int kind : {Zevaz::cdm::ntBeginRequest, Zevaz::cdm::ntBeginRequest,
                     Zevaz::cdm::ntEndRequest, Zevaz::cdm::ntEndRequest, Zevaz::cdm::ntEndRequest})
        model->postNotification(std::make_unique<CNotification>(kind, &receiver));
    model->postNotification(std::make_unique<CNotification>(Zevaz::cdm::ntBeginRequest, &host));
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntReady), receiver);
    EXPECT_EQ(receiver.seen, std::vector<int>{Zevaz::cdm::ntReady});
    EXPECT_EQ(host.cursor, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sink.pendingRequests(), 0);
}

TEST_F(SinkTest, PendingActionRunsOnLoginAndSessionLossIsReported) {
    Receiver receiver;
    receiver.pending = true;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.reportLobbyDisconnect = true;
    sink.attach(&receiver);

    auto details = model->account().details();
    details.nickName = "Ann";
    model->account().setDetails(details);
    model->session().loggedIn = true;
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntAuthorizationStateUpdated), receiver);
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntAuthorizationStateUpdated), receiver);
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"run"});

    // Logged out: only reported when asked for.
    model->session().loggedIn = false;
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntAuthorizationStateUpdated), receiver);
    auto lost = std::make_unique<CNotification>(Zevaz::cdm::ntDisconnected);
    lost->setTag("lobby");
    deliver(std::move(lost), receiver);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"run", "sessionLost"}));
}

TEST_F(SinkTest, AWindowClosedByItsHandlerHearsNoMore) {
    auto window = std::make_unique<QObject>();
    host.window = window.get();
    Receiver receiver(0x40);
    receiver.onLoginFailedHook = [&] { window.reset(); };
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    model->postNotification(result(3, &receiver));
    ASSERT_TRUE(vztest::processUntil([&] { return !window; }));
    host.window = nullptr;
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntReady), receiver);
    EXPECT_EQ(receiver.seen, std::vector<int>{Zevaz::cdm::ntReady});
}

TEST_F(SinkTest, DetachedSinksGetNothingAndReceiverExceptionsStayInside) {
    Receiver receiver;
    receiver.throwOnNotification = true;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntReady), receiver);
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntReady), receiver);

    // Queued before the detach: lost, even after attaching again.
    post(Zevaz::cdm::ntConnected);
    ASSERT_TRUE(vztest::processUntil([&] { return model->notificationQueue().size() == 0; }));
    sink.detach();
    sink.attach(&receiver);
    receiver.throwOnNotification = false;
    deliver(std::make_unique<CNotification>(Zevaz::cdm::ntConfigUpdated), receiver);
    EXPECT_EQ(receiver.seen, (std::vector<int>{Zevaz::cdm::ntReady, Zevaz::cdm::ntReady,
                                               Zevaz::cdm::ntConfigUpdated}));
}

// The calls the pump queued for a sink that then detaches (a window closing, every window at
// quit) go with it, without a warning each.
TEST_F(SinkTest, CallsQueuedForASinkThatDetachesGoQuietly) {
    vztest::LogCapture log;
    Receiver receiver;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(&sink, "handleCdmNotification", Qt::QueuedConnection);
    sink.detach();
    vztest::settle();
    EXPECT_EQ(log.captured().find("detached sink"), std::string::npos) << log.captured();
    EXPECT_TRUE(receiver.seen.empty());
}

TEST_F(SinkTest, TimeOutTextIsNotShown) {
    Receiver receiver;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    deliver(result(1, &receiver, "lobby", 45, "error-message.request-timeout-expired"), receiver);
    EXPECT_TRUE(host.errorBoxes.empty());
    EXPECT_EQ(host.tracked, std::vector<std::string>{"error-message.request-timeout-expired"});
}

// The connection's loss shows in the windows; the requests under way then end without a box
// each. The same failure from a server is shown.
TEST_F(SinkTest, ARequestLostWithItsConnectionShowsNoBox) {
    Receiver receiver;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    auto lost = result(1, &receiver, "srv7", 45, "error-message.operation-failed");
    lost->setIntParamNamed(Zevaz::cdm::kResponseConnectionLost, 1);
    deliver(std::move(lost), receiver);
    EXPECT_TRUE(host.errorBoxes.empty());
    EXPECT_EQ(receiver.seen, std::vector<int>{Zevaz::cdm::ntResponse}) << "its window still hears";
    deliver(result(1, &receiver, "srv7", 45, "error-message.operation-failed"), receiver);
    EXPECT_EQ(host.errorBoxes,
              std::vector<std::string>{"error-message.operation-failed|common-string.server"});
}

// Every message kind of the protocol taken as a refused request, once the player's and once the
// client's own: a box only for what the player asked for, in the request's own words where it
// has them, unless the window that asked shows how it went or takes the Result as its answer.
// What the client asked by itself is never told. Then the requests the client sends by itself
// at a login (the player's limits, the tables where he sits, his tournaments) and its own login
// again after a lost connection, all answered unreadably: the dispatcher, which keeps who sent
// each, asks each of them twice more (a registration never: it moves money), and then they fail
// without a box. Asked by the player, the same lost answer is told at once, in the request's own
// words; a lost registration's is read back instead.
TEST_F(SinkTest, AFailedRequestIsToldOnlyWhenThePlayerMadeIt) {
    using Zevaz::cdm::EFailureNotice;
    using Zevaz::cdm::EInitiative;
    vztest::CScopedGlobalStrings strings;
    Receiver receiver;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    std::vector<std::string> told;
    std::set<std::string> catalogued;
    for (const Zevaz::catalogue::STypeRow& row : Zevaz::catalogue::typeRows()) {
        catalogued.insert(row.name);
        const EFailureNotice notice = Zevaz::cdm::failureNoticeOf(row.name);
        for (const bool byPlayer : {false, true}) {
            const auto failure = result(1, &receiver, "srv7", row.id, "refused", byPlayer);
            const bool failed = sink.isRequestFailed(failure.get());
            EXPECT_EQ(failed, notice != EFailureNotice::Window) << row.name;
            if (!failed)
                continue;
            sink.onRequestFailed(failure.get());
            if (!byPlayer || notice == EFailureNotice::Shown)
                continue;
            // A refusal is the room's word, also where the client reads back what the room did.
            const char* words = Zevaz::cdm::failureWordsOf(row.name);
            told.push_back(std::string(words ? words : "refused") + "|common-string.server");
            // The box is deferred and shows the sink's last text: each is let out before the next.
            ASSERT_TRUE(vztest::processUntil([&] { return host.errorBoxes.size() >= told.size(); }))
                << row.name;
        }
    }
    vztest::settle();
    EXPECT_EQ(host.errorBoxes, told);
    EXPECT_GT(told.size(), 400u);
    for (auto row = Zevaz::cdm::requestNoticesBegin(); row != Zevaz::cdm::requestNoticesEnd();
         ++row)
        EXPECT_EQ(catalogued.count(row->typeName), 1u) << row->typeName << ": not in the catalogue";

    // An unreadable answer to a list refresh the player asked for goes unseen by him too: the
    // list shows how it went.
    host.errorBoxes.clear();
    auto unreadable = result(1, &receiver, "srv7", Zevaz::cdm::mtGetTablesList,
                             "error-message.answer-unreadable");
    unreadable->setIntParamNamed(Zevaz::cdm::kResponseAnswerUnreadable, 1);
    deliver(std::move(unreadable), receiver);
    EXPECT_TRUE(host.errorBoxes.empty());

    vztest::CScopedGlobalStrings::set(
        std::vector<std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>>{
            {"error-message.answer-unreadable", "The server's answer could not be read."},
            {"error-message.login-answer-unreadable", "Your login's answer could not be read."},
            {"error-message.table-not-opened", "The table could not be opened: %1"},
            {"common-string.server", "Server"}});
    Zevaz::cdm::CServerCB& lobby = model->lobbyServer();
    Zevaz::cdm::CMessageDispatcher& dispatcher = model->lobbyDispatcher();
    const struct {
        const char* name;
        int type;
        bool addressed;  // the automatic login has no requester
        EInitiative initiative;
        int sends;  // the request and its asking again, each answered unreadably
        std::vector<std::string> boxes;
    } cases[] = {
        {"the re-login", Zevaz::cdm::mtLogin, false, EInitiative::Client, 3, {}},
        {"the limits after it", 413, true, EInitiative::Client, 3, {}},
        {"the tables where he sits", 170, true, EInitiative::Client, 3, {}},
        {"his tournaments", 246, true, EInitiative::Client, 3, {}},
        {"a registration of the client's", 45, true, EInitiative::Client, 1, {}},
        {"the limits the player asks for",
         413,
         true,
         EInitiative::Player,
         1,
         {"The server's answer could not be read.|Server"}},
        {"the table the player opens",
         9,
         true,
         EInitiative::Player,
         1,
         {"The table could not be opened: The server's answer could not be read.|Server"}},
        {"the player's registration", 45, true, EInitiative::Player, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.errorBoxes.clear();
        std::uint32_t id = 0;
        {
            const Zevaz::cdm::CInitiativeScope initiative(c.initiative);
            const auto request = Zevaz::cdm::newMessage(c.type);
            dispatcher.registerRequest(lobby, *request, c.addressed ? &receiver : nullptr);
            id = request->id();
        }
        int sends = 1;
        for (;;) {
            const auto failed = dispatcher.failUnreadableReply(lobby, id, Zevaz::cdm::mtResult);
            if (failed) {
                EXPECT_EQ(failed->type, c.type);
                EXPECT_EQ(failed->initiative, c.initiative);
                break;
            }
            // Asked again under a new id, in its place.
            std::vector<std::uint32_t> ids;
            dispatcher.collectRequestsForAddress(lobby.address(), ids);
            ASSERT_EQ(ids.size(), 1u);
            ASSERT_NE(ids.front(), id);
            id = ids.front();
            ++sends;
            ASSERT_LE(sends, 3);
        }
        std::vector<std::uint32_t> kept;
        lobby.dropPending(kept);
        EXPECT_EQ(sends, c.sends);
        EXPECT_EQ(dispatcher.pendingCount(), 0u);
        // The failure reaches the receiver; a box, if any, comes on the next turn.
        ASSERT_TRUE(vztest::processUntil([&] { return model->notificationQueue().size() == 0; }));
        vztest::settle();
        EXPECT_EQ(host.errorBoxes, c.boxes);
    }
}

TEST_F(SinkTest, ARefusedLoginWithoutATextStillSaysWhy) {
    Receiver receiver;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    deliver(result(3, &receiver, "lobby", 4, ""), receiver);
    EXPECT_EQ(host.errorBoxes,
              std::vector<std::string>{"dlg.login.msg-refused|common-string.server"});
    // Another request's empty text shows nothing.
    host.errorBoxes.clear();
    deliver(result(1, &receiver, "srv7", 45, ""), receiver);
    EXPECT_TRUE(host.errorBoxes.empty());
}

}  // namespace
