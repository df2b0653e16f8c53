// The manager's answers to a server's shutdown against a test room: one box at a time, shown
// without a modal loop inside the notification handler, over the main window when there is one,
// in the program's own words.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "app/entry/AppManagerHelper.h"
#include "app/manager/AppDialogs.h"
#include "app_test_support.h"
#include "config/strings/GlobalStrings.h"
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
        manager.appDialogs().setMainLobby(nullptr);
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
    // The boxes told in the words of that key.
    long shutdownBoxes(const char* key) const {
        return std::count(windows.boxes.begin(), windows.boxes.end(),
                          std::string(globalStrings().text(key).c_str()));
    }

    CTestRoom lobby;
    vztest::Installation installation{lobby.port(), true};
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
    windows.createTableWindow(nullptr, nullptr, table, 0, &manager.appDialogs());
    vztest::StandInTableWindow* main = windows.tables.back().get();
    main->createTopLevel(nullptr);
    main->show(true);
    manager.appDialogs().setMainLobby(main);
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

    QWidget* box = boxesOverMain().front();
    QDir().mkpath(QString(vztest::inBuild(VZ_SCREENSHOT_DIR)));
    EXPECT_TRUE(
        box->grab().save(QString(vztest::inBuild(VZ_SCREENSHOT_DIR)) + "/app_server_down_box.png"));
    box->close();
    ASSERT_TRUE(vztest::processUntil([&] { return boxesOverMain().empty(); }));
    lobbyShutsDown();
    EXPECT_EQ(boxesOverMain().size(), 1u);
    for (QWidget* left : boxesOverMain())
        left->close();
}

// Without a main window the companion's box stands, in plain text, until the player closes it;
// only then does it tell its close.
TEST(AppServerEventsBoxes, TheCompanionsBoxTellsItsCloseOnlyOnceClosed) {
    Zevaz::main::CAppManagerHelper helper;
    bool closed = false;
    helper.showBoxThen(Zevaz::cc::IAppWindows::EBox::Warning, "Server",
                       "<b>The lobby server has stopped.</b>", [&] { closed = true; });
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
            box = found;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    QApplication::processEvents();
    EXPECT_FALSE(closed) << "told closed while it stands";
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(vztest::processUntil([&] { return closed; }));
}

}  // namespace vztest::appevents
