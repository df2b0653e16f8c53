// What the manager gives the windows below it against a test room: the dialogs' hosts between
// start and stop, Ctrl+F5 taking the lobby address again, the room's countries, the server's
// message shown on a later turn (and never after the manager has gone), and the bundled
// authority that verifies the room when the content has none.

#include <gtest/gtest.h>

#include <QFile>

#include "app/manager/AppDialogHosts.h"
#include "app/manager/AppSession.h"
#include "app_test_support.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "dialogs/framework/DialogHost.h"
#include "dialogs/utils/LoginPrompts.h"
#include "dialogs/web/WebFormHost.h"
#include "services/account/SavedCredentials.h"
#include "services/common/QtText.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

constexpr int mtNotifyFromServer = 32;
constexpr int mtCountries = 475;

Zevaz::CCountryInfo country(const char* code, const char* name) {
    Zevaz::CCountryInfo info;
    info.isoCode = code;
    info.name = name;
    return info;
}

class AppHostsTest : public ::testing::Test {
protected:
    void SetUp() override { vztest::serveLobby(lobby, 3); }
    void start() {
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    }
    void logIn() {
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] {
            return manager.session().isLoggedIn() &&
                   manager.dataModel()->account().details().playerLevel == 3;
        }));
    }
    QString contentPath(const char* name) const {
        return Zevaz::cc::toQString(installation.folders().dataFolder + "content/" + name);
    }

    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
};

TEST_F(AppHostsTest, TheManagerHostsTheDialogsFromStartToStop) {
    EXPECT_EQ(Zevaz::gui::dialogHost(), nullptr);
    start();
    Zevaz::cc::CAppDialogHosts& hosts = manager.dialogHosts();
    EXPECT_EQ(Zevaz::gui::dialogHost(), &hosts);
    EXPECT_EQ(Zevaz::gui::webFormHost(), &hosts);
    EXPECT_EQ(hosts.playerLevel(), 0);  // nobody logged in
    logIn();
    EXPECT_EQ(hosts.playerLevel(), 3);

    // The session's authentication goes to the room's https pages only.
    const std::string https = hosts.makeWebUrl("https://pages.example/cashier").c_str();
    const std::string http = hosts.makeWebUrl("http://pages.example/cashier").c_str();
    EXPECT_NE(https.find("auth=session-auth-1"), std::string::npos) << https;
    EXPECT_EQ(http.find("session-auth-1"), std::string::npos) << http;

    // Saved credentials keep the password only when it is to be remembered.
    hosts.saveCredentials("bob", "hunter2", false);
    EXPECT_EQ(hosts.savedUserNick(), "bob");
    EXPECT_FALSE(hosts.remembersPassword());
    Zevaz::cc::CSavedCredentials saved;
    saved.load();
    EXPECT_TRUE(saved.password.isEmpty());
    hosts.saveCredentials("bob", "hunter2", true);
    EXPECT_TRUE(hosts.remembersPassword());
    EXPECT_EQ(hosts.loadCredentials().password, "hunter2");

    // Without a login dialog in the build, the prompt answers no and shows nothing.
    EXPECT_FALSE(Zevaz::utils::runLoginDialog(manager.dataModel(), &manager.dataModel()->session(),
                                              nullptr, nullptr, manager.loginPrompts()));
    EXPECT_FALSE(manager.session().loginDialogShown());

    // An activated window reports its orientation to the manager.
    hosts.setAppOrientation(1);
    EXPECT_TRUE(manager.isActive());

    manager.stopApp();
    EXPECT_EQ(Zevaz::gui::dialogHost(), nullptr);
    EXPECT_EQ(Zevaz::gui::webFormHost(), nullptr);
}

// The login forms offer the names the room's configuration allows.
TEST_F(AppHostsTest, LoginMethodsFollowTheConfiguration) {
    vztest::configureAtClientVersion(
        lobby, vztest::emptyConvertersXml(),
        "<mini-config>"
        "<property-bool name=\"UseNickAsLoginAtAuthentication\" value=\"false\"/>"
        "<property-bool name=\"UseEmailAsLoginAtAuthentication\" value=\"true\"/>"
        "<property-bool name=\"UsePhoneAsLoginAtAuthentication\" value=\"true\"/>"
        "<custom-options/><rate-table/><spin-prize-table/></mini-config>");
    start();
    const Zevaz::gui::CLoginMethods methods = manager.dialogHosts().loginMethods();
    EXPECT_FALSE(methods.byNick);
    EXPECT_TRUE(methods.byEmail);
    EXPECT_TRUE(methods.byPhone);
    manager.stopApp();
}

