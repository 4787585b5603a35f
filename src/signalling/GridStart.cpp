/*
 * Sets a grid's current cell with the grid's signals blocked until the function returns.
 */
#include "signalling/GridStart.h"

#include <QSignalBlocker>
#include <QTableWidget>

namespace SignallingForms {

void StartGridOnCell(QTableWidget* grid, int row, int col) {
    const QSignalBlocker quiet(grid);
    grid->setCurrentCell(row, col);
}

} // namespace SignallingForms
