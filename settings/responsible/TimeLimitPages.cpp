/*
 * Two pages work on the player's time limits: one asks for a self-exclusion, the other sets the
 * session length. Each copies the held limit into a member when constructed, fills its drop-down
 * list in createControls, and lets the box and list handlers update that member. isChanged
 * compares the member with what the limits object holds now, so an edit that is undone counts as
 * no change. apply then submits the member: the exclusion goes out as a request whose reply is
 * awaited, while the session change is answered at once by a return code.
 */
#include "settings/responsible/TimeLimitPages.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

#include "app/manager/PlayerLimits.h"
#include "base/system/DateTime.h"
#include "config/strings/GlobalStrings.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/BalanceRecords.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kDay = 86400;
constexpr std::int32_t kWeek = 604800;
// Both a threshold and a divisor: a choice of at least this many seconds is divided by it to get a
// month count, and its real length is then taken from the calendar.
constexpr std::int32_t kMonthUnit = 2592000;  // entries from here on count calendar months
// Self-exclusion choices: none, a day, one and two weeks, one and three months.
constexpr std::int32_t kRestrictionChoices[6] = {0,         kDay,       kWeek,
                                                 2 * kWeek, kMonthUnit, 3 * kMonthUnit};
// In seconds: none, then one, two, three and six hours. The position in the array is also the
// number in the item's text key.
constexpr std::int32_t kSessionChoices[5] = {0, 3600, 7200, 10800, 21600};

// Length in seconds of the exclusion held, 0 when none is active. The result comes from the two
// dates, so a monthly exclusion gives its actual number of days.
std::int32_t heldRestrictionPeriod(const CPlayerLimitsInfo& held) {
    if (!held.selfExcludeActive)
        return 0;
    try {
        return timeDiff(held.selfExcludeEndDate, held.selfExcludeStartDate);
    } catch (const std::exception&) {
        return -1;  // unreadable dates from the server: no choice matches
    }
}

// Skips a window that is null or not yet created, so a refresh may run before the controls exist.
void enable(scl::IWindow* window, bool on) {
    if (window && window->isCreated())
        window->setEnabled(on);
}

}  // namespace

// The date is read from characters 0 to 9 and the time from 11 to 18; the separator between them
// is not checked. For example, three months from 2023-03-15 end on 2023-06-15, which is 92 days or
// 7948800 seconds. Working in UTC keeps clock changes out of the difference.
std::int32_t calendarMonthsSeconds(const CStringUtf8& from, int months) {
    const QString text = QString::fromUtf8(from.c_str());
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    const QDateTime start = date.isValid() && time.isValid() && from != zeroDateTime()
                                ? QDateTime(date, time, Qt::UTC)
                                : QDateTime::currentDateTimeUtc();
    // Calendar months: Jan 31 and one month is Feb 28 or 29.
    return static_cast<std::int32_t>(start.secsTo(start.addMonths(months)));
}

// ---- self-exclusion ------------------------------------------------------------------------

CSelfRestrictionPanel::CSelfRestrictionPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                                             const CStringUtf8& layoutPath)
    : CResponsibleGamingDialogPage(limits, owner, layoutPath),
      m_check(scl::ICheckBox::create(kind(), this)),
      m_list(scl::IComboBox::create(kind(), this)),
      m_warning(scl::IStatic::create(kind())) {
    const CPlayerLimitsInfo& held = limits.playerLimits();
    // May be -1 here when the dates cannot be read; apply refuses such a period until the player
    // picks another.
    m_period = held.selfExcludeActive ? heldRestrictionPeriod(held) : 0;
    m_enabled = held.selfExcludeActive;
}

CSelfRestrictionPanel::~CSelfRestrictionPanel() = default;

std::int32_t CSelfRestrictionPanel::heldPeriod() const {
    return heldRestrictionPeriod(m_limits.playerLimits());
}

