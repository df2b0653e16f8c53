// The rich edit: icon codes in chat text, copying with icons and entities, player markup
// kept literal, the length limit, and which changes reach the owner.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include "controls/form/WidgetForm.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/richedit/RichEdit.h"
#include "controls/text/QtText.h"
#include "controls/web/ExternalLinkHook.h"

using namespace Zevaz::scl;

namespace vztest::richedit {

struct Sink : IRichEditEvents {
    bool onRichEditLinkClicked(IRichEdit* /*edit*/, const CStringUtf8& link) override {
        links.push_back(link);
        return handleLinks;
    }
    void onRichEditTextChanged(IRichEdit* /*edit*/) override { ++changes; }
    void onRichEditContextMenu(IRichEdit* /*edit*/, const CPoint& /*global*/,
                               const CPoint& local) override {
        menus.push_back(local);
    }
    std::vector<CStringUtf8> links;
    bool handleLinks = false;
    int changes = 0;
    std::vector<CPoint> menus;
};

std::map<CStringUtf8, CImage> iconSet(std::initializer_list<const char*> codes) {
    std::map<CStringUtf8, CImage> icons;
    for (const char* code : codes) {
        icons[CStringUtf8(code)] = CImage(12, 12, 0xFF00C0FF);
    }
    return icons;
}

TEST(RichEditIconCodes, FindsCodesInSetOrderWithoutOverlaps) {
    struct Case {
        const char* text;
        std::initializer_list<const char*> codes;
        std::vector<std::tuple<int, int, const char*>> expected;
    };
    const Case cases[] = {
        {"hi :) there :)", {":)"}, {{3, 2, ":)"}, {12, 2, ":)"}}},
        // The shorter code sorts first and takes the start of the longer one.
        {":))", {":)", ":))"}, {{0, 2, ":)"}}},
        // Cards are never taken from chat text.
        {"hearts and spades", {"hearts", "spades"}, {}},
        // A code never matches inside text another code already took.
        {"<3:D", {"3:", "<3"}, {{1, 2, "3:"}}},
        {"no icons", {":)"}, {}},
        {"\xC3\xA9:)", {":)"}, {{1, 2, ":)"}}},
    };
    for (const Case& c : cases) {
        const auto found = findIconCodes(CStringUtf8(c.text), iconSet(c.codes));
        ASSERT_EQ(found.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].position, std::get<0>(c.expected[i])) << c.text;
            EXPECT_EQ(found[i].length, std::get<1>(c.expected[i])) << c.text;
            EXPECT_EQ(found[i].code, CStringUtf8(std::get<2>(c.expected[i]))) << c.text;
        }
    }
}

TEST(RichEditText, HtmlToTextKeepsCodesBreaksAndDecodesEntitiesOnce) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><body><p>a &lt;b&gt; &amp;amp;apos; &quot;q&quot;</p></body></html>",
         "a <b> &amp;apos; \"q\""},
        {"<body><p>x<img src=\":)\" />y<br />z</p></body>", "x:)y\nz"},
        {"<body>\n<p>one</p>\n<p>two</p>\n</body>", "one\ntwo"},
        {"<body><img src=\"&lt;3\" width=\"12\" /></body>", "<3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(htmlToTextWithCodes(QString::fromUtf8(c.html)), QString::fromUtf8(c.text))
            << c.html;
    }
}

class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(300, 200));
        form.createTopLevel(nullptr);
        edit.addIcon(CStringUtf8(":)"), CImage(12, 12, 0xFF00C0FF));
        edit.addIcon(CStringUtf8("hearts"), CImage(12, 12, 0xFF0000FF));
        edit.createControl(form.formWindow(), CPosition(10, 10, 280, 180), CStringUtf8(),
                           CFontInfo("Arial", 9.0), 0, 42);
        ASSERT_TRUE(edit.isCreated());
    }
    QtCustomRichEdit* widget() { return qobject_cast<QtCustomRichEdit*>(edit.qtObject()); }
    QString plain() { return widget()->toPlainText(); }

    Sink sink;
    CWidgetForm form;
    CWidgetRichEdit edit{&sink};
};

