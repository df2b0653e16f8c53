// The extended lobby's form build: every control bound to its node under "/mainlobby", the
// game-type rows with their bars, the layout sections, the side controls and the menu bar.

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <string>

#include "app/manager/AppManager.h"
#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "controls/control/Control.h"
#include "datamodel/model/ClientDataModel.h"
#include "lobby/account/CashierButtonPanel.h"
#include "lobby/account/UserInfoPanel.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/ExtendedMenuCommands.h"
#include "lobby/extended/ExtendedPlayMoney.h"
#include "lobby/extended/ExtendedRoomNotices.h"
#include "lobby/extended/ExtendedServerPanes.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/SavedTabGroup.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "lobby/spingo/SpinAndGoMainPanel.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;
using kel::base::xml::EXmlException;

namespace {

constexpr std::uint32_t kCheckedTab = 0x102B;

const CSavedTabDef kExtendedPotTypeTabs[] = {
    {"/pot_type_tabs/fixed", 10929, "dlg.mainlobby.btn-pot-type-fixed"},
    {"/pot_type_tabs/pot_limit", 10930, "dlg.mainlobby.btn-pot-type-pot-limit"},
    {"/pot_type_tabs/unlimited", 10931, "dlg.mainlobby.btn-pot-type-unlimited"},
    {"/pot_type_tabs/all", 10932, "dlg.mainlobby.btn-pot-type-all"},
};
const CSavedTabDef kExtendedScheduledTypeTabs[] = {
    {"/scheduled_type_tabs/all", 10969, "dlg.mainlobby.btn-scheduled-type-all"},
    {"/scheduled_type_tabs/regular", 10970, "dlg.mainlobby.btn-scheduled-type-regular"},
    {"/scheduled_type_tabs/freeroll", 10971, "dlg.mainlobby.btn-scheduled-type-freeroll"},
    {"/scheduled_type_tabs/sit_and_go", 10972, "dlg.mainlobby.btn-scheduled-type-sit-and-go"},
    {"/scheduled_type_tabs/satellite", 10973, "dlg.mainlobby.btn-scheduled-type-satellite"},
    {"/scheduled_type_tabs/special", 10974, "dlg.mainlobby.btn-scheduled-type-special"},
};
const CSavedTabDef kExtendedSngTypeTabs[] = {
    {"/sng_type_tabs/all", 10975, "dlg.mainlobby.btn-sng-type-all"},
    {"/sng_type_tabs/single_table", 10976, "dlg.mainlobby.btn-sng-type-single-table"},
    {"/sng_type_tabs/multiple_tables", 10977, "dlg.mainlobby.btn-sng-type-multiple-tables"},
    {"/sng_type_tabs/heads_up", 10978, "dlg.mainlobby.btn-sng-type-heads-up"},
    {"/sng_type_tabs/satellite", 10979, "dlg.mainlobby.btn-sng-type-satellite"},
    {"/sng_type_tabs/special", 10980, "dlg.mainlobby.btn-sng-type-special"},
};
const CSavedTabDef kExtendedSpecialTournTypeTabs[] = {
    {"/special_tourn_type_tabs/all", 10981, "dlg.mainlobby.btn-special-tourn-type.all"},
    {"/special_tourn_type_tabs/pro_duel", 10982, "dlg.mainlobby.btn-special-tourn-type.pro-duel"},
    {"/special_tourn_type_tabs/super_pro_battle", 10983,
     "dlg.mainlobby.btn-special-tourn-type.super-pro-battle"},
};
const CSavedTabDef kExtendedStakesTabs[] = {
    {"/stakes_tabs/all", 10960, "dlg.mainlobby.btn-stakes-all"},
    {"/stakes_tabs/high", 10961, "dlg.mainlobby.btn-stakes-high"},
    {"/stakes_tabs/medium", 10962, "dlg.mainlobby.btn-stakes-medium"},
    {"/stakes_tabs/low", 10963, "dlg.mainlobby.btn-stakes-low"},
    {"/stakes_tabs/micro", 10964, "dlg.mainlobby.btn-stakes-micro"},
};
const CSavedTabDef kCashGamesTypeTabs[] = {
    {"/cash_games_type_tabs/holdem", 10992, "dlg.mainlobby.btn-cash-games-type-holdem"},
    {"/cash_games_type_tabs/omaha", 10993, "dlg.mainlobby.btn-cash-games-type-omaha"},
    {"/cash_games_type_tabs/chinese", 10994, "dlg.mainlobby.btn-cash-games-type-chinese"},
    {"/cash_games_type_tabs/other", 10995, "dlg.mainlobby.btn-cash-games-type-other"},
};
const char* const kTableKindStatics[] = {"/st_holdem_tables", "/st_omaha_tables",
                                         "/st_chinese_tables", "/st_other_tables"};

struct ExtendedGridDef {
    const char* path;
    int id;
    const char* headerPrefix;
};
const ExtendedGridDef kExtendedGrids[] = {
    {"/game-tables-grid", 10933, "dlg.mainlobby.game-tables-grid.hdr."},
    {"/game-tables-chinese-grid", 10934, "dlg.mainlobby.game-tables-chinese-grid.hdr."},
    {"/game-tables-chinese-openface-grid", 10935, "dlg.mainlobby.game-tables-chinese-grid.hdr."},
    {"/game-table-info-grid", 10936, "dlg.mainlobby.game-table-info-grid.hdr."},
    {"/tournaments-grid", 10937, "dlg.mainlobby.tournaments-grid.hdr."},
    {"/sitandgo-grid", 10939, "dlg.mainlobby.sitandgo-grid.hdr."},
    {"/spin-and-go-grid", 10940, "dlg.mainlobby.spin-and-go-grid.hdr."},
    {"/my-tournaments-grid", 10955, "dlg.mainlobby.tournaments-grid.hdr."},
    {"/promotions-grid", 10941, "dlg.mainlobby.promotions-grid.hdr."},
};

// The game-type tabs by tab key: caption and the grid whose section the tab shows first.
struct ExtendedGameTabDef {
    int key;
    const char* caption;
    const char* grid;  // null for a family's menu tab
};
const ExtendedGameTabDef kExtendedGameTabs[] = {
    {3, "dlg.mainlobby.btn-gt-holdem", "/game-tables-grid"},
    {4, "dlg.mainlobby.btn-omaha-menu", nullptr},
    {5, "dlg.mainlobby.btn-gt-omaha", "/game-tables-grid"},
    {6, "dlg.mainlobby.btn-gt-omaha-hl", "/game-tables-grid"},
    {7, "dlg.mainlobby.btn-gt-omaha-5", "/game-tables-grid"},
    {11, "dlg.mainlobby.btn-gt-courchevel", "/game-tables-grid"},
    {13, "dlg.mainlobby.btn-stud-menu", nullptr},
    {14, "dlg.mainlobby.btn-gt-stud7", "/game-tables-grid"},
    {15, "dlg.mainlobby.btn-gt-stud7-hl", "/game-tables-grid"},
    {16, "dlg.mainlobby.btn-gt-razz", "/game-tables-grid"},
    {17, "dlg.mainlobby.btn-chinese-menu", nullptr},
    {18, "dlg.mainlobby.btn-gt-chinese", "/game-tables-chinese-grid"},
    {19, "dlg.mainlobby.btn-gt-chinese-of", "/game-tables-chinese-openface-grid"},
    {21, "dlg.mainlobby.btn-gt-chinese-of-pineapple", "/game-tables-chinese-openface-grid"},
    {22, "dlg.mainlobby.btn-gt-chinese-of-27-pineapple", "/game-tables-chinese-openface-grid"},
    {23, "dlg.mainlobby.btn-gt-chinese-of-pineapple-progr", "/game-tables-chinese-openface-grid"},
    {24, "dlg.mainlobby.btn-lowball-menu", nullptr},
    {26, "dlg.mainlobby.btn-gt-27td", "/game-tables-grid"},
    {27, "dlg.mainlobby.btn-gt-badugi", "/game-tables-grid"},
    {28, "dlg.mainlobby.btn-gt-badeucy", "/game-tables-grid"},
    {29, "dlg.mainlobby.btn-gt-badacey", "/game-tables-grid"},
    {33, "dlg.mainlobby.btn-gt-tourn", "/tournaments-grid"},
    {34, "dlg.mainlobby.btn-gt-sit-n-go", "/sitandgo-grid"},
};
// The families: the menu key (also the bar key) and the family's tab keys.
struct FamilyDef {
    int menuKey;
    std::vector<int> keys;
};
const FamilyDef kExtendedFamilies[] = {
    {4, {5, 6, 7, 11}}, {13, {14, 15, 16}}, {17, {18, 19, 21, 22, 23}}, {24, {26, 27, 28, 29}}};
// The bars in the order they are tried: key, node, the keys of the rows they take, the keys of
// their more page (none here).
struct ExtendedBarDef {
    int key;
    const char* node;
    std::vector<int> keys;
};
const ExtendedBarDef kExtendedBars[] = {
    {-1, "/gtype-tab-bar-root", {}},
    {4, "/gtype-tab-bar-omaha", {5, 6, 7, 8, 9, 10, 11, 12}},
    {13, "/gtype-tab-bar-stud", {14, 15, 16}},
    {17, "/gtype-tab-bar-chinese", {18, 19, 21, 22, 23}},
    {24, "/gtype-tab-bar-lowball", {25, 26, 27, 28, 29}},
};
const std::vector<int> kNoMoreKeys;
// The group of game-type buttons by tab key; 0 stands for a button no row makes.
constexpr int kGroupKeys[] = {3,  5,  6,  7,  11, 14, 15, 16, 18, 19, 20, 21, 22, 23,
                              26, 27, 28, 29, 33, 34, -1, -2, -3, -4, 4,  13, 17, 24};

}  // namespace

