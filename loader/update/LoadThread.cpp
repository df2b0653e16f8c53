/*
 * Runs update passes against the content server until the notifier wants no more of them. A pass
 * pings, compares the server's manifest with the installed one, downloads what differs into ".tmp"
 * files, refuses what the server may not change, and then installs directly or through a restart.
 * Cancels and errors travel as exceptions to run(), which discards the pass's downloads and
 * temporary files. The network thread calls back during transfers; m_state decides which callbacks
 * count, and m_downloadsLock guards the list of active downloads. The refusals are made after the
 * transfers and before the install, so a refused file is gone before anything is put in place.
 */
#include "loader/update/LoadThread.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <QFile>
#include <QUrl>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"
#include "loader/update/AuthorityCheck.h"
#include "loader/update/UpdateTrust.h"
#include "services/archive/ZipArchive.h"
#include "services/common/QtText.h"
#include "services/common/SafeFiles.h"
#include "services/system/AppFolders.h"
#include "services/update/ContentPackages.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

const char* const kAppPlatformSection = "App-Linux64";
const char* const kVersionPlatformSection = "Version-Linux64";
// The same name serves the installed list in the content folder and the server's list below
// "content/". The server's copy lands beside the installed one with kTempSuffix.
const char* const kManifestName = "Loader.ini";

namespace {

kel::base::logging::CLogger s_log("CC.LoadThread");

// mayCarryAuthority() cuts exactly four characters off a path for this suffix, so the two must
// change together.
constexpr const char* kTempSuffix = ".tmp";
// What the network client writes a download into until it has all of it.
constexpr const char* kDownloadingSuffix = ".downloading";
constexpr const char* kOperationFailed = "error-message.operation-failed";

// One limit for the whole process, read afresh at every job of downloadFiles(), so a change takes
// effect in a running pass.
std::atomic<std::int32_t> s_maxParallelDownloads{1};

bool pathExists(const CStringUtf8& path) {
    // lstat looks at the entry itself, so a link counts as existing even when its target is gone.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The text after the last dot of the last level; empty without one.
std::string suffixOf(const std::string& key) {
    const std::size_t slash = key.find_last_of('/');
    const std::size_t dot = key.find_last_of('.');
    // A dot in a folder name is no suffix: "v1.2/readme" has its last dot before the slash and
    // gives "", while "maps/a.zip" gives "zip".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return key.substr(dot + 1);
}

std::string lowered(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values that bytes above
    // 0x7f have in a signed char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The text without the first occurrence of cut (addresses stay out of shown messages).
CStringUtf8 without(const CStringUtf8& text, const CStringUtf8& cut) {
    std::string s = text.c_str();
    const std::string c = cut.c_str();
    const std::size_t at = c.empty() ? std::string::npos : s.find(c);
    if (at != std::string::npos)
        s.erase(at, c.size());
    return CStringUtf8(s.c_str());
}

// Manifests may write keys with back-slashes; on disk and on the server they are "/" levels.
void normaliseKeys(SectionMap& list) {
    for (auto& section : list) {
        FileRevisionMap normalised;
        for (const auto& entry : section.second) {
            const CStringUtf8 key = entry.first.replaced('\\', '/');
            // Two spellings of one file may meet here. The higher revision wins whatever the order
            // of the map: "a\b" at 3 and "a/b" at 5 leave "a/b" at 5.
            auto it = normalised.find(key);
            if (it == normalised.end() || it->second < entry.second)
                normalised[key] = entry.second;
        }
        section.second = std::move(normalised);
    }
}

// The found flag tells a major version of 0 from a missing one. "Major" is tried first, so it wins
// when a section has both spellings.
std::int32_t majorOf(const FileRevisionMap& section, bool& found) {
    for (const char* key : {"Major", "major"}) {
        auto it = section.find(key);
        if (it != section.end()) {
            found = true;
            return it->second;
        }
    }
    found = false;
    return 0;
}

// Sections whose files belong to the program. Over plain http they are refused as a whole, whereas
// content is judged file by file.
bool isProgramSection(const std::string& name) {
    return name == "App" || name == kAppPlatformSection;
}

// The whole file; empty when it cannot be read.
std::string readText(const CStringUtf8& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void throwVersionError() {
    // run() treats this exception type apart from other errors: its text is shown, the pass ends
    // as canceled and no retry is offered.
    throw kel::base::EIncorrectVersionError(formatWithArg1(
        globalStrings().text("common-string.ask-install-new-version"), kProductName));
}

// The entries of a section in a fixed order (the map itself is unordered).
std::vector<std::pair<CStringUtf8, std::int32_t>> sortedEntries(const FileRevisionMap& map) {
    // Jobs, moves and log lines built from this copy come out alike in every pass, and a caller
    // may erase from the map while it walks the copy.
    std::vector<std::pair<CStringUtf8, std::int32_t>> entries(map.begin(), map.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::strcmp(a.first.c_str(), b.first.c_str()) < 0;
    });
    return entries;
}

// The file's first bytes, at most kMaxAuthorityBytes; empty when it cannot be read.
QByteArray readAuthority(const CStringUtf8& path) {
    QFile file(toQString(path));
    return file.open(QIODevice::ReadOnly) ? file.read(kMaxAuthorityBytes) : QByteArray();
}

// The authorities a downloaded content package would unpack (folderPrefix: the folder of its
// key, "" or ending with "/"). One that cannot be read comes back empty, which no check passes.
std::vector<QByteArray> packageAuthorities(const CStringUtf8& archivePath,
                                           const std::string& folderPrefix) {
    std::vector<QByteArray> found;
    try {
        CZipArchive archive(CZipArchive::kModeRead, archivePath);
        const std::int32_t count = archive.itemCount();
        for (std::int32_t i = 0; i < count; ++i) {
            // The entry is judged by where it would land: "ca-certificate.crt" inside
            // "certs/pack.zip" becomes "certs/ca-certificate.crt" and matches, while the same
            // entry in a package at the top level does not.
            if (!isAuthorityPath(folderPrefix + archive.itemName(i).c_str()))
                continue;
            // The entry is unpacked to a scratch file beside the archive, which is removed after
            // each entry, also when the extraction threw.
            const CStringUtf8 scratch = archivePath + ".authority";
            QByteArray pem;
            try {
                archive.extractItem(i, scratch, static_cast<std::uint64_t>(kMaxAuthorityBytes));
                pem = readAuthority(scratch);
            } catch (const std::exception&) {
                // too large or broken: refused below
            }
            removeFile(scratch);
            found.push_back(pem);
        }
    } catch (const std::exception&) {
        // unreadable: its unpack fails on its own
    }
    return found;
}

// Server-sent names reach the log without control characters.
std::string printable(std::string name) {
    // A line break in a name would otherwise start a log line of its own: "a\nb" is logged as
    // "a?b". Bytes from 0x80 up pass, so UTF-8 names stay readable.
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return name;
}

// A server's list may name thousands of files: a log line names the first ones and counts
// the rest.
constexpr std::size_t kNamesLogged = 50;

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamesLogged; ++i)
        text += (text.empty() ? "" : ", ") + printable(names[i]);
    // With 53 names the text holds the first 50 and ends in " and 3 more".
    if (names.size() > kNamesLogged)
        text += " and " + std::to_string(names.size() - kNamesLogged) + " more";
    return text;
}

}  // namespace

