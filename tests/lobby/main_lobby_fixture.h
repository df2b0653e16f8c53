#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "../app/app_test_support.h"
#include "base/text/StringUtf8.h"
#include "lobby/mainlobby/MainLobby.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"
#include "tests/support/qt/WindowText.h"

namespace vztest {

// The main lobby with its boxes and closes recorded, optionally over a skin of the test's own.
class MainLobbyWindow : public RecordingLobby<Zevaz::forms::CMainLobby> {
public:
    explicit MainLobbyWindow(Zevaz::cc::CAppManager& manager,
                             Zevaz::gui::CResLoader* loader = nullptr)
        : RecordingLobby(loader, manager) {}
};

// The main lobby of a started application without a room, over the base skin or a skin of the
// test's own, the lists' saved choices forgotten first.
class MainLobbyFixture : public ::testing::Test {
protected:
    using TestLobby = MainLobbyWindow;

    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        for (const char* key :
             {"Lobby/PotType", "Lobby/LobbyType", "Lobby/GameType", "Lobby/MoneyType",
              "Lobby/Stakes", "Lobby/ScheduledType", "Lobby/ShowLobbyChatOnStartup"})
            Zevaz::cc::CAppSettings().remove(key);
    }
    void TearDown() override {
        lobby.reset();
        manager.stopApp();
    }
    TestLobby& open(Zevaz::gui::CResLoader* loader = nullptr) {
        lobby = std::make_unique<TestLobby>(manager, loader);
        lobby->createTopLevel(nullptr);
        return *lobby;
    }
    static void turn() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The lobby once its web pages may start (a window not shown: on the next turn).
    TestLobby& openWithPages(Zevaz::gui::CResLoader* loader = nullptr) {
        TestLobby& window = open(loader);
        EXPECT_TRUE(vztest::processUntil([&window] { return window.webPages().allowed(); }));
        return window;
    }
    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<TestLobby> lobby;
};

}  // namespace vztest
