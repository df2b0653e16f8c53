// The manager's services over open windows, with stand-in table and casino windows: the
// counters, the closing notification, the all-tables commands, the coloured frames, the
// waiting tables and the layouts on a screen area of the test's choosing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/entry/AppManagerHelper.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "app/manager/WebCommands.h"
#include "app_test_support.h"
#include "config/strings/GlobalStrings.h"
#include "controls/web/Banner.h"
#include "datamodel/model/Notification.h"
#include "services/settings/AppSettings.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/testroom/TestRoom.h"

namespace {

using vztest::StandInTableWindow;
using Zevaz::CTableInfoPermanent;
using Zevaz::cc::CAppManager;
using Zevaz::scl::CPosition;

CTableInfoPermanent tableRecord(std::uint32_t id, std::uint32_t tournament = 0,
                                std::uint32_t flags = 0) {
    CTableInfoPermanent table;
    table.tableId = id;
    table.tour = tournament;
    table.tableFlags = flags;
    return table;
}

class AppWindowsTest : public ::testing::Test {
protected:
    void TearDown() override { windows.closeAll(); }

    StandInTableWindow* open(const CTableInfoPermanent& table, std::uint32_t entry = 0,
                             bool replay = false) {
        windows.createTableWindow(nullptr, nullptr, table, entry, &manager.appDialogs());
        StandInTableWindow* window = windows.tables.back().get();
        window->openTable(table, entry, replay);
        window->createTopLevel(nullptr);
        window->show(true);
        return window;
    }
    Zevaz::gui::IZevazDialog* openCasino(const char* game) {
        return windows.createCasinoGameWindow(nullptr, nullptr, &manager.appDialogs(), game, "",
                                              false);
    }

