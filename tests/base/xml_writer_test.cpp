#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

using kel::base::xml::CXmlWriter;
using kel::base::xml::EXmlException;

namespace {

TEST(XmlWriter, ProducesTheExpectedText) {
    struct Case {
        const char* name;
        std::function<void(CXmlWriter&)> write;
        const char* expected;
    };
    const Case cases[] = {
        {"header and escaped attribute",
         [](CXmlWriter& w) {
             w.writeHeader();
             w.writeStartElement("a");
             w.writeAttribute("n", "x&y\"<>\n'");
             w.writeEndElement();
         },
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a n=\"x&amp;y&quot;&lt;&gt;&#10;'\"/>"},
        {"nested empty element",
         [](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeStartElement("b");
             w.writeEndElement();
             w.writeEndElement();
         },
         "<a>\n  <b/>\n</a>"},
        {"text stays on its line",
         [](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeText("x<y");
             w.writeEndElement();
         },
         "<a>x&lt;y</a>"},
        {"child after text starts a line",
         [](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeRaw("<r/>");
             w.writeStartElement("b");
             w.writeCData("c<&>");
             w.writeEndElement();
             w.writeEndElement();
         },
         "<a><r/>\n  <b><![CDATA[c<&>]]></b>\n</a>"},
        {"comment and empty line",
         [](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeComment("note");
             w.writeEmptyLine();
             w.writeStartElement("b");
             w.writeAttribute("k", "v");
             w.writeEndElement();
             w.writeEndElement();
         },
         "<a>\n  <!-- note -->\n  \n  <b k=\"v\"/>\n</a>"},
        {"tab formatting",
         [](CXmlWriter& w) {
             w.setFormatting(true, '\t', 1);
             w.writeStartElement("a");
             w.writeStartElement("b");
             w.writeStartElement("c");
             w.writeEndElement();
             w.writeEndElement();
             w.writeEndElement();
         },
         "<a>\n\t<b>\n\t\t<c/>\n\t</b>\n</a>"},
        {"no indentation",
         [](CXmlWriter& w) {
             w.setFormatting(false, ' ', 2);
             w.writeHeader();
             w.writeStartElement("a");
             w.writeStartElement("b");
             w.writeEndElement();
             w.writeComment("c");
             w.writeEmptyLine();
             w.writeEndElement();
         },
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b/><!-- c -->\n</a>"},
    };
    for (const Case& c : cases) {
        CXmlWriter writer;
        c.write(writer);
        EXPECT_EQ(std::string(writer.output().c_str()), c.expected) << c.name;
    }
}

TEST(XmlWriter, MisuseRaisesAndLeavesTheOutput) {
    struct Case {
        std::function<void(CXmlWriter&)> prepare;
        std::function<void(CXmlWriter&)> misuse;
        const char* message;
    };
    const Case cases[] = {
        {[](CXmlWriter& w) { w.writeStartElement("a"); }, [](CXmlWriter& w) { w.writeHeader(); },
         "CXmlWriter: header shold be written first"},
        {[](CXmlWriter& w) { w.writeHeader(); }, [](CXmlWriter& w) { w.writeHeader(); },
         "CXmlWriter: header already written"},
        {[](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeEndElement();
         },
         [](CXmlWriter& w) { w.writeStartElement("b"); }, "CXmlWriter: only one root tag allowed"},
        {[](CXmlWriter& w) {
             w.writeStartElement("a");
             w.writeText("t");
         },
         [](CXmlWriter& w) { w.writeAttribute("n", "v"); },
         "CXmlWriter: current tag closed to write attributes"},
        {[](CXmlWriter& w) { w.writeStartElement("a"); },
         [](CXmlWriter& w) { w.writeCData("x]]>y"); },
         "CXmlWriter: ']]>' is not allowed within CData"},
        {[](CXmlWriter&) {}, [](CXmlWriter& w) { w.writeEndElement(); },
         "CXmlWriter: writeEndElement not match with wtiteStartElement"},
    };
    for (const Case& c : cases) {
        CXmlWriter writer;
        c.prepare(writer);
        const std::string before = writer.output().c_str();
        try {
            c.misuse(writer);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const EXmlException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(std::string(writer.output().c_str()), before) << c.message;
    }
}

TEST(XmlWriter, ResetStartsAnew) {
    CXmlWriter writer;
    writer.writeHeader();
    writer.writeStartElement("a");
    writer.writeEndElement();
    writer.reset();
    writer.writeHeader();
    writer.writeStartElement("b");
    writer.writeEndElement();
    EXPECT_EQ(std::string(writer.output().c_str()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<b/>");
}

}  // namespace
