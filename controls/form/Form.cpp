/*
 * Carries the window behaviour that widget and Quick forms share: creation, closing, activation,
 * placement and the rescaling of controls. The modal result and the borderless mark are dynamic
 * properties of the Qt object, so they exist only while the window is created. Closing starts in
 * closeForm(), and a close requested while canClose() is still being asked is parked until the
 * answer is known. Resizing runs from onResized() through scaleControl(), which works from
 * original rectangles and not from the current ones. The height a menu bar takes is part of those
 * originals and is also kept in m_controlsShift, so scaling can take it out and put it back.
 */
#include "controls/form/Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/QuickForm.h"
#include "controls/form/WidgetForm.h"
#include "controls/grid/Grid.h"
#include "controls/qt/FormEventWatcher.h"
#include "controls/richedit/RichEdit.h"
#include "controls/text/QtText.h"
#include "controls/touchlist/TouchedListView.h"

namespace Zevaz::scl {

namespace {
const char* const kModalResult = "sclDlgModalResult";
const char* const kBorderless = "sclBorderlessFlag";
constexpr int kMaximizeUsingFullscreen = 0x400000;
}  // namespace

// Recovers the menu from its address, held as an integer in a property of the Qt object. The
// pointer is good only as long as that menu exists, and it is null when the property is not set.
IMenu* IMenu::fromQObject(const QObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    const QVariant v = object->property("sclMenu");
    return v.isValid() ? reinterpret_cast<IMenu*>(static_cast<quintptr>(v.toULongLong())) : nullptr;
}

// The shared flag turns false in the destructor, so code holding a weak reference to it can tell
// that the form is gone without touching the form.
IForm::IForm() : CFormBackground(this), m_alive(std::make_shared<bool>(true)) {}

QScrollArea* IForm::scrollArea() const {
    return qobject_cast<QScrollArea*>(containerObject());
}

IForm::~IForm() {
    *m_alive = false;
}

IForm* IForm::createForm(int kind) {
    if (kind == IWindow::Widget) {
        return new CWidgetForm();
    }
    if (kind == IWindow::Quick) {
        return new CQuickForm();
    }
    return nullptr;
}

IForm* IForm::fromWindow(IWindow* window) {
    return dynamic_cast<IForm*>(window);
}

QtFormEventWatcherBase* IForm::eventWatcher() const {
    return qobject_cast<QtFormEventWatcherBase*>(m_eventWatcher.data());
}

void IForm::deleteEventWatcher() {
    if (!m_eventWatcher.isNull()) {
        QObject* watcher = m_eventWatcher.data();
        // Cleared before the delete, so code that runs during the watcher's destruction finds none
        // through eventWatcher().
        m_eventWatcher.clear();
        delete watcher;
    }
}

void IForm::bindForm(QObject* /*object*/, int /*id*/) {
    IWindow* w = formWindow();
    if (!w->isCreated()) {
        return;
    }
    w->relayout();
    attachBackground();
    if (!m_isDialog && !m_isEmbedded) {
        setWindowFlags(windowFlags() | kMaximizeUsingFullscreen);
    }
    if (m_isEmbedded) {
        w->show(false);
    }
    // The form holds one watcher at a time: binding again deletes the previous one before a new
    // one is made.
    deleteEventWatcher();
    m_eventWatcher = createEventWatcher();
}

// 0 is returned for a stored 0, for a result not set yet and for a window not created; the caller
// cannot tell them apart.
int IForm::modalResult() const {
    const IWindow* w = formWindow();
    if (!w->isCreated()) {
        return 0;
    }
    const QVariant v = w->qtObject()->property(kModalResult);
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

void IForm::setModalResult(int code) {
    if (IWindow* w = formWindow(); w->isCreated()) {
        w->qtObject()->setProperty(kModalResult, code);
    }
}

// An embedded form, or one without a QWidget, answers 0 here and ignores setWindowFlags(), so code
// that reads, changes and writes the flags needs no check of its own.
int IForm::windowFlags() const {
    QWidget* widget = formWindow()->qtWidget();
    return widget != nullptr && !m_isEmbedded ? static_cast<int>(widget->windowFlags()) : 0;
}

void IForm::setWindowFlags(int flags) {
    QWidget* widget = formWindow()->qtWidget();
    if (widget != nullptr && !m_isEmbedded) {
        widget->setWindowFlags(static_cast<Qt::WindowFlags>(flags));
    }
}

bool IForm::isMinimized() const {
    QWidget* widget = formWindow()->qtWidget();
    return widget != nullptr && !m_isEmbedded && widget->isMinimized();
}

void IForm::setMinimized() {
    QWidget* widget = formWindow()->qtWidget();
    if (widget == nullptr || m_isEmbedded || isMinimized()) {
        return;
    }
    // Only the minimized bit is added, so a maximized window keeps that state beneath it.
    widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
}

bool IForm::isMaximized() const {
    QWidget* widget = formWindow()->qtWidget();
    return widget != nullptr && !m_isEmbedded && widget->isMaximized();
}

void IForm::setMaximized() {
    QWidget* widget = formWindow()->qtWidget();
    if (widget == nullptr || m_isEmbedded || isMaximized() || formWindow()->isFullScreen()) {
        return;
    }
    bringToForeground(true);
    // Asked for again, since bringToForeground() may have shown, restored and activated the window
    // in between.
    if (QWidget* w = formWindow()->qtWidget()) {
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
    }
}

void IForm::restore() {
    QWidget* widget = formWindow()->qtWidget();
    if (widget == nullptr || m_isEmbedded) {
        return;
    }
    // The three bits are cleared together, so a window minimized while maximized comes back at its
    // normal size.
    const Qt::WindowStates bits = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (widget->windowState() & bits) {
        widget->setWindowState(widget->windowState() & ~bits);
        return;
    }
    // A maximized window given a rectangle is no longer maximized for its widget, but still is
    // for the window system, which keeps it over the whole screen: its native window holds the
    // state the window system reported.
    QWindow* native = widget->windowHandle();
    if (native != nullptr && (native->windowStates() & bits)) {
        native->setWindowStates(native->windowStates() & ~bits);
    }
}

void IForm::activate() {
    QWidget* widget = formWindow()->qtWidget();
    if (widget == nullptr || m_isEmbedded || widget->isActiveWindow()) {
        return;
    }
    widget->activateWindow();
}

// A widget has no native window until Qt creates one, so the result can be null even for a created
// form. Without a widget, the Qt object itself is taken if it is a QWindow.
QWindow* IForm::nativeWindow() {
    if (QWidget* widget = formWindow()->qtWidget()) {
        return widget->windowHandle();
    }
    return qobject_cast<QWindow*>(formWindow()->qtObject());
}

void IForm::flash(bool on) {
    QWindow* native = nativeWindow();
    if (native == nullptr) {
        return;
    }
    if (on) {
        native->alert(0);  // caption and task bar ask for attention until stopped or activated
    } else {
        // The window's own way of ending an alert (what a timed alert runs when it expires).
        QMetaObject::invokeMethod(native, "_q_clearAlert");
    }
}

// Climbs from an embedded form to the form that holds it until one is not embedded, so that a new
// top-level window belongs to a real window. The climb stops early where the parent window is not
// a form, and the last form reached is then the owner.
IForm* IForm::resolveOwner(IForm* owner) {
    while (owner != nullptr && owner->formWindow()->isCreated() && owner->m_isEmbedded) {
        IForm* parent = fromWindow(owner->formWindow()->getParent(true));
        if (parent == nullptr) {
            break;
        }
        owner = parent;
    }
    return owner;
}

void IForm::createTopLevel(IForm* owner) {
    m_isDialog = false;
    m_isEmbedded = false;
    m_isWindow = true;
    owner = resolveOwner(owner);
    if (QObject* object = createWindowObject(owner != nullptr ? owner->formWindow() : nullptr)) {
        formWindow()->setObject(object, -1);
    }
}

void IForm::createEmbedded(IWindow* parent) {
    m_isDialog = false;
    m_isEmbedded = true;
    m_isWindow = false;
    if (QObject* object = createWindowObject(parent)) {
        formWindow()->setObject(object, -1);
    }
}

// Asks canClose() while m_askingClose makes closeForm() park its code. Say canClose(2) itself
// calls closeForm(7), which parks 7. If canClose() then refuses, the form closes with 7 on a later
// turn; if it agrees, the 7 is dropped and the close under way continues with 2.
bool IForm::askCanClose(int code) {
    const std::weak_ptr<bool> life = formLife();
    const bool outer = m_askingClose;
    m_askingClose = true;
    const bool agreed = canClose(code);
    // canClose() can run any code, even code that destroys the form. Until this check no member
    // may be touched, which is why the life token and the outer flag are locals.
    if (!isAlive(life)) {
        return false;
    }
    m_askingClose = outer;
    // A nested question leaves the parked code for the outermost one to handle.
    if (outer || !m_closeAskedMeanwhile.has_value()) {
        return agreed;
    }
    const int waiting = *m_closeAskedMeanwhile;
    m_closeAskedMeanwhile.reset();
    if (!agreed) {
        // On a later turn: the close event that asked is still being delivered.
        QTimer::singleShot(0, [this, life, waiting] {
            if (isAlive(life)) {
                closeForm(waiting);
            }
        });
    }
    return agreed;
}

void IForm::closeForm(int code) {
    if (m_askingClose) {
        // Inside its own close Qt reports the window closed without closing it; destroyed
        // here, it would go under the close event still being delivered.
        m_closeAskedMeanwhile = code;
        return;
    }
    IWindow* w = formWindow();
    // Stored before the window is asked, so close handlers can already read it through
    // modalResult(). A refused close leaves it set.
    setModalResult(code);
    if (w->isCreated() && m_isDialog) {
        // A visible dialog only has its modal loop ended here and is not destroyed by this call; a
        // hidden one has no loop to end and goes straight to destroyWindow().
        if (w->isVisible()) {
            endModal(code);
            return;
        }
    } else if (w->isCreated() && m_isEmbedded) {
        // An embedded form does not go through close(), so the question and onClose() are run by
        // hand. False also covers a form destroyed while being asked, so nothing of it is used
        // afterwards.
        if (!askCanClose(code)) {
            return;
        }
        onClose(code);
    } else if (!w->close()) {
        return;
    }
    w->destroyWindow();
}

// A form that is not embedded, or not created, is its own answer. Unlike resolveOwner(), the climb
// passes over parents that are not forms; null means that no form above is a top-level one.
IForm* IForm::topLevelForm() {
    IWindow* w = formWindow();
    if (!w->isCreated() || !m_isEmbedded) {
        return this;
    }
    for (IWindow* p = w->getParent(true); p != nullptr; p = p->getParent(true)) {
        IForm* form = fromWindow(p);
        if (form != nullptr && !(p->isCreated() && form->m_isEmbedded)) {
            return form;
        }
    }
    return nullptr;
}

bool IForm::topLevelIsActiveWindow() {
    IForm* top = topLevelForm();
    if (top == nullptr) {
        return false;
    }
    QWidget* widget = top->formWindow()->qtWidget();
    return widget != nullptr && widget == QApplication::activeWindow();
}

bool IForm::isActiveWindow(bool includeOwnMessageBoxes) {
    IForm* top = topLevelForm();
    if (top == nullptr) {
        return false;
    }
    QWidget* widget = top->formWindow()->qtWidget();
    if (includeOwnMessageBoxes) {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Only a QMessageBox missing from the top form's open dialogs is foreign. Any other
            // modal widget stands in for the window, and its activity is then what gets tested.
            const bool foreignBox =
                qobject_cast<QMessageBox*>(modal) != nullptr &&
                std::none_of(top->m_openDialogs.begin(), top->m_openDialogs.end(),
                             [modal](const OpenDialog& d) { return d.dialog == modal; });
            if (!foreignBox) {
                widget = modal;
            }
        }
    }
    if (widget == nullptr) {
        return false;
    }
    if (QWindow* native = widget->windowHandle()) {
        return native->isActive();
    }
    // Without a native window, Qt's active widget is checked together with the application state,
    // so a program in the background answers false.
    if (widget != QApplication::activeWindow() && widget != QApplication::activeModalWidget()) {
        return false;
    }
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool IForm::isBorderless() const {
    const IWindow* w = formWindow();
    if (!w->isCreated()) {
        return false;
    }
    const QVariant v = w->qtObject()->property(kBorderless);
    return v.isValid() && v.toBool();
}

namespace {

// The window's own flags while it is put in front for a turn of the event loop.
constexpr char kFlagsBeforeFront[] = "vzFlagsBeforeFront";

// Puts the window above every other one, shown but not activated, then back in its own layer:
// it ends in front of the other programs' windows without taking the focus. For one turn, the
// layer is put back once pending events have run; they run from the event loop, not inside
// the caller, which what runs may close.
void placeInFront(QWindow* native, bool forOneTurn) {
    // A second call in the same turn must use the flags saved by the first: the window's present
    // flags already include the on-top hint, and saving those would keep it on top for good.
    const QVariant pending = native->property(kFlagsBeforeFront);
    const Qt::WindowFlags flags =
        pending.isValid() ? Qt::WindowFlags(QFlag(pending.toInt())) : native->flags();
    native->setFlags(flags | Qt::WindowStaysOnTopHint);
    if (!forOneTurn) {
        native->setFlags(flags);
        return;
    }
    if (pending.isValid()) {
        return;  // already put back at the end of this turn
    }
    native->setProperty(kFlagsBeforeFront, static_cast<int>(flags));
    // The window is the timer's context object, so the callback is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, native, [native] {
        const QVariant before = native->property(kFlagsBeforeFront);
        // An invalid QVariant removes the property, so the next call reads the window's flags
        // afresh.
        native->setProperty(kFlagsBeforeFront, QVariant());
        if (before.isValid()) {
            native->setFlags(Qt::WindowFlags(QFlag(before.toInt())));
        }
    });
}

}  // namespace

