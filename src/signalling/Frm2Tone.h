#pragma once
// The 2-Tone dialog: the call list of 32 entries in a grid with two floating
// editors, five settings and the side tone (tab 0), the radio's own call with
// the tones A to D (tab 1), and, where the profile keeps them (TwoToneDecodes),
// the 16 decode entries (tab 2). Where the decode entries are kept the own-call
// tab is switched off (but filled, stored and printed); elsewhere (edition B)
// the dialog has only the two first tabs and lets the user change the own call.
// The dialog edits gEditFunctionData, a copy of the working TFunctionData made
// when it loads; OK copies it back and re-points the channels.

#include "signalling/logic/TwoToneRules.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class Frm2Tone : public QDialog {
    Q_OBJECT

public:
    explicit Frm2Tone(QWidget* parent = nullptr);

    static constexpr int kCalls = TwoToneRules::kCallCount;
    static constexpr int kDecodes = TwoToneRules::kDecodeCount;

    // True when the program keeps decode entries (the decode tab and its
    // controls exist); the decode controls are null otherwise.
    bool HasDecodes() const { return hasDecodes_; }

    // The call list grid as rows 0..32 and columns 0..3, row 0 and column 0
    // being the fixed header row and number column.
    int Rows() const { return kCalls + 1; }
    int Cols() const { return 4; }
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    int Row() const; // current cell, 1-based; 0 when there is none
    int Col() const;
    void SetCurrentCell(int row, int col);

    void InitComboLists();
    void InitCallGrid();
    void ShowTwoToneData();
    void SetDecodeEnabled(int index, bool enabled);
    void SaveGridCell(int row, int col);

    void Combo2_Click(int index);
    void MSHFlexGrid1_EnterCell();
    void MSHFlexGrid1_Scroll();
    void Text1_Enter();
    void Text3_Enter();
    void CommandOK_Click();

    bool IsLoaded = false;
    int CurEditRow = 0;
    int CurEditCol = 0;

    QTabWidget* SSTab1 = nullptr;
    QTableWidget* MSHFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr; // tone editor of columns 1 and 2
    QLineEdit* Text3 = nullptr; // name editor of column 3
    std::array<QLabel*, 5> Label1{};
    std::array<QComboBox*, 5> Combo1{};
    QCheckBox* Check1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    std::array<QComboBox*, 2> Combo2{};
    std::array<QLabel*, 4> Label3{};
    std::array<QLineEdit*, 4> Text2{};
    QTabWidget* SSTab2 = nullptr;
    std::array<QGroupBox*, kDecodes> Frame1{};
    std::array<QCheckBox*, kDecodes> Check2{};
    std::array<QLabel*, kDecodes> Label4{};
    std::array<QLineEdit*, kDecodes> Text4{};
    std::array<QLabel*, kDecodes> Label5{};
    std::array<QLineEdit*, kDecodes> Text5{};
    std::array<QLabel*, kDecodes> Label6{};
    std::array<QComboBox*, kDecodes> Combo3{};
    std::array<QLabel*, kDecodes> Label8{};
    std::array<QLineEdit*, kDecodes> Text6{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

private:
    void CreateDecodeTab();
    void ShowCaptions();
    void OpenEditor(QLineEdit* editor, int row, int col);
    TwoToneRules::THeaderView HeaderView() const;

    QString cornerText_;
    bool hasDecodes_ = true;
};
