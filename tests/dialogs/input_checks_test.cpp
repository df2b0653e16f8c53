// Validators and text clean-ups of the account forms and chat.

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpressionValidator>

#include <memory>

#include "base/text/Exceptions.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/utils/InputChecks.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::utils;

TEST(InputChecksTest, EmailAndDashedNumbers) {
    struct Case {
        const char* text;
        bool email;
    };
    const Case cases[] = {
        {"a.b+tag@mail.example.com", true},
        {"x_y-z@host.io", true},
        {"name@host.museum", true},  // top-level domains of any length from two letters
        {"name@host.c", false},
        {"name@@host.com", false},
        {"name@host.com trailing", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The three overloads must agree, so each text goes through all of them.
        EXPECT_EQ(isValidEmail(CStringUtf8(c.text)), c.email) << c.text;
        EXPECT_EQ(isValidEmail(QString::fromUtf8(c.text)), c.email) << c.text;
        EXPECT_EQ(isValidEmail(c.text), c.email) << c.text;
    }
    // The cast selects the plain pointer overload; a null pointer counts as an invalid address.
    EXPECT_FALSE(isValidEmail(static_cast<const char*>(nullptr)));
    // Three groups of digits are needed, and their lengths may differ; two groups or a letter in
    // the last one fail.
    EXPECT_TRUE(isDashedNumber("12-3-4567"));
    EXPECT_FALSE(isDashedNumber("12-34"));
    EXPECT_FALSE(isDashedNumber("12-3-45a"));
}

TEST(InputChecksTest, StrictAndFreeText) {
    struct Case {
        const char* text;
        bool free;
    };
    // Blanks, the apostrophe and common punctuation pass, and so does an empty text, so a
    // mandatory field needs its own check. A tab, a non-ASCII letter and angle brackets are
    // refused.
    const Case cases[] = {
        {"", true},       {"Player_1!", true},  {"a;b:c?d/e,f.g-h", true}, {"with blank", true},
        {"O'Neil", true}, {"tab\there", false}, {"caf\xC3\xA9", false},    {"<tag>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidFreeText(c.text), c.free) << c.text;
}

TEST(InputChecksTest, UserIdsAreCheckedOnlyWhenStrict) {
    Zevaz::cdm::CClientDataModel model{Zevaz::cdm::CClientDataModelOptions{}};
    // The flag is off in a new model, which lets even blanks and accented letters through. The
    // checker takes the flag as an argument, so the caller has to pass the session's current
    // value.
    for (const char* text : {"with blank", "caf\xC3\xA9", "Player_1"})
        EXPECT_TRUE(isValidUserId(model.session().strictUserIds, text)) << text;
    model.session().strictUserIds = true;
    EXPECT_FALSE(isValidUserId(model.session().strictUserIds, "with blank"));
    EXPECT_FALSE(isValidUserId(model.session().strictUserIds, CStringUtf8("caf\xC3\xA9")));
    EXPECT_TRUE(isValidUserId(model.session().strictUserIds, QStringLiteral("Player_1")));
}

TEST(InputChecksTest, ValidatorsAcceptWhatTheChecksAccept) {
    // The validators are created without a parent, so the caller owns them. The unique pointers
    // may delete them only because no QObject parent does so too, which the last check confirms
    // for the strict one.
    std::unique_ptr<QRegularExpressionValidator> strict(strictTextValidator());
    std::unique_ptr<QRegularExpressionValidator> email(emailValidator());
    QString text = QStringLiteral("no blanks");
    int position = 0;
    // Invalid, not Intermediate, means that further typing cannot repair the text, so an input
    // field refuses the blank at once.
    EXPECT_EQ(strict->validate(text, position), QValidator::Invalid);
    text = QStringLiteral("a@b.cd");
    EXPECT_EQ(email->validate(text, position), QValidator::Acceptable);
    EXPECT_EQ(strict->parent(), nullptr);
}

TEST(InputChecksTest, DigitPatterns) {
    struct Case {
        const char* pattern;
        std::int32_t number;
        bool regularExpression;
        const char* expected;
    };
    // Dots are digit places. The number fills them from the left and the remaining ones become 9
    // in an input mask or \d in a regular expression. With 49 and "+.. ..." the 4 goes in as it is
    // and the 9 as \9, since a bare 9 in a mask means any digit, giving "+4\9 999". A number of
    // zero or less fills nothing, and digits beyond the last dot are dropped, so 12345 in "..."
    // leaves 123.
    const Case cases[] = {
        {"+. (...) ...-..-..", 7, false, "+7 (999) 999-99-99"},
        {"+. (...) ...-..-..", 9, false, "+\\9 (999) 999-99-99"},
        {"+.. ...", 49, false, "+4\\9 999"},
        {"+. (...) ...", 7, true, "\\+7 \\(\\d\\d\\d\\) \\d\\d\\d"},
        {"..", 0, true, "\\d\\d"},
        {"..", -5, false, "99"},
        {"...", 12345, false, "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildDigitPattern(c.pattern, c.number, c.regularExpression), c.expected)
            << c.pattern << " " << c.number;
    // Patterns must be ASCII; other characters raise an exception and are not copied through.
    EXPECT_THROW(buildDigitPattern("+\xC3\xA9..", 1, true), kel::base::EEncodingException);
}

TEST(InputChecksTest, PhoneNumbers) {
    const char* eleven = "+. (...) ...-..-..";
    struct Case {
        const char* text;
        const char* pattern;
        std::int32_t country;
        bool valid;
    };
    // The typed number holds the plus and digits without the pattern's blanks, brackets and
    // dashes. For country 7 the eleven-dot pattern wants "+7" and ten more digits, so one digit
    // fewer or more fails, as does a leading 8. With an empty pattern or country 0 the pattern is
    // not applied: plain digits and an empty text pass, but a plus does not.
    const Case cases[] = {
        {"+79161234567", eleven, 7, true},
        {"79161234567", eleven, 7, false},
        {"+7916123456", eleven, 7, false},
        {"+791612345678", eleven, 7, false},
        {"+89161234567", eleven, 7, false},
        {"12345", "", 7, true},
        {"12345", eleven, 0, true},
        {"+12345", "", 7, false},
        {"", "", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidPhoneNumber(c.text, c.pattern, c.country), c.valid) << c.text;
}

TEST(InputChecksTest, RequiredLabelIsMarkedOnce) {
    QLabel label(QStringLiteral("Name"));
    markRequiredLabel(label);
    // The second call must add nothing, so a form can mark its labels again. A star already in the
    // text, even at the front, counts as the mark.
    markRequiredLabel(label);
    EXPECT_EQ(label.text(), QStringLiteral("Name *"));
    QLabel translated(QStringLiteral("*Name"));
    markRequiredLabel(translated);
    EXPECT_EQ(translated.text(), QStringLiteral("*Name"));
}

TEST(InputChecksTest, TextCleanUps) {
    // An empty text stays empty, so no blank line appears from nothing.
    EXPECT_EQ(ensureTrailingNewline(""), "");
    EXPECT_EQ(ensureTrailingNewline("a"), "a\n");
    EXPECT_EQ(ensureTrailingNewline("a\n"), "a\n");
    EXPECT_EQ(stripTrailingEllipsis("..."), "");
    EXPECT_EQ(stripTrailingEllipsis("Wait..."), "Wait");
    EXPECT_EQ(stripTrailingEllipsis("Wait.."), "Wait..");
    // A single ampersand is dropped and a doubled one becomes a literal one, whereas
    // removeFirstAmpersand below drops just the first it meets and leaves the rest.
    EXPECT_EQ(stripMnemonicText("&Save && Close"), "Save & Close");
    EXPECT_EQ(removeFirstAmpersand("&a&b"), "a&b");
    EXPECT_EQ(removeFirstAmpersand("ab"), "ab");
    struct Case {
        const char* text;
        const char* what;
        const char* by;
        const char* expected;
    };
    // The search resumes after the inserted text, so replacing "x" by "xx" ends with four letters
    // and does not run forever. Matches do not overlap: "aaaa" holds two of "aa". An empty search
    // text changes nothing.
    for (const Case& c : {Case{"aaaa", "aa", "b", "bb"}, Case{"abc", "", "x", "abc"},
                          Case{"a.b.c", ".", "::", "a::b::c"}, Case{"abc", "abcd", "x", "abc"},
                          Case{"xx", "x", "xx", "xxxx"}})
        EXPECT_EQ(replaceAll(c.text, c.what, c.by), c.expected) << c.text;
}

TEST(InputChecksTest, CombiningMarksAreLimitedPerBaseCharacter) {
    // e + acute + grave + circumflex, then o + diaeresis.
    const CStringUtf8 stacked("e\xCC\x81\xCC\x80\xCC\x82o\xCC\x88");
    // The count starts again at each base character: the e loses its third mark, the circumflex,
    // while the o keeps its only one.
    EXPECT_EQ(limitCombiningMarks(stacked, 2), "e\xCC\x81\xCC\x80o\xCC\x88");
    EXPECT_EQ(limitCombiningMarks(stacked, 0), "eo");
    // A precomposed letter is decomposed first and stays decomposed.
    EXPECT_EQ(limitCombiningMarks("\xC3\xA9", 1), "e\xCC\x81");
    EXPECT_EQ(limitCombiningMarks("", 3), "");
}

}  // namespace
