// The manager's answers to a server's shutdown against a test room: one box at a time, shown
// without a modal loop inside the notification handler, over the main window when there is one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"

namespace vztest::appevents {

using vztest::CTestRoom;
using Zevaz::cdm::CNotification;
namespace keys = Zevaz::keys;

constexpr int mtServerDown = 89;
constexpr int mtNotifyFromServer = 32;

class AppServerEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::serveLobby(lobby);
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    }
    void TearDown() override {
        manager.setMainLobby(nullptr);
        windows.closeAll();
        manager.stopApp();
    }

    // The lobby's ServerDown, then a notice: once the notice's box is up, the manager has
    // handled the shutdown too.
    void lobbyShutsDown() {
        lobby.push(*CTestRoom::make(mtServerDown));
        const std::string mark = "notice " + std::to_string(++m_notices);
        auto notice = CTestRoom::make(mtNotifyFromServer);
        notice->set(keys::NotifyFromServer::message, mark.c_str());
        lobby.push(*notice);
        ASSERT_TRUE(vztest::processUntil([&] {
            return std::find(windows.boxes.begin(), windows.boxes.end(), mark) !=
                   windows.boxes.end();
        }));
    }
    long shutdownBoxes(const char* key) const {
        return std::count(windows.boxes.begin(), windows.boxes.end(), std::string(key));
    }

    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};

private:
    int m_notices = 0;
};

TEST_F(AppServerEventsTest, AShutdownBoxStandsAloneUntilItIsClosed) {
    lobbyShutsDown();
    lobbyShutsDown();
    EXPECT_EQ(shutdownBoxes("info-message.lobby-server.stopped"), 1);
    ASSERT_EQ(windows.standingBoxes.size(), 1u);

    // Once closed, the next shutdown is told; a game server's in its own words.
    windows.closeBoxes();
    auto gameServer = std::make_unique<CNotification>(Zevaz::cdm::ntMessage);
    gameServer->setTag("127.0.0.1:20002");
    gameServer->setReply(Zevaz::cdm::newMessage(mtServerDown));
    manager.dataModel()->postNotification(std::move(gameServer));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return shutdownBoxes("info-message.game-server.stopped") == 1; }));
    lobbyShutsDown();
    EXPECT_EQ(shutdownBoxes("info-message.lobby-server.stopped"), 1);
    EXPECT_EQ(windows.standingBoxes.size(), 1u);
}

TEST_F(AppServerEventsTest, OverTheMainWindowTheShutdownBoxIsOneAndDoesNotBlock) {
    Zevaz::CTableInfoPermanent table;
    table.tableId = 1;
    windows.createTableWindow(nullptr, nullptr, table, 0, &manager);
    vztest::StandInTableWindow* main = windows.tables.back().get();
    main->createTopLevel(nullptr);
    main->show(true);
    manager.setMainLobby(main);
    const auto boxesOverMain = [&] {
        std::vector<QWidget*> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->parentWidget() == main->qtWidget())
                found.push_back(top);
        return found;
    };

    // The handler returns with the box up: the notices after it are handled meanwhile.
    lobbyShutsDown();
    lobbyShutsDown();
    ASSERT_EQ(boxesOverMain().size(), 1u);
    EXPECT_EQ(shutdownBoxes("info-message.lobby-server.stopped"), 0) << "not the companion's";

    boxesOverMain().front()->close();
    ASSERT_TRUE(vztest::processUntil([&] { return boxesOverMain().empty(); }));
    lobbyShutsDown();
    EXPECT_EQ(boxesOverMain().size(), 1u);
    for (QWidget* box : boxesOverMain())
        box->close();
}

}  // namespace vztest::appevents