void CSelfRestrictionPanel::createControls() {
    CResponsibleGamingDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 prefix = textKeyPrefix();
    loader.createCheckBox(this, kEnabled, nodePath("/chk-limit"), 0,
                          getString(prefix + "chk-limit"), m_check.get());
    loader.createComboBox(this, -1, nodePath("/cmb-limit"), 0, m_list.get());
    // A block of lines, wrapped in its box as the page's other texts are, never cut short.
    loader.createStatic(this, -1, nodePath("/lbl-warning"), 0,
                        getString(prefix + "lbl-warning") + "\n", m_warning.get());
    const CPlayerLimitsInfo& held = m_limits.playerLimits();
    // Months are measured from the start of the held exclusion, so that the list's lengths can be
    // compared with the held one; without one they run from now.
    const CStringUtf8 reference =
        held.selfExcludeActive ? held.selfExcludeStartDate : utcNowAsString();
    m_list->clear();
    // Stays at the first entry, none, when no choice matches the held period.
    int chosen = 0;
    for (int i = 0; i < 6; ++i) {
        const std::int32_t w = kRestrictionChoices[i];
        std::int32_t period = w;
        // Days and weeks have a fixed length and must match exactly; months vary, so they are
        // matched with a tolerance below.
        if (w < kMonthUnit) {
            if (held.selfExcludeActive && w == m_period)
                chosen = i;
        } else {
            const int months = static_cast<int>(std::lround(w / double(kMonthUnit)));
            period = calendarMonthsSeconds(reference, months);
            // A week of slack absorbs differing month lengths: 30 days held against a 31-day month
            // differ by 86400 seconds and match. Two weeks held against the shortest month, 28
            // days, differ by 1209600 and do not. The subtraction is done in 64 bits so it cannot
            // overflow.
            if (held.selfExcludeActive && std::abs(std::int64_t{m_period} - period) <= kWeek)
                chosen = i;
        }
        // The item carries the calendar length, not the nominal constant, and this is the value
        // that a selection puts into m_period.
        m_list->addItem(getString(prefix + "list.item" + CStringUtf8::fromInt32(i)), period);
    }
    m_list->setCurrentIndex(chosen);
}

// Moves the tick between the box and m_enabled, in the direction given by save. Before creation it
// returns false and leaves m_enabled as the constructor set it.
bool CSelfRestrictionPanel::updateData(bool save) {
    if (!isCreated())
        return false;
    if (save)
        m_enabled = m_check->isChecked();
    else
        m_check->setChecked(m_enabled, false);
    return true;
}

void CSelfRestrictionPanel::refresh() {
    CResponsibleGamingDialogPage::refresh();
    if (!isCreated())
        return;
    enable(m_list->comboWindow(), m_enabled);
    // An active exclusion cannot be lifted from here.
    enable(&m_check->window(), !m_limits.playerLimits().selfExcludeActive);
}

void CSelfRestrictionPanel::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    // The tick must be stored first, because refresh enables the list according to m_enabled.
    updateData(true);
    refresh();
    refreshParentDialog();
}

void CSelfRestrictionPanel::onComboSelChanged(scl::IComboBox* /*combo*/, int index) {
    if (index >= 0)
        m_period = static_cast<std::int32_t>(m_list->itemData(index));
    refreshParentDialog();
}

bool CSelfRestrictionPanel::isChanged() const {
    const CPlayerLimitsInfo& held = m_limits.playerLimits();
    if (held.selfExcludeActive != m_enabled)
        return true;
    // With no exclusion held and the box clear, a period picked in the list alone is not a change.
    return held.selfExcludeActive && heldPeriod() != m_period;
}

CStringUtf8 CSelfRestrictionPanel::periodPhrase(std::int32_t seconds) const {
    const CStringUtf8 prefix = textKeyPrefix() + "confirmation.number-of-";
    CStringUtf8 key;
    std::int64_t n = 0;
    // Dividing by 28 days, the shortest month, still rounds correctly for the choices offered: 31
    // days give 1.11 and so 1 month, 92 days give 3.29 and so 3. The 21-day bound keeps two weeks
    // (1209600) out of this branch, where they would round to 1 month; they become 2 weeks, and
    // 86400 seconds become 1 day.
    const long months = std::lround(seconds / 2419200.0);
    if (seconds > 1814400 && months > 0) {
        key = prefix + "months";
        n = months;
    } else if (seconds / kWeek > 0) {
        key = prefix + "weeks";
        n = seconds / kWeek;
    } else {
        key = prefix + "days";
        n = seconds / kDay;
    }
    // The number selects the plural form of the key for the current language before it is inserted
    // in the text.
    const CStringUtf8 plural = pluralEndingKey(key, globalStrings().currentQualifier(), n);
    return getStringWithArg1(plural, CStringUtf8::fromInt64(n));
}

int CSelfRestrictionPanel::apply() {
    if (CResponsibleGamingDialogPage::apply() < 0)
        return -1;
    if (!m_enabled)
        return 0;  // an exclusion is never lifted here
    // Covers both the list's none entry and the -1 of unreadable dates.
    if (m_period <= 0) {
        box(EResponsibleGamingBox::warning, getString(textKeyPrefix() + "not-selected"));
        return -1;
    }
    const CStringUtf8 question =
        getStringWithArg1(textKeyPrefix() + "confirmation", periodPhrase(m_period));
    // Answering No counts as a refusal, so nothing is sent.
    if (!box(EResponsibleGamingBox::question, question))
        return -1;
    // The 1 announces a single reply to wait for; requesterId lets the window recognise that reply
    // as belonging to this page.
    return m_limits.setSelfExclude(m_enabled, m_period, requesterId()) ? 1 : 0;
}

