#include "datamodel/dispatch/RequestNotices.h"

#include <cstring>
#include <iterator>

namespace Zevaz::cdm {

namespace {

thread_local EInitiative t_initiative = EInitiative::Client;

using N = EFailureNotice;
constexpr bool kAgain = true;  // changes nothing in the room: safe to ask again

// Shown: what the player sees elsewhere even when his own click sent it. The connection's
// upkeep serves whatever he asked for (the table he opens asks for its game server); the lists,
// the figures and the table's state show how they went in the window that asked, and the next
// refresh asks again. The table window's seat and commands show their outcome on the table.
// Asked again: only what reads, subscribes or logs in; a request that moves money or entries
// (a rebuy, a registration) is never sent twice for one ask.
constexpr SRequestNotice kNotices[] = {
    // connection and session upkeep
    {"ClientPing", N::Shown},
    {"GetActiveServers", N::Shown, nullptr, kAgain},
    {"GetGameServer", N::Shown, nullptr, kAgain},
    {"GetTournamentServer", N::Shown, nullptr, kAgain},
    {"AppWillBeClosed", N::Shown},
    {"SetDeviceGPSCoordinates", N::Shown},
    {"GetConfigFile", N::Shown, nullptr, kAgain},
    {"Login", N::Told, nullptr, kAgain},
    // the lobby's lists and state
    {"GetLobbyState", N::Shown, nullptr, kAgain},
    {"GetTablesList", N::Shown, nullptr, kAgain},
    {"GetTournamentsList", N::Shown, nullptr, kAgain},
    {"GetLobbyTournamentInfo", N::Shown, nullptr, kAgain},
    {"GetTournamentPlayers", N::Shown, nullptr, kAgain},
    {"TournamentPrizeDistributionRequest", N::Shown, nullptr, kAgain},
    {"GetPlayerTables", N::Shown, nullptr, kAgain},
    {"GetPlayerTablesByPlayerId", N::Told, nullptr, kAgain},
    {"GetPlayerTournaments", N::Shown, nullptr, kAgain},
    {"PlayerInTournamentStatusRequest", N::Shown, nullptr, kAgain},
    {"SubscribeTournament", N::Shown, nullptr, kAgain},
    {"UnsubscribeTournament", N::Shown},
    {"getClubTablesList", N::Shown, nullptr, kAgain},
    {"GetClubTournamentsList", N::Shown, nullptr, kAgain},
    {"getPlayerClubsList", N::Shown, nullptr, kAgain},
    {"getOwerClubsList", N::Shown, nullptr, kAgain},
    // the account's figures
    {"GetCurrencyList", N::Shown, nullptr, kAgain},
    {"GetCurrencyExchangeRateList", N::Shown, nullptr, kAgain},
    {"GetCountries", N::Shown, nullptr, kAgain},
    {"GetBalance", N::Shown, nullptr, kAgain},
    {"GetPlayerBalance", N::Shown, nullptr, kAgain},
    {"GetPlayerBalanceWithTableStacks", N::Shown, nullptr, kAgain},
    {"GetFullPlayerOptionsList", N::Shown, nullptr, kAgain},
    {"CustomOptionsQuery", N::Shown, nullptr, kAgain},
    {"GetPlayerLimits", N::Told, nullptr, kAgain},
    {"PlayerStatisticRequest", N::Shown, nullptr, kAgain},
    {"TablePlayerStatisticRequest", N::Shown, nullptr, kAgain},
    // a table's state and the seat's requests: the table shows how they went (and asks its
    // state again itself)
    {"GetTableState", N::Shown},
    {"PlayerCommand", N::Shown},
    {"SitDown", N::Shown},
    {"UnreserveSeat", N::Window},
    {"TableSitDownBuyInRangeRequest", N::Window},
    // told in their own words
    {"SelectTable", N::Told, "error-message.table-not-opened", kAgain},
    // done by the room whatever became of the answer: read back
    {"RegisterInTournament", N::ReadBack},
    {"UnregisterInTournament", N::ReadBack},
};

const SRequestNotice* rowOf(const char* typeName) {
    if (!typeName)
        return nullptr;
    for (const SRequestNotice& row : kNotices) {
        if (std::strcmp(row.typeName, typeName) == 0)
            return &row;
    }
    return nullptr;
}

}  // namespace

const SRequestNotice* requestNoticesBegin() {
    return std::begin(kNotices);
}

const SRequestNotice* requestNoticesEnd() {
    return std::end(kNotices);
}

EInitiative currentInitiative() {
    return t_initiative;
}

CInitiativeScope::CInitiativeScope(EInitiative initiative) : m_before(t_initiative) {
    t_initiative = initiative;
}

CInitiativeScope::~CInitiativeScope() {
    t_initiative = m_before;
}

EFailureNotice failureNoticeOf(const char* typeName) {
    const SRequestNotice* row = rowOf(typeName);
    return row ? row->notice : EFailureNotice::Told;
}

const char* failureWordsOf(const char* typeName) {
    const SRequestNotice* row = rowOf(typeName);
    return row ? row->wordsKey : nullptr;
}

bool isAskedAgainSafely(const char* typeName) {
    const SRequestNotice* row = rowOf(typeName);
    return row && row->askedAgain;
}

}  // namespace Zevaz::cdm
