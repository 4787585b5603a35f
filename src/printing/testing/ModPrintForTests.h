#pragma once
// For tests only: the page printer a print run writes to (defined in
// printing/ModPrint.cpp).

#include <functional>
#include <memory>

class PagePrinter;
class QPrinter;

namespace ModPrint {

// Makes the page printer of each run (by default one over the printer); an empty
// function puts the default back.
void SetPagePrinterFactory(std::function<std::unique_ptr<PagePrinter>(QPrinter&)> factory);

} // namespace ModPrint
