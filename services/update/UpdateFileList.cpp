/*
 * Finishes downloads that wait as "<target>.tmp" beside their targets. The list file names them by
 * section, and the section decides the folder. applyPendingUpdates reads the list and hands it to
 * applyUpdateFileList, which checks the names, renames the downloads into place and unpacks zip
 * packages. Unpacked content packages are passed on to the package record. What could not be
 * finished goes back to the caller, and the list on disk is then shortened, kept or deleted to
 * match the outcome.
 */
#include "services/update/UpdateFileList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include <cstdio>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "services/archive/ZipArchive.h"
#include "services/common/QtText.h"
#include "services/common/SafeFiles.h"
#include "services/system/AppFolders.h"
#include "services/update/ContentPackages.h"

using kel::base::CFile;
using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.UpdateFileList");

// The sections that readUpdateFileList looks for; sections with other names in the list are
// ignored.
const char* const kFileSections[] = {"Content", "App", "App-Linux64"};
const char* const kVersionSections[] = {"Version", "Version-Linux64"};
constexpr const char* kPartSuffix = ".tmp";
constexpr std::int32_t kLoaderExitPauseMs = 2000;

// lstat looks at the entry itself, so a dangling symbolic link still counts as existing.
bool pathExists(const CStringUtf8& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A name listed twice keeps its highest revision, whatever the order: 5 then 3 leaves 5, and 3
// then 5 leaves 5 too.
void storeLarger(FileRevisionMap& map, const CStringUtf8& name, std::int32_t revision) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(name, revision);
    } else if (it->second < revision) {
        it->second = revision;
    }
}

// Reads one section, from the top of the file, up to the next header after its own.
void readIniSection(CFile& file, const CStringUtf8& section, FileRevisionMap& map) {
    // Starting from the top for each section makes the order of sections in the file irrelevant.
    // Reading stops at the next header, so when a section appears twice only its first block
    // counts.
    file.seek(0, SEEK_SET);
    const CStringUtf8 header = "[" + section + "]";
    bool inSection = false;
    CStringUtf8 line;
    while (!file.isEof()) {
        file.readLine(line);
        const CStringUtf8 text = line.trimmed();
        if (text.startsWith(";")) {
            continue;
        }
        if (!inSection) {
            // Everything before the wanted header is skipped. The header is compared exactly,
            // including upper and lower case.
            inSection = text == header;
            continue;
        }
        if (text.startsWith("[")) {
            return;
        }
        const std::size_t eq = text.findChar('=');
        // findChar gives the text's length when there is no "=", so blank lines and stray words
        // end here. Otherwise the line is split at the first "=" and both sides are trimmed:
        // "a.png = 5" gives "a.png" and 5.
        if (eq == text.byteSize()) {
            continue;
        }
        const CStringUtf8 name = CStringUtf8(text.begin(), text.begin() + eq).trimmed();
        const CStringUtf8 value = CStringUtf8(text.begin() + eq + 1, text.end()).trimmed();
        try {
            storeLarger(map, name, value.toInt32(10));
        } catch (const kel::base::EConversionException&) {
            // not a revision: the line is dropped
        }
    }
}

CStringUtf8 extensionOf(const CStringUtf8& path) {
    std::size_t dot = path.byteSize();
    // Searching backwards stops at the first slash, so a dot in a folder name is not taken for an
    // extension: "/v1.2/readme" gives an empty text, "/v1.2/X.ZIP" gives "zip".
    for (std::size_t i = path.byteSize(); i > 0; --i) {
        const char c = path.c_str()[i - 1];
        if (c == '.') {
            dot = i - 1;
            break;
        }
        if (c == '/') {
            break;
        }
    }
    if (dot == path.byteSize()) {
        return CStringUtf8();
    }
    return CStringUtf8(path.begin() + dot + 1, path.end()).toLower();
}

