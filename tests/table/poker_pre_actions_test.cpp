// The poker window's pre-action boxes against a game room: the decision a ticked box plays when
// the turn comes, the texts and amounts the boxes show while others act, their giving way to a
// prize-sharing offer, and the record that carries the boxes' states to another table.

#include <gtest/gtest.h>

#include "config/MiniConfig.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "table/window/PokerOptionBoxRules.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;

TEST_F(PokerActionsTest, APreselectedBoxPlaysWhenTheTurnComes) {
    using P = forms::CPokerPlayDialog;
    struct Case {
        const char* name;
        int box;
        Turn waiting;  // another seat acts: the boxes show
        std::set<std::int32_t> offered;
        std::int32_t played;  // 0: nothing
    };
    const Case cases[] = {
        {"check/fold checks when free",
         P::kCheckFoldBox,
         Turn{{}, 0, 200, 1000, 100, 0, 5000, 0, 0},
         {1, 2, 8},
         2},
        {"fold folds", P::kFoldBox, Turn{}, {1, 3, 9}, 1},
        {"call any calls", P::kCheckCallAnyBox, Turn{}, {1, 3, 9}, 3},
        {"a named call calls", P::kCheckCallBox, Turn{}, {1, 3, 9}, 3},
        {"bet/raise raises", P::kBetRaiseBox, Turn{}, {1, 3, 9}, 9},
        {"bet/raise with only a call offered plays nothing", P::kBetRaiseBox, Turn{}, {1, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        Turn waiting = c.waiting;
        waiting.actions = {};
        draw(waiting);
        // Another seat is to act: the pre-action boxes are offered.
        auto other = turnState(waiting, m_gameId);
        other->activeIdx = 1;
        other->flags |= state_flags::kA;
        model->gamesStore().appendGameState({}, *other);
        window->gameData()->drawingState = other;
        window->preActions().update();
        scl::ICheckBox* box = window->actionBoxes().box(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->window().isVisible());
        box->click();
        EXPECT_TRUE(box->isChecked());
        // The turn comes.
        Turn mine = c.waiting;
        mine.actions = c.offered;
        auto turn = turnState(mine, m_gameId);
        model->gamesStore().appendGameState({}, *turn);
        window->gameData()->drawingState = turn;
        EXPECT_EQ(window->preActions().playPreselected(), c.played != 0);
        auto sent =
            nextPlayEx(c.played ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        ASSERT_EQ(sent != nullptr, c.played != 0);
        if (sent) {
            EXPECT_EQ(sent->get(keys::PlayEx::action), c.played);
            EXPECT_FALSE(window->actionBoxes().box(c.box)->isChecked());
        }
        window->destroyWindow();
    }
}

TEST_F(PokerActionsTest, PreActionTextsFollowTheBets) {
    using P = forms::CPokerPlayDialog;
    open();
    struct Case {
        const char* name;
        std::int64_t maxBet;
        std::int64_t bet;
        std::int64_t stack;
        std::string call;
        int mode;
        bool raiseShown;
    };
    const auto text = [&](const char* key, std::int64_t value) {
        return std::string(
                   formatWithArg1(window->getString(key), CStringUtf8(amount(value).c_str()))
                       .c_str()) +
               "\n";
    };
    const std::string allIn = window->graphicsData()->allInText(*window).c_str();
    const Case cases[] = {
        {"nothing bet: check", 0, 0, 5000,
         std::string(window->getString("dlg.table.chkcheck").c_str()) + "\n", 1, true},
        {"a bet to call", 300, 100, 5000, text("dlg.table.chkcall", 200), 2, true},
        {"a call of the whole stack", 3000, 0, 800, allIn + " " + amount(800) + "\n", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turn waiting{{}, 0, 200, 1000, 100, c.bet, c.stack, 0, c.maxBet};
        auto other = turnState(waiting, ++m_gameId);
        other->activeIdx = 1;
        other->flags |= state_flags::kA;
        other->seats[1].bet = c.maxBet;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *other);
        window->gameData()->drawingState = other;
        window->preActions().update();
        EXPECT_EQ(window->actionBoxes().box(P::kCheckCallBox)->window().text().c_str(), c.call);
        EXPECT_EQ(window->preActions().checkCallMode(), c.mode);
        EXPECT_EQ(window->actionBoxes().box(P::kBetRaiseBox)->window().isVisible(), c.raiseShown);
    }
    // A check/fold ticked before a bet becomes a fold.
    window->actionBoxes().box(P::kCheckFoldBox)->setChecked(true, false);
    drawOthersTurn(Turn{{}, 0, 200, 1000, 100, 0, 5000, 0, 400});
    EXPECT_FALSE(window->actionBoxes().box(P::kCheckFoldBox)->isChecked());
    EXPECT_TRUE(window->actionBoxes().box(P::kFoldBox)->isChecked());
}

// While the players of a tournament may agree to share the prize the pre-action boxes give way
// to the sharing controls, and come back once the offer is gone.
TEST_F(PokerActionsTest, APrizeSharingOfferHidesThePreActionBoxes) {
    using P = forms::CPokerPlayDialog;
    constexpr std::uint32_t kTournament = 7702;
    CTournamentInfoEx tournament;
    tournament.id = kTournament;
    tournament.state = 'R';
    tournament.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(tournament);
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'N', kTournament);
    ASSERT_NE(window->actionBoxes().box(P::kSharePrizeBox), nullptr);
    for (const bool offered : {false, true, false}) {
        SCOPED_TRACE(offered);
        cdm::CTournamentEntryStatus status;
        status.sharedPrizeAvaliable = offered;
        model->tournamentsStore().setEntryStatus(kTournament, 0, status);
        window->rebuyArea().updatePrizeSharing();
        drawOthersTurn(Turn{{}, 0, 200, 1000, 100, 0, 5000, 0, 400});
        EXPECT_EQ(window->actionBoxes().box(P::kCheckCallBox)->window().isVisible(), !offered);
        EXPECT_EQ(window->actionBoxes().box(P::kFoldBox)->window().isVisible(), !offered);
        EXPECT_EQ(window->actionBoxes().box(P::kSharePrizeBox)->window().isVisible(), offered);
    }
}

TEST_F(PokerActionsTest, TheCheckBoxRecordCarriesToAnotherTable) {
    using P = forms::CPokerPlayDialog;
    open();
    draw(Turn{{}});
    window->actionBoxes().box(P::kFoldBox)->setChecked(true, false);
    window->actionBoxes().box(P::kCheckCallBox)->setChecked(false, false);
    P::CheckBoxRecord record{};
    window->commonControls().saveCheckBoxStates(record);
    EXPECT_EQ(record[10], 1);
    EXPECT_EQ(record[12], 0);
    const cc::AutoActionStates states = window->autoActions().getAutoActionStates();
    window->destroyWindow();

    open();
    draw(Turn{{}});
    EXPECT_FALSE(window->actionBoxes().box(P::kFoldBox)->isChecked());
    window->autoActions().setAutoActionStates(states);
    EXPECT_TRUE(window->actionBoxes().box(P::kFoldBox)->isChecked());
    EXPECT_FALSE(window->actionBoxes().box(P::kCheckCallBox)->isChecked());
}

// A player sitting out is offered none of the options that post or play for him: neither the
// next big blind's sit-out, the blind, the wait for the big blind, the muck, the ante nor run it
// twice; the same seat present is offered the blind.
TEST_F(PokerActionsTest, APlayerSittingOutIsOfferedNoPostingOrPlayingOption) {
    using P = forms::CPokerPlayDialog;
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'U', 0, 'H');
    window->show(true);
    for (const bool away : {true, false}) {
        SCOPED_TRACE(away ? "sitting out" : "present");
        auto state = turnState(Turn{}, 700 + (away ? 1 : 0));
        state->tableState = 0;
        state->activeIdx = 1;
        state->seats[0].flags = away ? seat_flags::kSittingOut : 0;
        state->seats[0].cards = CCardsSet();
        window->gameData()->drawingState = state;
        window->optionBoxRules().update();
        for (const int id : {P::kSitOutNextBigBlindBox, P::kBlindBox, P::kWaitBigBlindBox,
                             P::kMuckBox, P::kAnteBox, P::kRunItTwiceBox}) {
            scl::ICheckBox* box = window->actionBoxes().box(id);
            if (away)
                EXPECT_FALSE(box && box->window().isVisible()) << id;
        }
        ASSERT_NE(window->actionBoxes().box(P::kBlindBox), nullptr);
        EXPECT_EQ(window->actionBoxes().box(P::kBlindBox)->window().isVisible(), !away);
    }
}

// A click on the wait-for-big-blind box: the line under it says "on" only while the box waits,
// shown and ticked with the room's wait on; a box still ticked where the room has turned the
// wait off, or hidden, tells that nothing waits.
TEST_F(PokerActionsTest, TheWaitForBigBlindLineSaysWhetherTheBoxWaits) {
    using P = forms::CPokerPlayDialog;
    const struct {
        const char* name;
        bool roomWaits;
        bool ticked;
        bool shown;
        const char* line;
    } cases[] = {
        {"waiting", true, true, true, "dlg.table.label-wait-bb-help.on"},
        {"unticked", true, false, true, "dlg.table.label-wait-bb-help.off"},
        {"the room's wait turned off", false, true, true, "dlg.table.label-wait-bb-help.off"},
        {"hidden", true, true, false, "dlg.table.label-wait-bb-help.off"},
    };
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->clientConfig().loadText(
            CStringUtf8("<mini-config><property-bool name=\"WaitBBActionEnabled\" value=\"") +
            (c.roomWaits ? "true" : "false") +
            "\"/><custom-options/><rate-table/><spin-prize-table/></mini-config>");
        open();
        window->show(true);
        auto state = turnState(Turn{}, 800);
        state->activeIdx = 1;
        window->gameData()->drawingState = state;
        scl::ICheckBox* wait = window->actionBoxes().box(P::kWaitBigBlindBox);
        ASSERT_NE(wait, nullptr);
        wait->window().show(c.shown);
        wait->setChecked(c.ticked, false);
        EXPECT_TRUE(window->optionBoxRules().onBoxClicked(*wait));
        EXPECT_EQ(window->optionBoxRules().isWaitForBigBlindActive(),
                  c.roomWaits && c.ticked && c.shown);
        EXPECT_STREQ(window->optionBoxRules().waitBigBlindHelp().window().text().c_str(),
                     window->getString(c.line).c_str());
        window->destroyWindow();
    }
    model->clientConfig().loadText(
        "<mini-config><property-bool name=\"WaitBBActionEnabled\" value=\"true\"/>"
        "<custom-options/><rate-table/><spin-prize-table/></mini-config>");
}

}  // namespace
