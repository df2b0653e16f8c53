#include <gtest/gtest.h>

#include <QImage>
#include <climits>

#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsData.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelper;
using Zevaz::gui::CTableGraphicsDataBase;

namespace {

CTableInfo holdemTable(std::uint32_t seats) {
    CTableInfo t;
    t.tableId = 31;
    t.seats = seats;
    t.GT = 'H';
    t.PType = 'U';
    t.smallBlind = 5;
    t.bigBlind = 10;
    return t;
}

scl::CImageMatrix cells(int w, int h) {
    scl::CImageMatrix m;
    m.split(scl::CImage(w * 14, h * 4, 0xFF00FF00u), 14, 4);
    return m;
}

scl::CPosition at(int x, int y) {
    return scl::CPosition(x, y, 0, 0);
}

// A six-seat hold'em table whose client sits at seat 0 holding the given cards face up.
struct Table {
    explicit Table(std::vector<CardCode> clientCards = {})
        : helper(holdemTable(6), 0, {}, false), data(&helper, false) {
        auto state = std::make_shared<CClientGameState>(6);
        state->clientIdx = 0;
        state->tableState = 1;
        state->seats[0].id = 1;
        state->seats[0].flags = seat_flags::kDealt;
        state->seats[0].cards = CCardsSet(clientCards);
        helper.setDrawingState(state);
        data.ownCardsMatrix = cells(40, 60);
        data.seatCardsMatrix = cells(30, 45);
        data.cardFacesMatrix = cells(50, 70);
    }
    CClientGameState& state() { return const_cast<CClientGameState&>(helper.drawingZevazState()); }
    CGameDataHelper helper;
    CTableGraphicsDataBase data;
};

}  // namespace

// The client's cards overlap; the one drawn on top wins, the selection has a limit and a
// selected card stands raised.
TEST(TableGraphicsGeometry, CardHitTestsPickTheTopCardWithinTheLimit) {
    Table t({10, 20, 30});
    t.data.seats[0].ownPositions.shownCardsRect = at(100, 200);
    t.data.cardParams.ownUpCardSpace = 20;
    // Cards at x 100, 120, 140; 40 wide and half a card (30) high.
    EXPECT_EQ(t.data.cardRect(1, 0), scl::CPosition(120, 200, 40, 30));
    EXPECT_EQ(t.data.cardRect(3, 0), scl::CPosition());

    struct Step {
        int x, y;
        bool changed;
        std::set<int> selected;
    };
    const Step steps[] = {
        {125, 210, true, {20}},       // over cards 0 and 1: the later one
        {105, 210, true, {10, 20}},   // only card 0
        {165, 210, false, {10, 20}},  // card 2, but two are selected already
        {125, 195, true, {10}},       // the raised card 1 is deselected
        {300, 210, false, {10}},      // no card there
    };
    for (const Step& s : steps) {
        EXPECT_EQ(t.data.toggleCardAt(scl::CPoint{s.x, s.y}, 2), s.changed) << s.x << "," << s.y;
        EXPECT_EQ(t.data.selectedCards, s.selected) << s.x << "," << s.y;
    }
    t.data.selectCard(20);
    const scl::CPosition raised = t.data.cardRect(1, 0);
    EXPECT_EQ(raised.y, 190);
    EXPECT_EQ(raised.h, 30);
    t.data.cardParams.drawFullHeight = true;
    EXPECT_EQ(t.data.cardRect(1, 0).h, 60);  // never taller than one card

    // A client not in the hand has nothing to click.
    t.state().seats[0].flags = 0;
    EXPECT_FALSE(t.data.toggleCardAt(scl::CPoint{105, 210}, 2));
}

TEST(TableGraphicsGeometry, BoardAndDealtCardPoints) {
    Table t;
    t.state().desk.cards = {1, 2, 3};
    t.data.boardCardsPoint = scl::CPoint{400, 200};
    t.data.cardParams.tableCardSpace = 3;
    // Five board cards of 50 with gaps of 3 centred on 400, three already out.
    EXPECT_EQ(t.data.boardCardPoint(0, false).x, 428);
    EXPECT_EQ(t.data.boardCardPoint(0, false).y, 200);
    EXPECT_EQ(t.data.boardCardPoint(1, true).x, 400 - 131 + 53);

    t.data.seats[2].positions.cardsRect = at(10, 20);
    t.data.cardParams.downCardSpace = 0;
    t.data.cardParams.tableCardSpace = 0;
    EXPECT_EQ(t.data.dealtCardPoint(2, 2).x - t.data.dealtCardPoint(2, 0).x, 16);
    t.data.cardParams.downCardSpace = 12;
    EXPECT_EQ(t.data.dealtCardPoint(2, 1).x - t.data.dealtCardPoint(2, 0).x, 12);
}

