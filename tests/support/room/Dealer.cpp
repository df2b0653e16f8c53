/*
 * Plays poker hands at one table as a chain of steps, with bots and a seeded random source.
 * advance() does the next thing the phase allows, act() plays the awaited human's choice, and
 * their steps are built by step(), which pictures the table through render(). A hand goes from
 * kOpening and kStarting through rounds of kBetting or kDrawing, with kRoundOver between them, to
 * kShowdown and kResults; a pot won by folds skips the showdown. m_streets lists what is dealt
 * between the rounds and m_street counts the streets begun. Chips move from stack to bet, then to
 * m_collected, then to the winners.
 */
#include "tests/support/room/Dealer.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <string>

#include "game/handeval/CombinationFinder.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "tests/support/room/RoomScript.h"

namespace vztest {

using kel::base::CStringUtf8;
using Zevaz::CAnimationEvent;
using Zevaz::CardCode;
using Zevaz::CClientGameState;
using Zevaz::kNoSeat;
namespace anim = Zevaz::anim;
namespace seat_flags = Zevaz::seat_flags;

namespace {

using Zevaz::player_action::kBigBlind;
using Zevaz::player_action::kSmallBlind;
// A mixed table's games, each dealt for so many hands in turn.
constexpr const auto& kMixedGames = vztest::kRoomMixGames;
constexpr std::uint32_t kMixedHandsPerGame = 2;
// Bots below this many big blinds buy back up to the full stack between hands.
constexpr std::int64_t kBotRebuyBelow = 20;
// Both bot limits count big blinds, not chips. With a big blind of 10, finishHand() refills a bot
// holding less than 200 to 1000.
constexpr std::int64_t kBotStack = 100;

void add(std::vector<CAnimationEvent>& out, std::unique_ptr<CAnimationEvent> event) {
    out.push_back(std::move(*event));
}

}  // namespace

// The table id goes into the upper half of the seed, so tables given the same seed still shuffle
// differently. m_mixed has to be read from the table handed in: setGame() overwrites
// m_table.gameType with the first real game of the mix, after which '#' is no longer there to be
// found.
CDealer::CDealer(const CDealerTable& table, std::uint64_t seed, std::uint32_t firstGameId)
    : m_table(table),
      m_random(seed ^ (static_cast<std::uint64_t>(table.tableId) << 32)),
      m_seats(table.seats),
      m_mixed(table.gameType == '#'),
      m_nextGameId(firstGameId) {
    setGame(m_mixed ? kMixedGames[0] : table.gameType);
}

// With gameNumbers set, the number lives outside the dealer and is shared with whoever else counts
// through that pointer, so it must outlive this object. The reference lets startHand() take a
// number and move the counter on in one go; the const form lets render() look without taking.
std::uint32_t& CDealer::nextGameId() {
    return m_table.gameNumbers ? *m_table.gameNumbers : m_nextGameId;
}

std::uint32_t CDealer::nextGameId() const {
    return m_table.gameNumbers ? *m_table.gameNumbers : m_nextGameId;
}

// Sets the game and the list of streets that follow the first bets. The stakes come first because
// applyStakes() rebuilds m_rules, from which the draw count and the card counts below are read. A
// plain board game gets three board streets; one that deals more cards than it keeps gets a
// discard street in front of them.
void CDealer::setGame(std::int32_t gameType) {
    m_table.gameType = gameType;
    applyStakes();
    m_streets.clear();
    if (Zevaz::isStudGameType(gameType)) {
        // Fourth to sixth street face up, the river face down.
        m_streets = {Street::kUpCard, Street::kUpCard, Street::kUpCard, Street::kDownCard};
        return;
    }
    if (gameType == '4') {
        // Drawmaha: the flop, one draw with its bets, the turn and the river.
        m_streets = {Street::kBoard, Street::kDraw, Street::kBoard, Street::kBoard};
        return;
    }
    if (Zevaz::isDrawGameType(gameType)) {
        m_streets.assign(static_cast<std::size_t>(std::max(m_rules.drawCount(), 0)), Street::kDraw);
        return;
    }
    if (m_rules.dealtCards > m_rules.ownCards)
        m_streets.push_back(Street::kDiscard);
    m_streets.insert(m_streets.end(), 3, Street::kBoard);
}

// m_rules is built anew rather than patched, so a change to the stakes in m_table reaches the bets
// only through here. m_table.gameType must already be the new game, since antesOnly() looks at it
// to choose the ante.
void CDealer::applyStakes() {
    // Turkish poker posts no blinds: every player antes the table's first stake.
    m_rules =
        Zevaz::CGameParameters(m_table.gameType, m_table.potType, m_table.smallBlind,
                               m_table.bigBlind, antesOnly() ? m_table.smallBlind : m_table.ante);
}

// Takes effect at once: choicesOf() measures the smallest opening bet by the new big blind from
// this call on, while blinds already posted and m_lastRaise stay as they were.
void CDealer::setLevel(std::uint32_t level, std::int64_t smallBlind, std::int64_t bigBlind,
                       std::int64_t ante) {
    m_table.level = level;
    m_table.smallBlind = smallBlind;
    m_table.bigBlind = bigBlind;
    m_table.ante = ante;
    applyStakes();
}

// Gives 0 to bound - 1, and 0 for a bound of 0, which spares the division. Shuffles and bot
// decisions draw from the same generator, so an extra call anywhere shifts the cards and choices
// that come after it for a given seed.
std::uint32_t CDealer::random(std::uint32_t bound) {
    return bound == 0 ? 0 : static_cast<std::uint32_t>(m_random() % bound);
}

// ---- seats ----

bool CDealer::seat(std::uint32_t seatIdx, std::uint32_t playerId, const CStringUtf8& nick,
                   std::int64_t stack, bool bot, std::uint32_t avatar) {
    // Player id 0 marks an empty chair, so it can't be seated, and one player holds at most one
    // chair, which seatOf() relies on by returning the first match. The fresh CSeatPlay is not in
    // the hand being played; startHand() takes him in with the next.
    if (seatIdx >= m_seats.size() || occupied(seatIdx) || playerId == 0 ||
        seatOf(playerId) != kNoSeat)
        return false;
    CSeatPlay& s = m_seats[seatIdx];
    s = CSeatPlay();
    s.playerId = playerId;
    s.nick = nick;
    s.stack = stack;
    s.bot = bot;
    s.avatar = avatar;
    // A new player changes what a waiting table looks like, so startHand() may show the waiting
    // step once more.
    m_waitingShown = false;
    return true;
}

std::uint32_t CDealer::freeSeat() const {
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        if (!occupied(i))
            return i;
    }
    return kNoSeat;
}

// The test for 0 matters: without it, a search for nobody would find the first empty chair.
std::uint32_t CDealer::seatOf(std::uint32_t playerId) const {
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        if (playerId != 0 && m_seats[i].playerId == playerId)
            return i;
    }
    return kNoSeat;
}

// An empty result has two meanings: the player isn't seated, or he was dealt into the running
// hand. In the second case he keeps his chair, marked as leaving, and advance() plays for him;
// finishHand() then frees the chair and puts his chips in m_leavers, to be fetched by
// takeLeavers(). A folded player waits as well, because inHand stays set until the hand is
// finished.
std::optional<std::int64_t> CDealer::standUp(std::uint32_t playerId) {
    const std::uint32_t seat = seatOf(playerId);
    if (seat == kNoSeat)
        return std::nullopt;
    CSeatPlay& s = m_seats[seat];
    if (!betweenHands() && s.inHand) {
        s.leaving = true;
        return std::nullopt;
    }
    const std::int64_t stack = s.stack;
    s = CSeatPlay();
    return stack;
}

bool CDealer::outOfHand(std::uint32_t playerId) const {
    const std::uint32_t seat = seatOf(playerId);
    return seat != kNoSeat && !betweenHands() && (!m_seats[seat].inHand || m_seats[seat].folded);
}

// The swap empties m_leavers as it hands the list over, so a leaver's chips are paid out once and
// a second call gives nothing.
std::vector<std::pair<std::uint32_t, std::int64_t>> CDealer::takeLeavers() {
    std::vector<std::pair<std::uint32_t, std::int64_t>> out;
    out.swap(m_leavers);
    return out;
}

void CDealer::closeHand() {
    if (m_phase == Phase::kResults)
        finishHand();
}

// A player dealt into the running hand can't add chips, even after folding, as inHand stays set.
// Otherwise an all-in player could gain chips and canAct() would let him bet again.
bool CDealer::addChips(std::uint32_t playerId, std::int64_t amount) {
    const std::uint32_t seat = seatOf(playerId);
    if (seat == kNoSeat || amount <= 0 || (!betweenHands() && m_seats[seat].inHand))
        return false;
    m_seats[seat].stack += amount;
    return true;
}

// ---- queries ----

std::int64_t CDealer::listedChips(std::uint32_t seat) const {
    if (seat >= m_seats.size() || m_seats[seat].playerId == 0)
        return 0;
    // A player still contending is listed with what he has put in. With 80 behind and 20 in the
    // pot he shows 100; once he folds, the 20 are lost to him and he shows 80.
    const CSeatPlay& s = m_seats[seat];
    // Once the results are out the pot is in the winners' stacks.
    return !betweenHands() && s.inHand && !s.folded ? s.stack + s.total : s.stack;
}

