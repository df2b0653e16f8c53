#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CTournamentInfoEx;
}
namespace Zevaz::cdm {
class IDataModelBasics;
}

namespace Zevaz::forms {

// One blind level of a tournament as the level lists show it.
struct CLevelRow {
    std::int64_t smallBlind = 0;
    std::int64_t anteAmount = 0;
    std::int32_t levelIndex = 0;
};

// The tournament's levels from the data model's level tables, at most maxRows of them (a
// server-given count beyond that is cut and logged).
std::vector<CLevelRow> loadLevelRows(const cdm::IDataModelBasics* model,
                                     const CTournamentInfoEx& tournament, std::uint32_t maxRows);
// "level" (from 1), "bets" (the small blind, or small and big blind), "ante", "min" (the level
// time in whole minutes); any other column is empty.
kel::base::CStringUtf8 levelCellText(const CLevelRow& row, const kel::base::CStringUtf8& column,
                                     const CTournamentInfoEx& tournament);
// Sorts by "level", "bets" or "ante" (the ante only for the games that have one); any other
// column leaves the order.
void sortLevelRows(std::vector<CLevelRow>& rows, const kel::base::CStringUtf8& column,
                   bool ascending, std::int32_t gameType);

}  // namespace Zevaz::forms
