#include "game/handeval/HighKey.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <vector>

#include "base/text/Exceptions.h"

namespace Zevaz {
namespace handeval {

using namespace detail;

namespace {

// The key layout of the five-card ranking (plainFiveKey): category order in bits 48 up;
// straights give their top rank in bits 44-47; other hands give the ranks that decide before
// the kickers (one from bit 44, a second from bit 40), then the ranks of all five places,
// four bits each from the highest, right behind them.
constexpr std::int64_t makeKey(int category, std::uint64_t fields) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(128 + category) << 48) | fields);
}

constexpr std::uint32_t kRankSetCount = 1u << kRankCount;
constexpr std::uint32_t kLane = kRankSetCount - 1u;

// Per rank set: its highest five ranks packed as in the key (the highest in bits 16-19,
// missing ones 0), the number of ranks in bits 20-23 and the top rank of its highest
// straight plus one in bits 24-27 (0: none). 32 KiB, built once on first use.
struct SRankSetTable {
    std::uint32_t entry[kRankSetCount];

    SRankSetTable() {
        for (std::uint32_t set = 0; set < kRankSetCount; ++set) {
            std::uint32_t top = 0;
            std::uint32_t count = 0;
            for (int rank = kRankAce; rank >= 0; --rank) {
                if (!(set & (1u << rank)))
                    continue;
                if (count < kPlaces)
                    top |= static_cast<std::uint32_t>(rank) << (4 * (kPlaces - 1 - count));
                ++count;
            }
            std::uint32_t straight = 0;
            for (int high = kRankAce; high >= kRankFive && straight == 0; --high) {
                bool run = true;
                for (int k = 0; k < kPlaces; ++k) {
                    const int rank = high - k < 0 ? kRankAce : high - k;  // the ace below the deuce
                    run = run && (set & (1u << rank)) != 0;
                }
                if (run)
                    straight = static_cast<std::uint32_t>(high + 1);
            }
            entry[set] = top | (count << 20) | (straight << 24);
        }
    }
};

const SRankSetTable& rankSets() {
    static const SRankSetTable table;
    return table;
}

inline std::uint32_t topOf(std::uint32_t entry) {
    return entry & 0xFFFFFu;
}
inline int countOf(std::uint32_t entry) {
    return static_cast<int>((entry >> 20) & 0xFu);
}
inline int straightOf(std::uint32_t entry) {
    return static_cast<int>(entry >> 24) - 1;
}

inline int highest(std::uint32_t set) {
    return 31 - __builtin_clz(set | 1u);
}

// The packed list with `runLength` copies of one rank put in above its `below` lowest ranks.
inline std::uint32_t insertRun(std::uint32_t list, int below, std::uint32_t run, int runLength) {
    const int low = 4 * below;
    return ((list >> low) << (low + 4 * runLength)) | (run << low) | (list & ((1u << low) - 1u));
}

// Key of a flush (or straight flush) in the rank set of one suit.
inline std::int64_t flushKey(const SRankSetTable& t, std::uint32_t suitSet) {
    const std::uint32_t entry = t.entry[suitSet];
    const int top = straightOf(entry);
    if (top == kRankAce)
        return makeKey(9, static_cast<std::uint64_t>(topOf(entry)) << 28);
    if (top >= 0)
        return makeKey(8, static_cast<std::uint64_t>(top) << 44);
    return makeKey(5, static_cast<std::uint64_t>(topOf(entry)) << 28);
}

// Key of `copies` cards of one rank (pair, trips, quads) with the highest other ranks.
inline std::int64_t groupKey(const SRankSetTable& t, int category, std::uint32_t any,
                             std::uint32_t rank, int copies) {
    const std::uint32_t others = any & ~(1u << rank);
    const int kickers = kPlaces - copies;
    const int above = std::min(countOf(t.entry[others >> (rank + 1)]), kickers);
    const std::uint32_t run = (0x11111u >> (4 * kickers)) * rank;
    const std::uint32_t kick =
        insertRun(topOf(t.entry[others]) >> (4 * copies), kickers - above, run, copies);
    return makeKey(category,
                   (static_cast<std::uint64_t>(rank) << 44) | (std::uint64_t{kick} << 24));
}

