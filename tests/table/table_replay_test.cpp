// The replay window over a recorded hand: its controls, the four speeds, a game shown at its
// result, playing state by state on the step timer, the step-by-step pause and stop, single
// states back and on, the previous and next games past empty ones and the room asked for one
// the client lacks, the previous-hand link (screenshot under build/screenshots).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "../services/notification_test_support.h"
#include "app/manager/TableWindow.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/managers/SkinsStartup.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/TableReplayDialog.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/base_skins.h"

namespace {

using namespace Zevaz;
using forms::CTableReplayDialog;

class TableReplayTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    std::unique_ptr<CTableReplayDialog> open(const CTableInfoPermanent& table) {
        auto window = std::make_unique<CTableReplayDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, true);
        window->createTopLevel(nullptr);
        return window;
    }
};

TEST_F(TableReplayTest, SpeedsAreFourPeriods) {
    const int expected[] = {1500, 1000, 750, 500};
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(forms::replayPeriodOfSpeed(position), expected[position]);
    EXPECT_EQ(forms::replayPeriodOfSpeed(4), 0);
    EXPECT_EQ(forms::replayPeriodOfSpeed(-1), 0);
}

TEST_F(TableReplayTest, PlaysPausesAndStops) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    EXPECT_TRUE(window->isReplay());
    // A window opens at the middle speed without changing the shared period.
    forms::setReplayStepPeriod(750);
    EXPECT_EQ(window->speedSlider().value(), 1);
    window->onTrackBarChanged(&window->speedSlider(), 3);
    EXPECT_EQ(forms::replayStepPeriod(), 500);
    window->onTrackBarChanged(&window->speedSlider(), 0);
    EXPECT_EQ(forms::replayStepPeriod(), 1500);

    const std::uint32_t game = hand.states.back().state->gameId;
    ASSERT_TRUE(window->loadGame(game));
    EXPECT_EQ(window->shownGame(), game);
    window->refresh();
    EXPECT_TRUE(window->button(CTableReplayDialog::kPlay).window().isEnabled());
    EXPECT_FALSE(window->button(CTableReplayDialog::kStop).window().isEnabled());

    // Playing: each end of a state waits for the step timer.
    window->play();
    EXPECT_TRUE(window->isPlaying());
    EXPECT_NE(window->findTimer(CTableReplayDialog::kStepTimer), nullptr);
    window->refresh();
    EXPECT_TRUE(window->button(CTableReplayDialog::kPause).window().isVisible());
    const auto position = [&] {
        const auto& cursor = window->gameData()->historyCursor;
        return std::make_pair(cursor.stateIndex, cursor.eventIndex);
    };
    const auto before = position();
    window->onTimer(window->findTimer(CTableReplayDialog::kStepTimer));
    EXPECT_NE(position(), before);

    // Step by step: the end of the next state pauses.
    window->stepByStepBox().setChecked(true, false);
    window->onTimer(window->findTimer(CTableReplayDialog::kStepTimer));
    vztest::settle();
    EXPECT_FALSE(window->isPlaying());
    window->refresh();
    EXPECT_TRUE(window->button(CTableReplayDialog::kPlay).window().isVisible());

    window->show(true);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_replay_window.png"));

    window->stop();
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->shownGame(), game);
    window->destroyWindow();
}

// Previous and next game move between the table's stored games of the entry; neither is
// offered past the first or the last game.
TEST_F(TableReplayTest, PreviousAndNextGameMoveBetweenTheTablesGames) {
    const vztest::CRecordedHand& hand = vztest::tournamentLevelChangeHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t first = hand.states.front().state->gameId;
    const std::uint32_t last = hand.states.back().state->gameId;
    ASSERT_NE(first, last);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    const auto enabled = [&](int id) { return window->button(id).window().isEnabled(); };
    ASSERT_TRUE(window->loadGame(last));
    window->refresh();
    EXPECT_TRUE(enabled(CTableReplayDialog::kPrevious));
    EXPECT_FALSE(enabled(CTableReplayDialog::kNext));
    window->button(CTableReplayDialog::kPrevious).click();
    EXPECT_EQ(window->shownGame(), first);
    window->refresh();
    EXPECT_FALSE(enabled(CTableReplayDialog::kPrevious));
    EXPECT_TRUE(enabled(CTableReplayDialog::kNext));
    window->button(CTableReplayDialog::kNext).click();
    EXPECT_EQ(window->shownGame(), last);
    window->destroyWindow();
}

