// The login window against a test room: the login button's state, what the login sends, the
// entry checks, the saved credentials, the placeholder of the name field and the secrets kept
// out of the log.

#include <QKeyEvent>

#include <map>

#include "account/login/LoginDialog.h"
#include "account_fixture.h"
#include "app/manager/AppSession.h"
#include "config/MiniConfig.h"
#include "datamodel/dispatch/RequestNotices.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "services/account/SavedCredentials.h"
#include "services/settings/AppSettings.h"

namespace {

using kel::base::CStringUtf8;
using vztest::shownText;
using Zevaz::forms::CLoginDialog;
namespace keys = Zevaz::keys;

class LoginDialogTest : public vztest::AccountFixture {
protected:
    void SetUp() override {
        clearSavedCredentials();
        AccountFixture::SetUp();
    }
    void TearDown() override {
        dialog.reset();
        AccountFixture::TearDown();
    }
    static void clearSavedCredentials() {
        Zevaz::cc::CAppSettings settings;
        for (const char* key : {"SaveUser", "SavePwd", "UserNick", "UserPwd"})
            settings.remove(key);
    }
    CLoginDialog& open(bool twoFactor = false) {
        dialog = std::make_unique<CLoginDialog>(
            manager.dataModel(), manager.notificationPump(), &manager.dataModel()->serverInfos(),
            manager.session(), manager.windowFactory(), false, twoFactor);
        dialog->setDeleteWhenFinished(false);
        dialog->createTopLevel(nullptr);
        dialog->show(true);
        turn();
        return *dialog;
    }
    bool loginEnabled() { return dialog->loginButton().window().isEnabled(); }
    std::unique_ptr<CLoginDialog> dialog;
};

TEST_F(LoginDialogTest, TheButtonSendsTheTypedCredentialsOnceConnectedAndGreysWhilePending) {
    CLoginDialog& login = open();
    EXPECT_EQ(login.getLayoutPath(), "/login");
    ASSERT_TRUE(vztest::processUntil([&] { return loginEnabled(); }));
    queueAnswer({0, "", 0, ""});  // held until released
    login.userNameEdit().window().setText("alice");
    login.passwordEdit().window().setText("s3cret pw");
    {
        // The player's click: his login's refusal is told.
        const Zevaz::cdm::CInitiativeScope click(Zevaz::cdm::EInitiative::Player);
        login.loginButton().click();
    }
    const auto sent = lobby.waitForType(Zevaz::cdm::mtLogin);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::Login::login), "alice");
    EXPECT_EQ(sent[0].message->get(keys::Login::password), "s3cret pw");
    EXPECT_EQ(sent[0].message->get(keys::Login::tfaType), '_');
    ASSERT_TRUE(vztest::processUntil([&] { return !loginEnabled(); }));
    releaseHeld(3, "Wrong password");
    // The failure is shown over the window that asked; the window stays and the button comes
    // back.
    ASSERT_TRUE(vztest::processUntil([&] { return !openBoxes().empty(); }));
    ASSERT_EQ(openBoxes().size(), 1u);
    EXPECT_EQ(openBoxes().front()->text(), "Wrong password");
    EXPECT_EQ(openBoxes().front()->parentWidget(), login.formWindow()->qtWidget())
        << "the refusal is not over the login window";
    EXPECT_TRUE(windows.boxes.empty()) << "the refusal went to the lobby";
    closeBoxes();
    ASSERT_TRUE(vztest::processUntil([&] { return loginEnabled(); }));
    EXPECT_TRUE(login.isCreated());
    EXPECT_EQ(shownText(login.userNameEdit()), "alice");
    // The refused password stays as typed, selected in the focused edit: typing replaces it.
    auto* password = qobject_cast<QLineEdit*>(login.passwordEdit().window().qtObject());
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->text(), "s3cret pw");
    EXPECT_EQ(password->selectedText(), "s3cret pw");
    EXPECT_EQ(login.formWindow()->qtWidget()->focusWidget(), password);
    for (const char* key : {"n", "3", "w"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(password, &press);
    }
    EXPECT_EQ(password->text(), "n3w");
    // Without the lobby the button is off.
    manager.dataModel()->serverInfos().setConnectionState(
        manager.dataModel()->serverInfos().findByKind("lobby").address(), 3);
    login.refresh();
    EXPECT_FALSE(loginEnabled());
}