std::int32_t maxParallelDownloads() {
    return s_maxParallelDownloads;
}

void setMaxParallelDownloads(std::int32_t count) {
    // Zero or a negative count becomes 1.
    s_maxParallelDownloads = std::max(1, count);
}

CLoadThread::CLoadThread(IUpdateProgressNotifier* progress, CNetworkClient& client,
                         const CInstallFolders& folders)
    : m_progress(progress), m_client(client), m_folders(folders), m_refused(folders) {}

CLoadThread::~CLoadThread() {
    // This object is the notifier of its downloads, so they are canceled and deleted while it can
    // still take a callback.
    dropDownloads();
}

void CLoadThread::setServer(const CStringUtf8& serverUrl, const CStringUtf8& pingUrl) {
    std::lock_guard<std::mutex> guard(m_addressLock);
    m_serverUrl = serverUrl.endsWith("/") ? serverUrl : serverUrl + "/";
    m_pingUrl = pingUrl;
}

CStringUtf8 CLoadThread::serverUrl() const {
    // Returned by value, so the caller's text stays the same when setServer() runs meanwhile on
    // another thread.
    std::lock_guard<std::mutex> guard(m_addressLock);
    return m_serverUrl;
}

CStringUtf8 CLoadThread::pingUrl() const {
    std::lock_guard<std::mutex> guard(m_addressLock);
    return m_pingUrl;
}

void CLoadThread::requestCancel() {
    // The flag ends the pass at its next throwIfCanceled(). Passing the cancel on to the downloads
    // is needed as well, since a start(true) already waiting looks at the download's own flag and
    // not at this one.
    m_cancelRequested = true;
    std::lock_guard<std::mutex> guard(m_downloadsLock);
    for (CFileDownload* download : m_activeDownloads) {
        if (!download->isFinished())
            download->requestCancel();
    }
}

void CLoadThread::throwIfCanceled() const {
    if (m_cancelRequested)
        throw CancelUpdate();
}

void CLoadThread::report(std::int32_t value) {
    // An empty name with index and count 0 marks a step of the whole pass; the reports of single
    // files come from onDownloadProgress().
    if (m_progress != nullptr)
        m_progress->onProgress(m_state, CStringUtf8(), 0, 0, value, kUpdateStepCount);
}

void CLoadThread::sleepPoll() const {
    std::this_thread::sleep_for(std::chrono::milliseconds(m_pollMs));
}