void CMainLobbyExtended::createControls() {
    const bool rebuild = !m_layoutSections.groups().empty();
    bindFirstControls();
    bindListArea();
    bindGameTypeTabs(rebuild);
    bindSideControls(rebuild);
    createStatusBar();
}

// ---- the first controls: filters, registration, play money ----

void CMainLobbyExtended::bindFirstControls() {
    gui::CResLoader& loader = getResLoader();
    createMenuBar(*m_menuBar);
    if (!m_userInfoPanel)
        m_userInfoPanel = new CUserInfoPanel(m_manager, {});
    loader.createPanel(this, -1, 0, m_userInfoPanel);

    const auto checkBox = [&](const char* path, int id, std::uint32_t style, const char* key) {
        scl::ICheckBox& box = m_controls->chk(path);
        getResLoader().createCheckBox(this, id, nodePath(path), style, {}, &box);
        box.window().setText(getString(key));
    };
    const auto guarded = [](const auto& step) {
        try {
            step();
        } catch (const kel::base::xml::EXmlException&) {
            // A control the skin lacks stays without its window; the build goes on.
        }
    };
    guarded(
        [&] { checkBox("/chkhidefull", 10820, scl::kFlagHidden, "dlg.mainlobby.chkhidefull"); });
    guarded([&] {
        checkBox("/chk-hide-empty", 10821, scl::kFlagHidden, "dlg.mainlobby.chk-hide-empty");
    });
    guarded([&] { checkBox("/chkshowreg", 10822, scl::kFlagHidden, "dlg.mainlobby.chkshowreg"); });
    guarded([&] {
        checkBox("/chkhideplaymoney", 10989, scl::kFlagHidden, "dlg.mainlobby.chkhideplaymoney");
    });
    loader.createStatic(this, -1, nodePath("/st-filter-background"), kPlainStyle, {},
                        &st("/st-filter-background"));
    // The use-filter box lives only together with the filter button.
    guarded([&] {
        checkBox("/chkusefilter", 10949, kPlainStyle, "dlg.mainlobby.chkusefilter");
        m_controls->chk("/chkusefilter")
            .control()
            .setToolTip(getString("dlg.mainlobby.chkusefilter.tooltip"));
        try {
            loader.createButton(this, kFilterButton, nodePath("/btn_filter"), kLobbyButtonStyle, {},
                                &btn("/btn_filter"));
            btn("/btn_filter").window().setText(getString("dlg.mainlobby.btn-filter"));
            btn("/btn_filter").control().setToolTip(getString("dlg.mainlobby.btn-filter.tooltip"));
        } catch (const kel::base::xml::EXmlException&) {
            m_controls->chk("/chkusefilter").window().destroyWindow();
        }
    });
    const auto button = [&](const char* path, int id, std::uint32_t style, const char* key) {
        loader.createButton(this, id, nodePath(path), style, {}, &btn(path));
        if (key)
            btn(path).window().setText(getString(key));
    };
    button("/btn_goto", kGotoButton, kLobbyButtonStyle, "dlg.mainlobby.btn-goto");
    button("/btn_register_for_tournament", kRegisterButton, kLobbyButtonStyle,
           "dlg.mainlobby.btn-register-for-tournament");
    button("/btn_unregister_from_tournament", kUnregisterButton, kLobbyButtonStyle,
           "dlg.mainlobby.btn-unregister-from-tournament");
    m_filters->createNameFilter(kNameFilterEdit, kPlainStyle, false);
    guarded([&] {
        loader.createStatic(this, -1, nodePath("/st_play_money_background"), kPlainStyle, {},
                            &st("/st_play_money_background"));
    });
    const auto checkable = [](scl::IButton& b) {
        if (auto* qt = qobject_cast<QAbstractButton*>(b.window().qtObject()))
            qt->setCheckable(true);
    };
    loader.createButton(this, kPlayMoneyButton, nodePath("/btn_play_money"), kCheckedTab, {},
                        &btn("/btn_play_money"));
    checkable(btn("/btn_play_money"));
    btn("/btn_play_money").window().setText(getString("dlg.mainlobby.btn-play-money"));
    loader.createButton(this, kPlayMoneyInfoButton, nodePath("/btn_play_money_info"), kCheckedTab,
                        {}, &btn("/btn_play_money_info"));
    checkable(btn("/btn_play_money_info"));
    for (const auto& [path, key] : {std::pair{"/st_play_money_on", "dlg.mainlobby.st-play-money"},
                                    std::pair{"/st_play_money_off", "dlg.mainlobby.st-play-money"},
                                    std::pair{"/st_real_money_on", "dlg.mainlobby.st-real-money"}})
        guarded([&, path = path, key = key] {
            getResLoader().createStatic(this, -1, nodePath(path), kPlainStyle, getString(key),
                                        &st(path));
        });
}

