#include "controls/viewstack/ViewStackController.h"

#include <algorithm>

#include "config/strings/GlobalStrings.h"
#include "controls/control/Control.h"
#include "controls/form/Form.h"
#include "controls/qml/QuickViewStackAnimator.h"

namespace Zevaz::scl {

namespace {

const char* const kBackKey = "common-string.only.btn-back";

void keepOnStack(IWindow* view) {
    if (IForm* form = IForm::fromWindow(view)) {
        form->setDeleteWhenFinished(false);
    }
}

CPosition positionOf(IWindow* window) {
    if (auto* control = dynamic_cast<IControl*>(window)) {
        return control->position();
    }
    return window->getFrameRect();
}

}  // namespace

CStringUtf8 stripMnemonic(const CStringUtf8& text) {
    const std::string in = text.c_str();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '&') {
            if (i + 1 < in.size() && in[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return CStringUtf8(out.c_str());
}

ViewInfo::ViewInfo(const CStringUtf8& titleText, const CStringUtf8& back, const CStringUtf8& right)
    : title(stripMnemonic(titleText)), backTitle(back), rightButtonText(right) {}

void ViewInfo::setTitle(const CStringUtf8& text) {
    title = stripMnemonic(text);
}

void checkShownForScrolling(IWindow* view) {
    if (IForm* form = IForm::fromWindow(view); form != nullptr && view->isCreated()) {
        form->updateScrolling(false);
    }
}

void placeWindow(IWindow* window, const CPosition& rect) {
    if (auto* control = dynamic_cast<IControl*>(window)) {
        control->setPosition(rect);
    } else {
        window->setRect(rect);
    }
}

void closeAndDeleteView(std::unique_ptr<IWindow> view) {
    if (!view) {
        return;
    }
    IForm* form = IForm::fromWindow(view.get());
    if (form != nullptr && view->isCreated()) {
        form->closeForm(-1);
    } else if (form == nullptr) {
        view->destroyWindow();
    }
}

CViewStackController::CViewStackController() = default;

CViewStackController::CViewStackController(std::unique_ptr<IWindow> root,
                                           std::unique_ptr<ViewInfo> rootInfo, IWindow* backButton,
                                           IWindow* titleLabel, IWindow* rightButton)
    : m_backButton(backButton), m_titleLabel(titleLabel), m_rightButton(rightButton) {
    keepOnStack(root.get());
    m_views.push_back({std::move(root), std::move(rootInfo)});
    layoutNavigationBar(m_views.back().info.get(), CStringUtf8());
}

CViewStackController::~CViewStackController() {
    m_listeners.clear();
    // The animator's destructor ends the running transition.
    delete m_animator.data();
    removeAllViews();
    m_backButton = m_titleLabel = m_rightButton = nullptr;
}

void CViewStackController::addListener(IViewStackControllerEvents* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
    m_listeners.push_back(listener);
}

void CViewStackController::removeListener(IViewStackControllerEvents* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) {
        m_listeners.erase(it);
    }
}

template <typename F>
void CViewStackController::notify(F&& call) {
    const auto copy = m_listeners;
    for (IViewStackControllerEvents* listener : copy) {
        call(listener);
    }
}

void CViewStackController::reportAppear(bool will, IWindow* view, ViewInfo* info, bool animated) {
    notify([&](IViewStackControllerEvents* l) {
        if (will) {
            l->onViewWillAppear(this, view, info, animated);
        } else {
            l->onViewDidAppear(this, view, info, animated);
        }
    });
}

void CViewStackController::reportDisappear(bool will, IWindow* view, bool animated) {
    notify([&](IViewStackControllerEvents* l) {
        if (will) {
            l->onViewWillDisappear(this, view, animated);
        } else {
            l->onViewDidDisappear(this, view, animated);
        }
    });
}

void CViewStackController::reportResize(bool will, IWindow* view, bool animated) {
    notify([&](IViewStackControllerEvents* l) {
        if (will) {
            l->onViewWillResize(this, view, animated);
        } else {
            l->onViewDidResize(this, view, animated);
        }
    });
}

QtViewStackAnimatorBase* CViewStackController::ensureAnimator(int kind) {
    if (m_animator && m_animator->kind() != kind) {
        delete m_animator.data();
    }
    if (!m_animator) {
        if (kind == IWindow::Widget) {
            m_animator = new QtViewStackAnimator(this);
        } else if (kind == IWindow::Quick) {
            m_animator = new QtQuickViewStackAnimator(this);
        } else {
            return nullptr;
        }
    }
    if (duration >= 1) {
        m_animator->duration = duration;
    }
    return m_animator.data();
}

void CViewStackController::abortRunning() {
    if (m_animator) {
        m_animator->abort();
    }
}

bool CViewStackController::joinsPendingGroup() const {
    return m_animator && m_animator->hasPendingGroup();
}

void CViewStackController::finishStart(bool joined) {
    if (!joined && m_animator) {
        m_animator->start();
    }
}

bool CViewStackController::isAnimating() const {
    return m_animator && m_animator->isRunning();
}

int CViewStackController::rootKind() const {
    return m_views.empty() ? IWindow::Widget : m_views.front().view->kind();
}

std::vector<IWindow*> CViewStackController::views() const {
    std::vector<IWindow*> out;
    out.reserve(m_views.size());
    for (const Entry& e : m_views) {
        out.push_back(e.view.get());
    }
    return out;
}

ViewInfo* CViewStackController::topInfo() const {
    return m_views.empty() ? nullptr : m_views.back().info.get();
}

CStringUtf8 CViewStackController::backTextBelowTop(bool translate) const {
    if (translate) {
        auto& strings = globalStrings();
        if (strings.contains(kBackKey)) {
            return strings.text(kBackKey);
        }
    }
    if (m_views.size() < 2 || !m_views[m_views.size() - 2].info) {
        return CStringUtf8();
    }
    return m_views[m_views.size() - 2].info->backTitle;
}

void CViewStackController::push(std::unique_ptr<IWindow> view, std::unique_ptr<ViewInfo> info,
                                bool animated) {
    if (!view || m_views.empty() || (animated && isAnimating())) {
        // A refused push destroys what it was given.
        closeAndDeleteView(std::move(view));
        return;
    }
    IWindow* top = m_views.back().view.get();
    IWindow* added = view.get();
    ViewInfo* addedInfo = info.get();
    bool joined = false;
    if (animated) {
        joined = joinsPendingGroup();
        if (QtViewStackAnimatorBase* a = ensureAnimator(rootKind())) {
            a->slideForward(top, added);
        } else {
            animated = false;
        }
    }
    reportDisappear(true, top, animated);
    if (!animated) {
        top->show(false);
        added->show(true);
    }
    keepOnStack(added);
    m_views.push_back({std::move(view), std::move(info)});
    reportAppear(true, added, addedInfo, animated);
    layoutNavigationBar(addedInfo, backTextBelowTop(true));
    if (animated) {
        finishStart(joined);
        return;
    }
    reportDisappear(false, top, false);
    checkShownForScrolling(added);
    reportAppear(false, added, addedInfo, false);
}

void CViewStackController::pop(bool animated) {
    if (m_views.size() < 2) {
        return;
    }
    if (animated && isAnimating()) {
        return;
    }
    QtViewStackAnimatorBase* a = animated ? ensureAnimator(rootKind()) : nullptr;
    IWindow* leaving = m_views.back().view.get();
    // A slide the animator cannot take ends as a pop without animation.
    animated = a != nullptr && a->canSlideFrom(leaving);
    Entry popped = leaveStack(leaving, animated);
    if (!popped.view || m_views.empty()) {
        return;
    }
    IWindow* top = m_views.back().view.get();
    if (animated) {
        popped.view = a->slideBack(std::move(popped.view), top);
        animated = !popped.view;
    }
    popped.info.reset();
    reportAppear(true, top, m_views.back().info.get(), animated);
    layoutNavigationBar(m_views.back().info.get(), backTextBelowTop(true));
    if (animated) {
        a->start();
        return;
    }
    leaving->show(false);
    top->show(true);
    reportDisappear(false, leaving, false);
    checkShownForScrolling(top);
    reportAppear(false, top, m_views.back().info.get(), false);
    closeAndDeleteView(std::move(popped.view));
}

CViewStackController::Entry CViewStackController::leaveStack(IWindow* view, bool animated) {
    reportDisappear(true, view, animated);
    const auto at = std::find_if(m_views.begin(), m_views.end(),
                                 [view](const Entry& e) { return e.view.get() == view; });
    if (at == m_views.end()) {
        return {};
    }
    Entry entry = std::move(*at);
    m_views.erase(at);
    return entry;
}

void CViewStackController::popTo(IWindow* view) {
    abortRunning();
    while (m_views.size() >= 2 && m_views.back().view.get() != view) {
        Entry popped = leaveStack(m_views.back().view.get(), false);
        if (!popped.view || m_views.empty()) {
            continue;
        }
        popped.info.reset();
        if (m_views.back().view.get() == view) {
            reportAppear(true, view, m_views.back().info.get(), false);
        }
        reportDisappear(false, popped.view.get(), false);
        closeAndDeleteView(std::move(popped.view));
    }
    if (m_views.empty()) {
        return;
    }
    IWindow* top = m_views.back().view.get();
    top->setVisible(true);
    layoutNavigationBar(m_views.back().info.get(), backTextBelowTop(false));
    checkShownForScrolling(top);
    reportAppear(false, top, m_views.back().info.get(), false);
}

void CViewStackController::popToRoot(bool animated) {
    if (m_views.size() < 2) {
        return;
    }
    abortRunning();
    // From the top down; an animated run keeps the top, which then slides back to the root.
    const size_t keep = animated ? 2 : 1;
    while (m_views.size() > keep) {
        const auto at = animated ? m_views.end() - 2 : m_views.end() - 1;
        Entry popped = leaveStack(at->view.get(), false);
        if (!popped.view) {
            continue;
        }
        popped.info.reset();
        if (m_views.size() == 1) {
            reportAppear(true, m_views.front().view.get(), m_views.front().info.get(), false);
        }
        reportDisappear(false, popped.view.get(), false);
        closeAndDeleteView(std::move(popped.view));
    }
    if (animated) {
        pop(true);
        return;
    }
    IWindow* root = m_views.front().view.get();
    root->setVisible(true);
    layoutNavigationBar(m_views.front().info.get(), CStringUtf8());
    checkShownForScrolling(root);
    reportAppear(false, root, m_views.front().info.get(), false);
}

void CViewStackController::insertView(std::unique_ptr<IWindow> view, std::unique_ptr<ViewInfo> info,
                                      IWindow* before) {
    if (m_views.empty()) {
        info.reset();
        closeAndDeleteView(std::move(view));
        return;
    }
    auto it = std::find_if(m_views.begin(), m_views.end(),
                           [before](const Entry& e) { return e.view.get() == before; });
    if (it == m_views.end()) {
        push(std::move(view), std::move(info), false);
        return;
    }
    keepOnStack(view.get());
    view->show(false);
    m_views.insert(it, Entry{std::move(view), std::move(info)});
}

void CViewStackController::removeView(IWindow* view) {
    if (m_views.size() < 2) {
        return;
    }
    if (m_views.back().view.get() == view) {
        pop(false);
        return;
    }
    auto it = std::find_if(m_views.begin(), m_views.end(),
                           [view](const Entry& e) { return e.view.get() == view; });
    if (it == m_views.end()) {
        return;
    }
    std::unique_ptr<IWindow> removed = std::move(it->view);
    m_views.erase(it);
    closeAndDeleteView(std::move(removed));
}

std::unique_ptr<IWindow> CViewStackController::replaceView(IWindow* oldView,
                                                           std::unique_ptr<IWindow> newView) {
    for (Entry& e : m_views) {
        if (e.view.get() == oldView) {
            keepOnStack(newView.get());
            std::swap(e.view, newView);
            return newView;
        }
    }
    return newView;
}

void CViewStackController::removeAllViews() {
    delete m_animator.data();
    while (!m_views.empty()) {
        Entry popped = std::move(m_views.back());
        m_views.pop_back();
        popped.info.reset();
        closeAndDeleteView(std::move(popped.view));
    }
}

void CViewStackController::hideTop() {
    if (m_views.empty()) {
        return;
    }
    IWindow* top = m_views.back().view.get();
    reportDisappear(true, top, false);
    top->show(false);
    for (IWindow* w : {m_backButton, m_titleLabel, m_rightButton}) {
        if (w != nullptr && w->isCreated() && w->isVisible() &&
            (w != m_backButton || showBackButton)) {
            w->show(false);
        }
    }
    reportDisappear(false, top, false);
}

void CViewStackController::showTop() {
    if (m_views.empty()) {
        return;
    }
    IWindow* top = m_views.back().view.get();
    ViewInfo* info = m_views.back().info.get();
    reportAppear(true, top, info, false);
    if (top->isHidden()) {
        top->show(true);
    }
    layoutNavigationBar(info, backTextBelowTop(false));
    checkShownForScrolling(top);
    reportAppear(false, top, info, false);
}

void CViewStackController::relayoutTitle(bool animated) {
    if (!showBackButton || m_views.size() < 2 || m_titleLabel == nullptr ||
        m_backButton == nullptr) {
        return;
    }
    if (m_titleLabel->isCreated()) {
        m_titleHome = positionOf(m_titleLabel);
        m_titleHomeSaved = true;
    }
    const CPosition target = shiftedTitle();
    if (animated) {
        if (QtViewStackAnimatorBase* a = ensureAnimator(m_backButton->kind())) {
            a->showAndPlace(m_backButton, true, m_titleLabel, target);
            return;
        }
    }
    placeWindow(m_titleLabel, target);
}

CPosition CViewStackController::shiftedTitle() const {
    // Beside the back button: a left-anchored title moves right, a centred one narrows.
    CPosition target = m_titleHome;
    const int shift = m_backButton->getFrameRect().w + 10;
    if (target.hAnchor == 0) {
        target.x += shift;
    } else if (target.hAnchor == 1) {
        target.w -= shift;
    }
    return target;
}

void CViewStackController::layoutNavigationBar(ViewInfo* info, const CStringUtf8& backText) {
    if (showBackButton && m_backButton != nullptr && m_backButton->isCreated()) {
        m_backButton->setText(backText);
        const bool visible = m_backButton->isVisible();
        if (m_views.size() == 1 && visible) {
            // The title goes home only from a place that was saved.
            if (m_titleLabel != nullptr && m_titleHomeSaved) {
                placeWindow(m_titleLabel, m_titleHome);
            }
            m_backButton->show(false);
        } else if (m_views.size() >= 2 && !visible) {
            if (m_titleLabel != nullptr) {
                m_titleHome = positionOf(m_titleLabel);
                m_titleHomeSaved = true;
                placeWindow(m_titleLabel, shiftedTitle());
            }
            m_backButton->show(true);
        }
    }
    if (m_titleLabel != nullptr && m_titleLabel->isCreated() && info != nullptr) {
        m_titleLabel->setText(info->title);
        if (m_titleLabel->isHidden()) {
            m_titleLabel->show(true);
        }
    }
    if (m_rightButton != nullptr && m_rightButton->isCreated()) {
        const CStringUtf8 text = info != nullptr ? info->rightButtonText : CStringUtf8();
        m_rightButton->setText(text);
        if (!text.isEmpty() && m_rightButton->isHidden()) {
            m_rightButton->show(true);
        } else if (text.isEmpty() && !m_rightButton->isHidden()) {
            m_rightButton->show(false);
        }
    }
}

void CViewStackController::showView(IWindow* view, bool show) {
    if (show) {
        reportAppear(true, view, nullptr, true);
    } else {
        reportDisappear(true, view, true);
    }
    if (isAnimating()) {
        view->show(show);
        if (show) {
            reportAppear(false, view, nullptr, false);
        } else {
            reportDisappear(false, view, false);
        }
        return;
    }
    const bool joined = joinsPendingGroup();
    if (QtViewStackAnimatorBase* a = ensureAnimator(view->kind())) {
        a->showView(view, show);
        finishStart(joined);
    }
}

void CViewStackController::fadeInView(IWindow* view, IWindow* other) {
    const bool running = isAnimating();
    reportAppear(true, view, nullptr, !running);
    if (running) {
        view->show(true);
        if (other != nullptr) {
            other->show(false);
        }
        reportAppear(false, view, nullptr, false);
        return;
    }
    const bool joined = joinsPendingGroup();
    if (QtViewStackAnimatorBase* a = ensureAnimator(view->kind())) {
        a->fadeView(view, other, true);
        finishStart(joined);
    }
}

void CViewStackController::fadeOutView(IWindow* view) {
    const bool running = isAnimating();
    reportDisappear(true, view, !running);
    if (running) {
        view->show(false);
        reportDisappear(false, view, false);
        return;
    }
    const bool joined = joinsPendingGroup();
    if (QtViewStackAnimatorBase* a = ensureAnimator(view->kind())) {
        a->fadeView(view, nullptr, false);
        finishStart(joined);
    }
}

void CViewStackController::resizeView(IWindow* view, const CPosition& frame) {
    if (isAnimating()) {
        abortRunning();
    }
    reportResize(true, view, true);
    const bool joined = joinsPendingGroup();
    if (QtViewStackAnimatorBase* a = ensureAnimator(view->kind())) {
        a->resizeView(view, frame);
        finishStart(joined);
    }
}

void CViewStackController::edgeSlide(const std::vector<IWindow*>& list, int edges, bool show,
                                     bool start) {
    if (list.empty()) {
        return;
    }
    if (isAnimating()) {
        abortRunning();
    }
    QtViewStackAnimatorBase* a = ensureAnimator(list.front()->kind());
    for (IWindow* view : list) {
        if (show) {
            reportAppear(true, view, nullptr, true);
        } else {
            reportDisappear(true, view, true);
        }
        if (a != nullptr) {
            a->slideViewFromEdge(view, show, edges);
        }
    }
    if (start && a != nullptr) {
        a->start();
    }
}

void CViewStackController::showViewFromEdge(IWindow* view, int edges) {
    edgeSlide({view}, edges, true, !joinsPendingGroup());
}

void CViewStackController::hideViewToEdge(IWindow* view, int edges) {
    edgeSlide({view}, edges, false, !joinsPendingGroup());
}

void CViewStackController::showViewsFromEdge(const std::vector<IWindow*>& list, int edges,
                                             bool start) {
    edgeSlide(list, edges, true, start);
}

void CViewStackController::hideViewsToEdge(const std::vector<IWindow*>& list, int edges,
                                           bool start) {
    edgeSlide(list, edges, false, start);
}

}  // namespace Zevaz::scl
