// The rich edit and the banner as form controls: their state survives a second
// createControl (a skin change), setters stay quiet, and a form of rich edits in their
// states matches its reference picture.
#include <gtest/gtest.h>

#include <QPainter>
#include <QStyleFactory>
#include <QTest>
#include <QWebEngineView>
#include <functional>

#include "controls/form/WidgetForm.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/richedit/RichEdit.h"
#include "controls/text/QtText.h"
#include "controls/web/Banner.h"
#include "screenshot_support.h"

using namespace Zevaz::scl;

namespace {

// Runs a rich edit and a banner on a 400 by 300 top-level form that the fixture builds anew for
// each test. The tests give the controls some state, then recreate them, send them input or render
// the form, and compare what comes back. One counter takes the callbacks of both event interfaces,
// so a single number shows whether setters stayed silent and how many user actions got through.
// The controls are locals of the test bodies, so they are destroyed before the fixture's form and
// counter.
struct Counting : IRichEditEvents, IBannerEvents {
    void onRichEditTextChanged(IRichEdit* /*edit*/) override { ++events; }
    void onRichEditContextMenu(IRichEdit* /*edit*/, const CPoint& /*global*/,
                               const CPoint& /*local*/) override {
        ++events;
    }
    bool onBannerEvent(IBanner* /*banner*/, const CStringUtf8& /*command*/) override {
        ++events;
        return true;
    }
    int events = 0;
};

class KindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is set before the window is created; the picture test relies on a client area
        // of exactly 400 by 300.
        form.setOriginalSize(CSize(400, 300));
        form.createTopLevel(nullptr);
    }
    CWidgetForm form;
    Counting sink;
};

