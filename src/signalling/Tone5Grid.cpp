#include "signalling/Tone5Grid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

Tone5Grid::Tone5Grid(QWidget* parent) : QTableWidget(kRows - 1, kCols, parent) {
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    // The column titles keep their plain font whichever cell is current: no
    // section highlight (the sections are not clickable either).
    horizontalHeader()->setHighlightSections(false);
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
            // The fixed columns are not for the user's cursor (see the mouse and key handling).
            item->setFlags(c < kFixedCols ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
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

void Tone5Grid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() < kFixedCols) {
        event->accept(); // a fixed cell does not become current
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void Tone5Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() < kFixedCols) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

QModelIndex Tone5Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!next.isValid() || next.column() >= kFixedCols) return next;
    // Left of the first column the user may enter, or down a fixed column: the first such column.
    return model()->index(next.row(), kFixedCols);
}
