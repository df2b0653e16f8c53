// The tab host: tab panels made on first selection and kept, hidden and shown by the tab
// clicks, a tab without a panel, and the relayout rules.

#include "dialogs/tabs/TabbedLobbyPanelBase.h"
#include "panels_fixture.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::gui::IZevazPanel;

// A tab's content: an empty panel at its node.
class CDummyTab : public Zevaz::gui::CWidgetZevazPanel {
public:
    // One path serves as the skin node and as the dialog type, so the tabs differ by their path
    // alone.
    explicit CDummyTab(CStringUtf8 path)
        : CWidgetZevazPanel(nullptr, nullptr, nullptr, false), m_path(std::move(path)) {
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return m_path; }
    CStringUtf8 getDialogType() const override { return m_path; }

private:
    CStringUtf8 m_path;
};

// Three tabs from the skin; the third has no panel when asked to fail.
class CThreeTabs : public Zevaz::forms::CTabbedLobbyPanelBaseImpl<Zevaz::gui::CWidgetZevazPanel> {
public:
    CThreeTabs() : CTabbedLobbyPanelBaseImpl(nullptr, nullptr, nullptr) {}
    CStringUtf8 getLayoutPath() const override { return "/tournamentlobbypanel"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    // A button is created only when the vector does not reach its index yet, so a second call lays
    // out the existing buttons again instead of adding three more. The ids run from 19001 in the
    // order of the names, and createTabPanel relies on that order.
    void createTabButtons() override {
        static const char* const names[] = {"/tabs/status", "/tabs/tables", "/tabs/prizes"};
        auto& buttons = mutableTabButtons();
        for (int i = 0; i < 3; ++i) {
            if (static_cast<int>(buttons.size()) <= i)
                buttons.push_back(Zevaz::scl::IButton::create(kind(), this));
            getResLoader().createButton(this, 19001 + i, nodePath(names[i]), 0x0B, {},
                                        buttons[static_cast<std::size_t>(i)].get());
        }
    }
    Zevaz::scl::IButton* defaultTabButton() override { return leftmostEnabledTabButton(); }
    IZevazPanel* createTabPanel(std::int32_t controlId) override {
        static const char* const panels[] = {"/status_panel", "/tables_panel", "/prizes_panel"};
        // Counted before the checks, so attempts that end without a panel count too. That lets a
        // test tell a tab that was not asked for from one that gave nothing.
        ++made;
        if (controlId < 19001 || controlId > 19003 || (controlId == 19003 && failThird))
            return nullptr;
        // The id range was checked above, so the index is 0 to 2: 19002 gives "/tables_panel".
        return new CDummyTab(nodePath(panels[controlId - 19001]));
    }
    // Records the ids of panels that really came to be, in the order they were made. A failed
    // attempt raises made but leaves no entry here.
    void onTabPanelCreated(std::int32_t controlId, IZevazPanel*) override {
        created.push_back(controlId);
    }
    Zevaz::scl::IButton& button(int index) {
        return *tabButtons()[static_cast<std::size_t>(index)];
    }
    bool visible(IZevazPanel* panel) { return panel->panelForm().formWindow()->isVisible(); }

    int made = 0;
    bool failThird = false;
    std::vector<std::int32_t> created;
};

class TabHostTest : public vztest::PanelsTest {
protected:
    TabHostTest() : PanelsTest("/tournamentlobbypanel") {}
    // Placing the host already selects the default tab, so after this call the first panel exists.
    CThreeTabs& open() {
        tabs = new CThreeTabs();
        EXPECT_NE(place([this] { return tabs; }), nullptr);
        return *tabs;
    }
    ~TabHostTest() override {
        IZevazPanel* panel = tabs;
        remove(panel);
    }
    CThreeTabs* tabs = nullptr;
};

// The host keeps the panels in a list of id and panel pairs, in the order they were made.
// Switching back must find the old entry, so the list stays at two and the pointer is the same.
TEST_F(TabHostTest, PanelsAreMadeOnceAndSwitchedByTheTabs) {
    CThreeTabs& tabHost = open();
    ASSERT_EQ(tabHost.tabPanels().size(), 1u) << "only the default tab's panel";
    EXPECT_EQ(tabHost.created, (std::vector<std::int32_t>{19001}));
    EXPECT_EQ(tabHost.tabGroup().checkedId(), 19001);
    IZevazPanel* status = tabHost.tabPanels()[0].second;
    EXPECT_TRUE(tabHost.visible(status));

    tabHost.button(1).click();
    ASSERT_EQ(tabHost.tabPanels().size(), 2u);
    IZevazPanel* tables = tabHost.tabPanels()[1].second;
    EXPECT_FALSE(tabHost.visible(status));
    EXPECT_TRUE(tabHost.visible(tables));

    tabHost.button(0).click();
    EXPECT_EQ(tabHost.tabPanels().size(), 2u);
    EXPECT_EQ(tabHost.tabPanels()[0].second, status) << "the same panel again";
    EXPECT_TRUE(tabHost.visible(status));
    EXPECT_FALSE(tabHost.visible(tables));
    EXPECT_EQ(tabHost.currentTabPanel(), status);

    // The checked tab again: nothing changes.
    const int made = tabHost.made;
    // Qt reports a click on a checked button too. The counter proves that createTabPanel is not
    // even called, since the current tab already has its panel.
    tabHost.button(0).click();
    EXPECT_EQ(tabHost.made, made);
    EXPECT_TRUE(tabHost.visible(status));
}

// The tab's panel and its checked button are independent: the click checks the third button and
// hides the first panel, though nothing comes to take its place.
TEST_F(TabHostTest, ATabWithoutAPanelStaysCheckedAndShowsNothing) {
    CThreeTabs& tabHost = open();
    tabHost.failThird = true;
    tabHost.button(2).click();
    EXPECT_EQ(tabHost.tabGroup().checkedId(), 19003);
    EXPECT_EQ(tabHost.tabPanels().size(), 1u);
    EXPECT_EQ(tabHost.created, (std::vector<std::int32_t>{19001}));
    EXPECT_FALSE(tabHost.visible(tabHost.tabPanels()[0].second));
    EXPECT_EQ(tabHost.currentTabPanel(), nullptr);
    // The next click tries again.
    tabHost.failThird = false;
    // The third button is already checked, yet the click is not ignored as it would be for a tab
    // with a panel. The missing panel makes the host ask once more.
    tabHost.button(2).click();
    EXPECT_EQ(tabHost.tabPanels().size(), 2u);
    EXPECT_EQ(tabHost.created, (std::vector<std::int32_t>{19001, 19003}));
}

TEST_F(TabHostTest, LeftmostEnabledTabAndIndexSelection) {
    CThreeTabs& tabHost = open();
    tabHost.button(0).window().setEnabled(false);
    // The default tab is found the same way, so with the first button disabled the search moves on
    // to the second.
    EXPECT_EQ(tabHost.leftmostEnabledTabButton(), &tabHost.button(1));
    tabHost.selectTabByIndex(2);
    EXPECT_EQ(tabHost.tabGroup().checkedId(), 19003);
    // Index 7 lies past the three tabs. The call is ignored and the third tab stays checked.
    tabHost.selectTabByIndex(7);
    EXPECT_EQ(tabHost.tabGroup().checkedId(), 19003);
    // A button of no tab changes nothing.
    auto stranger = Zevaz::scl::IButton::create(0, &tabHost);
    tabHost.onTabButtonClicked(stranger.get());
    EXPECT_EQ(tabHost.tabGroup().checkedId(), 19003);
}

}  // namespace
