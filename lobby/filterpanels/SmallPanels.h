/*
 * Declares two panels that own their controls and act as the event receivers for them, passing
 * each result out through a callback given at construction. The calendar keeps its own copy of the
 * date and hands on the text of each selection. The table search works directly on a filter that
 * its owner assigns, so that filter must stay alive while it is set. The control accessors return
 * references to objects that live as long as the panel, but whose windows are made in
 * createControls().
 */
#pragma once

#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/calendar/Calendar.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/filterpanels/FilterPanel.h"

namespace Zevaz::forms {

// A popup month calendar with month and year lists and stepping buttons. Every selected date
// goes to the callback; a click on a date, the close button or a press outside the calendar
// closes it with result 7.
class CCalendarPanel : public gui::CWidgetZevazPanel,
                       public scl::IButtonEvents,
                       public scl::IComboBoxEvents,
                       public scl::ICalendarEvents {
public:
    using DateSelected = std::function<void(const kel::base::CStringUtf8&)>;
    // Serves both as the panel's closing result and as the close button's control id.
    static constexpr int kClosed = 7;

    // An empty layoutPath selects "/calendar_panel"; an empty or zero date selects the current UTC
    // time. The callback may be empty.
    CCalendarPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                   gui::CZevazDialogsHolder* owner, kel::base::CStringUtf8 layoutPath,
                   kel::base::CStringUtf8 date, DateSelected onDateSelected);
    ~CCalendarPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void loadLayout() override;
    void onButtonClicked(scl::IButton* button) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    void onPageChanged(scl::CCalendar* calendar, int year, int month) override;
    void onSelectionChanged(scl::CCalendar* calendar, const kel::base::CStringUtf8& date) override;
    void onClicked(scl::CCalendar* calendar) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;

    // The last selected date, or the starting date while nothing has been selected.
    const kel::base::CStringUtf8& date() const { return m_date; }
    scl::CCalendar& calendar() { return *m_calendar; }
    scl::IComboBox& monthList() { return *m_month; }
    scl::IComboBox& yearList() { return *m_year; }

private:
    // Month is 1 to 12 and year is the full number, matching the lists' item data; a value without
    // an entry leaves that list unchanged.
    void selectMonthAndYear(int year, int month);

    kel::base::CStringUtf8 m_layoutPath;
    // Updated at each selection and given back to the calendar whenever the layout is loaded.
    kel::base::CStringUtf8 m_date;
    DateSelected m_onDateSelected;
    std::unique_ptr<scl::IButton> m_nextMonth, m_prevMonth, m_nextYear, m_prevYear;
    std::unique_ptr<scl::IComboBox> m_month, m_year;
    // Made with the panel as its event receiver. As a member it is destroyed before the panel's
    // base classes.
    std::unique_ptr<scl::CCalendar> m_calendar;
    // Always made as an object, but given a window only where the layout has "/btn-close".
    std::unique_ptr<scl::IButton> m_close;
};

// One edit whose text becomes a tables filter's table-name criterion at every change; the
// filter is not saved.
class CTableSearchFilterPanel : public gui::CWidgetZevazPanel,
                                public scl::IEditEvents,
                                public scl::IButtonEvents {
public:
    CTableSearchFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            IFilterPanel::FilterChanged onFilterChanged);
    ~CTableSearchFilterPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/table_search_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void WillShowHide(bool, bool, gui::IZevazDialog*, gui::IZevazDialog*) override {}
    void onEditTextChanged(scl::IEdit* edit) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    scl::IEdit& nameEdit() { return *m_nameEdit; }

    // Assigned by the owning window; not owned.
    utils::TTFilterTables* filter = nullptr;

private:
    // Called with the assigned filter after its active flag is recomputed; may be empty.
    IFilterPanel::FilterChanged m_onFilterChanged;
    std::unique_ptr<scl::IEdit> m_nameEdit;
    std::unique_ptr<scl::IButton> m_button;
};

}  // namespace Zevaz::forms
