#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/form/BoxPerCause.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "controls/web/Banner.h"
#include "datamodel/account/ExchangeRates.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "lobby/base/GameTypeButtonEntry.h"
#include "lobby/base/LobbyPageFilters.h"
#include "lobby/base/LobbyRefreshTimers.h"
#include "lobby/base/LobbyTabRowLayout.h"
#include "lobby/base/LobbyTabState.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyStatusStrip.h"
#include "lobby/shared/TabRowGroups.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz::utils {
class TTFilter;
}

namespace Zevaz::forms {

class CToggledControlsBarPanel;
class CJackpotPill;
class CLobbyBaseLists;
class CLobbyControls;
class CLobbyPlayerCard;
class CLobbyServerText;

// The lobby base window laid out from "/mainlobby": the game-type tabs and the tab rows
// choosing what the lists show, the filter area, the account buttons, banners and chat, and
// the reaction to the data model's notifications; the lists, the player card, the row layout,
// the status strip, the timers and the server's text are its collaborators, reached by their
// accessors. Concrete lobbies add the list views (updateListViews) and register their view
// groups in buildTabRowLayout. GUI thread only.
class CMainLobbyBase : public gui::CWidgetZevazDialog,
                       public CTabRowGroups,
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
    // The list filter of each page, brought up to the tab rows and filter controls.
    CLobbyPageFilters& pageFilters() { return *m_pageFilters; }
    // The shown page's tables and tournaments, with their requests.
    CLobbyBaseLists& lists() { return *m_lists; }
    // The room's figures and clock under the lists.
    CLobbyStatusStrip& statusStrip() { return *m_statusStrip; }
    // The shown list's refresh and the room's statistics timers.
    CLobbyRefreshTimers& refreshTimers() { return *m_timers; }
    // The rows of tabs over the lists and which of them the page shows.
    CLobbyTabRowLayout& rowLayout() { return m_rows; }
    // The server's text message in its panel over the lobby.
    CLobbyServerText& serverText() { return *m_serverText; }
    // The player's avatar, name, rating, level and balances.
    CLobbyPlayerCard& playerCard() { return *m_playerCard; }
    enum : int {
        kListTimerId = CLobbyRefreshTimers::kListTimerId,
        kClockTimerId = 2002,
        kStatsTimerId = CLobbyRefreshTimers::kStatsTimerId,
    };
    enum : int {
        kFirstGameTypeId = 10823,
        kLastGameTypeId = 10850,
        kLoginButtonId = 40101,
        kCashierButtonId = 40105,
        kLogoutButtonId = 40111,
        kFilterButtonId = 10949,
        kPlayMoneyButtonId = 10957,
        kUseFilterId = 10948,
        kNameFilterId = 10982,
    };
    // Views the concrete lobby registers in the tab-row layout.
    enum EView : int {
        kCashTablesView,
        kChineseTablesView,
        kOpenFaceTablesView,
        kAllTablesView,
        kTournamentsView,
        kSitAndGoView,
        kViewCount
    };
    static constexpr int kGameTypeButtonCount = 30;
    static constexpr const char* kWithCountKey = "dlg.mainlobby.btn-gt-with-count";

    CMainLobbyBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CMainLobbyBase() override;

    // The application manager the lobby's commands go to (login, logout, registration, the
    // close of the other windows); without one they do nothing.
    void setAppManager(cc::CAppManager* manager) { m_manager = manager; }
    cc::CAppManager* appManager() const { return m_manager; }

    // ---- dialog ----
    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    std::uint32_t handlerFlags() override { return 0x400; }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    // A language or skin change: the tab choices, the play-money look and the lobby's state
    // come back over the rebuilt controls.
    void rebuildLayout(bool applyScaling) override;
    // Web banners that a related dialog covers turn into still pictures while it shows.
    void WillShowHide(bool show, bool targetIsTopLevel, gui::IZevazDialog* requester,
                      gui::IZevazDialog* target) override;
    void createBannerAt(scl::IForm& owner, int id, const kel::base::CStringUtf8& path,
                        scl::IBanner& banner) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onTimer(scl::CTimer* timer) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    void formActivated(bool active, bool reason) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    // ---- control events ----
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onStaticClicked(scl::IStatic* control) override;