TEST_F(RichEditTest, CopyRoundTripKeepsIconsEntitiesAndPlayerMarkupLiteral) {
    const CStringUtf8 line("<b>me</b> & you :) 'x' \"q\" &amp;apos; hearts");
    edit.appendTextWithIcons(line);
    // One picture for ":)", the word "hearts" stays text; the markup is shown as typed.
    EXPECT_EQ(plain(),
              QString::fromUtf8("<b>me</b> & you \xEF\xBF\xBC 'x' \"q\" &amp;apos; hearts"));
    EXPECT_FALSE(widget()->toHtml().contains(QLatin1String("font-weight:600")));
    EXPECT_EQ(edit.textWithCodes(), line);
    edit.selectAll();
    widget()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), toQString(line));
    EXPECT_EQ(sink.changes, 0);
}

TEST_F(RichEditTest, PasteTakesPlainTextOnlyAndTheLimitCutsTo500) {
    edit.setLimit(500);
    auto* mime = new QMimeData();
    mime->setHtml(QStringLiteral("<b>%1</b>").arg(QString(600, QLatin1Char('a'))));
    mime->setText(QString(600, QLatin1Char('a')));
    QApplication::clipboard()->setMimeData(mime);
    widget()->setFocus();
    widget()->paste();
    EXPECT_EQ(plain().size(), 500);
    EXPECT_EQ(edit.cursorPosition(), 500);
    EXPECT_FALSE(widget()->toHtml().contains(QLatin1String("font-weight:600")));
    // The paste and the cut both reach the owner.
    EXPECT_EQ(sink.changes, 2);

    auto* image = new QMimeData();
    image->setImageData(QImage(4, 4, QImage::Format_ARGB32));
    QApplication::clipboard()->setMimeData(image);
    widget()->paste();
    EXPECT_EQ(plain().size(), 500);
}

// The chat input's limit cuts only what is past it: smileys before the cut stay pictures and
// are sent as their codes, and a character in two UTF-16 units is never halved.
TEST_F(RichEditTest, TheLimitKeepsSmileysAndWholeCharacters) {
    edit.setReadOnly(false);
    widget()->setFocus();
    edit.setLimit(5);
    QTest::keyClicks(widget(), QStringLiteral("ab"));
    edit.insertIconAt(edit.cursorPosition(), CStringUtf8(":)"));
    QTest::keyClicks(widget(), QStringLiteral("cdef"));
    EXPECT_EQ(edit.textWithCodes(), CStringUtf8("ab:)cd"));
    EXPECT_EQ(edit.textLength(), 5);
    EXPECT_EQ(edit.cursorPosition(), 5);

    edit.clearDocument();
    edit.setLimit(3);
    // "ab" and a grinning face, U+1F600: four UTF-16 units.
    QApplication::clipboard()->setText(QString::fromUtf8("ab\xF0\x9F\x98\x80"));
    widget()->paste();
    EXPECT_EQ(plain(), QStringLiteral("ab"));
    EXPECT_EQ(edit.cursorPosition(), 2);
}

TEST_F(RichEditTest, SettersRaiseNoEventAndTypingRaisesOne) {
    edit.setPlainText(CStringUtf8("a"));
    edit.appendText(CStringUtf8("b"));
    edit.appendHtml(CStringUtf8("<i>c</i>"));
    edit.appendIcon(CStringUtf8(":)"));
    edit.insertText(CStringUtf8("d"));
    edit.insertTextAt(0, CStringUtf8("e"));
    edit.setBold(true);
    edit.selectAll();
    edit.clearSelection();
    edit.setText(CStringUtf8("plain"));
    edit.setHtml(CStringUtf8("<p>html</p>"));
    edit.clearDocument();
    EXPECT_EQ(sink.changes, 0);
    edit.setReadOnly(false);  // a text browser starts read-only
    QTest::keyClick(widget(), Qt::Key_X);
    EXPECT_EQ(sink.changes, 1);
    // Return stays with the parent window unless the edit allows it.
    QTest::keyClick(widget(), Qt::Key_Return);
    EXPECT_EQ(plain(), QStringLiteral("x"));
    edit.setEnterAllowed(true);
    QTest::keyClick(widget(), Qt::Key_Return);
    EXPECT_EQ(plain(), QStringLiteral("x\n"));
}

