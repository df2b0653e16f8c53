// The local room's services about players: at which tables a player sits, found by his nick,
// and his playing statistics, counted from the hands the room deals.

#include <cctype>
#include <string>

#include "game/chat/ChatRecords.h"
#include "game/events/AnimationEvent.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/room/LocalRoom.h"

namespace vztest {

using kel::base::CStringUtf8;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

namespace {

// Actions that put money in the pot of the player's own will, and those that raise.
constexpr std::int32_t kCall = 3;
// A bet and a raise put the player in both of the hand's sets, voluntary and raised, so his raised
// count never passes his voluntary one.
constexpr std::int32_t kBet = 8;
constexpr std::int32_t kRaise = 9;
// An all-in counts as money put in willingly but not as a raise: the action code alone does not
// tell which of the two it was.
constexpr std::int32_t kAllIn = 28;

// Nicks are the same whatever the case of their letters, as the rooms compare them.
bool sameNick(const CStringUtf8& a, const CStringUtf8& b) {
    // The comparison goes byte by byte, so lengths are checked first and the loop can index both
    // strings with one counter. "Ann" and "aNN" are the same nick.
    const std::string x = a.c_str();
    const std::string y = b.c_str();
    if (x.size() != y.size())
        return false;
    // The casts matter: a byte above 127 may be a negative char, and std::tolower is undefined for
    // negative values other than EOF.
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(x[i])) !=
            std::tolower(static_cast<unsigned char>(y[i])))
            return false;
    }
    return true;
}

// A share of the hands in tenths of a percent.
std::uint32_t tenthsOfPercent(std::uint32_t part, std::uint32_t whole) {
    // Half of the whole is added before dividing, which rounds to the nearest tenth: 2 hands of 3
    // give (2000 + 1) / 3 = 667, that is 66.7%. The product is taken in 64 bits so that large
    // counts do not wrap, and no hands give 0 instead of a division by zero.
    return whole == 0
               ? 0
               : static_cast<std::uint32_t>((std::uint64_t{part} * 1000 + whole / 2) / whole);
}

}  // namespace

// Both handlers capture this and run later, once per request, so the room object has to outlive
// their use by the lobby. Each copies the request's id into its reply, so the client can match the
// two.
void CLocalRoom::setUpPlayerServices() {
    CTestRoom& lobby = *m_lobby;
    // The player of the nick with the tables he sits at (the room's tables, its club's and its
    // tournaments'); a player id of 0 when no player has the nick.
    lobby.setHandler(keys::GetPlayerTablesByNick::nick.typeId,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         namespace k = keys::PlayerTables;
                         const CStringUtf8 nick = request.get(keys::GetPlayerTablesByNick::nick);
                         auto reply = CTestRoom::make(k::tables.typeId);
                         reply->set(k::srcMsgId, request.id());
                         // The demo account is known even when it sits nowhere: its login then
                         // gets its player id with empty lists. Another nick is known only from a
                         // seat.
                         std::uint32_t playerId =
                             sameNick(nick, m_account.login) ? m_account.playerId : 0;
                         {
                             // The inner block holds the lock just while the tables are read; the
                             // reply is sent after it is released.
                             std::lock_guard<std::mutex> lock(m_mutex);
                             for (const auto& [tableId, table] : m_tables) {
                                 if (!table.dealer)
                                     continue;
                                 const CTableStep now = table.dealer->snapshot();
                                 for (const Zevaz::CClientSeat& seat : now.table->seats) {
                                     if (seat.id == 0 || !sameNick(seat.nk, nick))
                                         continue;
                                     playerId = seat.id;
                                     const auto running = m_running.find(tableId);
                                     // Only the demo player's own running tournaments have an
                                     // entry index here; another player, or a table without a
                                     // running tournament, gets 0.
                                     const std::uint32_t entry =
                                         running != m_running.end() && seat.id == m_account.playerId
                                             ? running->second.entry
                                             : 0;
                                     // The two lists run in parallel, the entry at a position
                                     // belonging to the table at the same position, so each match
                                     // adds to both. The break keeps a table from being listed
                                     // twice.
                                     reply->holder(k::tables).add(listedInfo(table));
                                     reply->holder(k::playerEntryIdxs).add(entry);
                                     break;
                                 }
                             }
                         }
                         reply->set(k::playerId, playerId);
                         room.send(session, *reply);
                     });
    // The player's statistics, one record for each game type he played.
    lobby.setHandler(keys::PlayerStatisticRequest::playerId.typeId,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         namespace k = keys::PlayerStatisticResponse;
                         const std::uint32_t playerId =
                             request.get(keys::PlayerStatisticRequest::playerId);
                         auto reply = CTestRoom::make(k::playerStatisticsByGameTypes.typeId);
                         reply->set(k::srcMsgId, request.id());
                         {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             // The key is the pair of player and game type, so a player with hands
                             // at two game types gets two records, and an unknown player an empty
                             // list.
                             for (const auto& [key, counts] : m_statistics) {
                                 if (key.first != playerId)
                                     continue;
                                 Zevaz::CPlayerStatisticInfo s;
                                 s.plr1 = s.plr2 = playerId;
                                 s.GT = key.second;
                                 s.numHands = counts.hands;
                                 // With 40 hands, 10 of them voluntary, this gives 250, or 25.0%.
                                 s.vpip = tenthsOfPercent(counts.voluntary, counts.hands);
                                 s.pfr = tenthsOfPercent(counts.raised, counts.hands);
                                 reply->holder(k::playerStatisticsByGameTypes).add(s);
                             }
                         }
                         room.send(session, *reply);
                     });
}

