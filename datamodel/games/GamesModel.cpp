// The data model's part for games: the games store's owner seam and the game-state steps of
// the handlers.
#include <memory>
#include <utility>

#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "datamodel/clubs/OperatorRecords.h"
#include "datamodel/games/GameDisplay.h"
#include "datamodel/games/GameHandlers.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::system::CCriticalSectionLock;

namespace {

// SitDown requests, and the kind that tells a window its player sat down.
constexpr int kSitDownType = 11;
constexpr std::int32_t kSeatedNotification = 51;

// What the games store asks of the model it lives in.
class CModelGamesOwner : public IGamesStoreOwner {
public:
    // Keeps a plain reference: the model must outlive every holder of the shared pointer
    // makeGamesOwner hands out.
    explicit CModelGamesOwner(CClientDataModel& model) : m_model(model) {}

    CTournamentLevelInfo levelInfoOf(std::uint32_t tournId) const override {
        return m_model.tournamentsStore().getLevelInfo(tournId);
    }
    bool tableGameType(std::uint32_t tableId, std::int32_t& gameType) const override {
        return m_model.tableGameTypeOf(tableId, gameType);
    }
    // Asks with two marker texts and looks at which comes back. With no choice installed the
    // first, "n", is returned, so the answer is false.
    bool showDisplayNames() const override {
        // The choice picks the second text only when the client-wide option is set.
        return m_model.gameDisplay().selectLayoutVariant("n", "d") == "d";
    }

private:
    CClientDataModel& m_model;
};

}  // namespace

std::shared_ptr<IGamesStoreOwner> CClientDataModel::makeGamesOwner(CClientDataModel& model) {
    return std::make_shared<CModelGamesOwner>(model);
}

// ---- game states ----

namespace {

// A player id alone does not name a holder: player 7 sitting with entries 0 and 1 is two holders,
// each with his own stored record.
bool sameSeatHolder(const CTablePlayerInfo& a, const CTablePlayerInfo& b) {
    return a.playerId == b.playerId && a.playerEntryIdx == b.playerEntryIdx &&
           a.isWithinEntryCount() == b.isWithinEntryCount();
}

// Whether the stored players are those the merge below makes of the state's seats, in the same
// order, with the same figures: then the store keeps its list as it is.
bool storedPlayersStay(const std::vector<CTablePlayerInfo>& stored,
                       const CClientGameStateBase& state, bool betweenHands) {
    if (stored.empty())
        return false;  // the merge makes the table's entry
    std::size_t k = 0;
    for (const CClientSeat& seat : state.seats) {
        if (!seat.isOccupied())
            continue;
        // The same three tests as sameSeatHolder, made on the seat itself so that no record is
        // built for a state that changes nothing. The two must stay in step.
        const auto holds = [&seat](const CTablePlayerInfo& p) {
            return p.playerId == seat.id && p.playerEntryIdx == seat.pei &&
                   p.isWithinEntryCount() == (seat.pei < seat.ec);
        };
        // The first match has to lie exactly at k. With A, B stored and B, A seated, B is found at
        // 1 while k is 0, so the order has changed and the list is made anew.
        if (k >= stored.size() || std::find_if(stored.begin(), stored.end(), holds) !=
                                      stored.begin() + static_cast<std::ptrdiff_t>(k))
            return false;
        const CTablePlayerInfo& p = stored[k++];
        // A dealt seat's stack during a hand is not compared, as the merge would not take it over
        // either.
        const bool takesCash = (seat.flags & seat_flags::kDealt) == 0 || betweenHands;
        // These are the figures the merge in updateTableSeats copies into a matched record. One
        // that is merged there but not compared here would go unnoticed when it alone changes.
        if (p.playerNick != seat.nk || p.playerCity != seat.ct || p.displayName != seat.dn ||
            p.playerRate != seat.pr || p.playerLevel != seat.lvl ||
            (takesCash && p.cash != seat.stack))
            return false;
    }
    // Stored players left over have gone from the table: with three stored and two seats occupied,
    // k ends at 2 and the merge has to run.
    return k == stored.size();
}

CTablePlayerInfo playerOfSeat(const CClientSeat& seat) {
    CTablePlayerInfo player;
    player.playerId = seat.id;
    player.playerEntryIdx = seat.pei;
    player.entryCnt = seat.ec;
    player.playerNick = seat.nk;
    player.playerCity = seat.ct;
    player.displayName = seat.dn;
    player.cash = seat.stack;
    player.playerRate = seat.pr;
    player.playerAvatar = seat.avt;
    player.playerLevel = seat.lvl;
    player.pro = (seat.flags & seat_flags::kPro) != 0;
    return player;
}

}  // namespace

