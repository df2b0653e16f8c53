// The side panels a table window opens from its buttons, its seats and the room's news.

#include "table/window/TableSidePanels.h"

#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/menu/Menu.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/TableBinding.h"
#include "table/window/TableDialogBase.h"
#include "table/window/TablePanelsHost.h"
#include "table/window/TableTabArea.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The table record is kept by reference, so each later read of its id, tournament or flags sees
// what the window is bound to at that moment. The four button objects live as long as this object;
// bindButtons gives them windows or takes those away.
CTableSidePanels::CTableSidePanels(gui::CTableDialogBase& window, scl::IButtonEvents* buttons,
                                   const gui::CTableBinding& binding, CTablePanelsHost& host,
                                   Links links)
    : m_window(window),
      m_binding(binding),
      m_host(host),
      m_table(binding.table()),
      m_links(std::move(links)),
      m_menuButton(scl::IButton::create(window.kind(), buttons)),
      m_tableInfoButton(scl::IButton::create(window.kind(), buttons)),
      m_tournamentInfoButton(scl::IButton::create(window.kind(), buttons)),
      m_accountButton(scl::IButton::create(window.kind(), buttons)) {}

CTableSidePanels::~CTableSidePanels() {
    // The buttons go in the reverse of the order they were made, ahead of the other members, so
    // the links and the account panel reference still exist while they are destroyed.
    m_accountButton.reset();
    m_tournamentInfoButton.reset();
    m_tableInfoButton.reset();
    m_menuButton.reset();
}

// Runs again for each new form: a button object stays the same and only its window is made or
// destroyed, so references handed out by the accessors stay valid.
void CTableSidePanels::bindButtons() {
    gui::CResLoader& loader = m_window.getResLoader();
    const bool tournament = m_table.tour != 0;
    const struct {
        const char* path;
        int id;
        const char* textKey;
        const char* tipKey;
        scl::IButton* button;
        bool wanted;
    } buttons[] = {
        {"/btnmenu", kMenuId, "dlg.table.btnmenu", "dlg.table.btn-menu", m_menuButton.get(), true},
        // Each information panel belongs to its own kind of table.
        {"/btn-table-info", kTableInfoId, "dlg.table.btn-table-info", nullptr,
         m_tableInfoButton.get(), !tournament},
        {"/btn-tournament-info", kTournamentInfoId, "dlg.table.btn-tournament-info", nullptr,
         m_tournamentInfoButton.get(), tournament},
    };
    // Each is optional in a skin.
    for (const auto& def : buttons) {
        // A window left from an earlier form must go when the button is no longer wanted. After a
        // change from a cash table (tour 0) to a tournament, the table information button loses
        // its window here and the tournament one gets its own below.
        if (!def.wanted || !loader.hasNode(m_window.nodePath(def.path))) {
            if (def.button->window().isCreated())
                def.button->window().destroyWindow();
            continue;
        }
        // The caption key is looked up only when the texts have it; otherwise the button is made
        // with an empty caption.
        loader.createButton(
            &m_window, def.id, m_window.nodePath(def.path), 0,
            m_window.hasString(def.textKey) ? m_window.getString(def.textKey) : CStringUtf8(),
            def.button);
        if (def.tipKey)
            applyInfoTip(m_window, *def.button, def.tipKey);
    }
    // The account button only where a panel can open.
    if (m_accountButton->window().isCreated())
        m_accountButton->window().destroyWindow();
    // The old window is already gone here, so when no account panel can open, or the skin has no
    // node, the button ends without one.
    if (m_links.hasAccountPanel() && loader.hasNode(m_window.nodePath("/btnaccount"))) {
        loader.createButton(&m_window, kAccountId, m_window.nodePath("/btnaccount"), 0,
                            CStringUtf8(), m_accountButton.get());
        // The button was made with an empty text, so its caption has to be set at once.
        updateAccountButton();
    }
}

// Ends in one of three ways: the caption left alone, the login text, or the player's name.
// m_accountNamed remembers between calls which of the last two is shown, and the first way depends
// on it.
void CTableSidePanels::updateAccountButton() {
    const auto& parts = m_binding.modelParts();
    scl::IWindow& button = m_accountButton->window();
    if (!button.isCreated())
        return;
    const cdm::IDataModelBasics* model = parts.basics;
    // While the room is away he is still the player at the table: he did not log out, and the
    // button keeps his name until he is logged in again.
    if (m_accountNamed && model && model->currentPlayerId() == 0 && m_links.roomAway())
        return;
    // Reached with player id 0, this is a real logout or a button that showed no name. Example:
    // named, then id 0 with the room away keeps the name; id 0 with the room back clears the flag
    // and shows the login text, and a later absence no longer holds a name.
    m_accountNamed = false;
    if (!model || model->currentPlayerId() == 0) {
        button.setText(m_window.getString("dlg.mainlobby.btn-login"));
        return;
    }
    m_accountNamed = true;
    // Held by value because the name below is a reference to one of its fields. An empty display
    // name falls back to the nickname even when the option asks for display names.
    const cdm::CUserDetails details = parts.account->details();
    const bool displayName =
        model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    const CStringUtf8& name =
        displayName && !details.displayName.isEmpty() ? details.displayName : details.nickName;
    button.setText(formatWithArg1(m_window.getString("dlg.mainlobby.btn-account"), name));
}

