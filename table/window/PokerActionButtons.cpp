/*
 * Turns the actions available in the drawn state into labelled buttons, and a chosen action into
 * one decision sent through the host. Labelling pairs each action with a free button, then settles
 * visibility and hands the unused buttons back to the action area. Playing checks the turn, the
 * availability, the cards and the amount in that order before anything leaves the window. Between
 * the two stands the fold question, answered later through a callback, so it carries a number and
 * a check of its turn that keep a late answer from acting on another hand.
 */
#include "table/window/PokerActionButtons.h"

#include <algorithm>
#include <string>

#include "controls/button/Button.h"
#include "controls/control/Control.h"
#include "dialogs/buttons/ActionButtons.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerBetAmount.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableBinding.h"
#include "table/window/TableWindowActivation.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The range test relies on the codes from kCall to kRaise being consecutive betting actions; a new
// code placed between them would be given an amount label too.
bool isBettingAction(std::int32_t a) {
    return (a >= pa::kCall && a <= pa::kRaise) || a == pa::kDoubleBet || a == pa::kStraddle;
}

bool isShown(gui::IActionButton& button) {
    scl::IButton* control = button.actionButton();
    return control && control->window().isCreated() && !control->window().isHidden();
}

// An action's name on its button, in the table's language (a double bet reads as a bet).
CStringUtf8 actionText(const ILocalizedTexts& texts, std::int32_t action) {
    return gui::playerActionName(texts, action == pa::kDoubleBet ? pa::kBet : action);
}

}  // namespace

// m_host refers into m_hostHolder, which works because the holder is declared, and so initialised,
// first; the host must not be null. The other parts are kept by reference and have to outlive this
// object.
CPokerActionButtons::CPokerActionButtons(std::unique_ptr<IPokerActionButtonsHost> host,
                                         const gui::CTableBinding& binding,
                                         const ILocalizedTexts& texts,
                                         const gui::CGameOptionsHolder& options,
                                         CTableActionArea& area, CPokerBetAmount& betAmount,
                                         CTableWindowActivation& activation)
    : m_hostHolder(std::move(host)),
      m_host(*m_hostHolder),
      m_binding(binding),
      m_texts(texts),
      m_options(options),
      m_area(area),
      m_betAmount(betAmount),
      m_activation(activation) {}

// playAction() starts with this test, so a second press after the drawn turn is marked answered
// sends nothing.
bool CPokerActionButtons::isTurnOpen() const {
    return m_binding.isClientToAct() && !m_area.isDrawnTurnAnswered();
}

// Without game data or a drawing state the answer is 0, so a clock label reads zero time.
std::int64_t CPokerActionButtons::moveTimeLeftMs() const {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    return helper && helper->drawingState
               ? helper->remainingMoveTimeMs(helper->drawingState->clientIdx)
               : 0;
}

// The cast gives null both for missing graphics and for graphics of another kind; either counts as
// no card selected.
int CPokerActionButtons::selectedCardCount() const {
    const auto* graphics = dynamic_cast<const gui::CTableGraphicsData*>(m_binding.graphics());
    return graphics ? graphics->selectedCardCount() : 0;
}

CPokerActionButtons::~CPokerActionButtons() = default;

// m_timeBankButton does not own its button, and refreshTimeBank() reads through it. This has to
// run when the buttons go, or the next tick would use a destroyed one.
void CPokerActionButtons::forgetTimeBank() {
    m_host.runTimeBankTimer(false);
    m_timeBankButton = nullptr;
}

void CPokerActionButtons::refreshTimeBank() {
    // The button shows the time left alone, as its label did when the clock started.
    if (!m_timeBankButton || !isShown(*m_timeBankButton) || !m_binding.drawnState()) {
        // The timer is stopped for good, not skipped for one tick; label() starts it again when it
        // finds the time bank running.
        forgetTimeBank();
        return;
    }
    // Whole seconds, rounded down: 4999 ms shows as 4.
    const auto seconds = static_cast<std::int32_t>(moveTimeLeftMs() / 1000);
    m_timeBankButton->actionButton()->window().setText(m_area.timeBankText(seconds) + "\n");
}

