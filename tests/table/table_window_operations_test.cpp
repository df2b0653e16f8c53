// The table window's operations by name on the base table skin: the server's text messages
// over the window (its audience, a newer one replacing the shown one, kept over a rebuild
// while other panels close), the pocket-cards prizes, the add-money command and the wallet
// and options links, the round update's card selection, the controls of a window made
// smaller than its skin's size, and the players and the hand drawn again after every rebuild.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../services/notification_test_support.h"
#include "controls/button/QtImageButton.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/graphics/SceneItems.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/TableDialog.h"
#include "table/window/TableGameSelectorDialog.h"
#include "table/window/TableProgramLinks.h"
#include "table/window/TableRoundUpdate.h"
#include "table/window/TableServerMessages.h"
#include "table/window/TableSidePanels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/CutCaptions.h"
#include "tests/table/base_skins.h"

namespace vztest::tablewindowoperations {

using namespace Zevaz;
using kel::base::CStringUtf8;

constexpr std::uint32_t kTable = 66;
constexpr std::uint32_t kTournament = 400;

// A server message panel as the program makes it, laid out by the table skin's node.
class StubMessagePanel : public gui::CWidgetZevazPanel {
public:
    StubMessagePanel(forms::CTableDialogCommon& window, CStringUtf8 shownText, int shownSeconds,
                     bool slides)
        : gui::CWidgetZevazPanel(window.dataModel(), window.pump(), &window.panelsHost().registry(),
                                 false),
          m_window(window),
          text(std::move(shownText)),
          seconds(shownSeconds),
          animated(slides) {}
    CStringUtf8 getLayoutPath() const override { return "/customtextmessagepanel"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override { return m_window.getResLoader(); }

    forms::CTableDialogCommon& m_window;
    CStringUtf8 text;
    int seconds;
    bool animated;
};

class OperationsTableDialog : public forms::CTableDialog {
public:
    // Each exit is recorded instead of opened.
    template <typename... Args>
    explicit OperationsTableDialog(Args&&... args)
        : forms::CTableDialog(std::forward<Args>(args)...) {
        sidePanels().setExitOpener([this](bool direct) { exits.push_back(direct); });
    }
    std::vector<std::string> boxes;
    std::vector<std::string> captions;
    // The boxes that wait for their answer, answered No.
    std::vector<std::string> questions;
    int messageBox(int, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                   bool&) override {
        questions.push_back(text.c_str());
        return scl::kBoxNo;
    }
    int addChipsDialogs = 0;
    int loginDialogs = 0;

    void messageBoxAsync(int, const CStringUtf8& text, const CStringUtf8& title, bool, bool,
                         const CStringUtf8&, bool, scl::ModalCallback) override {
        boxes.push_back(text.c_str());
        captions.push_back(title.c_str());
    }
    std::vector<bool> exits;  // each exit asked, direct or not

protected:
    void showErrorBox(const CStringUtf8&) override {}
    bool showLoginDialog() override {
        ++loginDialogs;
        return false;
    }
};

class TableWindowOperationsTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    void SetUp() override {
        pump->resume();
        forms::CTableDialogCommon::WindowLinks links;
        links.makeServerMessagePanel = [this](forms::CTableDialogCommon& owner,
                                              const CStringUtf8& text, int seconds,
                                              bool animated) -> gui::IZevazPanel* {
            ++made;
            return new StubMessagePanel(owner, text, seconds, animated);
        };
        links.openOptions = [this](std::uint32_t tableId) { optionsFor.push_back(tableId); };
        links.openTransfer = [this](const CStringUtf8& nick) { transfers.push_back(nick.c_str()); };
        forms::CTableDialogCommon::setWindowLinks(std::move(links));
    }
    void TearDown() override {
        if (window)
            window->destroyWindow();
        window.reset();
        vztest::settle();
        forms::CTableDialogCommon::setWindowLinks({});
    }

    void open(std::uint32_t tournament = 0) {
        CTableInfoPermanent table;
        table.tableId = kTable;
        table.tour = tournament;
        table.GT = 'H';
        table.PType = 'N';
        table.seats = 6;
        table.name = "Operations table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        window = std::make_unique<OperationsTableDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        state = std::make_shared<CClientGameState>(6);
        state->tableId = kTable;
        state->gameId = 1;
        state->seats[0].id = 501;
        state->seats[0].nk = "Me";
        state->seats[3].id = 777;
        state->seats[3].nk = "Villain";
        state->clientIdx = 0;
        window->gameData()->drawingState = state;
    }

