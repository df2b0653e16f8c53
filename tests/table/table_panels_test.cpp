// The table-side panels over a table window built offscreen from the base skins: the
// information lists, the anti-bot prompt, the welcome and exit panels, the player menu and
// the rummy panels (screenshots under build/screenshots).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <memory>
#include <string>

#include "../services/notification_test_support.h"
#include "app/manager/GameOptionsHolder.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "game/chat/ChatRecords.h"
#include "game/format/TextFormatter.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/notes/PlayerNotes.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/info/AntiBotCodeDialog.h"
#include "table/panels/info/TableChinesePanels.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableLayoutMenuContainer.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableRummyPanels.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/TableDialog.h"
#include "table/window/TableWindowTexts.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/ScopedConfig.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;
using Zevaz::forms::CTableDialog;

// The window with its button clicks and error boxes recorded.
class ProbeTableDialog : public CTableDialog {
public:
    using CTableDialog::CTableDialog;
    std::vector<int> clicked;
    std::string error;

    void onButtonClicked(scl::IButton* button) override {
        clicked.push_back(button->window().controlId());
    }

protected:
    void showErrorBox(const CStringUtf8& text) override { error = text.c_str(); }
};

// The base skins of the build, as a starting client chooses them.
void useBaseSkins() {
    initEnumConverters();
    const CStringUtf8 content = VZ_BASE_SKIN_CONTENT "/";
    gui::loadSkinLists(content);
    gui::selectStartupSkins(content, "", true);
}

// The prompt with the result it closed with.
class ProbePrompt : public forms::CAntiBotCodeDialog {
public:
    using CAntiBotCodeDialog::CAntiBotCodeDialog;
    int closedWith = -99;
    void onClose(int code) override {
        closedWith = code;
        CAntiBotCodeDialog::onClose(code);
    }
};

class TablePanelsTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { useBaseSkins(); }

    vztest::CScopedClientTexts m_clientTexts{VZ_BASE_SKIN_CONTENT};

    // Panels go on a later turn: they must go while the pump they listen to still exists.
    void TearDown() override { vztest::settle(); }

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

    std::unique_ptr<ProbeTableDialog> open(const CTableInfoPermanent& t) {
        auto window = std::make_unique<ProbeTableDialog>(model.get(), pump.get(), nullptr, t);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(t, 0, false);
        window->createTopLevel(nullptr);
        return window;
    }

    // The panel made by the factory and placed in the window by the skin, shown at once.
    template <class Panel, class... Args>
    Panel* place(ProbeTableDialog& window, Args&&... args) {
        Panel* made = nullptr;
        gui::IZevazPanel* panel = window.createPanel(
            &window,
            [&]() -> gui::IZevazPanel* {
                made = new Panel(forms::tablePanelContext(window), std::forward<Args>(args)...);
                return made;
            },
            true, false);
        EXPECT_NE(panel, nullptr);
        if (panel)
            panel->panelForm().formWindow()->show(true);
        return panel ? made : nullptr;
    }

    static void screenshot(QWidget* widget, const QString& name) {
        ASSERT_NE(widget, nullptr);
        vztest::settle();
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name + ".png"));
    }

    static void fire(scl::CTimersHolder& timers, int id) {
        scl::CTimer* timer = timers.findTimer(id);
        ASSERT_NE(timer, nullptr) << id;
        timers.onTimer(timer);
    }
};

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
    const Case cases[] = {{'H', 8}, {'N', 5}, {'#', 6}, {'S', 7}};
    std::uint32_t id = 300;
    for (const Case& c : cases) {
        auto window = open(table(++id, c.game));
        window->gameData()->gameParameters.gameType = c.game == '#' ? 'H' : c.game;
        model->tablesStore().setBuyInRange(id, 1000, 5000);
        auto* panel = place<forms::CTableInfoPanel>(*window);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->rows().size(), c.rows) << c.game;
        EXPECT_EQ(panel->list().styleNames().empty(), false);
        if (c.game == 'N') {
            // 1000 / 50 points.
            EXPECT_EQ(panel->rowTexts(4).second, "20");
        }
        if (c.game == 'H') {
            EXPECT_EQ(panel->rowTexts(0).second, "Panel table");
            EXPECT_EQ(panel->rowTexts(7).first, "Run it twice");
            EXPECT_EQ(panel->rowTexts(7).second, "No");
            screenshot(window->qtWidget(), "table_info_panel");
        }
        window->destroyWindow();
    }
}

