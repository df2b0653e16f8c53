#include "base/system/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "base/text/Exceptions.h"

namespace kel {
namespace base {

namespace {

constexpr char32_t kReplacementChar = 0xFFFD;
constexpr std::size_t kLineChunk = 128;
constexpr std::size_t kLinesChunk = 16 * 1024;
constexpr std::size_t kMaxSequence = 6;

// errno is taken before anything else can change it.
[[noreturn]] void raiseLastError(const char* operation) {
    const int code = errno;
    throwOSError(CStringUtf8(operation), code);
}

bool statPath(const char* path, struct stat& st) {
    return ::stat(path, &st) == 0;
}

bool isDirectory(const char* path) {
    struct stat st {};
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

CStringUtf8 combinePath(const CStringUtf8& directory, const CStringUtf8& name) {
    if (directory.isEmpty()) {
        return name;
    }
    CStringUtf8 out(directory.byteSize() + name.byteSize() + 2);
    out.append(directory);
    if (!directory.endsWith("/")) {
        out.append("/");
    }
    out.append(name);
    return out;
}

struct ScanResult {
    bool lineEnd;          // a line feed or NUL was met
    std::size_t consumed;  // bytes used, the line end included
};

// Appends the characters of bytes[0, count) to line up to the first line end.
// Carriage returns are dropped and malformed sequences become U+FFFD; a
// character cut by the end of the bytes is left unconsumed for the next read.
ScanResult appendLineBytes(const unsigned char* bytes, std::size_t count, CStringUtf8& line) {
    std::size_t i = 0;
    while (i < count) {
        const unsigned char b = bytes[i];
        if (b == 0 || b == '\n') {
            return {true, i + 1};
        }
        if (b == '\r') {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(b);
        const std::size_t available = length < count - i ? length : count - i;
        bool malformed = length == 0;
        for (std::size_t k = 1; !malformed && k < available; ++k) {
            malformed = (bytes[i + k] & 0xC0) != 0x80;
        }
        if (malformed) {
            line.appendCodePoint(kReplacementChar);
            ++i;
            continue;
        }
        if (available < length) {
            return {false, i};
        }
        const char* start = reinterpret_cast<const char*>(bytes + i);
        line.appendRange(start, start + length);
        i += length;
    }
    return {false, count};
}

}  // namespace

CStringUtf8 applicationDirectory() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            raiseLastError("Application directory");
        }
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    const std::size_t slash = buffer.rfind('/');
    if (slash == std::string::npos) {
        return CStringUtf8();
    }
    // The root itself keeps its "/".
    return CStringUtf8(buffer.data(), slash == 0 ? 1 : slash);
}

CStringUtf8 makeAbsolutePath(const CStringUtf8& path) {
    if (!path.startsWith(".")) {
        return path;
    }
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (!cwd) {
        return path;  // still relative to the current directory
    }
    return combinePath(CStringUtf8(cwd.get()), path);
}

CStringUtf8 splitDirectoryAndFile(const CStringUtf8& path, CStringUtf8& fileName) {
    const char* begin = path.begin();
    const std::size_t size = path.byteSize();
    std::size_t slash = size;
    for (std::size_t i = size; i > 0; --i) {
        if (begin[i - 1] == '/') {
            slash = i - 1;
            break;
        }
    }
    if (slash == size) {
        fileName = path;  // a bare name, ".name" and "~name" too, is a file name
        return CStringUtf8();
    }
    const char* last = begin + slash + 1;
    if (std::memchr(last, '.', size - slash - 1) == nullptr) {
        return path;
    }
    fileName = CStringUtf8(last, size - slash - 1);
    return CStringUtf8(begin, slash);
}

bool directoryExists(const CStringUtf8& path) {
    return path.isEmpty() || isDirectory(path.c_str());
}

bool isDirectoryAt(const CStringUtf8& first, const CStringUtf8& second) {
    return isDirectory((first + second).c_str());
}

bool createDirectories(const CStringUtf8& path) {
    if (path.isEmpty()) {
        return true;
    }
    const std::string full(path.begin(), path.end());
    std::size_t from = 1;  // a leading "/" is the root, not a level
    for (;;) {
        const std::size_t slash = full.find('/', from);
        const std::string level = full.substr(0, slash);
        struct stat st {};
        if (statPath(level.c_str(), st)) {
            if (!S_ISDIR(st.st_mode)) {
                return false;  // a file where a directory level should be
            }
        } else if (::mkdir(level.c_str(), 0700) != 0 &&
                   !(errno == EEXIST && isDirectory(level.c_str()))) {
            return false;
        }
        if (slash == std::string::npos || slash + 1 >= full.size()) {
            return true;
        }
        from = slash + 1;
    }
}

struct CDirectoryIterator::Listing {
    explicit Listing(DIR* d) : dir(d) {}
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() { ::closedir(dir); }
    DIR* dir;
};

CDirectoryIterator::CDirectoryIterator() = default;

void CDirectoryIterator::next() {
    if (!m_listing) {
        m_name.clear();
        return;
    }
    errno = 0;
    const dirent* entry = ::readdir(m_listing->dir);
    if (entry == nullptr) {
        m_name.clear();
        return;
    }
    m_name = CStringUtf8(entry->d_name);
}

void CDirectoryIterator::release() {
    m_listing.reset();
    m_name.clear();
}

CDirectoryIterator openDirectory(const CStringUtf8& directory) {
    CDirectoryIterator it;
    const CStringUtf8 path = directory.isEmpty() ? applicationDirectory() : directory;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return it;
    }
    it.m_listing = std::make_shared<CDirectoryIterator::Listing>(dir);
    it.next();
    return it;
}

void deleteFileInDirectory(const CStringUtf8& directory, const CStringUtf8& fileName) {
    try {
        const CStringUtf8 dir = directory.isEmpty() ? applicationDirectory() : directory;
        ::unlink(combinePath(dir, fileName).c_str());
    } catch (const EException&) {
        // not reported, as promised
    }
}

void deleteFile(const CStringUtf8& path) {
    if (::unlink(path.c_str()) != 0) {
        raiseLastError("File delete");
    }
}

CStringUtf8 temporaryDirectory() {
    const char* env = std::getenv("TMPDIR");
    std::string dir = (env != nullptr && *env != '\0') ? env : "/tmp";
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return CStringUtf8(dir.data(), dir.size());
}

CStringUtf8 temporaryFilePath(const CStringUtf8& fileName) {
    CStringUtf8 out(std::size_t{256});
    out.append(temporaryDirectory());
    out.append("/");
    out.append(fileName);
    return out;
}

CStringUtf8 pathSeparator() {
    return CStringUtf8("/");
}

// ---------------------------------------------------------------------------

CFile::CFile(CFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_flags(std::exchange(other.m_flags, 0)) {}

CFile& CFile::operator=(CFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
        m_flags = std::exchange(other.m_flags, 0);
    }
    return *this;
}

CFile::~CFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void CFile::open(const CStringUtf8& path, std::int32_t flags, std::int32_t mode) {
    if ((flags & kText) == 0) {
        flags |= kBinary;
    }
    int oflags = O_CLOEXEC;
    switch (flags & 3) {
        case kWriteOnly:
            oflags |= O_WRONLY;
            break;
        case kReadWrite:
            oflags |= O_RDWR;
            break;
        default:
            oflags |= O_RDONLY;
            break;
    }
    if (flags & kAppend)
        oflags |= O_APPEND;
    if (flags & kCreate)
        oflags |= O_CREAT;
    if (flags & kTruncate)
        oflags |= O_TRUNC;
    if (flags & kExclusive)
        oflags |= O_EXCL;

    int fd;
    do {
        fd = ::open(path.c_str(), oflags, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int code = errno;
        throwOSError("Open file '" + path + "'", code);
    }
    if (m_fd >= 0) {
        ::close(m_fd);  // reopening must not leak the previous descriptor
    }
    m_fd = fd;
    m_flags = flags;
}

void CFile::close() {
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) {
        raiseLastError("Close file");
    }
}

bool CFile::isEof() {
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    struct stat st {};
    if (pos < 0 || ::fstat(m_fd, &st) != 0) {
        raiseLastError("EOF check");
    }
    return pos >= st.st_size;
}

std::size_t CFile::read(void* buffer, std::size_t count) {
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        raiseLastError("Read from file");
    }
    return static_cast<std::size_t>(n);
}

