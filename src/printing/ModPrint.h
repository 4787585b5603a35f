#pragma once
// The print run: the ticked sections, always in the same order, as one document
// on the printer chosen in the print dialog.

#include "core/PagePrinter.h"

#include <string>

class QPrinter;
class QWidget;

namespace ModPrint {

// The print items in the order the run prints them.
inline constexpr int kSectionOrder[] = {0, 3, 4, 5, 6, 7, 8, 9};

// Prints the section of print item i (loading and releasing its dialog); a
// failure is thrown.
void PrintSection(int item, PagePrinter& printer);
// The section's name in the current language (the caption of its box).
std::string SectionName(int item);

// The run of the selection dialog `parent`: sets gPrintOK, shows the print dialog
// (its setup form when `setupForm`) for `printer`, prints the sections ticked in
// gPrintSel and ends the document. A cancelled print dialog, or a failure, leaves
// gPrintOK false; a failure shows a message naming the section and sends nothing
// to the printer.
void PrintSelected(QWidget* parent, QPrinter& printer, bool setupForm);

} // namespace ModPrint
