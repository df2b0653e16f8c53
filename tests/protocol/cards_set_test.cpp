/*
 * Exercises CCardsSet, a list of cards with group sizes laid over it from the front: the first
 * size covers the first cards, the next size those after them, and cards beyond the sum are the
 * rest. The tests cover the byte form and log text, splitting by positions, moving cards between
 * rows and rest, and the errors for bad positions. Edits have to keep cards and sizes in step.
 * Failed reads and splits are expected to leave the set unchanged.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/serialization/ByteStream.h"
#include "protocol_test_util.h"

using kel::base::CStringUtf8;
using kel::base::ELogicError;
using Zevaz::CCardsSet;
using Zevaz::CInStream;
using Zevaz::COutStream;

namespace vztest::cardsset {

std::string str(const CStringUtf8& text) {
    return std::string(text.begin(), text.end());
}

// Groups are added one by one, zeros and duplicates included. The grouping kind stays at its
// default, kNoGroups, even when there are groups.
CCardsSet makeSet(std::vector<int> cards, std::vector<int> groups = {}) {
    CCardsSet set(cards);
    for (int g : groups)
        set.addGroup(g);
    return set;
}

using vztest::bytesOf;

TEST(CardsSet, WireFormAndLogText) {
    struct Case {
        CCardsSet set;
        // Card count, one byte per card, group count, one byte per group; card -1 travels as FF.
        // The literals in the table carry explicit lengths because they contain zero bytes, at
        // which a plain C string would end.
        std::string bytes;
        const char* log;
    } cases[] = {
        {makeSet({-1, 51, 52}), std::string("\x03\xFF\x33\x34\x00", 5),
         "CCardsSet( {## As Joker})"},
        {makeSet({}), std::string("\x00\x00", 2), "CCardsSet( {})"},
        {makeSet({48, 45, 42, 39, 34}, {3, 5, 5}),
         std::string("\x05\x30\x2D\x2A\x27\x22\x03\x03\x05\x05", 10),
         "CCardsSet( {Ac Kd Qh Js 10h (f=3 m=5 b=5)})"},
        {makeSet({0}, {0, 0, 0}), std::string("\x01\x00\x03\x00\x00\x00", 6),
         "CCardsSet( {2c (0 0 0 )})"},
        {makeSet({0, 1, 2, 3}, {1, 1, 1, 1}),
         std::string("\x04\x00\x01\x02\x03\x04\x01\x01\x01\x01", 10),
         "CCardsSet( {2c 2d 2h 2s (1 1 1 1 )})"},
        {makeSet({8}, {0, 2}), std::string("\x01\x08\x02\x00\x02", 5),
         "CCardsSet( {4c (f=0 m=2 b=0)})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        EXPECT_EQ(bytesOf(c.set), c.bytes);
        // size() is the length of the byte form, not the number of cards: the empty set still has
        // size 2, for its two counts.
        EXPECT_EQ(c.set.size(), c.bytes.size());
        EXPECT_EQ(str(c.set.toString()), c.log);

        CCardsSet back;
        // Equality ignores the grouping kind, so it is set to a non-default value here and
        // compared separately below.
        back.setGroupingKind(CCardsSet::kFreeGroups);
        CInStream in(c.bytes);
        back.read(in);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(back, c.set);
        EXPECT_EQ(back.groupingKind(), CCardsSet::kFreeGroups);  // reading keeps the kind
    }
}

TEST(CardsSet, RejectsWhatTheWireCannotCarry) {
    // Counts and group sizes each take one byte, so 255 is the limit. The largest ungrouped set is
    // 1 + 255 + 1 = 257 bytes.
    EXPECT_THROW(bytesOf(CCardsSet(std::vector<int>(256, 1))), ELogicError);
    EXPECT_THROW(bytesOf(makeSet({1}, {256})), ELogicError);
    EXPECT_THROW(bytesOf(makeSet({1}, {-1})), ELogicError);
    EXPECT_EQ(bytesOf(CCardsSet(std::vector<int>(255, 1))).size(), 257u);

    // Truncated input raises and leaves the set as it was.
    const std::string truncated[] = {std::string(), std::string("\x03\x01\x02", 3),
                                     std::string("\x01\x01", 2),
                                     std::string("\x01\x01\x02\x05", 4)};
    // The inputs stop at each stage: before the card count, within the cards, before the group
    // count and within the groups. The last has already delivered a full card list, which must
    // still not reach the set.
    for (const auto& bytes : truncated) {
        CCardsSet set = makeSet({7}, {1});
        CInStream in(bytes);
        EXPECT_THROW(set.read(in), ELogicError) << bytes.size();
        EXPECT_EQ(set, makeSet({7}, {1}));
    }
}

TEST(CardsSet, Split) {
    struct Case {
        std::vector<int> positions;
        std::vector<int> cards;
        std::vector<int> groups;
    } cases[] = {
        {{0, 1, -1, 3}, {10, 11, 13, 12, 14}, {2, 1, 2}},
        {{}, {10, 11, 12, 13, 14}, {5}},
        {{0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}, {5}},
        {{4, -1, -1, 0}, {14, 10, 11, 12, 13}, {1, 0, 1, 3}},
    };
    // A -1 closes the current group, and cards not named follow as a last group in their old
    // order. {4, -1, -1, 0} gives 14, an empty group, 10, then the rest 11 12 13, hence sizes 1,
    // 0, 1, 3. When the positions use up the cards, no empty rest group is added.
    for (const auto& c : cases) {
        CCardsSet set({10, 11, 12, 13, 14});
        set.split(c.positions);
        EXPECT_EQ(set.cards(), c.cards);
        EXPECT_EQ(set.groups(), c.groups);
        EXPECT_EQ(set.groupingKind(), CCardsSet::kFreeGroups);
    }

    struct Failure {
        std::vector<int> positions;
        const char* message;
    } failures[] = {
        {{0, 0}, "Cards sizes after split not equals"},
        {{5}, "Card index 5 is out of range 3"},
    };
    // Naming position 0 twice would duplicate a card, which shows as a size mismatch. The 3 in the
    // other message is the number of cards.
    for (const auto& f : failures) {
        CCardsSet set = makeSet({1, 2, 3}, {3});
        try {
            set.split(f.positions);
            ADD_FAILURE() << "no exception";
        } catch (const ELogicError& e) {
            EXPECT_STREQ(e.what(), f.message);
        }
        // A failed split changes nothing.
        EXPECT_EQ(set, makeSet({1, 2, 3}, {3}));
        EXPECT_EQ(set.groupingKind(), CCardsSet::kNoGroups);
    }
}

TEST(CardsSet, RowsAndGroups) {
    CCardsSet set({1, 2, 3, 4, 5});
    set.moveToRow(0, 2);  // no groups yet: three empty rows first
    EXPECT_EQ(set.groups(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(set.cards(), (std::vector<int>{1, 2, 3, 4, 5}));

    CCardsSet rows({1, 2, 3, 4, 5});
    rows.setRowSize(0, 1);
    rows.setRowSize(1, 1);
    // Card 5, at index 4, goes to the end of row 1, which is index 2 behind rows of one card each.
    // Cards 3 and 4 shift back and remain the rest.
    rows.moveToRow(4, 1);
    EXPECT_EQ(rows.cards(), (std::vector<int>{1, 2, 5, 3, 4}));
    EXPECT_EQ(rows.groups(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(rows.restCards(), (std::vector<int>{3, 4}));
    EXPECT_EQ(rows.groupCards(1), (std::vector<int>{2, 5}));
    // Card 5 leaves row 1 and goes to the end of the rest, which restores the first order.
    rows.moveToRestFromRow(1, 1);
    EXPECT_EQ(rows.cards(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rows.groups(), (std::vector<int>{1, 1, 0}));
    EXPECT_THROW(rows.moveToRow(5, 0), std::out_of_range);
    EXPECT_THROW(rows.moveToRestFromRow(3, 2), std::out_of_range);
    EXPECT_THROW(rows.groupSizeAt(3), std::out_of_range);
    // groupSize answers 0 for a group that does not exist, where groupSizeAt raises.
    EXPECT_EQ(rows.groupSize(3), 0);

    // Sorted descending per row; the cards not placed follow in their old order.
    CCardsSet hand({8, 51, 20, 3, 30});
    // The arguments are card positions, not codes: 2 and 0 pick 20 and 8, and 4 picks 30. Cards 51
    // and 3 are left over.
    hand.arrangeRows({2, 0}, {4}, {});
    EXPECT_EQ(hand.cards(), (std::vector<int>{20, 8, 30, 51, 3}));
    EXPECT_EQ(hand.groups(), (std::vector<int>{2, 1, 0}));

    CCardsSet popped = makeSet({1, 2, 3, 4}, {2, 2});
    // The removed card belonged to the last group, so that size drops as well.
    popped.popBack();
    EXPECT_EQ(popped.groups(), (std::vector<int>{2, 1}));

    CCardsSet removed = makeSet({1, 2, 3, 4}, {1, 2});
    // The result is the group that held the card: index 2 lies in group 1, which covers indexes 1
    // and 2.
    EXPECT_EQ(removed.removeAt(2), 1u);
    EXPECT_EQ(removed.groups(), (std::vector<int>{1, 1}));
    EXPECT_EQ(removed.removeAt(2), 2u);  // past every group: the group count
    // Two cards of code -1 go in at position 0. The group found there, 0, is returned and grows
    // from 1 to 3.
    EXPECT_EQ(removed.insertCards(0, 2, -1), 0u);
    EXPECT_EQ(removed.cards(), (std::vector<int>{-1, -1, 1, 2}));
    EXPECT_EQ(removed.groups(), (std::vector<int>{3, 1}));
    EXPECT_EQ(removed.hiddenCards(), (std::vector<int>{-1, -1}));
    EXPECT_EQ(removed.knownCards(), (std::vector<int>{1, 2}));
    // The result follows the order of the set, not of the argument, and 9 is ignored.
    EXPECT_EQ(removed.commonCards({2, 9, 1}), (std::vector<int>{1, 2}));

    // A group size larger than the cards left is cut to what there is.
    EXPECT_EQ(makeSet({1, 2}, {5}).groupCards(0), (std::vector<int>{1, 2}));

    CCardsSet kindOne = makeSet({1}, {1});
    kindOne.setGroupingKind(CCardsSet::kThreeRows);
    CCardsSet kindTwo = makeSet({1}, {1, 0, 0});
    kindTwo.setGroupingKind(CCardsSet::kFreeGroups);
    // Trailing empty groups do not count in a comparison, nor does the grouping kind.
    EXPECT_EQ(kindOne, kindTwo);
}

TEST(CardsSet, BadPositionsRaise) {
    // With two cards and one group, the calls use an index just past what exists; rows end at 2
    // even though fewer groups are present. arrangeRows gets a valid first row, so the final
    // comparison also shows that it did not apply half of its work.
    CCardsSet set = makeSet({1, 2}, {1});
    EXPECT_THROW(set.removeAt(2), ELogicError);
    EXPECT_THROW(set.insertCards(3, 1, 0), ELogicError);
    EXPECT_THROW(set.setGroupSize(1, 1), ELogicError);
    EXPECT_THROW(set.setRowSize(3, 1), ELogicError);
    EXPECT_THROW(set.arrangeRows({0}, {2}, {}), ELogicError);
    EXPECT_EQ(set, makeSet({1, 2}, {1}));
    CCardsSet empty;
    EXPECT_THROW(empty.popBack(), ELogicError);
}

}  // namespace vztest::cardsset
