// The poker window's action area: what its bet amount and action buttons see of it, and the
// keys and wheel that reach the bet amount.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "base/logging/Logger.h"
#include "datamodel/tables/TableRequests.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "services/settings/AppSettings.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/BoxPlacing.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

// The player is typing in a chat input of this table: the form's own or a chat panel's (both
// "/chatedit").
bool chatInputFocused(const QWidget* table, int chatEditId) {
    // Focus is application-wide, so a widget outside this table, or the table widget itself, does
    // not count as its chat input.
    const QWidget* focused = QApplication::focusWidget();
    if (!table || !focused || !table->isAncestorOf(focused))
        return false;
    // Focus may sit on a plain Qt widget inside a control. The walk goes up to the nearest widget
    // that belongs to a control, and that control's id alone decides; the table itself is never
    // tested.
    for (const QWidget* w = focused; w && w != table; w = w->parentWidget())
        if (const scl::IWindow* control = scl::IWindow::fromQObject(w))
            return control->controlId() == chatEditId;
    return false;
}

}  // namespace

// What the bet amount sees of the window.
class CPokerPlayDialog::CPokerParts::CBetAmountHost : public IPokerBetAmountHost {
public:
    explicit CBetAmountHost(CPokerPlayDialog& window) : m_window(window) {}
    // Being the one to act is not enough: send marks the drawn turn as answered, and from then on
    // the turn counts as closed here even while the helper still reports the player to act.
    bool isTurnOpen() const override {
        return m_window.m_helper && m_window.m_helper->isClientToAct() &&
               !m_window.actionArea().isDrawnTurnAnswered();
    }
    bool actionsGuarded() const override { return m_window.windowActivation().actionsGuarded(); }
    bool gameOption(gui::EGameOption option) const override { return m_window.option(option); }
    // The stake binding is looked up at call time, because makeStakeBinding needs the bet amount
    // and so runs after this host is made. No amount text may be asked for before that.
    CStringUtf8 amountText(std::int64_t amount) const override {
        return m_window.m_pokerParts->stakeBinding->amountText(amount);
    }
    bool isActiveWindow() const override { return m_window.isActiveWindow(false); }
    bool usesTableHotKeys() const override { return m_window.usesTableHotKeys(); }
    bool chatInputHasFocus() const override {
        return chatInputFocused(m_window.qtWidget(), CTableInlineChat::kChatEditId);
    }
    void focusOnActivation(scl::IWindow& edit) override {
        m_window.windowActivation().focusOnActivation(edit.qtWidget());
    }
    // A warning box over the window.
    void showAmountError(const CStringUtf8& text) override {
        m_window.warningBoxAsync(text, m_window.getCaption(), {});
    }
    // Bets made from the amount field take the same path as the action buttons. The buttons part
    // is created after the bet amount, so it too is fetched only when called.
    bool playAction(std::int32_t action, bool confirmFold, bool automatic) override {
        return m_window.m_pokerParts->actionButtonsPart->playAction(action, confirmFold, automatic);
    }

private:
    CPokerPlayDialog& m_window;
};

// This comes first of the three make functions: makeActionButtons dereferences betAmount, and
// makeStakeBinding dereferences both betAmount and actionButtonsPart. Another order would
// dereference an empty pointer.
void CPokerPlayDialog::CPokerParts::makeBetAmount(CPokerPlayDialog& window) {
    betAmount = std::make_unique<CPokerBetAmount>(
        std::make_unique<CPokerParts::CBetAmountHost>(window), window.binding(), window);
}

