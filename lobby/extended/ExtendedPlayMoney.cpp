// The extended lobby's play-money switch and its information panel.

#include "lobby/extended/ExtendedPlayMoney.h"

#include <memory>

#include "base/text/Exceptions.h"
#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/menu/InfoPanel.h"

namespace Zevaz::forms {

CExtendedPlayMoney::CExtendedPlayMoney(IExtendedPlayMoneyHost& host, gui::CWidgetZevazDialog& lobby)
    : m_host(host), m_lobby(lobby) {}

CExtendedPlayMoney::~CExtendedPlayMoney() {
    gui::CWidgetZevazDialog::deletePanel(m_infoPanel);
}

bool CExtendedPlayMoney::playMoneyChecked() {
    scl::IButton* button = m_host.button("/btn_play_money");
    return button && button->isChecked();
}

void CExtendedPlayMoney::applyState() {
    const bool play = playMoneyChecked();
    const std::pair<const char*, bool> labels[] = {
        {"/st_play_money_on", play},
        {"/st_play_money_off", !play},
        {"/st_real_money_on", !play},
        {"/st_real_money_off", play},
    };
    for (const auto& [path, shown] : labels)
        if (scl::IStatic* label = m_host.label(path))
            label->window().show(shown);
    m_host.showMoneyTabs(play);
    m_host.refreshList();
    m_host.setCashMoneyType(play ? 'P' : 'R');
}

void CExtendedPlayMoney::closeInfo() {
    if (m_infoPanel && m_infoPanel->panelForm().formWindow()->isCreated())
        gui::CWidgetZevazDialog::deletePanel(m_infoPanel);
}

void CExtendedPlayMoney::showInfo() {
    gui::CWidgetZevazDialog::deletePanel(m_infoPanel);
    gui::CResLoader& loader = m_lobby.getResLoader();
    gui::CScalingStateGuard guard(loader);  // puts back what this applies
    // A click comes outside a build: the panel is made for the size the controls were last
    // laid out for, and goes from there by its rule to the window's present size, where the
    // controls' rules took the controls (a maximized lobby not laid out again).
    const bool outsideBuild = !loader.isScaled();
    if (outsideBuild)
        m_lobby.applyScaling();
    auto panel = std::make_unique<CInfoPanel>(
        m_lobby.dataModel(), m_lobby.pump(), nullptr, "/play_money_info_panel",
        "dlg.play-money-info-panel.caption", "dlg.play-money-info-panel.info",
        [this] {
            if (scl::IButton* button = m_host.button("/btn_play_money_info"))
                button->setChecked(false);
        },
        true);
    try {
        loader.createPanel(&m_lobby, -1, 0, panel.get());
    } catch (const kel::base::xml::EXmlException&) {
        // A skin without the panel: the button stays checked until the next click.
        if (panel->isCreated())
            panel->closeForm(-1);
        return;
    }
    if (outsideBuild)
        m_lobby.placePanelByRule(*panel,
                                 scl::CSize(m_lobby.getClientRect().w, m_lobby.getClientRect().h));
    m_infoPanel = panel.release();
    scl::IWindow* window = m_infoPanel->panelForm().formWindow();
    window->show(true);
    // Over the lists and banners it covers.
    window->raise();
}

}  // namespace Zevaz::forms
