/*
 * Lets the current player take chips off an occupied seat while leaving the table's minimum buy-in
 * behind. The ceiling is computed afresh from the tables store wherever it is needed, so the
 * labels, the slider range and the check on OK all follow the seat's present chips. The amount
 * lives in the edit as text: the slider writes into it, and an OK close parses it into
 * m_enteredAmount and then into m_amount in minor units. The dialog sends nothing itself;
 * answerSeatReturnCash makes the request from the closed dialog's result.
 */
#include "table/panels/money/SeatReturnCashDialog.h"

#include <algorithm>
#include <climits>
#include <string>

#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "table/panels/PanelStyles.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Creates only the control objects; createControls later binds them to their skin nodes. The edit,
// the buttons and the slider take this dialog as their event receiver.
CSeatReturnCashDialog::CSeatReturnCashDialog(const gui::CTableModelParts& parts,
                                             cc::CNotificationPump* pump,
                                             gui::CZevazDialogsHolder* ownerHolder,
                                             std::uint32_t tableId)
    : CTableSkinned(parts.model, pump, ownerHolder, false),
      m_parts(parts),
      m_tableId(tableId),
      m_gameType(scl::IStatic::create(kind())),
      m_balanceCaption(scl::IStatic::create(kind())),
      m_balance(scl::IStatic::create(kind())),
      m_edit(scl::IEdit::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_notEnough(scl::IStatic::create(kind())),
      m_blinds(scl::IStatic::create(kind())),
      m_comment(scl::IStatic::create(kind())),
      m_slider(scl::ITrackBar::create(kind(), this)) {}

CSeatReturnCashDialog::~CSeatReturnCashDialog() = default;

// Without a data model the answer is '_', so the formatting helpers still get a value.
std::int32_t CSeatReturnCashDialog::moneyType() const {
    return m_parts.model ? m_parts.tablesStore->getTableInfo(m_tableId).MT : '_';
}

// Finds the seat by player id and returns its chips, or 0 when the player has no seat here. Id 0
// is refused explicitly so that it can't match a seat whose playerId is also 0.
std::int64_t CSeatReturnCashDialog::seatChips() const {
    if (!m_parts.model)
        return 0;
    const std::uint32_t playerId = m_parts.basics->currentPlayerId();
    for (const CTablePlayerInfo& seat : m_parts.tablesStore->getSeats(m_tableId))
        if (playerId != 0 && seat.playerId == playerId)
            return seat.cash;
    return 0;
}

// The excess over the lower end of the buy-in range, never negative. With a minimum of 1000, 1500
// chips give 500, while 800 or exactly 1000 give 0, which the rest of the dialog treats as nothing
// to take out.
std::int64_t CSeatReturnCashDialog::availableAmount() const {
    if (!m_parts.model)
        return 0;
    const std::int64_t minimum = m_parts.tablesStore->getBuyInRange(m_tableId).first;
    const std::int64_t chips = seatChips();
    return chips > minimum ? chips - minimum : 0;
}

// Builds the two-part stakes label; a part that doesn't apply keeps the "none" text. Without a
// model the default table record is used and the minimum stays 0.
CStringUtf8 CSeatReturnCashDialog::stakesText() const {
    CTableInfo table;
    std::int64_t minimum = 0;
    if (m_parts.model) {
        table = m_parts.tablesStore->getTableInfo(m_tableId);
        minimum = m_parts.tablesStore->getBuyInRange(m_tableId).first;
    }
    const CGameParameters rules(table.GT, table.PType, table.smallBlind, table.bigBlind,
                                table.ante);
    const CStringUtf8 none = getString("common-string.none-value");
    const bool blinds = isBlindsGameType(rules.gameType) &&
                        (table.tableFlags & table_flags::kAnteOnly) == 0 && table.GT != 'K';
    const bool stud = rules.gameType == 'S' || rules.gameType == 'T' || rules.gameType == 'R';
    CStringUtf8 first = none;
    CStringUtf8 second = none;
    if (isUnitCostGameType(rules.gameType)) {
        // Guards the division. A minimum of 500 with a smallBlind of 5 shows 100 as the first
        // part; the second stays "none".
        if (table.smallBlind > 0)
            first = std::to_string(minimum / table.smallBlind).c_str();
    } else if (blinds) {
        first = moneyText(rules.smallBlind, table.MT);
        second = moneyText(rules.bigBlind, table.MT);
    } else if (stud) {
        first = moneyText(rules.ante, table.MT);
        second = moneyText(rules.bringIn, table.MT);
    }
    return fillPlaceholders("%1/%2", {first, second});
}

void CSeatReturnCashDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.seat-return-cash.caption"));
    CTableInfo table;
    if (m_parts.model)
        table = m_parts.tablesStore->getTableInfo(m_tableId);
    // The translated string wins; the converter's own text is the fallback when the key has no
    // string. The pot type below follows the same rule and goes in front of the game name.
    const CValueTextItem game = gameTypeConverter().byValue(table.GT);
    CStringUtf8 gameText = hasString(game.key) ? getString(game.key) : game.text;
    if (!isUnitCostGameType(table.GT) && table.GT != '#') {
        const CValueTextItem pot = potTypeConverter().byValue(table.PType);
        gameText = (hasString(pot.key) ? getString(pot.key) : pot.text) + " " + gameText;
    }

    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, kBlindsId, nodePath("/label_blinds"), 0, stakesText(),
                        m_blinds.get());
    loader.createStatic(this, kCommentId, nodePath("/label-comment"), 0,
                        getString("dlg.seat-return-cash.lbl-comment"), m_comment.get());
    loader.createTrackBar(this, kSliderId, nodePath("/money_slider"), 3, m_slider.get());
    loader.createStatic(this, kGameTypeId, nodePath("/label_game_type_val"), 0, gameText,
                        m_gameType.get());
    loader.createStatic(this, kBalanceCaptionId, nodePath("/label_balance"), 0,
                        getString("dlg.seat-return-cash.lbl-balance"), m_balanceCaption.get());
    loader.createStatic(this, kBalanceId, nodePath("/label_balance_val"), 0,
                        getString("dlg.seat-return-cash.lbl-balance-value"), m_balance.get());
    loader.createStatic(this, kNotEnoughId, nodePath("/label-not-enough-money"), scl::kFlagHidden,
                        {}, m_notEnough.get());
    loader.createEdit(this, kAmountEditId, nodePath("/edt_money"), 0, {}, m_edit.get());
    loader.createButton(this, 1, nodePath("/btn_ok"), kTablePanelButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kTablePanelButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    if (table.MT != 'P')
        m_edit->setDoubleValidator(true, amountEditLocale(), 2);
    // Both calls write to control windows, so they must come after every control above has been
    // created.
    updateAmounts();
    updateControlStates();
}

