#pragma once
// The scan dialog: scan mode, priority channels, revert channel, look-back and
// resume times and the tone on entering scan, over the 14-byte scan record.
// The dialog edits its own copy (ScanDataEdit) and stores it on OK; Cancel and
// the close box store nothing. Its rules are in logic/ScanLogic.h.

#include "core/records/Records.h"
#include "options/logic/ScanLogic.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class FrmScan : public QDialog {
    Q_OBJECT

public:
    // Builds the controls and loads the dialog (captions, lists, the live record).
    explicit FrmScan(QWidget* parent = nullptr);

    // Refills the revert list with the choices of the chosen priority mode.
    void InitRevertList();

    // A list's new selection (by the user or by the dialog).
    void Combo1_Click(int index);
    void CommandOK_Click();
    void CommandCancel_Click();

    // Combo1(3) and Combo1(5) stay empty; (11) and (12) are hidden but shown
    // and stored; Combo2 holds the full revert list and is hidden.
    std::array<QComboBox*, ScanLogic::kComboCount> Combo1{};
    std::array<QLabel*, ScanLogic::kComboCount> Label1{};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    // The dialog's copy of the scan record.
    TScanData ScanDataEdit;

private:
    void Form_Load();
    void InitFormText();
    void InitShowList();
    void ShowByData();
    void SetEnabledByMode();
    // The controls as the logic sees them.
    ScanLogic::View CurrentView() const;

    std::vector<std::string> channelItems_; // Combo1(2) and (4)
    std::vector<int> revertOffered_;        // full-list entries in Combo1(6)
    bool loading_ = false;
};
