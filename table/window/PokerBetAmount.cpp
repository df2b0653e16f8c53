#include "table/window/PokerBetAmount.h"

#include <QtGlobal>

#include <algorithm>

#include "base/logging/Logger.h"
#include "controls/edit/Edit.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

// The modifiers that make a key a command (a digit typed with them is no amount), and those
// with Shift too, which leave a key to the window.
constexpr int kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr int kAnyModifier = kCommandModifiers | Qt::ShiftModifier;

bool isUnsignedNumber(const CStringUtf8& text) {
    if (text.isEmpty())
        return false;
    for (const char* c = text.c_str(); *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

}  // namespace

CPokerBetAmount::CPokerBetAmount(std::unique_ptr<IPokerBetAmountHost> host,
                                 const gui::CTableBinding& binding, const ILocalizedTexts& texts)
    : m_host(std::move(host)), m_binding(binding), m_texts(texts) {}

CPokerBetAmount::~CPokerBetAmount() = default;

// ---- the buttons' amounts ------------------------------------------------------------------

void CPokerBetAmount::beginLabels() {
    m_range = false;
    m_stake.setBetButton(nullptr);
}

CStringUtf8 CPokerBetAmount::labelBetting(std::int32_t a, CStringUtf8 label,
                                          const CClientGameState& state, const CClientSeat* seat,
                                          scl::IButton* control, const CStringUtf8& allIn) {
    const std::int64_t seatBet = seat ? seat->bet : 0;
    std::int64_t add = a == pa::kCall                            ? state.callFunds
                       : (a == pa::kRaise || a == pa::kStraddle) ? state.minRaiseFunds
                                                                 : state.stepFunds;
    if (a != pa::kCall && m_stake.isShown()) {
        add = m_stake.amount() - seatBet;
        if (add > state.maxRaiseFunds && m_stake.amount() > 0)
            add = state.maxRaiseFunds;
    }
    if (a == pa::kCall) {
        // With no raise left the room sends a maximum of 0: it caps nothing then, and the call
        // is all-in only when it takes the whole stack.
        const std::int64_t most = state.maxRaiseFunds;
        if (most > 0)
            add = std::min(add, most);
        const bool everything =
            (most > 0 && add >= most) || (seat && seat->stack > 0 && add >= seat->stack);
        label.append("\n");
        if (!everything)
            label.append(m_host->amountText(add));
        else
            label = allIn + "\n" + m_host->amountText(add);
        return label;
    }
    if (a == pa::kBringIn) {
        const std::int64_t half = (seatBet + add) / 2;
        label.append("\n" + m_host->amountText(half == 0 ? 1 : half));
        return label;
    }
    const auto& available = state.availableActions;
    add = std::min(add, state.maxRaiseFunds);
    if (a == pa::kBet && available.count(pa::kBringIn) && seat && add >= seat->stack)
        label = allIn;
    if ((add < state.maxRaiseFunds || add > state.minRaiseFunds) &&
        (a == pa::kBet || a == pa::kRaise) && m_binding.table().PType != 'F') {
        m_range = true;
        m_stake.setupSlider(add);
    }
    std::int64_t total = a == pa::kAnte ? add : seatBet + add;
    if (!m_stake.isShown() && m_range && m_stake.hasRememberedAmount(state.gameId, state.roundN)) {
        total = m_stake.rememberedAmount();
        m_stake.restoreRememberedAmount();
    } else if (!(m_stake.isShown() && m_range)) {
        m_stake.setAmount(add, seatBet);
    }
    if (a == pa::kDoubleBet)
        total *= 2;
    // A separate stake panel names the amount itself.
    if (!(m_stake.ownForm() && m_range)) {
        label.append(m_texts.hasString("dlg.table.btn-raise-or-bet-format")
                         ? m_texts.getString("dlg.table.btn-raise-or-bet-format")
                         : CStringUtf8("\n"));
        if (control) {
            control->window().setControlTag(label);
            m_stake.setBetButton(control);
        }
        label.append(m_host->amountText(total));
    }
    return label;
}

void CPokerBetAmount::endLabels() {
    m_stake.setControlsEnabled(m_range);
    if (!m_range)
        return;
    // Never out of the chat the player is typing in; a table in the back gets it once he turns
    // to it.
    if (m_host->isActiveWindow()) {
        if (!m_host->usesTableHotKeys() && !m_host->chatInputHasFocus())
            m_stake.focusAmount();
    } else if (!m_host->usesTableHotKeys() && m_stake.hasEdit()) {
        m_host->focusOnActivation(m_stake.edit()->window());
    }
    m_stake.selectAmountText();
}

// ---- the total sent ------------------------------------------------------------------------

bool CPokerBetAmount::chosenTotal(std::int32_t action, bool automatic,
                                  const CClientGameState& state, const CClientSeat& seat,
                                  std::int64_t& total) {
    total = 0;
    if (m_binding.table().PType == 'F') {
        (void)m_stake.amount();  // fixed limit: the amount is the table's
        return true;
    }
    KEL_LOG_INFO(s_log, "=== Bet/Raise action, conditions are: auto = ", automatic,
                 ", stake controls visible = ", m_stake.isShown(),
                 ", cash editing enabled = ", m_range, ", funds = ", m_stake.amount());
    // A range offered whose controls are not shown: nothing was entered.
    const bool nothingEntered = !automatic && !m_stake.isShown() && m_range;
    if (nothingEntered && m_stake.ownForm()) {
        m_stake.showForAction(action);
        return false;
    }
    const std::int64_t step = action == pa::kBet         ? state.stepFunds
                              : action == pa::kDoubleBet ? 2 * state.stepFunds
                                                         : state.minRaiseFunds;
    const std::int64_t defaultTotal = seat.bet + std::min(step, seat.stack);
    // Without a range to choose from the button names the one amount there is: the amount
    // controls stay hidden and what they hold is no choice of the player's.
    const bool chosen = !automatic && m_range;
    std::int64_t entered = nothingEntered ? 0 : chosen ? m_stake.amount() : defaultTotal;
    if (!automatic && !m_range) {
        const std::int64_t named = action == pa::kRaise ? state.minRaiseFunds : state.stepFunds;
        entered = seat.bet + std::min(named, state.maxRaiseFunds);
        if (action == pa::kDoubleBet)
            entered *= 2;
    }
    if (chosen && action == pa::kDoubleBet)
        entered *= 2;
    const std::int64_t maximum = seat.bet + state.maxRaiseFunds;
    CStringUtf8 error;
    std::int64_t corrected = 0;
    if (entered <= 0) {
        error = m_texts.getString("error-message.table.negative-cash");
    } else {
        // Typed amounts that differ from a limit only by the display's rounding are that limit.
        if (m_host->amountText(entered) == m_host->amountText(defaultTotal))
            entered = defaultTotal;
        if (m_host->amountText(entered) == m_host->amountText(maximum))
            entered = maximum;
        if (entered < defaultTotal || entered > maximum) {
            error =
                formatWithStrings3(m_texts.getString("error-message.table.cash-out-of-range"),
                                   m_host->amountText(entered), m_host->amountText(defaultTotal),
                                   m_host->amountText(maximum));
            corrected = entered < defaultTotal ? defaultTotal : maximum;
        }
    }
    if (!error.isEmpty()) {
        if (!m_host->usesTableHotKeys())
            m_stake.focusAmount();
        m_host->showAmountError(error);
        if (corrected > 0) {
            m_stake.setAmount(corrected, 0);
            m_stake.syncSlider();
        }
        return false;
    }
    total = entered;
    return true;
}

// ---- keys and wheel ------------------------------------------------------------------------

bool CPokerBetAmount::onKeyPress(int key, int modifiers, const CStringUtf8& text) {
    if (!text.isEmpty() && (modifiers & kCommandModifiers) == 0 && isUnsignedNumber(text) &&
        m_stake.hasEdit() && m_stake.edit()->window().isEnabled() &&
        m_stake.edit()->window().isVisible() && !m_stake.editHasFocus()) {
        m_stake.setEditText(text);
        m_stake.syncSlider();
        m_stake.focusAmount();
        return true;
    }
    if ((modifiers & kAnyModifier) != 0)
        return false;
    if ((key == Qt::Key_Return && m_host->isActiveWindow()) ||
        (key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier) != 0)) {
        const CClientGameStateBase* drawn = m_binding.drawnState();
        if (m_host->gameOption(gui::goBetOnEnterPressed) && m_stake.isAmountActive() && drawn &&
            !m_host->actionsGuarded()) {
            const auto& available = drawn->availableActions;
            if (available.count(pa::kBet))
                m_host->playAction(pa::kBet, true, false);
            else if (available.count(pa::kRaise))
                m_host->playAction(pa::kRaise, true, false);
        }
        return true;
    }
    return false;
}

