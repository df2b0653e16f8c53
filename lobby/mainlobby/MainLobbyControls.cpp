// The main lobby's control building: every control bound to its node under "/mainlobby", the
// layout groups the views show and hide, the game-type tab tree and the saved tab choices.

#include <QCursor>
#include <QHeaderView>
#include <QRect>
#include <QTableView>

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "controls/control/Control.h"
#include "dialogs/utils/ConnectionState.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "protocol/records/Currency.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;
using kel::base::xml::EXmlException;

namespace {

// The control ids the go-to and wait-list buttons are made with.
constexpr int kGotoButton = 10808;
constexpr int kWaitListButton = 10810;

struct ButtonDef {
    const char* path;
    int id;
    const char* textKey;
};

// The rows of filter tabs with a container node, in table order.
// The tournament counterparts of the tables list's labels, with their fixed texts.
const std::pair<const char*, const char*> kTournamentLabels[] = {
    {"/lbltournamentdetails", "dlg.mainlobby.lbltournamentdetails"},
    {"/lbltournamentannouncements", "dlg.mainlobby.lbltournamentannouncements"},
    {"/lbltournamentname", nullptr},
    {"/lbltournamentinfo", nullptr},
};

struct GridDef {
    const char* path;
    int id;
    std::uint32_t style;
    const char* headerPrefix;
    enum { kRequired, kExists, kIfPresent } condition;
    bool controlColumn;
};
const GridDef kGrids[] = {
    {"/game-tables-grid", 10933, kPlainStyle, "dlg.mainlobby.game-tables-grid.hdr.",
     GridDef::kRequired, true},
    {"/game-tables-chinese-grid", 10934, kPlainStyle, "dlg.mainlobby.game-tables-chinese-grid.hdr.",
     GridDef::kRequired, true},
    {"/game-tables-chinese-openface-grid", 10935, kPlainStyle,
     "dlg.mainlobby.game-tables-chinese-grid.hdr.", GridDef::kRequired, true},
    {"/game-table-info-grid", 10936, scl::kFlagHidden, "dlg.mainlobby.game-table-info-grid.hdr.",
     GridDef::kRequired, false},
    {"/game-tables-all-grid", 10989, kPlainStyle, "dlg.mainlobby.game-tables-grid.hdr.",
     GridDef::kExists, true},
    {"/game-tables-mixed-grid", 10990, kPlainStyle, "dlg.mainlobby.game-tables-grid.hdr.",
     GridDef::kExists, true},
    {"/game-tables-rummy-grid", 10992, kPlainStyle, "dlg.mainlobby.game-tables-rummy-grid.hdr.",
     GridDef::kIfPresent, false},
    {"/tournaments-grid", 10937, scl::kFlagHidden, "dlg.mainlobby.tournaments-grid.hdr.",
     GridDef::kRequired, false},
    {"/sitandgo-grid", 10939, scl::kFlagHidden, "dlg.mainlobby.sitandgo-grid.hdr.",
     GridDef::kRequired, false},
    {"/spin-and-go-grid", 10940, scl::kFlagHidden, "dlg.mainlobby.spin-and-go-grid.hdr.",
     GridDef::kRequired, false},
    {"/my-tournaments-grid", 10954, scl::kFlagHidden, "dlg.mainlobby.tournaments-grid.hdr.",
     GridDef::kRequired, false},
};

}  // namespace

