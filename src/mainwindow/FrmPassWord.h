#pragma once
// The radio program password dialog: the password entered here is kept in
// memory for the rest of the run and used by the next exchanges.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmPassWord : public QDialog {
    Q_OBJECT

public:
    explicit FrmPassWord(QWidget* parent = nullptr);

    void CommandOK_Click();
    void CommandCancel_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
};
