#pragma once
// The options dialog: the radio's general settings (the option block of the
// radio data and the option fields kept outside it). List and check-box
// choices of the block go into the working copy gEditOptionData at once; the
// message, the SW/LW frequencies and the outside fields stay in their controls
// until OK, which stores everything and rebuilds the main window's tree.
// Cancel and the close box store nothing. Its rules are in logic/OptionLogic.h.
//
// Hidden controls are filled and read like visible ones (printing loads the
// dialog without showing it and reads its controls).
//
// Every program uses this one form; the profile's OptionDialog chooses the shape
// when it is built. The shape with squelch levels (edition B) keeps them in
// Combo1(7) and Combo1(8) (the memory groups of the shape with bank links), the
// repeater mute in Check1(12), has no work modes (Combo1(30), Combo1(31)), no
// bank links (Frame2, Check3), no scan-quick and no further options
// (Check1(13..16)), no power-on password group and only the twelve message
// boxes: those controls are null there. Its rules are in logic/OptionLogicB.h.

#include "core/edition/EditionProfile.h"
#include "options/OptionForms.h"
#include "options/logic/OptionLogic.h"
#include "options/logic/OptionLogicB.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmOption : public QDialog {
    Q_OBJECT

public:
    // Builds the controls and loads the dialog for the current model.
    explicit FrmOption(QWidget* parent = nullptr);

    // Refills memory-channel list 1 (n = 1) or 2 (n = 2), both for n = 0.
    void LoadChannelList(int n);

    // Handlers (also run by the dialog's own rules where the design says so).
    void Combo1_Click(int index);
    void Check1_Click(int index);
    void Check3_Click(int index);
    void Text3_LostFocus(int index);
    void CommandOK_Click();
    void CommandCancel_Click();

    // False while the dialog loads, true once the first display is complete.
    bool IsLoaded = false;

    // The shape the dialog was built in (see above).
    TOptionDialog Shape() const { return shape_; }
    // The Combo1 and Check1 boxes of that shape (indexes 0..count-1).
    int ComboCount() const { return squelchLevels_ ? OptionLogicB::kComboCount : OptionLogic::kComboCount; }
    int CheckCount() const { return squelchLevels_ ? OptionLogicB::kCheck1Count : OptionLogic::kCheck1Count; }

    std::array<QComboBox*, OptionLogic::kComboCount> Combo1{};
    std::array<QLabel*, OptionLogic::kComboCount> Label1{};
    std::array<QCheckBox*, OptionLogic::kCheck1Count> Check1{};
    std::array<QCheckBox*, OptionLogic::kBankLinkCount> Check3{};
    std::array<QLineEdit*, 32> Text1{}; // 0..11 the message; 12..31 hidden (edition A only)
    std::array<QLineEdit*, 2> Text3{};  // SW and LW frequency
    std::array<QLabel*, 2> Label4{};
    QLabel* Label2 = nullptr;
    // The power-on password group: hidden, never filled or stored.
    QCheckBox* Check2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void ApplyVariant();
    void InitFormText();
    void InitShowList();
    void ShowByData();
    void CreateControls();
    void SetTabOrder();
    void ReselectMemoryChannel(int n);
    bool MessageKey(QLineEdit* box, QKeyEvent* key);
    // The edition's rules for a control index.
    int16_t TOptionData::*IndexFieldOf(int comboIndex) const;
    int16_t TOptionData::*CheckFieldOf(int checkIndex) const;
    long long LooseCheckValue(int checkIndex) const;
    void ApplyDisplayRule(int method1, int method2, bool enabled, std::optional<int> ext, bool extVisible);

    TOptionDialog shape_ = TOptionDialog::BankLinks;
    bool squelchLevels_ = false; // shape_ is SquelchLevels: OptionLogicB's rules

    OptionLogic::Variant variant_ = OptionLogic::Variant::Other;
    // The message as shown, so that an untouched box gives its byte back.
    OptionForms::MessageShown message_;
};
