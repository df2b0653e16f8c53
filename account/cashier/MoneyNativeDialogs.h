#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "controls/button/Button.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The payment systems of the skin's text lines: key before the first ":", shown name after
// it; lines without ":" are skipped.
std::vector<std::pair<CStringUtf8, CStringUtf8>> parsePaymentSystems(
    const std::vector<CStringUtf8>& lines);
// The amount in minor units of real money, by the currency's own precision, rounded once.
std::int64_t realMoneyMinorUnits(double amount);
// The address handed to the system browser: the endpoint with the client's standard
// parameters and the given ones, never with the session's "auth".
CStringUtf8 browserAddress(const cdm::IDataModelBasics* dataModel, const CStringUtf8& endpoint,
                           const std::vector<std::pair<CStringUtf8, CStringUtf8>>& parameters);

// The shared amount form of the native deposit and withdrawal: an amount above 0 in the "en"
// form; OK opens the room's page in the system browser.
class CMoneyAmountDialog : public gui::CWidgetZevazDialog,
                           public scl::IButtonEvents,
                           public scl::IEditEvents {
public:
    CMoneyAmountDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       CStringUtf8 layoutPath, const char* textPrefix, int amountId);
    ~CMoneyAmountDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    // The check of OK without the result code.
    bool validateAmount();

    double amount = 50.0;
    scl::IEdit& amountEdit() { return *m_amount; }

protected:
    // The room's page in the browser, after OK.
    virtual void openPage() = 0;
    virtual void createFormControls(gui::CResLoader& loader) = 0;
    CStringUtf8 text(const char* suffix) const;
    void createAmountEdit(gui::CResLoader& loader);

    std::unique_ptr<scl::IEdit> m_amount;
    std::unique_ptr<scl::IStatic> m_amountLabel;
    std::unique_ptr<scl::IStatic> m_comment;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;

private:
    CStringUtf8 m_layoutPath;
    const char* m_textPrefix;
    int m_amountId;
};

// A withdrawal asked natively: OK opens the withdrawal page with the amount.
class COutRealMoneyDialog : public CMoneyAmountDialog {
public:
    COutRealMoneyDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    void openWithdrawalPage() { openPage(); }

protected:
    void openPage() override;
    void createFormControls(gui::CResLoader& loader) override;
};

// A deposit asked natively: amount and payment system; OK opens the deposit page with both.
class CBuyRealMoneyDialog : public CMoneyAmountDialog, public scl::IComboBoxEvents {
public:
    static constexpr int kAmountId = 12002;
    static constexpr int kPaymentSystemId = 12003;

    CBuyRealMoneyDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    void loadLayout() override;
    void fillPaymentSystems();
    void openDepositPage() { openPage(); }

    std::vector<CStringUtf8> paymentSystemKeys;
    scl::IComboBox& paymentSystems() { return *m_systems; }

protected:
    void openPage() override;
    void createFormControls(gui::CResLoader& loader) override;

private:
    std::unique_ptr<scl::IStatic> m_systemLabel;
    std::unique_ptr<scl::IComboBox> m_systems;
};

}  // namespace Zevaz::forms
