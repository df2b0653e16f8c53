/*
 * Plays Indian rummy hands at one table as a phase machine: idle, dealing, playing, declaring,
 * results. The table's owner calls advance(), which deals, plays room players and leaving seats
 * and settles the hand, and which returns nothing while a person has to move; that person's move
 * then comes through act() or, when his time is up, timeOut(). Both routes end in the same private
 * moves (draw, discard, finish, declare, drop), which change m_hands, the two decks, m_active and
 * m_phase. Each move closes with step(), which takes a snapshot of the table as it then stands, so
 * state must be changed before step() is called. Meld checks work on card codes, while the
 * grouping code works on indexes into a hand, because two decks hold equal cards.
 */
#include "tests/support/room/RummyDealer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

using Zevaz::CAnimationEvent;
using Zevaz::CardCode;
using Zevaz::CCardsSet;
using Zevaz::CRummyClientGameState;
using Zevaz::kNoSeat;
namespace anim = Zevaz::anim;

namespace {

// A hand has 13 cards between turns and 14 after a draw; choices(), timeOut() and botTurn() tell
// the two halves of a turn apart by this size alone.
constexpr std::size_t kHandSize = 13;
constexpr int kJokerRank = 13;
constexpr int kAceRank = 12;
constexpr std::int32_t kFirstDrop = 20;
constexpr std::int32_t kMiddleDrop = 40;
// Counted in points, not money: finishHand() multiplies both by the point value. At a value of 5
// the limits are 1000 and 400.
constexpr std::int64_t kBotStackPoints = 200;
constexpr std::int64_t kBotRebuyBelowPoints = 80;

// Four codes make a rank, from the deuce at rank 0 to the ace at 12, and the codes 52 to 55 are
// the jokers. So 49 is 49 / 4 = 12, an ace, of suit 49 % 4 = 1.
int rankOf(CardCode card) {
    return card / 4;
}
int suitOf(CardCode card) {
    return card % 4;
}

// Moves the event out of its pointer into the list, so the pointer must not be null.
void add(std::vector<CAnimationEvent>& out, std::unique_ptr<CAnimationEvent> event) {
    out.push_back(std::move(*event));
}

// Distinct ranks of one suit that wilds can join into one run: the ranks' span, with the ace
// high or low, fits the number of cards.
bool runFits(const std::vector<int>& ranks, std::size_t cards) {
    // The ace is tried high first, then low as rank -1. Ace, deuce, three are ranks 12, 0, 1: high
    // they span 13 and do not fit three cards, low they span -1 to 1, which is 3 and fits.
    for (const bool aceLow : {false, true}) {
        std::vector<int> r = ranks;
        for (int& rank : r)
            if (aceLow && rank == kAceRank)
                rank = -1;
        std::sort(r.begin(), r.end());
        // A rank held twice can't stand in one run, and moving the ace doesn't change that, so the
        // second pass is not needed.
        if (std::adjacent_find(r.begin(), r.end()) != r.end())
            return false;
        // No ranks at all means a group of wild cards only, which passes as a run of up to 13
        // cards. The empty test must come first, since front() and back() need an element.
        if (r.empty() || static_cast<std::size_t>(r.back() - r.front() + 1) <= cards)
            return cards <= 13;
    }
    return false;
}

}  // namespace

// m_hands has one entry a seat and is indexed by the same seat numbers as m_players.
CRummyDealer::CRummyDealer(const Zevaz::CTableInfo& table, std::uint64_t seed,
                           std::uint32_t firstGameId, std::uint32_t secondsPerMove)
    : CCardTable(table.tableId, table.seats, seed, firstGameId),
      m_info(table),
      m_secondsPerMove(secondsPerMove),
      m_hands(table.seats) {}

// Money for one point, in the table's minor units. It is at least 1, so a table record with no
// small blind still plays for something.
std::int64_t CRummyDealer::pointValue() const {
    return std::max<std::int64_t>(m_info.smallBlind, 1);
}

// ---- melds and points ----

bool CRummyDealer::isWild(CardCode card, CardCode wild) {
    return rankOf(card) == kJokerRank || Zevaz::isWildJokerCard(card, wild);
}

// Three or four cards whose natural ones share a rank and differ in suit; the second copy of a
// card from the other deck fails on the suit. Wild cards are skipped, so a group made of them
// alone passes.
bool CRummyDealer::isSet(const std::vector<CardCode>& cards, CardCode wild) {
    if (cards.size() < 3 || cards.size() > 4)
        return false;
    std::set<int> suits;
    int rank = -1;
    for (const CardCode card : cards) {
        if (isWild(card, wild))
            continue;
        if ((rank != -1 && rankOf(card) != rank) || !suits.insert(suitOf(card)).second)
            return false;
        rank = rankOf(card);
    }
    return true;
}