// Key of a hand decided by two ranks (two pair, full house) and its five ranks.
inline std::int64_t twoRankKey(int category, std::uint32_t first, std::uint32_t second,
                               std::uint32_t kick) {
    return makeKey(category, (static_cast<std::uint64_t>(first) << 44) |
                                 (static_cast<std::uint64_t>(second) << 40) |
                                 (std::uint64_t{kick} << 20));
}

// Key of the best hand without a flush: ranks held at least once, twice, three and four
// times. Valid for up to seven cards (then a flush rules out quads and a full house).
inline std::int64_t countsKey(const SRankSetTable& t, std::uint32_t any, std::uint32_t two,
                              std::uint32_t three, std::uint32_t four, bool straights) {
    if (four != 0)
        return groupKey(t, 7, any, static_cast<std::uint32_t>(highest(four)), 4);
    if (three != 0) {
        const auto trips = static_cast<std::uint32_t>(highest(three));
        const std::uint32_t pairs = two & ~(1u << trips);
        if (pairs != 0) {
            const auto p = static_cast<std::uint32_t>(highest(pairs));
            return twoRankKey(
                6, trips, p,
                trips > p ? (trips * 0x11100u) | (p * 0x11u) : (p * 0x11000u) | (trips * 0x111u));
        }
    }
    const std::uint32_t entry = t.entry[any];
    if (straights && straightOf(entry) >= 0)
        return makeKey(4, static_cast<std::uint64_t>(straightOf(entry)) << 44);
    if (three != 0)
        return groupKey(t, 3, any, static_cast<std::uint32_t>(highest(three)), 3);
    if (two != 0) {
        const auto a = static_cast<std::uint32_t>(highest(two));
        const std::uint32_t rest = two & ~(1u << a);
        if (rest != 0) {
            const auto b = static_cast<std::uint32_t>(highest(rest));
            const auto k = static_cast<std::uint32_t>(highest(any & ~((1u << a) | (1u << b))));
            const int below = 2 * static_cast<int>(a < k) + 2 * static_cast<int>(b < k);
            return twoRankKey(2, a, b, insertRun((a * 0x1100u) | (b * 0x11u), below, k, 1));
        }
        return groupKey(t, 1, any, a, 2);
    }
    return makeKey(0, static_cast<std::uint64_t>(topOf(entry)) << 28);
}

struct SSuitSets {
    std::uint32_t s0, s1, s2, s3;

    explicit SSuitSets(std::uint64_t bits)
        : s0(static_cast<std::uint32_t>(bits) & kLane),
          s1(static_cast<std::uint32_t>(bits >> 16) & kLane),
          s2(static_cast<std::uint32_t>(bits >> 32) & kLane),
          s3(static_cast<std::uint32_t>(bits >> 48) & kLane) {}

    std::uint32_t any() const { return s0 | s1 | s2 | s3; }
    std::int64_t countsKey(const SRankSetTable& t, bool straights) const {
        const std::uint32_t two = (s0 & s1) | (s2 & s3) | ((s0 | s1) & (s2 | s3));
        const std::uint32_t three = (s0 & s1 & (s2 | s3)) | (s2 & s3 & (s0 | s1));
        return handeval::countsKey(t, any(), two, three, s0 & s1 & s2 & s3, straights);
    }
};

// Keys in 32 bits: the category in the top four bits, then key bits 20 to 47 (the lower ones
// are always 0). Compact keys order as the keys do.
inline std::uint32_t compactKey(std::int64_t key) {
    const auto k = static_cast<std::uint64_t>(key);
    return (static_cast<std::uint32_t>(fastKeyCategory(key)) << 28) |
           (static_cast<std::uint32_t>(k >> 20) & 0xFFFFFFFu);
}
// The category's 128 is the bit above it: a shift and an or make the key.
inline std::int64_t fullKey(std::uint32_t compact) {
    return static_cast<std::int64_t>((std::uint64_t{compact} << 20) | (std::uint64_t{128} << 48));
}

// Five cards as two ranks and three ranks, each a multiset numbered in rank order.
constexpr int kRankPairs = kRankCount * (kRankCount + 1) / 2;
constexpr int kRankTriples = kRankCount * (kRankCount + 1) * (kRankCount + 2) / 6;

