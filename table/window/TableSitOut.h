#pragma once

#include <cstdint>
#include <functional>

#include "app/manager/TableWindow.h"
#include "base/text/StringUtf8.h"
#include "table/window/TableLabels.h"
#include "table/window/TableSeatContext.h"

namespace Zevaz {
class CClientGameStateBase;
}

namespace Zevaz::scl {
class IButton;
class ICheckBox;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CTableAwayState;
class CTableMoneyFlows;

// What sitting out and the wait list ask of the table window, beside its table and seat.
class ITableSitOutHost {
public:
    virtual ~ITableSitOutHost() = default;
    // The login dialog over the window; true when shown, the task then runs after the login.
    virtual bool askLogin(std::function<void()> afterLogin) = 0;
    // The password prompt of a protected table over the window; false when the program has
    // none. confirmed runs with the password typed, while the window lives.
    virtual bool askTablePassword(std::function<void(const kel::base::CStringUtf8&)> confirmed) = 0;
    // The player did something at the table (his idle time starts anew).
    virtual void stampActivity() = 0;
    // The window's texts (a missing key shows as the key).
    virtual kel::base::CStringUtf8 text(const char* key) const = 0;
    virtual bool hasText(const char* key) const = 0;
};

// Sitting out and in, the wait list and the club table's buy-in rules of one table window,
// poker and rummy alike, over the controls the window binds from its skin. GUI thread only.
class CTableSitOut : public gui::ITableClubPause, public cc::ITableSeatControls {
public:
    // Message type of the request that sends the player away.
    static constexpr std::int32_t kGoToAwayRequest = 16;
    struct Controls {
        scl::ICheckBox& sitOutBox;
        scl::IButton& joinWaitList;
        scl::IButton& leaveWaitList;
        scl::IStatic& waitListState;
    };
    // The away state brings the player back when he unticks the box.
    CTableSitOut(ITableSeatContext& context, ITableSitOutHost& host, const CTableMoneyFlows& money,
                 CTableAwayState& away, Controls controls);
    CTableSitOut(const CTableSitOut&) = delete;
    CTableSitOut& operator=(const CTableSitOut&) = delete;

    // Sends the player away when "/chksitout" is ticked (once the hand is over); true when
    // the player is, or will be, away.
    bool applySitOut();
    // The box ticked, then applied: the application's sit out on all tables.
    void sitOut() override;
    // The box cleared and the player back: the application's sit in on all tables.
    void sitIn() override;
    void goToAway();
    bool isSitOutChecked() const override;
    // The room refused to send the player away: the box goes, so that its tick asks no more at
    // every step of the table (each refusal a box of its own).
    void onAwayRefused();
    // Joining asks a logged-out player to log in first, and the password of a protected table.
    void joinWaitList();
    void leaveWaitList();
    // The wait-list label: the place a join would take, or the player's place and the count.
    void updateWaitListState();
    // Whether the pause label shows, with its text (empty: the state's own).
    bool checkClubPause(const CClientGameStateBase& state,
                        kel::base::CStringUtf8& text) const override;

private:
    ITableSeatContext& m_context;
    ITableSitOutHost& m_host;
    const CTableMoneyFlows& m_money;
    CTableAwayState& m_away;
    Controls m_controls;
};

}  // namespace Zevaz::forms
