// The layout reader on small fixture skins: paths, lookups, attributes, positions, fonts and
// scaling rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/text/Exceptions.h"
#include "controls/form/FormBackground.h"
#include "controls/geometry/Scaler.h"
#include "controls/paint/Gradient.h"
#include "skin_fixture.h"
#include "skins/loader/ResSkinNode.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::gui;
using vztest::ScopedLanguage;
using vztest::SkinFixture;

// Pins the two path builders the other tests lean on: the fixture joins every layout path this
// way, and language variants such as "a.ru.txt" have the shape that the dotted insert gives.
TEST(ResPathTest, JoinTable) {
    struct Case {
        const char* root;
        const char* name;
        const char* joined;
    };
    // Backslashes become slashes, and one slash is added unless the root is empty or already ends
    // in one. A slash that starts the name is kept, so "x/" and "/y" give "x//y"; an empty name
    // still gets the separator, as in "root/".
    const Case cases[] = {
        {"C:/skins/client/base", "res.xml", "C:/skins/client/base/res.xml"},
        {"C:\\skins\\", "img\\a.png", "C:/skins/img/a.png"},
        {"x/", "/y", "x//y"},
        {"", "name", "name"},
        {"root", "", "root/"},
        {"root/", "", "root/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joinResPath(c.root, c.name), c.joined) << c.root << " + " << c.name;
    }
    // With true the inserted text gets a dot of its own ("card" + ".2" + ".png"); with false it
    // goes in as it stands. A name without an extension gets it at the end.
    EXPECT_EQ(insertBeforeExtension("card.png", "2", true), "card.2.png");
    EXPECT_EQ(insertBeforeExtension("card", "x", false), "cardx");
    EXPECT_EQ(insertBeforeExtension("btn.png", "@2x", false), "btn@2x.png");
}

// The skin root is content/skins/client/fix, so one ".." reaches the client folder and three reach
// the content folder. Each file in the content folder really exists, which makes -1 the result of
// its location and not of a missing file.
TEST(ResPathTest, FilesOutsideTheSkinFoldersAreRefused) {
    SkinFixture skin;
    skin.write("img/a.png", "x");
    skin.writeContent("secret.txt", "secret");
    skin.writeContent("skins/client/other/b.png", "b");
    skin.writeContent("client_backgrounds/base/c.png", "c");
    EXPECT_EQ(skin.provider().getSize("img/a.png"), 1);
    EXPECT_EQ(skin.provider().getSize("../other/b.png"), 1);  // a skin of the same kind
    // The background folder of the same kind lies outside skins/ and is still readable, so the
    // check cannot be narrowed to the skins folder alone.
    EXPECT_EQ(skin.provider().getSize("../../../client_backgrounds/base/c.png"), 1);
    EXPECT_EQ(skin.provider().getSize("../../../secret.txt"), -1);
    EXPECT_EQ(skin.provider().getSize("../../../../../../../../etc/passwd"), -1);
    unsigned char bytes[6] = {};
    // The buffer has exactly the 6 bytes of "secret", so a wrong size cannot be what makes this
    // read fail.
    EXPECT_FALSE(skin.provider().readInto("../../../secret.txt", bytes, 6));
    EXPECT_TRUE(skin.loader().confinedFullPath("../../../secret.txt").isEmpty());
}

// The lengths tell the files apart: 8 is the Russian variant of a.txt, 5 is the plain b.txt,
// chosen because its variant has 0 bytes.
TEST(ResProviderTest, LanguageVariantsComeFirstAndEmptyFilesCountAsAbsent) {
    SkinFixture skin;
    skin.write("a.txt", "plain");
    skin.write("a.ru.txt", "russian!");
    skin.write("b.txt", "plain");
    skin.write("b.ru.txt", "");
    ScopedLanguage russian("ru");
    EXPECT_EQ(skin.provider().getSize("a.txt"), 8);
    EXPECT_EQ(skin.provider().getSize("b.txt"), 5);
    EXPECT_EQ(CNLSTagProvider().tagName("title"), "title.ru");
    int w = 0;
    int h = 0;
    // Both sizes start at 0 and must still be 0 after the failure, so a caller never sees a
    // made-up picture size.
    EXPECT_FALSE(skin.provider().getImageSize("missing.png", w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

// The bytes come from the file that was measured, and never more than the buffer holds: a
// file that changed between size and read is refused, whatever it became.
TEST(ResProviderTest, ReadsAreBoundedAndRefuseAChangedFile) {
    struct Case {
        const char* what;
        const char* plain;
        const char* variant;  // nullptr: no language variant
        // Stands for the size measured earlier; a read succeeds only when the chosen file has
        // exactly this many bytes now.
        int capacity;
        const char* expected;  // nullptr: refused
    };
    // In the row of the grown variant the reader must fail and not fall back to the plain file:
    // the variant is not empty, so it stays the chosen file even though its 15 bytes no longer
    // match the 8 measured.
    const Case cases[] = {
        {"empty variant, plain file read", "plain", "", 5, "plain"},
        {"variant read", "plain", "russian!", 8, "russian!"},
        {"no variant", "plain", nullptr, 5, "plain"},
        {"file grew since measured", "plain and more", nullptr, 5, nullptr},
        {"variant grew since measured", "plain", "russian, longer", 8, nullptr},
        {"file shrank since measured", "pl", nullptr, 5, nullptr},
    };
    for (const Case& c : cases) {
        // A new skin for each row keeps a variant written by one row from being found by the next.
        SkinFixture skin;
        skin.write("a.txt", c.plain);
        if (c.variant != nullptr) {
            skin.write("a.ru.txt", c.variant);
        }
        ScopedLanguage russian("ru");
        // Guard bytes behind the buffer show any write past its end.
        std::vector<unsigned char> buffer(static_cast<std::size_t>(c.capacity) + 8, 0xAB);
        const bool read = skin.provider().readInto("a.txt", buffer.data(), c.capacity);
        EXPECT_EQ(read, c.expected != nullptr) << c.what;
        if (read) {
            EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + c.capacity), c.expected)
                << c.what;
        }
        // Checked after refused reads too, since a read that fails halfway could already have
        // written too much.
        for (std::size_t i = static_cast<std::size_t>(c.capacity); i < buffer.size(); ++i) {
            ASSERT_EQ(buffer[i], 0xAB) << c.what << ": written past the buffer";
        }
    }
}

// The switch is a free function whose state outlives the fixture, so the two activations need two
// matching calls with false; one too few would leave caching on for the tests that follow.
TEST(ResProviderTest, ExistenceCachingCountsItsActivations) {
    SkinFixture skin;
    const CStringUtf8 path = joinResPath(skin.root(), "late.txt");
    setFileInfoCaching(true);
    setFileInfoCaching(true);
    // This query comes before the file is written on purpose: it puts the answer "absent" into the
    // cache, and the checks below show how long that answer lasts.
    EXPECT_FALSE(resFileExists(path));
    skin.write("late.txt", "x");
    setFileInfoCaching(false);  // still on: the cached answer stays
    EXPECT_FALSE(resFileExists(path));
    setFileInfoCaching(false);  // off: emptied, the file system answers
    EXPECT_TRUE(resFileExists(path));
}

// At each step of a path the name with the language tag is tried before the plain one. For
// /login/btn_ok the first step already finds login.ru, so "outer" wins and btn_ok.ru under the
// plain login is not reached.
TEST(ResLoaderTest, TaggedStepsWinInPathOrder) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin>
        <login><btn_ok tag="plain"/><btn_ok.ru tag="inner"/></login>
        <login.ru><btn_ok tag="outer"/></login.ru>
        <lobby><title tag="plain"/></lobby>
    </skin>)");
    {
        ScopedLanguage russian("ru");
        EXPECT_EQ(skin.loader().getAttribute("/login/btn_ok", "tag"), "outer");
        // No step of this path has a tagged sibling, so the lookup falls back to the plain names.
        EXPECT_EQ(skin.loader().getAttribute("/lobby/title", "tag"), "plain");
        EXPECT_TRUE(skin.loader().hasNode("/lobby/title"));
    }
    // The scope has restored the previous language, and the same loaded tree now gives the plain
    // node: tags are applied at lookup and not at load.
    EXPECT_EQ(skin.loader().getAttribute("/login/btn_ok", "tag"), "plain");
    EXPECT_FALSE(skin.loader().hasNode("/nothing"));
    EXPECT_THROW(skin.loader().findNode("/nothing"), kel::base::xml::EElementNotFound);
    // The empty path is a special case: hasNode denies it, while findNode returns the root
    // element.
    EXPECT_FALSE(skin.loader().hasNode(""));
    EXPECT_EQ(skin.loader().findNode("").name(), "skin");
}