// Unchanged amounts keep their stacks; a changed amount or display option makes new ones; a
// place without an ante position shows the ante inside the bet.
TEST(TableGraphicsGeometry, ChipStacksAreKeptUntilSomethingChanges) {
    Table t;
    CClientGameState& s = t.state();
    s.seats[1].bet = 40;
    s.seats[2].bet = 20;
    s.seats[2].ante = 5;
    s.seats[3].bet = 10;
    s.seats[3].ante = 5;
    s.desk.rake = 3;
    for (auto& place : t.data.seats)
        place.positions.anteChipsRect = scl::CPosition(INT_MIN, INT_MIN, 0, 0);
    t.data.seats[3].positions.anteChipsRect = at(50, 50);

    t.data.updateChipStacks(false);
    ASSERT_EQ(t.data.betStacks.size(), 6u);
    ASSERT_EQ(t.data.anteStacks.size(), 6u);
    EXPECT_EQ(t.data.betStacks[2]->amount, 25);  // ante merged
    EXPECT_EQ(t.data.anteStacks[2]->amount, 0);
    EXPECT_EQ(t.data.betStacks[3]->amount, 10);  // its own ante place
    EXPECT_EQ(t.data.anteStacks[3]->amount, 5);
    EXPECT_EQ(t.data.rakeStack->amount, 3);

    const gui::CChipStack* bet1 = t.data.betStacks[1].get();
    const gui::CChipStack* rake = t.data.rakeStack.get();
    t.data.updateChipStacks(false);
    EXPECT_EQ(t.data.betStacks[1].get(), bet1);
    EXPECT_EQ(t.data.rakeStack.get(), rake);

    s.seats[1].bet = 80;
    t.data.updateChipStacks(false);
    EXPECT_NE(t.data.betStacks[1].get(), bet1);
    EXPECT_EQ(t.data.betStacks[1]->amount, 80);

    const gui::CChipStack* bet2 = t.data.betStacks[2].get();
    t.data.setDisplayBetAmounts(false);
    t.data.updateChipStacks(false);
    EXPECT_NE(t.data.betStacks[2].get(), bet2);

    t.data.clearChipStacks();
    EXPECT_TRUE(t.data.betStacks.empty());
    EXPECT_FALSE(t.data.rakeStack);
}

TEST(TableGraphicsGeometry, AntesMergeAtTournamentTables) {
    CTableInfo table = holdemTable(2);
    table.tour = 5;
    CGameDataHelper helper(table, 0, {}, false);
    auto state = std::make_shared<CClientGameState>(2);
    state->seats[0].bet = 10;
    state->seats[0].ante = 2;
    helper.setDrawingState(state);
    CTableGraphicsDataBase data(&helper, false);
    data.updateChipStacks(true);
    EXPECT_EQ(data.betStacks[0]->amount, 10);  // no separate antes: the bet alone
    EXPECT_TRUE(data.anteStacks.empty());
}

TEST(TableGraphicsGeometry, SeatFrameIsPaintedOnlyWhenItsColourChanges) {
    Table t;
    gui::CSeatTemplate look;
    look.id = 4;
    look.frameDefaultImage = scl::CImage(8, 8, 0xFF0000FFu);
    look.frameColoredImage = scl::CImage(8, 8, 0xFFFFFFFFu);
    t.data.seatTemplates[4] = look;
    t.data.seats[1].playerId = 4;

    t.data.updateSeatFrame(1, 0xFF00FF00u);
    const QImage tinted = t.data.seatFrameImages[1].pixmap().toImage();
    EXPECT_EQ(tinted.pixelColor(4, 4), QColor(0, 255, 0));  // red sits in the low byte
    const qint64 key = t.data.seatFrameImages[1].pixmap().cacheKey();
    t.data.updateSeatFrame(1, 0xFF00FF00u);
    EXPECT_EQ(t.data.seatFrameImages[1].pixmap().cacheKey(), key);
    t.data.updateSeatFrame(1, 0);
    EXPECT_EQ(t.data.seatFrameImages[1].pixmap().cacheKey(),
              t.data.seatTemplates[4].frameDefaultImage.pixmap().cacheKey());
    EXPECT_EQ(t.data.seatFrameColors[1], 0u);
}

