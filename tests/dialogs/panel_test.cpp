// Panels inside dialogs: placement and size, show and hide with their slides, closing, and
// the disconnection panel driven by the connection notifications.

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <memory>

#include "dialog_fixture.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/panels/DisconnectPanel.h"
#include "game/history/GameHistory.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using vztest::TestDialog;
using Zevaz::gui::IZevazDialog;
using Zevaz::gui::IZevazPanel;
using Zevaz::scl::CPosition;
using Zevaz::scl::CSize;

// A panel or dialog class laid out at a node of a fixture skin.
template <class Base>
class OnFixtureSkin : public Base {
public:
    // The loader is kept by reference and the path as a bare pointer, so both must outlive the
    // object. The tests pass a fixture's loader and string literals.
    OnFixtureSkin(Zevaz::gui::CResLoader& loader, const char* path)
        : Base(nullptr, nullptr, nullptr, false), m_loader(loader), m_path(path) {}
    // Path and type are the same string here, so a dialog laid out at "/plain" also has the type
    // "/plain".
    CStringUtf8 getLayoutPath() const override { return m_path; }
    CStringUtf8 getDialogType() const override { return m_path; }
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }

private:
    Zevaz::gui::CResLoader& m_loader;
    const char* m_path;
};
using TestPanel = OnFixtureSkin<Zevaz::gui::CWidgetZevazPanel>;
using TestQuickDialog = OnFixtureSkin<Zevaz::gui::CQuickZevazDialog>;

