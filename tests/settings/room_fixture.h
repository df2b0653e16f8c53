/*
 * Starts a client manager against a test room and waits until it is configured, so a derived test
 * begins with a usable data model. SetUp registers the room's answers first, then starts the
 * manager and runs events until the configuration has arrived. Logging in is a separate step for
 * tests that need a session. The options window is opened from the manager's own objects and later
 * found again through its static instance. TearDown removes the window, the manager and the room
 * in that order, so a derived fixture does its own cleanup before calling it.
 */
#pragma once

// The application manager over the test room: the room configures the client, accepts the
// login of player 12345 and takes new notification choices.

#include <gtest/gtest.h>

#include "../app/app_test_support.h"
#include "app/manager/AppSession.h"
#include "base/system/DateTime.h"
#include "datamodel/session/SessionRequests.h"
#include "services/settings/AppSettings.h"
#include "settings/options/OptionsDialog.h"

namespace vztest {

class RoomFixture : public ::testing::Test {
public:
    static constexpr int kConfigureClient = 7;
    static constexpr int kChangeNotificationDetails = 348;

protected:
    void SetUp() override {
        namespace keys = Zevaz::keys;
        using Zevaz::CMessage;
        // Handlers are in place before startApp, so the room can answer the client's first
        // message.
        lobby.setHandler(
            Zevaz::cdm::mtClientVersion,
            [](CTestRoom& room, CTestRoom::Session session, const CMessage&) {
                auto configure = CTestRoom::make(kConfigureClient);
                configure->set(keys::ConfigureClient::convertersXML, emptyConvertersXml().c_str());
                configure->set(keys::ConfigureClient::miniConfigXML,
                               "<mini-config><custom-options/><rate-table/>"
                               "<spin-prize-table/></mini-config>");
                configure->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
                room.send(session, *configure);
            });
        lobby.setHandler(Zevaz::cdm::mtLogin,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                             acceptLogin(room, session, login);
                         });
        // The reply carries the id of the request it answers, and code 0 goes back whatever
        // choices the request holds.
        lobby.setHandler(kChangeNotificationDetails,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                             auto result = CTestRoom::make(Zevaz::cdm::mtResult);
                             result->set(keys::Result::srcMsgId, request.id());
                             result->set(keys::Result::resultCode, 0);
                             room.send(session, *result);
                         });
        Zevaz::cc::CAppSettings().remove("LastSessionAuth");
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(processUntil([&] { return manager.dataModel()->isConfigured(); }));
    }
    void TearDown() override {
        // Goes before stopApp, because the window was built on the manager's data model, pump and
        // options. If instance() gives null, the delete does nothing.
        delete Zevaz::forms::COptionsDialog::instance();
        manager.stopApp();
        lobby.stop();  // handlers of derived fixtures reach members that go first
    }
    // A failed wait returns from this helper alone; the calling test runs on unless it checks for
    // a fatal failure itself.
    void logIn() {
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(processUntil([&] { return manager.session().isLoggedIn(); }));
    }
    Zevaz::forms::COptionsDialog& open(std::int32_t argument = 0) {
        Zevaz::forms::COptionsDialog& window = Zevaz::forms::showOptionsDialog(
            {manager.dataModel(), manager.notificationPump(), manager.gameOptions()},
            manager.appDialogs(), manager.contentFolderPath(), argument);
        window.show(true);
        return window;
    }
    // Makes three passes of the event loop without waiting for a condition. Work that needs time,
    // such as an animation or a reply from the room, calls for processUntil.
    static void turn() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // OK on the options window; true once it has closed.
    bool pressOk() {
        // Needs an open window. The pointer is read again after the close, so the object has to
        // outlive its closing.
        Zevaz::forms::COptionsDialog* window = Zevaz::forms::COptionsDialog::instance();
        window->onButtonClicked(window->buttonById(1));
        return processUntil([&] { return !window->isCreated(); });
    }

    // Declaration order matters: installation asks lobby for its port, and manager takes windows
    // and the installation's folders. Destruction runs the other way, manager first.
    CTestRoom lobby;
    Installation installation{lobby.port()};
    RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
};

}  // namespace vztest
