// Club purchases against a local HTTPS web API, the desktop app store and the in-app
// purchasing service.

#include <gtest/gtest.h>

#include "datamodel/account/CurrenciesStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "services/common/MainWindowAccess.h"
#include "services/purchasing/ClubPurchasingService.h"
#include "services/purchasing/InAppPurchasingService.h"
#include "services/purchasing/InAppStore.h"
#include "services/web/WebServicesRequestor.h"
#include "services_test_support.h"
#include "web_test_support.h"

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using vztest::str;
using vztest::waitFor;
using Zevaz::cc::CClubProductPtr;
using Zevaz::cc::CClubPurchasingService;
using Zevaz::cc::CInAppPurchasingService;
using Zevaz::cc::CInAppStore;
using Zevaz::cc::CInAppTransaction;

namespace {

// Records what the service reports, in order of arrival. The lists grow with each event, so their
// sizes count the answers, while bought keeps just the product of the last purchase event and
// turns null again when a failure carries none.
struct CClubListener : Zevaz::cc::IClubPurchasingServiceEvents {
    void onListReceived(CClubPurchasingService*, std::int32_t operation, bool success,
                        const CStringUtf8& text) override {
        lists.push_back({operation, success, str(text)});
    }
    void onPurchaseCompleted(CClubPurchasingService*, std::int32_t operation, bool success,
                             const CStringUtf8& text, const CClubProductPtr& product) override {
        purchases.push_back({operation, success, str(text)});
        bought = product;
    }
    struct CEvent {
        std::int32_t operation;
        bool success;
        std::string text;
    };
    std::vector<CEvent> lists, purchases;
    CClubProductPtr bought;
};

// Four resources that should give three products, since id 4 has no attributes. The other oddities
// are deliberate: a zero among the game types, a relationship to id 99 that is not in the included
// list, id 50 included twice, and a club level on a type M product.
const char* const kGeneralProducts = R"({"data":[
  {"id":1,"type":"products","attributes":{"name":"Insure","type":"T1","price":"5",
   "small-blind-from":"10","small-blind-to":"100","game-type":[72,0,79]},
   "relationships":{"included-products":{"data":[{"id":50},{"id":99}]}}},
  {"id":2,"attributes":{"name":"Level","type":"L","club-level":"3","managers":"2",
   "members":"100","unions-available":"true"}},
  {"id":3,"attributes":{"type":"M","club-level":"9"}},
  {"id":4}],
 "included":[{"id":50,"attributes":{"name":"old"}},{"id":50,"attributes":{"name":"new"}}]})";

// Connects a real service and requestor to a local server. The members are declared in order of
// dependence: the requestor is built from the model and the client, and the service from the
// requestor, so they also go in the reverse order.
class ClubPurchasingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The requestor was built before the model had its address, so the option is set first and
        // refreshBaseUrl() then makes the requestor read it. The "/api" added here is why the
        // routes below start with it.
        vztest::configure(*model, vztest::option("webApiUrl", server.baseUrl() + "/api"));
        requestor.refreshBaseUrl();
        service.addListener(&listener);
    }
    vztest::CTestWebServer server;
    std::unique_ptr<Zevaz::cc::CNetworkClient> client = vztest::makeTestClient();
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model = vztest::makeModel();
    Zevaz::cc::CWebServicesRequestor requestor{model.get(), nullptr, client.get(), "webApiUrl",
                                               nullptr};
    int refreshes = 0;
    // The callback is the service's request to reload the club lists; counting it shows how many
    // purchases asked for a reload.
    CClubPurchasingService service{&requestor, [this] { ++refreshes; }};
    CClubListener listener;
};

