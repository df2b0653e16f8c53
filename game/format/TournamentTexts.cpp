/*
 * Builds the display texts of a tournament: price, game, prizes, places paid, statistics,
 * registration questions and start or state. Wording is looked up by key in a skin or in the
 * global texts, and amounts go through moneyText. The translations also steer the logic: a "+" in
 * a format decides whether buy-in and fee show apart or summed, and a missing key can select
 * another layout. Prize texts grow piece by piece through appendPiece, so absent prizes leave no
 * stray separator. Nothing is stored between calls.
 */
#include "game/format/TournamentTexts.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "config/converters/EnumConverters.h"
#include "game/format/FormatterServices.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

// The final dot is needed: formatTournamentBuyIn appends bare names such as "buy-in" to it.
const char* const kInfoPrefix = "dlg.tournament-info.";
// Read only for whether it contains a "+"; buyInAndFee never shows its wording.
const char* const kBuyInEntryFeeFormat = "dlg.tournament-lobby.info-tourn-buy-in-entry-fee";

bool hasFlag(const CTournamentInfo& t, std::uint32_t bit) {
    return (t.tournamentFlags & bit) != 0;
}

// findChar answers byteSize() when the character is absent, so an empty text counts as having no
// plus.
bool containsPlus(const CStringUtf8& text) {
    return text.findChar('+') != text.byteSize();
}

// set is a zero-terminated list of letters. A letter of 0 matches nothing, since the loop stops at
// the terminator before comparing it.
bool letterIn(std::int32_t letter, const char* set) {
    for (; *set; ++set)
        if (letter == *set)
            return true;
    return false;
}

// Texts joined with " + ", a separator only after a non-empty text.
void appendPiece(CStringUtf8& text, const CStringUtf8& piece) {
    if (!text.isEmpty())
        text.append(" + ");
    // An empty piece after other text would leave a dangling " + ", so callers with amounts test
    // for a value above 0 first.
    text.append(piece);
}

// Unlike appendPiece this writes the separator unconditionally, so a zero amount keeps its
// position in the sum.
CStringUtf8 joinPlus(const CStringUtf8& a, const CStringUtf8& b) {
    return a + " + " + b;
}

// Buy-in and fee, or their sum, as the format's "+" decides.
CStringUtf8 buyInAndFee(const CTournamentInfo& t, const CStringUtf8& format) {
    // With the "+" each part is shown in its own money type, which a single summed amount can't
    // do.
    if (containsPlus(format))
        return joinPlus(moneyText(t.buyIn, t.MT), moneyText(t.entryFee, t.entryFeeMoneyType));
    return moneyText(rec::satAdd(t.buyIn, t.entryFee), t.MT);
}

// lettersWithoutPotType is matched against the game letter GT, not against the pot type PT. The
// rapid and entry texts are appended with no separator, so their translations must bring their own
// leading space or punctuation.
CStringUtf8 gameText(const CTournamentInfo& t, const ILocalizedTexts& skin,
                     const char* lettersWithoutPotType) {
    CStringUtf8 text;
    // A rummy's pot type letter means nothing to the player: its game is named alone.
    if (!letterIn(t.GT, lettersWithoutPotType) && !isRummyGameType(t.GT)) {
        text.append(potTypeConverter().byValue(t.PT).text);
        text.append(" ");
    }
    text.append(gameTypeConverter().byValue(t.GT).text);
    if (hasFlag(t, tournament_flags::kRapid))
        text.append(skin.getString("dlg.tournament-lobby.info-tourn-game.rapid"));
    // The re-entry flag wins over the multi-entry text, and the two count differently: maxEntries
    // 3 reads as 2 re-entries here but as 3 entries below. The test for 0 keeps the unsigned
    // subtraction from wrapping to 4294967295.
    if (hasFlag(t, tournament_flags::kReEntry)) {
        // A re-entry tournament always allows the first entry.
        const std::uint32_t reEntries = t.maxEntries > 0 ? t.maxEntries - 1 : 0;
        text.append(
            skin.getStringWithNumber("dlg.tournament-lobby.info-tourn-game.re-entry", reEntries));
    } else if (t.maxEntries > 1) {
        text.append(skin.getStringWithNumber("dlg.tournament-lobby.info-tourn-game.multi-entry",
                                             t.maxEntries));
    }
    return text;
}

