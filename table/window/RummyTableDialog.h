#pragma once

#include "table/window/AntiBotRounds.h"
#include "table/window/RummyCardPlay.h"
#include "table/window/TableDialogCommon.h"

namespace Zevaz {
class CRummyClientGameState;
}

namespace Zevaz::forms {

class CRummySeatQuestions;

// A seat's points as the rummy table shows them: none for 0, else signed decimal.
kel::base::CStringUtf8 rummyPointsText(std::int32_t points);
// The whole seconds of a pause left after elapsedMs, rounded half away from zero.
std::int64_t rummyPauseSecondsLeft(std::int32_t pausedSec, std::int64_t elapsedMs);
// How long the pause's pop-up stays (ms): the room's seconds, within what a timer takes (none
// for a pause that is not positive).
int rummyPauseShownMs(std::int32_t pausedSec);

// The rummy table window ("/table_rummy"): the rummy helper, graphics data and scene over the
// common window; the player's cards are clicked, dropped on the open deck or the finish slot,
// and the decks are clicked to draw. The window sends the rummy actions as PlayEx with the card
// indexes; the one rule it applies itself is refusing a wild joker from the open deck.
class CTableDialogRummy : public CTableDialogCommon {
public:
    using RummyAction = CRummyCardPlay::RummyAction;
    static constexpr RummyAction kDeclare = CRummyCardPlay::kDeclare;
    static constexpr RummyAction kDiscard = CRummyCardPlay::kDiscard;
    static constexpr RummyAction kDrop = CRummyCardPlay::kDrop;
    static constexpr RummyAction kDrawOpen = CRummyCardPlay::kDrawOpen;
    static constexpr RummyAction kDrawClosed = CRummyCardPlay::kDrawClosed;
    static constexpr RummyAction kFinish = CRummyCardPlay::kFinish;
    enum : int {
        kSortButtonId = 13001,
        kGroupButtonId = 13002,
        kResultsButtonId = 13003,
        kScoreButtonId = 13004,
    };
    static constexpr int kPauseTimer = 1100;

    CTableDialogRummy(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                      gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableDialogRummy() override;

    bool isRummy() const override { return true; }

    // The player's cards and actions are their own part's.
    CRummyCardPlay& cardPlay() { return *m_cardPlay; }

    void createControls() override;
    void refresh() override;
    void onTimer(scl::CTimer* timer) override;
    // The score button, then the sort and group buttons as the hand allows.
    void updateRummyButtons();
    // The pause countdown (once per pause) and the participation question (once per game).
    void updateRummyRound();
    // One tick of the pause countdown: the seconds left, or the end of the countdown.
    void onPauseTick();
    scl::IButton& sortButton() { return *m_sort; }
    scl::IButton& groupButton() { return *m_group; }
    scl::IButton& resultsButton() { return *m_results; }
    scl::IButton& scoreButton() { return *m_score; }
    // The hand results panel, made with each build of the form (null when the skin has none);
    // it shows at the results of a dealt hand and while the player keeps it open.
    gui::IZevazPanel* resultsPanel() const;
    // The score board of the latest click of the score button, while it is open.
    gui::IZevazPanel* scoreBoardPanel() const;
    void onClose(int code) override;
    bool pauseCountdownRunning() const { return m_pauseCountdown; }
    // Milliseconds of a steady clock (tests give their own).
    void setPauseClock(Clock clock) { m_clock = std::move(clock); }
    CTableAntiBotPrompt& antiBotPrompt() { return m_antiBot; }

protected:
    std::unique_ptr<gui::CGameDataHelperBase> createGameDataHelper(const CTableInfoPermanent& table,
                                                                   std::uint32_t entry,
                                                                   bool replay) override;
    std::unique_ptr<gui::CTableGraphicsDataBase> createTableGraphicsData() override;
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override;
    // The refusal of a wild joker from the open deck (a warning box over the window).
    virtual void showWildJokerRefusal();

private:
    // A cash table's seat shows its score where others show the stack.
    bool showScore(std::uint32_t seat, const CClientSeat& state);
    class CCardPlayHost;
    // The sit-out box, the one option box beside the rummy action area: offered while the
    // player is seated and not sitting out.
    class SitOutBox;
    std::unique_ptr<SitOutBox> m_sitOutBox;
    void redrawHand();
    void onRummyButton(int id);
    void askParticipation(std::uint32_t gameId);
    void bindResultControls();
    void updateScoreButton();
    void updateResultsPanel();
    void toggleResultsPanel();
    void fillResultsPanel(gui::IZevazPanel& results);
    void openScoreBoard();
    void deleteScoreBoard();
    void deleteResultsPanel();
    kel::base::CStringUtf8 pauseText(std::int64_t seconds) const;
    const CRummyClientGameState* rummyState() const;
    std::int64_t nowMs() const;

    std::unique_ptr<scl::IButton> m_sort;
    std::unique_ptr<scl::IButton> m_group;
    std::unique_ptr<scl::IButton> m_results;
    std::unique_ptr<scl::IButton> m_score;
    // The panels may go with the window's form: each is known live through its dialog side.
    gui::CPanelRef<gui::IZevazPanel> m_resultsPanel;
    gui::IZevazDialog* m_resultsDialog = nullptr;
    bool m_resultsKept = false;
    gui::CPanelRef<gui::IZevazPanel> m_scorePanel;
    gui::IZevazDialog* m_scoreDialog = nullptr;
    Clock m_clock;
    bool m_pauseCountdown = false;
    std::int64_t m_pauseStartMs = 0;
    bool m_questionAsked = false;
    bool m_questionOpen = false;
    std::uint32_t m_questionGame = 0;
    CTableAntiBotPrompt m_antiBot;
    std::unique_ptr<CRummyCardPlay> m_cardPlay;
    // The player's open hand and the seats' scores, drawn beside the seats.
    class OwnDrawing;
    std::unique_ptr<OwnDrawing> m_ownDrawing;
    // After each step of the walk, behind the common round update: the rummy controls.
    class Stepped;
    std::unique_ptr<Stepped> m_stepped;
    std::unique_ptr<CRummySeatQuestions> m_seatQuestions;
};

}  // namespace Zevaz::forms
