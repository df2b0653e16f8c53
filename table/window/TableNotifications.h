#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"
#include "table/window/TableChat.h"
#include "table/window/TableCommonTimers.h"

namespace Zevaz {
class ILocalizedTexts;
class CMessage;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CClientDataModel;
class CNotification;
}  // namespace Zevaz::cdm

namespace Zevaz::gui {
class CGameDataHelperBase;
class CTableBinding;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

struct CTablePlayParts;

struct CSitDownBuyInRange;

// What the notification dispatcher reads of its table window, and the window's timers it runs.
class ITableNotificationsHost {
public:
    virtual ~ITableNotificationsHost() = default;

    // ---- what it reads beside the table it is bound to ----
    // The requester of the window's requests (its dialog part): replies addressed to it are
    // the window's.
    virtual const void* requester() const = 0;
    virtual QObject* windowObject() const = 0;
    // The window's steady clock in milliseconds.
    virtual std::int64_t now() const = 0;
    virtual bool isClientSeated() const = 0;
    // The connect number of the table's game server connection, 0 without one.
    virtual std::uint64_t connectNumber() const = 0;
    // A game notice of this table and this player entry.
    virtual bool isOwnGameNotice(const cdm::CNotification& notification) const = 0;
    // A TableEvent of another table or entry.
    virtual bool isOtherTablesEvent(const CMessage& tableEvent) const = 0;
    virtual kel::base::CStringUtf8 caption() = 0;

    // ---- timers and what the window shows ----
    virtual void setTimer(int id, int ms, bool repeat) = 0;
    virtual void killTimer(int id) = 0;
    virtual bool hasTimer(int id) const = 0;
};

// What the dispatcher shows over its table window, and the window's closing.
class ITableNoticeScreen {
public:
    virtual ~ITableNoticeScreen() = default;
    virtual void showDisconnectedOverlay(const kel::base::CStringUtf8& text) = 0;
    virtual void hideDisconnectedOverlay() = 0;
    virtual void leaveForegroundQueue() = 0;
    virtual void bringToForeground() = 0;
    // A box that waits for the player without blocking; answered runs after it (may be null).
    virtual void showBox(bool warning, const kel::base::CStringUtf8& text,
                         const kel::base::CStringUtf8& caption, std::function<void()> answered) = 0;
    virtual void showBountyBox(const kel::base::CStringUtf8& text, const char* offKey) = 0;
    virtual void showPopupInfo(const kel::base::CStringUtf8& text) = 0;
    virtual void playTableSound(int sound) = 0;
    virtual void closeChildDialogs() = 0;
    // why: for the line the closing logs.
    virtual void closeWindow(const char* why) = 0;
    // Stamps activity: the window refreshes.
    virtual void refresh() = 0;
};

// The room's news that the window itself answers: a player's note redrawn on his seat, the
// lobby's state and text messages, the real-money reminder stopped as the table goes.
class ITableWindowNotices {
public:
    virtual ~ITableWindowNotices() = default;
    virtual void onPlayerNoteChanged(std::uint32_t playerId) = 0;
    virtual void onLobbyStateUpdated() = 0;
    virtual void onLobbyCustomText(const cdm::CNotification& notification) = 0;
    virtual void stopRealMoneyReminder() = 0;
};

// The side panels' news: a player seated gets the welcome panel, a login change the account
// button.
class ITableSidePanelNotices {
public:
    virtual ~ITableSidePanelNotices() = default;
    virtual void showWelcome(const cdm::CNotification& notification) = 0;
    virtual void updateAccountButton() = 0;
};

// The game's steps of the window's table and entry, for the window's play flow (its step
// machine, held seat and action area).
class ITablePlayFlowNotices {
public:
    virtual ~ITablePlayFlowNotices() = default;
    // The step machine takes its next step (more states to walk, the game updated).
    virtual void stepOn() = 0;
    virtual void reclaimHeldSeat() = 0;
    // The away buttons follow the player's seats at this and the other tables.
    virtual void updateAwayState() = 0;
    virtual void onGameNew() = 0;
    virtual void onGameNewRound() = 0;
    virtual void onActionsChanged() = 0;
    virtual void onGameDealStarted() = 0;
    virtual void onGameShowDownStarted() = 0;
    virtual void onGameShowResultsStarted() = 0;
    virtual void onPlayReply(const CMessage& reply) = 0;
};

// The answers to the window's seating and money requests, for the seating flow that sent them.
class ITableSeatingReplies {
public:
    virtual ~ITableSeatingReplies() = default;
    virtual void openBuyInDialog(const CSitDownBuyInRange& range) = 0;
    virtual void onSitDownRefused(const CMessage& reply) = 0;
    // askedByPlayer: the player made the request; a refusal of what the window asked by
    // itself is logged, not told in a box.
    virtual void onRequestFailed(const CMessage& request, const CMessage& reply,
                                 bool askedByPlayer) = 0;
    // The room answered the window's request but the answer never arrived whole (its frame
    // unreadable, its connection gone) or it came as a bare Result where a buy-in range was due.
    virtual void onReplyLost(const CMessage& request) = 0;
};

// The tournament's news for the window's tournament collaborators (its messages, its rebuy
// buttons and area, its level), as the dispatcher hands them on.
class ITableTournamentNotices {
public:
    virtual ~ITableTournamentNotices() = default;
    // A tournament result box is shown or still to be shown: it closes the window.
    virtual bool tournamentEndPending() const = 0;
    // The level and blinds texts follow the tournament.
    virtual void updateStakesTexts() = 0;
    // A custom text of the room for this table (a pocket-cards prize).
    virtual void onCustomTableText(const cdm::CNotification& notification) = 0;
    virtual void onTournamentLevelChanged() = 0;
    virtual void onRebuyResult(const cdm::CNotification& notification) = 0;
    // The player's entry status in the table's tournament changed (kind 40): the prize sharing
    // and the rebuy area follow it.
    virtual void onEntryStatusUpdated() = 0;
    // The room's answer to a tournament command (kinds 44 done and 45 refused).
    virtual void onTournamentCommandResult(const cdm::CNotification& notification, bool done) = 0;
    virtual void onTournamentFinishedEvent(const kel::base::CStringUtf8& text) = 0;
    virtual void onTournamentOut(const kel::base::CStringUtf8& text) = 0;
    virtual void offerReentry() = 0;
};

// The table window's notification dispatcher: which kinds the playing windows (poker and
// rummy) answer and whether each is about the window's table, tournament or player entry; the
// game server's drop and return with the table's subscription; the room's table events and
// the table's closing. GUI thread only.
class CTableNotifications {
public:
    // Notification kinds the table windows answer or post that the data model does not name.
    static constexpr std::int32_t kPlayerSeated = 51;
    static constexpr std::int32_t kPlayerNoteChanged = 61;
    static constexpr std::int32_t kCustomTableText = 73;
    static constexpr std::int32_t kOtherTableDrawn = 74;
    // Timers it runs in the window's timer holder.
    static constexpr int kConnectionWatchTimer = CTableTimerIds::kConnectionWatchTimer;
    static constexpr int kTableStateTimer = CTableTimerIds::kTableStateTimer;
    static constexpr int kBoxAutoCloseTimer = CTableTimerIds::kBoxAutoCloseTimer;
    static constexpr int kBoxAutoCloseFirstMs = 5000;
    // How long a seated player's return waits for his login before subscribing anyway.
    static constexpr std::int64_t kLoginAwaitMs = 20000;

