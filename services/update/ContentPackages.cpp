/*
 * Keeps a text record of which files each content package unpacked. After an install, packageFiles
 * turns the unpacked paths into names below the content folder, and recordContentPackages merges
 * them into the record by reading it, replacing the given packages and writing it back.
 * isContentPackageInstalled later compares a record already read with the disk. Nothing is cached
 * between calls and no lock is taken here, so two writers at once could lose each other's entries.
 */
#include "services/update/ContentPackages.h"

#include <sys/stat.h>

#include <QFileInfo>

#include <fstream>
#include <limits>
#include <string>

#include "base/logging/Logger.h"
#include "services/common/QtText.h"
#include "services/common/SafeFiles.h"
#include "services/system/AppFolders.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_packagesLog("CC.ContentPackages");

// Far above what any content holds; a larger file is not ours and is read as empty.
constexpr std::streamoff kMaxRecordBytes = 16 * 1024 * 1024;

// lstat does not follow links, so a symbolic link counts as present even when its target is gone.
bool entryExists(const CStringUtf8& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// "name=revision", split at the last "=": unpacked names may hold one, revisions never do.
bool parseEntry(const std::string& line, CStringUtf8& name, std::int32_t& revision) {
    // The line "a=b.png=12" gives the name "a=b.png" and the revision 12. A line without "=", or
    // with nothing on one side of the last one, is refused.
    const std::size_t eq = line.rfind('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == line.size() || eq + 10 < line.size())
        return false;
    std::int64_t value = 0;
    for (std::size_t i = eq + 1; i < line.size(); ++i) {
        // Only digits pass, so a sign or a blank, as in "a=-3" or "a= 3", drops the line.
        if (line[i] < '0' || line[i] > '9')
            return false;
        value = value * 10 + (line[i] - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max())
        return false;
    try {
        name = CStringUtf8(line.substr(0, eq).c_str());
    } catch (const std::exception&) {
        return false;  // not UTF-8
    }
    revision = static_cast<std::int32_t>(value);
    // The name is later joined to the content folder, so it must be a relative path that stays
    // below it. The outputs may already be set when this returns false; the caller must look at
    // the result first.
    return isSafeRelativePath(name);
}

}  // namespace

CStringUtf8 contentPackageListPath(const CInstallFolders& folders) {
    const std::string list = folders.updateListPath.c_str();
    // The slash is kept: "/data/update.filelist" gives "/data/packages.filelist". A list path
    // without a slash gives the bare file name, relative to the working folder.
    const std::size_t slash = list.rfind('/');
    return CStringUtf8(slash == std::string::npos ? "" : list.substr(0, slash + 1).c_str()) +
           "packages.filelist";
}

SectionMap readContentPackages(const CInstallFolders& folders) {
    SectionMap packages;
    std::ifstream in(contentPackageListPath(folders).c_str(), std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the file's size before a byte is read; the
    // seek below goes back to the start.
    if (!in || in.tellg() > kMaxRecordBytes)
        return packages;
    in.seekg(0);
    FileRevisionMap* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // Cleared before the key is checked, so that entries below a refused header are
            // skipped and not added to the package before it.
            current = nullptr;
            CStringUtf8 key;
            try {
                key = CStringUtf8(line.substr(1, line.size() - 2).c_str());
            } catch (const std::exception&) {
                continue;
            }
            // A key that appears twice continues the same map, and a file named twice keeps its
            // last revision.
            if (isSafeRelativePath(key))
                current = &packages[key];
            continue;
        }
        CStringUtf8 name;
        std::int32_t revision = 0;
        if (current != nullptr && parseEntry(line, name, revision))
            (*current)[name] = revision;
    }
    // Headers without a usable entry are dropped, so a key that is returned has at least one file.
    for (auto it = packages.begin(); it != packages.end();)
        it = it->second.empty() ? packages.erase(it) : std::next(it);
    return packages;
}

void writeContentPackages(const CInstallFolders& folders, const SectionMap& packages) {
    const CStringUtf8 path = contentPackageListPath(folders);
    bool any = false;
    // The writer leaves out empty sections, so a map with only empty packages would produce an
    // empty file; the record is removed instead.
    for (const auto& package : packages)
        any = any || !package.second.empty();
    if (any)
        writeUpdateFileList(path, packages);
    else
        removeFile(path);
}

void recordContentPackages(const CInstallFolders& folders, const SectionMap& installed) {
    if (installed.empty())
        return;
    SectionMap packages = readContentPackages(folders);
    for (const auto& package : installed)
        packages[package.first] = package.second;
    try {
        writeContentPackages(folders, packages);
    } catch (const std::exception& e) {
        // The files are in place; without the record the next pass fetches the package again.
        KEL_LOG_WARN(s_packagesLog, "Cannot record the installed content packages: ", e.what());
    }
}

FileRevisionMap packageFiles(const CStringUtf8& key, const CStringUtf8& archivePath,
                             const std::vector<CStringUtf8>& paths, std::int32_t revision) {
    // The folder the archive was unpacked into, taken as unpackArchive takes it.
    const std::string folder =
        withTrailingSlash(fromQString(QFileInfo(toQString(archivePath)).absolutePath())).c_str();
    // The key "skins/x.zip" gives the key folder "skins/". With the archive in
    // "/d/content/skins/", the unpacked "/d/content/skins/a/b.png" loses that folder, and what
    // remains becomes "skins/a/b.png".
    const std::string name = key.c_str();
    const std::size_t slash = name.rfind('/');
    const std::string keyFolder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    FileRevisionMap files;
    for (const CStringUtf8& path : paths) {
        const std::string full = path.c_str();
        // A path outside the archive's folder, or equal to it, has no name relative to it and is
        // left out.
        if (full.size() <= folder.size() || full.compare(0, folder.size(), folder) != 0)
            continue;
        const CStringUtf8 relative((keyFolder + full.substr(folder.size())).c_str());
        if (isSafeRelativePath(relative))
            files[relative] = revision;
    }
    return files;
}

bool isContentPackageInstalled(const SectionMap& packages, const CStringUtf8& key,
                               std::int32_t revision, const CInstallFolders& folders) {
    auto package = packages.find(key);
    if (package == packages.end() || package->second.empty())
        return false;
    const CStringUtf8 folder = withTrailingSlash(folders.contentFolder);
    for (const auto& file : package->second) {
        // One file that is older or gone makes the whole package count as not installed, since it
        // can only be fetched as a whole. A record at 7 satisfies a request for 7 but not for 8.
        if (file.second < revision || !entryExists(folder + file.first))
            return false;
    }
    return true;
}

}  // namespace cc
}  // namespace Zevaz
