/*
 * Runs the lobby window: builds its controls from the skin, restores the saved tabs, sends clicks
 * and timer ticks to their handlers and takes everything down on close. The constructor makes
 * control objects without windows; loadLayout and createControls give them windows, and m_built
 * then opens the way for refresh. Lists, filters, labels, timers and the player card live in
 * helpers that reach back through small host objects. A rebuild runs createControls again over the
 * same objects, so groups and row layout are filled on the first pass and kept afterwards.
 */
#include "lobby/base/MainLobbyBase.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>

#include <algorithm>
#include <string>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/SimpleAppManager.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TournamentEntries.h"
#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/control/Control.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/base/LobbyPlayerCard.h"
#include "lobby/base/LobbyServerText.h"
#include "lobby/base/MainLobbyBaseHosts.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/JackpotPill.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "lobby/shared/MainWindowClosing.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/shared/SavedTabGroup.h"
#include "lobby/shared/ScreenAreas.h"
#include "lobby/shared/TablePlayerRows.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// makeControls makes one static per path, and the rest of the file finds it again by the same
// path. A label used through m_controls->st must therefore be listed here first.
const char* const kBaseStaticPaths[] = {
    "/st-filter-background",
    "/lbltableslist",
    "/lbltables",
    "/lblcaptables",
    "/lblonline",
    "/lblcaponline",
    "/lblseated",
    "/lblcapseated",
    "/lbltime",
    "/lblcaptime",
    "/player-avatar",
    "/st-player-info-image",
    "/st-avatar-mask",
    "/player-nick",
    "/player-rating-img-label",
    "/player-rating-label",
    "/player-rating-txt",
    "/player-level-label",
    "/player-level-txt",
    "/player-play-money-label",
    "/player-play-money",
    "/player-real-money-label",
    "/player-real-money",
    "/player-custom-money1-label",
    "/player-custom-money1",
    "/player-custom-money2-label",
    "/player-custom-money2",
    "/jackpot-background",
    "/jackpot-label",
};
// The statics whose clicks reach the lobby.
const char* const kBaseClickableStatics[] = {
    "/player-avatar",       "/st-player-info-image", "/player-rating-img-label",
    "/player-rating-label", "/player-rating-txt",    "/player-level-label",
    "/player-level-txt",
};
// The boxes are made from this list and share the window as their listener; onCheckBoxClicked
// tells them apart by control id, not by path.
const char* const kBaseCheckBoxPaths[] = {"/chkhidefull", "/chk-hide-empty", "/chkshowreg",
                                          "/chkhideplaymoney", "/chkusefilter"};
// Matched by index with m_banners: entry i gets control id 10943 + i, so "/banner_info" is 10943
// and "/banner4" is 10947. Reordering the paths changes the ids.
const char* const kBaseBannerPaths[] = {"/banner_info", "/banner1", "/banner2", "/banner3",
                                        "/banner4"};

// A row of tabs: the node that holds them (no node, no tabs), the tabs, the key of its choice.
struct TabRow {
    const char* node;
    const CSavedTabDef* tabs;
    std::size_t count;
    const char* settingsKey;
    const CSavedTabDef* begin() const { return tabs; }
    const CSavedTabDef* end() const { return tabs + count; }
};
// The count comes from the array type, so a tab added to a table needs no second number. The row
// keeps a pointer to the array, which must outlive it, as the constants here do.
template <std::size_t N>
constexpr TabRow rowOf(const char* node, const CSavedTabDef (&tabs)[N], const char* key) {
    return {node, tabs, N, key};
}

// The ids run without a gap from 10967 to 10971 because onButtonClicked routes the row by that
// range; a tab with an id outside it would not reach selectScheduledType.
const CSavedTabDef kScheduledTabs[] = {
    {"/scheduled_type_tabs/all", 10967, "dlg.mainlobby.btn-scheduled-type-all"},
    {"/scheduled_type_tabs/regular", 10968, "dlg.mainlobby.btn-scheduled-type-regular"},
    {"/scheduled_type_tabs/freeroll", 10969, "dlg.mainlobby.btn-scheduled-type-freeroll"},
    {"/scheduled_type_tabs/satellite", 10970, "dlg.mainlobby.btn-scheduled-type-satellite"},
    {"/scheduled_type_tabs/special", 10971, "dlg.mainlobby.btn-scheduled-type-special"},
};
// As with the scheduled row, the ids 10990 to 10994 are one range in onButtonClicked, and the
// first tab is the one loadLayout checks when nothing was saved.
const CSavedTabDef kGroupActivityTabs[] = {
    {"/group_activity_tabs/group_activity_all", 10990, "dlg.mainlobby.btn-group-activity-all"},
    {"/group_activity_tabs/group_activity_1", 10991, "dlg.mainlobby.btn-group-activity-1"},
    {"/group_activity_tabs/group_activity_2", 10992, "dlg.mainlobby.btn-group-activity-2"},
    {"/group_activity_tabs/group_activity_3", 10993, "dlg.mainlobby.btn-group-activity-3"},
    {"/group_activity_tabs/group_activity_4", 10994, "dlg.mainlobby.btn-group-activity-4"},
};
// loadLayout checks one of these by id from the default money type: 'P' gives 10995, 'R' 10996,
// 'A' 10997 and any other letter 10998.
const CSavedTabDef kMoneyTabs[] = {
    {"/money_type_tabs/play_money", 10995, "dlg.mainlobby.btn-mt-play"},
    {"/money_type_tabs/real_money", 10996, "dlg.mainlobby.btn-mt-real"},
    {"/money_type_tabs/quota_tally_value", 10997, "dlg.mainlobby.btn-mt-qtv"},
    {"/money_type_tabs/all", 10998, "dlg.mainlobby.btn-mt-all"},
};

