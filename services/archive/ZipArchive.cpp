/*
 * Reads, extracts and creates zip archives through the zip library, turning its result codes into
 * CArchiveException. An object works in one mode, fixed when it is built: reading loads the whole
 * directory into m_entries at once, and the item methods then work by index on that list; creating
 * takes files through addFile(). The library handle has one current entry, shared by extractions,
 * so the object keeps a seek position for each entry. A created archive is complete only after
 * close(), which writes its directory and can fail.
 */
#include "services/archive/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "base/text/Exceptions.h"
#include "platform/system/SystemError.h"
#include "services/common/QtText.h"
#include "services/common/SafeFiles.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// Longest entry name read from an archive's directory.
constexpr uLong kMaxNameBytes = 4096;

// The zip library's result codes as text (both of its halves share the values).
CStringUtf8 zipErrorText(int code) {
    // UNZ_ERRNO takes its text from errno as it stands at this call, so the text should be built
    // before other system calls can change errno.
    switch (code) {
        case UNZ_END_OF_LIST_OF_FILE:
            return "No such entry in the archive.";
        case UNZ_ERRNO:
            return CStringUtf8("File error: ") + platform::errorText(errno).c_str();
        case UNZ_PARAMERROR:
            return "Invalid parameter.";
        case UNZ_BADZIPFILE:
            return "Damaged zip file.";
        case UNZ_INTERNALERROR:
            return "Internal error of the zip library.";
        case UNZ_CRCERROR:
            return "Entry checksum mismatch.";
        default:
            return CStringUtf8("Zip error ") + CStringUtf8::fromInt32(code) + ".";
    }
}

// True for a file that is only an end-of-directory record with no entries (and its
// comment): a valid archive that the zip library cannot open.
bool isEmptyArchive(const CStringUtf8& path) {
    // The record is 22 bytes and its comment at most 0xFFFF, which bounds the size of a file that
    // can qualify.
    constexpr long kRecordBytes = 22;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    unsigned char record[kRecordBytes];
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && st.st_size >= kRecordBytes &&
                    st.st_size <= kRecordBytes + 0xFFFF &&
                    ::read(fd, record, sizeof record) == kRecordBytes;
    ::close(fd);
    if (!ok || std::memcmp(record, "PK\x05\x06", 4) != 0) {
        return false;
    }
    // Bytes 4 to 19 hold the disk numbers, entry counts, and the directory's size and offset; with
    // no entries they are zero.
    for (int i = 4; i < 20; ++i) {
        if (record[i] != 0) {
            return false;
        }
    }
    // The comment length is little-endian and must account for the rest of the file: bytes 5 and 1
    // mean 5 + 256 = 261, so the file has to be 283 bytes long.
    return st.st_size - kRecordBytes == (record[20] | (record[21] << 8));
}

unzFile reader(void* handle) {
    return static_cast<unzFile>(handle);
}
zipFile writer(void* handle) {
    return static_cast<zipFile>(handle);
}

}  // namespace

CArchiveException::CArchiveException(const CStringUtf8& message) : m_message(message) {}

CArchiveException::CArchiveException(const CStringUtf8& message, const CStringUtf8& path)
    : m_message(path + ": " + message) {}

CZipArchive::CZipArchive(int openMode, const CStringUtf8& path) : m_openMode(openMode) {
    open(path);
}

CZipArchive::~CZipArchive() {
    // An exception leaving a destructor would end the program. A failure to finish the archive is
    // lost here, so a caller that needs to know of it calls close() first.
    try {
        close();
    } catch (...) {
    }
}

