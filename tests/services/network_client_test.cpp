// The HTTP client against a real local HTTPS server: bodies, forms, downloads, what counts as a
// failure, duplicates, cancelling, owners that go, peers of another authority, and the transfer
// thread that ends with its client.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/history/GameHistory.h"
#include "services_test_support.h"
#include "web_test_support.h"

using namespace std::chrono_literals;
using kel::base::CStringUtf8;
using vztest::CRecordingOwner;
using vztest::CScriptedReply;
using vztest::CTestWebServer;
using vztest::waitFor;
using Zevaz::cc::CNetworkClient;
using Zevaz::cc::CNetworkRequest;

namespace {

// The tests never delete what this returns: they hand it to executeRequest, after setting a target
// path or condition where they need one.
CNetworkRequest* get(const std::string& url) {
    return new CNetworkRequest(CNetworkRequest::kindGet, CStringUtf8(url.c_str()));
}

// Form fields or a raw body are added to the result before it goes to executeRequest. As with
// get(), no test deletes it.
CNetworkRequest* post(const std::string& url) {
    return new CNetworkRequest(CNetworkRequest::kindPost, CStringUtf8(url.c_str()));
}

// The ids of this process's threads named as Qt names its access manager's transfer thread.
std::set<std::string> transferThreads() {
    std::set<std::string> ids;
    // Linux lists one folder for each thread of the process here, named by the thread's id. A
    // thread can end while the loop runs; its comm file then can't be read and the getline below
    // skips it.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // Linux keeps at most 15 characters of a thread name, so the longer Qt name appears cut to
        // exactly these 15. Comparing with the full name would find nothing.
        if (std::getline(comm, name) && name == "QNetworkAccessM")
            ids.insert(task.path().filename().string());
    }
    return ids;
}

// The order of the members matters, because they are destroyed in reverse: first the owner, while
// the client still lives, then the client, and last the server it may still be connected to.
class NetworkClientTest : public ::testing::Test {
protected:
    // The count is a total since the owner's list was last cleared, not a number of new
    // completions. A test that reuses the owner must clear the list or ask for a higher total, or
    // this returns at once on an old completion.
    bool completed(std::size_t count = 1) {
        return waitFor([&] { return owner.completions.size() >= count; });
    }
    CTestWebServer server;
    std::unique_ptr<CNetworkClient> client = vztest::makeTestClient();
    CRecordingOwner owner;
};

TEST_F(NetworkClientTest, GetDeliversTheBodyOnTheNextTurnOfTheLoop) {
    server.route("GET", "/a", CScriptedReply::json("{\"x\":1}"));
    client->executeRequest(get(server.baseUrl() + "/a?q=1"), &owner, false);
    EXPECT_EQ(owner.started, 0) << "no callback before executeRequest returns";
    ASSERT_TRUE(completed());
    EXPECT_EQ(owner.started, 1);
    EXPECT_TRUE(owner.completions[0].success);
    EXPECT_EQ(owner.completions[0].text, "{\"x\":1}");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Cache-Control"), "max-age=0");
    // Neither a target path nor the conditional flag was set, so the request must go out
    // unconditionally.
    EXPECT_FALSE(requests[0].hasHeader("If-Modified-Since"));
    EXPECT_EQ(requests[0].queryItem("q"), "1");
    EXPECT_EQ(client->runningRequests(), 0u);
}

