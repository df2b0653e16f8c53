#pragma once

// The application manager at a local room of the test's own: the room recording what it
// receives, an installation with the client's texts, the manager started and configured.
// Header only, for the test folders that link the application and the local room.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "app/manager/AppSession.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/session/SessionRequests.h"
#include "tests/app/app_test_support.h"
#include "tests/support/room/LocalRoom.h"

namespace vztest {

class LocalRoomAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLocalRoomOptions options;
        options.serverPem = testRoomPem("tls_server.pem");
        options.record = true;
        room = std::make_unique<CLocalRoom>(std::move(options));
        installation = std::make_unique<Installation>(room->lobbyPort(), true);
        manager = std::make_unique<Zevaz::cc::CAppManager>(&windows, installation->folders());
        ASSERT_TRUE(manager->startApp(false, true));
        manager->notificationPump()->resume();
        ASSERT_TRUE(processUntil([&] { return manager->dataModel()->isConfigured(); }));
    }
    void TearDown() override {
        windows.closeAll();
        if (manager)
            manager->stopApp();
        manager.reset();
    }

    // Logged in as the demo player, with the balances the room sent.
    void logIn() {
        manager->dataModel()->sessionRequests().requestLogin("demo", "demo", "", '_',
                                                             manager->requester());
        ASSERT_TRUE(processUntil([&] {
            return manager->session().isLoggedIn() &&
                   manager->dataModel()->account().getBalance('R') != 0;
        }));
    }

    // The requests of this type the room's lobby received.
    std::size_t received(int typeId) {
        std::size_t n = 0;
        for (const auto& message : room->lobby().received())
            n += message.message->typeId() == typeId ? 1 : 0;
        return n;
    }

    std::unique_ptr<CLocalRoom> room;
    std::unique_ptr<Installation> installation;
    RecordingWindows windows;
    std::unique_ptr<Zevaz::cc::CAppManager> manager;
};

}  // namespace vztest
