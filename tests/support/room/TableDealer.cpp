/*
 * Turns the poker dealer's steps into the room's table steps and keeps the seats, stacks, button
 * and game ids that the other card games share. For poker, a thin adapter forwards the room's
 * calls, and fromPoker repackages the result as a state, chat lines, logs and a callback that
 * builds a player's own message on demand. For the card games, a seat is free exactly when its
 * player id is 0, and the later code relies on that. A hand opens with beginHand, which marks who
 * is dealt in, and closes with releaseSeats, which clears those marks and queues the leavers for
 * takeLeavers.
 */
#include "tests/support/room/TableDealer.h"

#include <cstdio>
#include <string>

#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/JackpotRecords.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

using kel::base::CStringUtf8;
using Zevaz::kNoSeat;

// Searching backwards from position 0 tests the prefix only, so "de" and "de-AT" both give "Mirel
// gewinnt 1.25", while an empty or other locale gives the English line.
std::string dealerLine(const CTableStep::CPotWon& won, const std::string& locale) {
    return won.who + (locale.rfind("de", 0) == 0 ? " gewinnt " : " wins ") + won.amount;
}

namespace {

// The player's standing choice of the insurance, and the gold hand's announcement.
constexpr std::int32_t kInsuranceOn = 35;
constexpr std::int32_t kInsuranceOff = 36;
constexpr std::int32_t kGoldHandWonText = 1610;

// Amounts are whole hundredths: 1205 splits into 12 and 5, and the two-digit padding makes it
// "$12.05" rather than "$12.5".
std::string moneyText(std::int64_t amount) {
    char text[48];
    std::snprintf(text, sizeof text, "$%lld.%02lld", static_cast<long long>(amount / 100),
                  static_cast<long long>(amount % 100));
    return text;
}

// A promotion's prize as a room announces it at the table: the bad-beat jackpot in its own
// message, the gold hand as the table's custom text "winner|amount".
std::shared_ptr<const Zevaz::CMessage> awardMessage(const Zevaz::CClientGameState& table,
                                                    const CDealer::CStep::CAward& award) {
    // Only this kind takes the custom text; every other kind falls through to the jackpot message
    // below.
    if (award.kind == 'G') {
        namespace k = Zevaz::keys::CustomTextMessage;
        auto text = CTestRoom::make(k::tableId.typeId);
        text->set(k::tableId, table.tableId);
        text->set(k::type, kGoldHandWonText);
        // The amount goes out as the bare integer, so 1250 is sent as "Mirel|1250" and not as
        // "$12.50".
        text->set(k::message,
                  (std::string(award.nick.c_str()) + "|" + std::to_string(award.amount)).c_str());
        return text;
    }
    namespace k = Zevaz::keys::JackpotAwarded;
    // The win is carried twice: as numbers in the jackpot record and as a ready sentence in the
    // message text, so a change to one must be made in the other.
    auto jackpot = CTestRoom::make(k::tableId.typeId);
    jackpot->set(k::tableId, table.tableId);
    Zevaz::CPersonalJackpot winner;
    winner.playerId = award.playerId;
    winner.playerNickOrDisplayName = award.nick;
    winner.amount = award.amount;
    winner.jackpotType = 'B';
    winner.jackpotPlayerType = 'L';
    winner.combination = award.combination;
    jackpot->holder(k::jackpot).add(winner);
    jackpot->set(k::message, (std::string("Bad beat jackpot! ") + award.nick.c_str() + " wins " +
                              moneyText(award.amount) + " with " + award.combination.c_str() +
                              " in game #" + std::to_string(table.gameId) + ".")
                                 .c_str());
    return jackpot;
}

// The poker dealer's steps as the room's: one GameState message per player.
CTableStep fromPoker(CDealer::CStep step) {
    // The step moves to shared storage because the table pointer and the messageFor callback below
    // both outlive this call; neither may refer to the local parameter.
    auto shared = std::make_shared<const CDealer::CStep>(std::move(step));
    CTableStep out;
    // This pointer addresses the table inside the step but shares ownership of the whole step, so
    // the table stays valid for as long as anyone holds it, without a copy.
    out.table = std::shared_ptr<const Zevaz::CClientGameStateBase>(shared, &shared->table);
    out.handOver = shared->table.tableState == 3;
    out.events = shared->events;
    // Every pot a player takes, but a bet nobody called, is told in the chat.
    for (const Zevaz::CAnimationEvent& event : shared->events) {
        // The range test must stay ahead of the lookup below, which indexes the seats with the
        // event's seat number.
        if (event.type != Zevaz::anim::kPotToPlayer || event.highCMnemoU == "UB" ||
            event.seatIdx >= shared->table.seats.size())
            continue;
        // Same split into hundredths as moneyText but without the currency sign: 125 becomes
        // "1.25".
        char amount[32];
        std::snprintf(amount, sizeof amount, "%lld.%02lld",
                      static_cast<long long>(event.funds / 100),
                      static_cast<long long>(event.funds % 100));
        out.potsWon.push_back({shared->table.seats[event.seatIdx].nk.c_str(), amount});
    }
    // Capturing the shared step by value lets the room call this later and once per seat. Each
    // call builds a fresh message; the state is cut to what that seat may see, while the events
    // are the same for everybody.
    out.messageFor = [shared](std::uint32_t clientSeat) {
        namespace k = Zevaz::keys::GameState;
        auto message = CTestRoom::make(k::gameState.typeId);
        message->set(k::gameState, CDealer::viewFor(*shared, clientSeat));
        for (const Zevaz::CAnimationEvent& event : shared->events)
            message->holder(k::events).add(event);
        return message;
    };
    // The offer is addressed to one player id, so it travels apart from the messages built per
    // seat.
    if (shared->offer) {
        namespace k = Zevaz::keys::InsuranceOffer;
        auto offer = CTestRoom::make(k::tableId.typeId);
        offer->set(k::tableId, shared->table.tableId);
        offer->set(k::offer, *shared->offer);
        out.toPlayers.push_back({shared->offerTo, std::move(offer)});
    }
    for (const CDealer::CStep::CAward& award : shared->awards)
        out.toTable.push_back(awardMessage(shared->table, award));
    out.notes = shared->notes;
    out.reportLines = shared->reportLines;
    return out;
}

// Lets the adapter pass a dealer's answer straight through: a refused or waiting call stays empty
// instead of becoming an empty step.
std::optional<CTableStep> fromPoker(std::optional<CDealer::CStep> step) {
    if (!step)
        return std::nullopt;
    // Dereferencing selects the overload for a plain step, so this is not a recursive call.
    return fromPoker(std::move(*step));
}

// Owns the poker dealer and holds no state of its own, so seats, stacks and hands have a single
// source. Only the calls that produce steps, the time-out and the insurance command do more than
// forward.
class CPokerTable : public ITableDealer {
public:
    CPokerTable(const CDealerTable& table, std::uint64_t seed, std::uint32_t firstGameId)
        : m_dealer(table, seed, firstGameId) {}

