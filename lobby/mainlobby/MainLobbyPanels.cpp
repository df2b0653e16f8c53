// The panels of the windows above the lobby that the lobby places in its layout: the jackpot
// container, the cashier and language buttons, the wallet and the server's custom text.

#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/account/CashierButtonPanel.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/GameTypeBannerPanel.h"

#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "lobby/mainlobby/TablesListItemPanel.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/MoreMenu.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

void destroyIfCreated(scl::IWindow& window) {
    if (window.isCreated())
        window.destroyWindow();
}

}  // namespace

void CMainLobby::deleteLobbyPanels() {
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_jackpotContainerPanel, &m_languageButtonPanel, &m_cashierButtonPanel, &m_walletPanel,
          &m_customTextPanel, &m_moreMenuPanel, &m_webPages->gameTypeBanner().place()})
        deletePanel(*panel);
    gui::IZevazPanel* details = m_tournamentDetailsPanel;
    m_tournamentDetailsPanel = nullptr;
    deletePanel(details);
}

void CMainLobby::dropPanelsWithoutNode() {
    const gui::CResLoader& loader = getResLoader();
    for (gui::CPanelRef<gui::IZevazPanel>* panel : {&m_walletPanel, &m_customTextPanel}) {
        const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(panel->get());
        if (dialog && !loader.hasNode(dialog->getLayoutPath()))
            deletePanel(*panel);
    }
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
    // A rebuild makes the panel anew: it opens as the player had the one before it.
    std::optional<CCashierButtonPanel::CState> previous;
    if (auto* old = dynamic_cast<CCashierButtonPanel*>(m_cashierButtonPanel.get()))
        previous = old->state();
    deletePanel(m_cashierButtonPanel);
    const auto carried = [previous](gui::IZevazPanel* panel) {
        if (auto* made = dynamic_cast<CCashierButtonPanel*>(panel); made && previous)
            made->takeState(*previous);
        return panel;
    };
    if (m_panelMakers.cashierButton)
        m_cashierButtonPanel = createPanel(
            this, [this, carried] { return carried(m_panelMakers.cashierButton()); }, false, true);
    else if (getResLoader().hasNode("/cashier_button_panel"))
        m_cashierButtonPanel = createPanel(
            this, [this, carried] { return carried(new CCashierButtonPanel(m_manager)); }, false,
            true);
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
        this,
        [this] {
            return new CMainLobbyMoreMenuPanel(dataModel(), pump(), this, m_lobbyMenuBar.get(), {});
        },
        true, true);
    if (m_moreMenuPanel)
        m_moreMenuPanel->showPanel();
}

void CMainLobby::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                       std::int32_t result) {
    // Every panel the lobby keeps a handle to is forgotten as it closes.
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_walletPanel, &m_customTextPanel, &m_moreMenuPanel, &m_jackpotContainerPanel,
          &m_languageButtonPanel, &m_cashierButtonPanel, &m_webPages->gameTypeBanner().place()})
        if (*panel && dynamic_cast<gui::IZevazDialog*>(panel->get()) == dialog)
            *panel = nullptr;
    if (m_tournamentDetailsPanel &&
        static_cast<gui::IZevazDialog*>(m_tournamentDetailsPanel) == dialog)
        m_tournamentDetailsPanel = nullptr;
    m_rowPanels->forget(dialog);
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

// ---- embedded panels ----

void CMainLobby::paintGround() {
    if (m_matrix.isEmpty())
        return;
    scl::CImage picture = m_matrix.cellAt(0, 0);
    const QImage image = picture.pixmap().toImage();
    if (image.isNull())
        return;
    m_ground = image.pixelColor(0, image.height() / 2);
    formWindow()->relayout();
}

QString CMainLobby::updateStyle() {
    // A form's own style paints what its picture leaves bare in black.
    if (!m_ground.isValid() || isEmbedded() || isBorderless())
        return CWidgetZevazDialog::updateStyle();
    const QString style = scl::CWidgetWindow::updateStyle();
    if (style.isEmpty())
        return style;
    return style + QStringLiteral("background-color: %1; }").arg(m_ground.name());
}