// Every name of the list is checked before anything is written; the first refusal is
// logged and stops the install.
bool checkNames(const SectionMap& files, const CInstallFolders& folders) {
    // All sections are gone through before the caller renames its first file, so one bad name
    // leaves the whole installation as it was.
    for (const auto& [section, entries] : files) {
        const CStringUtf8 folder = sectionFolder(section, folders);
        for (const auto& [name, revision] : entries) {
            (void)revision;
            CStringUtf8 problem = relativePathProblem(name);
            const CStringUtf8 target = folder + name;
            if (problem.isEmpty() && pathExists(target + kPartSuffix) &&
                !isPathInsideFolder(target, folder)) {
                problem = "target outside its folder";
            }
            if (!problem.isEmpty()) {
                KEL_LOG_ERROR(s_log, "Update refused: entry '", name, "' of section [", section,
                              "]: ", problem);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

CInstallFolders CInstallFolders::current() {
    return CInstallFolders{applicationFolderPath(), contentFolderPath(), updateFileListPath()};
}

CStringUtf8 updateFileListPath() {
    return appDataFolderPath() + "update.filelist";
}

CStringUtf8 sectionFolder(const CStringUtf8& section) {
    return sectionFolder(section, CInstallFolders::current());
}

CStringUtf8 sectionFolder(const CStringUtf8& section, const CInstallFolders& folders) {
    // Every section other than "content", in whatever case, belongs to the application folder;
    // this covers "App" and "App-Linux64" alike.
    return section.toLower() == "content" ? withTrailingSlash(folders.contentFolder)
                                          : withTrailingSlash(folders.applicationFolder);
}

CStringUtf8 sectionServerPrefix(const CStringUtf8& section) {
    return section.toLower() == "content" ? CStringUtf8("content/") : CStringUtf8();
}

int readUpdateFileList(const CStringUtf8& path, SectionMap& files, SectionMap& versions) {
    try {
        CFile file;
        // Opening comes before the maps are touched. If it fails, both stay as they were passed
        // in, and applyPendingUpdates relies on this: its empty map means there is no list. Once
        // the file is open, all known sections exist as keys, even those without entries.
        file.open(path, CFile::kReadOnly);
        for (const char* name : kVersionSections) {
            versions[name];
        }
        for (const char* name : kFileSections) {
            files[name];
        }
        for (const char* name : kVersionSections) {
            readIniSection(file, name, versions[name]);
        }
        for (const char* name : kFileSections) {
            readIniSection(file, name, files[name]);
        }
    } catch (const kel::base::EOSError&) {
        // no list: nothing pending
    }
    return 0;
}

// A section becomes "[App]" followed by lines such as "client=12", the form readIniSection reads
// back. The text is built in full first and then written in one call, so the file is never
// appended to.
void writeUpdateFileList(const CStringUtf8& path, const SectionMap& sections) {
    CStringUtf8 text;
    for (const auto& [section, entries] : sections) {
        if (entries.empty()) {
            continue;
        }
        text.append("[").append(section).append("]\n");
        for (const auto& [name, revision] : entries) {
            text.append(name).append("=").appendInt(revision).append("\n");
        }
    }
    writeFileAtomically(path, text.c_str(), text.byteSize());
}

bool applyUpdateFileList(SectionMap& files, bool loaderMode) {
    return applyUpdateFileList(files, loaderMode, CInstallFolders::current());
}

// Returns false only when a name was refused, and then nothing has been changed. True does not
// mean that all is done: files holds the entries that are still open, and is empty when none are.
bool applyUpdateFileList(SectionMap& files, bool loaderMode, const CInstallFolders& folders) {
    if (!checkNames(files, folders)) {
        return false;
    }
    if (loaderMode) {
        FileRevisionMap& content = files["Content"];
        // The manifest is added if the list did not name it, so that a waiting "Loader.ini.tmp" is
        // put in place as well. An entry already there keeps its own revision.
        if (content.find("Loader.ini") == content.end()) {
            content.emplace("Loader.ini", 1);
        }
    }
    SectionMap remaining;
    SectionMap installedPackages;  // content packages unpacked now, with their files
    bool keepListFile = false;
    for (const auto& [section, entries] : files) {
        const CStringUtf8 folder = sectionFolder(section, folders);
        const bool isContent = section.toLower() == "content";
        FileRevisionMap kept;
        for (const auto& [name, revision] : entries) {
            const CStringUtf8 target = folder + name;
            const CStringUtf8 temp = target + kPartSuffix;
            // Three cases follow. A waiting download is renamed over its target. With no download
            // but an existing target, the entry counts as already in place, though a zip is still
            // unpacked. With neither, the entry is kept for a later run.
            if (pathExists(temp)) {
                // A download is written as a plain file; the programs' folder holds what runs.
                if (!isContent && extensionOf(target) != "zip")
                    ::chmod(temp.c_str(), 0755);
                if (!replaceFile(temp, target)) {
                    KEL_LOG_WARN(s_log, "Cannot put ", target, " in place; kept for later");
                    // One file that cannot be replaced does not stop the others; its download
                    // stays on disk for the next attempt.
                    kept.emplace(name, revision);
                    continue;
                }
            } else if (!pathExists(target)) {
                kept.emplace(name, revision);
                continue;
            }
            const CStringUtf8 extension = extensionOf(target);
            bool packageKept = false;
            if (extension == "zip") {
                // The empty suffix writes the entries straight under their final names beside the
                // archive. On success unpackArchive deletes the archive; an empty result keeps the
                // entry open.
                const std::vector<CStringUtf8> unpacked = unpackArchive(target, "");
                packageKept = unpacked.empty();
                if (isContent && !packageKept)
                    installedPackages[name] = packageFiles(name, target, unpacked, revision);
            } else if (extension == "apk") {
                // An apk is moved into place but not opened here; its entry stays in files for the
                // caller.
                packageKept = true;
            }
            if (packageKept) {
                kept.emplace(name, revision);
                keepListFile = true;
            }
        }
        if (!kept.empty()) {
            remaining.emplace(section, std::move(kept));
        }
    }
    // Recorded before the list is shortened or deleted, so a process that ends in between leaves
    // the packages already recorded.
    recordContentPackages(folders, installedPackages);
    if (!remaining.empty()) {
        // When a package stays open, the list on disk is left exactly as it was, while the caller
        // still receives only the remaining entries.
        if (!keepListFile) {
            writeUpdateFileList(folders.updateListPath, remaining);
        }
        files = std::move(remaining);
    } else {
        ::unlink(folders.updateListPath.c_str());
        files.clear();
    }
    return true;
}

void applyPendingUpdates(const PauseFunction& pause) {
    applyPendingUpdates(pause, CInstallFolders::current());
}

void applyPendingUpdates(const PauseFunction& pause, const CInstallFolders& folders) {
    SectionMap files;
    SectionMap versions;
    readUpdateFileList(folders.updateListPath, files, versions);
    if (files.empty()) {
        return;
    }
    // The wait comes before the first rename and only when there is a list. An empty pause
    // function means no wait.
    if (pause) {
        pause(kLoaderExitPauseMs);
    }
    applyUpdateFileList(files, false, folders);
}

// Works in two passes: sizes, names and links of all entries are checked first, and only then is
// anything written. An empty result tells callers that the unpack failed, so they must not treat
// the package as installed.
std::vector<CStringUtf8> unpackArchive(const CStringUtf8& archivePath, const CStringUtf8& suffix,
                                       const CUnpackLimits& limits) {
    std::vector<CStringUtf8> written;
    try {
        const CStringUtf8 folder =
            withTrailingSlash(fromQString(QFileInfo(toQString(archivePath)).absolutePath()));
        CZipArchive archive(CZipArchive::kModeRead, archivePath);
        const std::int32_t count = archive.itemCount();
        // The sizes the archive declares bound what is written: an entry that holds more fails.
        std::uint64_t declared = 0;
        bool tooLarge = false;
        for (std::int32_t i = 0; i < count && !tooLarge; ++i) {
            const std::uint64_t size = archive.itemSize(i);
            // declared never exceeds maxBytes, so the subtraction cannot wrap, whereas adding a
            // huge size to declared could. With a limit of 100 and 70 already declared, an entry
            // of 40 is too large because 40 > 30.
            tooLarge = size > limits.maxBytes - declared;
            declared += tooLarge ? 0 : size;
        }
        if (count > limits.maxEntries || tooLarge) {
            KEL_LOG_ERROR(s_log, "Archive ", archivePath, " refused: more than ", limits.maxEntries,
                          " entries or ", limits.maxBytes, " bytes once unpacked");
            return {};
        }
        for (std::int32_t i = 0; i < count; ++i) {
            const CStringUtf8 name = archive.itemName(i);
            CStringUtf8 problem = relativePathProblem(name);
            if (problem.isEmpty() && archive.isItemSymlink(i)) {
                problem = "symbolic link";
            }
            if (!problem.isEmpty()) {
                KEL_LOG_ERROR(s_log, "Archive ", archivePath, " refused: entry '", name,
                              "': ", problem);
                return {};
            }
        }
        for (std::int32_t i = 0; i < count; ++i) {
            const CStringUtf8 name = archive.itemName(i);
            const CStringUtf8 target = folder + name;
            // Folder entries are created, even empty ones, but do not appear in the returned list,
            // which holds files only.
            if (archive.isItemDirectory(i)) {
                if (!kel::base::createDirectories(target) || !isPathInsideFolder(target, folder)) {
                    throw CArchiveException("Cannot create folder.", target);
                }
                continue;
            }
            // The suffix goes on the file name alone: with ".tmp" the entry "a/b.txt" is written
            // as "a/b.txt.tmp" in the unchanged folder "a".
            const CStringUtf8 path = target + suffix;
            const CStringUtf8 parent = fromQString(QFileInfo(toQString(path)).path());
            // The parent is created first, then the full path is tested against the archive's
            // folder, still before the entry's first byte is written.
            if (!kel::base::createDirectories(parent) || !isPathInsideFolder(path, folder)) {
                throw CArchiveException("Target outside the archive's folder.", path);
            }
            archive.extractItem(i, path, archive.itemSize(i));
            written.push_back(path);
        }
        archive.close();
    } catch (const CArchiveException& e) {
        // Files extracted before the failure stay on disk, but they are not reported. The archive
        // stays too, so a later run can unpack it again over them.
        KEL_LOG_ERROR(s_log, "Cannot unpack ", archivePath, ": ", e.what());
        return {};
    } catch (const kel::base::EException& e) {
        KEL_LOG_ERROR(s_log, "Cannot unpack ", archivePath, ": ", e.what());
        return {};
    }
    // Reached only after every entry was written and the archive closed. Deleting it marks the
    // work as done: applyUpdateFileList would unpack an archive it still finds under a listed
    // name.
    removeFile(archivePath);
    return written;
}

// False also when there was no such file; the callers here ignore the result.
bool removeFile(const CStringUtf8& path) {
    return ::unlink(path.c_str()) == 0;
}

bool replaceFile(const CStringUtf8& source, const CStringUtf8& target) {
    // rename replaces an existing target in one step, so a reader sees either the old file or the
    // new one. It fails across file systems, which is why downloads lie beside their targets.
    return ::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace cc
}  // namespace Zevaz
