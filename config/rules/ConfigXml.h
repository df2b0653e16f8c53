#pragma once

#include <cstdint>

#include "base/text/Exceptions.h"
#include "base/text/StringUtf8.h"
#include "base/xml/Xml.h"

class CValueTextConverter;

// Reading and writing of the server's configuration XML shared by the rule sets and
// the mini config. A missing attribute raises EAttributeNotFound, a bad number the
// string type's EConversionException.
namespace Zevaz::configxml {

// The text of a required attribute.
kel::base::CStringUtf8 attributeText(const kel::base::xml::CXmlElem& element, const char* name);
double attributeDouble(const kel::base::xml::CXmlElem& element, const char* name);
std::int64_t attributeInt64(const kel::base::xml::CXmlElem& element, const char* name);
std::uint32_t attributeUInt32(const kel::base::xml::CXmlElem& element, const char* name);
// True exactly for the text "true".
bool attributeBool(const kel::base::xml::CXmlElem& element, const char* name);
// The code of the key in the attribute; 0 for a key that the converter does not know.
std::int32_t attributeEnum(const kel::base::xml::CXmlElem& element, const char* name,
                           const CValueTextConverter& converter);

// Calls fn for every child element in document order (comments and text skipped).
template <class Fn>
void forEachChildElement(const kel::base::xml::CXmlElem& element, Fn&& fn) {
    if (element.isNull())
        throw kel::base::xml::EXmlNullNode();
    for (TiXmlElement* child = element.get()->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        fn(kel::base::xml::CXmlElem(child));
}

// Calls fn for every child element with the tag, in document order.
template <class Fn>
void forEachChildNamed(const kel::base::xml::CXmlElem& element, const char* tag, Fn&& fn) {
    if (element.isNull())
        throw kel::base::xml::EXmlNullNode();
    for (TiXmlElement* child = element.get()->FirstChildElement(tag); child != nullptr;
         child = child->NextSiblingElement(tag))
        fn(kel::base::xml::CXmlElem(child));
}

// The first child element with the tag; EElementNotFound when there is none.
kel::base::xml::CXmlElem requiredChild(const kel::base::xml::CXmlElem& element, const char* tag);
// The first child element with the tag whose attribute has exactly the value;
// EElementNotFound when there is none.
kel::base::xml::CXmlElem requiredChildByAttribute(const kel::base::xml::CXmlElem& element,
                                                  const char* tag, const char* attribute,
                                                  const kel::base::CStringUtf8& value);

void writeText(kel::base::xml::CXmlWriter& writer, const char* name,
               const kel::base::CStringUtf8& value);
void writeInt64(kel::base::xml::CXmlWriter& writer, const char* name, std::int64_t value);
void writeUInt32(kel::base::xml::CXmlWriter& writer, const char* name, std::uint32_t value);
// "%0.13g": values with more digits do not come back exactly.
void writeDouble(kel::base::xml::CXmlWriter& writer, const char* name, double value);
void writeBool(kel::base::xml::CXmlWriter& writer, const char* name, bool value);
// The code's key of the converter.
void writeEnum(kel::base::xml::CXmlWriter& writer, const char* name, std::int32_t value,
               const CValueTextConverter& converter);

}  // namespace Zevaz::configxml
