#pragma once

// A local room on a clock of the test's own, and a client data model logged in to it as the
// demo player: the set-up of the room tests that play through the model.

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/SessionRequests.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"

namespace vztest {

class RoomModelTest : public ModelTest {
protected:
    explicit RoomModelTest(const char* folderPrefix) : dir{folderPrefix} {}

    // Starts the room with the options given (its certificate and clock are the fixture's),
    // connects the model and logs in; a fatal failure when the room does not take him.
    void startRoomAndLogIn(CLocalRoomOptions o) {
        certificates = ensureRoomCertificates(dir.file("room"));
        o.serverPem = certificates.serverPem.c_str();
        o.now = [this] { return roomClock.load(); };
        room = std::make_unique<CLocalRoom>(std::move(o));
        Zevaz::cdm::CClientDataModelOptions options = this->options();
        options.caCertificate = certificates.caPem.c_str();
        options.lobbyAddress =
            Zevaz::cdm::CServerAddress{"127.0.0.1", static_cast<std::uint32_t>(room->lobbyPort())};
        model = std::make_unique<Zevaz::cdm::CClientDataModel>(std::move(options));
        ASSERT_TRUE(waitForKind(*model, Zevaz::cdm::ntReady));
        model->sessionRequests().requestLogin("demo", "demo", "", '_', this);
        ASSERT_TRUE(eventually([&] {
            const auto app = model->serverManager().findAppServer();
            return app != nullptr && app->isLoggedIn();
        }));
    }

    // The model goes before the room, both while the test's own members still stand.
    void TearDown() override {
        model.reset();
        room.reset();
    }

    CLogFile quiet{"warn"};
    CTempDir dir;
    CRoomCertificates certificates;
    std::atomic<std::int64_t> roomClock{0};
    std::unique_ptr<CLocalRoom> room;
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model;
};

}  // namespace vztest
