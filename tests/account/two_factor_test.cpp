// The two-factor step against a test room: a login answered with result 10 opens the code
// dialog (or the login window in its code mode when the skin has no code dialog), the code
// completes the login, the challenge is shown once and no secret reaches the log.

#include <QFile>
#include <QRegularExpression>

#include "account/login/LoginDialog.h"
#include "account/login/LoginTfaCode.h"
#include "account_fixture.h"
#include "app/manager/AppSession.h"
#include "skins/managers/SkinsManagers.h"

namespace {

using kel::base::CStringUtf8;
using vztest::shownText;
using Zevaz::forms::CLoginDialog;
using Zevaz::forms::ILoginTfaCodePanel;
namespace keys = Zevaz::keys;

// A window laid out by the client skin, the parent of the step.
class ClientSkinWindow : public Zevaz::gui::CWidgetZevazDialog {
public:
    explicit ClientSkinWindow(Zevaz::cc::CAppManager& manager)
        : CWidgetZevazDialog(manager.dataModel(), manager.notificationPump(), nullptr, false) {
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return "/password"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
};

class TwoFactorTest : public vztest::AccountFixture {
protected:
    static constexpr const char* kPassword = "Sup3r-Secret-pw";
    static constexpr const char* kCode = "918273";

    // The room asks for a code (the challenge's type and phone first), then accepts.
    void askForCode(int type) {
        queueAnswer({10, "A code is needed", type, "+44 7000 123"});
        queueAnswer({});
    }
    // The room asks for a code of that type at the login, the step answers it: the login
    // completes, and the second login sent carries the code.
    void logInAnsweringACode(int type) {
        askForCode(type);
        manager.session().login("alice", kPassword, "", '_', manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] { return stepDone; }));
        EXPECT_EQ(stepResult, 1);
        EXPECT_TRUE(manager.session().isLoggedIn());
        const auto sent = logins();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].message->get(keys::Login::tfaAuth), kCode);
        EXPECT_EQ(sent[1].message->get(keys::Login::tfaType), type);
    }
    // The step runs as the manager asks for it, over the parent; the driver acts inside its
    // modal run.
    void runStepOver(Zevaz::gui::IZevazDialog* parent, std::function<void()> driver) {
        windows.tfaStep = [this, parent, driver] {
            later([this, parent, driver] {
                later(driver);
                // A driver that failed leaves the window open: it goes after a while, unless
                // the test ended first (the timer must not close a later test's window).
                QTimer::singleShot(15000, &stepScope, [] {
                    if (QWidget* modal = QApplication::activeModalWidget())
                        modal->close();
                });
                stepResult = Zevaz::utils::runLoginDialogEx(
                    manager.dataModel(), &manager.dataModel()->session(), nullptr, parent, host);
                stepDone = true;
            });
            return false;
        };
    }

    // The installed client skin without the code dialog's layouts, read again.
    void dropCodeDialogFromTheClientSkin() {
        const QString path = Zevaz::cc::toQString(installation.folders().dataFolder) +
                             "/content/skins/client/base/res.xml";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(file.readAll());
        file.close();
        xml.remove(QRegularExpression(QStringLiteral("<(login_tfacode\\w*)>.*</\\1>"),
                                      QRegularExpression::DotMatchesEverythingOption |
                                          QRegularExpression::InvertedGreedinessOption));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml.toUtf8());
        file.close();
        manager.reloadResources();
        Zevaz::forms::CTfaCodeDialogPrompt probe(manager.dataModel(), manager.notificationPump(),
                                                 manager.session(), true);
        ASSERT_FALSE(probe.hasLayout());
        ASSERT_TRUE(Zevaz::gui::CClientSkinsManager::instance().resLoader().hasNode("/login"));
    }

    Zevaz::utils::ILoginPromptHost& host = manager.loginPrompts();
    int stepResult = -1;
    bool stepDone = false;
    QObject stepScope;  // the timers of this test's step
};

TEST_F(TwoFactorTest, ResultTenOpensTheCodeDialogWhoseCodeCompletesTheLogin) {
    ClientSkinWindow parent(manager);
    parent.createTopLevel(nullptr);
    parent.show(true);
    runStepOver(&parent, [this] {
        ASSERT_TRUE(vztest::processUntil([] {
            ILoginTfaCodePanel* panel = ILoginTfaCodePanel::current();
            return panel && panel->dialog().windowExists();
        }));
        ILoginTfaCodePanel& panel = *ILoginTfaCodePanel::current();
        EXPECT_EQ(panel.twoFactorType(), 'S');
        EXPECT_EQ(shownText(panel.typeLabel()), "Code sent by SMS");
        EXPECT_FALSE(panel.infoText().isEmpty());
        EXPECT_EQ(shownText(panel.infoLabel()), panel.infoText() + "\n");
        // The challenge is taken once.
        EXPECT_EQ(manager.session().tfaType(), '_');
        EXPECT_TRUE(manager.session().tfaInfo().isEmpty());
        // The button follows the code field.
        vztest::AccountFixture::turn();
        EXPECT_FALSE(panel.loginButton().window().isEnabled());
        vztest::typeInto(panel.codeEdit(), kCode);
        EXPECT_TRUE(panel.loginButton().window().isEnabled());
        auto& window = dynamic_cast<Zevaz::scl::IWindow&>(panel.dialog());
        screenshot(window.qtWidget()->window(), "login_tfa_code_dialog.png");
        screenshot(window.qtWidget(), "login_tfa_code_panel.png");
        panel.loginButton().click();
    });
    logInAnsweringACode('S');
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ILoginTfaCodePanel::current(), nullptr);
    const auto sent = logins();
    EXPECT_EQ(sent[1].message->get(keys::Login::login), "alice");
    EXPECT_EQ(sent[1].message->get(keys::Login::password), kPassword);
    manager.stopApp();
    const std::string log = logText();
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find(kPassword), std::string::npos);
    EXPECT_EQ(log.find(kCode), std::string::npos);
}

