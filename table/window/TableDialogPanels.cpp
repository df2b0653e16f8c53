// The side panels of the common table window: the exit and welcome panels, the table menu, the
// table and tournament information panels, the player menu, the account panel and the
// spin-and-go prize reel.

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "controls/menu/Menu.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "game/format/Placeholders.h"
#include "services/analytics/GoogleAnalytics.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/BuyInRules.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/TableDialogCommon.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.TableCommon");
}  // namespace

namespace {

// A tournament that takes rebuys: a click over its table adds chips.
constexpr std::uint32_t kTournamentRebuys = 0x1000;
constexpr int kAccountButtonId = 11754;

CTableDialogCommon::AccountPanelFactory& accountPanelFactory() {
    static CTableDialogCommon::AccountPanelFactory factory;
    return factory;
}

}  // namespace

void CTableDialogCommon::setAccountPanelFactory(AccountPanelFactory factory) {
    accountPanelFactory() = std::move(factory);
}

void CTableDialogCommon::createPanelButtons() {
    gui::CResLoader& loader = getResLoader();
    const struct {
        const char* path;
        int id;
        const char* textKey;
        scl::IButton* button;
    } buttons[] = {
        {"/btnmenu", 11707, "dlg.table.btnmenu", m_menuButton.get()},
        {"/btn-table-info", 11774, "dlg.table.btn-table-info", m_tableInfoButton.get()},
        {"/btn-tournament-info", 11757, "dlg.table.btn-tournament-info",
         m_tournamentInfoButton.get()},
    };
    // Each is optional in a skin.
    for (const auto& def : buttons) {
        if (!loader.hasNode(nodePath(def.path))) {
            if (def.button->window().isCreated())
                def.button->window().destroyWindow();
            continue;
        }
        loader.createButton(this, def.id, nodePath(def.path), 0,
                            hasString(def.textKey) ? getString(def.textKey) : CStringUtf8(),
                            def.button);
    }
    if (m_tournamentInfoButton->window().isCreated() && m_table.tour == 0)
        m_tournamentInfoButton->window().show(false);
    // The account button only where a panel can open.
    if (m_accountButton->window().isCreated())
        m_accountButton->window().destroyWindow();
    if (accountPanelFactory() && loader.hasNode(nodePath("/btnaccount"))) {
        loader.createButton(this, kAccountButtonId, nodePath("/btnaccount"), 0, CStringUtf8(),
                            m_accountButton.get());
        updateAccountButton();
    }
}

void CTableDialogCommon::updateAccountButton() {
    scl::IWindow& button = m_accountButton->window();
    if (!button.isCreated())
        return;
    cdm::CClientDataModel* model = dataModel();
    // While the room is away he is still the player at the table: he did not log out, and the
    // button keeps his name until he is logged in again.
    if (m_accountNamed && model && model->loggedInPlayerId() == 0 &&
        (m_disconnected || m_subscribeAfterLogin || !model->lobbyServer().isConnected()))
        return;
    m_accountNamed = false;
    if (!model || model->loggedInPlayerId() == 0) {
        button.setText(getString("dlg.mainlobby.btn-login"));
        return;
    }
    m_accountNamed = true;
    const cdm::CUserDetails details = model->account().details();
    const bool displayName =
        model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    const CStringUtf8& name =
        displayName && !details.displayName.isEmpty() ? details.displayName : details.nickName;
    button.setText(formatWithArg1(getString("dlg.mainlobby.btn-account"), name));
}

void CTableDialogCommon::toggleAccountPanel() {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !accountPanelFactory())
        return;
    if (model->loggedInPlayerId() == 0) {
        if (showLoginDialog())
            setHandler([this] { toggleAccountPanel(); });
        return;
    }
    for (const ChildPanel& child : m_childPanels)
        if (child.panel && child.panel == m_accountPanel && !child.panel->isPanelHidden()) {
            child.panel->hidePanel(0);
            return;
        }
    m_accountPanel = openChildPanel([this] { return accountPanelFactory()(*this); });
}

bool CTableDialogCommon::isSittingOut() const {
    if (isSitOutChecked())
        return true;
    return isPlayerSittingOut();
}

void CTableDialogCommon::showSpinSlotMachine(std::int64_t totalPrize,
                                             const std::vector<std::int64_t>& prizePools) {
    if (!isCreated())
        return;
    if (openChildPanel([this, totalPrize, prizePools] {
            return new CSpinAndGoSlotMachinePanel(tablePanelContext(*this, m_panelRegistry.get()),
                                                  totalPrize, prizePools);
        }))
        bringToForeground();
}

void CTableDialogCommon::onMousePress(const scl::CPoint& point, bool left, bool right) {
    if (left) {
        m_pressPoint = point;
        m_pressTablePoint = tablePointOf(point);
    }
    m_ownPress = true;
    CTableDialogBase::onMousePress(point, left, right);
    try {
        m_pressInPanel = isInOpenPanel(point);
        m_pressedSeat = seatAtPoint(point);
        closePanelsOutside(point);
        if (left && !m_pressInPanel)
            onTableMousePress(m_pressTablePoint);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMousePress: ", e.what());
    }
}