// Looks around the table from the chair after the given one, which is itself tried last, so a lone
// match finds itself again. On six chairs from chair 4 the order is 5, 0, 1, 2, 3, 4. From kNoSeat
// the search starts at chair 0.
std::uint32_t CDealer::nextSeat(std::uint32_t from,
                                bool (CDealer::*test)(std::uint32_t) const) const {
    const auto n = static_cast<std::uint32_t>(m_seats.size());
    for (std::uint32_t k = 1; k <= n; ++k) {
        const std::uint32_t seat = from == kNoSeat ? (k - 1) % n : (from + k) % n;
        if ((this->*test)(seat))
            return seat;
    }
    return kNoSeat;
}

bool CDealer::canStart(std::uint32_t seat) const {
    const CSeatPlay& s = m_seats[seat];
    return s.playerId != 0 && s.stack > 0 && !s.leaving && !s.away;
}

// Being away doesn't touch the hand in play: canStart() reads the flag when the next hand picks
// its players. The chair and its chips stay with the player.
bool CDealer::setAway(std::uint32_t playerId, bool away) {
    const std::uint32_t seat = seatOf(playerId);
    if (seat == Zevaz::kNoSeat)
        return false;
    m_seats[seat].away = away;
    return true;
}

bool CDealer::isAway(std::uint32_t playerId) const {
    const std::uint32_t seat = seatOf(playerId);
    return seat != Zevaz::kNoSeat && m_seats[seat].away;
}

// Still contending for the pot, which includes a player all in. canAct() below also wants chips
// left, so betting asks canAct() while dealing, drawing and sharing the pot ask this one.
bool CDealer::inHandSeat(std::uint32_t seat) const {
    return m_seats[seat].inHand && !m_seats[seat].folded;
}

bool CDealer::canAct(std::uint32_t seat) const {
    return inHandSeat(seat) && m_seats[seat].stack > 0;
}

std::uint32_t CDealer::contenders() const {
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < m_seats.size(); ++i)
        n += inHandSeat(i) ? 1 : 0;
    return n;
}

std::uint32_t CDealer::actors() const {
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < m_seats.size(); ++i)
        n += canAct(i) ? 1 : 0;
    return n;
}

std::int64_t CDealer::pot() const {
    std::int64_t sum = m_collected;
    for (const CSeatPlay& s : m_seats)
        sum += s.bet;
    return sum;
}

// Posting and collecting bets move chips between the three terms and leave this sum unchanged.
// s.total is not added, since it records chips already counted in the bets or in m_collected.
std::int64_t CDealer::chipsOnTable() const {
    std::int64_t sum = m_collected;
    for (const CSeatPlay& s : m_seats)
        sum += s.stack + s.bet;
    return sum;
}

std::uint32_t CDealer::boardSize() const {
    return static_cast<std::uint32_t>(std::max(m_rules.boardCards, 0));
}

std::uint32_t CDealer::holeCards() const {
    return static_cast<std::uint32_t>(std::max(m_rules.dealtCards, 0));
}

CDealer::CChoices CDealer::choicesOf(std::uint32_t seat) const {
    CChoices c;
    // A player all in still draws.
    if (seat >= m_seats.size() || !(m_phase == Phase::kDrawing ? inHandSeat(seat) : canAct(seat)))
        return c;
    // canAct() above has already dropped a player without chips, in keeping with endRound(), which
    // opens the hand of one who is all in without asking him.
    if (m_phase == Phase::kShowdown) {
        if (seat == m_active)
            c.actions = {action::kShowCards, action::kMuck};
        return c;
    }
    const CSeatPlay& s = m_seats[seat];
    if (m_phase == Phase::kDrawing) {
        if (seat != m_active)
            return c;
        // endRound() moves m_street on as it begins a street, so the street being played is the
        // one before it. A discard street wants an exact number: three cards dealt and two to keep
        // make minCards and maxCards both 1.
        if (m_streets[m_street - 1] == Street::kDiscard) {
            c.actions = {action::kDiscard};
            c.minCards = c.maxCards = static_cast<std::uint32_t>(s.cards.size()) -
                                      static_cast<std::uint32_t>(m_rules.ownCards);
        } else {
            // Changing nothing has its own action, standing pat, so a discard here names at least
            // one card. The upper limit is the game's, cut down to the cards held.
            c.actions = {action::kDiscard, action::kStandPat};
            c.minCards = 1;
            c.maxCards = static_cast<std::uint32_t>(std::min<std::int32_t>(
                m_rules.maxCardsToChange(), static_cast<std::int32_t>(s.cards.size())));
        }
        return c;
    }
    // A stack shorter than the bet calls for what it has. Facing 50 more with 30 left, the call is
    // 30 and, as nothing remains beyond it, no raise is offered below.
    c.call = std::min(m_currentBet - s.bet, s.stack);
    c.actions.insert(action::kFold);
    c.actions.insert(c.call > 0 ? action::kCall : action::kCheck);
    // A player who acted and faces only a short all-in may call but not raise again.
    const bool reopened = !s.acted;
    if (s.stack > c.call && reopened) {
        // Raises are given as the chips added now, not as the total bet. At a bet of 20 last
        // raised by 10, a player with 5 in and 100 behind calls 15 and raises with at least 30 - 5
        // = 25. A stack of 18 lowers both limits to 18, an all-in still above the call.
        const std::int64_t minTotal =
            m_currentBet == 0 ? m_table.bigBlind : m_currentBet + m_lastRaise;
        std::int64_t most = s.stack;
        if (m_table.potType == 'P') {
            // The most at pot limit is the call plus a raise the size of the pot after that call.
            // With 15 to call and 30 in the pot it is 2 * 15 + 30 = 60: 15 to call, then 45 on
            // top.
            const std::int64_t toCall = m_currentBet - s.bet;
            most = std::min(most, 2 * toCall + pot());
        }
        c.maxRaise = most;
        c.minRaise = std::min(minTotal - s.bet, most);
        if (c.minRaise > c.call)
            c.actions.insert(m_currentBet == 0 ? action::kBet : action::kRaise);
        else
            c.minRaise = c.maxRaise = 0;
    }
    return c;
}

// The one player the table waits for, or 0 if the next move is not a human's. Bots and leaving
// players give 0 in the acting phases, and advance() moves for them; act() refuses whoever is not
// named here.
std::uint32_t CDealer::humanToAct() const {
    if (m_phase == Phase::kInsurance && m_offer)
        return m_seats[m_offer->favSeatIdx].playerId;
    if ((m_phase != Phase::kBetting && m_phase != Phase::kShowdown && m_phase != Phase::kDrawing) ||
        m_active == kNoSeat)
        return 0;
    const CSeatPlay& s = m_seats[m_active];
    return s.bot || s.leaving ? 0 : s.playerId;
}

// What is played for a player who says nothing: check if that is free, otherwise fold; stand pat
// on a draw; but discard on a discard street, where keeping all the cards is no choice. advance()
// uses the same answer for a leaving player.
std::int32_t CDealer::timeoutAction() const {
    // A hand nobody chose to show stays hidden.
    if (m_phase == Phase::kShowdown)
        return action::kMuck;
    if (m_phase == Phase::kDrawing)
        return m_streets[m_street - 1] == Street::kDiscard ? action::kDiscard : action::kStandPat;
    return choicesOf(m_active).call == 0 ? action::kCheck : action::kFold;
}

// ---- steps ----

std::optional<CDealer::CStep> CDealer::advance() {
    // Takes one step per call. An empty result means there is nothing to do for now: a human has
    // to act, an offer is open, the table is paused, or the waiting for players has been shown
    // already. The pause is looked at in kIdle and kResults alone, so a hand under way is played
    // out first.
    switch (m_phase) {
        case Phase::kIdle:
            if (m_pauseType != 'N')
                return std::nullopt;
            return startHand();
        case Phase::kOpening:
            // The hand is on before its blinds and its deal, as a room announces it: a
            // client's history of the hand starts from here.
            m_tableState = 1;
            m_phase = Phase::kStarting;
            return step({});
        case Phase::kStarting:
            return dealHand();
        case Phase::kBetting: {
            if (m_active == kNoSeat)
                return std::nullopt;
            const CSeatPlay& s = m_seats[m_active];
            if (s.leaving)
                return apply(m_active, timeoutAction(), 0, false);
            if (!s.bot)
                return std::nullopt;
            return botAction();
        }
        case Phase::kDrawing: {
            if (m_active == kNoSeat)
                return std::nullopt;
            const CSeatPlay& s = m_seats[m_active];
            if (s.leaving)
                return changeCards(m_active, timeoutAction(), {}, false);
            if (!s.bot)
                return std::nullopt;
            const std::vector<std::int32_t> cards = botDiscards(m_active);
            return changeCards(m_active, cards.empty() ? action::kStandPat : action::kDiscard,
                               cards, false);
        }
        case Phase::kRoundOver:
            // The offer comes before endRound(), because that call deals the next board card,
            // after which there would be nothing left to insure on this street.
            if (std::optional<CStep> offered = offerInsurance())
                return offered;
            return endRound();
        case Phase::kInsurance:
            return std::nullopt;  // the offer waits for its answer
        case Phase::kShowdown: {
            if (m_active == kNoSeat)
                return results();
            const CSeatPlay& s = m_seats[m_active];
            if (s.leaving)
                return showOrMuck(m_active, false, false);
            if (!s.bot)
                return std::nullopt;
            return showOrMuck(m_active, botShows(m_active), false);
        }
        case Phase::kResults:
            // Clearing the old hand and opening the next happen in the same call, so the step that
            // follows the results already shows the new dealer. On a paused table the cleared
            // table is sent as a step of its own.
            finishHand();
            if (m_pauseType != 'N')
                return step({});
            return startHand();
    }
    return std::nullopt;
}

