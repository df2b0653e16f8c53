// The web-services requestor against a local HTTPS server: every request type as a case
// (method, path, parameters, reply handling), failures reported as failures, listeners, ids.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "config/MiniConfig.h"
#include "services/web/WebAddresses.h"
#include "services/web/WebServicesReplies.h"
#include "services/web/WebServicesRequestor.h"
#include "web_test_support.h"

using namespace std::chrono_literals;
using kel::base::CStringUtf8;
using vztest::CRecordedRequest;
using vztest::CScriptedReply;
using vztest::CTestWebServer;
using vztest::str;
using vztest::waitFor;
using Zevaz::cc::CNickChangeInfo;
using Zevaz::cc::CWebAddresses;
using Zevaz::cc::CWebDataTree;
using Zevaz::cc::CWebServicesRequestor;
using Zevaz::cc::IWebServicesRequestorEvents;

namespace {

// One call to the listener. For a started request, success and result carry no information and
// keep their empty values.
struct CEvent {
    std::int32_t type = 0;
    std::int32_t id = 0;
    bool success = false;
    CWebDataTree result;
};

// Stores the calls in order of arrival, in separate lists for starts and completions. The result
// is copied, because it comes as a reference and the tests read it after the call has returned.
class CListener : public IWebServicesRequestorEvents {
public:
    void onWebRequestStarted(CWebServicesRequestor*, std::int32_t type, std::int32_t id) override {
        started.push_back({type, id, false, {}});
    }
    void onWebRequestCompleted(CWebServicesRequestor*, std::int32_t type, std::int32_t id,
                               bool success, const CWebDataTree& result) override {
        completed.push_back({type, id, success, result});
    }
    std::vector<CEvent> started;
    std::vector<CEvent> completed;
};

// The text at a slash path of the tree ("data/products/1/id").
std::string at(const CWebDataTree& tree, const std::string& path) {
    const CWebDataTree* node = &tree;
    std::size_t start = 0;
    // The bound includes path.size() so that the last name is taken too. For "a/b" the first step
    // takes "a" and moves start to 2, the second finds no slash and takes "b" up to 3, and start
    // becomes 4, which ends the loop.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        node = node->findChild(CStringUtf8(path.substr(start, slash - start).c_str()));
        // A missing node gives a marker and not an empty text, so a test can tell it from a node
        // that exists without a value.
        if (node == nullptr)
            return "<missing>";
        start = slash + 1;
    }
    return str(node->value());
}

// Builds a flat tree of named texts, the form in which the tests pass request parameters.
CWebDataTree tree(std::initializer_list<std::pair<const char*, const char*>> children,
                  const char* value = "") {
    CWebDataTree result(value);
    for (const auto& [name, text] : children)
        result.child(name) = CWebDataTree(text);
    return result;
}

class WebServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configuration and the session token go into the model before the requestor is built.
        // It gets no pump here, so no later notification would tell it about them.
        vztest::configure(*model, vztest::option("webApiUrl", server.baseUrl() + "/api") +
                                      vztest::option("ServicesURL", server.baseUrl() + "/svc/"));
        model->clientConfig().setAuthText("session-token");
        requestor = makeRequestor("webApiUrl");
        requestor->addListener(&listener);
    }
    // The setting names the option that holds the base address. The callback lets CWebAddresses
    // add the client parameters to the address of each request.
    std::unique_ptr<CWebServicesRequestor> makeRequestor(const char* setting) {
        return std::make_unique<CWebServicesRequestor>(
            model.get(), nullptr, client.get(), setting,
            [this](const CStringUtf8& url) { return addresses.makeWebUrl(url); });
    }
    // Waits for at least this many completions since the list was last cleared, so clear the list
    // before a request whose result is to be found at index 0.
    bool completed(std::size_t count) {
        return waitFor([&] { return listener.completed.size() >= count; });
    }

    // Members are destroyed in reverse order: the requestor is declared after the client, model
    // and addresses it points to, and so goes before them.
    CTestWebServer server;
    std::unique_ptr<Zevaz::cc::CNetworkClient> client = vztest::makeTestClient();
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model = vztest::makeModel();
    CWebAddresses addresses{model.get(), "desktop"};
    std::unique_ptr<CWebServicesRequestor> requestor;
    CListener listener;
};