// Takes in one state from the server. What is needed of the state before is copied out first, then
// the new one is stored, and only then are the windows notified, so a window that reads the game
// on a notification finds the state already there.
void CClientDataModel::applyGameState(CClientGameStateBase& state,
                                      const std::vector<CAnimationEvent>& events) {
    CTablesStore& tables = tablesStore();
    const std::uint32_t tableId = state.tableId;
    const std::uint32_t entry = state.playerEntryIdx;

    // The state the table's previous game of this entry ended on, for the sit-down check.
    bool hadRecord = false;
    std::uint32_t previousClient = kNoSeat;
    std::uint32_t previousClientFlags = 0;
    {
        const std::uint32_t previousKey = tables.findGameKey(tableId, entry, false);
        // The record is a bare pointer into the games store, so the lock is held as long as it is
        // used; only plain values leave this block.
        CCriticalSectionLock lock(m_games->lock());
        if (const CGameRecord* record = m_games->findGameRecord(previousKey)) {
            hadRecord = true;
            const CGameStatePtr previous = record->lastState(false);
            // Thrown before anything of the new state is stored, so the tables and the games are
            // left as they were.
            if (!previous)
                throw kel::base::ELogicError("GameState casting failed");
            previousClient = previous->clientIdx;
            // The client may have had no seat; the index is then out of range and the flags stay
            // 0.
            if (previousClient < previous->seats.size())
                previousClientFlags = previous->seats[previousClient].flags;
        }
    }
    tables.addGameKey(tableId, state.gameId, entry);

    CTableInfoPermanent permanent = tables.getTablePermanentInfo(tableId);
    bool described = false;
    // A zero id means nothing is known of this table yet. A minimal record is made from the state,
    // so that later look-ups by table id find one.
    if (permanent.tableId == 0) {
        permanent.tableId = tableId;
        described = true;
    }
    // Only fills a gap: a tournament id already known is never overwritten by the state's.
    if (state.tournId != 0 && permanent.tour == 0) {
        permanent.tour = state.tournId;
        described = true;
    }
    if (described)
        tables.setTablePermanentInfo(permanent);

    // Must precede the card reveal and the hand history below, which look the game up by its id.
    m_games->appendGameState(events, state);
    m_games->revealMuckedCards(state.gameId);
    auto updated = std::make_unique<CNotification>(ntGameUpdated, tableId);
    updated->setUintParam(entry);
    postNotification(std::move(updated));

    const bool fastFold = isFastFold(permanent);
    if (updateTableSeats(state, fastFold)) {
        auto changed = std::make_unique<CNotification>(ntTableUpdated, tableId);
        changed->setUintParam(entry);
        postNotification(std::move(changed));
    }
    if (!fastFold)
        m_handHistory->writeHandHistory(state.gameId, permanent);

    // A seat the client has just taken, unless its own SitDown reply announces it.
    const bool seated = state.clientIdx < state.seats.size() &&
                        (state.seats[state.clientIdx].flags & seat_flags::kReserved) == 0;
    // New when the table had no earlier game for this entry, or the client had no seat in its last
    // state, or one merely reserved. Going from no seat to seat 3 is announced; a further state
    // with him still in seat 3 is not.
    const bool newlySeated = !hadRecord || previousClient == kNoSeat ||
                             (previousClientFlags & seat_flags::kReserved) != 0;
    double age = 0;
    if (seated && newlySeated &&
        !gameDispatcher().findPendingRequestAge2(kSitDownType, tableId, "tableId",
                                                 static_cast<std::int32_t>(entry), "playerEntryIdx",
                                                 age)) {
        // The model itself is given as the requester here, as no window's request led to this
        // notification.
        auto sat = std::make_unique<CNotification>(kSeatedNotification, tableId, this);
        sat->setIntParam(static_cast<std::int32_t>(state.clientIdx));
        sat->setUintParam(entry);
        postNotification(std::move(sat));
    }
}

