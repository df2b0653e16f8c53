#pragma once

#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// A money page of the room in a skinned window ("/cash-out", "/cash-in", "/store", ...): the
// address the cashier built, and a close button when the skin has one.
class CMoneyWebDialog : public CWidgetBanneredDialog, public scl::IButtonEvents {
public:
    static constexpr int kCloseId = 7;

    CMoneyWebDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    const CStringUtf8& layoutPath, const CStringUtf8& address);
    ~CMoneyWebDialog() override;

    CStringUtf8 getLayoutPath() const override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    bool hasCloseButton() const;

private:
    std::unique_ptr<scl::IButton> m_close;
};

// The withdrawal page.
class COutRealMoneyWebDialog : public CMoneyWebDialog {
public:
    COutRealMoneyWebDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const CStringUtf8& address);
};

// The deposit page; it may ask for the client support, which closes the page and the cashier
// that opened it and then opens the support window.
class CBuyRealMoneyWebDialog : public CMoneyWebDialog {
public:
    CBuyRealMoneyWebDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const CStringUtf8& address);
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;
    void openSupportDialog();
};

// The client support window, installed by the program's windows (none by default).
using SupportDialogOpener = std::function<void(cdm::CClientDataModel*, cc::CNotificationPump*)>;
void setSupportDialogOpener(SupportDialogOpener opener);

}  // namespace Zevaz::forms