// The sub-tab rows in binding order; the money row comes after the play-money toggle.
const TabRow kPotRow = rowOf("/pot_type_tabs", kPotTypeTabRow, "Lobby/PotType");
const TabRow kScheduledRow = rowOf("/scheduled_type_tabs", kScheduledTabs, "Lobby/ScheduledType");
const TabRow kSngRow = rowOf("/sng_type_tabs", kSngTypeTabRow, "Lobby/SnGType");
const TabRow kSpecialRow =
    rowOf("/special_tourn_type_tabs", kSpecialTournTypeTabRow, "Lobby/SpecialTournType");
const TabRow kStakesRow = rowOf("/stakes_tabs", kStakesTabRow, "Lobby/Stakes");
const TabRow kGroupActivityRow =
    rowOf("/group_activity_tabs", kGroupActivityTabs, "Lobby/GroupActivity");
const TabRow kMoneyRow = rowOf("/money_type_tabs", kMoneyTabs, "Lobby/MoneyType");
// makeControls walks this list to make the button objects, so a new row must be entered here as
// well as bound in createTabRows; otherwise its buttons are not there to bind.
const TabRow* const kAllRows[] = {&kPotRow,    &kScheduledRow,     &kSngRow,  &kSpecialRow,
                                  &kStakesRow, &kGroupActivityRow, &kMoneyRow};

// The custom money tab: under its own name, failing that under the older "qtv_money".
CStringUtf8 moneyButtonNode(const gui::CResLoader& loader, const CStringUtf8& layoutPath,
                            const CSavedTabDef& button) {
    // Just the skin node changes; the button object stays filed under button.path. For id 10997
    // without its own node the answer is "/money_type_tabs/qtv_money", still relative to the
    // layout, and the caller adds the layout path.
    const CStringUtf8 path = button.path;
    if (button.id == 10997 && !loader.hasNode(layoutPath + path))
        return CStringUtf8(kMoneyRow.node) + "/qtv_money";
    return path;
}

}  // namespace

// The hosts' questions of the manager, answered here where the manager is known.
std::vector<std::uint32_t> CMainLobbyBase::ListsHost::seatedTableIds() const {
    // A lobby running without a manager has no table windows to ask and answers with an empty
    // list.
    return m_lobby.m_manager ? m_lobby.m_manager->tableWindows().seatedTableIds(false)
                             : std::vector<std::uint32_t>();
}

CStringUtf8 CMainLobbyBase::PlayerCardHost::avatarFolder() const {
    return m_lobby.m_manager ? m_lobby.m_manager->appDataFolderPath() : CStringUtf8();
}

// The order of the steps is binding. Controls come first, since the jackpot pill takes references
// to two of them; each host is made before the helper that receives it; and the page filters exist
// before the lists, which are given a reference to them.
CMainLobbyBase::CMainLobbyBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_nameFilter(scl::IEdit::create(kind(), this)),
      m_chatWindow(scl::IRichEdit::create(kind(), this)) {
    makeControls();
    m_pageFiltersHost = std::make_unique<PageFiltersHost>(*this);
    m_pageFilters =
        std::make_unique<CLobbyPageFilters>(*m_pageFiltersHost, dataModel->currencies(),
                                            dataModel->tournamentsStore(), dataModel->account());
    m_listsHost = std::make_unique<ListsHost>(*this);
    m_lists = std::make_unique<CLobbyBaseLists>(
        *m_listsHost,
        CLobbyListSources{*dataModel, dataModel->serverManager(), dataModel->serverInfos(),
                          dataModel->tablesStore(), dataModel->tournamentsStore(),
                          dataModel->lobbyRequests(), dataModel->tournamentRequests(),
                          dataModel->tableRequests()},
        *m_pageFilters);
    m_labelsHost = std::make_unique<LabelsHost>(*this);
    m_statusStrip = std::make_unique<CLobbyStatusStrip>(
        *m_labelsHost, *dataModel, *this, CLobbyStatusStrip::Wording::kFigureBesideCaption);
    m_timersHost = std::make_unique<TimersHost>(*this);
    m_timers = std::make_unique<CLobbyRefreshTimers>(*m_timersHost, dataModel->clientConfig());
    m_serverText = std::make_unique<CLobbyServerText>(*this, *this);
    m_playerCardHost = std::make_unique<PlayerCardHost>(*this);
    m_playerCard =
        std::make_unique<CLobbyPlayerCard>(*m_playerCardHost, *this, *this, *dataModel,
                                           dataModel->account(), dataModel->accountQueries());
    m_jackpot = std::make_unique<CJackpotPill>(m_controls->st("/jackpot-label"),
                                               m_controls->st("/jackpot-background"));
    // Like the main lobby, the window belongs to whoever made it; closing never deletes it.
    setDeleteWhenFinished(false);
    // The known bar keys are entered with null, so toggleBar gives null both for a bar not made
    // yet and for a key outside this set.
    for (const int key : {-1, 4, 13, 17, 24})
        m_bars[key] = nullptr;
}

