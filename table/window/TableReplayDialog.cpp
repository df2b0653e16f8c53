/*
 * Replays a table's stored games by walking their recorded history, on a timer, state by state, or
 * straight to the result. loadGame puts a game at its result; play starts it over from there or
 * goes on from where a pause or a single step left it. While a game plays, the walk stops at each
 * state's end, the pace sets the step timer, and the timer moves the walk on. The helper's history
 * cursor, m_playing and m_atStart are shared by these paths, and refresh works out the buttons
 * from them. m_atStart means that the next play begins at the game's first state, also while the
 * window shows the result.
 */
#include "table/window/TableReplayDialog.h"

#include "app/manager/AppDialogs.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TournamentNavigation.h"
#include "base/logging/Logger.h"
#include "datamodel/games/GameDisplay.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/events/AnimationEvent.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/TableGameSelectorDialog.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableBase");
// Milliseconds between two states, one value for every replay window of the process, so the slider
// of one window also sets the pace of the others from their next step on.
int g_replayStepPeriod = 1000;
constexpr std::uint32_t kStyleReplayButton = 10;
// No walk over one game's history takes more steps than this, whatever the store holds.
constexpr int kMaxStepsPerWalk = 100000;
// The table's games passed over in one move to a neighbouring game, at most.
constexpr int kMaxGamesSkipped = 10000;

// The end of the data counts as the end of a state too, so a single step that reaches it stops
// there as it does at any other state.
bool endsState(const CAnimationEvent& event) {
    return event.type == anim::kEndState || event.type == anim::kEndData;
}

// Orders by state, then by event within it: (2, 5) is before (3, 0), and (3, 0) before (3, 1),
// while equal positions are not before each other. The game is not compared, so both cursors must
// belong to the same one.
bool cursorBefore(const cdm::CHistoryCursor& a, const cdm::CHistoryCursor& b) {
    return a.stateIndex < b.stateIndex ||
           (a.stateIndex == b.stateIndex && a.eventIndex < b.eventIndex);
}

}  // namespace

int replayStepPeriod() {
    return g_replayStepPeriod;
}

// A step timer already running keeps the period it was set with; onTrackBarChanged therefore
// restarts it after calling this.
void setReplayStepPeriod(int ms) {
    g_replayStepPeriod = ms;
}

// Slider position 0 gives the slowest pace, 1500 ms, and 3 the fastest, 500 ms. Any other position
// gives 0, which the caller takes as a sign to leave the pace alone.
int replayPeriodOfSpeed(int position) {
    static const int kPeriods[] = {1500, 1000, 750, 500};
    return position >= 0 && position < 4 ? kPeriods[position] : 0;
}

// The replay's pace of the walk: it stops at the end of every state (a playing replay goes on
// by its timer), the game shown ends on its own last state, and a replay that does not play
// stands still.
class CTableReplayDialog::Pace : public gui::ITableReplayPace, public gui::ITableStateDrawn {
public:
    explicit Pace(CTableReplayDialog& window) : m_window(window) {}
    // By the time this returns true and the walk stops, onStateEnd has already arranged what
    // follows: the timer for the next state, a posted pause, or nothing when the replay is not
    // playing.
    bool isStepByStep() override {
        m_window.onStateEnd();
        return true;
    }
    bool canLoadNextGame() override {
        m_window.onGameEnd();
        return false;
    }
    void onStateDrawn(bool /*newHand*/) override { m_window.freezeClocks(); }

private:
    CTableReplayDialog& m_window;
};

