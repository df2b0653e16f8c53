#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Every failure of a zip archive; what() is the message.
class CArchiveException : public std::exception {
public:
    explicit CArchiveException(const kel::base::CStringUtf8& message);
    // "%1: %2" with the path and the message.
    CArchiveException(const kel::base::CStringUtf8& message, const kel::base::CStringUtf8& path);

    const char* what() const noexcept override { return m_message.c_str(); }
    const kel::base::CStringUtf8& message() const noexcept { return m_message; }

private:
    kel::base::CStringUtf8 m_message;
};

// One zip archive (deflate, no password), opened either for reading or for creation.
// One thread at a time.
class CZipArchive {
public:
    static constexpr int kModeNone = 0;
    static constexpr int kModeRead = 1;
    static constexpr int kModeCreate = 2;

    CZipArchive() = default;
    // Opens at once; a mode other than read or create raises "Wrong archive openMode" before
    // the file is touched; a file that cannot be opened or created raises
    // "<path>: Error opening file.".
    CZipArchive(int openMode, const kel::base::CStringUtf8& path);
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // Closes the open archive, if any, and opens path in the stored mode.
    void open(const kel::base::CStringUtf8& path);
    // Ends a created archive by writing its directory; a second call does nothing.
    void close();
    bool isOpen() const noexcept {
        return m_reader != nullptr || m_writer != nullptr || m_emptyOpen;
    }

    // Reading.
    std::int32_t itemCount() const;
    // The stored name, folders included as stored; a name that is not UTF-8 raises.
    kel::base::CStringUtf8 itemName(std::int32_t index) const;
    bool isItemDirectory(std::int32_t index) const;
    // An entry made on a Unix-like system with the symbolic-link file type.
    bool isItemSymlink(std::int32_t index) const;
    // The unpacked size the archive declares for the entry.
    std::uint64_t itemSize(std::int32_t index) const;
    // Writes the entry's content to target through a temporary file beside it that is
    // renamed over target once complete and checked (CRC): target is never left half-written.
    // An entry that unpacks to more than maxBytes fails.
    void extractItem(std::int32_t index, const kel::base::CStringUtf8& target,
                     std::uint64_t maxBytes = UINT64_MAX);

    // Creation: adds the file under its bare file name, without folders.
    void addFile(const kel::base::CStringUtf8& filePath);

private:
    struct Entry {
        std::uint64_t directoryOffset = 0;
        std::uint64_t entryNumber = 0;
        std::string name;
        std::uint64_t size = 0;
        unsigned long versionMadeBy = 0;
        unsigned long externalAttributes = 0;
    };

    const Entry& entry(std::int32_t index) const;
    void readDirectory(const kel::base::CStringUtf8& path);

    int m_openMode = kModeNone;
    void* m_reader = nullptr;  // minizip unzFile
    void* m_writer = nullptr;  // minizip zipFile
    bool m_emptyOpen = false;  // an archive without entries, which the zip library refuses
    std::vector<Entry> m_entries;
};

// Creates the archive, adds the one file under its bare name and closes it.
void zipSingleFile(const kel::base::CStringUtf8& archivePath,
                   const kel::base::CStringUtf8& filePath);

}  // namespace cc
}  // namespace Zevaz