// What the action buttons see of the window.
class CPokerPlayDialog::CPokerParts::CActionButtonsHost : public IPokerActionButtonsHost {
public:
    explicit CActionButtonsHost(CPokerPlayDialog& window) : m_window(window) {}
    bool dontConfirmFold() const override {
        return m_window.masterOptions().option(gui::goDontConfirmFold);
    }
    void buttonPlaced() override {
        if (m_window.tabArea().hidesTabsOnAction() && m_window.tabArea().hasTabs())
            m_window.tabArea().selectTab(-1);
    }
    // The hint's window may not have been created yet, in which case there is nothing to show or
    // hide.
    void showDrawHint(bool show) override {
        if (m_window.m_pokerParts->drawHint->window().isCreated())
            m_window.m_pokerParts->drawHint->window().show(show);
    }
    void runTimeBankTimer(bool run) override {
        if (run)
            m_window.setTimer(kTimeBankTimer, 1000, true);
        else
            m_window.killTimer(kTimeBankTimer);
    }
    void askFold(const CStringUtf8& question, const CStringUtf8& dontRemind, bool checked,
                 std::function<void(bool, bool)> answered) override {
        // The question may come from a pre-selected fold at a table in the back.
        static_cast<scl::IForm&>(m_window).bringToForeground(true);
        // The answer arrives after this function has returned, and the window may be gone by then.
        // The guarded pointer turns null with the window's object, and the answer is then dropped.
        QPointer<QObject> alive(m_window.windowObject());
        // Remembered so that the new box can be told from a child dialog that was already open. If
        // the newest dialog is still the same one after the call, no box was opened and m_question
        // stays null, so closeFoldQuestion cannot close an unrelated dialog.
        const QWidget* before = m_window.newestChildDialogWidget();
        m_window.questionBoxWithCheckAsync(
            question, m_window.getCaption(), dontRemind, checked,
            [alive, answered = std::move(answered)](int code, bool dontRemindChecked) {
                if (!alive)
                    return;
                // The handler runs from the box's callback, long after the caller's own error
                // handling has ended, so a standard exception is logged here and goes no further.
                try {
                    answered(code == scl::kModalYes, dontRemindChecked);
                } catch (const std::exception& e) {
                    KEL_LOG_ERROR(s_log, "fold question: ", e.what());
                }
            });
        QWidget* box = m_window.newestChildDialogWidget();
        m_question = box != before ? box : nullptr;
        // Asked over the board, the question hid the cards it asks about; where the window has
        // room it keeps off the player's own cards too.
        if (m_window.scene() && m_window.scene()->view() && m_window.qtWidget() &&
            m_window.m_helper) {
            // Stays an empty rectangle when the client's index lies outside the seats, so only the
            // board area is then kept clear.
            QRectF own;
            const auto seat = m_window.m_helper->drawingState->clientIdx;
            if (seat < m_window.m_helper->drawingState->seats.size())
                own = m_window.scene()->seatArea(static_cast<int>(seat));
            gui::placeBoxClearOfScene(m_window.newestChildDialogWidget(),
                                      m_window.qtWidget()->window(), *m_window.scene()->view(),
                                      m_window.scene()->boardArea(), own);
        }
    }
    void closeFoldQuestion() override {
        // The member is emptied before the box is closed, so a call arriving during the close
        // finds nothing left to do. A box already destroyed reads as null and is skipped.
        if (QObject* box = std::exchange(m_question, nullptr))
            m_window.closeChildDialog(box);
    }
    // The choice goes to the stored settings and to the options the fold check reads through
    // dontConfirmFold. When those master options belong to another object, this window's own copy
    // is set too; the qualified call runs the base version and passes by any override in the
    // window.
    void storeDontConfirmFold(bool dontConfirm) override {
        cc::CAppSettings().setBool(gui::gameOptionName(gui::goDontConfirmFold), dontConfirm);
        m_window.masterOptions().setOption(gui::goDontConfirmFold, dontConfirm);
        if (&m_window.masterOptions() != &m_window)
            m_window.CTableDialogCommon::setOption(gui::goDontConfirmFold, dontConfirm);
    }
    // Returns a check that can be kept and run later: true while the window lives and still shows
    // the turn drawn now. The turn is copied at this moment, so a later turn does not match it.
    // The raw window pointer is used only after the alive test.
    std::function<bool()> drawnTurnKeeper() const override {
        const CGameStatePtr turn = m_window.actionArea().copyDrawnTurn();
        QPointer<QObject> alive(m_window.windowObject());
        CPokerPlayDialog* window = &m_window;
        return [window, alive, turn] { return alive && window->actionArea().isDrawnTurn(turn); };
    }
    // Closes the turn on screen and collects the card indexes that go with the action. Showing and
    // discarding take the selected cards, a Chinese play takes the arranged ones, and any other
    // action returns an empty list.
    std::vector<std::int32_t> leaveTurn(std::int32_t action) override {
        CPokerPlayDialog& w = m_window;
        std::vector<std::int32_t> cards;
        w.killTimer(kMoveClockTimer);
        w.m_kindParts->update();
        w.actionArea().hideButtons();
        auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(w.m_graphics.get());
        if (action == pa::kShowCards || action == pa::kDiscard) {
            // Read before the selection is cleared below; the other way round the action would go
            // out without its cards.
            cards = w.m_pokerParts->ownCards->selectedCardIndexes();
            // The cards go with the action: the next choice starts from none.
            if (graphics)
                graphics->clearSelectedCards();
        } else if (action == pa::kChinesePlay) {
            if (graphics) {
                // The indexes are copied in the order the arrangement lists them, before it is
                // cleared.
                for (const int index : graphics->arrangementIndices())
                    cards.push_back(index);
                graphics->clearArrangement();
            }
            w.m_pokerParts->ownCards->forgetSentOrder();
        }
        return cards;
    }
    void send(std::int32_t action, std::int64_t funds, const std::vector<std::int32_t>& cards,
              bool answered) override {
        cdm::CTableRequests* requests = m_window.binding().modelParts().tableRequests;
        // Without a request channel nothing is sent, and the turn is not marked as answered
        // either, so it stays open.
        if (!requests)
            return;
        // Marked before the request goes out, so whatever the request sets off already finds the
        // turn closed and isTurnOpen false.
        if (answered)
            m_window.actionArea().markTurnAnswered();
        requests->requestPlayAction(m_window.m_table.tableId, m_window.m_entry, action, funds,
                                    cards, static_cast<const gui::IZevazDialog*>(&m_window));
    }
    // The standing boxes follow the action sent, and the table leaves the queue of those
    // waiting to come forward.
    void afterSent(std::int32_t action) override {
        CPokerParts& p = *m_window.m_pokerParts;
        const gui::CGameDataHelperBase* helper = m_window.m_helper.get();
        if (action == pa::kWaitBigBlind) {
            // The rule is applied only when the box is not yet ticked, for instance when the
            // player chose to wait with a button instead of the box.
            if (!p.actionBoxes->checked(kWaitBigBlindBox))
                p.optionBoxRules->setWaitForBigBlind(true);
        } else if (action == pa::kBigBlind) {
            if (p.actionBoxes->shown(kWaitBigBlindBox))
                p.optionBoxRules->hideWaitForBigBlind();
        } else if (action == pa::kTimeBank && helper) {
            // The amount is remembered together with the game id and the round number, which tie
            // it to this round of this hand.
            p.betAmount->controls().rememberAmount(helper->drawingState->gameId,
                                                   helper->drawingState->roundN);
        } else if (action == pa::kDiscard || action == pa::kStandPat) {
            // The stand-pat choice is used up by either draw action, so it does not carry over to
            // the next draw.
            p.actionBoxes->setChecked(kStandPatBox, false);
        }
        m_window.windowActivation().leaveForegroundQueue();
    }

private:
    CPokerPlayDialog& m_window;
    // The fold question's box while it is open.
    QPointer<QObject> m_question;
};

