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

// Writes an archive of one entry whose stored size is declaredSize while it holds content:
// the size check of a reader must not trust the directory.
inline bool makeZipWithFalseSize(const kel::base::CStringUtf8& path, const std::string& name,
                                 const std::string& content, uLong declaredSize) {
    uLongf packedSize = compressBound(static_cast<uLong>(content.size()));
    std::string packed(packedSize, '\0');
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(&packed[0]);
    stream.avail_out = static_cast<uInt>(packed.size());
    const bool deflated = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packedSize = stream.total_out;
    deflateEnd(&stream);
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!deflated || zf == nullptr) {
        return false;
    }
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip2_64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zf, packed.data(), static_cast<unsigned>(packedSize)) == ZIP_OK;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    ok = ok && zipCloseFileInZipRaw64(zf, declaredSize, crc) == ZIP_OK;
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

}  // namespace vztest
