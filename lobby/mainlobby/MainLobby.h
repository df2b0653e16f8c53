#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/form/BoxPerCause.h"
#include "controls/grid/Grid.h"
#include "controls/menu/Menu.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "controls/statusbar/StatusBar.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "lobby/filterpanels/LobbyFilters.h"
#include "lobby/mainlobby/LobbyActionButtons.h"
#include "lobby/mainlobby/LobbyCasinoTabs.h"
#include "lobby/mainlobby/LobbyCloseQuestions.h"
#include "lobby/mainlobby/LobbyCommandWindows.h"
#include "lobby/mainlobby/LobbyConnectionState.h"
#include "lobby/mainlobby/LobbyGameLinks.h"
#include "lobby/mainlobby/LobbyGridEvents.h"
#include "lobby/mainlobby/LobbyLayoutGroups.h"
#include "lobby/mainlobby/LobbyListCells.h"
#include "lobby/mainlobby/LobbyLists.h"
#include "lobby/mainlobby/LobbyPlacedPanels.h"
#include "lobby/mainlobby/LobbyPlayersGrid.h"
#include "lobby/mainlobby/LobbyRefreshThrottle.h"
#include "lobby/mainlobby/LobbyRowPanels.h"
#include "lobby/mainlobby/LobbySectionFilters.h"
#include "lobby/mainlobby/LobbyShownList.h"
#include "lobby/mainlobby/LobbyTabs.h"
#include "lobby/mainlobby/LobbyViews.h"
#include "lobby/mainlobby/LobbyWebPages.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyBanners.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyStatusStrip.h"
#include "lobby/shared/LobbyTablePlayers.h"
#include "lobby/shared/LobbyTimerTable.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "lobby/shared/LobbyWebButtons.h"
#include "lobby/shared/TournamentDetails.h"

namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz {
class CMessage;
}

