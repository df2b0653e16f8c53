#pragma once

#include <cstdint>

#include "dialogs/framework/ZevazPanel.h"

namespace Zevaz::gui {
class CWidgetZevazDialog;
}
namespace Zevaz::scl {
class IButton;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The few extended-lobby operations its play-money switch needs.
class IExtendedPlayMoneyHost {
public:
    virtual ~IExtendedPlayMoneyHost() = default;
    // The lobby's control at the skin path, null where the skin lays none out.
    virtual scl::IButton* button(const char* path) = 0;
    virtual scl::IStatic* label(const char* path) = 0;
    // Play money has no spins and no promotions: their tabs give way and are greyed.
    virtual void showMoneyTabs(bool playMoney) = 0;
    // The shown list again through its filter.
    virtual void refreshList() = 0;
    // The cash games panel's money type: 'P' play money, 'R' real money.
    virtual void setCashMoneyType(std::int32_t moneyType) = 0;
};

// The extended lobby's play-money switch (the on and off labels, the tabs, the lists, the cash
// games panel) and the information panel its information button opens. GUI thread only.
class CExtendedPlayMoney {
public:
    CExtendedPlayMoney(IExtendedPlayMoneyHost& host, gui::CWidgetZevazDialog& lobby);
    ~CExtendedPlayMoney();
    CExtendedPlayMoney(const CExtendedPlayMoney&) = delete;
    CExtendedPlayMoney& operator=(const CExtendedPlayMoney&) = delete;

    bool playMoneyChecked();
    // The lobby shows what the play-money button's state stands for.
    void applyState();
    // The information panel anew; a skin without its node leaves none and the button checked.
    void showInfo();
    // The open information panel, null for none; the lobby's rebuild, close and clicks end it.
    gui::CPanelRef<gui::IZevazPanel>& infoPanel() { return m_infoPanel; }
    // An open information panel closed.
    void closeInfo();

private:
    IExtendedPlayMoneyHost& m_host;
    gui::CWidgetZevazDialog& m_lobby;
    gui::CPanelRef<gui::IZevazPanel> m_infoPanel;
};

}  // namespace Zevaz::forms
