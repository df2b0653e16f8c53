// The info panels of a tournament lobby on the base skin, with the data model's clock held
// still: level countdowns, stacks over the tables, the player's rank trend, the structure rows.

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <limits>
#include <string>

#include <functional>

#include "config/MiniConfig.h"
#include "controls/progress/ProgressBar.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "panels_fixture.h"
#include "tests/support/qt/CutCaptions.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/info/InfoPanels.h"

namespace vztest::infopanels {

using kel::base::CStringUtf8;
using Zevaz::moneyText;
using Zevaz::forms::ITournamentLobbyInfoPanel;
using Zevaz::forms::ITournamentLobbyInfoPanelBase;

// Drives the five info panels of a tournament lobby and reads back the texts, row visibility and
// progress bar they end up with. A test fills a tournament record, puts it in the data model with
// store(), places a panel through placeInfo() and reads its rows by skin key with text() and
// shown(). After a later change of the model the tests call info().refresh(), or fire the refresh
// timer by hand, before they read again. As the clock does not move, a countdown is brought to a
// given point by backdating the moment the level info was received.
constexpr std::uint32_t kId = 501;

// The panel under test is kept in m_placed, and info(), text() and shown() go through it. They
// need a successful placeInfo() first, and after a second placeInfo() they read the newer panel.
class InfoPanelsTest : public vztest::PanelsTest {
protected:
    // C++ runs this before the base fixture's destructor, so the members the base owns have not
    // been destroyed yet when the panel is taken out.
    ~InfoPanelsTest() override {
        if (m_placed)
            remove(m_placed->panel());
    }

    // Makes the panel inside the callback that place() takes. The callback can return just the
    // general panel interface, so the concrete type is carried out through the captured variable
    // and callers get at members such as progressBar().
    template <class Panel>
    Panel* placeInfo(const char* path = "") {
        Panel* made = nullptr;
        place([&]() -> Zevaz::gui::IZevazPanel* {
            made = Panel::create(0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()),
                                 kId, path);
            return made ? made->panel() : nullptr;
        });
        // A failed create() leaves null here too: the destructor then removes nothing, and a
        // test's ASSERT_NE stops it before info() dereferences the pointer.
        m_placed = made;
        return made;
    }
    ITournamentLobbyInfoPanelBase& info() { return m_placed->info(); }
    CStringUtf8 text(const char* key) {
        Zevaz::scl::IStatic* label = info().rowLabel(key);
        return label ? label->window().text() : CStringUtf8("<none>");
    }
    // Reads the label's own hidden state, so a row counts as shown even while the panel's parents
    // are not on screen. A missing row counts as not shown.
    bool shown(const char* key) {
        Zevaz::scl::IStatic* label = info().rowLabel(key);
        return label && !label->window().isHidden();
    }
    static CStringUtf8 chips(std::int64_t amount) { return moneyText(amount, 'T'); }

    ITournamentLobbyInfoPanel* m_placed = nullptr;
};

