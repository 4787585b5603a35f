#pragma once
// The print run: the ticked sections, always in the same order, as one document
// on the printer chosen in the print dialog.

#include "printing/logic/PrintFrame.h"

#include <array>
#include <cstdint>
#include <string>

class QPrinter;
class QWidget;

namespace ModPrint {

// The print items in the order the run prints them.
inline constexpr int kSectionOrder[] = {0, 3, 4, 5, 6, 7, 8, 9};

// Prints the section of print item i (loading and releasing its dialog); a
// failure is thrown.
void PrintSection(int item, PrintRun& printer);
// The section's name in the current language (the caption of its box).
std::string SectionName(int item);

// The run of the selection dialog `parent`: shows the print dialog (its setup
// form when `setupForm`) for `printer`, prints the sections ticked in `selection`
// (the run's gPrintSel) and ends the document. Returns the run's gPrintOK: false
// for a cancelled print dialog or a failure; a failure shows a message naming
// the section and sends nothing to the printer.
bool PrintSelected(QWidget* parent, QPrinter& printer, bool setupForm,
                   const std::array<int16_t, 10>& selection);

} // namespace ModPrint
