#include "table/window/TableDialogCommon.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

#include "app/manager/AppManager.h"
#include "app/manager/AppWindows.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableWindows.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "base/system/Random.h"
#include "base/system/SteadyClock.h"
#include "config/converters/EnumConverters.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/info/TableLayoutMenuContainer.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/SeatReturnCashDialog.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableDialogCommonHosts.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kRebuyButtonStyle = 0x4b;
constexpr std::int32_t kBalanceWithTableStacksRequest = 282;
constexpr int kYourTurnSound = 8;
constexpr int kTableStatePollMs = 15000;

kel::base::logging::CLogger s_log("Client.TableCommon");

constexpr int kCurrentBlindTitleId = 11638;
constexpr int kNextBlindTitleId = 11640;

struct BlindTitleKeys {
    const char* current;
    const char* next;
};

// What the level labels call the table's stakes: unit costs in Chinese poker, stakes where an
// ante is played (flag bit 13, and the stud games and Turkish poker), blinds elsewhere.
BlindTitleKeys blindTitleKeys(std::int32_t letter, std::uint32_t tableFlags) {
    if (isChineseGameType(letter))
        return {"dlg.table.cur-unit-cost-title", "dlg.table.next-unit-cost-title"};
    const bool ante = (tableFlags & table_flags::kAnteOnly) != 0 || letter == 'S' ||
                      letter == 'T' || letter == 'R' || letter == 'K';
    if (ante)
        return {"dlg.table.cur-blind-title-stakes", "dlg.table.next-blind-title-stakes"};
    return {"dlg.table.cur-blind-title", "dlg.table.next-blind-title"};
}

// The level and blind statics every table skin places (a missing node fails the build).
struct LevelStaticDef {
    const char* path;
    int id;
    const char* textKey;
};
constexpr LevelStaticDef kLevelStatics[] = {
    {"/level_title", 11636, "dlg.table.level-title"},
    {"/level", 11637, nullptr},
    // The blind titles' texts follow the game (blindTitleKeys).
    {"/cur_blind_title", 11638, nullptr},
    {"/cur_blind", 11639, nullptr},
    {"/next_blind_title", 11640, nullptr},
    {"/next_blind", 11641, nullptr},
    {"/level_time_title", 11642, "dlg.table.level-time-title"},
    {"/level_time", 11643, nullptr},
    {"/break_time_title", 11644, "dlg.table.break-time-title"},
    {"/break_time", 11645, nullptr},
};

}  // namespace

namespace table_common {

void postLogged(gui::IZevazDialog& window, const char* what, std::function<void()> task) {
    window.postTask(
        [what, task = std::move(task)] {
            try {
                task();
            } catch (const std::exception& e) {
                KEL_LOG_ERROR(s_log, what, ": ", e.what());
            }
        },
        true);
}

}  // namespace table_common

using table_common::postLogged;

bool anyPlayerDealt(const CClientGameStateBase& state) {
    return std::any_of(state.seats.begin(), state.seats.end(), [](const CClientSeat& seat) {
        return (seat.flags & seat_flags::kDealt) != 0 && seat.cards.cardCount() >= 2;
    });
}

