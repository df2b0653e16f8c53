// The program's window factory opening every dialog the tiled lobby asks for, over the tiled
// lobby, against a logged-in test room.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "../lobby/lobby_test_support.h"
#include "account/cashier/AvatarManagerDialogs.h"
#include "account/cashier/CashierHTMLDialog.h"
#include "account/profile/ChangeAddressDialog.h"
#include "account/profile/ChangeCredentialsDialogs.h"
#include "account/verification/VerificationDialog.h"
#include "account/vip/VipStatusDialog.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/web/ConfiguredWebDialogs.h"
#include "handhistory/bynumber/HandNumberDialogs.h"
#include "handhistory/options/HandsHistoryDialog.h"
#include "handhistory/options/HandsHistoryOptionsDialog.h"
#include "handhistory/window/HandHistoryDialog.h"
#include "lobby/account/ActivateAccountDialog.h"
#include "lobby/filterpanels/DesignerFilterDialogs.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/filters/Filters.h"
#include "lobby/tiled/MainLobbyTiled.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/about/AboutDialog.h"
#include "lobbydialogs/connection/ConnectionStateDialog.h"
#include "lobbydialogs/playersearch/PlayerSearchDialog.h"
#include "lobbydialogs/statistics/GamePersonalStatisticsDialog.h"
#include "lobbydialogs/support/SupportDialog.h"
#include "lobbydialogs/tournamentsearch/FindTournamentDialogs.h"
#include "settings/options/OptionsDialog.h"
#include "settings/responsible/ResponsibleGamingDialog.h"
#include "tournaments/dialogs/MyTournamentsDialogs.h"

namespace {

namespace forms = Zevaz::forms;
using kel::base::CStringUtf8;
using Zevaz::cc::CLobbyDialogAnswer;
using Zevaz::cc::CLobbyDialogCall;
using Zevaz::cc::ELobbyDialog;

// Whether the top-level widget is a window of that class (a skinned dialog or a plain one).
template <class Window>
bool isA(QWidget* widget) {
    // The first cast finds windows reached through the IWindow that belongs to the widget, the
    // second finds classes that are widgets themselves. A cast of a null pointer gives null, so a
    // widget without an IWindow simply falls through to the second.
    return dynamic_cast<Window*>(Zevaz::scl::IWindow::fromQObject(widget)) != nullptr ||
           dynamic_cast<Window*>(widget) != nullptr;
}

// The options window on that page.
std::function<bool(QWidget*)> optionsOn(int tabId) {
    // The page number is captured by value, because the returned function is stored in a table and
    // called long after this one has ended.
    return [tabId](QWidget* widget) {
        auto* options =
            dynamic_cast<forms::COptionsDialog*>(Zevaz::scl::IWindow::fromQObject(widget));
        // Several commands open the same options window and differ only in the page, so the class
        // alone would not tell them apart.
        return options && options->tabGroup().checkedId() == tabId;
    };
}

// Tries the most specific way first: a form is closed with result 0, a plain dialog is rejected,
// which is also 0 in Qt, and other widgets are just closed. The caller of a modal window therefore
// sees it as not accepted.
void closeWindow(QWidget* widget) {
    if (auto* form = dynamic_cast<Zevaz::scl::IForm*>(Zevaz::scl::IWindow::fromQObject(widget)))
        form->closeForm(0);
    else if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
}

// Adds the tiled lobby to the room fixture. The lobby is kept in the fixture and not in the test
// body, so TearDown() decides when it goes.
class TiledLobbyRoomTest : public vztest::LobbyRoomTest {
protected:
    void TearDown() override {
        // The lobby works on the manager's model and pump, so it has to be gone before the base
        // fixture is torn down. The options window is reached through a static instance and would
        // otherwise carry over into the next test; deleting null does nothing if it was not
        // opened.
        tiled.reset();
        delete forms::COptionsDialog::instance();
        LobbyRoomTest::TearDown();
    }
    // The returned reference is valid until TearDown(). A second call would destroy the first
    // lobby and leave earlier references dangling.
    forms::CMainLobbyTiled& openTiled() {
        tiled = std::make_unique<forms::CMainLobbyTiled>(manager.dataModel(),
                                                         manager.notificationPump());
        // The application manager is set before the window is created, so it is there for whatever
        // the creation starts.
        tiled->setAppManager(&manager);
        // The unique_ptr is the only owner, so the window may not delete itself when it closes.
        tiled->setDeleteWhenFinished(false);
        tiled->createTopLevel(nullptr);
        tiled->show(true);
        return *tiled;
    }
    std::unique_ptr<forms::CMainLobbyTiled> tiled;
};

TEST_F(TiledLobbyRoomTest, EveryLobbyDialogOpensItsWindowAndClosesAgain) {
    forms::CMainLobbyTiled& window = openTiled();
    ASSERT_TRUE(window.isCreated());
    // The room has no web pages nor verification service: those windows open and say so in
    // a box, answered here.
    vztest::BoxAnswerer boxes(QMessageBox::Ok);
    // A tournament in registration makes the unregister question a window of its own.
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The tournament is put in the list first, and its number is then added to the registrations
    // of the current player.
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(
        72, "Registering", [](Zevaz::CTournamentInfo& t) { t.playerRegistered = true; }));
    model.tournamentsStore().addRegisteredTournament(model.currentPlayerId(), 72);

