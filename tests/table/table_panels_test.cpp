// The table-side panels over a table window built offscreen from the base skins: the
// information lists, the anti-bot prompt, the welcome and exit panels, the player menu and
// the rummy panels (screenshots under build/screenshots).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../services/notification_test_support.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/GameOptionsHolder.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "game/chat/ChatRecords.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/chat/TableChatNotesStatInfoPanel.h"
#include "table/panels/info/AntiBotCodeDialog.h"
#include "table/panels/info/TableChinesePanels.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableLayoutMenuContainer.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableRummyPanels.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/panels/text/TableTextPanels.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableDialog.h"
#include "table/window/TablePlayerMenu.h"
#include "table/window/TableSidePanels.h"
#include "table/window/TableWindowTexts.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/CutCaptions.h"
#include "tests/support/qt/MessageBoxes.h"
#include "tests/table/base_skins.h"
#include "tests/table/memory_notes.h"
#include "tests/table/table_room_setup.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;
using Zevaz::forms::CTableDialog;

// The window with its button clicks and error boxes recorded.
class ProbeTableDialog : public CTableDialog {
public:
    using CTableDialog::CTableDialog;
    // Control ids of the clicks that reached the window, oldest first. Tests compare the whole
    // list, so a click passed on twice fails as surely as one that never came.
    std::vector<int> clicked;
    std::string error;
    // The notes the window's panels keep (the program's store when none).
    forms::ITablePlayerNotes* notes = nullptr;
    // The pointer is borrowed: the window does not own the store. Closing a panel can still save
    // into it, so the store has to outlive the panels that were opened with it.
    forms::ITablePlayerNotes* playerNotes() const override {
        return notes ? notes : CTableDialog::playerNotes();
    }

    // The base handler is not called, so a click recorded here has no further effect in the
    // window. A test that needs the window's real reaction to a button must use another window
    // class, as the resizing test does with CTableDialogRummy.
    void onButtonClicked(scl::IButton* button) override {
        clicked.push_back(button->window().controlId());
    }

protected:
    // Takes the place of the base class's box and keeps the text of the last error; a later one
    // overwrites an earlier one.
    void showErrorBox(const CStringUtf8& text) override { error = text.c_str(); }
};

// The base skins of the build, as a starting client chooses them.
void useBaseSkins() {
    vztest::selectBaseSkins();
}

// The prompt with the result it closed with.
class ProbePrompt : public forms::CAntiBotCodeDialog {
public:
    using CAntiBotCodeDialog::CAntiBotCodeDialog;
    // Starts at a value that no test expects as a result, so a prompt that has not closed cannot
    // pass for one that closed with the awaited code.
    int closedWith = -99;
    // The code is noted first and then handed to the base class, which still does its own part of
    // the closing.
    void onClose(int code) override {
        closedWith = code;
        CAntiBotCodeDialog::onClose(code);
    }
};

// Works on one panel at a time: open() makes the window from a table record, place() lets the
// window create the panel through a factory, and the test then calls the panel's handlers directly
// instead of clicking. The model and the pump come from the base fixture. A test destroys its
// window itself; TearDown runs what is still queued.
class TablePanelsTest : public vztest::NotificationFixture {
protected:
    // Fixtures derived from this class inherit the function, so the skins are chosen once for each
    // suite, before its first window asks for a layout.
    static void SetUpTestSuite() { useBaseSkins(); }

    // As a member it is set up before SetUp and released after TearDown, so it covers the whole
    // life of the windows a test opens.
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    // Panels go on a later turn: they must go while the pump they listen to still exists.
    void TearDown() override { vztest::settle(); }

    // A six-seat table with blinds of 50 and 100. The letter is the game, which decides the rows
    // and items a panel shows; a tournament of 0 makes a cash table. Tests that need flags or
    // another number of seats change the returned record before they open it.
    static CTableInfoPermanent table(std::uint32_t id, std::int32_t letter = 'H',
                                     std::uint32_t tournament = 0) {
        CTableInfoPermanent t;
        t.tableId = id;
        t.GT = letter;
        t.PType = 'N';
        t.seats = 6;
        t.name = "Panel table";
        t.smallBlind = 50;
        t.bigBlind = 100;
        t.tour = tournament;
        return t;
    }

    // The caller owns the window object. Tests call destroyWindow() while the pointer still holds
    // it, so that the window is taken down before the object goes.
    std::unique_ptr<ProbeTableDialog> open(const CTableInfoPermanent& t) {
        return vztest::openTableWindow<ProbeTableDialog>(model.get(), pump.get(), nullptr, t);
    }

    // The panel made by the factory and placed in the window by the skin, shown at once.
    template <class Panel, class... Args>
    Panel* place(ProbeTableDialog& window, Args&&... args) {
        // createPanel returns the interface, while tests need the concrete type, so the factory
        // also leaves its pointer here. It is handed out only if createPanel returned a panel;
        // otherwise the result is null and the caller's ASSERT ends the test.
        Panel* made = nullptr;
        gui::IZevazPanel* panel = window.createPanel(
            &window,
            [&]() -> gui::IZevazPanel* {
                // The arguments are captured by reference and forwarded, possibly moved from. That
                // works because the factory runs inside place(), and it must not be run a second
                // time with the same arguments.
                made = new Panel(forms::tablePanelContext(window), std::forward<Args>(args)...);
                return made;
            },
            true, false);
        EXPECT_NE(panel, nullptr);
        if (panel)
            panel->panelForm().formWindow()->show(true);
        return panel ? made : nullptr;
    }

    // Queued events run before the grab so that pending layout and painting are in the picture. A
    // failed ASSERT in a void helper leaves only the helper; the calling test goes on.
    static void screenshot(QWidget* widget, const QString& name) {
        ASSERT_NE(widget, nullptr);
        vztest::settle();
        // The folder stands beside the one that holds the test binary. mkpath makes missing
        // parents and also succeeds if the folder is already there, so tests can share it in any
        // order.
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name + ".png"));
    }

    // Runs a timer's handler at once instead of waiting for its interval, so the tests spend no
    // real time. The timer has to be armed: if it is not found the helper reports the id and
    // returns, and nothing is fired.
    static void fire(scl::CTimersHolder& timers, int id) {
        scl::CTimer* timer = timers.findTimer(id);
        ASSERT_NE(timer, nullptr) << id;
        timers.onTimer(timer);
    }
};

// Keys in the order of the rows. Comparing the whole list catches a missing row, an extra one and
// a changed order in one check.
std::vector<std::string> keysOf(forms::CTableInfoListPanel& panel) {
    std::vector<std::string> keys;
    for (const auto& row : panel.rows())
        keys.push_back(row.key.c_str());
    return keys;
}

TEST_F(TablePanelsTest, CashTableInformationRowsPerGame) {
    struct Case {
        char game;
        std::size_t rows;
    };
    // Number of rows expected for each game letter. The mixed table '#' has two rows fewer than
    // 'H', the pot limit and run it twice; their keys are spelled out in the next test.
    const Case cases[] = {{'H', 8}, {'N', 5}, {'#', 6}, {'S', 7}};
    std::uint32_t id = 300;
    for (const Case& c : cases) {
        auto window = open(table(++id, c.game));
        // A mixed table has no single game of its own, so its game data gets a concrete one, 'H',
        // as it would have during a hand. The other tables take their own letter.
        window->gameData()->gameParameters.gameType = c.game == '#' ? 'H' : c.game;
        // The range has to be in the store before the panel builds its rows from it. Its minimum
        // is the 1000 in the 'N' check below, and table() sets the small blind to 50, which gives
        // 1000 / 50 = 20.
        model->tablesStore().setBuyInRange(id, 1000, 5000);
        auto* panel = place<forms::CTableInfoPanel>(*window);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->rows().size(), c.rows) << c.game;
        EXPECT_EQ(panel->list().styleNames().empty(), false);
        if (c.game == 'N') {
            // 1000 / 50 points.
            EXPECT_EQ(panel->rowTexts(4).second, "20");
        }
        // The first and the last of the eight rows are read by index, which also pins both ends of
        // the order.
        if (c.game == 'H') {
            EXPECT_EQ(panel->rowTexts(0).second, "Panel table");
            EXPECT_EQ(panel->rowTexts(7).first, "Run it twice");
            EXPECT_EQ(panel->rowTexts(7).second, "No");
            screenshot(window->qtWidget(), "table_info_panel");
        }
        window->destroyWindow();
    }
}

// After a hand the window's game data holds the hand's game in its copy of the table record; a
// mixed table is still mixed: no pot-limit or run-it-twice row of the game last dealt.
TEST_F(TablePanelsTest, AMixedTableKeepsItsRowsAfterAHandOfOneGame) {
    // The two mixed tables differ only in the hand that was dealt and expect the same six rows.
    // The plain 'H' table is the counter-check: there the pot limit and run it twice rows must
    // appear, so a panel that dropped them everywhere would fail.
    const struct {
        char table;
        char hand;
        std::vector<std::string> keys;
    } cases[] = {
        {'#', 'H', {"table-name", "game-type", "rake", "min-buyin", "max-buyin", "stakes"}},
        {'#', 'O', {"table-name", "game-type", "rake", "min-buyin", "max-buyin", "stakes"}},
        {'H',
         'H',
         {"table-name", "game-type", "pot-limit", "rake", "min-buyin", "max-buyin", "stakes",
          "run-it-twice"}},
    };
    std::uint32_t id = 340;
    for (const auto& c : cases) {
        auto window = open(table(++id, c.table));
        // What the game data takes from the first hand's state at a mixed table.
        window->gameData()->tableInfo.GT = c.hand;
        window->gameData()->gameParameters.gameType = c.hand;
        // Proves that the setup took hold: the window now reports the hand's game. Without this
        // the mixed rows could come out right simply because the hand's game was never seen.
        ASSERT_EQ(window->currentGameType(), c.hand);
        auto* panel = place<forms::CTableInfoPanel>(*window);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(keysOf(*panel), c.keys) << c.table << " after " << c.hand;
        window->destroyWindow();
    }
}

// The rake row reads as the link it is: its value underlined in the skin's own style, the other
// rows plain.
TEST_F(TablePanelsTest, TheRakeRowOpensOnlyAWebAddressElseSaysTheRoomOffersNone) {
    {
        auto window = open(table(320));
        auto* panel = place<forms::CTableInfoPanel>(*window);
        ASSERT_NE(panel, nullptr);
        // At an 'H' table the rows run table name, game type, pot limit, rake, so the rake row has
        // index 3. Index 0, the table name, serves as the plain row to compare with.
        const CStringUtf8 style = panel->getCellStyle(&panel->list(), 3, 0);
        EXPECT_EQ(style, "rake");
        EXPECT_TRUE(panel->list().findStyle(style).rightText.font.underline());
        EXPECT_FALSE(panel->list()
                         .findStyle(panel->getCellStyle(&panel->list(), 0, 0))
                         .rightText.font.underline());
        window->destroyWindow();
    }
    // The number is how often the opener may be called after a click on the rake row and one on
    // the table name. An https address gives 1; a file address and a path without a scheme give 0,
    // although both are set as the room's option.
    const std::pair<const char*, int> cases[] = {
        {"https://rake.example/page", 1}, {"file:///etc/passwd", 0}, {"/relative", 0}};
    for (const auto& [address, opened] : cases) {
        // The configuration is loaded before the window opens, so the panel of this round sees
        // this round's address. The address is placed in the XML as it stands, so one with a quote
        // or an ampersand would need escaping first.
        model->clientConfig().loadText(
            CStringUtf8("<mini-config><rate-table/><spin-prize-table/><custom-options>"
                        "<option name=\"RakeURL\" value=\"") +
            address + "\"/></custom-options></mini-config>");
        auto window = open(table(320));
        auto* panel = place<forms::CTableInfoPanel>(*window);
        ASSERT_NE(panel, nullptr);
        int count = 0;
        // Replaces the real opener with a counter, so no browser starts while the test runs.
        panel->setWebOpener([&](const CStringUtf8&) { ++count; });
        panel->onCellClicked(&panel->list(), 3, 0, scl::CPoint(1, 1));  // the rake row
        panel->onCellClicked(&panel->list(), 0, 0, scl::CPoint(1, 1));
        EXPECT_EQ(count, opened) << address;
        // The clicks act on the row and leave nothing selected in the list; -1 is no selection.
        EXPECT_EQ(panel->list().selectedIndex(), -1);
        // A row that opens nothing says why, once.
        QStringList boxes;
        // onCellClicked has already returned while its box is still open, so the boxes are
        // gathered and closed here. One left open would be counted again in the next round.
        for (QMessageBox* box : vztest::openMessageBoxes()) {
            boxes << box->text();
            box->done(QMessageBox::Ok);
        }
        // Both rows were clicked, yet one text is expected at most: the table name row has nothing
        // to say, and the rake row speaks up only when it opened nothing.
        EXPECT_EQ(boxes, opened ? QStringList() : QStringList{"This room offers no rake page."})
            << address;
        window->destroyWindow();
    }
}

// The panel takes its values from the stores, so SetUp fills them before a window opens: the
// table, its tournament and the current level. Time comes from the member now, which tests move by
// hand.
class TournamentPanelTest : public TablePanelsTest {
protected:
    static constexpr std::uint32_t kTable = 410;
    static constexpr std::uint32_t kTournament = 77;

    void SetUp() override {
        model->tablesStore().applyTableInfo(gui::tableRecordOf(table(kTable, 'H', kTournament)));
        CTournamentInfoEx tournament;
        tournament.id = kTournament;
        tournament.name = "Sunday";
        tournament.numPlayers = 40;
        tournament.numRegistered = 45;
        tournament.playerRegistered = true;
        model->tournamentsStore().applyTournamentDetails(tournament);
        CTournamentLevelInfo level;
        // The stored level counts from 0 and the row from 1: a 3 here is read as "4" in the panel.
        level.level = 3;
        level.smallBlind = 100;
        level.bigBlind = 200;
        level.nextSmallBlind = 150;
        level.nextBigBlind = 300;
        level.levelTime = 125;
        level.breakTime = 1800;
        // The level had 125 seconds left when it was received 5 seconds before kNow, so at kNow
        // the countdown stands at 125 - 5 = 120.
        level.receivedAt = kNow - 5;
        model->tournamentsStore().setLevelInfo(kTournament, level);
    }