TEST_F(ClubPurchasingTest, GeneralProductsAreRead) {
    server.route("GET", "/api/in-app-purchase/internal/products",
                 CScriptedReply::json(kGeneralProducts));
    // No particular listener is named here, so the answer comes to the one registered in SetUp.
    service.requestList(nullptr, 5, 0, 0, true, true);
    ASSERT_TRUE(waitFor([&] { return listener.lists.size() == 1; }));
    EXPECT_TRUE(listener.lists[0].success);
    EXPECT_EQ(listener.lists[0].operation, 5);
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.queryItem("filter"), R"({"isFastPurchase":{"operator":"=","value":1}})");
    EXPECT_EQ(request.queryItem("include"), "included-products");

    const auto& products = service.generalProducts();
    // An assertion that stops the test, because the lines below index the first three products.
    ASSERT_EQ(products.size(), 3u) << "a resource without attributes is skipped";
    const auto& insurance = *products[0];
    EXPECT_EQ(insurance.smallBlindFrom, 10);
    EXPECT_EQ(insurance.smallBlindTo, 100);
    // The answer lists 72, 0 and 79; the zero is dropped and does not become a game type.
    EXPECT_EQ(insurance.gameTypes, (std::set<std::uint32_t>{72, 79}));
    ASSERT_EQ(insurance.includedProducts.size(), 1u) << "an unknown included id is skipped";
    EXPECT_EQ(str(insurance.includedProducts[0]->name), "new") << "the later one of an id wins";
    // The category follows the type: 2 for "T1", 3 for "L" and 1 for "M" in this answer.
    EXPECT_EQ(insurance.category(), 2);
    EXPECT_EQ(str(products[1]->members), "100");
    EXPECT_EQ(products[1]->category(), 3);
    EXPECT_TRUE(products[2]->clubLevel.isEmpty()) << "only type L reads the club fields";
    EXPECT_EQ(products[2]->category(), 1);

    // The letter T finds the product whose full type is "T1". The type L product is in the general
    // list as well, yet productsOfType('L') does not return it.
    EXPECT_EQ(service.productsOfType('T').size(), 1u);
    EXPECT_TRUE(service.productsOfType('L').empty());
    // A table product must match both the game type and the blind. Type 72 with blind 50 lies
    // within 10 to 100; blind 101 is just above the range, and game type 1 is not among the
    // product's types.
    EXPECT_EQ(service.productsForTable('T', 72, 50).size(), 1u);
    EXPECT_TRUE(service.productsForTable('T', 72, 101).empty());
    EXPECT_TRUE(service.productsForTable('T', 1, 50).empty());
}

TEST_F(ClubPurchasingTest, PurchasesTheSameProductOnceAtATimeAndRefreshTheClubLists) {
    server.route(
        "POST", "/api/in-app-purchase/internal/product/purchase",
        CScriptedReply::json(R"({"data":{"attributes":{"success":true,"product-id":7}}})"));
    auto product = std::make_shared<Zevaz::cc::CClubPurchasingProduct>();
    product->id = 7;
    // Both calls agree in listener, product and extra data, so the second joins the first: one
    // pending request, one POST, one event and one refresh.
    service.purchase(&listener, product, 2, 0, "{\"tableId\": 4}", 0);
    service.purchase(&listener, product, 2, 0, "{\"tableId\": 4}", 0);  // a second click
    EXPECT_EQ(service.pendingRequestCount(), 1u);
    ASSERT_TRUE(waitFor([&] { return listener.purchases.size() == 1; }));
    // The wait above ends with the first event. Running the event loop a little longer gives a
    // second answer or request the time to show up before the counts are checked.
    vztest::runEventsFor();
    EXPECT_EQ(listener.purchases.size(), 1u);
    EXPECT_TRUE(listener.purchases[0].success);
    // The listener gets the very product object that was passed to purchase(), not one built from
    // the answer.
    EXPECT_EQ(listener.bought, product);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(server.requestCount(), 1u);
    const auto fields = server.requests().at(0).formFields;
    // The form holds the product id first and then the extra data, passed on as the unchanged
    // text.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].second, "7");
    EXPECT_EQ(fields[1], std::make_pair(std::string("extraData"), std::string("{\"tableId\": 4}")));

    // A failed purchase reports the server's text and refreshes too.
    server.route("POST", "/api/in-app-purchase/internal/product/purchase",
                 CScriptedReply::json(R"({"errors":[{"detail":"no money"}]})"));
    // The first purchase has been answered, so the same product can be bought again. The new route
    // has replaced the earlier reply for this path.
    service.purchase(&listener, product, 2, 0, "", 2);
    ASSERT_TRUE(waitFor([&] { return listener.purchases.size() == 2; }));
    EXPECT_FALSE(listener.purchases[1].success);
    EXPECT_EQ(listener.purchases[1].text, "no money");
    // The earlier success had left the product here, so null shows that the failure event itself
    // came without one.
    EXPECT_EQ(listener.bought, nullptr);
    EXPECT_EQ(refreshes, 2);

    // An operation without a purchase type fails at once; nothing goes out.
    service.purchase(&listener, product, 3, 0, "", 0);
    // There is no wait before this check: the failure is reported from inside purchase(), before
    // it returns.
    ASSERT_EQ(listener.purchases.size(), 3u);
    EXPECT_FALSE(listener.purchases[2].success);
    EXPECT_EQ(service.pendingRequestCount(), 0u);
}