TEST(TableGraphicsGeometry, TextsAndShowdownMarks) {
    Table t;
    scl::CPosition unplaced(-1, -1, -1, -1);  // as the loader leaves an absent element
    unplaced.hasWidth = unplaced.hasHeight = true;
    t.data.tableName.setPosition(unplaced);
    t.data.tableStakes.setPosition(scl::CPosition(10, 10, 100, 20));
    t.data.setTableNameText("Harbour");
    t.data.setTableStakesText("5/10");
    kel::base::CStringUtf8 text;
    t.data.tableName.getText(text);
    EXPECT_TRUE(text.isEmpty());  // the skin did not place it
    t.data.tableStakes.getText(text);
    EXPECT_EQ(text, "5/10");

    t.data.setSeatSittingOutText(2, "sitting out");
    t.data.setSeatAction(2, 3, "");
    EXPECT_EQ(t.data.seatSittingOutTexts[2], "sitting out");
    t.data.setSeatAction(2, 3, "Call");
    EXPECT_TRUE(t.data.seatSittingOutTexts[2].isEmpty());
    EXPECT_THROW(t.data.setSeatNickText(6, "x"), std::out_of_range);

    t.data.setCombinationBarsEnabled(true);
    t.data.setCombinationKind(2);
    t.data.setWinningCombinationSeat(4, true);
    t.data.setCombinationBarsEnabled(false);
    EXPECT_EQ(t.data.combinationKind, 0);
    EXPECT_FALSE(t.data.winningCombinationSeats[4]);
}

TEST(TableGraphicsGeometry, ActingHighlightedAndMarkedSeats) {
    Table t;
    CClientGameState& s = t.state();
    s.activeIdx = 2;
    s.seats[2].flags = seat_flags::kDealt;
    s.seats[3].flags = seat_flags::kDealt;
    gui::CSeatTemplate look;
    look.id = 1;
    look.othersLook.activeHighlightedImage = scl::CImage(4, 4, 0xFFFFFFFFu);
    t.data.seatTemplates[1] = look;
    t.data.seats[3].playerId = 1;
    t.data.seatRotation = 0;

    EXPECT_TRUE(t.data.isSeatActing(s, 2));
    EXPECT_FALSE(t.data.isSeatHighlighted(s, 2));  // the blink is off
    t.data.activeSeatBlinkOn = true;
    EXPECT_TRUE(t.data.isSeatHighlighted(s, 2));
    s.seats[2].flags |= Zevaz::seat_flags::kFolded;
    EXPECT_FALSE(t.data.isSeatHighlighted(s, 2));

    // The window's marks from the animation events: a highlight shows only with a picture.
    EXPECT_FALSE(t.data.isSeatHighlighted(s, 3));
    t.data.seats[3].animationMarkA = true;
    EXPECT_TRUE(t.data.isSeatHighlighted(s, 3));
    t.data.seats[4].animationMarkA = true;
    EXPECT_FALSE(t.data.isSeatHighlighted(s, 4));  // its template has no such picture
    EXPECT_TRUE(t.data.showsTurnMark(s, 2));
    EXPECT_FALSE(t.data.showsTurnMark(s, 3));
    t.data.seats[3].animationMarkB = true;
    EXPECT_TRUE(t.data.showsTurnMark(s, 3));

    // The marks follow the rotation: seat 1 is place 3 with a rotation of 2.
    t.data.seatRotation = 2;
    EXPECT_TRUE(t.data.showsTurnMark(s, 1));
    t.data.seats[3].positions.avatarImage = scl::CImageWithPoint(1, 2, 3, 4);
    t.data.clearSeatAvatar(1);
    EXPECT_TRUE(t.data.seats[3].positions.avatarImage.isNull());
}
