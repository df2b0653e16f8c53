#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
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
#include "datamodel/account/ExchangeRates.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"
#include "dialogs/layout/VLayout.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "lobby/mainlobby/LobbyCasinoTabs.h"
#include "lobby/mainlobby/LobbyConnectionState.h"
#include "lobby/mainlobby/LobbyListCells.h"
#include "lobby/mainlobby/LobbyRowPanels.h"
#include "lobby/mainlobby/LobbyShownList.h"
#include "lobby/mainlobby/LobbyTabs.h"
#include "lobby/shared/IndexedInfoList.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyStatusStrip.h"
#include "lobby/shared/LobbyTimerTable.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "lobby/shared/TablePlayerRows.h"
#include "protocol/messages/Message.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz::utils {
class TTFilter;
}

namespace Zevaz::forms {

class CMainLobbyTournamentDetailsPanel;

class CToggledControlsBarPanel;
class CLobbyMenuBar;
class IFilterPanel;
class CSpinAndGoPanel;
class CCasinoGamesListHTMLPanel;
class CTablesListItemBuiltInPanel;
class CPromotionsBannerPanel;

// Panels of the windows above the lobby that it places in its layout; each maker returns a new,
// not yet placed panel, or null when the skin does not lay it out.
struct CLobbyPanelMakers {
    // Under the lobby's layout path, made only when the skin has the node.
    std::function<gui::IZevazPanel*(const kel::base::CStringUtf8& layoutPath)> jackpotContainer;
    std::function<gui::IZevazPanel*(const kel::base::CStringUtf8& layoutPath)> languageButton;
    // Closes the language button's open list, if any; false when none was open.
    std::function<bool(gui::IZevazPanel& languageButton)> closeLanguageList;
    // Without a maker the lobby places its own cashier corner where the skin lays it out.
    std::function<gui::IZevazPanel*()> cashierButton;
    // The lobby's registry hears when these two close.
    std::function<gui::IZevazPanel*(gui::CZevazDialogsHolder* owner)> wallet;
    // The server's text and its number.
    std::function<gui::IZevazPanel*(gui::CZevazDialogsHolder* owner,
                                    const kel::base::CStringUtf8& text, int number)>
        customText;
};

// The client's main window, laid out from "/mainlobby": the room's lists with their filter
// tabs, the selected table's players, the account area and balances, the status area with the
// clock and the connection state, banners, the lobby chat and the menu bar. The window lives on
// the main function's stack and never deletes itself. GUI thread only.
class CMainLobby : public gui::CWidgetZevazDialog,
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
    // Timers.
    enum : int {
        kSelectionTimerId = LobbyTimerIds::kSelection,
        kListsTimerId = LobbyTimerIds::kLists,
        kClockTimerId = LobbyTimerIds::kClock,
        kStatsTimerId = LobbyTimerIds::kStats,
        kRefreshTimerId = LobbyTimerIds::kRefresh,
    };
    // Control ids the handlers dispatch on.
    enum : int {
        kMoneyAllTab = 11998,
        kGotoButton = 10808,
        kWaitListButton = 10810,
        kLoginButton = 40101,
        kLogoutButton = 40111,
        kFirstWebButton = 12851,
        kLastWebButton = 12861,
    };
    static constexpr std::int64_t kRefreshThrottleMs = 500;
    static constexpr int kSelectionDelayMs = 500;

    explicit CMainLobby(cc::CAppManager& manager);
    ~CMainLobby() override;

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
    // The layout's recorded homes are places in the form: they move with the controls.
    void relayoutControls(int dy) override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onTimer(scl::CTimer* timer) override;
    // Panels shown over the lobby cover the web banners they overlap with still pictures; a
    // banner is uncovered once no shown panel overlaps it any more.
    void WillShowHide(bool show, bool targetIsTopLevel, gui::IZevazDialog* requester,
                      gui::IZevazDialog* target) override;
    // A banner of the container, once made, is pointed at its page.
    void createBannerAt(scl::IForm& owner, int id, const kel::base::CStringUtf8& path,
                        scl::IBanner& banner) override;
    // The web banners in their fixed order: the two of the container, then the five others.
    std::vector<scl::IBanner*> banners() const;
    // Points the lobby's seven banners at their pages again: an address taken from the
    // configuration is known only once it has arrived.
    void initLobbyBanners();

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onStaticClicked(scl::IStatic* control) override;

