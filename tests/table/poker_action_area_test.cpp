// The poker window's action area against a game room: the boxes it binds, the amount a bet or
// raise sends (the stake controls, their presets and keys) and the focus of the bet amount
// (screenshots under build/screenshots).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "datamodel/session/LobbySessionStore.h"
#include "game/format/Placeholders.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/money/StakeControls.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableHotKeys.h"
#include "table/window/TableWindowTexts.h"
#include "table/windows/ForegroundQueue.h"
#include "tests/table/base_skins.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;

// The action area binds the boxes the table offers: the any-bet box at fixed limit only, the
// sit-out-at-the-next-big-blind box where the table has big blinds to sit out (not with flag
// 0x2000, not at Turkish or Chinese poker), the card order boxes at Chinese poker.
TEST_F(PokerActionsTest, TheActionAreaBindsTheBoxesTheTableOffers) {
    using P = forms::CPokerPlayDialog;
    const struct {
        const char* name;
        std::uint32_t flags;
        std::int32_t pot;
        std::int32_t letter;
        bool sitOutNextBigBlind;
        bool betRaiseAny;
        bool cardOrder;
    } cases[] = {
        {"no limit", 0, 'N', 'H', true, false, false},
        {"pot limit", 0, 'P', 'H', true, false, false},
        {"fixed limit", 0, 'F', 'H', true, true, false},
        {"no blind options", 0x2000, 'N', 'H', false, false, false},
        {"Turkish poker", 0, 'N', 'K', false, false, false},
        {"Chinese poker", 0, 'N', 'F', false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.flags, c.pot, 0, c.letter);
        EXPECT_EQ(window->actionBoxes().box(P::kSitOutNextBigBlindBox) != nullptr,
                  c.sitOutNextBigBlind);
        EXPECT_EQ(window->actionBoxes().box(P::kBetRaiseAnyBox) != nullptr, c.betRaiseAny);
        for (const int id : {P::kSortNoneBox, P::kSortSuitBox, P::kSortValueBox})
            EXPECT_EQ(window->actionBoxes().box(id) != nullptr, c.cardOrder) << id;
        window->destroyWindow();
    }
}

// At a real-money table the bank-up box shows with the link to its page beside it; at a
// play-money table neither. The link never showed.
TEST_F(PokerActionsTest, TheBankUpLinkShowsWithTheBankUpBox) {
    QTemporaryDir folder;
    for (const std::int32_t money : {'R', 'P'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(money)));
        const std::uint32_t tableId = m_tableId + 1;  // the table open() makes next
        vztest::useEditedTableSkin(
            folder.path(), tableId,
            vztest::addedNode("<chk-bank-up><pos x=\"8\" y=\"628\" w=\"180\" h=\"18\"/>"
                              "<img src=\"checkbox.png\"/><font size=\"8\"/></chk-bank-up>"
                              "<btn_bank_up_info><pos x=\"190\" y=\"628\" w=\"18\" h=\"18\"/>"
                              "<img src=\"button.png\"/></btn_bank_up_info>",
                              "chkmuck"));
        editTable = [money](CTableInfo& table) { table.MT = money; };
        model->setPlayerId(kPlayer);
        model->session().loggedIn = true;
        open();
        window->show(true);
        draw(Turn{});
        scl::ICheckBox* box = window->actionBoxes().box(forms::CPokerPlayDialog::kBankUpBox);
        ASSERT_NE(box, nullptr);
        QWidget* link = nullptr;
        for (QWidget* widget : window->qtWidget()->findChildren<QWidget*>())
            if (const scl::IWindow* control = scl::IWindow::fromQObject(widget))
                if (control->controlId() == forms::CPokerPlayDialog::kBankUpInfo)
                    link = widget;
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(box->window().isVisible(), money == 'R');
        EXPECT_EQ(link->isVisible(), money == 'R');
        window->destroyWindow();
        window.reset();
        gui::tableSkinsManagers().removeManager(tableId);
    }
    editTable = nullptr;
}

