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
                         public cc::ITableWindow,
                         public ITableGraphicsSceneEvents,
                         public scl::IButtonEvents,
                         public scl::IHyperLinkEvents,
                         protected ITableStepView {
public:
    // Control ids.
    static constexpr int kPreviousHandId = CTableLabels::kPreviousHandId;
    static constexpr int kPreviousHandValueId = CTableLabels::kPreviousHandValueId;
    // Timers.
    static constexpr int kPauseTimer = 76936;
    static constexpr int kMoveClockTimer = 76938;
    static constexpr int kMoveClockSmoothTimer = 76939;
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
    std::int32_t currentGameType() const { return m_helper ? m_helper->tableInfo.GT : m_table.GT; }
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

    // ---- the walk ----
    void moveToNextStep(bool force);
    void stopAnimations(bool clearSeatActions);
    // True while the scene plays an animation group.
    bool isSceneAnimating() const override;

    // ---- labels (the labels object keeps them; the playing windows extend the steps) ----
    virtual kel::base::CStringUtf8 updateWindowCaption() { return m_labels->windowCaption(); }
    virtual kel::base::CStringUtf8 captionLevelText(kel::base::CStringUtf8& caption);
    virtual kel::base::CStringUtf8 formatTableText(const kel::base::CStringUtf8& format,
                                                   const kel::base::CStringUtf8& first,
                                                   const kel::base::CStringUtf8& second);
    virtual bool checkClubPause(const CClientGameStateBase&, kel::base::CStringUtf8& text);
    virtual void updateTableLabels() { m_labels->updateTableLabels(); }
    void updateHandNumberTexts() { m_labels->updateHandNumberTexts(); }
    void showPauseInfo(const CClientGameStateBase& state) { m_labels->showPauseInfo(state); }

    // ---- seats (the seats bridge draws them) ----
    bool updateSeatRotation(const CClientGameStateBase& state);
    // Turns the seats and draws the chat balloons at the places their seats moved to.
    void turnSeats(int rotation) { m_seats->turnSeats(rotation); }
    // Every place's chat balloon drawn again from the seats' messages.
    void redrawChatBalloons() { m_seats->redrawChatBalloons(); }
    // The state seat drawn under a point of the window, 255 for none.
    std::uint32_t seatAtPoint(const scl::CPoint& point) const;
    // The point lies on the table's picture.
    bool isPointOnTable(const scl::CPoint& point) const { return m_seats->isPointOnTable(point); }
    // A point of the drawn table (its layout's coordinates) in the window's, wherever the view
    // scales and centres the table: a control placed by the drawn table goes there.
    scl::CPoint windowPointOf(double x, double y) const { return m_seats->windowPointOf(x, y); }
    // The other way: a point of the window in the drawn table's coordinates, where its cards
    // and rows are hit.
    scl::CPoint tablePointOf(const scl::CPoint& point) const;
    // The pointer moved with no button held: over a seat, the seat's hover; off every seat, a
    // peek at the own cards ends.
    void onMouseMove(const scl::CPoint& point, bool left, bool right) override;
    // The pointer left the window, for another window over it or past its edge: it rests on no
    // seat, though no move off the seat reached the window.
    void onMouseLeave() override;
    // The pointer rests over the state seat (the base does nothing).
    virtual void onSeatHover(std::uint32_t /*seat*/, const scl::CPoint& /*point*/) {}
    bool isClientSeated() const;
    // The seat's display name (line feeds as blanks).
    kel::base::CStringUtf8 seatDisplayName(const CClientSeat& seat) const;

    // ---- seat avatars (the seats' pictures object builds them) ----
    // Whether the seat shows the default picture instead of the player's own.
    bool isAvatarHidden(const CClientSeat& seat, bool own) const;
    void updateSeatAvatar(std::uint32_t seat, bool refresh);
    void updateAllSeatAvatars() { m_avatars->updateAllSeatAvatars(); }
    void refreshSeatAvatars(bool refresh) { m_avatars->refreshSeatAvatars(refresh); }
    // Redraws the seat's picture and asks the avatar downloader for it (never in a replay).
    void onSeatAvatarChanged(std::uint32_t seat, bool force);
    // The folder whose "avatars/" holds the downloaded pictures (the application's data
    // folder; tests give their own).
    void setAvatarBaseFolder(const kel::base::CStringUtf8& folder);

    // ---- the table window interface (base answers; the playing windows complete them) ----
    IZevazDialog* tableDialog() override { return this; }
    std::uint32_t tableId() const override { return m_table.tableId; }
    std::uint32_t tournamentId() const override { return m_table.tour; }
    std::uint32_t playerEntryIndex() const override { return m_entry; }
    bool isReplay() const override { return m_replay; }
    bool isRummy() const override { return false; }
    bool isPlayerSeated() const override { return isClientSeated(); }
    bool isPlayerSittingOut() const override;
    bool isSitOutChecked() const override { return false; }
    bool isSitOutNextBigBlindChecked() const override { return false; }
    void setSitOutNextBigBlind(bool) override {}
    void sitIn() override {}
    void sitOut() override {}
    void setFrameColour(std::uint32_t colour) override;
    void setSeatRotation(std::int32_t rotation) override;
    // The open-face display of the cards still to come follows the option at once, unless the
    // scene is playing an animation (it is drawn again when that ends).
    void setChineseLeavedCardsDisplayOption(std::int32_t value) override;
    // Amounts in big blinds: a change reaches every amount the table shows at once (stacks,
    // bets, pots, the stake controls), by a rebuild of the form from the drawn state.
    void setOption(EGameOption which, bool value) override;
    cc::AutoActionStates getAutoActionStates() const override { return {}; }
    void setAutoActionStates(const cc::AutoActionStates&) override {}
    void setPreventLeave(bool on) override { m_preventLeave = on; }
    void noteCloseReason(const char* why) override { m_closeReason = why; }
    void setOpenedForSpin(bool on) override { m_openedForSpin = on; }
    bool isOpenedForSpin() const override { return m_openedForSpin; }
    void showSpinSlotMachine(std::int64_t, const std::vector<std::int64_t>&) override {}
    void showTournamentPrizeResult(const kel::base::CStringUtf8&) override {}
    void showTournamentResult(const kel::base::CStringUtf8&) override {}
    void switchEntry(std::uint32_t) override {}
    void takeSeat(std::int32_t, bool) override {}
    bool loadHand(std::uint32_t) override { return false; }

    // Controls (tests and the derived windows).
    scl::IButton& leaveButton() { return m_controls->leaveButton(); }
    scl::IStatic& currentHandStatic() { return m_labels->currentHand(); }
    scl::IStatic& currentHandValueStatic() { return m_labels->currentHandValue(); }
    scl::IHyperLink& previousHandLink() { return m_labels->previousHand(); }
    scl::IHyperLink& previousHandValueLink() { return m_labels->previousHandValue(); }
    scl::IStatic& pauseInfoStatic() { return m_labels->pauseInfo(); }
    scl::IStatic& highCombinationStatic() { return m_seats->highCombination(); }
    bool hasInfoTip() const { return m_controls->hasDisconnectedTip(); }
    void showDisconnectedOverlay(const kel::base::CStringUtf8& text);
    void hideDisconnectedOverlay();

protected:
    // Factories of the table graphics; the poker and rummy windows give their own kinds.
    virtual std::unique_ptr<CGameDataHelperBase> createGameDataHelper(
        const CTableInfoPermanent& table, std::uint32_t entry, bool replay);
    virtual std::unique_ptr<CTableGraphicsDataBase> createTableGraphicsData() = 0;
    virtual std::unique_ptr<CTableGraphicsSceneBase> createTableGraphicsScene() = 0;

    // The own-cards peek follows the seat under the pointer: on over the player's seat while
    // his cards may show, off over any other; the scene's items are rebuilt when it changed.
    void peekOwnCards(std::uint32_t seat);
    // The walk's hooks.
    void beforeStep() override {}
    bool handleInstantEvent(const CClientGameStateBase& state,
                            const CAnimationEvent& event) override;
    void prepareAnimation(const CAnimationEvent& event) override;
    bool isBehindTheRoom() const override;
    void showEventAtOnce(const CAnimationEvent& event) override;
    void parseGraphicData(bool redraw) override { m_seats->parseGraphicData(redraw); }
    void rebuildItems() override;
    void onDrawingGameStateChanged(bool newHand) override;
    void onStepped() override;
    std::uint32_t newestGameKey() const override;
    void showSeatAction(std::uint32_t seat, std::int32_t action, std::int64_t count) override;
    void showSeatName(std::uint32_t seat, bool shown) override;
    void redrawSeat(std::uint32_t seat) override { m_seats->redrawSeat(seat); }
    void redrawSeatCards() override { m_seats->redrawSeatCards(); }
    // The player's own cards drawn again after he picked or moved them; not while a batch
    // plays, whose end draws the whole table.
    virtual void redrawClientCards() { m_seats->redrawClientCards(); }
    // The seat's action texts of a player-action event (arms the ageing timer).
    virtual void onSeatActions(const CAnimationEvent& event);
    virtual void onMoveTimeExpired() {}
    // Back from minimised, the clocks and the blink as they stand now.
    void beforeWindowStateChange() override;
    virtual void updateSeatAmountText(std::uint32_t seat, const CClientSeat& state, bool isClient);
    // A table event (server message 26) of another table or entry.
    bool isOtherTablesEvent(const CMessage& tableEvent) const;
    // A game notice of this table for this window's walk.
    bool isOwnGameNotice(const cdm::CNotification& notification) const;
    void onGameOrRoundStarted(bool newGame);
    virtual void onGameWaitStarted();
    // Plays a sound of the table's skin when the Sound option is on.
    virtual void playTableSound(int sound);
    // The Animation option (an insurance table's mini panel stops animations).
    virtual bool isAnimationEnabled() const { return option(goAnimation); }

    // The application manager when the window's registry is it (null in some tests).
    cc::CAppManager* appManager() const;
    // Makes the collaborators, each with what it asks of the window.
    void makeCollaborators();
    // Control path of an element: the replay node's when a replay skin has it.
    kel::base::CStringUtf8 controlPath(const kel::base::CStringUtf8& name, bool* underReplay) const;
    // The user's note on the player (empty: none), which the seat marks.
    virtual kel::base::CStringUtf8 playerNoteText(std::uint32_t player) const;

    // The window's size ratio applied to (true) or cleared from (false) its skin loader.
    void setScaling(bool on) { m_avatars->setScaling(on); }
    // The scene shows the seats' pictures anew.
    void updateSceneAvatars() { m_avatars->updateSceneAvatars(); }

    CTableInfoPermanent m_table;
    std::uint32_t m_entry = 0;
    bool m_replay = false;
    bool m_preventLeave = false;
    bool m_openedForSpin = false;
    const char* m_closeReason = nullptr;  // noted by whoever closes the window
    std::unique_ptr<CGameDataHelperBase> m_helper;
    std::unique_ptr<CTableGraphicsDataBase> m_graphics;
    std::unique_ptr<CTableGraphicsSceneBase> m_scene;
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
