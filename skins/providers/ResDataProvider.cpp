/*
 * Turns names from a skin into file paths, checks that they stay in the folders a skin may read,
 * and reads sizes, bytes and pictures from them. The file provider joins a name to its root,
 * passes the result through confineSkinPath and treats an empty answer as an absent file. The
 * language-aware provider runs the same steps on a tagged name first and falls back to the plain
 * one. Image lookups ask for existence through process-wide caches, which answer from memory only
 * while setFileInfoCaching has switched them on.
 */
#include "skins/providers/ResDataProvider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <unordered_map>

#include "base/logging/Logger.h"
#include "base/xml/Xml.h"
#include "config/strings/GlobalStrings.h"
#include "controls/images/Image.h"
#include "protocol/records/TextUtils.h"
#include "services/common/QtText.h"

namespace Zevaz::gui {

using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace {

kel::base::logging::CLogger s_log("GUI.ResDataProvider");

// Skin documents are small; a bigger one is refused before it is read.
constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

// The shared folders next to the skins, in the content folder, that skins may read.
const char* const kSharedFolders[] = {"client_backgrounds", "client_backgrounds_mobile",
                                      "table_backgrounds", "table_backgrounds_mobile", "cards"};

// Remembered answers, keyed by the path text as given, so two spellings of one file are two
// entries. The counter holds the balance of on and off requests.
struct CExistenceCaches {
    int counter = 0;
    std::unordered_map<std::string, bool> files;
    std::unordered_map<std::string, bool> folders;

    void clear() {
        files.clear();
        folders.clear();
    }
};

CExistenceCaches& caches() {
    static CExistenceCaches instance;
    return instance;
}

template <class Probe>
bool cachedExists(std::unordered_map<std::string, bool>& cache, const CStringUtf8& path,
                  Probe probe) {
    // With the counter at 0 or below, the disk is asked on every call and nothing is stored. While
    // active, a "no" is remembered like a "yes", so a file created later stays absent until the
    // maps are cleared.
    const bool active = caches().counter > 0;
    const std::string key(path.c_str(), path.byteSize());
    if (active) {
        const auto found = cache.find(key);
        if (found != cache.end()) {
            return found->second;
        }
    }
    const bool exists = probe(toQString(path));
    if (active) {
        cache.emplace(key, exists);
    }
    return exists;
}

// Absolute, without "." and ".." steps, and with symbolic links resolved where the
// path exists.
QString canonical(const QString& path) {
    const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // The deepest folder that exists is resolved; the missing rest is kept as written.
    QString head = clean;
    QString tail;
    while (!head.isEmpty()) {
        // canonicalFilePath gives an empty text for a path that does not exist, which sends the
        // loop one folder up. For "/c/a/new/x.png" with only "/c/a" present, tail grows to
        // "/x.png", then "/new/x.png", and is added to the resolved "/c/a".
        const QString real = QFileInfo(head).canonicalFilePath();
        if (!real.isEmpty()) {
            return real + tail;
        }
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            break;
        }
        tail = head.mid(slash) + tail;
        head = head.left(slash);
    }
    return clean;
}

bool isInside(const QString& path, const QString& folder) {
    // The added slash keeps siblings apart: "/c/skins2" starts with "/c/skins" but is not inside
    // it.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

CStringUtf8 currentLanguage() {
    return globalStrings().currentQualifier();
}

CStringUtf8 joinResPath(const CStringUtf8& root, const CStringUtf8& name) {
    CStringUtf8 result = root.replaced(U'\\', U'/');
    const CStringUtf8 tail = name.replaced(U'\\', U'/');
    // An empty root adds no slash, so a relative name stays relative. "skins\table" and "img.png"
    // give "skins/table/img.png".
    if (!result.isEmpty() && !result.endsWith("/") && !tail.startsWith("/")) {
        result.append("/");
    }
    result.append(tail);
    return result;
}

bool isInsideSkinFolders(const CStringUtf8& root, const CStringUtf8& path) {
    if (root.isEmpty() || path.isEmpty()) {
        return false;
    }
    // The root is expected three levels below the content folder. From "/c/skins/table/classic",
    // one step up gives the kind's folder "/c/skins/table", so sibling skins can be read too, and
    // three steps up give "/c", where the shared folders are looked for.
    const QString skinRoot = toQString(root.replaced(U'\\', U'/'));
    const QString target = canonical(toQString(path.replaced(U'\\', U'/')));
    if (isInside(target, canonical(skinRoot + QStringLiteral("/..")))) {
        return true;
    }
    const QString content = canonical(skinRoot + QStringLiteral("/../../.."));
    for (const char* shared : kSharedFolders) {
        if (isInside(target, canonical(content + QLatin1Char('/') + QLatin1String(shared)))) {
            return true;
        }
    }
    return false;
}

bool isBelowFolder(const CStringUtf8& folder, const CStringUtf8& path) {
    if (folder.isEmpty() || path.isEmpty()) {
        return false;
    }
    const QString base = canonical(toQString(folder.replaced(U'\\', U'/')));
    // The slash after base makes the test strict: the folder itself does not count as below
    // itself.
    return canonical(toQString(path.replaced(U'\\', U'/'))).startsWith(base + QLatin1Char('/'));
}

CStringUtf8 CResFSDataProvider::getFullPath(const CStringUtf8& name) const {
    return joinResPath(m_root, name);
}

CStringUtf8 confineSkinPath(const CStringUtf8& root, const CStringUtf8& name,
                            const CStringUtf8& path) {
    // Only path is tested; name serves the log message. An accepted path is returned as it was
    // written, not in its canonical form.
    if (isInsideSkinFolders(root, path)) {
        return path;
    }
    KEL_LOG_ERROR(s_log, "Skin file refused, it lies outside the skin's folders: '", name, "'");
    return CStringUtf8();
}

CStringUtf8 CResFSDataProvider::confinedFullPath(const CStringUtf8& name) const {
    return confineSkinPath(m_root, name, getFullPath(name));
}

int CResFSDataProvider::getSize(const CStringUtf8& name) const {
    const CStringUtf8 path = confinedFullPath(name);
    if (path.isEmpty()) {
        return -1;
    }
    const QFileInfo info(toQString(path));
    if (!info.exists() || !info.isFile()) {
        return -1;
    }
    const qint64 size = info.size();
    // The size has to fit an int, so a file above 0x7FFFFFFF bytes is reported as -1, just like an
    // empty one.
    return size <= 0 || size > 0x7FFFFFFF ? -1 : static_cast<int>(size);
}

bool CResFSDataProvider::readInto(const CStringUtf8& name, unsigned char* buffer,
                                  int capacity) const {
    const CStringUtf8 path = confinedFullPath(name);
    if (path.isEmpty() || buffer == nullptr || capacity <= 0) {
        return false;
    }
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The read is bounded by the buffer, and the file must end exactly there: one that grew
    // or shrank since it was measured is refused rather than half-parsed.
    if (file.size() != capacity) {
        KEL_LOG_WARN(s_log, "Skin file changed while read, refused: '", name, "'");
        return false;
    }
    qint64 done = 0;
    // One read may deliver fewer bytes than asked for, so the loop goes on from done until the
    // buffer is full. An error or an early end gives up, and the buffer may then be partly
    // written.
    while (done < capacity) {
        const qint64 got = file.read(reinterpret_cast<char*>(buffer) + done, capacity - done);
        if (got <= 0) {
            return false;
        }
        done += got;
    }
    // The buffer is full by now; this extra read must find the end of the file, or the file grew
    // after its size was compared.
    char extra = 0;
    if (file.read(&extra, 1) != 0) {
        KEL_LOG_WARN(s_log, "Skin file changed while read, refused: '", name, "'");
        return false;
    }
    return true;
}

bool CResFSDataProvider::loadImage(const CStringUtf8& name, Zevaz::scl::CImage& image) const {
    const CStringUtf8 path = confinedFullPath(name);
    if (path.isEmpty() || !resFileExists(path)) {
        return false;
    }
    return image.load(toQString(path));
}

bool CResFSDataProvider::getImageSize(const CStringUtf8& name, int& width, int& height) const {
    // Cleared first, so a refused or missing file leaves 0 by 0 and the final test returns false.
    width = 0;
    height = 0;
    const CStringUtf8 path = confinedFullPath(name);
    if (!path.isEmpty() && resFileExists(path)) {
        const QSize size = Zevaz::scl::imageFileSize(toQString(path));
        width = size.width();
        height = size.height();
    }
    return width >= 1 && height >= 1;
}

int CResFSDataProviderWithNLS::getSize(const CStringUtf8& name) const {
    // Callers size their buffer from this result, so readInto has to pick between variant and
    // plain name by the same test.
    const int size = CResFSDataProvider::getSize(insertLanguageTag(name, currentLanguage()));
    return size == -1 ? CResFSDataProvider::getSize(name) : size;
}

bool CResFSDataProviderWithNLS::readInto(const CStringUtf8& name, unsigned char* buffer,
                                         int capacity) const {
    // The same choice as getSize: the variant only when it is present and not empty, so the
    // bytes always come from the file that was measured.
    const CStringUtf8 variant = insertLanguageTag(name, currentLanguage());
    if (CResFSDataProvider::getSize(variant) != -1) {
        return CResFSDataProvider::readInto(variant, buffer, capacity);
    }
    return CResFSDataProvider::readInto(name, buffer, capacity);
}

bool CResFSDataProviderWithNLS::loadImage(const CStringUtf8& name,
                                          Zevaz::scl::CImage& image) const {
    const CStringUtf8 variant = insertLanguageTag(name, currentLanguage());
    if (CResFSDataProvider::loadImage(variant, image)) {
        return true;
    }
    // When tagging leaves the name unchanged, the file has just been tried, and a second attempt
    // would only repeat the failure.
    return variant != name && CResFSDataProvider::loadImage(name, image);
}

bool CResFSDataProviderWithNLS::getImageSize(const CStringUtf8& name, int& width,
                                             int& height) const {
    const CStringUtf8 variant = insertLanguageTag(name, currentLanguage());
    if (CResFSDataProvider::getImageSize(variant, width, height)) {
        return true;
    }
    return variant != name && CResFSDataProvider::getImageSize(name, width, height);
}

CStringUtf8 CNLSTagProvider::tagName(const CStringUtf8& name) const {
    const CStringUtf8 language = currentLanguage();
    // Without a language the name stays bare instead of ending in a dot.
    return language.isEmpty() ? name : name + "." + language;
}

CStringUtf8 readSkinDocumentFile(const CStringUtf8& path) {
    using kel::base::xml::EXmlException;
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EXmlException("CXmlParser: cannot open " + path + " at row 0 col 0");
    }
    const qint64 size = file.size();
    // A document of exactly 16 MiB still passes. The check comes before the read, so the limit
    // also bounds the memory taken below.
    if (size > kMaxDocumentBytes) {
        throw EXmlException("CXmlParser: " + path + " is too large");
    }
    // One byte more than measured: a file that grew shows it, one that shrank comes short.
    const QByteArray bytes = file.read(size + 1);
    if (bytes.size() != size) {
        throw EXmlException("CXmlParser: " + path + " changed while it was read");
    }
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool resFileExists(const CStringUtf8& path) {
    // QFileInfo::exists is also true for a folder, so a yes here does not prove a regular file.
    return cachedExists(caches().files, path,
                        [](const QString& p) { return QFileInfo::exists(p); });
}

bool resDirExists(const CStringUtf8& path) {
    return cachedExists(caches().folders, path, [](const QString& p) { return QDir(p).exists(); });
}

void setFileInfoCaching(bool on) {
    CExistenceCaches& c = caches();
    const int before = c.counter;
    c.counter += on ? 1 : -1;
    // Requests nest, and the maps are emptied only when caching really starts or stops: 0 to 1 and
    // 1 to 0 clear them, 1 to 2 and 2 to 1 keep them. Calls must be paired, because a surplus
    // "off" takes the counter to -1 and the next "on" only brings it back to 0, still inactive.
    if ((before <= 0) != (c.counter <= 0)) {
        c.clear();
    }
}

void clearExistenceCaches() {
    // The counter is left alone: if caching is on it stays on, and the maps fill again from the
    // disk.
    caches().clear();
}

}  // namespace Zevaz::gui