// Runs in two passes: the first gives each available action at most one button and its text, the
// second decides visibility for the buttons placed. What remains in spare at the end is retired.
// beginLabels() and endLabels() bracket the pass for the bet amount, so an early return belongs
// before the first of them.
void CPokerActionButtons::label(bool silent) {
    if (m_foldQuestionOpen && foldQuestionStale())
        endTurn();
    const CClientGameStateBase* drawnState = m_binding.drawnState();
    if (!drawnState)
        return;
    const CClientGameStateBase& drawn = *drawnState;
    // Null when the drawn state is of another kind. The set of actions is then empty and the loop
    // never runs, which is what lets its body dereference state without a test.
    const CClientGameState* state = dynamic_cast<const CClientGameState*>(m_binding.drawnState());
    CPokerBetAmount& betAmount = m_betAmount;
    betAmount.beginLabels();
    std::vector<gui::IActionButton*> buttons;
    for (const auto& button : m_area.buttons())
        buttons.push_back(button.get());
    std::vector<gui::IActionButton*> spare;
    for (gui::IActionButton* button : buttons) {
        // Tags are cleared on every created button before any is labelled, so a button left unused
        // keeps none from an earlier turn.
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().setControlTag(CStringUtf8());
        spare.push_back(button);
    }
    bool drawShown = false;
    // Becomes true once labelButton() answers true for some button; otherwise the turn alert
    // further down is not raised.
    bool changed = false;
    const bool fastFold = (m_binding.table().tableFlags & table_flags::kFastFold) != 0;
    const bool foldAsFastFold = m_options.option(gui::goUseFoldAsFastFold);
    const bool seated = drawn.clientIdx < drawn.seats.size();
    const CClientSeat* seat = seated ? &drawn.seats[drawn.clientIdx] : nullptr;
    const int selectedCards = selectedCardCount();
    const CStringUtf8 allIn = m_binding.graphics()
                                  ? m_binding.graphics()->allInText(m_texts)
                                  : m_texts.getString("dlg.table.tablegraphics.player.allintext");
    const bool hasTimeBankFormat = m_texts.hasString("dlg.table.btn-time-bank-format");
    std::vector<std::pair<gui::IActionButton*, std::int32_t>> placed;

    const std::set<std::int32_t> none;
    const std::set<std::int32_t>& available = state ? drawn.availableActions : none;
    for (const std::int32_t a : available) {
        // 1. The button that shows the action.
        gui::IActionButton* button = nullptr;
        // When both folds are available and the client is to act, just one gets a button: the
        // plain fold with the option off, the fast fold with it on. Away from the client's turn
        // the fast fold is skipped whatever the option says.
        if (fastFold) {
            if (a == pa::kFastFold &&
                ((!foldAsFastFold && available.count(pa::kFold)) || !m_binding.isClientToAct()))
                continue;
            if (a == pa::kFold && foldAsFastFold && available.count(pa::kFastFold))
                continue;
            // There is no break here, so the last button carrying the code wins; on other tables
            // the first one does.
            for (gui::IActionButton* candidate : buttons)
                if (candidate->hasActionCode(a))
                    button = candidate;
        } else {
            for (gui::IActionButton* candidate : buttons)
                if (candidate->hasActionCode(a)) {
                    button = candidate;
                    break;
                }
        }
        if (!button)
            continue;
        // The set runs in ascending code order, so when two available actions find the same button
        // the lower code takes it. The other is left without a button, as no second candidate is
        // tried.
        auto it = std::find(spare.begin(), spare.end(), button);
        if (it == spare.end())
            continue;  // a button shows one action
        spare.erase(it);

        // 2. The label.
        CStringUtf8 label = fastFold && a == pa::kFold
                                ? m_texts.getString("dlg.table.btn-fold-and-view")
                                : actionText(m_texts, a);
        // 3. Betting actions and their amounts.
        if (isBettingAction(a))
            label = betAmount.labelBetting(a, label, *state, seat, button->actionButton(), allIn);
        // 4. - 6. Draws, shows and the time bank.
        if (a == pa::kDiscard) {
            if (m_binding.currentGameType() == 'J') {
                label = m_texts.getString("dlg.table.btn-draw-cards-pineapple");
            } else {
                // The text may carry a printf-style "%lu", which formatWithArg1() is not given; it
                // is rewritten to "%1" first. With three cards selected, "Draw %lu" becomes "Draw
                // %1" and then "Draw 3". The loop ends because the replacement never contains the
                // searched text.
                std::string text = m_texts.getString("dlg.table.btn-draw-cards").c_str();
                for (std::size_t at = text.find("%lu"); at != std::string::npos;
                     at = text.find("%lu"))
                    text.replace(at, 3, "%1");
                label = formatWithArg1(CStringUtf8(text.c_str()),
                                       CStringUtf8(std::to_string(selectedCards).c_str()));
            }
            drawShown = true;
        } else if (a == pa::kShowCards && selectedCards > 0 &&
                   m_texts.hasString("dlg.table.btn-show-n-cards")) {
            label = formatWithArg1(m_texts.getString("dlg.table.btn-show-n-cards"),
                                   CStringUtf8(std::to_string(selectedCards).c_str()));
        } else if (a == pa::kTimeBank) {
            const std::uint32_t seatFlags = seat ? seat->flags : 0;
            // With the format text, the old clock is stopped and the label emptied before the
            // cases below fill it. A bank that no longer runs thus loses its timer, and one still
            // running gets it back a few lines on.
            if (hasTimeBankFormat) {
                forgetTimeBank();
                label = CStringUtf8();
            } else if (drawn.secTimeBank > 0 && (seatFlags & seat_flags::kAutoTimeBank)) {
                label = formatWithArg1(m_texts.getString("dlg.table.btn-auto-time-bank"),
                                       actionText(m_texts, a));
            }
            // A running bank shows the move time left, so 12400 ms gives 12 seconds. A bank at
            // rest shows its whole stock, secTimeBank. Running without the format text matches
            // neither branch and keeps just the name.
            if ((seatFlags & seat_flags::kTimeBankRunning) && hasTimeBankFormat) {
                m_timeBankButton = button;
                m_host.runTimeBankTimer(true);
                label = m_area.timeBankText(static_cast<std::int32_t>(moveTimeLeftMs() / 1000));
            } else if (!(seatFlags & seat_flags::kTimeBankRunning)) {
                // Without the format text the label has two lines, the action's name above and the
                // length of the bank below, and this is the break between them.
                if (!hasTimeBankFormat)
                    label.append("\n");
                if (drawn.secTimeBank != 0) {
                    if (hasTimeBankFormat) {
                        m_timeBankButton = button;
                        label = m_area.timeBankText(static_cast<std::int32_t>(drawn.secTimeBank));
                    } else {
                        label.append(formatDateTimePeriod(m_texts, drawn.secTimeBank, false));
                    }
                } else {
                    label = hasTimeBankFormat
                                ? m_area.timeBankText(0)
                                : fillPlaceholders(
                                      m_texts.getString("common-format.date-time-period-no-mins"),
                                      {CStringUtf8("0")});
                }
            }
            // An empty bank, or one that starts by itself, keeps its button and label but cannot
            // be pressed.
            if (scl::IButton* control = button->actionButton())
                control->window().setEnabled(drawn.secTimeBank > 0 &&
                                             !(seatFlags & seat_flags::kAutoTimeBank));
        }
        // 7. - 8. The label, ended by a line feed, goes on the button.
        if (CTableActionArea::labelButton(*button, a, label))
            changed = true;
        placed.push_back({button, a});
    }
    // 9. Visibility: draw and stand pat may share one place.
    for (const auto& [button, a] : placed) {
        // Each placed button is shown unless it is one of a Discard and Stand Pat pair whose
        // frames overlap.
        bool show = true;
        if (a == pa::kStandPat || a == pa::kDiscard) {
            const std::int32_t other = a == pa::kStandPat ? pa::kDiscard : pa::kStandPat;
            gui::IActionButton* otherButton = nullptr;
            if (available.count(other))
                for (gui::IActionButton* candidate : buttons)
                    if (candidate->hasActionCode(other)) {
                        otherButton = candidate;
                        break;
                    }
            // One button may carry both codes; compared with itself it would always overlap, and
            // could hide the only button there is.
            if (otherButton && otherButton != button && button->actionButton() &&
                otherButton->actionButton()) {
                const scl::CPosition mine = button->actionButton()->window().getFrameRect();
                const scl::CPosition theirs = otherButton->actionButton()->window().getFrameRect();
                // The comparisons are strict, so frames that merely touch do not overlap: with x 0
                // and width 100 beside x 100, the test 100 < 100 fails and both buttons stay
                // visible.
                const bool overlap = mine.x < theirs.x + theirs.w && theirs.x < mine.x + mine.w &&
                                     mine.y < theirs.y + theirs.h && theirs.y < mine.y + mine.h;
                // In a shared place the selection decides: no card selected shows Stand Pat, one
                // or more shows Discard. The choice is made here alone, so a changed selection
                // swaps them at the next label().
                if (overlap)
                    show = a == pa::kStandPat ? selectedCards == 0 : selectedCards > 0;
            }
        }
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().show(show);
    }
    // 10. A skin may give the tabs' place to the action while the player acts.
    if (!placed.empty())
        m_host.buttonPlaced();
    // 4. The turn alert.
    if (changed && !placed.empty())
        m_activation.announceTurn(silent);
    // 5. The bet amount.
    betAmount.endLabels();
    // 6. The draw hint.
    m_host.showDrawHint(drawShown);
    // 7. - 8. Buttons no action uses.
    m_area.retireUnused(spare, !placed.empty());
}

