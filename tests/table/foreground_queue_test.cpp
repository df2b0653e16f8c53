#include <gtest/gtest.h>

#include <string>

#include "table/windows/ForegroundQueue.h"

using Zevaz::gui::CForegroundQueue;
using Zevaz::gui::IForegroundForm;

namespace {

// A table form whose activation the test decides; it records what the queue did to it.
struct FakeForm : IForegroundForm {
    bool created = true;
    bool active = false;
    bool takesActivation = true;
    std::string log;

    bool isCreated() const override { return created; }
    bool isActiveWindow(bool) const override { return active; }
    void bringToForeground(bool activate) override {
        log += activate ? "front;" : "raise;";
        if (activate && takesActivation)
            active = true;
    }
    void flash(bool) override { log += "flash;"; }
};

}  // namespace

TEST(ForegroundQueue, FirstComesForwardSecondFlashes) {
    CForegroundQueue queue;
    FakeForm a, b;
    queue.push(&a);
    queue.push(&b);
    EXPECT_EQ(a.log, "front;");
    EXPECT_EQ(b.log, "flash;");
    queue.push(&b);  // a duplicate keeps one entry
    EXPECT_EQ(queue.forms().size(), 2u);

    // Acting at the active table brings the waiting one forward.
    queue.remove(&a);
    EXPECT_EQ(b.log, "flash;flash;front;");
    EXPECT_EQ(queue.forms().size(), 1u);
}

TEST(ForegroundQueue, RemovingAnInactiveFormMovesNothing) {
    CForegroundQueue queue;
    FakeForm a, b;
    queue.push(&a);
    queue.push(&b);
    a.log.clear();
    queue.remove(&b);
    EXPECT_EQ(a.log, "");
    queue.remove(&b);  // not in the list: nothing
    EXPECT_EQ(queue.forms().size(), 1u);
}

TEST(ForegroundQueue, RefusedActivationAndOptionOff) {
    struct Case {
        bool bringToFront;
        bool takesActivation;
        const char* log;
    };
    for (const Case& c : {Case{true, true, "front;"}, Case{true, false, "front;flash;"},
                          Case{false, true, "raise;"}}) {
        CForegroundQueue queue;
        queue.setBringToFront(c.bringToFront);
        FakeForm form;
        form.takesActivation = c.takesActivation;
        queue.push(&form);
        EXPECT_EQ(form.log, c.log);
    }
}

TEST(ForegroundQueue, IgnoresNullAndGoneForms) {
    CForegroundQueue queue;
    FakeForm gone;
    gone.created = false;
    queue.push(nullptr);
    queue.push(&gone);
    EXPECT_TRUE(queue.forms().empty());
    EXPECT_EQ(gone.log, "");
}
