#pragma once
// The open and save dialogs of the data files. Tests install a scripted chooser.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Platform {

struct FileDialogRequest {
    bool save = false; // save dialog (else open)
    QString filter;    // e.g. "Data File (*.dat)"
    QString preset;    // file name preset in the dialog
};

// Shows the dialog; no value when the user cancelled.
std::optional<QString> ChooseFile(QWidget* parent, const FileDialogRequest& request);

// Replaces the real dialogs (tests); an empty function puts them back.
void SetFileChooser(std::function<std::optional<QString>(const FileDialogRequest&)> chooser);

} // namespace Platform
