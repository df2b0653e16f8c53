/*
 * Turns up to five sorted card places into a category number, then packs that category with the
 * deciding ranks and suits into one 64-bit key, so two hands compare as integers. Letter-dependent
 * choices come from a rule table built once on first use. A caller takes the letter's rules,
 * evaluates the high or low side, and passes the same places and category on to get the key. That
 * order matters because badugi evaluation rewrites the places with its chosen cards, and the key
 * is built from those.
 */
#include "game/handeval/HandRanking.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "base/text/Exceptions.h"
#include "game/rules/GameParameters.h"

namespace Zevaz {
namespace handeval {

namespace {

bool letterIn(std::int32_t letter, const char* set) {
    // strchr also finds the terminating zero, so without the lower bound letter 0 would belong to
    // every set. The upper bound keeps the cast to char from folding a larger value onto a real
    // letter.
    return letter > 0 && letter < 128 && std::strchr(set, static_cast<char>(letter)) != nullptr;
}

SSideRules makeSide(std::int32_t letter, int side) {
    SSideRules s{};
    s.letter = letter;
    s.rule = gameRuleLetter(letter, side);
    s.aceLow = gameIsAceLow(letter, side);
    s.deuceSeven = gameIsDeuceSeven(letter, side);
    // Tested on the letter and not on the side, so both sides of a lowball letter carry the flag.
    s.specialLow = letterIn(letter, "1BCDER");
    // Badugi hands hold four cards, the others five. A low side of size 0 marks a letter without a
    // low half.
    if (side == kHighSide)
        s.handSize = s.rule == 'B' ? 4 : 5;
    else
        s.handSize = letterIn(letter, "34CEGPT") ? (s.rule == 'B' ? 4 : 5) : 0;
    return s;
}

SLetterRules makeLetter(std::int32_t letter) {
    SLetterRules r{};
    r.letter = letter;
    r.side[kHighSide] = makeSide(letter, kHighSide);
    r.side[kLowSide] = makeSide(letter, kLowSide);
    // Filled in later by the table constructor, since the target is an entry of the finished
    // table.
    r.lowEvaluation = nullptr;
    r.evaluateRules = (letter == '6' || letter == 'Q') ? 2 : (letter == 'K' ? 1 : 0);
    r.suitTieBreak = letter == 'K';
    // Card codes carry the rank above two suit bits: 16 is rank index 4, a six, and 20 is rank
    // index 5, a seven.
    r.defaultLowestCard = (letter == '6' || letter == 'K') ? 16 : (letter == 'Q' ? 20 : 0);
    return r;
}

// Holds pointers into its own letters array, so a copy would still point into the table it was
// copied from.
struct SRuleTable {
    std::array<SLetterRules, 128> letters;
    SLetterRules other;  // any letter outside 7-bit ASCII: ranks like Hold'em