// Two tables buy at once: each purchase goes and each table hears its own answer; a second
// click at one table, or a second panel asking for the same list, sends nothing more and hears
// the answer of the request in flight.
TEST_F(ClubPurchasingTest, DifferentRequestsOfATypeGoTogetherAndTheSameOneWaitsForIt) {
    // The delay of 300 ms keeps the answers away until all the calls below are made, so that equal
    // requests really meet one in flight.
    server.route("POST", "/api/in-app-purchase/internal/product/purchase",
                 CScriptedReply::slow(std::chrono::milliseconds(300),
                                      R"({"data":{"attributes":{"success":true}}})"));
    server.route("GET", "/api/in-app-purchase/internal/products",
                 CScriptedReply::slow(std::chrono::milliseconds(300), kGeneralProducts));
    CClubListener other;
    // This listener is a local object and the service outlives it, so it has to be removed before
    // the test ends.
    service.addListener(&other);
    auto product = std::make_shared<Zevaz::cc::CClubPurchasingProduct>();
    product->id = 7;
    service.purchase(&listener, product, 2, 0, "{\"tableId\": 4}", 0);
    service.purchase(&other, product, 2, 0, "{\"tableId\": 5}", 0);
    service.purchase(&other, product, 2, 0, "{\"tableId\": 5}", 0);
    service.requestList(&listener, 5, 0, 0, true, false);
    service.requestList(&other, 5, 0, 0, true, false);
    // Five calls leave three requests: the purchase for table 4, the one for table 5 and a single
    // list. The extra data alone tells the two purchases apart.
    EXPECT_EQ(service.pendingRequestCount(), 3u);
    ASSERT_TRUE(waitFor([&] { return service.pendingRequestCount() == 0; }));
    vztest::runEventsFor();
    EXPECT_EQ(server.requestCount(), 3u);
    ASSERT_EQ(listener.purchases.size(), 1u);
    // Its two clicks for table 5 share one request and bring one event, not one for each call.
    ASSERT_EQ(other.purchases.size(), 1u);
    EXPECT_TRUE(listener.purchases[0].success && other.purchases[0].success);
    // One refresh for each purchase that was answered; the list request adds none.
    EXPECT_EQ(refreshes, 2);
    // Both panels asked for the list and each hears the one answer, once.
    ASSERT_EQ(listener.lists.size(), 1u);
    ASSERT_EQ(other.lists.size(), 1u);
    EXPECT_TRUE(other.lists[0].success);
    EXPECT_EQ(service.generalProducts().size(), 3u);
    service.removeListener(&other);
}

// A request that is never answered leaves nothing behind: a service that goes with its
// requestor while its purchase is in flight blocks no purchase of the next service, and a
// connection dropped before the answer frees the purchase for another try.
TEST_F(ClubPurchasingTest, ARequestThatIsNeverAnsweredBlocksNoLaterOne) {
    // The answer takes 1500 ms, so the service in the block below is gone before it can arrive.
    server.route("POST", "/api/in-app-purchase/internal/product/purchase",
                 CScriptedReply::slow(std::chrono::milliseconds(1500),
                                      R"({"data":{"attributes":{"success":true}}})"));
    auto product = std::make_shared<Zevaz::cc::CClubPurchasingProduct>();
    product->id = 7;
    {
        // A requestor of its own on the shared client and model. It is declared before its
        // service, so the service is destroyed first, while the client lives on for the next one.
        Zevaz::cc::CWebServicesRequestor first{model.get(), nullptr, client.get(), "webApiUrl",
                                               nullptr};
        // SetUp refreshed just the fixture's requestor; this one has to read the address for
        // itself.
        first.refreshBaseUrl();
        CClubPurchasingService gone{&first, [] {}};
        CClubListener closed;
        gone.addListener(&closed);
        gone.purchase(&closed, product, 2, 0, "{\"tableId\": 4}", 0);
        ASSERT_EQ(gone.pendingRequestCount(), 1u);
        // Leaving the block before the server has the request would not test a purchase in flight,
        // so its arrival is awaited first.
        ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    }
    server.route("POST", "/api/in-app-purchase/internal/product/purchase",
                 CScriptedReply::json(R"({"data":{"attributes":{"success":true}}})"));
    // The product and extra data are those of the abandoned purchase. A mark left behind by it
    // would make this call wait for an answer that never comes, instead of sending its own
    // request.
    service.purchase(&listener, product, 2, 0, "{\"tableId\": 4}", 0);
    ASSERT_EQ(service.pendingRequestCount(), 1u);
    ASSERT_TRUE(waitFor([&] { return listener.purchases.size() == 1; }));
    EXPECT_TRUE(listener.purchases[0].success);

    server.route("POST", "/api/in-app-purchase/internal/product/purchase",
                 CScriptedReply::dropped());
    // The connection closes without a reply. The listener still hears a failure, and the pending
    // count returns to zero, which is what lets the identical purchase below go out again.
    service.purchase(&listener, product, 2, 0, "{\"tableId\": 4}", 0);
    ASSERT_TRUE(waitFor([&] { return listener.purchases.size() == 2; }));
    EXPECT_FALSE(listener.purchases[1].success);
    EXPECT_EQ(service.pendingRequestCount(), 0u);
    server.route("POST", "/api/in-app-purchase/internal/product/purchase",
                 CScriptedReply::json(R"({"data":{"attributes":{"success":true}}})"));
    service.purchase(&listener, product, 2, 0, "{\"tableId\": 4}", 0);
    ASSERT_TRUE(waitFor([&] { return listener.purchases.size() == 3; }));
    EXPECT_TRUE(listener.purchases[2].success);
}

