/*
 * Lets the player choose the size of a bet or raise through an amount edit, a slider, plus and
 * minus buttons and preset buttons, which all set one stake. The container asks a callback for the
 * game's figures whenever it needs them, and its controls sit either in the panel or in the table
 * window. The edit holds the total including chips already bet, while slider amounts leave them
 * out, so code crossing between the two adds or subtracts ownBet. The panel adds OK and Cancel and
 * passes the pending action to a confirm callback. Amounts read as 0 until bindControls has
 * created the edit.
 */
#include "table/panels/money/StakeControls.h"

#include <QAbstractButton>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "services/common/QtText.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kActionBet = 8;
constexpr std::int32_t kActionRaise = 9;
// Qt's Shift, Control, Alt and Meta bits. The keypad bit is not among them, so Enter on the
// numeric keypad still counts as pressed without a modifier.
constexpr int kModifiers = 0x02000000 | 0x04000000 | 0x08000000 | 0x10000000;
constexpr int kMaxPresetNodes = 10;

// Leaves text that already ends in a line feed as it is; empty text becomes a lone line feed.
CStringUtf8 withLineFeed(const CStringUtf8& text) {
    const std::string s = text.c_str();
    return !s.empty() && s.back() == '\n' ? text : text + "\n";
}

}  // namespace

// Gathers the figures of one moment into a plain value, so the amount calculations that take it
// need no access to the game state.
CStakeFacts stakeFactsOf(const gui::CGameDataHelper& helper,
                         const gui::CGameOptionsHolder& options) {
    CStakeFacts f;
    const CClientGameState& state = helper.drawingZevazState();
    const CTableInfoPermanent& table = helper.tableInfo;
    // The client index can lie outside the seats, and reading the seat then would be invalid;
    // ownBet and stack keep their initial values in that case.
    if (state.clientIdx < state.seats.size()) {
        f.ownBet = state.clientSeat().bet;
        f.stack = state.clientSeat().stack;
    }
    f.call = state.callFunds;
    f.minRaise = state.minRaiseFunds;
    f.maxRaise = state.maxRaiseFunds;
    f.step = state.stepFunds;
    f.betAvailable = state.availableActions.count(kActionBet) != 0;
    f.raiseAvailable = state.availableActions.count(kActionRaise) != 0;
    f.potType = table.PType;
    // With type 'P' the pot is worked back from the largest raise: a maximum of 400 with 100 to
    // call gives 300. Other types take the helper's figure for the pot after the call.
    f.pot = table.PType == 'P' ? f.maxRaise - f.call : helper.potAfterCall();
    f.highestBet = state.largestBet();
    f.anteTable = (table.tableFlags & table_flags::kAnteOnly) != 0 || table.GT == 'K';
    f.tournament = table.tour != 0;
    // A tournament's blinds rise with its levels; the table record keeps the first ones.
    f.smallBlind = f.tournament ? helper.currentSmallBlind() : table.smallBlind;
    f.bigBlind = f.tournament ? helper.currentBigBlind() : table.bigBlind;
    f.wheelStepIsBigBlind = options.option(gui::goRatesSliderWheelStepEqualBB);
    // The comparison is strict: with preflopBoardCards at 0 the first board card makes this true.
    // The size is cast to a signed type so that signed and unsigned values are not compared.
    f.postFlop = static_cast<std::int64_t>(state.desk.cards.size()) >
                 helper.gameParameters.preflopBoardCards;
    return f;
}

// ---- the container ----

CTableStakeControlsContainer::CTableStakeControlsContainer(bool ownPanel, scl::IForm* ownerForm,
                                                           const gui::CGameOptionsHolder* options,
                                                           FactsSource facts, CStakeMoney money,
                                                           scl::IEditEvents* editSink,
                                                           scl::ITrackBarEvents* sliderSink)
    : m_ownPanel(ownPanel),
      m_owner(ownerForm),
      m_options(options),
      m_facts(std::move(facts)),
      m_money(money),
      m_editSink(editSink),
      m_sliderSink(sliderSink),
      m_label(scl::IStatic::create(0)),
      m_edit(scl::IEdit::create(0, this)),
      m_slider(scl::ITrackBar::create(0, this)),
      m_plus(scl::IButton::create(0, this)),
      m_minus(scl::IButton::create(0, this)) {}

CTableStakeControlsContainer::~CTableStakeControlsContainer() = default;

