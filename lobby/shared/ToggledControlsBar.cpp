/*
 * Shows a set of controls on two pages that share one bar, with a "more" and a "less" button to
 * switch between them. addControl takes a control over and assigns it to a page; expand and
 * collapse then swap the pages, either at once or by sliding through a view stack controller. No
 * separate flag holds the current page: the visibility of the "more" button is the state. Each
 * animated switch hands its controller to a retired list, where it stays until its animation has
 * ended.
 */
#include "lobby/shared/ToggledControlsBar.h"

#include <QTimer>

#include <algorithm>

#include "lobby/shared/LayoutFailure.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kPageButtonStyle = 0x49;
constexpr int kRetireCheckMs = 20;

// Both positions are set together, so that the original one never disagrees with the place the
// control was given.
void place(scl::IControl& control, const scl::CPosition& position) {
    control.setOriginalPosition(position);
    control.setPosition(position);
}

}  // namespace

CToggledControlsBarPanel::CToggledControlsBarPanel(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump,
                                                   const CStringUtf8& layoutPath, Skin skin)
    : CWidgetZevazPanel(dataModel, pump, nullptr, true),
      m_layoutPath(layoutPath),
      m_skin(std::move(skin)),
      m_more(scl::IButton::create(kind(), this)),
      m_less(scl::IButton::create(kind(), this)) {}

// The listener is a member of the panel, so it is taken off the current controller and every
// retired one before the panel goes; otherwise an animation still running could call into a
// destroyed object.
CToggledControlsBarPanel::~CToggledControlsBarPanel() {
    if (m_controller)
        m_controller->removeListener(&m_listener);
    for (const auto& retired : m_retired)
        retired->removeListener(&m_listener);
}

void CToggledControlsBarPanel::loadLayout() {
    // The lobby may rebuild its bars while the box is up.
    loadLayoutOrClose(*this, [this] { CWidgetZevazPanel::loadLayout(); });
}

void CToggledControlsBarPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kMoreId, nodePath("/btn-more"), kPageButtonStyle,
                        getString("dlg.mainlobby.btn-more-games"), m_more.get());
    loader.createButton(this, kLessId, nodePath("/btn-less"), kPageButtonStyle,
                        getString("dlg.mainlobby.btn-less-games"), m_less.get());
    // The places are noted right after creation, while they are still the layout's, for
    // viewDidHide to put the buttons back.
    m_morePosition = m_more->control().position();
    m_lessPosition = m_less->control().position();
}

void CToggledControlsBarPanel::addControl(scl::IControl* control, bool onCollapsedPage) {
    if (!control)
        return;
    scl::IWindow& window = *control->controlWindow();
    window.setParent(this);
    scl::CPosition relative = control->position();
    // The control's place is made relative to the bar, its new parent: x 120 in a bar whose left
    // is 100 becomes 20. The result is kept in the entry as the place to return to after a slide.
    relative.x -= position().left();
    relative.y -= position().top();
    place(*control, relative);
    m_entries.push_back({control, onCollapsedPage, relative});
    if (onCollapsedPage) {
        if (window.isHidden())
            window.show(true);
    } else {
        if (!window.isHidden())
            window.show(false);
        // The first control of the expanded page brings out the "more" button, which also makes
        // the bar count as collapsed.
        m_more->window().show(true);
    }
}

bool CToggledControlsBarPanel::isCollapsed() const {
    return m_more->window().isCreated() && !m_more->window().isHidden();
}

bool CToggledControlsBarPanel::isOnCollapsedPage(const scl::IControl* control) const {
    for (const Entry& entry : m_entries)
        if (entry.control == control)
            return entry.onCollapsedPage;
    return false;
}

// Not the plain opposite of isOnCollapsedPage: a control the bar does not hold is on neither page,
// and both return false.
bool CToggledControlsBarPanel::isOnExpandedPage(const scl::IControl* control) const {
    for (const Entry& entry : m_entries)
        if (entry.control == control)
            return !entry.onCollapsedPage;
    return false;
}

