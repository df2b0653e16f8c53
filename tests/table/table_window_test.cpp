// The poker table window built offscreen from the base table skin: its controls and ids, and
// the recorded hold'em hand walked through the window (screenshots under build/screenshots).

#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "table/window/TableAwayState.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

TEST_F(TableWindowTest, TheFormBuildsFromTheBaseSkin) {
    auto window = open(cashTable(77));
    ASSERT_TRUE(window->isCreated()) << window->error;
    EXPECT_TRUE(window->error.empty()) << window->error;
    EXPECT_STREQ(window->getDialogType().c_str(), "77_e");
    ASSERT_NE(window->scene(), nullptr);
    ASSERT_NE(window->graphicsData(), nullptr);
    // The skin places ten action buttons: ids from 11801 on, created hidden.
    ASSERT_EQ(window->commonControls().actionButtons().size(), 10u);
    for (std::size_t i = 0; i < window->commonControls().actionButtons().size(); ++i) {
        scl::IButton* button = window->commonControls().actionButtons()[i]->actionButton();
        EXPECT_EQ(button->window().controlId(), 11801 + static_cast<int>(i));
        EXPECT_TRUE(button->window().isHidden());
    }
    EXPECT_TRUE(window->commonControls().actionButtons()[1]->hasActionCode(2));  // check
    EXPECT_TRUE(window->commonControls().actionButtons()[1]->hasActionCode(3));  // call
    EXPECT_EQ(window->leaveButton().window().controlId(), 7);
    CStringUtf8 text;
    window->leaveButton().window().getText(text);
    EXPECT_STREQ(text.c_str(), "Leave");
    window->getText(text);
    EXPECT_NE(std::string(text.c_str()).find("Test table"), std::string::npos) << text.c_str();
    // Not seated and logged out: no stand-up.
    EXPECT_FALSE(window->awayState().canStandUp());
    window->destroyWindow();
}

// A form the skin can no longer build (here the table's skin changed and lost a required
// static) is not left half made: the reason shows and the window closes.
TEST_F(TableWindowTest, ARebuildTheSkinCannotGiveClosesTheWindow) {
    constexpr std::uint32_t id = 910;
    auto window = open(cashTable(id));
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->show(true);
    useEditedSkin(id, [](QString& text) {
        text.replace("<level_title>", "<level_titleX>");
        text.replace("</level_title>", "</level_titleX>");
    });
    cdm::CNotification changed(gui::IZevazDialog::kSkinChanged, id);
    changed.setIntParam(2);
    window->onNotification(&changed);
    EXPECT_FALSE(window->error.empty());
    vztest::settle();
    EXPECT_FALSE(window->isCreated() && window->isVisible());
    if (window->isCreated())
        window->destroyWindow();
}

// The hand's states up to the first whose board holds the given number of cards.
vztest::CRecordedHand handUntilBoard(std::size_t boardCards) {
    vztest::CRecordedHand part = vztest::holdemSidePotHand();
    for (std::size_t i = 0; i < part.states.size(); ++i)
        if (part.states[i].state->desk.cards.size() >= boardCards) {
            part.states.resize(i + 1);
            break;
        }
    return part;
}

TEST_F(TableWindowTest, TheRecordedHandWalksThroughTheWindow) {
    const struct {
        std::size_t board;
        const char* shot;
    } stages[] = {
        {0, "table_window_preflop"}, {3, "table_window_flop"}, {99, "table_window_showdown"}};
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.shot);
        pump.reset();
        model = std::make_unique<cdm::CClientDataModel>(cdm::CClientDataModelOptions{});
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
        vztest::CRecordedHand hand = handUntilBoard(stage.board);
        if (stage.board == 0) {
            // Before the flop: the states while the hole cards are out.
            vztest::CRecordedHand full = vztest::holdemSidePotHand();
            hand.states.clear();
            for (const auto& s : full.states) {
                hand.states.push_back(s);
                if (s.state->seats[0].cards.cardCount() == 2)
                    break;
            }
        }
        vztest::storeHand(*model, hand);
        auto window = open(hand.table);
        ASSERT_TRUE(window->isCreated()) << window->error;
        window->gameData()->resetCursorToStart(hand.states.front().state->gameId);
        window->walk().moveToNextStep(false);
        EXPECT_FALSE(window->binding().isSceneAnimating());
        const CClientGameStateBase& drawn = *window->gameData()->drawingState;
        EXPECT_EQ(drawn.gameId, hand.states.back().state->gameId);
        if (stage.board == 99) {
            EXPECT_EQ(drawn.desk.cards.size(), 5u);
        }
        window->show(true);
        screenshot(window->qtWidget(), stage.shot);
        window->destroyWindow();
    }
}

// The amounts the table draws: every seat's stack, every bet and the pot.
struct CDrawnAmounts {
    std::vector<std::string> texts;
    static CDrawnAmounts of(const gui::CTableGraphicsDataBase& data,
                            const CClientGameStateBase& state) {
        CDrawnAmounts drawn;
        // Stacks by the seat drawn, bets by the game's seat.
        for (const auto& stack : data.seatStackTexts)
            if (!stack.text.isEmpty())
                drawn.texts.push_back(stack.text.c_str());
        for (std::size_t s = 0; s < state.seats.size(); ++s)
            if (state.seats[s].bet > 0 && s < data.betStacks.size() && data.betStacks[s])
                drawn.texts.push_back(data.betStacks[s]->text.c_str());
        CStringUtf8 pot;
        data.potValue.getText(pot);
        drawn.texts.push_back(pot.c_str());
        return drawn;
    }
    // Every amount (a text with digits; "All-in" is none) in big blinds.
    bool allInBigBlinds() const {
        return std::all_of(texts.begin(), texts.end(), [](const std::string& t) {
            const bool amount = t.find_first_of("0123456789") != std::string::npos;
            return !amount || (t.size() > 3 && t.compare(t.size() - 3, 3, " BB") == 0);
        });
    }
    bool noneInBigBlinds() const {
        return std::none_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("BB") != std::string::npos; });
    }
};

// "Show table funds in big blinds" turns every amount the table shows, the bets and the pot as
// well as the stacks, as soon as it changes, without waiting for the table's next update; and
// back to money when it is switched off.
TEST_F(TableWindowTest, BigBlindAmountsTurnEveryAmountTheTableShowsAtOnce) {
    // On the flop, with chips in the pot, a player bets.
    vztest::CRecordedHand hand = handUntilBoard(3);
    auto flop = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*hand.states.back().state));
    ASSERT_GT(flop->desk.pot(), 0);
    for (CClientSeat& seat : flop->seats)
        if ((seat.flags & 0x2) && seat.stack > 20) {
            seat.stack -= 20;
            seat.bet = 20;
            break;
        }
    hand.states.back().state = flop;
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->gameData()->resetCursorToStart(hand.states.front().state->gameId);
    window->walk().moveToNextStep(false);
    const CClientGameStateBase& drawn = *window->gameData()->drawingState;
    ASSERT_EQ(drawn.gameId, hand.states.back().state->gameId);

    const CDrawnAmounts before = CDrawnAmounts::of(*window->graphicsData(), drawn);
    ASSERT_GE(before.texts.size(), 3u);
    EXPECT_TRUE(before.noneInBigBlinds()) << ::testing::PrintToString(before.texts);

    window->setOption(gui::goConvertTableFundsToBB, true);
    vztest::settle();
    const CDrawnAmounts inBigBlinds =
        CDrawnAmounts::of(*window->graphicsData(), *window->gameData()->drawingState);
    EXPECT_EQ(inBigBlinds.texts.size(), before.texts.size());
    EXPECT_TRUE(inBigBlinds.allInBigBlinds()) << ::testing::PrintToString(inBigBlinds.texts);
    window->show(true);
    screenshot(window->qtWidget(), "table_window_big_blinds");

    window->setOption(gui::goConvertTableFundsToBB, false);
    vztest::settle();
    const CDrawnAmounts back =
        CDrawnAmounts::of(*window->graphicsData(), *window->gameData()->drawingState);
    EXPECT_EQ(back.texts, before.texts);
    window->destroyWindow();
}

