#pragma once
// The settings tool's one window "FrmMain" (title "Form1"): the radio's
// information area as held in gRadioSetData, the serial port list and the
// commands Read, Write, Exit and Protect.

#include "platform/QtCommHost.h"
#include "settingstool/logic/FrmMainRules.h"
#include "settingstool/logic/ModComm.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoPorts.h"

#include <QLineEdit>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
struct FrmMainForTests;

// A text box several lines high that wraps its text (the maintenance reason; it
// is only shown, never edited).
class MultiLineBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class FrmMain : public QWidget, public SetO::TCommWindow {
    Q_OBJECT

public:
    // The platform's serial ports (the tests give their own).
    using PortLister = std::function<SetO::Ports::TPortList()>;

    // Runs the start-up: defaults, settings, port list, language, the record shown.
    explicit FrmMain(PortLister ports = {}, QWidget* parent = nullptr);
    ~FrmMain() override;

    // The record into the controls, with the password masking rule.
    void ShowByData() override;
    // The controls into the record; asks about a changed band.
    void GetDataByShow() override;
    // Read, Write and the port list are offered only while no exchange runs.
    void ExchangeRunning(bool running) override;
    // The protect dialog in a mode; true when closed with OK.
    bool OpenProtectDialog(SetO::ModProtect::TDialogMode mode);
    // Some entry of the port list is "COM" followed by the port number.
    bool InComPorts(int16_t port) const;

    // ---- controls (names and indexes of the form)
    QGroupBox* Frame1 = nullptr;                                     // "Radio Setting"
    QGroupBox* Frame2 = nullptr;                                     // "Dealer Information"
    QCheckBox* Check1 = nullptr;                                     // 5-Tone (never shown)
    QCheckBox* Check2 = nullptr;                                     // 2-Tone (never shown)
    QCheckBox* Check3 = nullptr;                                     // DTMF (never shown)
    QCheckBox* Check4 = nullptr;                                     // kill
    QCheckBox* Check5 = nullptr;                                     // scrambler (never shown)
    QCheckBox* Check6 = nullptr;                                     // stun
    QCheckBox* Check7 = nullptr;                                     // factory mode (never shown)
    QCheckBox* Check8 = nullptr;                                     // band set
    std::array<QLineEdit*, SetO::FrmMainRules::kFieldCount> Text1{}; // index 4 is a MultiLineBox
    std::array<QComboBox*, 2> Combo1{};                              // 0 model, 1 band
    QComboBox* Combo2 = nullptr;                                     // serial ports
    std::array<QLabel*, 14> Label1{};
    QLabel* Label2 = nullptr;        // area code
    QLabel* Label3 = nullptr;        // "Com Port:"
    QPushButton* Command1 = nullptr; // Read
    QPushButton* Command2 = nullptr; // Write
    QPushButton* Command3 = nullptr; // Exit
    QPushButton* Command7 = nullptr; // Protect
    QTimer* ReShowComPortTimer = nullptr;

    // The serial adapter of the link.
    Platform::QtCommHost& CommHost() { return commHost_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct FrmMainForTests; // what a test may look at (settingstool/testing)

    void BuildControls();
    void SetLanguageTexts();
    void ShowPortList();
    void Text1_GotFocus(int index);
    void Combo2_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command7_Click();
    // Read (1) or Write (2): with a chosen port the link starts, else "No Com Port!".
    void StartExchange(int16_t mode);
    void ShowMasking();
    void ReShowComPortTimer_Timer();
    // The check boxes by their number (1 to 8).
    QCheckBox* Check(int n) const;

    PortLister ports_;
    Platform::QtCommHost commHost_;
    SetO::ModComm::StepMachine link_; // after its host: it leaves the host first
    SetO::Ports::TPortView portView_;
    // What each text box showed last (its text and the record's bytes behind it):
    // a box left as it was gives back those bytes.
    std::array<QString, SetO::FrmMainRules::kFieldCount> shownText_{};
    std::array<std::string, SetO::FrmMainRules::kFieldCount> shownBytes_{};
};
