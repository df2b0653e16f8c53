#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableWindow.h"
#include "base/text/StringUtf8.h"
#include "table/window/TableCommonTimers.h"
#include "table/window/TableSeatContext.h"

namespace Zevaz::gui {
class CResLoader;
class IActionButton;
}  // namespace Zevaz::gui

namespace Zevaz::scl {
class IButton;
class IButtonEvents;
class ICheckBox;
class ICheckBoxEvents;
class IStatic;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

struct CTablePlayParts;

// What the common controls need of the playing table window they belong to, beside its table
// and seat.
class ITableCommonControlsHost {
public:
    virtual ~ITableCommonControlsHost() = default;
    // The skin and its texts.
    virtual gui::CResLoader& loader() const = 0;
    virtual kel::base::CStringUtf8 nodePath(const char* path) const = 0;
    virtual kel::base::CStringUtf8 text(const char* key) const = 0;
    virtual bool hasText(const char* key) const = 0;
    // The window's own options (their setters are the window's).
    virtual gui::CGameOptionsHolder& options() = 0;
    virtual void setTimer(int id, int ms, bool repeat) = 0;
    virtual void killTimer(int id) = 0;
    // The table graphics show the empty seats' information instead of the hint.
    virtual bool showsEmptySeatInfo() const = 0;
};

// The common controls of a playing table window, poker and rummy alike: the lobby, stand-up
// and sit-out buttons, the action buttons, the sit-out and sound boxes and the wait list, bound
// from the skin; the refresh of their state at most once per kRefreshPeriodMs; the player's
// options taken from the application and the boxes carried between windows. GUI thread only.
class CTableCommonControls : public cc::ITableAutoActions {
public:
    static constexpr int kFirstActionButtonId = 11801;
    static constexpr int kMaxActionButtons = 38;
    static constexpr int kRefreshPeriodMs = 500;
    static constexpr int kStandUpId = 11680;
    static constexpr int kSitOutId = 11706;
    static constexpr int kJoinWaitListId = 11657;
    static constexpr int kLeaveWaitListId = 11658;
    static constexpr int kWaitListStateId = 11659;
    static constexpr int kSitOutBoxId = 11602;
    static constexpr int kSoundBoxId = 11681;
    static constexpr int kViewLobbyId = 11612;
    // A marker timer of real-money tables while statistics are allowed; its ticks change
    // nothing.
    static constexpr int kRealMoneyTimer = CTableTimerIds::kRealMoneyTimer;
    static constexpr int kRealMoneyPeriodMs = 120000;
    static constexpr int kRealMoneySpreadMs = 4999;

    // The table's check boxes as saved with the window (22 bytes); the playing windows take
    // their own bytes as well.
    using CheckBoxStates = std::array<std::uint8_t, 22>;
    static constexpr std::size_t kDealerChatByte = 0;
    static constexpr std::size_t kSitOutByte = 2;
    static constexpr std::size_t kSoundByte = 19;
    // A byte of the record a window carries by name: (byte, box name).
    struct CarriedBox {
        std::size_t index;
        const char* name;
    };
    using ActionButtons = std::vector<std::unique_ptr<gui::IActionButton>>;

    // The controls are made for the window (parent) with its event sinks; they are bound by
    // the bind steps. The sit-down hint is the window's (bound with its room controls).
    // play: the playing kind's parts (its own boxes join the carried record).
    CTableCommonControls(ITableSeatContext& context, ITableCommonControlsHost& host,
                         const CTablePlayParts& play, scl::IStatic& sitDownHint, int kind,
                         scl::IButtonEvents* buttons, scl::ICheckBoxEvents* boxes,
                         scl::IWindow* parent);
    ~CTableCommonControls() override;
    CTableCommonControls(const CTableCommonControls&) = delete;
    CTableCommonControls& operator=(const CTableCommonControls&) = delete;

