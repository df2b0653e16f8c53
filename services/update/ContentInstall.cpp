/*
 * Brings the content folder and the programs' files up to date by two separate paths. At start,
 * shipped content is copied file by file into the data folder wherever it is missing or older. For
 * an update, downloads become a list of renames, a second process is started with that list as
 * arguments, and this process must end so that the helper can go on. The helper waits, renames
 * each "<target>.tmp" over its target and starts the client again. The two processes share nothing
 * but the argument list, so its layout must match on both sides.
 */
#include "services/update/ContentInstall.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"
#include "services/common/QtText.h"
#include "services/common/SafeFiles.h"
#include "services/crypto/LaunchToken.h"
#include "services/settings/AppSettings.h"
#include "services/system/AppFolders.h"
#include "services/system/Version.h"
#include "services/update/UpdateFileList.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.ContentInstall");

constexpr const char* kLastRunningRevision = "LastRunningRevision";
constexpr const char* kTempSuffix = ".tmp";

std::uint32_t revisionNumber(const CStringUtf8& text) {
    try {
        return text.toUInt32(10);
    } catch (const kel::base::EException&) {
        return 0;  // "13a3eaf3" is not decimal: it counts as 0
    }
}

QDateTime modificationTime(const CStringUtf8& path) {
    return QFileInfo(toQString(path)).lastModified();
}

}  // namespace

void installContent() {
    installContent(shippedContentFolderPath(), contentFolderPath());
}

void installContent(const CStringUtf8& shippedFolder, const CStringUtf8& contentFolder) {
    const bool existed = kel::base::directoryExists(contentFolder);
    {
        // The settings object lives only inside this block, so it is gone before the copying
        // starts. The revision is handled first and is therefore independent of whether the copy
        // succeeds.
        CAppSettings settings;
        const CStringUtf8 stored = settings.getString(kLastRunningRevision, "0");
        if (revisionNumber(getRevisionText()) != revisionNumber(stored)) {
            settings.setString(kLastRunningRevision, getRevisionText());
        }
    }
    if (!existed) {
        kel::base::createDirectories(contentFolder);
    }
    checkAndInstallFolder(shippedFolder, contentFolder);
}

// Names are appended directly to both paths, which is why they must end with "/"; the recursion
// keeps this up by adding a slash to the folder name. A copy that fails ends the whole walk, but
// files already copied stay, and the next run continues with those still missing or older.
void checkAndInstallFolder(const CStringUtf8& source, const CStringUtf8& destination) {
    if (!kel::base::directoryExists(source)) {
        return;
    }
    for (kel::base::CDirectoryIterator it = kel::base::openDirectory(source); !it.name().isEmpty();
         it.next()) {
        const CStringUtf8 name = it.name();
        if (name == "." || name == "..") {
            continue;
        }
        if (kel::base::isDirectoryAt(source, name)) {
            if (!kel::base::directoryExists(destination + name)) {
                kel::base::createDirectories(destination + name);
            }
            const CStringUtf8 folder = withTrailingSlash(name);
            checkAndInstallFolder(source + folder, destination + folder);
            continue;
        }
        const CStringUtf8 from = source + name;
        const CStringUtf8 to = destination + name;
        bool missing = !QFile::exists(toQString(to));
        const QDateTime sourceTime = modificationTime(from);
        // An invalid source time never counts as newer, so such a file is copied only when the
        // destination lacks it.
        if (!missing && sourceTime.isValid()) {
            const QDateTime targetTime = modificationTime(to);
            // Whole seconds are compared because changeFileModificationTime stores no fraction. A
            // source stamped 100.7 s leaves a copy stamped 100.0 s; a finer comparison would copy
            // it again at every start.
            if (targetTime.isValid() &&
                sourceTime.toSecsSinceEpoch() > targetTime.toSecsSinceEpoch()) {
                missing = true;  // replaced below in one rename, never removed first
            }
        }
        if (!missing) {
            continue;
        }
        try {
            copyFileAtomically(from, to);
        } catch (const kel::base::EException&) {
            throw kel::base::EOSError("Cannot copy " + from + " to\n" + to);
        }
        // Without the source's time the copy would carry the time of copying. A file stamped 1000
        // and copied at 5000 would then hide a later release stamped 3000, since 3000 is not
        // greater than 5000.
        changeFileModificationTime(to, sourceTime);
    }
}

