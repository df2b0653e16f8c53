#include <gtest/gtest.h>

#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelper;
using Zevaz::gui::CTableGraphicsData;

namespace vztest::tablegraphicschinese {

CardCode card(int rank, int suit) {
    return rank * 4 + suit;
}

CCardsSet rows(const std::vector<std::vector<CardCode>>& groups,
               const std::vector<CardCode>& rest) {
    CCardsSet set;
    for (const auto& g : groups)
        set.append(g);
    set.append(rest);
    for (const auto& g : groups)
        set.addGroup(static_cast<std::int32_t>(g.size()));
    return set;
}

// A two-seat Chinese "F" table, the client at seat 0 with the given card set; the block of
// rows at (100, 300), cells of 40 x 60.
struct Chinese {
    explicit Chinese(const CCardsSet& cards, std::int32_t gameType = 'F')
        : helper(table(gameType), 0, {}, false), data(&helper, false) {
        auto state = std::make_shared<CClientGameState>(2);
        state->gameType = gameType;
        state->clientIdx = 0;
        state->tableState = 1;
        state->seats[0].id = 1;
        state->seats[0].flags = seat_flags::kDealt;
        state->seats[0].cards = cards;
        helper.setDrawingState(state);
        scl::CImageMatrix m;
        m.split(scl::CImage(40 * 14, 60 * 4, 0xFFFFFFFFu), 14, 4);
        data.ownCardsMatrix = m;
        data.seats[0].ownPositions.shownCardsRect = scl::CPosition(100, 300, 0, 0);
        data.cardsExpandChineseRect = scl::CPosition(100, 600, 0, 0);
    }
    static CTableInfo table(std::int32_t gameType) {
        CTableInfo t;
        t.tableId = 61;
        t.GT = gameType;
        t.seats = 2;
        t.smallBlind = 10;
        t.bigBlind = 10;
        return t;
    }
    CGameDataHelper helper;
    CTableGraphicsData data;
};

const std::vector<CardCode> kFive = {card(12, 3), card(3, 0), card(7, 1), card(0, 2), card(9, 0)};

TEST(TableGraphicsChinese, RowsAreCentredOnTheWidestRow) {
    Chinese c(rows({}, kFive));
    EXPECT_EQ(c.data.rowRect(0), scl::CPosition(140, 300, 120, 60));
    EXPECT_EQ(c.data.rowRect(1), scl::CPosition(100, 360, 200, 60));
    EXPECT_EQ(c.data.rowRect(2), scl::CPosition(100, 420, 200, 60));
    EXPECT_EQ(c.data.rowAtPoint(scl::CPoint{150, 310}), 0);
    EXPECT_EQ(c.data.rowAtPoint(scl::CPoint{110, 310}), -1);  // left of the short top row
    EXPECT_EQ(c.data.rowAtPoint(scl::CPoint{110, 470}), 2);
}

TEST(TableGraphicsChinese, ExpandAreaSqueezesIntoItsMaximumWidth) {
    std::vector<CardCode> eight = kFive;
    eight.push_back(card(5, 1));
    eight.push_back(card(6, 2));
    eight.push_back(card(8, 3));
    Chinese c(rows({}, eight), 'N');
    ASSERT_TRUE(c.data.syncClientCards());
    c.data.cardsExpandMaxWidth = 200;
    // (200 - 40) / 7 = 22 per card; the last card is a whole card wide.
    EXPECT_EQ(c.data.pocketCardAt(scl::CPoint{100 + 22 + 1, 610}), eight[1]);
    EXPECT_EQ(c.data.pocketCardAt(scl::CPoint{100 + 7 * 22 + 39, 610}), eight[7]);
    EXPECT_EQ(c.data.pocketCardAt(scl::CPoint{100 + 7 * 22 + 40, 610}), -1);

    // A placed card leaves a gap while the dealt slots are kept.
    c.data.setKeepDealtSlots(true);
    ASSERT_TRUE(c.data.placeCard(eight[1], 2));
    c.data.setKeepDealtSlots(true);
    EXPECT_EQ(c.data.pocketCardAt(scl::CPoint{100 + 22 + 1, 610}), -1);
}

TEST(TableGraphicsChinese, PlacingAndUnplacingCards) {
    Chinese c(rows({}, kFive));
    ASSERT_TRUE(c.data.syncClientCards());
    EXPECT_EQ(c.data.pocketCards.size(), 5u);
    for (const CardCode k : {kFive[0], kFive[1], kFive[2]})
        ASSERT_TRUE(c.data.placeCard(k, 0));
    EXPECT_FALSE(c.data.placeCard(kFive[3], 0));  // the top row holds three
    EXPECT_EQ(c.data.arrangedRows[0],
              (std::vector<int>{kFive[1], kFive[2], kFive[0]}));  // by value
    EXPECT_TRUE(c.data.placeCardInFreeRow(kFive[3]));
    EXPECT_EQ(c.data.arrangedRows[2], (std::vector<int>{kFive[3]}));
    EXPECT_EQ(c.data.placedCardCount(), 4);
    EXPECT_EQ(c.data.handCardCount(), 5);
    EXPECT_TRUE(c.data.rowHasNewCards(0));
    EXPECT_FALSE(c.data.isFixedCard(kFive[0]));

    // The client's confirmation lists the set's indexes of the placed cards.
    EXPECT_EQ(c.data.arrangementIndices(), (std::vector<int>{1, 2, 0, -1, -1, 3}));

    c.data.unplaceCard(kFive[0]);
    EXPECT_TRUE(std::count(c.data.pocketCards.begin(), c.data.pocketCards.end(), kFive[0]));
    EXPECT_FALSE(c.data.isArranged(kFive[0]));
}

// The cards left to place close up behind a card placed, by a click or a drop, at the game
// that deals all thirteen at once as at the open-face deal of five: no gap is left in the hand.
TEST(TableGraphicsChinese, TheCardsLeftCloseUpBehindAPlacedCard) {
    std::vector<CardCode> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back(card(i, i % 4));
    const struct {
        const char* what;
        std::int32_t gameType;
        std::vector<CardCode> dealt;
        bool drop;
    } cases[] = {
        {"thirteen dealt, a card placed", 'N', thirteen, false},
        {"thirteen dealt, a card dropped", 'N', thirteen, true},
        {"five dealt, a card placed", 'F', kFive, false},
        {"five dealt, a card dropped", 'F', kFive, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chinese k(rows({}, c.dealt), c.gameType);
        ASSERT_TRUE(k.data.syncClientCards());
        if (c.drop) {
            k.data.startCardDrag(c.dealt[1], scl::CPoint{0, 0});
            k.data.dropCardAt(scl::CPoint{110, 470});
        } else {
            ASSERT_TRUE(k.data.placeCard(c.dealt[1], 2));
        }
        ASSERT_TRUE(k.data.isArranged(c.dealt[1]));
        // Cards lie 40 apart from x 100: the third card now lies where the second lay.
        EXPECT_EQ(k.data.pocketCardAt(scl::CPoint{145, 610}), c.dealt[2]);
        EXPECT_EQ(k.data.pocketCardAt(scl::CPoint{105, 610}), c.dealt[0]);
        const int last = 100 + 40 * static_cast<int>(c.dealt.size() - 2);
        EXPECT_EQ(k.data.pocketCardAt(scl::CPoint{last + 5, 610}), c.dealt.back());
        EXPECT_EQ(k.data.pocketCardAt(scl::CPoint{last + 45, 610}), -1);
    }
}

TEST(TableGraphicsChinese, ArrangementIndicesSkipFixedCards) {
    // Five cards fixed by the server (rows 1, 2, 2) and four to place.
    const std::vector<CardCode> rest = {card(1, 0), card(4, 1), card(6, 1), card(11, 2)};
    Chinese c(rows({{card(12, 0)}, {card(2, 2), card(2, 3)}, {card(9, 1), card(9, 2)}}, rest));
    ASSERT_TRUE(c.data.syncClientCards());
    ASSERT_TRUE(c.data.placeCard(rest[0], 2));
    ASSERT_TRUE(c.data.placeCard(rest[2], 2));
    EXPECT_EQ(c.data.arrangementIndices(), (std::vector<int>{-1, -1, 5, 7}));
    EXPECT_TRUE(c.data.isFixedCard(card(12, 0)));
    EXPECT_FALSE(c.data.rowHasNewCards(1));
    c.data.returnRowToPocket(2);
    EXPECT_EQ(c.data.arrangedRows[2], (std::vector<int>{card(9, 1), card(9, 2)}));
}

TEST(TableGraphicsChinese, SyncKeepsOrReplacesTheArrangement) {
    const CCardsSet dealt = rows({}, kFive);
    Chinese c(dealt);
    ASSERT_TRUE(c.data.syncClientCards());
    ASSERT_TRUE(c.data.placeCard(kFive[0], 2));
    EXPECT_FALSE(c.data.syncArrangement(dealt));  // the local placing agrees with the set
    // The server fixed kFive[0] in the middle row: its rows replace the local ones.
    const CCardsSet moved = rows({{}, {kFive[0]}, {}}, {kFive[1], kFive[2], kFive[3], kFive[4]});
    EXPECT_TRUE(c.data.syncArrangement(moved));
    EXPECT_EQ(c.data.arrangedRows[1], (std::vector<int>{kFive[0]}));
    EXPECT_TRUE(c.data.arrangedRows[2].empty());
    EXPECT_EQ(c.data.pocketCards.size(), 4u);
}

TEST(TableGraphicsChinese, SortOrders) {
    struct Case {
        int order;
        std::vector<CardCode> expected;
    };
    const Case cases[] = {
        {1,
         {card(12, 0), card(9, 0), card(3, 0), card(7, 1), card(0, 2)}},  // clubs first, high first
        {2, {card(0, 2), card(3, 0), card(7, 1), card(9, 0), card(12, 0)}},  // by value
        {0, {card(12, 0), card(3, 0), card(7, 1), card(0, 2), card(9, 0)}},  // the server's order
    };
    const std::vector<CardCode> server = {card(12, 0), card(3, 0), card(7, 1), card(0, 2),
                                          card(9, 0)};
    for (const Case& k : cases) {
        Chinese c(rows({}, server));
        c.data.syncClientCards();
        c.data.pocketCardsSortOrder = k.order;
        c.data.pocketCards = {server[4], server[2], server[0], server[3], server[1]};
        c.data.sortCards();
        EXPECT_EQ(c.data.pocketCards, k.expected) << k.order;
    }
}

TEST(TableGraphicsChinese, ClicksAndDrops) {
    Chinese c(rows({}, kFive));
    c.data.syncClientCards();
    // Pocket cards lie at x 100, 140, ... in the expand area.
    EXPECT_TRUE(c.data.toggleCardAt(scl::CPoint{105, 610}, 1));
    EXPECT_TRUE(c.data.toggleCardAt(scl::CPoint{145, 610}, 1));  // replaces the single selection
    EXPECT_EQ(c.data.selectedCards, (std::set<int>{kFive[1]}));
    EXPECT_TRUE(c.data.toggleCardAt(scl::CPoint{145, 600}, 1));  // the raised card: deselected
    EXPECT_FALSE(c.data.hasSelectedCards());

    // Drag a card into the top row, then fill it and try one more.
    c.data.startCardDrag(kFive[0], scl::CPoint{105, 610});
    c.data.dropCardAt(scl::CPoint{150, 310});
    EXPECT_EQ(c.data.arrangedRows[0], (std::vector<int>{kFive[0]}));
    EXPECT_EQ(c.data.draggedCard, -1);
    c.data.placeCard(kFive[1], 0);
    c.data.placeCard(kFive[2], 0);
    c.data.startCardDrag(kFive[3], scl::CPoint{0, 0});
    c.data.dropCardAt(scl::CPoint{150, 310});
    EXPECT_EQ(c.data.arrangedRows[0].size(), 3u);  // full: it stays where it was
    EXPECT_FALSE(c.data.isArranged(kFive[3]));
    // A row card dropped outside every row goes back to the pocket.
    c.data.startCardDrag(kFive[0], scl::CPoint{0, 0});
    c.data.dropCardAt(scl::CPoint{900, 900});
    EXPECT_FALSE(c.data.isArranged(kFive[0]));
    EXPECT_TRUE(std::count(c.data.pocketCards.begin(), c.data.pocketCards.end(), kFive[0]));
}

TEST(TableGraphicsChinese, ReloadKeepsTheArrangement) {
    Chinese c(rows({}, kFive));
    c.data.syncClientCards();
    c.data.placeCard(kFive[2], 1);
    c.data.discardedCards = {card(1, 1)};
    c.data.collectSeenCards(5);
    CTableGraphicsData fresh(&c.helper, false);
    fresh.copyStateFrom(c.data);
    EXPECT_EQ(fresh.arrangedRows[1], (std::vector<int>{kFive[2]}));
    EXPECT_EQ(fresh.pocketCards.size(), 4u);
    EXPECT_EQ(fresh.discardedCards, c.data.discardedCards);
    EXPECT_EQ(fresh.seenCards, c.data.seenCards);
    EXPECT_TRUE(fresh.isCardSeen(kFive[0]));
}

}  // namespace vztest::tablegraphicschinese
