// The common window's pieces of its notification dispatcher's reach (what it reads, what it
// shows, the news the window answers itself; the play flow's and the tournament's news through
// their collaborators), and the window's forwarding to it.

#include <QPointer>

#include "app/manager/AppWindows.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "services/settings/AppSettings.h"
#include "table/panels/chat/TableChatNotesStatInfoPanel.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// How often a player on the wait list has the table's state asked for.
constexpr int kTableStatePollMs = 15000;

}  // namespace

// As a class nested in CTableDialogCommon it may use the window's private members, so the window
// needs no public getters for the dispatcher. It holds a plain reference and no state of its own,
// so the window must outlive it.
class CTableDialogCommon::CTableParts::CNotificationsHost : public ITableNotificationsHost {
public:
    explicit CNotificationsHost(CTableDialogCommon& window) : m_window(window) {}

    // The cast to IZevazDialog comes before the conversion to void. With several base classes, a
    // base part can lie at another address than the window itself, so identity comparisons only
    // match when both sides went through the same base.
    const void* requester() const override {
        return static_cast<const gui::IZevazDialog*>(&m_window);
    }
    QObject* windowObject() const override { return m_window.windowObject(); }
    // Time comes from the window's own clock, so a value taken here should be compared only with
    // others from that clock.
    std::int64_t now() const override { return m_window.m_clock(); }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    std::uint64_t connectNumber() const override {
        return m_window.m_away->gameServerConnectNumber();
    }
    bool isOwnGameNotice(const cdm::CNotification& notification) const override {
        return m_window.notices().isOwnGameNotice(notification);
    }
    bool isOtherTablesEvent(const CMessage& tableEvent) const override {
        return m_window.notices().isOtherTablesEvent(tableEvent);
    }
    // Not a plain read: updateWindowCaption runs on each call and its result is returned, which is
    // why this is not const.
    CStringUtf8 caption() override { return m_window.updateWindowCaption(); }

    // Timer ids pass through unchanged, so the dispatcher shares one id space with the window's
    // other timers, such as kTableStateTimer, and must not reuse their ids.
    void setTimer(int id, int ms, bool repeat) override { m_window.setTimer(id, ms, repeat); }
    void killTimer(int id) override { m_window.killTimer(id); }
    bool hasTimer(int id) const override { return m_window.findTimer(id) != nullptr; }

private:
    CTableDialogCommon& m_window;
};

class CTableDialogCommon::CTableParts::CNoticeScreen : public ITableNoticeScreen {
public:
    explicit CNoticeScreen(CTableDialogCommon& window) : m_window(window) {}

    void showDisconnectedOverlay(const CStringUtf8& text) override {
        m_window.formControls().showDisconnectedTip(text);
    }
    void hideDisconnectedOverlay() override { m_window.formControls().hideDisconnectedTip(); }
    void leaveForegroundQueue() override { m_window.m_activation->leaveForegroundQueue(); }
    // Called through scl::IForm so that name lookup finds that base's one-argument version,
    // whatever the window's class declares under the same name.
    void bringToForeground() override {
        static_cast<scl::IForm&>(m_window).bringToForeground(true);
    }
    // The callback drops the box's result and flag, so the caller learns that the box was answered
    // but not how. It may run after this method has returned, so whatever it captures must still
    // be alive then.
    void showBox(bool warning, const CStringUtf8& text, const CStringUtf8& caption,
                 std::function<void()> answered) override {
        scl::ModalCallback done;
        // An empty function is left unwrapped, because calling it from the lambda would throw
        // std::bad_function_call. The box then gets an empty callback.
        if (answered)
            done = [answered = std::move(answered)](int, bool) { answered(); };
        if (warning)
            m_window.warningBoxAsync(text, caption, std::move(done));
        else
            m_window.infoBoxAsync(text, caption, std::move(done));
    }
    // The off key and the "don't show" check go only to the skinned box. The plain fallback has
    // neither, so it cannot record that choice.
    void showBountyBox(const CStringUtf8& text, const char* offKey) override {
        // The bounty box is the lobby dialogs' skinned box, shown through the program's
        // windows (a plain box without them).
        if (cc::IAppWindows* windows = m_window.appParts().appWindows)
            windows->showSkinnedMessageBoxWithCheck(
                &m_window, "/bounty-msgbox", text + "\n", m_window.updateWindowCaption(), offKey,
                m_window.getString("dlg.bounty-messagebox.dont-show"));
        else
            m_window.infoBoxAsync(text, m_window.updateWindowCaption(), {});
    }
    // Where the skin has no pop-up control, the panels host returns without showing anything, so a
    // notice sent this way may go unseen.
    void showPopupInfo(const CStringUtf8& text) override {
        m_window.m_panels->showPopupInfo(text, kPopupInfoMs);
    }
    void playTableSound(int sound) override { m_window.sounds().play(sound); }
    void closeChildDialogs() override { m_window.closeChildDialogs(); }
    // The reason is noted first so that it is on record by the time closeDialog runs.
    void closeWindow(const char* why) override {
        m_window.noteCloseReason(why);
        m_window.closeDialog(-1);
    }
    // Stamps the window's activity; no repaint is asked for here.
    void refresh() override { m_window.stampActivity(); }

private:
    CTableDialogCommon& m_window;
};

