#pragma once

// Strength keys of plain high hands straight from rank and suit bit sets, without sorting
// places or walking choices: five cards, the best five of five to seven cards, and the best
// Omaha hand (two own cards and three board cards). Each gives the very key strengthKey
// gives the five cards that win, so keys from here and from there compare as one.
//
// Only for the letters fastHighKeyApplies accepts and for distinct cards of the deck (no
// hidden or repeated card): a repeated card could make a flush with a pair.

#include <atomic>
#include <cstdint>

#include "game/handeval/HandRanking.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {
namespace handeval {

// Cards as bits: bit 16 * suit + rank, so that each suit is a rank set of its own.
inline std::uint64_t cardBit(CardCode code) {
    return std::uint64_t{1} << (((code & 3) << 4) | (code >> 2));
}

// A plain high letter ranked with the full deck and the usual order of categories.
inline bool fastHighKeyApplies(const SLetterRules& rules, int lowRank) {
    return isPlainHigh(rules) && !rules.side[kHighSide].deuceSeven && lowRank == 0 &&
           rules.evaluateRules == 0;
}

// The key of five cards; inline, as a call would cost about as much as the key.
inline std::int64_t fastFiveKey(CardCode c0, CardCode c1, CardCode c2, CardCode c3, CardCode c4);
// Best of 5 to 7 cards (hold'em, seven-card stud).
std::int64_t fastBestKey(const CardCode* cards, int count);

// A best hand: its key and its five cards, bit `code` of each. Of equal hands it is the one
// the search keeps: each rank from its highest suits (the choice holding the highest card
// where they differ).
struct SFastBest {
    std::int64_t key;
    std::uint64_t codes;
};

// fastBestKey with the five cards of the hand.
SFastBest fastBestFive(const CardCode* cards, int count);

// The best hand of two of 2 to 7 own cards and three of 3 to 5 board cards.
constexpr int kOmahaMaxOwn = 7;
constexpr int kOmahaMaxBoard = 5;
SFastBest fastOmahaBest(const CardCode* own, int ownCount, const CardCode* board, int boardCount);
// Its key alone.
std::int64_t fastOmahaKey(const CardCode* own, int ownCount, const CardCode* board, int boardCount);

// Category of a key from here (or of strengthKey for the letters above).
inline std::int32_t fastKeyCategory(std::int64_t key) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(key) >> 48) - 128;
}

// What the inline paths above need, built in HighKey.cpp.
namespace detail {

// Cards added up, one table entry per card: the number of cards of each suit, four bits each
// from bit 0, and of each rank, three bits each above them. The suit counts start at 3, so
// five cards of a suit set the top bit of its four: a flush test without a branch per suit.
// The rank counts are the sum shifted down, without a mask.
constexpr int kRankCountShift = 16;
constexpr std::uint64_t kSuitCountStart = 0x3333;
constexpr std::uint64_t kFlushBits = 0x8888;

struct SCardCountTable {
    std::uint64_t of[kRankCount * kSuitCount];

    constexpr SCardCountTable() : of() {
        for (int code = 0; code < kRankCount * kSuitCount; ++code)
            of[code] = (std::uint64_t{1} << (kRankCountShift + 3 * (code >> 2))) |
                       (std::uint64_t{1} << (4 * (code & 3)));
    }
};
inline constexpr SCardCountTable kCardCounts;

// A perfect hash of rank counts as kCardCounts adds them up (hash and displace): one product
// whose top bits pick a bucket and whose bits below them pick a spot; the bucket's entry moves
// the spot to its slot. The entry also holds the bucket's own bits, so that one xor of the
// product's top bits makes the slot.
template <int SlotBits, int BucketBits>
struct SRankCountHash {
    static constexpr std::uint32_t kSlots = 1u << SlotBits;
    static constexpr int kSpotShift = 64 - SlotBits - BucketBits;

    std::uint64_t multiplier;
    std::uint32_t displace[1u << BucketBits];

    static std::uint32_t bucketOf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> (64 - BucketBits));
    }
    static std::uint32_t spotOf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> kSpotShift) & (kSlots - 1u);
    }
    std::uint32_t slot(std::uint64_t rankCounts) const {
        const std::uint64_t hash = rankCounts * multiplier;
        return static_cast<std::uint32_t>(hash >> kSpotShift) ^ displace[bucketOf(hash)];
    }
};

// Five cards without a flush: the key of each of their 6,175 rank count lists in 8 Ki
// entries, whole (a compact key would cost a shift and an or per hand). 72 KiB.
struct SFiveKeyTable {
    SRankCountHash<13, 11> hash;
    std::int64_t key[decltype(hash)::kSlots];
};

// The table once built: the key path reads this pointer, and the building is a call of its
// own at the very end, so no guard in the path keeps registers saved.
extern std::atomic<const SFiveKeyTable*> builtFiveKeys;
// Builds the table, then the key of the rank counts.
std::int64_t firstFiveKey(std::uint64_t rankCounts);
// The key of a flush by its rank counts (each rank once).
std::int64_t fiveFlushKey(std::uint64_t rankCounts);

}  // namespace detail

inline std::int64_t fastFiveKey(CardCode c0, CardCode c1, CardCode c2, CardCode c3, CardCode c4) {
    using namespace detail;
    const auto& of = kCardCounts.of;
    const std::uint64_t counts =
        kSuitCountStart + of[static_cast<std::uint32_t>(c0)] + of[static_cast<std::uint32_t>(c1)] +
        of[static_cast<std::uint32_t>(c2)] + of[static_cast<std::uint32_t>(c3)] +
        of[static_cast<std::uint32_t>(c4)];
    if (__builtin_expect((counts & kFlushBits) != 0, 0))
        return fiveFlushKey(counts >> kRankCountShift);
    const SFiveKeyTable* table = builtFiveKeys.load(std::memory_order_acquire);
    if (__builtin_expect(table == nullptr, 0))
        return firstFiveKey(counts >> kRankCountShift);
    return table->key[table->hash.slot(counts >> kRankCountShift)];
}

}  // namespace handeval
}  // namespace Zevaz
