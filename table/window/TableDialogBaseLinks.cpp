/*
 * Connects the table window to the objects that do its work: each gets a bundle of lambdas, a
 * small host object or direct references through which it reads window state and asks for window
 * operations. Lambdas capture the window and read its members when called, so they see the helper,
 * graphics and scene of that moment, which may be null. References are bound at once, so an object
 * handed over as one must exist already. That fixes the order: hosts first, seats after the
 * avatars, then the walk and the notices, which refer to the earlier ones.
 */
#include "table/window/TableDialogBase.h"
#include "table/window/TableDialogBaseHosts.h"

#include <QCursor>
#include <QPointer>

#include "app/manager/GameOptions.h"
#include "app/manager/SimpleAppManager.h"
#include "app/manager/TableWindows.h"
#include "game/events/AnimationEvent.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

// What the walk asks of the window itself.
class CTableDialogBase::Hosts::WalkHost : public ITableWalkHost {
public:
    explicit WalkHost(CTableDialogBase& window) : m_window(window) {}
    bool windowExists() const override { return m_window.windowExists(); }
    void runLater(std::function<void()> task) override { m_window.postTask(std::move(task), true); }
    // Binds the window again with the given record, keeping its own player entry and replay flag.
    // The locale refresh is posted, so it runs after openTable and the caller have returned. The
    // task captures this host, which therefore has to outlive it.
    void reopen(const CTableInfoPermanent& record) override {
        m_window.openTable(record, m_window.m_entry, m_window.m_replay);
        m_window.postTask([this] { m_window.onLocaleChanged(); }, true);
    }
    // The table counts as the action table only when its window is active and the client is in the
    // hand; a hand running in a background window reports false. Without the manager's table
    // windows nothing is told.
    void tellActionTable(bool clientInHand) override {
        if (cc::CTableWindows* windows = m_window.m_app.tableWindows)
            windows->setActionTable(m_window.m_table.tableId,
                                    m_window.isActiveWindow() && clientInHand);
    }
    bool animationEnabled() const override { return m_window.isAnimationEnabled(); }

private:
    CTableDialogBase& m_window;
};

// What the seats ask of the window: the player's colour labels (the application's, whose copy
// the window keeps) and the form's height above the drawn table.
class CTableDialogBase::Hosts::SeatsHost : public CTableSeatsBridge::IHost {
public:
    explicit SeatsHost(const CTableDialogBase& window) : m_window(window) {}
    // The application's labels win when its options exist; otherwise the window's own copy
    // answers. A player with no entry gets 0.
    scl::ColorWord colourLabelOf(std::uint32_t player) const override {
        const cc::CGameOptions* options = m_window.m_app.gameOptions;
        const auto& labels = options ? options->playerColorLabels() : m_window.playerColorLabels();
        const auto found = labels.find(player);
        return found == labels.end() ? 0 : found->second;
    }
    int extraHeight() const override { return m_window.extraHeight(); }

private:
    const CTableDialogBase& m_window;
};

CTableDialogBase::Hosts::Hosts(CTableDialogBase& window)
    : walk(std::make_unique<WalkHost>(window)), seats(std::make_unique<SeatsHost>(window)) {}

// Defined here because unique_ptr needs the complete WalkHost and SeatsHost to delete them, and
// the header only declares these classes.
CTableDialogBase::Hosts::~Hosts() = default;

