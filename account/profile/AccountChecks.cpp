/*
 * Checks account forms and names the first rule an entry breaks. The functions keep no state and
 * show nothing: the result carries translation keys and, for most forms, a number and the field to
 * focus, and the caller turns these into a message. The order of the tests is therefore behaviour,
 * since it decides which of several problems the player sees first. The name rule is shared by the
 * nick change and the new account, the age rule by the new account and the personal information
 * form.
 */
#include "account/profile/AccountChecks.h"

#include <QRegularExpressionValidator>

#include <ctime>
#include <memory>

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "dialogs/utils/InputChecks.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CMiniConfigValues clientConfigValues(const cdm::IDataModelBasics* dataModel) {
    return dataModel ? dataModel->clientConfig().values() : CMiniConfigValues();
}

// A wrong confirmation is reported before a reused password. With a minimum of 8, current and new
// both "secret12" and the confirmation "secret1", the result is the mismatch key; only a matching
// confirmation brings up need-other-password.
CStringUtf8 changePasswordProblem(const CStringUtf8& current, const CStringUtf8& newPassword,
                                  const CStringUtf8& confirm, const CStringUtf8& userId,
                                  std::uint32_t minLength) {
    if (current.isEmpty())
        return "dlg.change-password.need-current-password";
    if (newPassword.length() < minLength)
        return "dlg.change-password.need-long-password";
    if (newPassword == userId)
        return "dlg.change-password.need-nologin-password";
    if (newPassword != confirm)
        return "dlg.change-password.need-password-dont-much";
    if (newPassword == current)
        return "dlg.change-password.need-other-password";
    return {};
}

