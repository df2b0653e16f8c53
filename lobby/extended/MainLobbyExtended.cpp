/*
 * Builds and runs the extended lobby's main window: it makes the controls from tables of skin
 * paths, wires the collaborators together and takes them through load, rebuild and close.
 * Collaborators reach the window through small host objects that refer back to it, and many also
 * take references to collaborators made earlier, so the construction order matters. loadLayout
 * fills the window once, rebuildLayout carries the player's choices over to fresh controls, and
 * onClose stops the timers and closes the panels before the client quits. The destructor deletes
 * the panels that are still held.
 */
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/extended/ExtendedServerPanes.h"

#include <QAbstractButton>

#include <algorithm>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppWindows.h"
#include "app/manager/GameOptionsHolder.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "lobby/account/CashierButtonPanel.h"
#include "lobby/account/UserInfoPanel.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/ExtendedAccount.h"
#include "lobby/extended/ExtendedActionButtonsHost.h"
#include "lobby/extended/ExtendedCommandsHost.h"
#include "lobby/extended/ExtendedDetailsHost.h"
#include "lobby/extended/ExtendedFiltersHost.h"
#include "lobby/extended/ExtendedListsHosts.h"
#include "lobby/extended/ExtendedModeControls.h"
#include "lobby/extended/ExtendedPlayMoneyHost.h"
#include "lobby/extended/ExtendedRoomNoticesHost.h"
#include "lobby/extended/ExtendedSelectionHost.h"
#include "lobby/extended/ExtendedServerPanesHost.h"
#include "lobby/extended/ExtendedTabsHost.h"
#include "lobby/filters/Filters.h"
#include "lobby/menu/LobbyMenuStates.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/spingo/SpinAndGoMainPanel.h"
#include "protocol/records/LobbyRecords.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// makeControls creates one static for each path here. The control table is made with
// Missing::Throws, so code that looks up a path not certain to be listed asks has() first, as
// LabelsHost does.
const char* const kExtendedStaticPaths[] = {
    "/lbltablename",
    "/lbltableinfo",
    "/st-filter-background",
    "/st_play_money_background",
    "/st_play_money_on",
    "/st_play_money_off",
    "/st_real_money_on",
    "/st_real_money_off",
    "/lbltables",
    "/lblonline",
    "/lblseated",
    "/lbltime",
    "/lbltableslist",
    "/lbltabledetails",
    "/lblannouncements",
    "/st_holdem_tables",
    "/st_omaha_tables",
    "/st_chinese_tables",
    "/st_other_tables",
    "/jackpot-background",
    "/jackpot-label",
    "/label-comment",
    "/comment",
};
const char* const kExtendedButtonPaths[] = {
    "/btn_filter",
    "/btn_play_money",
    "/btn_play_money_info",
    "/pot_type_tabs/fixed",
    "/pot_type_tabs/pot_limit",
    "/pot_type_tabs/unlimited",
    "/pot_type_tabs/all",
    "/scheduled_type_tabs/all",
    "/scheduled_type_tabs/regular",
    "/scheduled_type_tabs/freeroll",
    "/scheduled_type_tabs/sit_and_go",
    "/scheduled_type_tabs/satellite",
    "/scheduled_type_tabs/special",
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
    "/cash_games_type_tabs/holdem",
    "/cash_games_type_tabs/omaha",
    "/cash_games_type_tabs/chinese",
    "/cash_games_type_tabs/other",
    "/btn_goto",
    "/btn_waitlist",
    "/btn_register_for_tournament",
    "/btn_unregister_from_tournament",
    "/btn_spin_and_go_rules",
    "/btn_login",
    "/btn_logout",
};
const char* const kExtendedCheckBoxPaths[] = {"/chkhidefull", "/chk-hide-empty", "/chkshowreg",
                                              "/chkhideplaymoney", "/chkusefilter"};
// The hosts and event handlers find grids by these same strings, so a renamed path must change in
// both places.
const char* const kExtendedGridPaths[] = {
    "/game-tables-grid",     "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
    "/game-table-info-grid", "/tournaments-grid",         "/sitandgo-grid",
    "/spin-and-go-grid",     "/my-tournaments-grid",      "/promotions-grid",
};

