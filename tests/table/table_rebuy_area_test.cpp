// A tournament table's rebuy and prize-sharing area at the poker window: the rebuys left and
// the rebuy countdown, the entry's status asked every minute, the automatic rebuy and add-on
// boxes and their commands, and the offer to share the prize (screenshots under
// build/screenshots).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "table/window/TableDialog.h"
#include "table/window/TableTournamentLevel.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;

// At a rebuy tournament's table the entry's status is asked for every minute while the
// tournament runs; the updates of every second do not put the minute off, and the asking
// stops once the tournament is over.
TEST_F(PokerActionsTest, ARunningRebuyTournamentsTableAsksForTheEntryStatusEveryMinute) {
    constexpr std::uint32_t kTournament = 950;
    constexpr int kEntryStatus = 181;
    storeRebuyTournament(kTournament, 6000);
    CTournamentInfoEx running = model->tournamentsStore().getTournamentInfo(kTournament);
    running.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(running);
    open(0, 'N', kTournament);
    draw(Turn{});
    window->rebuyArea().updateRebuyInfo();
    const scl::CTimer* poll = window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer);
    ASSERT_NE(poll, nullptr);
    window->rebuyArea().updateRebuyInfo();
    EXPECT_EQ(window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer), poll);
    // The table asks once as it opens: that ask is in before the minute's is counted.
    ASSERT_EQ(game.waitForType(kEntryStatus, 1).size(), 1u);
    vztest::settle();
    game.clearReceived();
    window->onTimer(window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer));
    const auto asked = game.waitForType(kEntryStatus, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message->get(keys::PlayerInTournamentStatusRequest::tournamentId),
              kTournament);

    CTournamentInfoEx over = model->tournamentsStore().getTournamentInfo(kTournament);
    over.state = 'D';
    model->tournamentsStore().applyTournamentDetails(over);
    window->rebuyArea().updateRebuyInfo();
    EXPECT_EQ(window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer), nullptr);
}

// A rebuy period ending within five minutes takes the countdowns' place with the rebuys
// left; the tournament's offer to share the prize shows who agreed and the player's share
// while he is not to act, and his answer goes to the table as command 15.
TEST_F(PokerActionsTest, RebuyCountdownAndPrizeSharingAtATournamentTable) {
    constexpr std::uint32_t kTournament = 902;
    storeRebuyTournament(kTournament, 6000);
    CTournamentInfoEx tournament = model->tournamentsStore().getTournamentInfo(kTournament);
    tournament.numRebuyAllowed = 3;  // a limited count
    tournament.MT = 'T';
    tournament.gameServerId = kServerId;  // the tournament's tables are played there
    model->tournamentsStore().applyTournamentDetails(tournament);
    cdm::CTournamentEntryStatus status;
    status.rebuyAllowedPersonal = true;
    status.numberOfRebuyAllowed = 2;
    status.secondsToRebuyPeriodEnd = 200;
    status.receivedAt = static_cast<cdm::TournamentTime>(model->tournamentTimeNow());
    status.sharedPrizeAvaliable = true;
    status.sharedPrizeAmount = 7500;
    model->tournamentsStore().setEntryStatus(kTournament, 0, status);
    CTournamentLevelInfo level;
    level.level = 1;
    level.smallBlind = 50;
    level.bigBlind = 100;
    level.levelTime = 900;
    level.breakTime = 1200;
    level.resumeTime = 1500;  // the countdowns far off: the rebuy's wins
    storeLevel(kTournament, level);
    open(0, 'N', kTournament);
    window->show(true);
    Turn waiting{{1, 3, 9}};
    auto state = turnState(waiting, ++m_gameId);
    state->tableId = m_tableId;
    state->activeIdx = 1;                // another player acts
    state->seats[1].flags |= 0x8000000;  // the other player agreed to share
    window->gameData()->drawingState = state;
    window->levelArea().updateStakesTexts();

    ASSERT_TRUE(window->rebuyArea().rebuyTimer().window().isCreated());
    EXPECT_TRUE(window->rebuyArea().rebuyTimer().window().isVisible());
    EXPECT_EQ(std::string(window->rebuyArea().rebuyTimer().window().text().c_str()),
              std::string(formatDurationShort(200, *window).c_str()));
    EXPECT_FALSE(window->levelArea().playTimeLabel().isVisible());
    EXPECT_EQ(std::string(window->rebuyArea().rebuyNumber().window().text().c_str()), "2");

    // The play resuming sooner than the rebuy period ends: its countdown takes the rebuy's
    // place; once every countdown is over, the rebuy's countdown on show keeps it with 0.
    const auto countdowns = [&](std::int64_t resume, std::int64_t rebuyLeft) {
        CTournamentLevelInfo soon = level;
        soon.resumeTime = resume;
        storeLevel(kTournament, soon);
        cdm::CTournamentEntryStatus entry = status;
        entry.secondsToRebuyPeriodEnd = static_cast<std::int32_t>(rebuyLeft);
        entry.receivedAt = static_cast<cdm::TournamentTime>(model->tournamentTimeNow());
        model->tournamentsStore().setEntryStatus(kTournament, 0, entry);
        window->levelArea().updateStakesTexts();
    };
    countdowns(100, 200);
    EXPECT_TRUE(window->levelArea().playTimeLabel().isVisible());
    EXPECT_FALSE(window->rebuyArea().rebuyTimer().window().isVisible());
    countdowns(1500, 200);
    ASSERT_TRUE(window->rebuyArea().rebuyTimer().window().isVisible());
    EXPECT_FALSE(window->levelArea().playTimeLabel().isVisible());
    level.breakTime = 0;
    level.levelTime = 0;
    countdowns(0, 0);
    EXPECT_TRUE(window->rebuyArea().rebuyTimer().window().isVisible());
    EXPECT_EQ(std::string(window->rebuyArea().rebuyTimer().window().text().c_str()),
              std::string(formatDurationShort(0, *window).c_str()));
    countdowns(1500, 200);

    scl::ICheckBox* share = window->actionBoxes().box(forms::CPokerPlayDialog::kSharePrizeBox);
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->window().isVisible());
    EXPECT_EQ(std::string(window->rebuyArea().readyToShare().window().text().c_str()), "1 of 2");
    EXPECT_EQ(std::string(window->rebuyArea().sharePrize().window().text().c_str()),
              std::string(utils::formatFunds(7500, 'T').c_str()));
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(
        window->qtWidget()->grab().toImage().save(dir + "/table_window_tournament_rebuy.png"));

    game.clearReceived();
    share->click();
    auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 15);

    // The player's turn: the offer waits.
    state->activeIdx = 0;
    window->gameData()->timeLeftMs = 15000;
    window->rebuyArea().updatePrizeSharing();
    EXPECT_FALSE(share->window().isVisible());
    EXPECT_EQ(std::string(window->rebuyArea().sharePrize().window().text().c_str()), "");
}

