// The criterion popups of the filter bars: check boxes over the filter's sets, the size popup's
// stretched background, the currency choices and closing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../skins/skin_fixture.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tables/TablesStore.h"
#include "filter_panels_fixture.h"
#include "game/history/GameHistory.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/filterpanels/CriterionPopups.h"
#include "lobby/filterpanels/CurrencyPanels.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::forms;
using vztest::FilterPanelsTest;
using Zevaz::scl::ICheckBox;
using Zevaz::utils::TTFilterTables;
using Zevaz::utils::TTFilterTournaments;
using Zevaz::utils::TTSignedSet;

// The case table's functions receive the fixture as a plain FilterPopupsTest reference, through
// which the base fixture's protected members cannot be reached. These public accessors open up
// what the popup constructors need.
class FilterPopupsTest : public FilterPanelsTest {
public:
    Zevaz::cdm::CClientDataModel* dm() { return model.get(); }
    Zevaz::cc::CNotificationPump* np() { return pump.get(); }
    Zevaz::gui::CZevazDialogsHolder* holder() { return &owner; }

protected:
    // Handed to each popup at construction. As a member of the derived fixture it is destroyed
    // before the base destroys the host window, so the tests remove their popups at the end of
    // their own bodies.
    Zevaz::gui::CZevazDialogsHolder owner;
};

// One popup under test: how to make it, the set it edits and how to find a value's box.
struct PopupCase {
    const char* name;
    // Returns a raw popup that has no window yet. It is passed straight to place(), which has the
    // host create it.
    std::function<CCriterionPopupBase*(FilterPopupsTest&, TTFilterTables&, TTFilterTournaments&)>
        make;
    // Returns a copy as signed integers, so that the signed and unsigned sets of the filters can
    // be compared by the same code.
    std::function<std::set<std::int32_t>(TTFilterTables&, TTFilterTournaments&)> set;
    std::function<ICheckBox*(CCriterionPopupBase&, std::int32_t)> box;  // 0: the all box
    // The two values clicked, in this order. Each needs a box in the popup, since the test asserts
    // that both are found.
    std::int32_t first;
    std::int32_t second;
};

// Translates the table's 0 to the all box's own key. The cast is to a reference, so a popup of
// another kind throws instead of returning null.
ICheckBox* fixedBox(CCriterionPopupBase& popup, std::int32_t value) {
    return dynamic_cast<CFixedCriterionPopup&>(popup).boxOf(
        value == 0 ? CFixedCriterionPopup::kAllBox : value);
}
// Finds a row by the number it shows, as the rows depend on the configured counts: 6 matches the
// box whose caption is "6". For 0 it takes the first box, whatever its caption says, and it
// returns null when no row matches.
template <class Popup>
ICheckBox* rowBox(CCriterionPopupBase& popup, std::int32_t value) {
    for (const auto& box : dynamic_cast<Popup&>(popup).checkBoxes()) {
        kel::base::CStringUtf8 text;
        box->window().getText(text);
        const bool any =
            value == 0 && box.get() == dynamic_cast<Popup&>(popup).checkBoxes().front().get();
        if (any || (value != 0 && text == CStringUtf8::fromInt32(value)))
            return box.get();
    }
    return nullptr;
}
// These boxes are told apart by control id: the base plus the game type's character code, so 'H'
// is the base plus 72 and the all box, value 0, is the base itself.
ICheckBox* gameTypeBox(CCriterionPopupBase& popup, std::int32_t value) {
    for (const auto& box : dynamic_cast<CGameTypeFilterPanel&>(popup).checkBoxes())
        if (box->window().controlId() == CGameTypeFilterPanel::kBoxIdBase + value)
            return box.get();
    return nullptr;
}
template <class Set>
std::set<std::int32_t> asInts(const Set& set) {
    return std::set<std::int32_t>(set.begin(), set.end());
}