void CMainLobby::createControls() {
    const bool rebuild = m_layoutGroups->isBuilt();
    resetForBuild(rebuild);
    CWidgetZevazDialog::createControls();
    // The bar goes on once; the form moves its controls down by the bar's height.
    if (!m_menuBarSet) {
        setMenuBar(m_mainMenu.get());
        m_menuBarSet = true;
    }
    createMenuBar(*m_mainMenu);
    m_sectionFilters->createFilterBar();
    createImageLabels();
    createGrids();
    m_playersGrid->loadCountryFlags();
    CLobbyStatusStrip::createControls(
        *this, [this](const char* path) -> scl::IStatic& { return m_controls->st(path); });
    m_tabs->createFilterRows();
    createTopButtons();
    m_tabs->createLobbyTypeTabs();
    // The casino game-type tabs of the game types the casino list reported last.
    m_casinoTabs->rebuild();
    m_tabs->createMoneyTypeTabs();
    m_tabs->fillStakesAndGroupActivity();
    m_layoutGroups->addGroups();
    // The list filter panels over the grids join the layout while they show.
    m_sectionFilters->notePanelsOverGrids();
    m_layoutGroups->addGameTypeBars();
    m_sectionFilters->appendMoneyTabsToBar(m_layoutGroups->filterBarGroupId());
    createActionButtons();
    m_account->createControls();
    createBannersAndJackpot();
    m_listCells->readRowColours(getResLoader(), getLayoutPath());
    createChatAndDetails();
    createCaptions();
    createServerStatesAndWebButtons();
    m_lobbyMenuBar->build();
    m_layoutGroups->recordHomes();
    if (!rebuild)
        restoreGameType();
    m_account->loadRatingColors();
    CLobbyShownList::applyDefaultOrders(
        [this](const char* path) { return m_controls->gridAt(path); });
    m_placedPanels->placeEmbedded();
    paintGround();
}

void CMainLobby::resetForBuild(bool rebuild) {
    if (rebuild) {
        // The grids are made anew, and their cells with them.
        m_rowPanels->deleteAll();
        m_layoutGroups->reset();
        m_tabs->forgetLayoutRows();
        m_casinoTabs->forgetLayoutRow();
        m_sectionFilters->forgetLayoutGroup();
    }
    m_listCells->setLabelLooks({}, {});
    // The container's banners are made anew; every banner starts uncovered.
    m_banners->forgetCovered();
}

void CMainLobby::createImageLabels() {
    gui::CResLoader& loader = getResLoader();
    const auto read = [&](const char* name, CLobbyListCells::CLabelLook& label) {
        const CStringUtf8 path = nodePath(name);
        if (!loader.hasNode(path) || !loader.loadImage(path, label.image) || label.image.isNull())
            return false;
        readChildIntAttribute(loader, getLayoutPath(), CStringUtf8(name + 1) + "/img", "base-color",
                              label.baseColor);
        loader.loadFont(path, label.font);
        loader.loadRect(path, label.rect);
        return true;
    };
    CLobbyListCells::CLabelLook table;
    CLobbyListCells::CLabelLook tournament;
    read("/table-label", table);
    if (!read("/tournament-label", tournament))
        tournament = table;
    m_listCells->setLabelLooks(std::move(table), std::move(tournament));
}

void CMainLobby::createGrids() {
    gui::CResLoader& loader = getResLoader();
    for (const GridDef& def : kGrids) {
        scl::CGrid& grid = *m_controls->gridAt(def.path);
        if (def.condition == GridDef::kExists && !controlExists(def.path, grid))
            continue;
        if (def.condition == GridDef::kIfPresent && !loader.hasNode(nodePath(def.path)))
            continue;
        loader.createGrid(this, def.id, nodePath(def.path), def.style, &grid);
        for (const CStringUtf8& column : grid.columnNames())
            grid.setColumnTitle(column, getString(CStringUtf8(def.headerPrefix) + column));
        if (def.controlColumn)
            columnAfterControl(grid);
        if (def.id == 10936)
            m_layoutGroups->applyAutoAdjustTag(def.path, grid);
    }
}