    // The letters are built before the links below are set, because each assignment of a fresh
    // entry resets its link to null.
    SRuleTable() {
        for (std::int32_t i = 0; i < 128; ++i)
            letters[static_cast<size_t>(i)] = makeLetter(i);
        other = makeLetter(-1);
        // The low half of Badacey ranks as razz, of Badeucy as 2-7.
        letters['C'].lowEvaluation = &letters['R'].side[kHighSide];
        letters['E'].lowEvaluation = &letters['D'].side[kHighSide];
    }
};

// Built on the first call and then shared; entries stay at their address until the program ends,
// so callers may keep references to them.
const SRuleTable& ruleTable() {
    static const SRuleTable table;
    return table;
}

// --- Category of full hands from the pattern of equal neighbours -----------------------

// The 19 named 2-7 lows, ranks of places 0 to 4 packed by 4 bits, with their codes.
struct SDeuceSevenLow {
    // Place 0 sits in the highest four bits, matching the way deuceSevenCode builds its key.
    std::uint32_t ranks;
    // Lower is better: the codes rise by one with each weaker low.
    std::int32_t code;
};

// Example: 7-5-4-3-2 gives indexes 5, 3, 2, 1, 0 and packs to 0x53210.
constexpr std::uint32_t packFaces(int a, int b, int c, int d, int e) {
    // Face values (2 .. 9) to rank indexes.
    return static_cast<std::uint32_t>(((a - 2) << 16) | ((b - 2) << 12) | ((c - 2) << 8) |
                                      ((d - 2) << 4) | (e - 2));
}

// 7-6-5-4-3 and 8-7-6-5-4 are absent because they are straights, which count against a 2-7 hand
// and have a category of their own.
constexpr SDeuceSevenLow kDeuceSevenLows[] = {
    {packFaces(7, 5, 4, 3, 2), -111}, {packFaces(7, 6, 4, 3, 2), -110},
    {packFaces(7, 6, 5, 3, 2), -109}, {packFaces(7, 6, 5, 4, 2), -108},
    {packFaces(8, 5, 4, 3, 2), -107}, {packFaces(8, 6, 4, 3, 2), -106},
    {packFaces(8, 6, 5, 3, 2), -105}, {packFaces(8, 6, 5, 4, 2), -104},
    {packFaces(8, 6, 5, 4, 3), -103}, {packFaces(8, 7, 4, 3, 2), -102},
    {packFaces(8, 7, 5, 3, 2), -101}, {packFaces(8, 7, 5, 4, 2), -100},
    {packFaces(8, 7, 5, 4, 3), -99},  {packFaces(8, 7, 6, 3, 2), -98},
    {packFaces(8, 7, 6, 4, 2), -97},  {packFaces(8, 7, 6, 4, 3), -96},
    {packFaces(8, 7, 6, 5, 2), -95},  {packFaces(8, 7, 6, 5, 3), -94},
    {packFaces(9, 5, 4, 3, 2), -93},
};

// Looks at ranks alone. Pairs, straights and flushes must be ruled out first, which evaluateHigh
// does by asking only when it found no category. Five cards not in the list return 0, and so does
// a hand with an empty place.
std::int32_t deuceSevenCode(const CardCode* p) {
    std::uint32_t key = 0;
    for (int i = 0; i < kPlaces; ++i) {
        if (p[i] == kHiddenCard)
            return 0;
        key = (key << 4) | static_cast<std::uint32_t>(rankAt(p, i));
    }
    for (const auto& low : kDeuceSevenLows)
        if (low.ranks == key)
            return low.code;
    return 0;
}

// Rank for badugi order: the ace lowest under ace-low.
inline int badugiRank(CardCode code, bool aceLow) {
    // The value -2 puts the ace below the deuce at 0 and also keeps it apart from the -1 of an
    // empty place.
    const int r = placeRank(code);
    return (aceLow && r == kRankAce) ? -2 : r;
}

// The subset walk on any places; the table below caches it per pattern of sorted places.
std::int32_t evaluateBadugiWalk(CardCode* p, bool aceLow) {
    // The first four places without the trailing empty ones; aces behind the rest.
    CardCode order[4];
    int n = 0;
    int lastPlace = 3;
    // With no cards at all, lastPlace ends at -1 and both loops below add nothing.
    while (lastPlace >= 0 && p[lastPlace] == kHiddenCard)
        --lastPlace;
    for (int i = 0; i <= lastPlace; ++i)
        if (!(aceLow && placeRank(p[i]) == kRankAce))
            order[n++] = p[i];
    // Moving low aces to the end keeps `order` falling in badugi rank: A K 5 2 becomes K 5 2 A.
    if (aceLow)
        for (int i = lastPlace; i >= 0; --i)
            if (placeRank(p[i]) == kRankAce)
                order[n++] = p[i];

    // Every card either joins a subset or splits off a copy without the conflicting card,
    // which then takes the card; with cards in rank order each card at most doubles the
    // subsets, so four cards make at most eight. A subset is a bit set over `order`.
    constexpr int kMaxSubsets = 16;
    int ranks[4];
    unsigned suitBits[4];
    unsigned allSuits = 0;
    bool distinctRanks = true;
    for (int c = 0; c < n; ++c) {
        ranks[c] = placeRank(order[c]);
        suitBits[c] = 1u << cardSuit(order[c]);
        // Comparing with the previous card is enough as long as equal ranks stand next to each
        // other.
        distinctRanks = distinctRanks && (c == 0 || ranks[c] != ranks[c - 1]);
        allSuits |= suitBits[c];
    }
    unsigned members[kMaxSubsets];
    unsigned suits[kMaxSubsets];
    int subsetCount = 1;
    // Number of set bits for each four-bit suit mask.
    static const int kSuitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    // As many suits as cards means no suit repeats. An empty hand also passes, with zero of each,
    // and yields the empty subset.
    if (distinctRanks && kSuitCount[allSuits] == n) {
        // Nothing conflicts: every card joins the one subset.
        members[0] = (1u << n) - 1u;
        suits[0] = allSuits;
        // Makes the walk below a no-op while the selection after it still sees one finished
        // subset.
        n = 0;
    } else {
        members[0] = 0;
        suits[0] = 0;
    }
    for (int c = 0; c < n; ++c) {
        const int rank = ranks[c];
        const unsigned suitBit = suitBits[c];
        // subsetCount grows inside this loop on purpose: a copy appended for card c is visited in
        // the same pass and can take c or split again. With Kh 5d held and 5h next, the copy
        // without 5d still clashes on hearts, so a second copy drops Kh and then takes 5h.
        for (int s = 0; s < subsetCount; ++s) {
            const unsigned held = members[s];
            // The highest set bit is the card that joined last, the only member that can share the
            // new card's rank. The test for an empty subset is needed because __builtin_clz(0) is
            // undefined.
            const int last = held ? 31 - __builtin_clz(held) : -1;
            const bool sameRank = last >= 0 && ranks[last] == rank;
            if (!sameRank && !(suits[s] & suitBit)) {
                members[s] = held | (1u << c);
                suits[s] |= suitBit;
                continue;
            }
            // Keeps the append below within the two arrays.
            if (subsetCount == kMaxSubsets)
                continue;
            // Without the card of equal rank, else without the one of the same suit.
            int drop = last;
            // Steps down to the member holding this suit. It ends because the suit bit is set in
            // the subset, so one member must have it.
            if (!sameRank)
                while (suitBits[drop] != suitBit || !(held & (1u << drop)))
                    --drop;
            members[subsetCount] = held & ~(1u << drop);
            // No suit occurs twice in a subset, so removing the dropped card's bit leaves the mask
            // exact.
            suits[subsetCount] = suits[s] & ~suitBits[drop];
            ++subsetCount;
        }
    }

    // Most cards first; then the lower ranks from the first place on; ties keep the first.
    int best = 0;
    int bestSize = -1;
    std::uint32_t bestPacked = 0;
    for (int s = 0; s < subsetCount; ++s) {
        int size = 0;
        std::uint32_t packed = 0;
        // Bits come out lowest first, which is highest rank first, so a smaller packed number is a
        // lower hand. Adding 2 maps a low ace to 0 and a deuce to 2: K 5 2 packs to 0xD52. Packed
        // values are compared only at equal size, where their digits line up.
        for (unsigned bits = members[s]; bits != 0; bits &= bits - 1, ++size)
            packed = (packed << 4) |
                     static_cast<std::uint32_t>(badugiRank(order[__builtin_ctz(bits)], aceLow) + 2);
        if (size > bestSize || (size == bestSize && packed < bestPacked)) {
            best = s;
            bestSize = size;
            bestPacked = packed;
        }
    }
    int place = 0;
    // Writing back in `order` sequence leaves low aces behind the other cards, the order
    // strengthKey expects.
    for (unsigned bits = members[best]; bits != 0; bits &= bits - 1)
        p[place++] = order[__builtin_ctz(bits)];
    while (place < kPlaces)
        p[place++] = kHiddenCard;
    // Indexed by card count: four cards give -89, the best, and an empty hand gives 0.
    static const std::int32_t kCodes[5] = {0, -86, -87, -88, -89};
    return kCodes[bestSize];
}

// With the places sorted, the walk's choice depends only on the card count, whether an ace
// leads (under ace-low), which neighbours share a rank and the suits: equal ranks are
// neighbours and every rank comparison follows from the place order. One table entry per
// pattern gives the places of the choice, three bits each (4 for an empty place), and the
// card count above them; the walk's branches on random hands mispredict too often.
constexpr int kBadugiPatternBits = 11;

// Packs the index as card count, ace flag, three equality bits and eight suit bits. Empty places
// compare equal to each other and show suit bits 3, which does no harm because the table is filled
// through this same function.
inline unsigned badugiPattern(const CardCode* p, bool aceLow) {
    const CardCode c0 = p[0], c1 = p[1], c2 = p[2], c3 = p[3];
    const int r0 = c0 >> 2, r1 = c1 >> 2, r2 = c2 >> 2, r3 = c3 >> 2;
    const auto n = static_cast<unsigned>((c0 != kHiddenCard) + (c1 != kHiddenCard) +
                                         (c2 != kHiddenCard) + (c3 != kHiddenCard));
    // The ace matters only when it counts low; a high ace is already in its proper place and acts
    // like any other top card.
    const auto aceFirst = static_cast<unsigned>(aceLow & (r0 == kRankAce));
    const auto equal = static_cast<unsigned>((r0 == r1) | ((r1 == r2) << 1) | ((r2 == r3) << 2));
    const auto suits =
        static_cast<unsigned>((c0 & 3) | ((c1 & 3) << 2) | ((c2 & 3) << 4) | ((c3 & 3) << 6));
    return (((n << 1) | aceFirst) << kBadugiPatternBits) | (equal << 8) | suits;
}

struct SBadugiTable {
    // Card count and ace flag together run from 0 to 9, hence ten blocks of 2048 entries.
    std::array<std::uint16_t, 10u << kBadugiPatternBits> pick{};

