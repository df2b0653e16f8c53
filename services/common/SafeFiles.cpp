#include "services/common/SafeFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

CStringUtf8 relativePathProblem(const CStringUtf8& name) {
    if (name.isEmpty()) {
        return "empty name";
    }
    const char* text = name.c_str();
    if (text[0] == '/') {
        return "absolute path";
    }
    if (name.byteSize() >= 2 && text[1] == ':' &&
        ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        return "drive letter";
    }
    for (const char* p = name.begin(); p != name.end(); ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\\') {
            return "backslash";
        }
        if (c < 0x20 || c == 0x7F) {
            return "control character";
        }
    }
    for (const CStringUtf8& level : name.split("/")) {
        if (level == "..") {
            return "parent folder level";
        }
    }
    return CStringUtf8();
}

namespace {

bool resolve(const std::string& path, std::string& out) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr) {
        return false;
    }
    out = buffer;
    return true;
}

}  // namespace

bool isPathInsideFolder(const CStringUtf8& path, const CStringUtf8& folder) {
    std::string resolvedFolder;
    if (!resolve(folder.toStdString<char>(), resolvedFolder)) {
        return false;
    }
    std::string full = path.toStdString<char>();
    while (full.size() > 1 && full.back() == '/') {
        full.pop_back();
    }
    const std::size_t slash = full.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : full.substr(0, slash + 1);
    const std::string last = slash == std::string::npos ? full : full.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") {
        return false;
    }
    std::string resolvedParent;
    if (!resolve(parent, resolvedParent)) {
        return false;
    }
    if (resolvedFolder == "/") {
        return true;
    }
    return resolvedParent == resolvedFolder ||
           resolvedParent.compare(0, resolvedFolder.size() + 1, resolvedFolder + "/") == 0;
}

int createSiblingTempFile(const CStringUtf8& path, CStringUtf8& tempPath) {
    std::string pattern = path.toStdString<char>() + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemp creates the file with mode 0600 and O_EXCL, so nothing can be slipped in its place.
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) {
        kel::base::throwLastOSError("Create temporary file for '" + path + "'");
    }
    tempPath = CStringUtf8(buffer.data());
    return fd;
}

void commitSiblingTempFile(int fd, const CStringUtf8& tempPath, const CStringUtf8& path) {
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!synced || !closed) {
        ::unlink(tempPath.c_str());
        kel::base::throwOSError("Write file '" + path + "'", synced ? closeError : syncError);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        kel::base::throwOSError("Rename '" + tempPath + "' to '" + path + "'", error);
    }
}

bool writeFully(int fd, const void* bytes, std::size_t count, int& error) {
    const char* data = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// Writes all bytes; on failure drops the temporary file and raises.
void writeAllOrDrop(int fd, const CStringUtf8& tempPath, const CStringUtf8& path, const char* data,
                    std::size_t count) {
    int error = 0;
    if (!writeFully(fd, data, count, error)) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        kel::base::throwOSError("Write file '" + path + "'", error);
    }
}

}  // namespace

void writeFileAtomically(const CStringUtf8& path, const void* bytes, std::size_t count) {
    CStringUtf8 tempPath;
    const int fd = createSiblingTempFile(path, tempPath);
    writeAllOrDrop(fd, tempPath, path, static_cast<const char*>(bytes), count);
    commitSiblingTempFile(fd, tempPath, path);
}

void copyFileAtomically(const CStringUtf8& source, const CStringUtf8& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        kel::base::throwLastOSError("Open file '" + source + "'");
    }
    CStringUtf8 tempPath;
    int out = -1;
    try {
        out = createSiblingTempFile(target, tempPath);
    } catch (...) {
        ::close(in);
        throw;
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(in);
            ::close(out);
            ::unlink(tempPath.c_str());
            kel::base::throwOSError("Read from file '" + source + "'", error);
        }
        if (n == 0) {
            break;
        }
        try {
            writeAllOrDrop(out, tempPath, target, buffer.data(), static_cast<std::size_t>(n));
        } catch (...) {
            ::close(in);
            throw;
        }
    }
    ::close(in);
    commitSiblingTempFile(out, tempPath, target);
}

}  // namespace cc
}  // namespace Zevaz
