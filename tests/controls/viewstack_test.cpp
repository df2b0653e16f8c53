// View stack controller and its widget animator.
#include <gtest/gtest.h>

#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "controls/viewstack/ViewStackController.h"
#include "kinds_fixture.h"
#include "tests/support/ScopedConfig.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// A widget view that counts its destruction.
class TestView : public CWidgetWindow {
public:
    // The Qt widget becomes a child of the given parent, so it is drawn inside the host. The
    // default rect starts at y 40, below the bar widgets, which end at y 30.
    TestView(QWidget* parent, int* deleted, const QRect& rect = QRect(0, 40, 200, 100))
        : m_deleted(deleted) {
        auto* w = new QWidget(parent);
        w->setGeometry(rect);
        setObject(w, 0);
    }
    // Counts the death of the view object itself, which is how tests see that the controller
    // really released a view. A null counter turns the counting off.
    ~TestView() override {
        if (m_deleted != nullptr) {
            ++*m_deleted;
        }
    }

private:
    // Not owned. The counter has to outlive the view, because the destructor writes through it.
    int* m_deleted;
};

// Records every report as one line.
class Recorder : public IViewStackControllerEvents {
public:
    // Keyed by address and not cleaned up when a view dies. A later view at the same address
    // simply overwrites the name in makeView.
    std::map<IWindow*, std::string> names;
    std::vector<std::string> log;

    void onViewWillAppear(CViewStackController*, IWindow* v, ViewInfo*, bool a) override {
        add("will-appear", v, a);
    }
    void onViewWillDisappear(CViewStackController*, IWindow* v, bool a) override {
        add("will-disappear", v, a);
    }
    void onViewDidAppear(CViewStackController*, IWindow* v, ViewInfo*, bool a) override {
        add("did-appear", v, a);
    }
    void onViewDidDisappear(CViewStackController*, IWindow* v, bool a) override {
        add("did-disappear", v, a);
    }
    void onViewWillResize(CViewStackController*, IWindow* v, bool a) override {
        add("will-resize", v, a);
    }
    void onViewDidResize(CViewStackController*, IWindow* v, bool a) override {
        add("did-resize", v, a);
    }

private:
    // Builds lines such as "will-appear page a", where the trailing " a" marks an animated report.
    // A view without an entry in names is logged as "?", so an unexpected view fails the
    // comparison instead of crashing.
    void add(const char* what, IWindow* v, bool animated) {
        const auto it = names.find(v);
        log.push_back(std::string(what) + " " + (it != names.end() ? it->second : "?") +
                      (animated ? " a" : ""));
    }
};

// A navigation panel: back button, title and right button over a stack rooted in "root".
class ViewStackTest : public ::testing::Test {
public:
    // The bar widgets must exist before the controller, which receives pointers to their wrappers.
    // The recorder is attached last, so nothing reported during construction of the stack reaches
    // the log and tests start with an empty one.
    ViewStackTest() : host(400, 300) {
        auto* back = new QPushButton(host.widget());
        back->setGeometry(0, 0, 60, 30);
        // The back button starts hidden because the root has no view beneath it to go back to.
        back->hide();
        backButton.setObject(back, 1);
        auto* title = new QLabel(host.widget());
        title->setGeometry(5, 0, 200, 30);
        titleLabel.setObject(title, 2);
        auto* right = new QPushButton(host.widget());
        right->setGeometry(300, 0, 60, 30);
        rightButton.setObject(right, 3);
        // A Qt child counts as visible only while its ancestors are shown, so the host is shown
        // before any visibility check.
        host.widget()->show();
        auto rootView = makeView("root");
        stack = std::make_unique<CViewStackController>(
            std::move(rootView), std::make_unique<ViewInfo>("&Lobby", "Lobby", "Edit"), &backButton,
            &titleLabel, &rightButton);
        // Keeps animated tests quick. Tests that need a slide to be still running raise this to
        // 2000 first.
        stack->duration = 1;
        stack->addListener(&recorder);
    }

