// The recorded hands sent by a test room as GameState messages, stored by the data model and
// played through the table scene step by step; the pictures go to build/screenshots.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>

#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/scene_shot.h"
#include "tests/table/table_currencies.h"
#include "tests/table/table_skin_rig.h"
#include "tests/table/table_skin_texts.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

// Counts the groups that the scene reports as finished, so a test can tell that animations really
// ran to their end and did not just leave the right final picture.
struct CountingEvents : ITableGraphicsSceneEvents {
    void onAnimationGroupFinished(CTableGraphicsSceneBase*) override { ++finished; }
    int finished = 0;
};

// The using declarations turn inherited members public, so the tests can look at the scene's own
// items without a change to the scene class. They compile only while those members are at least
// protected in the bases.
class Probe : public CTableGraphicsScene {
public:
    using CTableGraphicsScene::CTableGraphicsScene;
    using CTableGraphicsScene::m_chineseResultItems;
    using CTableGraphicsScene::m_rowCombinationTextItems;
    using CTableGraphicsSceneBase::m_potValueItem;
    using CTableGraphicsSceneBase::m_winnerLabelItems;
};

class RummyProbe : public CTableGraphicsSceneRummy {
public:
    using CTableGraphicsSceneRummy::CTableGraphicsSceneRummy;
    using CTableGraphicsSceneRummy::m_clientCardItems;
    using CTableGraphicsSceneRummy::m_finishSlotItem;
    using CTableGraphicsSceneRummy::m_openDeckItem;
};

// Takes the two base types, so the poker and the rummy tests share it. The picture gets its size
// from the table data, not from the test's window.
void screenshot(CTableGraphicsSceneBase& scene, const CTableGraphicsDataBase& data,
                const QString& name) {
    vztest::saveSceneShot(scene.graphicsScene(), data.width(), data.height(), name);
}

// What a table window does with each drawn state before the scene draws it: names, stacks and
// the pot value.
void prepareTexts(CTableGraphicsDataBase& data, const CClientGameStateBase& state) {
    // Both lists are rebuilt at the state's seat count on each call, so an index valid for
    // state.seats is valid here too, and a seat that has been vacated loses its old name and
    // stack.
    data.seatNickTexts.assign(state.seats.size(), kel::base::CStringUtf8());
    data.seatStackTexts.assign(state.seats.size(), CColoredSeatText());
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        if (!state.seats[i].isOccupied())
            continue;
        // A seat without a nick gets one from its index, so seat 2 becomes "Player 2" and the
        // pictures still tell the players apart.
        data.seatNickTexts[i] =
            state.seats[i].nk.isEmpty()
                ? kel::base::CStringUtf8(("Player " + std::to_string(i)).c_str())
                : state.seats[i].nk;
        // The formatting reads tableInfo through data.gameData, so gameData must point to a helper
        // before this function is called.
        data.seatStackTexts[i].text =
            formatTableAmount(state.seats[i].stack, data.gameData->tableInfo, 0, true, false);
    }
    const std::int64_t pot = state.desk.pot();
    // With nothing in the pot the text is cleared, otherwise the amount of an earlier state would
    // stay on the table.
    if (pot > 0)
        data.setPotValue(pot);
    else
        data.potValue.setText(kel::base::CStringUtf8());
}

}  // namespace

// The tests share one order of calls: receive fills the model's stores, then the skin, the helper
// and the scene are built over them, and play walks the helper through what was stored. The
// currency and text members are constructed before SetUp and live until the fixture is destroyed,
// so they cover the whole run.
class TableSceneFromARoom : public vztest::ModelTest {
protected:
    void SetUp() override { initEnumConverters(); }

    // Amounts in dollars with cents, as a room with its currencies shows them.
    vztest::CScopedCurrencySource m_currencies{std::make_shared<vztest::CTableCurrencies>()};
    // The program's own texts, as the client has them (the screenshots show texts).
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    // The hand pushed by a game room to a connected model, every state stored.
    void receive(cdm::CClientDataModel& model, vztest::CTestRoom& game,
                 const vztest::CRecordedHand& hand) {
        cdm::CServerRef server(model.serverManager().getOrCreateServerByAddress(
            vztest::roomAddress(game), 0, true, false));
        // The messages arrive asynchronously, so the test first waits for a ready connection
        // before the room pushes anything.
        ASSERT_TRUE(vztest::eventually([&] { return server.server()->isReady(); }));
        for (const auto& message : vztest::gameStateMessages(hand))
            game.push(*message);
        const std::uint32_t gameId = hand.states.back().state->gameId;
        // Pushing does not mean stored: the wait ends once the store has at least as many steps as
        // the recording has states. Without it the helper could start on a game that is only
        // partly there.
        ASSERT_TRUE(vztest::eventually(
            [&] { return model.gamesStore().stepCount(gameId) >= hand.states.size(); }));
        model.tablesStore().addGameKey(hand.table.tableId, gameId, 0);
    }