// Takes both kinds through the same steps: make, disable and hide, recreate, compare. The loop
// checks what every control window must keep, and the row's own check covers the state special to
// its kind.
TEST_F(KindsTest, StateSurvivesASecondCreateControl) {
    struct Kind {
        const char* name;
        std::function<IControl*()> make;       // made, created and given state
        std::function<void()> recreate;        // the skin change
        std::function<void(IControl*)> check;  // the kind's own state
    };
    CWidgetRichEdit edit(&sink);
    CWidgetBanner banner;
    const CPosition place(10, 10, 200, 100);
    const Kind kinds[] = {
        {"rich edit",
         [&] {
             edit.createControl(form.formWindow(), place, CStringUtf8(), CFontInfo("Arial", 9.0), 0,
                                11);
             edit.setReadOnly(false);
             edit.setPlainText(CStringUtf8("line one\nline two"));
             // The arguments are start and end, while selection() answers start and length: 5 to 8
             // covers the word "one", so the check expects (5, 3).
             edit.setSelection(5, 8);
             edit.setUnderline(true);
             return static_cast<IControl*>(&edit);
         },
         [&] {
             // The text argument is empty again, so the two lines found afterwards must come from
             // the state the control kept.
             edit.createControl(form.formWindow(), place, CStringUtf8(), CFontInfo("Arial", 9.0), 0,
                                11);
         },
         [&](IControl*) {
             CStringUtf8 text;
             edit.getText(text);
             EXPECT_EQ(text, CStringUtf8("line one\nline two"));
             EXPECT_EQ(edit.selection(), std::make_pair(5, 3));
             EXPECT_FALSE(edit.isReadOnly());
             EXPECT_TRUE(edit.isUnderline());
         }},
        {"banner",
         [&] {
             banner.createControl(form.formWindow(), place, IBanner::kScrollBarsFlag, 12);
             banner.setUrl(CStringUtf8("https://room.invalid/page?a=1"));
             banner.setStartPage(CStringUtf8("/nonexistent/start.html"));
             // Needs the address set above: it already has a query, so webview=true is joined with
             // an ampersand, and the check expects that form after the second createControl.
             banner.scheduleUrl();
             return static_cast<IControl*>(&banner);
         },
         [&] { banner.createControl(form.formWindow(), place, IBanner::kScrollBarsFlag, 12); },
         [&](IControl*) {
             EXPECT_EQ(banner.url(), CStringUtf8("https://room.invalid/page?a=1&webview=true"));
             EXPECT_TRUE(banner.isStartPagePending());
             EXPECT_TRUE(banner.showsScrollBars());
             EXPECT_NE(banner.findTimer(IBanner::kUrlTimer), nullptr);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        IControl* control = kind.make();
        // Fetched once and used again after recreate, so the window object has to stay the same
        // while the Qt object behind it is replaced.
        IWindow* window = control->controlWindow();
        ASSERT_TRUE(window->isCreated());
        // Disabled and hidden differ from the usual state of a new widget, so a recreate that
        // forgot to carry them over would fail below.
        window->setEnabled(false);
        window->show(false);
        QObject* before = window->qtObject();
        kind.recreate();
        ASSERT_TRUE(window->isCreated());
        EXPECT_NE(window->qtObject(), before);
        EXPECT_FALSE(window->isEnabled());
        EXPECT_TRUE(window->isHidden());
        EXPECT_EQ(window->controlId(), kind.name[0] == 'r' ? 11 : 12);
        kind.check(control);
    }
    EXPECT_EQ(sink.events, 0);
}

TEST_F(KindsTest, SettersRaiseNoEventAndAUserActionRaisesOne) {
    CWidgetRichEdit edit(&sink);
    edit.createControl(form.formWindow(), CPosition(0, 0, 200, 100), CStringUtf8("<b>x</b>"),
                       CFontInfo("Arial", 9.0), 0, 1);
    // The edit must be writable for the key press further down to change its text.
    edit.setReadOnly(false);
    edit.setCustomContextMenu(true);
    edit.setHtml(CStringUtf8("<p>a</p>"));
    edit.appendTextWithIcons(CStringUtf8("b"));
    edit.setFontPointSize(12);
    edit.setItalic(true);
    edit.setDocumentMargin(2.0);
    CWidgetBanner banner;
    // The sink is attached before createControl, so an event raised during creation would be
    // counted as well.
    banner.setEvents(&sink);
    banner.createControl(form.formWindow(), CPosition(0, 100, 200, 100), 0, 2);
    banner.setHtml(CStringUtf8("<p>page</p>"), CStringUtf8());
    EXPECT_EQ(sink.events, 0);

    auto* widget = qobject_cast<QtCustomRichEdit*>(edit.qtObject());
    QTest::keyClick(widget, Qt::Key_Z);
    EXPECT_EQ(sink.events, 1);
    // The click and the direct call of the slot together may add only one event, taking the count
    // from 1 to 2.
    QTest::mouseClick(widget->viewport(), Qt::RightButton);
    widget->onCustomContextMenuRequested(QPoint(3, 4));
    EXPECT_EQ(sink.events, 2);
    EXPECT_TRUE(banner.handleUrl(CStringUtf8("zevaz://open-lobby")));
    EXPECT_EQ(sink.events, 3);
}

TEST_F(KindsTest, BannerAddressesAndStartPages) {
    // Covers the four cases of the added parameter: no query takes a question mark, an existing
    // query takes an ampersand, an address that already has it stays as it is, and so does one
    // without a scheme.
    const struct {
        const char* url;
        const char* scheduled;
    } urls[] = {
        {"https://a.invalid/x", "https://a.invalid/x?webview=true"},
        {"https://a.invalid/x?y=1", "https://a.invalid/x?y=1&webview=true"},
        {"https://a.invalid/x?webview=true", "https://a.invalid/x?webview=true"},
        {"no-scheme", "no-scheme"},
    };
    for (const auto& u : urls) {
        // A new banner for each row keeps the rows independent. It has no window, so the address
        // must be rewritten without createControl.
        CWidgetBanner banner;
        banner.setUrl(CStringUtf8(u.url));
        banner.scheduleUrl();
        EXPECT_EQ(banner.url(), CStringUtf8(u.scheduled)) << u.url;
    }
    // A missing local page shows the built-in page instead.
    CWidgetBanner banner;
    banner.createControl(form.formWindow(), CPosition(0, 0, 100, 100), 0, 3);
    EXPECT_FALSE(banner.checkLocalFile(CStringUtf8("file:///nonexistent/page.html")));
    // An address that is not a local file passes the check without any file having to exist.
    EXPECT_TRUE(banner.checkLocalFile(CStringUtf8("https://a.invalid/")));
    EXPECT_EQ(IBanner::create(2), nullptr);
    EXPECT_NE(IBanner::create(0), nullptr);
}

TEST_F(KindsTest, RichEditsInTheirStatesMatchTheReference) {
    // Style and font are fixed so that the picture does not follow the desktop theme of the
    // machine.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const CFontInfo uiFont("Arial", 9.0);
    QApplication::setFont(uiFont.qfont());
    CImage smiley(14, 14, 0xFF00D0FF);
    {
        // The inner scope ends the painter before the picture is handed on as an icon.
        QPainter p(smiley.editablePixmap());
        p.setPen(Qt::black);
        p.drawEllipse(2, 2, 9, 9);
    }
    CFontInfo chatFont("Arial", 9.0);
    chatFont.setColor(0xFF202020);
    form.setBackgroundImage(CImage(400, 300, 0xFF305030));
    // Stops early on a wrong size, because the comparison counts pictures of unequal size as
    // wholly different.
    ASSERT_EQ(form.formWindow()->getClientRect().size(), CSize(400, 300));

    CWidgetRichEdit chat(nullptr);
    chat.addIcon(CStringUtf8(":)"), smiley);
    chat.setOddParagraphColor(0xFFF0E0D0);
    chat.setEvenParagraphColor(0xFFD0E0F0);
    chat.createControl(form.formWindow(), CPosition(10, 10, 380, 120), CStringUtf8(), chatFont, 0,
                       1);
    chat.setBackgroundColor(0xFFFFFFFF);
    const char* lines[] = {"Dealer: Anna wins 1,250 :)", "<b>Bob</b>: nice hand & gg :)",
                           "Carl: 'quoted' \"text\""};
    bool first = true;
    for (const char* line : lines) {
        // Later lines bring their own line break in front, so the text neither starts nor ends
        // with an empty paragraph. Shading follows each append, while the new line is still the
        // last one.
        chat.appendTextWithIcons(first ? CStringUtf8(line) : CStringUtf8("\n") + CStringUtf8(line));
        chat.shadeParagraph();
        first = false;
    }

    CWidgetRichEdit note(nullptr);
    note.createControl(form.formWindow(), CPosition(10, 140, 185, 60), CStringUtf8(), chatFont, 0,
                       2);
    note.setBackgroundColor(0xFFE8FFE8);
    note.setBold(true);
    note.appendText(CStringUtf8("Read-only note, bold"));

    CWidgetRichEdit disabled(nullptr);
    disabled.images().split(CImage(185, 60, 0xFF4060A0), 1, 1);
    disabled.createControl(form.formWindow(), CPosition(205, 140, 185, 60), CStringUtf8(), chatFont,
                           0, 3);
    disabled.appendText(CStringUtf8("Disabled with skin picture"));
    disabled.setEnabled(false);

    CImage shot;
    ASSERT_TRUE(form.formWindow()->renderTo(shot, CPoint(0, 0)));
    const QImage image = shot.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // Of the 120,000 pixels, fewer than 600 (0.5 percent) may have a channel that is off by more
    // than 40.
    test::expectMatchesReference(image, QStringLiteral("controls_richedit.png"));
}

}  // namespace
