/*
 * Carries out IWindow's operations on a QWidget, top-level or child, and sets up kinetic scrolling
 * for scrollable widgets. Each window method fetches the widget through qtWidget() and, when it is
 * null, does nothing or returns a neutral value. The geometry methods share frameMarginsOf(),
 * which remembers frame margins on the native window, so that reading a rectangle also updates
 * what later calls rely on. Colors travel as a style sheet: updateStyle() composes it and
 * relayout() installs it, also when setObject() attaches a new widget.
 */
#include "controls/window/WidgetWindow.h"

#include <QApplication>
#include <QEasingCurve>
#include <QMargins>
#include <QScroller>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "controls/images/Image.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

void CWidgetWindow::getText(CStringUtf8& text) const {
    // Without a widget the text is cleared, so the caller never keeps an old value.
    QWidget* w = qtWidget();
    text = w != nullptr ? fromQString(w->windowTitle()) : CStringUtf8();
}

void CWidgetWindow::setText(const CStringUtf8& text) {
    if (QWidget* w = qtWidget()) {
        w->setWindowTitle(toQString(displayText(text)));
    }
}

namespace {
// The margins a window had in a normal frame and in its maximized frame, kept on its native
// window; the last normal margins of any window serve one not yet framed.
constexpr char kNormalMargins[] = "sclNormalFrameMargins";
constexpr char kMaximizedMargins[] = "sclMaximizedFrameMargins";
// Zero until some window has been seen with a normal frame; until then an unframed window is
// measured as if it had no borders.
QMargins s_normalMargins;  // GUI thread only

// The rectangle is only a container for four numbers, not a geometry: margins of 8, 31, 8, 8
// become x 8, y 31, width 8, height 8. marginsOf() must read them in the same order.
QVariant marginsValue(const QMargins& m) {
    return QRect(m.left(), m.top(), m.right(), m.bottom());
}
QMargins marginsOf(const QVariant& value) {
    const QRect r = value.toRect();
    return QMargins(r.x(), r.y(), r.width(), r.height());
}

// The widget and its native window may change state at different moments, so either one is enough
// to count as held.
bool isHeldMaximized(const QWidget* w, const QWindow* native) {
    const Qt::WindowStates bits = Qt::WindowMaximized | Qt::WindowFullScreen;
    return (w->windowState() & bits) || (native->windowStates() & bits);
}

// The frame margins the window system gives the window. Its own, except while they are not
// known yet (the window system has not framed it) or are still those of its maximized frame as
// it comes out of it: the window system gives a restored window its normal frame, so those
// margins serve. Placed with the wrong ones, a table tiled on its slot lay a title bar above
// or below it.
QMargins frameMarginsOf(const QWidget* w, QWindow* native) {
    const QMargins own = native->frameMargins();
    // A frameless window has no borders to wait for: its margins are believed as they are, and
    // nothing is recorded that could serve a framed window.
    if (w->windowFlags() & Qt::FramelessWindowHint) {
        return own;
    }
    if (isHeldMaximized(w, native)) {
        // Null margins are not stored, as they could not be told from a frame that is not known
        // yet.
        if (!own.isNull()) {
            native->setProperty(kMaximizedMargins, marginsValue(own));
        }
        return own;
    }
    const QVariant maximized = native->property(kMaximizedMargins);
    // Say 0, 23, 0, 0 was stored while maximized. After the restore the window system may still
    // report these; they match, so the remembered normal margins are used. Once it reports 8, 31,
    // 8, 8 the values differ, and the new ones are stored and returned.
    if (!own.isNull() && !(maximized.isValid() && marginsOf(maximized) == own)) {
        native->setProperty(kNormalMargins, marginsValue(own));
        s_normalMargins = own;
        return own;
    }
    const QVariant normal = native->property(kNormalMargins);
    // The window's own history goes first, and the margins of another window serve only when it
    // has none.
    return normal.isValid() ? marginsOf(normal) : s_normalMargins;
}

// The frame of a top-level widget's native window and its margins; an empty
// rectangle when the widget has none (yet).
QRect nativeFrame(const QWidget* w, QMargins* margins) {
    // The handle is null until Qt has created the native window. On the empty return the caller's
    // margins stay unchanged, so callers pass a default, null value.
    QWindow* native = w->windowHandle();
    if (native == nullptr || !w->isWindow()) {
        return {};
    }
    *margins = frameMarginsOf(w, native);
    return native->geometry().marginsAdded(*margins);
}
}  // namespace

