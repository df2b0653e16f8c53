// The poker window's action buttons against a game room: their labels for the drawn state, the
// time bank's running clock, the PlayEx each decision sends (funds, cards), the fold question,
// the hot keys that press them and the turn they end.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/manager/AppManager.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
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

TEST_F(PokerActionsTest, ButtonLabelsFollowTheOfferedActions) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        Turn turn;
        std::int32_t action;
        std::function<std::string(PokerActionsTest&)> expected;
    };
    const auto allIn = [](PokerActionsTest& t) {
        return std::string(t.window->graphicsData()->allInText(*t.window).c_str());
    };
    const Case cases[] = {
        {"call below the maximum", 0, Turn{{1, 3, 9}, 100, 200, 1000}, 3,
         [](PokerActionsTest& t) { return "Call\n" + t.amount(100) + "\n"; }},
        {"call of everything", 0, Turn{{1, 3}, 800, 0, 500}, 3,
         [&](PokerActionsTest& t) { return allIn(t) + "\n" + t.amount(500) + "\n"; }},
        // No raise left: the room's maximum of 0 caps nothing.
        {"an all-in call of a short stack", 0, Turn{{1, 3}, 3, 0, 0, 100, 0, 3}, 3,
         [&](PokerActionsTest& t) { return allIn(t) + "\n" + t.amount(3) + "\n"; }},
        {"a call with no raise left", 0, Turn{{1, 3}, 3, 0, 0, 100, 0, 5000}, 3,
         [](PokerActionsTest& t) { return "Call\n" + t.amount(3) + "\n"; }},
        {"raise to the minimum", 0, Turn{{1, 3, 9}, 100, 200, 1000, 100, 50}, 9,
         [](PokerActionsTest& t) { return "Raise\n" + t.amount(250) + "\n"; }},
        {"bring-in never shows 0", 0, Turn{{5, 8}, 0, 0, 1000, 1}, 5,
         [](PokerActionsTest& t) { return "Bring-In\n" + t.amount(1) + "\n"; }},
        {"fast-fold fold", 0x100, Turn{{1, 2}}, 1,
         [](PokerActionsTest& t) {
             return std::string(t.window->getString("dlg.table.btn-fold-and-view").c_str()) + "\n";
         }},
        {"time bank", 0, Turn{{1, 15}, 0, 0, 0, 0, 0, 5000, 30}, 15,
         [](PokerActionsTest& t) {
             // The skin's time-bank format holds minutes and seconds.
             return std::string(Zevaz::gui::timeBankText(
                                    t.window->getString("dlg.table.btn-time-bank-format"), 30)
                                    .c_str()) +
                    "\n";
         }},
        {"an empty time bank", 0, Turn{{1, 15}, 0, 0, 0, 0, 0, 5000, 0}, 15,
         [](PokerActionsTest& t) {
             const std::string text =
                 Zevaz::gui::timeBankText(t.window->getString("dlg.table.btn-time-bank-format"), 0)
                     .c_str();
             EXPECT_NE(text.find("0:00"), std::string::npos) << text;
             return text + "\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.flags);
        draw(c.turn);
        EXPECT_EQ(label(c.action), c.expected(*this));
        // Buttons that no offered action uses stay hidden with no action.
        for (const auto& button : window->commonControls().actionButtons()) {
            if (!button->actionButton()->window().isVisible()) {
                EXPECT_EQ(button->action(), 0);
            }
        }
        window->destroyWindow();
    }
}

// While the player's time bank runs its button counts the time left down each second, in the
// same words its label started with; the count stops when the buttons go. The count read
// "Time Bank" and the time, where the label had the time alone.
TEST_F(PokerActionsTest, TheRunningTimeBankCountsDownOnItsButton) {
    open();
    draw(Turn{{1, 15}, 0, 0, 0, 0, 0, 5000, 30});
    auto running = std::make_shared<CClientGameState>(
        *std::dynamic_pointer_cast<const CClientGameState>(window->gameData()->drawingState));
    running->seats[0].flags |= 1u << 29;  // the time bank runs
    window->gameData()->drawingState = running;
    window->actionArea().setActionControls(true);
    const auto timeBank = [this](std::int32_t seconds) {
        return std::string(
                   gui::timeBankText(window->getString("dlg.table.btn-time-bank-format"), seconds)
                       .c_str()) +
               "\n";
    };
    EXPECT_EQ(label(15), timeBank(15));
    scl::CTimer* clock = window->findTimer(forms::CPokerPlayDialog::kTimeBankTimer);
    ASSERT_NE(clock, nullptr);
    for (const int ms : {14000, 9500}) {
        window->gameData()->timeLeftMs = ms;
        window->onTimer(clock);
        EXPECT_EQ(label(15), timeBank(ms / 1000));
    }
    window->actionArea().hideButtons();
    EXPECT_EQ(window->findTimer(forms::CPokerPlayDialog::kTimeBankTimer), nullptr);
}

// Each line of the text is drawn whole in the width the control leaves it.
void expectFits(scl::IWindow& control, int textWidth) {
    const QFontMetrics metrics(control.font().qfont());
    for (const QString& line : QString::fromUtf8(control.text().c_str()).split('\n'))
        EXPECT_LE(metrics.horizontalAdvance(line), textWidth) << line.toStdString();
}

// A player who chose German reads the actions in German wherever the table names them: on the
// turn's buttons (with their amounts), on a fast-fold table's fold button, on the pre-action
// boxes while another player acts, and on a seat that acted. The German words are longer: each
// action's name fits every button that may show it, and the boxes' texts fit the boxes.
TEST_F(PokerActionsTest, InGermanTheTableNamesTheActionsInGerman) {
    vztest::GermanTable german;
    const auto word = [this](std::int32_t action) {
        const std::string text = label(action);
        return text.substr(0, text.find('\n'));
    };
    open();
    for (const auto& button : window->commonControls().actionButtons()) {
        scl::IWindow& control = button->actionButton()->window();
        const QFontMetrics metrics(control.font().qfont());
        for (const std::int32_t code : button->actionCodes()) {
            const QString name = QString::fromUtf8(gui::playerActionName(*window, code).c_str());
            EXPECT_LE(metrics.horizontalAdvance(name), control.clientRect().w - 8)
                << name.toStdString();
        }
    }
    draw(Turn{{1, 3, 9}, 100, 200, 1000, 100, 50});
    EXPECT_EQ(word(1), "Passen");
    EXPECT_EQ(label(3), "Mitgehen\n" + amount(100) + "\n");
    EXPECT_EQ(label(9), "Erhöhen\n" + amount(250) + "\n");
    draw(Turn{{1, 2, 8}, 0});
    EXPECT_EQ(word(2), "Checken");
    EXPECT_EQ(word(8), "Setzen");
    window->seats().showSeatAction(1, 1, 0);
    EXPECT_STREQ(window->graphicsData()->seatActions[1].text.c_str(), "Passen");
    window->seats().showSeatAction(1, 9, 0);
    EXPECT_STREQ(window->graphicsData()->seatActions[1].text.c_str(), "Erhöhen");

    window->destroyWindow();

    // Another player acts: the boxes offer the next decision, with nothing to call and with a
    // bet to call.
    using P = forms::CPokerPlayDialog;
    open(0, 'F');  // fixed limit: the any-raise box too
    const auto othersTurn = [this](std::int64_t bet, std::int64_t maxBet) {
        drawOthersTurn(Turn{{}, 0, 200, 1000, 100, bet, 5000, 0, maxBet});
    };
    const auto boxesFit = [this] {
        for (const int id : {P::kCheckFoldBox, P::kFoldBox, P::kCheckCallBox, P::kCheckCallAnyBox,
                             P::kBetRaiseBox, P::kBetRaiseAnyBox}) {
            scl::ICheckBox* box = window->actionBoxes().box(id);
            if (!box || !box->window().isCreated() || !box->window().isVisible())
                continue;
            SCOPED_TRACE(id);
            scl::IWindow& control = box->window();
            expectFits(control, control.clientRect().w - control.textMarginsTopLeft().x);
        }
    };
    othersTurn(0, 0);
    EXPECT_STREQ(window->actionBoxes().box(P::kCheckCallBox)->window().text().c_str(), "Checken\n");
    boxesFit();
    othersTurn(100, 2345);
    EXPECT_EQ(window->actionBoxes().box(P::kCheckCallBox)->window().text().c_str(),
              "Mitgehen " + amount(2245) + "\n");
    EXPECT_STREQ(window->actionBoxes().box(P::kFoldBox)->window().text().c_str(), "Passen");
    boxesFit();
    window->destroyWindow();

    open(0x100);
    draw(Turn{{1, 2}});
    EXPECT_EQ(word(1), "Passen");
}

// At a draw game the hint to pick the cards to change shows with the Draw button and goes with
// it once the draw is sent: it stayed over the table until the next turn.
TEST_F(PokerActionsTest, TheDrawHintGoesWithTheDrawButton) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'P', 0, 'D');
    window->show(true);
    Turn turn{{18, 19}};
    turn.round = 2;
    draw(turn);
    // A card picked: Draw takes the place it shares with Stand Pat.
    dynamic_cast<gui::CTableGraphicsData&>(*window->graphicsData()).selectCard(20);
    window->actionArea().setActionControls(true);
    scl::IWindow& hint = window->drawHint().window();
    ASSERT_TRUE(hint.isCreated());
    EXPECT_TRUE(hint.isVisible());
    ASSERT_NE(shownButton(18), nullptr);
    window->actionButtons().playAction(18, false, false);
    ASSERT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
    EXPECT_EQ(shownButton(18), nullptr);
    EXPECT_FALSE(hint.isVisible());
    window->destroyWindow();
}