CTableDialogCommon::CTableDialogCommon(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       gui::CZevazDialogsHolder* registry,
                                       const CTableInfoPermanent& table)
    : CTableDialogBase(model, pump, registry, table),
      m_clock(steadyNowMs),
      m_parts(std::make_unique<CTableParts>()) {
    m_parts->seatContext = CTableParts::makeSeatContext(*this);
    m_parts->bound.sitDownHint = scl::IStatic::create(kind());
    m_parts->controlsHost = CTableParts::makeControlsHost(*this);
    m_parts->controls = std::make_unique<CTableCommonControls>(
        *m_parts->seatContext, *m_parts->controlsHost, *m_parts->bound.sitDownHint, kind(), this,
        this, this);
    m_parts->back = scl::IButton::create(kind(), this);
    m_parts->backAnywhere = scl::IButton::create(kind(), this);
    m_parts->panels = std::make_unique<CTablePanelsHost>(
        *this, CTablePanelsHost::Policy{
                   [this](gui::IZevazPanel& panel) { return keepsPanelOnPress(panel); },
                   [this](const gui::IZevazPanel* panel) { return isServerMessagePanel(panel); }});
    m_parts->sidePanels = CTableParts::makeSidePanels(*this);
    m_parts->bound.rabbitHunting = scl::IButton::create(kind(), this);
    m_parts->bound.resumeClub = scl::IButton::create(kind(), this);
    m_parts->bound.walletButton = scl::IButton::create(kind(), this);
    m_parts->bound.showMiniGames = scl::IButton::create(kind(), this);
    m_parts->bound.hideMiniGames = scl::IButton::create(kind(), this);
    m_parts->bound.homeButton = scl::IButton::create(kind(), this);
    m_parts->bound.replayButton = scl::IButton::create(kind(), this);
    m_parts->bound.requestAction = scl::IButton::create(kind(), this);
    m_parts->bound.addMoney = scl::IButton::create(kind(), this);
    m_parts->bound.randomSeat = scl::IButton::create(kind(), this);
    m_parts->bound.rebuyThreshold = scl::IButton::create(kind(), this);
    m_parts->bound.authorizedBuyIn = scl::IButton::create(kind(), this);
    m_parts->bound.authorizedBuyInNotice = scl::IStatic::create(kind());
    m_parts->bound.gameResults = scl::IButton::create(kind(), this);
    m_parts->bound.connectionState = scl::IStatic::create(kind());
    m_parts->bound.clubAutoResumeTitle = scl::IStatic::create(kind());
    m_parts->bound.tableSkins = scl::IButton::create(kind(), this);
    m_parts->bound.prizePool = scl::IStatic::create(kind());
    m_parts->miniGames = std::make_unique<CTableMiniGames>(
        *this, *this, *m_parts->bound.showMiniGames, *m_parts->bound.hideMiniGames,
        // The page learns the money the table plays for.
        CTableMiniGames::Links{[this] { return playedMoneyType(*m_parts->seatContext); },
                               [this] { return showLoginDialog(); }});
    m_parts->tabArea = std::make_unique<CTableTabArea>(
        *this, this, this, this,
        CTableTabArea::Links{
            [this] { return m_helper.get(); },
            [this] { return (m_table.tableFlags & table_flags::kAnonymous) != 0; },
            [this] { return playerNotes(); }, [this](int tabId) { selectTabPanel(tabId); },
            [this](int tabId) { showTabChat(tabId); }, [this] { savePlayerNote(); }});
    for (const LevelStaticDef& def : kLevelStatics)
        m_parts->levelStatics.push_back(
            {def.path, def.id, def.textKey, scl::IStatic::create(kind())});
    CTableParts::makeLevelArea(*this);
    m_parts->captions = std::make_unique<CTableCaptions>(
        CTableCaptions::Host{[this] { return m_table.tour != 0; },
                             [this](const char* path) -> scl::IStatic* {
                                 for (const CTableParts::BoundStatic& label : m_parts->levelStatics)
                                     if (std::string(label.path) == path)
                                         return label.control.get();
                                 return nullptr;
                             }});
    makeRebuyButtons();
    CTableParts::makeRebuyArea(*this);
    CTableWindowActivation::Host host;
    host.isCreated = [this] { return isCreated(); };
    host.isActiveWindow = [this](bool includeModal) { return isActiveWindow(includeModal); };
    host.bringToForeground = [this](bool activate) {
        static_cast<scl::IForm*>(this)->bringToForeground(activate);
    };
    host.flash = [this](bool on) { flash(on); };
    host.queuesForTurn = [this] { return isEnabled() && option(gui::goAutoOpenTable); };
    host.playTurnSound = [this] { playTableSound(kYourTurnSound); };
    host.clock = [this] { return m_clock(); };
    host.widget = [this] { return qtWidget(); };
    host.tableId = [this] { return m_table.tableId; };
    host.hotKeyValue = [this](const char* name) { return tableHotKeys().value(name); };
    host.tileTables = [this] {
        if (cc::CAppManager* manager = appManager())
            manager->layouts().tileTables();
    };
    host.cascadeTables = [this] {
        if (cc::CAppManager* manager = appManager())
            manager->layouts().cascadeTables();
    };
    host.lobbyWindow = [this]() -> const QObject* {
        const cc::CAppManager* manager = appManager();
        return manager && manager->mainWindow() ? manager->mainWindow()->windowObject() : nullptr;
    };
    m_parts->activation = std::make_unique<CTableWindowActivation>(std::move(host));
    m_parts->leaveQuestion =
        std::make_unique<CTableLeaveQuestion>(CTableParts::leaveQuestionHost(*this));
    m_parts->moneyHost = CTableParts::makeMoneyHost(*this);
    m_parts->money = std::make_unique<CTableMoneyFlows>(*m_parts->seatContext, *m_parts->moneyHost,
                                                        *m_parts->activation);
    m_parts->tournamentHost = CTableParts::makeTournamentHost(*this);
    m_parts->tournamentMessages =
        std::make_unique<CTableTournamentMessages>(*m_parts->tournamentHost);
    m_parts->notificationsHost = CTableParts::makeNotificationsHost(*this);
    m_parts->noticeScreen = CTableParts::makeNoticeScreen(*this);
    m_parts->windowNotices = CTableParts::makeWindowNotices(*this);
    m_parts->tournamentNotices = CTableParts::makeTournamentNotices(*this);
    m_parts->playFlowNotices = CTableParts::makePlayFlowNotices(*this);
    m_parts->notifications = std::make_unique<CTableNotifications>(CTableNotifications::Reach{
        *m_parts->notificationsHost, *m_parts->noticeScreen, *m_parts->windowNotices,
        *m_parts->sidePanels, *m_parts->playFlowNotices, *m_parts->money,
        *m_parts->tournamentNotices});
    m_parts->timers = std::make_unique<CTableCommonTimers>(CTableParts::timersHost(*this));
    m_parts->controlEvents =
        std::make_unique<CTableControlEvents>(CTableParts::controlEventsHost(*this));
    CTableParts::setControlCommands(*this);
    m_parts->levelAnnouncement =
        std::make_unique<CTableLevelAnnouncement>(CTableLevelAnnouncement::Host{
            [this] { return dataModel(); }, [this] { return m_table.tour; },
            [this] { return currentGameType(); }, [this] { return m_table.tableFlags; }, *this,
            [this](int delayMs, const CStringUtf8& text) {
                if (scl::CTimer* timer = setTimer(kBlindsRaisedTimer, delayMs, false))
                    timer->text() = text;
            }});
    m_parts->gameReplay = std::make_unique<CTableGameReplay>(CTableParts::gameReplayHost(*this));
    m_parts->actionAreaHost = CTableParts::makeActionAreaHost(*this);
    m_parts->actionArea = std::make_unique<CTableActionArea>(m_parts->controls->actionButtons(),
                                                             *m_parts->actionAreaHost);
    m_parts->awayHost = CTableParts::makeAwayHost(*this);
    m_parts->away = std::make_unique<CTableAwayState>(*m_parts->seatContext, *m_parts->awayHost,
                                                      *m_parts->back, *m_parts->backAnywhere,
                                                      m_parts->controls->standUpButton());
    m_parts->sitOutHost = CTableParts::makeSitOutHost(*this);
    m_parts->sitOutControls = std::make_unique<CTableSitOut>(
        *m_parts->seatContext, *m_parts->sitOutHost, *m_parts->money, *m_parts->away,
        CTableSitOut::Controls{
            m_parts->controls->sitOutBox(), m_parts->controls->joinWaitListButton(),
            m_parts->controls->leaveWaitListButton(), m_parts->controls->waitListStateStatic()});
}

