#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Files of an update by section: a file name relative to its section's folder -> revision.
using FileRevisionMap = std::unordered_map<kel::base::CStringUtf8, std::int32_t>;
// Section name (byte order) -> its files.
using SectionMap = std::map<kel::base::CStringUtf8, FileRevisionMap>;

// Where the sections of a list are installed; current() gives the running program's.
struct CInstallFolders {
    kel::base::CStringUtf8 applicationFolder;  // "App" and every other section
    kel::base::CStringUtf8 contentFolder;      // "Content"
    kel::base::CStringUtf8 updateListPath;     // the pending list, "update.filelist"

    static CInstallFolders current();
};

// The data folder followed by "update.filelist".
kel::base::CStringUtf8 updateFileListPath();

// "Content" (any ASCII case) is the content folder, every other section the application
// folder; both end with "/".
kel::base::CStringUtf8 sectionFolder(const kel::base::CStringUtf8& section);
kel::base::CStringUtf8 sectionFolder(const kel::base::CStringUtf8& section,
                                     const CInstallFolders& folders);
// "content/" for "Content", else empty: the section's folder on the update server.
kel::base::CStringUtf8 sectionServerPrefix(const kel::base::CStringUtf8& section);

// Reads "Version" and "Version-Linux64" into versions and "Content", "App" and "App-Linux64"
// into files (each created, empty when absent, once the file is open). A missing or
// unreadable file leaves both maps as far as they were filled. Malformed lines are skipped;
// for a name listed twice, or already in the map, the larger revision stays. Returns 0.
int readUpdateFileList(const kel::base::CStringUtf8& path, SectionMap& files, SectionMap& versions);

// Each non-empty section as "[name]" and "file=revision" lines, written atomically
// (mode 0600). Raises EOSError.
void writeUpdateFileList(const kel::base::CStringUtf8& path, const SectionMap& sections);

// Puts every downloaded "<target>.tmp" in place by a rename over its target (an interrupted
// install leaves the old file or the new one, never neither), unpacks "zip" packages beside
// themselves and keeps "apk" packages listed. Leaves in files what remains to be done and
// writes it back to the pending list, or deletes the list when nothing remains (a kept
// package leaves the list file as it was).
//
// Every name is checked before anything is written: a name that is not a plain relative
// path below its section's folder fails the whole install with a logged reason; nothing is
// then touched and false comes back. In loader mode "Content" gains "Loader.ini" (revision
// 1) unless listed. An entry whose temporary file is gone but whose target exists counts as
// installed by an earlier run (a zip package still there is unpacked again). The files a
// content package unpacked are recorded (ContentPackages.h).
bool applyUpdateFileList(SectionMap& files, bool loaderMode);
bool applyUpdateFileList(SectionMap& files, bool loaderMode, const CInstallFolders& folders);

// The client's start-up step: reads the pending list; when it exists, pauses (pause is
// given 2,000 ms) so that a loader that has just started the client can exit and let its
// files go, then applies it (not in loader mode). Without a list nothing waits.
using PauseFunction = std::function<void(std::int32_t milliseconds)>;
void applyPendingUpdates(const PauseFunction& pause);
void applyPendingUpdates(const PauseFunction& pause, const CInstallFolders& folders);

// Extracts every entry of the archive into the archive's own folder as the entry's name
// followed by suffix, then deletes the archive; returns the written paths in archive order.
// Entry names are all checked first: an absolute or drive path, a ".." level, a backslash,
// an empty name or a symbolic-link entry refuses the whole archive (logged), like an archive
// that cannot be read: the result is empty and the archive stays. Nothing is ever written
// outside the archive's folder. An archive without entries is deleted and gives no paths.
//
// An archive of more entries, or of more bytes once unpacked, than limits allow is refused
// whole too; an entry that holds more than it declares fails the unpack.
struct CUnpackLimits {
    std::int32_t maxEntries = 65536;
    std::uint64_t maxBytes = std::uint64_t(1) << 30;  // all entries together
};
std::vector<kel::base::CStringUtf8> unpackArchive(const kel::base::CStringUtf8& archivePath,
                                                  const kel::base::CStringUtf8& suffix,
                                                  const CUnpackLimits& limits = CUnpackLimits());

// Deletes the file; true on success.
bool removeFile(const kel::base::CStringUtf8& path);
// Renames source over target in one step (target replaced atomically); true on success.
bool replaceFile(const kel::base::CStringUtf8& source, const kel::base::CStringUtf8& target);

}  // namespace cc
}  // namespace Zevaz