CPosition CWidgetWindow::getClientRect() const {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return {};
    }
    QMargins m;
    const QRect frame = nativeFrame(w, &m);
    if (!frame.isEmpty() && !m.isNull()) {
        // With margins of 8, 31, 8, 8 a frame of 816x639 gives a client of 800x600. When the frame
        // or its margins are unknown the widget's own size is used, which excludes the frame
        // anyway.
        return CPosition(0, 0, frame.width() - m.left() - m.right(),
                         frame.height() - m.top() - m.bottom());
    }
    return CPosition(0, 0, w->width(), w->height());
}

CPosition CWidgetWindow::getFrameRect() const {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return {};
    }
    QMargins m;
    const QRect frame = nativeFrame(w, &m);
    // Child widgets and windows without a native handle take this fallback; a child's rectangle is
    // relative to its parent widget.
    return CPosition(frame.isEmpty() ? w->frameGeometry() : frame);
}

// The given rectangle is the outer frame. Normally Qt places that frame itself, but when its
// margins differ from those of frameMarginsOf() the client area is computed here and set directly.
void CWidgetWindow::setRect(const CPosition& rect) {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return;
    }
    QWindow* native = w->isWindow() ? w->windowHandle() : nullptr;
    if (native != nullptr) {
        const QMargins m = frameMarginsOf(w, native);
        // With margins of 8, 31, 8, 8 expected, a rect at 100,100 of 816x639 sets the client to
        // 108,131 with 800x600.
        if (m != native->frameMargins()) {
            // Qt would place the frame by margins the window system no longer (or not yet)
            // gives: the client goes where the frame will leave it.
            w->setGeometry(rect.x + m.left(), rect.y + m.top(), rect.w - m.left() - m.right(),
                           rect.h - m.top() - m.bottom());
            return;
        }
    }
    // The sizes are taken before the move, so both belong to the same state. For a child widget
    // frame and client are equal and dw and dh are 0.
    const CPosition frame = getFrameRect();
    const CPosition client = getClientRect();
    const int dw = frame.w - client.w;
    const int dh = frame.h - client.h;
    const CPoint tl = rect.topLeft();
    // QWidget::move() places a window by its frame, whereas resize() takes the size without the
    // frame; hence only the size is reduced.
    w->move(tl.x, tl.y);
    w->resize(rect.w - dw, rect.h - dh);
}

void CWidgetWindow::setMinSize(const CSize& size) {
    if (QWidget* w = qtWidget()) {
        w->setMinimumSize(size.w, size.h);
    }
}

bool CWidgetWindow::isEnabled() const {
    QWidget* w = qtWidget();
    return w != nullptr && w->isEnabled();
}

void CWidgetWindow::setEnabled(bool on) {
    if (QWidget* w = qtWidget()) {
        w->setEnabled(on);
    }
}

bool CWidgetWindow::hasFocus() const {
    QWidget* w = qtWidget();
    return w != nullptr && w->hasFocus();
}

bool CWidgetWindow::isTabStop() const {
    QWidget* w = qtWidget();
    return w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0;
}

void CWidgetWindow::setTabStop(bool on) {
    if (QWidget* w = qtWidget()) {
        int policy = w->focusPolicy();
        // Only the tab bit changes. Qt::StrongFocus is 11, tab 1 and click 2 among its bits;
        // switched off it becomes 10, so the widget still takes focus by click.
        policy = on ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus);
        w->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

void CWidgetWindow::setFocus() {
    if (QWidget* w = qtWidget()) {
        w->setFocus(Qt::MouseFocusReason);
    }
}

bool CWidgetWindow::isTopLevel() const {
    QWidget* w = qtWidget();
    return w != nullptr && w->isWindow();
}

IWindow* CWidgetWindow::getParent(bool evenWhenTopLevel) const {
    QWidget* w = qtWidget();
    // A top-level widget can have a parent widget, for instance the owner of a dialog; it is
    // reported only on request.
    if (w == nullptr || (!evenWhenTopLevel && w->isWindow())) {
        return nullptr;
    }
    return fromQObject(w->parentWidget());
}

void CWidgetWindow::setParent(IWindow* parent) {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return;
    }
    // A null parent, or one of another kind, detaches the widget. This differs from
    // CQuickWindow::setParent(), which keeps the old parent when the kinds differ.
    QWidget* parentWidget =
        parent != nullptr && parent->kind() == Widget ? parent->qtWidget() : nullptr;
    // The flags are passed on because QWidget::setParent() without them clears the window flag and
    // would turn a dialog into an embedded child. Qt hides the widget when its parent changes, so
    // it has to be shown again afterwards.
    w->setParent(parentWidget, w->windowFlags());
}

