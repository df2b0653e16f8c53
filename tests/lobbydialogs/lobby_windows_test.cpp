// The lobby dialogs as the program's windows: the application manager opens them and their
// answers travel through the data model to test rooms (a lobby, and a game server for the
// tournament's add-on).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "../app/app_test_support.h"
#include "../lobby/account_links_support.h"
#include "account/login/LoginDialog.h"
#include "app/entry/ClientMain.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TournamentNavigation.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model_fixture.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournament_records.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/WebAccountDialogs.h"
#include "game/state/ClientGameState.h"
#include "handhistory/bynumber/HandNumberDialogs.h"
#include "handhistory/report/ReportSkinnableDialog.h"
#include "handhistory/window/HandHistoryDialog.h"
#include "lobby/account/PlayerAccountPanels.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/groupactivity/GroupActivitySelectionDialog.h"
#include "lobbydialogs/host/LobbyWindows.h"
#include "lobbydialogs/messagebox/SkinnableMessageBox.h"
#include "lobbydialogs/password/PasswordDialog.h"
#include "lobbydialogs/releasenotes/ReleaseNotesDialog.h"
#include "lobbydialogs/servermessage/CustomTextMessagePanel.h"
#include "lobbydialogs/waitlist/WaitListConfirmationDialog.h"
#include "protocol/records/TableInfo.h"
#include "services/settings/AppSettings.h"
#include "settings/language/LanguagePanels.h"
#include "settings/options/OptionsDialog.h"
#include "table/panels/info/TableLayoutMenuContainer.h"
#include "table/panels/money/QuestionDialog.h"
#include "table/window/TableDialog.h"
#include "table/window/TableReplayDialog.h"
#include "table/window/TableRoundUpdate.h"
#include "table/window/TableServerMessages.h"
#include "table/window/TableTournamentMessages.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tournaments/jackpot/JackpotPanels.h"
#include "tournaments/lobbywindow/CombinedLobby.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;
namespace forms = Zevaz::forms;

// Message type numbers as the test rooms see them in typeId(). selectsOf() filters the received
// messages by the first; the others are waited for with waitForType(), and the group activity's
// also gets a handler through answerResult().
constexpr int mtSelectTable = 9;
constexpr int mtRebuyRequest = 176;
constexpr int mtTournamentPlayerCommand = 183;
constexpr int mtSetPersonalGroupActivity = 452;

// The visible top-level window of that dialog class, or null.
template <class Dialog>
Dialog* openDialog() {
    // Walks the application's top-level widgets and returns the first match, so with two visible
    // windows of one class the caller gets whichever Qt lists first. The tests use it both to find
    // a window and, by waiting for null, to see it go.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed dialog may still exist for a while as a hidden widget. Skipping it here means
        // that null says "not on screen", not "already destroyed"; the tests that care about
        // destruction count liveDialogs() instead.
        if (!widget->isVisible())
            continue;
        if (auto* dialog = dynamic_cast<Dialog*>(Zevaz::scl::IWindow::fromQObject(widget)))
            return dialog;
    }
    return nullptr;
}

// A plain box of the control library shown over the windows, or null.
QMessageBox* visibleBox() {
    // Looks for Qt's own QMessageBox. The skinned boxes have a dialog class of their own,
    // CSkinnableMessageBoxDialog, and are found with openDialog().
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Makes the room answer requests of the type with an mtResult carrying the code. The handler runs
// long after this function has returned, so it captures the code by value. srcMsgId repeats the
// request's id, which ties the answer to the request it belongs to.
void answerResult(CTestRoom& room, int type, std::int32_t code) {
    room.setHandler(type, [code](CTestRoom& r, CTestRoom::Session s, const CMessage& request) {
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::srcMsgId, request.id());
        result->set(keys::Result::resultCode, code);
        r.send(s, *result);
    });
}

// The manager with the lobby dialogs as its windows, configured and logged in.
class LobbyWindowsTest : public ::testing::Test {
protected:
    // The order matters: the room has its handlers before the manager starts, the pump runs before
    // the first wait, and the login is requested once the model is configured. A test body
    // therefore starts with alice's account already seen. A failed ASSERT here skips the body, but
    // gtest still runs TearDown, so stopApp() can also meet a manager that did not get through its
    // start.
    void SetUp() override {
        vztest::serveLobby(lobby);
        Zevaz::cc::appManagerInstance = &manager;
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] { return manager.session().accountSeen(); }));
    }
    // The global pointer is cleared after stopApp(), so code that runs during the stop can still
    // reach the manager through it. It must be cleared before the fixture is destroyed, or it
    // would point to a dead manager.
    void TearDown() override {
        manager.stopApp();
        Zevaz::cc::appManagerInstance = nullptr;
    }

    // Puts a nine-seat table in the store and hands back the record. A test may change its copy
    // and apply it again under the same id, as the tournament tests do to set the tour field; the
    // copy alone changes nothing in the store.
    Zevaz::CTableInfo addTable(std::uint32_t id, std::uint32_t flags = 0) {
        Zevaz::CTableInfo table;
        table.tableId = id;
        table.name = "Lighthouse";
        table.tableFlags = flags;
        table.seats = 9;
        manager.dataModel()->tablesStore().applyTableInfo(table);
        return table;
    }
    // The messages of the type the room received for the table, in order.
    std::vector<std::shared_ptr<const CMessage>> selectsOf(std::uint32_t tableId) const {
        // An empty result means that the room has not received such a message yet, so tests poll
        // for a non-empty one and then count. The type is compared before the table id is read, so
        // the SelectTable key is applied to messages of its own type and no others.
        std::vector<std::shared_ptr<const CMessage>> found;
        for (const auto& received : lobby.received())
            if (received.message->typeId() == mtSelectTable &&
                received.message->get(keys::SelectTable::tableId) == tableId)
                found.push_back(received.message);
        return found;
    }

    // The declaration order is the construction order: the installation needs the room's port, and
    // the manager needs the address of the windows and the installation's folders. Destruction
    // runs backwards, so the manager goes first, while what it was given still exists.
    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    forms::CLobbyWindows windows;
    Zevaz::cc::CAppManager manager{&windows, &windows, installation.folders()};
};

TEST_F(LobbyWindowsTest, TheLobbyDialogsReachTheRunningManager) {
    ASSERT_EQ(forms::lobbyDialogsHost(), &windows);
    EXPECT_TRUE(windows.showLoginMessage());
    // Set through the windows object and read back from the manager's game options, which shows
    // that both work on one setting.
    windows.setShowLoginMessage(false);
    EXPECT_FALSE(manager.gameOptions().isShowLoginMessage());
    windows.logout();
    EXPECT_EQ(lobby.waitForType(Zevaz::cdm::mtLogout).size(), 1u);
}

