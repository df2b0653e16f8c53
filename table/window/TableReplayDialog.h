#pragma once

#include <memory>

#include "controls/checkbox/CheckBox.h"
#include "controls/trackbar/TrackBar.h"
#include "game/history/GameHistory.h"
#include "table/window/TableDialogBase.h"

namespace Zevaz::forms {

// The period of the replay's step timer, shared by every replay window (ms).
int replayStepPeriod();
void setReplayStepPeriod(int ms);
// The period of a speed slider position (0 to 3), or 0 for any other position.
int replayPeriodOfSpeed(int position);

// The window that replays one table's stored games: a game stands at its result, plays state
// by state on the step timer at one of four speeds, pauses (also after every state when
// step-by-step is ticked), stops, and moves to the previous or next game of the table and
// entry. It sends no player actions. The game shown is held in the games store while the
// window shows it, so that newer hands at the table never drop it. GUI thread only.
class CTableReplayDialog : public gui::CTableDialogBase,
                           public cc::ITableReplayWindow,
                           public scl::ICheckBoxEvents,
                           public scl::ITrackBarEvents {
public:
    static constexpr int kStepTimer = 12543;
    enum ControlId : int {
        kViewLobby = 11612,
        kOpenTable = 11613,
        kSelectGame = 11652,
        kPlay = 12001,
        kPause = 12002,
        kStop = 12003,
        kPrevious = 12004,
        kNext = 12005,
        kPreviousState = 12006,
        kNextState = 12007,
        kStepByStepBox = 11629,
        kSpeed = 12008,
        kRepeat = 12009,
    };

    CTableReplayDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableReplayDialog() override;

    void openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                   bool replay) override;
    void createControls() override;
    // The live window of the table decides; without one, the application's option.
    bool isTableOrientationLocked() const override;
    void refresh() override;
    kel::base::CStringUtf8 backgroundName() const override { return "background-replay"; }
    kel::base::CStringUtf8 updateWindowCaption() override;
    void onTimer(scl::CTimer* timer) override;
    // Closing a replay takes the player back to the live table, or to the lobby without one.
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox*) override {}
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;
    // The previous-hand links move to the table's previous game.
    bool onHyperLinkClicked(scl::IHyperLink* link) override;

    bool loadHand(std::uint32_t gameId) override { return loadGame(gameId); }
    // Shows the game at its result (or its last stored state), ready to play from its start.
    // False when the store holds no state of it.
    bool loadGame(std::uint32_t gameId);
    void play();
    void pause();
    void stop();
    // The table's previous or next game of the entry, past games that never ran; one the store
    // holds no state of is asked of the room and shows when it comes.
    void showAdjacentGame(bool backwards);
    // One stored state back or on, the replay paused there.
    void stepToAdjacentState(bool backwards);
    // The live window of the table and entry comes forward; without one, the main lobby.
    void openLiveTable();
    // The tournament's lobby for a tournament table, else the main lobby.
    void viewLobby();
    bool isPlaying() const { return m_playing; }
    std::uint32_t shownGame() const;

    scl::IButton& button(int id);
    scl::IButton& viewLobbyButton() { return *m_viewLobby; }
    scl::IStatic& replayGameLabel() { return *m_replayGame; }
    scl::ICheckBox& stepByStepBox() { return *m_stepByStep; }
    scl::ITrackBar& speedSlider() { return *m_speed; }

protected:
    std::unique_ptr<gui::CGameDataHelperBase> createGameDataHelper(const CTableInfoPermanent& table,
                                                                   std::uint32_t entry,
                                                                   bool replay) override;
    std::unique_ptr<gui::CTableGraphicsDataBase> createTableGraphicsData() override;
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override;

private:
    // The machine stops at the end of every state; a playing replay goes on by its timer.
    void onStateEnd();
    // The replayed game ends on its own last state, ready to play again from its start; the
    // table's later games are not taken.
    void onGameEnd();
    // A loaded, paused or stopped replay stands still: its move clocks do not run down.
    void freezeClocks();
    // The shown position lies past the game's first dealt state, or before its end while the
    // results are not out.
    bool canStepBack() const;
    bool canStepForward() const;

    struct ButtonSlot {
        int id;
        const char* path;
        std::uint32_t style;
        const char* textKey;
        // Set for the play buttons, whose label shows only where the skin asks for it.
        const char* tipKey;
        bool optional;
        std::unique_ptr<scl::IButton> control;
    };

    bool m_playing = false;
    bool m_atStart = true;
    std::vector<ButtonSlot> m_buttons;
    std::unique_ptr<scl::ICheckBox> m_stepByStep;
    std::unique_ptr<scl::ITrackBar> m_speed;
    std::unique_ptr<scl::IStatic> m_replayGame;
    std::unique_ptr<scl::IButton> m_viewLobby;
    // The replay's pace of the walk, and the pointer's peek at the own cards.
    class Pace;
    std::unique_ptr<Pace> m_pace;
    std::unique_ptr<gui::CTableOwnCardsPeek> m_peek;
};

}  // namespace Zevaz::forms
