// Leaving a poker table: the leave question while seated (and the program's exit that waits
// for it), and the subscriptions given up when the window closes.

#include <QPointer>

#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
// Decides whether a poker window may close and what it gives up when it does. canClose puts the
// question worded by confirmLeave in a box and counts itself in the CTableLeaving shared by the
// table windows while the box is open, so that a requested program exit waits for the last open
// question. onClose then drops the subscriptions before the common dialog's own closing runs.
kel::base::logging::CLogger s_log("Client.Table");
constexpr int kExitResult = 7;
}  // namespace

CTableLeaving& tableLeaving() {
    static CTableLeaving leaving;
    return leaving;
}

CStringUtf8 CPokerPlayDialog::confirmLeave() const {
    if (m_helper && isChineseGameType(m_table.GT)) {
        const auto* state = drawnPokerState();
        if (state && state->clientIdx < state->seats.size()) {
            const std::uint32_t flags = state->seats[state->clientIdx].flags;
            // With batch 2 of 3 the batch is open in every table state; with batch 3 of 3 it is
            // open just in states 0 and 1, and otherwise the plain question is asked.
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

bool CPokerPlayDialog::canClose(int code) {
    if (code == kExitResult)
        return true;
    if (code == -1 || !isClientSeated())
        return CTableDialogCommon::canClose(code);
    CTableLeaving& leaving = tableLeaving();
    ++leaving.openQuestions;
    // The window can be destroyed while the box is open, so no member may be touched after it
    // until this pointer has been tested. The count is lowered before that test because it lives
    // outside the window and must stay balanced.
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
    // With two questions open, the first yes leaves the count at 1 and closes just its own table;
    // the second brings it to 0 and starts the exit. A no at either table withdraws the exit
    // request.
    if (leaving.exitRequested && leaving.openQuestions == 0 && leaving.closeMainWindow)
        leaving.closeMainWindow(kExitResult);
    return true;
}

void CPokerPlayDialog::onClose(int code) {
    try {
        cdm::CClientDataModel* model = dataModel();
        if (model && m_table.tableId != 0 && !m_tournamentReseat && !m_replay) {
            // The cast picks one base on purpose: as a bare pointer, the same object can have a
            // different address through another base.
            const void* requester = static_cast<const gui::IZevazDialog*>(this);
            model->requestUnsubscribeTable(m_table.tableId, m_entry, requester);
            if (m_table.tour != 0) {
                cc::CAppManager* manager = appManager();
                const int open = manager ? manager->countTournamentWindows(m_table.tour) : 1;
                if (open < 2)
                    model->requestUnsubscribeTournament(m_table.tour, requester);
            }
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onClose: ", e.what());
    }
    CTableDialogCommon::onClose(code);
}

}  // namespace Zevaz::forms