// Creates only the controls whose nodes the layout has, so a skin may leave some out and the other
// methods test isCreated before using them. The texts are kept by pointer and read again when
// presets are captioned, so they must outlive the container; the panel passes itself and owns the
// container.
void CTableStakeControlsContainer::bindControls(gui::CResLoader& loader,
                                                const CStringUtf8& layoutPath,
                                                const ILocalizedTexts& texts) {
    m_texts = &texts;
    scl::IWindow* form = m_owner ? m_owner->formWindow() : nullptr;
    if (!form)
        return;
    const auto path = [&](const char* name) { return layoutPath + name; };
    if (loader.hasNode(path("/cash_edit"))) {
        loader.createEdit(form, kEditId, path("/cash_edit"), scl::kFlagHidden, {}, m_edit.get());
        m_edit->setMaxLength(13);
        setupEditValidator();
        // The amount takes digits and its point; the table's hot keys (a letter that bets, the
        // all-in key) still act while the player types in it.
        m_edit->setPassesRefusedKeys(true);
    }
    if (loader.hasNode(path("/cashlabel"))) {
        loader.createStatic(form, kLabelId, path("/cashlabel"), scl::kFlagHidden, {},
                            m_label.get());
        updateCashLabel(texts);
    }
    if (loader.hasNode(path("/cashslider"))) {
        loader.createTrackBar(form, kSliderId, path("/cashslider"), 0, m_slider.get());
        trackWindow(*m_slider).show(false);
    }
    // The numbered preset nodes, up to the first one missing; existing buttons are reused.
    std::size_t found = 0;
    // Numbering must have no gap: with nodes 1, 2 and 4 the loop stops at 3 and node 4 gets no
    // button.
    for (int i = 0; i < kMaxPresetNodes; ++i) {
        const CStringUtf8 node =
            fillPlaceholders(path("/btn_change_cash_%1"), {decimalText(i + 1)});
        if (!loader.hasNode(node))
            break;
        if (m_presets.size() <= found)
            m_presets.push_back(gui::IChangeCashButton::create(0, this));
        loader.createButton(form, kFirstPresetId + i, node, scl::kFlagHidden, {},
                            m_presets[found]->changeCashButton());
        ++found;
    }
    // Binding again to a layout with fewer presets drops the surplus buttons, so the list holds
    // just those the current layout has.
    m_presets.resize(found);
    // The plus node alone decides for both buttons; a layout that has it is expected to have the
    // minus node too.
    if (loader.hasNode(path("/btn_change_cash_plus"))) {
        loader.createButton(form, kPlusId, path("/btn_change_cash_plus"), 0,
                            texts.getString("dlg.table.btn-change-cash-plus"), m_plus.get());
        loader.createButton(form, kMinusId, path("/btn_change_cash_minus"), 0,
                            texts.getString("dlg.table.btn-change-cash-minus"), m_minus.get());
        // Auto-repeat makes a held button click again and again, so the slider keeps moving one
        // position at a time until release.
        for (scl::IButton* button : {m_plus.get(), m_minus.get()})
            if (auto* qt = qobject_cast<QAbstractButton*>(button->window().qtWidget()))
                qt->setAutoRepeat(true);
    }
}

// Big blind display accepts two decimals whatever the currency. Otherwise the currency's own
// precision applies, or whole numbers when the currency lookup fails.
void CTableStakeControlsContainer::setupEditValidator() {
    if (!m_edit->window().isCreated())
        return;
    if (m_money.bigBlindDisplay) {
        m_edit->setDoubleValidator(true, amountEditLocale(), 2);
        return;
    }
    CCurrencyInfo currency;
    CStringUtf8 unused1;
    CStringUtf8 unused2;
    const std::int32_t precision =
        callCurrencyInfoSource(currency, m_money.moneyType, unused1, unused2) ? currency.prec : 0;
    setAmountValidator(*m_edit, precision);
}