    // ---- server tests ----
    virtual bool hasAppServer();
    // The first listed game server is in that connection state (4: connected).
    virtual bool isGameServerState(std::int32_t state);

    // ---- tab building ----
    // The game-type bars the skin lays out, made or kept; states: whether each kept bar showed
    // its main page.
    virtual void createGameTypeTabBars(std::map<int, bool>& states);
    // The game-type buttons of the registered views; the top row's entries by index (empty on
    // a rebuild, whose entries are made only for their buttons).
    virtual void createGameTypeButtons(std::map<int, CGameTypeButtonEntry*>& result, bool rebuild,
                                       const std::map<int, bool>& states);
    virtual void buildTabRowLayout();
    virtual void applyGameTypeSelection();
    // ---- lists ----
    virtual void refilterLists();
    virtual void onFilterEdited(utils::TTFilter* filter);
    virtual void onTablesListReceived(std::int32_t gameType);
    virtual void onMyTablesChanged();
    virtual void updateTournamentRecord(const CTournamentInfo& record);
    virtual void onTournamentsListReceived();
    virtual void rebuildMyTournaments(bool reloadView);
    virtual void selectGameType(int id);
    virtual void updateAccountInfo();
    virtual void setGameTypeButtonCount(bool showCount, int count, const CLobbyTabState& tab);
    virtual void setCurrentButtonCount(bool showCount, int count) {
        setGameTypeButtonCount(showCount, count, m_tab);
    }
    virtual void registerTournamentEntries(const CTournamentInfoEx& tournament,
                                           const std::vector<CGrantTicketInfo>& tickets,
                                           std::uint32_t count, bool convert,
                                           const cdm::CCurrencyExchangeRateInfoEx& rate);
    // The concrete lobby's list views follow the page.
    virtual void updateListViews() = 0;

    // ---- notification handlers ----
    virtual void onConnectionStateChanged(const cdm::CNotification* n);
    virtual void onDisconnected(const cdm::CNotification& n);
    virtual void onReady(const cdm::CNotification& n);
    virtual void onAuthorizationStateUpdated(const cdm::CNotification& n);
    virtual void onAccountUpdated(const cdm::CNotification& n);
    virtual void onUserOptionsReceived(const cdm::CNotification& n);
    virtual void onAvatarDownloaded(const cdm::CNotification& n);
    virtual void onAvatarDownloadFailed(const cdm::CNotification& n);
    virtual void onConfigUpdated(const cdm::CNotification& n);
    virtual void onLobbyStateUpdated(const cdm::CNotification& n);
    virtual void onGameServerProblem(const cdm::CNotification& n);
    virtual void onTableUpdated(const cdm::CNotification& n);
    virtual void onTablesListResponse(const cdm::CNotification& n);
    virtual void onResponse(const cdm::CNotification& n);
    virtual void onTournamentUpdated(const cdm::CNotification& n);
    virtual void onTournamentsListUpdated(const cdm::CNotification& n);
    virtual void onPlayerTournamentsUpdated(const cdm::CNotification& n);
    virtual void onTablesFilterChanged(const cdm::CNotification& n);
    virtual void onTournamentsFilterChanged(const cdm::CNotification& n);
    virtual void onPlayerTablesChanged(const cdm::CNotification& n);
    virtual void onChatMessage(const cdm::CNotification& n);
    virtual void onServerDown(const cdm::CNotification& n);
    virtual void onLobbyTournamentInfo(const cdm::CNotification& n);
    virtual void onTableClosed(const cdm::CNotification& n);
    virtual void onGrantTicketListForTournament(const cdm::CNotification& n);

    // ---- tabs and commands ----
    virtual void onGameTypeButtonChosen(int id);
    virtual void selectMoneyType(int id);
    virtual void selectPotType(int id);
    virtual void selectScheduledType(int id);
    virtual void selectSnGType(int id);
    virtual void selectSpecialTournType(int id);
    virtual void selectStakes(int id);
    virtual void selectGroupActivity(int id);
    virtual void togglePlayMoney();
    virtual void showLoginDialog();
    virtual void logout();
    virtual void onUseFilterToggled();
    virtual void onQuickFilterToggled();
    virtual void tileTables();
    virtual void cascadeTables();
    // Stores a game option under its key (when it has one) and applies it.
    virtual void onGameOptionCommand(int commandId, bool value);

