#pragma once
// The texts one of the main window's grids shows, addressed as the grid shows
// them: row 0 is the header row, column 0 the label column, and data cell (r, c)
// (both from 1) is the model's row r - 1, column c - 1; (0, 0) is the corner.
// A grid is a view of texts: a text changes when it is written (a redraw through
// the grid rules, a stored cell), not when the data it was made from changes.
// The header row is drawn in dark blue, the labels in blue, every second data
// row on a pale background, the cells centred.

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class GridTextModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A grid of `rows` data rows and `cols` data columns, every text empty.
    GridTextModel(int rows, int cols, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Data rows and columns.
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // The text at grid row `row`, column `col` ("" outside the grid), and writing
    // it; the views hear of a text that changed.
    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    // Writes column `col` from grid row `firstRow` down, a text a row (rows past
    // the grid are left out); the views hear once of the rows that changed.
    void SetColumnTexts(int col, int firstRow, const QStringList& texts);
    // Every text empty: cells, header row, labels and corner.
    void Clear();
    // The model index of data cell (row, col) (invalid outside the data cells).
    QModelIndex Cell(int row, int col) const;

signals:
    // The corner's text changed (the views draw it on their corner button).
    void CornerChanged();

protected:
    // Writes a text without telling the views; true when it changed.
    bool Put(int row, int col, const QString& text);
    // Tells the views that data cells of rows first..last, columns 1..last column, changed.
    void CellsChanged(int first, int last);

private:
    bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row <= rows_ && col <= cols_; }
    std::size_t At(int row, int col) const;

    int rows_;
    int cols_;
    std::vector<QString> texts_;
};
