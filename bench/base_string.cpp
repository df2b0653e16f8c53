/*
 * Times building, appending to and hashing CStringUtf8. Construction and hashing run on sampleText
 * at three sizes and report bytes; appending reports pieces.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "base/text/StringUtf8.h"

using kel::base::CStringUtf8;

namespace {

// Mixed-width UTF-8 of about n bytes.
std::string sampleText(std::size_t n) {
    static const std::string unit = "Player \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 100 \xF0\x9F\x83\x8F; ";
    std::string text;
    // Whole units only, so no sequence is cut. A unit is 27 bytes: 256 takes nine units (243
    // bytes) and 13 fillers, while 16 has no room for one and becomes plain ASCII.
    while (text.size() + unit.size() <= n) {
        text += unit;
    }
    text.append(n - text.size(), 'x');
    return text;
}

void BM_ConstructValidated(benchmark::State& state) {
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        CStringUtf8 s(text.c_str());
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConstructValidated)->Arg(16)->Arg(256)->Arg(64 << 10);

void BM_AppendPieces(benchmark::State& state) {
    const auto pieces = state.range(0);
    for (auto _ : state) {
        // A fresh string per iteration, so growth from empty is part of the figure.
        CStringUtf8 s;
        for (int64_t i = 0; i < pieces; ++i) {
            s.append("seat=").appendInt(static_cast<int32_t>(i)).append(";");
        }
        benchmark::DoNotOptimize(s.c_str());
    }
    // One item is a full "seat=N;" group, that is three appends.
    state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(BM_AppendPieces)->Arg(10)->Arg(1000);

void BM_Hash(benchmark::State& state) {
    const CStringUtf8 s(sampleText(static_cast<std::size_t>(state.range(0))).c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.hash());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(s.byteSize()));
}
BENCHMARK(BM_Hash)->Arg(16)->Arg(256)->Arg(64 << 10);

}  // namespace
