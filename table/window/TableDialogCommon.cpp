/*
 * Assembles a poker table window from many small parts and keeps them in step as the window opens,
 * is rebuilt, draws a hand and closes. The constructor wires the parts through references and
 * callbacks into the window, createControls() gives the controls their windows from the skin, and
 * loadLayout() subscribes to the club and tournament news. Drawing steps, player actions and seat
 * hovering arrive through WalkFollowers, which passes them to the part concerned. The parts share
 * the table record, the game data helper and the player's entry held by the window. Since they
 * hold references to one another, the order of construction and of teardown matters.
 */
#include "table/window/TableDialogCommon.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWindows.h"
#include "app/manager/GameOptions.h"
#include "app/manager/PlayerNotesService.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TournamentNavigation.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "base/system/Random.h"
#include "base/system/SteadyClock.h"
#include "config/converters/EnumConverters.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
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
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/SeatReturnCashDialog.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableDialogCommonHosts.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableRabbitHunting.h"
#include "table/window/TableRoundUpdate.h"
#include "table/window/TableWindowTexts.h"
#include "table/window/TournamentCountdown.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kRebuyButtonStyle = 0x4b;
// Kind of request that onGameShowResultsStarted() looks for among the pending ones, so that a
// balance already asked for is not asked for again.
constexpr std::int32_t kBalanceWithTableStacksRequest = 282;
constexpr int kYourTurnSound = 8;

kel::base::logging::CLogger s_log("Client.TableCommon");

// Both ids have to match their entries in kLevelStatics ("/cur_blind_title" and
// "/next_blind_title"): createControls() recognises the two titles by id and replaces their
// missing text key with the one the game calls for.
constexpr int kCurrentBlindTitleId = 11638;
constexpr int kNextBlindTitleId = 11640;

// A pair of text keys chosen together, so that the current and the next title use the same
// wording. The pointers refer to string literals and stay valid as long as the program runs.
struct BlindTitleKeys {
    const char* current;
    const char* next;
};

// What the level labels call the table's stakes: unit costs in Chinese poker, stakes where no
// blinds are posted (an ante played, the stud games, Turkish poker, rummy), blinds elsewhere.
BlindTitleKeys blindTitleKeys(std::int32_t letter, std::uint32_t tableFlags) {
    // The first match wins: a Chinese game gets the unit-cost titles whatever its table flags say,
    // because levelsNameStakes() is not asked about it.
    if (isChineseGameType(letter))
        return {"dlg.table.cur-unit-cost-title", "dlg.table.next-unit-cost-title"};
    if (levelsNameStakes(letter, tableFlags))
        return {"dlg.table.cur-blind-title-stakes", "dlg.table.next-blind-title-stakes"};
    return {"dlg.table.cur-blind-title", "dlg.table.next-blind-title"};
}

// The level and blind statics every table skin places (a missing node fails the build).
struct LevelStaticDef {
    // Node path below the skin's table layout. It is also the key by which m_captions finds the
    // label later, so a path changed here must be changed where the captions ask for it.
    const char* path;
    int id;
    // Null means that the label is created with an empty text, unless it is one of the two blind
    // titles, whose key is put in by createControls().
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

// Runs the task later from the window's own queue. A try block around the call to postLogged()
// would be long gone by then, so the catch sits inside the posted function. The pointer in "what"
// is kept as it is, without copying the text, so it must outlive the task: pass a string literal.
void postLogged(gui::IZevazDialog& window, const char* what, std::function<void()> task) {
    window.postTask(
        [what, task = std::move(task)] {
            try {
                task();
            } catch (const std::exception& e) {
                // The error ends here, after being logged with the caller's label. An exception
                // not derived from std::exception still leaves the task.
                KEL_LOG_ERROR(s_log, what, ": ", e.what());
            }
        },
        true);
}

}  // namespace table_common

using table_common::postLogged;
using table_common::windowLinks;