void CSeatReturnCashDialog::loadLayout() {
    if (!loadLayoutOrWarn())
        return;
    // The order matters: updateAmounts puts m_amount back into the edit and sets the slider step,
    // so setAmount has to run last to propose the whole available amount at the right slider
    // position.
    updateData(false);
    updateAmounts();
    updateControlStates();
    const std::int64_t available = availableAmount();
    setAmount(available);
    if (available > 0)
        postTask(
            [this] {
                m_edit->window().setFocus();
                m_edit->selectAll();
            },
            true);
}

// Keeps m_enteredAmount, the edit text and the slider in step. It leaves m_amount alone, which
// changes only when OK is checked.
void CSeatReturnCashDialog::setAmount(std::int64_t amount) {
    // The edit's value as the data exchange writes it back.
    m_enteredAmount = fromMinorUnits(static_cast<double>(amount), moneyType());
    m_edit->window().setText(formatMoneyEditAmount(amount, moneyType()));
    m_edit->selectAll();
    m_slider->setValue(sliderPosition(amount, m_sliderStep));
}

void CSeatReturnCashDialog::updateAmounts() {
    const std::int64_t available = availableAmount();
    const std::int32_t type = moneyType();
    m_balance->window().setText(moneyText(available, type));
    m_edit->window().setText(formatMoneyEditAmount(m_amount, type));
    m_edit->selectAll();
    // The step must be set before the range, and setAmount and onTrackBarChanged convert positions
    // with the same value.
    m_sliderStep = sliderStepFor(available);
    setSliderRange(*m_slider, m_sliderStep, 0, available, m_amount);
}

