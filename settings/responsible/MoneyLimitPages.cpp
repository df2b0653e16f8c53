/*
 * Lets the player choose money limits on three dialog pages and turns the choices into requests to
 * CPlayerLimits. Each page copies the held limits into its own fields in the constructor, and
 * clicks and typing then change those fields. After a change the page calls refreshParentDialog(),
 * so that the dialog asks isChanged() again. apply() first runs the base class's apply(), which
 * reads the controls through updateData(true), and then hands the fields to the setters; it
 * returns -1 for refused input, otherwise the number of requests sent. Amounts are doubles in
 * whole units while edited, and integers in minor units when compared or sent.
 */
#include "settings/responsible/MoneyLimitPages.h"

#include <QLocale>
#include <QString>
#include <cmath>

#include "app/manager/PlayerLimits.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "protocol/records/BalanceRecords.h"
#include "protocol/records/Currency.h"
#include "settings/SettingsControls.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Currency code passed to the conversions and the formatter here, so edits, comparisons and
// requests agree on the size of a minor unit.
constexpr std::int32_t kRealMoney = 'R';
// Beyond 2^53 minor units a double no longer holds every cent.
constexpr double kMaxMinorUnits = 9007199254740992.0;

// An empty locale name falls back to English. Group separators are neither written nor accepted:
// in English "1,000" is refused instead of being read as 1000, and 1234.5 is written "1234.50",
// which reads back unchanged.
QLocale numberLocale(const CStringUtf8& locale) {
    QLocale l(locale.isEmpty() ? QStringLiteral("en") : QString::fromUtf8(locale.c_str()));
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

// The same locale must serve the validator, the reading and the writing of an edit. With different
// ones, a decimal comma that the validator lets through could be refused on reading.
CStringUtf8 editLocale() {
    return globalStrings().currentQualifier();
}

CStringUtf8 fundsText(std::int64_t amount) {
    return formatFunds(amount, kRealMoney, true, true, false);
}

}  // namespace

// On refusal the caller's amount keeps its old value, so a page never holds a half-read number.
// Text is trimmed first, so blanks alone count as empty and give 0.
bool readLimitAmount(const CStringUtf8& text, const CStringUtf8& locale, double& amount) {
    const QString typed = QString::fromUtf8(text.c_str()).trimmed();
    if (typed.isEmpty()) {
        amount = 0.0;
        return true;
    }
    bool ok = false;
    const double read = numberLocale(locale).toDouble(typed, &ok);
    if (!ok || !std::isfinite(read) || read < 0.0 ||
        toMinorUnits(read, kRealMoney) > kMaxMinorUnits)
        return false;
    amount = read;
    return true;
}

CStringUtf8 limitAmountText(double amount, const CStringUtf8& locale) {
    return numberLocale(locale).toString(amount, 'f', 2).toUtf8().constData();
}

// Many decimal fractions have no exact double, so the product can land just below a whole number.
// Rounding keeps such an amount from losing one minor unit, which would also make an untouched
// limit look changed in isChanged().
std::int64_t limitMinorUnits(double amount) {
    return roundToInt64(toMinorUnits(amount, kRealMoney));
}

// ---- cash tables ---------------------------------------------------------------------------

CCashTableLimitPanel::CCashTableLimitPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                                           const CStringUtf8& layoutPath)
    : CResponsibleGamingDialogPage(limits, owner, layoutPath),
      m_check(scl::ICheckBox::create(kind(), this)),
      m_caption(scl::IStatic::create(kind())),
      m_list(scl::IComboBox::create(kind(), this)) {
    // An inactive limit is folded into 0 whatever amount is stored beside it, so m_limit alone
    // tells both whether there is a limit and how high it is.
    const CPlayerLimitsInfo& held = limits.playerLimits();
    m_limit = held.lowBetLimitNLPLActive ? held.lowBetLimitNLPLAmount : 0;
}

CCashTableLimitPanel::~CCashTableLimitPanel() = default;

