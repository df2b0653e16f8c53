/*
 * Runs two small lobby panels: a calendar that reports the chosen date, and an edit that writes a
 * table name into a filter. In the calendar, the lists and stepping buttons only tell the calendar
 * which page to show, and the calendar's events bring the lists back in line through
 * selectMonthAndYear(). Control objects are made in the constructors, but their windows only in
 * createControls(), which has to run before a date can be laid out and selected. The table search
 * has a shorter path: each text change updates the filter, then calls the callback.
 */
#include "lobby/filterpanels/SmallPanels.h"

#include <cstdio>
#include <ctime>

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "dialogs/texts/NotImplementedText.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Ids given to the controls in createControls() and told apart in onButtonClicked(). They stay
// clear of 7, which the close button uses.
enum CalendarControl {
    kPrevMonth = 10001,
    kNextMonth = 10002,
    kPrevYear = 10003,
    kNextYear = 10004,
    kMonthList = 10005,
    kYearList = 10006,
    kCalendar = 10007,
};

// Looks an entry up by its data, not its position: in the year list 2001 is at index 101, since
// the list starts at 1900. A value the list lacks leaves the selection alone, and an entry already
// selected is not set again.
void selectByData(scl::IComboBox& combo, int value) {
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i) == value) {
            if (combo.currentIndex() != i)
                combo.setCurrentIndex(i);
            return;
        }
    }
}

}  // namespace

// --- Calendar ----------------------------------------------------------------------------------

CCalendarPanel::CCalendarPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               gui::CZevazDialogsHolder* owner, CStringUtf8 layoutPath,
                               CStringUtf8 date, DateSelected onDateSelected)
    : CWidgetZevazPanel(dataModel, pump, owner, true),
      m_layoutPath(std::move(layoutPath)),
      m_date(std::move(date)),
      m_onDateSelected(std::move(onDateSelected)),
      m_nextMonth(scl::IButton::create(scl::IWindow::Widget, this)),
      m_prevMonth(scl::IButton::create(scl::IWindow::Widget, this)),
      m_nextYear(scl::IButton::create(scl::IWindow::Widget, this)),
      m_prevYear(scl::IButton::create(scl::IWindow::Widget, this)),
      m_month(scl::IComboBox::create(scl::IWindow::Widget, this)),
      m_year(scl::IComboBox::create(scl::IWindow::Widget, this)),
      m_calendar(std::make_unique<scl::CCalendar>(this, false)),
      m_close(scl::IButton::create(scl::IWindow::Widget, this)) {
    // Without a usable starting date the calendar opens on the current UTC time, so m_date holds a
    // date from the start.
    if (m_date.isEmpty() || m_date == Zevaz::zeroDateTime())
        m_date = Zevaz::utcNowAsString();
}

CCalendarPanel::~CCalendarPanel() = default;

CStringUtf8 CCalendarPanel::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8("/calendar_panel") : m_layoutPath;
}

void CCalendarPanel::createControls() {
    // Read before the controls are made: if the calendar already exists, the date selected in it
    // is kept for the lists instead of m_date.
    const CStringUtf8 shown = m_calendar->isCreated() ? m_calendar->selectedDateText() : m_date;
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createCalendar(this, kCalendar, nodePath("/calendar"), 0, m_calendar.get());
    const struct {
        const char* path;
        int id;
        const char* key;
        scl::IButton* button;
    } buttons[] = {
        {"/btn-prev-month", kPrevMonth, "dlg.calendar.btn-prev-month", m_prevMonth.get()},
        {"/btn-next-month", kNextMonth, "dlg.calendar.btn-next-month", m_nextMonth.get()},
        {"/btn-prev-year", kPrevYear, "dlg.calendar.btn-prev-year", m_prevYear.get()},
        {"/btn-next-year", kNextYear, "dlg.calendar.btn-next-year", m_nextYear.get()}};
    for (const auto& b : buttons)
        loader.createButton(this, b.id, nodePath(b.path), 1, {}, b.button, getString(b.key));
    loader.createComboBox(this, kMonthList, nodePath("/month"), 0, m_month.get());
    m_month->setAlign(0);
    loader.createComboBox(this, kYearList, nodePath("/year"), 0, m_year.get());
    m_year->setAlign(0);
    // The close button is optional in the layout; a panel without it still closes by a click on a
    // date or a press outside the calendar.
    if (loader.hasNode(nodePath("/btn-close")))
        loader.createButton(this, kClosed, nodePath("/btn-close"), 1, {}, m_close.get(),
                            getString("common-string.button.close"));

    m_month->clear();
    // Each month is formatted from a made-up date, of which only the month matters: 3 gives
    // "2001-03-01 00:00:00", shown as the name of March with 3 as its data. The text takes 19
    // characters and its terminator, well within the buffer.
    for (int m = 1; m <= 12; ++m) {
        char text[32];
        std::snprintf(text, sizeof text, "2001-%.2d-01 00:00:00", m);
        m_month->addItem(formatDateTime(text, "MMMM"), m);
    }
    m_year->clear();
    // tm_year counts from 1900, so 124 means 2024 and the list then runs from 1900 to 2024, 125
    // entries. A later year has no entry, and selecting it changes nothing.
    const int thisYear = Zevaz::parseDateTime(Zevaz::utcNowAsString()).tm_year + 1900;
    for (int y = 1900; y <= thisYear; ++y)
        m_year->addItem(formatDateTime(CStringUtf8::fromInt32(y) + "-01-01 00:00:00", "yyyy"), y);
    try {
        const std::tm date = Zevaz::parseDateTime(shown);
        // tm_mon starts at 0 while the month list's data starts at 1: a tm_mon of 2 selects the
        // entry with data 3.
        selectMonthAndYear(date.tm_year + 1900, date.tm_mon + 1);
    } catch (const kel::base::EException&) {
        // An unreadable date leaves the lists on their first entries.
    }
}

