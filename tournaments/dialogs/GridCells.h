#pragma once

#include "base/text/StringUtf8.h"

class QWidget;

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

}  // namespace Zevaz::forms
