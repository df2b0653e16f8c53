/*
 * Turns game and lobby values such as durations, stakes, cards and table statistics into display
 * texts. Each function picks a text key from the value's shape, prepares amounts and shares as
 * strings, and lets the skin or the global translations fill the format. Larger texts are nested:
 * a finished piece becomes an argument of the next format. Nothing is kept between calls, so the
 * wording depends on the arguments and on the tables and sources consulted.
 */
#include "game/format/TextFormatter.h"

#include <algorithm>
#include <limits>

#include "game/format/Placeholders.h"
#include "game/rules/GameParameters.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

// Unsigned negation gives the lowest 64-bit value its true magnitude, 2^63, where signed negation
// would overflow.
std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// The upper bound is enough because the input is unsigned.
std::int32_t clampToInt32(std::uint64_t value) {
    return static_cast<std::int32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

CStringUtf8 periodText(const ILocalizedTexts& skin, const char* key,
                       std::initializer_list<std::int32_t> values) {
    // Period texts use "%d" conversions rather than "%1", hence the integer engine.
    return formatIntegers(skin.getString(key), values);
}

// Lets durationPart test for an optional format first; getString alone would give back the key,
// which would then be shown as text.
bool has(const ILocalizedTexts& skin, const char* key) {
    return skin.hasString(key);
}

// Splits the time into days, hours, minutes and seconds, then takes the shortest format that the
// skin offers for that shape. The compact formats are optional, while the last one in each branch
// is used without asking and so has to exist. For example, 90061 seconds are D 1, H 1, M 1, S 1
// and show as 1 day and 1 hour if the days-no-mins format is there, otherwise with minutes or with
// all four numbers.
CStringUtf8 durationPart(const ILocalizedTexts& skin, std::uint64_t a) {
    const auto S = static_cast<std::int32_t>(a % 60);
    const auto M = static_cast<std::int32_t>((a / 60) % 60);
    std::int32_t H = static_cast<std::int32_t>((a / 3600) % 24);
    std::int32_t D = clampToInt32(a / 3600 / 24);

    // Seconds don't matter to this test: 86430 becomes 24 hours, 0 minutes, 30 seconds, while
    // 86460 has a minute and stays one day.
    if (D == 1 && H == 0 && M == 0) {
        D = 0;
        H = 24;  // one day reads better as 24 hours
    }
    if (D >= 1) {
        // From two days on, the hours are dropped if this format exists, so 2 days 23 hours reads
        // as 2 days. A single day keeps its hours unless they are 0.
        if ((D >= 2 || H == 0) && has(skin, "common-format.date-time-period-only-days"))
            return periodText(skin, "common-format.date-time-period-only-days", {D});
        if (has(skin, "common-format.date-time-period-days-no-mins"))
            return periodText(skin, "common-format.date-time-period-days-no-mins", {D, H});
        if (has(skin, "common-format.date-time-period-days-no-secs"))
            return periodText(skin, "common-format.date-time-period-days-no-secs", {D, H, M});
        return periodText(skin, "common-format.date-time-period", {D, H, M, S});
    }
    if (H >= 1) {
        // Hours alone are shown only when nothing is lost: 7200 fits, 5400 goes on to the next
        // format as 1 and 30, and 5401 needs all three numbers.
        if (M == 0 && S == 0 && has(skin, "common-format.date-time-period-no-days-only-hours"))
            return periodText(skin, "common-format.date-time-period-no-days-only-hours", {H});
        if (S == 0 && has(skin, "common-format.date-time-period-no-days-no-secs"))
            return periodText(skin, "common-format.date-time-period-no-days-no-secs", {H, M});
        return periodText(skin, "common-format.date-time-period-no-days", {H, M, S});
    }
    if (M >= 1) {
        if (S == 0 && has(skin, "common-format.date-time-period-no-hours-only-mins"))
            return periodText(skin, "common-format.date-time-period-no-hours-only-mins", {M});
        return periodText(skin, "common-format.date-time-period-no-hours", {M, S});
    }
    // This text takes no number, so it skips the integer engine.
    if (S == 0 && has(skin, "common-format.date-time-period-now"))
        return skin.getString("common-format.date-time-period-now");
    return periodText(skin, "common-format.date-time-period-no-mins", {S});
}

CStringUtf8 chineseStakes(const ILocalizedTexts& skin, std::int64_t unitCost,
                          std::int32_t moneyType) {
    return skin.getStringWithArg1("common-string.table-stakes-chinese-fmt-ext",
                                  moneyText(unitCost, moneyType));
}

// Shared by the current and next level texts. An ante of 0 or below means no ante and selects the
// formats without one. For unit-cost games smallBlind carries the unit cost, and bigBlind is read
// only when neither unitCost nor anteOnly is set; unitCost wins if both are.
CStringUtf8 levelStakes(const CLevelStakes& level, bool unitCost, bool anteOnly,
                        const ILocalizedTexts& skin, bool anteOnlyFormatIsGlobal) {
    const std::int32_t chips = 'T';
    const CStringUtf8 sb = moneyText(level.smallBlind, chips);
    if (level.ante <= 0) {
        if (unitCost)
            return chineseStakes(skin, level.smallBlind, chips);
        if (anteOnly)
            return skin.getStringWithArg1("common-string.tournament.stakes-ante-only-no-ante-fmt",
                                          sb);
        return skin.getStringWithArgs2("common-string.tournament.blinds-no-ante-fmt", sb,
                                       moneyText(level.bigBlind, chips));
    }
    const CStringUtf8 ante = moneyText(level.ante, chips);
    // The finished unit-cost text becomes "%1" of the outer format, with the ante as "%2".
    if (unitCost)
        return skin.getStringWithArgs2("common-string.tournament.unit-cost-ante-fmt",
                                       chineseStakes(skin, level.smallBlind, chips), ante);
    if (anteOnly) {
        const CStringUtf8 key("common-string.tournament.stakes-ante-only-fmt");
        // The next level takes this one format from the global translations, so a skin's own text
        // for the key affects only the current level.
        const CStringUtf8 format = anteOnlyFormatIsGlobal ? globalText(key) : skin.getString(key);
        return formatWithStrings(format, sb, ante);
    }
    return skin.getStringWithArgs3("common-string.tournament.blinds-fmt", sb,
                                   moneyText(level.bigBlind, chips), ante);
}

CStatTextLine line(CStringUtf8 text, std::uint8_t caption) {
    CStatTextLine l;
    l.text = std::move(text);
    l.caption = caption;
    return l;
}

// The percentage is worked out from the same two counts that are printed, so the three
// placeholders agree.
CStatTextLine countsLine(const ILocalizedTexts& skin, const char* key, std::uint64_t part,
                         std::uint64_t whole, std::uint8_t caption) {
    return line(skin.getStringWithCounts(key, part, whole, percentOfText(part, whole)), caption);
}

}  // namespace