    // Each piece from whoever owns its state.
    struct Reach {
        // The table the window is bound to, its texts, and what the playing kind brings (its
        // table chat and chat input).
        const gui::CTableBinding& binding;
        const ILocalizedTexts& texts;
        const CTablePlayParts& kind;
        ITableNotificationsHost& host;
        ITableNoticeScreen& screen;
        ITableWindowNotices& window;
        ITableSidePanelNotices& panels;
        ITablePlayFlowNotices& play;
        ITableSeatingReplies& seating;
        ITableTournamentNotices& tournament;
    };

    explicit CTableNotifications(const Reach& reach);
    CTableNotifications(const CTableNotifications&) = delete;
    CTableNotifications& operator=(const CTableNotifications&) = delete;

    // Handles the notification; false when the window went during the handling (nothing more
    // may touch it).
    bool dispatch(const cdm::CNotification& notification);
    void onRequestFailed(const cdm::CNotification& notification);
    // Connection changes the notifications missed, looked for once a second.
    void watchConnection();
    // The window's chat, when it has one (null: none, or it went).
    // The connection the window's controls were bound on.
    void noteConnection(bool connected, std::uint64_t connectNumber);
    // The walk has no state to show: the table is selected again, as after a reconnect.
    void requestTableAgain();

    // The game server's connection dropped: the overlay shows until the table is subscribed
    // again.
    bool isDisconnected() const { return m_disconnected; }
    // Connected again and waiting for the player's login before subscribing anew.
    bool awaitsLoginToSubscribe() const { return m_subscribeAfterLogin; }
    // The table went away and the window is on its way out.
    bool isClosing() const { return m_closing; }

private:
    // A lost table state is asked again once; a second loss in a row waits for the next ask.
    void onTableStateLost();

    // The notification names the table's game server (its "tag"), at a tournament table
    // the tournament, and the server's state agrees with the kind.
    bool isOwnServerNotice(const cdm::CNotification& notification, bool connected) const;
    void onGameServerDisconnected(const cdm::CNotification& notification);
    void onGameServerConnected(const cdm::CNotification& notification);
    // The table (and a tournament table's tournament) subscribed anew on the connection
    // that came back.
    void subscribeAgain();
    // Selects the table on its game server, which then sends its state.
    void subscribeTable();
    // The first state the room sends after the return of a player seated when the connection
    // went: a seat no longer his is told to him, once.
    void checkSeatAfterReturn();
    void onSeatReserved(const cdm::CNotification& notification);
    void onResponse(const cdm::CNotification& notification);
    void onServerMessage(const cdm::CNotification& notification);
    void onGoToTable(const CMessage& message);
    // A table event of this table and entry: closing, sounds, boxes and pop-up texts.
    void onTableEvent(const CMessage& message);
    // The table went away: one warning that closes the window when answered.
    void onTableClosed();

    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    const CTablePlayParts& m_kind;
    ITableNotificationsHost& m_host;
    ITableNoticeScreen& m_screen;
    ITableWindowNotices& m_window;
    ITableSidePanelNotices& m_panels;
    ITablePlayFlowNotices& m_play;
    ITableSeatingReplies& m_seating;
    ITableTournamentNotices& m_tournament;
    bool m_disconnected = false;
    bool m_connected = false;
    bool m_resubscribing = false;
    std::uint64_t m_connectNumber = 0;  // of the connection the table is subscribed on
    // Connected again, the subscription waits for the seated player's login, since this clock
    // reading, kLoginAwaitMs at most.
    bool m_subscribeAfterLogin = false;
    std::int64_t m_loginAwaitedSinceMs = 0;
    bool m_closing = false;
    // Seated when the connection went, and the return's first state still to be read for it.
    bool m_seatedWhenLost = false;
    bool m_seatToCheck = false;
    bool m_tableStateAskedAgain = false;
};

}  // namespace Zevaz::forms