    static constexpr std::int64_t kNow = 1'700'000'000;
    // The time in seconds that the panel's clock returns. The clock reads this member through the
    // captured fixture, so a change takes effect the next time a row's text is asked for.
    std::int64_t now = kNow;

    // The clock can be replaced only once the panel exists, after its first rows were built with
    // its own. The refresh that follows makes sure that nothing worked out from the earlier clock
    // is left.
    forms::CTableTournamentInfoPanel* placeWithClock(ProbeTableDialog& window) {
        auto* panel = place<forms::CTableTournamentInfoPanel>(window);
        if (panel) {
            panel->setClock([this] { return now; });
            panel->refresh();
        }
        return panel;
    }

    // Finds the row by its key, not by its place, since rows come and go with what is known. A
    // missing row gives "(no row)", which keeps it apart from a row whose value is empty.
    static std::string valueOf(forms::CTableTournamentInfoPanel& panel, const char* key) {
        for (std::size_t i = 0; i < panel.rows().size(); ++i)
            if (panel.rows()[i].key == key)
                return panel.rowTexts(i).second.c_str();
        return "(no row)";
    }

    // Builds the answer as it would arrive from the data model: a response addressed to a
    // requester, carrying both the request with the tournament's id and the reply. The requester
    // is told apart by its address alone, so a pointer to any object can stand for somebody else.
    static std::unique_ptr<cdm::CNotification> prizeReply(const void* requester,
                                                          std::uint32_t tournament) {
        auto request =
            cdm::newMessage(keys::TournamentPrizeDistributionRequest::tournamentId.typeId);
        request->set(keys::TournamentPrizeDistributionRequest::tournamentId, tournament);
        auto reply =
            cdm::newMessage(keys::TournamentPrizeDistributionResponse::distributionTable.typeId);
        // First place, last place and prize of each range. The last place with a prize above 0 is
        // 9, so 9 places are paid, although the table runs on to place 20.
        const std::int64_t prizes[][3] = {{1, 3, 500}, {4, 9, 100}, {10, 20, 0}};
        for (const auto& prize : prizes) {
            CTournamentPrizeDistribution row;
            row.placeFrom = static_cast<std::uint32_t>(prize[0]);
            row.placeTo = static_cast<std::uint32_t>(prize[1]);
            row.mainPrizeAmount = prize[2];  // the last row pays nothing
            reply->holder(keys::TournamentPrizeDistributionResponse::distributionTable).add(row);
        }
        auto n = std::make_unique<cdm::CNotification>(cdm::ntResponse, requester);
        n->setRequest(std::move(request));
        n->setReply(std::move(reply));
        return n;
    }
};

TEST_F(TournamentPanelTest, RowsCountDownAndFreezeOnABreak) {
    auto window = open(table(kTable, 'H', kTournament));
    auto* panel = placeWithClock(*window);
    ASSERT_NE(panel, nullptr);
    // The row for the places paid is absent here: it appears only after an answer with the prizes
    // has come in.
    EXPECT_EQ(keysOf(*panel), (std::vector<std::string>{
                                  "table-name", "game-type", "players", "avg-cash", "min-cash",
                                  "max-cash", "place", "prize-pool", "pot-type", "level", "blinds",
                                  "level-after", "next-blinds", "break-after"}));
    EXPECT_EQ(valueOf(*panel, "players"), "40/45");
    EXPECT_EQ(valueOf(*panel, "level"), "4");
    const std::string at120 = valueOf(*panel, "level-after");
    // There is no refresh between the two reads. The text is worked out from the clock when it is
    // asked for, so one second later it goes from 120 to 119.
    now += 1;
    const std::string at119 = valueOf(*panel, "level-after");
    // The expected texts come from the same formatter, so this checks the number of seconds and
    // stays true if the wording of a duration changes.
    EXPECT_EQ(at120, formatDurationShort(120, *panel).c_str());
    EXPECT_EQ(at119, formatDurationShort(119, *panel).c_str());
    // The place is not known yet: none.
    EXPECT_EQ(valueOf(*panel, "place"), "—");
    screenshot(window->qtWidget(), "table_tournament_info_panel");

    // The details are copied, changed and stored again, so that everything but the added flag
    // stays as it was. The level record is left alone: only the flag may stop the countdown.
    CTournamentInfoEx onBreak = model->tournamentsStore().getTournamentInfo(kTournament);
    onBreak.tournamentFlags |= Zevaz::tournament_flags::kOnBreak;
    model->tournamentsStore().applyTournamentDetails(onBreak);
    panel->refresh();
    // A running countdown would now read 119 - 10 = 109. The panel was refreshed on the break
    // before the clock moved, so the value stays at the 119 of that moment.
    now += 10;
    EXPECT_EQ(valueOf(*panel, "level-after"), at119);
    EXPECT_EQ(valueOf(*panel, "break-after"), "On a break");
    window->destroyWindow();
}