bool CPokerBetAmount::onWheel(int delta) {
    if (delta == 0 || !m_host->gameOption(gui::goActivateWheelEventForRatesSlider) ||
        !m_stake.sliderWindow() || !m_stake.sliderWindow()->isVisible())
        return false;
    step(delta > 0);
    return true;
}

void CPokerBetAmount::step(bool up) {
    // In a panel of its own the amount shows only while the panel is open: the key opens it for
    // the bet or raise offered, as a click on that button does, and steps there.
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (m_stake.ownForm() && !m_stake.isShown() && m_range && drawn && m_host->isTurnOpen()) {
        const auto& offered = drawn->availableActions;
        if (offered.count(pa::kBet) || offered.count(pa::kRaise))
            m_stake.showForAction(offered.count(pa::kBet) ? pa::kBet : pa::kRaise);
    }
    if (up)
        m_stake.stepUp();
    else
        m_stake.stepDown();
}

bool CPokerBetAmount::fillAllIn(const CClientGameState& state) {
    if (!m_host->isTurnOpen() || state.clientIdx >= state.seats.size())
        return false;
    // Filled into a bet box that was closed, the amount waited unseen for the next Raise.
    if (!m_range)
        return true;
    const auto& offered = state.availableActions;
    if (m_stake.ownForm() && !m_stake.isShown() &&
        (offered.count(pa::kBet) || offered.count(pa::kRaise)))
        m_stake.showForAction(offered.count(pa::kBet) ? pa::kBet : pa::kRaise);
    const CClientSeat& seat = state.seats[state.clientIdx];
    m_stake.setAmount(std::min(state.maxRaiseFunds, seat.stack), seat.bet);
    m_stake.syncSlider();
    return true;
}

}  // namespace Zevaz::forms
