// The extended lobby's shown view: the grid its tabs give, the controls and lists that follow a
// change of lobby mode, the banner over them, the selected tournament's frame and the chat line.

#include <QWidget>

#include <utility>

#include "controls/grid/Grid.h"
#include "controls/menu/Menu.h"
#include "controls/static/Static.h"
#include "lobby/extended/ExtendedModeControls.h"
#include "lobby/extended/ExtendedServerPanes.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/shared/LobbyChat.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The banner type of each lobby-mode position.
const std::pair<int, const char*> kBannerTypes[] = {
    {CExtendedLobbyTabs::kTournamentsTabIndex, "mtt"},
    {CExtendedLobbyTabs::kSitAndGoTabIndex, "sng"},
    {CExtendedLobbyTabs::kSpinAndGoTabIndex, "spins"},
    {CExtendedLobbyTabs::kMyTournamentsTabIndex, "mytourns"},
    {CExtendedLobbyTabs::kCashGamesTabIndex, "cash"},
    {CExtendedLobbyTabs::kPromotionsTabIndex, "promo"},
};

}  // namespace

// Picks the grid by lobby view, or null when no tab is chosen, so callers must take a null grid.
// The tournament views are tested from promotions down to the plain tournaments list, which is
// what remains when no narrower view answers. Only outside them does the game letter count: 'N'
// and the open-face letters have grids of their own, and the other letters share one.
scl::CGrid* CMainLobbyExtended::currentGrid() {
    if (m_tabs->currentTabIndex() < 0)
        return nullptr;
    if (m_tabs->isTournamentsView()) {
        if (m_tabs->isPromotionsView())
            return m_controls->gridAt("/promotions-grid");
        if (m_tabs->isMyTournamentsView())
            return m_controls->gridAt("/my-tournaments-grid");
        if (m_tabs->isSpinAndGoView())
            return m_controls->gridAt("/spin-and-go-grid");
        return m_controls->gridAt(m_tabs->isSitAndGoView() ? "/sitandgo-grid"
                                                           : "/tournaments-grid");
    }
    const std::int32_t letter = m_tabs->currentGameType();
    if (letter == 'N')
        return m_controls->gridAt("/game-tables-chinese-grid");
    if (isOpenFaceLetter(letter))
        return m_controls->gridAt("/game-tables-chinese-openface-grid");
    return m_controls->gridAt("/game-tables-grid");
}

void CMainLobbyExtended::showSelectedTournamentInfo() {
    // The background frames the details only beside a tournaments list.
    if (m_controls->has("/st_selected_tournament_info_background"))
        m_controls->st("/st_selected_tournament_info_background")
            .window()
            .show(m_tabs->isTournamentsView());
    m_details->updateArea();
}

// Brings the lobby to the tabs' present mode. The selected tournament and table are dropped on
// each call, while the lists, players and labels are emptied only when the mode really changed;
// with false the call just shows the controls again over the data already held.
void CMainLobbyExtended::followLobbyMode(bool changed) {
    m_selectedTournamentId = 0;
    m_selection->forgetTableId();
    if (changed) {
        // Stopped before the lists are emptied, so that no selection tick is left running for a
        // row of the old mode.
        killTimer(kSelectionTimerId);
        m_lists->stopRefreshTimer();
        m_lists->clear();
        m_tablePlayers.clear();
        m_modeControls->sortGrids();
        showSelectedTournamentInfo();
        m_modeControls->emptyLabels();
    }
    const bool tournaments = m_tabs->isTournamentsView();
    if (tournaments)
        m_details->select(0);
    m_modeControls->show(currentGrid());
    if (changed && m_tabs->currentTabIndex() >= 0) {
        // The argument asks for tables when true and for tournaments when false. Without a chosen
        // tab nothing is requested, though the old rows are already gone.
        m_lists->requestList(!tournaments);
        m_lists->restartListTimer();
    }
    // Done again after the controls of the mode are shown, and it is the only pass when the mode
    // did not change.
    showSelectedTournamentInfo();
    m_serverPanes->onConnectionStateChanged(nullptr);
    refresh();
}

void CMainLobbyExtended::updateGameTypeBanner() {
    if (!m_tabs->gameTypeTabs().checkedButton()) {
        m_gameTypeBanner->remove();
        return;
    }
    // A game tab has no banner type: the banner keeps the last lobby mode's.
    CStringUtf8 type;
    const int index = m_tabs->gameTypeTabs().checkedIndex();
    // A position missing from the table leaves the type empty, and it is passed on like that.
    for (const auto& [position, name] : kBannerTypes)
        if (position == index)
            type = name;
    // An empty, missing or hidden menu bar counts as height 0.
    const int menuHeight =
        !m_menuBar->isEmpty() && m_menuBar->menuWidget() && !m_menuBar->menuWidget()->isHidden()
            ? m_menuBar->menuWidget()->height()
            : 0;
    m_gameTypeBanner->showForMode(type, menuHeight);
}

void CMainLobbyExtended::onLobbyChat(const CMessage& message) {
    appendLobbyChat(*m_chatWindow, message, *this);
}

}  // namespace Zevaz::forms
