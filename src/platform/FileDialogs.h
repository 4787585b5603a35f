#pragma once
// The open and save dialogs of the data files.

#include <QString>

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

} // namespace Platform
