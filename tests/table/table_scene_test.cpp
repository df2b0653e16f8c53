// The table scene over the base table skin: drawing order, fit, the animation batch machine
// stepped by hand (no real waiting), seat looks and texts, and a recorded hold'em hand played
// through the scene with screenshots under build/screenshots.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QWidget>
#include <QtTest/QTest>
#include <cmath>
#include <optional>

#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/scene/TableGraphicsScene.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/scene_shot.h"
#include "tests/table/table_skin_rig.h"
#include "tests/table/table_skin_texts.h"
#include "tests/table/turn_mark_pass.h"

using namespace Zevaz;
using namespace Zevaz::gui;

namespace {

// Reaches the scene's layers and batch building for the checks.
class ProbeScene : public CTableGraphicsScene {
public:
    using CTableGraphicsScene::CTableGraphicsScene;
    using CTableGraphicsScene::m_multiPotItem;
    using CTableGraphicsScene::updateSeat;
    using CTableGraphicsSceneBase::m_activeSeatItems;
    using CTableGraphicsSceneBase::m_betChipItems;
    using CTableGraphicsSceneBase::m_chatBalloonItems;
    using CTableGraphicsSceneBase::m_chatBalloonTextItems;
    using CTableGraphicsSceneBase::m_coloredFrameItems;
    using CTableGraphicsSceneBase::m_combinationBarItems;
    using CTableGraphicsSceneBase::m_combinationTextItems;
    using CTableGraphicsSceneBase::m_dealerButtonItem;
    using CTableGraphicsSceneBase::m_emptySeatTextItems;
    using CTableGraphicsSceneBase::m_hiddenCardItems;
    using CTableGraphicsSceneBase::m_nickTextItems;
    using CTableGraphicsSceneBase::m_popupItem;
    using CTableGraphicsSceneBase::m_popupTextItem;
    using CTableGraphicsSceneBase::m_potStackItems;
    using CTableGraphicsSceneBase::m_proPlayerItems;
    using CTableGraphicsSceneBase::m_rakeChipsItem;
    using CTableGraphicsSceneBase::m_rakeInfoItem;
    using CTableGraphicsSceneBase::m_rakeLabelItem;
    using CTableGraphicsSceneBase::m_rakeValueItem;
    using CTableGraphicsSceneBase::m_rowCardItems;
    using CTableGraphicsSceneBase::m_seatBaseItems;
    using CTableGraphicsSceneBase::m_seatTimeBarItems;
    using CTableGraphicsSceneBase::m_seatTimeBarTextItems;
    using CTableGraphicsSceneBase::m_shownCardItems;
    using CTableGraphicsSceneBase::m_stackTextItems;
    using CTableGraphicsSceneBase::m_winChipItems;
    using CTableGraphicsSceneBase::m_winnerLabelItems;

    // A batch of moves ('m') and pauses (their length) regrouped as playAnimations does.
    CQtCustomAnimationGroup* build(const std::vector<int>& children, QObject* target) {
        m_animationGroup = new CQtCustomAnimationGroup(this);
        for (int child : children) {
            if (child < 0)
                addMoveAnimation(target, scl::CPoint(10, 10), 100, 0);
            else
                addPause(child);
        }
        regroupAroundPauses();
        return m_animationGroup;
    }
    void dropBatch() {
        delete m_animationGroup;
        m_animationGroup = nullptr;
    }
};

struct Rig : ITableGraphicsSceneEvents {
    Rig() {
        initEnumConverters();
        loaded = skin.load("/table", 'H', 6, vztest::DataKind::Poker);
        const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
        vztest::storeHand(model, hand);
        helper = std::make_unique<CGameDataHelper>(hand.table, 0, tableModelPartsOf(&model), false);
        loaded.data->gameData = helper.get();
        window.resize(loaded.data->width(), loaded.data->height());
        scene =
            std::make_unique<ProbeScene>(loaded.data.get(), nullptr, this, &model.tablesStore());
        scene->createView(&window);
    }
    ~Rig() override { scene.reset(); }
    void onAnimationGroupFinished(CTableGraphicsSceneBase*) override { ++finished; }

    // Starts the armed batch and runs it to its end at once.
    void runBatch() {
        if (scene->startTimer())
            scene->onTimer(scene->startTimer());
        if (CQtCustomAnimationGroup* group = scene->animationGroup())
            group->setCurrentTime(group->totalDuration());
    }
    // A state of six seats with players at the given seats, the client at seat 0.
    void setState(const std::vector<int>& players, std::uint32_t dealer = kNoSeat) {
        auto state = std::make_shared<CClientGameState>(6);
        for (int seat : players) {
            state->seats[static_cast<std::size_t>(seat)].id =
                100 + static_cast<std::uint32_t>(seat);
            state->seats[static_cast<std::size_t>(seat)].flags = seat_flags::kDealt;
            state->seats[static_cast<std::size_t>(seat)].stack = 1000;
        }
        state->clientIdx = 0;
        state->dealerIdx = dealer;
        helper->drawingState = state;
    }
    // The step being animated goes from `during` to `after`; the table draws `during` meanwhile.
    void setStep(const std::shared_ptr<CClientGameState>& during,
                 const std::shared_ptr<CClientGameState>& after) {
        helper->drawingState = during;
        helper->step.stateBefore = during;
        helper->step.stateDuring = during;
        helper->step.stateAfter = after;
    }
    CClientGameState& state() {
        return const_cast<CClientGameState&>(
            static_cast<const CClientGameState&>(*helper->drawingState));
    }
    int itemsAbove(double z) const {
        int n = 0;
        for (QGraphicsItem* item : scene->graphicsScene()->items())
            n += item->zValue() > z ? 1 : 0;
        return n;
    }
    void screenshot(const QString& name) {
        vztest::saveSceneShot(scene->graphicsScene(), loaded.data->width(), loaded.data->height(),
                              name);
    }
    // The window shown, its repaints of what changed handled.
    void showAndSettle() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The pixels the window system holds that differ from a whole repaint of the window.
    int pixelsApartFromAWholeRepaint() {
        QScreen* screen = window.screen();
        if (!screen)
            return -1;
        const QImage shown =
            screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != whole.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        return differing;
    }

    vztest::BaseTableSkin skin;
    vztest::LoadedTable loaded;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelper> helper;
    QWidget window;
    std::unique_ptr<ProbeScene> scene;
    int finished = 0;
};

}  // namespace

TEST(TableScene, SeatDrawingOrder) {
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {9, {0, 1, 2, 3, 8, 7, 6, 5, 4}}, {6, {0, 1, 2, 5, 4, 3}}, {2, {0, 1}}, {1, {0}}, {0, {}}};
    for (const auto& [count, order] : cases)
        EXPECT_EQ(CTableGraphicsSceneBase::seatDrawingOrder(count), order) << count;
}

TEST(TableScene, FitAtTheDesignSizeKeepsScaleOne) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    QtCustomGraphicsView* view = rig.scene->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(rig.loaded.data->width(), rig.loaded.data->height()));
    rig.scene->fitViewToWindow();
    EXPECT_DOUBLE_EQ(view->transform().m11(), 1.0);
    EXPECT_DOUBLE_EQ(view->transform().m22(), 1.0);
    // A doubled view scales the table to fill it.
    view->resize(view->width() * 2, view->height() * 2);
    rig.scene->fitViewToWindow();
    EXPECT_NEAR(view->transform().m11(), 2.0, 0.01);
    EXPECT_NEAR(view->transform().m22(), 2.0, 0.01);
}

TEST(TableScene, BatchMachine) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    ProbeScene& scene = *rig.scene;

    // An event without animation leaves nothing behind and reports nothing.
    scene.playAnimations(CAnimationEvent(anim::kChangeBet));
    EXPECT_FALSE(scene.isAnimating());
    EXPECT_EQ(scene.animationGroup(), nullptr);
    scene.playAnimations(CAnimationEvent(anim::kPlayerWin));
    EXPECT_FALSE(scene.isAnimating());

    // A pause: armed behind the start delay, one report at its end.
    CAnimationEvent pause(anim::kPause);
    pause.funds = 700;
    scene.playAnimations(pause);
    ASSERT_TRUE(scene.isAnimating());
    ASSERT_NE(scene.startTimer(), nullptr);
    EXPECT_EQ(scene.animationGroup()->totalDuration(), 700);
    rig.runBatch();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_FALSE(scene.isAnimating());
    EXPECT_EQ(scene.animationGroup(), nullptr);

    // Server pauses are bounded.
    for (const auto& [funds, expected] :
         std::vector<std::pair<std::int64_t, int>>{{-5, 0}, {50'000'000'000, 10000}}) {
        pause.funds = funds;
        scene.playAnimations(pause);
        ASSERT_NE(scene.animationGroup(), nullptr);
        EXPECT_EQ(scene.animationGroup()->totalDuration(), expected) << funds;
        scene.stopAnimation();
    }

    // Stopped while armed: the timer never fires and nothing is reported.
    const int before = rig.finished;
    scene.playAnimations(pause);
    scene.stopAnimation();
    EXPECT_FALSE(scene.isAnimating());
    EXPECT_EQ(scene.startTimer(), nullptr);
    EXPECT_EQ(scene.animationGroup(), nullptr);
    EXPECT_EQ(rig.finished, before);
    scene.stopAnimation();  // idle: nothing

    // Quick deal tables start their deal at once; transient cards are gone afterwards.
    rig.helper->tableInfo.GT = 'N';
    CAnimationEvent deal(anim::kCardToPlayer);
    deal.seatIdx = 1;
    deal.extraValues = {2, 1, 2, 9};  // seat 9 does not exist: skipped
    scene.playAnimations(deal);
    ASSERT_TRUE(scene.isAnimating());
    EXPECT_TRUE(scene.startsAtOnce());
    EXPECT_EQ(scene.animationGroup()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(scene.transientItems().size(), 4u);
    rig.runBatch();
    EXPECT_TRUE(scene.transientItems().empty());
    EXPECT_EQ(rig.itemsAbove(CTableGraphicsSceneBase::kZWinnerLabel), 0);
    rig.helper->tableInfo.GT = 'H';
}

TEST(TableScene, PausesRegroupTheBatch) {
    Rig rig;
    QGraphicsRectItem dummy;
    CQtGraphicsCustomPixmapItem target{QPixmap(4, 4)};
    struct Case {
        std::vector<int> children;  // -1 a move, else a pause of that length
        int duration;
        int topChildren;  // of the sequence, or of the group when nothing was regrouped
    };
    const std::vector<Case> cases = {
        {{-1, -1}, 100, 2},           // no pause: all together
        {{-1, 300}, 400, 2},          // move, then pause
        {{-1, 300, -1, -1}, 500, 3},  // move, pause, two moves together
        {{250, 400}, 400, 1},         // neighbouring pauses overlap
    };
    for (const Case& c : cases) {
        CQtCustomAnimationGroup* group = rig.scene->build(c.children, &target);
        EXPECT_EQ(group->totalDuration(), c.duration);
        auto* sequence = qobject_cast<QSequentialAnimationGroup*>(group->animationAt(0));
        const int top = sequence ? sequence->animationCount() : group->animationCount();
        EXPECT_EQ(top, c.topChildren);
        rig.scene->dropBatch();
    }
}

TEST(TableScene, SeatLooksAndTexts) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CTableGraphicsDataBase& data = *rig.loaded.data;
    data.foldedOpacity = 0.5;
    data.emptyTournamentOpacity = 0.25;
    rig.setState({0, 1, 2}, 4);
    rig.state().seats[0].flags = 0x8;  // own seat folded
    rig.state().seats[1].flags = 0x8;
    data.seatNickTexts.assign(6, kel::base::CStringUtf8());
    data.seatNickTexts[2] = "<b>x</b>";
    rig.state().seats[2].nk = "<b>x</b>";
    rig.scene->refresh(false);

    struct Case {
        int seat;
        double opacity;
    };
    // The own seat is never dimmed; a folded opponent is; a playing one is not.
    for (const Case& c : std::vector<Case>{{0, 1.0}, {1, 0.5}, {2, 1.0}}) {
        ASSERT_TRUE(rig.scene->m_seatBaseItems.count(c.seat)) << c.seat;
        EXPECT_DOUBLE_EQ(rig.scene->m_seatBaseItems.at(c.seat)->opacity(), c.opacity) << c.seat;
    }
    // Player text is never markup: shown as typed, escaped in the tooltip.
    ASSERT_TRUE(rig.scene->m_nickTextItems.count(2));
    kel::base::CStringUtf8 nick;
    rig.scene->m_nickTextItems.at(2)->text().getText(nick);
    EXPECT_EQ(nick, "<b>x</b>");
    EXPECT_TRUE(rig.scene->seatTooltip(2).contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_FALSE(rig.scene->seatTooltip(2).contains("<b>"));

    // The dealer button sits at an empty seat's blank-seat place; no rake, no rake value.
    ASSERT_NE(rig.scene->m_dealerButtonItem, nullptr);
    const scl::CPosition& at = data.seatRecord(4).positions.dealerButtonRect;
    EXPECT_EQ(rig.scene->m_dealerButtonItem->pos(), QPointF(at.x, at.y));
    EXPECT_EQ(rig.scene->m_rakeValueItem, nullptr);

    // An empty seat at a tournament table is dimmed by the skin's value.
    rig.helper->tableInfo.tour = 7;
    rig.scene->refresh(false);
    ASSERT_TRUE(rig.scene->m_seatBaseItems.count(3));
    EXPECT_DOUBLE_EQ(rig.scene->m_seatBaseItems.at(3)->opacity(), 0.25);
}

// A watcher sees an invitation to sit on a cash table's empty seats; a tournament's, whose
// seats the room assigns, only tell that they are empty.
TEST(TableScene, OnlyACashTablesEmptySeatsInviteToSit) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({1, 2}, 4);
    rig.state().clientIdx = Zevaz::kNoSeat;
    const auto emptySeatText = [&](std::uint32_t tournament) {
        rig.helper->tableInfo.tour = tournament;
        rig.scene->refresh(false);
        kel::base::CStringUtf8 text;
        if (rig.scene->m_emptySeatTextItems.count(3))
            rig.scene->m_emptySeatTextItems.at(3)->text().getText(text);
        return std::string(text.c_str());
    };
    EXPECT_EQ(emptySeatText(0), "dlg.table.tablegraphics.empty-seat-text");
    EXPECT_EQ(emptySeatText(7), "dlg.table.tablegraphics.empty-seat-info-text");

    // A skin that writes the text in capitals has it so; a seated player's twin has its own
    // flag. The flags were read from the skin and never applied.
    for (auto& [id, tmpl] : rig.loaded.data->seatTemplates)
        tmpl.othersLook.emptySeatTextCapitalized = true;
    EXPECT_EQ(emptySeatText(0), "DLG.TABLE.TABLEGRAPHICS.EMPTY-SEAT-TEXT");
    rig.state().clientIdx = 1;
    EXPECT_EQ(emptySeatText(0), "dlg.table.tablegraphics.empty-seat-info-text");
    for (auto& [id, tmpl] : rig.loaded.data->seatTemplates)
        tmpl.othersLook.emptySeatAltTextCapitalized = true;
    EXPECT_EQ(emptySeatText(0), "DLG.TABLE.TABLEGRAPHICS.EMPTY-SEAT-INFO-TEXT");
}

TEST(TableScene, SeatCardsFollowTheState) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    rig.state().seats[1].cards.cards() = {-1, -1, -1, -1};
    rig.scene->refresh(false);
    ASSERT_EQ(rig.scene->m_hiddenCardItems.at(1).size(), 4u);
    rig.state().seats[1].cards.cards() = {-1, -1};
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_hiddenCardItems.at(1).size(), 2u);
    // A card code outside the deck draws as a back.
    rig.state().seats[1].cards.cards() = {77, -1};
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_hiddenCardItems.at(1).size(), 2u);
}

