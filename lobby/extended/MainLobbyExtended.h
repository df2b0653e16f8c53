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
#include "lobby/extended/ExtendedLobbyTabs.h"
#include "lobby/filterpanels/LobbyFilters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/GameTypeTabTree.h"
#include "lobby/shared/IndexedInfoList.h"
#include "lobby/shared/LobbyBanners.h"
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
                           public scl::IGridEvents,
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
        kFirstAppLanguageItem = 41000,
        kFirstMailLanguageItem = 42000,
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
    // A negative code always closes; a busy manager refuses and marks the closing; otherwise
    // the close check runs once.
    bool canClose(int code) override;
    void onClose(int code) override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onStaticClicked(scl::IStatic* control) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }

    // ---- build steps ----
    // The menu bar from the command table: top menus, separators that never double, commands
    // with application-wide shortcuts, the two language menus.
    void buildMenuBar();
    // The interface language of item 41000 + i, when it differs from the current one.
    void applyApplicationLanguage(int menuId);
    // Whether a control lies over a dialog's screen rectangle; one without a parent always does.
    static bool overlapsDialog(const scl::CPosition& dialogRect, const scl::IWindow& control);
    static bool intersectsDialog(const scl::CPosition& dialogRect, const scl::IWindow& control) {
        return overlapsDialog(dialogRect, control);
    }
    // The dialog's rectangle on the screen; without a parent its own frame.
    static scl::CPosition screenRectOf(const scl::IWindow& window);

    // The extended lobby's tab rows, its views and the layout sections they show.
    CExtendedLobbyTabs& tabs() { return *m_tabs; }
    const CExtendedLobbyTabs& tabs() const { return *m_tabs; }
    void updateGameTypeBanner();
    void resetCounters();
    void applyUpdateIntervals();
    void removeTablesOfGameType(std::int32_t gameType);

    // The grid of the current view, null when none is current.
    scl::CGrid* currentGrid();

    // ---- account and close ----
    // True when the close or logout may go on: a registration in a registering tournament asks
    // the unregister question (mode 1 closing, 0 logging out), else the close question when
    // asked.
    bool confirmClose(bool askQuestion, bool forLogout);
    // The manager's busy count while windows are being opened; a close then is refused.
    void setBusyCounter(std::function<int()> busy) { m_busy = std::move(busy); }
    bool closingFlag() const { return m_closing; }
    // Runs the action at once when logged in; otherwise shows the login and keeps the action
    // for after it. False when the action waits or was dropped.
    bool loginFirst(std::function<void()> action);
    void toggleWaitListPlace(const CTableInfo& table, const kel::base::CStringUtf8& password);
    void clickButtonLater(scl::IButton* button);
    // The windows the account, help and cashier commands open (they live above the lobby):
    // true when the opener took the command.
    void setCommandWindows(std::function<bool(int commandId)> opener) {
        m_commandWindows = std::move(opener);
    }

    // Grids: the rows of the lists, bounds-checked; their cells come with the lists.
    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;

    // ---- lists, grids, selection and replies ----
    bool hasAppServer() const;
    bool gameServerStateIs(std::int32_t state) const;
    // Kills the list timer and forgets that it should run.
    void stopRefreshTimer();
    // The shared filter of the current view with the tabs and boxes put into it; null when no
    // tab is current.
    utils::TTFilter* currentFilter();
    // The current list filtered and sorted again, the selection cleared, the counters updated.
    void refreshList();
    void restartListTimer();
    void reloadTournaments(bool sort);
    void rebuildTournamentsList();
    void onTournamentUpdated(const CTournamentInfoEx& tournament);
    void updateCounters();
    // The selection timer's work: the selected row's table state or tournament asked again.
    void requestSelectedDetails();
    // Players of the selected table, then the waiting list under its title.
    void fillPlayersList();
    void loadCountryFlags();
    void playSelected();
    // Server replies and list updates.
    void onLobbyChat(const CMessage& message);
    void onTablesList(const cdm::CNotification& notification);
    void onTableUpdated(const cdm::CNotification& notification);
    void onTableClosed(const CMessage& message);
    const CLobbyTablePlayers& tablePlayers() const { return m_tablePlayers; }
    // The selected tournament's panel, its registration and unregistration.
    CLobbyTournamentDetails& details() { return *m_details; }
    const CLobbyTournamentDetails& details() const { return *m_details; }
    const utils::TournamentsExMap& tournamentsMap() const { return m_tournamentRecords; }
    bool listTimerRunning() const { return m_refreshPending; }
    // The room's figures and clock above the lists.
    CLobbyStatusStrip& statusStrip() { return *m_statusStrip; }

    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int column,
                                    scl::ColorWord color) override;
    scl::ColorWord getCellBackgroundColor(scl::CGrid* grid, int row, int column,
                                          scl::ColorWord color) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    std::vector<scl::CGridCellData> getCellImages(scl::CGrid* grid, int row,
                                                  const kel::base::CStringUtf8& column) override;
    kel::base::CStringUtf8 getCellTooltip(scl::CGrid* grid, int row,
                                          const kel::base::CStringUtf8& column) override;
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;