// Sends one request of each type from 1 to 29 and follows it to the server and back. A row gives
// what the server must see, the answer it sends, and what the listener must get. The answers
// differ in shape from type to type, and the checks show how each is brought to a common tree with
// "code" and "data", in which numbers and booleans have become text.
TEST_F(WebServicesTest, EveryRequestType) {
    using Check = std::function<void(const CWebDataTree&, const CRecordedRequest&)>;
    // The club and product ids are handed to sendRequest next to the parameters. A row without a
    // check leaves it null and is tested by the common comparisons in the loop alone.
    struct Case {
        std::int32_t type;
        const char* method;
        const char* path;
        CWebDataTree params;
        std::int32_t clubId;
        std::int32_t productId;
        CScriptedReply reply;
        bool success;
        Check check;
    };
    const auto json = [](const char* body) { return CScriptedReply::json(body); };
    const Case cases[] = {
        {1,
         "GET",
         "clientapi/users/can-change-nick",
         {},
         0,
         0,
         json(R"({"code":0,"data":{"canChange":true,"requiredPoints":0,"remainingPoints":250,)"
              R"("receivedPoints":5}})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             EXPECT_EQ(at(r, "data/canChange"), "true");
             EXPECT_EQ(at(r, "data/remainingPoints"), "250");
             // The loaded values differ from the answer: required points of 0 become 100, and the
             // remaining 250 are brought down to 100. The received 5 points stay.
             CNickChangeInfo info;
             info.load(r);
             EXPECT_TRUE(info.canChange);
             EXPECT_EQ(info.requiredPoints, 100);
             EXPECT_EQ(info.remainingPoints, 100);
             EXPECT_EQ(info.receivedPoints, 5);
         }},
        {2, "POST", "clientapi/users/nickname-availability-check", CWebDataTree("new nick"), 0, 0,
         json(R"({"code":0,"data":{"available":false,"validationCode":"taken"}})"), true,
         [](const CWebDataTree& r, const CRecordedRequest& q) {
             EXPECT_EQ(at(r, "data/available"), "false");
             EXPECT_EQ(at(r, "data/validationCode"), "taken");
             // The parameter tree has a value of its own and no children; the requestor sends that
             // value as the single form field "nick".
             ASSERT_EQ(q.formFields.size(), 1u);
             EXPECT_EQ(q.formFields[0],
                       std::make_pair(std::string("nick"), std::string("new nick")));
         }},
        {3, "POST", "clientapi/users/change-nick", CWebDataTree("n"), 0, 0,
         json(R"({"code":17,"error":"Nick is taken"})"), false,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The transfer itself succeeded. The code other than 0 makes it a failure, and the
             // listener still gets the server's own code and text.
             EXPECT_EQ(at(r, "code"), "17");
             EXPECT_EQ(at(r, "error"), "Nick is taken");
             EXPECT_FALSE(r.hasChild("data"));
         }},
        {4,
         "GET",
         "clientapi/friends/count",
         {},
         0,
         0,
         json(R"({"code":0,"data":3})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) { EXPECT_EQ(at(r, "data"), "3"); }},
        {5,
         "GET",
         "treasure-chests/info/open-chests",
         {},
         0,
         0,
         json(R"({"count":2})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The answer has neither a code nor data. The code is filled in as 0 and the count
             // moves to data.
             EXPECT_EQ(at(r, "code"), "0");
             EXPECT_EQ(at(r, "data"), "2");
         }},
        {6, "POST", "regulars/game-environment/settings", tree({{"sound", "on"}}), 0, 0,
         CScriptedReply::text("OK:0:Success"), true,
         [](const CWebDataTree& r, const CRecordedRequest& q) {
             // The answer to this type is plain text and not JSON. It counts as a success and
             // leaves the tree empty.
             EXPECT_TRUE(r.isEmpty());
             ASSERT_EQ(q.formFields.size(), 1u);
             EXPECT_EQ(q.formFields[0].first, "sound");
         }},
        {7,
         "GET",
         "clientapi/player/account-data",
         {},
         0,
         0,
         json(R"({"data":{"phone":"+1 555","verified":true}})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // No code in the answer is accepted for this type and does not make it a failure.
             EXPECT_EQ(at(r, "data/phone"), "+1 555");
             EXPECT_EQ(at(r, "data/verified"), "true");
         }},
        {8, "POST", "clientapi/player/set-data", tree({{"city", "Oslo"}}), 0, 0, json("{}"), true,
         [](const CWebDataTree& r, const CRecordedRequest& q) {
             // Even an empty object is a success here, reported with code 0.
             EXPECT_EQ(at(r, "code"), "0");
             EXPECT_EQ(q.formFields.at(0).second, "Oslo");
         }},
        {9,
         "GET",
         "clientapi/player/resend-phone-number-confirmation-code",
         {},
         0,
         0,
         json(R"({"success":true,"messages":["sent"]})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The messages become numbered children of data, so the first one is found at data/0.
             EXPECT_EQ(at(r, "data/0"), "sent");
         }},
        {10, "POST", "clientapi/player/confirm-phone-number", tree({{"code", "1234"}}), 0, 0,
         json(R"({"success":false,"messages":["wrong code"]})"), false,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The answer's own success flag decides the outcome, and the messages are passed on
             // for a failure as well.
             EXPECT_EQ(at(r, "data/0"), "wrong code");
         }},
        {11, "POST", "calculate/chance", tree({{"cards", "AsKs"}}), 0, 0,
         json(R"({"messageId":"m1","data":[0.25,1e20]})"), true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The message id stays beside data at the top of the tree, not inside it.
             EXPECT_EQ(at(r, "messageId"), "m1");
             EXPECT_EQ(at(r, "data/0"), "0.25");
             EXPECT_EQ(at(r, "data/1"), "1e+20");
         }},
        {12, "GET", "users/check-lat-long-location", tree({{"lat", "1.5"}, {"long", "-2"}}), 0, 0,
         json(R"({"data":{"attributes":{"success":true,"region":"EU","message":""}}})"), true,
         [](const CWebDataTree& r, const CRecordedRequest& q) {
             // The attributes level is removed, and the server's "success" reaches the listener
             // under the name canLogin.
             EXPECT_EQ(at(r, "data/canLogin"), "true");
             EXPECT_EQ(at(r, "data/region"), "EU");
             // The parameters of a GET request travel in the query, whereas the POST rows find
             // theirs in the form fields.
             EXPECT_EQ(q.queryItem("lat"), "1.5");
             EXPECT_EQ(q.queryItem("long"), "-2");
             // Appended after the client parameters.
             EXPECT_GT(q.target.find("lat="), q.target.find("clientId="));
         }},
        {13,
         "GET",
         "in-app-purchase/app-store/products",
         {},
         0,
         0,
         json(R"({"data":[{"id":1},{"id":7}],"included":[{"id":9}]})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The two lists of the answer are brought together under data: the list called "data"
             // as products, the other as included.
             EXPECT_EQ(at(r, "data/products/1/id"), "7");
             EXPECT_EQ(at(r, "data/included/0/id"), "9");
         }},
        {14, "POST", "in-app-purchase/app-store/transaction/verify", tree({{"receiptData", "{}"}}),
         0, 0, json(R"({"errors":[{"detail":"bad receipt"}]})"), false,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // A list of errors fails the request although the code reads 0, so a listener has to
             // go by the success flag and not by the code.
             EXPECT_EQ(at(r, "code"), "0");
             EXPECT_EQ(at(r, "data/error"), "bad receipt");
         }},
        {15,
         "GET",
         "clubs/in-app-purchase/app-store/products",
         {},
         0,
         0,
         json(R"({"data":[]})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // An empty list still creates the products node. Without it the helper would return
             // its marker instead of an empty text.
             EXPECT_EQ(at(r, "data/products"), "");
         }},
        {16, "GET", "clubs/in-app-purchase/internal/products", tree({{"page", "2"}}), 5, 0,
         json(R"({"data":[]})"), true,
         [](const CWebDataTree&, const CRecordedRequest& q) {
             // The club id 5 given with this request does not appear in the path, unlike in the
             // purchase of type 27.
             EXPECT_EQ(q.queryItem("page"), "2");
         }},
        {17, "POST", "in-app-purchase/internal/product/purchase", tree({{"extraData", "{x}"}}), 0,
         3, json(R"({"data":{"attributes":{"success":true,"product-id":3}}})"), true,
         [](const CWebDataTree& r, const CRecordedRequest& q) {
             // Here too the attributes level is taken away, and "product-id" is renamed to
             // productId.
             EXPECT_EQ(at(r, "data/success"), "true");
             EXPECT_EQ(at(r, "data/productId"), "3");
             ASSERT_EQ(q.formFields.size(), 2u);
             // The product id argument is sent as a form field ahead of the caller's own
             // parameters.
             EXPECT_EQ(q.formFields[0], std::make_pair(std::string("productId"), std::string("3")));
             EXPECT_EQ(q.formFields[1].first, "extraData");
         }},
        {18, "POST", "clubs/44/in-app-purchase/app-store/transaction/verify",
         tree({{"clubId", "44"}}), 0, 0, json("{}"), true,
         [](const CWebDataTree&, const CRecordedRequest& q) {
             // The 44 in the path comes from the clubId parameter, since the argument is 0. The
             // parameter is nevertheless sent along in the form.
             EXPECT_EQ(q.formFields.at(0).second, "44");
         }},
        {19,
         "GET",
         "users/get-user-balance",
         {},
         0,
         0,
         json(R"({"data":[{"currency":"USD"}]})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // This type puts the list under balances, where the product requests use products.
             EXPECT_EQ(at(r, "data/balances/0/currency"), "USD");
         }},
        {20,
         "GET",
         "users/me/in-app-purchase/purchases",
         {},
         0,
         0,
         json(R"({"code":0,"data":[]})"),
         true,
         nullptr},
        {21, "POST", "notifications/onesignal/device/bind-user", tree({{"device", "d"}}), 1, 0,
         json("{}"), true, nullptr},
        {22, "POST", "clubs/8/export/results", tree({{"clubId", "8"}}), 0, 0,
         json(R"({"errors":[{"detail":"first"},{"status":1},{"detail":"third"}]})"), false,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The details are joined with a line break. The second error has no detail and is
             // passed over without leaving an empty line.
             EXPECT_EQ(at(r, "data/error"), "first\nthird");
         }},
        {23,
         "GET",
         "users/me/features",
         {},
         0,
         0,
         json(R"({"data":[{"id":4,"attributes":{"type":"M"}}]})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // Inside a list the attributes level of an item is kept, in contrast to the single
             // answers of types 12 and 17.
             EXPECT_EQ(at(r, "data/products/0/attributes/type"), "M");
         }},
        {24, "GET", "in-app-purchase/internal/products", tree({{"filter", "{\"a\":1}"}}), 0, 0,
         json(R"({"data":[]})"), true,
         [](const CWebDataTree&, const CRecordedRequest& q) {
             // Quotes, braces and the colon must come through the encoding of the query unchanged.
             EXPECT_EQ(q.queryItem("filter"), "{\"a\":1}");
         }},
        {25,
         "POST",
         "in-app-purchase/internal/product/purchase",
         {},
         0,
         9,
         json(R"({"data":{"success":true,"product-id":"9"}})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The same result as for type 17, here from an answer without an attributes level and
             // with the id as text.
             EXPECT_EQ(at(r, "data/productId"), "9");
         }},
        {26,
         "GET",
         "clubs/in-app-purchase/internal/products",
         {},
         0,
         0,
         json(R"({"data":"x"})"),
         false,
         [](const CWebDataTree& r, const CRecordedRequest&) { EXPECT_EQ(at(r, "code"), "0"); }},
        {27,
         "POST",
         "clubs/12/in-app-purchase/internal/product/purchase",
         {},
         12,
         3,
         json(R"({"data":{"success":false}})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest& q) {
             // The event counts as a success although the purchase was declined: for this type the
             // flag within data is passed on as a value, and the listener has to look at it.
             EXPECT_EQ(at(r, "data/success"), "false");
             EXPECT_EQ(q.formFields.at(0),
                       std::make_pair(std::string("productId"), std::string("3")));
         }},
        {28, "POST", "users/me/release-notes", tree({{"version", "1.2"}}), 0, 0,
         json(R"({"code":0,"data":[{"text":"new"}]})"), true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // The list arrives under notes for this type.
             EXPECT_EQ(at(r, "data/notes/0/text"), "new");
         }},
        {29,
         "GET",
         "money/tooltip/rates",
         {},
         0,
         0,
         json(R"({"data":{"rates":{"BTC":2.5}}})"),
         true,
         [](const CWebDataTree& r, const CRecordedRequest&) {
             // An object in data keeps its levels, and the rate becomes the text "2.5".
             EXPECT_EQ(at(r, "data/rates/BTC"), "2.5");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const std::string path = std::string("/api/") + c.path;
        server.route(c.method, path, c.reply);
        // The recorded requests and completions are cleared for each row, so index 0 belongs to
        // this row. The starts are left to add up for the count after the loop.
        server.clearRequests();
        listener.completed.clear();
        // Returns an id and an error text. An id of 0 means that the request was refused and not
        // sent.
        const auto [id, error] = requestor->sendRequest(c.type, c.params, c.clubId, c.productId);
        ASSERT_NE(id, 0) << str(error);
        ASSERT_TRUE(completed(1));
        const CEvent& event = listener.completed[0];
        EXPECT_EQ(event.type, c.type);
        EXPECT_EQ(event.id, id);
        EXPECT_EQ(event.success, c.success);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        const CRecordedRequest& request = requests[0];
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, path);
        // Read from the query for POST requests as well: the client parameters stay in the
        // address, so a form holds only what belongs to the request itself.
        EXPECT_EQ(request.queryItem("clientId"), "vostrapoker");
        EXPECT_EQ(request.queryItem("auth"), "session-token");
        EXPECT_EQ(request.queryItem("channel"), "clients");
        EXPECT_EQ(request.queryItem("client"), "desktop");
        if (c.check)
            c.check(event.result, request);
    }
    EXPECT_EQ(listener.started.size(), 29u);
}

