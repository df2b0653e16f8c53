// The extended lobby's form build: every control bound to its node under "/mainlobby", the
// game-type rows with their bars, the layout sections, the side controls and the menu bar.

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "controls/control/Control.h"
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
#include "lobby/spingo/SpinAndGoMainPanel.h"
#include "services/common/QtText.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;
using kel::base::xml::EXmlException;

namespace {

// Style for the two play-money buttons, which bindFirstControls also makes checkable through Qt
// once their windows exist.
constexpr std::uint32_t kCheckedTab = 0x102B;

// Shared by two steps: bindListArea creates these statics, and bindGameTypeTabs puts their windows
// into the cash-games section. A path added here therefore needs a layout node and will belong to
// that section.
const char* const kTableKindStatics[] = {"/st_holdem_tables", "/st_omaha_tables",
                                         "/st_chinese_tables", "/st_other_tables"};

// headerPrefix plus a column name gives the string key of that column's title. For the column
// "start" in "/tournaments-grid" the key is "dlg.mainlobby.tournaments-grid.hdr.start".
struct ExtendedGridDef {
    const char* path;
    int id;
    const char* headerPrefix;
};
// The paths must match those that bindGameTypeTabs and bindSideControls pass to gridAt. Two pairs
// share a prefix and so their titles: the two Chinese grids, and "/tournaments-grid" with
// "/my-tournaments-grid".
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

}  // namespace