// Pineapple's Discard throws the card clicked: with none chosen it is offered but not
// pressable, and a Discard asked for anyway (a draw's as well) sends nothing the room would
// refuse; the card clicked then goes with the next one.
TEST_F(PokerActionsTest, DiscardWaitsForTheCardItThrows) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const struct {
        std::int32_t letter;
        std::set<std::int32_t> actions;
        bool shownWithoutCards;  // Draw shares its place with Stand Pat
    } tables[] = {{'J', {18}, true}, {'D', {18, 19}, false}};
    for (const auto& table : tables) {
        SCOPED_TRACE(static_cast<char>(table.letter));
        open(0, 'P', 0, table.letter);
        window->show(true);
        auto turn = turnState(Turn{table.actions}, ++m_gameId);
        turn->gameType = table.letter;
        turn->tableId = m_tableId;
        turn->roundN = 2;
        turn->seats[0].cards = CCardsSet(std::vector<CardCode>{8, 20, 36});
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *turn);
        window->gameData()->drawingState = turn;
        window->gameData()->timeLeftMs = 15000;
        window->actionArea().setActionControls(true);
        scl::IButton* discard = shownButton(18);
        if (table.shownWithoutCards) {
            ASSERT_NE(discard, nullptr);
            EXPECT_FALSE(discard->window().isEnabled());
        } else {
            EXPECT_EQ(discard, nullptr);
        }
        game.clearReceived();
        EXPECT_TRUE(window->actionButtons().playAction(18, false, false));
        EXPECT_NE(shownButton(table.shownWithoutCards ? 18 : 19), nullptr) << "still his turn";

        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        const scl::CPosition rect = data->cardRect(1, 0);
        window->onMousePress({rect.x + 3, rect.y + rect.h / 2}, true, false);
        ASSERT_TRUE(data->isCardSelected(20));
        discard = shownButton(18);
        ASSERT_NE(discard, nullptr);
        EXPECT_TRUE(discard->window().isEnabled());
        EXPECT_TRUE(window->actionButtons().playAction(18, false, false));
        const auto sent = game.waitForType(307, 1, std::chrono::milliseconds(5000));
        ASSERT_EQ(sent.size(), 1u) << "the Discard without a card went out too";
        std::vector<std::int32_t> cards;
        for (const auto& value : sent[0].message->get(keys::PlayEx::cardIndexes))
            cards.push_back(value.second);
        EXPECT_EQ(cards, std::vector<std::int32_t>{1});
        window->destroyWindow();
    }
}

