#pragma once
// "Initial Setup": the user picks the serial port of the programming cable; OK
// stores it as the port of the link and tests the line by sending the
// programming command and waiting 300 ms for the radio's handshake answer. The
// form has its own serial adapter (MSComm1, whose reply timer is LinkWaitTimer)
// and answers it itself, not through the link's step machine; after a good
// answer it sends the end command, so the radio leaves programming mode, and
// closes 100 ms later. No command of the program opens it.

#include "core/ModSetComm2.h"
#include "link/proto/CommHost.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace Platform {
class QtCommHost;
}

class LoadFrmLink : public QDialog, private LinkProto::CommSink {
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
    static bool IsLink2(const CommBytes& received);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    Platform::QtCommHost* MSComm1 = nullptr;
    QTimer* LinkWaitTimer = nullptr; // the reply timer of MSComm1
    QTimer* EndTimer = nullptr;
    QTimer* ReShowComPortTimer = nullptr;

protected:
    void done(int result) override;

private:
    void ShowChoice();
    void TakeChoice();
    void LinkWaitTimer_Timer();
    void EndTimer_Timer();

    // What MSComm1 delivers: the handshake answer, the time-out, a port that went away.
    bool IsListening() const override;
    void OnCommReceive(const CommBytes& bytes) override;
    void OnWaitTimer() override;
    void OnPortLost() override;

    ModSetComm2::TPortChoice choice_;
    bool waiting_ = false; // the programming command waits for its answer
    bool asking_ = false;  // a message box of the test is open
};