TEST_F(PokerActionsTest, TheAutomaticRebuyBoxesSendTheirCommandsAndAFailurePutsTheBoxBack) {
    constexpr std::uint32_t kTournament = 904;
    storeRebuyTournament(kTournament, 6000);
    CTournamentInfoEx tournament = model->tournamentsStore().getTournamentInfo(kTournament);
    tournament.tournamentFlags = 0x1000 | 0x2000 | 0x4000;  // rebuys, double rebuys, add-on
    tournament.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(tournament);
    cdm::CTournamentEntryStatus status;
    status.rebuyAllowedPersonal = true;
    status.isRebuyPeriodActive = true;
    model->tournamentsStore().setEntryStatus(kTournament, 0, status);
    // The room answers the commands with the code the test sets.
    pump->resume();
    std::atomic<std::int32_t> code{0};
    const vztest::CScopedHandler answering(game, 183, vztest::CTestRoom::answersWithCode(code));
    open(0, 'N', kTournament);
    window->show(true);
    Turn waiting{{1, 3, 9}};
    auto state = turnState(waiting, ++m_gameId);
    state->tableId = m_tableId;
    state->activeIdx = 1;
    window->gameData()->drawingState = state;

    using P = forms::CPokerPlayDialog;
    scl::ICheckBox* rebuy = window->actionBoxes().box(P::kAutoRebuyBox);
    scl::ICheckBox* twice = window->actionBoxes().box(P::kAutoRebuy2xBox);
    scl::ICheckBox* addOn = window->actionBoxes().box(P::kAutoAddOnBox);
    ASSERT_TRUE(rebuy && twice && addOn);
    // Logged out the boxes stay hidden; logged in and seated they show.
    window->rebuyArea().updateRebuyInfo();
    EXPECT_FALSE(rebuy->window().isVisible());
    model->setPlayerId(kPlayer);
    window->rebuyArea().updateRebuyInfo();
    EXPECT_TRUE(rebuy->window().isVisible());
    EXPECT_TRUE(twice->window().isVisible());
    EXPECT_TRUE(addOn->window().isVisible());
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_auto_rebuy.png"));

    const auto clickAndWait = [&](scl::ICheckBox* box, std::uint32_t command) {
        game.clearReceived();
        box->click();
        EXPECT_FALSE(rebuy->window().isEnabled());  // all three wait for the result
        const auto sent = game.waitForType(183);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message->get(keys::TournamentPlayerCommand::command), command);
        EXPECT_EQ(sent[0].message->get(keys::TournamentPlayerCommand::tournamentId), kTournament);
        EXPECT_TRUE(vztest::eventually([&] {
            QCoreApplication::processEvents();
            return rebuy->window().isEnabled();
        }));
    };
    clickAndWait(rebuy, 1);
    EXPECT_TRUE(rebuy->isChecked());
    clickAndWait(twice, 2);  // the double one takes the single one's place
    EXPECT_TRUE(twice->isChecked());
    EXPECT_FALSE(rebuy->isChecked());
    clickAndWait(twice, 3);
    EXPECT_FALSE(twice->isChecked());
    code = 7;  // refused: the clicked box shows the server's choice again
    clickAndWait(addOn, 4);
    EXPECT_FALSE(addOn->isChecked());
    clickAndWait(rebuy, 1);
    EXPECT_FALSE(rebuy->isChecked());

    // The record carried to the next table of the tournament holds the boxes.
    code = 0;
    clickAndWait(twice, 2);
    forms::CPokerPlayDialog::CheckBoxRecord record{};
    window->commonControls().saveCheckBoxStates(record);
    EXPECT_EQ(record[16], 0);
    EXPECT_EQ(record[17], 1);
    EXPECT_EQ(record[18], 0);
    record[16] = 1;
    record[17] = 0;
    game.clearReceived();
    window->commonControls().applyCheckBoxStates(record);
    EXPECT_TRUE(rebuy->isChecked());
    EXPECT_FALSE(twice->isChecked());
    EXPECT_TRUE(game.waitForType(183, 1, std::chrono::milliseconds(50)).empty());
}

}  // namespace
