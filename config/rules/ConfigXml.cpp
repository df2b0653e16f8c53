#include "config/rules/ConfigXml.h"

#include <cstring>

#include "base/text/Exceptions.h"
#include "config/converters/ValueTextConverter.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlWriter;

namespace Zevaz::configxml {

CStringUtf8 attributeText(const CXmlElem& element, const char* name) {
    if (element.isNull())
        throw kel::base::xml::EXmlNullNode();
    const char* text = element.get()->Attribute(name);
    if (text == nullptr) {
        throw kel::base::xml::EAttributeNotFound(CStringUtf8("CXmlElem: Attribute ") + name +
                                                 " not found in " + element.elementPath());
    }
    return CStringUtf8(text);
}

double attributeDouble(const CXmlElem& element, const char* name) {
    return attributeText(element, name).toFloat();
}

std::int64_t attributeInt64(const CXmlElem& element, const char* name) {
    return attributeText(element, name).toInt64(10);
}

std::uint32_t attributeUInt32(const CXmlElem& element, const char* name) {
    return attributeText(element, name).toUInt32(10);
}

bool attributeBool(const CXmlElem& element, const char* name) {
    return attributeText(element, name) == "true";
}

std::int32_t attributeEnum(const CXmlElem& element, const char* name,
                           const CValueTextConverter& converter) {
    return converter.byName(attributeText(element, name)).value;
}

CXmlElem requiredChild(const CXmlElem& element, const char* tag) {
    if (element.isNull())
        throw kel::base::xml::EXmlNullNode();
    TiXmlElement* child = element.get()->FirstChildElement(tag);
    if (child == nullptr) {
        throw kel::base::xml::EElementNotFound(CStringUtf8("CXmlElem: Child node ") + tag +
                                               " not found in " + element.elementPath());
    }
    return CXmlElem(child);
}

CXmlElem requiredChildByAttribute(const CXmlElem& element, const char* tag, const char* attribute,
                                  const CStringUtf8& value) {
    if (element.isNull())
        throw kel::base::xml::EXmlNullNode();
    for (TiXmlElement* child = element.get()->FirstChildElement(tag); child != nullptr;
         child = child->NextSiblingElement(tag)) {
        const char* text = child->Attribute(attribute);
        if (text != nullptr && std::strcmp(text, value.c_str()) == 0)
            return CXmlElem(child);
    }
    throw kel::base::xml::EElementNotFound(CStringUtf8("CXmlElem: Child node ") + tag + "[" +
                                           attribute + "='" + value + "'] not found in " +
                                           element.elementPath());
}

void writeText(CXmlWriter& writer, const char* name, const CStringUtf8& value) {
    writer.writeAttribute(CStringUtf8(name), value);
}

void writeInt64(CXmlWriter& writer, const char* name, std::int64_t value) {
    writer.writeAttribute(CStringUtf8(name), CStringUtf8::fromInt64(value));
}

void writeUInt32(CXmlWriter& writer, const char* name, std::uint32_t value) {
    writer.writeAttribute(CStringUtf8(name), CStringUtf8::fromUInt32(value));
}

void writeDouble(CXmlWriter& writer, const char* name, double value) {
    writer.writeAttribute(CStringUtf8(name), CStringUtf8::fromDouble(value));
}

void writeBool(CXmlWriter& writer, const char* name, bool value) {
    writer.writeAttribute(CStringUtf8(name), CStringUtf8(value ? "true" : "false"));
}

void writeEnum(CXmlWriter& writer, const char* name, std::int32_t value,
               const CValueTextConverter& converter) {
    writer.writeAttribute(CStringUtf8(name), converter.byValue(value).key);
}

}  // namespace Zevaz::configxml
