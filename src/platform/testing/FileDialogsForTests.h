#pragma once
// For tests only: the open and save dialogs replaced by a scripted chooser
// (defined in platform/FileDialogs.cpp).

#include <QString>

#include <functional>
#include <optional>

namespace Platform {

struct FileDialogRequest;

// The chooser stands for what the user typed or picked; an empty function puts
// the real dialogs back.
void SetFileChooser(std::function<std::optional<QString>(const FileDialogRequest&)> chooser);

} // namespace Platform
