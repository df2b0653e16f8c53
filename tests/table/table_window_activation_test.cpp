// A table window among the player's other windows, through its collaborators: the turn's queue
// for the front (or the flashing), the guard after coming forward, the focus given once the
// window is activated, the pointer brought to the table, and the leave question with the
// program's exit that waits for it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controls/form/Form.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableWindowActivation.h"
#include "table/windows/ForegroundQueue.h"

namespace vztest::tablewindowactivation {

using kel::base::CStringUtf8;
using Zevaz::forms::CTableLeaveQuestion;
using Zevaz::forms::CTableLeaving;
using Zevaz::forms::CTableWindowActivation;
using Zevaz::gui::CForegroundQueue;

// A window the test drives: it records what the collaborator did to it, in order.
struct FakeWindow {
    bool created = true;
    bool active = false;
    bool queues = true;
    std::int64_t now = 1000;
    std::string log;
    QWidget* widget = nullptr;
    std::map<std::string, std::string> hotKeys;

    CTableWindowActivation::Host host() {
        CTableWindowActivation::Host h;
        h.isCreated = [this] { return created; };
        h.isActiveWindow = [this](bool) { return active; };
        h.bringToForeground = [this](bool activate) {
            log += activate ? "front;" : "raise;";
            if (activate)
                active = true;
        };
        h.flash = [this](bool on) { log += on ? "flash;" : "unflash;"; };
        h.queuesForTurn = [this] { return queues; };
        h.playTurnSound = [this] { log += "sound;"; };
        h.clock = [this] { return now; };
        h.widget = [this] { return widget; };
        h.tableId = [] { return 7u; };
        h.hotKeyValue = [this](const char* name) {
            const auto found = hotKeys.find(name);
            return found == hotKeys.end() ? CStringUtf8() : CStringUtf8(found->second.c_str());
        };
        return h;
    }
    CTableWindowActivation::Program program() {
        CTableWindowActivation::Program p;
        p.tileTables = [this] { log += "tile;"; };
        p.cascadeTables = [this] { log += "cascade;"; };
        return p;
    }
};

class TableWindowActivationTest : public testing::Test {
protected:
    void SetUp() override { CForegroundQueue::instance().setBringToFront(true); }
    void TearDown() override { CForegroundQueue::instance().setBringToFront(true); }
};

// The turn: the sound unless silent, then the queue (the first comes forward, a second waiting
// behind it flashes), or without the queue a flash while another window is active. Leaving the
// queue brings the next one forward.
TEST_F(TableWindowActivationTest, TheTurnQueuesForTheFrontOrFlashes) {
    FakeWindow first, second, unqueued;
    unqueued.queues = false;
    {
        CTableWindowActivation a(first.host(), first.program()), b(second.host(), second.program()),
            c(unqueued.host(), unqueued.program());
        a.announceTurn(false);
        EXPECT_EQ(first.log, "sound;front;");
        EXPECT_TRUE(a.isInForegroundQueue());
        b.announceTurn(true);
        EXPECT_EQ(second.log, "flash;") << "silent: no sound; the first stays in front";
        c.announceTurn(false);
        EXPECT_EQ(unqueued.log, "sound;flash;");
        EXPECT_FALSE(c.isInForegroundQueue());
        unqueued.active = true;
        unqueued.log.clear();
        c.announceTurn(true);
        EXPECT_EQ(unqueued.log, "") << "the active window does not flash";

        second.log.clear();
        a.leaveForegroundQueue();
        EXPECT_FALSE(a.isInForegroundQueue());
        EXPECT_EQ(second.log, "front;");
        // b goes with its window while still queued: the queue holds it no more.
    }
    EXPECT_TRUE(CForegroundQueue::instance().forms().empty());
}

// Brought forward by the queue, the window's action clicks are ignored for the guard time on
// its clock; a window that came forward another way is not guarded.
TEST_F(TableWindowActivationTest, ActionsAreGuardedOnlyJustAfterTheQueueBroughtTheWindow) {
    FakeWindow window;
    CTableWindowActivation activation(window.host(), window.program());
    EXPECT_FALSE(activation.actionsGuarded()) << "never brought by the queue";
    activation.announceTurn(true);
    ASSERT_EQ(window.log, "front;");
    const struct {
        std::int64_t after;
        bool guarded;
    } cases[] = {
        {0, true},
        {CTableWindowActivation::kCameForwardGuardMs - 1, true},
        {CTableWindowActivation::kCameForwardGuardMs, false},
        {-5, false},  // a clock that went back guards nothing
    };
    for (const auto& c : cases) {
        window.now = 1000 + c.after;
        EXPECT_EQ(activation.actionsGuarded(), c.guarded) << c.after;
    }
    activation.leaveForegroundQueue();
}

// The control the turn chose takes the focus once the window system activates the window, once
// only, and the flashing stops; a control gone meanwhile is skipped.
TEST_F(TableWindowActivationTest, TheWaitingControlTakesTheFocusOnActivation) {
    QWidget top;
    auto* edit = new QLineEdit(&top);
    auto* other = new QLineEdit(&top);
    top.show();
    QApplication::setActiveWindow(&top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    other->setFocus();
    FakeWindow window;
    window.widget = &top;
    CTableWindowActivation activation(window.host(), window.program());
    activation.focusOnActivation(edit);
    EXPECT_EQ(activation.focusLater(), edit);
    activation.onWindowActivated();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(activation.focusLater(), nullptr);
    EXPECT_EQ(window.log, "unflash;");

    other->setFocus();
    activation.onWindowActivated();
    EXPECT_TRUE(other->hasFocus()) << "given once";

    auto* gone = new QLineEdit(&top);
    activation.focusOnActivation(gone);
    delete gone;
    EXPECT_EQ(activation.focusLater(), nullptr);
    activation.onWindowActivated();
}

// The player's tile and cascade keys arrange the tables, as he set them: Shift and Control held
// with T is not the plain T, and a key without a text set arranges nothing.
TEST_F(TableWindowActivationTest, TheTileAndCascadeKeysArrangeTheTables) {
    FakeWindow window;
    window.hotKeys = {{"TableHotKeys_TableTileHotKeySequence", "T"},
                      {"TableHotKeys_TableCascadeHotKeySequence", "Ctrl+Q"}};
    CTableWindowActivation activation(window.host(), window.program());
    const struct {
        const char* key;
        bool handled;
        const char* log;
    } cases[] = {
        {"T", true, "tile;"},
        {"Shift+Ctrl+T", false, ""},
        {"Ctrl+Q", true, "cascade;"},
        {"Q", false, ""},
        {"C", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        window.log.clear();
        EXPECT_EQ(activation.onArrangeKey(QKeySequence(QString(c.key))), c.handled);
        EXPECT_EQ(window.log, c.log);
    }
    window.hotKeys.clear();
    EXPECT_FALSE(activation.onArrangeKey(QKeySequence(QString())));
    EXPECT_EQ(window.log, "");
}

// A table that comes forward draws the pointer to its middle unless the pointer is already
// strictly inside it; on its border it is outside.
TEST(PointerToTable, TheMiddleUnlessAlreadyStrictlyInside) {
    const QRect table(100, 50, 800, 700);
    const QPoint middle(500, 400);
    const struct {
        QPoint pointer;
        bool moved;
    } cases[] = {
        {{500, 400}, false}, {{101, 51}, false}, {{899, 749}, false}, {{100, 400}, true},
        {{500, 50}, true},   {{900, 400}, true}, {{500, 750}, true},  {{0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y());
        const std::optional<QPoint> to = Zevaz::forms::pointerToTable(table, c.pointer);
        EXPECT_EQ(to.has_value(), c.moved);
        if (to)
            EXPECT_EQ(*to, middle);
    }
}

// A window asked to close: what it asks, in which order, and the program's exit it completes.
struct FakeClosingWindow {
    bool seated = true;
    int answer = Zevaz::scl::kBoxYes;
    bool unasked = true;
    std::string log;
    std::unique_ptr<QObject> object = std::make_unique<QObject>();
    int openWhileAsked = -1;

    CTableLeaveQuestion::Host host() {
        CTableLeaveQuestion::Host h;
        h.savePlayerNote = [this] { log += "note;"; };
        h.isClientSeated = [this] { return seated; };
        h.closesUnasked = [this](int) {
            log += "default;";
            return unasked;
        };
        h.bringForward = [this] { log += "front;"; };
        h.question = [] { return CStringUtf8("Leave?"); };
        h.enableLeaveButton = [this](bool on) { log += on ? "leave on;" : "leave off;"; };
        h.ask = [this](const CStringUtf8& text) {
            log += std::string("ask ") + text.c_str() + ";";
            openWhileAsked = Zevaz::forms::tableLeaving().openQuestions;
            return answer;
        };
        h.windowObject = [this] { return object.get(); };
        return h;
    }
};

class TableLeaveQuestionTest : public testing::Test {
protected:
    void SetUp() override {
        Zevaz::forms::tableLeaving() = CTableLeaving();
        Zevaz::forms::tableLeaving().closeMainWindow = [this](int result) { mainResult = result; };
    }
    void TearDown() override { Zevaz::forms::tableLeaving() = CTableLeaving(); }
    int mainResult = 0;
};

// The note is kept first, always; the program's exit (7) and a forced close (-1) never ask; a
// seated player is asked over the table brought forward, with the leave button off meanwhile.
TEST_F(TableLeaveQuestionTest, OnlyASeatedPlayersOwnCloseAsksOverTheTableBroughtForward) {
    const struct {
        const char* name;
        int code;
        bool seated;
        int answer;
        bool closes;
        const char* log;
    } cases[] = {
        {"the program's exit", 7, true, Zevaz::scl::kBoxNo, true, "note;"},
        {"forced", -1, true, Zevaz::scl::kBoxNo, true, "note;default;"},
        {"a watcher", 0, false, Zevaz::scl::kBoxNo, true, "note;default;"},
        {"Yes", 0, true, Zevaz::scl::kBoxYes, true, "note;front;leave off;ask Leave?;leave on;"},
        {"No", 0, true, Zevaz::scl::kBoxNo, false, "note;front;leave off;ask Leave?;leave on;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClosingWindow window;
        window.seated = c.seated;
        window.answer = c.answer;
        CTableLeaveQuestion question(window.host());
        EXPECT_EQ(question.canClose(c.code), c.closes);
        EXPECT_EQ(window.log, c.log);
        EXPECT_EQ(Zevaz::forms::tableLeaving().openQuestions, 0);
        if (std::string(c.log).find("ask") != std::string::npos)
            EXPECT_EQ(window.openWhileAsked, 1) << "counted while open";
    }
    EXPECT_EQ(mainResult, 0) << "no exit was asked for";
}

// An exit asked for while the question is open: a No calls it off; the last Yes ends the main
// window with 7, a Yes while another table still asks does not.
TEST_F(TableLeaveQuestionTest, TheLastYesOfAnExitEndsTheMainWindowAndANoCallsItOff) {
    CTableLeaving& leaving = Zevaz::forms::tableLeaving();
    FakeClosingWindow window;
    // The player asks the main window for the exit while this table's question is open.
    int othersOpen = 0;
    CTableLeaveQuestion::Host host = window.host();
    host.ask = [&](const CStringUtf8&) {
        leaving.exitRequested = true;
        leaving.openQuestions += othersOpen;
        return window.answer;
    };
    CTableLeaveQuestion question(std::move(host));

    window.answer = Zevaz::scl::kBoxNo;
    EXPECT_FALSE(question.canClose(0));
    EXPECT_FALSE(leaving.exitRequested);
    EXPECT_EQ(mainResult, 0);

    othersOpen = 1;  // another table's question is still open
    window.answer = Zevaz::scl::kBoxYes;
    EXPECT_TRUE(question.canClose(0));
    EXPECT_EQ(mainResult, 0);
    EXPECT_TRUE(leaving.exitRequested);

    leaving = CTableLeaving();
    leaving.closeMainWindow = [this](int result) { mainResult = result; };
    othersOpen = 0;
    EXPECT_TRUE(question.canClose(0));
    EXPECT_EQ(mainResult, 7);
}

// While the program's exit is pending (the main window's own question, or another table's leave
// question it waits on) a table the player closes by hand asks nothing and stays: the exit
// closes it.
TEST_F(TableLeaveQuestionTest, ATableClosedWhileTheExitIsPendingStaysUnasked) {
    CTableLeaving& leaving = Zevaz::forms::tableLeaving();
    leaving.exitRequested = true;
    leaving.openQuestions = 1;
    FakeClosingWindow window;
    CTableLeaveQuestion question(window.host());
    EXPECT_FALSE(question.canClose(0));
    EXPECT_EQ(window.log, "note;");
    EXPECT_TRUE(leaving.exitRequested) << "the exit goes on";
    EXPECT_EQ(leaving.openQuestions, 1);
    EXPECT_EQ(mainResult, 0);
    EXPECT_TRUE(question.canClose(7)) << "and closes it";
}

// The window went while its question was open (the program closed it): nothing of it is
// touched afterwards and it does not close again.
TEST_F(TableLeaveQuestionTest, AWindowGoneWhileAskedIsNotTouchedAgain) {
    auto window = std::make_unique<FakeClosingWindow>();
    std::string log;
    CTableLeaveQuestion::Host host = window->host();
    host.ask = [&](const CStringUtf8&) {
        window->object.reset();
        return Zevaz::scl::kBoxYes;
    };
    host.enableLeaveButton = [&](bool on) { log += on ? "leave on;" : "leave off;"; };
    CTableLeaveQuestion question(std::move(host));
    EXPECT_FALSE(question.canClose(0));
    EXPECT_EQ(log, "leave off;");
    EXPECT_EQ(Zevaz::forms::tableLeaving().openQuestions, 0);
}

}  // namespace vztest::tablewindowactivation
