// The tournaments store at lobby size: merging a lobby list of 5,000 tournaments into a store
// that already holds them, and setting a 10,000-player list followed by the summary that sorts
// a copy of it.

#include <benchmark/benchmark.h>

#include <vector>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"

namespace {

using namespace Zevaz::cdm;
using Zevaz::CPlayerInTournamentInfo;
using Zevaz::CTournamentInfo;
using Zevaz::CTournamentInfoEx;

constexpr std::uint32_t kTournaments = 5000;
constexpr std::uint32_t kPlayers = 10000;
constexpr std::uint32_t kTournament = 42;

std::vector<CTournamentInfo> tournamentsList(std::int64_t generation) {
    std::vector<CTournamentInfo> list(kTournaments);
    for (std::uint32_t i = 0; i < kTournaments; ++i) {
        CTournamentInfo& t = list[i];
        t.id = i + 1;
        t.name = "Tournament";
        t.state = "AGSRD"[i % 5];
        t.gameServerId = 1 + i % 4;
        t.colorMark = "3#FF8800";
        t.numRegistered = static_cast<std::uint32_t>((i + generation) % 100);
    }
    return list;
}

std::vector<CPlayerInTournamentInfo> playersList(std::int64_t generation) {
    std::vector<CPlayerInTournamentInfo> players(kPlayers);
    for (std::uint32_t i = 0; i < kPlayers; ++i) {
        CPlayerInTournamentInfo& p = players[i];
        p.id = 1000 + i;
        p.plEntryIdx = i % 3;
        p.tableId = 1 + i / 9;
        p.cash = 1000 + (i * 7919 + generation) % 50000;
        p.place = i % 10 == 0 ? static_cast<std::int32_t>(kPlayers - i) : -1;
        // Every other record is marked unchanged: the store keeps its own copy of those.
        p.changeState = generation > 0 && i % 2 == 0 ? CPlayerInTournamentInfo::kUnchanged : 1;
    }
    return players;
}

void BM_MergeTournamentsList(benchmark::State& state) {
    CClientDataModel model{CClientDataModelOptions()};
    model.applyTournamentsList(tournamentsList(0), 0);
    const std::vector<CTournamentInfo> lists[2] = {tournamentsList(1), tournamentsList(2)};
    std::size_t round = 0;
    for (auto _ : state)
        model.applyTournamentsList(lists[++round % 2], 0);
    state.SetItemsProcessed(state.iterations() * kTournaments);
    state.counters["tournaments"] = static_cast<double>(model.tournamentsStore().size());
}
BENCHMARK(BM_MergeTournamentsList)->Unit(benchmark::kMillisecond);

void BM_SetPlayersAndSummary(benchmark::State& state) {
    CClientDataModel model{CClientDataModelOptions()};
    CTournamentInfoEx tournament;
    tournament.id = kTournament;
    tournament.state = 'R';
    model.tournamentsStore().applyTournamentDetails(tournament);
    // The lobby panels' order by rank: players still in by chips, then the others by place.
    model.tournamentQueries().setTournamentPlayersComparator(
        [](const CTournamentInfoEx&, const auto&, bool) {
            return [](const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) {
                if ((a.place == -1) != (b.place == -1))
                    return a.place == -1;
                return a.place == -1 ? a.cash > b.cash : a.place < b.place;
            };
        });
    model.applyTournamentPlayers(kTournament, playersList(0));
    const std::vector<CPlayerInTournamentInfo> lists[2] = {playersList(1), playersList(2)};
    std::size_t round = 0;
    for (auto _ : state) {
        model.applyTournamentPlayers(kTournament, lists[++round % 2]);
        benchmark::DoNotOptimize(model.tournamentQueries().getTournamentSummary(kTournament));
        // The notifications are the pump's; here they only pile up.
        while (model.notificationQueue().takeFront()) {
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_SetPlayersAndSummary)->Unit(benchmark::kMillisecond);

}  // namespace
