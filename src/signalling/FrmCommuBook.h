#pragma once
// The call book editor: the call book in a grid with one floating cell editor,
// import and export of the call-book file. It edits gEditCommBook, loaded from
// the radio data when it opens; OK copies the entries back. Whenever it closes
// (OK, Cancel or the close box) the radio data's call book is sorted.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

class FrmCommuBook : public QDialog {
    Q_OBJECT

public:
    explicit FrmCommuBook(QWidget* parent = nullptr);

    // Entries of the call book in use (the edition's count).
    int BookCount() const;

    // The grid as rows 0..BookCount() and columns 0..2, row 0 and column 0 being
    // the fixed header row and number column.
    int Rows() const { return BookCount() + 1; }
    int Cols() const { return 3; }
    QString TextMatrix(int row, int col) const;
    int Row() const; // current cell, 1-based; 0 when there is none
    int Col() const;
    void SetCurrentCell(int row, int col);

    void GetBookData();
    void SetBookData();
    void ShowBookData();
    // Import and export of the file at gCommBookPath; false (after "file error.") on failure.
    bool FreLoadBookFile();
    bool FreSaveBookFile();
    void SaveBookCell(int row, int col);

    void MSFlexGrid1_EnterCell();
    void CommandOK_Click();
    void CommandInput_Click();
    void CommandOutput_Click();

    int CurBookEditRow = 0;
    int CurBookEditCol = 0;

    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CommandInput = nullptr;
    QPushButton* CommandOutput = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    void done(int result) override;

private:
    void ShowCaptions();
    void InitBookGrid();
    void SetCell(int row, int col, const QString& text);

    bool loaded_ = false;
    bool closed_ = false;
    QString cornerText_;
};