// Times are seconds left at the moment of receipt, less the age of the info, and stop at 0. With
// 300 left and an age of 100, 200 remain, which reads "3m 20s". During a break the level's own
// time stands still, so 300 stays "5m", and the resume time runs instead: 120 - 100 gives "ends in
// 20s".
TEST_F(InfoPanelsTest, LevelCountdowns) {
    auto& t = tournament(kId, 'R');
    // The full length of a level and so the bar's maximum. It stays 300 in the "overdue" case,
    // where the level info itself says just 5 seconds were left.
    t.lvlTime = 300;
    store(t);
    auto* panel = placeInfo<Zevaz::forms::ITournamentLobbyLevelInfoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(info().panelDisplayState(), 'R');
    const struct {
        const char* what;
        bool onBreak;
        std::int32_t levelTime, breakTime, resumeTime, age;
        const char* nextLevel;
        const char* breakLeft;  // null: hidden
        int barValue;
    } cases[] = {
        {"playing", false, 300, 0, 0, 100, "3m 20s", nullptr, 100},
        {"playing before a break", false, 300, 600, 0, 100, "3m 20s", "in 8m 20s", 100},
        {"on break", true, 300, 600, 120, 100, "5m", "ends in 20s", 0},
        {"overdue", false, 5, 0, 0, 10, "0s", nullptr, 300},
        {"break overdue", true, 300, 0, 30, 40, "5m", "ends in 0s", 0},
    };
    for (const auto& c : cases) {
        record.tournamentFlags = c.onBreak ? Zevaz::tournament_flags::kOnBreak : 0;
        store(record);
        Zevaz::CTournamentLevelInfo level;
        // Levels count from 0 here: 4 is shown as "Level 5", and the level after it as "Level 6
        // in".
        level.level = 4;
        level.smallBlind = 100;
        level.bigBlind = 200;
        level.ante = 0;
        level.nextSmallBlind = 150;
        level.nextBigBlind = 300;
        level.nextAnte = 25;
        level.levelTime = c.levelTime;
        level.breakTime = c.breakTime;
        level.resumeTime = c.resumeTime;
        // Backdating replaces waiting: an age of 100 makes the info look received 100 seconds
        // before the fixed clock.
        level.receivedAt = static_cast<std::uint32_t>(now() - c.age);
        model->tournamentsStore().setLevelInfo(kId, level);
        // The one-second tick, through the timer seam.
        Zevaz::scl::IWindow* window = panel->panel()->panelForm().formWindow();
        // Checked first because the timer found is handed straight to onTimer(). Without a running
        // timer the countdown would stand still in the real window.
        ASSERT_NE(window->findTimer(ITournamentLobbyInfoPanelBase::kRefreshTimerId), nullptr);
        window->onTimer(window->findTimer(ITournamentLobbyInfoPanelBase::kRefreshTimerId));
        EXPECT_EQ(text("st-next-level-left"), c.nextLevel) << c.what;
        EXPECT_EQ(shown("st-break-time-left"), c.breakLeft != nullptr) << c.what;
        EXPECT_EQ(shown("st-cap-break-time-left"), c.breakLeft != nullptr) << c.what;
        if (c.breakLeft) {
            EXPECT_EQ(text("st-break-time-left"), c.breakLeft) << c.what;
        }
        Zevaz::scl::IProgressBar* bar = panel->progressBar();
        EXPECT_EQ(bar->maximum(), 300) << c.what;
        // The bar shows the time played, the maximum less what is left: 300 - 200 = 100, and 300 -
        // 0 = 300 once overdue. On a break the whole level is still ahead, so it is 0.
        EXPECT_EQ(bar->value(), c.barValue) << c.what;
    }
    EXPECT_EQ(text("st-cap-next-level-left"), "Level 6 in");
    EXPECT_EQ(dynamic_cast<Zevaz::gui::IZevazDialog*>(panel->panel())->getCaption(), "Level 5");
    // The caption shown follows the level as the rows do.
    QString caption;
    // The caption label is not asked for through rowLabel() but found among the application's
    // widgets by the end of its skin path. If none matches, the string stays empty and the
    // comparison below fails.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* child : top->findChildren<QWidget*>())
            if (child->property("skinPath")
                    .toString()
                    .endsWith("/tournamentlevelinfopanel/st-caption"))
                if (Zevaz::scl::IWindow* label = Zevaz::scl::IWindow::fromQObject(child))
                    caption = QString::fromUtf8(label->text().c_str());
    EXPECT_EQ(caption, "Level 5");
    EXPECT_EQ(text("st-blinds"), chips(100) + " / " + chips(200));
    EXPECT_EQ(text("st-ante"), chips(0));  // shown also when 0
    EXPECT_EQ(text("st-next-ante"), chips(25));
    EXPECT_FALSE(shown("st-unit-cost"));
    EXPECT_EQ(text("st-starting-stack"), chips(100000));

    // Chinese poker shows unit costs in place of blinds.
    record.GT = 'N';
    store(record);
    info().refresh();
    EXPECT_FALSE(shown("st-blinds"));
    EXPECT_FALSE(shown("st-cap-blinds"));
    // The unit costs come from the small blinds of the level info, 100 now and 150 next; the big
    // blinds play no part.
    EXPECT_EQ(text("st-unit-cost"), chips(100));
    EXPECT_EQ(text("st-next-unit-cost"), chips(150));

    // Registering: only the starting stack; the level caption without a number.
    record.state = 'G';
    store(record);
    info().refresh();
    for (const char* key : {"st-next-level-left", "st-break-time-left", "st-blinds", "st-ante",
                            "st-unit-cost", "st-next-ante"})
        EXPECT_FALSE(shown(key)) << key;
    EXPECT_TRUE(shown("st-starting-stack"));
    EXPECT_TRUE(panel->progressBar()->control().controlWindow()->isHidden());
    EXPECT_EQ(dynamic_cast<Zevaz::gui::IZevazDialog*>(panel->panel())->getCaption(), "Level");
}