    vztest::RecordingWindows windows;
    CAppManager manager{&windows};
};

TEST_F(AppWindowsTest, CountersTellCashTournamentCasinoAndReplayWindowsApart) {
    open(tableRecord(1));
    open(tableRecord(2));
    open(tableRecord(3, 77));
    open(tableRecord(4), 0, true);
    openCasino("roulette");
    EXPECT_EQ(manager.tableWindows().countCashTableWindows(), 2);
    EXPECT_EQ(manager.tableWindows().countGameWindows(false), 4);
    EXPECT_EQ(manager.tableWindows().countGameWindows(true), 3);
    EXPECT_EQ(manager.tableWindows().countTournamentWindows(77), 1);
    EXPECT_EQ(manager.tableWindows().collectTableWindows({true, 0, false, false}).size(), 5u);
    // A casino window belongs to no tournament.
    EXPECT_EQ(manager.tableWindows().collectTableWindows({true, 77, false, false}).size(), 1u);
}

TEST_F(AppWindowsTest, TableWindowKeysFollowTheFastFoldFlagAndTheReplay) {
    const struct {
        bool withEntry;
        std::uint32_t id;
        bool replay;
        std::uint32_t entry;
        const char* key;
    } cases[] = {
        {false, 12, false, 3, "12_e"},
        {false, 12, true, 0, "12_p_e"},
        {true, 12, false, 2, "12_e_2"},
        {true, 12, true, 1, "12_p_e_1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::cc::makeTableDialogKey(c.withEntry, c.id, c.replay, c.entry), c.key);
    EXPECT_TRUE(Zevaz::cc::isCasinoGameDialogKey(Zevaz::cc::casinoGameDialogKey("7")));
    EXPECT_FALSE(Zevaz::cc::isCasinoGameDialogKey("casino_t"));
}

// The quit question tells a seated player what quitting leaves behind: a seat, or a
// tournament's chips still in play; watching, or at a replay, the plain question.
TEST_F(AppWindowsTest, TheQuitQuestionNamesTheSeatOrTheTournamentLeftBehind) {
    EXPECT_STREQ(manager.tableWindows().quitQuestionKey(),
                 "confirmation-message.application.close");
    StandInTableWindow* cash = open(tableRecord(1));
    StandInTableWindow* replay = open(tableRecord(2, 77), 0, true);
    replay->seated = true;
    EXPECT_STREQ(manager.tableWindows().quitQuestionKey(),
                 "confirmation-message.application.close");
    cash->seated = true;
    EXPECT_STREQ(manager.tableWindows().quitQuestionKey(),
                 "confirmation-message.application.close-seated");
    StandInTableWindow* tournament = open(tableRecord(3, 77));
    EXPECT_STREQ(manager.tableWindows().quitQuestionKey(),
                 "confirmation-message.application.close-seated");
    tournament->seated = true;
    EXPECT_STREQ(manager.tableWindows().quitQuestionKey(),
                 "confirmation-message.application.close-in-tournament");
    cash->seated = false;
    EXPECT_STREQ(manager.tableWindows().quitQuestionKey(),
                 "confirmation-message.application.close-in-tournament");
}

TEST_F(AppWindowsTest, AllTablesCommandsReachOnlySeatedWindows) {
    StandInTableWindow* seated = open(tableRecord(1));
    seated->seated = true;
    StandInTableWindow* watching = open(tableRecord(2));
    StandInTableWindow* rummy = open(tableRecord(3));
    rummy->seated = true;
    rummy->rummy = true;
    manager.tableWindows().sitOutOnAllTables();
    manager.tableWindows().sitInOnAllTables();
    EXPECT_EQ(seated->calls, (std::vector<std::string>{"sitOut", "sitIn"}));
    EXPECT_TRUE(watching->calls.empty());
    // Logged out: the next-big-blind command does nothing.
    manager.tableWindows().sitOutAtNextBigBlindOnAllTables();
    EXPECT_FALSE(seated->sitOutNextBigBlind);

    EXPECT_FALSE(manager.tableWindows().isSittingOutAtTables(true));
    seated->sittingOut = true;
    EXPECT_TRUE(manager.tableWindows().isSittingOutAtTables(true));
    EXPECT_FALSE(manager.tableWindows().isSittingOutAtTables(false));  // one table only
    rummy->sitOutChecked = true;
    EXPECT_TRUE(manager.tableWindows().isSittingOutAtTables(false));
    EXPECT_TRUE(manager.tableWindows().isPlayingAtAnyTable());  // the rummy table plays on
    rummy->sittingOut = true;
    EXPECT_FALSE(manager.tableWindows().isPlayingAtAnyTable());
    EXPECT_FALSE(manager.tableWindows().hasSitOutNextBigBlindTable());
    watching->sitOutNextBigBlind = true;  // not seated: never counted
    EXPECT_FALSE(manager.tableWindows().hasSitOutNextBigBlindTable());
    EXPECT_EQ(manager.tableWindows().openTableIds(false), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(manager.tableWindows().seatedTableIds(true).empty());  // logged out
}

TEST_F(AppWindowsTest, FramesColourTheTableToActTheNextAndTheWaiting) {
    auto hotKeys = manager.gameOptions().tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseColoredFrames")),
                     "1");
    for (const auto& [key, value] : {std::pair{"TableHotKeys_ActiveFrameColor", "1"},
                                     {"TableHotKeys_NextFrameColor", "2"},
                                     {"TableHotKeys_InsistentFrameColor", "3"}})
        hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf(key)), value);
    manager.gameOptions().Zevaz::gui::CGameOptionsHolder::setTableHotKeys(hotKeys);
    StandInTableWindow* windowsById[] = {open(tableRecord(7)), open(tableRecord(9)),
                                         open(tableRecord(11)), open(tableRecord(13))};
    const auto colours = [&] {
        std::vector<std::uint32_t> found;
        for (StandInTableWindow* w : windowsById)
            found.push_back(w->frameColour);
        return found;
    };
    manager.tableWindows().setActionTableTime(7, 5000);
    manager.tableWindows().setActionTableTime(9, 4000);
    manager.tableWindows().setActionTableTime(11, 3000);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{2, 3, 3, 0}));
    manager.tableWindows().setActionTable(9, true);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{2, 1, 3, 0}));
    manager.tableWindows().setActionTable(7, false);  // not the current one: nothing changes
    EXPECT_EQ(manager.tableWindows().currentActionTable(), 9u);
    manager.tableWindows().setActionTableTime(9, 0);
    EXPECT_EQ(manager.tableWindows().actionTables(),
              (std::vector<std::pair<std::uint32_t, std::int32_t>>{{7, 5000}, {11, 3000}}));
    // Still the table to act until it says otherwise.
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{2, 1, 3, 0}));
    manager.tableWindows().setActionTable(9, false);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{2, 0, 3, 0}));
    manager.tableWindows().setActionTableTime(0, 5000);
    EXPECT_EQ(manager.tableWindows().actionTables().size(), 2u);
}

TEST_F(AppWindowsTest, AClosedTableWindowLeavesTheRegistry) {
    StandInTableWindow* window = open(tableRecord(5));
    const auto key = window->getDialogType();
    ASSERT_NE(manager.appDialogs().findZevazDialog(key, false), nullptr);
    windows.closeAll();
    EXPECT_EQ(manager.appDialogs().findZevazDialog(key, false), nullptr);
    EXPECT_TRUE(manager.appDialogs().closeAllDialogs());
}

TEST_F(AppWindowsTest, BoxesWithoutAnyWindowAreHostedByTheCompanion) {
    manager.appDialogs().showErrorBox("no window yet", "Vostra Zevaz", true);
    manager.appDialogs().showWarningBox("still none", "Vostra Zevaz", false);
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"no window yet", "still none"}));
}

