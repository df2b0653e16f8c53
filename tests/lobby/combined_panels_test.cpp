// The combined filter panels: their lists' rows over the filter, clicks applied and announced,
// the visibility key and the collapsed state kept across panels.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../skins/skin_fixture.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/touchlist/QtTouchedListView.h"
#include "filter_panels_fixture.h"
#include "lobby/filterpanels/CombinedPanels.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace Zevaz::forms;
using Zevaz::utils::TTFilter;
using Zevaz::utils::TTFilterTables;
using Zevaz::utils::TTFilterTournaments;

// The panels over a skin of the test's own: the base skin lays the lobby out with bars.
template <class Base>
class OnFixture : public Base {
public:
    // The changed and layoutChanged callbacks are moved into Base, which reports through them. The
    // loader is held by reference, so the skin it belongs to must outlive the panel. Without a
    // path the panel keeps Base's own layout.
    OnFixture(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
              IFilterPanel::FilterChanged changed,
              CFilterCombinedPanelBase::LayoutChanged layoutChanged, Zevaz::gui::CResLoader& loader,
              const char* path = nullptr)
        : Base(model, pump, std::move(changed), std::move(layoutChanged)),
          m_loader(loader),
          m_path(path) {}
    // Points the panel at the test's skin. A call made while Base's constructor runs still reaches
    // Base's version, because this part of the object does not exist yet.
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }
    // A path given to the constructor replaces Base's, which lets a test ask about a layout the
    // skin does not hold.
    kel::base::CStringUtf8 getLayoutPath() const override {
        return m_path ? kel::base::CStringUtf8(m_path) : Base::getLayoutPath();
    }

private:
    // Borrowed from the skin fixture, not owned.
    Zevaz::gui::CResLoader& m_loader;
    // The characters are not copied: the caller keeps them alive, as the string literals of the
    // visibility test are.
    const char* m_path;
};
using TablesPanel = OnFixture<CTablesFilterCombinedPanel>;
using TournamentsPanel = OnFixture<CTournamentsFilterCombinedPanel>;

// The cell shared by the lists of both panels. The box starts at y 2 and is 18 high, so it ends at
// 20 inside the 22 high row. The scale test depends on that room, and the collapse test on the
// cell having a colour for marked rows.
const char* const kListCell = R"(<font size="9" color="#E8ECEF"/>
      <cell><pos w="180" h="22"/><bg><normal color="#2A3038"/><selected color="#3A424C"/></bg>
        <sel-text color="#F2A900"/>
        <left><text><pos x="8" y="3" w="140" h="16"/></text></left>
        <right><img><pos x="156" y="2" w="18" h="18"/></img></right></cell>)";

