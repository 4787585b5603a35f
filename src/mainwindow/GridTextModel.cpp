/*
 * Keeps a grid's texts in one flat array, header row, label column and corner included, and serves
 * them to Qt's views. Grid addresses count data cells from 1 and Qt's indexes count from 0, so
 * crossings between the two add or subtract 1. The setters write through Put, which reports
 * whether the text differed, and then emit the signal that fits the place. Clear empties the array
 * directly and announces the whole grid.
 */
#include "mainwindow/GridTextModel.h"

#include <QBrush>
#include <QColor>

namespace {

const QColor kHeaderTextColour(0, 0, 155);
const QColor kLabelColour(0, 0, 255);
const QColor kEvenRowColour(250, 250, 240);

} // namespace

// One row and one column more than the data hold the headers and labels: 129 rows by 2 columns
// need 130 * 3 = 390 texts.
GridTextModel::GridTextModel(int rows, int cols, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), cols_(cols),
      texts_(static_cast<std::size_t>((rows + 1) * (cols + 1))) {}

int GridTextModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent counts 0 rows.
    return parent.isValid() ? 0 : rows_;
}

int GridTextModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

std::size_t GridTextModel::At(int row, int col) const {
    // Row by row, with cols_ + 1 texts to a row: with 2 data columns, (1, 2) lies at 1 * 3 + 2 =
    // 5. Nothing is checked here; callers test Inside first.
    return static_cast<std::size_t>(row * (cols_ + 1) + col);
}

QVariant GridTextModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(index.row() + 1, index.column() + 1);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        // Grid rows 2, 4, 6 ...
        if (index.row() % 2 == 1) return QBrush(kEvenRowColour);
        return {};
    default:
        return {};
    }
}

QVariant GridTextModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool top = orientation == Qt::Horizontal;
    switch (role) {
    case Qt::DisplayRole:
        // An empty header stays empty (no section number).
        return top ? Text(0, section + 1) : Text(section + 1, 0);
    case Qt::ForegroundRole:
        return QBrush(top ? kHeaderTextColour : kLabelColour);
    default:
        return {};
    }
}

Qt::ItemFlags GridTextModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QString GridTextModel::Text(int row, int col) const {
    return Inside(row, col) ? texts_[At(row, col)] : QString();
}

bool GridTextModel::Put(int row, int col, const QString& text) {
    if (!Inside(row, col)) return false;
    QString& stored = texts_[At(row, col)];
    // An equal text counts as no change, which spares the views a signal and a redraw.
    if (stored == text) return false;
    stored = text;
    return true;
}

void GridTextModel::SetText(int row, int col, const QString& text) {
    if (!Put(row, col, text)) return;
    if (row == 0 && col == 0)
        emit CornerChanged();
    else if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else
        emit dataChanged(Cell(row, col), Cell(row, col), {Qt::DisplayRole, Qt::EditRole});
}

void GridTextModel::SetColumnTexts(int col, int firstRow, const QStringList& texts) {
    int first = 0, last = 0; // the rows that changed (0: none)
    for (int i = 0; i < texts.size(); ++i) {
        const int row = firstRow + i;
        // Rows below 1 are skipped, so the column's header is not overwritten; Put refuses those
        // past the end.
        if (row < 1 || !Put(row, col, texts[i])) continue;
        if (first == 0) first = row;
        last = row;
    }
    // One signal spans the first to the last changed row, unchanged ones between included: changes
    // in grid rows 3 and 7 announce model rows 2 to 6.
    if (first == 0) return;
    if (col == 0)
        emit headerDataChanged(Qt::Vertical, first - 1, last - 1);
    else
        emit dataChanged(Cell(first, col), Cell(last, col), {Qt::DisplayRole, Qt::EditRole});
}

void GridTextModel::Clear() {
    for (QString& t : texts_)
        t.clear();
    emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    CellsChanged(1, rows_);
    emit CornerChanged();
}

QModelIndex GridTextModel::Cell(int row, int col) const {
    return index(row - 1, col - 1);
}

void GridTextModel::CellsChanged(int first, int last) {
    if (first > last) return;
    emit dataChanged(Cell(first, 1), Cell(last, cols_), {Qt::DisplayRole, Qt::EditRole});
}
