#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/xml/Xml.h"

// TinyXML parses every element by a recursive call, so a deep document exhausts the stack
// before any limit of ours could look at the tree. The walk below measures the nesting
// before TinyXML parses: it follows the parser's own control flow (document loop, node
// identification, start tag, element content, end tag) step for step, and leaves every
// token to TinyXML's own readers and node parsers. So it skips exactly what the parser
// skips (comments, CDATA, declarations, unknown "<!" blocks, quoted values, entities), and
// no trick of the tokenizer can hide a level from it. Where the parser would stop at an
// error (a repeated attribute) the walk may go on: it can count more, never less.

namespace kel {
namespace base {
namespace xml {

namespace {

constexpr TiXmlEncoding kUtf8 = TIXML_ENCODING_UTF8;

// TinyXML's token readers, reached as the node parsers reach them.
struct CTinyXmlTokens : TiXmlBase {
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

const char* skipWhiteSpace(const char* p) {
    return CTinyXmlTokens::SkipWhiteSpace(p, kUtf8);
}

// p is not null and not at the end, as everywhere the parser compares.
bool startsWith(const char* p, const char* tag, bool ignoreCase = false) {
    return CTinyXmlTokens::StringEqual(p, tag, ignoreCase, kUtf8);
}

// What TiXmlNode::Identify makes of the text at p: null for an element (flagged) or for
// no node at all; otherwise the leaf node whose Parse reads it.
std::unique_ptr<TiXmlNode> identify(const char* p, bool& element) {
    element = false;
    p = skipWhiteSpace(p);
    if (p == nullptr || *p != '<') {
        return nullptr;
    }
    if (startsWith(p, "<?xml", true)) {
        return std::make_unique<TiXmlDeclaration>();
    }
    if (startsWith(p, "<!--")) {
        return std::make_unique<TiXmlComment>();
    }
    if (startsWith(p, "<![CDATA[")) {
        auto text = std::make_unique<TiXmlText>("");
        text->SetCDATA(true);
        return text;
    }
    if (startsWith(p, "<!")) {
        return std::make_unique<TiXmlUnknown>();
    }
    if (CTinyXmlTokens::IsAlpha(static_cast<unsigned char>(p[1]), kUtf8) || p[1] == '_') {
        element = true;
        return nullptr;
    }
    return std::make_unique<TiXmlUnknown>();
}

// The start tag as TiXmlElement::Parse reads it: the name, then attributes up to ">"
// (content follows, hasContent) or "/>". Null where the parser fails.
const char* readStartTag(const char* p, std::string& name, bool& hasContent) {
    p = skipWhiteSpace(p);
    if (p == nullptr || *p != '<') {
        return nullptr;
    }
    p = skipWhiteSpace(p + 1);
    if (p == nullptr) {
        return nullptr;
    }
    p = CTinyXmlTokens::ReadName(p, &name, kUtf8);
    while (p != nullptr && *p != '\0') {
        p = skipWhiteSpace(p);
        if (p == nullptr || *p == '\0') {
            return nullptr;
        }
        if (*p == '/') {
            hasContent = false;
            return p[1] == '>' ? p + 2 : nullptr;
        }
        if (*p == '>') {
            hasContent = true;
            return p + 1;
        }
        TiXmlAttribute attribute;
        p = attribute.Parse(p, nullptr, kUtf8);
    }
    return nullptr;
}

// The end tag of the element named name, as TiXmlElement::Parse checks it after the
// content: "</" + name, blanks, ">". Null where the parser fails.
const char* readEndTag(const char* p, const std::string& name) {
    const std::string endTag = "</" + name;
    if (!startsWith(p, endTag.c_str())) {
        return nullptr;
    }
    p = skipWhiteSpace(p + endTag.size());
    return p != nullptr && *p == '>' ? p + 1 : nullptr;
}

}  // namespace

std::size_t xmlNestingDepth(const char* text, std::size_t limit) {
    // The names of the elements open around p: the parser's recursion, kept as data.
    std::vector<std::string> open;
    std::size_t deepest = 0;
    const char* withWhiteSpace = text;
    const char* p = skipWhiteSpace(text);
    while (p != nullptr && *p != '\0') {
        if (!open.empty() && *p != '<') {
            // Element text; where white space is kept it starts before the blanks.
            TiXmlText node("");
            p = node.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr, kUtf8);
        } else if (!open.empty() && startsWith(p, "</")) {
            p = readEndTag(p, open.back());
            open.pop_back();
        } else {
            bool element = false;
            const std::unique_ptr<TiXmlNode> leaf = identify(p, element);
            if (element) {
                // The element is a node of the tree even when its start tag fails.
                deepest = std::max(deepest, open.size() + 1);
                if (deepest > limit) {
                    return deepest;
                }
                std::string name;
                bool hasContent = false;
                p = readStartTag(p, name, hasContent);
                if (p != nullptr && hasContent) {
                    open.push_back(std::move(name));
                }
            } else if (leaf != nullptr) {
                p = leaf->Parse(p, nullptr, kUtf8);
            } else {
                break;  // the document ends at anything but a node
            }
        }
        withWhiteSpace = p;
        p = skipWhiteSpace(p);
    }
    return deepest;
}

}  // namespace xml
}  // namespace base
}  // namespace kel