int CLoadThread::run() {
    m_running = true;
    CStringUtf8 message;
    for (;;) {
        // Declared inside the loop so that a retry starts from empty lists, and outside the try so
        // that the handlers can still find the temporary files of a failed pass.
        SectionMap installList;
        SectionMap serverFiles;
        bool mayRetry = true;
        std::int32_t finalState = updateDone;
        try {
            throwIfCanceled();
            ping();
            checkForUpdates(installList, serverFiles);
            downloadFiles(installList);
            // Over https the server may replace protected files, so what remains to be checked is
            // that a new authority still fits that server. Over plain http, packages that carry
            // protected files are refused. Both look into downloaded files, so they must follow
            // downloadFiles().
            if (isVerifiedServer(serverUrl()))
                refuseUnverifiedAuthorities(installList);
            else
                refuseUntrustedPackages(installList, serverFiles);
            saveRefusals();

            SectionMap pending;
            SectionMap scratch;
            // Entries still standing in the list at updateListPath join this pass. For a key in
            // both lists the higher revision counts: 4 there and 6 here stays 6, while 7 there
            // replaces the 6.
            readUpdateFileList(m_folders.updateListPath, pending, scratch);
            for (const auto& section : pending) {
                FileRevisionMap& target = installList[section.first];
                for (const auto& entry : section.second) {
                    auto it = target.find(entry.first);
                    if (it == target.end() || it->second < entry.second)
                        target[entry.first] = entry.second;
                }
            }
            // selectFiles() makes an entry for each server section even when it selects nothing.
            // Without this step the list would not be empty after a check that found nothing new.
            for (auto it = installList.begin(); it != installList.end();)
                it = it->second.empty() ? installList.erase(it) : std::next(it);

            m_state = updateInstalling;
            report(7);
            if (!applyUpdateFileList(installList, true, m_folders))
                throw kel::base::ELogicError(kOperationFailed);
            // Comes after the list has been applied, so a pass that fails or is canceled earlier
            // has deleted no content.
            removeObsoleteContent(serverFiles);
            // What is still in the list at this point goes the way of a restart.
            if (!installList.empty())
                installWithRestart(installList);
            message = CStringUtf8();
        } catch (const CancelUpdate&) {
            discardPass(installList);
            finalState = updateCanceled;
            message = CStringUtf8();
        } catch (const kel::base::EIncorrectVersionError& e) {
            // Another pass would meet the same versions, so this ends without asking for a retry.
            // The state is canceled, but unlike a cancel by the user it carries a message.
            discardPass(installList);
            finalState = updateCanceled;
            message = e.message();
            mayRetry = false;
        } catch (const std::exception& e) {
            discardPass(installList);
            finalState = updateFailed;
            message = e.what();
            KEL_LOG_WARN(s_log, "Update pass failed: ", e.what());
        }
        // The last step is reported for every outcome, so the progress display does not stop
        // halfway after an error.
        report(kUpdateStepCount);
        if (m_progress == nullptr)
            break;
        m_progress->onFinished(finalState, message);
        // Asked after a successful pass too: the notifier has to answer false for the thread to
        // end.
        if (!mayRetry || !m_progress->askRetry())
            break;
    }
    m_running = false;
    // The result is 0 whatever happened; the outcome is told through onFinished().
    return 0;
}

void CLoadThread::removeTempFiles(const SectionMap& list) const {
    for (const auto& section : list) {
        const CStringUtf8 folder = sectionFolder(section.first, m_folders);
        for (const auto& entry : section.second) {
            // A key with ".." levels would make the removal below reach outside the section's
            // folder.
            if (!isSafeRelativePath(entry.first))
                continue;
            const CStringUtf8 temp = folder + entry.first + kTempSuffix;
            removeFile(temp);
            removeFile(temp + kDownloadingSuffix);  // a transfer cut before its end
        }
    }
}

void CLoadThread::discardPass(const SectionMap& installList) {
    // The transfers are canceled first, so that none is still writing a file that is about to be
    // removed.
    dropDownloads();
    removeTempFiles(installList);
    // The server's manifest is fetched whether or not the check selects it: a pass that did
    // not install it leaves no copy behind.
    removeTempFiles(SectionMap{{"Content", {{kManifestName, 1}}}});
}

// ---- downloads -------------------------------------------------------------------------

void CLoadThread::addDownload(CFileDownload* download) {
    std::lock_guard<std::mutex> guard(m_downloadsLock);
    m_activeDownloads.push_back(download);
}

void CLoadThread::removeDownload(CFileDownload* download) {
    {
        std::lock_guard<std::mutex> guard(m_downloadsLock);
        // The download leaves the list before it is deleted. requestCancel() walks the list under
        // the same lock and so does not meet a deleted one.
        m_activeDownloads.erase(
            std::remove(m_activeDownloads.begin(), m_activeDownloads.end(), download),
            m_activeDownloads.end());
    }
    // Outside the lock: deleting an unfinished download calls into the network client, whose
    // thread may be in onDownloadProgress() waiting for this very lock.
    delete download;
}

void CLoadThread::dropDownloads() {
    std::vector<CFileDownload*> dropped;
    {
        std::lock_guard<std::mutex> guard(m_downloadsLock);
        // Only the list is emptied under the lock; the deletes follow without it, for the same
        // reason as in removeDownload().
        dropped.swap(m_activeDownloads);
    }
    for (CFileDownload* download : dropped)
        delete download;  // an unfinished one cancels its request first
}

// For a download that is not in the list the index equals the count. Callers that want just the
// count pass a null pointer.
std::int32_t CLoadThread::indexOfDownload(CFileDownload* download, std::int32_t& count) const {
    std::lock_guard<std::mutex> guard(m_downloadsLock);
    count = static_cast<std::int32_t>(m_activeDownloads.size());
    auto it = std::find(m_activeDownloads.begin(), m_activeDownloads.end(), download);
    return static_cast<std::int32_t>(it - m_activeDownloads.begin());
}

void CLoadThread::onDownloadProgress(CFileDownload* download, const CStringUtf8& path,
                                     std::int32_t value, std::int32_t maximum) {
    // The transfers of the ping and of the manifest report here as well, but they are steps of the
    // pass and not files, so the state filters them out.
    if (m_state != updateDownloading || m_progress == nullptr)
        return;
    std::int32_t count = 0;
    const std::int32_t index = indexOfDownload(download, count);
    // The download has already left the list, so there is no position to report.
    if (index >= count)
        return;
    m_progress->onProgress(updateDownloading, displayName(path), index, count, value, maximum);
}

