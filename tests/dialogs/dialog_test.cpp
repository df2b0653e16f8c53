// The dialog base: build order against the notifications, deferred tasks, caption, helpers.

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <memory>

#include "datamodel/dispatch/RequestNotices.h"
#include "dialog_fixture.h"

namespace {

using kel::base::CStringUtf8;
using vztest::TestDialog;
using Zevaz::gui::IZevazDialog;

// The layout offers "/dlg", with a picture, a caption and size rules, and a bare "/plain". The
// holder is a member, so it outlives the dialogs that the tests create as locals and register in
// it.
class DialogTest : public vztest::NotificationFixture {
protected:
    DialogTest() {
        skin.writePicture("bg.png", 300, 200);
        skin.loadLayout(R"(<skin><rpath src="/"/>
            <dlg><img src="bg.png"/><st_caption><pos x="10" y="5" w="200" h="20"/></st_caption>
              <additional_space w="4" h="6"/><min-size w="150" h="100"/></dlg>
            <plain><pos x="0" y="0" w="100" h="50"/></plain></skin>)");
        skin.loader().setAspectRatio(0);
        pump->resume();
    }
    vztest::SkinFixture skin;
    Zevaz::gui::CZevazDialogsHolder holder;
};

TEST_F(DialogTest, NotificationsReachTheDialogOnlyOnceItIsBuilt) {
    TestDialog dialog(skin.loader(), model.get(), pump.get(), &holder);
    dialog.duringBuild = [this] {
        post(1000);
        // Without this pass 1000 would still be queued when the build ends, and the test would not
        // show that a notification arriving during it is missed.
        vztest::settle();  // the pump passes while the dialog is still building
    };
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.sink().isAttached());
    EXPECT_EQ(holder.findZevazDialog("/dlg", false), &dialog);
    post(1001);
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog.kinds.empty(); }));
    // Waiting for the first kind is not enough: one more round lets a late 1000 turn up before the
    // exact comparison.
    vztest::settle();
    EXPECT_EQ(dialog.kinds, std::vector<int>{1001});

    // The caption falls back to "/st_caption" and shows a lone ampersand literally.
    dialog.setText("Fish & Chips");
    dialog.refresh();
    CStringUtf8 caption;
    dialog.captionStatic().window().getText(caption);
    EXPECT_EQ(caption, "Fish && Chips");
    // The layout has no node for a logo, so that control is skipped without failing the build.
    EXPECT_FALSE(dialog.logoStatic().window().isCreated());
    // Size limits from the skin; the minimum counts the additional space.
    EXPECT_EQ(dialog.sizes().originalSize, Zevaz::scl::CSize(300, 200));
    // The minimum of 150x100 grows by the additional 4x6 to 154x106, while the original size stays
    // that of the picture.
    EXPECT_EQ(dialog.effectiveMinimumSize(), Zevaz::scl::CSize(154, 106));
    EXPECT_FALSE(skin.loader().isScaled());

    // Destroying the window also takes the dialog out of the registry and detaches its sink,
    // although the object lives on.
    dialog.destroyWindow();
    EXPECT_EQ(holder.findZevazDialog("/dlg", false), nullptr);
    EXPECT_FALSE(dialog.sink().isAttached());
}

TEST_F(DialogTest, TheRegistryHidesAndShowsTheAdditionalSpaceOfItsDialogs) {
    TestDialog dialog(skin.loader(), nullptr, nullptr, &holder);
    dialog.createTopLevel(nullptr);
    ASSERT_EQ(holder.findZevazDialog("/dlg", false), &dialog);
    EXPECT_EQ(dialog.nonScaledWidth(), 4);
    // The window fits its picture plus the space it counts, and so does its minimum.
    holder.setAdditionalSpaceHiddenForAll(true);
    EXPECT_EQ(dialog.nonScaledWidth(), 0);
    EXPECT_EQ(dialog.effectiveMinimumSize(), Zevaz::scl::CSize(150, 100));
    // Measured while the space is hidden, so the checks below compare differences of 4 and 6 and
    // do not depend on the window's absolute size.
    const Zevaz::scl::CSize bare = dialog.getClientRect();
    holder.setAdditionalSpaceHiddenForAll(false);
    EXPECT_EQ(dialog.nonScaledWidth(), 4);
    EXPECT_EQ(dialog.effectiveMinimumSize(), Zevaz::scl::CSize(154, 106));
    EXPECT_EQ(dialog.getClientRect().w, bare.w + 4);
    EXPECT_EQ(dialog.getClientRect().h, bare.h + 6);
    dialog.destroyWindow();
}