void CCashTableLimitPanel::createControls() {
    CResponsibleGamingDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 prefix = textKeyPrefix();
    loader.createCheckBox(this, -1, nodePath("/chk-limit"), 0, getString(prefix + "chk-limit"),
                          m_check.get());
    loader.createStatic(this, -1, nodePath("/lbl-limit-cap"), 0,
                        getString(prefix + "lbl-limit-cap"), m_caption.get());
    loader.createComboBox(this, -1, nodePath("/cmb-limit"), 0, m_list.get());
    // A layout rebuild comes through here again with the same list object, so old rows must go
    // before the new ones are added.
    m_list->clear();
    m_list->addItem(getString(prefix + "list.all"), 0);
    int selected = 0;
    std::vector<std::int64_t> lowBets;
    // Without a model the list holds just the "all" row, whose value 0 stands for no limit.
    if (const cdm::IDataModelBasics* model = modelBasics())
        lowBets = model->clientConfig().get(&CMiniConfigValues::TableAllowedLowBets);
    for (std::size_t i = 0; i < lowBets.size(); ++i) {
        const std::int64_t v = lowBets[i];
        // The row shows the small blind, its double and the small blind again, while its data is
        // the small blind itself. An allowed low bet of 50 gives the texts for 50, 100 and 50, and
        // the value 50.
        m_list->addItem(
            getStringWithArgs3(prefix + "list.item", fundsText(v), fundsText(2 * v), fundsText(v)),
            v);
        // Row 0 is the "all" row, so the bet at position i sits in row i + 1: a match at i = 2
        // selects row 3. The test on selected keeps the first match if a value occurs twice.
        if (m_limit > 0 && selected == 0 && v == m_limit)
            selected = static_cast<int>(i) + 1;
    }
    m_list->setCurrentIndex(selected);
    m_check->setChecked(m_limit > 0, false);
}

// The caption and the list can be used only while the box is ticked. The box's own window is
// checked first, since its state is read from the control.
void CCashTableLimitPanel::refresh() {
    CResponsibleGamingDialogPage::refresh();
    if (!isCreated())
        return;
    const bool on = m_check->window().isCreated() && m_check->isChecked();
    enableIfCreated(m_caption->window(), on);
    enableIfCreated(*m_list->comboWindow(), on);
}

// m_limit is rebuilt from the controls: unticking gives 0, ticking takes the value of the selected
// row, and no selection (a negative index) leaves 0. The list keeps its row while the box is off,
// so ticking again brings the same limit back.
void CCashTableLimitPanel::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    m_limit = 0;
    const int index = m_list->currentIndex();
    if (m_check->isChecked() && index >= 0)
        m_limit = std::max<std::int64_t>(0, m_list->itemData(index));
    refresh();
    refreshParentDialog();
}

// The page's own refresh() isn't needed, because what is enabled depends on the check box and not
// on the row.
void CCashTableLimitPanel::onComboSelChanged(scl::IComboBox* /*combo*/, int index) {
    m_limit = index < 0 ? 0 : std::max<std::int64_t>(0, m_list->itemData(index));
    refreshParentDialog();
}

// Compares with what CPlayerLimits holds at the moment of the call, not with the constructor's
// copy. With 200 held and 500 chosen, both are active but the amounts differ, so the page counts
// as changed.
bool CCashTableLimitPanel::isChanged() const {
    const CPlayerLimitsInfo& held = m_limits.playerLimits();
    const std::int64_t heldAmount = held.lowBetLimitNLPLActive ? held.lowBetLimitNLPLAmount : 0;
    return !((m_limit > 0) == held.lowBetLimitNLPLActive && m_limit == heldAmount);
}

// The 1 is added to the replies that the dialog's send() waits for, so it must be returned only
// when the setter reports a request as sent.
int CCashTableLimitPanel::apply() {
    if (CResponsibleGamingDialogPage::apply() < 0)
        return -1;
    return m_limits.setLowBetLimitNLPL(m_limit > 0, m_limit, requesterId()) ? 1 : 0;
}

// ---- tournament buy-ins --------------------------------------------------------------------

