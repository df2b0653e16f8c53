// The view filter dialogs: OK writes what the dialog shows and announces it, Cancel writes
// nothing, the pot panel collapses by game type; and the panels no window opens yet.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "base/system/DateTime.h"
#include "filter_panels_fixture.h"
#include "lobby/filterpanels/DesignerFilterDialogs.h"
#include "lobby/filterpanels/SmallPanels.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"

namespace {

using namespace Zevaz::forms;
using vztest::FilterPanelsTest;
using Zevaz::utils::TTFilterSitAngGoTournaments;
using Zevaz::utils::TTFilterTables;
using Zevaz::utils::TTFilterTournaments;

// Adds one way to drive a modal dialog: the work is queued before the blocking call and runs
// inside the dialog's own event loop.
class ViewFilterDialogsTest : public FilterPanelsTest {
protected:
    // Runs the dialog modally; while it runs, `during` sees it, then it ends with `result`.
    static int run(CViewFilterSkinnableDialogBase& dialog, int result,
                   const std::function<void()>& during) {
        // The timer is set before doModal blocks, so it fires inside the dialog's loop. The dialog
        // is captured by reference, which holds because doModal returns before this function does;
        // `during` is copied.
        QTimer::singleShot(0, [&dialog, result, during] {
            if (during)
                during();
            // Reached even when an ASSERT in `during` fails, since that only returns from the
            // callback; without a click here doModal would keep waiting. Any result other than 1
            // means Cancel.
            if (result == 1)
                dialog.okButton().click();
            else
                dialog.cancelButton().click();
        });
        return dialog.doModal(nullptr, false);
    }
};

TEST_F(ViewFilterDialogsTest, OkWritesWhatTheDialogShowsAndCancelWritesNothing) {
    // The first list fills the seats combo and the third the speed combo, each behind a "not set"
    // entry: 2,6,9 gives four entries and 5,10 gives three.
    configure("2,6,9", nullptr, "5,10");
    TTFilterTables filter("ViewTables");
    filter.reset();
    filter.maxPlayersSet = {6};
    filter.baseTimeouts = {7};  // a speed the configuration does not offer
    // Cancel goes first on the same filter. Had it written anything, the OK run would open on 9
    // instead of 6 and its check for index 2 would fail.
    for (int result : {0, 1}) {
        SCOPED_TRACE(result);
        CTablesViewFilterSkinnableDialog dialog(model.get(), pump.get(), &filter, 'O');
        const int ended = run(dialog, result, [&] {
            CTablesViewFilterPanel* panel = dialog.filterPanel();
            ASSERT_NE(panel, nullptr);
            ASSERT_EQ(panel->seatsCombo().count(), 4) << "not set, 2, 6, 9";
            EXPECT_EQ(panel->seatsCombo().currentIndex(), 2);
            EXPECT_EQ(panel->speedCombo().count(), 3);
            EXPECT_EQ(panel->speedCombo().currentIndex(), 0) << "7 is not offered";
            panel->seatsCombo().setCurrentIndex(3);
            panel->hideFullBox().click();
            dialog.potPanel()->radio(3).click();  // pot limit
        });
        EXPECT_EQ(ended, result);
    }
    // The count below covers both runs, so a single announcement shows that Cancel made none.
    vztest::settle();
    EXPECT_EQ(filter.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{9}));
    EXPECT_TRUE(filter.baseTimeouts.empty()) << "7 showed as not set, which OK stores";
    EXPECT_TRUE(filter.hideFull);
    EXPECT_EQ(filter.potTypeAdvancedOption, 'P');
    EXPECT_EQ(host.count(63), 1) << "only the OK run announced";
}

TEST_F(ViewFilterDialogsTest, ThePotPanelCollapsesByGameType) {
    TTFilterTables filter("ViewCollapse");
    filter.reset();
    // Stays 'T' through the whole loop because each run ends with Cancel; the 'N' case relies on
    // it to find radio 6 checked.
    filter.potTypeAdvancedOption = 'T';
    // The four rows cover each combination of the two flags: whether the panel is shown does not
    // depend on whether its radios are the scoring ones. A null screenshot name means no picture
    // is taken.
    const struct {
        std::int32_t gameType;
        bool potShown;
        bool scoring;
        const char* screenshot;
    } cases[] = {{'H', false, false, "filter_tables_view_dialog_h.png"},
                 {'O', true, false, "filter_tables_view_dialog_o.png"},
                 {'N', true, true, nullptr},
                 {'F', false, true, nullptr}};
    // Each case overwrites the height of its kind, so the final comparison uses 'N' for expanded
    // and 'F' for collapsed.
    int expandedHeight = 0;
    int collapsedHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.gameType));
        CTablesViewFilterSkinnableDialog dialog(model.get(), pump.get(), &filter, c.gameType);
        run(dialog, 0, [&] {
            CTablesViewPotFilterPanel* pot = dialog.potPanel();
            ASSERT_NE(pot, nullptr);
            EXPECT_EQ(pot->isVisible(), c.potShown);
            // The radios of the other kind are hidden inside the panel.
            EXPECT_EQ(pot->radio(5).window().isVisible(), c.scoring);
            // Checked also while the whole panel is hidden: for 'H' the panel is not visible, yet
            // radio 1 must report visible. What is read here is the radio's own state, not whether
            // it can be seen on screen.
            EXPECT_EQ(pot->radio(1).window().isVisible(), !c.scoring);
            if (c.gameType == 'N') {
                EXPECT_TRUE(pot->radio(6).isChecked()) << "'T' is scoring 2-4";
            }
            (c.potShown ? expandedHeight : collapsedHeight) = dialog.getClientRect().h;
            if (c.screenshot)
                screenshot(dialog.qtWidget(), c.screenshot);
        });
    }
    EXPECT_LT(collapsedHeight, expandedHeight);
}

