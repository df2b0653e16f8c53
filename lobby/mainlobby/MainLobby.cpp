/*
 * Wires the main lobby window together and routes its events to the parts that do the work. The
 * constructor makes the parts in dependency order, each reaching back to the window through a
 * small host object, and loadLayout then builds the controls, settles the default tabs and sets
 * m_built, which refresh and the list requests wait for. A click is offered to the parts in turn
 * by onButtonClicked; a game-type tab ends in selectGameType, which moves the section, regroups
 * the view and rebuilds the list. Refreshes are throttled, a timer carrying the postponed pass.
 * The hooks set outside the window are taken back in the destructor.
 */
#include "lobby/mainlobby/MainLobby.h"

#include <QCursor>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/AppWindows.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/grid/GridQt.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/texts/NotImplementedText.h"
#include "dialogs/utils/ConnectionState.h"
#include "dialogs/utils/DateUtils.h"
#include "dialogs/utils/GameTexts.h"
#include "dialogs/utils/InputChecks.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/mainlobby/MainLobbyAccountHost.h"
#include "lobby/mainlobby/MainLobbyActionsHost.h"
#include "lobby/mainlobby/MainLobbyCasinoTabsHost.h"
#include "lobby/mainlobby/MainLobbyCloseHost.h"
#include "lobby/mainlobby/MainLobbyDetailsHost.h"
#include "lobby/mainlobby/MainLobbyFiltersHost.h"
#include "lobby/mainlobby/MainLobbyLabelsHost.h"
#include "lobby/mainlobby/MainLobbyLayoutHost.h"
#include "lobby/mainlobby/MainLobbyListsHosts.h"
#include "lobby/mainlobby/MainLobbyMenuHost.h"
#include "lobby/mainlobby/MainLobbyPlacedPanelsHost.h"
#include "lobby/mainlobby/MainLobbySectionFiltersHost.h"
#include "lobby/mainlobby/MainLobbyTabsHost.h"
#include "lobby/mainlobby/MainLobbyWebButtonsHost.h"
#include "lobby/mainlobby/MainLobbyWebPagesHost.h"
#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "lobby/mainlobby/TablesListItemPanel.h"
#include "lobby/shared/GameOptionCommands.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/shared/ScreenAreas.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "lobby/shared/TournamentDetails.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "protocol/records/TableInfo.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// refresh() compares the time since the last pass with half of this, 43,200,000 ms. A stamp put a
// day back reads as about 86,400,000 ms and so counts as a forced pass, while ordinary gaps
// between refreshes stay far below the limit.
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Every static member of the window, by path.
const char* const kStaticPaths[] = {
    "/lbltablename",
    "/lbltableinfo",
    "/lbltournamentname",
    "/lbltournamentinfo",
    "/st-filter-background",
    "/lbltables",
    "/lblcaptables",
    "/lbltablesnonempty",
    "/lblcaptablesnonempty",
    "/lblonline",
    "/lblcaponline",
    "/lblseated",
    "/lblcapseated",
    "/lblcaptime",
    "/lbltime",
    "/st_connection_state",
    "/lbltableslist",
    "/lbltabledetails",
    "/lblannouncements",
    "/lbltournamentslist",
    "/lbltournamentdetails",
    "/lbltournamentannouncements",
    "/jackpot-background",
    "/jackpot-label",
    "/player-avatar",
    "/st-player-info-image",
    "/st-avatar-mask",
    "/player-rating-txt",
    "/player-rating-img-label",
    "/player-nick",
    "/player-level-txt",
    "/player-play-money",
    "/player-real-money",
    "/player-custom-money1",
    "/player-custom-money2",
    "/player-rating-label",
    "/player-level-label",
    "/player-play-money-label",
    "/player-real-money-label",
    "/player-custom-money1-label",
    "/player-custom-money2-label",
    "/player-filtered-money-label",
    "/player-filtered-money",
    "/player-balance-total-label",
    "/player-balance-total",
    "/player-balance-ingame-label",
    "/player-balance-ingame",
    "/player-balance-available-label",
    "/player-balance-available",
    "/label-comment",
    "/comment",
    "/st_lobby_server_state_text",
    "/st_game_server_state_text",
    "/st_lobby_server_good_state_image",
    "/st_lobby_server_bad_state_image",
    "/st_lobby_server_unknown_state_image",
    "/st_game_server_good_state_image",
    "/st_game_server_bad_state_image",
    "/st_game_server_unknown_state_image",
};
// The statics whose clicks the window handles.
const char* const kClickableStatics[] = {
    "/player-avatar",
    "/st-player-info-image",
    "/player-level-txt",
    "/player-level-label",
    "/player-rating-txt",
    "/player-rating-img-label",
    "/player-rating-label",
    "/player-real-money-label",
    "/player-real-money",
    "/player-play-money",
    "/player-play-money-label",
    "/player-filtered-money",
    "/player-filtered-money-label",
};
// The filter and lobby-type tabs are listed here with the plain buttons, so their clicks also
// arrive at onButtonClicked. The game-type tabs are not: CLobbyTabs owns them and they are matched
// there by pointer.
const char* const kButtonPaths[] = {
    "/btn_filter",
    "/btn_play_money",
    "/btn_cust_money1",
    "/btn_my_tournaments",
    "/btn_support",
    "/lobby_type_tabs/zevaz",
    "/lobby_type_tabs/casino",
    "/money_type_tabs/play_money",
    "/money_type_tabs/real_money",
    "/money_type_tabs/qtv_points",
    "/money_type_tabs/all",
    "/pot_type_tabs/fixed",
    "/pot_type_tabs/pot_limit",
    "/pot_type_tabs/unlimited",
    "/pot_type_tabs/all",
    "/scheduled_type_tabs/all",
    "/scheduled_type_tabs/regular",
    "/scheduled_type_tabs/freeroll",
    "/scheduled_type_tabs/satellite",
    "/scheduled_type_tabs/special",
    "/scheduled_type_tabs/sng",
    "/sng_type_tabs/all",
    "/sng_type_tabs/single_table",
    "/sng_type_tabs/multiple_tables",
    "/sng_type_tabs/heads_up",
    "/sng_type_tabs/satellite",
    "/sng_type_tabs/special",
    "/special_tourn_type_tabs/all",
    "/special_tourn_type_tabs/pro_duel",
    "/special_tourn_type_tabs/super_pro_battle",
    "/stakes_tabs/all",
    "/stakes_tabs/high",
    "/stakes_tabs/medium",
    "/stakes_tabs/low",
    "/stakes_tabs/micro",
    "/group_activity_tabs/group_activity_all",
    "/group_activity_tabs/group_activity_1",
    "/group_activity_tabs/group_activity_2",
    "/group_activity_tabs/group_activity_3",
    "/group_activity_tabs/group_activity_4",
    "/btn_goto",
    "/btn_goto_tournament_lobby",
    "/btn_waitlist",
    "/btn_register_for_tournament",
    "/btn_unregister_from_tournament",
    "/btn_reentry_for_tournament",
    "/btn_my_spin_tournament",
    "/btn_spin_and_go_rules",
    "/btn_cashier",
    "/btn_login",
    "/btn_logout",
    "/btn_chat",
    "/btn_offers",
    "/btn_wallet",
    "/btn_settings",
    "/btn_notifications",
    "/btn_more",
};
// The last box switches the section's filter on and off and is handled apart in onCheckBoxClicked;
// the others are treated alike as quick boxes.
const char* const kCheckBoxPaths[] = {"/chkhidefull", "/chk-hide-empty", "/chkshowreg",
                                      "/chkhideplaymoney", "/chkusefilter"};