TEST_F(LobbyWindowsTest, TheLoginDialogHasTheLanguageButtonAndItsList) {
    // Installed before the dialog is made, which then offers the button through languagePanel().
    // The maker is kept outside the fixture, so it has to be taken out again before this test's
    // manager goes.
    Zevaz::main::installLoginLanguageButton(manager);
    forms::CLoginDialog login(manager.dataModel(), manager.notificationPump(),
                              &manager.dataModel()->serverInfos(), manager.session(),
                              manager.windowFactory(), false, false);
    // The dialog lives on the stack and ends with the test body. If it also deleted itself on
    // closing, it would be destroyed twice.
    login.setDeleteWhenFinished(false);
    login.createTopLevel(nullptr);
    login.show(true);
    auto* button = dynamic_cast<forms::ILanguageButtonPanel*>(login.languagePanel());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->languageButton().window().text(), "English");
    button->languageButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return button->openList() != nullptr; }));
    vztest::settle();
    const QString shots = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(shots);
    EXPECT_TRUE(login.qtWidget()->grab().toImage().save(shots + "/login_dialog_languages.png"));
    // Logging in closes the open list first.
    login.userNameEdit().window().setText("bob");
    login.passwordEdit().window().setText("pw");
    // The click starts a login with the open list still up, which is the case under test. The wait
    // that follows asks the button panel for its list and not the dialog for the login's outcome,
    // so the test does not depend on bob being accepted.
    login.loginButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return button->openList() == nullptr; }));
    login.closeForm(0);
    // Takes the maker out again: it would otherwise stay in place for login dialogs made by tests
    // that run later, when this manager no longer exists.
    forms::setLoginLanguagePanelMaker(nullptr);
}

TEST_F(LobbyWindowsTest, EachGameReportOpensAReportWindowOfItsOwn) {
    // Counts live report windows by a piece of their HTML, not just by class, so the test can tell
    // two windows with one text from two windows with different texts.
    const auto reportsShown = [](const char* html) {
        int count = 0;
        for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
            if (auto* report = dynamic_cast<forms::CReportSkinnableDialog*>(dialog))
                count += std::string(report->html().c_str()).find(html) != std::string::npos;
        return count;
    };
    // The first and third reports are the same on purpose. Three pushes must end as two windows
    // for hand 4711 and one for hand 4712; if a window were reused for an equal report, the first
    // count would stop at 1.
    for (const char* html : {"<p>hand 4711</p>", "<p>hand 4712</p>", "<p>hand 4711</p>"}) {
        // The message type comes from the key of the field that is set next, so the two cannot
        // disagree.
        auto report = CTestRoom::make(keys::GameReport::html.typeId);
        report->set(keys::GameReport::html, html);
        lobby.push(*report);
    }
    ASSERT_TRUE(vztest::processUntil(
        [&] { return reportsShown("hand 4711") == 2 && reportsShown("hand 4712") == 1; }));
    // Goes over a copy of the list of live dialogs, because closing a dialog can take it out of
    // the list, and changing a container while iterating over it would invalidate the loop.
    for (Zevaz::gui::IZevazDialog* dialog :
         std::vector<Zevaz::gui::IZevazDialog*>(Zevaz::gui::IZevazDialog::liveDialogs().begin(),
                                                Zevaz::gui::IZevazDialog::liveDialogs().end()))
        if (auto* report = dynamic_cast<forms::CReportSkinnableDialog*>(dialog))
            report->closeForm(0);
    // The condition is never true, so this just runs the event loop for the given 100 ms. It lets
    // the closed windows finish before TearDown stops the manager.
    vztest::processUntil([] { return false; }, std::chrono::milliseconds(100));
}

TEST_F(LobbyWindowsTest, TheLobbysCommandsOpenTheirWindows) {
    forms::CMainLobby mainLobby(manager);
    // A command number that opens no window is reported with false. This makes the true results
    // below meaningful: the function does not simply accept whatever it is given.
    EXPECT_FALSE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40999));
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40196));
    // There is one options dialog at a time. The pointer taken here is used for the three commands
    // that follow, which must switch the page of this same window: 40125 to the themes, 40168 to
    // seating, 40170 to the bet slider.
    forms::COptionsDialog* options = forms::COptionsDialog::instance();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->tabGroup().checkedId(), forms::COptionsDialog::kTableSettings);
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40125));
    EXPECT_EQ(options->tabGroup().checkedId(), forms::COptionsDialog::kTableThemes);
    // The base skin lays quick seating out only as the options' page.
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40168));
    EXPECT_EQ(options->tabGroup().checkedId(), forms::COptionsDialog::kSeatingAndAutoRebuy);
    // And the bet slider's presets as well.
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40170));
    EXPECT_EQ(options->tabGroup().checkedId(), forms::COptionsDialog::kRatesSlider);
    options->closeForm(0);
    // The instance is asked for again instead of using the pointer from above. If closing has
    // already freed the dialog and instance() gives null, the delete does nothing.
    delete forms::COptionsDialog::instance();
    // The player's tournaments: a window of its own, brought forward when open again.
    const auto myTournamentsOpen = [] {
        // Counted by layout path, since the window is reached here just as a live dialog of the
        // framework. The loop does not test visibility, so a window that is closed but not yet
        // destroyed still counts.
        int open = 0;
        for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
            open += dialog->getLayoutPath() == "/mytournaments" ? 1 : 0;
        return open;
    };
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40148));
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40148));
    EXPECT_EQ(myTournamentsOpen(), 1);
    // Closed before the manager goes: a window left open would outlive what it shows.
    std::vector<Zevaz::gui::IZevazDialog*> open;
    // Collected first and closed in a second loop, so that the list of live dialogs is not changed
    // while it is being walked.
    for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
        if (dialog->getLayoutPath() == "/mytournaments")
            open.push_back(dialog);
    for (Zevaz::gui::IZevazDialog* dialog : open)
        Zevaz::gui::toForm(dialog)->closeForm(0);
    vztest::processUntil([&] { return myTournamentsOpen() == 0; });
}