bool isUnitCostGameType(std::int32_t gameType) {
    return isChineseGameType(gameType);
}

bool isAnteOnlyTable(const CTableInfoPermanent& table) {
    return (table.tableFlags & table_flags::kAnteOnly) != 0 || table.GT == 'K';
}

CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, false);
}

// The share is cut, not rounded, to one decimal: 2 of 3 gives 666 tenths and "66.6". A part larger
// than the whole goes above 100, as 3 of 2 gives "150.0". An empty whole returns early, which
// avoids the division by zero.
CStringUtf8 percentOfText(std::uint64_t part, std::uint64_t whole) {
    if (whole == 0)
        return CStringUtf8("0.0");
    // Done in floating point because multiplying a large 64-bit part by 1000 first could overflow.
    const double tenths =
        static_cast<double>(part) / static_cast<double>(whole) * 1000.0;  // below 2^64 here
    // Converting a double beyond the 64-bit range is undefined, so the value is capped just below
    // 2^64.
    const auto t = static_cast<std::uint64_t>(std::min(tenths, 1.8e19));
    CStringUtf8 text = CStringUtf8::fromUInt64(t / 10);
    text.appendAscii('.');
    text.appendAscii(static_cast<char>('0' + t % 10));
    return text;
}

// Adds "-ending" and a digit that selects the plural form; the sign of the count is ignored. In
// Russian 21 gives '1', 22 gives '2', and 5 gives '0'. A locale other than these two gets the key
// back without a suffix.
CStringUtf8 pluralEndingKey(const CStringUtf8& key, const CStringUtf8& locale, std::int64_t count) {
    const std::uint64_t n = magnitude(count);
    char digit;
    if (locale.isEmpty() || locale == "en") {
        digit = n == 1 ? '1' : '0';
    } else if (locale == "ru") {
        const std::uint64_t mod100 = n % 100, mod10 = n % 10;
        // Must come before the last-digit tests: 11 and 112 end in 1 and 2 but take form '0'.
        if (mod100 >= 11 && mod100 <= 19)
            digit = '0';
        else if (mod10 == 1)
            digit = '1';
        else if (mod10 >= 2 && mod10 <= 4)
            digit = '2';
        else
            digit = '0';
    } else {
        return key;
    }
    CStringUtf8 result = key + "-ending";
    result.appendAscii(digit);
    return result;
}

