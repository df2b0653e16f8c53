/*
 * Works out what a skinned progress bar shows and drives the Qt widget that shows it. The free
 * functions turn format, range and value into the caption, the filled length and the cut-out fill
 * picture, and QtCustomProgressBar calls them while it paints. CWidgetProgressBar keeps
 * orientation and text format itself, while range, value and text visibility live in the widget,
 * so createControl has to carry them over when it replaces that widget. The widget points back to
 * its owner and must be told before the owner goes.
 */
#include "controls/progress/ProgressBar.h"

#include <algorithm>

#include "controls/progress/QtCustomProgressBar.h"
#include "controls/qml/QuickProgressBar.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

// One pass from left to right, so the inserted number is not scanned again. The format "%1%%" with
// 57 gives "57%", and "%10" gives "570", since just one character after the percent sign is taken.
CStringUtf8 progressText(const CStringUtf8& format, int value) {
    const QString in = toQString(format);
    QString out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] != QLatin1Char('%')) {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size()) {
            break;
        }
        ++i;
        if (in[i] == QLatin1Char('1')) {
            out += QString::number(value);
        } else {
            out += in[i];
        }
    }
    return fromQString(out);
}

// The result is cut, not rounded: 2 of 3 on 100 pixels gives 66. A value below the minimum gives a
// negative length, such as -2 for -1 in 0 to 100 on 200 pixels, so a caller must test for more
// than zero.
int progressFillExtent(int length, int minimum, int maximum, int value) {
    if (maximum == minimum) {
        return 0;
    }
    // Multiplying first keeps whole results whole (57 of 200 on 200 pixels is 57).
    const double filled = static_cast<double>(length) * (static_cast<double>(value) - minimum) /
                          (static_cast<double>(maximum) - minimum);
    return static_cast<int>(filled);
}

CImage progressFillImage(const CImage& cell, int barWidth, int barHeight, int width, int height) {
    CImage fill;
    if (cell.isNull() || width <= 0 || height <= 0) {
        return fill;
    }
    const CImage* whole = &cell;
    CImage sized;
    // Scaling comes before cutting: a 100 x 20 picture on a 200 x 20 bar filled to 57 is first
    // stretched to 200 x 20, then its left 57 columns are taken.
    if (barWidth > 0 && barHeight > 0 && (cell.width() != barWidth || cell.height() != barHeight)) {
        cell.scaled(barWidth, barHeight, sized);
        whole = &sized;
    }
    whole->drawInto(
        CPosition(0, 0, std::min(width, whole->width()), std::min(height, whole->height())), fill,
        -1, -1);
    return fill;
}

std::unique_ptr<IProgressBar> IProgressBar::create(int kind, int orientation) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetProgressBar>(orientation);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickProgressBar>(orientation);
    }
    return nullptr;
}

// The widget can outlive this object; with its back pointer cleared it paints as a plain
// QProgressBar.
CWidgetProgressBar::~CWidgetProgressBar() {
    if (QtCustomProgressBar* b = bar()) {
        b->forgetOwner();
    }
}

QtCustomProgressBar* CWidgetProgressBar::bar() const {
    return qobject_cast<QtCustomProgressBar*>(qtObject());
}

void CWidgetProgressBar::setOrientation(int orientation) {
    m_orientation = orientation;
    if (QtCustomProgressBar* b = bar()) {
        b->setOrientation(orientation == 1 ? Qt::Horizontal : Qt::Vertical);
    }
}

void CWidgetProgressBar::setTextFormat(const CStringUtf8& format) {
    // Kept here as well because the widget's text() reads the format from its owner; a format set
    // before createControl therefore still shows.
    m_textFormat = format;
    if (QtCustomProgressBar* b = bar()) {
        b->setFormat(toQString(format));
        b->update();
    }
}

void CWidgetProgressBar::createControl(IWindow* parent, const CPosition& position,
                                       const CFontInfo& font, int flags, int id) {
    m_noImage = m_images.isEmpty();
    if (QtCustomProgressBar* old = bar()) {
        old->forgetOwner();
    }
    // Both this and saveState must run before recreate, which puts the new widget in place of the
    // one they ask about.
    const bool first = !isCreated();
    CControlState state = saveState(flags);
    recreate(new QtCustomProgressBar(this, parentWidgetOf(parent)), id, state);
    QtCustomProgressBar* b = bar();
    if (b == nullptr) {
        return;
    }
    b->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(font);
    setPosition(position);
    // The constructor could only store the orientation, so the new widget gets it here.
    setOrientation(m_orientation);
    if (first) {
        // A fresh bar shows 0 of 0 to 100 without text, whatever Qt's defaults are.
        setMaximum(100);
        setMinimum(0);
        setValue(0);
        setTextVisible(false);
    }
}

int CWidgetProgressBar::minimum() const {
    QtCustomProgressBar* b = bar();
    return b != nullptr ? b->minimum() : 0;
}

void CWidgetProgressBar::setMinimum(int value) {
    if (QtCustomProgressBar* b = bar()) {
        b->setMinimum(value);
    }
}

int CWidgetProgressBar::maximum() const {
    QtCustomProgressBar* b = bar();
    return b != nullptr ? b->maximum() : 100;
}

void CWidgetProgressBar::setMaximum(int value) {
    if (QtCustomProgressBar* b = bar()) {
        b->setMaximum(value);
    }
}

int CWidgetProgressBar::value() const {
    QtCustomProgressBar* b = bar();
    return b != nullptr ? b->value() : 0;
}

void CWidgetProgressBar::setValue(int value) {
    if (QtCustomProgressBar* b = bar()) {
        b->setValue(value);
        refresh();
    }
}

bool CWidgetProgressBar::isTextVisible() const {
    QtCustomProgressBar* b = bar();
    return b != nullptr && b->isTextVisible();
}

void CWidgetProgressBar::setTextVisible(bool on) {
    if (QtCustomProgressBar* b = bar()) {
        b->setTextVisible(on);
    }
}

}  // namespace Zevaz::scl