// A replayed game plays to its own end and stays there, ready to play again from its start;
// it does not run on into the table's later games.
TEST_F(TableReplayTest, AReplayedGameEndsOnItsOwnLastState) {
    const vztest::CRecordedHand& hand = vztest::tournamentLevelChangeHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t first = hand.states.front().state->gameId;
    ASSERT_NE(first, hand.states.back().state->gameId);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    ASSERT_TRUE(window->loadGame(first));
    window->play();
    ASSERT_TRUE(window->isPlaying());
    for (int step = 0; step < 1000 && window->isPlaying(); ++step) {
        scl::CTimer* timer = window->findTimer(CTableReplayDialog::kStepTimer);
        if (!timer)
            break;
        window->onTimer(timer);
        vztest::settle();
    }
    EXPECT_EQ(window->shownGame(), first);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->findTimer(CTableReplayDialog::kStepTimer), nullptr);
    window->refresh();
    EXPECT_TRUE(window->button(CTableReplayDialog::kPlay).window().isEnabled());
    EXPECT_FALSE(window->button(CTableReplayDialog::kStop).window().isEnabled());
    window->destroyWindow();
}

// The move clock of the seat to act runs only while the replay plays; a loaded or stopped
// replay stands still.
TEST_F(TableReplayTest, TheMoveClockRunsOnlyWhileTheReplayPlays) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    const auto clockRuns = [&] {
        return window->findTimer(gui::CTableDialogBase::kMoveClockTimer) != nullptr ||
               window->findTimer(gui::CTableDialogBase::kMoveClockSmoothTimer) != nullptr;
    };
    ASSERT_TRUE(window->loadGame(hand.states.back().state->gameId));
    EXPECT_FALSE(clockRuns());
    EXPECT_FALSE(window->graphicsData()->activeSeatBlinkOn);

    // Playing, some state gives a seat its move time; stopped, the clock stands still again.
    window->play();
    bool ran = clockRuns();
    for (int step = 0; step < 1000 && !ran && window->isPlaying(); ++step) {
        scl::CTimer* timer = window->findTimer(CTableReplayDialog::kStepTimer);
        if (!timer)
            break;
        window->onTimer(timer);
        vztest::settle();
        ran = clockRuns();
    }
    ASSERT_TRUE(ran);
    window->stop();
    EXPECT_FALSE(clockRuns());
    EXPECT_FALSE(window->graphicsData()->activeSeatBlinkOn);
    window->destroyWindow();
}

}  // namespace

// The game a replay window shows stays in the games store however many hands the table deals
// after it, until the window goes; then the store's bound drops it.
TEST_F(TableReplayTest, TheShownGameOutlivesTheStoresBoundUntilTheWindowGoes) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t game = hand.states.back().state->gameId;
    CGamesStore& store = model->gamesStore();
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    ASSERT_TRUE(window->loadGame(game));

    // Hands that never get their results: past the bound for unfinished ones too.
    for (std::uint32_t k = 1; k <= CGamesStore::kUnfinishedGamesKeptPerTable + 5; ++k) {
        std::unique_ptr<CClientGameStateBase> later = hand.states.back().state->clone();
        later->gameId = game + k;
        store.appendGameState({}, *later);
    }
    EXPECT_EQ(store.getGameInfo(game).gameId, game) << "the shown game was dropped";
    EXPECT_EQ(store.getGameInfo(game + 1).gameId, 0u);

    window->destroyWindow();
    EXPECT_EQ(store.getGameInfo(game).gameId, 0u) << "the closed window still holds its game";
    window.reset();
}

