#pragma once

// The dealer of a Chinese-poker table of the local room. "N": thirteen cards to each player,
// who in turn arranges them into a front row of three, a middle and a back row of five (PlayEx
// 21 with the card indexes of the rows, -1 between them). The open-face games deal five cards
// first and then a few at a time, round by round, each player in turn adding the new cards to
// his rows, which stay as they are placed: "F" one card a round, "U" four, the pineapple games
// "I", "L" and "M" three of which one is thrown away. Placed cards lie face up, the discards
// face down. Then the rows are shown, each pair
// of players compares them row by row (a point a row, three more for all three, a fouled hand
// losing every row) and the points are paid at the table's point value (its small blind), at
// most a loser's stack. The room's players, and a player whose time ran out, arrange their
// best five cards behind and the next best five in the middle, and in the open-face games
// spread each deal over the rows as a careful player would (openFaceRows).
//
// A table of batches plays its games a batch at a time. Before each batch, with the table
// waiting and no game of a batch under way, every seated player with chips is asked whether he
// plays it (his seat shows the question, and his answer once given). The room's players answer
// at once, as does a player who turned the automatic answer on; the others answer with the
// confirm command. A player who does not answer in his time sits the batch out. The batch
// begins once every asked player has answered, with those who play it, when they are two at
// least; fewer, and the question is asked again. Players who sit down during a batch wait for
// the next one.

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "game/state/ClientGameState.h"
#include "tests/support/room/TableDealer.h"

namespace vztest {

class CChineseDealer : public CCardTable {
public:
    static constexpr std::int32_t kArrange = Zevaz::player_action::kChinesePlay;

    // Player commands the table answers: he plays the coming batch, and the automatic answer
    // on and off.
    static constexpr std::int32_t kConfirmPlaying = 14;
    static constexpr std::int32_t kAutoConfirmOn = 32;
    static constexpr std::int32_t kAutoConfirmOff = 33;
    // The games of a batch at the local room's tables: few, so that a batch is soon over.
    static constexpr std::uint32_t kRoomBatchGames = 3;

    // batchGames 0: no batches, each hand starts as soon as two players can play it.
    CChineseDealer(const Zevaz::CTableInfo& table, std::uint64_t seed, std::uint32_t firstGameId,
                   std::uint32_t secondsPerMove, std::uint32_t batchGames = 0);

    void closeHand() override;
    std::optional<CTableStep> advance() override;
    std::optional<CTableStep> act(std::uint32_t playerId, std::int32_t actionCode,
                                  std::int64_t funds,
                                  const std::vector<std::int32_t>& cardIndexes) override;
    std::optional<CTableStep> timeOut() override;
    std::optional<CTableStep> command(std::uint32_t playerId, std::int32_t command) override;
    std::uint32_t humanToAct() const override;
    CTableStep snapshot() const override { return step({}); }
    bool betweenHands() const override {
        return m_phase == Phase::kIdle || m_phase == Phase::kResults || m_phase == Phase::kAsking;
    }

    // The time a player has to set his cards: the room's time to act, and at least a minute
    // for thirteen cards placed by hand.
    static std::uint32_t arrangeSeconds(std::uint32_t turnSeconds) {
        return std::max<std::uint32_t>(turnSeconds, 60);
    }
    // The rows of an arrangement by card indexes (front, -1, middle, -1, back) of 13 cards;
    // nothing when the indexes are no such arrangement.
    static std::optional<std::array<std::vector<std::size_t>, 3>> rowsOf(
        const std::vector<std::int32_t>& cardIndexes);
    // The cards each deal of the game brings a player (13 at once for "N").
    static std::vector<std::size_t> dealSizes(std::int32_t gameType);
    // The new cards of a deal placed by card indexes into rows that already hold `placed`
    // cards (front, middle, back), as positions among the new cards: each new card at most
    // once, `keep` of them, no row over its size; nothing otherwise. The indexes count the
    // placed cards first, then the new ones.
    static std::optional<std::array<std::vector<std::size_t>, 3>> newRowsOf(
        const std::vector<std::int32_t>& cardIndexes, const std::array<std::size_t, 3>& placed,
        std::size_t newCards, std::size_t keep);
    // The arrangement of the room's players: positions of the front, middle and back rows.
    static std::array<std::vector<std::size_t>, 3> botRows(
        const std::vector<Zevaz::CardCode>& cards);
    // Where the room's players put the cards of an open-face deal into rows that hold
    // `placed` (front, middle, back): positions among `dealt`, `keep` of them (the one left
    // out is thrown away). Each choice is weighed by what its rows make now, pairs and better
    // kept together, with a row that beats the one below it (a foul in the making) counting
    // against it the more, the less room the lower row has left to mend it. At 2-7 pineapple
    // the middle is kept low and unpaired, and only the back has to beat the front.
    static std::array<std::vector<std::size_t>, 3> openFaceRows(
        std::int32_t gameType, const std::array<std::vector<Zevaz::CardCode>, 3>& placed,
        const std::vector<Zevaz::CardCode>& dealt, std::size_t keep);
    // Points the first hand wins from the second (negative: loses) at the game; each hand as
    // its three rows, front first. At 2-7 pineapple ("L") the middle row ranks as a 2-7 low
    // and a hand is fouled unless its back beats its front and its middle is a low of ten or
    // better; at the other games each row must match or beat the one above it.
    static std::array<std::int32_t, 3> rowPoints(std::int32_t gameType,
                                                 const Zevaz::CCardsSet& first,
                                                 const Zevaz::CCardsSet& second);
    static bool fouled(std::int32_t gameType, const Zevaz::CCardsSet& hand);
    // A row's hand under the game's rules, and its name as the players read it.
    static Zevaz::CCombination rowHand(std::int32_t gameType, std::size_t row,
                                       const std::vector<Zevaz::CardCode>& cards);
    static kel::base::CStringUtf8 rowName(std::int32_t gameType, std::size_t row,
                                          const std::vector<Zevaz::CardCode>& cards);
    // The next hand deals each of these seats these cards, in the order dealt; the others come
    // from the shuffled rest of the deck. A settled hand of known cards, for the room's tests.
    void fixNextDeal(std::map<std::uint32_t, std::vector<Zevaz::CardCode>> cards) {
        m_fixedCards = std::move(cards);
    }

protected:
    bool dealsIn(std::uint32_t seat) const override;

private:
    enum class Phase { kIdle, kAsking, kDealing, kArranging, kShowdown, kResults };