    // Steps the helper through the stored game, each event played as one batch run to its end.
    static void play(CGameDataHelperBase& helper, CTableGraphicsDataBase& data,
                     CTableGraphicsSceneBase& scene, std::uint32_t gameId,
                     const std::function<void()>& afterStep) {
        helper.resetCursorToStart(gameId);
        // The guard ends the loop after 2000 steps, so a helper that keeps finding a next step
        // makes the test end rather than hang.
        for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
            // The step is drawn twice: first in its event state, over which the animation plays,
            // and further down in its after state. Texts are prepared anew each time because
            // stacks and pot can differ between the two.
            helper.showStepEventState();
            data.updateChipStacks(false);
            prepareTexts(data, *helper.drawingState);
            scene.refresh(false);
            scene.playAnimations(helper.step.event);
            if (scene.isAnimating()) {
                // Nothing in this loop runs Qt's event loop, so a pending start timer is fired by
                // hand.
                if (scene.startTimer())
                    scene.onTimer(scene.startTimer());
                // Jumping to the total duration finishes the batch without waiting: a group of 300
                // ms is set straight to 300.
                if (CQtCustomAnimationGroup* group = scene.animationGroup())
                    group->setCurrentTime(group->totalDuration());
            }
            // Checked after every step, also one without an animation: nothing may still be
            // moving, and no temporary item may be carried into the next step.
            EXPECT_FALSE(scene.isAnimating());
            EXPECT_TRUE(scene.transientItems().empty());
            helper.showStepAfterState();
            data.updateChipStacks(false);
            prepareTexts(data, *helper.drawingState);
            scene.refresh(false);
            afterStep();
            // The test comes after afterStep, so the callback sees the last state as well.
            if (helper.step.event.type == anim::kEndData)
                break;
        }
    }
};

TEST_F(TableSceneFromARoom, HoldemHandPreflopFlopAndShowdown) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::CTestRoom game;
    cdm::CClientDataModel model(options());
    receive(model, game, hand);
    vztest::BaseTableSkin skin;
    auto loaded = skin.load("/table", 'H', 6, vztest::DataKind::Poker);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    CGameDataHelper helper(hand.table, 0, tableModelPartsOf(&model), false);
    // play needs this link, since the texts and the scene work from the helper's current state.
    loaded.data->gameData = &helper;
    vztest::TableSkinTexts texts(skin.tableSkin());
    CountingEvents events;
    QWidget window;
    // The scene gets plain pointers to the data, texts and events. Declared after them and after
    // the window, it is destroyed first, while they all still exist.
    Probe scene(loaded.data.get(), &texts, &events, &model.tablesStore());
    scene.createView(&window);
    bool preflop = false;
    bool flop = false;
    bool potShown = false;
    play(helper, *loaded.data, scene, hand.states.back().state->gameId, [&] {
        const CClientGameStateBase& s = *helper.drawingState;
        // Remembered across steps, because the pot may be gone again by the last state.
        potShown = potShown || scene.m_potValueItem != nullptr;
        // The flag keeps the first matching step only, so later preflop steps do not overwrite the
        // picture. The flop below works the same way with three table cards.
        if (!preflop && s.seats[0].cards.cardCount() == 2 && s.desk.cards.empty()) {
            screenshot(scene, *loaded.data, "table_scene_preflop");
            preflop = true;
        }
        if (!flop && s.desk.cards.size() == 3) {
            screenshot(scene, *loaded.data, "table_scene_flop");
            flop = true;
        }
    });
    screenshot(scene, *loaded.data, "table_scene_showdown");
    EXPECT_TRUE(preflop);
    EXPECT_TRUE(flop);
    EXPECT_TRUE(potShown);
    EXPECT_GT(events.finished, 3);
    EXPECT_EQ(helper.drawingState->desk.cards.size(), 5u);
}

