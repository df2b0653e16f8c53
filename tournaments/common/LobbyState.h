#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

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

// The flags word bits the lobby panels read.
namespace lobby_flags {
constexpr std::uint32_t kOnBreak = 1u << 0;
constexpr std::uint32_t kPasswordProtected = 1u << 1;
constexpr std::uint32_t kRebuy = 1u << 2;
constexpr std::uint32_t kBalance = 1u << 3;
constexpr std::uint32_t kLateRegistration = 1u << 9;
constexpr std::uint32_t kRebuys = 1u << 12;
constexpr std::uint32_t kDoubleRebuys = 1u << 13;
constexpr std::uint32_t kAddon = 1u << 14;
constexpr std::uint32_t kSynchronizedBreaks = 1u << 19;
constexpr std::uint32_t kReEntry = 1u << 21;
constexpr std::uint32_t kAnteOnly = 1u << 25;
}  // namespace lobby_flags

// Server date-time texts: a date that is empty, zero or does not read counts as absent.
bool isLobbyDate(const kel::base::CStringUtf8& text);
// a - b in seconds; false when either does not read as a date.
bool lobbySecondsBetween(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b,
                         std::int64_t& out);

}  // namespace Zevaz::forms