// The players list's chips are the stacks: a table's record holds the stacks of the last
// state heard of it (here one player's, all three figures alike), and the sum of amounts
// from the server saturates instead of wrapping to a negative average.
TEST_F(InfoPanelsTest, StacksAreThoseOfThePlayersInPlay) {
    auto& t = tournament(kId, 'R');
    store(t);
    Zevaz::CTableInfo table;
    table.tableId = 11;
    table.tour = kId;
    model->tablesStore().applyTableInfo(table);
    model->tablesStore().setStateCash(11, 860, 860, 860);
    model->tournamentsStore().setTableIds(kId, {11});
    // An outLevel of -1 marks a player still in play; another value is the level he went out at.
    // The ids count up from 101 so that no two rows are the same player.
    const auto players = [this](std::vector<std::pair<std::int64_t, std::int32_t>> rows) {
        std::vector<Zevaz::CPlayerInTournamentInfo> list;
        std::uint32_t id = 100;
        for (const auto& [cash, outLevel] : rows) {
            Zevaz::CPlayerInTournamentInfo p;
            p.id = ++id;
            p.nick = "p";
            p.tournamentId = kId;
            p.cash = cash;
            p.outLevel = outLevel;
            list.push_back(p);
        }
        model->tournamentsStore().setPlayers(kId, list, true);
    };
    // The two eliminated players must not count: with their zero stacks the smallest would be 0
    // and the average 1800 / 4 = 450 instead of 1800 / 2 = 900. The largest, 940, shows that the
    // list wins over the table's 860.
    players({{940, -1}, {0, 2}, {860, -1}, {0, 1}});
    placeInfo<Zevaz::forms::ITournamentLobbyStacksInfoPanel>();
    ASSERT_NE(m_placed, nullptr);
    EXPECT_EQ(text("st-largest"), chips(940));
    EXPECT_EQ(text("st-smallest"), chips(860));
    EXPECT_EQ(text("st-average"), chips(900));

    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Two's complement wrapping would turn this sum into -2 and the average into -1. Held at the
    // maximum, the sum divided by two players gives kMax / 2.
    players({{kMax, -1}, {kMax, -1}});
    info().refresh();
    EXPECT_EQ(text("st-average"), chips(kMax / 2));
    // Without players in play, the tables' figures, summed the same way.
    players({});
    model->tablesStore().setStateCash(11, 1, kMax, kMax);
    Zevaz::CTableInfo second = table;
    second.tableId = 12;
    model->tablesStore().applyTableInfo(second);
    model->tablesStore().setStateCash(12, 1, kMax, kMax);
    model->tournamentsStore().setTableIds(kId, {11, 12});
    info().refresh();
    EXPECT_EQ(text("st-largest"), chips(kMax));
    EXPECT_EQ(text("st-average"), chips(kMax / 2));
}