// Handles into a tree that a reload replaced must not point into freed nodes: the last tree
// lives until the next reload, and a skin node shares its tree for as long as it lives.
TEST(ResLoaderTest, ReloadKeepsHandedOutElementsReadable) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><login tag="first"><img tag="child"/></login></skin>)");
    const CXmlElem element = skin.loader().findNode("/login");
    const auto node = std::make_unique<CResSkinNode>(skin.loader(), element);
    skin.loadLayout(R"(<skin><login tag="second"/></skin>)");
    // One reload has happened, so the raw element is read from the tree kept as the last one.
    EXPECT_EQ(kel::base::xml::xmlNodeText(element.attribute("tag")), "first");
    EXPECT_EQ(skin.loader().getAttribute("/login", "tag"), "second");
    skin.loadLayout(R"(<skin><login tag="third"/></skin>)");
    // After a second reload the first tree is no longer the last one; the node still reads "first"
    // because it holds a share of that tree itself.
    EXPECT_EQ(node->attribute("tag"), "first");
    const auto children = node->children("img");
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->attribute("tag"), "child");
}

// Elements of a tree held by a frame under nested event loops stay readable across any number
// of reloads made inside them; the replaced trees go once the outermost loop runs again.
TEST(ResLoaderTest, ReplacedTreesLiveUntilTheOutermostLoop) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><login tag="first"/></skin>)");
    // Weak pointers watch the trees without keeping them alive; a shared pointer held here would
    // make the expiry checks at the end fail.
    const std::weak_ptr<const TiXmlDocument> first = skin.loader().documentOwner();
    const CXmlElem element = skin.loader().findNode("/login");
    std::weak_ptr<const TiXmlDocument> second;
    bool keptInside = false;
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        QEventLoop inner;  // a modal box opened by a build in progress
        QTimer::singleShot(0, &inner, [&] {
            // Two reloads in a row, so that the first tree is no longer the latest replaced one
            // and only the rule about nested loops can keep it.
            skin.loadLayout(R"(<skin><login tag="second"/></skin>)");
            second = skin.loader().documentOwner();
            skin.loadLayout(R"(<skin><login tag="third"/></skin>)");
            // Gives a release that was queued too early the chance to run here, where it would
            // free the tree under the waiting frame.
            QCoreApplication::processEvents();
            // The expiry tests come first, so the element is read only if its tree still exists.
            keptInside = !first.expired() && !second.expired() &&
                         kel::base::xml::xmlNodeText(element.attribute("tag")) == "first";
            inner.quit();
        });
        inner.exec();
        // The inner loop has ended but this code still runs inside the outer one, like a build
        // that goes on after its modal box closed, so the element must still be readable.
        EXPECT_EQ(kel::base::xml::xmlNodeText(element.attribute("tag")), "first");
        outer.quit();
    });
    outer.exec();
    EXPECT_TRUE(keptInside);
    EXPECT_EQ(skin.loader().getAttribute("/login", "tag"), "third");
    // The release needs turns of the event loop after the nested ones ended. The deadline of 10
    // seconds makes a leaked tree fail the checks below instead of hanging the test.
    const QDeadlineTimer deadline(10000);
    while ((!first.expired() || !second.expired()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    // Dropping the replaced trees must not take the current one with them.
    EXPECT_FALSE(skin.loader().documentOwner() == nullptr);
}

// A layout file is read up to the size measured at open and no further: one that turns out
// longer (a pipe measures 0 bytes and then delivers) is refused, and the loaded tree stays.
TEST(ResLoaderTest, ALayoutThatGrowsWhileReadIsRefused) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><login tag="kept"/></skin>)");
    const CStringUtf8 pipe = joinResPath(skin.root(), "pipe.xml");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, so the writer needs
    // its own thread while the loader reads on this one. The path is copied into the lambda as a
    // std::string of its own.
    std::thread writer([path = std::string(pipe.c_str())] {
        std::ofstream out(path);
        out << R"(<skin><login tag="grown"/></skin>)";
    });
    EXPECT_THROW(skin.loader().loadDocument(pipe), kel::base::xml::EXmlException);
    writer.join();
    EXPECT_EQ(skin.loader().getAttribute("/login", "tag"), "kept");
    // An ordinary file loads afterwards, so the refusal leaves the loader usable.
    skin.loadLayout(R"(<skin><login tag="read whole"/></skin>)");
    EXPECT_EQ(skin.loader().getAttribute("/login", "tag"), "read whole");
}