QCursor CWidgetWindow::cursor() const {
    QWidget* w = qtWidget();
    return w != nullptr ? w->cursor() : QCursor();
}

void CWidgetWindow::setCursor(const QCursor& cursor) {
    if (QWidget* w = qtWidget()) {
        w->setCursor(cursor);
    }
}

void CWidgetWindow::unsetCursor() {
    if (QWidget* w = qtWidget()) {
        w->unsetCursor();
    }
}

bool CWidgetWindow::isVisible() const {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return false;
    }
    // A child counts as visible when it is not hidden itself, even while its window is not shown;
    // a top-level widget must really be shown.
    return w->isWindow() ? w->isVisible() : !w->isHidden();
}

bool CWidgetWindow::isHidden() const {
    QWidget* w = qtWidget();
    return w != nullptr && w->isHidden();
}

bool CWidgetWindow::windowModality() const {
    QWidget* w = qtWidget();
    return w != nullptr && w->windowModality() != Qt::NonModal;
}

bool CWidgetWindow::isActiveWindow() const {
    QWidget* w = qtWidget();
    return w != nullptr && w->isActiveWindow();
}

bool CWidgetWindow::isFullScreen() const {
    QWidget* w = qtWidget();
    return w != nullptr && (w->windowState() & Qt::WindowFullScreen) != 0;
}

CPosition CWidgetWindow::getExtendedFrameBounds() const {
    // Without a desktop window manager's extended bounds the frame is the answer.
    return getFrameRect();
}

CPoint CWidgetWindow::screenToClient(const CPoint& p) const {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return p;
    }
    const QPoint q = w->mapFromGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}

CPoint CWidgetWindow::clientToScreen(const CPoint& p) const {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return p;
    }
    const QPoint q = w->mapToGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}

bool CWidgetWindow::isAncestorOf(const IWindow* other) const {
    QWidget* w = qtWidget();
    QWidget* o = other != nullptr ? other->qtWidget() : nullptr;
    // Qt looks only within one window: a dialog is not a descendant of its owner here, although
    // CQuickWindow follows transient parents.
    return w != nullptr && o != nullptr && w->isAncestorOf(o);
}

bool CWidgetWindow::close() {
    QWidget* w = qtWidget();
    // False also when the widget's close event was refused.
    return w != nullptr && w->close();
}

void CWidgetWindow::invalidate() {
    QWidget* w = qtWidget();
    // A request made while updates are suspended can be dropped, since Qt repaints the widget when
    // updates are enabled again.
    if (w != nullptr && w->updatesEnabled() && w->isVisible()) {
        w->update();
    }
}

void CWidgetWindow::setUpdatesSuspended(bool suspended) {
    QWidget* w = qtWidget();
    // Acts only on a change of state. Calls are not counted: one resume ends any number of
    // suspensions.
    if (w != nullptr && w->updatesEnabled() == suspended) {
        w->setUpdatesEnabled(!suspended);
    }
}

bool CWidgetWindow::renderTo(CImage& image, const CPoint& at) {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return false;
    }
    if (image.isNull()) {
        // A null image is made as large as the frame; an existing one keeps its size and content,
        // and the widget is painted into it.
        const CPosition frame = getFrameRect();
        image = CImage(frame.w, frame.h);
    }
    // Painting changes this copy only, so the result must be handed back with setPixmap() below.
    // The empty QRegion stands for the whole widget.
    QPixmap pixmap = image.pixmap();
    w->render(&pixmap, QPoint(at.x, at.y), QRegion(),
              QWidget::DrawWindowBackground | QWidget::DrawChildren);
    image.setPixmap(pixmap);
    return true;
}

void CWidgetWindow::setModality(bool modal, bool application) {
    if (QWidget* w = qtWidget()) {
        // Application modality wins over the modal flag. Qt applies a change to a visible window
        // only after it has been hidden and shown again.
        w->setWindowModality(application ? Qt::ApplicationModal
                                         : (modal ? Qt::WindowModal : Qt::NonModal));
    }
}

