#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace Platform {

namespace {
std::function<std::optional<QString>(const FileDialogRequest&)> gChooser;
}

std::optional<QString> ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    if (gChooser) return gChooser(request);
    const QString path =
        request.save ? QFileDialog::getSaveFileName(parent, QString(), request.preset, request.filter)
                     : QFileDialog::getOpenFileName(parent, QString(), request.preset, request.filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void SetFileChooser(std::function<std::optional<QString>(const FileDialogRequest&)> chooser) {
    gChooser = std::move(chooser);
}

} // namespace Platform
