/*
 * Creates and runs a form's QML object: a QQuickWindow for a top-level form, a QQuickItem for an
 * embedded panel. createWindowObject finds the parent through the owner, and setObject forces the
 * native window into being. updateScrolling wraps a panel that overflows its parent in a Flickable
 * held by m_scrollView; from then on the view carries the outer position while the panel sits at
 * 0,0 inside it. That is why getParent, setRect and outerFrameRect test m_scrollView first. The
 * view goes away when the panel fits again or closes.
 */
#include "controls/form/QuickForm.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "base/logging/Logger.h"
#include "controls/qt/FormEventWatcher.h"
#include "controls/qt/WindowMetaTypes.h"
#include "controls/text/Format.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

kel::base::logging::CLogger s_log("SCL.QuickForm");

// %1 and %2 take the settings of the horizontal and the vertical bar. An overflow in width alone
// puts kAlwaysOn into the first block and leaves the second one empty.
const char* const kScrollViewDocument =
    "import QtQuick 2.9\n"
    "import QtQuick.Controls 2.2\n"
    "Flickable {\n"
    "    objectName: \"scrollView\"\n"
    "    clip: true\n"
    "    pressDelay: 0\n"
    "    ScrollBar.horizontal: ScrollBar { %1 }\n"
    "    ScrollBar.vertical: ScrollBar { %2 }\n"
    "}\n";
const char* const kAlwaysOn = "policy: ScrollBar.AlwaysOn; interactive: true";

// Built from the overflow of the first form that needs one and then reused unchanged.
QQmlComponent* g_scrollViewComponent = nullptr;

// Returns null when the QML does not compile. Only a Ready component is cached, so after a failure
// the next call builds it again.
QQmlComponent* scrollViewComponent(bool horizontal, bool vertical) {
    if (g_scrollViewComponent != nullptr) {
        return g_scrollViewComponent;
    }
    const CStringUtf8 document =
        expandPercent(CStringUtf8(kScrollViewDocument), [&](char c, CStringUtf8& out) {
            if (c == '1' || c == '2') {
                if (c == '1' ? horizontal : vertical) {
                    out.append(kAlwaysOn);
                }
                return true;
            }
            return false;
        });
    auto* component = new QQmlComponent(sharedQmlEngine());
    component->setData(QByteArray(document.c_str()), QUrl());
    if (component->status() != QQmlComponent::Ready) {
        KEL_LOG_DEBUG(s_log, "CQuickForm::checkForScrollable failed: ",
                      component->errorString().toStdString());
        component->deleteLater();
        return nullptr;
    }
    g_scrollViewComponent = component;
    return component;
}

}  // namespace

CQuickForm::~CQuickForm() {
    // The scroll view belongs to the parent's item tree; only the pointer is released.
    m_scrollView.clear();
}