// Covers a window destroyed without having been closed. After onClose the bars are already null
// and the loop passes over them. The body runs before the members are destroyed, so the helpers
// still exist while panels and entries go.
CMainLobbyBase::~CMainLobbyBase() {
    for (auto& [key, bar] : m_bars)
        if (bar) {
            // release hands the panel over to deletePanel; leaving it in the unique_ptr as well
            // would delete it twice.
            gui::IZevazPanel* panel = bar.release();
            deletePanel(panel);
        }
    m_serverText->close();
    m_entries.clear();
}

// Makes objects, not windows: until the create methods find a node, a control exists but is not
// created, which is why other code asks has() or isCreated() before touching a window.
void CMainLobbyBase::makeControls() {
    m_controls = std::make_unique<CLobbyControls>(kind(), CLobbyControls::Missing::Throws);
    m_controls->makeStatics({std::begin(kBaseStaticPaths), std::end(kBaseStaticPaths)});
    for (const char* path : kBaseClickableStatics)
        m_controls->st(path).setEvents(this);
    m_controls->makeCheckBoxes({std::begin(kBaseCheckBoxPaths), std::end(kBaseCheckBoxPaths)},
                               this);
    std::vector<std::string> buttons{"/btn_filter", "/btn_play_money", "/btn_cashier", "/btn_login",
                                     "/btn_logout"};
    // Buttons of rows the skin may lack are made too, because the groups are filled with the full
    // rows whatever the skin shows.
    for (const TabRow* row : kAllRows)
        for (const CSavedTabDef& button : *row)
            buttons.push_back(button.path);
    m_controls->makeButtons(buttons, this);
    // These buttons have no path; they are kept by index. createControls puts raw pointers to them
    // into the game-type group, so the objects must stay in place while the group is in use.
    for (int i = 0; i < kGameTypeButtonCount; ++i)
        m_gameTypeButtons.push_back(scl::IButton::create(kind(), this));
    for (auto& banner : m_banners)
        banner = std::make_unique<scl::CWidgetBanner>();
}

// Null means no bar for the key, so the caller has to check the answer.
CToggledControlsBarPanel* CMainLobbyBase::toggleBar(int key) const {
    const auto found = m_bars.find(key);
    return found == m_bars.end() ? nullptr : found->second.get();
}

// The two banners of the container come first, then the lobby's own in index order. WillShowHide
// walks this list, so a banner left out would not be frozen under a dialog.
std::vector<scl::IBanner*> CMainLobbyBase::banners() const {
    std::vector<scl::IBanner*> all{firstBanner(), secondBanner()};
    for (const auto& banner : m_banners)
        all.push_back(banner.get());
    return all;
}

bool CMainLobbyBase::withCountMode() const {
    return hasString(kWithCountKey);
}

// The root of the lobby's nodes in the skin; the phone layout has a tree of its own, and both must
// hold the nodes that are created without a catch.
CStringUtf8 CMainLobbyBase::getLayoutPath() const {
    return cc::isPhoneLayout() ? "/mainlobby_xphone" : "/mainlobby";
}

bool CMainLobbyBase::hasAppServer() {
    return dataModel()->serverManager().findAppServer() != nullptr;
}

bool CMainLobbyBase::isGameServerState(std::int32_t state) {
    return dataModel()->serverInfos().getFirstGameServer().connectionState == state;
}

// ---- build ----

void CMainLobbyBase::loadLayout() {
    // The try spans the whole first build, so a required node missing from the skin ends in one
    // error box instead of a half-filled window in use.
    try {
        CWidgetZevazDialog::loadLayout();
        const std::int32_t moneyType = dataModel()->currencies().getDefaultMoneyType();
        // A checked tab, such as one restored from the settings, wins; the default money type
        // decides just when the row has a live button and none is checked.
        if (moneyTypeGroup().hasLiveButton() && !moneyTypeGroup().checkedButton()) {
            const int id = moneyType == 'A'   ? 10997
                           : moneyType == 'P' ? 10995
                           : moneyType == 'R' ? 10996
                                              : 10998;
            moneyTypeGroup().checkById(id);
        }
        // The tabs are hidden after one has been checked, so the group keeps its choice although
        // the row is not seen. The play-money button is hidden the same way.
        for (const CSavedTabDef& button : kMoneyRow)
            if (m_controls->has(button.path))
                m_controls->btn(button.path).window().show(false);
        if (m_controls->has("/btn_play_money"))
            m_controls->btn("/btn_play_money").window().show(false);
        if (moneyType == 'R')
            togglePlayMoney();
        // A row without a checked tab starts on "all"; stakes and group activity even when
        // the skin shows none of their buttons.
        const std::pair<scl::CButtonsGroup*, bool> rows[] = {
            {&potTypeGroup(), true}, {&scheduledTypeGroup(), true},
            {&sngTypeGroup(), true}, {&specialTournTypeGroup(), true},
            {&stakesGroup(), false}, {&groupActivityGroup(), false},
        };
        // Three things skip a row: an empty group, a tab already checked, and, for the first four
        // rows, no live button. Stakes and group activity pass without one, so code reading their
        // choice does not depend on the skin.
        for (const auto& [group, needsLive] : rows)
            if ((!needsLive || group->hasLiveButton()) && !group->checkedButton() &&
                !group->isEmpty()) {
                if (needsLive) {
                    // The pot row has its "all" tab at index 3 and the other rows at index 0, so
                    // changing the order of the pot tabs means changing this number.
                    group->checkByIndex(group == &potTypeGroup() ? 3 : 0);
                } else {
                    // checkByIndex passes over uncreated buttons; the "all" tab is marked.
                    group->checkByIndex(0);
                }
            }
        updateAccountInfo();
        m_timers->applyIntervals();
        // The clock is also drawn once right below, as the first tick comes only after the
        // interval of 1000.
        setTimer(kClockTimerId, 1000, true);
        m_statusStrip->showClock();
        // The name filter is optional in the skin, hence the test. It starts hidden and takes at
        // most 30 characters.
        if (m_nameFilter->window().isCreated()) {
            m_nameFilter->window().show(false);
            m_nameFilter->setMaxLength(30);
        }
    } catch (const std::exception& e) {
        // The program ends on the answer; the unbuilt window handles nothing meanwhile.
        m_boxes.show(*this, scl::CBoxPerCause::EIcon::Error, "build",
                     CStringUtf8(e.what()) + "\n" + getString("common-string.app-will-terminate"),
                     kProductTitle, [this] { closeForm(-1); });
        // m_built stays false on this path, so refresh stops after its base call and the closing
        // code -1 passes canClose without a question.
        return;
    }
    // Set before the two calls below, because refresh does its work only in a built window; they
    // bring the fresh controls to the present connection and session state.
    m_built = true;
    onConnectionStateChanged(nullptr);
    refresh();
}

