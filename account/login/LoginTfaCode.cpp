#include "account/login/LoginTfaCode.h"

#include "account/AccountStyles.h"

#include <QPointer>

#include "app/manager/AppSession.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/web/WebFormHost.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kRegisterRequest = 36;

ILoginTfaCodePanel* g_currentPanel = nullptr;

CStringUtf8 buttonText(const gui::CSkinLS& texts, const char* own, const char* common) {
    return texts.getString(texts.hasString(own) ? own : common);
}

template <class Panel>
class CLoginTfaCodePanelImpl : public Panel, public ILoginTfaCodePanel {
public:
    CLoginTfaCodePanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           cc::CAppSession& session, bool overTable, const CStringUtf8& layoutPath,
                           gui::IZevazDialog* owner, scl::IButtonEvents* parentSink)
        : Panel(dataModel, pump, nullptr, false),
          ILoginTfaCodePanel(session, overTable, layoutPath, owner, parentSink) {
        this->setDeleteWhenFinished(false);
        const int kind = Panel::kind();
        m_typeLabel = scl::IStatic::create(kind);
        m_infoLabel = scl::IStatic::create(kind);
        m_captionLabel = scl::IStatic::create(kind);
        m_codeEdit = scl::IEdit::create(kind, this);
        m_loginButton = scl::IButton::create(kind, this);
        m_cancelButton = scl::IButton::create(kind, this);
    }

    gui::IZevazDialog& dialog() override { return *this; }

    CStringUtf8 getLayoutPath() const override {
        return m_layoutPath.isEmpty() ? tfaCodeDialogLayoutPath(this->getResLoader(), m_overTable)
                                      : m_layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override { return this->getString("dlg.login.tfa-caption"); }

    void loadLayout() override {
        // Every challenge is shown once.
        m_twoFactorType = m_session.tfaType();
        m_infoText = m_session.tfaInfo();
        m_session.clearTfaChallenge();
        Panel::loadLayout();
        updateData(false);
        if (m_codeEdit->window().isCreated())
            m_codeEdit->window().setFocus();
    }

    void createControls() override {
        Panel::createControls();
        gui::CResLoader& loader = this->getResLoader();
        loader.createStatic(this, -1, this->nodePath("/st-tfa-type"), 0,
                            this->getString(tfaTypeTextKey(m_twoFactorType)), m_typeLabel.get());
        loader.createStatic(this, -1, this->nodePath("/st-tfa-info"), 0, m_infoText + "\n",
                            m_infoLabel.get());
        if (this->controlExists("/st-tfa-cap", m_captionLabel->window()))
            loader.createStatic(this, -1, this->nodePath("/st-tfa-cap"), 0,
                                this->getString("dlg.login.st-tfa-cap"), m_captionLabel.get());
        loader.createEdit(this, kCodeId, this->nodePath("/e-tfa"), 0, {}, m_codeEdit.get());
        m_codeEdit->setPlaceholderText(this->getString("dlg.login.tfa-edit-placeholder"));
        loader.createButton(
            this, 1, this->nodePath("/btn-login"), kAccountHoverButtonStyle,
            buttonText(*this, "dlg.login.btn-tfa-login", "common-string.button.login"),
            m_loginButton.get());
        if (this->controlExists("/btn-cancel", m_cancelButton->window()))
            loader.createButton(
                this, 0, this->nodePath("/btn-cancel"), kAccountHoverButtonStyle,
                buttonText(*this, "dlg.login.btn-tfa-cancel", "common-string.button.cancel"),
                m_cancelButton.get());
    }

    void refresh() override {
        Panel::refresh();
        if (!m_loginButton->window().isCreated())
            return;
        cdm::IDataModelBasics* model = this->modelBasics();
        bool enabled =
            model && model->isConfigured() && !model->session().loggedIn &&
            !model->pendingRequests().isRequestPending(cdm::mtLogin, cdm::kLobbyDispatcher) &&
            !model->pendingRequests().isRequestPending(kRegisterRequest, cdm::kLobbyDispatcher);
        if (enabled) {
            updateData(true);
            enabled = !m_code.isEmpty();
        }
        m_loginButton->window().setEnabled(enabled);
    }

    bool updateData(bool toMembers) override {
        if (!this->isCreated())
            return false;
        if (m_codeEdit->window().isCreated()) {
            if (toMembers)
                m_codeEdit->window().getText(m_code);
            else
                m_codeEdit->window().setText(m_code);
        }
        return true;
    }

    void onNotification(const cdm::CNotification* notification) override {
        const QPointer<QObject> guard = this->windowObject();
        if (notification->kind() == cdm::ntAuthorizationStateUpdated &&
            gui::isLoggedIn(this->modelBasics()))
            finish(1);
        if (!guard.isNull())
            Panel::onNotification(notification);
    }

    void onClose(int code) override {
        if (g_currentPanel == this && this->deleteWhenFinished())
            g_currentPanel = nullptr;
        Panel::onClose(code);
    }

    void onButtonClicked(scl::IButton* button) override {
        const int id = button->window().controlId();
        if (id == 0) {
            finish(0);
        } else if (id == 1) {
            updateData(true);
            if (m_code.isEmpty()) {
                if (m_codeEdit->window().isCreated()) {
                    CStringUtf8 title;
                    this->getText(title);
                    this->warningBoxAsync(this->getString("error-message.dialog-data.empty-value"),
                                          title, {});
                    m_codeEdit->window().setFocus();
                }
                return;
            }
            CStringUtf8 name;
            CStringUtf8 password;
            if (cdm::IDataModelBasics* model = this->modelBasics()) {
                name = model->session().getLoginName();
                password = model->session().getLoginPassword();
            }
            m_session.login(name, password, m_code, m_twoFactorType, this);
            // A code serves one attempt.
            m_code = CStringUtf8();
            m_codeEdit->window().setText({});
            this->stampActivity();
            refresh();
        }
    }

    void onEditTextChanged(scl::IEdit* edit) override {
        if (edit == m_codeEdit.get()) {
            this->stampActivity();
            refresh();
        }
    }

    void finish(int code) override {
        if (m_owner) {
            this->hidePanel(code);
        } else if (m_parentSink) {
            m_parentSink->onButtonClicked(code == 1 ? m_loginButton.get() : m_cancelButton.get());
        } else if (scl::IForm* top = this->topLevelForm()) {
            top->closeForm(code);
        }
    }
};

}  // namespace

