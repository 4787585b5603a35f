#pragma once
// The editor of the user-defined 5-Tone standard: sixteen tone frequencies, one
// a digit, in Hz with one decimal (288.5 to 3106.0). It writes them into the
// 5-Tone dialog's edit copy on OK; they reach the radio data with that dialog's
// OK.

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class Frm5ToneDefTS : public QDialog {
    Q_OBJECT

public:
    explicit Frm5ToneDefTS(QWidget* parent = nullptr);

    void CommandOK_Click();
    void CommandCancel_Click();
    void Text1_LostFocus(int index);

    std::array<QLabel*, 16> Label1{};
    std::array<QLineEdit*, 16> Text1{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

private:
    void InitFormText();
    void ShowUserFreq();

    std::array<QString, 16> shown_; // the texts shown for the stored values
};
