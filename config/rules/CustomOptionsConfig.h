#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/config/Configurable.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {

// One free-form setting from the server.
struct CCustomOption {
    kel::base::CStringUtf8 name;   // never empty
    kel::base::CStringUtf8 value;  // never empty
    bool useInClient = false;
    // Further attributes with a non-empty value, in document order.
    std::vector<std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>> attributes;
};

// The server's custom options, with per-skin overrides. A skin holds its own options
// first, then every top-level option that it does not override.
class CCustomOptionsConfig : public kel::base::config::IConfigurable {
public:
    explicit CCustomOptionsConfig(bool isSkin = false) : m_isSkin(isSkin) {}

    // Replaces options and skins, or throws and leaves them unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    // Removes every option; the skins stay.
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // The value of the first option with the name; empty when none.
    kel::base::CStringUtf8 value(const kel::base::CStringUtf8& name) const;
    // The same from the options of a skin (key compared trimmed and lowered; an empty
    // name, "default" or an unknown skin selects the top level).
    kel::base::CStringUtf8 value(const kel::base::CStringUtf8& name,
                                 const kel::base::CStringUtf8& skinName) const;
    // The value as a decimal signed 32-bit number; the default when it is empty.
    std::int32_t intValue(const kel::base::CStringUtf8& name, std::int32_t defaultValue) const;
    // A further attribute of the first option with the name; empty when absent.
    kel::base::CStringUtf8 attribute(const kel::base::CStringUtf8& name,
                                     const kel::base::CStringUtf8& attributeName) const;
    std::int32_t intAttribute(const kel::base::CStringUtf8& name,
                              const kel::base::CStringUtf8& attributeName,
                              std::int32_t defaultValue) const;
    void skinNames(std::set<kel::base::CStringUtf8>& names) const;
    // Writes "custom-options" with the options of the skin that the client uses.
    void writeClientOptions(kel::base::xml::CXmlWriter& writer,
                            const kel::base::CStringUtf8& skinName) const;

    bool isSkin() const { return m_isSkin; }
    const std::vector<CCustomOption>& options() const { return m_options; }

private:
    using SkinList =
        std::vector<std::pair<kel::base::CStringUtf8, std::shared_ptr<CCustomOptionsConfig>>>;

    const CCustomOption* find(const kel::base::CStringUtf8& name) const;
    const CCustomOptionsConfig& selectSkin(const kel::base::CStringUtf8& skinName) const;

    bool m_isSkin;
    std::vector<CCustomOption> m_options;
    // Skins by key in insertion order; copies share them and nothing changes them later.
    SkinList m_skins;
};

}  // namespace Zevaz
