#pragma once

#include <any>
#include <deque>
#include <typeinfo>

#include "controls/geometry/Geometry.h"
#include "controls/geometry/Scaler.h"
#include "controls/window/WidgetWindow.h"

namespace Zevaz::scl {

class IForm;

// Values carried across a re-creation of a control's Qt object, read from the front.
using CControlState = std::deque<std::any>;

// Drops what is left of a state whose front value is not of the type a kind expected: the
// values behind it are out of step too. Logs the kind of value that was wanted.
void dropMismatchedControlState(CControlState& state, const char* wanted);

// Takes the front value of a state into value. False, with value untouched, when the state is
// empty or its front holds another type (then the whole state is dropped, so a kind whose
// saveState and recreate disagree keeps its defaults instead of throwing mid skin change).
template <class T>
bool takeControlState(CControlState& state, T& value) {
    if (state.empty()) {
        return false;
    }
    const T* held = std::any_cast<T>(&state.front());
    if (held == nullptr) {
        dropMismatchedControlState(state, typeid(T).name());
        return false;
    }
    value = *held;
    state.pop_front();
    return true;
}

// Style flags that the control base reads.
enum ControlFlags {
    kFlagDisabledImage = 0x20,
    kFlagHidden = 0x40,
    kFlagNoTabStop = 0x800,
};

Qt::Alignment toQtHAlignment(int anchor);
Qt::Alignment toQtVAlignment(int anchor);
Qt::Alignment toQtAlignment(int hAnchor, int vAnchor);

// The control interface: position, resize rules and style flags over a window.
class IControl : public CControlPosition {
public:
    ~IControl() override = default;

    virtual int visualState() const;
    virtual bool lacksDisabledImage() const { return (m_flags & kFlagDisabledImage) == 0; }
    virtual CStringUtf8 toolTip() const = 0;
    virtual void setToolTip(const CStringUtf8& text) = 0;
    virtual CControlState saveState(int flags);
    virtual void recreate(QObject* object, int id, CControlState& state);

    int flags() const { return m_flags; }
    bool needsRelayout() const;
    CScaler currentScaler() const;
    // For a part of the control with rules of its own (a button's icon): the scaler of its
    // form by the rule in force there, when the form is away from its layout size and that
    // rule scales anything; false otherwise.
    bool partScaler(const CScalingInfo& rule, const CScalingInfo& alt, CScaler& scaler) const;
    void setPositionTemporarily(int x, int y, int w, int h);

    // The window of this control (the same object).
    virtual IWindow* controlWindow() = 0;
    const IWindow* controlWindow() const { return const_cast<IControl*>(this)->controlWindow(); }

protected:
    bool keepsOriginalSizeOnPreferred() const override { return needsRelayout(); }
    void placeObject(int x, int y, int w, int h) override;
    // The form the control lies on and the rule in force there; null when none.
    IForm* parentForm(const CScalingInfo** rule) const;

    int m_flags = 0;
};

// Joins the control interface with a window implementation.
template <typename Base>
class CControlImpl : public IControl, public Base {
public:
    CControlImpl() = default;
    CControlImpl(QObject* object, bool owned) : IControl(), Base(object, owned) {
        if (Base::isCreated()) {
            m_position = Base::getFrameRect();
            m_originalPosition = m_position;
        }
    }

    IWindow* controlWindow() override { return this; }

    void setFont(const CFontInfo& font) override {
        Base::setFont(font);
        if (Base::isCreated()) {
            applyGeometry();
        }
    }
    void setAltFont(const CFontInfo& font) override {
        Base::setAltFont(font);
        if (Base::isCreated()) {
            applyGeometry();
        }
    }
    void setRect(const CPosition& rect) override {
        Base::setRect(rect);
        m_position = rect;
    }
    void recreate(QObject* object, int id, CControlState& state) override {
        Base::setObject(object, id);
        IControl::recreate(object, id, state);
    }
};

// Base of every widget control.
class CWidgetControl : public CControlImpl<CWidgetWindow> {
public:
    CWidgetControl() = default;
    CWidgetControl(QWidget* widget, bool owned);

    CStringUtf8 toolTip() const override;
    void setToolTip(const CStringUtf8& text) override;
};

// A clickable push button as the form event watcher sees one (Escape / Enter).
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void click() = 0;
};

// "%1" style text, "%2" URL, "%3" link text; "%%" gives one percent sign.
CStringUtf8 formatLinkMarkup(const CStringUtf8& pattern, const CStringUtf8& style, const char* url,
                             const CStringUtf8& text);

}  // namespace Zevaz::scl