TEST_F(TournamentPanelTest, PrizeRepliesToThisPanelFillThePlacesPaid) {
    auto window = open(table(kTable, 'H', kTournament));
    auto* panel = placeWithClock(*window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(valueOf(*panel, "places-paid"), "(no row)");
    int other = 0;
    // The answer is for the right tournament but has another requester, so the panel must leave it
    // alone. The same answer addressed to the panel follows and is taken.
    panel->onNotification(prizeReply(&other, kTournament).get());
    EXPECT_TRUE(panel->prizeRows().empty());
    panel->onNotification(prizeReply(panel, kTournament).get());
    // Two of the three ranges are kept; places 10 to 20 pay nothing and are left out.
    EXPECT_EQ(panel->prizeRows().size(), 2u);
    EXPECT_EQ(valueOf(*panel, "places-paid"), "9");
    window->destroyWindow();
}

TEST_F(TablePanelsTest, AntiBotPromptChecksTheCodeAfterOk) {
    // The prompt's own time in milliseconds. It starts at 10000 rather than 0, so a prompt that
    // took the clock's value for the time elapsed would be caught: after four seconds the clock
    // shows 14000 and the elapsed time is 4000.
    std::int64_t clockMs = 10'000;
    ProbePrompt prompt(model.get(), pump.get(), &model->tablesStore(), nullptr, 900, 0,
                       [&] { return clockMs; });
    // The prompt counts as open from its construction, before its window has been created.
    EXPECT_TRUE(forms::CAntiBotCodeDialog::isPromptOpen());
    std::vector<std::string> boxes;
    // Error texts are collected instead of shown, so a wrong code does not stop the test at a box.
    prompt.setErrorBox(
        [&](const CStringUtf8& text, const CStringUtf8&) { boxes.push_back(text.c_str()); });
    prompt.createTopLevel(nullptr);
    ASSERT_TRUE(prompt.isCreated());
    const std::uint32_t code = prompt.code();
    EXPECT_GE(code, 1000u);
    EXPECT_LE(code, 9999u);
    CStringUtf8 text;
    prompt.infoLabel().window().getText(text);
    // Nothing has elapsed yet, so the text must name the full 15 seconds.
    EXPECT_NE(std::string(text.c_str()).find("15"), std::string::npos) << text.c_str();
    screenshot(prompt.qtWidget(), "anti_bot_code_prompt");
    // The picture holds the number; no text of the prompt does.
    prompt.codePicture().getText(text);
    EXPECT_TRUE(text.isEmpty());

    // The right digits with a space in front. The prompt rejects them, so what is typed has to
    // match the code without extra characters.
    prompt.codeEdit().window().setText((" " + std::to_string(code)).c_str());
    // OK does not close the prompt by itself, not even with the right code further down: canClose
    // refuses and the check is made when kCheckTimer fires. That is why the result is looked at
    // only after the timer.
    EXPECT_FALSE(prompt.canClose(1));
    fire(prompt, forms::CAntiBotCodeDialog::kCheckTimer);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(prompt.isCreated());

    // Refresh: a new code (most likely), an empty edit, the same countdown.
    clockMs += 4'000;
    // Four of the fifteen seconds are gone, which leaves the 11 looked for below. Refreshing the
    // code does not start the countdown afresh, so asking for new pictures gains no time.
    fire(prompt, forms::CAntiBotCodeDialog::kCountdownTimer);
    prompt.onButtonClicked(&prompt.refreshButton());
    prompt.codeEdit().window().getText(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(prompt.elapsedMs(), 4000u);
    prompt.infoLabel().window().getText(text);
    EXPECT_NE(std::string(text.c_str()).find("11"), std::string::npos) << text.c_str();

    // The code is read again because the refresh may have changed it; the one taken at the start
    // would then be out of date.
    prompt.codeEdit().window().setText(std::to_string(prompt.code()).c_str());
    EXPECT_FALSE(prompt.canClose(1));
    fire(prompt, forms::CAntiBotCodeDialog::kCheckTimer);
    vztest::settle();
    // Still the one box from the wrong entry: passing shows no message.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(prompt.closedWith, forms::CAntiBotCodeDialog::kPassed);
}

TEST_F(TablePanelsTest, TheLastFailedPromptClosesTheTableWindowByItsKey) {
    // Attempt 2 is the last one. A prompt that runs out at attempt 0 closes just itself and leaves
    // the table open.
    for (const int attempt : {0, 2}) {
        auto window = open(table(910));
        // The prompt gets no pointer to the table window. It has this holder and the table's id,
        // and the window has to be registered under its type to be found.
        gui::CZevazDialogsHolder windows;
        windows.registerZevazDialog(window.get(), window->getDialogType());
        std::int64_t clockMs = 0;
        forms::CAntiBotCodeDialog prompt(model.get(), pump.get(), &model->tablesStore(), &windows,
                                         910, attempt, [&] { return clockMs; });
        prompt.createTopLevel(nullptr);
        // The clock began at 0, so this is the whole 15 seconds. The timer is fired by hand
        // because the prompt notices the end only when the countdown timer calls it.
        clockMs = 15'000;  // the countdown runs out
        fire(prompt, forms::CAntiBotCodeDialog::kCountdownTimer);
        // Closing happens on later turns of the event loop. The second round takes care of
        // whatever the first one queued.
        vztest::settle();
        vztest::settle();
        EXPECT_EQ(window->isCreated(), attempt != 2) << attempt;
        if (window->isCreated())
            window->destroyWindow();
    }
    // Both prompts have left their scope, and the mark that one is open has gone with them.
    EXPECT_FALSE(forms::CAntiBotCodeDialog::isPromptOpen());
}

TEST_F(TablePanelsTest, WelcomeGreetsTheSeatedPlayerAndGoesAfterItsTimeOut) {
    auto window = open(table(501));
    // Seat 2 belongs to the player at this client, as clientIdx says; the welcome takes the name
    // from there. The nick holds tags to show that it is treated as plain characters.
    auto state = std::make_shared<CClientGameState>(6);
    state->seats[2].id = 44;
    state->seats[2].nk = "<b>Ann</b>";
    state->clientIdx = 2;
    window->gameData()->drawingState = state;
    auto* panel = place<forms::CTableWelcomePanel>(*window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->timeoutMs(), 3000u);
    CStringUtf8 text;
    panel->message().window().getText(text);
    // The tags come back unchanged, so the nick was not read as markup on its way into the text.
    EXPECT_EQ(text, "Welcome to the table, <b>Ann</b>!");
    ASSERT_NE(panel->findTimer(forms::CTableWelcomePanel::kCloseTimer), nullptr);
    // The panel is hidden, not deleted, when its time is up, so it can still be asked for its
    // state here.
    fire(*panel, forms::CTableWelcomePanel::kCloseTimer);
    EXPECT_TRUE(panel->isPanelHidden());
    window->destroyWindow();
}

// A seat taken while the drawn hand is still some steps behind: the welcome names the player
// from the latest stored state instead of showing without the name.
TEST_F(TablePanelsTest, WelcomeNamesASeatTheDrawnHandHasNotReachedYet) {
    auto window = open(table(503));
    // The drawn state has six empty seats and no client seat, so it cannot supply a name. The
    // stored state below is the sole source of one.
    window->gameData()->drawingState = std::make_shared<CClientGameState>(6);  // not seated
    CClientGameState seated(6);
    seated.tableId = 503;
    seated.gameId = 70;
    seated.seats[4].id = 45;
    seated.seats[4].nk = "Bea";
    seated.clientIdx = 4;
    // The key ties game 70 to table 503. It goes in before the state, so that the latest state of
    // this table can be found when the panel asks for it.
    model->tablesStore().addGameKey(503, 70, 0);
    model->gamesStore().appendGameState({}, seated);
    auto* panel = place<forms::CTableWelcomePanel>(*window);
    ASSERT_NE(panel, nullptr);
    CStringUtf8 text;
    panel->message().window().getText(text);
    EXPECT_EQ(text, "Welcome to the table, Bea!");
    window->destroyWindow();
}

TEST_F(TablePanelsTest, TheExitPanelHandsItsChoiceToTheWindowAfterTheClick) {
    auto window = open(table(502));
    auto* panel = place<forms::CTableExitPanel>(*window);
    ASSERT_NE(panel, nullptr);
    // The click hides the panel at once and leaves the passing on for a later turn. The window
    // could react by closing, and that must not happen while the panel's button is still inside
    // its own handler.
    panel->onButtonClicked(&panel->leaveButton());
    EXPECT_TRUE(window->clicked.empty());  // not during the click
    EXPECT_TRUE(panel->isPanelHidden());
    vztest::settle();
    // The window heard exactly one click, from a control with id 7.
    EXPECT_EQ(window->clicked, std::vector<int>{7});
    window->destroyWindow();
}

using vztest::MemoryNotes;

// Most of these tests open the menu for player 777 on seat 3 of seatedState(), seen by player 501
// on seat 0. The menu gets the options and the notes kept here, so a test can look directly at
// what the menu has written.
class PlayerMenuTest : public TablePanelsTest {
protected:
    static std::shared_ptr<CClientGameState> seatedState() {
        auto state = std::make_shared<CClientGameState>(6);
        state->seats[0].id = 501;
        state->seats[0].nk = "Me";
        state->seats[3].id = 777;
        state->seats[3].nk = "Villain";
        state->seats[3].pr = 2;
        // Shown as it is or in big blinds: with the table's big blind of 100 this is a little over
        // 123 of them.
        state->seats[3].stack = 12345;
        state->seats[3].flags = 0x2;
        state->clientIdx = 0;
        return state;
    }

    // Two records of the same player: one of game 'O' with a value of 999 and the one wanted. The
    // other game comes first, so a menu that simply took the first record would show 99.9%. Values
    // are tenths of a percent: 235 reads "23.5%".
    static std::unique_ptr<cdm::CNotification> statistics(std::uint32_t player, char game,
                                                          std::uint32_t vpip) {
        auto reply =
            cdm::newMessage(keys::PlayerStatisticResponse::playerStatisticsByGameTypes.typeId);
        CPlayerStatisticInfo other;
        other.plr1 = player;
        other.GT = 'O';
        other.vpip = 999;
        CPlayerStatisticInfo own;
        own.plr1 = player;
        own.GT = game;
        own.numHands = 321;
        own.vpip = vpip;
        reply->holder(keys::PlayerStatisticResponse::playerStatisticsByGameTypes).add(other);
        reply->holder(keys::PlayerStatisticResponse::playerStatisticsByGameTypes).add(own);
        auto n = std::make_unique<cdm::CNotification>(cdm::ntMessage);
        n->setReply(std::move(reply));
        return n;
    }

    // Both are members of the fixture because the menus keep using them: they outlive the windows,
    // which are local to the test bodies, and so can still take a save made while a window closes.
    gui::CGameOptionsHolder m_options;
    MemoryNotes m_notes;
};

// A panel as the program's phone layouts would make it (never on the desktop).
template <class Panel>
class OnPhone : public Panel {
public:
    using Panel::Panel;

protected:
    // The one difference from the real panel. The constructors are inherited, so a test builds
    // either kind with the same arguments and any change in the layout path comes from this
    // answer.
    bool programPhoneLayouts() const override { return true; }
};

// The layout nodes the panels choose: the desktop nodes on the desktop; with the program's
// phone layouts the panels that follow the program take "_xphone"; with the table window's
// phone layout the menus and the Chinese results take it.
TEST_F(PlayerMenuTest, PhoneLayoutsTakeThePhoneNodes) {
    auto window = open(table(4301));
    ASSERT_TRUE(window->isCreated());
    window->gameData()->drawingState = seatedState();
    const forms::TablePanelContext context = forms::tablePanelContext(*window);
    const auto report = [](std::uint32_t) {};
    // The panels are built as temporaries and their windows are not created: the layout path is
    // known from construction on. Each temporary ends with its statement, so the path is copied
    // into a string.
    const auto paths = [&](bool programPhone) {
        std::vector<std::string> got;
        const auto add = [&](const gui::IZevazDialog& panel) {
            got.push_back(panel.getLayoutPath().c_str());
        };
        if (programPhone) {
            add(OnPhone<forms::CTableInfoPanel>(context));
            add(OnPhone<forms::CTableTournamentInfoPanel>(context));
            add(OnPhone<forms::CTableWelcomePanel>(context));
            add(OnPhone<forms::CTableExitPanel>(context));
            add(OnPhone<forms::CTableChineseCombinationsPanel>(context, nullptr, nullptr));
            add(OnPhone<forms::CTableMenuPanel>(context, nullptr, &m_options));
            add(OnPhone<forms::CTablePlayerMenuPanel>(context, 777u, false, report,
                                                      CStringUtf8("/table"), m_options, &m_notes));
            add(OnPhone<forms::CTableChineseHandsResultsPanel>(context));
        } else {
            add(forms::CTableInfoPanel(context));
            add(forms::CTableTournamentInfoPanel(context));
            add(forms::CTableWelcomePanel(context));
            add(forms::CTableExitPanel(context));
            add(forms::CTableChineseCombinationsPanel(context, nullptr, nullptr));
            add(forms::CTableMenuPanel(context, nullptr, &m_options));
            add(forms::CTablePlayerMenuPanel(context, 777u, false, report, CStringUtf8("/table"),
                                             m_options, &m_notes));
            add(forms::CTableChineseHandsResultsPanel(context));
        }
        return got;
    };
    // With both switches off the eight panels name their plain nodes. The same order holds in the
    // next two lists: first the five that follow the program, then the three that follow the
    // table.
    EXPECT_EQ(paths(false),
              (std::vector<std::string>{"/table_info_panel", "/table_tournament_info_panel",
                                        "/table_welcome_panel", "/table_exit_panel",
                                        "/table_chinese_combinations_panel", "/popupmenu",
                                        "/tableplayermenupanel", "/table_chinese_hands_results"}));
    EXPECT_EQ(paths(true), (std::vector<std::string>{
                               "/table_info_panel_xphone", "/table_tournament_info_panel_xphone",
                               "/table_welcome_panel_xphone", "/table_exit_panel_xphone",
                               "/table_chinese_combinations_panel_xphone", "/popupmenu",
                               "/tableplayermenupanel", "/table_chinese_hands_results"}));
    // The second switch, on its own: the table's phone layout changes the last three paths and
    // leaves the first five alone. Neither switch stands in for the other.
    window->gameData()->phoneLayout = true;
    EXPECT_EQ(paths(false),
              (std::vector<std::string>{
                  "/table_info_panel", "/table_tournament_info_panel", "/table_welcome_panel",
                  "/table_exit_panel", "/table_chinese_combinations_panel", "/popupmenu_xphone",
                  "/tableplayermenupanel_xphone", "/table_chinese_hands_results_xphone"}));
    // Put back before the window closes, so that it goes with the layout it was opened with.
    window->gameData()->phoneLayout = false;
}

// The stack reads as the table shows it: in big blinds when the player asked for them.
TEST_F(PlayerMenuTest, TheStackReadsAsTheTableShowsIt) {
    for (const bool bigBlinds : {false, true}) {
        auto window = open(table(bigBlinds ? 605 : 604));
        window->gameData()->drawingState = seatedState();
        // Set before the panel is made, because the menu writes the stack's text while it is being
        // created.
        window->gameData()->convertFundsToBB = bigBlinds;
        auto* panel = place<forms::CTablePlayerMenuPanel>(
            *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->stackStatic().window().isCreated());
        CStringUtf8 text;
        panel->stackStatic().window().getText(text);
        const std::string shown = text.c_str();
        EXPECT_EQ(shown.find(" BB") != std::string::npos, bigBlinds) << shown;
        // A stack of 12345 at a big blind of 100 is 123.45 big blinds, hence "123". Without
        // conversion just the leading "12" is looked for, which holds whatever separator the
        // amount's format puts after it.
        EXPECT_NE(shown.find(bigBlinds ? "123" : "12"), std::string::npos) << shown;
        window->destroyWindow();
    }
}

TEST_F(PlayerMenuTest, ColourLabelsAreExclusiveAndClearable) {
    auto window = open(table(601));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->colorLabelBoxes().size(), 12u);
    // Ids of the checked boxes, read from the boxes themselves, so a second box left checked shows
    // up as a second entry.
    const auto checked = [&] {
        std::vector<int> ids;
        for (const auto& box : panel->colorLabelBoxes())
            if (box->isChecked())
                ids.push_back(box->window().controlId());
        return ids;
    };
    scl::ICheckBox& red = *panel->colorLabelBoxes()[6];
    // The box is set first and the handler called afterwards, as a click reports a box that has
    // already changed.
    red.setChecked(true, false);
    panel->onCheckBoxClicked(&red);
    // The ids run on from 42101 in the order of the boxes: box 6 has 42107 and box 11 has 42112.
    EXPECT_EQ(checked(), std::vector<int>{42107});
    // Red sits in the lowest byte and the opaque alpha in the highest, so 0xFF0000FF is red and
    // not blue.
    EXPECT_EQ(m_options.playerColorLabels().at(777), 0xFF0000FFu);
    scl::ICheckBox& white = *panel->colorLabelBoxes()[11];  // the skin's own colour
    white.setChecked(true, false);
    // Choosing white has to uncheck red and overwrite the stored label: one player has one colour.
    panel->onCheckBoxClicked(&white);
    EXPECT_EQ(checked(), std::vector<int>{42112});
    EXPECT_EQ(m_options.playerColorLabels().at(777), 0xFFFFFFFFu);
    // The checked one again: no label, nothing checked.
    panel->onCheckBoxClicked(&white);
    // White's box read checked in both calls, so the second click can be told from the first only
    // by the label that was already stored. An empty map means that the entry is removed, not kept
    // with a colour of none.
    EXPECT_TRUE(checked().empty());
    EXPECT_TRUE(m_options.playerColorLabels().empty());
    window->destroyWindow();
}

// Every text of the player's menu reads whole in English and in German: the colour label's
// Clear button names itself (it was a blank box) and the VIP card's note wraps in its box (it
// read "All the figures come with …").
TEST_F(PlayerMenuTest, EveryTextReadsWholeInEveryLanguage) {
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "de" : "en");
        // Declared before the window, so the window is created with the German texts and destroyed
        // before the language is put back at the end of the round. Without a value the round runs
        // in English.
        std::optional<vztest::GermanTable> speaking;
        if (german)
            speaking.emplace();
        auto window = open(table(german ? 605 : 604));
        window->gameData()->drawingState = seatedState();
        auto* panel = place<forms::CTablePlayerMenuPanel>(
            *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
        ASSERT_NE(panel, nullptr);
        CStringUtf8 clear;
        panel->clearLabelButton().window().getText(clear);
        EXPECT_EQ(clear, german ? "Entfernen" : "Clear");
        // The search starts at the top-level window, so it covers the texts around the menu as
        // well as the menu's own. The joined list names what was cut if the check fails.
        QWidget* shown = panel->clearLabelButton().window().qtWidget()->window();
        const QStringList cut = vztest::cutTexts(shown);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
        window->destroyWindow();
    }
}

// A note is typed into the menu: its editor is an editor, not the read-only viewer a rich
// edit starts as (the player journey types one through the program).
TEST_F(PlayerMenuTest, TheNoteWindowTakesWhatThePlayerTypes) {
    auto window = open(table(603));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    // Read-only and disabled are separate matters: the editor is not read-only even before the
    // login, but it takes keys only once the player is logged in.
    EXPECT_FALSE(panel->noteWindow().isReadOnly());
    // Return writes a line break into the note (the note is open to a logged-in player).
    model->session().loggedIn = true;
    // The panel does not watch the session; the refresh makes it look at the login again and open
    // the note.
    panel->refresh();
    auto* note = dynamic_cast<scl::CWidgetRichEdit*>(&panel->noteWindow());
    ASSERT_NE(note, nullptr);
    auto* editor = qobject_cast<QWidget*>(note->qtObject());
    ASSERT_NE(editor, nullptr);
    // Real key events sent to the Qt widget, so this goes through the editor's own key handling,
    // which setPlainText would skip.
    QTest::keyClicks(editor, "calls");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "folds");
    CStringUtf8 typed;
    note->getText(typed);
    EXPECT_EQ(typed, "calls\nfolds");
    window->destroyWindow();
}

// Our skins have no avatar settings: a player without a picture still has his name on the
// default avatar, so two players' default avatars differ.
TEST_F(PlayerMenuTest, ADefaultAvatarCarriesThePlayersName) {
    // One picture for each nick. The copies are images of their own, so they can be compared after
    // their windows are gone.
    std::vector<QImage> drawn;
    for (const char* nick : {"Villain", "Zed"}) {
        SCOPED_TRACE(nick);
        auto window = open(table(607));
        auto state = seatedState();
        state->seats[3].nk = nick;
        // No picture of his own, which makes the panel draw the default one.
        state->seats[3].avt = 0;
        window->gameData()->drawingState = state;
        auto* panel = place<forms::CTablePlayerMenuPanel>(
            *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
        ASSERT_NE(panel, nullptr);
        const scl::CImageMatrix& cells = panel->avatarStatic().images();
        ASSERT_FALSE(cells.isEmpty());
        scl::CImage cell = cells.cellAt(0, 0);
        drawn.push_back(cell.pixmap().toImage());
        window->destroyWindow();
    }
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FALSE(drawn[0].isNull());
    // Images of different sizes are unequal whatever they show. With the sizes known to be equal,
    // the difference below must lie in what was drawn.
    EXPECT_EQ(drawn[0].size(), drawn[1].size());
    EXPECT_NE(drawn[0], drawn[1]);
}

// The rating picture takes the picture's size in each dimension its skin place leaves open,
// its corner where the skin puts it; a dimension the place gives stays. A skin whose stars are
// half as wide as the base skin's cell shows how each dimension follows.
TEST_F(PlayerMenuTest, TheRatingPictureTakesItsSizeWhereTheSkinLeavesItOpen) {
    // Each row is the size part of the skin's place and the size the widget must end up with. A
    // missing w falls back to the cell's 20 and a missing h to its 16, each without regard to the
    // other.
    const struct {
        const char* size;  // the place's size attributes
        QSize shown;
    } cases[] = {{"", QSize(20, 16)},
                 {R"( w="50")", QSize(50, 16)},
                 {R"( h="30")", QSize(20, 30)},
                 {R"( w="50" h="30")", QSize(50, 30)}};
    std::uint32_t tableId = 631;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        QTemporaryDir folder;
        // The edited skin is stored under the table's id, and the window opened below with the
        // same id uses it. Each round has an id of its own, so no round gets the skin of the one
        // before.
        vztest::useEditedTableSkin(folder.path(), ++tableId, [&c](QString& text) {
            const QString place =
                R"(<player-rating-img-label><pos x="240" y="84" w="40" h="16" abs="true"/>)";
            // A replacement that finds nothing changes nothing and reports nothing. The check
            // makes a changed base skin fail here instead of letting the test run on an unedited
            // copy.
            ASSERT_TRUE(text.contains(place));
            text.replace(place, QString(R"(<player-rating-img-label><pos x="240" y="84"%1 )"
                                        R"(abs="true"/>)")
                                    .arg(c.size));
            // Ten stars to the row: each cell is 20 wide, 16 high.
            const QString stars = R"(<player-rating-img><imgm cols="5" rows="1">)";
            ASSERT_TRUE(text.contains(stars));
            text.replace(stars, R"(<player-rating-img><imgm cols="10" rows="1">)");
        });
        auto window = open(table(tableId));
        window->gameData()->drawingState = seatedState();  // his rating is 2
        auto* panel = place<forms::CTablePlayerMenuPanel>(
            *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
        ASSERT_NE(panel, nullptr);
        scl::IStatic& picture = panel->ratingPicture();
        ASSERT_TRUE(picture.window().isCreated());
        EXPECT_FALSE(picture.window().isHidden());
        ASSERT_FALSE(picture.images().isEmpty());
        // Shows that the edit took effect: the sheet is as wide as before, 5 cells of 40, and now
        // holds 10 cells of 20.
        EXPECT_EQ(picture.images().cellWidth(), 20);
        QWidget* shown = picture.window().qtWidget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->size(), c.shown);
        QWidget* block = panel->nickStatic().window().qtWidget();
        // Its corner where the skin puts it, beside the name's left edge as the skin has it.
        EXPECT_EQ(shown->pos() - block->pos(), QPoint(140, 40));
        window->destroyWindow();
        // The manager was made from files in this round's temporary folder, so it is dropped
        // before the folder is deleted at the end of the round.
        gui::tableSkinsManagers().removeManager(tableId);
    }
}