// With pure set, a card of the wild rank counts as its own rank and suit and a joker is refused,
// so the run may have no gaps. Otherwise wild cards fill gaps: 5 and 7 of a suit with one wild
// card span 3 ranks in 3 cards and pass. A pure run also passes the looser test, which
// handPoints() relies on when it counts sequences.
bool CRummyDealer::isSequence(const std::vector<CardCode>& cards, CardCode wild, bool pure) {
    if (cards.size() < 3)
        return false;
    std::vector<int> ranks;
    int suit = -1;
    for (const CardCode card : cards) {
        if (!pure && isWild(card, wild))
            continue;
        if (rankOf(card) == kJokerRank || (suit != -1 && suitOf(card) != suit))
            return false;
        suit = suitOf(card);
        ranks.push_back(rankOf(card));
    }
    return runFits(ranks, cards.size()) && (!pure || runFits(ranks, ranks.size()));
}

// Ten and above, the ace included, cost 10; lower cards cost their face value, so rank 0 costs 2
// and rank 7 costs 9. Wild cards are free.
std::int32_t CRummyDealer::cardPoints(CardCode card, CardCode wild) {
    if (isWild(card, wild))
        return 0;
    const int rank = rankOf(card);
    return rank >= 8 ? 10 : rank + 2;
}

// All 13 cards must lie in melds, with at least two sequences, one of them pure. The pure test
// comes first so that a pure run is counted in both totals; one invalid group fails the whole
// hand.
bool CRummyDealer::isWinningHand(const std::vector<std::vector<CardCode>>& groups, CardCode wild) {
    std::size_t cards = 0;
    int sequences = 0;
    int pure = 0;
    for (const auto& group : groups) {
        cards += group.size();
        if (isSequence(group, wild, true)) {
            ++pure;
            ++sequences;
        } else if (isSequence(group, wild, false)) {
            ++sequences;
        } else if (!isSet(group, wild)) {
            return false;
        }
    }
    return cards == kHandSize && sequences >= 2 && pure >= 1;
}

// Melds save their cards only once the hand has a pure sequence and a second sequence; without
// these, every card counts, those in valid sets too. The total is capped at kMaxPoints.
std::int32_t CRummyDealer::handPoints(const std::vector<std::vector<CardCode>>& groups,
                                      CardCode wild) {
    if (isWinningHand(groups, wild))
        return 0;
    int sequences = 0;
    int pure = 0;
    for (const auto& group : groups) {
        pure += isSequence(group, wild, true) ? 1 : 0;
        sequences += isSequence(group, wild, false) ? 1 : 0;
    }
    const bool melds = pure >= 1 && sequences >= 2;
    std::int32_t points = 0;
    for (const auto& group : groups) {
        if (melds && (isSequence(group, wild, false) || isSet(group, wild)))
            continue;
        for (const CardCode card : group)
            points += cardPoints(card, wild);
    }
    return std::min(points, kMaxPoints);
}

