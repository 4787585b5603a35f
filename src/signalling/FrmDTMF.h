#pragma once
// The DTMF dialog: sixteen memory codes, the PTT-ID codes, the remote kill and
// stun codes, the own ID and the DTMF timings. It shows the working DTMF block
// in its controls and keeps every edit there; OK stores the controls into the
// working record 50 ms later (OKTimer). Cancel stores nothing, and loading it
// (also hidden, for printing) never changes the radio data.

#include "signalling/logic/DtmfRules.h"

#include "signalling/FrmDTMFSpecial.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class FrmDTMF : public QDialog, public FrmDTMFSpecialOwner {
    Q_OBJECT

public:
    explicit FrmDTMF(QWidget* parent = nullptr);

    // The special-call builder's side (FrmDTMFSpecialOwner).
    std::string SpecialSeparator() const override;
    std::string SpecialOwnId() const override;
    int SpecialCodeBox() const override;
    void SetSpecialCode(int box, const std::string& code) override;

    // The code box (0..19) that last had the focus; the special-call builder fills it.
    int CurDTMFEditID = 0;

    // Captions and lists; the record into the controls.
    void InitFormText();
    void ShowDTMFData();

    // The controls' values as OK stores them.
    DtmfRules::TDTMFView View() const;

    void Combo1_Click(int index);
    void Text3_LostFocus();
    void CommandSpecial_Click();
    void CommandOK_Click();
    void OKTimer_Timer();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, DtmfRules::kCodeBoxes> Label1{};
    std::array<QLineEdit*, DtmfRules::kCodeBoxes> Text2{};
    std::array<QLabel*, DtmfRules::kCombos> Label3{};    // 1..12
    std::array<QComboBox*, DtmfRules::kCombos> Combo1{}; // 1..12 without 4
    QLineEdit* Text3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* CommandSpecial = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QTimer* OKTimer = nullptr;

    void reject() override;
};