void CCalendarPanel::loadLayout() {
    // A false result ends the call before the calendar is given its date and the focus.
    if (!layOutOrClose([this] { CWidgetZevazPanel::loadLayout(); }))
        return;
    m_calendar->setSelectedDate(m_date);
    m_calendar->setFocus();
}

void CCalendarPanel::selectMonthAndYear(int year, int month) {
    selectByData(*m_month, month);
    selectByData(*m_year, year);
}

void CCalendarPanel::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kClosed:
            hidePanel(kClosed);
            break;
        // The stepping buttons leave the month and year lists alone; onPageChanged() sets those
        // from the page the calendar reports.
        case kPrevMonth:
            m_calendar->showPreviousMonth(true);
            break;
        case kNextMonth:
            m_calendar->showNextMonth(true);
            break;
        case kPrevYear:
            m_calendar->showPreviousYear(true);
            break;
        case kNextYear:
            m_calendar->showNextYear(true);
            break;
        default: {
            CStringUtf8 title;
            button->window().getText(title);
            // Without a loop of its own: the lobby may rebuild its panels while it is up.
            infoBoxAsync(gui::notImplementedText(*this), title, {});
        }
    }
}

void CCalendarPanel::onComboSelChanged(scl::IComboBox* combo, int index) {
    // An index outside the list, such as -1 for no selection, has no item data to read.
    if (index < 0 || index >= combo->count())
        return;
    // The data is the month number or the full year, so it can be handed to the calendar without
    // converting the index.
    const int value = static_cast<int>(combo->itemData(index));
    if (combo == m_month.get())
        m_calendar->setMonthShown(value);
    else if (combo == m_year.get())
        m_calendar->setYearShown(value);
}

void CCalendarPanel::onPageChanged(scl::CCalendar* /*calendar*/, int year, int month) {
    selectMonthAndYear(year, month);
}

void CCalendarPanel::onSelectionChanged(scl::CCalendar* /*calendar*/, const CStringUtf8& date) {
    try {
        const std::tm parsed = Zevaz::parseDateTime(date);
        selectMonthAndYear(parsed.tm_year + 1900, parsed.tm_mon + 1);
    } catch (const kel::base::EException&) {
        // The lists stay as they were.
    }
    // Stored before the callback runs, so date() already gives the new date inside it. A date that
    // could not be parsed is stored and reported too; only the lists ignore it.
    m_date = date;
    if (m_onDateSelected)
        m_onDateSelected(date);
}

void CCalendarPanel::onClicked(scl::CCalendar* /*calendar*/) {
    hidePanel(kClosed);
}

void CCalendarPanel::onMousePress(const scl::CPoint& point, bool left, bool right) {
    CWidgetZevazPanel::onMousePress(point, left, right);
    // The point is compared with the calendar's frame only once the calendar has a window. Presses
    // within the frame leave the panel open here, and onClicked() closes it for a clicked date.
    if (m_calendar->isCreated() && !m_calendar->getFrameRect().contains(point))
        hidePanel(kClosed);
}

// --- Table search ------------------------------------------------------------------------------

CTableSearchFilterPanel::CTableSearchFilterPanel(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump,
                                                 IFilterPanel::FilterChanged onFilterChanged)
    : CWidgetZevazPanel(dataModel, pump, nullptr, true),
      m_onFilterChanged(std::move(onFilterChanged)),
      m_nameEdit(scl::IEdit::create(scl::IWindow::Widget, this)),
      m_button(scl::IButton::create(scl::IWindow::Widget, this)) {}

CTableSearchFilterPanel::~CTableSearchFilterPanel() = default;

void CTableSearchFilterPanel::loadLayout() {
    layOutOrClose([this] { CWidgetZevazPanel::loadLayout(); });
}

void CTableSearchFilterPanel::createControls() {
    CWidgetZevazPanel::createControls();
    getResLoader().createEdit(this, -1, nodePath("/ed_table_name"), 0, {}, m_nameEdit.get());
    m_nameEdit->setPlaceholderText(getString("dlg.table-search-panel.ed-table-name-placeholder"));
}

void CTableSearchFilterPanel::onEditTextChanged(scl::IEdit* edit) {
    // The owning window assigns the filter after construction, so text typed while there is none
    // is dropped.
    if (edit != m_nameEdit.get() || !filter)
        return;
    CStringUtf8 text;
    edit->window().getText(text);
    filter->tableNameText = text;
    // Recomputed after the text is stored and before the callback, so the receiver sees a flag
    // that matches the new criteria. Clearing the text switches the filter off when isActive()
    // finds no other criterion.
    filter->active = filter->isActive();
    if (m_onFilterChanged)
        m_onFilterChanged(filter);
}

}  // namespace Zevaz::forms