TEST_F(ViewFilterDialogsTest, TheSitAndGoPanelOffersTheAllowedNumbersOfPlayers) {
    // The sit and go panel takes the second list: 2,6,9 plus "not set" makes the four entries
    // expected below, while the first list would give two.
    configure("6", "2,6,9");
    TTFilterSitAngGoTournaments filter("ViewSitAndGo");
    filter.reset();
    filter.maxPlayersSet = {6};
    // The combo holds one choice, so it opens on 'H' and OK narrows the two stored types to that
    // one.
    filter.gameTypes = {'H', 'O'};
    filter.showReg = true;
    CSitAndGoViewFilterSkinnableDialog dialog(model.get(), pump.get(), false, &filter);
    bool showReg = false;
    run(dialog, 1, [&] {
        auto* panel = dynamic_cast<CSitAndGoViewFilterPanel*>(dialog.filterPanel());
        ASSERT_NE(panel, nullptr);
        // With a list of allowed numbers the combo takes the place of the free edit, which must
        // then be hidden.
        EXPECT_FALSE(panel->playersEdit().window().isVisible());
        ASSERT_EQ(panel->playersCombo().count(), 4);
        EXPECT_EQ(panel->playersCombo().currentIndex(), 2);
        EXPECT_EQ(panel->gameTypeCombo().itemData(panel->gameTypeCombo().currentIndex()), 'H');
        panel->playersCombo().setCurrentIndex(3);
        showReg = panel->isShowRegChecked();
    });
    vztest::settle();
    EXPECT_TRUE(showReg);
    EXPECT_EQ(filter.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{9}));
    EXPECT_EQ(filter.gameTypes, (Zevaz::utils::TTSignedSet{'H'})) << "the one shown";
    EXPECT_EQ(host.count(64), 1);
}

TEST_F(ViewFilterDialogsTest, TheTournamentsPanelHidesPlayMoneyForAMoneyTypeFilter) {
    TTFilterTournaments filter("ViewTournaments");
    filter.reset();
    // With useMoneyType set the play money box is hidden, and OK stores hidePlayMoney as false
    // although the filter came in with true.
    filter.useMoneyType = true;
    filter.hidePlayMoney = true;
    CTournamentsViewFilterSkinnableDialog dialog(model.get(), pump.get(), &filter);
    run(dialog, 1, [&] {
        ASSERT_NE(dialog.filterPanel(), nullptr);
        EXPECT_FALSE(dialog.filterPanel()->hidePlayMoneyBox().window().isVisible());
        dialog.filterPanel()->potRadio(1).click();
    });
    EXPECT_FALSE(filter.hidePlayMoney);
    EXPECT_EQ(filter.potTypes, (Zevaz::utils::TTSignedSet{'F'}));
}

// --- Panels no window opens yet ------------------------------------------------------------------

TEST_F(FilterPanelsTest, TheCalendarOpensOnTodayAndFollowsItsPages) {
    std::vector<std::string> picked;
    Zevaz::gui::CZevazDialogsHolder owner;
    // The all-zero date counts as no date, so the calendar opens on the current day.
    auto* calendar = place(new CCalendarPanel(
        model.get(), pump.get(), &owner, {}, "0000-00-00 00:00:00",
        [&](const kel::base::CStringUtf8& date) { picked.push_back(date.c_str()); }));
    ASSERT_NE(calendar, nullptr);
    const std::string today = Zevaz::utcNowAsString().c_str();
    // Only the first ten characters, the date itself, are compared, as the time of day moves on
    // between the two readings.
    EXPECT_EQ(std::string(calendar->date().c_str()).substr(0, 10), today.substr(0, 10));
    EXPECT_EQ(calendar->monthList().count(), 12);
    const int thisYear = std::stoi(today.substr(0, 4));
    EXPECT_EQ(calendar->yearList().itemData(calendar->yearList().count() - 1), thisYear);
    // Taken before paging, so that the expected month follows from it: 5 becomes 6, and 12 wraps
    // to 1 in the month list.
    const int month = calendar->calendar().monthShown();
    calendar->calendar().showNextMonth(true);
    EXPECT_EQ(calendar->monthList().itemData(calendar->monthList().currentIndex()),
              month == 12 ? 1 : month + 1);
    remove(calendar);
}

