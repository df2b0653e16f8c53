// Window events of a dialog: proportions kept while a border is dragged, the collapsible
// control group, room for a collapsed group on the screen, keys.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "controls/static/Static.h"
#include "dialog_fixture.h"

namespace {

using Zevaz::gui::keepDesignProportions;
using Zevaz::scl::CPosition;
using Zevaz::scl::CSize;
using Zevaz::scl::IStatic;

TEST(ResizeProportions, TheDraggedEdgeDecidesWhatFollows) {
    const CSize frame(16, 39);
    const CSize design(800, 600);
    const struct {
        const char* what;
        int edges;
        CSize minSize;
        bool scaleLayout;
        CPosition proposed;
        CPosition expected;
        CSize nonScaled = {};
    } cases[] = {
        // Right border to a content width of 1000: the height follows, the top stays.
        {"right", 2, {}, true, {100, 50, 1016, 639}, {100, 50, 1016, 789}},
        // Left border: the bottom stays where it was.
        {"left", 1, {}, true, {84, 50, 1016, 639}, {84, -100, 1016, 789}},
        // Bottom border: the width follows, the left edge stays.
        {"bottom", 8, {}, true, {100, 50, 816, 789}, {100, 50, 1016, 789}},
        // Top border: the right edge stays.
        {"top", 4, {}, true, {100, 50, 816, 789}, {-100, 50, 1016, 789}},
        // Bottom-right corner to a content of 900 x 500: the width leads.
        {"corner", 10, {}, true, {0, 0, 916, 539}, {0, 0, 916, 714}},
        // Top-left corner: the bottom-right corner stays.
        {"top-left", 5, {}, true, {0, 0, 916, 539}, {0, -175, 916, 714}},
        // A minimum of another shape and a menu bar of 21: the content under the bar keeps
        // the design's shape (1000 x 750), not only its part above the minimum.
        {"right over a minimum",
         2,
         {300, 221},
         true,
         {100, 50, 1016, 639},
         {100, 50, 1016, 810},
         {0, 21}},
        {"corner over a minimum",
         10,
         {300, 221},
         true,
         {0, 0, 916, 539},
         {0, 0, 916, 735},
         {0, 21}},
        // Without scaling only the minimum is kept: left drag keeps the right edge.
        {"clamp left", 1, {300, 200}, false, {0, 0, 100, 400}, {-216, 0, 316, 400}},
        {"clamp right", 2, {300, 200}, false, {0, 0, 100, 400}, {0, 0, 316, 400}},
        {"clamp top", 4, {300, 200}, false, {0, 0, 400, 100}, {0, -139, 400, 239}},
        {"clamp bottom", 8, {300, 200}, false, {0, 0, 400, 100}, {0, 0, 400, 239}},
    };
    for (const auto& c : cases) {
        CPosition proposed = c.proposed;
        keepDesignProportions(frame, c.minSize, c.nonScaled, design, c.scaleLayout, c.edges,
                              proposed);
        EXPECT_EQ(proposed.x, c.expected.x) << c.what;
        EXPECT_EQ(proposed.y, c.expected.y) << c.what;
        EXPECT_EQ(proposed.w, c.expected.w) << c.what;
        EXPECT_EQ(proposed.h, c.expected.h) << c.what;
    }
    // No design size: nothing to keep, and no division by zero.
    CPosition proposed(0, 0, 500, 400);
    keepDesignProportions(frame, CSize(), CSize(), CSize(0, 0), true, 2, proposed);
    EXPECT_EQ(proposed, CPosition(0, 0, 500, 400));
}

// A dialog with three rows; the middle one is the band, the bottom one the anchor.
class GroupTest : public vztest::NotificationFixture {
protected:
    GroupTest() {
        skin.writePicture("bg.png", 300, 400);
        skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
            <dlg><img src="bg.png"/>
              <top><pos x="10" y="40" w="200" h="20"/></top>
              <band><pos x="10" y="100" w="200" h="20"/></band>
              <band2><pos x="10" y="160" w="200" h="20"/></band2>
              <anchor><pos x="10" y="220" w="200" h="20"/></anchor>
              <below><pos x="10" y="300" w="200" h="20"/></below>
            </dlg></skin>)");
        skin.loader().setAspectRatio(0);
    }
    void build(vztest::TestDialog& dialog) {
        dialog.duringBuild = [&] {
            for (auto& [name, control] : controls)
                skin.loader().createStatic(&dialog, -1, CStringUtf8("/dlg/") + name, 0, "x",
                                           control.get());
        };
        dialog.setDeleteWhenFinished(false);
        dialog.createTopLevel(nullptr);
        dialog.addGroupControl(&at("band2"));
        dialog.addGroupControl(&at("band"));
        dialog.setGroupAnchor(&at("anchor"));
    }
    Zevaz::scl::IWindow& at(const char* name) {
        for (auto& [n, control] : controls)
            if (n == name)
                return control->window();
        throw std::out_of_range(name);
    }
    using CStringUtf8 = kel::base::CStringUtf8;
    vztest::SkinFixture skin;
    std::vector<std::pair<CStringUtf8, std::unique_ptr<IStatic>>> controls = [] {
        std::vector<std::pair<CStringUtf8, std::unique_ptr<IStatic>>> list;
        for (const char* name : {"top", "band", "band2", "anchor", "below"})
            list.emplace_back(name, IStatic::create(0));
        return list;
    }();
};

