// Offering the crash report of an earlier run: nothing goes or is removed without the
// player's yes; the upload is an HTTPS form checked by the endpoint's answer.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/entry/CrashUpload.h"
#include "services/common/QtText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/testroom/TestRoom.h"
#include "tests/support/web/ListenInBackground.h"

namespace {

using Zevaz::cc::fromQString;

// Runs the crash report offer against a real HTTPS server on 127.0.0.1. The endpoint listens on
// its own thread, keeps the form fields of the last post and counts the posts, while the test
// chooses the status and answer it gives back. The fixture lays out an application folder with one
// report and one log, then calls the offer with callbacks that play the player: one records the
// question and answers it, the other records the outcome told. Each test then compares three
// things: what the server got, what the player heard and which files are left.
class ReportEndpoint {
public:
    ReportEndpoint()
        : m_server(vztest::testRoomData("tls_server.pem").c_str(),
                   vztest::testRoomData("tls_server.pem").c_str()) {
        m_server.Post("/crash", [this](const httplib::Request& request, httplib::Response& res) {
            // Runs on the server's thread, so the answer is read and the fields are written under
            // the lock.
            std::lock_guard<std::mutex> lock(m_mutex);
            version = request.get_file_value("version").content;
            hash = request.get_file_value("hash").content;
            fileName = request.get_file_value("dump").filename;
            ++posts;
            res.status = status;
            res.set_content(answer, "text/plain");
        });
        // The system picks a free port here, before the thread starts, so url() is complete as
        // soon as the object exists.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = vztest::listenInBackground(m_server);
    }
    ~ReportEndpoint() {
        // stop() ends the listening loop; without it the join would wait forever, and a thread
        // destroyed unjoined terminates the program.
        m_server.stop();
        m_thread.join();
    }
    kel::base::CStringUtf8 url() const {
        return ("https://127.0.0.1:" + std::to_string(m_port) + "/crash").c_str();
    }

    std::mutex m_mutex;
    std::string version, hash, fileName, answer = "OK:0:SUCCESS";
    int status = 200;
    std::atomic<int> posts{0};

private:
    httplib::SSLServer m_server;
    int m_port = 0;
    std::thread m_thread;
};

class CrashUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening a file for writing creates no folder, so this must come before the log is
        // written.
        QDir(m_dir.path()).mkpath("logs");
        write("DUMP-1-2-20260301-100000-42.dmp", "Crash report\nsignal 11\n");
        write("logs/log1.txt", "previous run\n");
        target.url = endpoint.url();
        target.version = "6.9.9.13a3eaf3";
        target.key = "k3y";
        // The endpoint's certificate comes from the test room's own authority, which the upload
        // has to be given to accept the connection.
        target.extraAuthorities = QSslCertificate::fromData(
            QByteArray::fromStdString(std::string(vztest::testRoomPem("tls_ca.pem").c_str())));
        target.timeoutMs = 10000;
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.path() + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    bool exists(const char* name) const { return QFile::exists(m_dir.path() + "/" + name); }
    // Returns what the offer returns. The question is overwritten by each call that asks, but told
    // grows until a test clears it.
    bool offer(bool answer) {
        const char* argv[] = {"VostraZevaz", "-dump=DUMP-1-2-20260301-100000-42.dmp"};
        return Zevaz::cc::offerCrashReport(
            2, argv, folder(), target,
            [&](const kel::base::CStringUtf8& text) {
                question = text.c_str();
                return answer;
            },
            [&](bool sent, const kel::base::CStringUtf8& text) {
                told.emplace_back(sent, text.c_str());
            });
    }
    // The trailing slash matters: callers append file names directly.
    kel::base::CStringUtf8 folder() const { return fromQString(m_dir.path()) + "/"; }

    QTemporaryDir m_dir;
    ReportEndpoint endpoint;
    Zevaz::cc::CCrashUploadTarget target;
    std::string question;
    std::vector<std::pair<bool, std::string>> told;  // the outcomes the player was told
};