// Callers read a result above 0 as "later really is after earlier". Only ELogicError is turned
// into an empty result; other exceptions pass through to the caller.
std::optional<std::int64_t> secondsBetween(const CStringUtf8& later, const CStringUtf8& earlier) {
    try {
        return timeDiff(later, earlier);
    } catch (const kel::base::ELogicError&) {
        return std::nullopt;  // an unreadable date counts as no date
    }
}

// A date can be missing in two ways, as an empty text or as the zero date. Whether the text can be
// parsed is not checked here; secondsBetween deals with that.
bool isDateTime(const CStringUtf8& text) {
    return !text.isEmpty() && text != zeroDateTime();
}

// The price as the register and unregister questions word it. The knockout form is tried first and
// names the fee even when that is 0; without a knockout value, the fee decides between the other
// two forms.
CStringUtf8 tournamentPrice(const CTournamentInfo& t) {
    const CStringUtf8 buyIn = moneyText(t.buyIn, t.MT);
    const CStringUtf8 fee = moneyText(t.entryFee, t.MT);
    if (t.bnty_knockoutValue > 0)
        return getGlobalStringWithArgs3("pokerformatter.ask-tournament-buy-in-entry-fee-knockout",
                                        buyIn, fee,
                                        moneyText(t.bnty_knockoutValue, t.bnty_MoneyType));
    if (t.entryFee > 0) {
        const CStringUtf8 format = globalText("pokerformatter.ask-tournament-buy-in-entry-fee");
        // The "+" also tells how many arguments the format takes: two separate amounts with it,
        // one sum without it. A translation that changes the sign must change its placeholders to
        // match.
        if (containsPlus(format))
            return formatWithStrings(format, buyIn, fee);
        return formatWithArg1(format, moneyText(rec::satAdd(t.buyIn, t.entryFee), t.MT));
    }
    return getGlobalStringWithArg1("pokerformatter.ask-tournament-buy-in", buyIn);
}

// Arguments are filled in the order name, id, price, entries for each key, the single-entry ones
// included. Translations depend on this order.
CStringUtf8 askText(const CTournamentInfo& t, std::uint32_t entries, const char* key) {
    return getGlobalStringWithArgs4(key, t.name, t.id, tournamentPrice(t), entries);
}

CStatTextLine statLine(CStringUtf8 text) {
    CStatTextLine line;
    line.text = std::move(text);
    return line;
}

}  // namespace

// The order of the tests matters: ticket entry, freeroll, knockout, both amounts, buy-in alone,
// fee alone. Each later branch relies on the earlier ones having returned; prefix must end with
// its dot.
CStringUtf8 formatTournamentBuyIn(const CTournamentInfo& t, const ILocalizedTexts& skin,
                                  const CStringUtf8& prefix) {
    const CStringUtf8 buyInKey = prefix + "buy-in";
    // Entry by ticket hides the amounts even when the record carries a buy-in.
    if (t.entryMethod == 'T')
        return skin.getString(prefix + "buy-in-ticket");
    if (t.buyIn == 0 && t.entryFee == 0)
        return skin.getString(prefix + "freeroll");
    const CStringUtf8 fee = moneyText(t.entryFee, t.entryFeeMoneyType);
    // A knockout always lists three parts, zero amounts included, and doesn't consult the "+" of
    // any format.
    if (t.bnty_useKnockout && t.bnty_knockoutValue > 0)
        return skin.getStringWithArg1(buyInKey,
                                      joinPlus(joinPlus(moneyText(t.buyIn, t.MT), fee),
                                               moneyText(t.bnty_knockoutValue, t.bnty_MoneyType)));
    if (t.buyIn != 0 && t.entryFee != 0) {
        // A window may have its own format under its prefix; without one the lobby's format
        // decides.
        const CStringUtf8 ownFormat = prefix + "buy-in-entry-fee";
        const CStringUtf8 format = skin.hasString(ownFormat) ? skin.getString(ownFormat)
                                                             : skin.getString(kBuyInEntryFeeFormat);
        return skin.getStringWithArg1(buyInKey, buyInAndFee(t, format));
    }
    if (t.buyIn != 0)
        return skin.getStringWithArg1(buyInKey, moneyText(t.buyIn, t.MT));
    // A fee alone is written after a zero buy-in, so that it can't be read as the buy-in itself.
    if (t.entryFee > 0)
        return skin.getStringWithArg1(buyInKey, joinPlus(moneyText(0, t.MT), fee));
    // Reached only with a zero buy-in and a negative fee.
    return CStringUtf8();
}