    // A server text message as the data model posts it.
    void postServerText(std::int32_t flags, std::uint32_t tableId, std::uint32_t tournamentId,
                        const char* text) {
        auto notification = std::make_unique<cdm::CNotification>(72, tableId);
        notification->setIntParam(flags);
        notification->setTag(text);
        if (tournamentId != 0)
            notification->setUintParamNamed("tournamentId", tournamentId);
        window->onNotification(notification.get());
    }
    StubMessagePanel* shownMessage() const {
        return dynamic_cast<StubMessagePanel*>(window->serverMessages().panel());
    }

    std::unique_ptr<OperationsTableDialog> window;
    std::shared_ptr<CClientGameState> state;
    int made = 0;
    std::vector<std::uint32_t> optionsFor;
    std::vector<std::string> transfers;
};

TEST_F(TableWindowOperationsTest, AServerTextForTheTablesShowsOverTheWindowsItConcerns) {
    open(kTournament);
    const struct {
        std::int32_t flags;
        std::uint32_t table;
        std::uint32_t tournament;
        bool shown;
    } cases[] = {
        {0x10000 | 5, 0, 0, false},                // the lobby's audience only
        {0x20000 | 5, kTable + 1, 0, false},       // another table
        {0x20000 | 5, 0, kTournament + 1, false},  // another tournament
        {0x20000 | 5, kTable, kTournament, true},  // this table of this tournament
        {0x20000 | 0x40000 | 9, 0, 0, true},       // every table, animated
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const int before = made;
        postServerText(c.flags, c.table, c.tournament, "Hello tables");
        EXPECT_EQ(made > before, c.shown);
    }
    StubMessagePanel* shown = shownMessage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->seconds, 9);
    EXPECT_TRUE(shown->animated);
    // Only the newest is kept.
    EXPECT_EQ(window->panelsHost().panels().size(), 1u);
}

TEST_F(TableWindowOperationsTest, AServerTextStaysOverARebuildWhileOtherPanelsClose) {
    open();
    window->sidePanels().toggleTableInfo();
    ASSERT_NE(window->panelsHost().find<forms::CTableInfoPanel>(), nullptr);
    postServerText(0x20000 | 30, 0, 0, "Maintenance at noon");
    ASSERT_NE(shownMessage(), nullptr);
    ASSERT_EQ(window->panelsHost().panels().size(), 2u);

    window->rebuildLayout(false);
    ASSERT_TRUE(vztest::processUntil([&] { return window->panelsHost().panels().size() == 1u; }));
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_EQ(shownMessage()->text, "Maintenance at noon");
    EXPECT_TRUE(shownMessage()->panelForm().formWindow()->isCreated());
    EXPECT_EQ(window->panelsHost().find<forms::CTableInfoPanel>(), nullptr);
}

// A server's message leaves the table hot keys to the table; a side panel over the table takes
// them. The message took them as any panel did, so the tiling key did nothing while it showed.
TEST_F(TableWindowOperationsTest, AServerTextLeavesTheHotKeysToTheTable) {
    open();
    gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseHotKeys")), "1");
    window->setTableHotKeys(hotKeys);
    postServerText(0x20000 | 30, 0, 0, "Maintenance at noon");
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_T, 0, "t", 0));
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_Q, 0, "q", 0));
    window->sidePanels().toggleTableInfo();
    ASSERT_NE(window->panelsHost().find<forms::CTableInfoPanel>(), nullptr);
    EXPECT_FALSE(window->onShortcutKey(Qt::Key_T, 0, "t", 0));
}

