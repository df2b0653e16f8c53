// The manager's web services against a test room and a local web server: requestors made on
// first use only once the data model exists, requests carrying the standard parameters, the
// address resolver, the analytics hits and the ordered stop.

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/PlayerLimits.h"
#include "app_test_support.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/SessionRequests.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"
#include "services/analytics/GoogleAnalytics.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/session/SessionDurationManager.h"
#include "services/settings/AppSettings.h"
#include "tests/support/web/TestWebServer.h"

namespace vztest::appservices {

using vztest::CRecordedRequest;
using vztest::CTestRoom;
using vztest::CTestWebServer;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

// Checks a real manager from the outside, by what its web requests and analytics hits look like on
// arrival. The lobby room answers the client with a configuration that points the web addresses at
// the fixture's own servers, so the manager's requests come back to where the tests can read them.
// The fixture tests build their own manager, mostly through start() and then logIn(), wait on the
// event loop for a request to be recorded, and compare its path, query and form. Stopping the
// manager is part of what is tested, since the last analytics batch leaves then. The tests at the
// end need neither manager nor server.
constexpr int mtConfigureClient = 7;

// Joins the text without escaping it, so neither argument may hold a double quote, an ampersand or
// a less-than sign.
std::string option(const std::string& name, const std::string& value) {
    return "<option name=\"" + name + "\" value=\"" + value + "\"/>";
}

// The manager is a local of each test, not a member: it holds a pointer to the windows and talks
// to the servers, and as a local it is destroyed before them.
class AppServicesTest : public ::testing::Test {
protected:
    // The configuration names the web endpoints on the local servers; a login succeeds.
    void SetUp() override {
        // The handler reads the addresses when the client's message arrives, not when it is
        // registered. A test can therefore change resolverUrl first and have the next manager
        // configured with the new value.
        lobby.setHandler(
            Zevaz::cdm::mtClientVersion,
            [this](CTestRoom& room, CTestRoom::Session session, const CMessage&) {
                auto configure = CTestRoom::make(mtConfigureClient);
                configure->set(keys::ConfigureClient::convertersXML,
                               vztest::emptyConvertersXml().c_str());
                // The bases end in a slash and the client appends the rest: the tooltip rates are
                // looked for at /api/money/tooltip/rates, the balance at
                // /svc/users/get-user-balance.
                const std::string options = option("webApiUrl", web.baseUrl() + "/api/") +
                                            option("ServicesURL", web.baseUrl() + "/svc/") +
                                            option("GoogleAnalyticsTID", "UA-7") +
                                            option("AddressResolverURL", resolverUrl);
                configure->set(keys::ConfigureClient::miniConfigXML,
                               ("<mini-config><custom-options>" + options +
                                "</custom-options><rate-table/><spin-prize-table/></mini-config>")
                                   .c_str());
                configure->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
                room.send(session, *configure);
            });
        lobby.setHandler(Zevaz::cdm::mtLogin,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                             vztest::acceptLogin(room, session, login);
                         });
        // The stored session limit of the player.
        lobby.setHandler(
            387, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                auto list = CTestRoom::make(386);
                list->set(keys::CustomOptionsList::srcMsgId, request.id());
                // The first pair spells out its type because a nested brace list alone gives the
                // loop nothing to deduce from. The stored 120 seconds lie below the five-minute
                // minimum, so the test that reads the limit expects 300; the starting time is now,
                // so hardly any of it is used up.
                for (const auto& [key, value] :
                     {std::pair<const char*, kel::base::CStringUtf8>{"MaxSessionSeconds", "120"},
                      {"SessionStartingTime", Zevaz::utcNowAsString()}}) {
                    // Within this loop the name hides the option() helper above.
                    Zevaz::CPlayerOptionInfo option;
                    option.key = key;
                    option.value = value;
                    list->holder(keys::CustomOptionsList::optionsList).add(option);
                }
                room.send(session, *list);
            });
    }

    // Started, trusting the test authority, with the analytics posting to the local server.
    void start(Zevaz::cc::CAppManager& manager) {
        // No session of an earlier run to resume.
        Zevaz::cc::CAppSettings().remove("LastSessionAuth");
        // A fatal assertion needs a function returning void, and a failure leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(manager.startApp(false, true));
        // The authority and the analytics endpoint go in before resume(), so whatever the pump
        // delivers from then on finds both set.
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
        manager.analytics().setEndpoint((web.baseUrl() + "/batch").c_str());
        manager.notificationPump()->resume();
        // The analytics service need not exist as soon as startApp() returns. Tests use service()
        // without a null check after start(), which relies on this wait.
        ASSERT_TRUE(vztest::processUntil([&] { return manager.analytics().service() != nullptr; }));
    }

    // Needs a started manager, for its data model. The request only begins the login; the wait
    // runs the event loop until the account has arrived, so the player's name and authentication
    // can be expected afterwards.
    void logIn(Zevaz::cc::CAppManager& manager) {
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] { return manager.session().accountSeen(); }));
    }

    // Compares the whole path, without the query, and returns copies in the order the server lists
    // them. It looks only at the https server of the fixture.
    std::vector<CRecordedRequest> requestsTo(const std::string& path) const {
        std::vector<CRecordedRequest> found;
        for (const CRecordedRequest& request : web.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }

    // Gives false when the wait runs out. Callers assert on it before taking front() of
    // requestsTo(), which is undefined on an empty vector.
    bool waitForRequest(const std::string& path) {
        return vztest::processUntil([&] { return !requestsTo(path).empty(); });
    }

    CTestWebServer web{CTestWebServer::EScheme::https};
    // Initialised from web, so it must stay declared after it; in the same way installation takes
    // its port from lobby.
    std::string resolverUrl = web.baseUrl() + "/resolve";
    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
};

