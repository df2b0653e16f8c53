// Hand evaluation throughput: single hands, best-hand searches and the Chinese poker
// combination listing. Each case reports hands (or searches) per second. The ...Pool cases
// set the general search ("Search") beside the key fast path ("Fast": the key alone, or with
// the five cards; "Finder": bestHigh with the finder made for each hand).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "game/handeval/Combination.h"
#include "game/handeval/CombinationFinder.h"
#include "game/handeval/HighKey.h"

namespace {

using Zevaz::CardCode;

// Every case draws its hands from a pool of two million, far too many for branch prediction
// to learn the sequence.
constexpr std::size_t kPoolHands = std::size_t{1} << 21;

// kPoolHands random hands of `perHand` distinct cards each, one after the other, dealt from a
// deck whose lowest rank is lowRank (short decks start higher).
const std::vector<CardCode>& handPool(int perHand, int lowRank = 0) {
    static std::map<std::pair<int, int>, std::vector<CardCode>> pools;
    auto& pool = pools[{perHand, lowRank}];
    if (pool.empty()) {
        std::mt19937_64 rng(20261213u + static_cast<unsigned>(perHand));
        std::vector<CardCode> deck;
        for (CardCode code = lowRank * 4; code < 52; ++code)
            deck.push_back(code);
        const auto size = static_cast<int>(deck.size());
        pool.reserve(kPoolHands * static_cast<std::size_t>(perHand));
        for (std::size_t hand = 0; hand < kPoolHands; ++hand)
            for (int i = 0; i < perHand; ++i) {
                std::swap(
                    deck[static_cast<std::size_t>(i)],
                    deck[static_cast<std::size_t>(i) + rng() % static_cast<unsigned>(size - i)]);
                pool.push_back(deck[static_cast<std::size_t>(i)]);
            }
    }
    return pool;
}

// Runs evaluate on each hand of the pool in turn.
template <class Evaluate>
void overPool(benchmark::State& state, int perHand, int lowRank, Evaluate&& evaluate) {
    const auto& pool = handPool(perHand, lowRank);
    std::size_t i = 0;
    for (auto _ : state) {
        evaluate(&pool[static_cast<std::size_t>(perHand) * i]);
        i = (i + 1) & (kPoolHands - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// One combination of `cards` cards set and ranked for the high side.
void evaluateSingle(benchmark::State& state, char letter, int cards, int lowRank) {
    Zevaz::CCombination combination(letter);
    std::vector<CardCode> hand(static_cast<std::size_t>(cards));
    overPool(state, cards, lowRank, [&](const CardCode* p) {
        std::copy(p, p + cards, hand.begin());
        combination.setCards(hand, 0);
        combination.evaluateForHigh();
        benchmark::DoNotOptimize(combination.category());
    });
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

enum class EBest { Finder, Search, FinderWithLow };

// A finder made from the pool's cards for each hand (`own` cards of hand, the rest board)
// and its best hand; ByKey also takes the strength key of the hand found.
template <bool ByKey>
void bestFromPool(benchmark::State& state, EBest how, char letter, int own, int board,
                  unsigned ownUsed, unsigned boardUsed) {
    std::vector<CardCode> ownCards(static_cast<std::size_t>(own));
    std::vector<CardCode> boardCards(static_cast<std::size_t>(board));
    overPool(state, own + board, 0, [&](const CardCode* p) {
        std::copy(p, p + own, ownCards.begin());
        std::copy(p + own, p + own + board, boardCards.begin());
        const Zevaz::CCombinationFinder finder(letter, ownCards, boardCards, ownUsed, boardUsed);
        const Zevaz::CCombination best =
            how == EBest::Search ? finder.bestHighBySearch() : finder.bestHigh();
        if (ByKey)
            benchmark::DoNotOptimize(best.strengthKey());
        else
            benchmark::DoNotOptimize(best.card(4));
        if (how == EBest::FinderWithLow)
            benchmark::DoNotOptimize(finder.bestLow().category());
    });
}

void BM_BestHoldem(benchmark::State& state) {
    bestFromPool<false>(state, EBest::Finder, 'H', 2, 5, 2, 5);
}
void BM_BestOmaha4(benchmark::State& state) {
    bestFromPool<false>(state, EBest::Finder, 'O', 4, 5, 2, 3);
}
void BM_BestOmaha6(benchmark::State& state) {
    bestFromPool<false>(state, EBest::Finder, '2', 6, 5, 2, 3);
}
void BM_BestOmahaHiLo(benchmark::State& state) {
    bestFromPool<false>(state, EBest::FinderWithLow, 'P', 4, 5, 2, 3);
}
void BM_BestStudSevenCards(benchmark::State& state) {
    bestFromPool<false>(state, EBest::Finder, 'S', 7, 0, 7, 1);
}

// Every combination of one category in thirteen cards, choices of `used` cards.
void BM_ChineseFindAll(benchmark::State& state) {
    const auto category = static_cast<std::int32_t>(state.range(0));
    const auto used = static_cast<unsigned>(state.range(1));
    std::vector<CardCode> hand(13);
    std::size_t found = 0;
    overPool(state, 13, 0, [&](const CardCode* p) {
        std::copy(p, p + 13, hand.begin());
        const Zevaz::CCombinationFinder finder('N', hand, {}, used, 0);
        found += finder.findAll(category, false).size();
    });
    benchmark::DoNotOptimize(found);
}

// What drawing a hand from the pool costs alone: the floor under the pool cases.
void BM_FivePoolDrawOnly(benchmark::State& state) {
    overPool(state, 5, 0,
             [](const CardCode* p) { benchmark::DoNotOptimize(p[0] + p[1] + p[2] + p[3] + p[4]); });
}

void BM_FiveKeyPoolSearch(benchmark::State& state) {
    Zevaz::CCombination combination('H');
    std::vector<CardCode> hand(5);
    overPool(state, 5, 0, [&](const CardCode* p) {
        std::copy(p, p + 5, hand.begin());
        combination.setCards(hand, 0);
        combination.evaluateForHigh();
        benchmark::DoNotOptimize(combination.strengthKey());
    });
}

void BM_FiveKeyPoolFast(benchmark::State& state) {
    overPool(state, 5, 0, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastFiveKey(p[0], p[1], p[2], p[3], p[4]));
    });
}

void BM_SevenBestKeyPoolSearch(benchmark::State& state) {
    bestFromPool<true>(state, EBest::Search, 'H', 2, 5, 2, 5);
}
void BM_SevenBestKeyPoolFast(benchmark::State& state) {
    overPool(state, 7, 0, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastBestKey(p, 7));
    });
}
// The key and the five cards, without the finder around them.
void BM_SevenBestCardsPoolFast(benchmark::State& state) {
    overPool(state, 7, 0, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastBestFive(p, 7).codes);
    });
}
// bestHigh of hold'em through the finder made for each hand.
void BM_SevenBestCardsPool(benchmark::State& state) {
    bestFromPool<false>(state, EBest::Finder, 'H', 2, 5, 2, 5);
}
void BM_Omaha4BestKeyPoolSearch(benchmark::State& state) {
    bestFromPool<true>(state, EBest::Search, 'O', 4, 5, 2, 3);
}
void BM_Omaha4BestKeyPoolFinder(benchmark::State& state) {
    bestFromPool<true>(state, EBest::Finder, 'O', 4, 5, 2, 3);
}
void BM_Omaha4BestKeyPoolFast(benchmark::State& state) {
    overPool(state, 9, 0, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastOmahaKey(p, 4, p + 4, 5));
    });
}
// The key and the five cards.
void BM_Omaha4BestCardsPoolFast(benchmark::State& state) {
    overPool(state, 9, 0, [](const CardCode* p) {
        benchmark::DoNotOptimize(Zevaz::handeval::fastOmahaBest(p, 4, p + 4, 5).codes);
    });
}

}  // namespace

BENCHMARK(BM_FivePoolDrawOnly);
BENCHMARK(BM_FiveKeyPoolSearch);
BENCHMARK(BM_FiveKeyPoolFast);
BENCHMARK(BM_SevenBestKeyPoolSearch);
BENCHMARK(BM_SevenBestKeyPoolFast);
BENCHMARK(BM_SevenBestCardsPoolFast);
BENCHMARK(BM_SevenBestCardsPool);
BENCHMARK(BM_Omaha4BestKeyPoolSearch);
BENCHMARK(BM_Omaha4BestKeyPoolFinder);
BENCHMARK(BM_Omaha4BestKeyPoolFast);
BENCHMARK(BM_Omaha4BestCardsPoolFast);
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