TEST_F(TablePanelsTest, TheRakeRowOpensOnlyAWebAddress) {
    const std::pair<const char*, int> cases[] = {
        {"https://rake.example/page", 1}, {"file:///etc/passwd", 0}, {"/relative", 0}};
    for (const auto& [address, opened] : cases) {
        model->clientConfig().loadText(
            CStringUtf8("<mini-config><rate-table/><spin-prize-table/><custom-options>"
                        "<option name=\"RakeURL\" value=\"") +
            address + "\"/></custom-options></mini-config>");
        auto window = open(table(320));
        auto* panel = place<forms::CTableInfoPanel>(*window);
        ASSERT_NE(panel, nullptr);
        int count = 0;
        panel->setWebOpener([&](const CStringUtf8&) { ++count; });
        panel->onCellClicked(&panel->list(), 3, 0, scl::CPoint(1, 1));  // the rake row
        panel->onCellClicked(&panel->list(), 0, 0, scl::CPoint(1, 1));
        EXPECT_EQ(count, opened) << address;
        EXPECT_EQ(panel->list().selectedIndex(), -1);
        window->destroyWindow();
    }
}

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
        level.level = 3;
        level.smallBlind = 100;
        level.bigBlind = 200;
        level.nextSmallBlind = 150;
        level.nextBigBlind = 300;
        level.levelTime = 125;
        level.breakTime = 1800;
        level.receivedAt = kNow - 5;
        model->tournamentsStore().setLevelInfo(kTournament, level);
    }

    static constexpr std::int64_t kNow = 1'700'000'000;
    std::int64_t now = kNow;

    forms::CTableTournamentInfoPanel* placeWithClock(ProbeTableDialog& window) {
        auto* panel = place<forms::CTableTournamentInfoPanel>(window);
        if (panel) {
            panel->setClock([this] { return now; });
            panel->refresh();
        }
        return panel;
    }

    static std::string valueOf(forms::CTableTournamentInfoPanel& panel, const char* key) {
        for (std::size_t i = 0; i < panel.rows().size(); ++i)
            if (panel.rows()[i].key == key)
                return panel.rowTexts(i).second.c_str();
        return "(no row)";
    }

    static std::unique_ptr<cdm::CNotification> prizeReply(const void* requester,
                                                          std::uint32_t tournament) {
        auto request =
            cdm::newMessage(keys::TournamentPrizeDistributionRequest::tournamentId.typeId);
        request->set(keys::TournamentPrizeDistributionRequest::tournamentId, tournament);
        auto reply =
            cdm::newMessage(keys::TournamentPrizeDistributionResponse::distributionTable.typeId);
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
    EXPECT_EQ(keysOf(*panel), (std::vector<std::string>{
                                  "table-name", "game-type", "players", "avg-cash", "min-cash",
                                  "max-cash", "place", "prize-pool", "pot-type", "level", "blinds",
                                  "level-after", "next-blinds", "break-after"}));
    EXPECT_EQ(valueOf(*panel, "players"), "40/45");
    EXPECT_EQ(valueOf(*panel, "level"), "4");
    const std::string at120 = valueOf(*panel, "level-after");
    now += 1;
    const std::string at119 = valueOf(*panel, "level-after");
    EXPECT_EQ(at120, formatDurationShort(120, *panel).c_str());
    EXPECT_EQ(at119, formatDurationShort(119, *panel).c_str());
    // The place is not known yet: none.
    EXPECT_EQ(valueOf(*panel, "place"), "—");
    screenshot(window->qtWidget(), "table_tournament_info_panel");

    CTournamentInfoEx onBreak = model->tournamentsStore().getTournamentInfo(kTournament);
    onBreak.tournamentFlags |= 0x1;
    model->tournamentsStore().applyTournamentDetails(onBreak);
    panel->refresh();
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
    panel->onNotification(prizeReply(&other, kTournament).get());
    EXPECT_TRUE(panel->prizeRows().empty());
    panel->onNotification(prizeReply(panel, kTournament).get());
    EXPECT_EQ(panel->prizeRows().size(), 2u);
    EXPECT_EQ(valueOf(*panel, "places-paid"), "9");
    window->destroyWindow();
}