    // The calls below receive plain pointers to these filters, so they are declared outside the
    // loop and outlive each window.
    Zevaz::utils::TTFilterTables tables("Test/Tables");
    Zevaz::utils::TTFilterTournaments tournaments("Test/Tournaments");
    Zevaz::utils::TTFilterSitAngGoTournaments sitAndGo("Test/SitAndGo");
    // One row for each dialog: the value to ask for, a name for the failure message, a test that
    // recognises the window, and the filter to edit. Rows whose dialog edits no filter carry null.
    const struct {
        ELobbyDialog dialog;
        const char* name;
        std::function<bool(QWidget*)> opened;
        Zevaz::utils::TTFilter* filter;
    } cases[] = {
        {ELobbyDialog::TablesViewFilter, "tables view filter", isA<forms::CTablesViewFilterDialog>,
         &tables},
        {ELobbyDialog::TournamentsViewFilter, "tournaments view filter",
         isA<forms::CTournamentsViewFilterSkinnableDialog>, &tournaments},
        {ELobbyDialog::SitAndGoViewFilter, "sit-and-go view filter",
         isA<forms::CSitAndGoViewFilterSkinnableDialog>, &sitAndGo},
        {ELobbyDialog::LuckySpin, "lucky spin", isA<forms::CLuckySpinDialog>, nullptr},
        {ELobbyDialog::WebCashier, "web cashier", isA<forms::CCashierHTMLDialog>, nullptr},
        {ELobbyDialog::ChangeEmail, "change e-mail", isA<forms::CChangeEmailDialog>, nullptr},
        {ELobbyDialog::ChangePassword, "change password", isA<forms::IChangePasswordDialog>,
         nullptr},
        {ELobbyDialog::ChangeAddress, "change address", isA<forms::CChangeAddressDialog>, nullptr},
        {ELobbyDialog::HandByNumber, "hand by number",
         [](QWidget* w) {
             return isA<forms::CHandNumberDialog>(w) || isA<forms::CHandByNumberDialog>(w);
         },
         nullptr},
        {ELobbyDialog::HandHistory, "hand history", isA<forms::CHandHistoryDialog>, nullptr},
        {ELobbyDialog::ConnectionState, "connection state", isA<forms::CConnectionStateDialog>,
         nullptr},
        {ELobbyDialog::Support, "support", isA<forms::CSupportDialog>, nullptr},
        {ELobbyDialog::About, "about", isA<forms::IAboutDialog>, nullptr},
        {ELobbyDialog::TournamentSearch, "tournament search",
         [](QWidget* w) {
             return isA<forms::CFindTournament>(w) || isA<forms::CTournamentSearchDialog>(w);
         },
         nullptr},
        {ELobbyDialog::MyTournaments, "my tournaments", isA<forms::CMyTournamentsDialog>, nullptr},
        {ELobbyDialog::HotKeys, "hot keys", optionsOn(forms::COptionsDialog::kHotKeys), nullptr},
        {ELobbyDialog::ActivateAccount, "activate account", isA<forms::CActivateAccountDialog>,
         nullptr},
        {ELobbyDialog::AvatarManager, "avatar manager", isA<forms::CAvatarManagerHTMLDialogImpl>,
         nullptr},
        {ELobbyDialog::Verification, "verification", isA<forms::CVerificationDialog>, nullptr},
        {ELobbyDialog::PlayerSearch, "player search", isA<forms::CPlayerSearchDialog>, nullptr},
        {ELobbyDialog::QuickSeating, "quick seating",
         optionsOn(forms::COptionsDialog::kSeatingAndAutoRebuy), nullptr},
        {ELobbyDialog::UnregisterFromTournaments, "unregister from tournaments",
         isA<forms::CUnregisterFromTournamentsDialog>, nullptr},
        {ELobbyDialog::VipStatus, "VIP status", isA<forms::CVipStatusDialog>, nullptr},
        {ELobbyDialog::Options, "options", optionsOn(forms::COptionsDialog::kTableSettings),
         nullptr},
        {ELobbyDialog::HandsHistoryOptions, "hands-history options",
         [](QWidget* w) {
             return isA<forms::CHandsHistoryDialog>(w) || isA<forms::CHandsHistoryOptionsDialog>(w);
         },
         nullptr},
        {ELobbyDialog::PersonalStatistics, "personal statistics",
         isA<forms::CGamePersonalStatisticsDialog>, nullptr},
        {ELobbyDialog::SkinsManager, "skins manager",
         optionsOn(forms::COptionsDialog::kTableThemes), nullptr},
        {ELobbyDialog::RatesSlider, "rates slider", optionsOn(forms::COptionsDialog::kRatesSlider),
         nullptr},
        {ELobbyDialog::ResponsibleGaming, "responsible gaming",
         isA<forms::CResponsibleGamingDialog>, nullptr},
    };
    // The enum counts from 0 and ResponsibleGaming is its last value, so its number plus one is
    // the number of dialogs. A value added before it makes this fail until the table has a row for
    // it.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(ELobbyDialog::ResponsibleGaming) + 1);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever window of the kind shows is noted and closed with 0, inside a modal loop
        // as well as after a window that stays open.
        bool seen = false;
        // A modal dialog keeps runLobbyDialog() from returning until it is closed, so the closing
        // has to come from a timer that fires inside the modal loop. The timer is declared after
        // the flag it sets and is destroyed before it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // Closing a window can delete other top-level windows (its own children), so
            // the list is held by guarded pointers.
            QList<QPointer<QWidget>> widgets;
            for (QWidget* widget : QApplication::topLevelWidgets())
                widgets << widget;
            // Closing one window can turn the guarded pointers of others to null, so each is
            // tested again just before use.
            for (const QPointer<QWidget>& widget : widgets)
                if (widget && widget->isVisible() && c.opened(widget)) {
                    // Noted before closing, because the widget may no longer exist afterwards.
                    seen = true;
                    closeWindow(widget);
                }
        });
        // Started before the call below, since that call may block until the timer has done its
        // work.
        closer.start(10);
        CLobbyDialogCall call;
        call.dialog = c.dialog;
        call.model = manager.dataModel();
        call.pump = manager.notificationPump();
        call.parent = &window;
        call.filter = c.filter;
        const CLobbyDialogAnswer answer = windows.runLobbyDialog(call);
        // After a modal dialog the flag is already set. A window that stays open lets the call
        // return at once, and it is only found while events run here.
        EXPECT_TRUE(vztest::processUntil([&] { return seen; }));
        // The window was closed with 0, so neither a result nor collected texts may come back to
        // the lobby.
        EXPECT_EQ(answer.result, 0) << "closed without accepting";
        EXPECT_TRUE(answer.texts.empty());
        // Stopped before the last check, otherwise the timer would close a window that had opened
        // again and hide the failure.
        closer.stop();
        // Runs events for the full 20 ms, because the condition is never true; closings and
        // deletions still waiting in the queue can finish.
        vztest::processUntil([] { return false; }, std::chrono::milliseconds(20));
        // A closed window may still exist as a hidden widget, so only a visible one counts as
        // open.
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible() && c.opened(widget)) << "closed again";
    }
}