TEST_F(PokerActionsTest, DecisionsSendTheirFundsAndCards) {
    struct Case {
        const char* name;
        Turn turn;
        std::int32_t action;
        std::int64_t typed;  // 0: nothing typed, -1: "0" typed, -2: the amount controls hidden
        bool automatic;
        bool sent;
        std::int64_t funds;
        std::vector<std::int32_t> cards;
        const char* errorKey;
    };
    const Case cases[] = {
        {"call sends the negative of the seat's bet",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         3,
         0,
         false,
         true,
         -50,
         {},
         nullptr},
        {"check with nothing bet sends 0",
         Turn{{1, 2, 8}, 0, 200, 1000},
         2,
         0,
         false,
         true,
         0,
         {},
         nullptr},
        {"a typed raise adds the total minus the bet",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         400,
         false,
         true,
         350,
         {},
         nullptr},
        {"an automatic raise sends the minimum",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         0,
         true,
         true,
         200,
         {},
         nullptr},
        {"a short stack raises all it has",
         Turn{{1, 3, 9}, 100, 200, 120, 100, 50, 120},
         9,
         0,
         true,
         true,
         120,
         {},
         nullptr},
        {"a typed total above the maximum is refused",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         2000,
         false,
         false,
         0,
         {},
         "error-message.table.cash-out-of-range"},
        {"a raise with no range to choose plays the amount its button names",
         Turn{{1, 3, 9}, 100, 300, 300, 100, 50, 300},
         9,
         -1,
         false,
         true,
         300,
         {},
         nullptr},
        {"a typed total of 0 is refused",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         -1,
         false,
         false,
         0,
         {},
         "error-message.table.negative-cash"},
        {"a raise whose amount is not shown is refused, never sent as nothing",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         -2,
         false,
         false,
         0,
         {},
         "error-message.table.negative-cash"},
        {"discard sends the selected cards' places",
         Turn{{18, 19}},
         18,
         0,
         false,
         true,
         0,
         {1, 3},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        draw(c.turn);
        if (c.typed > 0)
            typeAmount(c.typed);
        else if (c.typed == -1)
            window->betAmount().controls().setEditText("0");
        else if (c.typed == -2)
            window->betAmount().controls().hideControls();
        if (c.action == 18) {
            auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
            data->selectCard(20);
            data->selectCard(40);
        }
        const std::string before = window->betAmount().controls().editText().c_str();
        window->boxes.clear();
        window->actionButtons().playAction(c.action, false, c.automatic);
        auto sent =
            nextPlayEx(c.sent ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        if (!c.sent) {
            EXPECT_EQ(sent, nullptr);
            ASSERT_EQ(window->boxes.size(), 1u);
            EXPECT_EQ(window->boxes[0].text.substr(0, 10),
                      std::string(window->getString(c.errorKey).c_str()).substr(0, 10));
            if (c.typed > 0) {  // the maximum goes into the edit
                EXPECT_EQ(window->betAmount().controls().amount(), 1050);
            } else {
                EXPECT_EQ(window->betAmount().controls().editText().c_str(), before);
            }
        } else {
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->get(keys::PlayEx::tableId), m_tableId);
            EXPECT_EQ(sent->get(keys::PlayEx::action), c.action);
            EXPECT_EQ(sent->get(keys::PlayEx::funds), c.funds);
            EXPECT_EQ(cardIndexesOf(*sent), c.cards);
        }
        window->destroyWindow();
    }
}

// With the hot keys on, keys press the action buttons and move the bet amount; a shown chat
// panel takes the keys first; without the option the keys do nothing of the kind.
TEST_F(PokerActionsTest, HotKeysPressTheActionButtons) {
    open();
    window->show(true);
    draw(Turn{{1, 3, 9}, 100, 200, 1000, 100, 50});
    EXPECT_FALSE(window->onShortcutKey(Qt::Key_K, 0, "k", 0));
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);

    useHotKeys();
    forms::CStakeAmountControls& stake = window->betAmount().controls();
    const std::int64_t before = stake.amount();
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_Up, 0, "", 0));
    EXPECT_GT(stake.amount(), before);
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_Down, 0, "", 0));
    EXPECT_EQ(stake.amount(), before);
    // All-in without automatic betting only fills the amount.
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_A, 0, "a", 0));
    EXPECT_EQ(stake.amount(), 1050);
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);

    window->tableChat().toggleChatPanel(false);
    ASSERT_TRUE(window->tableChat().isChatPanelShown());
    EXPECT_FALSE(window->onShortcutKey(Qt::Key_K, 0, "k", 0));
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
    window->tableChat().toggleChatPanel(false);
    ASSERT_FALSE(window->tableChat().isChatPanelShown());

    EXPECT_TRUE(window->onShortcutKey(Qt::Key_K, 0, "k", 0));
    auto sent = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->get(keys::PlayEx::action), 3);
}

