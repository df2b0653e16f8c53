// The rummy window's own controls and round updates: the sort and group buttons, the points
// shown at the seats, the pause countdown and the participation question.

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/logging/Logger.h"
#include "base/system/SteadyClock.h"
#include "controls/control/Control.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/RummyClientGameState.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/panels/info/TableRummyPanels.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableRebuyArea.h"
#include "table/window/TableTournamentLevel.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableRummy");

constexpr std::uint32_t kHiddenButton = 0x41;
constexpr std::int32_t kHandOver = 4;
constexpr std::int32_t kPaused = 5;
constexpr std::int32_t kRummyConfirmPlaying = 14;
constexpr std::uint32_t kShownButton = 0x01;

}  // namespace

CStringUtf8 rummyPointsText(std::int32_t points) {
    return CStringUtf8::fromInt64(points);
}

// Rounds to the nearest second, halves upwards: for a pause of 5 seconds, 4500 ms elapsed still
// gives 1, while 4501 ms gives 0. The result turns negative once the pause is well over.
std::int64_t rummyPauseSecondsLeft(std::int32_t pausedSec, std::int64_t elapsedMs) {
    return std::llround(static_cast<double>(pausedSec) - static_cast<double>(elapsedMs) / 1000.0);
}

int rummyPauseShownMs(std::int32_t pausedSec) {
    // The room's seconds are any 32-bit value: their milliseconds are counted in 64 bits.
    const std::int64_t ms = std::int64_t{pausedSec} * 1000;
    // Negative pauses become 0, and long ones stop at the largest int: 3,000,000 seconds would be
    // 3,000,000,000 ms, so 2,147,483,647 is returned.
    return static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max()));
}

// A clock set in m_clock replaces the steady one. The pause start and each tick must both read the
// time here, since their difference is what counts.
std::int64_t CTableDialogRummy::nowMs() const {
    return m_clock ? m_clock() : steadyNowMs();
}

// Null without a helper, before a state is drawn, or when the drawn state is not a rummy one;
// callers check for it. The state belongs to the helper, so the pointer is for use at once and not
// for keeping.
const CRummyClientGameState* CTableDialogRummy::rummyState() const {
    return m_helper ? dynamic_cast<const CRummyClientGameState*>(m_helper->drawingState.get())
                    : nullptr;
}

void CTableDialogRummy::createControls() {
    CTableDialogCommon::createControls();
    gui::CResLoader& loader = getResLoader();
    const struct {
        const char* path;
        int id;
        const char* key;
        scl::IButton* button;
    } buttons[] = {{"/btnrummysort", kSortButtonId, "dlg.table.btn-sort-cards", m_sort.get()},
                   {"/btnrummygroup", kGroupButtonId, "dlg.table.btn-group-cards", m_group.get()}};
    for (const auto& b : buttons) {
        // The old button goes even if the skin has no node for a new one. It then stays uncreated,
        // which the later updates test before touching it.
        if (b.button->window().isCreated())
            b.button->window().destroyWindow();
        if (loader.hasNode(nodePath(b.path)))
            loader.createButton(this, b.id, nodePath(b.path), kHiddenButton, getString(b.key),
                                b.button);
    }
    bindResultControls();
    // The sort and group buttons are made with the hidden style, so this call decides from the
    // drawn state which of them show.
    updateRummyButtons();
    levelArea().updateStakesTexts();
}

// Makes the results and score buttons again and replaces the panels they open. Both panels are
// dropped here, but only the results panel is made again at once, hidden; the score board waits
// for a click.
void CTableDialogRummy::bindResultControls() {
    gui::CResLoader& loader = getResLoader();
    for (scl::IButton* button : {m_results.get(), m_score.get()})
        if (button->window().isCreated())
            button->window().destroyWindow();
    if (loader.hasNode(nodePath("/btnrummyresult")))
        loader.createButton(this, kResultsButtonId, nodePath("/btnrummyresult"), kShownButton,
                            CStringUtf8(), m_results.get());
    // The score board counts the hands of a game: only the games played to a score have one.
    if (loader.hasNode(nodePath("/btnrummyscore")) && (m_table.GT == 'V' || m_table.GT == 'W'))
        loader.createButton(this, kScoreButtonId, nodePath("/btnrummyscore"), kShownButton,
                            CStringUtf8(), m_score.get());
    // Both show a picture alone: the tip says what they open.
    for (const auto& [button, tip] : {std::pair{m_results.get(), "dlg.table.btnrummyresult-tip"},
                                      std::pair{m_score.get(), "dlg.table.btnrummyscore-tip"}})
        if (auto* control = dynamic_cast<scl::IControl*>(&button->window());
            control && button->window().isCreated())
            control->setToolTip(getString(tip));
    deleteScoreBoard();
    deleteResultsPanel();
    m_resultsPanel = createPanel(
        this, [this] { return new CTableRummyResultsPanel(tablePanelContext(*this)); }, false,
        true);
    // The same panel is kept a second time as a dialog, because the check for whether it still
    // lives takes a dialog.
    m_resultsDialog = dynamic_cast<gui::IZevazDialog*>(m_resultsPanel.get());
    if (m_resultsPanel)
        m_resultsPanel->panelForm().formWindow()->show(false);
}