// A dismiss request passes over a server's message: the side panel behind it closes, and with
// none left the exit panel is asked while the message stays.
TEST_F(TableWindowOperationsTest, ADismissRequestLeavesAServerTextShown) {
    open();
    postServerText(0x20000 | 30, 0, 0, "Maintenance at noon");
    ASSERT_NE(shownMessage(), nullptr);
    window->sidePanels().toggleTableInfo();
    ASSERT_NE(window->panelsHost().find<forms::CTableInfoPanel>(), nullptr);

    EXPECT_TRUE(window->onDismissRequest());
    vztest::settle();
    EXPECT_EQ(window->panelsHost().find<forms::CTableInfoPanel>(), nullptr);
    EXPECT_TRUE(window->exits.empty());
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_FALSE(shownMessage()->isPanelHidden());

    EXPECT_TRUE(window->onDismissRequest());
    vztest::settle();
    EXPECT_EQ(window->exits, std::vector<bool>{false});
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_FALSE(shownMessage()->isPanelHidden());
}

TEST_F(TableWindowOperationsTest, WithoutTheProgramsFactoryNoMessageIsShown) {
    forms::CTableDialogCommon::setWindowLinks({});
    open();
    postServerText(0x20000 | 30, 0, 0, "Nobody makes me");
    EXPECT_EQ(window->serverMessages().panel(), nullptr);
    EXPECT_TRUE(window->panelsHost().panels().empty());
}

// A server's text that no panel of the skin can show is logged as one line, cut short: its line
// breaks start no line of the log that could pass for a record of the program's own.
TEST_F(TableWindowOperationsTest, AServerTextWithoutItsPanelIsLoggedAsOneShortLine) {
    forms::CTableDialogCommon::WindowLinks links;
    links.makeServerMessagePanel = [](forms::CTableDialogCommon&, const CStringUtf8&, int,
                                      bool) -> gui::IZevazPanel* { return nullptr; };
    forms::CTableDialogCommon::setWindowLinks(std::move(links));
    open();
    vztest::LogCapture log;
    const std::string text =
        "first line\n-WARN : forged record\r\n" + std::string(300, 'x') + "TAIL";
    postServerText(0x20000 | 30, 0, 0, text.c_str());
    const std::string captured = log.captured();
    EXPECT_NE(captured.find("Message: \"first line -WARN : forged record  xxx"), std::string::npos)
        << captured;
    EXPECT_EQ(captured.find("first line\n"), std::string::npos) << captured;
    EXPECT_EQ(captured.find("TAIL"), std::string::npos) << captured;
    EXPECT_EQ(window->serverMessages().panel(), nullptr);
}

TEST_F(TableWindowOperationsTest, PocketCardsPrizesNameTheKeysOrTheWinner) {
    open();
    const auto post = [&](std::int32_t type, std::uint32_t table, const char* text) {
        cdm::CNotification notification(73, table);
        notification.setIntParam(type);
        notification.setTag(text);
        window->onNotification(&notification);
    };
    post(1501, kTable, " 3 ");
    post(1501, kTable, "a golden key");
    post(1502, kTable, "777");     // a seated player's id names him
    post(1502, kTable, "123456");  // nobody here: the text as it came
    post(1501, kTable + 1, "5");   // another table
    post(1501, kTable, "   ");     // nothing to show
    post(1600, kTable, "7");       // not a prize
    ASSERT_EQ(window->boxes.size(), 4u);
    EXPECT_NE(window->boxes[0].find('3'), std::string::npos) << window->boxes[0];
    EXPECT_NE(window->boxes[1].find("a golden key"), std::string::npos) << window->boxes[1];
    EXPECT_NE(window->boxes[2].find("Villain"), std::string::npos) << window->boxes[2];
    EXPECT_EQ(window->boxes[2].find("777"), std::string::npos) << window->boxes[2];
    EXPECT_NE(window->boxes[3].find("123456"), std::string::npos) << window->boxes[3];
    EXPECT_NE(window->captions[0], window->captions[2]);
}

// Refreshes come at most twice a second; one held back is made once the period is over, so
// that a player who has just sat down is not left asked to sit.
TEST_F(TableWindowOperationsTest, ARefreshHeldBackIsMadeOnceThePeriodIsOver) {
    open(0);
    std::int64_t now = std::int64_t{1} << 40;
    window->setClock([&now] { return now; });
    state->tableId = kTable;
    state->clientIdx = 255;
    window->refresh();
    scl::IWindow& hint = window->boundControls().sitDownHint->window();
    ASSERT_TRUE(hint.isCreated());
    EXPECT_FALSE(hint.isHidden());
    state->clientIdx = 0;
    now += 100;
    window->refresh();
    EXPECT_FALSE(hint.isHidden());
    now += 500;
    EXPECT_TRUE(vztest::processUntil([&] { return hint.isHidden(); }));
}