// Holds each path that CLobbyViews::currentGrid can name. A new list grid has to be added in both
// places, and in the views' table of tables grids if it lists tables.
const char* const kGridPaths[] = {
    "/game-tables-grid",       "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
    "/game-table-info-grid",   "/game-tables-all-grid",     "/game-tables-mixed-grid",
    "/game-tables-rummy-grid", "/tournaments-grid",         "/sitandgo-grid",
    "/spin-and-go-grid",       "/my-tournaments-grid",
};

// The filters' environment over the client's data model (its currencies, server configuration,
// tables store and server time offset) and the system clock. The model must outlive its use.
utils::TTFilterEnvironment dataModelFilterEnvironment(const cdm::CClientDataModel& model) {
    // The functions capture this pointer by value, so they stay usable after the function returns.
    // Each reads the model when it is called, so a later change of the default currency or the
    // server time offset is seen without building the environment again.
    const cdm::CClientDataModel* m = &model;
    utils::TTFilterEnvironment env;
    env.defaultMoneyType = [m] { return m->currencies().getDefaultMoneyType(); };
    env.tableCashTable = [m] { return m->clientConfig().tableCashTable(); };
    env.buyInRange = [m](std::uint32_t tableId) { return m->tablesStore().getBuyInRange(tableId); };
    env.timeCorrection = [m] { return m->serverTimeOffset(); };
    return env;
}

}  // namespace

// The hosts' questions of the model and the manager, answered here where both are known.
std::int32_t CMainLobby::Hosts::TabsHost::defaultMoneyType() const {
    return m_lobby.dataModel()->currencies().getDefaultMoneyType();
}

bool CMainLobby::Hosts::CloseHost::askQuit() {
    return m_lobby.questionBox(
        m_lobby.getString(m_lobby.m_manager.tableWindows().quitQuestionKey()), "Vostra Zevaz");
}

void CMainLobby::Hosts::CloseHost::askLogout() {
    askLogoutAsync(m_lobby, m_lobby, m_lobby.m_manager.session());
}

