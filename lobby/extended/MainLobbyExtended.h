#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/grid/Grid.h"
#include "controls/menu/Menu.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "controls/statusbar/StatusBar.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"
#include "dialogs/layout/VLayout.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "lobby/extended/ExtendedGridEvents.h"
#include "lobby/extended/ExtendedLobbyLists.h"
#include "lobby/extended/ExtendedLobbyTabs.h"
#include "lobby/filterpanels/LobbyFilters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/GameTypeTabTree.h"
#include "lobby/shared/IndexedInfoList.h"
#include "lobby/shared/LobbyBanners.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyGameTypeBanner.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyStatusStrip.h"
#include "lobby/shared/LobbyTablePlayers.h"
#include "lobby/shared/LobbyTimerTable.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "lobby/shared/TablePlayerRows.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz {
class CGrantTicketInfo;
class CMessage;
}  // namespace Zevaz
namespace Zevaz::utils {
class TTFilter;
}
namespace Zevaz::cdm {
class CCurrencyExchangeRateInfoEx;
class CNotification;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

class CToggledControlsBarPanel;
class CLobbyControls;
class CLobbyMenuStates;
class CCashGamesMainPanel;
class CSpinAndGoMainPanel;
class CCashierButtonPanel;
class CExtendedMenuCommands;
class CExtendedAccount;
class CExtendedServerPanes;
class CExtendedPlayMoney;
class CExtendedRoomNotices;
class CExtendedActionButtons;

// Panels that live in libraries above the lobby; each maker returns a new, unplaced panel or
// null.
struct CLobbyExtendedMakers {
    std::function<gui::IZevazPanel*()> giftPanel;
    // Closes the gift panel's open popup, if any: a click elsewhere in the lobby leaves it.
    std::function<void(gui::IZevazPanel& giftPanel)> closeGiftPopup;
    // The game-type banner panel at the layout path; without a maker the lobby makes its own.
    std::function<gui::IZevazPanel*(const kel::base::CStringUtf8& layoutPath)> gameTypeBanner;
};

// The extended lobby: an alternative main window laid out from "/mainlobby" with a menu bar of
// numbered commands, rows of game-type tabs with their family bars, six tab groups, nine grids,
// side buttons, banners, jackpot, chat and the selected-tournament statics. No path of the
// client makes it; its owner constructs it and deletes it (closing never does). GUI thread only.
class CMainLobbyExtended : public gui::CWidgetZevazDialog,
                           public gui::CZevazDialogsHolder,
                           public gui::CBannerContainer,
                           public scl::IButtonEvents,
                           public scl::ICheckBoxEvents,
                           public scl::IEditEvents,
                           public scl::IRichEditEvents,
                           public scl::IBannerEvents,
                           public scl::IStaticEvents {
public:
    // The window's controls by their skin path.
    CLobbyControls& controls() { return *m_controls; }
    enum : int {
        kSelectionTimerId = LobbyTimerIds::kSelection,
        kListsTimerId = LobbyTimerIds::kLists,
        kClockTimerId = LobbyTimerIds::kClock,
        kStatsTimerId = LobbyTimerIds::kStats,
    };
    enum : int {
        kGotoButton = 10808,
        kWaitListButton = 10810,
        kFilterButton = 10950,
        kPlayMoneyButton = 10958,
        kPlayMoneyInfoButton = 10959,
        kRegisterButton = 10965,
        kUnregisterButton = 10966,
        kLuckySpinButton = 10968,
        kSpinRulesButton = 10988,
        kLoginCommand = 40101,
        kLogoutCommand = 40111,
        kCashierCommand = 40105,
    };

    explicit CMainLobbyExtended(cc::CAppManager& manager, CLobbyExtendedMakers makers = {});
    ~CMainLobbyExtended() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/mainlobby"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    std::uint32_t handlerFlags() override { return 1024; }
    void loadLayout() override;
    void createControls() override;
    // The tab groups, the game-type tab and the play-money choice survive the rebuild.
    void rebuildLayout(bool applyScaling) override;
    void refresh() override;
    void onTimer(scl::CTimer* timer) override;
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) override;
    // A fixed lobby also loses its status bar's size grip.
    void applyManualResize(bool manualResize) override;
    int barsHeight() const;
    void WillShowHide(bool show, bool targetIsTopLevel, gui::IZevazDialog* requester,
                      gui::IZevazDialog* target) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    void formActivated(bool active, bool reason) override;
    bool onKeyPressed(int key, int modifiers) override;
    // The account's close check.
    bool canClose(int code) override;
    void onClose(int code) override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onStaticClicked(scl::IStatic* control) override;