// Where the skin lays them out: the lobby button of a tournament table goes straight to the
// lobby, the replay button opens the previous game, and a watcher of a cash table is told how
// to sit down (not once he sits).
TEST_F(TableWindowOperationsTest, TheLobbyAndReplayButtonsAndTheSitDownHintWork) {
    const struct {
        const char* name;
        std::uint32_t tournament;
        bool home;
        bool hint;
    } cases[] = {{"cash table", 0, false, true}, {"tournament table", kTournament, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (window)
            window->destroyWindow();
        open(c.tournament);
        const auto hintShown = [&] {
            state->tableId = kTable;
            window->setClock([] { return std::int64_t{0}; });
            window->refresh();
            scl::IWindow& hint = window->boundControls().sitDownHint->window();
            return hint.isCreated() && !hint.isHidden();
        };
        EXPECT_EQ(window->boundControls().homeButton->window().isCreated(), c.home);
        ASSERT_TRUE(window->boundControls().replayButton->window().isCreated());
        EXPECT_EQ(std::string(window->boundControls().replayButton->window().text().c_str()),
                  "Replay");
        state->clientIdx = 255;
        EXPECT_EQ(hintShown(), c.hint);
        state->clientIdx = 0;
        EXPECT_FALSE(hintShown());

        // No finished game at the table yet: its game selector comes up.
        window->onButtonClicked(window->boundControls().replayButton.get());
        forms::CTableGameSelectorDialog* selector = forms::CTableGameSelectorDialog::openSelector();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->boundTableId(), kTable);
        selector->destroyWindow();
        vztest::settle();
        if (c.home) {
            window->onButtonClicked(window->boundControls().homeButton.get());
            EXPECT_EQ(window->exits, std::vector<bool>{true});
        }
    }
}

TEST_F(TableWindowOperationsTest, TheAddMoneyCommandRebuysAtATournamentTable) {
    open(kTournament);
    window->contextMenu()->run(forms::CPokerPlayDialog::kMenuGetMoney, 255);
    // The rebuy's own checks: the table's tournament offers none here, and the box says why.
    EXPECT_EQ(window->questions,
              std::vector<std::string>{
                  window->getString("error-message.table.maynot-make-rebuy").c_str()});
}

TEST_F(TableWindowOperationsTest, TableThemesAndTransfersGoThroughTheProgramsLinks) {
    open();
    window->programLinks().openTableThemes();
    window->programLinks().openTransferToSeat(3);
    window->programLinks().openTransferToSeat(4);  // an empty seat
    window->programLinks().openTransferToSeat(40);
    EXPECT_EQ(optionsFor, (std::vector<std::uint32_t>{kTable}));
    EXPECT_EQ(transfers, (std::vector<std::string>{"Villain"}));
    // Logged out, the wallet asks for the login first and opens nothing.
    window->programLinks().toggleWallet();
    EXPECT_TRUE(window->panelsHost().panels().empty());
}

