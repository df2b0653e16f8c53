#pragma once

#include <memory>

#include "controls/control/ControlBitmap.h"

namespace Zevaz::scl {

class QtCustomProgressBar;

// Style flag of a progress bar with one image row (the fill) and no background.
constexpr int kProgressSingleImage = 0x4000;

// Rows the skin image of a progress bar is cut into.
inline int progressBarImageRows(int flags) {
    return (flags & kProgressSingleImage) != 0 ? 1 : 2;
}

// "%1" becomes the value, "%x" becomes x, a final "%" is dropped.
CStringUtf8 progressText(const CStringUtf8& format, int value);

// The filled length of a bar of this length; an empty range fills nothing.
int progressFillExtent(int length, int minimum, int maximum, int value);

// The fill picture of a bar of `barWidth` x `barHeight` filled over `width` x `height` from
// its top-left corner: the picture, brought to the bar's size, is uncovered up to the value
// rather than squeezed into the filled part. Empty when nothing is filled.
CImage progressFillImage(const CImage& cell, int barWidth, int barHeight, int width, int height);

// A display-only bar filled from skin images, with an optional centred text.
class IProgressBar : public CControlBitmap {
public:
    ~IProgressBar() override = default;

    // Kind 0 makes a widget progress bar, kind 1 a QML one; other kinds give null.
    // Orientation 1 is horizontal.
    static std::unique_ptr<IProgressBar> create(int kind, int orientation);

    virtual void setOrientation(int orientation) = 0;
    virtual void setTextFormat(const CStringUtf8& format) = 0;
    virtual void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font,
                               int flags, int id) = 0;
    virtual int minimum() const = 0;
    virtual void setMinimum(int value) = 0;
    virtual int maximum() const = 0;
    virtual void setMaximum(int value) = 0;
    virtual int value() const = 0;
    virtual void setValue(int value) = 0;
    virtual bool isTextVisible() const = 0;
    virtual void setTextVisible(bool on) = 0;

    virtual IControl& control() = 0;

    int orientation() const { return m_orientation; }
    CStringUtf8 textFormat() const { return m_textFormat; }

protected:
    int m_orientation = 1;
    CStringUtf8 m_textFormat = "%1%%";
};

template <typename Base>
class CProgressBarImpl : public IProgressBar, public Base {
public:
    IControl& control() override { return *this; }

    bool preferredSize(CSize& size) override {
        size = preferredImageSize(*this);
        return true;
    }

    CControlState saveState(int flags) override {
        const bool created = Base::isCreated();
        const int min = created ? minimum() : 0;
        const int max = created ? maximum() : 100;
        const int val = created ? value() : 0;
        const bool text = created && isTextVisible();
        CControlState state = Base::saveState(flags);
        if (!state.empty()) {
            state.emplace_front(text);
            state.emplace_front(val);
            state.emplace_front(max);
            state.emplace_front(min);
        }
        return state;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        int min = 0;
        int max = 100;
        int val = 0;
        bool text = false;
        if (state.size() >= 4 && !(takeControlState(state, min) && takeControlState(state, max) &&
                                   takeControlState(state, val) && takeControlState(state, text))) {
            min = 0;
            max = 100;
            val = 0;
            text = false;
        }
        Base::recreate(object, id, state);
        if (!Base::isCreated()) {
            return;
        }
        // Maximum before minimum, so that a range beyond the new object's default survives.
        if (max != maximum()) {
            setMaximum(max);
        }
        if (min != minimum()) {
            setMinimum(min);
        }
        if (val != value()) {
            setValue(val);
        }
        if (text != isTextVisible()) {
            setTextVisible(text);
        }
    }
};

class CWidgetProgressBar : public CProgressBarImpl<CWidgetControl> {
public:
    explicit CWidgetProgressBar(int orientation) { m_orientation = orientation; }
    ~CWidgetProgressBar() override;

    void setOrientation(int orientation) override;
    void setTextFormat(const CStringUtf8& format) override;
    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    int minimum() const override;
    void setMinimum(int value) override;
    int maximum() const override;
    void setMaximum(int value) override;
    int value() const override;
    void setValue(int value) override;
    bool isTextVisible() const override;
    void setTextVisible(bool on) override;
    QtCustomProgressBar* bar() const;
};

}  // namespace Zevaz::scl
