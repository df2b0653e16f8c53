#include "dialogs/utils/InputChecks.h"

#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <string>

#include "base/text/Exceptions.h"
#include "controls/static/Static.h"
#include "controls/viewstack/ViewStackController.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;
using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace Zevaz::utils {
namespace {

const QString kEmailPattern =
    QStringLiteral(R"(\b[a-zA-Z0-9+._-]+@[a-zA-Z0-9._-]+\.[a-zA-Z]{2,}\b)");
const QString kDashedNumberPattern = QStringLiteral(R"(\b[0-9]+-[0-9]+-[0-9]+\b)");
// The hyphen stands last in the sets so that it is a plain character.
const QString kStrictTextPattern = QStringLiteral(R"(^[A-Za-z0-9~!@#$%^&*()_+|`=";:?/,.-]*$)");
const QString kFreeTextPattern = QStringLiteral(R"(^[A-Za-z0-9~!@#$%^&*()_+|`=";:?/,. '-]*$)");

bool matchesWhole(const QString& pattern, const QString& text) {
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text).hasMatch();
}

QRegularExpressionValidator* validatorFor(const QString& pattern) {
    return new QRegularExpressionValidator(QRegularExpression(pattern), nullptr);
}

QString qtText(const char* text) {
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

}  // namespace

QRegularExpressionValidator* emailValidator() {
    return validatorFor(kEmailPattern);
}
QRegularExpressionValidator* strictTextValidator() {
    return validatorFor(kStrictTextPattern);
}
QRegularExpressionValidator* freeTextValidator() {
    return validatorFor(kFreeTextPattern);
}
QRegularExpressionValidator* dashedNumberValidator() {
    return validatorFor(kDashedNumberPattern);
}

bool isValidEmail(const QString& text) {
    return matchesWhole(kEmailPattern, text);
}
bool isValidEmail(const CStringUtf8& text) {
    return isValidEmail(toQString(text));
}
bool isValidEmail(const char* text) {
    return isValidEmail(qtText(text));
}

bool isValidFreeText(const QString& text) {
    return matchesWhole(kFreeTextPattern, text);
}
bool isValidFreeText(const CStringUtf8& text) {
    return isValidFreeText(toQString(text));
}
bool isValidFreeText(const char* text) {
    return isValidFreeText(qtText(text));
}

bool isDashedNumber(const QString& text) {
    return matchesWhole(kDashedNumberPattern, text);
}
bool isDashedNumber(const CStringUtf8& text) {
    return isDashedNumber(toQString(text));
}
bool isDashedNumber(const char* text) {
    return isDashedNumber(qtText(text));
}

bool isValidUserId(bool strictUserIds, const QString& text) {
    return !strictUserIds || matchesWhole(kStrictTextPattern, text);
}
bool isValidUserId(bool strictUserIds, const CStringUtf8& text) {
    return isValidUserId(strictUserIds, toQString(text));
}
bool isValidUserId(bool strictUserIds, const char* text) {
    return isValidUserId(strictUserIds, qtText(text));
}

CStringUtf8 buildDigitPattern(const CStringUtf8& pattern, std::int32_t number,
                              bool regularExpression) {
    const std::string digits = number > 0 ? std::to_string(number) : std::string();
    std::size_t next = 0;
    std::string out;
    for (const char* p = pattern.c_str(); *p != 0; ++p) {
        const char c = *p;
        if (static_cast<unsigned char>(c) > 0x7F)
            throw kel::base::EAnsiEncodingException();
        if (c == '.') {
            if (next < digits.size()) {
                const char digit = digits[next++];
                if (!regularExpression && digit == '9')
                    out += "\\9";
                else
                    out += digit;
            } else {
                out += regularExpression ? "\\d" : "9";
            }
        } else if (regularExpression && (c == '(' || c == ')' || c == '+')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return CStringUtf8(out.c_str());
}

bool isValidPhoneNumber(const CStringUtf8& text, const CStringUtf8& pattern,
                        std::int32_t countryCode) {
    QString expression = QStringLiteral("[0-9]*");
    if (!pattern.isEmpty() && countryCode != 0) {
        const QString code = QString::number(countryCode);
        const int dots = toQString(pattern).count(QLatin1Char('.'));
        const int rest = dots > code.size() ? dots - code.size() : 0;
        expression = QStringLiteral(R"(\+%1[0-9]{%2})").arg(code).arg(rest);
    }
    return matchesWhole(expression, toQString(text));
}

void markRequiredLabel(scl::IStatic& label) {
    CStringUtf8 text;
    label.window().getText(text);
    if (!toQString(text).contains(QLatin1Char('*')))
        label.window().setText(text + " *");
}

void markRequiredLabel(QLabel& label) {
    if (!label.text().contains(QLatin1Char('*')))
        label.setText(label.text() + QStringLiteral(" *"));
}

CStringUtf8 ensureTrailingNewline(const CStringUtf8& text) {
    if (text.isEmpty() || text.endsWith("\n"))
        return text;
    return text + "\n";
}

CStringUtf8 stripMnemonicText(const CStringUtf8& text) {
    return scl::stripMnemonic(text);
}

CStringUtf8 removeFirstAmpersand(const CStringUtf8& text) {
    return scl::removeFirstAmpersand(text);
}

CStringUtf8 limitCombiningMarks(const CStringUtf8& text, std::uint32_t limit) {
    const QString decomposed = toQString(text).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    std::uint32_t marks = 0;
    for (int i = 0; i < decomposed.size(); ++i) {
        // Whole code points, so marks outside the basic plane count once.
        uint codePoint = decomposed.at(i).unicode();
        int units = 1;
        if (decomposed.at(i).isHighSurrogate() && i + 1 < decomposed.size() &&
            decomposed.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
            units = 2;
        }
        const QChar::Category category = QChar::category(codePoint);
        const bool mark =
            category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
        if (!mark) {
            marks = 0;
            out += decomposed.mid(i, units);
        } else if (marks < limit) {
            ++marks;
            out += decomposed.mid(i, units);
        }
        i += units - 1;
    }
    return fromQString(out);
}

CStringUtf8 stripTrailingEllipsis(const CStringUtf8& text) {
    if (!text.endsWith("..."))
        return text;
    return CStringUtf8(text.begin(), text.byteSize() - 3);
}

CStringUtf8 replaceAll(const CStringUtf8& text, const CStringUtf8& what, const CStringUtf8& by) {
    if (what.isEmpty())
        return text;
    const std::string source(text.begin(), text.end());
    const std::string needle(what.begin(), what.end());
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = source.find(needle); at != std::string::npos;
         at = source.find(needle, from)) {
        out.append(source, from, at - from);
        out.append(by.begin(), by.end());
        from = at + needle.size();
    }
    out.append(source, from, std::string::npos);
    return CStringUtf8(out.data(), out.size());
}

}  // namespace Zevaz::utils