// What follows the walk and the pointer over the seats for the window: the state drawn, the
// round's update at each step taken, the player-action events (the turn answered), the
// room asked for the table again, and a note being typed kept when the pointer rests on a
// seat.
class CTableDialogCommon::WalkFollowers : public gui::ITableStateDrawn,
                                          public gui::ITableGameWait,
                                          public gui::ITablePlayerActions,
                                          public gui::ITableRefetch,
                                          public gui::ITableSeatHover {
public:
    // Puts this object, and the window's round update beside it, into the lists of the walk and
    // the seats. It reads m_roundUpdate, so the window has to build that first; otherwise a null
    // pointer would land in the list of step followers.
    explicit WalkFollowers(CTableDialogCommon& window) : m_window(window) {
        gui::CTableWalk::Followers& walk = window.walk().followers();
        walk.stateDrawn.push_back(this);
        // The round's update first: a playing kind's own step followers come after it.
        walk.stepped.push_back(window.m_roundUpdate.get());
        walk.gameWait.push_back(this);
        walk.playerActions.push_back(this);
        walk.refetch = this;
        window.seats().hoverFollowers().push_back(this);
    }
    // Takes out what the constructor put in, the round update included. The entry is found by
    // comparing pointers, so m_roundUpdate must still hold the same object at this point, and the
    // walk and the seats must still exist.
    ~WalkFollowers() override {
        gui::CTableWalk::Followers& walk = m_window.walk().followers();
        forget(walk.stateDrawn, this);
        forget(walk.stepped, m_window.m_roundUpdate.get());
        forget(walk.gameWait, this);
        forget(walk.playerActions, this);
        walk.refetch = nullptr;
        forget(m_window.seats().hoverFollowers(), this);
    }
    void onStateDrawn(bool newHand) override { m_window.onDrawingGameStateChanged(newHand); }
    // A new game waits to be dealt: a ticked sit-out box sends the player away now, the
    // statistics count from it, and a tournament table asks for its tournament anew.
    void onGameWaitStarted() override {
        CTableDialogCommon& w = m_window;
        // The box is asked for its tick after its window is known to exist, as the control object
        // is there even before the skin has given it a window.
        if (scl::ICheckBox& sitOut = w.m_commonControls->sitOutBox();
            sitOut.window().isCreated() && sitOut.isChecked())
            w.m_actionArea->onActionsChanged();
        // Done for cash and tournament tables alike, whereas the request below needs a tournament
        // id: a tour of 0 marks a table outside tournaments.
        w.m_tabArea->buildStatistics();
        if (w.m_table.tour != 0)
            if (cc::CAppManager* manager = w.appManager())
                manager->tournaments().requestTournamentInfo(w.m_table.tour,
                                                             static_cast<gui::IZevazDialog*>(&w));
    }
    void onPlayerActions(const CAnimationEvent& event) override {
        m_window.m_actionArea->onSeatActions(event);
    }
    void requestTableAgain() override { m_window.m_notifications->requestTableAgain(); }
    void onSeatHover(std::uint32_t /*seat*/) override { m_window.m_tabArea->saveAllNotes(); }

private:
    // Removes each entry equal to the item and keeps the order of the others, which matters for
    // the step followers. An item that is not in the list changes nothing, so forgetting twice
    // does no harm.
    template <class List, class Item>
    static void forget(List& list, Item* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    CTableDialogCommon& m_window;
};

// The order of the statements is part of the design. Many parts receive references made by
// dereferencing pointers set a few lines earlier, so a part must come after those it takes that
// way. The lambdas capture just the window and look up members when called, so they may name parts
// that are built further down, provided nobody calls them before the constructor is through.
CTableDialogCommon::CTableDialogCommon(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       gui::CZevazDialogsHolder* registry,
                                       const CTableInfoPermanent& table)
    : CTableDialogBase(model, pump, registry, table),
      m_clock(steadyNowMs),
      m_parts(std::make_unique<CTableParts>()) {
    // Without a notes service m_parts->notes stays null. playerNotes() then returns null and
    // playerNoteText() an empty text, so users of the notes have to expect null.
    if (cc::CPlayerNotesService* notes = appParts().notes)
        m_parts->notes = std::make_unique<CServicePlayerNotes>(*notes);
    // Must come first among the parts: the common controls, the rabbit hunting, the club resume,
    // the round update, the away state and the sit-out logic all take a reference to this context.
    m_parts->seatContext = CTableParts::makeSeatContext(*this);
    m_bound.sitDownHint = scl::IStatic::create(kind());
    m_parts->controlsHost = CTableParts::makeControlsHost(*this);
    m_commonControls = std::make_unique<CTableCommonControls>(
        *m_parts->seatContext, *m_parts->controlsHost, m_play, *m_bound.sitDownHint, kind(), this,
        this, this);
    // At this point the button is an object without a window; createControls() supplies the window
    // through the resource loader. That lets m_away hold a reference that survives a rebuild of
    // the controls.
    m_parts->back = scl::IButton::create(kind(), this);
    m_parts->backAnywhere = scl::IButton::create(kind(), this);
    // The second policy function reads m_serverMessages, which is built right after and itself
    // needs *m_panels. The circle is broken by looking the member up at call time, so the panels
    // host must not ask about a panel before both exist.
    m_panels = std::make_unique<CTablePanelsHost>(
        *this,
        CTablePanelsHost::Policy{
            [this](gui::IZevazPanel& panel) { return m_play.keepsPanel(panel); },
            [this](const gui::IZevazPanel* panel) { return m_serverMessages->isPanel(panel); }});
    m_serverMessages = std::make_unique<CTableServerMessages>(
        *m_panels,
        CTableServerMessages::Table{[this] { return m_table.tableId; },
                                    [this] { return m_table.tour; }},
        [this]() -> CTableServerMessages::MakePanel {
            // An empty function tells the server messages that there is no way to make a panel.
            // Where the link is set, the returned function reads windowLinks() again on each call
            // and does not keep a copy of the link.
            if (!windowLinks().makeServerMessagePanel)
                return {};
            return [this](const CStringUtf8& text, int seconds, bool animated) {
                return windowLinks().makeServerMessagePanel(*this, text, seconds, animated);
            };
        });
    m_parts->programLinksHost = CTableParts::makeProgramLinksHost(*this);
    m_programLinks = std::make_unique<CTableProgramLinks>(*m_parts->programLinksHost, *m_panels);
    m_sidePanels = CTableParts::makeSidePanels(*this);
    m_playerMenu = std::make_unique<CTablePlayerMenu>(CTablePlayerMenu::Host{
        [this]() -> const CClientGameStateBase* {
            // The player menu gets null until a table has been opened and the helper exists, so it
            // must cope with having no state.
            return m_helper ? m_helper->drawingState.get() : nullptr;
        },
        [this] { return (m_table.tableFlags & table_flags::kAnonymous) != 0; },
        [this](std::uint32_t seat) { return m_sidePanels->showPlayerMenu(seat); },
        [this] { return m_panels->find<CTablePlayerMenuPanel>() != nullptr; },
        [this] { m_panels->close<CTablePlayerMenuPanel>(); },
        [this] {
            // With no hover cursor set there is nothing to undo, and the early return leaves alone
            // a cursor that the widget may have received from elsewhere. The marker is cleared
            // even when there is no Qt widget.
            if (m_hoverCursor == kHoverNone)
                return;
            m_hoverCursor = kHoverNone;
            if (QWidget* own = qtWidget())
                own->unsetCursor();
        },
        // The playing kind's own notes editor where it has one, else the tab area's.
        [this](std::uint32_t playerId) {
            return m_play.notesPanel ? m_play.notesPanel->showNote(playerId)
                                     : m_tabArea->showNote(playerId);
        },
        [this](const char* what, std::function<void()> task) {
            CTableParts::postCommand(*this, what, std::move(task));
        },
        [this] { return qtWidget(); }});
    m_bound.rabbitHunting = scl::IButton::create(kind(), this);
    // Keeps a reference to the button made on the line above. The destructor therefore drops this
    // object before the button, and the club resume follows the same pattern.
    m_rabbitHunting =
        std::make_unique<CTableRabbitHunting>(*m_parts->seatContext, *m_bound.rabbitHunting);
    m_bound.resumeClub = scl::IButton::create(kind(), this);
    m_parts->clubResume =
        std::make_unique<CTableClubResume>(*m_parts->seatContext, *m_bound.resumeClub);
    m_bound.walletButton = scl::IButton::create(kind(), this);
    m_bound.showMiniGames = scl::IButton::create(kind(), this);
    m_bound.hideMiniGames = scl::IButton::create(kind(), this);
    m_bound.homeButton = scl::IButton::create(kind(), this);
    m_bound.replayButton = scl::IButton::create(kind(), this);
    m_bound.requestAction = scl::IButton::create(kind(), this);
    m_bound.addMoney = scl::IButton::create(kind(), this);
    m_bound.randomSeat = scl::IButton::create(kind(), this);
    m_bound.rebuyThreshold = scl::IButton::create(kind(), this);
    m_bound.authorizedBuyIn = scl::IButton::create(kind(), this);
    m_bound.authorizedBuyInNotice = scl::IStatic::create(kind());
    m_bound.gameResults = scl::IButton::create(kind(), this);
    m_bound.connectionState = scl::IStatic::create(kind());
    m_bound.clubAutoResumeTitle = scl::IStatic::create(kind());
    m_bound.tableSkins = scl::IButton::create(kind(), this);
    m_bound.prizePool = scl::IStatic::create(kind());
    m_miniGames = std::make_unique<CTableMiniGames>(
        *this, *this, *m_bound.showMiniGames, *m_bound.hideMiniGames,
        // The page learns the money the table plays for.
        CTableMiniGames::Links{[this] { return playedMoneyType(*m_parts->seatContext); },
                               [this] { return showLoginDialog(); }});
    m_tabArea = std::make_unique<CTableTabArea>(
        *this, kind(), this, m_play,
        CTableTabArea::Links{[this] { return m_helper.get(); },
                             [this] { return (m_table.tableFlags & table_flags::kAnonymous) != 0; },
                             [this] { return playerNotes(); }});
    // Makes one empty control per table entry, in table order. createControls() walks the
    // resulting list and fills the controls, so a label added to kLevelStatics needs no further
    // code to be created.
    for (const LevelStaticDef& def : kLevelStatics)
        m_parts->levelStatics.push_back(
            {def.path, def.id, def.textKey, scl::IStatic::create(kind())});
    CTableParts::makeLevelArea(*this);
    m_captions = std::make_unique<CTableCaptions>(
        CTableCaptions::Host{[this] { return m_table.tour != 0; },
                             [this](const char* path) -> scl::IStatic* {
                                 // Compares the characters and not the pointers, so the captions
                                 // may ask with their own literal. "/level" finds the label with
                                 // id 11637 and not "/level_title", as the whole path must match.
                                 // A path outside the list gives null.
                                 for (const CTableParts::BoundStatic& label : m_parts->levelStatics)
                                     if (std::string(label.path) == path)
                                         return label.control.get();
                                 return nullptr;
                             }});
    makeRebuyButtons();
    CTableParts::makeRebuyArea(*this);
    // The activation logic knows the window through these functions alone. They are moved into it
    // below, so host and program are spent after m_activation has been made.
    CTableWindowActivation::Host host;
    host.isCreated = [this] { return isCreated(); };
    host.isActiveWindow = [this](bool includeModal) { return isActiveWindow(includeModal); };
    // The cast names the form interface among the window's bases, so that the version taking the
    // activate flag is the one called.
    host.bringToForeground = [this](bool activate) {
        static_cast<scl::IForm*>(this)->bringToForeground(activate);
    };
    host.flash = [this](bool on) { flash(on); };
    host.queuesForTurn = [this] { return isEnabled() && option(gui::goAutoOpenTable); };
    host.playTurnSound = [this] { sounds().play(kYourTurnSound); };
    // Goes through m_clock on each call and does not hand over steadyNowMs itself, so a clock put
    // into that member later is used here as well.
    host.clock = [this] { return m_clock(); };
    host.widget = [this] { return qtWidget(); };
    host.tableId = [this] { return m_table.tableId; };
    host.hotKeyValue = [this](const char* name) { return tableHotKeys().value(name); };
    CTableWindowActivation::Program program;
    program.tileTables = [this] {
        if (cc::CAppManager* manager = appManager())
            manager->layouts().tileTables();
    };
    program.cascadeTables = [this] {
        if (cc::CAppManager* manager = appManager())
            manager->layouts().cascadeTables();
    };
    program.lobbyWindow = [this]() -> const QObject* {
        // Null stands for two cases, no application manager or no main window yet, and the
        // receiver cannot tell them apart.
        const cc::CAppManager* manager = appManager();
        return manager && manager->appDialogs().mainWindow()
                   ? manager->appDialogs().mainWindow()->windowObject()
                   : nullptr;
    };
    m_activation = std::make_unique<CTableWindowActivation>(std::move(host), std::move(program));
    m_parts->leaveQuestion =
        std::make_unique<CTableLeaveQuestion>(CTableParts::leaveQuestionHost(*this));
    // Stands ahead of m_notifications and m_sitOut, whose construction dereferences m_money.
    CTableParts::makeMoneyFlows(*this);
    m_parts->tournamentHost = CTableParts::makeTournamentHost(*this);
    m_parts->boxes = CTableParts::makeBoxes(*this);
    m_tournamentMessages = std::make_unique<CTableTournamentMessages>(
        *m_parts->tournamentHost, *m_parts->boxes, binding().modelParts());
    m_parts->notificationsHost = CTableParts::makeNotificationsHost(*this);
    m_parts->noticeScreen = CTableParts::makeNoticeScreen(*this);
    m_parts->windowNotices = CTableParts::makeWindowNotices(*this);
    m_parts->tournamentNotices = CTableParts::makeTournamentNotices(*this);
    m_parts->playFlowNotices = CTableParts::makePlayFlowNotices(*this);
    // Reach is a bundle of references, so the hosts and notice objects named in it must exist by
    // now and must outlive m_notifications. A new kind of notice belongs above this statement.
    m_notifications = std::make_unique<CTableNotifications>(CTableNotifications::Reach{
        binding(), *this, m_play, *m_parts->notificationsHost, *m_parts->noticeScreen,
        *m_parts->windowNotices, *m_sidePanels, *m_parts->playFlowNotices, *m_money,
        *m_parts->tournamentNotices});
    m_parts->timers = std::make_unique<CTableCommonTimers>(CTableParts::timersHost(*this));
    m_controlEvents = std::make_unique<CTableControlEvents>(CTableParts::controlEventsHost(*this));
    CTableParts::setControlCommands(*this);
    m_parts->levelAnnouncement =
        std::make_unique<CTableLevelAnnouncement>(CTableLevelAnnouncement::Host{
            [this] { return binding().modelParts().tournamentsStore; },
            [this] { return m_table.tour; }, [this] { return currentGameType(); },
            [this] { return m_table.tableFlags; }, *this,
            [this](int delayMs, const CStringUtf8& text) {
                // setTimer() may give no timer, in which case the announcement is dropped.
                // Otherwise the text travels with the timer, so the handler that runs after the
                // delay needs nothing else kept for it.
                if (scl::CTimer* timer = setTimer(kBlindsRaisedTimer, delayMs, false))
                    timer->text() = text;
            }});
    m_parts->gameReplay =
        std::make_unique<CTableGameReplay>(CTableParts::gameReplayHost(*this), binding());
    m_parts->actionAreaHost = CTableParts::makeActionAreaHost(*this);
    // Takes the list of action buttons owned by the common controls by way of actionButtons(),
    // together with the activation logic, so both must have been built before.
    m_actionArea =
        std::make_unique<CTableActionArea>(m_commonControls->actionButtons(), binding(),
                                           *m_activation, *this, *m_parts->actionAreaHost, m_play);
    m_parts->roundUpdateHost = CTableParts::makeRoundUpdateHost(*this);
    m_roundUpdate = std::make_unique<CTableRoundUpdate>(
        *m_parts->seatContext, *m_parts->roundUpdateHost, m_play, *m_activation, *m_rabbitHunting);
    m_parts->awayHost = CTableParts::makeAwayHost(*this);
    m_away = std::make_unique<CTableAwayState>(*m_parts->seatContext, *m_parts->awayHost, m_play,
                                               *m_parts->back, *m_parts->backAnywhere,
                                               m_commonControls->standUpButton());
    m_parts->sitOutHost = CTableParts::makeSitOutHost(*this);
    // Built after the money flows and the away state because it works on both. Its controls belong
    // to m_commonControls, which the destructor drops last for that reason among others.
    m_sitOut = std::make_unique<CTableSitOut>(
        *m_parts->seatContext, *m_parts->sitOutHost, *m_money, *m_away,
        CTableSitOut::Controls{
            m_commonControls->sitOutBox(), m_commonControls->joinWaitListButton(),
            m_commonControls->leaveWaitListButton(), m_commonControls->waitListStateStatic()});
    // Registration waits until the parts that the followers forward to are in place: the action
    // area, the tab area, the notifications and, above all, the round update, which is registered
    // along with them.
    m_walkFollowers = std::make_unique<WalkFollowers>(*this);
    // From here to the end, plain pointers to parts of this window are handed to the labels and
    // the move clock, which do not own them. The destructor has to take them back before the parts
    // go.
    labels().setLevelTexts(m_captions.get());
    labels().setClubPause(m_sitOut.get());
    moveClock().timeUpFollowers().push_back(m_actionArea.get());
}

// Goes roughly backwards through the construction: first the links by which others reach the
// parts, then dialogs and panels, then the helpers, then the controls they point to. The explicit
// resets are needed because the members would otherwise be destroyed in the order of their
// declaration reversed, which need not fit these dependencies.
CTableDialogCommon::~CTableDialogCommon() {
    // Empties the whole list and not just the entry of the action area, so followers added by
    // others are gone as well from here on.
    moveClock().timeUpFollowers().clear();
    labels().setClubPause(nullptr);
    labels().setLevelTexts(nullptr);
    // Its destructor reads m_roundUpdate, the walk and the seats through the window, so it is run
    // by hand while they are still there.
    m_walkFollowers.reset();
    // A window that was closed in the usual way has already been through this call and the next
    // one in onClose(). Both must therefore bear a second call; here they cover a window destroyed
    // without being closed.
    m_activation->leaveForegroundQueue();
    m_miniGames->drop();
    m_money->closeMoneyDialogs();
    // The panels are deleted while the tab area, the controls and the server messages still exist,
    // since the panel policy may ask m_serverMessages about a panel.
    m_panels->deleteAll();
    m_tabArea.reset();
    m_bound.prizePool.reset();
    m_bound.tableSkins.reset();
    m_bound.clubAutoResumeTitle.reset();
    m_bound.connectionState.reset();
    m_bound.gameResults.reset();
    m_bound.authorizedBuyInNotice.reset();
    m_bound.authorizedBuyIn.reset();
    m_bound.rebuyThreshold.reset();
    m_bound.randomSeat.reset();
    m_bound.addMoney.reset();
    m_bound.requestAction.reset();
    m_bound.sitDownHint.reset();
    m_bound.replayButton.reset();
    m_bound.homeButton.reset();
    m_bound.hideMiniGames.reset();
    m_bound.showMiniGames.reset();
    m_bound.walletButton.reset();
    // The helper holds a reference to the button on the next line, so it goes first.
    m_parts->clubResume.reset();
    m_bound.resumeClub.reset();
    m_rabbitHunting.reset();
    m_bound.rabbitHunting.reset();
    m_parts->layoutMenu.reset();
    m_sidePanels.reset();
    CTableParts::dropRebuyArea(*this);
    m_rebuyButtons.reset();
    m_parts->rebuyHost.reset();
    m_parts->backAnywhere.reset();
    m_parts->back.reset();
    m_commonControls->actionButtons().clear();
    CTableParts::dropLevelArea(*this);
    m_parts->levelStatics.clear();
    m_commonControls.reset();
}

// May run again on a window that already has its controls, for instance with another skin. Code
// added here must therefore either reuse an object or replace what the last run left, as the steps
// below do.
void CTableDialogCommon::createControls() {
    CTableDialogBase::createControls();
    // The menu object and its reach are made on the first run and kept, while build() below runs
    // each time so that the menu matches the new controls.
    if (!m_contextMenu) {
        m_parts->contextMenuReach = std::make_unique<ContextMenuReach>(*this);
        m_contextMenu =
            std::make_unique<CTableContextMenu>(m_parts->contextMenuReach->reach(*this));
    }
    m_contextMenu->build();
    gui::CResLoader& loader = getResLoader();
    m_commonControls->bindLobbyButton();
    // Created hidden. Whether the player may come back is decided later, when
    // onDrawingGameStateChanged() has the away state updated.
    loader.createButton(this, kBackId, nodePath("/btnback"), scl::kFlagHidden,
                        getString("dlg.table.btnback"), m_parts->back.get());
    // This button is optional in a skin. If an earlier layout had it and the present one does not,
    // its window is destroyed below; left alone, it would stay on the table at a place the new
    // skin does not know.
    if (loader.hasNode(nodePath("/btnbackanywhere"))) {
        loader.createButton(this, kBackAnywhereId, nodePath("/btnbackanywhere"), scl::kFlagHidden,
                            getString("dlg.table.btnback-anywhere"), m_parts->backAnywhere.get());
        // Tool tips belong to the control interface, so a window that does not offer it simply
        // goes without one.
        if (auto* control = dynamic_cast<scl::IControl*>(&m_parts->backAnywhere->window()))
            control->setToolTip(getString("dlg.table.btnback-anywhere-tip"));
    } else if (m_parts->backAnywhere->window().isCreated()) {
        m_parts->backAnywhere->window().destroyWindow();
    }
    m_commonControls->bindSeatButtonsAndActions(currentGameType());
    // Ids count from zero and skin nodes from one: i = 0 gives kFirstRebuyButtonId and
    // "/btn_rebuy_addon_1". The temporary string behind c_str() lives until the end of the full
    // call, which covers nodePath().
    for (int i = 0; i < kRebuyButtons; ++i) {
        loader.createButton(this, kFirstRebuyButtonId + i,
                            nodePath(("/btn_rebuy_addon_" + std::to_string(i + 1)).c_str()),
                            kRebuyButtonStyle, CStringUtf8(), &m_rebuyButtons->button(i));
    }
    m_rebuyButtons->forgetCommands();
    m_commonControls->bindSitOutBox();
    // Worked out on each run, since the wording depends on the game and table flags in force when
    // the controls are built.
    const BlindTitleKeys blindTitles = blindTitleKeys(currentGameType(), m_table.tableFlags);
    for (CTableParts::BoundStatic& label : m_parts->levelStatics) {
        // Example: in a Chinese game label 11638 has no key of its own and gets
        // "dlg.table.cur-unit-cost-title", label 11640 gets the matching next title, and label
        // 11637, with no key either, starts empty and waits for its value.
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
    m_commonControls->bindWaitList();
    m_panels->bindPopupInfo(kPopupInfoId, nodePath("/popup-info"));
    m_commonControls->bindSoundBox();
    m_commonControls->forgetRefresh();
    m_notifications->noteConnection(m_away->isGameServerConnected(),
                                    m_away->gameServerConnectNumber());
    m_sidePanels->bindButtons();
    CTableParts::bindOperationControls(*this);
    CTableParts::bindRoomControls(*this);
    // The window-arrangement buttons, where the skin lays them out.
    if (getResLoader().hasNode(nodePath("/btn_tables_layout"))) {
        // Made the first time a skin has the node and reused afterwards. Without an application
        // manager the container receives null for both the layouts and the session.
        if (!m_parts->layoutMenu)
            m_parts->layoutMenu = std::make_unique<CTableLayoutMenuContainer>(
                *this, appManager() ? &appManager()->layouts() : nullptr,
                appManager() ? &appManager()->session() : nullptr);
        m_parts->layoutMenu->bindControls(isChineseGameType(currentGameType()));
        // A layout button drawn without a picture of its own gets its name.
        CStringUtf8 shown;
        m_parts->layoutMenu->layoutButton().window().getText(shown);
        // Both conditions count: a text supplied by the skin is kept, and where the language has
        // no such string the button stays without a name.
        if (shown.isEmpty() && hasString("dlg.table.btn-layout-tables"))
            m_parts->layoutMenu->layoutButton().window().setText(
                getString("dlg.table.btn-layout-tables"));
    }
    m_tabArea->bind();
    // The skin may pack the action buttons from the left ("left") or keep its places
    // ("right"); anything else leaves the alignment as it is.
    try {
        // A failure while reading the attribute is logged and has the same effect as an unknown
        // value. This is the last step, so nothing after it is lost.
        const CStringUtf8 alignment =
            loader.getAttribute(getLayoutPath(), "action-buttons-alignment");
        if (alignment == "right")
            m_actionArea->setAlignment(2);
        else if (alignment == "left")
            m_actionArea->setAlignment(0);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "action-buttons-alignment: ", e.what());
    }
}

void CTableDialogCommon::refresh() {
    CTableDialogBase::refresh();
    // The welcome panel is not necessarily open; find() gives null then and just the controls are
    // refreshed.
    if (CTableWelcomePanel* welcome = m_panels->find<CTableWelcomePanel>())
        welcome->showPlayerName();
    CTableParts::refreshControls(*this);
}

// ---- subscriptions --------------------------------------------------------------------------

void CTableDialogCommon::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                                   bool replay) {
    // The base goes first because everything below depends on it: m_table is read after this call,
    // and the tab area attaches to the helper that belongs to the newly opened table.
    CTableDialogBase::openTable(table, playerEntry, replay);
    // The statistics count from the new game data helper's games.
    m_tabArea->attachGameData();
    // A replay, or a table with id 0, gets no server reference, as there is no room to talk to.
    // The statistics above are attached even so.
    cdm::CClientDataModel* model = dataModel();
    if (!model || replay || m_table.tableId == 0)
        return;
    try {
        // A tournament table is looked up by its tournament and not by its own id. Table 500 in
        // tournament 70 resolves 70 as kTournament; the same table with tour 0 resolves 500 as
        // kTable. If the lookup throws, the error is logged and the window opens regardless.
        m_gameServer =
            m_table.tour != 0
                ? cdm::CServerRef::fromServerId(*model, m_table.tour, cdm::CServerRef::kTournament)
                : cdm::CServerRef::fromServerId(*model, m_table.tableId, cdm::CServerRef::kTable);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "openTable: ", e.what());
    }
}