TEST(TableScene, UncalledBetGetsNoWinnerLabel) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    rig.loaded.data->winnerPopupImage =
        scl::CImageWithPoint(scl::CPoint(0, 0), scl::CImage(40, 20, 0xff202020));
    rig.state().tableState = 2;
    CAnimationEvent event(anim::kPotToPlayer);
    event.seatIdx = 1;
    event.funds = 500;
    event.highCMnemoU = "UB";
    rig.scene->playAnimations(event);
    rig.runBatch();
    EXPECT_TRUE(rig.scene->m_winnerLabelItems.empty());
    event.highCMnemoU = "";
    rig.scene->playAnimations(event);
    rig.runBatch();
    EXPECT_EQ(rig.scene->m_winnerLabelItems.size(), 1u);
    // Leaving the showdown takes the label away.
    rig.state().tableState = 0;
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_winnerLabelItems.empty());
}

// A main pot split between two hands labels each winner by the half he took: the high half,
// and the low half or, at drawmaha, the draw half; a seat that took both halves took the main
// pot, a side pot's winner his side pot. Labelled so, two winners of one pot no longer both
// read "Main pot".
TEST(TableScene, ASplitPotsWinnersAreLabelledByTheHalfEachTook) {
    for (const std::int32_t game : {'P', '4'}) {
        SCOPED_TRACE(game);
        Rig rig;
        ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
        rig.setState({0, 1, 2, 3});
        rig.loaded.data->winnerPopupImage =
            scl::CImageWithPoint(scl::CPoint(0, 0), scl::CImage(40, 20, 0xff202020));
        rig.state().gameType = game;
        rig.state().tableState = 3;
        rig.loaded.data->resultWins = {{0, {400, true, CPotHalf::kHigh}},
                                       {1, {400, true, CPotHalf::kSecond}},
                                       {2, {800, true, CPotHalf::kWhole}},
                                       {3, {100, false, CPotHalf::kHigh}}};
        rig.scene->refresh(false);
        std::map<int, QString> labels;
        for (const auto& [seat, item] : rig.scene->m_winnerLabelItems)
            labels[seat] = CTableGraphicsSceneBase::winnerLabelOf(item);
        const std::map<int, QString> expected{
            {0, "High"}, {1, game == '4' ? "Draw" : "Low"}, {2, "Winner"}, {3, "Side Pot"}};
        EXPECT_EQ(labels, expected);
    }
}

// The results drawn without the pots' flight (a replay loaded at its result, animation off):
// each winner still gets his label, the main pot's or a side pot's, at its place and the
// chips he took, with their amount, at his seat; during a flight the flight carries them, and
// leaving the results takes them away.
TEST(TableScene, ResultsDrawnWithoutTheFlightShowEachWinnersLabelAndChips) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    rig.loaded.data->winnerPopupImage =
        scl::CImageWithPoint(scl::CPoint(0, 0), scl::CImage(40, 20, 0xff202020));
    rig.state().tableState = 3;
    rig.loaded.data->resultWins = {{1, {800, true}}, {2, {200, false}}};
    rig.scene->refresh(false);
    ASSERT_EQ(rig.scene->m_winnerLabelItems.size(), 2u);
    ASSERT_EQ(rig.scene->m_winChipItems.size(), 2u);
    for (const int seat : {1, 2}) {
        const CSeatGraphicsData& record = rig.loaded.data->seatRecord(seat);
        EXPECT_EQ(rig.scene->m_winnerLabelItems.at(seat)->pos(),
                  QPointF(record.positions.winnerPopupRect.x, record.positions.winnerPopupRect.y))
            << seat;
        // The chips lie where the seat's bets lie.
        const QRectF chips = rig.scene->m_winChipItems.at(seat)->sceneBoundingRect();
        EXPECT_TRUE(chips.intersects(QRectF(
            record.positions.chipsRect.x, record.positions.chipsRect.y,
            std::max(1, record.positions.chipsRect.w), std::max(1, record.positions.chipsRect.h))))
            << seat;
    }
    // A step back to the showdown before any flight: nobody is labelled yet.
    rig.loaded.data->resultWins.clear();
    rig.state().tableState = 2;
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_winChipItems.empty());
    EXPECT_TRUE(rig.scene->m_winnerLabelItems.empty());
    rig.loaded.data->resultWins = {{1, {800, true}}, {2, {200, false}}};
    rig.state().tableState = 3;
    rig.scene->refresh(false);
    ASSERT_EQ(rig.scene->m_winChipItems.size(), 2u);
    // The chips carry their amount: their picture differs from a bare stack's.
    const auto itemImage = [](QGraphicsItem* item) {
        auto* pixmap = dynamic_cast<QGraphicsPixmapItem*>(item);
        return pixmap ? pixmap->pixmap().toImage() : QImage();
    };
    rig.loaded.data->displayBetAmounts = false;
    const QImage withAmount = itemImage(rig.scene->m_winChipItems.at(1));
    rig.scene->refresh(false);
    EXPECT_NE(itemImage(rig.scene->m_winChipItems.at(1)), withAmount);
    rig.loaded.data->displayBetAmounts = true;

    CAnimationEvent event(anim::kPotToPlayer);
    event.seatIdx = 1;
    event.funds = 800;
    rig.scene->playAnimations(event);
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_winChipItems.empty()) << "the flight carries the chips";
    rig.runBatch();
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_winChipItems.size(), 2u);

    // A step back to the showdown: the pots are not given yet. The label the flight brought
    // stays with it, as at the table; the one drawn for the results goes.
    rig.loaded.data->resultWins.clear();
    rig.state().tableState = 2;
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_winChipItems.empty());
    EXPECT_EQ(rig.scene->m_winnerLabelItems.count(2), 0u);
    EXPECT_EQ(rig.scene->m_winnerLabelItems.count(1), 1u);
    rig.state().tableState = 0;
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->m_winnerLabelItems.empty());
}

// A bet going to the winner leaves as a stack drawn the way the giving seat's bets are (its
// amount on the side the skin puts it), the same stack a bet of that seat flies to the pot as.
TEST(TableScene, BetToWinnerFliesTheSeatsOwnStack) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    CTableGraphicsDataBase& data = *rig.loaded.data;
    data.displayBetAmounts = true;
    data.animateChipsWithAmounts = true;
    data.seats[static_cast<std::size_t>(data.seatToPlace(1))].positions.chipsTextPlacement = 0;
    const auto flownImage = [&rig](const CAnimationEvent& event) {
        rig.scene->playAnimations(event);
        EXPECT_EQ(rig.scene->transientItems().size(), 1u);
        QImage image;
        if (!rig.scene->transientItems().empty())
            image = static_cast<QGraphicsPixmapItem*>(rig.scene->transientItems().front().first)
                        ->pixmap()
                        .toImage();
        rig.runBatch();
        return image;
    };
    CAnimationEvent toPot(anim::kSingleBetToPot);
    toPot.seatIdx = 1;
    toPot.funds = 500;
    CAnimationEvent toWinner(anim::kBetToWinner);
    toWinner.seatIdx = 1;
    toWinner.funds = 500;
    toWinner.action = 2;
    const QImage own = flownImage(toPot);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(flownImage(toWinner), own);
}

// A seat that wins the main pot and a side pot gets one label, and the batch plays to its end:
// the table goes on to the next hand. A batch that Qt stops before its end ends as well.
TEST(TableScene, ASeatWinningTwoPotsEndsItsBatch) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    rig.loaded.data->winnerPopupImage =
        scl::CImageWithPoint(scl::CPoint(0, 0), scl::CImage(40, 20, 0xff202020));
    rig.state().tableState = 2;
    CAnimationEvent event(anim::kPotToPlayer);
    event.seatIdx = 1;
    event.funds = 500;
    event.action = 0;
    event.extraValues = {1, 300, 1, 0, 2, 200, 1, 0};  // seat 1 and seat 2 share the side pot
    rig.scene->playAnimations(event);
    ASSERT_TRUE(rig.scene->isAnimating());
    rig.scene->onTimer(rig.scene->startTimer());
    ASSERT_NE(rig.scene->animationGroup(), nullptr) << "the batch ended as it started";
    EXPECT_EQ(rig.scene->animationGroup()->state(), QAbstractAnimation::Running);
    rig.runBatch();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_FALSE(rig.scene->isAnimating());
    EXPECT_EQ(rig.scene->m_winnerLabelItems.size(), 2u);

    rig.scene->playAnimations(event);
    rig.scene->onTimer(rig.scene->startTimer());
    ASSERT_NE(rig.scene->animationGroup(), nullptr);
    rig.scene->animationGroup()->stop();
    EXPECT_EQ(rig.finished, 2);
    EXPECT_FALSE(rig.scene->isAnimating());
}

