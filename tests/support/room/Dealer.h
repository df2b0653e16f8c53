#pragma once

// The dealer of one poker table of the local room: seats, blinds, the deal, betting rounds with
// no-limit and pot-limit bets, the showdown decided by the hand evaluator, pots and side pots.
// The game's rules (cards dealt, board, draws, discards, the deck, a low half of the pot) come
// from the game library's parameters of its letter: hold'em and its relatives, the omaha family
// (drawmaha's draw after the flop too), stud and the draw games; a mixed table deals several of
// them in turn. At a room's table a player whose hand wins nothing at the showdown chooses to show
// or muck it, as a room asks the client; scripted hands open every hand. Every change comes out as
// a step: the whole table as the room sees it (every card face up) and the animation events that
// lead to it from the step before, in the order the client's game state replays them. viewFor()
// turns a step's table into what one player may see. Decisions of the room's own players come from
// a seeded policy, so a seed replays a session. Not thread-safe: the room calls it under its own
// lock.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/events/AnimationEvent.h"
#include "game/handeval/Combination.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "game/state/HandResults.h"

namespace vztest {

struct CDealerTable {
    std::uint32_t tableId = 0;
    std::int32_t gameType = 'H';  // a letter of the board, draw or stud games, or '#' mixed
    std::int32_t potType = 'U';   // 'U' no limit or 'P' pot limit
    std::int64_t smallBlind = 5;
    std::int64_t bigBlind = 10;
    // At a blinds game, what every seat dealt posts before the blinds (a tournament level's
    // ante); at stud the ante in place of the one its stakes give, none while 0.
    std::int64_t ante = 0;
    std::uint32_t seats = 6;
    bool tournament = false;  // chips are never topped up (the room's players re-buy otherwise)
    // The tournament played and its level (0 for the first), told with every state.
    std::uint32_t tournamentId = 0;
    std::uint32_t level = 0;
    // A player's time to act, told with every turn: a client offers no actions without it.
    std::uint32_t secondsPerMove = 30;
    // At the showdown the winners' hands are opened and each other player with chips left is
    // asked in turn to show or muck his (an all-in hand is always opened); otherwise every
    // hand is opened at once.
    bool losersChoose = false;
    // The room's rake: this share of each pot, at most rakeCap a hand, taken as the pots are
    // paid; none while either is 0 (play money, tournaments).
    double rakePart = 0.0;
    std::int64_t rakeCap = 0;
    // A table the room's players lose at (hold'em): the first human dealt in gets the two red
    // aces under a board of the black aces that makes no flush, and the room's players call
    // whatever a human bets, so that he wins every hand he plays to its end.
    bool humansWin = false;
    // All-in insurance (hold'em cash tables): once no more bets can follow while cards are to
    // come to two hands, the room offers the player ahead, when a human who asked for it, an
    // insurance of the pot against the cards that would beat him. The odds a count of outs
    // pays, by count (none where missing or below 0).
    bool insurance = false;
    std::vector<float> insuranceOdds;
    // The room's promotions: a full house or better that loses at the showdown takes the
    // bad-beat jackpot, a pot won with four of a kind or better the gold hand's prize (minor
    // units; none while 0). Both are paid to the stacks with the pot.
    std::int64_t badBeatJackpot = 0;
    std::int64_t goldHandPrize = 0;
    // Hands that show the insurance and the promotions (hold'em): the first human dealt in
    // holds two red aces against a room player's red kings, who calls whatever the human bets.
    // Odd hands: a rainbow flop of low cards and a king on the turn, the two kings the
    // human's insurance buys against. Even hands: a board that gives his aces four of a kind
    // over the kings' four, the gold hand over a bad beat.
    bool insuranceDeals = false;
    // Tables that share one numbering (a fast-fold pool's tables) take their game ids from it,
    // rising across them as a room numbers its hands as it deals them; without it a table
    // numbers its own from its first game id.
    std::shared_ptr<std::uint32_t> gameNumbers;
};

// Player action codes the dealer accepts from a player (the blinds are in the game library).
namespace action {
constexpr std::int32_t kFold = 1;
constexpr std::int32_t kCheck = 2;
constexpr std::int32_t kCall = 3;
constexpr std::int32_t kBet = 8;
constexpr std::int32_t kRaise = 9;
// The antes (stud, Turkish poker, a tournament level's) and stud's bring-in, posted by the
// dealer.
constexpr std::int32_t kAnte = 4;
constexpr std::int32_t kBringIn = 5;
constexpr std::int32_t kShowCards = 10;
constexpr std::int32_t kMuck = 11;
// Draw games: the chosen cards are changed, or none; pineapple's one card thrown away.
constexpr std::int32_t kDiscard = 18;
constexpr std::int32_t kStandPat = 19;
}  // namespace action

class CDealer {
public:
    // What the player to act may add to his bet; at the showdown, show or muck.
    struct CChoices {
        std::set<std::int32_t> actions;
        // Draws: how many cards may be changed (pineapple: exactly this many).
        std::uint32_t minCards = 0;
        std::uint32_t maxCards = 0;
        std::int64_t call = 0;      // to call (0: check)
        std::int64_t minRaise = 0;  // least addition for a bet or raise; 0 when none allowed
        std::int64_t maxRaise = 0;  // most addition
    };
    struct CStep {
        Zevaz::CClientGameState table;
        std::vector<Zevaz::CAnimationEvent> events;
        std::vector<bool> shown;  // per seat: cards open to everyone
        // Per seat: the hand it holds now, named (empty before it has a whole one); the low
        // half's too at a split game. Each player is told his own.
        std::vector<kel::base::CStringUtf8> highNames;
        std::vector<kel::base::CStringUtf8> lowNames;
        CChoices choices;  // of the seat to act, if any
        // The insurance the room offers with the step, and the player it is offered to.
        std::optional<Zevaz::CInsuranceOffer> offer;
        std::uint32_t offerTo = 0;
        // The promotions the hand's results pay: the bad-beat jackpot ('J') and the gold
        // hand ('G'), each to a player with the hand that won it.
        struct CAward {
            std::int32_t kind = 0;
            std::uint32_t playerId = 0;
            kel::base::CStringUtf8 nick;
            std::int64_t amount = 0;
            kel::base::CStringUtf8 combination;
        };
        std::vector<CAward> awards;
        // What the room tells its log of the step: the offer made, the stacks the
        // insurance and the promotions left.
        std::vector<std::string> notes;
        // Lines the room's record of the hand takes from the step after its events: the
        // insurance bought and what it paid.
        std::vector<std::string> reportLines;
    };