void CTableDialogCommon::loadLayout() {
    // The hot keys are set before the base loads the layout, so that what is built during loading
    // can already read them. A missing manager leaves them as they were.
    cc::CAppManager* manager = appManager();
    if (manager)
        setTableHotKeys(manager->gameOptions().tableHotKeys());
    CTableDialogBase::loadLayout();
    // The base may come back without a window. The steps below need the form and its controls, and
    // subscribing for a window that does not exist would leave nobody to unsubscribe.
    if (!isCreated())
        return;
    if (manager)
        m_commonControls->copyPlayerOptions(manager->gameOptions());
    m_tabArea->restoreTabPanel();
    m_tabArea->refreshTexts();
    // Started once the form stands: a rebuild keeps it running.
    setTimer(kConnectionWatchTimer, 1000, true);
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_replay)
        return;
    // Requests are filed under this pointer, and onClose() unsubscribes with the same cast. With
    // several base classes, another cast of the same window could give a different address and
    // fail to match.
    const auto* requester = static_cast<const gui::IZevazDialog*>(this);
    // Who decides on the club table's seats hears who asks to play at it.
    if (m_table.club != 0 && m_helper &&
        (hasClubManagerPrivilege(*m_parts->seatContext) || m_helper->isTableCreator())) {
        // Has its own try block so that a failing club request does not keep the tournament
        // subscription further down from going out.
        try {
            model->clubRequests().requestClubTableParticipationRequests(m_table.club,
                                                                        m_table.tableId, requester);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "loadLayout: ", e.what());
        }
    }
    // Cash tables are finished here; the rest concerns the level announcements and the player's
    // standing in the tournament.
    if (m_table.tour == 0)
        return;
    m_parts->levelAnnouncement->refresh();
    try {
        // The counterpart is requestUnsubscribeTournament() in onClose(). The two belong together,
        // and a change to the conditions of one has to be made to the other.
        model->tournamentRequests().requestSubscribeTournament(m_table.tour, requester);
        model->tournamentRequests().requestPlayerInTournamentStatus(m_table.tour, m_entry,
                                                                    requester);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "loadLayout: ", e.what());
    }
}

