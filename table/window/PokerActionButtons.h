#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/StringUtf8.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz {
class ILocalizedTexts;
class CClientGameState;
class CClientGameStateBase;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::gui {
class IActionButton;
class CTableBinding;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CPokerBetAmount;
class CTableActionArea;
class CTableWindowActivation;

// What the action buttons need of their table window beside the table it is bound to.
class IPokerActionButtonsHost {
public:
    virtual ~IPokerActionButtonsHost() = default;
    virtual bool dontConfirmFold() const = 0;
    // A button shows an action: a skin may give the tabs' place to it.
    virtual void buttonPlaced() = 0;
    virtual void showDrawHint(bool show) = 0;
    virtual void runTimeBankTimer(bool run) = 0;
    // The question before a fold while checking is free; the answer comes to the callback
    // (yes, and the reminder box's state) once, unless the window went first.
    virtual void askFold(const kel::base::CStringUtf8& question,
                         const kel::base::CStringUtf8& dontRemind, bool dontRemindChecked,
                         std::function<void(bool yes, bool dontRemind)> answered) = 0;
    // The open fold question closes unanswered (its answer comes as no).
    virtual void closeFoldQuestion() = 0;
    virtual void storeDontConfirmFold(bool dontConfirm) = 0;
    // The drawn turn as the question found it is still the one on screen.
    virtual std::function<bool()> drawnTurnKeeper() const = 0;
    // The decision leaves the turn: the move clock, the boxes and buttons it makes stale go;
    // answers the cards the action carries.
    virtual std::vector<std::int32_t> leaveTurn(std::int32_t action) = 0;
    // Sends the decision; answered: the turn is over with it.
    virtual void send(std::int32_t action, std::int64_t funds,
                      const std::vector<std::int32_t>& cards, bool answered) = 0;
    // The boxes the sent decision settles.
    virtual void afterSent(std::int32_t action) = 0;
};

// A draw names the cards it changes, and pineapple's Discard the card it throws: without one
// chosen there is nothing to send, and the room would refuse it.
bool discardWaitsForCards(std::int32_t gameType, int selectedCards);

// The poker window's action buttons: their labels and amounts for the drawn turn (all-in,
// draws, shows, the time bank and its running clock, the fast-fold choice, draw or stand pat
// where they share a place), the player's decision sent as chosen, the question before a fold
// while checking is free, and the button a hot key presses. The buttons stay the window's
// controls. GUI thread only.
class CPokerActionButtons : public ITableActionPlayer {
public:
    // binding: the table on screen; texts and options: the window's; area: the buttons in
    // skin order and the turn the player answered; betAmount: the amounts the buttons show and
    // send; activation: the window's alert at a new turn.
    CPokerActionButtons(std::unique_ptr<IPokerActionButtonsHost> host,
                        const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                        const gui::CGameOptionsHolder& options, CTableActionArea& area,
                        CPokerBetAmount& betAmount, CTableWindowActivation& activation);
    ~CPokerActionButtons() override;

    void label(bool silent);
    // The buttons went: the time-bank clock stops with them.
    void forgetTimeBank();
    // The running time bank's second: its button shows the time left.
    void refreshTimeBank();
    // True when sent, or refused (not the player's turn, not available, a Discard without its
    // cards), or deferred to the fold question; false when an amount error was shown.
    bool playAction(std::int32_t action, bool confirmFoldOnCheck, bool automatic) override;
    // Whether the action can be played with the cards as they are (Chinese Play once the cards
    // are placed as the deal requires, a draw once cards are selected).
    bool isActionEnabled(std::int32_t action) const;
    // Whether a shown button of the action can be pressed now, for the cards placed or
    // selected; a Chinese Play still waiting for cards says so under the pointer.
    void updateButtonEnabled(gui::IActionButton& button) override;
    // The fold question, at most one open at a time; it stands only with its turn.
    void askFoldOnCheck(bool automatic);
    // The turn ended (the clock acted, another state took it, the hand or table went): an
    // open fold question closes unanswered.
    void endTurn();
    // The shown button a table hot key presses (by its key name; null: none, or not a key of
    // the action buttons).
    gui::IActionButton* hotKeyButton(const char* keyName) const;
    // The button that shows the action (null: none).
    gui::IActionButton* shownButton(std::int32_t action) const;

private:
    void onFoldAnswered(std::uint32_t question, bool yes, bool dontRemind, bool automatic);
    // The fold question asks about a turn no longer on screen.
    bool foldQuestionStale() const;
    // The player is to act and has not answered the drawn turn yet.
    bool isTurnOpen() const;
    // The client seat's move time left.
    std::int64_t moveTimeLeftMs() const;
    // The cards the player selected on the table now.
    int selectedCardCount() const;

    std::unique_ptr<IPokerActionButtonsHost> m_hostHolder;
    IPokerActionButtonsHost& m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    const gui::CGameOptionsHolder& m_options;
    CTableActionArea& m_area;
    CPokerBetAmount& m_betAmount;
    CTableWindowActivation& m_activation;
    // The button showing the running time bank (null: none).
    gui::IActionButton* m_timeBankButton = nullptr;
    bool m_foldQuestionOpen = false;
    // The open question's number (an answer of an earlier one is not its) and its turn.
    std::uint32_t m_foldQuestion = 0;
    std::function<bool()> m_foldTurn;
};

}  // namespace Zevaz::forms
