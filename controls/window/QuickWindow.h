#pragma once

#include "controls/window/Window.h"

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Zevaz::scl {

// The one QML engine of the process: every QML form and control is created on it.
// Made at the first need and kept for the life of the process.
QQmlEngine* sharedQmlEngine();

// The QML implementation of a window: a top-level QQuickWindow or a QQuickItem
// (an embedded form or a control); every operation asks which of the two it has.
class CQuickWindow : public IWindow {
public:
    CQuickWindow() = default;
    CQuickWindow(QObject* object, bool owned) : IWindow(object, owned) {}

    QQuickItem* quickItem() const;
    QQuickWindow* quickWindow() const;

    void getText(CStringUtf8& text) const override;
    void setText(const CStringUtf8& text) override;
    CPosition getClientRect() const override;
    CPosition getFrameRect() const override;
    void setRect(const CPosition& rect) override;
    void setMinSize(const CSize& size) override;
    using IWindow::setMinSize;
    int kind() const override { return Quick; }
    bool isEnabled() const override;
    void setEnabled(bool on) override;
    bool hasFocus() const override;
    bool isTabStop() const override;
    void setTabStop(bool on) override;
    void setFocus() override;
    bool isTopLevel() const override;
    IWindow* getParent(bool evenWhenTopLevel) const override;
    void setParent(IWindow* parent) override;
    QCursor cursor() const override;
    void setCursor(const QCursor& cursor) override;
    void unsetCursor() override;
    bool isVisible() const override;
    bool isHidden() const override;
    bool windowModality() const override;
    bool isActiveWindow() const override;
    bool isFullScreen() const override;
    CPosition getExtendedFrameBounds() const override { return getFrameRect(); }
    CPoint screenToClient(const CPoint& p) const override;
    CPoint clientToScreen(const CPoint& p) const override;
    QString updateStyleAlias() override { return {}; }
    bool isAncestorOf(const IWindow* other) const override;
    bool close() override;
    void invalidate() override;
    void setUpdatesSuspended(bool /*suspended*/) override {}
    bool renderTo(CImage& image, const CPoint& at) override;
    void setModality(bool modal, bool application) override;
    void refresh() override { invalidate(); }
    void show(bool on) override;
    void applyFont(const QFont& font) override;
    void applyText(const CStringUtf8& /*text*/) override {}
    void relayout() override;
    void refreshAlias() override {}
    void lower() override;
    void raise() override;
    void stackUnder(IWindow* other) override;

    // The window of an item's parent: its window when it sits on the content item.
    static IWindow* parentOfItem(const QQuickItem* item);

protected:
    // The item that carries "font" and "color": the window's content item or the item.
    QQuickItem* styledItem() const;
};

}  // namespace Zevaz::scl