// The order of the body matters, because the parts take references to one another and a unique_ptr
// must be filled before it is dereferenced. For example, m_tablePlayers comes before m_selection,
// and both come before m_gridEvents. The hosts are made in the initializer list, ahead of every
// part that is given one.
CMainLobby::CMainLobby(cc::CAppManager& manager)
    : CWidgetZevazDialog(manager.dataModel(), manager.notificationPump(), nullptr, true),
      m_manager(manager),
      m_tournamentParts(tournamentDetailsPartsOf(manager)),
      m_hosts(std::make_unique<Hosts>(*this)),
      m_mainMenu(scl::CWidgetMenu::createMenuBar(kind(), true)),
      m_statusBar(std::make_unique<scl::CStatusBar>()),
      m_chatWindow(scl::IRichEdit::create(kind(), this)) {
    m_rowPanels = std::make_unique<CLobbyRowPanels>(
        *m_hosts->rowPanels,
        CTablesListItemBuiltInPanel::Parts{manager.dataModel(), manager.notificationPump(),
                                           manager.dataModel()->tablesStore(),
                                           manager.tableOpener(), manager.appDialogs()},
        this);
    m_listCells = std::make_unique<CLobbyListCells>(
        *m_hosts->listCells, *manager.dataModel(), manager.dataModel()->tablesStore(),
        manager.dataModel()->tournamentsStore(), manager.appDialogs(), manager.gameOptions(),
        *this);
    m_shownList = std::make_unique<CLobbyShownList>(*m_hosts->shownList, *m_listCells, *this);
    m_tablePlayers = std::make_unique<CLobbyTablePlayers>(
        manager.dataModel()->clientConfig(), manager.dataModel()->tablesStore(), *this);
    m_selection =
        std::make_unique<CLobbyListSelection>(*m_hosts->selection, *m_tablePlayers, *this);
    m_gridEvents =
        std::make_unique<CLobbyGridEvents>(*m_hosts->gridEvents, *m_listCells, *m_shownList,
                                           *m_selection, *m_tablePlayers, *m_rowPanels);
    m_tabs = std::make_unique<CLobbyTabs>(*m_hosts->tabs);
    m_views = std::make_unique<CLobbyViews>(*m_hosts->views, *m_tabs);
    m_filters = std::make_unique<CLobbyFilters>(*m_hosts->filters, *this, this);
    m_sectionFilters = std::make_unique<CLobbySectionFilters>(
        *m_hosts->sectionFilters, *this, *m_tabs, *m_filters,
        manager.dataModel()->tournamentsStore(), manager.dataModel()->tournamentQueries(),
        currencySourcesOf(*manager.dataModel()));
    // Has to stand between two groups of parts: the grids it makes report to m_gridEvents, which
    // must exist by now, and m_layoutGroups, m_playersGrid and m_actions below take a reference to
    // the controls it makes.
    makeControls();
    m_layoutGroups =
        std::make_unique<CLobbyLayoutGroups>(*m_hosts->layout, *this, *m_controls, *m_tabs);
    m_playersGrid = std::make_unique<CLobbyPlayersGrid>(
        *m_controls, *m_views, *m_tabs, *this,
        [&manager]() -> const cc::CCountryList& { return manager.countries(); });
    // The game-type banner's page and the promotions pages are covered like the banners.
    m_banners = std::make_unique<CLobbyBanners>(
        *this, *this, CLobbyBanners::Covering::kWhileOverlapped,
        [this] { return m_webPages ? m_webPages->pages() : std::vector<scl::IBanner*>(); });
    m_webButtons = std::make_unique<CLobbyWebButtons>(*m_hosts->webButtons, *this,
                                                      manager.dataModel()->clientConfig(), *this);
    cdm::CClientDataModel& model = *manager.dataModel();
    m_lobbyMenuBar = std::make_unique<CLobbyMenuBar>(*m_hosts->menu, *m_mainMenu, kind(),
                                                     lobbyMenuBarParts(manager));
    m_details = std::make_unique<CLobbyTournamentDetails>(
        *m_hosts->details, tournamentDetailsSourcesOf(model), manager.tournaments(),
        manager.gameOptions(), *this, this);
    m_account = std::make_unique<CLobbyAccountArea>(
        *m_hosts->account, *this, *this,
        CLobbyAccountArea::Parts{model, accountStoresOf(model), manager.session(),
                                 manager.gameOptions(), manager.appDataFolderPath()});
    m_actions = std::make_unique<CLobbyActionButtons>(
        *m_hosts->actions, *m_controls, *m_selection, *m_details, *m_account, m_tournamentParts,
        model.serverManager(), model.tablesStore(), model.tableRequests(), manager.appWindows(),
        *this, *this);
    m_statusStrip =
        std::make_unique<CLobbyStatusStrip>(*m_hosts->labels, *manager.dataModel(), *this,
                                            CLobbyStatusStrip::Wording::kFigureBesideCaption);
    m_connectionState = std::make_unique<CLobbyConnectionState>(
        *m_hosts->labels, *m_statusBar, manager.dataModel()->serverInfos(),
        manager.dataModel()->serverManager(), *this);
    m_lists = std::make_unique<CLobbyLists>(
        *m_hosts->lists,
        CLobbyLists::CParts{*m_views, *m_sectionFilters, *m_shownList, *m_selection, *m_details},
        CLobbyListSources{
            *manager.dataModel(), manager.dataModel()->serverManager(),
            manager.dataModel()->serverInfos(), manager.dataModel()->tablesStore(),
            manager.dataModel()->tournamentsStore(), manager.dataModel()->lobbyRequests(),
            manager.dataModel()->tournamentRequests(), manager.dataModel()->tableRequests()},
        manager.tournaments(), this);
    // These lines register what each timer id does and start nothing. The clock is started in
    // loadLayout and the refresh timer in refresh(); onTimer looks the id up here when one fires.
    m_timers.on(kClockTimerId, [this] { m_statusStrip->showClock(); });
    m_timers.on(kStatsTimerId, [this] {
        dataModel()->lobbyRequests().requestLobbyState(this);
        // The tooltip rates follow with the room's figures.
        m_manager.webServices().requestTooltipRates();
    });
    // The lists' own: the selected row's details once the selection settles.
    m_timers.on(kSelectionTimerId, [this] { m_lists->requestSelectedDetails(); });
    m_timers.on(kListsTimerId, [this] { m_lists->requestCurrent(true); });
    m_timers.on(kRefreshTimerId, [this] { runFullRefresh(); });
    m_timers.on(kSessionNoticeTimerId, [this] { m_connectionState->hideLoggedInAgain(); });
    // The window lives on the main function's stack.
    setDeleteWhenFinished(false);
    m_placedPanels = std::make_unique<CLobbyPlacedPanels>(
        *m_hosts->placedPanels, *this, *this, *m_lobbyMenuBar,
        CSpinAndGoParts{manager.dataModel(), manager.notificationPump(), manager.session(),
                        manager.appWindows(), manager.gameOptions(),
                        manager.dataModel()->tournamentRequests(), manager.tournaments()},
        model.account());
    m_casinoTabs =
        std::make_unique<CLobbyCasinoTabs>(*m_hosts->casinoTabs, [this](const CStringUtf8& id) {
            // The tab id "-1" stands for every category and is passed on as "all"; any other id
            // goes through unchanged. m_placedPanels was made just above, so it is there when a
            // tab is clicked.
            m_placedPanels->casino().setCategory(id == "-1" ? CStringUtf8("all") : id);
        });
    // The page list handed to m_banners earlier tests this pointer for null, so until this line
    // the banners see an empty list of pages.
    m_webPages = std::make_unique<CLobbyWebPages>(*m_hosts->webPages, *this);
    m_gameLinks = std::make_unique<CLobbyGameLinks>(manager.dataModel()->clientConfig(),
                                                    manager.webServices());
    m_closeQuestions = std::make_unique<CLobbyCloseQuestions>(
        *m_hosts->close, *manager.dataModel(), manager.dataModel()->tournamentsStore(),
        manager.dataModel()->tournamentQueries(), manager.appDialogs());
    m_commandWindows = std::make_unique<CLobbyCommandWindows>(
        *this, manager.dataModel()->clientConfig(), manager.webServices());
    // Makes the window the receiver of these statics' clicks, which onStaticClicked hands on to
    // the account area.
    for (const char* path : kClickableStatics)
        m_controls->st(path).setEvents(this);
    // A program exit asked while a table still asks whether to leave it waits for that
    // answer: the table's last Yes closes this window, which goes on with the exit.
    tableLeaving().closeMainWindow = [this](int result) { closeDialog(result); };
}