CTableDialogCommon::~CTableDialogCommon() {
    m_parts->activation->leaveForegroundQueue();
    m_parts->miniGames->drop();
    m_parts->money->closeMoneyDialogs();
    m_parts->panels->deleteAll();
    m_parts->tabArea.reset();
    m_parts->bound.prizePool.reset();
    m_parts->bound.tableSkins.reset();
    m_parts->bound.clubAutoResumeTitle.reset();
    m_parts->bound.connectionState.reset();
    m_parts->bound.gameResults.reset();
    m_parts->bound.authorizedBuyInNotice.reset();
    m_parts->bound.authorizedBuyIn.reset();
    m_parts->bound.rebuyThreshold.reset();
    m_parts->bound.randomSeat.reset();
    m_parts->bound.addMoney.reset();
    m_parts->bound.requestAction.reset();
    m_parts->bound.sitDownHint.reset();
    m_parts->bound.replayButton.reset();
    m_parts->bound.homeButton.reset();
    m_parts->bound.hideMiniGames.reset();
    m_parts->bound.showMiniGames.reset();
    m_parts->bound.walletButton.reset();
    m_parts->bound.resumeClub.reset();
    m_parts->bound.rabbitHunting.reset();
    m_parts->layoutMenu.reset();
    m_parts->sidePanels.reset();
    m_parts->dropRebuyArea();
    m_parts->rebuyButtons.reset();
    m_parts->rebuyHost.reset();
    m_parts->backAnywhere.reset();
    m_parts->back.reset();
    m_parts->controls->actionButtons().clear();
    m_parts->dropLevelArea();
    m_parts->levelStatics.clear();
    m_parts->controls.reset();
}