// The rebuild flag is read once, before any step runs, so that the section step and the closing
// finishBuild call act on the same answer. The first two steps must come before bindGameTypeTabs,
// which collects the windows they create and tests some of them with isCreated.
void CMainLobbyExtended::createControls() {
    const bool rebuild = m_tabs->built();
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
    // The factory is called only while no panel is held; a later build passes the same panel to
    // the loader again.
    if (!m_userInfoPanel)
        m_userInfoPanel = m_makeUserInfoPanel();
    loader.createPanel(this, -1, 0, m_userInfoPanel);

    // The text is set after creation because the box is created without one. If creation throws,
    // setText is not reached and the exception goes on to the guard around the call.
    const auto checkBox = [&](const char* path, int id, std::uint32_t style, const char* key) {
        scl::ICheckBox& box = m_controls->chk(path);
        getResLoader().createCheckBox(this, id, nodePath(path), style, {}, &box);
        box.window().setText(getString(key));
    };
    // Only the XML exception is swallowed; any other one still leaves the build. The rest of a
    // failed step is skipped, so statements that depend on each other belong in one step and
    // independent controls in separate ones.
    const auto guarded = [](const auto& step) {
        try {
            step();
        } catch (const kel::base::xml::EXmlException&) {
            // A control the skin lacks stays without its window; the build goes on.
        }
    };
    // Each quick box has a guard of its own, so a skin without one of them still gets the other
    // three.
    guarded(
        [&] { checkBox("/chkhidefull", 10820, scl::kFlagHidden, "dlg.mainlobby.chkhidefull"); });
    guarded([&] {
        checkBox("/chk-hide-empty", 10821, scl::kFlagHidden, "dlg.mainlobby.chk-hide-empty");
    });
    guarded([&] { checkBox("/chkshowreg", 10822, scl::kFlagHidden, "dlg.mainlobby.chkshowreg"); });
    guarded([&] {
        checkBox("/chkhideplaymoney", 10989, scl::kFlagHidden, "dlg.mainlobby.chkhideplaymoney");
    });
    // Created outside any guard, unlike the boxes above, so an exception here ends the whole step.
    // The action section always includes this static's window.
    loader.createStatic(this, -1, nodePath("/st-filter-background"), kPlainStyle, {},
                        &m_controls->st("/st-filter-background"));
    // The use-filter box lives only together with the filter button.
    guarded([&] {
        // The box comes first: if its node is lacking, the outer guard ends the step here and the
        // filter button is not attempted either.
        checkBox("/chkusefilter", 10949, kPlainStyle, "dlg.mainlobby.chkusefilter");
        m_controls->chk("/chkusefilter")
            .control()
            .setToolTip(getString("dlg.mainlobby.chkusefilter.tooltip"));
        // This inner handler is needed because the outer guard would swallow a failure of the
        // button but leave the box standing alone.
        try {
            loader.createButton(this, kFilterButton, nodePath("/btn_filter"), kLobbyButtonStyle, {},
                                &m_controls->btn("/btn_filter"));
            m_controls->btn("/btn_filter").window().setText(getString("dlg.mainlobby.btn-filter"));
            m_controls->btn("/btn_filter")
                .control()
                .setToolTip(getString("dlg.mainlobby.btn-filter.tooltip"));
        } catch (const kel::base::xml::EXmlException&) {
            // Undoes the box already made. bindGameTypeTabs asks both windows whether they are
            // created before it adds them to the action section.
            m_controls->chk("/chkusefilter").window().destroyWindow();
        }
    });
    // A null key leaves the button without text. There is no guard inside, so a caller that can do
    // without its button has to wrap the call itself.
    const auto button = [&](const char* path, int id, std::uint32_t style, const char* key) {
        loader.createButton(this, id, nodePath(path), style, {}, &m_controls->btn(path));
        if (key)
            m_controls->btn(path).window().setText(getString(key));
    };
    button("/btn_goto", kGotoButton, kLobbyButtonStyle, "dlg.mainlobby.btn-goto");
    button("/btn_register_for_tournament", kRegisterButton, kLobbyButtonStyle,
           "dlg.mainlobby.btn-register-for-tournament");
    button("/btn_unregister_from_tournament", kUnregisterButton, kLobbyButtonStyle,
           "dlg.mainlobby.btn-unregister-from-tournament");
    // The edit is created by the filters object, which hands out its window through nameFilter()
    // when the action section is put together.
    m_filters->createNameFilter(kNameFilterEdit, kPlainStyle, false);
    guarded([&] {
        loader.createStatic(this, -1, nodePath("/st_play_money_background"), kPlainStyle, {},
                            &m_controls->st("/st_play_money_background"));
    });
    // qobject_cast gives null when the native object is missing or is not a QAbstractButton, and
    // the control is then left as it was.
    const auto checkable = [](scl::IButton& b) {
        if (auto* qt = qobject_cast<QAbstractButton*>(b.window().qtObject()))
            qt->setCheckable(true);
    };
    // The button must be created before checkable is called, since that call works on the Qt
    // object behind its window.
    loader.createButton(this, kPlayMoneyButton, nodePath("/btn_play_money"), kCheckedTab, {},
                        &m_controls->btn("/btn_play_money"));
    checkable(m_controls->btn("/btn_play_money"));
    m_controls->btn("/btn_play_money").window().setText(getString("dlg.mainlobby.btn-play-money"));
    loader.createButton(this, kPlayMoneyInfoButton, nodePath("/btn_play_money_info"), kCheckedTab,
                        {}, &m_controls->btn("/btn_play_money_info"));
    checkable(m_controls->btn("/btn_play_money_info"));
    // The fourth static of this group, "/st_real_money_off", is created in bindListArea. The
    // captures path = path and key = key copy the structured bindings, which a lambda could not
    // capture directly before C++20.
    for (const auto& [path, key] : {std::pair{"/st_play_money_on", "dlg.mainlobby.st-play-money"},
                                    std::pair{"/st_play_money_off", "dlg.mainlobby.st-play-money"},
                                    std::pair{"/st_real_money_on", "dlg.mainlobby.st-real-money"}})
        guarded([&, path = path, key = key] {
            getResLoader().createStatic(this, -1, nodePath(path), kPlainStyle, getString(key),
                                        &m_controls->st(path));
        });
}

// ---- the list area: captions, grids, labels, tab groups, side panels ----