// A raise sends what the player chose with the stake controls' slider and presets, whether
// they sit in the table form or in their own panel opened by the Raise button.
TEST_F(PokerActionsTest, ARaiseSendsTheAmountChosenInTheStakeControls) {
    const Turn turn{{1, 3, 9}, 100, 200, 1000, 100, 50};
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own panel" : "inline");
        ownStakeForm = own;
        open();
        window->show(true);
        draw(turn);
        forms::CStakeAmountControls& stake = window->betAmount().controls();
        ASSERT_EQ(stake.ownForm(), own);
        forms::CTableStakeControlsContainer* controls = stake.container();
        ASSERT_NE(controls, nullptr);
        if (own) {
            // The button names no amount; its click opens the panel and sends nothing yet.
            EXPECT_EQ(label(9), "Raise\n");
            EXPECT_FALSE(stake.isShown());
            shownButton(9)->click();
            EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
            ASSERT_TRUE(stake.isShown());
            controls = stake.container();
            EXPECT_EQ(stake.amount(), 250);  // the minimum raise waits in the edit
            window->show(true);
            vztest::settle();
            const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
            QDir().mkpath(dir);
            EXPECT_TRUE(
                window->qtWidget()->grab().toImage().save(dir + "/table_window_stake_panel.png"));
        } else {
            EXPECT_EQ(label(9), "Raise\n" + amount(250) + "\n");
        }
        controls->stepSliderUp(3);
        const std::int64_t chosen = stake.amount();
        EXPECT_GT(chosen, 250);
        EXPECT_LE(chosen, 1050);
        if (own) {
            forms::CTableStakeControlsPanel* panel = stake.panel();
            panel->onButtonClicked(&panel->okButton());
            EXPECT_FALSE(stake.isShown());
        } else {
            // The button follows the amount.
            EXPECT_NE(label(9).find(std::string(
                          forms::formatMoneyEditAmount(chosen, window->gameData()->tableInfo.MT)
                              .c_str())),
                      std::string::npos);
            shownButton(9)->click();
        }
        auto sent = nextPlayEx(std::chrono::milliseconds(5000));
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->get(keys::PlayEx::action), 9);
        EXPECT_EQ(sent->get(keys::PlayEx::funds), chosen - 50);
        window->destroyWindow();
    }
    ownStakeForm = false;
}

// The actions changed at the player's turn: the drawing is told that his turn offers him
// actions (a player to act who waits without cards sees his cards of the game). The mark was
// never kept. Another seat's turn leaves it as it was.
TEST_F(PokerActionsTest, HisTurnTellsTheDrawingThatItOffersHimActions) {
    open();
    const Turn turn{{1, 2, 8}, 0, 200, 5000, 100};
    drawOthersTurn(turn);
    window->actionArea().onActionsChanged();
    EXPECT_FALSE(window->gameData()->clientTurn);
    draw(turn);
    window->actionArea().onActionsChanged();
    EXPECT_TRUE(window->gameData()->clientTurn);
    drawOthersTurn(turn);
    window->actionArea().onActionsChanged();
    EXPECT_TRUE(window->gameData()->clientTurn);
}

// A bet chosen with the "1/2 pot" preset of the stake panel and confirmed goes out as that bet,
// whatever the table does between the clicks: the same turn drawn again, the room's word that
// the actions changed, another seat's state drawn on the way back to the turn.
TEST_F(PokerActionsTest, APotPresetBetConfirmedGoesOutAsThatBet) {
    struct Case {
        const char* what;
        std::function<void(PokerActionsTest&)> between;
    };
    const Turn turn{{1, 2, 8}, 0, 200, 5000, 100};
    const auto redraw = [](PokerActionsTest& t) { t.window->actionArea().setActionControls(true); };
    const Case cases[] = {
        {"nothing", [](PokerActionsTest&) {}},
        {"the turn drawn again", redraw},
        {"the actions changed",
         [](PokerActionsTest& t) { t.window->actionArea().onActionsChanged(); }},
        {"another seat's state, then the turn again",
         [turn](PokerActionsTest& t) {
             const auto mine = t.window->gameData()->drawingState;
             auto other =
                 std::make_shared<CClientGameState>(dynamic_cast<const CClientGameState&>(*mine));
             other->activeIdx = 1;
             other->availableActions.clear();
             t.window->gameData()->drawingState = other;
             t.window->actionArea().setActionControls(true);
             t.window->gameData()->drawingState = mine;
             t.window->actionArea().setActionControls(true);
         }},
    };
    ownStakeForm = true;
    for (const Case& c : cases) {
        for (const bool beforePreset : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (beforePreset ? ", before the preset" : ""));
            open();
            window->show(true);
            draw(turn);
            drawFlop(600);
            game.clearReceived();
            ASSERT_NE(shownButton(8), nullptr);
            QTest::mouseClick(shownButton(8)->window().qtWidget(), Qt::LeftButton);
            forms::CStakeAmountControls& stake = window->betAmount().controls();
            ASSERT_TRUE(stake.isShown());
            if (beforePreset)
                c.between(*this);
            forms::CTableStakeControlsContainer* controls = stake.container();
            ASSERT_GE(controls->presetCount(), 2u);
            gui::IChangeCashButton& half = controls->preset(1);  // "1/2 pot" after the flop
            ASSERT_EQ(half.postFlopType(), forms::kCashHalf);
            QWidget* preset = half.changeCashButton()->window().qtWidget();
            ASSERT_TRUE(preset && preset->isVisible());
            QTest::mouseClick(preset, Qt::LeftButton);
            const forms::CStakeFacts facts = forms::stakeFactsOf(
                *dynamic_cast<const gui::CGameDataHelper*>(window->gameData()), *window);
            const std::int64_t chosen = forms::potFractionTotal(facts, 0.5);
            EXPECT_EQ(stake.amount(), chosen);
            if (!beforePreset)
                c.between(*this);
            QWidget* ok = stake.panel()->okButton().window().qtWidget();
            ASSERT_TRUE(ok && ok->isVisible()) << "the stake panel closed under the player";
            QTest::mouseClick(ok, Qt::LeftButton);
            auto sent = nextPlayEx(std::chrono::milliseconds(5000));
            ASSERT_NE(sent, nullptr) << "nothing went out: the room's clock would check";
            EXPECT_EQ(sent->get(keys::PlayEx::action), 8);
            EXPECT_EQ(sent->get(keys::PlayEx::funds), chosen);
            window->destroyWindow();
            window.reset();
        }
    }
    ownStakeForm = false;
}

