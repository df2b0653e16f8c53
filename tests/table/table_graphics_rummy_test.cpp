/*
 * Checks the rummy hand: how card sets from the server merge into it, and how sorting, grouping
 * and dragging rearrange it. The hand is held twice over, as clientCards with a group number on
 * each card and as cardGroups with the size of each group, and the two must agree after every
 * change. Each card also keeps its index in the latest server set, which groupedCardIndices
 * reports. Drops are resolved against rectangles, so layoutClientCards runs before them.
 */
#include <gtest/gtest.h>

#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/TableGraphicsDataRummy.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelperRummy;
using Zevaz::gui::CRummyClientCard;
using Zevaz::gui::CTableGraphicsDataRummy;

namespace {

CTableInfo rummyTable() {
    CTableInfo t;
    t.tableId = 41;
    t.GT = 'A';
    t.seats = 2;
    return t;
}

// Packs rank and suit into one code, with the suit as the remainder by 4: rank 12 of suit 3 is 51.
CardCode card(int rank, int suit) {
    return rank * 4 + suit;
}

// The groups are sizes counted from the front of the cards, so {2, 1, 1} puts the first two cards
// together and the next two on their own. Leaving them out gives the ungrouped set that makes
// updateClientCards merge.
CCardsSet setOf(const std::vector<CardCode>& cards, const std::vector<std::int32_t>& groups = {}) {
    CCardsSet set(cards);
    for (const std::int32_t g : groups)
        set.addGroup(g);
    return set;
}

// One card of each rank with the suits taking turns, so no code occurs twice and every card can be
// matched without ambiguity.
std::vector<CardCode> thirteen() {
    std::vector<CardCode> cards;
    for (int i = 0; i < 13; ++i)
        cards.push_back(card(i, i % 4));
    return cards;
}

std::vector<int> groupsOf(const CTableGraphicsDataRummy& data) {
    std::vector<int> out;
    for (const CRummyClientCard& c : data.clientCards)
        out.push_back(c.group);
    return out;
}

// The helper is declared before the data because members are built in that order and the data
// takes its address. The matrix makes a card 80 x 100, which the layout numbers below rely on.
struct Rummy {
    Rummy() : helper(rummyTable(), 0, {}, false), data(&helper, false) {
        scl::CImageMatrix m;
        m.split(scl::CImage(80 * 14, 100 * 4, 0xFFFFFFFFu), 14, 4);
        data.ownCardsMatrix = m;
    }
    CGameDataHelperRummy helper;
    CTableGraphicsDataRummy data;
};

}  // namespace

// No state has been set, so the helper must provide one itself, sized to the table's two seats.
TEST(TableGraphicsRummy, HelperDrawsARummyStateOnTheRummyForm) {
    Rummy r;
    EXPECT_NO_THROW(r.helper.drawingRummyState());
    EXPECT_EQ(r.helper.drawingRummyState().seats.size(), 2u);
}

// The server's groups replace the hand; a set without groups keeps the client's order, drops
// what is gone and adds what is new.
TEST(TableGraphicsRummy, ServerCardsMergeIntoTheHand) {
    struct Case {
        const char* what;
        int groupsBefore;                 // the hand: 13 cards in this many groups
        bool drawn;                       // the new set holds a fourteenth card
        bool discarded;                   // ... or lacks the first card
        std::vector<int> expectedGroups;  // cardGroups afterwards
    };
    const Case cases[] = {
        {"drawn card gets its own group", 3, true, false, {4, 4, 5, 1}},
        {"six groups: it joins the last", 6, true, false, {2, 2, 2, 2, 2, 4}},
        {"discard shrinks its group", 3, false, true, {3, 4, 5}},
        {"same cards keep everything", 3, false, false, {4, 4, 5}},
    };
    for (const Case& c : cases) {
        Rummy r;
        const std::vector<CardCode> cards = thirteen();
        const std::vector<std::int32_t> groups = c.groupsBefore == 3
                                                     ? std::vector<std::int32_t>{4, 4, 5}
                                                     : std::vector<std::int32_t>{2, 2, 2, 2, 2, 3};
        r.data.updateClientCards(setOf(cards, groups));
        EXPECT_EQ(r.data.cardGroups, std::vector<int>(groups.begin(), groups.end())) << c.what;
        std::vector<CardCode> next = cards;
        // The hand holds rank 12 only in suit 0, so this card counts as new.
        if (c.drawn)
            next.push_back(card(12, 3));
        // Removing the first card moves every later one down a place in the set, so the indexes
        // kept from the first update would now be off by one.
        if (c.discarded)
            next.erase(next.begin());
        r.data.updateClientCards(setOf(next));
        EXPECT_EQ(r.data.cardGroups, c.expectedGroups) << c.what;
        EXPECT_EQ(r.data.clientCards.size(), next.size()) << c.what;
        // Indexes follow the new set.
        for (const CRummyClientCard& rc : r.data.clientCards)
            EXPECT_EQ(next.at(static_cast<std::size_t>(rc.index)), rc.card) << c.what;
    }
}