void CMainLobbyExtended::bindListArea() {
    gui::CResLoader& loader = getResLoader();
    // The second member is a string key applied after creation, or null for none.
    // "/st_real_money_off" gets its text at creation instead, and "/lbltableslist" stays blank
    // until refresh() writes the row count into it.
    const std::pair<const char*, const char*> captions[] = {
        {"/st_real_money_off", nullptr},
        {"/lbltableslist", nullptr},
        {"/lbltabledetails", "dlg.mainlobby.lbltabledetails"},
        {"/lblannouncements", "dlg.mainlobby.lblannouncements"},
    };
    for (const auto& [path, after] : captions) {
        try {
            // The path is wrapped in std::string so that == compares characters; between two const
            // char* it would compare addresses.
            const CStringUtf8 initial = std::string(path) == "/st_real_money_off"
                                            ? getString("dlg.mainlobby.st-real-money")
                                            : CStringUtf8();
            loader.createStatic(this, -1, nodePath(path), kPlainStyle, initial,
                                &m_controls->st(path));
            if (after)
                m_controls->st(path).window().setText(getString(after));
        } catch (const kel::base::xml::EXmlException&) {
            // A caption the skin lacks is not shown.
        }
    }
    // No guard surrounds this loop, so an XML exception from one grid would end the list step.
    for (const ExtendedGridDef& def : kExtendedGrids) {
        scl::CGrid& grid = m_controls->grid(def.path);
        loader.createGrid(this, def.id, nodePath(def.path), scl::kFlagHidden, &grid);
        // Titles can be set only after createGrid, because the column names are read from the grid
        // itself.
        for (const CStringUtf8& column : grid.columnNames())
            grid.setColumnTitle(column, getString(CStringUtf8(def.headerPrefix) + column));
        // A grid made again starts its header afresh: the skin's widths are given again.
        for (int i = 0; i < grid.columnCount(); ++i)
            grid.resizeSection(i, grid.columnWidthAt(i));
    }
    // These labels start empty. Two are created with -1 in place of a control id of their own.
    for (const auto& [path, id] : {std::pair{"/lbltablename", -1}, std::pair{"/lbltableinfo", -1},
                                   std::pair{"/lbltables", 10816}, std::pair{"/lblonline", 10817},
                                   std::pair{"/lblseated", 10818}, std::pair{"/lbltime", 10819}})
        loader.createStatic(this, id, nodePath(path), kPlainStyle, {}, &m_controls->st(path));

    // Walks the same table of rows that bindGameTypeTabs walks later, so each tab button put into
    // a section there has been created here.
    for (const CExtendedLobbyTabs::RowDef& row : CExtendedLobbyTabs::filterRows())
        for (std::size_t i = 0; i < row.count; ++i) {
            const CSavedTabDef& tab = row.tabs[i];
            loader.createButton(this, tab.id, nodePath(tab.path), kLobbyButtonStyle, {},
                                &m_controls->btn(tab.path));
            m_controls->btn(tab.path).window().setText(getString(tab.textKey));
        }

    // setEvents makes the lobby itself the receiver of these statics' events.
    for (const char* path : kTableKindStatics) {
        loader.createStatic(this, -1, nodePath(path), kPlainStyle, {}, &m_controls->st(path));
        m_controls->st(path).setEvents(this);
    }

    // The gift panel is optional and is tested for null wherever it is used; the three panels
    // below are dereferenced without a test and must exist before the build.
    if (m_giftPanel)
        loader.createPanel(this, -1, 0, m_giftPanel);
    loader.createPanel(this, -1, 0, m_cashGamesPanel.get());
    loader.createPanel(this, -1, 0, m_spinAndGoPanel.get());
    loader.createPanel(this, -1, 0, m_cashierButtonPanel.get());
    // A panel can be left without a window after createPanel, so it is shown only once isCreated
    // confirms one.
    if (m_giftPanel && m_giftPanel->panelForm().formWindow()->isCreated())
        m_giftPanel->panelForm().formWindow()->show(true);
    if (m_cashierButtonPanel->isCreated())
        m_cashierButtonPanel->show(true);

    // Comes last because the groups look their buttons up by path through this callback, and the
    // loop above has just created them.
    m_tabs->fillFilterGroups([this](const char* path) { return m_controls->buttonAt(path); });
}

