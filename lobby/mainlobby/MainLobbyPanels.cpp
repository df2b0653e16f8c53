// The panels of the windows above the lobby that the lobby places in its layout: the jackpot
// container, the cashier and language buttons, the wallet and the server's custom text.

#include <algorithm>
#include <string>

#include "dialogs/web/WebFormHost.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/mainlobby/MoreMenu.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

void destroyIfCreated(scl::IWindow& window) {
    if (window.isCreated())
        window.destroyWindow();
}

}  // namespace

void CMainLobby::deleteLobbyPanels() {
    for (gui::IZevazPanel** panel : {&m_jackpotContainerPanel, &m_languageButtonPanel,
                                     &m_cashierButtonPanel, &m_walletPanel, &m_customTextPanel})
        deletePanel(*panel);
}

bool CMainLobby::placeJackpotContainer() {
    deletePanel(m_jackpotContainerPanel);
    const CStringUtf8 path = nodePath("/jackpot-container-panel");
    if (m_panelMakers.jackpotContainer && getResLoader().hasNode(path))
        m_jackpotContainerPanel = createPanel(
            this, [this, path] { return m_panelMakers.jackpotContainer(path); }, false, true);
    if (!m_jackpotContainerPanel)
        return false;
    // Statics left from a build without the panel go.
    destroyIfCreated(st("/jackpot-label").window());
    destroyIfCreated(st("/jackpot-background").window());
    return true;
}

bool CMainLobby::placeCashierButton() {
    deletePanel(m_cashierButtonPanel);
    if (m_panelMakers.cashierButton)
        m_cashierButtonPanel = createPanel(
            this, [this] { return m_panelMakers.cashierButton(); }, false, true);
    if (!m_cashierButtonPanel)
        return false;
    destroyIfCreated(btn("/btn_cashier").window());
    m_cashierButtonPanel->panelForm().formWindow()->show(true);
    return true;
}

void CMainLobby::placeLanguageButton() {
    deletePanel(m_languageButtonPanel);
    const CStringUtf8 path = nodePath("/language_button_panel");
    if (!m_panelMakers.languageButton || !getResLoader().hasNode(path))
        return;
    m_languageButtonPanel = createPanel(
        this, [this, path] { return m_panelMakers.languageButton(path); }, false, true);
    if (m_languageButtonPanel)
        m_languageButtonPanel->panelForm().formWindow()->show(true);
}

void CMainLobby::toggleWallet() {
    if (!m_walletPanel && !m_panelMakers.wallet)
        return;
    togglePanel(false, m_walletPanel, [this] { return m_panelMakers.wallet(this); });
}

void CMainLobby::showCustomText(const CStringUtf8& text, int number) {
    deletePanel(m_customTextPanel);
    if (!m_panelMakers.customText)
        return;
    m_customTextPanel = createPanel(
        this, [this, text, number] { return m_panelMakers.customText(this, text, number); }, true,
        true);
    if (m_customTextPanel)
        m_customTextPanel->showPanel();
}

