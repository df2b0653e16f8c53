#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"

namespace kel {
namespace base {

// Paths are UTF-8 texts with "/" between levels.

// Folder of the running executable, without a trailing "/".
CStringUtf8 applicationDirectory();

// A path beginning with "." gets the current directory and "/" in front;
// any other path is returned as it is.
CStringUtf8 makeAbsolutePath(const CStringUtf8& path);

// Returns the directory part of path and stores its file name in fileName.
// A last level without a dot after a "/" counts as a directory (fileName is left
// alone); a path without "/" is a file name (the directory part is empty).
CStringUtf8 splitDirectoryAndFile(const CStringUtf8& path, CStringUtf8& fileName);

// True when path names a directory; true for the empty path.
bool directoryExists(const CStringUtf8& path);
// True when first + second (no separator added) names a directory.
bool isDirectoryAt(const CStringUtf8& first, const CStringUtf8& second);
// Creates every missing level (mode 0700). False when a level could not be
// created or a non-directory stands in its place. Never throws for the path.
bool createDirectories(const CStringUtf8& path);

// Lists the entries of a directory, "." and ".." included. Copies share the
// listing; the last one to go closes it.
class CDirectoryIterator {
public:
    CDirectoryIterator();  // at the end
    // Current entry name; empty at the end.
    const CStringUtf8& name() const noexcept { return m_name; }
    void next();
    // Drops this copy's share of the listing and puts it at the end.
    void release();

private:
    struct Listing;
    friend CDirectoryIterator openDirectory(const CStringUtf8& directory);

    CStringUtf8 m_name;
    std::shared_ptr<Listing> m_listing;
};

// An iterator on the first entry; a listing that cannot start is at its end.
// The empty text lists the application directory.
CDirectoryIterator openDirectory(const CStringUtf8& directory);

// Deletes directory/fileName (the application directory when directory is
// empty); failures are not reported.
void deleteFileInDirectory(const CStringUtf8& directory, const CStringUtf8& fileName);
// Raises EOSError "File delete: ..." on failure.
void deleteFile(const CStringUtf8& path);

// $TMPDIR, or /tmp, without a trailing "/".
CStringUtf8 temporaryDirectory();
CStringUtf8 temporaryFilePath(const CStringUtf8& fileName);
CStringUtf8 pathSeparator();

// A file over a descriptor. Every failure raises EOSError naming the operation.
class CFile {
public:
    // Open flags (the values the callers pass and keep).
    static constexpr std::int32_t kReadOnly = 0x0000;
    static constexpr std::int32_t kWriteOnly = 0x0001;
    static constexpr std::int32_t kReadWrite = 0x0002;
    static constexpr std::int32_t kAppend = 0x0008;
    static constexpr std::int32_t kCreate = 0x0100;
    static constexpr std::int32_t kTruncate = 0x0200;
    static constexpr std::int32_t kExclusive = 0x0400;
    static constexpr std::int32_t kText = 0x4000;
    static constexpr std::int32_t kBinary = 0x8000;
    static constexpr std::int32_t kDefaultMode = 0600;

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    CFile(CFile&& other) noexcept;
    CFile& operator=(CFile&& other) noexcept;
    // Closes a file left open, quietly.
    ~CFile();

    // Binary is added unless the flags ask for text.
    void open(const CStringUtf8& path, std::int32_t flags, std::int32_t mode = kDefaultMode);
    void close();
    bool isOpen() const noexcept { return m_fd >= 0; }
    std::int32_t flags() const noexcept { return m_flags; }

    bool isEof();
    // Up to count bytes; 0 at the end.
    std::size_t read(void* buffer, std::size_t count);
    // One line without its line end (line feed or NUL); carriage returns are
    // dropped; a malformed UTF-8 sequence becomes U+FFFD. The next read
    // starts right after the line end.
    void readLine(CStringUtf8& line);
    // The rest of the file as lines; a final line feed adds no empty line.
    std::size_t readLines(std::vector<CStringUtf8>& lines);
    // origin is SEEK_SET, SEEK_CUR or SEEK_END; returns the new position.
    std::int64_t seek(std::int64_t offset, int origin);
    std::int64_t tell();
    // One system write; returns the bytes written.
    std::size_t write(const void* bytes, std::size_t count);
    // The whole text, then a line feed.
    void writeLine(const CStringUtf8& text);

private:
    void writeAll(const char* bytes, std::size_t count);

    int m_fd = -1;
    std::int32_t m_flags = 0;
};

}  // namespace base
}  // namespace kel