CTableReplayDialog::CTableReplayDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       gui::CZevazDialogsHolder* registry,
                                       const CTableInfoPermanent& table)
    : CTableDialogBase(model, pump, registry, table),
      m_stepByStep(scl::ICheckBox::create(kind(), this)),
      m_speed(scl::ITrackBar::create(kind(), this)),
      m_replayGame(scl::IStatic::create(kind())),
      m_viewLobby(scl::IButton::create(kind(), this)) {
    // The control stays null in this table; the loop below makes one for each row. A row marked
    // optional may lack its node in the skin, the others are created without asking. A row with a
    // tip key gets a tooltip and hands its label over separately.
    const ButtonSlot defs[] = {
        {kOpenTable, "/replay/btntable", 0, "dlg.table.btn-open-table", nullptr, true, nullptr},
        {kSelectGame, "/replay/btnselect", 0, "dlg.table.btn-select-game", nullptr, true, nullptr},
        {kPlay, "/replay/btnplay", kStyleReplayButton, "dlg.table-replay.btn-play",
         "dlg.table-replay.btn-play-tip", false, nullptr},
        {kPause, "/replay/btnpause", kStyleReplayButton, "dlg.table-replay.btn-pause",
         "dlg.table-replay.btn-pause-tip", false, nullptr},
        {kStop, "/replay/btnstop", kStyleReplayButton, "dlg.table-replay.btn-stop",
         "dlg.table-replay.btn-stop-tip", false, nullptr},
        {kPrevious, "/replay/btnprev", kStyleReplayButton, "dlg.table-replay.btn-prev",
         "dlg.table-replay.btn-prev-tip", false, nullptr},
        {kNext, "/replay/btnnext", kStyleReplayButton, "dlg.table-replay.btn-next",
         "dlg.table-replay.btn-next-tip", false, nullptr},
        {kPreviousState, "/replay/btnprevstate", kStyleReplayButton,
         "dlg.table-replay.btn-prev-state", "dlg.table-replay.btn-prev-state-tip", true, nullptr},
        {kNextState, "/replay/btnnextstate", kStyleReplayButton, "dlg.table-replay.btn-next-state",
         "dlg.table-replay.btn-next-state-tip", true, nullptr},
        {kRepeat, "/replay/btnrepeat", kStyleReplayButton, "dlg.table-replay.btn-repeat",
         "dlg.table-replay.btn-repeat-tip", true, nullptr},
    };
    for (const ButtonSlot& def : defs)
        m_buttons.push_back({def.id, def.path, def.style, def.textKey, def.tipKey, def.optional,
                             scl::IButton::create(kind(), this)});
    m_pace = std::make_unique<Pace>(*this);
    // The walk gets plain pointers while m_pace keeps the ownership, so they must be taken out
    // again before the pace dies; the destructor does that first.
    walk().followers().pace = m_pace.get();
    walk().followers().stateDrawn.push_back(m_pace.get());
    m_peek = std::make_unique<gui::CTableOwnCardsPeek>(seats());
    seats().hoverFollowers().push_back(m_peek.get());
}

// The followers go first, because the walk and the seats hold plain pointers to the pace and the
// peek and could otherwise call objects that are already destroyed. The controls were created with
// this window as their listener and are released while it still exists.
CTableReplayDialog::~CTableReplayDialog() {
    seats().hoverFollowers().clear();
    walk().followers() = {};
    m_buttons.clear();
    m_viewLobby.reset();
    m_replayGame.reset();
    m_speed.reset();
    m_stepByStep.reset();
}

void CTableReplayDialog::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                                   bool) {
    // The caller's flag is ignored: this window passes true whatever it was given, as the helper
    // and the graphics data below are also built with a fixed true.
    CTableDialogBase::openTable(table, playerEntry, true);
    if (auto* helper = dynamic_cast<gui::CGameDataHelper*>(m_helper.get()))
        helper->chineseLayout =
            isChineseGameType(table.GT) && getResLoader().hasNode("/table_chinese");
}

std::unique_ptr<gui::CGameDataHelperBase> CTableReplayDialog::createGameDataHelper(
    const CTableInfoPermanent& table, std::uint32_t entry, bool) {
    return std::make_unique<gui::CGameDataHelper>(
        gui::tableRecordOf(table), static_cast<int>(entry), binding().modelParts(), true);
}

std::unique_ptr<gui::CTableGraphicsDataBase> CTableReplayDialog::createTableGraphicsData() {
    return std::make_unique<gui::CTableGraphicsData>(m_helper.get(), true);
}

std::unique_ptr<gui::CTableGraphicsSceneBase> CTableReplayDialog::createTableGraphicsScene() {
    return std::make_unique<gui::CTableGraphicsScene>(m_graphics.get(), this, this,
                                                      binding().modelParts().tablesStore);
}

// Finds optional buttons that the skin left out as well, so callers must ask isCreated before they
// use the window. An id outside the constructor's table throws, and kViewLobby is such an id,
// since that button is a member of its own.
scl::IButton& CTableReplayDialog::button(int id) {
    for (ButtonSlot& slot : m_buttons)
        if (slot.id == id)
            return *slot.control;
    throw kel::base::ELogicError("CTableReplayDialog: no such button");
}

