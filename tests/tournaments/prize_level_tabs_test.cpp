// The prizes and levels tabs on the base skin: level rows from the levels configuration, the
// current level's colour, their order, and the prize list with its time-limit text.

#include <any>

#include "config/MiniConfig.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "panels_fixture.h"
#include "protocol/records/LevelsConfig.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/tabs/PrizeTabs.h"

namespace vztest::prizeleveltabs {

using kel::base::CStringUtf8;
using Zevaz::forms::ITournamentLobbyLevelsPanel;
using Zevaz::forms::ITournamentLobbyPrizesPanel;

// The stored tournament, its level info and its prize rows all use this id, and the tabs are
// created with it; a different id on either side would leave the tab without its data.
constexpr std::uint32_t kId = 42;

// A test stores its configuration and tournament first and then opens one tab. `opened` holds a
// single pointer, so a second open() in the same test would drop the first panel from the removal
// in the destructor.
class PrizeLevelTabsTest : public vztest::PanelsTest {
protected:
    PrizeLevelTabsTest() : PanelsTest("/demo") {}
    ~PrizeLevelTabsTest() override {
        // Null in a test that opened no tab, such as the factory test at the end, which owns its
        // panels itself.
        if (opened)
            remove(opened);
    }

    // The factory runs inside the callback given to place(), which needs the plain panel, while
    // the tests need the typed tab; `made` carries the tab out of the callback. A factory that
    // returns null gives a null result, so callers assert on it before using the grid.
    template <class Tab>
    Tab* open() {
        Tab* made = nullptr;
        opened = place([&]() -> Zevaz::gui::IZevazPanel* {
            made = Tab::create(0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId,
                               "");
            return made ? made->panel() : nullptr;
        });
        return made;
    }
    // Level i gets the bet 100 << (i % 20) and the ante 25 * i, so three levels are 100/0, 200/25
    // and 400/50. The remainder keeps the shift at 19 or less, which lets a table of 1500 levels
    // stay far inside 64 bits; bets repeat after twenty levels, antes keep rising.
    void levelTable(std::size_t count) {
        Zevaz::CLevelsConfig config;
        Zevaz::LevelTable table;
        table.name = "Default";
        for (std::size_t i = 0; i < count; ++i)
            table.levels.push_back(
                {std::int64_t{100} << i % 20, std::int64_t{25} * static_cast<std::int64_t>(i)});
        config.tables = {table};  // in place of the built-in table
        model->clientConfig().setRulesConfig(std::any(), std::any(config));
    }
    static CStringUtf8 chips(std::int64_t amount) { return Zevaz::moneyText(amount, 'T'); }

    Zevaz::gui::IZevazPanel* opened = nullptr;
};

TEST_F(PrizeLevelTabsTest, LevelRowsAndTheCurrentLevel) {
    levelTable(3);
    auto& t = tournament(kId, 'R');
    t.lvlTime = 600;
    store(t);
    Zevaz::CTournamentLevelInfo level;
    // Counted from zero: level 1 is the row with index 1, although the "level" column counts from
    // one and shows "3" for index 2.
    level.level = 1;
    model->tournamentsStore().setLevelInfo(kId, level);
    auto* tab = open<ITournamentLobbyLevelsPanel>();
    ASSERT_NE(tab, nullptr);
    Zevaz::scl::CGrid* grid = &tab->levelGrid;
    ASSERT_EQ(tab->getRowCount(grid), 3);
    // The bets cell pairs the level's amount with its double, and "min" is the level time in whole
    // minutes, 600 seconds giving "10". An unknown column yields an empty text.
    EXPECT_EQ(tab->getCellValue(grid, 2, "level"), "3");
    EXPECT_EQ(tab->getCellValue(grid, 0, "bets"), chips(100) + " / " + chips(200));
    EXPECT_EQ(tab->getCellValue(grid, 0, "ante"), chips(0));
    EXPECT_EQ(tab->getCellValue(grid, 1, "ante"), chips(25));
    EXPECT_EQ(tab->getCellValue(grid, 1, "min"), "10");
    EXPECT_EQ(tab->getCellValue(grid, 1, "other"), "");

    const Zevaz::scl::ColorWord marked = Zevaz::gui::skinColorFromString("#F2A900");
    // The fallback handed to getCellTextColor; a row that is not marked must return it unchanged,
    // so it has to differ from the marked colour.
    const Zevaz::scl::ColorWord plain = 0xFF010203;
    // In state 'R' the stored level decides the marked row. In 'S' the first row is marked
    // although the stored level is still 1, and in 'G' and 'D' no row is.
    const struct {
        std::int32_t state;
        Zevaz::scl::ColorWord rows[3];
    } colours[] = {
        {'R', {plain, marked, plain}},
        {'S', {marked, plain, plain}},
        {'G', {plain, plain, plain}},
        {'D', {plain, plain, plain}},
    };
    for (const auto& c : colours) {
        record.state = c.state;
        store(record);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(tab->getCellTextColor(grid, row, 0, plain), c.rows[row]) << c.state << row;
    }

    record.GT = 'N';  // Chinese poker: the unit cost alone
    // One second short of a minute: the division rounds down, so "min" shows "0".
    record.lvlTime = 59;
    store(record);
    EXPECT_EQ(tab->getCellValue(grid, 0, "bets"), chips(100));
    EXPECT_EQ(tab->getCellValue(grid, 0, "min"), "0");
}

TEST_F(PrizeLevelTabsTest, LevelOrderAndTheRowCap) {
    levelTable(3);
    store(tournament(kId, 'G'));
    auto* tab = open<ITournamentLobbyLevelsPanel>();
    ASSERT_NE(tab, nullptr);
    // Reads the order from the tab's own rows by their configuration index, independent of any
    // cell text.
    auto indexes = [tab] {
        std::vector<std::int32_t> out;
        for (const auto& row : tab->levels)
            out.push_back(row.levelIndex);
        return out;
    };
    tab->onSortChanged(&tab->levelGrid, "ante", false);
    EXPECT_EQ(indexes(), (std::vector<std::int32_t>{2, 1, 0}));
    // Back to ascending order first. The rows stand at 2, 1, 0 here, so an ante sort that is
    // ignored could not be told from one that ran.
    tab->onSortChanged(&tab->levelGrid, "level", true);
    record.GT = 'S';  // stud: no order by ante
    store(record);
    tab->onSortChanged(&tab->levelGrid, "ante", false);
    EXPECT_EQ(indexes(), (std::vector<std::int32_t>{0, 1, 2}));
    // Sorting by bets still works for stud: 400, 200, 100 puts the rows at 2, 1, 0.
    tab->onSortChanged(&tab->levelGrid, "bets", false);
    EXPECT_EQ(indexes(), (std::vector<std::int32_t>{2, 1, 0}));

    levelTable(1500);
    // The open tab takes up the new table when this notification arrives, so the configuration has
    // to be replaced before it is sent.
    const Zevaz::cdm::CNotification configUpdated(13, 0u);
    dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&configUpdated);
    EXPECT_EQ(tab->levels.size(), ITournamentLobbyLevelsPanel::kMaxLevelRows);
    ASSERT_NE(tab->structurePanel.panel, nullptr);
    EXPECT_EQ(tab->structurePanel.panel->info().panelDisplayState(), 'G');
}