// ---- the list area: captions, grids, labels, tab groups, side panels ----

namespace {

void fillGroupOnce(CMainLobbyExtended& lobby, scl::CButtonsGroup& group, const CSavedTabDef* row,
                   std::size_t count, const char* key) {
    fillSavedTabRowOnce(group, row, count, key,
                        [&lobby](const char* path) { return lobby.buttonAt(path); });
}

}  // namespace

void CMainLobbyExtended::bindListArea() {
    gui::CResLoader& loader = getResLoader();
    const std::pair<const char*, const char*> captions[] = {
        {"/st_real_money_off", nullptr},
        {"/lbltableslist", nullptr},
        {"/lbltabledetails", "dlg.mainlobby.lbltabledetails"},
        {"/lblannouncements", "dlg.mainlobby.lblannouncements"},
    };
    for (const auto& [path, after] : captions) {
        try {
            const CStringUtf8 initial = std::string(path) == "/st_real_money_off"
                                            ? getString("dlg.mainlobby.st-real-money")
                                            : CStringUtf8();
            loader.createStatic(this, -1, nodePath(path), kPlainStyle, initial, &st(path));
            if (after)
                st(path).window().setText(getString(after));
        } catch (const kel::base::xml::EXmlException&) {
            // A caption the skin lacks is not shown.
        }
    }
    for (const ExtendedGridDef& def : kExtendedGrids) {
        scl::CGrid& grid = m_controls->grid(def.path);
        loader.createGrid(this, def.id, nodePath(def.path), scl::kFlagHidden, &grid);
        for (const CStringUtf8& column : grid.columnNames())
            grid.setColumnTitle(column, getString(CStringUtf8(def.headerPrefix) + column));
        // A grid made again starts its header afresh: the skin's widths are given again.
        for (int i = 0; i < grid.columnCount(); ++i)
            grid.resizeSection(i, grid.columnWidthAt(i));
    }
    for (const auto& [path, id] : {std::pair{"/lbltablename", -1}, std::pair{"/lbltableinfo", -1},
                                   std::pair{"/lbltables", 10816}, std::pair{"/lblonline", 10817},
                                   std::pair{"/lblseated", 10818}, std::pair{"/lbltime", 10819}})
        loader.createStatic(this, id, nodePath(path), kPlainStyle, {}, &st(path));

    const auto tabRow = [&](const CSavedTabDef* row, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            loader.createButton(this, row[i].id, nodePath(row[i].path), kLobbyButtonStyle, {},
                                &btn(row[i].path));
            btn(row[i].path).window().setText(getString(row[i].textKey));
        }
    };
    tabRow(kExtendedPotTypeTabs, std::size(kExtendedPotTypeTabs));
    fillGroupOnce(*this, m_potTypeGroup, kExtendedPotTypeTabs, std::size(kExtendedPotTypeTabs),
                  LobbyExSettingKeys::kPotType);
    tabRow(kExtendedScheduledTypeTabs, std::size(kExtendedScheduledTypeTabs));
    fillGroupOnce(*this, m_scheduledTypeGroup, kExtendedScheduledTypeTabs,
                  std::size(kExtendedScheduledTypeTabs), LobbyExSettingKeys::kScheduledType);
    tabRow(kExtendedSngTypeTabs, std::size(kExtendedSngTypeTabs));
    fillGroupOnce(*this, m_sngTypeGroup, kExtendedSngTypeTabs, std::size(kExtendedSngTypeTabs),
                  LobbyExSettingKeys::kSnGType);
    tabRow(kExtendedSpecialTournTypeTabs, std::size(kExtendedSpecialTournTypeTabs));
    fillGroupOnce(*this, m_specialTournTypeGroup, kExtendedSpecialTournTypeTabs,
                  std::size(kExtendedSpecialTournTypeTabs), LobbyExSettingKeys::kSpecialTournType);
    tabRow(kExtendedStakesTabs, std::size(kExtendedStakesTabs));
    tabRow(kCashGamesTypeTabs, std::size(kCashGamesTypeTabs));

    for (const char* path : kTableKindStatics) {
        loader.createStatic(this, -1, nodePath(path), kPlainStyle, {}, &st(path));
        st(path).setEvents(this);
    }

    if (m_giftPanel)
        loader.createPanel(this, -1, 0, m_giftPanel);
    loader.createPanel(this, -1, 0, m_cashGamesPanel.get());
    loader.createPanel(this, -1, 0, m_spinAndGoPanel.get());
    loader.createPanel(this, -1, 0, m_cashierButtonPanel.get());
    if (m_giftPanel && m_giftPanel->panelForm().formWindow()->isCreated())
        m_giftPanel->panelForm().formWindow()->show(true);
    if (m_cashierButtonPanel->isCreated())
        m_cashierButtonPanel->show(true);

    fillGroupOnce(*this, m_stakesGroup, kExtendedStakesTabs, std::size(kExtendedStakesTabs),
                  LobbyExSettingKeys::kStakes);
    fillGroupOnce(*this, m_cashGamesTypeGroup, kCashGamesTypeTabs, std::size(kCashGamesTypeTabs),
                  LobbyExSettingKeys::kCashGamesType);
}

