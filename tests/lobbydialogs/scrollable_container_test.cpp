// The scrollable content container: a content panel that overflows gains a scroll area and
// loses it once it fits; handing panels over.

#include "../dialogs/dialog_fixture.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/scrollable/ScrollableContentContainerPanel.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CScrollableContentContainerPanelImpl;
using Zevaz::forms::IScrollableContentContainerPanel;
using Zevaz::gui::IZevazPanel;

using Container =
    vztest::OnSkin<CScrollableContentContainerPanelImpl<Zevaz::gui::CWidgetZevazPanel>>;

class ScrollableContainerTest : public vztest::NotificationFixture {
protected:
    // The sounds node is 200 by 150 and its content 300 by 500, so the content overflows both
    // ways. The plain node has no content_panel, which gives the fallback case its layout.
    ScrollableContainerTest() {
        skin.writePicture("bg.png", 400, 300);
        skin.writePicture("big.png", 300, 500);
        skin.loadLayout(R"(<skin><rpath src="/"/><dlg><img src="bg.png"/>
            <sounds><pos x="20" y="20" w="200" h="150"/>
              <content_panel><pos x="0" y="0" w="300" h="500"/><img src="big.png"/></content_panel>
            </sounds>
            <plain><pos x="20" y="200" w="200" h="80"/></plain>
            </dlg></skin>)");
        skin.loader().setAspectRatio(0);
        host.setDeleteWhenFinished(false);
        host.createTopLevel(nullptr);
    }
    // This body runs before the members are destroyed, so the host window goes while the skin
    // loader it was built on still exists.
    ~ScrollableContainerTest() override { host.destroyWindow(); }

    // Builds a container at the given layout path through the host's panel factory. The pointer
    // stays null if the factory is not run, which is why the tests assert it first.
    Container* place(const char* path) {
        Container* made = nullptr;
        host.createPanel(
            &host,
            [&]() -> IZevazPanel* {
                made = new Container(skin.loader(), model.get(), pump.get(), path);
                return made;
            },
            true, false);
        return made;
    }

    // The skin must be declared before the host, whose initializer takes its loader.
    vztest::SkinFixture skin;
    vztest::TestDialog host{skin.loader(), nullptr, nullptr, nullptr};
};

TEST_F(ScrollableContainerTest, OverflowingContentScrollsUntilItFits) {
    Container* container = place("/dlg/sounds");
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->contentPanel, nullptr);
    EXPECT_EQ(container->contentPanel->getLayoutPath(), "/dlg/sounds/content_panel");
    Zevaz::scl::IForm& content = container->contentPanel->panelForm();
    EXPECT_NE(content.scrollArea(), nullptr);
    // 100 by 60 fits inside the 200 by 150 node, so the next placing has to take the scroll area
    // away.
    content.formWindow()->setRect(Zevaz::scl::CPosition(0, 0, 100, 60));
    container->panelHook();  // placed again, and now it fits
    EXPECT_EQ(content.scrollArea(), nullptr);
    IZevazPanel* doomed = container;
    Zevaz::gui::CWidgetZevazDialog::deletePanel(doomed);
}

TEST_F(ScrollableContainerTest, WithoutAContentNodeTheContentTakesTheContainersNode) {
    Container* container = place("/dlg/plain");
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->contentPanel, nullptr);
    // The content reports the container's own path here, where the first test found a child node's
    // path.
    EXPECT_EQ(container->contentPanel->getLayoutPath(), "/dlg/plain");
    EXPECT_EQ(container->contentPanel->panelForm().scrollArea(), nullptr);
    IZevazPanel* doomed = container;
    Zevaz::gui::CWidgetZevazDialog::deletePanel(doomed);
}

TEST_F(ScrollableContainerTest, HandingOverTheSamePanelOrNull) {
    Container* container = place("/dlg/sounds");
    ASSERT_NE(container, nullptr);
    IZevazPanel* first = container->contentPanel;
    // Handing over the panel already held must keep it alive: deleting the old panel before taking
    // the new one would leave a dangling pointer.
    container->setContentPanel(first);
    EXPECT_EQ(container->contentPanel, first);
    EXPECT_TRUE(first->panelForm().formWindow()->isCreated());
    // Null leaves the container without content, and deletePanel() below then runs on that empty
    // container.
    container->setContentPanel(nullptr);
    EXPECT_EQ(container->contentPanel, nullptr);
    IZevazPanel* doomed = container;
    Zevaz::gui::CWidgetZevazDialog::deletePanel(doomed);
}

}  // namespace
