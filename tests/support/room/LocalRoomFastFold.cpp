// The local room's fast-fold pools: the lobby lists the pool, whose hands its own tables deal.
// An entry of the demo player sits at one of them; once he is out of its hand (he folded) or
// the hand is over, he sits at another of the pool's tables with his stack, for its next hand
// at once. Every state of those tables reaches him as the pool's, for his entry, with the
// table that dealt it.

#include <algorithm>
#include <string>

#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomReport.h"

namespace vztest {

using Zevaz::CMessage;
namespace keys = Zevaz::keys;

namespace {

constexpr std::int32_t kFold = 1;
// showAsPool adds this action only beside a kFold that is already available, so a state without a
// fold never offers it.
constexpr std::int32_t kFastFold = 27;

// Works in whole cents, so nothing is rounded, and writes the two decimals as separate digits to
// keep a leading zero: 1205 gives "12", then 0, then 5, which reads "12.05".
std::string dollars(std::int64_t cents) {
    return std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) +
           std::to_string(cents % 10);
}

}  // namespace

// A pool and the tables that deal for it sit in the same m_tables. A dealing table names its pool
// in poolId, so it fails this test even when it carries the fast-fold flag itself.
bool CLocalRoom::isPool(const CTable& table) {
    return table.script.poolId == 0 &&
           (table.script.info.tableFlags & Zevaz::table_flags::kFastFold) != 0;
}

// Searches m_poolEntries backwards, from a dealing table to the entry index in the key's second
// half. The result is signed so that -1 can mean that no entry is seated here, which is also the
// answer for a table he has already moved on from.
std::int64_t CLocalRoom::entryAt(const CTable& table) const {
    for (const auto& [key, entry] : m_poolEntries)
        if (entry.tableId == table.script.info.tableId)
            return key.second;
    return -1;
}

// An entry with tableId 0 has only subscribed and holds no seat, so it is not counted.
std::uint32_t CLocalRoom::poolEntriesOf(std::uint32_t poolId) const {
    std::uint32_t count = 0;
    for (const auto& [key, entry] : m_poolEntries)
        count += key.first == poolId && entry.tableId != 0 ? 1 : 0;
    return count;
}

// Turns what the client addresses, a pool and an entry, into the table that really deals to it. An
// ordinary table is its own answer; null means the entry is unknown or not seated yet, so callers
// have to test for it.
CLocalRoom::CTable* CLocalRoom::playedAt(CTable& table, std::uint32_t entry) {
    if (!isPool(table))
        return &table;
    const auto found = m_poolEntries.find({table.script.info.tableId, entry});
    if (found == m_poolEntries.end() || found->second.tableId == 0)
        return nullptr;
    return findTable(found->second.tableId);
}

// A dealing table is listed as its pool through one more call, which goes no further once it
// reaches a table whose poolId is 0. If the pool is not in m_tables, the table's own info is
// returned.
Zevaz::CTableInfo CLocalRoom::listedInfo(const CTable& table) const {
    if (table.script.poolId != 0) {
        const auto pool = m_tables.find(table.script.poolId);
        if (pool != m_tables.end())
            return listedInfo(pool->second);
    }
    Zevaz::CTableInfo info = infoNow(table);
    if (!isPool(table))
        return info;
    // The demo player counts once an entry: a seat he left for the next hand stays his until
    // the hand there is over.
    info.plrs = poolEntriesOf(table.script.info.tableId);
    // Hands and pots are summed over the pool's tables before dividing, so busy tables weigh more:
    // 10 hands with 5000 in pots and 30 hands with 3000 give 8000 / 40 = 200, not the 300 that
    // averaging 500 and 100 would give.
    std::uint32_t hands = 0;
    std::int64_t pots = 0;
    for (const auto& [id, dealt] : m_tables) {
        if (dealt.script.poolId != table.script.info.tableId || !dealt.dealer)
            continue;
        const CTableStep now = dealt.dealer->snapshot();
        // His own seats are skipped because his entries are already in plrs. With two entries
        // seated, one more seat left behind and five other players, the pool shows 7.
        for (const Zevaz::CClientSeat& seat : now.table->seats)
            info.plrs += seat.id != 0 && seat.id != m_account.playerId ? 1 : 0;
        hands += dealt.dealer->handsCompleted();
        pots += dealt.dealer->potsWon();
    }
    info.avgPot = hands == 0 ? 0 : pots / hands;
    return info;
}