// Sections are described only on the first build. A rebuild passes an empty list together with the
// flag, so createGameTypeTabs has to rely on what it was given before.
void CMainLobbyExtended::bindGameTypeTabs(bool rebuild) {
    std::vector<CExtendedLobbyTabs::SectionDef> sections;
    if (!rebuild) {
        // Names are paired with rows by position, not by key. The order must follow filterRows(),
        // and that table may hold at most six rows, since r moves on by one for each row without a
        // bounds check.
        static const char* const kRowNames[] = {"pot",     "scheduled", "sng",
                                                "special", "stakes",    "cash"};
        std::size_t r = 0;
        for (const CExtendedLobbyTabs::RowDef& row : CExtendedLobbyTabs::filterRows()) {
            std::vector<scl::IWindow*> windows;
            for (std::size_t i = 0; i < row.count; ++i)
                windows.push_back(&m_controls->btn(row.tabs[i].path).window());
            // The table-kind statics join the cash-games row so that they are handled as part of
            // its section. With 3 tabs in that row, the section would hold 3 + 4 = 7 windows.
            if (row.row == CExtendedLobbyTabs::Row::kCashGames)
                for (const char* path : kTableKindStatics)
                    windows.push_back(&m_controls->st(path).window());
            sections.push_back({kRowNames[r++], windows, false});
        }
        // The action section begins with the filter background. The filter box and button are
        // added only if their windows were created, because a skin may lack them; the remaining
        // controls are added without a test.
        std::vector<scl::IWindow*> action = {&m_controls->st("/st-filter-background").window()};
        if (m_controls->checkBoxAt("/chkusefilter")->window().isCreated())
            action.push_back(&m_controls->checkBoxAt("/chkusefilter")->window());
        if (m_controls->btn("/btn_filter").window().isCreated())
            action.push_back(&m_controls->btn("/btn_filter").window());
        for (const char* path :
             {"/btn_goto", "/btn_register_for_tournament", "/btn_unregister_from_tournament"})
            action.push_back(&m_controls->btn(path).window());
        action.push_back(&m_filters->nameFilter().window());
        sections.push_back({"action", action, false});
        // Grid sections are named by their path and carry true as the last member; sections made
        // of rows, buttons or panels carry false.
        for (const char* grid :
             {"/game-tables-grid", "/game-tables-chinese-grid",
              "/game-tables-chinese-openface-grid", "/tournaments-grid", "/sitandgo-grid"})
            sections.push_back({grid, {m_controls->gridAt(grid)}, true});
        // A panel is represented by the window of its form, since a section takes plain window
        // pointers.
        sections.push_back({"spin-panel", {m_spinAndGoPanel->panelForm().formWindow()}, false});
        sections.push_back({"/spin-and-go-grid", {m_controls->gridAt("/spin-and-go-grid")}, true});
        sections.push_back(
            {"/my-tournaments-grid", {m_controls->gridAt("/my-tournaments-grid")}, true});
        sections.push_back({"cash-panel", {m_cashGamesPanel->panelForm().formWindow()}, false});
        sections.push_back({"/promotions-grid", {m_controls->gridAt("/promotions-grid")}, true});
    }
    // Called on both paths: with the full list on a first build, with an empty one on a rebuild.
    m_tabs->createGameTypeTabs(rebuild, sections);
}

// ---- side controls, banners, chat, selected tournament and the end of the build ----

void CMainLobbyExtended::readColors() {
    // Each pair ties a node path to the colour field that receives its value. Running this from
    // bindSideControls repeats the reading on each build, so the colours can follow a changed
    // skin.
    readSkinColours(getResLoader(), getLayoutPath(),
                    {{"/game-tables-grid/activated-item", &m_openTableColor},
                     {"/user-tournament-item", &m_userTournamentColor}});
}