std::optional<CDealer::CStep> CDealer::act(std::uint32_t playerId, std::int32_t actionCode,
                                           std::int64_t funds, bool timedOut,
                                           const std::vector<std::int32_t>& cardIndexes) {
    // The test for 0 is needed since humanToAct() gives 0 when no human is awaited, and an id of 0
    // would then match.
    if (playerId == 0 || humanToAct() != playerId)
        return std::nullopt;
    // An offer is answered by its own message; its time running out declines it.
    if (m_phase == Phase::kInsurance)
        return timedOut ? insure(playerId, m_offer->potIdx, 0, {}) : std::nullopt;
    const CChoices c = choicesOf(m_active);
    if (c.actions.count(actionCode) == 0)
        return std::nullopt;
    if (m_phase == Phase::kDrawing) {
        // A timeout may come without any cards, and changeCards() then chooses them. Otherwise the
        // set exposes repeats: places 1 and 1 shrink to one entry and the sizes differ. The test
        // against minCards, which is at least 1, stands before *places.begin() so that an empty
        // set is never read.
        if (actionCode == action::kDiscard && !(timedOut && cardIndexes.empty())) {
            // Places in the hand, each once; as many as the draw allows.
            std::set<std::int32_t> places(cardIndexes.begin(), cardIndexes.end());
            const auto held = static_cast<std::int32_t>(m_seats[m_active].cards.size());
            if (places.size() != cardIndexes.size() || places.size() < c.minCards ||
                places.size() > c.maxCards || *places.begin() < 0 || *places.rbegin() >= held)
                return std::nullopt;
        }
        return changeCards(m_active, actionCode, cardIndexes, timedOut);
    }
    std::int64_t added = 0;
    // The amount sent counts for a bet or a raise and must lie within the limits choicesOf() gave.
    // For a call apply() works out the sum itself, so whatever came along with it is ignored.
    if (actionCode == action::kBet || actionCode == action::kRaise) {
        if (funds < c.minRaise || funds > c.maxRaise)
            return std::nullopt;
        added = funds;
    }
    if (m_phase == Phase::kShowdown)
        return showOrMuck(m_active, actionCode == action::kShowCards, timedOut);
    return apply(m_active, actionCode, added, timedOut);
}

// Clears what belongs to one hand and returns to kIdle. m_dealer, m_gameId and m_handsCompleted
// are left alone, because the next hand moves the button on from there and a mixed table picks its
// game by the count. Leavers are taken out before the clearing, their chips noted in m_leavers
// first, as resetting the chair wipes the stack.
void CDealer::finishHand() {
    for (CSeatPlay& s : m_seats) {
        if (s.playerId == 0)
            continue;
        if (s.leaving) {
            m_leavers.emplace_back(s.playerId, s.stack);
            s = CSeatPlay();
            continue;
        }
        s.inHand = s.folded = s.acted = s.shown = s.drew = false;
        s.bet = s.total = 0;
        s.cards.clear();
        // At a tournament the bots get no refill and can be knocked out; canStart() then leaves
        // them out for lack of chips.
        if (s.bot && !m_table.tournament && s.stack < kBotRebuyBelow * m_table.bigBlind)
            s.stack = kBotStack * m_table.bigBlind;
    }
    m_board.clear();
    m_muck.clear();
    m_toDraw.clear();
    m_street = 0;
    m_payouts.clear();
    m_toChoose.clear();
    m_phase = Phase::kIdle;
    m_tableState = 0;
    m_active = kNoSeat;
    m_round = 0;
    m_currentBet = 0;
    m_collected = 0;
    m_rake = 0;
    m_potRakes.clear();
    m_offer.reset();
    m_offeredStreet = static_cast<std::size_t>(-1);
    m_insured.clear();
    m_insurancePaid.clear();
}

std::optional<CDealer::CStep> CDealer::startHand() {
    std::uint32_t ready = 0;
    for (std::uint32_t i = 0; i < m_seats.size(); ++i)
        ready += canStart(i) ? 1 : 0;
    if (ready < 2) {
        // The waiting table is shown once, after which the calls return nothing until seat()
        // clears the flag or a hand starts. Without it advance() would yield the same step without
        // end.
        if (m_waitingShown)
            return std::nullopt;
        m_waitingShown = true;
        return step({});
    }
    m_waitingShown = false;
    // A mixed table deals each of its games for a few hands in turn.
    if (m_mixed) {
        // Whole hands finished choose the game: counts 0 and 1 give the first game, 2 and 3 the
        // second, and the remainder wraps back to the first after the last. m_mixedHand is then 1
        // or 2. It has to happen before anything is dealt, since setGame() replaces the rules and
        // the streets.
        setGame(kMixedGames[(m_handsCompleted / kMixedHandsPerGame) % std::size(kMixedGames)]);
        m_mixedHand = m_handsCompleted % kMixedHandsPerGame + 1;
    }
    // The number is taken after the check for two players, so a table that merely waits uses none
    // up.
    m_gameId = nextGameId()++;
    m_phase = Phase::kOpening;
    m_tableState = 0;
    m_dealer = nextSeat(m_dealer, &CDealer::canStart);
    // inHand is set for all the chairs before the blinds are placed, because the searches below go
    // by inHandSeat(). With two players the dealer has the small blind. With players on chairs 0,
    // 2 and 5 and the button on 2, the small blind is on 5 and the big blind on 0.
    for (std::uint32_t i = 0; i < m_seats.size(); ++i)
        m_seats[i].inHand = canStart(i);
    if (ready == 2) {
        m_smallBlindSeat = m_dealer;
    } else {
        m_smallBlindSeat = nextSeat(m_dealer, &CDealer::inHandSeat);
    }
    m_bigBlindSeat = nextSeat(m_smallBlindSeat, &CDealer::inHandSeat);
    std::vector<CAnimationEvent> events;
    add(events, anim::makeChangeDealer(m_dealer));
    return step(std::move(events));
}

// Moves chips from the stack to the street's bet and adds them to the hand's total. The caller
// sees to it that the amount is no more than the stack. Folds and checks come here with 0 and
// leave no event.
void CDealer::postBet(std::uint32_t seat, std::int64_t amount, std::vector<CAnimationEvent>& out) {
    if (amount <= 0)
        return;
    CSeatPlay& s = m_seats[seat];
    s.stack -= amount;
    s.bet += amount;
    s.total += amount;
    add(out, anim::makeChangeBet(seat, amount));
}

CardCode CDealer::draw() {
    if (m_deck.empty()) {
        // The changed cards make a new deck.
        m_deck.swap(m_muck);
        // A Fisher-Yates shuffle: the last open place swaps with one of the places up to and
        // including itself, then the range shrinks. After the swap the muck is the old, empty deck
        // and gathers cards afresh. One of the two must hold a card when this method is called.
        for (std::size_t i = m_deck.size(); i > 1; --i)
            std::swap(m_deck[i - 1], m_deck[random(static_cast<std::uint32_t>(i))]);
    }
    const CardCode card = m_deck.back();
    m_deck.pop_back();
    return card;
}

CDealer::CStep CDealer::dealHand() {
    m_deck.clear();
    // Short decks start at the six or the seven.
    const int kind = m_rules.deckKind();
    const CardCode lowest = kind == 1   ? Zevaz::makeCard(Zevaz::kRankSix, 0)
                            : kind == 2 ? Zevaz::makeCard(Zevaz::kRankSix + 1, 0)
                                        : CardCode{0};
    // Card codes run upward by rank, so a short deck is simply the full one begun at a later code.
    for (CardCode c = lowest; c < Zevaz::kDeckSize; ++c)
        m_deck.push_back(c);
    for (std::size_t i = m_deck.size() - 1; i > 0; --i)
        std::swap(m_deck[i], m_deck[random(static_cast<std::uint32_t>(i + 1))]);
    // Both helpers run just when no cards have been fixed beforehand, and once the first has fixed
    // some the second is passed over by the same test. They come after the shuffle, and
    // takeFixedCards() follows them.
    if (m_table.humansWin && m_fixedHoles.empty() && m_fixedBoard.empty())
        fixHumansWin();
    if (m_table.insuranceDeals && m_fixedHoles.empty() && m_fixedBoard.empty())
        fixInsuranceDeal();
    takeFixedCards();

    std::vector<CAnimationEvent> events;
    if (Zevaz::isStudGameType(m_table.gameType))
        return dealStud();
    // Without blinds the first round is like a later one: startBetting() sets the bet to 0 and the
    // player after the dealer begins.
    if (antesOnly()) {
        postAntes(events);
        dealOwnCards(events);
        m_round = 0;
        m_tableState = 1;
        startBetting(events);
        return step(std::move(events));
    }
    if (m_rules.ante > 0)
        postAntes(events);
    const std::int64_t sb = postBlind(m_smallBlindSeat, kSmallBlind, m_table.smallBlind, events);
    const std::int64_t bb = postBlind(m_bigBlindSeat, kBigBlind, m_table.bigBlind, events);
    // The higher of the two blinds is the bet to match, as either may be short: at 10 and 20, a
    // big blind with 5 chips left leaves a bet of 10. The raise step stays at the full big blind
    // all the same.
    m_currentBet = std::max(sb, bb);
    m_lastRaise = m_table.bigBlind;
    m_round = 0;
    dealOwnCards(events);
    // A board card open before the first bets (Courchevel).
    for (std::int32_t k = 0; k < m_rules.preflopBoardCards; ++k) {
        m_board.push_back(drawBoardCard());
        add(events, anim::makeCardToTable(0));
    }
    m_tableState = 1;
    m_phase = Phase::kBetting;
    // The search for the next actor begins after this chair, so the player past the big blind
    // speaks first. The blinds' acted flags are still clear, which gives the big blind his turn to
    // raise even if everyone has just called.
    m_active = m_bigBlindSeat;
    moveToNextActor(events);
    return step(std::move(events));
}