    bool seat(std::uint32_t seatIdx, std::uint32_t playerId, const CStringUtf8& nick,
              std::int64_t stack, bool bot, std::uint32_t avatar) override {
        return m_dealer.seat(seatIdx, playerId, nick, stack, bot, avatar);
    }
    std::uint32_t freeSeat() const override { return m_dealer.freeSeat(); }
    std::uint32_t seatOf(std::uint32_t playerId) const override {
        return m_dealer.seatOf(playerId);
    }
    std::optional<std::int64_t> standUp(std::uint32_t playerId) override {
        return m_dealer.standUp(playerId);
    }
    std::vector<std::pair<std::uint32_t, std::int64_t>> takeLeavers() override {
        return m_dealer.takeLeavers();
    }
    void closeHand() override { m_dealer.closeHand(); }
    void setLevel(std::uint32_t level, std::int64_t smallBlind, std::int64_t bigBlind,
                  std::int64_t ante) override {
        m_dealer.setLevel(level, smallBlind, bigBlind, ante);
    }
    bool addChips(std::uint32_t playerId, std::int64_t amount) override {
        return m_dealer.addChips(playerId, amount);
    }
    void setPause(std::int32_t type, std::int32_t seconds) override {
        m_dealer.setPause(type, seconds);
    }
    bool setAway(std::uint32_t playerId, bool away) override {
        return m_dealer.setAway(playerId, away);
    }
    bool isAway(std::uint32_t playerId) const override { return m_dealer.isAway(playerId); }
    bool outOfHand(std::uint32_t playerId) const override { return m_dealer.outOfHand(playerId); }
    std::optional<CTableStep> advance() override { return fromPoker(m_dealer.advance()); }
    std::optional<CTableStep> act(std::uint32_t playerId, std::int32_t actionCode,
                                  std::int64_t funds,
                                  const std::vector<std::int32_t>& cardIndexes) override {
        // The flag is false for a player's own move; timeOut passes true for the move made on his
        // behalf.
        return fromPoker(m_dealer.act(playerId, actionCode, funds, false, cardIndexes));
    }
    std::optional<CTableStep> timeOut() override {
        // Id 0 means that no human is due, so a clock that fires late, after the turn has passed
        // to nobody, changes nothing.
        const std::uint32_t human = m_dealer.humanToAct();
        if (human == 0)
            return std::nullopt;
        return fromPoker(m_dealer.act(human, m_dealer.timeoutAction(), 0, true));
    }
    std::uint32_t humanToAct() const override { return m_dealer.humanToAct(); }
    std::optional<CTableStep> insure(std::uint32_t playerId, std::uint32_t potIdx,
                                     std::int64_t amount,
                                     const std::vector<std::int32_t>& outs) override {
        return fromPoker(m_dealer.insure(playerId, potIdx, amount, outs));
    }
    std::optional<CTableStep> command(std::uint32_t playerId, std::int32_t command) override {
        // Both codes lead to one setter, on for the first and off for the second; other commands
        // are ignored.
        if (command == kInsuranceOn || command == kInsuranceOff)
            m_dealer.setInsurance(playerId, command == kInsuranceOn);
        return std::nullopt;
    }
    CTableStep snapshot() const override { return fromPoker(m_dealer.snapshot()); }
    std::uint32_t handsCompleted() const override { return m_dealer.handsCompleted(); }
    std::int64_t potsWon() const override { return m_dealer.potsWon(); }
    std::int64_t listedChips(std::uint32_t seatIdx) const override {
        return m_dealer.listedChips(seatIdx);
    }
    bool betweenHands() const override { return m_dealer.betweenHands(); }
    std::int64_t chipsOnTable() const override { return m_dealer.chipsOnTable(); }
    std::int64_t rakeTaken() const override { return m_dealer.rakeTaken(); }

private:
    CDealer m_dealer;
};

}  // namespace