// A refused request returns id 0 with a message key, and no listener hears of it. Three reasons
// are tried: no base address yet, a type that does not exist, and an empty client id.
TEST_F(WebServicesTest, RefusedBeforeTheConfigurationAndForUnknownTypes) {
    auto fresh = vztest::makeModel();
    CWebServicesRequestor early(fresh.get(), nullptr, client.get(), "webApiUrl", nullptr);
    early.addListener(&listener);
    auto [id, error] = early.sendRequest(7);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(str(error), "error-message.url-not-configured");
    vztest::configure(*fresh, vztest::option("webApiUrl", server.baseUrl() + "/api"));
    const Zevaz::cdm::CNotification ready(Zevaz::cdm::ntReady);
    // This requestor has no pump, so the test hands it the ready notification directly. That makes
    // it read the address from the model, and the same object then accepts the request it refused
    // before.
    early.onNotification(&ready);
    EXPECT_EQ(str(early.baseUrl()), server.baseUrl() + "/api/");
    server.route("GET", "/api/clientapi/player/account-data", CScriptedReply::json("{}"));
    std::tie(id, error) = early.sendRequest(7);
    EXPECT_NE(id, 0);
    ASSERT_TRUE(completed(1));

    // 0 and 30 are the nearest values outside the range of 1 to 29.
    for (std::int32_t type : {0, 30, -1}) {
        std::tie(id, error) = requestor->sendRequest(type);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(str(error), "error-message.web-service.unknown-request-type");
    }
    requestor->setClientId("");
    std::tie(id, error) = requestor->sendRequest(7);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(str(error), "error-message.web-service.clientId-not-found");
    vztest::runEventsFor();
    // The single completion is that of the early requestor's accepted request.
    EXPECT_EQ(listener.completed.size(), 1u) << "refusals reach no listener";
}