// Runs for the first build and again for every rebuild. Rows and game-type buttons need their
// windows before closeCreateControls restores the choices and lays the rows out.
void CMainLobbyBase::createControls() {
    createFilterArea();
    createTabRows();
    // Game-type tabs.
    std::map<int, bool> barStates;
    // barStates is filled here and read by createGameTypeButtons, so the bars have to come before
    // the buttons.
    createGameTypeTabBars(barStates);
    // Groups already in the row layout mean an earlier pass built it. The answer is taken before
    // buildTabRowLayout runs and then kept, as asking again later could take a first build for a
    // rebuild.
    const bool rebuild = !m_rows.layout().groups().empty();
    if (!rebuild)
        buildTabRowLayout();
    std::map<int, CGameTypeButtonEntry*> top;
    createGameTypeButtons(top, rebuild, barStates);
    // Filled once: on a rebuild the group already holds the same button objects, and adding them
    // again would enter them twice.
    if (gameTypeGroup().isEmpty()) {
        std::vector<scl::IButton*> list;
        for (const auto& button : m_gameTypeButtons)
            list.push_back(button.get());
        // addButtons receives a bare pointer without a count, so a null entry marks the end of the
        // list.
        list.push_back(nullptr);
        gameTypeGroup().addButtons(list.data());
    }
    createAccountArea();
    createBannersAndChat();
    closeCreateControls(top, rebuild);
}

// Mixes optional and required controls. Those inside a try are left out quietly when the skin has
// no node for them; the counters at the end have no try, and a missing one ends the build.
void CMainLobbyBase::createFilterArea() {
    gui::CResLoader& loader = getResLoader();
    const struct {
        const char* path;
        int id;
        const char* key;
    } quick[] = {{"/chkhidefull", 10820, "dlg.mainlobby.chkhidefull"},
                 {"/chk-hide-empty", 10821, "dlg.mainlobby.chk-hide-empty"},
                 {"/chkshowreg", 10822, "dlg.mainlobby.chkshowreg"},
                 {"/chkhideplaymoney", 10986, "dlg.mainlobby.chkhideplaymoney"}};
    // Each box has its own try, so a skin without one still gets the rest. They are created
    // hidden, and the text is set inside the try because it needs the window.
    for (const auto& box : quick) {
        try {
            loader.createCheckBox(this, box.id, nodePath(box.path), scl::kFlagHidden, {},
                                  &m_controls->chk(box.path));
            m_controls->chk(box.path).window().setText(getString(box.key));
        } catch (const kel::base::xml::EXmlException&) {
        }
    }
    try {
        loader.createStatic(this, -1, nodePath("/st-filter-background"), 0, {},
                            &m_controls->st("/st-filter-background"));
    } catch (const kel::base::xml::EXmlException&) {
    }
    // The use-filter box and the filter button exist together or not at all.
    try {
        loader.createCheckBox(this, kUseFilterId, nodePath("/chkusefilter"), 0, {},
                              &m_controls->chk("/chkusefilter"));
        m_controls->chk("/chkusefilter").window().setText(getString("dlg.mainlobby.chkusefilter"));
        m_controls->chk("/chkusefilter")
            .control()
            .setToolTip(getString("dlg.mainlobby.chkusefilter.tooltip"));
        // The inner try handles a skin with the box but no button: the box, already created, is
        // destroyed again. Without the box, control jumps past the button altogether, so neither
        // half of the pair is left alone.
        try {
            loader.createButton(this, kFilterButtonId, nodePath("/btn_filter"), kLobbyButtonStyle,
                                {}, &m_controls->btn("/btn_filter"));
            m_controls->btn("/btn_filter").window().setText(getString("dlg.mainlobby.btn-filter"));
            m_controls->btn("/btn_filter")
                .control()
                .setToolTip(getString("dlg.mainlobby.btn-filter.tooltip"));
        } catch (const kel::base::xml::EXmlException&) {
            m_controls->chk("/chkusefilter").window().destroyWindow();
        }
    } catch (const kel::base::xml::EXmlException&) {
    }
    // The placeholder is set in the same try, so it is skipped together with a missing edit.
    try {
        loader.createEdit(this, kNameFilterId, nodePath("/edt_name_filter"), 0, {},
                          m_nameFilter.get());
        m_nameFilter->setPlaceholderText(getString("dlg.mainlobby.edt-name-filter"));
    } catch (const kel::base::xml::EXmlException&) {
    }
    try {
        loader.createStatic(this, -1, nodePath("/lbltableslist"), 0, {},
                            &m_controls->st("/lbltableslist"));
    } catch (const kel::base::xml::EXmlException&) {
    }
    // The counters and their captions are required.
    const struct {
        // Captions have a text key. The figures have null there and stay without text here, since
        // their values are filled in later.
        const char* path;
        int id;
        const char* key;
    } counters[] = {
        {"/lbltables", 10816, nullptr}, {"/lblcaptables", 10812, "dlg.mainlobby.lblcaptables"},
        {"/lblonline", 10817, nullptr}, {"/lblcaponline", 10813, "dlg.mainlobby.lblcaponline"},
        {"/lblseated", 10818, nullptr}, {"/lblcapseated", 10814, "dlg.mainlobby.lblcapseated"},
        {"/lbltime", 10819, nullptr},   {"/lblcaptime", 10815, "dlg.mainlobby.lblcaptime"}};
    for (const auto& label : counters) {
        loader.createStatic(this, label.id, nodePath(label.path), 0, {},
                            &m_controls->st(label.path));
        if (label.key)
            m_controls->st(label.path).window().setText(getString(label.key));
    }
}

