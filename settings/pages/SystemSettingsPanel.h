#pragma once

#include <map>
#include <memory>

#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"

namespace Zevaz::cdm {
class CAccountRequests;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// Animation and sound, the player's two server-side notification choices and the tooltip
// currency. Sound and the currency take effect when they change; the rest on OK.
class CSystemSettingsPanel : public COptionsDialogPage,
                             public scl::ICheckBoxEvents,
                             public scl::IComboBoxEvents {
public:
    enum : int {
        kAnimation = 40103,
        kSound = 40104,
        kSystemNotifications = 40164,
        kInfoNotifications = 40165,
        kTooltipCurrency = 40212,
    };
    static constexpr const char* kCurrencyKey = "Settings/System/TooltipCurrency";

    // account, requests: the player's notification choices and where a change is sent (both
    // null without a model).
    CSystemSettingsPanel(IOptionsPageHost& host, const cdm::CPlayerAccountStore* account,
                         cdm::CAccountRequests* requests, const kel::base::CStringUtf8& layoutPath);
    ~CSystemSettingsPanel() override;

    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void loadLayout() override;
    void refresh() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    bool applySettings() override;

    scl::ICheckBox& animationBox() { return *m_animation; }
    scl::ICheckBox& soundBox() { return *m_sound; }
    scl::ICheckBox& systemBox() { return *m_system; }
    scl::ICheckBox& infoBox() { return *m_info; }
    scl::IComboBox& currencyBox() { return *m_currency; }

private:
    IOptionsPageHost& m_host;
    const cdm::CPlayerAccountStore* m_account;
    cdm::CAccountRequests* m_requests;
    std::unique_ptr<scl::ICheckBox> m_animation;
    std::unique_ptr<scl::ICheckBox> m_sound;
    std::unique_ptr<scl::ICheckBox> m_system;
    std::unique_ptr<scl::ICheckBox> m_info;
    std::unique_ptr<scl::IStatic> m_tooltipLabel;
    std::unique_ptr<scl::IComboBox> m_currency;
};

// A page no tab opens: it has no controls of its own and applies nothing.
class CSecuritySettingsPanel : public COptionsDialogPage, public scl::ICheckBoxEvents {
public:
    using COptionsDialogPage::COptionsDialogPage;

    kel::base::CStringUtf8 getCaption() const override {
        return getString("dlg.options.security-settings.caption");
    }
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}
    bool applySettings() override { return true; }
};

}  // namespace Zevaz::forms
