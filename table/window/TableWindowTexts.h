#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CClientGameStateBase;
class ILocalizedTexts;
class CTableInfo;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::gui {

// A count of seconds as a clock: "-" for a negative count, then "<days>d " only when there is
// a whole day, then hours, minutes and seconds of two digits at least, joined by ":".
kel::base::CStringUtf8 formatClockDuration(std::int64_t seconds);

// A stack counted in big blinds for the seat's info line: "-" without a divisor; one decimal,
// or none when that gives more than four characters.
kel::base::CStringUtf8 bigBlindCountText(std::int64_t stack, std::int64_t divisor);
// The divisor of a tournament table's count: both blinds and one ante per occupied seat.
std::int64_t tournamentBigBlindDivisor(std::int64_t smallBlind, std::int64_t bigBlind,
                                       std::int64_t ante, int occupiedSeats);

// The rotation that draws the client's seat at the skin's preferred place (0 without a client
// seat); the current rotation when the skin has no preferred place.
int wantedSeatRotation(int preferredPlace, std::uint32_t clientSeat, int current);

// The pot the table shows: the seats' bets (and, at cash tables of the blind games, their
// extra posted amounts) while a hand is being bet, plus the desk's pot.
std::int64_t shownTotalPot(const CClientGameStateBase& state, bool cashTable,
                           std::int32_t gameLetter);
// The pot shown while a step is drawn: the total of the step's end state, except while the
// event's own picture is drawn for a pot carried out of the middle (to a winner or the rake).
// Its chips lie in the middle until the animation has moved them, so the label keeps what the
// state before the event held there rather than reading $0 beside them.
std::int64_t shownStepPot(std::int32_t eventType, const CClientGameStateBase* before,
                          const CClientGameStateBase& end, bool showingEvent, bool cashTable,
                          std::int32_t gameLetter);

// The key of the pause-info text for a pause type that names its own text; empty for the
// types that count down or show the administrator's pause. preAddonKnown: the skin has the
// pre-add-on break text.
kel::base::CStringUtf8 namedPauseKey(std::int32_t pauseType, bool preAddonKnown);

// The sound a table plays for an animation event (0: none).
int animationSound(std::int32_t eventType);

// The seats of the state that have a player.
std::uint32_t occupiedSeatCount(const CClientGameStateBase& state);
// A whole table record made from its permanent part (what the game data helpers take).
CTableInfo tableRecordOf(const CTableInfoPermanent& table);

// Player actions whose text stays on a seat across the betting rounds of a hand.
bool actionStaysForTheHand(std::int32_t action);

// A player action's name as the table shows it on buttons and seats: the window's text of
// "dlg.table.enum." + the action's key, so that it reads in the language the rest of the table
// speaks; the room's converter text where no table of texts names the action.
kel::base::CStringUtf8 playerActionName(const ILocalizedTexts& texts, std::int32_t action);

}  // namespace Zevaz::gui

namespace Zevaz::gui {

// The time-bank button's text from the skin's printf-style format, filled by our own integer
// formatter: one conversion (or none) takes the seconds, two take the minutes and the seconds
// left over. A format with any other conversion, or with more than two, shows the seconds
// alone.
kel::base::CStringUtf8 timeBankText(const kel::base::CStringUtf8& format, std::int32_t seconds);

}  // namespace Zevaz::gui