// The round is over when one contender is left, or when the players with chips have matched the
// bet and had their turn. Players all in are skipped: they owe nothing more. An unmatched bet
// settles it at once, even if its owner acted before.
bool CDealer::roundComplete() const {
    if (contenders() <= 1)
        return true;
    std::uint32_t open = 0;
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        if (!canAct(i))
            continue;
        const CSeatPlay& s = m_seats[i];
        if (s.bet < m_currentBet)
            return false;
        if (!s.acted)
            ++open;
    }
    // One player left with chips who already matches every all-in has nothing to decide.
    return open == 0 || (actors() == 1 && open == 1);
}

void CDealer::moveToNextActor(std::vector<CAnimationEvent>& out) {
    if (roundComplete()) {
        m_active = kNoSeat;
        m_phase = Phase::kRoundOver;
        return;
    }
    const auto n = static_cast<std::uint32_t>(m_seats.size());
    // m_active must be a real chair on entry, for it is where the count starts; callers set it to
    // the dealer, a blind, the bring-in or the chair that just acted. The current chair is tried
    // last.
    for (std::uint32_t k = 1; k <= n; ++k) {
        const std::uint32_t seat = (m_active + k) % n;
        if (canAct(seat) && (!m_seats[seat].acted || m_seats[seat].bet < m_currentBet)) {
            m_active = seat;
            add(out, anim::makeChangeActive(seat));
            return;
        }
    }
    m_active = kNoSeat;
    m_phase = Phase::kRoundOver;
}

CDealer::CStep CDealer::apply(std::uint32_t seat, std::int32_t actionCode, std::int64_t added,
                              bool timedOut) {
    std::vector<CAnimationEvent> events;
    CSeatPlay& s = m_seats[seat];
    std::int64_t amount = 0;
    // Just the call is worked out here, limited to the stack; a bet or raise arrives checked by
    // act() or sized by botAction(). A check and a fold keep the amount at 0.
    if (actionCode == action::kCall)
        amount = std::min(m_currentBet - s.bet, s.stack);
    else if (actionCode == action::kBet || actionCode == action::kRaise)
        amount = added;
    add(events, anim::makePlayerAction(seat, actionCode, amount, timedOut));
    if (actionCode == action::kFold) {
        s.folded = true;
        s.cards.clear();
    }
    postBet(seat, amount, events);
    if (s.bet > m_currentBet) {
        const std::int64_t raisedBy = s.bet - m_currentBet;
        // A full raise gives everyone another turn and sets the size of the next one. With the bet
        // at 20 and a step of 20, an all-in to 30 lifts the bet but clears no flags: those who
        // acted owe 10 more and choicesOf() offers them no raise. A raise to 45 makes the step 25.
        if (raisedBy >= m_lastRaise) {
            m_lastRaise = raisedBy;
            for (std::uint32_t i = 0; i < m_seats.size(); ++i)
                m_seats[i].acted = false;
        }
        m_currentBet = s.bet;
    }
    // Has to follow the loop that clears the flags, or the raiser would be asked to answer his own
    // raise.
    s.acted = true;
    moveToNextActor(events);
    return step(std::move(events));
}

void CDealer::collectBets(std::vector<CAnimationEvent>& out) {
    std::int64_t sum = 0;
    std::uint32_t top = kNoSeat;
    std::int64_t topBet = 0;
    std::int64_t second = 0;
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        const std::int64_t bet = m_seats[i].bet;
        sum += bet;
        // Keeps the two highest bets in one pass. Equal top bets end with second equal to topBet,
        // so nothing goes back. Bets of folded players count too, for their chips did match part
        // of the top bet.
        if (bet > topBet) {
            second = topBet;
            topBet = bet;
            top = i;
        } else {
            second = std::max(second, bet);
        }
    }
    if (sum == 0)
        return;
    add(out, anim::makeBetsToPot());
    m_collected += sum;
    for (CSeatPlay& s : m_seats)
        s.bet = 0;
    // Chips nobody could call go back to their owner.
    const std::int64_t excess = topBet - second;
    // For bets of 100, 40 and 40, 180 are collected and 60 go back, leaving 120. Taking the 60
    // from s.total as well matters to pots(), which would otherwise build a side pot with one
    // player in it. endRound() collects before it decides the rake, so returned chips are not part
    // of that sum.
    if (top != kNoSeat && excess > 0) {
        CSeatPlay& s = m_seats[top];
        s.total -= excess;
        s.stack += excess;
        m_collected -= excess;
        add(out, anim::makePotToPlayer(top, excess, 0, true));
        add(out, anim::makePotToCash(top, excess, 0, true));
    }
}

// Cuts the collected chips at the different totals of the contenders. Say A is all in for 50, B
// and C paid 100 and D folded after 70. The levels are 50 and 100: the first pot takes 50 from
// four players, 200, for A, B and C; the last takes 50, 50 and D's remaining 20, 120, for B and C.
// Bets still in front of the players are left out.
std::vector<std::pair<std::int64_t, std::vector<std::uint32_t>>> CDealer::pots() const {
    std::vector<std::int64_t> levels;
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        if (inHandSeat(i))
            levels.push_back(m_seats[i].total - m_seats[i].bet);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::vector<std::pair<std::int64_t, std::vector<std::uint32_t>>> out;
    std::int64_t previous = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const bool last = k + 1 == levels.size();
        std::int64_t amount = 0;
        std::vector<std::uint32_t> eligible;
        for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
            const std::int64_t paid = m_seats[i].total - m_seats[i].bet;
            // The last pot takes everything above the level before it: chips of players who
            // folded after putting in more than any all-in stay in play.
            const std::int64_t upTo = last ? paid : std::min(paid, levels[k]);
            amount += std::max<std::int64_t>(0, upTo - std::min(paid, previous));
            if (inHandSeat(i) && paid >= levels[k])
                eligible.push_back(i);
        }
        if (amount > 0)
            out.emplace_back(amount, std::move(eligible));
        previous = levels[k];
    }
    return out;
}