class CTableDialogCommon::CTableParts::CWindowNotices : public ITableWindowNotices {
public:
    explicit CWindowNotices(CTableDialogCommon& window) : m_window(window) {}

    // The qualified name is needed: inside this class the bare name finds this one-argument
    // method, not the CTableParts function that also takes the window.
    void onPlayerNoteChanged(std::uint32_t playerId) override {
        CTableParts::onPlayerNoteChanged(m_window, playerId);
    }
    // The room's news listener is optional; without one the update is dropped.
    void onLobbyStateUpdated() override {
        if (ITableRoomNews* news = m_window.m_play.roomNews)
            news->onLobbyStateUpdated();
    }
    // Lobby texts go to the server messages, while the custom text of a table goes to the
    // tournament messages in CTournamentNotices.
    void onLobbyCustomText(const cdm::CNotification& notification) override {
        m_window.m_serverMessages->onCustomText(notification);
    }
    void stopRealMoneyReminder() override { m_window.m_commonControls->stopRealMoneyTimer(); }

private:
    CTableDialogCommon& m_window;
};

// The game's steps as the window's play flow takes them.
class CTableDialogCommon::CTableParts::CPlayFlowNotices : public ITablePlayFlowNotices {
public:
    explicit CPlayFlowNotices(CTableDialogCommon& window) : m_window(window) {}

    void stepOn() override { m_window.walk().moveToNextStep(false); }
    void reclaimHeldSeat() override { m_window.m_away->reclaimHeldSeat(); }
    void updateAwayState() override { m_window.m_away->updateAwayState(); }
    // A new hand: the walk starts it, the level's announcement follows, the hand is the last
    // one seen, and a player on the cash table's wait list has the table's state polled.
    void onGameNew() override {
        CTableDialogCommon& w = m_window;
        // True marks a new hand; onGameNewRound makes the same call with false and does none of
        // the other steps below.
        w.walk().onGameOrRoundStarted(true);
        w.m_parts->levelAnnouncement->refresh();
        // An id of 0 is not written, so the setting keeps the last real hand instead of being
        // cleared.
        if (w.m_helper && w.m_helper->drawingState->gameId != 0)
            cc::CAppSettings().setUInt("LastGameID", w.m_helper->drawingState->gameId);
        cdm::IDataModelBasics* model = w.binding().modelParts().basics;
        // At a tournament table, or without the model, the poll timer is neither started nor
        // stopped here.
        if (w.m_table.tour == 0 && model) {
            const std::uint32_t player = model->currentPlayerId();
            if (player != 0 &&
                w.binding().modelParts().tablesStore->isInWaitList(w.m_table.tableId, player)) {
                // A running timer is left alone, so a new hand does not begin its 15000 ms period
                // anew. With hands starting every 10 seconds, the poll still comes at its own
                // pace.
                if (!w.findTimer(kTableStateTimer))
                    w.setTimer(kTableStateTimer, kTableStatePollMs, true);
            } else {
                // Reached when the player has left the wait list or the current player id is 0, so
                // polling ends at the next new hand after that.
                w.killTimer(kTableStateTimer);
            }
        }
        // Comes last, so the hand is started and the level announcement refreshed before the walk
        // moves on.
        w.walk().moveToNextStep(false);
    }
    void onGameNewRound() override { m_window.walk().onGameOrRoundStarted(false); }
    void onActionsChanged() override { m_window.m_actionArea->onActionsChanged(); }
    // A hand is dealt: the seats, the board and the pot are the player's to see. The menu
    // panel and an expanded container (which lie over seats) give way; he may open them again.
    void onGameDealStarted() override {
        m_window.m_panels->close<CTableMenuPanel>();
        // The container may not be listed at all. The state checks matter because toggleExpanded
        // flips: on a collapsed container it would open it over the seats, and one in
        // mid-animation is left to finish.
        if (auto* tabs = m_window.m_panels->listed<CTableChatNotesStatInfoPanel>();
            tabs && tabs->isExpanded() && !tabs->isAnimating())
            tabs->toggleExpanded();
    }
    void onGameShowDownStarted() override { m_window.onGameShowDownStarted(); }
    void onGameShowResultsStarted() override { m_window.onGameShowResultsStarted(); }
    void onPlayReply(const CMessage& reply) override { m_window.m_actionArea->onPlayReply(reply); }

private:
    CTableDialogCommon& m_window;
};

