/*
 * Joins a view stack to a bar of controls and a view area, for either of two window kinds. Panels
 * may be stacked before the view area has a window: hostPanel then does nothing, and
 * createNavigationControls hosts the whole stack once the layout is bound. Later pushes are hosted
 * at once. Clicks arrive in onButtonClicked, where the top panel has its say before the stack
 * changes.
 */
#include "lobby/menu/NavigationControllerPanel.h"

#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kBarButtonFlags = 0x43;

// Accepts null, so the result of a failed cast or an empty pointer can be passed straight in.
scl::IWindow* windowOf(gui::IZevazPanel* panel) {
    return panel ? panel->panelForm().formWindow() : nullptr;
}

}  // namespace

INavigationControllerPanel::INavigationControllerPanel(int kind)
    : m_navigationBar(scl::IStatic::create(kind)),
      m_backButton(scl::IButton::create(kind, this)),
      m_rightButton(scl::IButton::create(kind, this)),
      m_viewArea(scl::IStatic::create(kind)) {}

INavigationControllerPanel::~INavigationControllerPanel() = default;

std::unique_ptr<INavigationControllerPanel> INavigationControllerPanel::create(
    int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
    std::unique_ptr<gui::IZevazPanel> root, const CStringUtf8& caption, bool option) {
    // Stays null for a kind that matches neither class. The root is then not moved on, and is
    // destroyed with the parameter.
    std::unique_ptr<INavigationControllerPanel> panel;
    if (kind == scl::IWindow::Widget)
        panel = std::make_unique<CWidgetNavigationControllerPanel>(dataModel, pump, option);
    else if (kind == scl::IWindow::Quick)
        panel = std::make_unique<CQuickNavigationControllerPanel>(dataModel, pump, option);
    if (panel && root)
        panel->setRootView(std::move(root), caption);
    return panel;
}

void INavigationControllerPanel::setRootView(std::unique_ptr<gui::IZevazPanel> root,
                                             const CStringUtf8& caption) {
    // getDialogType appends this text to the layout path, so controllers with different root
    // captions get different dialog types.
    m_rootCaption = caption;
    // Kept because release() below empties the pointer, while hosting still needs the panel after
    // the stack has taken its window.
    gui::IZevazPanel* panel = root.get();
    std::unique_ptr<scl::IWindow> view(windowOf(root.release()));
    m_viewStack = std::make_unique<scl::CViewStackController>(
        std::move(view), std::make_unique<scl::ViewInfo>(caption, CStringUtf8(), CStringUtf8()),
        &m_backButton->window(), captionWindow(), &m_rightButton->window());
    // Without a window for the view area the root is only stacked; createNavigationControls hosts
    // and shows it later.
    if (m_viewArea->window().isCreated()) {
        hostPanel(panel);
        // The stack shows the views it pushes itself; its root shows from the start, whatever
        // the skin creates a panel as (a table's skin creates its panels hidden).
        if (scl::IWindow* window = windowOf(panel); window && window->isCreated())
            window->show(true);
    }
}

gui::IZevazPanel* INavigationControllerPanel::pushPanel(std::unique_ptr<gui::IZevazPanel> panel,
                                                        std::unique_ptr<scl::ViewInfo> info,
                                                        bool animated) {
    if (!panel || !m_viewStack)
        return nullptr;
    // Returning here destroys the panel and its texts, as both are still owned by the parameters.
    // A push without animation goes on to the stack even now.
    if (animated && m_viewStack->isAnimating())
        return nullptr;
    gui::IZevazPanel* raw = panel.get();
    // Hosting comes before the push, so the stack receives a view that already has its window and
    // size when the view area exists.
    hostPanel(raw);
    m_viewStack->push(std::unique_ptr<scl::IWindow>(windowOf(panel.release())), std::move(info),
                      animated);
    // After a refused push the panel may be gone, so raw is only compared as an address and not
    // dereferenced.
    return topPanel() == raw ? raw : nullptr;
}

gui::IZevazPanel* INavigationControllerPanel::topPanel() const {
    if (!m_viewStack)
        return nullptr;
    const std::vector<scl::IWindow*> views = m_viewStack->views();
    // The stack holds plain windows, so this cast finds the panel side of the same object; a view
    // that is no panel also gives null.
    return views.empty() ? nullptr : dynamic_cast<gui::IZevazPanel*>(views.back());
}