void CTableDialogCommon::createControls() {
    CTableDialogBase::createControls();
    if (!m_parts->contextMenu) {
        m_parts->contextMenuReach = std::make_unique<ContextMenuReach>(*this);
        m_parts->contextMenu =
            std::make_unique<CTableContextMenu>(m_parts->contextMenuReach->reach(*this));
    }
    m_parts->contextMenu->build();
    gui::CResLoader& loader = getResLoader();
    m_parts->controls->bindLobbyButton();
    loader.createButton(this, kBackId, nodePath("/btnback"), scl::kFlagHidden,
                        getString("dlg.table.btnback"), m_parts->back.get());
    if (loader.hasNode(nodePath("/btnbackanywhere"))) {
        loader.createButton(this, kBackAnywhereId, nodePath("/btnbackanywhere"), scl::kFlagHidden,
                            getString("dlg.table.btnback-anywhere"), m_parts->backAnywhere.get());
        if (auto* control = dynamic_cast<scl::IControl*>(&m_parts->backAnywhere->window()))
            control->setToolTip(getString("dlg.table.btnback-anywhere-tip"));
    } else if (m_parts->backAnywhere->window().isCreated()) {
        m_parts->backAnywhere->window().destroyWindow();
    }
    m_parts->controls->bindSeatButtonsAndActions(currentGameType());
    for (int i = 0; i < kRebuyButtons; ++i) {
        loader.createButton(this, kFirstRebuyButtonId + i,
                            nodePath(("/btn_rebuy_addon_" + std::to_string(i + 1)).c_str()),
                            kRebuyButtonStyle, CStringUtf8(), &m_parts->rebuyButtons->button(i));
    }
    m_parts->rebuyButtons->forgetCommands();
    m_parts->controls->bindSitOutBox();
    const BlindTitleKeys blindTitles = blindTitleKeys(currentGameType(), m_table.tableFlags);
    for (CTableParts::BoundStatic& label : m_parts->levelStatics) {
        const char* key = label.textKey;
        if (label.id == kCurrentBlindTitleId)
            key = blindTitles.current;
        else if (label.id == kNextBlindTitleId)
            key = blindTitles.next;
        loader.createStatic(this, label.id, nodePath(label.path), scl::kFlagHidden,
                            key ? getString(key) : CStringUtf8(), label.control.get());
    }
    CTableParts::bindLevelArea(*this);
    CTableParts::bindRebuyArea(*this);
    m_parts->controls->bindWaitList();
    m_parts->panels->bindPopupInfo(kPopupInfoId, nodePath("/popup-info"));
    m_parts->controls->bindSoundBox();
    m_parts->controls->forgetRefresh();
    m_parts->notifications->noteConnection(m_parts->away->isGameServerConnected(),
                                           m_parts->away->gameServerConnectNumber());
    m_parts->sidePanels->bindButtons();
    CTableParts::bindOperationControls(*this);
    CTableParts::bindRoomControls(*this);
    // The window-arrangement buttons, where the skin lays them out.
    if (getResLoader().hasNode(nodePath("/btn_tables_layout"))) {
        if (!m_parts->layoutMenu)
            m_parts->layoutMenu = std::make_unique<CTableLayoutMenuContainer>(*this, appManager());
        m_parts->layoutMenu->bindControls(isChineseGameType(currentGameType()));
        // A layout button drawn without a picture of its own gets its name.
        CStringUtf8 shown;
        m_parts->layoutMenu->layoutButton().window().getText(shown);
        if (shown.isEmpty() && hasString("dlg.table.btn-layout-tables"))
            m_parts->layoutMenu->layoutButton().window().setText(
                getString("dlg.table.btn-layout-tables"));
    }
    m_parts->tabArea->bind();
    // The skin may pack the action buttons from the left ("left") or keep its places
    // ("right"); anything else leaves the alignment as it is.
    try {
        const CStringUtf8 alignment =
            loader.getAttribute(getLayoutPath(), "action-buttons-alignment");
        if (alignment == "right")
            m_parts->actionArea->setAlignment(2);
        else if (alignment == "left")
            m_parts->actionArea->setAlignment(0);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "action-buttons-alignment: ", e.what());
    }
}