    // ---- build steps ----
    // Whether a control lies over a dialog's screen rectangle; one without a parent always does.
    static bool overlapsDialog(const scl::CPosition& dialogRect, const scl::IWindow& control);
    // The dialog's rectangle on the screen; without a parent its own frame.
    static scl::CPosition screenRectOf(const scl::IWindow& window);

    // The extended lobby's tab rows, its views and the layout sections they show.
    CExtendedLobbyTabs& tabs() { return *m_tabs; }
    const CExtendedLobbyTabs& tabs() const { return *m_tabs; }
    void updateGameTypeBanner();

    // The grid of the current view, null when none is current.
    scl::CGrid* currentGrid();

    // The login, the logout and the close check.
    CExtendedAccount& account() { return *m_account; }

    // ---- lists, grids, selection and replies ----
    bool hasAppServer() const;
    bool gameServerStateIs(std::int32_t state) const;
    // The selection timer's work: the selected row's table state or tournament asked again.
    void requestSelectedDetails();
    void onLobbyChat(const CMessage& message);
    const CLobbyTablePlayers& tablePlayers() const { return m_tablePlayers; }
    // The lists behind the grids with their filter, reloads, requests and counters.
    CExtendedLobbyLists& lists() { return *m_lists; }
    // The grids' sink: their cells, sorting, selection and play.
    CExtendedGridEvents& gridEvents() { return *m_gridEvents; }
    // The selected tournament's panel, its registration and unregistration.
    CLobbyTournamentDetails& details() { return *m_details; }
    const CLobbyTournamentDetails& details() const { return *m_details; }
    // The room's figures and clock above the lists.
    CLobbyStatusStrip& statusStrip() { return *m_statusStrip; }

private:
    class LabelsHost;
    std::unique_ptr<LabelsHost> m_labelsHost;
    std::unique_ptr<CLobbyStatusStrip> m_statusStrip;
    // Each timer's work, given once in the constructor.
    CLobbyTimerTable m_timers;

public:
    // ---- what tests and other windows read ----
    // The name filter, the use-filter box with the quick boxes and the view-filter dialog.
    CLobbyFilters& filters() { return *m_filters; }
    scl::IRichEdit& chatWindow() { return *m_chatWindow; }
    scl::CStatusBar& statusBar() { return *m_statusBar; }
    scl::CWidgetMenu& menuBar() { return *m_menuBar; }
    CLobbyMenuStates& menuStates() { return *m_menuStates; }
    gui::IZevazPanel* userInfoPanel() const { return m_userInfoPanel; }
    gui::IZevazPanel* giftPanel() const { return m_giftPanel; }
    // The banner over the lists that follows the lobby mode, with the jackpot its page shows.
    CLobbyGameTypeBanner& gameTypeBanner() { return *m_gameTypeBanner; }
    CCashGamesMainPanel& cashGamesPanel() { return *m_cashGamesPanel; }
    CSpinAndGoMainPanel& spinAndGoPanel() { return *m_spinAndGoPanel; }
    CCashierButtonPanel& cashierButtonPanel() { return *m_cashierButtonPanel; }
    std::uint32_t openTableColor() const { return m_activatedColors[0]; }
    const std::uint32_t* activatedColors() const { return m_activatedColors; }
    std::uint32_t userTournamentColor() const { return m_userTournamentColor; }
    // The record selected in the shown list, a tournament's or a table's, 0 for none.
    std::uint32_t selectedTournamentId() const {
        return m_tabs->isTournamentsView() ? m_selectedTournamentId
                                           : m_selection->selectedTableId();
    }
    // The shown list's selected row and what follows it.
    CLobbyListSelection& listSelection() { return *m_selection; }
    cc::CAppManager& manager() const { return m_manager; }

private:
    void makeControls();

    // Build stretches.
    void bindFirstControls();
    void bindListArea();
    // The game-type rows with the sections the lobby's controls stack in.
    void bindGameTypeTabs(bool rebuild);
    void bindSideControls(bool rebuild);
    void createStatusBar();
    void readColors();

    // Sets the menu bar on the form, the picture below it.
    void installMenuBar();

    cc::CAppManager& m_manager;
    CLobbyExtendedMakers m_makers;

    std::unique_ptr<scl::CWidgetMenu> m_menuBar;
    std::unique_ptr<CLobbyMenuStates> m_menuStates;
    std::unique_ptr<CLobbyControls> m_controls;
    std::unique_ptr<scl::IRichEdit> m_chatWindow;
    std::unique_ptr<scl::CStatusBar> m_statusBar;