    // Grids: rows are bounds-checked, a row out of range answers an empty cell.
    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    bool isSortable(scl::CGrid* grid) override;
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    // Opens the row's table or tournament lobby, as its go-to button does.
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;
    // Table rows: the open-table colour, else the label style's colours and font (in grids
    // without a "style" column). Tournament rows: the registered colour, the style text's
    // colour and font, else the label style's. Players: the nick colour, the bold title of
    // the waiting list, the country flags.
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int column,
                                    scl::ColorWord color) override;
    scl::ColorWord getCellBackgroundColor(scl::CGrid* grid, int row, int column,
                                          scl::ColorWord color) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    std::vector<scl::CGridCellData> getCellImages(scl::CGrid* grid, int row,
                                                  const kel::base::CStringUtf8& column) override;
    // The cell's text, escaped.
    kel::base::CStringUtf8 getCellTooltip(scl::CGrid* grid, int row,
                                          const kel::base::CStringUtf8& column) override;

    // ---- layout operations ----
    // Moves ("T") and resizes ("H") a control by the layout's height change.
    static void shiftTaggedControl(scl::IWindow& control, int amount);
    // A grid whose last column is "control" stops stretching it.
    static void columnAfterControl(scl::CGrid& grid);
    // The child node's attribute as a skin colour word; value keeps its default when the node
    // or the attribute is missing or empty.
    void readChildIntAttribute(const kel::base::CStringUtf8& childName,
                               const kel::base::CStringUtf8& attributeName, int& value) const;
    // Leaves the table's waiting list when the player is in it, else joins it.
    void toggleWaitList(const CTableInfo& table, const kel::base::CStringUtf8& password);
    // The wait-list button: a password-protected table's list, joined or left, asks the
    // password first (the prompt answers later; a cancel does nothing).
    void waitListButtonPressed(const CTableInfo& table);
    void applyAutoAdjustTag(const kel::base::CStringUtf8& path, scl::IWindow& control);
    void openWebButtonUrl(int controlId);
    void gotoSelected();
    // The shown list takes the keyboard focus back (after a box or a dialog over the lobby).
    void focusCurrentGrid();
    // What the lists' rows and cells show.
    CLobbyListCells& listCells() { return *m_listCells; }
    // The shown list's reloads and caption.
    CLobbyShownList& shownList() { return *m_shownList; }
    // The selected tournament's details, its registration and the player's tournaments.
    CLobbyTournamentDetails& details() { return *m_details; }
    const CLobbyTournamentDetails& details() const { return *m_details; }
    // The player panel, the balances, the money buttons and the login buttons.
    CLobbyAccountArea& accountArea() { return *m_account; }
    const CLobbyAccountArea& accountArea() const { return *m_account; }
    // The room's figures and clock under the lists.
    CLobbyStatusStrip& statusStrip() { return *m_statusStrip; }
    // The view-filter dialog of the shown section, modal over the lobby; an accepted filter
    // is used while it has a criterion, saved, and the list follows it.
    void showViewFilterDialog();
    // The windows the lobby's commands open that live outside it (cashier, wallet, dialogs):
    // true when the opener took the command.
    void setCommandWindows(std::function<bool(int commandId)> opener) {
        m_commandWindows = std::move(opener);
    }
    bool openCommandWindow(int commandId);
    // The makers of the panels from the windows above; set before the lobby is laid out.
    void setPanelMakers(CLobbyPanelMakers makers) { m_panelMakers = std::move(makers); }
    // The placed panels of the makers, null where none was made.
    gui::IZevazPanel* jackpotContainerPanel() const { return m_jackpotContainerPanel; }
    // The game-type banner: the skin's banner of the section's word ("cash", "mtt", ...), else
    // its common banner told the word; none off the poker page or without either node.
    void showGameTypeBanner(bool scale);
    kel::base::CStringUtf8 gameTypeBannerWord(int section) const;
    gui::IZevazPanel* gameTypeBannerPanel() const { return m_gameTypeBannerPanel; }
    gui::IZevazPanel* languageButtonPanel() const { return m_languageButtonPanel; }
    gui::IZevazPanel* cashierButtonPanel() const { return m_cashierButtonPanel; }
    gui::IZevazPanel* walletPanel() const { return m_walletPanel; }
    gui::IZevazPanel* customTextPanel() const { return m_customTextPanel; }
    // The "more" menu: made and shown over the lobby, or closed when it is shown.
    void toggleMoreMenu();
    gui::IZevazPanel* moreMenuPanel() const { return m_moreMenuPanel; }
    // Opens the wallet over the lobby, or closes it when it is open.
    void toggleWallet();
    // Shows the server's text in its panel (plain text), replacing a shown one.
    void showCustomText(const kel::base::CStringUtf8& text, int number);
    // A closing wallet or custom-text panel is forgotten.
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    // Takes the player to the tables of his entries in a seating or running tournament: an open
    // window comes forward, a known table opens, an entry without a table asks the server to
    // seat it (TournamentConfirm).
    void takeSeat(std::uint32_t tournamentId);
    CMainLobbyTournamentDetailsPanel* tournamentDetailsPanel() const {
        return m_tournamentDetailsPanel;
    }

    // Activation lays the groups out again and closes the "more" menu and the language list.
    void formActivated(bool active, bool reason) override;
    // Return in the shown list opens its selected row; Escape closes the language list, else
    // the "more" menu. Keys held with Shift, Control, Alt or Meta, and keys of an inactive
    // window, go to the dialog's own handling.
    bool onKeyPressed(int key, int modifiers) override;
    // Before the window takes a new geometry (a turned screen applies it again), the "more"
    // menu goes: it was placed for the old one.
    bool onResizeStarted() override;
    // Closing tears down in order: timers, the lists' row panels, the placed and single
    // panels, the filter panels; the program's event loop ends with the main window.
    void onClose(int code) override;
    // The language button's list closes, and the "more" menu unless asked to stay.
    void closePopups(bool keepMoreMenu);

    // ---- embedded panels ----
    // The spin-and-go panel (where the skin lays it out; shown with the spin-and-go list) and
    // the casino games list (on the casino page) placed again from the skin and refreshed; a
    // panel whose placing fails is hidden and the other still placed.
    void placeEmbeddedPanels();
    // The window beyond the skin's picture (made larger, maximized) is painted in the
    // picture's ground, the colour at the middle of its left edge.
    void paintGround();
    QString updateStyle() override;
    QColor m_ground;
    // Each shows on its own page: the spin-and-go panel with the spin-and-go list.
    void showEmbeddedPanels();
    // After a rebuild the shown panels come back above the controls made anew: the casino
    // list under its tabs, then the embedded and banner panels, the custom text and the wallet.
    void restackPanels();
    CSpinAndGoPanel& spinAndGoPanel() { return *m_spinAndGoPanel; }
    CCasinoGamesListHTMLPanel& casinoPanel() { return *m_casinoPanel; }
    // The Play, Join and Watch panels in the tables lists' rows.
    CLobbyRowPanels& rowPanels() { return *m_rowPanels; }
    // Selects the table's row of the shown grid (nothing for an unknown or selected row).
    void selectTableRow(std::uint32_t tableId);

    // ---- views ----
    int currentView() const { return m_currentView; }
    // Closing: a negative result always closes; otherwise the player confirms (or leaves his
    // registering tournaments through the unregister dialog) and every registered dialog goes.
    bool canClose(int code) override;
    bool confirmClose(bool confirm);
    // The logout command: the player's registering tournaments are offered for leaving first
    // (the close check without its question); only when that agrees does the logout follow.
    void logout();
    // True while the logout command asks about the registering tournaments: the unregister
    // dialog then asks in its logout mode, where a retried close asks nothing again.
    bool loggingOut() const { return m_loggingOut; }
    // The unregister-from-tournaments dialog: true when it ended with 1.
    void setUnregisterDialog(std::function<bool(bool confirm)> dialog) {
        m_unregisterDialog = std::move(dialog);
    }
    // The section's filter brought up to date from the tabs; null when no list is shown.
    utils::TTFilter* currentFilter();
    // The section's filter as it stands; null without a list or a filter of its own.
    static utils::TTFilter* sectionFilterInstance(int section);
    int currentListPage() const { return m_currentView; }
    bool isBannerView() const;
    bool isTablesView() const;
    bool isTournamentView() const;
    bool isListView() const;
    // Whether a table of the store belongs in a tables section's list: fast-fold tables only
    // (and only they) in the rapid section, a family section only its family.
    bool listsTableInSection(const CTableInfo& table, int section) const;
    // The players list of a table: its seats (one row per player at a fast-fold table), then,
    // with a waiting list, a blank row, the list's title and the waiting players.
    void buildTablePlayerRows(const CTableInfo& table);
    // The selected table's description: stakes and pot type, in the form of its game family.
    kel::base::CStringUtf8 selectedTableInfoText(const CTableInfo& table) const;
    // The selected table's name and description in their labels; null empties them.
    void showSelectedTableTexts(const CTableInfo* table);
    // The grid of the current list view, null outside one.
    scl::CGrid* currentGrid();
    // Chooses a game-type tab by control id, else the fallback id, else the root bar's first
    // tab; shows the groups of the chosen tab and stores "Lobby/GameType".
    void selectGameType(int id, int fallbackId);
    // The details of the selected tournament: the skin's details panel, or labels of its own.
    void createTournamentDetails();
    void applyUpdateIntervals();
    void showConnectionState(bool shown);
    // The selected row's details from the servers: a table's state, a tournament's facts and
    // prizes (timer 2000).
    void requestSelectedDetails();
    // Asks for the current view's list: tables only through a known application server (a
    // periodic call only while it is connected), tournaments of every type (a periodic call
    // only once configured), and the player's own tournaments in their sections.
    void requestCurrentList(bool periodic = false);
    // The game type letter of a list page (0 for none) and of the shown tables section.
    static std::int32_t gameTypeLetterOfPage(int page);
    std::int32_t sectionGameType() const;
    // The game type the shown list asks the room for: 0 (every table) for a list of several.
    std::int32_t listRequestGameType() const;
    // A tables list reply: taken only when it is for the shown game type.
    void onTablesListReceived(const cdm::CNotification& notification);
    void onTableClosed(const CMessage& message);
    void onDisconnected(const cdm::CNotification& notification);
    void onGameServerProblem(const cdm::CNotification& notification);
    // The lobby and game server texts and pictures; null: both from the data model.
    void showServerStates(const cdm::CNotification* notification);
    // Takes out the tables a lost game server served; how many went.
    std::size_t removeTablesOfServer(std::uint32_t serverId);
    // The room's figures and the jackpot from one copy of the statistics.
    void updateLobbyStatistics();
    void onChatMessage(const CMessage& message);
    void startListTimer();
    // Fills the lists from the data model's stores and refilters them.
    void rebuildLists();

    // ---- list filter panels ----
    // The places of the filter panels, in the order they are made.
    enum FilterPlace : int {
        kTablesFilterPlace,
        kTournamentsFilterPlace,
        kChineseFilterPlace,
        kSitAndGoFilterPlace,
        kRapidFilterPlace,
        kFilterPlaceCount
    };
    // Every place made anew: the combined panel where the skin lays it out, else the bar.
    void recreateFilterPanels();
    // Deletes the place's panel and places the first factory's panel whose layout the skin
    // has; the new panel takes over the old one's collapsed state.
    void recreateFilterPanel(gui::CPanelRef<gui::IZevazPanel>& place, const PanelFactory& primary,
                             const PanelFactory& fallback);
    // Shows or hides a panel. The shown panel over the grids is the only member of the layout's
    // filter-panel group, so that the grids move with its height alone.
    void showFilterPanel(gui::IZevazPanel* panel, bool show);
    // The section's panel gets the section's filter and shows; the others hide.
    void showFilterPanelsForSection(int section);
    // The place whose panel serves a section; kFilterPlaceCount for none.
    static int filterPlaceOfSection(int section);
    gui::IZevazPanel* filterPanel(int place) const {
        return m_filterPanels.at(static_cast<std::size_t>(place));
    }
    // A panel changed its filter: the use box follows it and the shown list is filtered again.
    void onFilterChanged(utils::TTFilter* filter);

    // ---- tab rows ----
    // The tab rows, their choices and the section they choose.
    CLobbyTabs& tabs() { return *m_tabs; }
    const CLobbyTabs& tabs() const { return *m_tabs; }

    // ---- casino game-type tabs ----
    CLobbyCasinoTabs& casinoTabs() { return *m_casinoTabs; }
    const CLobbyCasinoTabs& casinoTabs() const { return *m_casinoTabs; }

    // ---- what tests and the other windows read ----
    scl::IStatic* staticAt(const char* path);
    scl::IButton* buttonAt(const char* path);
    // The control at a path of the lobby's tables. A path outside them (a slip, reached from a
    // posted task or a slot where nothing may throw) gets a control that was never made, whose
    // window does not exist and whose clicks reach no one.
    scl::IStatic& st(const char* path);
    scl::IButton& btn(const char* path);
    scl::ICheckBox* checkBoxAt(const char* path);
    scl::CGrid* gridAt(const char* path);
    // A web button of the skin and the configuration key of the page it opens.
    struct CWebButtonItem {
        std::unique_ptr<scl::IButton> button;
        kel::base::CStringUtf8 urlKey;
    };
    const std::vector<CWebButtonItem>& webButtons() const { return m_webButtons; }
    gui::CVLayout& layout() { return m_layout; }
    const std::vector<int>& groupIds() const { return m_groupIds; }
    scl::CWidgetMenu& mainMenu() { return *m_mainMenu; }
    CLobbyMenuBar& lobbyMenuBar() { return *m_lobbyMenuBar; }
    CTablesInfoList& tablesList() { return m_tablesList; }
    CTournamentsInfoList& tournamentsList() { return m_tournamentsList; }
    std::vector<utils::CTablePlayerInfoEx>& tablePlayerRows() { return m_tablePlayerRows; }
    // The servers' connections as the lobby shows them.
    CLobbyConnectionState& connectionState() { return *m_connectionState; }
    scl::IRichEdit& chatWindow() { return *m_chatWindow; }
    // The status bar with the lobby server's and the game server's panes, where the skin has
    // one.
    scl::CStatusBar& statusBar() { return *m_statusBar; }
    const std::array<std::uint32_t, 4>& activatedItemColors() const {
        return m_activatedItemColors;
    }
    // Full refresh passes so far (the throttle's effect).
    int fullRefreshCount() const { return m_fullRefreshes; }
    // The clock the refresh throttle reads (ms); tests give their own.
    void setThrottleClock(std::function<std::int64_t()> clock) { m_now = std::move(clock); }
    cc::CAppManager& manager() const { return m_manager; }