// With no player list set, the figures come from the tables: the least of the smallest stacks, the
// greatest of the largest, and the mean of the averages, (500 + 400) / 2 = 450. The unknown table
// must not enter the divisor, as 900 / 3 would give 300.
TEST_F(InfoPanelsTest, StacksOverTheKnownTables) {
    auto& t = tournament(kId, 'R');
    store(t);
    const std::int64_t cash[][3] = {{100, 900, 500}, {300, 700, 400}};
    for (std::uint32_t i = 0; i < 2; ++i) {
        Zevaz::CTableInfo table;
        table.tableId = 11 + i;
        table.tour = kId;
        model->tablesStore().applyTableInfo(table);
        model->tablesStore().setStateCash(table.tableId, cash[i][0], cash[i][1], cash[i][2]);
    }
    model->tournamentsStore().setTableIds(kId, {11, 99, 12});  // 99 is not known
    placeInfo<Zevaz::forms::ITournamentLobbyStacksInfoPanel>();
    ASSERT_NE(m_placed, nullptr);
    EXPECT_EQ(text("st-smallest"), chips(100));
    EXPECT_EQ(text("st-largest"), chips(900));
    EXPECT_EQ(text("st-average"), chips(450));
    EXPECT_FALSE(shown("st-announce"));
    EXPECT_TRUE(shown("st-cap-average"));

    // With no known table there is nothing to divide by and no first value to start a minimum
    // from, so the figures have to fall back to 0.
    model->tournamentsStore().setTableIds(kId, {99});
    info().refresh();
    EXPECT_EQ(text("st-smallest"), chips(0));
    EXPECT_EQ(text("st-average"), chips(0));

    record.state = 'G';
    store(record);
    info().refresh();
    EXPECT_TRUE(shown("st-announce"));
    EXPECT_FALSE(shown("st-largest"));
    EXPECT_FALSE(shown("st-cap-largest"));
}

// Before the seating the announcement reads whole in English and German, broken into the lines
// its label holds ("Die Stacks werden angezeigt, sobald das Turnier P…" ran past the panel).
TEST_F(InfoPanelsTest, TheStacksAnnouncementReadsWholeInEveryLanguage) {
    // The empty qualifier selects the default texts, which are the English ones. The strings and
    // the skins are switched together, before the panel is made.
    for (const char* language : {"", "de"}) {
        SCOPED_TRACE(language);
        globalStrings().setQualifier(language);
        Zevaz::gui::CClientSkinsManager::instance().setLanguage(language);
        store(tournament(kId, 'G'));
        placeInfo<Zevaz::forms::ITournamentLobbyStacksInfoPanel>();
        ASSERT_NE(m_placed, nullptr);
        ASSERT_TRUE(shown("st-announce"));
        const std::string announced = text("st-announce").c_str();
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a test for the beginning of the text.
        EXPECT_EQ(announced.rfind(*language ? "Die Stacks" : "Stacks", 0), 0u) << announced;
        QWidget* label = info().rowLabel("st-announce")->window().qtWidget();
        ASSERT_NE(label, nullptr);
        // The panel and its host shown, as the tournament lobby shows them.
        for (QWidget* shownUp = label->parentWidget(); shownUp; shownUp = shownUp->parentWidget())
            shownUp->show();
        QCoreApplication::processEvents();
        // The loop above starts at the label's parent, so the label was not forced visible. If the
        // panel itself had hidden it, this would fail rather than the cut check passing on
        // nothing.
        ASSERT_TRUE(label->isVisibleTo(label->window()));
        // Comparing the joined list with an empty string makes a failure print the texts that were
        // cut.
        EXPECT_EQ(vztest::cutTexts(label->window()).join("; ").toStdString(), "");
    }
    // The language is set on objects shared by the whole process, so later tests would otherwise
    // read German texts.
    globalStrings().setQualifier("");
    Zevaz::gui::CClientSkinsManager::instance().setLanguage("");
}