// Acts on the top-level form, even when called on an embedded one. With force the window is shown,
// restored and given the focus; without it the window only comes in front of others for one turn,
// and the focus stays where it is.
void IForm::bringToForeground(bool force) {
    IForm* top = topLevelForm();
    if (top == nullptr) {
        return;
    }
    IWindow* w = top->formWindow();
    if (force) {
        // The window is shown and restored before it is activated, since a hidden or minimized
        // window cannot usefully take the focus.
        if (w->isHidden()) {
            w->show(true);
        }
        if (top->isMinimized()) {
            top->restore();
        }
        top->activate();
        w->raise();
        if (top->isActiveWindow(false)) {
            return;
        }
        QWindow* native = top->nativeWindow();
        if (native == nullptr) {
            return;
        }
        // The window manager may refuse the focus to a program that is not in front (or not
        // yet have granted it): the window is put in front of everything and asks again.
        placeInFront(native, false);
        native->requestActivate();
        return;
    }
    // Already active: moving it through the top layer would gain nothing.
    if (top->isActiveWindow(false)) {
        return;
    }
    QWindow* native = top->nativeWindow();
    if (native == nullptr) {
        return;
    }
    if (top->isMinimized()) {
        top->restore();
    }
    placeInFront(native, true);
}

void IForm::placeOnScreen() {
    IWindow* w = formWindow();
    QWidget* widget = w->qtWidget();
    if (widget == nullptr) {
        return;
    }
    IWindow* reference = w->topLevelWindow(true);
    QScreen* screen = nullptr;
    // The screen is looked for in order of closeness: the window's own native window, that of the
    // reference window, the widget's screen, then the primary one.
    if (QWindow* native = widget->windowHandle()) {
        screen = native->screen();
    } else if (reference != nullptr && reference->qtWidget() != nullptr &&
               reference->qtWidget()->windowHandle() != nullptr) {
        screen = reference->qtWidget()->windowHandle()->screen();
    }
    if (screen == nullptr) {
        screen = widget->screen();
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const CPosition bounds =
        screen != nullptr ? CPosition(screen->availableGeometry()) : CPosition();
    // Without a reference window the form is centred on the screen's available area.
    const CPosition ref = reference != nullptr ? reference->getFrameRect() : bounds;
    CPosition rect = w->getFrameRect();
    if (rect.isNull()) {
        return;
    }
    int extraW = 0;
    int extraH = 0;
    // rect is handled as a client-sized area, and the extra width and height are what the frame
    // adds around it. Embedded and borderless forms have no frame and keep 0.
    if (!(w->isCreated() && m_isEmbedded) && !isBorderless()) {
        const CPosition client = w->getClientRect();
        extraW = rect.w - client.w;
        extraH = rect.h - client.h;
        if (extraW == 0 && extraH == 0) {
            // No frame yet and no window manager to measure one: the usual borders.
            extraW = 8;
            extraH = 20;
        }
        // One side alone may lack a usable measure: a difference of 0 by 30 becomes 8 by 30.
        if (extraW <= 0) {
            extraW = 8;
        }
        if (extraH < 1) {
            extraH = 20;
        }
    }
    // For a reference of 1000 by 800 at (100, 50), a window of 400 by 300 and a frame of 8 by 20,
    // this gives x = 592 / 2 + 100 = 396 and y = 480 / 2 + 50 = 290.
    rect = CPosition((ref.w - rect.w - extraW) / 2 + ref.left(),
                     (ref.h - rect.h - extraH) / 2 + ref.top(), rect.w, rect.h);
    // A window centred on a reference near the screen's edge can reach past it; one centred on the
    // screen itself needs no correction.
    if (reference != nullptr) {
        centerRect(rect, bounds, extraW, extraH);
    }
    w->setRect(rect);
}

// Corrects each axis on its own: a window larger than the bounds is centred over them, and one
// past an edge is moved back to that edge. A width of 1000 plus a frame of 8 on a screen 800 wide
// starting at 0 gives x = -208 / 2 = -104, so both sides stick out alike.
void IForm::centerRect(CPosition& rect, const CPosition& bounds, int extraW, int extraH) {
    if (bounds.w < rect.w) {
        rect.x = (bounds.w - rect.w - extraW) / 2 + bounds.left();
    } else if (rect.left() < bounds.left()) {
        rect.x = bounds.left();
    } else if (rect.right() > bounds.right()) {
        rect.x = bounds.right() - extraW - rect.w;
    }
    if (bounds.h < rect.h) {
        rect.y = (bounds.h - rect.h - extraH) / 2 + bounds.top();
    } else if (rect.top() < bounds.top()) {
        rect.y = bounds.top();
    } else if (rect.bottom() > bounds.bottom()) {
        rect.y = bounds.bottom() - extraH - rect.h;
    }
}

void IForm::setBorderless() {
    IWindow* w = formWindow();
    if (m_isEmbedded || !w->isCreated() || isBorderless()) {
        return;
    }
    w->qtObject()->setProperty(kBorderless, true);
    // Replaces the flags outright, so a hint set earlier, such as the one from bindForm(), is
    // dropped.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (QWidget* widget = w->qtWidget()) {
        widget->setAttribute(Qt::WA_TranslucentBackground);
    }
    w->relayout();
}

