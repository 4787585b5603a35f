#pragma once
// Mouse work on the main window's grids as a person does it, for the grid tests.
#include "mainwindow/frmMain.h"
#include "mainwindow/testing/MainGridsForTests.h"

#include <QPoint>
#include <QTableView>
#include <QTest>

#include <cstddef>

namespace MainGridDriving {

// The middle of a cell of a grid (grid rows and columns from 1), scrolled into view.
inline QPoint CellPoint(frmMain& w, int grid, int row, int col) {
    QTableView* g = w.Grids->MSFlexGrid1[static_cast<std::size_t>(grid)];
    g->scrollTo(g->model()->index(row - 1, col - 1));
    return GridsOf(w).CellRect(grid, row, col).center();
}

inline void ClickCell(frmMain& w, int grid, int row, int col) {
    const QPoint p = CellPoint(w, grid, row, col);
    QTest::mouseClick(w.Grids->MSFlexGrid1[static_cast<std::size_t>(grid)]->viewport(), Qt::LeftButton, {},
                      p);
}

// As a mouse does it: press, release, double click, release.
inline void DoubleClickCell(frmMain& w, int grid, int row, int col) {
    const QPoint p = CellPoint(w, grid, row, col);
    QWidget* vp = w.Grids->MSFlexGrid1[static_cast<std::size_t>(grid)]->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, p);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, p);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
}

} // namespace MainGridDriving