    gui::CPanelRef<gui::IZevazPanel> m_userInfoPanel;
    gui::CPanelRef<gui::IZevazPanel> m_giftPanel;
    std::unique_ptr<CCashGamesMainPanel> m_cashGamesPanel;
    std::unique_ptr<CSpinAndGoMainPanel> m_spinAndGoPanel;
    std::unique_ptr<CCashierButtonPanel> m_cashierButtonPanel;
    std::unique_ptr<CLobbyGameTypeBanner> m_gameTypeBanner;

    std::uint32_t m_activatedColors[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    std::uint32_t m_userTournamentColor = 0xFF0000FFu;
    std::uint32_t m_selectedTournamentId = 0;
    CLobbyTablePlayers m_tablePlayers;

    bool m_built = false;

    // ---- actions: commands, menu, notifications, timers, registration, openers ----
public:
    // Control ids the actions dispatch on.
    enum : int {
        kBannerRowId = 10944,
        kNameFilterEdit = 10985,
        kQuitBanner = 10956,
        kLoginBanner = 10957,
    };
    // The room's own site, opened by the site link static.
    static constexpr const char* kRoomSiteAddress = "https://www.vostrazevaz.com/";

    // The menu bar with its commands and the dialogs they open.
    CExtendedMenuCommands& commands() { return *m_commands; }
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;

    // The container's two banners and the numbered row.
    CLobbyBanners& banners() { return *m_banners; }
    void onBannerClose(scl::IBanner* banner) override;
    static std::int32_t tournamentTypeCode(std::int32_t letter);
    // Ends the client's event loop: the extended lobby is the program's main window.
    static void quitClient();
    // Posted by notifications whose handling has nothing to show.
    void doNothing() {}

    void onNotification(const cdm::CNotification* notification) override;
    // The login state, the room's readiness and the server's text message panel.
    CExtendedRoomNotices& roomNotices() { return *m_roomNotices; }

    // The play-money switch and its information panel.
    CExtendedPlayMoney& playMoney() { return *m_playMoney; }

    // The panel's background follows the view; the details write the rest.
    void showSelectedTournamentInfo();

    // The action buttons under the lists: their states and the wait list they toggle.
    CExtendedActionButtons& actionButtons() { return *m_actionButtons; }

private:
    // The lobby's action for a notification, by the lobbies' one dispatch table.
    void handleNotification(const cdm::CNotification& notification);
    // The lobby information of the selected tournament has arrived.
    void onSelectedTournamentInfo();

    // The lists, grids and boxes of the lobby mode the current tab gives.
    void followLobbyMode(bool changed);
    class TabsHost;
    std::unique_ptr<TabsHost> m_tabsHost;
    std::unique_ptr<CExtendedLobbyTabs> m_tabs;
    class FiltersHost;
    std::unique_ptr<FiltersHost> m_filtersHost;
    std::unique_ptr<CLobbyFilters> m_filters;
    class DetailsHost;
    std::unique_ptr<DetailsHost> m_detailsHost;
    std::unique_ptr<CLobbyTournamentDetails> m_details;
    class SelectionHost;
    std::unique_ptr<SelectionHost> m_selectionHost;
    std::unique_ptr<CLobbyListSelection> m_selection;
    class ListsHost;
    std::unique_ptr<ListsHost> m_listsHost;
    std::unique_ptr<CExtendedLobbyLists> m_lists;
    class GridEventsHost;
    std::unique_ptr<GridEventsHost> m_gridEventsHost;
    std::unique_ptr<CExtendedGridEvents> m_gridEvents;
    std::unique_ptr<CLobbyBanners> m_banners;
    std::unique_ptr<CExtendedAccount> m_account;
    class ActionButtonsHost;
    std::unique_ptr<ActionButtonsHost> m_actionButtonsHost;
    std::unique_ptr<CExtendedActionButtons> m_actionButtons;
    class PlayMoneyHost;
    std::unique_ptr<PlayMoneyHost> m_playMoneyHost;
    std::unique_ptr<CExtendedPlayMoney> m_playMoney;
    class RoomNoticesHost;
    std::unique_ptr<RoomNoticesHost> m_roomNoticesHost;
    std::unique_ptr<CExtendedRoomNotices> m_roomNotices;
    class ServerPanesHost;
    std::unique_ptr<ServerPanesHost> m_serverPanesHost;
    std::unique_ptr<CExtendedServerPanes> m_serverPanes;
    class CommandsHost;
    std::unique_ptr<CommandsHost> m_commandsHost;
    std::unique_ptr<CExtendedMenuCommands> m_commands;
};

}  // namespace Zevaz::forms