// A greedy grouping, not a search for the best one: natural runs first, then natural sets, then
// wild cards on pairs and near cards, and the leftovers as one last group. Every index of the hand
// lands in exactly one group, as declare() needs, since it rebuilds the hand from the groups. The
// same cards in the same order give the same groups.
std::vector<std::vector<std::size_t>> CRummyDealer::botGroups(const std::vector<CardCode>& cards,
                                                              CardCode wild) {
    std::vector<std::vector<std::size_t>> groups;
    std::vector<std::size_t> wilds;
    std::vector<bool> used(cards.size(), false);
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (isWild(cards[i], wild))
            wilds.push_back(i);
    // Wild cards are never free here, so the run and set passes can't use them up as natural
    // cards.
    const auto free = [&](std::size_t i) { return !used[i] && !isWild(cards[i], wild); };
    const auto take = [&](std::vector<std::size_t> group) {
        for (const std::size_t i : group)
            used[i] = true;
        groups.push_back(std::move(group));
    };
    // Runs of a suit without wild cards, the ace high.
    for (int suit = 0; suit < 4; ++suit) {
        // emplace keeps the first of two equal cards; the second stays free for the sets and pairs
        // below.
        std::map<int, std::size_t> byRank;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (free(i) && suitOf(cards[i]) == suit)
                byRank.emplace(rankOf(cards[i]), i);
        std::vector<std::size_t> run;
        // With -2 no rank follows on, so the first card always starts a new run.
        int last = -2;
        // A run shorter than three is forgotten without being marked used, so its cards stay free
        // for the later passes.
        const auto close = [&] {
            if (run.size() >= 3)
                take(run);
            run.clear();
        };
        for (const auto& [rank, i] : byRank) {
            if (rank != last + 1)
                close();
            run.push_back(i);
            last = rank;
        }
        close();
    }
    // Sets of a rank in different suits.
    std::map<int, std::vector<std::size_t>> byRank;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (free(i))
            byRank[rankOf(cards[i])].push_back(i);
    for (auto& [rank, list] : byRank) {
        std::vector<std::size_t> set;
        std::set<int> suits;
        for (const std::size_t i : list)
            if (set.size() < 4 && suits.insert(suitOf(cards[i])).second)
                set.push_back(i);
        if (set.size() >= 3)
            take(set);
    }
    // Wild cards complete pairs into sets and near cards of a suit into runs.
    std::size_t nextWild = 0;
    for (std::size_t i = 0; i < cards.size() && nextWild < wilds.size(); ++i) {
        for (std::size_t j = i + 1; j < cards.size() && nextWild < wilds.size(); ++j) {
            if (!free(i) || !free(j))
                continue;
            // One wild card completes either shape: a gap of 1 (5 and 6) is extended, a gap of 2
            // (5 and 7) is filled. An ace and a deuce are 12 apart and so are not near.
            const int gap = std::abs(rankOf(cards[i]) - rankOf(cards[j]));
            const bool pair = gap == 0 && suitOf(cards[i]) != suitOf(cards[j]);
            const bool near = suitOf(cards[i]) == suitOf(cards[j]) && gap >= 1 && gap <= 2;
            if (pair || near)
                take({i, j, wilds[nextWild++]});
        }
    }
    // The other wild cards join a sequence (or any meld), else lie with the rest.
    std::vector<std::size_t> rest;
    for (; nextWild < wilds.size(); ++nextWild) {
        const std::size_t w = wilds[nextWild];
        used[w] = true;
        auto target = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            std::vector<CardCode> c;
            for (const std::size_t i : g)
                c.push_back(cards[i]);
            return isSequence(c, wild, false);
        });
        if (target == groups.end())
            target = std::find_if(groups.begin(), groups.end(),
                                  [](const auto& g) { return g.size() < 4; });
        if (target != groups.end())
            target->push_back(w);
        else
            rest.push_back(w);
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!used[i])
            rest.push_back(i);
    if (!rest.empty())
        groups.push_back(rest);
    return groups;
}

// Reads the client's list of hand indexes, where -1 starts a new group: 0 1 2 -1 3 4 5 with a
// count of 6 gives two groups of three. Empty groups are dropped. An index out of range, one named
// twice or a card left out refuses the whole list, so an accepted grouping holds each card once.
std::optional<std::vector<std::vector<std::size_t>>> CRummyDealer::groupsOf(
    const std::vector<std::int32_t>& cardIndexes, std::size_t count) {
    std::vector<std::vector<std::size_t>> groups(1);
    std::set<std::int32_t> seen;
    for (const std::int32_t index : cardIndexes) {
        if (index == -1) {
            groups.emplace_back();
            continue;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= count || !seen.insert(index).second)
            return std::nullopt;
        groups.back().push_back(static_cast<std::size_t>(index));
    }
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](auto& g) { return g.empty(); }),
                 groups.end());
    if (seen.size() != count)
        return std::nullopt;
    return groups;
}

// The indexes must be valid for the given cards, as no range is checked here.
std::vector<std::vector<CardCode>> CRummyDealer::cardsOf(
    const std::vector<CardCode>& cards, const std::vector<std::vector<std::size_t>>& groups) const {
    std::vector<std::vector<CardCode>> out;
    for (const auto& group : groups) {
        out.emplace_back();
        for (const std::size_t i : group)
            out.back().push_back(cards[i]);
    }
    return out;
}

// ---- turns ----

std::set<std::int32_t> CRummyDealer::choices() const {
    // Codes the active seat may send now. act() tests against them and step() offers them to the
    // client, so both follow one rule. After a draw the player must discard or finish and can no
    // longer drop.
    if (m_active == kNoSeat)
        return {};
    if (m_phase == Phase::kDeclaring)
        return {kDeclare};
    if (m_phase != Phase::kPlaying)
        return {};
    if (m_hands[m_active].cards.size() > kHandSize)
        return {kDiscard, kFinish};
    std::set<std::int32_t> can = {kDrop, kDrawClosed};
    if (!m_open.empty())
        can.insert(kDrawOpen);
    return can;
}

// Returns 0 when nobody has to be waited for: between hands, or when a room player or a leaving
// player is to act.
std::uint32_t CRummyDealer::humanToAct() const {
    if ((m_phase != Phase::kPlaying && m_phase != Phase::kDeclaring) || m_active == kNoSeat)
        return 0;
    const CPlayer& p = m_players[m_active];
    return p.bot || p.leaving ? 0 : p.playerId;
}