// The order matters towards the end: own controls first, then the base class, then the menu, and
// finishBuild once the sections have been handed over. The status bar is left to createStatusBar.
void CMainLobbyExtended::bindSideControls(bool rebuild) {
    gui::CResLoader& loader = getResLoader();
    const auto button = [&](const char* path, int id, const char* key) {
        loader.createButton(this, id, nodePath(path), kLobbyButtonStyle, {},
                            &m_controls->btn(path));
        m_controls->btn(path).window().setText(getString(key));
    };
    button("/btn_waitlist", kWaitListButton, "dlg.mainlobby.btn-join-wait-list");
    button("/btn_spin_and_go_rules", kSpinRulesButton, "dlg.mainlobby.btn-spin-and-go-rules");
    // Unlike its neighbours, the login button gets its text at creation, so it does not go through
    // the lambda.
    loader.createButton(this, kLoginCommand, nodePath("/btn_login"), kLobbyButtonStyle,
                        getString("dlg.mainlobby.btn-login"), &m_controls->btn("/btn_login"));
    button("/btn_logout", kLogoutCommand, "dlg.mainlobby.btn-logout");
    loader.createStatic(this, 10951, nodePath("/label-comment"), scl::kFlagHidden, {},
                        &m_controls->st("/label-comment"));
    m_controls->st("/label-comment").window().setText(getString("dlg.mainlobby.lblcomment"));
    loader.createStatic(this, 10951, nodePath("/comment"), scl::kFlagHidden, {},
                        &m_controls->st("/comment"));
    m_banners->createContainerBanners(10942, 10943);
    m_banners->loadRow(kBannerRowId, this);
    loader.createStatic(this, 10953, nodePath("/jackpot-background"), kPlainStyle, {},
                        &m_controls->st("/jackpot-background"));
    loader.createStatic(this, 10954, nodePath("/jackpot-label"), kPlainStyle, {},
                        &m_controls->st("/jackpot-label"));
    readColors();
    // Without its box the lobby goes without its chat.
    createLobbyChatBox(loader, this, nodePath("/chatwindow"), *m_chatWindow);
    // The extended lobby shows no progressive knockout.
    for (const char* path : kPlainTournamentInfoStatics) {
        // tournamentInfoCaptionKey returns null for a path that has no fixed caption, and such a
        // static stays empty here.
        loader.createStatic(this, -1, nodePath(path), kPlainStyle, {}, &m_controls->st(path));
        if (const char* key = tournamentInfoCaptionKey(path))
            m_controls->st(path).window().setText(getString(key));
    }
    // Either owner may return null for its panel, which is then skipped.
    for (gui::IZevazPanel* panel : {m_roomNotices->messagePanel(), m_playMoney->infoPanel()})
        if (panel)
            loader.createPanel(this, -1, 0, panel);
    // The base class part is called here, after the lobby's own controls, and not at the start as
    // an override often does.
    CWidgetZevazDialog::createControls();
    // The commands fill the bar first; createMenu then receives the finished object.
    m_commands->buildMenuBar();
    createMenu(*m_menuBar);
    m_tabs->finishBuild(rebuild);
    // Removing the banner before the update keeps one from an earlier build from staying on.
    m_gameTypeBanner->remove();
    updateGameTypeBanner();
    // The sort column is set on each build, since bindListArea creates the grid anew each time.
    m_controls->gridAt("/tournaments-grid")->setSortColumn("start", true);
    if (logoStatic().window().isCreated())
        logoStatic().window().setCursor(QCursor(Qt::PointingHandCursor));
}

// Whether the panes get their first update depends on the return value, while the resize rule is
// applied in either case. The call has to stay last in createControls.
void CMainLobbyExtended::createStatusBar() {
    // Only a skin that lays the status bar out gets one, and with it the connection panes.
    if (buildConnectionStatusBar(getResLoader(), this, nodePath("/statusbar").c_str(),
                                 *m_statusBar))
        m_serverPanes->onConnectionStateChanged(nullptr);
    // The base part ran before the status bar was made: its size grip follows the rule now.
    applyManualResize(isFitOnResize());
}

// ---- menu bar ----

void CMainLobbyExtended::installMenuBar() {
    // Setting the bar is enough when it has no widget or the widget is hidden; the geometry below
    // is then left alone.
    setMenuBar(m_menuBar.get());
    // The bar stands above the picture, as a rebuild lays them out: the window grows by the bar
    // and the picture moves below it.
    if (QWidget* widget = m_menuBar->menuWidget(); widget && !widget->isHidden()) {
        // The size change is bracketed by beginUpdate and endUpdate, and the picture is moved only
        // afterwards. The size passed is that of the picture alone; if extraHeight() gives 24, the
        // picture's top left corner goes to (0, 24).
        beginUpdate();
        formWindow()->setClientSize(backgroundWidth(), backgroundHeight());
        endUpdate();
        if (QWidget* background = backgroundWidget())
            background->move(0, extraHeight());
    }
}

}  // namespace Zevaz::forms