void CTableStakeControlsContainer::updateCashLabel(const ILocalizedTexts& texts) {
    if (!m_label->window().isCreated())
        return;
    if (m_money.bigBlindDisplay) {
        m_label->window().setText(texts.getString("dlg.table.cashlabel-bb"));
        return;
    }
    // The money type's display format without its placeholders: the bare sign or code.
    std::string format = moneyTypeConverter().byValue(m_money.moneyType).format.c_str();
    if (format.empty())
        format = "%1";
    // Placeholders are removed in number order, one occurrence each, until a number is missing:
    // "$%1" leaves "$", while a bare "%1" leaves nothing and the general label text is used below.
    for (int i = 1; i <= 10; ++i) {
        const std::string placeholder = "%" + std::to_string(i);
        const std::size_t at = format.find(placeholder);
        if (at == std::string::npos)
            break;
        format.erase(at, placeholder.size());
    }
    const QString bare = QString::fromStdString(format).trimmed();
    m_label->window().setText(bare.isEmpty() ? texts.getString("dlg.table.cashlabel")
                                             : cc::fromQString(bare));
}

// Reads the stored settings into the first four presets at most, even if the layout has more. The
// dirty flag is cleared first, so without options the attempt is not repeated on every update.
void CTableStakeControlsContainer::applyChangeCashSettings() {
    m_settingsDirty = false;
    if (!m_options)
        return;
    const gui::CChangeCashButtonsOptions& settings = m_options->changeCashButtons();
    for (std::size_t n = 0; n < 4 && n < m_presets.size(); ++n) {
        gui::IChangeCashButton& button = *m_presets[n];
        const std::string i = std::to_string(n + 1);
        const CStringUtf8 pre = settings.value(("ChangeCashBtn" + i + "PreKey").c_str());
        const CStringUtf8 post = settings.value(("ChangeCashBtn" + i + "PostKey").c_str());
        button.setPreFlopKey(pre);
        button.setPostFlopKey(post);
        // A stored kind the button refuses counts as none.
        const auto take = [](auto&& set, std::int32_t kind) {
            try {
                set(kind);
            } catch (const std::exception&) {
                set(0);
            }
        };
        // The multiple and percent below are read only after the types are set, because each is
        // needed just when the button accepted the matching kind. Text that is not a number gives
        // 0 in Qt's conversions.
        take([&](std::int32_t k) { button.setPreFlopType(k); }, gui::changeCashTypeFromText(pre));
        take([&](std::int32_t k) { button.setPostFlopType(k); }, gui::changeCashTypeFromText(post));
        if (button.preFlopType() == kCashBigBlinds)
            button.bigBlindMultiple =
                QString(settings.value(("ChangeCashBBValue" + i).c_str()).c_str()).toDouble();
        if (button.postFlopType() == kCashPercent)
            button.percent =
                QString(settings.value(("ChangeCashPercent" + i).c_str()).c_str()).toUInt();
    }
}

// Prefers the live source over the value fixed at construction, since the big blind can change
// while the container exists.
std::int64_t CTableStakeControlsContainer::bigBlind() const {
    return m_money.bigBlindNow ? m_money.bigBlindNow() : m_money.bigBlind;
}

// Writes an amount in the unit the edit uses. In big blind display with a big blind of 100, 250
// becomes "2.50" and 300 becomes "3", with the decimal point of the edit's locale. A big blind of
// 0 falls back to money, which avoids dividing by zero.
CStringUtf8 CTableStakeControlsContainer::editText(std::int64_t amount) const {
    const std::int64_t big = bigBlind();
    if (!m_money.bigBlindDisplay || big == 0)
        return formatMoneyEditAmount(amount, m_money.moneyType);
    QLocale locale(cc::toQString(amountEditLocale()));
    // Without this, thousands would get group separators, which do not belong in an editable
    // number.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double bigBlinds = static_cast<double>(amount) / static_cast<double>(big);
    QString text = locale.toString(bigBlinds, 'f', 2);
    // No zero fraction, as amounts in money show.
    const QString zero = QString(locale.decimalPoint()) + "00";
    if (text.endsWith(zero))
        text.chop(zero.size());
    return cc::fromQString(text);
}

// Amounts on the action button follow the table's own formatter when one was supplied, otherwise
// they look as in the edit.
CStringUtf8 CTableStakeControlsContainer::tableText(std::int64_t amount) const {
    return m_money.tableAmount ? m_money.tableAmount(amount) : editText(amount);
}

// The base is what the amount does not yet include. An amount of 150 on top of an own bet of 50 is
// passed as (150, 50) and shows 200; a value that is already a total goes in with base 0. Only the
// edit is written here, so callers bring the slider into line themselves.
void CTableStakeControlsContainer::setAmount(std::int64_t amount, std::int64_t base) {
    setEditText(editText(amount + base));
}