// Two-factor settings: the room's page in a modal window over the lobby, laid out by the base
// skin; the command returns once the page is closed.
TEST_F(LobbyWindowsTest, TheTwoFactorSettingsCommandRunsTheRoomsPageModally) {
    forms::CMainLobby mainLobby(manager);
    mainLobby.createTopLevel(nullptr);
    ASSERT_TRUE(mainLobby.isCreated());
    // The command relies on the skin having a layout under this path. Checking it first separates
    // a skin without the page from a command that fails to open it.
    ASSERT_TRUE(mainLobby.getResLoader().hasNode("/tfa_settings"));
    const auto settingsPage = []() -> Zevaz::gui::IZevazDialog* {
        for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
            if (dialog->getLayoutPath() == "/tfa_settings")
                return dialog;
        return nullptr;
    };
    // Closed by the program, and by the player's Escape as every other window of the program.
    const struct {
        // Names the way of closing in SCOPED_TRACE, so a failure in the shared loop below tells
        // which of the two it belongs to.
        const char* how;
        std::function<void(Zevaz::gui::IZevazDialog*)> close;
    } closings[] = {
        {"closed", [](Zevaz::gui::IZevazDialog* page) { Zevaz::gui::toForm(page)->closeForm(0); }},
        {"Escape",
         [](Zevaz::gui::IZevazDialog* page) {
             QWidget* window = Zevaz::gui::toForm(page)->formWindow()->qtWidget();
             // The key goes where a real one would go: to the focused widget if that lies inside
             // the page's window. With no focus, focus elsewhere, or focus on the window itself
             // (isAncestorOf() is false for the same widget), it goes to the window.
             QWidget* focused = QApplication::focusWidget();
             // The event may live on the stack because sendEvent() delivers it before returning
             // and does not take ownership. postEvent() would need one from the heap.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(focused && window->isAncestorOf(focused) ? focused : window,
                                     &press);
         }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        bool shown = false;
        QTimer watch;
        // The command below does not return while the page is open, so the page has to be closed
        // from inside its modal event loop. This timer keeps firing there, notes that the page was
        // seen and closes it.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (Zevaz::gui::IZevazDialog* page = settingsPage()) {
                shown = true;
                closing.close(page);
            }
        });
        watch.start(20);
        EXPECT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40199));
        watch.stop();
        // The two checks belong together: the flag proves that the page did come up during the
        // call, and the null that it was gone by the time the command returned. A command that
        // opened nothing would pass the second check alone.
        EXPECT_TRUE(shown);
        EXPECT_EQ(settingsPage(), nullptr);
    }
    mainLobby.closeForm(-1);
}

// The connection state dialog shows the game server's line for the shown tables' game type.
TEST_F(LobbyWindowsTest, TheConnectionStateDialogGetsTheShownTablesGameType) {
    forms::CMainLobby mainLobby(manager);
    mainLobby.createTopLevel(nullptr);
    ASSERT_TRUE(mainLobby.isCreated());
    // Clicks the tab and expects the letter that the connection state dialog is given: 'H' on tab
    // 1 and 0 on tabs 32 and 33. Tab 1 comes again at the end to show that the letter returns
    // after tabs without one.
    const struct {
        int tab;
        std::int32_t letter;
    } cases[] = {{1, 'H'}, {32, 0}, {33, 0}, {1, 'H'}};
    for (const auto& c : cases) {
        mainLobby.tabs().gameTypeTab(c.tab)->click();
        EXPECT_EQ(Zevaz::main::connectionStateLetter(mainLobby), c.letter) << c.tab;
    }
    // The settings live outside the fixture, so the key is removed to keep the tabs clicked here
    // from influencing a later test.
    Zevaz::cc::CAppSettings().remove("Lobby/GameType");
    mainLobby.closeForm(-1);
}

// "Create account" runs the registration page; "Forgot password" opens the restore page with
// the nick and the reset mode among its parameters.
TEST_F(LobbyWindowsTest, CreateAccountAndForgotPasswordOpenTheirPages) {
    forms::CMainLobby mainLobby(manager);
    mainLobby.createTopLevel(nullptr);
    ASSERT_TRUE(mainLobby.isCreated());
    bool registrationShown = false;
    QTimer watch;
    // The registration page runs modally inside the command, so a timer has to find and close it.
    // The restore page further down is different: its call returns with the page still open, and
    // the test can examine it directly.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* page = openDialog<forms::CNewAccountHTMLDialog>()) {
            registrationShown = true;
            page->closeForm(0);
        }
    });
    watch.start(20);
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40102));
    watch.stop();
    EXPECT_TRUE(registrationShown);

    windows.showForgotPasswordPage(manager.dataModel(), manager.notificationPump(), &mainLobby,
                                   "bob", true);
    Zevaz::gui::IZevazDialog* restore = nullptr;
    // Found by its layout path first and cast afterwards, so a missing page and a page of another
    // class fail at different checks.
    for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
        if (dialog->getLayoutPath() == "/restore-password")
            restore = dialog;
    ASSERT_NE(restore, nullptr);
    auto* page = dynamic_cast<forms::CWidgetBanneredDialog*>(restore);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // Vectors compare element by element, so the order of the parameters is checked as well as
    // their values. The nick is the "bob" passed above, mode "1" comes from the true passed after
    // it, and lang follows the current language of the texts instead of a fixed one.
    const std::vector<std::pair<CStringUtf8, CStringUtf8>> expected = {
        {"lang", globalStrings().currentQualifier()},
        {"aff", ""},
        {"widget-forgot-password[nick]", "bob"},
        {"widget-forgot-password[mode]", "1"}};
    EXPECT_EQ(page->banner()->urlParameters(), expected);
    page->closeForm(0);
    vztest::processUntil([] { return false; }, std::chrono::milliseconds(50));
}

