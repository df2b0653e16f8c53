// The Chinese table's confirm, stand-up and sit-out buttons and a draw game's draws-left label:
// when they show, what they say and what the confirm button tells the room.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/window/PokerBatchControls.h"
#include "table/window/TableAwayState.h"
#include "tests/table/poker_actions_fixture.h"

namespace poker_batch_controls_test {

using namespace pokertest;

// The player's word that he plays the coming Chinese batch goes to the room as its command,
// also while another command of the window still waits for its answer.
TEST_F(PokerActionsTest, ConfirmingPlayTellsTheRoom) {
    open(0, 'N', 0, 'N');
    game.clearReceived();
    model->tableRequests().requestPlayerGameCommand(m_tableId, 0, 11, window.get());
    ASSERT_EQ(game.waitForType(keys::PlayerCommand::command.typeId, 1).size(), 1u);
    window->batchControls().confirmPlaying();
    const auto sent = game.waitForType(keys::PlayerCommand::command.typeId, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message->get(keys::PlayerCommand::command), 14);
    EXPECT_EQ(sent[1].message->get(keys::PlayerCommand::tableId), m_tableId);
}

// At a Chinese table Stand up and Sit out show between the player's hands, with their
// captions, and with the question whether he plays the coming batch; not while he plays, sits
// out, is away or has his seat held, nor to a watcher.
TEST_F(PokerActionsTest, ChineseSeatButtonsShowBetweenThePlayersHands) {
    open(0, 'N', 0, 'N');
    window->show(true);
    draw(Turn{{21}});
    const auto base = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    const struct {
        const char* name;
        std::int32_t tableState;
        std::uint32_t flags;
        bool seated;
        bool shown;
    } cases[] = {
        {"between hands", 0, 0, true, true},
        {"asked to confirm the batch", 0, 1u << 25, true, true},
        {"playing a hand", 1, 0x2, true, false},
        {"folded out of the hand", 1, 0x2 | 0x8, true, true},
        {"sitting out", 0, 0x1, true, false},
        {"seat held", 0, 0x80, true, false},
        {"away", 0, 0x100, true, false},
        {"watching", 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<CClientGameState>(*base);
        state->tableState = c.tableState;
        state->chineseBatch = 0;
        state->seats[0].flags = c.flags;
        state->clientIdx = c.seated ? 0 : kNoSeat;
        window->gameData()->drawingState = state;
        window->awayState().updateStandUpButton();
        EXPECT_EQ(!window->commonControls().standUpButton().window().isHidden(), c.shown);
        EXPECT_EQ(!window->commonControls().sitOutButton().window().isHidden(), c.shown);
        // Shown, each says what it does.
        CStringUtf8 standUp, sitOut;
        window->commonControls().standUpButton().window().getText(standUp);
        window->commonControls().sitOutButton().window().getText(sitOut);
        EXPECT_STREQ(standUp.c_str(), "Stand up");
        EXPECT_STREQ(sitOut.c_str(), "Sit out");
    }
}

// Stand up asks first at a poker table; at a Chinese table, where the batch's buttons govern it,
// the click stands the player up unasked.
TEST_F(PokerActionsTest, StandUpAsksFirstExceptAtAChineseTable) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const struct {
        const char* name;
        std::int32_t letter;
        bool asked;
    } cases[] = {{"hold'em", 'H', true}, {"Chinese", 'N', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(0, 'N', 0, c.letter);
        window->show(true);
        draw(Turn{{21}});
        auto state = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        state->tableState = 0;
        state->chineseBatch = 0;
        state->seats[0].flags = 0;
        state->clientIdx = 0;
        window->gameData()->drawingState = state;
        window->awayState().updateStandUpButton();
        ASSERT_TRUE(window->commonControls().standUpButton().window().isEnabled());
        game.clearReceived();
        window->boxes.clear();
        window->onButtonClicked(&window->commonControls().standUpButton());
        const auto standUpType = keys::LeaveTableWithoutUnsubsribe::tableId.typeId;
        if (c.asked) {
            ASSERT_EQ(window->boxes.size(), 1u);
            EXPECT_EQ(window->boxes[0].text,
                      window->getString("confirmation-message.table.standup").c_str());
            window->boxes[0].callback(scl::kModalYes, false);
        } else {
            EXPECT_TRUE(window->boxes.empty());
        }
        const auto sent = game.waitForType(standUpType, 1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message->get(keys::LeaveTableWithoutUnsubsribe::tableId), m_tableId);
    }
}

// A draw game's label counts the draws left while the hand is dealt; once no draw is ahead the
// stand-pat box is unticked and hidden, while a draw ahead leaves it as the player set it.
TEST_F(PokerActionsTest, NoDrawAheadTakesTheStandPatBoxAway) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'P', 0, 'K');
    window->show(true);
    const struct {
        const char* name;
        bool drewThisRound;
        const char* label;
        bool standPatKept;
    } cases[] = {
        {"the draw still ahead", false, "1 draw left", true},
        {"the only draw taken", true, "0 draws left", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Turn turn{{1, 3, 9}};
        turn.round = 2;
        draw(turn);
        auto state = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        if (c.drewThisRound)
            state->seats[state->clientIdx].flags |= seat_flags::kDrewThisRound;
        window->gameData()->drawingState = state;
        scl::ICheckBox* standPat =
            window->actionBoxes().box(forms::CPokerActionAreaIds::kStandPatBox);
        ASSERT_NE(standPat, nullptr);
        standPat->window().show(true);
        standPat->setChecked(true, false);
        window->batchControls().updateDrawsLeft();
        EXPECT_EQ(standPat->window().isVisible(), c.standPatKept);
        EXPECT_EQ(standPat->isChecked(), c.standPatKept);
        scl::IWindow& label = window->batchControls().drawsLeftLabel().window();
        ASSERT_TRUE(label.isVisible());
        EXPECT_STREQ(label.text().c_str(), c.label);
    }
    // Not a draw game: no label.
    window->destroyWindow();
    open(0, 'P', 0, 'H');
    window->show(true);
    draw(Turn{{1, 3, 9}});
    window->batchControls().updateDrawsLeft();
    EXPECT_FALSE(window->batchControls().drawsLeftLabel().window().isVisible());
}

}  // namespace poker_batch_controls_test