void CWidgetWindow::show(bool on) {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return;
    }
    // isHidden() is tested instead of isVisible(), so a child can be hidden in its own right while
    // its parent is not shown.
    if (on && w->isHidden()) {
        w->show();
    } else if (!on && !w->isHidden()) {
        w->hide();
    }
}

void CWidgetWindow::applyFont(const QFont& font) {
    if (QWidget* w = qtWidget()) {
        w->setFont(font);
    }
}

// Returns a rule whose block is still open, so that declarations can be appended; relayout()
// closes it. For a widget named "ok" it starts with "*#ok { color: ". The object name keeps the
// color from spreading to child widgets.
QString CWidgetWindow::updateStyle() {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return {};
    }
    const CFontInfo& fi = isAltFontActive() ? altFont() : font();
    // Both arguments go into a single arg() call, so a percent sign in the object name is not
    // taken for a placeholder.
    return QStringLiteral("*#%1 { color: %2;").arg(w->objectName(), colorToRgbaText(fi.color()));
}

void CWidgetWindow::relayout() {
    QWidget* w = qtWidget();
    if (w == nullptr) {
        return;
    }
    QString style = updateStyle().trimmed();
    // An empty style means there is nothing to set, and the style sheet in place stays.
    if (style.isEmpty()) {
        return;
    }
    // The text was trimmed above so that a trailing space cannot hide a closing brace. A style
    // without any brace is passed on unchanged, as plain declarations for the widget itself.
    if (style.contains(QLatin1Char('{')) && !style.endsWith(QLatin1Char('}'))) {
        style += QStringLiteral(" }");
    }
    w->setStyleSheet(style);
}

void CWidgetWindow::lower() {
    if (QWidget* w = qtWidget()) {
        w->lower();
    }
}

void CWidgetWindow::raise() {
    if (QWidget* w = qtWidget()) {
        w->raise();
    }
}

void CWidgetWindow::stackUnder(IWindow* other) {
    QWidget* w = qtWidget();
    // The kind is checked before stacking, so a Qt Quick window as the other side changes nothing.
    if (w != nullptr && other != nullptr && other->kind() == kind() && other->qtWidget()) {
        w->stackUnder(other->qtWidget());
    }
}

void CWidgetWindow::setObject(QObject* object, int id) {
    // The base class goes first, because relayout() works on the widget that qtWidget() returns.
    IWindow::setObject(object, id);
    if (object != nullptr) {
        relayout();
    }
}

void setupKineticScrolling(QObject* widget, bool touchOnly, int overshootMode) {
    if (widget == nullptr) {
        return;
    }
    // With touchOnly the mouse keeps its usual role, such as selecting; otherwise dragging with
    // the left button scrolls too.
    QScroller::grabGesture(widget,
                           touchOnly ? QScroller::TouchGesture : QScroller::LeftMouseButtonGesture);
    // Asked first because QScroller::scroller() would create a scroller where there is none.
    if (!QScroller::hasScroller(widget)) {
        return;
    }
    QScroller* scroller = QScroller::scroller(widget);
    QScrollerProperties p = scroller->scrollerProperties();
    // Only mode 2 lets content be pulled or thrown past its end. For other modes both distance
    // factors are 0, which leaves no overshoot even though the policy set below is always on.
    const double overshoot = overshootMode == 2 ? 0.33 : 0.0;
    p.setScrollMetric(QScrollerProperties::AxisLockThreshold, 0.66);
    p.setScrollMetric(QScrollerProperties::ScrollingCurve, QEasingCurve(QEasingCurve::OutExpo));
    p.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.05);
    p.setScrollMetric(QScrollerProperties::MaximumVelocity, 0.635);
    p.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.33);
    p.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, overshoot);
    p.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, overshoot);
    p.setScrollMetric(QScrollerProperties::SnapPositionRatio, 0.93);
    p.setScrollMetric(QScrollerProperties::DragStartDistance, 0.001);
    p.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, 0);
    p.setScrollMetric(QScrollerProperties::MinimumVelocity, 0.0);
    p.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    // The properties were changed in a copy and take effect only when they are set back.
    scroller->setScrollerProperties(p);
}

}  // namespace Zevaz::scl