void CTableDialogCommon::setOption(gui::EGameOption which, bool value) {
    // The base stores the value first, so that the common controls find the new state if they read
    // it back through the window.
    CTableDialogBase::setOption(which, value);
    m_commonControls->onOptionChanged(which, value);
}

void CTableDialogCommon::setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) {
    // The label is stored before the seat is redrawn; the other way round the seat would be
    // painted with the old colour. Removing a label below keeps the same order.
    CTableDialogBase::setPlayerColorLabel(playerId, color);
    CTableParts::redrawLabelledSeat(*this, playerId);
}

void CTableDialogCommon::removePlayerColorLabel(std::uint32_t playerId) {
    CTableDialogBase::removePlayerColorLabel(playerId);
    CTableParts::redrawLabelledSeat(*this, playerId);
}

void CTableDialogCommon::setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) {
    CTableDialogBase::setPlayerFlag(list, playerId, value);
    // Of the player lists, hiding the avatar is the one that triggers a redraw here; the others
    // are handed to the base and change nothing on the table from this method.
    if (list == gui::plHidePlayerAvatar)
        CTableParts::redrawPlayerAvatar(*this, playerId);
}

// Works from the outside in: waiting lists and web pages, then the room, then panels and other
// windows, and the base last. Two separate try blocks make sure that a failed request neither
// keeps the panels and the lobby from being dealt with nor stops the base from closing the window.
void CTableDialogCommon::onClose(int code) {
    m_activation->leaveForegroundQueue();
    m_miniGames->drop();
    try {
        cdm::CClientDataModel* model = dataModel();
        // Mirrors the conditions under which openTable() and loadLayout() talk to the room: a
        // replay or a window without a table has nothing to unsubscribe.
        if (model && m_table.tableId != 0 && !m_replay) {
            const auto* requester = static_cast<const gui::IZevazDialog*>(this);
            // A tournament that seated him again after a short disconnection keeps him at
            // the table on the room's side.
            if (!m_preventLeave)
                model->tableRequests().requestUnsubscribeTable(m_table.tableId, m_entry, requester);
            // The data model counts the tournament's subscribers (every table window and
            // lobby of it) and tells the room when the last one lets go; a share left behind
            // by a closed window would keep it forever.
            if (m_table.tour != 0)
                model->tournamentRequests().requestUnsubscribeTournament(m_table.tour, requester);
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onClose: ", e.what());
    }
    try {
        m_panels->hidePopupInfo();
        // Both calls read m_table and the owner, so they come before the base closes the window.
        CTableParts::closeOwnReplay(*this);
        CTableParts::showLobbyAfterLastTable(*this);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onClose: ", e.what());
    }
    // Let go after the unsubscribe requests have been issued, so the server reference lives for as
    // long as the window still has something to tell the room.
    m_gameServer.release();
    CTableDialogBase::onClose(code);
}

// A tournament table's hand replay belongs to it: it goes with the table.
void CTableDialogCommon::CTableParts::closeOwnReplay(CTableDialogCommon& w) {
    // A window that is itself a replay turns back here, so a replay does not go looking for
    // replays to close. Cash tables leave theirs open.
    if (w.m_table.tour == 0 || w.m_replay || !w.ownerHolder())
        return;
    // The search includes the table id and the entry, so a replay belonging to another entry of
    // the same player is left alone. No match gives null and nothing happens.
    if (gui::CTableDialogBase* replay = gui::findTableDialog(
            *w.ownerHolder(), cc::isFastFoldTable(w.m_table), w.m_table.tableId, true, w.m_entry)) {
        // Noted before closeDialog(), while the replay window is sure to be there to take it.
        replay->noteCloseReason("its tournament table closed");
        replay->closeDialog(-1);
    }
}

// The last table closed from the front: the player is taken back to its tournament's lobby,
// or to the main lobby, instead of whatever window the system puts in front.
void CTableDialogCommon::CTableParts::showLobbyAfterLastTable(CTableDialogCommon& w) {
    // Steps aside unless this window is the one in front, so that closing a table in the
    // background does not pull the lobby over the player's work. The limit is 2 and not 1 because
    // this window, still in the middle of closing, can be among those counted.
    cc::CAppManager* manager = w.appManager();
    if (!manager || w.m_replay || !w.isActiveWindow(false) ||
        manager->tableWindows().countGameWindows(false) >= 2)
        return;
    // Tournament lobbies are found by the tournament id written as text, so tournament 70 is
    // looked up as "70". If that lobby is not open, it is not opened for the occasion; the main
    // lobby takes its place.
    gui::IZevazDialog* lobby = nullptr;
    if (w.m_table.tour != 0)
        lobby =
            manager->appDialogs().findZevazDialog(CStringUtf8::fromUInt32(w.m_table.tour), false);
    if (!lobby)
        lobby = manager->appDialogs().mainWindow();
    // Both a missing lobby and one that is not a form end here quietly, and the choice of the next
    // window is left to the system.
    if (scl::IForm* form = lobby ? gui::toForm(lobby) : nullptr)
        form->bringToForeground(true);
}

ITablePlayerNotes* CTableDialogCommon::playerNotes() const {
    return m_parts->notes.get();
}

// The notes the window's panels write: the seat marks what they saved.
CStringUtf8 CTableDialogCommon::playerNoteText(std::uint32_t player) const {
    // An empty text covers three cases alike: no notes service, no note about this player, and a
    // note that is itself empty.
    const ITablePlayerNotes* notes = playerNotes();
    const cc::CPlayerNote* note = notes ? notes->find(player) : nullptr;
    return note ? note->note() : CStringUtf8();
}

// A player's note or colour label changed: his seat is drawn again.

void CTableDialogCommon::CTableParts::onPlayerNoteChanged(CTableDialogCommon& w,
                                                          std::uint32_t playerId) {
    // While the scene is animating the seat is not touched, as a redraw in between would disturb
    // the movement. A missing helper means that no table is open, and player id 0 is turned away
    // before the search.
    if (!w.m_helper || w.binding().isSceneAnimating() || playerId == 0)
        return;
    const CClientGameStateBase& state = *w.m_helper->drawingState;
    // Seats without a player are passed over even if their id matches. The search ends at the
    // first hit, so one seat is redrawn, and a player who is not at the table costs no redraw.
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat)
        if (state.seats[seat].isOccupied() && state.seats[seat].id == playerId) {
            w.seats().parseGraphicData(false);
            w.seats().redrawSeat(seat);
            return;
        }
}

