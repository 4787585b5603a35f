/*
 * Shows a modal message box and waits for its answer, mapping the program's icons, buttons and
 * answers to Qt's and back. exec() runs an event loop of its own, so timers and other slots can
 * run before show returns.
 */
#include "platform/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>

namespace Platform {

Msg::Answer QtMessageService::show(const std::string& text, const std::string& title, Msg::Buttons buttons,
                                   Msg::Icon icon) {
    // With no active window either, the parent is null and the box is a top-level window by
    // itself.
    QMessageBox box(parent_ ? parent_ : QApplication::activeWindow());
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
    switch (icon) {
    case Msg::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Msg::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Msg::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Msg::Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Msg::Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Msg::Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Msg::Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Msg::Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Msg::Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Msg::Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    // Escape counts as Cancel where that button is offered, as No in a Yes/No box, and as Ok when
    // Ok stands alone.
    switch (box.exec()) {
    case QMessageBox::Ok: return Msg::Answer::Ok;
    case QMessageBox::Yes: return Msg::Answer::Yes;
    case QMessageBox::No: return Msg::Answer::No;
    case QMessageBox::Retry: return Msg::Answer::Retry;
    default: return Msg::Answer::Cancel;
    }
}

} // namespace Platform
