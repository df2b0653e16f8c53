#pragma once

// The dealer of a rummy table of the local room (points "A", deals "V", pool "W"), with two decks
// and four jokers: thirteen cards each, a wild joker card (its rank is wild, a printed joker
// always; a joker as the wild card makes the aces wild) and the open deck's first card. In turn
// each player draws from the open (33) or the closed deck (34) or drops (32: 20 points before his
// first draw, 40 after), then discards (31) or finishes (35) one card by its index in the hand he
// was last sent. A finisher declares (30) his thirteen cards in groups (card indexes, -1
// between groups): sets of three or four of a rank in different suits and sequences of three
// or more of a suit, at least two sequences, one without a wild card; a declaration that is no
// such hand is refused. Then every other player declares in turn and scores the points of his
// cards outside melds (none count without a sequence free of wild cards and a second sequence;
// tens to aces 10, the others their value, wild cards 0; at most 80), which he pays the
// winner at the table's point value, at most his stack. The room's players group their cards
// greedily, draw the open card when it lowers their points and discard their costliest card.

#include <array>
#include <deque>
#include <set>

#include "game/state/RummyClientGameState.h"
#include "tests/support/room/TableDealer.h"

namespace vztest {

class CRummyDealer : public CCardTable {
public:
    enum Action : std::int32_t {
        kDeclare = 30,
        kDiscard = 31,
        kDrop = 32,
        kDrawOpen = 33,
        kDrawClosed = 34,
        kFinish = 35,
    };
    // The rummy table's phases as the client reads them.
    enum TableState : std::int32_t { kNoHand = 0, kPlaying = 2, kDeclaring = 3, kResults = 4 };
    static constexpr std::int32_t kMaxPoints = 80;
    // Deals rummy ("V") plays a match of two deals, pool rummy ("W") a pool that ends when a
    // player has taken 101 points; each keeps its hands' results and its players' scores
    // until then. Every hand is paid as in points rummy.
    static constexpr std::size_t kDealsPerMatch = 2;
    static constexpr std::int32_t kPoolOut = 101;

    CRummyDealer(const Zevaz::CTableInfo& table, std::uint64_t seed, std::uint32_t firstGameId,
                 std::uint32_t secondsPerMove);

    void closeHand() override;
    std::optional<CTableStep> advance() override;
    std::optional<CTableStep> act(std::uint32_t playerId, std::int32_t actionCode,
                                  std::int64_t funds,
                                  const std::vector<std::int32_t>& cardIndexes) override;
    std::optional<CTableStep> timeOut() override;
    std::uint32_t humanToAct() const override;
    // A player sitting out keeps his seat and is dealt no hand until he is back; the room acts
    // for him at once in a hand he was still dealt.
    bool setAway(std::uint32_t playerId, bool away) override;
    bool isAway(std::uint32_t playerId) const override;
    CTableStep snapshot() const override { return step({}); }
    bool betweenHands() const override {
        return m_phase == Phase::kIdle || m_phase == Phase::kResults;
    }
    // What the player to act may do now.
    std::set<std::int32_t> choices() const;

    // Melds, in cards; wild is the wild joker card (-1: only printed jokers are wild).
    static bool isWild(Zevaz::CardCode card, Zevaz::CardCode wild);
    static bool isSet(const std::vector<Zevaz::CardCode>& cards, Zevaz::CardCode wild);
    // pure: made without a wild card standing in for another.
    static bool isSequence(const std::vector<Zevaz::CardCode>& cards, Zevaz::CardCode wild,
                           bool pure);
    static std::int32_t cardPoints(Zevaz::CardCode card, Zevaz::CardCode wild);
    // Points of a hand in groups: a winning hand scores 0; without a pure sequence and a second
    // sequence every card counts; otherwise the cards outside melds; at most 80.
    static std::int32_t handPoints(const std::vector<std::vector<Zevaz::CardCode>>& groups,
                                   Zevaz::CardCode wild);
    static bool isWinningHand(const std::vector<std::vector<Zevaz::CardCode>>& groups,
                              Zevaz::CardCode wild);
    // The room's players' grouping of a hand: card positions in groups, the cards outside
    // melds last.
    static std::vector<std::vector<std::size_t>> botGroups(
        const std::vector<Zevaz::CardCode>& cards, Zevaz::CardCode wild);
    // Groups of card indexes (-1 between groups) covering every card of a hand of `count`
    // exactly once; nothing when they do not.
    static std::optional<std::vector<std::vector<std::size_t>>> groupsOf(
        const std::vector<std::int32_t>& cardIndexes, std::size_t count);

private:
    enum class Phase { kIdle, kDealing, kPlaying, kDeclaring, kResults };

    struct CHand {
        std::vector<Zevaz::CardCode> cards;
        std::vector<std::int32_t> groups;  // once declared
        bool drew = false;                 // has drawn in this hand
        bool dropped = false;
        bool declared = false;
        std::int32_t points = 0;
    };

    std::optional<CTableStep> startHand();
    CTableStep deal();
    CTableStep draw(std::uint32_t seat, bool open);
    CTableStep discard(std::uint32_t seat, std::size_t index);
    CTableStep finish(std::uint32_t seat, std::size_t index);
    CTableStep declare(std::uint32_t seat, const std::vector<std::vector<std::size_t>>& groups);
    CTableStep drop(std::uint32_t seat);
    CTableStep botTurn(std::uint32_t seat);
    CTableStep results(std::vector<Zevaz::CAnimationEvent> events);
    void finishHand();
    // Passes the turn to the next player in the hand; the events say so.
    void nextTurn(std::vector<Zevaz::CAnimationEvent>& events);
    std::uint32_t nextToDeclare(std::uint32_t from) const;
    std::uint32_t playersLeft() const;
    std::vector<std::vector<Zevaz::CardCode>> cardsOf(
        const std::vector<Zevaz::CardCode>& cards,
        const std::vector<std::vector<std::size_t>>& groups) const;
    std::int64_t pointValue() const;
    bool matchOver() const;
    // The score a seat shows.
    std::int32_t scoreOf(std::uint32_t seat) const;
    Zevaz::CRummyClientGameState render() const;
    CTableStep step(std::vector<Zevaz::CAnimationEvent> events) const;

    Zevaz::CTableInfo m_info;
    std::uint32_t m_secondsPerMove;
    Phase m_phase = Phase::kIdle;
    std::int32_t m_state = kNoHand;
    std::uint32_t m_active = Zevaz::kNoSeat;
    std::uint32_t m_winner = Zevaz::kNoSeat;
    std::vector<CHand> m_hands;
    std::vector<Zevaz::CardCode> m_closed;
    std::deque<Zevaz::COpenDeckEntry> m_open;
    Zevaz::CardCode m_wild = Zevaz::kHiddenCard;
    Zevaz::CardCode m_finishSlot = Zevaz::kHiddenCard;
    std::vector<Zevaz::CRummyHandResults> m_results;
};

}  // namespace vztest