    std::unique_ptr<IWindow> makeView(const std::string& name,
                                      const QRect& rect = QRect(0, 40, 200, 100)) {
        auto view = std::make_unique<TestView>(host.widget(), &deleted, rect);
        // The name is stored before ownership leaves, so reports raised inside push already find
        // it.
        recorder.names[view.get()] = name;
        return view;
    }
    IWindow* pushView(const std::string& name, bool animated, const char* right = "") {
        auto view = makeView(name);
        // Taken before the move, which empties view. The returned pointer is usable only if the
        // stack accepted the view, since a refused push destroys it.
        IWindow* raw = view.get();
        stack->push(std::move(view),
                    std::make_unique<ViewInfo>(name.c_str(), (name + "-back").c_str(), right),
                    animated);
        return raw;
    }
    bool waitIdle() {
        // Runs the Qt event loop, which the animations need to advance, until the slide ends or
        // 2000 ms pass. It returns false on timeout, so callers assert on the result.
        return QTest::qWaitFor([this] { return !stack->isAnimating(); }, 2000);
    }
    static std::string text(IWindow& w) {
        CStringUtf8 t;
        w.getText(t);
        return t.c_str();
    }
    // Searches all descendants of the host, so an overlay counts wherever it was parented below
    // it.
    bool overlayShown() { return host.widget()->findChild<QGraphicsView*>() != nullptr; }

    // Members are destroyed in reverse order: the stack goes first, while the counter, the
    // recorder and the bar wrappers it refers to are still alive, and the host goes last. Keep
    // that order when adding members.
    ControlHost host;
    CWidgetWindow backButton;
    CWidgetWindow titleLabel;
    CWidgetWindow rightButton;
    Recorder recorder;
    int deleted = 0;
    std::unique_ptr<CViewStackController> stack;
};

TEST_F(ViewStackTest, PushAndPopWithoutAnimationReportAndLayOutTheBar) {
    IWindow* root = stack->views().front();
    EXPECT_EQ(text(titleLabel), "Lobby");  // mnemonic marker removed
    EXPECT_EQ(text(rightButton), "Edit");
    EXPECT_FALSE(backButton.isVisible());

    IWindow* page = pushView("page", false);
    // Both will-reports come before both did-reports, and within each pair the leaving view is
    // named first.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"will-disappear root", "will-appear page",
                                                      "did-disappear root", "did-appear page"}));
    EXPECT_TRUE(root->isHidden());
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(backButton.isVisible());
    // The button shows the back title of the view beneath the top, here the second ViewInfo
    // argument of the root.
    EXPECT_EQ(text(backButton), "Lobby");
    EXPECT_EQ(text(titleLabel), "page");
    // The title moves from its own left edge, 5, by the button width, 60, plus 10, and so starts
    // at 75. Popping to the root brings it back to 5.
    EXPECT_EQ(titleLabel.getFrameRect().left(), 5 + 60 + 10);
    EXPECT_FALSE(rightButton.isVisible());  // an empty text hides it

    recorder.log.clear();
    stack->pop(false);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"will-disappear page", "will-appear root",
                                                      "did-disappear page", "did-appear root"}));
    // The pop destroyed the page, so the page pointer must not be used from here on.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(stack->views(), std::vector<IWindow*>{root});
    EXPECT_FALSE(backButton.isVisible());
    EXPECT_EQ(titleLabel.getFrameRect().left(), 5);
    EXPECT_TRUE(rightButton.isVisible());
}

TEST_F(ViewStackTest, ARootWithAVisibleBackButtonHidesItAndLeavesTheTitleInPlace) {
    // The button has to be visible beforehand, otherwise the hiding checked below would prove
    // nothing.
    backButton.show(true);
    // This second controller shares the bar with the fixture's stack and has no right button, so
    // it also covers a null one.
    CViewStackController other(makeView("other root"), std::make_unique<ViewInfo>("Other", "", ""),
                               &backButton, &titleLabel, nullptr);
    EXPECT_FALSE(backButton.isVisible());
    EXPECT_EQ(titleLabel.getFrameRect(), CPosition(5, 0, 200, 30));  // no saved home yet
}

TEST_F(ViewStackTest, BackTextComesFromTheGlobalStringsOnPushAndPop) {
    const vztest::CScopedGlobalStrings keep;
    vztest::CScopedGlobalStrings::set(
        std::map<CStringUtf8, CStringUtf8>{{"common-string.only.btn-back", "Back"}});
    pushView("one", false);
    EXPECT_EQ(text(backButton), "Back");
    pushView("two", false);
    // Without the global string the button would read "one-back" here, and "Lobby" after the first
    // push.
    EXPECT_EQ(text(backButton), "Back");
    // popTo and showTop always use the view's own back title.
    stack->popTo(stack->views()[1]);
    // The view at index 1 is "one", so the root lies beneath it and supplies "Lobby", although the
    // global string is still set.
    EXPECT_EQ(text(backButton), "Lobby");
}

