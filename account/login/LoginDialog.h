#pragma once

#include <functional>
#include <memory>

#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/utils/LoginPrompts.h"
#include "services/notifications/LoginOutcomes.h"

namespace Zevaz::cc {
class CAppSession;
class IAppManagerHelper;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CServerInfoStore;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The user-name placeholder: the union text with "%1" replaced by the login kinds the room
// accepts (nick, e-mail, phone, each only with its key) joined by the delimiter ("/" unless
// the skin has "dlg.login.delimiter"); the plain placeholder when the skin has no union text.
CStringUtf8 loginNamePlaceholder(const gui::CSkinLS& texts, const CMiniConfigValues& config);
// The login layout: "/login", or "/login_table" over a table when the skin has it (the
// phone variants when those layouts are in use).
CStringUtf8 loginLayoutPath(const gui::CResLoader& loader, bool overTable);

// The skinned login window: a login name and a password, or in two-factor mode only the
// one-time code. It sends the login itself and closes with 1 once the player is logged in;
// failures are shown by its notification sink and leave it open. At most one is open.
// Nothing typed here reaches a log.
// The login dialog's language button comes from a higher layer: the program installs a maker
// that yields the panel for a window kind and layout path, with a way to close its open list.
struct CLoginLanguagePanel {
    gui::IZevazPanel* panel = nullptr;
    std::function<void()> hideList;
};
using LoginLanguagePanelMaker = std::function<CLoginLanguagePanel(
    cdm::CClientDataModel* model, cc::CNotificationPump* pump, int kind, const CStringUtf8& path)>;
void setLoginLanguagePanelMaker(LoginLanguagePanelMaker maker);

class CLoginDialog : public gui::CWidgetZevazDialog,
                     public scl::IButtonEvents,
                     public scl::ICheckBoxEvents,
                     public scl::IHyperLinkEvents,
                     public scl::IEditEvents,
                     public cc::ILoginOutcomes {
public:
    enum : int {
        kLoginId = 3,
        kCancelId = 0,
        kForgotId = 1002,
        kSignUpId = 1003,
        kUserNameId = 1004,
        kPasswordId = 1005,
        kCodeId = 1006,
        kRememberId = 1007,
    };
    static constexpr std::int32_t kNoTwoFactorType = '_';

    // The session sends the login and opens the sign-up; the server list tells whether the
    // lobby is connected (null without a model: never); the window factory opens the page for
    // a forgotten password (none: the link does nothing).
    CLoginDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                 const cdm::CServerInfoStore* servers, cc::CAppSession& session,
                 cc::IAppManagerHelper* windowFactory, bool overTable, bool twoFactorMode);
    ~CLoginDialog() override;

    // The open login dialog; null when none.
    static CLoginDialog* current();

    CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    CStringUtf8 getDialogType() const override { return m_layoutPath; }
    CStringUtf8 getCaptionControlName() const override { return "/st_login"; }
    CStringUtf8 getCaption() const override { return getString("dlg.login.st-login"); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return kDefaultHandlerFlags | hfOnLoginFailed; }
    cc::ILoginOutcomes* loginOutcomes() override { return this; }
    // The refusal is shown as every receiver shows it; then the password, kept as typed, is
    // selected in its focused edit, so that what the player types replaces it.
    void onLoginFailed(const cdm::CNotification* notification) override;
    bool updateData(bool toMembers) override;
    bool canClose(int result) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}
    bool onHyperLinkClicked(scl::IHyperLink* link) override;

    // Asks only for the code from now on, with the name and password of the attempt that
    // asked for it; the collapsed code row is expanded.
    void switchToTwoFactor();
    bool isTwoFactorMode() const { return m_twoFactorMode; }

    // Written before the modal run, read after it ended with 1.
    CStringUtf8 userName;
    CStringUtf8 password;
    CStringUtf8 twoFactorCode;
    bool remember = false;

    scl::IEdit& userNameEdit() { return *m_userNameEdit; }
    scl::IEdit& passwordEdit() { return *m_passwordEdit; }
    scl::IEdit& codeEdit() { return *m_codeEdit; }
    scl::ICheckBox& rememberCheck() { return *m_rememberCheck; }
    scl::IButton& loginButton() { return *m_loginButton; }
    scl::IButton& cancelButton() { return *m_cancelButton; }
    scl::IButton& forgotButton() { return *m_forgotButton; }
    scl::IHyperLink& forgotLink() { return *m_forgotLink; }
    scl::IButton& signUpButton() { return *m_signUpButton; }
    // The language button panel; null when the skin has none or no maker is installed.
    gui::IZevazPanel* languagePanel() const { return m_languagePanel; }

private:
    void copyModelCredentials();
    void sendLogin();
    void openSignUp();
    void openForgotPasswordPage();
    // The warning names the empty field; the focus goes to it.
    bool warnEmpty(scl::IEdit& edit, const char* textKey);
    bool loginPending() const;

    const cdm::CServerInfoStore* m_servers;
    cc::CAppSession& m_session;
    cc::IAppManagerHelper* m_windowFactory;
    CStringUtf8 m_layoutPath;
    bool m_twoFactorMode;
    std::unique_ptr<scl::IStatic> m_userIdLabel;
    std::unique_ptr<scl::IStatic> m_passwordLabel;
    std::unique_ptr<scl::IStatic> m_codeLabel;
    std::unique_ptr<scl::IHyperLink> m_forgotLink;
    std::unique_ptr<scl::IHyperLink> m_signUpLink;
    std::unique_ptr<scl::IButton> m_loginButton;
    std::unique_ptr<scl::IButton> m_cancelButton;
    std::unique_ptr<scl::IButton> m_forgotButton;
    std::unique_ptr<scl::IButton> m_signUpButton;
    std::unique_ptr<scl::IEdit> m_userNameEdit;
    std::unique_ptr<scl::IEdit> m_passwordEdit;
    std::unique_ptr<scl::IEdit> m_codeEdit;
    std::unique_ptr<scl::ICheckBox> m_rememberCheck;
    gui::CPanelRef<gui::IZevazPanel> m_languagePanel;
    std::function<void()> m_hideLanguageList;
};

// Brings the open login dialog to the foreground; false when none is open.
bool bringOpenLoginDialogForward();
// Switches the open login dialog to its code step (once); false when none is open.
bool switchOpenLoginDialogToTwoFactor();

// The login dialog as the login steps drive it.
class CLoginDialogPrompt : public utils::ILoginDialogPrompt {
public:
    CLoginDialogPrompt(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       const cdm::CServerInfoStore* servers, cc::CAppSession& session,
                       cc::IAppManagerHelper* windowFactory, bool overTable, bool twoFactorMode);
    ~CLoginDialogPrompt() override;

    // The code step keeps the name and password of the attempt that asked for a code.
    void setCredentials(const CStringUtf8& name, const CStringUtf8& pass, bool save) override;
    int runModal(gui::IZevazDialog* parent) override;
    CStringUtf8 userName() const override { return m_dialog->userName; }
    CStringUtf8 password() const override { return m_dialog->password; }
    bool saveFlag() const override { return m_dialog->remember; }
    CStringUtf8 thirdText() const override { return m_dialog->twoFactorCode; }
    CLoginDialog& dialog() { return *m_dialog; }

private:
    std::unique_ptr<CLoginDialog> m_dialog;
};

}  // namespace Zevaz::forms
