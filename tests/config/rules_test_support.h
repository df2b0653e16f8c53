#pragma once

#include <tinyxml.h>

#include <atomic>
#include <memory>
#include <string>

#include "base/logging/LoggingManager.h"
#include "base/text/StringUtf8.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"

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

// Log records written since construction (the logging manager is left unconfigured in the
// tests, so records collect in its start-up buffer, which drops old text when it grows).
// A marker record tells where the capture starts.
class LogCapture {
public:
    LogCapture() {
        static kel::base::logging::CLogger markerLog("Test.LogCapture");
        static std::atomic<unsigned> counter{0};
        m_marker = "log capture mark " + std::to_string(++counter) + ";";
        markerLog.log(kel::base::logging::LEVEL_FATAL, m_marker);
    }

    std::string captured() const {
        const std::string all = kel::base::logging::CLoggingManager::instance().startupText();
        const std::size_t pos = all.rfind(m_marker);
        return pos == std::string::npos ? all : all.substr(pos + m_marker.size());
    }
    int count(const std::string& needle) const {
        const std::string all = captured();
        int n = 0;
        for (std::size_t pos = all.find(needle); pos != std::string::npos;
             pos = all.find(needle, pos + needle.size()))
            ++n;
        return n;
    }

private:
    std::string m_marker;
};

inline std::string str(const kel::base::CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

}  // namespace vztest