std::uint32_t CRummyDealer::playersLeft() const {
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < m_players.size(); ++i)
        n += m_players[i].inHand && !m_hands[i].dropped ? 1 : 0;
    return n;
}

// If no seat can take the turn, the active seat stays as it is and no event is added.
void CRummyDealer::nextTurn(std::vector<CAnimationEvent>& events) {
    const std::uint32_t seat = nextSeat(
        m_active, [this](std::uint32_t s) { return m_players[s].inHand && !m_hands[s].dropped; });
    if (seat == kNoSeat)
        return;
    m_active = seat;
    add(events, anim::makeChangeActive(seat));
}

// Returns kNoSeat once every remaining hand is declared, which advance() takes as the sign to
// settle.
std::uint32_t CRummyDealer::nextToDeclare(std::uint32_t from) const {
    return nextSeat(from, [this](std::uint32_t seat) {
        const CHand& h = m_hands[seat];
        return m_players[seat].inHand && !h.dropped && !h.declared;
    });
}

void CRummyDealer::closeHand() {
    if (m_phase == Phase::kResults)
        finishHand();
}

// Clears the hand but keeps m_results: a match's score is summed from them, and startHand() drops
// them when the match is over.
void CRummyDealer::finishHand() {
    releaseSeats();
    // A tournament's players keep what they won or lost.
    if (m_info.tour == 0)
        topUpRoomPlayers(kBotRebuyBelowPoints * pointValue(), kBotStackPoints * pointValue());
    for (CHand& h : m_hands)
        h = CHand();
    m_closed.clear();
    m_open.clear();
    m_wild = m_finishSlot = Zevaz::kHiddenCard;
    m_winner = m_active = kNoSeat;
    m_phase = Phase::kIdle;
    m_state = kNoHand;
}

// Takes the next step that needs no person. An empty result means that the table waits, either for
// a player's move or for enough players to start.
std::optional<CTableStep> CRummyDealer::advance() {
    switch (m_phase) {
        case Phase::kIdle:
            return startHand();
        case Phase::kDealing:
            return deal();
        case Phase::kPlaying:
        case Phase::kDeclaring: {
            // The last declaration leaves no active seat, so the results come as a step of their
            // own after it.
            if (m_active == kNoSeat)
                return results({});
            const CPlayer& p = m_players[m_active];
            if (!p.bot && !p.leaving)
                return std::nullopt;
            if (p.leaving)
                return timeOut();
            return botTurn(m_active);
        }
        case Phase::kResults:
            finishHand();
            return startHand();
    }
    return std::nullopt;
}

std::optional<CTableStep> CRummyDealer::act(std::uint32_t playerId, std::int32_t actionCode,
                                            std::int64_t, const std::vector<std::int32_t>& cards) {
    // The test for 0 matters because humanToAct() also gives 0 when nobody is awaited. Checking
    // choices() here also means that the open deck isn't empty when kDrawOpen is handled below.
    if (playerId == 0 || humanToAct() != playerId || choices().count(actionCode) == 0)
        return std::nullopt;
    const std::uint32_t seat = m_active;
    const CHand& hand = m_hands[seat];
    switch (actionCode) {
        case kDrawClosed:
            return draw(seat, false);
        case kDrawOpen:
            // A wild card a player threw away stays there.
            if (m_open.back().seat != kNoSeat && isWild(m_open.back().card, m_wild))
                return std::nullopt;
            return draw(seat, true);
        case kDrop:
            return drop(seat);
        case kDiscard:
        case kFinish:
            // Discard and finish name exactly one card, by its index in the hand.
            if (cards.size() != 1 || cards[0] < 0 ||
                static_cast<std::size_t>(cards[0]) >= hand.cards.size())
                return std::nullopt;
            return actionCode == kDiscard ? discard(seat, static_cast<std::size_t>(cards[0]))
                                          : finish(seat, static_cast<std::size_t>(cards[0]));
        // While hands are declared, m_winner holds the finisher. A refused grouping changes
        // nothing, so he may send another until his time is up.
        case kDeclare: {
            const auto groups = groupsOf(cards, hand.cards.size());
            // The finisher's hand must win; the others may declare any grouping.
            if (!groups ||
                (seat == m_winner && !isWinningHand(cardsOf(hand.cards, *groups), m_wild)))
                return std::nullopt;
            return declare(seat, *groups);
        }
    }
    return std::nullopt;
}