// Shows a subscribed entry that has no seat an empty table. The dealer made here lives only for
// this call and serves to build a well-formed state, which is then marked with the entry.
void CLocalRoom::sendPoolView(const CTable& pool, Session session, std::uint32_t entry) {
    const Zevaz::CTableInfo& info = pool.script.info;
    const std::unique_ptr<ITableDealer> empty = makePokerDealer(info, firstGameOf(info.tableId));
    const std::unique_ptr<CMessage> message = empty->snapshot().messageFor(Zevaz::kNoSeat);
    Zevaz::CClientGameState& state = message->holder(keys::GameState::gameState).m_value;
    state.playerEntryIdx = entry;
    // A table's state always names a game: the pool's own, which no hand is dealt under.
    state.gameId = firstGameOf(info.tableId);
    m_game->send(session, *message);
}

// Merges the seats of all the pool's dealing tables into one list under the pool's id. With a null
// request the message is sent unasked: it carries no srcMsgId and reports entry 0.
void CLocalRoom::sendPoolTableState(const CTable& pool, Session session, const CMessage* request) {
    namespace k = keys::TableState;
    const std::uint32_t poolId = pool.script.info.tableId;
    auto state = CTestRoom::make(k::tableId.typeId);
    if (request != nullptr)
        state->set(k::srcMsgId, request->id());
    state->set(k::tableId, poolId);
    state->set(k::isRealTable, false);
    state->set(k::playerEntryIdx,
               request != nullptr ? request->get(keys::GetTableState::playerEntryIdx) : 0u);
    // The demo player's entries: as many as up to his highest, the ones below it that he left
    // marked, and the next one after them offered.
    std::uint32_t entryCnt = 0;
    // One bit for each entry, eight in all, which is why the loop below stops at 8 even if the
    // pool allows more entries.
    std::uint8_t left = 0;
    for (std::uint32_t e = 0; e < pool.script.info.ffMaxEntries && e < 8; ++e) {
        const auto found = m_poolEntries.find({poolId, e});
        if (found != m_poolEntries.end() && found->second.tableId != 0)
            entryCnt = e + 1;
    }
    // With entries 0 and 2 seated, entryCnt is 3 and only bit 1 is set, so left is 2 and the next
    // entry offered is 3.
    for (std::uint32_t e = 0; e < entryCnt; ++e) {
        const auto found = m_poolEntries.find({poolId, e});
        if (found == m_poolEntries.end() || found->second.tableId == 0)
            left = static_cast<std::uint8_t>(left | (1u << e));
    }
    for (const auto& [id, table] : m_tables) {
        if (table.script.poolId != poolId || !table.dealer)
            continue;
        const CTableStep now = table.dealer->snapshot();
        for (std::uint32_t s = 0; s < now.table->seats.size(); ++s) {
            const Zevaz::CClientSeat& seat = now.table->seats[s];
            if (seat.id == 0)
                continue;
            Zevaz::CTablePlayerInfo player = listedPlayer(table, s, seat);
            if (seat.id == m_account.playerId) {
                // entryAt gives -1 for a seat he has left while its hand is still played; it is
                // raised to 0 because the field is unsigned.
                player.playerEntryIdx =
                    static_cast<std::uint32_t>(std::max<std::int64_t>(entryAt(table), 0));
                player.entryCnt = entryCnt;
                player.extraEntryIdx = entryCnt;
                player.leavedEntriesMask = left;
            }
            state->holder(k::seats).add(player);
        }
    }
    m_game->send(session, *state);
}