// The sign shows only through the choice of caption, so without a caption -90 and 90 give the same
// text.
CStringUtf8 formatDateTimePeriod(const ILocalizedTexts& skin, std::int64_t seconds,
                                 bool withCaption) {
    CStringUtf8 text = durationPart(skin, magnitude(seconds));
    if (!withCaption)
        return text;
    return skin.getStringWithArg1(seconds < 0
                                      ? "dlg.tournament-lobby.lbl-tournament-time-period-past"
                                      : "dlg.tournament-lobby.lbl-tournament-time-period",
                                  text);
}

// Zero is handled apart so that it reads as a count of seconds and never as the "now" text that
// durationPart may choose.
CStringUtf8 formatDurationShort(std::int64_t seconds, const ILocalizedTexts& skin) {
    if (seconds != 0)
        return formatDateTimePeriod(skin, seconds, false);
    return skin.getStringWithArg1("common-string.seconds.short", CStringUtf8::fromInt64(0));
}

CStringUtf8 formatDurationMinutes(const ILocalizedTexts& skin, std::int64_t seconds) {
    // Whole minutes; under one the seconds stay, where whole minutes gave "0s" for a time that
    // had run or was left.
    const bool underAMinute = seconds > -60 && seconds < 60;
    // Integer division drops the remainder towards zero, so 150 becomes 120 and -150 becomes -120.
    return formatDateTimePeriod(skin, underAMinute ? seconds : seconds / 60 * 60, false);
}

// The longer the time, the coarser the unit: whole days from a week on, whole hours from a day,
// whole minutes from an hour, and no change below that. So 90061 becomes 90000, which is 25 hours,
// and -3725 becomes -3720.
std::int64_t roundDuration(std::int64_t seconds) {
    std::uint64_t a = magnitude(seconds);
    if (a >= 604800)
        a -= a % 86400;
    else if (a >= 86400)
        a -= a % 3600;
    else if (a >= 3600)
        a -= a % 60;
    // The cuts only shrink the magnitude, so the sign comes back without overflow.
    return seconds < 0 ? static_cast<std::int64_t>(0u - a) : static_cast<std::int64_t>(a);
}

CStringUtf8 cardCodeText(CardCode code) {
    if (code == kHiddenCard)
        return CStringUtf8("##");
    if (isJoker(code))
        return cardValueText(kRankJoker);  // a joker has no suit
    // Codes outside the deck give an empty text instead of reaching the rank and suit lookups.
    if (!isDeckCard(code))
        return CStringUtf8();
    return cardValueText(cardRank(code)) + cardSuitText(cardSuit(code));
}

// Appends without clearing out, which formatCards needs to collect several groups in one text. A
// code with an empty text still gets its separator.
void formatCardCodes(const std::vector<CardCode>& codes, CStringUtf8& out, const char* between) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            out.append(between);
        out.append(cardCodeText(codes[i]));
    }
}

CStringUtf8 formatCards(const CCardsSet& cards, const char* between) {
    CStringUtf8 text;
    // Without groups the cards are read as one flat list; otherwise " | " stands between groups
    // and the caller's separator only within them.
    if (cards.groupCount() == 0) {
        formatCardCodes(cards.cards(), text, between);
        return text;
    }
    for (std::size_t g = 0; g < cards.groupCount(); ++g) {
        if (g > 0)
            text.append(" | ");
        formatCardCodes(cards.groupCards(g), text, between);
    }
    return text;
}

// Builds the stakes and buy-in pieces first, each with its own cell format, and joins them last.
// Unit-cost games show one amount; the others show two, and an ante-only table differs only in the
// format that receives them.
CStringUtf8 formatTiledTableCell(const CTableInfoPermanent& table, std::int64_t minBuyIn,
                                 std::int64_t maxBuyIn, const ILocalizedTexts& skin) {
    CStringUtf8 stakes;
    if (isUnitCostGameType(table.GT)) {
        stakes = skin.getStringWithArg1("dlg.mainlobby.tiled-game-tables-list.cell.unit-cost",
                                        chineseStakes(skin, table.smallBlind, table.MT));
    } else {
        const char* format = isAnteOnlyTable(table) ? "common-string.table-stakes-ante-only-fmt"
                                                    : "common-string.table-stakes-fmt";
        stakes = skin.getStringWithArg1(
            "dlg.mainlobby.tiled-game-tables-list.cell.stakes",
            skin.getStringWithArgs2(format, moneyText(table.smallBlind, table.MT),
                                    moneyText(table.bigBlind, table.MT)));
    }
    const CStringUtf8 buyIn =
        skin.getStringWithArgs2("dlg.mainlobby.tiled-game-tables-list.cell.buy-in",
                                moneyText(minBuyIn, table.MT), moneyText(maxBuyIn, table.MT));
    return skin.getStringWithArgs2("dlg.mainlobby.tiled-game-tables-list.cell.buy-in-stakes-fmt",
                                   stakes, buyIn);
}