namespace {

struct CTournamentBoxDef {
    int id;
    const char* path;
    const char* key;
    std::uint32_t style;  // 0x2000 starts an exclusive group, 0x100 continues it
};
// The row number is also the index into m_boxes, and updateData() and refresh() address the boxes
// by fixed index. A new or moved row needs both of them changed as well.
const CTournamentBoxDef kTournamentBoxes[6] = {
    {CTournamentBuyInLimitPanel::kScheduledNoLimit, "/chk-scheduled-no-limit",
     "chk-scheduled-no-limit", 0x2000},
    {CTournamentBuyInLimitPanel::kScheduledSetLimit, "/chk-scheduled-set-limit",
     "chk-scheduled-set-limit", 0x100},
    {CTournamentBuyInLimitPanel::kScheduledBan, "/chk-scheduled-ban", "chk-scheduled-ban", 0x100},
    {CTournamentBuyInLimitPanel::kSngNoLimit, "/chk-sng-no-limit", "chk-sng-no-limit", 0x2000},
    {CTournamentBuyInLimitPanel::kSngSetLimit, "/chk-sng-set-limit", "chk-sng-set-limit", 0x100},
    {CTournamentBuyInLimitPanel::kSngBan, "/chk-sng-ban", "chk-sng-ban", 0x100},
};

}  // namespace

CTournamentBuyInLimitPanel::CTournamentBuyInLimitPanel(cc::CPlayerLimits& limits,
                                                       gui::IZevazDialog& owner,
                                                       const CStringUtf8& layoutPath)
    : CResponsibleGamingDialogPage(limits, owner, layoutPath),
      m_limit(scl::ICheckBox::create(kind(), this)),
      m_scheduledLabel(scl::IStatic::create(kind())),
      m_sngLabel(scl::IStatic::create(kind())),
      m_scheduledValue(scl::IEdit::create(kind(), this)),
      m_sngValue(scl::IEdit::create(kind(), this)) {
    for (auto& b : m_boxes)
        b = scl::ICheckBox::create(kind(), this);
    const CPlayerLimitsInfo& held = limits.playerLimits();
    // An inactive limit leaves the side at its default, no limit. An active one becomes an amount
    // or a ban: a held amount of 0 gives limit 0.0, which is below 0.01, so ban is set. Exactly
    // one of the three flags is true afterwards.
    const auto fill = [](CSide& side, bool active, std::int64_t amount) {
        if (!active)
            return;
        side.noLimit = false;
        side.limit = fromMinorUnits(static_cast<double>(amount), kRealMoney);
        side.setLimit = side.limit >= 0.01;
        side.ban = !side.setLimit;
    };
    fill(m_scheduled, held.mttBuyinLimitActive, held.mttBuyinLimitAmount);
    fill(m_sng, held.sngBuyinLimitActive, held.sngBuyinLimitAmount);
    // The main box starts ticked when at least one side has a limit or a ban.
    m_limitEnabled = !(m_scheduled.noLimit && m_sng.noLimit);
}

CTournamentBuyInLimitPanel::~CTournamentBuyInLimitPanel() = default;

// An id outside the table yields the main limit box, so the returned reference is valid for any
// id.
scl::ICheckBox& CTournamentBuyInLimitPanel::checkBox(int id) {
    if (id == kLimit)
        return *m_limit;
    for (std::size_t i = 0; i < 6; ++i)
        if (kTournamentBoxes[i].id == id)
            return *m_boxes[i];
    return *m_limit;
}

// Answers from the page's fields, not from the controls, so it reflects the last updateData(true)
// or the held limits if there has been none.
bool CTournamentBuyInLimitPanel::flag(int id) const {
    switch (id) {
        case kLimit:
            return m_limitEnabled;
        case kScheduledNoLimit:
            return m_scheduled.noLimit;
        case kScheduledSetLimit:
            return m_scheduled.setLimit;
        case kScheduledBan:
            return m_scheduled.ban;
        case kSngNoLimit:
            return m_sng.noLimit;
        case kSngSetLimit:
            return m_sng.setLimit;
        case kSngBan:
            return m_sng.ban;
        default:
            return false;
    }
}

void CTournamentBuyInLimitPanel::createControls() {
    CResponsibleGamingDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 prefix = textKeyPrefix();
    loader.createCheckBox(this, kLimit, nodePath("/chk-limit"), 0, getString(prefix + "chk-limit"),
                          m_limit.get());
    loader.createStatic(this, -1, nodePath("/lbl-scheduled-limit"), 0,
                        getString(prefix + "lbl-scheduled-limit"), m_scheduledLabel.get());
    loader.createStatic(this, -1, nodePath("/lbl-sng-limit"), 0,
                        getString(prefix + "lbl-sng-limit"), m_sngLabel.get());
    const CStringUtf8 locale = editLocale();
    for (std::size_t i = 0; i < 6; ++i) {
        const CTournamentBoxDef& def = kTournamentBoxes[i];
        loader.createCheckBox(this, def.id, nodePath(def.path), def.style,
                              getString(prefix + def.key), m_boxes[i].get());
        // Each amount edit follows its set-limit button, in the order of the skin's tabbing.
        if (def.id == kScheduledSetLimit || def.id == kSngSetLimit) {
            const bool scheduled = def.id == kScheduledSetLimit;
            scl::IEdit& value = scheduled ? *m_scheduledValue : *m_sngValue;
            loader.createEdit(
                this, scheduled ? kScheduledValue : kSngValue,
                nodePath(scheduled ? "/edt-scheduled-limit-value" : "/edt-sng-limit-value"), 0, {},
                &value);
            value.setDoubleValidator(true, locale, 2);
        }
    }
}