TEST_F(GroupTest, CollapsingMovesTheControlsBelowUpAndShrinksTheWindow) {
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    EXPECT_EQ(dialog.groupControls().front(), &at("band"));  // kept in order of top edges
    EXPECT_EQ(dialog.groupOffset(), 120);
    const int height = dialog.getClientRect().h;
    const int minimum = dialog.minimumSize().h;

    dialog.toggleControlGroup(false);
    EXPECT_FALSE(dialog.isGroupExpanded());
    EXPECT_TRUE(at("band").isHidden());
    EXPECT_EQ(at("top").getFrameRect().top(), 40);
    EXPECT_EQ(at("anchor").getFrameRect().top(), 100);
    EXPECT_EQ(at("below").getFrameRect().top(), 180);
    EXPECT_EQ(dialog.getClientRect().h, height - 120);
    // The layout has no "resize" rule and is not scaled: the limits shrink by the band.
    EXPECT_EQ(dialog.minimumSize().h, minimum - 120);
    EXPECT_EQ(dialog.sizes().originalSize.h, 400 - 120);
    vztest::settle();  // the finishing step draws the collapsed background
    EXPECT_EQ(dialog.backgroundMatrix().rows(), 2);

    dialog.toggleControlGroup(false);
    EXPECT_TRUE(dialog.isGroupExpanded());
    EXPECT_FALSE(at("band").isHidden());
    EXPECT_EQ(at("band").getFrameRect().top(), 100);
    EXPECT_EQ(at("anchor").getFrameRect().top(), 220);
    EXPECT_EQ(at("below").getFrameRect().top(), 300);
    EXPECT_EQ(dialog.getClientRect().h, height);
    EXPECT_EQ(dialog.backgroundMatrix().rows(), 1);  // the full picture is back
    vztest::settle();
    EXPECT_EQ(dialog.effectiveMinimumSize().h, minimum);
    dialog.destroyWindow();
}

// A window whose minimum is less than its band (the lobby's filter panels): collapsed it has no
// minimum left, and Qt is never handed a negative one; expanded it has its own again.
TEST_F(GroupTest, AMinimumSmallerThanTheBandLeavesNoMinimumCollapsed) {
    skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
        <dlg><img src="bg.png"/><min-size w="10" h="10"/>
          <top><pos x="10" y="40" w="200" h="20"/></top>
          <band><pos x="10" y="100" w="200" h="20"/></band>
          <band2><pos x="10" y="160" w="200" h="20"/></band2>
          <anchor><pos x="10" y="220" w="200" h="20"/></anchor>
          <below><pos x="10" y="300" w="200" h="20"/></below>
        </dlg></skin>)");
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    QWidget* window = dialog.qtWidget();
    ASSERT_NE(window, nullptr);
    const QSize expanded = window->minimumSize();

    dialog.toggleControlGroup(false);
    vztest::settle();
    EXPECT_FALSE(dialog.isGroupExpanded());
    EXPECT_EQ(window->minimumSize(), QSize(expanded.width(), 0));
    dialog.toggleControlGroup(false);
    vztest::settle();
    EXPECT_TRUE(dialog.isGroupExpanded());
    EXPECT_EQ(window->minimumSize(), expanded);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(messages.join('\n').contains("Negative sizes"))
        << messages.join('\n').toStdString();
    dialog.destroyWindow();
}

