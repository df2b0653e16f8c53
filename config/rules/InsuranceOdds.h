#pragma once

#include <cstdint>
#include <map>

#include "base/config/Configurable.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {

// Insurance odds per game type and number of outs.
class CInsuranceOdds : public kel::base::config::IConfigurable {
public:
    using OutsOdds = std::map<std::uint32_t, float>;

    // Replaces every odds table, or throws and leaves the object unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // -1.0 when the game type or the number of outs has no odds.
    float getOdds(std::int32_t gameType, std::uint32_t outs) const;
    bool hasGameType(std::int32_t gameType) const;
    void setGameOdds(std::int32_t gameType, const OutsOdds& odds);
    kel::base::CStringUtf8 toXml() const;

    const std::map<std::int32_t, OutsOdds>& odds() const { return m_odds; }

private:
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    std::map<std::int32_t, OutsOdds> m_odds;
};

}  // namespace Zevaz
