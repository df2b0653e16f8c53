// The lobby lists' filter bars: captions, one popup at a time, saving and reporting, the hide
// boxes' notifications, and what the main lobby reads of them.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>

#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "filter_panels_fixture.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/filterpanels/CriterionPopups.h"
#include "lobby/filterpanels/CurrencyPanels.h"
#include "lobby/filterpanels/FilterBars.h"
#include "skins/managers/SkinsManagers.h"
#include "tests/support/qt/CutCaptions.h"

namespace {

using namespace Zevaz::forms;
using vztest::FilterPanelsTest;
using Zevaz::utils::TTFilter;
using Zevaz::utils::TTFilterSitAngGoTournaments;
using Zevaz::utils::TTFilterTables;
using Zevaz::utils::TTFilterTournaments;

// Places bars in the base fixture's host and records the filters they report. A test clicks a
// bar's own buttons and boxes, waits for what is deferred, and then compares the filter in memory,
// its stored copy, the captions and the host's notifications.
class FilterBarsTest : public FilterPanelsTest {
protected:
    // The result can be null, which the tests check. The callback writes into this fixture, so a
    // bar has to be removed before the test ends.
    template <class Bar>
    Bar* placeBar() {
        return place(new Bar(model.get(), pump.get(), Zevaz::forms::currencySourcesOf(*model),
                             [this](TTFilter* changed) { reported.push_back(changed); }));
    }
    // Lets the open popup of the bar close and the bar learn of it.
    static bool popupGone(CFilterBarBase& bar) {
        // The slide is ended before the wait and again on each pass, and the popup is asked for
        // anew every time, because the bar drops it while events are handled. The result is false
        // if the popup is still there when the wait gives up.
        if (bar.popup())
            endSlide(bar.popup());
        return vztest::processUntil([&] {
            if (bar.popup())
                endSlide(bar.popup());
            return bar.popup() == nullptr;
        });
    }