void changeFileModificationTime(const CStringUtf8& path, const QDateTime& time) {
    if (!time.isValid()) {
        return;
    }
    const QDateTime current = modificationTime(path);
    if (current.isValid() && current.toSecsSinceEpoch() == time.toSecsSinceEpoch()) {
        return;
    }
    // utimensat takes the access time first and the modification time second. With UTIME_NOW in
    // the nanoseconds the seconds of that entry are ignored.
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_NOW;  // access time: now
    times[1].tv_sec = static_cast<time_t>(time.toSecsSinceEpoch());
    times[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void checkInstallation() {
    checkInstallation(contentFolderPath());
}

void checkInstallation(const CStringUtf8& contentFolder) {
    // Only the presence of the manifest is tested; its text is not read and no other content file
    // is looked at.
    if (!QFile::exists(toQString(contentFolder + "Loader.ini"))) {
        throw kel::base::EIncorrectVersionError(formatWithArg1(
            globalStrings().text("common-string.ask-install-new-version"), kProductName));
    }
}

void clearContent() {
    clearContent(contentFolderPath());
}

void clearContent(const CStringUtf8& contentFolder) {
    QDir folder(toQString(contentFolder));
    if (folder.exists()) {
        // The result is not passed on: the call returns normally even when some entries could not
        // be removed.
        folder.removeRecursively();
    }
}

std::vector<CUpdateMove> prepareUpdateMoves(const CStringUtf8& source, const CStringUtf8& target,
                                            bool isPackage) {
    if (!isPackage) {
        return {CUpdateMove{source, target}};
    }
    // The entries land beside the package, so target plays no part here. An entry "a/b.dll" of
    // "/d/p.zip" is unpacked as "/d/a/b.dll.tmp", and cutting the four bytes of the suffix gives
    // its target "/d/a/b.dll".
    const std::vector<CStringUtf8> unpacked = unpackArchive(source, kTempSuffix);
    if (unpacked.empty()) {
        throw kel::base::ELogicError("Error unpacking " + source);
    }
    std::vector<CUpdateMove> moves;
    moves.reserve(unpacked.size());
    for (const CStringUtf8& path : unpacked) {
        moves.push_back(
            CUpdateMove{path, CStringUtf8(path.begin(), path.end() - std::strlen(kTempSuffix))});
    }
    return moves;
}

// Each argument stays one list element, so blanks or quotes in a path need no escaping.
bool startDetachedProgram(const CStringUtf8& program, const std::vector<CStringUtf8>& arguments) {
    QStringList list;
    for (const CStringUtf8& argument : arguments) {
        list << toQString(argument);
    }
    return QProcess::startDetached(toQString(program), list);
}

const char* const kApplyUpdateArgument = "--apply-update";

bool runRestartBatch(const std::vector<CUpdateMove>& moves, const DetachedStarter& start) {
    // The layout that runUpdateHelper reads back: the switch, this process's id, then source and
    // target in turn. One move gives "--apply-update 4711 a.tmp a".
    std::vector<CStringUtf8> arguments{
        kApplyUpdateArgument, CStringUtf8::fromInt64(static_cast<std::int64_t>(::getpid()))};
    for (const CUpdateMove& move : moves) {
        arguments.push_back(move.source);
        arguments.push_back(move.target);
    }
    const CStringUtf8 program = applicationFolderPath() + kClientProgramName;
    // True means only that the helper was started. The renames happen later, once this process has
    // ended or the helper's wait has run out.
    return start ? start(program, arguments) : startDetachedProgram(program, arguments);
}

bool isUpdateHelperCall(int argc, const char* const* argv) {
    // The switch counts only as the first argument; elsewhere on the command line it is ignored.
    return argc >= 2 && argv[1] != nullptr && std::strcmp(argv[1], kApplyUpdateArgument) == 0;
}

int runUpdateHelper(int argc, const char* const* argv, const DetachedStarter& start,
                    int waitLimitMs) {
    // After the program name, the switch and the id, the rest must come in pairs. Two moves give
    // argc 7, and 7 - 3 = 4 is even; a lone source without its target rejects the call before
    // anything is renamed.
    if (!isUpdateHelperCall(argc, argv) || argc < 3 || (argc - 3) % 2 != 0) {
        KEL_LOG_ERROR(s_log, "Update helper: malformed arguments");
        return 1;
    }
    // The caller must have let its files go before they are replaced.
    const long waitPid = std::strtol(argv[2], nullptr, 10);
    // Text that is not a number gives 0 and skips the wait. Zero and negative ids must not reach
    // kill, where they stand for process groups, and waiting for the helper's own id would use up
    // the whole limit.
    if (waitPid > 0 && waitPid != static_cast<long>(::getpid())) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimitMs);
        // Signal 0 sends nothing and only tests whether the process can be signalled. It is polled
        // every 100 ms, and when the limit passes the renames go ahead anyway.
        while (::kill(static_cast<pid_t>(waitPid), 0) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    int exitCode = 0;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string source = argv[i];
        const std::string target = argv[i + 1];
        const std::size_t suffix = std::strlen(kTempSuffix);
        // Source and target may differ only by the suffix, so both lie in the same folder and the
        // rename replaces the target in one step, without copying between file systems.
        if (target.empty() || source != target + kTempSuffix || source.size() <= suffix) {
            KEL_LOG_ERROR(s_log, "Update helper: refused to move '", source, "' to '", target, "'");
            exitCode = 1;
            continue;
        }
        if (::rename(source.c_str(), target.c_str()) != 0) {
            KEL_LOG_ERROR(s_log, "Update helper: cannot move '", source, "' to '", target,
                          "': ", std::strerror(errno));
            exitCode = 1;
        }
    }
    const CStringUtf8 program = applicationFolderPath() + kClientProgramName;
    const std::vector<CStringUtf8> arguments{CStringUtf8(kLaunchTokenPrefix) + makeLaunchToken()};
    const bool started =
        start ? start(program, arguments) : startDetachedProgram(program, arguments);
    // The client is started even after a refused or failed rename; exitCode then still reports 1.
    if (!started) {
        KEL_LOG_ERROR(s_log, "Update helper: cannot start ", program);
        return 1;
    }
    return exitCode;
}

}  // namespace cc
}  // namespace Zevaz
