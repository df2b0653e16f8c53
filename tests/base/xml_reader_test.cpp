#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "xml_depth.h"

using kel::base::CStringUtf8;
using kel::base::EConversionException;
using namespace kel::base::xml;

namespace {

const char* const kDoc =
    "<a>"
    "<b id='1'><c/></b>"
    "<b id='2' name='second'><c n='12x'/><d>text</d></b>"
    "<item id='5'/><item id=\"'5'\"/>"
    "</a>";

class XmlReader : public ::testing::Test {
protected:
    void SetUp() override { root = CXmlParser::parse(doc, kDoc); }

    template <typename F>
    static std::string messageOf(F&& f) {
        try {
            f();
        } catch (const kel::base::EException& e) {
            return e.what();
        }
        return "(no exception)";
    }

    TiXmlDocument doc;
    CXmlElem root;
};

TEST_F(XmlReader, SelectFollowsPathsAndFilters) {
    struct Case {
        const char* path;
        const char* location;  // element path of the result, "" for none
    };
    const Case cases[] = {
        {"", "/a"},
        {"/", "/a"},
        {"/b", "/a/b"},
        {"/b[id=2]/c", "/a/b/c"},
        {"/b[name=second]/d", "/a/b/d"},
        {"/b/c/", "/a/b/c"},
        {"/b[id=3]", ""},
        {"/b/d", ""},  // only the first b is followed
        {"/x/y", ""},
        {"/item[id='5']", "/a/item"},
    };
    for (const Case& c : cases) {
        const CXmlElem found = root.select(c.path);
        EXPECT_EQ(std::string(found.elementPath().c_str()), c.location) << c.path;
        EXPECT_EQ(root.hasPath(c.path), *c.location != '\0') << c.path;
    }
    // The quoted filter value is compared with its apostrophes.
    EXPECT_EQ(root.select("/item[id='5']").get(), root.child("item[id='5']").get());
    EXPECT_NE(root.child("item[id=5]").get(), root.child("item[id='5']").get());
}

TEST_F(XmlReader, MalformedPathsNameTheWholeExpression) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"a/b", "CXmlParser::path: // expected in 'a/b'"},
        {"/a[x]", "CXmlParser::path: = expected in '/a[x]'"},
        {"/a[=1]", "CXmlParser::path: attr name should be not empty in '/a[=1]'"},
        {"/a[x=1", "CXmlParser::path: ] expected in '/a[x=1'"},
        {"//a", "CXmlParser::path: node name should be not empty in '//a'"},
        {"/b[id=1]c", "CXmlParser::path: // expected in '/b[id=1]c'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { root.select(c.path); }), c.message) << c.path;
        EXPECT_THROW(root.select(c.path), EXmlPathError) << c.path;
    }
    EXPECT_THROW(root.child("[x=1]"), EXmlPathError);
}

TEST_F(XmlReader, LookupsFindOrRaiseWithLocation) {
    const CXmlElem second = root.child("b[id=2]");
    EXPECT_EQ(xmlNodeText(second.attribute("name")), "second");
    EXPECT_EQ(second.child("d").text(), "text");
    EXPECT_EQ(second.child("c").text(), "");
    EXPECT_EQ(root.child("b/zzz").get(), root.child("b").get());  // text after the step is ignored
    EXPECT_EQ(root.childByAttribute("b", "id", "2").get(), second.get());
    EXPECT_TRUE(root.hasChildByAttribute("b", "name", "second"));
    EXPECT_FALSE(root.hasChildByAttribute("b", "name", "Second"));
    EXPECT_TRUE(second.hasAttribute("id"));
    EXPECT_FALSE(second.hasAttribute("ID"));
    EXPECT_FALSE(root.hasChild("zzz"));
    EXPECT_EQ(second.parent().get(), root.get());
    EXPECT_TRUE(root.parent().isNull());
    EXPECT_EQ(root.firstChild().get(), root.child("b").get());
    EXPECT_TRUE(second.child("c").firstChild().isNull());
    EXPECT_EQ(second.child("c").elementPath(), "/a/b/c");

    EXPECT_EQ(messageOf([&] { second.attribute("x"); }), "CXmlElem: Attribute x not found in /a/b");
    EXPECT_EQ(messageOf([&] { second.child("e[k=v]"); }),
              "CXmlElem: Child node e[k=v] not found in /a/b");
    EXPECT_EQ(messageOf([&] { root.childByPath("/b/e"); }),
              "CXmlElem: Child node /b/e not found in /a");
    EXPECT_EQ(messageOf([&] { root.childByAttribute("b", "id", "9"); }),
              "CXmlElem: Child node b[id='9'] not found in /a");
    EXPECT_THROW(second.attribute("x"), EAttributeNotFound);
    EXPECT_THROW(second.child("e"), EElementNotFound);
    EXPECT_THROW(root.childByPath("/b/e"), EElementNotFound);
}

