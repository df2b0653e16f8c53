/*
 * Ranks one poker hand of up to five cards, orders it against another and puts it into words.
 * Cards are checked and sorted into descending codes first, and the evaluate methods then derive
 * the category from those places; comparisons and texts rely on that order, which keeps equal
 * ranks next to each other. The low flag selects which side's rules apply, so it must be set
 * before cards are measured against a hand size. A comparison looks at empty hands, then
 * categories, then ranks within a category, and last, in games that use them, suits.
 */
#include "game/handeval/Combination.h"

#include <algorithm>

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"

namespace Zevaz {

using namespace handeval;

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Suit strength for the Turkish tie-break: clubs, diamonds, spades, hearts.
int suitStrength(CardCode code) {
    // Suit numbers are not strengths: suit 2 gets 3, the strongest, and suit 3 gets 2.
    static const int kStrength[4] = {0, 1, 3, 2};
    return kStrength[cardSuit(code)];
}

// +1, 0 or -1 as the strongest suit of the first list is above, equal to or below the
// second's.
int compareBestSuits(const std::vector<CardCode>& a, const std::vector<CardCode>& b) {
    auto strongest = [](const std::vector<CardCode>& list) {
        int best = -1;
        for (CardCode code : list)
            best = std::max(best, suitStrength(code));
        return best;
    };
    return sign(strongest(a) - strongest(b));
}

}  // namespace

CCombination::CCombination(std::int32_t gameType, CardCode lowestCard)
    : m_gameType(gameType), m_rules(&letterRules(gameType)), m_lowestCard(lowestCard) {
    // 0 asks for the game's default. The rank of this card later decides where a low ace joins a
    // straight, so it must be settled before any evaluation.
    if (m_lowestCard == 0)
        m_lowestCard = m_rules->defaultLowestCard;
    if (!isDeckCard(m_lowestCard))
        throw kel::base::EInvalidArgument("Invalid lowest card for combination");
}

CCombination::CCombination(std::int32_t gameType, CardCode lowestCard,
                           const std::vector<CardCode>& cards, bool forHigh)
    : CCombination(gameType, lowestCard) {
    // setCards chooses its size limit by side, so the flag comes first. Category 0 only holds the
    // place until the evaluation below.
    m_isLow = !forHigh;
    setCards(cards, 0);
    if (forHigh)
        evaluateForHigh();
    else
        evaluateForLow();
}

void CCombination::setCards(const std::vector<CardCode>& cards, std::int32_t category) {
    const std::int32_t high = highHandSize();
    const std::int32_t low = lowHandSize();
    const std::size_t limit = static_cast<std::size_t>(m_isLow ? low : high);
    if (cards.size() > limit) {
        kel::base::CStringUtf8 text("Combination size must be not more than ");
        text.appendInt(high);
        if (high != low) {
            text.append(" for high combination or ");
            text.appendInt(low);
            text.append(" for low combination");
        }
        throw kel::base::ELogicError(text);
    }
    // Filling a local array means that a bad code found halfway leaves m_cards untouched. Unfilled
    // places stay at -1 and sort behind every card.
    CardCode sorted[kPlaces] = {kHiddenCard, kHiddenCard, kHiddenCard, kHiddenCard, kHiddenCard};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] != kHiddenCard && !isDeckCard(cards[i]))
            throw kel::base::ELogicError("Invalid card code in combination");
        sorted[i] = cards[i];
    }
    // Descending order by a fixed network of compare-exchanges (no branches to mispredict).
    auto exchange = [&sorted](int a, int b) {
        const CardCode larger = std::max(sorted[a], sorted[b]);
        const CardCode smaller = std::min(sorted[a], sorted[b]);
        sorted[a] = larger;
        sorted[b] = smaller;
    };
    // 20, 51, 3, 7 and an empty place become 51, 20, 7, 3, -1. The network works only as a whole:
    // without any one exchange some inputs stay unsorted.
    exchange(0, 1);
    exchange(3, 4);
    exchange(2, 4);
    exchange(2, 3);
    exchange(0, 3);
    exchange(0, 2);
    exchange(1, 4);
    exchange(1, 3);
    exchange(1, 2);
    std::copy(sorted, sorted + kPlaces, m_cards);
    m_category = category;
}

