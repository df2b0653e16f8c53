#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/PrizeDistribution.h"

namespace Zevaz {
class CTournamentInfoEx;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::forms {

// The order of prize rows by a grid column: "prize" (equal prizes by place in the opposite
// direction) or "place"; any other column gives no order. A strict weak order.
class PrizeDistributionComparator {
public:
    PrizeDistributionComparator(const kel::base::CStringUtf8& column, bool ascending)
        : m_column(column), m_ascending(ascending) {}
    bool operator()(const CTournamentPrizeDistribution& a,
                    const CTournamentPrizeDistribution& b) const;

private:
    const kel::base::CStringUtf8& m_column;
    bool m_ascending;
};

void sortPrizeDistribution(std::vector<CTournamentPrizeDistribution>::iterator first,
                           std::vector<CTournamentPrizeDistribution>::iterator last,
                           const PrizeDistributionComparator& less);

// A row the prize lists show: it pays a main or second prize, a ticket, a fifty-fifty amount
// or a special prize.
bool isPaidPrizeRow(const CTournamentPrizeDistribution& row);
// The paid rows, in the order received.
std::vector<CTournamentPrizeDistribution> paidPrizeRows(
    const std::vector<CTournamentPrizeDistribution>& rows);

// "1", "4 - 9", or "11 - " and the open-end text for a range without upper end.
kel::base::CStringUtf8 prizePlaceText(const CTournamentPrizeDistribution& row,
                                      const ILocalizedTexts& texts);
// The prize in words and amounts: ticket, main prize (with its share for table
// distributions), second prize, fifty-fifty, special prize.
kel::base::CStringUtf8 prizeAmountText(const CTournamentPrizeDistribution& row,
                                       const CTournamentInfoEx& tournament,
                                       const ILocalizedTexts& texts);
// The text of a prize grid cell for the column id ("place", "prize"; else empty).
kel::base::CStringUtf8 prizeCellText(const CTournamentPrizeDistribution& row,
                                     const kel::base::CStringUtf8& column,
                                     const CTournamentInfoEx& tournament,
                                     const ILocalizedTexts& texts);

// The key of the text shown instead of the prize list when a playing-time limit ends the
// tournament and shares the prizes ('E' equally, 'S' by stacks); empty when the list shows.
const char* timeLimitPrizeTextKey(const CTournamentInfoEx& tournament);

}  // namespace Zevaz::forms