TEST_F(LobbyWindowsTest, TheServersTextForTheLobbyComesInTheLobbysOwnMessagePanel) {
    forms::CMainLobby mainLobby(manager);
    // The makers are handed over before the window is created. The message panel read back through
    // placedPanels() further down depends on them.
    mainLobby.placedPanels().setMakers(Zevaz::main::lobbyPanelMakers(mainLobby, manager));
    mainLobby.createTopLevel(nullptr);
    ASSERT_TRUE(mainLobby.isCreated());
    // The flags pack two things into one number: the audience in the high bits (0x10000 for the
    // lobby, 0x20000 for the tables) and the display time in seconds in the low ones. For example
    // 0x10000 | 7 is 0x10007, a message for the lobby shown for 7 seconds.
    const auto post = [&](std::int32_t flags, const char* text) {
        auto message = std::make_unique<Zevaz::cdm::CNotification>(72);
        message->setIntParam(flags);
        message->setTag(text);
        manager.dataModel()->postNotification(std::move(message));
    };
    // Asks the lobby anew each time instead of keeping a pointer, because the panel is replaced
    // and destroyed in the course of the test. It gives null while the lobby has no text panel.
    const auto shown = [&mainLobby] {
        return dynamic_cast<forms::ICustomTextMessagePanel*>(mainLobby.placedPanels().customText());
    };
    // Counts the panels that exist, whether or not the lobby still knows them. A replaced panel
    // that was merely forgotten by the lobby would show up here as a count of 2.
    const auto panelsAlive = [] {
        int alive = 0;
        for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
            alive += dynamic_cast<forms::ICustomTextMessagePanel*>(dialog) != nullptr;
        return alive;
    };
    // Only the lobby's audience: a message for the tables alone leaves the lobby as it is.
    post(0x20000 | 5, "For the tables");
    post(0x10000 | 7, "For the lobby");
    ASSERT_TRUE(vztest::processUntil([&] { return shown() != nullptr; }));
    EXPECT_EQ(shown()->text(), "For the lobby");
    EXPECT_EQ(shown()->secondsLeft(), 7);
    EXPECT_TRUE(shown()->textStatic().window().isVisible());
    EXPECT_EQ(panelsAlive(), 1);
    // A newer message replaces the shown one; a display time of 0 stands for the default.
    post(0x10000, "Newer");
    // The first half of the condition guards the moments in which the lobby may have no panel;
    // without it the text would be read through a null pointer.
    ASSERT_TRUE(vztest::processUntil([&] { return shown() && shown()->text() == "Newer"; }));
    EXPECT_EQ(shown()->secondsLeft(), forms::ICustomTextMessagePanel::kDefaultSeconds);
    EXPECT_EQ(panelsAlive(), 1);
    // Its close button ends it and the lobby forgets it.
    shown()->closeButton().click();
    ASSERT_TRUE(
        vztest::processUntil([&] { return mainLobby.placedPanels().customText() == nullptr; }));
    // Being forgotten by the lobby and being destroyed are two events, so they are waited for
    // separately.
    ASSERT_TRUE(vztest::processUntil([&] { return panelsAlive() == 0; }));
}

TEST_F(LobbyWindowsTest, TheHandHistoryAndAHandByItsNumberFromTheLobbysCommands) {
    forms::CMainLobby mainLobby(manager);
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40118));
    auto* history = openDialog<forms::CHandHistoryDialog>();
    ASSERT_NE(history, nullptr);
    history->requestButton().click();  // the base skin has one: nothing is asked before
    EXPECT_FALSE(lobby.waitForType(138).empty());
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40118));
    EXPECT_EQ(openDialog<forms::CHandHistoryDialog>(), history) << "one window, brought forward";
    history->closeForm(0);

    // The skinned question runs modally; the number typed asks the room for that hand's report.
    Zevaz::cc::CAppSettings().remove("LastGameID");
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // The timer also fires before the question is up and simply tries again 20 ms later. It is
        // stopped before the button is clicked, so a later tick cannot answer a second time.
        if (auto* question = openDialog<forms::CHandNumberDialog>()) {
            answer.stop();
            question->numberEdit().window().setText("4711");
            question->searchButton().click();
        }
    });
    answer.start(20);
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40115));
    // The text "4711" typed into the edit must arrive as the number 4711, and in a single request.
    const auto asked = lobby.waitForType(43);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message->get(keys::GetGameReport::gameId), 4711u);
    // Removed before and after the question: a number left by an earlier run cannot reach this
    // test, and the one typed here cannot reach the next.
    Zevaz::cc::CAppSettings().remove("LastGameID");
}

TEST_F(LobbyWindowsTest, TheLobbysAccountPageOpensTheProgramsHandHistoryWindow) {
    // Gives the account page its way to the program's hand history window. The opener is a static
    // of the panel class and outlives the fixture, hence the reset at the end of the test.
    Zevaz::main::installHandHistoryOpener(manager);
    {
        forms::CPlayerAccountNavControllerPanel nav(vztest::accountLinks(manager));
        nav.setDeleteWhenFinished(false);
        nav.createTopLevel(nullptr);
        nav.show(true);
        // The page is taken from the navigation panel, which keeps owning it. The inner block ends
        // the panel, and with it the page, before the opener is cleared.
        auto* page = dynamic_cast<forms::CPlayerAccountPanel*>(nav.topPanel());
        ASSERT_NE(page, nullptr);
        page->handHistoryButton().click();
        ASSERT_TRUE(vztest::processUntil(
            [] { return openDialog<forms::CHandHistoryDialog>() != nullptr; }));
        auto* history = openDialog<forms::CHandHistoryDialog>();
        // Again from the page: the same window, brought forward.
        page->handHistoryButton().click();
        // Nothing visible is expected to change, so there is no condition to wait for. The 50 ms
        // give a wrongly opened second window the time to appear.
        vztest::processUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(openDialog<forms::CHandHistoryDialog>(), history);
        history->closeForm(0);
    }
    forms::CPlayerAccountPanel::setHandHistoryOpener(nullptr);
}

TEST_F(LobbyWindowsTest, ReleaseNotesOpenInTheirOwnWindowUntilClosed) {
    windows.showReleaseNotes(manager.dataModel(), manager.notificationPump(), nullptr,
                             "<p>Faster tables</p>");
    forms::CReleaseNotesDialog* notes = openDialog<forms::CReleaseNotesDialog>();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->notes(), "<p>Faster tables</p>");
    notes->closeForm(0);  // frees itself
    // The wait asks for a visible window of the class and does not touch the notes pointer, which
    // may be dangling once closeForm() has been called.
    ASSERT_TRUE(
        vztest::processUntil([&] { return openDialog<forms::CReleaseNotesDialog>() == nullptr; }));
}

TEST_F(LobbyWindowsTest, AReservedSeatAcceptedWithYesSubscribesTheTable) {
    // The table has to be in the store before the notification arrives: the question names it
    // "Lighthouse", and the notification itself carries just the id.
    addTable(4242);
    auto reserved =
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntTableSeatReserved, 4242u);
    reserved->setIntParam(3);
    reserved->setUintParamNamed("playerEntryIdx", 0);
    reserved->setIntParamNamed("timeout", 30);
    manager.dataModel()->postNotification(std::move(reserved));

    forms::CWaitListConfirmationDialog* question = nullptr;
    // The assignment inside the condition keeps the dialog that ended the wait, so it need not be
    // looked up again. The variable is null until the question is visible.
    ASSERT_TRUE(vztest::processUntil(
        [&] { return (question = openDialog<forms::CWaitListConfirmationDialog>()) != nullptr; }));
    EXPECT_EQ(vztest::shownText(question->infoStatic()),
              "A seat is waiting for you at Lighthouse. Take it?");
    question->okButton().click();
    // The answer goes round the data model's queue to the manager, which takes the table.
    ASSERT_TRUE(vztest::processUntil([&] { return !selectsOf(4242).empty(); }));
    EXPECT_EQ(openDialog<forms::CWaitListConfirmationDialog>(), nullptr);
}