// A pot shared by two winners leaves the middle as two piles: their amounts would start one
// over the other, so the shares fly as bare chips, and each winner's label shows at its own
// seat from the start instead of both flying out of the one place in the middle. A pot of one
// winner still flies with its amount and its label.
TEST(TableScene, ASharedPotsLabelsAndAmountsDoNotLieOverEachOther) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    CTableGraphicsDataBase& data = *rig.loaded.data;
    data.winnerPopupImage =
        scl::CImageWithPoint(scl::CPoint(0, 0), scl::CImage(40, 20, 0xff202020));
    data.animateChipsWithAmounts = true;
    rig.state().tableState = 2;
    // What each pile looks like in flight, the label's start, after the batch is armed.
    const auto play = [&rig](const CAnimationEvent& event) {
        rig.scene->playAnimations(event);
        std::vector<QImage> piles;
        for (const auto& item : rig.scene->transientItems())
            piles.push_back(static_cast<QGraphicsPixmapItem*>(item.first)->pixmap().toImage());
        std::map<int, QRectF> labels;
        for (const auto& [seat, item] : rig.scene->m_winnerLabelItems)
            labels[seat] = item->sceneBoundingRect();
        rig.runBatch();
        return std::make_pair(piles, labels);
    };
    CAnimationEvent alone(anim::kPotToPlayer);
    alone.seatIdx = 1;
    alone.funds = 300;
    data.displayBetAmounts = false;
    const QImage bare = play(alone).first.at(0);
    data.displayBetAmounts = true;
    const auto [withAmount, flying] = play(alone);
    ASSERT_EQ(withAmount.size(), 1u);
    EXPECT_NE(withAmount[0], bare) << "a pot of one winner flies with its amount";
    ASSERT_EQ(flying.count(1), 1u);
    EXPECT_EQ(flying.at(1).topLeft().toPoint(), QPoint(0, 0)) << "its label flies from the middle";

    rig.state().tableState = 0;
    rig.scene->refresh(false);
    rig.state().tableState = 2;
    CAnimationEvent shared(anim::kPotToPlayer);
    shared.seatIdx = 1;
    shared.funds = 300;
    shared.action = 0;
    shared.extraValues = {2, 300, 0, 0};  // seat 2 takes the other half of the main pot
    const auto [piles, labels] = play(shared);
    ASSERT_EQ(piles.size(), 2u);
    EXPECT_EQ(piles[0], bare);
    EXPECT_EQ(piles[1], bare);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FALSE(labels.at(1).intersects(labels.at(2))) << "the labels start one over the other";
    for (const auto& [seat, rect] : labels) {
        const CSeatGraphicsData& record = data.seatRecord(seat);
        const scl::CPosition& at =
            seat == 0 ? record.ownPositions.winnerPopupRect : record.positions.winnerPopupRect;
        EXPECT_EQ(rect.topLeft().toPoint(), QPoint(at.x, at.y)) << seat;
    }
}

TEST(TableScene, PotBackgroundStretchKeepsItsEnds) {
    scl::CImage source(10, 4, 0xff00ff00);
    {
        QPainter painter(source.editablePixmap());
        painter.fillRect(0, 0, 2, 4, Qt::red);
        painter.fillRect(8, 0, 2, 4, Qt::blue);
    }
    for (const auto& [width, expectNull] : std::vector<std::pair<int, bool>>{
             {30, false}, {10, false}, {6, false}, {0, true}, {-3, true}}) {
        scl::CImage out = stretchPotBackground(source, width);
        ASSERT_EQ(out.isNull(), expectNull) << width;
        if (expectNull)
            continue;
        EXPECT_EQ(out.width(), width);
        const QImage pixels = out.pixmap().toImage();
        EXPECT_EQ(QColor(pixels.pixel(0, 1)), QColor(Qt::red)) << width;
        EXPECT_EQ(QColor(pixels.pixel(pixels.width() - 1, 1)), QColor(Qt::blue)) << width;
    }
}

TEST(TableScene, RecordedHandPlaysThroughTheScene) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    CGameDataHelper& helper = *rig.helper;
    CTableGraphicsDataBase& data = *rig.loaded.data;
    helper.resetCursorToStart(hand.states.front().state->gameId);
    int batches = 0;
    bool flopShot = false;
    bool preflopShot = false;
    for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
        helper.showStepEventState();
        data.updateChipStacks(false);
        const CClientGameStateBase& s = *helper.drawingState;
        data.seatNickTexts.assign(s.seats.size(), kel::base::CStringUtf8());
        for (std::size_t i = 0; i < s.seats.size(); ++i)
            if (s.seats[i].isOccupied())
                data.seatNickTexts[i] =
                    kel::base::CStringUtf8(("Player " + std::to_string(i)).c_str());
        rig.scene->refresh(false);
        rig.scene->playAnimations(helper.step.event);
        if (rig.scene->isAnimating()) {
            ++batches;
            rig.runBatch();
        }
        EXPECT_FALSE(rig.scene->isAnimating());
        EXPECT_TRUE(rig.scene->transientItems().empty());
        EXPECT_EQ(rig.itemsAbove(CTableGraphicsSceneBase::kZWinnerLabel), 0);
        helper.showStepAfterState();
        rig.scene->refresh(false);
        if (!preflopShot && s.seats[0].cards.cardCount() == 2 && s.desk.cards.empty()) {
            rig.screenshot("table_scene_stored_preflop");
            preflopShot = true;
        }
        if (!flopShot && helper.drawingState->desk.cards.size() == 3) {
            rig.screenshot("table_scene_stored_flop");
            flopShot = true;
        }
        if (helper.step.event.type == anim::kEndData)
            break;
    }
    rig.screenshot("table_scene_stored_showdown");
    EXPECT_GT(batches, 3);
    EXPECT_EQ(rig.finished, batches);
    EXPECT_TRUE(flopShot);
    // The board ends with its five cards drawn.
    EXPECT_EQ(helper.drawingState->desk.cards.size(), 5u);
    // A marked showdown dims the cards outside the winning hands, never all of them.
    if (data.marksCombination()) {
        int dimmed = 0;
        int full = 0;
        for (const auto& [seat, items] : rig.scene->m_shownCardItems)
            for (const auto& entry : items)
                (entry.first->opacity() < 1.0 ? dimmed : full) += 1;
        EXPECT_GT(dimmed, 0);
        EXPECT_GT(full, 0);
    }
}

TEST(TableScene, FlopTurnsThreeCardsTogether) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    auto during = std::make_shared<CClientGameState>(rig.state());
    auto after = std::make_shared<CClientGameState>(rig.state());
    after->desk.cards = {0, 17, 51};
    rig.setStep(during, after);
    CAnimationEvent flop(anim::kCardToTable);
    flop.extraValues = {0, 0};
    rig.scene->playAnimations(flop);
    ASSERT_NE(rig.scene->animationGroup(), nullptr);
    // Three sequences (fly 200, turn 50, turn in 50) side by side: 300 ms in all.
    EXPECT_EQ(rig.scene->animationGroup()->animationCount(), 3);
    EXPECT_EQ(rig.scene->animationGroup()->totalDuration(), 300);
    EXPECT_EQ(rig.scene->transientItems().size(), 6u);  // a back and a face per card
    rig.runBatch();
    EXPECT_TRUE(rig.scene->transientItems().empty());
    EXPECT_EQ(rig.finished, 1);
}

// After a player acts the state before the turn's change has no active seat any more; the event
// names the seat that had the turn, and the turn mark leaves it there and then, crossing no
// felt: the step builds no flight.
TEST(TableScene, TheTurnMarkLeavesTheSeatTheEventNames) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    auto during = std::make_shared<CClientGameState>(rig.state());
    during->activeIdx = kNoSeat;  // seat 1 has acted
    auto after = std::make_shared<CClientGameState>(*during);
    after->activeIdx = 2;
    struct Case {
        std::vector<std::int64_t> extra;
        std::uint32_t activeBefore;
        bool leaves;  // false: the event names no seat the table has
    };
    for (const Case& c : {Case{{1}, kNoSeat, true}, Case{{}, 1, true}, Case{{}, kNoSeat, false},
                          Case{{255}, 1, false}}) {
        SCOPED_TRACE(c.extra.size());
        rig.state().activeIdx = 1;
        rig.scene->refresh(false);
        ASSERT_EQ(rig.scene->m_activeSeatItems.count(1), 1u);
        rig.setStep(during, after);
        during->activeIdx = c.activeBefore;
        rig.helper->drawingState = rig.helper->step.stateBefore;
        CAnimationEvent change(anim::kChangeActive);
        change.seatIdx = 2;
        change.extraValues = c.extra;
        rig.scene->playAnimations(change);
        EXPECT_EQ(rig.scene->animationGroup(), nullptr);
        EXPECT_TRUE(rig.scene->transientItems().empty());
        // A change that names no seat leaves the mark the state drawn gives, if any.
        EXPECT_EQ(rig.scene->m_activeSeatItems.count(1),
                  !c.leaves && c.activeBefore == 1 ? 1u : 0u);
        rig.setState({0, 1, 2});
    }
}

// The turn passes from the seat that had it to the next player's while the seat it leaves
// changes (the player there folded or left), the window is resized meanwhile, or the next
// turn comes at once: while the step is drawn the table shows no mark, and once it is drawn
// the next player's seat alone shows one, where its plate is.
TEST(TableScene, TheTurnMarkStandsOnlyAtTheNextPlayerWhateverTheTurnMeets) {
    enum class Path { Acted, Folded, Left, Resized, NextTurn };
    for (const Path path : {Path::Acted, Path::Folded, Path::Left, Path::Resized, Path::NextTurn}) {
        SCOPED_TRACE(static_cast<int>(path));
        Rig rig;
        ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
        rig.setState({0, 1, 2, 4});
        rig.state().activeIdx = 4;
        rig.scene->refresh(false);
        const QSize markSize =
            CTableGraphicsSceneBase::itemPixmapSize(rig.scene->m_activeSeatItems.at(4));
        const auto marks = [&rig, markSize] {
            std::size_t n = 0;
            for (QGraphicsItem* item : rig.scene->graphicsScene()->items())
                n += item->isVisible() && CTableGraphicsSceneBase::itemPixmapSize(item) == markSize;
            return n;
        };
        const auto pass = [&rig](int from, int to, const CClientGameState& shown) {
            auto during = std::make_shared<CClientGameState>(shown);
            during->activeIdx = kNoSeat;
            auto after = std::make_shared<CClientGameState>(*during);
            after->activeIdx = static_cast<std::uint32_t>(to);
            rig.setStep(during, after);
            CAnimationEvent change(anim::kChangeActive);
            change.seatIdx = static_cast<std::uint32_t>(to);
            change.extraValues = {from};
            rig.scene->playAnimations(change);
            return after;
        };
        CClientGameState shown = rig.state();
        if (path == Path::Folded)
            shown.seats[4].flags = seat_flags::kFolded;
        if (path == Path::Left)
            shown.seats[4] = CClientSeat();
        auto after = pass(4, 1, shown);
        EXPECT_EQ(rig.scene->animationGroup(), nullptr);
        rig.scene->refresh(false);
        EXPECT_EQ(marks(), 0u) << "a mark while the turn passes";
        if (path == Path::Resized) {
            rig.window.resize(rig.window.width() * 3 / 4, rig.window.height() * 3 / 4);
            rig.scene->view()->resize(rig.window.size());
            rig.scene->fitViewToWindow();
        }
        int next = 1;
        if (path == Path::NextTurn) {
            rig.helper->drawingState = after;
            rig.scene->refresh(false);
            after = pass(1, 2, *after);
            EXPECT_EQ(marks(), 0u) << "a mark while the next turn passes";
            next = 2;
        }
        rig.helper->drawingState = after;
        rig.scene->refresh(false);
        EXPECT_EQ(marks(), 1u);
        ASSERT_EQ(rig.scene->m_activeSeatItems.size(), 1u);
        ASSERT_EQ(rig.scene->m_activeSeatItems.count(next), 1u);
        EXPECT_EQ(rig.scene->m_activeSeatItems.at(next)->sceneBoundingRect().center(),
                  rig.scene->m_seatBaseItems.at(next)->sceneBoundingRect().center());
    }
}