TEST_F(AppServicesTest, ServicesExistOnlyOnceTheDataModelDoesAndGoWithTheStop) {
    // Built without start(), so the getters can be seen before the data model exists.
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    EXPECT_EQ(manager.webServices().webServicesRequestor(), nullptr);
    EXPECT_EQ(manager.webServices().webApiRequestor(), nullptr);
    EXPECT_EQ(manager.webServices().clubPurchasingService(), nullptr);
    EXPECT_EQ(manager.limits().sessionDurationLimit(), -1);
    // The answer 0 means nothing was scheduled: there is no data model here, and further down
    // there is one but no login.
    EXPECT_EQ(manager.limits().setSessionDurationLimit(3600), 0);

    ASSERT_TRUE(manager.startApp(false, true));
    Zevaz::cc::CWebServicesRequestor* services = manager.webServices().webServicesRequestor();
    ASSERT_NE(services, nullptr);
    // The second call returns the same object, so the requestor is kept and not made anew for each
    // caller.
    EXPECT_EQ(manager.webServices().webServicesRequestor(), services);
    EXPECT_EQ(services->settingName(), "ServicesURL");
    ASSERT_NE(manager.webServices().webApiRequestor(), nullptr);
    EXPECT_EQ(manager.webServices().webApiRequestor()->settingName(), "webApiUrl");
    EXPECT_NE(manager.webServices().clubPurchasingService(), nullptr);
    EXPECT_NE(manager.avatarDownloader(), nullptr);
    ASSERT_NE(manager.sessionDurationManager(), nullptr);
    // Not logged in: a limit change does nothing.
    EXPECT_EQ(manager.limits().setSessionDurationLimit(3600), 0);

    manager.stopApp();
    EXPECT_EQ(manager.avatarDownloader(), nullptr);
    EXPECT_EQ(manager.sessionDurationManager(), nullptr);
    EXPECT_EQ(manager.analytics().service(), nullptr);
    // Nothing is made again after the stop.
    EXPECT_EQ(manager.webServices().webServicesRequestor(), nullptr);
    EXPECT_EQ(manager.webServices().clubPurchasingService(), nullptr);
}