// Gives the panel only while its dialog is live, so one that was closed elsewhere reads as null.
// Use this instead of the field.
gui::IZevazPanel* CTableDialogRummy::resultsPanel() const {
    return m_resultsPanel && gui::IZevazDialog::isLiveDialog(m_resultsDialog) ? m_resultsPanel
                                                                              : nullptr;
}

void CTableDialogRummy::deleteResultsPanel() {
    gui::IZevazPanel* open = resultsPanel();
    // The fields are cleared before the panel is deleted, so code that runs during the deletion
    // finds no panel. The live pointer has to be fetched first, as it comes from those fields.
    m_resultsPanel = nullptr;
    m_resultsDialog = nullptr;
    deletePanel(open);
}

gui::IZevazPanel* CTableDialogRummy::scoreBoardPanel() const {
    return m_scorePanel && gui::IZevazDialog::isLiveDialog(m_scoreDialog) ? m_scorePanel : nullptr;
}

void CTableDialogRummy::deleteScoreBoard() {
    gui::IZevazPanel* open = scoreBoardPanel();
    m_scorePanel = nullptr;
    m_scoreDialog = nullptr;
    deletePanel(open);
}

void CTableDialogRummy::openScoreBoard() {
    // Each click makes a new board; the one before goes.
    deleteScoreBoard();
    m_scorePanel = createPanel(
        this,
        [this] {
            return new CTableRummyScoreBoardPanel(
                tablePanelContext(*this, &panelsHost().registry()));
        },
        true, true);
    if (!m_scorePanel)
        return;
    m_scoreDialog = dynamic_cast<gui::IZevazDialog*>(m_scorePanel.get());
    m_scorePanel->panelForm().formWindow()->show(true);
}

// The player's own switch for the panel. The choice is kept in m_resultsKept, so that a panel he
// opened is not hidden by the next round update.
void CTableDialogRummy::toggleResultsPanel() {
    gui::IZevazPanel* results = resultsPanel();
    if (!results)
        return;
    scl::IWindow* panel = results->panelForm().formWindow();
    const bool show = panel->isHidden();
    // Rows are rebuilt before showing, so the panel does not appear with those of an earlier hand.
    if (show)
        fillResultsPanel(*results);
    panel->show(show);
    m_resultsKept = show;
}

void CTableDialogRummy::updateResultsPanel() {
    const CRummyClientGameState* state = rummyState();
    gui::IZevazPanel* results = resultsPanel();
    if (!results || !state)
        return;
    scl::IWindow* panel = results->panelForm().formWindow();
    // The end of a hand opens the panel by itself if anyone was dealt in. In other states it hides
    // again, unless the player had opened it with the button.
    if (state->rummyTableState == kHandOver && anyPlayerDealt(*state)) {
        fillResultsPanel(*results);
        panel->show(true);
    } else if (!m_resultsKept)
        panel->show(false);
}

void CTableDialogRummy::fillResultsPanel(gui::IZevazPanel& results) {
    // The rows of the hand just drawn; showing the panel's form alone keeps the rows it had.
    if (auto* panel = dynamic_cast<CTableRummyResultsPanel*>(&results))
        panel->rebuildResultRows();
}

void CTableDialogRummy::onClose(int code) {
    // The window's own panels go first, while the window they were created for is still open.
    deleteScoreBoard();
    deleteResultsPanel();
    CTableDialogCommon::onClose(code);
}

void CTableDialogRummy::refresh() {
    CTableDialogCommon::refresh();
    // An error while updating the controls is logged and goes no further, so one bad refresh does
    // not stop later ones.
    try {
        updateRummyButtons();
        // The rebuy countdown counts down with the window's refreshes.
        rebuyArea().updateRebuyInfo();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "updateRummyButtons: ", e.what());
    }
}

void CTableDialogRummy::updateRummyButtons() {
    updateScoreButton();
    m_cardPlay->updateButtons(m_sort->window(), m_group->window());
}

void CTableDialogRummy::updateScoreButton() {
    const CRummyClientGameState* state = rummyState();
    scl::IWindow& score = m_score->window();
    if (!score.isCreated())
        return;
    score.show(m_table.GT == 'V' || m_table.GT == 'W');
    // The button stays visible but disabled until the state holds at least one hand result.
    score.setEnabled(state && !state->handResults.empty());
}

void CTableDialogRummy::onRummyButton(int id) {
    // Any id other than the sort button's means grouping. The buttons are updated afterwards
    // because their visibility depends on the groups and the selection.
    m_cardPlay->arrange(id == kSortButtonId);
    updateRummyButtons();
}