TEST_F(XmlReader, ChildrenListsInOrderAndClearsFirst) {
    std::vector<CXmlElem> found{root};
    root.children("b", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(xmlNodeText(found[0].attribute("id")), "1");
    EXPECT_EQ(xmlNodeText(found[1].attribute("id")), "2");
    root.children("none", found);
    EXPECT_TRUE(found.empty());
}

TEST_F(XmlReader, AttributeNumbersUseTheTextConversions) {
    TiXmlDocument numbers;
    const CXmlElem e = CXmlParser::parse(
        numbers, "<n i='-12' u='4294967295' l='-9223372036854775808' d='2.5' bad='12x'/>");
    EXPECT_EQ(e.attribute("i").toInt32(), -12);
    EXPECT_EQ(e.attribute("u").toUInt32(), 4294967295u);
    EXPECT_EQ(e.attribute("l").toInt64(), INT64_MIN);
    EXPECT_EQ(e.attribute("d").toDouble(), 2.5);
    EXPECT_THROW(e.attribute("bad").toInt32(), EConversionException);
    EXPECT_EQ(messageOf([&] { e.attribute("bad").toInt32(); }),
              "CStringUtf8 conversion to int32: '12x' has bad format");
    EXPECT_THROW(e.attribute("i").toUInt32(), EConversionException);
}

TEST(XmlElem, TextIsTrueOnlyForLowerCaseTrue) {
    EXPECT_TRUE(CXmlElem::textIsTrue("true"));
    for (const char* text : {"TRUE", "True", "1", "yes", "", " true"}) {
        EXPECT_FALSE(CXmlElem::textIsTrue(text)) << text;
    }
}

TEST(XmlElem, EmptyHandlesRaiseNullNode) {
    const CXmlElem none;
    const CXmlAttr noAttr;
    EXPECT_TRUE(none.select("").isNull());
    EXPECT_EQ(none.elementPath(), "");
    EXPECT_THROW(none.select("/a"), EXmlNullNode);
    EXPECT_THROW(none.hasPath("/a"), EXmlNullNode);
    EXPECT_THROW(none.child("a"), EXmlNullNode);
    EXPECT_THROW(none.hasChild("a"), EXmlNullNode);
    EXPECT_THROW(none.attribute("a"), EXmlNullNode);
    EXPECT_THROW(none.hasAttribute("a"), EXmlNullNode);
    EXPECT_THROW(none.text(), EXmlNullNode);
    EXPECT_THROW(none.parent(), EXmlNullNode);
    EXPECT_THROW(none.firstChild(), EXmlNullNode);
    std::vector<CXmlElem> out;
    EXPECT_THROW(none.children("a", out), EXmlNullNode);
    EXPECT_THROW(xmlNodeText(noAttr), EXmlNullNode);
    EXPECT_THROW(noAttr.toInt32(), EXmlNullNode);
    try {
        none.text();
    } catch (const EXmlNullNode& e) {
        EXPECT_STREQ(e.what(), "Access to Null Xml Node");
    }
}

TEST(XmlParser, ReportsParseErrorsWithPosition) {
    TiXmlDocument doc;
    try {
        CXmlParser::parse(doc, "<a>\n  <b></a>");
        FAIL() << "no exception";
    } catch (const EXmlException& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(" at row 2 col "), std::string::npos) << message;
    }
    TiXmlDocument commentOnly;
    EXPECT_THROW(CXmlParser::parse(commentOnly, "<!-- nothing -->"), EXmlNullNode);
    // A document the caller parsed itself is checked the same way.
    TiXmlDocument own;
    own.Parse("<a><b></a>", nullptr, TIXML_ENCODING_UTF8);
    EXPECT_THROW(CXmlParser::root(own), EXmlException);
}

