#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "account/vip/VipStatusView.h"
#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The player's VIP status, this month's points and, per status of the room's rate table,
// what it needs and until when. It sends nothing; it follows account updates and closes
// when the player is logged out.
class CVipStatusDialog : public gui::CWidgetZevazDialog,
                         public scl::IButtonEvents,
                         public scl::IHyperLinkEvents {
public:
    using Clock = std::function<CStringUtf8()>;
    static constexpr int kInfoLinkId = 12010;

    // The clock gives the current UTC date-time text (the system's when empty).
    CVipStatusDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                     const cdm::CPlayerAccountStore& account,
                     const cdm::CCurrenciesStore& currencies, Clock clock = {});
    ~CVipStatusDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override { return getString("dlg.vip-status.st-caption"); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void updateTexts();

    std::size_t lineCount() const { return m_view.lineCount(); }
    scl::IStatic& lineImage(std::size_t i) { return m_view.lineImage(i); }
    scl::IStatic& lineInfo(std::size_t i) { return m_view.lineInfo(i); }
    scl::IStatic& currentStatus() { return m_view.currentStatus(); }
    scl::IStatic& thisMonth() { return m_view.thisMonth(); }
    scl::IHyperLink& infoLink() { return *m_infoLink; }

private:
    std::vector<CRateItem> rateTable() const;

    Clock m_clock;
    CVipStatusView m_view;
    std::unique_ptr<scl::IHyperLink> m_infoLink;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
