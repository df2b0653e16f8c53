#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <string>

#include "../app/app_test_support.h"
#include "app/manager/AppSession.h"
#include "base_skin_support.h"
#include "controls/button/Button.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/SessionRequests.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/LobbyWebButtons.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"
#include "tests/support/qt/WindowText.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest::webbuttons {

using kel::base::CStringUtf8;
using Zevaz::forms::CLobbyWebButtons;
using Zevaz::forms::CMainLobby;
using TestLobby = vztest::RecordingLobby<CMainLobby>;

class WebButtonsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manager.startApp(false, true)); }
    void TearDown() override {
        lobby.reset();
        manager.stopApp();
    }
    TestLobby& open(Zevaz::gui::CResLoader* loader) {
        lobby = std::make_unique<TestLobby>(loader, manager);
        lobby->createTopLevel(nullptr);
        return *lobby;
    }

    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<TestLobby> lobby;
};

// Twelve nodes make eleven buttons with the ids after each other; a node without a text gets an
// empty caption, one without a page key an empty key.
TEST_F(WebButtonsTest, ElevenAtMostAndWhatANodeLacksStaysEmpty) {
    QByteArray nodes = "<web-buttons>";
    for (int n = 0; n < 12; ++n) {
        const QByteArray num = QByteArray::number(n);
        nodes += R"(<button num=")" + num + '"';
        if (n != 1)
            nodes += R"( url-key="Page)" + num + '"';
        if (n != 2)
            nodes += R"( text="dlg.mainlobby.web-button.support")";
        nodes += R"(><pos x=")" + QByteArray::number(10 + 60 * n) +
                 R"(" y="686" w="56" h="24"/><img src="button.png"/></button>)";
    }
    nodes += "</web-buttons>";
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<web-buttons>", "<web-buttons-gone>"},
                              {"</web-buttons>", "</web-buttons-gone>" + nodes}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    const auto& items = window.webButtons().items();
    ASSERT_EQ(items.size(), 11u) << "node 11 is never read";
    for (std::size_t n = 0; n < items.size(); ++n) {
        EXPECT_EQ(items[n].button->window().controlId(), CLobbyWebButtons::kFirstId + int(n));
        EXPECT_TRUE(items[n].button->window().isCreated()) << n;
    }
    EXPECT_EQ(items.back().button->window().controlId(), CLobbyWebButtons::kLastId);
    EXPECT_EQ(items[0].urlKey, "Page0");
    EXPECT_EQ(items[1].urlKey, "") << "no url-key";
    EXPECT_EQ(text(items[0].button->window()), "Help centre");
    EXPECT_EQ(text(items[2].button->window()), "") << "no text";
    lobby.reset();  // before the skin goes
}

TEST_F(WebButtonsTest, WebButtonsStopAtTheFirstGapAndARebuildDropsWhatTheSkinLost) {
    // Nodes 0, 1 and 3: the numbering stops at 2.
    const QByteArray third =
        R"(<button num="3" url-key="PokerSchoolURL" text="dlg.mainlobby.web-button.support">)"
        R"(<pos x="880" y="686" w="116" h="24"/><img src="button.png"/></button>)";
    vztest::SkinFixture gap;
    loadEditedBaseSkin(gap, {{R"(<button num="1")", third + R"(<button num="1")"}});
    EXPECT_EQ(open(&gap.loader()).webButtons().items().size(), 2u);
    lobby.reset();

    // A rebuild over a skin without the filter button and the web buttons: their windows go.
    vztest::SkinFixture full;
    loadEditedBaseSkin(full, {});
    vztest::SkinFixture lost;
    loadEditedBaseSkin(lost, {{"<btn_filter>", "<btn_filter_gone>"},
                              {"</btn_filter>", "</btn_filter_gone>"},
                              {R"(<button num="0")", R"(<button num="5")"}});
    TestLobby& window = open(&full.loader());
    ASSERT_TRUE(window.controls().buttonAt("/btn_filter")->window().isCreated());
    ASSERT_EQ(window.webButtons().items().size(), 2u);
    window.useSkin(&lost.loader());
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
    EXPECT_FALSE(window.controls().buttonAt("/btn_filter")->window().isCreated());
    EXPECT_TRUE(window.webButtons().items().empty());
    window.useSkin(&full.loader());
    window.rebuildLayout(false);
    EXPECT_TRUE(window.controls().buttonAt("/btn_filter")->window().isCreated()) << "made again";
    EXPECT_EQ(window.webButtons().items().size(), 2u);
    // Without the buttons' node at all, no old button stays either.
    vztest::SkinFixture none;
    loadEditedBaseSkin(
        none, {{"<web-buttons>", "<web-buttons-gone>"}, {"</web-buttons>", "</web-buttons-gone>"}});
    window.useSkin(&none.loader());
    window.rebuildLayout(false);
    EXPECT_TRUE(window.webButtons().items().empty());
    lobby.reset();  // before the skins go
}