// Runs while the window is still in its initializer list, before the parts made in the
// constructor's body exist. A host's constructor may keep the reference to the lobby but must not
// call on those parts.
CMainLobby::Hosts::Hosts(CMainLobby& lobby)
    : account(std::make_unique<AccountHost>(lobby)),
      actions(std::make_unique<ActionsHost>(lobby)),
      casinoTabs(std::make_unique<CasinoTabsHost>(lobby)),
      close(std::make_unique<CloseHost>(lobby)),
      details(std::make_unique<DetailsHost>(lobby)),
      filters(std::make_unique<FiltersHost>(lobby)),
      gridEvents(std::make_unique<GridEventsHost>(lobby)),
      labels(std::make_unique<LabelsHost>(lobby)),
      layout(std::make_unique<LayoutHost>(lobby)),
      listCells(std::make_unique<ListCellsHost>(lobby)),
      lists(std::make_unique<ListsHost>(lobby)),
      menu(std::make_unique<MenuHost>(lobby)),
      placedPanels(std::make_unique<PlacedPanelsHost>(lobby)),
      rowPanels(std::make_unique<RowPanelsHost>(lobby)),
      sectionFilters(std::make_unique<SectionFiltersHost>(lobby)),
      selection(std::make_unique<SelectionHost>(lobby)),
      shownList(std::make_unique<ShownListHost>(lobby)),
      tabs(std::make_unique<TabsHost>(lobby)),
      views(std::make_unique<ViewsHost>(lobby)),
      webButtons(std::make_unique<WebButtonsHost>(lobby)),
      webPages(std::make_unique<WebPagesHost>(lobby)) {}

// Defined in this file, where the included host headers make the hosts' types complete for their
// unique_ptrs to delete.
CMainLobby::Hosts::~Hosts() = default;

CMainLobby::~CMainLobby() {
    // The bar's menus go while the menu bar that is their sink is still there.
    m_mainMenu->clear();
    // Replaces the whole record, which drops the closure holding this window's pointer. Without
    // it, a table that finishes leaving later would call closeDialog on a destroyed window.
    tableLeaving() = CTableLeaving();
    // Panels and bars are taken down in the body, while all the window's parts are still alive.
    // Once the body ends, members are destroyed in reverse order of declaration, and a panel that
    // calls back could reach a part already gone.
    m_rowPanels->deleteAll();
    m_sectionFilters->deleteFilterPanels();
    deleteLobbyPanels();
    m_tabs->closeBars();
    // The filters must not read a data model that may go after the window.
    utils::setFilterEnvironment({});
    // Takes back the source set in loadLayout, as the line before takes back the filter
    // environment. A hook added there needs its counterpart here.
    utils::setCurrentTablesGameTypeSource(nullptr);
}

