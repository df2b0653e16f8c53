#include "tournaments/common/LobbyState.h"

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
            return (tournament.tournamentFlags & lobby_flags::kLateRegistration) ? 'L' : 'R';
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

}  // namespace Zevaz::forms
