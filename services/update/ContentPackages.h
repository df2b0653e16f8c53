#pragma once

// The files that content packages unpacked. The content list names a package, not what it
// holds, so the loader learns from this record which files belong to an installed package:
// its cleanup keeps them and its check does not fetch the package again. The record lies in
// the data folder beside the pending list ("packages.filelist"), in the same form: one
// section per package key ("[skins/x.zip]"), then "file=revision" for each file it unpacked,
// the file relative to the content folder.

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/update/UpdateFileList.h"

namespace Zevaz {
namespace cc {

// The data folder (that of the pending list) followed by "packages.filelist".
kel::base::CStringUtf8 contentPackageListPath(const CInstallFolders& folders);

// Package key -> its files -> the package's revision. A missing or unreadable record is empty;
// a line that is neither a header nor a safe relative name with a revision is skipped.
SectionMap readContentPackages(const CInstallFolders& folders);

// Stores the record, or removes it when empty. Raises EOSError.
void writeContentPackages(const CInstallFolders& folders, const SectionMap& packages);

// Replaces the record of each package given (its files are paths below the content folder;
// any other path is left out) and keeps the others.
void recordContentPackages(const CInstallFolders& folders, const SectionMap& installed);

// The files of the package key at revision, as unpackArchive wrote them beside archivePath
// (paths): their names relative to the content folder.
FileRevisionMap packageFiles(const kel::base::CStringUtf8& key,
                             const kel::base::CStringUtf8& archivePath,
                             const std::vector<kel::base::CStringUtf8>& paths,
                             std::int32_t revision);

// True when the record holds the package at revision or later and every file it unpacked is
// still on disk.
bool isContentPackageInstalled(const SectionMap& packages, const kel::base::CStringUtf8& key,
                               std::int32_t revision, const CInstallFolders& folders);

}  // namespace cc
}  // namespace Zevaz