namespace {

// Games the store knows only by their summary (hands-history rows, no state), listed among
// the table's games of entry 0.
void storeSummaries(cdm::CClientDataModel& model, const std::vector<CHandHistorySummary>& rows) {
    for (const CHandHistorySummary& row : rows) {
        model.gamesStore().applyHandHistory(row);
        model.tablesStore().addGameKey(row.tableId, row.gameId, 0);
    }
}

CHandHistorySummary summaryOf(std::uint32_t gameId, std::uint32_t tableId, const char* start,
                              const char* end) {
    CHandHistorySummary summary;
    summary.gameId = gameId;
    summary.tableId = tableId;
    summary.replayReady = true;
    summary.gameStart = start;
    summary.gameEnd = end;
    return summary;
}

std::int32_t highestTableState(const vztest::CRecordedHand& hand, std::uint32_t gameId) {
    std::int32_t highest = 0;
    for (const vztest::CRecordedState* s : vztest::statesOfGame(hand, gameId))
        highest = std::max(highest, s->state->tableState);
    return highest;
}

// The play buttons carry their tips, and their labels where the skin node asks for the text;
// the lobby button placed for the playing window stays out of a replay that has none of its own.
TEST_F(TableReplayTest, ThePlayButtonsCarryTheirTipsAndLabels) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    struct Case {
        int id;
        const char* label;
        const char* tip;
    };
    const Case cases[] = {
        {CTableReplayDialog::kPlay, "Play", "Play the hand from its start"},
        {CTableReplayDialog::kPause, "Pause", "Pause the replay"},
        {CTableReplayDialog::kStop, "Stop", "Stop and show the hand's result"},
        {CTableReplayDialog::kPrevious, "<<", "Previous hand"},
        {CTableReplayDialog::kNext, ">>", "Next hand"},
        {CTableReplayDialog::kPreviousState, "< Step back", "One step back"},
        {CTableReplayDialog::kNextState, "Step on >", "One step on"},
        {CTableReplayDialog::kRepeat, "Repeat", "Play the hand again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        scl::IWindow& button = window->button(c.id).window();
        ASSERT_TRUE(button.isCreated());
        auto* control = dynamic_cast<scl::IControl*>(&button);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(std::string(control->toolTip().c_str()), c.tip);
        kel::base::CStringUtf8 text;
        button.getText(text);
        EXPECT_EQ(std::string(text.c_str()), c.label);
    }
    ASSERT_TRUE(window->viewLobbyButton().window().isCreated());
    EXPECT_FALSE(window->viewLobbyButton().window().isVisible());
    window->destroyWindow();
}

// At a mixed table the replayed hand's own game rules the window: its rules and the title
// follow the game dealt in that hand, not the mix the table record names.
TEST_F(TableReplayTest, AMixedTablesReplayFollowsTheGameOfTheHand) {
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    hand.table.GT = '#';
    hand.table.mixedGameTypeName = "Mixed hold'em";
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    ASSERT_NE(window->gameData()->gameParameters.gameType, 'H');
    ASSERT_TRUE(window->loadGame(hand.states.back().state->gameId));
    vztest::settle();
    EXPECT_EQ(window->gameData()->gameParameters.gameType, 'H');
    EXPECT_EQ(window->gameData()->tableInfo.GT, 'H');
    kel::base::CStringUtf8 title;
    window->getText(title);
    EXPECT_NE(title.find(enumConverter(EEnumConverter::GameType).byValue('H').text), -1)
        << title.c_str();
    window->destroyWindow();
}

// The registry's look-ups, to see which windows a replay brings forward.
// The option of the open-face grid of the cards still to come reaches the replay's graphics
// data, and a change of it too; a replay itself draws no such grid, whatever the skin holds.
TEST_F(TableReplayTest, TheCardsStillToComeOptionReachesTheReplay) {
    const vztest::CRecordedHand& hand = vztest::chineseFHand();
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    ASSERT_TRUE(window->loadGame(hand.states.back().state->gameId));
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->chineseLeavedCardsDisplayOption, window->chineseLeavedCardsDisplayOption());
    EXPECT_EQ(data->chineseLeavedCardsDisplayOption, 1);
    EXPECT_TRUE(data->leavedCardsMatrix.isEmpty());
    window->setChineseLeavedCardsDisplayOption(0);
    EXPECT_EQ(data->chineseLeavedCardsDisplayOption, 0);
    window->setChineseLeavedCardsDisplayOption(1);
    EXPECT_EQ(data->chineseLeavedCardsDisplayOption, 1);
    window->destroyWindow();
}