CDealer::CStep CDealer::endRound() {
    std::vector<CAnimationEvent> events;
    collectBets(events);
    if (contenders() == 1) {
        // Won by folds: the one contender takes what m_collected holds after takeRake(), no hand
        // is shown, and the hand goes straight to kResults without m_payouts.
        const std::uint32_t winner = nextSeat(kNoSeat, &CDealer::inHandSeat);
        decideRake({m_collected});
        takeRake(events);
        const std::int64_t amount = m_collected;
        if (amount > 0) {
            add(events, anim::makePotToPlayer(winner, amount, 0, false));
            add(events, anim::makePotToCash(winner, amount, 0, false));
        }
        m_seats[winner].stack += amount;
        m_potsWon += amount;
        m_collected = 0;
        m_tableState = 3;
        m_phase = Phase::kResults;
        ++m_handsCompleted;
        return step(std::move(events));
    }
    if (m_street == m_streets.size()) {
        // Show down: the shares are decided and the hands opened or offered to be shown.
        m_tableState = 2;
        std::map<std::uint32_t, std::int64_t> won;
        std::map<std::uint32_t, std::int64_t> wonLow;
        const auto potList = pots();
        std::vector<std::int64_t> amounts;
        for (const auto& pot : potList)
            amounts.push_back(pot.first);
        // The amounts go in and come back in the order of potList, so one index serves both lists.
        // The loop must therefore count potIndex up for each pot, whatever the sharing did.
        amounts = decideRake(std::move(amounts));
        std::int32_t potIndex = 0;
        for (const auto& pot : potList) {
            const std::vector<std::uint32_t>& eligible = pot.second;
            const std::int64_t amount = amounts[static_cast<std::size_t>(potIndex)];
            std::int64_t best = 0;
            std::vector<std::uint32_t> winners;
            for (const std::uint32_t seat : eligible) {
                const std::int64_t key = strengthKeyOf(seat);
                // The first eligible player always enters as the best so far, which makes the
                // starting value of best irrelevant. Equal keys join the list, and share() splits
                // the pot among them. High hands win by the larger key, the second half below by
                // the smaller.
                if (winners.empty() || key > best) {
                    best = key;
                    winners = {seat};
                } else if (key == best) {
                    winners.push_back(seat);
                }
            }
            // A split game's second half goes to the smallest low that qualifies (drawmaha's
            // to the best draw hand); without one the high hand takes the whole pot.
            std::int64_t bestLow = 0;
            std::vector<std::uint32_t> lowWinners;
            if (splitsPot()) {
                for (const std::uint32_t seat : eligible) {
                    const std::optional<Zevaz::CCombination> low = bestLowOf(seat);
                    if (!low)
                        continue;
                    const std::int64_t key = secondHalfKey(*low);
                    if (lowWinners.empty() || key < bestLow) {
                        bestLow = key;
                        lowWinners = {seat};
                    } else if (key == bestLow) {
                        lowWinners.push_back(seat);
                    }
                }
            }
            if (lowWinners.empty()) {
                share(potIndex, amount, winners, won);
            } else {
                // The odd chip goes to the high half.
                share(potIndex, amount - amount / 2, winners, won);
                share(potIndex, amount / 2, lowWinners, wonLow);
            }
            ++potIndex;
        }
        // Adds the two halves per chair, so a player who wins both appears in one event with the
        // sum. The separate maps are still needed for the names: he gets a high text or a low text
        // just for the half he won.
        std::map<std::uint32_t, std::int64_t> total = won;
        for (const auto& [seat, amount] : wonLow)
            total[seat] += amount;
        // The winners open their hands, and so does a player all in: he has no chips left to
        // play and keeps no choice. The others choose in turn after the button, when asked to.
        const auto opensAtOnce = [&](std::uint32_t seat) {
            return !m_table.losersChoose || total.count(seat) != 0 || m_seats[seat].stack == 0;
        };
        for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
            if (!inHandSeat(i) || !opensAtOnce(i))
                continue;
            m_seats[i].shown = true;
            add(events, anim::makePlayerShowCards(i));
        }
        m_toChoose.clear();
        const auto n = static_cast<std::uint32_t>(m_seats.size());
        for (std::uint32_t k = 1; k <= n; ++k) {
            const std::uint32_t seat = (m_dealer + k) % n;
            if (inHandSeat(seat) && !opensAtOnce(seat))
                m_toChoose.push_back(seat);
        }
        for (const auto& [seat, amount] : total) {
            const CStringUtf8 high = won.count(seat) != 0 ? mnemonicOf(seat) : CStringUtf8();
            const CStringUtf8 low = wonLow.count(seat) != 0 ? lowMnemonicOf(seat) : CStringUtf8();
            add(events, anim::makePlayerWin(seat, amount, high, low, "", ""));
        }
        // Nothing is paid yet: the shares wait in m_payouts until those asked have shown or
        // mucked. If there is nobody to ask, m_active stays kNoSeat and the next advance() goes on
        // to results().
        m_phase = Phase::kShowdown;
        m_active = kNoSeat;
        askNextToChoose(events);
        return step(std::move(events));
    }
    // Counted up as the street begins, which is why the draw code reads m_streets[m_street - 1]
    // for the street in play.
    const Street street = m_streets[m_street++];
    for (CSeatPlay& play : m_seats)
        play.drew = false;
    if (street == Street::kUpCard || street == Street::kDownCard) {
        for (std::uint32_t seat = 0; seat < m_seats.size(); ++seat) {
            if (!inHandSeat(seat))
                continue;
            // Players all in are dealt their card as well, since inHandSeat() doesn't ask for
            // chips.
            m_seats[seat].cards.push_back(draw());
            add(events, anim::makeCardToPlayer(seat));
        }
        startBetting(events);
        return step(std::move(events));
    }
    if (street != Street::kBoard) {
        startDraw(events);
        return step(std::move(events));
    }
    ++m_round;
    // The first board street fills up the flop, less what lay open before the first bets: a flop
    // of 3 with 1 card already out deals 2. Later streets deal one card each.
    const std::int32_t cards =
        m_round == 1 ? m_rules.flopCards - m_rules.preflopBoardCards : std::int32_t{1};
    std::vector<std::string> reportLines;
    for (std::int32_t k = 0; k < cards; ++k) {
        m_board.push_back(drawBoardCard());
        settleInsurance(m_board.back(), reportLines);
        add(events, anim::makeCardToTable(0));
    }
    // If nobody is left to bet, this ends in kRoundOver at once, and the following advance() calls
    // deal out the rest of the board street by street. The report lines are put in afterwards
    // because step() makes a fresh CStep.
    startBetting(events);
    CStep out = step(std::move(events));
    out.reportLines = std::move(reportLines);
    return out;
}

bool CDealer::antesOnly() const {
    return m_table.gameType == 'K';
}

void CDealer::dealOwnCards(std::vector<CAnimationEvent>& events) {
    // One card per round of the table, beginning after the dealer, the order in which cards are
    // dealt by hand. It matters to the outcome too, as it decides which card of the deck reaches
    // which player.
    for (std::uint32_t card = 0; card < holeCards(); ++card) {
        std::uint32_t seat = m_dealer;
        for (std::uint32_t k = 0; k < m_seats.size(); ++k) {
            seat = (seat + 1) % m_seats.size();
            if (!m_seats[seat].inHand)
                continue;
            m_seats[seat].cards.push_back(drawOwnCard(seat));
            add(events, anim::makeCardToPlayer(seat));
        }
    }
}

void CDealer::postAntes(std::vector<CAnimationEvent>& events) {
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        CSeatPlay& s = m_seats[i];
        if (!s.inHand)
            continue;
        // A short stack antes what it has and is then all in, with its share of the pot limited by
        // s.total. The ante goes directly to m_collected and not to s.bet, so it doesn't count
        // toward calling the first bet.
        const std::int64_t ante = std::min(m_rules.ante, s.stack);
        add(events, anim::makePlayerAction(i, action::kAnte, ante, false));
        add(events, anim::makeChangeAnte(i, ante));
        s.stack -= ante;
        s.total += ante;
        m_collected += ante;
    }
    add(events, anim::makeAnteToPot());
}

// Returns what was really posted, which dealHand() needs for the bet to match. It is less than the
// stake for a short stack, and 0 with no action shown if the ante took the last chip.
std::int64_t CDealer::postBlind(std::uint32_t seat, std::int32_t code, std::int64_t stake,
                                std::vector<CAnimationEvent>& events) {
    const std::int64_t amount = std::min(stake, m_seats[seat].stack);
    if (amount <= 0)
        return 0;
    add(events, anim::makePlayerAction(seat, code, amount, false));
    postBet(seat, amount, events);
    return amount;
}

CDealer::CStep CDealer::dealStud() {
    std::vector<CAnimationEvent> events;
    postAntes(events);
    m_round = 0;
    for (std::uint32_t card = 0; card < holeCards(); ++card) {
        for (std::uint32_t seat = 0; seat < m_seats.size(); ++seat) {
            if (!m_seats[seat].inHand)
                continue;
            m_seats[seat].cards.push_back(draw());
            add(events, anim::makeCardToPlayer(seat));
        }
    }
    // The lowest card showing brings in (at razz the highest); the bet goes on after him.
    std::uint32_t bringer = kNoSeat;
    const bool razz = m_rules.isAceLow(Zevaz::kHighSide);
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        if (!m_seats[i].inHand)
            continue;
        // The last card dealt so far is the open one, so back() is the card to compare. The first
        // player dealt in stands as bringer and gives way to a lower card, or to a higher one at
        // razz.
        const CardCode up = m_seats[i].cards.back();
        if (bringer == kNoSeat)
            bringer = i;
        const std::int32_t order = m_rules.compareCards(up, m_seats[bringer].cards.back());
        if (razz ? order > 0 : order < 0)
            bringer = i;
    }
    const std::int64_t bringIn = std::min(m_rules.bringIn, m_seats[bringer].stack);
    add(events, anim::makePlayerAction(bringer, action::kBringIn, bringIn, false));
    postBet(bringer, bringIn, events);
    m_currentBet = bringIn;
    m_lastRaise = m_table.bigBlind;
    m_tableState = 1;
    m_phase = Phase::kBetting;
    // The search goes on from the bring-in, whose acted flag stays clear: if the others just call,
    // he still gets his turn to raise.
    m_active = bringer;
    moveToNextActor(events);
    return step(std::move(events));
}

std::int64_t CDealer::showingKey(std::uint32_t seat) const {
    // The open cards ranked as a hand: the most of a rank first, then the ranks.
    const std::vector<CardCode>& cards = m_seats[seat].cards;
    const bool razz = m_rules.isAceLow(Zevaz::kHighSide);
    std::map<int, int> counts;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i < m_rules.faceUpCards.size() && m_rules.faceUpCards[i]) {
            const int rank = Zevaz::cardRank(cards[i]);
            // At razz the ace drops below the deuce; -1 becomes 0 once the + 1 of the key is
            // added, so the number stays non-negative.
            ++counts[razz && rank == Zevaz::kRankAce ? -1 : rank];
        }
    }
    std::vector<std::pair<int, int>> groups;
    for (const auto& [rank, count] : counts)
        groups.emplace_back(count, rank);
    std::sort(groups.rbegin(), groups.rend());
    std::int64_t key = 0;
    // Each group of equal ranks takes one base-256 digit, count * 16 + rank + 1, largest group
    // first. A pair of rank 0 gives 2 * 16 + 1 = 33 and beats a single card of rank 12 with 16 +
    // 13 = 29. Padding to four digits lets hands with fewer groups be compared with the others
    // digit by digit.
    for (const auto& [count, rank] : groups)
        key = key * 256 + count * 16 + (rank + 1);
    for (std::size_t k = groups.size(); k < 4; ++k)
        key *= 256;
    // At razz the lowest showing leads.
    return razz ? -key : key;
}

