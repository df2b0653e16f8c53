#pragma once

#include <cstdint>

namespace Zevaz {
class CAnimationEvent;
class CClientGameStateBase;
}  // namespace Zevaz

namespace Zevaz::gui {

class CGameDataHelperBase;

// What decides the walk over a table's stored history: the scene's busy flag, how far the
// table lags behind the room, and the rules a kind of window answers in its own way.
class ITableStepRules {
public:
    virtual ~ITableStepRules() = default;

    // The scene plays an animation group; its end report resumes the walk.
    virtual bool isSceneAnimating() const = 0;
    // A step is about to show.
    virtual void beforeStep() = 0;
    // The walk stops at the end of every state (a replay).
    virtual bool isStepByStep() const = 0;
    // At the end of the game walked, the table's newer game is taken (not in a replay).
    virtual bool canLoadNextGame() const = 0;
    // The table is behind the room (CGameDataHelperBase::isBehindTheRoom): the walk draws what
    // waits at once, up to the newest stored state, so that the player's turn and the table's
    // truth show as the room has them; from there on the events animate again.
    virtual bool isBehindTheRoom() const = 0;
    // The newest game of the window's table and entry in the store (0: none).
    virtual std::uint32_t newestGameKey() const = 0;
    // A step could not be shown and the store holds no state to go on from: the server is
    // asked for the table again, as after a reconnect.
    virtual void requestTableAgain() = 0;
};

// What draws the walk's steps: the events, the current state and the end of a walk.
class ITableStepDrawing {
public:
    virtual ~ITableStepDrawing() = default;

    // True when the event needs no animation (its effect is drawn with the state).
    virtual bool handleInstantEvent(const CClientGameStateBase& state,
                                    const CAnimationEvent& event) = 0;
    // Sounds, seat actions and the scene's animation of the event.
    virtual void prepareAnimation(const CAnimationEvent& event) = 0;
    // An event drawn at once: what prepareAnimation does, but silently and without the scene's
    // animation.
    virtual void showEventAtOnce(const CAnimationEvent& event) = 0;
    virtual void parseGraphicData(bool redraw) = 0;
    // The walk stopped: the scene rebuilds its items from the current state.
    virtual void rebuildItems() = 0;
    virtual void onDrawingGameStateChanged(bool newHand) = 0;
    // At least one step was taken: the pause information follows the new state.
    virtual void onStepped() = 0;
};

// Where the seats' action texts show (seat indexes of the state).
class ITableSeatTexts {
public:
    virtual ~ITableSeatTexts() = default;

    virtual bool isSceneAnimating() const = 0;
    // count is the number of cards a draw changes (0 for other actions).
    virtual void showSeatAction(std::uint32_t seat, std::int32_t action, std::int64_t count) = 0;
    // Shown: the seat's name returns; hidden: the action text takes its place.
    virtual void showSeatName(std::uint32_t seat, bool shown) = 0;
    virtual void redrawSeat(std::uint32_t seat) = 0;
    virtual void redrawSeatCards() = 0;
};

// The walk: takes the stored history's steps one event at a time, draws the state of each,
// and stops while the scene animates or when the history is exhausted. force lets a table that
// stays paused skip its animations; a table behind the room draws its steps at once. A step that
// cannot be rebuilt from the stored states is logged once and skipped for the newest stored state
// (CGameDataHelperBase::skipUnplayableStep). One walk takes at most stepLimit steps, so that a
// long stored history (a table far behind the room, with animations off) never holds the GUI
// thread: it then draws the state reached and answers true, and the caller goes on with the
// rest at the event loop's next turn. GUI thread only.
constexpr int kStepsPerWalk = 400;
bool moveToNextStep(CGameDataHelperBase& helper, ITableStepRules& rules, ITableStepDrawing& drawing,
                    bool force, int stepLimit = kStepsPerWalk);

// Seat action texts, kept in the helper's list as (action, milliseconds shown).
constexpr int kSeatActionTickMs = 500;
constexpr int kSeatActionShownMs = 2500;
// A player-action event: the actions of its seat and of the seats of its extra list (groups of
// four values, the action first, the seat second) take the seats' texts. True when the texts
// are on display and age from now on (not for a declined straddle).
bool showSeatActions(CGameDataHelperBase& helper, ITableSeatTexts& view,
                     const CAnimationEvent& event);
// One tick of the display: texts shown for their time give the names back. True while a
// text is still shown.
bool ageSeatActions(CGameDataHelperBase& helper, ITableSeatTexts& view);
// Takes a seat's text away; without force the texts that stay for the hand stay while a hand
// runs. True when a text went.
bool clearSeatAction(CGameDataHelperBase& helper, ITableSeatTexts& view,
                     const CClientGameStateBase& state, std::uint32_t seat, bool force);
// A new game (or round, newGame false) clears the seats' texts as clearSeatAction does, on the
// newest stored state; true when any went.
bool clearSeatActionsForNewRound(CGameDataHelperBase& helper, ITableSeatTexts& view, bool newGame,
                                 bool force);

}  // namespace Zevaz::gui