    // Game ids of this table start at firstGameId and grow by one per hand.
    CDealer(const CDealerTable& table, std::uint64_t seed, std::uint32_t firstGameId);

    const CDealerTable& table() const { return m_table; }

    // Seats a player (joins the next hand); false when the seat is taken or out of range.
    bool seat(std::uint32_t seatIdx, std::uint32_t playerId, const kel::base::CStringUtf8& nick,
              std::int64_t stack, bool bot, std::uint32_t avatar);
    // A free seat, or kNoSeat.
    std::uint32_t freeSeat() const;
    std::uint32_t seatOf(std::uint32_t playerId) const;
    // The player leaves: at once between hands (the stack is returned), else folded when the
    // turn comes and gone after the hand (takeLeavers returns the stack then).
    std::optional<std::int64_t> standUp(std::uint32_t playerId);
    // Players who left during the last hand, with the stacks they took.
    std::vector<std::pair<std::uint32_t, std::int64_t>> takeLeavers();
    // Ends the last hand's stay at the table when its results are out: leavers go (see
    // takeLeavers) and the next hand waits for advance().
    void closeHand();
    // A tournament's level from the next hand on: its number, blinds and ante.
    void setLevel(std::uint32_t level, std::int64_t smallBlind, std::int64_t bigBlind,
                  std::int64_t ante);
    // Adds chips to a seated player's stack between hands; false during a hand.
    bool addChips(std::uint32_t playerId, std::int64_t amount);
    // A tournament's break between hands (its pause type and the seconds it lasts, shown with
    // every state): no hand starts until it ends with a type of 'N'.
    void setPause(std::int32_t type, std::int32_t seconds) {
        m_pauseType = type;
        m_pausedSeconds = type == 'N' ? -1 : seconds;
    }
    // The player sits out (dealt no hand from the next one on, his seat marked) or comes back;
    // false when he has no seat.
    bool setAway(std::uint32_t playerId, bool away);
    bool isAway(std::uint32_t playerId) const;
    // Seated while a hand is played without being in it: he folded, or was not dealt in.
    bool outOfHand(std::uint32_t playerId) const;