// An image font from a skin node: each "img" with a "char" is that character's glyph.
TEST(ResLoaderTest, ImageFontFromTheCharactersOfANode) {
    SkinFixture skin;
    skin.writePicture("one.png", 8, 12);
    skin.writePicture("two.png", 10, 12);
    skin.loadLayout(R"(<skin><digits><img char="1" src="one.png"/><img char="2" src="two.png"/>
        <img src="one.png"/></digits></skin>)");
    Zevaz::scl::CImageFont font;
    ASSERT_TRUE(loadImageFont(skin.loader(), "/digits", font));
    EXPECT_FALSE(font.isEmpty());
    // The width is the sum of the glyph widths: 8 + 10 + 8 = 26. The third "img" has no "char" and
    // adds no glyph.
    EXPECT_EQ(font.renderText("121").width(), 26);
    // A missing node gives false and also empties the font, so glyphs of an earlier load do not
    // linger.
    EXPECT_FALSE(loadImageFont(skin.loader(), "/letters", font));
    EXPECT_TRUE(font.isEmpty());
}

// The integer reader reports whether the attribute is there and not whether it is a number; the
// boolean reader also rejects words it does not know.
TEST(ResLoaderTest, AttributeReaders) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><n a="12px" b="abc" t="TRUE" y="yes" v="False" h="false"
        tab="x"><caption capitalize="true">Lobby</caption></n>
        <m tabStop="false" visible="false"/></skin>)");
    CResLoader& r = skin.loader();
    EXPECT_EQ(r.getAttribute("/n", "missing"), "");
    int i = -1;
    // Leading digits are enough: "12px" reads as 12, while "abc" below counts as present with the
    // value 0.
    EXPECT_TRUE(r.getIntAttribute("/n", "a", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(r.getIntAttribute("/n", "b", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(r.getIntAttribute("/none", "a", i));
    bool flag = false;
    // Here upper case is accepted, unlike in isVisible below, which compares with the exact text
    // "false".
    EXPECT_TRUE(r.getBoolAttribute("/n", "t", flag));
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_FALSE(r.getBoolAttribute("/n", "y", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(r.isVisible("/n"));  // "False" is not "false"
    EXPECT_FALSE(r.isVisible("/m"));
    EXPECT_FALSE(r.isTabStop("/m"));
    CStringUtf8 text;
    // The child's "capitalize" is applied while reading, so "Lobby" arrives as "LOBBY".
    EXPECT_TRUE(r.getChildText("/n", text, "caption"));
    EXPECT_EQ(text, "LOBBY");
}

// The new file has an unclosed element, so parsing fails; the loader must give up its old tree
// only once a new one has been parsed.
TEST(ResLoaderTest, FailedLoadKeepsThePreviousDocument) {
    SkinFixture skin;
    skin.loadLayout("<skin><a/></skin>");
    skin.write("broken.xml", "<skin><a></skin>");
    EXPECT_THROW(skin.loader().loadDocument(joinResPath(skin.root(), "broken.xml")),
                 kel::base::xml::EXmlException);
    EXPECT_TRUE(skin.loader().hasNode("/a"));
}

// The bytes EF BB BF are the UTF-8 byte order mark and must not become part of "first". Both kinds
// of line end split, and the empty line between "first" and "second" is dropped.
TEST(ResLoaderTest, TextLinesSplitTrimAndKeepTheLineAfterAByteOrderMark) {
    SkinFixture skin;
    skin.write("texts/countries.txt",
               "\xEF\xBB\xBF"
               "first\r\n\r\nsecond\nthird");
    skin.write("lists/x.txt", "x1\n");
    skin.loadLayout(R"(<skin><texts><rpath src="/texts/"/>
        <text type="countries" text="countries.txt" main="first"/></texts>
        <abs text="/lists/x.txt"/><escape text="../../../../outside.txt"/></skin>)");
    std::vector<CStringUtf8> lines;
    CStringUtf8 main;
    // The bracket picks the "text" child whose type is "countries"; its relative file name is
    // looked up below the folder of the "rpath" beside it.
    skin.loader().loadTextLines(lines, "/texts/text[type=countries]", main);
    EXPECT_EQ(lines, (std::vector<CStringUtf8>{"first", "second", "third"}));
    EXPECT_EQ(main, "first");
    // A leading slash starts at the skin root. The vector still holds three lines, so a result of
    // just "x1" shows that loading replaces the content and does not append.
    skin.loader().loadTextLines(lines, "/abs", main);
    EXPECT_EQ(lines, (std::vector<CStringUtf8>{"x1"}));
    // Four steps up from the skin root lead to the temporary folder above content/, where this
    // file is written, so the exception comes from leaving the allowed folders and not from a
    // missing file.
    skin.writeContent("../outside.txt", "no");
    EXPECT_THROW(skin.loader().loadTextLines(lines, "/escape", main), kel::base::EOSError);
}

TEST(ResLoaderTest, ResourcePathsJoinFromTheOutermostNode) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><rpath src="/images/"/>
        <login><rpath src="login/" src-override="alt/"/><btn/></login>
        <other><rpath src="/other/"/><btn/></other><empty><rpath/><btn/></empty></skin>)");
    CResLoader& r = skin.loader();
    // The outer "/images/" comes first and the nearer "login/" is appended. With true,
    // "src-override" takes the place of "src" where a node has one; the outermost has none and
    // keeps "/images/".
    EXPECT_EQ(r.resourcePath(r.findNode("/login/btn"), false), "/images/login/");
    EXPECT_EQ(r.resourcePath(r.findNode("/login/btn"), true), "/images/alt/");
    // A "src" that starts with a slash begins anew and drops what the outer nodes gave, while an
    // "rpath" without "src" adds nothing.
    EXPECT_EQ(r.resourcePath(r.findNode("/other/btn"), false), "/other/");
    EXPECT_EQ(r.resourcePath(r.findNode("/empty/btn"), false), "/images/");
}

// A node's own position is added to those of its enclosing nodes, so /form/a lands at 100 + 5 and
// 200 + 5; "abs" ends the walk outwards.
TEST(ResLoaderTest, PositionsOffsetByEnclosingPositionsUpToAnAbsoluteOne) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin>
        <form><pos x="100" y="200"/>
          <a><pos x="5" y="5" w="50" h="10"/></a>
          <b><pos x="5" y="5" abs="true"/></b>
          <plain><pos x="10" y="20"/></plain></form>
        <centred><pos align="center" w="40" x="100"/><c><pos x="1" y="1"/></c></centred>
        <outer><pos x="1000" y="1000"/><mid><pos x="10" y="10" abs="true"/>
          <in><pos x="1" y="1"/></in></mid></outer></skin>)");
    CPosition p;
    ASSERT_TRUE(skin.loader().loadRect("/form/a", p));
    EXPECT_EQ(p.x, 105);
    EXPECT_EQ(p.y, 205);
    skin.loader().loadRect("/form/b", p);
    EXPECT_EQ(p.x, 5);
    skin.loader().loadRect("/form/plain", p);
    // This node gives no size, so 100 and 20 are defaults, and hasWidth tells a caller that the
    // width was not set by the skin. The variable is reused after /form/a with width 50, so the
    // defaults must be written on each load.
    EXPECT_EQ(p.w, 100);
    EXPECT_EQ(p.h, 20);
    EXPECT_FALSE(p.hasWidth);
    skin.loader().loadRect("/centred/c", p);
    // The enclosing x of 100 is the middle of a box 40 wide, whose left edge is 100 - 20 = 80; the
    // child adds 1.
    EXPECT_EQ(p.x, 81);
    skin.loader().loadRect("/outer/mid/in", p);
    EXPECT_EQ(p.x, 11);  // the absolute one is added, nothing above it
    CPosition anchored(10, 0, 7, 0, 1, 0);
    anchored.hasWidth = true;
    positionToAnchorPoint(anchored);
    // The anchor of a centred box is its middle, with the half width rounded down: 10 + 7 / 2 =
    // 13.
    EXPECT_EQ(anchored.x, 13);
}

TEST(ResLoaderTest, Colours) {
    // The result holds alpha, blue, green, red from the high byte down, while the text is written
    // alpha first and then red, green, blue: "#80102030" becomes 80 30 20 10. Six digits mean full
    // alpha.
    EXPECT_EQ(skinColorFromString("  #FF0000 "), 0xFF0000FFu);
    EXPECT_EQ(skinColorFromString("#80102030"), 0x80302010u);
    EXPECT_EQ(skinColorFromString("red"), 0u);
    EXPECT_EQ(skinColorFromString(""), 0u);
    // One bad digit makes the whole text invalid; the digits before it are not used.
    EXPECT_EQ(skinColorFromString("#12345G"), 0u);
}

// A plain-colour picture: a size above 0, and not larger than a picture file may be.
TEST(ResLoaderTest, PlainColourPictureSizes) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><a w="4" h="3" color="#FF0000"/><b w="4" h="0"/>
        <c w="4" h="3" src="x.png"/><d w="16384" h="2048"/><e w="16385" h="1"/>
        <f w="8192" h="8192"/><g w="2147483647" h="2147483647"/></skin>)");
    struct Case {
        const char* node;
        bool plain;
    };
    // Width and area are limited separately: 16384 x 2048 passes, 16385 x 1 is too wide, and 8192
    // x 8192 fails by its area alone. The product of /g does not fit 32 bits, where it would wrap
    // to 1 and look tiny. /c names a picture file, so it is not a plain colour.
    const Case cases[] = {{"/a", true},  {"/b", false}, {"/c", false}, {"/d", true},
                          {"/e", false}, {"/f", false}, {"/g", false}};
    for (const Case& c : cases) {
        CSize size;
        EXPECT_EQ(readColorSize(skin.loader().findNode(c.node), size), c.plain) << c.node;
    }
    Zevaz::scl::CImage image;
    EXPECT_FALSE(skin.loader().loadColorImage(skin.loader().findNode("/g"), image));
    EXPECT_TRUE(image.isNull());
}

