// The skinned message boxes of the base skin: the bounty box with its "don't show again" key,
// run both ways, and a tournament's result.

#include <QTimer>

#include <functional>

#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/messagebox/SkinnableMessageBox.h"
#include "services/settings/AppSettings.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CSkinnableMessageBoxDialog;

// The bounty box offers the "don't show again" check box; a tournament's result is read and
// confirmed, OK alone.
constexpr const char* kPath = "/bounty-msgbox";
constexpr const char* kResultPath = "/tourskinmsgbox";

class SkinnableMessageBoxTest : public vztest::LobbyDialogsTest {
protected:
    // Returns a box nobody owns yet. Passed to showSkinnableMessageBoxAsync() it is deleted by the
    // framework after closing; a box that is not shown must be put in a smart pointer by the
    // caller.
    CSkinnableMessageBoxDialog* newBox(const CStringUtf8& key) {
        return new CSkinnableMessageBoxDialog(model.get(), pump.get(), kPath, key,
                                              "You won a bounty of $5.00.", "Bounty",
                                              "Don't show this again");
    }
};

// The box the library runs modally now, else null.
CSkinnableMessageBoxDialog* runningBox() {
    // The active modal widget may be another kind of window, in which case the cast gives null
    // too.
    QWidget* modal = QApplication::activeModalWidget();
    return modal
               ? dynamic_cast<CSkinnableMessageBoxDialog*>(Zevaz::scl::IWindow::fromQObject(modal))
               : nullptr;
}

// Runs an action on the next modal box. A modal call blocks its caller, so the action has to be
// arranged beforehand; the timer looks every 5 ms until the box is up. If no box appears it goes
// on looking.
void whenRunning(std::function<void(CSkinnableMessageBoxDialog&)> action) {
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (CSkinnableMessageBoxDialog* box = runningBox()) {
            // Stopped before the action, so that events handled while the box closes cannot run it
            // twice. Deletion is deferred because this code runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            action(*box);
        }
    });
    timer->start();
}