TEST_F(LobbyWindowsTest, ATableOpensInThePokerTableWindow) {
    const Zevaz::CTableInfo table = addTable(4243);
    Zevaz::gui::IZevazDialog* window =
        manager.openTableWindow(table, 0, true, -1, nullptr, nullptr, false);
    ASSERT_NE(window, nullptr);
    auto* poker = dynamic_cast<forms::CTableDialog*>(window);
    ASSERT_NE(poker, nullptr);
    EXPECT_EQ(openDialog<forms::CTableDialog>(), poker);
    // Compares the complete list, so a second table window opened by mistake would fail here too.
    EXPECT_EQ(manager.tableWindows().openTableIds(false), std::vector<std::uint32_t>{4243});
    poker->closeForm(0);
    // A window leaves the manager's list some time after closeForm(), not necessarily within it.
    // The tests with tables wait for the empty list, so TearDown does not stop the manager with a
    // table still closing.
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));
}

// A picked casino game opens in a window of the shipped table skin that is arranged with the
// tables: it carries their layout button, named as at a table.
TEST_F(LobbyWindowsTest, ACasinoGameWindowHasTheTablesLayoutMenu) {
    // openCasinoGame() returns the general dialog type. The cast also covers a failed opening,
    // since dynamic_cast of null is null and the ASSERT then ends the test.
    auto* game =
        dynamic_cast<forms::CCasinoGameHTMLDialog*>(manager.openCasinoGame("7", "Sun", false));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isCreated());
    auto* layouts = dynamic_cast<forms::CTableLayoutMenuContainer*>(game->layoutMenu());
    ASSERT_NE(layouts, nullptr);
    ASSERT_TRUE(layouts->layoutButton().window().isCreated());
    CStringUtf8 name;
    layouts->layoutButton().window().getText(name);
    EXPECT_FALSE(name.isEmpty());
    // The menu is built on request, so its items are looked up after this call.
    layouts->buildMenu();
    EXPECT_NE(layouts->menu().findItem(forms::kTileCommand), nullptr);
    game->leaveButton().click();
    EXPECT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().countGameWindows(false) == 0; }));
}

// The table's "Previous: #..." link opens the replay of that hand.
TEST_F(LobbyWindowsTest, ThePreviousHandLinkOpensThatHandsReplay) {
    const Zevaz::CTableInfo table = addTable(4245);
    auto* poker = dynamic_cast<forms::CTableDialog*>(
        manager.openTableWindow(table, 0, true, -1, nullptr, nullptr, false));
    ASSERT_NE(poker, nullptr);
    // Two hands are recorded for the table and the drawn state below is in hand 601, so the
    // previous hand works out as 600. With one hand recorded there would be nothing to go back to.
    manager.dataModel()->tablesStore().addGameKey(4245, 600, 0);
    manager.dataModel()->tablesStore().addGameKey(4245, 601, 0);
    auto state = std::make_shared<Zevaz::CClientGameState>(9);
    state->tableId = 4245;
    state->gameId = 601;
    poker->gameData()->drawingState = state;
    ASSERT_EQ(poker->gameData()->previousHandGameId(), 600u);
    EXPECT_TRUE(poker->onHyperLinkClicked(&poker->previousHandLink()));
    // The replay is looked up in the manager's dialogs under its key, without opening one, so the
    // check fails if the link did nothing.
    auto* replay = dynamic_cast<forms::CTableReplayDialog*>(manager.appDialogs().findZevazDialog(
        Zevaz::cc::makeTableDialogKey(false, 4245, true, 0), false));
    ASSERT_NE(replay, nullptr);
    replay->closeForm(0);
    poker->closeForm(0);
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));
}

TEST_F(LobbyWindowsTest, APlayerFlagFromTheSeatMenuTurnsOnceInTheWindowAndTheProgram) {
    const Zevaz::CTableInfo table = addTable(4244);
    auto* poker = dynamic_cast<forms::CTableDialog*>(
        manager.openTableWindow(table, 0, true, -1, nullptr, nullptr, false));
    ASSERT_NE(poker, nullptr);
    auto state = std::make_shared<Zevaz::CClientGameState>(9);
    state->tableId = 4244;
    // The menu command below names a seat, while the flag is kept by player id. Seat 3 therefore
    // needs an occupant, and the flag is then read for id 77.
    state->seats[3].id = 77;
    state->seats[3].nk = "Chatty";
    poker->gameData()->drawingState = state;
    using Zevaz::gui::plBlockPlayerChatMessages;
    // The program passes the new value on to its open windows: both agree after each turn.
    for (const bool expected : {true, false, true}) {
        poker->contextMenu()->run(forms::CPokerPlayDialog::kMenuBlockChat, 3);
        EXPECT_EQ(manager.gameOptions().playerFlag(plBlockPlayerChatMessages, 77), expected);
        EXPECT_EQ(poker->playerFlag(plBlockPlayerChatMessages, 77), expected);
    }
    // The loop ends with the flag set, so a fourth turn switches it off and leaves nothing blocked
    // for player 77.
    poker->contextMenu()->run(forms::CPokerPlayDialog::kMenuBlockChat, 3);
    poker->closeForm(0);
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));
}