TEST_F(PlayerMenuTest, StatisticsOfTheMenusPlayerFillTheBlock) {
    auto window = open(table(602));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    scl::IStatic* vpip = panel->statisticValue("/label-vpip-value");
    scl::IStatic* hands = panel->statisticValue("/label-hands-value");
    ASSERT_NE(vpip, nullptr);
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(panel->statisticValue("/label-wtsd-value"), nullptr);  // no statistics feature
    CStringUtf8 text;
    // The values stay at "0%": a message about player 778 must not reach the menu of 777.
    panel->onNotification(statistics(778, 'H', 500).get());  // another player's
    vpip->window().getText(text);
    EXPECT_EQ(text, "0%");
    // This message too carries the record of game 'O' first. A result of 23.5% rather than 99.9%
    // shows that the record was chosen by the table's game.
    panel->onNotification(statistics(777, 'H', 235).get());
    vpip->window().getText(text);
    EXPECT_EQ(text, "23.5%");
    hands->window().getText(text);
    EXPECT_EQ(text, "321");

    // The label is set in the options directly, past the menu, and the refresh has to cope with
    // it: the nick's text stays the bare name.
    m_options.setPlayerColorLabel(777, 0xFF00A5FF);
    panel->updateUserInfo();
    panel->nickStatic().window().getText(text);
    EXPECT_EQ(text, "Villain");
    // The seat has no level of its own: the row is hidden.
    EXPECT_TRUE(panel->levelText().window().isHidden());
    screenshot(window->qtWidget(), "table_player_menu");
    window->destroyWindow();
}

// The player's menu the window opens on a seat saves a typed note where the program keeps
// its notes, not in a store of its own.
TEST_F(PlayerMenuTest, TheWindowsPlayerMenuSavesTheNoteWhereTheProgramKeepsNotes) {
    auto window = open(table(604));
    // Set before the menu opens, because the window hands playerNotes() to the panel it creates.
    window->notes = &m_notes;
    window->gameData()->drawingState = seatedState();
    // The menu is opened by the window itself for seat 3 and then looked up by type among the
    // window's panels. This covers the arguments the window passes, which place() would bypass.
    window->playerMenu().show(3);
    auto* panel = window->panelsHost().find<forms::CTablePlayerMenuPanel>();
    ASSERT_NE(panel, nullptr);
    panel->noteWindow().setPlainText("raises every button");
    // The text was set without any save; closing is what writes it, and does so once.
    panel->closeForm(0);
    EXPECT_EQ(m_notes.saves, 1);
    ASSERT_NE(m_notes.find(777), nullptr);
    EXPECT_EQ(m_notes.find(777)->note(), "raises every button");
    window->destroyWindow();
}

// Blocking a player's chat from his menu at one table holds for the whole program: the other
// open table, a table opened later and the next start (the settings) all have him blocked.
TEST_F(PlayerMenuTest, TheWindowsPlayerMenuBlocksTheChatForTheWholeProgram) {
    // Stands for the running program. Its dialogs are given to each window below, and that is the
    // link through which a setting made at one table reaches the others.
    cc::CAppManager manager(nullptr);
    const auto openWith = [&](std::uint32_t id) {
        const CTableInfoPermanent t = table(id);
        auto window =
            std::make_unique<ProbeTableDialog>(model.get(), pump.get(), &manager.appDialogs(), t);
        // The unique_ptr owns the window. If the window also deleted itself when finished, it
        // would be destroyed twice.
        window->setDeleteWhenFinished(false);
        window->openTable(t, 0, false);
        window->createTopLevel(nullptr);
        window->gameData()->drawingState = seatedState();
        return window;
    };
    auto first = openWith(611);
    auto second = openWith(612);
    ASSERT_TRUE(first->isCreated() && second->isCreated());
    first->playerMenu().show(3);
    auto* panel = first->panelsHost().find<forms::CTablePlayerMenuPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->blockButton().window().isCreated());
    panel->onButtonClicked(&panel->blockButton());
    // Opened after the block, so it can know about it only by taking over the program's options
    // when it starts.
    auto later = openWith(613);
    // The casts bring four different classes to their common base, so that one loop can ask the
    // program and the three windows the same question.
    for (const gui::CGameOptionsHolder* holder :
         {static_cast<gui::CGameOptionsHolder*>(&manager.gameOptions()),
          static_cast<gui::CGameOptionsHolder*>(first.get()),
          static_cast<gui::CGameOptionsHolder*>(second.get()),
          static_cast<gui::CGameOptionsHolder*>(later.get())})
        EXPECT_TRUE(holder->playerFlag(gui::plBlockPlayerChatMessages, 777));
    const CStringUtf8 key("PlayerSpecificOptions/0/BlockPlayerChatMessages");
    // A new settings object reads the value back, so it has been stored and is not merely held by
    // the holders above. With one blocked player the list is just his id.
    EXPECT_STREQ(cc::CAppSettings().getString(key, "").c_str(), "777");
    // And unblocked the same way everywhere.
    panel->onButtonClicked(&panel->blockButton());
    EXPECT_FALSE(second->playerFlag(gui::plBlockPlayerChatMessages, 777));
    EXPECT_STREQ(cc::CAppSettings().getString(key, "").c_str(), "");
    cc::CAppSettings().remove(key);
    for (auto* window : {first.get(), second.get(), later.get()})
        window->destroyWindow();
}

// Keys typed into the widget, as the player's keyboard sends them. (The note editor is open
// to a logged-in player only: no room logs in here.)
void typeInto(QWidget* widget, const QString& text) {
    // The widget is enabled by force because nobody is logged in. The events carry a text and no
    // key code, so they serve for printable characters only; tests that need Return send it
    // through QTest. sendEvent delivers at once, so the text is there when the function returns.
    widget->setEnabled(true);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The note's hint is no text: what the player types is the whole note. Each of the twelve
// swatches shows the colour it labels the player with.
TEST_F(PlayerMenuTest, TheNoteHintIsNoTextAndEverySwatchShowsItsColour) {
    auto window = open(table(606));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    scl::IRichEdit& note = panel->noteWindow();
    // The hint is the editor's placeholder and not content. If it were content, the typed text
    // would join it and be saved as part of the note.
    EXPECT_EQ(note.textLength(), 0);
    EXPECT_EQ(note.placeholderText(), "Type a note about this player");
    QWidget* editor = qobject_cast<QWidget*>(dynamic_cast<scl::IWindow&>(note).qtObject());
    ASSERT_NE(editor, nullptr);
    typeInto(editor, "tight");
    CStringUtf8 typed;
    dynamic_cast<scl::IWindow&>(note).getText(typed);
    EXPECT_EQ(typed, "tight");

    ASSERT_EQ(panel->colorLabelBoxes().size(), 12u);
    for (const auto& box : panel->colorLabelBoxes()) {
        // The box's control id is also the command under which the colour is looked up; 0 would
        // mean that the id has no colour.
        const int command = box->window().controlId();
        SCOPED_TRACE(command);
        const std::uint32_t colour = panel->backlightColors().colorOfCommand(command);
        ASSERT_NE(colour, 0u);
        for (const int row : {0, 1}) {  // unchecked and checked
            scl::CImage picture = box->images().cellAt(0, row);
            const QImage cell = picture.pixmap().toImage();
            ASSERT_FALSE(cell.isNull());
            // Taken at a third of the width and height, unchecked and checked alike. That spot has
            // to show the plain colour, so a frame or a check mark must leave it free.
            const QColor centre = cell.pixelColor(cell.width() / 3, cell.height() / 3);
            // The colour is unpacked from the lowest byte up: red, green, blue. 0xFF0000FF gives
            // 255, 0, 0.
            EXPECT_EQ(centre.red(), static_cast<int>(colour & 0xFF));
            EXPECT_EQ(centre.green(), static_cast<int>((colour >> 8) & 0xFF));
            EXPECT_EQ(centre.blue(), static_cast<int>((colour >> 16) & 0xFF));
        }
    }
    panel->closeForm(0);
    ASSERT_NE(m_notes.find(777), nullptr);
    EXPECT_EQ(m_notes.find(777)->note(), "tight");
    window->destroyWindow();
}

// The relative luminance of a colour, as the readability rules count it.
double luminance(const QColor& c) {
    // Undoes the screen's gamma for one channel: it is brought from 0..255 to 0..1, then taken
    // along a straight line when very dark and along a power curve above that.
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1. Green counts most, as the eye
    // sees it brightest.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The lighter colour goes on top whichever way round the arguments come. The result runs from 1
// for equal luminance to 1.05 / 0.05 = 21 for black against white.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The note's hint reads on the menu's dark ground as the skin's other hints do (the text's
// colour at half its opacity): the palette's own hint grey all but vanished there.
TEST_F(PlayerMenuTest, TheNoteHintStandsOutFromTheMenusGround) {
    auto window = open(table(607));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    window->show(true);
    scl::IRichEdit& note = panel->noteWindow();
    // With text in the editor the hint would not be painted, and the test would measure the text
    // instead.
    ASSERT_EQ(note.textLength(), 0);
    QWidget* editor = qobject_cast<QWidget*>(dynamic_cast<scl::IWindow&>(note).qtObject());
    ASSERT_NE(editor, nullptr);
    QWidget* top = editor->window();
    // The editor's rectangle in the coordinates of the top-level window. The whole window is
    // grabbed and cut to this, so that what lies behind the editor is in the picture along with
    // the hint.
    const QRect place(editor->mapTo(top, QPoint(0, 0)), editor->size());
    const QImage shot = top->grab().toImage().copy(place);
    ASSERT_FALSE(shot.isNull());
    // The ground is the commonest colour; the hint's strongest pixel is the farthest from it.
    std::map<QRgb, int> counts;
    // Alpha is forced to opaque so that pixels of one colour share a key. Most of the area is
    // empty ground, which makes the most frequent colour the ground.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    const QColor ground(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first);
    // Starts at 1, the contrast of a colour with itself, and takes the maximum: the edges of the
    // letters are blended with the ground and would pull an average down.
    double best = 1.0;
    for (const auto& [rgb, n] : counts)
        best = std::max(best, contrast(QColor(rgb), ground));
    EXPECT_GE(best, 3.0) << "hint on " << ground.name().toStdString();
    window->destroyWindow();
}

// The menu lies over the felt, the cards and the seats: its ground hides them whole, so that
// its note and labels read on one colour (the rounded corners aside).
TEST_F(PlayerMenuTest, TheMenusGroundHidesTheTableUnderIt) {
    auto window = open(table(606));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->backgroundMatrix().isEmpty());
    scl::CImage picture = panel->backgroundMatrix().cellAt(0, 0);
    const QImage ground = picture.pixmap().toImage();
    // The loop below leaves out a border of 8 pixels on every side. A picture of 16 pixels or less
    // would give it nothing to count, and the zero would then prove nothing.
    ASSERT_GT(ground.width(), 16);
    ASSERT_GT(ground.height(), 16);
    int seeThrough = 0;
    for (int y = 8; y < ground.height() - 8; ++y)
        for (int x = 8; x < ground.width() - 8; ++x)
            seeThrough += ground.pixelColor(x, y).alpha() < 255 ? 1 : 0;
    EXPECT_EQ(seeThrough, 0);
    panel->closeForm(0);
    window->destroyWindow();
}

// What the player's menu saved shows on the player's seat: a note sheet and a ring in the
// label's colour, and the table menu's "Note" is ticked for him.
TEST_F(PlayerMenuTest, ANoteAndAColourLabelFromThePlayersMenuShowOnHisSeat) {
    pump->resume();  // the saved note's notice reaches the window
    auto window = open(table(607));
    window->notes = &m_notes;
    auto state = seatedState();
    // The state names its table and game, so it can be matched to this window when the notice of
    // the saved note arrives.
    state->tableId = 607;
    state->gameId = 1;
    window->gameData()->drawingState = state;
    // The positions of the seats are read from the graphics data below, so they have to be worked
    // out first.
    window->seats().parseGraphicData(true);
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    // Seats are numbered by the game and places by where they are drawn. The record is found by
    // place, so the seat number is converted first.
    const gui::CSeatGraphicsData& record =
        data.seats[static_cast<std::size_t>(data.seatToPlace(3))];
    QGraphicsScene& scene = *window->scene()->view()->scene();
    // Renders the scene alone, without the panels that lie over the window, so the open menu
    // cannot cover the seat. The black fill gives a known colour wherever the scene draws nothing.
    const auto shot = [&] {
        QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        scene.render(&painter, QRectF(), scene.sceneRect());
        return image;
    };
    const scl::CPosition ring = record.positions.avatarRect;
    // Two sample points: the middle of the avatar's top edge, one pixel in, where the ring passes,
    // and a spot inside the note's rectangle. They belong to seat 3's record, so a mark on another
    // seat does not count.
    const QPoint onRing(ring.x + ring.w / 2, ring.y + 1);
    const QPoint onNote(record.playerNoteRect.x + 5, record.playerNoteRect.y + 5);
    const QImage before = shot();

    window->playerMenu().show(3);
    auto* panel = window->panelsHost().find<forms::CTablePlayerMenuPanel>();
    ASSERT_NE(panel, nullptr);
    typeInto(qobject_cast<QWidget*>(dynamic_cast<scl::IWindow&>(panel->noteWindow()).qtObject()),
             "limps a lot");
    scl::ICheckBox& red = *panel->colorLabelBoxes()[6];
    red.setChecked(true, false);
    panel->onCheckBoxClicked(&red);
    panel->closeForm(0);
    ASSERT_NE(m_notes.find(777), nullptr);
    EXPECT_EQ(m_notes.find(777)->note(), "limps a lot");

    // Leaves some room around pure red, since the edge of the ring is blended with what lies next
    // to it.
    const auto redAt = [](const QImage& image, QPoint at) {
        const QColor c = image.pixelColor(at);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    EXPECT_FALSE(redAt(before, onRing));
    // The note's spot is compared with the picture taken beforehand, as its colour is not fixed
    // here; the ring is checked for red. Both have to be true in the same picture.
    const auto marked = [&] {
        const QImage now = shot();
        return redAt(now, onRing) && now.pixelColor(onNote) != before.pixelColor(onNote);
    };
    // The saved note reaches the window as a notification on a later turn, so the scene is drawn
    // again and again until the marks appear or the wait runs out.
    EXPECT_TRUE(vztest::processUntil(marked));
    screenshot(window->qtWidget(), "table_seat_note_and_label");

    // The context menu is filled for the point that was clicked. The middle of the seat makes it
    // the menu of player 777, whose note ticks the item.
    const scl::CPoint seatPoint = record.center();
    window->contextMenu()->update(seatPoint);
    scl::CWidgetMenu* menu = window->contextMenu()->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->findItem(41676), nullptr);
    EXPECT_TRUE(menu->findItem(41676)->isChecked());
    window->destroyWindow();
}

TEST_F(PlayerMenuTest, AChangedNoteIsSavedAndAnnounced) {
    auto window = open(table(603));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    // Empties the queue of what opening the window put there, so that the count below covers the
    // closing alone.
    while (model->notificationQueue().takeFront()) {
    }
    panel->noteWindow().setPlainText("bluffs a lot");
    panel->closeForm(0);
    ASSERT_NE(m_notes.find(777), nullptr);
    EXPECT_EQ(m_notes.find(777)->note(), "bluffs a lot");
    EXPECT_EQ(m_notes.saves, 1);
    int announced = 0;
    // A notification of kind 61 with the player's id is how a changed note is announced. The queue
    // is read to its end, so a second announcement would be counted too.
    while (auto n = model->notificationQueue().takeFront())
        if (n->kind() == 61 && n->objectId() == 777)
            ++announced;
    EXPECT_EQ(announced, 1);
    window->destroyWindow();
}

TEST_F(TablePanelsTest, RummyScoreBoardHasAColumnPerSeat) {
    auto window = open(table(701));
    auto state = std::make_shared<CRummyClientGameState>(4);
    const char* nicks[] = {"ann", "bob", "cid", "dan"};
    for (std::uint32_t i = 0; i < 4; ++i) {
        state->seats[i].id = 100 + i;
        state->seats[i].nk = nicks[i];
        // The running totals of the seats: 0, 20, 40 and 60. The last row of the board reads these
        // and does not add up the hands.
        state->seats[i].auxValue = static_cast<std::int32_t>(20 * i);
    }
    // In hand h the seat with index i scores h * (i + 1), so the cells checked below have values
    // of their own: hand 3 gives the third seat 3 * 3 = 9.
    for (std::int32_t hand = 1; hand <= 3; ++hand) {
        CRummyHandResults results(hand);
        for (std::uint32_t i = 0; i < 4; ++i)
            results.setResult(i,
                              {0, static_cast<std::int32_t>(hand * (i + 1)), 0, i == 0 ? 0u : 1u});
        state->handResults.push_back(results);
    }
    window->gameData()->drawingState = state;
    auto* board = place<forms::CTableRummyScoreBoardPanel>(*window);
    ASSERT_NE(board, nullptr);
    // Three hands and the row of totals.
    EXPECT_EQ(board->board().rows.size(), 4u);
    scl::CGrid& grid = board->grid();
    ASSERT_EQ(grid.columnCount(), 5);
    // Column 0 holds the deal, and the seats follow in columns 1 to 4. The first seat's column is
    // named "seat" and the others "3", "4" and "5"; their titles are the players' nicks.
    EXPECT_EQ(grid.columnAt(2).name, "3");
    EXPECT_EQ(grid.columnAt(4).name, "5");
    EXPECT_EQ(grid.columnTitle("seat"), "ann");
    EXPECT_EQ(grid.columnTitle("5"), "dan");
    // The four seats share the 320 evenly, 80 each. The width of the first seat's column and of
    // the last one are checked.
    EXPECT_EQ(grid.sectionWidth(1), 320 / 4);
    EXPECT_EQ(grid.columnWidth("5"), 320 / 4);
    // The first hand is labelled "Start" instead of 1, and the later ones carry their number. Row
    // 2 is therefore hand 3.
    EXPECT_EQ(board->getCellValue(&grid, 0, "deal"), "Start");
    EXPECT_EQ(board->getCellValue(&grid, 1, "deal"), "2");
    EXPECT_EQ(board->getCellValue(&grid, 3, "deal"), "Total");
    EXPECT_EQ(board->getCellValue(&grid, 2, "4"), "9");
    EXPECT_EQ(board->getCellValue(&grid, 3, "5"), "60");
    screenshot(window->qtWidget(), "table_rummy_scoreboard");

    auto* results = place<forms::CTableRummyResultsPanel>(*window);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->rows().size(), 4u);
    EXPECT_EQ(results->rows()[0].name, "ann");
    // Seat 0 was given the result code 0 in each hand, which reads as "Won".
    EXPECT_EQ(results->getCellValue(&results->grid(), 0, "result"), "Won");
    window->destroyWindow();
}