CStringUtf8 formatLevelStakes(const CLevelStakes& level, bool unitCost, bool anteOnly,
                              const ILocalizedTexts& skin) {
    return levelStakes(level, unitCost, anteOnly, skin, false);
}

CStringUtf8 formatNextLevelStakes(const CLevelStakes& level, bool unitCost, bool anteOnly,
                                  const ILocalizedTexts& skin) {
    return levelStakes(level, unitCost, anteOnly, skin, true);
}

// Replaces whatever lines held. Caption is 1 for the heading and the hold'em total, and 0 for the
// detail lines.
void formatTableStatFlops(const ILocalizedTexts& skin, std::vector<CStatTextLine>& lines,
                          bool holdemFamily, bool anteOnly, const CTableStatCounters& c) {
    lines.clear();
    if (holdemFamily) {
        lines.push_back(line(skin.getString("dlg.table.stat.holdem-family.subcaption"), 1));
        // Ante-only tables leave out the lines per position, but the total below still adds all
        // three counters.
        if (!anteOnly) {
            lines.push_back(countsLine(skin, "dlg.table.stat.holdem-family.flops.big-blind",
                                       c.flopsBigBlind, c.handsBigBlind, 0));
            lines.push_back(countsLine(skin, "dlg.table.stat.holdem-family.flops.small-blind",
                                       c.flopsSmallBlind, c.handsSmallBlind, 0));
            lines.push_back(countsLine(skin, "dlg.table.stat.holdem-family.flops.other",
                                       c.flopsOther, c.handsOther, 0));
        }
        // Widening the first operand makes the whole sum 64-bit, so large counters cannot wrap.
        const std::uint64_t flops =
            std::uint64_t{c.flopsSmallBlind} + c.flopsBigBlind + c.flopsOther;
        const std::uint64_t hands =
            std::uint64_t{c.handsSmallBlind} + c.handsBigBlind + c.handsOther;
        lines.push_back(
            countsLine(skin, "dlg.table.stat.holdem-family.flops.total", flops, hands, 1));
        return;
    }
    lines.push_back(line(skin.getString("dlg.table.stat.stud-family.subcaption"), 1));
    lines.push_back(line(
        skin.getStringWithNumber("dlg.table.stat.stud-family.street.forth", c.studFourthStreet),
        0));
    lines.push_back(line(
        skin.getStringWithNumber("dlg.table.stat.stud-family.street.fifth", c.studFifthStreet), 0));
    lines.push_back(line(
        skin.getStringWithNumber("dlg.table.stat.stud-family.street.sixth", c.studSixthStreet), 0));
    lines.push_back(line(
        skin.getStringWithNumber("dlg.table.stat.stud-family.street.other", c.studOtherStreets),
        0));
}

// The shares have different bases: shown and hidden pots are measured against pots won, the total
// against all hands. With 10 pots won, 4 of them shown, in 50 hands, the lines give 40.0, 60.0 and
// 20.0.
void formatTableStatWonPots(const ILocalizedTexts& skin, std::vector<CStatTextLine>& lines,
                            const CTableStatCounters& c) {
    lines.clear();
    lines.push_back(line(skin.getString("dlg.table.stat.won-pots.subcaption"), 1));
    lines.push_back(
        countsLine(skin, "dlg.table.stat.won-pots.shown-cards", c.potsWonShown, c.potsWon, 0));
    // More shown than won is inconsistent data; the hidden count then stays at 0.
    const std::uint32_t hidden = c.potsWon > c.potsWonShown ? c.potsWon - c.potsWonShown : 0;
    lines.push_back(countsLine(skin, "dlg.table.stat.won-pots.hidden-cards", hidden, c.potsWon, 0));
    const std::uint64_t hands = std::uint64_t{c.handsSmallBlind} + c.handsBigBlind + c.handsOther;
    lines.push_back(countsLine(skin, "dlg.table.stat.won-pots.total", c.potsWon, hands, 1));
}

CStringUtf8 askTablePasswordText() {
    return globalText("pokerformatter.ask-table-password");
}

CStringUtf8 noneValueText() {
    return globalText("common-string.none-value");
}

CStringUtf8 getTableName(const CTableInfoPermanent& table) {
    return table.name;
}

CStringUtf8 getTournamentName(const CTournamentInfo& tournament) {
    return tournament.name;
}

// The two extra strings are only there to satisfy the call. If the source reports failure, the
// result is empty and info is not used.
CStringUtf8 currencyFullName(std::int32_t moneyType) {
    CCurrencyInfo info;
    CStringUtf8 unused1, unused2;
    if (!callCurrencyInfoSource(info, moneyType, unused1, unused2))
        return CStringUtf8();
    return info.fullName;
}

}  // namespace Zevaz
