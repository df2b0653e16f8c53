#pragma once

#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// Registration of a new account. When the page reports the registration, the new login is
// saved (its password only when the player keeps passwords), used to log in, and the player
// is told.
class CNewAccountHTMLDialog : public CWidgetBanneredDialog {
public:
    CNewAccountHTMLDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          CStringUtf8 login, CStringUtf8 password);
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;

    const CStringUtf8& login() const { return m_login; }

private:
    CStringUtf8 m_login;
    CStringUtf8 m_password;
};

// Change of the player's phone number; the new number is read after the dialog closed.
class CChangePhoneNumberHTMLDialog : public CWidgetBanneredDialog {
public:
    CChangePhoneNumberHTMLDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;
    const CStringUtf8& phoneNumber() const { return m_phoneNumber; }

private:
    CStringUtf8 m_phoneNumber;
};

class CVerificationHTMLDialog : public CWidgetBanneredDialog {
public:
    CVerificationHTMLDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;
};

// Activation of a new account; the page gets the nick of the last login.
class CActivateAccountHTMLDialog : public CWidgetBanneredDialog {
public:
    CActivateAccountHTMLDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;
    void createControls() override;
    bool activated() const { return m_activated; }

private:
    bool m_activated = false;
};

// The player's financial history page ("CashierHistoryURL").
class CFinancialHistoryWebDialog : public CWidgetBanneredDialog {
public:
    CFinancialHistoryWebDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    void createControls() override;
};

}  // namespace Zevaz::forms