CStringUtf8 formatTournamentInfoBuyIn(const CTournamentInfo& t) {
    // The temporary that clientSkinTexts() returns lives until the end of this full expression, so
    // the reference stays valid during the call.
    return formatTournamentBuyIn(t, *clientSkinTexts(), kInfoPrefix);
}

// Reads as name, colon, price, game and, if there is one, the guaranteed pool. The price is
// simpler than in formatTournamentBuyIn: ticket entry and knockout are not looked at, and a fee
// alone stands without a zero in front.
CStringUtf8 formatTournamentSummary(const CTournamentInfo& t) {
    // The holder has to stay in scope as long as the reference taken from it is used.
    const auto skinHolder = clientSkinTexts();
    const ILocalizedTexts& skin = *skinHolder;
    CStringUtf8 text = t.name;
    // The play money mark is attached directly to the name, so any space must come from the
    // translation.
    if (t.MT == 'P')
        text.append(skin.getString("common-string.play-money-shortcut"));
    text.append(": ");
    if (t.buyIn == 0 && t.entryFee == 0)
        text.append(skin.getString("common-string.freeroll-for-tournament-lobby"));
    else if (t.buyIn == 0)
        text.append(moneyText(t.entryFee, t.entryFeeMoneyType));
    else if (t.entryFee == 0)
        text.append(moneyText(t.buyIn, t.MT));
    else
        text.append(buyInAndFee(t, skin.getString(kBuyInEntryFeeFormat)));
    text.append(" ");
    // The "#" makes this list differ from the one in formatTournamentGame: that game letter loses
    // its pot type in the summary only.
    text.append(gameText(t, skin, "FUILM#"));
    if (t.guaranteedPrizePool > 0) {
        text.append(", ");
        text.append(skin.getStringWithArg1("common-string.guaranteed-for-tournament-lobby",
                                           moneyText(t.guaranteedPrizePool, t.MT)));
    }
    return text;
}

CStringUtf8 formatTournamentGame(const CTournamentInfo& t) {
    return gameText(t, *clientSkinTexts(), "FUILM");
}

CStringUtf8 formatTournamentGameAndBuyIn(const CTournamentInfo& t) {
    const auto skin = clientSkinTexts();
    return gameText(t, *skin, "FUILM") + "; " + formatTournamentBuyIn(t, *skin, kInfoPrefix);
}