    SBadugiTable() {
        // n cards have n - 1 neighbour gaps and two suit bits each, which bounds the two inner
        // loops.
        for (int n = 0; n <= 4; ++n)
            for (int aceFirst = 0; aceFirst <= 1; ++aceFirst)
                for (unsigned equal = 0; equal < (n > 1 ? 1u << (n - 1) : 1u); ++equal)
                    for (unsigned suits = 0; suits < (1u << (2 * n)); ++suits)
                        add(n, aceFirst != 0, equal, suits);
    }

    // Cards of the pattern (ranks falling from the ace or the king) through the walk.
    void add(int n, bool aceFirst, unsigned equal, unsigned suits) {
        CardCode cards[kPlaces] = {kHiddenCard, kHiddenCard, kHiddenCard, kHiddenCard, kHiddenCard};
        int rank = aceFirst ? kRankAce : kRankKing;
        for (int i = 0; i < n; ++i) {
            // A set bit keeps the previous rank: for four cards without a leading ace, equal = 1
            // gives K K Q J.
            if (i > 0 && !(equal & (1u << (i - 1))))
                --rank;
            cards[i] = makeCard(rank, static_cast<int>((suits >> (2 * i)) & 3u));
        }
        // The walk overwrites its input, so it works on a copy and the original places remain for
        // finding where each chosen card came from.
        CardCode chosen[kPlaces];
        std::copy(cards, cards + kPlaces, chosen);
        evaluateBadugiWalk(chosen, aceFirst);
        unsigned value = 0;
        unsigned count = 0;
        for (int k = 0; k < 4; ++k) {
            // Index 4 selects the hidden card that evaluateBadugi appends to its source array.
            unsigned index = 4;
            for (unsigned i = 0; i < 4 && chosen[k] != kHiddenCard; ++i)
                if (cards[i] == chosen[k]) {
                    index = i;
                    break;
                }
            count += chosen[k] != kHiddenCard;
            value |= index << (3 * k);
        }
        // Four indexes fill bits 0 to 11, the count lies above. Low ace first and no conflicts
        // choose places 1, 2, 3, 0: 1 + 16 + 192 + 0 = 209, plus 4 << 12, gives 16593.
        pick[badugiPattern(cards, aceFirst)] = static_cast<std::uint16_t>(value | (count << 12));
    }
};

std::int32_t evaluateBadugi(CardCode* p, bool aceLow) {
    // The table assumes falling card codes. Trailing empty places are -1 and pass the test.
    if (!((p[0] >= p[1]) & (p[1] >= p[2]) & (p[2] >= p[3])))
        return evaluateBadugiWalk(p, aceLow);  // places out of order: no pattern applies
    static const SBadugiTable table;
    const unsigned value = table.pick[badugiPattern(p, aceLow)];
    // A copy is needed because the writes below would overwrite places still to be read.
    const CardCode source[kPlaces] = {p[0], p[1], p[2], p[3], kHiddenCard};
    p[0] = source[value & 7u];
    p[1] = source[(value >> 3) & 7u];
    p[2] = source[(value >> 6) & 7u];
    p[3] = source[(value >> 9) & 7u];
    p[4] = kHiddenCard;
    static const std::int32_t kCodes[5] = {0, -86, -87, -88, -89};
    return kCodes[value >> 12];
}

std::int32_t specialLowCategory(CardCode* p, const SSideRules& side) {
    switch (side.rule) {
        case 'R': {
            // A leading ace is low here, so the next card is the top one. With pairs already
            // excluded, five cards topped by a five can only be 5-4-3-2-A.
            const int top = rankAt(p, 0) == kRankAce ? rankAt(p, 1) : rankAt(p, 0);
            return (top == kRankFive && p[4] != kHiddenCard) ? -79 : 0;
        }
        case 'D':
        case '1':
            return deuceSevenCode(p);
        case 'B':
            return evaluateBadugi(p, side.aceLow);
        default:
            throw kel::base::ELogicError("evaluateForHigh( ) - invalid game type");
    }
}

// --- Strength key -----------------------------------------------------------------------

struct SKeyBuilder {
    // Ranks go into bits 47 down to 16, four bits each, so there is room for eight; the fullest
    // case, two pairs with kickers, pushes seven.
    std::uint64_t fields = 0;
    int count = 0;
    // Suits use the 16 bits below the rank fields, two bits each, and so matter only when all
    // ranks are equal.
    std::uint64_t suits = 0;
    int suitCount = 0;

