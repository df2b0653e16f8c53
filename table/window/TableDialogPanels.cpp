// The common table window's side of its panels and its tab area (their collaborators do the
// work), and its pointer: presses, moves, the pointing hand and the activation under it.

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "app/manager/AppAnalytics.h"
#include "app/manager/GameOptions.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "controls/menu/Menu.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/Notification.h"
#include "datamodel/requests/RequestRoutes.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "services/analytics/GoogleAnalytics.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/BuyInRules.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.TableCommon");
}  // namespace

namespace {

CTableDialogCommon::AccountPanelFactory& accountPanelFactory() {
    static CTableDialogCommon::AccountPanelFactory factory;
    return factory;
}

}  // namespace

void CTableDialogCommon::setAccountPanelFactory(AccountPanelFactory factory) {
    accountPanelFactory() = std::move(factory);
}

std::unique_ptr<CTableSidePanels> CTableDialogCommon::CTableParts::makeSidePanels(
    CTableDialogCommon& w) {
    CTableSidePanels::Links links;
    links.tableMenu = [&w] {
        // The table menu shows and runs the context menu's items: made current first.
        CTableContextMenu* menu = w.m_contextMenu.get();
        if (!menu)
            return static_cast<scl::CWidgetMenu*>(nullptr);
        menu->update(scl::CPoint(-1, -1));
        return menu->menu();
    };
    links.windowCommand = [&w](int id) {
        if (id == kTableThemesId)
            w.m_programLinks->openTableThemes();
    };
    links.showLobby = [&w] { CTableParts::showLobby(w); };
    links.reportAllowed = [&w](std::uint32_t seat) {
        return !w.findTimer(kFirstChatReportTimer + static_cast<int>(seat));
    };
    links.reportChat = [&w](std::uint32_t seat) {
        if (ITableChatLines* lines = w.m_play.chatLines)
            lines->reportPlayerChat(seat);
    };
    links.masterOptions = [&w]() -> gui::CGameOptionsHolder& { return w.masterOptions(); };
    links.windowOptions = &w;
    links.notes = [&w] { return w.playerNotes(); };
    links.showLogin = [&w] { return w.showLoginDialog(); };
    links.roomAway = [&w] {
        const cdm::CRequestRoutes* routes = w.binding().modelParts().requestRoutes;
        return w.m_notifications->isDisconnected() || w.m_notifications->awaitsLoginToSubscribe() ||
               !routes || !routes->lobbyServer().isAnswered();
    };
    links.trackSitDown = [&w] {
        if (cc::CAppAnalytics* analytics = w.appParts().analytics)
            analytics->trackSitToTableClick();
    };
    links.hasAccountPanel = [] { return static_cast<bool>(accountPanelFactory()); };
    links.makeAccountPanel = [&w]() -> gui::IZevazPanel* {
        return accountPanelFactory() ? accountPanelFactory()(w) : nullptr;
    };
    return std::make_unique<CTableSidePanels>(w, &w, w.binding(), *w.m_panels, std::move(links));
}

bool CTableDialogCommon::isSittingOut() const {
    if (m_sitOut->isSitOutChecked())
        return true;
    return isPlayerSittingOut();
}

void CTableDialogCommon::onMousePress(const scl::CPoint& point, bool left, bool right) {
    m_controlEvents->beginPress(point, left);
    CTableDialogBase::onMousePress(point, left, right);
    try {
        m_controlEvents->onMousePress(point, left);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMousePress: ", e.what());
    }
}