void CCombination::evaluateForHigh(std::int32_t categoryFilter, bool allowMissing) {
    m_category = 0;
    m_isLow = false;
    m_category = evaluateHigh(m_cards, m_rules->side[kHighSideIndex], lowRank(), categoryFilter,
                              allowMissing);
}

void CCombination::evaluateForLow() {
    m_isLow = true;
    m_category = evaluateLow(m_cards, *m_rules, lowRank());
}

std::int64_t CCombination::strengthKey() const {
    return handeval::strengthKey(m_cards, m_category, m_isLow, *m_rules, lowRank());
}

// A low ace becomes -2, below the deuce's 0 and also distinct from the -1 that firstPairRank and
// secondPairRank return for no pair.
int CCombination::adjusted(int rank) const {
    return (side().aceLow && rank == kRankAce) ? -2 : rank;
}

std::int32_t CCombination::compare(const CCombination& other) const {
    if (m_gameType != other.m_gameType)
        throw kel::base::ELogicError("Cannot compare combinations of different game types");
    if (evaluateRules() != other.evaluateRules())
        throw kel::base::ELogicError("Cannot compare combinations with different evaluate rules");

    const bool empty = isEmpty();
    const bool otherEmpty = other.isEmpty();
    if (empty && otherEmpty)
        return 0;
    // An empty hand must lose on either side. Highs keep the greatest, so a hand with cards
    // answers 1; lows keep the smallest, so it answers -1.
    if (otherEmpty)
        return m_isLow ? -1 : 1;
    if (empty)
        return other.m_isLow ? 1 : -1;

    // In a lowball game the smaller difference is the better hand, yet its high side is searched
    // for the greatest. The flip reconciles the two: nothing made against a pair gives 0 - 1 = -1
    // and comes out as 1.
    const int d = (isSpecialLowGame() && !m_isLow) ? -1 : 1;
    if (m_category != other.m_category) {
        int diff = m_category - other.m_category;
        const int lo = std::min(m_category, other.m_category);
        const int hi = std::max(m_category, other.m_category);
        const int rules = evaluateRules();
        // Rules 1 put three of a kind above a straight; rules 1 and 2 put a flush above a full
        // house, so 5 - 6 = -1 turns into 1. Each swap involves two neighbouring categories, which
        // keeps the order against the others consistent.
        if ((lo == 3 && hi == 4 && rules == 1) ||
            (lo == 5 && hi == 6 && (rules == 1 || rules == 2)))
            diff = -diff;
        return diff * d;
    }
    return compareSameCategory(other) * d;
}