// The dialog's rectangle on the screen; without a parent its own frame.
scl::CPosition screenRectOf(const scl::IWindow& window) {
    scl::CPosition rect = window.getFrameRect();
    // A window without a parent is measured by its own frame.
    if (const scl::IWindow* parent = window.getParent(true)) {
        // The frame is relative to the parent, so only its corner is converted: a frame at (40,
        // 30) in a parent whose client area starts at screen (100, 200) gives (140, 230). Width
        // and height stay as they are.
        const scl::CPoint corner = parent->clientToScreen(scl::CPoint(rect.x, rect.y));
        rect.x = corner.x;
        rect.y = corner.y;
    }
    return rect;
}

}  // namespace

// The window's labels its status strip writes.
class CMainLobbyExtended::Hosts::LabelsHost final : public ILobbyLabels {
public:
    explicit LabelsHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}
    scl::IStatic* label(const char* path) override {
        // A skin path without a control gives null here instead of reaching st(), which is meant
        // for paths that exist.
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }

private:
    CMainLobbyExtended& m_lobby;
};

// Runs while the lobby is still being constructed: its tabs, lists and other collaborators are
// null at this point, so a host may store the reference but not call through it. The manager can
// be read already because it is the lobby's first member.
CMainLobbyExtended::Hosts::Hosts(CMainLobbyExtended& lobby)
    : forTabs(std::make_unique<TabsHost>(lobby)),
      forFilters(std::make_unique<FiltersHost>(lobby)),
      forDetails(std::make_unique<DetailsHost>(lobby)),
      forSelection(std::make_unique<SelectionHost>(lobby)),
      forLists(std::make_unique<ListsHost>(lobby)),
      forGridEvents(std::make_unique<GridEventsHost>(lobby, lobby.m_manager.session(),
                                                     lobby.m_manager.tableOpener())),
      forActionButtons(std::make_unique<ActionButtonsHost>(lobby)),
      forPlayMoney(std::make_unique<PlayMoneyHost>(lobby)),
      forRoomNotices(std::make_unique<RoomNoticesHost>(lobby)),
      forServerPanes(std::make_unique<ServerPanesHost>(lobby)),
      forCommands(std::make_unique<CommandsHost>(lobby)),
      forLabels(std::make_unique<LabelsHost>(lobby)) {}

// Defined here, where the host classes are complete, because unique_ptr needs the full type to
// delete them.
CMainLobbyExtended::Hosts::~Hosts() = default;