// A refusal of a window's request is shown over that window. Owned by the lobby, the box of a
// modal dialog's request was blocked by that dialog and could not be answered. A receiver that
// is no window leaves the box to the main window, in the program's look, or without one to the
// companion.
TEST_F(AppWindowsTest, ARefusalIsShownOverTheWindowThatAsked) {
    StandInTableWindow* window = open(tableRecord(1));
    manager.appDialogs().showErrorBox(static_cast<Zevaz::gui::IZevazDialog*>(window), "refused",
                                      "Server");
    QWidget* box = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->parentWidget() == window->qtWidget())
            box = top;
    ASSERT_NE(box, nullptr) << "the box over the window that asked";
    EXPECT_TRUE(windows.boxes.empty());
    box->close();
    manager.appDialogs().showErrorBox(static_cast<Zevaz::cc::IQueuedNotificationSink*>(&manager),
                                      "no window", "Server");
    EXPECT_EQ(windows.boxes, std::vector<std::string>{"no window"});
    // With a main window shown, a refusal whose window is gone goes over the main window.
    manager.appDialogs().setMainLobby(window);
    manager.appDialogs().showErrorBox(static_cast<Zevaz::cc::IQueuedNotificationSink*>(&manager),
                                      "There is no hand #1.", "Server");
    box = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->parentWidget() == window->qtWidget())
            box = top;
    EXPECT_NE(box, nullptr) << "the box over the main window";
    EXPECT_EQ(windows.boxes, std::vector<std::string>{"no window"}) << "none more of the companion";
    if (box)
        box->close();
    manager.appDialogs().setMainLobby(nullptr);
}

// Boxes stand at one place: the same refusal again while its box is open adds none over that
// window (three stood there where one showed); another text does, and once the box is
// answered the same refusal shows again.
TEST_F(AppWindowsTest, ARefusalsBoxStandsOnceOverItsWindowUntilAnswered) {
    StandInTableWindow* window = open(tableRecord(1));
    const auto boxesOver = [&] {
        std::vector<QWidget*> over;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->parentWidget() == window->qtWidget())
                over.push_back(top);
        return over;
    };
    auto* const asked = static_cast<Zevaz::gui::IZevazDialog*>(window);
    for (int i = 0; i < 3; ++i)
        manager.appDialogs().showErrorBox(asked, "The server's answer could not be read.",
                                          "Server");
    ASSERT_EQ(boxesOver().size(), 1u);
    manager.appDialogs().showErrorBox(asked, "The seat is taken", "Server");
    ASSERT_EQ(boxesOver().size(), 2u);
    for (QWidget* box : boxesOver())
        box->close();
    ASSERT_TRUE(vztest::processUntil([&] { return boxesOver().empty(); }));
    manager.appDialogs().showErrorBox(asked, "The server's answer could not be read.", "Server");
    EXPECT_EQ(boxesOver().size(), 1u);
    for (QWidget* box : boxesOver())
        box->close();
}

TEST_F(AppWindowsTest, CasinoGamesOpenOnlyForALoggedInPlayer) {
    EXPECT_EQ(manager.openCasinoGame("7", "https://games.example/7", false), nullptr);
    EXPECT_TRUE(windows.casinoWindows.empty());
}

// A window waiting for its own requests shows the busy cursor on itself and leaves the others
// to the player; the manager's own requests make the whole application wait.
TEST_F(AppWindowsTest, ABusyCursorIsTheWaitingWindowsOwnOrTheApplications) {
    Zevaz::gui::IZevazDialog* casino = openCasino("7");
    ASSERT_NE(casino, nullptr);
    QWidget* shown = windows.casinoWindows.back()->qtWidget();
    ASSERT_NE(shown, nullptr);
    manager.appDialogs().setBusyCursor(casino, true);
    EXPECT_EQ(shown->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(windows.busyCursor.empty()) << "the other windows left as they were";
    manager.appDialogs().setBusyCursor(casino, false);
    EXPECT_NE(shown->cursor().shape(), Qt::BusyCursor);
    manager.appDialogs().setBusyCursor(&manager, true);
    manager.appDialogs().setBusyCursor(&manager, false);
    EXPECT_EQ(windows.busyCursor, (std::vector<bool>{true, false}));
}

// A banner that only counts the scripts it is given.
class CountingBanner : public Zevaz::scl::IBanner {
public:
    void createControl(Zevaz::scl::IWindow*, const CPosition&, int, int) override {}
    void setHtml(const kel::base::CStringUtf8&, const kel::base::CStringUtf8&) override {}
    void runJavaScriptAsync(const kel::base::CStringUtf8&, Zevaz::scl::ScriptResult) override {}
    void navigate(const kel::base::CStringUtf8&) override {}
    void grabImage(Zevaz::scl::CImage&) override {}
    void postJavaScript(const kel::base::CStringUtf8& script) override {
        scripts.push_back(script.c_str());
    }
    void freeze(bool) override {}
    bool isFrozen() const override { return false; }
    Zevaz::scl::IWindow* bannerWindow() override { return nullptr; }
    std::vector<std::string> scripts;
};

// A page's yes-or-no question waits for the player; the page gets the answer, unless its
// window closed meanwhile.
TEST_F(AppWindowsTest, AQuestionOfAPageAnswersOnlyAPageStillThere) {
    StandInTableWindow* lobby = open(tableRecord(1));
    manager.appDialogs().setMainLobby(lobby);
    for (const bool closedMeanwhile : {false, true}) {
        auto banner = std::make_unique<CountingBanner>();
        CountingBanner* const asking = banner.get();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            if (closedMeanwhile)
                banner.reset();
            box->button(QMessageBox::Yes)->click();
        });
        answer.start(20);
        manager.webCommands().onBannerEvent(asking, "alert/Leave the table%3F/Question/question");
        if (!closedMeanwhile) {
            ASSERT_TRUE(banner);
            EXPECT_EQ(banner->scripts,
                      std::vector<std::string>{"window.processYesNoAlertResult( true );"});
        } else {
            EXPECT_FALSE(banner);
        }
    }
    manager.appDialogs().setMainLobby(nullptr);
}

