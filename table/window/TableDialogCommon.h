#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "controls/checkbox/CheckBox.h"
#include "dialogs/buttons/ActionButtons.h"
#include "table/window/TableDialogBase.h"

namespace Zevaz::forms {

// What a playing table window adds to the base: the table's common controls bound from the
// skin (the action buttons among them), and the refresh of their state, at most once per
// 500 ms. GUI thread only.
class CTableDialogCommon : public gui::CTableDialogBase, public scl::ICheckBoxEvents {
public:
    static constexpr int kFirstActionButtonId = 11801;
    static constexpr int kMaxActionButtons = 38;
    static constexpr int kRefreshPeriodMs = 500;
    static constexpr int kStandUpId = 11680;
    static constexpr int kJoinWaitListId = 11657;
    static constexpr int kLeaveWaitListId = 11658;
    static constexpr int kWaitListStateId = 11659;
    static constexpr int kSitOutBoxId = 11602;

    // A steady clock in milliseconds (tests give their own).
    using Clock = std::function<std::int64_t()>;

    CTableDialogCommon(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableDialogCommon() override;

    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override;
    void onRequestFailed(const cdm::CNotification* notification) override;

    // ---- seating ----
    static constexpr int kAnySeatRetryMs = 50;
    static constexpr int kAnySeatMaxTries = 100;
    // Seat 255: any free seat (once the table's first state is there). alreadyMine: the seat is
    // known to be held for the player.
    void takeSeat(std::int32_t seat, bool alreadyMine) override;
    virtual void onSeatClicked(std::uint32_t seat);
    // A click on a seat tries to take it.
    void onMouseRelease(const scl::CPoint& point, bool left, bool right) override;
    virtual void sitAtAnyFreeSeat();
    // The buy-in range arrived: the player sits down with the smallest buy-in the range allows
    // (the buy-in dialog is not part of this build).
    void openBuyInDialog(std::int64_t minAmount, std::int64_t maxAmount);
    std::uint32_t selectedSeat() const { return m_selectedSeat; }
    int anySeatTries() const { return m_anySeatTries; }
    // Tests shorten the wait between two any-seat tries.
    void setAnySeatRetryMs(int ms) { m_anySeatRetryMs = ms; }
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    // The next refresh runs in full whatever the new clock reads.
    void setClock(Clock clock) {
        m_clock = std::move(clock);
        m_refreshedOnce = false;
    }
    // How many refreshes got past the throttle.
    int fullRefreshCount() const { return m_fullRefreshes; }
    // Stand up is offered: logged in, seated, not a tournament table and no leave-without-
    // unsubscribing of this table waiting for its answer.
    bool canStandUp() const;

    // The lobby connection of the table's game server dropped: the overlay shows until it is
    // back and the table is subscribed again.
    bool isDisconnected() const { return m_disconnected; }
    bool isClosing() const { return m_closing; }

    const std::vector<std::unique_ptr<gui::IActionButton>>& actionButtons() const {
        return m_actionButtons;
    }
    scl::IButton& standUpButton() { return *m_standUp; }
    scl::IButton& joinWaitListButton() { return *m_joinWaitList; }
    scl::IButton& leaveWaitListButton() { return *m_leaveWaitList; }
    scl::IStatic& waitListStateStatic() { return *m_waitListState; }

protected:
    // Whether an action button can be pressed now; the poker and rummy windows decide.
    virtual void updateActionButtonEnabled(gui::IActionButton& button) { (void)button; }
    void createActionButtons();
    void refreshWaitList();
    void onGameServerConnected(const cdm::CNotification& notification);
    void onGameServerDisconnected(const cdm::CNotification& notification);
    void onSeatReserved(const cdm::CNotification& notification);
    void onServerMessage(const cdm::CNotification& notification);
    void onGameNew();
    // The table went away: one warning that closes the window when answered.
    void onTableClosed();
    // The notification names the table's game server (its "tag") and the server's state
    // agrees with the kind.
    bool isOwnServerNotice(const cdm::CNotification& notification, bool connected) const;

private:
    struct BoundStatic {
        const char* path;
        int id;
        const char* textKey;
        std::unique_ptr<scl::IStatic> control;
    };

    Clock m_clock;
    std::int64_t m_lastRefreshMs = 0;
    bool m_refreshedOnce = false;
    int m_fullRefreshes = 0;
    bool m_disconnected = false;
    bool m_resubscribing = false;
    bool m_closing = false;
    std::uint32_t m_selectedSeat = 255;
    int m_anySeatTries = 0;
    int m_anySeatRetryMs = kAnySeatRetryMs;
    bool m_buyInBusy = false;
    bool m_newSeat = false;
    bool m_sitDownRefused = false;
    std::vector<std::unique_ptr<gui::IActionButton>> m_actionButtons;
    std::unique_ptr<scl::IButton> m_goToLobby;
    std::unique_ptr<scl::IButton> m_standUp;
    std::unique_ptr<scl::IButton> m_sitOut;
    std::unique_ptr<scl::IButton> m_joinWaitList;
    std::unique_ptr<scl::IButton> m_leaveWaitList;
    std::unique_ptr<scl::IStatic> m_waitListState;
    std::unique_ptr<scl::ICheckBox> m_sitOutBox;
    std::vector<BoundStatic> m_levelStatics;
};

}  // namespace Zevaz::forms