void INavigationControllerPanel::hostPanel(gui::IZevazPanel* panel) {
    if (!panel || !m_viewArea->window().isCreated())
        return;
    gui::IZevazDialog& dialog = navigationDialog();
    dialog.getResLoader().createPanel(&m_viewArea->window(), -1, 0, panel);
    scl::IWindow* window = windowOf(panel);
    if (window->isCreated()) {
        // Only the size is taken, because the panel is a child of the view area and starts at its
        // corner: an area of 400 by 600 gives (0, 0, 400, 600), wherever the area lies in the
        // form.
        const scl::CPosition area = m_viewArea->window().clientRect();
        scl::placeWindow(window, scl::CPosition(0, 0, area.w, area.h));
    }
}

void INavigationControllerPanel::createNavigationControls() {
    gui::IZevazDialog& dialog = navigationDialog();
    gui::CResLoader& loader = dialog.getResLoader();
    scl::IWindow* form = navigationPanel().panelForm().formWindow();
    loader.createStatic(form, -1, dialog.nodePath("/view-area"), 0, {}, m_viewArea.get());
    // This also runs when the layout is built again. If the new layout has no bar, the window left
    // from the earlier one is destroyed, but the control object stays, so navigationBar() remains
    // valid.
    if (loader.hasNode(dialog.nodePath("/navigation-bar")))
        loader.createStatic(form, -1, dialog.nodePath("/navigation-bar"), 0, {},
                            m_navigationBar.get());
    else if (m_navigationBar->window().isCreated())
        m_navigationBar->window().destroyWindow();
    loader.createButton(form, kBackButtonId, dialog.nodePath("/btn-back"), kBarButtonFlags, {},
                        m_backButton.get());
    // The caption lies over the bar and under the back button.
    if (scl::IWindow* caption = captionWindow(); caption && caption->isCreated()) {
        // The two calls leave the back button on top, then the caption, then the bar.
        caption->stackUnder(&m_backButton->window());
        if (m_navigationBar->window().isCreated())
            m_navigationBar->window().stackUnder(caption);
    }
    if (loader.hasNode(dialog.nodePath("/btn-right")))
        loader.createButton(form, kRightButtonId, dialog.nodePath("/btn-right"), kBarButtonFlags,
                            {}, m_rightButton.get());
    else if (m_rightButton->window().isCreated())
        m_rightButton->window().destroyWindow();
    if (!m_viewStack)
        return;
    const std::vector<scl::IWindow*> views = m_viewStack->views();
    // Every view gets its window back, but only the last is shown: with root, A and B stacked, B
    // is visible.
    for (scl::IWindow* view : views) {
        hostPanel(dynamic_cast<gui::IZevazPanel*>(view));
        view->show(view == views.back());
    }
    m_viewStack->relayoutTitle(false);
}

void INavigationControllerPanel::placeHostedPanels() {
    if (!m_viewStack || !m_viewArea->window().isCreated())
        return;
    // Repeats the sizing of hostPanel for all views, hidden ones too, so that a pop uncovers a
    // panel of the right size.
    const scl::CPosition area = m_viewArea->window().clientRect();
    for (scl::IWindow* view : m_viewStack->views())
        if (view->isCreated())
            scl::placeWindow(view, scl::CPosition(0, 0, area.w, area.h));
}

void INavigationControllerPanel::unwindStack() {
    if (!m_viewStack)
        return;
    const std::vector<scl::IWindow*> views = m_viewStack->views();
    if (views.empty())
        return;
    // With root, A and B stacked this leaves the root, and the list is read again because the copy
    // above still names the removed views.
    m_viewStack->popTo(views.front());
    scl::IWindow* top = m_viewStack->views().back();
    if (scl::IForm* form = scl::IForm::fromWindow(top); form && top->isCreated())
        form->closeForm(-1);
}

void INavigationControllerPanel::onButtonClicked(scl::IButton* button) {
    if (!m_viewStack || !button)
        return;
    gui::IZevazPanel* top = topPanel();
    auto* events = dynamic_cast<INavigationControllerPanelEvents*>(top);
    if (button == m_backButton.get()) {
        // A top panel without the events interface cannot object, so the pop goes ahead.
        if (events && !events->shouldGoBack(this, m_viewStack.get()))
            return;
        m_viewStack->pop(true);
    } else if (button == m_rightButton.get()) {
        // The events interface takes precedence; a panel that only handles button events gets the
        // plain click, and one with neither ignores it.
        if (events)
            events->onRightButtonClicked(this, m_viewStack.get());
        else if (auto* buttons = dynamic_cast<scl::IButtonEvents*>(top))
            buttons->onButtonClicked(button);
    }
}

}  // namespace Zevaz::forms