// May run again over existing controls, for instance when a replayed game changes the rules. Each
// old window is destroyed before its node is looked up, but the control objects stay the same, so
// pointers to them, such as the one onTrackBarChanged compares, remain valid.
void CTableReplayDialog::createControls() {
    CTableDialogBase::createControls();
    gui::CResLoader& loader = getResLoader();
    // The replay's own title and the lobby button sit under the replay node when the skin has
    // one; the lobby button placed for the playing window is not shown in a replay.
    if (m_replayGame->window().isCreated())
        m_replayGame->window().destroyWindow();
    bool underReplay = false;
    const CStringUtf8 titlePath = formControls().controlPath("st_replay_game", &underReplay);
    if (loader.hasNode(titlePath))
        loader.createStatic(this, -1, titlePath, 0, getString("dlg.table.replay-game"),
                            m_replayGame.get());
    if (m_viewLobby->window().isCreated())
        m_viewLobby->window().destroyWindow();
    const CStringUtf8 lobbyPath = formControls().controlPath("btngoto", &underReplay);
    if (loader.hasNode(lobbyPath)) {
        loader.createButton(this, kViewLobby, lobbyPath, 0, getString("dlg.table.btn-view-lobby"),
                            m_viewLobby.get());
        if (!underReplay)
            m_viewLobby->window().show(false);
    }
    for (ButtonSlot& slot : m_buttons) {
        if (slot.control->window().isCreated())
            slot.control->window().destroyWindow();
        const CStringUtf8 path = nodePath(slot.path);
        // The old window is already gone here, so a button whose node the present skin lacks ends
        // up without a window and refresh passes it over.
        if (slot.optional && !loader.hasNode(path)) {
            continue;
        }
        const CStringUtf8 label = getString(slot.textKey);
        if (slot.tipKey) {
            // The label shows only where the skin node asks for its text.
            loader.createButton(this, slot.id, path, slot.style, CStringUtf8(), slot.control.get(),
                                label);
            if (hasString(slot.tipKey))
                if (auto* control = dynamic_cast<scl::IControl*>(&slot.control->window()))
                    control->setToolTip(getString(slot.tipKey));
        } else {
            loader.createButton(this, slot.id, path, slot.style, label, slot.control.get());
        }
    }
    if (m_stepByStep->window().isCreated())
        m_stepByStep->window().destroyWindow();
    if (loader.hasNode(nodePath("/replay/chkpauseafterstep")))
        loader.createCheckBox(this, kStepByStepBox, nodePath("/replay/chkpauseafterstep"), 0,
                              getString("dlg.table-replay.step-by-step"), m_stepByStep.get());
    if (m_speed->control().controlWindow()->isCreated())
        m_speed->control().controlWindow()->destroyWindow();
    if (loader.hasNode(nodePath("/replay/slider-speed"))) {
        loader.createTrackBar(this, kSpeed, nodePath("/replay/slider-speed"), 0, m_speed.get());
        // Positions 0 to 3 match the four periods of replayPeriodOfSpeed. A wider range would need
        // a period for each new position, because a position without one changes nothing.
        m_speed->setMinimum(0);
        m_speed->setMaximum(3);
        m_speed->setValue(1);  // a new window starts at the middle; the period stays
    }
}

CStringUtf8 CTableReplayDialog::updateWindowCaption() {
    return formatWithArg1(getString("dlg.table.window-caption.base-replay"),
                          CTableDialogBase::updateWindowCaption());
}

// 0 means that no game is shown. Any other result also proves that the helper and its drawing
// state exist, which canStepForward relies on when it reads the table state.
std::uint32_t CTableReplayDialog::shownGame() const {
    return m_helper && m_helper->drawingState ? m_helper->drawingState->gameId : 0;
}

