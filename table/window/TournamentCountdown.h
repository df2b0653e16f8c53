#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::forms {

// The one countdown a tournament table shows: play time (the end of the break), rebuy, break,
// late registration; none while all are 0, or none while no running one is near.
enum class ECountdown { None, Play, Rebuy, Break, LateRegistration, AllZero };

// A countdown wins when it is not 0, is at most 300 seconds and is not greater than any other
// non-zero countdown; ties go in the order play, rebuy, break, late registration.
ECountdown chooseCountdown(std::int64_t play, std::int64_t breakTime, std::int64_t lateRegistration,
                           std::int64_t rebuy);

// A level's two amounts are stakes, not blinds: at ante-only tables, Turkish poker, the stud
// games and rummy (none of which posts blinds).
bool levelsNameStakes(std::int32_t letter, std::uint32_t tableFlags);

// The stakes of a tournament level as the level labels show them (amounts already formatted).
kel::base::CStringUtf8 tournamentStakesText(const ILocalizedTexts& texts, std::int32_t letter,
                                            std::uint32_t tableFlags,
                                            const kel::base::CStringUtf8& smallBlind,
                                            const kel::base::CStringUtf8& bigBlind,
                                            const kel::base::CStringUtf8& ante, bool hasAnte);

// The announcement of a tournament's new level at its tables (amounts already formatted):
// the unit cost at Chinese poker, else the blinds (or stakes) with their title.
kel::base::CStringUtf8 levelRaisedText(const ILocalizedTexts& texts, std::int32_t letter,
                                       std::uint32_t tableFlags,
                                       const kel::base::CStringUtf8& smallBlind,
                                       const kel::base::CStringUtf8& bigBlind,
                                       const kel::base::CStringUtf8& ante, bool hasAnte);

}  // namespace Zevaz::forms
