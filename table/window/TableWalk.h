#pragma once

#include <cstdint>
#include <functional>

namespace Zevaz {
class CAnimationEvent;
class CClientGameStateBase;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::gui {

class CGameDataHelperBase;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;
class ITableStepView;

// The table window's part of the walk over the stored history: it takes the steps in turn
// (cutting a batch short when the table is behind the room), answers the events that need no
// animation, hands the others to the scene with their sounds and seat texts, and redraws what a
// walk changed. Its two timers age the seats' action texts and end the player's win highlight.
// The window's hooks (the playing windows extend them) stay the window's: the walk reaches them
// through the view and the links. GUI thread only.
class CTableWalk {
public:
    static constexpr int kSeatActionsTimer = 76935;
    static constexpr int kWinHighlightTimer = 76937;
    static constexpr int kWinHighlightMs = 4000;

    // What the walk asks of its table window.
    struct Links {
        // The table's record as the window holds it now.
        const CTableInfoPermanent* table = nullptr;
        // The window's hooks of the walk (the window itself).
        ITableStepView* view = nullptr;
        std::function<cdm::CClientDataModel*()> model;
        std::function<CGameDataHelperBase*()> gameData;
        std::function<CTableGraphicsDataBase*()> graphics;
        std::function<CTableGraphicsSceneBase*()> scene;
        std::function<std::uint32_t()> entry;
        std::function<bool()> replay;
        std::function<bool()> windowExists;
        std::function<void(int id, int periodMs)> runTimer;
        std::function<void(int id)> killTimer;
        // The window's sound rule and its sounds.
        std::function<bool()> soundOn;
        std::function<void(int sound)> playSound;
        // The Animation option, and whether the window animates at all now.
        std::function<bool()> animationOption;
        std::function<bool()> animationEnabled;
        // The window's steps the playing windows extend.
        std::function<void(const CAnimationEvent&)> seatActions;
        std::function<bool(const CClientGameStateBase&)> updateSeatRotation;
        std::function<void(const CAnimationEvent&)> clientCardsToWidow;
        std::function<void(const CAnimationEvent&)> markSeats;
        // A new hand is drawn: its numbers and the seats' pictures.
        std::function<void()> newHandDrawn;
        // The pause label: cleared, and shown for the state.
        std::function<void()> clearPause;
        std::function<void(const CClientGameStateBase&)> showPauseInfo;
        // The helper is made again from the table's record and the window rebuilt.
        std::function<void(const CTableInfoPermanent&)> reopen;
        // Whether the table is the player's action table now (the window adds its activity).
        std::function<void(bool clientInHand)> tellActionTable;
        // The move clock restarted from the state; true when it changed what is drawn.
        std::function<bool(const CClientGameStateBase&)> restartMoveClock;
        // Runs the task at the event loop's next turn, while the window exists.
        std::function<void(std::function<void()> task)> later;
    };

    explicit CTableWalk(Links links);
    CTableWalk(const CTableWalk&) = delete;
    CTableWalk& operator=(const CTableWalk&) = delete;

    void moveToNextStep(bool force);
    void stopAnimations(bool clearSeatActions);
    // The scene's batch ended: its end state is drawn and the walk goes on.
    void onGroupFinished();
    bool isSceneAnimating() const;
    bool isBehindTheRoom() const;
    std::uint32_t newestGameKey() const;

    bool handleInstantEvent(const CAnimationEvent& event);
    void prepareAnimation(const CAnimationEvent& event);
    // What prepareAnimation does, silently and without the scene's animation.
    void showEventAtOnce(const CAnimationEvent& event);
    // The seat's action texts of a player-action event (arms the ageing timer).
    void onSeatActions(const CAnimationEvent& event);
    void onGameOrRoundStarted(bool newGame);
    void onGameWaitStarted();
    void onStepped();
    void onDrawingGameStateChanged(bool newHand);

    // One of the walk's timers fired; false for another id.
    bool onTimer(int id);
    bool seatActionsShown() const { return m_seatActionsShown; }
    // An event is drawn at once (its sounds stay silent).
    bool drawingAtOnce() const { return m_drawingAtOnce; }

private:
    void refreshScene();

    Links m_links;
    bool m_seatActionsShown = false;
    // The walk was found held by one batch for longer than any batch lasts (logged once).
    bool m_heldWalkLogged = false;
    bool m_drawingAtOnce = false;
    // A walk stopped at its step limit goes on at the next turn; one continuation waits at most.
    bool m_continuationPosted = false;
};

}  // namespace Zevaz::gui