// The result always ends with a line break and is a bare line break when none of the three reward
// flags is set, so it is never empty. The flags are independent and may all apply at once.
CStringUtf8 formatKnockoutReward(const CTournamentInfo& t, bool withCaption) {
    if (!t.bnty_useKnockout && !t.bnty_useBounty && !t.bnty_useBountyPro)
        return CStringUtf8("\n");
    const auto skinHolder = clientSkinTexts();
    const ILocalizedTexts& skin = *skinHolder;
    CStringUtf8 text;
    if (withCaption)
        text.append(skin.getString("dlg.tournament-lobby.info-tourn-knockout-reward-common"));
    bool anyItem = false;
    // The first item gets a space and later ones a comma, giving " A, B, C". Without the caption
    // the text therefore starts with a space.
    auto separator = [&]() {
        text.append(anyItem ? ", " : " ");
        anyItem = true;
    };
    if (t.bnty_useKnockout) {
        separator();
        const CStringUtf8 knockout = moneyText(t.bnty_knockoutValue, t.bnty_MoneyType);
        // The progressive part is stored as a fraction: 0.5 is passed on as 50.
        if (t.bnty_useProgressiveKnockout)
            text.append(skin.getStringWithArgs2(
                "dlg.tournament-lobby.info-tourn-knockout-prog-any-reward", knockout,
                CStringUtf8::fromDouble(t.bnty_progressiveKnockoutPart * 100)));
        else
            text.append(skin.getStringWithArg1(
                "dlg.tournament-lobby.info-tourn-knockout-any-reward", knockout));
    }
    if (t.bnty_useBounty) {
        separator();
        text.append(skin.getStringWithArg1("dlg.tournament-lobby.info-tourn-knockout-bounty-reward",
                                           moneyText(t.bnty_bountyValue, t.bnty_MoneyType)));
    }
    if (t.bnty_useBountyPro) {
        separator();
        text.append(
            skin.getStringWithArg1("dlg.tournament-lobby.info-tourn-knockout-bounty-pro-reward",
                                   moneyText(t.bnty_bountyProValue, t.bnty_MoneyType)));
    }
    text.append("\n");
    return text;
}

// May return an empty text, which formatTournamentPrizePool relies on to decide on its "0".
CStringUtf8 formatTournamentPrizePoolShort(const CTournamentInfoEx& t) {
    CStringUtf8 text;
    const std::int64_t pool = t.prizePool();
    // For this distribution a pool of 0 means not yet determined, so a placeholder stands in its
    // place. It excludes the pool amount below, but a second prize can still follow it.
    if (t.prizeDistribution == 'P' && pool == 0)
        appendPiece(text, globalText("pokerformatter.spin-and-go-prize-pool-undefined"));
    if (pool > 0)
        appendPiece(text, moneyText(pool, t.MT));
    if (t.secondPrizeAmount > 0)
        appendPiece(text, moneyText(t.secondPrizeAmount, t.secondPrizeMoneyType));
    return text;
}

CStringUtf8 formatTournamentPrizePool(const CTournamentInfoEx& t) {
    CStringUtf8 text = formatTournamentPrizePoolShort(t);
    if (t.bnty_useKnockout && t.bountyPrizePool > 0)
        appendPiece(text, moneyText(t.bountyPrizePool, t.bnty_MoneyType));
    // Checked last, after the bounty pool, so "0" appears only when no piece was added.
    if (text.isEmpty())
        text = "0";
    return text;
}

// Shows what the player's record says was won; formatPlacePrizeByConfig works out the same kind of
// text from the configuration instead.
CStringUtf8 formatPlacePrize(const CTournamentInfoEx& t, const CPlayerInTournamentInfo& player) {
    CStringUtf8 text;
    // Both ticket flags together still give one ticket text. The ticket's own name is preferred,
    // and its price serves when there is no name.
    if (player.wonTicket || player.wonGrantTicket)
        appendPiece(text, !t.grantTicketTName.isEmpty()
                              ? t.grantTicketTName
                              : getGlobalStringWithArg1("pokerformatter.ticket",
                                                        moneyText(t.ticketPrice, t.MT)));
    if (player.mainPrizeAmount > 0)
        appendPiece(text, moneyText(player.mainPrizeAmount, t.MT));
    if (player.secondPrizeAmount > 0)
        appendPiece(text, moneyText(player.secondPrizeAmount, t.secondPrizeMoneyType));
    if (hasFlag(t, tournament_flags::kSpecialPrize) && player.place == 0)
        appendPiece(text, globalText("pokerformatter.special-prize"));
    return text;
}