TEST_F(ViewStackTest, AnimatedSwitchSlidesAndEndsWithReports) {
    IWindow* root = stack->views().front();
    IWindow* page = pushView("page", true);
    ASSERT_TRUE(stack->isAnimating());
    // The will-reports are raised inside push itself. The did-reports have to wait for the event
    // loop, which has not run yet.
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"will-disappear root a", "will-appear page a"}));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"will-disappear root a", "will-appear page a",
                                        "did-disappear root a", "did-appear page a"}));
    EXPECT_TRUE(root->isHidden());
    // Both views were created at (0, 40), so neither may keep an offset from the slide.
    EXPECT_EQ(page->getFrameRect().topLeft(), CPoint(0, 40));
    EXPECT_EQ(root->getFrameRect().topLeft(), CPoint(0, 40));  // put back under the top
    EXPECT_FALSE(stack->animator()->holdsState());

    recorder.log.clear();
    stack->pop(true);
    ASSERT_TRUE(stack->isAnimating());
    EXPECT_EQ(deleted, 0);  // the popped view lives until the slide ends
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(recorder.log.back(), "did-appear root a");
    EXPECT_TRUE(root->isVisible());
    EXPECT_FALSE(stack->animator()->holdsState());
}

TEST_F(ViewStackTest, WhileASlideRunsPushIsRefusedAndPopIgnored) {
    pushView("one", true);
    ASSERT_TRUE(stack->isAnimating());
    // No event loop runs between the two pushes, so the first slide cannot have finished, even
    // with a duration of 1.
    pushView("refused", true);
    // Push takes ownership even when it refuses, so the refused view is destroyed at once. The two
    // remaining views are the root and "one".
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(stack->views().size(), 2u);
    stack->pop(true);
    EXPECT_EQ(stack->views().size(), 2u);
    ASSERT_TRUE(waitIdle());
}