inline int rankPairIndex(int lo, int hi) {
    return hi * (hi + 1) / 2 + lo;
}
inline int rankTripleIndex(int a, int b, int c) {  // a <= b <= c
    return c * (c + 1) * (c + 2) / 6 + b * (b + 1) / 2 + a;
}

inline void sortThree(int& a, int& b, int& c) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    a = std::min(lo, c);
    b = std::max(lo, std::min(hi, c));
    c = std::max(hi, c);
}

// The 7,462 keys five cards can have, numbered from the weakest: two bytes hold a key, and
// the greater number is the greater key.
constexpr int kClassCount = 7462;

// Omaha choices as classes: of every two ranks and three ranks without a flush (91 x 455,
// each row the three ranks, so one board triple's choices lie close together), and of every
// flush by its rank set. 135 KiB, built once on first use.
struct SClassTable {
    std::uint32_t key[kClassCount];  // compact
    std::uint16_t part[kRankTriples * kRankPairs];
    std::uint16_t flush[kRankSetCount];
    // Where the row of three ranks starts, by the ranks in any order four bits each, and the
    // column of two ranks, by rank << 4 | rank in either order: no sorting per hand.
    std::uint16_t tripleRow[1u << 12];
    std::uint16_t pairColumn[1u << 8];

    explicit SClassTable(const SRankSetTable& t)
        : key(), part(), flush(), tripleRow(), pairColumn() {
        for (int x = 0; x < kRankCount; ++x)
            for (int y = 0; y < kRankCount; ++y) {
                pairColumn[(x << 4) | y] =
                    static_cast<std::uint16_t>(rankPairIndex(std::min(x, y), std::max(x, y)));
                for (int z = 0; z < kRankCount; ++z) {
                    int a = x, b = y, c = z;
                    sortThree(a, b, c);
                    tripleRow[(x << 8) | (y << 4) | z] =
                        static_cast<std::uint16_t>(rankTripleIndex(a, b, c) * kRankPairs);
                }
            }
        // The compact key of every choice first (0: five of one rank), then the classes.
        std::vector<std::uint32_t> partKeys(std::size(part)), flushKeys(std::size(flush));
        for (int hi = 0; hi < kRankCount; ++hi)
            for (int lo = 0; lo <= hi; ++lo)
                for (int c = 0; c < kRankCount; ++c)
                    for (int b = 0; b <= c; ++b)
                        for (int a = 0; a <= b; ++a) {
                            int count[kRankCount] = {};
                            for (int rank : {lo, hi, a, b, c})
                                ++count[rank];
                            std::uint32_t sets[4] = {0, 0, 0, 0};  // ranks held 1+, 2+, 3+, 4+
                            bool possible = true;
                            for (int rank = 0; rank < kRankCount; ++rank) {
                                possible = possible && count[rank] <= kSuitCount;
                                for (int n = 0; n < count[rank] && n < 4; ++n)
                                    sets[n] |= 1u << rank;
                            }
                            partKeys[rankTripleIndex(a, b, c) * kRankPairs +
                                     rankPairIndex(lo, hi)] =
                                possible ? compactKey(countsKey(t, sets[0], sets[1], sets[2],
                                                                sets[3], true))
                                         : 0;
                        }
        for (std::uint32_t set = 0; set < kRankSetCount; ++set)
            if (__builtin_popcount(set) == kPlaces)
                flushKeys[set] = compactKey(flushKey(t, set));
        std::vector<std::uint32_t> keys(partKeys);
        keys.insert(keys.end(), flushKeys.begin(), flushKeys.end());
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        keys.erase(keys.begin());  // the 0 of no hand
        if (keys.size() != std::size(key))
            throw kel::base::ELogicError("Five-card keys are not 7,462");
        std::copy(keys.begin(), keys.end(), key);
        auto classOf = [&](std::uint32_t compact) {
            return static_cast<std::uint16_t>(
                compact == 0 ? 0
                             : std::lower_bound(keys.begin(), keys.end(), compact) - keys.begin());
        };
        for (std::size_t i = 0; i < std::size(part); ++i)
            part[i] = classOf(partKeys[i]);
        for (std::size_t i = 0; i < std::size(flush); ++i)
            flush[i] = classOf(flushKeys[i]);
    }
};