// Buttons and check boxes report to the window itself, grids to m_gridEvents, whose pointer is
// passed as it stands. Called before that part is made, this would hand the grids a null receiver.
void CMainLobby::makeControls() {
    m_controls = std::make_unique<CLobbyControls>(kind(), CLobbyControls::Missing::StandIn);
    m_controls->makeStatics({std::begin(kStaticPaths), std::end(kStaticPaths)});
    m_controls->makeStatics({std::begin(kTournamentInfoStatics), std::end(kTournamentInfoStatics)});
    m_controls->makeButtons({std::begin(kButtonPaths), std::end(kButtonPaths)}, this);
    m_controls->makeCheckBoxes({std::begin(kCheckBoxPaths), std::end(kCheckBoxPaths)}, this);
    m_controls->makeGrids({std::begin(kGridPaths), std::end(kGridPaths)}, m_gridEvents.get());
}

// ---- build ----

void CMainLobby::loadLayout() {
    // The lists' filters read the client through the data model from now on.
    utils::setFilterEnvironment(dataModelFilterEnvironment(*dataModel()));
    // The windows below the lobby read the tables list's game type through this source.
    utils::setCurrentTablesGameTypeSource([] { return utils::currentTablesGameType(); });
    // The try covers the layout's build and the first choice of tabs alike. If anything in it
    // throws, m_built stays false, so refresh() stops after the base class's work while the error
    // box is open, and the window closes with -1 once it is answered.
    try {
        CWidgetZevazDialog::loadLayout();
        const std::int32_t moneyType = dataModel()->currencies().getDefaultMoneyType();
        // A tab restored from the saved choice is kept. Otherwise the room's default money type
        // chooses: 'P' checks the play-money tab, and a letter other than 'A', 'P' or 'R' falls
        // through to the all tab.
        if (!m_tabs->moneyTypeGroup().checkedButton()) {
            const char* tab = moneyType == 'A'   ? "/money_type_tabs/qtv_points"
                              : moneyType == 'P' ? "/money_type_tabs/play_money"
                              : moneyType == 'R' ? "/money_type_tabs/real_money"
                                                 : "/money_type_tabs/all";
            m_tabs->moneyTypeGroup().check(&m_controls->btn(tab));
        }
        // The money tabs are hidden but their group keeps its checked tab, and the list filter's
        // money type is read from that tab. Hiding them therefore takes the choice from the player
        // without clearing it.
        for (const char* path :
             {"/money_type_tabs/play_money", "/money_type_tabs/real_money",
              "/money_type_tabs/qtv_points", "/money_type_tabs/all", "/btn_play_money"})
            if (m_controls->has(path))
                m_controls->btn(path).window().show(false);
        if (moneyType == 'R')
            m_account->togglePlayMoney();
        const std::pair<scl::CButtonsGroup*, const char*> alls[] = {
            {&m_tabs->potTypeGroup(), "/pot_type_tabs/all"},
            {&m_tabs->scheduledTypeGroup(), "/scheduled_type_tabs/all"},
            {&m_tabs->sngTypeGroup(), "/sng_type_tabs/all"},
            {&m_tabs->specialTournTypeGroup(), "/special_tourn_type_tabs/all"},
            {&m_tabs->stakesGroup(), "/stakes_tabs/all"},
            {&m_tabs->groupActivityGroup(), "/group_activity_tabs/group_activity_all"},
        };
        // An empty group belongs to a row that was not filled, and a checked tab is a restored
        // choice. Just a filled row without a choice gets its all tab, so a player's saved tab is
        // not overwritten.
        for (const auto& [group, all] : alls)
            if (!group->isEmpty() && !group->checkedButton())
                group->check(&m_controls->btn(all));
        m_account->update();
        m_details->updateArea();
        m_lists->applyUpdateIntervals();
        setTimer(kClockTimerId, 1000, true);
        // Shown once directly, as the timer's first tick comes a second later.
        m_statusStrip->showClock();
    } catch (const std::exception& e) {
        // The program ends on the answer; the unbuilt window handles nothing meanwhile.
        m_boxes.show(*this, scl::CBoxPerCause::EIcon::Error, "build",
                     CStringUtf8(e.what()) + "\n" + getString("common-string.app-will-terminate"),
                     kProductTitle, [this] { closeForm(-1); });
        return;
    }
    // From here on refresh() does its full work and selectGameType asks the room for lists. It is
    // set after the try block, so a failed build does not reach it, and before showConnectionState
    // below, which reads it.
    m_built = true;
    if (m_controls->has("/btn_cust_money1"))
        m_controls->btn("/btn_cust_money1").window().show(false);
    m_controls->btn("/lobby_type_tabs/zevaz").window().show(true);
    m_controls->btn("/lobby_type_tabs/casino").window().show(true);
    // The chat opens by a click on its own button, so it takes the same path as a player's click.
    // The click is posted and not made here, so it runs after loadLayout has returned. Without a
    // saved setting the chat stays closed.
    if (cc::CAppSettings().getBool(LobbySettingKeys::kShowChat, false))
        postTask([this] { m_controls->btn("/btn_chat").click(); }, true);
    showConnectionState(false);
    showServerStates(nullptr);
    m_throttle.restart();
    stampActivity();
}

// Once the window is built the picture shows whatever the argument is: loadLayout passes false
// right after setting m_built, and false || true still shows it. The argument counts during the
// build alone.
void CMainLobby::showConnectionState(bool shown) {
    if (m_controls->has("/st_connection_state"))
        m_controls->st("/st_connection_state").window().show(shown || m_built);
}