void CDealer::startBetting(std::vector<CAnimationEvent>& events) {
    m_currentBet = 0;
    m_lastRaise = m_table.bigBlind;
    // New turns for everyone, all-in players included, whose flags don't matter as canAct() passes
    // over them. The raise step returns to one big blind, so a large raise on the last street
    // doesn't bind this one.
    for (CSeatPlay& s : m_seats)
        s.acted = false;
    m_phase = Phase::kBetting;
    m_active = m_dealer;
    if (Zevaz::isStudGameType(m_table.gameType)) {
        // The best hand showing acts first.
        std::uint32_t first = kNoSeat;
        for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
            if (canAct(i) && (first == kNoSeat || showingKey(i) > showingKey(first)))
                first = i;
        }
        if (first != kNoSeat) {
            const auto n = static_cast<std::uint32_t>(m_seats.size());
            // moveToNextActor() starts one chair further on, so the chair before the leader is
            // set. With six chairs and the best hand on chair 0 that is chair 5. Between equal
            // showing hands the lower chair leads.
            m_active = (first + n - 1) % n;
        }
    }
    moveToNextActor(events);
}

void CDealer::startDraw(std::vector<CAnimationEvent>& out) {
    m_phase = Phase::kDrawing;
    m_toDraw.clear();
    const auto n = static_cast<std::uint32_t>(m_seats.size());
    // The queue is fixed when the draw begins, in order after the button, and holds the players
    // all in too. front() needs an entry; endRound() has already settled a hand with one contender
    // left.
    for (std::uint32_t k = 1; k <= n; ++k) {
        const std::uint32_t seat = (m_dealer + k) % n;
        if (inHandSeat(seat))
            m_toDraw.push_back(seat);
    }
    m_active = m_toDraw.front();
    m_toDraw.erase(m_toDraw.begin());
    add(out, anim::makeChangeActive(m_active));
}

CDealer::CStep CDealer::changeCards(std::uint32_t seat, std::int32_t actionCode,
                                    const std::vector<std::int32_t>& cardIndexes, bool timedOut) {
    std::vector<CAnimationEvent> events;
    std::vector<CardCode>& cards = m_seats[seat].cards;
    // Set for standing pat too, since it marks that the player had his turn at the draw, not that
    // he changed cards.
    m_seats[seat].drew = true;
    const bool discardStreet = m_streets[m_street - 1] == Street::kDiscard;
    std::vector<std::int32_t> places = cardIndexes;
    if (discardStreet && places.empty()) {
        // Out of time: the room throws for him what it would throw itself, the lowest card
        // that pairs nothing, never the last card dealt whatever it is.
        places = botDiscards(seat);
    }
    if (actionCode != action::kDiscard)
        places.clear();
    // The sorted list is walked backwards, so removing a card never moves one still to be removed.
    // With places 1 and 3, taking 1 first would shift the card at 3 to place 2.
    std::sort(places.begin(), places.end());
    add(events, anim::makePlayerAction(seat, actionCode, static_cast<std::int64_t>(places.size()),
                                       timedOut));
    if (discardStreet) {
        for (auto it = places.rbegin(); it != places.rend(); ++it) {
            m_muck.push_back(cards[static_cast<std::size_t>(*it)]);
            cards.erase(cards.begin() + *it);
        }
    } else {
        // Each changed card goes to the muck, the last place first so that every place named
        // is still the card's; the new cards are dealt after the kept ones. The table shows
        // how many cards each player changed by these flights.
        for (auto it = places.rbegin(); it != places.rend(); ++it) {
            m_muck.push_back(cards[static_cast<std::size_t>(*it)]);
            cards.erase(cards.begin() + *it);
            add(events, anim::makeCardToWidow(seat, *it));
        }
        for (std::size_t k = 0; k < places.size(); ++k) {
            cards.push_back(draw());
            add(events, anim::makeCardToPlayer(seat));
        }
    }
    // The next in the queue draws before any betting. After the last one an ordinary draw opens a
    // betting round, while a discard street goes on to deal the board without bets.
    if (!m_toDraw.empty()) {
        m_active = m_toDraw.front();
        m_toDraw.erase(m_toDraw.begin());
        add(events, anim::makeChangeActive(m_active));
        return step(std::move(events));
    }
    m_active = kNoSeat;
    if (discardStreet)
        m_phase = Phase::kRoundOver;  // the board follows at once
    else
        startBetting(events);
    return step(std::move(events));
}

std::vector<std::int32_t> CDealer::botDiscards(std::uint32_t seat) const {
    const std::vector<CardCode>& cards = m_seats[seat].cards;
    const auto held = static_cast<std::int32_t>(cards.size());
    std::vector<std::int32_t> out;
    if (m_streets[m_street - 1] == Street::kDiscard) {
        // The lowest card that pairs nothing goes: a pair is kept, then the high cards.
        const auto rankAt = [&cards](std::int32_t i) {
            return Zevaz::cardRank(cards[static_cast<std::size_t>(i)]);
        };
        const auto pairs = [&](std::int32_t i) {
            for (std::int32_t j = 0; j < held; ++j)
                if (j != i && rankAt(j) == rankAt(i))
                    return true;
            return false;
        };
        // Three cards of ranks queen, seven, nine give up the seven; king, five, five give up the
        // king, since the fives pair and are passed over. If all three pair, worst stays -1 and
        // the last card goes. With two cards held, the pair test is lifted and the lower one is
        // chosen.
        std::int32_t worst = -1;
        for (std::int32_t i = 0; i < held; ++i) {
            if (pairs(i) && held > 2)
                continue;
            if (worst < 0 || rankAt(i) < rankAt(worst))
                worst = i;
        }
        if (worst < 0)
            worst = held - 1;
        // Must return exactly as many places as the street demands. With four cards held and two
        // to keep, place 2 and the worst place go. If the worst is place 2 itself, the duplicate
        // is dropped and the loop below adds place 0 to make two again.
        for (std::int32_t k = m_rules.ownCards; k < held; ++k)
            out.push_back(k == held - 1 ? worst : k);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        while (static_cast<std::int32_t>(out.size()) < held - m_rules.ownCards)
            out.push_back(out.back() == 0 ? 1 : 0);
        return out;
    }
    const std::int32_t letter = m_rules.ruleLetter(Zevaz::kHighSide);
    const bool low = m_rules.isDeuceSeven(Zevaz::kHighSide) || m_rules.isAceLow(Zevaz::kHighSide);
    const bool badugi = letter == 'B';
    for (std::int32_t i = 0; i < held; ++i) {
        const CardCode card = cards[static_cast<std::size_t>(i)];
        int rank = Zevaz::cardRank(card);
        if (m_rules.isAceLow(Zevaz::kHighSide) && rank == Zevaz::kRankAce)
            rank = -1;
        bool shared = false;
        // Looks at earlier cards alone, so the first of a pair stays and the later one goes. At
        // badugi a repeated suit counts the same way. Without the j < i limit both cards of a pair
        // would be thrown.
        for (std::int32_t j = 0; j < i; ++j) {
            const CardCode other = cards[static_cast<std::size_t>(j)];
            shared |= Zevaz::cardRank(other) == Zevaz::cardRank(card) ||
                      (badugi && Zevaz::cardSuit(other) == Zevaz::cardSuit(card));
        }
        if (low || badugi) {
            if (shared || rank > Zevaz::kRankEight)
                out.push_back(i);
        } else {
            // A high draw keeps what pairs and the cards above the ten.
            bool paired = false;
            for (std::int32_t j = 0; j < held; ++j)
                paired |= j != i && Zevaz::cardRank(cards[static_cast<std::size_t>(j)]) ==
                                        Zevaz::cardRank(card);
            // A hand of 2, 2, 5, king, 9 throws the places of the 5 and the 9: the deuces pair,
            // and the king is high enough.
            if (!paired && rank < Zevaz::kRankTen)
                out.push_back(i);
        }
    }
    const auto most =
        static_cast<std::size_t>(std::clamp<std::int32_t>(m_rules.maxCardsToChange(), 0, held));
    // Over the limit, the first places in the hand's order are changed and the rest are kept. An
    // empty result is fine here; advance() turns it into standing pat.
    if (out.size() > most)
        out.resize(most);
    return out;
}

// Leaves the phase at kShowdown either way. m_active as kNoSeat is the sign by which advance()
// knows that the choices are done and calls results().
void CDealer::askNextToChoose(std::vector<CAnimationEvent>& out) {
    if (m_toChoose.empty()) {
        m_active = kNoSeat;
        return;
    }
    m_active = m_toChoose.front();
    m_toChoose.erase(m_toChoose.begin());
    add(out, anim::makeChangeActive(m_active));
}

