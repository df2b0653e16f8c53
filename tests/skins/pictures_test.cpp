// Picture resolution, image matrices and gradients on generated files.
#include <gtest/gtest.h>

#include "controls/images/Image.h"
#include "controls/paint/Gradient.h"
#include "skin_fixture.h"
#include "skins/managers/SkinsManagers.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::gui;
using vztest::ScopedLanguage;
using vztest::SkinFixture;
using Zevaz::scl::CImage;
using Zevaz::scl::CImageMatrix;

// The aspect ratio is set before each test, since it decides which file variants the loader looks
// for.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { skin.loader().setAspectRatio(4); }  // "16x9"
    SkinFixture skin;
};

TEST_F(PictureTest, UnscaledWindowLoadsThePictureAsNamed) {
    skin.writePicture("btn.png", 100, 40);
    // Matches the aspect ratio set above, yet must be passed over: the window is not scaled and
    // the node has no resize rule.
    skin.writePicture("btn.16x9.png", 120, 48);
    skin.loadLayout(R"(<skin><b><img src="btn.png"/></b></skin>)");
    CImage image;
    ASSERT_TRUE(skin.loader().loadImage("/b", image));
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(100, 40));
}

TEST_F(PictureTest, ScaledWindowTakesTheAspectVariantsLargestFittingSize) {
    skin.writePicture("btn.png", 100, 40);
    // The loader is set to "16x9" and there is no such file here, so this also shows that the
    // 16x10 files can serve instead.
    skin.writePicture("btn.16x10.png", 120, 48);
    skin.writePicture("btn.16x10.1.png", 150, 60);
    skin.writePicture("btn.16x10.2.png", 200, 80);
    skin.loadLayout(R"(<skin><b><img src="btn.png"><resize w="K" h="K"/></img></b></skin>)");
    // The factor is 1800 / 1000 = 1.8, so 100 x 40 becomes 180 x 72. Of the widths 120, 150 and
    // 200, the last is too large and 150 is the largest that fits.
    skin.loader().setScaling({1000, 1000}, {1800, 1800});  // target 180 x 72
    CImage image;
    bool variant = false;
    Zevaz::scl::CSize size;
    ASSERT_TRUE(skin.loader().resolveImage(skin.loader().findNode("/b/img"), image, variant, size,
                                           CStringUtf8(), 1, 1));
    EXPECT_TRUE(variant);
    // The file's own size: the picture is not stretched on to the 180 x 72 target.
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(150, 60));
}

TEST_F(PictureTest, ResolutionAndLanguageVariants) {
    skin.writePicture("pic.png", 50, 20);
    // Exactly as large as the target below, so a variant of equal size still counts as fitting.
    skin.writePicture("pic@2x.png", 100, 40);
    skin.writePicture("flag.png", 10, 10, Qt::red);
    skin.writePicture("flag.ru.png", 12, 12, Qt::blue);
    skin.loadLayout(R"(<skin><p><img src="pic.png"><resize w="K" h="K"/></img></p>
        <f><img src="flag.png"/></f><n><img src="none.png"><resize w="K" h="K"/></img></n></skin>)");
    skin.loader().setScaling({100, 100}, {200, 200});  // target 100 x 40
    CImage image;
    ASSERT_TRUE(skin.loader().loadImage("/p", image));
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(100, 40));
    // A resize rule does not help a picture with no file at all: the load reports failure.
    EXPECT_FALSE(skin.loader().loadImage("/n", image));
    // The language variant is looked for in an unscaled window too, so scaling is switched off to
    // test it alone.
    skin.loader().clearScaling();
    ScopedLanguage russian("ru");
    ASSERT_TRUE(skin.loader().loadImage("/f", image));
    // The Russian file is 12 wide and the plain one 10, so the width tells which was loaded.
    EXPECT_EQ(image.width(), 12);
}