// Builds a skin with both combined panels, shows a host window over it and counts what the panels
// report. Tests create a panel with make(), drive it through its rows and buttons, and take it
// away with remove() before the filter it edits goes out of scope.
class CombinedPanelsTest : public vztest::FilterPanelsTest {
protected:
    // Works in a fixed order: pictures, then the layout that names them, then the host window,
    // which takes its own layout from "/host". Creating the window before loadLayout would leave
    // it without a layout to find.
    CombinedPanelsTest() {
        skin.writePicture("host.png", 420, 560, QColor(30, 35, 41));
        skin.writePicture("panel.png", 200, 520, QColor(36, 42, 49));
        skin.writePicture("button.png", 180, 24 * 4, QColor(58, 66, 76));
        std::string xml = R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
          <font face="Arial" size="10" color="#E8ECEF"/>
          <host><pos x="0" y="0" w="420" h="560"/><img src="host.png"/></host>)";
        // The two lists found in the tables panel but not in the tournaments one. The heights fit
        // whole rows of 22: 90 holds four of them (88) and 46 holds the two hide options (44).
        const std::string tablesLists = std::string(R"(
              <lbl-num-players-caption><pos x="10" y="286" w="180" h="18" abs="true"/></lbl-num-players-caption>
              <num-players-list><pos x="10" y="306" w="180" h="90" abs="true"/>)") +
                                        kListCell + R"(</num-players-list>
              <lbl-hide-options-caption><pos x="10" y="400" w="180" h="18" abs="true"/></lbl-hide-options-caption>
              <hide-options-list><pos x="10" y="420" w="180" h="46" abs="true"/>)" +
                                        kListCell + R"(</hide-options-list>)";
        // Same places as the tables' lists under other names, so the part of the layout written in
        // the loop below serves both panels.
        const std::string tournamentsLists = std::string(R"(
              <lbl-sub-type-caption><pos x="10" y="286" w="180" h="18" abs="true"/></lbl-sub-type-caption>
              <sub-type><pos x="10" y="306" w="180" h="90" abs="true"/>)") +
                                             kListCell + R"(</sub-type>
              <lbl-state-caption><pos x="10" y="400" w="180" h="18" abs="true"/></lbl-state-caption>
              <state-list><pos x="10" y="420" w="180" h="46" abs="true"/>)" +
                                             kListCell + R"(</state-list>)";
        // Both panels share the buttons, the game types and the stakes, and differ in the root's
        // name and the two lower lists.
        for (const char* name :
             {"tables_filter_combined_panel", "tournaments_filter_combined_panel"}) {
            // name is a plain pointer, so it is made a string first: comparing it with the literal
            // directly would compare addresses. Both choices are named strings, so the reference
            // binds to one of them without a copy.
            const std::string& own = std::string(name) == "tables_filter_combined_panel"
                                         ? tablesLists
                                         : tournamentsLists;
            // The expand and collapse buttons lie on the same spot, so one of them has to be
            // hidden at a time. The stakes list is 112 high for its five rows of 22, which take
            // 110.
            xml += std::string("<") + name + R"( item-checkbox="checkbox.png">
              <pos x="10" y="10" w="200" h="520"/><img src="panel.png"/>
              <btn-expand><pos x="10" y="6" w="180" h="24" abs="true"/><img src="button.png"/></btn-expand>
              <btn-collapse><pos x="10" y="6" w="180" h="24" abs="true"/><img src="button.png"/></btn-collapse>
              <lbl-game-type-caption><pos x="10" y="36" w="180" h="18" abs="true"/></lbl-game-type-caption>
              <game-type-list><pos x="10" y="56" w="180" h="90" abs="true"/>)" +
                   kListCell + R"(</game-type-list>
              <lbl-stakes-caption><pos x="10" y="150" w="180" h="18" abs="true"/></lbl-stakes-caption>
              <stakes-list><pos x="10" y="170" w="180" h="112" abs="true"/>)" +
                   kListCell + R"(</stakes-list>
              )" + std::string(own) +
                   R"(
              <lbl-bottom-anchor><pos x="10" y="480" w="180" h="10" abs="true"/></lbl-bottom-anchor>
            </)" + name +
                   ">";
        }
        xml += "</skin>";
        // 18 by 36 is two boxes of 18 by 18, one above the other; the scale test expects a single
        // box 18 high.
        skin.writePicture("checkbox.png", 18, 36, QColor(47, 168, 79));
        skin.loadLayout(xml.c_str());
        fixtureHost.createTopLevel(nullptr);
        fixtureHost.show(true);
        // The saved state outlives a test, so one that left the tables panel collapsed would make
        // the next start differently. The collapse test needs no saved value to see the expanded
        // default.
        Zevaz::cc::CAppSettings().remove("Lobby/FiltersVisibility/tables");
    }
    // The window goes while the skin, the counters and the base fixture still exist. Members are
    // destroyed only after this body has run.
    ~CombinedPanelsTest() override { fixtureHost.destroyWindow(); }

    // Creates a panel, has the host place it and shows its window. The result is null when the
    // host could not place it, so tests check it before use. The callbacks capture this fixture,
    // so the panel must be gone before the fixture is.
    template <class Panel>
    Panel* make() {
        // The panel is built here with its callbacks, and the factory given to the host merely
        // hands over this same object.
        auto* made = new Panel(
            model.get(), pump.get(), [this](TTFilter*) { ++changes; },
            [this](IFilterPanel*) { ++layouts; }, skin.loader());
        Zevaz::gui::IZevazPanel* placed = fixtureHost.createPanel(
            &fixtureHost, [made] { return made; }, true, false);
        if (placed)
            placed->panelForm().formWindow()->show(true);
        return dynamic_cast<Panel*>(placed);
    }
    // Reduces rows to their values, so a comparison covers which rows there are and their order,
    // but not their texts or marks.
    static std::vector<std::int32_t> values(const std::vector<CCombinedRow>& rows) {
        std::vector<std::int32_t> out;
        for (const CCombinedRow& row : rows)
            out.push_back(row.value);
        return out;
    }

    // Declared before the host on purpose: members are built in this order, and the host's
    // initialiser takes the address of this skin's loader.
    vztest::SkinFixture skin;
    // Counts the notifications that reach it by number. The tests wait for 63 after a tables
    // filter is edited and for 64 after a tournaments filter is.
    vztest::CRecordingHost fixtureHost{model.get(), pump.get(), "/host", &skin.loader()};
    // Calls of the filter-changed callback, summed over the panels a test makes.
    int changes = 0;
    // Calls of the layout-changed callback, made when a panel is collapsed or expanded.
    int layouts = 0;
};

