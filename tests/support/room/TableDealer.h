#pragma once

// What the local room asks of the dealer of any of its tables, whatever the game: seats and
// stacks, the steps of its hands and the message that carries a step to each player. The
// poker dealer (CDealer), the Chinese-poker dealer and the rummy dealer answer it.
// Not thread-safe: the room calls it under its own lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TableInfo.h"
#include "tests/support/room/Dealer.h"

namespace vztest {

// One change of a table as everyone gets it.
struct CTableStep {
    // The table as the room sees it, every card face up.
    std::shared_ptr<const Zevaz::CClientGameStateBase> table;
    // The hand's results are out.
    bool handOver = false;
    // The message (GameState, or RummyGameState at rummy tables) that tells the player in
    // clientSeat of the step, with what he may see; kNoSeat: an observer.
    std::function<std::unique_ptr<Zevaz::CMessage>(std::uint32_t clientSeat)> messageFor;
    // Each pot a player took with the step, which the dealer tells in the table's chat: who,
    // and how much in the table's money ("1.25").
    struct CPotWon {
        std::string who;
        std::string amount;
    };
    std::vector<CPotWon> potsWon;
    // The step's poker events (the room counts its players' statistics from them); empty at
    // the other games.
    std::vector<Zevaz::CAnimationEvent> events;
    // What the room tells its log of the step (a batch's question and answers).
    std::vector<std::string> notes;
    // Lines the room's record of the hand takes from the step after its events (the
    // insurance bought and what it paid).
    std::vector<std::string> reportLines;
    // Messages of the step to one player alone (an insurance offer), after the state.
    struct CToPlayer {
        std::uint32_t playerId = 0;
        std::shared_ptr<const Zevaz::CMessage> message;
    };
    std::vector<CToPlayer> toPlayers;
    // Messages of the step to everyone at the table (a jackpot award, the gold hand's
    // announcement), after the state.
    std::vector<std::shared_ptr<const Zevaz::CMessage>> toTable;
};

// The dealer's line of a pot won, in the language the client named ("de" German, else
// English): "Mirel wins 1.25".
std::string dealerLine(const CTableStep::CPotWon& won, const std::string& locale);

class ITableDealer {
public:
    virtual ~ITableDealer() = default;

    // Seats a player (joins the next hand); false when the seat is taken or out of range.
    virtual bool seat(std::uint32_t seatIdx, std::uint32_t playerId,
                      const kel::base::CStringUtf8& nick, std::int64_t stack, bool bot,
                      std::uint32_t avatar) = 0;
    virtual std::uint32_t freeSeat() const = 0;
    virtual std::uint32_t seatOf(std::uint32_t playerId) const = 0;
    // At once between hands (the stack is returned), else at the end of the hand.
    virtual std::optional<std::int64_t> standUp(std::uint32_t playerId) = 0;
    virtual std::vector<std::pair<std::uint32_t, std::int64_t>> takeLeavers() = 0;
    virtual void closeHand() = 0;
    // A tournament's level, its blinds and ante from the next hand on (poker tournaments);
    // other games keep their stakes.
    virtual void setLevel(std::uint32_t /*level*/, std::int64_t /*smallBlind*/,
                          std::int64_t /*bigBlind*/, std::int64_t /*ante*/) {}
    virtual bool addChips(std::uint32_t playerId, std::int64_t amount) = 0;
    // A tournament's break between hands (poker): no hand starts until a type of 'N' ends it.
    virtual void setPause(std::int32_t /*type*/, std::int32_t /*seconds*/) {}
    // Sitting out and back (poker, rummy); false when refused.
    virtual bool setAway(std::uint32_t /*playerId*/, bool /*away*/) { return false; }
    virtual bool isAway(std::uint32_t /*playerId*/) const { return false; }
    // Seated but out of the hand being played: folded, or not dealt in (poker).
    virtual bool outOfHand(std::uint32_t /*playerId*/) const { return false; }