TEST_F(GroupTest, HiddenMembersCountAsCollapsedAndARunningAnimationBlocksAToggle) {
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    at("band").show(false);
    at("band2").show(false);
    EXPECT_FALSE(dialog.isGroupExpanded());  // the next toggle expands

    at("band").show(true);
    at("band2").show(true);
    dialog.show(true);
    dialog.toggleControlGroup(true);
    ASSERT_TRUE(dialog.isAnimating());
    const int anchorTop = at("anchor").getFrameRect().top();
    dialog.toggleControlGroup(true);  // ignored while the first one runs
    EXPECT_EQ(at("anchor").getFrameRect().top(), anchorTop);
    EXPECT_FALSE(dialog.isGroupExpanded());
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog.isAnimating(); }));
    vztest::settle();
    EXPECT_EQ(dialog.getClientRect().h, 400 - 120);
    dialog.destroyWindow();
}

TEST_F(GroupTest, ACollapsedWindowKeepsRoomOnTheScreenToExpand) {
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    const CPosition screen(0, 0, 1000, 800);
    CPosition rect(100, 500, 300, 280);
    dialog.centerRect(rect, screen, 0, 0);
    EXPECT_EQ(rect.y, 500);  // expanded: fits as it is
    dialog.toggleControlGroup(false);
    rect = CPosition(100, 500, 300, 280);
    dialog.centerRect(rect, screen, 0, 0);
    EXPECT_EQ(rect.y, 800 - 280 - 120);  // 120 pixels taller would still fit
    dialog.destroyWindow();
}

TEST_F(GroupTest, KeysReloadOnlyTopLevelWindowsAndEscapeClosesOnlyWhenAsked) {
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    constexpr int kF5 = 0x01000034;
    constexpr int kEscape = 0x01000000;
    constexpr int kControl = 0x04000000;
    constexpr int kShift = 0x02000000;
    const int refreshes = dialog.refreshes;
    EXPECT_TRUE(dialog.onKeyPressed(kF5, kControl));
    EXPECT_GT(dialog.refreshes, refreshes);  // rebuilt
    EXPECT_FALSE(dialog.onKeyPressed(kF5, kControl | kShift));
    EXPECT_FALSE(dialog.onKeyPressed(kF5, 0));
    EXPECT_FALSE(dialog.onKeyPressed(kEscape, 0));
    EXPECT_TRUE(dialog.isCreated());
    dialog.setCloseOnEscape(true);
    EXPECT_TRUE(dialog.onKeyPressed(kEscape, kShift));
    // Closed as Cancel closes it, on a later turn.
    EXPECT_TRUE(vztest::processUntil([&] { return !dialog.isCreated(); }));
}

}  // namespace