    // One entry for each report, in order, from every bar of the test. A count taken after a
    // second bar was used includes the first bar's reports.
    std::vector<TTFilter*> reported;
};

// Expected game names come from the same converter as the captions, so the cases test order and
// joining, not the wording.
std::string gameText(std::int32_t letter) {
    return gameTypeConverter().byValue(letter).text.c_str();
}

// The bars are not placed in a window here: the caption methods need just the filter, so each case
// edits a filter and reads the text back.
TEST_F(FilterBarsTest, CaptionsSummariseTheSetsInAscendingOrder) {
    CTablesFilterPanel tables(model.get(), pump.get(), Zevaz::forms::currencySourcesOf(*model),
                              nullptr);
    CTournamentsFilterPanel tournaments(model.get(), pump.get(),
                                        Zevaz::forms::currencySourcesOf(*model), nullptr);
    CRapidTableFilterPanel rapid(model.get(), pump.get(), Zevaz::forms::currencySourcesOf(*model),
                                 nullptr);
    // The filter is still null at this point, and the summaries must cope with that.
    EXPECT_EQ(tables.blindsSummaryText(), "Blinds: ") << "no filter: the key around nothing";
    EXPECT_EQ(tables.currencyText(), "");

    TTFilterTables table("CaptionTables");
    TTFilterTournaments tournament("CaptionTournaments");
    tables.filter = &table;
    rapid.filter = &table;
    tournaments.filter = &tournament;
    // An edit, the caption to read after it and the text it must give. Both functions capture the
    // bars and filters by reference, so they see the state at the time they are called.
    struct Case {
        std::function<void()> edit;
        std::function<std::string()> caption;
        std::string expected;
    };
    // Texts are joined in the set's ascending order, with a separator put in front of an entry
    // when something is already written. A value without a text adds nothing itself but still gets
    // its separator, which explains the expected captions that end in one.
    const std::vector<Case> cases = {
        {[&] { table.stakeTypes = {}; },
         [&]() -> std::string { return tables.blindsSummaryText().c_str(); }, "Blinds: All blinds"},
        {[&] {
             // Given as 4 then 1, read as 1 then 4: Ultra comes before Low.
             table.stakeTypes = {4, 1};
         },
         [&]() -> std::string { return tables.blindsSummaryText().c_str(); }, "Blinds: Ultra, Low"},
        {[&] { table.stakeTypes = {7}; },
         [&]() -> std::string { return tables.blindsSummaryText().c_str(); }, "Blinds: "},
        {[&] {
             // Ultra is written first, so the value 7 brings a separator and then no text.
             table.stakeTypes = {1, 7};
         },
         [&]() -> std::string { return tables.blindsSummaryText().c_str(); }, "Blinds: Ultra, "},
        {[&] { table.minBuyInTypes = {3}; },
         [&]() -> std::string { return tables.buyInSummaryText().c_str(); }, "Medium"},
        {[&] {
             // The order in the braces has no effect: the set gives 2, 6 and 9.
             table.maxPlayersSet = {9, 2, 6};
         },
         [&]() -> std::string { return tables.playersSummaryText().c_str(); }, "2, 6, 9"},
        {[&] { table.maxPlayersSet = {}; },
         [&]() -> std::string { return tables.playersSummaryText().c_str(); }, "Any size"},
        {[&] { table.moneyType = 0; },
         [&]() -> std::string { return tables.currencyText().c_str(); }, "Play money"},
        {[&] { table.moneyType = 'R'; },
         [&]() -> std::string { return tables.currencyText().c_str(); },
         moneyTypeConverter().byValue('R').text.c_str()},
        {[&] { table.gameTypes = {}; },
         [&]() -> std::string { return rapid.gameTypeSummaryText().c_str(); }, "Any game"},
        {[&] {
             // Letters sort by their codes, so 'H' precedes 'O' although it is given second.
             table.gameTypes = {'O', 'H'};
         },
         [&]() -> std::string { return rapid.gameTypeSummaryText().c_str(); },
         gameText('H') + ", " + gameText('O')},
        {[&] { tournament.tournamentStatesEx = {'G'}; },
         [&]() -> std::string { return tournaments.buttonSummary("/btn_state").c_str(); }, ""},
        {[&] {
             // 'D' sorts before 'G', so Completed is written first and 'G' adds only the
             // separator.
             tournament.tournamentStatesEx = {'D', 'G'};
         },
         [&]() -> std::string { return tournaments.buttonSummary("/btn_state").c_str(); },
         "Completed, "},
        {[&] {
             // Here 'G' comes first and writes nothing, so 'R' finds an empty text and no
             // separator appears.
             tournament.tournamentStatesEx = {'G', 'R'};
         },
         [&]() -> std::string { return tournaments.buttonSummary("/btn_state").c_str(); },
         "Running"},
        {[&] {
             // 2 is High and 5 is Freeroll in this caption, and the key stands once in front of
             // both.
             tournament.stakeTypes = {5, 2};
         },
         [&]() -> std::string { return tournaments.buttonSummary("/btn_buy_in").c_str(); },
         "Buy-in: High, Freeroll"},
        {[&] { tournament.satelliteType = 2; },
         [&]() -> std::string { return tournaments.buttonSummary("/btn_satellite").c_str(); },
         "Satellites only"},
    };
    // The cases run in order over shared filters, and an edit stays in place for those after it.
    // The number in a failure message counts from 0.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].edit();
        EXPECT_EQ(cases[i].caption(), cases[i].expected) << "case " << i;
    }
}