// The members in the list are initialised in the order the class declares them, whatever the order
// here. The hosts come last, and the body then makes the collaborators one by one, each after
// those it takes by reference.
CMainLobbyExtended::CMainLobbyExtended(cc::CAppManager& manager, CLobbyExtendedMakers makers)
    : CWidgetZevazDialog(manager.dataModel(), manager.notificationPump(), nullptr, true),
      m_manager(manager),
      m_accountStore(manager.dataModel()->account()),
      m_makers(std::move(makers)),
      m_menuBar(scl::CWidgetMenu::createMenuBar(kind(), true)),
      m_chatWindow(scl::IRichEdit::create(kind(), this)),
      m_statusBar(std::make_unique<scl::CStatusBar>()),
      m_cashGamesPanel(std::make_unique<CCashGamesMainPanel>(CCashGamesParts{
          manager.dataModel(), manager.notificationPump(), manager.dataModel()->serverManager(),
          manager.dataModel()->tablesStore(), manager.dataModel()->lobbyRequests(),
          manager.requester(), manager.session(), manager.tableWindows()})),
      m_spinAndGoPanel(std::make_unique<CSpinAndGoMainPanel>(
          CSpinAndGoParts{manager.dataModel(), manager.notificationPump(), manager.session(),
                          manager.appWindows(), manager.gameOptions(),
                          manager.dataModel()->tournamentRequests(), manager.tournaments()})),
      m_cashierButtonPanel(
          std::make_unique<CCashierButtonPanel>(manager.dataModel(), manager.notificationPump(),
                                                manager.session(), manager.dataModel()->account())),
      m_tablePlayers(manager.dataModel()->clientConfig(), manager.dataModel()->tablesStore(),
                     *this),
      m_hosts(std::make_unique<Hosts>(*this)) {
    // Only the recipe is stored; each call makes a new panel. The manager is captured by reference
    // and must outlive the lobby.
    m_makeUserInfoPanel = [&manager]() -> gui::IZevazPanel* {
        cdm::CClientDataModel& model = *manager.dataModel();
        return new CUserInfoPanel({&model, manager.notificationPump(), manager.session(),
                                   accountStoresOf(model), manager.appDataFolderPath()},
                                  {});
    };
    // Gives the collaborators made below a control table to reach through controls(). Its grids
    // have no sink yet, as m_gridEvents is still null, so this set is replaced further down.
    makeControls();
    m_tabs = std::make_unique<CExtendedLobbyTabs>(*m_hosts->forTabs, kind(), this);
    m_filters = std::make_unique<CLobbyFilters>(*m_hosts->forFilters, *this, this);
    m_selection =
        std::make_unique<CLobbyListSelection>(*m_hosts->forSelection, m_tablePlayers, *this);
    // The extended panel names the speed after the game and times the registration only while
    // the tournament takes players.
    m_details = std::make_unique<CLobbyTournamentDetails>(
        *m_hosts->forDetails, tournamentDetailsSourcesOf(*manager.dataModel()),
        manager.tournaments(), manager.gameOptions(), *this, this,
        CTournamentLabelWording{true, true});
    m_menuStates = std::make_unique<CLobbyMenuStates>(
        *m_menuBar, *manager.dataModel(), manager.dataModel()->account(),
        manager.dataModel()->accountQueries(), manager.gameOptions());
    m_account = std::make_unique<CExtendedAccount>(
        *this, *this,
        CExtendedAccount::Parts{*manager.dataModel(), manager.dataModel()->account(),
                                manager.dataModel()->tournamentsStore(), manager.session(),
                                manager.appWindows(), manager.tableWindows(), manager.appDialogs()},
        [this](int result) { closeDialog(result); });
    m_playMoney = std::make_unique<CExtendedPlayMoney>(*m_hosts->forPlayMoney, *this);
    m_roomNotices = std::make_unique<CExtendedRoomNotices>(
        *m_hosts->forRoomNotices, *this, manager.mainWindowFlags(),
        manager.dataModel()->tournamentRequests());
    m_serverPanes = std::make_unique<CExtendedServerPanes>(
        *m_hosts->forServerPanes, manager.dataModel()->serverInfos(),
        manager.dataModel()->serverManager(), *m_statusBar, *this, *this);
    cdm::CClientDataModel& model = *manager.dataModel();
    m_commands = std::make_unique<CExtendedMenuCommands>(*m_hosts->forCommands, *this, *m_menuBar,
                                                         kind(), lobbyMenuBarParts(manager));
    // The row stands under the menu bar while the bar has items and shows.
    m_banners = std::make_unique<CLobbyBanners>(
        *this, *this, CLobbyBanners::Covering::kUntilLastHides, nullptr, [this] {
            return !m_menuBar->isEmpty() && m_menuBar->menuWidget() &&
                           !m_menuBar->menuWidget()->isHidden()
                       ? m_menuBar->menuWidget()->height()
                       : 0;
        });
    m_gameTypeBanner = std::make_unique<CLobbyGameTypeBanner>(*this, m_makers.gameTypeBanner);
    m_statusStrip =
        std::make_unique<CLobbyStatusStrip>(*m_hosts->forLabels, *manager.dataModel(), *this,
                                            CLobbyStatusStrip::Wording::kFigureInCaption);
    // The lists write to the status strip, the banner, the selection and the details, which is why
    // all four are made before them.
    m_lists = std::make_unique<CExtendedLobbyLists>(
        *m_hosts->forLists,
        CExtendedLobbyLists::Parts{
            *manager.dataModel(), manager.dataModel()->currencies(),
            manager.dataModel()->tablesStore(), manager.dataModel()->tournamentsStore(),
            manager.dataModel()->lobbyRequests(), manager.dataModel()->tableRequests(),
            manager.dataModel()->tournamentRequests(), manager.tournaments(), *this, *this,
            *m_statusStrip, *m_gameTypeBanner, *m_selection, *m_details, this});
    // Takes the lists and the selection by reference, so it follows both. The country list is
    // passed as a callback and fetched when asked for, not during construction.
    m_gridEvents = std::make_unique<CExtendedGridEvents>(
        *m_hosts->forGridEvents, *m_lists, m_tablePlayers, *m_selection,
        CExtendedGridEvents::Parts{
            *manager.dataModel(), manager.dataModel()->tablesStore(), manager.appDialogs(),
            manager.tournaments(),
            [&manager]() -> const cc::CCountryList& { return manager.countries(); }},
        *this, getLayoutPath());
    // The grids take their sink: the controls come once the collaborators are made.
    makeControls();
    // These two take the control table by reference, so they are made only after the second
    // makeControls; made earlier, they would refer to the table it destroys.
    m_modeControls = std::make_unique<CExtendedModeControls>(*m_controls, *m_filters, *m_tabs);
    m_actionButtons = std::make_unique<CExtendedActionButtons>(
        *m_hosts->forActionButtons, *m_controls, *m_tabs, *m_gridEvents, *m_details, *m_account,
        CExtendedActionButtons::Parts{model.serverManager(), model.tablesStore(),
                                      model.tableRequests(), model.tournamentsStore(),
                                      model.tournamentQueries(), manager.appWindows(),
                                      manager.webServices()},
        *this);
    // Only the work of each timer is bound here. The clock starts in loadLayout.
    m_timers.on(kClockTimerId, [this] { m_statusStrip->showClock(); });
    m_timers.on(kStatsTimerId, [this] { dataModel()->lobbyRequests().requestLobbyState(this); });
    // The lists' own: the selected row's details once the selection settles.
    m_timers.on(kSelectionTimerId, [this] { m_lists->requestSelectedDetails(); });
    m_timers.on(kListsTimerId, [this] { m_lists->requestList(true); });
    // The owner deletes the window; closing never does.
    setDeleteWhenFinished(false);
    // The unique_ptr members own these panels; a panel that deleted itself on closing would be
    // deleted a second time with the lobby.
    for (auto* panel : std::initializer_list<gui::CWidgetZevazPanel*>{
             m_cashGamesPanel.get(), m_spinAndGoPanel.get(), m_cashierButtonPanel.get()})
        panel->setDeleteWhenFinished(false);
    // The maker is optional. Without it m_giftPanel stays null, which is why later uses test it
    // first.
    if (m_makers.giftPanel)
        m_giftPanel = m_makers.giftPanel();
    logoStatic().setEvents(this);
}

