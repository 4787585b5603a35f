#pragma once
// What assistive technology (a screen reader, through the desktop's
// accessibility bus) reads of the main window's grids and their editors.
//
// A grid is a GridView: a table view whose accessible face shows what a
// sighted user sees of it: its header row, its row labels and the cells of the
// columns it shows (a hidden column is not there at all), and, while an
// editor is open over a cell, the cell area (the view's viewport) that holds
// it; the editor that has the focus is the grid's focused child. The view
// tells of its current cell and selection in that face's numbering.
//
// A widget of the window that is never shown (a spare grid, a lookup list) is
// kept off the bus: its parent's face does not list it.

#include <QTableView>

class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

protected:
    // QTableView tells of a cell by a numbering of its own (every column);
    // these tell of it by the numbering of the grid's accessible face.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // The grid that takes the focus tells of its current cell as focused.
    void focusInEvent(QFocusEvent* event) override;
};

namespace GridAccess {

// Installs the accessible faces of the grids, their list editors and the
// parents of widgets kept off the bus (once; later calls do nothing).
void Install();

// Keeps a widget that is never shown off the accessibility bus.
void KeepOff(QWidget* widget);

// Gives `editor` the focus; one that has it already (it moved to another cell
// keeping it) is told of to assistive technology as focused there.
void Refocused(QWidget* editor);

// A header text as assistive technology reads it: its lines joined by a blank,
// without access-key marks.
QString HeaderName(const QVariant& header);

} // namespace GridAccess