// Moves for the active seat when its player doesn't; advance() also uses it for a player who is
// leaving.
std::optional<CTableStep> CRummyDealer::timeOut() {
    if (m_active == kNoSeat || (m_phase != Phase::kPlaying && m_phase != Phase::kDeclaring))
        return std::nullopt;
    const std::uint32_t seat = m_active;
    CHand& hand = m_hands[seat];
    if (m_phase == Phase::kDeclaring)
        return declare(seat, botGroups(hand.cards, m_wild));
    // A missed turn drops; a missed discard throws the drawn card away.
    if (hand.cards.size() > kHandSize)
        return discard(seat, hand.cards.size() - 1);
    return drop(seat);
}

// Plays one half of a turn a call: a draw with 13 cards, a discard or finish with 14. Room players
// never drop.
CTableStep CRummyDealer::botTurn(std::uint32_t seat) {
    CHand& hand = m_hands[seat];
    if (m_phase == Phase::kDeclaring)
        return declare(seat, botGroups(hand.cards, m_wild));
    // The least points a hand of 14 cards keeps after its best discard, and that discard.
    const auto bestDiscard = [this](const std::vector<CardCode>& cards) {
        // One above the cap, so the first card tried always replaces it.
        std::pair<std::int32_t, std::size_t> best{kMaxPoints + 1, 0};
        std::int32_t bestCard = -1;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            std::vector<CardCode> rest = cards;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            const auto groups = cardsOf(rest, botGroups(rest, m_wild));
            // A winning hand gets -1 to rank below a hand of 0 points that does not win, such as
            // one whose only loose cards are wild. Finishing is tied to this sign.
            const std::int32_t points =
                isWinningHand(groups, m_wild) ? -1 : handPoints(groups, m_wild);
            const std::int32_t thrown = cardPoints(cards[i], m_wild);
            // Among equal results the card worth more points goes, as it would cost more if left
            // over.
            if (points < best.first || (points == best.first && thrown > bestCard)) {
                best = {points, i};
                bestCard = thrown;
            }
        }
        return best;
    };
    if (hand.cards.size() > kHandSize) {
        const auto [points, index] = bestDiscard(hand.cards);
        // finish() removes the same card that was tried, so the later declaration groups the same
        // 13 cards and wins.
        return points < 0 ? finish(seat, index) : discard(seat, index);
    }
    const std::int32_t now = handPoints(cardsOf(hand.cards, botGroups(hand.cards, m_wild)), m_wild);
    bool open = false;
    // The same bar on a thrown wild card as in act(). The first open card has no seat, so it may
    // be taken even when wild.
    if (!m_open.empty() && !(m_open.back().seat != kNoSeat && isWild(m_open.back().card, m_wild))) {
        std::vector<CardCode> with = hand.cards;
        with.push_back(m_open.back().card);
        // The open card is taken only if the best 13 of the 14 cards score strictly less than the
        // hand does now; a tie draws from the closed deck.
        open = bestDiscard(with).first < now;
    }
    return draw(seat, open);
}

bool CRummyDealer::setAway(std::uint32_t playerId, bool away) {
    const std::uint32_t seat = seatOf(playerId);
    if (seat == kNoSeat)
        return false;
    m_players[seat].away = away;
    return true;
}

bool CRummyDealer::isAway(std::uint32_t playerId) const {
    const std::uint32_t seat = seatOf(playerId);
    return seat != kNoSeat && m_players[seat].away;
}

// ---- steps ----

std::optional<CTableStep> CRummyDealer::startHand() {
    // beginHand() decides whether a hand can start. Old results are cleared only once it does, so
    // a waiting table still shows the last ones.
    switch (beginHand()) {
        case Start::kKeepWaiting:
            return std::nullopt;
        case Start::kShowWaiting:
            return step({});
        case Start::kStarted:
            break;
    }
    // A deals match and a pool go on over hands; points rummy settles each hand alone.
    if (matchOver())
        m_results.clear();
    // The state sent to clients stays kNoHand until deal() runs; only the phase moves on here.
    m_phase = Phase::kDealing;
    std::vector<CAnimationEvent> events;
    add(events, anim::makeChangeDealer(m_dealer));
    return step(std::move(events));
}