TEST_F(TableWindowTest, ChineseTableAndTheDisconnectedTip) {
    const vztest::CRecordedHand& hand = vztest::chineseFHand();
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    EXPECT_STREQ(window->getLayoutPath().c_str(), "/table_chinese");
    window->gameData()->resetCursorToStart(hand.states.front().state->gameId);
    window->walk().moveToNextStep(false);
    window->show(true);
    screenshot(window->qtWidget(), "table_window_chinese");

    // The hands-results panel is there, shown from the second hand of a batch on.
    ASSERT_NE(window->handsResultsPanel(), nullptr);
    scl::IWindow* results = window->handsResultsPanel()->panelForm().formWindow();
    auto second = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    for (const auto& [total, batch, shown] :
         {std::tuple{1u, 1u, false}, std::tuple{3u, 1u, false}, std::tuple{3u, 2u, true}}) {
        second->chineseBatchTotal = total;
        second->chineseBatch = batch;
        window->gameData()->drawingState = second;
        window->refresh();
        EXPECT_EQ(!results->isHidden(), shown) << total << "/" << batch;
    }
    screenshot(window->qtWidget(), "table_window_chinese_batch_results");

    window->formControls().showDisconnectedTip(window->getString("dlg.table.disconnected"));
    EXPECT_TRUE(window->hasInfoTip());
    screenshot(window->qtWidget(), "table_window_disconnected");
    window->formControls().hideDisconnectedTip();
    EXPECT_FALSE(window->hasInfoTip());
    window->destroyWindow();
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

// Two players: the client at seat 0 and another at seat 1, both with pictures of their own.
void seatTwoPlayers(gui::CGameDataHelperBase& helper) {
    auto state = std::make_shared<CClientGameState>(6);
    state->seats[0].id = 501;
    state->seats[0].avt = 7;
    state->seats[0].nk = "Me";
    state->seats[1].id = 502;
    state->seats[1].avt = 8;
    state->seats[1].nk = "Other";
    state->clientIdx = 0;
    helper.drawingState = state;
}

std::vector<std::uint32_t> requestedAvatars(cdm::CClientDataModel& model) {
    std::vector<std::uint32_t> players;
    while (auto notification = model.notificationQueue().takeFront())
        if (notification->kind() == cc::kAvatarRequested)
            players.push_back(notification->objectId());
    return players;
}

TEST_F(TableWindowTest, AvatarsFollowTheHidingRules) {
    struct Case {
        const char* name;
        std::uint32_t tableFlags;
        bool replay;
        bool hideAll;
        bool hiddenOwn;
        bool hiddenOther;
        std::vector<std::uint32_t> requested;
    };
    const Case cases[] = {
        // The downloader is asked for the seats' avatar ids.
        {"plain", 0, false, false, false, false, {7, 8}},
        {"players hidden", 0x40, false, false, false, true, {7}},
        {"HideAvatars", 0, false, true, true, true, {7, 8}},
        {"replay", 0, true, false, false, false, {}},
    };
    std::uint32_t id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableInfoPermanent table = cashTable(++id);
        table.tableFlags = c.tableFlags;
        auto window = std::make_unique<ProbeTableDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->openTable(table, 0, c.replay);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated()) << window->error;
        cc::CAppSettings().setBool("HideAvatars", c.hideAll);
        seatTwoPlayers(*window->gameData());
        const CClientGameStateBase& state = *window->gameData()->drawingState;
        EXPECT_EQ(window->avatars().isAvatarHidden(state.seats[0], true), c.hiddenOwn);
        EXPECT_EQ(window->avatars().isAvatarHidden(state.seats[1], false), c.hiddenOther);
        requestedAvatars(*model);
        window->avatars().onSeatAvatarChanged(0, false);
        window->avatars().onSeatAvatarChanged(1, false);
        window->avatars().onSeatAvatarChanged(9, false);  // no such seat
        EXPECT_EQ(requestedAvatars(*model), c.requested);
        cc::CAppSettings().remove("HideAvatars");
        window->destroyWindow();
    }
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

namespace {

// A hand of the table's game in play at six seats, the room's players dealt in at the seats.
CClientGameState handInPlay(const CTableInfoPermanent& table, std::uint32_t game,
                            std::uint32_t dealer, std::initializer_list<std::uint32_t> seats) {
    CClientGameState dealt(6);
    dealt.gameId = game;
    dealt.tableId = table.tableId;
    dealt.gameType = table.GT;
    dealt.tableState = 1;
    dealt.dealerIdx = dealer;
    for (const std::uint32_t seat : seats) {
        dealt.seats[seat].id = 900 + seat;
        dealt.seats[seat].nk = "Bot";
        dealt.seats[seat].stack = 1000;
        dealt.seats[seat].flags = seat_flags::kDealt;
    }
    return dealt;
}

}  // namespace

TEST_F(TableWindowTest, APointFindsTheSeatDrawnThere) {
    auto window = open(cashTable(81));
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto state = std::make_shared<CClientGameState>(6);
    state->seats[2].id = 902;
    state->seats[2].nk = "Two";
    window->gameData()->drawingState = state;
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CPoint occupied = data.seats[static_cast<std::size_t>(data.seatToPlace(2))].center();
    EXPECT_EQ(window->seats().seatAtPoint(occupied), 2u);
    // Far outside every seat.
    EXPECT_EQ(window->seats().seatAtPoint(scl::CPoint(1, 1)), 255u);
    // Rotated by one place: the same point shows seat 1 (empty), seat 2 moved on.
    data.seatRotation = 1;
    EXPECT_EQ(window->seats().seatAtPoint(occupied), 1u);
    const scl::CPoint moved = data.seats[static_cast<std::size_t>(data.seatToPlace(2))].center();
    EXPECT_EQ(window->seats().seatAtPoint(moved), 2u);
    window->destroyWindow();
}

