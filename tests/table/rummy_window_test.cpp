// The rummy window against a game room: leaving and standing up, the hot keys, the player's
// cards (clicks, drags, drops and deck clicks) and the rummy actions they send, the wild-joker
// refusal, the turn buttons, the sort and group buttons, the points, the pause and the
// participation question, and the results and score board panels.

#include <gtest/gtest.h>

#include <QTest>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableRummyPanels.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableHotKeys.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableSidePanels.h"
#include "table/window/TableTournamentLevel.h"
#include "table/windows/ForegroundQueue.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;

class RummyWindow : public forms::CTableDialogRummy {
public:
    // The sounds the window plays, recorded instead.
    template <typename... Args>
    explicit RummyWindow(Args&&... args) : forms::CTableDialogRummy(std::forward<Args>(args)...) {
        sounds().setPlayer([this](int sound) { playedSounds.push_back(sound); });
    }
    int refusals = 0;
    std::vector<Box> boxes;
    // The blocking question answers at once.
    int answer = scl::kBoxNo;
    std::vector<std::string> questions;
    int messageBox(int, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                   bool&) override {
        questions.push_back(text.c_str());
        return answer;
    }
    void messageBoxAsync(int icon, const CStringUtf8& text, const CStringUtf8&, bool, bool,
                         const CStringUtf8& checkText, bool checked,
                         scl::ModalCallback callback) override {
        boxes.push_back({icon, text.c_str(), checkText.c_str(), checked, std::move(callback)});
    }

    std::vector<int> playedSounds;
    // Counts the layouts of the action area (each renews the option boxes), the one a reply to
    // a decision brings among them.
    struct CountedLayouts : forms::ITableOptionBoxes {
        forms::ITableOptionBoxes* boxes = nullptr;
        int count = 0;
        void update() override {
            ++count;
            if (boxes)
                boxes->update();
        }
    } layouts;
    void countLayouts() {
        layouts.boxes = playParts().optionBoxes;
        playParts().optionBoxes = &layouts;
    }

protected:
    void showWildJokerRefusal() override { ++refusals; }
};

// A rummy window over a test-room table.
std::unique_ptr<RummyWindow> openRummyWindow(cdm::CClientDataModel& model,
                                             cc::CNotificationPump& pump, std::int32_t letter = 'A',
                                             std::uint32_t tournament = 0) {
    CTableInfo table = roomTable(0, 'N', letter);
    table.tour = tournament;
    model.tablesStore().applyTableInfo(table);
    auto rummy = std::make_unique<RummyWindow>(&model, &pump, nullptr, table);
    rummy->setDeleteWhenFinished(false);
    rummy->setOption(gui::goAnimation, false);
    rummy->openTable(table, 0, false);
    rummy->createTopLevel(nullptr);
    return rummy;
}

// The player at seat 0 of the rummy window's table, playing and holding the cards; the window
// draws the state, which the caller fills further (phase, turn, actions, decks).
std::shared_ptr<CRummyClientGameState> drawOwnRummySeat(RummyWindow& rummy, std::uint64_t gameId,
                                                        std::vector<CardCode> cards) {
    auto state = std::make_shared<CRummyClientGameState>(6);
    state->tableId = kTable;
    state->gameId = gameId;
    state->clientIdx = 0;
    state->seats[0].id = kPlayer;
    state->seats[0].flags = 0x2;
    state->seats[0].cards = CCardsSet(std::move(cards));
    rummy.gameData()->drawingState = state;
    return state;
}

// At a rummy tournament table a rebuy, and the buttons that offer it, need the stack and the
// bet at or below the tournament's threshold, as at a poker table: above it the room would
// refuse what the table offered.
TEST_F(PokerActionsTest, ARummyRebuyNeedsTheStackAtOrBelowTheThreshold) {
    constexpr std::uint32_t kTournament = 960;
    addRebuyTournament(kTournament, 0);
    CTournamentInfoEx tournament = model->tournamentsStore().getTournamentInfo(kTournament);
    tournament.rebuyHiChipsAmountThreshold = 2000;
    model->tournamentsStore().applyTournamentDetails(tournament);
    auto rummy = openRummyWindow(*model, *pump, 'A', kTournament);
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    using C = forms::CTableDialogCommon::RebuyCommand;
    const struct {
        const char* name;
        std::int64_t stack;
        bool allowed;
    } cases[] = {{"1500 + 500 in the pot", 1500, true}, {"one chip more", 1501, false}};
    std::int64_t now = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = drawOwnRummySeat(*rummy, 99100 + static_cast<std::uint64_t>(c.stack), {});
        state->seats[0].stack = c.stack;
        state->seats[0].bet = 500;
        EXPECT_EQ(rummy->rebuyButtons().canRebuy(), c.allowed);
        now += 1000;
        rummy->setClock([now] { return now; });
        rummy->refresh();
        // The decision awaited: leave, rebuy and the double rebuy where the rebuy is allowed.
        EXPECT_EQ(rummy->rebuyButtons().command(1), c.allowed ? C::Rebuy : C::None);
        EXPECT_EQ(rummy->rebuyButtons().button(1).window().isVisible(), c.allowed);
        // The menu's rebuy asks first, or tells why it sends nothing; a Yes sends it.
        rummy->questions.clear();
        rummy->answer = scl::kBoxYes;
        game.clearReceived();
        rummy->rebuyButtons().requestRebuy();
        ASSERT_EQ(rummy->questions.size(), 1u);
        EXPECT_EQ(rummy->questions[0],
                  rummy
                      ->getString(c.allowed ? "confirmation-message.tournament.rebuy"
                                            : "error-message.table.maynot-make-rebuy")
                      .c_str());
        if (c.allowed) {
            EXPECT_FALSE(rummy->rebuyButtons().rebuyAnswered()) << "it waits for the room";
            const auto rebuys = game.waitForType(176, 1);
            ASSERT_EQ(rebuys.size(), 1u);
            EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'R');
        }
    }
    rummy->destroyWindow();
}