CTableStep CRummyDealer::deal() {
    // Two decks and four jokers.
    m_closed.clear();
    for (int deck = 0; deck < 2; ++deck)
        for (CardCode card = 0; card < Zevaz::kDeckSize; ++card)
            m_closed.push_back(card);
    for (CardCode joker = kJokerRank * 4; joker < kJokerRank * 4 + 4; ++joker)
        m_closed.push_back(joker);
    shuffle(m_closed);
    std::vector<CAnimationEvent> events;
    const std::vector<std::uint32_t> order =
        seatsAfter(m_dealer, [this](std::uint32_t seat) { return m_players[seat].inHand; });
    // One card a seat in each round, from the back of the shuffled deck, starting after the
    // dealer.
    for (std::size_t card = 0; card < kHandSize; ++card) {
        for (const std::uint32_t seat : order) {
            m_hands[seat].cards.push_back(m_closed.back());
            m_closed.pop_back();
            add(events, anim::makeCardToPlayer(seat));
        }
    }
    // This card leaves play and sets the wild rank for the hand, so it must be known before any
    // hand is judged.
    m_wild = m_closed.back();
    m_closed.pop_back();
    add(events, anim::makeRummyCardToWildJoker());
    m_open.push_back({m_closed.back(), kNoSeat});
    m_closed.pop_back();
    add(events, anim::makeRummyCardToOpenDeck(kNoSeat));
    m_phase = Phase::kPlaying;
    m_state = kPlaying;
    // Set to the dealer only so that nextTurn() starts the search from him.
    m_active = m_dealer;
    nextTurn(events);
    return step(std::move(events));
}

CTableStep CRummyDealer::draw(std::uint32_t seat, bool open) {
    CHand& hand = m_hands[seat];
    std::vector<CAnimationEvent> events;
    if (open) {
        hand.cards.push_back(m_open.back().card);
        m_open.pop_back();
        add(events, anim::makeRummyCardFromOpenDeck(seat));
    } else {
        // An open deck of one card can't refill the closed deck, because its top card has to stay
        // on the table.
        if (m_closed.empty() && m_open.size() <= 1) {
            // No card left to draw: the hand ends with the points as they are.
            m_active = kNoSeat;
            return results(std::move(events));
        }
        if (m_closed.empty()) {
            // The open deck but its top card is shuffled into a new closed deck.
            const Zevaz::COpenDeckEntry top = m_open.back();
            m_open.pop_back();
            for (const Zevaz::COpenDeckEntry& entry : m_open)
                m_closed.push_back(entry.card);
            // The top card keeps the seat that threw it, so the bar on taking a thrown wild card
            // still holds after the reshuffle.
            m_open = {top};
            shuffle(m_closed);
        }
        hand.cards.push_back(m_closed.back());
        m_closed.pop_back();
        add(events, anim::makeCardToPlayer(seat));
    }
    // From now on a drop costs this player the middle penalty of 40 instead of the first one of
    // 20.
    hand.drew = true;
    return step(std::move(events));
}

CTableStep CRummyDealer::discard(std::uint32_t seat, std::size_t index) {
    CHand& hand = m_hands[seat];
    std::vector<CAnimationEvent> events;
    add(events, anim::makePlayerAction(seat, kDiscard, 0, false));
    m_open.push_back({hand.cards[index], seat});
    hand.cards.erase(hand.cards.begin() + static_cast<std::ptrdiff_t>(index));
    add(events, anim::makeRummyCardToOpenDeck(seat));
    nextTurn(events);
    return step(std::move(events));
}

// The finisher stays active, since he declares first. His claim isn't judged here: act() or
// declare() checks the hand.
CTableStep CRummyDealer::finish(std::uint32_t seat, std::size_t index) {
    CHand& hand = m_hands[seat];
    std::vector<CAnimationEvent> events;
    add(events, anim::makePlayerAction(seat, kFinish, 0, false));
    m_finishSlot = hand.cards[index];
    hand.cards.erase(hand.cards.begin() + static_cast<std::ptrdiff_t>(index));
    add(events, anim::makeRummyCardToFinishSlot(seat));
    add(events, anim::makeChangeActive(seat));
    m_winner = seat;
    m_phase = Phase::kDeclaring;
    m_state = kDeclaring;
    return step(std::move(events));
}

CTableStep CRummyDealer::declare(std::uint32_t seat,
                                 const std::vector<std::vector<std::size_t>>& groups) {
    CHand& hand = m_hands[seat];
    // The cards are copied out first because the hand is then cleared and refilled in group order.
    // hand.groups keeps only sizes: indexes 5 0 1 and 2 3 4 become six cards in that order with
    // the sizes 3 and 3.
    const std::vector<std::vector<CardCode>> cards = cardsOf(hand.cards, groups);
    hand.cards.clear();
    hand.groups.clear();
    for (const auto& group : cards) {
        hand.cards.insert(hand.cards.end(), group.begin(), group.end());
        hand.groups.push_back(static_cast<std::int32_t>(group.size()));
    }
    hand.declared = true;
    // A finisher whose hand does not win (his time ran out) scores the full penalty.
    hand.points =
        seat == m_winner && !isWinningHand(cards, m_wild) ? kMaxPoints : handPoints(cards, m_wild);
    std::vector<CAnimationEvent> events;
    add(events, anim::makePlayerAction(seat, kDeclare, 0, false));
    m_active = nextToDeclare(seat);
    if (m_active != kNoSeat)
        add(events, anim::makeChangeActive(m_active));
    return step(std::move(events));
}

