#pragma once
// The main window's radio commands: read, write, information read and the
// password command, over the serial adapter, with the progress window.
//
// MainLink owns the program's link: the serial adapter, the one step machine
// and the port search built on it. It is the machine's window side
// (ModCommFun::LinkWindow): the progress window's bar, close and caption, the
// information viewer, the password dialog, and the adapter opened with a line
// setting for the port search.

#include "link/LinkWindow.h"
#include "link/ModCommFun.h"
#include "link/ModTestComm.h"
#include "platform/QtCommHost.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>

class FrmProgress;
struct MainLinkForTests;
class QWidget;

// What the radio commands need of the window that owns them.
class LinkCommandOwner {
public:
    virtual ~LinkCommandOwner() = default;
    // Its save command, offered before a read replaces changed data (true when
    // the data was saved).
    virtual bool SaveBeforeRead() = 0;
    // Stores a value still open in one of its in-place editors (before a write).
    virtual void CommitOpenEditor() = 0;
};

class MainLink : public QObject, public ModCommFun::LinkWindow {
    Q_OBJECT

public:
    // owner: the main window (parent of the dialogs); commands: its side of the
    // commands (the same window in the program); it outlives the link.
    MainLink(QWidget* owner, LinkCommandOwner& commands);
    ~MainLink() override;

    void mnuProRead_Click();
    void MnuProWrite_Click();
    void ReadRMGDataFromRadio();
    void MnuProPassWord_Click();

    Platform::QtCommHost& Host() { return host_; }

    // The window side of the link (nothing happens to a progress window while none is open).
    void SetProgressValue(int value) override;
    void SetProgressCaption(const std::string& caption) override;
    void CloseProgress() override;
    void ShowRadioInfo() override;
    std::optional<std::string> AskPassWord(const std::string& lastEntry) override;
    bool OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits) override;

private:
    friend struct MainLinkForTests; // what a test may look at (mainwindow/testing)

    // Points the adapter at the configured port before an exchange.
    void SelectPort();
    void RunProgress(int mode);

    QWidget* owner_;
    LinkCommandOwner& commands_;
    Platform::QtCommHost host_;
    ModCommFun::StepMachine machine_;
    ModTestComm::PortSearch search_{machine_};
    QPointer<FrmProgress> progress_;
};
