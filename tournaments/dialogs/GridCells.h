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

}  // namespace Zevaz::forms