    struct CHand {
        std::vector<Zevaz::CardCode> dealt;  // the cards of this deal still to place
        std::array<std::vector<Zevaz::CardCode>, 3> placed;
        Zevaz::CCardsSet rows;  // the rows and the cards still to place
        bool arranged = false;  // this deal's cards are placed
        bool shown = false;
    };

    std::optional<CTableStep> startHand();
    // ---- batches (ChineseDealerBatch.cpp) ----
    // The next game: the batch's next, or the question before a new batch.
    std::optional<CTableStep> nextGame();
    // The question to every player who may play; the waiting table when they are fewer than two.
    std::optional<CTableStep> ask();
    // While asking: newly seated players asked too, and once every asked player answered, the
    // batch begun (or the question asked again).
    std::optional<CTableStep> whileAsking();
    std::optional<CTableStep> startBatch();
    // The asked seat of the player who has yet to answer; kNoSeat when there is none.
    std::uint32_t askedSeatOf(std::uint32_t playerId) const;
    CTableStep answered(std::uint32_t seat, bool plays);
    std::string named(std::uint32_t seat) const;
    CTableStep deal();
    // Rows as positions among the seat's cards of this deal; the rest are thrown away.
    CTableStep arrange(std::uint32_t seat, const std::array<std::vector<std::size_t>, 3>& rows);
    // The room's players' rows for the cards of this deal.
    std::array<std::vector<std::size_t>, 3> botPlacement(std::uint32_t seat) const;
    // The cards a player keeps of this deal.
    std::size_t keptOfDeal(std::uint32_t seat) const;
    void updateRows(CHand& hand) const;
    CTableStep showdown();
    CTableStep results();
    void finishHand();
    // The next seat after `from` that still arranges; kNoSeat when all are done.
    std::uint32_t nextToArrange(std::uint32_t from) const;
    std::int64_t pointValue() const;
    Zevaz::CClientGameState render() const;
    CTableStep step(std::vector<Zevaz::CAnimationEvent> events) const;

    Zevaz::CTableInfo m_info;
    std::uint32_t m_secondsPerMove;
    const std::uint32_t m_batchGames;
    // The game of the batch being played or last played (1 to m_batchGames); 0 before a batch.
    std::uint32_t m_batch = 0;
    enum class Answer { kNone, kAsked, kPlays, kSitsOut };
    struct CAsked {
        std::uint32_t playerId = 0;  // who was asked, 0: nobody
        Answer answer = Answer::kNone;
    };
    std::vector<CAsked> m_asked;
    // The players of the batch under way, by seat (0: none).
    std::vector<std::uint32_t> m_batchPlayers;
    // The players who answer the question by themselves.
    std::set<std::uint32_t> m_autoConfirm;
    Phase m_phase = Phase::kIdle;
    std::int32_t m_tableState = 0;
    std::uint32_t m_round = 0;
    std::vector<std::size_t> m_deals;  // the cards of each deal
    std::size_t m_deal = 0;            // the deal being placed
    std::vector<Zevaz::CardCode> m_deck;
    std::uint32_t m_active = Zevaz::kNoSeat;
    std::vector<CHand> m_hands;
    // The showdown's results, kept in the states until the next hand.
    std::vector<Zevaz::CChineseP2PResult> m_p2p;
    std::vector<Zevaz::CChinesePlayerHandResults> m_playerResults;
    std::vector<Zevaz::CChineseHandResults> m_handResults;
    kel::base::CStringUtf8 m_rowNames;
    // Money each seat wins (negative: pays) at the results.
    std::vector<std::int64_t> m_payments;
    // The next hand's fixed cards (fixNextDeal), and this hand's still to deal.
    std::map<std::uint32_t, std::vector<Zevaz::CardCode>> m_fixedCards;
    std::map<std::uint32_t, std::vector<Zevaz::CardCode>> m_cardsToDeal;
};

}  // namespace vztest
