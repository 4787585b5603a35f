#include "platform/FileDialogs.h"
#include "platform/testing/FileDialogsForTests.h"

#include "core/ModPubFun.h"

#include <QFileDialog>

namespace Platform {

namespace {
std::function<std::optional<QString>(const FileDialogRequest&)> gChooser;

std::optional<QString> ShowDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dlg(parent, QString(), request.preset, request.filter);
    dlg.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's own dialog, whose texts speak the program's language (a desktop's
    // dialog would speak the desktop's).
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog itself adds the suffix, so that its question before replacing a
    // file names the file that will be written.
    if (request.save) dlg.setDefaultSuffix(request.defaultSuffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dlg.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return path;
}
} // namespace

std::optional<QString> ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    std::optional<QString> path = gChooser ? gChooser(request) : ShowDialog(parent, request);
    if (path && request.save && !request.defaultSuffix.isEmpty())
        path = QString::fromStdString(
            ModPubFun::WithDefaultExtension(path->toStdString(), request.defaultSuffix.toStdString()));
    return path;
}

void SetFileChooser(std::function<std::optional<QString>(const FileDialogRequest&)> chooser) {
    gChooser = std::move(chooser);
}

} // namespace Platform
