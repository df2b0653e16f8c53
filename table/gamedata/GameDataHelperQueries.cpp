/*
 * Answers questions about a table by joining the drawing state, which tells who sits where, with
 * the data model's stores, which hold tournaments, clubs, games and history. Several answers build
 * on others: the bounty queries start from the player's seat record and the tournament record, and
 * peeking at cards relies on a walk back through the hand's history. Without a model the answers
 * fall back to zero, false, an empty value or the game's own parameters. The drawing state has no
 * such fallback and must be set before the seat queries run.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/games/GameDisplay.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

namespace {

constexpr int kSitDownMessage = cdm::mtSitDown;
constexpr std::int32_t kEndOfDataEvent = 14;

// Club roles and union roles both pass through this test. The 'X' that hasUnionRights starts with
// fails it, so a role that is not filled in grants nothing.
bool managerRole(char role) {
    return role == 'O' || role == 'M';
}

// The room's count of seconds may be anywhere in its range: the milliseconds may not wrap.
int secondsToMs(std::int64_t seconds) {
    // The product is formed in 64 bits before it is clamped: 30 seconds give 30000, while 3000000
    // seconds would be 3000000000 ms and come back as 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(
        seconds * 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

bool CGameDataHelperBase::canTakeSeat(std::uint32_t seat) const {
    // 255 and kNoSeat both stand for no seat, here and in the client index below.
    if (seat == 255 || seat == kNoSeat)
        return false;
    const CClientGameStateBase& state = *drawingState;
    // A client index other than those two values means the player already has a seat at this
    // table.
    if (state.clientIdx != 255 && state.clientIdx != kNoSeat)
        return false;
    if (tableInfo.tour != 0)
        return false;
    // A click or a message may name a seat the table does not have.
    if (seat >= state.seats.size())
        return false;
    const CClientSeat& place = state.seats[seat];
    // A seat whose player is flagged as disconnected counts as free, although it is still
    // occupied.
    if (place.isOccupied() && !(place.flags & seat_flags::kDisconnected))
        return false;
    // While a sit-down request for this table waits for its answer, no seat can be taken, so a
    // second click does not ask twice.
    return !isSitDownPending();
}

// The request may wait on the lobby's or on the game's dispatcher, so both are searched. It is
// matched by table id, so sitting down at another table does not count.
bool CGameDataHelperBase::isSitDownPending() const {
    const cdm::CRequestRoutes* routes = modelParts.requestRoutes;
    return routes && (routes->isPendingWith(routes->lobbyDispatcher(), kSitDownMessage,
                                            tableInfo.tableId, "tableId") ||
                      routes->isPendingWith(routes->gameDispatcher(), kSitDownMessage,
                                            tableInfo.tableId, "tableId"));
}

// The member pointers let both blinds share one search order: the window's level, the store's
// level, then the game parameters. Only a positive level value is taken. With a copied big blind
// of 0, a stored one of 200 and a game parameter of 50, the result is 200; at a table outside a
// tournament it is 50.
std::int64_t CGameDataHelperBase::currentBlind(std::int64_t CTournamentLevelInfo::*blind,
                                               std::int64_t CGameParameters::*rule) const {
    // A tournament's level in force, as the window copied it or as the store knows it.
    if (tableInfo.tour != 0) {
        if (levelInfo.*blind > 0)
            return levelInfo.*blind;
        if (modelParts.model) {
            const std::int64_t stored =
                modelParts.tournamentsStore->getLevelInfo(tableInfo.tour).*blind;
            if (stored > 0)
                return stored;
        }
    }
    return gameParameters.*rule;
}

std::int64_t CGameDataHelperBase::currentBigBlind() const {
    return currentBlind(&CTournamentLevelInfo::bigBlind, &CGameParameters::bigBlind);
}

std::int64_t CGameDataHelperBase::currentSmallBlind() const {
    return currentBlind(&CTournamentLevelInfo::smallBlind, &CGameParameters::smallBlind);
}

bool CGameDataHelperBase::isSharePrizeShown() const {
    if (!modelParts.model)
        return false;
    const cdm::CTournamentEntryStatus status = modelParts.tournamentsStore->getEntryStatus(
        tableInfo.tour, static_cast<std::uint32_t>(playerEntryIdx));
    const CClientGameStateBase& state = *drawingState;
    if (!status.sharedPrizeAvaliable || !validSeat(state.clientIdx))
        return false;
    if (state.seatAt(state.clientIdx).flags & seat_flags::kSittingOut)
        return false;
    // The offer is hidden while the player is in the hand, on turn and has actions to choose from.
    // Being on turn without available actions does not hide it.
    return !(isClientInCurrentHand(true) && state.clientIdx == state.activeIdx &&
             !state.availableActions.empty());
}

// The answer belongs to this player's entry: the table id is compared with the final table
// recorded in that entry's status.
bool CGameDataHelperBase::isFinalTournamentTable() const {
    if (tableInfo.tour == 0 || !modelParts.model)
        return false;
    const cdm::CTournamentEntryStatus status = modelParts.tournamentsStore->getEntryStatus(
        tableInfo.tour, static_cast<std::uint32_t>(playerEntryIdx));
    return static_cast<std::int64_t>(tableInfo.tableId) == status.finalTournamentTableId;
}

CTournamentInfoEx CGameDataHelperBase::tournamentInfo() const {
    if (tableInfo.tour == 0 || !modelParts.model)
        return CTournamentInfoEx();
    return modelParts.tournamentsStore->getTournamentInfo(tableInfo.tour);
}

// One player may hold several entries, so the entry index is first read from the player's seat in
// the drawing state, and the store's record must then match both player and entry. A player who is
// not seated there is looked up with entry 0. Callers test the returned playerId for 0 to see that
// nothing was found.
CTablePlayerInfo CGameDataHelperBase::tablePlayerInfo(std::uint32_t playerId) const {
    std::uint32_t entry = 0;
    for (const CClientSeat& seat : drawingState->seats)
        if (seat.id == playerId) {
            entry = seat.pei;
            break;
        }
    if (!modelParts.model)
        return CTablePlayerInfo();
    for (const CTablePlayerInfo& p : modelParts.tablesStore->getSeats(tableInfo.tableId))
        if (p.playerId == playerId && p.isWithinEntryCount() && p.playerEntryIdx == entry)
            return p;
    return CTablePlayerInfo();
}

// The parts add up: a bounty value of 500, a pro value of 200 and a knockout reward of 300 give
// 1000 when all three apply. The first two are the same for each marked player, while the knockout
// reward comes from the player's own record.
std::int64_t CGameDataHelperBase::bountyAmount(std::uint32_t playerId) const {
    const CTablePlayerInfo p = tablePlayerInfo(playerId);
    if (p.playerId == 0)
        return 0;
    const CTournamentInfoEx t = tournamentInfo();
    std::int64_t amount = 0;
    if (p.bounty && t.bnty_useBounty)
        amount += t.bnty_bountyValue;
    if (p.pro && t.bnty_useBountyPro)
        amount += t.bnty_bountyProValue;
    if (t.bnty_useKnockout)
        amount += p.bntyKnockoutReward;
    return amount;
}

bool CGameDataHelperBase::hasBounty(std::uint32_t playerId) const {
    const CTablePlayerInfo p = tablePlayerInfo(playerId);
    if (p.playerId == 0)
        return false;
    const CTournamentInfoEx t = tournamentInfo();
    // With progressive knockout each player found at the table has a bounty, whatever the player's
    // own marks say.
    return (p.bounty && t.bnty_useBounty) || (p.pro && t.bnty_useBountyPro) ||
           t.bnty_useProgressiveKnockout;
}

std::uint32_t CGameDataHelperBase::currentPlayerId() const {
    return modelParts.model ? modelParts.basics->currentPlayerId() : 0;
}

bool CGameDataHelperBase::isClubManager() const {
    const std::uint32_t player = currentPlayerId();
    // A player id of 0 also covers the lack of a model, so the clubs store below is reached only
    // when there is one.
    if (tableInfo.club == 0 || player == 0)
        return false;
    const CClubInfo club = modelParts.clubs->getClub(tableInfo.club);
    // The record must carry the club id that was asked for; otherwise the member's role is not
    // looked up.
    return club.id == tableInfo.club &&
           managerRole(modelParts.clubs->getMemberRole(tableInfo.club, player));
}

bool CGameDataHelperBase::isTableCreator() const {
    const std::uint32_t player = currentPlayerId();
    return tableInfo.club != 0 && player != 0 && tableInfo.creatorId == player;
}

// A manager's ownerRole is enough by itself. The strict flag limits only maxRole, which then
// counts just under permission schema 'M': with ownerRole 'X', maxRole 'M' and another schema the
// answer is true normally and false when strict.
bool CGameDataHelperBase::hasUnionRights(bool strict) const {
    if (clubInfo.unionId == 0 || !modelParts.model)
        return false;
    char ownerRole = 'X';
    char maxRole = 'X';
    modelParts.clubs->getUnionRoles(tableInfo.club, ownerRole, maxRole);
    if (managerRole(ownerRole))
        return true;
    if (strict && unionInfo.gamePermissionSchema != 'M')
        return false;
    return managerRole(maxRole);
}

int CGameDataHelperBase::rebuyWaitTotalMs() const {
    if (!modelParts.model)
        return 0;
    return secondsToMs(
        modelParts.tournamentsStore->getAwaitingRebuy(tableInfo.tour, tableInfo.tableId)
            .secondsLeft);
}

// Returns -1 when the seat is not being waited for, which callers must keep apart from 0, a wait
// with no time left.
int CGameDataHelperBase::rebuyWaitLeftMs(std::uint32_t seat) const {
    if (!validSeat(seat) || !modelParts.model)
        return -1;
    const CClientSeat& place = drawingState->seatAt(seat);
    const cdm::CAwaitingRebuyInfo wait =
        modelParts.tournamentsStore->getAwaitingRebuy(tableInfo.tour, tableInfo.tableId);
    // The waiting list maps a player id to entry indexes, so the seat's own entry must be listed
    // too; another entry of the same player does not count.
    const auto it = wait.players.find(place.id);
    if (it == wait.players.end() ||
        std::find(it->second.begin(), it->second.end(), place.pei) == it->second.end())
        return -1;
    return secondsToMs(wait.secondsLeftNow(modelParts.tournamentTimeNow()));
}

// The current game is itself the answer once its state before the newest has tableState 3. Until
// then, or when the games store does not know the game, the tables store is asked for this entry's
// game before it. Without a model the result is 0.
std::uint32_t CGameDataHelperBase::previousHandGameId() const {
    const std::uint32_t gameId = drawingState->gameId;
    if (modelParts.model) {
        auto& games = *modelParts.gamesStore;
        if (games.getGameInfo(gameId).gameId != 0) {
            // The hand is over when the state before the newest says so.
            const CGameStatePtr before = games.stateBeforeLast(gameId, replayMode);
            if (before && before->tableState == 3)
                return gameId;
        }
        return modelParts.tablesStore->findPreviousGameKey(
            tableInfo.tableId, static_cast<std::uint32_t>(playerEntryIdx), gameId, false);
    }
    return 0;
}

bool CGameDataHelperBase::canPeekPocketCards(std::uint32_t seat) const {
    const CClientGameStateBase& state = *drawingState;
    if (!validSeat(state.clientIdx) || seat != state.clientIdx || seat >= state.seats.size())
        return false;
    // With 2 cards drawn and 4 found in the history the player may peek; with 4 drawn not. The
    // history is walked only when at most three cards are drawn, so the cheaper test stays first.
    return state.seatAt(seat).cards.cardCount() <= 3 && clientCardsOfCurrentGame().cardCount() > 3;
}

// Game type 'N' is in this phase at all times, the five listed types only while the player's own
// seat carries the flag, and other types never. A client index beyond the seats gives false.
bool CGameDataHelperBase::isChineseLinePhase() const {
    const std::int32_t game = tableInfo.GT;
    if (game == 'N')
        return true;
    if (game != 'F' && game != 'I' && game != 'L' && game != 'M' && game != 'U')
        return false;
    const CClientGameStateBase& state = *drawingState;
    return state.clientIdx < state.seats.size() &&
           (state.seatAt(state.clientIdx).flags & seat_flags::kChineseLinePhase) != 0;
}

// Walks the hand backwards from its end and returns the newest non-empty cards of the player's
// seat, so cards that a later state no longer holds are still found. The result is empty unless
// the drawn game is the one in clientGameId.
CCardsSet CGameDataHelperBase::clientCardsOfCurrentGame() const {
    CCardsSet result;
    const std::uint32_t gameId = drawingState->gameId;
    if (!modelParts.model || gameId == 0 || gameId != static_cast<std::uint32_t>(clientGameId))
        return result;
    cdm::CHistoryCursor cursor = cdm::makeHistoryCursorAtEnd(*modelParts.gamesStore, gameId);
    // One step object is reused for the whole walk and overwritten as it goes, so the cards are
    // copied into the result before the loop ends.
    cdm::CHistoryStep scratch(std::make_shared<CClientGameState>(tableInfo.seats));
    while (modelParts.gameDisplay->previousHistoryStep(cursor, scratch, false)) {
        if (scratch.event.type == kEndOfDataEvent)
            break;
        const CClientGameStateBase& after = *scratch.stateAfter;
        if (validSeat(after.clientIdx) && after.clientIdx < after.seats.size()) {
            const CCardsSet& cards = after.seatAt(after.clientIdx).cards;
            if (!cards.empty()) {
                result = cards;
                break;
            }
        }
    }
    return result;
}

kel::base::CStringUtf8 CGameDataHelperBase::bountyTooltip(std::uint32_t playerId) const {
    kel::base::CStringUtf8 text;
    const CTablePlayerInfo p = tablePlayerInfo(playerId);
    // The player's own seat gets no tooltip.
    if (p.playerId == 0 || playerId == currentPlayerId())
        return text;
    const CTournamentInfoEx t = tournamentInfo();
    if (t.bnty_useProgressiveKnockout) {
        const double reward = static_cast<double>(p.bntyKnockoutReward);
        const double part = t.bnty_progressiveKnockoutPart;
        // Both shares are cut to whole units separately: a reward of 1000 with a part of 0.25
        // gives 250 and 750, and 101 with a part of 0.5 gives 50 and 50.
        const auto a = static_cast<std::int64_t>(reward * part);
        const auto b = static_cast<std::int64_t>(reward * (1.0 - part));
        text = getGlobalStringWithArgs3("dlg.table.tablegraphics.bounty-progressive-knockout-info",
                                        formatFunds(a, t.bnty_MoneyType, true, true, false),
                                        formatFunds(b, t.bnty_MoneyType, true, true, false),
                                        kel::base::CStringUtf8());
    }
    // Unlike in bountyAmount, the knockout reward is left out of this sum, which covers only the
    // fixed bounties.
    std::int64_t amount = 0;
    if (p.bounty && t.bnty_useBounty)
        amount += t.bnty_bountyValue;
    if (p.pro && t.bnty_useBountyPro)
        amount += t.bnty_bountyProValue;
    if (amount > 0) {
        // The line break is added only when the progressive knockout line stands above.
        if (!text.isEmpty())
            text.append("\n");
        text.append(
            getGlobalStringWithArg1("dlg.table.tablegraphics.bounty-info",
                                    formatFunds(amount, t.bnty_MoneyType, true, true, false)));
    }
    return text;
}

}  // namespace Zevaz::gui