bool CLoadThread::isVerifiedServer(const CStringUtf8& serverUrl) {
    return serverUrl.toLower().startsWith("https://");
}

bool CLoadThread::isGoodPingReply(const CStringUtf8& text) {
    // Trimmed and lower-cased, so "OK" with a line break passes. The JSON form is matched as text
    // without parsing: {"Code":0,"msg":"x"} is accepted, and the field has to stand without
    // blanks.
    const std::string reply = text.trimmed().toLower().c_str();
    if (reply == "ok" || reply == "ok:0:success")
        return true;
    return reply.size() >= 2 && reply.front() == '{' && reply.back() == '}' &&
           reply.find("\"code\":0") != std::string::npos;
}

void CLoadThread::checkReply(CFileDownload* download, const CStringUtf8& text) {
    // Downloads into files arrive here with their target path as text, which must not be taken for
    // a ping reply.
    if (m_state != updatePinging)
        return;
    // An error set here is stored before the download counts as finished, so ping() finds it once
    // its wait is over.
    if (!isGoodPingReply(text))
        download->setError(kOperationFailed);
}

CStringUtf8 CLoadThread::displayName(const CStringUtf8& path) const {
    std::string name = path.c_str();
    const std::size_t tmp = name.find(kTempSuffix);
    if (tmp != std::string::npos)
        name.erase(tmp);
    for (const char* section : {"Content", "App", kAppPlatformSection}) {
        // With the content folder "/c/", the path "/c/maps/a.pak.tmp" is shown as "maps/a.pak". A
        // path in none of the three folders is shown whole, less the suffix.
        const std::string folder = sectionFolder(section, m_folders).c_str();
        if (name.size() > folder.size() && name.compare(0, folder.size(), folder) == 0)
            return CStringUtf8(name.substr(folder.size()).c_str());
    }
    return CStringUtf8(name.c_str());
}

// ---- ping ------------------------------------------------------------------------------

void CLoadThread::ping() {
    const CStringUtf8 address = pingUrl();
    // Without a ping address the step is skipped, and the pass goes straight to the manifest.
    if (address.isEmpty())
        return;
    throwIfCanceled();
    m_state = updatePinging;
    report(0);
    auto* download = new CFileDownload(m_client, address, CStringUtf8(), this);
    addDownload(download);
    download->start(true);
    throwIfCanceled();  // the download goes with the pass's cleanup
    // Copied out first, as the next line deletes the download that holds it.
    const CStringUtf8 error = download->errorText();
    removeDownload(download);
    if (!error.isEmpty())
        throw kel::base::ELogicError(without(error, address));
    // This tells the notifier that the ping step is over, not the pass: the state passed is still
    // updatePinging.
    if (m_progress != nullptr)
        m_progress->onFinished(m_state, CStringUtf8());
}

// ---- check -----------------------------------------------------------------------------

void CLoadThread::checkForUpdates(SectionMap& installList, SectionMap& serverFiles) {
    throwIfCanceled();
    m_state = updateChecking;
    report(1);

    const CStringUtf8 manifest = m_folders.contentFolder + kManifestName;
    SectionMap localFiles;
    SectionMap localVersions;
    readUpdateFileList(manifest, localFiles, localVersions);
    // Both lists get the same key form. Otherwise "a\b" here and "a/b" on the server would look
    // like two files and be fetched again.
    normaliseKeys(localFiles);
    report(2);
    throwIfCanceled();

    const CStringUtf8 server = serverUrl();
    createDirectories(m_folders.contentFolder);
    // The server's list goes beside the installed one, which stays untouched and is read again
    // later for comparison.
    auto* download = new CFileDownload(m_client, server + "content/" + kManifestName,
                                       manifest + kTempSuffix, this);
    addDownload(download);
    download->start(true);
    throwIfCanceled();  // the download goes with the pass's cleanup
    const CStringUtf8 error = download->errorText();
    removeDownload(download);
    if (!error.isEmpty())
        throw kel::base::ELogicError(without(error, server));
    report(3);

    serverFiles.clear();
    SectionMap serverVersions;
    readUpdateFileList(manifest + kTempSuffix, serverFiles, serverVersions);
    normaliseKeys(serverFiles);
    auto content = serverFiles.find("Content");
    const auto badResponse = [] {
        return kel::base::ELogicError(
            globalStrings().text("common-string.incorrect-update-server-response"));
    };
    // An answer that is no manifest ends the pass here. An empty Content section must not get
    // through either: removeObsoleteContent() would then find almost nothing listed and clear the
    // folder.
    if (content == serverFiles.end() || content->second.empty())
        throw badResponse();
    // Nothing the server names may lead outside its section's folder.
    for (const auto& section : serverFiles) {
        for (const auto& entry : section.second) {
            const CStringUtf8 problem = relativePathProblem(entry.first);
            // One bad key refuses the whole manifest; the rest of such a list is not used.
            if (!problem.isEmpty()) {
                KEL_LOG_WARN(s_log, "Update manifest refused: ", problem);
                throw badResponse();
            }
        }
    }
    report(4);
    throwIfCanceled();

    // The versions are compared before anything is selected, so an installation that is too old
    // downloads nothing beyond the manifest.
    checkMajorVersion("Version", localVersions, serverVersions);
    throwIfCanceled();
    checkMajorVersion(kVersionPlatformSection, localVersions, serverVersions);
    throwIfCanceled();
    selectFiles(localFiles, serverFiles, installList);
    // The order counts. The record is loaded for this kind of server and matched with the offered
    // files before it thins out the selection. refuseUntrustedFiles() comes after that, because
    // the manifest it writes takes in the refused keys of the record.
    m_refused.load(isVerifiedServer(server));
    m_refused.keepOffered(serverFiles);
    const std::vector<std::string> skipped = m_refused.skipRefused(installList);
    if (!skipped.empty())
        KEL_LOG_INFO(s_log, "Update: not fetched again (refused at this revision before): ",
                     joined(skipped));
    if (!isVerifiedServer(server))
        refuseUntrustedFiles(installList, serverFiles);
    throwIfCanceled();
    report(5);
}