std::uint32_t CTableDialogCommon::handlerFlags() {
    // Adds to the flags of the base and does not replace them, so the events the base listens for
    // keep arriving alongside the failed requests.
    return CTableDialogBase::handlerFlags() | hfOnRequestFailed;
}

// ---- seating -----------------------------------------------------------------------------

// The exit panel is the table panels' (not in this build): the lobby comes forward.
bool CTableDialogCommon::showLoginDialog() {
    cc::CAppManager* manager = appManager();
    // False also when there is no application manager, so a caller cannot tell that case from a
    // login dialog that was not shown.
    return manager && manager->session().showLoginDialog(this);
}

void CTableDialogCommon::CTableParts::showLobby(CTableDialogCommon& w) {
    cc::CAppManager* manager = w.appManager();
    if (!manager)
        return;
    // A tournament table hands over to the tournament navigation, which also learns whether the
    // player is seated here; the main lobby is then left where it is.
    if (w.m_table.tour != 0) {
        manager->tournaments().openTournamentLobby(w.m_table.tour, w.isClientSeated());
        return;
    }
    // The player asked for the lobby: it comes in front and takes the focus, where a window
    // that only wants attention would stay behind the active one.
    gui::IZevazDialog* main = manager->appDialogs().mainWindow();
    // Casting a null pointer gives null again, so a missing main window falls through both
    // branches without effect. A main window that is no form is brought forward by the plain call.
    if (auto* form = dynamic_cast<scl::IForm*>(main))
        form->bringToForeground(true);
    else if (main)
        main->bringToForeground();
}

