/*
 * Lets the user pick a serial port and tests it, driven by events. The constructor fills the port
 * list and starts a refresh every second; the selected port goes into gComPort at once. OK saves
 * it, opens the port and sends the programming frame, after which MSComm1 calls back with received
 * bytes, a time-out or a lost port. The flags waiting_ and asking_ tell it through IsListening
 * whether an answer is wanted. A good answer leads through EndTimer to accept, while a time-out
 * shows a message and leaves the dialog open for another try.
 */
#include "mainwindow/LoadFrmLink.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/settings/MySetup.h"
#include "forms/BoxNames.h"
#include "forms/Twips.h"
#include "link/ModCommFun.h"
#include "mainwindow/FrmComSet.h"
#include "platform/QtCommHost.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

LoadFrmLink::LoadFrmLink(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoadFrmLink"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Initial Setup"));

    // Created in reading order, which Tab follows: the instructions, the port
    // list below them, the buttons. Tab leaves the instructions as any box.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumSize(Platform::TwipsToPixels(5400), Platform::TwipsToPixels(1800));
    Text1->setTabChangesFocus(true);
    Label1 = new QLabel(QStringLiteral("Com Port"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Platform::TwipsToPixels(1800));
    Label1->setBuddy(Combo1); // the caption a screen reader says for the list
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Combo1, 1);
    row->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Text1);
    main->addLayout(row);
    main->addLayout(buttons);

    MSComm1 = new Platform::QtCommHost(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    MSComm1->SetSink(this);
    // The reply timer belongs to MSComm1; this pointer merely borrows it.
    LinkWaitTimer = &MSComm1->WaitTimer();
    LinkWaitTimer->setObjectName(QStringLiteral("LinkWaitTimer"));
    EndTimer = new QTimer(this);
    EndTimer->setObjectName(QStringLiteral("EndTimer"));
    EndTimer->setInterval(100);
    EndTimer->setSingleShot(true);
    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    ReShowComPortTimer->setInterval(1000);

    connect(Command1, &QPushButton::clicked, this, &LoadFrmLink::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LoadFrmLink::Command2_Click);
    // activated comes from the user's choice and not from filling the list in code, so the
    // constructor and the refresh call TakeChoice themselves.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        choice_.Choose(index);
        TakeChoice();
    });
    connect(EndTimer, &QTimer::timeout, this, &LoadFrmLink::EndTimer_Timer);
    connect(ReShowComPortTimer, &QTimer::timeout, this, [this] {
        if (RefreshPortChoice(Combo1, choice_, ModSetComm2::ListPorts())) TakeChoice();
    });

    // The instructions: text 9014, an empty line, then 9010 to 9013 a line each.
    QString text = QString::fromStdString(ModFunLang::GetMsgText(9014)) + QStringLiteral("\r\n\r\n");
    for (long id : {9010L, 9011L, 9012L, 9013L}) {
        text += QString::fromStdString(ModFunLang::GetMsgText(id));
        if (id != 9013L) text += QStringLiteral("\r\n");
    }
    Text1->setPlainText(text);
    // The instructions have no caption: the box is named after their heading.
    BoxNames::Name(Text1, {QString::fromStdString(ModFunLang::GetMsgText(9014))});

    LinkWaitTimer->stop();
    // The list is loaded before it is shown and taken, and the refresh starts last, so its first
    // tick finds a filled choice_.
    choice_.Load(ModSetComm2::ListPorts());
    ShowChoice();
    TakeChoice();
    ReShowComPortTimer->start();
}

// The sink is detached before the port closes, so MSComm1, a child deleted later, cannot call back
// into a dialog that is being destroyed.
LoadFrmLink::~LoadFrmLink() {
    ReShowComPortTimer->stop();
    MSComm1->SetSink(nullptr);
    MSComm1->ClosePort();
}

void LoadFrmLink::ShowChoice() {
    ShowPortChoice(Combo1, choice_);
}

// The selection is the link's port at once (in memory; OK stores it).
void LoadFrmLink::TakeChoice() {
    // The number is overwritten each time, but an empty device name leaves the previous
    // gComPortDevice in place.
    gComPort = choice_.PortID();
    if (!choice_.Device().empty()) gComPortDevice = choice_.Device();
}

