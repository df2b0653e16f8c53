#include "lobby/mainlobby/RowPanelButtons.h"

namespace Zevaz::forms {

CRowPanelButtons rowPanelButtons(const CTableInfo& table, bool seated, bool inWaitList,
                                 bool pending) {
    constexpr std::uint32_t kFastFold = 1u << 8;
    CRowPanelButtons out;
    out.watch = (table.tableFlags & kFastFold) == 0;
    const bool full = table.plrs == table.seats;
    const bool waiting = !seated && inWaitList;
    out.join = full && !waiting && !seated;
    out.joinEnabled = out.join && !pending;
    out.leave = full && waiting;
    out.leaveEnabled = out.leave && !pending;
    out.play = !full || seated;
    return out;
}

}  // namespace Zevaz::forms
