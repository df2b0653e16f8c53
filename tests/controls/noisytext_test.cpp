// The noisy graphics text of the anti-bot prompt.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/noisytext/NoisyGraphicsText.h"
#include "kinds_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// Creates the noisy text control in a host window, calls redraw() after a change and reads the
// result as pixels from the control's own images. The first test goes from a blank picture to
// noise alone and then to text alone, so that each pixel check has one source. The second
// surrounds a redraw with std::rand() calls and compares them with an undisturbed run.
TEST(NoisyGraphicsTextTest, DrawsTextAndDotsNoBrighterThanTheText) {
    EXPECT_EQ(INoisyGraphicsText::create(1), nullptr);
    ControlHost host;
    CWidgetNoisyGraphicsText code;
    CPosition p(10, 10, 90, 30);
    p.hasWidth = p.hasHeight = true;
    CFontInfo font = testFont();
    font.setColor(0xFF4080C0);  // red 0xC0, green 0x80, blue 0x40
    code.createControl(host.window(), p, "", font, 0, 1);
    ASSERT_TRUE(code.isCreated());

    // An empty text still shows a blank picture of the static's size.
    code.redraw();
    ASSERT_EQ(code.images().cellWidth(), 90);
    EXPECT_EQ(code.images().cellHeight(), 30);

    code.setNoiseEnabled(true);
    code.redraw();
    const QImage noisy = code.images().cell(0, 0).pixmap().toImage();
    int dots = 0;
    for (int y = 0; y < noisy.height(); ++y) {
        for (int x = 0; x < noisy.width(); ++x) {
            const QColor c = noisy.pixelColor(x, y);
            // A fully transparent pixel belongs to no dot. Counting it would make the upper limit
            // on the dots meaningless.
            if (c.alpha() == 0) {
                continue;
            }
            ++dots;
            EXPECT_LE(c.red(), 0xC0);
            EXPECT_LE(c.green(), 0x80);
            EXPECT_LE(c.blue(), 0x40);
        }
    }
    EXPECT_GT(dots, 0);
    // At most 450 of the 90 x 30 = 2700 pixels may be covered.
    EXPECT_LE(dots, 30 * 15);

    // With the noise off, an opaque pixel in the next picture can only come from the text.
    code.setNoiseEnabled(false);
    code.setText("7K4Q");
    EXPECT_EQ(code.text(), "7K4Q");
    code.redraw();
    const QImage plain = code.images().cell(0, 0).pixmap().toImage();
    bool drawn = false;
    for (int y = 0; y < plain.height() && !drawn; ++y) {
        for (int x = 0; x < plain.width() && !drawn; ++x) {
            drawn = plain.pixelColor(x, y).alpha() != 0;
        }
    }
    EXPECT_TRUE(drawn);
}

// The noise has a generator of its own: drawing it leaves the process's rand() sequence
// where it was.
TEST(NoisyGraphicsTextTest, NoiseLeavesTheProcessRandomSequenceAlone) {
    ControlHost host;
    CWidgetNoisyGraphicsText code;
    CPosition p(0, 0, 60, 20);
    p.hasWidth = p.hasHeight = true;
    code.createControl(host.window(), p, "", testFont(), 0, 1);
    ASSERT_TRUE(code.isCreated());
    code.setNoiseEnabled(true);
    std::srand(20261215u);
    const int expected[] = {std::rand(), std::rand()};
    std::srand(20261215u);
    // One value is taken before the redraw, so a redraw that used rand() or reseeded it would
    // shift the second value.
    const int first = std::rand();
    code.redraw();
    EXPECT_EQ(first, expected[0]);
    EXPECT_EQ(std::rand(), expected[1]);
}

}  // namespace
