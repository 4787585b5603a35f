#pragma once
// The DTMF special-call builder: writes a call code (callee ID, separator, own
// ID) into the code box of the DTMF dialog that last had the focus. It works on
// the DTMF dialog's boxes only; the DTMF dialog's OK stores them.

#include <QDialog>

#include <array>

#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the builder reads from and writes into the DTMF dialog that opens it.
class FrmDTMFSpecialOwner {
public:
    virtual ~FrmDTMFSpecialOwner() = default;
    // The separator list's text and the own ID box's text.
    virtual std::string SpecialSeparator() const = 0;
    virtual std::string SpecialOwnId() const = 0;
    // The code box that last had the focus (CurDTMFEditID), and setting its text.
    virtual int SpecialCodeBox() const = 0;
    virtual void SetSpecialCode(int box, const std::string& code) = 0;
};

class FrmDTMFSpecial : public QDialog {
    Q_OBJECT

public:
    FrmDTMFSpecial(FrmDTMFSpecialOwner& dtmf, QWidget* parent);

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
    FrmDTMFSpecialOwner& dtmf_;
};