void CLocalRoom::selectPool(CTable& pool, Session session, const CMessage& request) {
    const std::uint32_t entry = request.get(keys::SelectTable::playerEntryIdx);
    // Checked before anything is stored, so a refused request leaves no entry and no watcher
    // behind. Indexes start at 0: with ffMaxEntries 4, entry 3 is the last one accepted.
    if (entry >= pool.script.info.ffMaxEntries) {
        auto refused = CTestRoom::make(keys::Result::srcMsgId.typeId);
        refused->set(keys::Result::srcMsgId, request.id());
        refused->set(keys::Result::resultCode, 1);
        refused->set(keys::Result::text, "No more entries at this table");
        m_game->send(session, *refused);
        return;
    }
    namespace k = keys::GoToTable;
    auto go = CTestRoom::make(k::info.typeId);
    go->set(k::srcMsgId, request.id());
    go->set(k::info, listedInfo(pool));
    go->set(k::seatIdx, static_cast<std::int32_t>(Zevaz::kNoSeat));
    go->set(k::playerEntryIdx, entry);
    m_game->send(session, *go);
    sendPoolTableState(pool, session, nullptr);
    pool.watchers.insert(session);
    // Selecting an entry that is already seated keeps its tableId and only replaces its session,
    // so the player returns to the table he was at instead of starting anew.
    CPoolEntry& held = m_poolEntries[{pool.script.info.tableId, entry}];
    held.session = session;
    if (CTable* at = playedAt(pool, entry)) {
        at->watchers.insert(session);
        sendState(*at, session, at->dealer->snapshot());
        return;
    }
    sendPoolView(pool, session, entry);
    if (entry == 0)
        return;
    // A further entry is given a seat of its own to buy in at, as a held seat is told.
    namespace r = keys::SeatReserved;
    auto reserved = CTestRoom::make(r::tableId.typeId);
    reserved->set(r::tableId, pool.script.info.tableId);
    reserved->set(r::seatIdx, 0);
    reserved->set(r::tableName, pool.script.info.name);
    reserved->set(r::timeout, 60);
    reserved->set(r::playerEntryIdx, entry);
    m_game->send(session, *reserved);
}

// Picks the table for his next hand, taking turns through the pool, and returns null when no table
// has room for him. m_poolTurn changes only when a table is returned, so a failed search does not
// lose the turn.
CLocalRoom::CTable* CLocalRoom::nextPoolTable(std::uint32_t poolId) {
    std::vector<CTable*> tables;
    for (auto& [id, table] : m_tables)
        if (table.script.poolId == poolId && table.dealer)
            tables.push_back(&table);
    if (tables.empty())
        return nullptr;
    // The search starts just after the table used last and wraps round. With tables 11, 12 and 13
    // and a last turn at 12, start is 2 and the order is 13, 11, 12.
    std::size_t start = 0;
    for (std::size_t k = 0; k < tables.size(); ++k)
        if (tables[k]->script.info.tableId == m_poolTurn[poolId])
            start = k + 1;
    CTable* fallback = nullptr;
    for (std::size_t n = 0; n < tables.size(); ++n) {
        CTable* table = tables[(start + n) % tables.size()];
        ITableDealer& dealer = *table->dealer;
        // A table where he still holds a seat is passed over, so two of his entries never share a
        // table and moveOn cannot be handed the table he is leaving.
        if (dealer.seatOf(m_account.playerId) != Zevaz::kNoSeat ||
            dealer.freeSeat() == Zevaz::kNoSeat)
            continue;
        // A table between hands deals the next one at once; one in a hand after it.
        if (dealer.betweenHands()) {
            m_poolTurn[poolId] = table->script.info.tableId;
            return table;
        }
        if (!fallback)
            fallback = table;
    }
    if (fallback)
        m_poolTurn[poolId] = fallback->script.info.tableId;
    return fallback;
}