// A click in the blinds popup changes the filter in memory. Storing it, reporting it and renewing
// the button's caption wait until the popup closes, and here a click on another button closes it.
TEST_F(FilterBarsTest, OnePopupAtATimeAndItsCloseSavesAndReportsOnce) {
    TTFilterTables filter("BarTables");
    filter.reset();
    auto* bar = placeBar<CTablesFilterPanel>();
    ASSERT_NE(bar, nullptr);
    bar->setFilter(&filter);
    // Setting the filter already refreshes the captions; an empty stakes set reads as all blinds.
    EXPECT_EQ(vztest::text(bar->barButton("/btn_blinds")->window()), "Blinds: All blinds");
    EXPECT_TRUE(bar->ownsCurrencyCriterion()) << "the base skin's currencies button";
    EXPECT_TRUE(bar->usesCurrencyButton());

    bar->barButton("/btn_blinds")->click();
    auto* blinds = dynamic_cast<CFixedCriterionPopup*>(bar->popup());
    ASSERT_NE(blinds, nullptr);
    EXPECT_EQ(blinds->getParent(true), &host) << "the popup floats over the lobby";
    // The box is chosen by the value it stands for, not by its position.
    blinds->boxOf(4)->click();
    EXPECT_TRUE(reported.empty()) << "the popup edits in memory only";

    bar->barButton("/btn_buy_in")->click();  // closes the blinds popup, opens nothing
    // The closing takes time, so the bar still has its popup right after the click.
    ASSERT_TRUE(popupGone(*bar));
    // Gives a second report the chance to arrive, so that the comparison below means exactly one.
    vztest::settle();
    EXPECT_EQ(reported, std::vector<TTFilter*>{&filter});
    EXPECT_EQ(vztest::text(bar->barButton("/btn_blinds")->window()), "Blinds: Low");
    EXPECT_EQ(host.count(63), 0) << "closing a popup posts nothing";

    // What was saved is what a restart reads.
    TTFilterTables reread("BarTables");
    // A separate filter of the same name reads the stored values, so the first filter's memory
    // cannot satisfy the check.
    reread.load();
    EXPECT_EQ(reread.stakeTypes, (Zevaz::utils::TTSignedSet{4}));
    remove(bar);
}

// A box on the bar acts at once, without a popup: the filter is changed and reported within the
// click, while the notification arrives later.
TEST_F(FilterBarsTest, AHideBoxSavesReportsAndPostsExactlyOneNotification) {
    TTFilterTables filter("BarHide");
    filter.reset();
    auto* bar = placeBar<CTablesFilterPanel>();
    ASSERT_NE(bar, nullptr);
    bar->setFilter(&filter);
    ASSERT_NE(bar->barCheckBox("/chk_hide_empty_tables"), nullptr);
    bar->barCheckBox("/chk_hide_empty_tables")->click();
    EXPECT_TRUE(filter.hideEmpty);
    // Checked before any waiting, so the report must have come from the click itself.
    EXPECT_EQ(reported.size(), 1u);
    ASSERT_TRUE(vztest::processUntil([&] { return host.count(63) >= 1; }));
    // The wait ends at the first notification; settling then lets a duplicate show up before the
    // exact count.
    vztest::settle();
    EXPECT_EQ(host.count(63), 1);
    TTFilterTables reread("BarHide");
    reread.load();
    EXPECT_TRUE(reread.hideEmpty);

    // The twins report but post nothing.
    auto* chinese = placeBar<CChineseTablesFilterPanel>();
    // A second bar over the same filter and in the same host, so the counts continue from 1.
    ASSERT_NE(chinese, nullptr);
    chinese->setFilter(&filter);
    chinese->barCheckBox("/chk_hide_full_tables")->click();
    EXPECT_TRUE(filter.hideFull);
    EXPECT_EQ(reported.size(), 2u);
    // The count must stay where it was, which proves something only once pending events have been
    // handled.
    vztest::settle();
    EXPECT_EQ(host.count(63), 1);
    remove(chinese);
    remove(bar);
}

// The game-type popup stores its choice at the click, unlike the blinds popup, which waits for its
// closing. The bar's caption is read after the popup has gone.
TEST_F(FilterBarsTest, TheFastFoldBarEditsGameTypesThroughTheTablesPopup) {
    TTFilterTables filter("BarRapid");
    filter.reset();
    auto* bar = placeBar<CRapidTableFilterPanel>();
    ASSERT_NE(bar, nullptr);
    bar->setFilter(&filter);
    // This bar's layout lacks the box, and the lookup answers with null instead of failing.
    EXPECT_EQ(bar->barCheckBox("/chk_hide_play_money_tables"), nullptr);
    bar->barButton("/btn_game_type")->click();
    auto* popup = dynamic_cast<CGameTypeFilterPanel*>(bar->popup());
    ASSERT_NE(popup, nullptr);
    // The popup is the one with the tables' layout, so its choices are edited in a tables filter.
    EXPECT_EQ(popup->getLayoutPath(), "/table_game_type_panel");
    popup->checkBoxes().front()->click();
    EXPECT_EQ(filter.gameTypes, (Zevaz::utils::TTSignedSet{'H'}));
    // Read while the popup is still open, which separates storing at the click from storing at the
    // close.
    TTFilterTables saved("BarRapid");
    saved.load();
    EXPECT_EQ(saved.gameTypes, (Zevaz::utils::TTSignedSet{'H'})) << "saved at the click";
    popup->closePanel(0);
    ASSERT_TRUE(popupGone(*bar));
    EXPECT_EQ(vztest::text(bar->barButton("/btn_game_type")->window()), gameText('H'));
    remove(bar);
}