TEST_F(FilterPopupsTest, EverySetPopupTogglesItsValuesAgainstTheAllBox) {
    // The table size popup builds its rows from this list, so it is set before any popup is made
    // and contains the 6 and 9 that the last case clicks.
    configure("2,6,9");
    // One row per popup, with the filter it edits, the set its clicks must change and the way to
    // find its boxes. All rows go through the same sequence of clicks below.
    const PopupCase cases[] = {
        {"blinds",
         [](FilterPopupsTest& t, TTFilterTables& tables, TTFilterTournaments&) {
             return new CTableBlindsFilterPanel(t.dm(), t.np(), t.holder(), &tables, "Blinds");
         },
         [](TTFilterTables& tables, TTFilterTournaments&) { return asInts(tables.stakeTypes); },
         fixedBox, 4, 3},
        {"table buy-in",
         [](FilterPopupsTest& t, TTFilterTables& tables, TTFilterTournaments&) {
             return new CTableBuyInFilterPanel(t.dm(), t.np(), t.holder(), &tables, "Buy-in");
         },
         [](TTFilterTables& tables, TTFilterTournaments&) { return asInts(tables.minBuyInTypes); },
         fixedBox, 1, 2},
        {"state",
         [](FilterPopupsTest& t, TTFilterTables&, TTFilterTournaments& tournaments) {
             return new CTournamentStateFilterPanel(t.dm(), t.np(), t.holder(), &tournaments,
                                                    "State");
         },
         [](TTFilterTables&, TTFilterTournaments& t) { return asInts(t.tournamentStatesEx); },
         fixedBox, 'R', 'N'},
        {"tournament buy-in",
         [](FilterPopupsTest& t, TTFilterTables&, TTFilterTournaments& tournaments) {
             return new CTournamentBuyInFilterPanel(t.dm(), t.np(), t.holder(), &tournaments,
                                                    "Buy-in");
         },
         [](TTFilterTables&, TTFilterTournaments& t) { return asInts(t.stakeTypes); }, fixedBox, 5,
         1},
        {"buy-in type",
         [](FilterPopupsTest& t, TTFilterTables&, TTFilterTournaments& tournaments) {
             return new CTournamentBuyInTypeFilterPanel(t.dm(), t.np(), t.holder(), &tournaments,
                                                        "Type");
         },
         [](TTFilterTables&, TTFilterTournaments& t) { return asInts(t.buyInTypes); }, fixedBox, 2,
         3},
        {"game type",
         [](FilterPopupsTest& t, TTFilterTables&, TTFilterTournaments& tournaments) {
             return new CGameTypeFilterPanel(t.dm(), t.np(), t.holder(), &tournaments, nullptr,
                                             "Game");
         },
         [](TTFilterTables&, TTFilterTournaments& t) { return asInts(t.gameTypes); }, gameTypeBox,
         'H', 'O'},
        {"table size",
         [](FilterPopupsTest& t, TTFilterTables& tables, TTFilterTournaments&) {
             return new CTableSizeFilterPanel(t.dm(), t.np(), t.holder(), &tables, "Seats");
         },
         [](TTFilterTables& tables, TTFilterTournaments&) { return asInts(tables.maxPlayersSet); },
         rowBox<CTableSizeFilterPanel>, 6, 9},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The filters load their sections here and save them when the iteration ends. Each case
        // finishes with an empty set, so the next one starts without a restriction, as its first
        // checks expect.
        TTFilterTables tables("PopupTables");
        TTFilterTournaments tournaments("PopupTournaments");
        CCriterionPopupBase* popup = place(c.make(*this, tables, tournaments));
        ASSERT_NE(popup, nullptr);
        // The caption given to the constructor is shown on the close button.
        EXPECT_EQ(vztest::text(popup->closeButton().window()), popup->caption().c_str());
        ICheckBox* all = c.box(*popup, 0);
        ICheckBox* first = c.box(*popup, c.first);
        ICheckBox* second = c.box(*popup, c.second);
        ASSERT_TRUE(all && first && second);
        // An empty set means no restriction, which the popup shows by checking the all box and
        // none of the values.
        EXPECT_TRUE(all->isChecked());
        EXPECT_FALSE(first->isChecked());

        first->click();
        second->click();
        // The clicks add up instead of replacing each other: blinds 4 and then 3 leave the set {3,
        // 4}. The first of them already takes the check off the all box.
        EXPECT_EQ(c.set(tables, tournaments), (std::set<std::int32_t>{c.first, c.second}));
        EXPECT_FALSE(all->isChecked());
        EXPECT_TRUE(first->isChecked() && second->isChecked());

        first->click();  // unchecking the last but one keeps the restriction
        EXPECT_EQ(c.set(tables, tournaments), (std::set<std::int32_t>{c.second}));
        second->click();  // the last value unchecked: no restriction, the all box again
        EXPECT_TRUE(c.set(tables, tournaments).empty());
        EXPECT_TRUE(all->isChecked());

        // The all box is clicked while one value is set, so this click has a restriction to remove
        // and a box to uncheck.
        first->click();
        all->click();
        EXPECT_TRUE(c.set(tables, tournaments).empty());
        EXPECT_TRUE(all->isChecked());
        EXPECT_FALSE(first->isChecked());
        all->click();  // a second click keeps it checked
        EXPECT_TRUE(all->isChecked());
        EXPECT_TRUE(c.set(tables, tournaments).empty());
        // The popup holds pointers to this iteration's filters, so it goes before they do.
        remove(popup);
    }
}

