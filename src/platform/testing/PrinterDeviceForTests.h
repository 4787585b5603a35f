#pragma once
// For tests and benchmarks only: the print dialog replaced (defined in
// platform/PrinterDevice.cpp).

#include "platform/PrinterDevice.h"

#include <functional>

namespace Platform {

// The function stands for the user's choice in the print dialog (it may set the
// printer's output, e.g. a PDF file) and answers OK (true) or Cancel; an empty
// function puts the real dialog back.
void SetPrintDialogHook(std::function<bool(QPrinter&, PrintDialogForm)> hook);

} // namespace Platform