// The animator holds nothing once a transition has ended, whichever way it ended.
TEST_F(ViewStackTest, TransientStateIsClearedOnEveryPath) {
    struct Case {
        const char* name;
        bool interrupted;  // the second step ends a transition that would still run
        std::function<void(ViewStackTest&, IWindow* view)> begin;
        std::function<void(ViewStackTest&, IWindow* view)> end;
    };
    // A failed ASSERT inside a lambda leaves only that lambda, which is why the loop asserts
    // waitIdle again after the end step.
    const auto wait = [](ViewStackTest& t, IWindow*) { ASSERT_TRUE(t.waitIdle()); };
    const auto resize = [](ViewStackTest& t, IWindow* v) {
        t.stack->resizeView(v, CPosition(0, 40, 150, 80));
    };
    // With a null target this is used purely to cut a running transition short. The size check in
    // the loop confirms that the root stays.
    const auto popTo = [](ViewStackTest& t, IWindow*) { t.stack->popTo(nullptr); };
    const auto edge = [](ViewStackTest& t, IWindow* v) { t.stack->hideViewToEdge(v, EdgeLeft); };
    const Case cases[] = {
        {"edge slide finished", false,
         [](ViewStackTest& t, IWindow* v) { t.stack->showViewFromEdge(v, EdgeBottom); }, wait},
        {"edge slide then popTo", true,
         [](ViewStackTest& t, IWindow* v) { t.stack->showViewFromEdge(v, EdgeRight); }, popTo},
        {"show finished", false, [](ViewStackTest& t, IWindow* v) { t.stack->showView(v, true); },
         wait},
        {"hide then resize", true,
         [](ViewStackTest& t, IWindow* v) { t.stack->showView(v, false); }, resize},
        {"fade in finished", false,
         [](ViewStackTest& t, IWindow* v) { t.stack->fadeInView(v, nullptr); }, wait},
        {"fade out then edge slide", true,
         [](ViewStackTest& t, IWindow* v) { t.stack->fadeOutView(v); }, edge},
        {"resize then popTo", true, resize, popTo},
        {"push then popToRoot", true,
         [](ViewStackTest& t, IWindow*) { t.pushView("pushed", true); },
         [](ViewStackTest& t, IWindow*) { t.stack->popToRoot(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test keeps ownership of this view and never puts it on the stack. It must outlive
        // its transition, which the wait at the end step ensures.
        auto owned = makeView("free", QRect(10, 50, 100, 60));
        IWindow* view = owned.get();
        // An interrupted case starts with 2000 so that the end step meets a running transition.
        // The duration then drops to 1, so whatever the end step starts finishes quickly.
        stack->duration = c.interrupted ? 2000 : 1;
        c.begin(*this, view);
        ASSERT_NE(stack->animator(), nullptr);
        // Checked before the event loop runs, so the state is still held even in cases with a
        // duration of 1.
        EXPECT_TRUE(stack->animator()->holdsState());
        stack->duration = 1;
        c.end(*this, view);
        ASSERT_TRUE(waitIdle());
        EXPECT_FALSE(stack->animator()->holdsState());
        // Qt returns an invalid QVariant for a dynamic property that is not set, so these checks
        // show that the bookkeeping left the widget.
        EXPECT_FALSE(view->qtObject()->property("slideInOut").isValid());
        EXPECT_FALSE(view->qtObject()->property("originalPos").isValid());
        EXPECT_EQ(view->qtWidget()->graphicsEffect(), nullptr);
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(stack->views().size(), 1u);
        // Each will-report on the view is matched by its did-report.
        const auto count = [this](const char* prefix) {
            return std::count_if(
                recorder.log.begin(), recorder.log.end(), [prefix](const std::string& s) {
                    // Searching backwards from position 0 makes this a starts-with test. The name
                    // filter leaves out the root: "did-appear free a" counts for the prefix
                    // "did-", while "did-appear root" does not.
                    return s.rfind(prefix, 0) == 0 && (s.find(" free") != std::string::npos ||
                                                       s.find(" pushed") != std::string::npos);
                });
        };
        // Guards the comparisons below, which would also hold as 0 == 0 if nothing had been
        // reported.
        EXPECT_GT(count("did-"), 0);
        EXPECT_EQ(count("will-appear"), count("did-appear"));
        EXPECT_EQ(count("will-disappear"), count("did-disappear"));
        EXPECT_EQ(count("will-resize"), count("did-resize"));
        // The counts are per case, so lines from this round must not reach the next one.
        recorder.log.clear();
    }
}

TEST_F(ViewStackTest, DestroyingTheOwnerMidPopStillDestroysThePoppedView) {
    pushView("page", false);
    // Long enough that the pop is still sliding when the owner is destroyed.
    stack->duration = 2000;
    stack->pop(true);
    ASSERT_TRUE(stack->isAnimating());
    // A QPointer becomes null when its object is deleted, so it can show afterwards that the
    // animator died with the controller.
    QPointer<QtViewStackAnimatorBase> animator = stack->animator();
    // Drops the will-reports of the pop, so that anything found later must come from the
    // destruction.
    recorder.log.clear();
    stack.reset();
    EXPECT_EQ(deleted, 2);  // the popped view and the root
    EXPECT_TRUE(animator.isNull());
    EXPECT_TRUE(recorder.log.empty());  // listeners are forgotten first
}

// A second stack that slides a view the first one is still sliding takes the view over:
// Qt stops the first group without "finished", and the first transition ends there instead of
// running forever; the view ends where the second one puts it.
TEST_F(ViewStackTest, AnotherStackTakingAViewOverMidSlideEndsTheFirstTransition) {
    auto owned = makeView("free", QRect(10, 50, 100, 60));
    IWindow* view = owned.get();
    stack->duration = 2000;
    stack->showViewsFromEdge({view}, EdgeLeft, true);
    ASSERT_TRUE(stack->isAnimating());
    // Built with no root and no bar: sliding free views needs neither.
    CViewStackController other;
    other.duration = 1;
    // Both controllers now report to the same recorder, so its last line can come from either of
    // them.
    other.addListener(&recorder);
    other.hideViewsToEdge({view}, EdgeRight, true);
    // No event loop has run since the takeover, so the first transition ended within the second
    // controller's call.
    EXPECT_FALSE(stack->isAnimating());
    EXPECT_FALSE(stack->animator()->holdsState());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !other.isAnimating(); }, 2000));
    EXPECT_TRUE(view->isHidden());
    // The view rests where it stood before the first slide, not at the point where that slide was
    // interrupted.
    EXPECT_EQ(view->getFrameRect().topLeft(), CPoint(10, 50));
    EXPECT_FALSE(view->qtObject()->property("edgeSlider").isValid());
    EXPECT_EQ(recorder.log.back(), "did-disappear free a");
    other.removeListener(&recorder);
}