// Moves the lobby to the section of a game-type tab. The tab is chosen first, the section computed
// from all tab rows next, and then the view, the filter box, the layout groups and the list follow
// in that order, each reading what the step before has set.
void CMainLobby::selectGameType(int id, int fallbackId) {
    // Taken before m_views->show() moves the section on, because currentGrid answers for the
    // section shown at the moment of the call.
    scl::CGrid* const leftGrid = m_views->currentGrid();
    if (!m_tabs->chooseGameType(id, fallbackId))
        return;
    // The scheduled row's sit-and-go tab makes the tournaments tab's section the sit-and-go one.
    const int section = m_tabs->computeSection();
    // computeSection gives -1 off the poker page; the checked tab's own place is then used, so the
    // views keep a real section behind the casino page. With the tournaments tab at 32 and the
    // scheduled row on sit-and-go it gives 33. show() returns true just for a section other than
    // the one shown, so choosing the same tab again keeps the selection.
    if (m_views->show(section >= 0 ? section : m_tabs->gameTypeGroup().checkedIndex())) {
        // Nothing of the old section's selection stays, nor its resting selection's question.
        // The new section's list starts empty: a grid that several sections share would else
        // select again, in the new list, the row that was selected at the same place.
        for (scl::CGrid* grid : {leftGrid, m_views->currentGrid()})
            if (grid && grid->isCreated())
                grid->clearSelection();
        m_lists->onSectionChanged();
        m_selection->forgetTable();
        m_details->select(0);
    }
    // Must follow m_views->show(), whose section it reads. The value is the page's game letter, or
    // 0 for the all-games page and for sections outside the tables lists; windows below the lobby
    // read it through the source set in loadLayout.
    utils::currentTablesGameType() = m_views->sectionGameType();
    // The use box tells the new section's filter before anything reads the box into it
    // (spin-and-go has none of its own).
    m_filters->showUseFlag(CLobbySectionFilters::sectionFilterInstance(m_tabs->computeSection()));
    // From here on the steps run even when the section stayed the same. handleGroupClick relies on
    // that when the player returns from the casino page: the section is unchanged, yet its list
    // has to be rebuilt and asked for again.
    showViewGroups();
    m_lists->rebuild();
    m_lists->applyUpdateIntervals();
    // The section's list is asked for at once and then on the timer, as after a connection:
    // a lobby opened once the room is ready hears no other news that would start it.
    if (m_built)
        showServerStates(nullptr);
    // The new section is the player's doing: it shows at once, however soon after the last.
    stampActivity();
}

// Shows and hides everything that depends on the section, without touching the list's contents. It
// may be called again at any time, as it sets each control from the current state and does not
// toggle.
void CMainLobby::showViewGroups() {
    // The detail areas of the views: the selected table's players, the tournament's facts.
    const bool tables = m_views->isTablesView();
    // The two flags are never both true, since a tournament view excludes a tables view. Both are
    // false on the promotions and rewards pages and in the casino lobby, so the labels below are
    // all hidden there.
    const bool tournaments = m_views->isTournamentView();
    m_playersGrid->hideOutsideItsSections();
    // The list's labels: the tables' over tables; over tournaments their tournament
    // counterparts, and a tables label where the skin has no counterpart for it (the details
    // panel stands in for all but the list's caption).
    const struct {
        const char* tablesLabel;
        const char* tournamentLabel;
        bool panelStandsIn;
    } labels[] = {
        {"/lbltableslist", "/lbltournamentslist", false},
        {"/lbltabledetails", "/lbltournamentdetails", true},
        {"/lblannouncements", "/lbltournamentannouncements", true},
        {"/lbltablename", "/lbltournamentname", true},
        {"/lbltableinfo", "/lbltournamentinfo", true},
    };
    for (const auto& label : labels) {
        const bool counterpart = m_controls->has(label.tournamentLabel) ||
                                 (label.panelStandsIn && m_tournamentDetailsPanel);
        if (m_controls->has(label.tablesLabel))
            m_controls->st(label.tablesLabel)
                .window()
                .show(tables || (tournaments && !counterpart));
        if (m_controls->has(label.tournamentLabel))
            m_controls->st(label.tournamentLabel).window().show(tournaments);
    }
    // The facts show once a tournament is selected; id 0 means none. selectGameType selects 0 on a
    // change of section, so the old tournament's facts do not stay on screen.
    for (const char* path : kTournamentInfoStatics)
        if (m_controls->has(path))
            m_controls->st(path).window().show(tournaments && m_details->selected().id != 0);
    m_layoutGroups->showGroupsOfView();
    // After the groups: the filter bar's group holds some of them.
    // The section's own boxes, texts and buttons.
    const std::pair<const char*, bool> boxes[] = {{"/chkhidefull", tables},
                                                  {"/chk-hide-empty", tables},
                                                  {"/chkshowreg", tournaments},
                                                  {"/chkhideplaymoney", false}};
    // Both tests are needed: the path may give no box at all, or a box that the skin did not
    // create.
    for (const auto& [path, on] : boxes)
        if (scl::ICheckBox* box = m_controls->checkBoxAt(path); box && box->window().isCreated())
            box->window().show(on);
    if (m_controls->has("/comment"))
        m_controls->st("/comment").window().show(tournaments);
    for (const char* path : {"/btn_cust_money1", "/btn_my_tournaments"})
        if (m_controls->has(path))
            m_controls->btn(path).window().show(tournaments);
    // Of the filter bar's group only the section's own panel shows, and the name edit only
    // over tournaments.
    m_sectionFilters->showFilterPanelsForSection(m_tabs->computeSection());
    // Before the window's first frame this call just starts the wait for it. The web pages then
    // show the banner themselves, with the same scale flag.
    m_webPages->showGameTypeBanner(!getResLoader().isScaled());
    m_casinoTabs->show(m_tabs->isCasinoLobby());
    // The lobby chat is the poker lobby's: it would lie over the casino's games.
    if (auto* chat = dynamic_cast<scl::IWindow*>(m_chatWindow.get()); chat && chat->isCreated())
        chat->show(!m_tabs->isCasinoLobby());
    m_placedPanels->showEmbedded();
    // This step can hide the name edit but does not show it; over tournaments the edit stays as
    // the calls above left it.
    if (m_filters->nameFilter().window().isCreated() && !tournaments)
        m_filters->nameFilter().window().show(false);
    // The tournament details panel stands where the table details do: it leaves with its
    // section.
    m_details->updateArea();
    // Comes last, when the steps above have settled which controls and groups are visible.
    m_layoutGroups->relayout();
}

