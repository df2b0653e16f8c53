#pragma once

#include <cstddef>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/TournamentInfo.h"

class QWidget;

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::scl {
class CGrid;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// Puts a created control, centred in a holder of at least the given size, into the grid's
// cell of that row and column; false (the control stays where it is) when the grid, the
// column or the row is not there.
bool placeInGridCell(scl::CGrid& grid, int row, const kel::base::CStringUtf8& column,
                     scl::IWindow& control, int minWidth, int minHeight);

// After the rows were rebuilt: the grid sorts again, selects min(remembered, rows - 1) when
// that is a row and takes the focus. The selected row, -1 when none.
int reselectGridRow(scl::CGrid& grid, int remembered, int rows);

// The tournament a grid row shows (rows index the records); null outside the rows.
template <class Index>
const CTournamentInfo* tournamentAtRow(const std::vector<CTournamentInfo>& records,
                                       const std::vector<Index>& rows, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() ||
        static_cast<std::size_t>(rows[static_cast<std::size_t>(row)]) >= records.size())
        return nullptr;
    return &records[static_cast<std::size_t>(rows[static_cast<std::size_t>(row)])];
}

// A tournaments grid sorted by a column: the rows follow the lobby's tournaments order for
// it. The column of the rows' own controls (controlColumn, may be null) sorts nothing: the
// grid drops its sort mark and its selection.
void sortTournamentRows(scl::CGrid& grid, const char* controlColumn,
                        const std::vector<CTournamentInfo>& records, std::vector<std::size_t>& rows,
                        const kel::base::CStringUtf8& column, bool ascending,
                        const ILocalizedTexts& texts, bool myTournamentsOrder);

}  // namespace Zevaz::forms
