#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

#include "base/text/StringUtf8.h"

namespace vztest {

struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;  // stored as a Unix symbolic link whose target is content
};

// Writes an archive with exactly the given entry names, which the system zip tool would
// refuse or rewrite ("../x", "/etc/x", backslashes).
inline bool makeRawZip(const kel::base::CStringUtf8& path, const std::vector<ZipEntry>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zf == nullptr) {
        return false;
    }
    bool ok = true;
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        info.external_fa = static_cast<uLong>((e.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644)))
                           << 16;
        ok = ok && zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                           nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                                           -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                           0, (3u << 8) | 20u, 0, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, e.content.data(),
                                       static_cast<unsigned>(e.content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

}  // namespace vztest