// A running rummy tournament shows its level, this level's and the next level's stakes and the
// times to the next level and break, as a poker table does; a pause hides them all.
TEST_F(PokerActionsTest, ARummyTournamentTableShowsItsLevelAndStakes) {
    constexpr std::uint32_t kTournament = 961;
    storeRebuyTournament(kTournament, 2000);
    CTournamentLevelInfo level;
    level.level = 1;
    level.smallBlind = 10;
    level.bigBlind = 20;
    level.nextSmallBlind = 20;
    level.nextBigBlind = 40;
    level.levelTime = 90;
    level.breakTime = 330;
    storeLevel(kTournament, level);
    auto rummy = openRummyWindow(*model, *pump, 'A', kTournament);
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    auto state = drawOwnRummySeat(*rummy, 99200, {});
    rummy->levelArea().updateStakesTexts();
    const auto label = [&](int id) { return rummy->findChildById(id); };
    const auto text = [&](int id) {
        scl::IWindow* w = label(id);
        return w ? std::string(w->text().c_str()) : std::string("<none>");
    };
    const auto chips = [](std::int64_t amount) {
        return std::string(utils::formatFunds(amount, 'T', true, true, false).c_str());
    };
    EXPECT_EQ(text(11637), "2");
    EXPECT_EQ(text(11639), chips(10) + "/" + chips(20));
    EXPECT_EQ(text(11641), chips(20) + "/" + chips(40));
    EXPECT_EQ(text(11643).rfind("1m", 0), 0u) << text(11643);
    EXPECT_EQ(text(11645).rfind("5m", 0), 0u) << text(11645);
    // Every label and its title shows, the break's too: the rummy skin has no countdown of its
    // own for it.
    for (const int id : {11636, 11637, 11638, 11639, 11640, 11641, 11642, 11643, 11644, 11645}) {
        ASSERT_NE(label(id), nullptr) << id;
        EXPECT_TRUE(label(id)->isVisible()) << id;
    }
    EXPECT_FALSE(rummy->levelArea().playTimeLabel().isCreated());

    state->tablePauseType = 'B';
    rummy->levelArea().updateStakesTexts();
    for (const int id : {11636, 11637, 11638, 11639, 11640, 11641, 11642, 11643, 11644, 11645})
        EXPECT_FALSE(label(id)->isVisible()) << id;
    rummy->destroyWindow();
}

// A seated player leaving a rummy table is asked first, with the rummy text while his hand is
// shown down or scored; No keeps the window, and standing up asks the same way.
TEST_F(PokerActionsTest, LeavingARummyTableWhileSeatedAsksFirst) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    auto state = std::make_shared<CRummyClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 99003;
    state->clientIdx = 0;
    state->seats[0].id = kPlayer;
    state->seats[0].flags = 0x2;
    rummy->gameData()->drawingState = state;
    // The rummy phase is the rummy state's own; the table's state says a hand runs (1) in
    // every phase of play.
    state->tableState = 1;
    const struct {
        std::int32_t rummyTableState;
        const char* key;
    } cases[] = {{2, "confirmation-message.table.leave-rummy"},
                 {3, "confirmation-message.table.leave-rummy"},
                 {4, "confirmation-message.table.leave"},
                 {0, "confirmation-message.table.leave"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rummyTableState);
        state->rummyTableState = c.rummyTableState;
        rummy->questions.clear();
        EXPECT_FALSE(rummy->canClose(0));
        ASSERT_EQ(rummy->questions.size(), 1u);
        EXPECT_EQ(rummy->questions[0], rummy->getString(c.key).c_str());
    }
    // Left during a hand, the player is told when his money comes back.
    EXPECT_NE(std::string(rummy->getString("confirmation-message.table.leave-rummy").c_str())
                  .find("comes back to your balance when it ends"),
              std::string::npos);
    rummy->answer = scl::kBoxYes;
    EXPECT_TRUE(rummy->canClose(0));
    EXPECT_TRUE(rummy->canClose(-1));  // a forced close never asks
    EXPECT_EQ(rummy->questions.size(), 2u);
    state->rummyTableState = 2;
    rummy->onButtonClicked(&rummy->commonControls().standUpButton());
    ASSERT_EQ(rummy->boxes.size(), 1u);
    EXPECT_EQ(rummy->boxes[0].text,
              rummy->getString("confirmation-message.table.standup-rummy").c_str());
    rummy->destroyWindow();
}

// The rummy window takes the table hot keys every table has: the tiling and cascading keys,
// with the hot keys on only. It had none of them.
TEST_F(PokerActionsTest, ARummyTableTakesTheTilingHotKeys) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    EXPECT_FALSE(rummy->onShortcutKey(Qt::Key_T, 0, "t", 0));
    gui::CTableHotKeysOptions hotKeys = rummy->tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseHotKeys")), "1");
    rummy->setTableHotKeys(hotKeys);
    EXPECT_TRUE(rummy->onShortcutKey(Qt::Key_T, 0, "t", 0));
    EXPECT_TRUE(rummy->onShortcutKey(Qt::Key_Q, 0, "q", 0));
    EXPECT_FALSE(rummy->onShortcutKey(Qt::Key_T, Qt::ShiftModifier, "T", 0));
    rummy->destroyWindow();
}