const SClassTable& classes() {
    static const SClassTable table(rankSets());
    return table;
}

// The suit of a flush from the top bits of the suit counts.
inline int flushSuitOf(std::uint64_t flushBits) {
    return __builtin_ctzll(flushBits) >> 2;
}

// Places every one of the distinct count lists in `hash`: multipliers come from a fixed
// sequence until one spreads them well enough, so the tables are the same on every start.
// `slots` gets the slot of each list.
template <int SlotBits, int BucketBits>
void placeRankCounts(SRankCountHash<SlotBits, BucketBits>& hash,
                     const std::vector<std::uint64_t>& lists, std::vector<std::uint32_t>& slots,
                     const char* failure) {
    using SHash = SRankCountHash<SlotBits, BucketBits>;
    // Buckets of many lists first, each moved by the first displacement that puts all its
    // lists on free slots.
    auto place = [&]() {
        std::vector<std::vector<std::uint32_t>> buckets(std::size(hash.displace));
        for (std::uint32_t i = 0; i < lists.size(); ++i)
            buckets[SHash::bucketOf(lists[i] * hash.multiplier)].push_back(i);
        std::vector<std::uint32_t> order(buckets.size());
        for (std::uint32_t b = 0; b < order.size(); ++b)
            order[b] = b;
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return buckets[a].size() > buckets[b].size();
        });
        std::vector<bool> taken(SHash::kSlots, false);
        std::vector<std::uint32_t> spots;
        for (std::uint32_t b : order) {
            const auto& bucket = buckets[b];
            if (bucket.empty())
                break;
            spots.clear();
            for (std::uint32_t i : bucket) {
                const std::uint32_t spot = SHash::spotOf(lists[i] * hash.multiplier);
                if (std::find(spots.begin(), spots.end(), spot) != spots.end())
                    return false;  // two lists of a bucket on one spot: never apart
                spots.push_back(spot);
            }
            std::uint32_t d = 0;
            while (d < SHash::kSlots &&
                   std::any_of(spots.begin(), spots.end(),
                               [&](std::uint32_t spot) { return taken[spot ^ d]; }))
                ++d;
            if (d == SHash::kSlots)
                return false;
            hash.displace[b] = (b << SlotBits) ^ d;
            for (std::uint32_t spot : spots)
                taken[spot ^ d] = true;
        }
        return true;
    };
    std::uint64_t seed = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        hash.multiplier = (z ^ (z >> 31)) | 1u;
        std::fill(std::begin(hash.displace), std::end(hash.displace), 0);
        if (place()) {
            slots.resize(lists.size());
            for (std::size_t i = 0; i < lists.size(); ++i)
                slots[i] = hash.slot(lists[i]);
            return;
        }
    }
    throw kel::base::ELogicError(failure);
}

// Calls visit(counts, sets) for every way to hold `cards` cards of the thirteen ranks, at most
// four of one: counts as kCardCounts add them up (shifted down), sets the ranks held at least
// once, twice, three and four times.
template <class Visit>
void forEachRankCount(int cards, Visit&& visit) {
    int count[kRankCount] = {};
    auto add = [&](auto& self, int rank, int left) -> void {
        if (rank == kRankCount) {
            if (left != 0)
                return;
            std::uint64_t counts = 0;
            std::uint32_t sets[4] = {0, 0, 0, 0};
            for (int r = 0; r < kRankCount; ++r) {
                counts += kCardCounts.of[4 * r] * static_cast<std::uint64_t>(count[r]);
                for (int n = 0; n < count[r]; ++n)
                    sets[n] |= 1u << r;
            }
            visit(counts >> kRankCountShift, sets);
            return;
        }
        for (int n = 0; n <= std::min(left, kSuitCount); ++n) {
            count[rank] = n;
            self(self, rank + 1, left - n);
        }
        count[rank] = 0;
    };
    add(add, 0, cards);
}

SFiveKeyTable makeFiveKeys(const SRankSetTable& t) {
    SFiveKeyTable table{};
    std::vector<std::uint64_t> lists;
    std::vector<std::uint32_t> keys;
    forEachRankCount(kPlaces, [&](std::uint64_t counts, const std::uint32_t* sets) {
        lists.push_back(counts);
        keys.push_back(compactKey(countsKey(t, sets[0], sets[1], sets[2], sets[3], true)));
    });
    std::vector<std::uint32_t> slots;
    placeRankCounts(table.hash, lists, slots, "No perfect hash of the five-card ranks");
    for (std::size_t i = 0; i < lists.size(); ++i)
        table.key[slots[i]] = fullKey(keys[i]);
    return table;
}

