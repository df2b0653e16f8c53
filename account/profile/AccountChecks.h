#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "config/MiniConfig.h"

namespace Zevaz::cdm {
class IDataModelBasics;
}

namespace Zevaz::forms {

// A copy of the room's client configuration; the built-in defaults without a data model.
CMiniConfigValues clientConfigValues(const cdm::IDataModelBasics* dataModel);

// The checks of the account forms. Each gives the translation key of the first rule the
// entry breaks, or an empty text when it passes.

// Change password: the current password is needed; the new one has at least minLength
// characters (code points), is not the login name, equals its confirmation and differs
// from the current one. Comparisons are exact.
kel::base::CStringUtf8 changePasswordProblem(const kel::base::CStringUtf8& current,
                                             const kel::base::CStringUtf8& newPassword,
                                             const kel::base::CStringUtf8& confirm,
                                             const kel::base::CStringUtf8& userId,
                                             std::uint32_t minLength);

// Change e-mail: a whole-text address match; an empty address only where the room takes a
// registration without one.
kel::base::CStringUtf8 changeEmailProblem(const kel::base::CStringUtf8& email,
                                          const CMiniConfigValues& config);

}  // namespace Zevaz::forms

namespace Zevaz::forms {

// A country's states key goes into a skin text path, so only [A-Za-z0-9_-]+ is taken.
bool isSafeStatesKey(const kel::base::CStringUtf8& key);
// The skin text of a country's states ("/texts/text[type=states_KEY]"); empty for an unsafe
// or empty key.
kel::base::CStringUtf8 statesTextPath(const kel::base::CStringUtf8& key);

// The mailing address of the account.
struct CAddressFields {
    kel::base::CStringUtf8 firstName, lastName, streetAddress, city, zipCode, country, state,
        phoneNumber;
};
// Which required field is missing: the field's text key (for "dlg.new-account.msg-required-
// field") and the control to focus; both empty when the address is complete. The street is
// reported first, then the zip (unless the room asks only for the minimum), the city and the
// country.
struct CAddressProblem {
    const char* fieldKey = nullptr;
    int controlId = 0;
};
CAddressProblem addressProblem(const CAddressFields& fields, bool minimumFieldsOnly);

}  // namespace Zevaz::forms

namespace Zevaz::forms {

// What the player typed into the new account form.
struct CNewAccountFields {
    kel::base::CStringUtf8 userId, password, confirmPassword, firstName, lastName, dateOfBirth,
        streetAddress, country, city, zipCode, email;
    bool ageConfirmed = false;
};
// The first failed check of a form: the message key, the number that goes into it (0 when
// none) and the field to focus ("userId", "password", ...). Empty key: all pass.
struct CFormProblem {
    const char* messageKey = nullptr;
    const char* requiredField = nullptr;  // the field key of a required-field message
    std::uint32_t number = 0;
    const char* focus = nullptr;
};
// A player name: at least the room's minimum of characters (code points) and, when the room
// asks, only the plain characters.
CFormProblem userIdProblem(const kel::base::CStringUtf8& userId, const CMiniConfigValues& config);
// A new nick: a valid player name that differs (byte-wise) from the current one.
CFormProblem nickChangeProblem(const kel::base::CStringUtf8& nick,
                               const kel::base::CStringUtf8& currentNick,
                               const CMiniConfigValues& config);
// The new account form's checks; utcNow is the current UTC date-time text and the player must
// be minimumAge years old today.
CFormProblem newAccountProblem(const CNewAccountFields& fields, const CMiniConfigValues& config,
                               std::uint32_t minimumAge, const kel::base::CStringUtf8& utcNow);

}  // namespace Zevaz::forms

namespace Zevaz::forms {

// What the personal information dialog holds.
struct CPersonalInfoFields {
    kel::base::CStringUtf8 country, city, dateOfBirth, firstName, lastName;
};
// Its checks: country (while its list is shown), city, a readable date of birth at least
// minimumAge years ago, first and last name.
CFormProblem personalInfoProblem(const CPersonalInfoFields& fields, bool countryShown,
                                 std::uint32_t minimumAge, const kel::base::CStringUtf8& utcNow);

}  // namespace Zevaz::forms