// A button whose caption names its criterion stands without a label saying it again.
TEST_F(FilterBarsTest, NoButtonRepeatsItsLabel) {
    // Compares the start of each button's caption with the label beside it, on the three bars at
    // once.
    TTFilterTables table("RepeatTables");
    TTFilterTournaments tournament("RepeatTournaments");
    TTFilterSitAngGoTournaments sitAndGo("RepeatSitAndGo");
    std::vector<CFilterBarBase*> bars = {placeBar<CTablesFilterPanel>(),
                                         placeBar<CTournamentsFilterPanel>(),
                                         placeBar<CSitAndGoTournamentsFilterPanel>()};
    // Assigning the field draws nothing, so the loop below calls refreshFromFilter before it reads
    // any text.
    bars[0]->filter = &table;
    bars[1]->filter = &tournament;
    bars[2]->filter = &sitAndGo;
    const std::pair<const char*, const char*> pairs[] = {{"/lbl_buy_in", "/btn_buy_in"},
                                                         {"/lbl_players", "/btn_players"},
                                                         {"/lbl_state", "/btn_state"},
                                                         {"/lbl_game_type", "/btn_game_type"}};
    for (CFilterBarBase* bar : bars) {
        ASSERT_NE(bar, nullptr);
        bar->refreshFromFilter();
        for (const auto& [label, button] : pairs) {
            SCOPED_TRACE(std::string(bar->getLayoutPath().c_str()) + button);
            Zevaz::scl::IStatic* shown = bar->barLabel(label);
            Zevaz::scl::IButton* named = bar->barButton(button);
            // A bar's layout need not have both controls of a pair; where one is absent there is
            // nothing to compare.
            if (!shown || !named)
                continue;
            const std::string labelText = vztest::text(shown->window());
            const std::string buttonText = vztest::text(named->window());
            // The label's text up to its colon: "Buy-in:" gives "Buy-in". Without a colon the
            // whole text is taken.
            std::string word = labelText.substr(0, labelText.find(':'));
            // rfind from position 0 tests whether the caption starts with the word. "Buy-in: High"
            // beside the label "Buy-in:" would fail, and "Medium" would pass. An empty word starts
            // every text, so it is left out.
            EXPECT_FALSE(!word.empty() && buttonText.rfind(word, 0) == 0)
                << labelText << " | " << buttonText;
        }
    }
    for (CFilterBarBase* bar : bars)
        remove(bar);
}

// The middle, in the bar, of the rows where a widget draws its words: light pixels (the
// labels' grey, the buttons' white) over its darker ground. -1 without any.
int wordsMiddle(QWidget* widget) {
    // Scans the drawn picture row by row, and one light pixel is enough to count a row. The result
    // is relative to the widget's parent, so two results compare only for widgets with the same
    // parent. With words on rows 5 to 14 of a widget at y 30 it is 30 + 19 / 2, which is 39.
    const QImage image = widget->grab().toImage();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 140) {
                // top keeps the first light row while bottom moves on to the latest. The break
                // then skips the rest of the row.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? -1 : widget->y() + (top + bottom) / 2;
}

