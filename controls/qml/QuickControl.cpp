/*
 * Builds and tears down the QML item behind a control and feeds it text and pictures.
 * createHostedItem saves the old state, hands a new host to makeItem and restores the state into
 * the item; the host registers its QML type, creates the item in a context of its own and places
 * it under the parent. Pictures go through an image provider tied to the owner: showImage stores
 * one under a key and sets the matching URL, and QML fetches it by requestPixmap. The registered
 * types and the components are shared across the process, without a lock.
 */
#include "controls/qml/QuickControl.h"

#include <cxxabi.h>

#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <cstdlib>
#include <typeinfo>

#include "base/logging/Logger.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

kel::base::logging::CLogger s_log("SCL.QuickControl");

const char* const kQmlPrefix = "qrc:/private/Quick/Qml/";
const char* const kModule = "SCL";

// The most derived class name of an object, without namespaces.
QString shortClassName(const IWindow* owner) {
    // typeid on a polymorphic object gives its dynamic type, and during destruction that of the
    // class then running, so the name can change over an object's life.
    // "Zevaz::scl::CQuickComboBox" becomes "CQuickComboBox".
    const char* mangled = typeid(*owner).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled != nullptr ? demangled : mangled);
    // __cxa_demangle allocates with malloc; freeing null after a failure is allowed.
    std::free(demangled);
    const int colon = name.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 ? name.mid(colon + 1) : name;
}

// The QML types are registered once per process.
void registerType(const QString& type) {
    static QSet<QString> registered;
    if (registered.contains(type)) {
        return;
    }
    registered.insert(type);
    const QByteArray name = type.toLatin1();
    qmlRegisterType(QUrl(QLatin1String(kQmlPrefix) + type + QLatin1String(".qml")), kModule, 1, 0,
                    name.constData());
}

// One component per type for the process; a failed load is dropped and tried again.
QQmlComponent* typeComponent(const QString& type) {
    static QHash<QString, QQmlComponent*> components;
    if (QQmlComponent* c = components.value(type)) {
        return c;
    }
    auto* component = new QQmlComponent(sharedQmlEngine());
    // The import finds the type only after registerType has run, which createItem does first.
    component->setData(QStringLiteral("import SCL 1.0\n%1 {}").arg(type).toUtf8(), QUrl());
    if (component->status() != QQmlComponent::Ready) {
        KEL_LOG_DEBUG(s_log, (type + QStringLiteral("::createItem failed: ")).toStdString(),
                      component->errorString().toStdString());
        component->deleteLater();
        return nullptr;
    }
    components.insert(type, component);
    return component;
}

}  // namespace

void setItemPaddings(QQuickItem* item, const CMargins& margins) {
    item->setProperty("leftPadding", static_cast<double>(margins.left));
    item->setProperty("topPadding", static_cast<double>(margins.top));
    item->setProperty("rightPadding", static_cast<double>(margins.right));
    item->setProperty("bottomPadding", static_cast<double>(margins.bottom));
}

int quickHAlignment(int anchor) {
    return anchor == 0 ? Qt::AlignLeft : (anchor == 2 ? Qt::AlignRight : Qt::AlignHCenter);
}

int quickVAlignment(int anchor) {
    return anchor == 0 ? Qt::AlignTop : (anchor == 2 ? Qt::AlignBottom : Qt::AlignVCenter);
}

// ---- image provider ----

QtQuickImageProvider::QtQuickImageProvider(const IWindow* owner, QQmlEngine* engine)
    : QQuickImageProvider(QQmlImageProviderBase::Pixmap),
      m_engine(engine),
      m_id(providerIdFor(owner)) {}

QString QtQuickImageProvider::providerIdFor(const IWindow* owner) {
    return shortClassName(owner) + QLatin1Char('-') +
           QString::number(reinterpret_cast<quintptr>(owner), 16).toUpper();
}

QtQuickImageProvider* QtQuickImageProvider::attach(const IWindow* owner, QQmlEngine* engine) {
    const QString id = providerIdFor(owner);
    if (auto* existing = dynamic_cast<QtQuickImageProvider*>(engine->imageProvider(id))) {
        return existing;
    }
    auto* provider = new QtQuickImageProvider(owner, engine);
    engine->addImageProvider(id, provider);
    return provider;
}

void QtQuickImageProvider::detach(QtQuickImageProvider*& provider) {
    if (provider != nullptr) {
        // The stored id is used, not providerIdFor(): in the owner's destructor the class name,
        // and so the id, could come out differently.
        provider->m_engine->removeImageProvider(provider->m_id);
        provider = nullptr;
    }
}