namespace {

TEST_F(GroupTest, TheLayoutFollowsAResizeOnlyWhenTheSizeChanged) {
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    int refreshes = dialog.refreshes;
    dialog.onResizeFinished(dialog.getFrameRect(), false);
    EXPECT_EQ(dialog.refreshes, refreshes);  // nothing changed: no rebuild

    dialog.resizeTo(600, 800);
    dialog.onResizeFinished(dialog.getFrameRect(), false);
    EXPECT_GT(dialog.refreshes, refreshes);
    EXPECT_EQ(dialog.backgroundOriginalSize(), CSize(600, 800));
    EXPECT_EQ(at("anchor").getFrameRect().top(), 440);  // laid out for the new size
    EXPECT_EQ(dialog.getClientRect().h, 800);           // and the window keeps it
    EXPECT_FALSE(skin.loader().isScaled());

    refreshes = dialog.refreshes;
    dialog.onResizeFinished(dialog.getFrameRect(), false);
    EXPECT_EQ(dialog.refreshes, refreshes);
    dialog.destroyWindow();
}

// A rebuild of a window whose size changed without a new layout (the window system maximized
// it) scales the skin to the size its controls were laid out for, not to the window's: the
// controls' rules take them on to the window's size, and scaled to it first they went twice as
// far. Without a size laid out for, the window's size serves.
TEST_F(GroupTest, ARebuildScalesTheSkinToTheSizeTheControlsWereLaidOutFor) {
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    std::vector<Zevaz::gui::CScalingState> seen;
    build(dialog);
    dialog.duringBuild = [&] { seen.push_back(skin.loader().scalingState()); };
    // Laid out for 300 x 400, shown at 600 x 800.
    dialog.resizeTo(600, 800);
    ASSERT_EQ(dialog.backgroundOriginalSize(), CSize(300, 400));
    dialog.rebuildLayout(true);  // as a change of language rebuilds it
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].design, CSize(300, 400));
    EXPECT_EQ(seen[0].current, CSize(300, 400));
    EXPECT_FALSE(skin.loader().isScaled());

    dialog.setOriginalSize(CSize());
    dialog.resizeTo(600, 800);
    dialog.rebuildLayout(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].current, CSize(600, 800));
    dialog.destroyWindow();
}

// After a resize by the user the background lies by its own rule: one that keeps its size
// leaves it at the picture's size; the form's ratio rule makes it fill the window.
TEST_F(GroupTest, TheBackgroundFollowsItsOwnRuleAfterAResize) {
    skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
        <dlg><img src="bg.png"/></dlg>
        <fixed><img src="bg.png"/><resize x="N" y="N" w="N" h="N"/></fixed></skin>)");
    struct Case {
        const char* path;
        QSize expected;
    };
    const Case cases[] = {{"/dlg", QSize(600, 800)}, {"/fixed", QSize(300, 400)}};
    for (const Case& c : cases) {
        vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr, c.path);
        dialog.setDeleteWhenFinished(false);
        dialog.createTopLevel(nullptr);
        dialog.resizeTo(600, 800);
        dialog.onResizeFinished(dialog.getFrameRect(), false);
        ASSERT_NE(dialog.backgroundWidget(), nullptr) << c.path;
        EXPECT_EQ(dialog.backgroundWidget()->size(), c.expected) << c.path;
        EXPECT_EQ(dialog.backgroundWidget()->pos().x(), 0) << c.path;
        dialog.destroyWindow();
    }
}

// A frame the program gives a window keeps the design's shape, unless the window's skin lets
// its layout take any shape: then the window takes the frame as given.
TEST_F(GroupTest, AGivenFrameKeepsTheDesignsShapeUnlessTheSkinLetsTheLayoutTakeAny) {
    skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
        <dlg><img src="bg.png"/></dlg>
        <free><img src="bg.png"/><resize x="K" y="K" w="K" h="K" is-force-aspect-ratio="false"/></free></skin>)");
    struct Case {
        const char* path;
        QSize expected;
    };
    // The picture is 300 x 400: given 600 x 500, the shape kept makes it 600 x 800.
    const Case cases[] = {{"/dlg", QSize(600, 800)}, {"/free", QSize(600, 500)}};
    for (const Case& c : cases) {
        vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr, c.path);
        dialog.setDeleteWhenFinished(false);
        dialog.createTopLevel(nullptr);
        const Zevaz::scl::CPosition frame = dialog.getFrameRect();
        const Zevaz::scl::CPosition client = dialog.getClientRect();
        dialog.setFrameRect(frame.x, frame.y, 600 + frame.w - client.w, 500 + frame.h - client.h);
        EXPECT_EQ(QSize(dialog.getClientRect().w, dialog.getClientRect().h), c.expected) << c.path;
        dialog.destroyWindow();
    }
}

