#pragma once

#include <cstdint>
#include <functional>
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
#include "dialogs/layout/RatingImages.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "lobby/extended/ExtendedGridEvents.h"
#include "lobby/extended/ExtendedLobbyLists.h"
#include "lobby/extended/ExtendedLobbyTabs.h"
#include "lobby/filterpanels/LobbyFilters.h"
#include "lobby/shared/LobbyBanners.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyGameTypeBanner.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyStatusStrip.h"
#include "lobby/shared/LobbyTablePlayers.h"
#include "lobby/shared/LobbyTimerTable.h"
#include "lobby/shared/LobbyTournamentDetails.h"

namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz {
class CMessage;
}
namespace Zevaz::cdm {
class CNotification;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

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
class CExtendedModeControls;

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
// The window holds its collaborators, one concern each, and is the sink of its controls' events.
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
    enum : int {
        kSelectionTimerId = LobbyTimerIds::kSelection,
        kListsTimerId = LobbyTimerIds::kLists,
        kClockTimerId = LobbyTimerIds::kClock,
        kStatsTimerId = LobbyTimerIds::kStats,
    };
    // Control ids the build gives and the events dispatch on.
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
        kBannerRowId = 10944,
        kNameFilterEdit = 10985,
        kQuitBanner = 10956,
        kLoginBanner = 10957,
    };
    // The room's own site, opened by the site link static.
    static constexpr const char* kRoomSiteAddress = "https://www.vostrazevaz.com/";

    explicit CMainLobbyExtended(cc::CAppManager& manager, CLobbyExtendedMakers makers = {});
    ~CMainLobbyExtended() override;

    // ---- the dialog ----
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
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    void WillShowHide(bool show, bool targetIsTopLevel, gui::IZevazDialog* requester,
                      gui::IZevazDialog* target) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    void formActivated(bool active, bool reason) override;
    bool onKeyPressed(int key, int modifiers) override;
    // The account's close check.
    bool canClose(int code) override;
    void onClose(int code) override;
    void onNotification(const cdm::CNotification* notification) override;

    // ---- the controls' events ----
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onStaticClicked(scl::IStatic* control) override;
    void onBannerClose(scl::IBanner* banner) override;

    // ---- the collaborators ----
    // The window's controls by their skin path.
    CLobbyControls& controls() { return *m_controls; }
    // The extended lobby's tab rows, its views and the layout sections they show.
    CExtendedLobbyTabs& tabs() { return *m_tabs; }
    const CExtendedLobbyTabs& tabs() const { return *m_tabs; }
    // The lists behind the grids with their filter, reloads, requests and counters.
    CExtendedLobbyLists& lists() { return *m_lists; }
    // The grids' sink: their cells, sorting, selection and play.
    CExtendedGridEvents& gridEvents() { return *m_gridEvents; }
    // The shown list's selected row and what follows it.
    CLobbyListSelection& listSelection() { return *m_selection; }
    // The selected tournament's panel, its registration and unregistration.
    CLobbyTournamentDetails& details() { return *m_details; }
    const CLobbyTournamentDetails& details() const { return *m_details; }
    // The name filter, the use-filter box with the quick boxes and the view-filter dialog.
    CLobbyFilters& filters() { return *m_filters; }
    // The action buttons under the lists: their states and the wait list they toggle.
    CExtendedActionButtons& actionButtons() { return *m_actionButtons; }
    // The grids, boxes and labels the lobby mode shows.
    CExtendedModeControls& modeControls() { return *m_modeControls; }
    // The login, the logout and the close check.
    CExtendedAccount& account() { return *m_account; }
    // The menu bar with its commands and the dialogs they open.
    CExtendedMenuCommands& commands() { return *m_commands; }
    // The menu bar's commands the player's state allows and the options ticked.
    CLobbyMenuStates& menuStates() { return *m_menuStates; }
    // The login state, the room's readiness and the server's text message panel.
    CExtendedRoomNotices& roomNotices() { return *m_roomNotices; }
    // The play-money switch and its information panel.
    CExtendedPlayMoney& playMoney() { return *m_playMoney; }
    // The room's figures and clock above the lists.
    CLobbyStatusStrip& statusStrip() { return *m_statusStrip; }
    // The container's two banners and the numbered row.
    CLobbyBanners& banners() { return *m_banners; }
    // The banner over the lists that follows the lobby mode, with the jackpot its page shows.
    CLobbyGameTypeBanner& gameTypeBanner() { return *m_gameTypeBanner; }
    const CLobbyTablePlayers& tablePlayers() const { return m_tablePlayers; }

    // ---- the window's own parts ----
    scl::IRichEdit& chatWindow() { return *m_chatWindow; }
    scl::CStatusBar& statusBar() { return *m_statusBar; }
    scl::CWidgetMenu& menuBar() { return *m_menuBar; }
    // The height the menu bar and the status bar take from the window.
    int barsHeight() const;
    gui::IZevazPanel* userInfoPanel() const { return m_userInfoPanel; }
    gui::IZevazPanel* giftPanel() const { return m_giftPanel; }
    CCashGamesMainPanel& cashGamesPanel() { return *m_cashGamesPanel; }
    CSpinAndGoMainPanel& spinAndGoPanel() { return *m_spinAndGoPanel; }
    CCashierButtonPanel& cashierButtonPanel() { return *m_cashierButtonPanel; }
    cc::CAppManager& manager() const { return m_manager; }

    // ---- the shown view ----
    // The grid of the current view, null when none is current.
    scl::CGrid* currentGrid();
    // The record selected in the shown list, a tournament's or a table's, 0 for none.
    std::uint32_t selectedTournamentId() const {
        return m_tabs->isTournamentsView() ? m_selectedTournamentId
                                           : m_selection->selectedTableId();
    }
    // The skin's colours of an open table's row and of a tournament the player is in.
    std::uint32_t openTableColor() const { return m_openTableColor; }
    std::uint32_t userTournamentColor() const { return m_userTournamentColor; }
    void updateGameTypeBanner();
    // The panel's background follows the view; the details write the rest.
    void showSelectedTournamentInfo();
    void onLobbyChat(const CMessage& message);

    static std::int32_t tournamentTypeCode(std::int32_t letter);
    // Ends the client's event loop: the extended lobby is the program's main window.
    static void quitClient();

