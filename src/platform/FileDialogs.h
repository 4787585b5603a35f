#pragma once
// The open and save dialogs of the data files. Tests install a scripted chooser.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Platform {

struct FileDialogRequest {
    bool save = false;     // save dialog (else open)
    QString filter;        // e.g. "Data File (*.dat)"
    QString preset;        // file name preset in the dialog
    QString defaultSuffix; // save: added to a name typed without an extension ("dat")
};

// Shows the dialog; no value when the user cancelled. A save dialog with a
// default suffix returns a name typed without an extension with that suffix.
std::optional<QString> ChooseFile(QWidget* parent, const FileDialogRequest& request);

// Replaces the real dialogs (tests): the chooser stands for what the user typed
// or picked; an empty function puts the real dialogs back.
void SetFileChooser(std::function<std::optional<QString>(const FileDialogRequest&)> chooser);

} // namespace Platform
