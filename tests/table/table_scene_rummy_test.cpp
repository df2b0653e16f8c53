// The rummy scene over the base skin's rummy layout, stepped through the recorded rummy hand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "game/history/GameHistory.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/scene_shot.h"
#include "tests/table/table_skin_rig.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace vztest::tablescenerummy {

class RummyProbe : public CTableGraphicsSceneRummy {
public:
    using CTableGraphicsSceneRummy::CTableGraphicsSceneRummy;
    using CTableGraphicsSceneRummy::m_clientCardItems;
    using CTableGraphicsSceneRummy::m_closedDeckItem;
    using CTableGraphicsSceneRummy::m_finishSlotItem;
    using CTableGraphicsSceneRummy::m_hiddenCardItems;
    using CTableGraphicsSceneRummy::m_openDeckItem;
    using CTableGraphicsSceneRummy::m_openedDeckLabelItem;
    using CTableGraphicsSceneRummy::m_shownCardItems;
    using CTableGraphicsSceneRummy::m_wildJokerItem;
};

struct NoEvents : ITableGraphicsSceneEvents {
    void onAnimationGroupFinished(CTableGraphicsSceneBase*) override {}
};

// The recorded rummy hand stored in a data model, a helper at its start and the base skin's
// rummy scene drawing what the helper shows.
class StoredRummyHand : public ::testing::Test {
protected:
    void SetUp() override {
        initEnumConverters();
        loaded = skin.load("/table_rummy", static_cast<char>(hand.table.GT),
                           static_cast<int>(hand.table.seats), vztest::DataKind::Rummy);
        ASSERT_TRUE(loaded.error.empty()) << loaded.error;
        vztest::storeHand(model, hand);
        helper =
            std::make_unique<CGameDataHelperRummy>(hand.table, 0, tableModelPartsOf(&model), false);
        data = &static_cast<CTableGraphicsDataRummy&>(*loaded.data);
        data->gameData = helper.get();
        scene = std::make_unique<RummyProbe>(data, nullptr, &events, &model.tablesStore());
        scene->createView(&window);
        helper->resetCursorToStart(hand.states.front().state->gameId);
    }

    const vztest::CRecordedHand& hand = vztest::rummyHand();
    vztest::BaseTableSkin skin;
    LoadedTable loaded;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelperRummy> helper;
    CTableGraphicsDataRummy* data = nullptr;
    NoEvents events;
    QWidget window;
    std::unique_ptr<RummyProbe> scene;
};

TEST_F(StoredRummyHand, RecordedHandShowsDecksSlotAndGroups) {
    CGameDataHelperRummy& helper = *this->helper;
    CTableGraphicsDataRummy& data = *this->data;
    RummyProbe& scene = *this->scene;
    for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
        helper.showStepAfterState();
        data.updateClientCards(helper.drawingState->clientSeat().cards);
        scene.refresh(false);
        scene.playAnimations(helper.step.event);
        scene.stopAnimation();
        EXPECT_TRUE(scene.transientItems().empty());
        if (helper.step.event.type == anim::kEndData)
            break;
    }
    const auto& state = helper.drawingRummyState();
    ASSERT_NE(state.wildJoker, -1);
    EXPECT_NE(scene.m_closedDeckItem, nullptr);
    EXPECT_NE(scene.m_openDeckItem, nullptr);
    EXPECT_NE(scene.m_finishSlotItem, nullptr);
    ASSERT_NE(scene.m_wildJokerItem, nullptr);
    EXPECT_DOUBLE_EQ(scene.m_wildJokerItem->rotation(), -90);
    EXPECT_EQ(scene.m_clientCardItems.size(), data.clientCards.size());
    EXPECT_GE(data.cardGroups.size(), 2u);
    // The client's hand is drawn once, in its groups, not again as seat cards.
    EXPECT_EQ(scene.m_shownCardItems.count(static_cast<int>(state.clientIdx)), 0u);
    EXPECT_EQ(scene.m_hiddenCardItems.count(static_cast<int>(state.clientIdx)), 0u);

    vztest::saveSceneShot(scene.graphicsScene(), data.width(), data.height(),
                          "table_scene_stored_rummy");
}