TEST_F(RichEditTest, RecreationKeepsTextIconsFlagsAndTheSelection) {
    edit.appendTextWithIcons(CStringUtf8("hello :) world"));
    edit.setReadOnly(true);
    edit.setSelection(1, 4);
    edit.controlWindow()->show(false);
    edit.createControl(form.formWindow(), CPosition(10, 10, 280, 180), CStringUtf8(),
                       CFontInfo("Arial", 9.0), 0, 42);
    ASSERT_TRUE(edit.isCreated());
    EXPECT_EQ(edit.textWithCodes(), CStringUtf8("ell"));
    EXPECT_EQ(edit.selection(), std::make_pair(1, 3));
    edit.clearSelection();
    EXPECT_EQ(edit.textWithCodes(), CStringUtf8("hello :) world"));
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_TRUE(edit.isHidden());
    EXPECT_EQ(edit.controlId(), 42);
    EXPECT_EQ(sink.changes, 0);
}

// A resize rebuilds the window and re-creates its edits: text the player has selected keeps
// its colour.
TEST_F(RichEditTest, RecreationLeavesTheColoursOfASelectionAlone) {
    edit.setTextColor(0xFF0000FF);
    edit.appendText(CStringUtf8("red"));
    edit.setTextColor(0xFF00FF00);
    edit.appendText(CStringUtf8(" green"));
    edit.setSelection(1, 6);
    CFontInfo font("Arial", 9.0);
    font.setColor(0xFF112233);
    edit.createControl(form.formWindow(), CPosition(10, 10, 280, 180), CStringUtf8(), font, 0, 42);
    ASSERT_TRUE(edit.isCreated());
    EXPECT_EQ(edit.selection(), std::make_pair(1, 5));
    const auto colourAt = [this](int position) {
        QTextCursor cursor(widget()->document());
        cursor.setPosition(position);
        return wordFromColor(cursor.charFormat().foreground().color());
    };
    EXPECT_EQ(colourAt(2), 0xFF0000FFu);
    EXPECT_EQ(colourAt(6), 0xFF00FF00u);
}

// A chat pane: lines come one at a time. At the end the view follows them; scrolled back it
// stays where the reader is, whatever the document margin.
TEST_F(RichEditTest, AppendedLinesFollowTheEndOrKeepTheReadersPlace) {
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    QScrollBar* bar = widget()->verticalScrollBar();
    for (const double margin : {4.0, 0.0}) {
        edit.clearDocument();
        edit.setDocumentMargin(margin);
        for (int i = 0; i < 30; ++i) {
            edit.appendText(CStringUtf8(i == 0 ? "line" : "\nline"));
            ASSERT_TRUE(edit.isScrolledToBottom()) << "margin " << margin << ", line " << i;
        }
        ASSERT_GT(bar->maximum(), 100);
        EXPECT_EQ(bar->value(), bar->maximum());
        bar->setValue(50);
        edit.appendText(CStringUtf8("\nnew"));
        edit.appendIcon(CStringUtf8(":)"));
        // The chat writer sets the font around each line.
        edit.setFont(CFontInfo("Arial", 9.0));
        EXPECT_EQ(bar->value(), 50) << "margin " << margin;
        EXPECT_FALSE(edit.isScrolledToBottom());
    }
    // The bar switched off still scrolls to the very end, and the selection stays.
    edit.setVerticalScrollBarVisible(false);
    edit.setSelection(2, 4);
    edit.scrollToBottom();
    EXPECT_TRUE(edit.isScrolledToBottom());
    EXPECT_EQ(edit.selection(), std::make_pair(2, 2));
}