// How many of the cards (bit `code` each) have each rank, four bits per rank.
inline std::uint64_t rankCounts(std::uint64_t codes) {
    const std::uint64_t twos = codes - ((codes >> 1) & 0x5555555555555555ull);
    return (twos & 0x3333333333333333ull) + ((twos >> 2) & 0x3333333333333333ull);
}

// Bit `code` of every card of suit 0: the lowest of the four bits of each rank.
constexpr std::uint64_t kSuitLanes = 0x1111111111111ull;

// Where a key holds the ranks of its five places, by category: behind the ranks that decide
// first (straights hold their top rank alone).
constexpr int kPlacesShift[10] = {28, 24, 20, 24, 0, 28, 20, 24, 0, 28};

// How many cards of each rank, four bits per rank, the hand a key names holds.
inline std::uint64_t heldCounts(std::int64_t key) {
    const int category = fastKeyCategory(key);
    const auto k = static_cast<std::uint64_t>(key);
    std::uint32_t ranks;  // of the five places, four bits each
    if (category == 4 || category == 8) {
        const auto top = static_cast<std::uint32_t>(k >> 44) & 0xFu;
        ranks = top == kRankFive ? 0x3210Cu : top * 0x11111u - 0x01234u;
    } else {
        ranks = static_cast<std::uint32_t>(k >> kPlacesShift[category]) & 0xFFFFFu;
    }
    std::uint64_t held = 0;
    for (int place = 0; place < kPlaces; ++place)
        held += std::uint64_t{1} << (4 * ((ranks >> (4 * place)) & 0xFu));
    return held;
}

// Seven cards without a flush: the key depends on how many cards of each rank there are.
// A perfect hash of the 49,205 such count lists finds it in 64 Ki entries without a branch
// per category; beside each key, the ranks of the two cards the hand leaves out. 352 KiB,
// built once on first use.
struct SSevenTable {
    SRankCountHash<16, 13> hash{};
    std::uint32_t key[decltype(hash)::kSlots] = {};
    // The ranks of the two cards left out, four bits each: of each, the lowest suit goes.
    std::uint8_t drop[decltype(hash)::kSlots] = {};

    explicit SSevenTable(const SRankSetTable& t) {
        std::vector<std::uint64_t> lists;
        std::vector<std::uint32_t> keys;
        std::vector<std::uint8_t> drops;
        forEachRankCount(7, [&](std::uint64_t summed, const std::uint32_t* sets) {
            std::uint64_t counts = 0;  // four bits a rank, as rankCounts
            for (int r = 0; r < kRankCount; ++r)
                counts |= ((summed >> (3 * r)) & 7u) << (4 * r);
            const std::int64_t handKey = countsKey(t, sets[0], sets[1], sets[2], sets[3], true);
            std::uint64_t surplus = counts - heldCounts(handKey);
            std::uint8_t out[2] = {0, 0};
            for (std::uint8_t& outRank : out) {
                outRank = static_cast<std::uint8_t>(__builtin_ctzll(surplus) >> 2);
                surplus -= std::uint64_t{1} << (4 * outRank);
            }
            lists.push_back(summed);
            keys.push_back(compactKey(handKey));
            drops.push_back(static_cast<std::uint8_t>(out[0] | (out[1] << 4)));
        });
        std::vector<std::uint32_t> slots;
        placeRankCounts(hash, lists, slots, "No perfect hash of the seven-card ranks");
        for (std::size_t i = 0; i < lists.size(); ++i) {
            key[slots[i]] = keys[i];
            drop[slots[i]] = drops[i];
        }
    }
};

// Inlined into the seven-card path, the table's first use is a test of a flag there, not a call.
[[gnu::always_inline]] inline const SSevenTable& sevens() {
    static const SSevenTable table(rankSets());
    return table;
}

