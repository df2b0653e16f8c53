/*
 * Checks what a form reports when one of its message boxes ends: a blocking call returns a result
 * code, an asynchronous one passes a code and the check box state to a callback. The answering
 * code must run while the box is up, so onNextBox is armed before a blocking call, while
 * waitForBox is used after an asynchronous one. The cases cover Qt boxes, boxes that are forms of
 * their own and boxes limited to one per cause, including owners that go away before the answer.
 * The switch for skinned boxes and the override cursor are shared by the whole program, so tests
 * must leave them as they found them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controls/form/BoxPerCause.h"
#include "form_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    // Also called from inside tests that destroyed the form or its window, to get a new one for
    // the next pass. The assignment deletes a form still held.
    void SetUp() override {
        form = std::make_unique<CWidgetForm>();
        form->createTopLevel(nullptr);
        form->formWindow()->setGeometry(100, 100, 400, 300);
        form->formWindow()->show(true);
    }
    std::unique_ptr<CWidgetForm> form;
};

enum class Answer { Ok, Yes, No, Close, Reject };

// Ends the box in the given way. The tick flips the check box first, so that its state is already
// part of the answer; a box without a check box is left as it is. The box must have the button
// that is asked for.
void answer(QMessageBox* box, Answer a, bool tick) {
    if (tick && box->checkBox() != nullptr) {
        box->checkBox()->setChecked(!box->checkBox()->isChecked());
    }
    switch (a) {
        case Answer::Ok:
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case Answer::Yes:
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            break;
        case Answer::No:
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            break;
        case Answer::Close:
            box->close();
            break;
        case Answer::Reject:
            // Ends the dialog directly, with no button clicked, unlike close(), which lets the box
            // choose its escape button.
            box->done(0);
            break;
    }
}

struct BlockingCase {
    const char* name;
    bool yesNo;
    Answer answer;
    int code;
    bool checkedAfter;  // started false, ticked during the run
};

TEST_F(MessageBoxTest, BlockingResultsForEveryButtonSet) {
    // Closing counts as the escape button: Ok when it is the only one, No in a yes/no box. The
    // tick is made in every case but reaches the caller only with Ok or Yes; after No, or without
    // a button, checked stays false.
    const BlockingCase cases[] = {
        {"ok", false, Answer::Ok, kBoxOk, true},
        {"ok box closed", false, Answer::Close, kBoxOk, true},  // the only button escapes
        {"ok box ended without a button", false, Answer::Reject, 0, false},
        {"yes", true, Answer::Yes, kBoxYes, true},
        {"no", true, Answer::No, kBoxNo, false},
        {"yes/no box closed", true, Answer::Close, kBoxNo, false},
    };
    for (const BlockingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be armed before messageBox, which does not return until the box has ended. The case
        // is captured by reference and outlives that call.
        onNextBox([&c](QMessageBox* box) {
            EXPECT_EQ(box->windowModality(), Qt::WindowModal);
            answer(box, c.answer, true);
        });
        // Passed by reference and written by the call, so each case starts again from false.
        bool checked = false;
        const int code =
            form->messageBox(c.yesNo ? 4 : 1, "text", "title", c.yesNo, false, "remember", checked);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(checked, c.checkedAfter);
        EXPECT_FALSE(form->hasChildDialogs());
    }
}

TEST_F(MessageBoxTest, QuestionBoxShortcut) {
    onNextBox([](QMessageBox* box) { answer(box, Answer::Yes, false); });
    EXPECT_TRUE(form->questionBox("Stand up?", "Table"));
    // Closing the question gives the No result, so the shortcut answers false.
    onNextBox([](QMessageBox* box) { answer(box, Answer::Close, false); });
    EXPECT_FALSE(form->questionBox("Stand up?", "Table"));
}

TEST(MessageBoxNoFormTest, FormWithoutWindowShowsApplicationModalBox) {
    // No window is created for this form, so the box has no parent to be modal to and has to block
    // the whole application.
    CWidgetForm form;
    onNextBox([](QMessageBox* box) {
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->parentWidget(), nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        answer(box, Answer::Ok, false);
    });
    EXPECT_EQ(form.errorBox("Connection lost", "Vostra Zevaz"), kBoxOk);
}

struct AsyncCase {
    const char* name;
    bool yesNo;
    Answer answer;
    int code;
    bool checked;
};

TEST_F(MessageBoxTest, AsyncCallbacksGetCompletionCodes) {
    // Unlike the blocking call, the callback gets the check box state for every ending: ticked and
    // answered with No, or ended without a button, it still reports true.
    const AsyncCase cases[] = {
        {"ok", false, Answer::Ok, kModalOk, true},
        {"yes", true, Answer::Yes, kModalYes, true},
        {"no", true, Answer::No, kModalNo, true},
        {"ended without a button", false, Answer::Reject, kModalNone, true},
    };
    for (const AsyncCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks a callback that has not run; the wait below ends as soon as another code is
        // stored.
        int code = -1;
        bool checked = false;
        form->messageBoxAsync(c.yesNo ? 4 : 1, "text", "title", c.yesNo, false, "remember", false,
                              [&](int k, bool ch) {
                                  code = k;
                                  checked = ch;
                              });
        // The box counts as an open child as soon as the call returns, before any event has been
        // processed.
        EXPECT_TRUE(form->hasChildDialogs());
        QMessageBox* box = waitForBox();
        ASSERT_NE(box, nullptr);
        answer(box, c.answer, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return code != -1; }, 2000));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(checked, c.checked);
        EXPECT_FALSE(form->hasChildDialogs());
        // The old box must be gone before the next case, or waitForBox could find it again.
        EXPECT_TRUE(QTest::qWaitFor([] { return waitForBox(1) == nullptr; }, 1000));
    }
}

TEST_F(MessageBoxTest, CloseChildDialogsEndsEveryBoxInOrder) {
    std::vector<std::pair<int, int>> calls;
    form->infoBoxAsync("first", "t", [&](int code, bool) { calls.emplace_back(1, code); });
    form->questionBoxAsync("second", "t", [&](int code, bool) { calls.emplace_back(2, code); });
    ASSERT_NE(waitForBox(), nullptr);
    // Both callbacks run inside this call, in the order the boxes were opened and with code 0; no
    // events are processed before the checks.
    form->closeChildDialogs();
    EXPECT_FALSE(form->hasChildDialogs());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(1, 0));
    EXPECT_EQ(calls[1], std::make_pair(2, 0));
    // Lets events that are still queued arrive, so that a late second report would show up in the
    // count.
    QTest::qWait(20);
    EXPECT_EQ(calls.size(), 2u);  // the boxes' own finish is not reported again
}

// The boxes close one at a time, oldest first, each completion run once as a close.
TEST_F(MessageBoxTest, ClosingOneBoxEndsTheOldestFirst) {
    std::vector<std::pair<int, int>> calls;
    form->infoBoxAsync("first", "t", [&](int code, bool) { calls.emplace_back(1, code); });
    form->questionBoxAsync("second", "t", [&](int code, bool) { calls.emplace_back(2, code); });
    ASSERT_NE(waitForBox(), nullptr);
    form->closeFirstChildDialog();
    // Only the oldest box has been told; the question is still open and keeps hasChildDialogs
    // true.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(1, 0));
    EXPECT_TRUE(form->hasChildDialogs());
    form->closeFirstChildDialog();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, 2);  // a question closed answers as its box does
    EXPECT_FALSE(form->hasChildDialogs());
    form->closeFirstChildDialog();  // nothing left: nothing happens
    EXPECT_TRUE(QTest::qWaitFor([] { return waitForBox(1) == nullptr; }, 1000));
    EXPECT_EQ(calls.size(), 2u);
}

// An open asynchronous box shows the arrow; it must be given back however the box ends, also
// when the box's owner window goes first and takes the box along unanswered.
TEST_F(MessageBoxTest, AnAsyncBoxGivesTheArrowBackHoweverItEnds) {
    enum class End { Answered, ChildrenClosed, OwnerDestroyed };
    for (const End end : {End::Answered, End::ChildrenClosed, End::OwnerDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Each pass has to start without an override cursor, otherwise the same check at its end
        // would prove nothing.
        ASSERT_EQ(QApplication::overrideCursor(), nullptr);
        int calls = 0;
        form->errorBoxAsync("Too many tables", "Vostra Zevaz", [&](int, bool) { ++calls; });
        QMessageBox* box = waitForBox();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        switch (end) {
            case End::Answered:
                answer(box, Answer::Ok, false);
                break;
            case End::ChildrenClosed:
                form->closeChildDialogs();
                break;
            case End::OwnerDestroyed:
                // Only the window goes, the form object stays. SetUp at the end of the pass then
                // replaces both.
                form->formWindow()->destroyWindow();
                break;
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return waitForBox(1) == nullptr; }, 1000));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // At most one and not exactly one, since a box taken along by its owner may end
        // unanswered.
        EXPECT_LE(calls, 1);
        if (end == End::OwnerDestroyed)
            SetUp();
    }
}

// A form whose boxes are dialog forms of their own, as skinned boxes are: their windows are gone
// when the run returns.
class SkinnedBoxesForm : public CWidgetForm {
public:
    // The texts are ignored, as the test looks only at codes and open children. The caller takes
    // over the new form.
    IForm* createMessageBoxForm(int, const CStringUtf8&, const CStringUtf8&, bool,
                                const CStringUtf8&, bool) override {
        return new CWidgetForm();
    }
};

// A blocking skinned box leaves no open child behind: a form closing while it counts one hides
// first, which would end its own modal run without its result.
TEST(SkinnedMessageBoxTest, ABlockingBoxLeavesNoOpenChild) {
    // The setting applies to the whole program, so the old value is kept and put back at the end
    // for the tests that follow.
    const bool skinned = useSkinnedMessageBoxes();
    setUseSkinnedMessageBoxes(true);
    SkinnedBoxesForm form;
    form.createTopLevel(nullptr);
    form.formWindow()->show(true);
    const struct {
        const char* what;
        int answer;
        int code;
    } cases[] = {{"yes", kModalYes, kBoxYes}, {"no", kModalNo, kBoxNo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These boxes are plain dialogs, not QMessageBox, so a timer looks for the active modal
        // one. It fires inside the event loop that the blocking call runs, and so must be started
        // before it.
        auto* poll = new QTimer();
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, answer = c.answer] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Stopped before the box is answered, so that no further timeout can act on
                // another dialog. The timer is inside its own signal here, hence deleteLater
                // instead of delete.
                poll->stop();
                poll->deleteLater();
                box->done(answer);
            }
        });
        poll->start();
        bool checked = false;
        // The dialog ends with a modal code, which messageBox turns into a box code: kModalYes
        // comes back as kBoxYes.
        EXPECT_EQ(form.messageBox(4, "Unregister?", "Close", true, false, {}, checked), c.code);
        EXPECT_FALSE(form.hasChildDialogs());
    }
    setUseSkinnedMessageBoxes(skinned);
}

// A skinned box form that tells when it is deleted.
class CountedBoxForm : public CWidgetForm {
public:
    // Counts up on creation and down on deletion in an int owned by the creator, which has to
    // outlive the box.
    explicit CountedBoxForm(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountedBoxForm() override { --m_alive; }

private:
    int& m_alive;
};

class CountedBoxesForm : public CWidgetForm {
public:
    IForm* createMessageBoxForm(int, const CStringUtf8&, const CStringUtf8&, bool,
                                const CStringUtf8&, bool) override {
        return new CountedBoxForm(boxesAlive);
    }
    int boxesAlive = 0;
};

// An answered skinned box is deleted, whether or not its caller waits for the answer.
TEST(SkinnedMessageBoxTest, AnAsyncBoxIsDeletedOnceAnswered) {
    const bool skinned = useSkinnedMessageBoxes();
    setUseSkinnedMessageBoxes(true);
    CountedBoxesForm form;
    form.createTopLevel(nullptr);
    form.formWindow()->show(true);
    // Without a callback nobody waits for the answer, but the box must be deleted all the same.
    for (const bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback ? "with a callback" : "without a callback");
        int answered = -1;
        ModalCallback callback;
        if (withCallback)
            callback = [&answered](int code, bool) { answered = code; };
        form.infoBoxAsync("Rebuy: 300 chips are yours.", "Table", callback);
        ASSERT_EQ(form.boxesAlive, 1);
        QDialog* box = nullptr;
        // The condition stores the dialog it finds and is true once there is one, so box is set
        // when the wait succeeds.
        ASSERT_TRUE(QTest::qWaitFor(
            [&box] { return (box = qobject_cast<QDialog*>(QApplication::activeModalWidget())); },
            2000));
        box->done(kModalOk);
        // Deletion may come only after further events, so it is waited for and not checked at
        // once.
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.boxesAlive == 0; }, 2000));
        EXPECT_FALSE(form.hasChildDialogs());
        // Without a callback the starting value -1 must be untouched.
        EXPECT_EQ(answered, withCallback ? kModalOk : -1);
    }
    setUseSkinnedMessageBoxes(skinned);
}

// A box whose owner form is deleted during the blocking run returns without
// touching the form again (run under ASan).
TEST(MessageBoxLifetimeTest, FormDeletedDuringItsOwnBox) {
    auto* form = new CWidgetForm();
    form->createTopLevel(nullptr);
    form->formWindow()->show(true);
    // Captures the pointer itself by reference, so that the handler can clear it and the test can
    // see that the deletion took place during the run.
    onNextBox([&form](QMessageBox* box) {
        const QPointer<QMessageBox> guard(box);
        delete form;  // the box is a child of the form's window and goes with it
        form = nullptr;
        // A box that survived its form still has to be ended, or the blocking call would never
        // return. The guard becomes null if the box was deleted.
        if (!guard.isNull()) {
            guard->done(0);
        }
    });
    bool checked = false;
    const int code = form->messageBox(1, "text", "title", false, false, {}, checked);
    EXPECT_EQ(form, nullptr);
    // How the run ends depends on how the box went, so either code for no answer is accepted.
    EXPECT_TRUE(code == 0 || code == kBoxCancel);
}

TEST(MessageBoxDataTest, SkinnedTextEndsWithOneLineFeed) {
    // The line feed is added only to a text that is not empty and holds none: "text" becomes
    // "text\n", while "a\nb" and the empty text stay as they are.
    EXPECT_EQ(CMessageBoxFormData(1, "text", "", false, "", false).text(), "text\n");
    EXPECT_EQ(CMessageBoxFormData(1, "a\nb", "", false, "", false).text(), "a\nb");
    EXPECT_EQ(CMessageBoxFormData(1, "", "", false, "", false).text(), "");
}

}  // namespace

// One box per cause: a cause told again while its box stands opens nothing, another cause opens
// its own, and once the box is answered (or closed with the form's boxes, or taken along by its
// window) the cause opens a box again. The closing call runs once, never after the form went.
TEST_F(MessageBoxTest, OneBoxPerCauseAtATime) {
    // Counts visible boxes only, so one that is closed but not yet deleted does not count. Each
    // match adds 1 to n.
    const auto shownBoxes = [] {
        std::size_t n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible();
        return n;
    };
    enum class End { Answered, ChildrenClosed, OwnerDestroyed };
    for (const End end : {End::Answered, End::ChildrenClosed, End::OwnerDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        // New for each pass, so no cause is still marked as shown from the pass before.
        CBoxPerCause boxes;
        int closed = 0;
        using I = CBoxPerCause::EIcon;
        EXPECT_TRUE(boxes.show(*form, I::Warning, "server", "down", "t", [&] { ++closed; }));
        // Refused while the first "server" box stands. Its closing call is dropped with it, which
        // is why closed reaches 1 below and not 2.
        EXPECT_FALSE(boxes.show(*form, I::Warning, "server", "down again", "t", [&] { ++closed; }));
        EXPECT_TRUE(boxes.show(*form, I::Information, "button", "later", "t"));
        // Three calls, two boxes: the repeated cause opened none.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownBoxes() == 2u; }, 2000));
        EXPECT_TRUE(boxes.isShown("server"));
        switch (end) {
            case End::Answered:
                // Answers both boxes, but only the "server" one was given a closing call.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                        answer(box, Answer::Ok, false);
                EXPECT_EQ(closed, 1);
                break;
            case End::ChildrenClosed:
                form->closeChildDialogs();
                EXPECT_EQ(closed, 1);
                break;
            case End::OwnerDestroyed:
                // Deletes the form with its window while both boxes are open. The closing call
                // must not run then, so closed stays 0.
                form.reset();
                EXPECT_EQ(closed, 0);
                break;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownBoxes() == 0u; }, 1000));
        EXPECT_FALSE(boxes.isShown("server"));
        if (end == End::OwnerDestroyed)
            SetUp();
        // Accepted again after each of the three endings, which shows that the cause was released.
        EXPECT_TRUE(boxes.show(*form, I::Warning, "server", "down once more", "t"));
        // Ends the extra box before the next pass, which counts the visible boxes from zero.
        form->closeChildDialogs();
    }
}
