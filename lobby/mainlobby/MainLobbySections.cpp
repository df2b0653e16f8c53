// The main lobby's sections: which list the tabs choose and the list filter they compose.

#include <QCoreApplication>

#include <utility>
#include <vector>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/TableWindow.h"
#include "dialogs/utils/GameTexts.h"
#include "lobby/filterpanels/FilterPanel.h"
#include "lobby/filters/Filters.h"
#include "lobby/mainlobby/MainLobby.h"

namespace Zevaz::forms {

bool CMainLobby::canClose(int code) {
    return m_closeQuestions->mayClose(code);
}

void CMainLobby::onClose(int code) {
    // The main window of the program: its close ends the program.
    const bool mainWindow =
        m_manager.appDialogs().mainWindow() == static_cast<gui::IZevazDialog*>(this);
    if (mainWindow)
        m_manager.appDialogs().setMainLobby(nullptr);
    for (const int timer : {kClockTimerId, kListsTimerId, kSelectionTimerId, kStatsTimerId})
        killTimer(timer);
    if (m_views->isTablesView()) {
        m_lists->tables().clear();
        m_shownList->reload(true);
    }
    m_rowPanels->deleteAll();
    deleteLobbyPanels();
    m_sectionFilters->deleteFilterPanels();
    CWidgetZevazDialog::onClose(code);
    if (mainWindow)
        QCoreApplication::quit();
}

void CMainLobby::formActivated(bool active, bool flashing) {
    if (flashing)
        flash(false);
    CWidgetZevazDialog::formActivated(active, flashing);
    if (!active)
        return;
    m_layoutGroups->relayout();
    // Only the language list goes: the more menu is the player's own doing, and the window
    // manager may activate the lobby just after the click that opened it.
    m_placedPanels->closePopups(true);
}

bool CMainLobby::onKeyPressed(int key, int modifiers) {
    constexpr int kHeld =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((modifiers & kHeld) != 0 || !isActiveWindow())
        return CWidgetZevazDialog::onKeyPressed(key, modifiers);
    if (key == Qt::Key_Return || (key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier))) {
        scl::CGrid* grid = m_views->currentGrid();
        if (grid && grid->isCreated() && grid->hasFocus()) {
            m_actions->gotoSelected();
            return true;
        }
    } else if (key == Qt::Key_Escape && m_placedPanels->closeOnEscape()) {
        return true;
    }
    return CWidgetZevazDialog::onKeyPressed(key, modifiers);
}

bool CMainLobby::onResizeStarted() {
    m_placedPanels->closeMoreMenu();
    return CWidgetZevazDialog::onResizeStarted();
}

}  // namespace Zevaz::forms

namespace Zevaz::forms {

void CMainLobby::rebuildLayout(bool applyScaling) {
    const std::vector<int> checked = m_tabs->checkedPlaces();
    // Tabs the lobby shows or hides itself after a build keep what they showed.
    std::vector<std::pair<scl::IButton*, bool>> lobbyTabs;
    for (const char* path :
         {"/lobby_type_tabs/zevaz", "/lobby_type_tabs/casino", "/money_type_tabs/play_money",
          "/money_type_tabs/real_money", "/money_type_tabs/qtv_points", "/money_type_tabs/all",
          "/btn_play_money"})
        lobbyTabs.emplace_back(m_controls->buttonAt(path),
                               !m_controls->buttonAt(path)->window().isHidden());
    m_placedPanels->beforeRebuild();
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    m_tabs->checkPlaces(checked);
    for (const auto& [tab, shown] : lobbyTabs)
        if (tab->window().isCreated())
            tab->window().show(shown);
    m_account->restorePlayMoneyLook();
    m_account->update();
    if (m_tabs->gameTypeGroup().checkedButton())
        selectGameType(m_tabs->gameTypeGroup().checkedId(), 0);
    // The rebuilt tournament list starts with no row selected, and the details of the tournament
    // chosen before go with the selection.
    if (m_views->isTournamentView()) {
        if (scl::CGrid* grid = m_views->currentGrid(); grid && grid->isCreated())
            grid->clearSelection();
        killTimer(kSelectionTimerId);
        m_details->select(0);
    }
    m_placedPanels->afterRebuild();
}

}  // namespace Zevaz::forms