bool CTableDialogRummy::showScore(std::uint32_t seat, const CClientSeat& state) {
    // A tournament is played for its chips: the seat shows them as at any table, the score
    // stays in the results and the score board.
    if (!state.isOccupied() || m_table.tour != 0 || !m_graphics)
        return false;
    // The place of a stack holds the player's score, said to be one.
    // A score of 0 is a score too: before the first hand's result every player holds it.
    m_graphics->setSeatStackText(
        static_cast<int>(seat),
        formatWithArg1(getString("dlg.table.rummy.seat-score"), rummyPointsText(state.auxValue)));
    // True tells the caller that the seat's stack text was set here; false means that nothing was
    // changed.
    return true;
}

// Takes the drawn state through three steps: starting the pause countdown, updating the results
// panel and asking about participation. It may run many times for one state, so the flags keep the
// countdown and the question from starting twice.
void CTableDialogRummy::updateRummyRound() {
    const CRummyClientGameState* state = rummyState();
    if (!state)
        return;
    // The flag stays set until the countdown ends, so further paused states neither reset the
    // start time nor set the timer again.
    if (state->rummyTableState == kPaused && !m_pauseCountdown) {
        m_pauseCountdown = true;
        m_pauseStartMs = nowMs();
        panelsHost().showPopupInfo(pauseText(state->pausedSec),
                                   rummyPauseShownMs(state->pausedSec));
        setTimer(kPauseTimer, 1000, true);
    }
    updateResultsPanel();
    // After a question in game 7, the first state of game 8 clears the flag and a new question
    // becomes possible. One still open from game 7 holds it back until it is answered.
    if (state->gameId != m_questionGame)
        m_questionAsked = false;
    if (state->rummyTableState == kHandOver && state->clientIdx < state->seats.size() &&
        (state->seats[state->clientIdx].flags & seat_flags::kAsksParticipation) != 0 &&
        !m_questionAsked && !m_questionOpen)
        askParticipation(state->gameId);
}

CStringUtf8 CTableDialogRummy::pauseText(std::int64_t seconds) const {
    return formatWithArg1(getString("dlg.table.rummy.wait-start-pause"),
                          CStringUtf8::fromInt64(seconds));
}

// The time left is worked out from the start time and not by counting ticks, so late ticks do not
// lengthen the pause. Without a rummy state it counts as 0, which ends the countdown.
void CTableDialogRummy::onPauseTick() {
    const CRummyClientGameState* state = rummyState();
    const std::int64_t left =
        state ? rummyPauseSecondsLeft(state->pausedSec, nowMs() - m_pauseStartMs) : 0;
    if (left >= 1) {
        panelsHost().showPopupInfo(pauseText(left), 0);
        return;
    }
    panelsHost().hidePopupInfo();
    killTimer(kPauseTimer);
    // Clearing the flag lets the next pause start its own countdown.
    m_pauseCountdown = false;
}

void CTableDialogRummy::askParticipation(std::uint32_t gameId) {
    // Without a tables store no flag is set yet, so a later update can still ask.
    const cdm::CTablesStore* tables = binding().modelParts().tablesStore;
    if (!tables)
        return;
    // Asked once per game and never while a question is open.
    m_questionAsked = true;
    m_questionGame = gameId;
    m_questionOpen = true;
    const std::int64_t minimum = tables->getBuyInRange(m_table.tableId).first;
    const CStringUtf8 text =
        formatWithArg1(getString("dlg.table.rummy.pool-confirm-participation"),
                       utils::formatFunds(minimum, m_table.MT, true, true, false));
    // The answer arrives later, perhaps after the window is gone. The guarded pointer is tested
    // before any member is used.
    QPointer<QObject> alive(windowObject());
    questionBoxAsync(text, updateWindowCaption(), [this, alive](int code, bool) {
        if (!alive)
            return;
        // Any answer closes the question, but m_questionAsked stays set, so a refusal is not
        // followed by the same question in this game. Only a yes sends the command.
        m_questionOpen = false;
        if (code != scl::kModalYes)
            return;
        if (cdm::CTableRequests* requests = binding().modelParts().tableRequests)
            requests->requestPlayerGameCommand(m_table.tableId, m_entry, kRummyConfirmPlaying,
                                               static_cast<const gui::IZevazDialog*>(this));
    });
}

// The pause timer is handled here and not passed on; other timers go to the common window. An
// exception from a tick is logged, and the repeating timer tries again a second later.
void CTableDialogRummy::onTimer(scl::CTimer* timer) {
    if (timer && timer->id() == kPauseTimer) {
        try {
            onPauseTick();
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "pause countdown: ", e.what());
        }
        return;
    }
    CTableDialogCommon::onTimer(timer);
}

}  // namespace Zevaz::forms