// A web button opens the page its key names in the room's configuration, once the player is
// logged in: logged out, the login comes first and nothing opens.
class WebButtonsRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::configureAtClientVersion(
            room, vztest::emptyConvertersXml(),
            "<mini-config><custom-options>"
            "<option name=\"PromotionsURL\" value=\"https://room.example/promotions\"/>"
            "</custom-options><rate-table/><spin-prize-table/></mini-config>");
        room.setHandler(Zevaz::cdm::mtLogin,
                        [](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& login) {
                            vztest::acceptLogin(r, session, login);
                        });
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        lobby = std::make_unique<TestLobby>(nullptr, manager);
        lobby->createTopLevel(nullptr);
    }
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }

    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<TestLobby> lobby;
};

TEST_F(WebButtonsRoomTest, AClickOpensItsPageOnlyForALoggedInPlayer) {
    const auto& items = lobby->webButtons().items();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(items[0].urlKey, "PromotionsURL");
    Zevaz::scl::IButton* promotions = items[0].button.get();
    lobby->onButtonClicked(promotions);
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(windows.web.empty()) << "logged out: no page";
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    lobby->onButtonClicked(promotions);
    ASSERT_EQ(windows.web.size(), 1u);
    EXPECT_EQ(windows.web[0].rfind("browser https://room.example/promotions", 0), 0u)
        << windows.web[0];
    EXPECT_EQ(windows.loginDialogs, 1) << "no second login";
    // A button that is not a web button is none of theirs.
    EXPECT_FALSE(lobby->webButtons().onButtonClicked(lobby->controls().buttonAt("/btn_goto")));
}

// Logged out, the page asked for opens once the login the click brought up has succeeded, and
// only once; a login dialog the player cancels leaves nothing to open later.
TEST_F(WebButtonsRoomTest, ThePageAskedForWhileLoggedOutOpensAfterTheLogin) {
    const auto& items = lobby->webButtons().items();
    ASSERT_EQ(items.size(), 2u);
    Zevaz::scl::IButton* promotions = items[0].button.get();
    lobby->onButtonClicked(promotions);  // the dialog cancelled
    EXPECT_FALSE(lobby->hasPendingAction());
    windows.loginDialogShown = true;
    lobby->onButtonClicked(promotions);
    EXPECT_EQ(windows.loginDialogs, 2);
    EXPECT_TRUE(windows.web.empty()) << "nothing opens before the login";
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return !windows.web.empty(); }));
    ASSERT_TRUE(manager.session().isLoggedIn());
    EXPECT_EQ(windows.web[0].rfind("browser https://room.example/promotions", 0), 0u)
        << windows.web[0];
    EXPECT_FALSE(lobby->hasPendingAction()) << "it runs once";
    EXPECT_EQ(windows.web.size(), 1u);
}

// The login dialog that logs the player in before it closes (as the program's own does): the
// news of the login came while it was open, and the page still opens once it has closed.
TEST_F(WebButtonsRoomTest, ThePageOpensWhenTheLoginEndedInsideTheLoginDialog) {
    const auto& items = lobby->webButtons().items();
    ASSERT_EQ(items.size(), 2u);
    windows.loginDialogShown = true;
    windows.whileLoginDialogShown = [this] {
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] {
            return manager.session().isLoggedIn() &&
                   !manager.dataModel()->account().details().nickName.isEmpty();
        }));
        EXPECT_TRUE(windows.web.empty()) << "nothing while the dialog is open";
    };
    lobby->onButtonClicked(items[0].button.get());
    ASSERT_EQ(windows.web.size(), 1u);
    EXPECT_EQ(windows.web[0].rfind("browser https://room.example/promotions", 0), 0u)
        << windows.web[0];
    EXPECT_FALSE(lobby->hasPendingAction()) << "nothing left to open at the next account news";
    EXPECT_EQ(windows.loginDialogs, 1);
}

}  // namespace vztest::webbuttons
