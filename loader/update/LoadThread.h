#pragma once

#include <QList>
#include <QSslCertificate>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"
#include "loader/update/FileDownload.h"
#include "loader/update/RefusedUpdates.h"
#include "loader/update/UpdateProgress.h"
#include "services/update/ContentInstall.h"
#include "services/update/UpdateFileList.h"

namespace Zevaz {
namespace cc {

// The number of downloads the update thread runs at once; 1 until the loader sets it.
std::int32_t maxParallelDownloads();
void setMaxParallelDownloads(std::int32_t count);

// The platform's own sections of the update manifest.
extern const char* const kAppPlatformSection;      // "App-Linux64"
extern const char* const kVersionPlatformSection;  // "Version-Linux64"
extern const char* const kManifestName;            // "Loader.ini"

// The state of the update passes that the thread's owner reads while a pass runs; only the
// worker writes it, apart from the cancel request.
class CUpdater {
public:
    bool isRunning() const { return m_running; }
    bool isRestartScheduled() const { return m_restartScheduled; }
    // The restart helper took the pending files over (and starts the client itself).
    bool isRestartStarted() const { return m_restartStarted; }
    std::int32_t state() const { return m_state; }

protected:
    CUpdater() = default;
    ~CUpdater() = default;
    CUpdater(const CUpdater&) = delete;
    CUpdater& operator=(const CUpdater&) = delete;

    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_running{false};
    std::atomic<std::int32_t> m_state{updateInitializing};
    std::atomic<bool> m_restartScheduled{false};
    std::atomic<bool> m_restartStarted{false};
};

// The update thread's pass: ping, check, download, install. run() is the thread's body; the
// network client lives on another thread (the GUI thread), whose event loop must run while
// a pass does: the transfers are handed to it and polled from here.
class CLoadThread : public IDownloadNotifier, public CUpdater {
public:
    // Starts the replacement of files the install could not put in place (a helper started
    // with an argument array, never a shell); true when it started. Without one set nothing
    // is started and the pending list stays for the client's next start.
    using RestartStarter = std::function<bool(const std::vector<CUpdateMove>& moves)>;

    CLoadThread(IUpdateProgressNotifier* progress, CNetworkClient& client,
                const CInstallFolders& folders);
    ~CLoadThread() override;
    CLoadThread(const CLoadThread&) = delete;
    CLoadThread& operator=(const CLoadThread&) = delete;

    // The pass loop; always 0.
    int run();
    // Only before the thread starts, or while it waits in a blocking report.
    void setServer(const kel::base::CStringUtf8& serverUrl, const kel::base::CStringUtf8& pingUrl);
    void requestCancel();
    void throwIfCanceled() const;

    void setPollInterval(std::int32_t milliseconds) { m_pollMs = milliseconds; }
    void setRestartStarter(RestartStarter starter) { m_restartStarter = std::move(starter); }

    // The steps of a pass (public for their tests).
    void ping();
    void checkForUpdates(SectionMap& installList, SectionMap& serverFiles);
    void downloadFiles(const SectionMap& installList);
    // Over plain http: takes out of installList the downloaded content packages that would
    // unpack onto a protected path (their temporary files go) and keeps their local
    // revisions in the manifest to install.
    void refuseUntrustedPackages(SectionMap& installList, const SectionMap& serverFiles);
    // Over https: takes out of installList the downloaded authority, and the content packages
    // carrying one, that do not vouch for the server they came from (their temporary files
    // go); the installed authority stays.
    void refuseUnverifiedAuthorities(SectionMap& installList);
    // Over https: deletes the content files that the server's list names neither itself nor
    // through a package it lists, but for the trust files and Client.ini, which an update
    // only ever replaces; logs what it deleted and what it kept. Over plain http nothing is
    // deleted.
    void removeObsoleteContent(const SectionMap& serverFiles);
    void installWithRestart(const SectionMap& installList);
    // The list's temporary files, and what a transfer into them left.
    void removeTempFiles(const SectionMap& list) const;

    // Raises EIncorrectVersionError when the server's major version in section is higher
    // than the local one, or the local list lacks what the server has.
    static void checkMajorVersion(const kel::base::CStringUtf8& section, const SectionMap& local,
                                  const SectionMap& server);
    // Adds to installList the server's files that are newer or missing on disk; a content
    // package is missing unless its record names it with every file it unpacked.
    void selectFiles(const SectionMap& local, const SectionMap& server,
                     SectionMap& installList) const;
    // The path shown for a file: its ".tmp" cut, relative to its section's folder.
    kel::base::CStringUtf8 displayName(const kel::base::CStringUtf8& path) const;

    void onDownloadProgress(CFileDownload* download, const kel::base::CStringUtf8& path,
                            std::int32_t value, std::int32_t maximum) override;
    void checkReply(CFileDownload* download, const kel::base::CStringUtf8& text) override;

    // The ping's reply forms: "ok", "ok:0:success" or a JSON object with "code":0.
    static bool isGoodPingReply(const kel::base::CStringUtf8& text);
    // A server whose https certificate the network client verifies. Over plain http nothing
    // vouches for what arrives: a pass then takes content files only, none of the protected
    // ones (isProtectedContentPath), and of the server's manifest only its content list; it
    // deletes nothing.
    static bool isVerifiedServer(const kel::base::CStringUtf8& serverUrl);

private:
    void report(std::int32_t value);
    // A pass that did not end installed: its downloads go, and every temporary file it made.
    void discardPass(const SectionMap& installList);
    // Over plain http: takes the program files and the protected content files out of
    // installList and writes the manifest to install; logs what was refused.
    void refuseUntrustedFiles(SectionMap& installList, const SectionMap& serverFiles);
    // The manifest a plain-http pass installs (plainPassManifest) over the server's copy.
    void writePlainPassManifest(const SectionMap& serverFiles,
                                const std::set<std::string>& refusedPackages) const;
    // Remembers what was refused this pass; a record that cannot be written is logged.
    void saveRefusals();
    // A download into the content folder that is the authority or a package.
    bool mayCarryAuthority(const kel::base::CStringUtf8& tempPath) const;
    void addDownload(CFileDownload* download);
    void removeDownload(CFileDownload* download);
    // Takes every download out of the list and deletes it.
    void dropDownloads();
    std::int32_t indexOfDownload(CFileDownload* download, std::int32_t& count) const;
    void sleepPoll() const;
    kel::base::CStringUtf8 serverUrl() const;
    kel::base::CStringUtf8 pingUrl() const;

    IUpdateProgressNotifier* const m_progress;
    CNetworkClient& m_client;
    const CInstallFolders m_folders;

    mutable std::mutex m_downloadsLock;
    std::vector<CFileDownload*> m_activeDownloads;  // owned

    mutable std::mutex m_addressLock;
    kel::base::CStringUtf8 m_serverUrl;
    kel::base::CStringUtf8 m_pingUrl;

    // Worker only: what earlier passes refused, and the chains the server presented for the
    // downloads that may carry an authority, by temporary file.
    CRefusedUpdates m_refused;
    std::map<std::string, QList<QSslCertificate>> m_presentedChains;

    std::int32_t m_pollMs = 100;
    RestartStarter m_restartStarter;
};

}  // namespace cc
}  // namespace Zevaz