// A show mode of 0 leaves the choice to the vertical anchor: 0 gives 4, 1 gives 0 and 2 gives 8. A
// mode other than 0 overrides the anchor, as {3, 2} shows: anchor 2 alone would give 8, yet the
// result is 0. Within the mode, 1 with 2 and 4 with 8 cancel out, so 3, 12 and 15 give no slide,
// while 6 (2 and 4) stays 6.
TEST(PanelSlides, ShowModeAndAnchorChooseTheSlide) {
    const struct {
        int showMode;
        int verticalAnchor;
        int kind;
    } cases[] = {{0, 0, 4},  {0, 1, 0}, {0, 2, 8}, {3, 2, 0}, {12, 0, 0},
                 {15, 0, 0}, {8, 0, 8}, {1, 1, 1}, {6, 0, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(IZevazPanel::slideKind(c.showMode, c.verticalAnchor), c.kind)
            << c.showMode << "/" << c.verticalAnchor;
}

class PanelTest : public vztest::NotificationFixture {
protected:
    // The picture sizes matter to the tests. The side node gives only x and y, so its 100 by 50
    // can come only from side.png, while the middle node has no picture and states its own size.
    // The plain node has no disconnect_panel child, which one test relies on.
    PanelTest() {
        skin.writePicture("bg.png", 300, 200, QColor(42, 48, 56));
        skin.writePicture("side.png", 100, 50, QColor(242, 169, 0));
        skin.writePicture("lost.png", 300, 200, QColor(120, 30, 30));
        skin.loadLayout(R"(<skin><rpath src="/"/><resize x="K" y="K" w="K" h="K"/>
            <dlg><img src="bg.png"/>
              <side v-anchor="bottom"><pos x="20" y="30"/><img src="side.png"/>
                <st_title><pos x="4" y="4" w="90" h="16"/></st_title></side>
              <middle v-anchor="middle"><pos x="20" y="120" w="100" h="50"/></middle>
              <disconnect_panel><pos x="0" y="0" w="300" h="200"/><img src="lost.png"/>
                <label-connection-lost><pos x="20" y="90" w="260" h="20"/></label-connection-lost>
              </disconnect_panel>
            </dlg>
            <plain><img src="bg.png"/></plain></skin>)");
        skin.loader().setAspectRatio(0);
    }
    // The parent runs the factory and lays the new panel out at the path. The result is null when
    // the panel can't be made, so callers assert on it before use.
    IZevazPanel* makePanel(TestDialog& parent, const char* path) {
        return parent.createPanel(
            &parent, [&] { return new TestPanel(skin.loader(), path); }, true, false);
    }
    // A top-level window the test owns.
    template <class Dialog>
    static void open(Dialog& dialog) {
        // The dialogs are locals of the test body, so they must not delete themselves when they
        // finish; the scope ends their life.
        dialog.setDeleteWhenFinished(false);
        dialog.createTopLevel(nullptr);
    }
    // Only for panels whose factory made a TestPanel. For another kind, such as the disconnection
    // panel, the cast gives null and must not be dereferenced.
    static TestPanel& asTest(IZevazPanel* panel) { return *dynamic_cast<TestPanel*>(panel); }
    // Cuts a running slide short so that a test can look at the final state without waiting. The
    // controller must exist, so call this after showPanel or hidePanel; its animator may be
    // missing when there is nothing to slide. A failed assertion leaves only this helper, and the
    // calling test goes on.
    static void endSlide(IZevazPanel* panel) {
        Zevaz::scl::CViewStackController* controller = asTest(panel).groupAnimator();
        ASSERT_NE(controller, nullptr);
        if (controller->animator())
            controller->animator()->abort();
    }
    // Builds a connection notification as the dialogs receive it: the kind tells lost or restored,
    // the tag names the server, and firstDisconnect is 1 for the first loss and 0 for a later one.
    // The caller keeps ownership, so one notification can be delivered several times.
    static std::unique_ptr<Zevaz::cdm::CNotification> connection(std::int32_t kind, const char* tag,
                                                                 int first) {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(kind);
        n->setTag(tag);
        n->setIntParamNamed("firstDisconnect", first);
        return n;
    }

    vztest::SkinFixture skin;
    Zevaz::gui::CZevazDialogsHolder holder;
};

// The node's position gives 20 and 30, the picture 100 and 50. The preferred size is worked out
// from the original rectangle and the parent's growth, so the move made in between has no effect
// on it.
TEST_F(PanelTest, APanelTakesItsSizeFromItsPictureAndScalesWithItsParent) {
    TestDialog parent(skin.loader(), nullptr, nullptr, nullptr);
    open(parent);
    IZevazPanel* panel = makePanel(parent, "/dlg/side");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->position().w, 100);
    EXPECT_EQ(panel->position().h, 50);
    EXPECT_EQ(asTest(panel).getFrameRect().left(), 20);
    EXPECT_EQ(panel->showMode(), 8);  // the skin's bottom anchor

    // Moving the window changes the current position, never the original one.
    asTest(panel).setRect(CPosition(40, 60, 100, 50));
    EXPECT_EQ(panel->position().x, 40);
    EXPECT_EQ(panel->originalPosition().x, 20);

    // From 300 by 200 to 600 by 400 is a factor of 2 on both axes, so 100 by 50 becomes 200 by
    // 100.
    parent.resizeTo(600, 400);
    CSize preferred;
    ASSERT_TRUE(panel->preferredSize(preferred));
    EXPECT_EQ(preferred, CSize(200, 100));
    // Takes the pointer by reference and sets it to null, so no dangling pointer stays behind.
    TestDialog::deletePanel(panel);
    EXPECT_EQ(panel, nullptr);
    parent.destroyWindow();
}

// A panel of another skin (a lobby panel over a table window) is placed by its own skin when
// only that one has its layout.
TEST_F(PanelTest, APanelOfAnotherSkinIsPlacedByItsOwnSkin) {
    // Declared before the parent, so this skin is still there when the parent and what belongs to
    // it are destroyed.
    vztest::SkinFixture other;
    other.writePicture("bg.png", 160, 90, QColor(10, 90, 40));
    other.loadLayout(R"(<skin><rpath src="/"/>
        <account_panel><img src="bg.png"/></account_panel></skin>)");
    other.loader().setAspectRatio(0);
    TestDialog parent(skin.loader(), nullptr, nullptr, nullptr);
    open(parent);
    IZevazPanel* own = parent.createPanel(
        &parent, [&] { return new TestPanel(other.loader(), "/account_panel"); }, true, false);
    ASSERT_NE(own, nullptr);
    // Only the other skin's bg.png is 160 by 90; the picture of the same name in the parent's skin
    // is 300 by 200. The size therefore tells which skin was used.
    EXPECT_EQ(own->position().w, 160);
    EXPECT_EQ(own->position().h, 90);
    TestDialog::deletePanel(own);
    parent.destroyWindow();
}

TEST_F(PanelTest, HidingSlidesClosesWithTheResultAndAnnouncesTheHide) {
    TestDialog parent(skin.loader(), model.get(), pump.get(), &holder);
    open(parent);
    parent.show(true);
    IZevazPanel* panel = makePanel(parent, "/dlg/side");
    ASSERT_NE(panel, nullptr);
    panel->showPanel();
    Zevaz::scl::CViewStackController* first = asTest(panel).groupAnimator();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(asTest(panel).isAnimating());  // slides up from the bottom
    // Without this the picture taken below could catch the panel halfway through its slide.
    endSlide(panel);
    EXPECT_TRUE(asTest(panel).isVisible());

    const QImage shown = parent.qtWidget()->grab().toImage();
    // The hidden state and the result are set at once, before the slide has run and before the
    // panel closes.
    panel->hidePanel(7);
    EXPECT_TRUE(panel->isPanelHidden());
    EXPECT_EQ(asTest(panel).modalResult(), 7);
    // Remembered for the second call: a new slide would show up as another controller, and a new
    // result would replace the 7.
    Zevaz::scl::CViewStackController* hiding = asTest(panel).groupAnimator();
    panel->hidePanel(9);  // already hidden: nothing changes
    EXPECT_EQ(asTest(panel).groupAnimator(), hiding);
    EXPECT_EQ(asTest(panel).modalResult(), 7);
    endSlide(panel);
    const QImage hidden = parent.qtWidget()->grab().toImage();

    // The hide closes the panel on a later turn; it deletes itself once closed.
    auto* dialog = static_cast<IZevazDialog*>(&asTest(panel));
    // The pointer is taken while the panel still lives, because the cast needs a living object.
    // Afterwards it serves only as an address to ask the list of live dialogs about, and it is not
    // dereferenced again.
    ASSERT_TRUE(vztest::processUntil([&] { return !IZevazDialog::isLiveDialog(dialog); }));

    QImage both(shown.width() * 2 + 8, shown.height(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the gap of 8 between the two pictures needs a fill.
    // With pictures 300 wide the whole is 608 wide and the second one starts at 308.
    both.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&both);
        painter.drawImage(0, 0, shown);
        painter.drawImage(shown.width() + 8, 0, hidden);
    }
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    // QImage::save does not create missing folders.
    QDir().mkpath(dir);
    EXPECT_TRUE(both.save(dir + "/panel_show_hide.png"));
    EXPECT_NE(shown, hidden);
    parent.destroyWindow();
}

TEST_F(PanelTest, AMiddleAnchoredPanelShowsWithoutASlide) {
    TestDialog parent(skin.loader(), nullptr, nullptr, nullptr);
    open(parent);
    parent.show(true);
    IZevazPanel* panel = makePanel(parent, "/dlg/middle");
    ASSERT_NE(panel, nullptr);
    // The anchor gives 0, which means no slide. A group controller is still expected after
    // showPanel, as endSlide asserts.
    EXPECT_EQ(IZevazPanel::slideKind(panel->showMode(), panel->position().vAnchor), 0);
    panel->showPanel();
    endSlide(panel);
    EXPECT_TRUE(asTest(panel).isVisible());
    // A rebuild of the parent does not rebuild the panel on its own.
    asTest(panel).rebuildLayout(true);
    EXPECT_TRUE(asTest(panel).isCreated());
    TestDialog::deletePanel(panel);
    parent.destroyWindow();
}

TEST_F(PanelTest, TheDisconnectionPanelComesWithTheFirstDisconnectAndGoesWithTheLobby) {
    // Notes whether the dialog's disconnection panel was gone when the dialog unregistered.
    struct CCheckingHolder : Zevaz::gui::CZevazDialogsHolder {
        // Looks at the dialog before passing the call on, so the counter records the state at the
        // very moment of unregistering. The final count of 1 also shows that no other
        // unregistration without a panel came through this holder, such as one from the
        // disconnection panel itself.
        void unregisterZevazDialog(IZevazDialog* closing, const CStringUtf8& key,
                                   std::int32_t result) override {
            if (closing->disconnectPanel() == nullptr)
                ++withoutPanel;
            CZevazDialogsHolder::unregisterZevazDialog(closing, key, result);
        }
        int withoutPanel = 0;
    } checking;
    TestDialog dialog(skin.loader(), model.get(), pump.get(), &checking);
    open(dialog);
    dialog.show(true);

    auto lost = connection(IZevazDialog::kDisconnected, "lobby", 1);
    dialog.onNotification(lost.get());
    IZevazPanel* panel = dialog.disconnectPanel();
    ASSERT_NE(panel, nullptr);
    auto* disconnect = dynamic_cast<Zevaz::forms::IDisconnectPanel*>(panel);
    ASSERT_NE(disconnect, nullptr);
    CStringUtf8 text;
    disconnect->label().window().getText(text);
    auto* panelDialog = dynamic_cast<IZevazDialog*>(panel);
    ASSERT_NE(panelDialog, nullptr);
    EXPECT_EQ(text, panelDialog->getString("dlg.disconnect-panel-connection-lost"));
    // Guards the comparison above, which would also hold for two empty texts.
    EXPECT_FALSE(text.isEmpty());
    // The dialog's own path "/dlg" with the node name added.
    EXPECT_EQ(panelDialog->getLayoutPath(), "/dlg/disconnect_panel");
    dialog.onNotification(lost.get());  // shown again, the same panel
    EXPECT_EQ(dialog.disconnectPanel(), panel);
    EXPECT_FALSE(panel->isPanelHidden());

    // A loss that is not the first leaves the shown panel as it is.
    auto later = connection(IZevazDialog::kDisconnected, "lobby", 0);
    dialog.onNotification(later.get());
    auto game = connection(IZevazDialog::kConnected, "game", 0);
    dialog.onNotification(game.get());  // another server: the panel stays
    EXPECT_EQ(dialog.disconnectPanel(), panel);
    auto back = connection(IZevazDialog::kConnected, "lobby", 0);
    // Kind and tag must both fit: the same kind with the tag "game" left the panel alone, and with
    // "lobby" it goes at once, without a turn of the event loop.
    dialog.onNotification(back.get());
    EXPECT_EQ(dialog.disconnectPanel(), nullptr);

    // Closing the dialog while the panel is shown deletes it before the dialog unregisters.
    dialog.onNotification(lost.get());
    ASSERT_NE(dialog.disconnectPanel(), nullptr);
    EXPECT_EQ(checking.findZevazDialog("/dlg", false), &dialog);
    // The checks follow with no event processing between, so closing must delete the panel and
    // unregister the dialog before it returns.
    dialog.closeForm(2);
    EXPECT_EQ(dialog.disconnectPanel(), nullptr);
    EXPECT_EQ(checking.findZevazDialog("/dlg", false), nullptr);
    EXPECT_EQ(checking.withoutPanel, 1);
    // Lets work left on the event loop run while the dialog and its holder still exist.
    vztest::settle();
}

TEST_F(PanelTest, WindowsWithoutTheNodeOrInsideAnotherShowNoDisconnectionPanel) {
    auto lost = connection(IZevazDialog::kDisconnected, "lobby", 1);
    TestDialog plain(skin.loader(), nullptr, nullptr, nullptr, "/plain");
    open(plain);
    plain.onNotification(lost.get());
    EXPECT_EQ(plain.disconnectPanel(), nullptr);

    TestDialog parent(skin.loader(), nullptr, nullptr, nullptr);
    open(parent);
    // This layout does have the disconnect_panel node, so being embedded is the only reason left
    // for showing no panel.
    IZevazPanel* embedded = makePanel(parent, "/dlg");  // the same layout, embedded
    ASSERT_NE(embedded, nullptr);
    asTest(embedded).onNotification(lost.get());
    EXPECT_EQ(asTest(embedded).disconnectPanel(), nullptr);
    TestDialog::deletePanel(embedded);

    // A panel made without a layout path uses the default node name as path and type.
    std::unique_ptr<Zevaz::gui::CZevazDialogsHolder> unnamed(
        Zevaz::forms::createDisconnectPanel(0, nullptr, nullptr, ""));
    auto* dialog = dynamic_cast<IZevazDialog*>(unnamed.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLayoutPath(), "/disconnect_panel");
    EXPECT_EQ(dialog->getDialogType(), "/disconnect_panel");
    // With 2 as the first argument there is no panel to make, even though a path is given.
    EXPECT_EQ(Zevaz::forms::createDisconnectPanel(2, nullptr, nullptr, "/x"), nullptr);
    plain.destroyWindow();
    parent.destroyWindow();
}

}  // namespace