private:
    void makeControls();
    // Whether the control has a window (a control made at none of the skin's nodes has none).
    bool has(const char* path) const;

    // Build steps.
    void resetForBuild(bool rebuild);
    void createFilterBar();
    void deleteFilterPanels();
    // The panel leaves the layout and is deleted.
    void forgetFilterPanel(gui::CPanelRef<gui::IZevazPanel>& panel);
    // Whether a panel sits with the lists' grids, above them: it then moves with the layout.
    bool laysOutAboveGrid(gui::IZevazPanel& panel);
    // The makers' panels placed anew (a rebuild deletes the old ones first); false where the
    // lobby's own controls stand in.
    bool placeJackpotContainer();
    bool placeCashierButton();
    void placeLanguageButton();
    void deleteLobbyPanels();
    // The wallet and the server's text panel of a skin used before go when the skin now in use
    // has no node for them.
    void dropPanelsWithoutNode();
    bool isTablesGrid(const scl::CGrid* grid) const;
    // The row panels follow the refreshed grid.
    void onAfterRefresh(scl::CGrid* grid) override;
    // The shown section's panel as the filter interface, null without one.
    IFilterPanel* sectionFilterPanel(int section) const;
    void createImageLabels();
    void createGrids();
    void createStatusArea();
    void createTopButtons();
    void addLayoutGroups();
    void createGameTypeTabs();
    void appendMoneyTabsToFilterBar();
    void createActionButtons();
    void createBannersAndJackpot();
    void readActivatedColors();
    void createChatAndDetails();
    void createCaptions();
    void createServerStatesAndWebButtons();
    void restoreGameType();
    void applyInitialSort();

    void refreshPass();
    // A full pass now, with the throttle's clock restarted.
    void runFullRefresh(std::int64_t now);
    // The lobby's own reaction to a notification, before the framework's.
    void handleNotification(const cdm::CNotification* notification);
    // Enabled states and check marks of the menu bar.
    void refreshMenu(bool ready, bool loggedIn, bool guest);
    void openEndpoint(const char* name);
    void openPage(const kel::base::CStringUtf8& url);
    // The store's tables of a game type that this list shows.
    void appendListedTables(std::int32_t gameType);
    std::size_t removeTablesIf(const std::function<bool(const CTableInfo&)>& gone);
    void showViewGroups();
    void onLayoutResized(gui::CVLayout* layout, std::int32_t shift);
    void recordLayoutHomes();
    // A tab of a radio group was clicked: the group's setting is stored.
    bool handleGroupClick(scl::IButton* button);
    const CTableInfo* selectedTable();
    bool useDisplayName() const;

    cc::CAppManager& m_manager;

    // Controls, by their path under the layout path.
    std::unique_ptr<scl::CWidgetMenu> m_mainMenu;
    std::unique_ptr<CLobbyMenuBar> m_lobbyMenuBar;
    std::unique_ptr<scl::CStatusBar> m_statusBar;
    std::unordered_map<std::string, std::unique_ptr<scl::IStatic>> m_statics;
    std::unordered_map<std::string, std::unique_ptr<scl::IButton>> m_buttons;
    std::unique_ptr<scl::IStatic> m_absentStatic;
    std::unique_ptr<scl::IButton> m_absentButton;
    std::unordered_map<std::string, std::unique_ptr<scl::ICheckBox>> m_checkBoxes;
    std::unordered_map<std::string, std::unique_ptr<scl::CGrid>> m_grids;
    std::unordered_map<std::string, std::unique_ptr<scl::CWidgetBanner>> m_banners;
    std::unique_ptr<scl::IEdit> m_nameFilter;
    // Banners covered by a panel shown over them.
    std::vector<scl::IBanner*> m_coveredBanners;
    std::unique_ptr<scl::IRichEdit> m_chatWindow;

    std::vector<CWebButtonItem> m_webButtons;

    gui::CVLayout m_layout;
    int m_potTypeGroupId = 0;
    int m_scheduledTypeGroupId = 0;
    int m_sngTypeGroupId = 0;
    int m_specialTournTypeGroupId = 0;
    int m_stakesGroupId = 0;
    int m_groupActivityGroupId = 0;
    int m_filterBarGroupId = 0;
    int m_filterPanelGroupId = 0;
    std::array<gui::CPanelRef<gui::IZevazPanel>, kFilterPlaceCount> m_filterPanels;
    // The filter panels' windows that the skin lays out above the grids.
    std::set<const scl::IWindow*> m_filterPanelsOverGrids;
    // Where each "T"/"H" tagged control and each grid stood when the controls were built: the
    // layout's change is applied from there each time, never added up.
    std::unordered_map<const scl::IWindow*, scl::CPosition> m_taggedHome;
    std::unordered_map<const scl::IWindow*, int> m_gridHomeTop;
    int m_tablesGridGroupId = 0;
    int m_chineseGridGroupId = 0;
    int m_openFaceGridGroupId = 0;
    int m_allTablesGridGroupId = 0;
    int m_mixedGridGroupId = 0;
    int m_rummyGridGroupId = 0;
    int m_tournamentsGridGroupId = 0;
    int m_sitAndGoGridGroupId = 0;
    int m_spinAndGoGridGroupId = 0;
    int m_myTournamentsGridGroupId = 0;
    std::vector<int> m_groupIds;

    std::array<std::uint32_t, 4> m_activatedItemColors{0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                                                       0xFFFF0000u};
    std::uint32_t m_userTournamentItemColor = 0xFF0000FFu;
    int m_tablesListIntervalMs = 30000;
    int m_tournamentsListIntervalMs = 600000;
    int m_statsIntervalMs = 30000;
    int m_currentView = -1;
    bool m_listsTimerStarted = false;
    // The table of the tables list's selected row, 0 for none: a reload that moves the rows
    // keeps the selection on it.
    std::uint32_t m_selectedTableId = 0;
    // Owned by the window as its panel; null when the skin has no details panel.
    gui::CPanelRef<CMainLobbyTournamentDetailsPanel> m_tournamentDetailsPanel;
    CTablesInfoList m_tablesList;
    CTournamentsInfoList m_tournamentsList;
    std::vector<utils::CTablePlayerInfoEx> m_tablePlayerRows;

    std::function<bool(int)> m_commandWindows;
    CLobbyPanelMakers m_panelMakers;
    gui::CPanelRef<gui::IZevazPanel> m_jackpotContainerPanel;
    gui::CPanelRef<gui::IZevazPanel> m_languageButtonPanel;
    gui::CPanelRef<gui::IZevazPanel> m_cashierButtonPanel;
    gui::CPanelRef<gui::IZevazPanel> m_walletPanel;
    gui::CPanelRef<gui::IZevazPanel> m_customTextPanel;
    gui::CPanelRef<gui::IZevazPanel> m_moreMenuPanel;
    gui::CPanelRef<gui::IZevazPanel> m_gameTypeBannerPanel;
    // Held by the lobby; placed into its form, never deleted by closing.
    std::unique_ptr<CSpinAndGoPanel> m_spinAndGoPanel;
    std::unique_ptr<CCasinoGamesListHTMLPanel> m_casinoPanel;
    // The window's operations the row panels need, then the panels over them.
    class RowPanelsHost;
    std::unique_ptr<RowPanelsHost> m_rowPanelsHost;
    std::unique_ptr<CLobbyRowPanels> m_rowPanels;
    // The lobby's facts the tab rows read, then the rows over them.
    class TabsHost;
    std::unique_ptr<TabsHost> m_tabsHost;
    std::unique_ptr<CLobbyTabs> m_tabs;
    // The lobby's operations the casino tabs reach, then the tabs over them.
    class CasinoTabsHost;
    std::unique_ptr<CasinoTabsHost> m_casinoTabsHost;
    std::unique_ptr<CLobbyCasinoTabs> m_casinoTabs;
    std::function<bool(bool)> m_unregisterDialog;
    bool m_loggingOut = false;
    // The window's operations the details reach, then the details over them.
    class DetailsHost;
    std::unique_ptr<DetailsHost> m_detailsHost;
    class MenuHost;
    std::unique_ptr<MenuHost> m_menuHost;
    std::unique_ptr<CLobbyTournamentDetails> m_details;
    class AccountHost;
    std::unique_ptr<AccountHost> m_accountHost;
    std::unique_ptr<CLobbyAccountArea> m_account;
    // The window's operations the lists' cells read, then the cells over them.
    class ListCellsHost;
    std::unique_ptr<ListCellsHost> m_listCellsHost;
    std::unique_ptr<CLobbyListCells> m_listCells;
    class ShownListHost;
    std::unique_ptr<ShownListHost> m_shownListHost;
    std::unique_ptr<CLobbyShownList> m_shownList;
    class LabelsHost;
    std::unique_ptr<LabelsHost> m_labelsHost;
    std::unique_ptr<CLobbyStatusStrip> m_statusStrip;
    std::unique_ptr<CLobbyConnectionState> m_connectionState;
    // Each timer's work, given once in the constructor.
    CLobbyTimerTable m_timers;
    std::function<std::int64_t()> m_now;
    std::int64_t m_lastFullRefresh;
    int m_fullRefreshes = 0;
    bool m_built = false;
    bool m_menuBarSet = false;

    // ---- the promotions and rewards pages; the game-type banner's jackpot ----
