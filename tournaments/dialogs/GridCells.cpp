#include "tournaments/dialogs/GridCells.h"

#include <QGridLayout>
#include <QTableView>
#include <QWidget>

#include <algorithm>

#include "controls/grid/Grid.h"
#include "controls/window/Window.h"

namespace Zevaz::forms {

bool placeInGridCell(scl::CGrid& grid, int row, const kel::base::CStringUtf8& column,
                     scl::IWindow& control, int minWidth, int minHeight) {
    QTableView* view = grid.isCreated() ? grid.view() : nullptr;
    const int index = grid.columnIndex(column);
    QWidget* widget = control.qtWidget();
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

int reselectGridRow(scl::CGrid& grid, int remembered, int rows) {
    grid.applySort();
    const int row = std::min(remembered, rows - 1);
    if (row >= 0)
        grid.selectRow(row);
    if (QWidget* widget = grid.qtWidget())
        widget->setFocus();
    return row;
}

}  // namespace Zevaz::forms
