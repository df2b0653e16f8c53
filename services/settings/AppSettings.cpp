/*
 * Wraps a QSettings store behind UTF-8 keys and typed accessors. Both constructors open the store
 * and then run prepareFile(), so the file is there with its mode before a setter can put data in
 * it. Setters convert key and value to Qt types and hand them to QSettings, which holds changes in
 * memory until it syncs. Getters read a QVariant, with a default where they take one, and convert
 * it to the type asked for.
 */
#include "services/settings/AppSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include <cstring>

#include "base/system/Files.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

// Qt builds the path of the user's INI file from these two names, so changing either one opens a
// different file and leaves settings already stored unread.
const char* const kSettingsOrganization = "Vostra Zevaz";
const char* const kSettingsApplication = "Vostra Zevaz";

CAppSettings::CAppSettings()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QString::fromUtf8(kSettingsOrganization),
                                             QString::fromUtf8(kSettingsApplication))),
      m_syncOnDestroy(false) {
    prepareFile();
}

CAppSettings::CAppSettings(const CStringUtf8& iniPath)
    : m_settings(std::make_unique<QSettings>(toQString(iniPath), QSettings::IniFormat)),
      m_syncOnDestroy(true) {
    prepareFile();
}

CAppSettings::~CAppSettings() {
    // Qt writes the user's store when the object goes; the INI flavour asks for it explicitly.
    if (m_syncOnDestroy) {
        m_settings->sync();
    }
}

void CAppSettings::prepareFile() {
    // Qt keeps the permissions of a file it rewrites, so creating it empty with 0600 (in a
    // 0700 folder) first keeps saved passwords away from other users from the first write.
    const CStringUtf8 path = fileName();
    if (path.isEmpty()) {
        return;
    }
    const CStringUtf8 folder = fromQString(QFileInfo(toQString(path)).absolutePath());
    // The folder has to come first, because open() does not create missing parents.
    kel::base::createDirectories(folder);
    // O_CREAT with O_EXCL succeeds only when the file is missing: an existing one keeps its
    // contents and mode, and the failed call is ignored.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
}

std::vector<kel::base::CStringUtf8> CAppSettings::allKeys() const {
    std::vector<kel::base::CStringUtf8> keys;
    for (const QString& key : m_settings->allKeys())
        keys.push_back(fromQString(key));
    return keys;
}

void CAppSettings::sync() {
    m_settings->sync();
}

CStringUtf8 CAppSettings::fileName() const {
    return fromQString(m_settings->fileName());
}

// Looks for a value, not a group: with only "Settings/WebSite" stored, asking for "Settings" gives
// false.
bool CAppSettings::contains(const CStringUtf8& key) const {
    return m_settings->value(toQString(key)).isValid();
}

void CAppSettings::remove(const CStringUtf8& key) {
    m_settings->remove(toQString(key));
}

void CAppSettings::setBool(const CStringUtf8& key, bool value) {
    m_settings->setValue(toQString(key), value);
}

void CAppSettings::setInt(const CStringUtf8& key, std::int32_t value) {
    m_settings->setValue(toQString(key), static_cast<int>(value));
}

void CAppSettings::setUInt(const CStringUtf8& key, std::uint32_t value) {
    m_settings->setValue(toQString(key), static_cast<unsigned int>(value));
}

void CAppSettings::setLongLong(const CStringUtf8& key, std::int64_t value) {
    // Where std::int64_t is long, QVariant has no constructor for it and the call would be
    // ambiguous; the cast picks one.
    m_settings->setValue(toQString(key), static_cast<qlonglong>(value));
}

void CAppSettings::setDouble(const CStringUtf8& key, double value) {
    m_settings->setValue(toQString(key), value);
}

void CAppSettings::setString(const CStringUtf8& key, const CStringUtf8& value) {
    m_settings->setValue(toQString(key), toQString(value));
}

void CAppSettings::setByteArray(const CStringUtf8& key, const char* bytes, int length) {
    if (length < 0) {
        // With length -1, "abc" stores 3 bytes and a null pointer stores an empty array. A length
        // of zero or more is taken as given, so zero bytes inside the data are kept.
        length = bytes ? static_cast<int>(std::strlen(bytes)) : 0;
    }
    m_settings->setValue(toQString(key), QByteArray(bytes, length));
}

void CAppSettings::setValue(const CStringUtf8& key, const QVariant& value) {
    m_settings->setValue(toQString(key), value);
}

QVariant CAppSettings::getValue(const CStringUtf8& key, const QVariant& def) const {
    return m_settings->value(toQString(key), def);
}

bool CAppSettings::getBool(const CStringUtf8& key, bool def) const {
    // INI values come back as text, and Qt takes text as false only when it is empty, "0" or
    // "false"; a hand-written "no" therefore reads as true.
    return m_settings->value(toQString(key), def).toBool();
}

std::int32_t CAppSettings::getInt(const CStringUtf8& key, std::int32_t def) const {
    return m_settings->value(toQString(key), static_cast<int>(def)).toInt();
}

std::uint32_t CAppSettings::getUInt(const CStringUtf8& key, std::uint32_t def) const {
    return m_settings->value(toQString(key), static_cast<unsigned int>(def)).toUInt();
}

std::int64_t CAppSettings::getLongLong(const CStringUtf8& key, std::int64_t def) const {
    return m_settings->value(toQString(key), static_cast<qlonglong>(def)).toLongLong();
}

double CAppSettings::getDouble(const CStringUtf8& key, double def) const {
    return m_settings->value(toQString(key), def).toDouble();
}

CStringUtf8 CAppSettings::getString(const CStringUtf8& key, const CStringUtf8& def) const {
    // Qt reads an unquoted comma in a hand-edited INI value as a list separator, and a list of
    // several items converts to an empty text.
    return fromQString(m_settings->value(toQString(key), toQString(def)).toString());
}

QByteArray CAppSettings::getByteArray(const CStringUtf8& key) const {
    return m_settings->value(toQString(key)).toByteArray();
}

}  // namespace cc
}  // namespace Zevaz