void CZipArchive::open(const CStringUtf8& path) {
    // Reopening drops the former archive and its entries. If finishing a former writer fails, this
    // throws and the new path is not opened.
    close();
    if (m_openMode == kModeRead) {
        m_reader = unzOpen64(path.c_str());
        if (m_reader == nullptr && isEmptyArchive(path)) {
            // There is no library handle in this state; the flag alone lets itemCount() answer 0
            // and entry() report a missing entry instead of a closed archive.
            m_emptyOpen = true;
            return;
        }
        if (m_reader == nullptr) {
            throw CArchiveException("Error opening file.", path);
        }
        readDirectory(path);
    } else if (m_openMode == kModeCreate) {
        // Archives hold logs and dumps: the file is the user's alone, and a link at the
        // path is replaced rather than followed.
        ::unlink(path.c_str());
        // Creating the file here fixes its mode at 0600 before the library writes to it; zipOpen64
        // then truncates the existing file and keeps that mode. If creation fails, m_writer stays
        // null from close() and the throw below reports it.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            m_writer = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        }
        if (m_writer == nullptr) {
            throw CArchiveException("Error opening file.", path);
        }
    } else {
        throw CArchiveException("Wrong archive openMode");
    }
}

// Walks the directory once and records what the item methods need. UNZ_END_OF_LIST_OF_FILE is the
// normal way out of the loop; another code closes the archive and throws, so a partly read list is
// not kept.
void CZipArchive::readDirectory(const CStringUtf8& path) {
    m_entries.clear();
    int rc = unzGoToFirstFile(reader(m_reader));
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        char name[kMaxNameBytes + 1] = {};
        rc = unzGetCurrentFileInfo64(reader(m_reader), &info, name, sizeof name, nullptr, 0,
                                     nullptr, 0);
        if (rc != UNZ_OK) {
            break;
        }
        // A longer name was cut to fit the buffer, so the archive is refused rather than listed
        // under a shortened name.
        if (info.size_filename > kMaxNameBytes) {
            rc = UNZ_BADZIPFILE;
            break;
        }
        // The position lets extractItem() go straight to the entry without walking the directory
        // again.
        unz64_file_pos pos{};
        rc = unzGetFilePos64(reader(m_reader), &pos);
        if (rc != UNZ_OK) {
            break;
        }
        Entry e;
        e.directoryOffset = pos.pos_in_zip_directory;
        e.entryNumber = pos.num_of_file;
        // Assigned by length, so a zero byte within the name does not shorten it.
        e.name.assign(name, info.size_filename);
        e.size = info.uncompressed_size;
        e.versionMadeBy = info.version;
        e.externalAttributes = info.external_fa;
        m_entries.push_back(std::move(e));
        rc = unzGoToNextFile(reader(m_reader));
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        // The text is taken before close(), which may change errno. The explicit close() matters
        // because open() can run in the constructor, and the destructor does not run when a
        // constructor throws.
        const CStringUtf8 text = zipErrorText(rc);
        close();
        throw CArchiveException(text, path);
    }
}

void CZipArchive::close() {
    m_entries.clear();
    m_emptyOpen = false;
    if (m_reader != nullptr) {
        unzClose(reader(m_reader));
        m_reader = nullptr;
    }
    if (m_writer != nullptr) {
        const int rc = zipClose(writer(m_writer), nullptr);
        // Reset before the result is checked: after a failure the handle is gone, and another
        // close(), such as the destructor's, must not pass it to the library again.
        m_writer = nullptr;
        if (rc != ZIP_OK) {
            throw CArchiveException(zipErrorText(rc));
        }
    }
}

// The gate for the item methods. An archive that is closed or being created gives "Invalid
// parameter.", an index out of range "No such entry in the archive.". The reference holds until
// the next open() or close().
const CZipArchive::Entry& CZipArchive::entry(std::int32_t index) const {
    if (m_reader == nullptr && !m_emptyOpen) {
        throw CArchiveException(zipErrorText(UNZ_PARAMERROR));
    }
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) {
        throw CArchiveException(zipErrorText(UNZ_END_OF_LIST_OF_FILE));
    }
    return m_entries[static_cast<std::size_t>(index)];
}