class CRecordingRegistry : public gui::CZevazDialogsHolder {
public:
    gui::IZevazDialog* findZevazDialog(const kel::base::CStringUtf8& key, bool activate) override {
        if (activate)
            activated.emplace_back(key.c_str());
        return gui::CZevazDialogsHolder::findZevazDialog(key, activate);
    }
    std::vector<std::string> activated;
};

// Closing a replay brings the live window of its table and entry forward; the step timer of a
// playing replay goes with the window.
TEST_F(TableReplayTest, ClosingBringsTheLiveTableForward) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    CRecordingRegistry registry;
    auto window =
        std::make_unique<CTableReplayDialog>(model.get(), pump.get(), &registry, hand.table);
    window->setDeleteWhenFinished(false);
    window->setOption(gui::goAnimation, false);
    window->openTable(hand.table, 0, true);
    window->createTopLevel(nullptr);
    ASSERT_TRUE(window->isCreated());
    ASSERT_TRUE(window->loadGame(hand.states.back().state->gameId));
    window->play();
    ASSERT_NE(window->findTimer(CTableReplayDialog::kStepTimer), nullptr);
    registry.activated.clear();
    window->onClose(0);
    const std::string live = cc::makeTableDialogKey(false, hand.table.tableId, false, 0).c_str();
    EXPECT_NE(std::find(registry.activated.begin(), registry.activated.end(), live),
              registry.activated.end());
    EXPECT_EQ(window->findTimer(CTableReplayDialog::kStepTimer), nullptr);
    window->destroyWindow();
}

// Amounts in big blinds follow the stakes of the game shown: a game of which the store knows
// no level keeps none of the game shown before it.
TEST_F(TableReplayTest, AGameWithoutALevelKeepsNoneOfTheGameBefore) {
    const vztest::CRecordedHand& hand = vztest::tournamentLevelChangeHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t last = hand.states.back().state->gameId;
    ASSERT_EQ(model->gamesStore().getGameInfo(last).levelInfo.receivedAt, 0);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    CTournamentLevelInfo earlier;
    earlier.bigBlind = 999;
    earlier.smallBlind = 499;
    earlier.receivedAt = 1;
    window->gameData()->levelInfo = earlier;
    ASSERT_TRUE(window->loadGame(last));
    EXPECT_EQ(window->gameData()->levelInfo.bigBlind, 0);
    EXPECT_NE(window->gameData()->currentBigBlind(), 999);
    window->destroyWindow();
}

}  // namespace

// A game opens at its result, with repeat in play's place; play starts it from its beginning.
TEST_F(TableReplayTest, ALoadedGameStandsAtItsResultAndPlaysFromItsStart) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t game = hand.states.back().state->gameId;
    ASSERT_EQ(highestTableState(hand, game), 3) << "the hand reaches its results";
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    ASSERT_TRUE(window->loadGame(game));
    EXPECT_EQ(window->gameData()->drawingState->tableState, 3);
    EXPECT_EQ(window->shownGame(), game);
    EXPECT_FALSE(window->isPlaying());
    window->refresh();
    EXPECT_TRUE(window->button(CTableReplayDialog::kRepeat).window().isVisible());
    EXPECT_FALSE(window->button(CTableReplayDialog::kPlay).window().isVisible());

    window->button(CTableReplayDialog::kRepeat).click();
    EXPECT_TRUE(window->isPlaying());
    EXPECT_LT(window->gameData()->drawingState->tableState, 3) << "play went on from the result";
    EXPECT_EQ(window->shownGame(), game);
    window->refresh();
    EXPECT_FALSE(window->button(CTableReplayDialog::kRepeat).window().isVisible());
    window->destroyWindow();
}

