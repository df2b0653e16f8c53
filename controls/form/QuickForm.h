#pragma once

#include <QPointer>
#include <QQuickItem>

#include "controls/form/Form.h"
#include "controls/window/QuickWindow.h"

namespace Zevaz::scl {

// The QML form: a QQuickWindow, or a QQuickItem for a panel inside another form.
// A panel that does not fit into its parent is wrapped in a Flickable scroll view.
class CQuickForm : public CFormImpl<CQuickWindow> {
public:
    CQuickForm() = default;
    ~CQuickForm() override;

    void setRect(const CPosition& rect) override;
    IWindow* getParent(bool evenWhenTopLevel) const override;
    void relayout() override;
    // The form background is a widget picture; a QML form has none to refresh.
    void refreshAlias() override {}
    void setObject(QObject* object, int id) override;
    int extraHeight() const override { return 0; }
    int windowFlags() const override;
    void setWindowFlags(int flags) override;
    void setSwipeGestureEnabled(bool on) override { m_swipeGestureEnabled = on; }
    void setTapAndHoldEnabled(bool on) override { m_tapAndHoldEnabled = on; }
    void setMenuBar(IMenu* /*menu*/) override {}
    void removeMenuBar() override {}
    CPosition outerFrameRect() const override;
    QObject* containerObject() const override { return m_scrollView.data(); }
    // The flag (scroll bars off) is accepted and ignored.
    void updateScrolling(bool scrollBars) override;
    void onClose(int code) override;
    void endModal(int code) override;
    QObject* createWindowObject(IWindow* owner) override;
    QtFormEventWatcherBase* createEventWatcher() override;

    // The Flickable that wraps the form while it does not fit; null otherwise.
    QQuickItem* scrollView() const { return m_scrollView.data(); }

    // Window flags of a QML dialog and of any other top-level QML window.
    static constexpr int kDialogFlags = 0x0A003103;
    static constexpr int kWindowFlags = 0x0A00F001;

private:
    void removeScrollView();

    QPointer<QQuickItem> m_scrollView;
};

}  // namespace Zevaz::scl