// Key of the flush of suit in count cards.
std::int64_t suitFlushKey(const SRankSetTable& t, const CardCode* cards, int count, int suit) {
    std::uint32_t ranks = 0;
    for (int i = 0; i < count; ++i)
        ranks |= static_cast<std::uint32_t>((cards[i] & 3) == suit) << (cards[i] >> 2);
    return flushKey(t, ranks);
}

// The best key of seven cards, the common case, at its shortest: their counts added up, the
// flush test, and without a flush one entry of the seven-card table.
inline std::int64_t sevenKey(const CardCode* cards) {
    std::uint64_t counts = kSuitCountStart;
    for (int i = 0; i < 7; ++i)
        counts += kCardCounts.of[cards[i]];
    if (const std::uint64_t flushBits = counts & kFlushBits; __builtin_expect(flushBits != 0, 0))
        return suitFlushKey(rankSets(), cards, 7, flushSuitOf(flushBits));
    const SSevenTable& table = sevens();
    return fullKey(table.key[table.hash.slot(counts >> kRankCountShift)]);
}

struct SCardSets {
    const CardCode* cards;
    int count;
    std::uint64_t codes = 0;
    std::uint64_t counts = kSuitCountStart;  // kCardCounts added up

    SCardSets(const CardCode* hand, int cardCount) : cards(hand), count(cardCount) {
        for (int i = 0; i < count; ++i) {
            codes |= std::uint64_t{1} << cards[i];
            counts += kCardCounts.of[cards[i]];
        }
    }

    // The top bit of the count of each suit of five cards or more (seven cards hold one).
    std::uint64_t flushBits() const { return counts & kFlushBits; }

    // The key of the best five, and the suit of its flush (-1: none).
    std::int64_t bestKey(const SRankSetTable& t, int& flushSuit) const {
        if (const std::uint64_t flushBits = this->flushBits(); flushBits != 0) {
            flushSuit = flushSuitOf(flushBits);
            return suitFlushKey(t, cards, count, flushSuit);
        }
        flushSuit = -1;
        std::uint64_t bits = 0;
        for (int i = 0; i < count; ++i)
            bits |= cardBit(cards[i]);
        return SSuitSets(bits).countsKey(t, true);
    }
};

// The cards of the hand a key names, from the cards of `pool` (bit `code` each, a flush's
// suit alone): of a rank held n times the hand takes the n highest suits, as the search keeps
// of equal hands. Worked out on all ranks at once, four bits each, without a table or a loop
// over the places.
inline std::uint64_t pickFive(std::int64_t key, std::uint64_t pool) {
    // Of each rank the pool holds more of, the lowest suits go, one a round: a rank that loses
    // a card still has one, so no subtraction borrows from the next rank.
    std::uint64_t surplus = rankCounts(pool) - heldCounts(key);
    for (int round = 0; round < kSuitCount; ++round) {
        const std::uint64_t some = (surplus | (surplus >> 1) | (surplus >> 2)) & kSuitLanes;
        pool &= pool - some;
        surplus -= some;
    }
    return pool;
}

}  // namespace

namespace detail {

std::atomic<const SFiveKeyTable*> builtFiveKeys{nullptr};

std::int64_t firstFiveKey(std::uint64_t rankCounts) {
    static const SFiveKeyTable table = makeFiveKeys(rankSets());
    builtFiveKeys.store(&table, std::memory_order_release);
    return table.key[table.hash.slot(rankCounts)];
}

std::int64_t fiveFlushKey(std::uint64_t rankCounts) {
    std::uint32_t ranks = 0;
    for (int rank = 0; rank < kRankCount; ++rank)
        ranks |= static_cast<std::uint32_t>((rankCounts >> (3 * rank)) & 1u) << rank;
    return flushKey(rankSets(), ranks);
}

}  // namespace detail

namespace {

// Five or six cards, apart so that the seven-card path stays short.
[[gnu::noinline]] std::int64_t fewBestKey(const CardCode* cards, int count) {
    int flushSuit = 0;
    return SCardSets(cards, count).bestKey(rankSets(), flushSuit);
}

}  // namespace

std::int64_t fastBestKey(const CardCode* cards, int count) {
    if (count == 7)
        return sevenKey(cards);
    return fewBestKey(cards, count);
}

