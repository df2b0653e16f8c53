// The panels of the windows above the lobby that the lobby places in its layout: the jackpot
// container, the cashier and language buttons, the wallet and the server's custom text.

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