// What the account forms collected comes back with the answer, and the lobby sends it.
TEST_F(TiledLobbyRoomTest, AcceptedAccountFormsSendWhatWasTyped) {
    forms::CMainLobbyTiled& window = openTiled();
    ASSERT_TRUE(window.isCreated());
    vztest::BoxAnswerer boxes(QMessageBox::Ok);
    // Plays the user for the whole test. Each tick looks for a visible account form, fills it in
    // and presses OK, which also works while a form runs its own modal loop.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            Zevaz::scl::IWindow* shown = Zevaz::scl::IWindow::fromQObject(widget);
            if (auto* email = dynamic_cast<forms::CChangeEmailDialog*>(shown)) {
                email->emailEdit().window().setText("ann@example.com");
                email->okButton().click();
            } else if (auto* password = dynamic_cast<forms::IChangePasswordDialog*>(shown)) {
                // The new password is typed the same way twice and differs from the current one,
                // so the old and the new field of the request can be told apart below.
                password->currentEdit().window().setText("secret");
                password->newEdit().window().setText("Better7pass");
                password->confirmEdit().window().setText("Better7pass");
                password->okButton().click();
            }
        }
    });
    typist.start(10);

    window.showChangeEmailDialog();
    // The form itself only collects the text. That a request arrives at the room shows that the
    // lobby took the answer and sent it.
    ASSERT_EQ(room.waitForType(Zevaz::keys::ChangeEMail::eMail.typeId).size(), 1u);
    EXPECT_EQ(received(Zevaz::keys::ChangeEMail::eMail, CStringUtf8("ann@example.com")), 1u);

    window.showChangePasswordDialog();
    ASSERT_EQ(room.waitForType(Zevaz::keys::ChangePassword::oldPassword.typeId).size(), 1u);
    // Counts the messages that carry exactly this value in this field, so swapped passwords would
    // give 0 in both checks.
    EXPECT_EQ(received(Zevaz::keys::ChangePassword::oldPassword, CStringUtf8("secret")), 1u);
    EXPECT_EQ(received(Zevaz::keys::ChangePassword::newPassword, CStringUtf8("Better7pass")), 1u);

    // The main lobby's menu command opens the same form and sends the same way.
    forms::CMainLobby& mainLobby = openLobby();
    ASSERT_TRUE(Zevaz::main::openLobbyCommandWindow(mainLobby, manager, 40110));
    // The room still holds the request from the tiled lobby, so the wait is for two messages in
    // all: the earlier one and the one from the main lobby.
    EXPECT_EQ(room.waitForType(Zevaz::keys::ChangeEMail::eMail.typeId, 2).size(), 2u);
    EXPECT_EQ(received(Zevaz::keys::ChangeEMail::eMail, CStringUtf8("ann@example.com")), 2u);
    // The forms were filled in correctly, so no box may have appeared. If one did, its text is
    // printed with the failure.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
}

}  // namespace
