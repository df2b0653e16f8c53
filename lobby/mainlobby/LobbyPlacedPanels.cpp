#include "lobby/mainlobby/LobbyPlacedPanels.h"

#include <optional>
#include <utility>

#include "app/manager/GameOptions.h"
#include "base/xml/Xml.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/TextFormatter.h"
#include "lobby/account/CashierButtonPanel.h"
#include "lobby/mainlobby/LobbyCasinoTabs.h"
#include "lobby/mainlobby/LobbyTabs.h"
#include "lobby/mainlobby/LobbyWebPages.h"
#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "lobby/shared/JackpotPill.h"
#include "lobby/shared/MoreMenu.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

void destroyIfCreated(scl::IWindow& window) {
    if (window.isCreated())
        window.destroyWindow();
}

}  // namespace

CLobbyPlacedPanels::CLobbyPlacedPanels(ILobbyPlacedPanelsHost& host,
                                       gui::CWidgetZevazDialog& window,
                                       gui::CZevazDialogsHolder& registry,
                                       scl::IMenuEvents& menuEvents,
                                       const CSpinAndGoParts& spinAndGo,
                                       const cdm::CPlayerAccountStore& account)
    : m_host(host),
      m_window(window),
      m_registry(registry),
      m_menuEvents(menuEvents),
      m_session(spinAndGo.session),
      m_account(account),
      m_jackpot(host.st("/jackpot-label"), host.st("/jackpot-background"),
                [&options = spinAndGo.options](std::int64_t amount) {
                    return options.tooltipRates().formatAmount(amount);
                }),
      m_spinAndGo(
          std::make_unique<CSpinAndGoPanel>(spinAndGo, [this] { m_host.requestCurrentList(); })) {
    m_spinAndGo->setDeleteWhenFinished(false);
    m_casino = std::make_unique<CCasinoGamesListHTMLPanel>(
        spinAndGo.model, spinAndGo.pump, "/mainlobby/casino_panel",
        [this](const CCasinoCategories& categories, bool place) {
            m_host.casinoTabs().build(categories, place);
            showEmbedded();
        });
    m_casino->setDeleteWhenFinished(false);
}

CLobbyPlacedPanels::~CLobbyPlacedPanels() = default;

// ---- build ----

bool CLobbyPlacedPanels::placeJackpotContainer() {
    gui::CWidgetZevazDialog::deletePanel(m_jackpotContainer);
    const CStringUtf8 path = m_window.nodePath("/jackpot-container-panel");
    if (m_makers.jackpotContainer && m_window.getResLoader().hasNode(path))
        m_jackpotContainer = m_window.createPanel(
            &m_window, [this, path] { return m_makers.jackpotContainer(path); }, false, true);
    if (!m_jackpotContainer)
        return false;
    // Statics left from a build without the panel go.
    destroyIfCreated(m_host.st("/jackpot-label").window());
    destroyIfCreated(m_host.st("/jackpot-background").window());
    return true;
}

void CLobbyPlacedPanels::placeJackpot() {
    if (placeJackpotContainer())
        return;
    gui::CResLoader& loader = m_window.getResLoader();
    loader.createStatic(&m_window, 10952, m_window.nodePath("/jackpot-background"), kPlainStyle, {},
                        &m_host.st("/jackpot-background"));
    loader.createStatic(&m_window, 10953, m_window.nodePath("/jackpot-label"), kPlainStyle, {},
                        &m_host.st("/jackpot-label"));
    m_jackpot.placed();
}

bool CLobbyPlacedPanels::placeCashierButton() {
    // A rebuild makes the panel anew: it opens as the player had the one before it.
    std::optional<CCashierButtonPanel::CState> previous;
    if (auto* old = dynamic_cast<CCashierButtonPanel*>(m_cashierButton.get()))
        previous = old->state();
    gui::CWidgetZevazDialog::deletePanel(m_cashierButton);
    const auto carried = [previous](gui::IZevazPanel* panel) {
        if (auto* made = dynamic_cast<CCashierButtonPanel*>(panel); made && previous)
            made->takeState(*previous);
        return panel;
    };
    if (m_makers.cashierButton)
        m_cashierButton = m_window.createPanel(
            &m_window, [this, carried] { return carried(m_makers.cashierButton()); }, false, true);
    else if (m_window.getResLoader().hasNode("/cashier_button_panel"))
        m_cashierButton = m_window.createPanel(
            &m_window,
            [this, carried] {
                return carried(new CCashierButtonPanel(m_window.dataModel(), m_window.pump(),
                                                       m_session, m_account));
            },
            false, true);
    if (!m_cashierButton)
        return false;
    destroyIfCreated(m_host.btn("/btn_cashier").window());
    m_cashierButton->panelForm().formWindow()->show(true);
    return true;
}