// The same request type is sent under another base address. Whether a client id is added depends
// on the setting the requestor was built with and not on the type.
TEST_F(WebServicesTest, ClientIdOnlyOnTheWebApiRequestor) {
    auto services = makeRequestor("ServicesURL");
    services->addListener(&listener);
    server.route("GET", "/svc/clientapi/users/can-change-nick",
                 CScriptedReply::json(R"({"code":0,"data":{}})"));
    ASSERT_NE(services->sendRequest(1).first, 0);
    ASSERT_TRUE(completed(1));
    EXPECT_TRUE(listener.completed[0].success);
    EXPECT_EQ(server.requests().at(0).queryItem("clientId"), "");
}

// Whatever goes wrong, the listener gets one completion with success false and the code -1, both
// at the top and inside data. The error text is the reason where the transfer failed or the reply
// was too large, and the received body where that could not be used as an answer.
TEST_F(WebServicesTest, FailuresReachTheListenersAsFailures) {
    struct Case {
        const char* name;
        std::int32_t type;
        CScriptedReply reply;
        std::string error;  // empty: any
    };
    // A missing code is a failure for types 4 and 28, while type 7 accepted an answer without one
    // above. The oversized reply passes the limit by at least 10 bytes.
    const Case cases[] = {
        {"server error", 7, CScriptedReply::json("{}", 500), "HTTP 500"},
        {"malformed JSON", 7, CScriptedReply::malformedJson(), "{\"code\":0,\"data\":[1,2,"},
        {"JSON array", 1, CScriptedReply::json("[1]"), "[1]"},
        {"missing code on a type that needs it", 4, CScriptedReply::json(R"({"data":1})"),
         R"({"data":1})"},
        {"release notes without a code", 28, CScriptedReply::json(R"({"data":[]})"), ""},
        {"time-out", 7, CScriptedReply::slow(3s), ""},
        {"dropped connection", 7, CScriptedReply::dropped(), ""},
        {"empty POST answer", 8, CScriptedReply::text(""), ""},
        {"oversized answer", 7, CScriptedReply::oversizedJson(Zevaz::cc::kMaxWebAnswerBytes + 10),
         "Reply too large"},
    };
    const std::map<std::int32_t, const char*> paths{{1, "clientapi/users/can-change-nick"},
                                                    {4, "clientapi/friends/count"},
                                                    {7, "clientapi/player/account-data"},
                                                    {8, "clientapi/player/set-data"},
                                                    {28, "users/me/release-notes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.completed.clear();
        // Must agree with the request types used in the table: of those, 8 and 28 are sent as
        // POST. A route under the wrong method would not answer the request.
        const bool post = c.type == 8 || c.type == 28;
        server.route(post ? "POST" : "GET", std::string("/api/") + paths.at(c.type), c.reply);
        // The delayed reply takes 3 s, so 300 ms are enough to make it time out. The other rows
        // get 30 s, so that a large reply is not cut short. It is set in every round because the
        // client is shared.
        client->setTransferTimeout(c.reply.delay.count() > 0 ? 300 : 30000);
        ASSERT_NE(requestor->sendRequest(c.type, tree({{"a", "1"}})).first, 0);
        ASSERT_TRUE(completed(1));
        const CEvent& event = listener.completed[0];
        EXPECT_FALSE(event.success);
        EXPECT_EQ(at(event.result, "code"), "-1");
        EXPECT_EQ(at(event.result, "data/code"), "-1");
        if (!c.error.empty()) {
            EXPECT_EQ(at(event.result, "error"), c.error);
        } else {
            EXPECT_NE(at(event.result, "error"), "");
        }
    }
}

TEST_F(WebServicesTest, CertificateOfAnotherAuthorityFails) {
    // This client accepts a different authority from the one behind the test server's certificate.
    auto strict = vztest::makeTestClient("tls_other_ca.pem");
    CWebServicesRequestor other(model.get(), nullptr, strict.get(), "webApiUrl", nullptr);
    other.addListener(&listener);
    ASSERT_NE(other.sendRequest(29).first, 0);
    ASSERT_TRUE(completed(1));
    EXPECT_FALSE(listener.completed[0].success);
    EXPECT_EQ(at(listener.completed[0].result, "code"), "-1");
    // The connection ends before a request is sent, so the server has nothing to count and the
    // session token in the address does not leave the client.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(WebServicesTest, ListenersAndOwnersThatGo) {
    CListener second;
    requestor->addListener(&second);
    // Adding the same listener twice must not lead to double calls: one start and one completion
    // are expected below.
    requestor->addListener(&second);
    server.route("GET", "/api/money/tooltip/rates", CScriptedReply::json(R"({"data":{}})"));
    ASSERT_NE(requestor->sendRequest(29).first, 0);
    ASSERT_TRUE(completed(1));
    ASSERT_TRUE(waitFor([&] { return second.completed.size() == 1; }));
    EXPECT_EQ(second.started.size(), 1u) << "a listener is kept once";
    requestor->removeListener(&second);

    // A requestor destroyed with a request running is never called back.
    server.route("GET", "/api/money/tooltip/rates", CScriptedReply::slow(200ms));
    auto doomed = makeRequestor("webApiUrl");
    doomed->addListener(&second);
    ASSERT_NE(doomed->sendRequest(29).first, 0);
    // Waits until the server has the second request, so that it is really running when its
    // requestor is destroyed.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 2; }));
    doomed.reset();
    // 400 ms is twice the delay of the reply, long enough for a late answer to arrive if the
    // request were still alive.
    vztest::runEventsFor(400);
    EXPECT_EQ(second.completed.size(), 1u);
    // The client holds no request any more: destroying the requestor also ends what it had
    // started.
    EXPECT_EQ(client->runningRequests(), 0u);
}

// Calls the conversion directly, without a server. Scalars become text, null becomes an empty
// text, and list items are named by their index, so the second item of [3,4] is at data/a/1.
TEST(WebServicesReplies, ConversionsAndEnvelope) {
    CWebDataTree result;
    EXPECT_TRUE(Zevaz::cc::readWebServicesAnswer(
        7, true, R"({"data":{"n":5,"f":0.25,"big":1e20,"s":"t","b":false,"z":null,"a":[3,4]}})",
        result));
    EXPECT_EQ(at(result, "data/n"), "5");
    EXPECT_EQ(at(result, "data/f"), "0.25");
    EXPECT_EQ(at(result, "data/big"), "1e+20");
    EXPECT_EQ(at(result, "data/b"), "false");
    EXPECT_EQ(at(result, "data/z"), "");
    EXPECT_EQ(at(result, "data/a/1"), "4");
    // A code that is not a whole number counts as 0.
    EXPECT_TRUE(Zevaz::cc::readWebServicesAnswer(4, true, R"({"code":"x","data":2})", result));
    EXPECT_FALSE(Zevaz::cc::readWebServicesAnswer(4, true, R"({"code":3})", result));
    // The answer gives a code but no text, so a general message key is filled in.
    EXPECT_EQ(at(result, "error"), "error-message.operation-failed");
    // Tree order: digit names as numbers, others by bytes.
    CWebDataTree order;
    for (const char* name : {"10", "9", "b", "a", "100"})
        order.child(name);
    std::string names;
    for (const auto& child : order.children())
        names += str(child.first) + ",";
    // By bytes alone "10" and "100" would come before "9". Comparing digit names as numbers keeps
    // list items in their order beyond the tenth.
    EXPECT_EQ(names, "9,10,100,a,b,");
    EXPECT_EQ(order.childAsInt("zz"), 0);
    // Asking for the number of a missing child gives 0 and does not create it, unlike child(),
    // which added the names above.
    EXPECT_FALSE(order.hasChild("zz"));
}

}  // namespace