TEST_F(TablePanelsTest, AntiBotPromptChecksTheCodeAfterOk) {
    std::int64_t clockMs = 10'000;
    ProbePrompt prompt(model.get(), pump.get(), 900, 0, [&] { return clockMs; });
    EXPECT_TRUE(forms::CAntiBotCodeDialog::isPromptOpen());
    std::vector<std::string> boxes;
    prompt.setErrorBox(
        [&](const CStringUtf8& text, const CStringUtf8&) { boxes.push_back(text.c_str()); });
    prompt.createTopLevel(nullptr);
    ASSERT_TRUE(prompt.isCreated());
    const std::uint32_t code = prompt.code();
    EXPECT_GE(code, 1000u);
    EXPECT_LE(code, 9999u);
    CStringUtf8 text;
    prompt.infoLabel().window().getText(text);
    EXPECT_NE(std::string(text.c_str()).find("15"), std::string::npos) << text.c_str();
    screenshot(prompt.qtWidget(), "anti_bot_code_prompt");
    // The picture holds the number; no text of the prompt does.
    prompt.codePicture().getText(text);
    EXPECT_TRUE(text.isEmpty());

    prompt.codeEdit().window().setText((" " + std::to_string(code)).c_str());
    EXPECT_FALSE(prompt.canClose(1));
    fire(prompt, forms::CAntiBotCodeDialog::kCheckTimer);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(prompt.isCreated());

    // Refresh: a new code (most likely), an empty edit, the same countdown.
    clockMs += 4'000;
    fire(prompt, forms::CAntiBotCodeDialog::kCountdownTimer);
    prompt.onButtonClicked(&prompt.refreshButton());
    prompt.codeEdit().window().getText(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(prompt.elapsedMs(), 4000u);
    prompt.infoLabel().window().getText(text);
    EXPECT_NE(std::string(text.c_str()).find("11"), std::string::npos) << text.c_str();

    prompt.codeEdit().window().setText(std::to_string(prompt.code()).c_str());
    EXPECT_FALSE(prompt.canClose(1));
    fire(prompt, forms::CAntiBotCodeDialog::kCheckTimer);
    vztest::settle();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(prompt.closedWith, forms::CAntiBotCodeDialog::kPassed);
}

TEST_F(TablePanelsTest, TheLastFailedPromptClosesTheTableWindowByItsKey) {
    for (const int attempt : {0, 2}) {
        auto window = open(table(910));
        gui::CZevazDialogsHolder windows;
        windows.registerZevazDialog(window.get(), window->getDialogType());
        std::int64_t clockMs = 0;
        forms::CAntiBotCodeDialog prompt(model.get(), pump.get(), 910, attempt,
                                         [&] { return clockMs; });
        prompt.setTableWindows(&windows);
        prompt.createTopLevel(nullptr);
        clockMs = 15'000;  // the countdown runs out
        fire(prompt, forms::CAntiBotCodeDialog::kCountdownTimer);
        vztest::settle();
        vztest::settle();
        EXPECT_EQ(window->isCreated(), attempt != 2) << attempt;
        if (window->isCreated())
            window->destroyWindow();
    }
    EXPECT_FALSE(forms::CAntiBotCodeDialog::isPromptOpen());
}

TEST_F(TablePanelsTest, WelcomeGreetsTheSeatedPlayerAndGoesAfterItsTimeOut) {
    auto window = open(table(501));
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
    EXPECT_EQ(text, "Welcome to the table, <b>Ann</b>!");
    ASSERT_NE(panel->findTimer(forms::CTableWelcomePanel::kCloseTimer), nullptr);
    fire(*panel, forms::CTableWelcomePanel::kCloseTimer);
    EXPECT_TRUE(panel->isPanelHidden());
    window->destroyWindow();
}

TEST_F(TablePanelsTest, TheExitPanelHandsItsChoiceToTheWindowAfterTheClick) {
    auto window = open(table(502));
    auto* panel = place<forms::CTableExitPanel>(*window);
    ASSERT_NE(panel, nullptr);
    panel->onButtonClicked(&panel->leaveButton());
    EXPECT_TRUE(window->clicked.empty());  // not during the click
    EXPECT_TRUE(panel->isPanelHidden());
    vztest::settle();
    EXPECT_EQ(window->clicked, std::vector<int>{7});
    window->destroyWindow();
}

class PlayerMenuTest : public TablePanelsTest {
protected:
    static std::shared_ptr<CClientGameState> seatedState() {
        auto state = std::make_shared<CClientGameState>(6);
        state->seats[0].id = 501;
        state->seats[0].nk = "Me";
        state->seats[3].id = 777;
        state->seats[3].nk = "Villain";
        state->seats[3].pr = 2;
        state->seats[3].stack = 12345;
        state->seats[3].flags = 0x2;
        state->clientIdx = 0;
        return state;
    }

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

    gui::CGameOptionsHolder m_options;
    cc::CPlayerNotes m_notes;
};

TEST_F(PlayerMenuTest, ColourLabelsAreExclusiveAndClearable) {
    auto window = open(table(601));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->colorLabelBoxes().size(), 12u);
    const auto checked = [&] {
        std::vector<int> ids;
        for (const auto& box : panel->colorLabelBoxes())
            if (box->isChecked())
                ids.push_back(box->window().controlId());
        return ids;
    };
    scl::ICheckBox& red = *panel->colorLabelBoxes()[6];
    red.setChecked(true, false);
    panel->onCheckBoxClicked(&red);
    EXPECT_EQ(checked(), std::vector<int>{42107});
    EXPECT_EQ(m_options.playerColorLabels().at(777), 0xFF0000FFu);
    scl::ICheckBox& white = *panel->colorLabelBoxes()[11];  // the skin's own colour
    white.setChecked(true, false);
    panel->onCheckBoxClicked(&white);
    EXPECT_EQ(checked(), std::vector<int>{42112});
    EXPECT_EQ(m_options.playerColorLabels().at(777), 0xFFFFFFFFu);
    // The checked one again: no label, nothing checked.
    panel->onCheckBoxClicked(&white);
    EXPECT_TRUE(checked().empty());
    EXPECT_TRUE(m_options.playerColorLabels().empty());
    window->destroyWindow();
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
    panel->onNotification(statistics(778, 'H', 500).get());  // another player's
    vpip->window().getText(text);
    EXPECT_EQ(text, "0%");
    panel->onNotification(statistics(777, 'H', 235).get());
    vpip->window().getText(text);
    EXPECT_EQ(text, "23.5%");
    hands->window().getText(text);
    EXPECT_EQ(text, "321");

    m_options.setPlayerColorLabel(777, 0xFF00A5FF);
    panel->updateUserInfo();
    panel->nickStatic().window().getText(text);
    EXPECT_EQ(text, "Villain");
    // The seat has no level of its own: the row is hidden.
    EXPECT_TRUE(panel->levelText().window().isHidden());
    screenshot(window->qtWidget(), "table_player_menu");
    window->destroyWindow();
}

