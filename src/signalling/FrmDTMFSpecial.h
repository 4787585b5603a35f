#pragma once
// The DTMF special-call builder: writes a call code (callee ID, separator, own
// ID) into the code box of the DTMF dialog that last had the focus. It works on
// the DTMF dialog's boxes only; the DTMF dialog's OK stores them.

#include <QDialog>

#include <array>

class FrmDTMF;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDTMFSpecial : public QDialog {
    Q_OBJECT

public:
    explicit FrmDTMFSpecial(FrmDTMF* dtmf);

    void Combo1_Click(int index);
    void Text1_LostFocus();
    void CommandOK_Click();

    QLabel* Label1 = nullptr;
    std::array<QComboBox*, 1> Combo1{};
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

private:
    FrmDTMF* dtmf_;
};