namespace {

// What the scene shows, at its design size.
QImage renderScene(Rig& rig) {
    QImage shot(rig.loaded.data->width(), rig.loaded.data->height(), QImage::Format_ARGB32);
    shot.fill(Qt::black);
    QPainter painter(&shot);
    rig.scene->graphicsScene()->render(&painter, QRectF(0, 0, shot.width(), shot.height()),
                                       QRectF(0, 0, shot.width(), shot.height()));
    return shot;
}

// Amber, as the turn mark's frame is drawn: not the felt, the rail or a plate's grey edge.
bool amberAbove(const QImage& shot, const scl::CPosition& plate) {
    const int x = plate.x + plate.w / 2;
    for (int y = plate.y - 1; y >= std::max(0, plate.y - 6); --y) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 200 && c.green() > 120 && c.green() < 200 && c.blue() < 80)
            return true;
    }
    return false;
}

}  // namespace

// The turn mark lies under the plates. The acting player's plate shows it as a frame around
// it, at another player's place and at the client's own; passing from one player to the next
// it never crosses the felt, where an empty frame between two seats marks none of them; and
// once the step is drawn only the acting seat keeps a mark.
TEST(TableScene, TheTurnMarkFramesTheActingPlateAndPassesWithoutCrossingTheFelt) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    rig.state().activeIdx = 2;
    rig.scene->refresh(false);
    const CTableGraphicsDataBase& d = *rig.loaded.data;
    QImage still = renderScene(rig);
    EXPECT_TRUE(amberAbove(still, d.seatRecord(2)));
    EXPECT_FALSE(amberAbove(still, d.seatRecord(1)));

    // Seat 2 acts; the turn passes to the client's own seat.
    auto during = std::make_shared<CClientGameState>(rig.state());
    during->activeIdx = kNoSeat;
    auto after = std::make_shared<CClientGameState>(*during);
    after->activeIdx = 0;
    rig.setStep(during, after);
    CAnimationEvent change(anim::kChangeActive);
    change.seatIdx = 0;
    change.extraValues = {2};
    rig.scene->playAnimations(change);
    // The mark does not cross the felt: it leaves the seat that had the turn, and no frame
    // stands anywhere while the step is drawn.
    EXPECT_TRUE(rig.scene->transientItems().empty());
    EXPECT_TRUE(rig.scene->m_activeSeatItems.empty());
    const QImage passing = renderScene(rig);
    EXPECT_FALSE(amberAbove(passing, d.seatRecord(2)));
    EXPECT_FALSE(amberAbove(passing, d.seatRecord(0)));
    rig.helper->drawingState = after;
    rig.scene->refresh(false);
    ASSERT_EQ(rig.scene->m_activeSeatItems.size(), 1u);
    EXPECT_EQ(rig.scene->m_activeSeatItems.count(0), 1u);
    const QImage arrived = renderScene(rig);
    EXPECT_TRUE(amberAbove(arrived, d.seatRecord(0)));
    EXPECT_FALSE(amberAbove(arrived, d.seatRecord(2)));
    rig.screenshot("table_scene_turn_mark_at_own_seat");
}

TEST(TableScene, DealOrderFollowsTheEntries) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 2, 5});
    CAnimationEvent deal(anim::kCardToPlayer);
    deal.seatIdx = 2;
    deal.extraValues = {5, 2, 5, 2};
    rig.scene->playAnimations(deal);
    CQtCustomAnimationGroup* group = rig.scene->animationGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->animationCount(), 5);
    const std::vector<std::pair<int, int>> targets = {{2, 0}, {5, 0}, {2, 1}, {5, 1}, {2, 2}};
    for (int i = 0; i < 5; ++i) {
        auto* move = qobject_cast<QPropertyAnimation*>(group->animationAt(i));
        ASSERT_NE(move, nullptr);
        const scl::CPoint to =
            rig.loaded.data->dealtCardPoint(targets[static_cast<std::size_t>(i)].first,
                                            targets[static_cast<std::size_t>(i)].second);
        EXPECT_EQ(move->endValue().toPointF(), QPointF(to.x, to.y)) << i;
    }
    // Dealt cards stay hidden until the batch starts.
    EXPECT_FALSE(rig.scene->transientItems().front().first->isVisible());
    rig.runBatch();
    EXPECT_EQ(rig.finished, 1);
}

TEST(TableScene, DestroyedWhileRunningTellsNobody) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    CAnimationEvent deal(anim::kCardToPlayer);
    deal.seatIdx = 1;
    rig.scene->playAnimations(deal);
    ASSERT_TRUE(rig.scene->isAnimating());
    rig.scene->onTimer(rig.scene->startTimer());
    ASSERT_EQ(rig.scene->animationGroup()->state(), QAbstractAnimation::Running);
    rig.scene.reset();
    EXPECT_EQ(rig.finished, 0);
}

TEST(TableScene, ChatBalloonSizeAndFontShrink) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    CTableGraphicsDataBase& data = *rig.loaded.data;
    // Two balloon sizes for every seat template: 20 and 40 pixels high.
    CSeatTemplate& tmpl = const_cast<CSeatTemplate&>(data.seatTemplate(data.seats[1].playerId));
    tmpl.chatPopupImages = {scl::CImage(120, 20, 0xffeeeeee), scl::CImage(120, 40, 0xffeeeeee)};
    tmpl.chatPopupFont = scl::CFontInfo("Liberation Sans", 10, false, false, false,
                                        scl::CFontInfo::Antialiased, 0xff000000);
    CSeatGraphicsData& record = data.seats[static_cast<std::size_t>(data.seatToPlace(1))];
    // Sized as the skin sizes them, the width and height given.
    const auto given = [](int h) {
        scl::CPosition p(10, 10, 120, h);
        p.hasWidth = p.hasHeight = true;
        return p;
    };
    record.chatTextPopupRects = {given(18), given(36)};
    record.chatImagePopupRects = {scl::CPosition(8, 8, 0, 0), scl::CPosition(8, 8, 0, 0)};
    const int place = data.seatToPlace(1);
    data.seatChatMessages.assign(data.seats.size(), kel::base::CStringUtf8());
    struct Case {
        const char* message;
        int balloonHeight;  // 0: none
        bool smaller;       // the font had to shrink
        bool centred;       // one short line, moved to the balloon's middle
    };
    for (const Case& c : {Case{"hi", 20, false, true}, Case{"one\ntwo", 40, false, false},
                          Case{"one\ntwo\nthree\n", 40, true, false}, Case{"", 0, false, false}}) {
        data.seatChatMessages[static_cast<std::size_t>(place)] = c.message;
        rig.scene->updateChatBalloon(place);
        if (c.balloonHeight == 0) {
            EXPECT_EQ(rig.scene->m_chatBalloonItems.count(place), 0u) << c.message;
            EXPECT_EQ(rig.scene->m_chatBalloonTextItems.count(place), 0u) << c.message;
            continue;
        }
        ASSERT_EQ(rig.scene->m_chatBalloonItems.count(place), 1u) << c.message;
        EXPECT_EQ(CTableGraphicsSceneBase::itemPixmapSize(rig.scene->m_chatBalloonItems.at(place))
                      .height(),
                  c.balloonHeight)
            << c.message;
        const scl::CGraphicsText& text = rig.scene->m_chatBalloonTextItems.at(place)->text();
        EXPECT_EQ(text.font().size() < 10.0, c.smaller) << c.message;
        kel::base::CStringUtf8 shown;
        text.getText(shown);
        EXPECT_FALSE(QString::fromUtf8(shown.c_str()).endsWith(QChar(0x2028))) << c.message;
        // A short line stands in the middle of its balloon, and its box ends where the
        // balloon's does: past it, at a seat by the table's edge, it reached out of the scene.
        EXPECT_EQ(text.position().x > 10, c.centred) << c.message;
        EXPECT_EQ(text.position().x + text.position().w, 130) << c.message;
    }
    // The client's own seat never shows a balloon.
    const int own = data.seatToPlace(0);
    data.seatChatMessages[static_cast<std::size_t>(own)] = "mine";
    rig.scene->updateChatBalloon(own);
    EXPECT_EQ(rig.scene->m_chatBalloonItems.count(own), 0u);
}

// At a turned table the balloons lie at the places of their seats: a folded player's balloon is
// dimmed with his seat (not the balloon of whoever sits at his seat number's place), and a
// player who leaves takes his balloon with him.
TEST(TableScene, ChatBalloonsFollowTheirSeatsAtATurnedTable) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CTableGraphicsDataBase& data = *rig.loaded.data;
    data.foldedOpacity = 0.5;
    data.seatRotation = 2;
    rig.setState({0, 1, 2});
    rig.state().seats[1].flags = 0x8;  // folded
    data.seatChatMessages.assign(data.seats.size(), kel::base::CStringUtf8());
    for (const int seat : {1, 2}) {
        const int place = data.seatToPlace(seat);
        CSeatGraphicsData& record = data.seats[static_cast<std::size_t>(place)];
        CSeatTemplate& tmpl = const_cast<CSeatTemplate&>(data.seatTemplate(record.playerId));
        tmpl.chatPopupImages = {scl::CImage(120, 40, 0xffeeeeee)};
        record.chatTextPopupRects = {scl::CPosition(10, 10, 120, 36)};
        record.chatImagePopupRects = {scl::CPosition(8, 8, 0, 0)};
        data.seatChatMessages[static_cast<std::size_t>(place)] = "hi";
        rig.scene->updateChatBalloon(place);
        ASSERT_EQ(rig.scene->m_chatBalloonItems.count(place), 1u) << seat;
    }
    rig.scene->refresh(false);
    const int folded = data.seatToPlace(1);
    const int playing = data.seatToPlace(2);
    EXPECT_DOUBLE_EQ(rig.scene->m_chatBalloonItems.at(folded)->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(rig.scene->m_chatBalloonTextItems.at(folded)->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(rig.scene->m_chatBalloonItems.at(playing)->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(rig.scene->m_chatBalloonTextItems.at(playing)->opacity(), 1.0);

    rig.state().seats[2] = CClientSeat();
    rig.scene->updateSeat(2, false);
    EXPECT_EQ(rig.scene->m_chatBalloonItems.count(playing), 0u);
    EXPECT_EQ(rig.scene->m_chatBalloonTextItems.count(playing), 0u);
    EXPECT_EQ(rig.scene->m_chatBalloonItems.count(folded), 1u);
}

TEST(TableScene, TooltipPartsAndAnonymousTables) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    rig.state().seats[1].nk = "Bob\n";
    rig.scene->setPlayerNoteLookup([](std::uint32_t id) {
        return id == 101 ? kel::base::CStringUtf8("bluffs <a lot>") : kel::base::CStringUtf8();
    });
    rig.scene->refresh(false);
    const QString tip = rig.scene->seatTooltip(1);
    // Without skin texts each part is its value: the nick first, the note after a blank line.
    EXPECT_TRUE(tip.startsWith("Bob<br>")) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith("<br><br>bluffs &lt;a lot&gt;")) << tip.toStdString();
    // The own seat has no note; an anonymous table shows neither nick nor note.
    EXPECT_FALSE(rig.scene->seatTooltip(0).contains("<br><br>"));
    rig.helper->tableInfo.tableFlags |= Zevaz::table_flags::kAnonymous;
    rig.scene->refresh(false);
    const QString anonymous = rig.scene->seatTooltip(1);
    EXPECT_FALSE(anonymous.isEmpty());
    EXPECT_FALSE(anonymous.contains("Bob"));
    EXPECT_FALSE(anonymous.contains("bluffs"));
    // A seat with no stack that is not dealt in has no stack part.
    rig.state().seats[1].stack = 0;
    rig.state().seats[1].flags = 0;
    rig.scene->refresh(false);
    EXPECT_TRUE(rig.scene->seatTooltip(1).isEmpty());
}

