/*
 * Runs the buy-in at a cash table: a dialog with the proposed amount and the auto-rebuy options,
 * an information panel inside it, and a chooser for another amount. The information panel holds
 * the table record, the currencies and the minimum buy-in; the dialog writes that minimum into it
 * and reads it back to decide what may be pressed. News of money goes to the panel first, then the
 * dialog works out its amount and state again from fresh facts. The chooser and the message boxes
 * run loops of their own, in which the dialog may vanish, so code after them checks that it still
 * lives.
 */
#include "table/panels/money/BuyInDialogs.h"

#include <climits>
#include <string>

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "table/panels/PanelStyles.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/BuyInRules.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kCurrencyListRequest = 443;

// The localized text of a converter entry, or its display text.
CStringUtf8 entryText(const ILocalizedTexts& texts, const CValueTextItem& item) {
    // Lets an entry without a translation still show something readable instead of a bare key.
    return texts.hasString(item.key) ? texts.getString(item.key) : item.text;
}

// Reads a big-blind count edit: a 32-bit whole number.
bool readBigBlinds(const scl::IEdit& edit, std::int64_t& out) {
    // An empty edit reads as 0 and succeeds here; canClose refuses the zero later with its own
    // message. On failure out keeps its former value.
    CStringUtf8 typed;
    edit.window().getText(typed);
    const std::optional<double> value = parseEditNumber(typed);
    // The range is tested before the cast, since casting a double beyond the 32-bit range is
    // undefined behaviour. The last test refuses fractions: 2.5 casts to 2, which differs.
    if (!value || *value < INT_MIN || *value > INT_MAX ||
        *value != static_cast<double>(static_cast<std::int32_t>(*value)))
        return false;
    out = static_cast<std::int32_t>(*value);
    return true;
}

// An empty function is replaced by the system clock, so facts() can call m_now without testing it.
CSeatCashDialog::UtcNow orSystemClock(CTableBuyInDialog::UtcNow now) {
    return now ? std::move(now) : [] { return utcNowAsString(); };
}

}  // namespace

// ---- the information panel ----

CTableBuyInInfoPanel::CTableBuyInInfoPanel(const gui::CTableModelParts& parts,
                                           cc::CNotificationPump* pump, std::uint32_t tableId,
                                           const CStringUtf8& layoutPath)
    : CTableSkinned(parts.model, pump, nullptr, false),
      m_parts(parts),
      m_layoutPath(layoutPath),
      m_gameType(scl::IStatic::create(kind())),
      m_balanceCaption(scl::IStatic::create(kind())),
      m_balance(scl::IStatic::create(kind())),
      m_conversion(scl::IStatic::create(kind())),
      m_rateCaption(scl::IStatic::create(kind())),
      m_rate(scl::IStatic::create(kind())),
      m_blinds(scl::IStatic::create(kind())),
      m_minimum(scl::IStatic::create(kind())) {
    // The id is set first, so the panel still knows its table when there is no model or the store
    // has no matching record.
    m_table.tableId = tableId;
    if (m_parts.model) {
        const CTableInfo table = m_parts.tablesStore->getTableInfo(tableId);
        // A record with another id means the store doesn't hold this table; it is dropped and the
        // default record with the id stays.
        if (table.tableId == tableId)
            m_table = table;
        m_currencies.accountCurrencyId =
            static_cast<std::int32_t>(m_parts.account->details().preferedCurrencyId);
    }
    // Comes after the table record is taken over, as the money type is read from it.
    m_currencies.tableMoneyType = m_table.MT;
}

CTableBuyInInfoPanel::~CTableBuyInInfoPanel() = default;

// A panel built without a path uses its own default layout; CTableBuyInDialog passes a path below
// its own instead.
CStringUtf8 CTableBuyInInfoPanel::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8("/table_buyin_info_panel") : m_layoutPath;
}

CStringUtf8 CTableBuyInInfoPanel::amountText(std::int64_t amount) const {
    return moneyText(amount, m_table.MT);
}

// Passes four values in every case: pot type, game type, fast-fold label and table name. One that
// doesn't apply goes in as an empty text instead of being left out, so the name keeps its place in
// the list.
CStringUtf8 CTableBuyInInfoPanel::gameText() const {
    const std::int32_t g = CGameParameters::makeDefault(m_table.GT).gameType;
    const bool noPotType = !namesPotType(g);
    return fillPlaceholders(
        getString("dlg.seat-cash.lbl-game-info"),
        {noPotType ? CStringUtf8() : entryText(*this, potTypeConverter().byValue(m_table.PType)),
         entryText(*this, gameTypeConverter().byValue(m_table.GT)),
         (m_table.tableFlags & table_flags::kFastFold) ? getString("dlg.seat-cash.lbl-rapid-game")
                                                       : CStringUtf8(),
         m_table.name});
}

CStringUtf8 CTableBuyInInfoPanel::stakesText() const {
    const std::int32_t g = CGameParameters::makeDefault(m_table.GT).gameType;
    // Games with a unit cost have no pair of blinds: the small blind field alone is shown as the
    // price of a unit.
    if (isUnitCostGameType(g))
        return fillPlaceholders(
            getString("dlg.mainlobby.tiled-game-tables-list.cell.unit-cost"),
            {fillPlaceholders(getString("common-string.table-stakes-chinese-fmt-ext"),
                              {amountText(m_table.smallBlind)})});
    // Type 'K' counts as ante-only even without the flag. bigBlind() in the chooser makes the same
    // two tests, so both have to change together.
    const bool anteOnly = (m_table.tableFlags & table_flags::kAnteOnly) != 0 || m_table.GT == 'K';
    const CStringUtf8 stakes =
        fillPlaceholders(getString(anteOnly ? "common-string.table-stakes-ante-only-fmt"
                                            : "common-string.table-stakes-fmt"),
                         {amountText(m_table.smallBlind), amountText(m_table.bigBlind)});
    return fillPlaceholders(getString("dlg.mainlobby.tiled-game-tables-list.cell.stakes"),
                            {stakes});
}

void CTableBuyInInfoPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/label_game_type_val"), 0, gameText(),
                        m_gameType.get());
    loader.createStatic(this, -1, nodePath("/label_balance"), 0,
                        getString("dlg.seat-cash.lbl-account-balance"), m_balanceCaption.get());
    loader.createStatic(this, -1, nodePath("/label_balance_val"), 0, {}, m_balance.get());
    // The three conversion labels start hidden; updateConversionText shows them once the money has
    // to be converted.
    loader.createStatic(this, -1, nodePath("/label-conversion"), scl::kFlagHidden,
                        getString("dlg.seat-cash.conversion-caption"), m_conversion.get());
    loader.createStatic(this, -1, nodePath("/label-exchange-rate-caption"), scl::kFlagHidden,
                        getString("dlg.seat-cash.exchange-rate-caption"), m_rateCaption.get());
    loader.createStatic(this, -1, nodePath("/label-exchange-rate"), scl::kFlagHidden, {},
                        m_rate.get());
    loader.createStatic(this, -1, nodePath("/label_blinds"), 0, stakesText(), m_blinds.get());
    loader.createStatic(this, -1, nodePath("/label_min_buy_in"), 0, {}, m_minimum.get());
}

// Fills the labels from what is known now, then asks for currencies and rates. The answers reach
// the panel as notifications, which write the balance and conversion texts again.
void CTableBuyInInfoPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    updateBalanceText();
    updateConversionText();
    updateMinBuyInText();
    if (m_parts.model) {
        // The requester is passed as a plain address. With several base classes the address
        // depends on the base it is taken through, so the cast settles which one is used.
        const void* requester = static_cast<const gui::IZevazDialog*>(this);
        // The currency list is asked for only when no such request is already under way.
        if (!m_parts.basics->pendingRequests().isRequestPending(kCurrencyListRequest, 0))
            m_parts.accountRequests->requestCurrencyList(requester);
        m_parts.accountRequests->requestCurrencyExchangeRateList(requester);
    }
}

std::int64_t CTableBuyInInfoPanel::availableBalance() const {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function and takes no arguments.
    return forms::availableBalance(m_currencies.money, m_minBuyIn);
}

// May be called before the controls exist: the values are kept and loadLayout writes the text
// later. previouslyPlayed records that the minimum was raised, which the dialog uses to choose its
// wording when the money falls short.
void CTableBuyInInfoPanel::setMinBuyIn(std::int64_t amount, bool previouslyPlayed) {
    m_minBuyIn = amount;
    m_previouslyPlayed = previouslyPlayed;
    if (isCreated())
        updateMinBuyInText();
}

// Shows what availableBalance makes of the panel's money and the minimum buy-in, in the table's
// money type.
void CTableBuyInInfoPanel::updateBalanceText() {
    if (m_balance->window().isCreated())
        m_balance->window().setText(amountText(availableBalance()));
}

void CTableBuyInInfoPanel::updateConversionText() {
    m_converting = conversionUsed(m_currencies.money, m_minBuyIn);
    if (!m_converting)
        return;
    // A label is touched only if it was created, so a skin may do without any of the three.
    for (scl::IStatic* label : {m_conversion.get(), m_rateCaption.get(), m_rate.get()})
        if (label->window().isCreated())
            label->window().show(true);
    // Fills the text with the account's currency code, the table's currency code, "1" and the
    // rate, in that order. Translations depend on the order.
    if (m_rate->window().isCreated())
        m_rate->window().setText(
            fillPlaceholders(getString("dlg.seat-cash.exchange-rate"),
                             {m_currencies.accountCurrencyCode, m_currencies.tableCurrencyCode, "1",
                              cdm::exchangeRateText(m_currencies.money.exchangeRate)}));
}

void CTableBuyInInfoPanel::updateMinBuyInText() {
    if (m_minimum->window().isCreated())
        m_minimum->window().setText(fillPlaceholders(getString("dlg.seat-cash.label-min-buy-in"),
                                                     {amountText(m_minBuyIn)}));
}

// Updates the panel's own copies and, for money news, the labels. The notification then goes on to
// the base class whether or not it was handled here.
void CTableBuyInInfoPanel::onNotification(const cdm::CNotification* notification) {
    if (notification && m_parts.model) {
        switch (notification->kind()) {
            case cdm::ntTableUpdated:
            case cdm::ntTablesListUpdated:
                // The two kinds say differently what they concern: a single table update carries
                // the table's id, a list update the game type of the list.
                if ((notification->kind() == cdm::ntTableUpdated &&
                     notification->objectId() == m_table.tableId) ||
                    (notification->kind() == cdm::ntTablesListUpdated &&
                     notification->intParam() == m_table.GT)) {
                    const CTableInfo table = m_parts.tablesStore->getTableInfo(m_table.tableId);
                    // A table that has left the store comes back with another id; the last known
                    // record is kept then.
                    if (table.tableId == m_table.tableId)
                        m_table = table;
                }
                break;
            case cdm::ntCurrenciesUpdate:
                // The labels are written again only when the helper reports that the news was
                // used. This matters because the same notification can arrive twice, from the pump
                // and from the owning dialog.
                if (m_currencies.onCurrenciesUpdated(m_parts)) {
                    updateBalanceText();
                    updateConversionText();
                }
                break;
            case cdm::ntAccountUpdated:
                updateBalanceText();
                updateConversionText();
                break;
            case cdm::ntCurrencyExchangeRatesUpdate:
                if (m_currencies.onExchangeRatesUpdated(m_parts)) {
                    updateBalanceText();
                    updateConversionText();
                }
                break;
            default:
                break;
        }
    }
    CWidgetZevazPanel::onNotification(notification);
}

