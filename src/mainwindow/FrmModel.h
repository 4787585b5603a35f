#pragma once
// The model and band dialog: shows the current model and lets the user choose
// the band variant of the radio. A band change clears the frequency data after
// a warning (ModModel::ApplyModelChoice holds what OK does).

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

class FrmModel : public QDialog {
    Q_OBJECT

public:
    explicit FrmModel(QWidget* parent = nullptr);

    // Run in this order when the dialog loads.
    void InitFormText();
    void InitList();
    void ShowByData();

    void CommandOK_Click();
    void CommandCancel_Click();

    // Combo1[0] the model (each item keeps its model code as item data),
    // Combo1[1] the band (the eight band texts in band-index order).
    std::array<QComboBox*, 2> Combo1{};
    std::array<QLabel*, 2> Label1{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
};
