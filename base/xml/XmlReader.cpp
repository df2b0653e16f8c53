/*
 * Gives read access to a TinyXML tree through small handles. Text enters at CXmlParser::parse,
 * which checks size, encoding and nesting before TinyXML builds the tree; root then turns the
 * outcome into a handle or an exception. From there CXmlElem moves through the tree: child and
 * select read path steps with parseStep and match them with findChild. The handles hold bare
 * pointers into the document, so clearing or parsing it again invalidates the ones taken before.
 */
#include <cstring>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

namespace kel {
namespace base {
namespace xml {

namespace {

// One parsed path step: name, optionally [attribute=value].
struct Step {
    CStringUtf8 name;
    bool filtered = false;
    CStringUtf8 attribute;
    CStringUtf8 value;
};

[[noreturn]] void pathError(const char* what, const CStringUtf8& path) {
    throw EXmlPathError("CXmlParser::path: " + CStringUtf8(what) + " in '" + path + "'");
}

// Parses the step starting at pos; returns the position just after it.
std::size_t parseStep(const CStringUtf8& path, std::size_t pos, Step& step) {
    // Offsets are bytes. For "/table[id=7]/x" and pos 1 the name is "table", '[' sits at 6, '=' at
    // 9 and ']' at 11, so the result is 12, the next '/'.
    const char* p = path.c_str();
    const std::size_t size = path.byteSize();
    std::size_t end = pos;
    while (end < size && p[end] != '[' && p[end] != '/') {
        ++end;
    }
    if (end == pos) {
        pathError("node name should be not empty", path);
    }
    step.name = CStringUtf8(p + pos, end - pos);
    // select reuses one Step for the whole path, so the flag must be reset. An old attribute and
    // value may remain; findChild ignores them while filtered is false.
    step.filtered = false;
    if (end == size || p[end] != '[') {
        return end;
    }
    const std::size_t attrStart = end + 1;
    const char* eq = static_cast<const char*>(std::memchr(p + attrStart, '=', size - attrStart));
    if (eq == nullptr) {
        pathError("= expected", path);
    }
    const std::size_t eqPos = static_cast<std::size_t>(eq - p);
    if (eqPos == attrStart) {
        pathError("attr name should be not empty", path);
    }
    const std::size_t valueStart = eqPos + 1;
    // The first ']' ends the value, so a value may hold '/' but not ']': item[src=/a/b] looks for
    // "/a/b". An empty value is accepted and matches an attribute that is present but empty.
    const char* close =
        static_cast<const char*>(std::memchr(p + valueStart, ']', size - valueStart));
    if (close == nullptr) {
        pathError("] expected", path);
    }
    const std::size_t closePos = static_cast<std::size_t>(close - p);
    step.filtered = true;
    step.attribute = CStringUtf8(p + attrStart, eqPos - attrStart);
    step.value = CStringUtf8(p + valueStart, closePos - valueStart);
    // What follows ']' is left to the caller: select insists on '/' or the end of the path, child
    // ignores it.
    return closePos + 1;
}

bool hasAttributeValue(const TiXmlElement* elem, const char* attribute, const char* value) {
    const char* actual = elem->Attribute(attribute);
    // A missing attribute differs from an empty one: it does not match even when value is "".
    return actual != nullptr && std::strcmp(actual, value) == 0;
}

TiXmlElement* findChild(TiXmlElement* parent, const char* name, const char* attribute,
                        const char* value) {
    // Returns the first match in document order. A null attribute switches the filter off, and
    // value is then not read.
    for (TiXmlElement* e = parent->FirstChildElement(name); e != nullptr;
         e = e->NextSiblingElement(name)) {
        if (attribute == nullptr || hasAttributeValue(e, attribute, value)) {
            return e;
        }
    }
    return nullptr;
}

TiXmlElement* findChild(TiXmlElement* parent, const Step& step) {
    return step.filtered
               ? findChild(parent, step.name.c_str(), step.attribute.c_str(), step.value.c_str())
               : findChild(parent, step.name.c_str(), nullptr, nullptr);
}

const TiXmlAttribute* findAttribute(const TiXmlElement* elem, const char* name) {
    // TinyXML's lookup by name yields the value text, while the handle needs the attribute node
    // itself, hence the walk over the list.
    for (const TiXmlAttribute* a = elem->FirstAttribute(); a != nullptr; a = a->Next()) {
        if (std::strcmp(a->Name(), name) == 0) {
            return a;
        }
    }
    return nullptr;
}

CStringUtf8 textOrEmpty(const char* text) {
    return text != nullptr ? CStringUtf8(text) : CStringUtf8();
}

// TinyXML steps over a multi-byte sequence by its lead byte alone: a cut one would carry it
// past the end of the text. Checked up to the first NUL, where TinyXML stops reading.
void checkUtf8(const char* text) {
    if (!isValidUtf8(text)) {
        throw EXmlException("CXmlParser: document is not valid UTF-8");
    }
}

}  // namespace

// --- attributes -------------------------------------------------------------

CStringUtf8 xmlNodeText(const CXmlAttr& attr) {
    if (attr.isNull()) {
        throw EXmlNullNode();
    }
    return textOrEmpty(attr.get()->Value());
}

std::int32_t CXmlAttr::toInt32() const {
    // The numeric conversions all go through xmlNodeText, which makes the empty-handle check for
    // them; what malformed digits do is up to CStringUtf8.
    return xmlNodeText(*this).toInt32(10);
}
std::uint32_t CXmlAttr::toUInt32() const {
    return xmlNodeText(*this).toUInt32(10);
}
std::int64_t CXmlAttr::toInt64() const {
    return xmlNodeText(*this).toInt64(10);
}
double CXmlAttr::toDouble() const {
    return xmlNodeText(*this).toFloat();
}

// --- elements ---------------------------------------------------------------

void CXmlElem::checkNotNull() const {
    if (m_elem == nullptr) {
        throw EXmlNullNode();
    }
}

CStringUtf8 CXmlElem::name() const {
    checkNotNull();
    return textOrEmpty(m_elem->Value());
}

CXmlAttr CXmlElem::attribute(const CStringUtf8& name) const {
    checkNotNull();
    const TiXmlAttribute* attr = findAttribute(m_elem, name.c_str());
    if (attr == nullptr) {
        throw EAttributeNotFound("CXmlElem: Attribute " + name + " not found in " + elementPath());
    }
    return CXmlAttr(attr);
}

bool CXmlElem::hasAttribute(const CStringUtf8& name) const {
    checkNotNull();
    return findAttribute(m_elem, name.c_str()) != nullptr;
}

CXmlElem CXmlElem::child(const CStringUtf8& step) const {
    checkNotNull();
    Step parsed;
    // The end position is dropped, so "row/cell" looks up just "row". A malformed step raises
    // EXmlPathError, also in hasChild.
    parseStep(step, 0, parsed);
    TiXmlElement* found = findChild(m_elem, parsed);
    if (found == nullptr) {
        throw EElementNotFound("CXmlElem: Child node " + step + " not found in " + elementPath());
    }
    return CXmlElem(found);
}

bool CXmlElem::hasChild(const CStringUtf8& step) const {
    checkNotNull();
    Step parsed;
    parseStep(step, 0, parsed);
    return findChild(m_elem, parsed) != nullptr;
}

CXmlElem CXmlElem::childByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                                    const CStringUtf8& value) const {
    checkNotNull();
    // The arguments are not parsed as a step, so this can match values containing ']', which a
    // path cannot express.
    TiXmlElement* found = findChild(m_elem, name.c_str(), attribute.c_str(), value.c_str());
    if (found == nullptr) {
        throw EElementNotFound("CXmlElem: Child node " + name + "[" + attribute + "='" + value +
                               "'] not found in " + elementPath());
    }
    return CXmlElem(found);
}

bool CXmlElem::hasChildByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                                   const CStringUtf8& value) const {
    checkNotNull();
    return findChild(m_elem, name.c_str(), attribute.c_str(), value.c_str()) != nullptr;
}

void CXmlElem::children(const CStringUtf8& name, std::vector<CXmlElem>& out) const {
    checkNotNull();
    // Cleared after the null check, so an empty handle leaves the caller's vector as it was.
    out.clear();
    for (TiXmlElement* e = m_elem->FirstChildElement(name.c_str()); e != nullptr;
         e = e->NextSiblingElement(name.c_str())) {
        out.emplace_back(e);
    }
}

CXmlElem CXmlElem::select(const CStringUtf8& path) const {
    if (path.isEmpty()) {
        return *this;
    }
    checkNotNull();
    const char* p = path.c_str();
    const std::size_t size = path.byteSize();
    TiXmlElement* current = m_elem;
    std::size_t pos = 0;
    Step step;
    while (pos < size) {
        // Each step needs its own leading slash; "a/b" raises. Steps start at the children of this
        // element, so its own name does not belong in the path.
        if (p[pos] != '/') {
            pathError("// expected", path);
        }
        ++pos;
        // A trailing slash adds no step: "/a/" equals "/a", and "/" alone yields this element.
        if (pos == size) {
            break;
        }
        pos = parseStep(path, pos, step);
        current = findChild(current, step);
        if (current == nullptr) {
            // The search ends at the first step without a match, before the rest is parsed, so a
            // syntax error further along goes unreported in that case.
            return CXmlElem();
        }
    }
    return CXmlElem(current);
}

CXmlElem CXmlElem::childByPath(const CStringUtf8& path) const {
    // select reports a missing element with an empty handle; this variant turns that into an
    // exception for callers that need the element.
    const CXmlElem found = select(path);
    if (found.isNull()) {
        throw EElementNotFound("CXmlElem: Child node " + path + " not found in " + elementPath());
    }
    return found;
}

bool CXmlElem::hasPath(const CStringUtf8& path) const {
    // False means not found; a malformed path still raises.
    return !select(path).isNull();
}

CXmlElem CXmlElem::firstChild() const {
    checkNotNull();
    return CXmlElem(m_elem->FirstChildElement());
}

CXmlElem CXmlElem::parent() const {
    checkNotNull();
    TiXmlNode* up = m_elem->Parent();
    // The root's parent is the document node, which is not an element, so the root yields an empty
    // handle.
    return CXmlElem(up != nullptr ? up->ToElement() : nullptr);
}

CStringUtf8 CXmlElem::text() const {
    checkNotNull();
    // TinyXML's GetText looks at the first child node alone: text that follows a comment or a
    // child element is not returned, and the result is then empty.
    return textOrEmpty(m_elem->GetText());
}

CStringUtf8 CXmlElem::elementPath() const {
    if (m_elem == nullptr) {
        return CStringUtf8();
    }
    std::vector<const TiXmlNode*> chain;
    // The chain runs up to the document node. Its value is empty unless the document was given a
    // name, and joining that with "/" produces the leading slash of "/skins/table".
    for (const TiXmlNode* n = m_elem; n != nullptr; n = n->Parent()) {
        chain.push_back(n);
    }
    CStringUtf8 out(std::size_t{64});
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) {
            out.append("/");
        }
        out.append(textOrEmpty((*it)->Value()));
    }
    return out;
}