void CLoadThread::writePlainPassManifest(const SectionMap& serverFiles,
                                         const std::set<std::string>& refusedPackages) const {
    const CStringUtf8 manifest = m_folders.contentFolder + kManifestName;
    SectionMap localFiles;
    SectionMap localVersions;
    readUpdateFileList(manifest, localFiles, localVersions);
    normaliseKeys(localFiles);
    auto server = serverFiles.find("Content");
    const std::string kept =
        plainPassManifest(server == serverFiles.end() ? FileRevisionMap() : server->second,
                          localFiles["Content"], readText(manifest), refusedPackages);
    // This replaces the server's text in the temporary file. downloadFiles() finds the file
    // present and does not fetch the manifest again, which would bring the server's text back.
    writeFileAtomically(manifest + kTempSuffix, kept.data(), kept.size());
}

void CLoadThread::refuseUntrustedFiles(SectionMap& installList, const SectionMap& serverFiles) {
    std::vector<std::string> refused;
    for (auto it = installList.begin(); it != installList.end();) {
        const std::string section = it->first.c_str();
        const bool program = isProgramSection(section);
        for (auto entry = it->second.begin(); entry != it->second.end();) {
            const std::string key = entry->first.c_str();
            // Unprotected content is the one thing that stays selected here. Packages pass as
            // well, as their contents are not known before the download; refuseUntrustedPackages()
            // looks into them later.
            if (!program && !isProtectedContentPath(key)) {
                ++entry;
                continue;
            }
            // The manifest itself is installed, in the form written below.
            if (key != kManifestName)
                refused.push_back(program ? key + " [" + section + "]" : key);
            entry = it->second.erase(entry);
        }
        // A program section goes as a whole, while a content section stays even if it is now
        // empty.
        it = program ? installList.erase(it) : std::next(it);
    }

    const CStringUtf8 manifest = m_folders.contentFolder + kManifestName;
    // The settings are compared while the temporary file still holds the server's own text;
    // writePlainPassManifest() below overwrites it.
    for (const std::string& section :
         changedSettingSections(readText(manifest + kTempSuffix), readText(manifest)))
        refused.push_back("the manifest's [" + section + "]");
    writePlainPassManifest(serverFiles, m_refused.contentKeys());

    if (refused.empty())
        return;
    std::sort(refused.begin(), refused.end());
    std::string names;
    for (const std::string& name : refused)
        names += (names.empty() ? "" : ", ") + name;
    KEL_LOG_WARN(s_log,
                 "Update over plain http: refused (only a verified https server may change "
                 "them): ",
                 names);
}

void CLoadThread::refuseUntrustedPackages(SectionMap& installList, const SectionMap& serverFiles) {
    auto content = installList.find("Content");
    if (content == installList.end())
        return;
    const CStringUtf8 folder = sectionFolder("Content", m_folders);
    std::set<std::string> refused;
    std::string names;
    for (const auto& entry : sortedEntries(content->second)) {
        const std::string key = entry.first.c_str();
        const CStringUtf8 temp = folder + entry.first + kTempSuffix;
        // An entry without a temporary file has brought nothing in this pass, so there is no
        // archive to open.
        if (lowered(suffixOf(key)) != "zip" || !pathExists(temp))
            continue;
        // The entries of a package land relative to its own folder: "maps/a.zip" gives the prefix
        // "maps/", and "a.zip" gives an empty one.
        const std::size_t slash = key.find_last_of('/');
        const std::vector<std::string> found = protectedPackageEntries(
            temp, slash == std::string::npos ? "" : key.substr(0, slash + 1));
        if (found.empty())
            continue;
        // A package is taken whole or not at all: a later https pass installs it whole.
        refused.insert(key);
        removeFile(temp);
        names += (names.empty() ? "" : "; ") + printable(key) + " (" + joined(found) + ")";
    }
    if (refused.empty())
        return;
    for (const std::string& key : refused) {
        auto entry = content->second.find(CStringUtf8(key.c_str()));
        // Key and revision are recorded before the erase, which invalidates the iterator. With the
        // record a later pass can skip this revision without fetching it again.
        m_refused.refuse("Content", entry->first, entry->second);
        content->second.erase(entry);
    }
    std::set<std::string> kept = m_refused.contentKeys();
    kept.insert(refused.begin(), refused.end());
    // The manifest was already written before the download, when these refusals were not known, so
    // it is written once more with them.
    writePlainPassManifest(serverFiles, kept);
    KEL_LOG_WARN(s_log,
                 "Update over plain http: packages refused (they carry files only a "
                 "verified https server may change): ",
                 names);
}

