#include "datamodel/dispatch/RequestNotices.h"

#include <cstring>
#include <iterator>

namespace Zevaz::cdm {

namespace {

using N = EFailureNotice;

// The client sends these by itself: at start-up and login, on a timer, when a list or window
// is shown, to keep a subscription. A box for one of them answers nothing the player did (and
// a periodic one piles up boxes behind the windows). The table window's own requests show
// their outcome on the table.
constexpr SRequestNotice kNotices[] = {
    // connection and session upkeep
    {"ClientPing", N::Quiet},
    {"GetActiveServers", N::Quiet},
    {"GetGameServer", N::Quiet},
    {"GetTournamentServer", N::Quiet},
    {"AppWillBeClosed", N::Quiet},
    {"SetDeviceGPSCoordinates", N::Quiet},
    {"GetConfigFile", N::Quiet},
    // the lobby's lists and state
    {"GetLobbyState", N::Quiet},
    {"GetTablesList", N::Quiet},
    {"GetTournamentsList", N::Quiet},
    {"GetLobbyTournamentInfo", N::Quiet},
    {"GetTournamentPlayers", N::Quiet},
    {"TournamentPrizeDistributionRequest", N::Quiet},
    {"GetPlayerTables", N::Quiet},
    {"GetPlayerTournaments", N::Quiet},
    {"PlayerInTournamentStatusRequest", N::Quiet},
    {"SubscribeTournament", N::Quiet},
    {"UnsubscribeTournament", N::Quiet},
    {"getClubTablesList", N::Quiet},
    {"GetClubTournamentsList", N::Quiet},
    {"getPlayerClubsList", N::Quiet},
    {"getOwerClubsList", N::Quiet},
    // the account's figures
    {"GetCurrencyList", N::Quiet},
    {"GetCurrencyExchangeRateList", N::Quiet},
    {"GetCountries", N::Quiet},
    {"GetBalance", N::Quiet},
    {"GetPlayerBalance", N::Quiet},
    {"GetPlayerBalanceWithTableStacks", N::Quiet},
    {"GetFullPlayerOptionsList", N::Quiet},
    {"CustomOptionsQuery", N::Quiet},
    {"PlayerStatisticRequest", N::Quiet},
    {"TablePlayerStatisticRequest", N::Quiet},
    // a table's state and the seat's requests: the table shows how they went
    {"GetTableState", N::Quiet},
    {"PlayerCommand", N::Quiet},
    {"SitDown", N::Quiet},
    {"UnreserveSeat", N::Window},
    {"TableSitDownBuyInRangeRequest", N::Window},
};

}  // namespace

const SRequestNotice* requestNoticesBegin() {
    return std::begin(kNotices);
}

const SRequestNotice* requestNoticesEnd() {
    return std::end(kNotices);
}

EFailureNotice failureNoticeOf(const char* typeName) {
    if (!typeName)
        return EFailureNotice::Told;
    for (const SRequestNotice& row : kNotices) {
        if (std::strcmp(row.typeName, typeName) == 0)
            return row.notice;
    }
    return EFailureNotice::Told;
}

}  // namespace Zevaz::cdm