// The room's highlight and turn mark name a seat: when the table turns the seats (the player
// sits down, takes another seat, leaves), they stay with that seat at its new place, and no
// other seat shows them.
TEST_F(TableWindowTest, TheRoomsMarksTurnWithTheirSeats) {
    auto window = open(cashTable(85));
    ASSERT_TRUE(window->isCreated()) << window->error;
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    ASSERT_EQ(data.preferredClientPlace, 0);
    const auto seatAt = [&](std::uint32_t client) {
        auto state = std::make_shared<CClientGameState>(6);
        state->tableState = 1;
        for (std::uint32_t seat : {1u, 2u, 3u}) {
            state->seats[seat].id = 900 + seat;
            state->seats[seat].flags = seat_flags::kDealt;
        }
        state->clientIdx = client;
        if (client != kNoSeat)
            state->seats[client].id = 800;
        window->gameData()->drawingState = state;
        window->walk().onDrawingGameStateChanged(false);
        return state;
    };
    seatAt(kNoSeat);
    ASSERT_EQ(data.seatRotation, 0);
    auto mark = anim::makeMarkSeat(3, 1);
    auto highlight = anim::makeHighlightSeat(2, 1);
    ASSERT_TRUE(window->walk().handleInstantEvent(*window->gameData()->drawingState, *mark));
    ASSERT_TRUE(window->walk().handleInstantEvent(*window->gameData()->drawingState, *highlight));
    for (const std::uint32_t client : {4u, 5u, kNoSeat, 1u}) {
        SCOPED_TRACE(client);
        const auto state = seatAt(client);
        for (int seat = 0; seat < 6; ++seat) {
            EXPECT_EQ(data.seatRecord(seat).animationMarkA, seat == 2) << seat;
            EXPECT_EQ(data.seatRecord(seat).animationMarkB, seat == 3) << seat;
            EXPECT_EQ(data.showsTurnMark(*state, seat), seat == 3) << seat;
        }
    }
    window->destroyWindow();
}

// The player sits down while the room's players act, and the room's next move is stored
// before the table has shown his seat: the turn mark that follows stands at the next player's
// place as the turned seats are drawn, and nowhere while the turn passes.
TEST_F(TableWindowTest, TheTurnMarkPassesBetweenTheTurnedSeatsAfterTheSitDown) {
    const CTableInfoPermanent table = cashTable(86);
    auto window = open(table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->setOption(gui::goAnimation, true);
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    ASSERT_EQ(data.preferredClientPlace, 0);
    const std::uint32_t game = 8601;
    model->tablesStore().addGameKey(table.tableId, game, 0);
    CClientGameState dealt = handInPlay(table, game, 1, {1, 2, 3});
    const auto update = [&](std::uint32_t active, std::uint32_t client) {
        CClientGameState state = dealt;
        state.activeIdx = active;
        if (client != kNoSeat) {
            state.clientIdx = client;
            state.seats[client].id = 800;
            state.seats[client].nk = "Me";
            state.seats[client].stack = 1000;
        }
        return state;
    };
    const auto told = [&] {
        cdm::CNotification updated(cdm::ntGameUpdated, table.tableId);
        window->onNotification(&updated);
    };
    model->gamesStore().appendGameState({}, update(1, kNoSeat));
    told();
    ASSERT_FALSE(window->binding().isSceneAnimating());
    ASSERT_EQ(data.seatRotation, 0);
    // Seat 1 hands the turn to seat 2 as the player sits at seat 4; seat 2 hands it to seat 3.
    model->gamesStore().appendGameState({*anim::makeChangeActive(2)}, update(2, 4));
    model->gamesStore().appendGameState({*anim::makeChangeActive(3)}, update(3, 4));
    told();
    // The steps play out at once: the turn's changes build no flight.
    for (int steps = 0; steps < 4 && window->binding().isSceneAnimating(); ++steps) {
        gui::CTableGraphicsSceneBase& scene = *window->scene();
        EXPECT_TRUE(scene.transientItems().empty());
        if (scene.startTimer())
            scene.onTimer(scene.startTimer());
        if (gui::CQtCustomAnimationGroup* group = scene.animationGroup())
            group->setCurrentTime(group->totalDuration());
    }
    std::vector<std::pair<int, QPointF>> marks;
    for (QGraphicsItem* item : window->scene()->graphicsScene()->items()) {
        const int seat = gui::CTableGraphicsSceneBase::turnMarkOf(item);
        if (item->isVisible() && seat != -1)
            marks.emplace_back(seat, item->pos());
    }
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front().first, 3);
    const scl::CPoint place = data.seatRecord(3).positions.turnMarkRect.topLeft();
    EXPECT_EQ(marks.front().second, QPointF(place.x, place.y));
    EXPECT_FALSE(window->binding().isSceneAnimating());
    EXPECT_EQ(data.seatRotation, -4);
    window->destroyWindow();
}

// What a table window meets while the turn passes: the next player's turn arriving, the form
// rebuilt, the window resized. Once the steps are drawn the table shows one mark, at rest on
// the acting seat's place.
TEST_F(TableWindowTest, OnceTheTurnHasPassedTheTurnMarkRestsOnTheActingSeat) {
    enum class Break { None, NextTurn, Rebuilt, Resized };
    std::uint32_t tableId = 87;
    for (const Break cut : {Break::None, Break::NextTurn, Break::Rebuilt, Break::Resized}) {
        SCOPED_TRACE(static_cast<int>(cut));
        const CTableInfoPermanent table = cashTable(++tableId);
        auto window = open(table);
        ASSERT_TRUE(window->isCreated()) << window->error;
        window->setOption(gui::goAnimation, true);
        const std::uint32_t game = 8700 + tableId;
        model->tablesStore().addGameKey(table.tableId, game, 0);
        // Seats across the table from each other: the glide crosses the felt.
        CClientGameState dealt = handInPlay(table, game, 0, {0, 3, 4});
        const auto stateWith = [&](std::uint32_t active) {
            CClientGameState state = dealt;
            state.activeIdx = active;
            return state;
        };
        const auto told = [&] {
            cdm::CNotification updated(cdm::ntGameUpdated, table.tableId);
            window->onNotification(&updated);
        };
        model->gamesStore().appendGameState({}, stateWith(0));
        told();
        ASSERT_FALSE(window->binding().isSceneAnimating());
        model->gamesStore().appendGameState({*anim::makeChangeActive(3)}, stateWith(3));
        told();
        gui::CTableGraphicsSceneBase* scene = window->scene();
        std::uint32_t acting = 3;
        switch (cut) {
            case Break::None:
                break;
            case Break::NextTurn:
                model->gamesStore().appendGameState({*anim::makeChangeActive(4)}, stateWith(4));
                told();
                acting = 4;
                break;
            case Break::Rebuilt:
                window->rebuildLayout(true);
                break;
            case Break::Resized:
                window->qtWidget()->resize(1000, 875);
                vztest::settle();
                break;
        }
        // Every step still to come runs to its end, as the window's clock would run it.
        for (int glides = 0; glides < 4 && window->binding().isSceneAnimating(); ++glides) {
            scene = window->scene();
            if (scene->startTimer())
                scene->onTimer(scene->startTimer());
            if (gui::CQtCustomAnimationGroup* group = scene->animationGroup())
                group->setCurrentTime(group->totalDuration());
        }
        ASSERT_FALSE(window->binding().isSceneAnimating());
        scene = window->scene();
        ASSERT_NE(scene->graphicsScene(), nullptr);
        std::vector<std::pair<int, QPointF>> marks;
        for (QGraphicsItem* item : scene->graphicsScene()->items()) {
            const int seat = gui::CTableGraphicsSceneBase::turnMarkOf(item);
            if (item->isVisible() && seat != -1)
                marks.emplace_back(seat, item->pos());
        }
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks.front().first, static_cast<int>(acting));
        const scl::CPoint place = window->graphicsData()
                                      ->seatRecord(static_cast<int>(acting))
                                      .positions.turnMarkRect.topLeft();
        EXPECT_EQ(marks.front().second, QPointF(place.x, place.y));
        window->destroyWindow();
    }
}

