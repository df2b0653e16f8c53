#include <gtest/gtest.h>

#include "controls/geometry/Geometry.h"

using namespace Zevaz::scl;

TEST(PositionTest, AnchorsResolveEdges) {
    const CPosition centred(10, 20, 5, 4, 1, 1);
    EXPECT_EQ(centred.left(), 7);
    EXPECT_EQ(centred.top(), 18);
    EXPECT_EQ(centred.right(), 12);
    EXPECT_EQ(centred.bottom(), 22);
    EXPECT_EQ(centred.centerX(), 10);
    EXPECT_EQ(centred.centerY(), 20);
}