// The loader is shared, so a build that throws halfway must put its scaling back, or later dialogs
// would be laid out with it. Nothing of the failed dialog may stay registered or attached either.
TEST_F(DialogTest, AMissingLayoutNodeFailsTheBuildAndLeavesTheLoaderUnscaled) {
    TestDialog dialog(skin.loader(), model.get(), pump.get(), &holder, "/nowhere");
    EXPECT_ANY_THROW(dialog.createTopLevel(nullptr));
    EXPECT_FALSE(skin.loader().isScaled());
    EXPECT_FALSE(dialog.sink().isAttached());
    EXPECT_EQ(holder.findZevazDialog("/nowhere", false), nullptr);
}

TEST_F(DialogTest, ADialogDeletedByItsFirstTaskRunsNoMore) {
    // Created with new because its first task deletes it. The two tasks left in the queue must
    // then be dropped, not run for a dialog that no longer exists.
    auto* dialog = new TestDialog(skin.loader(), nullptr, nullptr, nullptr);
    int ran = 0;
    dialog->postTask([&] { delete dialog; }, false);
    dialog->postTask([&] { ++ran; }, false);
    dialog->postTask([&] { ++ran; }, false);
    vztest::settle();
    EXPECT_EQ(ran, 0);
    // Only the pointer's value is looked up here; the object is gone and must not be accessed
    // through it.
    EXPECT_FALSE(IZevazDialog::isLiveDialog(dialog));
}

// The flag ties a task to the window: this dialog has none, so task 2 is dropped and the others
// still run. Task 4 is posted from within task 3 and comes after it, giving 1, 3, 4.
TEST_F(DialogTest, TasksRunInOrderAndThoseForTheWindowOnlyWhileItExists) {
    TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);  // no window
    std::vector<int> order;
    dialog.postTask([&] { order.push_back(1); }, false);
    dialog.postTask([&] { order.push_back(2); }, true);  // skipped: no window
    dialog.postTask(
        [&] {
            order.push_back(3);
            dialog.postTask([&] { order.push_back(4); }, false);  // a later turn
        },
        false);
    EXPECT_TRUE(order.empty());  // nothing runs synchronously
    ASSERT_TRUE(vztest::processUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
}

// A task posted from the player's click runs as his: what it sends is his request, told when
// it fails; one posted by the client itself stays the client's.
TEST_F(DialogTest, ATaskRunsUnderTheInitiativeItWasPostedUnder) {
    using Zevaz::cdm::EInitiative;
    TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    std::vector<EInitiative> ran;
    {
        // The scope ends before any task has run, so seeing Player inside the first task proves
        // that the initiative was stored when it was posted.
        const Zevaz::cdm::CInitiativeScope click(EInitiative::Player);
        dialog.postTask([&] { ran.push_back(Zevaz::cdm::currentInitiative()); }, false);
    }
    dialog.postTask([&] { ran.push_back(Zevaz::cdm::currentInitiative()); }, false);
    ASSERT_TRUE(vztest::processUntil([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (std::vector<EInitiative>{EInitiative::Player, EInitiative::Client}));
    // The initiative a task ran under must not remain set afterwards.
    EXPECT_EQ(Zevaz::cdm::currentInitiative(), EInitiative::Client);
}

TEST_F(DialogTest, PendingActionRunsOnceAndMaySetANewOne) {
    TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    dialog.runPendingAction();  // none: nothing happens
    int runs = 0;
    // The handler sets its successor while it is running. The old one must therefore be taken out
    // before it is called; clearing it afterwards would lose the new one. The first run adds 1 and
    // the second 10, which makes 11.
    dialog.setHandler([&] {
        ++runs;
        dialog.setHandler([&] { runs += 10; });
    });
    ASSERT_TRUE(dialog.hasPendingAction());
    dialog.runPendingAction();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialog.hasPendingAction());
    dialog.runPendingAction();
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(dialog.hasPendingAction());
}

// A new dialog counts as last refreshed at least a day ago, 86,400,000 ms, so its first refresh is
// not held back. stampActivity() brings that state back after a refresh.
TEST_F(DialogTest, RefreshThrottleStartsADayBack) {
    TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr);
    EXPECT_GE(dialog.msSinceRefresh(), 24LL * 3600 * 1000);
    dialog.markRefreshed();
    EXPECT_LT(dialog.msSinceRefresh(), 1000);
    dialog.stampActivity();
    EXPECT_GE(dialog.msSinceRefresh(), 24LL * 3600 * 1000);
}