void IForm::setFixedFrame() {
    IWindow* w = formWindow();
    if (m_isEmbedded || !w->isCreated()) {
        return;
    }
    int flags = windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    // Dialogs and modal windows also lose the minimize button; other windows keep theirs.
    if (m_isDialog || w->windowModality()) {
        flags &= ~Qt::WindowMinimizeButtonHint;
    }
    if (!isBorderless()) {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    // New flags hide a shown window: a rebuild of a window fixed already keeps it shown.
    if (flags != windowFlags()) {
        setWindowFlags(flags);
    }
}

void IForm::setFrameRect(int x, int y, int w, int h) {
    setFrameRect(CPosition(x, y, w, h));
}

// Runs the resize hooks around a change made by code. An equal rectangle returns before any hook
// runs, and a mere move, with width and height unchanged, passes false as the last argument of
// onResizeFinished().
void IForm::setFrameRect(const CPosition& rect) {
    IWindow* w = formWindow();
    const CPosition old = w->getFrameRect();
    if (old == rect) {
        return;
    }
    CPosition next = rect;
    onResizeStarted();
    onResizing(old, next, 10);
    w->setRect(next);
    onResizeFinished(next, next.w != old.w || next.h != old.h);
}

void IForm::beginUpdate() {
    if (QtFormEventWatcherBase* watcher = eventWatcher()) {
        watcher->suspend();
    }
}

void IForm::endUpdate() {
    if (QtFormEventWatcherBase* watcher = eventWatcher()) {
        watcher->resume();
    }
}

void IForm::reportBadValue(int controlId) {
    // An unknown id only skips the focus; the warning is shown either way.
    if (IWindow* child = formWindow()->findChildById(controlId)) {
        child->setFocus();
    }
    warningBox(globalStrings().text("error-message.dialog-data.incorrect-value-entered"),
               formWindow()->text());
}

bool IForm::onResizeStarted() {
    // While this is set, onMenuBarResized() leaves the client area alone, so a bar that wraps
    // during a resize does not work against the size being set.
    m_resizing = true;
    return false;
}

bool IForm::onResizeFinished(const CPosition& /*rect*/, bool /*sizeChanged*/) {
    m_resizing = false;
    return false;
}

void IForm::onClose(int /*code*/) {
    deleteEventWatcher();
}

CStringUtf8 IForm::doubleToString(double value) {
    CStringUtf8 code = globalStrings().currentQualifier();
    if (code.isEmpty()) {
        code = "en";
    }
    QLocale locale(toQString(code));
    // Without group separators, and with six significant digits, 1234.5678 becomes "1234.57" in
    // English and "1234,57" in German.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return fromQString(locale.toString(value, 'g', 6));
}

// Empty text counts as 0. The default locale is tried before the interface language, so a text
// both can read takes the default locale's meaning. A text neither can read throws
// EConversionException, which callers handling typed input must expect.
double IForm::stringToDouble(const CStringUtf8& text) {
    if (text.isEmpty()) {
        return 0.0;
    }
    const QString s = toQString(text);
    bool ok = false;
    double value = QLocale().toDouble(s, &ok);
    if (ok) {
        return value;
    }
    CStringUtf8 code = globalStrings().currentQualifier();
    if (code.isEmpty()) {
        code = "en";
    }
    value = QLocale(toQString(code)).toDouble(s, &ok);
    if (ok) {
        return value;
    }
    throw kel::base::EConversionException(CStringUtf8("Conversion to float: '") + text +
                                          "' has bad format.");
}

// --- Layout scaling -------------------------------------------------------------

CSize IForm::layoutSize() const {
    // A frozen layout, or one whose original size is not known, is laid out at the original size,
    // with nothing fitted or subtracted.
    if (m_layoutFrozen || m_originalSize.w <= 0 || m_originalSize.h <= 0) {
        return m_originalSize;
    }
    const CPosition client = formWindow()->getClientRect();
    CSize size(client.w, client.h);
    fitToOriginalAspect(size);
    return CSize(size.w - extraWidth(), size.h - extraHeight());
}

// Shrinks size to the largest area with the original's proportions; the extra width and height are
// set aside first, as they do not scale. With an original of 400 by 300, an extra height of 20 and
// a size of 1000 by 620, the width would need a height of 770. That is too much, so the height
// stays 620 and the width becomes 600 * 4 / 3 = 800.
void IForm::scaleToSize(CSize& size, const CSize& original) const {
    if (original.w <= 0 || original.h <= 0) {
        return;
    }
    const int ew = extraWidth();
    const int eh = extraHeight();
    const double ratio = static_cast<double>(original.w) / original.h;
    int h = roundToInt((size.w - ew) / ratio) + eh;
    int w = size.w;
    if (h > size.h) {
        h = size.h;
        w = roundToInt((h - eh) * ratio) + ew;
    }
    size = CSize(w, h);
}

void IForm::fitToOriginalAspect(CSize& size) const {
    scaleToSize(size, originalSize());
}

void IForm::onResized(const CSize& oldSize, const CSize& newSize) {
    const CSize original = originalSize();
    // A change from or to nothing usable is not scaled: an empty old size, an unknown original
    // size or an unchanged size ends here.
    if (oldSize.w <= 0 || oldSize.h <= 0 || original.w <= 0 || original.h <= 0 ||
        oldSize == newSize) {
        return;
    }
    // A null control means all controls of the form.
    scaleControl(nullptr, newSize);
}

void IForm::scaleControl(IControl* only, const CSize& newSize) {
    const CSize available(newSize.w - extraWidth(), newSize.h - extraHeight());
    const bool alt = isAltScalingActive();
    for (IWindow* child : formWindow()->childWindows()) {
        auto* control = dynamic_cast<IControl*>(child);
        if (control == nullptr || (only != nullptr && control != only)) {
            continue;
        }
        // The original rectangle is the one scaled; the current one only serves to detect that
        // nothing changed. Rounding therefore does not build up over many resizes.
        scaleControl(control, available, alt ? control->scalingAlt() : control->scaling(),
                     control->originalPosition(), control->position());
    }
}

void IForm::scaleControl(IControl* control, const CSize& available, const CScalingInfo& rule,
                         const CPosition& original, const CPosition& current) {
    const CSize orig = originalSize();
    if (control == nullptr || orig.w <= 0 || orig.h <= 0) {
        return;
    }
    const bool alt = isAltScalingActive();
    CSize scaledSize = available;
    // scaledSize comes back smaller than the available size when the rule forces the aspect ratio,
    // and the margins, fonts and parts below must use that same size to match the rectangle.
    const CPosition rect = scaledByRule(original, rule, available, &scaledSize);
    const CScaler scaler(orig, scaledSize, rule);
    // A control whose rectangle stays the same ends here, so its margins, fonts and parts are not
    // worked out again.
    if (rect == current) {
        return;
    }
    IWindow* window = control->controlWindow();
    window->setRect(rect);  // the control keeps the anchored rectangle as its position
    const CScalingInfo& own = control->scaling();
    if (own.wMode == CScalingInfo::Ratio || own.hMode == CScalingInfo::Ratio) {
        const CMargins offset = window->textOffset();
        // Sides without a ratio rule keep the plain offset. Starting from textOffset() and not
        // from textMargins(), the values in force, keeps repeated resizes from compounding.
        CMargins m = offset;
        if (own.wMode == CScalingInfo::Ratio) {
            m.left = scaler.scaleWidth(offset.left);
            m.right = scaler.scaleWidth(offset.right);
        }
        if (own.hMode == CScalingInfo::Ratio) {
            m.top = scaler.scaleHeight(offset.top);
            m.bottom = scaler.scaleHeight(offset.bottom);
        }
        if (m != window->textMargins()) {
            window->setTextMargins(m);
        }
    }
    const CFontInfo& font = window->font();
    const CScalingInfo& fontRule = alt ? font.scalingAlt() : font.scaling();
    if (fontRule.hMode == CScalingInfo::Ratio) {
        const CScaler fontScaler(orig, scaledSize, fontRule);
        // Scaled from the original size, not the current one, and fractions are kept. The font is
        // set only if the result differs, which spares the control needless updates.
        const double size = fontScaler.scaleFontSizeReal(font.originalSize());
        if (size != font.size()) {
            CFontInfo changed = font;
            changed.setSize(size);
            window->setFont(changed);
        }
    }
    const CFontInfo& altFont = window->altFont();
    const CScalingInfo& altRule = alt ? altFont.scalingAlt() : altFont.scaling();
    if (altRule.hMode == CScalingInfo::Ratio) {
        const CScaler fontScaler(orig, scaledSize, altRule);
        // Unlike the main font, the original size is first cut to a whole number, so 10.5 counts
        // as 10.
        const double size = fontScaler.scaleFontSize(static_cast<int>(altFont.originalSize()));
        if (size != altFont.size()) {
            CFontInfo changed = altFont;
            changed.setSize(size);
            window->setAltFont(changed);
        }
    }
    scaleControlParts(control, orig, scaledSize, rule, alt);
}

CPosition IForm::scaledByRule(const CPosition& original, const CScalingInfo& rule,
                              const CSize& available, CSize* scaledSize) const {
    const CSize orig = originalSize();
    const CSize scaled = !isAltScalingActive() && rule.forceAspectRatio
                             ? fittedToAspect(available, orig)
                             : available;
    if (scaledSize != nullptr)
        *scaledSize = scaled;
    // The band above the controls (the menu bar) keeps its height: scaled with them, it put
    // every control lower by the growth of that band, the bottom ones below the window.
    CPosition rect = original;
    // With a bar of 20, a control at y = 50 lies 30 below it. At twice the height that becomes 60,
    // and with the bar added back 80; scaling the 50 directly would give 100.
    rect.y -= m_controlsShift;
    CScaler(orig, scaled, rule).scaleRect(rect);
    // Centres the fitted area in the available one: 800 wide within 1000 moves each control right
    // by 100. Where the sizes are equal, nothing is added.
    rect.x += (available.w - scaled.w) / 2;
    rect.y += (available.h - scaled.h) / 2 + m_controlsShift;
    return rect;
}

void IForm::scaleControlParts(IControl* control, const CSize& orig, const CSize& scaledSize,
                              const CScalingInfo& rule, bool alt) {
    if (auto* richEdit = dynamic_cast<IRichEdit*>(control)) {
        richEdit->reloadImages();  // the document's pictures follow the new scale
        return;
    }
    if (auto* list = dynamic_cast<ITouchedListView*>(control)) {
        list->scaleCells(orig, scaledSize, alt);  // its rows follow it
        return;
    }
    auto* grid = dynamic_cast<CGrid*>(control);
    if (grid == nullptr) {
        return;
    }
    const CFontInfo& font = grid->font();
    const CScalingInfo& fontRule = alt ? font.scalingAlt() : font.scaling();
    // In a grid, a font rule of any mode but None scales the font by height, where the general
    // step in scaleControl() asks for the ratio mode.
    if (fontRule.hMode != CScalingInfo::None) {
        const CScaler fontScaler(orig, scaledSize, fontRule);
        const double size = fontScaler.scaleHeight(static_cast<int>(font.originalSize()));
        if (size != font.size()) {
            CFontInfo changed = font;
            changed.setSize(size);
            grid->setFont(changed);
        }
        // The header's titles scale with the cells, from the skin's size each time: at a fixed
        // size they outgrew the narrowed columns of a small window, and a window dragged from
        // large to small kept its large titles.
        const CFontInfo& headerFont = grid->headerFont();
        const CScalingInfo& ownRule = alt ? headerFont.scalingAlt() : headerFont.scaling();
        // A header font with a rule of its own follows it; one without follows the rule of the
        // cells.
        const CScaler headerScaler(orig, scaledSize,
                                   ownRule.hMode != CScalingInfo::None ? ownRule : fontRule);
        const double headerSize =
            headerScaler.scaleHeight(static_cast<int>(headerFont.originalSize()));
        if (headerSize != headerFont.size()) {
            CFontInfo changed = headerFont;
            changed.setSize(headerSize);
            grid->setHeaderFont(changed);
        }
        // A configured height of 0 means that none was set, and the header's height is left as it
        // is.
        if (grid->configuredHeaderHeight() > 0) {
            const int header = fontScaler.scaleHeight(grid->configuredHeaderHeight());
            if (header != grid->headerHeight()) {
                grid->applyHeaderHeight(header);
            }
        }
    }
    // Row heights and column widths follow the plain ratio, truncated whatever the rule says
    // about rounding, so that rows never outgrow the scaled grid.
    if (rule.hMode == CScalingInfo::Ratio && grid->configuredRowHeight() > 0) {
        // A grid 500 high with 20 rows of 25 grows to 750 at a factor of 1.5. Rows of 37.5 cut to
        // 37 take 740 and fit, where 38 would take 760.
        const int row = static_cast<int>(static_cast<double>(grid->configuredRowHeight()) *
                                         scaledSize.h / orig.h);
        if (row != grid->rowHeight()) {
            grid->applyRowHeight(row);
        }
    }
    if (control->scaling().wMode == CScalingInfo::Ratio) {
        for (int i = 0; i < grid->columnCount(); ++i) {
            // Starts from columnWidthAt(); sectionWidth(), the width in force, is only compared,
            // so columns that already fit are not resized.
            const int width = static_cast<int>(static_cast<double>(grid->columnWidthAt(i)) *
                                               scaledSize.w / orig.w);
            if (width != grid->sectionWidth(i)) {
                grid->resizeSection(i, width);
            }
        }
    }
}

void IForm::relayoutControls(int dy) {
    // The shift and the original positions must change together: scaledByRule() subtracts this
    // shift from the original y, and a mismatch would displace the controls at the next scaling.
    m_controlsShift += dy;
    for (IWindow* child : formWindow()->childWindows()) {
        auto* control = dynamic_cast<IControl*>(child);
        if (control == nullptr) {
            continue;
        }
        CPosition original = control->originalPosition();
        original.y += dy;
        control->setOriginalPosition(original);
        child->setRect(original);
        control->applyGeometry();
    }
}

void IForm::rebuildUnderShift(const std::function<void()>& build) {
    // A build started from within another runs directly, because the outermost call has already
    // taken the shift out and will put it back.
    if (m_rebuilding) {
        build();
        return;
    }
    // The controls go back to where they stand without a bar, so the build can place its own at
    // unshifted positions. If the shift was 20 and the bar grows by 5 during the build, the total
    // applied at the end is 25, to old and new controls alike.
    const int shift = m_controlsShift;
    if (shift != 0) {
        relayoutControls(-shift);
    }
    m_rebuilding = true;
    m_pendingShift = 0;
    // A bar that appeared, went or changed during the build adds its difference.
    const auto finish = [this, shift] {
        // Cleared first, so that a shift arriving from here on is applied at once and not added to
        // a sum that nobody reads any more.
        m_rebuilding = false;
        const int total = shift + m_pendingShift;
        m_pendingShift = 0;
        if (total != 0) {
            relayoutControls(total);
        }
    };
    try {
        build();
    } catch (...) {
        // A failed build also gets its shift back; otherwise the remaining controls would stay
        // beneath the menu bar.
        finish();
        throw;
    }
    finish();
}

void IForm::shiftContent(int dy) {
    followMenuBar();
    if (m_rebuilding) {
        // Only noted during a rebuild: applied now, it would move the controls already built and
        // miss those still to come.
        m_pendingShift += dy;
    } else {
        relayoutControls(dy);
    }
}

void IForm::onMenuBarResized(IMenu* /*menu*/, const CSize& oldSize, const CSize& newSize) {
    // Only the height matters to the controls below the bar; a change of width alone moves
    // nothing.
    if (oldSize.h == newSize.h) {
        return;
    }
    if (!m_resizing) {
        const int w = backgroundWidth();
        const int h = backgroundHeight();
        if (w > 0 && h > 0) {
            // The watcher is suspended while the client area is set to the background's size, so
            // this change made by code is not handled as a resize of its own.
            beginUpdate();
            formWindow()->setClientSize(w, h);
            endUpdate();
        }
    }
    // A bar growing from 0 to 20 moves the controls down by 20, and its removal moves them up
    // again by the same amount.
    shiftContent(newSize.h - oldSize.h);
}

}  // namespace Zevaz::scl
