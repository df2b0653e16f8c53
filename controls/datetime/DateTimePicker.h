#pragma once

#include <QDateTime>
#include <memory>

#include "base/system/DateTime.h"
#include "controls/control/Control.h"
#include "controls/images/Image.h"
#include "controls/paint/StateImage.h"

namespace Zevaz::scl {

class IDateTimePicker;

// What a date-time picker tells its owner; the owner reads the value back.
class IDateTimePickerEvents {
public:
    virtual ~IDateTimePickerEvents() = default;
    virtual void onDateTimeChanged(IDateTimePicker* /*picker*/) {}
    virtual void onDateChanged(IDateTimePicker* /*picker*/) {}
    virtual void onTimeChanged(IDateTimePicker* /*picker*/) {}
};

// A date, time or date-and-time entry. Its setters raise the change events like
// the user's edits do (the owner reads every change); only creation is silent.
class IDateTimePicker {
public:
    enum Mode { TimeOnly = 0, DateOnly = 1, DateAndTime = 2 };

    IDateTimePicker(IDateTimePickerEvents* events, int mode);
    IDateTimePicker(const IDateTimePicker&) = delete;
    IDateTimePicker& operator=(const IDateTimePicker&) = delete;
    virtual ~IDateTimePicker() = default;

    virtual void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font,
                               int flags, int id) = 0;
    virtual CStringUtf8 dateText() const = 0;
    virtual CStringUtf8 dateIsoText() const = 0;
    virtual CStringUtf8 timeText() const = 0;
    virtual CStringUtf8 timeIsoText() const = 0;
    virtual CStringUtf8 dateTimeText() const = 0;
    // "yyyy-MM-dd HH:mm:ss", local time.
    virtual CStringUtf8 dateTimeIsoText() const = 0;
    // "yyyy-MM-dd HH:mm:ss", the local value in UTC.
    virtual CStringUtf8 dateTimeUtcText() const = 0;
    virtual void setDate(const QDate& date) = 0;
    virtual void setTime(const QTime& time) = 0;
    virtual void setDateTime(const QDateTime& value) = 0;
    virtual void applyDisplayFormat(bool calendarPopup, const CStringUtf8& format) = 0;
    virtual IWindow* pickerWindow() = 0;

    void setMode(int mode);
    int mode() const { return m_mode; }
    // The hint sets the lengths of month and year; order and separators stay the locale's.
    void setDateFormat(const CStringUtf8& hint);
    // Seconds are shown unless a non-empty hint leaves them out.
    void setTimeFormat(const CStringUtf8& hint);
    const CStringUtf8& dateFormat() const { return m_dateFormat; }
    const CStringUtf8& timeFormat() const { return m_timeFormat; }
    const CStringUtf8& dateTimeFormat() const { return m_dateTimeFormat; }
    void updateDisplayFormat();

    // Each false, with nothing changed, for a field the mode lacks or an invalid result.
    bool setDay(int day);
    bool setMonth(int month);
    bool setYear(int year);
    bool setHour(int hour);
    bool setMinute(int minute);
    bool setSecond(int second);
    bool setDay(const CStringUtf8& text);
    bool setMonth(const CStringUtf8& text);
    bool setYear(const CStringUtf8& text);
    bool setHour(const CStringUtf8& text);
    bool setMinute(const CStringUtf8& text);
    bool setSecond(const CStringUtf8& text);
    // A day past the month's end becomes its last day.
    bool setDayMonthYear(int day, int month, int year);
    bool setDateFromUtcText(const CStringUtf8& text);
    bool setTimeFromUtcText(const CStringUtf8& text);
    bool setValueFromUtcText(const CStringUtf8& text);

    IDateTimePickerEvents* events() const { return m_events; }
    CImageMatrix& images() { return m_images; }
    const CImageMatrix& images() const { return m_images; }
    bool hasNoImage() const { return m_noImage; }

    // Kind 0 gives a widget picker, kind 1 a QML one; other kinds null.
    static std::unique_ptr<IDateTimePicker> create(int kind, IDateTimePickerEvents* events,
                                                   int mode);

protected:
    void createTail(const CPosition& position, const CFontInfo& font);

    CImageMatrix m_images;
    bool m_noImage = true;

private:
    enum class Field { Day, Month, Year, Hour, Minute, Second };
    bool setField(Field field, int value);
    bool setField(Field field, const CStringUtf8& text);
    void rebuildDateTimeFormat();
    // Parses an ISO date-time text as UTC and hands the local value on.
    template <typename Apply>
    bool applyUtcText(const CStringUtf8& text, Apply apply);

    int m_mode;
    IDateTimePickerEvents* m_events;  // not owned
    CStringUtf8 m_dateFormat;
    CStringUtf8 m_timeFormat;
    CStringUtf8 m_dateTimeFormat;
};

// "yyyy-MM-dd HH:mm:ss" of a local value, and of that value in UTC.
CStringUtf8 isoWithBlank(const QDateTime& value);
CStringUtf8 utcIsoWithBlank(QDateTime value);

// Sizing and the value carried across a re-creation, shared by both worlds.
template <typename Base>
class CDateTimePickerImpl : public IDateTimePicker, public Base {
public:
    CDateTimePickerImpl(IDateTimePickerEvents* events, int mode) : IDateTimePicker(events, mode) {}

    IWindow* pickerWindow() override { return this; }

    bool preferredSize(CSize& size) override {
        if (m_noImage || m_images.isEmpty()) {
            const int frameHeight = Base::getFrameRect().h;
            size = CSize(Base::m_position.w,
                         Base::m_position.h < 1 ? frameHeight : Base::m_position.h);
            return true;
        }
        imageCellSize(*this, m_images, size);
        return true;
    }

    CControlState saveState(int flags) override {
        const CStringUtf8 value = Base::isCreated() ? dateTimeUtcText() : CStringUtf8();
        CControlState state = Base::saveState(flags);
        if (!state.empty()) {
            state.emplace_front(value);
        }
        return state;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        CStringUtf8 value;
        if (!takeControlState(state, value)) {
            value = ::Zevaz::utcNowAsString();
        }
        Base::recreate(object, id, state);
        if (!value.isEmpty() && !(value == dateTimeUtcText())) {
            setValueFromUtcText(value);
        }
        updateDisplayFormat();
    }
};

class QtCustomDateTimePicker;

// The widget picker, a QDateTimeEdit with the library's look.
class CWidgetDateTimePicker : public CDateTimePickerImpl<CWidgetControl> {
public:
    CWidgetDateTimePicker(IDateTimePickerEvents* events, int mode)
        : CDateTimePickerImpl(events, mode) {}
    ~CWidgetDateTimePicker() override;

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    CStringUtf8 dateText() const override;
    CStringUtf8 dateIsoText() const override;
    CStringUtf8 timeText() const override;
    CStringUtf8 timeIsoText() const override;
    CStringUtf8 dateTimeText() const override;
    CStringUtf8 dateTimeIsoText() const override;
    CStringUtf8 dateTimeUtcText() const override;
    void setDate(const QDate& date) override;
    void setTime(const QTime& time) override;
    void setDateTime(const QDateTime& value) override;
    void applyDisplayFormat(bool calendarPopup, const CStringUtf8& format) override;

    void setFont(const CFontInfo& font) override;
    QString updateStyle() override;
    QtCustomDateTimePicker* edit() const;
};

}  // namespace Zevaz::scl