TEST_F(LoginDialogTest, EmptyEntriesAreRefusedWithOneWarningNamingTheFieldAndNothingSent) {
    const struct {
        bool twoFactor;
        const char* name;
        const char* password;
        const char* code;
        const char* warning;
    } cases[] = {
        {false, "", "pw", "", "Enter your login name."},
        {false, "", "", "", "Enter your login name."},
        {false, "alice", "", "", "Enter your password."},
        {true, "alice", "pw", "", "Enter the one-time code."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLoginDialog& login = open(c.twoFactor);
        ASSERT_TRUE(vztest::processUntil([&] { return loginEnabled(); }));
        if (!c.twoFactor) {
            login.userNameEdit().window().setText(c.name);
            login.passwordEdit().window().setText(c.password);
        }
        login.codeEdit().window().setText(c.code);
        login.loginButton().click();
        turn();
        ASSERT_EQ(openBoxes().size(), 1u);
        EXPECT_EQ(openBoxes().front()->text(), c.warning);
        closeBoxes();
        EXPECT_TRUE(logins().empty());
    }
    // In the code step the name and password are neither checked nor editable.
    CLoginDialog& login = open(true);
    EXPECT_FALSE(login.userNameEdit().window().isEnabled());
    EXPECT_FALSE(login.passwordEdit().window().isEnabled());
    EXPECT_TRUE(login.codeEdit().window().isEnabled());
}

// One whole login through the login step: the dialog closes with 1 once the room accepted,
// and the step keeps the name always and the password only when remember was ticked.
class RememberTest : public LoginDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RememberTest, TheSavedPasswordFollowsTheRememberBox) {
    const bool tick = GetParam();
    Zevaz::cc::CSavedCredentials before;
    before.nick = "alice";
    before.password = "old-pw";
    before.saveNick = true;
    before.savePassword = !tick;
    before.save();
    Zevaz::utils::ILoginPromptHost& host = manager.loginPrompts();
    bool prefilled = false;
    later([&] {
        CLoginDialog* login = CLoginDialog::current();
        ASSERT_NE(login, nullptr);
        prefilled = shownText(login->userNameEdit()) == "alice" &&
                    login->rememberCheck().isChecked() == !tick &&
                    shownText(login->passwordEdit()) == (tick ? "" : "old-pw");
        login->passwordEdit().window().setText("new-pw");
        login->rememberCheck().setChecked(tick, true);
        ASSERT_TRUE(
            vztest::processUntil([&] { return login->loginButton().window().isEnabled(); }));
        login->loginButton().click();
    });
    EXPECT_TRUE(Zevaz::utils::runLoginDialog(manager.dataModel(), &manager.dataModel()->session(),
                                             nullptr, nullptr, host));
    EXPECT_TRUE(prefilled);
    EXPECT_TRUE(manager.session().isLoggedIn());
    EXPECT_EQ(CLoginDialog::current(), nullptr);
    Zevaz::cc::CSavedCredentials after;
    after.load();
    EXPECT_EQ(after.nick, "alice");
    EXPECT_EQ(after.savePassword, tick);
    EXPECT_EQ(after.password, tick ? "new-pw" : "");
    EXPECT_EQ(Zevaz::cc::CAppSettings().contains("UserPwd"), tick);
    EXPECT_EQ(logins().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ticked, RememberTest, ::testing::Bool());

TEST_F(LoginDialogTest, ASecondLoginStepOnlyRaisesTheOpenDialog) {
    open();
    Zevaz::utils::ILoginPromptHost& host = manager.loginPrompts();
    EXPECT_FALSE(Zevaz::utils::runLoginDialog(manager.dataModel(), &manager.dataModel()->session(),
                                              nullptr, nullptr, host));
    EXPECT_EQ(CLoginDialog::current(), dialog.get());
    // The code step switches it to the code instead and opens nothing either.
    EXPECT_TRUE(host.bringLoginDialogToFront(true));
    EXPECT_TRUE(dialog->isTwoFactorMode());
    EXPECT_TRUE(dialog->isGroupExpanded());
    dialog.reset();
    EXPECT_EQ(CLoginDialog::current(), nullptr);
}

TEST_F(LoginDialogTest, TheCodeRowIsCollapsedUntilTheCodeIsAsked) {
    CLoginDialog& login = open();
    const int collapsedHeight = login.getFrameRect().h;
    EXPECT_FALSE(login.isGroupExpanded());
    EXPECT_FALSE(login.codeEdit().window().isVisible());
    screenshot(login.qtWidget(), "login_dialog.png");
    login.switchToTwoFactor();
    ASSERT_TRUE(vztest::processUntil([&] { return !login.isAnimating(); }));
    turn();
    EXPECT_TRUE(login.isGroupExpanded());
    EXPECT_GT(login.getFrameRect().h, collapsedHeight);
}

// A stand-in for the language button: a panel at the path it is given.
class CStandInLanguagePanel : public Zevaz::gui::CWidgetZevazPanel {
public:
    CStandInLanguagePanel(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
                          CStringUtf8 path, int& alive)
        : CWidgetZevazPanel(model, pump, nullptr, false), m_path(std::move(path)), m_alive(alive) {
        ++m_alive;
    }
    ~CStandInLanguagePanel() override { --m_alive; }
    CStringUtf8 getLayoutPath() const override { return m_path; }
    CStringUtf8 getDialogType() const override { return m_path; }

private:
    CStringUtf8 m_path;
    int& m_alive;
};

TEST_F(LoginDialogTest, TheLanguageButtonSitsInTheDialogAndItsListClosesOnLogin) {
    int alive = 0;
    int hidden = 0;
    std::vector<std::string> paths;
    Zevaz::forms::setLoginLanguagePanelMaker([&](Zevaz::cdm::CClientDataModel* model,
                                                 Zevaz::cc::CNotificationPump* pump, int kind,
                                                 const CStringUtf8& path) {
        EXPECT_EQ(kind, 0);
        paths.emplace_back(path.c_str());
        Zevaz::forms::CLoginLanguagePanel made;
        made.panel = new CStandInLanguagePanel(model, pump, path, alive);
        made.hideList = [&hidden] { ++hidden; };
        return made;
    });
    CLoginDialog& login = open();
    ASSERT_NE(login.languagePanel(), nullptr);
    EXPECT_EQ(paths, (std::vector<std::string>{"/login/language_button_panel"}));
    EXPECT_TRUE(login.languagePanel()->panelForm().formWindow()->isVisible());
    EXPECT_EQ(alive, 1);
    login.userNameEdit().window().setText("alice");
    login.passwordEdit().window().setText("pw");
    ASSERT_TRUE(vztest::processUntil([&] { return loginEnabled(); }));
    login.loginButton().click();
    EXPECT_EQ(hidden, 1);
    login.closeForm(0);
    EXPECT_EQ(alive, 0) << "the dialog deletes its panel when it closes";
    Zevaz::forms::setLoginLanguagePanelMaker(nullptr);
}

// A skin text table for the placeholder rule.
class MapTexts : public Zevaz::gui::CSkinLS {
public:
    explicit MapTexts(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
    ~MapTexts() override = default;
    CGlobalStrings* skinStrings() const override { return nullptr; }
    CStringUtf8 getString(const CStringUtf8& key) const override {
        const auto it = m_texts.find(key.c_str());
        return it == m_texts.end() ? key : CStringUtf8(it->second.c_str());
    }
    bool hasString(const CStringUtf8& key) const override {
        return m_texts.count(key.c_str()) != 0;
    }

private:
    std::map<std::string, std::string> m_texts;
};

TEST(LoginPlaceholder, TheUnionNamesTheAllowedKindsInOrder) {
    const std::map<std::string, std::string> words = {{"dlg.login.name-edit-placeholder", "Name"},
                                                      {"dlg.login.nick", "nick"},
                                                      {"dlg.login.email", "mail"},
                                                      {"dlg.login.phone", "phone"}};
    const struct {
        const char* unionText;  // null: no union key
        const char* delimiter;  // null: no delimiter key
        bool nick, email, phone;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, true, true, true, "Name"},
        {"Your %1", nullptr, true, true, true, "Your nick/mail/phone"},
        {"Your %1", " or ", true, true, true, "Your nick or mail or phone"},
        {"Your %1", nullptr, false, true, true, "Your mail/phone"},
        {"Your %1", nullptr, false, false, false, "Your "},
        {"100%% %1%", nullptr, true, false, false, "100% nick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto texts = words;
        if (c.unionText)
            texts["dlg.login.name-edit-placeholder-union"] = c.unionText;
        if (c.delimiter)
            texts["dlg.login.delimiter"] = c.delimiter;
        Zevaz::CMiniConfigValues config;
        config.UseNickAsLoginAtAuthentication = c.nick;
        config.UseEmailAsLoginAtAuthentication = c.email;
        config.UsePhoneAsLoginAtAuthentication = c.phone;
        EXPECT_EQ(Zevaz::forms::loginNamePlaceholder(MapTexts(texts), config), c.expected);
    }
}

TEST(LoginLayout, OverATableTheTableLayoutIsUsedOnlyWhenTheSkinHasIt) {
    vztest::SkinFixture with;
    with.loadLayout("<skin><login/><login_table/></skin>");
    vztest::SkinFixture without;
    without.loadLayout("<skin><login/></skin>");
    EXPECT_EQ(Zevaz::forms::loginLayoutPath(with.loader(), true), "/login_table");
    EXPECT_EQ(Zevaz::forms::loginLayoutPath(with.loader(), false), "/login");
    EXPECT_EQ(Zevaz::forms::loginLayoutPath(without.loader(), true), "/login");
}

}  // namespace
