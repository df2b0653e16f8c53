#include "game/handeval/CombinationFinder.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/text/Exceptions.h"
#include "game/handeval/HighKey.h"
#include "game/rules/GameParameters.h"
#include "protocol/cards/CardText.h"
#include "protocol/cards/CardsSet.h"

namespace Zevaz {

using namespace handeval;

struct CCombinationFinder::SSearch {
    CardCode cards[kMaxCards];  // pool sorted by descending code
    std::uint8_t ownPositions[kMaxCards];
    std::uint8_t boardPositions[kMaxCards];
    std::uint32_t count = 0;
    std::uint32_t ownCount = 0;
    std::uint32_t boardCount = 0;
    std::uint32_t ownTake = 0;    // most own cards one choice holds
    std::uint32_t boardTake = 0;  // most board cards one choice holds
    std::uint32_t target = 0;     // cards of every complete choice
    // Every choice of `target` cards keeps within the limits: the walk needs no origins.
    bool free = false;
};

namespace {

// Walks every choice of Target cards in search order (positions rising); the cards chosen
// so far travel as arguments, so that a leaf keeps them in registers.
template <std::uint32_t Depth, std::uint32_t Target>
struct SFreeWalk {
    template <class Search, class Leaf, class... Cards>
    static void run(const Search& s, std::uint32_t from, Leaf& leaf, Cards... cards) {
        if constexpr (Depth == Target) {
            leaf(0u, cards...);
        } else {
            const std::uint32_t end = s.count - (Target - Depth - 1);
            for (std::uint32_t i = from; i < end; ++i)
                SFreeWalk<Depth + 1, Target>::run(s, i + 1, leaf, cards..., s.cards[i]);
        }
    }
};

// The free walk of five cards for letters ranked by the plain fast path: the packed ranks,
// the equal-neighbour bits and the suit test grow with every card chosen.
template <std::uint32_t Depth>
struct SPlainWalk {
    template <class Search, class Leaf, class... Cards>
    static void run(const Search& s, std::uint32_t from, Leaf& leaf, std::uint32_t kick, int mask,
                    int suitDiff, Cards... cards) {
        if constexpr (Depth == kPlaces) {
            leaf(kick, mask, suitDiff == 0, cards...);
        } else {
            const std::uint32_t end = s.count - (kPlaces - Depth - 1);
            for (std::uint32_t i = from; i < end; ++i) {
                const CardCode card = s.cards[i];
                const auto rank = static_cast<std::uint32_t>(card >> 2);
                if constexpr (Depth == 0) {
                    SPlainWalk<1>::run(s, i + 1, leaf, rank, 0, 0, card);
                } else {
                    const CardCode firstCard = std::get<0>(std::make_tuple(cards...));
                    SPlainWalk<Depth + 1>::run(
                        s, i + 1, leaf, (kick << 4) | rank,
                        mask | (static_cast<int>((kick & 0xFu) == rank) << (Depth - 1)),
                        suitDiff | ((card ^ firstCard) & 3), cards..., card);
                }
            }
        }
    }
};

// Calls visit(mask) for every subset of `count` of the positions in `positions`.
template <class Visit>
inline void forEachSubset(const std::uint8_t* positions, std::uint32_t size, std::uint32_t count,
                          Visit&& visit) {
    if (count == 0) {
        visit(0u);
        return;
    }
    if (count > size)
        return;
    // Subsets of index bits in the compressed space, expanded to pool positions.
    std::uint32_t subset = (1u << count) - 1u;
    const std::uint32_t limit = 1u << size;
    while (subset < limit) {
        std::uint32_t mask = 0;
        for (std::uint32_t bits = subset; bits != 0; bits &= bits - 1)
            mask |= 1u << positions[__builtin_ctz(bits)];
        visit(mask);
        const std::uint32_t t = subset | (subset - 1u);
        subset = (t + 1u) | (((~t & (t + 1u)) - 1u) >> (__builtin_ctz(subset) + 1));
    }
}

template <std::uint32_t Target, class Search, class Leaf, std::size_t... I>
inline void leafOfMask(const Search& s, std::uint32_t mask, Leaf& leaf, std::index_sequence<I...>) {
    CardCode chosen[Target > 0 ? Target : 1];
    std::uint32_t bits = mask;
    for (std::uint32_t k = 0; k < Target; ++k) {
        chosen[k] = s.cards[__builtin_ctz(bits)];
        bits &= bits - 1;
    }
    leaf(mask, chosen[I]...);
}

// Choices under own and board limits: own subsets times board subsets, not in search
// order; the caller breaks ties with comesFirst.
template <std::uint32_t Target, class Search, class Leaf>
void walkLimited(const Search& s, Leaf& leaf) {
    const std::uint32_t fromOwn = Target > s.boardTake ? Target - s.boardTake : 0;
    const std::uint32_t toOwn = std::min<std::uint32_t>(s.ownTake, Target);
    for (std::uint32_t own = fromOwn; own <= toOwn; ++own) {
        // The board subsets once for all own subsets, when they are few (they mostly are).
        constexpr std::uint32_t kListed = 256;
        std::uint32_t boardMasks[kListed];
        std::uint32_t boardCount = 0;
        bool listed = true;
        forEachSubset(s.boardPositions, s.boardCount, Target - own, [&](std::uint32_t mask) {
            if (boardCount < kListed)
                boardMasks[boardCount++] = mask;
            else
                listed = false;
        });
        forEachSubset(s.ownPositions, s.ownCount, own, [&](std::uint32_t ownMask) {
            if (listed) {
                for (std::uint32_t k = 0; k < boardCount; ++k)
                    leafOfMask<Target>(s, ownMask | boardMasks[k], leaf,
                                       std::make_index_sequence<Target>());
                return;
            }
            forEachSubset(s.boardPositions, s.boardCount, Target - own,
                          [&](std::uint32_t boardMask) {
                              leafOfMask<Target>(s, ownMask | boardMask, leaf,
                                                 std::make_index_sequence<Target>());
                          });
        });
    }
}

template <std::uint32_t Target, class Search, class Leaf>
void walk(const Search& s, Leaf& leaf) {
    if (s.free)
        SFreeWalk<0, Target>::run(s, 0, leaf);
    else
        walkLimited<Target>(s, leaf);
}

// Whether choice a comes before choice b in search order: the one holding the first
// pool position where they differ.
inline bool comesFirst(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t diff = a ^ b;
    return (a & diff & (0u - diff)) != 0;
}

// The places of a choice: its cards, then empty places.
template <class... Cards>
inline void fillPlaces(CardCode* places, Cards... cards) {
    const CardCode chosen[] = {cards..., kHiddenCard};
    for (int i = 0; i < kPlaces; ++i)
        places[i] = i < static_cast<int>(sizeof...(cards)) ? chosen[i] : kHiddenCard;
}

// --- The best five of a pool of distinct cards, ranked all at once --------------------------
//
// For letters ranked by the plain fast path with a full deck (the ace-low straight is A 5 4 3
// 2), when any five cards of the pool may be chosen. The best hand of the walk is the
// greatest key; hands of equal key hold the same ranks, and the walk keeps the first of
// them: the one with the higher codes, so each rank gives its highest suits.

// The pool as bits: bit `code` of the card set, ranks per suit, cards per suit.
struct SPool {
    std::uint64_t cards = 0;
    std::uint32_t suitRanks[kSuitCount] = {0, 0, 0, 0};
    std::uint32_t suitCounts = 0;  // one byte per suit
};

// Bit 0 of the four card bits of every rank in a rank set.
struct SLaneTable {
    std::uint64_t low[128];
    std::uint64_t high[64];
};

constexpr SLaneTable makeLaneTable() {
    SLaneTable table{};
    for (int ranks = 0; ranks < 128; ++ranks)
        for (int r = 0; r < 7; ++r)
            if (ranks & (1 << r))
                table.low[ranks] |= std::uint64_t{1} << (4 * r);
    for (int ranks = 0; ranks < 64; ++ranks)
        for (int r = 0; r < 6; ++r)
            if (ranks & (1 << r))
                table.high[ranks] |= std::uint64_t{1} << (4 * (r + 7));
    return table;
}

inline constexpr SLaneTable kLanes = makeLaneTable();

inline std::uint64_t rankLanes(std::uint32_t ranks) {
    return kLanes.low[ranks & 127u] | kLanes.high[(ranks >> 7) & 63u];
}

// The two highest suits of the four card bits of one rank.
struct STopTwoTable {
    std::uint8_t bits[16];
};

constexpr STopTwoTable makeTopTwoTable() {
    STopTwoTable table{};
    for (int nibble = 0; nibble < 16; ++nibble) {
        int kept = 0;
        for (int bit = 3; bit >= 0 && kept < 2; --bit)
            if (nibble & (1 << bit)) {
                table.bits[nibble] = static_cast<std::uint8_t>(table.bits[nibble] | (1 << bit));
                ++kept;
            }
    }
    return table;
}

inline constexpr STopTwoTable kTopTwo = makeTopTwoTable();

inline int highestRank(std::uint32_t ranks) {
    return 31 - __builtin_clz(ranks | 1u);
}

// The `count` highest ranks of the set.
inline std::uint32_t highestRanks(std::uint32_t ranks, int count) {
    std::uint32_t kept = 0;
    for (int i = 0; i < count && ranks != 0; ++i) {
        const std::uint32_t bit = 1u << highestRank(ranks);
        kept |= bit;
        ranks &= ~bit;
    }
    return kept;
}

// Top rank of the highest straight in the set, the ace also below the deuce; -1 for none.
inline int straightTop(std::uint32_t ranks) {
    const std::uint32_t x = (ranks << 1) | ((ranks >> kRankAce) & 1u);  // bit r + 1: rank r
    const std::uint32_t runs = x & (x >> 1) & (x >> 2) & (x >> 3) & (x >> 4);
    return runs != 0 ? highestRank(runs) + 3 : -1;
}

inline std::uint32_t straightRanks(int top) {
    return top == kRankFive ? 0x100Fu : 0x1Fu << (top - 4);
}

// Per rank, the card of the highest suit.
inline std::uint64_t highestSuitCards(std::uint64_t cards) {
    constexpr std::uint64_t k7 = 0x7777777777777ull, k3 = 0x3333333333333ull,
                            k1 = 0x1111111111111ull;
    const std::uint64_t below =
        cards | ((cards >> 1) & k7) | ((cards >> 2) & k3) | ((cards >> 3) & k1);
    return below & ~((below >> 1) & k7);
}

inline std::uint64_t rankCards(std::uint64_t cards, int rank) {
    return cards & (std::uint64_t{0xF} << (4 * rank));
}

// Category of the best five cards and the cards (as bits) the walk would keep.
inline std::int32_t bestOfPool(const SPool& pool, bool flushBeatsFull, std::uint64_t& chosen) {
    const std::uint32_t s0 = pool.suitRanks[0], s1 = pool.suitRanks[1], s2 = pool.suitRanks[2],
                        s3 = pool.suitRanks[3];
    const std::uint32_t any = s0 | s1 | s2 | s3;
    const std::uint32_t two = (s0 & s1) | (s2 & s3) | ((s0 | s1) & (s2 | s3));
    const std::uint32_t three = (s0 & s1 & (s2 | s3)) | (s2 & s3 & (s0 | s1));
    const std::uint32_t four = s0 & s1 & s2 & s3;
    const std::uint64_t highest = highestSuitCards(pool.cards);
    // Suits of five cards or more.
    const std::uint32_t flushBytes = (pool.suitCounts + 0x7B7B7B7Bu) & 0x80808080u;

    int flushSuit = -1;
    std::uint32_t flushRanks = 0;
    if (flushBytes != 0) {
        int bestTop = -1;
        int straightSuit = -1;
        for (int suit = kSuitCount - 1; suit >= 0; --suit) {
            if (!(flushBytes & (0x80u << (8 * suit))))
                continue;
            const std::uint32_t ranks = pool.suitRanks[suit];
            const int top = straightTop(ranks);
            if (top > bestTop) {
                bestTop = top;
                straightSuit = suit;
            }
            const std::uint32_t five = highestRanks(ranks, kPlaces);
            if (five > flushRanks) {
                flushRanks = five;
                flushSuit = suit;
            }
        }
        if (bestTop >= 0) {
            chosen = rankLanes(straightRanks(bestTop)) << straightSuit;
            return bestTop == kRankAce ? 9 : 8;
        }
    }
    if (four != 0) {
        const int quads = highestRank(four);
        const int kicker = highestRank(any & ~(1u << quads));
        chosen = rankCards(pool.cards, quads) | rankCards(highest, kicker);
        return 7;
    }
    if (flushSuit >= 0 && flushBeatsFull) {
        chosen = rankLanes(flushRanks) << flushSuit;
        return 5;
    }
    if (three != 0) {
        const int trips = highestRank(three);
        const std::uint32_t pairs = two & ~(1u << trips);
        if (pairs != 0) {
            const int pair = highestRank(pairs);
            const auto pairBits = static_cast<unsigned>(rankCards(pool.cards, pair) >> (4 * pair));
            chosen = rankCards(pool.cards, trips) |
                     (static_cast<std::uint64_t>(kTopTwo.bits[pairBits]) << (4 * pair));
            return 6;
        }
    }
    if (flushSuit >= 0) {
        chosen = rankLanes(flushRanks) << flushSuit;
        return 5;
    }
    const int top = straightTop(any);
    if (top >= 0) {
        chosen = highest & (rankLanes(straightRanks(top)) * 0xFu);
        return 4;
    }
    if (three != 0) {
        const int trips = highestRank(three);
        const std::uint32_t kickers = highestRanks(any & ~(1u << trips), 2);
        chosen = rankCards(pool.cards, trips) | (highest & (rankLanes(kickers) * 0xFu));
        return 3;
    }
    if (two != 0) {
        const int first = highestRank(two);
        const std::uint32_t rest = two & ~(1u << first);
        if (rest != 0) {
            const int second = highestRank(rest);
            const int kicker = highestRank(any & ~((1u << first) | (1u << second)));
            chosen = rankCards(pool.cards, first) | rankCards(pool.cards, second) |
                     rankCards(highest, kicker);
            return 2;
        }
        const std::uint32_t kickers = highestRanks(any & ~(1u << first), 3);
        chosen = rankCards(pool.cards, first) | (highest & (rankLanes(kickers) * 0xFu));
        return 1;
    }
    chosen = highest & (rankLanes(highestRanks(any, kPlaces)) * 0xFu);
    return 0;
}

}  // namespace

CCombinationFinder::CCombinationFinder(std::int32_t gameType, const std::vector<CardCode>& ownCards,
                                       const std::vector<CardCode>& boardCards,
                                       std::uint32_t ownCardsUsed, std::uint32_t boardCardsUsed,
                                       CardCode lowestCard)
    : m_gameType(gameType),
      m_ownCardsUsed(ownCardsUsed),
      m_boardCardsUsed(boardCardsUsed),
      m_lowestCard(CCombination(gameType, lowestCard).lowestCard()) {
    if (ownCards.size() + boardCards.size() > kMaxCards)
        throw kel::base::EInvalidArgument("Invalid cards sets for evaluate.");
    for (auto& entry : m_pool)
        entry = SEntry{kHiddenCard, kOriginFree};
    auto add = [this](CardCode code, std::uint8_t origin) {
        // Codes come from the server: only the deck's cards and the hidden card rank.
        if (code != kHiddenCard && !isDeckCard(code))
            throw kel::base::EInvalidArgument("Invalid cards sets for evaluate.");
        m_pool[m_cardCount++] = SEntry{code, origin};
    };
    for (CardCode code : ownCards)
        add(code, kOriginOwn);
    for (CardCode code : boardCards)
        add(code, kOriginBoard);
    m_ownCardCount = static_cast<std::uint32_t>(ownCards.size());
    m_boardCardCount = static_cast<std::uint32_t>(boardCards.size());
}

void CCombinationFinder::prepare(SSearch& s, int side) const {
    // Descending code. Distinct codes (-1 to 51) sort through a bit set; only a repeated
    // code makes the order of equal entries matter, and then the selection sort decides:
    // the first greatest entry moves up. The free entries (-1) stay behind every card, so
    // sorting the cards alone is enough.
    SEntry pool[kMaxCards];
    std::uint64_t present = 0;
    std::uint8_t originOf[64];
    bool repeated = false;
    for (std::uint32_t i = 0; i < m_cardCount; ++i) {
        const auto bit = static_cast<std::uint32_t>(m_pool[i].card + 1);  // 0 to 52
        repeated = repeated || ((present >> bit) & 1u) != 0;
        present |= std::uint64_t{1} << bit;
        originOf[bit] = m_pool[i].origin;
    }
    if (!repeated) {
        for (std::uint32_t i = 0; present != 0; ++i) {
            const auto bit = static_cast<std::uint32_t>(63 - __builtin_clzll(present));
            present &= ~(std::uint64_t{1} << bit);
            pool[i] = SEntry{static_cast<CardCode>(bit) - 1, originOf[bit]};
        }
    } else {
        std::copy(m_pool, m_pool + m_cardCount, pool);
        for (std::uint32_t i = 0; i < m_cardCount; ++i) {
            std::uint32_t best = i;
            for (std::uint32_t j = i + 1; j < m_cardCount; ++j)
                if (pool[j].card > pool[best].card)
                    best = j;
            std::swap(pool[i], pool[best]);
        }
    }
    s.count = m_cardCount;
    for (std::uint32_t i = 0; i < m_cardCount; ++i) {
        s.cards[i] = pool[i].card;
        if (pool[i].origin == kOriginOwn)
            s.ownPositions[s.ownCount++] = static_cast<std::uint8_t>(i);
        else
            s.boardPositions[s.boardCount++] = static_cast<std::uint8_t>(i);
    }
    // Every complete choice of the search holds the same number of cards: the hand size,
    // or all the own and board cards that may be taken when they are fewer.
    s.ownTake = std::min(m_ownCardsUsed, m_ownCardCount);
    s.boardTake = std::min(m_boardCardsUsed, m_boardCardCount);
    const auto handSize = static_cast<std::uint32_t>(letterRules(m_gameType).side[side].handSize);
    s.target = std::min(handSize, s.ownTake + s.boardTake);
    s.free = s.ownTake == m_ownCardCount && s.boardTake == m_boardCardCount;
}

template <class Leaf>
void CCombinationFinder::forEachChoice(const SSearch& s, Leaf&& leaf) const {
    switch (s.target) {
        case 0:
            leaf(0u);
            break;
        case 1:
            walk<1>(s, leaf);
            break;
        case 2:
            walk<2>(s, leaf);
            break;
        case 3:
            walk<3>(s, leaf);
            break;
        case 4:
            walk<4>(s, leaf);
            break;
        default:
            walk<5>(s, leaf);
            break;
    }
}

CCombination CCombinationFinder::bestHigh() const {
    // Plain high letters find the winning key from the rank tables first, then the cards the
    // search keeps of it: for any five of 5 to 7 cards (hold'em, stud) and for two own and
    // three board cards (Omaha). Other pools of any five are ranked whole at once.
    const SLetterRules& rules = letterRules(m_gameType);
    const bool anyFive = m_ownCardsUsed >= m_ownCardCount && m_boardCardsUsed >= m_boardCardCount;
    const bool omaha = m_ownCardsUsed == 2 && m_boardCardsUsed == 3 && m_ownCardCount >= 2 &&
                       m_ownCardCount <= kOmahaMaxOwn && m_boardCardCount >= 3 &&
                       m_boardCardCount <= kOmahaMaxBoard;
    const bool bestOfSeven = anyFive && m_cardCount >= static_cast<std::uint32_t>(kPlaces) &&
                             m_cardCount <= 7 && rules.side[kHighSide].handSize == kPlaces;
    if (!(omaha || bestOfSeven) || !fastHighKeyApplies(rules, m_lowestCard >> 2))
        return bestOfPoolOrSearch();
    // The pool holds the own cards first, then the board cards.
    CardCode cards[kMaxCards];
    std::uint64_t present = 0;
    for (std::uint32_t i = 0; i < m_cardCount; ++i) {
        const CardCode code = m_pool[i].card;
        const std::uint64_t bit = std::uint64_t{1} << (code & 63);
        if (code < 0 || (present & bit) != 0)
            return bestHighBySearch();  // a hidden or repeated card
        present |= bit;
        cards[i] = code;
    }
    const auto ownCount = static_cast<int>(m_ownCardCount);
    const SFastBest best =
        omaha ? fastOmahaBest(cards, ownCount, cards + ownCount, static_cast<int>(m_boardCardCount))
              : fastBestFive(cards, static_cast<int>(m_cardCount));
    CCombination result(m_gameType, m_lowestCard);
    result.m_category = fastKeyCategory(best.key);
    std::uint64_t codes = best.codes;
    for (int i = 0; i < kPlaces; ++i) {
        const int code = 63 - __builtin_clzll(codes | 1u);
        result.m_cards[i] = code;
        codes &= ~(std::uint64_t{1} << code);
    }
    return result;
}

CCombination CCombinationFinder::bestOfPoolOrSearch() const {
    const SLetterRules& rules = letterRules(m_gameType);
    if (isPlainHigh(rules) && !rules.side[kHighSide].deuceSeven && m_lowestCard >> 2 == 0 &&
        rules.evaluateRules != 1 && m_cardCount >= static_cast<std::uint32_t>(kPlaces) &&
        m_ownCardsUsed >= m_ownCardCount && m_boardCardsUsed >= m_boardCardCount) {
        // Any five of the cards: rank the pool at once, unless a card is hidden or repeated.
        SPool pool;
        bool distinct = true;
        for (std::uint32_t i = 0; i < m_cardCount; ++i) {
            const CardCode code = m_pool[i].card;
            const std::uint64_t bit = std::uint64_t{1} << (code & 63);
            distinct = distinct && code >= 0 && (pool.cards & bit) == 0;
            pool.cards |= bit;
            pool.suitRanks[code & 3] |= 1u << ((code >> 2) & 15);
            pool.suitCounts += 1u << (8 * (code & 3));
        }
        if (distinct) {
            CCombination result(m_gameType, m_lowestCard);
            std::uint64_t chosen = 0;
            result.m_category = bestOfPool(pool, rules.evaluateRules == 2, chosen);
            for (int i = 0; i < kPlaces; ++i) {
                const int code = 63 - __builtin_clzll(chosen | 1u);
                result.m_cards[i] = code;
                chosen &= ~(std::uint64_t{1} << code);
            }
            return result;
        }
    }
    return bestHighBySearch();
}

CCombination CCombinationFinder::bestHighBySearch() const {
    const SLetterRules& rules = letterRules(m_gameType);
    const int lowRank = m_lowestCard >> 2;
    const bool plain = isPlainHigh(rules);
    const bool deuceSeven = rules.side[kHighSide].deuceSeven;
    SSearch s;
    prepare(s, kHighSide);
    bool first = true;
    std::int64_t bestKey = 0;
    std::uint64_t bestOrder = 0;
    std::uint32_t bestMask = 0;
    CCombination result(m_gameType, m_lowestCard);
    // Equal hands keep the choice that comes first in search order.
    auto better = [&](std::int64_t key, std::uint32_t mask) {
        return first || key > bestKey || (key == bestKey && !s.free && comesFirst(mask, bestMask));
    };
    if (plain && s.free && s.target == kPlaces) {
        // Five of the cards, any five: the ranking grows along the walk.
        auto leaf = [&](std::uint32_t kick, int mask, bool flush, auto... cards) {
            SPlainFive five;
            const std::int32_t category =
                plainCategory(kick, mask, flush, deuceSeven, lowRank, five);
            const std::uint64_t order = kCategoryOrder[rules.evaluateRules][category];
            if (!first && order < bestOrder)
                return;  // a lower category cannot win
            const std::int64_t key = plainFiveKey(five, category, order, lowRank);
            if (first || key > bestKey) {
                first = false;
                bestKey = key;
                bestOrder = order;
                fillPlaces(result.m_cards, cards...);
                result.m_category = category;
            }
        };
        SPlainWalk<0>::run(s, 0, leaf, 0u, 0, 0);
        return result;
    }
    forEachChoice(s, [&](std::uint32_t mask, auto... cards) {
        if constexpr (sizeof...(cards) == kPlaces) {
            if (plain) {
                SPlainFive five;
                const std::int32_t category =
                    plainFiveCategory(cards..., deuceSeven, lowRank, five);
                const std::uint64_t order = kCategoryOrder[rules.evaluateRules][category];
                if (!first && order < bestOrder)
                    return;  // a lower category cannot win
                const std::int64_t key = plainFiveKey(five, category, order, lowRank);
                if (better(key, mask)) {
                    first = false;
                    bestKey = key;
                    bestOrder = order;
                    bestMask = mask;
                    fillPlaces(result.m_cards, cards...);
                    result.m_category = category;
                }
                return;
            }
        }
        CardCode choice[kPlaces];
        fillPlaces(choice, cards...);
        std::int32_t category = 0;
        const std::int64_t key = rankHigh(choice, rules, lowRank, category);
        if (better(key, mask)) {
            first = false;
            bestKey = key;
            bestMask = mask;
            std::copy(choice, choice + kPlaces, result.m_cards);
            result.m_category = category;
        }
    });
    return result;
}

CCombination CCombinationFinder::bestLow() const {
    SSearch s;
    prepare(s, kLowSide);
    const SLetterRules& rules = letterRules(m_gameType);
    const int lowRank = m_lowestCard >> 2;
    bool first = true;
    std::int64_t bestKey = 0;
    std::uint32_t bestMask = 0;
    std::uint64_t bestOrder = 0;
    const bool splitLow = !rules.side[kLowSide].specialLow;
    CCombination result(m_gameType, m_lowestCard);
    result.m_isLow = true;
    forEachChoice(s, [&](std::uint32_t mask, auto... cards) {
        CardCode choice[kPlaces];
        fillPlaces(choice, cards...);
        std::int32_t category;
        if (splitLow && choice[kPlaces - 1] != kHiddenCard) {
            // Five cards of a split game: no pair and the top card below the ace decide.
            const int r0 = choice[0] >> 2, r1 = choice[1] >> 2, r2 = choice[2] >> 2,
                      r3 = choice[3] >> 2, r4 = choice[4] >> 2;
            const bool paired = (r0 == r1) | (r1 == r2) | (r2 == r3) | (r3 == r4);
            const int top = r0 == kRankAce ? r1 : r0;
            category = paired ? 0 : (top <= kRankFive ? -4 : (top <= kRankEight ? top - 7 : 0));
        } else {
            category = evaluateLow(choice, rules, lowRank);
        }
        // A low key leads with its category: a higher category cannot win.
        const bool empty = category == 0 && choice[0] == kHiddenCard;
        const std::uint64_t order = categoryOrder(category, rules.evaluateRules);
        if (!first && !empty && order > bestOrder)
            return;
        const std::int64_t key = strengthKey(choice, category, true, rules, lowRank);
        if (first || key < bestKey || (key == bestKey && !s.free && comesFirst(mask, bestMask))) {
            first = false;
            bestOrder = empty ? ~std::uint64_t{0} : order;
            bestKey = key;
            bestMask = mask;
            std::copy(choice, choice + kPlaces, result.m_cards);
            result.m_category = category;
        }
    });
    return result;
}

std::vector<CCombination> CCombinationFinder::findAll(std::int32_t category,
                                                      bool allowMissing) const {
    SSearch s;
    prepare(s, kHighSide);
    const SSideRules& side = letterRules(m_gameType).side[kHighSide];
    const int lowRank = m_lowestCard >> 2;
    struct SFound {
        std::uint32_t mask;
        CardCode places[kPlaces];
    };
    std::vector<SFound> found;
    forEachChoice(s, [&](std::uint32_t mask, auto... cards) {
        SFound f{mask, {}};
        fillPlaces(f.places, cards...);
        if (evaluateHigh(f.places, side, lowRank, category, allowMissing) == category)
            found.push_back(f);
    });
    // In search order.
    if (!s.free)
        std::sort(found.begin(), found.end(),
                  [](const SFound& a, const SFound& b) { return comesFirst(a.mask, b.mask); });
    std::vector<CCombination> result;
    result.reserve(found.size());
    for (const SFound& f : found) {
        result.emplace_back(m_gameType, m_lowestCard);
        std::copy(f.places, f.places + kPlaces, result.back().m_cards);
        result.back().m_category = category;
    }
    return result;
}

// --- Combination texts -------------------------------------------------------------------

std::int32_t combinationCodeOfLetter(char letter) {
    switch (letter) {
        case 'A':
            return 9;
        case 'B':
            return 8;
        case 'C':
            return 7;
        case 'D':
            return 6;
        case 'E':
            return 5;
        case 'F':
            return 4;
        case 'G':
            return 3;
        case 'H':
            return 2;
        case 'I':
            return 1;
        case 'K':
            return -1;
        case 'L':
            return -2;
        case 'M':
            return -3;
        case 'N':
            return -4;
        case '1':
            return -79;
        case 'P':
            return -111;
        case 'W':
            return -89;
        case 'X':
            return -88;
        case 'Y':
            return -87;
        case 'Z':
            return -86;
        case '2':
            return -110;
        case '3':
            return -109;
        case '4':
            return -108;
        case 'Q':
            return -107;
        case '5':
            return -106;
        case '6':
            return -105;
        case '7':
            return -104;
        case 'R':
            return -103;
        case 'S':
            return -102;
        case '8':
            return -101;
        case 'T':
            return -100;
        case '9':
            return -99;
        case '@':
            return -98;
        case '#':
            return -97;
        case '+':
            return -96;
        case '&':
            return -95;
        case 'U':
            return -94;
        case 'V':
            return -93;
        default:
            return 0;
    }
}

bool isCombinationText(const kel::base::CStringUtf8& text) {
    if (text.byteSize() <= 5)
        return false;
    const char* bytes = text.c_str();
    return bytes[1] == '.' && (bytes[0] == 'J' || combinationCodeOfLetter(bytes[0]) != 0);
}

SCombinationText parseCombinationText(const kel::base::CStringUtf8& text) {
    SCombinationText parsed;
    if (text.byteSize() < 2) {
        if (text.byteSize() == 1)
            parsed.category = combinationCodeOfLetter(text.c_str()[0]);
        return parsed;
    }
    const char* bytes = text.c_str();
    parsed.category = combinationCodeOfLetter(bytes[0]);
    const char separator = bytes[1];
    const char* begin = bytes + 2;
    const char* end = begin;
    while (end < text.end() && *end != '\n' && *end != '\r')
        ++end;
    const char* split = std::find(begin, end, separator);
    parsed.cards =
        parseIntList(kel::base::CStringUtf8(begin, static_cast<std::size_t>(split - begin)));
    if (split != end && split + 1 < end) {
        parsed.gameType = static_cast<unsigned char>(split[1]);
        const char* lowSeparator = std::find(split + 2, end, separator);
        if (lowSeparator != end && lowSeparator + 1 < end && lowSeparator[1] == 'L')
            parsed.isLow = true;
    }
    return parsed;
}

std::vector<CardCode> combinationTextCards(const kel::base::CStringUtf8& text) {
    if (!isCombinationText(text))
        return {};
    return parseCombinationText(text).cards;
}

CCombination combinationFromText(const kel::base::CStringUtf8& text) {
    if (!isCombinationText(text))
        return CCombination('H');
    const SCombinationText parsed = parseCombinationText(text);
    CCombination combination(parsed.gameType, 0);
    if (parsed.isLow)
        combination.m_isLow = true;
    combination.setCards(parsed.cards, parsed.category);
    return combination;
}

bool isRowsOrderValid(const CGameParameters& parameters, const std::vector<CardCode>& boardCards,
                      const CCardsSet& cards) {
    const auto ownUsed = static_cast<std::uint32_t>(std::max(parameters.ownCardsUsed, 0));
    const auto boardUsed = static_cast<std::uint32_t>(std::max(parameters.boardCardsUsed, 0));
    auto best = [&](std::size_t row) {
        return CCombinationFinder(parameters.gameType, cards.groupCards(row), boardCards, ownUsed,
                                  boardUsed, 0)
            .bestHigh();
    };
    const CCombination front = best(0);
    const CCombination middle = best(1);
    const CCombination back = best(2);
    if (parameters.gameType == 'L') {
        const CardCode top = middle.card(0) & ~3;
        return back.compare(front) >= 1 && middle.category() == 0 && (top == 32 || top < 29);
    }
    return back.compare(middle) >= 0 && middle.compare(front) >= 0;
}

}  // namespace Zevaz