TEST(TableScene, CombinationBarsAndBadges) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    CTableGraphicsDataBase& data = *rig.loaded.data;
    CSeatTemplate& tmpl = const_cast<CSeatTemplate&>(data.seatTemplate(data.seats[1].playerId));
    tmpl.combinationOneBarImage = scl::CImage(80, 14, 0xff303030);
    tmpl.combinationTwoBarImage = scl::CImage(80, 28, 0xff303030);
    tmpl.combinationFourBarImage = scl::CImage();
    tmpl.othersLook.proPlayerImage = scl::CImage(12, 12, 0xffff0000);
    data.combinationBarsEnabled = true;
    data.seatCombinationTexts.assign(6, kel::base::CStringUtf8());
    data.seatCombinationTexts[1] = "Two pair";
    rig.state().seats[1].flags |= Zevaz::seat_flags::kPro;
    struct Case {
        int kind;
        int barHeight;  // 0: no bar
    };
    // Kind 4 has no picture here: no bar, and the seat's combination text is dropped.
    for (const Case& c : {Case{1, 14}, Case{3, 28}, Case{4, 0}, Case{0, 0}}) {
        data.setCombinationKind(c.kind);
        data.seatCombinationTexts[1] = "Two pair";
        rig.scene->refresh(false);
        if (c.barHeight == 0) {
            EXPECT_EQ(rig.scene->m_combinationBarItems.count(1), 0u) << c.kind;
            EXPECT_TRUE(data.seatCombinationTexts[1].isEmpty()) << c.kind;
            continue;
        }
        ASSERT_EQ(rig.scene->m_combinationBarItems.count(1), 1u) << c.kind;
        EXPECT_EQ(CTableGraphicsSceneBase::itemPixmapSize(rig.scene->m_combinationBarItems.at(1))
                      .height(),
                  c.barHeight)
            << c.kind;
        EXPECT_EQ(rig.scene->m_combinationTextItems.count(1), 1u) << c.kind;
    }
    EXPECT_EQ(rig.scene->m_proPlayerItems.count(1), 1u);
    EXPECT_EQ(rig.scene->m_proPlayerItems.count(0), 0u);
}

// The base skin's hand label and the number beside it read as one line, "Hand: #N": the word
// is the label's alone, not said again in the value.
TEST(TableScene, BaseSkinNamesTheHandOnceBesideItsNumber) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    rig.state().gameId = 10300001;
    const vztest::TableSkinTexts texts(rig.skin.tableSkin());
    const QString caption =
        QString::fromUtf8(texts.getString("dlg.table.tablegraphics.hand-current-cap").c_str());
    const QString value = QString::fromUtf8(rig.helper->getHandNumberText(texts).c_str());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_TRUE(value.contains("10300001")) << value.toStdString();
    const QString word = caption.section(QRegularExpression("\\W"), 0, 0);
    EXPECT_FALSE(value.contains(word, Qt::CaseInsensitive))
        << (caption + " " + value).toStdString();
}

TEST(TableScene, ActingSeatShowsItsTimeBar) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    rig.state().activeIdx = 1;
    rig.state().secPerMove = 20;
    rig.state().secRemains = 10;
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(1), 1u);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(2), 0u);
    // The turn passes: the bar follows.
    rig.state().activeIdx = 2;
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(1), 0u);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(2), 1u);
}

// The move clock ticks twenty times a second; a tick that leaves the bar's picture and seconds
// as they were re-images nothing (each re-image repaints the table), and one that changes them
// shows what the bar draws for the time left then.
TEST(TableScene, MoveClockTickRedrawsTheBarOnlyWhenWhatItShowsChanges) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    rig.state().activeIdx = 1;
    rig.state().secPerMove = 20;
    rig.state().secRemains = 20;
    rig.helper->timeTotalMs = rig.helper->moveTimeMs();
    const auto shownBar = [&rig]() -> QImage {
        const auto found = rig.scene->m_seatTimeBarItems.find(1);
        const auto* item = found == rig.scene->m_seatTimeBarItems.end()
                               ? nullptr
                               : dynamic_cast<QGraphicsPixmapItem*>(found->second);
        return item ? item->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
    };
    // What the seat's bar draws for that time, as a fresh picture.
    const auto barFor = [&rig](int leftMs) {
        CTimeBar& bar = *rig.loaded.data->seatRecord(1).positions.timeBar;
        bar.totalMs = rig.helper->moveTimeMs();
        bar.remainingMs = leftMs;
        CImageWithPoint image;
        CGraphicsText text;
        bar.render(nullptr, image, text);
        return image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    rig.helper->timeLeftMs = 12500;
    rig.scene->refresh(false);
    ASSERT_EQ(rig.scene->m_seatTimeBarItems.count(1), 1u);
    QGraphicsItem* item = rig.scene->m_seatTimeBarItems.at(1);
    auto* pixmapItem = dynamic_cast<QGraphicsPixmapItem*>(item);
    ASSERT_NE(pixmapItem, nullptr);
    const qint64 drawn = pixmapItem->pixmap().cacheKey();
    EXPECT_EQ(shownBar(), barFor(12500));

    // 10 ms later: the same picture, left as it is.
    rig.helper->timeLeftMs = 12490;
    rig.scene->updateAllSeatTimeBars();
    ASSERT_EQ(rig.scene->m_seatTimeBarItems.at(1), item);
    EXPECT_EQ(pixmapItem->pixmap().cacheKey(), drawn);

    // Three seconds later the bar is shorter.
    rig.helper->timeLeftMs = 9400;
    rig.scene->updateAllSeatTimeBars();
    EXPECT_NE(shownBar(), barFor(12500));
    EXPECT_EQ(shownBar(), barFor(9400));

    // The turn passes and comes back: the bar is drawn again, not taken as shown.
    rig.state().activeIdx = 2;
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(1), 0u);
    rig.state().activeIdx = 1;
    rig.helper->timeLeftMs = 5000;
    rig.scene->refresh(false);
    EXPECT_EQ(shownBar(), barFor(5000));
}

// The view repaints only what changed: after a run of changes (the clock's bar shrinking, a
// name longer than its place, a player gone, the turn passed) the table on the screen is what a
// whole repaint draws, pixel for pixel.
TEST(TableScene, RepaintsOfWhatChangedLeaveTheTableAsAWholeRepaintDrawsIt) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2, 4});
    rig.state().activeIdx = 1;
    rig.state().secPerMove = 20;
    rig.state().secRemains = 20;
    rig.helper->timeTotalMs = rig.helper->moveTimeMs();
    rig.helper->timeLeftMs = 15000;
    rig.scene->refresh(false);
    rig.showAndSettle();
    EXPECT_EQ(rig.pixelsApartFromAWholeRepaint(), 0) << "the first paint";
    for (int left : {14990, 12000, 9000, 4000, 900}) {
        rig.helper->timeLeftMs = left;
        rig.scene->updateAllSeatTimeBars();
        Rig::settle();
    }
    EXPECT_EQ(rig.pixelsApartFromAWholeRepaint(), 0) << "the clock's ticks";
    rig.state().seats[2].nk = "A name far longer than any seat of the table has room for";
    rig.state().seats[4].stack = 123456789;
    rig.scene->refresh(false);
    Rig::settle();
    EXPECT_EQ(rig.pixelsApartFromAWholeRepaint(), 0) << "a long name and a large stack";
    rig.state().seats[2].nk = "Al";
    rig.state().seats[4] = CClientSeat();
    rig.state().activeIdx = 2;
    rig.scene->refresh(false);
    Rig::settle();
    EXPECT_EQ(rig.pixelsApartFromAWholeRepaint(), 0)
        << "the name shortened, a player gone and the turn passed";
}

// The scene finds the items a repaint covers by where they are: cards dealt, chips flying to
// the pot and the winner, the turn mark gliding and the items each step's redraw makes and
// drops leave no piece of themselves behind and none missing, frame by frame through a hand.
TEST(TableScene, AHandsAnimationsFrameByFrameLeaveTheTableAsAWholeRepaintDrawsIt) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    CGameDataHelper& helper = *rig.helper;
    helper.resetCursorToStart(hand.states.front().state->gameId);
    rig.showAndSettle();
    int framesCompared = 0;
    for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
        helper.showStepEventState();
        rig.loaded.data->updateChipStacks(false);
        rig.scene->refresh(false);
        rig.scene->playAnimations(helper.step.event);
        if (rig.scene->startTimer())
            rig.scene->onTimer(rig.scene->startTimer());
        if (CQtCustomAnimationGroup* group = rig.scene->animationGroup()) {
            // Held: only the frames set below move the items. Left running, a tick of the
            // animation clock between a move and its repaint let the whole repaint's grab stand
            // as where the item was painted, and the repaint then missed its old place.
            group->pause();
            const int total = group->totalDuration();
            for (int frame = 1; frame <= 4 && rig.scene->animationGroup() == group; ++frame) {
                group->setCurrentTime(total * frame / 4);
                Rig::settle();
                EXPECT_EQ(rig.pixelsApartFromAWholeRepaint(), 0)
                    << "step " << guard << ", frame " << frame << " of 4";
                ++framesCompared;
            }
        }
        helper.showStepAfterState();
        rig.scene->refresh(false);
        Rig::settle();
        EXPECT_EQ(rig.pixelsApartFromAWholeRepaint(), 0) << "after step " << guard;
        if (helper.step.event.type == anim::kEndData)
            break;
    }
    EXPECT_GT(framesCompared, 12);
}

// A player the room names as deciding on a rebuy shows the time bar at his seat while it is
// not his turn, and loses it once the room's list no longer names him.
TEST(TableScene, SeatAwaitingRebuyShowsItsTimeBar) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1, 2});
    rig.state().seats[2].pei = 1;
    rig.helper->tableInfo.tour = 9;
    cdm::CAwaitingRebuyInfo wait;
    wait.tableId = rig.helper->tableInfo.tableId;
    wait.secondsLeft = 30;
    wait.players[102] = {1};
    wait.players[101] = {3};  // another entry of the player at seat 1
    rig.model.tournamentsStore().setAwaitingRebuy(9, wait, rig.model.tournamentTimeNow());
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(2), 1u);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(1), 0u);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(0), 0u);

    wait.players.clear();
    rig.model.tournamentsStore().setAwaitingRebuy(9, wait, rig.model.tournamentTimeNow());
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_seatTimeBarItems.count(2), 0u);
}

TEST(TableScene, DealerChatPopupColouredFramesAndPots) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    CTableGraphicsDataBase& data = *rig.loaded.data;
    // A text of three lines with only two popups takes the second one.
    data.dealerChatPopupImages = {
        scl::CImageWithPoint(scl::CPoint(300, 300), scl::CImage(100, 20, 0xff101010)),
        scl::CImageWithPoint(scl::CPoint(300, 280), scl::CImage(100, 40, 0xff101010))};
    data.dealerChatTextRects = {scl::CPosition(302, 302, 96, 16), scl::CPosition(302, 282, 96, 36)};
    data.dealerChatPopupFont = scl::CFontInfo("Liberation Sans", 9, false, false, false,
                                              scl::CFontInfo::Antialiased, 0xffffffff);
    data.dealerChatText = "one\ntwo\nthree";
    rig.scene->updateDealerChatPopup();
    ASSERT_NE(rig.scene->m_popupItem, nullptr);
    EXPECT_EQ(rig.scene->m_popupItem->pos(), QPointF(300, 280));
    ASSERT_NE(rig.scene->m_popupTextItem, nullptr);
    data.dealerChatText = "hi";
    rig.scene->updateDealerChatPopup();
    EXPECT_EQ(rig.scene->m_popupItem->pos(), QPointF(300, 300));
    data.dealerChatText = kel::base::CStringUtf8();
    rig.scene->updateDealerChatPopup();
    EXPECT_EQ(rig.scene->m_popupItem, nullptr);

    // Frames: tinted once per colour; 0 takes them away.
    data.coloredFrames = {scl::CImageWithPoint(scl::CPoint(0, 0), scl::CImage(20, 20, 0xffffffff))};
    rig.scene->setColoredFrameColor(0xff0000ffu);  // red
    ASSERT_EQ(rig.scene->m_coloredFrameItems.size(), 1u);
    QGraphicsItem* first = rig.scene->m_coloredFrameItems.front().first;
    rig.scene->setColoredFrameColor(0xff0000ffu);
    EXPECT_EQ(rig.scene->m_coloredFrameItems.front().first, first);
    const QImage tinted = dynamic_cast<CQtGraphicsCustomPixmapItem*>(first)->pixmap().toImage();
    EXPECT_EQ(QColor(tinted.pixel(5, 5)), QColor(Qt::red));
    rig.scene->setColoredFrameColor(0);
    EXPECT_TRUE(rig.scene->m_coloredFrameItems.empty());

    // Side pots: the multi-pot picture of the skin, or one stack per pot without it.
    rig.state().sidePots = {500, 120};
    data.updatePotStacks(true);
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_multiPotItem != nullptr, data.hasMultiPot);
    data.hasMultiPot = false;
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_multiPotItem, nullptr);
    EXPECT_EQ(rig.scene->m_potStackItems.size(), 2u);
    rig.state().sidePots = {500};
    data.updatePotStacks(false);
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_potStackItems.size(), 1u);
}