// A finished hand of four seats: a hand of thirteen, its tens the widest card texts, and the
// fourteen a finisher holds with the card he drew; the hand still in play hidden. Won, lost,
// dropped and still playing, one a seat.
std::shared_ptr<CRummyClientGameState> rummyHandResultsState() {
    auto state = std::make_shared<CRummyClientGameState>(4);
    const char* nicks[] = {"ann", "bob", "cid", "dan"};
    CRummyHandResults results(1);
    std::vector<CardCode> hand;
    // Counts down from the tens, four suits to a rank, until there are fourteen cards: four each
    // of ranks 8, 7 and 6 and two of rank 5. A code is rank * 4 + suit, so the first is 32 and the
    // last 21.
    for (CardCode rank = 8; hand.size() < 14; --rank)
        for (CardCode suit = 0; suit < 4 && hand.size() < 14; ++suit)
            hand.push_back(static_cast<CardCode>(rank * 4 + suit));
    for (std::uint32_t i = 0; i < 4; ++i) {
        state->seats[i].id = 100 + i;
        state->seats[i].nk = nicks[i];
        // Seat 0 gets all fourteen cards, and the others start one card later and get thirteen.
        // Seat 3 then has its cards replaced by thirteen codes of -1, the hidden card.
        state->seats[i].cards = CCardsSet({hand.begin() + (i == 0 ? 0 : 1), hand.begin() + 14});
        if (i == 3)
            state->seats[i].cards = CCardsSet(std::vector<CardCode>(13, -1));
        // The last value is the kind of result, here the seat's own index, so the four seats go
        // through four different result words.
        results.setResult(i, {static_cast<std::int32_t>(20 * i), 0, 0, i});
    }
    state->handResults.push_back(results);
    return state;
}

// Every result word reads whole in its column, in English and in German ("Dropped" read
// "Drop…"), and points rummy, which keeps no running total, shows no Total column standing
// empty; its room goes to the cards. Pool rummy keeps its total.
TEST_F(TablePanelsTest, RummyResultsReadWholeAndPointsRummyShowsNoEmptyTotal) {
    for (const bool german : {false, true}) {
        std::optional<vztest::GermanTable> speaking;
        if (german)
            speaking.emplace();
        // 'A' is the game without a running total and 'V' the one with it.
        for (const std::int32_t game : {'A', 'V'}) {
            SCOPED_TRACE(std::string(german ? "de " : "en ") + static_cast<char>(game));
            auto window = open(table(710 + static_cast<std::uint32_t>(game), game));
            window->gameData()->drawingState = rummyHandResultsState();
            auto* panel = place<forms::CTableRummyResultsPanel>(*window);
            ASSERT_NE(panel, nullptr);
            scl::CGrid& grid = panel->grid();
            ASSERT_NE(grid.view(), nullptr);
            ASSERT_EQ(panel->rows().size(), 4u);
            // Measured with the font of the grid's own view, since the question is whether the
            // text fits as it is drawn there.
            const QFontMetrics metrics(grid.view()->font());
            const int result = grid.columnIndex("result");
            for (int row = 0; row < 4; ++row) {
                const QString word =
                    QString::fromUtf8(panel->getCellValue(&grid, row, "result").c_str());
                ASSERT_FALSE(word.isEmpty()) << row;
                // The cell's text is drawn inside the item's margins of 3 px a side.
                EXPECT_LE(metrics.horizontalAdvance(word) + 6, grid.sectionWidth(result))
                    << word.toStdString();
                // And every card of the hand.
                const QString cards =
                    QString::fromUtf8(panel->getCellValue(&grid, row, "cards").c_str());
                EXPECT_LE(metrics.horizontalAdvance(cards) + 6, grid.columnSectionWidth("cards"))
                    << cards.toStdString();
                // Each card a word of its own, a hidden one "##".
                const QStringList words = cards.split(' ');
                // Seat 0 has fourteen cards and the others thirteen. Counting the words proves
                // that the text was not shortened to make it fit.
                EXPECT_EQ(words.size(), row == 0 ? 14 : 13) << cards.toStdString();
                if (row == 3)
                    EXPECT_EQ(words.count("##"), 13);
            }
            // The column exists in both games and is merely hidden in one, so the indexes of the
            // other columns do not depend on the game.
            const int total = grid.columnIndex("total");
            ASSERT_GE(total, 0);
            EXPECT_EQ(grid.view()->isColumnHidden(total), game == 'A');
            if (game == 'A')
                EXPECT_GE(grid.columnSectionWidth("cards"), 150);
            else
                EXPECT_FALSE(panel->getCellValue(&grid, 0, "total").isEmpty());
            window->destroyWindow();
        }
    }
}

// A results panel kept while the player resizes or maximizes the table reads whole: every
// row's cards fit their column, which keeps the room of the Total column points rummy hides,
// and the columns stay inside the list (none scaled twice). The window's rule scaled the
// columns from their skin widths, so the cards lost the hidden Total's room and were cut at
// 1000 x 700 and maximized.
TEST_F(TablePanelsTest, RummyResultsReadWholeAtEverySizeOfTheWindow) {
    for (const std::int32_t game : {'A', 'V'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(game)));
        CTableInfoPermanent t = table(760 + static_cast<std::uint32_t>(game), game);
        t.seats = 4;
        // The real rummy window, because the rules for its button and for resizing are what is
        // tested. The probe window would swallow the click that opens the results.
        auto window =
            std::make_unique<forms::CTableDialogRummy>(model.get(), pump.get(), nullptr, t);
        window->setDeleteWhenFinished(false);
        // Without animation a panel stands at its final size at once, and the widths measured
        // below are not those of a move still under way.
        window->setOption(gui::goAnimation, false);
        window->openTable(t, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        window->gameData()->drawingState = rummyHandResultsState();
        QWidget* top = window->qtWidget();
        window->show(true);
        // Sizes are final only once the window is really on the screen, so nothing is measured
        // before that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        auto* shows = dynamic_cast<scl::IButton*>(
            window->findChildById(forms::CTableDialogRummy::kResultsButtonId));
        ASSERT_NE(shows, nullptr);
        window->onButtonClicked(shows);
        // Looked up anew at every use: resizing may make the window build its panel again, and a
        // pointer kept from before would then be out of date.
        const auto results = [&] {
            return dynamic_cast<forms::CTableRummyResultsPanel*>(window->resultsPanel());
        };
        ASSERT_NE(results(), nullptr);
        ASSERT_FALSE(results()->panelForm().formWindow()->isHidden());
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        // The share of the list's width that the cards had at the first size; 0 means not measured
        // yet. It is kept for one game, since the share differs between the two.
        double layoutCards = 0;
        // The first size comes round again at the end. Widths that were scaled from already scaled
        // ones would not return to where they began.
        for (const QSize& size : {QSize(800, 700), QSize(1000, 700), available, QSize(800, 700)}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            if (size == available) {
                top->showMaximized();
                // For the maximized window the frame has to fill the screen's available area,
                // while for the plain sizes it is the content without the frame that has to match.
                ASSERT_TRUE(
                    vztest::processUntil([&] { return top->frameGeometry().size() == size; }));
            } else {
                // A maximized window has to become a normal one before it can take a given size.
                top->showNormal();
                top->resize(size);
                ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
            }
            vztest::settle();
            forms::CTableRummyResultsPanel* panel = results();
            ASSERT_NE(panel, nullptr);
            ASSERT_EQ(panel->rows().size(), 4u);
            scl::CGrid& grid = panel->grid();
            ASSERT_NE(grid.view(), nullptr);
            const QFontMetrics metrics(grid.view()->font());
            const int cardsWidth = grid.columnSectionWidth("cards");
            for (int row = 0; row < 4; ++row) {
                const QString cards =
                    QString::fromUtf8(panel->getCellValue(&grid, row, "cards").c_str());
                // Inside the item's margins of 3 px a side.
                EXPECT_LE(metrics.horizontalAdvance(cards) + 6, cardsWidth)
                    << row << ": " << cards.toStdString();
            }
            int shown = 0;
            // The width of a hidden column is left out, so the sum is what the player sees. It may
            // pass the visible area by one pixel at most, or a scroll would be needed to reach the
            // last column.
            for (int column = 0; column < grid.columnCount(); ++column)
                if (!grid.view()->isColumnHidden(column))
                    shown += grid.sectionWidth(column);
            EXPECT_LE(shown, grid.view()->viewport()->width() + 1);
            // The cards column keeps its part of the list at every size.
            const double part = double(cardsWidth) / grid.view()->width();
            if (layoutCards == 0)
                layoutCards = part;
            // The share may differ by two hundredths: in a list 500 pixels wide the cards column
            // may be off by 10.
            EXPECT_NEAR(part, layoutCards, 0.02);
        }
        window->destroyWindow();
    }
}

