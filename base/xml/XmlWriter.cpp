/*
 * Builds an XML text by appending to one string, with the names of the open elements kept on a
 * stack. A start tag stays unfinished after writeStartElement so that writeAttribute can extend
 * it; the next content closes it with ">", or writeEndElement with "/>". Attribute values and
 * plain text are escaped, while names, raw text and comments go in as given. The state checks come
 * before any output.
 */
#include <cstring>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

namespace kel {
namespace base {
namespace xml {

CXmlWriter::CXmlWriter() : m_output(std::size_t{1024}) {}

void CXmlWriter::setFormatting(bool indent, char indentChar, std::int32_t indentCount) {
    m_indent = indent;
    m_indentChar = indentChar;
    m_indentCount = indentCount;
}

void CXmlWriter::indent(std::size_t depth) {
    if (!m_indent || m_indentCount <= 0) {
        return;
    }
    // The character is passed on as NUL-terminated text, one unit per append.
    const char unit[2] = {m_indentChar, '\0'};
    for (std::size_t i = 0; i < depth * static_cast<std::size_t>(m_indentCount); ++i) {
        m_output.append(unit);
    }
}

void CXmlWriter::closeStartTag() {
    if (!m_tagClosed) {
        m_output.append(">");
        m_tagClosed = true;
    }
}

void CXmlWriter::startLine() {
    // A line break is due after an unfinished start tag or after text. After a nested end tag or a
    // comment it has already been written.
    if (!m_tagClosed) {
        closeStartTag();
        if (m_indent) {
            m_output.append("\n");
        }
    } else if (m_afterText && m_indent) {
        m_output.append("\n");
    }
    indent(m_open.size());
}

void CXmlWriter::writeHeader() {
    if (m_rootStarted) {
        throw EXmlException("CXmlWriter: header shold be written first");
    }
    if (m_headerWritten) {
        throw EXmlException("CXmlWriter: header already written");
    }
    m_output.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (m_indent) {
        m_output.append("\n");
    }
    m_headerWritten = true;
}

void CXmlWriter::writeStartElement(const CStringUtf8& name) {
    // An empty stack with m_rootStarted set means the root has been closed.
    if (m_open.empty() && m_rootStarted) {
        throw EXmlException("CXmlWriter: only one root tag allowed");
    }
    m_open.reserve(m_open.size() + 1);  // nothing written yet if this throws
    startLine();
    m_output.append("<");
    m_output.append(name);
    m_open.push_back(name);
    m_tagClosed = false;
    m_rootStarted = true;
    m_afterText = false;
}

void CXmlWriter::writeAttribute(const CStringUtf8& name, const CStringUtf8& value) {
    // m_tagClosed is also true before the first element, so this covers an attribute without an
    // element too.
    if (m_tagClosed) {
        throw EXmlException("CXmlWriter: current tag closed to write attributes");
    }
    m_output.append(" ");
    m_output.append(name);
    m_output.append("=\"");
    m_output.appendXmlEscaped(value);
    m_output.append("\"");
}

void CXmlWriter::writeText(const CStringUtf8& text) {
    closeStartTag();
    m_output.appendXmlEscaped(text);
    m_afterText = true;
}

void CXmlWriter::writeRaw(const CStringUtf8& text) {
    closeStartTag();
    m_output.append(text);
    m_afterText = true;
}

void CXmlWriter::writeCData(const CStringUtf8& text) {
    // The sequence would end the section early and turn the rest into markup.
    if (std::strstr(text.c_str(), "]]>") != nullptr) {
        throw EXmlException("CXmlWriter: ']]>' is not allowed within CData");
    }
    closeStartTag();
    m_output.append("<![CDATA[");
    m_output.append(text);
    m_output.append("]]>");
    m_afterText = true;
}

void CXmlWriter::writeComment(const CStringUtf8& text) {
    startLine();
    m_output.append("<!-- ");
    m_output.append(text);
    m_output.append(" -->");
    if (m_indent) {
        m_output.append("\n");
    }
    m_afterText = false;
}

void CXmlWriter::writeEmptyLine() {
    startLine();
    m_output.append("\n");
    m_afterText = false;
}

void CXmlWriter::writeEndElement() {
    if (m_open.empty()) {
        throw EXmlException("CXmlWriter: writeEndElement not match with wtiteStartElement");
    }
    if (!m_tagClosed) {
        m_output.append("/>");
    } else {
        // Text must keep its end tag on the same line, or the indent would become content. With
        // default formatting, a holding b with text x gives "<a>", then "  <b>x</b>", then "</a>",
        // each on its own line.
        if (!m_afterText) {
            indent(m_open.size() - 1);
        }
        m_output.append("</");
        m_output.append(m_open.back());
        m_output.append(">");
    }
    m_open.pop_back();
    if (m_indent && !m_open.empty()) {
        m_output.append("\n");
    }
    m_tagClosed = true;
    m_afterText = false;
}

// The formatting settings survive a reset; document state and output do not.
void CXmlWriter::reset() {
    m_open.clear();
    m_output.clear();
    m_tagClosed = true;
    m_headerWritten = false;
    m_rootStarted = false;
    m_afterText = false;
}

}  // namespace xml
}  // namespace base
}  // namespace kel