TEST_F(NetworkClientTest, FailuresAreReportedAsFailures) {
    struct Case {
        const char* name;
        CScriptedReply reply;
        bool post;
        std::string text;  // empty: any non-empty text
    };
    // The bodies are chosen so that the status alone must decide: "{}" with 500 is well-formed and
    // still fails, and a POST answered with 201 fails although it is a 2xx status. A POST body
    // that is judged bad becomes the failure text itself, here "nope". The oversized reply is 100
    // over the default limit.
    const Case cases[] = {
        {"get 404", CScriptedReply::statusOnly(404), false, "HTTP 404"},
        {"get 500", CScriptedReply::json("{}", 500), false, "HTTP 500"},
        {"get redirect not followed", CScriptedReply::redirect("/elsewhere", 302), false,
         "HTTP 302"},
        {"post 500", CScriptedReply::json("{}", 500), true, "HTTP 500"},
        {"post 201", CScriptedReply::json("{}", 201), true, "HTTP 201"},
        {"post rejected body", CScriptedReply::text("nope"), true, "nope"},
        {"dropped connection", CScriptedReply::dropped(), false, ""},
        {"oversized body", CScriptedReply::oversizedJson(CNetworkRequest::defaultMaxBytes + 100),
         false, "Reply too large"},
        {"body that is not UTF-8", CScriptedReply::text("\xff\xfe"), false,
         "error-message.operation-failed"},
        {"slow reply past the transfer time-out", CScriptedReply::slow(3s), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one owner, one client and one path. Without this, completed() would be
        // satisfied by the previous case's completion and the checks would read stale results.
        owner.completions.clear();
        server.clearRequests();
        server.route(c.post ? "POST" : "GET", "/f", c.reply);
        // The slow case answers after 3 s, so 300 ms is sure to expire first. The time-out stays
        // set on the client, so the other cases must put the long one back.
        client->setTransferTimeout(c.reply.delay.count() > 0 ? 300 : 30000);
        CNetworkRequest* request =
            c.post ? post(server.baseUrl() + "/f") : get(server.baseUrl() + "/f");
        if (c.post)
            request->addFormField("a", "1");
        client->executeRequest(request, &owner, c.post);
        ASSERT_TRUE(completed());
        EXPECT_FALSE(owner.completions[0].success);
        if (c.text.empty()) {
            EXPECT_FALSE(owner.completions[0].text.empty());
        } else {
            EXPECT_EQ(owner.completions[0].text, c.text);
        }
    }
    for (const auto& request : server.requests())
        EXPECT_NE(request.path, "/elsewhere");
}

TEST_F(NetworkClientTest, PeersOfAnotherAuthorityAreRefused) {
    server.route("GET", "/a", CScriptedReply::json("{}"));
    for (const char* authority : {"tls_other_ca.pem", ""}) {
        SCOPED_TRACE(authority);
        owner.completions.clear();
        // The first round gives the client a different authority file; the second uses a plain
        // client that has had none of the test set-up. Both must fail against the same server.
        auto strict = *authority != '\0' ? vztest::makeTestClient(authority)
                                         : std::make_unique<CNetworkClient>();
        strict->executeRequest(get(server.baseUrl() + "/a"), &owner, false);
        ASSERT_TRUE(completed());
        EXPECT_FALSE(owner.completions[0].success);
        EXPECT_FALSE(owner.completions[0].text.empty());
    }
    // Certificates are checked in the TLS handshake, before any HTTP is sent. The count is not
    // cleared between the rounds, so zero covers both clients.
    EXPECT_EQ(server.requestCount(), 0u) << "no request reaches an unverified peer";
}

TEST_F(NetworkClientTest, OnlyWebAddressesAreFetched) {
    client->executeRequest(get("file:///etc/hostname"), &owner, false);
    ASSERT_TRUE(completed());
    EXPECT_FALSE(owner.completions[0].success);
    // The refusal takes the usual route: a failed completion that arrives through the event loop,
    // with a text that names the reason.
    EXPECT_NE(owner.completions[0].text.find("Unsupported"), std::string::npos);
}

TEST_F(NetworkClientTest, PostsFormsInOrderAndRawBodies) {
    server.route("POST", "/p", CScriptedReply::text("OK:0:SUCCESS"));
    CNetworkRequest* form = post(server.baseUrl() + "/p");
    form->addFormField("productId", "3");
    form->addFormField("b", "two words");
    // The third argument is the length of the content, 3 for "abc". The file travels as one more
    // part of the form, after the two plain fields.
    form->addFormFile("file", "abc", 3, "a.txt", "text/plain");
    client->executeRequest(form, &owner, true);
    CNetworkRequest* raw = post(server.baseUrl() + "/p");
    raw->body = "line1\nline2";
    client->executeRequest(raw, &owner, false);
    ASSERT_TRUE(completed(2));
    EXPECT_TRUE(owner.completions[0].success) << "the default judgement ignores letter case";
    EXPECT_TRUE(owner.completions[1].success) << "two POSTs of one owner both run";
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two POSTs run side by side and may reach the server in either order, so the form is
    // recognised by having fields. If the raw request came first, requests[0] has none and
    // requests[1] is the form; the choice of rawRequest below mirrors this.
    const auto& fields =
        requests[0].formFields.empty() ? requests[1].formFields : requests[0].formFields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], std::make_pair(std::string("productId"), std::string("3")));
    EXPECT_EQ(fields[1].second, "two words");
    EXPECT_EQ(fields[2].second, "abc");
    const auto& rawRequest = requests[0].formFields.empty() ? requests[0] : requests[1];
    EXPECT_EQ(rawRequest.body, "line1\nline2");
    // The test set no content type on the raw request, so this is the client's default for a bare
    // body.
    EXPECT_EQ(rawRequest.header("Content-Type"), "application/octet-stream");
}