TEST_F(TablePanelsTest, LayoutMenuButtonsAndTheFixedItems) {
    auto window = open(table(801));
    forms::CTableLayoutMenuContainer layouts(*window, nullptr, nullptr);
    layouts.bindControls(false);
    // bindControls puts the menu's buttons into the table window, and they are usable from then
    // on.
    ASSERT_TRUE(layouts.layoutButton().window().isCreated());
    EXPECT_EQ(layouts.layoutButton().window().controlId(), forms::kLayoutButtonId);
    ASSERT_TRUE(layouts.tileButton().window().isCreated());
    CStringUtf8 text;
    layouts.tileButton().window().getText(text);
    EXPECT_EQ(text, "Tile");
    layouts.buildMenu();
    // Four fixed items and no saved layout. Saved layouts would add to the size and are counted
    // separately by layoutItemCount.
    EXPECT_EQ(layouts.menu().size(), 4);
    EXPECT_EQ(layouts.layoutItemCount(), 0);
    // The window hears the click first.
    layouts.onButtonClicked(&layouts.cascadeButton());
    // The container passes the click on to the window, which records it here.
    EXPECT_EQ(window->clicked, std::vector<int>{forms::kCascadeButtonId});
    window->destroyWindow();
}

// Save and manage open the layout dialogs the program installs, over the table window.
TEST_F(TablePanelsTest, LayoutMenuSaveAndManageOpenTheInstalledDialogs) {
    auto window = open(table(802));
    std::vector<const gui::IZevazDialog*> asked, managed;
    forms::CTableLayoutMenuContainer::LayoutDialogs dialogs;
    // Returning true stands for a name that was entered and confirmed; the name itself goes back
    // through the reference.
    dialogs.askName = [&](gui::IZevazDialog& owner, CStringUtf8& name) {
        asked.push_back(&owner);
        name = "Evening";
        return true;
    };
    dialogs.manage = [&](gui::IZevazDialog& owner) { managed.push_back(&owner); };
    // The dialogs are installed for the whole class, and a container takes them over when it is
    // constructed. So they are set before it and cleared straight after, which leaves this
    // container with its own and later tests with none. The callbacks refer to local variables and
    // must not stay behind.
    forms::CTableLayoutMenuContainer::setLayoutDialogs(std::move(dialogs));
    forms::CTableLayoutMenuContainer layouts(*window, nullptr, nullptr);
    forms::CTableLayoutMenuContainer::setLayoutDialogs({});
    layouts.bindControls(false);
    layouts.buildMenu();
    layouts.onMenuCommand(&layouts.menu(), nullptr, forms::kSaveLayoutCommand);
    layouts.onMenuCommand(&layouts.menu(), nullptr, forms::kManageLayoutsCommand);
    // The window as a pointer to the same base that the callbacks recorded, so that equal
    // addresses are compared. Each dialog has to be asked for once, with the table window as its
    // owner.
    const gui::IZevazDialog* owner = window.get();
    EXPECT_EQ(asked, std::vector<const gui::IZevazDialog*>{owner});
    EXPECT_EQ(managed, std::vector<const gui::IZevazDialog*>{owner});
    window->destroyWindow();
}

// The name is asked in a modal loop; a table that closes meanwhile takes its menu along, and
// the answer then saves nothing and touches neither.
TEST_F(TablePanelsTest, LayoutMenuSaveOutlivedByItsTable) {
    auto window = open(table(803));
    std::unique_ptr<forms::CTableLayoutMenuContainer> layouts;
    forms::CTableLayoutMenuContainer::LayoutDialogs dialogs;
    dialogs.askName = [&](gui::IZevazDialog&, CStringUtf8& name) {
        // The menu refers to the window, so it goes first. Then a name and true are returned all
        // the same: the code after the call sees a normal answer and has to find out for itself
        // that both objects are gone.
        layouts.reset();
        window->destroyWindow();
        window.reset();
        name = "Evening";
        return true;
    };
    forms::CTableLayoutMenuContainer::setLayoutDialogs(std::move(dialogs));
    layouts = std::make_unique<forms::CTableLayoutMenuContainer>(*window, nullptr, nullptr);
    forms::CTableLayoutMenuContainer::setLayoutDialogs({});
    layouts->bindControls(false);
    layouts->buildMenu();
    // A plain pointer for the call itself, since the unique_ptr is emptied while the call runs. It
    // is not used again afterwards.
    forms::CTableLayoutMenuContainer* menu = layouts.get();
    menu->onMenuCommand(&menu->menu(), nullptr, forms::kSaveLayoutCommand);
    // An empty pointer shows that the callback really ran; without it the test would also pass if
    // the name had not been asked for at all.
    EXPECT_EQ(window, nullptr);
}

// A rummy table has no big blind to sit out at: its menu offers only the next hand's sit-out.
TEST_F(TablePanelsTest, TableMenuControlsFollowTheTable) {
    struct Case {
        char letter;
        std::uint32_t tournament;
        std::uint32_t flags;
        bool addMoney, rebuy, returnMoney, insurance, sitOutNextBigBlind;
    };
    // The tournament tables offer a rebuy instead of adding money. The two flags together bring
    // the items for returning money and for insurance, and 'A' and 'W' go without the sit-out at
    // the big blind.
    const Case cases[] = {
        {'H', 0, 0, true, false, false, false, true},
        {'H', 55, 0, false, true, false, false, true},
        {'H', 0, 0x400 | 0x4000, true, false, true, true, true},
        {'A', 0, 0, true, false, false, false, false},
        {'W', 55, 0, false, true, false, false, false},
    };
    std::uint32_t id = 820;
    for (const Case& c : cases) {
        CTableInfoPermanent t = table(++id, c.letter, c.tournament);
        t.tableFlags |= c.flags;
        auto window = open(t);
        // The window is passed a second time as the holder of the game options that the check
        // items read and change.
        auto* menu = place<forms::CTableMenuPanel>(*window, nullptr, window.get());
        ASSERT_NE(menu, nullptr);
        // An item that does not apply is not created, so asking for it gives null. It is not a
        // hidden or disabled item that could still be found.
        EXPECT_EQ(menu->button(41673) != nullptr, c.addMoney) << id;
        EXPECT_EQ(menu->button(41674) != nullptr, c.rebuy) << id;
        EXPECT_EQ(menu->button(41720) != nullptr, c.rebuy) << id;
        EXPECT_EQ(menu->button(41713) != nullptr, c.returnMoney) << id;
        EXPECT_EQ(menu->checkItem(11773) != nullptr, c.insurance) << id;
        EXPECT_EQ(menu->checkItem(11725) != nullptr, c.sitOutNextBigBlind) << id;
        // This item is present at every table of the list, so a menu that failed to build its
        // items could not pass the rows that expect few of them.
        EXPECT_NE(menu->checkItem(11602), nullptr) << id;
        if (c.flags)
            screenshot(window->qtWidget(), "table_menu_panel");
        window->destroyWindow();
    }
}

TEST_F(TablePanelsTest, TableMenuCheckClicksReachTheirHandlers) {
    CTableInfoPermanent t = table(840, 'K');
    auto window = open(t);
    auto* menu = place<forms::CTableMenuPanel>(*window, nullptr, window.get());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> boxes;
    // Collects the messages instead of showing them, so that a message does not hold up the test.
    menu->setInfoBox(
        [&](const CStringUtf8& text, const CStringUtf8&) { boxes.push_back(text.c_str()); });
    // 'K': the blind and ante items are disabled.
    ASSERT_NE(menu->checkItem(11619), nullptr);
    EXPECT_FALSE(menu->checkItem(11619)->window().isEnabled());
    // The lock item goes to the window's game options.
    scl::ICheckBox* lock = menu->checkItem(41719);
    ASSERT_NE(lock, nullptr);
    // The handler goes by the box's new state, so the box is checked before it is called.
    lock->setChecked(true, false);
    menu->onCheckBoxClicked(lock);
    EXPECT_TRUE(window->option(gui::goLockTableOrientation));
    // No menu item and no control of the window: the box says so.
    // (The poker window has no auto-confirm box: that belongs to Chinese poker.)
    scl::ICheckBox* autoConfirm = menu->checkItem(11770);
    ASSERT_NE(autoConfirm, nullptr);
    menu->onCheckBoxClicked(autoConfirm);
    // One message in all: the lock item had a handler and said nothing.
    EXPECT_EQ(boxes, std::vector<std::string>{"No action handler found!"});
    window->destroyWindow();
}

// A stand-in for the options windows' card-face chooser: the skin's two entries.
class StandInChooser : public gui::CWidgetZevazPanel {
public:
    // The definition is copied, but the loader in it is a pointer. The loader therefore has to
    // live as long as this panel.
    explicit StandInChooser(const forms::CTableMenuPanel::ChooserDef& def)
        : CWidgetZevazPanel(nullptr, nullptr, nullptr, false), m_def(def) {
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return m_def.layoutPath; }
    CStringUtf8 getDialogType() const override { return m_def.layoutPath; }
    gui::CResLoader& getResLoader() const override { return *m_def.loader; }
    // The base class builds the panel's own window first, as the boxes are its children. The ids
    // are 10001 and 10002, and the nodes are looked up below the layout path given by the menu.
    // Until this has run the two pointers are null.
    void createControls() override {
        CWidgetZevazPanel::createControls();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] = scl::ICheckBox::create(kind(), nullptr);
            getResLoader().createCheckBox(this, 10001 + static_cast<int>(i),
                                          nodePath(i == 0 ? "/chk_skin1" : "/chk_skin2"), 0, {},
                                          boxes[i].get());
        }
    }
    std::array<std::unique_ptr<scl::ICheckBox>, 2> boxes;

private:
    forms::CTableMenuPanel::ChooserDef m_def;
};

TEST_F(TablePanelsTest, TableMenuHoldsTheCardFaceChooserInsideIt) {
    auto window = open(table(850));
    forms::CTableMenuPanel* menu = nullptr;
    window->createPanel(
        window.get(),
        [&]() -> gui::IZevazPanel* {
            menu = new forms::CTableMenuPanel(forms::tablePanelContext(*window), nullptr,
                                              window.get());
            // The maker has to be set before the menu creates its controls, which happens inside
            // createPanel. So the panel is made by hand here: place() would return when it is
            // already too late.
            menu->setChooserFactory(
                [](const forms::CTableMenuPanel::ChooserDef& def) -> gui::IZevazPanel* {
                    return new StandInChooser(def);
                });
            return menu;
        },
        true, false);
    ASSERT_NE(menu, nullptr);
    auto* chooser = dynamic_cast<StandInChooser*>(menu->chooser());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getLayoutPath(), "/popupmenu/select_card_face_skin_panel");
    ASSERT_TRUE(chooser->boxes[1]->window().isCreated());
    // Within the menu, below its last item and above its bottom buttons.
    const scl::CPosition placed = chooser->getFrameRect();
    EXPECT_EQ(placed.x, 14);
    EXPECT_GE(placed.y, 462);
    EXPECT_LE(placed.y + placed.h, 502);
    window->destroyWindow();
    vztest::settle();
}

// The program installs the chooser's maker once: every table menu a window opens has it.
TEST_F(TablePanelsTest, TheWindowsMenuGetsTheInstalledCardFaceChooser) {
    // Set for the whole class, which is why it is taken back at the end: otherwise the menus of
    // later tests would also get this panel.
    forms::CTableMenuPanel::setDefaultChooserFactory(
        [](const forms::CTableMenuPanel::ChooserDef& def) -> gui::IZevazPanel* {
            return new StandInChooser(def);
        });
    auto window = open(table(851));
    // The window opens its own menu here, so the test covers the path on which the menu is given
    // nothing but the installed default.
    window->sidePanels().toggleTableMenu();
    auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(dynamic_cast<StandInChooser*>(menu->chooser()), nullptr);
    forms::CTableMenuPanel::setDefaultChooserFactory({});
    window->destroyWindow();
    vztest::settle();
}

CClientGameState chineseResultsState() {
    CClientGameState state(3);
    for (std::uint32_t i = 0; i < 3; ++i) {
        state.seats[i].id = 10 + i;
        state.seats[i].nk = std::string(1, static_cast<char>('a' + i)).c_str();
        state.seats[i].flags = 0x2;
    }
    state.chineseBatch = 3;
    state.tableState = 1;
    for (std::int32_t hand = 1; hand <= 2; ++hand) {
        CChineseHandResults results(hand);
        // Points are stored by the player's id, not by the seat. Player 12 gets none, which makes
        // the third column the case of a result without an entry: it has to read "+0".
        results.setPoints(10, 12);
        results.setPoints(11, -12);
        state.chineseHandResults.push_back(results);
    }
    return state;
}