void CTableReplayDialog::refresh() {
    CTableDialogBase::refresh();
    if (!windowExists())
        return;
    const std::uint32_t game = shownGame();
    // Optional buttons may have no window in this skin; they are skipped instead of being enabled.
    const auto set = [&](int id, bool enabled) {
        scl::IWindow& window = button(id).window();
        if (window.isCreated())
            window.setEnabled(enabled);
    };
    set(kPlay, game != 0 && !m_playing);
    set(kPause, m_playing);
    // With the step box ticked, play stays in view, though disabled, while a state runs: the pause
    // posted at the state's end stops the replay by itself. Otherwise pause takes its place for as
    // long as the replay plays.
    const bool pauseShown =
        m_playing && !(m_stepByStep->window().isCreated() && m_stepByStep->isChecked());
    if (button(kPause).window().isCreated())
        button(kPause).window().show(pauseShown);
    if (button(kPlay).window().isCreated())
        button(kPlay).window().show(!pauseShown);
    set(kStop, !m_atStart);
    if (const cdm::CTablesStore* tables = binding().modelParts().tablesStore) {
        // A key of 0 means the store has no game for this table and entry. With games 5, 6 and 7
        // stored and 7 shown, previous is enabled and next is not.
        const std::uint32_t first = tables->findFirstGameKey(m_table.tableId, m_entry, true);
        const std::uint32_t last = tables->findGameKey(m_table.tableId, m_entry, true);
        set(kPrevious, first != 0 && first != game);
        set(kNext, last != 0 && last != game);
    }
    set(kPreviousState, canStepBack());
    set(kNextState, canStepForward());
    // A game standing at its result offers to be played again from the start in play's place.
    scl::IWindow& repeat = button(kRepeat).window();
    // This must follow the showing of play above, which it undoes. In a skin without the repeat
    // button play stays visible, and it starts the game over just the same, because m_atStart
    // decides that and not the button.
    if (repeat.isCreated()) {
        repeat.setEnabled(game != 0);
        repeat.show(m_atStart);
        if (m_atStart && button(kPlay).window().isCreated())
            button(kPlay).window().show(false);
    }
}

// Walks a cursor of its own from the start of the game on each call, so the helper's position is
// only compared and not moved.
bool CTableReplayDialog::canStepBack() const {
    cdm::CGameDisplay* display = binding().modelParts().gameDisplay;
    const std::uint32_t game = shownGame();
    if (!display || !m_helper || game == 0)
        return false;
    // The first position worth stopping at: the game's first dealt state.
    cdm::CHistoryCursor first = cdm::makeHistoryCursor(game);
    first.notify = false;
    cdm::CHistoryStep step;
    for (int guard = 0; guard < kMaxStepsPerWalk && display->nextHistoryStep(first, step, true);
         ++guard) {
        if (step.event.type == anim::kEndData ||
            (step.event.type == anim::kEndState && step.stateAfter &&
             step.stateAfter->tableState != 0))
            break;
    }
    // Strictly before, so standing on the first dealt state itself gives false: what lies further
    // back is not worth showing.
    return cursorBefore(first, m_helper->historyCursor);
}

bool CTableReplayDialog::canStepForward() const {
    CGamesStore* games = binding().modelParts().gamesStore;
    const std::uint32_t game = shownGame();
    // A table state of 3 or more is the result, so the game counts as finished there even if the
    // store holds later entries.
    if (!games || !m_helper || game == 0 || m_helper->drawingState->tableState >= 3)
        return false;
    const cdm::CHistoryCursor end = cdm::makeHistoryCursorAtEnd(*games, game);
    // The end cursor must be of this very game, since cursorBefore looks at states and events only
    // and would compare positions of two different games without noticing.
    return end.gameKey == game && cursorBefore(m_helper->historyCursor, end);
}