// With save false the fields go to the controls, with save true the controls go to the fields.
// False is returned when the page isn't created or when an amount can't be read; the base apply()
// turns that into -1.
bool CTournamentBuyInLimitPanel::updateData(bool save) {
    if (!isCreated())
        return false;
    const CStringUtf8 locale = editLocale();
    // flags and boxes run in parallel: entry i of one belongs to entry i of the other, with the
    // main box first and then the table's order.
    bool* flags[7] = {&m_limitEnabled,  &m_scheduled.noLimit, &m_scheduled.setLimit,
                      &m_scheduled.ban, &m_sng.noLimit,       &m_sng.setLimit,
                      &m_sng.ban};
    scl::ICheckBox* boxes[7] = {m_limit.get(),    m_boxes[0].get(), m_boxes[1].get(),
                                m_boxes[2].get(), m_boxes[3].get(), m_boxes[4].get(),
                                m_boxes[5].get()};
    if (!save) {
        for (int i = 0; i < 7; ++i)
            if (boxes[i]->window().isCreated())
                boxes[i]->setChecked(*flags[i], false);
        m_scheduledValue->window().setText(limitAmountText(m_scheduled.limit, locale));
        m_sngValue->window().setText(limitAmountText(m_sng.limit, locale));
        return true;
    }
    // The flags are read before the amounts, because they decide below which amounts need reading.
    for (int i = 0; i < 7; ++i)
        if (boxes[i]->window().isCreated())
            *flags[i] = boxes[i]->isChecked();
    // The members are references, so writing s.side.limit in the loop changes m_scheduled or m_sng
    // directly, even though s is const.
    const struct {
        CSide& side;
        scl::IEdit& edit;
        int id;
    } sides[] = {{m_scheduled, *m_scheduledValue, kScheduledValue},
                 {m_sng, *m_sngValue, kSngValue}};
    for (const auto& s : sides) {
        // An amount that doesn't apply is not checked, so leftover text in a hidden edit can't
        // block the page. The side keeps the amount it last read.
        if (!m_limitEnabled || !s.side.setLimit)
            continue;
        // The first bad amount ends the reading: if the scheduled one is refused, the sit-and-go
        // one is not looked at. The flags have already been taken over by then.
        if (!readLimitAmount(s.edit.window().text(), locale, s.side.limit)) {
            box(EResponsibleGamingBox::badValue,
                getString("error-message.dialog-data.incorrect-value-entered"), s.id);
            return false;
        }
    }
    return true;
}

void CTournamentBuyInLimitPanel::refresh() {
    CResponsibleGamingDialogPage::refresh();
    if (!isCreated())
        return;
    // Two conditions work together: an edit is visible while its side is on "set limit", and
    // usable while the main box is ticked as well.
    m_scheduledValue->window().show(m_scheduled.setLimit);
    m_sngValue->window().show(m_sng.setLimit);
    for (scl::IWindow* w :
         {&m_boxes[1]->window(), &m_boxes[2]->window(), &m_boxes[4]->window(),
          &m_boxes[5]->window(), &m_scheduledValue->window(), &m_sngValue->window()})
        enableIfCreated(*w, m_limitEnabled);
}