// A login that asks for a second factor: a box with the room's text or the challenge first,
// over the active window, and the login dialog with its code step only once that box closed.
TEST_F(AppWindowsTest, TheCodeIsAskedForOnceTheTwoFactorBoxIsClosed) {
    namespace keys = Zevaz::keys;
    StandInTableWindow* lobby = open(tableRecord(1));
    manager.appDialogs().setMainLobby(lobby);
    const auto visibleBox = []() -> QMessageBox* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return nullptr;
    };
    const auto refusal = [](const char* text) {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse, nullptr);
        auto reply = vztest::CTestRoom::make(1);  // Result
        reply->set(keys::Result::resultCode, 10);
        reply->set(keys::Result::text, text);
        n->setReply(std::move(reply));
        n->setTag("lobby");
        return n;
    };
    const struct {
        const char* text;   // the refusal's own text
        bool challenge;     // a challenge of the authenticator came first
        const char* boxed;  // the box's text, null for none
    } cases[] = {
        {"A code is needed", false, "A code is needed"},
        {"A code is needed", true, nullptr},  // the challenge's text, told once
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.challenge) {
            auto details = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
            auto message = vztest::CTestRoom::make(484);  // TFALoginDetailsMD
            message->set(keys::TFALoginDetailsMD::tfaType, 'G');
            details->setReply(std::move(message));
            manager.session().onTfaLoginDetails(details.get());
            ASSERT_FALSE(manager.session().tfaInfo().isEmpty());
        }
        const kel::base::CStringUtf8 challenge = manager.session().tfaInfo();
        const int before = windows.codeLoginDialogs;
        manager.session().onLoginFailedTfaRequired(refusal(c.text).get());
        if (!c.boxed && !c.challenge) {
            EXPECT_TRUE(vztest::processUntil([&] { return windows.codeLoginDialogs > before; }));
            EXPECT_EQ(visibleBox(), nullptr);
            continue;
        }
        ASSERT_TRUE(vztest::processUntil([&] { return visibleBox() != nullptr; }));
        QMessageBox* box = visibleBox();
        const std::string expected = c.boxed ? c.boxed : challenge.c_str();
        EXPECT_EQ(std::string(Zevaz::cc::fromQString(box->text()).c_str()), expected);
        EXPECT_TRUE(manager.session().tfaInfo().isEmpty()) << "the challenge is told once";
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(windows.codeLoginDialogs, before) << "no code asked for over the open box";
        box->button(QMessageBox::Ok)->click();
        EXPECT_TRUE(vztest::processUntil([&] { return windows.codeLoginDialogs == before + 1; }));
    }
    manager.appDialogs().setMainLobby(nullptr);
}

// The automatic login is the client's own: however it ends, it opens no box (the lobby tells a
// failed one, and the next connection logs in again after a lost one). A login from the login
// window is told there, by its requester's sink.
TEST_F(AppWindowsTest, AnAutomaticLoginOpensNoBoxHoweverItEnds) {
    namespace keys = Zevaz::keys;
    vztest::CScopedGlobalStrings strings;
    globalStrings().load(kel::base::CStringUtf8(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
                         "/strings.txt");
    const auto loginEnded = [](const void* requester, const char* failure, std::int32_t code) {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse, requester);
        n->setTag("lobby");
        n->setRequest(vztest::CTestRoom::make(Zevaz::cdm::mtLogin));
        auto reply = vztest::CTestRoom::make(Zevaz::cdm::mtResult);
        reply->set(keys::Result::resultCode, code);
        reply->set(keys::Result::text, "The password is not correct.");
        n->setReply(std::move(reply));
        if (failure)
            n->setIntParamNamed(failure, 1);
        return n;
    };
    const int window = 0;
    manager.onNotification(loginEnded(&window, Zevaz::cdm::kResponseAnswerUnreadable, 1).get());
    manager.onNotification(loginEnded(nullptr, Zevaz::cdm::kResponseConnectionLost, 1).get());
    manager.onNotification(loginEnded(nullptr, Zevaz::cdm::kResponseAnswerUnreadable, 1).get());
    manager.onNotification(loginEnded(nullptr, Zevaz::cdm::kResponseTimedOut, 1).get());
    manager.onNotification(loginEnded(nullptr, nullptr, 3).get());
    EXPECT_TRUE(windows.boxes.empty()) << windows.boxes.front();
}