std::string nested(std::size_t depth, const std::string& inner = "") {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "<e>";
    text += inner;
    for (std::size_t i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

TEST(XmlParser, RefusesTextsBeyondTheLimits) {
    CXmlLimits limits;
    limits.maxDepth = 4;
    limits.maxBytes = 200;
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {nested(4), true},
        {nested(5), false},
        {nested(3, "<e/><e x='/>'/>"), true},       // empty elements add no depth
        {nested(3, "<e x=\"<e><e>\"></e>"), true},  // nor do quoted values
        {nested(4, "<!-- <e><e> --><![CDATA[<e><e>]]><?pi <e>?>"), true},
        {nested(3, "<e><e/></e>"), false},
        {"<a>" + std::string(200, 'x') + "</a>", false},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        if (c.accepted) {
            EXPECT_NO_THROW(CXmlParser::parse(doc, c.text.c_str(), limits)) << c.text;
        } else {
            EXPECT_THROW(CXmlParser::parse(doc, c.text.c_str(), limits), EXmlException) << c.text;
        }
    }
    // A hostile nesting far beyond the default limit is refused, not parsed.
    TiXmlDocument deep;
    EXPECT_THROW(CXmlParser::parse(deep, CStringUtf8(nested(200000).c_str())), EXmlException);
    TiXmlDocument fine;
    EXPECT_NO_THROW(CXmlParser::parse(fine, nested(CXmlLimits().maxDepth).c_str()));
}

// Texts where a reader that skips tokens its own way loses count of the levels TinyXML
// opens: the guard walks them as TinyXML does.
TEST(XmlParser, DepthLimitHoldsWhateverTheMarkupAroundTheNesting) {
    const std::string deep = nested(100000);
    const std::string tricks[] = {
        // A declaration's quoted value holds ">", then a stray quote in a later word.
        "<?xml version=\">\" <a x='?>",
        "<r><?XML encoding='>' <b y=\"?>",
        "<!-- <a x=' --><!DOCTYPE r [ <!ENTITY e 'v' ]><![CDATA[ ' ]]>",
        "\xEF\xBB\xBF<r a='<b c=\"'>",
        "<r>&#x<a b='x1;",
    };
    for (const std::string& trick : tricks) {
        TiXmlDocument doc;
        try {
            CXmlParser::parse(doc, (trick + deep).c_str());
            ADD_FAILURE() << "accepted: " << trick;
        } catch (const EXmlException& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 256"), std::string::npos)
                << trick << ": " << e.what();
        }
    }
}

TEST(XmlParser, MeasuredDepthIsTheDepthTinyXmlBuilds) {
    const struct {
        const char* text;
        std::size_t measured;
        std::size_t built;  // by TinyXML, never more than measured
    } cases[] = {
        {"", 0, 0},
        {"<a/>", 1, 1},
        {"<a><b/><c><d/></c></a>", 3, 3},
        {"<?xml version=\">\" <a x='?><a><b/></a>", 2, 2},
        {"<a>&#x<b><c>x1;</a>", 1, 1},  // the entity reads over both tags
        {"<a>&#x<b><c>z1;</a>", 1, 1},  // a bad entity ends the parse
        {"<a><!-- <b> --><![CDATA[<b>]]><!x <b></a>", 1, 1},
        {"<a><?pi <b>?><c/></a>", 2, 2},    // "?>" after the unknown block is text
        {"<a x='1' x='2'><b/></a>", 2, 1},  // TinyXML stops; the guard may count on
        {"<a></b><c/></a>", 1, 1},
        {"<a/>text<b><c/></b>", 1, 1},  // the document ends at top-level text
        {"<a><b></a><c><d/></c>", 2, 2},
        {"<\xEF\xBB\xBF a><b/></a>", 2, 2},
        {"<a\x7F><b/></a\x7F>", 2, 2},
    };
    for (const auto& c : cases) {
        TiXmlDocument doc;
        doc.Parse(c.text, nullptr, TIXML_ENCODING_UTF8);
        EXPECT_EQ(vztest::xmlTreeDepth(doc), c.built) << c.text;
        EXPECT_EQ(xmlNestingDepth(c.text, SIZE_MAX), c.measured) << c.text;
    }
    // The walk stops once it passes the limit.
    EXPECT_EQ(xmlNestingDepth(nested(1000).c_str(), 10), 11u);
}

TEST(XmlParser, RefusesTextThatIsNotUtf8) {
    const std::string texts[] = {
        "<a>\xC3",            // a sequence cut by the end of the text
        "<a b='\xE2\x82'/>",  // and one cut by a quote
        "<a>\x80</a>",        // a stray continuation byte
        "\xFF<a/>",
    };
    for (const std::string& text : texts) {
        TiXmlDocument doc;
        EXPECT_THROW(CXmlParser::parse(doc, text.c_str()), EXmlException) << text;
        // Also when the bytes reached a text object without a check.
        CStringUtf8 unchecked;
        unchecked.appendRange(text.data(), text.data() + text.size());
        EXPECT_THROW(CXmlParser::parse(doc, unchecked), EXmlException) << text;
    }
    TiXmlDocument doc;
    EXPECT_EQ(CXmlParser::parse(doc, "<a>\xC3\xA9</a>").text(), CStringUtf8("\xC3\xA9"));
}

}  // namespace