// Compares the action the button has now, not the codes it could carry as label() does, so the
// answer depends on the last labelling.
gui::IActionButton* CPokerActionButtons::shownButton(std::int32_t action) const {
    for (const auto& button : m_area.buttons())
        if (button->action() == action)
            return button.get();
    return nullptr;
}

gui::IActionButton* CPokerActionButtons::hotKeyButton(const char* keyName) const {
    // keyName must not be null, since std::string cannot be built from a null pointer.
    const std::string name = keyName;
    const auto first = [&](std::initializer_list<std::int32_t> actions) {
        for (const std::int32_t action : actions)
            if (gui::IActionButton* button = shownButton(action))
                return button;
        // The cast gives both returns of the lambda one type; a bare nullptr would break the
        // deduction.
        return static_cast<gui::IActionButton*>(nullptr);
    };
    if (name == "TableHotKeys_CheckHotKeySequence")
        return first({pa::kCheck});
    if (name == "TableHotKeys_FoldHotKeySequence") {
        gui::IActionButton* fold = first({pa::kFold});
        // The fast fold is a fallback for the fold key, used when no button has the plain fold.
        if (!fold && (m_binding.table().tableFlags & table_flags::kFastFold) != 0)
            fold = first({pa::kFastFold});
        return fold;
    }
    if (name == "TableHotKeys_BetHotKeySequence")
        return first({pa::kBet, pa::kRaise});
    if (name == "TableHotKeys_CallHotKeySequence")
        return first({pa::kCall});
    // The order prefers a bet or raise; the call is reached when neither has a button. Only the
    // button is answered here, no amount is set.
    if (name == "TableHotKeys_AllInHotKeySequence")
        return first({pa::kBet, pa::kRaise, pa::kCall});
    return nullptr;
}

