#pragma once
// The current cell a signalling dialog's grid starts on.

class QTableWidget;

namespace SignallingForms {

// Makes cell (row, col) (0-based) the grid's current cell while its dialog
// loads, without telling the dialog's cell handler. A grid with no current cell
// makes its first cell current when it takes the focus, and the dialog would
// open an editor there and store that cell on the next move though the user
// never entered it; with a current cell already set, taking the focus opens
// nothing.
void StartGridOnCell(QTableWidget* grid, int row, int col);

} // namespace SignallingForms