namespace {

TEST_F(PanelTest, ChildPanelsFollowTheParentsResizeRulesAndShifts) {
    TestDialog parent(skin.loader(), nullptr, nullptr, nullptr);
    open(parent);
    IZevazPanel* panel = makePanel(parent, "/dlg/side");
    ASSERT_NE(panel, nullptr);
    // Called directly with the old and new sizes. Both axes double, so 20, 30, 100, 50 becomes 40,
    // 60, 200, 100. The original rectangle keeps the skin's values, so it remains the base for
    // later scaling.
    parent.onResized(CSize(300, 200), CSize(600, 400));
    EXPECT_EQ(asTest(panel).getFrameRect(), CPosition(40, 60, 200, 100));
    EXPECT_EQ(panel->position().w, 200);
    EXPECT_EQ(panel->originalPosition(), CPosition(20, 30, 100, 50));

    // A shift, unlike a resize, does change the original rectangle: y goes from 30 to 40. The
    // frame is laid out from it again, so its top is 40 too, without the factor of 2 from before.
    parent.relayoutControls(10);
    EXPECT_EQ(panel->originalPosition().y, 40);
    EXPECT_EQ(asTest(panel).getFrameRect().top(), 40);
    // One made after the shift lies as far down as those made before it.
    IZevazPanel* later = makePanel(parent, "/dlg/side");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->originalPosition().y, 40);
    EXPECT_EQ(asTest(later).getFrameRect().top(), 40);
    TestDialog::deletePanel(later);
    TestDialog::deletePanel(panel);
    parent.destroyWindow();
}