CStringUtf8 formatPlacePrizeByConfig(const CPrizeConfig& config, const CTournamentInfoEx& t,
                                     std::uint32_t place, std::uint32_t entries) {
    CStringUtf8 text;
    // The place is passed as both ends of a range, here and in the two prize calls below, to ask
    // about this single place.
    if (isTicketPlace(t, place, place))
        appendPiece(text, !t.grantTicketTName.isEmpty()
                              ? t.grantTicketTName
                              : getGlobalStringWithArg1("pokerformatter.ticket",
                                                        moneyText(t.ticketPrice, t.MT)));
    PrizeOptions options;
    // count is signed, so entries are capped at 2147483647 before the cast; a larger number could
    // otherwise turn negative.
    options.count = static_cast<std::int32_t>(std::min<std::uint32_t>(entries, 0x7FFFFFFF));
    const std::int64_t main = config.mainPrize(t, options, place, place);
    if (main > 0)
        appendPiece(text, moneyText(main, t.MT));
    // secondPrize requires this variable, but its value is not used here.
    double share = 0;
    const std::int64_t second = config.secondPrize(t, place, place, entries, share);
    if (second > 0)
        appendPiece(text, moneyText(second, t.secondPrizeMoneyType));
    if (hasFlag(t, tournament_flags::kSpecialPrize) && place == 0)
        appendPiece(text, globalText("pokerformatter.special-prize"));
    return text;
}

// sharePercent is already in percent, 25 and not 0.25. With an amount of 0 or less the ticket text
// is returned alone, without the share, and may be empty.
CStringUtf8 formatPlacePrizeShare(const CStringUtf8& ticketText, std::int64_t amount,
                                  std::int32_t moneyType, double sharePercent) {
    CStringUtf8 text = ticketText;
    if (amount > 0)
        appendPiece(text, moneyText(amount, moneyType) + " (" +
                              CStringUtf8::fromDouble(sharePercent) + "%)");
    return text;
}

// Both values are already percents. The first is shown even when it is 0, giving "0%".
CStringUtf8 formatPercentPair(double first, double second) {
    CStringUtf8 text = CStringUtf8::fromDouble(first) + "%";
    if (second > 0)
        text.append(" + " + CStringUtf8::fromDouble(second) + "%");
    return text;
}

// Sorts its own copy by first place, then sweeps once while keeping one open range. For (1,3),
// (3,5), (8,8) the first two merge into 1 to 5, which adds 5 when 8 arrives, and the last adds 1,
// giving 6. Each range needs first <= last, otherwise the unsigned subtraction wraps.
std::uint64_t countMergedPlaces(std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::uint64_t count = 0;
    bool open = false;
    std::uint32_t from = 0, to = 0;
    for (const auto& r : ranges) {
        // Ranges that merely touch, such as (1,3) and (4,5), are not merged, but 3 + 2 gives the
        // same count as 1 to 5.
        if (open && r.first <= to) {
            // The maximum matters for a range inside another: after (1,10), the range (2,3) must
            // not shrink the end to 3.
            to = std::max(to, r.second);
            continue;
        }
        // Widening to 64 bits comes before the + 1, so the range from 0 to 4294967295 counts
        // 4294967296 places instead of wrapping to 0.
        if (open)
            count += std::uint64_t{to} - from + 1;
        from = r.first;
        to = r.second;
        open = true;
    }
    // The last range is still open when the loop ends; open stays false only for an empty list,
    // which gives 0.
    if (open)
        count += std::uint64_t{to} - from + 1;
    return count;
}

std::uint64_t placesPaidCount(const std::vector<CTournamentPrizeDistribution>& rows) {
    // Counted over merged ranges: a row may span billions of places.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const auto& row : rows) {
        const bool prize = row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 ||
                           row.satteliteTicket || row.specialPrize;
        // Rows with reversed ends are dropped here, which upholds the precondition of
        // countMergedPlaces.
        if (prize && row.placeFrom <= row.placeTo)
            ranges.emplace_back(row.placeFrom, row.placeTo);
    }
    return countMergedPlaces(std::move(ranges));
}

CStringUtf8 formatPlacesPaid(const std::vector<CTournamentPrizeDistribution>& rows,
                             const ILocalizedTexts& skin) {
    const std::uint64_t count = placesPaidCount(rows);
    if (count == 0)
        return skin.getString("common-string.none-value");
    return CStringUtf8::fromUInt64(count);
}

