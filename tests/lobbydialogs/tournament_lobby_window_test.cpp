// The program's windows open a tournament's lobby: the combined lobby window from the base
// skin, one per tournament, counted among the tournament's windows.

#include <gtest/gtest.h>

#include "../app/app_test_support.h"
#include "app/entry/ClientMain.h"
#include "controls/form/Form.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/host/LobbyWindows.h"
#include "tournaments/lobbywindow/CombinedLobby.h"

namespace {

// Each test body starts with a running client whose data model is already configured from the test
// room.
class TournamentLobbyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::serveLobby(lobby);
        // The global pointer is set before startApp and cleared only after stopApp, so it is valid
        // through the whole run.
        Zevaz::cc::appManagerInstance = &manager;
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    }
    void TearDown() override {
        manager.stopApp();
        Zevaz::cc::appManagerInstance = nullptr;
    }

    // Order matters here: the installation needs the room's port and the manager keeps to the
    // windows and folders it is given, so each is built before its user and destroyed after it.
    vztest::CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    Zevaz::forms::CLobbyWindows windows;
    Zevaz::cc::CAppManager manager{&windows, &windows, installation.folders()};
};

TEST_F(TournamentLobbyWindowTest, OneCombinedLobbyPerTournament) {
    Zevaz::CTournamentInfoEx t;
    t.id = 321;
    t.name = "Daily";
    t.state = 'G';
    manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
    EXPECT_EQ(manager.countTournamentWindows(321), 0);

    Zevaz::gui::IZevazDialog* lobbyWindow = manager.openTournamentLobby(321, false);
    ASSERT_NE(lobbyWindow, nullptr);
    EXPECT_NE(dynamic_cast<Zevaz::forms::ITournamentLobbyCombinedDialog*>(lobbyWindow), nullptr);
    // A second request for 321 gives back the same window, so its count stays 1, and 322 stays at
    // 0.
    EXPECT_EQ(manager.openTournamentLobby(321, false), lobbyWindow);
    EXPECT_EQ(manager.countTournamentWindows(321), 1);
    EXPECT_EQ(manager.countTournamentWindows(322), 0);

    dynamic_cast<Zevaz::scl::IForm*>(lobbyWindow)->closeForm(0);
    // The count may drop only after further events are processed, hence the wait.
    ASSERT_TRUE(vztest::processUntil([&] { return manager.countTournamentWindows(321) == 0; }));
}

}  // namespace