std::int32_t CZipArchive::itemCount() const {
    if (m_reader == nullptr && !m_emptyOpen) {
        throw CArchiveException(zipErrorText(UNZ_PARAMERROR));
    }
    return static_cast<std::int32_t>(m_entries.size());
}

CStringUtf8 CZipArchive::itemName(std::int32_t index) const {
    const Entry& e = entry(index);
    try {
        // Names are kept as raw bytes and converted here, so one name that is not UTF-8 fails this
        // call but not the opening of the archive.
        return CStringUtf8(e.name.data(), e.name.size());
    } catch (const std::exception&) {
        throw CArchiveException("Entry name is not UTF-8.");
    }
}

bool CZipArchive::isItemDirectory(std::int32_t index) const {
    const std::string& name = entry(index).name;
    // Zip has no separate directory type that is used here; a trailing slash in the name marks
    // one.
    return !name.empty() && name.back() == '/';
}

bool CZipArchive::isItemSymlink(std::int32_t index) const {
    const Entry& e = entry(index);
    // The high byte of "version made by" names the system that wrote the entry. On Unix and macOS
    // the upper 16 bits of the attributes are the file mode: 0xA1FF0000 gives 0xA1FF, whose type
    // bits 0xA000 are S_IFLNK.
    const unsigned long system = (e.versionMadeBy >> 8) & 0xFF;
    constexpr unsigned long kUnix = 3;
    constexpr unsigned long kMacOsX = 19;
    return (system == kUnix || system == kMacOsX) &&
           ((e.externalAttributes >> 16) & S_IFMT) == S_IFLNK;
}

std::uint64_t CZipArchive::itemSize(std::int32_t index) const {
    // The size the directory claims. extractItem() does not rely on it and counts the bytes it
    // really unpacks.
    return entry(index).size;
}

void CZipArchive::extractItem(std::int32_t index, const CStringUtf8& target,
                              std::uint64_t maxBytes) {
    // Throws for a closed or empty archive, so m_reader is not null below. The entry's name plays
    // no part in where the data goes; the caller chooses the target.
    const Entry& e = entry(index);
    unz64_file_pos pos{e.directoryOffset, e.entryNumber};
    int rc = unzGoToFilePos64(reader(m_reader), &pos);
    if (rc == UNZ_OK) {
        rc = unzOpenCurrentFile(reader(m_reader));
    }
    if (rc != UNZ_OK) {
        throw CArchiveException(zipErrorText(rc), target);
    }
    CStringUtf8 tempPath;
    int fd = -1;
    try {
        fd = createSiblingTempFile(target, tempPath);
    } catch (const kel::base::EException& ex) {
        // The entry was opened above and has to be closed on this way out as well.
        unzCloseCurrentFile(reader(m_reader));
        throw CArchiveException(ex.message(), target);
    }
    std::string buffer(kChunkBytes, '\0');
    CStringUtf8 failure;
    std::uint64_t written = 0;
    for (;;) {
        const int n =
            unzReadCurrentFile(reader(m_reader), &buffer[0], static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            failure = zipErrorText(n);
            break;
        }
        if (n == 0) {
            break;
        }
        written += static_cast<std::uint64_t>(n);
        // Checked before writing, so the temporary file does not exceed maxBytes. With a limit of
        // 100000 and full chunks, the first 65536 bytes are written and the second chunk, making
        // 131072, is refused. An entry of exactly maxBytes passes.
        if (written > maxBytes) {
            failure = "Entry larger than allowed.";
            break;
        }
        int error = 0;
        if (!writeFully(fd, buffer.data(), static_cast<std::size_t>(n), error)) {
            failure = CStringUtf8("File error: ") + platform::errorText(error).c_str();
        }
        if (!failure.isEmpty()) {
            break;
        }
    }
    // Closing the entry checks its CRC against what was read.
    rc = unzCloseCurrentFile(reader(m_reader));
    // An earlier failure keeps its own text, as it is the first cause.
    if (failure.isEmpty() && rc != UNZ_OK) {
        failure = zipErrorText(rc);
    }
    if (!failure.isEmpty()) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        throw CArchiveException(failure, target);
    }
    // Committed last, after the size and checksum tests, so a damaged or oversized entry does not
    // get this far.
    try {
        commitSiblingTempFile(fd, tempPath, target);
    } catch (const kel::base::EException& ex) {
        throw CArchiveException(ex.message(), target);
    }
}

