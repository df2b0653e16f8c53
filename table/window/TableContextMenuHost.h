#pragma once

#include "table/window/TableDialogCommon.h"

namespace Zevaz::forms {

// The pieces of the context menu's reach that the common window owns: the drawn table, the
// frame around it, its options, and the money and player commands it runs through its
// collaborators. The rebuys, the replay and the table options come from their own owners.
class CTableDialogCommon::ContextMenuReach {
public:
    class Seats;
    class Frame;
    class Options;
    class Money;
    class Players;

    explicit ContextMenuReach(CTableDialogCommon& window);
    ~ContextMenuReach();
    CTableMenuReach reach(CTableDialogCommon& window);

private:
    std::unique_ptr<Seats> m_seats;
    std::unique_ptr<Frame> m_frame;
    std::unique_ptr<Options> m_options;
    std::unique_ptr<Money> m_money;
    std::unique_ptr<Players> m_players;
};

}  // namespace Zevaz::forms
