/*
 * Carries out IWindow's operations on a Qt Quick object, which is either a top-level QQuickWindow
 * or a QQuickItem. Methods that serve both ask quickWindow() first and quickItem() after it; with
 * neither they do nothing or return a neutral value. getFrameRect() and setRect() work on the
 * outer frame of a window, but on the position of an item within its parent item. Hiding an item
 * leaves a mark on it, which show() writes and isHidden() reads. renderTo() may run the event loop
 * while it waits for a picture, so other code can run inside that call.
 */
#include "controls/window/QuickWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QThread>
#include <cmath>

#include "controls/images/Image.h"
#include "controls/text/QtText.h"

// Resources of a static library are linked in only when they are named.
static void initControlResources() {
    // The macro has to expand outside any namespace, which is why this helper stands before the
    // first one opens.
    Q_INIT_RESOURCE(controls_qml);
}

namespace Zevaz::scl {

namespace {
// Dynamic property that show(false) sets on an item. It tells an item hidden by itself from one
// that is invisible through an ancestor, which QQuickItem::isVisible() alone cannot do.
const char* const kHidden = "hidden";
// Waiting for an item's grab: passes of event processing with a short sleep.
constexpr int kGrabPasses = 250;
// 250 passes of 20 ms make at most 5 seconds of sleep, to which the time spent in the event
// handlers is added.
constexpr int kGrabPassMs = 20;

// The fraction is dropped towards zero: 10.9 gives 10 and -0.5 gives 0.
int truncated(qreal v) {
    return static_cast<int>(v);
}
}  // namespace

QQmlEngine* sharedQmlEngine() {
    // The initializer runs once, on the first call. The resources are registered before the engine
    // exists, so that QML loaded through it can find them.
    static QQmlEngine* engine = [] {
        initControlResources();
        return new QQmlEngine();
    }();
    return engine;
}

// The cast gives null for a null object as well as for a window. As no object is both a QQuickItem
// and a QQuickWindow, at most one of quickItem() and quickWindow() is non-null.
QQuickItem* CQuickWindow::quickItem() const {
    return qobject_cast<QQuickItem*>(m_object.data());
}

QQuickWindow* CQuickWindow::quickWindow() const {
    return qobject_cast<QQuickWindow*>(m_object.data());
}

// A QQuickWindow is no item and has no font or enabled state of its own, so its content item
// stands in for it. May return null.
QQuickItem* CQuickWindow::styledItem() const {
    if (QQuickWindow* w = quickWindow()) {
        return w->contentItem();
    }
    return quickItem();
}

// An item has no title: the caller's text is then left as it was, not cleared.
void CQuickWindow::getText(CStringUtf8& text) const {
    if (QQuickWindow* w = quickWindow()) {
        text = fromQString(w->title());
    }
}

void CQuickWindow::setText(const CStringUtf8& text) {
    if (QQuickWindow* w = quickWindow()) {
        w->setTitle(toQString(displayText(text)));
    }
}

// The origin is always 0,0; only the size carries information. A window frame of 816x639 with
// margins of 8 left, right and bottom and 31 on top gives 800x600.
CPosition CQuickWindow::getClientRect() const {
    if (QQuickWindow* w = quickWindow()) {
        QRect frame = w->frameGeometry();
        const QMargins m = w->frameMargins();
        if (!m.isNull()) {
            frame = frame.marginsRemoved(m);
        }
        return CPosition(0, 0, frame.width(), frame.height());
    }
    if (QQuickItem* item = quickItem()) {
        return CPosition(0, 0, truncated(item->width()), truncated(item->height()));
    }
    return {};
}

// For an item the position is relative to its parent item, not to the screen; clientToScreen()
// converts to screen coordinates.
CPosition CQuickWindow::getFrameRect() const {
    if (QQuickWindow* w = quickWindow()) {
        const QRect frame = w->frameGeometry();
        return CPosition(frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (QQuickItem* item = quickItem()) {
        return CPosition(truncated(item->x()), truncated(item->y()), truncated(item->width()),
                         truncated(item->height()));
    }
    return {};
}

void CQuickWindow::setRect(const CPosition& rect) {
    if (QQuickWindow* w = quickWindow()) {
        // The frame is given: the borders share the horizontal excess, the rest of the
        // vertical excess is the title bar.
        const CPosition frame = getFrameRect();
        // Both rectangles are read before the window moves, since their difference is the size of
        // the borders in force now.
        const CPosition client = getClientRect();
        const int side = frame.w - client.w;
        const int excess = frame.h - client.h;
        const CPoint p = rect.topLeft();
        // QWindow::setGeometry() takes the area inside the frame. With a frame of 816x639 around a
        // client of 800x600, side is 16 and excess 39; a rect at 100,100 of 816x639 then puts the
        // client at 108,131 with 800x600. The bottom border is taken to be as thick as a side one,
        // here 8, which leaves 31 for the title bar.
        w->setGeometry(p.x + side / 2, p.y + excess - side / 2, rect.w - side, rect.h - excess);
        return;
    }
    if (QQuickItem* item = quickItem()) {
        const CPoint p = rect.topLeft();
        item->setPosition(QPointF(p.x, p.y));
        item->setSize(QSizeF(rect.w, rect.h));
        refreshAlias();
    }
}

void CQuickWindow::setMinSize(const CSize& size) {
    if (QQuickWindow* w = quickWindow()) {
        w->setMinimumSize(QSize(size.w, size.h));
    }
}

bool CQuickWindow::isEnabled() const {
    if (QQuickWindow* w = quickWindow()) {
        // A window that has no content item counts as enabled, whereas a wrapper with no object at
        // all counts as disabled.
        return w->contentItem() == nullptr || w->contentItem()->isEnabled();
    }
    QQuickItem* item = quickItem();
    return item != nullptr && item->isEnabled();
}

void CQuickWindow::setEnabled(bool on) {
    QQuickItem* item = styledItem();
    if (item == nullptr) {
        return;
    }
    // Qt Quick passes the disabled state down to the child items, so disabling a window's content
    // item disables everything on it.
    item->setEnabled(on);
    refreshAlias();
    relayout();
}

bool CQuickWindow::hasFocus() const {
    if (QQuickWindow* w = quickWindow()) {
        return w->isActive();
    }
    QQuickItem* item = quickItem();
    return item != nullptr && item->hasActiveFocus();
}

bool CQuickWindow::isTabStop() const {
    QQuickItem* item = quickItem();
    return item != nullptr && item->activeFocusOnTab();
}

void CQuickWindow::setTabStop(bool on) {
    if (QQuickItem* item = quickItem()) {
        item->setActiveFocusOnTab(on);
    }
}

void CQuickWindow::setFocus() {
    if (QQuickWindow* w = quickWindow()) {
        w->requestActivate();
    } else if (QQuickItem* item = quickItem()) {
        // Unlike setting the focus property, this also gives focus to the enclosing focus scopes,
        // without which an item inside an inactive scope would get no keys.
        item->forceActiveFocus(Qt::MouseFocusReason);
    }
}

bool CQuickWindow::isTopLevel() const {
    return quickWindow() != nullptr;
}

// The transient parent (the owner of a dialog, for instance) is reported only on request and only
// when there is no real parent. An item ignores the flag, as it is never top-level.
IWindow* CQuickWindow::getParent(bool evenWhenTopLevel) const {
    if (QQuickWindow* w = quickWindow()) {
        QWindow* parent = w->parent();
        if (parent == nullptr && evenWhenTopLevel) {
            parent = w->transientParent();
        }
        return fromQObject(parent);
    }
    return parentOfItem(quickItem());
}

IWindow* CQuickWindow::parentOfItem(const QQuickItem* item) {
    if (item == nullptr) {
        return nullptr;
    }
    QQuickItem* parentItem = item->parentItem();
    // Items placed directly on a window have its content item as parent; the window itself is
    // reported for them, since setParent() goes the opposite way and swaps a window for its
    // content item.
    if (item->window() != nullptr && parentItem == item->window()->contentItem()) {
        return fromQObject(item->window());
    }
    return fromQObject(parentItem);
}

void CQuickWindow::setParent(IWindow* parent) {
    // A parent of another window kind is refused and the present parent stays; the check also
    // makes the cast below valid. A null parent passes and detaches the object.
    if (parent != nullptr && parent->kind() != kind()) {
        return;
    }
    auto* quickParent = static_cast<CQuickWindow*>(parent);
    if (QQuickWindow* w = quickWindow()) {
        w->setParent(quickParent != nullptr ? quickParent->quickWindow() : nullptr);
    } else if (QQuickItem* item = quickItem()) {
        QQuickItem* parentItem = nullptr;
        if (quickParent != nullptr) {
            parentItem = quickParent->quickWindow() != nullptr
                             ? quickParent->quickWindow()->contentItem()
                             : quickParent->quickItem();
        }
        // This changes the visual parent only. The QObject parent, which decides who deletes the
        // item, is not touched.
        item->setParentItem(parentItem);
    }
}

QCursor CQuickWindow::cursor() const {
    if (QQuickWindow* w = quickWindow()) {
        return w->cursor();
    }
    QQuickItem* item = quickItem();
    return item != nullptr ? item->cursor() : QCursor();
}

void CQuickWindow::setCursor(const QCursor& cursor) {
    if (QQuickWindow* w = quickWindow()) {
        w->setCursor(cursor);
    } else if (QQuickItem* item = quickItem()) {
        item->setCursor(cursor);
    }
}

void CQuickWindow::unsetCursor() {
    if (QQuickWindow* w = quickWindow()) {
        w->unsetCursor();
    } else if (QQuickItem* item = quickItem()) {
        item->unsetCursor();
    }
}

// For an item this is the effective visibility: false as soon as one ancestor is invisible, even
// if the item itself was never hidden.
bool CQuickWindow::isVisible() const {
    if (QQuickWindow* w = quickWindow()) {
        return w->isVisible();
    }
    QQuickItem* item = quickItem();
    return item != nullptr && item->isVisible();
}

// Not the opposite of isVisible() for an item: one that is invisible only through its ancestor is
// neither visible nor hidden.
bool CQuickWindow::isHidden() const {
    if (QQuickWindow* w = quickWindow()) {
        return !w->isVisible();
    }
    QQuickItem* item = quickItem();
    if (item == nullptr || item->isVisible()) {
        return false;
    }
    // Invisible only because an ancestor is hidden does not count.
    const QVariant hidden = item->property(kHidden);
    return hidden.isValid() && hidden.toBool();
}

bool CQuickWindow::windowModality() const {
    QQuickWindow* w = quickWindow();
    return w != nullptr && w->modality() != Qt::NonModal;
}

bool CQuickWindow::isActiveWindow() const {
    if (QQuickWindow* w = quickWindow()) {
        return w->isActive();
    }
    QQuickItem* item = quickItem();
    return item != nullptr && item->hasActiveFocus();
}

bool CQuickWindow::isFullScreen() const {
    QQuickWindow* w = quickWindow();
    return w != nullptr && (w->windowStates() & Qt::WindowFullScreen) != 0;
}

CPoint CQuickWindow::screenToClient(const CPoint& p) const {
    if (QQuickWindow* w = quickWindow()) {
        const QPoint r = w->mapFromGlobal(QPoint(p.x, p.y));
        return CPoint(r.x(), r.y());
    }
    if (QQuickItem* item = quickItem()) {
        const QPointF r = item->mapFromGlobal(QPointF(p.x, p.y));
        return CPoint(truncated(r.x()), truncated(r.y()));
    }
    return p;
}

CPoint CQuickWindow::clientToScreen(const CPoint& p) const {
    if (QQuickWindow* w = quickWindow()) {
        const QPoint r = w->mapToGlobal(QPoint(p.x, p.y));
        return CPoint(r.x(), r.y());
    }
    if (QQuickItem* item = quickItem()) {
        const QPointF r = item->mapToGlobal(QPointF(p.x, p.y));
        return CPoint(truncated(r.x()), truncated(r.y()));
    }
    return p;
}

// Covers window over window, window over item and item over item. An item is never reported as
// ancestor of a window, because the other side's quickItem() is then null.
bool CQuickWindow::isAncestorOf(const IWindow* other) const {
    if (other == nullptr || other->kind() != kind()) {
        return false;
    }
    const auto* q = static_cast<const CQuickWindow*>(other);
    if (QQuickWindow* w = quickWindow()) {
        if (QQuickWindow* ow = q->quickWindow()) {
            // At each step the real parent goes before the transient one, so a dialog owned by a
            // child window is still found under the outermost window.
            for (QWindow* p = ow->parent() != nullptr ? ow->parent() : ow->transientParent();
                 p != nullptr; p = p->parent() != nullptr ? p->parent() : p->transientParent()) {
                if (p == w) {
                    return true;
                }
            }
            return false;
        }
        QQuickItem* content = w->contentItem();
        return content != nullptr && q->quickItem() != nullptr &&
               content->isAncestorOf(q->quickItem());
    }
    QQuickItem* item = quickItem();
    return item != nullptr && q->quickItem() != nullptr && item->isAncestorOf(q->quickItem());
}

bool CQuickWindow::close() {
    QQuickWindow* w = quickWindow();
    return w != nullptr && w->close();
}

void CQuickWindow::invalidate() {
    refreshAlias();
    if (QQuickWindow* w = quickWindow()) {
        if (w->isVisible()) {
            w->requestUpdate();
        }
    } else if (QQuickItem* item = quickItem()) {
        // Qt refuses update() with a warning on an item that lacks ItemHasContents, so plain
        // container items are skipped.
        if (item->isVisible() && (item->flags() & QQuickItem::ItemHasContents) != 0) {
            item->update();
        }
    }
}

namespace {

// Grabs an item at its next frame. The item may be deleted by what runs meanwhile,
// so it is watched through a guarded pointer after every pass.
QImage grabItem(QQuickItem* item, const QSize& target) {
    // An invalid size, such as QSize(), asks for the item's own size.
    const QSharedPointer<QQuickItemGrabResult> result =
        target.isValid() ? item->grabToImage(target) : item->grabToImage();
    // Qt returns no result when the grab cannot be started, for example for an item without a
    // window; waiting would be pointless.
    if (result.isNull()) {
        return {};
    }
    if (result->image().isNull()) {
        bool ready = false;
        const QPointer<QQuickItem> guard(item);
        QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
        // Ends on the first of three events: the picture is ready, the item is gone, or the passes
        // are used up. The sleep is skipped once the picture is there.
        for (int pass = 0; pass < kGrabPasses && !ready && !guard.isNull(); ++pass) {
            QCoreApplication::processEvents();
            if (!ready) {
                QThread::msleep(kGrabPassMs);
            }
        }
        if (!ready || guard.isNull()) {
            return {};
        }
    }
    return result->image();
}

}  // namespace

bool CQuickWindow::renderTo(CImage& image, const CPoint& at) {
    QImage grabbed;
    if (QQuickWindow* w = quickWindow()) {
        grabbed = w->grabWindow();
        if (grabbed.isNull() && w->contentItem() != nullptr) {
            // Some platforms (the offscreen one with the software renderer) cannot grab
            // a whole window; its content item is grabbed instead.
            grabbed = grabItem(w->contentItem(), QSize());
        }
    } else if (QQuickItem* item = quickItem()) {
        QSize target;
        const qreal ratio = qApp->devicePixelRatio();
        if (CImage::isHighDpi()) {
            // The frame is read before the grab, while the item is known to exist. A frame of
            // 100x50 at ratio 2 asks for 200x100 pixels.
            const CPosition frame = getFrameRect();
            target = QSize(static_cast<int>(frame.w * ratio), static_cast<int>(frame.h * ratio));
        }
        grabbed = grabItem(item, target);
        if (grabbed.isNull()) {
            return false;
        }
        // Without the mark, 200x100 pixels with a ratio of 1 would be drawn twice as large as the
        // item; marked with ratio 2 they cover 100x50 again.
        if (ratio > grabbed.devicePixelRatio()) {
            grabbed.setDevicePixelRatio(ratio);
        } else if (target.isValid()) {
            grabbed.setDevicePixelRatio(2 * ratio);
        }
    }
    if (grabbed.isNull()) {
        return false;
    }
    CImage picture;
    picture.setPixmap(QPixmap::fromImage(grabbed));
    if (picture.isNull()) {
        return false;
    }
    // A null image is created at the picture's size, without room added for the offset; an image
    // that exists keeps its size and is drawn over.
    if (image.isNull()) {
        image = CImage(picture.width(), picture.height());
    }
    picture.drawAt(at.x, at.y, image, 255);
    return true;
}

void CQuickWindow::setModality(bool modal, bool application) {
    if (QQuickWindow* w = quickWindow()) {
        // The application flag wins over modal: with both set the window blocks the whole
        // application, not just its parent windows.
        w->setModality(application ? Qt::ApplicationModal
                                   : (modal ? Qt::WindowModal : Qt::NonModal));
    }
}

void CQuickWindow::show(bool on) {
    if (QQuickWindow* w = quickWindow()) {
        // True in two cases only: asked to show while hidden, or asked to hide while shown.
        // Otherwise the call changes nothing.
        if (on == isHidden()) {
            w->setVisible(on);
        }
        return;
    }
    QQuickItem* item = quickItem();
    if (item == nullptr) {
        return;
    }
    if (on && isHidden()) {
        item->setVisible(true);
        // Setting an invalid QVariant removes a dynamic property, so no mark is left behind.
        item->setProperty(kHidden, QVariant());
    } else if (!on && !isHidden()) {
        // An item under an invisible ancestor also comes here, as isHidden() is false for it. It
        // is hidden in its own right and stays so when the ancestor is shown again.
        item->setVisible(false);
        item->setProperty(kHidden, true);
    }
}

void CQuickWindow::applyFont(const QFont& font) {
    if (QQuickItem* item = styledItem()) {
        // The property is addressed by name, so this reaches any QML type that declares "font"; on
        // others it only adds a dynamic property that draws nothing.
        item->setProperty("font", font);
    }
}

void CQuickWindow::relayout() {
    QQuickItem* item = styledItem();
    if (item == nullptr) {
        return;
    }
    // The alternative font replaces the normal one as the source of the color while it is active.
    const CFontInfo& f = isAltFontActive() ? altFont() : font();
    item->setProperty("color", colorFromWord(f.color()));
}

void CQuickWindow::lower() {
    if (QQuickWindow* w = quickWindow()) {
        w->lower();
        return;
    }
    QQuickItem* item = quickItem();
    if (item == nullptr || item->parentItem() == nullptr) {
        return;
    }
    const QList<QQuickItem*> siblings = item->parentItem()->childItems();
    // childItems() runs from bottom to top for equal z. An item already first is left alone,
    // because Qt rejects stacking an item before itself. A sibling's z value still outranks this
    // order.
    if (!siblings.isEmpty() && siblings.first() != item) {
        item->stackBefore(siblings.first());
    }
}

void CQuickWindow::raise() {
    if (QQuickWindow* w = quickWindow()) {
        w->raise();
        return;
    }
    QQuickItem* item = quickItem();
    if (item == nullptr || item->parentItem() == nullptr) {
        return;
    }
    const QList<QQuickItem*> siblings = item->parentItem()->childItems();
    if (!siblings.isEmpty() && siblings.last() != item) {
        item->stackAfter(siblings.last());
    }
}

// Works between items only; a call that involves a top-level window changes nothing. Qt also
// requires both items to have the same parent.
void CQuickWindow::stackUnder(IWindow* other) {
    if (other == nullptr || other->kind() != kind()) {
        return;
    }
    QQuickItem* item = quickItem();
    QQuickItem* otherItem = static_cast<CQuickWindow*>(other)->quickItem();
    if (item != nullptr && otherItem != nullptr) {
        item->stackBefore(otherItem);
    }
}

}  // namespace Zevaz::scl