// The rank is one more than the number of stacks above the player's, and the panel remembers it
// between refreshes to tell a trend. A worse rank moves the text to "st-rank-positive" with a
// falling arrow and empties "st-rank", so the two labels are not shown at once.
TEST_F(InfoPanelsTest, RankTrendOverRefreshes) {
    model->setPlayerId(7);
    auto& t = tournament(kId, 'R');
    t.playerRegistered = true;
    t.numRegistered = 10;
    t.numPlayers = 8;
    store(t);
    auto players = [this](std::int64_t myCash, std::int32_t myOutLevel) {
        std::vector<Zevaz::CPlayerInTournamentInfo> rows;
        for (std::uint32_t i = 1; i <= 8; ++i) {
            Zevaz::CPlayerInTournamentInfo p;
            // The last row is the player himself, with the id given to setPlayerId(). The seven
            // others get 101 to 107 and stacks of 1000 to 7000.
            p.id = i == 8 ? 7 : 100 + i;
            p.nick = "p";
            p.cash = i == 8 ? myCash : std::int64_t{1000} * i;
            p.outLevel = i == 8 ? myOutLevel : -1;
            // Places count from 0, with -1 for a player still in play: the 7 stored here is shown
            // as 8.
            p.place = p.outLevel == -1 ? -1 : 7;
            p.tournamentId = kId;
            rows.push_back(p);
        }
        model->tournamentsStore().setPlayers(kId, rows);
    };
    players(3500, -1);  // four others have more: 5th
    placeInfo<Zevaz::forms::ITournamentLobbyEntriesInfoPanel>();
    ASSERT_NE(m_placed, nullptr);
    EXPECT_EQ(text("st-rank"), "5 of 8");
    EXPECT_TRUE(shown("st-rank"));
    EXPECT_FALSE(shown("st-rank-positive"));
    EXPECT_FALSE(shown("st-active"));

    // Six of the others, with 2000 to 7000, now have more than 1500.
    players(1500, -1);  // 7th now: the rank number grew
    info().refresh();
    EXPECT_TRUE(shown("st-rank-positive"));
    EXPECT_EQ(text("st-rank-positive"), "7 of 8 ▼");
    EXPECT_FALSE(shown("st-rank"));
    EXPECT_EQ(text("st-rank"), "");
    info().refresh();  // the same rank keeps the trend
    EXPECT_TRUE(shown("st-rank-positive"));

    players(1500, 3);  // eliminated
    info().refresh();
    EXPECT_TRUE(shown("st-rank"));
    EXPECT_FALSE(shown("st-rank-positive"));
    // His place among the ten entries: "of 8" (those in play) would count fewer than him.
    EXPECT_EQ(text("st-rank"), "8 of 10 (finished)");
    // The number in play must not reach the text of a finished player, whose place counts against
    // the ten registered.
    t.numPlayers = 2;  // two play on after him
    store(t);
    info().refresh();
    EXPECT_EQ(text("st-rank"), "8 of 10 (finished)");
}

