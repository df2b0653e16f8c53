/*
 * Creates and runs a form's widget object: a QGroupBox for an embedded panel, a QtCustomDialog for
 * a dialog, otherwise a QMainWindow. For main windows, createWindowObject leaves the owner window
 * and screen as dynamic properties, which applyOwnerWindow and applyOwnerScreen later consume
 * once. Adding or removing a menu bar shifts the form's content by the bar's height. A panel that
 * overflows its parent is moved into a QScrollArea held by m_scrollArea; while that is set, the
 * area stands for the panel in questions of position, parent and outer frame.
 */
#include "controls/form/WidgetForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include "controls/menu/Menu.h"
#include "controls/qt/CustomDialog.h"
#include "controls/qt/FormEventWatcher.h"

namespace Zevaz::scl {

namespace {
// Names of the properties that carry the owner's data from creation to the moment it can be
// applied; writer and readers must share them.
const char* const kOwnerWindow = "ownerWindow";
const char* const kOwnerScreen = "ownerScreen";
}  // namespace

CWidgetForm::~CWidgetForm() {
    m_scrollArea.clear();
}

// Looks at the direct parent only, so a form nested deeper in a main window gets null.
QMainWindow* CWidgetForm::parentMainWindow() const {
    QWidget* w = qtWidget();
    return w != nullptr ? qobject_cast<QMainWindow*>(w->parentWidget()) : nullptr;
}

// The owner window is noted only when there is no parent widget, since a parent widget already
// ties the windows together. The screen comes from the parent widget's window if it has a native
// handle, else from the owner window, else from the focused window.
void CWidgetForm::writeOwnerProperties(QObject* object, QWidget* parentWidget,
                                       QWindow* ownerWindow) {
    if (parentWidget == nullptr && ownerWindow != nullptr) {
        object->setProperty(kOwnerWindow, QVariant::fromValue(ownerWindow));
    }
    if (QGuiApplication::screens().size() <= 1) {
        return;
    }
    QScreen* screen = nullptr;
    if (parentWidget != nullptr && parentWidget->window()->windowHandle() != nullptr) {
        screen = parentWidget->window()->windowHandle()->screen();
    } else if (ownerWindow != nullptr) {
        screen = ownerWindow->screen();
    } else if (QWindow* focus = QGuiApplication::focusWindow()) {
        screen = focus->screen();
    }
    if (screen != nullptr) {
        object->setProperty(kOwnerScreen, QVariant::fromValue(screen));
    }
}

QObject* CWidgetForm::createWindowObject(IWindow* owner) {
    QWidget* parentWidget = nullptr;
    QWindow* ownerWindow = nullptr;
    IForm* ownerForm = fromWindow(owner);
    // True for an owner form that is top-level or not yet created. Such an owner is used as it
    // stands; any other gives a panel its own widget as parent, or a window its top-level window.
    const bool direct = ownerForm != nullptr && !(owner->isCreated() && ownerForm->isEmbedded());
    if (!direct && owner != nullptr) {
        if (m_isEmbedded) {
            parentWidget = owner->qtWidget();
            // Clearing the owner skips the lookup below, as the parent widget is already settled.
            owner = nullptr;
        } else if (IWindow* top = owner->topLevelWindow(true)) {
            owner = top;
        }
    }
    if (owner != nullptr) {
        if (owner->kind() == Widget) {
            parentWidget = owner->qtWidget();
        } else if (auto* window = qobject_cast<QWindow*>(owner->qtObject())) {
            ownerWindow = window;
        }
    }
    if (m_isEmbedded) {
        return new QGroupBox(parentWidget);
    }
    if (m_isDialog) {
        return new QtCustomDialog(parentWidget, ownerWindow, this);
    }
    // QMainWindow adds the window flag itself, so it stays a separate window even with a parent
    // widget.
    auto* main = new QMainWindow(parentWidget, Qt::WindowFlags());
    writeOwnerProperties(main, parentWidget, ownerWindow);
    return main;
}

QtFormEventWatcherBase* CWidgetForm::createEventWatcher() {
    return new QtFormEventWatcher(this);
}

void CWidgetForm::setObject(QObject* object, int id) {
    CFormImpl<CWidgetWindow>::setObject(object, id);
    if (!isCreated() || m_isDialog) {
        return;
    }
    if (auto* box = qobject_cast<QGroupBox*>(object); box != nullptr && m_isEmbedded) {
        box->setFlat(true);
    } else if (auto* main = qobject_cast<QMainWindow*>(object)) {
        // A transparent central widget that is never taken for a child window.
        auto* central = new QWidget(main);
        central->setProperty("sclObjAddress", QVariant::fromValue<qulonglong>(0));
        central->setAttribute(Qt::WA_TransparentForMouseEvents);
        central->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        main->setCentralWidget(central);
        // Keeps the filler beneath the main window's other children, so it cannot cover the form's
        // controls.
        central->lower();
    }
}

// Each branch appends a closing brace, so the base class text has to end inside an open rule. An
// empty text is returned untouched, because the brace alone would not be valid style sheet syntax.
QString CWidgetForm::updateStyle() {
    QString style = CWidgetWindow::updateStyle();
    if (style.isEmpty()) {
        return style;
    }
    if (m_isEmbedded) {
        style += QStringLiteral("background-color: transparent; border: none; }");
    } else if (isBorderless()) {
        style += QStringLiteral("background-color: transparent; }");
    } else {
        style += QStringLiteral("background-color: black; }");
    }
    return style;
}

int CWidgetForm::extraHeight() const {
    if (m_isDialog || m_isEmbedded) {
        return 0;
    }
    auto* main = qobject_cast<QMainWindow*>(qtObject());
    if (main == nullptr || main->menuWidget() == nullptr) {
        return 0;
    }
    return main->menuWidget()->frameGeometry().height();
}

// The flag is kept even when there is no watcher of the matching type; an unchanged value returns
// early and leaves the grab alone.
void CWidgetForm::setSwipeGestureEnabled(bool on) {
    if (on == m_swipeGestureEnabled) {
        return;
    }
    m_swipeGestureEnabled = on;
    if (auto* watcher = qobject_cast<QtFormEventWatcher*>(eventWatcher())) {
        watcher->updateSwipeGrab(true, false);
    }
}

void CWidgetForm::setTapAndHoldEnabled(bool on) {
    if (on == m_tapAndHoldEnabled) {
        return;
    }
    m_tapAndHoldEnabled = on;
    if (auto* watcher = qobject_cast<QtFormEventWatcher*>(eventWatcher())) {
        watcher->updateTapAndHoldGrab(true, false);
    }
}

// The owner window can be applied only after the base class has shown the widget, because the
// native handle it needs may not exist earlier.
void CWidgetForm::show(bool on) {
    CWidgetWindow::show(on);
    if (on && !m_isEmbedded && !m_isDialog && isVisible()) {
        applyOwnerWindow(qtWidget());
    }
}

void CWidgetForm::applyOwnerWindow(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    const QVariant v = widget->property(kOwnerWindow);
    if (!v.isValid()) {
        return;
    }
    // Setting an invalid QVariant removes the property, so a later show() does not repeat the work
    // and hide the window again.
    widget->setProperty(kOwnerWindow, QVariant());
    auto* owner = v.value<QWindow*>();
    if (owner == nullptr || widget->windowHandle() == nullptr) {
        return;
    }
    widget->windowHandle()->setTransientParent(owner);
    if (widget->isVisible()) {
        // The window is shown anew so that the platform takes up the transient parent, which was
        // set after the window had appeared.
        widget->hide();
        widget->show();
    }
}

// Accepts a QWindow or a QWidget, so it serves QML windows too. The form is placed again even if
// the native window was already on the right screen.
void CWidgetForm::applyOwnerScreen(QObject* object) {
    if (object == nullptr) {
        return;
    }
    const QVariant v = object->property(kOwnerScreen);
    if (!v.isValid()) {
        return;
    }
    object->setProperty(kOwnerScreen, QVariant());
    auto* screen = v.value<QScreen*>();
    if (screen == nullptr) {
        return;
    }
    QWindow* native = qobject_cast<QWindow*>(object);
    if (native == nullptr) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            native = widget->windowHandle();
        }
    }
    if (native != nullptr && native->screen() != screen) {
        native->setScreen(screen);
    }
    if (IForm* form = fromWindow(IWindow::fromQObject(object))) {
        form->placeOnScreen();
    }
}