std::int32_t CCombination::compareSameCategory(const CCombination& other) const {
    if (isSpecialLowGame()) {
        if (m_category == -79 || m_category == -111)
            return 0;
        if (side().rule == 'B') {
            for (int i = 0; i < side().handSize && i < kPlaces; ++i) {
                if (m_cards[i] == kHiddenCard)
                    break;
                const int diff = adjusted(rankAt(i)) - other.adjusted(other.rankAt(i));
                if (diff != 0)
                    return diff;
            }
            return 0;
        }
        // Lows without a pair are settled by ranks alone, never by suits. A pair or better goes on
        // to the switch below.
        if (m_category <= 0)
            return compareRankVectors(other);
    }

    int f = 0;
    switch (m_category) {
        case 1: {
            // Once the pairs tie, comparing all five places also compares the kickers: Q 9 9 5 2
            // against 9 9 8 5 2 is decided at the first place, 10 - 7 = 3.
            f = adjusted(firstPairRank()) - other.adjusted(other.firstPairRank());
            if (f == 0)
                f = compareKickers(other);
            break;
        }
        case 0:
        case 5:
        case 9:
            f = compareKickers(other);
            break;
        case 2: {
            auto pairs = [](const CCombination& c, int& higher, int& lower) {
                // The first pair has the higher codes, but low aces count as -2: A A 7 7 3 gives
                // -2 and 5, so the sevens become the higher pair.
                const int first = c.adjusted(c.firstPairRank());
                const int second = c.adjusted(c.secondPairRank());
                higher = first < -1 ? second : first;
                lower = first < -1 ? first : second;
            };
            int hiA, loA, hiB, loB;
            pairs(*this, hiA, loA);
            pairs(other, hiB, loB);
            f = hiA - hiB;
            if (f == 0)
                f = loA - loB;
            if (f == 0)
                f = compareKickers(other);
            break;
        }
        case 3:
            // Three equal ranks in five sorted places cover the middle one, wherever the kickers
            // fall.
            f = adjusted(rankAt(2)) - other.adjusted(other.rankAt(2));
            if (f == 0)
                f = compareKickers(other);
            break;
        case 7:
            // Four equal ranks start at place 0 or 1, so place 1 belongs to them either way.
            f = adjusted(rankAt(1)) - other.adjusted(other.rankAt(1));
            if (f == 0)
                f = compareKickers(other);
            break;
        case 4:
        case 8: {
            auto top = [](const CCombination& c) {
                const int low = c.lowRank();
                // When the ace plays below the lowest card, the next card ranks the straight: A 5
                // 4 3 2 counts as 3, the five, not 12, and loses to a six-high straight. If the
                // deck starts at six, A 9 8 7 6 works the same way. With an empty fifth place the
                // third card is tested instead, as in A 3 2. Under deuceSeven the ace stays high.
                const bool wheel =
                    c.rankAt(0) == kRankAce && !c.side().deuceSeven &&
                    (c.rankAt(4) == low || (c.m_cards[4] == kHiddenCard && c.rankAt(2) == low));
                return wheel ? c.rankAt(1) : c.rankAt(0);
            };
            f = top(*this) - top(other);
            break;
        }
        case 6: {
            auto ranks = [](const CCombination& c, int& trips, int& pair) {
                // The middle place lies in the trips in both layouts: K K 7 7 7 takes its pair
                // from place 0, K K K 7 7 from place 3.
                const int t = c.rankAt(2);
                trips = c.adjusted(t);
                pair = c.adjusted(c.rankAt(0) == t ? c.rankAt(3) : c.rankAt(0));
            };
            int tripsA, pairA, tripsB, pairB;
            ranks(*this, tripsA, pairA);
            ranks(other, tripsB, pairB);
            f = tripsA - tripsB;
            if (f == 0)
                f = pairA - pairB;
            break;
        }
        case -4:
        case -3:
        case -2:
        case -1:
            f = compareRankVectors(other);
            break;
        default:
            break;
    }
    // Suits may decide only after the ranks tie, because compareBySuits reads both hands at the
    // same places.
    if (suitTieBreak() && f == 0)
        f = compareBySuits(other);
    return f;
}

std::int32_t CCombination::compareKickers(const CCombination& other) const {
    // Raw ranks would put a low ace on top, so the vectors that move it to the end are compared
    // instead.
    if (side().aceLow)
        return compareRankVectors(other);
    for (int i = 0; i < kPlaces; ++i) {
        const int diff = rankAt(i) - other.rankAt(i);
        if (diff != 0)
            return diff;
    }
    return 0;
}

void CCombination::fillRankVector(std::int32_t (&vector)[kPlaces]) const {
    // A low ace in the first place moves to the end as 0, below the deuce's 1: A 8 5 3 2 becomes
    // 7, 4, 2, 1, 0 and compares as eight-high.
    if (side().aceLow && rankAt(0) == kRankAce) {
        for (int i = 1; i < kPlaces; ++i)
            vector[i - 1] = rankAt(i) + 1;
        vector[kPlaces - 1] = 0;
    } else {
        for (int i = 0; i < kPlaces; ++i)
            vector[i] = rankAt(i) + 1;
    }
}

std::vector<std::int32_t> CCombination::rankVector() const {
    std::int32_t vector[kPlaces];
    fillRankVector(vector);
    return std::vector<std::int32_t>(vector, vector + kPlaces);
}