void CTableDialogCommon::refresh() {
    CTableDialogBase::refresh();
    if (CTableWelcomePanel* welcome = m_parts->panels->find<CTableWelcomePanel>())
        welcome->showPlayerName();
    CTableParts::refreshControls(*this);
}

// ---- subscriptions --------------------------------------------------------------------------

void CTableDialogCommon::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                                   bool replay) {
    CTableDialogBase::openTable(table, playerEntry, replay);
    // The statistics count from the new game data helper's games.
    m_parts->tabArea->attachGameData();
    cdm::CClientDataModel* model = dataModel();
    if (!model || replay || m_table.tableId == 0)
        return;
    try {
        m_gameServer =
            m_table.tour != 0
                ? cdm::CServerRef::fromServerId(*model, m_table.tour, cdm::CServerRef::kTournament)
                : cdm::CServerRef::fromServerId(*model, m_table.tableId, cdm::CServerRef::kTable);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "openTable: ", e.what());
    }
}

void CTableDialogCommon::loadLayout() {
    cc::CAppManager* manager = appManager();
    if (manager)
        setTableHotKeys(manager->gameOptions().tableHotKeys());
    CTableDialogBase::loadLayout();
    if (!isCreated())
        return;
    if (manager)
        m_parts->controls->copyPlayerOptions(manager->gameOptions());
    m_parts->tabArea->restoreTabPanel();
    m_parts->tabArea->refreshTexts();
    // Started once the form stands: a rebuild keeps it running.
    setTimer(kConnectionWatchTimer, 1000, true);
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_replay)
        return;
    const auto* requester = static_cast<const gui::IZevazDialog*>(this);
    // Who decides on the club table's seats hears who asks to play at it.
    if (m_table.club != 0 && m_helper &&
        (CTableParts::hasClubPrivilege(*this) || m_helper->isTableCreator())) {
        try {
            model->requestClubTableParticipationRequests(m_table.club, m_table.tableId, requester);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "loadLayout: ", e.what());
        }
    }
    if (m_table.tour == 0)
        return;
    m_parts->levelAnnouncement->refresh();
    try {
        model->requestSubscribeTournament(m_table.tour, requester);
        model->requestPlayerInTournamentStatus(m_table.tour, m_entry, requester);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "loadLayout: ", e.what());
    }
}

void CTableDialogCommon::setOption(gui::EGameOption which, bool value) {
    CTableDialogBase::setOption(which, value);
    m_parts->controls->onOptionChanged(which, value);
}

void CTableDialogCommon::setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) {
    CTableDialogBase::setPlayerColorLabel(playerId, color);
    CTableParts::redrawLabelledSeat(*this, playerId);
}