void QtQuickImageProvider::setImage(const CStringUtf8& key, const CImage& image) {
    if (image.isNull()) {
        m_images.erase(key);
    } else {
        m_images[key] = image;
    }
}

QString QtQuickImageProvider::imageUrl(const CStringUtf8& key) const {
    return QStringLiteral("image://%1/%2").arg(m_id, toQString(key));
}

QPixmap QtQuickImageProvider::requestPixmap(const QString& id, QSize* size,
                                            const QSize& /*requestedSize*/) {
    QPixmap pixmap;
    const auto it = m_images.find(fromQString(id));
    if (it != m_images.end()) {
        // Copied before the erase, which ends the iterator. A second request for the same key gets
        // a null pixmap until the image is stored again.
        pixmap = it->second.pixmap();
        m_images.erase(it);
    }
    if (size != nullptr && !pixmap.isNull()) {
        *size = pixmap.size();
    }
    return pixmap;
}

// ---- control base ----

CQuickControl::~CQuickControl() {
    dropHost();
}

void CQuickControl::dropHost() {
    m_host.reset();
}

CStringUtf8 CQuickControl::toolTip() const {
    if (m_host) {
        if (QObject* tip = m_host->findItemChild("toolTip")) {
            return fromQString(tip->property("text").toString());
        }
    }
    return {};
}

void CQuickControl::setToolTip(const CStringUtf8& text) {
    if (m_host) {
        if (QObject* tip = m_host->findItemChild("toolTip")) {
            tip->setProperty("text", toQString(text));
        }
    }
}

void CQuickControl::recreate(QObject* object, int id, CControlState& state) {
    CControlImpl<CQuickWindow>::recreate(object, id, state);
    if (QQuickItem* i = quickItem()) {
        // Items with equal z stack in the order of their parent's children.
        i->setZ(0);
    }
}

void CQuickControl::destroyWindow() {
    CControlImpl<CQuickWindow>::destroyWindow();
    // The host goes last; its QPointer to the item turns null if the item has been deleted
    // already, so it is not deleted twice.
    dropHost();
}

void CQuickControl::refreshAlias() {
    if (isCreated() && m_host) {
        m_host->updateImage();
    }
}

bool CQuickControl::makeItem(IWindow* parent, std::unique_ptr<QtQuickControl> host) {
    // The old host must be gone before createItem runs: both have the same owner and so the same
    // provider id. Created earlier, the new host would attach to the old provider, which the old
    // host's destructor then removes and deletes.
    m_host = std::move(host);
    if (!m_host->createItem(parent != nullptr ? parent->qtObject() : nullptr)) {
        dropHost();
        return false;
    }
    return true;
}

bool CQuickControl::createHostedItem(IWindow* parent, int flags, int id,
                                     std::unique_ptr<QtQuickControl> host) {
    CControlState state = saveState(flags);
    if (!makeItem(parent, std::move(host))) {
        return false;
    }
    recreate(m_host->item(), id, state);
    return true;
}

// ---- item host ----

QtQuickControl::QtQuickControl(IControl* owner) : QObject(nullptr), m_owner(owner) {}

QtQuickControl::~QtQuickControl() {
    QtQuickImageProvider::detach(m_provider);
    if (QQuickItem* i = m_item.data()) {
        m_item.clear();
        delete i;
    }
}

// Each host class needs its own Q_OBJECT: className() would otherwise name the base, and the wrong
// QML file would be looked for. "Zevaz::scl::QtQuickCheckBox" gives "QtQuickCheckBox", and so the
// file QtQuickCheckBox.qml.
QString QtQuickControl::typeName() const {
    const QString name = QString::fromLatin1(metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

bool QtQuickControl::createItem(QObject* /*parent*/) {
    if (QQuickItem* old = m_item.data()) {
        // Cleared before the delete, so that a handler set off by it sees no item.
        m_item.clear();
        delete old;
    }
    QQmlEngine* engine = sharedQmlEngine();
    if (m_provider == nullptr) {
        m_provider = QtQuickImageProvider::attach(ownerWindow(), engine);
    }
    registerType(typeName());
    // The old item is deleted by now, so its context can be replaced. sclControl must be set
    // before the new item is created, or its bindings would not find it.
    m_context = std::make_unique<QQmlContext>(engine->rootContext());
    m_context->setContextProperty(QStringLiteral("sclControl"), this);
    return true;
}

bool QtQuickControl::createKindItem(QObject* parent) {
    // The class name in the call matters: kinds override createItem to call this method, and a
    // virtual call would recurse without end.
    if (!QtQuickControl::createItem(parent)) {
        return false;
    }
    QQmlComponent* component = typeComponent(typeName());
    if (component == nullptr) {
        return false;
    }
    QObject* object = component->create(m_context.get());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        delete object;
        return false;
    }
    // The host deletes the item itself, so the QML garbage collector must keep off it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // Every kind clips: nothing a control draws spills over its neighbours.
    item->setClip(true);
    m_item = item;
    // This sets the visual parent, not the QObject parent. With neither kind of parent the item
    // exists but is not shown, and the result is still true.
    if (auto* parentItem = qobject_cast<QQuickItem*>(parent)) {
        item->setParentItem(parentItem);
    } else if (auto* window = qobject_cast<QQuickWindow*>(parent)) {
        item->setParentItem(window->contentItem());
    }
    return true;
}

QQuickItem* QtQuickControl::releaseItem() {
    QQuickItem* i = m_item.data();
    m_item.clear();
    return i;
}

QQuickItem* QtQuickControl::itemFromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return nullptr;
    }
    return qobject_cast<QQuickItem*>(value.value<QObject*>());
}