// The steps build on each other: the pending hits count 0 before the login, 1 after it and 2 after
// the reported exception, and the stop must then deliver them in one batch. A step that adds a hit
// changes the later counts.
TEST_F(AppServicesTest, RequestsCarryTheStandardParametersAndTheStopSendsTheSessionEnd) {
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    start(manager);

    // At ready: the tooltip rates, before any login and so without authentication.
    ASSERT_TRUE(waitForRequest("/api/money/tooltip/rates"));
    // Copied, not bound by reference: requestsTo() returns a temporary vector that is gone at the
    // end of this line.
    const CRecordedRequest rates = requestsTo("/api/money/tooltip/rates").front();
    EXPECT_EQ(rates.queryItem("auth"), "");
    EXPECT_EQ(rates.queryItem("channel"), "clients");
    EXPECT_EQ(rates.queryItem("client"), "desktop");
    EXPECT_EQ(rates.queryItem("tooltipCurrency"), "BTC");
    EXPECT_EQ(rates.queryItem("clientId"), "vostrapoker");

    // No analytics user id yet: an exception hit is not even queued.
    manager.analytics().trackException("early", false);
    EXPECT_TRUE(manager.analytics().service()->pendingHits().empty());

    // The login name becomes the analytics user id, and from here on hits are queued.
    logIn(manager);
    EXPECT_EQ(manager.analytics().clientId(), "alice");
    ASSERT_EQ(manager.analytics().service()->pendingHits().size(), 1u);  // the login
    EXPECT_NE(
        std::string(manager.analytics().service()->pendingHits().front().c_str()).find("uid=alice"),
        std::string::npos);

    // The release notes once per run, as a form with the client's channel.
    ASSERT_TRUE(waitForRequest("/api/users/me/release-notes"));
    const CRecordedRequest notes = requestsTo("/api/users/me/release-notes").front();
    EXPECT_EQ(notes.method, "POST");
    ASSERT_FALSE(notes.formFields.empty());
    EXPECT_EQ(notes.queryItem("auth"), "session-auth-1");

    // A request on the services endpoint carries the session's authentication over https.
    const auto [id, error] = manager.webServices().webServicesRequestor()->sendRequest(19);
    // An id of 0 is the failure result; the error text is printed with it.
    ASSERT_NE(id, 0) << error.c_str();
    ASSERT_TRUE(waitForRequest("/svc/users/get-user-balance"));
    const CRecordedRequest balance = requestsTo("/svc/users/get-user-balance").front();
    EXPECT_EQ(balance.queryItem("auth"), "session-auth-1");
    EXPECT_EQ(balance.queryItem("channel"), "clients");
    EXPECT_FALSE(balance.queryItem("tz").empty());
    // Addresses of pages delegate to the same parameters.
    EXPECT_NE(std::string(manager.webServices().makeWebUrl("https://pages.test/x").c_str())
                  .find("auth=session"),
              std::string::npos);

    // The stored session limit is in force (at least five minutes) and counting runs; a
    // looser one waits a day, once.
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.limits().sessionDurationLimit() == 300; }));
    // The 120 stored seconds were raised to 300. Asking for 600 loosens that, so it is put off and
    // the delay is returned; asking for 900 while the 600 still waits is answered with
    // alreadyScheduled.
    EXPECT_TRUE(manager.sessionDurationManager()->isCounting());
    EXPECT_EQ(manager.limits().setSessionDurationLimit(600),
              Zevaz::cc::CSessionDurationManager::scheduleDelaySeconds);
    EXPECT_EQ(manager.limits().setSessionDurationLimit(900),
              Zevaz::cc::CSessionDurationManager::alreadyScheduled);

    manager.analytics().trackException("Lobby server disconnected", false);
    ASSERT_EQ(manager.analytics().service()->pendingHits().size(), 2u);

    // The stop ends the analytics session and flushes before the data model goes.
    manager.stopApp();
    // Read without any wait: the batch has to be at the server by the time stopApp() returns.
    const std::vector<CRecordedRequest> batches = requestsTo("/batch");
    // One batch shows that the login and exception hits were still queued until the stop and left
    // together with the session end.
    ASSERT_EQ(batches.size(), 1u);
    const std::string& body = batches.front().body;
    EXPECT_NE(body.find("t=event"), std::string::npos) << body;
    EXPECT_NE(body.find("t=exception"), std::string::npos) << body;
    EXPECT_NE(body.find("sc=end"), std::string::npos) << body;
    // Hits stand in the body in the order they were made, so the session end has to come after the
    // exception.
    EXPECT_LT(body.find("t=exception"), body.find("sc=end")) << body;
    EXPECT_EQ(lobby.waitForType(369).size(), 1u);
    EXPECT_EQ(requestsTo("/api/users/me/release-notes").size(), 1u);
}

