// Hand evaluation throughput: single hands, best-hand searches and the Chinese poker
// combination listing. Each case reports hands (or searches) per second. The cases named
// ...Pool draw their hands from a pool of two million, too many for branch prediction to
// learn; the "Search" ones run the general search beside the key fast path ("Fast": the key
// alone; "Finder": bestHigh with the finder made for each hand).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "game/handeval/Combination.h"
#include "game/handeval/CombinationFinder.h"
#include "game/handeval/HighKey.h"

namespace {

using Zevaz::CardCode;

constexpr std::size_t kDeals = 4096;

struct SDeal {
    std::vector<CardCode> own;
    std::vector<CardCode> board;
};

// Random deals from a deck whose lowest rank is lowRank (short decks start higher).
std::vector<SDeal> makeDeals(std::size_t own, std::size_t board, int lowRank = 0) {
    std::mt19937 rng(12345);
    std::vector<CardCode> deck;
    for (CardCode code = lowRank * 4; code < 52; ++code)
        deck.push_back(code);
    std::vector<SDeal> deals(kDeals);
    for (auto& deal : deals) {
        std::shuffle(deck.begin(), deck.end(), rng);
        deal.own.assign(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(own));
        deal.board.assign(deck.begin() + static_cast<std::ptrdiff_t>(own),
                          deck.begin() + static_cast<std::ptrdiff_t>(own + board));
    }
    return deals;
}

void evaluateSingle(benchmark::State& state, char letter, std::size_t cards, int lowRank) {
    const auto deals = makeDeals(cards, 0, lowRank);
    Zevaz::CCombination combination(letter);
    std::size_t i = 0;
    for (auto _ : state) {
        combination.setCards(deals[i].own, 0);
        combination.evaluateForHigh();
        benchmark::DoNotOptimize(combination.category());
        i = (i + 1) % kDeals;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_HighFiveCards(benchmark::State& state) {
    evaluateSingle(state, 'H', 5, 0);
}
void BM_DeuceSevenFiveCards(benchmark::State& state) {
    evaluateSingle(state, 'D', 5, 0);
}
void BM_RazzFiveCards(benchmark::State& state) {
    evaluateSingle(state, 'R', 5, 0);
}
void BM_BadugiFourCards(benchmark::State& state) {
    evaluateSingle(state, 'B', 4, 0);
}
void BM_SixPlusFiveCards(benchmark::State& state) {
    evaluateSingle(state, '6', 5, 4);
}

void searchBest(benchmark::State& state, char letter, std::size_t own, std::size_t board,
                unsigned ownUsed, unsigned boardUsed, bool withLow) {
    const auto deals = makeDeals(own, board);
    std::size_t i = 0;
    for (auto _ : state) {
        const Zevaz::CCombinationFinder finder(letter, deals[i].own, deals[i].board, ownUsed,
                                               boardUsed);
        benchmark::DoNotOptimize(finder.bestHigh().category());
        if (withLow)
            benchmark::DoNotOptimize(finder.bestLow().category());
        i = (i + 1) % kDeals;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_BestHoldem(benchmark::State& state) {
    searchBest(state, 'H', 2, 5, 2, 5, false);
}
void BM_BestOmaha4(benchmark::State& state) {
    searchBest(state, 'O', 4, 5, 2, 3, false);
}
void BM_BestOmaha6(benchmark::State& state) {
    searchBest(state, '2', 6, 5, 2, 3, false);
}
void BM_BestOmahaHiLo(benchmark::State& state) {
    searchBest(state, 'P', 4, 5, 2, 3, true);
}
void BM_BestStudSevenCards(benchmark::State& state) {
    searchBest(state, 'S', 7, 0, 7, 1, false);
}

// Every combination of one category in thirteen cards, choices of `used` cards.
void BM_ChineseFindAll(benchmark::State& state) {
    const auto category = static_cast<std::int32_t>(state.range(0));
    const auto used = static_cast<unsigned>(state.range(1));
    const auto deals = makeDeals(13, 0);
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const Zevaz::CCombinationFinder finder('N', deals[i].own, {}, used, 0);
        found += finder.findAll(category, false).size();
        i = (i + 1) % kDeals;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

constexpr std::size_t kPoolHands = std::size_t{1} << 21;

// kPoolHands random hands of `perHand` distinct cards each, one after the other.
const std::vector<CardCode>& handPool(int perHand) {
    static std::vector<CardCode> pools[10];
    auto& pool = pools[perHand];
    if (pool.empty()) {
        std::mt19937_64 rng(20261213u + static_cast<unsigned>(perHand));
        CardCode deck[52];
        for (CardCode code = 0; code < 52; ++code)
            deck[code] = code;
        pool.reserve(kPoolHands * static_cast<std::size_t>(perHand));
        for (std::size_t hand = 0; hand < kPoolHands; ++hand)
            for (int i = 0; i < perHand; ++i) {
                std::swap(deck[i], deck[i + static_cast<int>(rng() % (52 - i))]);
                pool.push_back(deck[i]);
            }
    }
    return pool;
}

// Runs evaluate on each hand of the pool in turn.
template <class Evaluate>
void overPool(benchmark::State& state, int perHand, Evaluate&& evaluate) {
    const auto& pool = handPool(perHand);
    std::size_t i = 0;
    for (auto _ : state) {
        evaluate(&pool[static_cast<std::size_t>(perHand) * i]);
        i = (i + 1) & (kPoolHands - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// What drawing a hand from the pool costs alone: the floor under the pool cases.
void BM_FivePoolDrawOnly(benchmark::State& state) {
    overPool(state, 5,
             [](const CardCode* p) { benchmark::DoNotOptimize(p[0] + p[1] + p[2] + p[3] + p[4]); });
}

void BM_FiveKeyPoolSearch(benchmark::State& state) {
    Zevaz::CCombination combination('H');
    std::vector<CardCode> hand(5);
    overPool(state, 5, [&](const CardCode* p) {
        std::copy(p, p + 5, hand.begin());
        combination.setCards(hand, 0);
        combination.evaluateForHigh();
        benchmark::DoNotOptimize(combination.strengthKey());
    });
}

void BM_FiveKeyPoolFast(benchmark::State& state) {
    overPool(state, 5, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastFiveKey(p[0], p[1], p[2], p[3], p[4]));
    });
}

// Best hand through the finder, made from the pool's cards for each hand: `own` cards of
// hand, the rest board. ByKey also takes the strength key of the hand found.
template <bool Search, bool ByKey>
void bestFromPool(benchmark::State& state, char letter, int own, int board, unsigned ownUsed,
                  unsigned boardUsed) {
    std::vector<CardCode> ownCards(static_cast<std::size_t>(own));
    std::vector<CardCode> boardCards(static_cast<std::size_t>(board));
    overPool(state, own + board, [&](const CardCode* p) {
        std::copy(p, p + own, ownCards.begin());
        std::copy(p + own, p + own + board, boardCards.begin());
        const Zevaz::CCombinationFinder finder(letter, ownCards, boardCards, ownUsed, boardUsed);
        const Zevaz::CCombination best = Search ? finder.bestHighBySearch() : finder.bestHigh();
        if (ByKey)
            benchmark::DoNotOptimize(best.strengthKey());
        else
            benchmark::DoNotOptimize(best.card(4));
    });
}

void BM_SevenBestKeyPoolSearch(benchmark::State& state) {
    bestFromPool<true, true>(state, 'H', 2, 5, 2, 5);
}
void BM_SevenBestKeyPoolFast(benchmark::State& state) {
    overPool(state, 7, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastBestKey(p, 7));
    });
}
// bestHigh of hold'em: the whole pool ranked at once, which picks the cards as it goes.
void BM_SevenBestCardsPool(benchmark::State& state) {
    bestFromPool<false, false>(state, 'H', 2, 5, 2, 5);
}
void BM_Omaha4BestKeyPoolSearch(benchmark::State& state) {
    bestFromPool<true, true>(state, 'O', 4, 5, 2, 3);
}
void BM_Omaha4BestKeyPoolFinder(benchmark::State& state) {
    bestFromPool<false, true>(state, 'O', 4, 5, 2, 3);
}
void BM_Omaha4BestKeyPoolFast(benchmark::State& state) {
    overPool(state, 9, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastOmahaBest(p, 4, p + 4, 5).key);
    });
}

}  // namespace

BENCHMARK(BM_FivePoolDrawOnly);
BENCHMARK(BM_FiveKeyPoolSearch);
BENCHMARK(BM_FiveKeyPoolFast);
BENCHMARK(BM_SevenBestKeyPoolSearch);
BENCHMARK(BM_SevenBestKeyPoolFast);
BENCHMARK(BM_SevenBestCardsPool);
BENCHMARK(BM_Omaha4BestKeyPoolSearch);
BENCHMARK(BM_Omaha4BestKeyPoolFinder);
BENCHMARK(BM_Omaha4BestKeyPoolFast);
BENCHMARK(BM_HighFiveCards);
BENCHMARK(BM_SixPlusFiveCards);
BENCHMARK(BM_DeuceSevenFiveCards);
BENCHMARK(BM_RazzFiveCards);
BENCHMARK(BM_BadugiFourCards);
BENCHMARK(BM_BestHoldem);
BENCHMARK(BM_BestOmaha4);
BENCHMARK(BM_BestOmaha6);
BENCHMARK(BM_BestOmahaHiLo);
BENCHMARK(BM_BestStudSevenCards);
BENCHMARK(BM_ChineseFindAll)->Args({1, 2})->Args({2, 4})->Args({5, 5});