    // The next step, or nothing while the table waits: for a human player to act, or for two
    // players with chips. Bots act here; a new hand starts after the last one's results.
    std::optional<CStep> advance();
    // A human decision: funds is what the player adds to his bet (bet and raise), cardIndexes
    // the places in his hand of the cards he changes or throws away; refused (nothing) when it
    // is not that player's turn or the action, amount or cards are not allowed.
    std::optional<CStep> act(std::uint32_t playerId, std::int32_t actionCode, std::int64_t funds,
                             bool timedOut = false,
                             const std::vector<std::int32_t>& cardIndexes = {});
    // The player whose turn it is, when a human (also the one an insurance is offered to);
    // 0 otherwise.
    std::uint32_t humanToAct() const;
    // The player's standing choice of the insurance (PlayerCommand 35 on, 36 off).
    void setInsurance(std::uint32_t playerId, bool on);
    // The answer to the offer open now: the pot's index, the amount insured (0 declines) and
    // the outs insured, each an out of the offer; refused (nothing) when no offer waits for
    // that player or the answer does not fit it. A time-out declines.
    std::optional<CStep> insure(std::uint32_t playerId, std::uint32_t potIdx, std::int64_t amount,
                                const std::vector<std::int32_t>& outs);
    // What the insurances took less what they paid, over the hands so far (the room's).
    std::int64_t insuranceTaken() const { return m_insuranceTaken; }
    // What the player to act may do when it is a time-out: check when possible, else fold;
    // at the showdown, muck; at a draw, stand pat (pineapple: the last card goes).
    std::int32_t timeoutAction() const;

    // The next hand deals these seats these cards and opens this board, card by card; every
    // other card (the other seats', the draws') comes from the shuffled rest of the deck. A
    // settled hand of known cards, for the room's tests.
    void fixNextDeal(std::map<std::uint32_t, std::vector<Zevaz::CardCode>> holeCards,
                     std::vector<Zevaz::CardCode> board);

    // The table as the player in clientSeat sees it (kNoSeat: an observer): other players'
    // cards hidden unless shown, and the player's own choices when it is his turn.
    static Zevaz::CClientGameState viewFor(const CStep& step, std::uint32_t clientSeat);
    // The table now, without events (for a player who just arrived).
    CStep snapshot() const { return step({}); }

    std::uint32_t handsCompleted() const { return m_handsCompleted; }
    // The pots of those hands added up, as their winners took them (the rake aside).
    std::int64_t potsWon() const { return m_potsWon; }
    // The rake of those hands added up.
    std::int64_t rakeTaken() const { return m_rakeTaken; }
    // No hand is being played: before the first, or its results are out.
    bool betweenHands() const { return m_phase == Phase::kIdle || m_phase == Phase::kResults; }
    // Chips on the table: every stack, bet and the pot (the rake taken is the room's).
    std::int64_t chipsOnTable() const;
    // A seat's chips as the room lists them: the stack, and for a player still in the hand
    // before its results, what he put in it too (0 for an empty seat or one out of range).
    std::int64_t listedChips(std::uint32_t seat) const;

private:
    enum class Phase {
        kIdle,
        kOpening,
        kStarting,
        kBetting,
        kDrawing,
        kRoundOver,
        kShowdown,
        kResults,
        kInsurance  // an offer waits for its answer before the next card
    };
    // What follows the first betting round, street by street.
    enum class Street { kBoard, kDraw, kDiscard, kUpCard, kDownCard };

    struct CSeatPlay {
        std::uint32_t playerId = 0;
        kel::base::CStringUtf8 nick;
        std::uint32_t avatar = 0;
        bool bot = false;
        std::int64_t stack = 0;
        std::int64_t bet = 0;    // this betting round
        std::int64_t total = 0;  // this hand
        bool inHand = false;
        bool folded = false;
        bool acted = false;
        bool leaving = false;
        bool away = false;
        bool shown = false;
        bool drew = false;  // at the draw of this street
        std::vector<Zevaz::CardCode> cards;
    };

    bool occupied(std::uint32_t seat) const { return m_seats[seat].playerId != 0; }
    std::uint32_t nextSeat(std::uint32_t from, bool (CDealer::*test)(std::uint32_t) const) const;
    bool canStart(std::uint32_t seat) const;
    bool inHandSeat(std::uint32_t seat) const;
    bool canAct(std::uint32_t seat) const;
    std::uint32_t contenders() const;
    std::uint32_t actors() const;
    std::int64_t pot() const;
    CChoices choicesOf(std::uint32_t seat) const;

