// Analytics hits: what a hit carries, the bounded queue, batches posted to a local HTTPS
// server, and nothing without a tracking id.

#include <gtest/gtest.h>

#include <QUrlQuery>

#include "game/history/GameHistory.h"
#include "services/analytics/GoogleAnalytics.h"
#include "services/common/QtText.h"
#include "web_test_support.h"

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using vztest::str;
using vztest::waitFor;
using Zevaz::cc::CGoogleAnalytics;

namespace {

// The decoded parameters of one encoded hit, in order.
std::vector<std::pair<std::string, std::string>> parameters(const CStringUtf8& hit) {
    std::vector<std::pair<std::string, std::string>> result;
    const QUrlQuery query(Zevaz::cc::toQString(hit));
    // QUrlQuery splits at '&' and '=' before it decodes, so an encoded '&' stays inside its value
    // instead of starting another parameter.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        result.emplace_back(item.first.toStdString(), item.second.toStdString());
    return result;
}

// Returns the first parameter with the name. The marker keeps an absent parameter apart from one
// that is present but empty.
std::string value(const CStringUtf8& hit, const std::string& name) {
    for (const auto& [key, text] : parameters(hit)) {
        if (key == name)
            return text;
    }
    return "<missing>";
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The client is passed as a raw pointer that stays owned by the fixture, so the returned
    // object must not be used after the fixture is gone.
    CGoogleAnalytics make(const char* trackingId) {
        return CGoogleAnalytics(
            trackingId, client.get(), [] { return std::make_pair(1920, 1080); },
            CStringUtf8((server.baseUrl() + "/batch").c_str()));
    }
    // Declared before the client, so it is destroyed after it and outlives the client that talks
    // to it.
    vztest::CTestWebServer server;
    std::unique_ptr<Zevaz::cc::CNetworkClient> client = vztest::makeTestClient();
};

TEST_F(AnalyticsTest, HitContents) {
    CGoogleAnalytics analytics(
        CStringUtf8("UA-1"), client.get(), [] { return std::make_pair(1920, 1080); },
        CStringUtf8((server.baseUrl() + "/batch").c_str()));
    analytics.trackLogin("player one");
    // Left unencoded, this text would add a second tid parameter to the hit. The checks on the
    // exception below show that it stays within exd.
    analytics.trackException("player one", "a/b?c&tid=evil", true);
    analytics.trackSessionEnd("p");
    analytics.trackScreenView("p", Zevaz::cc::analyticsScreenName("/table"));
    ASSERT_EQ(analytics.pendingHits().size(), 4u);

    const CStringUtf8& login = analytics.pendingHits()[0];
    std::vector<std::string> names;
    for (const auto& entry : parameters(login))
        names.push_back(entry.first);
    // The whole name list is compared, so a parameter added, lost or moved in the login event
    // fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"v", "t", "tid", "uid", "av", "an", "ec", "ea", "sr",
                                               "ul", "ua"}));
    EXPECT_EQ(value(login, "t"), "event");
    EXPECT_EQ(value(login, "tid"), "UA-1");
    EXPECT_EQ(value(login, "uid"), "player one");
    EXPECT_EQ(value(login, "an"), "VostraZevaz");
    EXPECT_EQ(value(login, "sr"), "1920x1080");
    EXPECT_EQ(value(login, "ul"), "en-us");

    const CStringUtf8& exception = analytics.pendingHits()[1];
    // Searches the raw hit because parameters() decodes it, and decoding would hide whether the
    // slash had been percent-encoded.
    EXPECT_NE(str(exception).find("exd=a%2Fb"), std::string::npos) << str(exception);
    EXPECT_EQ(value(exception, "exd"), "a/bc&tid=evil") << "'?' dropped; '&' kept in the value";
    EXPECT_EQ(value(exception, "tid"), "UA-1");
    EXPECT_EQ(value(exception, "exf"), "1");

    const CStringUtf8& end = analytics.pendingHits()[2];
    EXPECT_EQ(value(end, "sc"), "end");
    EXPECT_EQ(value(end, "ec"), "<missing>");
    EXPECT_EQ(value(analytics.pendingHits()[3], "cd"), "dlg_table");
}