TEST_F(PrizeLevelTabsTest, PrizeListAndTheTimeLimitText) {
    auto& t = tournament(kId, 'R');
    t.prizeDistribution = 'S';
    store(t);
    std::vector<Zevaz::CTournamentPrizeDistribution> rows(3);
    rows[0].mainPrizeAmount = 5000;
    // Places are stored from zero and shown from one: 1 to 4 reads "2 - 5".
    rows[1].placeFrom = 1;
    rows[1].placeTo = 4;
    rows[1].mainPrizeAmount = 1000;
    rows[2].placeFrom = 5;  // pays nothing
    rows[2].placeTo = 9;
    model->tournamentsStore().setPrizeDistributions(kId, rows, {});
    auto* tab = open<ITournamentLobbyPrizesPanel>();
    ASSERT_NE(tab, nullptr);
    Zevaz::scl::CGrid* grid = &tab->prizeGrid;
    // Two of the three rows are listed, because the last one has no prize of any kind.
    ASSERT_EQ(tab->getRowCount(grid), 2);
    EXPECT_EQ(tab->getCellValue(grid, 1, "place"), "2 - 5");
    EXPECT_EQ(tab->getCellValue(grid, 0, "prize"), Zevaz::moneyText(5000, 'R'));
    EXPECT_FALSE(grid->isHidden());
    ASSERT_NE(tab->prizePoolPanel.panel, nullptr);
    // A fixed pixel offset; a change to the tab's layout has to change this number too.
    EXPECT_EQ(tab->entriesPanel.panel->panel()->position().top(), 228);

    // Both fields are needed for the text: a limit other than zero, and a prize type that has a
    // text of its own.
    record.extraCount = 3600;  // a playing-time limit shared by stacks
    record.playingTimeoutPrizeType = 'S';
    store(record);
    const Zevaz::cdm::CNotification stored(55, kId);
    dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&stored);
    EXPECT_TRUE(grid->isHidden());
    EXPECT_FALSE(tab->infoLabel->window().isHidden());
    EXPECT_EQ(tab->infoLabel->window().text(),
              "When the playing time runs out, the prize pool is shared by the players left in "
              "proportion to their stacks.");
    EXPECT_EQ(tab->getRowCount(grid), 2);  // the rows are kept behind the text
}

TEST_F(PrizeLevelTabsTest, KindsOfTheFactories) {
    // Both kinds must give a panel, and the kind must arrive unchanged at the form's window. A
    // kind outside the factory's range gives null instead of a default panel.
    for (int kind : {0, 1}) {
        std::unique_ptr<ITournamentLobbyPrizesPanel> prizes(ITournamentLobbyPrizesPanel::create(
            kind, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""));
        std::unique_ptr<ITournamentLobbyLevelsPanel> levels(ITournamentLobbyLevelsPanel::create(
            kind, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""));
        ASSERT_NE(prizes, nullptr);
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->panel()->panelForm().formWindow()->kind(), kind);
    }
    EXPECT_EQ(ITournamentLobbyPrizesPanel::create(
                  3, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""),
              nullptr);
    EXPECT_EQ(ITournamentLobbyLevelsPanel::create(
                  -1, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""),
              nullptr);
}

}  // namespace vztest::prizeleveltabs
