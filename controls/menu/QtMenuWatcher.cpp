/*
 * Relays what a Qt menu does to the sink of its CWidgetMenu, and holds two proxy styles that
 * recolour parts of menu drawing. The watcher hooks the widget by signals and an event filter, and
 * asks the menu for its sink at each event, so the sink may be set, replaced or null while the
 * watcher lives. A command goes from the Qt action to its item, then up through the opening menus
 * until one has a sink. The styles alter only what they pass to the base style, which does the
 * drawing.
 */
#include "controls/menu/QtMenuWatcher.h"

#include <QAction>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QToolTip>

#include "controls/form/Form.h"
#include "controls/menu/Menu.h"

namespace Zevaz::scl {

// The menu must already hold its widget, which is used here at once.
QtMenuEventWatcher::QtMenuEventWatcher(CWidgetMenu* menu) : m_menu(menu) {
    QWidget* widget = menu->menuWidget();
    widget->installEventFilter(this);
    if (auto* popup = qobject_cast<QMenu*>(widget)) {
        connect(popup, &QMenu::triggered, this, &QtMenuEventWatcher::onMenuAction);
        connect(popup, &QMenu::aboutToShow, this, &QtMenuEventWatcher::onMenuAboutToShow);
        connect(popup, &QMenu::aboutToHide, this, &QtMenuEventWatcher::onMenuAboutToHide);
    } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
        connect(bar, &QMenuBar::triggered, this, &QtMenuEventWatcher::onMenuAction);
    }
}

QtMenuEventWatcher::~QtMenuEventWatcher() {
    // The menu's pointer turns null when Qt has destroyed the widget first; the connections and
    // the filter went with it, so nothing is left to undo.
    if (QWidget* widget = m_menu->menuWidget()) {
        disconnect(widget, nullptr, this, nullptr);
        widget->removeEventFilter(this);
    }
}

bool QtMenuEventWatcher::eventFilter(QObject* object, QEvent* event) {
    QWidget* widget = m_menu->menuWidget();
    if (object != widget || widget == nullptr) {
        return false;
    }
    if (event->type() == QEvent::Resize && m_menu->isMenuBar()) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // The last size starts at 0 x 0 or at what setLastSize gave. With 800 x 24 stored, a
        // resize to 800 x 30 reports both sizes, while another resize to 800 x 24 reports nothing.
        if (size.width() != m_lastWidth || size.height() != m_lastHeight) {
            IMenuEvents* sink = m_menu->events();
            auto* form = dynamic_cast<IForm*>(sink);
            bool report = sink != nullptr && form == nullptr;
            // A form hears only of the bar that is its main window's menu widget; a sink that is
            // not a form hears of each change.
            if (form != nullptr) {
                auto* main = qobject_cast<QMainWindow*>(form->formWindow()->qtObject());
                report = main != nullptr && main->menuWidget() == widget;
            }
            if (report) {
                sink->onMenuBarResized(m_menu, CSize(m_lastWidth, m_lastHeight),
                                       CSize(size.width(), size.height()));
            }
            // Stored even when nothing was reported, so the next report starts from the size last
            // seen, not the one last reported.
            m_lastWidth = size.width();
            m_lastHeight = size.height();
        }
    } else if (event->type() == QEvent::ToolTip && !m_menu->isMenuBar()) {
        auto* popup = qobject_cast<QMenu*>(widget);
        // Qt falls back to the action's text when it has no tool tip of its own, so the empty test
        // mainly stops actions without text.
        QAction* active = popup != nullptr ? popup->activeAction() : nullptr;
        if (active != nullptr && !active->toolTip().isEmpty() && popup->toolTipsVisible()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), active->toolTip());
        } else {
            QToolTip::hideText();
        }
    }
    // The watcher only observes: false lets the widget handle the event too.
    return false;
}

void QtMenuEventWatcher::onMenuAboutToShow() {
    if (IMenuEvents* sink = m_menu->events()) {
        sink->onMenuAboutToShow(m_menu);
    }
}

void QtMenuEventWatcher::onMenuAboutToHide() {
    if (IMenuEvents* sink = m_menu->events()) {
        sink->onMenuAboutToHide(m_menu);
    }
}

void QtMenuEventWatcher::onMenuAction(QAction* action) {
    if (m_menu->isMenuBar() || action == nullptr || action->isSeparator()) {
        return;
    }
    IMenuItem* item = IMenuItem::fromAction(action);
    if (item == nullptr) {
        return;
    }
    // Say popup A has a sink and its sub-menu B has none. For an item of B, B's watcher climbs to
    // A and reports; A's watcher sees an item of another menu and returns, so the sink is called
    // once.
    CWidgetMenu* menu = m_menu;
    // A popup also hears its sub-menus' actions; the nearest menu with a sink reports.
    if (menu->events() != nullptr && item->parentMenu() != nullptr && item->parentMenu() != menu) {
        return;
    }
    while (menu->events() == nullptr) {
        // A menu that no item opens ends the climb, and the command is dropped.
        IMenuItem* opener = menu->menuItem();
        menu = opener != nullptr ? opener->parentMenu() : nullptr;
        if (menu == nullptr) {
            return;
        }
    }
    // The sink gets the menu it was found on, which can be an ancestor of the item's own menu.
    menu->events()->onMenuCommand(menu, item, item->id());
}

void QtMenuBarProxyStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                       const QPalette& palette, bool enabled, const QString& text,
                                       QPalette::ColorRole textRole) const {
    // Limits the shadow to button text painted straight on a menu bar; a device that is not a
    // widget, such as a pixmap, makes the cast null.
    if (textRole == QPalette::ButtonText && painter != nullptr &&
        qobject_cast<QMenuBar*>(dynamic_cast<QWidget*>(painter->device())) != nullptr) {
        QPalette shadow = palette;
        shadow.setColor(QPalette::ButtonText, colorFromWord(m_color));
        // The shadow goes first, so that the title drawn below lies over it.
        QProxyStyle::drawItemText(painter, rect.translated(m_dx, m_dy), flags, shadow, enabled,
                                  text, textRole);
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

void QtMenuProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (element == PE_IndicatorMenuCheckMark && option != nullptr) {
        QStyleOption copy = *option;
        // Both roles are set so that the mark keeps its colour whether or not its item is
        // highlighted.
        copy.palette.setColor(QPalette::Text, colorFromWord(m_color));
        copy.palette.setColor(QPalette::HighlightedText, colorFromWord(m_color));
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace Zevaz::scl
