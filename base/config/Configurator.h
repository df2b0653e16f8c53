#pragma once

#include "base/config/Configurable.h"
#include "base/text/StringUtf8.h"

#include <memory>
#include <vector>

namespace kel::base::logging {
class CLogger;
}

namespace kel::base::config {

// One registered object: configured from the element at its path below the document root.
struct CConfigItem {
    CStringUtf8 name;
    CStringUtf8 path;
    IConfigurable* target = nullptr;  // not owned
    bool reconfigurable = false;
    bool mandatory = false;  // configured even when the document lacks the path
};

// Used only while saving: the element tree built from the item paths.
struct CConfigTreeNode {
    CStringUtf8 name;
    std::unique_ptr<CConfigTreeNode> firstChild;
    std::unique_ptr<CConfigTreeNode> nextSibling;
    IConfigurable* target = nullptr;
    CStringUtf8 comment;
};

// The registry of configurable objects by item path. Used by the main thread at start and
// stop; it has no lock.
class CConfigurator {
public:
    static CConfigurator& instance();

    // A separate registry logging to the given logger (tests); the process-wide one logs
    // under "Kel.Config".
    explicit CConfigurator(logging::CLogger& log);
    CConfigurator(const CConfigurator&) = delete;
    CConfigurator& operator=(const CConfigurator&) = delete;

    void registerItem(const CStringUtf8& name, const CStringUtf8& path, IConfigurable* target,
                      bool reconfigurable, bool mandatory);
    void unregisterItem(const IConfigurable* target);

    void configure(const xml::CXmlElem& root);
    void reconfigure(const xml::CXmlElem& root);
    void saveConfig(xml::CXmlWriter& writer);
    void saveConfigToFile(const CStringUtf8& path);

    const std::vector<CConfigItem>& items() const noexcept { return m_items; }

private:
    void configureItem(const CConfigItem& item, const xml::CXmlElem& root);

    logging::CLogger& m_log;
    std::vector<CConfigItem> m_items;
};

// The whole file as a validated UTF-8 text.
CStringUtf8 loadFileToString(const CStringUtf8& path);

// The logger "Kel.Config".
logging::CLogger& configLogger();

}  // namespace kel::base::config