// ---- the amount chooser ----

CTableBuyInValueDialog::CTableBuyInValueDialog(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump, const CTableInfo& table,
                                               std::int64_t amount, Completion completion)
    : CTableSkinned(dataModel, pump, nullptr, false),
      m_table(table),
      m_amount(amount),
      m_min(amount),
      m_max(amount),
      m_intermediate1(amount),
      m_intermediate2(amount),
      m_completion(std::move(completion)),
      m_edit(scl::IEdit::create(kind(), this)),
      m_minButton(scl::IButton::create(kind(), this)),
      m_intermediate1Button(scl::IButton::create(kind(), this)),
      m_intermediate2Button(scl::IButton::create(kind(), this)),
      m_maxButton(scl::IButton::create(kind(), this)),
      m_slider(scl::ITrackBar::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {}

CTableBuyInValueDialog::~CTableBuyInValueDialog() = default;

CStringUtf8 CTableBuyInValueDialog::getCaption() const {
    return getString("dlg.seat-cash.select-buy-in.caption");
}

// Ids without a button of their own get the cancel button, so the result is always a valid
// reference.
scl::IButton& CTableBuyInValueDialog::button(int id) {
    switch (id) {
        case kMinId:
            return *m_minButton;
        case kIntermediate1Id:
            return *m_intermediate1Button;
        case kIntermediate2Id:
            return *m_intermediate2Button;
        case kMaxId:
            return *m_maxButton;
        case 1:
            return *m_ok;
        default:
            return *m_cancel;
    }
}

// Returns 0 when the presets are money amounts and the big blind when they are counts of big
// blinds. Captions and intermediateAmount both rest on this one answer, so a button's text and the
// amount it sets can't disagree. The larger of m_max and m_min is passed so that the range is
// never upside down.
std::int64_t CTableBuyInValueDialog::bigBlind() const {
    const std::int64_t big = buyInBigBlind(m_table);
    const bool bigBlinds =
        big != 0 && (m_table.tableFlags & table_flags::kAnteOnly) == 0 && m_table.GT != 'K';
    return bigBlinds && presetsInBigBlinds(big, m_min, std::max(m_max, m_min)) ? big : 0;
}

// The stored preset is a count or an amount, depending on bigBlind(): 40 with a big blind of 100
// gives 4000, while with bigBlind() at 0 the 40 is itself the amount in minor units.
std::int64_t CTableBuyInValueDialog::intermediateAmount(int k) const {
    const std::int64_t value = k == 1 ? m_intermediate1 : m_intermediate2;
    const std::int64_t bb = bigBlind();
    return bb ? value * bb : value;
}

// The captions of the minimum and maximum buttons are only first texts; updateControls replaces
// them with ones that name the amounts.
void CTableBuyInValueDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getCaption());
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kMinId, nodePath("/btn_money_min"), kTablePanelButtonStyle,
                        getString("dlg.seat-cash.btn-money-min"), m_minButton.get());
    loader.createButton(this, kIntermediate1Id, nodePath("/btn_money_intermediate1"),
                        kTablePanelButtonStyle, {}, m_intermediate1Button.get());
    loader.createButton(this, kIntermediate2Id, nodePath("/btn_money_intermediate2"),
                        kTablePanelButtonStyle, {}, m_intermediate2Button.get());
    loader.createButton(this, kMaxId, nodePath("/btn_money_max"), kTablePanelButtonStyle,
                        getString("dlg.seat-cash.btn-money-max"), m_maxButton.get());
    loader.createTrackBar(this, kSliderId, nodePath("/money_slider"), 3, m_slider.get());
    loader.createEdit(this, kAmountEditId, nodePath("/edt_money"), 0, {}, m_edit.get());
    loader.createButton(this, 1, nodePath("/btn_ok"), kTablePanelButtonStyle,
                        getString("dlg.seat-cash.select-buy-in.btn-ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kTablePanelButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    CCurrencyInfo currency;
    CStringUtf8 unused1;
    CStringUtf8 unused2;
    // Decimals may be typed only when the currency is known and shows some; otherwise the edit
    // takes whole numbers.
    const bool decimals =
        callCurrencyInfoSource(currency, m_table.MT, unused1, unused2) && currency.precShow > 0;
    setAmountValidator(*m_edit, decimals ? 2 : 0);
}

void CTableBuyInValueDialog::loadLayout() {
    CWidgetZevazDialog::loadLayout();
    if (!isCreated())
        return;
    setAmount(m_amount);
    // Runs after setAmount because it works out the slider's step and range and then places the
    // slider at m_amount again; setAmount could only use the step held before.
    updateControls();
    m_edit->window().setFocus();
}

// Keeps the limits even before the controls exist, so the owner can set them ahead of doModal;
// loadLayout applies them. The two presets may be counts of big blinds, see intermediateAmount.
void CTableBuyInValueDialog::setRange(std::int64_t min, std::int64_t max,
                                      std::int64_t intermediate1, std::int64_t intermediate2) {
    m_min = min;
    m_max = max;
    m_intermediate1 = intermediate1;
    m_intermediate2 = intermediate2;
    if (isCreated())
        updateControls();
}

// The one way by which buttons and slider change the amount, keeping member, edit and slider
// together. Before the edit exists only the member changes. The text is selected so that typing
// replaces it.
void CTableBuyInValueDialog::setAmount(std::int64_t amount) {
    m_amount = amount;
    if (!m_edit->window().isCreated())
        return;
    m_edit->window().setText(formatMoneyEditAmount(amount, m_table.MT));
    m_edit->selectAll();
    m_slider->setValue(sliderPosition(amount, m_sliderStep));
}

// Derives captions, visibility and slider range from the current limits, so it has to run again
// whenever they change.
void CTableBuyInValueDialog::updateControls() {
    const CAmountButtons buttons = amountButtons(*this, m_min, m_max, intermediateAmount(1),
                                                 intermediateAmount(2), bigBlind(), m_table.MT);
    // The ends of the range on their buttons, in the table's money.
    m_minButton->window().setText(fillPlaceholders(getString("dlg.seat-cash.btn-money-min"),
                                                   {formatFunds(m_min, m_table.MT)}));
    m_maxButton->window().setText(fillPlaceholders(getString("dlg.seat-cash.btn-money-max"),
                                                   {formatFunds(m_max, m_table.MT)}));
    m_intermediate1Button->window().setText(buttons.firstCaption);
    m_intermediate2Button->window().setText(buttons.secondCaption);
    m_intermediate1Button->window().setEnabled(buttons.firstEnabled);
    m_intermediate2Button->window().setEnabled(buttons.secondEnabled);
    m_maxButton->window().setEnabled(buttons.maxEnabled);
    m_intermediate1Button->window().show(buttons.firstShown);
    m_intermediate2Button->window().show(buttons.secondShown);
    m_maxButton->window().show(buttons.maxShown);
    // The step has to be known before the range is set, as both ends are converted with it. It is
    // 1 while the maximum fits an int.
    m_sliderStep = sliderStepFor(m_max);
    setSliderRange(*m_slider, m_sliderStep, m_min, m_max, m_amount);
}

// m_modal is set only while the modal loop runs, and tells finish() which way of closing fits.
int CTableBuyInValueDialog::doModal(scl::IForm* owner, bool stackAboveOwner) {
    m_modal = true;
    const int code = CWidgetZevazDialog::doModal(owner, stackAboveOwner);
    m_modal = false;
    return code;
}

// A modal dialog must end its loop to hand the code to doModal's caller; one shown without a loop
// is closed directly.
void CTableBuyInValueDialog::finish(int code) {
    if (m_modal)
        endModal(code);
    else
        closeDialog(code);
}

void CTableBuyInValueDialog::onButtonClicked(scl::IButton* button) {
    // A null button gets id -1 and ends in the default branch, which tests the pointer again.
    const int id = button ? button->window().controlId() : -1;
    switch (id) {
        case kMinId:
            setAmount(m_min);
            break;
        case kMaxId:
            setAmount(m_max);
            break;
        case kIntermediate1Id:
        case kIntermediate2Id:
            setAmount(intermediateAmount(id == kIntermediate1Id ? 1 : 2));
            break;
        case 1:
            // canClose comes first because it reads the edit into m_amount; the completion then
            // receives the typed amount, not the one last set by a button or the slider. On cancel
            // the completion isn't called.
            if (canClose(1)) {
                if (m_completion)
                    m_completion(m_amount);
                finish(1);
            }
            break;
        case 0:
            finish(0);
            break;
        default: {
            CStringUtf8 text;
            if (button)
                button->window().getText(text);
            infoBox(text, "Vostra Zevaz");
            break;
        }
    }
}

void CTableBuyInValueDialog::warn(const CStringUtf8& text) {
    warningBox(text, getString("dlg.messagebox-caption.error"));
}

// Besides judging, it stores the typed amount in m_amount. Only closing with code 1 is checked;
// other codes always pass.
bool CTableBuyInValueDialog::canClose(int code) {
    if (code != 1)
        return true;
    CStringUtf8 typed;
    m_edit->window().getText(typed);
    const std::optional<double> value = parseEditNumber(typed);
    // Text that is no number leaves m_amount as it was and points the player to the edit.
    if (!value) {
        reportBadValue(kAmountEditId);
        return false;
    }
    // Rounded, not cut: in doubles 0.29 times 100 is 28.999999999999996, which cutting would turn
    // into 28 minor units.
    m_amount = roundToInt64(toMinorUnits(*value, m_table.MT));
    if (isAmountInRange())
        return true;
    // The box runs its own loop. survives() tells whether the dialog is still there afterwards;
    // when it isn't, no member may be touched.
    if (!survives([&] {
            warn(fillPlaceholders(getString("dlg.seat-cash.msg-buy-only-range"),
                                  {moneyText(m_min, m_table.MT), moneyText(m_max, m_table.MT)}));
        }))
        return false;  // the table took the dialog away while the box ran
    m_edit->window().setFocus();
    m_edit->selectAll();
    return false;
}

void CTableBuyInValueDialog::onTrackBarChanged(scl::ITrackBar* bar, int value) {
    if (bar != m_slider.get())
        return;
    // Goes through setAmount, so the slider itself moves to the rounded place: with step 1,
    // dragging to 1234 sets the amount to 1200. Amounts below one hundred are kept as dragged.
    setAmount(draggedAmount(*bar, value, m_sliderStep, true));
}

void CTableBuyInValueDialog::onNotification(const cdm::CNotification* notification) {
    // A current player id of 0 means nobody is logged in any more. The dialog then acts as if
    // Cancel was clicked and returns at once, as it is already closing.
    if (notification && notification->kind() == cdm::ntAuthorizationStateUpdated && modelBasics() &&
        modelBasics()->currentPlayerId() == 0) {
        onButtonClicked(m_cancel.get());
        return;
    }
    CWidgetZevazDialog::onNotification(notification);
}

// ---- the buy-in dialog ----

CTableBuyInDialog::CTableBuyInDialog(const gui::CTableModelParts& parts,
                                     cc::CNotificationPump* pump,
                                     gui::CZevazDialogsHolder* ownerHolder,
                                     std::unique_ptr<ISeatingOptionsStore> options,
                                     std::uint32_t tableId, std::int32_t playerEntryIndex,
                                     const CSitDownBuyInRange& range, bool adding, UtcNow now)
    : CTableSkinned(parts.model, pump, ownerHolder, false),
      m_parts(parts),
      m_options(std::move(options)),
      m_tableId(tableId),
      m_playerEntryIndex(playerEntryIndex),
      m_range(range),
      m_adding(adding),
      m_now(orSystemClock(std::move(now))),
      m_buyIn(scl::IStatic::create(kind())),
      m_amountText(scl::IStatic::create(kind())),
      m_reason(scl::IStatic::create(kind())),
      m_rebuyDivider(scl::IStatic::create(kind())),
      m_rebuyLabel(scl::IStatic::create(kind())),
      m_rebuy(scl::ICheckBox::create(kind(), this)),
      m_minLimitLabel(scl::IStatic::create(kind())),
      m_minLimit(scl::IEdit::create(kind(), this)),
      m_minLimitBbLabel(scl::IStatic::create(kind())),
      m_rebuyAmountLabel(scl::IStatic::create(kind())),
      m_rebuyAmount(scl::IEdit::create(kind(), this)),
      m_rebuyAmountBbLabel(scl::IStatic::create(kind())),
      m_allDivider(scl::IStatic::create(kind())),
      m_allLabel(scl::IStatic::create(kind())),
      m_all(scl::ICheckBox::create(kind(), this)),
      m_select(scl::IButton::create(kind(), this)),
      m_addChips(scl::IButton::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    // The counts are loaded here and not in loadLayout, so they are valid even if the edits are
    // never shown or read.
    if (m_options) {
        const CSeatingOptions stored = m_options->seatingOptions();
        m_minLimitBb = stored.autoRebuyMinLimitBb;
        m_rebuyAmountBb = stored.autoRebuyAmountBb;
    }
    // The panel's layout lies below the dialog's own. Inside a constructor getLayoutPath resolves
    // to this class's version, so an override in a derived class has no effect on it.
    m_panel = new CTableBuyInInfoPanel(parts, pump, tableId, getLayoutPath() + "/info-panel");
    // The dialog deletes it (deletePanel), also after it closed.
    m_panel->setDeleteWhenFinished(false);
}

CTableBuyInDialog::~CTableBuyInDialog() {
    // The member is cleared before the panel is deleted, so a notification or close handler that
    // runs during the deletion finds null and leaves the panel alone.
    gui::IZevazPanel* panel = m_panel;
    m_panel = nullptr;
    deletePanel(panel);
}

CStringUtf8 CTableBuyInDialog::getCaption() const {
    return getString("dlg.seat-cash.caption");
}

scl::IButton& CTableBuyInDialog::button(int id) {
    switch (id) {
        case kSelectId:
            return *m_select;
        case kAddChipsId:
            return *m_addChips;
        case 1:
            return *m_ok;
        default:
            return *m_cancel;
    }
}

scl::ICheckBox& CTableBuyInDialog::checkBox(int id) {
    return id == kApplyToAllId ? *m_all : *m_rebuy;
}

scl::IEdit& CTableBuyInDialog::edit(int id) {
    return id == kRebuyAmountId ? *m_rebuyAmount : *m_minLimit;
}

void CTableBuyInDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getCaption());
    gui::CResLoader& loader = getResLoader();
    // The reason text and the add-chips button start hidden; updateState shows them when buying
    // isn't possible.
    loader.createStatic(this, -1, nodePath("/st-not-enough-money"), scl::kFlagHidden, {},
                        m_reason.get());
    loader.createButton(this, kAddChipsId, nodePath("/btn_add_chips"),
                        kTablePanelButtonStyle | scl::kFlagHidden,
                        getString("dlg.seat-cash.btn-add-chips"), m_addChips.get());
    loader.createPanel(this, -1, 0, m_panel);
    // createPanel may leave the panel hidden, and nothing later in the dialog would show it.
    if (m_panel->isCreated() && !m_panel->isVisible())
        m_panel->show(true);
    loader.createStatic(this, -1, nodePath("/st_buy_in"), 0, getString("dlg.seat-cash.lbl-buy-in"),
                        m_buyIn.get());
    loader.createStatic(this, -1, nodePath("/st_buy_in_val"), 0, {}, m_amountText.get());
    loader.createButton(this, kSelectId, nodePath("/btn_select_buy_in"), kTablePanelButtonStyle,
                        getString("dlg.seat-cash.btn-select-buy-in"), m_select.get());
    loader.createStatic(this, -1, nodePath("/st_auto_rebuy_divider"), 0, {}, m_rebuyDivider.get());
    // A skin may give the caption a static of its own. The check box then gets no text, so that
    // the caption doesn't appear twice. The apply-to-all box below works the same way.
    const bool rebuyLabel = loader.hasNode(nodePath("/st_auto_rebuy"));
    if (rebuyLabel)
        loader.createStatic(this, -1, nodePath("/st_auto_rebuy"), 0,
                            getString("dlg.seat-cash.chk-auto-rebuy"), m_rebuyLabel.get());
    loader.createCheckBox(this, kAutoRebuyId, nodePath("/chk_auto_rebuy"), 0,
                          rebuyLabel ? CStringUtf8() : getString("dlg.seat-cash.chk-auto-rebuy"),
                          m_rebuy.get());
    loader.createStatic(this, -1, nodePath("/st_auto_rebuy_min_limit"), scl::kFlagHidden,
                        getString("dlg.seat-cash.st-auto-rebuy-min-limit"), m_minLimitLabel.get());
    loader.createEdit(this, kMinLimitId, nodePath("/edt_auto_rebuy_min_limit"), scl::kFlagHidden,
                      {}, m_minLimit.get());
    // The validator lets 0 through, although canClose refuses it when auto-rebuy is checked; the
    // amount edit below starts at 1.
    m_minLimit->setIntValidator(true, amountEditLocale(), 0, INT_MAX);
    loader.createStatic(this, -1, nodePath("/st_auto_rebuy_min_limit_bb"), scl::kFlagHidden,
                        getString("dlg.seat-cash.st-bb"), m_minLimitBbLabel.get());
    loader.createStatic(this, -1, nodePath("/st_auto_rebuy_amount"), scl::kFlagHidden,
                        getString("dlg.seat-cash.st-auto-rebuy-amount"), m_rebuyAmountLabel.get());
    loader.createEdit(this, kRebuyAmountId, nodePath("/edt_auto_rebuy_amount"), scl::kFlagHidden,
                      {}, m_rebuyAmount.get());
    m_rebuyAmount->setIntValidator(true, amountEditLocale(), 1, INT_MAX);
    loader.createStatic(this, -1, nodePath("/st_auto_rebuy_amount_bb"), scl::kFlagHidden,
                        getString("dlg.seat-cash.st-bb"), m_rebuyAmountBbLabel.get());
    loader.createStatic(this, -1, nodePath("/st_apply_to_all_tables_divider"), scl::kFlagHidden, {},
                        m_allDivider.get());
    const bool allLabel = loader.hasNode(nodePath("/st_apply_to_all_tables"));
    if (allLabel)
        loader.createStatic(this, -1, nodePath("/st_apply_to_all_tables"), scl::kFlagHidden,
                            getString("dlg.seat-cash.chk-apply-to-all-tables"), m_allLabel.get());
    loader.createCheckBox(
        this, kApplyToAllId, nodePath("/chk_apply_to_all_tables"), scl::kFlagHidden,
        allLabel ? CStringUtf8() : getString("dlg.seat-cash.chk-apply-to-all-tables"), m_all.get());
    loader.createButton(this, 1, nodePath("/btn_ok"), kTablePanelButtonStyle,
                        getString("dlg.seat-cash.btn-ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kTablePanelButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
}

// The order matters: the edits get the stored counts, then the minimum and the proposal are worked
// out, and updateState comes last because it reads the minimum from the panel.
void CTableBuyInDialog::loadLayout() {
    CWidgetZevazDialog::loadLayout();
    if (!isCreated())
        return;
    updateData(false);
    // Both boxes start from the stored option, so a player with auto-rebuy on finds "apply to all
    // tables" checked too. Without an options store both start unchecked.
    const bool rebuy = m_options && m_options->seatingOptions().autoRebuy;
    m_rebuy->setChecked(rebuy, false);
    m_all->setChecked(rebuy, false);
    updateBuyInAmount();
    updateState();
}

// Shows or hides the auto-rebuy fields together. Statics are tested first because a skin may lack
// them, for example the separate caption of the apply-to-all box.
void CTableBuyInDialog::showDetails(bool on) {
    for (scl::IStatic* label :
         {m_minLimitLabel.get(), m_minLimitBbLabel.get(), m_rebuyAmountLabel.get(),
          m_rebuyAmountBbLabel.get(), m_allDivider.get(), m_allLabel.get()})
        if (label->window().isCreated())
            label->window().show(on);
    m_minLimit->window().show(on);
    m_rebuyAmount->window().show(on);
    m_all->window().show(on);
}

void CTableBuyInDialog::refresh() {
    CWidgetZevazDialog::refresh();
    // Keeps the auto-rebuy fields in step with the check box. It runs after a click on a box and
    // after notifications, so the test for created controls is needed.
    if (isCreated() && m_rebuy->window().isCreated())
        showDetails(m_rebuy->isChecked());
}

// Collects a fresh snapshot on every call, because money, seat and clock may have changed since
// the last one. Without a model it holds only the mode, the range, the time and the panel's money.
CBuyInFacts CTableBuyInDialog::facts() const {
    CBuyInFacts f;
    f.addMode = m_adding;
    f.range = m_range;
    f.now = m_now();
    f.money = m_panel->currencies().money;
    if (m_parts.model)
        readBuyInFacts(m_parts, m_tableId, m_playerEntryIndex, f);
    return f;
}

// Works out the minimum and hands it to the panel, the only place that keeps it. raised tells that
// the minimum was lifted above the usual one.
void CTableBuyInDialog::updateMinBuyIn() {
    bool raised = false;
    const std::int64_t minimum = minimumAmount(facts(), &raised);
    m_panel->setMinBuyIn(minimum, raised);
}

// Overwrites whatever amount is set with the proposal; onMoneyChanged therefore calls it only when
// the player's own choice no longer holds.
void CTableBuyInDialog::updateBuyInAmount() {
    updateMinBuyIn();
    setBuyInAmount(proposedAmount(facts()));
}

// Keeps the amount even while the label doesn't exist, so the order of creation doesn't matter.
void CTableBuyInDialog::setBuyInAmount(std::int64_t amount) {
    m_amount = amount;
    if (m_amountText->window().isCreated())
        m_amountText->window().setText(moneyText(amount, m_panel->tableInfo().MT));
}

// Reads the minimum back from the panel, so updateMinBuyIn has to run before it whenever the money
// has changed.
void CTableBuyInDialog::updateState() {
    const CBuyInFacts f = facts();
    const std::int64_t m = m_panel->minBuyIn();
    const std::int64_t available = m_panel->availableBalance();
    // With a minimum of 2000, a balance of 1500 isn't enough and 2000 is. With no minimum any
    // balance other than 0 will do.
    const bool enough = m > 0 ? available >= m : available != 0;
    const bool maxReached = isAtMaximum(f);
    // When the maximum doesn't exceed the minimum there is only one amount, so the select button
    // stays visible but greyed while OK still works.
    const bool aboveMinimum = maximumAmount(f) > m;
    const bool canBuy = enough && !maxReached;
    m_ok->window().setEnabled(canBuy);
    m_select->window().show(canBuy);
    m_select->window().setEnabled(canBuy && aboveMinimum);
    // Takes the place of the select button, which is shown only when buying is possible.
    m_addChips->window().show(!canBuy);
    for (scl::IWindow* w : {&m_rebuyDivider->window(), &m_rebuyLabel->window(), &m_rebuy->window()})
        if (w->isCreated())
            w->show(canBuy);
    showDetails(canBuy);
    CStringUtf8 reason;
    // Lack of money goes before a reached maximum: the maximum is named only when there is enough.
    // The wording for a raised minimum is used only if the translations have it, and it names the
    // amount.
    if (enough && maxReached) {
        reason = getString("dlg.seat-cash.label-max-buy-in-exceeded");
    } else if (!enough && m_adding) {
        reason = getString("dlg.seat-cash.label-not-enough-money-to-add");
    } else if (!enough) {
        const char* raised = "dlg.seat-cash.label-not-enough-money-to-sit.prev-played";
        reason = m_panel->previouslyPlayed() && hasString(raised)
                     ? fillPlaceholders(getString(raised), {moneyText(m, m_panel->tableInfo().MT)})
                     : getString("dlg.seat-cash.label-not-enough-money-to-sit");
    }
    if (!reason.isEmpty())
        m_reason->window().setText(reason);
    m_reason->window().show(!reason.isEmpty());
}

void CTableBuyInDialog::openValueDialog() {
    // Set for a chooser opened by hand as well, so onMoneyChanged won't open another by itself
    // later.
    m_valueDialogOpened = true;
    const CBuyInFacts f = facts();
    CTableBuyInValueDialog chooser(dataModel(), pump(), m_panel->tableInfo(), m_amount,
                                   [this](std::int64_t amount) { setBuyInAmount(amount); });
    // The chooser lives on the stack, so it must not be deleted when it finishes.
    chooser.setDeleteWhenFinished(false);
    // The two presets go in unconverted; the chooser's intermediateAmount multiplies them by the
    // big blind where they are counts.
    chooser.setRange(m_panel->minBuyIn(), maximumAmount(f), intermediateAmount(f, 1, false),
                     intermediateAmount(f, 2, false));
    // The chooser runs its own loop, in which the table may take this dialog away.
    const std::weak_ptr<bool> life = formLife();
    // The life token has to be taken before this call, as afterwards the dialog itself may be gone
    // and can't be asked. result alone says nothing about that.
    const int result = runValueDialog(chooser);
    if (result == 1 && isAlive(life)) {
        setBuyInAmount(chooser.amount());
        // Marks the amount as the player's own, which lets it outlast later balance and rate
        // updates while it stays in range.
        m_amountChosen = true;
    }
}

int CTableBuyInDialog::runValueDialog(CTableBuyInValueDialog& dialog) {
    return dialog.doModal(this, true);
}

void CTableBuyInDialog::onMoneyChanged() {
    // A balance or rate that arrives after the player chose his amount keeps his choice while
    // the money still allows it; only then does the proposal take its place again.
    if (m_amountChosen && isAmountInRange(facts(), m_amount))
        updateMinBuyIn();
    else
        updateBuyInAmount();
    // Runs in both cases, since new money can change whether buying is possible even if the amount
    // stays.
    updateState();
    // When adding chips the chooser opens by itself, once, as soon as the select button is visible
    // and enabled, that is when buying is possible and there is more than one amount to choose
    // from.
    if (m_adding && !m_valueDialogOpened && !m_select->window().isHidden() &&
        m_select->window().isEnabled()) {
        // Set before the task is posted, so a second money update arriving before the task runs
        // can't post another. Posting lets the current notification finish before the chooser
        // starts its loop.
        m_valueDialogOpened = true;
        postTask([this] { openValueDialog(); }, true);
    }
}

void CTableBuyInDialog::onNotification(const cdm::CNotification* notification) {
    const gui::CTableModelParts& model = m_parts;
    if (notification && model.model) {
        switch (notification->kind()) {
            case cdm::ntAccountUpdated:
            case cdm::ntCurrenciesUpdate:
            case cdm::ntCurrencyExchangeRatesUpdate:
                // The panel holds the money: it takes the news first, whichever sink the
                // pump serves first (its handlers act once).
                if (m_panel && m_panel->isCreated())
                    m_panel->onNotification(notification);
                // Has to follow the panel's turn, as facts() and updateState take the money from
                // the panel.
                onMoneyChanged();
                break;
            case cdm::ntGameUpdated: {
                if (notification->objectId() != m_tableId)
                    break;
                // Finds the game by table and entry index, so a player with several entries at one
                // table is judged by the right one.
                const std::uint32_t key = model.tablesStore->findGameKey(
                    m_tableId, static_cast<std::uint32_t>(m_playerEntryIndex), false);
                // Key 0 or a game without steps gives no state to judge, so the dialog stays open.
                if (key == 0 || model.gamesStore->stepCount(key) == 0)
                    break;
                const CGameStatePtr state = model.gamesStore->lastState(key, false);
                if (!state)
                    break;
                // An index past the seats means the player no longer sits at the table, so a
                // buy-in has no seat to go to. The same test protects clientSeat() below.
                if (state->clientIdx >= state->seats.size()) {
                    onSessionLost();
                    // Returns instead of breaking out: the dialog has just been ended and must not
                    // be refreshed below.
                    return;
                }
                const std::uint32_t flags = state->clientSeat().flags;
                // Only for adding chips in a unit-cost game: with the table state at 0 and a seat
                // that is asked to take part but isn't ready, the dialog closes. All five
                // conditions are needed; a seat already marked ready keeps it open.
                if (m_adding &&
                    isUnitCostGameType(
                        CGameParameters::makeDefault(m_panel->tableInfo().GT).gameType) &&
                    state->tableState == 0 && (flags & seat_flags::kAsksParticipation) != 0 &&
                    (flags & seat_flags::kReadyToPlay) == 0) {
                    onSessionLost();
                    return;
                }
                break;
            }
            default:
                break;
        }
    }
    CWidgetZevazDialog::onNotification(notification);
    // Tested again because the base class may have closed the dialog while handling the
    // notification.
    if (isCreated())
        refresh();
}

// Shared by the cancel button and by the loss of the seat: both end with code 0, so no options are
// written.
void CTableBuyInDialog::onSessionLost() {
    endDialog(0);
}

// As in the chooser, the flag holds only while the loop runs and lets endDialog choose between
// ending the loop and closing directly.
int CTableBuyInDialog::doModal(scl::IForm* owner, bool stackAboveOwner) {
    m_modal = true;
    const int code = CWidgetZevazDialog::doModal(owner, stackAboveOwner);
    m_modal = false;
    return code;
}

// Everything that ends the dialog from its own handlers comes through here, so options are stored
// in one place and only for code 1. With auto-rebuy unchecked and "apply to all" checked, the
// option is switched off while the counts last held are passed along.
void CTableBuyInDialog::endDialog(int code) {
    if (code == 1 && m_options) {
        // Only "apply to all tables" writes the player's options; an unchecked box leaves
        // them as they are.
        if (m_all->isChecked())
            m_options->setAutoRebuy(m_rebuy->isChecked(), m_minLimitBb, m_rebuyAmountBb);
    }
    if (m_modal)
        endModal(code);
    else
        closeDialog(code);
}

void CTableBuyInDialog::onButtonClicked(scl::IButton* button) {
    const int id = button ? button->window().controlId() : -1;
    switch (id) {
        case 0:
            onSessionLost();
            break;
        case 1:
            // updateData has to come first: it moves the edits into the members that canClose
            // judges. If reading fails, canClose isn't asked and the player sees one message
            // instead of two.
            if (updateData(true) && canClose(1))
                endDialog(1);
            break;
        case kSelectId:
            openValueDialog();
            break;
        case kAddChipsId:
            break;
        default: {
            CStringUtf8 text;
            if (button)
                button->window().getText(text);
            infoBox(text, "Vostra Zevaz");
            break;
        }
    }
}

void CTableBuyInDialog::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    // Either box leads here. Only the auto-rebuy box changes what is shown, so a click on the
    // other repeats the current state.
    refresh();
}