void CLobbyPlacedPanels::placeLanguageButton() {
    gui::CWidgetZevazDialog::deletePanel(m_languageButton);
    const CStringUtf8 path = m_window.nodePath("/language_button_panel");
    if (!m_makers.languageButton || !m_window.getResLoader().hasNode(path))
        return;
    m_languageButton = m_window.createPanel(
        &m_window, [this, path] { return m_makers.languageButton(path); }, false, true);
    if (m_languageButton)
        m_languageButton->panelForm().formWindow()->show(true);
}

void CLobbyPlacedPanels::placeEmbedded() {
    gui::CResLoader& loader = m_window.getResLoader();
    gui::CScalingStateGuard guard(loader);  // puts back what this applies
    // Outside a build (the room ready again, its configuration new) the panels are placed for
    // the size the controls were last laid out for, and from there by their rule for the
    // window's present size, where the controls' rules took the controls: the window need not
    // be laid out for its size when the room is ready (a resize not laid out again yet, or one
    // whose wait for quiet another window-state check replaced).
    const bool outsideBuild = !loader.isScaled();
    if (outsideBuild)
        m_window.applyScaling();
    const scl::CSize clientSize(m_window.getClientRect().w, m_window.getClientRect().h);
    const auto place = [this, &loader, outsideBuild, clientSize](auto& panel) {
        scl::IWindow& window = *panel.formWindow();
        if (!loader.hasNode(panel.getLayoutPath())) {
            if (window.isCreated())
                window.show(false);
            return;
        }
        try {
            loader.createPanel(&m_window, -1, 0, &panel);
            if (outsideBuild)
                m_window.placePanelByRule(panel, clientSize);
            panel.refresh();
        } catch (const kel::base::xml::EXmlException&) {
            if (window.isCreated())
                window.show(false);
        }
    };
    place(*m_spinAndGo);
    CLobbyWebPages& pages = m_host.webPages();
    // The news box survives a rebuild: it goes again where the skin lays it beside the tabs
    // made anew, not where it lay at the size before.
    if (auto* banner = dynamic_cast<CGameTypeBannerPanel*>(pages.gameTypeBanner().panel()))
        place(*banner);
    // The casino list is a web page: it waits for the lobby's first frame.
    if (pages.allowed())
        place(*m_casino);
    else
        pages.allowAfterFirstFrame();
    pages.placePromotions();
    if (outsideBuild)
        for (gui::IZevazPanel* page : {static_cast<gui::IZevazPanel*>(&pages.promotions()),
                                       static_cast<gui::IZevazPanel*>(&pages.rewards())})
            if (page->panelForm().formWindow()->isCreated())
                m_window.placePanelByRule(*page, clientSize);
    showEmbedded();
}

void CLobbyPlacedPanels::showEmbedded() {
    const bool casinoPage = m_host.tabs().isCasinoLobby();
    if (scl::IWindow* spin = m_spinAndGo->formWindow(); spin->isCreated())
        spin->show(!casinoPage && m_host.section() == 34);
    if (scl::IWindow* casino = m_casino->formWindow(); casino->isCreated()) {
        casino->show(casinoPage);
        // The list lies under its tabs.
        if (!m_host.casinoTabs().tabs().empty())
            casino->stackUnder(&m_host.casinoTabs().tabs().front()->window());
    }
    m_host.webPages().showPromotions();
}

void CLobbyPlacedPanels::dropPanelsWithoutNode() {
    const gui::CResLoader& loader = m_window.getResLoader();
    for (gui::CPanelRef<gui::IZevazPanel>* panel : {&m_wallet, &m_customText}) {
        const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(panel->get());
        if (dialog && !loader.hasNode(dialog->getLayoutPath()))
            gui::CWidgetZevazDialog::deletePanel(*panel);
    }
}

void CLobbyPlacedPanels::beforeRebuild() {
    closeMoreMenu();
    dropPanelsWithoutNode();
    // Their controls were made in the language and at the size before: made anew after the
    // rebuild, they show what the new build shows.
    m_reopenWallet = static_cast<bool>(m_wallet);
    m_reopenCustomText = static_cast<bool>(m_customText);
    gui::CWidgetZevazDialog::deletePanel(m_wallet);
    gui::CWidgetZevazDialog::deletePanel(m_customText);
}