// The window's picture is named by the table's kind. The room tells a spin-and-go by its prize
// distribution; its type letter is a sit-and-go's.
TEST_F(TableWindowOperationsTest, EachKindOfTableNamesItsWindowsPicture) {
    const struct {
        const char* kind;
        std::uint32_t tournament;
        char prizes;
        bool finalTable;
        const char* picture;
    } cases[] = {{"cash", 0, 0, false, "background"},
                 {"sit-and-go", kTournament, 'T', false, "background_tournament"},
                 {"final table", kTournament, 'T', true, "background_final_tournament"},
                 {"spin-and-go", kTournament, 'P', false, "background_spin_and_go"},
                 {"spin-and-go's final table", kTournament, 'P', true, "background_spin_and_go"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CTournamentInfoEx tournament;
        tournament.id = kTournament;
        tournament.TT = 'G';
        tournament.MT = 'R';
        tournament.prizeDistribution = c.prizes;
        model->tournamentsStore().applyTournamentDetails(tournament);
        cdm::CTournamentEntryStatus status;
        status.finalTournamentTableId = c.finalTable ? kTable : 0;
        model->tournamentsStore().setEntryStatus(kTournament, 0, status);
        open(c.tournament);
        EXPECT_EQ(window->backgroundName().c_str(), std::string(c.picture));
        window->destroyWindow();
        window.reset();
    }
}

// A skin may give the table themes a button of their own, and a spin tournament's prize pool a
// label where it draws no picture of it.
TEST_F(TableWindowOperationsTest, ASkinsThemesButtonAndASpinTournamentsPrizePoolLabel) {
    QTemporaryDir folder;
    vztest::useEditedTableSkin(folder.path(), kTable, [](QString& text) {
        vztest::addedNode(
            "<btn_table_skins><pos x=\"420\" y=\"8\" w=\"84\" h=\"24\"/>"
            "<img src=\"button.png\"/></btn_table_skins>",
            "btngoto")(text);
        vztest::addedNode(
            "<lbl-prize-pool><pos x=\"300\" y=\"200\" w=\"200\" h=\"20\"/>"
            "</lbl-prize-pool>",
            "btngoto")(text);
    });
    vztest::CScopedCurrencySource dollars(std::make_shared<vztest::CDollarCents>());
    CTournamentInfoEx spin;
    spin.id = kTournament;
    spin.prizeDistribution = 'P';
    spin.spinTotalPrizeAmount = 2500;
    spin.MT = 'R';
    model->tournamentsStore().applyTournamentDetails(spin);
    const struct {
        std::uint32_t tournament;
        bool prizePool;
    } cases[] = {{0, false}, {kTournament, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tournament);
        open(c.tournament);
        scl::IWindow& themes = window->boundControls().tableSkins->window();
        ASSERT_TRUE(themes.isCreated());
        window->onButtonClicked(window->boundControls().tableSkins.get());
        EXPECT_EQ(optionsFor, (std::vector<std::uint32_t>{kTable}));
        optionsFor.clear();
        scl::IWindow& prizePool = window->boundControls().prizePool->window();
        EXPECT_EQ(prizePool.isCreated(), c.prizePool);
        if (c.prizePool) {
            EXPECT_FALSE(prizePool.isHidden());
            EXPECT_STREQ(prizePool.text().c_str(), "Prize pool $ 25");
        }
        window->destroyWindow();
        window.reset();
    }
    gui::tableSkinsManagers().removeManager(kTable);
}

TEST_F(TableWindowOperationsTest, TheMenusOptionCommandsToggleTheWindowsOptions) {
    open();
    const bool sound = window->isSound();
    EXPECT_TRUE(window->contextMenu()->runOptionCommand(forms::CPokerPlayDialog::kMenuSound));
    EXPECT_EQ(window->isSound(), !sound);
    EXPECT_TRUE(window->contextMenu()->runOptionCommand(forms::CPokerPlayDialog::kMenuAnimation));
    EXPECT_TRUE(window->isAnimation());
    // The poker window's table options are option commands too; a command is none.
    const bool amounts = window->option(gui::goDisplayBetAmounts);
    EXPECT_TRUE(window->contextMenu()->runOptionCommand(forms::CPokerPlayDialog::kMenuBetAmounts));
    EXPECT_NE(window->option(gui::goDisplayBetAmounts), amounts);
    EXPECT_FALSE(window->contextMenu()->runOptionCommand(forms::CPokerPlayDialog::kMenuGetMoney));
    window->programLinks().showCombinationsHelp();
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->captions[0], "Vostra Zevaz");
}

TEST_F(TableWindowOperationsTest, TheRoundUpdateClearsTheSelectionOfAPlayerInTheHand) {
    open();
    state->tableState = 2;
    window->graphicsData()->selectedCards = {0, 1};
    window->roundUpdate().update();
    EXPECT_FALSE(window->graphicsData()->selectedCards.empty()) << "not dealt in: kept";
    state->seats[0].flags = 0x2;  // in the hand
    window->roundUpdate().update();
    EXPECT_TRUE(window->graphicsData()->selectedCards.empty());
}