// The seat menu's favourite seat: the program keeps it per table size and sends it to the
// room, the view turns it to where the player sits, choosing it again clears it (the bottom
// seat of a 9-seat table then), and a window where the player sits turns to it once.
TEST_F(LobbyWindowsTest, TheFavouriteSeatTurnsTheViewAndTheRoomKeepsIt) {
    using P = forms::CPokerPlayDialog;
    // Opens a table with alice in the given seat. The seat counts as hers because it holds the
    // current player's id and clientIdx points to it. A window that did not open is returned as
    // null for the caller's ASSERT.
    const auto openSeated = [&](std::uint32_t tableId, std::uint32_t clientSeat) {
        auto* poker = dynamic_cast<forms::CTableDialog*>(
            manager.openTableWindow(addTable(tableId), 0, true, -1, nullptr, nullptr, false));
        if (!poker)
            return poker;
        // A layout that leaves the player's place to the view.
        poker->graphicsData()->preferredClientPlace = -1;
        auto state = std::make_shared<Zevaz::CClientGameState>(9);
        state->tableId = tableId;
        state->clientIdx = clientSeat;
        state->seats[clientSeat].id = manager.dataModel()->currentPlayerId();
        state->seats[clientSeat].nk = "alice";
        poker->gameData()->drawingState = state;
        return poker;
    };
    auto* poker = openSeated(4245, 2);
    ASSERT_NE(poker, nullptr);
    // The player sits in seat 2 and the rotation is the wanted place minus that seat. Choosing 6
    // gives 6 - 2 = 4. Choosing 6 again clears the favourite (255 stands for none), and the view
    // falls back to the bottom place 4, so 4 - 2 = 2. Choosing 1 gives 1 - 2 = -1.
    const struct {
        std::uint32_t viewSeat;
        std::uint32_t favorite;
        int rotation;
    } choices[] = {{6, 6, 4}, {6, 255, 2}, {1, 1, -1}};
    for (const auto& c : choices) {
        poker->contextMenu()->run(P::kMenuFavoriteSeat, c.viewSeat);
        EXPECT_EQ(manager.gameOptions().favoriteSeats().favoriteSeat(9), c.favorite) << c.viewSeat;
        EXPECT_EQ(poker->graphicsData()->seatRotation, c.rotation) << c.viewSeat;
    }
    std::vector<std::string> sent;
    // The whole list of received messages is scanned again at each check, so the collected values
    // are cleared first; otherwise the same option would be counted repeatedly. Three choices were
    // made, so at least three values are due.
    EXPECT_TRUE(lobby.waitFor([&] {
        sent.clear();
        for (const auto& received : lobby.received())
            if (received.message->typeId() == 385)
                for (const auto& [given, option] :
                     received.message->get(keys::CustomOptionsQuery::optionsList))
                    if (option.key == "FavoriteSeat")
                        sent.push_back(option.value.c_str());
        return sent.size() >= 3;
    }));
    // The value pairs the table size with the seat: favourite seat 1 at tables of 9. It is the
    // last of the three choices, so the room ends up with the current one.
    EXPECT_EQ(sent.back(), "9:1");
    poker->closeForm(-1);  // seated: no leave question
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));

    // Favourite seat 1 is still kept from the first table. With the player in seat 5 here, the
    // first update turns the view by 1 - 5 = -4 without a menu command.
    auto* next = openSeated(4246, 5);
    ASSERT_NE(next, nullptr);
    next->roundUpdate().update();
    EXPECT_EQ(next->graphicsData()->seatRotation, 1 - 5);
    next->setSeatRotation(0);  // the player turned the view himself
    // A second update must leave the player's own turning alone. If it applied the favourite
    // again, the rotation would jump back to -4.
    next->roundUpdate().update();
    EXPECT_EQ(next->graphicsData()->seatRotation, 0);
    next->closeForm(-1);
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));
}

TEST_F(LobbyWindowsTest, AJackpotTableShowsTheJackpotsItPlaysForInItsStrip) {
    // Sets the factory that builds the strip for table windows, before the table is opened. It is
    // a static of the window class, so the test clears it at the end.
    Zevaz::main::installTableJackpotStrip();
    Zevaz::cdm::CLobbyStats stats;
    stats.badBeatJackpot = 1250000;
    stats.monteCarloBoardJackpot = 40000;  // a jackpot the table does not play for
    stats.smartJackpot = 730000;
    manager.dataModel()->session().setStats(stats, {}, 0);
    // The two flags are for the bad beat and the smart jackpot. All three amounts in the
    // statistics are above zero, so it must be the table's flags, not an empty amount, that keep
    // the board jackpot out of the strip.
    const Zevaz::CTableInfo table = addTable(4244, 0x8 | 0x1000);
    auto* poker = dynamic_cast<forms::CTableDialog*>(
        manager.openTableWindow(table, 0, true, -1, nullptr, nullptr, false));
    ASSERT_NE(poker, nullptr);
    auto* strip = dynamic_cast<forms::IJackPotContainerPanel*>(poker->notices().jackpotPanel());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->currentKind(), 0);
    // The strip slides, so the test waits until it is both visible and at rest before it clicks on
    // or measures anything.
    ASSERT_TRUE(vztest::processUntil([&] {
        return strip->panel().panelForm().formWindow()->isVisible() && !strip->isAnimating();
    }));
    // Forward skips the Monte Carlo board jackpot: the table is not in it.
    strip->forwardButton().click();
    // Kind 0 was shown first; going forward lands on 2 because kind 1 is the jackpot this table
    // does not take part in.
    EXPECT_EQ(strip->currentKind(), 2);
    ASSERT_TRUE(vztest::processUntil([&] { return !strip->isAnimating(); }));
    // The strip's parts lie inside it.
    QWidget* shownStrip = strip->panel().panelForm().formWindow()->qtWidget();
    for (QWidget* part : shownStrip->findChildren<QWidget*>()) {
        // geometry() is relative to a widget's parent, so it can be compared with the strip's
        // rectangle for direct children and no deeper ones. Hidden parts are left out.
        if (part->isVisible() && part->parentWidget() == shownStrip) {
            EXPECT_TRUE(shownStrip->rect().contains(part->geometry()))
                << part->metaObject()->className();
        }
    }
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(poker->qtWidget()->grab().toImage().save(dir + "/table_jackpot_strip.png"));
    poker->closeForm(0);
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));
    forms::CPokerPlayDialog::setJackpotPanelFactory(nullptr);
}

TEST_F(LobbyWindowsTest, AServerTextForTheTablesShowsOverTheTableWindow) {
    const Zevaz::CTableInfo table = addTable(4244);
    auto* poker = dynamic_cast<forms::CTableDialog*>(
        manager.openTableWindow(table, 0, true, -1, nullptr, nullptr, false));
    ASSERT_NE(poker, nullptr);
    // Same flags as in the lobby's panel test, with the table's id added: 0x20000 | 12 is a
    // message for the tables shown for 12 seconds.
    const auto post = [&](std::int32_t flags, std::uint32_t tableId, const char* text) {
        auto message = std::make_unique<Zevaz::cdm::CNotification>(72, tableId);
        message->setIntParam(flags);
        message->setTag(text);
        manager.dataModel()->postNotification(std::move(message));
    };
    // Posted first and for a table that has no window here. The panel must come up with the second
    // text, which shows that the id is compared and not just the audience.
    post(0x20000 | 12, 4245, "Another table's");
    post(0x20000 | 12, 4244, "Cards are being shuffled");
    const auto shown = [&] {
        return dynamic_cast<forms::ICustomTextMessagePanel*>(poker->serverMessages().panel());
    };
    ASSERT_TRUE(vztest::processUntil([&] { return shown() != nullptr; }));
    EXPECT_EQ(shown()->text(), "Cards are being shuffled");
    EXPECT_EQ(shown()->secondsLeft(), 12);
    // Laid out by the table's skin, inside the table window.
    EXPECT_TRUE(shown()->panel().panelForm().formWindow()->isCreated());
    // It slides in from the top edge to its place.
    vztest::processUntil(
        [&] { return shown()->panel().panelForm().formWindow()->getFrameRect().y >= 0; });
    vztest::saveScreenshot(poker->qtWidget(), "table_server_message.png");
    poker->closeForm(0);
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));
}