// ---- session duration ----------------------------------------------------------------------

CSessionDurationLimitPanel::CSessionDurationLimitPanel(cc::CPlayerLimits& limits,
                                                       gui::IZevazDialog& owner,
                                                       const CStringUtf8& layoutPath)
    : CResponsibleGamingDialogPage(limits, owner, layoutPath),
      m_sessionLimit(limits.sessionDurationLimit()),
      m_check(scl::ICheckBox::create(kind(), this)),
      m_list(scl::IComboBox::create(kind(), this)) {}

CSessionDurationLimitPanel::~CSessionDurationLimitPanel() = default;

void CSessionDurationLimitPanel::createControls() {
    CResponsibleGamingDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 prefix = textKeyPrefix();
    loader.createCheckBox(this, -1, nodePath("/chk-limit"), 0, getString(prefix + "chk-limit"),
                          m_check.get());
    loader.createComboBox(this, -1, nodePath("/cmb-limit"), 0, m_list.get());
    m_list->clear();
    int chosen = 0;
    for (int i = 0; i < 5; ++i) {
        m_list->addItem(getString(prefix + "list.item" + CStringUtf8::fromInt32(i)),
                        kSessionChoices[i]);
        if (kSessionChoices[i] == m_sessionLimit)
            chosen = i;
    }
    // A held limit that equals none of the choices shows the first entry, while m_sessionLimit
    // keeps its value until the player changes something.
    m_list->setCurrentIndex(chosen);
    m_check->setChecked(m_sessionLimit > 0, false);
}

void CSessionDurationLimitPanel::refresh() {
    CResponsibleGamingDialogPage::refresh();
    if (isCreated())
        enable(m_list->comboWindow(), m_check->isChecked());
}

// Recomputes the limit from both controls. A cleared box, no selection or the 0 entry all give -1,
// so ticking the box while the list stands on 0 still means no limit.
void CSessionDurationLimitPanel::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    m_sessionLimit = -1;
    const int index = m_list->currentIndex();
    if (m_check->isChecked() && index >= 0 && m_list->itemData(index) > 0)
        m_sessionLimit = static_cast<std::int32_t>(m_list->itemData(index));
    refresh();
    refreshParentDialog();
}

// Does not look at the box, since refresh leaves the list enabled only while the box is ticked. No
// refresh is needed either, as the selection does not affect which controls are enabled.
void CSessionDurationLimitPanel::onComboSelChanged(scl::IComboBox* /*combo*/, int index) {
    m_sessionLimit = -1;
    if (index >= 0 && m_list->itemData(index) > 0)
        m_sessionLimit = static_cast<std::int32_t>(m_list->itemData(index));
    refreshParentDialog();
}

bool CSessionDurationLimitPanel::isChanged() const {
    return m_limits.sessionDurationLimit() != m_sessionLimit;
}

int CSessionDurationLimitPanel::apply() {
    if (CResponsibleGamingDialogPage::apply() < 0)
        return -1;
    // The code's sign and size select the message, and its amount is the time shown in it. For
    // example, 86400 reports a change scheduled with a period of one day, and -86400 a refusal
    // with the same period.
    const std::int32_t r = m_limits.setSessionDurationLimit(m_sessionLimit);
    const CStringUtf8 prefix = textKeyPrefix();
    constexpr std::int32_t kScheduledMark = 3276700;
    // Must be tested before the plain positive case, which would also accept these values. The
    // mark is subtracted before display: 3280300 shows 3600 seconds, one hour.
    if (r > kScheduledMark)
        box(EResponsibleGamingBox::warning,
            getStringWithArg1(prefix + "change-already-scheduled",
                              formatDateTimePeriod(*this, r - kScheduledMark, false)));
    else if (r > 0)
        box(EResponsibleGamingBox::info,
            getStringWithArg1(prefix + "change-scheduled", formatDateTimePeriod(*this, r, false)));
    else if (r < 0)
        box(EResponsibleGamingBox::warning,
            getStringWithArg1(prefix + "cannot-change", formatDateTimePeriod(*this, -r, false)));
    else
        box(EResponsibleGamingBox::info, getString("dlg.responsible-gaming.request-processed"));
    // Only a negative code is a refusal; otherwise 0 tells the window that this page has no reply
    // to wait for.
    return r < 0 ? -1 : 0;
}

}  // namespace Zevaz::forms