void CZipArchive::addFile(const CStringUtf8& filePath) {
    if (m_writer == nullptr) {
        throw CArchiveException(zipErrorText(ZIP_PARAMERROR), filePath);
    }
    const QFileInfo info(toQString(filePath));
    // The entry is stored under the bare file name: "/tmp/logs/a.log" becomes "a.log". Files of
    // the same name from two directories would get equal entry names.
    const CStringUtf8 name = fromQString(info.fileName());
    const int fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw CArchiveException(zipErrorText(ZIP_ERRNO), filePath);
    }
    struct stat st {};
    ::fstat(fd, &st);
    zip_fileinfo zi{};
    std::tm local{};
    const std::time_t mtime = st.st_mtime;
    // Zip times carry no zone and are by custom local. Months count from 0 on both sides, but the
    // year is given in full: 124 becomes 2024.
    if (::localtime_r(&mtime, &local) != nullptr) {
        zi.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        zi.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        zi.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        zi.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        zi.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        zi.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    // The mode goes into the upper 16 bits, where isItemSymlink() looks for it. It is 0644
    // whatever the source file's own permissions are.
    zi.external_fa = static_cast<uLong>(S_IFREG | 0644) << 16;
    // The high byte 3 says Unix, which makes readers take the attributes above as a Unix mode.
    constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
    // The plain size fields have 32 bits and 0xFFFFFFFF is reserved as a marker, so the zip64 form
    // starts at that size.
    const int zip64 = st.st_size >= 0xFFFFFFFFLL ? 1 : 0;
    // Negative window bits ask for raw deflate without a zlib header, the form zip entries use.
    int rc = zipOpenNewFileInZip4_64(writer(m_writer), name.c_str(), &zi, nullptr, 0, nullptr, 0,
                                     nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                     DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix, 0,
                                     zip64);
    if (rc == ZIP_OK) {
        std::string buffer(kChunkBytes, '\0');
        for (;;) {
            const ssize_t n = ::read(fd, &buffer[0], buffer.size());
            // A read interrupted by a signal has taken nothing and is simply repeated.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                rc = ZIP_ERRNO;
                break;
            }
            if (n == 0) {
                break;
            }
            rc = zipWriteInFileInZip(writer(m_writer), buffer.data(), static_cast<unsigned>(n));
            if (rc != ZIP_OK) {
                break;
            }
        }
        // Closed after a failed read or write too, so that the writer is not left with an open
        // entry; the first error is the one reported.
        const int closeRc = zipCloseFileInZip(writer(m_writer));
        if (rc == ZIP_OK) {
            rc = closeRc;
        }
    }
    ::close(fd);
    if (rc != ZIP_OK) {
        throw CArchiveException(zipErrorText(rc), filePath);
    }
}

void zipSingleFile(const CStringUtf8& archivePath, const CStringUtf8& filePath) {
    std::unique_ptr<CZipArchive> archive;
    try {
        archive = std::make_unique<CZipArchive>(CZipArchive::kModeCreate, archivePath);
    } catch (const CArchiveException&) {
        // Replaces the reason from open() with one message that names the archive.
        throw CArchiveException("Error creating file.", archivePath);
    }
    try {
        archive->addFile(filePath);
    } catch (const CArchiveException&) {
        // Should this close() throw as well, its exception takes the place of the one from
        // addFile(). The archive file stays on disk.
        archive->close();
        throw;
    }
    // Called explicitly because the destructor would swallow a failure to write the directory.
    archive->close();
}

}  // namespace cc
}  // namespace Zevaz
