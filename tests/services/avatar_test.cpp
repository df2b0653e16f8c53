// Player pictures from a local HTTPS server into the avatars store: download, the stored
// picture answered without a request, forced conditional re-downloads, failures.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <chrono>

#include "services/avatars/AvatarDownloader.h"
#include "services/files/LocalFileStore.h"
#include "services_test_support.h"
#include "web_test_support.h"

using namespace std::chrono_literals;
using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using vztest::str;
using vztest::waitFor;
using Zevaz::cc::CAvatarDownloader;
using Zevaz::cdm::CNotification;

namespace {

// Encodes a real PNG in memory. The buffer must be open for writing before save, and the
// conversion to std::string keeps zero bytes because it goes by length.
std::string png(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

struct CPosted {
    std::int32_t kind;
    std::uint32_t playerId;
    std::string tag;
};

class AvatarTest : public ::testing::Test {
protected:
    // The server's address is known only at run time, so the picture address is configured here,
    // before a test sends its first request.
    void SetUp() override {
        vztest::configure(*model, vztest::option("AvatarURL", server.baseUrl() + "/media"));
    }
    // Hands the request straight to the downloader. The notification lives on the stack and is
    // gone when this returns; its integer parameter is 1 for a forced download.
    void ask(std::uint32_t playerId, bool force = false) {
        CNotification request(Zevaz::cc::kAvatarRequested, playerId);
        request.setIntParam(force ? 1 : 0);
        downloader.onNotification(&request);
    }
    // The notifications the downloader posted so far.
    std::vector<CPosted> posted() {
        // Empties the model's queue into m_posted, which keeps growing. Repeated calls therefore
        // lose nothing, and an index such as posted()[0] means the same notification throughout a
        // test.
        while (auto n = model->notificationQueue().takeFront())
            m_posted.push_back({n->kind(), n->objectId(), str(n->tag())});
        return m_posted;
    }
    // The count covers the whole test, not just what arrived since the last call.
    bool postedCount(std::size_t count) {
        return waitFor([&] { return posted().size() >= count; });
    }

    vztest::CTestWebServer server;
    std::unique_ptr<Zevaz::cc::CNetworkClient> client = vztest::makeTestClient();
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model = vztest::makeModel();
    vztest::TempFolder folder;
    Zevaz::cc::CLocalFileStore store{folder.path()};
    // Declared after the model, client and store it points to, so it is destroyed before them.
    CAvatarDownloader downloader{model.get(), nullptr, client.get(), &store};

private:
    std::vector<CPosted> m_posted;
};

TEST(AvatarNames, FileNamesAndAddresses) {
    // The folder is made from the last three digits, 456 for 123456. A shorter id such as 7 is
    // used as it is, without leading zeros.
    EXPECT_EQ(str(Zevaz::cc::avatarFileName(123456)), "456/123456.png");
    EXPECT_EQ(str(Zevaz::cc::avatarFileName(7)), "7/7.png");
    EXPECT_EQ(str(Zevaz::cc::avatarUrl("https://h/media", 123456)),
              "https://h/media/avatars/456/123456.png");
    // A base address that already ends in the avatars folder does not get that folder a second
    // time.
    EXPECT_EQ(str(Zevaz::cc::avatarUrl("https://h/avatars/", 7)), "https://h/avatars/7/7.png");
}

TEST_F(AvatarTest, DownloadThenAnswerFromTheStore) {
    const std::string picture = png(4, 4);
    server.route("GET", "/media/avatars/456/123456.png",
                 [&](const vztest::CRecordedRequest& request) {
                     // Answering 304 to a conditional request sends no picture, so the file
                     // compared after the forced download must be the one stored earlier.
                     if (request.hasHeader("If-Modified-Since"))
                         return CScriptedReply::statusOnly(304);
                     return CScriptedReply::bytes(picture, "image/png");
                 });
    ask(123456);
    ask(123456);  // while the first runs: no second request
    // Checked before events are processed, while the first download is still open.
    EXPECT_TRUE(downloader.isDownloading(123456));
    ASSERT_TRUE(postedCount(1));
    EXPECT_EQ(posted()[0].kind, Zevaz::cc::kAvatarAvailable);
    EXPECT_EQ(posted()[0].playerId, 123456u);
    EXPECT_EQ(vztest::readFile(folder / "456/123456.png"), picture);
    EXPECT_EQ(server.requestCount(), 1u);

    // Stored: answered at once without a request.
    ask(123456);
    // There is no wait here: the answer for a stored picture must already be queued when ask
    // returns.
    ASSERT_EQ(posted().size(), 2u);
    EXPECT_EQ(posted()[1].kind, Zevaz::cc::kAvatarAvailable);
    EXPECT_EQ(server.requestCount(), 1u);

    // Forced: a conditional request; the unchanged picture stays.
    ask(123456, true);
    ASSERT_TRUE(postedCount(3));
    EXPECT_EQ(posted()[2].kind, Zevaz::cc::kAvatarAvailable);
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(server.requests()[1].hasHeader("If-Modified-Since"));
    EXPECT_EQ(vztest::readFile(folder / "456/123456.png"), picture);

    ask(0);
    // Gives a wrongly started download time to show itself before the count is checked.
    vztest::runEventsFor();
    EXPECT_EQ(posted().size(), 3u) << "player 0 is ignored";
}

TEST_F(AvatarTest, FailuresAnswerNotAvailable) {
    struct Case {
        const char* name;
        std::uint32_t playerId;
        CScriptedReply reply;
        std::string tag;  // empty: any
    };
    // The second case labels HTML as a PNG, so the bytes themselves must be examined. The third is
    // a genuine PNG whose width of 4000 is refused, and the fourth exceeds the byte limit by
    // exactly one.
    const Case cases[] = {
        {"missing", 11, CScriptedReply::statusOnly(404), "HTTP 404"},
        {"not a picture", 12, CScriptedReply::bytes("<html>", "image/png"), "Invalid picture"},
        {"too large a picture", 13, CScriptedReply::bytes(png(4000, 10), "image/png"),
         "Invalid picture"},
        {"too many bytes", 14,
         CScriptedReply::bytes(std::string(CAvatarDownloader::maxPictureBytes + 1, 'x'),
                               "image/png"),
         "Reply too large"},
        {"dropped", 15, CScriptedReply::dropped(), ""},
    };
    std::size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = str(Zevaz::cc::avatarFileName(c.playerId));
        server.route("GET", "/media/avatars/" + name, c.reply);
        ask(c.playerId);
        // posted() accumulates over the loop, so the expected count rises with each case, from 1
        // to 5.
        ASSERT_TRUE(postedCount(++count));
        const CPosted last = posted().back();
        EXPECT_EQ(last.kind, Zevaz::cc::kAvatarNotAvailable);
        EXPECT_EQ(last.playerId, c.playerId);
        if (!c.tag.empty()) {
            EXPECT_EQ(last.tag, c.tag);
        }
        // A failure must leave neither the picture nor the partial ".downloading" file, and the
        // player must no longer count as being downloaded.
        EXPECT_FALSE(vztest::exists(folder / name.c_str()));
        EXPECT_FALSE(vztest::exists(folder / (name + ".downloading").c_str()));
        EXPECT_FALSE(downloader.isDownloading(c.playerId));
    }
}

TEST_F(AvatarTest, NoAddressConfigured) {
    // Replaces the options from SetUp, leaving no picture address.
    vztest::configure(*model, "");
    ask(5);
    // The failure is posted during ask itself, so no waiting is needed.
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].kind, Zevaz::cc::kAvatarNotAvailable);
    EXPECT_EQ(posted()[0].tag, "error-message.url-not-configured");
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