void CWidgetForm::setMenuBar(IMenu* menu) {
    auto* main = qobject_cast<QMainWindow*>(qtObject());
    if (main == nullptr || menu == nullptr) {
        return;
    }
    main->setMenuWidget(menu->menuWidget());
    menu->setEvents(this);
    QWidget* bar = menu->menuWidget();
    // A bar that is hidden or has no height takes no room, so the content stays where it is. A
    // visible bar of 24 pixels moves it by 24.
    if (bar != nullptr && !bar->isHidden() && bar->frameGeometry().height() != 0) {
        shiftContent(bar->frameGeometry().height());
        // The bar's first resize report must not move the controls by the same height again.
        if (auto* widgetMenu = dynamic_cast<CWidgetMenu*>(menu)) {
            widgetMenu->setAccountedSize(bar->frameGeometry().width(),
                                         bar->frameGeometry().height());
        }
    }
}

void CWidgetForm::removeMenuBar() {
    auto* main = qobject_cast<QMainWindow*>(qtObject());
    if (main == nullptr || main->menuWidget() == nullptr) {
        return;
    }
    QWidget* bar = main->menuWidget();
    // Measured before the bar is detached, because setParent() hides a widget and the height would
    // then come out as 0. The value is negative: a bar of 24 gives -24, which lowers a minimum
    // height of 300 to 276 and moves the content back.
    const int height = bar->isHidden() ? 0 : -bar->frameGeometry().height();
    if (IMenu* menu = IMenu::fromQObject(bar)) {
        // The main window owns its menu widget and deletes it when it is replaced. Taking a
        // library menu's widget out first keeps it alive for its IMenu.
        bar->setParent(nullptr);
        menu->update();
        menu->setEvents(nullptr);
    }
    main->setMenuWidget(nullptr);
    if (height != 0) {
        main->setMinimumHeight(main->minimumHeight() + height);
    }
    beginUpdate();
    setClientSize(backgroundWidth(), backgroundHeight());
    endUpdate();
    if (height != 0) {
        shiftContent(height);
    }
}