// An empty address passes in one case only: minimum fields on and required e-mail off. The other
// three combinations give the required-field key.
CStringUtf8 changeEmailProblem(const CStringUtf8& email, const CMiniConfigValues& config) {
    if (email.isEmpty())
        return config.RegistrationRequireMinimumFields && !config.RegistrationRequireEmail
                   ? CStringUtf8()
                   : CStringUtf8("dlg.new-account.msg-required-field");
    return utils::isValidEmail(email) ? CStringUtf8()
                                      : CStringUtf8("dlg.new-account.msg-incorrect-email");
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

bool isSafeStatesKey(const kel::base::CStringUtf8& key) {
    if (key.isEmpty())
        return false;
    // Tests single bytes, so a letter outside ASCII is refused, as its UTF-8 bytes lie outside
    // these ranges. A "]" or "/" in the key would change the structure of the path built from it.
    for (const char* p = key.begin(); p != key.end(); ++p) {
        const char c = *p;
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// The key "US" gives "/texts/text[type=states_US]". Callers have to expect the empty result for a
// refused key.
kel::base::CStringUtf8 statesTextPath(const kel::base::CStringUtf8& key) {
    if (!isSafeStatesKey(key))
        return {};
    return "/texts/text[type=states_" + key + "]";
}

CAddressProblem addressProblem(const CAddressFields& fields, bool minimumFieldsOnly) {
    // Control ids of the address dialog's street, zip, city and country.
    if (fields.streetAddress.isEmpty())
        return {"dlg.new-account.msg-street-address", 10501};
    // With the street filled in and both zip and city empty, the full form reports the zip (10504)
    // and the minimum form the city (10502). Names, state and phone number are not examined here.
    if (!minimumFieldsOnly && fields.zipCode.isEmpty())
        return {"dlg.new-account.msg-zip", 10504};
    if (fields.city.isEmpty())
        return {"dlg.new-account.msg-city", 10502};
    if (fields.country.isEmpty())
        return {"dlg.new-account.msg-country", 10505};
    return {};
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

namespace {

bool isPlainUserId(const CStringUtf8& text) {
    // Takes over the validator and uses only its pattern. Anchoring demands that the whole name
    // match; otherwise a name merely containing a permitted run could pass.
    const std::unique_ptr<QRegularExpressionValidator> validator(utils::strictTextValidator());
    const QRegularExpression whole(
        QRegularExpression::anchoredPattern(validator->regularExpression().pattern()));
    return whole.match(QString::fromUtf8(text.c_str())).hasMatch();
}

// Whether a player born on that day is at least the age today.
bool oldEnough(const std::tm& born, const std::tm& today, std::uint32_t age) {
    // The latest birth year that can still qualify; month and day matter only for someone born in
    // exactly that year. On 10 March 2024 with age 18 this is 2006: born 10 March 2006 passes, 11
    // March 2006 does not. Someone born on 29 February qualifies on 1 March in a common year.
    const int latestYear = today.tm_year - static_cast<int>(age);
    if (born.tm_year != latestYear)
        return born.tm_year < latestYear;
    if (born.tm_mon != today.tm_mon)
        return born.tm_mon < today.tm_mon;
    return born.tm_mday <= today.tm_mday;
}

enum class AgeCheck { ok, unreadable, tooYoung };

// A date of birth in the future parses normally and comes out as tooYoung. The unreadable result
// also covers a utcNow that cannot be parsed, as both texts are read in the same try block.
AgeCheck ageCheck(const CStringUtf8& dateOfBirth, const CStringUtf8& utcNow,
                  std::uint32_t minimumAge) {
    std::tm born{};
    std::tm today{};
    try {
        today = parseDateTime(utcNow);
        born = parseDateTime(dateOfBirth);
    } catch (const kel::base::ELogicError&) {
        return AgeCheck::unreadable;
    }
    return oldEnough(born, today, minimumAge) ? AgeCheck::ok : AgeCheck::tooYoung;
}

}  // namespace

// Length is tested before characters, and only the length problem carries a number: with a minimum
// of 4, "abc" returns 4 for the message.
CFormProblem userIdProblem(const CStringUtf8& userId, const CMiniConfigValues& config) {
    if (userId.length() < config.MinNicknameLength)
        return {"dlg.new-account.msg-nolong-userid", nullptr, config.MinNicknameLength, "userId"};
    if (config.AllowOnlyAlphanumericCharactersInPlayerName && !isPlainUserId(userId))
        return {"dlg.new-account.msg-novalid-userid", nullptr, 0, "userId"};
    return {};
}

CFormProblem nickChangeProblem(const CStringUtf8& nick, const CStringUtf8& currentNick,
                               const CMiniConfigValues& config) {
    // The name rules come first, so a current nick shorter than the room's minimum is reported as
    // too short, not as unchanged. The comparison below is exact: "anna" is a new nick for "Anna".
    if (const CFormProblem name = userIdProblem(nick, config); name.messageKey)
        return name;
    if (nick == currentNick)
        return {"dlg.change-nick.err.nick-is-the-same", nullptr, 0, "userId"};
    return {};
}

CFormProblem newAccountProblem(const CNewAccountFields& f, const CMiniConfigValues& config,
                               std::uint32_t minimumAge, const CStringUtf8& utcNow) {
    // Builds the shared required-field message, with fieldKey naming the missing field in it and
    // focus the input to return to.
    auto required = [](const char* fieldKey, const char* focus) {
        return CFormProblem{"dlg.new-account.msg-required-field", fieldKey, 0, focus};
    };
    if (const CFormProblem name = userIdProblem(f.userId, config); name.messageKey)
        return name;
    if (f.password.length() < config.MinPasswordLength)
        return {"dlg.new-account.msg-nolong-pwd", nullptr, config.MinPasswordLength, "password"};
    if (f.password == f.userId)
        return {"dlg.new-account.msg-pwd-no-as-id", nullptr, 0, "password"};
    if (f.confirmPassword != f.password)
        return {"dlg.new-account.msg-pwd-dont-match", nullptr, 0, "confirmPassword"};
    // Asked ahead of the names, and only when the room wants more than the minimum fields.
    if (!config.RegistrationRequireMinimumFields && f.zipCode.isEmpty())
        return required("dlg.new-account.msg-zip", "zipCode");
    if (f.firstName.isEmpty())
        return required("dlg.new-account.msg-full-name", "firstName");
    if (f.lastName.isEmpty())
        return required("dlg.new-account.msg-last-name", "lastName");
    // Tested apart from the parsing below, so a blank date is reported as missing and not as
    // incorrect.
    if (f.dateOfBirth.isEmpty())
        return required("dlg.new-account.msg-dob", "dateOfBirth");
    switch (ageCheck(f.dateOfBirth, utcNow, minimumAge)) {
        case AgeCheck::unreadable:
            return {"dlg.new-account.msg-incorrect-dob", nullptr, 0, "dateOfBirth"};
        case AgeCheck::tooYoung:
            return {"dlg.new-account.msg-invalid-years-old", nullptr, minimumAge, "dateOfBirth"};
        case AgeCheck::ok:
            break;
    }
    if (f.streetAddress.isEmpty())
        return required("dlg.new-account.msg-street-address", "streetAddress");
    if (f.country.isEmpty())
        return required("dlg.new-account.msg-country", "country");
    if (f.city.isEmpty())
        return required("dlg.new-account.msg-city", "city");
    // The address may stay blank under the same condition as in changeEmailProblem: minimum fields
    // on and required e-mail off.
    if ((!config.RegistrationRequireMinimumFields || config.RegistrationRequireEmail) &&
        f.email.isEmpty())
        return required("dlg.new-account.msg-email", "email");
    // An optional address is still checked once something has been typed.
    if (!f.email.isEmpty() && !utils::isValidEmail(f.email))
        return {"dlg.new-account.msg-incorrect-email", nullptr, 0, "email"};
    // The confirmation is needed in addition to a sufficient date of birth, and its message names
    // the same minimum age.
    if (!f.ageConfirmed)
        return {"dlg.new-account.msg-years-old", nullptr, minimumAge, "ageConfirmed"};
    return {};
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

CFormProblem personalInfoProblem(const CPersonalInfoFields& f, bool countryShown,
                                 std::uint32_t minimumAge, const CStringUtf8& utcNow) {
    constexpr const char* kRequired = "dlg.enter-personal-info.msg-required-field";
    // While the country list is hidden the player could not fill this in, so an empty country is
    // let through.
    if (f.country.isEmpty() && countryShown)
        return {kRequired, "dlg.enter-personal-info.msg-country", 0, "country"};
    if (f.city.isEmpty())
        return {kRequired, "dlg.enter-personal-info.msg-city", 0, "city"};
    if (f.dateOfBirth.isEmpty())
        return {kRequired, "dlg.enter-personal-info.msg-dob", 0, "dateOfBirth"};
    // Same age rule as for a new account, but with this dialog's own message keys. It runs before
    // the names, so a date problem is reported ahead of a missing name.
    switch (ageCheck(f.dateOfBirth, utcNow, minimumAge)) {
        case AgeCheck::unreadable:
            return {"dlg.enter-personal-info.msg-incorrect-dob", nullptr, 0, "dateOfBirth"};
        case AgeCheck::tooYoung:
            return {"dlg.enter-personal-info.msg-invalid-years-old", nullptr, minimumAge,
                    "dateOfBirth"};
        case AgeCheck::ok:
            break;
    }
    if (f.firstName.isEmpty())
        return {kRequired, "dlg.enter-personal-info.msg-first-name", 0, "firstName"};
    if (f.lastName.isEmpty())
        return {kRequired, "dlg.enter-personal-info.msg-last-name", 0, "lastName"};
    return {};
}

}  // namespace Zevaz::forms