TEST_F(TableSceneFromARoom, ChineseHandToTheShowdown) {
    const vztest::CRecordedHand& hand = vztest::chineseFHand();
    vztest::CTestRoom game;
    cdm::CClientDataModel model(options());
    receive(model, game, hand);
    vztest::BaseTableSkin skin;
    auto loaded = skin.load("/table_chinese", static_cast<char>(hand.table.GT),
                            static_cast<int>(hand.table.seats), vztest::DataKind::Poker);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    CGameDataHelper helper(hand.table, 0, tableModelPartsOf(&model), false);
    // The cast is unchecked and relies on the skin having been loaded as DataKind::Poker.
    auto& data = static_cast<CTableGraphicsData&>(*loaded.data);
    data.gameData = &helper;
    data.setChineseLeavedCardsDisplayOption(1);
    vztest::TableSkinTexts texts(skin.tableSkin());
    CountingEvents events;
    QWidget window;
    Probe scene(&data, &texts, &events, &model.tablesStore());
    scene.createView(&window);
    play(helper, data, scene, hand.states.back().state->gameId,
         [&] { data.collectSeenCards(static_cast<int>(helper.drawingState->gameId)); });

    // The results of the hand as the room announces them with the last state.
    auto showdown = std::make_shared<CClientGameState>(
        static_cast<const CClientGameState&>(*helper.drawingState));
    showdown->tableState = 3;
    // Two lines of three names parted by tabs, which agrees with the two seats and the three row
    // texts expected for each below.
    showdown->highCName = "Pair\tTwo pair\tStraight\nHigh card\tPair\tFlush";
    const std::uint32_t me = showdown->seats[0].id;
    const std::uint32_t other = showdown->seats[1].id;
    showdown->chineseP2PResults = {{me, other, 4}};
    CChinesePlayerHandResults mine(me);
    CChinesePlayerHandResults theirs(other);
    // The rows mirror each other: the first seat gets 1, 1 and -1 points, the second -1, -1 and 1.
    for (std::size_t row = 0; row < 3; ++row) {
        mine.results[row].points = row == 2 ? -1 : 1;
        theirs.results[row].points = -mine.results[row].points;
    }
    mine.results[1].bonusPoints = 2;
    showdown->chinesePlayerResults = {mine, theirs};
    // The edits were made on a copy, and the scene sees them only once the copy is the drawing
    // state, so this must come before the refresh.
    helper.drawingState = showdown;
    scene.refresh(false);
    screenshot(scene, data, "table_scene_chinese_showdown");
    for (int seat : {0, 1}) {
        ASSERT_EQ(scene.m_chineseResultItems.count(seat), 1u) << seat;
        // Asserted before the lookup, as at() throws for a seat that has no entry.
        ASSERT_TRUE(scene.m_rowCombinationTextItems.count(seat)) << seat;
        EXPECT_EQ(scene.m_rowCombinationTextItems.at(seat).size(), 3u) << seat;
    }
}

TEST_F(TableSceneFromARoom, RummyTableWithDecksSlotAndGroups) {
    const vztest::CRecordedHand& hand = vztest::rummyHand();
    vztest::CTestRoom game;
    cdm::CClientDataModel model(options());
    receive(model, game, hand);
    vztest::BaseTableSkin skin;
    auto loaded = skin.load("/table_rummy", static_cast<char>(hand.table.GT),
                            static_cast<int>(hand.table.seats), vztest::DataKind::Rummy);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    CGameDataHelperRummy helper(hand.table, 0, tableModelPartsOf(&model), false);
    auto& data = static_cast<CTableGraphicsDataRummy&>(*loaded.data);
    data.gameData = &helper;
    vztest::TableSkinTexts texts(skin.tableSkin());
    CountingEvents events;
    QWidget window;
    RummyProbe scene(&data, &texts, &events, &model.tablesStore());
    scene.createView(&window);
    play(helper, data, scene, hand.states.back().state->gameId, [&] {
        // play has already refreshed the scene when this callback runs, so the client's cards are
        // updated from the new state and then drawn separately.
        data.updateClientCards(helper.drawingState->clientSeat().cards);
        scene.drawClientCards();
    });
    screenshot(scene, data, "table_scene_rummy");
    EXPECT_NE(scene.m_openDeckItem, nullptr);
    EXPECT_NE(scene.m_finishSlotItem, nullptr);
    // One item for each client card: a card left undrawn or an item left over from an earlier step
    // would make the counts differ.
    EXPECT_EQ(scene.m_clientCardItems.size(), data.clientCards.size());
}