void CLoadThread::refuseUnverifiedAuthorities(SectionMap& installList) {
    auto content = installList.find("Content");
    if (content == installList.end())
        return;
    const CStringUtf8 folder = sectionFolder("Content", m_folders);
    // Just the host name, without scheme, port or path, as the certificate is checked against
    // that.
    const QString host = QUrl(toQString(serverUrl())).host();
    std::string names;
    for (const auto& entry : sortedEntries(content->second)) {
        const std::string key = entry.first.c_str();
        const bool package = lowered(suffixOf(key)) == "zip";
        const CStringUtf8 temp = folder + entry.first + kTempSuffix;
        // Other content cannot bring an authority and is passed over, as is an entry that has no
        // downloaded file.
        if ((!package && !isAuthorityPath(key)) || !pathExists(temp))
            continue;
        const std::size_t slash = key.find_last_of('/');
        const std::vector<QByteArray> authorities =
            package ? packageAuthorities(temp,
                                         slash == std::string::npos ? "" : key.substr(0, slash + 1))
                    : std::vector<QByteArray>{readAuthority(temp)};
        // The chain is the one presented for this very transfer, kept by downloadFiles() under the
        // same temporary path. Without a stored chain this gives an empty one.
        const QList<QSslCertificate> chain = m_presentedChains[temp.c_str()];
        std::string reason;
        bool verifies = true;
        // A package with no authority in it leaves the list empty and passes. With several, each
        // must verify; the first failure ends the checking, so the reason logged is that of the
        // one that failed.
        for (const QByteArray& pem : authorities)
            verifies = verifies && authorityVerifiesServer(pem, chain, host, reason);
        if (verifies)
            continue;
        // A package is taken whole or not at all, as over plain http.
        removeFile(temp);
        m_refused.refuse("Content", entry.first, entry.second);
        // The loop walks the copy made by sortedEntries(), so erasing from the map does not
        // disturb it.
        content->second.erase(entry.first);
        names += (names.empty() ? "" : "; ") + printable(key) + " (" + reason + ")";
    }
    if (!names.empty())
        KEL_LOG_WARN(s_log, "Update refused an authority that does not verify the update server ",
                     fromQString(host), " (the installed one stays): ", names);
}

bool CLoadThread::mayCarryAuthority(const CStringUtf8& tempPath) const {
    std::string path = tempPath.c_str();
    const std::string folder = sectionFolder("Content", m_folders).c_str();
    // The length is checked as well as the folder, since the subtraction below would wrap around
    // for a path shorter than folder and suffix together.
    if (path.compare(0, folder.size(), folder) != 0 || path.size() < folder.size() + 4)
        return false;
    // With the folder "/c/", the path "/c/a/b.zip.tmp" has 14 characters, so 14 - 3 - 4 = 7 are
    // taken from position 3: "a/b.zip".
    path = path.substr(folder.size(), path.size() - folder.size() - 4);  // the ".tmp" goes
    return isAuthorityPath(path) || lowered(suffixOf(path)) == "zip";
}

void CLoadThread::saveRefusals() {
    try {
        // A failed write is only logged: the refusals already hold for this pass, and a missing
        // record is no reason to give up the update.
        m_refused.save();
    } catch (const std::exception& e) {
        KEL_LOG_WARN(s_log, "The refused updates cannot be recorded in ", m_refused.path(), ": ",
                     e.what());
    }
}

void CLoadThread::checkMajorVersion(const CStringUtf8& section, const SectionMap& local,
                                    const SectionMap& server) {
    // The list reader gives every version section, empty when the manifest lacks it, so a
    // server section without a major version is no requirement.
    auto serverSection = server.find(section);
    if (serverSection == server.end())
        return;
    bool serverHas = false;
    const std::int32_t serverMajor = majorOf(serverSection->second, serverHas);
    if (!serverHas)
        return;
    auto localSection = local.find(section);
    bool localHas = false;
    const std::int32_t localMajor =
        localSection == local.end() ? 0 : majorOf(localSection->second, localHas);
    // An installation without a major version counts as too old once the server states one.
    // Otherwise only a higher server version is refused: 4 against 3 throws, while 3 against 3 or
    // 4 passes.
    if (!localHas || serverMajor > localMajor)
        throwVersionError();
}

void CLoadThread::selectFiles(const SectionMap& local, const SectionMap& server,
                              SectionMap& installList) const {
    SectionMap packages;  // read at the first content package met
    bool recorded = false;
    for (const auto& section : server) {
        FileRevisionMap& selected = installList[section.first];
        auto localSection = local.find(section.first);
        // Nothing of this section is recorded as installed, so all of it is selected without a
        // look at the disk.
        if (localSection == local.end()) {
            for (const auto& entry : section.second)
                selected[entry.first] = entry.second;
            continue;
        }
        const CStringUtf8 folder = sectionFolder(section.first, m_folders);
        const bool content = section.first.toLower() == "content";
        for (const auto& entry : section.second) {
            auto localEntry = localSection->second.find(entry.first);
            bool select =
                localEntry == localSection->second.end() || localEntry->second < entry.second;
            if (!select) {
                std::string name = entry.first.c_str();
                const std::string suffix = suffixOf(name);
                if (content && lowered(suffix) == "zip") {
                    // Its files are known from the record, wherever the package put them.
                    if (!recorded)
                        packages = readContentPackages(m_folders);
                    // The record is read once for the whole selection, and not at all when no
                    // content package gets this far.
                    recorded = true;
                    select =
                        !isContentPackageInstalled(packages, entry.first, entry.second, m_folders);
                } else {
                    // "data/a.zip" is thus looked for as "data/a".
                    if (suffix == "zip")  // a package is present when its folder is
                        name.erase(name.size() - 4);
                    // An apk that is missing on disk is not fetched for that reason alone; a
                    // higher revision on the server still selects it above.
                    select = !pathExists(folder + name.c_str()) && lowered(suffix) != "apk";
                }
            }
            if (select)
                selected[entry.first] = entry.second;
        }
    }
}