// A refused certificate's box names the check that failed, in the player's language; a
// refusal the connection names no check for keeps the general text. The program then ends.
TEST(AppBoxes, ARefusedCertificatesBoxNamesTheCheckThatFailed) {
    vztest::CScopedGlobalStrings strings;
    globalStrings().load(kel::base::CStringUtf8(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
                         "/strings.txt");
    const struct {
        const char* check;  // as the connection names it
        const char* language;
        const char* told;
    } cases[] = {
        {"authority", "", "The server's certificate is not signed by a trusted authority."},
        {"host name", "", "The server's certificate is for another server."},
        {"expiry", "", "The server's certificate has expired."},
        {"", "", "The server's certificate could not be verified: the connection was closed."},
        {"authority", "de",
         "Das Zertifikat des Servers ist nicht von einer vertrauenswürdigen Stelle signiert."},
        {"host name", "de", "Das Zertifikat des Servers gilt für einen anderen Server."},
        {"expiry", "de", "Das Zertifikat des Servers ist abgelaufen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.check) + " " + c.language);
        globalStrings().setQualifier(c.language);
        vztest::RecordingWindows windows;
        CAppManager manager{&windows};
        for (const char* tag : {"lobby", "127.0.0.1:20002"}) {
            auto refused =
                std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntBadCertificate);
            refused->setTag(tag);
            if (*c.check)
                refused->setParam("check", c.check);
            manager.onNotification(refused.get());
        }
        EXPECT_EQ(windows.boxes, std::vector<std::string>{c.told});
        EXPECT_EQ(windows.mainWindowClosedWith, std::vector<int>{-1});
    }
}

TEST(AppBoxes, TheTooManyTablesBoxShowsItsTextPlainOnItsOwn) {
    // The base skin's text, as the player reads it.
    QFile strings(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
                  "/skins/client/base/strings.txt");
    ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
    QString text;
    for (const QByteArray& line : strings.readAll().split('\n'))
        if (line.startsWith("error-message.too-many-open-tables:="))
            text = QString::fromUtf8(line.mid(line.indexOf(":=") + 2)).replace("%1", "3");
    ASSERT_FALSE(text.isEmpty());
    Zevaz::main::CAppManagerHelper helper;
    helper.showBox(Zevaz::cc::IAppWindows::EBox::Error, "Vostra Zevaz",
                   Zevaz::cc::fromQString(text), false);
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
            box = found;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    QDir().mkpath(QString(vztest::inBuild(VZ_SCREENSHOT_DIR)));
    EXPECT_TRUE(box->grab().save(QString(vztest::inBuild(VZ_SCREENSHOT_DIR)) +
                                 "/app_too_many_tables_box.png"));
    box->close();
}

// ---- layouts ----

class AppLayoutsTest : public AppWindowsTest {
protected:
    void SetUp() override {
        manager.layouts().setLayoutAreaSource([this] { return area; });
    }
    std::vector<CPosition> frames() const {
        std::vector<CPosition> found;
        for (const auto& w : windows.tables)
            found.push_back(w->getFrameRect());
        return found;
    }
    CPosition area{0, 0, 1920, 1040};
};

// The area as the player sees it: every window painted at its frame, saved for a look.
void saveScreenshot(const CPosition& area,
                    const std::vector<std::unique_ptr<StandInTableWindow>>& tables,
                    const char* name) {
    QImage screen(area.w, area.h, QImage::Format_ARGB32);
    screen.fill(QColor(24, 28, 34));
    QPainter painter(&screen);
    for (const auto& window : tables) {
        QWidget* widget = window->qtWidget();
        if (!widget || !widget->isVisible())
            continue;
        const CPosition frame = window->getFrameRect();
        painter.drawPixmap(frame.x - area.x, frame.y - area.y,
                           widget->grab().scaled(frame.w, frame.h));
        painter.setPen(QColor(242, 169, 0));
        painter.drawRect(frame.x - area.x, frame.y - area.y, frame.w - 1, frame.h - 1);
        painter.drawText(frame.x - area.x + 12, frame.y - area.y + 24,
                         Zevaz::cc::toQString(window->getDialogType()));
    }
    painter.end();
    QDir().mkpath(QString(vztest::inBuild(VZ_SCREENSHOT_DIR)));
    EXPECT_TRUE(screen.save(QString(vztest::inBuild(VZ_SCREENSHOT_DIR)) + "/" + name));
}

bool sameRect(const CPosition& a, const CPosition& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST_F(AppLayoutsTest, TileFillsTheGridTheAreaAsks) {
    const struct {
        CPosition area;
        int windows;
        int columns;  // distinct left edges
        int rows;     // distinct top edges
    } cases[] = {
        {{0, 0, 1920, 1040}, 4, 2, 2},
        {{0, 0, 1024, 1400}, 3, 2, 2},
        {{0, 0, 1920, 1040}, 2, 2, 1},
    };
    for (const auto& c : cases) {
        windows.closeAll();
        area = c.area;
        for (int i = 0; i < c.windows; ++i)
            open(tableRecord(static_cast<std::uint32_t>(100 + i)));
        manager.layouts().tileTables();
        EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmTile);
        ASSERT_EQ(manager.layouts().layoutRects().size(), static_cast<std::size_t>(c.windows));
        std::set<int> lefts, tops;
        for (const CPosition& slot : manager.layouts().layoutRects()) {
            lefts.insert(slot.x);
            tops.insert(slot.y);
            EXPECT_GE(slot.x, c.area.x);
            EXPECT_LE(slot.x + slot.w, c.area.x + c.area.w + 1) << c.windows;
        }
        EXPECT_EQ(static_cast<int>(lefts.size()), c.columns) << c.windows;
        EXPECT_EQ(static_cast<int>(tops.size()), c.rows) << c.windows;
        for (std::size_t i = 0; i < windows.tables.size(); ++i)
            EXPECT_TRUE(
                sameRect(windows.tables[i]->getFrameRect(), manager.layouts().layoutRects()[i]));
    }
}

bool overlap(const CPosition& a, const CPosition& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Several rows of tables: each window keeps its shape inside its cell, so no two overlap and
// every one stays on the area.
TEST_F(AppLayoutsTest, TiledWindowsSitSideBySideInsideTheArea) {
    const struct {
        CPosition area;
        int windows;
    } cases[] = {
        {{0, 0, 1920, 1040}, 8},    {{0, 0, 1920, 1040}, 9}, {{0, 0, 1920, 1040}, 6},
        {{0, 0, 1920, 1040}, 3},    {{0, 0, 1024, 1400}, 3}, {{0, 0, 3840, 1000}, 2},
        {{100, 40, 1600, 1000}, 5},
    };
    for (const auto& c : cases) {
        windows.closeAll();
        area = c.area;
        for (int i = 0; i < c.windows; ++i)
            open(tableRecord(static_cast<std::uint32_t>(120 + i)));
        manager.layouts().tileTables();
        const std::vector<CPosition> placed = frames();
        ASSERT_EQ(placed.size(), static_cast<std::size_t>(c.windows));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const CPosition& a = placed[i];
            EXPECT_TRUE(a.x >= c.area.x && a.y >= c.area.y && a.x + a.w <= c.area.x + c.area.w &&
                        a.y + a.h <= c.area.y + c.area.h)
                << c.windows << " windows, window " << i << " at " << a.x << "," << a.y << " "
                << a.w << "x" << a.h;
            for (std::size_t k = i + 1; k < placed.size(); ++k)
                EXPECT_FALSE(overlap(a, placed[k])) << c.windows << " windows: " << i << ", " << k;
        }
    }
    saveScreenshot(area, windows.tables, "app_tables_tiled_rows.png");
}

// More tables than the area holds side by side at their least size: they overlap in steps,
// each inside the area, and each window lies under the ones left of and above it, so what
// covers a window is only its left and top edge; its action area at the bottom right stays
// clear of every other window.
TEST_F(AppLayoutsTest, TablesTooManyForTheAreaCoverOnlyTheirNeighboursEdges) {
    const struct {
        CPosition area;
        int windows;
    } cases[] = {
        {{0, 0, 1440, 900}, 8},
        {{0, 0, 1024, 700}, 6},
        {{0, 0, 1440, 500}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windows) + " windows on " + std::to_string(c.area.w) + "x" +
                     std::to_string(c.area.h));
        windows.closeAll();
        area = c.area;
        for (int i = 0; i < c.windows; ++i)
            open(tableRecord(static_cast<std::uint32_t>(140 + i)));
        manager.layouts().tileTables();
        const std::vector<CPosition> placed = frames();
        ASSERT_EQ(placed.size(), static_cast<std::size_t>(c.windows));
        int overlaps = 0;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const CPosition& a = placed[i];
            EXPECT_TRUE(a.x >= c.area.x && a.y >= c.area.y && a.x + a.w <= c.area.x + c.area.w &&
                        a.y + a.h <= c.area.y + c.area.h)
                << "window " << i << " at " << a.x << "," << a.y << " " << a.w << "x" << a.h;
            // The action area: the right half of the window's bottom fifth.
            const CPosition actions(a.x + a.w / 2, a.y + a.h * 4 / 5, a.w - a.w / 2, a.h / 5);
            for (std::size_t k = 0; k < placed.size(); ++k) {
                if (k == i || !overlap(a, placed[k]))
                    continue;
                ++overlaps;
                if (windows.tables[k]->raisedTurn > windows.tables[i]->raisedTurn)
                    EXPECT_FALSE(overlap(actions, placed[k]))
                        << "window " << k << " covers the action area of window " << i;
            }
        }
        EXPECT_GT(overlaps, 0) << "the area holds them side by side";
    }
    saveScreenshot(area, windows.tables, "app_tables_tiled_overlapping.png");
}

