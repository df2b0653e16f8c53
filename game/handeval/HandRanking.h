#pragma once

// Ranking of one hand held as five places (card codes sorted by descending code, -1 for
// empty places at the end). Shared by CCombination and the best-hand search, which ranks
// every choice on plain arrays without building combination objects.

#include <cstdint>

#include "game/rules/GameParameters.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {
namespace handeval {

constexpr int kPlaces = 5;

// What one side (high or low) of a game letter needs for ranking.
struct SSideRules {
    std::int32_t letter;  // game letter the side ranks as
    std::int32_t rule;    // rule letter: 'R' A-5 low, 'B' badugi, 'D'/'1' 2-7, else standard
    bool aceLow;          // ace counts below the deuce (rank -2)
    bool deuceSeven;      // the ace is only high: no wheel
    bool specialLow;      // letter is one of the lowball games '1' 'B' 'C' 'D' 'E' 'R'
    std::int32_t handSize;
};

struct SLetterRules {
    std::int32_t letter;
    SSideRules side[2];  // kHighSide, kLowSide
    // The low side of 'C' and 'E' ranks under the high side of another letter.
    const SSideRules* lowEvaluation;
    std::int32_t evaluateRules;  // 0 standard; 1 'K'; 2 '6' and 'Q'
    bool suitTieBreak;
    CardCode defaultLowestCard;  // replaces a lowest card of 0
};

// Rules of a letter; any letter is accepted (those no rule singles out rank like Hold'em).
const SLetterRules& letterRules(std::int32_t letter);

inline int placeRank(CardCode code) {
    return code >= 0 ? (code >> 2) : -1;
}

// Queries on sorted places (an empty place has rank -1).

inline int rankAt(const CardCode* p, int i) {
    return placeRank(p[i]);
}

inline int countRank(const CardCode* p, int rank) {
    int n = 0;
    for (int i = 0; i < kPlaces; ++i)
        n += rankAt(p, i) == rank;
    return n;
}

inline int firstPairIndex(const CardCode* p) {
    for (int i = 0; i < 4; ++i)
        if (p[i] != kHiddenCard && rankAt(p, i) == rankAt(p, i + 1))
            return i;
    return -1;
}

inline int secondPairIndex(const CardCode* p) {
    const int first = firstPairIndex(p);
    if (first < 0)
        return -1;
    for (int j = first + 2; j < 4; ++j)
        if (p[j] != kHiddenCard && rankAt(p, j) == rankAt(p, j + 1))
            return j;
    return -1;
}

inline bool isStraight(const CardCode* p, bool allowMissing, bool deuceSeven, int lowRank) {
    const int r0 = rankAt(p, 0);
    if (rankAt(p, 1) == r0 - 1 && rankAt(p, 2) == r0 - 2 &&
        (rankAt(p, 3) == r0 - 3 || (allowMissing && p[3] == kHiddenCard)) &&
        ((rankAt(p, 4) == r0 - 4 && p[4] != kHiddenCard) || (allowMissing && p[4] == kHiddenCard)))
        return true;
    if (r0 != kRankAce || deuceSeven)
        return false;
    if (rankAt(p, 1) == kRankFive && rankAt(p, 2) == kRankFour && rankAt(p, 3) == kRankThree &&
        rankAt(p, 4) == kRankDeuce)
        return true;
    if (rankAt(p, 1) == lowRank + 3 && rankAt(p, 2) == lowRank + 2 && rankAt(p, 3) == lowRank + 1 &&
        rankAt(p, 4) == lowRank)
        return true;
    return rankAt(p, 1) == kRankThree && rankAt(p, 2) == kRankDeuce && allowMissing &&
           p[3] == kHiddenCard && p[4] == kHiddenCard;
}

inline bool isFlush(const CardCode* p, bool allowMissing) {
    if (p[4] == kHiddenCard)
        return false;
    const int s = cardSuit(p[0]);
    return cardSuit(p[1]) == s && cardSuit(p[2]) == s &&
           (cardSuit(p[3]) == s || (allowMissing && p[3] == kHiddenCard)) && cardSuit(p[4]) == s;
}

// High ranking of the places under one side's rules; returns the category. Badugi rewrites
// the places with the chosen cards. Throws kel::base::ELogicError for a lowball letter
// whose rule has no ranking.
std::int32_t evaluateHigh(CardCode places[kPlaces], const SSideRules& side, int lowRank,
                          std::int32_t filter, bool allowMissing);
// Low ranking of the places for a combination of the letter.
std::int32_t evaluateLow(CardCode places[kPlaces], const SLetterRules& rules, int lowRank);

// A number that orders hands of one letter, side and card count, ranked by the evaluation,
// exactly as CCombination::compare does: greater is better on the high side, smaller on the
// low side.
std::int64_t strengthKey(const CardCode places[kPlaces], std::int32_t category, bool isLow,
                         const SLetterRules& rules, int lowRank);

// --- Inline fast path of the best-hand search ---------------------------------------

// Category of five cards from the equal-neighbour bits (bit i: places i and i+1 share a
// rank): the tests of the high ranking on cards of those ranks.
constexpr std::int32_t categoryOfMask(int mask) {
    int ranks[kPlaces] = {12, 0, 0, 0, 0};
    for (int i = 1; i < kPlaces; ++i)
        ranks[i] = (mask & (1 << (i - 1))) ? ranks[i - 1] : ranks[i - 1] - 1;
    int count = 0;
    for (int i = 0; i < kPlaces; ++i)
        count += ranks[i] == ranks[2];
    int first = -1;
    for (int i = 0; i < 4 && first < 0; ++i)
        if (mask & (1 << i))
            first = i;
    int second = -1;
    for (int j = first + 2; first >= 0 && j < 4 && second < 0; ++j)
        if (mask & (1 << j))
            second = j;
    if (count == 4)
        return 7;
    if (count == 3)
        return second >= 0 ? 6 : 3;
    if (second >= 0)
        return 2;
    return first >= 0 ? 1 : 0;
}

struct SPairTable {
    std::int8_t category[16];
};

constexpr SPairTable makePairTable() {
    SPairTable table{};
    for (int mask = 0; mask < 16; ++mask)
        table.category[mask] = static_cast<std::int8_t>(categoryOfMask(mask));
    return table;
}

inline constexpr SPairTable kPairTable = makePairTable();
static_assert(kPairTable.category[0] == 0 && kPairTable.category[7] == 7 &&
                  kPairTable.category[11] == 6 && kPairTable.category[13] == 6 &&
                  kPairTable.category[3] == 3 && kPairTable.category[5] == 2 &&
                  kPairTable.category[8] == 1 && kPairTable.category[15] == 2,
              "equal-neighbour categories");

// --- Five full places under rules without ace-low, suit or lowball quirks ---------------

struct SFive {
    int r[kPlaces];
    int mask;  // bit i: places i and i+1 share a rank
    bool flush;
};

inline void readFive(CardCode c0, CardCode c1, CardCode c2, CardCode c3, CardCode c4, SFive& f) {
    f.r[0] = c0 >> 2;
    f.r[1] = c1 >> 2;
    f.r[2] = c2 >> 2;
    f.r[3] = c3 >> 2;
    f.r[4] = c4 >> 2;
    f.mask = (f.r[0] == f.r[1]) | ((f.r[1] == f.r[2]) << 1) | ((f.r[2] == f.r[3]) << 2) |
             ((f.r[3] == f.r[4]) << 3);
    f.flush = (((c0 ^ c1) | (c0 ^ c2) | (c0 ^ c3) | (c0 ^ c4)) & 3) == 0;
}

inline void readFive(const CardCode* p, SFive& f) {
    readFive(p[0], p[1], p[2], p[3], p[4], f);
}

// Category of five cards before the lowball step; `standard` allows straights and flushes.
inline std::int32_t fiveCategory(const SFive& f, bool standard, bool deuceSeven, int lowRank) {
    if (f.mask != 0) {
        const std::int32_t category = kPairTable.category[f.mask];
        // Only a repeated card code makes a flush with a pair.
        return (standard && f.flush && category < 5) ? 5 : category;
    }
    if (!standard)
        return 0;
    const int r0 = f.r[0], r1 = f.r[1], r4 = f.r[4];
    const bool straight =
        r0 - r4 == 4 ||
        (r0 == kRankAce && !deuceSeven &&
         ((r1 == kRankFive && r4 == kRankDeuce) || (r1 == lowRank + 3 && r4 == lowRank)));
    if (straight && f.flush)
        return (r0 == kRankAce && r1 == kRankKing) ? 9 : 8;
    if (f.flush)
        return 5;
    return straight ? 4 : 0;
}

// Category order: under rules 1 three of a kind beats a straight, under rules 1 and 2 a
// flush beats a full house.
inline std::uint64_t categoryOrder(std::int32_t category, std::int32_t evaluateRules) {
    int order = category + 128;
    if (evaluateRules == 1 && (category == 3 || category == 4))
        order = 7 - category + 128;
    if ((evaluateRules == 1 || evaluateRules == 2) && (category == 5 || category == 6))
        order = 11 - category + 128;
    return static_cast<std::uint64_t>(order);
}

inline bool isPlainHigh(const SLetterRules& rules) {
    const SSideRules& high = rules.side[kHighSide];
    return !high.aceLow && !high.specialLow && !rules.suitTieBreak;
}

// Per equal-neighbour pattern: the category and the places whose ranks decide before the
// kickers (pair, two pairs, trips, quads, trips and pair).
struct SMaskInfo {
    std::int8_t category;
    std::int8_t first;
    std::int8_t second;
    std::int8_t count;
};

constexpr SMaskInfo maskInfo(int mask) {
    SMaskInfo info{static_cast<std::int8_t>(categoryOfMask(mask)), 0, 0, 0};
    int pairs[4] = {0, 0, 0, 0};
    int pairCount = 0;
    for (int i = 0; i < 4; ++i)
        if (mask & (1 << i))
            pairs[pairCount++] = i;
    switch (info.category) {
        case 1:
            info = {1, static_cast<std::int8_t>(pairs[0]), 0, 1};
            break;
        case 2: {
            // First pair, then the first pair that starts two places after it.
            int second = pairs[0] + 2;
            while (!(mask & (1 << second)))
                ++second;
            info = {2, static_cast<std::int8_t>(pairs[0]), static_cast<std::int8_t>(second), 2};
            break;
        }
        case 3:
            info = {3, 2, 0, 1};
            break;
        case 6:
            info = {6, 2, static_cast<std::int8_t>((mask & 3) == 3 ? 3 : 0), 2};
            break;
        case 7:
            info = {7, 1, 0, 1};
            break;
        default:
            break;
    }
    return info;
}

struct SMaskTable {
    SMaskInfo info[16];
};

constexpr SMaskTable makeMaskTable() {
    SMaskTable table{};
    for (int mask = 0; mask < 16; ++mask)
        table.info[mask] = maskInfo(mask);
    return table;
}

inline constexpr SMaskTable kMaskTable = makeMaskTable();

// Category order by evaluate rules, categories 0 to 9.
inline constexpr std::uint8_t kCategoryOrder[3][10] = {
    {128, 129, 130, 131, 132, 133, 134, 135, 136, 137},
    {128, 129, 130, 132, 131, 134, 133, 135, 136, 137},
    {128, 129, 130, 131, 132, 134, 133, 135, 136, 137},
};

// Five full places of a plain letter, passed by value so that a search keeps them in
// registers; written with selects rather than branches, which random hands mispredict.
// The key orders hands as compare does, in its own layout: only hands ranked here meet
// its keys.
struct SPlainFive {
    std::uint32_t kick;  // ranks of places 0 to 4, four bits each, place 0 on top
    SMaskInfo info;
    bool aceFirst;  // an ace on top that may also count low

