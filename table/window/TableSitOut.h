#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CClientGameStateBase;
}

namespace Zevaz::scl {
class IButton;
class ICheckBox;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CTableMoneyFlows;
class ITableMoneyHost;

// Sitting out and in, the wait list and the club table's buy-in rules of one table window,
// poker and rummy alike, over the controls the window binds from its skin. GUI thread only.
class CTableSitOut {
public:
    struct Controls {
        scl::ICheckBox& sitOutBox;
        scl::IButton& joinWaitList;
        scl::IButton& leaveWaitList;
        scl::IStatic& waitListState;
    };
    CTableSitOut(ITableMoneyHost& host, const CTableMoneyFlows& money, Controls controls);
    CTableSitOut(const CTableSitOut&) = delete;
    CTableSitOut& operator=(const CTableSitOut&) = delete;

    // Sends the player away when "/chksitout" is ticked (once the hand is over); true when
    // the player is, or will be, away.
    bool applySitOut();
    // The box ticked, then applied: the application's sit out on all tables.
    void sitOutIfChecked();
    // The box cleared and the player back: the application's sit in on all tables.
    void resetSitOutCheckBoxes();
    void goToAway();
    bool isSitOutChecked() const;
    // Joining asks a logged-out player to log in first, and the password of a protected table.
    void joinWaitList();
    void leaveWaitList();
    // The wait-list label: the place a join would take, or the player's place and the count.
    void updateWaitListState();
    // The player may run this club table: its creator, or where it belongs to a union an
    // owner or manager (the creator too unless the union keeps it to them).
    bool hasClubPausePrivilege() const;
    // Whether the pause label shows, with its text (empty: the state's own).
    bool checkClubPause(const CClientGameStateBase& state, kel::base::CStringUtf8& text) const;

private:
    ITableMoneyHost& m_host;
    const CTableMoneyFlows& m_money;
    Controls m_controls;
};

}  // namespace Zevaz::forms
