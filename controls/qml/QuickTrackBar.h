/*
 * Declares a track bar that keeps no copy of its numbers: each getter reads a property of the QML
 * slider and each setter writes one and redraws the images. The host class creates the item, draws
 * it and reports the user's moves through the owner.
 */
#pragma once

#include "controls/qml/QuickControl.h"
#include "controls/trackbar/TrackBar.h"

namespace Zevaz::scl {

// The QML slider. The QML slider has no page step: it shares the single step.
class CQuickTrackBar : public CTrackBarImpl<CQuickControl> {
public:
    explicit CQuickTrackBar(ITrackBarEvents* events) { m_events = events; }

    void createControl(IWindow* parent, const CPosition& position, int flags, int id) override;
    int minimum() const override { return property("from"); }
    void setMinimum(int value) override { setProperty("from", value); }
    int maximum() const override { return property("to"); }
    void setMaximum(int value) override { setProperty("to", value); }
    // Read as a whole number, so a fractional step such as 0.4 comes back as 0.
    int singleStep() const override { return property("stepSize"); }
    void setSingleStep(int value) override { setProperty("stepSize", value); }
    int pageStep() const override { return singleStep(); }
    // The last call wins for both steps: setSingleStep(1) followed by setPageStep(10) leaves each
    // of them at 10.
    void setPageStep(int value) override { setSingleStep(value); }
    int value() const override { return property("value"); }
    void setValue(int value) override { setProperty("value", value); }
    bool isSliderDown() const override;
    void setSliderDown(bool on) override;
    void relayout() override;

private:
    int property(const char* name) const;
    void setProperty(const char* name, int value);
};

// The host of QML sliders: the QML type QtQuickSlider.
class QtQuickSlider : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickSlider(CQuickTrackBar* owner) : QtQuickControl(owner), m_bar(owner) {}

    bool createItem(QObject* parent) override { return createKindItem(parent); }
    void updateImage() override;
    // Can be null; updateImage then draws the track alone.
    QQuickItem* handleItem() const { return propertyItem("handle"); }

    // Invokable so that QML can call it by name; a rename must be made in the QML too, as the C++
    // compiler does not see that use.
    Q_INVOKABLE void onMoved();

private:
    CQuickTrackBar* m_bar;
};

}  // namespace Zevaz::scl