void CToggledControlsBarPanel::expand(bool animated) {
    // This also stops a bar whose "more" button was never shown, since it does not count as
    // collapsed.
    if (!isCollapsed())
        return;
    if (animated) {
        switchAnimated(true);
        return;
    }
    m_more->window().show(false);
    for (const Entry& entry : m_entries)
        entry.control->controlWindow()->show(!entry.onCollapsedPage);
    m_less->window().show(true);
}

void CToggledControlsBarPanel::collapse(bool animated) {
    if (isCollapsed())
        return;
    if (animated) {
        switchAnimated(false);
        return;
    }
    m_less->window().show(false);
    for (const Entry& entry : m_entries)
        entry.control->controlWindow()->show(entry.onCollapsedPage);
    m_more->window().show(true);
}

void CToggledControlsBarPanel::showMorePage(bool animated) {
    // Without a control on the expanded page there is nothing to turn to, and the bar stays as it
    // is.
    const bool anyMore = std::any_of(m_entries.begin(), m_entries.end(),
                                     [](const Entry& entry) { return !entry.onCollapsedPage; });
    if (anyMore)
        expand(animated);
}

void CToggledControlsBarPanel::switchAnimated(bool toExpanded) {
    std::vector<scl::IWindow*> hide{toExpanded ? &m_more->window() : &m_less->window()};
    std::vector<scl::IWindow*> show{toExpanded ? &m_less->window() : &m_more->window()};
    // When expanding, controls of the collapsed page go to the hide list and the others to the
    // show list; when collapsing, the comparison turns this round. The button of the page being
    // left is already first in the hide list.
    for (const Entry& entry : m_entries)
        (entry.onCollapsedPage == toExpanded ? hide : show)
            .push_back(entry.control->controlWindow());
    if (!m_controller) {
        m_controller = std::make_unique<scl::CViewStackController>();
        m_controller->addListener(&m_listener);
    }
    // Expanding moves out to the left and in from the right; collapsing runs the other way, so the
    // pages seem to lie side by side.
    const int out = toExpanded ? scl::EdgeLeft : scl::EdgeRight;
    const int in = toExpanded ? scl::EdgeRight : scl::EdgeLeft;
    // A view hidden at once retires the controller (viewDidHide) before the showing starts;
    // retired, it lives on until its animation ends.
    scl::CViewStackController* controller = m_controller.get();
    controller->hideViewsToEdge(hide, out, false);
    controller->showViewsFromEdge(show, in, true);
}

// Puts each hidden view back at its recorded place, so that a later switch does not start from
// where the slide left it. The first view reported also retires the controller; the following ones
// find m_controller empty and stop after being placed.
void CToggledControlsBarPanel::viewDidHide(scl::IWindow* view) {
    if (view == &m_more->window()) {
        place(m_more->control(), m_morePosition);
    } else if (view == &m_less->window()) {
        place(m_less->control(), m_lessPosition);
    } else {
        for (const Entry& entry : m_entries)
            if (entry.control->controlWindow() == view) {
                place(*entry.control, entry.position);
                break;
            }
    }
    if (!m_controller)
        return;
    // The controller goes once its animation group has ended (its later views still come back
    // here); the next switch makes a new one.
    m_retired.push_back(std::move(m_controller));
    // Posted rather than called directly, because this runs inside a callback of the controller,
    // which must not be destroyed while its own code is still on the stack.
    postTask([this] { retireController(); }, false);
}

void CToggledControlsBarPanel::retireController() {
    // Only controllers whose animation has ended go; the others are looked at again.
    m_retired.erase(std::remove_if(m_retired.begin(), m_retired.end(),
                                   [](const auto& retired) { return !retired->isAnimating(); }),
                    m_retired.end());
    // An empty list ends the repeated checks; the next switch starts them again.
    if (m_retired.empty())
        return;
    // The Qt object is the timer's context, so a pending check is dropped when that object is
    // destroyed and does not reach a panel that is gone.
    if (QObject* object = qtObject())
        QTimer::singleShot(kRetireCheckMs, object, [this] { retireController(); });
}

void CToggledControlsBarPanel::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kMoreId:
            expand(true);
            break;
        case kLessId:
            collapse(true);
            break;
        default:
            infoBoxAsync("Not handled!", button->window().text(), {});
            break;
    }
}

}  // namespace Zevaz::forms