// Replaces whatever lines held before. The set of lines depends on the skin's keys and on which
// parts of the record are filled, so callers can't count on fixed positions.
void formatTournamentStatLines(const ILocalizedTexts& skin, std::vector<CStatTextLine>& lines,
                               const CTournamentStatRecord& s, std::int32_t moneyType) {
    lines.clear();
    auto money = [moneyType](std::int64_t amount) { return moneyText(amount, moneyType); };
    auto add = [&lines](CStringUtf8 text) { lines.push_back(statLine(std::move(text))); };

    // A skin without this key gets five fixed lines. The player-place and num-players texts take
    // one number there but two in the longer layout, so a skin that adds the key must also adapt
    // those texts.
    if (!skin.hasString("dlg.tournament.stat.places-paid")) {
        add(skin.getStringWithNumber("dlg.tournament.stat.player-place", s.place));
        add(skin.getStringWithArg1("dlg.tournament.stat.avg-stack", money(s.averageStack)));
        add(skin.getStringWithArg1("dlg.tournament.stat.min-stack", money(s.minStack)));
        add(skin.getStringWithArg1("dlg.tournament.stat.max-stack", money(s.maxStack)));
        add(skin.getStringWithNumber("dlg.tournament.stat.num-players", s.players));
        return;
    }
    // With a place the line shows the place among the players; without one it shows the players
    // out of the total.
    if (s.hasPlace)
        add(skin.getStringWithNumbers2("dlg.tournament.stat.player-place", s.place, s.players));
    else
        add(skin.getStringWithNumbers2("dlg.tournament.stat.num-players", s.players,
                                       s.playersTotal));
    if (s.placesPaid > 0)
        add(skin.getStringWithNumber("dlg.tournament.stat.places-paid", s.placesPaid));
    else
        add(skin.getStringWithArg1("dlg.tournament.stat.places-paid",
                                   skin.getString("common-string.none-value")));
    // Without a level the list ends here, so the stack lines are left out as well.
    if (!s.hasLevel)
        return;
    // A negative index skips the current and next level but keeps the stack lines.
    if (s.levelIndex >= 0) {
        // Unit cost takes priority over blinds. The chosen word completes two keys, one for the
        // current level and one for the next, so a new kind needs both translations.
        const char* kind = s.unitCost ? "unit-cost" : s.blinds ? "blinds" : "stakes";
        add(skin.getStringWithArgs2(CStringUtf8("dlg.tournament.stat.") + kind,
                                    money(s.level.smallBlind), money(s.level.bigBlind)));
        add(skin.getStringWithArg1("dlg.tournament.stat.ante", money(s.level.ante)));
        // levelIndex counts from 0: index 0 is shown as level 1, so the next one is 0 + 2 = 2.
        // Widening first keeps the addition from overflowing 32 bits.
        const std::int64_t nextLevel = std::int64_t{s.levelIndex} + 2;
        add(skin.getStringWithTextAndInt(CStringUtf8("dlg.tournament.stat.next-level.") + kind,
                                         money(s.nextLevel.smallBlind), nextLevel));
        add(skin.getStringWithTextAndInt("dlg.tournament.stat.next-level.ante",
                                         money(s.nextLevel.ante), nextLevel));
        // A negative time stands for no known start of the next level; 0 is still formatted as a
        // duration.
        add(skin.getStringWithArg1("dlg.tournament.stat.next-level.starts",
                                   s.secondsToNextLevel < 0
                                       ? skin.getString("common-string.none-value")
                                       : formatDateTimePeriod(skin, s.secondsToNextLevel, false)));
    }
    add(skin.getStringWithArg1("dlg.tournament.stat.max-stack", money(s.maxStack)));
    add(skin.getStringWithArg1("dlg.tournament.stat.min-stack", money(s.minStack)));
    add(skin.getStringWithArg1("dlg.tournament.stat.avg-stack", money(s.averageStack)));
}

// The key follows from two choices, private or not and several entries or one. An entry count of 0
// uses the single-entry wording.
CStringUtf8 askTournamentRegisterText(const CTournamentInfo& t, std::uint32_t entries) {
    const bool multi = entries > 1;
    const char* key;
    if (hasFlag(t, tournament_flags::kPrivate))
        key = multi ? "pokerformatter.ask-tournament-register-multi-entry-private"
                    : "pokerformatter.ask-tournament-register-private";
    else
        key = multi ? "pokerformatter.ask-tournament-register-multi-entry"
                    : "pokerformatter.ask-tournament-register";
    return askText(t, entries, key);
}

