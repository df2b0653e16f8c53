#pragma once

// A local update server for the loader's tests (files of a folder behind a manifest, with the
// peak number of parallel downloads) and a loader session run to its end on this thread.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "loader/session/LoaderSession.h"
#include "services/common/QtText.h"
#include "support/web/TestWebServer.h"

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

// Runs the GUI thread's events until done or about 20 s have gone.
template <class Done>
bool spinUntil(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// An update server on 127.0.0.1: "ping", "content/Loader.ini" and the files of sections.
class CLocalUpdateServer {
public:
    CLocalUpdateServer() : m_server(CTestWebServer::EScheme::http) {
        m_server.route("GET", "/ping", CScriptedReply::text("OK"));
    }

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
};

}  // namespace vztest
