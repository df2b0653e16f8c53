/*
 * Turns table state and protocol values into what the table window shows or plays: clock and stack
 * texts, the seat rotation, the pot, pause keys, sounds and action names. The functions keep
 * nothing between calls, so they can be used in any order. For the pot, shownStepPot picks the
 * state to show and shownTotalPot adds it up; for the time bank, the format is inspected before
 * any number is put into it. Codes that are not listed give a neutral answer, such as an empty
 * key, sound 0 or false.
 */
#include "table/window/TableWindowTexts.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "config/converters/EnumConverters.h"
#include "game/events/AnimationEvent.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

// Days appear only when there are any: 93784 seconds give "1d 02:03:04", and -5 gives "-00:00:05".
CStringUtf8 formatClockDuration(std::int64_t seconds) {
    std::string out;
    // The magnitude in unsigned arithmetic, so the most negative count does not overflow.
    std::uint64_t left = static_cast<std::uint64_t>(seconds);
    if (seconds < 0) {
        out += '-';
        left = ~left + 1;
    }
    const std::uint64_t days = left / 86400;
    // With whole days taken off, the hours stay below 24 and fit their two digits.
    left %= 86400;
    if (days > 0)
        out += std::to_string(days) + "d ";
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", static_cast<unsigned>(left / 3600),
                  static_cast<unsigned>(left / 60 % 60), static_cast<unsigned>(left % 60));
    out += clock;
    return out.c_str();
}

CStringUtf8 bigBlindCountText(std::int64_t stack, std::int64_t divisor) {
    // With no blinds to divide by there is no count to show.
    if (divisor == 0)
        return "-";
    const double count = static_cast<double>(stack) / static_cast<double>(divisor);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", count);
    // Four characters are the limit for a text with a decimal: 1250 / 100 stays "12.5", while
    // 10000 / 100 would be "100.0" and becomes "100".
    if (std::string(text).size() > 4)
        std::snprintf(text, sizeof text, "%.0f", count);
    return text;
}

// The cost of one round at the table: blinds 50 and 100 with an ante of 10 at 9 occupied seats
// give 240. Without blinds and ante it is 0, which bigBlindCountText answers with a dash.
std::int64_t tournamentBigBlindDivisor(std::int64_t smallBlind, std::int64_t bigBlind,
                                       std::int64_t ante, int occupiedSeats) {
    return smallBlind + bigBlind + static_cast<std::int64_t>(occupiedSeats) * ante;
}

// Without a preferred place the current rotation stays; a client without a seat gets the unrotated
// table. Otherwise preferred place 4 and seat 6 give -2, so callers must accept negative values.
int wantedSeatRotation(int preferredPlace, std::uint32_t clientSeat, int current) {
    if (preferredPlace < 0)
        return current;
    if (clientSeat == kNoSeat)
        return 0;
    return preferredPlace - static_cast<int>(clientSeat);
}

std::int64_t shownTotalPot(const CClientGameStateBase& state, bool cashTable,
                           std::int32_t gameLetter) {
    static const std::string kExtraPostedGames = "HOPDBECXGYJ6KQ1234";
    std::int64_t sum = 0;
    // In table states 0 and 2 the bets at the seats are left out and only the desk's pot counts.
    if (state.tableState != 0 && state.tableState != 2 && !state.seats.empty()) {
        // The range is checked before the cast, since a larger code cut down to a char could match
        // a letter by accident.
        const bool withExtra =
            cashTable && gameLetter > 0 && gameLetter < 128 &&
            kExtraPostedGames.find(static_cast<char>(gameLetter)) != std::string::npos;
        for (const CClientSeat& seat : state.seats) {
            // With bets of 20 and 40, antes of 5 each and 100 on the desk, the total is 170 where
            // antes count and 160 elsewhere.
            sum += seat.bet;
            if (withExtra)
                sum += seat.ante;
        }
    }
    return sum + state.desk.pot();
}

std::int64_t shownStepPot(std::int32_t eventType, const CClientGameStateBase* before,
                          const CClientGameStateBase& end, bool showingEvent, bool cashTable,
                          std::int32_t gameLetter) {
    // While the pot is on its way out, the end state no longer holds it. Showing the state before
    // keeps the amount visible until the event is over; without such a state the end state is
    // used.
    const bool potLeaves = eventType == anim::kPotToPlayer || eventType == anim::kPotToRake;
    if (showingEvent && potLeaves && before)
        return shownTotalPot(*before, cashTable, gameLetter);
    return shownTotalPot(end, cashTable, gameLetter);
}

