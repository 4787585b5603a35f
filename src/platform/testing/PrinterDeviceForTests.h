#pragma once
// For tests and benchmarks only: the print dialog replaced (defined in
// platform/PrinterDevice.cpp).

#include <functional>

class QPrinter;

namespace Platform {

enum class PrintDialogForm;

// The function stands for the user's choice in the print dialog (it may set the
// printer's output, e.g. a PDF file) and answers OK (true) or Cancel; an empty
// function puts the real dialog back.
void SetPrintDialogHook(std::function<bool(QPrinter&, PrintDialogForm)> hook);

} // namespace Platform