// A lone ampersand is doubled so that it is shown and not taken as a shortcut mark; a pair that is
// already doubled stays as it is. Node paths are joined with exactly one slash, whichever side
// brings it.
TEST(DialogTexts, CaptionAmpersandsAndNodePaths) {
    const struct {
        const char* title;
        const char* shown;
    } captions[] = {{"Fish & Chips", "Fish && Chips"},
                    {"Fish && Chips", "Fish && Chips"},
                    {"&", "&&"},
                    {"a&b&c", "a&&b&&c"},
                    {"", ""}};
    for (const auto& c : captions)
        EXPECT_EQ(IZevazDialog::captionDisplayText(c.title), c.shown) << c.title;

    vztest::SkinFixture skin;
    const struct {
        const char* layout;
        const char* name;
        const char* joined;
    } paths[] = {{"/dlg", "btn", "/dlg/btn"},
                 {"/dlg", "/btn", "/dlg/btn"},
                 {"/", "btn", "/btn"},
                 {"/dlg/", "btn", "/dlg/btn"}};
    for (const auto& p : paths) {
        // No window is created, since joining needs only the layout path.
        TestDialog dialog(skin.loader(), nullptr, nullptr, nullptr, p.layout);
        EXPECT_EQ(dialog.nodePath(p.name), p.joined) << p.layout << " " << p.name;
    }
}

}  // namespace

namespace {

class AnnouncementTest : public DialogTest {};

TEST_F(AnnouncementTest, ARepeatedAnnouncementIsSentOnceAndSkinChangesAreJudgedByKind) {
    TestDialog dialog(skin.loader(), model.get(), pump.get(), &holder);
    dialog.createTopLevel(nullptr);
    // This call leaves no trace: after the two show calls below, a single kPanelWillShow is all
    // the dialog has received.
    dialog.PostWillShowHide(false);  // the first hide is never announced
    dialog.PostWillShowHide(true);
    dialog.PostWillShowHide(true);
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog.kinds.empty(); }));
    vztest::settle();
    EXPECT_EQ(dialog.kinds, std::vector<int>{IZevazDialog::kPanelWillShow});
    EXPECT_TRUE(dialog.showHideCounts().empty());  // a top-level window counts nothing

    const struct {
        std::int32_t kind;
        std::int32_t intParam;
        bool relevant;
    } cases[] = {{5, 0, true}, {5, 1, false}, {5, 2, false}, {4, 0, false}};
    // Only kind 5 with parameter 0 counts as a relevant skin change; the kind or the parameter
    // alone is not enough.
    for (const auto& c : cases) {
        Zevaz::cdm::CNotification n(c.kind);
        n.setIntParam(c.intParam);
        EXPECT_EQ(dialog.isSkinChangeRelevant(n), c.relevant) << c.kind << "/" << c.intParam;
    }
    dialog.destroyWindow();
}

}  // namespace

namespace {

TEST_F(DialogTest, CloseIsDeferredToALaterTurn) {
    TestDialog dialog(skin.loader(), model.get(), pump.get(), &holder);
    // The dialog is a local variable, so it must not delete itself when it finishes.
    dialog.setDeleteWhenFinished(false);  // owned by the test
    dialog.createTopLevel(nullptr);
    dialog.show(true);
    dialog.closeDialog(3);
    // Still visible right after closeDialog, so code that follows such a call can go on using the
    // window until the next events are processed.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog.isVisible(); }));
}

}  // namespace