// Returns an empty string on success and the text of the refusal otherwise; seatedAt is written
// only on success.
std::string CLocalRoom::sitAtPool(CTable& pool, Session session, const CMessage& request,
                                  CTable** seatedAt) {
    namespace k = keys::SitDown;
    const Zevaz::CTableInfo& info = pool.script.info;
    const std::uint32_t poolId = info.tableId;
    // The entry that subscribed without a seat: the one asked for, else the lowest.
    CPoolEntry* entry = nullptr;
    const auto asked = m_poolEntries.find({poolId, request.get(k::playerEntryIdx)});
    if (asked != m_poolEntries.end() && asked->second.tableId == 0 &&
        asked->second.session == session)
        entry = &asked->second;
    // The !entry test keeps the first match, and the session test stops one session from seating
    // an entry that another one subscribed.
    for (auto& [key, held] : m_poolEntries)
        if (!entry && key.first == poolId && held.tableId == 0 && held.session == session)
            entry = &held;
    if (!entry)
        return "Seat or amount not available";
    const std::int64_t cash = request.get(k::cash);
    // A reference, so the subtraction further down changes the stored balance itself.
    std::int64_t& balance = m_balances[info.MT];
    if (cash <= 0 || cash > balance || cash < info.minBuyinAmount || cash > info.maxBuyinAmount)
        return "Seat or amount not available";
    CTable* table = nextPoolTable(poolId);
    if (!table || !table->dealer->seat(table->dealer->freeSeat(), m_account.playerId,
                                       m_account.login, cash, false, m_account.avatar))
        return "No seat at the pool now";
    // Taken only once the dealer has accepted the seat, so a refusal costs the player nothing.
    balance -= cash;
    entry->tableId = table->script.info.tableId;
    table->watchers.insert(session);
    table->nextStepAt = now();
    *seatedAt = table;
    if (m_options.say)
        m_options.say("the player sits at the pool " + std::to_string(poolId) + " at its table " +
                      std::to_string(table->script.info.tableId));
    return {};
}

// Rewrites a game state in place so that the client sees one pool table, whichever table dealt it;
// messages of other types pass unchanged.
void CLocalRoom::showAsPool(const CTable& table, CMessage& message) const {
    if (message.typeId() != keys::GameState::gameState.typeId)
        return;
    const std::int64_t entry = entryAt(table);
    Zevaz::CClientGameState& state = message.holder(keys::GameState::gameState).m_value;
    state.tableId = table.script.poolId;
    state.playerEntryIdx = entry < 0 ? 0 : static_cast<std::uint32_t>(entry);
    for (Zevaz::CClientSeat& seat : state.seats) {
        if (seat.id != m_account.playerId)
            continue;
        seat.pei = state.playerEntryIdx;
        // At least 1, since his seat can still be in the state when no entry of his is counted as
        // seated.
        seat.ec = std::max<std::uint32_t>(1, poolEntriesOf(table.script.poolId));
    }
    // A fold before the player's turn takes him to the next hand: the pool offers it with fold.
    if (state.availableActions.count(kFold) != 0)
        state.availableActions.insert(kFastFold);
    // The pool's id has replaced the table's in tableId, so the dealing table is named here
    // instead.
    message.set(keys::GameState::fastFoldRealTableId, table.script.info.tableId);
}

// Runs on a step of a dealing table. Once moveOn has pointed the entry elsewhere, entryAt returns
// -1 for the old table, so the rest of that hand cannot move him a second time.
void CLocalRoom::followPool(CTable& table, const CTableStep& step) {
    if (table.script.poolId == 0 || !table.dealer)
        return;
    const std::int64_t entry = entryAt(table);
    if (entry < 0)
        return;
    // His cards of each hand, as the room dealt them, for whoever runs the room.
    const std::uint32_t seat = table.dealer->seatOf(m_account.playerId);
    // dealtSaid remembers the last hand reported, so its cards are told once although many steps
    // show them. The size check comes before the seat is indexed.
    if (m_options.say && step.table && seat < step.table->seats.size() &&
        !step.table->seats[seat].cards.empty() && step.table->gameId != table.dealtSaid) {
        table.dealtSaid = step.table->gameId;
        m_options.say("the player is dealt " + cardsText(step.table->seats[seat].cards.cards()) +
                      " in the hand " + std::to_string(step.table->gameId) + " at the pool " +
                      std::to_string(table.script.poolId) + " at its table " +
                      std::to_string(table.script.info.tableId));
    }
    if (step.handOver || table.dealer->outOfHand(m_account.playerId))
        moveOn(table, static_cast<std::uint32_t>(entry));
}