void CTableDialogCommon::removePlayerColorLabel(std::uint32_t playerId) {
    CTableDialogBase::removePlayerColorLabel(playerId);
    CTableParts::redrawLabelledSeat(*this, playerId);
}

void CTableDialogCommon::setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) {
    CTableDialogBase::setPlayerFlag(list, playerId, value);
    if (list == gui::plHidePlayerAvatar)
        CTableParts::redrawPlayerAvatar(*this, playerId);
}

void CTableDialogCommon::onClose(int code) {
    m_parts->activation->leaveForegroundQueue();
    m_parts->miniGames->drop();
    try {
        cdm::CClientDataModel* model = dataModel();
        if (model && m_table.tableId != 0 && !m_replay) {
            const auto* requester = static_cast<const gui::IZevazDialog*>(this);
            // A tournament that seated him again after a short disconnection keeps him at
            // the table on the room's side.
            if (!m_preventLeave)
                model->requestUnsubscribeTable(m_table.tableId, m_entry, requester);
            // The data model counts the tournament's subscribers (every table window and
            // lobby of it) and tells the room when the last one lets go; a share left behind
            // by a closed window would keep it forever.
            if (m_table.tour != 0)
                model->requestUnsubscribeTournament(m_table.tour, requester);
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onClose: ", e.what());
    }
    try {
        m_parts->panels->hidePopupInfo();
        CTableParts::closeOwnReplay(*this);
        CTableParts::showLobbyAfterLastTable(*this);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onClose: ", e.what());
    }
    m_gameServer.release();
    CTableDialogBase::onClose(code);
}

// A tournament table's hand replay belongs to it: it goes with the table.
void CTableDialogCommon::CTableParts::closeOwnReplay(CTableDialogCommon& w) {
    if (w.m_table.tour == 0 || w.m_replay || !w.ownerHolder())
        return;
    if (gui::CTableDialogBase* replay = gui::findTableDialog(
            *w.ownerHolder(), cc::isFastFoldTable(w.m_table), w.m_table.tableId, true, w.m_entry)) {
        replay->noteCloseReason("its tournament table closed");
        replay->closeDialog(-1);
    }
}

// The last table closed from the front: the player is taken back to its tournament's lobby,
// or to the main lobby, instead of whatever window the system puts in front.
void CTableDialogCommon::CTableParts::showLobbyAfterLastTable(CTableDialogCommon& w) {
    cc::CAppManager* manager = w.appManager();
    if (!manager || w.m_replay || !w.isActiveWindow(false) ||
        manager->tableWindows().countGameWindows(false) >= 2)
        return;
    gui::IZevazDialog* lobby = nullptr;
    if (w.m_table.tour != 0)
        lobby = manager->findZevazDialog(CStringUtf8::fromUInt32(w.m_table.tour), false);
    if (!lobby)
        lobby = manager->mainWindow();
    if (scl::IForm* form = lobby ? gui::toForm(lobby) : nullptr)
        form->bringToForeground(true);
}

// The notes the window's panels write: the seat marks what they saved.
CStringUtf8 CTableDialogCommon::playerNoteText(std::uint32_t player) const {
    const ITablePlayerNotes* notes = playerNotes();
    const cc::CPlayerNote* note = notes ? notes->find(player) : nullptr;
    return note ? note->note() : CStringUtf8();
}

// A player's note or colour label changed: his seat is drawn again.

void CTableDialogCommon::CTableParts::onPlayerNoteChanged(CTableDialogCommon& w,
                                                          std::uint32_t playerId) {
    if (!w.m_helper || w.isSceneAnimating() || playerId == 0)
        return;
    const CClientGameStateBase& state = *w.m_helper->drawingState;
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat)
        if (state.seats[seat].isOccupied() && state.seats[seat].id == playerId) {
            w.parseGraphicData(false);
            w.redrawSeat(seat);
            return;
        }
}