TEST_F(TablePanelsTest, ChineseResultsListTheFinishedHands) {
    auto window = open(table(850, 'N'));
    window->gameData()->drawingState = std::make_shared<CClientGameState>(chineseResultsState());
    auto* panel = place<forms::CTableChineseHandsResultsPanel>(*window);
    ASSERT_NE(panel, nullptr);
    // The skin writes red, green, blue; the stored value has red in the lowest byte and an opaque
    // alpha in the highest. So 2F A8 4F becomes 4F A8 2F behind FF.
    EXPECT_EQ(panel->positiveColor(), 0xFF4FA82Fu);  // the skin's #2FA84F
    EXPECT_EQ(panel->getColumnCount(nullptr), 3);
    scl::CTouchedListViewCellData cell;
    panel->prepareCell(nullptr, 0, 0, false, cell);  // not the panel's list: nothing
    EXPECT_TRUE(cell.leftText.isEmpty());
    // A copy, so the collapsed view stays at hand after the panel has been expanded below.
    const forms::CChineseResultsBoard collapsed = panel->board();
    EXPECT_EQ(collapsed.cell(0, 0).text, "+12");
    EXPECT_EQ(collapsed.cell(0, 1).text, "-12");
    EXPECT_EQ(collapsed.cell(0, 2).text, "+0");
    // Each cell's points lie whole in their cell, collapsed and expanded: a text centred on the
    // cell's left edge lost its sign, and "+0" read "-0".
    for (int view = 0; view < 2; ++view) {
        SCOPED_TRACE(view);
        // The first round measures the collapsed list and ends with the click that expands it, so
        // the second round measures the expanded one. The text's box must start at 0 or later and
        // end within the cell's width.
        const scl::CTouchedListViewCellStyle& style = panel->list().findStyle({});
        const scl::CPosition& text = style.leftText.position;
        EXPECT_GE(text.left(), 0);
        EXPECT_LE(text.left() + text.w, style.cellWidth);
        panel->reloadResults();
        screenshot(window->qtWidget(), view == 0 ? "chinese_hands_results_panel"
                                                 : "chinese_hands_results_panel_expanded");
        if (view == 0)
            panel->onButtonClicked(panel->expandButton());
    }
    window->destroyWindow();
}

TEST_F(TablePanelsTest, CombinationButtonsCycleFromTheStrongest) {
    auto window = open(table(860, 'N'));
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(graphics, nullptr);
    // Kings, fives and an ace, not placed yet.
    const int king = kRankKing * 4, five = kRankFive * 4;
    graphics->pocketCards = {king, king + 1, five + 2, five + 3, kRankAce * 4};
    auto* scene = dynamic_cast<gui::CTableGraphicsScene*>(window->scene());
    // The panel gets functions for the graphics and the scene and asks them when it needs either.
    // The pointers they return belong to the window, so the panel must not use them once the
    // window is gone.
    auto* panel = place<forms::CTableChineseCombinationsPanel>(
        *window, [graphics] { return graphics; }, [scene] { return scene; });
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->combinationsApply());
    // The combinations are worked out first and the buttons follow from them. In the other order
    // the buttons would still show the state of the previous cards.
    panel->recomputeCombinations();
    panel->updateCategoryButtons();
    ASSERT_EQ(panel->combinations().count(1), 1u);
    // Category 1 holds the two pairs, kings and fives. Category 3 has nothing to offer with these
    // cards, and its button is disabled.
    EXPECT_EQ(panel->combinations().at(1).hands.size(), 2u);
    ASSERT_NE(panel->categoryButton(1), nullptr);
    EXPECT_TRUE(panel->categoryButton(1)->window().isEnabled());
    ASSERT_NE(panel->categoryButton(3), nullptr);
    EXPECT_FALSE(panel->categoryButton(3)->window().isEnabled());
    // Two hands are in the cycle, so the third click comes back to the first.
    const int expected[] = {king, five + 2, king};
    for (const int first : expected) {
        panel->onButtonClicked(panel->categoryButton(1));
        EXPECT_TRUE(graphics->isCardSelected(first)) << first;
        // Two cards after each click: the next pair replaces the last one and is not added to it.
        EXPECT_EQ(graphics->selectedCardCount(), 2);
    }
    // New cards: the cycle starts again at the strongest.
    panel->recomputeCombinations();
    // The loop ended on the kings, so without the reset this click would have moved on to the
    // fives.
    panel->onButtonClicked(panel->categoryButton(1));
    EXPECT_TRUE(graphics->isCardSelected(king));
    window->destroyWindow();
}

// The player menu's statistics asked of a test room through the data model.
class PlayerMenuFromARoom : public vztest::ModelTest {
protected:
    static void SetUpTestSuite() { useBaseSkins(); }
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
};

TEST_F(PlayerMenuFromARoom, TheReplyForTheMenusPlayerFillsTheBlock) {
    vztest::CTestRoom lobby;
    lobby.setHandler(572, [](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                             const CMessage& request) {
        namespace k = keys::PlayerStatisticResponse;
        auto answer = vztest::CTestRoom::make(k::playerStatisticsByGameTypes.typeId);
        // The answer names the request it belongs to. The player's id is also taken from the
        // request, so a menu that asked for the wrong player would get an answer it cannot use.
        answer->set(k::srcMsgId, request.id());
        CPlayerStatisticInfo record;
        record.plr1 = request.get(keys::PlayerStatisticRequest::playerId);
        record.GT = 'H';
        record.numHands = 88;
        record.vpip = 235;
        answer->holder(k::playerStatisticsByGameTypes).add(record);
        room.send(session, *answer);
    });
    auto model = connectTo(lobby, options());
    // The pump is not resumed in this test. The test takes the notifications from the model itself
    // and hands the right one to the panel.
    cc::CNotificationPump pump(model.get(), false);
    CTableInfoPermanent t;
    t.tableId = 990;
    t.GT = 'H';
    t.seats = 6;
    auto window = std::make_unique<CTableDialog>(model.get(), &pump, nullptr, t);
    window->setDeleteWhenFinished(false);
    window->openTable(t, 0, false);
    window->createTopLevel(nullptr);
    auto state = std::make_shared<CClientGameState>(6);
    state->seats[1].id = 4242;
    state->seats[1].nk = "Rival";
    window->gameData()->drawingState = state;
    gui::CGameOptionsHolder options;
    forms::CTablePlayerMenuPanel* panel = nullptr;
    // The test sends no request of its own, so the one the room answers has to come from opening
    // the menu.
    window->createPanel(
        window.get(),
        [&]() -> gui::IZevazPanel* {
            panel = new forms::CTablePlayerMenuPanel(forms::tablePanelContext(*window), 4242, true,
                                                     {}, "/table", options, nullptr);
            return panel;
        },
        true, false);
    ASSERT_NE(panel, nullptr);
    // Other notifications arrive in between, such as those of the connection. Returning false lets
    // them pass and keeps waiting until the statistics come.
    ASSERT_TRUE(waitForNotification(*model, [&](const cdm::CNotification& n) {
        if (n.kind() != cdm::ntMessage || !n.reply() ||
            n.reply()->typeId() != keys::PlayerStatisticResponse::srcMsgId.typeId)
            return false;
        panel->onNotification(&n);
        return true;
    }));
    CStringUtf8 text;
    panel->statisticValue("/label-vpip-value")->window().getText(text);
    EXPECT_EQ(text, "23.5%");
    panel->statisticValue("/label-hands-value")->window().getText(text);
    EXPECT_EQ(text, "88");
    window->destroyWindow();
    vztest::settle();  // the panel goes while its pump is there
}

TEST_F(PlayerMenuFromARoom, ThePrizeReplyForThePanelFillsThePlacesPaid) {
    constexpr std::uint32_t kTour = 88;
    constexpr std::uint32_t kServer = 6;
    vztest::CTestRoom lobby;
    vztest::CTestRoom game;
    // The first answer pays places 1 to 9; later ones pay only the first three.
    auto answered = std::make_shared<std::atomic<int>>(0);
    game.setHandler(keys::TournamentPrizeDistributionRequest::tournamentId.typeId,
                    [answered](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                               const CMessage& request) {
                        namespace k = keys::TournamentPrizeDistributionResponse;
                        auto answer = vztest::CTestRoom::make(k::distributionTable.typeId);
                        answer->set(k::srcMsgId, request.id());
                        const std::int64_t prizes[][3] = {{1, 3, 500}, {4, 9, 100}, {10, 20, 0}};
                        // If the panel took over the second answer it would drop to one row and
                        // three places paid. That is how the end of the test can tell that it was
                        // ignored.
                        const std::size_t rows = (*answered)++ == 0 ? 3 : 1;
                        for (std::size_t i = 0; i < rows; ++i) {
                            CTournamentPrizeDistribution row;
                            row.placeFrom = static_cast<std::uint32_t>(prizes[i][0]);
                            row.placeTo = static_cast<std::uint32_t>(prizes[i][1]);
                            row.mainPrizeAmount = prizes[i][2];
                            answer->holder(k::distributionTable).add(row);
                        }
                        room.send(session, *answer);
                    });
    auto model = connectTo(lobby, options());
    // The tournament names its server by id. The entry has to be in the model first, so that the
    // request finds its way to the game room and not to the lobby.
    model->serverInfos().update(vztest::gameServerInfo(kServer, game), "game",
                                vztest::roomAddress(game));
    CTournamentInfoEx tournament;
    tournament.id = kTour;
    tournament.name = "Sunday";
    tournament.gameServerId = kServer;
    model->tournamentsStore().applyTournamentDetails(tournament);
    cdm::CServerRef server(model->serverManager().getOrCreateServerByAddress(
        vztest::roomAddress(game), 0, true, false));
    // The window is opened only when the connection is ready, since the panel sends its request as
    // soon as it is created.
    ASSERT_TRUE(vztest::eventually([&] { return server.server()->isReady(); }));
    cc::CNotificationPump pump(model.get(), false);
    pump.resume();
    CTableInfoPermanent t;
    t.tableId = 991;
    t.GT = 'H';
    t.seats = 6;
    t.tour = kTour;
    model->tablesStore().applyTableInfo(gui::tableRecordOf(t));
    auto window = std::make_unique<CTableDialog>(model.get(), &pump, nullptr, t);
    window->setDeleteWhenFinished(false);
    window->openTable(t, 0, false);
    window->createTopLevel(nullptr);
    forms::CTableTournamentInfoPanel* panel = nullptr;
    window->createPanel(
        window.get(),
        [&]() -> gui::IZevazPanel* {
            panel = new forms::CTableTournamentInfoPanel(forms::tablePanelContext(*window));
            return panel;
        },
        true, false);
    ASSERT_NE(panel, nullptr);
    const auto placesPaid = [&] {
        for (std::size_t i = 0; i < panel->rows().size(); ++i)
            if (panel->rows()[i].key == "places-paid")
                return std::string(panel->rowTexts(i).second.c_str());
        return std::string("(no row)");
    };
    // The answer is delivered by the pump in the event loop, so events have to be run while
    // waiting. If the wait fails, the message lists what the game room received, which shows
    // whether the request got there at all.
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return !panel->prizeRows().empty();
    })) <<
        [&] {
            std::string types;
            for (int x : game.receivedTypes())
                types += std::to_string(x) + " ";
            return types;
        }();
    EXPECT_EQ(panel->prizeRows().size(), 2u);  // the row that pays nothing is left out
    EXPECT_EQ(placesPaid(), "9");

    // Another requester's answer leaves the panel as it was.
    int other = 0;
    model->tournamentRequests().requestTournamentPrizeDistribution(kTour, &other);
    // Two conditions: the room has answered twice, and the model no longer has the request
    // pending, so the answer has been dealt with. Checking earlier would find the panel unchanged
    // simply because nothing had arrived.
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return answered->load() == 2 &&
               !model->pendingRequests().isRequestPendingWith(
                   keys::TournamentPrizeDistributionRequest::tournamentId.typeId, kTour,
                   "tournamentId", 2);
    }));
    vztest::settle();
    EXPECT_EQ(panel->prizeRows().size(), 2u);
    EXPECT_EQ(placesPaid(), "9");
    window->destroyWindow();
    vztest::settle();
}

// Covers the container with the chat, notes, statistics and information tabs, and the notes panel
// on its own. The user is logged in as player 501, who sits on seat 0 of seatedState(), so the
// lists can leave him out and the notes are open for typing.
class ChatNotesContainerTest : public PlayerMenuTest {
protected:
    using Container = forms::CTableChatNotesStatInfoPanel;

    void SetUp() override {
        model->setPlayerId(501);
        model->session().loggedIn = true;
    }
    void TearDown() override {
        // The container is ended here also when a test stopped early at an ASSERT. The base class
        // then runs what the closing has queued.
        gui::CWidgetZevazDialog::deletePanel(m_container);
        PlayerMenuTest::TearDown();
    }

    // The container is remembered in m_container for the clean-up, and the returned pointer is the
    // same panel by its concrete type. Events run after showing, so the first tab is in place when
    // the test goes on.
    Container* openContainer(ProbeTableDialog& window) {
        Container* made = nullptr;
        m_container = window.createPanel(
            &window,
            [&]() -> gui::IZevazPanel* {
                made = new Container(model.get(), pump.get(), &window, nullptr, window.gameData(),
                                     &window, nullptr, &m_chat, window.playerNotes(), nullptr);
                return made;
            },
            true, false);
        if (!m_container)
            return nullptr;
        made->show(true);
        vztest::settle();
        return made;
    }

    // The notes tab, with its player list open beside it.
    forms::CTablePlayerNotesPanel* openNotes(Container& container) {
        // Opens the tab as a click would, because a tab's panel is made when the tab is first
        // chosen.
        container.onTabButtonClicked(container.tabButtonById(Container::kNotesTab));
        vztest::settle();
        return dynamic_cast<forms::CTablePlayerNotesPanel*>(
            container.tabPanel(Container::kNotesTab));
    }