TEST_F(PlayerMenuTest, AChangedNoteIsSavedAndAnnounced) {
    auto window = open(table(603));
    window->gameData()->drawingState = seatedState();
    auto* panel = place<forms::CTablePlayerMenuPanel>(
        *window, 777u, true, [](std::uint32_t) {}, CStringUtf8("/table"), m_options, &m_notes);
    ASSERT_NE(panel, nullptr);
    while (model->notificationQueue().takeFront()) {
    }
    panel->noteWindow().setPlainText("bluffs a lot");
    panel->closeForm(0);
    ASSERT_NE(m_notes.find(777), nullptr);
    EXPECT_EQ(m_notes.find(777)->note(), "bluffs a lot");
    int announced = 0;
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
        state->seats[i].auxValue = static_cast<std::int32_t>(20 * i);
    }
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
    EXPECT_EQ(board->board().rows.size(), 4u);
    scl::CGrid& grid = board->grid();
    ASSERT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.columnAt(2).name, "3");
    EXPECT_EQ(grid.columnAt(4).name, "5");
    EXPECT_EQ(grid.columnTitle("seat"), "ann");
    EXPECT_EQ(grid.columnTitle("5"), "dan");
    EXPECT_EQ(grid.sectionWidth(1), 320 / 4);
    EXPECT_EQ(grid.columnWidth("5"), 320 / 4);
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
    EXPECT_EQ(results->getCellValue(&results->grid(), 0, "result"), "Won");
    window->destroyWindow();
}