// Moves the two counts between members and edits: with save false from the members into the edits,
// with save true back. The result says whether the members may be used.
bool CTableBuyInDialog::updateData(bool save) {
    if (!isCreated())
        return false;
    if (!save) {
        m_minLimit->window().setText(decimalText(static_cast<std::int32_t>(m_minLimitBb)));
        m_rebuyAmount->window().setText(decimalText(static_cast<std::int32_t>(m_rebuyAmountBb)));
        return true;
    }
    // With auto-rebuy off the fields don't matter, so bad text left in them doesn't keep the
    // player from buying in.
    if (!m_rebuy->isChecked())
        return true;
    // Stops at the first bad field, so one error is reported at a time. A limit read here stays
    // stored even if the amount after it fails.
    if (!readBigBlinds(*m_minLimit, m_minLimitBb)) {
        reportBadValue(kMinLimitId);
        return false;
    }
    if (!readBigBlinds(*m_rebuyAmount, m_rebuyAmountBb)) {
        reportBadValue(kRebuyAmountId);
        return false;
    }
    return true;
}

void CTableBuyInDialog::warn(const CStringUtf8& text) {
    warningBox(text, getString("dlg.messagebox-caption.error"));
}

// Always returns false, so canClose can show the message and refuse in one statement. The edit
// belongs to the dialog, so it gets the focus only if the dialog outlived the box.
bool CTableBuyInDialog::refuse(const char* key, scl::IEdit& focus) {
    if (survives([&] { warn(getString(key)); }))
        focus.window().setFocus();
    return false;
}