// The notes shown: the boxes open over the windows and those the companion hosts; each is
// closed once read.
std::vector<std::string> takeNotes(vztest::RecordingWindows& windows) {
    std::vector<std::string> notes = windows.boxes;
    windows.boxes.clear();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box || !box->isVisible())
            continue;
        notes.push_back(box->text().toStdString());
        box->close();
    }
    QApplication::processEvents();
    return notes;
}

// A Tile the player asks for tells him, once, when the tables cannot lie side by side, naming
// how many of them the screen holds so: as many as a tile of just those lays apart, one more
// overlapping. A tile that fits says nothing.
TEST_F(AppLayoutsTest, ATileThatOverlapsTellsHowManyTablesFitSideBySide) {
    vztest::CScopedGlobalStrings strings;
    globalStrings().load(kel::base::CStringUtf8(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
                         "/strings.txt");
    const struct {
        CPosition area;
        int windows;
        int fitting;  // side by side; as many as the windows when they fit
    } cases[] = {
        {{0, 0, 1920, 1040}, 2, 2}, {{0, 0, 1920, 1040}, 4, 4}, {{0, 0, 1440, 900}, 2, 2},
        {{0, 0, 1440, 900}, 8, 6},  {{0, 0, 1024, 700}, 6, 4},  {{0, 0, 1440, 500}, 6, 3},
    };
    const auto tileAndRead = [this](int count) {
        windows.closeAll();
        // Tables of the least size of a hold'em table.
        for (int i = 0; i < count; ++i)
            open(tableRecord(static_cast<std::uint32_t>(160 + i)))
                ->formWindow()
                ->qtWidget()
                ->setMinimumSize(480, 420);
        takeNotes(windows);
        manager.layouts().tileTables();
        return takeNotes(windows);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windows) + " windows on " + std::to_string(c.area.w) + "x" +
                     std::to_string(c.area.h));
        area = c.area;
        const std::vector<std::string> notes = tileAndRead(c.windows);
        if (c.fitting == c.windows) {
            EXPECT_TRUE(notes.empty()) << notes.front();
            continue;
        }
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("this screen holds " + std::to_string(c.fitting) + " of your " +
                                std::to_string(c.windows) + " tables, so they overlap."),
                  std::string::npos)
            << notes[0];
        // The number told is the truth of this screen: one table more than it overlaps, as
        // many lie apart.
        windows.tables.resize(static_cast<std::size_t>(c.fitting + 1));
        manager.layouts().tileTables();
        EXPECT_EQ(takeNotes(windows).size(), 1u);
        windows.tables.pop_back();
        manager.layouts().tileTables();
        const std::vector<std::string> apart = takeNotes(windows);
        EXPECT_TRUE(apart.empty()) << apart.front();
    }
    // In German, in its words.
    globalStrings().setQualifier("de");
    area = CPosition(0, 0, 1440, 900);
    const std::vector<std::string> notes = tileAndRead(8);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("passen auf diesen Bildschirm 6 Ihrer 8 Tische"), std::string::npos)
        << notes[0];
}