// Reads the rows straight from the panel. A list with one real choice gets no all row; with more,
// a row of value 0 comes first and is checked while the set is empty.
TEST_F(CombinedPanelsTest, RowsFollowTheListsAndTheFilter) {
    // Loaded before the panel exists, so the seats 6 and 9 need no announcement here. Two counts
    // make three rows: 0, 6 and 9.
    model->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/><property-uint-list "
        "name=\"TableAllowedSeats\"><item value=\"6\"/><item value=\"9\"/></property-uint-list>"
        "</mini-config>");
    TTFilterTables filter("CombinedRows");
    filter.reset();
    auto* panel = make<TablesPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setFilter(&filter);
    // Before any games are offered the list is empty, without even the all row.
    EXPECT_TRUE(panel->rowsOf(CFilterCombinedPanelBase::kGameTypeList).empty());
    // The offered games are passed by address, so they are named locals that live until the panel
    // is removed.
    const std::vector<std::int32_t> one = {'H'};
    const std::vector<std::int32_t> three = {'H', 'O', 'S'};
    panel->setOfferedGameTypes(&one);
    EXPECT_EQ(values(panel->rowsOf(CFilterCombinedPanelBase::kGameTypeList)), one)
        << "a single game type has no all row";
    panel->setOfferedGameTypes(&three);
    EXPECT_EQ(values(panel->rowsOf(CFilterCombinedPanelBase::kGameTypeList)),
              (std::vector<std::int32_t>{0, 'H', 'O', 'S'}));
    EXPECT_EQ(panel->rowsOf(CFilterCombinedPanelBase::kGameTypeList)[0].text, "All games");
    // The stakes run downwards from 4 after the all row, so row n holds the value 5 - n: row 1 is
    // 4 and row 2 is 3. The click and collapse tests count on this order.
    EXPECT_EQ(values(panel->rowsOf(CFilterCombinedPanelBase::kStakesList)),
              (std::vector<std::int32_t>{0, 4, 3, 2, 1}));
    const auto players = panel->rowsOf(CTablesFilterCombinedPanel::kPlayersList);
    EXPECT_EQ(values(players), (std::vector<std::int32_t>{0, 6, 9}));
    EXPECT_EQ(players[0].text, "Any size");
    EXPECT_TRUE(players[0].checked);
    EXPECT_EQ(panel->rowsOf(CTablesFilterCombinedPanel::kHideOptionsList).size(), 2u);
    EXPECT_TRUE(panel->ownsStakesCriterion());
    remove(panel);
}