// A part cut from a picture, or a fixed size, is converted from the base file's size to the
// variant's: the part of a twice as large variant lies twice as far in and is twice as large.
TEST_F(PictureTest, APartOfAVariantIsCutWhereItLiesInTheBaseFile) {
    // The variant is twice the base file. The cut at x 10, 50 x 40, becomes x 20, 100 x 80 in it,
    // and the fixed 60 x 20 becomes 120 x 40.
    skin.writePicture("strip.png", 100, 40);
    skin.writePicture("strip@2x.png", 200, 80);
    skin.loadLayout(R"(<skin><cut><img src="strip.png"><pos x="10" y="0" w="50" h="40"/>
        <resize w="K" h="K"/></img></cut>
        <fixed><img src="strip.png" w="60" h="20"><resize w="K" h="K"/></img></fixed></skin>)");
    skin.loader().setScaling({100, 100}, {200, 200});
    const struct {
        const char* node;
        Zevaz::scl::CSize picture;
        // The size reported beside the picture stays in the base file's units, so a caller can lay
        // out by the design whichever file was taken.
        Zevaz::scl::CSize designed;
    } cases[] = {{"/cut/img", {100, 80}, {50, 40}}, {"/fixed/img", {120, 40}, {60, 20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        CImage image;
        bool variant = false;
        Zevaz::scl::CSize size;
        ASSERT_TRUE(skin.loader().resolveImage(skin.loader().findNode(c.node), image, variant, size,
                                               CStringUtf8(), 1, 1));
        EXPECT_TRUE(variant);
        EXPECT_EQ(image.size(), c.picture);
        EXPECT_EQ(size, c.designed);
    }
}

TEST_F(PictureTest, PicturesOutsideTheSkinFoldersAreRefused) {
    // Both files are real pictures, one above the content folder and one directly in it, so a
    // failed load cannot be put down to a missing or unreadable file.
    skin.writeContent("../secret.png", SkinFixture::pictureBytes(4, 4));
    skin.writeContent("secret.png", SkinFixture::pictureBytes(4, 4));
    // From the skin's folder, three levels below the content folder, /a climbs three steps to the
    // picture in it. /b climbs four through its rpath, to the one above.
    skin.loadLayout(R"(<skin><a><img src="../../../secret.png"/></a>
        <b><rpath src="../../../../"/><img src="secret.png"/></b></skin>)");
    CImage image;
    EXPECT_FALSE(skin.loader().loadImage("/a", image));
    EXPECT_FALSE(skin.loader().loadImage("/b", image));
    // A refused load leaves the picture empty.
    EXPECT_TRUE(image.isNull());
}

TEST(PictureTemplateTest, MiniCardTemplateFallsBackToTheBaseCardBack) {
    SkinFixture skin("table", "fix");
    skin.loader().setAspectRatio(4);
    // This card back skin has no minicard.png of its own, which sends the search on to
    // cards/back/base.
    skin.writeContent("skins/card_back/blue/res.xml", "<skin/>");
    skin.writeContent("cards/back/base/minicard.png", SkinFixture::pictureBytes(20, 10));
    skin.writeContent("cards/back/base/minicard.1.png", SkinFixture::pictureBytes(40, 20));
    skin.writePicture("card.png", 40, 20);
    skin.writePicture("card.1.png", 60, 30);
    // The scaling-template picture decides the variant in place of card.png: its sizes are held
    // against the target, and the number found is used for the card.
    skin.loadLayout(R"(<skin><c><img src="card.png">
        <resize w="K" h="K" scaling-template="minicard.png"/></img></c></skin>)");
    // The registry is shared, so key 0 is created here before it is used and removed at the end of
    // the test.
    cardBackSkinsManagers().createManager(0);
    cardBackSkinsManagers().getManager(0)->setSkin(skin.content() + "skins/card_back/blue");
    // The template's 20 x 10 doubles to 40 x 20, which minicard.1.png meets exactly. The card with
    // the same number is taken, though its 60 x 30 is larger than that target.
    skin.loader().setScaling({100, 100}, {200, 200});  // the template's target: 40 x 20
    CImage image;
    ASSERT_TRUE(skin.loader().loadImage("/c", image));
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(60, 30));  // paired with minicard.1.png
    cardBackSkinsManagers().removeManager(0);
}

TEST_F(PictureTest, ResizeRulesRescaleOnlyWithApplyToScaled) {
    skin.writePicture("a.png", 20, 10);
    // The target is 40 x 20 and a.png has no variant. /keep then stays at 20 x 10, and only /grow,
    // with apply-to-scaled, is stretched to it.
    skin.loadLayout(R"(<skin><keep><img src="a.png"><resize w="K" h="K"/></img></keep>
        <grow><img src="a.png"><resize w="K" h="K" apply-to-scaled="true"/></img></grow>
        <colour><img w="10" h="20" color="#FF0000"/></colour></skin>)");
    skin.loader().setScaling({100, 100}, {200, 200});
    CImage image;
    skin.loader().loadImage("/keep", image);
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(20, 10));
    skin.loader().loadImage("/grow", image);
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(40, 20));
    skin.loader().clearScaling();
    // Starts as true, so the false checked below must have been set by the call.
    bool variant = true;
    Zevaz::scl::CSize size;
    ASSERT_TRUE(skin.loader().resolveImage(skin.loader().findNode("/colour/img"), image, variant,
                                           size, CStringUtf8(), 1, 1));
    EXPECT_FALSE(variant);
    // With no src, the picture is made from the node's own w, h and color.
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(10, 20));
}