void CPokerActionButtons::askFoldOnCheck(bool automatic) {
    // A question left from an earlier turn is closed first, or it would block the new one at the
    // next test. One that still fits its turn stays, and no second is opened.
    if (m_foldQuestionOpen && foldQuestionStale())
        endTurn();
    if (m_foldQuestionOpen)
        return;
    m_foldQuestionOpen = true;
    // The open flag, the number and the turn check are all in place before askFold(), so even an
    // answer given inside that call would be matched correctly. The first question has number 1.
    const std::uint32_t question = ++m_foldQuestion;
    m_foldTurn = m_host.drawnTurnKeeper();
    // The callback holds a bare this, so the host must not call it after this object is destroyed.
    m_host.askFold(m_texts.getString("confirmation-message.table.fold-on-check"),
                   m_texts.getString("dlg.messagebox.checkbox.dont-remind-fold-on-check"),
                   m_host.dontConfirmFold(),
                   [this, question, automatic](bool yes, bool dontRemind) {
                       onFoldAnswered(question, yes, dontRemind, automatic);
                   });
}

bool CPokerActionButtons::foldQuestionStale() const {
    return !isTurnOpen() || !m_foldTurn || !m_foldTurn();
}

void CPokerActionButtons::endTurn() {
    if (!m_foldQuestionOpen)
        return;
    // Left standing, the question kept the table behind it for the hands after, still asking
    // about a free check where a bet was to call.
    m_foldQuestionOpen = false;
    m_foldTurn = nullptr;
    // Comes last because closing delivers the answer no: onFoldAnswered() must by then find no
    // open question and return at its first test.
    m_host.closeFoldQuestion();
}