TEST_F(NetworkClientTest, PostAnswersJudgedByStatusAndOwner) {
    owner.judgeBraces = true;
    server.route("POST", "/v", CScriptedReply::json("{\"errors\":[]}", 422));
    // The byte 0x89 can't begin a UTF-8 character, so an attempt to read this answer as text would
    // go wrong. The escape ends before the P, which is no hex digit.
    server.route("POST", "/img", CScriptedReply::bytes("\x89PNG", "image/png"));
    for (const char* path : {"/v", "/img"}) {
        CNetworkRequest* request = post(server.baseUrl() + path);
        request->addFormField("a", "1");
        client->executeRequest(request, &owner, true);
    }
    ASSERT_TRUE(completed(2));
    EXPECT_TRUE(owner.completions[0].success) << "422 is judged like 200";
    EXPECT_TRUE(owner.completions[1].success) << "an image answer succeeds unread";
}

TEST_F(NetworkClientTest, DownloadsIntoTheTargetAndConditionalRequests) {
    vztest::TempFolder folder;
    const CStringUtf8 target = folder / "pic.png";
    const std::string lastModified = "Tue, 03 Mar 2020 14:05:09 GMT";
    // The handler answers by the header alone, so the reply shows which kind of request the client
    // really sent: 304 for a conditional one, the picture for the other.
    server.route("GET", "/pic", [&](const vztest::CRecordedRequest& request) {
        if (request.hasHeader("If-Modified-Since"))
            return CScriptedReply::statusOnly(304);
        CScriptedReply reply = CScriptedReply::bytes("picture-bytes", "image/png");
        reply.headers.emplace_back("Last-Modified", lastModified);
        return reply;
    });
    auto download = [&](bool conditional) {
        CNetworkRequest* request = get(server.baseUrl() + "/pic");
        request->targetPath = target;
        request->ifModifiedSince = conditional;
        client->executeRequest(request, &owner, false);
        // The total is worked out after executeRequest has returned, which is sound because no
        // callback comes before that. With one completion so far, it waits for the second.
        return completed(owner.completions.size() + 1);
    };
    // A conditional request without the file asks unconditionally.
    ASSERT_TRUE(download(true));
    EXPECT_TRUE(owner.completions.back().success);
    EXPECT_EQ(vztest::readFile(target), "picture-bytes");
    EXPECT_FALSE(vztest::exists(target + ".downloading"));
    // The file takes its time from the Last-Modified header, not from the moment of writing. That
    // stamp is what the next conditional request sends back, so the server can compare it with its
    // own.
    EXPECT_EQ(QFileInfo(Zevaz::cc::toQString(target)).lastModified().toUTC(),
              QDateTime::fromString("2020-03-03T14:05:09Z", Qt::ISODate));
    EXPECT_FALSE(server.requests()[0].hasHeader("If-Modified-Since"));
    // Now the file is there: 304 keeps it and clears the flag.
    ASSERT_TRUE(download(true));
    EXPECT_TRUE(owner.completions.back().success);
    EXPECT_FALSE(owner.completions.back().ifModifiedSince);
    // The file's time must come out in exactly the form the server sent, weekday and GMT included.
    EXPECT_EQ(server.requests()[1].header("If-Modified-Since"), lastModified);
    EXPECT_EQ(vztest::readFile(target), "picture-bytes");
    // An error answer leaves the old file and no partial one.
    server.route("GET", "/pic", CScriptedReply::json("{}", 500));
    ASSERT_TRUE(download(false));
    EXPECT_EQ(owner.completions.back().text, "HTTP 500");
    EXPECT_EQ(vztest::readFile(target), "picture-bytes");
    EXPECT_FALSE(vztest::exists(target + ".downloading"));
    // An empty body is an empty file, in place of the old one or where there was none.
    server.route("GET", "/pic", CScriptedReply::bytes("", "image/png"));
    ASSERT_TRUE(download(false));
    EXPECT_TRUE(owner.completions.back().success) << owner.completions.back().text;
    EXPECT_TRUE(vztest::exists(target));
    EXPECT_EQ(vztest::readFile(target), "");
    // With the file gone, the conditional download below has nothing to compare and must create
    // the empty file anew.
    QFile::remove(Zevaz::cc::toQString(target));
    ASSERT_TRUE(download(true));
    EXPECT_TRUE(owner.completions.back().success) << owner.completions.back().text;
    EXPECT_TRUE(vztest::exists(target));
    EXPECT_FALSE(vztest::exists(target + ".downloading"));
}

