// Hand evaluation throughput: single hands, best-hand searches and the Chinese poker
// combination listing. Each case reports hands (or searches) per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "game/handeval/Combination.h"
#include "game/handeval/CombinationFinder.h"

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

}  // namespace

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