TEST_F(FilterPopupsTest, TheSatellitePopupStoresTheClickedChoiceAndCloses) {
    TTFilterTournaments tournaments("PopupSatellite");
    // This criterion is a single number, not a set, so the boxes act as radio buttons and choosing
    // one replaces the other.
    tournaments.satelliteType = 1;
    auto* popup = place(new CTournamentSatelliteFilterPanel(model.get(), pump.get(), &owner,
                                                            &tournaments, "Satellites"));
    ASSERT_NE(popup, nullptr);
    // Showing the panel starts a slide. It is ended at once so that the hidden state checked below
    // depends on the clicks and not on an animation still running.
    popup->showPanel();
    endSlide(popup);
    ASSERT_TRUE(popup->boxOf(1)->isChecked());
    EXPECT_FALSE(popup->boxOf(0)->isChecked());
    popup->boxOf(1)->click();  // the checked radio reports nothing
    EXPECT_FALSE(popup->isPanelHidden());
    // A different choice is written to the filter and the popup closes itself in the same click.
    // The test does not have to end the hiding slide to see it as hidden.
    popup->boxOf(2)->click();
    EXPECT_EQ(tournaments.satelliteType, 2);
    EXPECT_TRUE(popup->isPanelHidden());
    remove(popup);
}

TEST_F(FilterPopupsTest, TheStatePopupWithoutItsSitAndGoNodeKeepsAStoredSitAndGoState) {
    vztest::SkinFixture skin;
    skin.writePicture("bg.png", 160, 120, QColor(42, 48, 56));
    // The layout has nodes for the all box and five states but none for the sit-and-go state,
    // which is the situation under test.
    skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
        <host><pos x="0" y="0" w="400" h="300"/><img src="bg.png"/></host>
        <tournament_state_panel><pos x="0" y="0" w="160" h="160"/>
          <st_checkboxes_bg><pos x="0" y="0" w="160" h="160" abs="true"/></st_checkboxes_bg>
          <btn_close><pos x="0" y="0" w="160" h="20" abs="true"/></btn_close>
          <chk_all><pos x="0" y="20" w="160" h="20" abs="true"/></chk_all>
          <chk_late_registration><pos x="0" y="40" w="160" h="20" abs="true"/></chk_late_registration>
          <chk_in_1_hour><pos x="0" y="60" w="160" h="20" abs="true"/></chk_in_1_hour>
          <chk_in_1_day><pos x="0" y="80" w="160" h="20" abs="true"/></chk_in_1_day>
          <chk_running><pos x="0" y="100" w="160" h="20" abs="true"/></chk_running>
          <chk_completed><pos x="0" y="120" w="160" h="20" abs="true"/></chk_completed>
        </tournament_state_panel></skin>)");
    // Both this host and the popup take their resources from the fixture skin's loader. The skin
    // is declared first, so it outlives them.
    vztest::CRecordingHost fixtureHost(model.get(), pump.get(), "/host", &skin.loader());
    fixtureHost.createTopLevel(nullptr);
    // Redirects the popup's resource lookups from the base skin to the test's own layout. The
    // loader is dereferenced without a check, so it must be assigned before createPanel builds the
    // window.
    struct OnFixture : CTournamentStateFilterPanel {
        using CTournamentStateFilterPanel::CTournamentStateFilterPanel;
        Zevaz::gui::CResLoader& getResLoader() const override { return *loader; }
        Zevaz::gui::CResLoader* loader = nullptr;
    };
    TTFilterTournaments tournaments("PopupStates");
    tournaments.tournamentStatesEx = {'N'};
    auto* made = new OnFixture(model.get(), pump.get(), &owner, &tournaments, "State");
    made->loader = &skin.loader();
    Zevaz::gui::IZevazPanel* popup = fixtureHost.createPanel(
        &fixtureHost, [made] { return made; }, true, false);
    ASSERT_NE(popup, nullptr);
    // Without a node there is no box for 'N', so a caller of boxOf has to expect null for a state
    // the skin leaves out.
    EXPECT_EQ(made->boxOf('N'), nullptr);
    ASSERT_NE(made->boxOf('R'), nullptr);
    // No visible box accounts for the stored 'N', but the set is not empty, so the all box must
    // stay unchecked.
    EXPECT_FALSE(made->boxOf(CFixedCriterionPopup::kAllBox)->isChecked());
    made->boxOf('R')->click();
    // The click adds 'R' to the set that was stored. A popup that rebuilt the set from its visible
    // boxes would lose the 'N' here.
    EXPECT_EQ(tournaments.tournamentStatesEx, (TTSignedSet{'N', 'R'}));
    // The all box clears the states without a box as well, so the player can still get rid of
    // them.
    made->boxOf(CFixedCriterionPopup::kAllBox)->click();
    EXPECT_TRUE(tournaments.tournamentStatesEx.empty());
    // The popup is removed before its host window is destroyed, and both go while the filter and
    // the skin are still alive.
    remove(popup);
    fixtureHost.destroyWindow();
}