// On yes the fold goes back through playAction() with confirm false, which skips the question but
// repeats the tests of turn and availability.
void CPokerActionButtons::onFoldAnswered(std::uint32_t question, bool yes, bool dontRemind,
                                         bool automatic) {
    if (question != m_foldQuestion || !m_foldQuestionOpen)
        return;  // closed with its turn, or an earlier question's late answer
    // The turn check is moved out and the question marked closed before the host is called, so a
    // nested endTurn() finds nothing to close. A moved-from std::function has an unspecified
    // value, hence the explicit null below.
    const std::function<bool()> sameTurn = std::move(m_foldTurn);
    m_foldQuestionOpen = false;
    m_foldTurn = nullptr;
    // A no also leaves the reminder setting as it was, whatever the state of its box.
    if (!yes)
        return;
    if (dontRemind != m_host.dontConfirmFold())
        m_host.storeDontConfirmFold(dontRemind);
    // Only in the turn it asked about: an answer given after the clock moved the game on (to
    // the next round or hand, where the fold may cost chips) folds nothing.
    if (m_binding.isClientToAct() && sameTurn && sameTurn())
        playAction(pa::kFold, false, automatic);
}

bool discardWaitsForCards(std::int32_t gameType, int selectedCards) {
    return (isDrawGameType(gameType) || gameType == 'J') && selectedCards <= 0;
}