void CMainLobbyBase::createTabRows() {
    gui::CResLoader& loader = getResLoader();
    // Binds one row: buttons are created if the skin has the row's node, and the group is filled
    // either way. Within a row that is present each tab is required, since no exception is caught
    // here.
    const auto bindRow = [&](const TabRow& row, scl::CButtonsGroup& group) {
        const bool shown = loader.hasNode(nodePath(row.node));
        std::vector<scl::IButton*> list;
        for (const CSavedTabDef& button : row) {
            scl::IButton& b = m_controls->btn(button.path);
            // Every tab enters the list, even uncreated, so a tab's index in the group equals its
            // place in the table and the fixed indexes in loadLayout hold for any skin.
            list.push_back(&b);
            if (!shown)
                continue;
            // The money row is recognised by its address, so bindRow must be given the constant
            // itself and not a copy.
            const CStringUtf8 path = &row == &kMoneyRow
                                         ? moneyButtonNode(loader, getLayoutPath(), button)
                                         : CStringUtf8(button.path);
            loader.createButton(this, button.id, nodePath(path), kLobbyButtonStyle, {}, &b);
            b.window().setText(getString(button.textKey));
        }
        // Comes after the loop, when the buttons that will exist have their windows and the list
        // is complete; the settings key ties the group to its saved choice.
        fillSavedTabGroupOnce(group, list, row.settingsKey, false);
    };
    bindRow(kPotRow, potTypeGroup());
    bindRow(kScheduledRow, scheduledTypeGroup());
    bindRow(kSngRow, sngTypeGroup());
    bindRow(kSpecialRow, specialTournTypeGroup());
    bindRow(kStakesRow, stakesGroup());
    bindRow(kGroupActivityRow, groupActivityGroup());
    // The toggle is optional. Its font color is noted while the button is fresh from the skin,
    // before any later state can change it.
    try {
        loader.createButton(this, kPlayMoneyButtonId, nodePath("/btn_play_money"),
                            kLobbyButtonStyle, {}, &m_controls->btn("/btn_play_money"));
        m_controls->btn("/btn_play_money")
            .window()
            .setText(getString("dlg.mainlobby.btn-play-money"));
        m_playMoneyColor = m_controls->btn("/btn_play_money").window().font().color();
    } catch (const kel::base::xml::EXmlException&) {
    }
    bindRow(kMoneyRow, moneyTypeGroup());
}

// The three buttons are created without a catch, so the skin must have them. The player card
// creates its own controls afterwards.
void CMainLobbyBase::createAccountArea() {
    gui::CResLoader& loader = getResLoader();
    const struct {
        const char* path;
        int id;
        const char* key;
    } buttons[] = {{"/btn_cashier", kCashierButtonId, "dlg.mainlobby.btn-cashier"},
                   {"/btn_login", kLoginButtonId, "dlg.mainlobby.btn-login"},
                   {"/btn_logout", kLogoutButtonId, "dlg.mainlobby.btn-logout"}};
    for (const auto& b : buttons) {
        loader.createButton(this, b.id, nodePath(b.path), kLobbyButtonStyle, {},
                            &m_controls->btn(b.path));
        m_controls->btn(b.path).window().setText(getString(b.key));
    }
    m_playerCard->createControls();
}

