/*
 * Runs the login window: it builds the controls from a skin layout, sends the login through the
 * session and stays open until the model reports a logged-in player. Typed values travel from the
 * edits into public members through updateData, are checked by canClose and then go to the
 * session; notifications come back to close the window or to select the refused password. A
 * two-factor flag decides which fields are enabled, checked and focused. One file-wide pointer
 * names the current dialog, so that free functions can raise it or move it to the code step.
 * CLoginDialogPrompt owns a dialog and keeps it readable after its modal run.
 */
#include "account/login/LoginDialog.h"

#include "account/profile/AccountChecks.h"
#include "app/manager/AppManagerHelper.h"

#include <QPointer>
#include <QPushButton>

#include "app/manager/AppSession.h"
#include "config/MiniConfig.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"

namespace Zevaz::forms {

namespace {

// The login button is enabled only while the "lobby" server entry has exactly this connection
// state.
constexpr std::int32_t kLobbyConnected = 4;
constexpr std::uint32_t kDialogButtonStyle = 9;
constexpr std::uint32_t kLinkStyle = 2;
constexpr std::uint32_t kLinkButtonStyle = 1;

// Does not own the dialog. The constructor sets it; the destructor and onClose clear it only if it
// still points to themselves, so a dialog that goes away late cannot erase a newer one.
CLoginDialog* g_currentLogin = nullptr;

// A control object exists from the constructor on, but its window only once the layout has created
// it, so optional controls must be tested before use.
template <class Control>
void enableIfCreated(Control& control, bool on) {
    if (control.window().isCreated())
        control.window().setEnabled(on);
}

}  // namespace

// Falls back step by step. Over a table, a skin with "/login_table" but without its variant node
// yields "/login_table"; a skin without "/login_table" yields the variant of "/login", as if there
// were no table.
CStringUtf8 loginLayoutPath(const gui::CResLoader& loader, bool overTable) {
    CStringUtf8 path = gui::layoutVariant("/login");
    if (overTable && loader.hasNode("/login_table")) {
        path = "/login_table";
        const CStringUtf8 phone = gui::layoutVariant(path);
        if (phone != path && loader.hasNode(phone))
            path = phone;
    }
    return path;
}

// With nick and e-mail allowed, phone not allowed, no delimiter text and the texts "Nick" and
// "E-mail", the loop builds "Nick/E-mail", which then fills the placeholder of the union text.
CStringUtf8 loginNamePlaceholder(const gui::CSkinLS& texts, const CMiniConfigValues& config) {
    if (!texts.hasString("dlg.login.name-edit-placeholder-union"))
        return texts.getString("dlg.login.name-edit-placeholder");
    const CStringUtf8 delimiter = texts.hasString("dlg.login.delimiter")
                                      ? texts.getString("dlg.login.delimiter")
                                      : CStringUtf8("/");
    const struct {
        const char* key;
        bool allowed;
    } kinds[] = {{"dlg.login.nick", config.UseNickAsLoginAtAuthentication},
                 {"dlg.login.email", config.UseEmailAsLoginAtAuthentication},
                 {"dlg.login.phone", config.UsePhoneAsLoginAtAuthentication}};
    CStringUtf8 joined;
    // Tracks whether a kind was already taken, not whether the joined text is empty, so the
    // delimiter goes only between accepted kinds.
    bool first = true;
    for (const auto& kind : kinds) {
        // A kind that the configuration allows but the skin has no text for is left out together
        // with its delimiter.
        if (!kind.allowed || !texts.hasString(kind.key))
            continue;
        joined = first ? texts.getString(kind.key) : joined + delimiter + texts.getString(kind.key);
        first = false;
    }
    return fillPlaceholders(texts.getString("dlg.login.name-edit-placeholder-union"), {joined});
}

// The base class is built first, so kind() can be used for the controls in the initializer list.
// The controls have no windows yet; createControls gives them theirs.
CLoginDialog::CLoginDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                           const cdm::CServerInfoStore* servers, cc::CAppSession& session,
                           cc::IAppManagerHelper* windowFactory, bool overTable, bool twoFactorMode)
    : CWidgetZevazDialog(model, pump, nullptr, false),
      m_servers(servers),
      m_session(session),
      m_windowFactory(windowFactory),
      m_twoFactorMode(twoFactorMode),
      m_userIdLabel(scl::IStatic::create(kind())),
      m_passwordLabel(scl::IStatic::create(kind())),
      m_codeLabel(scl::IStatic::create(kind())),
      m_forgotLink(scl::IHyperLink::create(kind(), this)),
      m_signUpLink(scl::IHyperLink::create(kind(), this)),
      m_loginButton(scl::IButton::create(kind(), this)),
      m_cancelButton(scl::IButton::create(kind(), this)),
      m_forgotButton(scl::IButton::create(kind(), this)),
      m_signUpButton(scl::IButton::create(kind(), this)),
      m_userNameEdit(scl::IEdit::create(kind(), this)),
      m_passwordEdit(scl::IEdit::create(kind(), this, true)),
      m_codeEdit(scl::IEdit::create(kind(), this)),
      m_rememberCheck(scl::ICheckBox::create(kind(), this)) {
    copyModelCredentials();
    // Chosen once and stored; getLayoutPath and getDialogType return this value for the whole life
    // of the dialog.
    m_layoutPath = loginLayoutPath(getResLoader(), overTable);
    g_currentLogin = this;
}