// A table-scene text item: at its anchor point with its font when the node has a "pos"; the
// text and "capitalize" in every case.
TEST(ResLoaderTest, TextItemsOfTheTableScene) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><font face="Arial" size="8"/>
        <pot capitalize="true"><pos x="10" y="20" w="7" h="4" align="center" valign="bottom"/>
        <font size="11"/></pot><bare capitalize="no"/></skin>)");
    Zevaz::scl::CGraphicsText pot;
    EXPECT_TRUE(skin.loader().loadTextItem("/pot", "pot", pot));
    // The item is placed at the anchor of its box: the middle in x, 10 + 7 / 2 = 13, and the
    // bottom edge in y, 20 + 4 = 24.
    EXPECT_EQ(pot.position().x, 13);
    EXPECT_EQ(pot.position().y, 24);
    EXPECT_EQ(pot.font().size(), 11.0);
    EXPECT_TRUE(pot.isCapitalized());
    EXPECT_EQ(pot.text(), "POT");
    Zevaz::scl::CGraphicsText bare(CPosition(1, 2, 3, 4));
    // False means only that the node has no "pos": the item keeps the position it was built with,
    // but its text is still set. A missing node throws instead.
    EXPECT_FALSE(skin.loader().loadTextItem("/bare", "bare", bare));
    EXPECT_EQ(bare.position().x, 1);
    EXPECT_FALSE(bare.isCapitalized());
    EXPECT_EQ(bare.text(), "bare");
    EXPECT_THROW(skin.loader().loadTextItem("/none", "x", bare), kel::base::xml::EElementNotFound);
}

