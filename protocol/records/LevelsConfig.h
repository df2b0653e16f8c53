#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

class CTournamentInfoEx;

// Stakes of one tournament level, in tournament chips.
struct LevelStakes {
    std::int64_t smallBlind = 0;
    std::int64_t ante = 0;

    bool operator==(const LevelStakes& o) const {
        return smallBlind == o.smallBlind && ante == o.ante;
    }
};

struct LevelTable {
    kel::base::CStringUtf8 name;
    std::vector<LevelStakes> levels;

    bool operator==(const LevelTable& o) const { return name == o.name && levels == o.levels; }
};

// The room's named level tables, and the levels computed from a first value and a growth factor.
class CLevelsConfig : public ISerializable {
public:
    // Most levels a computed structure has; growth of 2 or more passes any 64-bit limit sooner.
    static constexpr std::uint32_t kMaxComputedLevels = 100;

    CLevelsConfig();

    void write(COutStream& out) const override;
    // Raises kel::base::ELogicError for a truncated body; the record is then left as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::vector<LevelStakes> levels(const kel::base::CStringUtf8& name) const;
    std::vector<LevelStakes> levels(const CTournamentInfoEx& t) const;
    // An index past the end gives the last level; no level at all raises kel::base::ELogicError.
    LevelStakes levelStakes(const kel::base::CStringUtf8& name, std::uint32_t index) const;
    LevelStakes levelStakes(std::uint32_t index, const CTournamentInfoEx& t) const;
    std::uint32_t levelCount(const CTournamentInfoEx& t) const;

    static std::uint32_t computedLevelCount(std::int64_t first, std::uint32_t growth,
                                            std::int64_t limit);
    static std::vector<LevelStakes> computedLevels(std::int64_t first, std::uint32_t growth,
                                                   std::int64_t limit);
    static LevelStakes computedLevelStakes(std::uint32_t index, std::int64_t first,
                                           std::uint32_t growth, std::int64_t limit);

    void tableNames(std::vector<kel::base::CStringUtf8>& out) const;
    void reset();

    bool operator==(const CLevelsConfig& o) const { return tables == o.tables; }

    std::vector<LevelTable> tables;
};

}  // namespace Zevaz