TEST_F(LobbyWindowsTest, APrizeWithoutATableWindowComesInTheSkinnedTournamentBox) {
    auto result = CTestRoom::make(273);  // TournamentResultAfterLateRegistrationFinished
    // No table of tournament 900 is open, so the program has to show the box itself instead of
    // leaving it to a table window.
    result->set(keys::TournamentResultAfterLateRegistrationFinished::tournamentId, 900u);
    result->set(keys::TournamentResultAfterLateRegistrationFinished::withPrize, true);
    result->set(keys::TournamentResultAfterLateRegistrationFinished::text, "2nd place: <b>$50</b>");
    lobby.push(*result);
    forms::CSkinnableMessageBoxDialog* box = nullptr;
    ASSERT_TRUE(vztest::processUntil(
        [&] { return (box = openDialog<forms::CSkinnableMessageBoxDialog>()) != nullptr; }));
    EXPECT_EQ(box->getLayoutPath(), "/tourskinmsgbox");
    EXPECT_EQ(vztest::shownText(box->messageStatic()), "2nd place: <b>$50</b>");  // plain text
    box->okButton().click();
    ASSERT_TRUE(vztest::processUntil(
        [&] { return openDialog<forms::CSkinnableMessageBoxDialog>() == nullptr; }));
}

TEST_F(LobbyWindowsTest, APrizeForATournamentTableComesInItsWindowsSkinnedBox) {
    Zevaz::CTableInfo table = addTable(4245);
    // The tour field links the table to tournament 901. The result pushed below carries that
    // number and no table id, so this link is what leads it to the open window.
    table.tour = 901;
    manager.dataModel()->tablesStore().applyTableInfo(table);
    auto* poker = dynamic_cast<forms::CTableDialog*>(
        manager.openTableWindow(table, 0, true, -1, nullptr, nullptr, false));
    ASSERT_NE(poker, nullptr);
    auto result = CTestRoom::make(273);  // TournamentResultAfterLateRegistrationFinished
    result->set(keys::TournamentResultAfterLateRegistrationFinished::tournamentId, 901u);
    result->set(keys::TournamentResultAfterLateRegistrationFinished::withPrize, true);
    result->set(keys::TournamentResultAfterLateRegistrationFinished::text, "1st place: $90");
    lobby.push(*result);
    forms::CSkinnableMessageBoxDialog* box = nullptr;
    ASSERT_TRUE(vztest::processUntil(
        [&] { return (box = openDialog<forms::CSkinnableMessageBoxDialog>()) != nullptr; }));
    EXPECT_EQ(box->getLayoutPath(), "/tourskinmsgbox");
    EXPECT_EQ(vztest::shownText(box->messageStatic()), "1st place: $90");
    // The table window reports itself as finished while the prize box is up and stops doing so
    // once the box is answered. The box and this state have to end together.
    EXPECT_TRUE(poker->tournamentMessages().isWindowFinished());
    box->okButton().click();
    ASSERT_TRUE(
        vztest::processUntil([&] { return !poker->tournamentMessages().isWindowFinished(); }));
    poker->closeForm(0);
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.tableWindows().openTableIds(false).empty(); }));
}

// The pocket-cards prizes come in the program skin's boxes of their kind over the table: the
// keys won at a cash table, the winner at a tournament's table.
TEST_F(LobbyWindowsTest, APocketCardsPrizeComesInTheSkinsBoxOfItsKind) {
    // The tournament number goes into the table's tour field, where 0 makes it a cash table. The
    // kind goes into the notification, and the layout path tells which of the skin's two boxes was
    // used.
    const struct {
        const char* name;
        std::uint32_t tournament;
        std::int32_t kind;
        const char* tag;
        const char* layout;
        const char* shown;
    } cases[] = {
        {"cash table", 0, 1501, "a golden key", "/pocket_cards_prize_msgbox", "a golden key"},
        {"tournament table", 902, 1502, "Rosa", "/tournament_pocket_cards_prize_msgbox", "Rosa"},
    };
    // The program's own texts, as it loads them at its start.
    vztest::CScopedClientTexts texts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    std::uint32_t tableId = 4246;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is raised before use, so the cases run on tables 4247 and 4248 and the second
        // does not meet what the first left in the store.
        Zevaz::CTableInfo table = addTable(++tableId);
        table.tour = c.tournament;
        manager.dataModel()->tablesStore().applyTableInfo(table);
        auto* poker = dynamic_cast<forms::CTableDialog*>(
            manager.openTableWindow(table, 0, true, -1, nullptr, nullptr, false));
        ASSERT_NE(poker, nullptr);
        Zevaz::cdm::CNotification prize(73, tableId);
        prize.setIntParam(c.kind);
        prize.setTag(c.tag);
        // Handed straight to the window instead of through the model's queue, so the notification
        // can live on the stack for the length of the call.
        poker->onNotification(&prize);
        forms::CSkinnableMessageBoxDialog* box = nullptr;
        ASSERT_TRUE(vztest::processUntil(
            [&] { return (box = openDialog<forms::CSkinnableMessageBoxDialog>()) != nullptr; }));
        EXPECT_EQ(box->getLayoutPath(), c.layout);
        const std::string shown = vztest::shownText(box->messageStatic()).c_str();
        // Looks for the tag inside the box's text, because the text around it comes from the
        // loaded skin texts and is not part of this test.
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        box->okButton().click();
        ASSERT_TRUE(vztest::processUntil(
            [&] { return openDialog<forms::CSkinnableMessageBoxDialog>() == nullptr; }));
        poker->closeForm(0);
        ASSERT_TRUE(vztest::processUntil(
            [&] { return manager.tableWindows().openTableIds(false).empty(); }));
    }
}

TEST_F(LobbyWindowsTest, ThePasswordPromptOpensTheTableWithWhatWasTyped) {
    const Zevaz::CTableInfo table = addTable(5151, Zevaz::table_flags::kPrivate);
    // A cancelled prompt opens nothing; the typed password goes with the subscription.
    for (const char* typed : {"", "harbour-key"}) {
        SCOPED_TRACE(typed);
        const std::string password = typed;
        // openTable() does not return while the password prompt is up, so the answer is queued
        // beforehand and runs in the prompt's event loop. Capturing the password by reference
        // works because it lives until the end of this pass, after openTable() has returned.
        QTimer::singleShot(0, [&] {
            vztest::processUntil([] { return openDialog<forms::CPasswordDialog>() != nullptr; });
            forms::CPasswordDialog* prompt = openDialog<forms::CPasswordDialog>();
            ASSERT_NE(prompt, nullptr);
            if (password.empty()) {
                prompt->closeForm(0);
                return;
            }
            prompt->passwordEdit().window().setText(password.c_str());
            prompt->okButton().click();
        });
        // openTable() reports whether the table was taken: false for the cancelled prompt of the
        // first pass, true once "harbour-key" was typed in the second.
        EXPECT_EQ(manager.tableOpener().openTable(table, 0, nullptr, true), !password.empty());
    }
    ASSERT_TRUE(vztest::processUntil([&] { return !selectsOf(5151).empty(); }));
    const auto selects = selectsOf(5151);
    // Two attempts but one subscription: the cancelled prompt sent nothing to the room.
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0]->get(keys::SelectTable::password), "harbour-key");
}

