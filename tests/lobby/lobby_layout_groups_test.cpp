// The main lobby's layout groups: the controls the skin tags "T" or "H" follow the height the
// shown rows take above the list.

#include <gtest/gtest.h>

#include <memory>

#include "../app/app_test_support.h"
#include "controls/button/Button.h"
#include "controls/grid/Grid.h"
#include "datamodel/model/ClientDataModel.h"
#include "lobby/mainlobby/LobbyLayoutGroups.h"
#include "lobby/mainlobby/MainLobby.h"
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
    Zevaz::scl::IWindow& goTo = lobby->buttonAt("/btn_goto")->window();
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
    Zevaz::scl::IWindow& unmade = lobby->staticAt("/lbltournamentdetails")->window();
    unmade.setControlTag("T");
    CLobbyLayoutGroups::shiftTaggedControl(unmade, 10);
    EXPECT_FALSE(unmade.isCreated()) << "a control without a window is never moved";
}

}  // namespace vztest::lobbylayout
