// Leaving a table: the leave question while seated (and the program's exit that waits for
// it), with the poker and rummy windows' own texts.

#include "controls/form/Form.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CStringUtf8 CPokerPlayDialog::confirmLeave() const {
    if (m_helper && isChineseGameType(currentGameType())) {
        const auto* state = drawnPokerState();
        if (state && state->clientIdx < state->seats.size()) {
            const std::uint32_t flags = state->seats[state->clientIdx].flags;
            const bool batchOpen = state->chineseBatch < state->chineseBatchTotal ||
                                   state->tableState == 0 || state->tableState == 1;
            const bool playing = (flags & seat_flags::kDealt) && !(flags & seat_flags::kFolded) &&
                                 state->chineseBatch != 0;
            const bool waiting = state->chineseBatch == 0 && state->tableState == 0 &&
                                 (flags & seat_flags::kAsksParticipation) &&
                                 (flags & seat_flags::kReadyToPlay);
            if (batchOpen && (playing || waiting))
                return getString("confirmation-message.table.leave-chinese");
        }
    }
    return getString("confirmation-message.table.leave");
}

CStringUtf8 CTableDialogCommon::confirmLeave() const {
    return getString("confirmation-message.table.leave");
}

// The hand's phase is the rummy state's own, not the table's state.
bool CTableDialogRummy::isClientInRummyHand() const {
    const CRummyClientGameState* state = rummyState();
    return state && state->clientIdx < state->seats.size() &&
           (state->seats[state->clientIdx].flags & seat_flags::kDealt) != 0 &&
           (state->rummyTableState == 2 || state->rummyTableState == 3);
}

CStringUtf8 CTableDialogRummy::confirmLeave() const {
    return isClientInRummyHand() ? getString("confirmation-message.table.leave-rummy")
                                 : CTableDialogCommon::confirmLeave();
}

void CTableDialogRummy::confirmStandUp() {
    awayState().askStandUp(isClientInRummyHand() ? "confirmation-message.table.standup-rummy"
                                                 : "confirmation-message.table.standup");
}

CTableLeaveQuestion::Host CTableDialogCommon::CTableParts::leaveQuestionHost(
    CTableDialogCommon& w) {
    CTableLeaveQuestion::Host host;
    host.savePlayerNote = [&w] { w.m_tabArea->saveAllNotes(); };
    host.isClientSeated = [&w] { return w.isClientSeated(); };
    host.closesUnasked = [&w](int code) { return w.CTableDialogBase::canClose(code); };
    host.bringForward = [&w] { static_cast<scl::IForm*>(&w)->bringToForeground(true); };
    host.question = [&w] { return w.confirmLeave(); };
    host.enableLeaveButton = [&w](bool on) { w.leaveButton().window().setEnabled(on); };
    host.ask = [&w](const CStringUtf8& text) {
        bool unused = false;
        return w.messageBox(4, text, w.getCaption(), true, false, CStringUtf8(), unused);
    };
    host.windowObject = [&w] { return w.windowObject(); };
    return host;
}

bool CTableDialogCommon::canClose(int code) {
    return m_parts->leaveQuestion->canClose(code);
}

}  // namespace Zevaz::forms