// ---- download --------------------------------------------------------------------------

void CLoadThread::downloadFiles(const SectionMap& installList) {
    m_state = updateDownloading;
    report(6);

    struct CJob {
        CStringUtf8 tempPath;
        CStringUtf8 url;
        CStringUtf8 folder;
    };
    const CStringUtf8 server = serverUrl();
    // The full job list is built first, so an unsafe key stops the pass before a single file is
    // transferred.
    std::vector<CJob> jobs;
    for (const auto& section : installList) {
        const CStringUtf8 folder = sectionFolder(section.first, m_folders);
        for (const auto& entry : sortedEntries(section.second)) {
            if (!isSafeRelativePath(entry.first))
                throw kel::base::ELogicError(
                    globalStrings().text("common-string.incorrect-update-server-response"));
            jobs.push_back({folder + entry.first + kTempSuffix,
                            server + sectionServerPrefix(section.first) + entry.first, folder});
        }
    }

    // Chains from an earlier attempt must not stand in for those of this one.
    m_presentedChains.clear();
    const std::int32_t n = static_cast<std::int32_t>(jobs.size());
    bool startedReported = false;
    try {
        for (std::int32_t i = 0; i < n; ++i) {
            const CJob& job = jobs[static_cast<std::size_t>(i)];
            throwIfCanceled();
            CStringUtf8 fileName;
            const CStringUtf8 directory = kel::base::splitDirectoryAndFile(job.tempPath, fileName);
            createDirectories(directory);
            // A link planted in the tree must not carry a download out of its folder.
            if (!isPathInsideFolder(job.tempPath, job.folder))
                throw kel::base::ELogicError(kOperationFailed);
            // checkForUpdates() has already fetched the manifest, and over plain http it has been
            // rewritten since. It still counts as a job but is not transferred again.
            const bool manifestFetched =
                job.tempPath == m_folders.contentFolder + kManifestName + kTempSuffix &&
                pathExists(job.tempPath);
            if (!manifestFetched) {
                // Announced once, and only when a real transfer is due; a pass that needs nothing
                // but the manifest does not announce a download. The number covers all jobs, the
                // manifest included.
                if (!startedReported && m_progress != nullptr)
                    m_progress->onDownloadStarted(n);
                startedReported = true;
                // This only queues the download; the loop below starts it. With a limit of 3, the
                // first two jobs are queued, and the third fills the limit and lets all three
                // start together.
                addDownload(new CFileDownload(m_client, job.url, job.tempPath, this));
            }
            std::int32_t count = 0;
            indexOfDownload(nullptr, count);
            bool limitReached = count >= maxParallelDownloads();
            // Runs until a slot is free or, at the last job, until no download is left. An empty
            // list ends it at once, for example when the last job is the manifest already fetched.
            while ((limitReached || i + 1 == n) && count > 0) {
                std::vector<CFileDownload*> running;
                {
                    std::lock_guard<std::mutex> guard(m_downloadsLock);
                    // A copy, because removeDownload() changes the list during the loops below.
                    // Its pointers stay valid, since downloads are deleted on this thread alone
                    // while a pass runs.
                    running = m_activeDownloads;
                }
                for (auto it = running.rbegin(); it != running.rend(); ++it) {
                    if (!(*it)->isStarted())
                        (*it)->start(false);
                }
                sleepPoll();
                throwIfCanceled();
                for (auto it = running.rbegin(); it != running.rend(); ++it) {
                    CFileDownload* download = *it;
                    if (!download->isFinished())
                        continue;
                    limitReached = false;
                    const CStringUtf8 error = download->errorText();
                    // The first failed file ends the whole pass; the handler at the end drops the
                    // transfers still running.
                    if (!error.isEmpty())
                        throw kel::base::ELogicError(without(error, server));
                    // Name and chain are taken while the download exists; removeDownload() deletes
                    // it.
                    const CStringUtf8 name = displayName(download->targetPath());
                    if (mayCarryAuthority(download->targetPath()))
                        m_presentedChains[download->targetPath().c_str()] =
                            download->peerCertificateChain();
                    removeDownload(download);
                    indexOfDownload(nullptr, count);
                    // Jobs taken so far less those still active are the finished ones: with i = 4
                    // and 2 still active, 4 + 1 - 2 = 3 of n are done.
                    if (m_progress != nullptr)
                        m_progress->onFileDownloaded(name, i + 1 - count, n);
                }
                indexOfDownload(nullptr, count);
            }
        }
    } catch (...) {
        // Dropped before the exception leaves, so no transfer goes on while run() removes the
        // temporary files.
        dropDownloads();
        throw;
    }
}

// ---- install ---------------------------------------------------------------------------

