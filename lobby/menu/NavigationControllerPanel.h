#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "controls/viewstack/ViewStackController.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/shared/LayoutFailure.h"

namespace Zevaz::forms {

class INavigationControllerPanel;

// What a stacked panel may say about navigation; the controller asks on every click.
class INavigationControllerPanelEvents {
public:
    virtual ~INavigationControllerPanelEvents() = default;
    // False keeps the panel on top.
    virtual bool shouldGoBack(INavigationControllerPanel* /*controller*/,
                              scl::CViewStackController* /*stack*/) {
        return true;
    }
    virtual void onRightButtonClicked(INavigationControllerPanel* /*controller*/,
                                      scl::CViewStackController* /*stack*/) {}
};

// A stack of panels shown one at a time under a navigation bar with a back button, a caption
// and an optional right button whose meaning belongs to the panel on top. The stacked panels
// are placed in the view area and owned by the view stack.
class INavigationControllerPanel : public scl::IButtonEvents {
public:
    static constexpr int kBackButtonId = 101;
    static constexpr int kRightButtonId = 1;

    INavigationControllerPanel(const INavigationControllerPanel&) = delete;
    INavigationControllerPanel& operator=(const INavigationControllerPanel&) = delete;
    ~INavigationControllerPanel() override;

    // Kind 0 widget, 1 QML, other kinds null. The root, when given, becomes the first view.
    static std::unique_ptr<INavigationControllerPanel> create(
        int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
        std::unique_ptr<gui::IZevazPanel> root, const kel::base::CStringUtf8& caption, bool option);

    void onButtonClicked(scl::IButton* button) override;

    // A new view stack over the root; the previous one and its panels go.
    void setRootView(std::unique_ptr<gui::IZevazPanel> root, const kel::base::CStringUtf8& caption);
    // Pushes a panel built by the caller: placed in the view area, then pushed with its texts.
    // The view stack refuses (and closes the panel) while it animates; null then.
    gui::IZevazPanel* pushPanel(std::unique_ptr<gui::IZevazPanel> panel,
                                std::unique_ptr<scl::ViewInfo> info, bool animated);

    scl::CViewStackController* viewStack() const { return m_viewStack.get(); }
    scl::IStatic& navigationBar() { return *m_navigationBar; }
    scl::IButton& backButton() { return *m_backButton; }
    scl::IButton& rightButton() { return *m_rightButton; }
    scl::IStatic& viewArea() { return *m_viewArea; }
    const kel::base::CStringUtf8& rootCaption() const { return m_rootCaption; }
    // The panel on top of the stack, null without a stack.
    gui::IZevazPanel* topPanel() const;
    // The panel's own dialog and panel sides.
    virtual gui::IZevazDialog& navigationDialog() = 0;
    virtual gui::IZevazPanel& navigationPanel() = 0;

protected:
    explicit INavigationControllerPanel(int kind);

    // The static that the view stack shows the caption in (the dialog's caption static).
    virtual scl::IWindow* captionWindow() = 0;
    // Binds the bar's controls to the layout (after the base built its own) and hosts the
    // stacked panels again.
    void createNavigationControls();
    // Places every hosted panel at the view area's size.
    void placeHostedPanels();
    // Unwinds to the root without animation and closes the panel then on top.
    void unwindStack();

    std::unique_ptr<scl::IStatic> m_navigationBar;
    std::unique_ptr<scl::IButton> m_backButton;
    std::unique_ptr<scl::IButton> m_rightButton;
    std::unique_ptr<scl::IStatic> m_viewArea;
    std::unique_ptr<scl::CViewStackController> m_viewStack;
    kel::base::CStringUtf8 m_rootCaption;

    // Creates the panel's window in the view area at the area's size.
    void hostPanel(gui::IZevazPanel* panel);
};

// The controller over a panel base of either kind.
template <class PanelBase>
class CNavigationControllerPanelImpl : public PanelBase, public INavigationControllerPanel {
public:
    CNavigationControllerPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   bool option)
        : PanelBase(dataModel, pump, nullptr, option), INavigationControllerPanel(this->kind()) {}
    ~CNavigationControllerPanelImpl() override {
        // The stacked panels go while the view area still holds their windows.
        m_viewStack.reset();
    }

    kel::base::CStringUtf8 getLayoutPath() const override {
        return gui::layoutVariant("/navigationcontroller");
    }
    // The title of the panel on top, which the refresh puts back into the caption.
    kel::base::CStringUtf8 getCaption() const override {
        const scl::ViewInfo* info = m_viewStack ? m_viewStack->topInfo() : nullptr;
        return info ? info->title : kel::base::CStringUtf8();
    }
    // Registered per root caption: the root must be set before.
    kel::base::CStringUtf8 getDialogType() const override {
        return getLayoutPath() + "\t" + m_rootCaption;
    }
    void loadLayout() override {
        loadLayoutOrClose(*this, [this] { PanelBase::loadLayout(); });
    }
    void createControls() override {
        PanelBase::createControls();
        createNavigationControls();
    }
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override {
        PanelBase::onResized(oldSize, newSize);
        if (newSize.w > 0 && newSize.h > 0 && !(oldSize.w == newSize.w && oldSize.h == newSize.h))
            placeHostedPanels();
    }
    void onClose(int code) override {
        PanelBase::onClose(code);
        unwindStack();
    }
    gui::IZevazDialog& navigationDialog() override { return *this; }
    gui::IZevazPanel& navigationPanel() override { return *this; }

protected:
    scl::IWindow* captionWindow() override { return &this->captionStatic().window(); }
};

using CWidgetNavigationControllerPanel = CNavigationControllerPanelImpl<gui::CWidgetZevazPanel>;
using CQuickNavigationControllerPanel = CNavigationControllerPanelImpl<gui::CQuickZevazPanel>;

}  // namespace Zevaz::forms