// Tiled among others, the window is smaller than the skin drew it: every control it shows still
// lies inside it, and a click at a button's middle reaches that button and nothing over it.
TEST_F(TableWindowOperationsTest, EveryControlOfASmallerWindowLiesInsideItAndTakesItsClicks) {
    open();
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_NE(top, nullptr);
    // The design size, a tiled size and the skin's minimum.
    const scl::CSize sizes[] = {{800, 700}, {487, 425}, {480, 420}};
    for (const scl::CSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        window->setFrameRect(40, 30, size.w, size.h);
        vztest::settle();
        const QRect client = top->rect();
        ASSERT_LE(client.width(), size.w);
        ASSERT_LE(client.height(), size.h);
        int buttons = 0;
        for (QWidget* control : top->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(top) || control->window() != top)
                continue;
            const QRect at(control->mapTo(top, QPoint(0, 0)), control->size());
            EXPECT_TRUE(client.contains(at))
                << control->metaObject()->className() << " " << control->objectName().toStdString()
                << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
            auto* button = qobject_cast<QAbstractButton*>(control);
            if (!button)
                continue;
            ++buttons;
            QWidget* hit = top->childAt(at.center());
            EXPECT_TRUE(hit == button || button->isAncestorOf(hit))
                << button->text().toStdString() << " is under "
                << (hit ? hit->metaObject()->className() : "nothing");
        }
        EXPECT_GT(buttons, 4);
    }
}

// Tiled among more tables than the screen holds, a window is asked for less than its action
// area needs: it keeps its least size, at which every action button is large enough to click
// and every caption reads whole (at 320 x 280 the buttons were 48 x 16 and "Add chips" read
// "Add ch…").
TEST_F(TableWindowOperationsTest, AWindowAskedForLessKeepsTheSizeItsActionAreaNeeds) {
    open();
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    for (const scl::CSize& size : {scl::CSize(320, 280), scl::CSize(100, 80)}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        window->setFrameRect(40, 30, size.w, size.h);
        vztest::settle();
        EXPECT_GE(top->width(), 480);
        EXPECT_GE(top->height(), 420);
        int actionButtons = 0;
        for (QWidget* control : top->findChildren<QWidget*>()) {
            if (!control->property("skinPath").toString().contains("/btnaction"))
                continue;
            ++actionButtons;
            const QRect at(control->mapTo(top, QPoint(0, 0)), control->size());
            EXPECT_TRUE(top->rect().contains(at));
            EXPECT_GE(at.width(), 72);  // 120 wide in the layout
            EXPECT_GE(at.height(), 14);
        }
        EXPECT_GT(actionButtons, 2);
        EXPECT_EQ(vztest::cutCaptions(top).join(" | ").toStdString(), "");
    }
}

// Tiled, then rebuilt as a live switch of the language does: the window keeps its tiled size and
// every control its place in it (the window took its picture's 800 x 700 again, with its
// controls still laid out for the tile).
TEST_F(TableWindowOperationsTest, ATiledWindowRebuiltKeepsItsSizeAndItsControlsTheirPlaces) {
    open();
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    window->setFrameRect(40, 30, 487, 425);
    vztest::settle();
    const QSize tiled = top->size();
    ASSERT_LT(tiled.width(), 800);
    const auto places = [top] {
        std::map<std::string, QRect> at;
        for (auto* button : top->findChildren<scl::QtImageButton*>())
            if (button->isVisibleTo(top) && !button->text().isEmpty())
                at[button->text().toStdString()] = button->geometry();
        return at;
    };
    const std::map<std::string, QRect> before = places();
    ASSERT_GT(before.size(), 4u);
    window->rebuildLayout(true);
    vztest::settle();
    EXPECT_EQ(top->size(), tiled);
    EXPECT_EQ(places(), before);
    for (QWidget* control : top->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(top) || control->window() != top)
            continue;
        const QRect at(control->mapTo(top, QPoint(0, 0)), control->size());
        EXPECT_TRUE(top->rect().contains(at)) << control->metaObject()->className();
    }
}

