// Panels placed from the skin.
#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

#include "controls/form/WidgetForm.h"
#include "controls/window/WidgetWindow.h"
#include "skin_fixture.h"
#include "skins/panels/SkinPanel.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::scl;
using vztest::SkinFixture;
using Zevaz::gui::CResLoader;
using Zevaz::gui::CScalingState;

// A panel whose form records the loader's scaling state while its content is built.
class TestPanel : public Zevaz::gui::ISkinPanel, public CWidgetForm {
public:
    // Keeps a reference and a bare pointer, so the loader and the path text must outlive the
    // panel. The tests pass string literals.
    TestPanel(CResLoader& loader, const char* path) : m_loader(loader), m_path(path) {}
    CStringUtf8 getLayoutPath() const override { return m_path; }
    IForm& panelForm() override { return *this; }
    CControlPosition& panelPosition() override { return m_place; }
    CSize panelOriginalSize() const override { return m_original; }
    void setPanelOriginalSize(const CSize& size) override { m_original = size; }
    void setShowMode(int mode) override { showMode = mode; }
    // The state is read before the base class builds anything, because the loader's scaling is the
    // panel's own only while this call runs. A forced failure leaves before the base class call,
    // so no widget is made.
    void createEmbedded(IWindow* parent) override {
        seen = m_loader.scalingState();
        if (failBuild) {
            throw std::runtime_error("layout failed");
        }
        CWidgetForm::createEmbedded(parent);
    }

    CScalingState seen;
    // Zero means the loader has not set a mode yet.
    int showMode = 0;
    // Set between two createPanel calls, to let the first succeed and the second throw.
    bool failBuild = false;
    CControlPosition m_place;

private:
    CResLoader& m_loader;
    const char* m_path;
    CSize m_original;
};

// Gives each test an 800 x 600 parent window and a skin with two panels: /p takes its size from
// its 200 x 100 picture, and /q has no picture and brings its own 50 x 60.
class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        auto* host = new QWidget();
        host->resize(800, 600);
        parent.setObject(host, 0);
        skin.writePicture("panel.png", 200, 100);
        skin.loadLayout(R"(<skin><rpath src="/"/><resize w="K" h="K"/>
            <p h-anchor="center" v-anchor="bottom"><pos x="30" y="40"/><img src="panel.png"/></p>
            <q v-anchor="middle"><pos x="30" y="40" w="50" h="60"/></q></skin>)");
    }
    // Declared before the window, so it is destroyed after it: the loader is still there while the
    // parent goes.
    SkinFixture skin;
    CWidgetWindow parent;
};

// While a panel is rebuilt in a scaled window, its content must scale from the panel's size, not
// the window's, and the loader must have the window's state back afterwards.
TEST_F(PanelTest, RebuiltPanelLaysOutItsContentAgainstItsOwnSize) {
    TestPanel panel(skin.loader(), "/p");
    skin.loader().createPanel(&parent, 7, 0, &panel);  // first creation: unscaled
    // The mode follows from the node's anchors: /p, at the bottom centre, gives 11, and /q, in the
    // middle with no h-anchor, gives 12 in a later test.
    EXPECT_EQ(panel.showMode, 11);
    EXPECT_EQ(panel.m_place.position().x, 0);  // inside a window that is not a form
    // A factor of 2 both ways: 1600 / 800 and 1200 / 600.
    skin.loader().setScaling({800, 600}, {1600, 1200});
    skin.loader().createPanel(&parent, 7, 0, &panel);
    // What the panel saw while it was built: its picture's 200 x 100 as the design and twice that,
    // 400 x 200, as the current size.
    EXPECT_EQ(panel.seen.design, CSize(200, 100));
    EXPECT_EQ(panel.seen.current, CSize(400, 200));
    // The window's own numbers again, so the panel's were in force only during the build.
    EXPECT_EQ(skin.loader().scalingState().design, CSize(800, 600));
    EXPECT_EQ(skin.loader().scalingState().current, CSize(1600, 1200));
    EXPECT_EQ(panel.controlId(), 7);
    // The panel is a local and would be destroyed before the fixture's window, so the window is
    // closed here.
    parent.destroyWindow();  // closes the panel while it lives
}

// A panel records the size its controls were laid out for: the place its node gives, also when
// its picture is of another size (a later resize would scale the controls from the picture,
// off their place); without a size of its own, its picture's.
TEST_F(PanelTest, APanelRecordsItsPlaceAsTheSizeItsControlsWereLaidOutFor) {
    // Takes the place of the fixture's layout. /placed has a place of 150 x 60 and a picture of
    // 200 x 100, so the two possible answers differ.
    skin.loadLayout(R"(<skin><rpath src="/"/><resize w="K" h="K"/>
        <placed><pos x="30" y="40" w="150" h="60"/><img src="panel.png"/></placed>
        <pictured><pos x="30" y="40"/><img src="panel.png"/></pictured></skin>)");
    const struct {
        const char* path;
        CSize laidOutFor;
    } cases[] = {{"/placed", CSize(150, 60)}, {"/pictured", CSize(200, 100)}};
    for (const auto& c : cases) {
        TestPanel panel(skin.loader(), c.path);
        // The background comes first: it brings in the picture's size, which createPanel then has
        // to replace with the place's size for /placed.
        skin.loader().loadFormBackground(c.path, &panel);
        // With no picture loaded, /placed would pass without having had anything to choose
        // between.
        ASSERT_FALSE(panel.backgroundMatrix().isEmpty()) << c.path;
        skin.loader().createPanel(&parent, 1, 0, &panel);
        EXPECT_EQ(panel.backgroundOriginalSize(), c.laidOutFor) << c.path;
        // The panel ends with this round while the parent window goes on to the next, so it has to
        // leave the window first.
        panel.destroyWindow();
    }
}

