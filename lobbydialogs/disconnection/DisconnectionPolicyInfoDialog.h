#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/richedit/RichEdit.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

// The room's disconnection policy: a read-only text (the skin's, else the translated one) and
// Close. At most one exists at a time (see showDisconnectionPolicyInfo).
class CDisconnectionPolicyInfoDialog : public gui::CWidgetZevazDialog,
                                       public scl::IButtonEvents,
                                       public scl::IRichEditEvents {
public:
    CDisconnectionPolicyInfoDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CDisconnectionPolicyInfoDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/disconnection_policy_info"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    // Links in the policy text open only as web or mail addresses.
    bool onRichEditLinkClicked(scl::IRichEdit* edit, const kel::base::CStringUtf8& link) override;

    scl::IRichEdit& policyText() { return *m_text; }
    scl::IButton& closeButton() { return *m_close; }

    // The open instance, else null.
    static CDisconnectionPolicyInfoDialog* instance();

private:
    std::unique_ptr<scl::IButton> m_close;
    std::unique_ptr<scl::IRichEdit> m_text;
};

// Creates the one instance on first use and its window when it has none; returns it.
CDisconnectionPolicyInfoDialog* showDisconnectionPolicyInfo(cdm::CClientDataModel* dataModel,
                                                            cc::CNotificationPump* pump);

}  // namespace Zevaz::forms
