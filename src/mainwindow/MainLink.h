#pragma once
// The main window's radio commands: read, write, information read and the
// password command, over the serial adapter, with the progress window.

#include "platform/QtCommHost.h"

#include <QObject>
#include <QPointer>

#include <functional>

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