// Every collaborator of the base is made here and handed what it asks of the window.
void CTableDialogBase::makeCollaborators() {
    m_hosts = std::make_unique<Hosts>(*this);
    // The orientation of the form for the screen.
    {
        CTableOrientation::Links links;
        links.gameData = [this] { return m_helper.get(); };
        links.loader = [this]() -> CResLoader& { return getResLoader(); };
        links.inFront = [this] { return isCreated() && isActiveWindow(); };
        links.locked = [this] { return isTableOrientationLocked(); };
        links.orientation = [this] { return orientation(); };
        links.setOrientation = [this](int value) { setOrientation(value); };
        // Returns true only if the form was laid out again and the window still exists; the caller
        // gets false after a failure or once the window is gone.
        links.relayOut = [this] {
            // The QPointer turns null when the window object is destroyed, so the code can tell
            // whether the window survived the relayout and, further down, the error box.
            QPointer<QObject> alive(windowObject());
            try {
                reloadLayout();
            } catch (const std::exception& e) {
                // The turn may have put the wait cursor on; it is taken off before the error
                // shows.
                if (alive)
                    unsetCursor();
                showErrorBox(getString(e.what()));
                if (alive) {
                    // Noted before closing so that the reason is in place when the close handling
                    // runs. The window stores the bare pointer, so the text must be a literal or
                    // live as long.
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
            if (cc::CSimpleAppManager* program = m_app.program)
                program->setOrientationCode(value);
        };
        // Fits the view at once and again from a posted task, after the events at hand. The scene
        // is tested anew in the task, as it may have gone or been replaced in between.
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
        // The seats and labels are made further down, so this link and the next may be called only
        // after makeCollaborators has got that far; earlier they would go through a null pointer.
        links.windowPointOf = [this](double x, double y) { return m_seats->windowPointOf(x, y); };
        links.pauseInfo = [this]() -> scl::IStatic& { return m_labels->pauseInfo(); };
        m_controls =
            std::make_unique<CTableFormControls>(kind(), *this, *this, *this, std::move(links));
    }

    // The seats' pictures.
    {
        CTableSeatAvatars::Links links;
        links.loader = [this]() -> CResLoader& { return getResLoader(); };
        links.layoutPath = [this] { return getLayoutPath(); };
        // Points at the window's own record, not a copy. The notices' takeRecord assigns into the
        // same object, so the pointer stays valid and shows the new values.
        links.table = &m_table;
        links.playerHidden = [this](std::uint32_t player) {
            if (const cc::CGameOptions* options = m_app.gameOptions)
                return options->playerFlag(plHidePlayerAvatar, player);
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

    // The table's sounds, heard only in the active window.
    m_sounds =
        std::make_unique<CTableSounds>(m_table.tableId, static_cast<char>(m_table.GT),
                                       CTableSounds::Links{[this] { return option(goSound); },
                                                           [this] { return isActiveWindow(); }});

    // The seats drawn from the state.
    m_seats = std::make_unique<CTableSeatsBridge>(kind(), *this, m_binding, *this, *m_avatars,
                                                  *m_hosts->seats);

    // The captions, hand labels and pause texts.
    {
        CTableLabels::Links links;
        links.texts = this;
        links.table = &m_table;
        links.gameData = [this] { return m_helper.get(); };
        links.graphics = [this] { return m_graphics.get(); };
        links.scene = [this] { return m_scene.get(); };
        links.currentGameType = [this] { return currentGameType(); };
        // Goes through the virtual method so that a derived window can change the caption. The
        // base version leads back to the labels' windowCaption(), which must not call this link or
        // the two would recurse.
        links.windowCaption = [this] { return updateWindowCaption(); };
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
                setTimer(kMoveClockSmoothTimer, CTableMoveClock::kSmoothTickMs, false);
            } else {
                killTimer(kMoveClockTimer);
                killTimer(kMoveClockSmoothTimer);
            }
        };
        links.armFineTick = [this](int waitMs) {
            // Rearms the fine tick only while its timer exists. Once runTimers(false) has killed
            // it, a late request, say for 40 ms, does nothing and the clock stays stopped.
            if (findTimer(kMoveClockSmoothTimer))
                setTimer(kMoveClockSmoothTimer, waitMs, false);
        };
        links.tellTimeLeft = [this](std::int32_t leftMs) {
            if (cc::CTableWindows* windows = m_app.tableWindows)
                windows->setActionTableTime(m_table.tableId, leftMs);
        };
        links.stateChanged = [this] { m_walk->onDrawingGameStateChanged(false); };
        // Nothing is done here when the time runs out; the answer only tells the clock whether the
        // window still exists.
        links.timeExpired = [this] { return windowExists(); };
        links.redrawSeat = [this](std::uint32_t seat) { m_seats->redrawSeat(seat); };
        m_moveClock = std::make_unique<CTableMoveClock>(std::move(links));
    }

    // The walk over the stored history.
    m_walk = std::make_unique<CTableWalk>(CTableWalk::Reach{m_binding, *m_seats, *m_labels,
                                                            *m_sounds, *m_avatars, *m_moveClock,
                                                            *this, *this, *m_hosts->walk});

    // The base's notifications.
    {
        CTableNotices::Links links;
        links.gameWaitStarted = [this] { m_walk->onGameWaitStarted(); };
        links.takeRecord = [this](const CTableInfoPermanent& record) {
            m_table = record;
            m_table.tableId = record.tableId;
        };
        links.loader = [this]() -> CResLoader& { return getResLoader(); };
        links.scaling = [this](bool on) { m_avatars->setScaling(on); };
        links.backgroundImagePath = [this] { return getBackgroundImagePath(); };
        m_notices = std::make_unique<CTableNotices>(m_binding, *m_seats, *m_labels, *m_avatars,
                                                    *m_sounds, *this, std::move(links));
    }
}

}  // namespace Zevaz::gui