// ---- sitting out, checks of the money controls, the wait-list label -------------------------

void CTableDialogCommon::switchEntry(std::uint32_t entry) {
    // Child dialogs were opened for the old entry, so they are closed before the number changes.
    // The entry is held in two places, m_entry for the requests and playerEntryIdx for the drawn
    // game, and both have to change together.
    closeChildDialogs();
    m_entry = entry;
    if (m_helper)
        m_helper->playerEntryIdx = static_cast<int>(entry);
    // A re-entry asked for under the previous entry must not be taken for one of the new entry.
    m_tournamentMessages->forgetReentryRequest();
    stampActivity();
    // Moves the table on at once so that the new entry's view appears. During an animation this is
    // left out.
    if (m_helper && !m_binding.isSceneAnimating())
        walk().moveToNextStep(false);
}

// ---- captions and game stages ------------------------------------------------------------

void CTableDialogCommon::onDrawingGameStateChanged(bool /*newHand*/) {
    // Cut off from the room, a state drawn offers the player nothing to act on; it keeps his
    // seat, which the room holds for him meanwhile: drawn as a watcher's, his seat would move
    // and the table take the layout of a player who is not there.
    if (m_helper && !m_away->isGameServerConnected() && m_helper->drawingState &&
        !m_helper->drawingState->availableActions.empty())
        m_helper->detachDrawingState()->availableActions.clear();
    // Taken before the away state is updated, which can show or hide the button. The comparison at
    // the end of the method needs this earlier value, so the line must stay above the update.
    const bool backShown =
        m_parts->back->window().isCreated() && !m_parts->back->window().isHidden();
    m_away->updateAwayState();
    m_commonControls->updateSitDownHint();
    // A ticked sit-out box waits for the hand to end as drawn: the room's word that the hand
    // is over can come while the window still draws its end, and the next hand deals him in.
    if (isClientSeated() &&
        (m_helper->drawingState->clientSeat().flags & seat_flags::kSittingOut) == 0)
        m_sitOut->applySitOut();
    // The add-chips offer for a gone stack comes once the hand's end has been drawn.
    if (m_money->offerAwaitsHandEnd())
        m_play.checkLowStack();
    // So does the rebuy choice the room asked for as his chips went.
    if (m_rebuyButtons->choiceAwaitsHandEnd())
        m_rebuyButtons->refresh();
    // The player choice of the notes follows who sits at the table.
    if (m_tabArea->notePlayersChanged())
        m_tabArea->fillNotePlayers();
    // Read again once the updates above are through. The other tables are told just when the
    // button has appeared or vanished, not on each drawn state; the notification carries this
    // table's id so that a receiver can tell where it came from.
    const bool backNow = m_parts->back->window().isCreated() && !m_parts->back->window().isHidden();
    if (backShown != backNow && dataModel())
        dataModel()->postNotification(
            std::make_unique<cdm::CNotification>(kOtherTableDrawn, m_table.tableId));
}