TEST_F(PokerActionsTest, RummyActionsAndTheWildJokerRefusal) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    EXPECT_STREQ(rummy->getLayoutPath().c_str(), "/table_rummy");

    auto state = drawOwnRummySeat(*rummy, 99001, {8, 12, 16, 20});
    state->tableState = 1;
    state->activeIdx = 0;
    state->availableActions = {31, 33, 34, 35};
    state->wildJoker = 5;
    state->openDeck.push_back({4, 1});  // rank 1, as the wild joker
    rummy->gameData()->timeLeftMs = 15000;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    data->updateClientCards(state->seats[0].cards);

    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::int32_t action;
        bool sent;
        std::vector<std::int32_t> cards;
    };
    const Case cases[] = {
        {"a wild joker from the open deck is refused", [] {}, 33, false, {}},
        {"another open card is drawn", [&] { state->openDeck.back().card = 21; }, 33, true, {}},
        {"an open card of no seat is drawn whatever it is",
         [&] {
             state->openDeck.back() = {4, kNoSeat};
         },
         33,
         true,
         {}},
        {"without a wild joker every open card is drawn",
         [&] {
             state->openDeck.back() = {4, 1};
             state->wildJoker = kHiddenCard;
         },
         33,
         true,
         {}},
        {"discard sends the one selected card", [&] { data->selectClientCard(2); }, 31, true, {2}},
        {"finish without one selected card sends none",
         [&] { data->selectClientCard(1); },
         35,
         true,
         {}},
        {"an action not offered sends nothing", [] {}, 30, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case a turn of its own: a turn answered takes no second decision.
        ++state->roundN;
        c.prepare();
        game.clearReceived();
        EXPECT_TRUE(rummy->cardPlay().playAction(c.action));
        auto sent =
            nextPlayEx(c.sent ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        ASSERT_EQ(sent != nullptr, c.sent);
        if (sent) {
            EXPECT_EQ(sent->get(keys::PlayEx::action), c.action);
            EXPECT_EQ(sent->get(keys::PlayEx::funds), 0);
            std::vector<std::int32_t> cards;
            for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
                cards.push_back(value.second);
            EXPECT_EQ(cards, c.cards);
        }
    }
    EXPECT_EQ(rummy->refusals, 1);
    // A refused draw leaves the turn to play here: the table keeps its place at the front,
    // which a decision sent gives up.
    state->openDeck.back() = {4, 1};
    state->wildJoker = 5;
    ++state->roundN;
    rummy->setOption(gui::goAutoOpenTable, true);
    rummy->windowActivation().announceTurn(true);
    ASSERT_TRUE(rummy->windowActivation().isInForegroundQueue());
    EXPECT_TRUE(rummy->cardPlay().playAction(33));
    EXPECT_EQ(rummy->refusals, 2);
    EXPECT_TRUE(rummy->windowActivation().isInForegroundQueue());
    EXPECT_TRUE(rummy->cardPlay().playAction(34));
    EXPECT_FALSE(rummy->windowActivation().isInForegroundQueue());
    // Sent, the draw ends what he may press until the room's next state of his turn.
    EXPECT_FALSE(rummy->cardPlay().isActionEnabled(33));
    // There, discard and finish can be pressed with exactly one card selected.
    state->availableActions = {31, 35};
    EXPECT_FALSE(rummy->cardPlay().isActionEnabled(31));
    data->takeClientCardSelection(1);
    EXPECT_TRUE(rummy->cardPlay().isActionEnabled(35));

    rummy->actionArea().setActionControls(false);
    rummy->show(true);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(rummy->qtWidget()->grab().toImage().save(dir + "/table_window_rummy.png"));
    rummy->destroyWindow();
}

// The rummy turn: each offered action takes the first free button that lists it, labelled
// with its text and a line feed; a new or changed set of buttons alerts the player (the sound
// only when not silent, the table queues for the front with AutoOpenTable), the same set again
// does not; the shown buttons are laid out, and while a decision waits for the room's reply
// the buttons keep their state.
TEST_F(PokerActionsTest, RummyTurnButtonsAlertOnChangeAndWaitForThePendingDecision) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    rummy->setOption(gui::goSound, true);
    rummy->setOption(gui::goAutoOpenTable, true);
    rummy->actionArea().setAlignment(0);
    auto state = drawOwnRummySeat(*rummy, 99003, {8, 12, 16, 20});
    state->tableState = 1;
    state->activeIdx = 0;
    state->openDeck.push_back({21, 1});
    rummy->gameData()->timeLeftMs = 15000;
    const auto shown = [&] {
        std::map<std::int32_t, scl::IWindow*> buttons;
        for (const auto& button : rummy->commonControls().actionButtons())
            if (scl::IButton* control = button->actionButton())
                if (control->window().isCreated() && !control->window().isHidden())
                    buttons[button->action()] = &control->window();
        return buttons;
    };
    const auto text = [&](std::int32_t action) {
        return playerActionConverter().byValue(action).text + "\n";
    };
    const struct {
        const char* name;
        std::set<std::int32_t> offered;
        bool silent;
        bool alerted;
        std::vector<int> sounds;
    } cases[] = {
        {"a first turn, silent", {33, 34}, true, true, {}},
        {"the same buttons again", {33, 34}, false, false, {}},
        {"another action", {31, 35}, false, true, {8}},
        {"an action no button lists", {31, 35, 99}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rummy->windowActivation().leaveForegroundQueue();
        rummy->playedSounds.clear();
        state->availableActions = c.offered;
        rummy->actionArea().setActionControls(c.silent);
        EXPECT_EQ(rummy->playedSounds, c.sounds);
        EXPECT_EQ(rummy->windowActivation().isInForegroundQueue(), c.alerted);
        const auto buttons = shown();
        std::set<std::int32_t> actions;
        for (const auto& [action, window] : buttons) {
            actions.insert(action);
            EXPECT_STREQ(window->text().c_str(), text(action).c_str());
        }
        std::set<std::int32_t> expected = c.offered;
        expected.erase(99);
        EXPECT_EQ(actions, expected);
    }
    // Laid out: the two buttons take the first two places of their row.
    state->availableActions = {33, 34};
    rummy->actionArea().setActionControls(true);
    auto buttons = shown();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_LT(buttons[33]->getFrameRect().x, buttons[34]->getFrameRect().x);
    EXPECT_EQ(buttons[33]->getFrameRect().x, 420);
    EXPECT_EQ(buttons[34]->getFrameRect().x, 544);

    // A draw sent and not yet answered: its buttons go at once, as a press again would be
    // refused, and a state of the room's that comes meanwhile brings none back.
    game.setHandler(307, [](vztest::CTestRoom&, vztest::CTestRoom::Session, const CMessage&) {});
    game.clearReceived();
    EXPECT_TRUE(rummy->cardPlay().playAction(34));
    EXPECT_TRUE(shown().empty());
    ASSERT_EQ(game.waitForType(307, 1, std::chrono::milliseconds(5000)).size(), 1u);
    ASSERT_TRUE(rummy->actionArea().isPlayExPending());
    state->availableActions = {31, 35};
    rummy->playedSounds.clear();
    rummy->actionArea().setActionControls(false);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(rummy->playedSounds.empty());
    game.answerWith(307, cdm::mtResult);
    rummy->windowActivation().leaveForegroundQueue();
    rummy->destroyWindow();
}

// The room's reply to a rummy decision can come before its next state, which still shows the
// player to act. Taken, that turn lays out no buttons, drawn again or not, and sends no second
// decision; refused, its buttons come back and he decides again. The room's next state shows
// its buttons at once.
TEST_F(PokerActionsTest, ARummyTurnAnsweredGetsNoButtonsUntilANewerStateIsDrawn) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    std::atomic<int> resultCode{0};
    const vztest::CScopedHandler answering(
        game, 307,
        [&resultCode](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                      const CMessage& request) {
            auto result = vztest::CTestRoom::make(cdm::mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, resultCode.load());
            room.send(session, *result);
        });
    const struct {
        const char* name;
        int resultCode;
        std::set<std::int32_t> shownAfterReply;
        bool decidesAgain;
    } cases[] = {
        {"taken", 0, {}, false},
        {"refused", 5, {33, 34}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resultCode = c.resultCode;
        auto rummy = openRummyWindow(*model, *pump);
        ASSERT_TRUE(rummy->isCreated());
        const auto shown = [&] {
            std::set<std::int32_t> actions;
            for (const auto& button : rummy->commonControls().actionButtons())
                if (scl::IButton* control = button->actionButton())
                    if (control->window().isCreated() && !control->window().isHidden())
                        actions.insert(button->action());
            return actions;
        };
        const auto drawTurn = [&](const CRummyClientGameState& turn) {
            rummy->gameData()->drawingState = turn.clone();
            rummy->actionArea().setActionControls(false);
        };
        CRummyClientGameState turn(6);
        turn.tableId = kTable;
        turn.gameId = 99004;
        turn.tableState = 1;
        turn.rummyTableState = 2;
        turn.clientIdx = 0;
        turn.activeIdx = 0;
        turn.availableActions = {33, 34};
        turn.seats[0].id = kPlayer;
        turn.seats[0].flags = 0x2;
        turn.seats[0].cards = CCardsSet(std::vector<CardCode>{8, 12, 16, 20});
        turn.openDeck.push_back({21, 1});
        rummy->gameData()->timeLeftMs = 15000;
        drawTurn(turn);
        ASSERT_EQ(shown(), (std::set<std::int32_t>{33, 34}));

        game.clearReceived();
        rummy->countLayouts();
        const int layouts = rummy->layouts.count;
        for (const auto& button : rummy->commonControls().actionButtons())
            if (button->action() == 34)
                button->actionButton()->click();
        ASSERT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
        // The reply lays the action area out again.
        const int clicked = rummy->layouts.count;
        ASSERT_TRUE(vztest::eventually([&] {
            QCoreApplication::processEvents();
            return rummy->layouts.count > clicked;
        }));
        EXPECT_GT(rummy->layouts.count, layouts);
        EXPECT_EQ(shown(), c.shownAfterReply);

        // The same turn drawn again before the room's next state.
        drawTurn(turn);
        EXPECT_EQ(shown(), c.shownAfterReply);
        resultCode = 0;
        rummy->cardPlay().playAction(34);
        const auto again = nextPlayEx(c.decidesAgain ? std::chrono::milliseconds(5000)
                                                     : std::chrono::milliseconds(300));
        EXPECT_EQ(again != nullptr, c.decidesAgain);
        ASSERT_TRUE(vztest::eventually([&] { return !rummy->actionArea().isPlayExPending(); }));

        // The room's next state: the card drawn, a discard or the finish to come.
        CRummyClientGameState next = turn;
        next.availableActions = {31, 35};
        next.seats[0].cards = CCardsSet(std::vector<CardCode>{8, 12, 16, 20, 24});
        drawTurn(next);
        EXPECT_EQ(shown(), (std::set<std::int32_t>{31, 35}));
        rummy->destroyWindow();
    }
}

// The rummy window carries its sit-out box and the Sound option to the next table of a
// tournament; what the other window did not carry stays as it is.
TEST_F(PokerActionsTest, RummyCheckBoxesCarryToAnotherTable) {
    auto first = openRummyWindow(*model, *pump);
    ASSERT_TRUE(first->commonControls().sitOutBox().window().isCreated());
    first->commonControls().sitOutBox().setChecked(true, false);
    first->setOption(gui::goSound, true);
    const cc::AutoActionStates states = first->autoActions().getAutoActionStates();
    EXPECT_EQ(states, (cc::AutoActionStates{{"chksitout", true}, {"chk-sound", true}}));
    first->destroyWindow();
    first.reset();

    auto next = openRummyWindow(*model, *pump);
    next->setOption(gui::goSound, false);
    EXPECT_FALSE(next->commonControls().sitOutBox().isChecked());
    next->autoActions().setAutoActionStates(states);
    EXPECT_TRUE(next->commonControls().sitOutBox().isChecked());
    EXPECT_TRUE(next->option(gui::goSound));
    next->autoActions().setAutoActionStates({{"chk-sound", false}});
    EXPECT_TRUE(next->commonControls().sitOutBox().isChecked());
    EXPECT_FALSE(next->option(gui::goSound));
    next->destroyWindow();
}

// The sit-out box is offered to a seated player who is not sitting out; sitting out (or not
// seated) it is hidden and unticked. Ticked, it asks the room to sit him out.
TEST_F(PokerActionsTest, TheRummySitOutBoxIsOfferedWhileSeatedAndPresent) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    scl::ICheckBox& box = rummy->commonControls().sitOutBox();
    ASSERT_TRUE(box.window().isCreated());
    const struct {
        const char* name;
        std::uint32_t client;
        std::uint32_t flags;
        bool offered;
    } cases[] = {
        {"seated and playing", 0, 0x2, true},
        {"sitting out", 0, 0x1, false},
        {"seated between hands", 0, 0x0, true},
        {"watching", 255, 0x0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = drawOwnRummySeat(*rummy, 99100, {8, 12});
        state->clientIdx = c.client;
        state->seats[0].flags = c.flags;
        box.setChecked(true, false);
        rummy->playParts().updateOptionBoxes();
        EXPECT_EQ(box.window().isVisible(), c.offered);
        EXPECT_EQ(box.isChecked(), c.offered) << "a hidden box is unticked";
    }
    drawOwnRummySeat(*rummy, 99101, {8, 12});
    rummy->playParts().updateOptionBoxes();
    box.setChecked(false, false);
    game.clearReceived();
    ASSERT_NE(box.window().qtWidget(), nullptr);
    QTest::mouseClick(box.window().qtWidget(), Qt::LeftButton);
    EXPECT_TRUE(vztest::eventually([&] {
        for (const auto& received : game.received())
            if (received.message->typeId() == 16)
                return received.message->get(keys::GoToAway::tableId) == kTable;
        return false;
    })) << "GoToAway";
    rummy->destroyWindow();
}

// The mouse plays the rummy actions: a card dragged onto the finish slot finishes with it
// (35), onto the open deck discards it (31); a click on the open deck draws from it (33), on
// the closed deck from there (34).
TEST_F(PokerActionsTest, RummyDropsAndDeckClicksPlayTheirActions) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    auto state = drawOwnRummySeat(*rummy, 99002, {8, 12, 16, 20});
    state->tableState = 1;
    state->activeIdx = 0;
    state->availableActions = {31, 33, 34, 35};
    state->wildJoker = 5;
    state->openDeck.push_back({21, 1});
    rummy->gameData()->timeLeftMs = 15000;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    const auto centre = [](const scl::CImageWithPoint& image) {
        return scl::CPoint(image.x + image.width() / 2, image.y + image.height() / 2);
    };
    ASSERT_FALSE(data->finishSlotImage.isNull());
    ASSERT_FALSE(data->openedDeckImage.isNull());
    ASSERT_TRUE(data->closedDeckContains(data->closedDeckRect.center()));
    const struct {
        const char* name;
        int dragged;
        scl::CPoint at;
        std::int32_t action;
        std::vector<std::int32_t> cards;
    } cases[] = {
        {"dropped on the finish slot", 1, centre(data->finishSlotImage), 35, {1}},
        {"dropped on the open deck", 2, centre(data->openedDeckImage), 31, {2}},
        {"a click on the open deck", -1, centre(data->openedDeckImage), 33, {}},
        {"a click on the closed deck", -1, data->closedDeckRect.center(), 34, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++state->roundN;  // each case a turn of its own: a turn answered takes no second decision
        data->updateClientCards(state->seats[0].cards);
        if (c.dragged >= 0)
            data->startClientCardDrag(c.dragged, c.at);
        game.clearReceived();
        rummy->cardPlay().onRelease(c.at);
        EXPECT_EQ(data->draggedCardIndex, -1);
        auto sent = nextPlayEx(std::chrono::milliseconds(5000));
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->get(keys::PlayEx::action), c.action);
        std::vector<std::int32_t> cards;
        for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
            cards.push_back(value.second);
        EXPECT_EQ(cards, c.cards);
    }
    rummy->destroyWindow();
}

