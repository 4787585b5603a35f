#pragma once
// The model of the FM (grid 2) and AM (grid 3) receiver grids: row r shows the
// frequency of receiver entry r - 1 (row 101 the VFO) in column 1. The texts are
// written by the grid rules when the grid is redrawn (ShowAll, ShowRow); a text
// set into a cell (setData, Qt::EditRole) is stored through the grid rules (band
// check, grid, the VFO and last-memory rules) and the cell then shows the stored
// value; setData is false, and the cell unchanged, when the rules refuse it.

#include "mainwindow/GridTextModel.h"

class ReceiverGridModel : public GridTextModel {
    Q_OBJECT

public:
    enum class Band { Fm, Am };

    explicit ReceiverGridModel(Band band, QObject* parent = nullptr);

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every entry as the full redraw shows it (an FM entry only while in use).
    void ShowAll();
    // One row (1..101) as the single-row redraw shows it.
    void ShowRow(int row);

private:
    Band band_;
};
