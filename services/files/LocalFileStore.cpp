#include "services/files/LocalFileStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include <cstdio>

#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "protocol/records/TextUtils.h"
#include "services/common/QtText.h"
#include "services/common/SafeFiles.h"

using kel::base::CStringUtf8;
using kel::base::EOSError;

namespace Zevaz {
namespace cc {

namespace {

bool isRegularFile(const CStringUtf8& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void ensureFolder(const CStringUtf8& folder) {
    if (!kel::base::directoryExists(folder) && !kel::base::createDirectories(folder)) {
        throw EOSError("Cannot create directory - " + folder);
    }
}

void checkName(const CStringUtf8& name) {
    if (!isSafeRelativePath(name)) {
        throw EOSError("Invalid file name - '" + name + "'");
    }
}

}  // namespace

CLocalFileStore::CLocalFileStore(const CStringUtf8& folder) : m_folder(folder) {
    if (!kel::base::directoryExists(folder)) {
        throw EOSError("Directory doesn't exist - '" + folder + "'");
    }
    if (!m_folder.isEmpty() && !m_folder.endsWith("/")) {
        m_folder.append("/");
    }
}

CStringUtf8 CLocalFileStore::checksumFolder(const CStringUtf8& name) {
    const std::uint32_t crc = Zevaz::crc32(name.c_str(), name.byteSize());
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(crc >> 26));
    return CStringUtf8(digits);
}

CStringUtf8 CLocalFileStore::subFolderPath(const CStringUtf8& name) const {
    const CStringUtf8 folder = m_folder + checksumFolder(name);
    ensureFolder(folder);
    return folder;
}

CStringUtf8 CLocalFileStore::makeLocalFilePath(const CStringUtf8& name, bool mustExist) const {
    checkName(name);
    const CStringUtf8 folderPart = fromQString(QFileInfo(toQString(name)).path());
    bool ownFolder = false;
    for (const char* p = folderPart.begin(); p != folderPart.end(); ++p) {
        if (*p != '.' && *p != '/') {
            ownFolder = true;
            break;
        }
    }
    CStringUtf8 path;
    if (!ownFolder) {
        path = subFolderPath(name) + "/" + name;
    } else {
        path = m_folder + name;
        ensureFolder(fromQString(QFileInfo(toQString(path)).path()));
    }
    if (mustExist) {
        return isRegularFile(path) ? path : CStringUtf8();
    }
    return path;
}

bool CLocalFileStore::fileExists(const CStringUtf8& name) const {
    return !makeLocalFilePath(name, true).isEmpty();
}

CStringUtf8 CLocalFileStore::fileUrl(const CStringUtf8& name) const {
    const CStringUtf8 path = makeLocalFilePath(name, true);
    return path.isEmpty() ? CStringUtf8() : "file://" + path;
}

void CLocalFileStore::deleteFile(const CStringUtf8& name) const {
    const CStringUtf8 path = makeLocalFilePath(name, true);
    if (path.isEmpty()) {
        return;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) {
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
    }
    if (::unlink(path.c_str()) != 0) {
        throw EOSError("Cannot delete - '" + path + "'");
    }
}

void CLocalFileStore::importFile(const CStringUtf8& source, const CStringUtf8& name) const {
    if (!isRegularFile(source)) {
        throw EOSError("File doesn't exist - '" + source + "'");
    }
    const CStringUtf8 storedName =
        name.isEmpty() ? fromQString(QFileInfo(toQString(source)).fileName()) : name;
    checkName(storedName);
    const CStringUtf8 target = subFolderPath(storedName) + "/" + storedName;
    struct stat st {};
    bool copied = ::lstat(target.c_str(), &st) != 0;
    if (copied) {
        try {
            copyFileAtomically(source, target);
        } catch (const kel::base::EException&) {
            copied = false;
        }
    }
    if (!copied) {
        throw EOSError("Cannot copy file from - '" + source + "' to '" + target + "'");
    }
}

}  // namespace cc
}  // namespace Zevaz
