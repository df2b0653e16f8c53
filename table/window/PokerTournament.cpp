// A tournament table: the blinds a level record lacks.

#include <algorithm>

#include "game/history/GameHistory.h"
#include "protocol/records/TableInfo.h"
#include "table/window/PokerTableRules.h"

namespace Zevaz::forms {

namespace {

bool isBlindsLetter(std::int32_t letter) {
    static constexpr char kLetters[] = "12346BCDEGHJOPQXY";
    // The array ends with the string's terminating zero, which the loop also visits; skipping it
    // keeps a letter of 0 from counting as a match.
    for (const char c : kLetters)
        if (c != '\0' && c == letter)
            return true;
    return false;
}

}  // namespace

void applyLevelStandIns(CTournamentLevelInfo& level, std::int32_t letter, std::uint32_t tableFlags,
                        std::int64_t tableSmallBlind, std::int64_t tableBigBlind) {
    if (!isBlindsLetter(letter) || (tableFlags & table_flags::kAnteOnly) != 0)
        return;
    // A level with all four blinds set stays exactly as its record has it; one missing value is
    // enough to go on.
    if (level.smallBlind > 0 && level.bigBlind > 0 && level.nextSmallBlind > 0 &&
        level.nextBigBlind > 0)
        return;
    if (level.smallBlind <= 0)
        level.smallBlind = tableSmallBlind > 0 ? tableSmallBlind : 1;
    if (level.bigBlind <= 0)
        level.bigBlind = tableBigBlind > 0 ? tableBigBlind : 1;
    level.nextSmallBlind = std::max(level.nextSmallBlind, level.smallBlind);
    level.nextBigBlind = std::max(level.nextBigBlind, level.bigBlind);
}

}  // namespace Zevaz::forms