// The mouse on the player's rummy hand, as the form's events bring it: a click selects a
// card and Discard and Finish follow at once (one card selected: enabled; none or two: not);
// a double click selects once; a card pulled from the hand and dropped on the open deck is
// discarded.
TEST_F(PokerActionsTest, RummyClicksSelectTheCardAndTheButtonsFollow) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    auto state = drawOwnRummySeat(*rummy, 99004, {8, 12, 16, 20, 24});
    state->tableState = 1;
    state->rummyTableState = 2;
    state->activeIdx = 0;
    state->availableActions = {31, 35};
    state->openDeck.push_back({21, 1});
    rummy->gameData()->timeLeftMs = 15000;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    data->updateClientCards(state->seats[0].cards);
    data->layoutClientCards();
    rummy->actionArea().setActionControls(true);
    const auto button = [&](std::int32_t action) -> scl::IWindow* {
        for (const auto& b : rummy->commonControls().actionButtons())
            if (b->action() == action && b->actionButton() &&
                b->actionButton()->window().isCreated() && !b->actionButton()->window().isHidden())
                return &b->actionButton()->window();
        return nullptr;
    };
    ASSERT_NE(button(31), nullptr);
    ASSERT_NE(button(35), nullptr);
    EXPECT_FALSE(button(31)->isEnabled());
    // The left edge of a card shows under the next one.
    const auto on = [&](int i) {
        const scl::CPosition& r = data->clientCards.at(static_cast<std::size_t>(i)).rect;
        return scl::CPoint(r.x + 3, r.y + r.h / 2);
    };
    scl::IForm& form = *rummy;
    const auto click = [&](int i) {
        form.onMousePress(on(i), true, false);
        form.onMouseRelease(on(i), true, false);
    };
    const struct {
        const char* name;
        std::function<void()> mouse;
        std::vector<bool> selected;
        bool enabled;
    } cases[] = {
        {"a click selects", [&] { click(1); }, {false, true, false, false, false}, true},
        {"a second card", [&] { click(3); }, {false, true, false, true, false}, false},
        {"a click again deselects", [&] { click(3); }, {false, true, false, false, false}, true},
        {"a double click toggles once",
         [&] {
             click(1);
             form.onMouseDoubleClick(on(1), true, false);
             form.onMouseRelease(on(1), true, false);
         },
         {false, false, false, false, false},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.mouse();
        std::vector<bool> selected;
        for (const auto& card : data->clientCards)
            selected.push_back(card.selected);
        EXPECT_EQ(selected, c.selected);
        ASSERT_NE(button(31), nullptr);
        EXPECT_EQ(button(31)->isEnabled(), c.enabled);
        EXPECT_EQ(button(35)->isEnabled(), c.enabled);
    }

    // Pulled past the drag distance and dropped onto the open deck: that card is discarded.
    const scl::CPoint deck(data->openedDeckImage.x + data->openedDeckImage.width() / 2,
                           data->openedDeckImage.y + data->openedDeckImage.height() / 2);
    game.clearReceived();
    const int far = QApplication::startDragDistance() + 5;
    form.onMousePress(on(2), true, false);
    form.onMouseMove({on(2).x, on(2).y - far}, true, false);
    ASSERT_EQ(data->draggedCardIndex, 2);
    form.onMouseMove(deck, true, false);
    form.onMouseRelease(deck, true, false);
    EXPECT_EQ(data->draggedCardIndex, -1);
    auto sent = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->get(keys::PlayEx::action), 31);
    std::vector<std::int32_t> cards;
    for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
        cards.push_back(value.second);
    EXPECT_EQ(cards, std::vector<std::int32_t>{2});
    rummy->destroyWindow();
}