CDealer::CStep CDealer::showOrMuck(std::uint32_t seat, bool show, bool timedOut) {
    std::vector<CAnimationEvent> events;
    add(events,
        anim::makePlayerAction(seat, show ? action::kShowCards : action::kMuck, 0, timedOut));
    // A mucked hand stays dealt, its cards hidden from everyone but its player.
    m_seats[seat].shown = show;
    askNextToChoose(events);
    return step(std::move(events));
}

CDealer::CStep CDealer::results() {
    std::vector<CAnimationEvent> events;
    // The rake comes first, as the shares in m_payouts were worked out from the amounts
    // decideRake() returned. Each share then leaves m_collected as it enters a stack, which keeps
    // chipsOnTable() steady through the loop.
    takeRake(events);
    for (const auto& [potIndex, seat, share] : m_payouts) {
        add(events, anim::makePotToPlayer(seat, share, potIndex, false));
        add(events, anim::makePotToCash(seat, share, potIndex, false));
        m_seats[seat].stack += share;
        m_potsWon += share;
        m_collected -= share;
    }
    std::vector<CStep::CAward> awards;
    std::vector<std::string> notes;
    payInsuranceAndAwards(awards, notes);
    // Cleared after payInsuranceAndAwards(), so the list of shares is still there while that call
    // runs.
    m_payouts.clear();
    m_tableState = 3;
    m_phase = Phase::kResults;
    ++m_handsCompleted;
    CStep out = step(std::move(events));
    out.awards = std::move(awards);
    out.notes = std::move(notes);
    return out;
}

// ---- the room's players ----

void CDealer::share(std::int32_t potIndex, std::int64_t amount, std::vector<std::uint32_t> winners,
                    std::map<std::uint32_t, std::int64_t>& won) {
    const auto count = static_cast<std::int64_t>(winners.size());
    if (count == 0 || amount <= 0)
        return;
    // The odd chips go to the first winners after the button.
    std::sort(winners.begin(), winners.end(), [this](std::uint32_t a, std::uint32_t b) {
        const auto n = static_cast<std::uint32_t>(m_seats.size());
        return (a + n - m_dealer - 1) % n < (b + n - m_dealer - 1) % n;
    });
    for (std::int64_t k = 0; k < count; ++k) {
        // 100 chips among three winners give 34, 33 and 33, so the parts add up to the amount. The
        // share is kept per pot in m_payouts, while won adds up a player's parts over the pots.
        const std::int64_t part = amount / count + (k < amount % count ? 1 : 0);
        const std::uint32_t seat = winners[static_cast<std::size_t>(k)];
        m_payouts.emplace_back(potIndex, seat, part);
        won[seat] += part;
    }
}

bool CDealer::madeHand(std::uint32_t seat) const {
    // Enough cards for a whole hand: own and board as the game uses them.
    const CSeatPlay& s = m_seats[seat];
    if (!s.inHand || s.folded || s.cards.empty())
        return false;
    // Guards the naming in step(): before the flop, or with too few own cards, there is no whole
    // hand to name. Games without a board need the own cards they use, though no more than five.
    const auto own = static_cast<std::size_t>(std::max(m_rules.ownCardsUsed, 0));
    if (m_rules.boardCards > 0)
        return m_board.size() >= 3 && s.cards.size() >= own;
    return s.cards.size() >= std::min<std::size_t>(own, 5);
}

// An empty combination of the game is enough to ask whether that game has a low hand at all, so
// this works before any card is dealt.
bool CDealer::splitsPot() const {
    return Zevaz::CCombination(m_table.gameType).lowHandSize() > 0;
}

std::optional<Zevaz::CCombination> CDealer::bestLowOf(std::uint32_t seat) const {
    if (m_table.gameType == '4')
        return drawHandOf(seat);
    const Zevaz::CCombinationFinder finder(
        m_table.gameType, m_seats[seat].cards, m_board,
        static_cast<std::uint32_t>(std::max(m_rules.ownCardsUsed, 0)),
        static_cast<std::uint32_t>(std::max(m_rules.boardCardsUsed, 0)));
    Zevaz::CCombination low = finder.bestLow();
    // Badeucy's and badacey's low half always plays (a hand of no cards is none); the other
    // split games' low qualifies with eight or better, category 0 being none.
    const bool always = m_table.gameType == 'E' || m_table.gameType == 'C';
    // An empty result means this player has no claim to the second half. If that holds for all the
    // eligible, endRound() gives the whole pot to the high hand.
    if (always ? low.strengthKey() == std::numeric_limits<std::int64_t>::max()
               : low.category() == 0)
        return std::nullopt;
    return low;
}

std::int64_t CDealer::strengthKeyOf(std::uint32_t seat) const {
    return bestHandOf(seat).strengthKey();
}

Zevaz::CCombination CDealer::bestHandOf(std::uint32_t seat) const {
    const Zevaz::CCombinationFinder finder(
        m_table.gameType, m_seats[seat].cards, m_board,
        static_cast<std::uint32_t>(std::max(m_rules.ownCardsUsed, 0)),
        static_cast<std::uint32_t>(std::max(m_rules.boardCardsUsed, 0)));
    return finder.bestHigh();
}

namespace {

// The letter of a combination text for a category ('J' for 0).
char categoryLetter(std::int32_t category) {
    static const char kLetters[] = "ABCDEFGHIKLMN1PWXYZ234Q567RS8T9@#+&UV";
    // Searches for the letter whose code matches instead of keeping a second table, so the mapping
    // is held by combinationCodeOfLetter() alone. If two letters had the same code the earlier
    // would be used, and a category without a letter ends as 'J' too.
    for (const char* c = kLetters; *c; ++c) {
        if (Zevaz::combinationCodeOfLetter(*c) == category)
            return *c;
    }
    return 'J';
}

}  // namespace

CStringUtf8 CDealer::mnemonicOf(std::uint32_t seat) const {
    return mnemonicText(bestHandOf(seat), false);
}

CStringUtf8 CDealer::lowMnemonicOf(std::uint32_t seat) const {
    const std::optional<Zevaz::CCombination> low = bestLowOf(seat);
    return low ? mnemonicText(*low, true) : CStringUtf8();
}

CStringUtf8 CDealer::mnemonicText(const Zevaz::CCombination& hand, bool low) const {
    // "<category letter>.<cards>.<game letter>[.L]", the form the client's hand texts read.
    std::string text(1, categoryLetter(hand.category()));
    text += '.';
    bool first = true;
    // Negative codes are places without a card and are left out; the comma depends on a card
    // having been written, so a gap leaves no stray one. Letter X with cards 5 and 18 as a low
    // hand at game '4' reads "X.5,18.4.L".
    for (const CardCode card : hand.handCards()) {
        if (card < 0)
            continue;
        if (!first)
            text += ',';
        text += std::to_string(card);
        first = false;
    }
    text += '.';
    text += static_cast<char>(m_table.gameType);
    if (low)
        text += ".L";
    return CStringUtf8(text.c_str());
}

bool CDealer::botShows(std::uint32_t seat) const {
    return bestHandOf(seat).category() >= 2;
}

// Rates a hand from 0 to 3 for botAction(). A constant 1 for the low and draw games makes the bots
// call readily and seldom bet.
std::int32_t CDealer::strengthOf(std::uint32_t seat) const {
    const std::vector<CardCode>& cards = m_seats[seat].cards;
    // The draw games' hands are judged at the showdown only: the room's players go along.
    if (Zevaz::isDrawGameType(m_table.gameType) || m_rules.isAceLow(Zevaz::kHighSide))
        return 1;
    if (m_board.empty()) {
        // Before the flop: pairs and high cards.
        std::int32_t high = 0;
        bool pair = false;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            high += Zevaz::cardRank(cards[i]) >= Zevaz::kRankTen ? 1 : 0;
            for (std::size_t j = i + 1; j < cards.size(); ++j)
                pair |= Zevaz::cardRank(cards[i]) == Zevaz::cardRank(cards[j]);
        }
        // With an empty board, a pair rates 3, king and queen 2, king and eight 1, and eight and
        // four 0. The cap at 2 is for hands of more cards, where high cards alone must not rate
        // like a pair.
        return pair ? 3 : std::min(high, 2);
    }
    const std::int32_t category = bestHandOf(seat).category();
    return category >= 2 ? 3 : category == 1 ? 2 : 0;
}