TEST(TableGraphicsRummy, AGroupThatEmptiesIsRemoved) {
    Rummy r;
    r.data.updateClientCards(setOf({card(0, 0), card(1, 0), card(5, 1), card(6, 2)}, {2, 1, 1}));
    // Rank 5 was alone in group 1. When it goes, the group goes too and the card of group 2 is
    // renumbered to 1.
    r.data.updateClientCards(setOf({card(0, 0), card(1, 0), card(6, 2)}));
    EXPECT_EQ(r.data.cardGroups, (std::vector<int>{2, 1}));
    EXPECT_EQ(groupsOf(r.data), (std::vector<int>{0, 0, 1}));
}

TEST(TableGraphicsRummy, EqualCardsOfTwoDecksMatchInHandOrder) {
    Rummy r;
    const CardCode k = card(11, 1);
    r.data.updateClientCards(setOf({k, card(2, 2), k}, {1, 2}));
    r.data.updateClientCards(setOf({card(2, 2), k, k}));
    // The two equal cards take the set's indexes 1 and 2 in turn. If both matched the first copy,
    // one index would be used twice and the other lost.
    EXPECT_EQ(r.data.clientCards[0].index, 1);
    EXPECT_EQ(r.data.clientCards[2].index, 2);
}

TEST(TableGraphicsRummy, SortGroupAndIndices) {
    Rummy r;
    const CardCode joker = kJokerCard;
    r.data.updateClientCards(setOf({card(3, 2), card(0, 0), joker, card(7, 2), card(11, 0)}, {5}));
    r.data.sortCards();
    std::vector<CardCode> order;
    for (const auto& c : r.data.clientCards)
        order.push_back(c.card);
    EXPECT_EQ(order,
              (std::vector<CardCode>{card(0, 0), card(11, 0), card(3, 2), card(7, 2), joker}));
    // Sorting discards the old single group and makes one for each suit, ranks rising, with the
    // joker in its own group at the end.
    EXPECT_EQ(r.data.cardGroups, (std::vector<int>{2, 2, 1}));

    // Three selected cards make group 2 of a hand of groups 0 and 1.
    Rummy g;
    g.data.updateClientCards(
        setOf({card(9, 0), card(8, 0), card(2, 1), card(5, 3), card(1, 2)}, {3, 2}));
    g.data.selectClientCard(0);
    g.data.selectClientCard(2);
    g.data.selectClientCard(4);
    g.data.selectClientCard(9);  // out of range: ignored
    EXPECT_EQ(g.data.selectedCardCount(), 3);
    EXPECT_EQ(g.data.selectedCardIndices(), (std::set<unsigned>{0, 2, 4}));
    g.data.groupSelectedCards();
    // Group 0 gives up two of its three cards and group 1 one of its two, leaving 1 and 1 before
    // the new group of 3.
    EXPECT_EQ(g.data.cardGroups, (std::vector<int>{1, 1, 3}));
    EXPECT_FALSE(g.data.hasSelectedCards());
    // The new group lists the indexes 4, 2, 0, which puts the codes 6, 9, 36 in rising order
    // rather than in the order of selection.
    EXPECT_EQ(g.data.groupedCardIndices(), (std::vector<int>{1, -1, 3, -1, 4, 2, 0}));
}

TEST(TableGraphicsRummy, GroupedIndicesSeparateGroups) {
    Rummy r;
    r.data.clientCards = {{3, 10, 0, false, {}}, {1, 11, 0, false, {}}, {0, 12, 1, false, {}}};
    r.data.cardGroups = {2, 1};
    // The list holds set indexes, not hand positions or codes. A -1 stands between groups but not
    // after the last.
    EXPECT_EQ(r.data.groupedCardIndices(), (std::vector<int>{3, 1, -1, 0}));
    r.data.clearClientCards();
    EXPECT_TRUE(r.data.groupedCardIndices().empty());
}