void CMainLobby::buildCasinoTabs(const std::vector<std::pair<CStringUtf8, CStringUtf8>>& types) {
    // A copy first: a rebuild hands in the stored list itself.
    const std::vector<std::pair<CStringUtf8, CStringUtf8>> gameTypes = types;
    m_casinoTypes = gameTypes;
    int remembered = -1;
    if (!m_casinoTabs.empty()) {
        remembered = m_casinoTabGroup.checkedIndex();
        m_casinoTabGroup.clear();
        m_casinoTabs.clear();
    }
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 count = CStringUtf8(std::to_string(gameTypes.size()).c_str());
    for (std::size_t i = 0; i < gameTypes.size() && i <= 50; ++i) {
        const auto& [name, id] = gameTypes[i];
        // The name goes into node paths and text keys.
        const std::string plain = name.c_str();
        if (plain.empty() ||
            plain.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstu"
                                    "vwxyz0123456789_-") != std::string::npos)
            continue;
        const CStringUtf8 key = CStringUtf8("dlg.mainlobby.btn-filter-casinogames-") + name;
        std::string caption = plain;
        std::replace(caption.begin(), caption.end(), '_', ' ');
        const CStringUtf8 numbered = nodePath(
            CStringUtf8(
                ("/casino_game_type_tabs/tab_" + std::to_string(i + 1) + "_out_of_").c_str()) +
            count);
        const CStringUtf8 path = loader.hasNode(numbered)
                                     ? numbered
                                     : nodePath(CStringUtf8("/casino_game_type_tabs/") + name);
        std::unique_ptr<scl::IButton> tab = scl::IButton::create(kind(), this);
        try {
            loader.createButton(this, 12800 + static_cast<int>(i), path, 0x0B,
                                hasString(key) ? getString(key) : CStringUtf8(caption.c_str()),
                                tab.get());
        } catch (const kel::base::xml::EXmlException&) {
            continue;  // no node: no tab for this type
        }
        if (!tab->window().isCreated())
            continue;
        tab->window().setControlTag(name + "|" + id);
        tab->window().show(isCasinoLobby());
        m_casinoTabs.push_back(std::move(tab));
    }
    if (m_casinoTabs.empty())
        return;
    std::vector<scl::IButton*> buttons;
    for (auto& tab : m_casinoTabs)
        buttons.push_back(tab.get());
    buttons.push_back(nullptr);
    m_casinoTabGroup.addButtons(buttons.data());
    // The remembered tab, or the last one when fewer are left.
    const int chosen = std::min(std::max(remembered, 0), static_cast<int>(m_casinoTabs.size()) - 1);
    const int id = m_casinoTabs[static_cast<std::size_t>(chosen)]->window().controlId();
    postTask(
        [this, id, chosen] {
            if (chosen > 0)
                onCasinoTabClicked(id);
            else if (!m_casinoTabs.empty())
                m_casinoTabGroup.checkByIndex(0);
        },
        true);
}

void CMainLobby::onCasinoTabClicked(int id) {
    scl::IButton* tab = nullptr;
    for (auto& candidate : m_casinoTabs)
        if (candidate->window().controlId() == id)
            tab = candidate.get();
    if (!tab || m_casinoTabGroup.checkedButton() == tab)
        return;
    m_casinoTabGroup.check(tab);
    const std::string tag = tab->window().controlTag().c_str();
    const std::size_t bar = tag.find('|');
    std::string gameType = bar == std::string::npos ? tag : tag.substr(bar + 1);
    if (gameType == "all")
        gameType = "-1";
    m_casinoGameType = gameType.c_str();
    if (m_casinoGameTypeSink)
        m_casinoGameTypeSink(m_casinoGameType);
}

void CMainLobby::createBannerAt(scl::IForm& owner, int id, const CStringUtf8& path,
                                scl::IBanner& banner) {
    CBannerContainer::createBannerAt(owner, id, path, banner);
    if (banner.bannerWindow() && banner.bannerWindow()->isCreated())
        gui::initBanner(banner, dataModel());
}

void CMainLobby::toggleMoreMenu() {
    if (m_moreMenuPanel) {
        deletePanel(m_moreMenuPanel);
        return;
    }
    m_moreMenuPanel = createPanel(
        this, [this] { return new CMainLobbyMoreMenuPanel(dataModel(), pump(), this, this, {}); },
        true, true);
    if (m_moreMenuPanel)
        m_moreMenuPanel->showPanel();
}

void CMainLobby::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                       std::int32_t result) {
    for (gui::IZevazPanel** panel : {&m_walletPanel, &m_customTextPanel, &m_moreMenuPanel})
        if (*panel && dynamic_cast<gui::IZevazDialog*>(*panel) == dialog)
            *panel = nullptr;
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

}  // namespace Zevaz::forms
