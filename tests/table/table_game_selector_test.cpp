// The table game selector's list: which of the table's games it lists and their sort orders.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "datamodel/model/ClientDataModel.h"
#include "table/window/TableGameSelector.h"

namespace {

using namespace Zevaz;
using forms::CTableGameSelectorData;
using forms::CTableGameSelectorGameOrder;
using kel::base::CStringUtf8;

constexpr std::uint32_t kTable = 51;

void storeGame(cdm::CClientDataModel& model, std::uint32_t gameId, std::uint32_t entry,
               bool complete, const char* start, const char* end, std::int64_t pot) {
    CHandHistorySummary summary;
    summary.gameId = gameId;
    summary.tableId = kTable;
    summary.replayReady = complete;
    summary.gameStart = start;
    summary.gameEnd = end;
    summary.gamePot = pot;
    model.gamesStore().applyHandHistory(summary);
    model.tablesStore().addGameKey(kTable, gameId, entry);
}

std::vector<std::uint32_t> ids(const CTableGameSelectorData& data) {
    std::vector<std::uint32_t> out;
    for (const auto& game : data.games())
        out.push_back(game.gameId);
    return out;
}

TEST(TableGameSelector, ListsTheEntrysCompleteFinishedGames) {
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    storeGame(model, 1, 0, true, "2026-01-01 10:00:00", "2026-01-01 10:02:00", 300);
    storeGame(model, 2, 1, true, "2026-01-01 10:03:00", "2026-01-01 10:04:00", 100);   // entry
    storeGame(model, 3, 0, false, "2026-01-01 10:05:00", "2026-01-01 10:06:00", 100);  // incomplete
    storeGame(model, 4, 0, true, "2026-01-01 10:07:00", "2026-01-01 10:07:00", 100);   // no end
    storeGame(model, 5, 0, true, "2026-01-01 10:08:00", "2026-01-01 10:09:00", 900);
    CTableGameSelectorData data(&model, kTable, 0, 0);
    EXPECT_EQ(ids(data), (std::vector<std::uint32_t>{1, 5}));
    data.sort("game_id", false);
    EXPECT_EQ(ids(data), (std::vector<std::uint32_t>{5, 1}));
    data.sort("pot", true);
    EXPECT_EQ(ids(data), (std::vector<std::uint32_t>{1, 5}));
}

TEST(TableGameSelector, OrdersByEachColumn) {
    const auto game = [](std::uint32_t id, const char* start, std::int64_t pot, int units,
                         std::vector<CStringUtf8> winners) {
        CGameRecordInfo info(id);
        info.gameStart = start;
        info.gameEnd = start;
        info.gamePot = pot;
        info.chinesePoints = units;
        info.winners = std::move(winners);
        return info;
    };
    const std::vector<CGameRecordInfo> games = {
        game(3, "2026-01-02", -5, 4, {"bob"}),
        game(1, "2026-01-03", 70, -2, {"al", "bob"}),
        game(2, "2026-01-01", 10, 0, {"al"}),
    };
    struct Case {
        const char* column;
        bool ascending;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"game_id", true, {1, 2, 3}},
        {"game_id", false, {3, 2, 1}},
        {"begin_stamp", true, {2, 3, 1}},
        {"end_stamp", false, {1, 3, 2}},
        {"pot", true, {3, 2, 1}},
        {"units", true, {1, 2, 3}},
        {"winner", true, {2, 1, 3}},  // a prefix comes first
        {"no such column", true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + (c.ascending ? " up" : " down"));
        std::vector<CGameRecordInfo> sorted = games;
        std::sort(sorted.begin(), sorted.end(), CTableGameSelectorGameOrder(c.column, c.ascending));
        std::vector<std::uint32_t> got;
        for (const auto& info : sorted)
            got.push_back(info.gameId);
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