TEST_F(ViewStackTest, EdgeSlideWithoutAnAxisStillReports) {
    auto owned = makeView("free", QRect(10, 50, 100, 60));
    // Opposite edges cancel out and leave no direction to slide in. The view stays at (10, 50),
    // but the transition must still end and send its did-report.
    stack->showViewFromEdge(owned.get(), EdgeLeft | EdgeRight);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(owned->getFrameRect().topLeft(), CPoint(10, 50));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"will-appear free a", "did-appear free a"}));
    stack->hideViewToEdge(owned.get(), EdgeTop);
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(owned->isHidden());
    EXPECT_EQ(owned->getFrameRect().topLeft(), CPoint(10, 50));  // back at its place, hidden
}

TEST_F(ViewStackTest, ReCreatingTheBarKeepsTheCurrentView) {
    pushView("one", false);
    IWindow* two = pushView("two", false, "Save");
    // A skin change gives the navigation bar new Qt objects.
    titleLabel.destroyWindow();
    // Only the Qt widgets are replaced. The wrapper objects keep their addresses, so the pointers
    // the controller holds remain valid.
    backButton.destroyWindow();
    auto* title = new QLabel(host.widget());
    title->setGeometry(5, 0, 200, 30);
    titleLabel.setObject(title, 2);
    auto* back = new QPushButton(host.widget());
    back->setGeometry(0, 0, 60, 30);
    back->hide();
    backButton.setObject(back, 1);
    recorder.log.clear();
    // Refills the new widgets from the stored view infos: title and right text from "two", back
    // text from "one" beneath it. Nothing leaves, so only appear reports follow.
    stack->showTop();
    EXPECT_EQ(stack->views().back(), two);
    EXPECT_TRUE(two->isVisible());
    EXPECT_EQ(text(titleLabel), "two");
    EXPECT_EQ(text(backButton), "one-back");
    EXPECT_TRUE(backButton.isVisible());
    EXPECT_EQ(text(rightButton), "Save");
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"will-appear two", "did-appear two"}));
}

TEST_F(ViewStackTest, SettersRaiseNoReportAndTheBackButtonDoes) {
    IWindow* one = pushView("one", false);
    pushView("two", false);
    recorder.log.clear();
    // The stack holds root, one and two. Inserting next to "one" and then removing "one" leaves
    // root, inserted, two, so index 1 below is the inserted view.
    stack->insertView(makeView("inserted"), std::make_unique<ViewInfo>("i", "i", ""), one);
    stack->removeView(one);
    // Ownership of the replaced view passes back to the caller, who destroys it by letting old go
    // out of scope.
    auto old = stack->replaceView(stack->views()[1], makeView("replacement"));
    ASSERT_NE(old, nullptr);
    stack->relayoutTitle(false);
    // A doubled ampersand stands for one literal character, so "T&&wo" becomes "T&wo", while a
    // single one, as in "&Lobby", is dropped as a mnemonic marker.
    stack->topInfo()->setTitle("T&&wo");
    EXPECT_EQ(stack->topInfo()->title.c_str(), std::string("T&wo"));
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(stack->views().size(), 3u);

    // The test wires the click to pop itself. The click is delivered synchronously, so the log is
    // complete when mouseClick returns.
    QObject::connect(qobject_cast<QPushButton*>(backButton.qtWidget()), &QPushButton::clicked,
                     [this] { stack->pop(false); });
    QTest::mouseClick(backButton.qtWidget(), Qt::LeftButton);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"will-disappear two", "will-appear replacement",
                                        "did-disappear two", "did-appear replacement"}));
}