TEST_F(InfoPanelsTest, StructureRows) {
    auto& t = tournament(kId, 'R');
    t.tournamentFlags = Zevaz::tournament_flags::kSynchronizedBreaks |
                        Zevaz::tournament_flags::kReEntry | Zevaz::tournament_flags::kRebuys;
    t.reEntryTimeLimit = 600;
    t.maxEntries = 3;
    store(t);
    placeInfo<Zevaz::forms::ITournamentLobbyStructureInfoPanel>();
    ASSERT_NE(m_placed, nullptr);
    // Synchronized breaks fall in each hour, so the play between them is 3600 seconds less the
    // break: 300 leaves 3300, or 55 minutes. A break of 3600 leaves no play and 0 is no break, so
    // both show a dash.
    const struct {
        const char* config;
        const char* breaks;
    } cases[] = {
        {"300", "after 55m of play"},
        {"3600", "—"},
        {"0", "—"},
    };
    for (const auto& c : cases) {
        model->clientConfig().loadText(
            CStringUtf8("<mini-config><custom-options/><rate-table/><spin-prize-table/"
                        "><property-uint name=\"SynchronizedBreakInSeconds\" value=\"") +
            c.config + "\"/></mini-config>");
        info().refresh();
        EXPECT_EQ(text("st-breaks"), c.breaks) << c.config;
    }
    // The first entry is not a re-entry: three entries at most allow two more. Rebuys have no
    // limit set in this record.
    EXPECT_EQ(text("st-max-re-buy"), "Unlimited / 2");
    record.maxEntries = 0;  // never wraps below no re-entry
    store(record);
    info().refresh();
    EXPECT_EQ(text("st-max-re-buy"), "Unlimited / 0");
    EXPECT_EQ(text("st-table-size"), "6");
    // The add-on flag is not among those set above, and without it the row says so instead of
    // showing a cost.
    EXPECT_EQ(text("st-add-on"), "None");
    EXPECT_EQ(text("st-break-time"), "4m");  // brTime 240 without a level break time
}

// The add-on's cost is the sum of the server's chips cost and fee: past the 64-bit range it
// shows the range's end.
TEST_F(InfoPanelsTest, AHugeAddonCostShowsTheRangesEnd) {
    auto& t = tournament(kId, 'R');
    t.tournamentFlags = Zevaz::tournament_flags::kAddOn;
    t.addonChipsAmount = 3000;
    // The cost is already at the end of the range, so adding the fee of 50 would overflow. The
    // expected text is therefore that of the cost alone.
    t.addonChipsCost = std::numeric_limits<std::int64_t>::max();
    t.addonFee = 50;
    store(t);
    placeInfo<Zevaz::forms::ITournamentLobbyStructureInfoPanel>();
    ASSERT_NE(m_placed, nullptr);
    const std::string shown = text("st-add-on").c_str();
    // The row joins chips and cost in one translated text, so the test looks for the two amounts
    // and leaves the wording open.
    EXPECT_NE(shown.find(moneyText(t.addonChipsCost, t.MT).c_str()), std::string::npos) << shown;
    EXPECT_NE(shown.find(chips(3000).c_str()), std::string::npos) << shown;
}

TEST_F(InfoPanelsTest, RowsMissingFromTheSkinAreSkipped) {
    auto& t = tournament(kId, 'G');
    t.bnty_useKnockout = true;
    store(t);
    // The status tab's node holds none of the prize pool panel's rows.
    placeInfo<Zevaz::forms::ITournamentLobbyPrizePoolInfoPanel>("/tournamentstatuspanel");
    ASSERT_NE(m_placed, nullptr);
    for (const auto& row : info().rows)
        EXPECT_EQ(info().rowLabel(row.first), nullptr) << row.first.c_str();
    // Has to get through although each row lookup gives null, and still take over the tournament's
    // state.
    info().refresh();
    EXPECT_EQ(info().panelDisplayState(), 'G');
}

TEST_F(InfoPanelsTest, PrizePoolKnockoutRows) {
    auto& t = tournament(kId, 'R');
    t.buyIn = 1000;
    t.entryFee = 0;
    store(t);
    placeInfo<Zevaz::forms::ITournamentLobbyPrizePoolInfoPanel>();
    ASSERT_NE(m_placed, nullptr);
    for (const char* key : {"st-regular-pool", "st-cap-bounty-pool", "st-bounty"})
        EXPECT_FALSE(shown(key)) << key;
    // With neither rebuys nor re-entries flagged, both halves of the row show a dash, not a 0 that
    // would read as a limit.
    EXPECT_EQ(text("st-max-re-buy"), "— / —");
    record.bnty_useKnockout = true;
    record.bnty_knockoutValue = 500;
    record.bnty_MoneyType = 'R';
    store(record);
    info().refresh();
    EXPECT_TRUE(shown("st-bounty"));
    EXPECT_EQ(text("st-bounty"), moneyText(500, 'R'));
    EXPECT_EQ(text("st-regular-pool"), "—");  // no regular amounts
}

