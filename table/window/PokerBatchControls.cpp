/*
 * Keeps a few table controls in step with the drawn game state, which is read from the host on
 * each update and not stored here. The two update methods are independent: one serves Chinese
 * games, the other draw games, and both do without a drawn state. Visibility changes only where it
 * differs from what is wanted, so repeated updates are harmless.
 */
#include "table/window/PokerBatchControls.h"

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/ClientGameStateBase.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/PokerControlBinder.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CPokerBatchControls::CPokerBatchControls(std::unique_ptr<IPokerBatchControlsHost> host,
                                         std::unique_ptr<scl::IButton> confirmButton,
                                         std::unique_ptr<scl::IStatic> drawsLeftLabel)
    : m_host(std::move(host)),
      m_confirm(std::move(confirmButton)),
      m_drawsLeft(std::move(drawsLeftLabel)) {}

CPokerBatchControls::~CPokerBatchControls() = default;

void CPokerBatchControls::bind(CPokerControlBinder& binder) {
    binder.button(*m_confirm, "/btn-confirm-playing", CPokerActionAreaIds::kConfirmPlaying,
                  scl::kFlagHidden, "dlg.table.btn-confirm-playing");
    binder.label(*m_drawsLeft, "/lbl-draws-remained", CPokerActionAreaIds::kDrawsRemained,
                 CStringUtf8());
}

void CPokerBatchControls::confirmPlaying() {
    if (!m_host->isConfirmPending())
        m_host->sendConfirmPlaying();
}

void CPokerBatchControls::updateSeatButtons() {
    const CClientGameStateBase* drawn = m_host->drawnState();
    if (!drawn || !isChineseGameType(m_host->gameLetter()))
        return;
    const CClientGameStateBase& state = *drawn;
    // The index check comes before seatAt(). The masked comparison needs the asking flag set and
    // the ready flag clear: with both set the result holds two bits, differs from
    // kAsksParticipation, and the button hides.
    const bool shown = state.tableState == 0 && state.clientIdx < state.seats.size() &&
                       (state.seatAt(state.clientIdx).flags &
                        (seat_flags::kAsksParticipation | seat_flags::kReadyToPlay)) ==
                           seat_flags::kAsksParticipation;
    // Comes before the early return below, so Stand up and Sit out follow the state even when the
    // confirm button needs no change.
    showSeatButtons(state, shown);
    // Equal values mean a change is due: hidden (true) and wanted (true) goes on, visible (false)
    // and wanted (true) returns. The turn is therefore announced once per appearance, not on each
    // update.
    if (!m_confirm->window().isCreated() || m_confirm->window().isHidden() != shown)
        return;
    m_confirm->window().show(shown);
    if (shown)
        m_host->announceTurn();
}

void CPokerBatchControls::showSeatButtons(const CClientGameStateBase& state, bool confirmShown) {
    bool offered = confirmShown;
    if (!offered && state.clientIdx < state.seats.size()) {
        const std::uint32_t flags = state.seatAt(state.clientIdx).flags;
        const auto* poker = dynamic_cast<const CClientGameState*>(&state);
        // A dealt, unfolded hand counts as playing only while this holds; with chineseBatch and
        // tableState both 0 the buttons can be offered. A state of another class is judged by
        // tableState alone.
        const bool batchRuns = (poker && poker->chineseBatch != 0) || state.tableState != 0;
        const bool playing =
            (flags & seat_flags::kDealt) != 0 && (flags & seat_flags::kFolded) == 0 && batchRuns;
        offered = (flags & (seat_flags::kAsksParticipation | seat_flags::kSittingOut |
                            seat_flags::kReserved | seat_flags::kDisconnected)) == 0 &&
                  !playing;
    }
    for (scl::IButton* button : {&m_host->standUpButton(), &m_host->sitOutButton()})
        if (button->window().isCreated() && button->window().isHidden() == offered)
            button->window().show(offered);
}

void CPokerBatchControls::updateDrawsLeft() {
    scl::IWindow& label = m_drawsLeft->window();
    const int left = m_host->drawsLeft();
    const CClientGameStateBase* drawn = m_host->drawnState();
    if (left < 0 || !drawn || !isDrawGameType(m_host->gameLetter())) {
        if (label.isCreated() && label.isVisible())
            label.show(false);
        return;
    }
    const CClientGameStateBase& state = *drawn;
    // No draw ahead: nothing to stand pat on.
    if (left == 0)
        m_host->dropStandPat();
    // Checked only after the stand-pat box is dropped, which must happen even without a label.
    if (!label.isCreated())
        return;
    // Before round 2 the label also waits for fewestCardsInHand() to be nonzero.
    const bool shown = m_host->isLoggedIn() && m_host->isClientSeated() && anyPlayerDealt(state) &&
                       state.tableState == 1 &&
                       (state.roundN >= 2 || state.fewestCardsInHand() != 0);
    // The text is updated before the label is shown, so it never appears with an old count.
    if (shown) {
        const CStringUtf8 text = m_host->drawsLeftText(left);
        CStringUtf8 now;
        label.getText(now);
        if (now != text)
            label.setText(text);
    }
    if (label.isVisible() != shown)
        label.show(shown);
}

}  // namespace Zevaz::forms