// Returns the typed total in minor units, own bet included. Text that does not parse counts as 0,
// the same as an edit that was not created.
std::int64_t CTableStakeControlsContainer::amountFromEdit() const {
    if (!m_edit->window().isCreated())
        return 0;
    CStringUtf8 typed;
    m_edit->window().getText(typed);
    const double value = parseEditNumber(typed).value_or(0.0);
    // Rounding matters because 2.3 times 100 is slightly below 230 in binary floating point, and
    // cutting it off would lose a unit.
    if (m_money.bigBlindDisplay)
        return roundToInt64(value * static_cast<double>(bigBlind()));
    return roundToInt64(toMinorUnits(value, m_money.moneyType));
}

void CTableStakeControlsContainer::setAmountToPotFraction(double fraction) {
    if (!m_facts)
        return;
    // The result is treated as a complete total, hence base 0; adding ownBet here would count it
    // twice.
    setAmount(potFractionTotal(m_facts(), fraction), 0);
    updateSliderFromAmount();
}

// Sets the range and returns to the first position only while the controls are hidden, so an
// update during the player's choice does not throw the slider back. The preset captions are
// refreshed in either case.
void CTableStakeControlsContainer::setupSlider(std::int64_t minimumAmount) {
    const bool hidden = m_ownPanel ? !(m_owner && m_owner->formWindow()->isVisible())
                                   : !trackWindow(*m_slider).isVisible();
    if (hidden && trackWindow(*m_slider).isCreated() && m_facts) {
        // Positions run from 1 to the count, not from 0, and they are steps rather than amounts;
        // sliderPositionToAmount translates them.
        m_slider->setMinimum(1);
        m_slider->setMaximum(sliderPositionCount(m_facts(), minimumAmount));
        m_slider->setSingleStep(1);
        m_slider->setPageStep(1);
        m_slider->setValue(1);
    }
    updateChangeCashButtons();
}

void CTableStakeControlsContainer::captionActionButton(const CStringUtf8& amountText) {
    if (!m_actionButton || !m_actionButton->window().isCreated())
        return;
    // The caption is rebuilt from the control tag each time instead of from the shown text, so
    // earlier amounts do not pile up in it.
    m_actionButton->window().setText(
        withLineFeed(m_actionButton->window().controlTag() + amountText));
}

// Carries the edit's amount over to the slider and the action button. It leaves the edit alone, so
// what the player is typing is not rewritten.
void CTableStakeControlsContainer::updateSliderFromAmount() {
    if (!m_facts || !trackWindow(*m_slider).isCreated())
        return;
    const CStakeFacts f = m_facts();
    // The edit shows the total but slider amounts leave out the own bet: a typed 200 with 50
    // already bet looks for the position of 150.
    const std::int64_t t = amountFromEdit() - f.ownBet;
    m_slider->setValue(sliderPositionForAmount(f, m_slider->minimum(), m_slider->maximum(), t));
    // The button never shows less than the lowest slider amount. With an own bet of 50 and 100 at
    // the first position, a typed 120 gives 70, which is raised to 100 and shown as 150.
    captionActionButton(
        tableText(std::max(t, sliderPositionToAmount(f, m_slider->minimum())) + f.ownBet));
}

// Moves by at most delta positions and stops at the ends: from 5 with a maximum of 7, a delta of 5
// moves 2. At an end, or with a delta of 0, the step is below 1 and nothing happens. A hidden
// slider does not move, so plus and minus have no effect then.
void CTableStakeControlsContainer::moveSlider(int delta) {
    if (!trackWindow(*m_slider).isCreated() || !trackWindow(*m_slider).isVisible())
        return;
    const int value = m_slider->value();
    const int step = delta > 0 ? std::min(delta, m_slider->maximum() - value)
                               : std::min(-delta, value - m_slider->minimum());
    if (step < 1)
        return;
    m_slider->setValue(value + (delta > 0 ? step : -step));
    // The handler is called directly so that the edit and the action button take over the new
    // position.
    onTrackBarChanged(m_slider.get(), m_slider->value());
}

// The sign of n is ignored, here and in stepSliderDown; the method alone sets the direction.
void CTableStakeControlsContainer::stepSliderUp(int n) {
    moveSlider(std::abs(n));
}

void CTableStakeControlsContainer::stepSliderDown(int n) {
    moveSlider(-std::abs(n));
}

