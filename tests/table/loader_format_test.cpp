#include <gtest/gtest.h>

#include "table/graphics/TableGraphicsLoader.h"

using namespace Zevaz::gui;

TEST(TableGraphicsLoaderFormat, SelectorNames) {
    EXPECT_EQ(formatWithTextAndChar("%1[game=%2]", "chips", 'O'), "chips[game=O]");
    // A NUL letter gives a name that no skin holds.
    EXPECT_EQ(formatWithTextAndChar("%1[game=%2]", "chips", '\0'), "chips[game=\\0]");
    EXPECT_EQ(formatWithTextAndInt("%1[seats=%2]", "table", 6), "table[seats=6]");
    EXPECT_EQ(formatWithTextAndInt("%1[seats=%2]", "table", -3), "table[seats=-3]");
    // "%x" gives x, a trailing "%" is dropped, other characters are copied whole.
    EXPECT_EQ(formatWithTextAndInt("%%%x é%1%", "t", 1), "%x ét");
}
