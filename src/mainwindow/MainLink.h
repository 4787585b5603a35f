#pragma once
// The main window's radio commands: read, write, information read and the
// password command, over the serial adapter, with the progress window. The
// link's slots (progress, password, information viewer, port search) reach the
// link of the moment through Current() (wired by the program, apps/common).

#include "platform/QtCommHost.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>

class FrmProgress;
class QWidget;

class MainLink : public QObject {
    Q_OBJECT

public:
    // owner: the main window (parent of the dialogs); save: its save command
    // (true when the data was saved); commitEditors: stores an in-place editor
    // still open in the channel grid.
    MainLink(QWidget* owner, std::function<bool()> save, std::function<void()> commitEditors = {});
    ~MainLink() override;

    void mnuProRead_Click();
    void MnuProWrite_Click();
    void ReadRMGDataFromRadio();
    void MnuProPassWord_Click();

    Platform::QtCommHost& Host() { return host_; }

    // The link of the moment (the last one built and not yet destroyed), or nullptr.
    static MainLink* Current();
    // What the link's slots do: the progress window's bar, close and caption
    // (nothing while none is open), the password dialog, the information viewer.
    void SetProgressValue(int value);
    void CloseProgress();
    void SetProgressCaption(const std::string& caption);
    void ShowPassWordDialog();
    void ShowRadioInfo();

private:
    // Points the adapter at the configured port before an exchange.
    void SelectPort();
    void RunProgress(int mode);

    QWidget* owner_;
    std::function<bool()> save_;
    std::function<void()> commitEditors_;
    Platform::QtCommHost host_;
    QPointer<FrmProgress> progress_;
};
