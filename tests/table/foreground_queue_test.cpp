#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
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
    QWidget* playersDialog() const override { return dialog; }
    QWidget* dialog = nullptr;  // the dialog the player works in, as the form tells it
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

// A popup menu the player has open, on a window of his own.
class ForegroundQueueUnderMenu : public ::testing::Test {
protected:
    void SetUp() override {
        menu.addAction("Options...");
        menu.popup(QPoint(20, 20));
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    }
    // Runs what the event loop has due now, the queue's look after a closed popup among it.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void closeMenu() {
        menu.close();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    QMenu menu;
    CForegroundQueue queue;
};

// The table whose turn comes only flashes while the menu is open, so the menu stays under the
// player's pointer, and comes forward once it has closed.
TEST_F(ForegroundQueueUnderMenu, TableComesForwardOnlyAfterTheMenuCloses) {
    FakeForm a, b;
    queue.push(&a);
    queue.push(&b);
    settle();  // nothing may come forward meanwhile
    EXPECT_EQ(a.log, "flash;");
    EXPECT_EQ(b.log, "flash;");
    EXPECT_TRUE(menu.isVisible());

    closeMenu();
    // The first to ask comes forward; the other keeps flashing behind it.
    settle();
    EXPECT_EQ(a.log, "flash;front;");
    EXPECT_EQ(b.log, "flash;");

    // A later menu and the player acting at the active table: the next one waits again.
    menu.popup(QPoint(20, 20));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    queue.remove(&a);
    EXPECT_EQ(b.log, "flash;flash;");
    closeMenu();
    settle();
    EXPECT_EQ(b.log, "flash;flash;front;");
}

// Nothing is pulled forward after the menu when the table left the queue meanwhile or the
// player went to a queued table himself; a submenu closing leaves its menu open.
TEST_F(ForegroundQueueUnderMenu, NothingComesForwardOnceNoLongerWaiting) {
    QMenu* sub = menu.addMenu("Seat");
    sub->addAction("Sit out");
    FakeForm gone, other, chosen;
    queue.push(&gone);
    queue.remove(&gone);

    sub->popup(QPoint(60, 20));
    ASSERT_EQ(QApplication::activePopupWidget(), sub);
    queue.push(&other);
    sub->close();
    settle();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(other.log, "flash;");  // the menu below the submenu is still open

    queue.push(&chosen);
    chosen.active = true;  // the player clicked that table while the menu was open
    closeMenu();
    settle();
    EXPECT_EQ(gone.log, "flash;");
    EXPECT_EQ(other.log, "flash;");
    EXPECT_EQ(chosen.log, "flash;");
}

// A mouse button the player holds on a window of his own: a click begun there.
class ForegroundQueueUnderHeldButton : public ::testing::Test {
protected:
    void SetUp() override {
        replay.resize(200, 100);
        replay.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&replay));
        QTest::mousePress(replay.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
    }
    void TearDown() override {
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            release();
    }
    void release() {
        QTest::mouseRelease(replay.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QWidget replay;
    CForegroundQueue queue;
};

// A press whose window goes from under the pointer gets no release: Qt still counts its
// button as held. The waiting table comes forward once that window has gone, without waiting
// for a mouse event that may never come; a later turn comes forward at once.
TEST_F(ForegroundQueueUnderHeldButton, ATableComesForwardWhenThePressedWindowGoes) {
    FakeForm a;
    queue.push(&a);
    settle();
    ASSERT_EQ(a.log, "flash;");
    replay.hide();
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton) << "no release was seen";
    for (int i = 0; i < 50 && a.log != "flash;front;"; ++i)
        settle();
    EXPECT_EQ(a.log, "flash;front;");
    FakeForm b;
    queue.remove(&a);
    queue.push(&b);
    EXPECT_EQ(b.log, "front;");
}

// The table whose turn comes while the button is down only flashes, so the click ends where it
// began, and comes forward once the button is up; a table that no longer waits stays behind.
TEST_F(ForegroundQueueUnderHeldButton, TableComesForwardOnlyAfterTheRelease) {
    FakeForm a, gone;
    queue.push(&gone);
    queue.remove(&gone);
    queue.push(&a);
    settle();
    QTest::mouseMove(replay.windowHandle(), QPoint(60, 50));  // dragging, still held
    settle();
    EXPECT_EQ(a.log, "flash;");
    EXPECT_EQ(gone.log, "flash;");

    release();
    settle();
    EXPECT_EQ(a.log, "flash;front;");
    EXPECT_EQ(gone.log, "flash;");

    // Nothing holds it any more: the next turn comes forward at once.
    FakeForm b;
    queue.remove(&a);
    queue.push(&b);
    EXPECT_EQ(b.log, "front;");
}

// While the player works in a dialog of the program (not a table, not the lobby), the table
// whose turn comes only flashes: it comes forward once he closes the dialog, or leaves it for
// another window of the program. Another program taking the focus leaves the dialog his work.
TEST(ForegroundQueue, ATableWaitsForThePlayersDialogToCloseOrBeLeft) {
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    enum class Then { Closed, LeftForTheLobby, AnotherProgramActive };
    for (const Then then : {Then::Closed, Then::LeftForTheLobby, Then::AnotherProgramActive}) {
        SCOPED_TRACE(int(then));
        CForegroundQueue queue;
        QWidget dialog, lobby;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        FakeForm table;
        table.dialog = &dialog;
        queue.push(&table);
        settle();
        EXPECT_EQ(table.log, "flash;");
        EXPECT_EQ(queue.programsActiveWindow(), &dialog);

        switch (then) {
            case Then::Closed:
                table.dialog = nullptr;
                dialog.hide();
                break;
            case Then::LeftForTheLobby:
                table.dialog = nullptr;
                lobby.show();
                QApplication::setActiveWindow(&lobby);
                break;
            case Then::AnotherProgramActive:
                QApplication::setActiveWindow(nullptr);
                break;
        }
        settle();
        if (then == Then::AnotherProgramActive) {
            EXPECT_EQ(table.log, "flash;");
            EXPECT_EQ(queue.programsActiveWindow(), &dialog) << "the dialog he left off in";
        } else {
            EXPECT_EQ(table.log, "flash;front;");
        }
    }
}