// The controls are read first, since the decision below rests on the new flags. With the main box
// off, updateData(true) skips the edits, so the amounts are those read before the click.
void CTournamentBuyInLimitPanel::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    if (!isCreated())
        return;
    updateData(true);
    if (!m_limitEnabled && !(m_scheduled.noLimit && m_sng.noLimit)) {
        // Switching the limit off means no limit on either side.
        m_scheduled = CSide{true, false, false, m_scheduled.limit};
        // The amounts survive the reset: a side set to 20.00 becomes no limit but keeps 20.00, and
        // choosing "set limit" again shows that amount. updateData(false) then brings the buttons
        // in line with the fields.
        m_sng = CSide{true, false, false, m_sng.limit};
        updateData(false);
    }
    refresh();
    refreshParentDialog();
}

// Takes the text over at once, because isChanged() looks at the fields and would otherwise judge
// the previous amount.
void CTournamentBuyInLimitPanel::onEditTextChanged(scl::IEdit* /*edit*/) {
    if (!isCreated())
        return;
    updateData(true);
    refresh();
    refreshParentDialog();
}

// Amounts are compared as integers in minor units, so tiny differences between doubles don't
// count. A ban is a change only if a positive amount is held, since a held 0 already is a ban. A
// side with no limit gives false here; isChanged() has dealt with it before.
bool CTournamentBuyInLimitPanel::sideChanged(const CSide& side, std::int64_t heldAmount) const {
    if (side.setLimit && limitMinorUnits(side.limit) != heldAmount)
        return true;
    return side.ban && heldAmount > 0;
}

bool CTournamentBuyInLimitPanel::isChanged() const {
    const CPlayerLimitsInfo& held = m_limits.playerLimits();
    // The right-hand side means "this side wants no limit", so equality with "active" is a
    // mismatch. A held limit with "no limit" chosen gives true == true, and so does no held limit
    // with an amount chosen, as false == false.
    if (held.mttBuyinLimitActive == (m_scheduled.noLimit || !m_limitEnabled))
        return true;
    if (held.sngBuyinLimitActive == (m_sng.noLimit || !m_limitEnabled))
        return true;
    // Here both sides agree with the server on being active or not. With the main box off neither
    // is active, so there are no amounts to compare.
    if (!m_limitEnabled)
        return false;
    return sideChanged(m_scheduled, held.mttBuyinLimitAmount) ||
           sideChanged(m_sng, held.sngBuyinLimitAmount);
}

// Turns a side into the pair the setters take: no limit is (false, 0), a ban is (true, 0) and an
// amount is (true, minor units).
int CTournamentBuyInLimitPanel::applySide(const CSide& side, bool scheduled) {
    const bool active = m_limitEnabled && !side.noLimit;
    // An active limit with the ban button sends 0.
    const std::int64_t amount = active && side.setLimit ? limitMinorUnits(side.limit) : 0;
    const bool sent = scheduled ? m_limits.setMttBuyinLimit(active, amount, requesterId())
                                : m_limits.setSngBuyinLimit(active, amount, requesterId());
    return sent ? 1 : 0;
}

// Both sides are handed over even when just one of them changed, so the result is between 0 and 2
// requests.
int CTournamentBuyInLimitPanel::apply() {
    if (CResponsibleGamingDialogPage::apply() < 0)
        return -1;
    return applySide(m_scheduled, true) + applySide(m_sng, false);
}

// ---- deposits ------------------------------------------------------------------------------

CDepositLimitPanel::CDepositLimitPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                                       const CStringUtf8& layoutPath)
    : CResponsibleGamingDialogPage(limits, owner, layoutPath),
      m_ban(scl::ICheckBox::create(kind(), this)),
      m_currentLabel(scl::IStatic::create(kind())),
      m_currentValue(scl::IStatic::create(kind())),
      m_newLabel(scl::IStatic::create(kind())),
      m_newLimitEdit(scl::IEdit::create(kind(), this)) {
    // textKeyPrefix() is virtual, but in this constructor's body the call already reaches this
    // class's own version, so the right key is built. The base constructor couldn't do the same.
    // The three branches are no limit, a ban (active with 0 or less) and an amount.
    const CPlayerLimitsInfo& held = limits.playerLimits();
    if (!held.weeklyDepositLimitActive) {
        m_currentLimitText = getString(textKeyPrefix() + "lbl-current-limit-val-none");
    } else if (held.weeklyDepositLimitAmount <= 0) {
        m_depositBan = true;
        m_currentLimitText = getString(textKeyPrefix() + "lbl-current-limit-val-ban");
    } else {
        m_newLimit = fromMinorUnits(static_cast<double>(held.weeklyDepositLimitAmount), kRealMoney);
        m_currentLimitText = fundsText(held.weeklyDepositLimitAmount);
    }
}

