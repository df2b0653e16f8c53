#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"
#include "controls/viewstack/ViewStackAnimator.h"

namespace Zevaz::scl {

using kel::base::CStringUtf8;
class CViewStackController;
class IWindow;

// A view's navigation texts.
struct ViewInfo {
    ViewInfo(const CStringUtf8& titleText, const CStringUtf8& back, const CStringUtf8& right);
    void setTitle(const CStringUtf8& text);

    CStringUtf8 title;  // mnemonic markers removed
    CStringUtf8 backTitle;
    CStringUtf8 rightButtonText;
};

// A single ampersand is dropped, a doubled one becomes one.
CStringUtf8 stripMnemonic(const CStringUtf8& text);

class IViewStackControllerEvents {
public:
    virtual ~IViewStackControllerEvents() = default;
    virtual void onViewWillAppear(CViewStackController*, IWindow*, ViewInfo*, bool) {}
    virtual void onViewWillDisappear(CViewStackController*, IWindow*, bool) {}
    virtual void onViewDidAppear(CViewStackController*, IWindow*, ViewInfo*, bool) {}
    virtual void onViewDidDisappear(CViewStackController*, IWindow*, bool) {}
    virtual void onViewWillResize(CViewStackController*, IWindow*, bool) {}
    virtual void onViewDidResize(CViewStackController*, IWindow*, bool) {}
};

// A navigation stack of views that owns its views and their texts, shows the top one,
// keeps the navigation bar in step and animates its transitions.
class CViewStackController {
public:
    CViewStackController();
    CViewStackController(std::unique_ptr<IWindow> root, std::unique_ptr<ViewInfo> rootInfo,
                         IWindow* backButton, IWindow* titleLabel, IWindow* rightButton);
    ~CViewStackController();
    CViewStackController(const CViewStackController&) = delete;
    CViewStackController& operator=(const CViewStackController&) = delete;

    void addListener(IViewStackControllerEvents* listener);
    void removeListener(IViewStackControllerEvents* listener);

    void push(std::unique_ptr<IWindow> view, std::unique_ptr<ViewInfo> info, bool animated);
    void pop(bool animated);
    void popTo(IWindow* view);
    void popToRoot(bool animated);
    void insertView(std::unique_ptr<IWindow> view, std::unique_ptr<ViewInfo> info, IWindow* before);
    void removeView(IWindow* view);
    // The old view is handed back to the caller.
    std::unique_ptr<IWindow> replaceView(IWindow* oldView, std::unique_ptr<IWindow> newView);
    void removeAllViews();
    std::vector<IWindow*> views() const;
    ViewInfo* topInfo() const;
    bool isAnimating() const;
    void hideTop();
    void showTop();
    void relayoutTitle(bool animated);

    void showView(IWindow* view, bool show);
    void fadeInView(IWindow* view, IWindow* other);
    void fadeOutView(IWindow* view);
    void resizeView(IWindow* view, const CPosition& frame);
    void showViewFromEdge(IWindow* view, int edges);
    void hideViewToEdge(IWindow* view, int edges);
    void showViewsFromEdge(const std::vector<IWindow*>& list, int edges, bool start);
    void hideViewsToEdge(const std::vector<IWindow*>& list, int edges, bool start);

    void reportAppear(bool will, IWindow* view, ViewInfo* info, bool animated);
    void reportDisappear(bool will, IWindow* view, bool animated);
    void reportResize(bool will, IWindow* view, bool animated);

    QtViewStackAnimatorBase* animator() const { return m_animator.data(); }

    bool showBackButton = true;
    // Replaces the animator's own duration when 1 or more.
    int duration = -1;

private:
    struct Entry {
        std::unique_ptr<IWindow> view;
        std::unique_ptr<ViewInfo> info;
    };

    QtViewStackAnimatorBase* ensureAnimator(int kind);
    void abortRunning();
    // Reports that the view will disappear while it is still on the stack, then takes its
    // entry out (an empty entry when a listener already removed it).
    Entry leaveStack(IWindow* view, bool animated);
    // Notes whether a pending group is open; finishStart starts it unless one was.
    bool joinsPendingGroup() const;
    void finishStart(bool joined);
    void layoutNavigationBar(ViewInfo* info, const CStringUtf8& backText);
    CStringUtf8 backTextBelowTop(bool translate) const;
    CPosition shiftedTitle() const;
    int rootKind() const;
    void edgeSlide(const std::vector<IWindow*>& list, int edges, bool show, bool start);
    template <typename F>
    void notify(F&& call);

    std::vector<Entry> m_views;
    IWindow* m_backButton = nullptr;
    IWindow* m_titleLabel = nullptr;
    IWindow* m_rightButton = nullptr;
    CPosition m_titleHome;
    bool m_titleHomeSaved = false;
    QPointer<QtViewStackAnimatorBase> m_animator;
    std::vector<IViewStackControllerEvents*> m_listeners;
};

// Closes a view (a form with the code -1, other windows destroyed) and deletes it.
void closeAndDeleteView(std::unique_ptr<IWindow> view);
// A form that has just been shown checks whether it needs scrolling.
void checkShownForScrolling(IWindow* view);
// A control through its position setter, any other window through its rectangle.
void placeWindow(IWindow* window, const CPosition& rect);

}  // namespace Zevaz::scl