SFastBest fastBestFive(const CardCode* cards, int count) {
    const SCardSets sets(cards, count);
    if (count == 7 && sets.flushBits() == 0) {
        // The table names the two cards left out: no picking by the key.
        const SSevenTable& sevenTable = sevens();
        const std::uint32_t slot = sevenTable.hash.slot(sets.counts >> kRankCountShift);
        const std::uint32_t drop = sevenTable.drop[slot];
        std::uint64_t codes = sets.codes;
        codes &= codes - (std::uint64_t{1} << (4 * (drop & 0xFu)));
        codes &= codes - (std::uint64_t{1} << (4 * (drop >> 4)));
        return SFastBest{fullKey(sevenTable.key[slot]), codes};
    }
    int flushSuit = 0;
    const std::int64_t key = sets.bestKey(rankSets(), flushSuit);
    const std::uint64_t pool = flushSuit >= 0 ? sets.codes & (kSuitLanes << flushSuit) : sets.codes;
    return SFastBest{key, pickFive(key, pool)};
}

namespace {

// Two of up to kOmahaMaxOwn cards and three of up to kOmahaMaxBoard, numbered so that the
// choices among the first n cards come first: a fixed number of cards gives a fixed list.
struct SOmahaChoices {
    static constexpr int kMaxPairs = kOmahaMaxOwn * (kOmahaMaxOwn - 1) / 2;
    static constexpr int kMaxTriples =
        kOmahaMaxBoard * (kOmahaMaxBoard - 1) * (kOmahaMaxBoard - 2) / 6;
    std::uint8_t pair[kMaxPairs][2];
    std::uint8_t triple[kMaxTriples][3];