// Each game of the games list reads as the lists name it, in the player's language: the mixed
// game was "Mixed games" in German, its row taking the room's name of it.
TEST_F(CombinedPanelsTest, TheGamesListNamesEachGameInThePlayersLanguage) {
    // A named object, so the client's texts stay in place until the test ends; the rows below are
    // named from them.
    const vztest::CScopedClientTexts texts(vztest::inBuild(VZ_BASE_SKIN_CONTENT));
    TTFilterTables tables("CombinedGameNames");
    TTFilterTournaments tournaments("CombinedTournamentGameNames");
    auto* tablesPanel = make<TablesPanel>();
    auto* tournamentsPanel = make<TournamentsPanel>();
    // Checked before the languages are switched: a failure here returns at once and leaves the
    // language as it was.
    ASSERT_TRUE(tablesPanel && tournamentsPanel);
    tablesPanel->setFilter(&tables);
    tournamentsPanel->setFilter(&tournaments);
    const std::vector<std::int32_t> games = {'H', '#', 'N'};
    const struct {
        const char* language;
        std::vector<std::string> rows;
    } cases[] = {
        {"", {"All games", "Hold'em", "Mixed games", "Chinese Poker"}},
        {"de", {"Alle Spiele", "Hold'em", "Gemischte Spiele", "Chinesisches Poker"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The strings and the skins manager each keep a language, so both are switched, and before
        // the games are offered again and the rows read.
        globalStrings().setQualifier(c.language);
        Zevaz::gui::CClientSkinsManager::instance().setLanguage(c.language);
        // The element type is written out because the two pointers have different types, from
        // which a plain braced list cannot deduce one.
        for (CFilterCombinedPanelBase* panel :
             std::initializer_list<CFilterCombinedPanelBase*>{tablesPanel, tournamentsPanel}) {
            panel->setOfferedGameTypes(&games);
            std::vector<std::string> rows;
            for (const CCombinedRow& row : panel->rowsOf(CFilterCombinedPanelBase::kGameTypeList))
                rows.push_back(row.text.c_str());
            EXPECT_EQ(rows, c.rows);
        }
    }
    // Both language settings belong to the whole program, so later tests would read German texts
    // if they were not put back.
    globalStrings().setQualifier("");
    Zevaz::gui::CClientSkinsManager::instance().setLanguage("");
    remove(tablesPanel);
    remove(tournamentsPanel);
}

// The room's configuration arrives after the lobby made the panel: the seats list must show the
// room's seat counts once the configuration is announced, as ready (the client configuration)
// or as updated (the rules configuration).
TEST_F(CombinedPanelsTest, SeatsListFollowsAConfigurationThatComesAfterThePanel) {
    TTFilterTables filter("CombinedSeats");
    filter.reset();
    auto* panel = make<TablesPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setFilter(&filter);
    Zevaz::scl::ITouchedListView* seats = panel->list(CTablesFilterCombinedPanel::kPlayersList);
    ASSERT_NE(seats, nullptr);
    // The panel gives the list as an interface. The Qt view behind it is found by the control it
    // serves, because the test must see the rows on screen, not just those the panel would build.
    Zevaz::scl::QtTouchedListView* shown = nullptr;
    for (auto* view : fixtureHost.qtWidget()->findChildren<Zevaz::scl::QtTouchedListView*>())
        if (view->control() == seats)
            shown = view;
    ASSERT_NE(shown, nullptr);
    // One seat count is a single choice, so there is no all row, as with a single game type.
    EXPECT_EQ(values(panel->rowsOf(CTablesFilterCombinedPanel::kPlayersList)),
              (std::vector<std::int32_t>{6}))
        << "the built-in default before any configuration";

    // The cases run in turn on one panel, and each changes the number of rows: 1 becomes 3, then
    // 4. With an equal count the wait below would succeed on a view that had not been refilled.
    const struct {
        std::int32_t kind;
        const char* items;
        std::vector<std::int32_t> rows;
    } cases[] = {
        {Zevaz::cdm::ntReady, R"(<item value="6"/><item value="9"/>)", {0, 6, 9}},
        {Zevaz::cdm::ntConfigUpdated,
         R"(<item value="2"/><item value="6"/><item value="9"/>)",
         {0, 2, 6, 9}},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string(
                                    "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
                                    "<property-uint-list name=\"TableAllowedSeats\">") +
                                c.items + "</property-uint-list></mini-config>";
        // Loading alone already changes what rowsOf returns, since it reads the configuration at
        // the call. The shown list is checked after the announcement.
        model->clientConfig().loadText(xml.c_str());
        EXPECT_EQ(values(panel->rowsOf(CTablesFilterCombinedPanel::kPlayersList)), c.rows)
            << "rows are built from the configuration as it is now; kind " << c.kind;
        // The notification is handled through the event loop, so the view is given time to refill
        // instead of being read at once.
        post(c.kind);
        const int expected = static_cast<int>(c.rows.size());
        EXPECT_TRUE(vztest::processUntil([&] { return shown->itemCount() == expected; }))
            << "kind " << c.kind << " shows " << shown->itemCount() << " rows";
    }
    remove(panel);
}

// Follows a click through its stages: the filter changes at once, while the callback and the
// notification come later from the event loop. It then checks that a second click undoes the
// first.
TEST_F(CombinedPanelsTest, ClicksEditTheSetsAndTheAllRowOnAnEmptySetDoesNothing) {
    TTFilterTables filter("CombinedClicks");
    filter.reset();
    auto* panel = make<TablesPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setFilter(&filter);
    panel->clickRow(CFilterCombinedPanelBase::kStakesList, 0);  // all, already empty
    // Lets deferred work run first. Without it the two zeros below would hold even if a report
    // were on its way.
    vztest::settle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(fixtureHost.count(63), 0);

    panel->clickRow(CFilterCombinedPanelBase::kStakesList, 1);  // low
    // Row 1 holds the value 4, which the click puts into the empty set.
    EXPECT_EQ(filter.stakeTypes, (Zevaz::utils::TTSignedSet{4}));
    EXPECT_EQ(changes, 0) << "reported from a deferred task";
    ASSERT_TRUE(vztest::processUntil([&] { return changes == 1 && fixtureHost.count(63) == 1; }));
    // The set is no longer empty, so the all row loses its mark.
    EXPECT_FALSE(panel->rowsOf(CFilterCombinedPanelBase::kStakesList)[0].checked);
    // A second filter of the same name has its own memory, so finding 4 after load() shows that
    // the click was stored and not just held by the first filter.
    TTFilterTables saved("CombinedClicks");
    saved.load();
    EXPECT_EQ(saved.stakeTypes, (Zevaz::utils::TTSignedSet{4}));

    // The same row again takes 4 out. The set is empty once more, which checks the all row without
    // a click on it.
    panel->clickRow(CFilterCombinedPanelBase::kStakesList, 1);
    EXPECT_TRUE(filter.stakeTypes.empty());
    EXPECT_TRUE(panel->rowsOf(CFilterCombinedPanelBase::kStakesList)[0].checked);
    // This list has no all row: row 0 is already a choice, and it sets a flag of the filter
    // instead of editing a set.
    panel->clickRow(CTablesFilterCombinedPanel::kHideOptionsList, 0);
    EXPECT_TRUE(filter.hideFull);
    remove(panel);

    TTFilterTournaments tournaments("CombinedStates");
    tournaments.reset();
    auto* other = make<TournamentsPanel>();
    ASSERT_NE(other, nullptr);
    other->setFilter(&tournaments);
    EXPECT_TRUE(other->ownsSubTypeCriterion());
    // Row 1 of the states list holds 'G', and the click adds it to the set as a stakes row adds
    // its number.
    other->clickRow(CTournamentsFilterCombinedPanel::kStateList, 1);
    EXPECT_EQ(tournaments.tournamentStatesEx, (Zevaz::utils::TTSignedSet{'G'}));
    ASSERT_TRUE(vztest::processUntil([&] { return fixtureHost.count(64) >= 1; }))
        << fixtureHost.count(64);
    remove(other);
}

// The key's suffix is the last part of the layout path, cut at its first underscore or hyphen.
// From "/a/b-c_d" the last part is "b-c_d", which gives "/b"; "/plain" has nothing to cut and
// stays whole.
TEST_F(CombinedPanelsTest, VisibilityKeysTakeTheLayoutsFirstWord) {
    const struct {
        const char* path;
        const char* suffix;
    } cases[] = {{"/tables_filter_combined_panel", "/tables"},
                 {"/tournaments_filter_combined_panel", "/tournaments"},
                 {"/handhistory_filter_panel", "/handhistory"},
                 {"/a/b-c_d", "/b"},
                 {"/plain", "/plain"}};
    for (const auto& c : cases) {
        // The panel stands on the stack without a window and with empty callbacks, which is enough
        // for a question about its path.
        TablesPanel panel(model.get(), pump.get(), nullptr, nullptr, skin.loader(), c.path);
        EXPECT_EQ(panel.visibilityKeySuffix(), c.suffix) << c.path;
    }
}

// Collapses one panel, then makes a second that has nothing in common with the first but the saved
// setting.
TEST_F(CombinedPanelsTest, CollapsingIsSavedAndTheNextPanelStartsCollapsed) {
    TTFilterTables filter("CombinedCollapse");
    filter.reset();
    // Value 3 is row 2 of the stakes list, the row whose cell is examined below.
    filter.stakeTypes = {3};
    const std::vector<std::int32_t> offered = {'H', 'O'};
    auto* panel = make<TablesPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setFilter(&filter);
    panel->setOfferedGameTypes(&offered);
    EXPECT_TRUE(panel->loadExpandedState()) << "expanded when nothing is saved";
    EXPECT_TRUE(panel->isExpanded());
    panel->refresh();
    EXPECT_TRUE(panel->collapseButton().window().isVisible());
    EXPECT_FALSE(panel->expandButton().window().isVisible());
    // A checked row shows its mark and the list's marked-row colour.
    Zevaz::scl::ITouchedListView* stakes = panel->list(CFilterCombinedPanelBase::kStakesList);
    ASSERT_NE(stakes, nullptr);
    // The all row and the four stakes.
    EXPECT_EQ(panel->getItemCount(stakes), 5);
    Zevaz::scl::CTouchedListViewCellData medium;
    // Asks for the cell as the list would when drawing it. The row is in the filter's set, so it
    // must carry both the picture and the marked colour.
    panel->prepareCell(stakes, 2, 0, false, medium);
    EXPECT_EQ(medium.leftText, "Medium");
    EXPECT_FALSE(medium.rightImage.isNull());
    EXPECT_EQ(medium.leftTextColor, stakes->findStyle({}).selectedTextColor);
    screenshot(fixtureHost.qtWidget(), "filter_tables_combined_expanded.png");

    // Taken before the click, because the frame itself shrinks.
    const int height = panel->getFrameRect().h;
    panel->collapseButton().click();
    EXPECT_FALSE(panel->isExpanded());
    EXPECT_LT(panel->getFrameRect().h, height);
    // Exactly one call so far: neither creating the panel nor setting its filter and games counted
    // as a layout change.
    EXPECT_EQ(layouts, 1);
    EXPECT_TRUE(panel->expandButton().window().isVisible());
    // The default is the opposite of the expected value, so a setting that was not written fails
    // the check. The read after expanding uses false for the same reason.
    EXPECT_FALSE(Zevaz::cc::CAppSettings().getBool(panel->visibilityKey(), true));
    remove(panel);

    auto* next = make<TablesPanel>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->loadExpandedState());
    // The panel reports the saved state and its owner applies it. Toggling only when the two
    // differ keeps an already collapsed panel from being opened again.
    if (next->loadExpandedState() != next->isExpanded())
        next->toggleControlGroup(false);  // what the owner does after creating it
    EXPECT_FALSE(next->isExpanded());
    // Expanding must overwrite the saved false, or the next panel would start collapsed again.
    next->expandButton().click();
    EXPECT_TRUE(next->isExpanded());
    EXPECT_TRUE(Zevaz::cc::CAppSettings().getBool(next->visibilityKey(), false));
    remove(next);
}

// The rows' check boxes follow the rows when the window's scale makes them smaller, so that a
// box stays inside its row and the list (drawn at its own size it ran past both); at the
// layout's size and larger they keep the picture's own size.
TEST_F(CombinedPanelsTest, ARowsCheckBoxFitsItsRowAtEveryScale) {
    TTFilterTables filter("CombinedBoxes");
    filter.reset();
    // Marks one option, so the sizes are checked on a marked box as well.
    filter.hideFull = true;
    auto* panel = make<TablesPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setFilter(&filter);
    Zevaz::scl::ITouchedListView* options =
        panel->list(CTablesFilterCombinedPanel::kHideOptionsList);
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(panel->getItemCount(options), 2);
    const Zevaz::scl::CSize layout(420, 560);
    // Below the layout's size the box is 18 times the scale, rounded to the nearest pixel: 14.4
    // gives 14 and 10.8 gives 11. At 1.25 it would be 22.5 but stays 18. Returning to 1.0 after
    // 0.6 shows that the size is worked out from the picture, not from the last box.
    const struct {
        double scale;
        int box;
    } cases[] = {{0.8, 14}, {0.6, 11}, {1.0, 18}, {1.25, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        // The layout's own size is passed for every case, so the scales do not multiply. At 0.8
        // the second size is 336 by 448.
        options->scaleCells(layout,
                            Zevaz::scl::CSize(static_cast<int>(layout.w * c.scale),
                                              static_cast<int>(layout.h * c.scale)),
                            false);
        // Read after scaling, so the box's offset and the row's height belong to the same scale as
        // the picture.
        const Zevaz::scl::CTouchedListViewCellStyle& style = options->findStyle({});
        for (int row = 0; row < 2; ++row) {
            Zevaz::scl::CTouchedListViewCellData cell;
            panel->prepareCell(options, row, 0, false, cell);
            ASSERT_FALSE(cell.rightImage.isNull()) << "row " << row;
            EXPECT_EQ(cell.rightImage.width(), c.box) << "row " << row;
            EXPECT_EQ(cell.rightImage.height(), c.box) << "row " << row;
            // The offset counts too: at the layout's size 2 + 18 is 20, within the row's 22.
            EXPECT_LE(style.rightImage.position.y + cell.rightImage.height(), style.cellHeight)
                << "row " << row;
        }
    }
    remove(panel);
}

}  // namespace