// A chat history read line by line: every stop, from the end, the arrows, the wheel, a drag
// or a place put back, has a line starting at the view's top edge, and a step moves one line.
// Lines differ in height (a picture, a wrapped line).
TEST_F(RichEditTest, AHistoryScrolledByLinesStopsOnlyWhereALineStarts) {
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    edit.setScrollsByLines(true);
    edit.setDocumentMargin(0);
    for (int i = 0; i < 40; ++i) {
        edit.appendText(CStringUtf8(i == 0 ? "line" : "\nline"));
        if (i % 7 == 3)
            edit.appendIcon(CStringUtf8(":)"));
        if (i == 20)
            edit.appendText(CStringUtf8(std::string(200, 'w').c_str()));
    }
    edit.scrollToBottom();
    QScrollBar* bar = widget()->verticalScrollBar();
    const std::vector<int> tops = widget()->lineTops();
    ASSERT_GT(tops.size(), 40u);
    const auto indexOf = [&tops](int value) {
        const auto it = std::find(tops.begin(), tops.end(), value);
        return it == tops.end() ? -1 : static_cast<int>(it - tops.begin());
    };
    // The end: the last lines whole, the top one too.
    ASSERT_TRUE(edit.isScrolledToBottom());
    ASSERT_GE(indexOf(bar->value()), 0) << bar->value();
    const int textHeight = static_cast<int>(widget()->document()->size().height());
    EXPECT_GE(bar->value() + widget()->viewport()->height(), textHeight);

    for (const auto& [action, step] : {std::pair{QAbstractSlider::SliderSingleStepSub, -1},
                                       std::pair{QAbstractSlider::SliderSingleStepSub, -1},
                                       std::pair{QAbstractSlider::SliderSingleStepAdd, 1}}) {
        const int before = indexOf(bar->value());
        bar->triggerAction(action);
        EXPECT_EQ(indexOf(bar->value()), before + step) << bar->value();
    }
    // The wheel, both ways: whole lines, and it moves.
    for (const int delta : {120, 120, -120}) {
        const int before = bar->value();
        QWheelEvent event(QPointF(50, 50), widget()->viewport()->mapToGlobal(QPoint(50, 50)),
                          QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget()->viewport(), &event);
        EXPECT_GE(indexOf(bar->value()), 0) << delta << ": " << bar->value();
        EXPECT_EQ(bar->value() < before, delta > 0) << delta;
    }
    // A drag half-way into a line, and a place put back inside one.
    const int middle = (tops[10] + tops[11]) / 2 + 1;
    bar->setSliderPosition(middle);
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_GE(indexOf(bar->value()), 0) << bar->value();
    bar->setValue(tops[5] + 1);
    EXPECT_EQ(bar->value(), tops[5]);
    // A line more at the end follows it, the top line whole.
    edit.appendText(CStringUtf8("\nlast"));
    edit.scrollToBottom();
    EXPECT_TRUE(edit.isScrolledToBottom());
    EXPECT_GE(indexOf(bar->value()), 0) << bar->value();
}

// A resize rebuilds the chat at another size: read at its end, it is at the new end and
// follows the next line; scrolled back, it keeps the reader's place.
TEST_F(RichEditTest, RecreationAtAnotherSizeKeepsTheChatAtItsEnd) {
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    for (int i = 0; i < 30; ++i) {
        edit.appendText(CStringUtf8(i == 0 ? "line" : "\nline"));
    }
    ASSERT_TRUE(edit.isScrolledToBottom());
    for (const int height : {40, 120, 60}) {
        edit.createControl(form.formWindow(), CPosition(10, 10, 280, height), CStringUtf8(),
                           CFontInfo("Arial", 9.0), 0, 42);
        EXPECT_TRUE(edit.isScrolledToBottom()) << height;
        edit.appendText(CStringUtf8("\nnext"));
        EXPECT_TRUE(edit.isScrolledToBottom()) << height;
    }
    widget()->verticalScrollBar()->setValue(50);
    edit.createControl(form.formWindow(), CPosition(10, 10, 280, 50), CStringUtf8(),
                       CFontInfo("Arial", 9.0), 0, 42);
    EXPECT_EQ(widget()->verticalScrollBar()->value(), 50);
}