// ---- game-type rows, bars and sections ----

void CMainLobbyExtended::placeGameTypeBar(const char* suffix, int barKey, bool force) {
    CToggledControlsBarPanel*& bar = m_tabBars[barKey];
    const CStringUtf8 node = nodePath(suffix);
    const bool wanted = force || getResLoader().hasNode(node);
    if (wanted) {
        if (bar) {
            m_barMainPage[barKey] = bar->isMoreButtonShown();
            bar->clearControls();
        } else {
            // Stored before it is placed: a placing that throws still leaves it to the window.
            bar = new CToggledControlsBarPanel(
                dataModel(), pump(), node, [this]() -> gui::CResLoader& { return getResLoader(); });
        }
        getResLoader().createPanel(this, -1, 0, bar);
        return;
    }
    if (!bar)
        return;
    // The row's section stops using the bar before it goes.
    for (const auto& group : m_layoutSections.groups()) {
        gui::CVLayoutGroup* section = m_layoutSections.findGroup(group.id());
        if (const gui::CVLayoutItem* item = section->findItem(bar))
            section->removeItem(item);
    }
    gui::IZevazPanel* doomed = bar;
    bar = nullptr;
    deletePanel(doomed);
}

bool CMainLobbyExtended::probeGameTypeBar(int firstKey, const std::vector<int>& keys,
                                          const std::vector<int>& more, int barKey, BarMatch& out) {
    if (std::find(keys.begin(), keys.end(), firstKey) == keys.end())
        return false;
    out.keys = &keys;
    out.more = &more;
    out.bar = m_tabBars[barKey];
    if (const auto saved = m_barMainPage.find(barKey); saved != m_barMainPage.end())
        out.mainPage = saved->second;
    return true;
}