// One press is one action: a held key's repeats, arriving once the next hand's turn is drawn,
// act on nothing, for every action key; a fresh press acts on the new turn.
TEST_F(PokerActionsTest, AHeldKeyActsOnce) {
    const struct {
        Qt::Key key;
        const char* text;
        std::int32_t action;
    } cases[] = {
        {Qt::Key_F, "f", 1}, {Qt::Key_C, "c", 2}, {Qt::Key_K, "k", 3},
        {Qt::Key_R, "r", 9}, {Qt::Key_A, "a", 9},
    };
    const Turn free{{1, 2, 8}, 0, 200, 1000};
    const Turn toCall{{1, 3, 9}, 100, 200, 1000};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        open();
        window->show(true);
        window->qtWidget()->activateWindow();
        ASSERT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(false); }));
        useHotKeys();
        gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
        hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseAutoBet")), "1");
        window->setTableHotKeys(hotKeys);
        window->setOption(gui::goDontConfirmFold, true);
        const Turn& turn = c.action == 2 ? free : toCall;
        const auto press = [&](bool repeat) {
            QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text, repeat);
            QApplication::sendEvent(window->qtWidget(), &event);
        };
        for (int hand = 0; hand < 2; ++hand) {
            draw(turn);
            ASSERT_NE(shownButton(c.action), nullptr);
            press(hand == 1);
            auto sent = nextPlayEx(std::chrono::milliseconds(hand == 0 ? 5000 : 300));
            if (hand == 0) {
                ASSERT_NE(sent, nullptr);
                EXPECT_EQ(sent->get(keys::PlayEx::action), c.action);
                ASSERT_TRUE(
                    vztest::eventually([&] { return !window->actionArea().isPlayExPending(); }));
            } else {
                EXPECT_EQ(sent, nullptr) << "the held key acted on the next hand";
                EXPECT_NE(shownButton(c.action), nullptr);
            }
        }
        press(false);
        EXPECT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
        window->destroyWindow();
    }
}

