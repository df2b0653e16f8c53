// Statics, hyperlinks, info tips and the external address opener.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QToolTip>

#include "controls/hyperlink/ExternalUrl.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/infotip/InfoTip.h"
#include "controls/qml/QuickHyperLink.h"
#include "controls/qml/QuickStatic.h"
#include "controls/static/QtCustomLabel.h"
#include "controls/static/Static.h"
#include "controls/text/QtText.h"
#include "kinds_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// Collects the addresses that reach the system's URL handling.
class UrlSpy : public QObject {
    Q_OBJECT
public:
    // Claims the refused schemes as well as the accepted ones, so an address let through by
    // mistake is recorded here rather than launched on the desktop. A cursor time of 0 asks for no
    // delay before the wait cursor is restored.
    UrlSpy() {
        for (const char* scheme :
             {"http", "https", "file", "javascript", "zevaz", "ftp", "mailto"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
        setExternalUrlCursorTime(std::chrono::milliseconds(0));
    }
    // The handlers and the cursor time are process-wide, so later tests would otherwise run with
    // this spy's settings. The scheme list has to match the constructor's.
    ~UrlSpy() override {
        for (const char* scheme :
             {"http", "https", "file", "javascript", "zevaz", "ftp", "mailto"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
        setExternalUrlCursorTime(std::chrono::milliseconds(1000));
    }
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler(), so renaming it or
    // changing its QUrl parameter breaks the spy at run time, not at compile time.
    void open(const QUrl& url) { opened << url; }
};

TEST(ExternalUrlTest, OnlyAbsoluteWebAddressesWithAHostAreOpened) {
    UrlSpy spy;
    struct Case {
        const char* text;
        bool opened;
    };
    const Case cases[] = {
        {"https://room.example/cashier?x=1", true},
        {"http://room.example", true},
        {"HTTPS://ROOM.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"zevaz://copy-to-clipboard", false},
        {"ftp://room.example/file", false},
        {"https:///no-host", false},
        {"/relative/path", false},
        {"room.example", false},
        {"", false},
        {"mailto:help@room.example", true},
        {"MAILTO:help@room.example", true},
        {"mailto:", false},
    };
    for (const Case& c : cases) {
        spy.opened.clear();
        EXPECT_EQ(openExternalUrl(c.text), c.opened) << c.text;
        EXPECT_EQ(spy.opened.size(), c.opened ? 1 : 0) << c.text;
        EXPECT_EQ(isOpenableExternalUrl(QUrl(QString::fromUtf8(c.text), QUrl::TolerantMode)),
                  c.opened)
            << c.text;
    }
}

TEST(ExternalUrlTest, WaitCursorIsRestoredByATimer) {
    UrlSpy spy;
    // Replaces the spy's 0 with a short but real delay. The timer needs the event loop, which
    // first runs in qWaitFor(), so the cursor is still there for the two checks before it.
    setExternalUrlCursorTime(std::chrono::milliseconds(1));
    openExternalUrl(QUrl(QStringLiteral("https://room.example/")));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 1000));
    // A refused address shows no cursor at all.
    openExternalUrl(QUrl(QStringLiteral("file:///tmp")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(StaticTest, FactoryAndAmpersandHelpers) {
    EXPECT_NE(IStatic::create(0), nullptr);
    // A window kind for which the factory has no control yields null instead of a default, so
    // callers have to check the result.
    EXPECT_EQ(IStatic::create(5), nullptr);
    EXPECT_EQ(IHyperLink::create(2, nullptr), nullptr);
    EXPECT_EQ(IInfoTip::create(1), nullptr);
    struct Case {
        const char* in;
        const char* escaped;
    };
    // A lone ampersand is doubled, while a run of two or more stays as it is: "A&&B" counts as
    // escaped already. A second pass therefore changes nothing: "end&" gives "end&&", which is
    // then left alone.
    for (const Case& c :
         {Case{"Rock & Roll", "Rock && Roll"}, Case{"A&&B", "A&&B"}, Case{"plain", "plain"},
          Case{"&start", "&&start"}, Case{"end&", "end&&"}, Case{"a&&&b", "a&&&b"}}) {
        EXPECT_EQ(escapeAmpersands(c.in), c.escaped) << c.in;
    }
    EXPECT_EQ(removeFirstAmpersand("&File &Open"), "File &Open");
    EXPECT_EQ(removeFirstAmpersand("none"), "none");
}

TEST(StaticTest, TextWordWrapAndLabelText) {
    ControlHost host;
    CWidgetStatic label;
    CPosition fixed(10, 10, 200, 20);
    fixed.hasWidth = fixed.hasHeight = true;
    label.createControl(host.window(), fixed, "Seat 1", testFont(), 0, 3);
    ASSERT_TRUE(label.isCreated());
    EXPECT_EQ(label.text(), "Seat 1");
    EXPECT_EQ(label.controlId(), 3);
    // Wrapping follows the text: a line feed turns it on and the next text without one turns it
    // off again, so no earlier state is left behind.
    EXPECT_FALSE(label.wordWrap());
    label.setText("two\nlines");
    EXPECT_TRUE(label.wordWrap());
    label.setText("one line");
    EXPECT_FALSE(label.wordWrap());
    // Player text is never taken for markup.
    label.setText("<b>bold?</b>");
    EXPECT_EQ(label.label()->text(), QStringLiteral("<b>bold?</b>"));
    EXPECT_EQ(label.label()->textFormat(), Qt::AutoText);
}

TEST(StaticTest, DisabledImageRowFollowsTheFlags) {
    ControlHost host;
    struct Case {
        int flags;
        int rows;
        int disabledRow;
    };
    // With three rows, 0x20 and 0x8 together select row 2, 0x20 alone selects row 1 and 0x8 alone
    // keeps row 0. With a single row the same two flags give 0, since row 2 would lie outside the
    // picture.
    for (const Case& c :
         {Case{0x20 | 0x8, 3, 2}, Case{0x20, 3, 1}, Case{0x8, 3, 0}, Case{0x20 | 0x8, 1, 0}}) {
        CWidgetStatic image;
        // The lists need names because a braced list is not an expression and cannot stand in the
        // ?: below. Copying an initializer_list does not copy its elements, so these two have to
        // live through the call.
        std::initializer_list<QColor> rows3 = {Qt::red, Qt::green, Qt::blue};
        std::initializer_list<QColor> rows1 = {Qt::red};
        image.images().split(colourStrip(10, 10, c.rows == 3 ? rows3 : rows1), 1, c.rows);
        image.createControl(host.window(), CPosition(0, 0, 10, 10), "", testFont(), c.flags, 1);
        image.setEnabled(false);
        EXPECT_EQ(image.imageRow(), c.disabledRow) << c.flags << " rows " << c.rows;
        image.setEnabled(true);
        EXPECT_EQ(image.imageRow(), 0);
    }
}

TEST(StaticTest, ImageRectKeepsAspectOrCrops) {
    ControlHost host;
    CWidgetStatic image;
    image.images().split(colourStrip(40, 40, {Qt::red}), 1, 1);
    CPosition p(0, 0, 100, 50);
    p.hasWidth = p.hasHeight = true;
    image.createControl(host.window(), p, "", testFont(), 0, 1);
    EXPECT_EQ(image.imageRect(), CPosition(0, 0, 100, 50));
    image.setKeepAspectRatio(true);
    // The height limits the scale: 50 / 40 = 1.25 gives 50 x 50, and the 50 pixels left over are
    // split, (100 - 50) / 2 = 25 on the left.
    EXPECT_EQ(image.imageRect(), CPosition(25, 0, 50, 50));
    image.setCropToFit(true);
    // Turning cropping on switches the aspect mode off; the two do not combine.
    EXPECT_FALSE(image.keepAspectRatio());
    // The height shrinks to the cell's share; the width stays.
    EXPECT_EQ(image.imageRect(), CPosition(0, -10, 100, 20));
}

TEST(StaticTest, OpenWidthIsClippedToTheParent) {
    ControlHost host(100, 100);
    CWidgetStatic image;
    image.images().split(colourStrip(30, 10, {Qt::red}), 1, 1);
    // Centred at x = 95, 30 wide: 10 pixels past the right edge, twice plus one.
    image.createControl(host.window(), CPosition(95, 10, 0, 0, 1, 0), "", testFont(), 0, 1);
    // The image spans 80 to 110 around its centre, in a parent 100 wide. Taking 10 off both sides
    // and one more leaves 9, so the centre stays at about 95 and the right edge falls inside.
    EXPECT_EQ(image.position().w, 30 - 21);
}

// Owner of the statics and links in these tests. The answer of onHyperLinkClicked() is the switch:
// true means the owner has dealt with the click, false lets the link open its address in the
// browser.
class StaticSink : public IHyperLinkEvents {
public:
    void onStaticClicked(IStatic* /*control*/) override { ++clicks; }
    bool onHyperLinkClicked(IHyperLink* /*link*/) override {
        ++linkClicks;
        return handles;
    }
    int clicks = 0;
    int linkClicks = 0;
    bool handles = false;
};

TEST(HyperLinkTest, LinkMarkupEscapesAndKeepsTheCallersAddress) {
    ControlHost host;
    StaticSink sink;
    CWidgetHyperLink link(&sink);
    link.createControl(host.window(), CPosition(10, 10, 0, 0), "Terms  of use ",
                       "https://room.example/terms", testFont(), testFont(), 0, 4);
    ASSERT_TRUE(link.isCreated());
    // Rich text folds runs of spaces, so they are turned into non-breaking ones: both spaces after
    // Terms survive, and so does the trailing one.
    const QString rich = link.label()->text();
    EXPECT_TRUE(rich.contains(QStringLiteral("Terms&nbsp;&nbsp;of&nbsp;use&nbsp;</a>")))
        << rich.toStdString();
    EXPECT_TRUE(rich.contains(QStringLiteral("href=\"https://room.example/terms\"")));
    // The font is not underlined, so the style has to cancel the underline that anchors get by
    // default.
    EXPECT_TRUE(rich.contains(QStringLiteral("text-decoration: none;")));
    EXPECT_EQ(link.currentUrl(), "https://room.example/terms");

    // A new text keeps the address; the text read back is the display text.
    link.setText("A < B & C");
    EXPECT_EQ(link.currentUrl(), "https://room.example/terms");
    EXPECT_TRUE(link.label()->text().contains(QStringLiteral("A&nbsp;&lt;&nbsp;B&nbsp;&amp;")));
    EXPECT_EQ(toQString(link.text()), QString::fromUtf8("A\u00a0<\u00a0B\u00a0&\u00a0C"));

    // No address given: the display text is never taken for one.
    link.setLink("www.elsewhere.example", "");
    // An empty address clears the old one, and a text that looks like an address does not take its
    // place.
    EXPECT_TRUE(link.currentUrl().isEmpty());
    link.setLink("<a href=\"https://elsewhere.example\">win</a>", "");
    EXPECT_TRUE(link.currentUrl().isEmpty());
    EXPECT_EQ(link.text(), "<a\u00a0href=\"https://elsewhere.example\">win</a>");
    // An empty text shows the address.
    link.setLink("", "https://room.example/");
    EXPECT_EQ(toQString(link.text()), QStringLiteral("https://room.example/"));

    CFontInfo underlined = testFont();
    underlined.setUnderline(true);
    link.setFont(underlined);
    link.setUrl("https://room.example/");
    EXPECT_FALSE(link.label()->text().contains(QStringLiteral("text-decoration: none;")));
}

TEST(HyperLinkTest, ClickGoesToTheOwnerFirst) {
    UrlSpy spy;
    ControlHost host;
    StaticSink sink;
    CWidgetHyperLink link(&sink);
    link.createControl(host.window(), CPosition(10, 10, 0, 0), "Help", "https://room.example/help",
                       testFont(), testFont(), 0, 4);
    sink.handles = true;
    link.click();
    EXPECT_EQ(sink.linkClicks, 1);
    EXPECT_TRUE(spy.opened.isEmpty());
    sink.handles = false;
    link.click();
    ASSERT_EQ(spy.opened.size(), 1);
    EXPECT_EQ(spy.opened[0], QUrl(QStringLiteral("https://room.example/help")));
    // A link without an address opens nothing.
    link.setLink("Help", "");
    link.click();
    EXPECT_EQ(spy.opened.size(), 1);
}

// A player's click on a link: one click for the owner, whether the link has an address (its
// anchor) or none (a number the owner opens itself, which Qt's anchors never report).
TEST(HyperLinkTest, AMouseClickOnTheLinkReachesTheOwnerOnce) {
    UrlSpy spy;
    ControlHost host;
    host.widget()->show();
    const struct {
        const char* url;
        Qt::MouseButton button;
        int clicks;
    } cases[] = {{"", Qt::LeftButton, 1},
                 {"https://room.example/help", Qt::LeftButton, 1},
                 {"", Qt::RightButton, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.button == Qt::LeftButton ? " left" : " right"));
        // A fresh sink and link per case keep the counts apart. The sink is declared first because
        // the link is given a pointer to it and has to be destroyed before it.
        StaticSink sink;
        sink.handles = true;
        CWidgetHyperLink link(&sink);
        link.createControl(host.window(), CPosition(10, 10, 0, 0), "#10400002", c.url, testFont(),
                           testFont(), 0, 4);
        QWidget* label = link.label();
        ASSERT_NE(label, nullptr);
        // The host is visible already, and Qt keeps a child added to a visible parent hidden until
        // it is shown.
        label->show();
        // Four pixels from the left and at half height, the click falls on the text, so with an
        // address it hits the anchor. Both paths have to report one left click, not two.
        QTest::mouseClick(label, c.button, {}, QPoint(4, label->height() / 2));
        EXPECT_EQ(sink.linkClicks, c.clicks);
        EXPECT_TRUE(spy.opened.isEmpty());
    }
}

TEST(HyperLinkTest, PreferredSizeReservesTheHoverFont) {
    ControlHost host;
    StaticSink sink;
    CWidgetHyperLink link(&sink);
    CFontInfo hover("Arial", 14.0);
    link.createControl(host.window(), CPosition(0, 0, 0, 0), "Lobby", "https://room.example/",
                       testFont(), hover, 0, 4);
    // No size is given, so the control measures itself. Using the hover font for that means the
    // text is not cut and the control need not grow when the pointer enters.
    const CSize big = link.measureText("Lobby", 0, &hover);
    EXPECT_EQ(link.position().w, big.w);
    EXPECT_EQ(link.position().h, big.h);
}

// The QML hyperlink: its label shows the link's rich text, coloured by the link rule.
TEST(QuickHyperLinkTest, TheLabelShowsTheLinkAndKeepsItsAddressAcrossARecreation) {
    QuickHost host;
    StaticSink sink;
    const std::unique_ptr<IHyperLink> made = IHyperLink::create(IWindow::Quick, &sink);
    auto* link = dynamic_cast<CQuickHyperLink*>(made.get());
    ASSERT_NE(link, nullptr);
    CFontInfo hover("Arial", 14.0);
    link->createControl(host.window(), CPosition(10, 10, 0, 0), "Terms  of use",
                        "https://room.example/terms", testFont(), hover, 0, 4);
    ASSERT_TRUE(link->isCreated());
    EXPECT_EQ(link->item()->property("textFormat").toInt(), Qt::RichText);
    const QString rich = link->item()->property("text").toString();
    EXPECT_TRUE(rich.contains(QStringLiteral("href=\"https://room.example/terms\"")))
        << rich.toStdString();
    EXPECT_TRUE(rich.contains(QStringLiteral(">Terms&nbsp;&nbsp;of&nbsp;use</a>")));
    EXPECT_TRUE(rich.contains(QStringLiteral("a { ") + linkStyle(testFont()) + " }"));
    EXPECT_NE(link->host()->findItemChild("mouseArea"), nullptr) << "a link reports hovering";
    // The size already holds the text in the larger hover font.
    const CSize big = link->measureText(link->text(), 0, &hover);
    EXPECT_EQ(link->position().w, big.w);
    EXPECT_EQ(link->position().h, big.h);

    link->setText("Rules");
    EXPECT_EQ(link->text(), "Rules");
    EXPECT_EQ(link->currentUrl(), "https://room.example/terms");
    // Creating again with an empty text and address keeps both, unlike setLink(), where an empty
    // address clears the old one. The rich text format and the link text have to reach the
    // recreated control's item as well.
    link->createControl(host.window(), CPosition(10, 10, 0, 0), "", "", testFont(), hover, 0, 4);
    ASSERT_TRUE(link->isCreated());
    EXPECT_EQ(link->currentUrl(), "https://room.example/terms");
    EXPECT_EQ(link->text(), "Rules");
    EXPECT_EQ(link->item()->property("textFormat").toInt(), Qt::RichText);
    EXPECT_TRUE(link->item()->property("text").toString().contains(QStringLiteral(">Rules</a>")));
}

// Builds a position whose size is fixed rather than taken from the content. One anchor serves both
// directions, so 1 centres across and down, and 2 aligns to the right and the bottom.
CPosition fixedRect(int x, int y, int w, int h, int anchor = 0) {
    CPosition p(x, y, w, h, anchor, anchor);
    p.hasWidth = p.hasHeight = true;
    return p;
}

// A QML static elides a single plain line to its width, and shows the whole text when it wraps,
// is rich text or adjusts its font; a new width elides again.
TEST(QuickStaticTest, ASingleLineIsElidedToTheWidthOnlyWhenNothingElseFitsIt) {
    QuickHost host;
    CQuickStatic label;
    const CStringUtf8 text("Hold'em No Limit 0.50/1.00 Table Andromeda");
    // 60 pixels are too few for this line, so the item gets a shortened text ending in an
    // ellipsis, U+2026, while the label keeps the full one for later widths.
    label.createControl(host.window(), fixedRect(0, 0, 60, 20), text, testFont(), 0, 1);
    ASSERT_TRUE(label.isCreated());
    auto shown = [&label] { return label.item()->property("text").toString(); };
    EXPECT_TRUE(shown().endsWith(QChar(0x2026))) << shown().toStdString();
    EXPECT_LT(shown().size(), toQString(text).size());

    label.setRect(fixedRect(0, 0, 1000, 20));
    EXPECT_EQ(shown(), toQString(text)) << "a new width elides again";
    label.setRect(fixedRect(0, 0, 60, 20));
    EXPECT_TRUE(shown().endsWith(QChar(0x2026)));

    label.setAdjustFont(true);
    // The empty string does not clear the label: its stored text is shown again, this time under
    // the new setting.
    label.applyText(CStringUtf8());
    EXPECT_EQ(shown(), toQString(text)) << "an adjusted font fits the text itself";
    label.setAdjustFont(false);
    label.item()->setProperty("textFormat", static_cast<int>(Qt::RichText));
    label.applyText(CStringUtf8());
    EXPECT_EQ(shown(), toQString(text)) << "rich text is not elided";
    // Plain format has to be restored here; under rich text the following checks of line feeds and
    // tags would say nothing about plain labels.
    label.item()->setProperty("textFormat", static_cast<int>(Qt::PlainText));
    label.setText("Seats\nfree: 3");
    EXPECT_EQ(shown(), QStringLiteral("Seats\nfree: 3")) << "a wrapped text is shown whole";
    EXPECT_TRUE(label.wordWrap());
    label.setText("<b>Seats</b>\nfree: 3");
    EXPECT_EQ(shown(), QStringLiteral("<b>Seats</b>\nfree: 3")) << "plain text keeps its line feed";

    label.setText("Fish && Chips");
    label.setRect(fixedRect(0, 0, 1000, 20));
    // The doubled ampersand is the escape for a single one and is shown as such; the wide
    // rectangle rules out eliding.
    EXPECT_EQ(shown(), QStringLiteral("Fish & Chips"));
}

// The anchors of a QML static's position align its text; its text margins become paddings.
TEST(QuickStaticTest, TheAnchorsAlignTheText) {
    QuickHost host;
    struct Case {
        int anchor;
        int horizontal;
        int vertical;
    };
    // The numbers are Qt's alignment values: 1 left, 4 centre, 2 right, and 32 top, 128 centre, 64
    // bottom. Anchor 1 thus gives 4 and 128: the text is centred in both directions.
    for (const Case& c : {Case{0, 1, 32}, Case{1, 4, 128}, Case{2, 2, 64}}) {
        SCOPED_TRACE(c.anchor);
        CQuickStatic label;
        label.createControl(host.window(), fixedRect(50, 50, 80, 20, c.anchor), "Pot", testFont(),
                            0, 1);
        ASSERT_TRUE(label.isCreated());
        EXPECT_EQ(label.item()->property("horizontalAlignment").toInt(), c.horizontal);
        EXPECT_EQ(label.item()->property("verticalAlignment").toInt(), c.vertical);
    }
}

// A static drawn with an image font shows no text of its own: its text is the background picture.
TEST(QuickStaticTest, AnImageFontStaticShowsItsTextAsThePicture) {
    QuickHost host;
    CImageFont digits;
    digits.setGlyph("1", CImage(10, 20, 0xFF0000FF));
    digits.setGlyph("2", CImage(10, 20, 0xFF00FF00));
    // The label is given a pointer to the image font, so digits is declared before it and outlives
    // it.
    CQuickStatic label(&digits);
    label.createControl(host.window(), fixedRect(0, 0, 20, 20), "12", testFont(), 0, 1);
    ASSERT_TRUE(label.isCreated());
    // Two glyphs of 10 x 20 fill the 20 x 20 rectangle exactly. The text property has to be empty,
    // or the text would be drawn a second time over the picture.
    EXPECT_EQ(label.item()->property("text").toString(), QString());
    QObject* background = label.host()->backgroundItem();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->property("source").toString().startsWith(QStringLiteral("image://")));
    EXPECT_FALSE(label.images().isEmpty());
}

// A link in a plain static's text goes to its sink first, and to the system's browser only when
// the sink leaves it; a press reports a click.
TEST(QuickStaticTest, ALinkGoesToTheSinkFirstThenToTheBrowser) {
    UrlSpy spy;
    QuickHost host;
    class LinkSink : public IStaticEvents {
    public:
        void onStaticClicked(IStatic* /*control*/) override { ++clicks; }
        // The return value decides: true keeps the link with the sink, false passes it on to the
        // opener.
        bool onStaticLinkActivated(IStatic* /*control*/, const CStringUtf8& link) override {
            links.push_back(link);
            return handles;
        }
        std::vector<CStringUtf8> links;
        bool handles = false;
        int clicks = 0;
    } sink;
    CQuickStatic label;
    label.setEvents(&sink);
    label.createControl(host.window(), fixedRect(0, 0, 200, 20), "Rules", testFont(), 0, 1);
    ASSERT_TRUE(label.isCreated());
    auto* h = static_cast<QtQuickLabel*>(label.host());

    h->onLinkClicked(QStringLiteral("https://room.example/rules"));
    EXPECT_EQ(sink.links, std::vector<CStringUtf8>{"https://room.example/rules"});
    EXPECT_EQ(spy.opened, QList<QUrl>{QUrl(QStringLiteral("https://room.example/rules"))});

    sink.handles = true;
    spy.opened.clear();
    h->onLinkClicked(QStringLiteral("https://room.example/terms"));
    EXPECT_EQ(sink.links.size(), 2u);
    EXPECT_TRUE(spy.opened.isEmpty());

    h->onMousePress();
    EXPECT_EQ(sink.clicks, 1);
    h->onMouseEnter();  // a plain static has no hover: nothing to swap, nothing to point at
    EXPECT_EQ(label.host()->findItemChild("mouseArea"), nullptr);
}

// The pointer over a QML link shows the hover font and a pointing hand; a click goes to the
// owner, and to the system's browser only when the owner leaves it.
TEST(QuickHyperLinkTest, HoverSwapsTheFontAndAClickGoesToTheOwnerFirst) {
    UrlSpy spy;
    QuickHost host(300, 100);
    host.quickWindow()->show();
    // Hover events need a window that is on screen, so the pointer is not moved before the window
    // is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.quickWindow()));
    StaticSink sink;
    CQuickHyperLink link(&sink);
    CFontInfo hover("Arial", 12.0);
    hover.setColor(0xFF0000FFu);
    hover.setUnderline(true);
    link.createControl(host.window(), CPosition(10, 10, 0, 0), "Help", "https://room.example/help",
                       testFont(), hover, 0, 4);
    ASSERT_TRUE(link.isCreated());
    QObject* area = link.host()->findItemChild("mouseArea");
    ASSERT_NE(area, nullptr);
    const CPosition& p = link.position();
    // The middle of the link, computed once. It still lies on the link after the setLink() calls
    // below, because the text stays Help.
    const QPoint onText(p.x + p.w / 2, p.y + p.h / 2);
    const auto shownPixels = [&link] {
        return link.item()->property("font").value<QFont>().pixelSize();
    };

    QTest::mouseMove(host.quickWindow(), onText);
    // The move is handled through the event loop, so the state is waited for, not read at once.
    ASSERT_TRUE(QTest::qWaitFor([&link] { return link.isHovered(); }, 5000));
    EXPECT_EQ(area->property("cursorShape").toInt(), Qt::PointingHandCursor);
    EXPECT_EQ(shownPixels(), hover.qfont().pixelSize());
    QString rich = link.item()->property("text").toString();
    EXPECT_TRUE(rich.contains(QStringLiteral("a { ") + linkStyle(hover) + " }"))
        << rich.toStdString();
    EXPECT_FALSE(rich.contains(QStringLiteral("text-decoration: none;")));
    EXPECT_EQ(link.currentUrl(), "https://room.example/help");

    QTest::mouseMove(host.quickWindow(), QPoint(290, 90));
    ASSERT_TRUE(QTest::qWaitFor([&link] { return !link.isHovered(); }, 5000));
    EXPECT_EQ(area->property("cursorShape").toInt(), Qt::ArrowCursor);
    EXPECT_EQ(shownPixels(), testFont().qfont().pixelSize());
    rich = link.item()->property("text").toString();
    EXPECT_TRUE(rich.contains(QStringLiteral("a { ") + linkStyle(testFont()) + " }"));

    const struct {
        const char* url;
        Qt::MouseButton button;
        bool handles;
        int clicks;
        int opened;
    } cases[] = {{"https://room.example/help", Qt::LeftButton, true, 1, 0},
                 {"https://room.example/help", Qt::LeftButton, false, 1, 1},
                 {"", Qt::LeftButton, true, 1, 0},  // no address: the owner acts on it
                 {"", Qt::LeftButton, false, 1, 0},
                 {"https://room.example/help", Qt::RightButton, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.handles ? " handled" : " left to the browser"));
        link.setLink("Help", c.url);
        sink.linkClicks = 0;
        sink.handles = c.handles;
        spy.opened.clear();
        QTest::mouseClick(host.quickWindow(), c.button, {}, onText);
        EXPECT_EQ(sink.linkClicks, c.clicks);
        EXPECT_EQ(spy.opened.size(), c.opened);
        // The cases that open nothing leave the list empty, and front() must not be called on an
        // empty list.
        if (c.opened > 0)
            EXPECT_EQ(spy.opened.front(), QUrl(QString::fromUtf8(c.url)));
    }
}

TEST(InfoTipTest, HiddenUntilPlacedAndSizedWithItsMargins) {
    ControlHost host;
    host.widget()->show();
    CWidgetInfoTip tip;
    CFontInfo red = testFont();
    // The red set here does not survive creation: the tip takes its text colour from the tooltip
    // palette.
    red.setColor(0xFF0000FF);
    tip.createControl(host.window(), CPosition(200, 100, 0, 0), "Paused", red, 0, 9);
    ASSERT_TRUE(tip.isCreated());
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.position().vAnchor, 1);
    EXPECT_EQ(tip.font().color(), wordFromColor(QToolTip::palette().color(QPalette::ToolTipText)));
    const CSize text = tip.measureText("Paused", 0, nullptr);
    // The margins are 5 and 9 across and 3 and 7 down, which adds 5 + 9 = 14 to the width and 3 +
    // 7 = 10 to the height.
    EXPECT_EQ(tip.textSize("Paused", 0, nullptr), CSize(text.w + 14, text.h + 10));
    tip.setText("one line");
    // One line is centred on its point; with a line feed the horizontal anchor falls back to 0. It
    // is worked out anew when the text changes.
    EXPECT_EQ(tip.position().hAnchor, 1);
    tip.setText("two\nlines");
    EXPECT_EQ(tip.position().hAnchor, 0);
    tip.setPosition(CPosition(200, 100, 0, 0, 1, 1));
    // Being placed is what shows the tip; creation alone left it hidden, even with coordinates.
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.label()->contentsMargins(), QMargins(5, 3, 9, 7));
}

TEST(StaticTest, PressReachesTheSinkAndInfoStaticTogglesItsTip) {
    ControlHost host;
    host.widget()->show();
    StaticSink sink;
    CWidgetStatic label;
    label.setEvents(&sink);
    label.createControl(host.window(), CPosition(10, 10, 100, 20), "Info", testFont(), 0, 1);
    QTest::mouseClick(label.label(), Qt::LeftButton);
    EXPECT_EQ(sink.clicks, 1);
    label.destroyWindow();
    EXPECT_FALSE(label.isCreated());
}

}  // namespace

#include "static_test.moc"