// A label before a button ("Seats:", "Money:") reads on the button's line: its words have the
// same middle as the button's. The labels' words stood at the top of their boxes, above the
// buttons' words.
TEST_F(FilterBarsTest, EveryLabelReadsOnItsButtonsLine) {
    // Measures the words as drawn instead of the boxes, because two boxes on one line can still
    // hold their texts at different heights.
    TTFilterTables table("LineTables");
    TTFilterTournaments tournament("LineTournaments");
    TTFilterSitAngGoTournaments sitAndGo("LineSitAndGo");
    TTFilterTables rapid("LineRapid");
    std::vector<CFilterBarBase*> bars = {
        placeBar<CTablesFilterPanel>(), placeBar<CTournamentsFilterPanel>(),
        placeBar<CSitAndGoTournamentsFilterPanel>(), placeBar<CRapidTableFilterPanel>()};
    // In the order of bars: the loop pairs them by index.
    TTFilter* filters[] = {&table, &tournament, &sitAndGo, &rapid};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ASSERT_NE(bars[i], nullptr);
        bars[i]->filter = filters[i];
        bars[i]->refreshFromFilter();
    }
    const std::pair<const char*, const char*> pairs[] = {{"/lbl_buy_in", "/btn_buy_in"},
                                                         {"/lbl_players", "/btn_players"},
                                                         {"/lbl_state", "/btn_state"},
                                                         {"/lbl_game_type", "/btn_game_type"}};
    // Counts the pairs really compared. Absent controls are skipped, so without this count the
    // test would pass with nothing measured.
    int checked = 0;
    // The assertions inside return from this lambda alone, so a failed pair does not stop the
    // others from being measured.
    const auto sameLine = [&](Zevaz::scl::IStatic* label, Zevaz::scl::IButton* button) {
        if (!label || !button)
            return;
        ++checked;
        const int words = wordsMiddle(label->window().qtWidget());
        const int buttonWords = wordsMiddle(button->window().qtWidget());
        // A negative middle means no light pixels were found, and comparing it would say nothing
        // about the line.
        ASSERT_GE(words, 0) << vztest::text(label->window());
        ASSERT_GE(buttonWords, 0) << vztest::text(button->window());
        // One pixel of difference is allowed, since halving the rows in wordsMiddle rounds down.
        EXPECT_LE(std::abs(words - buttonWords), 1) << vztest::text(label->window());
    };
    for (CFilterBarBase* bar : bars) {
        ASSERT_NE(bar, nullptr);
        SCOPED_TRACE(bar->getLayoutPath().c_str());
        for (const auto& [label, button] : pairs)
            sameLine(bar->barLabel(label), bar->barButton(button));
        // The currency pair has accessors of its own, so it is not in the table of paths.
        sameLine(bar->currenciesLabel(), bar->currenciesButton());
    }
    EXPECT_GE(checked, 6);
    for (CFilterBarBase* bar : bars)
        remove(bar);
}

// Every bar reads whole in English and German: its boxes, labels and captions over the
// filters' first state ("Spielgeld ausbl…" and "Jede Gr…" were cut on the sit-and-go bar).
TEST_F(FilterBarsTest, EveryBarReadsWholeInEnglishAndGerman) {
    // Each language gets new filters and new bars, placed after the switch, so their texts are
    // made in that language.
    for (const char* language : {"", "de"}) {
        SCOPED_TRACE(language);
        globalStrings().setQualifier(language);
        Zevaz::gui::CClientSkinsManager::instance().setLanguage(language);
        TTFilterTables table("WholeTables");
        TTFilterTables chinese("WholeChinese");
        TTFilterTables rapid("WholeRapid");
        TTFilterTournaments tournament("WholeTournaments");
        TTFilterSitAngGoTournaments sitAndGo("WholeSitAndGo");
        std::vector<CFilterBarBase*> bars = {
            placeBar<CTablesFilterPanel>(), placeBar<CChineseTablesFilterPanel>(),
            placeBar<CRapidTableFilterPanel>(), placeBar<CTournamentsFilterPanel>(),
            placeBar<CSitAndGoTournamentsFilterPanel>()};
        // Matches bars by index, the Chinese and fast fold bars each with a tables filter of their
        // own.
        TTFilter* filters[] = {&table, &chinese, &rapid, &tournament, &sitAndGo};
        for (std::size_t i = 0; i < bars.size(); ++i) {
            ASSERT_NE(bars[i], nullptr);
            bars[i]->filter = filters[i];
            bars[i]->refreshFromFilter();
        }
        vztest::settle();
        // Looks through the whole host. Joining the cut texts makes a failure name them, and an
        // empty string means that none was cut.
        EXPECT_EQ(vztest::cutTexts(host.qtWidget()).join("; ").toStdString(), "");
        // The bars go before the next language, or the host would still hold the previous
        // language's texts when it is searched.
        for (CFilterBarBase* bar : bars)
            remove(bar);
    }
    // The language applies to the whole program, so it is put back for the tests that follow.
    globalStrings().setQualifier("");
    Zevaz::gui::CClientSkinsManager::instance().setLanguage("");
}