CMainLobbyExtended::~CMainLobbyExtended() {
    // The tab layout is closed while the collaborators and hosts are still alive; members are
    // destroyed only after this body ends.
    m_tabs->closeLayout();
    // The list holds pointers so that deletePanel works on the members themselves and not on
    // copies of the references.
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_gameTypeBanner->place(), &m_roomNotices->messagePanel(), &m_playMoney->infoPanel(),
          &m_userInfoPanel, &m_giftPanel})
        deletePanel(*panel);
}

void CMainLobbyExtended::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) {
    m_commands->onMenuCommand(menu, item, id);
}

void CMainLobbyExtended::makeControls() {
    // Assigning a new table destroys the previous one with all its controls. The constructor calls
    // this twice, and references taken from the first table do not survive the second call.
    m_controls = std::make_unique<CLobbyControls>(kind(), CLobbyControls::Missing::Throws);
    m_controls->makeStatics({std::begin(kExtendedStaticPaths), std::end(kExtendedStaticPaths)});
    m_controls->makeStatics(
        {kPlainTournamentInfoStatics.begin(), kPlainTournamentInfoStatics.end()});
    m_controls->makeButtons({std::begin(kExtendedButtonPaths), std::end(kExtendedButtonPaths)},
                            this);
    m_controls->makeCheckBoxes(
        {std::begin(kExtendedCheckBoxPaths), std::end(kExtendedCheckBoxPaths)}, this);
    // The sink is null on the constructor's first call and the real grid events on the second.
    m_controls->makeGrids({std::begin(kExtendedGridPaths), std::end(kExtendedGridPaths)},
                          m_gridEvents.get());
}

// ---- lifecycle ----