// The move clock of a drawn state: its seconds left while a hand is dealt or shown down,
// within the acting seat's limit (its seconds per move less a 2 s margin); none otherwise.
// The clock counts from when the room's state came: one drawn late has that much less left,
// one drawn after its time none; a state without its arrival counts from its drawing.
TEST_F(TableWindowTest, TheMoveClockStartsFromTheDrawnStatesSecondsLeft) {
    auto window = open(cashTable(82));
    ASSERT_TRUE(window->isCreated()) << window->error;
    const auto now = std::chrono::steady_clock::now();
    window->gameData()->steadyNow = [&] { return now; };
    const auto unknown = std::chrono::steady_clock::time_point{};
    const struct {
        std::int32_t tableState;
        std::uint32_t secPerMove;
        std::uint32_t secRemains;
        std::chrono::steady_clock::time_point received;
        int totalMs;
        int leftMs;
    } cases[] = {
        {1, 30, 15, unknown, 15000, 15000},
        {2, 30, 15, unknown, 15000, 15000},
        {1, 10, 15, unknown, 8000, 8000},
        {0, 30, 15, unknown, 0, 0},
        {3, 30, 15, unknown, 0, 0},
        {1, 30, 0, unknown, 0, 0},
        {1, 30, 15, now, 15000, 15000},
        {1, 30, 15, now - std::chrono::milliseconds(4200), 15000, 10800},
        {1, 10, 15, now - std::chrono::seconds(3), 8000, 5000},
        {1, 30, 15, now - std::chrono::seconds(16), 15000, 0},
        // A stamp ahead of the clock reads as now.
        {1, 30, 15, now + std::chrono::seconds(5), 15000, 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tableState << " " << c.secPerMove << " "
                                        << c.secRemains << " " << c.leftMs);
        auto state = std::make_shared<CClientGameState>(6);
        state->tableState = c.tableState;
        state->activeIdx = 2;
        state->seats[2].id = 902;
        state->secPerMove = c.secPerMove;
        state->secRemains = c.secRemains;
        state->receivedSteady = c.received;
        window->gameData()->drawingState = state;
        window->walk().onDrawingGameStateChanged(false);
        EXPECT_EQ(window->gameData()->timeTotalMs, c.totalMs);
        EXPECT_EQ(window->gameData()->timeLeftMs, c.leftMs);
        EXPECT_EQ(window->gameData()->remainingMoveTimeMs(2) > 0, c.leftMs > 0);
        EXPECT_EQ(window->findTimer(CTableDialog::kMoveClockTimer) != nullptr, c.leftMs > 0);
    }
    window->destroyWindow();
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

// The move clock running out: a seat with the automatic time bank (flag bit 30) goes on with
// its bank, in the drawn state and in the step still to come, and keeps its clock; without a
// bank left the clocks stop and the action buttons go.
TEST_F(TableWindowTest, AnExpiredMoveClockStartsTheAutomaticTimeBankOrHidesTheActions) {
    auto window = open(cashTable(84));
    ASSERT_TRUE(window->isCreated()) << window->error;
    gui::CGameDataHelperBase& helper = *window->gameData();
    std::chrono::milliseconds passed{0};
    const auto start = std::chrono::steady_clock::now();
    helper.steadyNow = [&] { return start + passed; };
    auto state = std::make_shared<CClientGameState>(6);
    state->tableState = 1;
    state->activeIdx = 2;
    state->clientIdx = 2;
    state->seats[2].id = 902;
    state->seats[2].flags = 0x40000000;
    state->secPerMove = 10;
    state->secRemains = 5;
    state->secTimeBank = 20;
    state->receivedSteady = start;
    auto after = std::make_shared<CClientGameState>(*state);
    helper.drawingState = state;
    helper.step.stateAfter = after;
    window->walk().onDrawingGameStateChanged(false);
    ASSERT_EQ(helper.timeTotalMs, 5000);
    ASSERT_NE(window->findTimer(CTableDialog::kMoveClockTimer), nullptr);

    passed = std::chrono::milliseconds(6000);
    window->onTimer(window->findTimer(CTableDialog::kMoveClockTimer));
    EXPECT_EQ(helper.drawingState->secTimeBank, 0u);
    EXPECT_EQ(helper.drawingState->secRemains, 20u);
    EXPECT_EQ(helper.step.stateAfter->secTimeBank, 0u);
    EXPECT_EQ(helper.step.stateAfter->secRemains, 20u);
    // The stored states the window was handed stay as the room sent them.
    EXPECT_EQ(state->secTimeBank, 20u);
    EXPECT_EQ(after->secTimeBank, 20u);
    // The bank counts from its start here, not from the state's arrival.
    EXPECT_EQ(helper.timeTotalMs, 20000);
    EXPECT_EQ(helper.timeLeftMs, 20000);
    EXPECT_NE(window->findTimer(CTableDialog::kMoveClockTimer), nullptr);

    ASSERT_FALSE(window->commonControls().actionButtons().empty());
    scl::IWindow& button =
        window->commonControls().actionButtons().front()->actionButton()->window();
    button.show(true);
    passed = std::chrono::milliseconds(27000);
    window->onTimer(window->findTimer(CTableDialog::kMoveClockTimer));
    EXPECT_EQ(helper.timeTotalMs, 0);
    EXPECT_EQ(window->findTimer(CTableDialog::kMoveClockTimer), nullptr);
    EXPECT_EQ(window->findTimer(CTableDialog::kMoveClockSmoothTimer), nullptr);
    EXPECT_TRUE(button.isHidden());
    window->destroyWindow();
}

// Nobody sees a minimised table: the ticks of its move clock leave the scene as it was; back on
// the screen it shows the clock as it stands then, before the next tick.
TEST_F(TableWindowTest, AMinimisedTableShowsTheClockAsItStandsWhenItComesBack) {
    auto window = open(cashTable(86));
    ASSERT_TRUE(window->isCreated()) << window->error;
    QWidget* top = window->qtWidget();
    ASSERT_NE(top, nullptr);
    top->show();
    gui::CGameDataHelperBase& helper = *window->gameData();
    std::chrono::milliseconds passed{0};
    const auto start = std::chrono::steady_clock::now();
    helper.steadyNow = [&] { return start + passed; };
    auto state = std::make_shared<CClientGameState>(6);
    state->tableState = 1;
    state->activeIdx = 2;
    state->seats[2].id = 902;
    state->secPerMove = 30;
    state->secRemains = 25;
    helper.drawingState = state;
    window->walk().onDrawingGameStateChanged(false);
    // The seconds the scene's clocks read.
    const auto clocks = [&] {
        static const QRegularExpression kClock("^\\d+ s$");
        QStringList shown;
        for (QGraphicsItem* item : window->scene()->view()->scene()->items()) {
            const auto* text = dynamic_cast<const gui::CQtGraphicsCustomTextItem*>(item);
            CStringUtf8 raw;
            if (text && text->isVisible())
                text->text().getText(raw);
            if (kClock.match(QString::fromUtf8(raw.c_str())).hasMatch())
                shown << QString::fromUtf8(raw.c_str());
        }
        return shown.join(", ").toStdString();
    };
    const auto tick = [&] {
        for (const int id : {CTableDialog::kMoveClockSmoothTimer, CTableDialog::kMoveClockTimer})
            if (scl::CTimer* timer = window->findTimer(id))
                window->onTimer(timer);
    };
    passed = std::chrono::milliseconds(3000);
    tick();
    const std::string shownBefore = clocks();
    ASSERT_FALSE(shownBefore.empty()) << "the acting seat's clock reads its seconds";

    top->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    passed = std::chrono::milliseconds(12000);
    tick();
    EXPECT_EQ(clocks(), shownBefore) << "a minimised table's clock is not drawn";
    EXPECT_NE(window->findTimer(CTableDialog::kMoveClockSmoothTimer), nullptr)
        << "its timer runs on";

    top->showNormal();
    ASSERT_FALSE(window->isMinimized());
    const std::string shownBack = clocks();
    EXPECT_NE(shownBack, shownBefore) << "drawn as it stands once back";
    tick();
    EXPECT_EQ(clocks(), shownBack) << "the next tick at the same time draws the same";
    window->destroyWindow();
}

TEST_F(TableWindowTest, TournamentRebuyButtonsFollowTheEntry) {
    using C = forms::CTableDialogCommon::RebuyCommand;
    struct Case {
        const char* name;
        bool doubleRebuy;
        std::uint32_t rebuysAllowed;
        std::int32_t entryRebuysLeft;
        bool awaiting;
        bool addonPeriod;
        std::int32_t pause;
        std::array<C, 3> commands;
        bool rebuy = true;
        bool threshold = false;  // the rebuy below the threshold, where none of the three is
    };
    const Case cases[] = {
        {"decision with the double rebuy",
         true,
         0,
         1,
         true,
         false,
         'N',
         {C::LeaveTournament, C::Rebuy, C::DoubleRebuy}},
        {"decision, one rebuy left",
         true,
         3,
         1,
         true,
         false,
         'N',
         {C::None, C::LeaveTournament, C::Rebuy}},
        {"synchronized pause", false, 0, 1, false, false, 'Y', {C::None, C::None, C::Rebuy}},
        {"add-on period", false, 0, 1, false, true, 'N', {C::None, C::Rebuy, C::Addon}},
        {"nothing offered",
         false,
         0,
         1,
         false,
         false,
         'N',
         {C::None, C::None, C::None},
         true,
         true},
        {"no rebuy", false, 0, 1, false, false, 'N', {C::None, C::None, C::None}, false, false},
    };
    std::uint32_t id = 1100;
    std::int64_t now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t tournament = ++id;
        CTournamentInfoEx info;
        info.id = tournament;
        info.state = 'R';
        info.tournamentFlags = c.doubleRebuy ? 0x2000 : 0;
        info.numRebuyAllowed = c.rebuysAllowed;
        model->tournamentsStore().applyTournamentDetails(info);
        cdm::CTournamentEntryStatus status;
        status.rebuyAllowedPersonal = c.rebuy;
        status.addonAllowedPersonal = true;
        status.isAddonPeriodActive = c.addonPeriod;
        status.numberOfRebuyAllowed = c.entryRebuysLeft;
        status.awaitingPlayerRebuyAddonDecision = c.awaiting;
        model->tournamentsStore().setEntryStatus(tournament, 0, status);
        CTableInfoPermanent table = cashTable(id);
        table.tour = tournament;
        useEditedSkin(id, vztest::addedNode("<btn-rebuy-threashold><pos x=\"392\" y=\"36\" "
                                            "w=\"92\" h=\"24\"/></btn-rebuy-threashold>",
                                            "btn_rebuy_addon_3"));
        auto window = open(table);
        ASSERT_TRUE(window->isCreated()) << window->error;
        window->setClock([&now] { return now; });
        auto state = std::make_shared<CClientGameState>(6);
        state->seats[0].id = 77;
        state->clientIdx = 0;
        state->tablePauseType = c.pause;
        window->gameData()->drawingState = state;
        now += 1000;
        window->refresh();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(window->rebuyButtons().command(i), c.commands[static_cast<std::size_t>(i)])
                << i;
            EXPECT_EQ(window->rebuyButtons().button(i).window().isHidden(),
                      c.commands[static_cast<std::size_t>(i)] == C::None)
                << i;
        }
        scl::IWindow& threshold = window->boundControls().rebuyThreshold->window();
        ASSERT_TRUE(threshold.isCreated());
        EXPECT_EQ(!threshold.isHidden(), c.threshold);
        EXPECT_STREQ(threshold.text().c_str(), "Rebuy");
        window->destroyWindow();
        gui::tableSkinsManagers().removeManager(id);
    }
    m_editedTable = 0;
}