void CMainLobbyBase::createBannersAndChat() {
    gui::CResLoader& loader = getResLoader();
    createFirstBanner(*this, 10941, nodePath("/banner_one"));
    createSecondBanner(*this, 10942, nodePath("/banner_two"));
    // m_banners must not be longer than the five entries of kBaseBannerPaths, which is read with
    // the same index. A banner missing from the skin is skipped by itself and the loop goes on.
    for (std::size_t i = 0; i < m_banners.size(); ++i) {
        try {
            loader.createBanner(this, 10943 + static_cast<int>(i), nodePath(kBaseBannerPaths[i]), 0,
                                m_banners[i].get());
            gui::initBanner(*m_banners[i], dataModel());
        } catch (const kel::base::xml::EXmlException&) {
        }
    }
    loader.createStatic(this, 10952, nodePath("/jackpot-background"), 0, {},
                        &m_controls->st("/jackpot-background"));
    loader.createStatic(this, 10953, nodePath("/jackpot-label"), 0, {},
                        &m_controls->st("/jackpot-label"));
    // Called once both jackpot statics have windows; the pill was given references to them in the
    // constructor, when they had none.
    m_jackpot->placed();
    createLobbyChatBox(loader, this, nodePath("/chatwindow"), *m_chatWindow);
    // A rebuilt layout keeps the server's message that is shown.
    m_serverText->placeAgain();
}

// The last step of both passes. top holds the game-type buttons by key and rebuild says which pass
// this is: a first build restores the saved tabs, a rebuild leaves the choice to rebuildLayout.
void CMainLobbyBase::closeCreateControls(const std::map<int, CGameTypeButtonEntry*>& top,
                                         bool rebuild) {
    CWidgetZevazDialog::createControls();
    if (rebuild) {
        // The controls were made anew, so the layout takes their new positions as its base before
        // the relayout below.
        m_rows.layout().snapshot();
    } else if (!top.empty()) {
        // The map is ordered, so begin() is the button with the smallest key. Its control id
        // stands in when no game type was saved, and the test for an empty map guards this access.
        const int fallback = top.begin()->second->tabButton->window().controlId();
        selectGameType(cc::CAppSettings().getInt("Lobby/GameType", fallback));
        // Finds the created button with the given text key and compares its id with the checked
        // one. A tab the skin does not show gives false, so its sub-tab is not applied.
        const auto checkedIs = [this](const char* key) {
            for (const auto& entry : m_entries)
                if (entry->key == key && entry->tabButton->window().isCreated())
                    return gameTypeGroup().checkedId() == entry->tabButton->window().controlId();
            return false;
        };
        // The saved sub-tab is applied just for the page now open, and after selectGameType, since
        // it narrows the page that call has chosen.
        if (checkedIs("dlg.mainlobby.btn-gt-tourn") && scheduledTypeGroup().checkedButton())
            selectScheduledType(scheduledTypeGroup().checkedId());
        if (checkedIs("dlg.mainlobby.btn-gt-sit-n-go") && sngTypeGroup().checkedButton())
            selectSnGType(sngTypeGroup().checkedId());
    }
    // One relayout after all choices, so the rows shown or hidden above are placed together.
    m_rows.layout().relayout();
    m_playerCard->loadRatingColors();
}

void CMainLobbyBase::createBannerAt(scl::IForm& owner, int id, const CStringUtf8& path,
                                    scl::IBanner& banner) {
    // The base tries to create the banner first; without a window there is nothing to attach to
    // the data model, so initBanner is skipped. The lobby's other banners are initialised in
    // createBannersAndChat.
    CBannerContainer::createBannerAt(owner, id, path, banner);
    if (banner.bannerWindow() && banner.bannerWindow()->isCreated())
        gui::initBanner(banner, dataModel());
}

// ---- refresh ----

void CMainLobbyBase::refresh() {
    CWidgetZevazDialog::refresh();
    // A refresh can arrive before the layout is complete or after a failed build; the base part
    // still runs, the rest needs the controls.
    if (!m_built)
        return;
    cdm::CClientDataModel& model = *dataModel();
    const bool configured = model.isConfigured();
    const bool loggedIn = model.session().loggedIn;
    // One flag drives both buttons, so exactly one of login and logout shows. An unconfigured
    // model counts as not ready: configured false and loggedIn false hide login and show logout.
    const bool readyForLogin = configured && !loggedIn;
    if (m_controls->has("/btn_login")) {
        m_controls->btn("/btn_login").window().show(readyForLogin);
        // A pending request 4 grays the login button and a pending 5 the logout button, which
        // keeps a second click from sending the request again.
        m_controls->btn("/btn_login")
            .window()
            .setEnabled(readyForLogin && !model.pendingRequests().isRequestPending(4, 0));
    }
    if (m_controls->has("/btn_logout")) {
        m_controls->btn("/btn_logout").window().show(!readyForLogin);
        m_controls->btn("/btn_logout")
            .window()
            .setEnabled(!readyForLogin && !model.pendingRequests().isRequestPending(5, 0));
    }
    if (m_controls->has("/btn_cashier"))
        m_controls->btn("/btn_cashier").window().setEnabled(configured);
    if (m_controls->has("/chkusefilter")) {
        // The page may have no filter at all, so null is tested first; the box can be used only
        // while the page's filter is active.
        utils::TTFilter* filter = m_pageFilters->currentFilter();
        m_controls->chk("/chkusefilter").window().setEnabled(filter && filter->isActive());
    }
    showTitle();
    if (m_controls->has("/lbltableslist")) {
        // The count comes from the list the page shows: pages 5 to 8 count tournaments, pages 0 to
        // 4 tables.
        const std::size_t rows = m_tab.isTournamentPage() ? m_lists->tournaments().rowCount()
                                                          : m_lists->tables().rowCount();
        m_controls->st("/lbltableslist")
            .window()
            .setText(getStringWithArg1("dlg.mainlobby.lbltableslist",
                                       CStringUtf8(std::to_string(rows).c_str())));
    }
}