bool LoadFrmLink::IsLink2(const CommBytes& received) {
    // The length is tested first, as the copy below would otherwise read past the end. Bytes after
    // the answer are ignored: of five received, the first three decide.
    if (received.size() < static_cast<std::size_t>(ModCommFun::kProgramAckLength)) return false;
    return ModCommFun::IsProgramAck(
        CommBytes(received.begin(), received.begin() + ModCommFun::kProgramAckLength));
}

bool LoadFrmLink::initComm2() {
    // An earlier test is dropped before its port closes, so a late answer to it no longer counts.
    waiting_ = false;
    MSComm1->ClosePort();
    MSComm1->SetPortName(QString::fromStdString(ModSetComm2::CurrentPortDevice()));
    // The tests run from left to right: with port number 0 or no name, OpenPort is not tried and
    // the message appears at once.
    if (gComPort < 1 || MSComm1->PortName().isEmpty() || !MSComm1->OpenPort()) {
        Msg::Show("Cannot Open Communication Port.", Msg::Buttons::Ok, Msg::Icon::Critical);
        return false;
    }
    return true;
}

void LoadFrmLink::WriteLink2() {
    // The flag takes SendFrame's result, while the reply timer starts whatever that result is.
    waiting_ = MSComm1->SendFrame(ModCommFun::ProgramFrame(), ModCommFun::kProgramAckLength);
    MSComm1->StartReplyTimer();
}

bool LoadFrmLink::IsListening() const {
    return waiting_ && !asking_;
}

void LoadFrmLink::OnCommReceive(const CommBytes& bytes) {
    if (!IsLink2(bytes)) return; // not the answer: the reply timer decides
    // The timer stops and waiting_ falls before the end frame goes out, so no time-out follows a
    // good answer and the reply to the end frame is not taken for another one.
    LinkWaitTimer->stop();
    waiting_ = false;
    gIsFirstRun = false; // in memory only
    // The radio leaves programming mode again before the form closes.
    MSComm1->SendFrame(ModCommFun::EndFrame(), 1);
    // done closes the port, so this delay gives the end frame time to leave first.
    EndTimer->start();
}

void LoadFrmLink::OnWaitTimer() {
    LinkWaitTimer_Timer();
}

// The device went away while the answer was awaited: no answer comes.
void LoadFrmLink::OnPortLost() {
    // A port lost while no test is running passes without a message.
    if (waiting_) LinkWaitTimer_Timer();
}

// Ends a test as failed, after a time-out or a lost port. asking_ is set before the box is queued,
// so IsListening stays false until the user has closed it.
void LoadFrmLink::LinkWaitTimer_Timer() {
    LinkWaitTimer->stop();
    waiting_ = false;
    // The box opens after the timer's slot has returned; the port stays open.
    asking_ = true;
    MSComm1->Defer([this] {
        Msg::Show("Communication Error!", Msg::Buttons::Ok);
        asking_ = false;
    });
}

void LoadFrmLink::EndTimer_Timer() {
    EndTimer->stop();
    accept();
}

void LoadFrmLink::Command1_Click() {
    // Without a selection the index is negative and must not reach the cast below. Port 0 then
    // makes initComm2 refuse with its message, as it does for an item that yields no port number;
    // neither case saves anything.
    if (choice_.Selected() < 0) {
        gComPort = 0;
    } else if (const auto port = ModSetComm2::PortNumberOfItem(
                   choice_.Items()[static_cast<std::size_t>(choice_.Selected())])) {
        gComPort = *port;
        if (!choice_.Device().empty()) gComPortDevice = choice_.Device();
        // A failed save is reported but does not stop the test, which uses the port held in
        // memory.
        if (!ModSetComm2::SaveComPort()) ModSetComm2::ShowSettingsWriteError();
    } else {
        gComPort = 0;
    }
    if (initComm2()) WriteLink2();
}

void LoadFrmLink::Command2_Click() {
    reject();
}

// accept and reject both end here, so OK, Cancel and Escape share one clean-up. The timers stop
// and waiting_ is cleared before the port closes, so a port loss reported during the closing shows
// no error.
void LoadFrmLink::done(int result) {
    ReShowComPortTimer->stop();
    LinkWaitTimer->stop();
    EndTimer->stop();
    waiting_ = false;
    MSComm1->ClosePort();
    QDialog::done(result);
}
