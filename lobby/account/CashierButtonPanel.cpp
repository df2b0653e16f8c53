/*
 * Keeps two sets of controls for one panel, a narrow one and a wide one with the balance, and
 * shows the set that matches m_expanded. createControls gives each control its first visibility
 * and toggle swaps them later, called from a click or from a login notification. m_manual, set by
 * a click, holds back the opening at login, while a logout closes the panel either way. The
 * controls exist as objects from the constructor on but get their windows in createControls, so
 * later code asks isCreated first.
 */
#include "lobby/account/CashierButtonPanel.h"

#include "app/manager/AppSession.h"
#include "controls/control/Control.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/shared/ControlStyles.h"
#include "protocol/records/Currency.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CCashierButtonPanel::CCashierButtonPanel(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, cc::CAppSession& session,
                                         const cdm::CPlayerAccountStore& account)
    : CWidgetZevazPanel(dataModel, pump, nullptr, true),
      m_session(session),
      m_account(account),
      m_cashierEx(scl::IButton::create(kind(), this)),
      m_cashier(scl::IButton::create(kind(), this)),
      m_balanceBgEx(scl::IStatic::create(kind())),
      m_balanceBg(scl::IStatic::create(kind())),
      m_balance(scl::IStatic::create(kind())),
      m_expand(scl::IButton::create(kind(), this)),
      m_collapse(scl::IButton::create(kind(), this)) {}

CCashierButtonPanel::~CCashierButtonPanel() = default;

bool CCashierButtonPanel::loggedIn() const {
    return modelBasics() && modelBasics()->session().loggedIn;
}

void CCashierButtonPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    // createControls gives the label an empty text, so the balance is written after the base class
    // has loaded the layout.
    updateBalance();
    refresh();
}

void CCashierButtonPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    // Hides a control that belongs to the other state: with m_expanded false, style(0, true) gives
    // scl::kFlagHidden and style(0, false) gives 0. A state handed over through takeState
    // therefore has to arrive before this runs.
    const auto style = [this](std::uint32_t base, bool shownExpanded) {
        return shownExpanded == m_expanded ? base : base | scl::kFlagHidden;
    };
    const CStringUtf8 cashier = getString("dlg.mainlobby.btn-cashier");
    // The backgrounds first: a later sibling is drawn over an earlier one.
    loader.createStatic(this, -1, nodePath("/balance-bg-ex"), style(0, true), {},
                        m_balanceBgEx.get());
    loader.createStatic(this, -1, nodePath("/balance-bg"), style(0, false), {}, m_balanceBg.get());
    loader.createButton(this, kCashierExId, nodePath("/btn-cashier-ex"),
                        style(kLobbyButtonStyle, true), cashier, m_cashierEx.get());
    loader.createButton(this, kCashierId, nodePath("/btn-cashier"), style(kLobbyButtonStyle, false),
                        cashier, m_cashier.get());
    loader.createStatic(this, -1, nodePath("/lbl-balance"), style(0, true), {}, m_balance.get());
    loader.createButton(this, kCollapseId, nodePath("/btn-collapse"),
                        style(kLobbyButtonStyle, true), {}, m_collapse.get());
    loader.createButton(this, kExpandId, nodePath("/btn-expand"), style(kLobbyButtonStyle, false),
                        {}, m_expand.get());
}

void CCashierButtonPanel::refresh() {
    CWidgetZevazPanel::refresh();
    const bool configured = modelBasics() && modelBasics()->isConfigured();
    // The hidden button is set as well, so that toggle can show it without another refresh.
    for (scl::IButton* button : {m_cashierEx.get(), m_cashier.get()})
        if (button->window().isCreated())
            button->window().setEnabled(configured);
}

void CCashierButtonPanel::updateBalance() {
    CStringUtf8 balance;
    // While logged out the placeholder is filled with an empty text, so the last balance does not
    // stay on the label.
    if (loggedIn())
        balance = formatFunds(m_account.getBalance('R'), 'R', true, true, false);
    if (m_balance->window().isCreated())
        m_balance->window().setText(
            formatPlaceholders(getString("dlg.cashier.button.panel.balance"), {balance}));
}

void CCashierButtonPanel::toggle() {
    m_expanded = !m_expanded;
    // Each control made in createControls has a row here with the same flag as there. A control
    // left out would keep its visibility when the panel switches.
    const struct {
        scl::IWindow* window;
        bool shownExpanded;
    } controls[] = {
        {&m_cashierEx->window(), true},   {&m_cashier->window(), false},
        {&m_balanceBgEx->window(), true}, {&m_balanceBg->window(), false},
        {&m_balance->window(), true},     {&m_expand->window(), false},
        {&m_collapse->window(), true},
    };
    for (const auto& c : controls)
        if (c.window->isCreated())
            c.window->show(c.shownExpanded == m_expanded);
}

void CCashierButtonPanel::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    // No button acts without a login, expand and collapse included.
    if (!loggedIn()) {
        // The same click again once the login went through.
        if (m_session.showLoginDialog(this))
            setHandler([this, button] { onButtonClicked(button); });
        return;
    }
    switch (button->window().controlId()) {
        case kCashierId:
        case kCashierExId:
            // The action may be unset, and then the click does nothing.
            if (const auto& open = mainMenuActions().openWebCashier)
                open(*this);
            break;
        case kExpandId:
        case kCollapseId:
            // From now on a login no longer opens the panel by itself.
            m_manual = true;
            toggle();
            break;
        default:
            break;
    }
}

void CCashierButtonPanel::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() == cdm::ntAuthorizationStateUpdated) {
        const bool in = loggedIn();
        // A login opens a collapsed panel only while m_manual is false; a logout closes an open
        // one regardless. If the panel already matches the login state nothing moves, so a
        // repeated notification does not flip it back.
        if (in != m_expanded && (!in || !m_manual))
            toggle();
        updateBalance();
    } else if (notification->kind() == cdm::ntAccountUpdated) {
        updateBalance();
    }
    CWidgetZevazPanel::onNotification(notification);
    if (isCreated())
        refresh();
}

}  // namespace Zevaz::forms