QQuickItem* QtQuickControl::propertyItem(const char* name) const {
    QQuickItem* i = m_item.data();
    return i != nullptr ? itemFromVariant(i->property(name)) : nullptr;
}

QQuickItem* QtQuickControl::backgroundItem() const {
    return propertyItem("background");
}

QObject* QtQuickControl::findItemChild(const char* objectName) const {
    QQuickItem* i = m_item.data();
    return i != nullptr ? i->findChild<QObject*>(QLatin1String(objectName)) : nullptr;
}

CImage QtQuickControl::fitImageToControl(const CImage& source) const {
    CImage copy = source;
    const IWindow* w = ownerWindow();
    if (!w->isCreated()) {
        return copy;
    }
    const CPosition client = w->getClientRect();
    const CPosition& initial = m_owner->originalPosition();
    // An original position of four zeros counts as not placed, and the picture keeps its size.
    // Otherwise a 32x32 source in a 48x24 client area is scaled for 48x24.
    const bool placed = initial.x != 0 || initial.y != 0 || initial.w != 0 || initial.h != 0;
    if (client.w > 0 && client.h > 0 && placed &&
        (copy.width() != client.w || copy.height() != client.h)) {
        source.scaled(client.w, client.h, copy);
    }
    return copy;
}

void QtQuickControl::setItemText(QObject* item, const CStringUtf8& text) {
    if (item == nullptr) {
        return;
    }
    // "Save && exit" shows as "Save & exit"; a single "&" stays.
    QString shown = toQString(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (!shown.isEmpty()) {
        const bool multiLine = shown.contains(QLatin1Char('\n'));
        if (multiLine) {
            // One trailing line feed is dropped, yet multiLine was taken before: a single line
            // ending in a line feed loses it and still wraps.
            if (shown.endsWith(QLatin1Char('\n'))) {
                shown.chop(1);
            }
            // Markup breaks lines only at <br>; an item that shows plain text would show the
            // tag itself, and breaks at the line feed anyway.
            const QVariant format = item->property("textFormat");
            const bool plain = format.isValid() && format.toInt() == Qt::PlainText;
            // A closing tag is taken as the sign of markup: a two-line text that merely holds "1 <
            // 2" keeps its line feed.
            if (!plain && shown.contains(QLatin1Char('<')) && shown.contains(QLatin1Char('>')) &&
                shown.contains(QLatin1String("</"))) {
                shown.replace(QLatin1Char('\n'), QLatin1String("<br>"));
            }
        }
        item->setProperty("wrapMode", multiLine ? 4 : 0);
    }
    item->setProperty("text", shown);
}

void QtQuickControl::setTextWithContent(const CStringUtf8& text) {
    if (QQuickItem* i = m_item.data()) {
        // The item keeps the raw text, doubled ampersands included; the label gets the converted
        // one from setItemText.
        i->setProperty("text", toQString(text));
        if (QQuickItem* content = propertyItem("contentItem")) {
            setItemText(content, text);
        }
    }
}

void QtQuickControl::showImage(QObject* image, const CStringUtf8& key, const CImage& picture) {
    if (image == nullptr || m_provider == nullptr) {
        return;
    }
    image->setProperty("source", QUrl());
    if (picture.isNull()) {
        return;
    }
    // Stored first, since setting the source can make QML ask for the pixmap at once.
    m_provider->setImage(key, picture);
    image->setProperty("source", QUrl(m_provider->imageUrl(key)));
}

}  // namespace Zevaz::scl
