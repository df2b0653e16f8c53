#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace kel {
namespace base {
namespace xml {

// Handle of one attribute; empty when it holds none. Every operation on an
// empty handle raises EXmlNullNode.
class CXmlAttr {
public:
    CXmlAttr() = default;
    explicit CXmlAttr(const TiXmlAttribute* attr) : m_attr(attr) {}

    bool isNull() const noexcept { return m_attr == nullptr; }
    const TiXmlAttribute* get() const noexcept { return m_attr; }

    std::int32_t toInt32() const;
    std::uint32_t toUInt32() const;
    std::int64_t toInt64() const;
    double toDouble() const;

private:
    const TiXmlAttribute* m_attr = nullptr;
};

// The attribute's value text (validated UTF-8).
CStringUtf8 xmlNodeText(const CXmlAttr& attr);

// Handle of one element of a document; valid while the document lives.
// Every operation on an empty handle raises EXmlNullNode, except select with
// an empty path (the handle as it is) and elementPath (the empty text).
//
// Paths are "/step/step..."; a step is a name or name[attribute=value], the
// value taken literally. Names and values compare byte for byte.
class CXmlElem {
public:
    CXmlElem() = default;
    explicit CXmlElem(TiXmlElement* elem) : m_elem(elem) {}

    bool isNull() const noexcept { return m_elem == nullptr; }
    TiXmlElement* get() const noexcept { return m_elem; }
    // The element's name.
    CStringUtf8 name() const;

    CXmlAttr attribute(const CStringUtf8& name) const;
    bool hasAttribute(const CStringUtf8& name) const;

    // step is one path step; anything after it is ignored.
    CXmlElem child(const CStringUtf8& step) const;
    bool hasChild(const CStringUtf8& step) const;
    CXmlElem childByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                              const CStringUtf8& value) const;
    bool hasChildByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                             const CStringUtf8& value) const;
    // Empties out, then appends every child element called name in order.
    void children(const CStringUtf8& name, std::vector<CXmlElem>& out) const;

    // The element the path leads to, or the empty handle.
    CXmlElem select(const CStringUtf8& path) const;
    CXmlElem childByPath(const CStringUtf8& path) const;
    bool hasPath(const CStringUtf8& path) const;

    CXmlElem firstChild() const;
    CXmlElem parent() const;
    CStringUtf8 text() const;
    // Location for messages, such as /skins/table/button.
    CStringUtf8 elementPath() const;

    // True exactly for the text "true".
    static bool textIsTrue(const CStringUtf8& value);

private:
    void checkNotNull() const;

    TiXmlElement* m_elem = nullptr;
};

// Bounds for XML that comes from outside: a bigger or deeper text is refused
// before the parser sees it, so it cannot exhaust memory or the stack.
struct CXmlLimits {
    std::size_t maxBytes = 16u * 1024u * 1024u;
    std::size_t maxDepth = 256;
};

// Deepest element nesting that TinyXML reaches when it parses text (valid UTF-8, read up
// to its first NUL); stops once the count passes limit. An element counts one level below
// its parent whether or not it has content.
std::size_t xmlNestingDepth(const char* text, std::size_t limit);

class CXmlParser {
public:
    // Parses text into doc (any previous content is dropped) within limits,
    // then returns root(doc). A text beyond the limits or not valid UTF-8 raises
    // EXmlException; TinyXML sees neither.
    static CXmlElem parse(TiXmlDocument& doc, const CStringUtf8& text,
                          const CXmlLimits& limits = CXmlLimits());
    static CXmlElem parse(TiXmlDocument& doc, const char* text,
                          const CXmlLimits& limits = CXmlLimits());

    // The root element of a parsed document. A parse error raises
    // EXmlException with the parser's description, row and column; a document
    // without a root element raises EXmlNullNode.
    static CXmlElem root(TiXmlDocument& doc);
};

// Streams a document into a text. Misuse raises EXmlException and leaves the
// output as it was.
class CXmlWriter {
public:
    CXmlWriter();

    void setFormatting(bool indent, char indentChar, std::int32_t indentCount);
    void writeHeader();
    void writeStartElement(const CStringUtf8& name);
    void writeAttribute(const CStringUtf8& name, const CStringUtf8& value);
    void writeText(const CStringUtf8& text);
    void writeRaw(const CStringUtf8& text);
    void writeCData(const CStringUtf8& text);
    void writeComment(const CStringUtf8& text);
    void writeEmptyLine();
    void writeEndElement();
    void reset();

    const CStringUtf8& output() const noexcept { return m_output; }

private:
    void startLine();
    void indent(std::size_t depth);
    void closeStartTag();

    std::vector<CStringUtf8> m_open;
    bool m_tagClosed = true;
    bool m_headerWritten = false;
    bool m_rootStarted = false;
    bool m_afterText = false;
    CStringUtf8 m_output;
    bool m_indent = true;
    char m_indentChar = ' ';
    std::int32_t m_indentCount = 2;
};

}  // namespace xml
}  // namespace base
}  // namespace kel