void CTableStakeControlsContainer::showControls(bool show) {
    for (scl::IWindow* w : {&trackWindow(*m_slider), &m_label->window(), &m_edit->window(),
                            &m_plus->window(), &m_minus->window()})
        if (w->isCreated())
            w->show(show);
    // Without options the presets count as switched on. A preset of kind none stays hidden, and
    // the kind depends on the phase that updateChangeCashButtons last selected, so that update
    // belongs before showing.
    const bool presets = show && (!m_options || m_options->option(gui::goShowRatesSliderButtons));
    for (const auto& button : m_presets)
        button->changeCashButton()->window().show(presets && button->type() != kCashNone);
}

// In its own panel the form's state decides; inside the table window the edit stands for the whole
// group, as the form there is the table itself.
bool CTableStakeControlsContainer::isShown() const {
    if (m_ownPanel)
        return m_owner && !m_owner->formWindow()->isHidden();
    return m_edit->window().isCreated() && !m_edit->window().isHidden();
}

void CTableStakeControlsContainer::focusEdit() {
    if (isShown() && m_edit->window().isCreated())
        m_edit->window().setFocus();
}

bool CTableStakeControlsContainer::tableHotKeysInUse() const {
    return m_options && m_options->tableHotKeys().value("TableHotKeys_UseHotKeys") == "1";
}

void CTableStakeControlsContainer::setEditText(const CStringUtf8& text) {
    if (m_edit->window().isCreated())
        m_edit->window().setText(text);
}

// Remembers the choice under its game and round, so that hasSavedState can tell whether it still
// belongs to the current one.
void CTableStakeControlsContainer::saveState(std::uint32_t gameId, std::uint32_t roundNumber) {
    m_savedGameId = gameId;
    m_savedRound = roundNumber;
    m_savedAmount = amountFromEdit();
    m_savedPosition = trackWindow(*m_slider).isCreated() ? m_slider->value() : 0;
}

// Does not check the game or round itself; hasSavedState has to be asked first. The saved amount
// came from the edit and already includes the own bet, hence base 0. The position is set last, so
// the saved one stands.
void CTableStakeControlsContainer::restoreState() {
    setAmount(m_savedAmount, 0);
    if (trackWindow(*m_slider).isCreated())
        m_slider->setValue(m_savedPosition);
}

void CTableStakeControlsContainer::clearSavedState() {
    m_savedGameId = 0;
    m_savedRound = 0;
    m_savedAmount = 0;
    m_savedPosition = 0;
}

bool CTableStakeControlsContainer::hasSavedState(std::uint32_t gameId,
                                                 std::uint32_t roundNumber) const {
    // Game id 0 marks an empty store, so a state saved under 0 is never found.
    return m_savedGameId == gameId && m_savedRound == roundNumber && m_savedGameId != 0;
}

// Settings changes are taken over here, at the next update, rather than when they happen. All
// presets are then computed from one set of facts, so their amounts fit together.
void CTableStakeControlsContainer::updateChangeCashButtons() {
    if (m_settingsDirty)
        applyChangeCashSettings();
    if (!m_facts)
        return;
    const CStakeFacts f = m_facts();
    for (const auto& preset : m_presets) {
        gui::IChangeCashButton& button = *preset;
        // The phase must be selected before type() is read, because a button can have different
        // kinds before and after the flop.
        if (f.postFlop)
            button.switchToPostFlop();
        else
            button.switchToPreFlop();
        scl::IButton& control = *button.changeCashButton();
        const std::int32_t kind = button.type();
        if (kind == kCashNone) {
            control.window().setText({});
            continue;
        }
        const CPresetAmount a = presetAmount(f, kind, button.bigBlindMultiple, button.percent);
        control.window().setEnabled(a.enabled);
        const CStringUtf8 key = presetCaptionKey(kind, f.anteTable);
        // Before bindControls has supplied the texts, the key itself serves as the caption format.
        const CStringUtf8 format = m_texts ? m_texts->getString(key) : key;
        if (kind == kCashBigBlinds) {
            char multiple[32];
            // This format drops trailing zeros, so 3.0 reads "3" and 2.5 reads "2.5".
            std::snprintf(multiple, sizeof multiple, "%0.13g", button.bigBlindMultiple);
            control.window().setText(fillPlaceholders(format, {multiple, decimalText(a.amount)}));
        } else if (kind == kCashPercent) {
            control.window().setText(fillPlaceholders(
                format,
                {decimalText(std::min(button.percent, kMaxPotPercent)), decimalText(a.amount)}));
        } else {
            control.window().setText(fillPlaceholders(format, {decimalText(a.amount)}));
        }
    }
}