// A null owner gives an object without a parent. An owner that is a top-level form, or a panel not
// yet created, is used as it stands. With any other owner, a panel attaches to the owner's own
// item, while a window moves up to the owner's top-level window.
QObject* CQuickForm::createWindowObject(IWindow* owner) {
    QQuickItem* parentItem = nullptr;
    QWindow* parentWindow = nullptr;
    if (owner != nullptr) {
        auto* ownerForm = dynamic_cast<IForm*>(owner);
        const bool createdPanel =
            ownerForm != nullptr && ownerForm->isEmbedded() && owner->isCreated();
        if (ownerForm == nullptr || createdPanel) {
            if (m_isEmbedded) {
                parentItem = qobject_cast<QQuickItem*>(owner->qtObject());
            } else if (IWindow* top = owner->topLevelWindow(true)) {
                owner = top;
            }
        }
        if (owner->kind() == Widget) {
            if (QWidget* widget = owner->qtWidget()) {
                parentWindow = widget->windowHandle();
            }
        } else if (owner->kind() == Quick) {
            // For an owner that is an item this cast gives null, and the parent item found above
            // stays in force.
            if (auto* window = qobject_cast<QQuickWindow*>(owner->qtObject())) {
                parentWindow = window;
                if (parentItem == nullptr) {
                    parentItem = window->contentItem();
                }
            }
        }
    }
    if (m_isEmbedded) {
        auto* item = new QQuickItem(parentItem);
        item->setClip(true);
        item->setAcceptHoverEvents(true);
        item->setAcceptedMouseButtons(Qt::AllButtons);
        return item;
    }
    // The window has no QObject parent, so the owner does not delete it; a transient parent only
    // relates the two windows to each other.
    auto* window = new QQuickWindow();
    QWindow* screenSource = parentWindow;
    if (parentWindow != nullptr) {
        window->setTransientParent(parentWindow);
    } else if (parentItem != nullptr) {
        screenSource = parentItem->window();
    }
    // With a single screen there is nothing to choose. Otherwise the owner window's screen is
    // noted, or the focused window's if there is no owner window, under the property name that
    // CWidgetForm::applyOwnerScreen reads.
    if (QGuiApplication::screens().size() > 1) {
        if (screenSource == nullptr) {
            screenSource = QGuiApplication::focusWindow();
        }
        if (screenSource != nullptr) {
            window->setProperty("ownerScreen", QVariant::fromValue(screenSource->screen()));
        }
    }
    window->setFlags(static_cast<Qt::WindowFlags>(m_isDialog ? kDialogFlags : kWindowFlags));
    return window;
}

QtFormEventWatcherBase* CQuickForm::createEventWatcher() {
    return new QtFormEventWatcherBase(this);
}

void CQuickForm::setObject(QObject* object, int id) {
    CFormImpl<CQuickWindow>::setObject(object, id);
    if (QQuickWindow* w = quickWindow()) {
        w->winId();  // the native window exists at once
    }
}

int CQuickForm::windowFlags() const {
    QQuickWindow* w = quickWindow();
    return w != nullptr ? static_cast<int>(w->flags()) : IForm::windowFlags();
}

// The target is chosen by the same test as in windowFlags(); if the two differed, a value set here
// would not be the one read back.
void CQuickForm::setWindowFlags(int flags) {
    if (QQuickWindow* w = quickWindow()) {
        w->setFlags(static_cast<Qt::WindowFlags>(flags));
    } else {
        IForm::setWindowFlags(flags);
    }
}

IWindow* CQuickForm::getParent(bool evenWhenTopLevel) const {
    if (!m_scrollView.isNull()) {
        // A scrolled form reports the window it is shown in, not its scroll view.
        return parentOfItem(m_scrollView.data());
    }
    return CQuickWindow::getParent(evenWhenTopLevel);
}

// Chooses the window background. Only a valid and true "sclBorderlessFlag" gives a transparent
// one; a window without that property counts as bordered and gets black.
void CQuickForm::relayout() {
    if (m_isEmbedded) {
        return;
    }
    QQuickWindow* w = quickWindow();
    if (w == nullptr) {
        return;
    }
    const QVariant borderless = w->property("sclBorderlessFlag");
    if (borderless.isValid() && borderless.toBool()) {
        w->setColor(Qt::transparent);
    } else {
        if (!w->clearBeforeRendering()) {
            w->setClearBeforeRendering(true);
        }
        w->setColor(Qt::black);
    }
}

CPosition CQuickForm::outerFrameRect() const {
    if (QQuickItem* view = m_scrollView.data()) {
        return CPosition(static_cast<int>(view->x()), static_cast<int>(view->y()),
                         static_cast<int>(view->width()), static_cast<int>(view->height()));
    }
    return getFrameRect();
}

// While wrapped, a size change goes to both form and view, but the position goes to the view
// alone. Example: a form of 800x600 in a view of 500x400 is set to 900x600; dw is 100 and dh is 0,
// so the view becomes 600x400 and contentWidth 900.
void CQuickForm::setRect(const CPosition& rect) {
    QQuickItem* view = m_scrollView.data();
    if (view == nullptr) {
        CFormImpl<CQuickWindow>::setRect(rect);
        return;
    }
    const CPosition current = getFrameRect();
    const int dw = rect.w - current.w;
    const int dh = rect.h - current.h;
    if (dw != 0 || dh != 0) {
        CFormImpl<CQuickWindow>::setRect(CPosition(current.x, current.y, rect.w, rect.h));
        view->setSize(
            QSizeF(static_cast<int>(view->width()) + dw, static_cast<int>(view->height()) + dh));
        // A Flickable does not take its scroll range from its children, so the content size has to
        // follow the form by hand.
        view->setProperty("contentWidth", rect.w);
        view->setProperty("contentHeight", rect.h);
    }
    const CPoint p = rect.topLeft();
    view->setPosition(QPointF(p.x, p.y));
}