std::unique_ptr<ITableDealer> makePokerTable(const CDealerTable& table, std::uint64_t seed,
                                             std::uint32_t firstGameId) {
    return std::make_unique<CPokerTable>(table, seed, firstGameId);
}

// ---- the card games' seats ----

CCardTable::CCardTable(std::uint32_t tableId, std::uint32_t seats, std::uint64_t seed,
                       std::uint32_t firstGameId)
    : m_tableId(tableId),
      m_players(seats),
      m_nextGameId(firstGameId),
      m_random(seed ^ (static_cast<std::uint64_t>(tableId) << 32)) {}

// Gives a value from 0 to bound - 1; a bound of 0 returns early, which avoids a division by zero.
// Every other call advances the seeded generator, so adding or reordering calls changes all later
// shuffles for the same seed.
std::uint32_t CCardTable::random(std::uint32_t bound) {
    return bound == 0 ? 0 : static_cast<std::uint32_t>(m_random() % bound);
}

// The range test comes first because occupied() indexes without checking. Id 0 is refused since it
// marks an empty seat, and a player already seated is refused so that seatOf has one answer.
bool CCardTable::seat(std::uint32_t seatIdx, std::uint32_t playerId, const CStringUtf8& nick,
                      std::int64_t stack, bool bot, std::uint32_t avatar) {
    if (seatIdx >= m_players.size() || occupied(seatIdx) || playerId == 0 ||
        seatOf(playerId) != kNoSeat)
        return false;
    CPlayer& p = m_players[seatIdx];
    // Starting from a blank player drops any flag of the seat's former owner. It also leaves
    // inHand false, so a newcomer during a hand waits for the next beginHand.
    p = CPlayer();
    p.playerId = playerId;
    p.nick = nick;
    p.stack = stack;
    p.bot = bot;
    p.avatar = avatar;
    return true;
}