void CMainLobby::placeEmbeddedPanels() {
    gui::CResLoader& loader = getResLoader();
    gui::CScalingStateGuard guard(loader);  // puts back what this applies
    // Outside a build (the room ready again, its configuration new) the panels are placed for
    // the size the controls were last laid out for, and from there by their rule for the
    // window's present size, where the controls' rules took the controls: the window need not
    // be laid out for its size when the room is ready (a resize not laid out again yet, or one
    // whose wait for quiet another window-state check replaced).
    const bool outsideBuild = !loader.isScaled();
    if (outsideBuild)
        applyScaling();
    const auto place = [this, &loader, outsideBuild](auto& panel) {
        scl::IWindow& window = *panel.formWindow();
        if (!loader.hasNode(panel.getLayoutPath())) {
            if (window.isCreated())
                window.show(false);
            return;
        }
        try {
            loader.createPanel(this, -1, 0, &panel);
            if (outsideBuild)
                placePanelByRule(panel, scl::CSize(getClientRect().w, getClientRect().h));
            panel.refresh();
        } catch (const kel::base::xml::EXmlException&) {
            if (window.isCreated())
                window.show(false);
        }
    };
    place(*m_spinAndGoPanel);
    // The news box survives a rebuild: it goes again where the skin lays it beside the tabs
    // made anew, not where it lay at the size before.
    if (auto* banner = dynamic_cast<CGameTypeBannerPanel*>(m_webPages->gameTypeBanner().panel()))
        place(*banner);
    // The casino list is a web page: it waits for the lobby's first frame.
    if (m_webPages->allowed())
        place(*m_casinoPanel);
    else
        m_webPages->allowAfterFirstFrame();
    m_webPages->placePromotions();
    if (outsideBuild)
        for (gui::IZevazPanel* page : {static_cast<gui::IZevazPanel*>(&m_webPages->promotions()),
                                       static_cast<gui::IZevazPanel*>(&m_webPages->rewards())})
            if (page->panelForm().formWindow()->isCreated())
                placePanelByRule(*page, scl::CSize(getClientRect().w, getClientRect().h));
    showEmbeddedPanels();
}

void CMainLobby::showEmbeddedPanels() {
    if (scl::IWindow* spin = m_spinAndGoPanel->formWindow(); spin->isCreated())
        spin->show(!m_tabs->isCasinoLobby() && m_currentView == 34);
    if (scl::IWindow* casino = m_casinoPanel->formWindow(); casino->isCreated()) {
        casino->show(m_tabs->isCasinoLobby());
        // The list lies under its tabs.
        if (!m_casinoTabs->tabs().empty())
            casino->stackUnder(&m_casinoTabs->tabs().front()->window());
    }
    m_webPages->showPromotions();
}

void CMainLobby::restackPanels() {
    // A rebuild makes the controls anew above the panels that outlive it.
    if (scl::IWindow* casino = m_casinoPanel->formWindow();
        casino->isCreated() && !casino->isHidden()) {
        const auto& tabs = m_casinoTabs->tabs();
        for (const auto& tab : tabs)
            tab->window().raise();
        if (tabs.empty())
            casino->raise();
        else
            casino->stackUnder(&tabs.front()->window());
    }
    const auto raise = [](scl::IWindow* window) {
        if (window && window->isCreated() && !window->isHidden())
            window->raise();
    };
    raise(m_spinAndGoPanel->formWindow());
    raise(m_webPages->promotions().formWindow());
    raise(m_webPages->rewards().formWindow());
    for (gui::IZevazPanel* panel :
         {m_webPages->gameTypeBanner().panel(), m_customTextPanel.get(), m_walletPanel.get()})
        if (panel)
            raise(panel->panelForm().formWindow());
}

bool CMainLobby::isTablesGrid(const scl::CGrid* grid) const {
    for (const char* path :
         {"/game-tables-grid", "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
          "/game-tables-all-grid", "/game-tables-mixed-grid", "/game-tables-rummy-grid"})
        if (m_controls->gridAt(path) == grid)
            return true;
    return false;
}

void CMainLobby::applyManualResize(bool manualResize) {
    CWidgetZevazDialog::applyManualResize(manualResize);
    if (!manualResize && m_statusBar->isCreated())
        m_statusBar->setSizeGripEnabled(false);
}

}  // namespace Zevaz::forms
