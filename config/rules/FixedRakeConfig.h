#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/config/Configurable.h"

namespace Zevaz {

struct CRakeEntry {
    std::uint32_t playersMin = 0;
    std::uint32_t playersMax = 0;
    double rakePart = 0.0;
};

struct CCapEntry {
    std::int64_t lowBetMin = 0;
    std::int64_t lowBetMax = 0;
    double capPart = 0.0;
};

// Rake parts by number of players and cap parts by low bet of fixed-rake tables.
class CFixedRakeConfig : public kel::base::config::IConfigurable {
public:
    // Replaces the whole rule set, or throws and leaves it unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // The parts of every entry that covers the value (ends inclusive), ascending; the
    // default part alone when none does.
    std::vector<double> rakeParts(std::uint32_t players) const;
    std::vector<double> capParts(std::int64_t lowBet) const;

    // (rake, share of the extra part): the pot times both parts, limited by the cap and the pot.
    static std::pair<std::int64_t, std::int64_t> computeRake(std::int64_t pot, double rakePart,
                                                             std::int64_t cap, double extraPart);

    // Writes an element "fixed-rake" with the rule set inside.
    void writeElement(kel::base::xml::CXmlWriter& writer) const;

    const std::vector<CRakeEntry>& rakeEntries() const { return m_rakeEntries; }
    const std::vector<CCapEntry>& capEntries() const { return m_capEntries; }
    double defaultRakePart() const { return m_defaultRakePart; }
    double defaultCapPart() const { return m_defaultCapPart; }

private:
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    std::vector<CRakeEntry> m_rakeEntries;
    std::vector<CCapEntry> m_capEntries;
    double m_defaultRakePart = 0.01;
    double m_defaultCapPart = 1.0;
};

}  // namespace Zevaz
