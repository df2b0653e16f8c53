#include "controls/window/Window.h"

#include <QApplication>
#include <QMetaType>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "controls/form/Form.h"
#include "controls/qt/WindowMetaTypes.h"
#include "controls/text/QtText.h"
#include "controls/window/DyingChildren.h"

namespace Zevaz::scl {

namespace {
const char* const kAddress = "sclObjAddress";
const char* const kControlId = "sclDlgCtrlID";
const char* const kTag = "sclCtrlTag";

void registerMetaTypes() {
    static const bool done = [] {
        qRegisterMetaType<QWindow*>();
        qRegisterMetaType<QScreen*>();
        return true;
    }();
    (void)done;
}

IWindow* windowOfChild(QObject* child) {
    if (IWindow* w = IWindow::fromQObject(child)) {
        return w;
    }
    if (auto* area = qobject_cast<QScrollArea*>(child)) {
        return IWindow::fromQObject(area->widget());
    }
    // A scrolled child form of a QML form sits in its scroll view's content item.
    if (auto* view = qobject_cast<QQuickItem*>(child);
        view != nullptr && view->objectName() == QLatin1String("scrollView")) {
        auto* content = view->property("contentItem").value<QQuickItem*>();
        if (content == nullptr) {
            return nullptr;
        }
        if (IWindow* w = IWindow::fromQObject(content)) {
            return w;
        }
        for (QQuickItem* scrolled : content->childItems()) {
            if (IWindow* w = IWindow::fromQObject(scrolled)) {
                return w;
            }
        }
    }
    return nullptr;
}

// The application's own QML top-level windows: not the windows that widgets live in, nor the
// hidden windows that QML widgets render through.
std::vector<QQuickWindow*> quickTopLevelWindows() {
    std::vector<QQuickWindow*> result;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(w);
        if (quick != nullptr && QQuickRenderControl::renderWindowFor(quick) == nullptr) {
            result.push_back(quick);
        }
    }
    return result;
}
}  // namespace

IWindow::IWindow() {
    registerMetaTypes();
}

IWindow::IWindow(QObject* object, bool owned) {
    registerMetaTypes();
    if (object != nullptr) {
        m_object = object;
        m_owned = owned;
        nameObject();
    }
}

IWindow::~IWindow() {
    if (m_owned) {
        IWindow::destroyWindow();
    } else {
        killAllTimers();
        releaseAddress();
        m_object.clear();
    }
}

void IWindow::releaseAddress() {
    // An object that outlives its window must not lead fromQObject to a freed window.
    const auto clearIfMine = [this](QObject* object) {
        if (object != nullptr && fromQObject(object) == this) {
            object->setProperty(kAddress, QVariant());
        }
    };
    QObject* object = m_object.data();
    clearIfMine(object);
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        clearIfMine(widget->windowHandle());
    }
}

QString IWindow::objectNameFor(const QObject* object) {
    return QStringLiteral("KEL%1").arg(reinterpret_cast<quintptr>(object), 0, 16).toUpper();
}

void IWindow::nameObject() {
    if (!m_object.isNull()) {
        m_object->setObjectName(objectNameFor(m_object.data()));
    }
}

QWidget* IWindow::qtWidget() const {
    return qobject_cast<QWidget*>(m_object.data());
}

void IWindow::attach(QObject* object, bool owned) {
    if (m_object.data() != object) {
        releaseAddress();
    }
    m_object = object;
    m_owned = owned;
    nameObject();
}

void IWindow::detach() {
    killAllTimers();
    releaseAddress();
    m_object.clear();
    m_owned = false;
}

void IWindow::setObject(QObject* object, int id) {
    if (object == nullptr) {
        return;
    }
    if (m_object.data() != object) {
        releaseAddress();
    }
    m_object = object;
    m_owned = true;
    nameObject();
    object->setProperty(kControlId, id);
    object->setProperty(kAddress,
                        QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(this)));
}

void IWindow::destroyChildren() {
    if (!isCreated()) {
        return;
    }
    for (IWindow* child : childWindows()) {
        if (auto* form = dynamic_cast<IForm*>(child)) {
            form->closeForm(-1);
        } else {
            child->destroyWindow();
        }
    }
}

void IWindow::destroyWindow() {
    killAllTimers();
    destroyChildren();
    if (!m_object.isNull()) {
        QObject* object = m_object.data();
        m_object.clear();
        delete object;
    }
}

void IWindow::closeChildWindows() {
    destroyChildren();
}

std::vector<QPointer<QObject>> takeChildObjects(const QObject* object) {
    std::vector<QPointer<QObject>> children;
    if (object != nullptr) {
        for (QObject* child : object->children()) {
            children.emplace_back(child);
        }
    }
    return children;
}

void closeChildWindows(const std::vector<QPointer<QObject>>& children) {
    for (const QPointer<QObject>& child : children) {
        // Closing one child may take others with it.
        IWindow* window = child.isNull() ? nullptr : windowOfChild(child.data());
        if (window == nullptr || !window->isCreated()) {
            continue;
        }
        if (auto* form = dynamic_cast<IForm*>(window)) {
            form->closeForm(-1);
        } else {
            window->destroyWindow();
        }
    }
}

int IWindow::controlId() const {
    if (!isCreated()) {
        return -1;
    }
    const QVariant v = m_object->property(kControlId);
    bool ok = false;
    const int id = v.toInt(&ok);
    return v.isValid() && ok ? id : -1;
}