void CMainLobbyExtended::loadLayout() {
    // An exception anywhere in the build ends in the error box. The box runs no loop of its own,
    // so this method returns at once with m_built still false, and the form closes with -1 when
    // the box is answered.
    try {
        CWidgetZevazDialog::loadLayout();
        m_gridEvents->loadCountryFlags();
        scl::IButton& money = m_controls->btn("/btn_play_money");
        // The button stays hidden and serves as the stored play-money choice; a default money type
        // of 'P' checks it.
        money.window().show(false);
        if (dataModel()->currencies().getDefaultMoneyType() == 'P')
            money.setChecked(true);
        // Comes after the check state is set, since the play-money state is applied from that
        // choice.
        m_playMoney->applyState();
        m_tabs->checkDefaultTabs();
        m_lists->resetCounters();
        showSelectedTournamentInfo();
        m_lists->applyUpdateIntervals();
        setTimer(kClockTimerId, 1000, true);
        // The timer first fires after a full second, so the time is written once by hand.
        m_statusStrip->showClock();
    } catch (const std::exception& e) {
        // The program ends on the answer; the unbuilt window handles nothing meanwhile.
        m_boxes.show(*this, scl::CBoxPerCause::EIcon::Error, "build",
                     CStringUtf8(e.what()) + "\n" + getString("common-string.app-will-terminate"),
                     kProductTitle, [this] { closeForm(-1); });
        return;
    }
    // Reached only when the whole build above succeeded.
    m_built = true;
    m_filters->nameFilter().window().show(false);
    m_serverPanes->onConnectionStateChanged(nullptr);
    refresh();
}

void CMainLobbyExtended::rebuildLayout(bool applyScaling) {
    // The tab places and the play-money choice are read before the base class rebuilds the layout;
    // afterwards the old controls can no longer be asked.
    const std::vector<int> places = m_tabs->checkedPlaces();
    const bool playMoney =
        m_controls->has("/btn_play_money") ? m_controls->btn("/btn_play_money").isChecked() : false;
    deletePanel(m_playMoney->infoPanel());
    m_menuBar->clear();
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    m_gridEvents->loadCountryFlags();
    // Tabs and the play-money button are checked first and applied after, so the views are laid
    // out once from the restored choices.
    m_tabs->checkPlaces(places);
    if (m_controls->has("/btn_play_money")) {
        // Hidden as the first load leaves it; only its checked state counts.
        m_controls->btn("/btn_play_money").window().show(false);
        m_controls->btn("/btn_play_money").setChecked(playMoney);
    }
    m_playMoney->applyState();
    m_tabs->applyAfterRebuild();
    if (m_tabs->isTournamentsView())
        if (scl::CGrid* grid = currentGrid(); grid && grid->isCreated())
            grid->clearSelection();
    showSelectedTournamentInfo();
    // Controls created by the rebuild would otherwise lie over panels that stayed open, so visible
    // ones are raised again. Hidden or uncreated panels are left alone.
    for (gui::CWidgetZevazPanel* panel : std::initializer_list<gui::CWidgetZevazPanel*>{
             m_cashGamesPanel.get(), m_spinAndGoPanel.get()})
        if (panel->isCreated() && !panel->isHidden())
            panel->raise();
    // Raised after the cash and spin panels, so these end up on top of them. The message and
    // information panels may be null here.
    for (gui::IZevazPanel* panel :
         {m_giftPanel, m_roomNotices->messagePanel(), m_playMoney->infoPanel()})
        if (panel && panel->panelForm().formWindow()->isCreated() &&
            !panel->panelForm().formWindow()->isHidden())
            panel->panelForm().formWindow()->raise();
}

void CMainLobbyExtended::applyManualResize(bool manualResize) {
    CWidgetZevazDialog::applyManualResize(manualResize);
    if (!manualResize && m_statusBar->isCreated())
        m_statusBar->setSizeGripEnabled(false);
}

int CMainLobbyExtended::barsHeight() const {
    // A missing or invisible menu bar counts as 0: a menu bar of 22 and a status bar of 20 give
    // 42, and 20 remains while the menu bar is hidden.
    int height = m_menuBar->menuWidget() && m_menuBar->menuWidget()->isVisible()
                     ? m_menuBar->menuWidget()->height()
                     : 0;
    if (m_statusBar->isCreated())
        height += m_statusBar->getFrameRect().h;
    return height;
}

void CMainLobbyExtended::formActivated(bool active, bool reason) {
    if (reason)
        flash(false);
    CWidgetZevazDialog::formActivated(active, reason);
    // Each activation lays the tabs out again, after the base class has handled the change.
    if (active)
        m_tabs->relayout();
}

