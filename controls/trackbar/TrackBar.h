#pragma once

#include <memory>

#include "controls/control/ControlBitmap.h"

namespace Zevaz::scl {

class ITrackBar;
class QtCustomSlider;

class ITrackBarEvents {
public:
    virtual ~ITrackBarEvents() = default;
    // The user moved the slider to this value.
    virtual void onTrackBarChanged(ITrackBar* bar, int value) = 0;
};

// Style flag of a handle image with a hover row.
constexpr int kTrackHoverImage = 0x8;

// The slider: an integer value in a range, drawn from a track, a handle and a filled part.
class ITrackBar : public CControlBitmap {
public:
    ~ITrackBar() override = default;

    // Kind 0 makes a widget track bar, kind 1 a QML one; other kinds give null.
    static std::unique_ptr<ITrackBar> create(int kind, ITrackBarEvents* events);
    // Rows of the handle image for these style flags.
    static int thumbRowCount(int flags) { return (flags & kTrackHoverImage) != 0 ? 2 : 1; }

    virtual void createControl(IWindow* parent, const CPosition& position, int flags, int id) = 0;
    virtual int minimum() const = 0;
    virtual void setMinimum(int value) = 0;
    virtual int maximum() const = 0;
    virtual void setMaximum(int value) = 0;
    virtual int singleStep() const = 0;
    virtual void setSingleStep(int value) = 0;
    virtual int pageStep() const = 0;
    virtual void setPageStep(int value) = 0;
    virtual int value() const = 0;
    virtual void setValue(int value) = 0;
    virtual bool isSliderDown() const = 0;
    virtual void setSliderDown(bool on) = 0;

    virtual IControl& control() = 0;
    const IControl& control() const { return const_cast<ITrackBar*>(this)->control(); }

    void fireChanged(int value);
    CImageMatrix& thumbImages() { return m_thumb; }
    const CImageMatrix& thumbImages() const { return m_thumb; }
    CImageMatrix& progressImages() { return m_progress; }
    const CImageMatrix& progressImages() const { return m_progress; }
    bool isVertical() const { return m_vertical; }
    void setVertical(bool on) { m_vertical = on; }

protected:
    CImageMatrix m_thumb;
    CImageMatrix m_progress;
    bool m_vertical = false;
    ITrackBarEvents* m_events = nullptr;
};

template <typename Base>
class CTrackBarImpl : public ITrackBar, public Base {
public:
    IControl& control() override { return *this; }

    int visualState() const override {
        int state = Base::visualState();
        if (Base::isCreated() && isSliderDown()) {
            state |= kStateDown;
        }
        return state;
    }

    bool preferredSize(CSize& size) override {
        size = preferredImageSize(*this);
        return true;
    }

    CControlState saveState(int flags) override {
        const bool created = Base::isCreated();
        const int values[] = {created ? minimum() : 1, created ? maximum() : 100,
                              created ? singleStep() : 1, created ? pageStep() : 10,
                              created ? value() : 1};
        CControlState state = Base::saveState(flags);
        if (!state.empty()) {
            for (auto it = std::rbegin(values); it != std::rend(values); ++it) {
                state.emplace_front(*it);
            }
            state.emplace_front(created);
        }
        return state;
    }

    void recreate(QObject* object, int id, CControlState& state) override {
        bool created = false;
        int saved[5] = {};
        if (state.size() >= 6 && takeControlState(state, created)) {
            for (int& v : saved) {
                if (!takeControlState(state, v)) {
                    created = false;
                    break;
                }
            }
        }
        Base::recreate(object, id, state);
        if (!created || !Base::isCreated()) {
            return;
        }
        // The range and steps go first: a value outside the new object's default range
        // (the bet slider's) would otherwise be clamped and lost.
        if (saved[1] != maximum()) {
            setMaximum(saved[1]);
        }
        if (saved[0] != minimum()) {
            setMinimum(saved[0]);
        }
        if (saved[2] != singleStep()) {
            setSingleStep(saved[2]);
        }
        if (saved[3] != pageStep()) {
            setPageStep(saved[3]);
        }
        if (saved[4] != value()) {
            setValue(saved[4]);
        }
    }
};

class CWidgetTrackBar : public CTrackBarImpl<CWidgetControl> {
public:
    explicit CWidgetTrackBar(ITrackBarEvents* events) { m_events = events; }
    ~CWidgetTrackBar() override;

    void createControl(IWindow* parent, const CPosition& position, int flags, int id) override;
    int minimum() const override;
    void setMinimum(int value) override;
    int maximum() const override;
    void setMaximum(int value) override;
    int singleStep() const override;
    void setSingleStep(int value) override;
    int pageStep() const override;
    void setPageStep(int value) override;
    int value() const override;
    void setValue(int value) override;
    bool isSliderDown() const override;
    void setSliderDown(bool on) override;
    QString updateStyle() override;
    QtCustomSlider* slider() const;

private:
    // Runs a setter on the slider with its signals blocked (no event for code changes).
    template <typename F>
    void quietly(F&& f);
};

}  // namespace Zevaz::scl