void CMainLobby::createTopButtons() {
    gui::CResLoader& loader = getResLoader();
    m_account->createMoneyButtons();
    if (controlExists("/btn_chat", m_controls->btn("/btn_chat").window())) {
        loader.createButton(this, 12863, nodePath("/btn_chat"), kLobbyButtonStyle,
                            getString("dlg.mainlobby.btn-chat"), &m_controls->btn("/btn_chat"));
        m_controls->btn("/btn_chat").window().show(true);
    }
    const ButtonDef useText[] = {
        {"/btn_offers", 12864, "dlg.mainlobby.btn-offers"},
        {"/btn_wallet", 12865, "dlg.mainlobby.btn-wallet"},
        {"/btn_settings", 12866, "dlg.mainlobby.btn-settings"},
        {"/btn_notifications", 12867, "dlg.mainlobby.btn-notifications"},
        {"/btn_more", 12868, "dlg.mainlobby.btn-more"},
    };
    for (const ButtonDef& def : useText)
        if (controlExists(def.path, m_controls->btn(def.path).window()))
            loader.createButton(this, def.id, nodePath(def.path), kLobbyButtonStyle, {},
                                &m_controls->btn(def.path), getString(def.textKey));
}

void CMainLobby::createActionButtons() {
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kGotoButton, nodePath("/btn_goto"), kLobbyButtonStyle,
                        getString("dlg.mainlobby.btn-goto"), &m_controls->btn("/btn_goto"));
    m_layoutGroups->applyAutoAdjustTag("/btn_goto", m_controls->btn("/btn_goto").window());
    loader.createButton(this, kWaitListButton, nodePath("/btn_waitlist"), kLobbyButtonStyle,
                        getString("dlg.mainlobby.btn-join-wait-list"),
                        &m_controls->btn("/btn_waitlist"));
    m_layoutGroups->applyAutoAdjustTag("/btn_waitlist", m_controls->btn("/btn_waitlist").window());
    const ButtonDef optional[] = {
        {"/btn_goto_tournament_lobby", 12869, "dlg.mainlobby.btn-goto-tournament-lobby"},
        {"/btn_register_for_tournament", 10963, "dlg.mainlobby.btn-register-for-tournament"},
        {"/btn_unregister_from_tournament", 10964, "dlg.mainlobby.btn-unregister-from-tournament"},
        {"/btn_reentry_for_tournament", 12870, "dlg.mainlobby.btn-reentry-for-tournament"},
        {"/btn_my_spin_tournament", 12862, "dlg.mainlobby.btn-my-spin-tournament"},
        {"/btn_spin_and_go_rules", 10985, "dlg.mainlobby.btn-spin-and-go-rules"},
    };
    for (const ButtonDef& def : optional)
        if (loader.hasNode(nodePath(def.path))) {
            loader.createButton(this, def.id, nodePath(def.path), kLobbyButtonStyle,
                                getString(def.textKey), &m_controls->btn(def.path));
            m_layoutGroups->applyAutoAdjustTag(def.path, m_controls->btn(def.path).window());
        }
    // The cashier button panel where the skin has one, else the plain cashier button.
    if (!m_placedPanels->placeCashierButton())
        loader.createButton(this, 40105, nodePath("/btn_cashier"), kLobbyButtonStyle,
                            getString("dlg.mainlobby.btn-cashier"),
                            &m_controls->btn("/btn_cashier"));
    m_placedPanels->placeLanguageButton();
    m_account->createLoginButtons();
}

void CMainLobby::createBannersAndJackpot() {
    m_banners->createContainerBanners(10941, 10942);
    m_banners->createFixedBanners();
    m_placedPanels->placeJackpot();
}

void CMainLobby::createChatAndDetails() {
    // The chat of a skin used before goes with its node.
    auto* chat = dynamic_cast<scl::IWindow*>(m_chatWindow.get());
    if (!chat || controlExists("/chatwindow", *chat))
        createLobbyChatBox(getResLoader(), this, nodePath("/chatwindow"), *m_chatWindow);
    createTournamentDetails();
}