// The concrete class is local to this source file, so callers get it only through this factory and
// see just the interface. The returned object refers to the window and must be destroyed before
// it. The same holds for the four factories further down.
std::unique_ptr<ITablePlayFlowNotices> CTableDialogCommon::CTableParts::makePlayFlowNotices(
    CTableDialogCommon& window) {
    return std::make_unique<CPlayFlowNotices>(window);
}

// The tournament's news as the window's tournament collaborators take them.
class CTableDialogCommon::CTableParts::CTournamentNotices : public ITableTournamentNotices {
public:
    explicit CTournamentNotices(CTableDialogCommon& window) : m_window(window) {}

    // Asks the tournament messages, which also receive the out notice and the re-entry offer
    // below, so the pending state and those messages share one owner.
    bool tournamentEndPending() const override {
        return m_window.m_tournamentMessages->endPending();
    }
    void updateStakesTexts() override { m_window.m_levelArea->updateStakesTexts(); }
    void onCustomTableText(const cdm::CNotification& notification) override {
        m_window.m_tournamentMessages->onCustomTableText(notification);
    }
    // Qualified for the same reason as the player note: the bare name would find this method,
    // which takes no window.
    void onTournamentLevelChanged() override { CTableParts::onTournamentLevelChanged(m_window); }
    // The rebuy's result goes to the buttons, while results of tournament commands go to the rebuy
    // area.
    void onRebuyResult(const cdm::CNotification& notification) override {
        m_window.m_rebuyButtons->onResult(notification);
    }
    void onEntryStatusUpdated() override {
        m_window.m_rebuyArea->updatePrizeSharing();
        m_window.m_rebuyArea->updateRebuyInfo();
        // The entry's rebuys decide what the tournament buttons offer: a double rebuy that
        // left one must not be offered again until some later refresh.
        m_window.m_rebuyButtons->refresh();
    }
    void onTournamentCommandResult(const cdm::CNotification& notification, bool done) override {
        m_window.m_rebuyArea->onTournamentCommandResult(notification, done);
    }
    // The finish is told to the room's listener, if there is one; the player's own exit goes to
    // the tournament messages instead.
    void onTournamentFinishedEvent(const CStringUtf8& text) override {
        if (ITableRoomNews* news = m_window.m_play.roomNews)
            news->onTournamentFinished(text);
    }
    void onTournamentOut(const CStringUtf8& text) override {
        m_window.m_tournamentMessages->onTournamentOut(text);
    }
    void offerReentry() override { m_window.m_tournamentMessages->offerReentry(); }

private:
    CTableDialogCommon& m_window;
};

std::unique_ptr<ITableTournamentNotices> CTableDialogCommon::CTableParts::makeTournamentNotices(
    CTableDialogCommon& window) {
    return std::make_unique<CTournamentNotices>(window);
}

std::unique_ptr<ITableNotificationsHost> CTableDialogCommon::CTableParts::makeNotificationsHost(
    CTableDialogCommon& window) {
    return std::make_unique<CNotificationsHost>(window);
}

std::unique_ptr<ITableNoticeScreen> CTableDialogCommon::CTableParts::makeNoticeScreen(
    CTableDialogCommon& window) {
    return std::make_unique<CNoticeScreen>(window);
}

std::unique_ptr<ITableWindowNotices> CTableDialogCommon::CTableParts::makeWindowNotices(
    CTableDialogCommon& window) {
    return std::make_unique<CWindowNotices>(window);
}

// The dispatcher sees the notification first, and its answer decides the rest: true passes it on
// to the base dialog, false ends it here. A null pointer reaches neither.
void CTableDialogCommon::onNotification(const cdm::CNotification* notification) {
    if (notification && m_notifications->dispatch(*notification))
        CTableDialogBase::onNotification(notification);
}

// Failures go to the dispatcher alone; unlike onNotification, this does not call the base class.
void CTableDialogCommon::onRequestFailed(const cdm::CNotification* notification) {
    if (notification)
        m_notifications->onRequestFailed(*notification);
}

}  // namespace Zevaz::forms
