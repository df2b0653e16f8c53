#include "lobby/mainlobby/RowPanelButtons.h"

#include "lobby/shared/LobbyActionRules.h"

namespace Zevaz::forms {

CRowPanelButtons rowPanelButtons(const CTableInfo& table, bool seated, bool inWaitList,
                                 bool pending) {
    CRowPanelButtons out;
    out.watch = (table.tableFlags & table_flags::kFastFold) == 0;
    // A table that keeps no list (a fast-fold pool) seats whoever comes, full or not.
    const bool list = offersWaitList(table);
    const bool waiting = !seated && inWaitList;
    out.join = list && !waiting && !seated;
    out.joinEnabled = out.join && !pending;
    out.leave = list && waiting;
    out.leaveEnabled = out.leave && !pending;
    out.play = !list || seated;
    return out;
}

}  // namespace Zevaz::forms
