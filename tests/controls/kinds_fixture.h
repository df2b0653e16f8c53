#pragma once

#include <QColor>
#include <QPainter>
#include <QQuickWindow>
#include <QWidget>
#include <initializer_list>

#include "controls/images/Image.h"
#include "controls/window/QuickWindow.h"
#include "controls/window/WidgetWindow.h"

namespace Zevaz::scl::test {

// A plain parent window for controls, shown so that controls can take focus.
class ControlHost {
public:
    explicit ControlHost(int w = 400, int h = 300) {
        auto* widget = new QWidget();
        widget->resize(w, h);
        m_window.setObject(widget, 0);
    }
    IWindow* window() { return &m_window; }
    QWidget* widget() { return m_window.qtWidget(); }

private:
    CWidgetWindow m_window;
};

// A QML parent window for QML controls.
class QuickHost {
public:
    explicit QuickHost(int w = 400, int h = 300) {
        auto* window = new QQuickWindow();
        window->resize(w, h);
        m_window.setObject(window, 0);
    }
    IWindow* window() { return &m_window; }
    QQuickWindow* quickWindow() { return m_window.quickWindow(); }

private:
    CQuickWindow m_window;
};

// A vertical strip of cells of one colour each (state images).
inline CImage colourStrip(int w, int h, std::initializer_list<QColor> rows) {
    CImage image(w, h * static_cast<int>(rows.size()));
    QPainter p(image.editablePixmap());
    int y = 0;
    for (const QColor& c : rows) {
        p.fillRect(QRect(0, y, w, h), c);
        y += h;
    }
    return image;
}

inline CFontInfo testFont() {
    return CFontInfo("Arial", 9.0);
}

}  // namespace Zevaz::scl::test