// The lobby asks a bar which criteria it owns. The tournaments bar and the sit-and-go bar answer
// differently about themselves, and the answers depend on the controls the skin gives them.
TEST_F(FilterBarsTest, TheTournamentBarsAnswerWhatTheLobbyLeavesToThem) {
    TTFilterTournaments filter("BarTournaments");
    TTFilterSitAngGoTournaments sitAndGo("BarSitAndGo");
    auto* tournaments = placeBar<CTournamentsFilterPanel>();
    auto* sng = placeBar<CSitAndGoTournamentsFilterPanel>();
    ASSERT_TRUE(tournaments && sng);
    tournaments->setFilter(&filter);
    sng->setFilter(&sitAndGo);
    EXPECT_TRUE(tournaments->ownsStakesCriterion());
    EXPECT_FALSE(tournaments->ownsNameCriterion()) << "the base skin has no name edit here";
    EXPECT_TRUE(tournaments->ownsCurrencyCriterion()) << "its embedded currency row";
    // The currency choice is a row inside this bar, where the tables bar has a button that opens a
    // popup.
    ASSERT_NE(tournaments->currencyPanel(), nullptr);
    EXPECT_FALSE(sng->ownsNameCriterion());
    EXPECT_TRUE(sng->isSitAndGoFilter());
    EXPECT_FALSE(tournaments->isSitAndGoFilter());

    // The players button of this bar opens the table size popup, which stays open during the click
    // on the box below.
    sng->barButton("/btn_players")->click();
    EXPECT_NE(dynamic_cast<CSitAndGoTableSizeFilterPanel*>(sng->popup()), nullptr);
    sng->barCheckBox("/chk_hide_play_money_tables")->click();
    // Tournament filters are announced with 64, where the tables bar posts 63.
    ASSERT_TRUE(vztest::processUntil([&] { return host.count(64) >= 1; }));
    EXPECT_TRUE(sitAndGo.hidePlayMoney);

    // Removed first, together with its popup, so that the picture below shows the tournaments bar
    // alone.
    remove(sng);
    tournaments->barButton("/btn_state")->click();
    ASSERT_NE(tournaments->popup(), nullptr);
    // Ends the opening slide, so the picture shows the popup in its final place.
    endSlide(tournaments->popup());
    screenshot(host.qtWidget(), "filter_tournaments_bar_state_popup.png");
    remove(tournaments);
}

// Makes a picture of the bar with two stakes chosen, so the popup opens with boxes already checked
// and the caption lists both.
TEST_F(FilterBarsTest, TheTablesBarWithItsBlindsPopupOverTheLobby) {
    TTFilterTables filter("BarShot");
    filter.reset();
    filter.stakeTypes = {3, 4};
    filter.moneyType = 'R';
    auto* bar = placeBar<CTablesFilterPanel>();
    ASSERT_NE(bar, nullptr);
    bar->setFilter(&filter);
    bar->barButton("/btn_blinds")->click();
    ASSERT_NE(bar->popup(), nullptr);
    // Without this the picture could catch the popup halfway through its slide.
    endSlide(bar->popup());
    screenshot(host.qtWidget(), "filter_tables_bar_blinds_popup.png");
    // The popup is still open here and goes with its bar, before the local filter they edit.
    remove(bar);
}

}  // namespace
