// The poker window's action buttons: their labels and amounts for the drawn state, and the
// player's decisions (clicks, keys, wheel) turned into PlayEx requests.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "base/logging/Logger.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "services/settings/AppSettings.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/BoxPlacing.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

bool isBettingAction(std::int32_t a) {
    return (a >= pa::kCall && a <= pa::kRaise) || a == pa::kDoubleBet || a == pa::kStraddle;
}

// The player is typing in a chat input of this table: the form's own or a chat panel's (both
// "/chatedit").
bool chatInputFocused(const QWidget* table, int chatEditId) {
    const QWidget* focused = QApplication::focusWidget();
    if (!table || !focused || !table->isAncestorOf(focused))
        return false;
    for (const QWidget* w = focused; w && w != table; w = w->parentWidget())
        if (const scl::IWindow* control = scl::IWindow::fromQObject(w))
            return control->controlId() == chatEditId;
    return false;
}

}  // namespace

// What the bet amount sees of the window.
class CPokerPlayDialog::CBetAmountHost : public IPokerBetAmountHost {
public:
    explicit CBetAmountHost(CPokerPlayDialog& window) : m_window(window) {}
    const CTableInfoPermanent& tableRecord() const override { return m_window.m_table; }
    const CClientGameStateBase* drawnState() const override {
        return m_window.m_helper ? m_window.m_helper->drawingState.get() : nullptr;
    }
    bool isTurnOpen() const override {
        return m_window.m_helper && m_window.m_helper->isClientToAct() &&
               !m_window.isDrawnTurnAnswered();
    }
    bool actionsGuarded() const override { return m_window.actionsGuarded(); }
    bool gameOption(gui::EGameOption option) const override { return m_window.option(option); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    bool hasText(const char* key) const override { return m_window.hasString(key); }
    CStringUtf8 amountText(std::int64_t amount) const override {
        return m_window.amountText(amount);
    }
    bool isActiveWindow() const override { return m_window.isActiveWindow(false); }
    bool usesTableHotKeys() const override { return m_window.usesTableHotKeys(); }
    bool chatInputHasFocus() const override {
        return chatInputFocused(m_window.qtWidget(), kChatEditId);
    }
    void focusOnActivation(scl::IWindow& edit) override {
        m_window.focusOnActivation(edit.qtWidget());
    }
    void showAmountError(const CStringUtf8& text) override { m_window.showAmountError(text); }
    bool playAction(std::int32_t action, bool confirmFold, bool automatic) override {
        return m_window.playAction(action, confirmFold, automatic);
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::makeBetAmount() {
    m_betAmount = std::make_unique<CPokerBetAmount>(std::make_unique<CBetAmountHost>(*this));
}

CStringUtf8 CPokerPlayDialog::actionText(std::int32_t action) const {
    return gui::playerActionName(*this, action == pa::kDoubleBet ? pa::kBet : action);
}

bool CPokerPlayDialog::anyActionButtonVisible() const {
    for (const auto& button : actionButtons())
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated() && control->window().isVisible())
                return true;
    return false;
}

void CPokerPlayDialog::hideActionButtons() {
    // The common part brings back the tabs a skin hides while the player acts.
    CTableDialogCommon::hideActionButtons();
    for (const auto& button : actionButtons())
        button->setAction(0);
    stakeControls().hideControls();
    // The arrangement's controls go with the turn: a Clear button left beside a row lay over
    // the row's points at the showdown.
    if (isChineseGameType(currentGameType())) {
        for (const int id : {kSortNoneBox, kSortSuitBox, kSortValueBox})
            showBox(id, false);
        for (scl::IButton* button :
             {m_clearFront.get(), m_clearMiddle.get(), m_clearBack.get(), m_toggleSort.get()})
            if (button->window().isCreated())
                button->window().show(false);
    }
    // The hint to pick the cards to change goes with the Draw button.
    if (m_drawHint->window().isCreated() && m_drawHint->window().isVisible())
        m_drawHint->window().show(false);
    killTimer(kTimeBankTimer);
    m_timeBankButton = nullptr;
}

void CPokerPlayDialog::refreshTimeBankButton() {
    if (!m_timeBankButton || !m_helper) {
        killTimer(kTimeBankTimer);
        return;
    }
    scl::IButton* control = m_timeBankButton->actionButton();
    if (!control || !control->window().isCreated()) {
        m_timeBankButton = nullptr;
        killTimer(kTimeBankTimer);
        return;
    }
    const auto seconds = static_cast<std::int32_t>(
        m_helper->remainingMoveTimeMs(m_helper->drawingState->clientIdx) / 1000);
    control->window().setText(actionText(pa::kTimeBank) + "\n" + timeBankText(seconds));
}

void CPokerPlayDialog::labelActionControls(bool silent) {
    const CClientGameState* state = drawnPokerState();
    m_betAmount->beginLabels();
    std::vector<gui::IActionButton*> spare;
    for (const auto& button : actionButtons()) {
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().setControlTag(CStringUtf8());
        spare.push_back(button.get());
    }
    bool drawShown = false;
    bool changed = false;
    const bool fastFold = (m_table.tableFlags & table_flags::kFastFold) != 0;
    const bool foldAsFastFold = option(gui::goUseFoldAsFastFold);
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    const bool seated = drawn.clientIdx < drawn.seats.size();
    const CClientSeat* seat = seated ? &drawn.seats[drawn.clientIdx] : nullptr;
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    const int selectedCards = graphics ? graphics->selectedCardCount() : 0;
    const CStringUtf8 allIn = m_graphics ? m_graphics->allInText(*this)
                                         : getString("dlg.table.tablegraphics.player.allintext");
    const bool hasTimeBankFormat = hasString("dlg.table.btn-time-bank-format");
    std::vector<std::pair<gui::IActionButton*, std::int32_t>> placed;

    const std::set<std::int32_t> none;
    const std::set<std::int32_t>& available = state ? drawn.availableActions : none;
    for (const std::int32_t a : available) {
        // 1. The button that shows the action.
        gui::IActionButton* button = nullptr;
        if (fastFold) {
            if (a == pa::kFastFold &&
                ((!foldAsFastFold && available.count(pa::kFold)) || !m_helper->isClientToAct()))
                continue;
            if (a == pa::kFold && foldAsFastFold && available.count(pa::kFastFold))
                continue;
            for (const auto& candidate : actionButtons())
                if (candidate->hasActionCode(a))
                    button = candidate.get();
        } else {
            for (const auto& candidate : actionButtons())
                if (candidate->hasActionCode(a)) {
                    button = candidate.get();
                    break;
                }
        }
        if (!button)
            continue;
        auto it = std::find(spare.begin(), spare.end(), button);
        if (it == spare.end())
            continue;  // a button shows one action
        spare.erase(it);

        // 2. The label.
        CStringUtf8 label =
            fastFold && a == pa::kFold ? getString("dlg.table.btn-fold-and-view") : actionText(a);
        // 3. Betting actions and their amounts.
        if (isBettingAction(a))
            label =
                m_betAmount->labelBetting(a, label, *state, seat, button->actionButton(), allIn);
        // 4. - 6. Draws, shows and the time bank.
        if (a == pa::kDiscard) {
            if (currentGameType() == 'J') {
                label = getString("dlg.table.btn-draw-cards-pineapple");
            } else {
                std::string text = getString("dlg.table.btn-draw-cards").c_str();
                for (std::size_t at = text.find("%lu"); at != std::string::npos;
                     at = text.find("%lu"))
                    text.replace(at, 3, "%1");
                label = formatWithArg1(CStringUtf8(text.c_str()),
                                       CStringUtf8(std::to_string(selectedCards).c_str()));
            }
            drawShown = true;
        } else if (a == pa::kShowCards && selectedCards > 0 &&
                   hasString("dlg.table.btn-show-n-cards")) {
            label = formatWithArg1(getString("dlg.table.btn-show-n-cards"),
                                   CStringUtf8(std::to_string(selectedCards).c_str()));
        } else if (a == pa::kTimeBank) {
            const std::uint32_t seatFlags = seat ? seat->flags : 0;
            if (hasTimeBankFormat) {
                killTimer(kTimeBankTimer);
                m_timeBankButton = nullptr;
                label = CStringUtf8();
            } else if (drawn.secTimeBank > 0 && (seatFlags & seat_flags::kAutoTimeBank)) {
                label = formatWithArg1(getString("dlg.table.btn-auto-time-bank"), actionText(a));
            }
            if ((seatFlags & seat_flags::kTimeBankRunning) && hasTimeBankFormat) {
                m_timeBankButton = button;
                setTimer(kTimeBankTimer, 1000, true);
                label = timeBankText(static_cast<std::int32_t>(
                    m_helper->remainingMoveTimeMs(drawn.clientIdx) / 1000));
            } else if (!(seatFlags & seat_flags::kTimeBankRunning)) {
                if (!hasTimeBankFormat)
                    label.append("\n");
                if (drawn.secTimeBank != 0) {
                    if (hasTimeBankFormat) {
                        m_timeBankButton = button;
                        label = timeBankText(static_cast<std::int32_t>(drawn.secTimeBank));
                    } else {
                        label.append(formatDateTimePeriod(*this, drawn.secTimeBank, false));
                    }
                } else {
                    label =
                        hasTimeBankFormat
                            ? timeBankText(0)
                            : fillPlaceholders(getString("common-format.date-time-period-no-mins"),
                                               {CStringUtf8("0")});
                }
            }
            if (scl::IButton* control = button->actionButton())
                control->window().setEnabled(drawn.secTimeBank > 0 &&
                                             !(seatFlags & seat_flags::kAutoTimeBank));
        }
        // 7. - 8. The label, ended by a line feed, goes on the button.
        if (labelActionButton(*button, a, label))
            changed = true;
        placed.push_back({button, a});
    }
    // 9. Visibility: draw and stand pat may share one place.
    for (const auto& [button, a] : placed) {
        bool show = true;
        if (a == pa::kStandPat || a == pa::kDiscard) {
            const std::int32_t other = a == pa::kStandPat ? pa::kDiscard : pa::kStandPat;
            gui::IActionButton* otherButton = nullptr;
            if (available.count(other))
                for (const auto& candidate : actionButtons())
                    if (candidate->hasActionCode(other)) {
                        otherButton = candidate.get();
                        break;
                    }
            if (otherButton && otherButton != button && button->actionButton() &&
                otherButton->actionButton()) {
                const scl::CPosition mine = button->actionButton()->window().getFrameRect();
                const scl::CPosition theirs = otherButton->actionButton()->window().getFrameRect();
                const bool overlap = mine.x < theirs.x + theirs.w && theirs.x < mine.x + mine.w &&
                                     mine.y < theirs.y + theirs.h && theirs.y < mine.y + mine.h;
                if (overlap)
                    show = a == pa::kStandPat ? selectedCards == 0 : selectedCards > 0;
            }
        }
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().show(show);
    }
    // 10. A skin may give the tabs' place to the action while the player acts.
    if (!placed.empty() && hidesTabsOnAction() && hasTabArea())
        selectTabPanel(-1);
    // 4. The turn alert.
    if (changed && !placed.empty())
        announceTurn(silent);
    // 5. The bet amount.
    m_betAmount->endLabels();
    // 6. The draw hint.
    if (m_drawHint->window().isCreated())
        m_drawHint->window().show(drawShown);
    // 7. - 8. Buttons no action uses.
    retireUnusedActionButtons(spare, !placed.empty());
}

// ---- playing ------------------------------------------------------------------------------

std::vector<std::int32_t> CPokerPlayDialog::selectedCardIndexes() const {
    std::vector<std::int32_t> indexes;
    const auto* graphics = dynamic_cast<const gui::CTableGraphicsData*>(m_graphics.get());
    if (!graphics || !m_helper)
        return indexes;
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    if (drawn.clientIdx >= drawn.seats.size())
        return indexes;
    const std::vector<CardCode>& cards = drawn.seats[drawn.clientIdx].cards.cards();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (graphics->isCardSelected(static_cast<int>(cards[i])))
            indexes.push_back(static_cast<std::int32_t>(i));
    return indexes;
}

void CPokerPlayDialog::askFoldOnCheck(bool automatic) {
    if (m_foldQuestionOpen)
        return;
    m_foldQuestionOpen = true;
    QPointer<QObject> alive(windowObject());
    const CGameStatePtr turn = copyDrawnTurn();
    questionBoxWithCheckAsync(getString("confirmation-message.table.fold-on-check"), getCaption(),
                              getString("dlg.messagebox.checkbox.dont-remind-fold-on-check"),
                              masterOptions().option(gui::goDontConfirmFold),
                              [this, alive, automatic, turn](int code, bool checked) {
                                  if (!alive)
                                      return;
                                  try {
                                      onFoldAnswered(code, checked, automatic, turn);
                                  } catch (const std::exception& e) {
                                      KEL_LOG_ERROR(s_log, "fold question: ", e.what());
                                  }
                              });
    // Asked over the board, the question hid the cards it asks about; where the window has
    // room it keeps off the player's own cards too.
    if (scene() && scene()->view() && qtWidget() && m_helper) {
        QRectF own;
        const auto seat = m_helper->drawingState->clientIdx;
        if (seat < m_helper->drawingState->seats.size())
            own = scene()->seatArea(static_cast<int>(seat));
        gui::placeBoxClearOfScene(newestChildDialogWidget(), qtWidget()->window(), *scene()->view(),
                                  scene()->boardArea(), own);
    }
}

void CPokerPlayDialog::onFoldAnswered(int code, bool dontRemind, bool automatic,
                                      const CGameStatePtr& turn) {
    m_foldQuestionOpen = false;
    if (code != scl::kModalYes)
        return;
    if (dontRemind != masterOptions().option(gui::goDontConfirmFold)) {
        cc::CAppSettings().setBool(gui::gameOptionName(gui::goDontConfirmFold), dontRemind);
        masterOptions().setOption(gui::goDontConfirmFold, dontRemind);
        if (&masterOptions() != this)
            CTableDialogCommon::setOption(gui::goDontConfirmFold, dontRemind);
    }
    // Only in the turn it asked about: an answer given after the clock moved the game on (to
    // the next round or hand, where the fold may cost chips) folds nothing.
    if (m_helper && m_helper->isClientToAct() && isDrawnTurn(turn))
        playAction(pa::kFold, false, automatic);
}

void CPokerPlayDialog::showAmountError(const CStringUtf8& text) {
    warningBoxAsync(text, getCaption(), {});
}

bool CPokerPlayDialog::playAction(std::int32_t action, bool confirm, bool automatic) {
    if (!m_helper || !m_helper->isClientToAct() || isDrawnTurnAnswered())
        return true;
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    if (action == pa::kFold && confirm && drawn.availableActions.count(pa::kCheck) &&
        !masterOptions().option(gui::goDontConfirmFold)) {
        askFoldOnCheck(automatic);
        return true;
    }
    if (!drawn.availableActions.count(action)) {
        return true;
    }
    const CClientGameState* state = drawnPokerState();
    const CClientSeat& seat = drawn.seats.at(drawn.clientIdx);
    std::int64_t total = 0;
    const bool betting = action == pa::kBet || action == pa::kRaise || action == pa::kDoubleBet;
    if (betting && state && !m_betAmount->chosenTotal(action, automatic, *state, seat, total))
        return false;
    std::vector<std::int32_t> cards;
    if (action != pa::kTimeBank) {
        killTimer(kMoveClockTimer);
        updateTableCheckBoxes();
        hideActionButtons();
        if (action == pa::kShowCards || action == pa::kDiscard) {
            cards = selectedCardIndexes();
            // The cards go with the action: the next choice starts from none.
            if (auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get()))
                graphics->clearSelectedCards();
        } else if (action == pa::kChinesePlay) {
            if (auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get())) {
                for (const int index : graphics->arrangementIndices())
                    cards.push_back(index);
                graphics->clearArrangement();
            }
            m_sentPocketOrder.clear();
        }
    }
    if (cdm::CClientDataModel* model = dataModel()) {
        // Asking for the time bank leaves the turn his.
        if (action != pa::kTimeBank)
            markTurnAnswered();
        model->requestPlayAction(m_table.tableId, m_entry, action, total - seat.bet, cards,
                                 static_cast<const gui::IZevazDialog*>(this));
    }
    if (action == pa::kWaitBigBlind) {
        if (!boxChecked(kWaitBigBlindBox))
            setWaitForBigBlind(true);
    } else if (action == pa::kBigBlind) {
        if (boxShown(kWaitBigBlindBox)) {
            showBox(kWaitBigBlindBox, false);
            if (m_waitBigBlindHelp->window().isCreated())
                m_waitBigBlindHelp->window().show(false);
        }
    } else if (action == pa::kTimeBank) {
        stakeControls().rememberAmount(drawn.gameId, drawn.roundN);
    } else if (action == pa::kDiscard || action == pa::kStandPat) {
        setBoxChecked(kStandPatBox, false);
    }
    leaveForegroundQueue();
    return true;
}

// ---- keys and wheel ------------------------------------------------------------------------

bool CPokerPlayDialog::onKeyPress(int key, int modifiers, const CStringUtf8& text) {
    // Escape drags no card of the window itself.
    return m_betAmount->onKeyPress(key, modifiers, text);
}

bool CPokerPlayDialog::onWheel(const scl::CPoint& point, int delta) {
    return m_betAmount->onWheel(delta) || CTableDialogCommon::onWheel(point, delta);
}

}  // namespace Zevaz::forms
