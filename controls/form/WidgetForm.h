#pragma once

#include <QPointer>

#include "controls/form/Form.h"

class QDialog;
class QMainWindow;
#include <QScrollArea>

namespace Zevaz::scl {

// The widget form: a QMainWindow, a library dialog or a flat group box panel.
class CWidgetForm : public CFormImpl<CWidgetWindow> {
public:
    CWidgetForm() = default;
    ~CWidgetForm() override;

    void setRect(const CPosition& rect) override;
    IWindow* getParent(bool evenWhenTopLevel) const override;
    void show(bool on) override;
    void setObject(QObject* object, int id) override;
    QString updateStyle() override;
    int extraHeight() const override;
    void setSwipeGestureEnabled(bool on) override;
    void setTapAndHoldEnabled(bool on) override;
    void setMenuBar(IMenu* menu) override;
    void removeMenuBar() override;
    CPosition outerFrameRect() const override;
    QObject* containerObject() const override { return m_scrollArea.data(); }
    void updateScrolling(bool scrollBars) override;
    void onClose(int code) override;
    void formActivated(bool active, bool reason) override;
    QObject* createWindowObject(IWindow* owner) override;
    QtFormEventWatcherBase* createEventWatcher() override;

    QMainWindow* parentMainWindow() const;
    // Owner window and owner screen, applied once at the first show / resize.
    static void applyOwnerWindow(QWidget* widget);
    static void applyOwnerScreen(QObject* object);
    // Writes "ownerWindow" / "ownerScreen" on a new top-level object.
    static void writeOwnerProperties(QObject* object, QWidget* parentWidget, QWindow* ownerWindow);

private:
    void takeOutOfScrollArea();

    QPointer<QScrollArea> m_scrollArea;
};

}  // namespace Zevaz::scl
