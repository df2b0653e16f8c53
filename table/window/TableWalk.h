#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "table/window/TableStepMachine.h"

namespace Zevaz {
class CAnimationEvent;
class CClientGameStateBase;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::scl {
class CTimersHolder;
}

namespace Zevaz::gui {

class CGameOptionsHolder;
class CTableBinding;
class CTableLabels;
class CTableMoveClock;
class CTableSeatAvatars;
class CTableSeatsBridge;
class CTableSounds;

// What the walk asks of its table window itself: whether its form still stands, the event
// loop's next turn, the window bound again for a table whose seat count changed, the
// application's note of the player's action table, and whether the window animates now (the
// Animation option, which an insurance offer holds back at the poker table).
class ITableWalkHost {
public:
    virtual ~ITableWalkHost() = default;
    virtual bool windowExists() const = 0;
    // Runs the task at the event loop's next turn, while the window exists.
    virtual void runLater(std::function<void()> task) = 0;
    // The window bound again to the record and its form built again.
    virtual void reopen(const CTableInfoPermanent& record) = 0;
    // Whether the table is the player's action table now (the window adds its activity).
    virtual void tellActionTable(bool clientInHand) = 0;
    virtual bool animationEnabled() const = 0;
};

// A replay's pace (the replay window's player): the walk stops at the end of every state, and
// the end of the game shown does not move on to the table's next.
class ITableReplayPace {
public:
    virtual ~ITableReplayPace() = default;
    virtual bool isStepByStep() = 0;
    virtual bool canLoadNextGame() = 0;
};

// A step is about to show (the poker table's mixed game takes the next game's rules).
class ITableStepStart {
public:
    virtual ~ITableStepStart() = default;
    virtual void beforeStep() = 0;
};

// The state the walk reached is drawn (newHand: a hand begins with it).
class ITableStateDrawn {
public:
    virtual ~ITableStateDrawn() = default;
    virtual void onStateDrawn(bool newHand) = 0;
};

// A new game waits to be dealt (the walk forgot the seats' actions of the last one).
class ITableGameWait {
public:
    virtual ~ITableGameWait() = default;
    virtual void onGameWaitStarted() = 0;
};

// A player-action event showed its seats' actions.
class ITablePlayerActions {
public:
    virtual ~ITablePlayerActions() = default;
    virtual void onPlayerActions(const CAnimationEvent& event) = 0;
};

// A walk took at least one step.
class ITableStepped {
public:
    virtual ~ITableStepped() = default;
    virtual void onStepped() = 0;
};

// A step could not be shown and the store holds no state to go on from: the room is asked for
// the table again, as after a reconnect (a playing window subscribes to its table).
class ITableRefetch {
public:
    virtual ~ITableRefetch() = default;
    virtual void requestTableAgain() = 0;
};

// The table window's walk over the stored history: it takes the steps in turn (cutting a batch
// short when the table is behind the room), answers the events that need no animation, hands
// the others to the scene with their sounds and seat texts, and draws what a walk changed
// through the seats, the labels, the seats' pictures and the move clock. Its two timers age
// the seats' action texts and end the player's win highlight. What a kind of window adds
// follows the walk through its followers (each added by the kind that has it). GUI thread
// only.
class CTableWalk : public ITableStepRules, public ITableStepDrawing {
public:
    static constexpr int kSeatActionsTimer = 76935;
    static constexpr int kWinHighlightTimer = 76937;
    static constexpr int kWinHighlightMs = 4000;

    // What the walk drives: the table bound, the seats and labels drawn from the state, the
    // table's sounds, the seats' pictures and the move clock, the window's timers and options.
    struct Reach {
        const CTableBinding& table;
        CTableSeatsBridge& seats;
        CTableLabels& labels;
        CTableSounds& sounds;
        CTableSeatAvatars& avatars;
        CTableMoveClock& moveClock;
        scl::CTimersHolder& timers;
        const CGameOptionsHolder& options;
        ITableWalkHost& host;
    };
    // The kinds of window's parts that follow the walk; none where a kind has no such part.
    struct Followers {
        ITableReplayPace* pace = nullptr;
        ITableStepStart* stepStart = nullptr;
        ITableRefetch* refetch = nullptr;
        std::vector<ITableStateDrawn*> stateDrawn;
        std::vector<ITablePlayerActions*> playerActions;
        std::vector<ITableStepped*> stepped;
        std::vector<ITableGameWait*> gameWait;
    };

    explicit CTableWalk(Reach reach);
    CTableWalk(const CTableWalk&) = delete;
    CTableWalk& operator=(const CTableWalk&) = delete;

    // The kinds add theirs as they are made, and take them back before they go.
    Followers& followers() { return m_followers; }

    void moveToNextStep(bool force);
    void stopAnimations(bool clearSeatActions);
    // The scene's batch ended: its end state is drawn and the walk goes on.
    void onGroupFinished();
    bool isSceneAnimating() const override;
    bool isBehindTheRoom() const override;
    std::uint32_t newestGameKey() const override;

    // The seat texts of a new game (or round, newGame false), and of the wait between hands.
    void onGameOrRoundStarted(bool newGame);
    void onGameWaitStarted();
    // The state drawn now: the hand's numbers, the seats' turn, the move clock, the acting
    // seat's text; then the followers.
    void onDrawingGameStateChanged(bool newHand) override;

    // One of the walk's timers fired; false for another id.
    bool onTimer(int id);

    // ---- the steps, as the walk takes them (tests drive single events) ----
    void beforeStep() override;
    bool isStepByStep() const override;
    bool canLoadNextGame() const override;
    bool handleInstantEvent(const CClientGameStateBase& state,
                            const CAnimationEvent& event) override;
    void prepareAnimation(const CAnimationEvent& event) override;
    void showEventAtOnce(const CAnimationEvent& event) override;
    void parseGraphicData(bool redraw) override;
    void rebuildItems() override;
    void onStepped() override;
    void requestTableAgain() override;

private:
    // The seat's action texts of a player-action event (arms the ageing timer).
    void onSeatActions(const CAnimationEvent& event);
    // The walk's own part of drawing the state reached.
    void drawState(bool newHand);
    void refreshScene();
    void playSound(int sound);

    Reach m_reach;
    Followers m_followers;
    // The walk was found held by one batch for longer than any batch lasts (logged once).
    bool m_heldWalkLogged = false;
    bool m_drawingAtOnce = false;
    // A walk stopped at its step limit goes on at the next turn; one continuation waits at most.
    bool m_continuationPosted = false;
};

}  // namespace Zevaz::gui