// A skin that does not let the player resize a window fixes its frame (no maximize button):
// its node says manual-resize="false", or its rule keeps the size; a window whose rule resizes
// keeps its frame unless its node says so.
TEST_F(GroupTest, ASkinThatDoesNotLetTheWindowResizeFixesItsFrame) {
    skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
        <free><img src="bg.png"/></free>
        <said manual-resize="true"><img src="bg.png"/></said>
        <fixed manual-resize="false"><img src="bg.png"/></fixed>
        <kept><img src="bg.png"/><resize x="N" y="N" w="N" h="N"/></kept></skin>)");
    const struct {
        const char* path;
        bool maximizable;
    } cases[] = {{"/free", true}, {"/said", true}, {"/fixed", false}, {"/kept", false}};
    for (const auto& c : cases) {
        vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr, c.path);
        dialog.setDeleteWhenFinished(false);
        dialog.createTopLevel(nullptr);
        QWidget* widget = dialog.qtWidget();
        ASSERT_NE(widget, nullptr) << c.path;
        EXPECT_EQ((widget->windowFlags() & Qt::WindowMaximizeButtonHint) != 0, c.maximizable)
            << c.path;
        // Built again (a change of language), the window stays as it was and shown.
        dialog.show(true);
        dialog.rebuildLayout(true);
        vztest::settle();
        EXPECT_EQ((widget->windowFlags() & Qt::WindowMaximizeButtonHint) != 0, c.maximizable)
            << c.path;
        EXPECT_TRUE(widget->isVisible()) << c.path;
        dialog.destroyWindow();
    }
}

// A shown window with its group collapsed, rebuilt as a live switch of the language rebuilds it:
// it comes back at the size it had, collapsed, its background over the whole window at the
// picture's scale and every control where it was (the window was taken for one sized by the
// player and its background drawn shrunk in its top left corner, the rest left black).
TEST_F(GroupTest, AShownCollapsedWindowRebuiltKeepsItsSizeAndItsBackground) {
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    dialog.show(true);
    dialog.toggleControlGroup(false);
    vztest::settle();
    ASSERT_FALSE(dialog.isGroupExpanded());
    const CPosition client = dialog.getClientRect();
    ASSERT_EQ(client.h, 400 - 120);
    const auto places = [&] {
        std::vector<int> tops;
        for (const char* name : {"top", "anchor", "below"})
            tops.push_back(at(name).getFrameRect().top());
        return tops;
    };
    const std::vector<int> before = places();
    ASSERT_NE(dialog.backgroundWidget(), nullptr);
    const QRect background = dialog.backgroundWidget()->geometry();

    dialog.rebuildLayout(true);
    vztest::settle();
    EXPECT_FALSE(dialog.isGroupExpanded());
    EXPECT_EQ(dialog.getClientRect().w, client.w);
    EXPECT_EQ(dialog.getClientRect().h, client.h);
    EXPECT_EQ(places(), before);
    ASSERT_NE(dialog.backgroundWidget(), nullptr);
    EXPECT_EQ(dialog.backgroundWidget()->geometry(), background);
    EXPECT_EQ(dialog.sizes().originalSize.h, 400 - 120);
    dialog.destroyWindow();
}

class RecordingHost : public Zevaz::gui::IDialogHost {
public:
    void reportScreenView(const kel::base::CStringUtf8& name) override { views.push_back(name); }
    int playerLevel() const override { return 0; }
    void reloadResources() override { ++reloads; }
    void setAppOrientation(int orientation) override { orientations.push_back(orientation); }

    std::vector<kel::base::CStringUtf8> views;
    std::vector<int> orientations;
    int reloads = 0;
};