TEST_F(CrashUploadTest, DeclinedReportStaysAndNothingIsSent) {
    EXPECT_FALSE(offer(false));
    EXPECT_NE(question.find("DUMP-1-2-20260301-100000-42.dmp"), std::string::npos);
    EXPECT_NE(question.find("log1.txt"), std::string::npos);
    EXPECT_TRUE(exists("DUMP-1-2-20260301-100000-42.dmp"));
    EXPECT_EQ(endpoint.posts.load(), 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(CrashUploadTest, AcceptedReportIsSentOverHttpsAndRemoved) {
    EXPECT_TRUE(offer(true));
    EXPECT_EQ(endpoint.posts.load(), 1);
    EXPECT_EQ(endpoint.version, "6.9.9.13a3eaf3");
    EXPECT_EQ(endpoint.hash, QCryptographicHash::hash("6.9.9.13a3eaf3k3y", QCryptographicHash::Md5)
                                 .toHex()
                                 .toStdString());
    // The report travels as a zip under its own base name, and after success neither the zip nor
    // the report remains.
    EXPECT_EQ(endpoint.fileName, "DUMP-1-2-20260301-100000-42.zip");
    EXPECT_FALSE(exists("DUMP-1-2-20260301-100000-42.dmp"));
    EXPECT_FALSE(exists("DUMP-1-2-20260301-100000-42.zip"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].first);
}

TEST_F(CrashUploadTest, RefusedOrUnverifiedUploadsKeepTheFiles) {
    const struct {
        const char* name;
        int status;
        const char* answer;
        bool trusted;
    } cases[] = {
        {"server error", 500, "ok:0:success", true},
        {"other answer", 200, "ok:0:success\n", true},
        {"unknown authority", 200, "ok:0:success", false},
    };
    for (const auto& c : cases) {
        {
            // The lock ends with this block: held during the offer, it would block the handler,
            // and the upload would wait for an answer that cannot come.
            std::lock_guard<std::mutex> lock(endpoint.m_mutex);
            endpoint.status = c.status;
            endpoint.answer = c.answer;
        }
        // Nothing puts the authority back, so this case has to stay last.
        if (!c.trusted)
            target.extraAuthorities.clear();
        told.clear();
        EXPECT_FALSE(offer(true)) << c.name;
        // The report is written only in SetUp, so the next case also depends on it still being
        // here.
        EXPECT_TRUE(exists("DUMP-1-2-20260301-100000-42.dmp")) << c.name;
        // The player hears of it, with the file to send by hand.
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_FALSE(told[0].first) << c.name;
    }
    // Plain http gives false too, even for a file that exists.
    target.url = "http://127.0.0.1:1/crash";
    EXPECT_FALSE(Zevaz::cc::uploadCrashReport(folder() + "logs/log1.txt", target));
}

// The key is the installation's, never the program's: the one Client.ini names signs the
// report; without one the player is not asked, nothing goes and the log says why, once.
TEST_F(CrashUploadTest, TheKeyComesFromTheInstallationAndWithoutOneNothingIsSent) {
    QDir(m_dir.path()).mkpath("content/certs");
    write("content/certs/ca-certificate.crt",
          QByteArray::fromStdString(std::string(vztest::testRoomPem("tls_ca.pem").c_str())));
    const kel::base::CStringUtf8 content = folder() + "content/";
    // Each call rewrites Client.ini and builds a new target from it, so one test can go through
    // both installations.
    const auto installed = [&](const QByteArray& ini) {
        write("content/Client.ini", ini);
        Zevaz::cc::CCrashUploadTarget made = Zevaz::cc::crashUploadTarget(
            content + "Client.ini", content, endpoint.url(), "6.9.9.13a3eaf3");
        made.timeoutMs = 10000;
        return made;
    };

    // Captures from before the first target is built to the end, so the last check covers both the
    // run without a key and the one with it.
    vztest::LogCapture log;
    target = installed("[Settings]\nlocale=en\n");
    EXPECT_TRUE(target.key.isEmpty());
    EXPECT_FALSE(offer(true));
    EXPECT_TRUE(question.empty()) << "asked though nothing could be sent";
    EXPECT_EQ(endpoint.posts.load(), 0);
    EXPECT_TRUE(exists("DUMP-1-2-20260301-100000-42.dmp"));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(log.count("names no crash-report key"), 1) << log.captured();

    // The offer without a key left the report in place, so this one has it to send.
    target = installed("[CrashReport]\nKey=Inst4ll3dK3y\n");
    EXPECT_FALSE(target.extraAuthorities.isEmpty()) << "the content's own authority";
    EXPECT_TRUE(offer(true));
    EXPECT_EQ(endpoint.posts.load(), 1);
    EXPECT_EQ(endpoint.hash,
              QCryptographicHash::hash("6.9.9.13a3eaf3Inst4ll3dK3y", QCryptographicHash::Md5)
                  .toHex()
                  .toStdString());
    EXPECT_EQ(log.captured().find("Inst4ll3dK3y"), std::string::npos) << "the key is never logged";
}

}  // namespace
