#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>

#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableWindow.h"
#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/ReplayOpener.h"
#include "table/window/TableAppParts.h"
#include "table/window/TableBinding.h"
#include "table/window/TableFormControls.h"
#include "table/window/TableLabels.h"
#include "table/window/TableMoveClock.h"
#include "table/window/TableNotices.h"
#include "table/window/TableOrientation.h"
#include "table/window/TableSeatAvatars.h"
#include "table/window/TableSeatsBridge.h"
#include "table/window/TableSounds.h"
#include "table/window/TableStepMachine.h"
#include "table/window/TableWalk.h"

namespace Zevaz::cc {
class CAppManager;
}

namespace Zevaz::gui {

// The base of every table window: one table for one player entry. It owns the table's game
// data helper, graphics data and scene and builds its form from the table skin. Collaborators
// do the rest: the walk takes the stored history one event at a time, the notices take the
// model's news, the seats bridge draws each state, the labels keep the captions and pause
// texts, the form controls are the base's own controls; the sounds, the seats' pictures, the
// move clock and the orientation are their own. GUI thread only; no exception leaves a Qt
// entry point.
class CTableDialogBase : public CWidgetZevazDialog,
                         public CGameOptionsHolder,
                         public virtual cc::ITableWindow,
                         public ITableGraphicsSceneEvents,
                         public scl::IButtonEvents,
                         public scl::IHyperLinkEvents {
public:
    // Control ids.
    static constexpr int kPreviousHandId = CTableLabels::kPreviousHandId;
    static constexpr int kPreviousHandValueId = CTableLabels::kPreviousHandValueId;
    // Timers.
    static constexpr int kPauseTimer = 76936;
    static constexpr int kMoveClockTimer = CTableMoveClock::kTimerId;
    static constexpr int kMoveClockSmoothTimer = CTableMoveClock::kSmoothTimerId;
    static constexpr int kAwaitingRebuyTimer = CTableNotices::kAwaitingRebuyTimer;

    CTableDialogBase(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                     CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableDialogBase() override;

    // ---- binding ----
    void openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                   bool replay) override;
    CGameDataHelperBase* gameData() const { return m_helper.get(); }
    // The game of the hand being played. A mixed table's own record names only the mix ('#');
    // the helper's copy follows the game each hand deals.
    std::int32_t currentGameType() const { return m_binding.currentGameType(); }
    // The table's own letter: '#' at a mixed table whatever game the hand deals.
    std::int32_t tableGameType() const { return m_table.GT; }
    CTableGraphicsDataBase* graphicsData() const { return m_graphics.get(); }
    CTableGraphicsSceneBase* scene() const { return m_scene.get(); }

    // ---- the dialog ----
    kel::base::CStringUtf8 getDialogType() const override;
    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getCaption() const override;
    kel::base::CStringUtf8 getBackgroundImagePath() const override;
    CResLoader& getResLoader() const override;
    CGlobalStrings* skinStrings() const override;
    virtual kel::base::CStringUtf8 backgroundName() const;
    void loadLayout() override;
    void createControls() override;
    void createBackground() override;
    void refresh() override;
    // The new form's scene draws the state shown; an animation of the old one ends first.
    void rebuildLayout(bool applyScaling) override;
    void onNotification(const cdm::CNotification* notification) override;
    // The refresh after the handlers draws what a notification changed; the one before them
    // drew the same again for a window no one sees in between.
    void beforeNotification(bool /*requestsPending*/) override {}
    bool isSkinChangeRelevant(const cdm::CNotification& notification) override;
    void onClose(int code) override;
    void destroyWindow() override;
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;

    // ---- orientation ----
    // The screen turned (the orientation decides): true when the window was re-laid out.
    bool DeviceOrientationDidChange(int orientation) override;
    // Activation follows a screen turned meanwhile.
    void formActivated(bool active, bool reason) override;
    // "LockTableOrientation": the window keeps its orientation.
    virtual bool isTableOrientationLocked() const { return isLockTableOrientation(); }

    // ---- events ----
    void onTimer(scl::CTimer* timer) override;
    void onAnimationGroupFinished(CTableGraphicsSceneBase* scene) override;
    void onButtonClicked(scl::IButton* button) override;

    // ---- the collaborators (tests and the derived windows reach them directly) ----
    // What the window is bound to, as its collaborators read it.
    const CTableBinding& binding() const { return m_binding; }
    // The manager's collaborators the window's parts use (null without the manager).
    const CTableAppParts& appParts() const { return m_app; }
    // The walk over the stored history.
    CTableWalk& walk() { return *m_walk; }
    // The seats drawn from the state, and the points of the table.
    CTableSeatsBridge& seats() const { return *m_seats; }
    // The captions, the hand labels and the pause texts.
    CTableLabels& labels() const { return *m_labels; }
    // The seats' pictures.
    CTableSeatAvatars& avatars() const { return *m_avatars; }
    // The leave button, the banners and the tip of a table that no longer follows the room.
    CTableFormControls& formControls() const { return *m_controls; }
    // What the base makes of the data model's notifications.
    CTableNotices& notices() const { return *m_notices; }
    CTableMoveClock& moveClock() const { return *m_moveClock; }
    CTableSounds& sounds() const { return *m_sounds; }

    // ---- labels (the labels object keeps them; the playing windows extend the steps) ----
    virtual kel::base::CStringUtf8 updateWindowCaption() { return m_labels->windowCaption(); }

    // ---- seats ----
    // The pointer moved with no button held: the seats' hover (seats().onPointerMoved).
    void onMouseMove(const scl::CPoint& point, bool left, bool right) override;
    // The pointer left the window, for another window over it or past its edge: it rests on no
    // seat, though no move off the seat reached the window.
    void onMouseLeave() override;
    bool isClientSeated() const;

    // ---- what every table window answers the application (the playing windows and the replay
    // window add their own interfaces) ----
    IZevazDialog* tableDialog() override { return this; }
    std::uint32_t tableId() const override { return m_table.tableId; }
    std::uint32_t tournamentId() const override { return m_table.tour; }
    std::uint32_t playerEntryIndex() const override { return m_entry; }
    bool isReplay() const override { return m_replay; }
    bool isRummy() const override { return false; }
    bool isPlayerSeated() const override { return isClientSeated(); }
    bool isPlayerSittingOut() const override;
    void setFrameColour(std::uint32_t colour) override;
    void setSeatRotation(std::int32_t rotation) override;
    // The open-face display of the cards still to come follows the option at once, unless the
    // scene is playing an animation (it is drawn again when that ends).
    void setChineseLeavedCardsDisplayOption(std::int32_t value) override;
    // Amounts in big blinds: a change reaches every amount the table shows at once (stacks,
    // bets, pots, the stake controls), by a rebuild of the form from the drawn state.
    void setOption(EGameOption which, bool value) override;
    void setPreventLeave(bool on) override { m_preventLeave = on; }
    void noteCloseReason(const char* why) override { m_closeReason = why; }
    void setOpenedForSpin(bool on) override { m_openedForSpin = on; }
    bool isOpenedForSpin() const override { return m_openedForSpin; }

    // Controls (tests and the derived windows).
    scl::IButton& leaveButton() { return m_controls->leaveButton(); }
    scl::IStatic& currentHandStatic() { return m_labels->currentHand(); }
    scl::IStatic& currentHandValueStatic() { return m_labels->currentHandValue(); }
    scl::IHyperLink& previousHandLink() { return m_labels->previousHand(); }
    scl::IHyperLink& previousHandValueLink() { return m_labels->previousHandValue(); }
    scl::IStatic& pauseInfoStatic() { return m_labels->pauseInfo(); }
    scl::IStatic& highCombinationStatic() { return m_seats->highCombination(); }
    bool hasInfoTip() const { return m_controls->hasDisconnectedTip(); }

protected:
    // Factories of the table graphics; the poker and rummy windows give their own kinds.
    virtual std::unique_ptr<CGameDataHelperBase> createGameDataHelper(
        const CTableInfoPermanent& table, std::uint32_t entry, bool replay);
    virtual std::unique_ptr<CTableGraphicsDataBase> createTableGraphicsData() = 0;
    virtual std::unique_ptr<CTableGraphicsSceneBase> createTableGraphicsScene() = 0;

    // Back from minimised, the clocks and the blink as they stand now.
    void beforeWindowStateChange() override;
    // The Animation option (an insurance table's mini panel stops animations).
    virtual bool isAnimationEnabled() const;

    // The application manager when the window's registry is it (null in some tests).
    cc::CAppManager* appManager() const;
    // Opens replays through the application's table windows; empty without the manager.
    OpenReplay replayOpener() const;
    // Makes the collaborators, each with what it asks of the window.
    void makeCollaborators();
    // The user's note on the player (empty: none), which the seat marks.
    virtual kel::base::CStringUtf8 playerNoteText(std::uint32_t player) const;

    CTableInfoPermanent m_table;
    std::uint32_t m_entry = 0;
    bool m_replay = false;
    bool m_preventLeave = false;
    bool m_openedForSpin = false;
    const char* m_closeReason = nullptr;  // noted by whoever closes the window
    std::unique_ptr<CGameDataHelperBase> m_helper;
    std::unique_ptr<CTableGraphicsDataBase> m_graphics;
    std::unique_ptr<CTableGraphicsSceneBase> m_scene;
    CTableBinding m_binding;
    const CTableAppParts m_app;
    // The hosts the window hands its collaborators (TableDialogBaseLinks.cpp).
    struct Hosts;
    std::unique_ptr<Hosts> m_hosts;
    std::unique_ptr<CTableSeatAvatars> m_avatars;
    std::unique_ptr<CTableSounds> m_sounds;
    std::unique_ptr<CTableOrientation> m_orientation;
    std::unique_ptr<CTableMoveClock> m_moveClock;
    std::unique_ptr<CTableFormControls> m_controls;
    std::unique_ptr<CTableSeatsBridge> m_seats;
    std::unique_ptr<CTableLabels> m_labels;
    std::unique_ptr<CTableWalk> m_walk;
    std::unique_ptr<CTableNotices> m_notices;
    // The hot-key frame colour the application gave the table (0: none).
    std::uint32_t m_frameColour = 0;
};

// The registered table window under the key, or null (another kind of dialog counts as none).
CTableDialogBase* findTableDialog(CZevazDialogsHolder& registry, bool multiEntry,
                                  std::uint32_t tableId, bool replay, std::uint32_t entry);

}  // namespace Zevaz::gui
