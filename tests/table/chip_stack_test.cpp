// Chip stacks: splitting into denominations, joining columns, picture sizes per placement,
// and a group of pots with dividers.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <limits>
#include <stdexcept>

#include "table/graphics/ChipStack.h"

using namespace Zevaz::gui;
using Zevaz::scl::CImage;

namespace {

// Chips 20 x 10, gap 2 (step 22), chip step 3, back row 4 higher, base 1, shadow 24 x 6.
CChipKind makeKind(int fontPixels = 12, int vSpace = 2) {
    CChipKind kind;
    kind.metrics.chipStep = 3;
    kind.metrics.columnGap = 2;
    kind.metrics.backRowRaise = 4;
    kind.metrics.baseOffset = 1;
    kind.metrics.chipImages.split(CImage(20 * chips::kDenominationCount, 10, 0xFF00A000),
                                  chips::kDenominationCount, 1);
    kind.metrics.shadow = CImage(24, 6, 0x80000000);
    kind.font = CFontInfo("Liberation Sans", fontPixels * 72.0 / 96.0);
    kind.vSpace = vSpace;
    return kind;
}

std::vector<chips::Column> cols(std::initializer_list<std::initializer_list<std::int64_t>> list) {
    std::vector<chips::Column> out;
    for (const auto& c : list) {
        out.emplace_back(c);
    }
    return out;
}

}  // namespace

TEST(ChipStackTest, SplitsAndJoinsColumns) {
    struct Case {
        std::int64_t amount;
        int moneyType;
        std::vector<chips::Column> columns;
    };
    const Case cases[] = {
        {1, 'R', cols({{1}})},
        {37, 'R', cols({{5, 5, 25}, {1, 1}})},
        {318, 'R', cols({{100, 100, 100}, {5, 5, 5}, {1, 1, 1}})},
        {378, 'R', cols({{25, 50, 100, 100, 100}, {1, 1, 1}})},
        {3, 'T', cols({{100, 100, 100}})},
        {0, 'R', {}},
        {-5, 'R', {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chips::buildColumns(c.amount, c.moneyType), c.columns) << c.amount;
    }
}

TEST(ChipStackTest, HugeAmountsStayBounded) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    for (int type : {'R', 'T'}) {
        const auto columns = chips::buildColumns(max, type);
        ASSERT_FALSE(columns.empty());
        for (const auto& column : columns) {
            EXPECT_LE(column.size(), 20u);
        }
        CChipStack stack(max, type, 0, 0, "huge", makeKind(), true, 1, true);
        ASSERT_FALSE(stack.isEmpty());
        EXPECT_LT(stack.image->height(), 200);
        EXPECT_EQ(stack.text, "huge");
    }
    // 'T' saturates rather than wrapping to a negative amount.
    EXPECT_EQ(chips::split(max, 'T').front().first, 100000000);
}

TEST(ChipStackTest, JoinFromToRequiresAscendingColumns) {
    auto columns = cols({{1}, {5}, {25}});
    chips::joinFromTo(columns, 0, 2);
    EXPECT_EQ(columns, cols({{5}, {25, 1}}));
    EXPECT_THROW(chips::joinFromTo(columns, 1, 1), std::logic_error);
    EXPECT_THROW(chips::joinFromTo(columns, 1, 0), std::logic_error);
}

TEST(ChipStackTest, ChipsPictureSizes) {
    const CChipKind kind = makeKind();
    // Three columns: two at the back, one half a step to the right in front.
    CChipStack three(318, 'R', 0, 0, "", kind, false, 1, true);
    EXPECT_EQ(three.chipsWidth, 2 * 20 + 2 + (24 - 20));
    EXPECT_EQ(three.chipsHeight, 4 + 10 + 2 * 3 + 1);
    // Four columns of three: two and two, wider by half a step.
    CChipStack four(30318, 'R', 0, 0, "", kind, false, 1, true);
    ASSERT_EQ(four.columns.size(), 4u);
    EXPECT_EQ(four.chipsWidth, three.chipsWidth + 11);
    EXPECT_EQ(four.image->width(), four.chipsWidth);
    EXPECT_EQ(four.image->height(), four.chipsHeight);
    // One chip: a single row.
    CChipStack one(1, 'R', 0, 0, "", kind, false, 1, true);
    EXPECT_EQ(one.chipsWidth, 20 + 4);
    EXPECT_EQ(one.chipsHeight, 10 + 1);
}