TEST_F(FilterPopupsTest, ThePressOutsideTheBackgroundClosesAPopup) {
    TTFilterTables tables("PopupPress");
    auto* popup =
        place(new CTableBlindsFilterPanel(model.get(), pump.get(), &owner, &tables, "Blinds"));
    ASSERT_NE(popup, nullptr);
    popup->showPanel();
    endSlide(popup);
    const Zevaz::scl::CPosition inside = popup->background().window().getFrameRect();
    // The first point lies 4 to the right of and 40 below the background's top left corner, so the
    // press must leave the popup open.
    popup->onMousePress(Zevaz::scl::CPoint(inside.left() + 4, inside.top() + 40), true, false);
    EXPECT_FALSE(popup->isPanelHidden());
    // This point is 5 past the right edge while its height still falls within the background, so
    // the horizontal position alone puts it outside.
    popup->onMousePress(Zevaz::scl::CPoint(inside.right() + 5, inside.top() + 4), true, false);
    EXPECT_TRUE(popup->isPanelHidden());
    // Closing by a press outside finishes with result 0.
    EXPECT_EQ(popup->modalResult(), 0);
    remove(popup);
}

TEST_F(FilterPopupsTest, TheSizePopupStretchesItsBackgroundByOneRowPerBox) {
    // Two counts and the any box make three rows, which the expected sizes below rest on.
    configure("6,9");
    vztest::SkinFixture skin;
    skin.writePicture("host.png", 400, 300, QColor(42, 48, 56));
    skin.writePicture("rows.png", 160, 30, QColor(60, 70, 80));
    // The background picture is 30 high, a row is 20 high and the fillet starts at y 96. The popup
    // itself is 250 high, which leaves room below the background for the last press.
    skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
        <host><pos x="0" y="0" w="400" h="300"/><img src="host.png"/></host>
        <table_size_panel><pos x="10" y="10" w="200" h="250"/>
          <st_checkboxes_bg><pos x="0" y="100" abs="true"/><img src="rows.png"/></st_checkboxes_bg>
          <st_checkboxes_bg_sliding_fillet><pos x="0" y="96" w="160" h="4" abs="true"/></st_checkboxes_bg_sliding_fillet>
          <st_row><pos x="0" y="0" w="160" h="20" abs="true"/></st_row>
          <btn_close><pos x="4" y="104" w="150" h="20" abs="true"/></btn_close>
          <chk_table_size1><pos x="4" y="130" w="150" h="20" abs="true"/></chk_table_size1>
          <chk_table_size2><pos x="4" y="150" w="150" h="20" abs="true"/></chk_table_size2>
          <chk_table_size3><pos x="4" y="170" w="150" h="20" abs="true"/></chk_table_size3>
        </table_size_panel></skin>)");
    vztest::CRecordingHost fixtureHost(model.get(), pump.get(), "/host", &skin.loader());
    fixtureHost.createTopLevel(nullptr);
    struct OnFixture : CTableSizeFilterPanel {
        using CTableSizeFilterPanel::CTableSizeFilterPanel;
        Zevaz::gui::CResLoader& getResLoader() const override { return *loader; }
        Zevaz::gui::CResLoader* loader = nullptr;
    };
    TTFilterTables tables("PopupSizes");
    auto* made = new OnFixture(model.get(), pump.get(), &owner, &tables, "Seats");
    // Has to be set before createPanel, which reads the layout through it.
    made->loader = &skin.loader();
    Zevaz::gui::IZevazPanel* popup = fixtureHost.createPanel(
        &fixtureHost, [made] { return made; }, true, false);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(made->checkBoxes().size(), 3u);
    // The picture's 30 plus three rows of 20 make 90.
    EXPECT_EQ(made->background().window().getFrameRect().h, 90);
    // The fillet moves up by the height the background gained, 3 * 20 = 60, so it ends at 36.
    EXPECT_EQ(made->slidingFillet().control().position().y, 96 - 60);
    // A press below the stretched background closes the popup.
    made->onMousePress(Zevaz::scl::CPoint(20, 245), true, false);
    EXPECT_TRUE(made->isPanelHidden());
    remove(popup);
    fixtureHost.destroyWindow();
}