TEST_F(SkinnableMessageBoxTest, TheDontShowKeyIsStoredOnlyByOkWithTheBoxTicked) {
    // "stored" tells whether the key exists in the settings, "remembered" what the next box reads
    // from it. They differ for the untick row: OK writes an explicit false, so the key exists but
    // the box is still offered.
    const struct {
        const char* key;
        bool tick;
        bool ok;
        int code;
        bool stored;
        bool remembered;
    } cases[] = {
        {"", true, true, 1, false, false},                     // no key: nothing is kept
        {"test/msgbox/cancel", true, false, 0, false, false},  // Escape keeps nothing
        {"test/msgbox/untick", false, true, 1, true, false},   // OK stores the untick
        {"test/msgbox/ok", true, true, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A value left by an earlier run would start the box with dontShow() set and fail the
        // assertion below. The empty key has nothing to remove.
        if (*c.key) {
            Zevaz::cc::CAppSettings().remove(c.key);
        }
        CSkinnableMessageBoxDialog* box = newBox(c.key);
        ASSERT_FALSE(box->dontShow());
        // -1 means no answer yet, since the boxes here answer 0 or 1.
        int code = -1;
        bool checked = false;
        Zevaz::forms::showSkinnableMessageBoxAsync(
            box, nullptr,
            [&](int result, bool ticked) {
                code = result;
                checked = ticked;
            },
            false);
        ASSERT_TRUE(box->isCreated());
        ASSERT_TRUE(box->dontShowCheckBox().window().isCreated());
        EXPECT_EQ(vztest::shownText(box->okButton()), "OK");
        if (c.tick)
            box->dontShowCheckBox().setChecked(true, true);
        EXPECT_FALSE(box->cancelButton().window().isCreated());
        if (c.ok)
            box->okButton().click();
        else
            box->closeForm(0);
        // The callback writes to locals of this pass by reference, so the pass must not end before
        // it has run.
        ASSERT_TRUE(vztest::processUntil([&] { return code != -1; }));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(checked, c.tick);  // the box's state, not the choice
        vztest::settle();            // the framework deletes the box

        // This box is built but not shown: constructing it is enough to read the stored choice,
        // and the smart pointer frees it.
        std::unique_ptr<CSkinnableMessageBoxDialog> next(newBox(c.key));
        EXPECT_EQ(next->dontShow(), c.remembered);
        if (*c.key) {
            EXPECT_EQ(Zevaz::cc::CAppSettings().contains(c.key), c.stored);
        }
    }
}

TEST_F(SkinnableMessageBoxTest, ARememberedBoxAnswersAtOnceBothWays) {
    const CStringUtf8 key = "test/msgbox/remembered";
    // With true stored under the key the blocking call must return true at once; nothing is
    // arranged here to close a box if one appeared.
    Zevaz::cc::CAppSettings().setBool(key, true);
    EXPECT_TRUE(Zevaz::forms::skinnableMessageBox(nullptr, model.get(), pump.get(), kPath, "text",
                                                  "caption", false, key, "check"));
    int code = -1;
    bool checked = false;
    Zevaz::forms::skinnableMessageBoxAsync(
        nullptr, model.get(), pump.get(), kPath, "text", "caption",
        [&](int result, bool ticked) {
            code = result;
            checked = ticked;
        },
        false, key, "check");
    // No events are processed between the call and this check, so the callback must have run
    // before the call returned, with the same answer as OK and a ticked box.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // An empty callback: nothing shown, nothing called.
    Zevaz::forms::skinnableMessageBoxAsync(nullptr, model.get(), pump.get(), kPath, "text",
                                           "caption", {}, false, key, "check");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Removes the key so that a later use of it does not find the box already answered.
    Zevaz::cc::CAppSettings().remove(key);
}

TEST_F(SkinnableMessageBoxTest, TheModalBoxAnswersWhetherOkWasChosen) {
    for (bool ok : {true, false}) {
        // Arranged before the call below, which does not return until the box is closed.
        whenRunning([ok](CSkinnableMessageBoxDialog& box) {
            // The tags must come back as characters: the message is plain text, not markup.
            EXPECT_EQ(vztest::shownText(box.messageStatic()), "Plain <b>text</b>");
            if (ok)
                box.okButton().click();
            else
                box.closeForm(0);
        });
        // The key is empty, so the answer of the first pass cannot be remembered and the second
        // pass shows its box again.
        EXPECT_EQ(
            Zevaz::forms::skinnableMessageBox(nullptr, model.get(), pump.get(), kPath,
                                              "Plain <b>text</b>", "caption", false, "", "check"),
            ok);
    }
}

// A message of one sentence wider than the box breaks into lines instead of being cut.
TEST_F(SkinnableMessageBoxTest, ALongMessageWrapsWithinTheBox) {
    auto* box = new CSkinnableMessageBoxDialog(
        model.get(), pump.get(), kPath, "",
        "Congratulations! You finished the tournament in place 1 and won $39.00.", "Tournament",
        "");
    // An empty callback does not stop this function from showing the box, unlike
    // skinnableMessageBoxAsync(), which then shows nothing.
    Zevaz::forms::showSkinnableMessageBoxAsync(box, nullptr, {}, false);
    ASSERT_TRUE(box->isCreated());
    EXPECT_TRUE(box->messageStatic().wordWrap());
    screenshot(box->qtWidget(), "skinnable_message_box_long.png");
    box->okButton().click();
    // The framework owns the box, so events are processed here to let it go before the fixture is
    // torn down.
    vztest::settle();
}

TEST_F(SkinnableMessageBoxTest, ScreenshotWithTheCheckBox) {
    CSkinnableMessageBoxDialog* box = newBox("");
    Zevaz::forms::showSkinnableMessageBoxAsync(box, nullptr, {}, false);
    ASSERT_TRUE(box->isCreated());
    // Ticked so that the picture shows the mark; with the empty key the OK below stores nothing.
    box->dontShowCheckBox().setChecked(true, true);
    screenshot(box->qtWidget(), "skinnable_message_box.png");
    box->okButton().click();
    vztest::settle();
}

// A tournament's result shows its text and OK, nothing to tick or cancel; OK ends it.
TEST_F(SkinnableMessageBoxTest, ATournamentsResultShowsItsTextAndOkAlone) {
    // Set before the box is built, because the caption is passed as a text key and must come out
    // in German, while the message is shown as given.
    vztest::ScopedSkinLanguage german("de");
    int code = -1;
    auto* box = new CSkinnableMessageBoxDialog(
        model.get(), pump.get(), kResultPath, "",
        "Congratulations! You finished the tournament in place 1 and won $39.00.",
        "dlg.tourskinmsgbox.caption", "");
    Zevaz::forms::showSkinnableMessageBoxAsync(
        box, nullptr, [&](int result, bool) { code = result; }, false);
    ASSERT_TRUE(box->isCreated());
    EXPECT_EQ(vztest::shownText(box->messageStatic()),
              "Congratulations! You finished the tournament in place 1 and won $39.00.");
    EXPECT_EQ(box->qtWidget()->windowTitle().toStdString(), "Turnierergebnis");
    EXPECT_EQ(vztest::shownText(box->okButton()), "OK");
    // The box object has these controls in any case, so what is asked is whether they got a
    // window. This box has neither, while the bounty box lacks only the cancel button.
    EXPECT_FALSE(box->dontShowCheckBox().window().isCreated());
    EXPECT_FALSE(box->cancelButton().window().isCreated());
    screenshot(box->qtWidget(), "skinnable_message_box_result.png");
    box->okButton().click();
    // Waits for the callback while the local it writes to still exists.
    ASSERT_TRUE(vztest::processUntil([&] { return code != -1; }));
    EXPECT_EQ(code, 1);
    vztest::settle();
}

}  // namespace