void CMainLobbyExtended::registerSections() {
    const auto add = [this](const char* name, std::vector<scl::IWindow*> controls, bool stretch) {
        gui::CVLayoutGroupSpec content;
        for (scl::IWindow* control : controls)
            if (control)
                content.items.emplace_back(control, stretch, true);
        const int id = m_layoutSections.addGroup(std::move(content));
        m_sectionOf[name] = id;
        m_sectionIds.push_back(id);
    };
    const auto tabs = [this](const CSavedTabDef* row, std::size_t count) {
        std::vector<scl::IWindow*> windows;
        for (std::size_t i = 0; i < count; ++i)
            windows.push_back(&btn(row[i].path).window());
        return windows;
    };
    add("pot", tabs(kExtendedPotTypeTabs, std::size(kExtendedPotTypeTabs)), false);
    add("scheduled", tabs(kExtendedScheduledTypeTabs, std::size(kExtendedScheduledTypeTabs)),
        false);
    add("sng", tabs(kExtendedSngTypeTabs, std::size(kExtendedSngTypeTabs)), false);
    add("special", tabs(kExtendedSpecialTournTypeTabs, std::size(kExtendedSpecialTournTypeTabs)),
        false);
    add("stakes", tabs(kExtendedStakesTabs, std::size(kExtendedStakesTabs)), false);
    std::vector<scl::IWindow*> cash = tabs(kCashGamesTypeTabs, std::size(kCashGamesTypeTabs));
    for (const char* path : kTableKindStatics)
        cash.push_back(&st(path).window());
    add("cash", cash, false);
    std::vector<scl::IWindow*> action = {&st("/st-filter-background").window()};
    if (checkBoxAt("/chkusefilter")->window().isCreated())
        action.push_back(&checkBoxAt("/chkusefilter")->window());
    if (btn("/btn_filter").window().isCreated())
        action.push_back(&btn("/btn_filter").window());
    for (const char* path :
         {"/btn_goto", "/btn_register_for_tournament", "/btn_unregister_from_tournament"})
        action.push_back(&btn(path).window());
    action.push_back(&m_filters->nameFilter().window());
    add("action", action, false);
    for (const char* grid :
         {"/game-tables-grid", "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
          "/tournaments-grid", "/sitandgo-grid"})
        add(grid, {gridAt(grid)}, true);
    add("spin-panel", {m_spinAndGoPanel->panelForm().formWindow()}, false);
    add("/spin-and-go-grid", {gridAt("/spin-and-go-grid")}, true);
    add("/my-tournaments-grid", {gridAt("/my-tournaments-grid")}, true);
    add("cash-panel", {m_cashGamesPanel->panelForm().formWindow()}, false);
    add("/promotions-grid", {gridAt("/promotions-grid")}, true);
}

