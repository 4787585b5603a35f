#pragma once
// The radio program password dialog: its box starts with the password last
// entered; OK gives the entry (the link keeps it in memory for the rest of the
// run and uses it in the next exchanges), Cancel gives none.

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmPassWord : public QDialog {
    Q_OBJECT

public:
    explicit FrmPassWord(QWidget* parent = nullptr, const std::string& lastEntry = std::string());

    // The password entered when the dialog was closed with OK; nothing otherwise.
    const std::optional<std::string>& Entry() const { return entry_; }

    void CommandOK_Click();
    void CommandCancel_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

private:
    std::optional<std::string> entry_;
};