// With the base skin, every row of both size popups lies wholly on the popup's background, the
// last one too, for as many counts as the skin lays out rows.
TEST_F(FilterPopupsTest, EverySizeRowLiesOnTheBackgroundOfTheBaseSkin) {
    // Five counts and the any box give the six rows expected of the tables popup. No player counts
    // are configured, so the sit-and-go popup falls back to its nine defaults and has ten.
    configure("2,3,4,6,9");
    TTFilterTournaments::tournamentsInstance();
    TTFilterTables tables("PopupSizesOnSkin");
    Zevaz::utils::TTFilterSitAngGoTournaments sitAndGo("PopupSitAndGoOnSkin");
    // Both popups are created while this table is filled, so they exist side by side in the host.
    // A failed creation shows up as a null pointer, which the loop asserts on.
    const struct {
        const char* name;
        CTableSizePopupBase* popup;
        std::size_t rows;
    } cases[] = {
        {"tables",
         place(new CTableSizeFilterPanel(model.get(), pump.get(), &owner, &tables, "Seats")), 6},
        {"sit-and-go",
         place(new CSitAndGoTableSizeFilterPanel(model.get(), pump.get(), &owner, &sitAndGo,
                                                 "Players")),
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.popup, nullptr);
        ASSERT_EQ(c.popup->checkBoxes().size(), c.rows);
        const Zevaz::scl::CPosition background = c.popup->background().window().getFrameRect();
        for (const auto& box : c.popup->checkBoxes()) {
            const Zevaz::scl::CPosition frame = box->window().getFrameRect();
            // The whole frame is checked, not just its center: top and bottom must stay within the
            // background, and the bottom must also fit the popup's own height, beyond which it
            // would be cut off.
            EXPECT_GE(frame.top(), background.top()) << vztest::text(box->window());
            EXPECT_LE(frame.bottom(), background.bottom()) << vztest::text(box->window());
            EXPECT_LE(frame.bottom(), c.popup->formWindow()->getFrameRect().h)
                << vztest::text(box->window());
        }
        remove(c.popup);
    }
}

