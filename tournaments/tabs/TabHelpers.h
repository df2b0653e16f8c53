#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "protocol/records/PrizeDistribution.h"

namespace Zevaz {
class CTournamentInfoEx;
class ILocalizedTexts;
}  // namespace Zevaz
namespace Zevaz::cdm {
class CTournamentsStore;
}
namespace Zevaz::gui {
class CResLoader;
}
namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// Every column's header: the text of the prefix followed by the column's name.
void translateGridHeaders(const ILocalizedTexts& texts, const kel::base::CStringUtf8& prefix,
                          scl::CGrid& grid);
// The "color" of a skin node as a grid colour; 0 when absent or not a colour (the caller then
// keeps its default, never transparent text).
scl::ColorWord skinNodeColor(const gui::CResLoader& loader, const kel::base::CStringUtf8& path);
// The store's record of the tournament; an empty record without a store.
CTournamentInfoEx recordOf(const cdm::CTournamentsStore* store, std::uint32_t id);

// The prize list of a tab: the paid rows of the tournament's prize distribution, or, when a
// playing-time limit shares the prizes, an explanatory text in place of the grid.
class CPrizeList {
public:
    // grid and info may be without a window; the steps that need one are skipped.
    void refresh(const cdm::CTournamentsStore* store, std::uint32_t tournamentId, scl::CGrid& grid,
                 scl::IStatic& info, const ILocalizedTexts& texts);
    kel::base::CStringUtf8 cellText(const cdm::CTournamentsStore* store, std::uint32_t tournamentId,
                                    int row, const kel::base::CStringUtf8& column,
                                    const ILocalizedTexts& texts) const;
    void sort(const kel::base::CStringUtf8& column, bool ascending);
    int rowCount() const { return static_cast<int>(rows.size()); }

    std::vector<CTournamentPrizeDistribution> rows;
};

}  // namespace Zevaz::forms
