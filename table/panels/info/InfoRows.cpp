/*
 * Decides which rows the information lists of cash and tournament tables show, and turns some of
 * their values into text. The row functions return keys in display order and leave the wording to
 * the caller, so the order of the push_back calls is the order on screen. The level countdown is
 * the one part with state: it remembers the elapsed time between calls so that the count can be
 * frozen.
 */
#include "table/panels/info/InfoRows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/rules/GameParameters.h"

namespace Zevaz::forms {

namespace {

// The range check comes first for two reasons: strchr would find the terminating zero for letter
// 0, and the cast to char could turn a larger number into a listed letter.
bool oneOf(std::int32_t letter, const char* letters) {
    return letter > 0 && letter < 128 && std::strchr(letters, static_cast<char>(letter)) != nullptr;
}

}  // namespace

// One pass over the bytes, so a "%2" inside an inserted argument stays as it is. "Rake %1%%" with
// "5" gives "Rake 5%". Working by bytes suits UTF-8, where "%" never occurs inside a longer
// character.
kel::base::CStringUtf8 fillInfoPlaceholders(const kel::base::CStringUtf8& text,
                                            const kel::base::CStringUtf8& first,
                                            const kel::base::CStringUtf8& second,
                                            const kel::base::CStringUtf8& third) {
    const std::string source(text.c_str(), text.byteSize());
    std::string out;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '%') {
            out += source[i];
            continue;
        }
        if (++i == source.size())
            break;
        switch (source[i]) {
            case '1':
                out += first.c_str();
                break;
            case '2':
                out += second.c_str();
                break;
            case '3':
                out += third.c_str();
                break;
            default:
                out += source[i];
        }
    }
    return kel::base::CStringUtf8(out.c_str());
}

kel::base::CStringUtf8 decimalText(std::int64_t value) {
    return kel::base::CStringUtf8(std::to_string(value).c_str());
}

std::vector<const char*> tableInfoRowKeys(std::int32_t tableGameType,
                                          const kel::base::CStringUtf8& mixedGameName,
                                          std::int32_t currentGameType) {
    // Mixed is judged from the table, while the Chinese and rummy rows follow the current game
    // type, so the list can differ as that type changes.
    const bool mixed = tableGameType == '#' || !mixedGameName.isEmpty();
    const bool chinese = isChineseGameType(currentGameType);
    // Rummy is played without a betting limit or a second run: those rows only read its
    // table's letters ("Limit F").
    const bool rummy = isRummyGameType(currentGameType);
    std::vector<const char*> rows{"table-name", "game-type"};
    if (!mixed && !chinese && !rummy)
        rows.push_back("pot-limit");
    rows.push_back("rake");
    // Chinese tables end here: the point cost and limit take the place of the buy-ins and stakes.
    if (chinese) {
        rows.push_back("point-cost");
        rows.push_back("point-limit");
        return rows;
    }
    rows.insert(rows.end(), {"min-buyin", "max-buyin", "stakes"});
    // Draw, stud and the other games without a second run.
    if (!mixed && !rummy && !oneOf(currentGameType, "14BCDEKQRST"))
        rows.push_back("run-it-twice");
    return rows;
}

// The guard also keeps the division from a zero divisor. The quotient is cut, not rounded: 1000
// over 30 gives "33".
kel::base::CStringUtf8 pointLimitText(std::int64_t minBuyIn, std::int64_t smallBlind,
                                      const kel::base::CStringUtf8& noneText) {
    if (smallBlind <= 0)
        return noneText;
    return decimalText(minBuyIn / smallBlind);
}

std::vector<const char*> tournamentInfoRowKeys(const TournamentInfoRowsDef& def) {
    std::vector<const char*> rows{"table-name"};
    if (def.windowMixed && def.tableHasMixedName)
        rows.push_back("mixed-game");
    rows.insert(rows.end(), {"game-type", "players", "avg-cash", "min-cash", "max-cash"});
    if (def.registered)
        rows.push_back("place");
    if (def.hasPrizes)
        rows.push_back("places-paid");
    rows.insert(rows.end(), {"prize-pool", "pot-type", "level", "blinds", "level-after",
                             "next-blinds", "break-after"});
    // Both flags are needed: the tournament has rebuys, and one is allowed. The add-on row below
    // follows the same rule.
    if (def.rebuys && def.rebuyAllowed) {
        rows.push_back("rebuy-time-left");
        rows.push_back("num-rebuys");
    }
    if (def.addon && def.addonAllowed)
        rows.push_back("addon-time-left");
    return rows;
}

kel::base::CStringUtf8 tournamentPlaceText(std::int32_t place,
                                           const kel::base::CStringUtf8& noneText) {
    if (place < 1)
        return noneText;
    return decimalText(place);
}

// Matters during a break, when secondsLeft does not renew the elapsed time: a new level would
// otherwise inherit the old count. The first record (previous receipt 0) and a repeated one change
// nothing.
void CLevelCountdown::takeLevel(std::uint32_t previousReceipt, std::uint32_t receipt,
                                std::int64_t now) {
    if (previousReceipt != 0 && previousReceipt != receipt)
        m_elapsed = now - static_cast<std::int64_t>(receipt);
}

// With a total of 600 and a receipt at 1000, a call at 1090 gives 510. If a break then starts, a
// call at 1150 still gives 510, because the elapsed 90 is kept.
std::int64_t CLevelCountdown::secondsLeft(std::int32_t total, std::uint32_t receipt, bool onBreak,
                                          std::int64_t now) {
    if (!onBreak)
        m_elapsed = now - static_cast<std::int64_t>(receipt);
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(total) - m_elapsed);
}

}  // namespace Zevaz::forms