TEST_F(LobbyWindowsTest, AConfirmedGroupActivityEndsTheSelectionWithOne) {
    // Set before the dialog runs, so the request meets a room that answers it. Code 0 is what the
    // dialog takes as a yes.
    answerResult(lobby, mtSetPersonalGroupActivity, 0);
    // The selection runs modally in execute() below, so this function is queued first and then
    // plays the user from inside the dialog's event loop.
    QTimer::singleShot(0, [] {
        forms::CPlayerGroupActivitySelectionDialog* dialog = nullptr;
        vztest::processUntil([&] {
            dialog = forms::CPlayerGroupActivitySelectionDialog::instance();
            // The dialog can exist before it accepts an answer. Waiting for the enabled button
            // avoids a click that a disabled one would ignore.
            return dialog && dialog->okButton().window().isEnabled();
        });
        ASSERT_NE(dialog, nullptr);
        // Index 1 is the second name passed to execute(), so the room must receive "Lighthouse".
        dialog->activityBoxes()[1]->setChecked(true, true);
        dialog->okButton().click();
        EXPECT_FALSE(dialog->isConfirmed());  // not before the server has answered
        // The server's yes brings the confirmation box; once it is answered the selection ends.
        QMessageBox* box = nullptr;
        ASSERT_TRUE(vztest::processUntil([&] { return (box = visibleBox()) != nullptr; }));
        EXPECT_TRUE(dialog->isConfirmed());
        box->done(QMessageBox::Ok);
    });
    EXPECT_TRUE(forms::CPlayerGroupActivitySelectionDialog::execute(
        manager.dataModel(), manager.notificationPump(), manager.dataModel()->accountRequests(),
        nullptr, {"Harbour", "Lighthouse"}));
    const auto sent = lobby.waitForType(mtSetPersonalGroupActivity);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::SetPersonalGroupActivity::name), "Lighthouse");
}

TEST_F(LobbyWindowsTest, TheAddOnQuestionAsksTheTournamentsServer) {
    constexpr std::uint32_t kTournament = 900;
    constexpr std::uint32_t kServerId = 9;
    CTestRoom game;
    // This second room stands for the game server. It needs a login handler of its own, since
    // serveLobby() was applied to the lobby room alone.
    game.setHandler(Zevaz::cdm::mtLogin,
                    [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                        vztest::acceptLogin(room, session, login);
                    });
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The server's record and the tournament's details share the id 9. That is how the model finds
    // the server for tournament 900 when the question has to send its answer.
    model.serverInfos().update(vztest::gameServerInfo(kServerId, game), "game",
                               vztest::roomAddress(game));
    model.tournamentsStore().applyTournamentDetails(
        vztest::detailedTournament(kTournament, 'R', kServerId));
    Zevaz::cdm::CServerRef server(model.serverManager().getOrCreateServerByAddress(
        vztest::roomAddress(game), 0, true, false));
    // The answers below are sent to this server, so its connection must be ready first.
    ASSERT_TRUE(vztest::processUntil([&] { return server.server()->isReady(); }));
    // Makes sure that the tournament leads to the game room. Without this check a wrong link would
    // show up later as a message that does not arrive, which is harder to trace.
    ASSERT_EQ(model.serverManager().getServerForTournament(kTournament).get(), server.server());

    // OK takes the add-on from the tournament chips; Cancel declines it.
    for (int code : {1, 0}) {
        SCOPED_TRACE(code);
        auto question = std::make_unique<forms::CQuestionDialog>(&model, manager.notificationPump(),
                                                                 &model.tournamentRequests(),
                                                                 kTournament, 2, nullptr);
        // The unique_ptr owns the dialog, so it must not delete itself on closing.
        question->setDeleteWhenFinished(false);
        question->createDialog(nullptr);
        ASSERT_TRUE(question->isCreated());
        // Returns with the question open, so the answer can be given on the next line and needs no
        // timer, unlike the prompts that run their own loop.
        question->showWindowModal();
        question->closeForm(code);
        vztest::settle();
    }
    const auto rebuys = game.waitForType(mtRebuyRequest);
    ASSERT_EQ(rebuys.size(), 1u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'A');
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::chipsAmount), 0);
    // The 2 is the player entry given to the question's constructor, carried through to the
    // request.
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::playerEntryIdx), 2u);
    const auto commands = game.waitForType(mtTournamentPlayerCommand);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].message->get(keys::TournamentPlayerCommand::command), 6u);
    // Gives the reference back while the game room and the manager still exist.
    server.release();
}

// The program's windows open a tournament's lobby: the combined lobby window of the base skin,
// one per tournament, counted among the tournament's windows.
TEST_F(LobbyWindowsTest, OneCombinedTournamentLobbyPerTournament) {
    Zevaz::CTournamentInfoEx t;
    t.id = 321;
    t.name = "Daily";
    t.state = 'G';
    manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
    EXPECT_EQ(manager.tableWindows().countTournamentWindows(321), 0);

    Zevaz::gui::IZevazDialog* lobbyWindow = manager.tournaments().openTournamentLobby(321, false);
    ASSERT_NE(lobbyWindow, nullptr);
    EXPECT_NE(dynamic_cast<forms::ITournamentLobbyCombinedDialog*>(lobbyWindow), nullptr);
    // A second request must bring the same window, which the equal pointer and the count of 1
    // below confirm. The count of 0 for 322 shows that windows are counted by tournament and not
    // in total.
    EXPECT_EQ(manager.tournaments().openTournamentLobby(321, false), lobbyWindow);
    EXPECT_EQ(manager.tableWindows().countTournamentWindows(321), 1);
    EXPECT_EQ(manager.tableWindows().countTournamentWindows(322), 0);

    // The dialog interface is cast across to the form interface, because closeForm() is called on
    // the latter. The window then drops out of the tournament's count, which the test waits for
    // before the manager stops.
    dynamic_cast<Zevaz::scl::IForm*>(lobbyWindow)->closeForm(0);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.tableWindows().countTournamentWindows(321) == 0; }));
}

}  // namespace
