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
#include "game/state/ClientGameState.h"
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

constexpr std::uint32_t kTimeBankRunning = 1u << 29;
constexpr std::uint32_t kAutoTimeBank = 1u << 30;
constexpr int kKeyEscape = 0x01000000;
constexpr int kCommandModifiers = 0x1C000000;
constexpr int kAnyModifier = 0x1E000000;

bool isBettingAction(std::int32_t a) {
    return (a >= pa::kCall && a <= pa::kRaise) || a == pa::kDoubleBet || a == pa::kStraddle;
}

bool isUnsignedNumber(const CStringUtf8& text) {
    if (text.isEmpty())
        return false;
    for (const char* c = text.c_str(); *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

// The player is typing in a chat input of this table: the form's own or a chat panel's (both
// "/chatedit").
bool chatInputHasFocus(const QWidget* table, int chatEditId) {
    const QWidget* focused = QApplication::focusWidget();
    if (!table || !focused || !table->isAncestorOf(focused))
        return false;
    for (const QWidget* w = focused; w && w != table; w = w->parentWidget())
        if (const scl::IWindow* control = scl::IWindow::fromQObject(w))
            return control->controlId() == chatEditId;
    return false;
}

}  // namespace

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
    for (const auto& button : actionButtons()) {
        button->setAction(0);
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().show(false);
    }
    m_stake->hideControls();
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
    m_betRange = false;
    m_stake->setBetButton(nullptr);
    std::vector<gui::IActionButton*> spare;
    for (const auto& button : actionButtons()) {
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().setControlTag(CStringUtf8());
        spare.push_back(button.get());
    }
    bool drawShown = false;
    bool changed = false;
    const bool fastFold = (m_table.tableFlags & cc::kFastFoldTableFlag) != 0;
    const bool foldAsFastFold = option(gui::goUseFoldAsFastFold);
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    const bool seated = drawn.clientIdx < drawn.seats.size();
    const CClientSeat* seat = seated ? &drawn.seats[drawn.clientIdx] : nullptr;
    const std::int64_t seatBet = seat ? seat->bet : 0;
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    const int selectedCards = graphics ? graphics->selectedCardCount() : 0;
    const CStringUtf8 allIn = m_graphics ? m_graphics->allInText(*this)
                                         : getString("dlg.table.tablegraphics.player.allintext");
    const bool hasBetFormat = hasString("dlg.table.btn-raise-or-bet-format");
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
        if (isBettingAction(a)) {
            std::int64_t add = a == pa::kCall                            ? state->callFunds
                               : (a == pa::kRaise || a == pa::kStraddle) ? state->minRaiseFunds
                                                                         : state->stepFunds;
            if (a != pa::kCall && m_stake->isShown()) {
                add = m_stake->amount() - seatBet;
                if (add > state->maxRaiseFunds && m_stake->amount() > 0)
                    add = state->maxRaiseFunds;
            }
            if (a == pa::kCall) {
                // With no raise left the room sends a maximum of 0: it caps nothing then, and
                // the call is all-in only when it takes the whole stack.
                const std::int64_t most = state->maxRaiseFunds;
                if (most > 0)
                    add = std::min(add, most);
                const bool everything =
                    (most > 0 && add >= most) || (seat && seat->stack > 0 && add >= seat->stack);
                label.append("\n");
                if (!everything)
                    label.append(amountText(add));
                else
                    label = allIn + "\n" + amountText(add);
            } else if (a == pa::kBringIn) {
                const std::int64_t half = (seatBet + add) / 2;
                label.append("\n" + amountText(half == 0 ? 1 : half));
            } else {
                add = std::min(add, state->maxRaiseFunds);
                if (a == pa::kBet && available.count(pa::kBringIn) && seat && add >= seat->stack)
                    label = allIn;
                if ((add < state->maxRaiseFunds || add > state->minRaiseFunds) &&
                    (a == pa::kBet || a == pa::kRaise) && m_table.PType != 'F') {
                    m_betRange = true;
                    m_stake->setupSlider(add);
                }
                std::int64_t total = a == pa::kAnte ? add : seatBet + add;
                if (!m_stake->isShown() && m_betRange &&
                    m_stake->hasRememberedAmount(drawn.gameId, drawn.roundN)) {
                    total = m_stake->rememberedAmount();
                    m_stake->restoreRememberedAmount();
                } else if (!(m_stake->isShown() && m_betRange)) {
                    m_stake->setAmount(add, seatBet);
                }
                if (a == pa::kDoubleBet)
                    total *= 2;
                // A separate stake panel names the amount itself.
                if (!(m_stake->ownForm() && m_betRange)) {
                    label.append(hasBetFormat ? getString("dlg.table.btn-raise-or-bet-format")
                                              : CStringUtf8("\n"));
                    if (scl::IButton* control = button->actionButton()) {
                        control->window().setControlTag(label);
                        m_stake->setBetButton(control);
                    }
                    label.append(amountText(total));
                }
            }
        }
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
            } else if (drawn.secTimeBank > 0 && (seatFlags & kAutoTimeBank)) {
                label = formatWithArg1(getString("dlg.table.btn-auto-time-bank"), actionText(a));
            }
            if ((seatFlags & kTimeBankRunning) && hasTimeBankFormat) {
                m_timeBankButton = button;
                setTimer(kTimeBankTimer, 1000, true);
                label = timeBankText(static_cast<std::int32_t>(
                    m_helper->remainingMoveTimeMs(drawn.clientIdx) / 1000));
            } else if (!(seatFlags & kTimeBankRunning)) {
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
                control->window().setEnabled(drawn.secTimeBank > 0 && !(seatFlags & kAutoTimeBank));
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
    m_stake->setControlsEnabled(m_betRange);
    if (m_betRange) {
        // Never out of the chat the player is typing in; a table in the back gets it once
        // he turns to it.
        if (isActiveWindow(false)) {
            if (!usesTableHotKeys() && !chatInputHasFocus(qtWidget(), kChatEditId))
                m_stake->focusAmount();
        } else if (!usesTableHotKeys() && m_stake->hasEdit()) {
            focusOnActivation(m_stake->edit()->window().qtWidget());
        }
        m_stake->selectAmountText();
    }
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
    if (betting && state && m_table.PType != 'F') {
        KEL_LOG_INFO(s_log, "=== Bet/Raise action, conditions are: auto = ", automatic,
                     ", stake controls visible = ", m_stake->isShown(),
                     ", cash editing enabled = ", m_betRange, ", funds = ", m_stake->amount());
        bool validate = true;
        if (!automatic && !m_stake->isShown() && m_betRange) {
            if (m_stake->ownForm()) {
                m_stake->showForAction(action);
                return false;
            }
            validate = false;  // entered total 0
        }
        if (validate) {
            const std::int64_t step = action == pa::kBet         ? state->stepFunds
                                      : action == pa::kDoubleBet ? 2 * state->stepFunds
                                                                 : state->minRaiseFunds;
            const std::int64_t defaultTotal = seat.bet + std::min(step, seat.stack);
            // Without a range to choose from the button names the one amount there is: the
            // amount controls stay hidden and what they hold is no choice of the player's.
            const bool chosen = !automatic && m_betRange;
            std::int64_t entered = chosen ? m_stake->amount() : defaultTotal;
            if (!automatic && !m_betRange) {
                const std::int64_t named =
                    action == pa::kRaise ? state->minRaiseFunds : state->stepFunds;
                entered = seat.bet + std::min(named, state->maxRaiseFunds);
                if (action == pa::kDoubleBet)
                    entered *= 2;
            }
            if (chosen && action == pa::kDoubleBet)
                entered *= 2;
            const std::int64_t maximum = seat.bet + state->maxRaiseFunds;
            CStringUtf8 error;
            std::int64_t corrected = 0;
            if (entered <= 0) {
                error = getString("error-message.table.negative-cash");
            } else {
                if (amountText(entered) == amountText(defaultTotal))
                    entered = defaultTotal;
                if (amountText(entered) == amountText(maximum))
                    entered = maximum;
                if (entered < defaultTotal || entered > maximum) {
                    error = formatWithStrings3(getString("error-message.table.cash-out-of-range"),
                                               amountText(entered), amountText(defaultTotal),
                                               amountText(maximum));
                    corrected = entered < defaultTotal ? defaultTotal : maximum;
                }
            }
            if (!error.isEmpty()) {
                if (!usesTableHotKeys())
                    m_stake->focusAmount();
                showAmountError(error);
                if (corrected > 0) {
                    m_stake->setAmount(corrected, 0);
                    m_stake->syncSlider();
                }
                return false;
            }
            total = entered;
        }
    } else if (betting) {
        (void)m_stake->amount();  // fixed limit: the amount is the table's
    }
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
        m_stake->rememberAmount(drawn.gameId, drawn.roundN);
    } else if (action == pa::kDiscard || action == pa::kStandPat) {
        setBoxChecked(kStandPatBox, false);
    }
    leaveForegroundQueue();
    return true;
}