// The pointer is cleared before the delete, so code that runs during it finds no scroll view. A
// form inside must be moved out beforehand, or it is left without a visual parent.
void CQuickForm::removeScrollView() {
    QQuickItem* view = m_scrollView.data();
    m_scrollView.clear();
    delete view;
}

void CQuickForm::updateScrolling(bool /*scrollBars*/) {
    QQuickItem* item = quickItem();
    if (item == nullptr || !m_isEmbedded) {
        return;
    }
    const IWindow* parent = getParent(true);
    if (parent == nullptr) {
        return;
    }
    // Inside a view the form's own position is relative to the content, so the origin within the
    // parent comes from the view.
    CPosition r = getFrameRect();
    if (QQuickItem* view = m_scrollView.data()) {
        r.x = static_cast<int>(view->x());
        r.y = static_cast<int>(view->y());
    }
    const CPosition client = parent->getClientRect();
    const int pw = client.w;
    const int ph = client.h;
    // In a client area of 800x600, a form of 750x500 at 100,50 ends at 850 and overflows; its view
    // then gets 700x550. A form that starts at or past the right or bottom edge counts as fitting,
    // because the view's size would come out zero or negative.
    const bool fits = r.x >= pw || r.y >= ph || (r.x + r.w <= pw && r.y + r.h <= ph);
    if (fits) {
        // The form takes over the view's parent, position and visibility while the view still
        // exists; only then is the view deleted.
        if (QQuickItem* view = m_scrollView.data()) {
            item->setParentItem(view->parentItem());
            item->setPosition(view->position());
            item->setVisible(view->isVisible());
            removeScrollView();
        }
        return;
    }
    if (!m_scrollView.isNull()) {
        return;
    }
    QQmlComponent* component = scrollViewComponent(r.x + r.w > pw, r.y + r.h > ph);
    if (component == nullptr) {
        return;
    }
    QObject* root = component->create();
    auto* view = qobject_cast<QQuickItem*>(root);
    if (view == nullptr) {
        delete root;
        return;
    }
    m_scrollView = view;
    view->setParentItem(item->parentItem());
    view->setClip(true);
    view->setSize(QSizeF(pw - r.x, ph - r.y));
    view->setPosition(item->position());
    view->setZ(item->z());
    const bool visible = !isHidden();
    // Children set from C++ scroll only if they sit under the Flickable's contentItem. Without one
    // the view is dropped, and the form is still under its old parent.
    auto* content = view->property("contentItem").value<QQuickItem*>();
    if (content == nullptr) {
        removeScrollView();
        return;
    }
    item->setParentItem(content);
    item->setPosition(QPointF(0, 0));
    view->setProperty("contentWidth", r.w);
    view->setProperty("contentHeight", r.h);
    if (visible) {
        view->setVisible(true);
        item->setVisible(true);
    }
}

void CQuickForm::onClose(int code) {
    IForm::onClose(code);
    if (QQuickItem* view = m_scrollView.data()) {
        if (QQuickItem* item = quickItem()) {
            item->setParentItem(view->parentItem());
        }
        removeScrollView();
    }
}

void CQuickForm::endModal(int code) {
    // A running doModal gets the code and destroys the window once its loop is back;
    // destroying it here could pull it from under the QML handler that called this.
    quitModalEventLoop(qtObject(), code);
    // Stored before close(), which can deliver the close event at once, so handlers of that event
    // already find the result.
    setModalResult(code);
    if (QQuickWindow* window = quickWindow()) {
        window->close();
    }
}

}  // namespace Zevaz::scl