    constexpr SOmahaChoices() : pair(), triple() {
        int n = 0;
        for (int j = 1; j < kOmahaMaxOwn; ++j)
            for (int i = 0; i < j; ++i) {
                pair[n][0] = static_cast<std::uint8_t>(i);
                pair[n++][1] = static_cast<std::uint8_t>(j);
            }
        n = 0;
        for (int k = 2; k < kOmahaMaxBoard; ++k)
            for (int j = 1; j < k; ++j)
                for (int i = 0; i < j; ++i) {
                    triple[n][0] = static_cast<std::uint8_t>(i);
                    triple[n][1] = static_cast<std::uint8_t>(j);
                    triple[n++][2] = static_cast<std::uint8_t>(k);
                }
    }
};
constexpr SOmahaChoices kOmahaChoices;

// The best Omaha hand; its five cards too when WithCodes (else codes is 0). Own and Board,
// when not 0, fix the numbers of cards, so that the usual deal runs as straight code.
template <bool WithCodes, int Own, int Board>
SFastBest omahaBest(const CardCode* own, int ownCount, const CardCode* board, int boardCount) {
    if (Own != 0)
        ownCount = Own;
    if (Board != 0)
        boardCount = Board;
    constexpr int kMaxPairs = SOmahaChoices::kMaxPairs;
    constexpr int kMaxTriples = SOmahaChoices::kMaxTriples;
    const int pairCount = ownCount * (ownCount - 1) / 2;
    const int tripleCount = boardCount * (boardCount - 1) * (boardCount - 2) / 6;
    const auto& pairCards = kOmahaChoices.pair;
    const auto& tripleCards = kOmahaChoices.triple;
    const SClassTable& table = classes();
    // Each pair of own cards once as its column, each triple of board cards as its row.
    std::uint32_t columns[kMaxPairs];
    for (int p = 0; p < pairCount; ++p)
        columns[p] =
            table.pairColumn[((own[pairCards[p][0]] >> 2) << 4) | (own[pairCards[p][1]] >> 2)];
    const std::uint16_t* rows[kMaxTriples];
    for (int b = 0; b < tripleCount; ++b)
        rows[b] = table.part + table.tripleRow[((board[tripleCards[b][0]] >> 2) << 8) |
                                               ((board[tripleCards[b][1]] >> 2) << 4) |
                                               (board[tripleCards[b][2]] >> 2)];
    // Every choice read without flushes, in one pass of maxima without branches, which random
    // hands would mispredict. Five cards of one suit have five ranks and read as a high card
    // or a straight, below their flush: the flushes only raise the choices that make one.
    // The rows' maxima are apart, then met: no single chain of maxima runs through all the
    // choices.
    std::uint16_t choices[WithCodes ? kMaxTriples * kMaxPairs : 1];
    std::uint32_t rowBest[kMaxTriples] = {};
    for (int b = 0; b < tripleCount; ++b) {
        std::uint32_t most = 0;
        for (int p = 0; p < pairCount; ++p) {
            const std::uint32_t choice = rows[b][columns[p]];
            if (WithCodes)
                choices[b * kMaxPairs + p] = static_cast<std::uint16_t>(choice);
            most = std::max(most, choice);
        }
        rowBest[b] = most;
    }
    std::uint32_t best = 0;
    for (int b = 0; b < tripleCount; ++b)
        best = std::max(best, rowBest[b]);
    // A flush takes three board cards of one suit (five board cards hold one such suit at
    // most) and two own cards of it: rare enough to be looked for choice by choice.
    // The suit counts of kCardCounts start at 6 for the own cards and at 5 for the board, so
    // that two own cards and three board cards of a suit set the top bit of its four.
    std::uint64_t ownSuits = 0x6666, boardSuits = 0x5555;
    for (int i = 0; i < ownCount; ++i)
        ownSuits += kCardCounts.of[own[i]];
    for (int i = 0; i < boardCount; ++i)
        boardSuits += kCardCounts.of[board[i]];
    if (const std::uint64_t flushSuits = ownSuits & boardSuits & kFlushBits;
        __builtin_expect(flushSuits != 0, 0)) {
        const int suit = flushSuitOf(flushSuits);
        auto suited = [suit](CardCode code) { return (code & 3) == suit; };
        for (int p = 0; p < pairCount; ++p) {
            const CardCode x = own[pairCards[p][0]], y = own[pairCards[p][1]];
            if (!suited(x) || !suited(y))
                continue;
            for (int b = 0; b < tripleCount; ++b) {
                const CardCode u = board[tripleCards[b][0]], v = board[tripleCards[b][1]],
                               w = board[tripleCards[b][2]];
                if (!suited(u) || !suited(v) || !suited(w))
                    continue;
                const std::uint32_t choice =
                    table.flush[(1u << (x >> 2)) | (1u << (y >> 2)) | (1u << (u >> 2)) |
                                (1u << (v >> 2)) | (1u << (w >> 2))];
                if (WithCodes) {
                    choices[b * kMaxPairs + p] = static_cast<std::uint16_t>(choice);
                    rowBest[b] = std::max(rowBest[b], choice);
                }
                best = std::max(best, choice);
            }
        }
    }
    if (!WithCodes)
        return SFastBest{fullKey(table.key[best]), 0};
    // Of the choices that have the greatest key, the highest codes. Few rows and choices
    // have it: branches skip the rest at little cost.
    std::uint64_t bestCodes = 0;
    for (int b = 0; b < tripleCount; ++b) {
        if (rowBest[b] != best)
            continue;
        for (int p = 0; p < pairCount; ++p) {
            if (__builtin_expect(choices[b * kMaxPairs + p] != best, 1))
                continue;
            std::uint64_t codes = 0;
            for (const CardCode code :
                 {own[pairCards[p][0]], own[pairCards[p][1]], board[tripleCards[b][0]],
                  board[tripleCards[b][1]], board[tripleCards[b][2]]})
                codes |= std::uint64_t{1} << code;
            bestCodes = std::max(bestCodes, codes);
        }
    }
    return SFastBest{fullKey(table.key[best]), bestCodes};
}

}  // namespace

SFastBest fastOmahaBest(const CardCode* own, int ownCount, const CardCode* board, int boardCount) {
    if (ownCount == 4 && boardCount == 5)
        return omahaBest<true, 4, 5>(own, ownCount, board, boardCount);
    return omahaBest<true, 0, 0>(own, ownCount, board, boardCount);
}

std::int64_t fastOmahaKey(const CardCode* own, int ownCount, const CardCode* board,
                          int boardCount) {
    if (ownCount == 4 && boardCount == 5)
        return omahaBest<false, 4, 5>(own, ownCount, board, boardCount).key;
    return omahaBest<false, 0, 0>(own, ownCount, board, boardCount).key;
}

}  // namespace handeval
}  // namespace Zevaz
