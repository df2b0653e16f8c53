#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// The login the player chose to keep between runs, and a separate guest account, in the
// user's settings store ("SaveUser", "SavePwd", "UserNick", "UserPwd", "GuestUserNick",
// "GuestUserPwd"). Passwords are stored only enciphered, keyed by their account's nick and
// the settings organisation name, so they read back only together with that nick; the store
// file is readable by its user alone.
struct CSavedCredentials {
    kel::base::CStringUtf8 nick;
    kel::base::CStringUtf8 password;  // in memory only
    bool savePassword = false;
    bool saveNick = false;
    kel::base::CStringUtf8 guestNick;
    kel::base::CStringUtf8 guestPassword;  // in memory only

    // A stored password that does not decipher (or is not text) is left empty.
    void load();
    // A password that cannot be enciphered leaves the stored bytes as they were.
    void save() const;
};

}  // namespace cc
}  // namespace Zevaz
