#pragma once
// The special-call builder of the 5-Tone dialog: builds a data message, an ANI
// call or a PTT-ID code and writes it into the open 5-Tone dialog, into a code
// entry with its grid row (target 0) or into the PTT-ID begin or end box (1, 2).
// It also keeps the ANI separator chosen. Cancel writes nothing.

#include <QDialog>

#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

// What the builder reads from and writes into the 5-Tone dialog that opens it.
class FrmSpecialOwner {
public:
    virtual ~FrmSpecialOwner() = default;
    // The code grid's current row (1 = the first code; 0 when none).
    virtual int SpecialCodeRow() const = 0;
    // The own ID box's text.
    virtual QString SpecialOwnId() const = 0;
    // Shows a built code in the code grid's row: its kind and its digits.
    virtual void ShowSpecialCode(int row, const QString& kind, const QString& digits) = 0;
    // The PTT-ID begin (0) or end (1) box.
    virtual QLineEdit* SpecialPttIdBox(int which) = 0;
    // The own ID message (Frm5Tone::ShowOwnIdMessage).
    virtual void ShowSpecialOwnIdMessage() = 0;
};

class FrmSpecial : public QDialog {
    Q_OBJECT

public:
    // `target`: which code it builds, 0 the code of the grid's current row, 1 the
    // PTT-ID begin code, 2 the PTT-ID end code.
    FrmSpecial(FrmSpecialOwner& owner, int16_t target, QWidget* parent);

    void Combo1_Click(int index);
    void CommandOK_Click();
    void CommandCancel_Click();
    void Text1_LostFocus(int index);
    // Closes the dialog; leaving a box no longer shows its message from here on.
    void done(int result) override;

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QComboBox*, 2> Combo1{}; // 0 code number, 1 kind
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QGroupBox* Frame2 = nullptr; // data message
    std::array<QLabel*, 2> Label2{};
    std::array<QLineEdit*, 2> Text1{}; // callee numbers: 0 data message, 1 ANI
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;  // message
    QGroupBox* Frame4 = nullptr; // ANI
    QLabel* Label5 = nullptr;
    QComboBox* Combo3 = nullptr; // separator

private:
    void ResetKindFrames();
    void InitCodeList();

    FrmSpecialOwner& owner_;
    // Which code it builds (given when it opens).
    const int16_t gSpecialCallTarget;
    bool closing_ = false;
};