// Only the player's Tile tells: the tile run again for a table opened while it is in force, or
// at login, says nothing, however much the tables overlap.
TEST_F(AppLayoutsTest, ATileRunAgainWithoutThePlayerAskingTellsNothing) {
    area = CPosition(0, 0, 1440, 900);
    for (int i = 0; i < 8; ++i)
        open(tableRecord(static_cast<std::uint32_t>(180 + i)));
    manager.layouts().tileTables();
    ASSERT_EQ(takeNotes(windows).size(), 1u);
    StandInTableWindow* added = open(tableRecord(190));
    manager.layouts().placeInTablesLayout(added);
    EXPECT_EQ(manager.layouts().layoutRects().size(), 9u);  // the tile ran again
    manager.layouts().restoreTablesLayout();
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmTile);
    EXPECT_TRUE(takeNotes(windows).empty());
    manager.layouts().tileTables();
    EXPECT_EQ(takeNotes(windows).size(), 1u);
}

TEST_F(AppLayoutsTest, FourTablesTiledAndCascadedLookRight) {
    for (int i = 0; i < 4; ++i)
        open(tableRecord(static_cast<std::uint32_t>(150 + i)));
    manager.layouts().tileTables();
    saveScreenshot(area, windows.tables, "app_tables_tiled.png");
    manager.layouts().cascadeTables();
    saveScreenshot(area, windows.tables, "app_tables_cascaded.png");
    EXPECT_EQ(manager.layouts().layoutRects().size(), 4u);
}

TEST_F(AppLayoutsTest, ASingleWindowIsMaximized) {
    StandInTableWindow* window = open(tableRecord(1));
    manager.layouts().tileTables();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(manager.layouts().layoutRects().size(), 1u);
}

TEST_F(AppLayoutsTest, CascadeStepsAndStopsAtTheRightEdge) {
    area = CPosition(0, 0, 180, 1040);
    for (int i = 0; i < 5; ++i)
        open(tableRecord(static_cast<std::uint32_t>(200 + i)));
    manager.layouts().cascadeTables();
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmCascade);
    const auto& cells = manager.layouts().layoutRects();
    ASSERT_EQ(cells.size(), 5u);
    // x moves while x + 40 stays 40 short of the right edge: 0, 40, 80, 120, then stays.
    const int xs[] = {0, 40, 80, 120, 120};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(cells[i].x, xs[i]) << i;
}

TEST_F(AppLayoutsTest, AWindowOffItsSlotByMoreThanOnePixelDropsTheLayout) {
    for (int i = 0; i < 2; ++i)
        open(tableRecord(static_cast<std::uint32_t>(300 + i)));
    manager.layouts().tileTables();
    const CPosition slot = manager.layouts().layoutRects()[0];
    windows.tables[0]->setFrameRect(slot.x + 1, slot.y, slot.w, slot.h);
    manager.layouts().checkTablesLayout(nullptr);
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmTile);
    windows.tables[0]->setFrameRect(slot.x + 3, slot.y, slot.w, slot.h);
    manager.layouts().checkTablesLayout(
        windows.tables[0].get());  // the excluded one is not looked at
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmTile);
    manager.layouts().checkTablesLayout(nullptr);
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmNone);
    EXPECT_TRUE(manager.layouts().layoutRects().empty());
}