// False means that no game could be shown. Without a helper, a store or a game number nothing has
// changed by then; with a history that yields no step, playing has already ended and the cursor
// has been reset.
bool CTableReplayDialog::loadGame(std::uint32_t gameId) {
    CGamesStore* games = binding().modelParts().gamesStore;
    if (!m_helper || !games || gameId == 0)
        return false;
    // Timer, flag and animations are stopped before the cursor moves, because a step still due
    // from the old game would otherwise walk on from the new position.
    killTimer(kStepTimer);
    m_playing = false;
    m_atStart = true;
    walk().stopAnimations(true);
    // The game stands at its result: its states are taken without animation up to the
    // results, or to its last stored state when the history has none. The helper holds the
    // game its cursor stands on in the store.
    m_helper->resetCursorToStart(gameId);
    bool shown = false;
    for (int guard = 0; guard < kMaxStepsPerWalk && m_helper->stepForward(); ++guard) {
        m_helper->showStepAfterState();
        shown = true;
        if (m_helper->drawingState->tableState == 3 || m_helper->step.event.type == anim::kEndData)
            break;
    }
    if (!shown) {
        stampActivity();
        return false;
    }
    // Amounts in big blinds follow the stakes of the replayed game; a game the store knows no
    // level of leaves none behind from the game shown before it.
    const CGameRecordInfo summary = games->getGameInfo(gameId);
    if (summary.gameId == gameId)
        m_helper->levelInfo = summary.levelInfo;
    if (m_helper->drawingState->gameId != 0) {
        labels().updateHandNumberTexts();
        // The own-cards peek shows the player's cards of the replayed game.
        m_helper->clientGameId = static_cast<int>(m_helper->drawingState->gameId);
    }
    // A mixed table's replayed game may be of another game than the one shown before: the
    // rules follow it, and the window's texts and controls are rebuilt for it once the load
    // is done.
    if (auto* poker = dynamic_cast<gui::CGameDataHelper*>(m_helper.get()))
        if (poker->refreshGameParameters())
            postTask([this] { onLocaleChanged(); }, true);
    walk().onGameOrRoundStarted(true);
    if (!seats().updateSeatRotation(*m_helper->drawingState))
        seats().parseGraphicData(true);
    if (m_scene)
        m_scene->refresh(false);
    walk().onDrawingGameStateChanged(false);
    stampActivity();
    return true;
}

// Called from within the walk, so it does not move or stop the walk directly. A step-by-step pause
// is posted to run later, and the next state waits for the timer: at a period of 1000 it starts
// one second after this state ended.
void CTableReplayDialog::onStateEnd() {
    if (!m_playing)
        return;
    if (m_stepByStep->window().isCreated() && m_stepByStep->isChecked())
        postTask([this] { pause(); }, true);
    else
        setTimer(kStepTimer, replayStepPeriod(), true);
}

// The game now stands at its last state, so the next play has to start it over. The refresh brings
// up the repeat button at once.
void CTableReplayDialog::onGameEnd() {
    killTimer(kStepTimer);
    m_playing = false;
    m_atStart = true;
    refresh();
}

// A drawn state may bring a move clock with it, which would run on although the replay stands
// still. Its timers are killed and its times cleared, so no countdown remains. While the replay
// plays, the clocks are left alone.
void CTableReplayDialog::freezeClocks() {
    if (m_playing || !m_helper || !m_graphics)
        return;
    killTimer(kMoveClockTimer);
    killTimer(kMoveClockSmoothTimer);
    m_helper->timeLeftMs = 0;
    m_helper->timeTotalMs = 0;
    m_helper->timerStart = {};
    m_graphics->activeSeatBlinkOn = false;
    // During a scene animation no extra refresh is made from here.
    if (!m_binding.isSceneAnimating() && m_scene)
        m_scene->refresh(false);
}

void CTableReplayDialog::play() {
    const std::uint32_t game = shownGame();
    if (game == 0 || !m_helper)
        return;
    // Must be set before the walk moves: onStateEnd sets no timer while this is false, and the
    // replay would stand still after one state.
    m_playing = true;
    if (m_atStart) {
        // From the game's first state, not from the result it stands at.
        m_atStart = false;
        // The first step is taken here and its state set without animation, so the walk below
        // begins from the game's opening state. After a pause or a single step this block is
        // skipped and the cursor goes on from where it stands.
        m_helper->resetCursorToStart(game);
        if (m_helper->stepForward())
            m_helper->showStepAfterState();
    }
    stampActivity();
    walk().onGameOrRoundStarted(true);
    walk().moveToNextStep(true);
    stampActivity();
}

// Leaves the cursor and m_atStart as they are, so a later play continues from this point of the
// game.
void CTableReplayDialog::pause() {
    killTimer(kStepTimer);
    m_playing = false;
    walk().stopAnimations(false);
    stampActivity();
}

// Loading the shown game again puts it at its result, not at its first state. With no game shown
// only the pause takes effect, as loadGame refuses 0.
void CTableReplayDialog::stop() {
    const std::uint32_t game = shownGame();
    pause();
    loadGame(game);
}