void CTableDialogCommon::CTableParts::onGameNew(CTableDialogCommon& w) {
    w.onGameOrRoundStarted(true);
    w.m_parts->levelAnnouncement->refresh();
    if (w.m_helper && w.m_helper->drawingState->gameId != 0)
        cc::CAppSettings().setUInt("LastGameID", w.m_helper->drawingState->gameId);
    cdm::CClientDataModel* model = w.dataModel();
    if (w.m_table.tour == 0 && model) {
        const std::uint32_t player = model->loggedInPlayerId();
        if (player != 0 && model->tablesStore().isInWaitList(w.m_table.tableId, player)) {
            if (!w.findTimer(kTableStateTimer))
                w.setTimer(kTableStateTimer, kTableStatePollMs, true);
        } else {
            w.killTimer(kTableStateTimer);
        }
    }
    w.moveToNextStep(false);
}

std::uint32_t CTableDialogCommon::handlerFlags() {
    return CTableDialogBase::handlerFlags() | hfOnRequestFailed;
}

// ---- seating -----------------------------------------------------------------------------

bool CTableDialogCommon::quickSeating(std::int64_t& amountBb) const {
    // Without the application's options quick seating is off, as the options start.
    const cc::CAppManager* manager = appManager();
    amountBb = manager ? manager->gameOptions().quickSeatingAmountInBb() : 0;
    return manager && manager->gameOptions().isQuickSeatingEnabled();
}

void CTableDialogCommon::takeSeat(std::int32_t seat, bool alreadyMine) {
    m_parts->money->takeSeat(seat, alreadyMine);
}

void CTableDialogCommon::showMoneyRefusal(const CStringUtf8& key) {
    warningBoxAsync(getString(key), getCaption(), {});
}

void CTableDialogCommon::confirmStandUp() {
    m_parts->away->askStandUp(
        isChineseGameType(currentGameType()) ? nullptr : "confirmation-message.table.standup");
}

// The exit panel is the table panels' (not in this build): the lobby comes forward.
bool CTableDialogCommon::showLoginDialog() {
    cc::CAppManager* manager = appManager();
    return manager && manager->showLoginDialog(this);
}

void CTableDialogCommon::CTableParts::showLobby(CTableDialogCommon& w) {
    cc::CAppManager* manager = w.appManager();
    if (!manager)
        return;
    if (w.m_table.tour != 0) {
        manager->openTournamentLobby(w.m_table.tour, w.isClientSeated());
        return;
    }
    // The player asked for the lobby: it comes in front and takes the focus, where a window
    // that only wants attention would stay behind the active one.
    gui::IZevazDialog* main = manager->mainWindow();
    if (auto* form = dynamic_cast<scl::IForm*>(main))
        form->bringToForeground(true);
    else if (main)
        main->bringToForeground();
}

// ---- sitting out, checks of the money controls, the wait-list label -------------------------

void CTableDialogCommon::switchEntry(std::uint32_t entry) {
    closeChildDialogs();
    m_entry = entry;
    if (m_helper)
        m_helper->playerEntryIdx = static_cast<int>(entry);
    m_parts->tournamentMessages->forgetReentryRequest();
    stampActivity();
    if (m_helper && !isSceneAnimating())
        moveToNextStep(false);
}

void CTableDialogCommon::applyCheckBoxStates(const CheckBoxStates& states) {
    m_parts->controls->applyCheckBoxStates(states);
}

void CTableDialogCommon::saveCheckBoxStates(CheckBoxStates& states) const {
    m_parts->controls->saveCheckBoxStates(states);
}

std::vector<CTableDialogCommon::CarriedBox> CTableDialogCommon::carriedCheckBoxes() const {
    return m_parts->controls->carriedCheckBoxes();
}

cc::AutoActionStates CTableDialogCommon::getAutoActionStates() const {
    CheckBoxStates record{};
    saveCheckBoxStates(record);
    return CTableCommonControls::statesByName(record, carriedCheckBoxes());
}

void CTableDialogCommon::setAutoActionStates(const cc::AutoActionStates& states) {
    CheckBoxStates record{};
    saveCheckBoxStates(record);
    CTableCommonControls::mergeStatesByName(record, carriedCheckBoxes(), states);
    applyCheckBoxStates(record);
}