// Attributes a node's font leaves out come from the font of the enclosing node, and "resize" then
// scales the size by the height.
TEST(ResLoaderTest, FontsInheritAttributesAndPickSizeVariants) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><form><font face="Tahoma" size="9" bold="true" color="#00FF00"/>
        <plain/><sized><font size="12"/></sized><hover><font-hover/></hover>
        <q1><font quality="cleartype_quality"/></q1><q2><font quality="none"/></q2>
        <q3><font quality="antialiased"/></q3>
        <var><font size="9"><font w="0" h="0"/><font w="1600" h="900" size="11"/></font>
          <resize h="K"/></var>
        <half><font size="10"><resize h="K"/></font></half>
        <tiny><font size="1"><resize h="D"/></font></tiny></form></skin>)");
    CResLoader& r = skin.loader();
    CFontInfo f;
    ASSERT_TRUE(r.loadFont("/form/plain", f));
    EXPECT_EQ(f.face(), "Tahoma");
    EXPECT_EQ(f.size(), 9.0);
    r.loadFont("/form/sized", f);
    EXPECT_EQ(f.face(), "Tahoma");
    EXPECT_EQ(f.size(), 12.0);
    EXPECT_TRUE(f.bold());
    // The "font-hover" element is empty, so its green is that of the form's ordinary font.
    ASSERT_TRUE(r.loadFont("/form/hover", f, "font-hover"));
    EXPECT_EQ(f.color(), 0xFF00FF00u);
    r.loadFont("/form/q1", f);
    EXPECT_EQ(f.quality(), 5);
    r.loadFont("/form/q2", f);
    // "none" gives the same quality as "cleartype_quality"; only "antialiased" differs here.
    EXPECT_EQ(f.quality(), 5);
    r.loadFont("/form/q3", f);
    EXPECT_EQ(f.quality(), 4);
    r.setScaling({1280, 720}, {1920, 1080});
    r.loadFont("/form/var", f);
    // 11 x 1.5 = 16.5, rounded to 17. The variant is chosen by the current screen of 1920 x 1080,
    // which is at least 1600 x 900; the design size of 1280 x 720 would not reach it.
    EXPECT_EQ(f.size(), 17.0);  // the 1600 x 900 variant (11), scaled by 1.5
    r.setScaling({1920, 1080}, {1280, 720});
    r.loadFont("/form/var", f);
    EXPECT_EQ(f.size(), 6.0);  // the first variant (9, inherited), scaled by 2/3
    r.setScaling({800, 600}, {800, 300});
    r.loadFont("/form/half", f);
    // The height halves from 600 to 300, so 10 becomes 5.
    EXPECT_EQ(f.size(), 5.0);
    r.setScaling({800, 600}, {800, 180});
    r.loadFont("/form/tiny", f);
    // The height shrinks by 420, which would push a size of 1 far below zero; the result is held
    // at 1.
    EXPECT_EQ(f.size(), 1.0);
    r.clearScaling();
    r.loadFont("/form/var", f);
    EXPECT_EQ(f.size(), 9.0);  // unscaled: the first variant only
}