// The all-in key puts the all-in amount where the player sees it: inline, or in the bet box,
// which opens for it when closed and takes the key when open (its edit does not keep the keys).
// With "the all-in key also bets" it bets all-in; outside his turn it does nothing, and an
// amount armed in a turn the clock ended is gone in the next.
TEST_F(PokerActionsTest, TheAllInKeyShowsWhatItArms) {
    const Turn turn{{1, 3, 9}, 100, 200, 1000, 100, 50};
    const std::int64_t allIn = 1050;  // the most the turn allows plus his bet
    const auto useAutoBet = [&](bool on) {
        gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
        hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseAutoBet")),
                         on ? "1" : "0");
        window->setTableHotKeys(hotKeys);
    };
    const struct {
        const char* what;
        bool ownBox;
        bool boxOpen;
        bool autoBet;
    } cases[] = {
        {"inline amount", false, false, false},
        {"closed bet box", true, false, false},
        {"open bet box", true, true, false},
        {"inline amount, the key bets", false, false, true},
        {"closed bet box, the key bets", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ownStakeForm = c.ownBox;
        open();
        window->show(true);
        useHotKeys();
        useAutoBet(c.autoBet);
        draw(turn);
        forms::CStakeAmountControls& stake = window->betAmount().controls();
        if (c.boxOpen) {
            shownButton(9)->click();
            ASSERT_TRUE(stake.isShown());
        }
        EXPECT_TRUE(window->onShortcutKey(Qt::Key_A, 0, "a", 0));
        if (c.autoBet) {
            auto sent = nextPlayEx(std::chrono::milliseconds(5000));
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->get(keys::PlayEx::action), 9);
            EXPECT_EQ(sent->get(keys::PlayEx::funds), allIn - turn.bet);
        } else {
            EXPECT_TRUE(stake.isShown()) << "an all-in armed unseen";
            EXPECT_EQ(stake.amount(), allIn);
            EXPECT_FALSE(stake.editHasFocus()) << "the next hot key would go into the amount";
            EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
        }
        window->destroyWindow();
    }
    // Not his turn: nothing is armed.
    ownStakeForm = true;
    open();
    window->show(true);
    useHotKeys();
    drawOthersTurn(turn);
    window->actionArea().onActionsChanged();
    EXPECT_FALSE(window->onShortcutKey(Qt::Key_A, 0, "a", 0));
    EXPECT_FALSE(window->betAmount().controls().isShown());
    // Armed, then the clock folds him: the next turn's box opens at its own least amount.
    draw(turn);
    ASSERT_TRUE(window->onShortcutKey(Qt::Key_A, 0, "a", 0));
    ASSERT_EQ(window->betAmount().controls().amount(), allIn);
    auto event = anim::makePlayerAction(0, 1, 0, true);
    window->walk().prepareAnimation(*event);
    EXPECT_FALSE(window->betAmount().controls().isShown());
    draw(turn);
    shownButton(9)->click();
    ASSERT_TRUE(window->betAmount().controls().isShown());
    EXPECT_EQ(window->betAmount().controls().amount(), turn.bet + turn.minRaise);
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
    ownStakeForm = false;
}

