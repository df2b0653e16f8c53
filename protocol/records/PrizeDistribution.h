/*
 * Declares the prize row that travels on the wire, the rules that decide which places win tickets
 * or extra prizes, and the functions that build, merge and compare whole tables. A table is a
 * plain vector of rows, and the builders replace the content of their out argument.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

class CTournamentInfoEx;
class CPrizeConfig;
struct PrizeOptions;

// One row of a tournament's prize table: what each place of placeFrom..placeTo wins.
class CTournamentPrizeDistribution : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CTournamentPrizeDistribution& o) const;

    // First and last place of the row, both inclusive and counted from 0, so the winner alone is
    // 0..0.
    std::uint32_t placeFrom = 0;
    std::uint32_t placeTo = 0;
    // Amount for each single place, not for the range: a row 3..5 with 100 pays 300 in total.
    std::int64_t mainPrizeAmount = 0;
    kel::base::CStringUtf8 mainPrizePercent;
    // 0 means that there is no second prize.
    std::int64_t secondPrizeAmount = 0;
    kel::base::CStringUtf8 secondPrizePercent;
    bool satteliteTicket = false;
    bool specialPrize = false;
    // Carried over the wire and compared, but not set by the table builders, whose rows leave it
    // false.
    bool payed = false;
    // Nonzero only for prizeDistribution 'F' when built here, and then just for places in the
    // first half of the seats.
    std::int64_t fiftyFiftyPrizePer100Chips = 0;
};

using PrizeRows = std::vector<CTournamentPrizeDistribution>;

// Prize rules of a tournament record.
std::uint32_t ticketPlaces(const CTournamentInfoEx& t);
bool isTicketPlace(const CTournamentInfoEx& t, std::uint32_t place, std::uint32_t placeForSchemeT);
bool isTicketPlaceOfSchemeG(const CTournamentInfoEx& t, std::uint32_t placeFrom,
                            std::uint32_t placeTo);
bool hasSpecialPrizeForPlaces(const CTournamentInfoEx& t, std::uint32_t placeFrom,
                              std::uint32_t placeTo);
std::int64_t ticketRangeAmount(const CTournamentInfoEx& t, std::uint32_t placeFrom,
                               std::uint32_t placeTo);
std::int64_t ticketRangeAmountWithRest(const CTournamentInfoEx& t, std::uint32_t placeFrom,
                                       std::uint32_t placeTo);
std::int64_t computeFiftyFiftyPrizePer100Chips(const CTournamentInfoEx& t, std::uint32_t place);

// Builder of a whole prize table.
CTournamentPrizeDistribution buildPrizeRow(const CPrizeConfig& config, const PrizeOptions& options,
                                           const CTournamentInfoEx& t, std::uint32_t placeFrom,
                                           std::uint32_t placeTo);
void buildPrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& t,
                            const PrizeOptions& options, PrizeRows& out);
void mergePaidPrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& t,
                                const PrizeOptions& options, const PrizeRows& known,
                                PrizeRows& out);
// Expects overlay rows that do not overlap one another, as a base row is cut against at most two
// of them at its ends.
void overlayPrizeRows(const PrizeRows& base, const PrizeRows& overlay, PrizeRows& out);
bool isPrizeDistributionCovered(const PrizeRows& table, const PrizeRows& other);
// placeFrom ascending, then the larger main prize first.
void sortPrizeRows(PrizeRows& rows);

}  // namespace Zevaz
