// The away state of a table window: the back buttons over the program's table windows, the
// return at every table and the seat the room holds for the player.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/managers/SkinsManagers.h"
#include "table/window/TableAwayState.h"
#include "tests/table/base_skins.h"
#include "tests/table/poker_actions_fixture.h"
#include "tests/table/table_window_room_fixture.h"

namespace {

using namespace pokertest;

// Away at one table and ticked to sit out at another: the back-at-every-table button shows,
// and its click brings him back where he is away and unticks the other table's box, which
// would otherwise send him away there once the hand is over.
TEST_F(PokerActionsTest, BackAtEveryTableCountsAndUnticksTheTablesTickedToSitOut) {
    cc::CAppManager manager(nullptr);
    QTemporaryDir folder;
    std::unique_ptr<PokerWindow> ticked;
    const std::uint32_t first = m_tableId + 1;
    const auto closeWindows = [&](void*) {
        for (std::unique_ptr<PokerWindow>* open : {&ticked, &window})
            if (*open) {
                (*open)->destroyWindow();
                open->reset();
            }
        registry = nullptr;
        for (const std::uint32_t table : {first, first + 1})
            gui::tableSkinsManagers().removeManager(table);
    };
    const std::unique_ptr<void, decltype(closeWindows)> closing(&manager, closeWindows);
    for (const std::uint32_t table : {first, first + 1})
        vztest::useEditedTableSkin(
            folder.path(), table,
            vztest::addedNode("<btnbackanywhere><pos x=\"540\" y=\"662\" w=\"120\" h=\"28\"/>"
                              "<img src=\"button.png\"/><font size=\"9\"/></btnbackanywhere>",
                              "btnback"));
    registry = &manager.appDialogs();
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}});
    ASSERT_TRUE(window->commonControls().sitOutBox().window().isCreated());
    window->commonControls().sitOutBox().setChecked(true, false);
    ticked = std::move(window);

    open();
    window->show(true);
    ASSERT_TRUE(window->awayState().backAnywhereButton().window().isCreated());
    auto away = turnState(Turn{}, 900);
    away->seats[0].flags = 0x1;
    away->activeIdx = 1;
    window->gameData()->drawingState = away;
    EXPECT_FALSE(window->awayState().updateAwayState());
    EXPECT_FALSE(window->awayState().backButton().window().isHidden());
    EXPECT_FALSE(window->awayState().backAnywhereButton().window().isHidden());

    game.clearReceived();
    window->awayState().backAnywhereButton().click();
    const auto back = game.waitForType(17, 1, std::chrono::milliseconds(5000));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].message->get(keys::ReturnFromAway::tableId), g_tableId);
    EXPECT_FALSE(ticked->commonControls().sitOutBox().isChecked());
}

// A seat the room holds for the player (flag 0x100) while the window sees him away from it is
// asked back once, for his own entry's seat only, and never while he sits in the room's state.
TEST_F(PokerActionsTest, TheHeldSeatOfTheWindowsEntryIsAskedBackOnce) {
    struct Case {
        const char* name;
        std::uint32_t ownFlags;   // the flags of seat 3, the player's at entry 0
        std::uint32_t clientIdx;  // where the room's state seats the client
        std::int32_t askedSeat;   // -1: no seat asked for
    };
    const Case cases[] = {
        {"held for this entry", 0x100 | 0x2, kNoSeat, 3},
        {"only another entry's seat held", 0x2, kNoSeat, -1},
        {"seated in the room's state", 0x100 | 0x2, 3, -1},
    };
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    std::uint32_t gameId = 7000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        auto latest = turnState(Turn{}, ++gameId);
        latest->clientIdx = c.clientIdx;
        latest->seats[0].id = kPlayer + 5;
        // The player's other entry at this table: its seat is held too, but not this window's.
        latest->seats[2].id = kPlayer;
        latest->seats[2].pei = 1;
        latest->seats[2].flags = 0x100 | 0x2;
        latest->seats[3].id = kPlayer;
        latest->seats[3].pei = 0;
        latest->seats[3].flags = c.ownFlags;
        model->tablesStore().addGameKey(m_tableId, gameId, 0);
        model->gamesStore().appendGameState({}, *latest);
        game.clearReceived();
        window->awayState().reclaimHeldSeat();
        window->awayState().reclaimHeldSeat();  // the first is still on its way
        const auto asked =
            game.waitForType(cdm::mtSitDown, c.askedSeat < 0 ? 1 : 2,
                             std::chrono::milliseconds(c.askedSeat < 0 ? 300 : 1000));
        if (c.askedSeat < 0) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].message->get(keys::SitDown::seatIdx), c.askedSeat);
            EXPECT_EQ(asked[0].message->get(keys::SitDown::playerEntryIdx), 0u);
            EXPECT_EQ(asked[0].message->get(keys::SitDown::tableId), m_tableId);
        }
        window->destroyWindow();
        window.reset();
    }
}

