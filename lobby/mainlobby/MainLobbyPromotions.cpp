// The main lobby's promotions and rewards pages: web panels of their own that take the list
// area's place in their two views.

#include "lobby/mainlobby/MainLobby.h"
#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

void CMainLobby::makePromotionPanels() {
    const auto skin = [this]() -> gui::CResLoader& { return getResLoader(); };
    m_promotionsPanel = std::make_unique<CPromotionsBannerPanel>(
        dataModel(), pump(), nullptr, getLayoutPath() + "/promotions_panel", skin);
    m_rewardsPanel = std::make_unique<CPromotionsBannerPanel>(
        dataModel(), pump(), nullptr, getLayoutPath() + "/rewards_panel", skin);
    // Held by the lobby; closing the window never deletes them.
    m_promotionsPanel->setDeleteWhenFinished(false);
    m_rewardsPanel->setDeleteWhenFinished(false);
}

void CMainLobby::placePromotionPanels() {
    gui::CResLoader& loader = getResLoader();
    for (CPromotionsBannerPanel* panel : {m_promotionsPanel.get(), m_rewardsPanel.get()}) {
        scl::IWindow& window = *panel->formWindow();
        if (loader.hasNode(panel->getLayoutPath())) {
            try {
                // Hidden until its view is chosen: its page loads on the first showing.
                loader.createPanel(this, -1, 0x40, panel);
                continue;
            } catch (const kel::base::xml::EXmlException&) {
            }
        }
        if (window.isCreated())
            window.show(false);
    }
}

void CMainLobby::showPromotionPanels() {
    const std::pair<CPromotionsBannerPanel*, CLobbyTabs::SpecialSection> panels[] = {
        {m_promotionsPanel.get(), CLobbyTabs::kPromotionsSection},
        {m_rewardsPanel.get(), CLobbyTabs::kRewardsSection}};
    for (const auto& [panel, view] : panels) {
        if (!panel->isCreated())
            continue;
        const bool shown =
            !m_tabs->isCasinoLobby() && m_tabs->isSpecialSection(m_currentView, view);
        if (shown == panel->formWindow()->isHidden())
            panel->show(shown);
        if (shown)
            panel->formWindow()->raise();
    }
}

}  // namespace Zevaz::forms