// With no arrangement, a table window that opens where another one is steps down and right by
// the cascade step; off the area it starts again at the area's corner.
TEST_F(AppLayoutsTest, WithoutAnArrangementANewWindowOpensBesideTheOthers) {
    area = CPosition(0, 0, 1000, 760);
    const struct {
        QPoint opened;
        QPoint placed;
    } cases[] = {
        {{100, 100}, {140, 140}},  // over the first: one step
        {{100, 100}, {180, 180}},  // over both: two steps
        {{180, 180}, {0, 0}},      // a step would leave the area: its corner
        {{600, 20}, {600, 20}},    // nothing there: stays
    };
    StandInTableWindow* first = open(tableRecord(500));
    first->setFrameRect(100, 100, 800, 560);
    ASSERT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmNone);
    std::uint32_t id = 500;
    for (const auto& c : cases) {
        StandInTableWindow* added = open(tableRecord(++id));
        added->setFrameRect(c.opened.x(), c.opened.y(), 800, 560);
        manager.layouts().placeBesideOpenTables(added);
        const CPosition placed = added->getFrameRect();
        EXPECT_EQ(QPoint(placed.x, placed.y), c.placed) << id;
    }
    saveScreenshot(area, windows.tables, "app_tables_opened_beside.png");
    // An arrangement in force places the windows itself.
    manager.layouts().cascadeTables();
    StandInTableWindow* cascaded = open(tableRecord(520));
    cascaded->setFrameRect(100, 100, 800, 560);
    manager.layouts().placeBesideOpenTables(cascaded);
    EXPECT_EQ(cascaded->getFrameRect().x, 100);
}

// The window system moves a placed window down by its title bar: a new window, not placed yet,
// that opens at the spot the others were asked for still steps past each of them.
TEST_F(AppLayoutsTest, ANewWindowStepsPastWindowsTheWindowSystemMovedByTheirTitleBar) {
    area = CPosition(0, 0, 1000, 760);
    StandInTableWindow* first = open(tableRecord(530));
    first->setFrameRect(101, 120, 800, 560);
    StandInTableWindow* second = open(tableRecord(531));
    second->setFrameRect(141, 160, 800, 560);
    ASSERT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmNone);
    StandInTableWindow* added = open(tableRecord(532));
    added->setFrameRect(100, 100, 800, 560);
    manager.layouts().placeBesideOpenTables(added);
    const CPosition placed = added->getFrameRect();
    EXPECT_EQ(QPoint(placed.x, placed.y), QPoint(180, 180));
}

// A tile of one maximizes its window, whose frame the window system gives later than the tile
// records it: the arrangement holds while the window stays maximized, and a second window
// opened then is tiled beside it.
TEST_F(AppLayoutsTest, ATableMaximizedByATileOfOneKeepsTheTileForTheNextTable) {
    StandInTableWindow* only = open(tableRecord(540));
    manager.layouts().tileTables();
    ASSERT_TRUE(only->isMaximized());
    // The window system's maximized frame, not the one recorded.
    QWindow* native = only->formWindow()->qtWidget()->windowHandle();
    ASSERT_NE(native, nullptr);
    native->setGeometry(area.x, area.y, area.w / 2, area.h / 2);
    ASSERT_TRUE(only->isMaximized());
    manager.layouts().checkTablesLayout(nullptr);
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmTile);
    StandInTableWindow* added = open(tableRecord(541));
    manager.layouts().placeInTablesLayout(added);
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmTile);
    ASSERT_EQ(manager.layouts().layoutRects().size(), 2u);
    EXPECT_FALSE(only->isMaximized());
    EXPECT_TRUE(sameRect(added->getFrameRect(), manager.layouts().layoutRects()[1]));
}

TEST_F(AppLayoutsTest, ANewWindowTakesAFreeSlotOrTheTileRunsAgain) {
    for (int i = 0; i < 4; ++i)
        open(tableRecord(static_cast<std::uint32_t>(400 + i)));
    manager.layouts().tileTables();
    const std::vector<CPosition> cells = manager.layouts().layoutRects();
    // The window of slot 1 goes: a new one takes its place.
    windows.tables.erase(windows.tables.begin() + 1);
    StandInTableWindow* added = open(tableRecord(410));
    manager.layouts().placeInTablesLayout(added);
    EXPECT_TRUE(sameRect(added->getFrameRect(), cells[1]));
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmTile);
    // A fifth window: no slot is free, the tile runs again for all of them.
    StandInTableWindow* fifth = open(tableRecord(411));
    manager.layouts().placeInTablesLayout(fifth);
    EXPECT_EQ(manager.layouts().layoutRects().size(), 5u);
}

}  // namespace
