// The skinned message box over the base skin: rows fitted to the text, buttons, results and
// the check box, run modally as the control library runs it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "dialog_fixture.h"
#include "dialogs/messagebox/MessageBoxDialog.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::gui::CMessageBoxDialog;
using Zevaz::scl::IForm;

class BaseSkinDialogs : public ::testing::Test {
protected:
    // Runs once for the suite, since skins and the message box switch are global. The lists have
    // to be loaded before a startup skin can be selected from them.
    static void SetUpTestSuite() {
        const CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
        Zevaz::gui::loadSkinLists(content);
        Zevaz::gui::selectStartupSkins(content, "", true);
        Zevaz::scl::setUseSkinnedMessageBoxes(true);
    }
    // Switches the skinned boxes off again, so suites that run later in the same process don't get
    // them.
    static void TearDownTestSuite() { Zevaz::scl::setUseSkinnedMessageBoxes(false); }
};

// The box the library is running modally now, else null.
CMessageBoxDialog* runningBox() {
    // Null both when nothing is modal and when the modal window is of another kind, so callers can
    // simply keep polling.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? dynamic_cast<CMessageBoxDialog*>(Zevaz::scl::IWindow::fromQObject(modal))
                 : nullptr;
}

// Acts on the box once the library runs it; the action ends the run.
void whenRunning(std::function<void(CMessageBoxDialog&)> action) {
    // Has to be called before messageBox, which blocks until the box closes; the timer then fires
    // inside the modal event loop. It has no parent and deletes itself once the box is found.
    auto* timer = new QTimer();
    timer->setInterval(5);
    // Captures by value, because whenRunning has returned long before the timer fires and its
    // locals are gone.
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (CMessageBoxDialog* box = runningBox()) {
            // Stopped before events are processed; otherwise the timer could fire again in that
            // call and run the action twice.
            timer->stop();
            timer->deleteLater();
            QCoreApplication::processEvents();  // the collapse finishes on the next turn
            action(*box);
        }
    });
    timer->start();
}

std::size_t visibleLines(const CMessageBoxDialog& box) {
    std::size_t shown = 0;
    // Counts lines by their own hidden mark, so it also works on a box that is built but not yet
    // shown.
    for (const auto& line : box.lineStatics())
        shown += line->window().isHidden() ? 0 : 1;
    return shown;
}

TEST_F(BaseSkinDialogs, AThreeLineMessageKeepsThreeRowsAndShrinksTheBox) {
    CMessageBoxDialog box(nullptr, nullptr, 2, "First line\n<b>Second</b> line\nThird line",
                          "Notice", false, {}, false);
    box.createDialog(nullptr);
    ASSERT_TRUE(box.isCreated());
    // The collapse completes in a later event turn, so the positions below are valid only after
    // this call.
    QCoreApplication::processEvents();
    ASSERT_EQ(box.lineStatics().size(), 10u);
    EXPECT_EQ(visibleLines(box), 3u);
    // Lines 4 to 10 and the check box form the band; the anchor is the bottom rule.
    EXPECT_EQ(box.groupControls().size(), 8u);
    // The empty check text leaves the check box hidden, so its row joins the seven unused lines: 7
    // + 1 makes the 8 controls of the band.
    EXPECT_TRUE(box.checkBox().window().isHidden());
    EXPECT_FALSE(box.isGroupExpanded());
    // Rows of 18 from 98 (line 4) down to the bottom rule at 252.
    EXPECT_EQ(box.groupOffset(), 252 - 98);
    // What lies below the band moves up by its height: the button from 260 to 106, and the box
    // shrinks from 300 to 146.
    EXPECT_EQ(box.okButton().window().getFrameRect().top(), 260 - 154);
    EXPECT_EQ(box.getClientRect().h, 300 - 154);
    EXPECT_TRUE(box.yesButton().window().isHidden());
    EXPECT_TRUE(box.noButton().window().isHidden());
    // Markup in a message is shown as it is.
    auto* label = qobject_cast<QLabel*>(box.textStatic().window().qtObject());
    ASSERT_NE(label, nullptr);
    // Plain text keeps Qt from detecting rich text, which would turn the tags into bold type and
    // hide them from the reader.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->text().contains("<b>Second</b>"));

    box.show(true);
    QCoreApplication::processEvents();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(box.qtWidget()->grab().toImage().save(dir + "/message_box.png"));
    box.show(false);
}