void CMainLobbyBase::showTitle() {
    cdm::CClientDataModel& model = *dataModel();
    CStringUtf8 room = model.clientConfig().brandName();
    // The brand name may be empty, and the title then falls back to the product title. The same
    // name serves alone or as the first argument of the full title.
    if (room.isEmpty())
        room = kProductTitle;
    CStringUtf8 title = room;
    if (model.isConfigured() && model.session().loggedIn) {
        // The player's name is shown as it is: one scan, no placeholders inside it expanded.
        title = formatWithStrings(getString("dlg.mainlobby.fullwindowtitle"), room,
                                  m_playerCard->shownName());
    }
    CStringUtf8 current;
    getText(current);
    // refresh runs often, so the title is written only when it differs from the one on the window.
    if (current != title)
        setText(title);
}

// ---- account ----

void CMainLobbyBase::updateAccountInfo() {
    // loadLayout calls this while m_built is still false; the nick label then stands for the card
    // being there. In a built window the card is updated without that test.
    if (!m_built && !m_controls->has("/player-nick"))
        return;
    m_playerCard->update();
}

void CMainLobbyBase::registerTournamentEntries(const CTournamentInfoEx& tournament,
                                               const std::vector<CGrantTicketInfo>& tickets,
                                               std::uint32_t count, bool convert,
                                               const cdm::CCurrencyExchangeRateInfoEx& rate) {
    // The entries belong to the manager, so without one the call does nothing. The rate is passed
    // on as its three separate fields.
    if (m_manager)
        cc::registerTournamentEntries(m_manager->tournaments(), this, tournament, tickets, count,
                                      convert, rate.cf, rate.er, rate.prec);
}

// ---- frame events ----

void CMainLobbyBase::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    // Both ends of a range belong to it and the first match wins. Id 10969, for example, lies in
    // 10967 to 10971 and calls selectScheduledType(10969). The handler gets the id, so tabs of a
    // row need no case of their own.
    const struct {
        int first;
        int last;
        void (CMainLobbyBase::*operation)(int);
    } ranges[] = {
        {kFirstGameTypeId, kLastGameTypeId, &CMainLobbyBase::onGameTypeButtonChosen},
        {10995, 10996, &CMainLobbyBase::selectMoneyType},
        {10929, 10932, &CMainLobbyBase::selectPotType},
        {10967, 10971, &CMainLobbyBase::selectScheduledType},
        {10972, 10977, &CMainLobbyBase::selectSnGType},
        {10978, 10981, &CMainLobbyBase::selectSpecialTournType},
        {10958, 10962, &CMainLobbyBase::selectStakes},
        {10990, 10994, &CMainLobbyBase::selectGroupActivity},
    };
    for (const auto& range : ranges)
        if (id >= range.first && id <= range.last) {
            (this->*range.operation)(id);
            return;
        }
    switch (id) {
        case 10440:
            onShopActionBlocked();
            return;
        // Has a case of its own so that the click is ignored instead of reaching the message box
        // under default.
        case 10806:
            return;
        case kFilterButtonId:
            showViewFilterDialog();
            return;
        case kPlayMoneyButtonId:
            togglePlayMoney();
            return;
        case 10966:
            showLuckySpin();
            return;
        case kLoginButtonId:
            showLoginDialog();
            return;
        case kCashierButtonId:
            showCashier();
            return;
        case kLogoutButtonId:
            logout();
            return;
        default: {
            // A button without a handler shows its own text in a box. The cause contains the
            // control id, so boxes of different buttons count as different causes.
            CStringUtf8 text;
            button->window().getText(text);
            m_boxes.show(*this, scl::CBoxPerCause::EIcon::Information,
                         "button " + std::to_string(button->window().controlId()), text,
                         kProductTitle);
            return;
        }
    }
}

void CMainLobbyBase::onCheckBoxClicked(scl::ICheckBox* box) {
    // The four quick filters share one handler, which is not told which box changed and has to
    // read their states itself. The use-filter box goes its own way.
    switch (box->window().controlId()) {
        case 10820:
        case 10821:
        case 10822:
        case 10986:
            onQuickFilterToggled();
            break;
        case kUseFilterId:
            onUseFilterToggled();
            break;
        default:
            break;
    }
}

void CMainLobbyBase::onEditTextChanged(scl::IEdit* edit) {
    // Other edits of the window report here too, so the id is tested before the lists are filtered
    // again.
    if (edit->window().controlId() == kNameFilterId)
        refilterLists();
}

void CMainLobbyBase::onStaticClicked(scl::IStatic* control) {
    // The control is compared by address. The rating and level labels report their clicks here as
    // well, but just the avatar and the info image open the manager.
    if (control == &m_controls->st("/player-avatar") ||
        control == &m_controls->st("/st-player-info-image"))
        showAvatarManager();
}