TEST_F(ViewStackTest, PopToRootReportsEachLeavingViewAndTheRootOnce) {
    for (const char* name : {"a", "b", "c"}) {
        pushView(name, false);
    }
    recorder.log.clear();
    stack->popToRoot(false);
    // "c" and "b" leave with no partner appearing. Only the last step, from "a" to the root, is a
    // paired switch, so the root is not reported in between.
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"will-disappear c", "did-disappear c", "will-disappear b",
                                        "did-disappear b", "will-disappear a", "will-appear root",
                                        "did-disappear a", "did-appear root"}));
    EXPECT_EQ(deleted, 3);
}

// Animated, the views under the top leave from the top down and the top itself slides back to
// the root, so the player sees the page they were on go.
TEST_F(ViewStackTest, AnimatedPopToRootSlidesTheTopBackToTheRoot) {
    IWindow* top = nullptr;
    for (const char* name : {"a", "b", "c"}) {
        top = pushView(name, false);
    }
    recorder.log.clear();
    stack->popToRoot(true);
    ASSERT_TRUE(waitIdle());
    // "b" and "a" carry no " a" suffix because they leave without animation. "c" stays on top
    // until then and is the one that slides against the root.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"will-disappear b", "did-disappear b",
                                                      "will-disappear a", "did-disappear a",
                                                      "will-disappear c a", "will-appear root a",
                                                      "did-disappear c a", "did-appear root a"}));
    EXPECT_EQ(deleted, 3);
    ASSERT_EQ(stack->views().size(), 1u);
    // Compares addresses only, as the view behind top has already been destroyed.
    EXPECT_NE(stack->views().front(), top);
}

// Records, at each will-disappear report, whether the leaving view is still on the stack:
// a listener told that a view will disappear still finds it there, and its entry goes after.
class StackPresence : public IViewStackControllerEvents {
public:
    void onViewWillDisappear(CViewStackController* c, IWindow* v, bool) override {
        const std::vector<IWindow*> views = c->views();
        // The lookup has to happen inside the callback, because by the time the call returns the
        // entry is gone in either case.
        onStack.push_back(std::find(views.begin(), views.end(), v) != views.end());
    }
    std::vector<bool> onStack;
};

TEST_F(ViewStackTest, AViewThatWillDisappearIsStillOnTheStack) {
    struct Case {
        const char* what;
        std::function<void(CViewStackController&)> leave;
        // Expected number of will-disappear reports from a stack of root, a and b: one when just
        // "b" leaves, two when "a" leaves as well.
        size_t reports;
    };
    const Case cases[] = {
        {"pop", [](CViewStackController& c) { c.pop(false); }, 1},
        {"animated pop", [](CViewStackController& c) { c.pop(true); }, 1},
        {"pop to the root view", [](CViewStackController& c) { c.popTo(c.views().front()); }, 2},
        {"pop to root", [](CViewStackController& c) { c.popToRoot(false); }, 2},
        {"animated pop to root", [](CViewStackController& c) { c.popToRoot(true); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pushView("a", false);
        pushView("b", false);
        StackPresence presence;
        stack->addListener(&presence);
        c.leave(*stack);
        ASSERT_TRUE(waitIdle());
        // The listener is a local of this round, so it must be taken off before it goes out of
        // scope.
        stack->removeListener(&presence);
        // Checks number and content together: with two reports the result must be exactly {true,
        // true}.
        EXPECT_EQ(presence.onStack, std::vector<bool>(c.reports, true));
        // The two pop cases leave "a" behind. This brings the stack back to the root so that the
        // next case starts from the same state.
        stack->popToRoot(false);
        EXPECT_EQ(stack->views().size(), 1u);
    }
}

TEST_F(ViewStackTest, ListenerAddedAgainMovesToTheEnd) {
    struct Order : IViewStackControllerEvents {
        Order(std::vector<int>* list, int value) : seen(list), id(value) {}
        void onViewDidAppear(CViewStackController*, IWindow*, ViewInfo*, bool) override {
            seen->push_back(id);
        }
        std::vector<int>* seen;
        int id;
    };
    std::vector<int> seen;
    Order first(&seen, 1);
    Order second(&seen, 2);
    stack->addListener(&first);
    stack->addListener(&second);
    // Adding a known listener moves it, giving the order second, first. Ignoring the repeat would
    // yield {1, 2}, and registering it twice {1, 2, 1}.
    stack->addListener(&first);
    stack->showTop();
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    // Both listeners are locals, while the stack lives on until the fixture is destroyed.
    stack->removeListener(&first);
    stack->removeListener(&second);
}

}  // namespace
