#pragma once

#include <cstdint>

#include "controls/control/Control.h"

namespace Zevaz::scl {

class CCalendar;
class QtCustomCalendar;

// What a calendar tells its owner.
class ICalendarEvents {
public:
    virtual ~ICalendarEvents() = default;
    virtual void onPageChanged(CCalendar* /*calendar*/, int /*year*/, int /*month*/) {}
    // The text is selectedDateText: "yyyy-MM-dd 00:00:00".
    virtual void onSelectionChanged(CCalendar* /*calendar*/, const CStringUtf8& /*date*/) {}
    virtual void onClicked(CCalendar* /*calendar*/) {}
};

// A month calendar; dates cross its text operations as "yyyy-MM-dd hh:mm:ss".
class CCalendar : public CWidgetControl {
public:
    CCalendar(ICalendarEvents* events, bool nativeLook)
        : m_nativeLook(nativeLook), m_events(events) {}
    ~CCalendar() override;

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id);
    CStringUtf8 selectedDateText() const;
    // An unreadable text selects today; no event follows.
    void setSelectedDate(const CStringUtf8& text);
    int monthShown() const;
    int yearShown() const;
    void setMonthShown(int month);
    void setYearShown(int year);
    // With notify false no event follows.
    void showNextMonth(bool notify);
    void showNextYear(bool notify);
    void showPreviousMonth(bool notify);
    void showPreviousYear(bool notify);
    void showSelectedDate(bool notify);
    // Red, green, blue and alpha bytes; all 0 means no caption colour.
    void setCaptionColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Above 0 a minimum height, 0 hidden, below 0 Qt's own height.
    void setCaptionHeight(int height);
    int captionHeight() const { return m_captionHeight; }

    void getText(CStringUtf8& text) const override { text = selectedDateText(); }
    void setText(const CStringUtf8& text) override { setSelectedDate(text); }
    QString updateStyle() override;
    bool preferredSize(CSize& size) override;
    CControlState saveState(int flags) override;
    void recreate(QObject* object, int id, CControlState& state) override;

    ICalendarEvents* events() const { return m_events; }
    QtCustomCalendar* calendar() const;

private:
    void applyCaptionHeight();
    template <typename Op>
    void navigate(bool notify, Op op);

    bool m_nativeLook;
    int m_captionHeight = -1;
    std::uint8_t m_captionColor[4] = {0, 0, 0, 0};
    ICalendarEvents* m_events;  // not owned
};

}  // namespace Zevaz::scl
