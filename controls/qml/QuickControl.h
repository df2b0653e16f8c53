#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <memory>
#include <unordered_map>

#include "controls/control/Control.h"
#include "controls/images/Image.h"
#include "controls/window/QuickWindow.h"

class QQmlContext;
class QQmlEngine;

namespace Zevaz::scl {

class QtQuickControl;

// Hands one control's skin images to the Image elements of its QML item. Each stored
// image is served once: the item stores it again before every change of source.
// The map has no lock: a pixmap provider is asked on the GUI thread only (QML never loads
// pixmaps asynchronously), the thread that stores the images. A provider of another type,
// or asynchronous loading, would need a guarded map.
// GUI thread only: the map is not locked, and the pictures are QPixmaps, which live on the GUI
// thread. QML asks for images on the GUI thread while no item loads its image asynchronously;
// an item that turns "asynchronous" on must get its picture some other way.
class QtQuickImageProvider : public QQuickImageProvider {
public:
    // The provider of the owner, added to the engine (which owns it from then on), or
    // the one already there under the same id.
    static QtQuickImageProvider* attach(const IWindow* owner, QQmlEngine* engine);
    // Removes the provider from its engine, which deletes it, and clears the slot.
    static void detach(QtQuickImageProvider*& provider);
    // The owner's class name without namespaces, a hyphen and its address in hexadecimal.
    static QString providerIdFor(const IWindow* owner);

    const QString& providerId() const { return m_id; }
    // Stores a copy under the key; a null image removes the key.
    void setImage(const CStringUtf8& key, const CImage& image);
    // "image://<provider id>/<key>"
    QString imageUrl(const CStringUtf8& key) const;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QtQuickImageProvider(const IWindow* owner, QQmlEngine* engine);

    QQmlEngine* m_engine;
    QString m_id;
    std::unordered_map<CStringUtf8, CImage> m_images;
};

// Base of every QML control: the control implementation over the QML window, owning
// the host of its item.
class CQuickControl : public CControlImpl<CQuickWindow> {
public:
    CQuickControl() = default;
    CQuickControl(QObject* object, bool owned) : CControlImpl<CQuickWindow>(object, owned) {}
    ~CQuickControl() override;

    // None of the library's QML types has a "toolTip" descendant: QML controls keep none.
    CStringUtf8 toolTip() const override;
    void setToolTip(const CStringUtf8& text) override;
    void recreate(QObject* object, int id, CControlState& state) override;
    void destroyWindow() override;
    void refreshAlias() override;

    QtQuickControl* host() const { return m_host.get(); }
    QQuickItem* item() const { return quickItem(); }

protected:
    // The shared shape of a kind's createControl: saves the state (destroying the old
    // item and host), makes the kind's host and item, and restores the state into it.
    // False when the item could not be made; the control then stays uncreated.
    bool createHostedItem(IWindow* parent, int flags, int id, std::unique_ptr<QtQuickControl> host);
    // As above in two steps, for kinds that set the new item up before the restore.
    bool makeItem(IWindow* parent, std::unique_ptr<QtQuickControl> host);
    void dropHost();

    std::unique_ptr<QtQuickControl> m_host;
};

// The host of one QML item: creates it from the embedded QML type of its kind, is the
// item's context object "sclControl", and pushes the control's state and images into it.
class QtQuickControl : public QObject {
    Q_OBJECT
public:
    explicit QtQuickControl(IControl* owner);
    ~QtQuickControl() override;

    // Makes the item under the parent (a QQuickWindow or a QQuickItem).
    virtual bool createItem(QObject* parent);
    // Pushes the control's state images into the item.
    virtual void updateImage() = 0;

    QQuickItem* item() const { return m_item.data(); }
    // Forgets the item without deleting it (it stays with its parent).
    QQuickItem* releaseItem();
    QtQuickImageProvider* imageProvider() const { return m_provider; }
    IControl* owner() const { return m_owner; }
    IWindow* ownerWindow() const { return m_owner->controlWindow(); }

    // The item's "background" as an item; null without one.
    QQuickItem* backgroundItem() const;
    // The item's property as an item; null without one.
    QQuickItem* propertyItem(const char* name) const;
    static QQuickItem* itemFromVariant(const QVariant& value);
    // The source scaled to the control's client size when a created, placed control
    // has another size.
    CImage fitImageToControl(const CImage& source) const;
    // The text as QML shows it: "&&" is one ampersand, a multi-line text wraps (and
    // its line feeds become <br> when it holds markup and the item may read markup).
    static void setItemText(QObject* item, const CStringUtf8& text);
    // The item's "text" and, when it has a content label, that label's text.
    void setTextWithContent(const CStringUtf8& text);
    // Stores the image under the key and points the Image element at it; the source
    // is cleared first so that the element fetches it again.
    void showImage(QObject* image, const CStringUtf8& key, const CImage& picture);

    // The "text" or named descendant of the item; null when absent.
    QObject* findItemChild(const char* objectName) const;

protected:
    // Creates the item of the host's QML type ("import SCL 1.0\n<Type> {}").
    bool createKindItem(QObject* parent);
    QString typeName() const;

    IControl* m_owner;
    std::unique_ptr<QQmlContext> m_context;
    QPointer<QQuickItem> m_item;
    QtQuickImageProvider* m_provider = nullptr;
};

// The item's four paddings from text margins.
void setItemPaddings(QQuickItem* item, const CMargins& margins);

// Qt's alignment flags of the library's anchors (0 left/top, 2 right/bottom, else centre).
int quickHAlignment(int anchor);
int quickVAlignment(int anchor);

}  // namespace Zevaz::scl