void CMainLobbyExtended::bindGameTypeTabs(bool rebuild) {
    m_barMainPage.clear();
    for (const ExtendedBarDef& bar : kExtendedBars)
        placeGameTypeBar(bar.node, bar.key, false);
    if (!rebuild) {
        // A window laid out again after a close starts its tab state afresh.
        m_gameTypeItems.clear();
        m_sectionOf.clear();
        registerSections();
    }

    // The items of this build, by tab key, and the rows in building order.
    std::map<int, std::unique_ptr<CGameTypeTab>> items;
    const auto defOf = [](int key) -> const ExtendedGameTabDef* {
        for (const ExtendedGameTabDef& def : kExtendedGameTabs)
            if (def.key == key)
                return &def;
        return nullptr;
    };
    const auto tabButton = [this](int key) -> scl::IButton* {
        for (std::size_t i = 0; i < std::size(kGroupKeys); ++i)
            if (kGroupKeys[i] == key)
                return m_gameTabs.at(i).get();
        return nullptr;
    };
    const auto makeItem = [&](int key) {
        const ExtendedGameTabDef* def = defOf(key);
        auto item = std::make_unique<CGameTypeTab>();
        item->tabButton = tabButton(key);
        item->caption = getString(def->caption);
        if (def->grid)
            item->groupIds.push_back(m_sectionOf[def->grid]);
        return item;
    };
    std::vector<GameTypeTabRow> rows;
    GameTypeTabRow mainRow;
    const auto own = [&](std::unique_ptr<CGameTypeTab> item, int key) {
        CGameTypeTab* raw = item.get();
        items[key] = std::move(item);
        return raw;
    };
    mainRow[3] = own(makeItem(3), 3);
    for (const FamilyDef& family : kExtendedFamilies) {
        GameTypeTabRow row;
        for (const int key : family.keys)
            row[key] = own(makeItem(key), key);
        if (row.size() >= 2) {
            CGameTypeTab* menu = own(makeItem(family.menuKey), family.menuKey);
            menu->firstChildButton = row.begin()->second->tabButton;
            mainRow[family.menuKey] = menu;
            rows.push_back(row);
        } else if (row.size() == 1) {
            mainRow[row.begin()->first] = row.begin()->second;
        }
    }
    for (const int key : {33, 34})
        mainRow[key] = own(makeItem(key), key);
    for (auto& [key, item] : mainRow)
        item->ownerButton = item->tabButton;
    rows.push_back(mainRow);

    int created = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const bool lastRow = r + 1 == rows.size();
        BarMatch match;
        for (const ExtendedBarDef& bar : kExtendedBars)
            if (probeGameTypeBar(row.begin()->first, bar.keys, kNoMoreKeys, bar.key, match))
                break;
        const std::vector<int>& more = match.bar && match.more ? *match.more : kNoMoreKeys;
        const auto isMore = [&](int key) {
            return std::find(more.begin(), more.end(), key) != more.end();
        };
        const std::size_t moreCount = static_cast<std::size_t>(
            std::count_if(row.begin(), row.end(), [&](const auto& e) { return isMore(e.first); }));
        const std::size_t mainCount = row.size() - moreCount;
        std::size_t mainNumber = 0;
        std::size_t moreNumber = 0;
        gui::CVLayoutGroupSpec content;
        for (const auto& [key, item] : row) {
            const bool moreTab = isMore(key);
            const std::string path = gameTypeTabNode(moreTab, moreTab ? ++moreNumber : ++mainNumber,
                                                     mainCount, moreCount, lastRow);
            getResLoader().createButton(this, kFirstGameTypeTab + created++, nodePath(path.c_str()),
                                        kLobbyButtonStyle, {}, item->tabButton);
            item->tabButton->window().setText(item->caption);
            if (match.bar)
                match.bar->addControl(&item->tabButton->control(), !moreTab);
            else
                content.items.emplace_back(&item->tabButton->window(), false, true);
        }
        if (match.bar) {
            content.items.emplace_back(match.bar, false, true);
            if (!match.mainPage)
                match.bar->showMorePage(false);
        }
        if (rebuild) {
            // The row's section takes this build's entries: a bar placed anew, or the tabs
            // themselves when the bar is gone.
            if (r < m_rowSections.size())
                if (gui::CVLayoutGroup* section = m_layoutSections.findGroup(m_rowSections[r]))
                    section->items() = std::move(content.items);
            continue;
        }
        const int sectionId = m_layoutSections.insertGroupFirst(std::move(content));
        m_sectionIds.push_back(sectionId);
        m_rowSections.push_back(sectionId);
        if (lastRow)
            m_mainRowSection = sectionId;
        CGameTypeTab* const parent = lastRow ? nullptr : menuOfRow(mainRow, row);
        for (const auto& [key, item] : row) {
            item->opener = parent;
            item->groupIds.push_back(sectionId);
        }
    }
    if (rebuild)
        return;
    // The items live from the first build on: the main row's last, every other row first.
    for (auto& [key, item] : items)
        m_gameTypeItems.push_back(std::move(item));
    if (m_gameTypeTabs.isEmpty()) {
        std::vector<scl::IButton*> buttons;
        for (auto& button : m_gameTabs)
            buttons.push_back(button.get());
        buttons.push_back(nullptr);
        m_gameTypeTabs.addButtons(buttons.data());
    }
}