void CTableStakeControlsContainer::onEditTextChanged(scl::IEdit* edit) {
    if (edit != m_edit.get())
        return;
    updateSliderFromAmount();
    CStringUtf8 typed;
    m_edit->window().getText(typed);
    // Must follow updateSliderFromAmount, which captions the button with an amount raised to the
    // minimum; this puts back exactly what was typed.
    captionActionButton(typed);
    if (m_editSink)
        m_editSink->onEditTextChanged(edit);
}

void CTableStakeControlsContainer::onTrackBarChanged(scl::ITrackBar* bar, int value) {
    if (bar != m_slider.get() || !m_facts)
        return;
    const CStakeFacts f = m_facts();
    // The position is read from the bar, not from the argument. With 50 already bet and a position
    // worth 150, both the edit and the action button get a total of 200.
    const std::int64_t a = sliderPositionToAmount(f, bar->value());
    setAmount(a, f.ownBet);
    captionActionButton(tableText(f.ownBet + a));
    if (m_sliderSink)
        m_sliderSink->onTrackBarChanged(bar, value);
}

void CTableStakeControlsContainer::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    if (id == kPlusId || id == kMinusId) {
        moveSlider(id == kPlusId ? 1 : -1);
        return;
    }
    // Presets are recognised by their control's address, not by id, so a click from any other
    // button ends here.
    const auto it = std::find_if(m_presets.begin(), m_presets.end(),
                                 [&](const auto& p) { return p->changeCashButton() == button; });
    if (it == m_presets.end() || !m_facts)
        return;
    const gui::IChangeCashButton& preset = **it;
    const CStakeFacts f = m_facts();
    switch (preset.type()) {
        case kCashNone:
            return;
        case kCashMin:
            setAmount(stakeMinimum(f), f.ownBet);
            break;
        case kCashPot:
            setAmountToPotFraction(1.0);
            break;
        case kCashAllIn:
            setAmount(std::min(f.maxRaise, f.stack), f.ownBet);
            break;
        case kCashBigBlinds:
            // The multiple gives the total, so ownBet is not added: 3 times a big blind of 100 is
            // 300 even with 50 already bet. The cast drops fractions, so 2.5 times 25 gives 62.
            setAmount(static_cast<std::int64_t>(static_cast<double>(f.bigBlind) *
                                                preset.bigBlindMultiple),
                      0);
            break;
        default:
            setAmountToPotFraction(presetPotFraction(preset.type(), preset.percent));
            break;
    }
    // setAmount changed only the edit, so the slider and action button are brought into line here
    // for the branches that do not do it themselves.
    updateSliderFromAmount();
}

// ---- the panel ----

CTableStakeControlsPanel::CTableStakeControlsPanel(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump, bool ownPanel,
                                                   scl::IForm* tableWindow, std::uint32_t tableId,
                                                   const gui::CGameOptionsHolder* options,
                                                   CTableStakeControlsContainer::FactsSource facts,
                                                   CStakeMoney money, Confirm confirm)
    : CTableSkinned(dataModel, pump, nullptr, false),
      m_tableId(tableId),
      m_confirm(std::move(confirm)),
      m_textBackground(scl::IStatic::create(kind())),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    // The table window receives edit and slider events only if it implements these interfaces.
    // Otherwise the casts give null, which the container checks before forwarding.
    auto* editSink = dynamic_cast<scl::IEditEvents*>(tableWindow);
    auto* sliderSink = dynamic_cast<scl::ITrackBarEvents*>(tableWindow);
    m_container = std::make_unique<CTableStakeControlsContainer>(
        ownPanel, ownPanel ? static_cast<scl::IForm*>(this) : tableWindow, options,
        std::move(facts), money, editSink, sliderSink);
}

CTableStakeControlsPanel::~CTableStakeControlsPanel() = default;