// The codes are case-sensitive: 'R' and 'r' are different breaks. An empty key means the pause has
// no text of its own.
CStringUtf8 namedPauseKey(std::int32_t pauseType, bool preAddonKnown) {
    switch (pauseType) {
        case 'B':
            return preAddonKnown ? "info-message.table.paused.pre-addon-break"
                                 : "info-message.table.paused.pre-tournament-break";
        case 'D':
            return "info-message.table.paused.tournament-destroy-break";
        case 'H':
            return "info-message.table.paused.tournament-sync-hand-break";
        case 'I':
            return "info-message.table.paused.insurance-offer";
        case 'M':
            return "info-message.table.paused.pre-union-stage-break";
        case 'O':
            return "info-message.table.paused.shootout-break";
        case 'P':
            return "info-message.table.paused.pre-tournament-break";
        case 'R':
            return "info-message.table.paused.pre-synchronized-break";
        case 'U':
            return "info-message.table.paused.pre-rapid-final-stage-break";
        case 'r':
            return "info-message.table.paused.rabbit-hunting-break";
        default:
            return {};
    }
}

int animationSound(std::int32_t eventType) {
    switch (eventType) {
        case anim::kCardToPlayer:
        case anim::kCardToTable:
        case anim::kChangeDealer:
        case anim::kCardToWidow:
            return 2;
        case anim::kBetsToPot:
        case anim::kPotToRake:
        case anim::kSingleBetToPot:
        case anim::kBetToWinner:
        case anim::kBetToRake:
        case anim::kAnteToPot:
            return 3;
        case anim::kChangeActive:
            return 10;
        case anim::kPotToPlayer:
            return 9;
        default:
            return 0;
    }
}

// Counts occupied seats rather than entries, because the list may also hold empty ones.
std::uint32_t occupiedSeatCount(const CClientGameStateBase& state) {
    std::uint32_t occupied = 0;
    for (const CClientSeat& seat : state.seats)
        occupied += seat.isOccupied() ? 1 : 0;
    return occupied;
}

CTableInfo tableRecordOf(const CTableInfoPermanent& table) {
    CTableInfo info;
    // Assigns only the permanent part; the remaining fields keep the values of a newly made
    // record.
    static_cast<CTableInfoPermanent&>(info) = table;
    info.tableId = table.tableId;
    return info;
}

bool actionStaysForTheHand(std::int32_t action) {
    switch (action) {
        case 1:   // fold
        case 4:   // ante
        case 5:   // bring-in
        case 6:   // small blind
        case 7:   // big blind
        case 14:  // wait for the big blind
        case 17:  // fold and show
        case 25:  // straddle
            return true;
        default:
            return false;
    }
}

CStringUtf8 playerActionName(const ILocalizedTexts& texts, std::int32_t action) {
    const CValueTextItem item = playerActionConverter().byValue(action);
    const CStringUtf8 key = "dlg.table.enum." + item.key;
    // A translation wins; without one the converter's own text is shown.
    return texts.hasString(key) ? texts.getString(key) : item.text;
}

namespace {

// The integer conversions of a printf-style format ("%%" is none); -1 when it holds another
// kind of conversion.
int integerConversions(const CStringUtf8& format) {
    const std::string text = format.c_str();
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // A lone percent sign at the end is no valid conversion.
        if (++i >= text.size())
            return -1;
        if (text[i] == '%')
            continue;
        // Flags, then width, precision and length are skipped to reach the conversion letter, so
        // "%02d" counts as one and "%s" is rejected.
        while (i < text.size() && std::string("-+ 0#").find(text[i]) != std::string::npos)
            ++i;
        while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                                   text[i] == '.' || text[i] == 'h' || text[i] == 'l'))
            ++i;
        if (i >= text.size() || (text[i] != 'd' && text[i] != 'i'))
            return -1;
        ++count;
    }
    return count;
}

}  // namespace

// The format decides the split: for 95 seconds "%d" gives 95 and "%d:%02d" gives 1:35. A format
// with more than two numbers or another kind of conversion is not used at all, since its arguments
// would not match, and the plain count is shown.
CStringUtf8 timeBankText(const CStringUtf8& format, std::int32_t seconds) {
    switch (integerConversions(format)) {
        case 0:
        case 1:
            return formatIntegers(format, {seconds});
        case 2:
            return formatIntegers(format, {seconds / 60, seconds % 60});
        default:
            return CStringUtf8::fromInt64(seconds);
    }
}

}  // namespace Zevaz::gui