// A store transaction with a fixed status and order id that counts how often it is finalized. In
// the test below, status 1 is a purchase, 2 a failure and 0 a status the store does not know.
struct CTransaction : CInAppTransaction {
    explicit CTransaction(std::int32_t s, const char* order = "o-1")
        : m_status(s), m_order(order) {}
    std::int32_t status() const override { return m_status; }
    CStringUtf8 orderId() const override { return m_order; }
    void finalize() override { ++finalized; }
    std::int32_t m_status;
    CStringUtf8 m_order;
    int finalized = 0;
};

// Keeps the status of each response it hears, so that both the order and the absence of an event
// can be checked.
struct CStoreListener : Zevaz::cc::IInAppStoreEvents {
    void onProductRegistered(CInAppStore*,
                             const std::shared_ptr<Zevaz::cc::CInAppProduct>&) override {}
    void onProductNotExists(CInAppStore*, const CStringUtf8&) override {}
    void onPurchaseResponse(CInAppStore*, CInAppTransaction* t,
                            const std::shared_ptr<Zevaz::cc::CInAppProduct>&) override {
        statuses.push_back(t->status());
    }
    std::vector<std::int32_t> statuses;
};

TEST(InAppStore, TransactionsByStatus) {
    // The store is one instance for the whole process and the transactions here are local objects,
    // so the test ends with the store empty and its listener removed.
    CInAppStore& store = CInAppStore::instance();
    CStoreListener listener;
    store.addListener(&listener);
    // The last two share the order id "o-9", which makes the second a repeat of the first.
    CTransaction failed(2), unknown(0), first(1, "o-9"), second(1, "o-9");
    store.generatePurchaseResponseEvent(&failed, store.createProduct());
    store.generatePurchaseResponseEvent(&unknown, store.createProduct());
    // Neither a failure nor an unknown status is kept for later: each is finalized at once and the
    // store stays empty.
    EXPECT_EQ(failed.finalized, 1);
    EXPECT_EQ(unknown.finalized, 1);
    EXPECT_EQ(store.transactionCount(), 0u);
    store.generatePurchaseResponseEvent(&first, store.createProduct());
    store.generatePurchaseResponseEvent(&second, store.createProduct());
    // The failure and both purchases were announced; the transaction with status 0 was finalized
    // without an event.
    EXPECT_EQ(listener.statuses, (std::vector<std::int32_t>{2, 1, 1}));
    // Two purchases came in but one is kept, because the later transaction with the same order id
    // takes the place of the earlier one.
    EXPECT_EQ(store.transactionCount(), 1u);
    EXPECT_EQ(store.findTransactionByProductId("product.purchased").first, &second);
    EXPECT_EQ(store.findTransactionByProductId("other").first, nullptr);
    // A purchase stays open until it is finalized here. A count of exactly one shows that the
    // store had not already done it when the response came.
    store.finalizeTransaction(&second, nullptr);
    EXPECT_EQ(second.finalized, 1);
    EXPECT_EQ(store.transactionCount(), 0u);
    store.removeListener(&listener);
}