CStringUtf8 tfaCodeDialogLayoutPath(const gui::CResLoader& loader, bool overTable) {
    if (overTable && loader.hasNode("/login_tfacode_table")) {
        const CStringUtf8 phone = gui::layoutVariant("/login_tfacode_table");
        return loader.hasNode(phone) ? phone : CStringUtf8("/login_tfacode_table");
    }
    return gui::layoutVariant("/login_tfacode");
}

const char* tfaTypeTextKey(std::int32_t type) {
    switch (type) {
        case 'E':
            return "dlg.login.tfa-type.email";
        case 'G':
            return "dlg.login.tfa-type.ga";
        case 'S':
            return "dlg.login.tfa-type.sms";
        default:
            return "dlg.login.tfa-type.unknown";
    }
}

ILoginTfaCodePanel* ILoginTfaCodePanel::create(int kind, cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               cc::CAppSession& session, bool overTable,
                                               const CStringUtf8& layoutPath,
                                               gui::IZevazDialog* owner,
                                               scl::IButtonEvents* parentSink) {
    if (kind == scl::IWindow::Widget)
        return new CLoginTfaCodePanelImpl<gui::CWidgetZevazPanel>(
            dataModel, pump, session, overTable, layoutPath, owner, parentSink);
    if (kind == scl::IWindow::Quick)
        return new CLoginTfaCodePanelImpl<gui::CQuickZevazPanel>(
            dataModel, pump, session, overTable, layoutPath, owner, parentSink);
    return nullptr;
}

ILoginTfaCodePanel* ILoginTfaCodePanel::current() {
    return g_currentPanel;
}

ILoginTfaCodePanel::ILoginTfaCodePanel(cc::CAppSession& session, bool overTable,
                                       const CStringUtf8& layoutPath, gui::IZevazDialog* owner,
                                       scl::IButtonEvents* parentSink)
    : m_session(session),
      m_overTable(overTable),
      m_layoutPath(layoutPath),
      m_owner(owner),
      m_parentSink(parentSink) {
    g_currentPanel = this;
}