// Takes the table's steps in order and gathers the current hand in table.hand; the totals change
// once, when the hand ends. It takes no lock, while the statistics handler reads m_statistics
// under m_mutex, so the caller must hold that mutex.
void CLocalRoom::countStatistics(CTable& table, const CTableStep& step) {
    if (!step.table)
        return;
    const Zevaz::CClientGameStateBase& state = *step.table;
    CTable::CHandCount& hand = table.hand;
    // A new game id starts a clean count, dropping whatever an unfinished hand had gathered.
    if (state.gameId != hand.gameId) {
        hand = CTable::CHandCount();
        hand.gameId = state.gameId;
    }
    // Collected at each step, so a player who leaves his seat before the end still has the hand
    // counted.
    for (const Zevaz::CClientSeat& seat : state.seats) {
        if (seat.id != 0 && (seat.flags & Zevaz::seat_flags::kDealt) != 0)
            hand.dealt.insert(seat.id);
    }
    // Order within the step matters: for a call, a board card and then a bet, the call counts and
    // the bet does not, because only actions before the first board card are statistics.
    for (const Zevaz::CAnimationEvent& event : step.events) {
        if (event.type == Zevaz::anim::kCardToTable)
            hand.boardDealt = true;
        if (event.type != Zevaz::anim::kPlayerAction || hand.boardDealt ||
            event.seatIdx >= state.seats.size())
            continue;
        const std::uint32_t playerId = state.seats[event.seatIdx].id;
        if (playerId == 0)
            continue;
        if (event.action == kCall || event.action == kBet || event.action == kRaise ||
            event.action == kAllIn)
            hand.voluntary.insert(playerId);
        if (event.action == kBet || event.action == kRaise)
            hand.raised.insert(playerId);
    }
    // The counted mark keeps a second step of the same finished hand from adding it again.
    if (!step.handOver || hand.gameId == 0 || hand.counted)
        return;
    const std::int32_t gameType = table.script.info.GT;
    // Only dealt players are credited, so the hand count is the common base of both shares.
    for (const std::uint32_t playerId : hand.dealt) {
        CPlayerCounts& counts = m_statistics[{playerId, gameType}];
        ++counts.hands;
        counts.voluntary += hand.voluntary.count(playerId) != 0 ? 1 : 0;
        counts.raised += hand.raised.count(playerId) != 0 ? 1 : 0;
    }
    hand.counted = true;
}

// Tries the demo account first, which needs no seat, then the seats of the tables with a dealer;
// an id of 0 or one found nowhere gives an empty string. It locks m_mutex, which is not recursive,
// so it must not be called with that mutex held.
std::string CLocalRoom::nickOf(std::uint32_t playerId) const {
    if (playerId == 0)
        return {};
    if (playerId == m_account.playerId)
        return m_account.login;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [tableId, table] : m_tables) {
        if (!table.dealer)
            continue;
        const CTableStep now = table.dealer->snapshot();
        for (const Zevaz::CClientSeat& seat : now.table->seats) {
            if (seat.id == playerId)
                return seat.nk.c_str();
        }
    }
    return {};
}

}  // namespace vztest