void CMainLobby::createTournamentDetails() {
    gui::CResLoader& loader = getResLoader();
    if (m_tournamentDetailsPanel) {
        gui::IZevazPanel* panel = m_tournamentDetailsPanel;
        m_tournamentDetailsPanel = nullptr;
        deletePanel(panel);
    }
    // A skin with the details panel's layout shows the details there instead.
    const CStringUtf8 detailsPath = CMainLobbyTournamentDetailsPanel::defaultLayoutPath();
    if (loader.hasNode(detailsPath)) {
        for (const char* path : kTournamentInfoStatics)
            if (m_controls->has(path))
                m_controls->st(path).window().destroyWindow();
        for (const auto& [path, key] : kTournamentLabels)
            if (m_controls->has(path))
                m_controls->st(path).window().destroyWindow();
        for (const char* path : {"/btn_goto_tournament_lobby", "/btn_register_for_tournament",
                                 "/btn_unregister_from_tournament", "/btn_reentry_for_tournament"})
            if (m_controls->has(path))
                m_controls->btn(path).window().destroyWindow();
        gui::IZevazPanel* panel = createPanel(
            this,
            [this] {
                return new CMainLobbyTournamentDetailsPanel(m_tournamentParts, this, this, {});
            },
            false, true);
        m_tournamentDetailsPanel = dynamic_cast<CMainLobbyTournamentDetailsPanel*>(panel);
        if (m_tournamentDetailsPanel)
            m_layoutGroups->applyAutoAdjustTag(detailsPath,
                                               *m_tournamentDetailsPanel->panelForm().formWindow());
        return;
    }
    // The selected tournament's information statics, where the skin has them.
    for (const char* path : kTournamentInfoStatics) {
        if (!controlExists(path, m_controls->st(path).window()))
            continue;
        // Captions carry their text; the values are filled for the selected tournament.
        const char* captionKey = tournamentInfoCaptionKey(path);
        loader.createStatic(this, -1, nodePath(path), scl::kFlagHidden,
                            captionKey ? getString(captionKey) : CStringUtf8(),
                            &m_controls->st(path));
        m_layoutGroups->applyAutoAdjustTag(path, m_controls->st(path).window());
    }
    for (const auto& [path, key] : kTournamentLabels)
        if (controlExists(path, m_controls->st(path).window())) {
            loader.createStatic(this, -1, nodePath(path), scl::kFlagHidden,
                                key ? getString(key) : CStringUtf8(), &m_controls->st(path));
            m_layoutGroups->applyAutoAdjustTag(path, m_controls->st(path).window());
        }
}

void CMainLobby::createCaptions() {
    gui::CResLoader& loader = getResLoader();
    const std::pair<const char*, const char*> captions[] = {
        {"/lbltableslist", nullptr},
        {"/lbltabledetails", "dlg.mainlobby.lbltabledetails"},
        {"/lblannouncements", "dlg.mainlobby.lblannouncements"},
        {"/lbltablename", nullptr},
        {"/lbltableinfo", nullptr},
        {"/lbltournamentslist", nullptr},
    };
    for (const auto& [path, key] : captions) {
        const bool required =
            std::string(path) == "/lbltablename" || std::string(path) == "/lbltableinfo";
        if (!required && !controlExists(path, m_controls->st(path).window()))
            continue;
        loader.createStatic(this, -1, nodePath(path), scl::kFlagHidden,
                            key ? getString(key) : CStringUtf8(), &m_controls->st(path));
        m_layoutGroups->applyAutoAdjustTag(path, m_controls->st(path).window());
    }
}

void CMainLobby::createServerStatesAndWebButtons() {
    gui::CResLoader& loader = getResLoader();
    m_connectionState->createIndicators(
        *this, [this](const char* path) -> scl::IStatic& { return m_controls->st(path); });
    buildConnectionStatusBar(loader, this, nodePath("/statusbar").c_str(), *m_statusBar, true);
    m_connectionState->showSessionNotice();
    // The base part ran before the status bar was made: its size grip follows the rule now.
    applyManualResize(isFitOnResize());
    m_webButtons->build();
}

void CMainLobby::restoreGameType() {
    if (const auto saved = m_tabs->savedGameType())
        selectGameType(saved->first, saved->second);
}

}  // namespace Zevaz::forms
