#pragma once

#include "controls/window/Window.h"

namespace Zevaz::scl {

// The widget implementation of a window: every operation works on its QWidget.
class CWidgetWindow : public IWindow {
public:
    CWidgetWindow() = default;
    CWidgetWindow(QObject* object, bool owned) : IWindow(object, owned) {}

    void getText(CStringUtf8& text) const override;
    void setText(const CStringUtf8& text) override;
    CPosition getClientRect() const override;
    CPosition getFrameRect() const override;
    void setRect(const CPosition& rect) override;
    void setMinSize(const CSize& size) override;
    using IWindow::setMinSize;
    int kind() const override { return Widget; }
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
    CPosition getExtendedFrameBounds() const override;
    CPoint screenToClient(const CPoint& p) const override;
    CPoint clientToScreen(const CPoint& p) const override;
    QString updateStyleAlias() override { return updateStyle(); }
    bool isAncestorOf(const IWindow* other) const override;
    bool close() override;
    void invalidate() override;
    void setUpdatesSuspended(bool suspended) override;
    bool renderTo(CImage& image, const CPoint& at) override;
    void setModality(bool modal, bool application) override;
    void refresh() override { invalidate(); }
    void show(bool on) override;
    void applyFont(const QFont& font) override;
    void applyText(const CStringUtf8& /*text*/) override {}
    void relayout() override;
    void refreshAlias() override { refresh(); }
    void lower() override;
    void raise() override;
    void stackUnder(IWindow* other) override;
    void setObject(QObject* object, int id) override;

    // The style sheet, left open so that overrides can append declarations.
    virtual QString updateStyle();
};

// Kinetic scrolling of a scrollable widget (forms' scroll areas, rich edits, lists).
void setupKineticScrolling(QObject* widget, bool touchOnly, int overshootMode);

}  // namespace Zevaz::scl