std::int32_t CCombination::compareRankVectors(const CCombination& other) const {
    // Filled on the stack, since going through rankVector would allocate for both hands.
    std::int32_t mine[kPlaces];
    std::int32_t theirs[kPlaces];
    fillRankVector(mine);
    other.fillRankVector(theirs);
    for (int i = 0; i < kPlaces; ++i)
        if (mine[i] != theirs[i])
            return mine[i] - theirs[i];
    return 0;
}

// Expects hands whose ranks already tie: positions found in this hand are used for the other one
// too. The result is -1, 0 or 1, not a difference of ranks.
std::int32_t CCombination::compareBySuits(const CCombination& other) const {
    if (m_category != other.m_category)
        throw kel::base::ELogicError("Same combination exepected");
    auto at = [](const CCombination& c, std::initializer_list<int> places) {
        std::vector<CardCode> list;
        for (int place : places)
            list.push_back(c.m_cards[place]);
        return list;
    };
    int result = 0;
    switch (m_category) {
        case 1: {
            const int i = firstPairIndex();
            if (i < 0)
                throw kel::base::ELogicError("Wrong card index");
            result = compareBestSuits(at(*this, {i, i + 1}), at(other, {i, i + 1}));
            break;
        }
        case 2: {
            const int i = firstPairIndex();
            const int j = secondPairIndex();
            if (i < 0 || j < 0)
                throw kel::base::ELogicError("Wrong card index");
            const int higher = rankAt(i) >= rankAt(j) ? i : j;
            const int lower = higher == i ? j : i;
            result =
                compareBestSuits(at(*this, {higher, higher + 1}), at(other, {higher, higher + 1}));
            if (result == 0)
                result =
                    compareBestSuits(at(*this, {lower, lower + 1}), at(other, {lower, lower + 1}));
            break;
        }
        case 3:
        case 7: {
            std::vector<CardCode> mine, theirs;
            for (int i = 0; i < kPlaces; ++i) {
                // The middle place always belongs to the group. Four distinct cards of one rank
                // hold every suit in both hands, so four of a kind ties here and the kicker
                // decides in the loop below.
                if (rankAt(i) == rankAt(2)) {
                    mine.push_back(m_cards[i]);
                    theirs.push_back(other.m_cards[i]);
                }
            }
            result = compareBestSuits(mine, theirs);
            break;
        }
        case 6: {
            const bool tripsFirst = rankAt(0) == rankAt(2);
            result = tripsFirst ? compareBestSuits(at(*this, {0, 1, 2}), at(other, {0, 1, 2}))
                                : compareBestSuits(at(*this, {2, 3, 4}), at(other, {2, 3, 4}));
            if (result == 0)
                result = tripsFirst ? compareBestSuits(at(*this, {3, 4}), at(other, {3, 4}))
                                    : compareBestSuits(at(*this, {0, 1}), at(other, {0, 1}));
            break;
        }
        default:
            break;
    }
    if (result != 0)
        return result;
    // Reached by hands without a group and by groups whose strongest suits tie. The first place
    // with different suits decides, from the highest code down; an empty place ends the search as
    // a tie.
    for (int i = 0; i < kPlaces; ++i) {
        if (m_cards[i] == kHiddenCard || other.m_cards[i] == kHiddenCard)
            break;
        const int diff = suitStrength(m_cards[i]) - suitStrength(other.m_cards[i]);
        if (diff != 0)
            return sign(diff);
    }
    return 0;
}

