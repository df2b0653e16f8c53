/*
 * Looks up window texts and turns UTC date texts into local ones. A lookup asks the skin's table
 * first and the global one after it. Formatting parses the UTC text, moves it to local time,
 * builds a pattern from the system locale adapted to a hint, and prints it with month and day
 * names of the program's language. The date functions also let the skin replace a full month name
 * inside the pattern. Text that does not parse is handed back unchanged, so callers see the raw
 * value and not an empty one.
 */
#include "dialogs/texts/SkinLS.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "config/strings/GlobalStrings.h"
#include "dialogs/utils/ListFillers.h"
#include "game/format/Placeholders.h"
#include "services/common/QtText.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::gui {

using cc::fromQString;
using cc::toQString;
using kel::base::CStringUtf8;

namespace {

// The special formats treat this value like an empty text and show nothing.
const char* const kNoDate = "0000-00-00 00:00:00";
const char* const kSpecialTimeHint = "h:mm";

// Collapses double blanks, then trims.
QString tidy(QString text) {
    text = text.trimmed();
    // One pass only halves a run of blanks, so it repeats: four become two, then one.
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

QString run(QChar letter, int count) {
    return QString(count, letter);
}

// The UTC text as local time; invalid when it does not parse.
QDateTime localFromUtc(const CStringUtf8& utc) {
    QDateTime value = QDateTime::fromString(toQString(utc), Qt::ISODate);
    if (!value.isValid())
        return value;
    // The text carries no zone and is parsed as local time; this relabels the same digits as UTC
    // without shifting them, and only toLocalTime() converts.
    value.setTimeSpec(Qt::UTC);
    return value.toLocalTime();
}

// Month and day names in the program's language; the patterns stay the system's.
QLocale namesLocale() {
    const CStringUtf8 language = globalStrings().currentQualifier();
    return language.isEmpty() ? QLocale::system() : utils::languageLocale(language);
}

QString cutTrailing(QString text) {
    static const QString cut = QStringLiteral(" \n\r\t\v,.");
    // At least one character stays, which also keeps back() off an empty string. "5 May, " becomes
    // "5 May".
    while (text.size() > 1 && cut.contains(text.back()))
        text.chop(1);
    return text;
}

}  // namespace

// A key that neither table has still goes to the global table, which decides what comes back; call
// hasString() first where that matters.
CStringUtf8 CSkinLS::getString(const CStringUtf8& key) const {
    CGlobalStrings* skin = skinStrings();
    if (skin && skin->contains(key))
        return skin->text(key);
    return globalStrings().text(key);
}

bool CSkinLS::hasString(const CStringUtf8& key) const {
    CGlobalStrings* skin = skinStrings();
    return (skin && skin->contains(key)) || globalStrings().contains(key);
}

CStringUtf8 CSkinLS::getStringWithArgAndNumber(const CStringUtf8& key, const CStringUtf8& text,
                                               std::int32_t number) const {
    return fillPlaceholders(getString(key), {text, CStringUtf8(std::to_string(number).c_str())});
}

CStringUtf8 CSkinLS::formatTournamentText(const CStringUtf8& key, const CStringUtf8& first,
                                          std::uint32_t tournamentId,
                                          const CStringUtf8& third) const {
    return fillPlaceholders(getString(key),
                            {first, CStringUtf8(std::to_string(tournamentId).c_str()), third});
}

CStringUtf8 CSkinLS::getStringWithSignedNumber(const CStringUtf8& key, std::int64_t number) const {
    return fillPlaceholders(getString(key), {CStringUtf8(std::to_string(number).c_str())});
}

// The hint says which parts to show, the system pattern in which order and with which separators.
// With hint "d/MMM" and long pattern "dddd, d MMMM yyyy" the weekday and its comma go, the year
// shrinks to "yy", the month to "MMM", and finally the year is removed: "d MMM".
CStringUtf8 adaptDateFormat(const CStringUtf8& hintText, const CStringUtf8& shortPattern,
                            const CStringUtf8& longPattern) {
    const QString hint = toQString(hintText);
    // A hint without both a day and a month cannot be matched to a system pattern, so it is used
    // as the pattern itself.
    if (!hint.isEmpty() && (!hint.contains('d') || !hint.contains('M')))
        return hintText;
    const int hintMonths = hint.count('M');
    // Up to two month letters mean a numeric month, as in the short pattern; three or more mean a
    // name, as in the long one.
    QString pattern = toQString(hintMonths <= 2 ? shortPattern : longPattern);
    if (hint.isEmpty())
        return fromQString(pattern);
    // The longer token must go first: removing "ddd" from "dddd" would leave a stray "d" that
    // reads as a day number. A hint with "ddd" over a "dddd" pattern loses the long name in the
    // first round and gains the short one in the second.
    for (const QString& token : {QStringLiteral("dddd"), QStringLiteral("ddd")}) {
        const bool inHint = hint.contains(token);
        const bool inPattern = pattern.contains(token);
        if (inHint && !inPattern) {
            pattern = token + ' ' + pattern;
        } else if (inPattern && !inHint) {
            pattern.remove(token);
            pattern = tidy(pattern);
            // The comma that set off the weekday is left at one end and goes with it.
            if (pattern.endsWith(QStringLiteral(", ")) || pattern.endsWith(','))
                pattern = pattern.left(pattern.lastIndexOf(',')).trimmed();
            else if (pattern.startsWith(QStringLiteral(", ")) || pattern.startsWith(','))
                pattern = pattern.mid(1).trimmed();
        }
    }
    const int hintYears = hint.count('y');
    const int patternYears = pattern.count('y');
    // A hint with no year also passes here; its "yy" is removed further down.
    if (hintYears < 4 && patternYears >= 4) {
        pattern.replace(run('y', patternYears), QStringLiteral("yy"));
    } else if (hintYears >= 4 && patternYears > 0 && patternYears < 4) {
        pattern.replace(run('y', patternYears), run('y', hintYears));
        pattern.replace(QStringLiteral("yyyyy"), QStringLiteral("yyyy"));
    }
    const int patternMonths = pattern.count('M');
    // The letters are replaced as one run, so "MMMM" becomes "MMM" in a single step and the
    // separators stay.
    if (patternMonths != hintMonths && patternMonths > 0)
        pattern.replace(run('M', patternMonths), run('M', hintMonths));
    // The separator beside the year goes too: hint "d/M" over "dd.MM.yyyy" has become "dd.M.yy" by
    // now, then "dd.M.", and ends as "dd.M".
    if (hintYears == 0 && pattern.contains('y')) {
        pattern.remove('y');
        pattern = pattern.trimmed();
        const int first = pattern.indexOf('\'');
        if (first >= 0)
            pattern = (pattern.left(first) + pattern.mid(pattern.lastIndexOf('\'') + 1)).trimmed();
        pattern = tidy(pattern);
        if (pattern.endsWith('.'))
            pattern.chop(1);
        else if (pattern.startsWith('.'))
            pattern.remove(0, 1);
    }
    return fromQString(pattern);
}

CStringUtf8 adaptTimeFormat(const CStringUtf8& hint, const CStringUtf8& shortPattern,
                            const CStringUtf8& longPattern) {
    const QString h = toQString(hint);
    // The hint only chooses between the two patterns: "h:mm" has no seconds and takes the short
    // one, while an empty hint or one with "ss" takes the long one.
    QString pattern =
        toQString(!h.isEmpty() && !h.contains(QStringLiteral("ss")) ? shortPattern : longPattern);
    // The letter t stands for the time zone in Qt patterns; it is blanked so that "h:mm:ss t" ends
    // as "h:mm:ss".
    pattern.replace('t', ' ');
    return fromQString(pattern.trimmed());
}

CStringUtf8 buildDateFormat(const CStringUtf8& hint) {
    const QLocale system = QLocale::system();
    return adaptDateFormat(hint, fromQString(system.dateFormat(QLocale::ShortFormat)),
                           fromQString(system.dateFormat(QLocale::LongFormat)));
}

CStringUtf8 buildTimeFormat(const CStringUtf8& hint) {
    const QLocale system = QLocale::system();
    return adaptTimeFormat(hint, fromQString(system.timeFormat(QLocale::ShortFormat)),
                           fromQString(system.timeFormat(QLocale::LongFormat)));
}

CStringUtf8 buildDateTimeFormat(const CStringUtf8& dateHint, const CStringUtf8& timeHint) {
    return fillPlaceholders("%1 %2", {buildDateFormat(dateHint), buildTimeFormat(timeHint)});
}

// For month 5 and a skin name "Maja", "d MMMM yyyy" becomes "d 'Maja' yyyy". Without "MMMM" or a
// text for that month the pattern returns unchanged.
CStringUtf8 CSkinLS::applySkinMonthName(const CStringUtf8& patternText, int month) const {
    QString pattern = toQString(patternText);
    const int at = pattern.indexOf(QStringLiteral("MMMM"));
    const CStringUtf8 key(("common-format.month.full." + std::to_string(month)).c_str());
    if (at < 0 || !hasString(key))
        return patternText;
    QString name = toQString(getString(key));
    // Replaced whenever the skin's name differs from the system's (an empty one never).
    if (name.isEmpty() || name == namesLocale().standaloneMonthName(month))
        return patternText;
    // The name goes into a quoted literal, where a single quote would end it; doubled, it prints
    // as one.
    name.replace('\'', QStringLiteral("''"));
    pattern.replace(at, 4, '\'' + name + '\'');
    return fromQString(pattern);
}

CStringUtf8 CSkinLS::formatDateTime(const CStringUtf8& utc, const CStringUtf8& dateHint) const {
    const QDateTime local = localFromUtc(utc);
    if (!local.isValid())
        return utc;
    // The month is taken from the local date, since a UTC time late on 31 January may already be
    // February here.
    const QString pattern =
        toQString(applySkinMonthName(buildDateFormat(dateHint), local.date().month()));
    return fromQString(cutTrailing(namesLocale().toString(local, pattern)));
}

CStringUtf8 CSkinLS::formatDate(const CStringUtf8& utc, const CStringUtf8& dateHint,
                                const CStringUtf8& timeHint) const {
    const QDateTime local = localFromUtc(utc);
    if (!local.isValid())
        return utc;
    const QString pattern = toQString(
        applySkinMonthName(buildDateTimeFormat(dateHint, timeHint), local.date().month()));
    return fromQString(namesLocale().toString(local, pattern));
}

// The whole date and time is converted before the time is taken, because the offset from UTC can
// depend on the day.
CStringUtf8 CSkinLS::formatTime(const CStringUtf8& utc, const CStringUtf8& timeHint) const {
    const QDateTime local = localFromUtc(utc);
    if (!local.isValid())
        return utc;
    return fromQString(
        cutTrailing(namesLocale().toString(local.time(), toQString(buildTimeFormat(timeHint)))));
}

CStringUtf8 CSkinLS::formatSpecialDateTime(const CStringUtf8& utc) const {
    if (utc.isEmpty() || utc == kNoDate)
        return CStringUtf8();
    const QDateTime local = localFromUtc(utc);
    if (!local.isValid())
        return utc;
    // A complete special pattern is used exactly as written; only without one are the separate
    // date and time hints fitted to the system's patterns.
    if (hasString("common-format.date-time.special")) {
        const QString pattern = toQString(getString("common-format.date-time.special"));
        QLocale locale = namesLocale();
        // A locale without a text for this half of the day would print a 12-hour time that is
        // ambiguous, so the whole text switches to US English, month names included.
        if (pattern.toLower().contains(QStringLiteral("ap")) &&
            (local.time().hour() < 12 ? locale.amText() : locale.pmText()).isEmpty())
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        return fromQString(locale.toString(local, pattern));
    }
    const CStringUtf8 pattern =
        buildDateTimeFormat(textOr("common-format.date.special", "d/MMM"),
                            textOr("common-format.time.special", kSpecialTimeHint));
    return fromQString(namesLocale().toString(local, toQString(pattern)));
}

CStringUtf8 CSkinLS::formatSpecialTime(const CStringUtf8& utc) const {
    if (utc.isEmpty() || utc == kNoDate)
        return CStringUtf8();
    const QDateTime local = localFromUtc(utc);
    if (!local.isValid())
        return utc;
    const CStringUtf8 hint = textOr("common-format.time.special", kSpecialTimeHint);
    return fromQString(namesLocale().toString(local.time(), toQString(buildTimeFormat(hint))));
}

CStringUtf8 CSkinLS::textOr(const CStringUtf8& key, const char* fallback) const {
    return hasString(key) ? getString(key) : CStringUtf8(fallback);
}

// Without a manager the lookups fall through to the global texts.
CGlobalStrings* CSkinLSImpl::skinStrings() const {
    return m_manager ? &m_manager->strings() : nullptr;
}

}  // namespace Zevaz::gui