CDepositLimitPanel::~CDepositLimitPanel() = default;

void CDepositLimitPanel::createControls() {
    CResponsibleGamingDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 prefix = textKeyPrefix();
    loader.createStatic(this, -1, nodePath("/lbl-current-limit"), 0,
                        getString(prefix + "lbl-current-limit"), m_currentLabel.get());
    loader.createStatic(this, kCurrentLimit, nodePath("/lbl-current-limit-value"), 0, {},
                        m_currentValue.get());
    loader.createStatic(this, -1, nodePath("/lbl-new-limit"), 0,
                        getString(prefix + "lbl-new-limit"), m_newLabel.get());
    loader.createEdit(this, kNewLimit, nodePath("/edt-new-limit-value"), 0, {},
                      m_newLimitEdit.get());
    m_newLimitEdit->setDoubleValidator(true, editLocale(), 2);
    loader.createCheckBox(this, kBan, nodePath("/chk-limit"), 0, getString(prefix + "chk-limit"),
                          m_ban.get());
}

// While the ban is ticked the edit is not read, so unreadable text there doesn't stop the player
// from sending a ban. Once the ban is unticked the text is read again, and an empty one gives 0,
// meaning no limit.
bool CDepositLimitPanel::updateData(bool save) {
    if (!isCreated())
        return false;
    const CStringUtf8 locale = editLocale();
    if (!save) {
        m_currentValue->window().setText(m_currentLimitText);
        m_ban->setChecked(m_depositBan, false);
        // No limit is an empty amount, as the page's words ask for it, not a limit of 0.00.
        m_newLimitEdit->window().setText(m_newLimit > 0 ? limitAmountText(m_newLimit, locale)
                                                        : CStringUtf8());
        return true;
    }
    m_depositBan = m_ban->isChecked();
    if (m_depositBan)
        return true;
    if (!readLimitAmount(m_newLimitEdit->window().text(), locale, m_newLimit)) {
        box(EResponsibleGamingBox::badValue,
            getString("error-message.dialog-data.incorrect-value-entered"), kNewLimit);
        return false;
    }
    return true;
}

// The new amount has no effect under a ban, so its edit is disabled meanwhile.
void CDepositLimitPanel::refresh() {
    CResponsibleGamingDialogPage::refresh();
    if (isCreated())
        enableIfCreated(m_newLimitEdit->window(), !m_depositBan);
}

void CDepositLimitPanel::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    if (!isCreated())
        return;
    updateData(true);
    refresh();
    refreshParentDialog();
}

// Typing and ticking need the same steps, and the handler doesn't use its argument, so null can be
// passed.
void CDepositLimitPanel::onEditTextChanged(scl::IEdit* /*edit*/) {
    onCheckBoxClicked(nullptr);
}

// First compares whether there is to be a limit at all, then its kind or size. With 5000 held and
// the ban ticked, both are active and the held amount is above 0, so the page is changed; with a
// ban held already, it is not.
bool CDepositLimitPanel::isChanged() const {
    const CPlayerLimitsInfo& held = m_limits.playerLimits();
    const std::int64_t v = limitMinorUnits(m_newLimit);
    const bool wanted = m_depositBan || v > 0;
    if (wanted != held.weeklyDepositLimitActive)
        return true;
    if (!wanted)
        return false;
    return m_depositBan ? held.weeklyDepositLimitAmount > 0 : v != held.weeklyDepositLimitAmount;
}

// Three outcomes reach the setter: a ban as (true, 0), no limit as (false, 0) and an amount as
// (true, v). An amount that rounds to 0 counts as no limit, as it does in isChanged(), and not as
// a ban.
int CDepositLimitPanel::apply() {
    if (CResponsibleGamingDialogPage::apply() < 0)
        return -1;
    bool sent;
    if (m_depositBan) {
        sent = m_limits.setWeeklyDepositLimit(true, 0, requesterId());
    } else {
        const std::int64_t v = limitMinorUnits(m_newLimit);
        sent = v <= 0 ? m_limits.setWeeklyDepositLimit(false, 0, requesterId())
                      : m_limits.setWeeklyDepositLimit(true, v, requesterId());
    }
    return sent ? 1 : 0;
}

}  // namespace Zevaz::forms