TEST_F(FilterPanelsTest, TheTableSearchEditWritesTheNameAtEveryChange) {
    int changes = 0;
    auto* search = place(new CTableSearchFilterPanel(model.get(), pump.get(),
                                                     [&](Zevaz::utils::TTFilter*) { ++changes; }));
    ASSERT_NE(search, nullptr);
    // What the edit reports after each change of its text.
    auto type = [&](const char* text) {
        // Sets the text and then calls the handler directly, so one call counts as one change: the
        // two calls after the filter is attached give exactly 2.
        search->nameEdit().window().setText(text);
        search->onEditTextChanged(&search->nameEdit());
    };
    type("ab");
    EXPECT_EQ(changes, 0) << "no filter yet";
    TTFilterTables filter("SearchTables");
    search->filter = &filter;
    type("a");
    type("ab");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(filter.tableNameText, "ab");
    // The panel refreshes `active` along with the text, so the stored flag must agree with what
    // the filter works out itself.
    EXPECT_EQ(filter.active, filter.isActive());
    type("");
    EXPECT_EQ(filter.tableNameText, "");
    remove(search);
}

// A widget of a form by its object name.
template <class Widget>
Widget* child(QObject& form, const char* name) {
    // findChild matches class and object name through the whole child tree, so a radio inside a
    // group box is found too.
    auto* found = form.findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST_F(FilterPanelsTest, TheFormDialogsShowTheFilterAndWriteItOnOk) {
    configure("2,6,9", nullptr, "5");
    TTFilterTables tables("FormTables");
    tables.reset();
    tables.maxPlayersSet = {6};
    CTablesViewFilterDialog holdem(model.get(), &tables, nullptr, 'H');
    // The forms in this test are not shown, so isVisible would be false for their children;
    // isVisibleTo asks whether the child would appear if the form did.
    EXPECT_FALSE(child<QGroupBox>(holdem, "m_stPotType")->isVisibleTo(&holdem));
    EXPECT_EQ(child<QPushButton>(holdem, "m_btnOk")->text(), "Set filter");
    EXPECT_EQ(child<QComboBox>(holdem, "m_cmbMaxPlayers")->currentIndex(), 2);
    CTablesViewFilterDialog chinese(model.get(), &tables, nullptr, 'N');
    EXPECT_TRUE(child<QRadioButton>(chinese, "m_rbScoring16")->isVisibleTo(&chinese));
    EXPECT_FALSE(child<QRadioButton>(chinese, "m_rbFixed")->isVisibleTo(&chinese));
    EXPECT_LT(holdem.height(), chinese.height());
    // This radio is stored as 'W', and position 1 of the players combo is 2, "not set" being
    // position 0.
    child<QRadioButton>(chinese, "m_rbScoring26")->setChecked(true);
    child<QComboBox>(chinese, "m_cmbMaxPlayers")->setCurrentIndex(1);
    child<QPushButton>(chinese, "m_btnOk")->click();
    EXPECT_EQ(chinese.result(), QDialog::Accepted);
    EXPECT_EQ(tables.potTypeAdvancedOption, 'W');
    EXPECT_EQ(tables.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{2}));

    TTFilterSitAngGoTournaments sitAndGo("FormSitAndGo");
    sitAndGo.reset();
    sitAndGo.maxPlayersSet = {12};
    CSitAndGoViewFilterDialog form(model.get(), &sitAndGo, false, nullptr);
    EXPECT_FALSE(child<QLineEdit>(form, "m_eMaxPlayers")->isVisibleTo(&form))
        << "the configuration lists the numbers";
    auto* players = child<QComboBox>(form, "m_cmbMaxPlayers");
    // Compared by the value kept with the entry, so the check holds wherever 12 stands in the
    // list.
    EXPECT_EQ(players->currentData().toInt(), 12);
    players->setCurrentIndex(4);  // not set, 2, 4, 6, 9
    child<QPushButton>(form, "m_btnCancel")->click();
    EXPECT_EQ(sitAndGo.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{12})) << "Cancel writes nothing";
    // Cancel left 12 in the filter, so a new form starts from the same state; this time position 4
    // reaches the filter as 9.
    CSitAndGoViewFilterDialog again(model.get(), &sitAndGo, false, nullptr);
    child<QComboBox>(again, "m_cmbMaxPlayers")->setCurrentIndex(4);
    child<QPushButton>(again, "m_btnOk")->click();
    EXPECT_EQ(sitAndGo.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{9}));

    TTFilterTournaments tournaments("FormTournaments");
    tournaments.reset();
    tournaments.potTypes = {'U'};
    CTournamentsViewFilterDialog scheduled(model.get(), &tournaments, nullptr);
    EXPECT_TRUE(child<QRadioButton>(scheduled, "m_rbUnlimited")->isChecked());
    EXPECT_EQ(child<QComboBox>(scheduled, "m_cmbSpeed")->count(), 2);
    // Checking this radio releases the unlimited one, so OK replaces 'U' with 'P' instead of
    // adding to the set.
    child<QRadioButton>(scheduled, "m_rbPotLimit")->setChecked(true);
    child<QPushButton>(scheduled, "m_btnOk")->click();
    EXPECT_EQ(tournaments.potTypes, (Zevaz::utils::TTSignedSet{'P'}));
}

}  // namespace
