/*
 * Moves the player's login and guest account between the struct and the application settings.
 * load() and save() mirror each other over the same keys, and passwords pass through two helpers
 * that build the cipher from the account's nick. The nick must therefore be known before its
 * password can be read.
 */
#include "services/account/SavedCredentials.h"

#include <QByteArray>

#include <cstring>
#include <optional>

#include "base/logging/Logger.h"
#include "services/crypto/TextCipher.h"
#include "services/settings/AppSettings.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.SavedCredentials");

constexpr const char* kSaveUser = "SaveUser";
constexpr const char* kSavePwd = "SavePwd";
constexpr const char* kUserNick = "UserNick";
constexpr const char* kUserPwd = "UserPwd";
constexpr const char* kGuestUserNick = "GuestUserNick";
constexpr const char* kGuestUserPwd = "GuestUserPwd";

// The password stored under key for nick, or nothing when it is absent or does not decipher.
std::optional<CStringUtf8> readPassword(const CAppSettings& settings, const char* key,
                                        const CStringUtf8& nick) {
    const QByteArray bytes = settings.getByteArray(key);
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    const CTextCipher cipher(nick.c_str(), kSettingsOrganization);
    const auto text = cipher.decrypt(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A zero byte inside the text marks it as no password: "ab", zero, "cd" has size 5 but strlen
    // 2, so it is refused rather than cut to "ab".
    if (!text || std::strlen(text->c_str()) != text->size()) {
        return std::nullopt;
    }
    return CStringUtf8(text->c_str());  // not UTF-8: throws, the caller drops it
}

void writePassword(CAppSettings& settings, const char* key, const CStringUtf8& nick,
                   const CStringUtf8& password) {
    const CTextCipher cipher(nick.c_str(), kSettingsOrganization);
    const auto bytes = cipher.encrypt(password.c_str());
    if (bytes) {
        settings.setByteArray(key, bytes->data(), static_cast<int>(bytes->size()));
    }
}

}  // namespace

void CSavedCredentials::load() {
    // Cleared first, so that loading into a used object keeps nothing of the former login when the
    // flags are off.
    nick.clear();
    password.clear();
    CAppSettings settings;
    saveNick = settings.getBool(kSaveUser, false);
    savePassword = settings.getBool(kSavePwd, false);
    if (saveNick) {
        nick = settings.getString(kUserNick, CStringUtf8());
    }
    try {
        // The nick is filled above only when saveNick is set; without it there is no key for the
        // password, which then stays empty.
        if (savePassword && !nick.isEmpty()) {
            if (auto text = readPassword(settings, kUserPwd, nick)) {
                password = *text;
            }
        }
    } catch (const std::exception&) {
        KEL_LOG_WARN(s_log, "The saved password cannot be read");
    }
    guestNick.clear();
    guestPassword.clear();
    guestNick = settings.getString(kGuestUserNick, CStringUtf8());
    // A separate try block: an unreadable login password does not keep the guest account from
    // loading.
    try {
        if (!guestNick.isEmpty()) {
            if (auto text = readPassword(settings, kGuestUserPwd, guestNick)) {
                guestPassword = *text;
            }
        }
    } catch (const std::exception&) {
        KEL_LOG_WARN(s_log, "The saved guest password cannot be read");
    }
}

void CSavedCredentials::save() const {
    CAppSettings settings;
    settings.setBool(kSaveUser, saveNick);
    settings.setBool(kSavePwd, savePassword);
    if (saveNick) {
        settings.setString(kUserNick, nick);
    } else {
        settings.remove(kUserNick);
    }
    if (savePassword && !nick.isEmpty()) {
        writePassword(settings, kUserPwd, nick, password);
    } else {
        settings.remove(kUserPwd);
    }
    // The guest account has no flags of its own. An empty guest nick means there is none, and both
    // of its keys go.
    if (guestNick.isEmpty()) {
        settings.remove(kGuestUserNick);
        settings.remove(kGuestUserPwd);
    } else {
        settings.setString(kGuestUserNick, guestNick);
        writePassword(settings, kGuestUserPwd, guestNick, guestPassword);
    }
}

}  // namespace cc
}  // namespace Zevaz