// The bet presets chosen in the options reach the table's stake panel: at a table open when
// they are chosen (the application passes them on to every open window) and at one opened
// after; the post-flop "3/4 pot" puts three quarters of the pot into the amount.
TEST_F(PokerActionsTest, TheOptionsBetPresetsReachOpenAndLaterTables) {
    cc::CAppManager manager(nullptr);
    registry = &manager.appDialogs();
    ownStakeForm = true;
    gui::CChangeCashButtonsOptions presets = manager.gameOptions().changeCashButtons();
    presets.setValue(static_cast<std::size_t>(presets.indexOf("ChangeCashBtn2PostKey")), "cbt.34");
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "a table opened after" : "a table open meanwhile");
        if (later)
            manager.gameOptions().gui::CGameOptionsHolder::setChangeCashButtons(presets);
        open();
        window->show(true);
        if (!later)
            window->setChangeCashButtons(presets);
        // After the flop, with 600 in the pot.
        draw(Turn{{1, 2, 8}, 0, 200, 5000, 100});
        drawFlop(600);
        shownButton(8)->click();
        forms::CStakeAmountControls& stake = window->betAmount().controls();
        ASSERT_TRUE(stake.isShown());
        forms::CTableStakeControlsContainer* controls = stake.container();
        ASSERT_GE(controls->presetCount(), 2u);
        gui::IChangeCashButton& second = controls->preset(1);
        EXPECT_EQ(second.postFlopType(), forms::kCashThreeQuarters);
        QWidget* button = second.changeCashButton()->window().qtWidget();
        ASSERT_TRUE(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        const forms::CStakeFacts facts = forms::stakeFactsOf(
            *dynamic_cast<const gui::CGameDataHelper*>(window->gameData()), *window);
        EXPECT_EQ(stake.amount(), forms::potFractionTotal(facts, 0.75));
        EXPECT_NE(stake.amount(), forms::potFractionTotal(facts, 0.5));
        window->destroyWindow();
        window.reset();
    }
    registry = nullptr;
    ownStakeForm = false;
}

// With the hot keys on, Up and Down step the bet amount a slider step more or less: the first
// opens the stake panel for the bet offered, as the Bet button does, and with the amount edit
// focused in the panel they still step it.
TEST_F(PokerActionsTest, UpAndDownHotKeysStepTheAmountInTheStakePanel) {
    ownStakeForm = true;
    open();
    window->show(true);
    useHotKeys();
    draw(Turn{{1, 2, 8}, 0, 200, 1000, 100});
    forms::CStakeAmountControls& stake = window->betAmount().controls();
    ASSERT_TRUE(stake.ownForm());
    ASSERT_FALSE(stake.isShown());
    const std::int64_t least = stake.amount();
    QTest::keyClick(window->qtWidget(), Qt::Key_Up);
    ASSERT_TRUE(stake.isShown());
    const std::int64_t more = stake.amount();
    EXPECT_GT(more, least);
    QWidget* edit = stake.edit()->window().qtWidget();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_GT(stake.amount(), more);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(stake.amount(), more);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(stake.amount(), least);
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
    window->destroyWindow();
    ownStakeForm = false;
}

// At his turn the bet amount takes the keyboard, but not from the chat the player is typing
// in; a table in the back gives the amount the focus once he turns to it. It took the keys out
// of the chat, and a table in the back never focused it.
TEST_F(PokerActionsTest, TheBetAmountTakesTheFocusAtTheTurnButNotFromTheChat) {
    openWithAHandDealt();
    QWidget* top = window->qtWidget();
    top->activateWindow();
    ASSERT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(false); }));
    const Turn turn{{1, 2, 8}, 0, 200, 1000};
    window->tableChat().expandChatButton().click();
    ASSERT_TRUE(window->tableChat().isChatPanelShown());
    forms::CTableChatPanel* panel = window->tableChat().tableChatPanel();
    ASSERT_NE(panel, nullptr);
    panel->refresh();
    panel->input().setFocus();
    ASSERT_TRUE(vztest::processUntil([&] { return panel->input().hasFocus(); }));
    draw(turn);
    vztest::settle();
    EXPECT_TRUE(panel->input().hasFocus());
    EXPECT_FALSE(window->betAmount().controls().editHasFocus());

    top->setFocus();
    draw(turn);
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->betAmount().controls().editHasFocus(); }));

    // In the back: the amount waits for the table to come forward.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(vztest::processUntil([&] { return !window->isActiveWindow(false); }));
    top->setFocus();
    draw(turn);
    EXPECT_FALSE(window->betAmount().controls().editHasFocus());
    top->activateWindow();
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->betAmount().controls().editHasFocus(); }));
}

}  // namespace
