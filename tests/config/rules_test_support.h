#pragma once

#include <tinyxml.h>

#include <memory>
#include <string>

#include "base/logging/LoggingManager.h"
#include "base/text/StringUtf8.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "tests/support/LogCapture.h"

namespace vztest {

// A parsed XML document whose root stays valid as long as the object lives.
class XmlDoc {
public:
    explicit XmlDoc(const std::string& text) {
        initEnumConverters();
        m_root = kel::base::xml::CXmlParser::parse(m_doc, text.c_str());
    }
    const kel::base::xml::CXmlElem& root() const { return m_root; }

private:
    TiXmlDocument m_doc;
    kel::base::xml::CXmlElem m_root;
};

inline std::string str(const kel::base::CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

}  // namespace vztest
