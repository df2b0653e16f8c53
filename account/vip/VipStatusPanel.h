#pragma once

#include <functional>
#include <memory>

#include "account/vip/VipStatusView.h"
#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// The VIP status as a popup panel: the same content as the VIP status window, with the month's
// last day in the status list's information and an optional close button. Closes at logout.
class CVipStatusPanel : public gui::CWidgetZevazPanel,
                        public scl::IButtonEvents,
                        public scl::IHyperLinkEvents {
public:
    using Clock = std::function<kel::base::CStringUtf8()>;
    static constexpr int kInfoLinkId = 12001;
    static constexpr int kCloseId = 12003;

    // The clock gives the current UTC date-time text (the system's when empty).
    CVipStatusPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    gui::CZevazDialogsHolder* owner, const cdm::CPlayerAccountStore& account,
                    const cdm::CCurrenciesStore& currencies, Clock clock = {});
    ~CVipStatusPanel() override;

    kel::base::CStringUtf8 getCaption() const override {
        return getString("dlg.vip-status.st-caption");
    }
    kel::base::CStringUtf8 getLayoutPath() const override { return "/vip_status_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void fill();

    CVipStatusView& view() { return m_view; }
    scl::IButton& closeButton() { return *m_close; }

private:
    Clock m_clock;
    CVipStatusView m_view;
    std::unique_ptr<scl::IHyperLink> m_infoLink;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
