#pragma once

namespace kel::base::xml {
class CXmlElem;
class CXmlWriter;
}  // namespace kel::base::xml

namespace kel::base::config {

// An object that reads its settings from an XML element.
class IConfigurable {
public:
    virtual ~IConfigurable() = default;
    // Reads the settings from the element; raises on a missing or bad setting.
    virtual void configure(const xml::CXmlElem& element) = 0;
    // Returns to the built-in defaults.
    virtual void reset() = 0;
    // Writes the settings as attributes and child elements into the element the caller
    // has open.
    virtual void writeConfig(xml::CXmlWriter& writer) = 0;
};

}  // namespace kel::base::config
