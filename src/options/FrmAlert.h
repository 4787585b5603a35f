#pragma once
// The alert dialog: the emergency alarm (mode, identification code, alarm,
// transmit and receive times, channel choice, emergency channel, period) over
// the 12-byte alert record. The lone-worker group (Frame1) is never shown; its
// values are shown in its hidden controls and stored with the rest. The dialog
// edits its own copy (AlertDataEdit) and stores it on OK; Cancel and the close
// box store nothing. Its rules are in logic/AlertLogic.h.

#include "core/records/Records.h"
#include "options/logic/AlertLogic.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class FrmAlert : public QDialog {
    Q_OBJECT

public:
    // Builds the controls and loads the dialog (captions, lists, the live record).
    explicit FrmAlert(QWidget* parent = nullptr);

    // A list's new selection (by the user or by the dialog).
    void Combo1_Click(int index);
    void Check1_Click();
    void CommandOK_Click();
    void CommandCancel_Click();

    // Combo1(7) and Label1(7) are hidden and Combo1(7) stays empty.
    std::array<QComboBox*, AlertLogic::kComboCount> Combo1{};
    std::array<QLabel*, AlertLogic::kComboCount> Label1{};
    // The lone-worker group, hidden as a whole.
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    std::array<QComboBox*, 2> Combo2{};
    std::array<QLabel*, 2> Label2{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    // The dialog's copy of the alert record.
    TAlertData AlertDataEdit;

private:
    void Form_Load();
    void ShowByLanguage();
    void InitShowList();
    void ShowAlertData();
    void ApplyEnables();
    // The controls as the logic sees them.
    AlertLogic::View CurrentView() const;

    std::vector<std::string> channelItems_; // Combo1(8)
    bool loading_ = false;
};