TEST(TableScene, ShownCardsHalfHeightAndRaisedWhenSelected) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    rig.setState({0, 1});
    CTableGraphicsDataBase& data = *rig.loaded.data;
    data.cardParams.drawFullHeight = false;
    data.cardParams.selectedCardsLedge = 10;
    rig.state().seats[0].cards.cards() = {8, 12};
    data.selectedCards.clear();
    data.selectedCards.insert(12);
    rig.scene->refresh(false);
    const auto& items = rig.scene->m_shownCardItems.at(0);
    ASSERT_EQ(items.size(), 2u);
    const int cellHeight = data.ownCardsMatrix.cellHeight();
    EXPECT_EQ(CTableGraphicsSceneBase::itemPixmapSize(items[0].first).height(), cellHeight / 2);
    EXPECT_EQ(CTableGraphicsSceneBase::itemPixmapSize(items[1].first).height(),
              std::min(cellHeight, cellHeight / 2 + 10));
    EXPECT_EQ(items[1].first->pos().y(), items[0].first->pos().y() - 10);
}

namespace {

// The parts of a seat another seat's cards must keep off: its plate, its name and stack, its
// bet with the amount.
std::vector<std::pair<std::string, QRectF>> seatParts(ProbeScene& scene, int seat) {
    std::vector<std::pair<std::string, QRectF>> parts;
    const auto add = [&](const char* name, QGraphicsItem* item) {
        if (item)
            parts.emplace_back(name, item->sceneBoundingRect());
    };
    if (scene.m_seatBaseItems.count(seat))
        add("plate", scene.m_seatBaseItems.at(seat));
    if (scene.m_nickTextItems.count(seat))
        add("name", scene.m_nickTextItems.at(seat));
    if (scene.m_stackTextItems.count(seat))
        add("stack", scene.m_stackTextItems.at(seat));
    if (scene.m_betChipItems.count(seat))
        add("bet", scene.m_betChipItems.at(seat));
    return parts;
}

std::vector<QRectF> seatCards(ProbeScene& scene, int seat) {
    std::vector<QRectF> cards;
    for (auto* layer : {&scene.m_hiddenCardItems, &scene.m_shownCardItems, &scene.m_rowCardItems})
        if (layer->count(seat))
            for (const auto& item : layer->at(seat))
                cards.push_back(item.first->sceneBoundingRect());
    return cards;
}

}  // namespace

namespace {

// A table of the base skin with every seat dealt four cards face up, as at an omaha showdown.
struct ShowdownTable : ITableGraphicsSceneEvents {
    // The buttons the window puts along its top, over the scene: name and place.
    std::vector<std::pair<std::string, QRectF>> topControls() {
        std::vector<std::pair<std::string, QRectF>> controls;
        gui::CResLoader& loader = skin.tableSkin().resLoader();
        const auto top = loader.findNode("/table");
        if (top.isNull())
            return controls;
        for (const TiXmlElement* e = top.get()->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            const std::string name = e->Value();
            if (e->FirstChildElement("pos") == nullptr)
                continue;
            const scl::CPosition at =
                gui::readPosition(loader.findNode(("/table/" + name + "/pos").c_str()));
            if (at.y < 64)
                controls.emplace_back(name, QRectF(at.x, at.y, at.w, at.h));
        }
        return controls;
    }

    explicit ShowdownTable(int seatCount, char game = 'O') : seats(seatCount) {
        initEnumConverters();
        loaded = skin.load("/table", game, seats, vztest::DataKind::Poker);
        CTableInfo info;
        info.tableId = 106;
        info.GT = game;
        info.PType = 'P';
        info.MT = 'R';
        info.seats = static_cast<std::uint32_t>(seats);
        info.smallBlind = 10;
        info.bigBlind = 20;
        helper = std::make_unique<CGameDataHelper>(info, 0, tableModelPartsOf(&model), false);
        if (!loaded.error.empty())
            return;
        loaded.data->gameData = helper.get();
        window.resize(loaded.data->width(), loaded.data->height());
        scene = std::make_unique<ProbeScene>(loaded.data.get(), &texts, this, &model.tablesStore());
        scene->createView(&window);
        auto state = std::make_shared<CClientGameState>(static_cast<std::size_t>(seats));
        for (int s = 0; s < seats; ++s) {
            CClientSeat& seat = state->seats[static_cast<std::size_t>(s)];
            seat.id = 100 + static_cast<std::uint32_t>(s);
            seat.nk = kel::base::CStringUtf8("Player") + kel::base::CStringUtf8::fromInt64(s + 1);
            seat.flags = seat_flags::kDealt;
            seat.stack = 123456;
            for (int c = 0; c < 4; ++c)
                seat.cards.cards().push_back(4 * ((s + c * 3) % 13) + c);
        }
        state->clientIdx = 0;
        helper->drawingState = state;
        gameState = state;
    }
    ~ShowdownTable() override { scene.reset(); }
    void onAnimationGroupFinished(CTableGraphicsSceneBase*) override {}

    // Where the pot's winner label ends its flight at the seat.
    std::vector<QRectF> winnerLabels(int seat) const {
        const CSeatGraphicsData& record = loaded.data->seatRecord(seat);
        const QSizeF size(loaded.data->winnerPopupImage.width(),
                          loaded.data->winnerPopupImage.height());
        std::vector<QRectF> rects;
        for (const scl::CPosition& at :
             {record.positions.winnerPopupRect, record.ownPositions.winnerPopupRect})
            rects.emplace_back(QPointF(at.x, at.y), size);
        return rects;
    }

    int seats;
    vztest::BaseTableSkin skin;
    vztest::TableSkinTexts texts{skin.tableSkin()};
    vztest::LoadedTable loaded;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelper> helper;
    std::shared_ptr<CClientGameState> gameState;
    QWidget window;
    std::unique_ptr<ProbeScene> scene;
};

std::string rectText(const QRectF& r) {
    return std::to_string(int(r.x())) + "," + std::to_string(int(r.y())) + " " +
           std::to_string(int(r.width())) + "x" + std::to_string(int(r.height()));
}

}  // namespace

// The felt tells the hand's rake once the room took it: the label always, its figure in the
// table's money beside it (not over it), the same figure in the rake picture's tooltip and as a
// chip stack; a hand without rake shows the label alone.
TEST(TableScene, TheRakeTakenShowsItsFigureBesideTheLabel) {
    ShowdownTable table(6, 'H');
    ASSERT_TRUE(table.loaded.error.empty()) << table.loaded.error;
    ProbeScene& scene = *table.scene;
    const auto textOf = [](const CQtGraphicsCustomTextItem* item) {
        kel::base::CStringUtf8 text;
        if (item)
            item->text().getText(text);
        return std::string(text.c_str());
    };
    table.gameState->desk.rake = 25;
    table.loaded.data->updateChipStacks(true);
    scene.refresh(true);
    ASSERT_NE(scene.m_rakeLabelItem, nullptr);
    ASSERT_NE(scene.m_rakeValueItem, nullptr);
    const std::string shown = textOf(scene.m_rakeValueItem);
    const std::string money =
        formatTableAmount(25, table.helper->tableInfo, table.helper->currentBigBlind(), true,
                          table.helper->convertFundsToBB)
            .c_str();
    EXPECT_EQ(shown, money);
    EXPECT_NE(shown.find("25"), std::string::npos) << shown;
    EXPECT_EQ(textOf(scene.m_rakeLabelItem), "Rake:");
    const QRectF label = scene.m_rakeLabelItem->sceneBoundingRect();
    const QRectF value = scene.m_rakeValueItem->sceneBoundingRect();
    EXPECT_FALSE(label.intersects(value)) << "the figure beside the label";
    EXPECT_TRUE(
        QRectF(0, 0, table.loaded.data->width(), table.loaded.data->height()).contains(value));
    ASSERT_NE(scene.m_rakeInfoItem, nullptr);
    EXPECT_TRUE(scene.m_rakeInfoItem->toolTip().contains(QString::fromStdString(money)))
        << scene.m_rakeInfoItem->toolTip().toStdString();
    EXPECT_NE(scene.m_rakeChipsItem, nullptr);

    table.gameState->desk.rake = 0;
    table.loaded.data->updateChipStacks(true);
    scene.refresh(true);
    EXPECT_NE(scene.m_rakeLabelItem, nullptr);
    EXPECT_EQ(scene.m_rakeValueItem, nullptr);
    EXPECT_TRUE(scene.m_rakeInfoItem->toolTip().isEmpty());
    EXPECT_EQ(scene.m_rakeChipsItem, nullptr);
}