// Where the room seats a Chinese table's players at random, a watcher takes a seat with one
// button while one is free; the table then offers no seat of its own to click.
TEST_F(TableWindowTest, ARandomSeatButtonOffersAFreeSeatToAWatcher) {
    constexpr std::uint32_t kId = 1201;
    useEditedSkin(kId, vztest::addedNode("<btn-take-random-seat><pos x=\"300\" y=\"300\" "
                                         "w=\"120\" h=\"24\"/></btn-take-random-seat>",
                                         "btn-clear-back"));
    CTableInfoPermanent table = cashTable(kId, 'F');
    table.seats = 3;
    auto window = open(table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    ASSERT_STREQ(window->getLayoutPath().c_str(), "/table_chinese");
    scl::IWindow& button = window->boundControls().randomSeat->window();
    ASSERT_TRUE(button.isCreated());
    EXPECT_TRUE(window->graphicsData()->emptySeatInfoMode);
    useTestClock(*window);
    const struct {
        const char* name;
        int occupied;
        bool seated;
        bool shown;
    } cases[] = {
        {"a seat free", 2, false, true}, {"full", 3, false, false}, {"seated", 2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<CClientGameState>(3);
        for (int seat = 0; seat < c.occupied; ++seat)
            state->seats[static_cast<std::size_t>(seat)].id =
                900 + static_cast<std::uint32_t>(seat);
        state->clientIdx = c.seated ? 0 : 255;
        window->gameData()->drawingState = state;
        refreshInFull(*window);
        EXPECT_EQ(!button.isHidden(), c.shown);
        EXPECT_TRUE(button.isEnabled());
    }
    // The same layout without the node: no button, and the seats are clicked as before.
    window->destroyWindow();
    table.tableId = kId + 1;
    window = open(table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    EXPECT_FALSE(window->boundControls().randomSeat->window().isCreated());
    EXPECT_FALSE(window->graphicsData()->emptySeatInfoMode);
    window->destroyWindow();
}

// At a paused club table the resume button, and the auto-resume title beside it, show to a
// manager of the club alone, and only while the table waits: not to a plain member, not once
// the table plays again and not once the table was resumed.
TEST_F(TableWindowTest, TheClubResumeButtonShowsOnlyToAManagerWhileTheTableIsPaused) {
    constexpr std::uint32_t kId = 1301;
    constexpr std::uint32_t kClub = 77;
    constexpr std::uint32_t kPlayer = 4321;
    useEditedSkin(kId, vztest::addedNode("<btn-resume-club><pos x=\"300\" y=\"300\" w=\"120\" "
                                         "h=\"24\"/></btn-resume-club><club_auto_resume_title>"
                                         "<pos x=\"300\" y=\"330\" w=\"120\" h=\"20\"/>"
                                         "</club_auto_resume_title>",
                                         "btn_rebuy_addon_3"));
    model->setPlayerId(kPlayer);
    CClubInfo club;
    club.id = kClub;
    model->clubs().setClub(club);
    CTableInfoPermanent table = cashTable(kId);
    table.club = kClub;
    table.clubIsAutoResumedByNumPlayers = true;
    table.clubAutoResumedNumPlayers = 4;
    auto window = open(table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    scl::IWindow& button = window->boundControls().resumeClub->window();
    scl::IWindow& title = window->boundControls().clubAutoResumeTitle->window();
    ASSERT_TRUE(button.isCreated());
    ASSERT_TRUE(title.isCreated());
    useTestClock(*window);
    const struct {
        const char* name;
        char role;
        std::int32_t pause;
        bool resumed;
        bool shown;
    } cases[] = {
        {"manager, paused", 'M', 'C', false, true},
        {"owner, paused", 'O', 'C', false, true},
        {"plain member, paused", 'P', 'C', false, false},
        {"manager, playing", 'M', 'N', false, false},
        {"manager, already resumed", 'M', 'C', true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->clubs().setMemberRole(kClub, kPlayer, c.role);
        CTableInfo record;
        record.tableId = kId;
        record.club = kClub;
        record.clubDoneManualResume = c.resumed;
        model->tablesStore().applyTableInfo(record);
        auto state = std::make_shared<CClientGameState>(6);
        state->tablePauseType = c.pause;
        window->gameData()->drawingState = state;
        refreshInFull(*window);
        EXPECT_EQ(!button.isHidden(), c.shown);
        EXPECT_EQ(!title.isHidden(), c.shown);
    }
    window->destroyWindow();
}

// At a club table whose buy-ins wait for the club, its maker gets the authorised buy-in button:
// it and its notice come up while a member's request to play is still unreviewed, and go once
// it was decided. A player without that say gets neither.
TEST_F(TableWindowTest, TheAuthorisedBuyInButtonTellsTheTablesMakerOfABuyInWaiting) {
    constexpr std::uint32_t kId = 1311;
    constexpr std::uint32_t kClub = 78;
    constexpr std::uint32_t kPlayer = 4322;
    useEditedSkin(kId, vztest::addedNode("<btn-authorized-to-buyin><pos x=\"300\" y=\"300\" "
                                         "w=\"120\" h=\"24\"/></btn-authorized-to-buyin>"
                                         "<lbl-authorized-to-buyin-notice><pos x=\"300\" "
                                         "y=\"330\" w=\"120\" h=\"20\"/>"
                                         "</lbl-authorized-to-buyin-notice>",
                                         "btn_rebuy_addon_3"));
    model->setPlayerId(kPlayer);
    CClubInfo club;
    club.id = kClub;
    model->clubs().setClub(club);
    CTableInfoPermanent table = cashTable(kId);
    table.club = kClub;
    table.needClubOwnerConfirm = true;
    table.creatorId = kPlayer + 1;
    auto other = open(table);
    ASSERT_TRUE(other->isCreated()) << other->error;
    EXPECT_FALSE(other->boundControls().authorizedBuyIn->window().isCreated());
    EXPECT_FALSE(other->boundControls().authorizedBuyInNotice->window().isCreated());
    other->destroyWindow();

    table.creatorId = kPlayer;
    auto window = open(table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    scl::IWindow& button = window->boundControls().authorizedBuyIn->window();
    scl::IWindow& notice = window->boundControls().authorizedBuyInNotice->window();
    ASSERT_TRUE(button.isCreated());
    ASSERT_TRUE(notice.isCreated());
    useTestClock(*window);
    const auto refresh = [&] { refreshInFull(*window); };
    refresh();
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(notice.isHidden());

    CClubTableParticipationRequestInfo request;
    request.id = 5;
    request.clubId = kClub;
    request.tableId = kId;
    request.playerId = kPlayer + 2;
    model->clubs().setTableParticipationRequest(request);
    refresh();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(notice.isHidden());

    request.reviewed = true;
    model->clubs().setTableParticipationRequest(request);
    refresh();
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(notice.isHidden());
    window->destroyWindow();
}

// The mini games buttons take turns: show while the games' window is closed, hide while it is
// open beside the table; a skin without the show button gets no hide button either.
TEST_F(TableWindowTest, TheMiniGamesButtonsTakeTurnsWithTheGamesWindow) {
    constexpr std::uint32_t kId = 1321;
    useEditedSkin(kId, vztest::addedNode("<btn-show-mini-games><pos x=\"300\" y=\"300\" "
                                         "w=\"120\" h=\"24\"/></btn-show-mini-games>"
                                         "<btn-hide-mini-games><pos x=\"300\" y=\"330\" "
                                         "w=\"120\" h=\"24\"/></btn-hide-mini-games>",
                                         "btn_rebuy_addon_3"));
    model->setPlayerId(4323);
    model->session().loggedIn = true;
    auto window = open(cashTable(kId));
    ASSERT_TRUE(window->isCreated()) << window->error;
    scl::IWindow& show = window->boundControls().showMiniGames->window();
    scl::IWindow& hide = window->boundControls().hideMiniGames->window();
    ASSERT_TRUE(show.isCreated());
    ASSERT_TRUE(hide.isCreated());
    useTestClock(*window);
    const auto refresh = [&] { refreshInFull(*window); };
    refresh();
    EXPECT_FALSE(show.isHidden());
    EXPECT_TRUE(hide.isHidden());

    using Common = forms::CTableDialogCommon;
    window->miniGames().onButton(Common::kShowMiniGamesId);
    ASSERT_NE(window->miniGames().dialog(), nullptr);
    refresh();
    EXPECT_TRUE(show.isHidden());
    EXPECT_FALSE(hide.isHidden());

    window->miniGames().onButton(Common::kHideMiniGamesId);
    ASSERT_TRUE(vztest::processUntil([&] { return window->miniGames().dialog() == nullptr; }));
    refresh();
    EXPECT_FALSE(show.isHidden());
    EXPECT_TRUE(hide.isHidden());
    window->destroyWindow();
    vztest::settle();

    // Without the show button the hide button stays unmade.
    gui::tableSkinsManagers().removeManager(kId);
    useEditedSkin(kId + 1, vztest::addedNode("<btn-hide-mini-games><pos x=\"300\" y=\"330\" "
                                             "w=\"120\" h=\"24\"/></btn-hide-mini-games>",
                                             "btn_rebuy_addon_3"));
    auto lone = open(cashTable(kId + 1));
    ASSERT_TRUE(lone->isCreated()) << lone->error;
    EXPECT_FALSE(lone->boundControls().hideMiniGames->window().isCreated());
    lone->destroyWindow();
}

// The level labels name the stakes as the game plays them.
TEST_F(TableWindowTest, BlindTitlesFollowTheGame) {
    const struct {
        std::int32_t letter;
        std::uint32_t flags;
        const char* current;
    } cases[] = {
        {'H', 0, "Blinds:"}, {'O', 0, "Blinds:"}, {'H', 0x2000, "Stakes:"}, {'S', 0, "Stakes:"},
        {'R', 0, "Stakes:"}, {'K', 0, "Stakes:"}, {'N', 0, "Unit cost:"},   {'F', 0, "Unit cost:"},
    };
    std::uint32_t id = 960;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.letter) << " " << c.flags);
        CTableInfoPermanent table = cashTable(++id, c.letter);
        table.tableFlags = c.flags;
        auto window = open(table);
        ASSERT_TRUE(window->isCreated()) << window->error;
        EXPECT_STREQ(window->captions().levelText("/cur_blind_title").c_str(), c.current);
        EXPECT_STREQ(window->captions().levelText("/next_blind_title").c_str(), "Next:");
        window->destroyWindow();
    }
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

// The screen's orientation as the test says, for one test.
class ScopedScreenOrientation {
public:
    explicit ScopedScreenOrientation(int& orientation) {
        gui::setScreenOrientationSource([&orientation] { return orientation; });
    }
    ~ScopedScreenOrientation() { gui::setScreenOrientationSource(nullptr); }
};

// The landscape table layout copied under the portrait name, so the skin has both.
void addPortraitLayout(QString& text) {
    const QString open = "\n  <table>\n";
    const QString close = "\n  </table>\n";
    const int start = text.indexOf(open);
    const int end = text.indexOf(close, start) + close.size();
    ASSERT_GT(start, 0);
    QString portrait = text.mid(start, end - start);
    portrait.replace(0, open.size(), "\n  <table_vertical>\n");
    portrait.replace(portrait.size() - close.size(), close.size(), "\n  </table_vertical>\n");
    text.insert(end, portrait);
}

TEST_F(TableWindowTest, TheWindowFollowsTheScreensOrientationUnlessItIsLocked) {
    int screen = 2;
    ScopedScreenOrientation source(screen);
    useEditedSkin(91, addPortraitLayout);
    auto window = open(cashTable(91));
    ASSERT_TRUE(window->isCreated()) << window->error;
    EXPECT_EQ(window->orientation(), 2);
    EXPECT_STREQ(window->getLayoutPath().c_str(), "/table");
    window->show(true);
    window->activate();
    QApplication::setActiveWindow(window->qtWidget());
    ASSERT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(); }));

    // The screen turns: the portrait layout, controls built again.
    EXPECT_TRUE(window->DeviceOrientationDidChange(1));
    EXPECT_EQ(window->orientation(), 1);
    EXPECT_STREQ(window->getLayoutPath().c_str(), "/table_vertical");
    EXPECT_NE(window->findChildById(CTableDialog::kFirstActionButtonId), nullptr);
    EXPECT_FALSE(window->DeviceOrientationDidChange(1)) << "already portrait";

    // Locked, the window keeps its layout; activation does not turn it either.
    window->setLockTableOrientation(true);
    screen = 2;
    EXPECT_FALSE(window->DeviceOrientationDidChange(2));
    window->formActivated(true, false);
    EXPECT_EQ(window->orientation(), 1);

    // Unlocked, the next activation follows the screen turned meanwhile.
    window->setLockTableOrientation(false);
    window->formActivated(true, false);
    EXPECT_EQ(window->orientation(), 2);
    EXPECT_STREQ(window->getLayoutPath().c_str(), "/table");
    EXPECT_TRUE(window->error.empty()) << window->error;
    window->destroyWindow();
}

TEST_F(TableWindowTest, WithoutAPortraitLayoutTheWindowStaysLandscape) {
    int screen = 1;
    ScopedScreenOrientation source(screen);
    auto window = open(cashTable(92));
    ASSERT_TRUE(window->isCreated()) << window->error;
    EXPECT_EQ(window->orientation(), 2);
    window->show(true);
    window->activate();
    QApplication::setActiveWindow(window->qtWidget());
    vztest::processUntil([&] { return window->isActiveWindow(); });
    EXPECT_FALSE(window->DeviceOrientationDidChange(1));
    EXPECT_STREQ(window->getLayoutPath().c_str(), "/table");
    window->destroyWindow();
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

// A mixed table deals one game after another: the hand the walk reaches brings its own game's
// rules, and the form is built again for that game (its title, the draw hint of the action
// area). Walking the same game again rebuilds nothing.
TEST_F(TableWindowTest, AMixedTableTakesTheGameOfTheHandItWalksInto) {
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    hand.table.GT = '#';
    hand.table.mixedGameTypeName = "Mixed games";
    for (vztest::CRecordedState& s : hand.states) {
        auto pineapple =
            std::make_shared<CClientGameState>(dynamic_cast<const CClientGameState&>(*s.state));
        pineapple->gameType = 'J';
        s.state = pineapple;
    }
    vztest::storeHand(*model, hand);
    // Opening walks the table's history up to its newest state.
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    const gui::CTableGraphicsDataBase* before = window->graphicsData();
    vztest::processUntil([&] { return window->graphicsData() != before; });
    ASSERT_NE(window->graphicsData(), before) << "the form is built again for the new game";
    EXPECT_EQ(window->gameData()->tableInfo.GT, 'J');
    EXPECT_EQ(window->gameData()->gameParameters.gameType, 'J');
    CStringUtf8 text;
    window->getText(text);
    EXPECT_NE(text.find(enumConverter(EEnumConverter::GameType).byValue('J').text), -1)
        << text.c_str();
    ASSERT_TRUE(window->drawHint().window().isCreated());
    window->drawHint().window().getText(text);
    EXPECT_STREQ(text.c_str(), window->getString("dlg.table.draw-hint-pineapple").c_str());

    const gui::CTableGraphicsDataBase* rebuilt = window->graphicsData();
    vztest::settle();
    EXPECT_EQ(window->graphicsData(), rebuilt) << "one rebuild for one switch";
    window->gameData()->resetCursorToStart(hand.states.front().state->gameId);
    window->walk().moveToNextStep(false);
    vztest::settle();
    EXPECT_EQ(window->graphicsData(), rebuilt) << "the same game again rebuilds nothing";
    window->destroyWindow();
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

// The poker scene with its grid of the cards still to come in sight.
class LeavedCardsScene : public gui::CTableGraphicsScene {
public:
    using CTableGraphicsScene::CTableGraphicsScene;
    std::size_t leavedCards() const { return m_leavedCardItems.size(); }
};

class LeavedCardsProbe : public ProbeTableDialog {
public:
    using ProbeTableDialog::ProbeTableDialog;
    std::size_t leavedCards() const {
        auto* grid = dynamic_cast<const LeavedCardsScene*>(scene());
        return grid ? grid->leavedCards() : 0;
    }

protected:
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override {
        return std::make_unique<LeavedCardsScene>(m_graphics.get(), this, this,
                                                  binding().modelParts().tablesStore);
    }
};

// At an open-face table the grid of the cards still to come follows the player's option from
// the first form on, and a change of it shows or takes the grid away at once.
TEST_F(TableWindowTest, TheCardsStillToComeFollowThePlayersOption) {
    const CTableInfoPermanent table = cashTable(99, 'F');
    auto window = std::make_unique<LeavedCardsProbe>(model.get(), pump.get(), nullptr, table);
    window->setDeleteWhenFinished(false);
    window->setOption(gui::goAnimation, false);
    window->openTable(table, 0, false);
    window->createTopLevel(nullptr);
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->leavedCardsMatrix.isEmpty());
    ASSERT_EQ(window->chineseLeavedCardsDisplayOption(), 1);
    EXPECT_EQ(data->chineseLeavedCardsDisplayOption, 1);

    window->gameData()->drawingState = twoPlayersShowingCards(41);
    window->walk().onDrawingGameStateChanged(false);
    EXPECT_EQ(window->leavedCards(), 49u) << "the three cards seen leave the grid";

    window->setChineseLeavedCardsDisplayOption(0);
    EXPECT_EQ(data->chineseLeavedCardsDisplayOption, 0);
    EXPECT_EQ(window->leavedCards(), 0u);
    window->setChineseLeavedCardsDisplayOption(1);
    EXPECT_EQ(window->leavedCards(), 49u);
    window->destroyWindow();
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

// The recorded hold'em hand replayed at a mixed table as a hand of another game.
vztest::CRecordedHand mixedTableHand(std::int32_t letter) {
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    hand.table.GT = '#';
    hand.table.mixedGameTypeName = "Mixed games";
    for (vztest::CRecordedState& s : hand.states) {
        auto state =
            std::make_shared<CClientGameState>(dynamic_cast<const CClientGameState&>(*s.state));
        state->gameType = letter;
        s.state = state;
    }
    return hand;
}

// What the window decides by the game: a mixed table's record says only '#', so every check
// goes by the game of the hand the walk reached. A draw game holds its draw back until cards
// are chosen, and pineapple its Discard until the card to throw is; the other games let it go
// at once; the rebuilt form's level labels name the stakes
// as the hand's game plays them; the insurance odds are those of the hand's game.
TEST_F(TableWindowTest, AMixedTableDecidesByTheGameOfTheHandBeingPlayed) {
    struct Case {
        const char* name;
        std::int32_t letter;
        bool drawWithoutCards;
        const char* blindTitle;
    };
    const Case cases[] = {
        {"2-7 triple draw", 'D', false, "Blinds:"}, {"five-card draw", '1', false, "Blinds:"},
        {"hold'em", 'H', true, "Blinds:"},          {"pineapple", 'J', false, "Blinds:"},
        {"seven-card stud", 'S', true, "Stakes:"},  {"razz", 'R', true, "Stakes:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vztest::CRecordedHand hand = mixedTableHand(c.letter);
        vztest::storeHand(*model, hand);
        auto window = open(hand.table);
        ASSERT_TRUE(window->isCreated()) << window->error;
        const gui::CTableGraphicsDataBase* before = window->graphicsData();
        vztest::processUntil([&] { return window->graphicsData() != before; });
        ASSERT_NE(window->graphicsData(), before) << "the form is built for the hand's game";
        EXPECT_EQ(window->actionButtons().isActionEnabled(forms::pa::kDiscard), c.drawWithoutCards);
        EXPECT_STREQ(window->captions().levelText("/cur_blind_title").c_str(), c.blindTitle);
        EXPECT_EQ(window->insuranceGameType(), c.letter);
        window->destroyWindow();
    }
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindow {

// The all-in and empty-stack colours belong to their texts: once the seat has chips again, or
// is left, its stack text is back in the seat's own money style (colour 0).
TEST_F(TableWindowTest, TheAllInAndEmptyStackColoursGoWithTheirTexts) {
    auto window = open(cashTable(97));
    ASSERT_TRUE(window->isCreated()) << window->error;
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    data.allInTextColor = 0xff112233;
    data.noCashTextColor = 0xff445566;
    struct Step {
        const char* name;
        bool occupied;
        std::int64_t stack;
        std::uint32_t flags;
        scl::ColorWord colour;
    };
    const Step steps[] = {
        {"all in", true, 0, 0x2, 0xff112233},       {"chips again", true, 1500, 0x2, 0},
        {"empty stack", true, 0, 0x0, 0xff445566},  {"rebought", true, 2000, 0x0, 0},
        {"all in again", true, 0, 0x2, 0xff112233}, {"left", false, 0, 0x0, 0},
    };
    auto state = std::make_shared<CClientGameState>(6);
    state->tableState = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CClientSeat& seat = state->seats[3];
        seat = CClientSeat();
        if (step.occupied)
            seat.id = 903;
        seat.stack = step.stack;
        seat.flags = step.flags;
        window->gameData()->drawingState = std::make_shared<CClientGameState>(*state);
        window->seats().parseGraphicData(false);
        EXPECT_EQ(data.seatStackTexts[3].color, step.colour);
        EXPECT_EQ(data.seatStackTexts[3].text.isEmpty(), !step.occupied);
    }
    window->destroyWindow();
}

// The seat's name line: the nick, or the display name where the client shows display names;
// an action text stands in for it while it shows, and goes with a player who leaves.
TEST_F(TableWindowTest, SeatNamesFollowTheDisplayNameSwitchAndAnEmptySeatShowsNoAction) {
    auto window = open(cashTable(98));
    ASSERT_TRUE(window->isCreated()) << window->error;
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableState = 1;
    CClientSeat& seat = state->seats[2];
    seat.id = 902;
    seat.stack = 1500;
    seat.nk = "Nick";
    seat.dn = "Display\nName";
    const auto draw = [&] {
        window->gameData()->drawingState = std::make_shared<CClientGameState>(*state);
        window->seats().parseGraphicData(false);
    };
    for (const bool alternative : {false, true}) {
        SCOPED_TRACE(alternative);
        model->session().alternativeTexts = alternative;
        draw();
        EXPECT_EQ(data.seatNickTexts[2], alternative ? "Display Name" : "Nick");
    }
    seat.dn = "";
    draw();
    EXPECT_EQ(data.seatNickTexts[2], "Nick");
    model->session().alternativeTexts = false;

    // A fold on display, then the player leaves before the text has aged away.
    CAnimationEvent fold;
    fold.type = anim::kPlayerAction;
    fold.seatIdx = 2;
    fold.action = 1;
    window->walk().prepareAnimation(fold);
    draw();
    EXPECT_EQ(data.seatActions[2].action, 1);
    EXPECT_TRUE(data.seatNickTexts[2].isEmpty());
    state->seats[2] = CClientSeat();
    draw();
    EXPECT_EQ(data.seatActions[2].action, 0);
    EXPECT_TRUE(data.seatActions[2].text.isEmpty());
    EXPECT_EQ(window->gameData()->seatActionMarks[2].first, 0);
    window->destroyWindow();
}

}  // namespace vztest::tablewindow