void CLocalRoom::moveOn(CTable& from, std::uint32_t entry) {
    ITableDealer& dealer = *from.dealer;
    const std::uint32_t seat = dealer.seatOf(m_account.playerId);
    if (seat == Zevaz::kNoSeat)
        return;
    // Read before standUp, which may return no amount; this stack is then what he takes along.
    const std::int64_t stack = dealer.snapshot().table->seats[seat].stack;
    // A player without chips stays where he is until he buys more.
    if (stack <= 0)
        return;
    // Chosen before he stands up: with no table free he keeps his seat, and followPool can try
    // again at a later step.
    CTable* next = nextPoolTable(from.script.poolId);
    if (!next)
        return;
    CPoolEntry& held = m_poolEntries[{from.script.poolId, entry}];
    const std::optional<std::int64_t> back = dealer.standUp(m_account.playerId);
    from.movedOn = !back.has_value();
    // Without this the session would go on receiving the old hand beside the new one.
    from.watchers.erase(held.session);
    if (!next->dealer->seat(next->dealer->freeSeat(), m_account.playerId, m_account.login,
                            back.value_or(stack), false, m_account.avatar))
        return;
    // Set before the broadcast below, so that entryAt already finds the entry at its new table.
    held.tableId = next->script.info.tableId;
    next->watchers.insert(held.session);
    if (m_options.say)
        m_options.say("the player's entry " + std::to_string(entry) + " at the pool " +
                      std::to_string(from.script.poolId) + " goes from its table " +
                      std::to_string(from.script.info.tableId) + " to its table " +
                      std::to_string(next->script.info.tableId));
    broadcast(*next, next->dealer->snapshot());
    next->nextStepAt = now();
}

void CLocalRoom::sayPoolBalance(std::int32_t moneyType) {
    if (m_options.say)
        m_options.say("the player leaves the pool; his balance is " +
                      dollars(m_balances[moneyType]));
}

// Cashes out one entry and forgets it; an entry without a seat is just erased. With unsubscribe
// the session may also stop watching the pool itself.
void CLocalRoom::leavePool(CTable& pool, std::uint32_t entry, bool unsubscribe, Session session) {
    const std::uint32_t poolId = pool.script.info.tableId;
    const auto found = m_poolEntries.find({poolId, entry});
    if (found != m_poolEntries.end()) {
        CTable* at = found->second.tableId != 0 ? findTable(found->second.tableId) : nullptr;
        if (at && at->dealer) {
            ITableDealer& dealer = *at->dealer;
            const std::uint32_t seat = dealer.seatOf(m_account.playerId);
            const std::int64_t stack =
                seat == Zevaz::kNoSeat ? 0 : dealer.snapshot().table->seats[seat].stack;
            // Leaving a pool folds the hand he plays: what he bet stays in its pot, the rest
            // of his stack comes back at once.
            const std::optional<std::int64_t> back = dealer.standUp(m_account.playerId);
            at->movedOn = seat != Zevaz::kNoSeat && !back.has_value();
            // The amount standUp returns is credited, or the stack read before it when there is
            // none. This comes before the reports below, which tell the new balance.
            m_balances[pool.script.info.MT] += back.value_or(stack);
            // Sent while the session is still a watcher, so it is among those told of the empty or
            // folded seat.
            broadcast(*at, dealer.snapshot());
            at->watchers.erase(session);
            reportBalances();
            sayOffTheTable(poolId);
            sayPoolBalance(pool.script.info.MT);
        }
        m_poolEntries.erase(found);
    }
    if (!unsubscribe)
        return;
    // Another entry of the same session still needs the pool's messages, so the session is dropped
    // only with its last one.
    for (const auto& [key, held] : m_poolEntries)
        if (key.first == poolId && held.session == session)
            return;
    pool.watchers.erase(session);
}

}  // namespace vztest