bool CXmlElem::textIsTrue(const CStringUtf8& value) {
    return value == "true";
}

// --- parser -----------------------------------------------------------------

CXmlElem CXmlParser::parse(TiXmlDocument& doc, const CStringUtf8& text, const CXmlLimits& limits) {
    if (text.byteSize() > limits.maxBytes) {
        throw EXmlException("CXmlParser: document larger than " +
                            CStringUtf8::fromUInt64(limits.maxBytes) + " bytes");
    }
    checkUtf8(text.c_str());
    // Must follow the UTF-8 check, because the walk uses TinyXML's own readers. It stops one past
    // the limit: with 256, a depth of 256 passes and the 257th level returns 257 and is refused.
    if (xmlNestingDepth(text.c_str(), limits.maxDepth) > limits.maxDepth) {
        throw EXmlException("CXmlParser: elements nested deeper than " +
                            CStringUtf8::fromUInt64(limits.maxDepth) + " levels");
    }
    // Reached only by accepted text, so a refused one leaves the old content in place. TinyXML's
    // Parse adds to the nodes already there, hence the clearing.
    doc.Clear();
    doc.ClearError();
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return root(doc);
}

CXmlElem CXmlParser::parse(TiXmlDocument& doc, const char* text, const CXmlLimits& limits) {
    if (text == nullptr) {
        // Null is handled as empty text, which TinyXML reports as a parse error, so root raises
        // EXmlException.
        text = "";
    }
    // Measure no further than the limit allows.
    const std::size_t length = ::strnlen(text, limits.maxBytes + 1);
    if (length > limits.maxBytes) {
        throw EXmlException("CXmlParser: document larger than " +
                            CStringUtf8::fromUInt64(limits.maxBytes) + " bytes");
    }
    // Checked before the string is built, so bad bytes raise EXmlException whatever the string's
    // constructor does with them.
    checkUtf8(text);
    return parse(doc, CStringUtf8(text, length), limits);
}

CXmlElem CXmlParser::root(TiXmlDocument& doc) {
    // Tested before the root is looked up, since a failed parse can leave a partial tree with a
    // root element in it.
    if (doc.Error()) {
        CStringUtf8 message(std::size_t{256});
        message.append(textOrEmpty(doc.ErrorDesc()));
        message.append(" at row ");
        message.appendInt(doc.ErrorRow());
        message.append(" col ");
        message.appendInt(doc.ErrorCol());
        throw EXmlException(message);
    }
    TiXmlElement* rootElem = doc.RootElement();
    // Reached without a parse error when the text holds, for example, just a comment.
    if (rootElem == nullptr) {
        throw EXmlNullNode();
    }
    return CXmlElem(rootElem);
}

}  // namespace xml
}  // namespace base
}  // namespace kel