TEST_F(FilterPopupsTest, TheSitAndGoSizePopupBuildsEveryConfiguredCount) {
    TTFilterTournaments::tournamentsInstance();
    Zevaz::utils::TTFilterSitAngGoTournaments sitAndGo("PopupSitAndGo");
    auto* popup = place(
        new CSitAndGoTableSizeFilterPanel(model.get(), pump.get(), &owner, &sitAndGo, "Players"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->checkBoxes().size(), 10u) << "the any box and the nine default counts";
    EXPECT_EQ(vztest::text(popup->checkBoxes()[9]->window()), "90");
    // Index 0 is the any box, so index 3 is the third count, which is 6 among the defaults. Index
    // 9 is the last of them, 90.
    popup->checkBoxes()[3]->click();
    EXPECT_EQ(sitAndGo.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{6}));
    remove(popup);
}

TEST_F(FilterPopupsTest, TheSitAndGoSizePopupBuildsTheCountsPastTheRowsTheSkinLaysOut) {
    // Fifteen counts from the room; the base skin lays out ten rows (the any box and nine).
    configure("6", "2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    TTFilterTournaments::tournamentsInstance();
    Zevaz::utils::TTFilterSitAngGoTournaments sitAndGo("PopupSitAndGoRows");
    // Set before the popup is built, so that the box for 16 has to come up checked although its
    // row lies beyond those of the skin.
    sitAndGo.maxPlayersSet = {16};
    auto* popup = place(
        new CSitAndGoTableSizeFilterPanel(model.get(), pump.get(), &owner, &sitAndGo, "Players"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->checkBoxes().size(), 16u) << "the any box and every count";
    // The counts start at 2 on index 1, so index n shows n + 1: index 15 is 16, and index 2,
    // clicked further down, is 3.
    EXPECT_EQ(vztest::text(popup->checkBoxes()[15]->window()), "16");
    EXPECT_TRUE(popup->checkBoxes()[15]->isChecked()) << "the stored count shows";
    // Every box has a row of its own inside the stretched background and the popup, which grow
    // for the rows past the skin's, one under the other.
    const Zevaz::scl::CPosition background = popup->background().window().getFrameRect();
    int lastTop = -1;
    for (const auto& box : popup->checkBoxes()) {
        const Zevaz::scl::CPosition frame = box->window().getFrameRect();
        EXPECT_TRUE(background.contains(frame.center())) << vztest::text(box->window());
        EXPECT_LE(frame.bottom(), popup->formWindow()->getFrameRect().h)
            << "inside the popup: " << vztest::text(box->window());
        // Each row must start at least its own height below the previous one: with rows 20 high
        // and the last top at 40, the next must be at 60 or lower. The start value of -1 asks the
        // first row for a top of at least its height less one.
        EXPECT_GE(frame.top(), lastTop + frame.h) << vztest::text(box->window());
        lastTop = frame.top();
    }
    popup->checkBoxes()[2]->click();  // 3 joins 16
    EXPECT_EQ(sitAndGo.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{3, 16}));
    popup->checkBoxes()[15]->click();  // a count past the skin's rows can be taken out
    EXPECT_EQ(sitAndGo.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{3}));
    remove(popup);
}

// --- Currencies ------------------------------------------------------------------------------

class CurrencyPanelsTest : public FilterPopupsTest {
protected:
    // Puts three active currencies into the model, with ids 1 to 3, before the test body builds a
    // panel. Their letters are what the filters store, and their names are what the buttons and
    // boxes show.
    CurrencyPanelsTest() {
        std::uint32_t id = 0;
        for (auto [letter, name] : {std::pair<std::int32_t, const char*>{'R', "Dollars"},
                                    {'f', "Fun chips"},
                                    {'g', "Gold"}}) {
            Zevaz::CCurrencyInfo info;
            info.id = ++id;
            info.moneyType = letter;
            info.name = name;
            info.setFlag(Zevaz::CCurrencyInfo::kActive, true);
            model->currencies().applyCurrency(info);
        }
    }
};