void CTableDialogCommon::onMouseMove(const scl::CPoint& point, bool left, bool right) {
    m_controlEvents->onMouseMove();
    if (m_panels->isInOpen(point))
        return;
    CTableDialogBase::onMouseMove(point, left, right);
    try {
        m_activation->activateOnMouseMove();
        if (right)
            return;
        if (left) {
            if (m_play.cardDrag)
                m_play.cardDrag->onMove(seats().tablePointOf(point));
            return;
        }
        CTableParts::updateHoverCursor(*this, point);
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

bool CTableDialogCommon::CTableParts::addsChipsOverTable(const CTableDialogCommon& w) {
    if (!w.m_helper || !w.isClientSeated())
        return false;
    if (w.m_table.tour != 0)
        return (w.m_helper->tournamentInfo().tournamentFlags & tournament_flags::kRebuys) != 0;
    // A seat at the table's maximum has nothing to add: a click meant for something else
    // would only bring the box that says so.
    const gui::CTableModelParts& model = w.binding().modelParts();
    if (!model.model)
        return true;
    CBuyInFacts facts;
    facts.addMode = true;
    readBuyInFacts(model, w.m_table.tableId, static_cast<std::int32_t>(w.m_entry), facts);
    return !(effectiveRange(facts).second > 0 && isAtMaximum(facts));
}

// A pointing hand over a seat the player may take, and over the table where a click adds
// chips.
void CTableDialogCommon::CTableParts::updateHoverCursor(CTableDialogCommon& w,
                                                        const scl::CPoint& point) {
    QWidget* own = w.qtWidget();
    if (!own || !w.m_helper)
        return;
    if (CTableParts::addsChipsOverTable(w)) {
        const bool onTable = w.seats().isPointOnTable(point);
        if (onTable && w.m_hoverCursor != kHoverOverTable) {
            w.m_hoverCursor = kHoverOverTable;
            own->setCursor(Qt::PointingHandCursor);
        } else if (!onTable && w.m_hoverCursor == kHoverOverTable) {
            w.m_hoverCursor = kHoverNone;
            own->unsetCursor();
        }
    }
    const std::uint32_t seat = w.seats().seatAtPoint(point);
    if (seat != Zevaz::kNoSeat && w.m_helper->canTakeSeat(seat)) {
        if (w.m_hoverCursor != kHoverFreeSeat) {
            w.m_hoverCursor = kHoverFreeSeat;
            own->setCursor(Qt::PointingHandCursor);
        }
    } else if (w.m_hoverCursor == kHoverFreeSeat) {
        w.m_hoverCursor = kHoverNone;
        own->unsetCursor();
    }
}

gui::CGameOptionsHolder& CTableDialogCommon::masterOptions() {
    if (cc::CGameOptions* options = appParts().gameOptions)
        return *options;
    return *this;
}

// ---- the tab area below the table ----------------------------------------------------------

void CTableDialogCommon::rebuildLayout(bool applyScaling) {
    // A hand being animated is stopped and played on by the base; the round's controls follow
    // it then, not here.
    const bool sceneBusy = m_binding.isSceneAnimating();
    CTableDialogBase::rebuildLayout(applyScaling);
    if (!isCreated())
        return;
    // Rebuilt for the size it was last laid out for, which a window the window system holds
    // maximized does not have: the controls and the drawn table follow the window's size.
    const scl::CPosition client = getClientRect();
    const scl::CSize laidOut(backgroundOriginalSize().w + nonScaledWidth(),
                             backgroundOriginalSize().h + nonScaledHeight());
    if (client.w > 0 && client.h > 0 && laidOut.w > 0 && laidOut.h > 0 &&
        (client.w != laidOut.w || client.h != laidOut.h))
        onResized(laidOut, scl::CSize(client.w, client.h));
    // The new controls are made as the skin has them: the round's boxes and buttons, the
    // action buttons of a turn under way and the chat take the table's state again, and the
    // panels open over the table come back above the new controls.
    try {
        if (!sceneBusy)
            m_roundUpdate->update();
        m_tabArea->refreshTexts();
        m_actionArea->onActionsChanged();
        for (const CTablePanelsHost::ChildPanel& child : m_panels->panels())
            if (gui::IZevazPanel* panel = child.panel.get(); panel && !panel->isPanelHidden())
                panel->panelForm().formWindow()->raise();
        if (m_play.chat)
            m_play.chat->refillChatWindow();
        m_levelArea->updateStakesTexts();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "rebuildLayout: ", e.what());
    }
    m_tabArea->restoreTabPanel();
}

}  // namespace Zevaz::forms
