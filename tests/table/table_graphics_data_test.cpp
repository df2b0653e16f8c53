/*
 * Checks how the base graphics data maps seats to places, carries state over to a new object,
 * tracks selection and drag, and falls back for missing seat templates. Each test passes the
 * address of a six-seat helper to the data object, so the helper is declared first and outlives
 * it.
 */
#include <gtest/gtest.h>

#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelperBase;
using Zevaz::gui::CTableGraphicsDataBase;

namespace {

CTableInfo sixSeats() {
    CTableInfo t;
    t.seats = 6;
    return t;
}

}  // namespace

TEST(TableGraphicsData, SeatsMapToPlacesWithTheRotation) {
    CGameDataHelperBase helper(sixSeats(), 0, {}, false);
    CTableGraphicsDataBase data(&helper, false);
    EXPECT_EQ(data.seats.size(), 6u);
    struct Case {
        int rotation, seat, place;
    };
    // The place is seat plus rotation, wrapped into 0 to 5: seat 5 with rotation 2 gives 7, so
    // place 1; seat 0 with -2 wraps upwards to 4.
    const Case cases[] = {{0, 3, 3}, {2, 5, 1}, {2, 3, 5}, {2, 0, 2}, {-2, 0, 4}, {-2, 5, 3}};
    for (const Case& c : cases) {
        data.seatRotation = c.rotation;
        EXPECT_EQ(data.seatToPlace(c.seat), c.place) << c.rotation << " " << c.seat;
        EXPECT_EQ(data.placeToSeat(c.place), c.seat) << c.rotation << " " << c.place;
    }
}

TEST(TableGraphicsData, ReloadKeepsRotationAndSelection) {
    CGameDataHelperBase helper(sixSeats(), 0, {}, false);
    CTableGraphicsDataBase old(&helper, false);
    old.seatRotation = -2;
    old.selectCard(12);
    old.selectCard(40);
    CTableGraphicsDataBase fresh(&helper, false);
    fresh.copyStateFrom(old);
    EXPECT_EQ(fresh.seatRotation, -2);
    EXPECT_EQ(fresh.selectedCards, (std::set<int>{12, 40}));
    // Copying an object onto itself must not empty the selection it is reading from.
    fresh.copyStateFrom(fresh);
    EXPECT_EQ(fresh.selectedCardCount(), 2);

    EXPECT_TRUE(fresh.deselectCard(12));
    EXPECT_FALSE(fresh.deselectCard(12));
    // Card 40 is still selected here; starting the drag clears the selection.
    fresh.startCardDrag(40, scl::CPoint{3, 4});
    EXPECT_EQ(fresh.draggedCard, 40);
    EXPECT_FALSE(fresh.hasSelectedCards());
    fresh.endCardDrag();
    EXPECT_EQ(fresh.draggedCard, -1);
}

TEST(TableGraphicsData, UnknownSeatTemplateGivesTheDefaultRecord) {
    CGameDataHelperBase helper(sixSeats(), 0, {}, false);
    CTableGraphicsDataBase data(&helper, false);
    EXPECT_EQ(data.seatTemplate(7).id, 0);  // empty map
    gui::CSeatTemplate stored;
    stored.id = 3;
    stored.emptySeatTextAtSeatPos = false;
    data.seatTemplates[3] = stored;
    EXPECT_EQ(data.seatTemplate(3).id, 3);
    // A miss in a filled map must give the defaults, not the stored record.
    EXPECT_EQ(data.seatTemplate(9).id, 0);
    EXPECT_TRUE(data.seatTemplate(9).emptySeatTextAtSeatPos);
    EXPECT_TRUE(data.seatTemplate(9).ownLook.timeBarTopOnSeat);
}