TEST_F(AppServicesTest, TheAddressResolverIsAskedWithAuthenticationOnlyOverHttps) {
    CTestWebServer plain(CTestWebServer::EScheme::http);
    // A row holds the resolver's address and the argument for the request, then the auth and
    // server fields expected in the form.
    struct Case {
        std::string url;
        bool lobbyServer;
        std::string auth, server;
    };
    // The same token is handed over in both rows, but only the https one may pass it on. The flag
    // picks the server field: true gives LS, false gives GS.
    const std::vector<Case> cases = {
        {web.baseUrl() + "/resolve", true, "resolver-token", "LS"},
        {plain.baseUrl() + "/resolve", false, "", "GS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Must be set before the manager starts, because the address reaches it with the
        // configuration. That is also why each row gets a manager of its own.
        resolverUrl = c.url;
        Zevaz::cc::CAppManager manager(&windows, installation.folders());
        start(manager);
        manager.dataModel()->requestAddressResolution(c.lobbyServer, "resolver-token");
        CTestWebServer& server = c.auth.empty() ? plain : web;
        // Repeats the filter of requestsTo() for the server chosen by this row, which may be the
        // plain one.
        const auto resolves = [&] {
            std::vector<CRecordedRequest> found;
            for (const CRecordedRequest& request : server.requests()) {
                if (request.path == "/resolve")
                    found.push_back(request);
            }
            return found;
        };
        ASSERT_TRUE(vztest::processUntil([&] { return !resolves().empty(); }));
        const CRecordedRequest request = resolves().front();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/resolve");
        // Comparing the whole list also fixes the order of the fields and rules out extra ones.
        EXPECT_EQ(request.formFields,
                  (std::vector<std::pair<std::string, std::string>>{
                      {"auth", c.auth}, {"channel", "clients"}, {"server", c.server}}));
        manager.stopApp();
        // Keeps the requests of this row from satisfying the wait of a later https row.
        web.clearRequests();
    }
}

// The exceptions the analytics reported, queued or already sent, oldest first.
std::vector<std::string> exceptionsReported(const Zevaz::cc::CAppManager& manager,
                                            const CTestWebServer& web) {
    // Batches already sent are collected before the pending hits, which keeps the result oldest
    // first.
    std::vector<QByteArray> hits;
    for (const CRecordedRequest& request : web.requests())
        if (request.path == "/batch")
            for (const QByteArray& hit : QByteArray::fromStdString(request.body).split('\n'))
                hits.push_back(hit);
    // There is no service before the start or after the stop; then only the sent batches count.
    if (manager.analytics().service())
        for (const kel::base::CStringUtf8& hit : manager.analytics().service()->pendingHits())
            hits.push_back(QByteArray(hit.c_str()));
    std::vector<std::string> found;
    for (const QByteArray& hit : hits) {
        // Compares whole fields, so the same text inside another field's value does not count.
        if (!hit.split('&').contains("t=exception"))
            continue;
        // The value follows the four characters of "exd=" and is percent-encoded:
        // exd=Lobby%20server%20disconnected yields "Lobby server disconnected".
        for (const QByteArray& pair : hit.split('&'))
            if (pair.startsWith("exd="))
                found.push_back(QByteArray::fromPercentEncoding(pair.mid(4)).toStdString());
    }
    return found;
}

// Imitates the data model's own notice, with the tag naming the connection: "lobby" or a game
// server's address. It is only posted, so callers have to run the event loop before looking for
// its effect.
void postDisconnected(Zevaz::cc::CAppManager& manager, const char* tag, int first, int holders) {
    auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntDisconnected);
    n->setTag(tag);
    n->setIntParamNamed("firstDisconnect", first);
    n->setIntParamNamed("referenceCount", holders);
    manager.dataModel()->postNotification(std::move(n));
}