namespace Zevaz::forms {

class CMainLobbyTournamentDetailsPanel;
class CLobbyMenuBar;

// The client's main window, laid out from "/mainlobby": the room's lists with their filter
// tabs, the selected table's players, the account area and balances, the status area with the
// clock and the connection state, banners, the lobby chat and the menu bar. The window lives on
// the main function's stack and never deletes itself. GUI thread only.
class CMainLobby : public gui::CWidgetZevazDialog,
                   public gui::CZevazDialogsHolder,
                   public gui::CBannerContainer,
                   public scl::IButtonEvents,
                   public scl::ICheckBoxEvents,
                   public scl::IEditEvents,
                   public scl::IRichEditEvents,
                   public scl::IBannerEvents,
                   public scl::IStaticEvents {
public:
    // Timers.
    enum : int {
        kSelectionTimerId = LobbyTimerIds::kSelection,
        kListsTimerId = LobbyTimerIds::kLists,
        kClockTimerId = LobbyTimerIds::kClock,
        kStatsTimerId = LobbyTimerIds::kStats,
        kRefreshTimerId = LobbyTimerIds::kRefresh,
        kSessionNoticeTimerId = LobbyTimerIds::kSessionNotice,
    };
    // How long the status bar says that the player is logged in again.
    static constexpr int kLoggedInAgainShownMs = 15000;

    explicit CMainLobby(cc::CAppManager& manager);
    ~CMainLobby() override;

    // ---- the dialog's own ----
    kel::base::CStringUtf8 getLayoutPath() const override { return "/mainlobby"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    std::uint32_t handlerFlags() override { return 1024; }
    void loadLayout() override;
    void createControls() override;
    // A fixed lobby also loses its status bar's size grip.
    void applyManualResize(bool manualResize) override;
    // A language or skin change: the controls are made again and every tab choice, the lobby
    // tabs' visibility and the play-money look come back.
    void rebuildLayout(bool applyScaling) override;
    // The lobby's lists, details and panels take any shape: what it makes after a resize (a
    // row's panel, a panel after a reconnection) is made for the size it was laid out for.
    bool laysOutAgainOnceResized() const override { return true; }
    // The rows' panels made for the size before leave the screen at once.
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    // The layout groups' recorded homes are places in the form: they move with the controls.
    void relayoutControls(int dy) override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onTimer(scl::CTimer* timer) override;
    // Panels shown over the lobby cover the web banners they overlap with still pictures; a
    // banner is uncovered once no shown panel overlaps it any more.
    void WillShowHide(bool show, bool targetIsTopLevel, gui::IZevazDialog* requester,
                      gui::IZevazDialog* target) override;
    // A closing placed panel is forgotten.
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    // Activation lays the groups out again and closes the "more" menu and the language list.
    void formActivated(bool active, bool reason) override;
    // Return in the shown list opens its selected row; Escape closes the language list, else
    // the "more" menu. Keys held with Shift, Control, Alt or Meta, and keys of an inactive
    // window, go to the dialog's own handling.
    bool onKeyPressed(int key, int modifiers) override;
    // Before the window takes a new geometry (a turned screen applies it again), the "more"
    // menu goes: it was placed for the old one.
    bool onResizeStarted() override;
    // Closing asks the close questions first; a negative result always closes.
    bool canClose(int code) override;
    // Closing tears down in order: timers, the lists' row panels, the placed and single
    // panels, the filter panels; the program's event loop ends with the main window.
    void onClose(int code) override;
    QString updateStyle() override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onStaticClicked(scl::IStatic* control) override;

    // ---- what the window does itself ----
    // Chooses a game-type tab by control id, else the fallback id, else the root bar's first
    // tab; shows the groups of the chosen tab and stores "Lobby/GameType".
    void selectGameType(int id, int fallbackId);
    // The details of the selected tournament: the skin's details panel, or labels of its own.
    void createTournamentDetails();
    CMainLobbyTournamentDetailsPanel* tournamentDetailsPanel() const {
        return m_tournamentDetailsPanel;
    }
    // The lobby and game server texts and pictures; null: both from the data model.
    void showServerStates(const cdm::CNotification* notification);
    // The room's figures and the jackpot from one copy of the statistics.
    void updateLobbyStatistics();
    cc::CAppManager& manager() const { return m_manager; }

    // ---- its controls and collaborators ----
    // The window's controls by their skin path.
    CLobbyControls& controls() { return *m_controls; }
    scl::CWidgetMenu& mainMenu() { return *m_mainMenu; }
    CLobbyMenuBar& lobbyMenuBar() { return *m_lobbyMenuBar; }
    scl::IRichEdit& chatWindow() { return *m_chatWindow; }
    // The status bar with the lobby server's and the game server's panes, where the skin has
    // one.
    scl::CStatusBar& statusBar() { return *m_statusBar; }
    // Which list shows: the section, its kind and its grid.
    CLobbyViews& views() { return *m_views; }
    const CLobbyViews& views() const { return *m_views; }
    // The shown section's lists, their requests, timer and the room's replies.
    CLobbyLists& lists() { return *m_lists; }
    // The tab rows, their choices and the section they choose.
    CLobbyTabs& tabs() { return *m_tabs; }
    const CLobbyTabs& tabs() const { return *m_tabs; }
    CLobbyCasinoTabs& casinoTabs() { return *m_casinoTabs; }
    const CLobbyCasinoTabs& casinoTabs() const { return *m_casinoTabs; }
    // The vertical layout's groups that each section shows, and the tagged controls that
    // follow it.
    CLobbyLayoutGroups& layoutGroups() { return *m_layoutGroups; }
    // What the lists' rows and cells show.
    CLobbyListCells& listCells() { return *m_listCells; }
    // The shown list's reloads, sorting and caption.
    CLobbyShownList& shownList() { return *m_shownList; }
    // The sink of the lobby's grids.
    CLobbyGridEvents& gridEvents() { return *m_gridEvents; }
    // The Play, Join and Watch panels in the tables lists' rows.
    CLobbyRowPanels& rowPanels() { return *m_rowPanels; }
    // The table rows' links to their game type's page.
    CLobbyGameLinks& gameLinks() { return *m_gameLinks; }
    // The shown list's selected row, its table's texts and players.
    CLobbyListSelection& listSelection() { return *m_selection; }
    // The players of the selected table.
    CLobbyTablePlayers& tablePlayers() { return *m_tablePlayers; }
    // The grid they show in, with its country flags.
    CLobbyPlayersGrid& playersGrid() { return *m_playersGrid; }
    // The selected tournament's details, its registration and the player's tournaments.
    CLobbyTournamentDetails& details() { return *m_details; }
    const CLobbyTournamentDetails& details() const { return *m_details; }
    // The name filter, the use-filter box with the quick boxes and the view-filter dialog.
    CLobbyFilters& filters() { return *m_filters; }
    // The filter bar, the list filter panels and the shown section's filter.
    CLobbySectionFilters& sectionFilters() { return *m_sectionFilters; }
    // The buttons under the lists and the player's own in the top row: their states and clicks.
    CLobbyActionButtons& actionButtons() { return *m_actions; }
    // The player panel, the balances, the money buttons and the login buttons.
    CLobbyAccountArea& accountArea() { return *m_account; }
    const CLobbyAccountArea& accountArea() const { return *m_account; }
    // The room's figures and clock under the lists.
    CLobbyStatusStrip& statusStrip() { return *m_statusStrip; }
    // The servers' connections as the lobby shows them.
    CLobbyConnectionState& connectionState() { return *m_connectionState; }
    // The web banners: the container's two, the five fixed ones, and the pages of the lobby's
    // banner panels that shown panels cover with them.
    CLobbyBanners& banners() { return *m_banners; }
    // The skin's web buttons and the pages they open.
    CLobbyWebButtons& webButtons() { return *m_webButtons; }
    // The web pages over the lists: when they start, the section's game-type banner with its
    // jackpot, the promotions and rewards pages.
    CLobbyWebPages& webPages() { return *m_webPages; }
    // The panels the lobby places: the makers' panels, the wallet, the custom text, the "more"
    // menu and the embedded spin-and-go and casino panels.
    CLobbyPlacedPanels& placedPanels() { return *m_placedPanels; }
    // The windows and pages the lobby's commands open outside it.
    CLobbyCommandWindows& commandWindows() { return *m_commandWindows; }
    // The questions before the lobby closes or the player logs out.
    CLobbyCloseQuestions& closeQuestions() { return *m_closeQuestions; }
    // How often a full refresh pass runs, and how many ran.
    CLobbyRefreshThrottle& refreshThrottle() { return m_throttle; }

private:
    void makeControls();
    // The shown list takes the keyboard focus back (after a box or a dialog over the lobby).
    void focusCurrentGrid();
    void showConnectionState(bool shown);
    void onChatMessage(const CMessage& message);
    // The window beyond the skin's picture (made larger, maximized) is painted in the
    // picture's ground, the colour at the middle of its left edge.
    void paintGround();

    // Build steps.
    void resetForBuild(bool rebuild);
    // The placed panels and the tournament details panel go.
    void deleteLobbyPanels();
    void createImageLabels();
    void createGrids();
    void createTopButtons();
    void createActionButtons();
    void createBannersAndJackpot();
    void createChatAndDetails();
    void createCaptions();
    void createServerStatesAndWebButtons();
    void restoreGameType();

    void refreshPass();
    // A full pass now, with the throttle's clock restarted.
    void runFullRefresh();
    // The lobby's own reaction to a notification, before the framework's.
    void handleNotification(const cdm::CNotification* notification);
    // Enabled states and check marks of the menu bar.
    void refreshMenu(bool ready, bool loggedIn, bool guest);
    void showViewGroups();
    // A tab of a radio group was clicked: the group's setting is stored.
    bool handleGroupClick(scl::IButton* button);

    cc::CAppManager& m_manager;
    // What the tournament details panels it makes are handed.
    const CTournamentDetailsParts m_tournamentParts;
    QColor m_ground;
    // The collaborators' hosts: before the collaborators, which keep them to their end.
    struct Hosts;
    std::unique_ptr<Hosts> m_hosts;

    // Controls, by their path under the layout path.
    std::unique_ptr<scl::CWidgetMenu> m_mainMenu;
    std::unique_ptr<CLobbyMenuBar> m_lobbyMenuBar;
    std::unique_ptr<scl::CStatusBar> m_statusBar;
    std::unique_ptr<CLobbyControls> m_controls;
    std::unique_ptr<CLobbyBanners> m_banners;
    std::unique_ptr<scl::IRichEdit> m_chatWindow;

    // The collaborators, each one concern of the window (in the order they go at the end).
    std::unique_ptr<CLobbyWebButtons> m_webButtons;
    std::unique_ptr<CLobbyLayoutGroups> m_layoutGroups;
    // Owned by the window as its panel; null when the skin has no details panel.
    gui::CPanelRef<CMainLobbyTournamentDetailsPanel> m_tournamentDetailsPanel;
    std::unique_ptr<CLobbyPlacedPanels> m_placedPanels;
    std::unique_ptr<CLobbyRowPanels> m_rowPanels;
    std::unique_ptr<CLobbyTabs> m_tabs;
    std::unique_ptr<CLobbyCasinoTabs> m_casinoTabs;
    std::unique_ptr<CLobbyTournamentDetails> m_details;
    std::unique_ptr<CLobbyAccountArea> m_account;
    std::unique_ptr<CLobbyActionButtons> m_actions;
    std::unique_ptr<CLobbyListCells> m_listCells;
    std::unique_ptr<CLobbyShownList> m_shownList;
    std::unique_ptr<CLobbyTablePlayers> m_tablePlayers;
    std::unique_ptr<CLobbyListSelection> m_selection;
    std::unique_ptr<CLobbyGridEvents> m_gridEvents;
    std::unique_ptr<CLobbyFilters> m_filters;
    std::unique_ptr<CLobbySectionFilters> m_sectionFilters;
    std::unique_ptr<CLobbyStatusStrip> m_statusStrip;
    std::unique_ptr<CLobbyConnectionState> m_connectionState;
    std::unique_ptr<CLobbyViews> m_views;
    std::unique_ptr<CLobbyLists> m_lists;
    // Each timer's work, given once in the constructor.
    CLobbyTimerTable m_timers;
    CLobbyRefreshThrottle m_throttle;
    // The window's boxes: one per cause at a time, none with a loop of its own.
    scl::CBoxPerCause m_boxes;
    bool m_built = false;
    bool m_menuBarSet = false;
    std::unique_ptr<CLobbyWebPages> m_webPages;
    std::unique_ptr<CLobbyGameLinks> m_gameLinks;
    std::unique_ptr<CLobbyPlayersGrid> m_playersGrid;
    std::unique_ptr<CLobbyCloseQuestions> m_closeQuestions;
    std::unique_ptr<CLobbyCommandWindows> m_commandWindows;
};

}  // namespace Zevaz::forms