kel::base::CStringUtf8 CCombination::description() const {
    kel::base::CStringUtf8 text;
    switch (m_category) {
        case 1:
            text.append("a pair of ").append(rankNamePlural(firstPairRank()));
            break;
        case 2:
            text.append("two pair, ")
                .append(rankNamePlural(firstPairRank()))
                .append(" and ")
                .append(rankNamePlural(secondPairRank()));
            break;
        case 3:
            text.append("three of a kind, ").append(rankNamePlural(firstPairRank()));
            break;
        case 4:
        case 8:
            // Lowest card to highest; an ace that does not join a king plays below the rest.
            text.append(m_category == 4 ? "a straight, " : "a straight flush, ");
            // The ace sorts to place 0 even when it starts the straight, so A 5 4 3 2 has to be
            // read from place 0 to place 1. A king in second place shows that the ace plays high.
            if (rankAt(0) == kRankAce && m_cards[1] != kHiddenCard && rankAt(1) != kRankKing)
                text.append(rankName(kRankAce)).append(" to ").append(rankName(rankAt(1)));
            else
                text.append(rankName(rankAt(4))).append(" to ").append(rankName(rankAt(0)));
            break;
        case 5:
            text.append("a flush, ").append(rankName(rankAt(0))).append(" high");
            break;
        case 6: {
            const int trips = rankAt(2);
            const int pair = rankAt(0) == trips ? rankAt(3) : rankAt(0);
            text.append("a full house, ")
                .append(rankNamePlural(trips))
                .append(" full of ")
                .append(rankNamePlural(pair));
            break;
        }
        case 7:
            text.append("four of a kind, ").append(rankNamePlural(firstPairRank()));
            break;
        case 9:
            text.append("a royal flush, ");
            break;
        default: {
            int i = 0;
            // Low aces are passed over, so A 9 7 4 2 is named by its nine. Stopping before an
            // empty place lets a lone ace name itself.
            if (side().aceLow)
                while (i + 1 < kPlaces && rankAt(i) == kRankAce && m_cards[i + 1] != kHiddenCard)
                    ++i;
            text.append("high card ");
            text.append(m_cards[i] < 0 ? "#" : rankName(rankAt(i)));
            break;
        }
    }
    return text;
}

kel::base::CStringUtf8 CCombination::handName() const {
    // The lowball games rank their high side as a low too; there a made pair or better keeps
    // its description, as does a hand without cards.
    const bool rankedLow = m_isLow || side().specialLow;
    if (!rankedLow || m_category > 0 || m_cards[0] == kHiddenCard)
        return description();
    kel::base::CStringUtf8 text;
    for (CardCode code : displayCards()) {
        if (!text.isEmpty())
            text.append("-");
        text.append(rankSymbol(cardRank(code)));
    }
    return text;
}

CCombination CCombination::reevaluateAs(std::int32_t gameType) const {
    CCombination result(gameType, m_lowestCard);
    result.m_isLow = m_isLow;
    // handCards includes empty places, so setCards throws if the new game's hand size is smaller
    // than this one's, even when few cards are held.
    result.setCards(handCards(), 0);
    if (m_isLow)
        result.evaluateForLow();
    else
        result.evaluateForHigh();
    return result;
}

std::vector<CardCode> CCombination::handCards() const {
    const int size = std::min<int>(m_isLow ? lowHandSize() : highHandSize(), kPlaces);
    return std::vector<CardCode>(m_cards, m_cards + size);
}

std::vector<CardCode> CCombination::displayCards() const {
    std::vector<CardCode> cards;
    for (CardCode code : handCards())
        if (code != kHiddenCard)
            cards.push_back(code);
    if (side().aceLow) {
        // Aces have the highest codes and stand in front; the rotation puts them last and keeps
        // the order of the rest. If there are only aces or no cards, nothing moves.
        auto firstOther = std::find_if(cards.begin(), cards.end(),
                                       [](CardCode c) { return cardRank(c) != kRankAce; });
        std::rotate(cards.begin(), firstOther, cards.end());
    }
    return cards;
}

bool CCombination::containsCard(CardCode code) const {
    // Empty places hold this code, so without the test it would be found in any hand short of five
    // cards.
    if (code == kHiddenCard)
        return false;
    return std::find(m_cards, m_cards + kPlaces, code) != m_cards + kPlaces;
}

std::int32_t CCombination::countCommonCards(const std::vector<CardCode>& cards) const {
    std::int32_t count = 0;
    for (CardCode code : cards)
        if (std::find(m_cards, m_cards + kPlaces, code) != m_cards + kPlaces)
            ++count;
    return count;
}

bool CCombination::isKingsOrBetter() const {
    if (m_category > 1)
        return true;
    const int i = firstPairIndex();
    // Codes from 44 up are kings and aces (44 >> 2 is 11), while the highest queen is 43. One card
    // of the pair is enough, as both share the rank.
    return m_category == 1 && i >= 0 && m_cards[i] > 43;
}