    // ---- desktop operations: empty here, the desktop lobby fills them ----
    virtual void showViewFilterDialog() {}
    virtual void onShopActionBlocked() {}
    virtual void showLuckySpin() {}
    virtual void showCashier() {}
    virtual void showAvatarManager() {}
    virtual bool confirmClose(bool /*ask*/, bool /*logout*/) { return true; }
    virtual void afterAccountOrOptionsUpdate() {}
    virtual void afterAccountUpdate() {}

    // ---- what tests and subclasses read ----
    const CLobbyTabState& tabState() const { return m_tab; }
    scl::IEdit& nameFilter() { return *m_nameFilter; }
    scl::IRichEdit& chatWindow() { return *m_chatWindow; }
    scl::IButton* gameTypeButton(int position) const {
        return m_gameTypeButtons.at(static_cast<std::size_t>(position)).get();
    }
    const std::vector<std::unique_ptr<CGameTypeButtonEntry>>& gameTypeEntries() const {
        return m_entries;
    }
    CToggledControlsBarPanel* toggleBar(int key) const;
    bool playMoney() const { return m_playMoney; }
    // The seven web banners in their fixed order: the container's two, then the five others.
    std::vector<scl::IBanner*> banners() const;

protected:
    // Layout keys of the registered list views (0: the view is absent).
    std::array<int, kViewCount> m_viewKeys{};
    CLobbyTabState m_tab;

private:
    void makeControls();
    bool withCountMode() const;
    void createFilterArea();
    void createTabRows();
    void createAccountArea();
    void createBannersAndChat();
    void closeCreateControls(const std::map<int, CGameTypeButtonEntry*>& top, bool rebuild);
    // The room's figures with the bad-beat jackpot; the jackpot unknown before the room's
    // configuration.
    void showRoomFigures();
    void showTitle();
    void showRowsFor(int chosenId, const std::vector<int>& groupKeys);

    cc::CAppManager* m_manager = nullptr;

    std::unique_ptr<CLobbyControls> m_controls;
    class PageFiltersHost;
    std::unique_ptr<PageFiltersHost> m_pageFiltersHost;
    std::unique_ptr<CLobbyPageFilters> m_pageFilters;
    class ListsHost;
    std::unique_ptr<ListsHost> m_listsHost;
    std::unique_ptr<CLobbyBaseLists> m_lists;
    class LabelsHost;
    std::unique_ptr<LabelsHost> m_labelsHost;
    std::unique_ptr<CLobbyStatusStrip> m_statusStrip;
    class TimersHost;
    std::unique_ptr<TimersHost> m_timersHost;
    std::unique_ptr<CLobbyRefreshTimers> m_timers;
    class PlayerCardHost;
    std::unique_ptr<PlayerCardHost> m_playerCardHost;
    std::unique_ptr<CLobbyPlayerCard> m_playerCard;
    std::unique_ptr<CJackpotPill> m_jackpot;
    std::unique_ptr<CLobbyServerText> m_serverText;
    std::unique_ptr<scl::IEdit> m_nameFilter;
    std::unique_ptr<scl::IRichEdit> m_chatWindow;
    std::array<std::unique_ptr<scl::CWidgetBanner>, 5> m_banners;

    std::vector<std::unique_ptr<scl::IButton>> m_gameTypeButtons;
    std::map<int, std::unique_ptr<CToggledControlsBarPanel>> m_bars;
    CLobbyTabRowLayout m_rows;

    std::vector<std::unique_ptr<CGameTypeButtonEntry>> m_entries;

    bool m_playMoney = true;
    std::uint32_t m_playMoneyColor = 0;
    // The window's boxes: one per cause at a time, none with a loop of its own.
    scl::CBoxPerCause m_boxes;
    bool m_built = false;
};

}  // namespace Zevaz::forms
