/*
 * Wraps a Qt slider as a track bar whose events come from the slider and not from the program's
 * own setters. A value change in the slider reaches fireChanged(), which passes it to the event
 * sink if there is one. Range, steps and value live in the slider alone, so getters give 0 and
 * setters do nothing until createControl() has run.
 */
#include "controls/trackbar/TrackBar.h"

#include <QSignalBlocker>

#include "controls/qml/QuickTrackBar.h"
#include "controls/trackbar/QtCustomSlider.h"

namespace Zevaz::scl {

std::unique_ptr<ITrackBar> ITrackBar::create(int kind, ITrackBarEvents* events) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetTrackBar>(events);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickTrackBar>(events);
    }
    return nullptr;
}

void ITrackBar::fireChanged(int value) {
    if (m_events != nullptr) {
        m_events->onTrackBarChanged(this, value);
    }
}

// The slider keeps a plain pointer to this object, so it is cleared before the object goes;
// painting and value changes in the slider test it for null.
CWidgetTrackBar::~CWidgetTrackBar() {
    if (QtCustomSlider* s = slider()) {
        s->forgetOwner();
    }
}

QtCustomSlider* CWidgetTrackBar::slider() const {
    return qobject_cast<QtCustomSlider*>(qtObject());
}

void CWidgetTrackBar::createControl(IWindow* parent, const CPosition& position, int flags, int id) {
    // Settled before the new slider exists, as its paint code asks noImage() to choose between
    // pictures and the style's drawing. Images are therefore to be set before this call.
    m_noImage = m_images.isEmpty();
    // The slider about to be replaced must not report to this object any more.
    if (QtCustomSlider* old = slider()) {
        old->forgetOwner();
    }
    CControlState state = saveState(flags);
    recreate(new QtCustomSlider(this, parentWidgetOf(parent)), id, state);
    if (QtCustomSlider* s = slider()) {
        s->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setPosition(position);
    }
}

// Runs f on the slider with its signals blocked, so that onValueChanged() is not called. With the
// value at 50, setMaximum(30) makes Qt lower the value to 30, and the sink hears nothing of it.
// The blocker restores the former blocking state on leaving the scope.
template <typename F>
void CWidgetTrackBar::quietly(F&& f) {
    if (QtCustomSlider* s = slider()) {
        const QSignalBlocker blocker(s);
        f(*s);
    }
}

int CWidgetTrackBar::minimum() const {
    QtCustomSlider* s = slider();
    return s != nullptr ? s->minimum() : 0;
}

void CWidgetTrackBar::setMinimum(int value) {
    quietly([value](QSlider& s) { s.setMinimum(value); });
}

int CWidgetTrackBar::maximum() const {
    QtCustomSlider* s = slider();
    return s != nullptr ? s->maximum() : 0;
}

void CWidgetTrackBar::setMaximum(int value) {
    quietly([value](QSlider& s) { s.setMaximum(value); });
}

int CWidgetTrackBar::singleStep() const {
    QtCustomSlider* s = slider();
    return s != nullptr ? s->singleStep() : 0;
}

void CWidgetTrackBar::setSingleStep(int value) {
    quietly([value](QSlider& s) { s.setSingleStep(value); });
}

int CWidgetTrackBar::pageStep() const {
    QtCustomSlider* s = slider();
    return s != nullptr ? s->pageStep() : 0;
}

void CWidgetTrackBar::setPageStep(int value) {
    quietly([value](QSlider& s) { s.setPageStep(value); });
}

int CWidgetTrackBar::value() const {
    QtCustomSlider* s = slider();
    return s != nullptr ? s->value() : 0;
}

void CWidgetTrackBar::setValue(int value) {
    quietly([value](QSlider& s) { s.setValue(value); });
}

bool CWidgetTrackBar::isSliderDown() const {
    QtCustomSlider* s = slider();
    return s != nullptr && s->isSliderDown();
}

void CWidgetTrackBar::setSliderDown(bool on) {
    quietly([on](QSlider& s) { s.setSliderDown(on); });
}

// Builds the style sheet that gives the handle the size of a thumb cell: its height for a vertical
// bar, its width for a horizontal one. A horizontal bar with a cell 24 wide gets "width: 24px".
// Each arg() fills the lowest marker left, so the calls must stay in the order size, left, top,
// right, bottom. Without thumb images the result is empty.
QString CWidgetTrackBar::updateStyle() {
    if (m_thumb.isEmpty()) {
        return {};
    }
    const CMargins m = textMargins();
    if (m_vertical) {
        return QStringLiteral(
                   "QSlider::groove:vertical { border: 1px solid #808080; } "
                   "QSlider::handle:vertical { border: 1px solid #808080; height: %1px; "
                   "margin-left: %2px; margin-top: %3px; margin-right: %4px; margin-bottom: "
                   "%5px; }")
            .arg(m_thumb.cellHeight())
            .arg(m.left)
            .arg(m.top)
            .arg(m.right)
            .arg(m.bottom);
    }
    return QStringLiteral(
               "QSlider::groove:horizontal { border: 1px solid #808080; } "
               "QSlider::handle:horizontal {  border: 1px solid #808080;  width: %1px;  "
               "margin-left: %2px;  margin-top: %3px;  margin-right: %4px;  margin-bottom: %5px; }")
        .arg(m_thumb.cellWidth())
        .arg(m.left)
        .arg(m.top)
        .arg(m.right)
        .arg(m.bottom);
}

}  // namespace Zevaz::scl
