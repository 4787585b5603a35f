#pragma once
// For tests only: the settings tool's settings file between cases (defined in
// settingstool/logic/SetoSettings.cpp).

namespace SetO::Settings {

// A failed write is shown once a run; this starts a new "run".
void ResetWriteFailureNotice();

} // namespace SetO::Settings
