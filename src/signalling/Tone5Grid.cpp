#include "signalling/Tone5Grid.h"

#include <QHeaderView>

Tone5Grid::Tone5Grid(QWidget* parent) : QTableWidget(kRows - 1, kCols, parent) {
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    // The dialog scrolls to the cell it enters itself; a scroll of the user's closes
    // the open cell editor.
    setAutoScroll(false);
    for (int c = 0; c < kCols; ++c) {
        auto* head = new QTableWidgetItem();
        head->setTextAlignment(Qt::AlignCenter);
        setHorizontalHeaderItem(c, head);
        for (int r = 0; r < kRows - 1; ++r) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            // The fixed columns are not for the user's cursor.
            item->setFlags(c < kFixedCols ? Qt::NoItemFlags : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            setItem(r, c, item);
        }
    }
}

QString Tone5Grid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return {};
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return it ? it->text() : QString();
}

void Tone5Grid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return;
    QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (it) it->setText(text);
}

int Tone5Grid::Row() const {
    return currentRow() + 1;
}

int Tone5Grid::Col() const {
    return std::max(currentColumn(), 0);
}

void Tone5Grid::SetRow(int row) {
    SetCell(row, Col());
}

void Tone5Grid::SetCol(int col) {
    SetCell(Row(), col);
}

void Tone5Grid::SetCell(int row, int col) {
    if (row < 1 || row >= kRows || col < 0 || col >= kCols) return;
    setCurrentCell(row - 1, col);
}

void Tone5Grid::SetCellForeColor(int row, int col, const QColor& color) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return;
    QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (it) it->setForeground(color);
}

QRect Tone5Grid::CellRect(int row, int col) const {
    if (row < 1 || row >= kRows) return {};
    return visualRect(model()->index(row - 1, col));
}

void Tone5Grid::ShowCell(int row, int col) {
    if (row < 1 || row >= kRows) return;
    scrollTo(model()->index(row - 1, col));
}