// Playback ends even if there is no neighbour. The target is then the game already shown, which is
// loaded again and stands at its result.
void CTableReplayDialog::showAdjacentGame(bool backwards) {
    const auto& parts = binding().modelParts();
    if (!parts.model)
        return;
    killTimer(kStepTimer);
    m_playing = false;
    m_atStart = true;
    const std::uint32_t shown = shownGame();
    cdm::CTablesStore& tables = *parts.tablesStore;
    CGamesStore& games = *parts.gamesStore;
    std::uint32_t current = shown;
    std::uint32_t target = shown;
    // Passes over empty games. From game 10 with 11 empty and 12 played, the first round moves
    // current to 11 and the second ends on 12. If nothing follows 11, the candidate is 0 and the
    // target falls back to 10.
    for (int guard = 0; guard < kMaxGamesSkipped; ++guard) {
        const std::uint32_t candidate =
            backwards ? tables.findPreviousGameKey(m_table.tableId, m_entry, current, true)
                      : tables.findNextGameKey(m_table.tableId, m_entry, current, true);
        if (candidate == 0 || candidate == current) {
            target = candidate == 0 ? shown : current;
            break;
        }
        // A game that never ran (no time passed in it and no dealt state held) is passed
        // over; the store's times have whole seconds, so a dealt one is never taken for it.
        const CGameRecordInfo summary = games.getGameInfo(candidate);
        // The summary must carry the candidate's own number. A game the store has no summary of is
        // not taken for empty; it becomes the target and may be requested below.
        const bool empty = summary.gameId == candidate && !(summary.gameEnd > summary.gameStart) &&
                           games.isGameUnplayed(candidate);
        target = candidate;
        if (!empty)
            break;
        current = candidate;
    }
    // No stored steps means there is nothing to walk yet. The present game stays in view until the
    // answer comes.
    if (target != 0 && games.stepCount(target) == 0) {
        // The room sends it; the application manager shows it here when it comes.
        parts.lobbyRequests->requestGameReplay(target, static_cast<const gui::IZevazDialog*>(this));
        stampActivity();
        return;
    }
    if (target != 0)
        loadGame(target);
}

void CTableReplayDialog::stepToAdjacentState(bool backwards) {
    if (!m_helper)
        return;
    // A running replay is paused first, otherwise its timer would move the cursor on after the
    // single step.
    if (m_playing) {
        killTimer(kStepTimer);
        m_playing = false;
        walk().stopAnimations(false);
        stampActivity();
    }
    // Moves the helper's cursor by one event and fills its step; false means that the history has
    // no further event in that direction. If the very first fetch fails, the shown state and
    // m_atStart stay as they were.
    const auto fetch = [&] { return backwards ? m_helper->stepBack() : m_helper->stepForward(); };
    if (!fetch())
        return;
    // Goes on event by event until one that ends a state. If the history runs out before that, the
    // state of the last event taken stays shown.
    for (int guard = 0; guard < kMaxStepsPerWalk; ++guard) {
        if (endsState(m_helper->step.event)) {
            m_helper->showStepAfterState();
            break;
        }
        if (backwards) {
            // Back over an event: the state before it shows. Back over an entry's first event
            // the previous state stands whole, also where the results came within an entry.
            m_helper->setDrawingState(m_helper->step.stateBefore);
            m_helper->showingEventState = false;
            // Index 0 means that no event of this entry is left to go back over; another round
            // would run into the entry before it.
            if (m_helper->historyCursor.eventIndex == 0)
                break;
        } else {
            m_helper->showStepAfterState();
        }
        if (!fetch())
            break;
    }
    if (!seats().updateSeatRotation(*m_helper->drawingState))
        seats().parseGraphicData(true);
    if (m_scene)
        m_scene->refresh(false);
    walk().onDrawingGameStateChanged(false);
    stampActivity();
    // Past the last state the next play starts the game again.
    m_atStart = !canStepForward();
    stampActivity();
}

// Both the label and the number of the previous hand lead to the previous game. The click counts
// as handled even when the move fails, so the failure is only logged.
bool CTableReplayDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    const int id = link ? link->linkWindow().controlId() : -1;
    if (id != kPreviousHandId && id != kPreviousHandValueId)
        return false;
    try {
        showAdjacentGame(true);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "replay previous hand: ", e.what());
    }
    return true;
}

