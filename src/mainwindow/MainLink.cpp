#include "mainwindow/MainLink.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "forms/FrmProgress.h"
#include "mainwindow/FrmEMG.h"
#include "mainwindow/FrmPassWord.h"
#include "platform/PortList.h"

#include <QApplication>

namespace {

Msg::Answer Ask(const std::string& text, Msg::Buttons buttons, Msg::Icon icon) {
    return Msg::Show(text, buttons, icon, QApplication::applicationDisplayName().toStdString());
}

} // namespace

MainLink::MainLink(QWidget* owner, LinkCommandOwner& commands) : QObject(owner), owner_(owner), commands_(commands) {
    machine_.SetCommHost(&host_);
    machine_.SetWindow(this);
}

MainLink::~MainLink() {
    host_.ClosePort();
    machine_.SetCommHost(nullptr);
    machine_.SetWindow(nullptr);
}

void MainLink::SetProgressValue(int value) {
    if (progress_) progress_->SetProgressValue(value);
}

void MainLink::CloseProgress() {
    if (progress_) progress_->done(QDialog::Accepted);
}

void MainLink::SetProgressCaption(const std::string& caption) {
    if (progress_) progress_->setWindowTitle(QString::fromStdString(caption));
}

std::optional<std::string> MainLink::AskPassWord(const std::string& lastEntry) {
    FrmPassWord dlg(owner_, lastEntry);
    dlg.exec();
    return dlg.Entry();
}

void MainLink::ShowRadioInfo() {
    FrmEMG dlg(owner_);
    dlg.exec();
}

bool MainLink::OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits) {
    return Platform::OpenSearchPort(host_, port, handshaking, stopBits);
}

void MainLink::SelectPort() {
    // The chosen adapter by its device, wherever the list now has it (else by number).
    host_.SetPortName(Platform::CurrentPortName());
}

void MainLink::RunProgress(int mode) {
    FrmProgress dlg(
        mode, [this] { machine_.StartExchange(); }, owner_);
    progress_ = &dlg;
    dlg.exec();
    progress_ = nullptr;
}

void MainLink::mnuProRead_Click() {
    // Changed data is offered for saving first: Cancel stops the read, and Yes
    // goes on only when the data was saved.
    if (ModPreFile::IsDataChanged()) {
        const Msg::Answer a =
            Ask(ModFunLang::GetMsgText(9001, 512), Msg::Buttons::YesNoCancel, Msg::Icon::Exclamation);
        if (a == Msg::Answer::Cancel) return;
        if (a == Msg::Answer::Yes && !commands_.SaveBeforeRead()) return;
    }
    SelectPort();
    if (!machine_.OpenExchange(1)) return;
    if (Ask(ModMain::MsgText(ModMain::gStrReadAsk), Msg::Buttons::OkCancel, Msg::Icon::Question) !=
        Msg::Answer::Ok) {
        machine_.CancelExchange();
        return;
    }
    machine_.PrepareReadImage();
    RunProgress(1);
}

void MainLink::MnuProWrite_Click() {
    // A value still being typed in the channel grid is stored first, so that the
    // radio receives what the grid shows.
    if (Edition::CurrentProfile().WriteCommitsOpenEditor) commands_.CommitOpenEditor();
    SelectPort();
    if (!machine_.OpenExchange(2)) return;
    if (Ask(ModMain::MsgText(ModMain::gStrWriteAsk), Msg::Buttons::OkCancel, Msg::Icon::Question) !=
        Msg::Answer::Ok) {
        machine_.CancelExchange();
        return;
    }
    if (!machine_.PrepareWriteImage()) return; // a packer failed and said so; nothing is sent
    RunProgress(2);
}

void MainLink::ReadRMGDataFromRadio() {
    SelectPort();
    machine_.ReadRMGDataFromRadio();
}

void MainLink::MnuProPassWord_Click() {
    machine_.EnterPassWord();
}
