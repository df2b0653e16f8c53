// Where the table puts a box it opens, such as the fold question: inside the table window and
// off the board, which the box is asked about.
#include <gtest/gtest.h>

#include "table/graphics/BoxPlacing.h"

using Zevaz::gui::placeClearOf;

TEST(BoxPlacing, ABoxLiesInsideTheWindowOffTheBoardBelowAboveOrBesideIt) {
    const QRect window(100, 50, 800, 700);
    const struct {
        const char* what;
        QSize box;
        QRect board;
        QRect expected;
    } cases[] = {
        // Below the board, centred on it.
        {"below", {300, 120}, {367, 272, 266, 130}, {349, 410, 300, 120}},
        // The board low in the window: above it.
        {"above", {300, 120}, {367, 600, 266, 130}, {349, 472, 300, 120}},
        // The board tall: right of it, kept inside the window.
        {"beside", {200, 120}, {300, 60, 300, 680}, {608, 339, 200, 120}},
        // Near the window's right edge: pushed back inside it.
        {"kept inside", {300, 120}, {700, 100, 180, 100}, {600, 208, 300, 120}},
        // A box larger than the window: at its corner.
        {"too large", {900, 120}, {367, 272, 266, 130}, {100, 50, 900, 120}},
    };
    for (const auto& c : cases) {
        const QRect placed = placeClearOf(c.box, window, c.board);
        EXPECT_EQ(placed, c.expected) << c.what;
        if (c.box.width() <= window.width()) {
            EXPECT_TRUE(window.contains(placed)) << c.what;
            EXPECT_FALSE(placed.intersects(c.board)) << c.what;
        }
    }
    // No room anywhere: where it covers least of the board.
    const QRect full(0, 0, 400, 300);
    const QRect board(50, 40, 300, 220);
    const QRect placed = placeClearOf(QSize(200, 100), full, board);
    EXPECT_TRUE(full.contains(placed));
    EXPECT_EQ(placed, QRect(99, 200, 200, 100));
}
