// The tables store at lobby size: merging a full cash-tables list of 5,000 tables into a store
// that already holds them, and the copy of the whole list that a lobby window takes.

#include <benchmark/benchmark.h>

#include <vector>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"

namespace {

using namespace Zevaz::cdm;
using Zevaz::CTableInfo;

constexpr std::uint32_t kTables = 5000;

// Ids run from 1 to 5000 in every generation, so a later list lands on the same tables and only
// plrs and the two cash values move. Row i = 10 has plrs 3, cash 100 and 400 in generation 0, then
// plrs 4, cash 101 and 401 in generation 1.
std::vector<CTableInfo> tablesList(std::int64_t generation) {
    std::vector<CTableInfo> tables(kTables);
    for (std::uint32_t i = 0; i < kTables; ++i) {
        CTableInfo& t = tables[i];
        t.tableId = i + 1;
        t.GT = i % 3 == 0 ? 'O' : 'H';
        t.gameServerId = 1 + i % 4;
        t.name = "Table";
        t.plrs = static_cast<std::uint32_t>((i + generation) % 7);
        t.cash[0] = 100 + generation;
        t.cash[1] = 400 + generation;
    }
    return tables;
}

void BM_MergeTablesList(benchmark::State& state) {
    CClientDataModel model{CClientDataModelOptions()};
    CTablesStore& store = model.tablesStore();
    // Filled before the loop, so the timed calls meet tables already in the store, not a first
    // insertion.
    store.applyTables(tablesList(0), 0, false);
    // Two lists take turns because repeating one would bring nothing new after its first merge.
    // The pre-increment makes the first pass use lists[1], which is generation 2.
    const std::vector<CTableInfo> lists[2] = {tablesList(1), tablesList(2)};
    std::size_t round = 0;
    for (auto _ : state)
        store.applyTables(lists[++round % 2], 0, false);
    state.SetItemsProcessed(state.iterations() * kTables);
    state.counters["tables"] = static_cast<double>(store.size());
}
BENCHMARK(BM_MergeTablesList)->Unit(benchmark::kMillisecond);

void BM_CopyTablesList(benchmark::State& state) {
    CClientDataModel model{CClientDataModelOptions()};
    model.tablesStore().applyTables(tablesList(0), 0, false);
    for (auto _ : state) {
        // The copy lives for one pass, so freeing its 5,000 records is timed too.
        std::vector<CTableInfo> copy = model.tablesStore().getTables(0);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kTables);
}
BENCHMARK(BM_CopyTablesList)->Unit(benchmark::kMillisecond);

}  // namespace