// A lost connection reaches the analytics once, at the loss the data model marks as the first:
// the lobby's always, a game server's only while something still holds its connection.
TEST_F(AppServicesTest, FirstDisconnectionsAreReportedToTheAnalytics) {
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    start(manager);
    postDisconnected(manager, "lobby", 1, 1);  // nobody logged in: no analytics user
    logIn(manager);
    // The login's own hit is an event, not an exception, and is not counted here.
    EXPECT_TRUE(exceptionsReported(manager, web).empty());

    // In turn: a repeated loss of the lobby, a game server's first loss with no holder left, and a
    // repeated loss with two holders.
    const struct {
        const char* tag;
        int first, holders;
    } unreported[] = {
        {"lobby", 0, 1},
        {"127.0.0.1:20002", 1, 0},
        {"127.0.0.1:20002", 0, 2},
    };
    for (const auto& c : unreported)
        postDisconnected(manager, c.tag, c.first, c.holders);
    // Posted after the three silent ones, so when both reports are in, those have been handled
    // too. The lobby is reported even with no holder.
    postDisconnected(manager, "127.0.0.1:20002", 1, 2);
    postDisconnected(manager, "lobby", 1, 0);
    // Waits for at least two, so that a surplus report also ends the wait and then shows in the
    // comparison.
    ASSERT_TRUE(vztest::processUntil([&] { return exceptionsReported(manager, web).size() >= 2; }));
    EXPECT_EQ(exceptionsReported(manager, web),
              (std::vector<std::string>{"Game server disconnected", "Lobby server disconnected"}));

    // The lobby's connection lost for real: the data model's own notice is reported.
    lobby.dropConnections();
    ASSERT_TRUE(vztest::processUntil([&] { return exceptionsReported(manager, web).size() >= 3; }));
    EXPECT_EQ(exceptionsReported(manager, web).back(), "Lobby server disconnected");
    manager.stopApp();
}

// Wraps the given elements in a complete configuration and asks for the list directly.
kel::base::CStringUtf8 updateServersOf(const std::string& body) {
    Zevaz::CMiniConfig config;
    config.loadText(
        ("<mini-config><rate-table/><spin-prize-table/>" + body + "</mini-config>").c_str());
    return Zevaz::cc::updateServerList(config);
}

// The loader's list of update servers: the "UpdateURL" path on each server of its group, with
// the server's probe; without the option, the group's servers themselves.
TEST(UpdateServerList, NamesTheUpdatePathOrTheServersOfTheGroup) {
    // One server with a scheme and its own probe, one bare host name, and one with a scheme the
    // list does not take.
    const std::string servers = R"(
        <reserved-endpoints>
          <endpoints type="update">
            <endpoint value="https://u1.example" ping="/ping"/>
            <endpoint value="u2.example"/>
            <endpoint value="ftp://u3.example"/>
          </endpoints>
        </reserved-endpoints>)";
    const std::string option = R"(
        <custom-options>
          <option name="UpdateURL" value="/files" endpoint="update"/>
        </custom-options>)";
    // Each entry is the file address, a line break, the probe address and a bar. The bare
    // u2.example gets https and, having no ping, is probed at its root; the ftp server is left
    // out.
    EXPECT_EQ(std::string(updateServersOf(option + servers).c_str()),
              "https://u1.example/files\nhttps://u1.example/ping|"
              "https://u2.example/files\nhttps://u2.example/|");
    // Without the option the path is a plain slash, while the probes stay the same.
    EXPECT_EQ(std::string(updateServersOf("<custom-options/>" + servers).c_str()),
              "https://u1.example/\nhttps://u1.example/ping|"
              "https://u2.example/\nhttps://u2.example/|");
    // With no group of servers there is nothing to list.
    EXPECT_TRUE(updateServersOf("<custom-options/>").isEmpty());
}

// The account names the player's features by their letters.
TEST(AccountFeatureLabel, KnownLettersHaveTheirLabelsOthersNone) {
    const auto text = [](const char* key) { return globalStrings().text(key); };
    EXPECT_EQ(Zevaz::cc::accountFeatureLabel('V'), text("dlg.account.label-features-vip-card"));
    EXPECT_EQ(Zevaz::cc::accountFeatureLabel('R'),
              text("dlg.account.label-features-rabbit-hunting"));
    EXPECT_FALSE(Zevaz::cc::accountFeatureLabel('O').isEmpty());
    // The letters are case-sensitive: 'V' has a label, 'v' none. The explicit type is needed
    // because a list mixing characters and integers could not be deduced.
    for (const std::int32_t letter : {std::int32_t{'X'}, std::int32_t{'v'}, 0, -1})
        EXPECT_TRUE(Zevaz::cc::accountFeatureLabel(letter).isEmpty()) << letter;
}

}  // namespace vztest::appservices
