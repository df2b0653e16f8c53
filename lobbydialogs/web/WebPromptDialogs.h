#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// The page where the player chooses a display name. The page's "on-complete/?" event ends it
// with 1; leaving it any other way (0) logs the player out. One at a time.
class CEnterDisplayNameDialog : public CWidgetBanneredDialog {
public:
    CEnterDisplayNameDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CEnterDisplayNameDialog() override;

    void loadLayout() override;
    bool canClose(int code) override;
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& event) override;

    static CEnterDisplayNameDialog* instance();
    // Creates the one instance on first use and shows it window-modal above the owner.
    static CEnterDisplayNameDialog* show(gui::IZevazDialog* owner, cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump);
};

// An advertising page at login with "don't show again", which becomes the player's
// show-login-message option when it closes. One at a time.
class CLoginAdvertisingDialog : public CWidgetBanneredDialog,
                                public scl::ICheckBoxEvents,
                                public scl::IButtonEvents {
public:
    CLoginAdvertisingDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CLoginAdvertisingDialog() override;

    void createControls() override;
    void onClose(int code) override;
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}
    void onButtonClicked(scl::IButton* button) override;

    scl::ICheckBox& dontShowCheckBox() { return *m_dontShow; }
    scl::IButton& closeButton() { return *m_close; }

    static CLoginAdvertisingDialog* instance();
    static CLoginAdvertisingDialog* show(gui::IZevazDialog* owner, cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump);

private:
    std::unique_ptr<scl::ICheckBox> m_dontShow;
    std::unique_ptr<scl::IButton> m_close;
};

// The deposit freeroll page with a close button. One at a time.
class CDepositFreerollDialog : public CWidgetBanneredDialog, public scl::IButtonEvents {
public:
    CDepositFreerollDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CDepositFreerollDialog() override;

    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    scl::IButton& closeButton() { return *m_close; }

    static CDepositFreerollDialog* instance();
    static CDepositFreerollDialog* show(gui::IZevazDialog* owner, cdm::CClientDataModel* dataModel,
                                        cc::CNotificationPump* pump);

private:
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