// The open deck shows its top card, and under it who discarded that card; the card turned up
// at the deal, which nobody discarded, is named as nobody's. A player who threw a card could
// not tell it from the one before once the next player had acted.
TEST_F(StoredRummyHand, TheOpenDeckShowsItsTopCardAndWhoDiscardedIt) {
    CGameDataHelperRummy& helper = *this->helper;
    RummyProbe& scene = *this->scene;
    for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
        helper.showStepAfterState();
        if (helper.step.event.type == anim::kEndData)
            break;
    }
    const auto& dealt = helper.drawingRummyState();
    ASSERT_NE(dealt.wildJoker, -1);
    ASSERT_LT(dealt.clientIdx, dealt.seats.size());
    const std::uint32_t other = dealt.clientIdx == 0 ? 1 : 0;
    ASSERT_TRUE(dealt.seats[other].isOccupied());
    struct Case {
        const char* what;
        std::vector<COpenDeckEntry> openDeck;
        const char* named;  // null: no label
    };
    const Case cases[] = {
        {"empty", {}, nullptr},
        {"turned up at the deal", {{9, kNoSeat}}, nullptr},
        {"his discard", {{9, kNoSeat}, {22, dealt.clientIdx}}, "Discarded by "},
        {"the next one's over his",
         {{9, kNoSeat}, {22, dealt.clientIdx}, {40, other}},
         "Discarded by "},
        {"a seat the table lacks", {{9, kNoSeat}, {22, 40}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = std::make_shared<CRummyClientGameState>(dealt);
        state->openDeck.assign(c.openDeck.begin(), c.openDeck.end());
        helper.drawingState = state;
        scene.refresh(false);
        ASSERT_NE(scene.m_openDeckItem, nullptr);
        EXPECT_EQ(CTableGraphicsSceneBase::cardShownBy(scene.m_openDeckItem),
                  c.openDeck.empty() ? -1 : c.openDeck.back().card);
        if (!c.named) {
            EXPECT_EQ(scene.m_openedDeckLabelItem, nullptr);
            continue;
        }
        ASSERT_NE(scene.m_openedDeckLabelItem, nullptr);
        kel::base::CStringUtf8 text;
        scene.m_openedDeckLabelItem->text().getText(text);
        EXPECT_EQ(text, c.named + dealt.seats[c.openDeck.back().seat].nk);
    }
}

// A card dealt to the table flies face down from the widow and turns over in its place, at a
// rummy table as at a poker table.
TEST(TableSceneRummy, ACardToTheTableFliesAndTurnsOver) {
    initEnumConverters();
    const vztest::CRecordedHand& hand = vztest::rummyHand();
    vztest::BaseTableSkin skin;
    auto loaded = skin.load("/table_rummy", static_cast<char>(hand.table.GT),
                            static_cast<int>(hand.table.seats), vztest::DataKind::Rummy);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    auto& data = static_cast<CTableGraphicsDataRummy&>(*loaded.data);
    auto during = std::make_shared<CRummyClientGameState>(2);
    auto after = std::make_shared<CRummyClientGameState>(2);
    after->desk.cards = {17};
    loaded.helper->drawingState = during;
    loaded.helper->step.stateBefore = during;
    loaded.helper->step.stateDuring = during;
    loaded.helper->step.stateAfter = after;
    NoEvents events;
    QWidget window;
    RummyProbe scene(&data, nullptr, &events, nullptr);
    scene.createView(&window);
    scene.playAnimations(CAnimationEvent(anim::kCardToTable));
    ASSERT_NE(scene.animationGroup(), nullptr);
    // Fly 200 ms, turn the back 50 ms, turn the face in 50 ms.
    EXPECT_EQ(scene.animationGroup()->animationCount(), 1);
    EXPECT_EQ(scene.animationGroup()->totalDuration(), 300);
    EXPECT_EQ(scene.transientItems().size(), 2u);  // the back and the face
    scene.stopAnimation();
    EXPECT_TRUE(scene.transientItems().empty());
}

TEST(TableSceneRummy, JokerMaskOnlyOnWildCardsOfMarkingTables) {
    initEnumConverters();
    const vztest::CRecordedHand& hand = vztest::rummyHand();
    vztest::BaseTableSkin skin;
    auto loaded = skin.load("/table_rummy", static_cast<char>(hand.table.GT),
                            static_cast<int>(hand.table.seats), vztest::DataKind::Rummy);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    auto& data = static_cast<CTableGraphicsDataRummy&>(*loaded.data);
    data.jokerMaskImage = scl::CImage(10, 10, 0xff0000ff);
    auto state = std::make_shared<CRummyClientGameState>(2);
    loaded.helper->drawingState = state;
    NoEvents events;
    RummyProbe scene(&data, nullptr, &events, nullptr);
    // Card 0 is a two; with the wild joker card 1 (also a two) every two is wild.
    struct Case {
        int wildJoker;
        bool tableMarks;
        bool masked;
    };
    for (const Case& c : {Case{-1, true, false}, Case{1, true, true}, Case{1, false, false},
                          Case{20, true, false}}) {
        state->wildJoker = c.wildJoker;
        loaded.helper->tableInfo.tableFlags = c.tableMarks ? (1u << 18) : 0;
        scl::CImage plain = data.ownCardsMatrix.cellAt(0, 0);
        scl::CImage shown = scene.rummyCardImage(0);
        const QImage before = plain.pixmap().toImage();
        const QImage after = shown.pixmap().toImage();
        ASSERT_FALSE(after.isNull());
        EXPECT_EQ(before.pixel(2, 2) != after.pixel(2, 2), c.masked)
            << c.wildJoker << " " << c.tableMarks;
    }
}

namespace {

// The dealer buttons the scene draws.
std::vector<QGraphicsItem*> dealerButtons(const CTableGraphicsSceneBase& scene) {
    std::vector<QGraphicsItem*> buttons;
    for (QGraphicsItem* item : scene.graphicsScene()->items())
        if (item->zValue() == CTableGraphicsSceneBase::kZDealerButton)
            buttons.push_back(item);
    return buttons;
}

}  // namespace

// The button passes to the next dealer, and the move is broken off on its way: the window
// redraws the table meanwhile, the table catches up with the room, the next hand passes the
// button on again, or the window builds its scene anew (a language or skin change). The table
// shows one button throughout, at the dealer's seat once nothing moves.
TEST(TableSceneRummy, OneDealerButtonWhateverBreaksOffItsMove) {
    initEnumConverters();
    const vztest::CRecordedHand& hand = vztest::rummyHand();
    vztest::BaseTableSkin skin;
    auto loaded = skin.load("/table_rummy", static_cast<char>(hand.table.GT),
                            static_cast<int>(hand.table.seats), vztest::DataKind::Rummy);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    auto& data = static_cast<CTableGraphicsDataRummy&>(*loaded.data);
    CGameDataHelperBase& helper = *loaded.helper;
    const auto dealtBy = [](std::uint32_t dealer) {
        auto state = std::make_shared<CRummyClientGameState>(2);
        for (std::uint32_t seat : {0u, 1u}) {
            state->seats[seat].id = 700 + seat;
            state->seats[seat].stack = 1000;
        }
        state->dealerIdx = dealer;
        return state;
    };
    const auto buttonAt = [&](std::uint32_t seat) {
        const scl::CPosition& at =
            data.seatRecord(static_cast<int>(seat)).positions.activeDealerButtonRect;
        return QPointF(at.x, at.y);
    };
    NoEvents events;
    QWidget window;
    auto scene = std::make_unique<RummyProbe>(&data, nullptr, &events, nullptr);
    scene->createView(&window);
    // The button goes from the dealer of the hand before to the new one, half way.
    const auto passTo = [&](std::uint32_t from, std::uint32_t to) {
        auto during = dealtBy(kNoSeat);
        helper.drawingState = during;
        helper.step.stateBefore = dealtBy(from);
        helper.step.stateDuring = during;
        helper.step.stateAfter = dealtBy(to);
        CAnimationEvent change(anim::kChangeDealer);
        change.seatIdx = to;
        change.extraValues = {from};
        helper.step.event = change;
        scene->playAnimations(change);
        ASSERT_NE(scene->animationGroup(), nullptr);
        if (scene->startTimer())
            scene->onTimer(scene->startTimer());
        scene->animationGroup()->setCurrentTime(scene->animationGroup()->totalDuration() / 2);
        EXPECT_EQ(dealerButtons(*scene).size(), 1u);
    };
    const auto endStep = [&] {
        if (CQtCustomAnimationGroup* group = scene->animationGroup())
            group->setCurrentTime(group->totalDuration());
        helper.drawingState = helper.step.stateAfter;
        scene->refresh(false);
    };
    enum class Break { Redraw, CatchUp, NextHand, NewScene };
    for (const Break how : {Break::Redraw, Break::CatchUp, Break::NextHand, Break::NewScene}) {
        SCOPED_TRACE(static_cast<int>(how));
        helper.drawingState = dealtBy(0);
        scene->refresh(false);
        ASSERT_EQ(dealerButtons(*scene).size(), 1u);
        passTo(0, 1);
        std::uint32_t dealer = 1;
        switch (how) {
            case Break::Redraw:
                scene->refresh(false);
                EXPECT_LE(dealerButtons(*scene).size(), 1u);
                helper.drawingState = helper.step.stateAfter;
                scene->refresh(false);
                EXPECT_EQ(dealerButtons(*scene).size(), 1u);
                break;
            case Break::CatchUp:
                scene->stopAnimation();
                break;
            case Break::NextHand:
                scene->stopAnimation();
                helper.drawingState = helper.step.stateAfter;
                scene->refresh(false);
                passTo(1, 0);
                dealer = 0;
                break;
            case Break::NewScene:
                scene->stopAnimation();
                scene = std::make_unique<RummyProbe>(&data, nullptr, &events, nullptr);
                scene->createView(&window);
                break;
        }
        endStep();
        const std::vector<QGraphicsItem*> buttons = dealerButtons(*scene);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons.front()->pos(), buttonAt(dealer));
    }
}

}  // namespace vztest::tablescenerummy
