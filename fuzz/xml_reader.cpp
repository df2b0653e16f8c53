// Arbitrary bytes through the XML wrapper, checked against TinyXML itself.
//
// Input: the first byte picks the depth limit of the guarded parse (0..31); the rest is the
// document. Where TinyXML can safely parse the text without the guard (valid UTF-8: the
// text is small), the depth of the tree it builds must never exceed the depth the guard
// measured. A text the guard accepts must parse without a crash, and its tree must stay
// within the limit; the tree is then walked through the wrapper's handles.

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "fuzz/fuzz_support.h"
#include "tests/base/xml_depth.h"

namespace {

using namespace kel::base;
using namespace kel::base::xml;

// Every handle operation on the accepted tree; none may fail but by its own exceptions.
void walk(const CXmlElem& root) {
    std::vector<CXmlElem> pending{root};
    std::vector<CXmlElem> children;
    while (!pending.empty()) {
        const CXmlElem elem = pending.back();
        pending.pop_back();
        (void)elem.elementPath();
        (void)elem.text();
        const CStringUtf8 name = elem.name();
        for (const TiXmlAttribute* a = elem.get()->FirstAttribute(); a; a = a->Next()) {
            const CXmlAttr attr = elem.attribute(CStringUtf8(a->Name()));
            (void)xmlNodeText(attr);
            try {
                (void)attr.toInt64();
            } catch (const EException&) {
            }
            (void)elem.hasChildByAttribute(name, CStringUtf8(a->Name()), xmlNodeText(attr));
        }
        try {
            (void)elem.select("/" + name);
        } catch (const EXmlPathError&) {
        }
        for (CXmlElem child = elem.firstChild(); !child.isNull();
             child = CXmlElem(child.get()->NextSiblingElement()))
            pending.push_back(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzzing::quietLogging();
    const std::string text = fuzzing::bytesOf(data + 1, size - 1);

    if (isValidUtf8(text.c_str())) {
        TiXmlDocument unguarded;
        unguarded.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (vztest::xmlTreeDepth(unguarded) > xmlNestingDepth(text.c_str(), SIZE_MAX))
            fuzzing::fail("TinyXML nested deeper than the guard measured");
    }

    CXmlLimits limits;
    limits.maxDepth = data[0] % 32;
    TiXmlDocument doc;
    try {
        const CXmlElem root = CXmlParser::parse(doc, fuzzing::uncheckedText(text), limits);
        if (vztest::xmlTreeDepth(doc) > limits.maxDepth)
            fuzzing::fail("an accepted tree is deeper than the limit");
        walk(root);
    } catch (const EXmlException&) {
    }
    // The C-string form stops at the first NUL and must refuse alike.
    try {
        CXmlParser::parse(doc, text.c_str(), limits);
    } catch (const EXmlException&) {
    }
    return 0;
}