void CTableDialogCommon::onMouseMove(const scl::CPoint& point, bool left, bool right) {
    m_movedByClick = false;
    if (isInOpenPanel(point))
        return;
    CTableDialogBase::onMouseMove(point, left, right);
    try {
        m_activation->activateOnMouseMove();
        if (right)
            return;
        if (left) {
            onTableMouseMove(tablePointOf(point));
            return;
        }
        updateHoverCursor(point);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseMove: ", e.what());
    }
}

void CTableDialogCommon::bringToForeground(bool activate) {
    CTableDialogBase::bringToForeground(activate);
    m_activation->movePointerToTable();
}

void CTableDialogCommon::destroyWindow() {
    if (isCreated())
        m_activation->leaveForegroundQueue();
    CTableDialogBase::destroyWindow();
}

bool CTableDialogCommon::addsChipsOverTable() const {
    if (!m_helper || !isClientSeated())
        return false;
    if (m_table.tour != 0)
        return (m_helper->tournamentInfo().tournamentFlags & kTournamentRebuys) != 0;
    // A seat at the table's maximum has nothing to add: a click meant for something else
    // would only bring the box that says so.
    cdm::CClientDataModel* model = dataModel();
    if (!model)
        return true;
    CBuyInFacts facts;
    facts.addMode = true;
    readBuyInFacts(*model, m_table.tableId, static_cast<std::int32_t>(m_entry), facts);
    return !(effectiveRange(facts).second > 0 && isAtMaximum(facts));
}

// A pointing hand over a seat the player may take, and over the table where a click adds
// chips.
void CTableDialogCommon::updateHoverCursor(const scl::CPoint& point) {
    QWidget* own = qtWidget();
    if (!own || !m_helper)
        return;
    if (addsChipsOverTable()) {
        const bool onTable = isPointOnTable(point);
        if (onTable && m_hoverCursor != kHoverOverTable) {
            m_hoverCursor = kHoverOverTable;
            own->setCursor(Qt::PointingHandCursor);
        } else if (!onTable && m_hoverCursor == kHoverOverTable) {
            m_hoverCursor = kHoverNone;
            own->unsetCursor();
        }
    }
    const std::uint32_t seat = seatAtPoint(point);
    if (seat != Zevaz::kNoSeat && m_helper->canTakeSeat(seat)) {
        if (m_hoverCursor != kHoverFreeSeat) {
            m_hoverCursor = kHoverFreeSeat;
            own->setCursor(Qt::PointingHandCursor);
        }
    } else if (m_hoverCursor == kHoverFreeSeat) {
        m_hoverCursor = kHoverNone;
        own->unsetCursor();
    }
}

bool CTableDialogCommon::isDragDistanceExceeded(const scl::CPoint& point) const {
    const int dx = point.x - m_pressTablePoint.x;
    const int dy = point.y - m_pressTablePoint.y;
    return std::abs(dx) + std::abs(dy) >= QApplication::startDragDistance();
}

gui::IZevazPanel* CTableDialogCommon::openChildPanel(
    const std::function<gui::IZevazPanel*()>& factory) {
    return adoptChildPanel(createPanel(this, factory, true, true));
}

gui::IZevazPanel* CTableDialogCommon::adoptChildPanel(gui::IZevazPanel* panel) {
    if (!panel)
        return nullptr;
    m_childPanels.push_back({panel});
    // A click on a panel is the panel's alone. Passed on to the table under it, the click that
    // closed the welcome panel (which hides at the press) reached the table as a click on the
    // felt once the panel was no longer open, and opened the add-chips dialog.
    if (QWidget* widget = panel->panelForm().formWindow()->qtWidget())
        widget->setAttribute(Qt::WA_NoMousePropagation);
    if (scl::IWindow* top = topLevelWindow(true))
        panel->adjustForMenuBar(top);
    panel->panelForm().formWindow()->show(true);
    return panel;
}

void CTableDialogCommon::onChildPanelClosed(gui::IZevazDialog* panel) {
    if (m_deletingPanels)
        return;
    // Dropped on the next turn: a choice the panel queued for this window still finds it. A
    // panel that only hid itself registers again at once and stays listed.
    const gui::CPanelRef<gui::IZevazPanel> closed = dynamic_cast<gui::IZevazPanel*>(panel);
    postTask(
        [this, closed] {
            gui::IZevazPanel* live = closed.get();
            const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(live);
            const auto& registered = m_panelRegistry->dialogs();
            if (dialog &&
                std::any_of(registered.begin(), registered.end(),
                            [dialog](const auto& entry) { return entry.second == dialog; }))
                return;
            // Dropped: the closed panel, and any that deleted itself meanwhile.
            const auto ended = std::stable_partition(
                m_childPanels.begin(), m_childPanels.end(), [live](const ChildPanel& listed) {
                    const gui::IZevazPanel* listedPanel = listed.panel.get();
                    return listedPanel && listedPanel != live;
                });
            std::vector<ChildPanel> gone(ended, m_childPanels.end());
            m_childPanels.erase(ended, m_childPanels.end());
            // A panel that does not delete itself when it ends (the tabbed ones) is ours.
            for (ChildPanel& child : gone)
                if (child.panel && !child.panel->panelForm().deleteWhenFinished())
                    deletePanel(child.panel);
        },
        false);
}