// The base skin's own bars: a seat's hands at a showdown are drawn on a bar under the text,
// for every kind and for the winner's lit bar too; the text keeps its place inside the bar
// and long hand names still fit there whole. Without the skin's pictures the scene drops the
// texts, and the player reads nothing. At every seat count and every place, with every seat
// showing its hands, no bar covers any seat's cards or plate, the pot's winner label where it
// lands at a seat, or another seat's bar.
TEST(TableScene, BaseSkinShowsCombinationTextsOnTheirBars) {
    const kel::base::CStringUtf8 fullHouse = "a full house, Queens full of Sevens";
    const struct {
        int kind;
        kel::base::CStringUtf8 text;
    } cases[] = {
        {1, fullHouse},
        {2, fullHouse + ", low: Eight, Seven, Five, Three, Ace"},
        {3, fullHouse + " | a straight flush, Five to Nine"},
        {4,
         "a flush, Ace high, low: Eight, Seven, Five, Three, Ace | two pair, Kings and "
         "Fives, low: Seven, Six, Four, Three, Two"},
    };
    for (const int seats : {2, 6, 9}) {
        ShowdownTable table(seats);
        ASSERT_TRUE(table.loaded.error.empty()) << table.loaded.error;
        CTableGraphicsDataBase& data = *table.loaded.data;
        ProbeScene& scene = *table.scene;
        for (const auto& c : cases) {
            for (const bool winning : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << seats << " seats, kind " << c.kind << (winning ? " won" : ""));
                data.setCombinationBarsEnabled(true);
                data.setCombinationKind(c.kind);
                data.seatCombinationTexts.assign(static_cast<std::size_t>(seats), c.text);
                data.setWinningCombinationSeat(1, winning);
                scene.refresh(false);
                std::vector<QRectF> bars;
                for (int seat = 0; seat < seats; ++seat) {
                    SCOPED_TRACE(seat);
                    ASSERT_EQ(scene.m_combinationBarItems.count(seat), 1u);
                    ASSERT_EQ(scene.m_combinationTextItems.count(seat), 1u);
                    EXPECT_EQ(data.seatCombinationTexts[static_cast<std::size_t>(seat)], c.text);
                    const QGraphicsItem* bar = scene.m_combinationBarItems.at(seat);
                    const CQtGraphicsCustomTextItem* text = scene.m_combinationTextItems.at(seat);
                    EXPECT_TRUE(bar->isVisible());
                    EXPECT_LT(bar->zValue(), text->zValue());
                    const QRectF barRect = bar->sceneBoundingRect();
                    const QRectF textRect = text->sceneBoundingRect();
                    EXPECT_TRUE(barRect.contains(textRect))
                        << "text " << rectText(textRect) << " bar " << rectText(barRect);
                    // Inside the window, and the whole name fits the text's place.
                    EXPECT_TRUE(QRectF(0, 0, data.width(), data.height()).contains(barRect));
                    const QFontMetricsF metrics(text->text().font().qfont());
                    const QRectF needed = metrics.boundingRect(
                        QRectF(0, 0, textRect.width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter,
                        QString::fromUtf8(c.text.c_str()));
                    EXPECT_LE(needed.height(), textRect.height());
                    // As the item lays it out: no line is cut short with "…".
                    EXPECT_FALSE(text->isCut()) << "the hand name is cut at " << rectText(textRect);
                    bars.push_back(barRect);
                }
                // What the player must still see beside every bar.
                for (int seat = 0; seat < seats; ++seat) {
                    const QRectF& bar = bars[static_cast<std::size_t>(seat)];
                    for (const auto& [name, at] : table.topControls())
                        EXPECT_FALSE(bar.intersects(at))
                            << "the bar of seat " << seat << " at " << rectText(bar)
                            << " over the window's " << name << " at " << rectText(at);
                    for (int other = 0; other < seats; ++other) {
                        const auto where = [&](const char* part, const QRectF& r) {
                            return "the bar of seat " + std::to_string(seat) + " at " +
                                   rectText(bar) + " over the " + part + " of seat " +
                                   std::to_string(other) + " at " + rectText(r);
                        };
                        const std::vector<QRectF> cards = seatCards(scene, other);
                        EXPECT_EQ(cards.size(), 4u) << other;
                        for (const QRectF& card : cards)
                            EXPECT_FALSE(bar.intersects(card)) << where("cards", card);
                        ASSERT_EQ(scene.m_seatBaseItems.count(other), 1u) << other;
                        const QRectF plate = scene.m_seatBaseItems.at(other)->sceneBoundingRect();
                        EXPECT_FALSE(bar.intersects(plate)) << where("plate", plate);
                        for (const QRectF& label : table.winnerLabels(other))
                            EXPECT_FALSE(bar.intersects(label)) << where("winner label", label);
                        if (other != seat)
                            EXPECT_FALSE(bar.intersects(bars[static_cast<std::size_t>(other)]))
                                << where("bar", bars[static_cast<std::size_t>(other)]);
                    }
                }
                // The winner's bar is the lit one, the others' the plain one.
                const auto centre = [&](int seat) {
                    const auto* bar = dynamic_cast<const QGraphicsPixmapItem*>(
                        scene.m_combinationBarItems.at(seat));
                    if (!bar)
                        return QColor();
                    const QImage picture = bar->pixmap().toImage();
                    return picture.pixelColor(picture.width() / 2, 1);
                };
                ASSERT_TRUE(centre(1).isValid());
                EXPECT_EQ(centre(1) != centre(0), winning);
            }
            vztest::saveSceneShot(
                scene.graphicsScene(), data.width(), data.height(),
                QString("base_skin_combination_bars_%1_seats_%2").arg(seats).arg(c.kind));
        }
        // The showdown over, the window turns the bars off and empties the texts: bars and
        // texts go, none stays on the felt into the next hand.
        data.setCombinationBarsEnabled(false);
        data.setCombinationKind(0);
        data.seatCombinationTexts.assign(static_cast<std::size_t>(seats), kel::base::CStringUtf8());
        scene.refresh(false);
        for (int seat = 0; seat < seats; ++seat) {
            EXPECT_EQ(scene.m_combinationBarItems.count(seat), 0u) << seat;
            EXPECT_EQ(scene.m_combinationTextItems.count(seat), 0u) << seat;
        }
    }
}

// At a showdown where every seat takes a pot, each winner's label lands at its seat on the
// base skin's own small tag, beside the plate and clear of it, and the tag's words
// ("Main pot", "Side pot") fit it whole: at two, six and nine seats.
TEST(TableScene, BaseSkinWinnerLabelsLandWholeBesideThePlates) {
    for (const int seats : {2, 6, 9}) {
        SCOPED_TRACE(seats);
        ShowdownTable table(seats);
        ASSERT_TRUE(table.loaded.error.empty()) << table.loaded.error;
        CTableGraphicsDataBase& data = *table.loaded.data;
        ProbeScene& scene = *table.scene;
        const QFontMetricsF metrics(data.winnerPopupFont.qfont());
        for (const char* key :
             {"dlg.table.tablegraphics.main-pot-winner", "dlg.table.tablegraphics.side-pot-winner",
              "dlg.table.tablegraphics.high-half-winner", "dlg.table.tablegraphics.low-half-winner",
              "dlg.table.tablegraphics.draw-half-winner"}) {
            ASSERT_TRUE(table.texts.hasString(key)) << key;
            const QString words = QString::fromUtf8(table.texts.getString(key).c_str());
            EXPECT_LE(metrics.horizontalAdvance(words) + 6, data.winnerPopupImage.width())
                << words.toStdString();
            EXPECT_LE(metrics.height(), data.winnerPopupImage.height()) << words.toStdString();
        }
        table.gameState->tableState = 2;
        // Seat 0 takes the main pot alone; the others share a side pot.
        CAnimationEvent event(anim::kPotToPlayer);
        event.seatIdx = 0;
        event.funds = 500;
        event.action = 0;
        for (int seat = 1; seat < seats; ++seat)
            event.extraValues.insert(event.extraValues.end(), {seat, 100, 1, 0});
        scene.playAnimations(event);
        if (scene.startTimer())
            scene.onTimer(scene.startTimer());
        if (CQtCustomAnimationGroup* group = scene.animationGroup())
            group->setCurrentTime(group->totalDuration());
        ASSERT_EQ(scene.m_winnerLabelItems.size(), static_cast<std::size_t>(seats));
        for (int seat = 0; seat < seats; ++seat) {
            const QRectF at = scene.m_winnerLabelItems.at(seat)->sceneBoundingRect();
            // The own seat (0) lands where the skin puts the own seat's label.
            const QRectF expected = table.winnerLabels(seat)[seat == 0 ? 1 : 0];
            EXPECT_EQ(at, expected) << seat << " " << rectText(at) << " / " << rectText(expected);
            // Beside the plate, not over the winner's name.
            const scl::CPosition& plate = data.seatRecord(seat);
            EXPECT_FALSE(at.intersects(QRectF(plate.x, plate.y, plate.w, plate.h)))
                << seat << " " << rectText(at);
        }
        vztest::saveSceneShot(scene.graphicsScene(), data.width(), data.height(),
                              QString("base_skin_winner_labels_%1_seats").arg(seats));
    }
}

// At a four-card table (omaha) each seat's cards, face down while the hand runs and face up
// at the showdown, stay off the other seats' plates, names, stacks and bets: at six and nine
// seats, every seat dealt and betting.
TEST(TableScene, FourCardsStayOffTheOtherSeats) {
    initEnumConverters();
    for (const int seats : {6, 9}) {
        SCOPED_TRACE(seats);
        vztest::BaseTableSkin skin;
        vztest::LoadedTable loaded = skin.load("/table", 'O', seats, vztest::DataKind::Poker);
        ASSERT_TRUE(loaded.error.empty()) << loaded.error;
        CTableInfo info;
        info.tableId = 105;
        info.GT = 'O';
        info.PType = 'P';
        info.MT = 'R';
        info.seats = static_cast<std::uint32_t>(seats);
        info.smallBlind = 10;
        info.bigBlind = 20;
        cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
        CGameDataHelper helper(info, 0, tableModelPartsOf(&model), false);
        loaded.data->gameData = &helper;
        QWidget window;
        window.resize(loaded.data->width(), loaded.data->height());
        struct : ITableGraphicsSceneEvents {
            void onAnimationGroupFinished(CTableGraphicsSceneBase*) override {}
        } events;
        ProbeScene scene(loaded.data.get(), nullptr, &events, &model.tablesStore());
        scene.createView(&window);
        auto state = std::make_shared<CClientGameState>(static_cast<std::size_t>(seats));
        for (int s = 0; s < seats; ++s) {
            CClientSeat& seat = state->seats[static_cast<std::size_t>(s)];
            seat.id = 100 + static_cast<std::uint32_t>(s);
            seat.nk = kel::base::CStringUtf8("Player") + kel::base::CStringUtf8::fromInt64(s + 1);
            seat.flags = seat_flags::kDealt;
            seat.stack = 123456;
            seat.bet = 12345 + s;
        }
        state->clientIdx = 0;
        state->dealerIdx = 2;
        helper.drawingState = state;
        const struct {
            const char* name;
            bool shown;
        } phases[] = {{"hidden", false}, {"showdown", true}};
        for (const auto& phase : phases) {
            SCOPED_TRACE(phase.name);
            for (int s = 0; s < seats; ++s) {
                std::vector<CardCode> cards;
                for (int c = 0; c < 4; ++c)
                    cards.push_back(phase.shown || s == 0 ? 4 * ((s + c * 3) % 13) + c : -1);
                state->seats[static_cast<std::size_t>(s)].cards.cards() = cards;
            }
            loaded.data->updateChipStacks(true);
            scene.refresh(false);
            vztest::saveSceneShot(scene.graphicsScene(), loaded.data->width(),
                                  loaded.data->height(),
                                  QString("table_omaha_%1_%2").arg(seats).arg(phase.name));
            for (int s = 0; s < seats; ++s) {
                const std::vector<QRectF> cards = seatCards(scene, s);
                EXPECT_EQ(cards.size(), 4u) << s;
                for (int other = 0; other < seats; ++other) {
                    if (other == s)
                        continue;
                    for (const auto& [name, part] : seatParts(scene, other))
                        for (const QRectF& card : cards)
                            EXPECT_FALSE(card.intersects(part))
                                << "the cards of seat " << s << " over the " << name << " of seat "
                                << other;
                }
            }
        }
    }
}

// While a player acts his seat blinks; a look without highlighted pictures keeps the plain one,
// so the seat stays drawn with its tooltip in both phases. A seat picture made anew (here after
// a look without a folded picture) carries the tooltip at once, whoever redraws it.
TEST(TableScene, AnActingSeatKeepsItsPictureAndTooltip) {
    Rig rig;
    ASSERT_TRUE(rig.loaded.error.empty()) << rig.loaded.error;
    CTableGraphicsDataBase& data = *rig.loaded.data;
    rig.setState({0, 1, 2});
    rig.state().seats[1].nk = "Bob";
    rig.state().activeIdx = 1;
    rig.scene->refresh(false);
    const auto drawnWithTip = [&](int seat) {
        const auto it = rig.scene->m_seatBaseItems.find(seat);
        return it != rig.scene->m_seatBaseItems.end() && !it->second->boundingRect().isEmpty() &&
               it->second->toolTip().startsWith("Bob");
    };
    ASSERT_TRUE(drawnWithTip(1));
    for (const bool blinkOn : {true, false, true, false}) {
        data.activeSeatBlinkOn = blinkOn;
        ASSERT_TRUE(data.isSeatHighlighted(rig.state(), 1) == blinkOn);
        rig.scene->updateSeat(1, true);  // the blink timer's redraw
        EXPECT_TRUE(drawnWithTip(1)) << "blink " << blinkOn;
    }

    const int templateId = data.seatRecord(1).playerId;
    ASSERT_EQ(data.seatTemplates.count(templateId), 1u);
    data.seatTemplates[templateId].othersLook.foldedImage = scl::CImage();
    rig.state().activeIdx = 2;
    rig.state().seats[1].flags |= Zevaz::seat_flags::kFolded;
    rig.scene->refresh(false);
    EXPECT_EQ(rig.scene->m_seatBaseItems.count(1), 0u);
    rig.state().seats[1].flags &= ~0x8u;
    rig.scene->updateSeat(1, false);
    EXPECT_TRUE(drawnWithTip(1));
}

