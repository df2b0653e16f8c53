// The table game selector's list: which of the table's games it lists and their sort orders.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "services/notifications/NotificationPump.h"
#include "skins/managers/SkinsStartup.h"
#include "table/window/TableGameSelector.h"
#include "table/window/TableGameSelectorDialog.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"

namespace vztest::tablegameselector {

using namespace Zevaz;
using forms::CTableGameSelectorData;
using forms::CTableGameSelectorGameOrder;
using kel::base::CStringUtf8;

// The table id that storeGame uses unless the caller passes another, and the one each selector
// here is first built for.
constexpr std::uint32_t kTable = 51;

// Puts one game where the selector's data looks for it. The summary with times and pot goes to the
// games store, and the key that ties the game to a table and an entry goes to the tables store.
// The same gameId must reach both, since it is what joins the two.
void storeGame(cdm::CClientDataModel& model, std::uint32_t gameId, std::uint32_t entry,
               bool complete, const char* start, const char* end, std::int64_t pot,
               std::uint32_t tableId = kTable) {
    CHandHistorySummary summary;
    summary.gameId = gameId;
    summary.tableId = tableId;
    // Decides whether the game counts as complete; with false the list leaves the game out.
    summary.replayReady = complete;
    summary.gameStart = start;
    summary.gameEnd = end;
    summary.gamePot = pot;
    model.gamesStore().applyHandHistory(summary);
    model.tablesStore().addGameKey(tableId, gameId, entry);
}

// Keeps the order of games(), so a comparison with the result checks the sorting as well as the
// choice of games.
std::vector<std::uint32_t> ids(const CTableGameSelectorData& data) {
    std::vector<std::uint32_t> out;
    for (const auto& game : data.games())
        out.push_back(game.gameId);
    return out;
}

// Games 2, 3 and 4 each miss one condition while meeting the others, so a dropped check shows up
// as one extra id. Game 4 ends at the very second it starts, which the list treats as not
// finished.
TEST(TableGameSelector, ListsTheEntrysCompleteFinishedGames) {
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    storeGame(model, 1, 0, true, "2026-01-01 10:00:00", "2026-01-01 10:02:00", 300);
    storeGame(model, 2, 1, true, "2026-01-01 10:03:00", "2026-01-01 10:04:00", 100);   // entry
    storeGame(model, 3, 0, false, "2026-01-01 10:05:00", "2026-01-01 10:06:00", 100);  // incomplete
    storeGame(model, 4, 0, true, "2026-01-01 10:07:00", "2026-01-01 10:07:00", 100);   // no end
    storeGame(model, 5, 0, true, "2026-01-01 10:08:00", "2026-01-01 10:09:00", 900);
    // The last two arguments are the entry, 0 here, and the seat rotation. Entry 0 is what shuts
    // out game 2, stored under entry 1.
    CTableGameSelectorData data(&model.tablesStore(), &model.gamesStore(), kTable, 0, 0);
    EXPECT_EQ(ids(data), (std::vector<std::uint32_t>{1, 5}));
    data.sort("game_id", false);
    EXPECT_EQ(ids(data), (std::vector<std::uint32_t>{5, 1}));
    // The list stands at 5, 1 from the sort before, so this one has to move rows: pot 300 of game
    // 1 comes before 900 of game 5.
    data.sort("pot", true);
    EXPECT_EQ(ids(data), (std::vector<std::uint32_t>{1, 5}));
}

// Runs the comparator by itself, with no stores or window, on records built by hand.
TEST(TableGameSelector, OrdersByEachColumn) {
    const auto game = [](std::uint32_t id, const char* start, std::int64_t pot, int units,
                         std::vector<CStringUtf8> winners) {
        CGameRecordInfo info(id);
        info.gameStart = start;
        // Start and end are equal, so end_stamp descending must give the exact reverse of
        // begin_stamp ascending: 2, 3, 1 becomes 1, 3, 2.
        info.gameEnd = start;
        info.gamePot = pot;
        info.chinesePoints = units;
        info.winners = std::move(winners);
        return info;
    };
    // The input order 3, 1, 2 is not the expected result of any case, so a comparator that leaves
    // the rows alone fails throughout. The negative pot and units check signed comparison: pots
    // -5, 10, 70 give 3, 2, 1, and units -2, 0, 4 give 1, 2, 3.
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
    // Winner lists compare name by name: "al" comes before "al", "bob", and "bob" is last, hence
    // 2, 1, 3. An unknown column falls back to the game id.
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
        // A fresh copy for each case, because std::sort works in place and a later case would
        // otherwise start from the order of the one before.
        std::vector<CGameRecordInfo> sorted = games;
        std::sort(sorted.begin(), sorted.end(), CTableGameSelectorGameOrder(c.column, c.ascending));
        std::vector<std::uint32_t> got;
        for (const auto& info : sorted)
            got.push_back(info.gameId);
        EXPECT_EQ(got, c.expected);
    }
}

// The selector window: the newest game first, View only with a chosen row, and the chosen
// game opened when View closes the window.
class RecordingSelector : public forms::CTableGameSelectorDialog {
public:
    using forms::CTableGameSelectorDialog::CTableGameSelectorDialog;
    // Ids in the order openGame received them; the tests read it after the form has closed.
    std::vector<std::uint32_t> opened;

protected:
    void openGame(const CGameRecordInfo& game) override { opened.push_back(game.gameId); }
};