CTableStep CRummyDealer::drop(std::uint32_t seat) {
    CHand& hand = m_hands[seat];
    // Must be set before playersLeft() and nextTurn(), which both skip dropped hands.
    hand.dropped = true;
    hand.points = hand.drew ? kMiddleDrop : kFirstDrop;
    std::vector<CAnimationEvent> events;
    add(events, anim::makePlayerAction(seat, kDrop, 0, false));
    if (playersLeft() == 1) {
        m_active = kNoSeat;
        return results(std::move(events));
    }
    nextTurn(events);
    return step(std::move(events));
}

// Settles the hand, moves the money and enters the results phase. It is reached from the last
// declaration, from a drop that leaves one player and from a draw with no cards left.
CTableStep CRummyDealer::results(std::vector<CAnimationEvent> events) {
    // Hands nobody declared (the others dropped, or the decks ran out) count as grouped.
    const auto n = static_cast<std::uint32_t>(m_players.size());
    for (std::uint32_t seat = 0; seat < n; ++seat) {
        CHand& h = m_hands[seat];
        if (m_players[seat].inHand && !h.dropped && !h.declared)
            h.points = handPoints(cardsOf(h.cards, botGroups(h.cards, m_wild)), m_wild);
    }
    // The winner: the finisher with a winning hand, else the fewest points still in the hand.
    std::uint32_t winner = kNoSeat;
    // Seats are walked from the dealer on and compared strictly, so equal points go to the first
    // after him.
    for (const std::uint32_t seat : seatsAfter(m_dealer, [this](std::uint32_t s) {
             return m_players[s].inHand && !m_hands[s].dropped;
         }))
        if (winner == kNoSeat || m_hands[seat].points < m_hands[winner].points)
            winner = seat;
    // A finisher with 0 points goes before another hand that also scores 0.
    if (m_winner != kNoSeat && m_hands[m_winner].points == 0)
        winner = m_winner;
    Zevaz::CRummyHandResults result(static_cast<std::int32_t>(m_handsCompleted % 256));
    std::int32_t won = 0;
    std::int64_t funds = 0;
    for (std::uint32_t seat = 0; seat < n; ++seat) {
        if (!m_players[seat].inHand || seat == winner)
            continue;
        CHand& h = m_hands[seat];
        // A loser pays no more than his stack, while his points count in full. With 35 points at a
        // value of 5 and a stack of 120 he pays 120, not 175, and the winner still gets 35 points.
        const std::int64_t paid = std::min(h.points * pointValue(), m_players[seat].stack);
        m_players[seat].stack -= paid;
        won += h.points;
        funds += paid;
        Zevaz::CRummySeatResult r;
        r.score = h.points;
        r.won = -h.points;
        r.funds = -paid;
        r.type = h.dropped ? 2 : 1;
        result.setResult(seat, r);
    }
    if (winner != kNoSeat) {
        m_players[winner].stack += funds;
        m_potsWon += funds;
        Zevaz::CRummySeatResult r;
        r.won = won;
        r.funds = funds;
        r.type = 0;
        result.setResult(winner, r);
        add(events, anim::makePlayerWin(winner, funds));
    }
    // Points rummy keeps the last hand only; the other games collect hands for the match score.
    if (m_info.GT == 'A')
        m_results = {result};
    else
        m_results.push_back(result);
    // From here on m_winner is the hand's winner and no longer the finisher. All of this state is
    // set before step(), which renders it.
    m_winner = winner;
    m_active = kNoSeat;
    m_phase = Phase::kResults;
    m_state = kResults;
    ++m_handsCompleted;
    CTableStep out = step(std::move(events));
    out.handOver = true;
    return out;
}

// Tells whether the next hand starts a new match. Game V ends after kDealsPerMatch hands, W when a
// score reaches kPoolOut, and any other after each hand.
bool CRummyDealer::matchOver() const {
    if (m_info.GT == 'V')
        return m_results.size() >= kDealsPerMatch;
    if (m_info.GT == 'W') {
        for (std::uint32_t i = 0; i < m_players.size(); ++i)
            if (scoreOf(i) >= kPoolOut)
                return true;
        return false;
    }
    return true;
}