bool CMainLobbyExtended::onKeyPressed(int key, int modifiers) {
    constexpr int kReturn = 0x01000004;
    constexpr int kEnter = 0x01000005;
    constexpr int kKeypad = 0x20000000;
    scl::CGrid* grid = currentGrid();
    // Plain Return and keypad Enter are consumed in the active window even when no grid has the
    // focus, so they never reach the panels or the base class. Return with a modifier such as
    // Shift falls through to them.
    if (((key == kReturn && modifiers == 0) || (key == kEnter && modifiers == kKeypad)) &&
        isActiveWindow()) {
        // Return belongs to the lists: it plays from the focused grid and goes no further.
        if (grid && grid->isCreated() && grid->hasFocus())
            m_gridEvents->playSelected();
        return true;
    }
    // The player's card is asked before the gift panel, and the first one that handles the key
    // ends the search.
    for (gui::IZevazPanel* panel : {m_userInfoPanel, m_giftPanel})
        if (panel && panel->panelForm().formWindow()->isCreated() &&
            panel->panelForm().onKeyPressed(key, modifiers))
            return true;
    return CWidgetZevazDialog::onKeyPressed(key, modifiers);
}

bool CMainLobbyExtended::canClose(int code) {
    return m_account->canClose(code);
}

void CMainLobbyExtended::onClose(int code) {
    // The registration is withdrawn only if this window is the registered one, so closing it
    // cannot clear another lobby's entry.
    if (m_manager.appDialogs().mainWindow() == static_cast<gui::IZevazDialog*>(this))
        m_manager.appDialogs().setMainLobby(nullptr);
    // All timers stop before the panels go, so no tick can run against a window that is half taken
    // down.
    killTimer(kClockTimerId);
    m_lists->stopRefreshTimer();
    killTimer(kSelectionTimerId);
    killTimer(kStatsTimerId);
    m_banners->dropRow();
    m_tabs->closeLayout();
    deletePanel(m_userInfoPanel);
    deletePanel(m_roomNotices->messagePanel());
    deletePanel(m_playMoney->infoPanel());
    // These panels are closed but stay allocated, as the constructor turned off their deletion on
    // finish; the unique_ptr members free them later.
    for (gui::CWidgetZevazPanel* panel : std::initializer_list<gui::CWidgetZevazPanel*>{
             m_cashGamesPanel.get(), m_spinAndGoPanel.get(), m_cashierButtonPanel.get()})
        if (panel->isCreated())
            panel->closeForm(-1);
    // The gift panel is only closed here; the destructor deletes it.
    if (m_giftPanel && m_giftPanel->panelForm().formWindow()->isCreated())
        m_giftPanel->panelForm().closeForm(-1);
    m_gameTypeBanner->remove();
    CWidgetZevazDialog::onClose(code);
    // The lobby is the program's main window: closing it ends the client.
    quitClient();
}

void CMainLobbyExtended::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                               std::int32_t result) {
    // A message or information panel that finishes by itself is forgotten here, before the base
    // bookkeeping, so a later deletePanel does not act on a panel already gone. The cast is needed
    // because the reference holds the panel interface while the argument is a dialog.
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_roomNotices->messagePanel(), &m_playMoney->infoPanel()})
        if (dialog && *panel && dialog == dynamic_cast<gui::IZevazDialog*>(panel->get()))
            *panel = nullptr;
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

void CMainLobbyExtended::WillShowHide(bool show, bool targetIsTopLevel,
                                      gui::IZevazDialog* requester, gui::IZevazDialog* target) {
    // A dialog without an entry counts as 0.
    const auto countOf = [this](gui::IZevazDialog* dialog) {
        const auto found = showHideCounts().find(dialog);
        return found == showHideCounts().end() ? 0u : found->second;
    };
    const unsigned before = countOf(target);
    // The base class updates the counts, so they are read once before and once after this call.
    CWidgetZevazDialog::WillShowHide(show, targetIsTopLevel, requester, target);
    const unsigned after = countOf(target);
    // Only the first show and the last hide of a target go on: 0 to 1 on show and 1 to 0 on hide
    // pass, while 1 to 2 and 2 to 1 return here. Nested requests for one dialog thus freeze and
    // release the banners once.
    if (before == after || (show && before != 0) || (!show && after != 0))
        return;
    // Stays at its default for a hide, where there is no covered area to report.
    scl::CPosition area;
    if (show) {
        auto* window = target ? dynamic_cast<scl::IWindow*>(target) : nullptr;
        if (!window)
            return;
        area = screenRectOf(*window);
    }
    // The same rectangle goes to the game-type banner and the other banners, so both react to the
    // dialog lying over them.
    m_gameTypeBanner->freeze(show, area);
    m_banners->cover(show, {area});
}

}  // namespace Zevaz::forms