// Needs betAmount to exist already. The buttons keep working with the window's action area and
// activation, so those must be usable at this point as well.
void CPokerPlayDialog::CPokerParts::makeActionButtons(CPokerPlayDialog& window) {
    actionButtonsPart = std::make_unique<CPokerActionButtons>(
        std::make_unique<CPokerParts::CActionButtonsHost>(window), window.binding(), window, window,
        window.actionArea(), *betAmount, window.windowActivation());
}

// What the stake binding sees of the window.
class CPokerPlayDialog::CPokerParts::CStakeBindingHost : public IPokerStakeBindingHost {
public:
    explicit CStakeBindingHost(CPokerPlayDialog& window) : m_window(window) {}
    cc::CNotificationPump* pump() const override { return m_window.pump(); }
    scl::IForm* form() override { return &m_window; }
    gui::CResLoader& loader() override { return m_window.getResLoader(); }
    CStringUtf8 layoutPath() const override { return m_window.getLayoutPath(); }
    int orientation() const override { return m_window.orientation(); }
    bool ownForm(bool hasNode, bool hasVertical) const override {
        return m_window.stakeControlsInOwnForm(hasNode, hasVertical);
    }

private:
    CPokerPlayDialog& m_window;
};

// Last of the three, since it uses both parts made before it. Once it has run, the bet amount's
// host can deliver amount texts.
void CPokerPlayDialog::CPokerParts::makeStakeBinding(CPokerPlayDialog& window) {
    stakeBinding = std::make_unique<CPokerStakeBinding>(
        std::make_unique<CPokerParts::CStakeBindingHost>(window), window.binding(), window, window,
        *betAmount, *actionButtonsPart);
}

// Clears everything that belongs to a turn: buttons, bet controls, Chinese rows, draw hint and
// time bank.
void CPokerPlayDialog::KindParts::hide() {
    CPokerParts& parts = *m_window.m_pokerParts;
    // The codes in pa::Code start at 1, so 0 leaves a button with no action to send.
    for (const auto& button : m_window.commonControls().actionButtons())
        button->setAction(0);
    m_window.m_pokerParts->betAmount->controls().hideControls();
    parts.chineseRows->hideControls();
    // The hint to pick the cards to change goes with the Draw button.
    if (parts.drawHint->window().isCreated() && parts.drawHint->window().isVisible())
        parts.drawHint->window().show(false);
    parts.actionButtonsPart->forgetTimeBank();
    parts.actionButtonsPart->endTurn();
}

// ---- playing ------------------------------------------------------------------------------

void CPokerPlayDialog::KindParts::label(bool silent) {
    CPokerActionButtons& buttons = *m_window.m_pokerParts->actionButtonsPart;
    buttons.label(silent);
    // Whether a button may be pressed follows the cards chosen at once, not the next refresh.
    for (const auto& button : m_window.commonControls().actionButtons())
        buttons.updateButtonEnabled(*button);
}

// ---- keys and wheel ------------------------------------------------------------------------

bool CPokerPlayDialog::KindParts::onKeyPress(int key, int modifiers, const CStringUtf8& text) {
    // A held Enter repeating by itself bets once.
    if (m_window.isKeyAutoRepeat() && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return true;
    // Escape drags no card of the window itself.
    return m_window.m_pokerParts->betAmount->onKeyPress(key, modifiers, text);
}

// The bet amount gets the wheel first. Only when it returns false does the common table handling
// see the event, so one turn of the wheel is not used twice.
bool CPokerPlayDialog::onWheel(const scl::CPoint& point, int delta) {
    return m_pokerParts->betAmount->onWheel(delta) || CTableDialogCommon::onWheel(point, delta);
}

}  // namespace Zevaz::forms
