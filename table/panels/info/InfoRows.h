#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// "%1", "%2" and "%3" of a text replaced by the arguments; a "%" before any other character
// gives that character and a "%" at the end goes.
kel::base::CStringUtf8 fillInfoPlaceholders(const kel::base::CStringUtf8& text,
                                            const kel::base::CStringUtf8& first,
                                            const kel::base::CStringUtf8& second = {},
                                            const kel::base::CStringUtf8& third = {});

// A number in decimal.
kel::base::CStringUtf8 decimalText(std::int64_t value);

// The rows of a cash table's information list, in display order. A mixed table is one of game
// type '#' or with a mixed-game name.
std::vector<const char*> tableInfoRowKeys(std::int32_t tableGameType,
                                          const kel::base::CStringUtf8& mixedGameName,
                                          std::int32_t currentGameType);
// The point limit of a Chinese table: the minimum buy-in in small blinds (whole), or none
// when the small blind is not above 0.
kel::base::CStringUtf8 pointLimitText(std::int64_t minBuyIn, std::int64_t smallBlind,
                                      const kel::base::CStringUtf8& noneText);

// What decides the rows of a tournament table's information list.
struct TournamentInfoRowsDef {
    bool windowMixed = false;        // window game type '#' or a mixed-game name
    bool tableHasMixedName = false;  // the table record's mixed-game name is not empty
    bool registered = false;
    bool hasPrizes = false;  // a prize reply has paying rows
    bool rebuys = false;
    bool rebuyAllowed = false;
    bool addon = false;
    bool addonAllowed = false;
};
std::vector<const char*> tournamentInfoRowKeys(const TournamentInfoRowsDef& def);

// The player's place (1-based), or none while it is not known (-1).
kel::base::CStringUtf8 tournamentPlaceText(std::int32_t place,
                                           const kel::base::CStringUtf8& noneText);

// The countdowns of a tournament level: seconds to the next level or break, counted from the
// moment the level record arrived. During a break the count stands still.
class CLevelCountdown {
public:
    // A new level record (another receipt time than the last one) restarts the count.
    void takeLevel(std::uint32_t previousReceipt, std::uint32_t receipt, std::int64_t now);
    // Seconds left of total (never below 0); not on a break the elapsed time is taken anew.
    std::int64_t secondsLeft(std::int32_t total, std::uint32_t receipt, bool onBreak,
                             std::int64_t now);
    std::int64_t elapsed() const { return m_elapsed; }

private:
    std::int64_t m_elapsed = 0;
};

}  // namespace Zevaz::forms
