#pragma once
// The MSK dialog: the own IDs, the MSK frequency and timings (tab 1, where it
// opens) and the 32 group entries, one shown at a time (tab 0). It edits
// gEditMSKData, a copy of the working block made when it loads; OK copies it
// back and re-points the channels.

#include "signalling/logic/MskRules.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class FrmMSK : public QDialog {
    Q_OBJECT

public:
    explicit FrmMSK(QWidget* parent = nullptr);

    int CurMSKGroup = 0;

    void ShowCaptions();
    void InitComboLists();
    void ShowMSKData();
    void ShowMSKGroup();
    void GetMSKHeader();
    void GetMSKGroup();
    void EnableGroupControls(bool valid);
    void EnableIDByCallType(int callType, bool enabled);

    void Combo1_Click(int index);
    void Text2_Change();
    void CommandOK_Click();

    QTabWidget* SSTab1 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QComboBox*, 2> Combo1{}; // 0 group number, 1 call type
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<QLabel*, 4> Label4{};
    std::array<QLineEdit*, 4> Text1{}; // individual ID, group ID, info code, name
    std::array<QLabel*, 3> Label3{};
    std::array<QLineEdit*, 3> Text2{}; // own ID, own group ID, frequency
    QCheckBox* Check3 = nullptr;
    std::array<QLabel*, 4> Label2{};
    std::array<QComboBox*, 4> Combo2{}; // pre-delay, PTT ID, decode response, reset time
    QCheckBox* Check1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

private:
    MskRules::TGroupView GroupView() const;
};