    // The next step, or nothing while the table waits (for a human, or for players).
    virtual std::optional<CTableStep> advance() = 0;
    // A human's PlayEx: refused (nothing) when it is not his turn or not allowed.
    virtual std::optional<CTableStep> act(std::uint32_t playerId, std::int32_t actionCode,
                                          std::int64_t funds,
                                          const std::vector<std::int32_t>& cardIndexes) = 0;
    // The human to act ran out of time: the room acts for him.
    virtual std::optional<CTableStep> timeOut() = 0;
    // A player's table command (PlayerCommand); nothing when it changes nothing the table
    // shows.
    virtual std::optional<CTableStep> command(std::uint32_t /*playerId*/,
                                              std::int32_t /*command*/) {
        return std::nullopt;
    }
    virtual std::uint32_t humanToAct() const = 0;
    // A player's answer to the insurance offered him (poker): refused (nothing) when none
    // waits for him or the answer does not fit it.
    virtual std::optional<CTableStep> insure(std::uint32_t /*playerId*/, std::uint32_t /*potIdx*/,
                                             std::int64_t /*amount*/,
                                             const std::vector<std::int32_t>& /*outs*/) {
        return std::nullopt;
    }
    // The table now, without events.
    virtual CTableStep snapshot() const = 0;
    // A seated player's chips as the room lists them (0 for an empty seat): his stack, but
    // during a hand he is still in, the stack he began it with, since what he put in the pot
    // is his until the hand is decided.
    virtual std::int64_t listedChips(std::uint32_t seatIdx) const = 0;
    virtual std::uint32_t handsCompleted() const = 0;
    // The chips the winners took over those hands: each hand's pot (a bet nobody called, given
    // back, is none of it).
    virtual std::int64_t potsWon() const = 0;
    virtual bool betweenHands() const = 0;
    // Every stack, bet and pot at the table.
    virtual std::int64_t chipsOnTable() const = 0;
    // The rake the room took over those hands (poker's cash tables).
    virtual std::int64_t rakeTaken() const { return 0; }
};

// The poker dealer behind the room's interface.
std::unique_ptr<ITableDealer> makePokerTable(const CDealerTable& table, std::uint64_t seed,
                                             std::uint32_t firstGameId);

// What the card games (Chinese poker, rummy) share: seats with their players and stacks, one
// hand at a time, players who leave during a hand going after it, and a seeded shuffle.
class CCardTable : public ITableDealer {
public:
    CCardTable(std::uint32_t tableId, std::uint32_t seats, std::uint64_t seed,
               std::uint32_t firstGameId);

    bool seat(std::uint32_t seatIdx, std::uint32_t playerId, const kel::base::CStringUtf8& nick,
              std::int64_t stack, bool bot, std::uint32_t avatar) override;
    std::uint32_t freeSeat() const override;
    std::uint32_t seatOf(std::uint32_t playerId) const override;
    std::optional<std::int64_t> standUp(std::uint32_t playerId) override;
    std::vector<std::pair<std::uint32_t, std::int64_t>> takeLeavers() override;
    bool addChips(std::uint32_t playerId, std::int64_t amount) override;
    std::uint32_t handsCompleted() const override { return m_handsCompleted; }
    std::int64_t potsWon() const override { return m_potsWon; }
    // The stakes move at a hand's results only.
    std::int64_t listedChips(std::uint32_t seatIdx) const override;
    std::int64_t chipsOnTable() const override;

protected:
    struct CPlayer {
        std::uint32_t playerId = 0;
        kel::base::CStringUtf8 nick;
        std::uint32_t avatar = 0;
        bool bot = false;
        bool leaving = false;
        bool inHand = false;
        // Sitting out: dealt no hand until back (the rummy table's away seat).
        bool away = false;
        std::int64_t stack = 0;
    };

    bool occupied(std::uint32_t seat) const { return m_players[seat].playerId != 0; }
    // Players with chips who may start a hand.
    std::vector<std::uint32_t> readySeats() const;
    // Whether the seat's player may be dealt the next hand besides having chips (a Chinese
    // batch deals only those who said they play it).
    virtual bool dealsIn(std::uint32_t /*seat*/) const { return true; }
    // Leavers go; the seats of the others are out of the hand.
    void releaseSeats();
    std::uint32_t random(std::uint32_t bound);
    template <class T>
    void shuffle(std::vector<T>& deck) {
        for (std::size_t i = deck.size(); i > 1; --i)
            std::swap(deck[i - 1], deck[random(static_cast<std::uint32_t>(i))]);
    }
    // The base seat of a player for a state: id, nick, avatar, stack and whether dealt in.
    void fillSeat(Zevaz::CClientSeat& seat, std::uint32_t index) const;

    // The seats after `from` round the table (`from` last) that `wanted` accepts, in turn.
    std::vector<std::uint32_t> seatsAfter(std::uint32_t from,
                                          const std::function<bool(std::uint32_t)>& wanted) const;
    // The first of them; kNoSeat when there is none.
    std::uint32_t nextSeat(std::uint32_t from,
                           const std::function<bool(std::uint32_t)>& wanted) const;
    // The room's players short of chips between hands get a fresh stack.
    void topUpRoomPlayers(std::int64_t below, std::int64_t stack);

    enum class Start { kKeepWaiting, kShowWaiting, kStarted };
    // With two ready players a hand starts: a new game id, the ready players dealt in and the
    // button on the next of them. With fewer the table shows its waiting state once.
    Start beginHand();
    // The game id a state shows: the hand's, or before the table's first hand the one to come;
    // a table's state always names a game.
    std::uint32_t shownGameId() const { return m_gameId != 0 ? m_gameId : m_nextGameId; }

    const std::uint32_t m_tableId;
    std::vector<CPlayer> m_players;
    std::uint32_t m_handsCompleted = 0;
    std::int64_t m_potsWon = 0;
    std::uint32_t m_nextGameId;
    std::uint32_t m_gameId = 0;
    std::uint32_t m_dealer = Zevaz::kNoSeat;

private:
    bool m_waitingShown = false;
    std::mt19937_64 m_random;
    std::vector<std::pair<std::uint32_t, std::int64_t>> m_leavers;
};

}  // namespace vztest
