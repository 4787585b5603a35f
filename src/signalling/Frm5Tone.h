#pragma once
// The 5-Tone dialog: the own ID, the tone standard and timings, the PTT-ID begin
// and end codes, the 100 codes of the code grid and the eight info codes. It
// edits gEditFunctionData, a copy of the working function block taken when it
// loads, and copies the whole copy back only when OK passes its checks; then the
// channels' and the alert's 5-Tone references are moved onto codes in use.
// Cancel, or closing the window, changes nothing in the radio data.
//
// Printing loads the dialog without showing it and reads its controls.

#include "core/records/Records.h"
#include "signalling/logic/FiveToneForm.h"

#include "signalling/FrmSpecial.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tone5Grid;

class Frm5Tone : public QDialog, public FrmSpecialOwner {
    Q_OBJECT

public:
    explicit Frm5Tone(QWidget* parent = nullptr);
    ~Frm5Tone() override;

    // The special-call builder's side (FrmSpecialOwner).
    int SpecialCodeRow() const override;
    QString SpecialOwnId() const override;
    void ShowSpecialCode(int row, const QString& kind, const QString& digits) override;
    QLineEdit* SpecialPttIdBox(int which) override;
    void ShowSpecialOwnIdMessage() override;

    // The grid cell last entered (row 0 = none) and the info code shown (0 = none yet).
    int16_t CurTone5Row = 0;
    int16_t CurTone5Col = 0;
    int16_t CurInfoCodeID = 0;
    // The own ID as stored before the last accepted own ID.
    std::string OldSelfID;

    // Stores the info-code panel into info code n (1..8).
    void SaveInfoCode(int16_t n);
    // Shows the info code chosen in Combo6.
    void ShowInfoCode();
    // Repeat digits expanded (see FiveToneLogic::Mid5ToneNoE).
    std::string Mid5ToneNoE(std::string_view rStr, int rStart, int rLen) const;
    // Checks the info codes against the kill, stun and wake rules, showing a
    // message for each rule broken.
    bool IsInfoKillStunWakenOK();

    // The message of an own ID (or a callee number) that is not five digits long.
    static void ShowOwnIdMessage();

    // Commits the cell editor of cell (row, col) into its code and its cell.
    void SaveGridCell(int16_t row, int16_t col);

    // Event handlers.
    void Combo1_Click(int index);
    void Combo2_Click();
    void Combo4_Click(int index);
    void Combo6_Click();
    void Combo7_Click(int index);
    void Text2_LostFocus();
    void Text4_LostFocus(int index);
    void MSHFlexGrid1_Click();
    void MSHFlexGrid1_DblClick();
    void MSHFlexGrid1_EnterCell();
    void MSHFlexGrid1_Scroll();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void CommandOK_Click();
    void CommandCancel_Click();

    // Redraws the tone table for a standard's name.
    void ShowStandardTable(const QString& name);

    // Controls (arrays keep their indexes; Combo1[0] and Label1 beyond 12 are unused).
    std::array<QLabel*, 13> Label1{};
    QLineEdit* Text2 = nullptr;
    std::array<QComboBox*, 13> Combo1{};
    QCheckBox* Check1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    Tone5Grid* MSHFlexGrid1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text6 = nullptr;
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QLabel*, 2> Label2{};
    std::array<QLineEdit*, 2> Text4{};
    std::array<QComboBox*, 2> Combo4{};
    std::array<QComboBox*, 2> Combo5{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo6 = nullptr;
    std::array<QLabel*, 4> Label4{};
    std::array<QComboBox*, 2> Combo7{};
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    // Closes the dialog; nothing the boxes do on leaving runs from here on.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void InitFormText();
    void InitComboLists();
    void InitCodeGrid();
    void InstallKeyRules();
    void ReShowFormData();
    void SaveFormData();
    void ReplaceSelfID();
    void HideCellEditors();
    void DropCellEditors();
    void OpenCellEditor(int row, int col);
    void KeepCellInView(int row, int col);
    void MoveToCell(int row, int col);
    void CellEditorEnter(QWidget* editor);
    void OpenSpecialCall(int16_t target);
    TFiveToneData& Edit();

    bool IsLoaded = false;
    bool closing_ = false;
    uint8_t decodeTime_ = 0;
    FiveToneLogic::TFiveToneForm shown_; // the values last shown
    int scrollGuard_ = 0;                // the dialog itself scrolls the grid
};