// Picks the vertical layout only when orientation is 1 and the skin has that node. The base path
// is returned even if its node is missing, so a caller that cares must read hasBase; both output
// pointers may be null.
CStringUtf8 CTableStakeControlsPanel::layoutPathFor(const gui::CResLoader& loader, int orientation,
                                                    bool* hasBase, bool* hasVertical) {
    const CStringUtf8 base = "/stake_controls";
    const bool vertical = loader.hasNode(base + "_vertical");
    if (hasBase)
        *hasBase = loader.hasNode(base);
    if (hasVertical)
        *hasVertical = vertical;
    return orientation == 1 && vertical ? base + "_vertical" : base;
}

CStringUtf8 CTableStakeControlsPanel::getLayoutPath() const {
    return layoutPathFor(getResLoader(), orientation(), nullptr, nullptr);
}

CStringUtf8 CTableStakeControlsPanel::getCaption() const {
    return getString("dlg.stake-controls.caption");
}

void CTableStakeControlsPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/st_text_bg")))
        loader.createStatic(this, -1, nodePath("/st_text_bg"), 0, {}, m_textBackground.get());
    // The container gets the same layout path as the panel, so its controls come from the variant
    // that fits the orientation.
    m_container->bindControls(loader, getLayoutPath(), *this);
    if (loader.hasNode(nodePath("/btn_ok")))
        loader.createButton(this, -1, nodePath("/btn_ok"), 3, {}, m_ok.get());
    if (loader.hasNode(nodePath("/btn_cancel")))
        loader.createButton(this, -1, nodePath("/btn_cancel"), 3,
                            getString("common-string.button.cancel"), m_cancel.get());
}

// The pending action is dropped even when the panel is already hidden, so code that still needs it
// must use it before calling this.
void CTableStakeControlsPanel::closeIfShown() {
    m_pendingAction = 0;
    if (isCreated() && !isHidden())
        closeForm(0);
}

void CTableStakeControlsPanel::showForAction(std::int32_t action) {
    // Action and button text are stored before the check for a created window, so the action is
    // kept even if nothing can be shown yet.
    m_pendingAction = action;
    if (m_ok->window().isCreated())
        m_ok->window().setText(getString(action == kActionRaise ? "dlg.stake-controls.button.raise"
                                                                : "dlg.stake-controls.button.bet"));
    if (!isCreated())
        return;
    raise();
    // A panel that is already open is only brought to the front; its focus and the selection in
    // the edit stay as the player left them.
    if (isHidden()) {
        showPanel();
        // With the table hot keys the table keeps the keys: in the edit they went into the
        // amount, and the box stood deaf to them.
        if (!m_container->tableHotKeysInUse())
            m_container->focusEdit();
        // With the old amount selected, the first typed digit replaces it.
        m_container->edit().selectAll();
    }
}

void CTableStakeControlsPanel::hideStakeControls() {
    closeIfShown();
}

void CTableStakeControlsPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_ok.get()) {
        // The callback runs first because closing resets the pending action to 0. If it returns
        // false, the panel stays open with its action, and the player can change the amount.
        if (m_confirm && m_confirm(m_pendingAction))
            closeIfShown();
    } else if (button == m_cancel.get()) {
        closeIfShown();
    }
}

bool CTableStakeControlsPanel::onKeyPressed(int key, int modifiers) {
    // Return or Enter alone confirms; with any modifier the key goes on.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & kModifiers) == 0 &&
        m_confirm && m_confirm(m_pendingAction)) {
        hideStakeControls();
        return true;
    }
    // Also reached when the confirm callback refuses, so the base class then gets the Return key
    // and the panel stays open.
    return CWidgetZevazPanel::onKeyPressed(key, modifiers);
}

void CTableStakeControlsPanel::onMousePress(const scl::CPoint& point, bool /*left*/,
                                            bool /*right*/) {
    // A skin without the background has no "beside" to press on.
    const scl::IWindow& background = m_textBackground->window();
    if (background.isCreated() && !background.getFrameRect().toRect().contains(point.x, point.y))
        closeIfShown();
}

void CTableStakeControlsPanel::onNotification(const cdm::CNotification* notification) {
    // A current player id of 0 after an authorization update means nobody is logged in, so an
    // unfinished stake must not stay open. The base class gets the notification either way.
    if (notification && notification->kind() == cdm::ntAuthorizationStateUpdated && modelBasics() &&
        modelBasics()->currentPlayerId() == 0 && isCreated() && !isHidden())
        closeIfShown();
    CWidgetZevazPanel::onNotification(notification);
}

}  // namespace Zevaz::forms