// Repeats the clean-up of onClose for a dialog that is destroyed without having been closed.
CLoginDialog::~CLoginDialog() {
    if (g_currentLogin == this)
        g_currentLogin = nullptr;
    deletePanel(m_languagePanel);
}

CLoginDialog* CLoginDialog::current() {
    return g_currentLogin;
}

// Without a model the members keep their present values.
void CLoginDialog::copyModelCredentials() {
    if (const cdm::IDataModelBasics* basics = modelBasics()) {
        userName = basics->session().getLoginName();
        password = basics->session().getLoginPassword();
    }
}

// Loads the skin and then sets the starting state. A failure shows a warning, closes the form with
// 0 and returns before any control is touched.
void CLoginDialog::loadLayout() {
    setBorderless();
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        // The exception's message is used as a text key here, while an exception of unknown type
        // gets a fixed text.
        warningBoxAsync(getString(e.what()), getString("dlg.login.caption"), {});
        closeForm(0);
        return;
    } catch (...) {
        warningBoxAsync(getString("dlg.login.unexpected-error"), getString("dlg.login.caption"),
                        {});
        closeForm(0);
        return;
    }
    // Must come before the focus is set: it enables the fields of the current mode, and a disabled
    // Qt widget takes no focus.
    refresh();
    if (m_twoFactorMode) {
        if (m_codeEdit->window().isCreated())
            m_codeEdit->window().setFocus();
        return;
    }
    // In password mode the code label and edit form a group that starts collapsed under the
    // remember box; switchToTwoFactor expands it later. Without a created box there is no anchor,
    // and the group is not collapsed.
    for (scl::IWindow* member : {&m_codeLabel->window(), &m_codeEdit->window()})
        if (member->isCreated())
            addGroupControl(member);
    if (!m_groupControls.empty() && m_rememberCheck->window().isCreated()) {
        setGroupAnchor(&m_rememberCheck->window());
        recomputeGroupOffset();
        toggleControlGroup(false);
    }
    m_userNameEdit->window().setFocus();
}

namespace {

// The function-local static is built on first use, so a maker can be installed at any point of
// start-up. Until then it is an empty std::function, which createControls tests before calling.
LoginLanguagePanelMaker& languagePanelMaker() {
    static LoginLanguagePanelMaker maker;
    return maker;
}

}  // namespace

void setLoginLanguagePanelMaker(LoginLanguagePanelMaker maker) {
    languagePanelMaker() = std::move(maker);
}