TEST_F(PokerActionsTest, FoldWhileCheckIsFreeAsksFirst) {
    cc::CAppSettings().remove("DontConfirmFold");
    struct Case {
        const char* name;
        int answer;
        bool dontRemind;
        bool nextHandFirst;  // the clock moved the game to his turn in the next hand meanwhile
        bool folds;
    };
    const Case cases[] = {
        {"No sends nothing", scl::kModalNo, true, false, false},
        {"Yes with the reminder box stores the option and folds", scl::kModalYes, true, false,
         true},
        {"Yes in the next hand's turn folds nothing", scl::kModalYes, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->setOption(gui::goDontConfirmFold, false);
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
        window->boxes.clear();
        shownButton(1)->click();
        ASSERT_EQ(window->boxes.size(), 1u);
        EXPECT_EQ(window->boxes[0].text,
                  window->getString("confirmation-message.table.fold-on-check").c_str());
        EXPECT_FALSE(window->boxes[0].checkText.empty());
        EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
        if (c.nextHandFirst)
            draw(Turn{{1, 3, 8}, 100, 200, 1000});
        window->boxes[0].callback(c.answer, c.dontRemind);
        auto sent =
            nextPlayEx(c.folds ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        EXPECT_EQ(sent != nullptr, c.folds);
        if (sent) {
            EXPECT_EQ(sent->get(keys::PlayEx::action), 1);
        }
        // The next hand's turn closed the question: a late answer is no answer at all.
        const bool stored = c.answer == scl::kModalYes && c.dontRemind && !c.nextHandFirst;
        EXPECT_EQ(window->option(gui::goDontConfirmFold), stored);
        EXPECT_EQ(cc::CAppSettings().getBool("DontConfirmFold", false), stored);
        cc::CAppSettings().remove("DontConfirmFold");
        window->destroyWindow();
    }
    // A table in the back comes forward with its question; the fold waited unseen behind
    // another window.
    openWithAHandDealt();
    window->setOption(gui::goDontConfirmFold, false);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(vztest::processUntil([&] { return !window->isActiveWindow(false); }));
    window->boxes.clear();
    window->actionButtons().playAction(1, true, true);
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(false); }));
    window->destroyWindow();
    // Once stored, a fold goes out without a question.
    open();
    window->setOption(gui::goDontConfirmFold, true);
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    window->boxes.clear();
    window->actionButtons().playAction(1, true, false);
    EXPECT_TRUE(window->boxes.empty());
    EXPECT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
    cc::CAppSettings().remove("DontConfirmFold");
}