    std::optional<CStep> startHand();
    void finishHand();
    CStep dealHand();
    // A table whose players ante instead of posting blinds (Turkish poker).
    bool antesOnly() const;
    // The game's rules at the table's stakes.
    void applyStakes();
    void dealOwnCards(std::vector<Zevaz::CAnimationEvent>& events);
    // Every seat dealt antes, all in when he holds less; the antes go to the pot at once.
    void postAntes(std::vector<Zevaz::CAnimationEvent>& events);
    // A blind of the stake or the seat's last chips; none from a seat all in on the ante.
    std::int64_t postBlind(std::uint32_t seat, std::int32_t code, std::int64_t stake,
                           std::vector<Zevaz::CAnimationEvent>& events);
    // Stud: antes, two cards down and one up, the lowest up card bringing in.
    CStep dealStud();
    // Orders the hands showing at stud: the greatest acts first.
    std::int64_t showingKey(std::uint32_t seat) const;
    bool roundComplete() const;
    CStep apply(std::uint32_t seat, std::int32_t actionCode, std::int64_t added, bool timedOut);
    CStep endRound();
    // A betting round after the board or a draw: the first to act sits after the button.
    void startBetting(std::vector<Zevaz::CAnimationEvent>& events);
    // The next seat to choose becomes the one to act (none when all chose).
    void askNextToChoose(std::vector<Zevaz::CAnimationEvent>& out);
    // The seat to act at the showdown shows or mucks; the next one is asked after it.
    CStep showOrMuck(std::uint32_t seat, bool show, bool timedOut);
    CStep results();
    // ---- insurance and promotions (DealerInsurance.cpp) ----
    // The offer due before the next card, with the table paused for it; nothing when none is.
    std::optional<CStep> offerInsurance();
    // The insurances bought against the card just dealt: each out that came pays.
    void settleInsurance(Zevaz::CardCode card, std::vector<std::string>& reportLines);
    // At the results: the insurances' money and the promotions' prizes to the stacks.
    void payInsuranceAndAwards(std::vector<CStep::CAward>& awards, std::vector<std::string>& notes);
    void fixInsuranceDeal();
    CStep botAction();
    // A room's player shows a losing hand of two pair or better and mucks a weaker one.
    bool botShows(std::uint32_t seat) const;
    void postBet(std::uint32_t seat, std::int64_t amount, std::vector<Zevaz::CAnimationEvent>& out);
    void moveToNextActor(std::vector<Zevaz::CAnimationEvent>& out);
    void collectBets(std::vector<Zevaz::CAnimationEvent>& out);
    // (amount, eligible seats) of every pot of the hand so far.
    std::vector<std::pair<std::int64_t, std::vector<std::uint32_t>>> pots() const;
    // The rake. It is due once the hand saw its flop (at a game without a board: its first
    // street after the first betting round): no flop, no drop.
    bool rakeDue() const;
    // Decides the rake of each of these pots, in pot order, for takeRake: the table's share of
    // each until the hand's cap is reached; returns the pots less it.
    std::vector<std::int64_t> decideRake(std::vector<std::int64_t> pots);
    // The rake decided goes from the pots to the room, a pot-to-rake event a pot.
    void takeRake(std::vector<Zevaz::CAnimationEvent>& out);
    Zevaz::CardCode draw();
    // The next board card: the fixed deal's while it has one.
    Zevaz::CardCode drawBoardCard();
    // The fixed deal's cards leave the shuffled deck and are this hand's to deal.
    void takeFixedCards();
    // A table the humans win: the next deal fixed for the first human dealt in.
    void fixHumansWin();
    // A human in the hand has bet the most of this betting round.
    bool humanBetsMost() const;
    // A seat's next own card: the fixed deal's while it has one.
    Zevaz::CardCode drawOwnCard(std::uint32_t seat);
    std::uint32_t boardSize() const;
    std::uint32_t holeCards() const;
    std::int32_t strengthOf(std::uint32_t seat) const;
    Zevaz::CCombination bestHandOf(std::uint32_t seat) const;
    std::int64_t strengthKeyOf(std::uint32_t seat) const;
    // The hand that plays for a split game's second half: the best low, nothing when it has
    // none that qualifies; at drawmaha, whose second half goes to the best five-card draw
    // hand, the player's own five cards ranked high.
    std::optional<Zevaz::CCombination> bestLowOf(std::uint32_t seat) const;
    // Orders second-half hands: the smaller takes the half (a low's key, a draw hand's
    // negated).
    static std::int64_t secondHalfKey(const Zevaz::CCombination& hand);
    // Drawmaha's draw hand: the seat's five own cards ranked high; nothing without them.
    std::optional<Zevaz::CCombination> drawHandOf(std::uint32_t seat) const;
    bool splitsPot() const;
    // The seat holds cards enough to make a whole hand.
    bool madeHand(std::uint32_t seat) const;
    // Shares of one pot between the winners, odd chips to the first after the button.
    void share(std::int32_t potIndex, std::int64_t amount, std::vector<std::uint32_t> winners,
               std::map<std::uint32_t, std::int64_t>& won);
    // Draws: the seats still to choose, in turn after the button, and a room player's choice.
    void startDraw(std::vector<Zevaz::CAnimationEvent>& out);
    CStep changeCards(std::uint32_t seat, std::int32_t actionCode,
                      const std::vector<std::int32_t>& cardIndexes, bool timedOut);
    std::vector<std::int32_t> botDiscards(std::uint32_t seat) const;
    kel::base::CStringUtf8 mnemonicOf(std::uint32_t seat) const;
    kel::base::CStringUtf8 lowMnemonicOf(std::uint32_t seat) const;
    kel::base::CStringUtf8 mnemonicText(const Zevaz::CCombination& hand, bool low) const;
    Zevaz::CClientGameState render() const;
    CStep step(std::vector<Zevaz::CAnimationEvent> events) const;
    std::uint32_t random(std::uint32_t bound);