TEST(InAppPurchasing, PendingPurchasesText) {
    // Entries are separated by semicolons and need exactly two parts around one comma. "nocomma",
    // "trailing," and "a,b,c" are dropped, while "prod.b,x" stays with club 0 because its number
    // cannot be read.
    const auto list = CInAppPurchasingService::parsePendingPurchases(
        "prod.a, 15;nocomma;trailing,;a,b,c;prod.b,x");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(str(list[0].storeProductId), "prod.a");
    EXPECT_EQ(list[0].clubId, 15u);
    EXPECT_EQ(list[1].clubId, 0u);
    // Writing the list back gives the accepted entries alone, so the unreadable club of prod.b now
    // appears as 0.
    EXPECT_EQ(str(CInAppPurchasingService::formatPendingPurchases(list)), "prod.a, 15;prod.b, 0");
}

// Plays both the main window and its texts, and keeps the boxes shown apart from the errors
// tracked.
class CBoxes : public Zevaz::cc::IMainWindowAccess, public Zevaz::ILocalizedTexts {
public:
    const void* mainWindowRequester() override { return this; }
    const Zevaz::ILocalizedTexts* mainWindowTexts() override { return this; }
    void showInfoBox(const CStringUtf8& text, const CStringUtf8&) override {
        boxes.push_back("info: " + str(text));
    }
    void showErrorBox(const CStringUtf8& text, const CStringUtf8& caption) override {
        boxes.push_back("error: " + str(text) + " / " + str(caption));
    }
    void trackException(const CStringUtf8& text, bool) override { tracked.push_back(str(text)); }
    CStringUtf8 getString(const CStringUtf8& key) const override {
        // The one key with a real text, with places for the product name and the reason; other
        // keys come back unchanged.
        if (key == "common-string.in-app-store.error-purchasing-product")
            return "Cannot buy %1: %2";
        return key;
    }
    bool hasString(const CStringUtf8&) const override { return false; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& t) const override { return t; }
    std::vector<std::string> boxes, tracked;
};

TEST(InAppPurchasing, ProductsAndTheDesktopPurchase) {
    vztest::clearUserSettings();
    vztest::CTestWebServer server;
    auto client = vztest::makeTestClient();
    auto model = vztest::makeModel();
    // The address is in the model before the requestor is built, so no refreshBaseUrl() is needed
    // here, unlike in the fixture above.
    vztest::configure(*model, vztest::option("webApiUrl", server.baseUrl() + "/api"));
    Zevaz::cc::CWebServicesRequestor requestor(model.get(), nullptr, client.get(), "webApiUrl",
                                               nullptr);
    CBoxes window;
    CInAppPurchasingService service(false, &requestor, &window);
    // The products count as pending even before the first request.
    EXPECT_TRUE(service.productsPending());
    server.route("GET", "/api/in-app-purchase/app-store/products", CScriptedReply::json(R"({"data":[
                   {"id":1,"attributes":{"store-product-id":"s1","name":"1000 chips","price":"$1"}},
                   {"id":7,"attributes":{"store-product-id":"s7","name":"Many chips"}},
                   {"id":8,"attributes":{"store-product-id":"s8","name":""}},
                   {"id":9}]})"));
    service.requestProducts();
    ASSERT_TRUE(waitFor([&] { return service.productsLoaded(); }));
    ASSERT_EQ(service.products().size(), 3u);
    EXPECT_EQ(str(service.products()[0]->price), "$1");
    // Neither id 7 nor id 8 has a price in the answer. The first gets one formatted locally from
    // 800, while the second keeps an empty price.
    EXPECT_EQ(service.products()[1]->price, Zevaz::utils::formatFunds(800, 'R', true, true, false));
    EXPECT_TRUE(service.products()[2]->price.isEmpty());
    EXPECT_EQ(service.findProduct("s7"), service.products()[1]);

    // The box is there as soon as purchase() returns, so nothing is awaited.
    service.purchase(service.products()[0], 0);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0],
              "error: Cannot buy 1000 chips: In App Purchase not implemented yet! / Vostra Zevaz");
    ASSERT_EQ(window.tracked.size(), 1u);
    // The tracker gets the text with its placeholders unfilled, so failures of different products
    // are reported under the same text.
    EXPECT_EQ(window.tracked[0], "Cannot buy %1: %2");
}

}  // namespace