private:
    bool isTableGrid(const scl::CGrid* grid);
    bool isPlayersGrid(const scl::CGrid* grid) const;
    // The money type of the table whose players the players grid lists.
    std::int32_t playersMoneyType();
    bool isTournamentGrid(const scl::CGrid* grid);
    bool boxChecked(const char* path, bool fallback);
    // The record a tournament grid's row shows, null outside the list.
    const CTournamentInfo* tournamentAt(int row) const;
    const CTableInfo* tableAt(int row) const;
    class LabelsHost;
    std::unique_ptr<LabelsHost> m_labelsHost;
    std::unique_ptr<CLobbyStatusStrip> m_statusStrip;
    // Each timer's work, given once in the constructor.
    CLobbyTimerTable m_timers;

public:
    // ---- what tests and other windows read ----
    scl::IStatic* staticAt(const char* path);
    scl::IButton* buttonAt(const char* path);
    scl::ICheckBox* checkBoxAt(const char* path);
    scl::CGrid* gridAt(const char* path);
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
    int tablesIntervalMs() const { return m_tablesIntervalMs; }
    int tournamentsIntervalMs() const { return m_tournamentsIntervalMs; }
    // The record selected in the shown list, a tournament's or a table's, 0 for none.
    std::uint32_t selectedTournamentId() const {
        return m_tabs->isTournamentsView() ? m_selectedTournamentId
                                           : m_selection->selectedTableId();
    }
    // The shown list's selected row and what follows it.
    CLobbyListSelection& listSelection() { return *m_selection; }
    CTablesInfoList& tablesList() { return m_tablesList; }
    CTournamentsInfoList& tournamentsList() { return m_tournamentsList; }
    bool refreshPending() const { return m_refreshPending; }
    cc::CAppManager& manager() const { return m_manager; }