std::int64_t CCardTable::listedChips(std::uint32_t seatIdx) const {
    return seatIdx < m_players.size() ? m_players[seatIdx].stack : 0;
}

std::uint32_t CCardTable::freeSeat() const {
    for (std::uint32_t i = 0; i < m_players.size(); ++i)
        if (!occupied(i))
            return i;
    return kNoSeat;
}

// Without the test for 0, a search for id 0 would match the first empty seat.
std::uint32_t CCardTable::seatOf(std::uint32_t playerId) const {
    for (std::uint32_t i = 0; i < m_players.size(); ++i)
        if (playerId != 0 && m_players[i].playerId == playerId)
            return i;
    return kNoSeat;
}

// An empty result has two meanings: the player is not seated, or he is in a running hand and will
// leave after it.
std::optional<std::int64_t> CCardTable::standUp(std::uint32_t playerId) {
    const std::uint32_t seat = seatOf(playerId);
    if (seat == kNoSeat)
        return std::nullopt;
    CPlayer& p = m_players[seat];
    // A player dealt in keeps his seat and stack, because the hand still has to settle with them;
    // releaseSeats removes him later. One who was not dealt in can go at once, even during a hand.
    if (!betweenHands() && p.inHand) {
        p.leaving = true;
        return std::nullopt;
    }
    // The stack is copied first because the reset on the next line wipes it.
    const std::int64_t stack = p.stack;
    p = CPlayer();
    return stack;
}

// The swap empties the queue as it hands it over, so each leaver's stack is returned once; a
// second call gives an empty list.
std::vector<std::pair<std::uint32_t, std::int64_t>> CCardTable::takeLeavers() {
    std::vector<std::pair<std::uint32_t, std::int64_t>> out;
    out.swap(m_leavers);
    return out;
}

// Chips are refused to a player in a running hand, so a stack cannot grow while it is at stake; a
// seated player who was not dealt in may add them at any time.
bool CCardTable::addChips(std::uint32_t playerId, std::int64_t amount) {
    const std::uint32_t seat = seatOf(playerId);
    if (seat == kNoSeat || amount <= 0 || (!betweenHands() && m_players[seat].inHand))
        return false;
    m_players[seat].stack += amount;
    return true;
}

std::int64_t CCardTable::chipsOnTable() const {
    std::int64_t sum = 0;
    for (const CPlayer& p : m_players)
        sum += p.stack;
    return sum;
}

std::vector<std::uint32_t> CCardTable::readySeats() const {
    std::vector<std::uint32_t> seats;
    for (std::uint32_t i = 0; i < m_players.size(); ++i)
        if (occupied(i) && m_players[i].stack > 0 && !m_players[i].leaving && !m_players[i].away &&
            dealsIn(i))
            seats.push_back(i);
    return seats;
}

