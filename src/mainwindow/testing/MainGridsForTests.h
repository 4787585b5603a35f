#pragma once
// For tests and benchmarks only: what a test may look at and do in the main
// window's grids (MainGrids) beyond the window's own operations: the cells as
// the grids address them, the current cell, the in-place editors and the cells
// the receiver editors stand over, under the window's names.

#include "mainwindow/MainGrids.h"
#include "mainwindow/frmMain.h"

#include <QRect>
#include <QString>
#include <QTableView>

#include <cstddef>
#include <cstdint>
#include <memory>

struct MainGridsForTests {
    explicit MainGridsForTests(MainGrids& grids) : g(grids) {}

    MainGrids& g;

    // Cells addressed as the grids show them: row 0 the header, column 0 the labels.
    QString TextMatrix(int grid, int row, int col) const { return g.TextMatrix(grid, row, col); }
    void SetTextMatrix(int grid, int row, int col, const QString& text) const {
        g.SetTextMatrix(grid, row, col, text);
    }
    // The grid's current cell (0 when none) and setting it (raises the enter-cell handler).
    int GridRow(int grid) const { return g.GridRow(grid); }
    int GridCol(int grid) const { return g.GridCol(grid); }
    void SetGridCell(int grid, int row, int col) const { g.SetGridCell(grid, row, col); }
    // A data cell's rectangle in the grid's viewport.
    QRect CellRect(int grid, int row, int col) const {
        const QTableView* view = g.MSFlexGrid1[static_cast<std::size_t>(grid)];
        return view->visualRect(view->model()->index(row - 1, col - 1));
    }
    // The grid shown (0 when none is).
    int CurrentGrid() const {
        for (int i = 0; i < 4; ++i)
            if (!g.MSFlexGrid1[static_cast<std::size_t>(i)]->isHidden()) return i;
        return 0;
    }

    // The hidden lookup lists, the in-place editors, the hidden step list.
    QComboBox* const& ComboCTCSS = g.ComboCTCSS;
    QComboBox* const& ComboDCS = g.ComboDCS;
    QLineEdit* const& TextFreRx = g.TextFreRx;
    QLineEdit* const& TextFreTx = g.TextFreTx;
    QLineEdit* const& TextName = g.TextName;
    QComboBox* const& ComboStep = g.ComboStep;
    QComboBox* const& ComboWN = g.ComboWN;
    QListWidget* const& ListBank = g.ListBank;
    QComboBox* const& ComboPower = g.ComboPower;
    QComboBox* const& ComboDe_CTC_Type = g.ComboDe_CTC_Type;
    QComboBox* const& ComboEn_CTC_Type = g.ComboEn_CTC_Type;
    QComboBox* const& ComboDe_CTCSS = g.ComboDe_CTCSS;
    QComboBox* const& ComboEn_CTCSS = g.ComboEn_CTCSS;
    QComboBox* const& ComboDe_CDCSS = g.ComboDe_CDCSS;
    QComboBox* const& ComboEn_CDCSS = g.ComboEn_CDCSS;
    QComboBox* const& ComboOptSig = g.ComboOptSig;
    QLineEdit* const& Text1 = g.Text1;
    QLineEdit* const& Text2 = g.Text2;
    QLineEdit* const& Text3 = g.Text3;
    QComboBox* const& Combo1 = g.Combo1;
    // The rows the FM and AM editors stand over (0: none).
    const int16_t& gFmEditRow = g.gFmEditRow;
    const int16_t& gAmEditRow = g.gAmEditRow;
};

// The grids of a main window.
inline MainGridsForTests GridsOf(const frmMain& window) {
    return MainGridsForTests(*window.Grids);
}
inline MainGridsForTests GridsOf(const frmMain* window) {
    return GridsOf(*window);
}
inline MainGridsForTests GridsOf(const std::unique_ptr<frmMain>& window) {
    return GridsOf(*window);
}