// ---- captions and game stages ------------------------------------------------------------

CStringUtf8 CTableDialogCommon::levelText(const char* path) const {
    return m_parts->captions->levelText(path);
}

CStringUtf8 CTableDialogCommon::captionLevelText(CStringUtf8& caption) {
    return m_parts->captions->captionLevelText(caption);
}

CStringUtf8 CTableDialogCommon::formatTableText(const CStringUtf8& format, const CStringUtf8& first,
                                                const CStringUtf8& second) {
    return m_parts->captions->formatTableText(format, first, second);
}

void CTableDialogCommon::onDrawingGameStateChanged(bool newHand) {
    // Cut off from the room, a state drawn offers the player nothing to act on; it keeps his
    // seat, which the room holds for him meanwhile: drawn as a watcher's, his seat would move
    // and the table take the layout of a player who is not there.
    if (m_helper && !m_parts->away->isGameServerConnected() && m_helper->drawingState &&
        !m_helper->drawingState->availableActions.empty())
        m_helper->detachDrawingState()->availableActions.clear();
    const bool backShown =
        m_parts->back->window().isCreated() && !m_parts->back->window().isHidden();
    CTableDialogBase::onDrawingGameStateChanged(newHand);
    updateAwayState();
    m_parts->controls->updateSitDownHint();
    // A ticked sit-out box waits for the hand to end as drawn: the room's word that the hand
    // is over can come while the window still draws its end, and the next hand deals him in.
    if (isClientSeated() &&
        (m_helper->drawingState->clientSeat().flags & seat_flags::kSittingOut) == 0)
        m_parts->sitOutControls->applySitOut();
    // The add-chips offer for a gone stack comes once the hand's end has been drawn.
    if (m_parts->money->offerAwaitsHandEnd())
        checkLowStack();
    // The player choice of the notes follows who sits at the table.
    if (m_parts->tabArea->notePlayersChanged())
        m_parts->tabArea->fillNotePlayers();
    const bool backNow = m_parts->back->window().isCreated() && !m_parts->back->window().isHidden();
    if (backShown != backNow && dataModel())
        dataModel()->postNotification(
            std::make_unique<cdm::CNotification>(kOtherTableDrawn, m_table.tableId));
}

void CTableDialogCommon::onGameWaitStarted() {
    CTableDialogBase::onGameWaitStarted();
    if (scl::ICheckBox& sitOut = m_parts->controls->sitOutBox();
        sitOut.window().isCreated() && sitOut.isChecked())
        onActionsChanged();
    m_parts->tabArea->buildStatistics();
    if (m_table.tour != 0)
        if (cc::CAppManager* manager = appManager())
            manager->requestTournamentInfo(m_table.tour, static_cast<gui::IZevazDialog*>(this));
}

void CTableDialogCommon::onGameShowDownStarted() {
    showAutoActionCheckBoxes(false);
    updateTableCheckBoxes();
}

void CTableDialogCommon::onGameShowResultsStarted() {
    updateTableCheckBoxes();
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tour != 0 || m_table.MT != 'R' || !isClientSeated())
        return;
    if (!model->isRequestPendingWith(kBalanceWithTableStacksRequest, 'R', "moneyType",
                                     cdm::kLobbyDispatcher))
        model->requestBalanceWithTableStacks('R', static_cast<gui::IZevazDialog*>(this));
}

// ---- the action area and the away state ----------------------------------------------------

void CTableDialogCommon::endCardDrag(bool cancel, const scl::CPoint& point) {
    if (m_graphics) {
        if (cancel)
            m_graphics->endCardDrag();
        else
            m_graphics->dropCardAt(point);
    }
    redrawClientCards();
    m_parts->actionArea->setActionControls(true);
    stampActivity();
}

// ---- pop-up information and timers --------------------------------------------------------

void CTableDialogCommon::CTableParts::postCommand(CTableDialogCommon& w, const char* what,
                                                  std::function<void()> task) {
    postLogged(w, what, std::move(task));
}

}  // namespace Zevaz::forms
