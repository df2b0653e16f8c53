// The activation of an account refused at login, against the test room: the code, its resend
// and the login that follows.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "lobby/account/ActivateAccountDialog.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/settings/AppSettings.h"
#include "services/web/NetworkClient.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CMessage;
using Zevaz::forms::CActivateAccountDialog;
namespace keys = Zevaz::keys;

class RecordingActivation : public CActivateAccountDialog {
public:
    using CActivateAccountDialog::CActivateAccountDialog;
    std::vector<std::string> boxes;
    QLineEdit* edit(const char* name) { return findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return findChild<QPushButton*>(name); }

protected:
    void showBox(bool warning, const CStringUtf8&, const CStringUtf8& text) override {
        boxes.push_back(std::string(warning ? "warning:" : "info:") + text.c_str());
    }
};

void answerResult(CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
    auto result = CTestRoom::make(Zevaz::cdm::mtResult);
    result->set(keys::Result::srcMsgId, request.id());
    result->set(keys::Result::resultCode, 0);
    room.send(session, *result);
}

class ActivateAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::serveLobby(lobby);
        lobby.setHandler(248, answerResult);
        lobby.setHandler(274, answerResult);
        Zevaz::cc::CAppSettings().remove("LastSessionAuth");
        ASSERT_TRUE(manager.startApp(false, true));
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
        manager.notificationPump()->resume();
        ASSERT_TRUE(
            vztest::processUntil([&] { return manager.dataModel()->lobbyServer().isReady(); }));
        lobby.clearReceived();
    }
    void TearDown() override { manager.stopApp(); }
    CActivateAccountDialog::Links links() {
        Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
        return {&model,
                manager.notificationPump(),
                manager.session(),
                model.accountRequests(),
                model.sessionRequests(),
                manager.appDialogs()};
    }

    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
};

TEST_F(ActivateAccountTest, TheCodeActivatesAndTheRefusedLoginIsRepeated) {
    RecordingActivation dialog(links(), "alice", "secret", nullptr);
    EXPECT_FALSE(dialog.edit("m_eNick")->isEnabled());
    EXPECT_EQ(dialog.edit("m_eNick")->text(), "alice");
    EXPECT_EQ(dialog.button("m_btnOk")->text(), "Ok");
    EXPECT_EQ(dialog.edit("m_eActivationCode")->maxLength(), 32);
    // Fitted from its 96 DPI drawing to the desktop once, and centred on it.
    EXPECT_FALSE(dialog.baseSize().isValid()) << "the drawing's resolution is used up";
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((dialog.geometry().center() - desktop.center()).manhattanLength(), 2);
    dialog.show();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().toImage().save(dir + "/activate_account.png"));

    // No code yet: a warning, nothing sent.
    dialog.button("m_btnOk")->click();
    ASSERT_EQ(dialog.boxes.size(), 1u);
    EXPECT_EQ(dialog.boxes[0].substr(0, 8), "warning:");

    dialog.edit("m_eActivationCode")->setText("A1B2");
    dialog.button("m_btnOk")->click();
    const auto activation = lobby.waitForType(248);
    ASSERT_EQ(activation.size(), 1u);
    EXPECT_EQ(activation[0].message->get(keys::ActivateAccountByNick::nick), "alice");
    EXPECT_EQ(activation[0].message->get(keys::ActivateAccountByNick::activationCode), "A1B2");
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.result() == QDialog::Accepted; }));
    EXPECT_FALSE(dialog.hasPassword()) << "wiped once used";
    const auto login = lobby.waitForType(Zevaz::cdm::mtLogin);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].message->get(keys::Login::login), "alice");
    EXPECT_EQ(login[0].message->get(keys::Login::password), "secret");
}

TEST_F(ActivateAccountTest, ResendOnlyForTheRefusedNickAndLoginDialogWithoutPassword) {
    {
        RecordingActivation dialog(links(), "alice", "secret", nullptr);
        dialog.button("m_btnResend")->click();
        const auto resend = lobby.waitForType(274);
        ASSERT_EQ(resend.size(), 1u);
        EXPECT_EQ(resend[0].message->get(keys::ResendActivationCode::nick), "alice");
        EXPECT_EQ(resend[0].message->get(keys::ResendActivationCode::password), "secret");
        ASSERT_TRUE(vztest::processUntil([&] { return !dialog.boxes.empty(); }));
        EXPECT_EQ(dialog.boxes[0].substr(0, 5), "info:");
        // Another nick: the password is not its own.
        dialog.edit("m_eNick")->setEnabled(true);
        dialog.edit("m_eNick")->setText("bob");
        EXPECT_FALSE(dialog.canResend());
        EXPECT_FALSE(dialog.button("m_btnResend")->isEnabled());
    }
    RecordingActivation dialog(links(), "", "", nullptr);
    EXPECT_TRUE(dialog.edit("m_eNick")->isEnabled());
    dialog.edit("m_eNick")->setText("carol");
    dialog.edit("m_eActivationCode")->setText("C0DE");
    dialog.button("m_btnOk")->click();
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.result() == QDialog::Accepted; }));
    EXPECT_EQ(windows.loginDialogs, 1) << "no password: the login dialog instead";
    EXPECT_TRUE(lobby.waitForType(Zevaz::cdm::mtLogin, 1, std::chrono::milliseconds(200)).empty());
}

}  // namespace