TEST_F(PanelTest, ScalingStateIsPutBackWhenTheBuildFails) {
    TestPanel panel(skin.loader(), "/q");
    // A build without failure first, so that the failing one below is a rebuild in a scaled
    // window.
    skin.loader().createPanel(&parent, 1, 0, &panel);
    EXPECT_EQ(panel.showMode, 12);
    panel.failBuild = true;
    skin.loader().setScaling({800, 600}, {1600, 1200});
    // The throw comes from inside the panel's build, when the panel's scaling is in force. It must
    // reach the caller, and the window's scaling must be restored on the way out.
    EXPECT_THROW(skin.loader().createPanel(&parent, 1, 0, &panel), std::runtime_error);
    EXPECT_EQ(skin.loader().scalingState().design, CSize(800, 600));
    EXPECT_EQ(skin.loader().scalingState().current, CSize(1600, 1200));
    skin.loader().clearScaling();
    parent.destroyWindow();
}

}  // namespace

namespace {

TEST(FormBackgroundTest, PictureSizeAndManualResizeOnlyWithAResizingRule) {
    SkinFixture skin;
    skin.writePicture("bg.png", 300, 200);
    // /still asks for manual-resize but has no resize rule, and /sized has a rule that also gives
    // up the fixed aspect ratio.
    skin.loadLayout(R"(<skin><still manual-resize="true"><img src="bg.png"/></still>
        <sized><img src="bg.png"/><resize w="K" h="K" is-force-aspect-ratio="false"/></sized>
        </skin>)");
    CWidgetForm still;
    skin.loader().loadFormBackground("/still", &still);
    EXPECT_EQ(still.backgroundOriginalSize(), CSize(300, 200));
    // The manual-resize attribute alone does not make the form fit. Its picture's size is recorded
    // all the same, and proportions are kept unless a rule says otherwise.
    EXPECT_FALSE(still.isFitOnResize());
    EXPECT_TRUE(still.isKeepProportions());
    CWidgetForm sized;
    skin.loader().loadFormBackground("/sized", &sized);
    EXPECT_TRUE(sized.isFitOnResize());
    EXPECT_FALSE(sized.isKeepProportions());
}

}  // namespace

namespace {

// The background follows its node's own rules once the form is shown at another size: the
// alternative one while the form scales by its alternative rules; without a rule it fills.
TEST(FormBackgroundTest, BackgroundFollowsItsOwnResizeRules) {
    SkinFixture skin;
    skin.writePicture("bg.png", 300, 200);
    skin.loadLayout(R"(<skin><plain><img src="bg.png"/></plain>
        <ruled><img src="bg.png"/><resize w="N" h="N"/><resize-alt w="K" h="D"/></ruled>
        </skin>)");
    CWidgetForm plain;
    skin.loader().loadFormBackground("/plain", &plain);
    CWidgetForm ruled;
    skin.loader().loadFormBackground("/ruled", &ruled);
    // No rule is stored as an empty optional, which stays distinct from a rule that changes
    // nothing, such as the "N" one of /ruled.
    EXPECT_FALSE(plain.backgroundRule().has_value());
    ASSERT_TRUE(ruled.backgroundAltRule().has_value());
    struct Case {
        CWidgetForm* form;
        bool alt;
        CPosition expected;
    };
    // The picture is 300 x 200 and the form 600 x 300. Without a rule it is stretched by 2 across
    // and 1.5 down, whatever the alt flag. With "N" it stays 300 x 200 at the corner, and the
    // alternative rule fills the form.
    const Case cases[] = {
        {&plain, false, CPosition(0, 0, 600, 300)},
        {&plain, true, CPosition(0, 0, 600, 300)},
        {&ruled, false, CPosition(0, 0, 300, 200)},
        {&ruled, true, CPosition(0, 0, 600, 300)},
    };
    for (const Case& c : cases) {
        // The rectangle is worked out from the size passed in, so the form need not be shown or
        // resized.
        const CPosition got = c.form->backgroundRectFor(CSize(600, 300), c.alt);
        EXPECT_EQ(got.x, c.expected.x) << c.alt;
        EXPECT_EQ(got.y, c.expected.y) << c.alt;
        EXPECT_EQ(got.w, c.expected.w) << c.alt;
        EXPECT_EQ(got.h, c.expected.h) << c.alt;
    }
}

}  // namespace