TEST_F(AppHostsTest, ReloadingResourcesConnectsToTheLobbyClientIniNamesNow) {
    start();
    CTestRoom second;
    vztest::configureAtClientVersion(second);
    {
        QSettings ini(contentPath("Client.ini"), QSettings::IniFormat);
        ini.setValue("Connection/LobbyClientPort", second.port());
    }
    manager.dialogHosts().reloadResources();
    ASSERT_TRUE(vztest::processUntil([&] { return second.handshakes() > 0; }));
    EXPECT_FALSE(second.waitForType(Zevaz::cdm::mtClientVersion).empty());
}

TEST_F(AppHostsTest, CountriesFollowTheRoomsLists) {
    start();
    EXPECT_TRUE(manager.countries().isEmpty());
    const auto push = [&](std::vector<Zevaz::CCountryInfo> list) {
        auto message = CTestRoom::make(mtCountries);
        for (const Zevaz::CCountryInfo& info : list)
            message->holder(keys::Countries::countries).add(info);
        lobby.push(*message);
    };
    push({country("FR", "France"), country("", "Nowhere"), country("NO", "")});
    ASSERT_TRUE(vztest::processUntil([&] { return manager.countries().countries().size() == 2; }));
    EXPECT_EQ(manager.countries().codeByName("fRANCE"), "FR");
    EXPECT_EQ(manager.countries().find("NO"), nullptr);  // no name: left out
    // A later list replaces the held one.
    push({country("IT", "Italy")});
    ASSERT_TRUE(vztest::processUntil([&] { return manager.countries().find("IT") != nullptr; }));
    EXPECT_EQ(manager.countries().countries().size(), 1u);
    EXPECT_EQ(manager.countries().findByName("France"), nullptr);
}

TEST_F(AppHostsTest, AServerMessageIsShownLaterAndNeverAfterTheManagerHasGone) {
    start();
    auto notify = CTestRoom::make(mtNotifyFromServer);
    notify->set(keys::NotifyFromServer::message, "Please log in again");
    notify->set(keys::NotifyFromServer::resultCode, 4);
    lobby.push(*notify);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.dataModel()->session().authorizationPromptShown.load(); }));
    EXPECT_TRUE(windows.boxes.empty());  // not at once
    ASSERT_TRUE(vztest::processUntil([&] { return !windows.boxes.empty(); }));
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"Please log in again"}));

    vztest::RecordingWindows others;
    {
        Zevaz::cc::CAppManager gone(&others, installation.folders());
        gone.showServerMessageLater("never shown");
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(others.boxes.empty());
}

// A clock more than 15 minutes off the server's is pointed out, on either side and at the
// ends of the offset's range.
TEST_F(AppHostsTest, AClockFarFromTheServersIsPointedOut) {
    start();
    windows.mainWindowShown = true;
    const struct {
        std::int32_t offset;
        bool shown;
    } cases[] = {
        {900, false}, {-900, false},     {901, true},       {-901, true},
        {0, false},   {INT32_MAX, true}, {INT32_MIN, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        windows.boxes.clear();
        manager.dataModel()->setServerTimeOffset(c.offset);
        manager.checkSystemTime();
        EXPECT_EQ(windows.boxes.size(), c.shown ? 1u : 0u);
    }
    // Without the main lobby there is nothing to show it on.
    windows.mainWindowShown = false;
    windows.boxes.clear();
    manager.checkSystemTime();
    EXPECT_TRUE(windows.boxes.empty());
}

TEST_F(AppHostsTest, TheBundledAuthorityVerifiesTheRoomWhenTheContentHasNone) {
    // The test program bundles the test authority as the build would bundle the room's.
    ASSERT_TRUE(QFile::exists(":/certs/ca-certificate.crt"));
    ASSERT_TRUE(QFile::remove(contentPath("certs/ca-certificate.crt")));
    start();
    EXPECT_TRUE(manager.dataModel()->lobbyServer().isReady());
}

}  // namespace
