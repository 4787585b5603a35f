#pragma once
// The initialisation setting: whether new data keeps every channel of the model's
// initial data file (the factory-frequency flag).

#include <QDialog>

class QCheckBox;
class QPushButton;

class FrmInit : public QDialog {
    Q_OBJECT

public:
    explicit FrmInit(QWidget* parent = nullptr);

    void CommandOK_Click();
    void CommandCancel_Click();

    QCheckBox* Check1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
};
