#pragma once

// What a pass may take from an update server that nothing vouches for (plain http): content
// files that change neither what the client trusts nor where it connects. The authorities,
// the client certificate, the lobby's address and the manifest's own settings (the update
// address among them) come only from a server whose https certificate was verified.

#include <set>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/update/UpdateFileList.h"

namespace Zevaz {
namespace cc {

// True for a path below the content folder that only a verified server may write, and that
// no pass deletes: anything in "certs", "Client.ini" and "Loader.ini". Case, "." levels, doubled
// slashes and ".tmp" suffixes are ignored, so that neither a download, nor an unpacked entry, nor a
// file put where the install takes a temporary file from, can reach them.
bool isProtectedContentPath(const std::string& path);

// The entries of the zip package at archivePath that would land on a protected path once
// unpacked; folderPrefix is the folder of the package's key below the content folder ("" or
// ending with "/"). An archive that cannot be read gives none (its unpack fails anyway).
std::vector<std::string> protectedPackageEntries(const kel::base::CStringUtf8& archivePath,
                                                 const std::string& folderPrefix);

// The manifest a plain-http pass installs: the local manifest whole, but for its "Content"
// section, which is the server's with the protected entries and the refused packages at their
// local revisions (localContent; unlisted when it lacks them), and the local protected
// entries kept. The program sections, the version and the update address stay the local
// ones, which is what the installation holds afterwards.
std::string plainPassManifest(const FileRevisionMap& serverContent,
                              const FileRevisionMap& localContent, const std::string& localManifest,
                              const std::set<std::string>& refusedPackages);

// The sections, file lists apart, whose settings differ between the two manifests (blank and
// comment lines ignored), in name order.
std::vector<std::string> changedSettingSections(const std::string& serverManifest,
                                                const std::string& localManifest);

}  // namespace cc
}  // namespace Zevaz
