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
    std::int32_t gameType() const override { return m_window.currentGameType(); }
    bool isTournamentTable() const override { return m_window.m_table.tour != 0; }
    std::uint32_t tableId() const override { return m_window.m_table.tableId; }
    std::uint32_t maxSeats() const override { return m_window.m_table.seats; }
    std::int32_t moneyType() const override {
        return m_window.m_table.tour != 0 && m_window.m_helper
                   ? m_window.m_helper->tournamentInfo().MT
                   : m_window.m_table.MT;
    }
    cdm::CClientDataModel* model() const override { return m_window.dataModel(); }
    const CClientGameStateBase* drawnState() const override {
        return m_window.m_helper ? m_window.m_helper->drawingState.get() : nullptr;
    }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    bool isSitDownPending() const override {
        return m_window.m_helper && m_window.m_helper->isSitDownPending();
    }
    bool showsEmptySeatInfo() const override {
        return m_window.m_graphics && m_window.m_graphics->emptySeatInfoMode;
    }
    scl::IStatic& sitDownHint() override { return *m_window.m_parts->bound.sitDownHint; }
    gui::CGameOptionsHolder& options() override { return m_window; }
    bool windowExists() const override { return m_window.windowExists(); }
    bool isCreated() const override { return m_window.isCreated(); }
    void setTimer(int id, int ms, bool repeat) override { m_window.setTimer(id, ms, repeat); }
    void killTimer(int id) override { m_window.killTimer(id); }
    void refreshLater(int ms) override {
        if (!m_window.findTimer(kRefreshTimer))
            m_window.setTimer(kRefreshTimer, ms, false);
    }
    void updateStandUpButton() override { m_window.updateStandUpButton(); }
    void updateActionButtonEnabled(gui::IActionButton& button) override {
        m_window.updateActionButtonEnabled(button);
    }
    void updateWaitListState() override { m_window.m_parts->sitOutControls->updateWaitListState(); }
    void refreshRebuyButtons() override { m_window.m_parts->rebuyButtons->refresh(); }
    void updateClubResumeButton() override { CTableParts::updateClubResumeButton(m_window); }
    void refreshRoomControls() override { CTableParts::refreshRoomControls(m_window); }
    void updateMiniGamesButtons() override { m_window.m_parts->miniGames->updateButtons(); }
    void redrawPlayer(std::uint32_t playerId) override {
        CTableParts::onPlayerNoteChanged(m_window, playerId);
    }
    void redrawSeatAvatar(std::uint32_t seat) override {
        try {
            m_window.setScaling(true);
            m_window.updateSeatAvatar(seat, false);
            m_window.setScaling(false);
            m_window.updateSceneAvatars();
        } catch (const std::exception& e) {
            m_window.setScaling(false);
            KEL_LOG_ERROR(s_log, "setPlayerFlag: ", e.what());
        }
    }

private:
    CTableDialogCommon& m_window;
};

std::unique_ptr<ITableCommonControlsHost> CTableDialogCommon::CTableParts::makeControlsHost(
    CTableDialogCommon& window) {
    return std::make_unique<CControlsHost>(window);
}

}  // namespace Zevaz::forms
