/*
 * Connects the common controls with the playing table window they belong to, and holds the
 * window's refresh and two seat redraws. The adapter passes each request of the controls on to the
 * window it refers to, so the controls know the ITableCommonControlsHost interface and not the
 * window's class. A refresh first asks the controls whether it may run in full: held back, it
 * leaves a one-shot timer behind, otherwise it updates the buttons and collaborators in a fixed
 * order. The redraws each follow a change to one player and log standard exceptions themselves.
 */
#include "table/window/TableDialogCommon.h"

#include "base/logging/Logger.h"
#include "table/window/TableCommonControls.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Client.TableCommon");

}  // namespace

// The window as its common controls see it.
class CTableDialogCommon::CTableParts::CControlsHost : public ITableCommonControlsHost {
public:
    explicit CControlsHost(CTableDialogCommon& window) : m_window(window) {}
    gui::CResLoader& loader() const override { return m_window.getResLoader(); }
    kel::base::CStringUtf8 nodePath(const char* path) const override {
        return m_window.nodePath(path);
    }
    kel::base::CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    bool hasText(const char* key) const override { return m_window.hasString(key); }
    gui::CGameOptionsHolder& options() override { return m_window; }
    void setTimer(int id, int ms, bool repeat) override { m_window.setTimer(id, ms, repeat); }
    void killTimer(int id) override { m_window.killTimer(id); }
    bool showsEmptySeatInfo() const override {
        return m_window.m_graphics && m_window.m_graphics->emptySeatInfoMode;
    }

private:
    // Not owned: the window has to outlive this adapter.
    CTableDialogCommon& m_window;
};

std::unique_ptr<ITableCommonControlsHost> CTableDialogCommon::CTableParts::makeControlsHost(
    CTableDialogCommon& window) {
    return std::make_unique<CControlsHost>(window);
}

void CTableDialogCommon::CTableParts::refreshControls(CTableDialogCommon& w) {
    // Asked once per call, since an answer of 0 already counts as a full refresh. With the last
    // one 200 ms ago and a period of 500, wait is 300. A refresh timer already running is kept, so
    // several calls within the period end in a single later refresh.
    if (const int wait = w.m_commonControls->holdBack(w.m_clock()); wait > 0) {
        // What changed meanwhile (the player just seated, say) shows once the period is over.
        if (w.isCreated() && !w.findTimer(kRefreshTimer))
            w.setTimer(kRefreshTimer, wait, false);
        return;
    }
    w.m_away->updateStandUpButton();
    if (ITableActionPlayer* player = w.m_play.player)
        for (const auto& button : w.m_commonControls->actionButtons())
            player->updateButtonEnabled(*button);
    // The wait list's buttons first: its label's text follows which of them shows.
    w.m_commonControls->refreshWaitList();
    w.m_sitOut->updateWaitListState();
    if (w.m_table.tour != 0)
        w.m_rebuyButtons->refresh();
    w.m_parts->clubResume->updateButton();
    refreshRoomControls(w);
    w.m_miniGames->updateButtons();
}

// Called from the application's holder too: nothing escapes to it.
void CTableDialogCommon::CTableParts::redrawLabelledSeat(CTableDialogCommon& w,
                                                         std::uint32_t playerId) {
    if (!w.windowExists())
        return;
    try {
        onPlayerNoteChanged(w, playerId);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "redrawLabelledSeat: ", e.what());
    }
}

void CTableDialogCommon::CTableParts::redrawPlayerAvatar(CTableDialogCommon& w,
                                                         std::uint32_t playerId) {
    const CClientGameStateBase* state = w.m_helper ? w.m_helper->drawingState.get() : nullptr;
    if (!w.windowExists() || !state || playerId == 0)
        return;
    const auto& seats = state->seats;
    // The search goes on after a match, and a failure at one seat is logged without ending it.
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        if (!seats[seat].isOccupied() || seats[seat].id != playerId)
            continue;
        try {
            // Scaling is on for this seat's picture alone and off again before the scene's
            // avatars. The catch switches it off too, or a failed update would leave it on.
            w.avatars().setScaling(true);
            w.avatars().updateSeatAvatar(static_cast<std::uint32_t>(seat), false);
            w.avatars().setScaling(false);
            w.avatars().updateSceneAvatars();
        } catch (const std::exception& e) {
            w.avatars().setScaling(false);
            KEL_LOG_ERROR(s_log, "setPlayerFlag: ", e.what());
        }
    }
}

}  // namespace Zevaz::forms