ILoginTfaCodePanel::~ILoginTfaCodePanel() {
    if (g_currentPanel == this)
        g_currentPanel = nullptr;
}

bool bringOpenTfaPanelForward() {
    ILoginTfaCodePanel* panel = g_currentPanel;
    if (!panel || !panel->dialog().windowExists())
        return false;
    if (auto* form = dynamic_cast<scl::IForm*>(&panel->dialog())) {
        if (scl::IForm* top = form->topLevelForm())
            top->bringToForeground(true);
        if (QWidget* widget = form->formWindow()->qtWidget())
            widget->raise();
    }
    if (panel->codeEdit().window().isCreated()) {
        panel->codeEdit().window().setFocus();
        panel->codeEdit().selectAll();
    }
    return true;
}

CLoginTfaCodeDialogImpl::CLoginTfaCodeDialogImpl(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump,
                                                 cc::CAppSession& session, bool overTable)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_session(session),
      m_overTable(overTable),
      m_cancelButton(scl::IButton::create(kind(), this)) {}

CLoginTfaCodeDialogImpl::~CLoginTfaCodeDialogImpl() {
    deleteCodePanel();
}

CStringUtf8 CLoginTfaCodeDialogImpl::getLayoutPath() const {
    return tfaCodeDialogLayoutPath(getResLoader(), m_overTable);
}

CStringUtf8 CLoginTfaCodeDialogImpl::getCaption() const {
    return m_panel ? m_panel->dialog().getCaption() : getString("dlg.login.tfa.caption");
}

void CLoginTfaCodeDialogImpl::loadLayout() {
    layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); });
}

void CLoginTfaCodeDialogImpl::deleteCodePanel() {
    m_panel = nullptr;
    deletePanel(m_panelBase);
}

void CLoginTfaCodeDialogImpl::createControls() {
    deleteCodePanel();
    CWidgetZevazDialog::createControls();
    const CStringUtf8 panelPath = getLayoutPath() + "/tfa-code-panel";
    ILoginTfaCodePanel* made = nullptr;
    m_panelBase = createPanel(
        this,
        [this, panelPath, &made]() -> gui::IZevazPanel* {
            made = ILoginTfaCodePanel::create(kind(), dataModel(), pump(), m_session, m_overTable,
                                              panelPath, nullptr, this);
            return made ? dynamic_cast<gui::IZevazPanel*>(&made->dialog()) : nullptr;
        },
        false, true);
    if (m_panelBase) {
        m_panel = made;
        m_panelBase->panelForm().formWindow()->show(true);
    }
    if (controlExists("/btn-cancel", m_cancelButton->window()))
        getResLoader().createButton(
            this, 0, nodePath("/btn-cancel"), kAccountHoverButtonStyle,
            buttonText(*this, "dlg.login.btn-tfa-cancel", "common-string.button.cancel"),
            m_cancelButton.get());
    setText(getCaption());
}

void CLoginTfaCodeDialogImpl::onClose(int code) {
    deleteCodePanel();
    CWidgetZevazDialog::onClose(code);
}

void CLoginTfaCodeDialogImpl::onButtonClicked(scl::IButton* button) {
    closeDialog(button->window().isCreated() ? button->window().controlId() : 0);
}

CTfaCodeDialogPrompt::CTfaCodeDialogPrompt(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump, cc::CAppSession& session,
                                           bool overTable)
    : m_dialog(std::make_unique<CLoginTfaCodeDialogImpl>(dataModel, pump, session, overTable)) {
    m_dialog->setDeleteWhenFinished(false);
}

CTfaCodeDialogPrompt::~CTfaCodeDialogPrompt() = default;

bool CTfaCodeDialogPrompt::hasLayout() const {
    return m_dialog->getResLoader().hasNode(m_dialog->getLayoutPath());
}

int CTfaCodeDialogPrompt::runModal(gui::IZevazDialog* parent) {
    return m_dialog->doModal(dynamic_cast<scl::IForm*>(parent), false);
}

}  // namespace Zevaz::forms
