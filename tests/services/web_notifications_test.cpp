// The web services that listen to the data model, driven through the real notification pump:
// a picture request posted by a window comes back as "available" to everyone, and the
// requestor's base address follows the configuration when it is ready.

#include <gtest/gtest.h>

#include <mutex>

#include "notification_test_support.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/files/LocalFileStore.h"
#include "services/web/WebServicesRequestor.h"
#include "services_test_support.h"
#include "web_test_support.h"

namespace {

// Keeps the kind and object id of each notification, not the pointer, so nothing here depends on
// how long the notification lives. The mutex lets the test ask seen() while another thread
// delivers.
class CKindRecorder : public Zevaz::cc::INotificationListener {
public:
    void onNotification(const Zevaz::cdm::CNotification* notification) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kinds.emplace_back(notification->kind(), notification->objectId());
    }
    bool seen(std::int32_t kind, std::uint32_t objectId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_kinds.begin(), m_kinds.end(), std::make_pair(kind, objectId)) !=
               m_kinds.end();
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_kinds;
};

class WebNotificationsTest : public vztest::NotificationFixture {
protected:
    void SetUp() override {
        // The recorder is registered before the pump resumes, so that it is in place when delivery
        // starts.
        pump->addListener(recorderOwned);
        pump->resume();
    }
    void TearDown() override { pump->removeListener(recorderOwned.get()); }

    vztest::CTestWebServer server;
    std::unique_ptr<Zevaz::cc::CNetworkClient> client = vztest::makeTestClient();
    // The pump takes shared ownership, hence the shared_ptr. The reference below is bound to it
    // during construction and must therefore be declared after it.
    std::shared_ptr<CKindRecorder> recorderOwned = std::make_shared<CKindRecorder>();
    CKindRecorder& recorder = *recorderOwned;
};

TEST_F(WebNotificationsTest, PictureRequestThroughThePump) {
    vztest::configure(*model, vztest::option("AvatarURL", server.baseUrl()));
    // Object 77 is requested as /avatars/77/77.png, and the local file would be 77/77.png.
    server.route("GET", "/avatars/77/77.png", vztest::CScriptedReply::bytes("x", "image/png"));
    vztest::TempFolder folder;
    Zevaz::cc::CLocalFileStore store(folder.path());
    Zevaz::cc::CAvatarDownloader downloader(model.get(), pump.get(), client.get(), &store);
    post(Zevaz::cc::kAvatarRequested, 77);
    // Waiting for either outcome lets a wrong one fail at the check below at once instead of
    // running into the time limit.
    ASSERT_TRUE(vztest::processUntil([&] {
        return recorder.seen(Zevaz::cc::kAvatarNotAvailable, 77) ||
               recorder.seen(Zevaz::cc::kAvatarAvailable, 77);
    }));
    // "x" is no picture: the downloader refuses to keep it.
    EXPECT_TRUE(recorder.seen(Zevaz::cc::kAvatarNotAvailable, 77));
    // One request in total: a refused picture is not fetched again.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(vztest::exists(folder / "77/77.png"));
}

TEST_F(WebNotificationsTest, BaseAddressFollowsTheConfiguration) {
    Zevaz::cc::CWebServicesRequestor requestor(model.get(), pump.get(), client.get(), "webApiUrl",
                                               nullptr);
    // Built before the configuration, the requestor has no address. It takes one when the ready
    // notification arrives through the pump, and adds the slash that "/api" lacks.
    EXPECT_TRUE(requestor.baseUrl().isEmpty());
    vztest::configure(*model, vztest::option("webApiUrl", server.baseUrl() + "/api"));
    post(Zevaz::cdm::ntReady);
    ASSERT_TRUE(vztest::processUntil([&] { return !requestor.baseUrl().isEmpty(); }));
    EXPECT_EQ(vztest::str(requestor.baseUrl()), server.baseUrl() + "/api/");
}

}  // namespace
