// The main lobby's game-type banner: the web banner over the lists that follows the section.

#include <string>

#include "lobby/extended/GameTypeBannerPanel.h"
#include "lobby/mainlobby/MainLobby.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CStringUtf8 CMainLobby::gameTypeBannerWord(int section) const {
    if (isSpecialSection(section, kPromotionsSection))
        return "promo";
    if (isSpecialSection(section, kRewardsSection))
        return "rewards";
    if (isTablesSection(section)) {
        if (isSpecialSection(section, kRapidSection))
            return "rapid";
        return section >= 13 && section <= 18 ? "chinese" : "cash";
    }
    if (section >= 35)
        return "mytourns";
    if (section == 34)
        return "spins";
    if (section == 33)
        return "sng";
    if (section == 32)
        return "mtt";
    return "cash";
}

void CMainLobby::showGameTypeBanner(bool scale) {
    if (!m_gameTypeGroup.checkedButton() || isCasinoLobby()) {
        deletePanel(m_gameTypeBannerPanel);
        return;
    }
    const CStringUtf8 word = gameTypeBannerWord(m_currentView);
    gui::CResLoader& loader = getResLoader();
    CStringUtf8 path =
        nodePath(("/gametype_banner[type=" + std::string(word.c_str()) + "]").c_str());
    const bool common = !loader.hasNode(path);
    if (common)
        path = nodePath("/gametype_banner[type=common]");
    auto* shown = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel);
    // A banner of another node goes; the common one stays and is told the new word, which
    // loads its page again only when the word changed.
    if (m_gameTypeBannerPanel && (!shown || shown->getLayoutPath() != path))
        deletePanel(m_gameTypeBannerPanel);
    if (!loader.hasNode(path))
        return;
    if (!m_gameTypeBannerPanel) {
        m_gameTypeBannerPanel = createPanel(
            this,
            [this, path] {
                return new CGameTypeBannerPanel(
                    dataModel(), pump(), path,
                    [this]() -> gui::CResLoader& { return getResLoader(); });
            },
            scale, true);
        // A new banner's page shows the jackpot known so far.
        if (auto* panel = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel);
            panel && m_bannerJackpot != 0)
            panel->setJackPot(CStringUtf8(std::to_string(m_bannerJackpot).c_str()));
    }
    if (!m_gameTypeBannerPanel)
        return;
    scl::IWindow* window = m_gameTypeBannerPanel->panelForm().formWindow();
    if (window->isCreated() && window->isHidden())
        window->show(true);
    if (common && !word.isEmpty())
        if (auto* panel = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel))
            panel->setPanelType(word);
}

void CMainLobby::tellBannerJackpot(std::int64_t amount) {
    if (amount == m_bannerJackpot)
        return;
    m_bannerJackpot = amount;
    if (auto* panel = dynamic_cast<CGameTypeBannerPanel*>(m_gameTypeBannerPanel))
        panel->setJackPot(CStringUtf8(std::to_string(amount).c_str()));
}

}  // namespace Zevaz::forms