TEST_F(GroupTest, ActivationRefreshesFullyAndPassesTheOrientationOn) {
    RecordingHost host;
    Zevaz::gui::setDialogHost(&host);
    vztest::TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    build(dialog);
    EXPECT_EQ(host.views, std::vector<kel::base::CStringUtf8>{"dlg_dlg"});
    dialog.markRefreshed();
    const int refreshes = dialog.refreshes;
    dialog.formActivated(true, true);
    EXPECT_EQ(dialog.refreshes, refreshes + 1);
    EXPECT_GE(dialog.msSinceRefresh(), 24LL * 3600 * 1000);
    EXPECT_TRUE(host.orientations.empty());  // no orientation of its own
    dialog.setOrientation(2);
    dialog.formActivated(true, true);
    dialog.formActivated(false, false);
    EXPECT_EQ(host.orientations, std::vector<int>{2});
    EXPECT_TRUE(dialog.onKeyPressed(0x01000034, 0x04000000));
    EXPECT_EQ(host.reloads, 1);

    // A taller menu bar raises the minimum height by the difference.
    const int minimum = dialog.effectiveMinimumSize().h;
    dialog.onMenuBarResized(nullptr, CSize(300, 0), CSize(300, 22));
    EXPECT_EQ(dialog.effectiveMinimumSize().h, minimum + 22);
    Zevaz::gui::setDialogHost(nullptr);
    dialog.destroyWindow();
}

}  // namespace

namespace {

TEST(WindowKinds, QuickLayoutsAndEmbeddedForms) {
    vztest::SkinFixture skin;
    skin.loadLayout(R"(<skin><q windowType="quick"/><w windowType="widget"/><n/></skin>)");
    const struct {
        const char* path;
        bool quick;
    } cases[] = {{"/q", true}, {"/w", false}, {"/n", false}, {"/missing", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::gui::isQuickWindowLayout(skin.loader(), c.path), c.quick) << c.path;

    Zevaz::scl::CWidgetForm top;
    EXPECT_FALSE(Zevaz::gui::isEmbeddedForm(top));  // no window yet
    top.createTopLevel(nullptr);
    Zevaz::scl::CWidgetForm inner;
    inner.createEmbedded(&top);
    EXPECT_FALSE(Zevaz::gui::isEmbeddedForm(top));
    EXPECT_TRUE(Zevaz::gui::isEmbeddedForm(inner));
}

}  // namespace

namespace {

// A position that gives its size.
CPosition sized(int x, int y, int w, int h) {
    CPosition p(x, y, w, h);
    p.hasWidth = p.hasHeight = true;
    return p;
}

TEST(LayoutHelpers, BesideShiftAndMove) {
    Zevaz::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    auto label = IStatic::create(0);
    label->createControl(&form, sized(0, 0, 40, 20), "x", {}, 0, -1);
    Zevaz::scl::IControl& control = label->control();

    const struct {
        CPosition anchor;
        bool after;
        int x;
    } beside[] = {
        {CPosition(100, 30, 60, 20), true, 165},        // left anchored: after its width
        {CPosition(100, 30, 60, 20), false, 95},        // before it
        {CPosition(100, 30, 60, 20, 1, 0), true, 135},  // centred: after half its width
        {CPosition(100, 30, 60, 20, 1, 0), false, 65},  // before, minus half
    };
    for (const auto& b : beside) {
        Zevaz::gui::placeBeside(b.anchor, control, 5, b.after);
        EXPECT_EQ(control.position().x, b.x) << b.after << "/" << b.anchor.hAnchor;
        EXPECT_EQ(control.position().y, 30);
    }

    Zevaz::gui::moveTo(label->window(), CPosition(10, 10, 0, 0), false);
    EXPECT_EQ(control.position(), sized(10, 10, 40, 20));  // its own size kept
    Zevaz::gui::shiftDown(label->window(), 15, 0, true);
    EXPECT_EQ(control.position(), sized(10, 25, 40, 5));  // bottom kept at 30
    Zevaz::gui::shiftDown(label->window(), 5, 100, true);
    EXPECT_EQ(control.position(), sized(10, 30, 40, 70));  // bottom at 100
    Zevaz::gui::shiftDown(label->window(), 10, 0, false);
    EXPECT_EQ(control.position(), sized(10, 40, 40, 70));
    Zevaz::gui::moveTo(label->window(), sized(0, 0, 8, 9), true);
    EXPECT_EQ(control.position(), sized(0, 0, 8, 9));
}

}  // namespace