void CLobbyPlacedPanels::afterRebuild() {
    if (std::exchange(m_reopenWallet, false))
        toggleWallet();
    if (std::exchange(m_reopenCustomText, false))
        showCustomText(m_customTextShown, m_customTextNumber);
    restack();
}

void CLobbyPlacedPanels::restack() {
    // A rebuild makes the controls anew above the panels that outlive it.
    if (scl::IWindow* casino = m_casino->formWindow(); casino->isCreated() && !casino->isHidden()) {
        const auto& tabs = m_host.casinoTabs().tabs();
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
    CLobbyWebPages& pages = m_host.webPages();
    raise(m_spinAndGo->formWindow());
    raise(pages.promotions().formWindow());
    raise(pages.rewards().formWindow());
    for (gui::IZevazPanel* panel :
         {pages.gameTypeBanner().panel(), m_customText.get(), m_wallet.get()})
        if (panel)
            raise(panel->panelForm().formWindow());
}

void CLobbyPlacedPanels::deleteAll() {
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_jackpotContainer, &m_languageButton, &m_cashierButton, &m_wallet, &m_customText,
          &m_moreMenu, &m_host.webPages().gameTypeBanner().place()})
        gui::CWidgetZevazDialog::deletePanel(*panel);
}

void CLobbyPlacedPanels::forget(const gui::IZevazDialog* dialog) {
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_wallet, &m_customText, &m_moreMenu, &m_jackpotContainer, &m_languageButton,
          &m_cashierButton, &m_host.webPages().gameTypeBanner().place()})
        if (*panel && dynamic_cast<gui::IZevazDialog*>(panel->get()) == dialog)
            *panel = nullptr;
}

// ---- popups ----

void CLobbyPlacedPanels::toggleWallet() {
    if (!m_wallet && !m_makers.wallet)
        return;
    m_window.togglePanel(false, m_wallet, [this] { return m_makers.wallet(&m_registry); });
}

void CLobbyPlacedPanels::showCustomText(const CStringUtf8& text, int number) {
    gui::CWidgetZevazDialog::deletePanel(m_customText);
    m_customTextShown = text;
    m_customTextNumber = number;
    if (!m_makers.customText)
        return;
    m_customText = m_window.createPanel(
        &m_window, [this, text, number] { return m_makers.customText(&m_registry, text, number); },
        true, true);
    if (m_customText)
        m_customText->showPanel();
}

void CLobbyPlacedPanels::toggleMoreMenu() {
    if (m_moreMenu) {
        closeMoreMenu();
        return;
    }
    m_moreMenu = m_window.createPanel(
        &m_window,
        [this] {
            return new CMainLobbyMoreMenuPanel(m_window.dataModel(), m_window.pump(), &m_registry,
                                               &m_menuEvents, {});
        },
        true, true);
    if (m_moreMenu)
        m_moreMenu->showPanel();
}

void CLobbyPlacedPanels::closeMoreMenu() {
    gui::CWidgetZevazDialog::deletePanel(m_moreMenu);
}

void CLobbyPlacedPanels::closePopups(bool keepMoreMenu) {
    if (m_languageButton && m_makers.closeLanguageList)
        m_makers.closeLanguageList(*m_languageButton);
    if (!keepMoreMenu)
        closeMoreMenu();
}

bool CLobbyPlacedPanels::closeOnEscape() {
    // The language button stands in the lobby of most skins: Escape closes its list when the
    // list is open, and the more menu otherwise, which it could never reach else.
    if (m_languageButton && m_makers.closeLanguageList &&
        m_makers.closeLanguageList(*m_languageButton))
        return true;
    // The wallet drops over the lobby as the lists do, and goes the same way.
    if (m_wallet) {
        gui::CWidgetZevazDialog::deletePanel(m_wallet);
        return true;
    }
    closeMoreMenu();
    return false;
}

bool CLobbyPlacedPanels::isBannerView() const {
    const int section = m_host.section();
    return m_host.tabs().isSpecialSection(section, CLobbyTabs::kPromotionsSection) ||
           m_host.tabs().isSpecialSection(section, CLobbyTabs::kRewardsSection);
}

}  // namespace Zevaz::forms
