// The main lobby's layout groups as a section shows them: the controls the skin tags "T" or
// "H" follow the height the shown rows take above the list, from their place at the build,
// however often the rows come and go.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../app/app_test_support.h"
#include "base_skin_support.h"
#include "controls/button/Button.h"
#include "controls/grid/Grid.h"
#include "datamodel/model/ClientDataModel.h"
#include "lobby/mainlobby/LobbyLayoutGroups.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "lobby_test_support.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"

namespace vztest::lobbylayout {

using Zevaz::forms::CLobbyLayoutGroups;
using Zevaz::forms::CMainLobby;
using Zevaz::scl::CPosition;

class LayoutGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::configureAtClientVersion(room);
        for (const char* key : {"Lobby/GameType", "Lobby/LobbyType", "Lobby/MoneyType",
                                "Lobby/ScheduledType", "Lobby/SpecialTournType"})
            Zevaz::cc::CAppSettings().remove(key);
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        lobby = std::make_unique<vztest::RecordingLobby<CMainLobby>>(nullptr, manager);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
    }
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
        for (const char* key : {"Lobby/ScheduledType", "Lobby/SpecialTournType"})
            Zevaz::cc::CAppSettings().remove(key);
    }
    static CPosition placeOf(Zevaz::scl::IWindow& window) {
        return dynamic_cast<Zevaz::scl::CControlPosition&>(window).position();
    }

    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<vztest::RecordingLobby<CMainLobby>> lobby;
};

TEST_F(LayoutGroupsTest, ATagMovesWithTAndResizesWithHOnly) {
    Zevaz::scl::IWindow& goTo = lobby->controls().buttonAt("/btn_goto")->window();
    const struct {
        const char* tag;
        int amount;
        int dy;
        int dh;
    } cases[] = {{"T", -20, 20, 0}, {"H", -20, 0, -20}, {"TH", 10, -10, 10},
                 {"HT", -5, 5, -5}, {"th", 10, 0, 0},   {"", 10, 0, 0}};
    for (const auto& c : cases) {
        goTo.setControlTag(c.tag);
        const CPosition before = placeOf(goTo);
        CLobbyLayoutGroups::shiftTaggedControl(goTo, c.amount);
        const CPosition after = placeOf(goTo);
        EXPECT_EQ(after.y - before.y, c.dy) << c.tag;
        EXPECT_EQ(after.h - before.h, c.dh) << c.tag;
    }
    Zevaz::scl::IWindow& unmade = lobby->controls().staticAt("/lbltournamentdetails")->window();
    unmade.setControlTag("T");
    CLobbyLayoutGroups::shiftTaggedControl(unmade, 10);
    EXPECT_FALSE(unmade.isCreated()) << "a control without a window is never moved";
}

// Over the scheduled tournaments the Special tab adds the special kinds' row above the list:
// the list moves down by the row's height, and so do the list caption and the skin's details
// panel beside it, which the skin tags "T" (the panel on its own node); the row gone, both
// stand where the build put them.
TEST_F(LayoutGroupsTest, TaggedControlsAndTheDetailsPanelFollowTheRowsAboveTheList) {
    lobby.reset();
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<lbltournamentslist>", R"(<lbltournamentslist auto-adjust="T">)"},
                              {"<mainlobby_tournament_details>",
                               R"(<mainlobby_tournament_details auto-adjust="T">)"}});
    lobby = std::make_unique<vztest::RecordingLobby<CMainLobby>>(&skin.loader(), manager);
    lobby->createTopLevel(nullptr);
    lobby->show(true);
    lobby->tabs().gameTypeTab(32)->click();
    lobby->controls().buttonAt("/scheduled_type_tabs/regular")->click();
    Zevaz::forms::CMainLobbyTournamentDetailsPanel* details = lobby->tournamentDetailsPanel();
    ASSERT_NE(details, nullptr) << "the base skin lays the details out in their panel";
    Zevaz::scl::IWindow& panel = *details->panelForm().formWindow();
    Zevaz::scl::IWindow& caption = lobby->controls().staticAt("/lbltournamentslist")->window();
    ASSERT_TRUE(caption.isCreated());
    EXPECT_EQ(std::string(panel.controlTag().c_str()), "T");
    EXPECT_EQ(std::string(caption.controlTag().c_str()), "T");
    Zevaz::scl::CGrid& list = *lobby->controls().gridAt("/tournaments-grid");
    const CPosition panelHome = placeOf(panel);
    const CPosition captionHome = placeOf(caption);
    const int listHome = list.position().top();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        lobby->controls().buttonAt("/scheduled_type_tabs/special")->click();
        const int moved = list.position().top() - listHome;
        EXPECT_GT(moved, 0) << "the special kinds' row stands above the list";
        EXPECT_EQ(placeOf(panel).y - panelHome.y, moved);
        EXPECT_EQ(placeOf(caption).y - captionHome.y, moved);
        EXPECT_EQ(placeOf(panel).h, panelHome.h) << "a T tag only moves";
        lobby->controls().buttonAt("/scheduled_type_tabs/regular")->click();
        EXPECT_EQ(list.position().top(), listHome);
        EXPECT_EQ(placeOf(panel).y, panelHome.y) << "never added up";
        EXPECT_EQ(placeOf(caption).y, captionHome.y);
    }
    lobby.reset();  // before its skin goes
}

}  // namespace vztest::lobbylayout