// Whatever the message's length, its text and the icon beside it stand above the bottom rule,
// and the rule above the check box's row and the buttons: a one-line box once ran its rule
// through the icon.
TEST_F(BaseSkinDialogs, TheRuleRunsBelowTheTextAndTheIconAtEveryLength) {
    // The cases range from one short line, where the icon may be taller than the text, over
    // wrapping text and a check box, to twelve lines, more than the box's ten rows.
    const struct {
        const char* text;
        bool yesNo;
        const char* check;
    } cases[] = {
        {"The user name or the password is not correct.", false, ""},
        {"Short", true, ""},
        {"Short", false, "Don't remind me"},
        {"A somewhat longer message that has to wrap onto a second line of the box.", false, ""},
        {"One\nTwo", true, "Always"},
        {"One\nTwo\nThree\nFour\nFive\nSix\nSeven\nEight\nNine\nTen\nEleven\nTwelve", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CMessageBoxDialog box(nullptr, nullptr, 1, c.text, "Server", c.yesNo, c.check, false);
        box.createDialog(nullptr);
        ASSERT_TRUE(box.isCreated());
        box.show(true);
        QCoreApplication::processEvents();
        const Zevaz::scl::CPosition rule = box.bottomRule().window().getFrameRect();
        const Zevaz::scl::CPosition text = box.textStatic().window().getFrameRect();
        // textSize measures the message wrapped to the static's width. The result is capped at the
        // static's height, because twelve lines need more room than the box has and the excess
        // isn't drawn below it.
        const int textHeight =
            std::min(text.h, box.textStatic().textSize(c.text, text.w, nullptr).h);
        EXPECT_LE(text.top() + textHeight, rule.top());
        EXPECT_LE(box.iconStatic().window().getFrameRect().bottom(), rule.top());
        // When present, the check box has its row between the text and the rule, so it is checked
        // against both.
        if (!box.checkBox().window().isHidden()) {
            const Zevaz::scl::CPosition check = box.checkBox().window().getFrameRect();
            EXPECT_LE(text.top() + textHeight, check.top());
            EXPECT_LE(check.bottom(), rule.top());
        }
        for (Zevaz::scl::IButton* button : {&box.okButton(), &box.yesButton(), &box.noButton()}) {
            // Buttons that don't belong to this kind of box are hidden and their places carry no
            // meaning.
            if (button->window().isHidden())
                continue;
            const Zevaz::scl::CPosition place = button->window().getFrameRect();
            EXPECT_LE(rule.bottom(), place.top());
            EXPECT_LE(place.bottom(), box.getClientRect().h);
        }
        box.show(false);
    }
}

TEST_F(BaseSkinDialogs, AQuestionHasYesAndNoWithYesAsDefault) {
    vztest::TestDialog host(Zevaz::gui::CClientSkinsManager::instance().resLoader(), nullptr,
                            nullptr, nullptr, "/message_box");
    // The host lives on the stack, so it must not delete itself when it finishes.
    host.setDeleteWhenFinished(false);
    host.createTopLevel(nullptr);
    // Gathered while the box is running and compared after messageBox returns, when the box can no
    // longer be asked.
    bool okHidden = false;
    bool yesFocused = false;
    bool yesDefault = false;
    bool checkShown = false;
    whenRunning([&](CMessageBoxDialog& box) {
        okHidden = box.okButton().window().isHidden();
        // Either the control library's or Qt's view of the focus is accepted.
        yesFocused = box.yesButton().window().hasFocus() ||
                     QApplication::focusWidget() == box.yesButton().window().qtWidget();
        auto* yes = qobject_cast<QPushButton*>(box.yesButton().window().qtObject());
        yesDefault = yes && yes->isDefault();
        checkShown = !box.checkBox().window().isHidden();
        const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
        QDir().mkpath(dir);
        box.qtWidget()->grab().toImage().save(dir + "/message_box_question.png");
        // The click ends the modal run; without it messageBox would not return and the test would
        // hang.
        box.noButton().click();
    });
    bool checked = false;
    EXPECT_EQ(host.messageBox(4, "Leave the table?", "Question", true, false, "Always", checked),
              Zevaz::scl::kBoxNo);
    EXPECT_TRUE(okHidden);
    EXPECT_TRUE(yesFocused);
    EXPECT_TRUE(yesDefault);
    EXPECT_TRUE(checkShown);
    host.destroyWindow();
}

TEST_F(BaseSkinDialogs, TheCheckedStateReachesTheCallerOnlyAfterThePositiveButton) {
    vztest::TestDialog host(Zevaz::gui::CClientSkinsManager::instance().resLoader(), nullptr,
                            nullptr, nullptr, "/message_box");
    host.setDeleteWhenFinished(false);
    host.createTopLevel(nullptr);
    // Yes and OK hand the check mark to the caller; No and closing don't. Closing a box that has
    // just OK gives the cancel result, not OK.
    const struct {
        bool yesNo;
        const char* press;
        int result;
        bool checkedAfter;
    } cases[] = {
        {true, "yes", Zevaz::scl::kBoxYes, true},
        {true, "no", Zevaz::scl::kBoxNo, false},
        {false, "ok", Zevaz::scl::kBoxOk, true},
        {false, "close", Zevaz::scl::kBoxCancel, false},
    };
    for (const auto& c : cases) {
        const CStringUtf8 press = c.press;
        whenRunning([press](CMessageBoxDialog& box) {
            // Set in every case, so a false value afterwards comes from the button that ended the
            // run and not from an unchecked box.
            box.checkBox().setChecked(true, true);  // as the player clicks it
            if (press == "yes")
                box.yesButton().click();
            else if (press == "no")
                box.noButton().click();
            else if (press == "ok")
                box.okButton().click();
            else
                box.closeForm(0);
        });
        // Starts as false, so the negative cases show that the caller's variable doesn't become
        // true.
        bool checked = false;
        EXPECT_EQ(
            host.messageBox(1, "Message", "Title", c.yesNo, false, "Don't remind me", checked),
            c.result)
            << c.press;
        EXPECT_EQ(checked, c.checkedAfter) << c.press;
    }
    host.destroyWindow();
}

TEST_F(BaseSkinDialogs, ASkinWithoutTheBoxNodesClosesTheBoxAtOnce) {
    // The fixture skin has no "/message_box": the build fails, the box closes with 0.
    vztest::SkinFixture skin;
    skin.loadLayout("<skin><dlg/></skin>");
    // Swaps the loader through the virtual getter. This works because the skin is read in
    // createDialog: during the base constructor m_loader isn't set yet and the override wouldn't
    // be reached.
    struct CBrokenBox : CMessageBoxDialog {
        CBrokenBox(Zevaz::gui::CResLoader& loader)
            : CMessageBoxDialog(nullptr, nullptr, 1, "text", "title", false, {}, false),
              m_loader(loader) {}
        Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }
        Zevaz::gui::CResLoader& m_loader;
    } box(skin.loader());
    box.createDialog(nullptr);
    // A failed build is reported by state, not by an exception, so the caller has to ask isCreated
    // before using the controls.
    EXPECT_FALSE(box.isCreated());
    EXPECT_EQ(box.modalResult(), 0);
}

}  // namespace