void CTableDialogCommon::onGameShowDownStarted() {
    // The pre-actions go first, then the option boxes are brought up to date, so the boxes are set
    // with the pre-actions already hidden.
    m_play.hidePreActions();
    m_play.updateOptionBoxes();
}

void CTableDialogCommon::onGameShowResultsStarted() {
    // The boxes are updated at each table, watched or played. The balance request below is for a
    // seated player at a table outside tournaments whose money type is 'R'.
    m_play.updateOptionBoxes();
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tour != 0 || m_table.MT != 'R' || !isClientSeated())
        return;
    // The pending requests belong to the data model and not to this window, so a request still
    // open from another table using the same model counts too. Tables that finish their hands
    // close together thus ask once.
    if (!model->pendingRequests().isRequestPendingWith(kBalanceWithTableStacksRequest, 'R',
                                                       "moneyType", cdm::kLobbyDispatcher))
        model->accountRequests().requestBalanceWithTableStacks(
            'R', static_cast<gui::IZevazDialog*>(this));
}

// ---- the action area and the away state ----------------------------------------------------

void CTableDialogCommon::endCardDrag(bool cancel, const scl::CPoint& point) {
    // Both outcomes end the drag: a cancelled one without a target, the other by dropping the card
    // at the given point. The steps after it run in either case, and even without graphics,
    // because the cards and the action controls must match the arrangement as it now stands.
    if (m_graphics) {
        if (cancel)
            m_graphics->endCardDrag();
        else
            m_graphics->dropCardAt(point);
    }
    seats().redrawClientCards();
    m_actionArea->setActionControls(true);
    // Moving cards counts as a sign of life from the player, even if the drag was cancelled.
    stampActivity();
}

// ---- pop-up information and timers --------------------------------------------------------

void CTableDialogCommon::CTableParts::postCommand(CTableDialogCommon& w, const char* what,
                                                  std::function<void()> task) {
    // Lends the parts' hosts the logging queue above, with the same condition: the text behind
    // "what" has to outlive the posted task.
    postLogged(w, what, std::move(task));
}

}  // namespace Zevaz::forms
