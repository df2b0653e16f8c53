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

#include "notification_test_support.h"
#include "protocol/catalogue/CatalogueTable.h"
#include "services/notifications/NotificationSink.h"
#include "services/notifications/NotificationSinkHost.h"
#include "tests/support/LogCapture.h"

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

// A receiver that records which of its operations ran.
class Receiver : public IQueuedNotificationSink {
public:
    explicit Receiver(std::uint32_t handlerWord = 0) : flags(handlerWord) {}
    void onNotification(const CNotification* n) override {
        seen.push_back(n->kind());
        if (throwOnNotification)
            throw std::runtime_error("receiver broke");
    }
    std::uint32_t handlerFlags() override { return flags; }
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

// Every message kind of the protocol taken as a failed request: a box only for what the player
// asked for; what the client asks by itself fails quietly, and the seat's own requests go to
// the table window as answers.
TEST_F(SinkTest, AFailedRequestIsToldOnlyWhenThePlayerMadeIt) {
    const std::set<std::string> quiet = {"ClientPing",
                                         "GetActiveServers",
                                         "GetGameServer",
                                         "GetTournamentServer",
                                         "AppWillBeClosed",
                                         "SetDeviceGPSCoordinates",
                                         "GetConfigFile",
                                         "GetLobbyState",
                                         "GetTablesList",
                                         "GetTournamentsList",
                                         "GetLobbyTournamentInfo",
                                         "GetTournamentPlayers",
                                         "TournamentPrizeDistributionRequest",
                                         "GetPlayerTables",
                                         "GetPlayerTournaments",
                                         "PlayerInTournamentStatusRequest",
                                         "SubscribeTournament",
                                         "UnsubscribeTournament",
                                         "getClubTablesList",
                                         "GetClubTournamentsList",
                                         "getPlayerClubsList",
                                         "getOwerClubsList",
                                         "GetCurrencyList",
                                         "GetCurrencyExchangeRateList",
                                         "GetCountries",
                                         "GetBalance",
                                         "GetPlayerBalance",
                                         "GetPlayerBalanceWithTableStacks",
                                         "GetFullPlayerOptionsList",
                                         "CustomOptionsQuery",
                                         "PlayerStatisticRequest",
                                         "TablePlayerStatisticRequest",
                                         "GetTableState",
                                         "PlayerCommand",
                                         "SitDown"};
    const std::set<std::string> toTheWindow = {"UnreserveSeat", "TableSitDownBuyInRangeRequest"};
    Receiver receiver;
    CNotificationSink sink(model.get(), pump.get(), false);
    sink.attach(&receiver);
    std::vector<std::string> told;
    std::size_t quietSeen = 0;
    for (const Zevaz::catalogue::STypeRow& row : Zevaz::catalogue::typeRows()) {
        const std::string name = row.name;
        const auto failure = result(1, &receiver, "srv7", row.id, row.name);
        const bool failed = sink.isRequestFailed(failure.get());
        EXPECT_EQ(failed, toTheWindow.count(name) == 0) << name;
        if (!failed)
            continue;
        sink.onRequestFailed(failure.get());
        if (quiet.count(name) != 0) {
            ++quietSeen;
            continue;
        }
        told.push_back(name + "|common-string.server");
        // The box is deferred and shows the sink's last text: each is let out before the next.
        ASSERT_TRUE(vztest::processUntil([&] { return host.errorBoxes.size() >= told.size(); }))
            << name;
    }
    vztest::settle();
    EXPECT_EQ(host.errorBoxes, told);
    EXPECT_EQ(quietSeen, quiet.size()) << "a quiet kind the catalogue does not know";
    EXPECT_GT(told.size(), 400u);

    // An unreadable answer to a list refresh goes unseen by the player too.
    host.errorBoxes.clear();
    auto unreadable = result(1, &receiver, "srv7", Zevaz::cdm::mtGetTablesList,
                             "error-message.answer-unreadable");
    unreadable->setIntParamNamed(Zevaz::cdm::kResponseAnswerUnreadable, 1);
    deliver(std::move(unreadable), receiver);
    EXPECT_TRUE(host.errorBoxes.empty());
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
