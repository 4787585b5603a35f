#pragma once
// The serial port dialog: the ports the system lists (refreshed every second
// while the dialog is open, the user's choice kept while its adapter is there);
// OK stores the chosen port in gComPort and in the settings file.

#include "core/ModSetComm2.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

// Fills a port list box with the choice's numbered ports (each device as the
// item's tool tip) and selects the chosen one, without change signals.
void ShowPortChoice(QComboBox* combo, const ModSetComm2::TPortChoice& choice);
// The refresh of a port list box: refilled only when the ports changed, the
// chosen port kept while it is listed; a list that is open keeps the entry it
// highlights while that port is listed. False when nothing changed.
bool RefreshPortChoice(QComboBox* combo, ModSetComm2::TPortChoice& choice,
                       const ModSetComm2::TPortList& ports);

class FrmComSet : public QDialog {
    Q_OBJECT

public:
    explicit FrmComSet(QWidget* parent = nullptr);
    ~FrmComSet() override;

    void ReShowComPortTimer_Timer();
    void Combo1_Click(int index);
    void CommandOK_Click();
    void CommandCancel_Click();

    // The port number of the current selection (0 = none).
    int16_t PortID() const { return choice_.PortID(); }

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QTimer* ReShowComPortTimer = nullptr;

private:
    void ShowChoice();
    ModSetComm2::TPortChoice choice_;
};