TEST_F(PanelTest, TogglingMakesThePanelThenTakesItAwayOrFindsItGone) {
    TestDialog parent(skin.loader(), nullptr, nullptr, nullptr);
    open(parent);
    parent.show(true);
    // Follows the panel's life: it reads as null once the panel is deleted, whoever deleted it.
    Zevaz::gui::CPanelRef<IZevazPanel> panel;
    // The return type is spelled out so that the lambda yields the interface pointer and not a
    // TestPanel pointer.
    const auto factory = [&]() -> IZevazPanel* {
        return new TestPanel(skin.loader(), "/dlg/side");
    };
    parent.togglePanel(false, panel, factory);
    ASSERT_NE(panel.get(), nullptr);
    EXPECT_TRUE(asTest(panel).isVisible());
    // The reference decides the direction: holding a panel, the toggle removes it; empty, it makes
    // a new one. The removal is done when the call returns.
    parent.togglePanel(false, panel, factory);
    EXPECT_EQ(panel.get(), nullptr);

    // A panel that closes itself goes on a later turn while its owner still holds it: the
    // owner then holds nothing, never frees it a second time, and can open it again.
    parent.togglePanel(false, panel, factory);
    ASSERT_NE(panel.get(), nullptr);
    panel->panelForm().closeForm(0);
    // The panel's deletion waits for a later turn of the event loop, so the reference may only be
    // checked after this.
    vztest::settle();
    EXPECT_EQ(panel.get(), nullptr);
    parent.togglePanel(false, panel, factory);
    ASSERT_NE(panel.get(), nullptr);
    parent.togglePanel(false, panel, factory);
    EXPECT_EQ(panel.get(), nullptr);

    // A skin without the panel's node: no panel, and the error box does not block.
    parent.togglePanel(false, panel,
                       [&]() -> IZevazPanel* { return new TestPanel(skin.loader(), "/dlg/nope"); });
    EXPECT_EQ(panel.get(), nullptr);
    vztest::settle();
    // Child dialogs that are still open must go before the window they belong to.
    parent.closeChildDialogs();
    parent.destroyWindow();
}

