#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "table/window/AntiBotRounds.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/PokerActionButtons.h"
#include "table/window/PokerBankUpInfo.h"
#include "table/window/PokerBatchControls.h"
#include "table/window/PokerBetAmount.h"
#include "table/window/PokerChineseRows.h"
#include "table/window/PokerControlBinder.h"
#include "table/window/PokerOptionBoxRules.h"
#include "table/window/PokerOwnCards.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPreActions.h"
#include "table/window/PokerStakeBinding.h"
#include "table/window/PokerTableChat.h"
#include "table/window/PokerTableNotices.h"
#include "table/window/PokerTournamentBoxes.h"
#include "table/window/TableInlineChat.h"
#include "table/window/TableOptionCommands.h"
#include "table/window/TableRoundUpdate.h"
#include "table/window/TableSeatQuestions.h"

namespace Zevaz::forms {

// What the poker window holds: its collaborators, the host adapters it hands them and its own
// bound controls. Only the window's own sources see it.
struct CPokerPlayDialog::CPokerParts {
    explicit CPokerParts(CPokerPlayDialog& window) : antiBot(window.binding(), window) {}

    // The standing choices' boxes and commands, through the window.
    class OptionCommandsHost;
    class CBatchControlsHost;
    class CBetAmountHost;
    class CActionButtonsHost;
    class CPreActionsHost;
    class COptionBoxRulesHost;
    class COwnCardsHost;
    class CTableChatHost;
    class CFormChatHost;
    class CNoticesHost;
    class CControlBinderHost;
    class CChineseRowsHost;
    class CBankUpInfoHost;
    class CStakeBindingHost;
    // What makes each collaborator with its host.
    void makeBatchControls(CPokerPlayDialog& window);
    void makeBetAmount(CPokerPlayDialog& window);
    void makeActionButtons(CPokerPlayDialog& window);
    void makePreActions(CPokerPlayDialog& window);
    void makeOptionBoxRules(CPokerPlayDialog& window);
    void makeControlBinder(CPokerPlayDialog& window);
    void makeChineseRows(CPokerPlayDialog& window);
    void makeBankUpInfo(CPokerPlayDialog& window);
    void makeStakeBinding(CPokerPlayDialog& window);
    void makeOwnCards(CPokerPlayDialog& window);
    void makeTableChat(CPokerPlayDialog& window);
    void makeFormChat(CPokerPlayDialog& window);
    void makeNotices(CPokerPlayDialog& window);

    // The order matters: members are made in it and dropped in reverse.
    std::unique_ptr<CPokerActionAreaBoxes> actionBoxes;
    std::unique_ptr<scl::IStatic> drawHint;
    std::unique_ptr<CPokerBatchControls> batchControls;
    std::unique_ptr<CPokerSeatQuestions> seatQuestions;
    std::unique_ptr<CPokerBankUpInfo> bankUpInfo;
    std::unique_ptr<CPokerTournamentBoxes> tournamentBoxes;
    std::unique_ptr<CPokerBetAmount> betAmount;
    std::unique_ptr<CPokerActionButtons> actionButtonsPart;
    std::unique_ptr<CPokerStakeBinding> stakeBinding;
    bool hideCheckBoxesOnAction = false;
    std::unique_ptr<CPokerPreActions> preActions;
    std::unique_ptr<CPokerOptionBoxRules> optionBoxRules;
    std::unique_ptr<CPokerControlBinder> binder;
    std::unique_ptr<CPokerChineseRows> chineseRows;
    std::set<std::int32_t> lastActions;
    std::uint32_t lastActionsGame = 0;
    std::unique_ptr<CPokerOwnCards> ownCards;
    bool toldHandsNotSaved = false;
    std::unique_ptr<CPokerTableChat> tableChat;
    std::unique_ptr<CTableInlineChat> formChat;
    std::unique_ptr<CPokerTableNotices> notices;
    CTableAntiBotPrompt antiBot;
    std::unique_ptr<ITableOptionCommandsHost> optionCommandsHost;
    std::unique_ptr<CTableOptionCommands> optionCommands;
};

// What the poker table brings to the common window beside its collaborators' own parts
// (PokerRoundRules.cpp, PokerActionArea.cpp, PokerOptionBoxes.cpp, PokerTableEvents.cpp): its
// option boxes for the state drawn, the form chat's controls on their tab, the watch on the
// player's stack between hands, its turn controls, and what follows the player going away and
// the seats' actions.
class CPokerPlayDialog::KindParts : public ITableOptionBoxes,
                                    public ITableChatTab,
                                    public ITableLowStack,
                                    public ITableTurnControls,
                                    public ITableAwayFollower,
                                    public ITableKeys,
                                    public ITableRoundFollower,
                                    public gui::ITablePlayerActions {
public:
    explicit KindParts(CPokerPlayDialog& window) : m_window(window) {}
    void update() override;
    // The form's chat controls show on the chat tab only; the expand buttons show there and
    // beside an open chat panel.
    void showOnTab(int tabId) override;
    // Between hands: tops the stack up to the auto-rebuy target when it fell below the
    // threshold, or offers the add-chips dialog once per game when it is gone.
    void check() override;
    // The stack is gone (a Chinese seat: below the minimum buy-in) in the latest state.
    bool seatLacksChips() const override;
    // The poker buttons of a turn still to answer: labels with their amounts (all-in, draws,
    // shows, the time bank), the fast-fold choice, and draw or stand pat where they share a
    // place; whether each can be pressed follows.
    void label(bool silent) override;
    // The actions leave the buttons, and the stake controls, the arrangement's controls, the
    // draw hint, the time bank and an open fold question go with them.
    void hide() override;
    // Gone away here: the wait-BB box is made usable.
    void onGoneAway() override;
    // A table hot key: another entry, the bet amount's steps, an action button (all-in fills
    // the amount; it presses only with the automatic bet); true when handled.
    bool onHotKey(const QKeySequence& sequence) override;
    // The bet amount's keys (a held Enter bets once).
    bool onKeyPress(int key, int modifiers, const kel::base::CStringUtf8& text) override;
    // The player acted: a bet amount remembered over the time bank is forgotten; the own cards
    // follow the seat's actions.
    void onPlayerActions(const CAnimationEvent& event) override;
    // A Chinese hand keeps the selection while pocket cards are left to place; a draw game while
    // draws are left, and Pineapple.
    bool clearsCardSelection() const override;
    // The round's poker controls: the draws left, the chat input, the anti-bot prompt, and the
    // action controls unless a ticked pre-action was just played for a new turn.
    void onRoundInfo() override;

private:
    CPokerPlayDialog& m_window;
};

// What the poker table draws of its own beside the seats (PokerCardArrangement.cpp).
class CPokerPlayDialog::OwnDrawing : public gui::ITableOwnDrawing {
public:
    explicit OwnDrawing(CPokerPlayDialog& window) : m_window(window) {}
    void drawOwn() override;
    void redrawOwnCards() override;

private:
    CPokerPlayDialog& m_window;
};

}  // namespace Zevaz::forms