void CSeatReturnCashDialog::updateControlStates() {
    const std::int64_t available = availableAmount();
    if (available == 0)
        m_notEnough->window().setText(
            getString("dlg.seat-return-cash.label-not-enough-money-to-out"));
    m_notEnough->window().show(available == 0);
    m_comment->window().show(available != 0);
    m_edit->window().show(available > 0);
    m_edit->window().setEnabled(available > 0);
    // Tests the stored m_amount, not the text being typed; typed text is checked in canClose.
    m_ok->window().setEnabled(available > 0 && m_amount <= available);
}

// With save false it writes m_enteredAmount to the edit; with save true it parses the edit. Text
// that isn't a number is reported and leaves m_enteredAmount unchanged.
bool CSeatReturnCashDialog::updateData(bool save) {
    if (!isCreated())
        return false;
    if (!save) {
        m_edit->window().setText(doubleToString(m_enteredAmount));
        return true;
    }
    CStringUtf8 typed;
    m_edit->window().getText(typed);
    const std::optional<double> value = parseEditNumber(typed);
    if (!value) {
        reportBadValue(kAmountEditId);
        return false;
    }
    m_enteredAmount = *value;
    return true;
}

void CSeatReturnCashDialog::warn(const CStringUtf8& text) {
    warningBox(text, getString("dlg.messagebox-caption.error"));
}

// Only code 1 is checked; any other code closes without reading the edit.
bool CSeatReturnCashDialog::canClose(int code) {
    if (code != 1)
        return true;
    if (!updateData(true))
        return false;
    const std::int32_t type = moneyType();
    // Rounding matters because the product is a double: 0.29 times 100 comes out just under 29,
    // and cutting it off would lose a unit.
    m_amount = roundToInt64(toMinorUnits(m_enteredAmount, type));
    // Read again here, since the seat's chips may have changed while the dialog was open.
    const std::int64_t available = availableAmount();
    if (m_amount <= available)
        return true;
    // The box may outlive the dialog, so no member may be touched once survives returns false.
    if (!survives([&] {
            warn(fillPlaceholders(getString("dlg.seat-return-cash.msg-out-only-range"),
                                  {moneyText(0, type), moneyText(available, type)}));
        }))
        return false;  // the table took the dialog away while the box ran
    m_edit->window().setFocus();
    m_edit->selectAll();
    return false;
}

// The ids given to the buttons at creation, 1 and 0, double as close codes. A null button becomes
// -1 and does nothing.
void CSeatReturnCashDialog::onButtonClicked(scl::IButton* button) {
    const int id = button ? button->window().controlId() : -1;
    if (id == 0 || id == 1)
        closeDialog(id);
}

// Changes only the text; m_enteredAmount catches up when OK runs updateData(true).
void CSeatReturnCashDialog::onTrackBarChanged(scl::ITrackBar* bar, int value) {
    if (bar != m_slider.get())
        return;
    m_edit->window().setText(
        formatMoneyEditAmount(draggedAmount(*bar, value, m_sliderStep, false), moneyType()));
}

// Returns true only when a request went out. canClose checks just the upper limit, so an OK with
// amount 0 closes the dialog and ends here without a request.
bool answerSeatReturnCash(const gui::CTableModelParts& model, const CSeatReturnCashDialog& dialog,
                          int result) {
    if (result != 1 || dialog.amount() <= 0)
        return false;
    model.tableRequests->requestReturnTableMoney(model.basics->currentPlayerId(), dialog.tableId(),
                                                 dialog.amount());
    return true;
}

}  // namespace Zevaz::forms