// Private tournaments have no wording of their own here, unlike in askTournamentRegisterText.
CStringUtf8 askTournamentUnregisterText(const CTournamentInfo& t, std::uint32_t entries) {
    return askText(t, entries,
                   entries > 1 ? "pokerformatter.ask-tournament-unregister-multi-entry"
                               : "pokerformatter.ask-tournament-unregister");
}

CStringUtf8 formatTournamentTime(const CTournamentInfo& t, const ILocalizedTexts& skin) {
    // The services object stays in scope for the whole call because the model is handed on as a
    // bare pointer.
    const CFormatterServices services = formatterServices();
    return formatTournamentTime(t, skin, serverNowAsString(), services.dataModel.get());
}

// Each state branch fills text only when its dates are usable and the interval is positive.
// Whatever leaves it empty falls through to the plain state name at the end.
CStringUtf8 formatTournamentTime(const CTournamentInfo& t, const ILocalizedTexts& skin,
                                 const CStringUtf8& now, const IFormatterDataModel* model) {
    CStringUtf8 text;
    const bool hasStart = isDateTime(t.start);
    CTournamentInfoEx stored;
    // The null test must come first. The branches below use model without another test because
    // they require known, and comparing ids rejects a record of another tournament.
    const bool known =
        model != nullptr && model->getTournamentInfo(t.id, stored) && stored.id == t.id;

    if (t.TT == 'S' && (t.state == 'A' || t.state == 'G') && hasStart) {
        const auto s = secondsBetween(t.start, now);
        if (s && *s > 0) {
            // From one hour on the date is shown: 3599 seconds gives a countdown, 3600 the start
            // date. A skin without the date text always gets the countdown.
            if (*s < 3600 || !skin.hasString("dlg.tournament-lobby.start-date"))
                text = skin.getStringWithArg1("dlg.tournament-lobby.starts-in",
                                              formatDurationMinutes(skin, *s));
            else
                text = skin.getStringWithArg1("dlg.tournament-lobby.start-date",
                                              skin.formatSpecialDateTime(t.start));
        }
    }
    if (t.state == 'R') {
        if (hasFlag(t, tournament_flags::kLateRegistration) && known) {
            std::int64_t left = model->lateRegistrationSecondsLeft(t.id, 0);
            // The model's own figure has priority; below 1 it is estimated from the stored limit
            // and the running time. A limit of 1800 after 1500 seconds leaves 300. If the start
            // can't be read, left keeps its value and the text without a time is used.
            if (left < 1 && hasStart) {
                if (const auto running = secondsBetween(now, t.start))
                    left = std::int64_t{stored.lateRegistrationTimeLimit} - *running;
            }
            text = left < 1 ? skin.getString("pokerformatter.late-registration")
                            : skin.getStringWithArg1("dlg.tournament-lobby.late-reg-ends-in",
                                                     formatDurationMinutes(skin, left));
        }
        // Serves running tournaments without late registration, or whose record is not known,
        // since the branch above has then set no text.
        if (text.isEmpty() && hasStart) {
            const auto s = secondsBetween(now, t.start);
            if (s && *s > 0)
                text = skin.getStringWithArg1("dlg.tournament-lobby.running-since",
                                              formatDurationMinutes(skin, *s));
        }
    }
    if (t.state == 'D' && known) {
        // The end time comes from the model and not from the record t, so a finished tournament
        // the model doesn't know shows only its state name.
        const CStringUtf8 end = model->tournamentEndTime(t.id);
        if (isDateTime(end)) {
            const auto s = secondsBetween(now, end);
            if (s && *s > 0)
                text = skin.getStringWithArg1("dlg.tournament-lobby.completed-ago",
                                              formatDurationMinutes(skin, *s));
        }
    }
    if (text.isEmpty())
        text = tournamentStateConverter().byValue(t.state).text;
    return text;
}

}  // namespace Zevaz
