#include "table/window/TableDialogBase.h"

#include <QCursor>
#include <QPointer>

#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableWindows.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/events/AnimationEvent.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

// Every collaborator of the base is made here and handed what it asks of the window.
void CTableDialogBase::makeCollaborators() {
    // The orientation of the form for the screen.
    {
        CTableOrientation::Links links;
        links.gameData = [this] { return m_helper.get(); };
        links.loader = [this]() -> CResLoader& { return getResLoader(); };
        links.inFront = [this] { return isCreated() && isActiveWindow(); };
        links.locked = [this] { return isTableOrientationLocked(); };
        links.orientation = [this] { return orientation(); };
        links.setOrientation = [this](int value) { setOrientation(value); };
        links.relayOut = [this] {
            QPointer<QObject> alive(windowObject());
            try {
                reloadLayout();
            } catch (const std::exception& e) {
                if (alive)
                    unsetCursor();
                showErrorBox(getString(e.what()));
                if (alive) {
                    noteCloseReason("its form could not be laid out again");
                    closeDialog(-1);
                }
                return false;
            }
            return !alive.isNull();
        };
        links.waitCursor = [this](bool on) {
            if (on)
                setCursor(QCursor(Qt::WaitCursor));
            else
                unsetCursor();
        };
        links.remember = [this](int value) {
            if (cc::CAppManager* manager = appManager())
                manager->setOrientationCode(value);
        };
        links.fitViewNowAndLater = [this] {
            if (m_scene)
                m_scene->fitViewToWindow();
            postTask(
                [this] {
                    if (m_scene)
                        m_scene->fitViewToWindow();
                },
                true);
        };
        m_orientation = std::make_unique<CTableOrientation>(std::move(links));
    }

    // The base's own controls of the skin.
    {
        CTableFormControls::Links links;
        links.texts = this;
        links.loader = [this]() -> CResLoader& { return getResLoader(); };
        links.layoutPath = [this] { return getLayoutPath(); };
        links.nodePath = [this](const CStringUtf8& name) { return nodePath(name); };
        links.replay = [this] { return m_replay; };
        links.windowExists = [this] { return windowExists(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.windowPointOf = [this](double x, double y) { return windowPointOf(x, y); };
        links.pauseInfo = [this]() -> scl::IStatic& { return m_labels->pauseInfo(); };
        m_controls =
            std::make_unique<CTableFormControls>(kind(), *this, *this, *this, std::move(links));
    }

    // The seats drawn from the state.
    {
        CTableSeatsBridge::Links links;
        links.texts = this;
        links.table = &m_table;
        links.model = [this] { return dataModel(); };
        links.gameData = [this] { return m_helper.get(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.scene = [this] { return m_scene.get(); };
        links.currentGameType = [this] { return currentGameType(); };
        links.seatActionsShown = [this] { return m_walk->seatActionsShown(); };
        links.amountsInBigBlinds = [this] { return option(goConvertTableFundsToBB); };
        links.colourLabelOf = [this](std::uint32_t player) -> scl::ColorWord {
            const cc::CAppManager* manager = appManager();
            const auto& labels =
                manager ? manager->gameOptions().playerColorLabels() : playerColorLabels();
            const auto found = labels.find(player);
            return found == labels.end() ? 0 : found->second;
        };
        links.updateSeatAmountText = [this](std::uint32_t seat, const CClientSeat& state,
                                            bool isClient) {
            updateSeatAmountText(seat, state, isClient);
        };
        links.parseGraphicData = [this](bool redraw) { parseGraphicData(redraw); };
        links.refreshSeatAvatars = [this](bool refresh) { refreshSeatAvatars(refresh); };
        links.extraHeight = [this] { return extraHeight(); };
        m_seats = std::make_unique<CTableSeatsBridge>(kind(), std::move(links));
    }

    // The captions, hand labels and pause texts.
    {
        CTableLabels::Links links;
        links.texts = this;
        links.table = &m_table;
        links.gameData = [this] { return m_helper.get(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.scene = [this] { return m_scene.get(); };
        links.currentGameType = [this] { return currentGameType(); };
        links.windowCaption = [this] { return updateWindowCaption(); };
        links.captionLevelText = [this](CStringUtf8& caption) { return captionLevelText(caption); };
        links.formatTableText = [this](const CStringUtf8& format, const CStringUtf8& first,
                                       const CStringUtf8& second) {
            return formatTableText(format, first, second);
        };
        links.checkClubPause = [this](const CClientGameStateBase& state, CStringUtf8& text) {
            return checkClubPause(state, text);
        };
        links.title = [this] {
            CStringUtf8 shown;
            getText(shown);
            return shown;
        };
        links.setTitle = [this](const CStringUtf8& title) { setText(title); };
        links.runPauseTimer = [this](bool on) {
            if (on)
                setTimer(kPauseTimer, 1000, true);
            else
                killTimer(kPauseTimer);
        };
        m_labels = std::make_unique<CTableLabels>(kind(), this, std::move(links));
    }

    // The walk over the stored history.
    {
        CTableWalk::Links links;
        links.table = &m_table;
        links.view = this;
        links.model = [this] { return dataModel(); };
        links.gameData = [this] { return m_helper.get(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.scene = [this] { return m_scene.get(); };
        links.entry = [this] { return m_entry; };
        links.replay = [this] { return m_replay; };
        links.windowExists = [this] { return windowExists(); };
        links.runTimer = [this](int id, int periodMs) { setTimer(id, periodMs, true); };
        links.killTimer = [this](int id) { killTimer(id); };
        links.soundOn = [this] { return m_sounds->audible(); };
        links.playSound = [this](int sound) { playTableSound(sound); };
        links.animationOption = [this] { return option(goAnimation); };
        links.animationEnabled = [this] { return isAnimationEnabled(); };
        links.seatActions = [this](const CAnimationEvent& event) { onSeatActions(event); };
        links.updateSeatRotation = [this](const CClientGameStateBase& state) {
            return updateSeatRotation(state);
        };
        links.clientCardsToWidow = [this](const CAnimationEvent& event) {
            m_seats->clientCardsToWidow(event);
        };
        links.markSeats = [this](const CAnimationEvent& event) { m_seats->markSeats(event); };
        links.newHandDrawn = [this] {
            updateHandNumberTexts();
            updateAllSeatAvatars();
        };
        links.clearPause = [this] { m_labels->clearPause(); };
        links.showPauseInfo = [this](const CClientGameStateBase& state) { showPauseInfo(state); };
        links.reopen = [this](const CTableInfoPermanent& record) {
            openTable(record, m_entry, m_replay);
            postTask([this] { onLocaleChanged(); }, true);
        };
        links.tellActionTable = [this](bool clientInHand) {
            if (cc::CAppManager* manager = appManager())
                manager->tableWindows().setActionTable(m_table.tableId,
                                                       isActiveWindow() && clientInHand);
        };
        links.restartMoveClock = [this](const CClientGameStateBase& state) {
            return m_moveClock->restart(state);
        };
        m_walk = std::make_unique<CTableWalk>(std::move(links));
    }

    // The base's notifications.
    {
        CTableNotices::Links links;
        links.table = &m_table;
        links.model = [this] { return dataModel(); };
        links.gameData = [this] { return m_helper.get(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.scene = [this] { return m_scene.get(); };
        links.entry = [this] { return m_entry; };
        links.replay = [this] { return m_replay; };
        links.avatars = [this]() -> CTableSeatAvatars& { return *m_avatars; };
        links.reloadSoundSettings = [this] { m_sounds->reloadCustomSettings(); };
        links.runTimer = [this](int id, int periodMs) { setTimer(id, periodMs, true); };
        links.killTimer = [this](int id) { killTimer(id); };
        links.sceneAnimating = [this] { return isSceneAnimating(); };
        links.updateHandNumberTexts = [this] { updateHandNumberTexts(); };
        links.gameWaitStarted = [this] { onGameWaitStarted(); };
        links.updateTableLabels = [this] { updateTableLabels(); };
        links.parseGraphicData = [this](bool redraw) { parseGraphicData(redraw); };
        links.takeRecord = [this](const CTableInfoPermanent& record) {
            m_table = record;
            m_table.tableId = record.tableId;
        };
        links.loader = [this]() -> CResLoader& { return getResLoader(); };
        links.scaling = [this](bool on) { setScaling(on); };
        links.backgroundImagePath = [this] { return getBackgroundImagePath(); };
        m_notices = std::make_unique<CTableNotices>(std::move(links));
    }

    // The acting seat's clock.
    {
        CTableMoveClock::Links links;
        links.gameData = [this] { return m_helper.get(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.scene = [this] { return m_scene.get(); };
        links.minimized = [this] { return isMinimized(); };
        links.runTimers = [this](bool on) {
            if (on) {
                setTimer(kMoveClockTimer, CTableMoveClock::kTickMs, true);
                setTimer(kMoveClockSmoothTimer, CTableMoveClock::kSmoothTickMs, true);
            } else {
                killTimer(kMoveClockTimer);
                killTimer(kMoveClockSmoothTimer);
            }
        };
        links.tellTimeLeft = [this](std::int32_t leftMs) {
            if (cc::CAppManager* manager = appManager())
                manager->tableWindows().setActionTableTime(m_table.tableId, leftMs);
        };
        links.stateChanged = [this] { onDrawingGameStateChanged(false); };
        links.timeExpired = [this] {
            onMoveTimeExpired();
            return windowExists();
        };
        links.redrawSeat = [this](std::uint32_t seat) { redrawSeat(seat); };
        m_moveClock = std::make_unique<CTableMoveClock>(std::move(links));
    }

    // The seats' pictures.
    {
        CTableSeatAvatars::Links links;
        links.loader = [this]() -> CResLoader& { return getResLoader(); };
        links.layoutPath = [this] { return getLayoutPath(); };
        links.table = &m_table;
        links.playerHidden = [this](std::uint32_t player) {
            if (const cc::CAppManager* manager = appManager())
                return manager->gameOptions().playerFlag(plHidePlayerAvatar, player);
            return playerFlag(plHidePlayerAvatar, player);
        };
        links.scaling = [this](bool on) {
            if (on)
                applyScaling();
            else
                getResLoader().clearScaling();
        };
        links.gameData = [this] { return m_helper.get(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.scene = [this] { return m_scene.get(); };
        m_avatars = std::make_unique<CTableSeatAvatars>(std::move(links));
    }

    // The table's sounds, heard only in the active window and not for what is drawn at once.
    m_sounds = std::make_unique<CTableSounds>(
        m_table.tableId, static_cast<char>(m_table.GT),
        CTableSounds::Links{[this] { return option(goSound); },
                            [this] { return isActiveWindow() && !m_walk->drawingAtOnce(); }});
}

}  // namespace Zevaz::gui