void IWindow::setControlId(int id) {
    if (isCreated()) {
        m_object->setProperty(kControlId, id);
    }
}

void IWindow::setControlTag(const CStringUtf8& tag) {
    if (isCreated()) {
        m_object->setProperty(kTag, toQString(tag));
    }
}

CStringUtf8 IWindow::controlTag() const {
    if (!isCreated()) {
        return {};
    }
    const QVariant v = m_object->property(kTag);
    return v.isValid() ? fromQString(v.toString()) : CStringUtf8();
}

IWindow* IWindow::fromQObject(const QObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    const QVariant v = object->property(kAddress);
    return v.isValid() ? reinterpret_cast<IWindow*>(static_cast<quintptr>(v.toULongLong()))
                       : nullptr;
}

std::vector<IWindow*> IWindow::childWindows() const {
    std::vector<IWindow*> result;
    const auto take = [&result](IWindow* w) {
        if (w != nullptr) {
            result.push_back(w);
        }
    };
    QQuickItem* item = qobject_cast<QQuickItem*>(m_object.data());
    if (auto* window = qobject_cast<QQuickWindow*>(m_object.data())) {
        item = window->contentItem();
    } else if (auto* quickWidget = qobject_cast<QQuickWidget*>(m_object.data())) {
        item = quickWidget->rootObject();
        if (item == nullptr) {
            return result;
        }
    }
    if (item != nullptr) {
        for (QQuickItem* child : item->childItems()) {
            take(windowOfChild(child));
        }
        return result;
    }
    QWidget* widget = qtWidget();
    if (widget == nullptr) {
        return result;
    }
    for (QObject* child : widget->children()) {
        take(windowOfChild(child));
    }
    return result;
}

IWindow* IWindow::findChildById(int id) const {
    for (IWindow* child : childWindows()) {
        if (child->controlId() == id) {
            return child;
        }
    }
    return nullptr;
}

IWindow* IWindow::topLevelWindow(bool evenWhenTopLevel) const {
    IWindow* last = nullptr;
    for (IWindow* w = getParent(evenWhenTopLevel); w != nullptr;
         w = w->getParent(evenWhenTopLevel)) {
        last = w;
    }
    return last;
}

std::vector<IWindow*> IWindow::topLevelWindows() {
    std::vector<IWindow*> result;
    const auto add = [&result](const QObject* object) {
        IWindow* window = fromQObject(object);
        if (window != nullptr && std::find(result.begin(), result.end(), window) == result.end()) {
            result.push_back(window);
        }
    };
    for (QWidget* w : QApplication::topLevelWidgets()) {
        add(w);
    }
    for (QQuickWindow* w : quickTopLevelWindows()) {
        add(w);
    }
    return result;
}

IWindow* IWindow::focusedWindow() {
    return fromQObject(QGuiApplication::focusObject());
}

void IWindow::showAllTopLevelWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->setVisible(true);
    }
    for (QQuickWindow* w : quickTopLevelWindows()) {
        w->setVisible(true);
    }
}

CPosition IWindow::rectScreenToClient(const CPosition& r) const {
    CPosition result = r;
    static_cast<CPoint&>(result) = screenToClient(CPoint(r.x, r.y));
    return result;
}

CPosition IWindow::rectClientToScreen(const CPosition& r) const {
    CPosition result = r;
    static_cast<CPoint&>(result) = clientToScreen(CPoint(r.x, r.y));
    return result;
}

void IWindow::moveTo(int x, int y) {
    const CPosition frame = getFrameRect();
    setRect(CPosition(x, y, frame.w, frame.h));
}

void IWindow::resizeTo(int w, int h) {
    const CPosition frame = getFrameRect();
    setRect(CPosition(frame.left(), frame.top(), w, h));
}

void IWindow::setClientSize(int w, int h) {
    const CPosition client = getClientRect();
    if (client.w == w && client.h == h) {
        return;
    }
    CPosition frame = getFrameRect();
    const int dw = w - client.w;
    const int dh = h - client.h;
    frame = CPosition(frame.left(), frame.top(), frame.w + dw, frame.h + dh);
    if (isFullScreen()) {
        frame.x -= dw / 2;
        frame.y -= dh / 2;
    }
    setRect(frame);
}

void IWindow::attachObjectOf(IWindow* other) {
    attach(other != nullptr ? other->qtObject() : nullptr, false);
}

void IWindow::setFont(const CFontInfo& font) {
    CControlText::setFont(font);
    if (isCreated()) {
        if (!isAltFontActive()) {
            applyFont(this->font().qfont());
        }
        relayout();
        refresh();
    }
}

void IWindow::setAltFont(const CFontInfo& font) {
    CControlText::setAltFont(font);
    if (isCreated()) {
        if (isAltFontActive()) {
            applyFont(altFont().qfont());
        }
        relayout();
        refresh();
    }
}

void IWindow::setAdjustFont(bool on) {
    CControlText::setAdjustFont(on);
    if (isCreated()) {
        relayout();
        refresh();
    }
}

void IWindow::setTextMargins(const CMargins& margins) {
    CControlText::setTextMargins(margins);
    if (isCreated()) {
        relayout();
        refresh();
    }
}

}  // namespace Zevaz::scl
