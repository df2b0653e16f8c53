#pragma once

#include <cstdint>
#include <vector>

#include "base/config/Configurable.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {

struct CMixedGameItem {
    std::int32_t gameType = 0;
    std::int32_t potType = 0;
};

struct CMixedGameEntry {
    kel::base::CStringUtf8 name;
    std::vector<CMixedGameItem> games;
};

// The named mixed games and the games that each is made of.
class CMixedGamesConfig : public kel::base::config::IConfigurable {
public:
    // Replaces the entries, or throws and leaves them unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // The games of the first entry with exactly that name; empty when none.
    std::vector<CMixedGameItem> gamesOf(const kel::base::CStringUtf8& name) const;
    void setEntries(const std::vector<CMixedGameEntry>& entries);
    kel::base::CStringUtf8 toXml() const;

    const std::vector<CMixedGameEntry>& entries() const { return m_entries; }

private:
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    std::vector<CMixedGameEntry> m_entries;
};

}  // namespace Zevaz