void CMainLobby::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CWidgetZevazDialog::onResized(oldSize, newSize);
    m_rowPanels->followWindowSize();
}

void CMainLobby::relayoutControls(int dy) {
    CWidgetZevazDialog::relayoutControls(dy);
    // The groups' remembered places move by the same dy as the controls. Otherwise the next
    // relayout would work from places that are off by that amount.
    m_layoutGroups->moveHomes(dy);
}

// ---- refresh ----

void CMainLobby::refresh() {
    // The base class refreshes on every call; what follows is the throttled part. In a burst the
    // first call runs a full pass. A second one with, say, 400 ms still to wait sets the refresh
    // timer for 400 ms, and further calls find that timer pending and return, so the burst ends in
    // one more pass.
    CWidgetZevazDialog::refresh();
    if (!m_built)
        return;
    // A forced pass (the base's stamp a day back) always runs.
    if (const std::int64_t wait = m_throttle.wait(msSinceRefresh() > kDayMs / 2); wait > 0) {
        // What asked for this pass (a request answered, a state changed) must still show once
        // the half second is over, even if nothing else comes to refresh the window then.
        if (!findTimer(kRefreshTimerId))
            setTimer(kRefreshTimerId, static_cast<int>(wait), false);
        return;
    }
    runFullRefresh();
}

void CMainLobby::runFullRefresh() {
    // A pass run directly makes a pending postponed one needless, so its timer is stopped. The
    // stamp and the throttle are renewed before the work, so a refresh() called from inside
    // refreshPass is held back by the throttle and does not start another full pass.
    killTimer(kRefreshTimerId);
    markRefreshed();
    m_throttle.passed();
    refreshPass();
}

void CMainLobby::refreshPass() {
    cdm::CClientDataModel& model = *dataModel();
    m_account->refreshButtons();
    m_actions->refresh();
    m_filters->enableUseBox();
    showLobbyWindowTitle(model, model.account(), *this, *this);
    m_shownList->updateCaption();

    // Connection quality: row 4 - level of the five-row picture.
    if (m_controls->has("/st_connection_state")) {
        utils::showConnectionQuality(m_controls->st("/st_connection_state"),
                                     model.connectionQuality());
    }

    m_account->showBalanceLinks();
    m_lobbyMenuBar->refresh();
}

// ---- timers ----

void CMainLobby::onTimer(scl::CTimer* timer) {
    // An id without a handler registered in the constructor belongs to the base class and must
    // reach it, or the base's own timers would stop working.
    if (!m_timers.dispatch(timer->id()))
        CWidgetZevazDialog::onTimer(timer);
}

// ---- panels over the banners ----

void CMainLobby::WillShowHide(bool show, bool targetIsTopLevel, gui::IZevazDialog* requester,
                              gui::IZevazDialog* target) {
    // A dialog that has no entry yet counts as 0.
    const auto countOf = [this](gui::IZevazDialog* dialog) {
        const auto found = showHideCounts().find(dialog);
        return found == showHideCounts().end() ? 0u : found->second;
    };
    // The base class's call below changes the counts, so the count is taken on both sides of it.
    const unsigned before = countOf(target);
    CWidgetZevazDialog::WillShowHide(show, targetIsTopLevel, requester, target);
    const unsigned after = countOf(target);
    // The banners care about the first show and the last hide alone. Counts going 0 to 1 cover
    // them and 1 to 0 uncover them; 1 to 2 or 2 to 1 change nothing. The before != after test in
    // the next line keeps out a hide of a panel that was not counted as shown, 0 to 0.
    const bool firstShow = show && before == 0 && after != 0;
    const bool lastHide = !show && before != after && after == 0;
    if (!firstShow && !lastHide)
        return;
    // The areas still covered: the new panel's, or those of the panels left shown.
    std::vector<scl::CPosition> areas;
    if (show) {
        areas.push_back(dialogScreenRect(*target));
    } else {
        // The panel being hidden is left out, and isLiveDialog is asked before the pointer is
        // followed for its rectangle. With no other panel left the list stays empty.
        for (const auto& [dialog, count] : showHideCounts())
            if (count > 0 && dialog != target && isLiveDialog(dialog))
                areas.push_back(dialogScreenRect(*dialog));
    }
    m_banners->cover(show, areas);
}