public:
    CPromotionsBannerPanel& promotionsPanel() { return *m_promotionsPanel; }
    CPromotionsBannerPanel& rewardsPanel() { return *m_rewardsPanel; }
    // Each page shows in its own view only, over the list area.
    void showPromotionPanels();
    // The jackpot the game-type banner's page shows; told only when it changed.
    void tellBannerJackpot(std::int64_t amount);
    std::int64_t bannerJackpot() const { return m_bannerJackpot; }
    // Web pages start only once the window's first frame is painted (or, for a window not
    // shown by the next turn, then): starting the web engine holds the first frame.
    bool webPagesAllowed() const { return m_webPagesAllowed; }

private:
    void allowWebPagesAfterFirstFrame();
    void allowWebPages();
    void makePromotionPanels();
    // Placed where the skin lays them out, hidden; hidden again where it no longer does.
    void placePromotionPanels();
    std::unique_ptr<CPromotionsBannerPanel> m_promotionsPanel;
    std::unique_ptr<CPromotionsBannerPanel> m_rewardsPanel;
    std::int64_t m_bannerJackpot = 0;
    bool m_webPagesAllowed = false;
    bool m_firstFrameAwaited = false;

    // ---- special sections' filter panel and game links ----
public:
    // The filter panel of the special tables sections, where the skin lays it out. While it
    // exists but is hidden, the tables filters apply whatever the use-filter box says.
    gui::IZevazPanel* specialSectionFilterPanel() const { return m_specialSectionFilterPanel; }
    // The address a table's game type links to: the first usable one among the configuration's
    // addresses named "game-link-" and the type's mnemonic; empty without one.
    kel::base::CStringUtf8 gameLinkAddress(const CTableInfo& table) const;
    // A click in the all-games grid's link column opens the selected table's game link.
    void onCellClicked(scl::CGrid* grid, int row, int column) override;
    static constexpr int kGameLinkColumn = 3;
    // News of a table: when it is the selected one, its texts and players are shown afresh;
    // withSeats when the news is the room's state of the table, with its seats.
    void onSelectedTableUpdated(std::uint32_t tableId, bool withSeats);

private:
    // The five places' panels and the special sections' one, those that exist.
    std::vector<gui::IZevazPanel*> placedFilterPanels() const;
    bool specialSectionPanelHidden() const;
    // The "game-link" icon of a table row with its address as the tooltip.
    scl::CGridCellData gameLinkIcon(const CTableInfo& table) const;
    // The players grid shows the rows again; the rapid section's players have a grid of their
    // own, which this window does not make.
    void reloadTablePlayers();
    // The players grid's country flags, from the skin and the room's country list.
    void loadCountryFlags();

    gui::CPanelRef<gui::IZevazPanel> m_specialSectionFilterPanel;
};

}  // namespace Zevaz::forms