std::int32_t CCombination::countRank(int rank) const {
    return handeval::countRank(m_cards, rank);
}
std::int32_t CCombination::firstPairIndex() const {
    return handeval::firstPairIndex(m_cards);
}
std::int32_t CCombination::secondPairIndex() const {
    return handeval::secondPairIndex(m_cards);
}
std::int32_t CCombination::firstPairRank() const {
    const int i = firstPairIndex();
    return i >= 0 ? rankAt(i) : -1;
}
std::int32_t CCombination::secondPairRank() const {
    const int i = secondPairIndex();
    return i >= 0 ? rankAt(i) : -1;
}
std::int32_t CCombination::tripsRank() const {
    // Equal ranks are neighbours, so three in a row suffice, and four of a kind is found as well.
    // Empty places would match each other, hence the test on the first card.
    for (int i = 0; i + 2 < kPlaces; ++i)
        if (m_cards[i] != kHiddenCard && rankAt(i) == rankAt(i + 1) && rankAt(i) == rankAt(i + 2))
            return rankAt(i);
    return -1;
}
// n counts from 1, highest card first: in 9 9 8 5 2 with n = 2 the eight is passed and the five
// returned, as 3. The result is -1 when fewer cards stand alone.
std::int32_t CCombination::unpairedRank(int n) const {
    int seen = 0;
    for (int i = 0; i < kPlaces; ++i) {
        if (m_cards[i] == kHiddenCard)
            continue;
        const bool differsLeft = i == 0 || rankAt(i - 1) != rankAt(i);
        const bool differsRight = i == kPlaces - 1 || rankAt(i + 1) != rankAt(i);
        if (differsLeft && differsRight && ++seen == n)
            return rankAt(i);
    }
    return -1;
}
bool CCombination::isStraight(bool allowMissing) const {
    return handeval::isStraight(m_cards, allowMissing, side().deuceSeven, lowRank());
}
bool CCombination::isFlush(bool allowMissing) const {
    return handeval::isFlush(m_cards, allowMissing);
}
bool CCombination::isStraightFlush() const {
    return isStraight() && isFlush();
}
bool CCombination::isRoyalFlush() const {
    // The king is tested because a suited A 5 4 3 2 also has its ace in front.
    return isStraightFlush() && rankAt(0) == kRankAce && rankAt(1) == kRankKing;
}
bool CCombination::isAceHighStraight() const {
    return isStraight() && rankAt(0) == kRankAce && rankAt(1) == kRankKing;
}
bool CCombination::isFourOfAKind() const {
    return m_cards[2] != kHiddenCard && countRank(rankAt(2)) == 4;
}
bool CCombination::isThreeOfAKind() const {
    return m_cards[2] != kHiddenCard && countRank(rankAt(2)) == 3;
}
bool CCombination::isFullHouse() const {
    return isThreeOfAKind() && secondPairIndex() >= 0;
}
bool CCombination::hasPair() const {
    return firstPairIndex() >= 0;
}
bool CCombination::hasTwoPair() const {
    return secondPairIndex() >= 0;
}
bool CCombination::isSpecialLowGame() const {
    // Reads the high side whichever side is active, so compare recognises a lowball game from
    // either one.
    return m_rules->side[kHighSideIndex].specialLow;
}
std::int32_t CCombination::highHandSize() const {
    return m_rules->side[kHighSideIndex].handSize;
}
std::int32_t CCombination::lowHandSize() const {
    return m_rules->side[kLowSideIndex].handSize;
}
bool CCombination::allowsStraightsAndFlushes() const {
    return side().rule != 'R' && side().rule != 'B';
}
bool CCombination::allowsPairs() const {
    return side().rule != 'B';
}
bool CCombination::checkRazzWheel() const {
    // Below an ace, the second card is the top one. Only that rank and a filled fifth place are
    // tested: 5 5 4 3 2 passes too, so the answer means a wheel only for a hand without a pair.
    const int top = rankAt(0) == kRankAce ? rankAt(1) : rankAt(0);
    return top == kRankFive && m_cards[4] != kHiddenCard;
}

}  // namespace Zevaz