TEST(TableGameSelectorDialog, ListsNewestFirstAndOpensTheChosenGame) {
    initEnumConverters();
    vztest::CScopedClientTexts texts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    const CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
    gui::loadSkinLists(content);
    gui::selectStartupSkins(content, "", true);
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    CTableInfo table;
    table.tableId = kTable;
    table.MT = 'R';
    table.GT = 'H';
    model.tablesStore().applyTableInfo(table);
    storeGame(model, 1, 0, true, "2026-01-01 10:00:00", "2026-01-01 10:02:00", 300);
    storeGame(model, 5, 0, true, "2026-01-01 10:08:00", "2026-01-01 10:09:00", 900);
    // Declared after the model and before the selector, so it is destroyed after the selector that
    // holds its address and before the model it points to.
    cc::CNotificationPump pump(&model, false);

    RecordingSelector selector(gui::tableModelPartsOf(&model), &pump, {}, kTable, 0, 0);
    // The selector lives on the stack and is still read after closeForm, so it must not delete
    // itself on closing.
    selector.setDeleteWhenFinished(false);
    // The open selector is already registered by its constructor, before any window is created.
    EXPECT_EQ(forms::CTableGameSelectorDialog::openSelector(), &selector);
    selector.createTopLevel(nullptr);
    ASSERT_TRUE(selector.isCreated());
    ASSERT_EQ(selector.getRowCount(&selector.grid()), 2);
    EXPECT_EQ(selector.grid().sortColumn(), CStringUtf8("game_id"));
    EXPECT_EQ(selector.getCellValue(&selector.grid(), 0, "game_id"), CStringUtf8("5"));
    EXPECT_EQ(selector.getCellValue(&selector.grid(), 0, "pot"),
              utils::formatFunds(900, 'R', true, true, false));
    // Not the logged-in player's game: no units.
    EXPECT_EQ(selector.getCellValue(&selector.grid(), 0, "units"),
              selector.getString("common-string.none-value"));
    selector.refresh();
    EXPECT_FALSE(selector.viewButton().window().isEnabled());
    EXPECT_FALSE(selector.canClose(forms::CTableGameSelectorDialog::kViewId));

    // Row 0 holds game 5, the newest, so row 1 is game 1, the id expected in opened below.
    selector.grid().selectRow(1);
    selector.refresh();
    EXPECT_TRUE(selector.viewButton().window().isEnabled());
    // The dialog's own show, which takes a table and entry, hides the window's show(bool), so the
    // call goes through the base interface.
    static_cast<scl::IWindow&>(selector).show(true);
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    // QImage::save does not create folders and would return false without this one.
    QDir().mkpath(dir);
    EXPECT_TRUE(selector.qtWidget()->grab().toImage().save(dir + "/table_game_selector.png"));
    selector.closeForm(forms::CTableGameSelectorDialog::kViewId);
    EXPECT_EQ(selector.opened, (std::vector<std::uint32_t>{1}));
}

// Shown again for another table and entry, the open selector lists that entry's games at
// once, with no row chosen from the list before, and opens the chosen one with the view of
// the caller.
TEST(TableGameSelectorDialog, ShownAgainItListsTheOtherTablesEntry) {
    initEnumConverters();
    vztest::CScopedClientTexts texts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    const CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
    gui::loadSkinLists(content);
    gui::selectStartupSkins(content, "", true);
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    constexpr std::uint32_t kOther = 52;
    for (const std::uint32_t id : {kTable, kOther}) {
        CTableInfo table;
        table.tableId = id;
        table.MT = 'R';
        table.GT = 'H';
        model.tablesStore().applyTableInfo(table);
    }
    // One game on the first table and one under entry 0 of the other: neither may appear once the
    // selector shows entry 1 of the other table.
    storeGame(model, 1, 0, true, "2026-01-01 10:00:00", "2026-01-01 10:02:00", 300);
    storeGame(model, 7, 0, true, "2026-01-01 11:00:00", "2026-01-01 11:02:00", 100, kOther);
    storeGame(model, 8, 1, true, "2026-01-01 11:03:00", "2026-01-01 11:05:00", 200, kOther);
    storeGame(model, 9, 1, true, "2026-01-01 11:06:00", "2026-01-01 11:08:00", 400, kOther);
    cc::CNotificationPump pump(&model, false);

    RecordingSelector selector(gui::tableModelPartsOf(&model), &pump, {}, kTable, 0, 0);
    selector.setDeleteWhenFinished(false);
    selector.createTopLevel(nullptr);
    ASSERT_TRUE(selector.isCreated());
    // Chosen before the switch so that the check for no selection below proves the old choice was
    // dropped, not that none was ever made.
    selector.grid().selectRow(0);
    // Returns the selector that is already open, rebound to the new table, entry and seat
    // rotation, instead of building a second one.
    ASSERT_EQ(forms::CTableGameSelectorDialog::show(gui::tableModelPartsOf(&model), &pump, {},
                                                    kOther, 1, 3),
              &selector);
    EXPECT_EQ(selector.boundTableId(), kOther);
    // Newest first again after the rebinding, so row 1, chosen below, is game 8.
    EXPECT_EQ(ids(selector.data()), (std::vector<std::uint32_t>{9, 8}));
    EXPECT_EQ(selector.data().seatRotation(), 3);
    EXPECT_LT(selector.grid().selectedRow(), 0);
    EXPECT_FALSE(selector.canClose(forms::CTableGameSelectorDialog::kViewId));
    selector.grid().selectRow(1);
    selector.closeForm(forms::CTableGameSelectorDialog::kViewId);
    EXPECT_EQ(selector.opened, (std::vector<std::uint32_t>{8}));
}

}  // namespace vztest::tablegameselector
