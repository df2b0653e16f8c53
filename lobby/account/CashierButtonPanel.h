#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::cc {
class CAppSession;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The main lobby's cashier corner: a cashier button that widens to show the real-money
// balance. It opens by itself at login and closes at logout until the player chose a state.
class CCashierButtonPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    enum : int {
        kCashierId = 17001,
        kCashierExId = 17002,
        kExpandId = 17003,
        kCollapseId = 17004,
    };

    // The account gives the balance shown.
    CCashierButtonPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        cc::CAppSession& session, const cdm::CPlayerAccountStore& account);
    ~CCashierButtonPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/cashier_button_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;

    bool isExpanded() const { return m_expanded; }
    bool isManuallyToggled() const { return m_manual; }
    // What the player sees of the panel, carried to the one made in its place when its window
    // is built again; taken before the panel's controls are made.
    struct CState {
        bool expanded = false;
        bool manual = false;
    };
    CState state() const { return {m_expanded, m_manual}; }
    void takeState(const CState& state) {
        m_expanded = state.expanded;
        m_manual = state.manual;
    }
    scl::IButton& cashierButton(bool expanded) { return expanded ? *m_cashierEx : *m_cashier; }
    scl::IButton& expandButton() { return *m_expand; }
    scl::IButton& collapseButton() { return *m_collapse; }
    scl::IStatic& balanceLabel() { return *m_balance; }

private:
    void updateBalance();
    void toggle();
    bool loggedIn() const;

    cc::CAppSession& m_session;
    const cdm::CPlayerAccountStore& m_account;
    std::unique_ptr<scl::IButton> m_cashierEx;
    std::unique_ptr<scl::IButton> m_cashier;
    std::unique_ptr<scl::IStatic> m_balanceBgEx;
    std::unique_ptr<scl::IStatic> m_balanceBg;
    std::unique_ptr<scl::IStatic> m_balance;
    std::unique_ptr<scl::IButton> m_expand;
    std::unique_ptr<scl::IButton> m_collapse;
    bool m_expanded = false;
    bool m_manual = false;
};

}  // namespace Zevaz::forms