CPosition CWidgetForm::outerFrameRect() const {
    return !m_scrollArea.isNull() ? CPosition(m_scrollArea->frameGeometry()) : getFrameRect();
}

IWindow* CWidgetForm::getParent(bool evenWhenTopLevel) const {
    if (!m_scrollArea.isNull()) {
        return fromQObject(m_scrollArea->parentWidget());
    }
    return CWidgetWindow::getParent(evenWhenTopLevel);
}

// In a scroll area the size change applies to both widgets, the position to the area only.
// Example: a panel of 400x300 set to 450x300 widens the area by 50 and leaves its height alone.
void CWidgetForm::setRect(const CPosition& rect) {
    if (m_scrollArea.isNull()) {
        CFormImpl<CWidgetWindow>::setRect(rect);
        return;
    }
    QWidget* w = qtWidget();
    const CPosition frame = getFrameRect();
    if (w != nullptr && (rect.w != frame.w || rect.h != frame.h)) {
        w->resize(rect.w, rect.h);
        m_scrollArea->resize(m_scrollArea->width() + rect.w - frame.w,
                             m_scrollArea->height() + rect.h - frame.h);
    }
    const CPoint tl = rect.topLeft();
    m_scrollArea->move(tl.x, tl.y);
}

void CWidgetForm::updateScrolling(bool scrollBars) {
    QWidget* w = qtWidget();
    if (w == nullptr || !m_isEmbedded) {
        return;
    }
    IWindow* parent = getParent(true);
    if (parent == nullptr) {
        return;
    }
    CPosition rect = getFrameRect();
    // The panel's own position is relative to the viewport here, so the area supplies the origin
    // within the parent.
    if (!m_scrollArea.isNull()) {
        rect.x = m_scrollArea->x();
        rect.y = m_scrollArea->y();
    }
    const CPosition parentClient = parent->getClientRect();
    // In a client area of 640x480, a panel of 700x400 at 40,30 is inside and ends at 740, so it
    // gets an area of 600x450. A panel that starts past an edge is not wrapped, as no room would
    // be left for the area.
    const bool inside = rect.x < parentClient.w && rect.y < parentClient.h;
    const bool beyond = rect.x + rect.w > parentClient.w || rect.y + rect.h > parentClient.h;
    if (inside && beyond) {
        if (!m_scrollArea.isNull()) {
            return;
        }
        auto* area = new QScrollArea(w->parentWidget());
        QPalette palette = area->palette();
        palette.setBrush(area->backgroundRole(), QBrush(Qt::transparent));
        area->setPalette(palette);
        area->setFrameShape(QFrame::NoFrame);
        if (!scrollBars) {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        area->resize(parentClient.w - rect.x, parentClient.h - rect.y);
        area->move(w->pos());
        // Read before setWidget(), which reparents the panel and so changes its visibility state.
        const bool wasHidden = w->isHidden();
        area->setWidget(w);
        m_scrollArea = area;
        if (!wasHidden) {
            area->show();
            w->show();
        }
        if (!scrollBars) {
            setupKineticScrolling(area->viewport(), false, 2);
        }
    } else if (!m_scrollArea.isNull()) {
        takeOutOfScrollArea();
    }
}

// Needs a live scroll area; both callers check for one. The pointer is cleared first, so calls
// made during the move see an unwrapped form.
void CWidgetForm::takeOutOfScrollArea() {
    QScrollArea* area = m_scrollArea.data();
    m_scrollArea.clear();
    // takeWidget() hands the panel back; left inside, it would be deleted together with the area.
    QWidget* w = area->takeWidget();
    if (w != nullptr) {
        w->setParent(area->parentWidget());
        w->move(area->pos());
        // Reparenting has hidden the panel, so it is shown again if the area was not hidden.
        if (!area->isHidden()) {
            w->show();
        }
    }
    delete area;
}

void CWidgetForm::onClose(int code) {
    IForm::onClose(code);
    if (!m_scrollArea.isNull()) {
        takeOutOfScrollArea();
    }
}

void CWidgetForm::formActivated(bool active, bool /*reason*/) {
    QWidget* w = qtWidget();
    if (!active || w == nullptr || w->windowHandle() == nullptr) {
        return;
    }
    QWindow* native = w->windowHandle();
    // Written only if absent, so later activations change nothing. The cast to IWindow* comes
    // first because a base class pointer can differ from this; the number is valid only when
    // turned back into an IWindow*.
    if (!native->property("sclObjAddress").isValid()) {
        native->setProperty("sclObjAddress",
                            QVariant::fromValue<qulonglong>(
                                reinterpret_cast<quintptr>(static_cast<IWindow*>(this))));
    }
}

}  // namespace Zevaz::scl