TEST_F(CurrencyPanelsTest, TheRowShowsTheFilterWithoutWritingItAndAClickWrites) {
    TTFilterTournaments tournaments("CurrencyRow");
    // The letter is one for which the row has a button, so handing the filter over has nothing to
    // correct.
    tournaments.moneyType = 'R';
    tournaments.useMoneyType = true;
    int changes = 0;
    // The callback counts the reported changes, which separates a row that merely shows the filter
    // from one that writes to it.
    auto* row = place(new CCurrencyFilterPanel(
        model.get(), pump.get(), model->currencies(), [&](Zevaz::utils::TTFilter*) { ++changes; },
        "/tournaments_filter_panel"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->buttons().size(), 2u) << "all and R, as the skin lays them out";
    EXPECT_EQ(vztest::text(row->buttons()[0]->window()), "All");
    EXPECT_EQ(vztest::text(row->buttons()[1]->window()), "Dollars");
    row->setTournamentsFilter(&tournaments);
    EXPECT_EQ(row->checkedMoneyType(), 'R');

    // A currencies update rebuilds the row and shows the filter again, writing nothing.
    tournaments.moneyType = 'g';  // no button for it: nothing checked, nothing written
    Zevaz::cdm::CNotification update(78);
    // The notification is handed directly to the row, so the refresh is done when the call
    // returns. Unlike setTournamentsFilter, a refresh does not move an unmatched letter to another
    // button.
    row->onNotification(&update);
    EXPECT_EQ(row->checkedMoneyType(), 0);
    EXPECT_EQ(tournaments.moneyType, 'g');
    tournaments.moneyType = 'R';
    Zevaz::cdm::CNotification changed(64);
    row->onNotification(&changed);
    // The row follows the letter changed behind its back, which shows that the refresh reads the
    // filter again instead of keeping its earlier check.
    EXPECT_EQ(row->checkedMoneyType(), 'R');
    EXPECT_EQ(changes, 0);

    row->buttons()[0]->click();
    // The all button stores '_' and switches the criterion off with it, and the callback reports
    // one change for the click.
    EXPECT_EQ(tournaments.moneyType, '_');
    EXPECT_FALSE(tournaments.useMoneyType);
    EXPECT_TRUE(tournaments.active);
    EXPECT_EQ(changes, 1);
    row->buttons()[0]->click();  // already the checked one
    EXPECT_EQ(changes, 1);
    remove(row);
}

TEST_F(CurrencyPanelsTest, ARowWithoutTheFiltersMoneyTypeChoosesItsFirstButton) {
    TTFilterTournaments tournaments("CurrencyRowFallback");
    // The constructor loads what an earlier run may have saved in this section, so the filter is
    // reset before the unmatched letter is set.
    tournaments.reset();
    tournaments.moneyType = 'g';  // no button for it
    tournaments.useMoneyType = true;
    int changes = 0;
    auto* row = place(new CCurrencyFilterPanel(
        model.get(), pump.get(), model->currencies(), [&](Zevaz::utils::TTFilter*) { ++changes; },
        "/tournaments_filter_panel"));
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->buttons().empty());
    // The button's tag starts with its money type letter. Reading it from the skin avoids assuming
    // which button comes first, and the unsigned cast keeps a character above 127 from turning
    // negative.
    const std::int32_t first =
        static_cast<unsigned char>(row->buttons().front()->window().controlTag().c_str()[0]);
    row->setTournamentsFilter(&tournaments);
    EXPECT_EQ(row->checkedMoneyType(), first);
    EXPECT_EQ(tournaments.moneyType, first);
    // If the first button is the one for all, its letter '_' means no money type and the criterion
    // must be off. With any other letter it must be on.
    EXPECT_EQ(tournaments.useMoneyType, first != '_');
    EXPECT_TRUE(tournaments.active);
    EXPECT_EQ(changes, 1);
    // A second filter over the same section reads the store while the first is still alive. The
    // value can't come from the first one's destructor, so the row itself must have saved it.
    TTFilterTournaments stored("CurrencyRowFallback");
    stored.load();
    EXPECT_EQ(stored.moneyType, first) << "saved";

    // Shown again, the filter now has its button: nothing more is written.
    row->setTournamentsFilter(&tournaments);
    EXPECT_EQ(changes, 1);
    remove(row);
}

