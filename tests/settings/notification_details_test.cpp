// The player's notification choices against the test room: the system page sends them only
// on a change, and the server's acceptance rebuilds the options window's pages.

#include <gtest/gtest.h>

#include "../app/app_test_support.h"
#include "base/system/DateTime.h"
#include "services/settings/AppSettings.h"
#include "settings/options/OptionsDialog.h"
#include "settings/pages/SystemSettingsPanel.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CMessage;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::CSystemSettingsPanel;
namespace keys = Zevaz::keys;

constexpr int mtConfigureClient = 7;
constexpr int mtChangeNotificationDetails = 348;

class NotificationDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lobby.setHandler(Zevaz::cdm::mtClientVersion,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage&) {
                             auto configure = CTestRoom::make(mtConfigureClient);
                             configure->set(keys::ConfigureClient::convertersXML,
                                            vztest::emptyConvertersXml().c_str());
                             configure->set(keys::ConfigureClient::miniConfigXML,
                                            "<mini-config><custom-options/><rate-table/>"
                                            "<spin-prize-table/></mini-config>");
                             configure->set(keys::ConfigureClient::serverUTCTime,
                                            Zevaz::utcNowAsString());
                             room.send(session, *configure);
                         });
        lobby.setHandler(Zevaz::cdm::mtLogin,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                             vztest::acceptLogin(room, session, login);
                         });
        lobby.setHandler(mtChangeNotificationDetails,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                             auto result = CTestRoom::make(Zevaz::cdm::mtResult);
                             result->set(keys::Result::srcMsgId, request.id());
                             result->set(keys::Result::resultCode, 0);
                             room.send(session, *result);
                         });
        Zevaz::cc::CAppSettings().remove("LastSessionAuth");
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    }
    void TearDown() override {
        delete COptionsDialog::instance();
        manager.stopApp();
    }
    void logIn() {
        manager.dataModel()->requestLogin("alice", "secret", "", '_', manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] { return manager.isLoggedIn(); }));
    }
    CSystemSettingsPanel* openSystemPage() {
        COptionsDialog& window = Zevaz::forms::showOptionsDialog(manager, 0);
        window.show(true);
        window.selectTabById(COptionsDialog::kSystemSettings);
        return dynamic_cast<CSystemSettingsPanel*>(window.page(COptionsDialog::kSystemSettings));
    }
    void pressOk() {
        COptionsDialog* window = COptionsDialog::instance();
        window->onButtonClicked(window->buttonById(1));
        ASSERT_TRUE(vztest::processUntil([&] { return !window->isCreated(); }));
    }
    std::size_t detailsSent() const {
        std::size_t count = 0;
        for (int type : lobby.receivedTypes())
            count += type == mtChangeNotificationDetails ? 1 : 0;
        return count;
    }

    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
};

TEST_F(NotificationDetailsTest, SentOnlyWhileLoggedInAndOnlyOnAChange) {
    // Logged out the choices are disabled and OK sends nothing.
    CSystemSettingsPanel* page = openSystemPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->systemBox().window().isEnabled());
    page->systemBox().setChecked(!page->systemBox().isChecked(), false);
    pressOk();

    logIn();
    page = openSystemPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->systemBox().window().isEnabled());
    pressOk();  // nothing changed
    page = openSystemPage();
    ASSERT_NE(page, nullptr);
    const bool system = page->systemBox().isChecked();
    const bool info = page->infoBox().isChecked();
    page->systemBox().click();
    pressOk();
    const auto sent = lobby.waitForType(mtChangeNotificationDetails);
    ASSERT_EQ(sent.size(), 1u);
    const CMessage& request = *sent[0].message;
    EXPECT_EQ(request.get(keys::ChangeNotificationDetails::sendSystemNotifications), !system);
    EXPECT_EQ(request.get(keys::ChangeNotificationDetails::sendInfoNotifications), info);
    EXPECT_EQ(request.get(keys::ChangeNotificationDetails::notificationLang), "en");
    // Give a stray second request the time to arrive.
    ASSERT_TRUE(vztest::processUntil([&] { return manager.isLoggedIn(); }));
    EXPECT_EQ(detailsSent(), 1u);
}

TEST_F(NotificationDetailsTest, TheServersAcceptanceRebuildsThePagesOnTheNextTurn) {
    logIn();
    ASSERT_NE(openSystemPage(), nullptr);
    COptionsDialog& window = *COptionsDialog::instance();
    int made = 0;
    window.setPageFactory(COptionsDialog::kSystemSettings,
                          [&made](COptionsDialog& w, const CStringUtf8& path) {
                              ++made;
                              return new CSystemSettingsPanel(w.manager(), path);
                          });
    // Another window (the language list) changes the notification language.
    manager.dataModel()->requestChangeNotificationDetails("de", true, true, &windows);
    ASSERT_TRUE(vztest::processUntil([&] { return made == 1; }));
    EXPECT_EQ(window.tabGroup().checkedId(), COptionsDialog::kSystemSettings);
    EXPECT_NE(window.page(COptionsDialog::kSystemSettings), nullptr);
}

}  // namespace