    // The notes panel alone, over the window, shown.
    forms::CTablePlayerNotesPanel* openNotesPanel(ProbeTableDialog& window, MemoryNotes& notes) {
        // The caller has to end this panel: close it, which saves a pending note, delete it, and
        // only then destroy the window.
        forms::CTablePlayerNotesPanel* panel = nullptr;
        gui::IZevazPanel* placed = window.createPanel(
            &window,
            [&]() -> gui::IZevazPanel* {
                panel = new forms::CTablePlayerNotesPanel(
                    model.get(), pump.get(), &window, window.gameData(),
                    "/tablechatnotesstatinfopanel/notes-panel", &notes);
                return panel;
            },
            true, false);
        if (!placed)
            return nullptr;
        panel->show(true);
        return panel;
    }

    // Reads the queue to its end and drops everything else on the way. Tests therefore also call
    // it without using the result, to clear earlier notices before the step they want to count.
    int noteChangesOf(std::uint32_t player) {
        int count = 0;
        while (auto n = model->notificationQueue().takeFront())
            if (n->kind() == 61 && n->objectId() == player)
                ++count;
        return count;
    }

    // A button that the game does not use may exist as an object without a window, so those
    // without one are skipped.
    static std::vector<std::int32_t> tabIds(const Container& container) {
        std::vector<std::int32_t> ids;
        for (const auto& button : container.tabButtons())
            if (button->window().isCreated())
                ids.push_back(button->window().controlId());
        return ids;
    }

    forms::CTableChatList m_chat;
    gui::IZevazPanel* m_container = nullptr;
};

TEST_F(ChatNotesContainerTest, TabsFollowTheGameTypeAndTheChatTabComesFirst) {
    struct Case {
        char game;
        std::vector<std::int32_t> tabs;
        int chatWidth;  // the "-no-stat" node is wider
    };
    const Case cases[] = {
        {'H',
         {Container::kChatTab, Container::kNotesTab, Container::kStatTab, Container::kInfoTab},
         64},
        {'D', {Container::kChatTab, Container::kNotesTab, Container::kInfoTab}, 86},
    };
    std::uint32_t id = 900;
    for (const Case& c : cases) {
        auto window = open(table(++id, c.game));
        window->gameData()->drawingState = seatedState();
        Container* container = openContainer(*window);
        ASSERT_NE(container, nullptr) << c.game;
        EXPECT_EQ(container->getLayoutPath(), "/tablechatnotesstatinfopanel");
        EXPECT_EQ(tabIds(*container), c.tabs) << c.game;
        // The width of the first button tells which node of the skin was used, as the layout path
        // of the container is the same for both games.
        EXPECT_EQ(container->tabButtons().front()->window().getFrameRect().w, c.chatWidth);
        EXPECT_EQ(container->tabGroup().checkedId(), Container::kChatTab);
        auto* chat =
            dynamic_cast<forms::CTableChatPanel*>(container->tabPanel(Container::kChatTab));
        ASSERT_NE(chat, nullptr);
        EXPECT_EQ(chat->getLayoutPath(), "/tablechatnotesstatinfopanel/chat-panel");
        EXPECT_TRUE(chat->isVisible());
        if (c.game == 'H') {
            container->onTabButtonClicked(container->tabButtonById(Container::kStatTab));
            EXPECT_NE(
                dynamic_cast<forms::CTableStatPanel*>(container->tabPanel(Container::kStatTab)),
                nullptr);
            EXPECT_FALSE(chat->isVisible());
            screenshot(window->qtWidget(), "table_chat_notes_container");
        }
        // The next round puts a new panel into m_container, so this round's has to go first, and
        // before the window it lies in.
        gui::CWidgetZevazDialog::deletePanel(m_container);
        window->destroyWindow();
    }
}

TEST_F(ChatNotesContainerTest, ExpandingMovesEveryTabToTheExpandedNodes) {
    auto window = open(table(910));
    window->gameData()->drawingState = seatedState();
    Container* container = openContainer(*window);
    ASSERT_NE(container, nullptr);
    ASSERT_NE(openNotes(*container), nullptr);
    EXPECT_EQ(container->tabGroup().checkedId(), Container::kNotesTab);
    EXPECT_TRUE(container->expandButton().isVisible());
    EXPECT_FALSE(container->collapseButton().isVisible());
    // Both places end at the same lower edge: 468 + 232 and 308 + 392 are both 700. The panel
    // grows upwards by 160.
    EXPECT_EQ(container->normalGeometry(), scl::CPosition(8, 468, 320, 232));
    EXPECT_EQ(container->expandedGeometry(), scl::CPosition(8, 308, 320, 392));

    container->onTabButtonClicked(&container->expandButton());
    EXPECT_TRUE(container->isExpanded());
    // The change of size is animated, and the layout is looked at only when it has ended.
    ASSERT_TRUE(vztest::eventually([&] {
        vztest::settle();
        return !container->isAnimating();
    }));
    vztest::settle();
    EXPECT_EQ(container->getLayoutPath(), "/tablechatnotesstatinfopanel_expanded");
    // The path must begin with the expanded node, position 0. This goes for the chat as well,
    // which is hidden behind the notes at the time.
    for (const auto& [tab, panel] : container->tabPanels()) {
        const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(panel);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLayoutPath().find("/tablechatnotesstatinfopanel_expanded/"), 0u)
            << tab;
    }
    EXPECT_EQ(container->tabGroup().checkedId(), Container::kNotesTab);
    EXPECT_EQ(container->getFrameRect().h, 392);
    // Brings the two buttons in line with the new state: one is shown at a time.
    container->refresh();
    EXPECT_FALSE(container->expandButton().isVisible());
    EXPECT_TRUE(container->collapseButton().isVisible());
    screenshot(window->qtWidget(), "table_chat_notes_container_expanded");

    container->onTabButtonClicked(&container->collapseButton());
    ASSERT_TRUE(vztest::eventually([&] {
        vztest::settle();
        return !container->isAnimating();
    }));
    vztest::settle();
    EXPECT_EQ(container->getLayoutPath(), "/tablechatnotesstatinfopanel");
    EXPECT_EQ(container->getFrameRect().h, 232);
    window->destroyWindow();
}

TEST_F(ChatNotesContainerTest, CloseHidesAndAFinalCloseEndsTheTabs) {
    auto window = open(table(920));
    window->gameData()->drawingState = seatedState();
    Container* container = openContainer(*window);
    ASSERT_NE(container, nullptr);
    auto* notes = openNotes(*container);
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(notes->playerList(), nullptr);
    // The close button only hides the container. It stays created and keeps its two tab panels,
    // the chat and the notes, so it can be shown again with what was in them.
    container->closePanel(Container::kCloseId);
    EXPECT_TRUE(container->isCreated());
    EXPECT_FALSE(container->isVisible());
    EXPECT_EQ(container->tabPanels().size(), 2u);
    vztest::settle();
    // The final close ends the tab panels, while the container object itself remains until
    // TearDown.
    container->closeForm(-1);
    EXPECT_TRUE(container->tabPanels().empty());
    window->destroyWindow();
}

TEST_F(ChatNotesContainerTest, ANoteIsSavedOnceAfterTheLastKeyAndBeforeAnotherPlayer) {
    auto window = open(table(930));
    auto state = seatedState();
    state->seats[4].id = 778;
    state->seats[4].nk = "Other";
    state->seats[5].id = 779;  // no name: not listed
    window->gameData()->drawingState = state;
    MemoryNotes notes;
    // Player 778 already has a note, so choosing him later must show it, and resetting it must
    // delete something.
    notes.store.put(std::make_unique<cc::CPlayerNote>(778, "Other", "calls everything"));
    forms::CTablePlayerNotesPanel* panel = openNotesPanel(*window, notes);
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<forms::CTablePlayerSelectionPanel*>(panel->playerList());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->players().size(), 2u);  // not the user, not the nameless seat
    EXPECT_EQ(list->players()[0].id, 777u);
    EXPECT_FALSE(panel->noteEdit().isEnabled());  // nobody chosen yet

    // The choice is made through the list, as a click on its first row, and reaches the notes
    // panel on a later turn.
    list->onCellClicked(&list->list(), 0, 0, scl::CPoint(1, 1));
    vztest::settle();
    ASSERT_EQ(panel->selectedPlayerId(), 777u);
    EXPECT_TRUE(panel->noteEdit().isEnabled());
    scl::CTouchedListViewCellData cell;
    list->prepareCell(&list->list(), 0, 0, false, cell);
    EXPECT_EQ(cell.leftText, "Villain");
    EXPECT_FALSE(cell.leftImage.isNull());
    // Clears the queue, so the count after the save covers that save alone.
    noteChangesOf(777);

    // Every key re-arms the single 5 s delay; only its end saves. (The test raises the
    // editor's change event itself, as typing does.)
    panel->noteEdit().setPlainText("raises");
    panel->onRichEditTextChanged(&panel->noteEdit());
    panel->noteEdit().setPlainText("raises light");
    panel->onRichEditTextChanged(&panel->noteEdit());
    scl::CTimer* timer = panel->findTimer(forms::CTablePlayerNotesPanel::kSaveTimer);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(notes.saves, 0);
    // The timer is fired instead of waiting out its delay. It saves the text as it stands now,
    // "raises light", and not the one that first armed it.
    fire(*panel, forms::CTablePlayerNotesPanel::kSaveTimer);
    EXPECT_EQ(notes.saves, 1);
    EXPECT_EQ(notes.store.find(777)->note(), "raises light");
    EXPECT_EQ(notes.store.find(777)->nick(), "Villain");
    EXPECT_EQ(noteChangesOf(777), 1);
    // The timer ends with the save; the next edit arms a new one.
    EXPECT_EQ(panel->findTimer(forms::CTablePlayerNotesPanel::kSaveTimer), nullptr);

    // The same text saved again announces nothing.
    panel->noteEdit().setPlainText("raises light");
    panel->onRichEditTextChanged(&panel->noteEdit());
    fire(*panel, forms::CTablePlayerNotesPanel::kSaveTimer);
    EXPECT_EQ(noteChangesOf(777), 0);

    // Choosing another player saves the pending edit first.
    panel->noteEdit().setPlainText("3-bets");
    panel->onRichEditTextChanged(&panel->noteEdit());
    // The pending text has to be stored while 777 is still the chosen player. Saved any later it
    // would end up as the note of 778.
    panel->selectPlayer(778);
    EXPECT_EQ(notes.store.find(777)->note(), "3-bets");
    CStringUtf8 shown;
    panel->noteEdit().getText(shown);
    EXPECT_EQ(shown, "calls everything");
    // No timer is left running, so nothing can fire into the note of the newly chosen player.
    EXPECT_EQ(panel->findTimer(forms::CTablePlayerNotesPanel::kSaveTimer), nullptr);
    noteChangesOf(777);

    // Reset deletes the stored note, and announces it only when there was one.
    panel->onButtonClicked(&panel->resetButton());
    panel->noteEdit().getText(shown);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(notes.store.find(778), nullptr);
    EXPECT_EQ(noteChangesOf(778), 1);
    // Nothing is stored any more, so the second reset has nothing to announce.
    panel->onButtonClicked(&panel->resetButton());
    EXPECT_EQ(noteChangesOf(778), 0);

    // Closing saves what is pending.
    panel->noteEdit().setPlainText("folds");
    panel->onRichEditTextChanged(&panel->noteEdit());
    // Closing does not wait for the delay. The text goes to 778, the player chosen at that moment.
    panel->closeForm(-1);
    EXPECT_EQ(notes.store.find(778)->note(), "folds");
    delete panel;
    window->destroyWindow();
}

// A note typed over several lines keeps its line breaks: the Return key writes one into the
// note, it is saved with it and comes back with it.
TEST_F(ChatNotesContainerTest, ANoteKeepsTheLineBreaksTypedIntoIt) {
    auto window = open(table(935));
    auto state = seatedState();
    state->seats[4].id = 778;
    state->seats[4].nk = "Other";
    window->gameData()->drawingState = state;
    MemoryNotes notes;
    forms::CTablePlayerNotesPanel* panel = openNotesPanel(*window, notes);
    ASSERT_NE(panel, nullptr);
    panel->selectPlayer(777);
    auto* editor = qobject_cast<QWidget*>(panel->noteEdit().qtObject());
    ASSERT_NE(editor, nullptr);
    // The main Return key and the one on the number pad have different key codes, and both have to
    // break the line.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        panel->noteEdit().setPlainText("");
        QTest::keyClicks(editor, "calls");
        QTest::keyClick(editor, key);
        QTest::keyClicks(editor, "folds");
        CStringUtf8 typed;
        panel->noteEdit().getText(typed);
        EXPECT_EQ(typed, "calls\nfolds");
        // Saves directly, without waiting for the delay.
        panel->saveNote();
        ASSERT_NE(notes.store.find(777), nullptr);
        EXPECT_EQ(notes.store.find(777)->note(), "calls\nfolds");
        // Going to the other player and back empties the editor and fills it from the store, so
        // the text read next has made the whole way there and back.
        panel->selectPlayer(778);
        panel->selectPlayer(777);
        CStringUtf8 shown;
        panel->noteEdit().getText(shown);
        EXPECT_EQ(shown, "calls\nfolds");
    }
    panel->closeForm(-1);
    delete panel;
    window->destroyWindow();
}

TEST_F(ChatNotesContainerTest, AnAnonymousTableOpensNoPlayerList) {
    CTableInfoPermanent info = table(940);
    // The flag is part of the record before the window opens, so the notes tab finds it when it is
    // created.
    info.tableFlags |= Zevaz::table_flags::kAnonymous;
    auto window = open(info);
    window->gameData()->drawingState = seatedState();
    Container* container = openContainer(*window);
    ASSERT_NE(container, nullptr);
    auto* notes = openNotes(*container);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->playerList(), nullptr);
    // Even a player named directly is not accepted at such a table: the editor and the reset
    // button stay disabled, although the user is logged in.
    notes->selectPlayer(777);
    EXPECT_FALSE(notes->noteEdit().isEnabled());
    EXPECT_FALSE(notes->resetButton().isEnabled());
    window->destroyWindow();
}

}  // namespace