TEST_F(PictureTest, MatrixCropsAndOutOfRangeOffsets) {
    // Four columns across 100 x 25 make cells of 25 x 25.
    skin.writePicture("strip.png", 100, 25);
    skin.loadLayout(R"(<skin><m cols="4" rows="1"><img src="strip.png"/>
        <offsets><offset row="0" col="2" l="2" t="1" r="3" b="4"/><offset col="4" l="9"/>
        </offsets></m><sized><img src="strip.png" w="16" h="12"/></sized></skin>)");
    CImageMatrix matrix;
    ASSERT_TRUE(skin.loader().loadImageMatrixFromElement(skin.loader().findNode("/m"), matrix));
    EXPECT_EQ(matrix.cellAt(0, 0).size(), Zevaz::scl::CSize(25, 25));
    // The offset is taken off each side: 25 - 2 - 3 = 20 across and 25 - 1 - 4 = 20 down.
    EXPECT_EQ(matrix.cellAt(2, 0).size(), Zevaz::scl::CSize(20, 20));
    // Columns run from 0 to 3, so the offset for column 4 meets no cell. It is passed over, and
    // the last cell stays whole.
    EXPECT_EQ(matrix.cellAt(3, 0).size(), Zevaz::scl::CSize(25, 25));
    Zevaz::scl::CSize size;
    ASSERT_TRUE(skin.loader().getImageSize(skin.loader().findNode("/sized/img"), size));
    // The node's w and h win over the file's 100 x 25.
    EXPECT_EQ(size, Zevaz::scl::CSize(16, 12));
}

TEST_F(PictureTest, GradientsAreLinearOrNone) {
    skin.loadLayout(R"(<skin><g><stops><stop position="0" color="#000000"/>
        <stop position="1" color="#FFFFFF"/></stops></g><r type="radial"/></skin>)");
    std::unique_ptr<Zevaz::scl::CGradient> gradient;
    // A radial gradient is not an error: the call succeeds and leaves the pointer null, so callers
    // must check the pointer as well as the result.
    ASSERT_TRUE(skin.loader().loadGradientAt("/r", gradient));
    EXPECT_EQ(gradient, nullptr);
    ASSERT_TRUE(skin.loader().loadGradientAt("/g", gradient));
    ASSERT_NE(gradient, nullptr);
    // The node names no type, and linear is what it gets.
    EXPECT_NE(dynamic_cast<Zevaz::scl::CLinearGradient*>(gradient.get()), nullptr);
}

}  // namespace