    CDealerTable m_table;
    std::mt19937_64 m_random;
    std::vector<CSeatPlay> m_seats;
    Phase m_phase = Phase::kIdle;
    std::int32_t m_tableState = 0;
    std::uint32_t m_gameId = 0;
    std::uint32_t m_handsCompleted = 0;
    std::int64_t m_potsWon = 0;
    std::int64_t m_rakeTaken = 0;
    // This hand's rake: taken so far (the desk shows it), and decided at the showdown by pot.
    std::int64_t m_rake = 0;
    std::vector<std::int64_t> m_potRakes;
    std::uint32_t m_dealer = Zevaz::kNoSeat;
    std::uint32_t m_smallBlindSeat = Zevaz::kNoSeat;
    std::uint32_t m_bigBlindSeat = Zevaz::kNoSeat;
    std::uint32_t m_active = Zevaz::kNoSeat;
    std::uint32_t m_round = 0;
    std::int64_t m_currentBet = 0;
    std::int64_t m_lastRaise = 0;
    std::int64_t m_collected = 0;  // bets already in the pot
    // The game dealt now: the table's, or at a mixed table ('#') each of its games in turn.
    void setGame(std::int32_t gameType);
    bool m_mixed = false;
    std::uint32_t m_mixedHand = 0;  // of the game's turn, from 1
    Zevaz::CGameParameters m_rules;
    std::vector<Street> m_streets;
    std::size_t m_street = 0;  // streets done after the first betting round
    // Seats still to draw after the one to act, in turn.
    std::vector<std::uint32_t> m_toDraw;
    std::vector<Zevaz::CardCode> m_deck;
    // Cards changed at the draws: shuffled into a deck that runs out.
    std::vector<Zevaz::CardCode> m_muck;
    std::vector<Zevaz::CardCode> m_board;
    // The next hand's fixed cards (fixNextDeal), and this hand's still to deal.
    std::map<std::uint32_t, std::vector<Zevaz::CardCode>> m_fixedHoles;
    std::vector<Zevaz::CardCode> m_fixedBoard;
    std::map<std::uint32_t, std::vector<Zevaz::CardCode>> m_holesToDeal;
    std::vector<Zevaz::CardCode> m_boardToCome;  // the next card last
    bool m_waitingShown = false;
    std::int32_t m_pauseType = 'N';
    std::int32_t m_pausedSeconds = -1;
    std::uint32_t m_nextGameId;
    // The id the table's next hand takes: its own count's or the shared numbering's.
    std::uint32_t& nextGameId();
    std::uint32_t nextGameId() const;
    // Shares decided at the showdown: (pot index, seat, amount).
    std::vector<std::tuple<std::int32_t, std::uint32_t, std::int64_t>> m_payouts;
    // Seats still to choose at the showdown after the one to act, in turn.
    std::vector<std::uint32_t> m_toChoose;
    std::vector<std::pair<std::uint32_t, std::int64_t>> m_leavers;
    // Insurance: who asked for it, the offer open and the street it was made before, the
    // insurances bought this hand and what each seat's come to (premiums less payouts).
    std::set<std::uint32_t> m_insuranceWanted;
    std::optional<Zevaz::CInsuranceOffer> m_offer;
    std::size_t m_offeredStreet = static_cast<std::size_t>(-1);
    struct CInsured {
        std::uint32_t seat = Zevaz::kNoSeat;
        std::int64_t amount = 0;
        std::vector<Zevaz::CardCode> outs;
        float odds = 0.0f;
        bool settled = false;  // its card has come
    };
    std::vector<CInsured> m_insured;
    std::map<std::uint32_t, std::int64_t> m_insurancePaid;
    std::int64_t m_insuranceTaken = 0;
};

}  // namespace vztest