// Gone away, the back button not shown yet: the wait-BB box is made usable. Once the back button
// shows, while a return is on its way on either connection, or when he is not away, the box is
// left as it was.
TEST_F(PokerActionsTest, GoingAwayMakesTheWaitBigBlindBoxUsable) {
    struct Case {
        const char* name;
        bool away;
        bool backShownBefore;  // an earlier step showed the back button already
        int returnPendingOn;   // 0 none, else the connection a return of this table waits on
        bool enabled;          // the wait-BB box afterwards
    };
    const Case cases[] = {
        {"gone away", true, false, 0, true},
        {"away, the back button shown before", true, true, 0, false},
        {"not away", false, false, 0, false},
        {"away, a return waits on the game server", true, false, cdm::kGameDispatcher, false},
        {"away, a return waits on the lobby", true, false, cdm::kLobbyDispatcher, false},
    };
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->show(true);
        scl::ICheckBox* waitBigBlind =
            window->actionBoxes().box(forms::CPokerPlayDialog::kWaitBigBlindBox);
        ASSERT_NE(waitBigBlind, nullptr);
        auto state = turnState(Turn{}, 900);
        state->seats[0].flags = c.away ? 0x1 : 0;
        state->activeIdx = 1;
        window->gameData()->drawingState = state;
        if (c.backShownBefore) {
            EXPECT_FALSE(window->awayState().updateAwayState());
            ASSERT_TRUE(window->awayState().backButton().window().isVisible());
        }
        if (c.returnPendingOn == cdm::kGameDispatcher)
            model->tableRequests().requestReturnFromAway(m_tableId, 0, window.get());
        if (c.returnPendingOn == cdm::kLobbyDispatcher) {
            std::unique_ptr<CMessage> back = cdm::newMessage(keys::ReturnFromAway::tableId.typeId);
            back->set(keys::ReturnFromAway::tableId, m_tableId);
            model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                               std::move(back), window.get());
        }
        waitBigBlind->window().setEnabled(false);
        EXPECT_FALSE(window->awayState().updateAwayState());
        EXPECT_EQ(window->awayState().backButton().window().isVisible(),
                  c.away && c.returnPendingOn == 0);
        EXPECT_EQ(waitBigBlind->window().isEnabled(), c.enabled);
        window->destroyWindow();
        window.reset();
    }
}

// Back from away: the sit-out-at-the-next-big-blind tick goes only where no return is left on its
// way afterwards; where the return just sent is on its way, or one was already, the box stays.
TEST_F(PokerActionsTest, BackFromAwayUnticksSitOutAtTheNextBigBlindOnlyWithNoReturnOnItsWay) {
    struct Case {
        const char* name;
        bool away;
        bool everywhere;
        bool returnAlreadyAsked;
        bool returnSent;  // a new ReturnFromAway reaches the room
        bool unticked;    // the box unticked and command 20 sent
    };
    const Case cases[] = {
        {"away, back here", true, false, false, true, false},
        {"away, back everywhere", true, true, false, true, false},
        {"only ticked to sit out, back everywhere", false, true, false, false, true},
        {"away, a return already on its way", true, false, true, false, false},
    };
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->show(true);
        draw(Turn{});
        scl::ICheckBox* sitOutNext =
            window->actionBoxes().box(forms::CPokerPlayDialog::kSitOutNextBigBlindBox);
        ASSERT_NE(sitOutNext, nullptr);
        window->bigBlindSitOut().setSitOutNextBigBlind(true);
        auto state = turnState(Turn{}, 900);
        state->seats[0].flags = c.away ? 0x1 : 0;
        state->activeIdx = 1;
        window->gameData()->drawingState = state;
        if (c.returnAlreadyAsked)
            model->tableRequests().requestReturnFromAway(m_tableId, 0, window.get());
        ASSERT_TRUE(sitOutNext->isChecked());
        game.waitForType(17, c.returnAlreadyAsked ? 1 : 0, std::chrono::milliseconds(2000));
        game.waitForType(161, 1, std::chrono::milliseconds(2000));
        game.clearReceived();
        window->awayState().returnFromAway(c.everywhere);
        EXPECT_EQ(sitOutNext->isChecked(), !c.unticked);
        const auto back =
            game.waitForType(17, 1, std::chrono::milliseconds(c.returnSent ? 3000 : 300));
        EXPECT_EQ(back.size(), c.returnSent ? 1u : 0u);
        std::vector<std::int32_t> commands;
        for (const auto& got :
             game.waitForType(161, 1, std::chrono::milliseconds(c.unticked ? 3000 : 300)))
            commands.push_back(got.message->get(keys::PlayerCommand::command));
        EXPECT_EQ(commands,
                  c.unticked ? std::vector<std::int32_t>{20} : std::vector<std::int32_t>{});
        window->destroyWindow();
        window.reset();
    }
}

}  // namespace

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, GoingAwayShowsTheBackButtonAndPlaysItsSoundOnce) {
    RecordingSounds sounds;
    openWindow();
    window->setOption(gui::goSound, true);
    auto away = awayState();
    window->gameData()->drawingState = away;
    EXPECT_FALSE(window->awayState().updateAwayState());
    EXPECT_FALSE(window->awayState().updateAwayState());
    EXPECT_FALSE(window->awayState().backButton().window().isHidden());
    ASSERT_EQ(sounds.files.size(), 1u);
    EXPECT_NE(sounds.files[0].find("soft.wav"), std::string::npos) << sounds.files[0];  // "away"

    // Back at the table: the button goes; a window without a seat answers true.
    auto back = std::make_shared<CClientGameState>(*away);
    back->seats[0].flags = 0;
    window->gameData()->drawingState = back;
    EXPECT_FALSE(window->awayState().updateAwayState());
    EXPECT_TRUE(window->awayState().backButton().window().isHidden());
    window->gameData()->drawingState = std::make_shared<CClientGameState>(6);
    EXPECT_TRUE(window->awayState().updateAwayState());
    EXPECT_EQ(sounds.files.size(), 1u);
}

}  // namespace vztest::tablewindowroom