// The results state holds the stacks but no pots: a game loaded at its result still tells who
// won what, each winner's share of the pots the hand gave out (the main pot's winner marked),
// and keeps it when stepped back to the result; a state before the results tells none.
TEST_F(TableReplayTest, AGameAtItsResultTellsWhatEachWinnerTook) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t game = hand.states.back().state->gameId;
    gui::CResultWins expected;
    for (const vztest::CRecordedState& recorded : hand.states)
        for (const CAnimationEvent& event : recorded.events)
            if (event.type == anim::kPotToPlayer && !event.isUncalledBet()) {
                gui::CResultWin& win = expected[static_cast<int>(event.seatIdx)];
                win.amount += event.funds;
                win.mainPot = win.mainPot || event.action == 0;
            }
    ASSERT_GE(expected.size(), 1u);
    ASSERT_EQ(hand.states.back().state->desk.pot(), 0) << "the results empty the pots";
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    ASSERT_TRUE(window->loadGame(game));
    ASSERT_EQ(window->gameData()->drawingState->tableState, 3);
    EXPECT_EQ(window->graphicsData()->resultWins, expected);

    window->button(CTableReplayDialog::kPreviousState).click();
    ASSERT_LT(window->gameData()->drawingState->tableState, 3);
    EXPECT_TRUE(window->graphicsData()->resultWins.empty());
    window->refresh();
    window->button(CTableReplayDialog::kNextState).click();
    ASSERT_EQ(window->gameData()->drawingState->tableState, 3);
    EXPECT_EQ(window->graphicsData()->resultWins, expected);
    window->destroyWindow();
}

// Previous and next state step one stored state back and on and leave the replay paused; the
// step past the last state leaves it ready to play again from the start.
TEST_F(TableReplayTest, StatesStepBackAndOnOneAtATime) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t game = hand.states.back().state->gameId;
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    const auto enabled = [&](int id) {
        window->refresh();
        return window->button(id).window().isEnabled();
    };
    const auto position = [&] {
        const auto& cursor = window->gameData()->historyCursor;
        return std::make_pair(cursor.stateIndex, cursor.eventIndex);
    };
    ASSERT_TRUE(window->loadGame(game));
    const auto result = position();
    EXPECT_TRUE(enabled(CTableReplayDialog::kPreviousState));
    EXPECT_FALSE(enabled(CTableReplayDialog::kNextState)) << "the results are out";
    EXPECT_FALSE(enabled(CTableReplayDialog::kStop));

    // One state back and on again: the result.
    window->button(CTableReplayDialog::kPreviousState).click();
    EXPECT_LT(window->gameData()->drawingState->tableState, 3);
    EXPECT_TRUE(enabled(CTableReplayDialog::kNextState));
    window->button(CTableReplayDialog::kNextState).click();
    EXPECT_EQ(window->gameData()->drawingState->tableState, 3);
    EXPECT_FALSE(enabled(CTableReplayDialog::kNextState));

    // Back to the game's first dealt state, one state a click.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> back;
    for (int step = 0; step < 100 && enabled(CTableReplayDialog::kPreviousState); ++step) {
        window->button(CTableReplayDialog::kPreviousState).click();
        back.push_back(position());
        EXPECT_FALSE(window->isPlaying());
        EXPECT_EQ(window->shownGame(), game);
    }
    ASSERT_GE(back.size(), 2u);
    EXPECT_NE(back.front(), result);
    EXPECT_GT(window->gameData()->drawingState->tableState, 0) << "not back to waiting";
    EXPECT_TRUE(enabled(CTableReplayDialog::kNextState));
    EXPECT_TRUE(enabled(CTableReplayDialog::kStop)) << "paused off the start";
    EXPECT_FALSE(window->button(CTableReplayDialog::kRepeat).window().isVisible());

    // On again through the same states to the result.
    for (std::size_t k = back.size() - 1; k-- > 0;) {
        window->button(CTableReplayDialog::kNextState).click();
        EXPECT_EQ(position(), back[k]);
    }
    for (int step = 0; step < 100 && enabled(CTableReplayDialog::kNextState); ++step)
        window->button(CTableReplayDialog::kNextState).click();
    EXPECT_EQ(window->gameData()->drawingState->tableState, 3);
    window->refresh();
    EXPECT_TRUE(window->button(CTableReplayDialog::kRepeat).window().isVisible());

    // A step while playing pauses the replay.
    window->play();
    ASSERT_TRUE(window->isPlaying());
    window->button(CTableReplayDialog::kNextState).click();
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->findTimer(CTableReplayDialog::kStepTimer), nullptr);
    window->destroyWindow();
}

