#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <string>

#include "base/text/StringUtf8.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"

namespace vztest {

// Where the user's settings store of the test run lives.
inline QString& settingsFolder() {
    static QString folder;
    return folder;
}

// Empties the user's settings store.
inline void clearUserSettings() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, Zevaz::cc::kSettingsOrganization,
                       Zevaz::cc::kSettingsApplication);
    settings.clear();
    settings.sync();
}

// A temporary folder as a UTF-8 path ending with "/".
class TempFolder {
public:
    TempFolder() : m_path(Zevaz::cc::fromQString(m_dir.path()) + "/") {}
    const kel::base::CStringUtf8& path() const { return m_path; }
    kel::base::CStringUtf8 operator/(const char* name) const { return m_path + name; }

private:
    QTemporaryDir m_dir;
    kel::base::CStringUtf8 m_path;
};

inline void writeFile(const kel::base::CStringUtf8& path, const std::string& bytes) {
    QFile file(Zevaz::cc::toQString(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

// The file's bytes; "<missing>" when it cannot be read.
inline std::string readFile(const kel::base::CStringUtf8& path) {
    QFile file(Zevaz::cc::toQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return "<missing>";
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline bool exists(const kel::base::CStringUtf8& path) {
    return QFile::exists(Zevaz::cc::toQString(path));
}

}  // namespace vztest