// Optional controls are guarded by hasNode or by a catch of EXmlException. The name and password
// edits and the login and cancel buttons have no such guard, so an exception while creating one of
// them leaves this method.
void CLoginDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.login.caption"));
    const CMiniConfigValues config = clientConfigValues(modelBasics());
    const CStringUtf8 namePlaceholder = loginNamePlaceholder(*this, config);
    try {
        loader.createStatic(this, -1, nodePath("/st_user_id"), 0, {}, m_userIdLabel.get());
        m_userIdLabel->window().setText(getString("dlg.login.st-user-id"));
        loader.createStatic(this, -1, nodePath("/st_password"), 0, {}, m_passwordLabel.get());
        m_passwordLabel->window().setText(getString("dlg.login.st-password"));
    } catch (const kel::base::xml::EXmlException&) {
        // The labels are optional; the rest of the layout follows.
    }
    loader.createEdit(this, kUserNameId, nodePath("/edt_username"), 0, {}, m_userNameEdit.get());
    m_userNameEdit->setPlaceholderText(namePlaceholder);
    loader.createEdit(this, kPasswordId, nodePath("/edt_password"), 0, {}, m_passwordEdit.get());
    m_passwordEdit->setPlaceholderText(getString("dlg.login.password-edit-placeholder"));
    // A skin may lack the code row; its controls then have no window, which is why other methods
    // test isCreated before using them.
    if (loader.hasNode(nodePath("/st_tfa")))
        loader.createStatic(this, -1, nodePath("/st_tfa"), 0, getString("dlg.login.st-tfa"),
                            m_codeLabel.get());
    if (loader.hasNode(nodePath("/edt_tfa"))) {
        loader.createEdit(this, kCodeId, nodePath("/edt_tfa"), 0, {}, m_codeEdit.get());
        m_codeEdit->setPlaceholderText(getString("dlg.login.tfa-edit-placeholder"));
    }
    try {
        loader.createCheckBox(this, kRememberId, nodePath("/chk_box"), 0,
                              getString("dlg.login.chk-remember"), m_rememberCheck.get());
    } catch (const kel::base::xml::EXmlException&) {
        // Without the box nothing is remembered.
    }
    loader.createButton(this, kLoginId, nodePath("/btn_login"), kDialogButtonStyle,
                        getString("common-string.button.login"), m_loginButton.get());
    // The cast gives null if the Qt object is not a QPushButton. In a QDialog the default button
    // is the one that Enter presses.
    if (auto* button = qobject_cast<QPushButton*>(m_loginButton->window().qtObject()))
        button->setDefault(true);
    loader.createButton(this, kCancelId, nodePath("/btn_cancel"), kDialogButtonStyle,
                        getString("common-string.button.cancel"), m_cancelButton.get());
    const struct {
        const char* link;
        const char* button;
        int id;
        const char* key;
        scl::IHyperLink* linkControl;
        scl::IButton* buttonControl;
    } links[] = {
        {"/lbl_forgot", "/btn_forgot", kForgotId, "dlg.login.lbl-forgot", m_forgotLink.get(),
         m_forgotButton.get()},
        {"/lbl_signup", "/btn_signup", kSignUpId, "dlg.login.lbl-signup", m_signUpLink.get(),
         m_signUpButton.get()},
    };
    // Each entry is tried as a link first and becomes a button if the link cannot be made from the
    // layout. Both forms carry the same control id, so the click handlers lead to the same action.
    for (const auto& entry : links) {
        try {
            loader.createHyperLink(this, entry.id, nodePath(entry.link), kLinkStyle,
                                   getString(entry.key), entry.linkControl);
        } catch (const kel::base::xml::EXmlException&) {
            loader.createButton(this, entry.id, nodePath(entry.button), kLinkButtonStyle,
                                getString(entry.key), entry.buttonControl);
        }
    }
    const CStringUtf8 languagePath = nodePath("/language_button_panel");
    if (loader.hasNode(languagePath) && languagePanelMaker()) {
        // Drops the panel and the hide function of an earlier call first, because that function
        // belongs to the old panel's list.
        deletePanel(m_languagePanel);
        m_hideLanguageList = nullptr;
        m_languagePanel = createPanel(
            this,
            [this, &languagePath]() -> gui::IZevazPanel* {
                // The maker returns two things but the lambda can return only the panel, so the
                // hide function is put aside in a member. languagePath is captured by reference,
                // so the lambda must run before createControls ends.
                CLoginLanguagePanel made =
                    languagePanelMaker()(dataModel(), pump(), kind(), languagePath);
                m_hideLanguageList = std::move(made.hideList);
                return made.panel;
            },
            true, true);
        if (m_languagePanel)
            m_languagePanel->panelForm().formWindow()->show(true);
    }
}

// False without a model.
bool CLoginDialog::loginPending() const {
    return modelBasics() &&
           modelBasics()->pendingRequests().isRequestPending(cdm::mtLogin, cdm::kLobbyDispatcher);
}