TEST_F(PanelTest, AQmlDialogKeepsItsBackgroundBehindTheContent) {
    TestQuickDialog dialog(skin.loader(), "/plain");
    open(dialog);
    ASSERT_TRUE(dialog.isCreated());
    ASSERT_TRUE(dialog.backgroundStatic().window().isCreated());
    auto* item = qobject_cast<QQuickItem*>(dialog.backgroundStatic().window().qtObject());
    ASSERT_NE(item, nullptr);
    // Qt Quick items have z 0 by default, and siblings with a lower z are drawn first. With -1 the
    // background stays underneath in whatever order the items are created.
    EXPECT_EQ(item->z(), -1);
    EXPECT_EQ(dialog.backgroundStatic().control().position().w, 300);
    dialog.destroyWindow();
}

TEST_F(PanelTest, AQmlWindowShowsAQmlDisconnectionPanel) {
    TestQuickDialog dialog(skin.loader(), "/dlg");
    open(dialog);
    auto lost = connection(IZevazDialog::kDisconnected, "lobby", 1);
    dialog.onNotification(lost.get());
    IZevazPanel* panel = dialog.disconnectPanel();
    ASSERT_NE(panel, nullptr);
    // The panel follows the kind of window it sits in: a Qt Quick dialog gets a Qt Quick panel,
    // not a widget one.
    EXPECT_EQ(panel->panelForm().formWindow()->kind(), Zevaz::scl::IWindow::Quick);
    EXPECT_TRUE(panel->panelForm().formWindow()->isCreated());
    auto back = connection(IZevazDialog::kConnected, "lobby", 0);
    dialog.onNotification(back.get());
    EXPECT_EQ(dialog.disconnectPanel(), nullptr);
    dialog.destroyWindow();
}

}  // namespace
