/*
 * Helps the tournament dialogs with their grids: it puts controls into cells, sorts the rows and
 * restores the selection after a rebuild. Rows are indices into a vector of records, so sorting
 * changes the indices and leaves the records where they are.
 */
#include "tournaments/dialogs/GridCells.h"

#include <QGridLayout>
#include <QTableView>
#include <QWidget>

#include <algorithm>

#include "controls/grid/Grid.h"
#include "controls/window/Window.h"
#include "lobby/lists/TournamentsListPresentation.h"

namespace Zevaz::forms {

bool placeInGridCell(scl::CGrid& grid, int row, const kel::base::CStringUtf8& column,
                     scl::IWindow& control, int minWidth, int minHeight) {
    QTableView* view = grid.isCreated() ? grid.view() : nullptr;
    const int index = grid.columnIndex(column);
    QWidget* widget = control.qtWidget();
    // The checks come before any change, because adding the control to the layout below gives it a
    // new parent.
    if (!view || !view->model() || index < 0 || !widget || row < 0 ||
        row >= view->model()->rowCount())
        return false;
    const QModelIndex cell = view->model()->index(row, index);
    if (!cell.isValid())
        return false;
    // The view owns the holder from here and deletes it with the cell.
    auto* holder = new QWidget();
    auto* layout = new QGridLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    holder->setMinimumSize(minWidth, minHeight);
    layout->addWidget(widget, 0, 0, Qt::AlignCenter);
    view->setIndexWidget(cell, holder);
    return true;
}

void sortTournamentRows(scl::CGrid& grid, const char* controlColumn,
                        const std::vector<CTournamentInfo>& records, std::vector<std::size_t>& rows,
                        const kel::base::CStringUtf8& column, bool ascending,
                        const ILocalizedTexts& texts, bool myTournamentsOrder) {
    // The rows keep their present order here, since a column of buttons has nothing to compare.
    if (controlColumn && column == controlColumn) {
        grid.setSortIndicatorShown(false);
        grid.clearSelection();
        return;
    }
    grid.setSortIndicatorShown(true);
    const utils::TournamentsListPresentationManager less(column, ascending, texts,
                                                         myTournamentsOrder);
    // Each index in rows must be valid for records; the comparison does not check it.
    std::sort(rows.begin(), rows.end(), [&records, &less](std::size_t a, std::size_t b) {
        return less(records[a], records[b]);
    });
}

int reselectGridRow(scl::CGrid& grid, int remembered, int rows) {
    // The sort comes first, so that the row number counts in sorted order. With 3 rows, a
    // remembered 5 selects row 2; with no rows the result is -1 and nothing is selected.
    grid.applySort();
    const int row = std::min(remembered, rows - 1);
    if (row >= 0)
        grid.selectRow(row);
    if (QWidget* widget = grid.qtWidget())
        widget->setFocus();
    return row;
}

}  // namespace Zevaz::forms
