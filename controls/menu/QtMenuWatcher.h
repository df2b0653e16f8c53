#pragma once

#include <QObject>
#include <QProxyStyle>

#include "controls/text/FontInfo.h"

class QAction;

namespace Zevaz::scl {

class CWidgetMenu;

// Turns a menu's Qt signals into its sink's calls: commands, show and hide, the
// menu bar's resizes, and the tool tips of popup items.
class QtMenuEventWatcher : public QObject {
    Q_OBJECT
public:
    explicit QtMenuEventWatcher(CWidgetMenu* menu);
    ~QtMenuEventWatcher() override;
    void setLastSize(int w, int h) {
        m_lastWidth = w;
        m_lastHeight = h;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private slots:
    void onMenuAboutToShow();
    void onMenuAboutToHide();
    void onMenuAction(QAction* action);

private:
    CWidgetMenu* m_menu;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

// Draws menu-bar titles over a shadow of another colour.
class QtMenuBarProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    QtMenuBarProxyStyle(ColorWord shadowColor, int dx, int dy)
        : QProxyStyle(nullptr), m_color(shadowColor), m_dx(dx), m_dy(dy) {}
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    ColorWord m_color;
    int m_dx;
    int m_dy;
};

// Draws the check marks of popup items in one colour.
class QtMenuProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit QtMenuProxyStyle(ColorWord checkMarkColor)
        : QProxyStyle(nullptr), m_color(checkMarkColor) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    ColorWord m_color;
};

}  // namespace Zevaz::scl