TEST_F(CurrencyPanelsTest, TheAlternatePopupStopsAtTheRowsTheSkinLaysOut) {
    // Six named currencies in the tables list; the base skin lays out four rows.
    std::uint32_t id = 10;
    for (std::int32_t letter : {'h', 'i', 'j'}) {
        Zevaz::CCurrencyInfo info;
        info.id = ++id;
        info.moneyType = letter;
        info.name = (std::string("Coin ") + static_cast<char>(letter)).c_str();
        info.setFlag(Zevaz::CCurrencyInfo::kActive, true);
        model->currencies().applyCurrency(info);
    }
    // The popup offers the money types found in the tables list, so each of the six letters needs
    // a table. The ids run from 1 to 6.
    std::vector<Zevaz::CTableInfo> tables;
    for (std::int32_t letter : {'R', 'f', 'g', 'h', 'i', 'j'}) {
        Zevaz::CTableInfo table;
        table.tableId = static_cast<std::uint32_t>(tables.size() + 1);
        table.GT = 'H';
        table.MT = letter;
        tables.push_back(table);
    }
    model->tablesStore().applyTables(tables, 0, false);
    TTFilterTables filter("CurrencyPopupRows");
    filter.moneyType = 'R';
    auto* popup = place(new CCurrencyFilterAlternatePanel(model.get(), pump.get(), &owner,
                                                          Zevaz::forms::currencySourcesOf(*model),
                                                          &filter, "Money", 0));
    ASSERT_NE(popup, nullptr);
    // All six letters are known to the popup, but boxes are made only for the four rows of the
    // skin. Code that pairs the two must not assume equal sizes.
    EXPECT_EQ(popup->moneyTypes().size(), 6u);
    ASSERT_EQ(popup->checkBoxes().size(), 4u);
    const Zevaz::scl::CPosition background = popup->background().window().getFrameRect();
    for (const auto& box : popup->checkBoxes())
        EXPECT_TRUE(background.contains(box->window().getFrameRect().center()))
            << vztest::text(box->window());
    remove(popup);
}

TEST_F(CurrencyPanelsTest, TheAlternatePopupOffersTheListsMoneyTypesAndMatchesByLetter) {
    std::vector<Zevaz::CTableInfo> tables(3);
    // The letters are out of order on purpose: the popup sorts them by character code, 'R' (82),
    // 'f' (102), 'q' (113).
    const std::int32_t letters[] = {'f', 'R', 'q'};  // 'q' has no currency
    for (std::size_t i = 0; i < tables.size(); ++i) {
        tables[i].tableId = static_cast<std::uint32_t>(i + 1);
        tables[i].GT = 'H';
        tables[i].MT = letters[i];
    }
    model->tablesStore().applyTables(tables, 0, false);
    TTFilterTables filter("CurrencyPopup");
    // A currency of the model that no table uses, so the popup has to replace it when it is built.
    filter.moneyType = 'g';
    auto* popup = place(new CCurrencyFilterAlternatePanel(model.get(), pump.get(), &owner,
                                                          Zevaz::forms::currencySourcesOf(*model),
                                                          &filter, "Gold", 0));
    ASSERT_NE(popup, nullptr);
    // A letter without a currency still counts as a money type of the list but gets no box, hence
    // three letters and two boxes.
    EXPECT_EQ(popup->moneyTypes(), (std::set<std::int32_t>{'R', 'f', 'q'}));
    ASSERT_EQ(popup->checkBoxes().size(), 2u);
    EXPECT_EQ(vztest::text(popup->checkBoxes()[0]->window()), "Dollars");
    // 'g' is not in the list: the lowest letter held takes its place, saved at once.
    EXPECT_EQ(filter.moneyType, 'R');
    EXPECT_TRUE(filter.useMoneyType);
    TTFilterTables stored("CurrencyPopup");
    // The qualified call bypasses the override and runs the base class's load. The popup's filter
    // is still alive, so the value found here was written when the popup was built.
    stored.TTFilter::load();  // as stored: a tables filter's own load takes the room's default
    EXPECT_EQ(stored.moneyType, 'R');
    EXPECT_TRUE(popup->checkBoxes()[0]->isChecked());
    // Index 1 is 'f', the second letter in order. The click replaces the money type, as a filter
    // holds one letter and not a set, and closes the popup.
    popup->checkBoxes()[1]->click();
    EXPECT_EQ(filter.moneyType, 'f');
    EXPECT_TRUE(filter.useMoneyType);
    EXPECT_TRUE(popup->isPanelHidden());
    remove(popup);
}

}  // namespace