// The rummy window over its own scene, whose open deck the test reads.
class RummySceneProbe : public gui::CTableGraphicsSceneRummy {
public:
    using gui::CTableGraphicsSceneRummy::CTableGraphicsSceneRummy;
    using gui::CTableGraphicsSceneRummy::m_openDeckItem;
};

class RummyWalkWindow : public RummyWindow {
public:
    using RummyWindow::RummyWindow;
    // The card the open deck shows, -1 for none.
    int openDeckShown() const {
        const auto* probe = dynamic_cast<const RummySceneProbe*>(scene());
        return probe && probe->m_openDeckItem
                   ? gui::CTableGraphicsSceneBase::cardShownBy(probe->m_openDeckItem)
                   : -1;
    }

protected:
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override {
        return std::make_unique<RummySceneProbe>(
            static_cast<gui::CTableGraphicsDataRummy*>(graphicsData()), this, this,
            binding().modelParts().tablesStore);
    }
};

// The room's states as it sends them, walked with their animations: wherever the walk waits
// for one, and where it stops, the open deck shows the drawn state's top card.
TEST_F(PokerActionsTest, TheRummyOpenDeckFollowsEveryStateTheWalkDraws) {
    const vztest::CRecordedHand& hand = vztest::rummyHand();
    ASSERT_EQ(hand.states.size(), 3u);
    model->tablesStore().applyTableInfo(hand.table);
    auto rummy = std::make_unique<RummyWalkWindow>(model.get(), pump.get(), nullptr, hand.table);
    rummy->setDeleteWhenFinished(false);
    rummy->setOption(gui::goAnimation, true);
    rummy->openTable(hand.table, 0, false);
    rummy->createTopLevel(nullptr);
    ASSERT_TRUE(rummy->isCreated());
    const std::uint32_t game = hand.states.front().state->gameId;
    model->tablesStore().addGameKey(hand.table.tableId, game, 0);
    const std::uint32_t client = hand.states.front().state->clientIdx;
    const std::uint32_t other = client == 0 ? 1 : 0;
    const auto discard = [](std::uint32_t seat, std::uint32_t next) {
        std::vector<CAnimationEvent> events;
        events.push_back(
            *anim::makePlayerAction(seat, forms::CTableDialogRummy::kDiscard, 0, false));
        events.push_back(*anim::makeRummyCardToOpenDeck(seat));
        events.push_back(*anim::makeChangeActive(next));
        return events;
    };
    const struct {
        const char* what;
        std::size_t recorded;  // the recorded state the room's state is made from
        std::vector<CAnimationEvent> events;
        std::uint32_t active;
        std::vector<COpenDeckEntry> openDeck;
    } sent[] = {
        {"the deal, a card turned up", 0, {}, client, {{9, kNoSeat}}},
        {"his draw from the closed deck",
         1,
         {*anim::makeCardToPlayer(client)},
         client,
         {{9, kNoSeat}}},
        {"his discard", 2, discard(client, other), other, {{9, kNoSeat}, {22, client}}},
        {"the next one's draw",
         2,
         {*anim::makeCardToPlayer(other)},
         other,
         {{9, kNoSeat}, {22, client}}},
        {"the next one's discard over his",
         2,
         discard(other, client),
         client,
         {{9, kNoSeat}, {22, client}, {40, other}}},
    };
    bool first = true;
    int waits = 0;
    for (const auto& s : sent) {
        SCOPED_TRACE(s.what);
        const vztest::CRecordedState& recorded = hand.states.at(s.recorded);
        CRummyClientGameState state(dynamic_cast<const CRummyClientGameState&>(*recorded.state));
        state.activeIdx = s.active;
        state.openDeck.assign(s.openDeck.begin(), s.openDeck.end());
        model->gamesStore().appendGameState(s.events, state);
        if (first)
            rummy->gameData()->resetCursorToStart(game);
        first = false;
        rummy->walk().moveToNextStep(false);
        for (int guard = 0; guard < 100 && rummy->binding().isSceneAnimating(); ++guard, ++waits) {
            const auto& drawn =
                dynamic_cast<const CRummyClientGameState&>(*rummy->gameData()->drawingState);
            EXPECT_EQ(rummy->openDeckShown(), drawn.openDeck.back().card) << "waiting";
            // The group's end, as the scene reports it: the walk goes on.
            rummy->scene()->stopAnimation();
            static_cast<gui::ITableGraphicsSceneEvents&>(*rummy).onAnimationGroupFinished(
                rummy->scene());
        }
        EXPECT_EQ(rummy->openDeckShown(), s.openDeck.back().card);
    }
    EXPECT_GT(waits, 0) << "the walk never waited for an animation";
    rummy->destroyWindow();
}