TEST_F(AnalyticsTest, ChatEventOncePerSession) {
    CGoogleAnalytics analytics = make("UA-1");
    analytics.trackChatSent("p");
    // The second chat message adds no hit. Ending the session adds its own hit and lets the next
    // chat message count again, which gives 1 + 1 + 1 = 3 below.
    analytics.trackChatSent("p");
    EXPECT_EQ(analytics.pendingHits().size(), 1u);
    analytics.trackSessionEnd("p");
    analytics.trackChatSent("p");
    EXPECT_EQ(analytics.pendingHits().size(), 3u);
}

TEST_F(AnalyticsTest, QueueTrimmedAndPostedInBatches) {
    server.route("POST", "/batch", CScriptedReply::text("ok"));
    CGoogleAnalytics analytics = make("UA-1");
    // The hits carry the screen names 0 to 129. With 101 kept, 130 - 101 = 29 are dropped, so the
    // front of the queue is number 29.
    for (int i = 0; i < 130; ++i)
        analytics.trackScreenView("p", CStringUtf8::fromInt32(i));
    ASSERT_EQ(analytics.pendingHits().size(), 101u);
    EXPECT_EQ(value(analytics.pendingHits().front(), "cd"), "29") << "the oldest are dropped";
    analytics.flush();
    EXPECT_TRUE(analytics.pendingHits().empty());
    // Batches of at most 20 split 101 hits into five full ones and one holding a single hit, hence
    // six requests.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 6; }));
    std::vector<std::size_t> sizes;
    std::vector<std::string> seen;
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.header("Content-Type"), "application/octet-stream");
        std::size_t lines = 0;
        // Walks the body line by line. If the last line has no newline, end becomes the body size,
        // start moves past it and the loop stops without counting an empty line.
        for (std::size_t start = 0; start < request.body.size();) {
            std::size_t end = request.body.find('\n', start);
            if (end == std::string::npos)
                end = request.body.size();
            seen.push_back(
                value(CStringUtf8(request.body.substr(start, end - start).c_str()), "cd"));
            ++lines;
            start = end + 1;
        }
        sizes.push_back(lines);
        EXPECT_LE(lines, 20u);
        // A full batch ends with a newline, while the shorter last batch does not.
        EXPECT_EQ(request.body.back() == '\n', lines == 20u);
    }
    // Sorted so that the check does not depend on the order in which the server received the
    // batches.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 20, 20, 20, 20, 20}));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen.size(), 101u);
}

TEST_F(AnalyticsTest, NothingWithoutTrackingIdOrOverPlainHttp) {
    server.route("POST", "/batch", CScriptedReply::text("ok"));
    CGoogleAnalytics silent = make("");
    silent.trackLogin("p");
    silent.trackException("p", "x", false);
    // With an empty tracking id the hits are not even queued, so the flush that follows has
    // nothing to post.
    EXPECT_TRUE(silent.pendingHits().empty());
    silent.flush();

    vztest::CTestWebServer plain(vztest::CTestWebServer::EScheme::http);
    plain.route("POST", "/batch", CScriptedReply::text("ok"));
    // This one has a tracking id and differs from a working setup by its http address. It also
    // gets no screen size function, so tracking has to cope with a null one.
    CGoogleAnalytics clear(CStringUtf8("UA-1"), client.get(), nullptr,
                           CStringUtf8((plain.baseUrl() + "/batch").c_str()));
    clear.trackLogin("p");
    clear.flush();
    // A request that must not happen can't be waited for, so events run for a while before both
    // servers are checked.
    vztest::runEventsFor(200);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(plain.requestCount(), 0u);
}

}  // namespace