TEST_F(TablePanelsTest, LayoutMenuButtonsAndTheFixedItems) {
    auto window = open(table(801));
    forms::CTableLayoutMenuContainer layouts(*window, nullptr);
    layouts.bindControls(false);
    ASSERT_TRUE(layouts.layoutButton().window().isCreated());
    EXPECT_EQ(layouts.layoutButton().window().controlId(), forms::kLayoutButtonId);
    ASSERT_TRUE(layouts.tileButton().window().isCreated());
    CStringUtf8 text;
    layouts.tileButton().window().getText(text);
    EXPECT_EQ(text, "Tile");
    layouts.buildMenu();
    EXPECT_EQ(layouts.menu().size(), 4);
    EXPECT_EQ(layouts.layoutItemCount(), 0);
    // The window hears the click first.
    layouts.onButtonClicked(&layouts.cascadeButton());
    EXPECT_EQ(window->clicked, std::vector<int>{forms::kCascadeButtonId});
    window->destroyWindow();
}

TEST_F(TablePanelsTest, TableMenuControlsFollowTheTable) {
    struct Case {
        std::uint32_t tournament;
        std::uint32_t flags;
        bool addMoney, rebuy, returnMoney, insurance;
    };
    const Case cases[] = {
        {0, 0, true, false, false, false},
        {55, 0, false, true, false, false},
        {0, 0x400 | 0x4000, true, false, true, true},
    };
    std::uint32_t id = 820;
    for (const Case& c : cases) {
        CTableInfoPermanent t = table(++id, 'H', c.tournament);
        t.tableFlags |= c.flags;
        auto window = open(t);
        auto* menu = place<forms::CTableMenuPanel>(*window, nullptr, window.get());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->button(41673) != nullptr, c.addMoney) << id;
        EXPECT_EQ(menu->button(41674) != nullptr, c.rebuy) << id;
        EXPECT_EQ(menu->button(41720) != nullptr, c.rebuy) << id;
        EXPECT_EQ(menu->button(41713) != nullptr, c.returnMoney) << id;
        EXPECT_EQ(menu->checkItem(11773) != nullptr, c.insurance) << id;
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
    menu->setInfoBox(
        [&](const CStringUtf8& text, const CStringUtf8&) { boxes.push_back(text.c_str()); });
    // 'K': the blind and ante items are disabled.
    ASSERT_NE(menu->checkItem(11619), nullptr);
    EXPECT_FALSE(menu->checkItem(11619)->window().isEnabled());
    // The lock item goes to the window's game options.
    scl::ICheckBox* lock = menu->checkItem(41719);
    ASSERT_NE(lock, nullptr);
    lock->setChecked(true, false);
    menu->onCheckBoxClicked(lock);
    EXPECT_TRUE(window->option(gui::goLockTableOrientation));
    // No menu item and no control of the window: the box says so.
    // (The poker window has no auto-confirm box: that belongs to Chinese poker.)
    scl::ICheckBox* autoConfirm = menu->checkItem(11770);
    ASSERT_NE(autoConfirm, nullptr);
    menu->onCheckBoxClicked(autoConfirm);
    EXPECT_EQ(boxes, std::vector<std::string>{"No action handler found!"});
    window->destroyWindow();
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
    EXPECT_EQ(panel->positiveColor(), 0xFF4FA82Fu);  // the skin's #2FA84F
    EXPECT_EQ(panel->getColumnCount(nullptr), 3);
    scl::CTouchedListViewCellData cell;
    panel->prepareCell(nullptr, 0, 0, false, cell);  // not the panel's list: nothing
    EXPECT_TRUE(cell.leftText.isEmpty());
    const forms::CChineseResultsBoard collapsed = panel->board();
    EXPECT_EQ(collapsed.cell(0, 0).text, "+12");
    EXPECT_EQ(collapsed.cell(0, 1).text, "-12");
    EXPECT_EQ(collapsed.cell(0, 2).text, "+0");
    window->destroyWindow();
}