// Switched to German while open, the table's buttons read German, the layouts button too (it
// kept its English name over the rebuild).
TEST_F(TableWindowOperationsTest, TheButtonsFollowALiveSwitchOfTheLanguage) {
    open();
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_NE(top, nullptr);
    const auto captions = [top] {
        std::set<std::string> shown;
        for (auto* button : top->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(top) && !button->text().isEmpty())
                shown.insert(button->text().toStdString());
        return shown;
    };
    ASSERT_EQ(captions().count("Layouts"), 1u);
    std::set<std::string> german;
    {
        const vztest::GermanTable speaking;
        window->rebuildLayout(true);  // as the switch does
        vztest::settle();
        german = captions();
    }
    for (const char* word : {"Anordnung", "Verlassen", "Kacheln", "Stapeln"})
        EXPECT_EQ(german.count(word), 1u) << word;
    EXPECT_EQ(german.count("Layouts"), 0u);
}

// Every rebuild of the window (tiled smaller, at its layout's size again, rebuilt in place, in
// German after a live switch) draws the seated players on their seats again and names the
// player's hand on his label in the language of the moment.
TEST_F(TableWindowOperationsTest, ARebuiltWindowDrawsItsPlayersAndNamesTheOwnHandAgain) {
    open();
    state->tableState = 1;
    state->seats[0].flags = seat_flags::kDealt;
    state->seats[0].cards = CCardsSet({1, 2});
    state->highCName = "two pair, Aces and Sevens";
    window->show(true);
    // A rebuild makes the scene anew.
    const auto shownTexts = [&] {
        std::set<std::string> shown;
        for (QGraphicsItem* item : window->scene()->view()->scene()->items()) {
            const auto* text = dynamic_cast<const gui::CQtGraphicsCustomTextItem*>(item);
            if (!text || !text->isVisible())
                continue;
            CStringUtf8 raw;
            text->text().getText(raw);
            shown.insert(raw.c_str());
        }
        return shown;
    };
    const vztest::LogCapture log;
    const struct {
        const char* name;
        bool german;
        std::function<void()> rebuild;
        const char* hand;
    } cases[] = {
        {"tiled", false, [&] { window->setFrameRect(40, 30, 487, 425); },
         "two pair, Aces and Sevens"},
        {"layout size", false, [&] { window->setFrameRect(40, 30, 800, 700); },
         "two pair, Aces and Sevens"},
        {"in place", false, [&] { window->rebuildLayout(true); }, "two pair, Aces and Sevens"},
        {"German", true, [&] { window->rebuildLayout(true); }, "zwei Paare, Asse und Siebenen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<vztest::GermanTable> speaking;
        if (c.german)
            speaking.emplace();
        c.rebuild();
        vztest::settle();
        const std::set<std::string> shown = shownTexts();
        for (const char* nick : {"Me", "Villain"})
            EXPECT_EQ(shown.count(nick), 1u) << nick << " is not drawn on his seat";
        const scl::IWindow& label = window->highCombinationStatic().window();
        ASSERT_TRUE(label.isCreated());
        EXPECT_FALSE(label.isHidden());
        EXPECT_NE(std::string(label.text().c_str()).find(c.hand), std::string::npos)
            << label.text().c_str();
    }
    EXPECT_EQ(log.count("rebuildLayout"), 0) << log.captured();
}

// Tiled, the window is drawn smaller and its captions with it: every one-line button caption is
// drawn whole at every tile size, in English and in German (the table's layout, tile and
// cascade buttons read "Casca…" once).
TEST_F(TableWindowOperationsTest, EveryButtonCaptionIsDrawnWholeAtEveryTileSize) {
    const scl::CSize sizes[] = {{800, 700}, {718, 628}, {486, 425}, {358, 313}, {320, 280}};
    for (const bool german : {false, true}) {
        std::optional<vztest::GermanTable> speaking;
        if (german)
            speaking.emplace();
        open();
        window->show(true);
        QWidget* top = window->qtWidget();
        ASSERT_NE(top, nullptr);
        for (const scl::CSize& size : sizes) {
            SCOPED_TRACE(std::string(german ? "de " : "en ") + std::to_string(size.w) + "x" +
                         std::to_string(size.h));
            window->setFrameRect(40, 30, size.w, size.h);
            vztest::settle();
            EXPECT_EQ(vztest::cutCaptions(top).join(" | ").toStdString(), "");
            EXPECT_GT(vztest::oneLineCaptions(top), 4);
        }
        window->destroyWindow();
        window.reset();
        vztest::settle();
    }
}

// Maximized, the window system gives the window a frame of another shape than its layout's and
// the window is not rebuilt: the drawn table keeps its aspect at one scale, centred, and every
// control stays on the place of the table it was laid out over (the rake box beside the
// connection bars, the buttons over their plates), as at the layout's size.
TEST_F(TableWindowOperationsTest, AMaximizedWindowDrawsTheTableAndItsControlsAtOneScaleCentred) {
    open();
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    const QGraphicsView* view = window->scene() ? window->scene()->view() : nullptr;
    ASSERT_NE(view, nullptr);
    // A rectangle of the window on the drawn table, and back.
    const auto onTheTable = [&view](const QRect& rect) {
        return view->mapToScene(rect.translated(-view->pos())).boundingRect();
    };
    const auto inTheWindow = [&view](const QRectF& rect) {
        return view->mapFromScene(rect).boundingRect().translated(view->pos());
    };
    // Where each control lies on the drawn table, at the layout's size.
    // (Not the window's own content widget, which is the whole window.)
    const auto* main = qobject_cast<QMainWindow*>(top);
    QWidget* content = main ? main->centralWidget() : nullptr;
    std::vector<std::pair<QWidget*, QRectF>> onTable;
    for (QWidget* control : top->findChildren<QWidget*>()) {
        if (control->isVisibleTo(top) && control->parentWidget() == top && control != view &&
            control != window->backgroundWidget() && control != window->backdropWidget() &&
            control != content)
            onTable.emplace_back(control, onTheTable(control->geometry()));
    }
    ASSERT_GT(onTable.size(), 4u);

    top->showMaximized();
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_TRUE(vztest::processUntil([&] { return top->frameGeometry().size() == available; }));
    vztest::settle();
    const QSize client = top->size();
    ASSERT_NE(client.width() * 700, client.height() * 800) << "the screen has the layout's aspect";

    const QTransform scale = view->transform();
    EXPECT_NEAR(scale.m11(), scale.m22(), 1e-6);
    const QRect table = inTheWindow(view->sceneRect());
    const QRect port = view->geometry();
    EXPECT_TRUE(table.width() >= port.width() - 2 || table.height() >= port.height() - 2)
        << "fills one direction";
    EXPECT_NEAR(table.left() - port.left(), port.right() - table.right(), 2) << "centred";
    EXPECT_NEAR(table.top() - port.top(), port.bottom() - table.bottom(), 2) << "centred";
    const auto eachControlOnItsPlace = [&] {
        for (const auto& [control, placed] : onTable) {
            SCOPED_TRACE(control->metaObject()->className() +
                         (" " + control->objectName().toStdString()));
            const QRect expected = inTheWindow(placed);
            const QRect at = control->geometry();
            EXPECT_NEAR(at.left(), expected.left(), 3);
            EXPECT_NEAR(at.top(), expected.top(), 3);
            EXPECT_NEAR(at.right(), expected.right(), 3);
            EXPECT_NEAR(at.bottom(), expected.bottom(), 3);
        }
    };
    eachControlOnItsPlace();

    // Rebuilt while maximized (the language changed): built for the size it was laid out for,
    // it follows the window's size again.
    window->rebuildLayout(true);
    vztest::settle();
    ASSERT_EQ(top->size(), client);
    view = window->scene() ? window->scene()->view() : nullptr;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry().size(), client);
    EXPECT_NEAR(view->transform().m11(), view->transform().m22(), 1e-6);
    const QRect drawn = inTheWindow(view->sceneRect()).adjusted(-3, -3, 3, 3);
    int controls = 0;
    for (QWidget* control : top->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(top) || control->parentWidget() != top || control == view ||
            control == window->backgroundWidget() || control == window->backdropWidget() ||
            control == content)
            continue;
        ++controls;
        EXPECT_TRUE(drawn.contains(control->geometry()))
            << control->metaObject()->className() << " at " << control->x() << "," << control->y()
            << " " << control->width() << "x" << control->height();
    }
    EXPECT_GT(controls, 4);
}

}  // namespace vztest::tablewindowoperations