    int rank(int place) const { return static_cast<int>((kick >> (16 - 4 * place)) & 0xFu); }
};

// The category from the packed ranks, the equal-neighbour bits and the flush test.
inline std::int32_t plainCategory(std::uint32_t kick, int mask, bool flush, bool deuceSeven,
                                  int lowRank, SPlainFive& f) {
    f.kick = kick;
    f.info = kMaskTable.info[mask];
    f.aceFirst = (f.rank(0) == kRankAce) & !deuceSeven;
    if (mask != 0) {
        // Only a repeated card code makes a flush with a pair.
        return (flush & (f.info.category < 5)) ? 5 : f.info.category;
    }
    const int r0 = f.rank(0), r1 = f.rank(1), r4 = f.rank(4);
    const bool wheel = f.aceFirst & (((r1 == kRankFive) & (r4 == kRankDeuce)) |
                                     ((r1 == lowRank + 3) & (r4 == lowRank)));
    const bool straight = (r0 - r4 == 4) | wheel;
    int category = straight ? 4 : 0;
    category = flush ? 5 : category;
    category = (straight & flush) ? 8 : category;
    return (straight & flush & (r0 == kRankAce) & (r1 == kRankKing)) ? 9 : category;
}

inline std::int32_t plainFiveCategory(CardCode c0, CardCode c1, CardCode c2, CardCode c3,
                                      CardCode c4, bool deuceSeven, int lowRank, SPlainFive& f) {
    const int r0 = c0 >> 2, r1 = c1 >> 2, r2 = c2 >> 2, r3 = c3 >> 2, r4 = c4 >> 2;
    const auto kick =
        static_cast<std::uint32_t>((r0 << 16) | (r1 << 12) | (r2 << 8) | (r3 << 4) | r4);
    const int mask = (r0 == r1) | ((r1 == r2) << 1) | ((r2 == r3) << 2) | ((r3 == r4) << 3);
    const bool flush = (((c0 ^ c1) | (c0 ^ c2) | (c0 ^ c3) | (c0 ^ c4)) & 3) == 0;
    return plainCategory(kick, mask, flush, deuceSeven, lowRank, f);
}

inline std::int64_t plainFiveKey(const SPlainFive& f, std::int32_t category, std::uint64_t order,
                                 int lowRank) {
    std::uint64_t fields;
    if (category == 4 || category == 8) {
        // A straight counts by its top card alone; the ace sits below a straight to the
        // deck's lowest card.
        const int top = (f.aceFirst & (f.rank(4) == lowRank)) ? f.rank(1) : f.rank(0);
        fields = static_cast<std::uint64_t>(top) << 44;
    } else {
        // Pairs, trips and quads decide before the kickers; a flush has none of them.
        const int decisive = category == 5 ? 0 : f.info.count;
        const std::uint64_t first = static_cast<std::uint64_t>(f.rank(f.info.first)) << 44;
        const std::uint64_t second = static_cast<std::uint64_t>(f.rank(f.info.second)) << 40;
        fields = (decisive >= 1 ? first : 0) | (decisive >= 2 ? second : 0) |
                 (static_cast<std::uint64_t>(f.kick) << (28 - 4 * decisive));
    }
    return static_cast<std::int64_t>((order << 48) | fields);
}

inline std::int64_t rankPlainFive(CardCode c0, CardCode c1, CardCode c2, CardCode c3, CardCode c4,
                                  const SLetterRules& rules, int lowRank, std::int32_t& category) {
    SPlainFive five;
    category =
        plainFiveCategory(c0, c1, c2, c3, c4, rules.side[kHighSide].deuceSeven, lowRank, five);
    return plainFiveKey(five, category, kCategoryOrder[rules.evaluateRules][category], lowRank);
}

// evaluateHigh without filter and its strength key in one pass (the best-hand search).
inline std::int64_t rankHigh(CardCode p[kPlaces], const SLetterRules& rules, int lowRank,
                             std::int32_t& category) {
    if (p[4] != kHiddenCard && isPlainHigh(rules))
        return rankPlainFive(p[0], p[1], p[2], p[3], p[4], rules, lowRank, category);
    category = evaluateHigh(p, rules.side[kHighSide], lowRank, 0, false);
    return strengthKey(p, category, false, rules, lowRank);
}

}  // namespace handeval
}  // namespace Zevaz