// ---- side controls, banners, chat, selected tournament and the end of the build ----

void CMainLobbyExtended::readColors() {
    readSkinColours(getResLoader(), getLayoutPath(),
                    {{"/game-tables-grid/activated-item", &m_activatedColors[0]},
                     {"/user-tournament-item", &m_userTournamentColor}});
}

void CMainLobbyExtended::bindSideControls(bool rebuild) {
    gui::CResLoader& loader = getResLoader();
    const auto button = [&](const char* path, int id, const char* key) {
        loader.createButton(this, id, nodePath(path), kLobbyButtonStyle, {}, &btn(path));
        btn(path).window().setText(getString(key));
    };
    button("/btn_waitlist", kWaitListButton, "dlg.mainlobby.btn-join-wait-list");
    button("/btn_spin_and_go_rules", kSpinRulesButton, "dlg.mainlobby.btn-spin-and-go-rules");
    loader.createButton(this, kLoginCommand, nodePath("/btn_login"), kLobbyButtonStyle,
                        getString("dlg.mainlobby.btn-login"), &btn("/btn_login"));
    button("/btn_logout", kLogoutCommand, "dlg.mainlobby.btn-logout");
    loader.createStatic(this, 10951, nodePath("/label-comment"), scl::kFlagHidden, {},
                        &st("/label-comment"));
    st("/label-comment").window().setText(getString("dlg.mainlobby.lblcomment"));
    loader.createStatic(this, 10951, nodePath("/comment"), scl::kFlagHidden, {}, &st("/comment"));
    m_banners->createContainerBanners(10942, 10943);
    m_banners->loadRow(kBannerRowId, this);
    loader.createStatic(this, 10953, nodePath("/jackpot-background"), kPlainStyle, {},
                        &st("/jackpot-background"));
    loader.createStatic(this, 10954, nodePath("/jackpot-label"), kPlainStyle, {},
                        &st("/jackpot-label"));
    readColors();
    // Without its box the lobby goes without its chat.
    createLobbyChatBox(loader, this, nodePath("/chatwindow"), *m_chatWindow);
    // The extended lobby shows no progressive knockout.
    for (const char* path : kPlainTournamentInfoStatics) {
        loader.createStatic(this, -1, nodePath(path), kPlainStyle, {}, &st(path));
        if (const char* key = tournamentInfoCaptionKey(path))
            st(path).window().setText(getString(key));
    }
    for (gui::IZevazPanel* panel : {m_roomNotices->messagePanel(), m_playMoney->infoPanel()})
        if (panel)
            loader.createPanel(this, -1, 0, panel);
    CWidgetZevazDialog::createControls();
    m_commands->buildMenuBar();
    createMenu(*m_menuBar);
    if (rebuild) {
        m_layoutSections.snapshot();
        m_layoutSections.relayout();
    } else {
        restoreGameType();
    }
    m_gameTypeBanner->remove();
    updateGameTypeBanner();
    gridAt("/tournaments-grid")->setSortColumn("start", true);
    if (logoStatic().window().isCreated())
        logoStatic().window().setCursor(QCursor(Qt::PointingHandCursor));
}

