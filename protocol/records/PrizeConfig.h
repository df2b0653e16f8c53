#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

class CTournamentInfoEx;
class CTournamentFuturePrizeDistribution;

// Name of the built-in prize and level tables, and the fallback for unknown names.
const kel::base::CStringUtf8& defaultRulesTableName();

// Inclusive range; to = kOpenEnd runs on without an upper bound.
struct PrizeRange {
    static constexpr std::uint32_t kOpenEnd = 0xFFFFFFFFu;

    std::uint32_t from = 0;
    std::uint32_t to = 0;

    bool contains(std::uint32_t v) const { return from <= v && v <= to; }
    bool operator==(const PrizeRange& o) const { return from == o.from && to == o.to; }
};

// Shares of the prize pool: one row per size range, one value per place range (the share of
// each single place of that range).
struct PrizeTable {
    std::vector<PrizeRange> placeRanges;
    std::vector<PrizeRange> sizeRanges;
    std::vector<std::vector<double>> shares;

    bool operator==(const PrizeTable& o) const {
        return placeRanges == o.placeRanges && sizeRanges == o.sizeRanges && shares == o.shares;
    }
};

struct PrizeOptions {
    std::int32_t count = 1;
    // Splits a spin prize between the first three places.
    bool splitSpinPrize = false;
};

struct PrizeResultEntry {
    std::int64_t amount = 0;
    std::uint32_t position = 0;
    std::uint32_t lastPosition = 0;
};
using PrizeResultEntries = std::vector<PrizeResultEntry>;

// The room's named prize tables.
class CPrizeConfig : public ISerializable {
public:
    // Limits on what a read accepts; far above any real table.
    static constexpr std::uint32_t kMaxRanges = 1000;
    // Longest prize list built for one place range.
    static constexpr std::uint32_t kMaxPrizeListLength = 100000;

    CPrizeConfig();

    void write(COutStream& out) const override;
    // Raises kel::base::ELogicError for a truncated body or a table without a row for every size
    // range and a value for every place range; the record is then left as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    PrizeTable prizeTable(const kel::base::CStringUtf8& name) const;
    std::vector<PrizeRange> placeRanges(const CTournamentInfoEx& t) const;
    std::vector<PrizeRange> sizeRanges(const CTournamentInfoEx& t) const;
    std::vector<double> placeShares(const CTournamentInfoEx& t, std::uint32_t entrants) const;
    void tableNames(std::vector<kel::base::CStringUtf8>& out) const;
    bool hasTable(const kel::base::CStringUtf8& name) const;
    static std::size_t rangeIndex(std::uint32_t value, const std::vector<PrizeRange>& ranges);

    std::uint32_t prizeEntrants(const CTournamentInfoEx& t) const;
    double totalShare(const CTournamentInfoEx& t, std::uint32_t entrants) const;
    bool isFullyDistributed(const CTournamentInfoEx& t, std::uint32_t entrants) const;
    double averageShare(const CTournamentInfoEx& t, std::uint32_t first, std::uint32_t last,
                        std::uint32_t entrants) const;
    std::uint32_t entrantsForPaidPlaces(const CTournamentInfoEx& t, std::uint32_t places) const;
    std::uint32_t prizePlaces(const CTournamentInfoEx& t, std::uint32_t entrants) const;

    std::int64_t mainPrize(const CTournamentInfoEx& t, const PrizeOptions& options,
                           std::int64_t pool, std::uint32_t first, std::uint32_t last,
                           double& share, std::int64_t factor,
                           const PrizeResultEntries& entries) const;
    std::int64_t mainPrize(const CTournamentInfoEx& t, const PrizeOptions& options,
                           std::uint32_t first, std::uint32_t last) const;
    std::int64_t mainPrize(const CTournamentInfoEx& t, const PrizeOptions& options,
                           std::int64_t pool, std::uint32_t first, std::uint32_t last) const;
    std::int64_t mainPrizeWithTickets(const CTournamentInfoEx& t, const PrizeOptions& options,
                                      std::int64_t pool, std::uint32_t first, std::uint32_t last,
                                      double& share, std::int64_t factor,
                                      const PrizeResultEntries& entries) const;
    std::int64_t secondPrize(const CTournamentInfoEx& t, std::uint32_t first, std::uint32_t last,
                             std::uint32_t entrants, double& share) const;

    // A range with last < first gives an empty list; a longer one than kMaxPrizeListLength is cut
    // to that length.
    void mainPrizeList(std::vector<std::int64_t>& out, const CTournamentInfoEx& t,
                       const PrizeOptions& options, std::int64_t pool, std::int64_t targetTotal,
                       std::int64_t deduct, std::uint32_t first, std::uint32_t last,
                       std::int64_t factor, const PrizeResultEntries& entries) const;
    void secondPrizeList(std::vector<std::int64_t>& out, const CTournamentInfoEx& t,
                         std::int64_t deduct, std::uint32_t first, std::uint32_t last,
                         std::uint32_t entrants) const;
    static std::vector<std::int64_t> spreadDifference(const std::vector<std::int64_t>& list,
                                                      std::int64_t target, std::int64_t cap);
    double shareOfTopPlaces(const CTournamentInfoEx& t, std::uint32_t places) const;
    std::int64_t poolForPaidAmount(const CTournamentInfoEx& t, std::uint32_t places,
                                   std::int64_t paid) const;

    void futurePrizeDistribution(const CTournamentInfoEx& t,
                                 std::vector<CTournamentFuturePrizeDistribution>& rows) const;

    bool operator==(const CPrizeConfig& o) const { return tables == o.tables && names == o.names; }

    // Ordered by the names' bytes; names holds the same names in order of arrival.
    std::map<kel::base::CStringUtf8, PrizeTable> tables;
    std::vector<kel::base::CStringUtf8> names;
};

}  // namespace Zevaz