// The rummy table keeps its side panels when it is minimised and shown again (the poker table
// closes them: AWindowStateChangeClosesTheSidePanels).
TEST_F(PokerActionsTest, RummyWindowKeepsItsSidePanelsWhenMinimised) {
    auto rummy = openRummyWindow(*model, *pump);
    rummy->show(true);
    vztest::settle();
    const auto infoShown = [&] {
        auto* info = rummy->panelsHost().find<forms::CTableInfoPanel>();
        return info && !info->isPanelHidden();
    };
    rummy->sidePanels().toggleTableInfo();
    ASSERT_TRUE(infoShown());
    rummy->qtWidget()->setWindowState(Qt::WindowMinimized);
    vztest::settle();
    EXPECT_TRUE(infoShown());
    rummy->qtWidget()->setWindowState(Qt::WindowNoState);
    vztest::settle();
    EXPECT_TRUE(infoShown());
    rummy->destroyWindow();
}

TEST(RummyTexts, PointsAndPauseSeconds) {
    EXPECT_EQ(forms::rummyPointsText(0).c_str(), std::string("0"));  // a score before any result
    EXPECT_EQ(forms::rummyPointsText(-12).c_str(), std::string("-12"));
    EXPECT_EQ(forms::rummyPointsText(35).c_str(), std::string("35"));
    const struct {
        std::int64_t elapsedMs;
        std::int64_t left;
    } cases[] = {{0, 10}, {1400, 9}, {9400, 1}, {9500, 1}, {9600, 0}, {12000, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(forms::rummyPauseSecondsLeft(10, c.elapsedMs), c.left) << c.elapsedMs;
    // The pop-up's time: any 32-bit value the room sends stays a time a timer takes.
    const struct {
        std::int32_t pausedSec;
        int ms;
    } shown[] = {{10, 10000},
                 {0, 0},
                 {-5, 0},
                 {2147483, 2147483000},
                 {2147484, std::numeric_limits<int>::max()},
                 {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<int>::max()},
                 {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const auto& c : shown)
        EXPECT_EQ(forms::rummyPauseShownMs(c.pausedSec), c.ms) << c.pausedSec;
}

// The sort and group buttons follow the hand, the seats show points, a pause counts down and
// the participation question is asked once per game, its Yes confirming with command 14.
TEST_F(PokerActionsTest, RummyButtonsPointsPauseAndParticipation) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    std::int64_t nowMs = 1000;
    rummy->setPauseClock([&] { return nowMs; });

    auto state = drawOwnRummySeat(*rummy, 99101, {8, 12, 16, 20});
    state->rummyTableState = 2;
    state->seats[0].auxValue = -12;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    data->updateClientCards(state->seats[0].cards);

    ASSERT_TRUE(rummy->sortButton().window().isCreated());
    rummy->updateRummyButtons();
    EXPECT_TRUE(rummy->sortButton().window().isVisible());
    EXPECT_FALSE(rummy->groupButton().window().isVisible());
    data->selectClientCard(0);
    data->selectClientCard(1);
    rummy->updateRummyButtons();
    ASSERT_TRUE(rummy->groupButton().window().isVisible());
    rummy->groupButton().click();  // two groups now: sorting is offered no more
    EXPECT_TRUE(data->hasSeveralGroups());
    EXPECT_FALSE(rummy->sortButton().window().isVisible());

    // A pause of 10 s counts down and ends once under half a second is left.
    state->rummyTableState = 5;
    state->pausedSec = 10;
    rummy->updateRummyRound();
    EXPECT_TRUE(rummy->pauseCountdownRunning());
    EXPECT_NE(std::string(rummy->panelsHost().popupInfo().window().text().c_str()).find("10"),
              std::string::npos);
    nowMs += 5000;
    rummy->updateRummyRound();  // a running countdown is not restarted
    rummy->onPauseTick();
    EXPECT_NE(std::string(rummy->panelsHost().popupInfo().window().text().c_str()).find("5"),
              std::string::npos);
    nowMs += 4600;
    rummy->onPauseTick();
    EXPECT_FALSE(rummy->pauseCountdownRunning());
    EXPECT_FALSE(rummy->panelsHost().popupInfo().window().isVisible());

    // The hand is over and the server asks whether the player plays on.
    state->rummyTableState = 4;
    state->seats[0].flags |= 0x2000000;
    rummy->updateRummyRound();
    rummy->updateRummyRound();
    ASSERT_EQ(rummy->boxes.size(), 1u);
    rummy->boxes[0].callback(scl::kModalYes, false);
    rummy->updateRummyRound();
    EXPECT_EQ(rummy->boxes.size(), 1u);  // once per game
    const auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 14);
    rummy->destroyWindow();
}

// The results panel shows at a dealt hand's results and stays while the player keeps it
// open; the score board, offered at the scored games only, opens anew with each click once
// the state carries hand results.
TEST_F(PokerActionsTest, RummyResultsAndScoreBoardFollowTheHand) {
    auto plain = openRummyWindow(*model, *pump, 'A');
    ASSERT_TRUE(plain->isCreated());
    EXPECT_TRUE(plain->resultsButton().window().isCreated());
    EXPECT_FALSE(plain->scoreButton().window().isCreated());
    plain->destroyWindow();

    auto rummy = openRummyWindow(*model, *pump, 'V');
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    ASSERT_TRUE(rummy->scoreButton().window().isCreated());
    ASSERT_NE(rummy->resultsPanel(), nullptr);
    scl::IWindow* results = rummy->resultsPanel()->panelForm().formWindow();
    EXPECT_TRUE(results->isHidden());

    auto state = std::make_shared<CRummyClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 99201;
    state->rummyTableState = 2;
    state->clientIdx = 0;
    for (std::uint32_t i = 0; i < 2; ++i) {
        state->seats[i].id = kPlayer + i;
        state->seats[i].flags = 0x2;
        state->seats[i].cards = CCardsSet(std::vector<CardCode>{8, 12, 16});
    }
    rummy->gameData()->drawingState = state;
    rummy->updateRummyButtons();
    EXPECT_TRUE(rummy->scoreButton().window().isVisible());
    EXPECT_FALSE(rummy->scoreButton().window().isEnabled());  // no hand results yet

    const struct {
        const char* name;
        std::int32_t tableState;
        bool dealt;
        bool shown;
    } steps[] = {
        {"a hand in play", 2, true, false},
        {"the results of a dealt hand", 4, true, true},
        {"the next hand", 2, true, false},
        {"results without dealt cards", 4, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        state->rummyTableState = step.tableState;
        for (std::uint32_t i = 0; i < 2; ++i)
            state->seats[i].cards = step.dealt ? CCardsSet(std::vector<CardCode>{8, 12, 16})
                                               : CCardsSet(std::vector<CardCode>{8});
        rummy->updateRummyRound();
        EXPECT_EQ(results->isHidden(), !step.shown);
    }
    // Opened by the player: it stays through the round updates until he closes it.
    rummy->resultsButton().click();
    EXPECT_FALSE(results->isHidden());
    rummy->updateRummyRound();
    EXPECT_FALSE(results->isHidden());
    rummy->resultsButton().click();
    EXPECT_TRUE(results->isHidden());

    state->handResults.emplace_back(0);  // the game's start
    state->handResults.emplace_back(1);
    rummy->updateRummyButtons();
    ASSERT_TRUE(rummy->scoreButton().window().isEnabled());
    rummy->scoreButton().click();
    gui::IZevazPanel* first = rummy->scoreBoardPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->panelForm().formWindow()->isHidden());
    rummy->scoreButton().click();
    ASSERT_NE(rummy->scoreBoardPanel(), nullptr);
    auto* board = dynamic_cast<forms::CTableRummyScoreBoardPanel*>(rummy->scoreBoardPanel());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->board().rows.size(), 3u);  // start, the first deal, total
    board->closeForm(forms::CTableRummyScoreBoardPanel::kCloseButton);
    vztest::settle();
    EXPECT_EQ(rummy->scoreBoardPanel(), nullptr);
    rummy->destroyWindow();
}

}  // namespace
