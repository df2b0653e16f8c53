// Leaving a table: the leave question while seated (and the program's exit that waits for
// it), with the poker and rummy windows' own texts.

#include <QPointer>

#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr int kExitResult = 7;
}  // namespace

CTableLeaving& tableLeaving() {
    static CTableLeaving leaving;
    return leaving;
}

CStringUtf8 CPokerPlayDialog::confirmLeave() const {
    if (m_helper && isChineseGameType(currentGameType())) {
        const auto* state = drawnPokerState();
        if (state && state->clientIdx < state->seats.size()) {
            const std::uint32_t flags = state->seats[state->clientIdx].flags;
            const bool batchOpen = state->chineseBatch < state->chineseBatchTotal ||
                                   state->tableState == 0 || state->tableState == 1;
            const bool playing = (flags & 0x2) && !(flags & 0x8) && state->chineseBatch != 0;
            const bool waiting = state->chineseBatch == 0 && state->tableState == 0 &&
                                 (flags & 0x2000000) && (flags & 0x4000000);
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
    askStandUp(isClientInRummyHand() ? "confirmation-message.table.standup-rummy"
                                     : "confirmation-message.table.standup");
}

bool CTableDialogCommon::canClose(int code) {
    savePlayerNote();  // whether the window closes or stays, the note typed is kept
    if (code == kExitResult)
        return true;
    if (code == -1 || !isClientSeated())
        return CTableDialogBase::canClose(code);
    CTableLeaving& leaving = tableLeaving();
    ++leaving.openQuestions;
    QPointer<QObject> alive(windowObject());
    leaveButton().window().setEnabled(false);
    bool unused = false;
    const int answer =
        messageBox(4, confirmLeave(), getCaption(), true, false, CStringUtf8(), unused);
    --leaving.openQuestions;
    if (!alive)
        return false;
    leaveButton().window().setEnabled(true);
    if (answer != scl::kBoxYes) {
        leaving.exitRequested = false;
        return false;
    }
    if (leaving.exitRequested && leaving.openQuestions == 0 && leaving.closeMainWindow)
        leaving.closeMainWindow(kExitResult);
    return true;
}

}  // namespace Zevaz::forms