// With four seats and from = 2 the order is 3, 0, 1, 2: k runs up to n inclusive, which brings the
// starting seat in last. Without seats the loop never runs, so the modulo is never by zero.
std::vector<std::uint32_t> CCardTable::seatsAfter(
    std::uint32_t from, const std::function<bool(std::uint32_t)>& wanted) const {
    std::vector<std::uint32_t> seats;
    const auto n = static_cast<std::uint32_t>(m_players.size());
    for (std::uint32_t k = 1; k <= n; ++k)
        if (const std::uint32_t seat = (from + k) % n; wanted(seat))
            seats.push_back(seat);
    return seats;
}

// May return the starting seat itself when no other is accepted. The predicate is asked about
// every seat, not just up to the first match, so it should have no side effects.
std::uint32_t CCardTable::nextSeat(std::uint32_t from,
                                   const std::function<bool(std::uint32_t)>& wanted) const {
    const std::vector<std::uint32_t> seats = seatsAfter(from, wanted);
    return seats.empty() ? Zevaz::kNoSeat : seats.front();
}

// The stack is replaced, not added to, so the total of chipsOnTable changes here. Empty seats are
// passed over because a blank player is not a bot.
void CCardTable::topUpRoomPlayers(std::int64_t below, std::int64_t stack) {
    for (CPlayer& p : m_players)
        if (p.bot && p.stack < below)
            p.stack = stack;
}

CCardTable::Start CCardTable::beginHand() {
    const std::vector<std::uint32_t> ready = readySeats();
    // Returns before a game id is used or the button moves, so waiting leaves no gap in the
    // numbering. The first such call asks for the waiting state, later ones do not, until a
    // started hand resets the flag.
    if (ready.size() < 2) {
        if (m_waitingShown)
            return Start::kKeepWaiting;
        m_waitingShown = true;
        return Start::kShowWaiting;
    }
    m_waitingShown = false;
    m_gameId = m_nextGameId++;
    // Must precede the button search below, which looks for these marks. They are only set here,
    // never cleared, so releaseSeats has to run between hands or old marks would remain.
    for (const std::uint32_t seat : ready)
        m_players[seat].inHand = true;
    const auto n = static_cast<std::uint32_t>(m_players.size());
    // With six seats, 0, 2 and 5 dealt in and the button on 2, the search tries 3 and 4 and stops
    // at 5; the next hand would wrap to 0. Before the first hand there is no button, so it starts
    // at seat 0. At least two seats are marked, so it always finds one.
    for (std::uint32_t k = 1; k <= n; ++k) {
        const std::uint32_t seat = m_dealer == Zevaz::kNoSeat ? k - 1 : (m_dealer + k) % n;
        if (m_players[seat].inHand) {
            m_dealer = seat;
            break;
        }
    }
    return Start::kStarted;
}

// Runs once the hand's stakes have been settled, since the stack queued for a leaver is the one he
// takes away.
void CCardTable::releaseSeats() {
    for (CPlayer& p : m_players) {
        if (p.playerId != 0 && p.leaving) {
            // Queued before the reset, which erases both the id and the stack.
            m_leavers.emplace_back(p.playerId, p.stack);
            p = CPlayer();
        }
        p.inHand = false;
    }
}

// An empty seat leaves the record as the caller made it. The index is not checked, so it must be
// below the number of seats.
void CCardTable::fillSeat(Zevaz::CClientSeat& seat, std::uint32_t index) const {
    const CPlayer& p = m_players[index];
    if (p.playerId == 0)
        return;
    seat.id = p.playerId;
    seat.nk = p.nick;
    seat.avt = p.avatar;
    seat.ec = 1;
    seat.stack = p.stack;
    // Dealt and sitting out are independent and can both be set, as when a player goes away during
    // a hand he was dealt.
    seat.flags = Zevaz::seat_flags::kChanged | (p.inHand ? Zevaz::seat_flags::kDealt : 0u) |
                 (p.away ? Zevaz::seat_flags::kSittingOut : 0u);
}

}  // namespace vztest