namespace {

QPointF centreOf(const QRectF& r) {
    return r.center();
}

double distance(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

}  // namespace

// Every seat of every table the room deals (hold'em and omaha at two, six and nine seats),
// all dealt, all betting, the client at seat 0: each bet lies nearer its own plate than any
// other, no bet covers a seat's cards, the turn mark rings its own plate, and no plate reaches
// the buttons the window lays over the top of the table.
TEST(TableScene, BaseSkinBetsCardsTurnMarksAndPlatesKeepTheirPlaces) {
    for (const char game : {'H', 'O'}) {
        for (const int seats : {2, 6, 9}) {
            SCOPED_TRACE(std::string(1, game) + " " + std::to_string(seats));
            ShowdownTable table(seats, game);
            ASSERT_TRUE(table.loaded.error.empty()) << table.loaded.error;
            CTableGraphicsDataBase& data = *table.loaded.data;
            ProbeScene& scene = *table.scene;
            CClientGameState& state = *table.gameState;
            state.tableState = 1;
            for (int s = 0; s < seats; ++s) {
                CClientSeat& seat = state.seats[static_cast<std::size_t>(s)];
                seat.bet = 123456 + s;
                std::vector<CardCode> cards;
                for (int c = 0; c < (game == 'O' ? 4 : 2); ++c)
                    cards.push_back(s == 0 ? 4 * ((s + c * 3) % 13) + c : -1);
                seat.cards.cards() = cards;
            }
            data.updateChipStacks(true);
            for (int active = 0; active < seats; ++active) {
                state.activeIdx = static_cast<std::uint32_t>(active);
                data.activeSeatBlinkOn = true;
                scene.refresh(false);
                ASSERT_EQ(scene.m_seatBaseItems.count(active), 1u);
                const QRectF plate = scene.m_seatBaseItems.at(active)->sceneBoundingRect();
                ASSERT_EQ(scene.m_activeSeatItems.count(active), 1u) << active;
                const QRectF mark = scene.m_activeSeatItems.at(active)->sceneBoundingRect();
                EXPECT_EQ(centreOf(mark), centreOf(plate))
                    << "the turn mark of seat " << active << " at " << rectText(mark)
                    << " beside its plate at " << rectText(plate);
            }
            // The mark passed to the next player rings his plate.
            for (int active = 0; active < seats; ++active) {
                const int next = (active + 1) % seats;
                state.activeIdx = static_cast<std::uint32_t>(active);
                scene.refresh(false);
                const std::optional<QRectF> mark =
                    vztest::passTurnMark(scene, *table.helper, table.gameState, active, next);
                ASSERT_TRUE(mark) << active;
                const QRectF plate = scene.m_seatBaseItems.at(next)->sceneBoundingRect();
                const QPointF landed = mark->center();
                EXPECT_TRUE(std::abs(landed.x() - plate.center().x()) <= 1.0 &&
                            std::abs(landed.y() - plate.center().y()) <= 1.0)
                    << "the mark passed from seat " << active << " stands at " << rectText(*mark)
                    << " beside the plate of seat " << next << " at " << rectText(plate);
            }
            state.activeIdx = kNoSeat;
            scene.refresh(false);
            vztest::saveSceneShot(scene.graphicsScene(), data.width(), data.height(),
                                  QString("base_skin_bets_%1_%2").arg(game).arg(seats));
            for (int s = 0; s < seats; ++s) {
                ASSERT_EQ(scene.m_betChipItems.count(s), 1u) << s;
                const QRectF bet = scene.m_betChipItems.at(s)->sceneBoundingRect();
                const QRectF own = scene.m_seatBaseItems.at(s)->sceneBoundingRect();
                for (int other = 0; other < seats; ++other) {
                    const QRectF plate = scene.m_seatBaseItems.at(other)->sceneBoundingRect();
                    if (other != s)
                        EXPECT_LT(distance(centreOf(bet), centreOf(own)),
                                  distance(centreOf(bet), centreOf(plate)))
                            << "the bet of seat " << s << " at " << rectText(bet)
                            << " nearer the plate of seat " << other << " at " << rectText(plate);
                    for (const QRectF& card : seatCards(scene, other))
                        EXPECT_FALSE(bet.intersects(card))
                            << "the bet of seat " << s << " at " << rectText(bet)
                            << " over the cards of seat " << other << " at " << rectText(card);
                    if (other != s)
                        EXPECT_FALSE(
                            bet.intersects(scene.m_betChipItems.at(other)->sceneBoundingRect()))
                            << "the bets of seats " << s << " and " << other << " overlap";
                }
                // Clear of the buttons by a few pixels, not edge to edge.
                for (const auto& [name, at] : table.topControls())
                    EXPECT_FALSE(own.adjusted(-4, -4, 4, 4).intersects(at))
                        << "the plate of seat " << s << " at " << rectText(own)
                        << " against the window's " << name << " at " << rectText(at);
            }
        }
    }
}

// The bets of every seat fly to the pot together: while they fly, no amount lies over another
// or over a pot's amount, at six and nine seats. The stacks meet at the pot, so they fly bare
// and the pot shows the amount once they land.
TEST(TableScene, BaseSkinBetsFlyToThePotWithoutLabelsOverEachOther) {
    for (const int seats : {6, 9}) {
        SCOPED_TRACE(seats);
        ShowdownTable table(seats, 'H');
        ASSERT_TRUE(table.loaded.error.empty()) << table.loaded.error;
        CTableGraphicsDataBase& data = *table.loaded.data;
        ProbeScene& scene = *table.scene;
        auto before = std::make_shared<CClientGameState>(*table.gameState);
        before->tableState = 1;
        before->desk.addFundsToPot(5000);
        before->sidePots = {5000};
        for (int s = 0; s < seats; ++s) {
            before->seats[static_cast<std::size_t>(s)].bet = 1000 + 100 * s;
            before->seats[static_cast<std::size_t>(s)].cards.cards() = {-1, -1};
        }
        auto during = std::make_shared<CClientGameState>(*before);
        during->clearBets();
        auto after = std::make_shared<CClientGameState>(*during);
        table.helper->drawingState = during;
        table.helper->step.stateBefore = before;
        table.helper->step.stateDuring = during;
        table.helper->step.stateAfter = after;
        data.setPotValue(5000);
        data.updateChipStacks(true);
        scene.refresh(false);
        CAnimationEvent event(anim::kBetsToPot);
        event.action = 0;
        scene.playAnimations(event);
        ASSERT_TRUE(scene.isAnimating());
        if (scene.startTimer())
            scene.onTimer(scene.startTimer());
        CQtCustomAnimationGroup* group = scene.animationGroup();
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(scene.transientItems().size(), static_cast<std::size_t>(seats));

        // A stack's picture is taller than its bare chips by the amount it carries.
        CChipKind kind = data.betChips;
        kind.metrics = data.chipParams;
        const auto labelled = [&](QGraphicsItem* item, int seat) {
            const CChipStack bare(1000 + 100 * seat, 'R', 0, 0, "", kind, false, 1, true);
            return CTableGraphicsSceneBase::itemPixmapSize(item).height() > bare.image->height();
        };
        std::vector<std::pair<std::string, QRectF>> pots;
        for (const auto& entry : scene.m_potStackItems)
            pots.emplace_back("pot", entry.second->sceneBoundingRect());
        if (scene.m_multiPotItem)
            pots.emplace_back("pots", scene.m_multiPotItem->sceneBoundingRect());
        ASSERT_FALSE(pots.empty());
        const int total = group->totalDuration();
        for (const int step : {1, 2, 3, 4}) {
            group->setCurrentTime(total * step / 4);
            std::vector<std::pair<std::string, QRectF>> labels = pots;
            for (const auto& [item, index] : scene.transientItems())
                if (labelled(item, index))
                    labels.emplace_back("bet " + std::to_string(index), item->sceneBoundingRect());
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(labels[i].second.intersects(labels[j].second))
                        << "at " << step << "/4 the " << labels[i].first << " at "
                        << rectText(labels[i].second) << " over the " << labels[j].first << " at "
                        << rectText(labels[j].second);
        }
    }
}

// A chat line said at a showdown stands beside the speaker's plate, never over another seat's
// cards (face up or down), a plate or a bet; where the felt has no other room it reaches over
// the speaker's own cards, his name and stack left in view: at two, six and nine seats, four
// cards and two.
TEST(TableScene, BaseSkinChatBalloonsLieOffTheCardsAndTheOtherSeats) {
    for (const char game : {'O', 'H'}) {
        for (const int seats : {2, 6, 9}) {
            SCOPED_TRACE(std::string(1, game) + " " + std::to_string(seats));
            ShowdownTable table(seats, game);
            ASSERT_TRUE(table.loaded.error.empty()) << table.loaded.error;
            CTableGraphicsDataBase& data = *table.loaded.data;
            ProbeScene& scene = *table.scene;
            CClientGameState& state = *table.gameState;
            state.tableState = 2;
            for (int s = 0; s < seats; ++s) {
                CClientSeat& seat = state.seats[static_cast<std::size_t>(s)];
                seat.bet = 2000 + s;
                seat.cards.cards().resize(game == 'O' ? 4 : 2);
            }
            data.updateChipStacks(true);
            data.seatChatMessages.assign(data.seats.size(), kel::base::CStringUtf8());
            for (int s = 1; s < seats; ++s)
                data.seatChatMessages[static_cast<std::size_t>(data.seatToPlace(s))] = "nh all";
            scene.refresh(false);
            for (int s = 1; s < seats; ++s)
                scene.updateChatBalloon(data.seatToPlace(s));
            vztest::saveSceneShot(scene.graphicsScene(), data.width(), data.height(),
                                  QString("base_skin_chat_balloons_%1_%2").arg(game).arg(seats));
            for (int s = 1; s < seats; ++s) {
                const int place = data.seatToPlace(s);
                ASSERT_EQ(scene.m_chatBalloonItems.count(place), 1u) << s;
                const QRectF balloon = scene.m_chatBalloonItems.at(place)->sceneBoundingRect();
                for (int other = 0; other < seats; ++other) {
                    for (const QRectF& card : seatCards(scene, other))
                        EXPECT_FALSE(other != s && balloon.intersects(card))
                            << "the balloon of seat " << s << " at " << rectText(balloon)
                            << " over the cards of seat " << other << " at " << rectText(card);
                    if (scene.m_betChipItems.count(other))
                        EXPECT_FALSE(
                            balloon.intersects(scene.m_betChipItems.at(other)->sceneBoundingRect()))
                            << "the balloon of seat " << s << " over the bet of seat " << other;
                    const QRectF plate = scene.m_seatBaseItems.at(other)->sceneBoundingRect();
                    EXPECT_FALSE(balloon.intersects(plate))
                        << "the balloon of seat " << s << " at " << rectText(balloon)
                        << " over the plate of seat " << other << " at " << rectText(plate);
                }
            }
        }
    }
}

// The pot's box holds its label and an amount of four figures in big blinds or dollars whole,
// inside the box's picture and beside each other.
TEST(TableScene, BaseSkinPotLabelAndAmountFitTheirBox) {
    for (const char game : {'H', 'O'}) {
        SCOPED_TRACE(game);
        ShowdownTable table(9, game);
        ASSERT_TRUE(table.loaded.error.empty()) << table.loaded.error;
        const CTableGraphicsDataBase& data = *table.loaded.data;
        const scl::CPosition& label = data.potLabel.position();
        const scl::CPosition& value = data.potValue.position();
        const QRectF box(data.potBackgroundImage.x, data.potBackgroundImage.y,
                         data.potBackgroundImage.width(), data.potBackgroundImage.height());
        for (const scl::CPosition* at : {&label, &value})
            EXPECT_TRUE(box.contains(QRectF(at->x, at->y, at->w, at->h)))
                << rectText(QRectF(at->x, at->y, at->w, at->h)) << " out of " << rectText(box);
        EXPECT_LE(label.x + label.w, value.x);
        const QFontMetricsF labelMetrics(data.potLabel.font().qfont());
        const char* key = "dlg.table.tablegraphics.pot-label";
        ASSERT_TRUE(table.texts.hasString(key));
        // The German label is the same word.
        const QString words = QString::fromUtf8(table.texts.getString(key).c_str());
        EXPECT_LE(labelMetrics.horizontalAdvance(words), label.w) << words.toStdString();
        const QFontMetricsF valueMetrics(data.potValue.font().qfont());
        for (const char* amount : {"1,096.04 BB", "$9,548.02", "9.548,02 $"})
            EXPECT_LE(valueMetrics.horizontalAdvance(amount), value.w) << amount;
    }
}