// The table's chat input: a skin picture and text margins. The picture fills the whole box,
// margins included, not only the inset part the text is drawn in.
TEST_F(RichEditTest, TheSkinPictureFillsTheBoxAcrossItsTextMargins) {
    form.setBackgroundImage(CImage(300, 200, 0xFF305030));
    edit.images().split(CImage(280, 180, 0xFF4060A0), 1, 1);
    edit.controlWindow()->setTextMargins(CMargins{6, 4, 6, 3});
    for (const bool enabled : {true, false}) {
        edit.setEnabled(enabled);
        CImage shot;
        ASSERT_TRUE(form.formWindow()->renderTo(shot, CPoint(0, 0)));
        const QImage image = shot.pixmap().toImage();
        // Disabled, the picture lies at 144/255 over the form's background.
        const QColor picture = colorFromWord(0xFF4060A0);
        const QColor under = colorFromWord(0xFF305030);
        const double a = enabled ? 1.0 : 144.0 / 255.0;
        const QColor expected(qRound(picture.red() * a + under.red() * (1 - a)),
                              qRound(picture.green() * a + under.green() * (1 - a)),
                              qRound(picture.blue() * a + under.blue() * (1 - a)));
        for (const QPoint at : {QPoint(11, 11), QPoint(288, 11), QPoint(11, 188), QPoint(288, 188),
                                QPoint(150, 100)}) {
            const QColor got = image.pixelColor(at);
            EXPECT_LE(std::abs(got.red() - expected.red()) +
                          std::abs(got.green() - expected.green()) +
                          std::abs(got.blue() - expected.blue()),
                      3)
                << "enabled " << enabled << " at " << at.x() << "," << at.y() << ": "
                << got.name().toStdString() << " not " << expected.name().toStdString();
        }
    }
}

TEST_F(RichEditTest, LinksGoToTheOwnerFirstThenTheBrowser) {
    std::vector<QUrl> opened;
    setExternalLinkHandler([&opened](const QUrl& url) { opened.push_back(url); });
    widget()->onAnchorClicked(QUrl(QStringLiteral("https://example.com/a")));
    sink.handleLinks = true;
    widget()->onAnchorClicked(QUrl(QStringLiteral("https://example.com/b")));
    setExternalLinkHandler(nullptr);
    ASSERT_EQ(sink.links.size(), 2u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.com/a")));
}

TEST_F(RichEditTest, ShadingAlternatesAndColoursComeFromTheSet) {
    edit.setOddParagraphColor(0xFF0000FF);
    edit.setEvenParagraphColor(0xFF00FF00);
    std::vector<ColorWord> shades;
    for (int i = 0; i < 3; ++i) {
        edit.appendText(CStringUtf8(i == 0 ? "p" : "\np"));
        edit.shadeParagraph();
        shades.push_back(wordFromColor(widget()->textCursor().blockFormat().background().color()));
    }
    EXPECT_EQ(shades, (std::vector<ColorWord>{0xFF0000FF, 0xFF00FF00, 0xFF0000FF}));
    edit.appendColor(0xFF112233);
    EXPECT_EQ(edit.colorAt(5), 0u);
    const ColorWord before = edit.textColor();
    edit.useColor(5);
    EXPECT_EQ(edit.textColor(), before);
    edit.useColor(0);
    EXPECT_EQ(edit.textColor(), 0xFF112233u);
    EXPECT_EQ(IRichEdit::create(1, nullptr), nullptr);
}

// A right click never opens Qt's own menu, whose texts are not the program's: without a custom
// menu there is none, with one the request goes to the owner, also after a re-creation.
TEST_F(RichEditTest, RightClicksOpenNoQtMenuAndReachTheOwnerWhenAsked) {
    edit.setPlainText(CStringUtf8("some chat"));
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    bool qtMenu = false;
    const auto rightClick = [&] {
        qtMenu = false;
        QWidget* viewport = widget()->viewport();
        const QPoint at(5, 6);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // Qt's menu pops up at once: note it and close it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            qtMenu = true;
            popup->close();
        }
    };
    rightClick();
    EXPECT_FALSE(qtMenu);
    EXPECT_TRUE(sink.menus.empty());

    edit.setCustomContextMenu(true);
    edit.createControl(form.formWindow(), CPosition(10, 10, 280, 180), CStringUtf8(),
                       CFontInfo("Arial", 9.0), 0, 42);
    rightClick();
    EXPECT_FALSE(qtMenu);
    ASSERT_EQ(sink.menus.size(), 1u);
    EXPECT_EQ(sink.menus[0].x, 5);

    edit.setCustomContextMenu(false);
    rightClick();
    EXPECT_FALSE(qtMenu);
    EXPECT_EQ(sink.menus.size(), 1u);
}

}  // namespace vztest::richedit