    // ---- the form build, in the window's order ----
    // "/btngoto".
    void bindLobbyButton();
    // "/btn-standup", "/btn-sit-out" and the action buttons; the stand-up text is the game's.
    void bindSeatButtonsAndActions(std::int32_t gameType);
    void bindSitOutBox();
    // "/btnaction1" on, to the first node missing (38 at most); an unknown action key or no
    // button at all fails the build.
    void createActionButtons();
    void bindWaitList();
    // "/chk-sound" where the skin has it, checked as the Sound option is.
    void bindSoundBox();
    // The next refresh runs in full.
    void forgetRefresh() { m_refreshedOnce = false; }

    // ---- the refresh ----
    // Whether the window's refresh runs in full now: 0 when it does (counted as one), else the
    // milliseconds until kRefreshPeriodMs after the last full one, when one is to follow.
    int holdBack(std::int64_t nowMs);
    int fullRefreshCount() const { return m_fullRefreshes; }
    // Join, leave and the wait-list state as the table, the seat and the pending requests
    // say; then the sit-down hint.
    void refreshWaitList();
    // The hint asks a watcher who may take a seat to sit down.
    void updateSitDownHint();

    // ---- the player's options ----
    // What the window's setOption adds once its option changed.
    void onOptionChanged(gui::EGameOption which, bool value);
    // The player's options from the application's holder, through the window's setters.
    void copyPlayerOptions(const gui::CGameOptionsHolder& from);
    void armRealMoneyTimer();
    void stopRealMoneyTimer();
    bool realMoneyTimerArmed() const { return m_realMoneyTimerArmed; }

    // ---- the check-box record ----
    // The common bytes: the sit-out box (only when bound) and the Sound option.
    void applyCheckBoxStates(const CheckBoxStates& states);
    void saveCheckBoxStates(CheckBoxStates& states) const;
    std::vector<CarriedBox> carriedCheckBoxes() const;
    // The record by box name, for the window a tournament moves the player to; what the
    // other window did not carry stays as the record has it.
    static cc::AutoActionStates statesByName(const CheckBoxStates& record,
                                             const std::vector<CarriedBox>& boxes);
    static void mergeStatesByName(CheckBoxStates& record, const std::vector<CarriedBox>& boxes,
                                  const cc::AutoActionStates& states);
    // The carried boxes by name, handed from a window to the one that replaces it.
    cc::AutoActionStates getAutoActionStates() const override;
    void setAutoActionStates(const cc::AutoActionStates& states) override;

    ActionButtons& actionButtons() { return m_actionButtons; }
    const ActionButtons& actionButtons() const { return m_actionButtons; }
    scl::IButton& goToLobbyButton() { return *m_goToLobby; }
    scl::IButton& standUpButton() { return *m_standUp; }
    scl::IButton& sitOutButton() { return *m_sitOut; }
    scl::IButton& joinWaitListButton() { return *m_joinWaitList; }
    scl::IButton& leaveWaitListButton() { return *m_leaveWaitList; }
    scl::IStatic& waitListStateStatic() { return *m_waitListState; }
    scl::ICheckBox& sitOutBox() { return *m_sitOutBox; }
    scl::ICheckBox& soundBox() { return *m_soundBox; }

private:
    ITableSeatContext& m_context;
    ITableCommonControlsHost& m_host;
    const CTablePlayParts& m_play;
    scl::IStatic& m_sitDownHint;
    int m_kind;
    scl::IButtonEvents* m_buttonEvents;
    scl::IWindow* m_parent;
    std::int64_t m_lastRefreshMs = 0;
    bool m_refreshedOnce = false;
    int m_fullRefreshes = 0;
    bool m_realMoneyTimerArmed = false;
    // The last refresh offered the wait list (join, leave or its state).
    bool m_waitListOffered = false;

    ActionButtons m_actionButtons;
    std::unique_ptr<scl::IButton> m_goToLobby;
    std::unique_ptr<scl::IButton> m_standUp;
    std::unique_ptr<scl::IButton> m_sitOut;
    std::unique_ptr<scl::IButton> m_joinWaitList;
    std::unique_ptr<scl::IButton> m_leaveWaitList;
    std::unique_ptr<scl::IStatic> m_waitListState;
    std::unique_ptr<scl::ICheckBox> m_sitOutBox;
    std::unique_ptr<scl::ICheckBox> m_soundBox;
};

}  // namespace Zevaz::forms