void CTableSidePanels::toggleAccount() {
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    if (!model || !m_links.hasAccountPanel())
        return;
    // The handler calls this method again, and with a player id set by then it passes this branch
    // and reaches the panel. When the login is not shown, no handler is left behind.
    if (model->currentPlayerId() == 0) {
        if (m_links.showLogin())
            m_window.setHandler([this] { toggleAccount(); });
        return;
    }
    // The host is asked before the pointer is used, since the panel may have closed on its own
    // since the last call.
    if (m_host.isOpen(m_accountPanel)) {
        m_accountPanel->hidePanel(0);
        return;
    }
    m_accountPanel = m_host.open(m_links.makeAccountPanel);
}

void CTableSidePanels::showSpinSlotMachine(std::int64_t totalPrize,
                                           const std::vector<std::int64_t>& pools) {
    // The factory keeps its own copy of the pools, so it does not depend on the caller's vector.
    // The window comes forward only when the host really opened the panel.
    if (m_window.isCreated() && m_host.open([this, totalPrize, pools] {
            return new CSpinAndGoSlotMachinePanel(tablePanelContext(m_window, &m_host.registry()),
                                                  totalPrize, pools);
        }))
        m_window.bringToForeground();
}

// An opener takes over completely: neither the panel nor the lobby link is used unless the opener
// calls openExitPanel itself.
void CTableSidePanels::showExitPanel(bool direct) {
    if (m_exitOpener)
        m_exitOpener(direct);
    else
        openExitPanel(direct);
}

void CTableSidePanels::openExitPanel(bool direct) {
    if (!direct) {
        // A listed exit panel (even one just closed by its own choice) means: go on.
        const bool listed = m_host.listed<CTableExitPanel>() != nullptr;
        // If the skin has no node or the host opens nothing, control falls through to the lobby,
        // so the request to leave is never lost. A first call with direct false opens the panel; a
        // second one, while it is listed, goes to the lobby.
        if (!listed && m_window.getResLoader().hasNode("/table_exit_panel") && m_host.open([this] {
                return new CTableExitPanel(tablePanelContext(m_window, &m_host.registry()));
            }))
            return;
    }
    m_links.showLobby();
}

void CTableSidePanels::toggleTableMenu() {
    // Closing comes first and its result decides: when a menu was there to close, the call ends,
    // which makes one button both open and close it.
    if (m_host.close<CTableMenuPanel>())
        return;
    // The panel shows and runs the context menu's items (made current by the window).
    scl::CWidgetMenu* menu = m_links.tableMenu();
    m_host.open([this, menu] {
        auto* panel = new CTableMenuPanel(tablePanelContext(m_window, &m_host.registry()), menu,
                                          m_links.windowOptions);
        // The table skin may lay out no themes button of its own: the menu's opens them.
        panel->setWindowCommand([this](int id) { m_links.windowCommand(id); });
        return panel;
    });
}

void CTableSidePanels::toggleTableInfo() {
    if (m_host.close<CTableInfoPanel>())
        return;
    m_host.open(
        [this] { return new CTableInfoPanel(tablePanelContext(m_window, &m_host.registry())); });
}

void CTableSidePanels::toggleTournamentInfo() {
    // The tournament test comes first, so at a cash table nothing is closed or opened.
    if (m_table.tour == 0 || m_host.close<CTableTournamentInfoPanel>())
        return;
    m_host.open([this] {
        return new CTableTournamentInfoPanel(tablePanelContext(m_window, &m_host.registry()));
    });
}

void CTableSidePanels::showWelcome(const cdm::CNotification& notification) {
    // Table and entry must both match, so a notice for another entry at the same table is ignored.
    // The search for an open welcome panel keeps a repeated notice from opening a second one.
    if (notification.objectId() == m_table.tableId &&
        notification.uintParam() == m_binding.entry() && notification.requester() &&
        m_table.tour == 0 && !m_host.find<CTableWelcomePanel>() &&
        m_window.getResLoader().hasNode("/table_welcome_panel")) {
        if (m_host.open([this] {
                return new CTableWelcomePanel(tablePanelContext(m_window, &m_host.registry()));
            }))
            m_links.trackSitDown();  // only while the player is logged in
    }
}

bool CTableSidePanels::showPlayerMenu(std::uint32_t seat) {
    // The seat is not looked at yet: a call for a different seat while a menu is open only closes
    // that menu, and another call is needed to open the new one.
    if (m_host.close<CTablePlayerMenuPanel>())
        return false;
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (seat == 255 || !helper || (m_table.tableFlags & table_flags::kAnonymous) != 0)
        return false;
    const CClientGameStateBase& state = *helper->drawingState;
    // The range test must stand before the seat is read. The player's own seat and an empty one
    // have no menu.
    if (seat >= state.seats.size() || seat == state.clientIdx || !state.seats[seat].isOccupied())
        return false;
    // The id is copied out of the state now, so the menu stays with this player even if the seat
    // changes hands later.
    const std::uint32_t playerId = state.seats[seat].id;
    const CStringUtf8 layout = m_window.getLayoutPath();
    // A seat whose chat was reported lately is not offered again.
    const bool reportAllowed = m_links.reportAllowed(seat);
    return m_host.open([this, playerId, reportAllowed, layout]() -> gui::IZevazPanel* {
        auto panel = std::make_unique<CTablePlayerMenuPanel>(
            tablePanelContext(m_window, &m_host.registry()), playerId, reportAllowed,
            [this](std::uint32_t reported) { m_links.reportChat(reported); }, layout,
            m_links.masterOptions(), m_links.notes());
        // The layout path comes from the panel itself, so the panel has to be made before its node
        // can be checked. Without a node the unique_ptr deletes it, and the null makes the whole
        // call return false.
        if (!m_window.getResLoader().hasNode(panel->getLayoutPath()))
            return nullptr;
        return panel.release();
    }) != nullptr;
}

}  // namespace Zevaz::forms
