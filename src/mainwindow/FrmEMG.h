#pragma once
// The radio information viewer "Embedded Message": the radio's information area
// as last read (gRadioInfo) with the current model. Nothing typed into it is
// stored; it has only Close (and a Help button without action).

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmEMG : public QDialog {
    Q_OBJECT

public:
    explicit FrmEMG(QWidget* parent = nullptr);

    // Shows gRadioInfo and the model in the controls (texts decoded from GBK).
    void ShowByData();

    std::array<QComboBox*, 2> Combo1{}; // 0 model, 1 band
    std::array<QLineEdit*, 12> Text1{}; // see ShowByData
    std::array<QLabel*, 14> Label1{};
    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandHelp = nullptr;

private:
    void ShowCaptionByLanguage();
};