// The fold question stands only with its turn: the clock's fold, a new hand's turn or the
// player sent away close it unanswered, its late Yes folds nothing, and the next turn shows
// Fold and Check or Call with nothing over them: a Fold with a bet to call goes at once, one
// where checking is free asks again.
TEST_F(PokerActionsTest, TheFoldQuestionClosesWithItsTurn) {
    cc::CAppSettings().remove("DontConfirmFold");
    const struct {
        const char* what;
        std::function<void(PokerActionsTest&)> endTurn;
    } cases[] = {
        {"the clock folded him",
         [](PokerActionsTest& t) {
             auto event = anim::makePlayerAction(0, 1, 0, true);
             t.window->walk().prepareAnimation(*event);
         }},
        {"the next hand's turn came", [](PokerActionsTest&) {}},
        {"another player's turn came",
         [](PokerActionsTest& t) {
             t.drawOthersTurn(Turn{{}, 100, 200, 1000});
             t.window->actionArea().onActionsChanged();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWithAHandDealt();
        window->realAsyncBoxes = true;
        window->setOption(gui::goDontConfirmFold, false);
        shownButton(1)->click();
        ASSERT_TRUE(window->hasChildDialogs());
        const QPointer<QWidget> box = window->newestChildDialogWidget();
        ASSERT_FALSE(box.isNull());
        EXPECT_TRUE(vztest::processUntil([&] { return box && box->isVisible(); }));
        c.endTurn(*this);
        // A bet to call now: no question about a free check stands over the buttons.
        draw(Turn{{1, 3, 9}, 100, 200, 1000});
        EXPECT_FALSE(window->hasChildDialogs());
        EXPECT_TRUE(vztest::processUntil([&] { return !box || !box->isVisible(); }));
        EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
        ASSERT_NE(shownButton(1), nullptr);
        ASSERT_NE(shownButton(3), nullptr);
        shownButton(1)->click();
        EXPECT_FALSE(window->hasChildDialogs());
        auto sent = nextPlayEx(std::chrono::milliseconds(5000));
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->get(keys::PlayEx::action), 1);
        ASSERT_TRUE(vztest::eventually([&] { return !window->actionArea().isPlayExPending(); }));
        // Checking free again in the hand after: the question asks anew, once.
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
        ASSERT_NE(shownButton(1), nullptr);
        shownButton(1)->click();
        EXPECT_TRUE(window->hasChildDialogs());
        window->closeChildDialogs();
        window->destroyWindow();
    }
    // An answer that comes after its turn sends nothing, though the box was not closed.
    openWithAHandDealt();
    window->setOption(gui::goDontConfirmFold, false);
    window->boxes.clear();
    shownButton(1)->click();
    ASSERT_EQ(window->boxes.size(), 1u);
    auto event = anim::makePlayerAction(0, 1, 0, true);
    window->walk().prepareAnimation(*event);
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    window->boxes[0].callback(scl::kModalYes, false);
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(300)), nullptr);
    // The new turn asks its own question.
    shownButton(1)->click();
    EXPECT_EQ(window->boxes.size(), 2u);
    cc::CAppSettings().remove("DontConfirmFold");
}

// The room's reply to a decision can come before its next state, which still shows the
// player to act. That turn, drawn again, lays out no buttons and sends no second decision; the
// next state where he must act shows its buttons at once, in the next hand as in this one.
TEST_F(PokerActionsTest, AnAnsweredTurnGetsNoButtonsUntilANewerStateIsDrawn) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    const Turn checkOrBet{{1, 2, 8}, 0, 200, 1000};
    // After his check the other player bet 200: a call or a raise for him in the same hand.
    const Turn callOrRaise{{1, 3, 9}, 200, 400, 1000, 100, 0, 5000, 0, 200};
    const struct {
        const char* name;
        bool sameHand;
        std::int32_t offered;
    } cases[] = {
        {"the next hand", false, 2},
        {"the same hand after the other bet", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->show(true);
        draw(checkOrBet);
        ASSERT_NE(shownButton(2), nullptr);
        game.clearReceived();
        shownButton(2)->click();
        ASSERT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
        ASSERT_TRUE(vztest::eventually([&] { return !window->actionArea().isPlayExPending(); }));
        QCoreApplication::processEvents();  // the reply

        // The answered turn rebuilt and drawn again before the room's next state: as it was,
        // and on the way to the next state, with his own bet already on the table and no seat
        // acting.
        for (const std::int64_t bet : {0, 100}) {
            SCOPED_TRACE(bet);
            auto rebuilt = window->gameData()->drawingState->clone();
            rebuilt->seats[0].bet = bet;
            rebuilt->seats[0].stack = 5000 - bet;
            if (bet != 0)
                rebuilt->activeIdx = kNoSeat;
            window->gameData()->drawingState = std::move(rebuilt);
            window->roundUpdate().update();
            for (const auto& button : window->commonControls().actionButtons())
                EXPECT_FALSE(button->actionButton()->window().isVisible())
                    << button->actionButton()->window().text().c_str();
            window->actionButtons().playAction(2, false, false);
            EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(300)), nullptr);
        }

        if (c.sameHand) {
            auto state = turnState(callOrRaise, m_gameId);
            state->tableId = m_tableId;
            window->gameData()->drawingState = state;
            window->roundUpdate().update();
        } else {
            draw(checkOrBet);
        }
        ASSERT_NE(shownButton(c.offered), nullptr);
        shownButton(c.offered)->click();
        EXPECT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
        window->destroyWindow();
    }
}