TEST_F(NetworkClientTest, DuplicatesAreRefusedPerOwner) {
    // The delay keeps the first request running while the second is made; a request counts as a
    // duplicate only while its twin is still under way.
    server.route("GET", "/d", CScriptedReply::slow(200ms));
    CRecordingOwner other;
    client->executeRequest(get(server.baseUrl() + "/d"), &owner, false);
    client->executeRequest(get(server.baseUrl() + "/d"), &owner, false);
    client->executeRequest(get(server.baseUrl() + "/d"), &other, false);
    ASSERT_TRUE(waitFor([&] { return owner.completions.size() + other.completions.size() >= 2; }));
    // This is longer than the 200 ms reply, so a duplicate that had wrongly been sent would have
    // time to complete and be counted.
    vztest::runEventsFor(300);
    // The refused duplicate brings its owner no completion at all, not even a failed one. The
    // other owner's request for the same address runs, which makes two at the server.
    EXPECT_EQ(owner.completions.size(), 1u);
    EXPECT_EQ(other.completions.size(), 1u);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(NetworkClientTest, CancelEndsTheOlderRequestBeforeReturning) {
    // The older request would take 5 s and the newer one 300 ms, so an early end of the first can
    // only come from the cancel. Different paths keep the second from being refused as a
    // duplicate.
    server.route("GET", "/s1", CScriptedReply::slow(5s));
    server.route("GET", "/s2", CScriptedReply::slow(300ms));
    client->executeRequest(get(server.baseUrl() + "/s1"), &owner, false);
    client->executeRequest(get(server.baseUrl() + "/s2"), &owner, false);
    ASSERT_TRUE(waitFor([&] { return owner.started == 2; }));
    client->cancelRequests(&owner);
    ASSERT_EQ(owner.completions.size(), 1u) << "told before cancelRequests returns";
    EXPECT_FALSE(owner.completions[0].success);
    ASSERT_TRUE(completed(2));
    EXPECT_TRUE(owner.completions[1].success) << "only the older request was cancelled";
}

TEST_F(NetworkClientTest, AnOwnerThatGoesHearsNothing) {
    server.route("GET", "/slow", CScriptedReply::slow(200ms));
    auto gone = std::make_unique<CRecordingOwner>();
    client->executeRequest(get(server.baseUrl() + "/slow"), gone.get(), false);
    client->executeRequest(get(server.baseUrl() + "/slow"), &owner, false);
    // The owner goes with its request still running and without telling the client. The client
    // must notice this itself, since a later callback would reach a destroyed object.
    gone.reset();
    ASSERT_TRUE(completed());
    EXPECT_TRUE(waitFor([&] { return client->runningRequests() == 0; }));

    // Dropping an owner's requests aborts them without a call.
    client->executeRequest(get(server.baseUrl() + "/slow"), &owner, false);
    client->dropRequests(&owner);
    EXPECT_EQ(client->runningRequests(), 0u);
    vztest::runEventsFor(300);
    // The one completion is from the first half of the test. The wait above outlasts the 200 ms
    // reply, so a late call would have shown.
    EXPECT_EQ(owner.completions.size(), 1u);
}

// Qt lets the transfer thread go before the thread's exit handlers have freed OpenSSL's state
// for it; a program that ended right after its client would leave that state behind. Once the
// client is gone, the thread that carried its TLS transfers has ended too.
TEST_F(NetworkClientTest, TheTransferThreadHasEndedOnceTheClientIsGone) {
    server.route("GET", "/a", CScriptedReply::json("{}"));
    // Taken before the first request, so that transfer threads left by anything else in the
    // process are not counted as this client's.
    const std::set<std::string> before = transferThreads();
    client->executeRequest(get(server.baseUrl() + "/a"), &owner, false);
    ASSERT_TRUE(completed());
    ASSERT_TRUE(owner.completions[0].success);
    std::set<std::string> started;
    for (const std::string& id : transferThreads())
        if (before.count(id) == 0)
            started.insert(id);
    ASSERT_EQ(started.size(), 1u) << "the client's transfers run on a thread of that name";

    client.reset();
    for (const std::string& id : transferThreads())
        EXPECT_EQ(started.count(id), 0u) << "thread " << id << " still runs";
}

}  // namespace