void CLoadThread::removeObsoleteContent(const SectionMap& serverFiles) {
    auto content = serverFiles.find("Content");
    if (content == serverFiles.end())
        return;
    // Nothing vouches for a plain-http list: leaving a file out of it deletes nothing.
    if (!isVerifiedServer(serverUrl()))
        return;
    const CStringUtf8 folder = sectionFolder("Content", m_folders);
    if (!kel::base::directoryExists(folder))
        return;
    // The files of the packages the list names stay; the record forgets the packages it no
    // longer lists. The trust files, the installation's settings and the manifest are never
    // deleted, whatever the list says: a list that forgot the authority would lock every
    // later pass and the client out.
    std::set<std::string> listed{kManifestName};
    for (const auto& entry : content->second)
        listed.insert(entry.first.replaced('\\', '/').c_str());
    SectionMap packages = readContentPackages(m_folders);
    bool forgotten = false;
    for (auto package = packages.begin(); package != packages.end();) {
        // A package the server no longer names is forgotten. Its files are then not added to the
        // list, and the walk below removes them like other unlisted content unless they are named
        // there themselves.
        if (content->second.count(package->first) == 0) {
            package = packages.erase(package);
            forgotten = true;
            continue;
        }
        // The record names these files relative to the content folder, the form the walk compares
        // with.
        for (const auto& file : package->second)
            listed.insert(file.first.c_str());
        ++package;
    }
    if (forgotten)
        writeContentPackages(m_folders, packages);

    // Depth first; links are neither followed nor counted as folders.
    std::vector<std::string> kept;
    std::vector<std::string> removed;
    // The folders still to be read, each ending in "/", so that a name can be appended directly.
    std::vector<std::string> folders{folder.c_str()};
    while (!folders.empty()) {
        const std::string current = folders.back();
        folders.pop_back();
        kel::base::CDirectoryIterator it = kel::base::openDirectory(current.c_str());
        for (; !it.name().isEmpty(); it.next()) {
            const std::string name = it.name().c_str();
            // Following these two would lead the walk back into the same folder or out of the
            // tree.
            if (name == "." || name == "..")
                continue;
            const std::string path = current + name;
            struct stat st {};
            // The entry vanished or cannot be examined since it was listed; it is left alone.
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            // Folders are only walked through: one that loses its last file stays behind empty. A
            // link to a folder is no folder for lstat, so it is treated as a file and the folder
            // it points to is not entered.
            if (S_ISDIR(st.st_mode)) {
                folders.push_back(path + "/");
            } else {
                // With the content folder "/c/", "/c/maps/a.pak" becomes "maps/a.pak", the form of
                // the keys in the server's list.
                const std::string relative = path.substr(folder.byteSize());
                if (listed.count(relative) != 0)
                    continue;
                if (isProtectedContentPath(relative))
                    kept.push_back(relative);
                else if (removeFile(path.c_str()))
                    removed.push_back(relative);
            }
        }
    }
    // Folders are read in no fixed order, so the names are sorted for the log.
    std::sort(kept.begin(), kept.end());
    std::sort(removed.begin(), removed.end());
    if (!removed.empty())
        KEL_LOG_INFO(s_log,
                     "Update: removed what the server's list no longer names: ", joined(removed));
    if (!kept.empty())
        KEL_LOG_INFO(s_log,
                     "Update: kept what the server's list leaves out (an update never deletes "
                     "the trust files or Client.ini): ",
                     joined(kept));
}

void CLoadThread::installWithRestart(const SectionMap& installList) {
    std::vector<CUpdateMove> moves;
    SectionMap packages;  // the content packages the helper puts in place
    for (const auto& section : installList) {
        const CStringUtf8 folder = sectionFolder(section.first, m_folders);
        const bool content = section.first.toLower() == "content";
        for (const auto& entry : sortedEntries(section.second)) {
            if (!isSafeRelativePath(entry.first))
                continue;
            const CStringUtf8 target = folder + entry.first;
            const bool package = lowered(suffixOf(entry.first.c_str())) == "zip";
            // A package is taken under its own name, any other file from its ".tmp" copy.
            const CStringUtf8 source = package ? target : target + kTempSuffix;
            // With no source there is nothing to move, so the entry is skipped and the others
            // still go ahead.
            if (!pathExists(source))
                continue;
            // A package is unpacked now into ".tmp" files; the helper only renames.
            std::vector<CUpdateMove> unpacked = prepareUpdateMoves(source, target, package);
            if (package && content) {
                std::vector<CStringUtf8> targets;
                // The targets are copied here because the loop below moves the entries out of this
                // list.
                for (const CUpdateMove& move : unpacked)
                    targets.push_back(move.target);
                // The files a package places are recorded with its revision. selectFiles() later
                // uses the record to tell whether the package is complete, and
                // removeObsoleteContent() to spare its files.
                packages[entry.first] = packageFiles(entry.first, target, targets, entry.second);
            }
            for (CUpdateMove& move : unpacked)
                moves.push_back(std::move(move));
        }
    }
    recordContentPackages(m_folders, packages);
    // Scheduled means that files wait for a restart, even when no starter takes them;
    // m_restartStarted tells that one did.
    m_restartScheduled = !moves.empty();
    if (moves.empty())
        return;
    if (m_restartStarter && m_restartStarter(moves)) {
        m_restartStarted = true;
        // The list goes only once the starter has accepted the moves. Otherwise it is left in
        // place, and the next pass merges its entries in run().
        removeFile(m_folders.updateListPath);
    }
}

}  // namespace cc
}  // namespace Zevaz