// The room's move for the player (its clock folded him, or it posted for him) ends his turn as
// it is drawn: the buttons go at once, and stay gone while the step's other events play (a stud
// street dealt after the fold) and the turn is drawn again, not only once the state after it
// comes. Another seat's move and his own time-bank request leave them.
TEST_F(PokerActionsTest, TheRoomsMoveForThePlayerTakesHisButtons) {
    const struct {
        const char* what;
        std::uint32_t seat;
        std::int32_t action;
        std::vector<std::int64_t> merged;  // (action, seat, amount, timed out) groups
        bool gone;
        bool noSeatActing = false;  // the state drawn while the event plays
    } cases[] = {
        {"the clock folded him", 0, 1, {}, true},
        {"the clock folded him, drawn with no seat acting", 0, 1, {}, true, true},
        {"his fold merged into the event before it", 1, 2, {1, 0, 0, 1}, true},
        {"another seat folded", 1, 1, {}, false},
        {"his time bank began", 0, 15, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWithAHandDealt();
        ASSERT_NE(shownButton(1), nullptr);
        if (c.noSeatActing) {
            auto during = window->gameData()->drawingState->clone();
            during->activeIdx = kNoSeat;
            window->gameData()->drawingState = std::move(during);
        }
        auto event = anim::makePlayerAction(c.seat, c.action, 0, true);
        event->extraValues = c.merged;
        window->walk().prepareAnimation(*event);
        window->roundUpdate().update();
        for (const std::int32_t action : {1, 2, 8})
            EXPECT_EQ(shownButton(action) == nullptr, c.gone) << action;
        window->destroyWindow();
    }
}

// A decision the room refuses leaves the turn the player's: its buttons come back with the
// reply, and he acts again.
TEST_F(PokerActionsTest, ARefusedAnswerGivesTheTurnItsButtonsBack) {
    std::atomic<int> refusals{1};
    const vztest::CScopedHandler answering(
        game, 307,
        [&refusals](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                    const CMessage& request) {
            auto result = vztest::CTestRoom::make(cdm::mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, refusals-- > 0 ? 5 : 0);
            room.send(session, *result);
        });
    openWithAHandDealt();
    game.clearReceived();
    shownButton(2)->click();
    ASSERT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
    EXPECT_EQ(shownButton(2), nullptr);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return shownButton(2) != nullptr;
    }));
    EXPECT_NE(shownButton(1), nullptr);
    shownButton(2)->click();
    const auto again = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get(keys::PlayEx::action), 2);
    // Taken this time: the turn stays answered.
    ASSERT_TRUE(vztest::eventually([&] { return !window->actionArea().isPlayExPending(); }));
    QCoreApplication::processEvents();
    window->roundUpdate().update();
    EXPECT_EQ(shownButton(2), nullptr);
}

// A rebuild (a skin or a language change) makes every control anew, hidden as the skin has
// them: at the player's turn the new action buttons offer the turn's actions again, in the
// language the window now speaks.
TEST_F(PokerActionsTest, ARebuildAtThePlayersTurnOffersItsActionsAgain) {
    openWithAHandDealt();
    const std::int32_t offered[] = {1, 2, 8};
    for (const std::int32_t action : offered)
        ASSERT_NE(shownButton(action), nullptr) << action;
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "in place");
        std::optional<vztest::GermanTable> speaking;
        if (german)
            speaking.emplace();
        window->rebuildLayout(true);  // as the switch does
        vztest::settle();
        for (const std::int32_t action : offered)
            EXPECT_NE(shownButton(action), nullptr) << action << " is not offered";
        EXPECT_EQ(label(1), german ? "Passen\n" : "Fold\n");
    }
}

}  // namespace