// "K" multiplies by the ratio of current to design size, and "D" adds their difference.
TEST(ResLoaderTest, ScalingRuleTable) {
    SkinFixture skin;
    skin.loadLayout(R"(<skin><a><resize w="K" h="D"/></a>
        <b><resize w="K"><scaling from="1.2" factor="0.9"/><scaling from="1.4" factor="0.8"/>
        </resize></b><c><resize is-force-aspect-ratio="false"/></c><d><e/></d></skin>)");
    CResLoader& r = skin.loader();
    CScalingInfo rule;
    ASSERT_TRUE(r.loadScalingInfoAt("/a", rule, "resize"));
    Zevaz::scl::CScaler scaler({800, 600}, {1200, 700}, rule);
    // The width follows the ratio, 100 x 1200 / 800 = 150; the height follows the difference, 20 +
    // (700 - 600) = 120.
    EXPECT_EQ(scaler.scaleWidth(100), 150);
    EXPECT_EQ(scaler.scaleHeight(20), 120);
    ASSERT_TRUE(r.loadScalingInfoAt("/b", rule, "resize"));
    struct Case {
        int current;
        int width;
    };
    // The ratio picks the last "scaling" step it reaches and is multiplied by that factor: 1.5 x
    // 0.8 gives 120, 1.3 x 0.9 gives 117, and 1.1 lies below the first step and stays 110.
    for (const Case& c : {Case{1500, 120}, Case{1300, 117}, Case{1100, 110}}) {
        EXPECT_EQ(Zevaz::scl::CScaler({1000, 600}, {c.current, 600}, rule).scaleWidth(100), c.width)
            << c.current;
    }
    // The aspect ratio is forced unless the node says "false"; /a does not mention it.
    EXPECT_TRUE(r.loadScalingInfoAt("/a", rule, "resize") && rule.forceAspectRatio);
    ASSERT_TRUE(r.loadScalingInfoAt("/c", rule, "resize"));
    EXPECT_FALSE(rule.forceAspectRatio);
    EXPECT_FALSE(r.loadScalingInfoAt("/d/e", rule, "resize"));
    // A design width of 0 has no usable ratio, so scaling stays off, just as it does for equal
    // sizes.
    r.setScaling({0, 600}, {800, 600});
    EXPECT_FALSE(r.isScaled());
    r.setScaling({800, 600}, {800, 600});
    EXPECT_FALSE(r.isScaled());
    struct Screen {
        int w;
        int h;
        int kind;
    };
    // A screen of 0 x 0 must not lead to a division by zero; it gets the same kind as 1280 x 1024.
    for (const Screen& s : {Screen{1920, 1080, 4}, Screen{1280, 1024, 9}, Screen{2560, 1080, 1},
                            Screen{1440, 960, 8}, Screen{0, 0, 9}}) {
        EXPECT_EQ(CResLoader::aspectRatioKindFor(s.w, s.h), s.kind) << s.w << "x" << s.h;
    }
}

}  // namespace