// Derives the enabled state of the controls from the connection, the pending request and the mode,
// so it has to be called after any of these changes. A null server list or a pending login leaves
// the login button disabled.
void CLoginDialog::refresh() {
    CWidgetZevazDialog::refresh();
    if (m_loginButton->window().isCreated()) {
        const bool connected =
            m_servers && m_servers->findByKind("lobby").connectionState == kLobbyConnected;
        m_loginButton->window().setEnabled(connected && !loginPending());
    }
    enableIfCreated(*m_userIdLabel, !m_twoFactorMode);
    enableIfCreated(*m_userNameEdit, !m_twoFactorMode);
    enableIfCreated(*m_passwordLabel, !m_twoFactorMode);
    enableIfCreated(*m_passwordEdit, !m_twoFactorMode);
    enableIfCreated(*m_codeLabel, m_twoFactorMode);
    enableIfCreated(*m_codeEdit, m_twoFactorMode);
}

// With true it reads the edits into the members, with false it writes the members to the edits.
// Fields without a window are skipped and their members stay as they were; before the dialog is
// created nothing is copied and the result is false.
bool CLoginDialog::updateData(bool toMembers) {
    if (!isCreated())
        return false;
    const struct {
        scl::IEdit* edit;
        CStringUtf8* value;
    } fields[] = {{m_userNameEdit.get(), &userName},
                  {m_passwordEdit.get(), &password},
                  {m_codeEdit.get(), &twoFactorCode}};
    for (const auto& field : fields) {
        if (!field.edit->window().isCreated())
            continue;
        if (toMembers)
            field.edit->window().getText(*field.value);
        else
            field.edit->window().setText(*field.value);
    }
    if (m_rememberCheck->window().isCreated()) {
        if (toMembers)
            remember = m_rememberCheck->isChecked();
        else
            m_rememberCheck->setChecked(remember, false);
    }
    return true;
}

// Returns false in every case so that canClose can return the call directly.
bool CLoginDialog::warnEmpty(scl::IEdit& edit, const char* textKey) {
    warningBoxAsync(getString(textKey), getCaption(), {});
    edit.window().setFocus();
    return false;
}

// Checks the members, not the edits, so updateData(true) has to run first. Only result 1 is
// checked: cancelling with 0 passes with empty fields, and so does 1 once the player is logged in.
bool CLoginDialog::canClose(int result) {
    if (result != 1 || gui::isLoggedIn(modelBasics()))
        return true;
    if (m_twoFactorMode) {
        if (!twoFactorCode.isEmpty())
            return true;
        // Without a code edit there is nothing to focus, so the close is refused without a
        // warning.
        return m_codeEdit->window().isCreated()
                   ? warnEmpty(*m_codeEdit, "dlg.login.error-empty-tfa")
                   : false;
    }
    if (userName.isEmpty())
        return warnEmpty(*m_userNameEdit, "dlg.login.error-empty-user-id");
    if (password.isEmpty())
        return warnEmpty(*m_passwordEdit, "dlg.login.error-empty-password");
    return true;
}

// Clears the current pointer here as well as in the destructor, because a dialog held by
// CLoginDialogPrompt outlives its window and must not be found as the open one. The hide function
// goes before the panel it acts on.
void CLoginDialog::onClose(int code) {
    if (g_currentLogin == this)
        g_currentLogin = nullptr;
    m_hideLanguageList = nullptr;
    deletePanel(m_languagePanel);
    CWidgetZevazDialog::onClose(code);
}

// The order matters: the open language list is closed, the edits are read, and canClose(1) serves
// as the check for empty fields before anything is sent. The dialog itself stays open.
void CLoginDialog::sendLogin() {
    if (m_hideLanguageList)
        m_hideLanguageList();
    updateData(true);
    if (!canClose(1))
        return;
    m_session.login(userName, password, twoFactorCode, m_session.tfaType(), this);
    // A code serves one attempt.
    if (m_twoFactorMode) {
        // The member and the edit are both emptied; otherwise the next updateData(true) would read
        // the used code back. A second click without a new code then stops at the empty-code
        // warning.
        twoFactorCode = CStringUtf8();
        if (m_codeEdit->window().isCreated())
            m_codeEdit->window().setText({});
    }
    // Disables the login button if the request is now pending.
    refresh();
}

void CLoginDialog::openForgotPasswordPage() {
    if (m_windowFactory)
        m_windowFactory->showForgotPasswordPage(dataModel(), pump(), this, {}, false);
}

// Once the sign-up call returns, this dialog is needed no longer if the player is logged in or a
// login is under way. It closes with 0, which canClose lets through without checking the fields.
void CLoginDialog::openSignUp() {
    m_session.showNewAccountDialog(this, userName, password);
    if (gui::isLoggedIn(modelBasics()) || loginPending())
        closeDialog(0);
}

void CLoginDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kLoginId:
            sendLogin();
            break;
        case kForgotId:
            openForgotPasswordPage();
            break;
        case kSignUpId:
            // Posted, not called directly, so that the sign-up and a possible close of this dialog
            // do not run inside the button's own click handler.
            postTask([this] { openSignUp(); }, true);
            break;
        default:
            break;
    }
}

// Returns true for the links it handles and false for any other id.
bool CLoginDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    const int id = link->linkWindow().controlId();
    if (id == kForgotId) {
        openForgotPasswordPage();
        return true;
    }
    if (id == kSignUpId) {
        postTask([this] { openSignUp(); }, true);
        return true;
    }
    return false;
}

// endModal may lead to the destruction of the dialog. The QPointer turns null when its QObject is
// destroyed, so the base class is called only while the window object still exists.
void CLoginDialog::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> guard = windowObject();
    // The login check matters because an authorization update alone does not prove a login; an
    // update that leaves the player logged out keeps the dialog open.
    if (notification->kind() == cdm::ntAuthorizationStateUpdated &&
        gui::isLoggedIn(modelBasics()) && isCreated())
        endModal(1);
    if (!guard.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

void CLoginDialog::onLoginFailed(const cdm::CNotification* notification) {
    const QPointer<QObject> guard = windowObject();
    sink().onLoginFailed(notification);
    // The guard is tested first, since the sink's handling may have destroyed the window and the
    // members after it must then not be touched. In the code step the password edit is disabled,
    // so it is not selected.
    if (guard.isNull() || m_twoFactorMode || !m_passwordEdit->window().isCreated())
        return;
    m_passwordEdit->selectAll();
    m_passwordEdit->window().setFocus();
}

// Works once; later calls return at once. Before the window exists only the flag and the
// credentials change, and loadLayout then starts in the code step.
void CLoginDialog::switchToTwoFactor() {
    if (m_twoFactorMode)
        return;
    m_twoFactorMode = true;
    copyModelCredentials();
    if (!isCreated())
        return;
    // Writes every member to its control, so the name and password copied from the model replace
    // what was typed in the edits.
    updateData(false);
    stampActivity();
    // Runs after the flag is set and before the focus moves, because it is what enables the code
    // edit.
    refresh();
    if (m_codeEdit->window().isCreated()) {
        m_codeEdit->setPlaceholderText(getString("dlg.login.tfa-edit-placeholder"));
        m_codeEdit->window().setFocus();
    }
    // toggleControlGroup is called only for a collapsed group; a skin without the code row has no
    // group at all.
    if (!m_groupControls.empty() && !isGroupExpanded())
        toggleControlGroup(true);
}

bool bringOpenLoginDialogForward() {
    if (!g_currentLogin)
        return false;
    static_cast<scl::IForm*>(g_currentLogin)->bringToForeground(true);
    return true;
}

// True means that a dialog was open, even if it was already in its code step.
bool switchOpenLoginDialogToTwoFactor() {
    if (!g_currentLogin)
        return false;
    g_currentLogin->switchToTwoFactor();
    return true;
}

CLoginDialogPrompt::CLoginDialogPrompt(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       const cdm::CServerInfoStore* servers,
                                       cc::CAppSession& session,
                                       cc::IAppManagerHelper* windowFactory, bool overTable,
                                       bool twoFactorMode)
    : m_dialog(std::make_unique<CLoginDialog>(model, pump, servers, session, windowFactory,
                                              overTable, twoFactorMode)) {
    // The unique_ptr owns the dialog, so it must not delete itself when the modal run ends; the
    // getters read its members after that.
    m_dialog->setDeleteWhenFinished(false);
}

CLoginDialogPrompt::~CLoginDialogPrompt() = default;

void CLoginDialogPrompt::setCredentials(const CStringUtf8& name, const CStringUtf8& pass,
                                        bool save) {
    // In the code step the name and password passed in are ignored, but the save flag is still
    // taken over.
    if (!m_dialog->isTwoFactorMode()) {
        m_dialog->userName = name;
        m_dialog->password = pass;
    }
    m_dialog->remember = save;
}

// A null parent, or one that is not also a form, gives a null form from the dynamic_cast, and the
// dialog then runs without a parent form.
int CLoginDialogPrompt::runModal(gui::IZevazDialog* parent) {
    return m_dialog->doModal(dynamic_cast<scl::IForm*>(parent), false);
}

}  // namespace Zevaz::forms