TEST(ChipStackTest, PlacementsSizeThePicture) {
    // Placement 0 with a text taller than the chips: as high as the text.
    {
        CChipStack s(1, 'R', 0, 0, "$0.01", makeKind(30, 3), true, 0, true);
        EXPECT_GT(s.textHeight, s.chipsHeight);
        EXPECT_EQ(s.image->height(), s.textHeight);
        EXPECT_EQ(s.image->width(), s.chipsWidth + s.textWidth + 3);
    }
    // Placement 2 with chips taller than the text.
    {
        CChipStack s(318, 'R', 0, 0, "3", makeKind(6, 3), true, 2, true);
        EXPECT_LT(s.textHeight, s.chipsHeight);
        EXPECT_EQ(s.image->height(), s.chipsHeight);
    }
    // Placement 1: below the chips, or overlapping them with a negative gap.
    {
        CChipStack s(318, 'R', 0, 0, "$3.18", makeKind(12, 2), true, 1, true);
        EXPECT_EQ(s.image->height(), s.chipsHeight + 2 + s.textHeight);
        EXPECT_EQ(s.image->width(), std::max(s.textWidth, s.chipsWidth));
        CChipStack overlap(318, 'R', 0, 0, "$3.18", makeKind(12, -5), true, 1, true);
        EXPECT_EQ(overlap.image->height(), overlap.chipsHeight + overlap.textHeight - 5);
        CChipStack beyond(318, 'R', 0, 0, "$3.18", makeKind(12, -40), true, 1, true);
        EXPECT_EQ(beyond.image->height(), std::max(40, beyond.textHeight));
    }
    // Neither chips nor text wanted: the text is shown.
    {
        CChipStack s(318, 'R', 0, 0, "$3.18", makeKind(), false, 1, false);
        EXPECT_TRUE(s.showText);
        EXPECT_EQ(s.image->width(), s.textWidth);
        EXPECT_EQ(s.image->height(), s.textHeight);
    }
    EXPECT_TRUE(CChipStack(0, 'R', 0, 0, "0", makeKind(), true, 1, true).isEmpty());
}

TEST(ChipStackTest, GroupComposesPotsWithDividers) {
    CChipStacksGroup group;
    group.font = CFontInfo("Liberation Sans", 12);
    const CChipKind kind = makeKind();
    for (std::int64_t amount : {100, 318, 37}) {
        group.addStack(amount, 'R', 0, 0, "", kind, false, 1);
    }
    int sum = 0;
    int tallest = 0;
    for (const auto& s : group.stacks) {
        sum += s->image->width();
        tallest = std::max(tallest, s->image->height());
    }
    CImage composite = group.compose();
    ASSERT_FALSE(composite.isNull());
    EXPECT_EQ(composite.width(), sum + 2 * 5);
    EXPECT_EQ(composite.height(), tallest);
    // A divider is drawn in the first 5-pixel gap.
    const QImage picture = composite.pixmap().toImage();
    const int gap = group.stacks[0]->image->width();
    bool inked = false;
    for (int x = gap; x < gap + 5; ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            inked = inked || qAlpha(picture.pixel(x, y)) > 0;
        }
    }
    EXPECT_TRUE(inked);

    group.removeLastStack();
    EXPECT_EQ(group.compose().width(),
              group.stacks[0]->image->width() + group.stacks[1]->image->width() + 5);
    EXPECT_EQ(group.stackAt(5), nullptr);
    group.reset();
    EXPECT_TRUE(group.compose().isNull());
    EXPECT_EQ(group.divider, "|");
}
