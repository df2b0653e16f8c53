#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/format/TournamentTexts.h"

namespace Zevaz {
class CTournamentInfo;
class CTournamentInfoEx;
}  // namespace Zevaz

namespace Zevaz::forms {

// The one-letter summary of a tournament's state for the lobby's skin nodes: 'A', 'C' and 'D'
// as the state; 'G' while registering or seating; 'L' while running with late registration
// open, 'R' while running otherwise; 'U' for anything else (also a panel that has not read its
// tournament yet).
std::int32_t tournamentLobbyState(const CTournamentInfo& tournament);
// "[state=X]" for the six letters above, empty for any other value.
kel::base::CStringUtf8 tournamentLobbyStateQualifier(std::int32_t lobbyState);
// 'A', 'G', 'L', 'R', 'C', 'D'.
std::vector<std::int32_t> allTournamentLobbyStates();

inline std::int32_t tournamentStateEx(const CTournamentInfo& tournament) {
    return tournamentLobbyState(tournament);
}
inline kel::base::CStringUtf8 tournamentStateSuffix(std::int32_t lobbyState) {
    return tournamentLobbyStateQualifier(lobbyState);
}

// Fields of the extended record that the server sends under general names: the comment the
// status tab shows and the playing-time limit of a timed tournament (seconds, 0 = none).
const kel::base::CStringUtf8& tournamentComment(const CTournamentInfoEx& tournament);
std::uint32_t playingTimeLimit(const CTournamentInfoEx& tournament);

// Server date-time texts: a date that is empty, zero or does not read counts as absent.
bool isLobbyDate(const kel::base::CStringUtf8& text);
// a - b in seconds; false when either does not read as a date.
bool lobbySecondsBetween(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b,
                         std::int64_t& out);

}  // namespace Zevaz::forms