    void push(int value) {
        // The mask keeps 0 to 15, so callers must shift ranks into that range before pushing.
        fields |= static_cast<std::uint64_t>(value & 0xF) << (44 - 4 * count);
        ++count;
    }
    void pushSuit(int value) {
        suits |= static_cast<std::uint64_t>(value & 0x3) << (14 - 2 * suitCount);
        ++suitCount;
    }
};

// Callers add 3 to the result: a low ace becomes 1, a missing rank 2, a deuce 3 and a high ace 15,
// the largest value a field holds.
inline int adjustedRank(int rank, bool aceLow) {
    return (aceLow && rank == kRankAce) ? -2 : rank;
}

void pushRankVector(SKeyBuilder& key, const CardCode* p, bool aceLow) {
    // Ranks are stored plus one so that an empty place is 0. A 5 4 3 2 under ace-low becomes 4 3 2
    // 1 0: the ace moves from the top to the end.
    if (aceLow && rankAt(p, 0) == kRankAce) {
        for (int i = 1; i < kPlaces; ++i)
            key.push(rankAt(p, i) + 1);
        key.push(0);
    } else {
        for (int i = 0; i < kPlaces; ++i)
            key.push(rankAt(p, i) + 1);
    }
}

void pushKickers(SKeyBuilder& key, const CardCode* p, bool aceLow) {
    if (aceLow) {
        pushRankVector(key, p, aceLow);
        return;
    }
    for (int i = 0; i < kPlaces; ++i)
        key.push(rankAt(p, i) + 1);
}

// Suit strength for the Turkish tie-break: clubs, diamonds, spades, hearts.
inline int suitStrength(CardCode code) {
    // Indexed by the suit bits of the card code; the last two suits swap to get the strength
    // order.
    static const int kStrength[4] = {0, 1, 3, 2};
    return kStrength[cardSuit(code)];
}

int strongestSuit(const CardCode* p, int from, int to) {
    int best = 0;
    for (int i = from; i <= to; ++i)
        if (suitStrength(p[i]) > best)
            best = suitStrength(p[i]);
    return best;
}

void pushSuitTieBreak(SKeyBuilder& key, const CardCode* p, std::int32_t category) {
    switch (category) {
        case 1: {
            const int i = firstPairIndex(p);
            key.pushSuit(i >= 0 ? strongestSuit(p, i, i + 1) : 0);
            break;
        }
        case 2: {
            const int i = firstPairIndex(p);
            const int j = secondPairIndex(p);
            if (i >= 0 && j >= 0) {
                // The higher pair's suit goes first, since it decides before the lower pair's.
                const bool firstHigher = rankAt(p, i) >= rankAt(p, j);
                key.pushSuit(strongestSuit(p, firstHigher ? i : j, (firstHigher ? i : j) + 1));
                key.pushSuit(strongestSuit(p, firstHigher ? j : i, (firstHigher ? j : i) + 1));
            }
            break;
        }
        case 3:
        case 7: {
            // In sorted places three or four equal cards cover the middle place wherever they
            // start.
            const int r = rankAt(p, 2);
            int best = 0;
            for (int i = 0; i < kPlaces; ++i)
                if (rankAt(p, i) == r && suitStrength(p[i]) > best)
                    best = suitStrength(p[i]);
            key.pushSuit(best);
            break;
        }
        case 6: {
            // Equal ranks at places 0 and 2 mean the trips lead, otherwise they fill places 2 to
            // 4.
            const bool tripsFirst = rankAt(p, 0) == rankAt(p, 2);
            key.pushSuit(tripsFirst ? strongestSuit(p, 0, 2) : strongestSuit(p, 2, 4));
            key.pushSuit(tripsFirst ? strongestSuit(p, 3, 4) : strongestSuit(p, 0, 1));
            break;
        }
        default:
            break;
    }
    // Skips unused slots, so the suits of the five places start at the same bit whether the
    // category pushed none, one or two suits.
    key.suitCount = 2;
    for (int i = 0; i < kPlaces; ++i)
        key.pushSuit(p[i] != kHiddenCard ? suitStrength(p[i]) : 0);
}

}  // namespace

const SLetterRules& letterRules(std::int32_t letter) {
    const SRuleTable& table = ruleTable();
    if (letter >= 0 && letter < 128)
        return table.letters[static_cast<size_t>(letter)];
    return table.other;
}

std::int32_t evaluateHigh(CardCode p[kPlaces], const SSideRules& side, int lowRank,
                          std::int32_t filter, bool allowMissing) {
    // Badugi ranks no pairs, straights or flushes: only its own subsets count.
    if (side.rule == 'B' && side.specialLow)
        return evaluateBadugi(p, side.aceLow);
    // A-5 low and badugi ignore straights and flushes.
    const bool standard = side.rule != 'R' && side.rule != 'B';
    std::int32_t category = 0;

    // Five cards without a filter take the lookup by equal neighbours. Partial hands and filtered
    // requests need the separate tests below, and both paths must agree on what a category is.
    if (filter == 0 && !allowMissing && p[4] != kHiddenCard && side.rule != 'B') {
        SFive five;
        readFive(p, five);
        category = fiveCategory(five, standard, side.deuceSeven, lowRank);
    } else {
        // A filter asks for one category and leaves the others untested: filter 1 on three of a
        // kind returns 1.
        auto wants = [filter](std::int32_t c) { return filter == 0 || filter == c; };
        const bool pairs = side.rule != 'B';
        // Without this check a two-card hand would count its three empty places, all rank -1, as
        // three of a kind.
        const bool hasMiddle = p[2] != kHiddenCard;
        const int middleCount = hasMiddle ? countRank(p, rankAt(p, 2)) : 0;
        if (standard && (wants(9) || wants(8))) {
            const bool straightFlush =
                isFlush(p, allowMissing) && isStraight(p, allowMissing, side.deuceSeven, lowRank);
            // The king in second place tells the royal flush from an ace-low straight flush, whose
            // second card is much lower. Under filter 8 a royal flush is reported as 8.
            if (straightFlush && wants(9) && rankAt(p, 0) == kRankAce && rankAt(p, 1) == kRankKing)
                category = 9;
            else if (straightFlush && wants(8))
                category = 8;
        }
        // Tested from strongest to weakest, so without a filter the best category wins. Four of a
        // kind must come before two pairs, which it would also satisfy.
        if (category == 0 && pairs && wants(7) && middleCount == 4)
            category = 7;
        else if (category == 0 && pairs && wants(6) && middleCount == 3 && secondPairIndex(p) >= 0)
            category = 6;
        else if (category == 0 && standard && wants(5) && isFlush(p, allowMissing))
            category = 5;
        else if (category == 0 && standard && wants(4) &&
                 isStraight(p, allowMissing, side.deuceSeven, lowRank))
            category = 4;
        else if (category == 0 && pairs && wants(3) && middleCount == 3)
            category = 3;
        else if (category == 0 && pairs && wants(2) && secondPairIndex(p) >= 0)
            category = 2;
        else if (category == 0 && pairs && wants(1) && firstPairIndex(p) >= 0)
            category = 1;
    }

    // Pairs, and straights and flushes where they count, keep their positive category, which ranks
    // worse in lowball than 0 or the negative low codes.
    if (category == 0 && side.specialLow)
        category = specialLowCategory(p, side);
    return category;
}

std::int32_t evaluateLow(CardCode p[kPlaces], const SLetterRules& rules, int lowRank) {
    const SSideRules& low = rules.side[kLowSide];
    if (low.specialLow) {
        // Just 'C' and 'E' have a linked rule set; the other lowball letters have no separate low
        // half and return 0.
        if (low.rule == rules.letter || rules.lowEvaluation == nullptr)
            return 0;
        return evaluateHigh(p, *rules.lowEvaluation, lowRank, 0, false);
    }
    // A-5 low of the split games: the top card decides, straights and flushes do not count.
    if (firstPairIndex(p) >= 0)
        return 0;
    // The ace counts low, so A 8 5 4 2 is an eight low and returns -1.
    const int top = rankAt(p, 0) == kRankAce ? rankAt(p, 1) : rankAt(p, 0);
    if (top < 0)
        return 0;  // nothing below the ace: no low made
    if (top <= kRankFive)
        return -4;
    if (top == kRankSix)
        return -3;
    if (top == kRankSeven)
        return -2;
    if (top == kRankEight)
        return -1;
    return 0;
}

std::int64_t strengthKey(const CardCode p[kPlaces], std::int32_t category, bool isLow,
                         const SLetterRules& rules, int lowRank) {
    // No hand loses to any real one: the largest key on the low side, where smaller wins, and the
    // smallest on the high side.
    if (category == 0 && p[0] == kHiddenCard)
        return isLow ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    const SSideRules& side = rules.side[isLow ? kLowSide : kHighSide];
    const bool aceLow = side.aceLow;
    if (!isLow && p[4] != kHiddenCard && isPlainHigh(rules)) {
        // Same key as the best-hand search gives; the category follows from the cards
        // except for one set from a text, which keeps the general form below.
        std::int32_t ranked = 0;
        const std::int64_t key =
            rankPlainFive(p[0], p[1], p[2], p[3], p[4], rules, lowRank, ranked);
        // A mismatch means the caller's category was not derived from these cards, so it must be
        // honoured by the general form.
        if (ranked == category)
            return key;
    }
    // Adding 128 makes negative codes positive: -111 becomes 17 and 9 becomes 137, so the order
    // fits eight bits and never touches the sign.
    const std::uint64_t order = categoryOrder(category, rules.evaluateRules);

    SKeyBuilder key;
    bool suitsApply = false;
    bool generic = true;
    if (side.specialLow) {
        // These two lows have a single rank pattern each, so the category alone settles the
        // comparison.
        if (category == -79 || category == -111) {
            generic = false;
        } else if (side.rule == 'B') {
            generic = false;
            // The places already hold the chosen cards with low aces last. Adding 3 keeps a low
            // ace at 1, distinct from the 0 left by a place that is not filled.
            for (int i = 0; i < side.handSize && i < kPlaces; ++i) {
                if (p[i] == kHiddenCard)
                    break;
                key.push(adjustedRank(rankAt(p, i), aceLow) + 3);
            }
        } else if (category <= 0) {
            generic = false;
            pushRankVector(key, p, aceLow);
        }
    }
    if (generic) {
        suitsApply = rules.suitTieBreak;
        switch (category) {
            case 1: {
                const int i = firstPairIndex(p);
                // The pair decides first. Its ranks appear again among the kickers, which changes
                // nothing because they are equal once that field ties.
                key.push(adjustedRank(i >= 0 ? rankAt(p, i) : -1, aceLow) + 3);
                pushKickers(key, p, aceLow);
                break;
            }
            case 0:
            case 5:
            case 9:
                pushKickers(key, p, aceLow);
                break;
            case 2: {
                const int i = firstPairIndex(p);
                const int j = secondPairIndex(p);
                const int first = adjustedRank(i >= 0 ? rankAt(p, i) : -1, aceLow);
                const int second = adjustedRank(j >= 0 ? rankAt(p, j) : -1, aceLow);
                // Sorted places put the higher pair first, except for low aces at -2. Aces and
                // fives under ace-low therefore push 6 for the fives, then 1 for the aces.
                const bool firstHigher = !(first < -1);
                key.push((firstHigher ? first : second) + 3);
                key.push((firstHigher ? second : first) + 3);
                pushKickers(key, p, aceLow);
                break;
            }
            case 3:
                key.push(adjustedRank(rankAt(p, 2), aceLow) + 3);
                pushKickers(key, p, aceLow);
                break;
            case 7:
                key.push(adjustedRank(rankAt(p, 1), aceLow) + 3);
                pushKickers(key, p, aceLow);
                break;
            case 4:
            case 8: {
                // An ace below the lowest run counts low, so the second card is the top: A 5 4 3 2
                // pushes 4, while 6 5 4 3 2 pushes 5. The second alternative covers a three-card
                // run.
                const bool wheel =
                    rankAt(p, 0) == kRankAce && !side.deuceSeven &&
                    (rankAt(p, 4) == lowRank || (p[4] == kHiddenCard && rankAt(p, 2) == lowRank));
                key.push((wheel ? rankAt(p, 1) : rankAt(p, 0)) + 1);
                break;
            }
            case 6: {
                const int trips = rankAt(p, 2);
                // The pair sits at whichever end the trips leave free: K K 7 7 7 has trips 7 and
                // pushes 8, then 14 for the kings.
                const int pair = rankAt(p, 0) == trips ? rankAt(p, 3) : rankAt(p, 0);
                key.push(adjustedRank(trips, aceLow) + 3);
                key.push(adjustedRank(pair, aceLow) + 3);
                break;
            }
            case -4:
            case -3:
            case -2:
            case -1:
                pushRankVector(key, p, aceLow);
                break;
            default:
                break;
        }
    }
    if (suitsApply)
        pushSuitTieBreak(key, p, category);

    // The three parts share no bits: order from bit 48, ranks in 16 to 47, suits in 0 to 15.
    const std::int64_t raw = static_cast<std::int64_t>((order << 48) | key.fields | key.suits);
    // Lowball on the high side is negated so that greater still means better there; the low side
    // returns the raw number, where smaller wins.
    const bool lowerWins = side.specialLow && !isLow;
    return lowerWins ? -raw : raw;
}

}  // namespace handeval
}  // namespace Zevaz
