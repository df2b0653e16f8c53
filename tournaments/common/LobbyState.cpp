/*
 * Reduces a tournament record to the one-letter state and turns that letter into a skin node
 * qualifier, and screens server date texts. The state letter flows from the first function into
 * the second, where 'U' yields no qualifier. The date helpers turn exceptions from the parser into
 * a false result.
 */
#include "tournaments/common/LobbyState.h"

#include "base/system/DateTime.h"
#include "game/format/TournamentTexts.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

std::int32_t tournamentLobbyState(const CTournamentInfo& tournament) {
    switch (tournament.state) {
        case 'A':
        case 'C':
        case 'D':
            return tournament.state;
        case 'G':
        case 'S':
            return 'G';
        case 'R':
            // A running tournament reads 'L' only while the late registration bit is set, so the
            // flag matters in no other state.
            return (tournament.tournamentFlags & tournament_flags::kLateRegistration) ? 'L' : 'R';
        default:
            return 'U';
    }
}

kel::base::CStringUtf8 tournamentLobbyStateQualifier(std::int32_t lobbyState) {
    switch (lobbyState) {
        case 'A':
        case 'C':
        case 'D':
        case 'G':
        case 'L':
        case 'R': {
            // For 'L' this builds "[state=L]"; the trailing zero ends the C string.
            const char text[] = {'[', 's', 't', 'a', 't', 'e', '=', static_cast<char>(lobbyState),
                                 ']', '\0'};
            return text;
        }
        default:
            return {};
    }
}

std::vector<std::int32_t> allTournamentLobbyStates() {
    return {'A', 'G', 'L', 'R', 'C', 'D'};
}

const kel::base::CStringUtf8& tournamentComment(const CTournamentInfoEx& tournament) {
    return tournament.extraText;
}

std::uint32_t playingTimeLimit(const CTournamentInfoEx& tournament) {
    return tournament.extraCount;
}

bool isLobbyDate(const kel::base::CStringUtf8& text) {
    if (text.isEmpty() || text == zeroDateTime())
        return false;
    try {
        parseDateTime(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool lobbySecondsBetween(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b,
                         std::int64_t& out) {
    try {
        // The assignment happens only after timeDiff returns, so a throw leaves out unchanged.
        out = timeDiff(a, b);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Zevaz::forms