TEST_F(TablePanelsTest, CombinationButtonsCycleFromTheStrongest) {
    auto window = open(table(860, 'N'));
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(graphics, nullptr);
    // Kings, fives and an ace, not placed yet.
    const int king = kRankKing * 4, five = kRankFive * 4;
    graphics->pocketCards = {king, king + 1, five + 2, five + 3, kRankAce * 4};
    auto* panel = place<forms::CTableChineseCombinationsPanel>(
        *window, graphics, dynamic_cast<gui::CTableGraphicsScene*>(window->scene()));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->combinationsApply());
    panel->recomputeCombinations();
    panel->updateCategoryButtons();
    ASSERT_EQ(panel->combinations().count(1), 1u);
    EXPECT_EQ(panel->combinations().at(1).hands.size(), 2u);
    ASSERT_NE(panel->categoryButton(1), nullptr);
    EXPECT_TRUE(panel->categoryButton(1)->window().isEnabled());
    ASSERT_NE(panel->categoryButton(3), nullptr);
    EXPECT_FALSE(panel->categoryButton(3)->window().isEnabled());
    const int expected[] = {king, five + 2, king};
    for (const int first : expected) {
        panel->onButtonClicked(panel->categoryButton(1));
        EXPECT_TRUE(graphics->isCardSelected(first)) << first;
        EXPECT_EQ(graphics->selectedCardCount(), 2);
    }
    // New cards: the cycle starts again at the strongest.
    panel->recomputeCombinations();
    panel->onButtonClicked(panel->categoryButton(1));
    EXPECT_TRUE(graphics->isCardSelected(king));
    window->destroyWindow();
}

// The player menu's statistics asked of a test room through the data model.
class PlayerMenuFromARoom : public vztest::ModelTest {
protected:
    static void SetUpTestSuite() { useBaseSkins(); }
    vztest::CScopedClientTexts m_clientTexts{VZ_BASE_SKIN_CONTENT};
};

TEST_F(PlayerMenuFromARoom, TheReplyForTheMenusPlayerFillsTheBlock) {
    vztest::CTestRoom lobby;
    lobby.setHandler(572, [](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                             const CMessage& request) {
        namespace k = keys::PlayerStatisticResponse;
        auto answer = vztest::CTestRoom::make(k::playerStatisticsByGameTypes.typeId);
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
    window->createPanel(
        window.get(),
        [&]() -> gui::IZevazPanel* {
            panel = new forms::CTablePlayerMenuPanel(forms::tablePanelContext(*window), 4242, true,
                                                     {}, "/table", options, nullptr);
            return panel;
        },
        true, false);
    ASSERT_NE(panel, nullptr);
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

}  // namespace