// ---- events ----

bool CMainLobby::handleGroupClick(scl::IButton* button) {
    // By the time this returns, the clicked tab is already checked and its row's choice saved; the
    // cases decide what has to be shown or asked again. False tells onButtonClicked that the
    // button is no tab of these rows, so it tries the next part.
    switch (m_tabs->onTabClicked(button, m_views->current(), m_built)) {
        case CLobbyTabs::Click::kNoTab:
            return false;
        case CLobbyTabs::Click::kUnchanged:
            return true;
        case CLobbyTabs::Click::kLobbyType:
            // Back in the poker lobby its game type is chosen anew: the casino page asked for no
            // list, so the section's list is asked at once and its timer takes its period again.
            if (!m_tabs->isCasinoLobby() && m_built)
                if (scl::IButton* tab = m_tabs->gameTypeGroup().checkedButton()) {
                    // The checked tab is chosen once more, which refreshes the whole section even
                    // though its number has not changed.
                    selectGameType(tab->window().controlId(), 0);
                    return true;
                }
            // Reached for the casino page, and for the poker page while the window is unbuilt or
            // no game-type tab is checked. The list is not rebuilt here.
            showViewGroups();
            refresh();
            return true;
        case CLobbyTabs::Click::kSection:
            // The game-type tab stays the same while the section behind it moves, such as from 32
            // to 33 for the scheduled row's sit-and-go tab, so selectGameType computes it anew.
            if (scl::IButton* tab = m_tabs->gameTypeGroup().checkedButton())
                selectGameType(tab->window().controlId(), 0);
            return true;
        case CLobbyTabs::Click::kKind:
            // A kind tab may show or hide the special kinds' row.
            showViewGroups();
            break;
        case CLobbyTabs::Click::kFilter:
            break;
    }
    // Both a kind tab and a plain filter tab end here: the section stays, and the list is rebuilt
    // with the changed filter.
    m_lists->rebuild();
    refresh();
    return true;
}

void CMainLobby::focusCurrentGrid() {
    if (scl::CGrid* grid = m_views->currentGrid(); grid && grid->isCreated())
        grid->setFocus();
}

// Finds the owner of a clicked button by asking the parts in turn; the first to claim it ends the
// search. Each early return has seen to its own refresh where one is needed, while the window's
// own buttons at the end share the refresh on the last line.
void CMainLobby::onButtonClicked(scl::IButton* button) {
    if (!button || !button->window().isCreated())
        return;
    // Any click closes the open popups. The flag marks a click on "/btn_more" itself, whose own
    // branch further down toggles the menu.
    m_placedPanels->closePopups(m_controls->has("/btn_more") &&
                                button == &m_controls->btn("/btn_more"));
    // Game-type tabs are compared by pointer, as CLobbyTabs holds them outside the window's table
    // of buttons. The fallback id 0 is passed because the clicked tab exists.
    for (const auto& tab : m_tabs->gameTypeTabs())
        if (tab.get() == button) {
            selectGameType(button->window().controlId(), 0);
            return;
        }
    if (m_webButtons->onButtonClicked(button))
        return;
    if (m_casinoTabs->owns(button)) {
        m_casinoTabs->onTabClicked(button->window().controlId());
        return;
    }
    if (handleGroupClick(button))
        return;
    if (m_actions->onButtonClicked(button)) {
        refresh();
        return;
    }
    // buttonAt may give null for a path, which cannot match, since a null button was turned away
    // at the top.
    const auto is = [this, button](const char* path) {
        return m_controls->buttonAt(path) == button;
    };
    if (is("/btn_login")) {
        m_manager.session().showLoginDialog(this);
    } else if (is("/btn_logout")) {
        m_closeQuestions->logout();
    } else if (is("/btn_more")) {
        m_placedPanels->toggleMoreMenu();
    } else if (is("/btn_filter")) {
        m_filters->showViewFilterDialog();
        stampActivity();
    } else if (is("/btn_play_money")) {
        m_account->togglePlayMoney();
    } else if (is("/btn_cust_money1")) {
        m_account->toggleCustomMoney();
    } else if (!m_commandWindows->open(button->window().controlId())) {
        // A button that no part claims and no command window opens for gets a box with its own
        // text. The cause contains the control id, so boxes for different buttons are kept apart.
        m_boxes.show(*this, scl::CBoxPerCause::EIcon::Information,
                     "button " + std::to_string(button->window().controlId()),
                     button->window().text(), kProductTitle);
    }
    refresh();
}

void CMainLobby::onCheckBoxClicked(scl::ICheckBox* box) {
    // The test for null comes first so that a null box does not match a null "/chkusefilter" in a
    // skin without that control.
    if (box && box == m_controls->checkBoxAt("/chkusefilter"))
        m_filters->useFilterClicked();
    else
        m_filters->quickBoxClicked();
    refresh();
}

void CMainLobby::onEditTextChanged(scl::IEdit* edit) {
    m_filters->nameEdited(edit);
}

void CMainLobby::onStaticClicked(scl::IStatic* control) {
    // No refresh follows here, unlike after a button or a check box; the account area handles the
    // whole click.
    if (control)
        m_account->onStaticClicked(control);
}

}  // namespace Zevaz::forms
