#pragma once
// "Initial Setup": the user picks the serial port of the programming cable; OK
// stores it as the port of the link and tests the line by sending the
// programming command and waiting 300 ms for the radio's handshake answer. The
// form has its own serial port and does not use the link's step machine; after
// a good answer it sends the end command, so the radio leaves programming mode,
// and closes 100 ms later. No command of the program opens it.

#include "core/ModSetComm2.h"

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSerialPort;
class QTimer;

class LoadFrmLink : public QDialog {
    Q_OBJECT

public:
    explicit LoadFrmLink(QWidget* parent = nullptr);
    ~LoadFrmLink() override;

    // Opens MSComm1 on gComPort (9600 8N1, no handshaking); "Cannot Open
    // Communication Port." and false when it cannot be opened.
    bool initComm2();
    // Sends "PROGRAM" and starts LinkWaitTimer.
    void WriteLink2();
    // At least three bytes, the first three being the radio's handshake answer.
    static bool IsLink2(const QByteArray& received);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QSerialPort* MSComm1 = nullptr;
    QTimer* LinkWaitTimer = nullptr;
    QTimer* EndTimer = nullptr;
    QTimer* ReShowComPortTimer = nullptr;

protected:
    void done(int result) override;

private:
    void ShowChoice();
    void TakeChoice();
    void MSComm1_OnComm();
    void LinkWaitTimer_Timer();
    void EndTimer_Timer();

    ModSetComm2::TPortChoice choice_;
    QByteArray received_;
    bool asking_ = false; // a message box of the test is open
};
