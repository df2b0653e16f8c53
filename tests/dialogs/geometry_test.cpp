// Dialog geometry from the skin on fake screens: templates, initial sizes, numbered defaults.

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <utility>

#include "../services/notification_test_support.h"
#include "../skins/skin_fixture.h"
#include "base/text/Exceptions.h"
#include "dialogs/framework/DialogGeometry.h"

namespace {

using Zevaz::gui::CDialogSizes;
using Zevaz::gui::CScreenArea;
using Zevaz::scl::CSize;

class GeometryTest : public ::testing::Test {
protected:
    void load(const char* xml) {
        skin.loadLayout(xml);
        skin.loader().setAspectRatio(aspect16x9());
    }
    static int aspect16x9() {
        for (int kind = 0; kind < 16; ++kind)
            if (Zevaz::gui::CResLoader::aspectRatioName(kind) == "16x9")
                return kind;
        return 0;
    }
    CDialogSizes run(const CScreenArea& screen, const char* path = "/dlg") {
        CDialogSizes sizes;
        Zevaz::gui::loadDialogSizeLimits(skin.loader(), path, CStringUtf8(path) + "/img", sizes);
        Zevaz::gui::loadDialogGeometry(skin.loader(), path, screen, sizes);
        return sizes;
    }
    CSize target() { return skin.loader().scalingState().current; }
    using CStringUtf8 = kel::base::CStringUtf8;
    vztest::SkinFixture skin;
};

// The frame of a shown window is what the window manager adds to it, not a fixed guess; a
// window not yet shown (or none) takes the usual 8 x 20, a borderless one none.
TEST(ScreenAreaTest, FrameIsMeasuredOnAShownWindow) {
    const CScreenArea none = Zevaz::gui::defaultScreenArea(true);
    EXPECT_EQ(none.frameW, 8);
    EXPECT_EQ(none.frameH, 20);
    QWidget window;
    window.resize(300, 200);
    const CScreenArea hidden = Zevaz::gui::defaultScreenArea(true, &window);
    EXPECT_EQ(hidden.frameW, 8);
    window.show();
    ASSERT_TRUE(vztest::processUntil([&window] {
        return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    }));
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const CScreenArea shown = Zevaz::gui::defaultScreenArea(true, &window);
    EXPECT_EQ(shown.frameW, frame.width());
    EXPECT_EQ(shown.frameH, frame.height());
    EXPECT_NE(std::make_pair(shown.frameW, shown.frameH), std::make_pair(8, 20));
    const CScreenArea borderless = Zevaz::gui::defaultScreenArea(false, &window);
    EXPECT_EQ(borderless.frameW, 0);
    EXPECT_EQ(borderless.frameH, 0);
}

TEST_F(GeometryTest, PortraitTemplateTurnsTheAreaAndKeepsProportions) {
    load(R"(<skin><default-size>
          <template id="p" save-proportions="true"><original-size orientation="portrait">
            <pos x="0" y="0" w="540" h="960"/></original-size></template></default-size>
        <dlg><default-size-template id="p"/><original-size x="0" y="0" w="540" h="960"/></dlg>
        </skin>)");
    // 1920 x 1080 turned is 1080 x 1920, too high: 608 x 1080, less the frame 8 x 20.
    const CDialogSizes sizes = run({1920, 1080, 8, 20});
    ASSERT_TRUE(skin.loader().isScaled());
    EXPECT_EQ(skin.loader().scalingState().design, CSize(540, 960));
    // 600 x 1060 fitted to 16:9 is 596 x 1060; both scales the smaller (596 / 540).
    EXPECT_EQ(target(), CSize(596, 1060));
    EXPECT_EQ(sizes.minSize, sizes.originalSize);  // no "/min-size": the minimum follows
}

TEST_F(GeometryTest, UnknownTemplateIsAnError) {
    load(R"(<skin><default-size/><dlg><default-size-template id="x"/>
        <original-size x="0" y="0" w="10" h="10"/></dlg></skin>)");
    EXPECT_THROW(run({1920, 1080, 8, 20}), kel::base::xml::EElementNotFound);
}

TEST_F(GeometryTest, NumberedDefaultSizesPickTheFirstThatFits) {
    load(R"(<skin><dlg screen-area-factor="0.9"><original-size x="0" y="0" w="800" h="600"/>
          <default-size x="0" y="0" w="1300" h="700"/><default-size2 x="0" y="0" w="1200" h="650"/>
          <default-size3 x="0" y="0" w="1000" h="500"/></dlg>
        <two><original-size x="0" y="0" w="800" h="600"/>
          <default-size2 x="0" y="0" w="1200" h="650"/></two></skin>)");
    // 1366 x 728 at 0.9 is 1229 x 655 (truncated): the second entry fits.
    run({1366, 728, 8, 20});
    EXPECT_EQ(target(), CSize(1200, 650));
    skin.loader().clearScaling();
    run({640, 480, 8, 20});  // none fits: the last one
    EXPECT_EQ(target(), CSize(1000, 500));
    skin.loader().clearScaling();
    run({1366, 728, 8, 20}, "/two");  // the walk stops at the missing first entry
    EXPECT_FALSE(skin.loader().isScaled());
}

TEST_F(GeometryTest, InitialSizesOfTheAspectRatioCountTheFrame) {
    load(R"(<skin><dlg><original-size x="0" y="0" w="800" h="600"/><min-size w="700" h="500"/>
          <initial-size><aspect ratio="4x3"><size><default><pos x="0" y="0" w="1" h="1"/>
            </default></size></aspect>
          <aspect ratio="16x9">
            <size><default><pos x="0" y="0" w="1600" h="900"/></default></size>
            <size><default><pos x="0" y="0" w="1280" h="720"/></default>
                  <min><pos x="0" y="0" w="640" h="360"/></min></size>
            <size><default><pos x="0" y="0" w="960" h="540"/></default></size>
          </aspect></initial-size></dlg></skin>)");
    CDialogSizes sizes = run({1600, 900, 8, 20});  // 1600 + 8 does not fit
    EXPECT_EQ(target(), CSize(1280, 720));
    EXPECT_EQ(sizes.minSize, CSize(640, 360));
    skin.loader().clearScaling();
    sizes = run({800, 500, 8, 20});  // none fits: the last, minimum down to it
    EXPECT_EQ(target(), CSize(960, 540));
    EXPECT_EQ(sizes.minSize, CSize(700, 500));
}

}  // namespace
