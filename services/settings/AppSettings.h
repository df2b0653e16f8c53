#pragma once

#include <QSettings>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Organisation and application name of both programs' settings store.
extern const char* const kSettingsOrganization;
extern const char* const kSettingsApplication;

// The one way to read and write persistent settings: the user's store (INI format under the
// user's configuration folder, organisation and application "Vostra Zevaz") or an INI file
// at a given path. Callers make one on the stack per access. Settings hold saved passwords,
// so a file this class creates is readable by its user alone (0600, folder 0700).
//
// Getters pass their default as a variant of their own type and convert what is stored with
// Qt's conversion of that type: a value that does not convert gives the type's zero value.
class CAppSettings {
public:
    CAppSettings();
    explicit CAppSettings(const kel::base::CStringUtf8& iniPath);
    ~CAppSettings();
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    bool contains(const kel::base::CStringUtf8& key) const;
    // Removes the key and every key below it.
    void remove(const kel::base::CStringUtf8& key);

    void setBool(const kel::base::CStringUtf8& key, bool value);
    void setInt(const kel::base::CStringUtf8& key, std::int32_t value);
    void setUInt(const kel::base::CStringUtf8& key, std::uint32_t value);
    void setLongLong(const kel::base::CStringUtf8& key, std::int64_t value);
    void setDouble(const kel::base::CStringUtf8& key, double value);
    void setString(const kel::base::CStringUtf8& key, const kel::base::CStringUtf8& value);
    // A negative length means the bytes end at the first zero byte.
    void setByteArray(const kel::base::CStringUtf8& key, const char* bytes, int length);
    void setValue(const kel::base::CStringUtf8& key, const QVariant& value);

    QVariant getValue(const kel::base::CStringUtf8& key, const QVariant& def = QVariant()) const;
    bool getBool(const kel::base::CStringUtf8& key, bool def) const;
    std::int32_t getInt(const kel::base::CStringUtf8& key, std::int32_t def) const;
    std::uint32_t getUInt(const kel::base::CStringUtf8& key, std::uint32_t def) const;
    std::int64_t getLongLong(const kel::base::CStringUtf8& key, std::int64_t def) const;
    double getDouble(const kel::base::CStringUtf8& key, double def) const;
    kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& key,
                                     const kel::base::CStringUtf8& def) const;
    // An empty array when the key is missing.
    QByteArray getByteArray(const kel::base::CStringUtf8& key) const;

    // Every key of the store, in the store's order.
    std::vector<kel::base::CStringUtf8> allKeys() const;

    // Writes pending changes now.
    void sync();
    // The file behind the store.
    kel::base::CStringUtf8 fileName() const;

private:
    void prepareFile();

    std::unique_ptr<QSettings> m_settings;
    bool m_syncOnDestroy;
};

}  // namespace cc
}  // namespace Zevaz