void CFile::readLine(CStringUtf8& line) {
    line.clear();
    if (isEof()) {
        return;
    }
    // Text files are read a byte at a time, so nothing has to be given back.
    const std::size_t chunk = (m_flags & kText) != 0 ? 1 : kLineChunk;
    unsigned char buffer[kLineChunk + kMaxSequence];
    std::size_t kept = 0;
    for (;;) {
        const std::size_t n = read(buffer + kept, chunk);
        if (n == 0) {
            if (kept > 0) {
                line.appendCodePoint(kReplacementChar);  // cut by the end of the file
            }
            return;
        }
        const std::size_t filled = kept + n;
        const ScanResult scan = appendLineBytes(buffer, filled, line);
        if (scan.lineEnd) {
            const std::size_t after = filled - scan.consumed;
            if (after > 0) {
                seek(-static_cast<std::int64_t>(after), SEEK_CUR);
            }
            return;
        }
        kept = filled - scan.consumed;
        std::memmove(buffer, buffer + scan.consumed, kept);
    }
}

std::size_t CFile::readLines(std::vector<CStringUtf8>& lines) {
    lines.clear();
    lines.reserve(100);
    if (isEof()) {
        return 0;
    }
    std::vector<unsigned char> buffer(kLinesChunk + kMaxSequence);
    CStringUtf8 current;
    std::size_t kept = 0;
    for (;;) {
        const std::size_t n = read(buffer.data() + kept, kLinesChunk);
        if (n == 0) {
            break;
        }
        const std::size_t filled = kept + n;
        std::size_t pos = 0;
        for (;;) {
            const ScanResult scan = appendLineBytes(buffer.data() + pos, filled - pos, current);
            pos += scan.consumed;
            if (!scan.lineEnd) {
                break;
            }
            lines.push_back(current);
            current.clear();
        }
        kept = filled - pos;
        std::memmove(buffer.data(), buffer.data() + pos, kept);
    }
    if (kept > 0) {
        current.appendCodePoint(kReplacementChar);
    }
    if (!current.isEmpty()) {
        lines.push_back(current);
    }
    return lines.size();
}

std::int64_t CFile::seek(std::int64_t offset, int origin) {
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), origin);
    if (pos < 0) {
        raiseLastError("File seek");
    }
    return pos;
}

std::int64_t CFile::tell() {
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0) {
        raiseLastError("File tell");
    }
    return pos;
}

std::size_t CFile::write(const void* bytes, std::size_t count) {
    ssize_t n;
    do {
        n = ::write(m_fd, bytes, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        raiseLastError("Write to file");
    }
    return static_cast<std::size_t>(n);
}

void CFile::writeAll(const char* bytes, std::size_t count) {
    while (count > 0) {
        const std::size_t n = write(bytes, count);
        if (n == 0) {
            errno = EIO;  // no progress: refuse to spin
            raiseLastError("Write to file");
        }
        bytes += n;
        count -= n;
    }
}

void CFile::writeLine(const CStringUtf8& text) {
    writeAll(text.c_str(), text.byteSize());
    writeAll("\n", 1);
}

}  // namespace base
}  // namespace kel