// Over a table window, whose own skin is a table skin, the code dialog still comes from the
// client skin, which has it.
TEST_F(TwoFactorTest, OverATableTheCodeDialogComesFromTheClientSkin) {
    Zevaz::gui::IZevazDialog* table = windows.createTableWindow(
        manager.dataModel(), manager.notificationPump(), Zevaz::CTableInfoPermanent(), 0, nullptr);
    ASSERT_FALSE(table->getResLoader().hasNode("/login_tfacode"));
    runStepOver(table, [] {
        ASSERT_TRUE(vztest::processUntil([] {
            ILoginTfaCodePanel* panel = ILoginTfaCodePanel::current();
            return panel && panel->dialog().windowExists();
        }));
        EXPECT_EQ(CLoginDialog::current(), nullptr);
        ILoginTfaCodePanel& panel = *ILoginTfaCodePanel::current();
        EXPECT_EQ(panel.dialog().getLayoutPath(), "/login_tfacode/tfa-code-panel");
        vztest::typeInto(panel.codeEdit(), kCode);
        ASSERT_TRUE(vztest::processUntil([&] { return panel.loginButton().window().isEnabled(); }));
        panel.loginButton().click();
    });
    logInAnsweringACode('S');
}

TEST_F(TwoFactorTest, WithoutTheCodeDialogInTheSkinTheLoginWindowAsksForTheCode) {
    // A table window, and a client skin without the code dialog's layout.
    dropCodeDialogFromTheClientSkin();
    Zevaz::gui::IZevazDialog* table = windows.createTableWindow(
        manager.dataModel(), manager.notificationPump(), Zevaz::CTableInfoPermanent(), 0, nullptr);
    runStepOver(table, [] {
        ASSERT_TRUE(vztest::processUntil([] {
            CLoginDialog* login = CLoginDialog::current();
            return login && login->isCreated() && login->isVisible();
        }));
        CLoginDialog& login = *CLoginDialog::current();
        EXPECT_TRUE(login.isTwoFactorMode());
        EXPECT_EQ(login.getLayoutPath(), "/login");
        EXPECT_EQ(shownText(login.userNameEdit()), "alice");
        EXPECT_FALSE(login.userNameEdit().window().isEnabled());
        EXPECT_TRUE(login.codeEdit().window().isVisible());
        login.codeEdit().window().setText(kCode);
        screenshot(login.qtWidget(), "login_dialog_two_factor.png");
        ASSERT_TRUE(vztest::processUntil([&] { return login.loginButton().window().isEnabled(); }));
        login.loginButton().click();
    });
    logInAnsweringACode('E');
}

TEST_F(TwoFactorTest, TheCodeButtonRefusesAnEmptyCodeAndTheCancelButtonEndsTheDialog) {
    ClientSkinWindow parent(manager);
    parent.createTopLevel(nullptr);
    parent.show(true);
    Zevaz::forms::CTfaCodeDialogPrompt prompt(manager.dataModel(), manager.notificationPump(),
                                              manager.session(), false);
    EXPECT_EQ(prompt.layoutPath(), "/login_tfacode");
    int result = -1;
    later([&] {
        ILoginTfaCodePanel* panel = ILoginTfaCodePanel::current();
        ASSERT_NE(panel, nullptr);
        // Pressed whatever its state: an empty code sends nothing (once the field is there, as
        // a player sees it).
        ASSERT_TRUE(vztest::processUntil([&] { return panel->codeEdit().window().isCreated(); }));
        panel->onButtonClicked(&panel->loginButton());
        EXPECT_TRUE(vztest::processUntil([] { return !openBoxes().empty(); }));
        EXPECT_EQ(openBoxes().size(), 1u);
        closeBoxes();
        EXPECT_TRUE(logins().empty());
        ASSERT_TRUE(Zevaz::forms::bringOpenTfaPanelForward());
        panel->cancelButton().click();
    });
    result = prompt.runModal(&parent);
    EXPECT_EQ(result, 0);
}

TEST_F(TwoFactorTest, ThePanelExistsForBothKinds) {
    for (int kind : {Zevaz::scl::IWindow::Widget, Zevaz::scl::IWindow::Quick}) {
        std::unique_ptr<ILoginTfaCodePanel> panel(ILoginTfaCodePanel::create(
            kind, manager.dataModel(), manager.notificationPump(), manager.session(), false,
            "/login_tfacode/tfa-code-panel", nullptr, nullptr));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->dialog().getLayoutPath(), "/login_tfacode/tfa-code-panel");
        EXPECT_EQ(ILoginTfaCodePanel::current(), panel.get());
    }
    EXPECT_EQ(ILoginTfaCodePanel::current(), nullptr);
    EXPECT_EQ(ILoginTfaCodePanel::create(7, manager.dataModel(), manager.notificationPump(),
                                         manager.session(), false, {}, nullptr, nullptr),
              nullptr);
}

TEST(TwoFactorTexts, EachTypeLetterHasItsText) {
    const std::pair<int, const char*> cases[] = {{'E', "dlg.login.tfa-type.email"},
                                                 {'G', "dlg.login.tfa-type.ga"},
                                                 {'S', "dlg.login.tfa-type.sms"},
                                                 {'_', "dlg.login.tfa-type.unknown"},
                                                 {'X', "dlg.login.tfa-type.unknown"}};
    for (const auto& [type, key] : cases)
        EXPECT_STREQ(Zevaz::forms::tfaTypeTextKey(type), key);
}

}  // namespace