void CMainLobbyBase::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                           std::int32_t result) {
    // The server text drops its panel before the base handles the closing, so no reference to a
    // closed dialog stays behind.
    m_serverText->forget(dialog);
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

void CMainLobbyBase::onTimer(scl::CTimer* timer) {
    // One callback serves the lobby's timers, told apart by id. The base gets each tick as well,
    // including those handled here, so timers of its own keep working.
    switch (timer->id()) {
        case kClockTimerId:
            m_statusStrip->showClock();
            break;
        case kStatsTimerId:
            dataModel()->lobbyRequests().requestLobbyState(this);
            break;
        case kListTimerId:
            m_lists->request(true);
            break;
        default:
            break;
    }
    CWidgetZevazDialog::onTimer(timer);
}

// Negative codes close without a question, which the failed build relies on with closeForm(-1).
// Without a manager the question is asked but there are no other dialogs to close.
bool CMainLobbyBase::canClose(int code) {
    if (code < 0)
        return true;
    if (!m_manager)
        return confirmClose(true, false);
    // The && keeps the order: the other dialogs are closed only after a yes, and the lobby stays
    // open when one of them refuses.
    return mayCloseLobby([this](bool ask) {
        return confirmClose(ask, false) && m_manager->appDialogs().closeAllDialogs();
    });
}

// Timers stop first so that no tick meets a window being taken down. Then the panels go, then the
// base closes, and the program ends last.
void CMainLobbyBase::onClose(int code) {
    killTimer(kClockTimerId);
    m_timers->stopListTimer();
    m_timers->stopStats();
    for (auto& [key, bar] : m_bars)
        if (bar) {
            // The map entry is left null, so toggleBar gives null from here on and the destructor
            // finds nothing to delete a second time.
            gui::IZevazPanel* panel = bar.release();
            deletePanel(panel);
        }
    m_serverText->close();
    // Asked before the base closes the window and kept in a local, since the answer is needed
    // afterwards. The cast gives the pointer the type mainWindow() returns for the comparison.
    const bool mainWindow =
        m_manager && m_manager->appDialogs().mainWindow() == static_cast<gui::IZevazDialog*>(this);
    CWidgetZevazDialog::onClose(code);
    // As the program's main window its close ends the program; a lobby opened beside it (a
    // test's window) must not stop the event loops of the others.
    if (mainWindow) {
        // The manager gives up its pointer to this window before the quit, so shutdown code does
        // not find a closed lobby there.
        m_manager->appDialogs().setMainLobby(nullptr);
        QCoreApplication::quit();
    }
}

void CMainLobbyBase::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CWidgetZevazDialog::onResized(oldSize, newSize);
    // The base has placed the controls for the new size, so their positions are recorded anew
    // before the rows are stacked. Relayout alone would work from positions of the old size.
    m_rows.layout().snapshot();
    m_rows.layout().relayout();
}

void CMainLobbyBase::formActivated(bool active, bool reason) {
    // The window stops flashing when reason is set, whether it is being activated or not; the rows
    // are laid out again only on activation.
    if (reason)
        flash(false);
    CWidgetZevazDialog::formActivated(active, reason);
    if (active)
        m_rows.layout().relayout();
}

// ---- rebuild and related dialogs ----

void CMainLobbyBase::rebuildLayout(bool applyScaling) {
    // The base call makes the controls anew, so the checked tabs are noted before it and checked
    // again after it.
    const std::vector<int> saved = checkedPlaces();
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    checkPlaces(saved);
    // The new controls start as in a fresh build, so a lobby that had left play money goes through
    // the toggle again. The flag is put back to true first, so the toggle starts from that state.
    if (!m_playMoney) {
        m_playMoney = true;
        togglePlayMoney();
    }
    updateAccountInfo();
    applyGameTypeSelection();
    // closeCreateControls selects no game type on a rebuild, so it is done here, once checkPlaces
    // has restored the tab whose id is read.
    selectGameType(gameTypeGroup().checkedId());
    // Comes last, as the controls made above would otherwise lie over the server's text.
    m_serverText->raise();
}

// Freezes banners lying under a dialog that appears and thaws them when it goes. The base keeps a
// count of show requests for each dialog, and comparing the count before and after its call tells
// whether this one changed anything.
void CMainLobbyBase::WillShowHide(bool show, bool targetIsTopLevel, gui::IZevazDialog* requester,
                                  gui::IZevazDialog* target) {
    const auto countOf = [this](gui::IZevazDialog* dialog) {
        const auto found = showHideCounts().find(dialog);
        // A dialog without an entry counts as 0, so the first show and the removal of the last
        // entry compare like any other change.
        return found == showHideCounts().end() ? 0u : found->second;
    };
    const unsigned before = countOf(target);
    CWidgetZevazDialog::WillShowHide(show, targetIsTopLevel, requester, target);
    const unsigned after = countOf(target);
    // Only the first show and the last hide go on. Counts 0 to 1 on a show pass, 1 to 2 do not; on
    // a hide 1 to 0 passes, 2 to 1 does not.
    if (before == after || (show && before != 0) || (!show && after != 0))
        return;
    // The area is needed for a show only and stays empty for a hide, which thaws each created
    // banner without testing for overlap.
    const scl::CPosition area = show && target ? dialogScreenRect(*target) : scl::CPosition();
    for (scl::IBanner* banner : banners()) {
        scl::IWindow* window = banner ? banner->bannerWindow() : nullptr;
        // The skin may lack a banner, so both a missing window and one not created are passed
        // over.
        if (!window || !window->isCreated())
            continue;
        if (!show)
            banner->freeze(false);
        else if (windowOverlaps(*window, area))
            banner->freeze(true);
    }
}

}  // namespace Zevaz::forms