private:
    struct Hosts;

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

    // The lists, grids and boxes of the lobby mode the current tab gives.
    void followLobbyMode(bool changed);
    // The lobby's action for a notification, by the lobbies' one dispatch table.
    void handleNotification(const cdm::CNotification& notification);

    cc::CAppManager& m_manager;
    // The player's account the window's title names him by.
    const cdm::CPlayerAccountStore& m_accountStore;
    CLobbyExtendedMakers m_makers;

    std::unique_ptr<scl::CWidgetMenu> m_menuBar;
    std::unique_ptr<CLobbyControls> m_controls;
    std::unique_ptr<scl::IRichEdit> m_chatWindow;
    std::unique_ptr<scl::CStatusBar> m_statusBar;
    gui::CPanelRef<gui::IZevazPanel> m_userInfoPanel;
    // Makes the player's card, handed the account's stores and the session.
    std::function<gui::IZevazPanel*()> m_makeUserInfoPanel;
    gui::CPanelRef<gui::IZevazPanel> m_giftPanel;
    std::unique_ptr<CCashGamesMainPanel> m_cashGamesPanel;
    std::unique_ptr<CSpinAndGoMainPanel> m_spinAndGoPanel;
    std::unique_ptr<CCashierButtonPanel> m_cashierButtonPanel;

    std::uint32_t m_openTableColor = 0xFFFF0000u;
    std::uint32_t m_userTournamentColor = 0xFF0000FFu;
    std::uint32_t m_selectedTournamentId = 0;
    CLobbyTablePlayers m_tablePlayers;
    // The window's boxes: one per cause at a time, none with a loop of its own.
    scl::CBoxPerCause m_boxes;
    bool m_built = false;
    // Each timer's work, given once in the constructor.
    CLobbyTimerTable m_timers;

    // Made before the collaborators they serve, gone after them.
    std::unique_ptr<Hosts> m_hosts;
    std::unique_ptr<CExtendedLobbyTabs> m_tabs;
    std::unique_ptr<CLobbyFilters> m_filters;
    std::unique_ptr<CLobbyListSelection> m_selection;
    std::unique_ptr<CLobbyTournamentDetails> m_details;
    std::unique_ptr<CLobbyMenuStates> m_menuStates;
    std::unique_ptr<CExtendedAccount> m_account;
    std::unique_ptr<CExtendedPlayMoney> m_playMoney;
    std::unique_ptr<CExtendedRoomNotices> m_roomNotices;
    std::unique_ptr<CExtendedServerPanes> m_serverPanes;
    std::unique_ptr<CExtendedMenuCommands> m_commands;
    std::unique_ptr<CLobbyBanners> m_banners;
    std::unique_ptr<CLobbyGameTypeBanner> m_gameTypeBanner;
    std::unique_ptr<CLobbyStatusStrip> m_statusStrip;
    std::unique_ptr<CExtendedLobbyLists> m_lists;
    std::unique_ptr<CExtendedGridEvents> m_gridEvents;
    std::unique_ptr<CExtendedModeControls> m_modeControls;
    std::unique_ptr<CExtendedActionButtons> m_actionButtons;
};

}  // namespace Zevaz::forms