TEST(TableGraphicsRummy, LayoutAndDrops) {
    Rummy r;
    r.data.updateClientCards(setOf({card(0, 0), card(1, 0), card(2, 1), card(3, 1)}, {2, 2}));
    r.data.cardsExpandRect = scl::CPosition(100, 500, 0, 0);
    r.data.layoutClientCards();
    std::vector<int> xs;
    for (const auto& c : r.data.clientCards)
        xs.push_back(c.rect.x - 100);
    // Cards in a group step by 40, half their width; the next group starts 100 after the previous
    // card, its full 80 plus a gap of 20.
    EXPECT_EQ(xs, (std::vector<int>{0, 40, 140, 180}));
    // The area is 60 * 2 + 40 * 4 = 280 wide; the drop slot starts 20 to its right.
    EXPECT_EQ(r.data.newGroupDropRect, scl::CPosition(100 + 280 + 20, 500, 80, 100));

    struct Drop {
        const char* what;
        int from;
        scl::CPoint at;
        std::vector<int> groups;
    };
    // Card 2 covers x 240 to 320, so a drop at 245 joins group 1. The new-group slot covers 400 to
    // 480, so 410 splits the card off into a third group.
    const Drop drops[] = {
        {"on itself", 0, {105, 550}, {2, 2}},
        {"on a card of the other group", 0, {245, 550}, {1, 3}},
        {"beyond the cards, in the drop slot", 0, {410, 550}, {1, 2, 1}},
        {"nowhere", 0, {900, 900}, {2, 2}},
    };
    for (const Drop& d : drops) {
        Rummy k;
        k.data.updateClientCards(setOf({card(0, 0), card(1, 0), card(2, 1), card(3, 1)}, {2, 2}));
        k.data.cardsExpandRect = scl::CPosition(100, 500, 0, 0);
        k.data.layoutClientCards();
        k.data.startClientCardDrag(d.from, d.at);
        EXPECT_EQ(k.data.selectedCardIndices(), (std::set<unsigned>{0})) << d.what;
        k.data.dropCardAt(d.at);
        EXPECT_EQ(k.data.cardGroups, d.groups) << d.what;
        // The drag must end even when the drop moved nothing, or the card would stay attached to
        // the pointer.
        EXPECT_EQ(k.data.draggedCardIndex, -1) << d.what;
        EXPECT_EQ(k.data.draggedCard, -1) << d.what;
    }

    // Six groups: the drop slot makes no seventh.
    Rummy six;
    six.data.updateClientCards(setOf({0, 4, 8, 12, 16, 20, 24}, {1, 1, 1, 1, 1, 2}));
    six.data.layoutClientCards();
    // Position 6 is the second card of the last group, so moving it out would leave that group
    // alive and really need a seventh.
    six.data.startClientCardDrag(6, scl::CPoint{0, 0});
    six.data.dropCardAt(six.data.newGroupDropRect.topLeft());
    EXPECT_EQ(six.data.cardGroups, (std::vector<int>{1, 1, 1, 1, 1, 2}));

    // Without a drag a drop does nothing at all.
    Rummy idle;
    // The index is set by hand, without startClientCardDrag. That it is still 3 afterwards shows
    // the drop did not even reach its reset.
    idle.data.draggedCardIndex = 3;
    idle.data.dropCardAt(scl::CPoint{0, 0});
    EXPECT_EQ(idle.data.draggedCardIndex, 3);
}

TEST(TableGraphicsRummy, ReloadKeepsTheHand) {
    Rummy r;
    r.data.updateClientCards(setOf({1, 2, 3}, {1, 2}));
    r.data.seatRotation = 1;
    CTableGraphicsDataRummy fresh(&r.helper, false);
    // The new object never receives a card set, so its hand can come only from the copy, which
    // must also carry the rotation of the base class.
    fresh.copyStateFrom(r.data);
    EXPECT_EQ(fresh.cardGroups, r.data.cardGroups);
    EXPECT_EQ(fresh.clientCards.size(), 3u);
    EXPECT_EQ(fresh.seatRotation, 1);
}
