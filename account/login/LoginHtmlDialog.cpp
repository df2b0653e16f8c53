#include "account/login/LoginHtmlDialog.h"

#include "account/login/LoginDialog.h"
#include "account/profile/AccountChecks.h"

namespace Zevaz::forms {

namespace {

CLoginHTMLDialog* g_currentHtmlLogin = nullptr;

}  // namespace

CLoginHTMLDialog::CLoginHTMLDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   bool overTable)
    : CWidgetBanneredDialog(dataModel, pump, {}, {}, nullptr, "login", nullptr) {
    m_layoutPath = loginLayoutPath(getResLoader(), overTable);
    g_currentHtmlLogin = this;
}

CLoginHTMLDialog::~CLoginHTMLDialog() {
    if (g_currentHtmlLogin == this)
        g_currentHtmlLogin = nullptr;
}

CLoginHTMLDialog* CLoginHTMLDialog::current() {
    return g_currentHtmlLogin;
}

void CLoginHTMLDialog::loadLayout() {
    layOutOrClose([this] { CWidgetBanneredDialog::loadLayout(); });
}

void CLoginHTMLDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    setText(getString("dlg.login.caption"));
}

void CLoginHTMLDialog::onClose(int code) {
    if (g_currentHtmlLogin == this)
        g_currentHtmlLogin = nullptr;
    CWidgetBanneredDialog::onClose(code);
}

bool CLoginHTMLDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    bool hasQuery = false;
    const CStringUtf8 query = gui::commandQuery(command, &hasQuery);
    const CStringUtf8 name =
        hasQuery ? CStringUtf8(command.c_str(), command.byteSize() - query.byteSize() - 1)
                 : command;
    if (banner != this->banner() || name != "on-login")
        return CWidgetBanneredDialog::onBannerEvent(banner, command);
    const struct {
        const char* item;
        CStringUtf8* member;
    } items[] = {{"login", &login},
                 {"password", &password},
                 {"auth", &auth},
                 {"email", &email},
                 {"phone", &phone}};
    for (const auto& entry : items) {
        bool present = false;
        const CStringUtf8 value = gui::queryItem(query, entry.item, &present);
        if (present)
            *entry.member = value;
    }
    closeDialog(1);
    return true;
}

CStringUtf8 CLoginHTMLDialog::loginName() const {
    return webLoginName(login, email, phone, auth, clientConfigValues(modelBasics()));
}

CStringUtf8 webLoginName(const CStringUtf8& login, const CStringUtf8& email,
                         const CStringUtf8& phone, const CStringUtf8& auth,
                         const CMiniConfigValues& config) {
    if (!auth.isEmpty())
        return {};
    const struct {
        const CStringUtf8& value;
        bool allowed;
    } kinds[] = {{login, config.UseNickAsLoginAtAuthentication},
                 {email, config.UseEmailAsLoginAtAuthentication},
                 {phone, config.UsePhoneAsLoginAtAuthentication}};
    for (const auto& kind : kinds)
        if (kind.allowed && !kind.value.isEmpty())
            return kind.value;
    return {};
}

CStringUtf8 CLoginHTMLDialog::credential() const {
    return auth.isEmpty() ? password : auth;
}

bool bringOpenLoginHtmlDialogForward() {
    if (!g_currentHtmlLogin)
        return false;
    static_cast<scl::IForm*>(g_currentHtmlLogin)->bringToForeground(true);
    return true;
}

}  // namespace Zevaz::forms
