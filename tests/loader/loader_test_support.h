#pragma once

// A local update server for the loader's tests (files of a folder behind a manifest, with the
// peak number of parallel downloads) and a loader session run to its end on this thread.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "loader/session/LoaderSession.h"
#include "services/common/QtText.h"
#include "support/web/TestWebServer.h"
#include "tests/support/TestData.h"
#include "tests/support/qt/CopyFolder.h"

namespace vztest {

inline void writeBytes(const std::string& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string readBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

inline bool exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

// Runs the GUI thread's events until done or about limitMs have gone.
template <class Done>
bool spinUntil(Done done, int limitMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The test authority's certificate, which vouches for the https update servers below.
inline QByteArray testAuthorityPem() {
    return QByteArray::fromStdString(readData("tls_ca.pem"));
}

// A network client that trusts the test authority, as the loader trusts the system's.
inline void trustTestAuthority(Zevaz::cc::CNetworkClient& client) {
    client.addTrustedAuthorities(testAuthorityPem());
}

// An update server on 127.0.0.1: "ping", "content/Loader.ini" and the files of sections; https
// unless asked for plain http.
class CLocalUpdateServer {
public:
    explicit CLocalUpdateServer(CTestWebServer::EScheme scheme = CTestWebServer::EScheme::https)
        : m_server(scheme) {
        m_server.route("GET", "/ping", CScriptedReply::text("OK"));
    }
    // Stalled answers go before the server stops.
    ~CLocalUpdateServer() { releaseStalls(); }

    std::string address() const { return m_server.baseUrl() + "/"; }
    std::string pingAddress() const { return m_server.baseUrl() + "/ping"; }
    CTestWebServer& web() { return m_server; }

    // A file at a path below the server ("content/a.png" or "VostraZevaz"); each answer is
    // held back a little so that parallel transfers overlap.
    void serveFile(const std::string& path, const std::string& body, int status = 200) {
        m_server.route("GET", "/" + path, [this, body, status](const CRecordedRequest&) {
            const int now = ++m_inFlight;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_peak = std::max(m_peak, now);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            --m_inFlight;
            CScriptedReply reply = CScriptedReply::bytes(body, "application/octet-stream");
            reply.status = status;
            return reply;
        });
    }
    // A file whose answer is held back until releaseStalls (or the server's end): a download
    // that never finishes on its own.
    void stallFile(const std::string& path, const std::string& body) {
        m_server.route("GET", "/" + path, [this, body](const CRecordedRequest&) {
            std::unique_lock<std::mutex> lock(m_lock);
            ++m_stalled;
            m_stallWake.notify_all();
            m_stallWake.wait(lock, [this] { return m_released; });
            return CScriptedReply::bytes(body, "application/octet-stream");
        });
    }
    void releaseStalls() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_released = true;
        m_stallWake.notify_all();
    }
    // Requests held back so far.
    int stalledRequests() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_stalled;
    }
    void serveManifest(const std::string& text) {
        m_server.route("GET", "/content/Loader.ini", CScriptedReply::text(text));
    }
    int peakInFlight() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_peak;
    }
    // Requests for paths other than the ping and the manifest.
    std::size_t fileRequests() const {
        std::size_t count = 0;
        for (const CRecordedRequest& request : m_server.requests())
            count += request.path != "/ping" && request.path != "/content/Loader.ini" ? 1 : 0;
        return count;
    }

private:
    CTestWebServer m_server;
    std::atomic<int> m_inFlight{0};
    mutable std::mutex m_lock;
    int m_peak = 0;
    std::condition_variable m_stallWake;
    int m_stalled = 0;
    bool m_released = false;
};

// Serves 10 content files ("skins/base/f<i>.png") and 2 application files ("lib/part<i>.so")
// at revision rev; content file stalled (when given) never answers on its own. Returns the
// manifest.
inline std::string serveTwelveFiles(CLocalUpdateServer& server, int rev, int stalled = -1) {
    std::string manifest = "[Content]\nLoader.ini=1\n";
    for (int i = 0; i < 10; ++i) {
        const std::string key = "skins/base/f" + std::to_string(i) + ".png";
        if (i == stalled)
            server.stallFile("content/" + key, "content " + std::to_string(i));
        else
            server.serveFile("content/" + key, "content " + std::to_string(i));
        manifest += key + "=" + std::to_string(rev) + "\n";
    }
    manifest += "[App-Linux64]\n";
    for (int i = 0; i < 2; ++i) {
        const std::string key = "lib/part" + std::to_string(i) + ".so";
        server.serveFile(key, "binary " + std::to_string(i));
        manifest += key + "=" + std::to_string(rev) + "\n";
    }
    server.serveManifest(manifest);
    return manifest;
}

// A fake client at path: a script that writes its arguments, one a line, into argsFile.
inline void writeFakeClient(const std::string& path, const std::string& argsFile) {
    // Written beside and renamed: a test that sees the file reads it whole.
    writeBytes(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argsFile + ".part' && mv '" +
                         argsFile + ".part' '" + argsFile + "'\n");
    QFile::setPermissions(QString::fromStdString(path),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The environment of a Loader started as a child: its data, settings and single-instance
// folders below root, offscreen windows.
inline QProcessEnvironment loaderProcessEnvironment(const std::string& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(root + "xdg"));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(root + "config"));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root + "run"));
    env.insert("HOME", QString::fromStdString(root));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(QString::fromStdString(root + "run"));
    return env;
}

}  // namespace vztest