namespace {

bool seatedIn(const CClientGameStateBase& state) {
    return state.clientIdx != kNoSeat && state.clientIdx < state.seats.size() &&
           (state.seats[state.clientIdx].flags & seat_flags::kReserved) == 0;
}

}  // namespace

// Announces the client's seat from the stored states, and does nothing while he has none or it is
// only reserved. The notification is posted for an old seat too; only a new one carries the
// requester.
void CClientDataModel::checkSitDown(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                    const void* newSeatRequester) {
    CTablesStore& tables = tablesStore();
    CGamesStore& games = gamesStore();
    const std::uint32_t gameKey = tables.findGameKey(tableId, playerEntryIdx, false);
    const CGameStatePtr last = gameKey != 0 ? games.lastState(gameKey, false) : nullptr;
    if (!last || !seatedIn(*last))
        return;
    const CGameStatePtr previous = games.stateBeforeLast(gameKey, false);
    bool newSeat = !previous || !seatedIn(*previous);
    // The index needs no check here: newSeat is false only if seatedIn has accepted the previous
    // state.
    if (!newSeat && previous->seats[previous->clientIdx].stack <= 0) {
        // Busted in the game before: the seat counts as new unless the game before that
        // already had him seated.
        const std::uint32_t before =
            tables.findPreviousGameKey(tableId, playerEntryIdx, gameKey, false);
        const CGameStatePtr earlier = before != 0 ? games.lastState(before, false) : nullptr;
        // With no game before that, the seat is new. If that game exists but has no state to look
        // at, it is not counted as new.
        newSeat = before == 0 || (earlier && !seatedIn(*earlier));
    }
    auto sat = std::make_unique<CNotification>(kSeatedNotification, last->tableId,
                                               newSeat ? newSeatRequester : nullptr);
    sat->setIntParam(static_cast<std::int32_t>(last->clientIdx));
    sat->setUintParam(last->playerEntryIdx);
    postNotification(std::move(sat));
}

