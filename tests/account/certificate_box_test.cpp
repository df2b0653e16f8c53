// A game server whose certificate is refused while the login window is open: the box that
// tells it comes over the login window, takes the player's clicks and names the check.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include "account/login/LoginDialog.h"
#include "account_fixture.h"
#include "app/manager/AppDialogs.h"
#include "dialogs/framework/DialogForm.h"
#include "protocol/records/LobbyRecords.h"

namespace {

using Zevaz::forms::CLoginDialog;

class CertificateBoxTest : public vztest::AccountFixture {};

// Every text the window's controls show, joined.
QString textsIn(QWidget* window) {
    QString texts;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QVariant text = child->property("text");
        if (text.isValid())
            texts += text.toString() + "\n";
    }
    return texts;
}

TEST_F(CertificateBoxTest, AGameServersRefusedCertificateIsToldOverTheOpenLoginWindow) {
    // Its certificate is from the trusted authority but names another host.
    vztest::CTestRoom game("tls_wrong_name.pem");
    vztest::StandInTableWindow* lobbyWindow = nullptr;
    {
        Zevaz::CTableInfoPermanent record;
        record.tableId = 1;
        windows.createTableWindow(nullptr, nullptr, record, 0, &manager.appDialogs());
        lobbyWindow = windows.tables.back().get();
        lobbyWindow->createTopLevel(nullptr);
        lobbyWindow->show(true);
        manager.appDialogs().setMainLobby(lobbyWindow);
    }
    // Timers of this test go with it.
    QObject scope;
    CLoginDialog login(manager.dataModel(), manager.notificationPump(),
                       &manager.dataModel()->serverInfos(), manager.session(),
                       manager.windowFactory(), false, false);
    login.setDeleteWhenFinished(false);

    QWidget* box = nullptr;
    QString told;
    bool boxOverLogin = false;
    // Looks while the box runs its own loop, then closes it as the player does, and the login
    // window after it.
    std::function<void()> look = [&] {
        QWidget* loginWidget = login.formWindow()->qtWidget();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == loginWidget) {
            QTimer::singleShot(20, &scope, look);
            return;
        }
        box = modal;
        told = textsIn(modal);
        boxOverLogin = modal->windowHandle() && loginWidget->windowHandle() &&
                       modal->windowHandle()->transientParent() == loginWidget->windowHandle();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->accept();
        QTimer::singleShot(0, &scope, [&] { login.closeForm(0); });
    };
    QTimer::singleShot(0, &scope, [&] {
        // The login window is up and modal: the lobby names its game server.
        ASSERT_TRUE(login.isCreated());
        Zevaz::CServerInfo info;
        info.id = 31;
        info.host = "127.0.0.1";
        info.port = static_cast<std::uint32_t>(game.port());
        info.isAppServer = true;
        auto list = vztest::CTestRoom::make(190);  // ActiveServersList
        list->holder(Zevaz::keys::ActiveServersList::servers).add(info);
        lobby.push(*list);
        look();
    });
    // Held no longer than the test may take.
    QTimer::singleShot(20000, &scope, [&] { login.closeForm(0); });
    login.doModal(Zevaz::gui::toForm(lobbyWindow), false);

    ASSERT_NE(box, nullptr) << "no box came over the login window";
    EXPECT_TRUE(boxOverLogin) << "the box belongs to another window than the login window";
    EXPECT_TRUE(told.contains("The server's certificate is for another server."))
        << told.toStdString();
    // Once the player closed it, the program ends.
    EXPECT_EQ(windows.mainWindowClosedWith, std::vector<int>{-1});
    EXPECT_TRUE(windows.boxes.empty()) << "the box was not shown over a window";
    manager.appDialogs().setMainLobby(nullptr);
}

}  // namespace