void CMainLobbyExtended::createStatusBar() {
    // Only a skin that lays the status bar out gets one, and with it the connection panes.
    if (buildConnectionStatusBar(getResLoader(), this, nodePath("/statusbar").c_str(),
                                 *m_statusBar))
        m_serverPanes->onConnectionStateChanged(nullptr);
    // The base part ran before the status bar was made: its size grip follows the rule now.
    applyManualResize(isFitOnResize());
}

void CMainLobbyExtended::restoreGameType() {
    if (m_gameTypeItems.empty())
        return;
    onGameTypeTab(cc::CAppSettings().getInt(LobbyExSettingKeys::kGameType, kFirstGameTypeTab + 16));
    // The restored tab's lists: grids, boxes, the first request and the refresh timer.
    refreshLobbyMode();
    const auto applyGroup = [this](int tabIndex, scl::CButtonsGroup& group, auto handler) {
        scl::IButton* tab = m_gameTypeTabs.buttonAt(tabIndex);
        if (tab->window().isCreated() && m_gameTypeTabs.checkedButton() == tab &&
            group.checkedButton())
            (this->*handler)(group.checkedId());
    };
    applyGroup(kTournamentsTabIndex, m_scheduledTypeGroup, &CMainLobbyExtended::onScheduledTypeTab);
    applyGroup(kSitAndGoTabIndex, m_sngTypeGroup, &CMainLobbyExtended::onSitAndGoTypeTab);
    applyGroup(kCashGamesTabIndex, m_cashGamesTypeGroup, &CMainLobbyExtended::onCashGamesTypeTab);
}

// ---- menu bar ----

void CMainLobbyExtended::installMenuBar() {
    setMenuBar(m_menuBar.get());
    // The bar stands above the picture, as a rebuild lays them out: the window grows by the bar
    // and the picture moves below it.
    if (QWidget* widget = m_menuBar->menuWidget(); widget && !widget->isHidden()) {
        beginUpdate();
        formWindow()->setClientSize(backgroundWidth(), backgroundHeight());
        endUpdate();
        if (QWidget* background = backgroundWidget())
            background->move(0, extraHeight());
    }
}

}  // namespace Zevaz::forms