// Brings the stored seat list and the table's figures in line with the state and tells whether the
// table's windows need a refresh. For a fast-fold table only the seat list is touched; its player
// count and stack figures are left alone.
bool CClientDataModel::updateTableSeats(const CClientGameStateBase& state, bool fastFold) {
    CTablesStore& tables = tablesStore();
    const std::uint32_t tableId = state.tableId;
    const CTableInfoState tableState = tables.getTableState(tableId);
    std::uint32_t occupied = 0;
    for (const CClientSeat& seat : state.seats)
        occupied += seat.isOccupied() ? 1 : 0;
    // A head count that differs from the table's figures counts as a change even when the stored
    // seat list already agrees with the state.
    bool playersChanged = !fastFold && occupied != tableState.plrs;

    // Lists of the worker thread kept from state to state: seat lists are a few KiB, which
    // the heap of a long session serves slowly.
    thread_local std::vector<CTablePlayerInfo> stored;
    thread_local std::vector<CTablePlayerInfo> players;
    tables.copySeats(tableId, stored);
    const bool betweenHands = state.tableState == 0 || state.tableState == 3;
    if (!storedPlayersStay(stored, state, betweenHands)) {
        players.clear();
        // Marks the stored players some seat has claimed; whoever stays unmarked has left the
        // table.
        std::vector<bool> matched(stored.size(), false);
        for (const CClientSeat& seat : state.seats) {
            if (!seat.isOccupied())
                continue;
            CTablePlayerInfo fresh = playerOfSeat(seat);
            const auto found = std::find_if(stored.begin(), stored.end(), [&](const auto& p) {
                return sameSeatHolder(p, fresh);
            });
            if (found == stored.end()) {
                playersChanged = true;
                players.push_back(std::move(fresh));
                continue;
            }
            matched[static_cast<std::size_t>(found - stored.begin())] = true;
            // Starts from the stored record, so what is not copied below keeps its stored value.
            CTablePlayerInfo merged = *found;
            // Among the copied figures only a new nickname counts as a change of players. A new
            // rate or stack is stored without asking the server for the table's state.
            playersChanged |= merged.playerNick != fresh.playerNick;
            merged.playerId = fresh.playerId;
            merged.playerNick = fresh.playerNick;
            merged.playerCity = fresh.playerCity;
            merged.displayName = fresh.displayName;
            merged.playerRate = fresh.playerRate;
            merged.playerLevel = fresh.playerLevel;
            // During a hand a dealt player keeps the cash he was last stored with, so the list
            // does not follow each bet.
            if ((seat.flags & seat_flags::kDealt) == 0 || betweenHands)
                merged.cash = fresh.cash;
            players.push_back(std::move(merged));
        }
        if (!playersChanged)
            playersChanged = std::find(matched.begin(), matched.end(), false) != matched.end();
        // Players of a fast-fold table move on from hand to hand, so one state does not stand for
        // the whole list and is merged in instead of replacing it.
        if (fastFold)
            tables.mergeSeats(tableId, players);
        else
            tables.setSeats(tableId, players);
    }

    bool refreshed = false;
    if (!fastFold) {
        std::int64_t low = 0;
        std::int64_t high = 0;
        __int128 sum = 0;  // no stacks the server sends can overflow it
        std::int64_t count = 0;
        for (const CClientSeat& seat : state.seats) {
            if (!seat.isOccupied())
                continue;
            // The first occupied seat sets both ends; starting from the zeros would make the
            // lowest stack 0. Stacks of 500, 200 and 800 give low 200, high 800 and, from the sum
            // of 1500, an average of 500.
            low = count == 0 ? seat.stack : std::min(low, seat.stack);
            high = count == 0 ? seat.stack : std::max(high, seat.stack);
            sum += seat.stack;
            ++count;
        }
        // Stacks are compared only between hands, since bets move them all through a hand.
        const bool stacksMoved =
            betweenHands && (low != tableState.cash[0] || high != tableState.cash[1]);
        if (stacksMoved || playersChanged) {
            refreshed = true;
            if (betweenHands)
                tables.setStateCash(tableId, low, high,
                                    count == 0 ? 0 : static_cast<std::int64_t>(sum / count));
            // Read again because setStateCash may just have changed the figures; writing back
            // tableState from the top of the method would undo that.
            CTableInfoState figures = tables.getTableState(tableId);
            figures.tableId = tableId;
            figures.plrs = occupied;
            tables.setTableState(figures);
        }
    }
    if (playersChanged)
        m_tableRequests->requestTableState(tableId, nullptr);
    // Moved stacks alone refresh the windows without a request to the server; changed players do
    // both, on a fast-fold table too.
    return refreshed || playersChanged;
}

// On false gameType is left untouched, so the caller must not read it. An id of 0 is never found,
// as it marks an empty record.
bool CClientDataModel::tableGameTypeOf(std::uint32_t tableId, std::int32_t& gameType) const {
    const CTableInfoPermanent table = tablesStore().getTablePermanentInfo(tableId);
    if (table.tableId == 0 || table.tableId != tableId)
        return false;
    gameType = table.GT;
    return true;
}

}  // namespace Zevaz::cdm