// In a deals match a win of 35 and then a loss of 20 give 15. In a pool the points only add up: 40
// and then 61 reach 101.
std::int32_t CRummyDealer::scoreOf(std::uint32_t seat) const {
    // Points rummy: the last hand's; deals: the match's won and lost points; pool: the points
    // taken, which put a player out at 101.
    std::int32_t score = 0;
    for (const Zevaz::CRummyHandResults& hand : m_results)
        score += m_info.GT == 'W' ? hand.resultOf(seat).score : hand.resultOf(seat).won;
    if (m_info.GT == 'A' && !m_results.empty())
        score = m_results.back().resultOf(seat).won;
    return score;
}

// ---- what the players see ----

CRummyClientGameState CRummyDealer::render() const {
    CRummyClientGameState s(m_players.size());
    s.gameType = m_info.GT;
    s.potType = m_info.PType;
    s.tableId = m_tableId;
    s.gameId = m_gameId;
    // The rummy table's phase; the table's own state says a hand is played (1) or its results
    // are out (3), as at every table.
    s.rummyTableState = m_state;
    s.tableState = m_state == kPlaying || m_state == kDeclaring ? 1 : m_state == kResults ? 3 : 0;
    s.dealerIdx = m_gameId == 0 ? kNoSeat : m_dealer;
    s.activeIdx = m_active;
    if (m_active != kNoSeat)
        s.secPerMove = s.secRemains = m_secondsPerMove;
    s.wildJoker = m_wild;
    s.finishSlot = m_finishSlot;
    s.finishSeat = m_finishSlot == Zevaz::kHiddenCard ? kNoSeat : m_winner;
    s.openDeck.assign(m_open.begin(), m_open.end());
    if (m_state != kNoHand && m_info.GT == 'V') {
        // The current hand is not in m_results until it is settled. In the second deal there is
        // one result plus 1, and at its results there are two plus 0, so the number stays 2.
        s.batch = static_cast<std::uint32_t>(m_results.size()) + (m_state == kResults ? 0 : 1);
        s.batchTotal = kDealsPerMatch;
    } else if (m_state != kNoHand) {
        s.batch = s.batchTotal = 1;
    }
    s.handResults = m_results;
    for (std::uint32_t i = 0; i < m_players.size(); ++i) {
        Zevaz::CClientSeat& seat = s.seats[i];
        fillSeat(seat, i);
        const CHand& hand = m_hands[i];
        if (!m_players[i].inHand)
            continue;
        if (hand.dropped)
            seat.flags &= ~Zevaz::seat_flags::kDealt;
        if (hand.declared && m_state == kDeclaring)
            seat.flags |= Zevaz::seat_flags::kDeclared;
        seat.auxValue = scoreOf(i);
        // Group sizes go along only for a declared hand, as only then do the cards lie in group
        // order.
        CCardsSet cards(hand.cards);
        if (hand.declared)
            cards.setGroups(hand.groups);
        seat.cards = cards;
    }
    return s;
}

// Packs the table, the events and the choices of this moment into one shared block. The message
// builder holds that block and not the dealer, so messages built later still show this step.
CTableStep CRummyDealer::step(std::vector<CAnimationEvent> events) const {
    struct CShared {
        CRummyClientGameState table;
        std::vector<CAnimationEvent> events;
        std::set<std::int32_t> choices;
    };
    auto shared = std::make_shared<CShared>();
    shared->table = render();
    shared->events = std::move(events);
    shared->choices = choices();
    CTableStep out;
    // This pointer refers to the table inside the block and keeps the whole block alive.
    out.table = std::shared_ptr<const Zevaz::CClientGameStateBase>(shared, &shared->table);
    out.messageFor = [shared](std::uint32_t clientSeat) {
        // Each receiver gets a copy, so hiding cards for one does not touch the others' view.
        CRummyClientGameState view = shared->table;
        // An empty or unknown seat makes the receiver an onlooker, for whom every hand stays
        // hidden until the results.
        view.clientIdx =
            clientSeat < view.seats.size() && view.seats[clientSeat].id != 0 ? clientSeat : kNoSeat;
        // The hands open at the results; until then each player sees his own.
        if (view.rummyTableState != kResults)
            for (std::uint32_t i = 0; i < view.seats.size(); ++i)
                if (i != view.clientIdx)
                    for (CardCode& card : view.seats[i].cards.cards())
                        card = Zevaz::kHiddenCard;
        // Only the player whose turn it is gets the list of actions.
        if (view.clientIdx != kNoSeat && view.activeIdx == view.clientIdx)
            view.availableActions = shared->choices;
        namespace k = Zevaz::keys::RummyGameState;
        auto message = CTestRoom::make(k::gameState.typeId);
        message->set(k::gameState, view);
        for (const CAnimationEvent& event : shared->events)
            message->holder(k::events).add(event);
        return message;
    };
    return out;
}

}  // namespace vztest