void CTableReplayDialog::onTimer(scl::CTimer* timer) {
    if (timer && timer->id() == kStepTimer) {
        // Killed before the walk moves, which makes each timer good for one step. The walk may
        // reach the next state's end at once and set the timer anew, and killing it afterwards
        // would remove that new one and halt the replay.
        killTimer(kStepTimer);
        try {
            walk().moveToNextStep(true);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "replay step: ", e.what());
        }
        return;
    }
    CTableDialogBase::onTimer(timer);
}

// Where the table's own window is found under its key, nothing more is done here; otherwise the
// main window comes to the front.
void CTableReplayDialog::openLiveTable() {
    if (ownerHolder() &&
        ownerHolder()->findZevazDialog(
            cc::makeTableDialogKey(cc::isFastFoldTable(m_table), m_table.tableId, false, m_entry),
            true))
        return;
    if (cc::CAppDialogs* dialogs = appParts().appDialogs)
        if (gui::IZevazDialog* main = dialogs->mainWindow())
            main->bringToForeground();
}

void CTableReplayDialog::viewLobby() {
    const gui::CTableAppParts& app = appParts();
    if (!app.tournaments || !app.appDialogs)
        return;
    if (m_table.tour != 0) {
        // Whether the player had a seat in the replayed state, which can differ from how he sits
        // in the tournament now.
        const bool seated = m_helper && m_helper->drawingState->clientIdx != kNoSeat;
        app.tournaments->openTournamentLobby(m_table.tour, seated);
    } else if (gui::IZevazDialog* main = app.appDialogs->mainWindow()) {
        main->bringToForeground();
    }
}

void CTableReplayDialog::onClose(int code) {
    killTimer(kStepTimer);
    try {
        // A failure here is caught and logged, so the base class still gets to close the window.
        openLiveTable();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "replay close: ", e.what());
    }
    CTableDialogBase::onClose(code);
}

void CTableReplayDialog::onButtonClicked(scl::IButton* clicked) {
    if (!clicked)
        return;
    try {
        // Handled buttons return from their case, so the base class sees only ids this window does
        // not know. Play and repeat share one method, which tells by m_atStart whether to start
        // over.
        switch (clicked->window().controlId()) {
            case kPlay:
            case kRepeat:
                play();
                return;
            case kPause:
                pause();
                return;
            case kStop:
                stop();
                return;
            case kPrevious:
                showAdjacentGame(true);
                return;
            case kNext:
                showAdjacentGame(false);
                return;
            case kPreviousState:
                stepToAdjacentState(true);
                return;
            case kNextState:
                stepToAdjacentState(false);
                return;
            case kViewLobby:
                viewLobby();
                return;
            case kOpenTable:
                openLiveTable();
                return;
            case kSelectGame:
                if (CTableGameSelectorDialog* selector = CTableGameSelectorDialog::show(
                        binding().modelParts(), pump(), replayOpener(), m_table.tableId,
                        static_cast<std::int32_t>(m_entry),
                        m_graphics ? m_graphics->seatRotation : 0))
                    static_cast<scl::IForm*>(selector)->bringToForeground(true);
                return;
            default:
                break;
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "replay button: ", e.what());
        return;
    }
    CTableDialogBase::onButtonClicked(clicked);
}

void CTableReplayDialog::onTrackBarChanged(scl::ITrackBar* bar, int value) {
    if (bar != m_speed.get())
        return;
    const int period = replayPeriodOfSpeed(value);
    if (period == 0)
        return;
    setReplayStepPeriod(period);
    // Only a wait already running is restarted, and it starts from zero: 900 ms into a wait of
    // 1500, a change to 500 brings the next state 500 ms after the change.
    if (findTimer(kStepTimer)) {
        killTimer(kStepTimer);
        setTimer(kStepTimer, period, true);
    }
}

// An open live window of the same table and entry decides, so both windows agree. Without one the
// game options decide, and only without those this window's own setting.
bool CTableReplayDialog::isTableOrientationLocked() const {
    if (ownerHolder())
        if (gui::CTableDialogBase* live = gui::findTableDialog(
                *ownerHolder(), cc::isFastFoldTable(m_table), m_table.tableId, false, m_entry))
            return live->isTableOrientationLocked();
    if (const cc::CGameOptions* options = appParts().gameOptions)
        return options->isLockTableOrientation();
    return isLockTableOrientation();
}

}  // namespace Zevaz::forms