void CTableDialogCommon::deleteChildPanels() {
    m_deletingPanels = true;
    std::vector<ChildPanel> panels;
    panels.swap(m_childPanels);
    for (ChildPanel& child : panels)
        deletePanel(child.panel);
    m_deletingPanels = false;
}

void CTableDialogCommon::showExitPanel(bool direct) {
    if (!direct) {
        // A listed exit panel (even one just closed by its own choice) means: go on.
        const bool listed = listedChildPanel<CTableExitPanel>() != nullptr;
        if (!listed && getResLoader().hasNode("/table_exit_panel") && openChildPanel([this] {
                return new CTableExitPanel(tablePanelContext(*this, m_panelRegistry.get()));
            }))
            return;
    }
    showLobby();
}

void CTableDialogCommon::toggleTableMenu() {
    if (closeChildPanel<CTableMenuPanel>())
        return;
    // The panel shows and runs the context menu's items: made current first.
    scl::CWidgetMenu* menu = tableContextMenu();
    if (menu)
        updateOptionsMenu(scl::CPoint(-1, -1));
    openChildPanel([this, menu] {
        auto* panel =
            new CTableMenuPanel(tablePanelContext(*this, m_panelRegistry.get()), menu, this);
        // The table skin may lay out no themes button of its own: the menu's opens them.
        panel->setWindowCommand([this](int id) {
            if (id == kTableThemesId)
                openTableThemes();
        });
        return panel;
    });
}

void CTableDialogCommon::toggleTableInfoPanel() {
    if (closeChildPanel<CTableInfoPanel>())
        return;
    openChildPanel(
        [this] { return new CTableInfoPanel(tablePanelContext(*this, m_panelRegistry.get())); });
}

void CTableDialogCommon::toggleTournamentInfoPanel() {
    if (m_table.tour == 0 || closeChildPanel<CTableTournamentInfoPanel>())
        return;
    openChildPanel([this] {
        return new CTableTournamentInfoPanel(tablePanelContext(*this, m_panelRegistry.get()));
    });
}

void CTableDialogCommon::showWelcomePanel(const cdm::CNotification& notification) {
    if (notification.objectId() == m_table.tableId && notification.uintParam() == m_entry &&
        notification.requester() && m_table.tour == 0 && !findChildPanel<CTableWelcomePanel>() &&
        getResLoader().hasNode("/table_welcome_panel")) {
        if (openChildPanel([this] {
                return new CTableWelcomePanel(tablePanelContext(*this, m_panelRegistry.get()));
            }))
            if (cc::CAppManager* manager = appManager())
                manager->trackSitToTableClick();  // only while the player is logged in
    }
    forceRefresh();
}

gui::CGameOptionsHolder& CTableDialogCommon::masterOptions() {
    if (cc::CAppManager* manager = appManager())
        return *manager;
    return *this;
}

void CTableDialogCommon::dropPlayerMenu() {
    ++m_playerMenuDrops;
    closeChildPanel<CTablePlayerMenuPanel>();
}

void CTableDialogCommon::showPlayerMenu(std::uint32_t seat) {
    if (closeChildPanel<CTablePlayerMenuPanel>())
        return;
    if (seat == 255 || !m_helper || (m_table.tableFlags & CTableInfoPermanent::kAnonymous) != 0)
        return;
    const CClientGameStateBase& state = *m_helper->drawingState;
    if (seat >= state.seats.size() || seat == state.clientIdx || !state.seats[seat].isOccupied())
        return;
    const std::uint32_t playerId = state.seats[seat].id;
    const CStringUtf8 layout = getLayoutPath();
    // A seat whose chat was reported lately is not offered again.
    const bool reportAllowed = !findTimer(kFirstChatReportTimer + static_cast<int>(seat));
    openChildPanel([this, playerId, reportAllowed, layout]() -> gui::IZevazPanel* {
        auto panel = std::make_unique<CTablePlayerMenuPanel>(
            tablePanelContext(*this, m_panelRegistry.get()), playerId, reportAllowed,
            [this](std::uint32_t reported) { reportPlayerChat(reported); }, layout, masterOptions(),
            playerNotes());
        if (!getResLoader().hasNode(panel->getLayoutPath()))
            return nullptr;
        return panel.release();
    });
}

}  // namespace Zevaz::forms