// ---- keys and wheel ------------------------------------------------------------------------

bool CPokerPlayDialog::onKeyPress(int key, int modifiers, const CStringUtf8& text) {
    // Digits typed anywhere go into the bet amount.
    if (!text.isEmpty() && (modifiers & kCommandModifiers) == 0 && isUnsignedNumber(text) &&
        m_stake->hasEdit() && m_stake->edit()->window().isEnabled() &&
        m_stake->edit()->window().isVisible() && !m_stake->editHasFocus()) {
        m_stake->setEditText(text);
        m_stake->syncSlider();
        m_stake->focusAmount();
        return true;
    }
    if ((modifiers & kAnyModifier) != 0)
        return false;
    if ((key == Qt::Key_Return && isActiveWindow(false)) ||
        (key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier) != 0)) {
        if (option(gui::goBetOnEnterPressed) && m_stake->isAmountActive() && m_helper &&
            !actionsGuarded()) {
            const auto& available = m_helper->drawingState->availableActions;
            if (available.count(pa::kBet))
                playAction(pa::kBet, true, false);
            else if (available.count(pa::kRaise))
                playAction(pa::kRaise, true, false);
        }
        return true;
    }
    if (key == kKeyEscape && isActiveWindow(false))
        return false;  // no card is dragged by the window itself
    return false;
}

bool CPokerPlayDialog::onWheel(const scl::CPoint& point, int delta) {
    if (delta != 0 && option(gui::goActivateWheelEventForRatesSlider) && m_stake->sliderWindow() &&
        m_stake->sliderWindow()->isVisible()) {
        if (delta > 0)
            m_stake->stepUp();
        else
            m_stake->stepDown();
        return true;
    }
    return CTableDialogCommon::onWheel(point, delta);
}

}  // namespace Zevaz::forms