private:
    void makeControls();
    scl::IStatic& st(const char* path);
    scl::IButton& btn(const char* path);
    bool has(const char* path) const;

    // Build stretches.
    void bindFirstControls();
    void bindListArea();
    // The game-type rows with the sections the lobby's controls stack in.
    void bindGameTypeTabs(bool rebuild);
    void bindSideControls(bool rebuild);
    void createStatusBar();
    void readColors();

    void requestList(bool beforeConfig = false);
    void refreshActionButtons(bool ready, bool authorised);
    const CTableInfo* selectedTableRow();
    void showCashier();
    void showSpinAndGoRules();
    void login();
    void logout();

    cc::CAppManager& m_manager;
    CLobbyExtendedMakers m_makers;

    std::unique_ptr<scl::CWidgetMenu> m_menuBar;
    std::unique_ptr<CLobbyMenuStates> m_menuStates;
    bool m_menuBarSet = false;
    std::unique_ptr<CLobbyControls> m_controls;
    std::unique_ptr<scl::IRichEdit> m_chatWindow;
    std::unique_ptr<scl::CStatusBar> m_statusBar;
    // A button no node binds: a click repeated after a login goes through it.
    std::unique_ptr<scl::IButton> m_deferredButton;

    gui::CPanelRef<gui::IZevazPanel> m_userInfoPanel;
    gui::CPanelRef<gui::IZevazPanel> m_giftPanel;
    std::unique_ptr<CCashGamesMainPanel> m_cashGamesPanel;
    std::unique_ptr<CSpinAndGoMainPanel> m_spinAndGoPanel;
    std::unique_ptr<CCashierButtonPanel> m_cashierButtonPanel;
    gui::CPanelRef<gui::IZevazPanel> m_customMessagePanel;
    gui::CPanelRef<gui::IZevazPanel> m_playMoneyInfoPanel;
    std::unique_ptr<CLobbyGameTypeBanner> m_gameTypeBanner;

    std::uint32_t m_activatedColors[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    std::uint32_t m_userTournamentColor = 0xFF0000FFu;
    int m_tablesIntervalMs = 30000;
    int m_tournamentsIntervalMs = 600000;
    int m_statsIntervalMs = 30000;
    bool m_refreshPending = false;
    std::uint32_t m_selectedTournamentId = 0;
    CTablesInfoList m_tablesList;
    CTournamentsInfoList m_tournamentsList;
    utils::TournamentsExMap m_tournamentRecords;
    CLobbyTablePlayers m_tablePlayers;

    std::function<bool(int)> m_commandWindows;
    std::function<int()> m_busy;
    bool m_closing = false;
    bool m_built = false;

    // ---- actions: commands, menu, notifications, timers, registration, openers ----
public:
    // Command ids the actions dispatch on.
    enum : int {
        kBannerRowId = 10944,
        kNameFilterEdit = 10985,
        kQuitBanner = 10956,
        kLoginBanner = 10957,
        kHandByNumberCommand = 40115,
        kHandHistoryCommand = 40118,
        kPlayerSearchCommand = 40119,
        kTournamentSearchCommand = 40120,
        kStatisticsCommand = 40122,
        kSkinsManagerCommand = 40125,
        kHandHistoryOptionsCommand = 40147,
        kMyTournamentsCommand = 40148,
        kSupportCommand = 40155,
        kHotKeysCommand = 40157,
        kQuickSeatingCommand = 40168,
        kVerificationCommand = 40169,
        kRatesSliderCommand = 40170,
        kResponsibleGamingCommand = 40193,
        kOptionsCommand = 40196,
    };
    // The room's own site, opened by the site link static.
    static constexpr const char* kRoomSiteAddress = "https://www.vostrazevaz.com/";

    // The translation key of a menu command id; empty for an id without text.
    static const char* menuCommandKey(int id);
    void applyGameOption(int id, bool checked);
    void applyNotificationLanguage(int id);
    void showMyTournaments();
    void showOptions();

    void showPlayerSearch(int commandId = kPlayerSearchCommand);
    void showTournamentSearch();
    void showHandByNumber(int commandId = kHandByNumberCommand);
    void showPersonalStatistics();
    void showHandHistory(int commandId = kHandHistoryCommand);
    void showHandHistoryOptions();
    void showHotKeys();
    void showSkinsManager();
    void showQuickSeatingDialog();
    void showRatesSliderDialog();
    void showResponsibleGamingDialog();
    void showSupportDialog();
    void showVerificationDialog();
    void tileTables();
    // The account's notification settings sent again with this system-notifications flag.
    void requestNotificationDetails(bool systemNotifications);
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
    void onConnectionStateChanged(const cdm::CNotification* notification);
    void onDisconnected(const cdm::CNotification& notification);
    void onGameServerProblem(const cdm::CNotification& notification);
    void onAuthorizationStateUpdated(const cdm::CNotification& notification);
    void onReady(const cdm::CNotification& notification);
    void onTextMessage(const cdm::CNotification& notification);
    // The automatic login prompt of the first readiness: once per program run, whichever
    // window hears it.
    static bool& autoLoginScheduled();
    gui::IZevazPanel* customMessagePanel() const { return m_customMessagePanel; }
    // The server's text panel in the skin's layout; without a maker, none.
    using TextMessagePanelMaker = std::function<gui::IZevazPanel*(
        CMainLobbyExtended& owner, const kel::base::CStringUtf8& text, int number)>;
    void setTextMessagePanelMaker(TextMessagePanelMaker maker) {
        m_textMessagePanelMaker = std::move(maker);
    }

    void applyPlayMoneyState();
    void showPlayMoneyInfo();
    gui::IZevazPanel* playMoneyInfoPanel() const { return m_playMoneyInfoPanel; }

    // The panel's background follows the view; the details write the rest.
    void showSelectedTournamentInfo();
    void toggleWaitList();
    int lastApplicationLanguage() const { return m_lastAppLanguage; }
    int lastNotificationLanguage() const { return m_lastMailLanguage; }

private:
    void setServerPane(const char* pane, std::int32_t state, bool lobby,
                       bool certificateRefused = false);
    // The lobby information of the selected tournament has arrived.
    void onSelectedTournamentInfo();
    bool openCommandWindow(int commandId);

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
    TextMessagePanelMaker m_textMessagePanelMaker;
    std::unique_ptr<CLobbyBanners> m_banners;
    int m_lastAppLanguage = 0;
    int m_lastMailLanguage = 0;
};

}  // namespace Zevaz::forms
