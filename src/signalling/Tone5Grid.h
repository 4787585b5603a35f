#pragma once
// The code grid of the 5-Tone dialog: 101 rows and 6 columns addressed as the
// dialog addresses them, row 0 being the header with the column titles and rows 1
// to 100 the codes. Columns 0 and 1 are fixed: the user cannot make a cell of
// them current, the program can. The current cell starts at row 0, column 0.

#include <QTableWidget>

class Tone5Grid : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 101;
    static constexpr int kCols = 6;
    static constexpr int kFixedCols = 2;

    explicit Tone5Grid(QWidget* parent = nullptr);

    int Rows() const { return kRows; }
    int Cols() const { return kCols; }

    // The text of cell (row, col); row 0 is the header.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    // The current cell (row 1..100; 0 while none is current).
    int Row() const;
    int Col() const;
    void SetCell(int row, int col);

    // The text colour of a cell (the header's colour for row 0).
    void SetCellForeColor(int row, int col, const QColor& color);

    // Where cell (row, col) lies in the grid's viewport.
    QRect CellRect(int row, int col) const;

    // Scrolls so that the cell can be seen.
    void ShowCell(int row, int col);

protected:
    // The user's clicks and cursor keys stay out of the fixed columns.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