// Each panel's framed picture is as large as the place the skin gives the panel: a picture
// larger than its place is cut, and the frame loses its right or lower edge.
TEST_F(InfoPanelsTest, EachPanelsPictureFillsItsPlaceWhole) {
    store(tournament(kId, 'R'));
    const struct {
        const char* name;
        std::function<ITournamentLobbyInfoPanel*()> place;
    } cases[] = {
        {"prize pool",
         [this] { return placeInfo<Zevaz::forms::ITournamentLobbyPrizePoolInfoPanel>(); }},
        {"entries", [this] { return placeInfo<Zevaz::forms::ITournamentLobbyEntriesInfoPanel>(); }},
        {"stacks", [this] { return placeInfo<Zevaz::forms::ITournamentLobbyStacksInfoPanel>(); }},
        {"level", [this] { return placeInfo<Zevaz::forms::ITournamentLobbyLevelInfoPanel>(); }},
        {"structure",
         [this] { return placeInfo<Zevaz::forms::ITournamentLobbyStructureInfoPanel>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_placed)
            remove(m_placed->panel());
        // Cleared along with the removal, so that nothing reaches the removed panel through
        // m_placed while the next one is being made.
        m_placed = nullptr;
        ITournamentLobbyInfoPanel* placed = c.place();
        ASSERT_NE(placed, nullptr);
        const Zevaz::scl::CPosition& at = placed->panel()->panelPosition().originalPosition();
        const Zevaz::scl::CSize picture = placed->panel()->panelOriginalSize();
        // Sizes are compared as the skin gives them, before any scaling of the window, so the
        // result does not depend on the screen.
        EXPECT_EQ(picture.w, at.w);
        EXPECT_EQ(picture.h, at.h);
    }
}

TEST_F(InfoPanelsTest, FactoriesByKind) {
    using Zevaz::forms::ITournamentLobbyLevelInfoPanel;
    for (int kind : {0, 1}) {
        // These panels are not handed to place(), so the unique_ptrs own them and delete them at
        // the end of each round.
        std::unique_ptr<ITournamentLobbyInfoPanel> made[] = {
            std::unique_ptr<ITournamentLobbyInfoPanel>(
                Zevaz::forms::ITournamentLobbyPrizePoolInfoPanel::create(
                    kind, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "")),
            std::unique_ptr<ITournamentLobbyInfoPanel>(
                Zevaz::forms::ITournamentLobbyEntriesInfoPanel::create(
                    kind, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "")),
            std::unique_ptr<ITournamentLobbyInfoPanel>(
                Zevaz::forms::ITournamentLobbyStacksInfoPanel::create(
                    kind, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "")),
            std::unique_ptr<ITournamentLobbyInfoPanel>(ITournamentLobbyLevelInfoPanel::create(
                kind, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "")),
            std::unique_ptr<ITournamentLobbyInfoPanel>(
                Zevaz::forms::ITournamentLobbyStructureInfoPanel::create(
                    kind, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "")),
        };
        for (const auto& panel : made) {
            ASSERT_NE(panel, nullptr) << kind;
            EXPECT_EQ(panel->panel()->panelForm().formWindow()->kind(), kind);
            // No tournament was stored under this id, and the panels must come up with 'U' instead
            // of failing.
            EXPECT_EQ(panel->info().panelDisplayState(), 'U');
        }
    }
    // Kinds other than 0 and 1 are refused with null, so a caller has to check the result.
    EXPECT_EQ(ITournamentLobbyLevelInfoPanel::create(
                  2, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""),
              nullptr);
}

}  // namespace vztest::infopanels
