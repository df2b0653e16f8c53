/*
 * Checks the integer arithmetic of anchored positions, of stepped scaling rules and of the scaler
 * that applies them, and how a position owner takes over a preferred size. Most cases are table
 * rows run through one loop, with a trace that names the failing row. An anchor of 0 holds the
 * left or top edge, 1 the centre and 2 the right or bottom edge. A scaling mode of 0 leaves a
 * value alone, 1 adds the change in form size and 2 multiplies by its ratio. The owner classes
 * override the virtual calls that setPosition makes and record them, and each test builds its own
 * objects, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "controls/geometry/Geometry.h"
#include "controls/geometry/Scaler.h"

using namespace Zevaz::scl;

namespace {

// One position and the edges it must resolve to. Right and bottom are exclusive, that is left + w
// and top + h, so a width of 5 from 7 ends at 12.
struct EdgeCase {
    CPosition pos;
    int left, top, right, bottom, centerX, centerY;
};

TEST(PositionTest, AnchorsResolveEdgesAndCentres) {
    // Half of an odd size rounds up, both when finding the edge from a centre anchor and when
    // finding the centre from an edge. Width 5 centred on 10 starts at 10 - 3 = 7, and width 3
    // from 3 has its centre at 3 + 2 = 5. The row at -10 shows that the same half is subtracted
    // below zero: -10 - 3 = -13.
    const EdgeCase cases[] = {
        {CPosition(10, 20, 5, 4, 1, 1), 7, 18, 12, 22, 10, 20},
        {CPosition(100, 0, 30, 10, 2, 0), 70, 0, 100, 10, 85, 5},
        {CPosition(0, 50, 10, 10, 0, 2), 0, 40, 10, 50, 5, 45},
        {CPosition(3, 3, 3, 3, 0, 0), 3, 3, 6, 6, 5, 5},
        {CPosition(-10, -10, 5, 5, 1, 1), -13, -13, -8, -8, -10, -10},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.pos.x);
        EXPECT_EQ(c.pos.left(), c.left);
        EXPECT_EQ(c.pos.top(), c.top);
        EXPECT_EQ(c.pos.right(), c.right);
        EXPECT_EQ(c.pos.bottom(), c.bottom);
        EXPECT_EQ(c.pos.centerX(), c.centerX);
        EXPECT_EQ(c.pos.centerY(), c.centerY);
        // The rectangle starts at the resolved corner, not at the anchor point. It is compared by
        // width and height because QRect::right() is left + width - 1, one less than right() here.
        EXPECT_EQ(c.pos.toRect(), QRect(c.left, c.top, c.pos.w, c.pos.h));
    }
}

TEST(PositionTest, ContainsExcludesRightAndBottomEdges) {
    // Right-anchored at 100 with width 30, so it covers x from 70 to 99 and y from 0 to 9.
    const CPosition p(100, 0, 30, 10, 2, 0);
    EXPECT_TRUE(p.contains(CPoint(99, 5)));
    EXPECT_TRUE(p.contains(CPoint(70, 0)));
    EXPECT_FALSE(p.contains(CPoint(100, 5)));
    EXPECT_FALSE(p.contains(CPoint(80, 10)));
}

// Every mover lands its own edge on the coordinate, whatever the anchor, and
// leaves size and anchors alone; chains of moves compose.
TEST(PositionTest, MoversKeepAnchorsAndChain) {
    for (int anchor = 0; anchor <= 2; ++anchor) {
        SCOPED_TRACE(anchor);
        // Odd sizes make the rounded half matter. After moveRight(50) the left edge is 39 for
        // every anchor, but the stored x differs: 39 for anchor 0, 39 + 6 = 45 for anchor 1 and 50
        // for anchor 2.
        CPosition p(17, 23, 11, 7, anchor, anchor);
        p.moveRight(50);
        EXPECT_EQ(p.right(), 50);
        p.moveCenterX(0);
        EXPECT_EQ(p.centerX(), 0);
        p.moveLeft(-4);
        EXPECT_EQ(p.left(), -4);
        p.moveBottom(50);
        EXPECT_EQ(p.bottom(), 50);
        p.moveCenterY(9);
        EXPECT_EQ(p.centerY(), 9);
        p.moveTop(1);
        EXPECT_EQ(p.top(), 1);
        EXPECT_EQ(p.w, 11);
        EXPECT_EQ(p.h, 7);
        EXPECT_EQ(p.hAnchor, anchor);
        EXPECT_EQ(p.vAnchor, anchor);
    }
    // The stored coordinate itself is checked here: moving the bottom to 50 stores 50 when y is
    // the bottom edge, and 50 - 10 = 40 when y is the top edge.
    CPosition bottomAnchored(0, 0, 10, 10, 0, 2);
    bottomAnchored.moveBottom(50);
    EXPECT_EQ(bottomAnchored.y, 50);
    CPosition topAnchored(0, 0, 10, 10, 0, 0);
    topAnchored.moveBottom(50);
    EXPECT_EQ(topAnchored.y, 40);
}

TEST(PositionTest, ScaledAndUnited) {
    // 3 x 1.5 = 4.5 comes down to 4, for the coordinates and the size alike.
    EXPECT_EQ(CPosition(3, 3, 3, 3).scaled(1.5), CPosition(4, 4, 4, 4));
    const CPosition other(5, 5, 10, 10, 1, 2);
    // A default position adds nothing to a union. If it counted as a point at 0, 0, the result
    // would start there instead of being the other position with its anchor.
    const CPosition fromNull = CPosition().united(other);
    EXPECT_EQ(fromNull, other);
    EXPECT_EQ(fromNull.hAnchor, 1);
    EXPECT_EQ(CPosition(0, 0, 10, 10).united(CPosition(20, 20, 10, 10)), CPosition(0, 0, 30, 30));
    // Equality ignores the explicit-size flags.
    CPosition flagged(1, 2, 3, 4);
    flagged.hasWidth = true;
    EXPECT_EQ(flagged, CPosition(1, 2, 3, 4));
}

TEST(ScalingInfoTest, StepsCorrectGrowthAndShrink) {
    CScalingInfo rule;
    // The larger threshold goes in first, so the check of the front step fails if steps merely
    // stay in the order they were added.
    rule.addStep(1.5f, 1.3f);
    rule.addStep(1.2f, 1.1f);
    EXPECT_FLOAT_EQ(rule.steps.front().first, 1.2f);  // kept sorted
    // The value passed in is already scaled, and the ratio only selects the step. For growth, the
    // highest threshold reached applies alone: 1.6 passes both 1.2 and 1.5 but gives 100 x 1.3 =
    // 130, not a product of both factors. Below 1.2 no step applies.
    EXPECT_FLOAT_EQ(rule.adjust(100.0f, 1.6f), 130.0f);
    EXPECT_FLOAT_EQ(rule.adjust(100.0f, 1.3f), 110.0f);
    EXPECT_FLOAT_EQ(rule.adjust(100.0f, 1.1f), 100.0f);
    rule.addStep(1.2f, 1.0f);  // replaces the step at the same threshold
    EXPECT_EQ(rule.steps.size(), 2u);
    EXPECT_FLOAT_EQ(rule.adjust(100.0f, 1.3f), 100.0f);

    // A threshold below 1 works the other way round: it applies once the ratio has fallen to it or
    // lower, so 0.7 takes the 0.8 step and 0.9 takes none.
    CScalingInfo shrink;
    shrink.addStep(0.8f, 0.9f);
    EXPECT_FLOAT_EQ(shrink.adjust(100.0f, 0.7f), 90.0f);
    EXPECT_FLOAT_EQ(shrink.adjust(100.0f, 0.9f), 100.0f);
}

// A position owner that reports a preferred size and records where it was placed.
class PreferringOwner : public CControlPosition {
public:
    bool preferredSize(CSize& size) override {
        size = CSize(80, 20);
        return true;
    }
    void placeObject(int x, int y, int w, int h) override { placed = QRect(x, y, w, h); }
    QRect placed;
};

TEST(ControlPositionTest, PreferredSizeFillsOnlyTheFreeDimension) {
    PreferringOwner owner;
    CPosition p(100, 10, 0, 30, 2, 0);
    // Marks the height of 30 as given; the width flag stays unset, so only the width may come from
    // the preferred 80 x 20.
    p.hasHeight = true;
    owner.setPosition(p);
    EXPECT_EQ(owner.position().w, 80);
    EXPECT_EQ(owner.position().h, 30);
    // The preferred width also becomes the original one, the size that later scaling starts from.
    EXPECT_EQ(owner.originalPosition().w, 80);
    // Placed at the resolved rectangle; the position itself stays right-anchored.
    EXPECT_EQ(owner.placed, QRect(20, 10, 80, 30));
    EXPECT_EQ(owner.position().hAnchor, 2);
}

// An owner whose answer, resize state and calls are set and counted by the test.
class CountingOwner : public CControlPosition {
public:
    bool preferredSize(CSize& size) override {
        ++asked;
        // The size is written even when the answer is false, so a caller that ignored the return
        // value would show up as 80 x 20 in the row without a preferred size.
        size = CSize(80, 20);
        return answers;
    }
    void onPreferredSizeApplied() override { ++applied; }
    bool keepsOriginalSizeOnPreferred() const override { return resized; }
    void placeObject(int x, int y, int w, int h) override { placed = QRect(x, y, w, h); }
    bool answers = true;
    bool resized = false;
    int asked = 0;
    int applied = 0;
    QRect placed;
};

// A new geometry asks for a preferred size only where a dimension is free, takes it only when
// there is one, and keeps the size resize scaling starts from while the form is resized.
TEST(ControlPositionTest, ThePreferredSizeIsAskedTakenAndKeptAsTheFixedSidesAndTheFormAllow) {
    const struct {
        const char* what;
        bool fixedWidth, fixedHeight, answers, resized;
        int asked, w, h, originalW, originalH;
    } cases[] = {
        {"both fixed: never asked", true, true, true, false, 0, 50, 30, 50, 30},
        {"no preferred size: both kept", false, false, false, false, 1, 50, 30, 50, 30},
        {"free width", false, true, true, false, 1, 80, 30, 80, 30},
        {"free height", true, false, true, false, 1, 50, 20, 50, 20},
        {"a resized form keeps the original", false, false, true, true, 1, 80, 20, 50, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingOwner owner;
        owner.answers = c.answers;
        owner.resized = c.resized;
        CPosition p(10, 5, 50, 30, 0, 0);
        // The flags decide what is free, not the numbers: a width of 50 without its flag is still
        // replaced by 80.
        p.hasWidth = c.fixedWidth;
        p.hasHeight = c.fixedHeight;
        // Sets the original to 50 x 30 before the new geometry arrives, so the resized row can
        // tell a kept original from one overwritten with 80 x 20.
        owner.setOriginalPosition(p);
        owner.setPosition(p);
        // Counts requests over both setters, so a second request from either one would fail here.
        EXPECT_EQ(owner.asked, c.asked);
        // The applied notice comes once, and only if a size was both asked for and supplied.
        EXPECT_EQ(owner.applied, c.asked != 0 && c.answers ? 1 : 0);
        EXPECT_EQ(owner.position().w, c.w);
        EXPECT_EQ(owner.position().h, c.h);
        EXPECT_EQ(owner.originalPosition().w, c.originalW);
        EXPECT_EQ(owner.originalPosition().h, c.originalH);
        EXPECT_EQ(owner.placed, QRect(10, 5, c.w, c.h)) << "placed in every case";
    }
}

TEST(GeometryTextTest, PointAndSizeTexts) {
    EXPECT_EQ(pointToText(QPoint(-5, 12)), QStringLiteral("(-5, 12)"));
    EXPECT_EQ(sizeToText(QSize(800, 600)), QStringLiteral("(800, 600)"));
}

// --- CScaler ------------------------------------------------------------------

struct ScaleCase {
    const char* name;
    CSize layout, current;
    CScalingInfo rule;
    int input;
    // The scaling method under test, held as a member pointer so that one table covers widths,
    // heights and both coordinates.
    int (CScaler::*op)(int) const;
    int expected;
};

// The four numbers are the modes for x, y, width and height, in that order; the flags default to
// off so that a row spells out only what it tests.
CScalingInfo rule(int x, int y, int w, int h, bool save = false, bool pos = false,
                  bool round = false) {
    CScalingInfo r(x, y, w, h);
    r.saveProportions = save;
    r.scalePosOnProportionalResizing = pos;
    r.roundResult = round;
    return r;
}

// Takes the rule by value and returns the extended copy, which lets a table row add steps inline.
CScalingInfo withSteps(CScalingInfo r, std::initializer_list<std::pair<float, float>> steps) {
    for (const auto& s : steps) {
        r.addStep(s.first, s.second);
    }
    return r;
}

TEST(ScalerTest, CaseTable) {
    // Mode 1 on 800 to 1000 turns 100 into 100 + 200 = 300; mode 2 turns 80 into 80 x 1.25 = 100.
    // Saving proportions uses the smaller of the two ratios, so with 900 / 800 = 1.125 the 80
    // becomes 90; coordinates need the position flag as well. Steps correct the scaled value: 200
    // x 1.5 x 0.75 = 225, and a ratio equal to a threshold counts, as in 64 x 0.5 x 1.25 = 40.
    // Fractions are cut unless rounding is on: 2.5 gives 2 or 3.
    const ScaleCase cases[] = {
        {"no modes", {800, 600}, {1000, 900}, rule(0, 0, 0, 0), 100, &CScaler::scaleWidth, 100},
        {"no modes x", {800, 600}, {1000, 900}, rule(0, 0, 0, 0), 10, &CScaler::scaleX, 10},
        {"width by difference",
         {800, 600},
         {1000, 600},
         rule(0, 0, 1, 0),
         100,
         &CScaler::scaleWidth,
         300},
        {"x by difference", {800, 600}, {1000, 600}, rule(1, 0, 0, 0), 10, &CScaler::scaleX, 210},
        {"height by difference",
         {800, 600},
         {800, 500},
         rule(0, 0, 0, 1),
         150,
         &CScaler::scaleHeight,
         50},
        {"width by ratio",
         {800, 600},
         {1000, 900},
         rule(0, 0, 2, 0),
         80,
         &CScaler::scaleWidth,
         100},
        {"width by ratio, save proportions, smaller is width",
         {800, 600},
         {1000, 900},
         rule(0, 0, 2, 0, true),
         80,
         &CScaler::scaleWidth,
         100},
        {"width by ratio, save proportions, smaller is height",
         {800, 800},
         {1000, 900},
         rule(0, 0, 2, 0, true),
         80,
         &CScaler::scaleWidth,
         90},
        {"x ratio ignores save proportions alone",
         {800, 800},
         {1000, 900},
         rule(2, 0, 0, 0, true),
         80,
         &CScaler::scaleX,
         100},
        {"x ratio limited with both flags",
         {800, 800},
         {1000, 900},
         rule(2, 0, 0, 0, true, true),
         80,
         &CScaler::scaleX,
         90},
        {"y ratio limited with both flags",
         {800, 800},
         {1000, 900},
         rule(0, 2, 0, 0, true, true),
         80,
         &CScaler::scaleY,
         90},
        {"steps at 1600",
         {800, 600},
         {1600, 600},
         withSteps(rule(0, 0, 2, 0), {{1.25f, 0.75f}, {1.75f, 0.5f}}),
         200,
         &CScaler::scaleWidth,
         200},
        {"steps at 1200",
         {800, 600},
         {1200, 600},
         withSteps(rule(0, 0, 2, 0), {{1.25f, 0.75f}, {1.75f, 0.5f}}),
         200,
         &CScaler::scaleWidth,
         225},
        {"steps at 900, none matches",
         {800, 600},
         {900, 600},
         withSteps(rule(0, 0, 2, 0), {{1.25f, 0.75f}, {1.75f, 0.5f}}),
         200,
         &CScaler::scaleWidth,
         225},
        {"shrinking steps at 500",
         {800, 600},
         {500, 600},
         withSteps(rule(0, 0, 2, 0), {{0.5f, 1.25f}, {0.75f, 1.125f}}),
         64,
         &CScaler::scaleWidth,
         45},
        {"shrinking steps at 400",
         {800, 600},
         {400, 600},
         withSteps(rule(0, 0, 2, 0), {{0.5f, 1.25f}, {0.75f, 1.125f}}),
         64,
         &CScaler::scaleWidth,
         40},
        {"positive never below 1",
         {800, 600},
         {200, 600},
         rule(0, 0, 2, 0),
         1,
         &CScaler::scaleWidth,
         1},
        {"zero stays zero", {800, 600}, {200, 600}, rule(0, 0, 2, 0), 0, &CScaler::scaleWidth, 0},
        {"half rounds away from zero",
         {800, 600},
         {400, 600},
         rule(0, 0, 2, 0, false, false, true),
         5,
         &CScaler::scaleWidth,
         3},
        {"half truncates without rounding",
         {800, 600},
         {400, 600},
         rule(0, 0, 2, 0),
         5,
         &CScaler::scaleWidth,
         2},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CScaler scaler(c.layout, c.current, c.rule);
        // The inner parentheses are required: a call binds tighter than .*, so without them the
        // expression would not compile.
        EXPECT_EQ((scaler.*c.op)(c.input), c.expected);
    }
}

TEST(ScalerTest, FontSizes) {
    // Fonts scale even with every mode at 0. They follow the height ratio, here 1.5, or the
    // smaller ratio when proportions are saved: 10 x 1.25 = 12.5, cut to 12 or rounded to 13. The
    // last check shows the floor of 1, where 10 x 10 / 600 would otherwise be cut to 0.
    EXPECT_EQ(CScaler({800, 600}, {800, 900}, rule(0, 0, 0, 0)).scaleFontSize(10.0), 15);
    EXPECT_EQ(CScaler({800, 600}, {1000, 900}, rule(0, 0, 0, 0, true)).scaleFontSize(10.0), 12);
    EXPECT_EQ(
        CScaler({800, 600}, {1000, 900}, rule(0, 0, 0, 0, true, false, true)).scaleFontSize(10.0),
        13);
    EXPECT_EQ(CScaler({800, 600}, {800, 10}, rule(0, 0, 0, 0)).scaleFontSize(10.0), 1);
}

TEST(ScalerTest, RectanglesKeepAnchors) {
    const CScaler scaler({800, 600}, {1600, 1200}, rule(2, 2, 2, 2));
    // The anchor point is what doubles, not the left edge: x goes from 10 to 20, while the
    // resolved left edge goes from -20 to -40. The plain QRect below has no anchor, so its top
    // left corner is scaled directly.
    CPosition p(10, 20, 30, 40, 2, 1);
    scaler.scaleRect(p);
    EXPECT_EQ(p, CPosition(20, 40, 60, 80, 2, 1));
    QRect q(10, 20, 30, 40);
    scaler.scaleQRect(q);
    EXPECT_EQ(q, QRect(20, 40, 60, 80));
}

}  // namespace
