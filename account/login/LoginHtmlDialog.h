#pragma once

#include "config/MiniConfig.h"
#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// A login window whose content is the room's login page: the page ends the login with the
// command "on-login?…" carrying any of "login", "password", "auth", "email" and "phone",
// and the dialog closes with 1. Commands reach it only from the main frame of a trusted
// page (the banner checks that). The values live in memory only; a token from the page
// serves this login alone.
class CLoginHTMLDialog : public CWidgetBanneredDialog {
public:
    CLoginHTMLDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, bool overTable);
    ~CLoginHTMLDialog() override;

    static CLoginHTMLDialog* current();

    void loadLayout() override;
    void createControls() override;
    void onClose(int code) override;
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;

    // Empty with a token; else the first of login, e-mail and phone that is set and that the
    // room accepts as a login name.
    CStringUtf8 loginName() const;
    // The token when set, else the password.
    CStringUtf8 credential() const;

    CStringUtf8 login;
    CStringUtf8 password;
    CStringUtf8 auth;
    CStringUtf8 email;
    CStringUtf8 phone;
};

bool bringOpenLoginHtmlDialogForward();
// The login name of a page's answer: empty with a token, else the first of the login, the
// e-mail and the phone that is set and whose kind the room accepts as a login name.
CStringUtf8 webLoginName(const CStringUtf8& login, const CStringUtf8& email,
                         const CStringUtf8& phone, const CStringUtf8& auth,
                         const CMiniConfigValues& config);

}  // namespace Zevaz::forms
