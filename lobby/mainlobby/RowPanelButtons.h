#pragma once

#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

// Which buttons the panel in a cash table's row shows (a shown button is enabled unless a
// wait-list request is under way).
struct CRowPanelButtons {
    bool play = false;
    bool join = false;
    bool joinEnabled = false;
    bool leave = false;
    bool leaveEnabled = false;
    bool watch = false;
};
// seated: the player sits at the table; inWaitList: the player waits for it; pending: a
// wait-list request waits for its answer.
CRowPanelButtons rowPanelButtons(const CTableInfo& table, bool seated, bool inWaitList,
                                 bool pending);

}  // namespace Zevaz::forms