bool CPokerActionButtons::isActionEnabled(std::int32_t action) const {
    // Code 0 stands for no action, so a button without one is disabled.
    if (action == 0)
        return false;
    const auto* graphics = dynamic_cast<const gui::CTableGraphicsData*>(m_binding.graphics());
    const std::int32_t letter = m_binding.currentGameType();
    if (isChineseGameType(letter)) {
        const gui::CGameDataHelperBase* helper = m_binding.gameData();
        // In Chinese games only Play depends on the cards. Without graphics or game data the cards
        // cannot be counted, and Play stays enabled.
        if (action != pa::kChinesePlay || !graphics || !helper)
            return true;
        const CGameParameters& rules = helper->gameParameters;
        const int unplaced = static_cast<int>(graphics->pocketCards.size());
        const int placed = graphics->placedCardCount();
        if (unplaced == 0)
            return true;
        // The sum is every card received so far. While it does not exceed dealtCards this is the
        // first deal, and a single unplaced card blocks Play: with dealtCards 5, 4 placed and 1
        // left gives 5 <= 5.
        if (placed + unplaced <= rules.dealtCards)
            return false;  // the first deal is placed completely
        // Later deals may leave up to discardCards unplaced, or any number once the rows are full.
        // With discardCards 1 and rows of 3, 5 and 5, 5 placed and 3 in hand must wait; placing
        // two more leaves 1, and Play opens.
        return unplaced <= rules.discardCards ||
               placed >= rules.frontRowCards + rules.middleRowCards + rules.backRowCards;
    }
    if (action == pa::kDiscard)
        return !discardWaitsForCards(letter, graphics ? graphics->selectedCardCount() : 0);
    return true;
}

// Does nothing when the button has no control to enable. For Chinese Play the tooltip is written
// in both cases, so the waiting text is cleared once the cards are placed.
void CPokerActionButtons::updateButtonEnabled(gui::IActionButton& button) {
    scl::IButton* control = enablableActionControl(button);
    if (!control)
        return;
    const bool enabled = isActionEnabled(button.action());
    control->window().setEnabled(enabled);
    // A Play that waits for cards still to place says so under the pointer.
    if (button.action() == pa::kChinesePlay && isChineseGameType(m_binding.currentGameType()))
        if (auto* tipped = dynamic_cast<scl::IControl*>(&control->window()))
            tipped->setToolTip(enabled ? CStringUtf8()
                                       : m_texts.getString("dlg.table.chinese-play-wait"));
}

bool CPokerActionButtons::playAction(std::int32_t action, bool confirm, bool automatic) {
    if (!isTurnOpen() || !m_binding.drawnState())
        return true;
    const CClientGameStateBase& drawn = *m_binding.drawnState();
    // The question is asked only where checking is available, the caller wants confirmation and
    // the player has not turned the reminder off. Nothing is sent now; a yes comes back here
    // later.
    if (action == pa::kFold && confirm && drawn.availableActions.count(pa::kCheck) &&
        !m_host.dontConfirmFold()) {
        askFoldOnCheck(automatic);
        return true;
    }
    // The seat index is tested here because the seat is read by that index below.
    if (!drawn.availableActions.count(action) || drawn.clientIdx >= drawn.seats.size())
        return true;
    if (action == pa::kDiscard &&
        discardWaitsForCards(m_binding.currentGameType(), selectedCardCount()))
        return true;
    const CClientGameState* state = dynamic_cast<const CClientGameState*>(m_binding.drawnState());
    const CClientSeat& seat = drawn.seats[drawn.clientIdx];
    std::int64_t total = 0;
    // Only these three take a total from the bet amount. The set is narrower than
    // isBettingAction(), which also covers calls and straddles for their labels.
    const bool betting = action == pa::kBet || action == pa::kRaise || action == pa::kDoubleBet;
    // The amount is settled before leaveTurn(), so a refused one leaves the turn open and the
    // player can correct it.
    if (betting && state && !m_betAmount.chosenTotal(action, automatic, *state, seat, total))
        return false;
    // Asking for the time bank leaves the turn his.
    const bool leaves = action != pa::kTimeBank;
    // leaveTurn() must come before send(), which needs the cards it answers. The time bank skips
    // it and goes out with no cards and answered false, so the buttons stay usable.
    const std::vector<std::int32_t> cards =
        leaves ? m_host.leaveTurn(action) : std::vector<std::int32_t>();
    // For a bet the funds are what the move adds: a chosen total of 300 with 100 already bet sends
    // 200. The seat is a reference into the drawn state, so leaveTurn() must not replace that
    // state.
    m_host.send(action, total - seat.bet, cards, leaves);
    m_host.afterSent(action);
    return true;
}

}  // namespace Zevaz::forms