// Previous and next game pass over the table's games that never ran (no time passed in them,
// no state held); a neighbour known only by its summary is asked of the room, and the window
// stays on its game meanwhile; with only empty games beyond, the shown game stays.
TEST_F(TableReplayTest, NeighboursThatNeverRanArePassedOverAndMissingOnesAsked) {
    const vztest::CRecordedHand& hand = vztest::tournamentLevelChangeHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t first = hand.states.front().state->gameId;
    const std::uint32_t last = hand.states.back().state->gameId;
    ASSERT_NE(first, last);
    const std::uint32_t table = hand.table.tableId;
    // Game ids order the table's games: before the first, a missing game and an empty one
    // next to it; after the last, an empty one.
    const std::uint32_t missing = first - 2;
    const std::uint32_t emptyBefore = first - 1;
    const std::uint32_t emptyAfter = last + 1;
    storeSummaries(*model,
                   {summaryOf(missing, table, "2026-01-02 10:00:00", "2026-01-02 10:01:30"),
                    summaryOf(emptyBefore, table, "2026-01-02 10:02:00", "2026-01-02 10:02:00"),
                    summaryOf(emptyAfter, table, "2026-01-02 10:09:00", "2026-01-02 10:08:59")});
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    const auto asked = [&](std::uint32_t game) {
        return model->pendingRequests().isRequestPendingWith(keys::GetGameReplay::gameId.typeId,
                                                             game, "gameId", 1);
    };

    ASSERT_TRUE(window->loadGame(first));
    window->button(CTableReplayDialog::kPrevious).click();
    EXPECT_EQ(window->shownGame(), first);
    EXPECT_TRUE(asked(missing));
    EXPECT_FALSE(asked(emptyBefore));

    const auto position = [&] {
        const auto& cursor = window->gameData()->historyCursor;
        return std::make_pair(cursor.stateIndex, cursor.eventIndex);
    };
    ASSERT_TRUE(window->loadGame(last));
    const auto end = position();
    window->play();
    window->showAdjacentGame(false);
    EXPECT_EQ(window->shownGame(), last);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(position(), end) << "the game stands at its end again";
    EXPECT_FALSE(asked(emptyAfter));
    window->destroyWindow();
}