// Judges the members, not the edits, so updateData(true) must have run. Only OK with auto-rebuy
// checked is examined.
bool CTableBuyInDialog::canClose(int code) {
    if (code != 1 || !m_rebuy->isChecked())
        return true;
    // Zero also stands for an empty edit, since empty text reads as 0; that is why it has a
    // message apart from negative numbers.
    if (m_minLimitBb == 0)
        return refuse("dlg.seat-cash.msg-empty-auto-rebuy-min-limit", *m_minLimit);
    if (m_minLimitBb < 0)
        return refuse("dlg.seat-cash.msg-negative-auto-rebuy-min-limit", *m_minLimit);
    if (m_rebuyAmountBb == 0)
        return refuse("dlg.seat-cash.msg-empty-auto-rebuy-amount", *m_rebuyAmount);
    if (m_rebuyAmountBb < 0)
        return refuse("dlg.seat-cash.msg-negative-auto-rebuy-amount", *m_rebuyAmount);
    return true;
}

// Closes the inner panel's form along with the dialog. The panel object itself stays until the
// destructor deletes it, so calls made in between still find it.
void CTableBuyInDialog::onClose(int code) {
    CWidgetZevazDialog::onClose(code);
    if (m_panel && m_panel->isCreated())
        m_panel->closeForm(-1);
}

}  // namespace Zevaz::forms
