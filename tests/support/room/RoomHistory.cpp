#include "tests/support/room/RoomHistory.h"

#include <cstdio>
#include <cstdlib>

#include "game/events/AnimationEvent.h"
#include "game/rules/GameParameters.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/Currency.h"
#include "tests/support/room/RoomScript.h"

namespace vztest {

namespace {

// The table's state when its hand has just begun: the button moved, no blind posted yet.
constexpr std::int32_t kHandStarting = 0;
constexpr std::int32_t kChineseHandStarting = 1;

// The chips the pots paid out in the step: the hand's pot, the room's rake with it and without
// a bet nobody called. Chinese poker has no pot: what the losers paid the winners.
std::int64_t potPaidOut(const CTableStep& step, bool chinese) {
    if (!step.messageFor)
        return 0;
    const std::unique_ptr<Zevaz::CMessage> message = step.messageFor(Zevaz::kNoSeat);
    if (!message || message->typeId() != Zevaz::keys::GameState::gameState.typeId)
        return 0;
    std::int64_t paid = 0;
    for (const auto& [given, event] : message->get(Zevaz::keys::GameState::events))
        if (given &&
            (chinese ? event.type == Zevaz::anim::kPlayerWin
                     : (event.type == Zevaz::anim::kPotToPlayer && event.highCMnemoU != "UB") ||
                           event.type == Zevaz::anim::kPotToRake))
            paid += event.funds;
    return paid;
}

}  // namespace

std::string handResultText(std::int64_t amount, std::int32_t moneyType, bool chips) {
    const char* sign = amount > 0 ? "+" : "";
    if (!chips)
        for (const Zevaz::CCurrencyInfo& currency : roomCurrencies())
            if (currency.moneyType == moneyType)
                return sign + std::string(currency.formatAmount(amount, true, true, false).c_str());
    return sign + std::to_string(amount);
}

std::uint32_t CRoomHistory::follow(const Zevaz::CTableInfo& table, std::uint32_t tournamentId,
                                   const CTableStep& step, const std::string& utcNow) {
    // The poker tables' hands, Chinese poker's included: rummy deals cards of its own kind.
    if (!step.table || step.table->gameId == 0 || Zevaz::isRummyGameType(table.GT))
        return 0;
    const bool chinese = Zevaz::isChineseGameType(table.GT);
    const Zevaz::CClientGameStateBase& state = *step.table;
    std::uint32_t seat = Zevaz::kNoSeat;
    for (std::uint32_t i = 0; i < state.seats.size(); ++i)
        if (state.seats[i].id == m_playerId)
            seat = i;
    COpenHand& open = m_open[table.tableId];
    if (open.gameId != state.gameId) {
        // A hand first seen after its start (the room began watching the table then) has no
        // stack to count the result from: it is not the player's.
        open = COpenHand();
        open.gameId = state.gameId;
        open.start = utcNow;
    }
    // The player's stack as the hand begins: a Chinese hand begins dealing, before any card
    // is dealt; a table waiting for its first hand shows that hand's id while he sits down.
    const bool starting = state.tableState == kHandStarting ||
                          (chinese && state.tableState == kChineseHandStarting &&
                           seat != Zevaz::kNoSeat && state.seats[seat].cards.empty());
    if (seat != Zevaz::kNoSeat && starting && open.startStack < 0)
        open.startStack = state.seats[seat].stack + state.seats[seat].bet;
    if (seat == Zevaz::kNoSeat || open.startStack < 0)
        return 0;
    // The cards he holds while in the hand; folded, the room shows them no more.
    const std::vector<std::int32_t>& cards = state.seats[seat].cards.cards();
    if (!cards.empty())
        open.cards = cards;
    if (!step.handOver)
        return 0;
    std::uint32_t kept = 0;
    if (!open.cards.empty()) {
        CKeptHand hand;
        hand.tournamentId = tournamentId;
        Zevaz::CHandHistoryRec& record = hand.record;
        record.gameId = state.gameId;
        record.tableId = table.tableId;
        record.tableName = table.name;
        record.gameStart = open.start.c_str();
        record.gameEnd = utcNow.c_str();
        record.result =
            handResultText(state.seats[seat].stack - open.startStack, table.MT, tournamentId != 0)
                .c_str();
        record.gamePot = potPaidOut(step, chinese);
        record.tableCards = state.desk.cards;
        record.handCards = open.cards;
        m_hands.push_back(std::move(hand));
        if (m_hands.size() > kKeptHands)
            m_hands.pop_front();
        kept = state.gameId;
    }
    m_open.erase(table.tableId);
    return kept;
}

std::vector<Zevaz::CHandHistoryRec> CRoomHistory::hands(std::uint32_t tableId) const {
    std::vector<Zevaz::CHandHistoryRec> out;
    bool tournament = false;
    for (const CKeptHand& hand : m_hands)
        tournament |= tableId != 0 && hand.tournamentId == tableId;
    for (const CKeptHand& hand : m_hands) {
        const bool listed = tableId == 0 ? hand.tournamentId == 0
                            : tournament ? hand.tournamentId == tableId
                                         : hand.record.tableId == tableId;
        if (listed)
            out.push_back(hand.record);
    }
    return out;
}

void CRoomHistory::addTournament(const Zevaz::CHistoryPlayerInTournamentRec& tournament) {
    m_tournaments.push_back(tournament);
}

}  // namespace vztest