// The previous-hand link of the replay moves to the table's previous game; on the first game it
// shows that game again at its result.
TEST_F(TableReplayTest, ThePreviousHandLinkMovesToThePreviousGame) {
    const vztest::CRecordedHand& hand = vztest::tournamentLevelChangeHand();
    vztest::storeHand(*model, hand);
    const std::uint32_t first = hand.states.front().state->gameId;
    const std::uint32_t last = hand.states.back().state->gameId;
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated());
    ASSERT_TRUE(window->loadGame(last));
    scl::IHyperLink& link = window->previousHandLink();
    ASSERT_TRUE(link.linkWindow().isCreated());
    EXPECT_TRUE(link.linkWindow().controlTag().isEmpty()) << "the replay skin places the link";
    EXPECT_TRUE(link.linkWindow().isVisible());
    link.click();
    EXPECT_EQ(window->shownGame(), first);
    window->play();
    link.click();
    EXPECT_EQ(window->shownGame(), first);
    EXPECT_FALSE(window->isPlaying());
    window->destroyWindow();
}

// A pot split between two hands (hi/lo, drawmaha's board and draw) is told by the half each
// seat took, read off the room's win events: a seat whose high hand alone won takes the high
// half, one whose low hand alone won the low half (a hand without a winning low splits
// nothing: the test above). The results label each winner by the half of the main pot he
// took; a side pot's winner is labelled by his pot.
TEST_F(TableReplayTest, ASplitPotTellsTheHalfEachWinnerTook) {
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    std::vector<std::uint32_t> paid;
    for (vztest::CRecordedState& recorded : hand.states) {
        auto& events = recorded.events;
        events.erase(
            std::remove_if(events.begin(), events.end(),
                           [](const CAnimationEvent& e) { return e.type == anim::kPlayerWin; }),
            events.end());
        for (const CAnimationEvent& event : events)
            if (event.type == anim::kPotToPlayer && !event.isUncalledBet() &&
                std::find(paid.begin(), paid.end(), event.seatIdx) == paid.end())
                paid.push_back(event.seatIdx);
    }
    ASSERT_EQ(paid.size(), 2u);
    // The wins go with the showdown, the state before the one paying the pots.
    const auto payout = std::find_if(hand.states.begin(), hand.states.end(), [](const auto& s) {
        return std::any_of(s.events.begin(), s.events.end(), [](const CAnimationEvent& e) {
            return e.type == anim::kPotToPlayer && !e.isUncalledBet();
        });
    });
    ASSERT_NE(payout, hand.states.begin());
    const auto win = [](std::uint32_t seat, const char* high, const char* low) {
        CAnimationEvent event(anim::kPlayerWin);
        event.seatIdx = seat;
        event.highCMnemoU = high;
        event.lowCMnemoU = low;
        return event;
    };
    auto& showdown = std::prev(payout)->events;
    showdown.push_back(win(paid[0], "2P", ""));
    showdown.push_back(win(paid[1], "", "L7"));
    vztest::storeHand(*model, hand);
    const std::uint32_t game = hand.states.back().state->gameId;
    auto window = open(hand.table);
    ASSERT_TRUE(window->loadGame(game));
    ASSERT_EQ(window->gameData()->drawingState->tableState, 3);
    const gui::CPotHalves expected{{static_cast<int>(paid[0]), gui::CPotHalf::kHigh},
                                   {static_cast<int>(paid[1]), gui::CPotHalf::kSecond}};
    EXPECT_EQ(window->gameData()->potHalves(), expected);
    QStringList words;
    for (const std::uint32_t seat : paid) {
        const gui::CResultWin& took = window->graphicsData()->resultWins.at(static_cast<int>(seat));
        EXPECT_EQ(took.half, expected.at(static_cast<int>(seat))) << seat;
        words << (!took.mainPot                       ? "Side pot"
                  : took.half == gui::CPotHalf::kHigh ? "High half"
                                                      : "Low half");
    }
    window->refresh();
    QStringList labels;
    for (QGraphicsItem* item : window->scene()->graphicsScene()->items())
        if (!gui::CTableGraphicsSceneBase::winnerLabelOf(item).isEmpty())
            labels << gui::CTableGraphicsSceneBase::winnerLabelOf(item);
    labels.sort();
    words.sort();
    EXPECT_EQ(labels, words);
    EXPECT_TRUE(labels.contains("High half")) << labels.join(", ").toStdString();
    window->destroyWindow();
}
