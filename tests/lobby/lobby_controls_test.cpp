// A lobby window's controls kept by skin path: found under their own kind only, a path
// outside them answered as the window chose, and the layout's walk over what moves with it.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "controls/window/Window.h"
#include "lobby/shared/LobbyControls.h"

namespace vztest::lobbycontrols {

using Zevaz::forms::CLobbyControls;
namespace scl = Zevaz::scl;

TEST(LobbyControlsTest, EachControlIsFoundByItsPathUnderItsOwnKindOnly) {
    CLobbyControls controls(scl::IWindow::Widget, CLobbyControls::Missing::Throws);
    controls.makeStatics({"/st_one"});
    controls.makeButtons({"/btn_login"}, nullptr);
    controls.makeCheckBoxes({"/chkusefilter"}, nullptr);
    controls.makeGrids({"/tournaments-grid"}, nullptr);

    ASSERT_NE(controls.staticAt("/st_one"), nullptr);
    EXPECT_EQ(&controls.st("/st_one"), controls.staticAt("/st_one"));
    EXPECT_EQ(&controls.btn("/btn_login"), controls.buttonAt("/btn_login"));
    EXPECT_EQ(&controls.chk("/chkusefilter"), controls.checkBoxAt("/chkusefilter"));
    EXPECT_EQ(&controls.grid("/tournaments-grid"), controls.gridAt("/tournaments-grid"));
    // A path is kept under one kind: the static's path names no button, and so on.
    EXPECT_EQ(controls.buttonAt("/st_one"), nullptr);
    EXPECT_EQ(controls.staticAt("/btn_login"), nullptr);
    EXPECT_EQ(controls.gridAt("/chkusefilter"), nullptr);
    EXPECT_EQ(controls.checkBoxAt("/tournaments-grid"), nullptr);
    // Made but laid out at none of the skin's nodes, or never made: no window either way.
    for (const char* path : {"/st_one", "/btn_login", "/chkusefilter", "/tournaments-grid", "/x"})
        EXPECT_FALSE(controls.has(path)) << path;
}

TEST(LobbyControlsTest, APathOutsideTheControlsIsAnsweredAsTheWindowChose) {
    for (const auto missing : {CLobbyControls::Missing::Throws, CLobbyControls::Missing::StandIn}) {
        const bool throws = missing == CLobbyControls::Missing::Throws;
        SCOPED_TRACE(throws ? "throws" : "stand-in");
        CLobbyControls controls(scl::IWindow::Widget, missing);
        controls.makeStatics({"/st_one"});
        controls.makeButtons({"/btn_login"}, nullptr);
        if (throws) {
            EXPECT_THROW(controls.st("/no-such-static"), std::out_of_range);
            EXPECT_THROW(controls.btn("/no-such-button"), std::out_of_range);
        } else {
            // One stand-in a kind, never made, whose click reaches no one.
            scl::IStatic& absentStatic = controls.st("/no-such-static");
            scl::IButton& absentButton = controls.btn("/no-such-button");
            EXPECT_FALSE(absentStatic.window().isCreated());
            EXPECT_FALSE(absentButton.window().isCreated());
            EXPECT_NO_THROW(absentButton.click());
            EXPECT_EQ(&controls.st("/another-static"), &absentStatic);
            EXPECT_EQ(&controls.btn("/another-button"), &absentButton);
            EXPECT_NE(&controls.st("/st_one"), &absentStatic);
            EXPECT_NE(&controls.btn("/btn_login"), &absentButton);
            EXPECT_EQ(controls.staticAt("/no-such-static"), nullptr);
        }
        // Check boxes and grids are reached only by the window's own paths.
        EXPECT_THROW(controls.chk("/no-such-box"), std::out_of_range);
        EXPECT_THROW(controls.grid("/no-such-grid"), std::out_of_range);
    }
}

TEST(LobbyControlsTest, TheLayoutWalksStaticsButtonsAndGridsButNoCheckBox) {
    CLobbyControls controls(scl::IWindow::Widget, CLobbyControls::Missing::Throws);
    controls.makeStatics({"/st_one", "/st_two"});
    controls.makeButtons({"/btn_login"}, nullptr);
    controls.makeCheckBoxes({"/chkusefilter"}, nullptr);
    controls.makeGrids({"/tournaments-grid"}, nullptr);

    std::set<const scl::IWindow*> visited;
    controls.forEachLaidOutWindow([&](scl::IWindow& window) { visited.insert(&window); });
    const std::set<const scl::IWindow*> expected{
        &controls.st("/st_one").window(), &controls.st("/st_two").window(),
        &controls.btn("/btn_login").window(), &controls.grid("/tournaments-grid")};
    EXPECT_EQ(visited, expected);

    std::set<const scl::CGrid*> grids;
    controls.forEachGrid([&](scl::CGrid& grid) { grids.insert(&grid); });
    EXPECT_EQ(grids, std::set<const scl::CGrid*>{&controls.grid("/tournaments-grid")});
}

}  // namespace vztest::lobbycontrols