CDealer::CStep CDealer::botAction() {
    const std::uint32_t seat = m_active;
    const CChoices c = choicesOf(seat);
    // On tables set up for the humans to win or to be offered insurance, a bot never folds to or
    // raises a human's leading bet. This returns before the roll, so no random number is used up.
    if ((m_table.humansWin || m_table.insuranceDeals) && c.call > 0 && humanBetsMost())
        return apply(seat, action::kCall, 0, false);
    const std::int32_t strength = strengthOf(seat);
    const std::uint32_t roll = random(100);
    const bool canRaise = c.minRaise > 0;
    const std::int64_t potNow = pot();
    // Bots aim at a part of the pot and take the nearest amount allowed. clamp() needs its limits
    // in order, which holds where this is used: canRaise is checked first, and choicesOf() keeps
    // the smallest raise within the largest.
    auto sized = [&](std::int64_t wanted) { return std::clamp(wanted, c.minRaise, c.maxRaise); };
    if (c.call == 0) {
        const bool bet = canRaise && ((strength >= 2 && roll < 60) || (strength == 1 && roll < 20));
        if (bet)
            return apply(seat, c.actions.count(action::kBet) ? action::kBet : action::kRaise,
                         sized(potNow / 2), false);
        return apply(seat, action::kCheck, 0, false);
    }
    if (canRaise && strength == 3 && roll < 40)
        return apply(seat, action::kRaise, sized(c.call + potNow), false);
    const bool cheap = c.call <= m_table.bigBlind;
    const bool expensive = c.call * 2 > m_seats[seat].stack;
    // A call of 60 from a stack of 100 is expensive, as 120 is over 100. A bot of strength 1 or 2
    // then calls on rolls from 70 up or below 25, and folds in between unless the call is no more
    // than a big blind. Strength 3 calls whatever the price.
    if ((strength >= 1 && !(expensive && strength < 3 && roll < 70)) || cheap || roll < 25)
        return apply(seat, action::kCall, 0, false);
    return apply(seat, action::kFold, 0, false);
}

// ---- what the client sees ----

CClientGameState CDealer::render() const {
    // The full picture, with the cards of all who are still in the hand. viewFor() has to cover
    // them before a player sees it.
    CClientGameState s(m_seats.size());
    s.gameType = m_table.gameType;
    s.potType = m_table.potType;
    s.tableId = m_table.tableId;
    s.tournId = m_table.tournamentId;
    s.tournLevel = m_table.level;
    // Before the table's first hand, the one to come: a client keeps no state of no game (a
    // table with one player waits so).
    s.gameId = m_gameId != 0 ? m_gameId : nextGameId();
    s.tableState = m_tableState;
    // The table waits for an insurance offer's answer; what was insured shows on it.
    s.tablePauseType = m_phase == Phase::kInsurance ? std::int32_t{'I'} : m_pauseType;
    s.pausedSec = m_phase == Phase::kInsurance && m_offer
                      ? static_cast<std::int32_t>(m_offer->timeout)
                      : m_pausedSeconds;
    for (const CInsured& insured : m_insured)
        s.insurances.push_back(insured.amount);
    // Draw games number their rounds as their names go: bets 1, 3, 5 and 7, draws 2, 4 and 6.
    // Stud from the bring-in (1) to the seventh street (5).
    // Drawmaha one a street: the flop 2, the draw and its bets 3, the turn 4 and the river 5.
    if (m_table.gameType == '4')
        s.roundN = static_cast<std::int32_t>(m_street) + 1;
    else if (Zevaz::isDrawGameType(m_table.gameType))
        s.roundN = static_cast<std::int32_t>(2 * m_street) + (m_phase == Phase::kDrawing ? 0 : 1);
    else if (Zevaz::isStudGameType(m_table.gameType))
        s.roundN = static_cast<std::int32_t>(m_street) + 1;
    else
        s.roundN = m_round;
    if (m_mixed && m_gameId != 0) {
        // The hand of the game's turn, and the hands each game is dealt.
        s.mixedBatch = m_mixedHand;
        s.mixedBatchTotal = kMixedHandsPerGame;
    }
    s.dealerIdx = m_phase == Phase::kIdle && m_gameId == 0 ? kNoSeat : m_dealer;
    s.activeIdx = m_active;
    if (m_active != kNoSeat)
        s.secPerMove = s.secRemains = m_table.secondsPerMove;
    s.SBIdx = m_smallBlindSeat;
    s.BBIdx = m_bigBlindSeat;
    if (m_rules.dealerButton == 0) {
        // Stud plays without a button or blinds.
        s.dealerIdx = s.SBIdx = s.BBIdx = kNoSeat;
    } else if (antesOnly()) {
        s.SBIdx = s.BBIdx = kNoSeat;
    }
    s.desk.cards.assign(m_board.begin(), m_board.end());
    s.desk.m_pot = m_collected;
    s.desk.rake = m_rake;
    s.stepFunds = m_table.bigBlind;
    s.maxBet = m_currentBet;
    if (m_collected > 0) {
        s.sidePots.clear();  // in place of the one empty main pot
        // pots() leaves out the bets still in front of the players, in step with m_pot above,
        // which is m_collected.
        for (const auto& pot : pots())
            s.sidePots.push_back(pot.first);
    }
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        const CSeatPlay& play = m_seats[i];
        if (play.playerId == 0)
            continue;
        Zevaz::CClientSeat& seat = s.seats[i];
        seat.id = play.playerId;
        seat.nk = play.nick;
        seat.avt = play.avatar;
        seat.ec = 1;
        seat.stack = play.stack;
        seat.bet = play.bet;
        seat.flags = seat_flags::kChanged;
        if (play.away)
            seat.flags |= seat_flags::kSittingOut;
        // Drawmaha bets after its draw in the draw's round: the seats that drew are marked.
        if (play.drew)
            seat.flags |= seat_flags::kDrewThisRound;
        // A folded player has no cards here: apply() cleared them, and the dealt flag is withheld
        // as well. One who mucked at the showdown keeps his, unnamed because shown is false.
        if (play.inHand && !play.folded) {
            seat.flags |= seat_flags::kDealt;
            seat.cards = Zevaz::CCardsSet(play.cards);
            // A hand opened at the showdown is named, as the players read it beside the cards.
            if (play.shown) {
                seat.setHighCombinationName(0, bestHandOf(i).handName());
                if (splitsPot()) {
                    const std::optional<Zevaz::CCombination> low = bestLowOf(i);
                    seat.setLowCombinationName(0, low ? low->handName() : "no low hand");
                }
            }
        }
    }
    return s;
}

CDealer::CStep CDealer::step(std::vector<CAnimationEvent> events) const {
    CStep out;
    // The table is pictured as it stands at this moment, so callers change phase, active chair and
    // chips before they call. Awards, notes and report lines are not filled here and are added by
    // those who have them.
    out.table = render();
    out.events = std::move(events);
    for (const CSeatPlay& s : m_seats)
        out.shown.push_back(s.shown);
    out.highNames.resize(m_seats.size());
    out.lowNames.resize(m_seats.size());
    for (std::uint32_t i = 0; i < m_seats.size(); ++i) {
        // The names are made for all complete hands, hidden ones too; viewFor() passes on just the
        // client's own.
        if (!madeHand(i))
            continue;
        out.highNames[i] = bestHandOf(i).handName();
        if (splitsPot()) {
            const std::optional<Zevaz::CCombination> low = bestLowOf(i);
            out.lowNames[i] = low ? low->handName() : "no low hand";
        }
    }
    // m_active may be kNoSeat here, as at a showdown with nobody left to ask; the range test in
    // choicesOf() then gives an empty set of choices.
    if (m_phase == Phase::kBetting || m_phase == Phase::kShowdown || m_phase == Phase::kDrawing)
        out.choices = choicesOf(m_active);
    return out;
}

CClientGameState CDealer::viewFor(const CStep& step, std::uint32_t clientSeat) {
    CClientGameState view = step.table;
    // An empty chair, or one beyond the table, makes the viewer a spectator: no chair is his, so
    // he gets no choices and no hand name, and sees just opened hands and face-up cards.
    view.clientIdx =
        clientSeat < view.seats.size() && view.seats[clientSeat].id != 0 ? clientSeat : kNoSeat;
    // Stud's open cards are everyone's to see.
    const std::vector<bool> faceUp = Zevaz::CGameParameters::makeDefault(view.gameType).faceUpCards;
    for (std::uint32_t i = 0; i < view.seats.size(); ++i) {
        Zevaz::CCardsSet& cards = view.seats[i].cards;
        if (i == view.clientIdx || (i < step.shown.size() && step.shown[i]) || cards.empty())
            continue;
        std::vector<CardCode> seen = cards.cards();
        // Hidden cards are replaced, not removed, so the viewer still sees how many each player
        // holds. The place in the hand decides what is open, and a card beyond the end of the
        // face-up list counts as hidden.
        for (std::size_t k = 0; k < seen.size(); ++k) {
            if (k >= faceUp.size() || !faceUp[k])
                seen[k] = Zevaz::kHiddenCard;
        }
        cards = Zevaz::CCardsSet(seen);
    }
    // The player's own hand as it stands, named.
    if (view.clientIdx != kNoSeat && view.clientIdx < step.highNames.size()) {
        view.highCName = step.highNames[view.clientIdx];
        view.lowCName = step.lowNames[view.clientIdx];
    }
    if (view.clientIdx != kNoSeat && view.activeIdx == view.clientIdx) {
        // Muck is offered only for a hand that won nothing: the flag tells the client so, and
        // his option to muck a losing hand answers for him.
        if (step.choices.actions.count(action::kMuck) != 0)
            view.flags |= Zevaz::state_flags::kL;
        // The choices and their limits go to the player whose turn it is and to nobody else. They
        // are the ones step() stored, so they match the table in this same view even if the dealer
        // has moved on since.
        view.availableActions = step.choices.actions;
        view.callFunds = step.choices.call;
        view.minRaiseFunds = step.choices.minRaise;
        view.maxRaiseFunds = step.choices.maxRaise;
    }
    return view;
}

}  // namespace vztest
