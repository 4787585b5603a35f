#pragma once
// What every printed page shares: the page header (title, date and time, model,
// band and data file), the page footer with the page number, the print row (cells
// side by side at fractions of the printable width, all on the line where the
// row began) and the OFF/ON words. Positions are fractions of the printable area
// read at the moment of use, computed in single precision.

#include "core/PagePrinter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ModPrint {

// One print run: the print items ticked for it, its outcome and where its
// current print row began. The print functions print through it: it is the
// run's page printer and writes to the page printer it was given.
class PrintRun final : public PagePrinter {
public:
    explicit PrintRun(PagePrinter& device, const std::array<int16_t, 10>& selection = {});

    // The print items ticked at the OK of the selection (0 or 1 each).
    std::array<int16_t, 10> gPrintSel{};
    // The outcome: true until the run fails.
    bool gPrintOK = true;
    // The vertical position at the start of the current print row, in whole
    // printer units (rounded to the nearest, halves to even).
    int32_t gPrintY = 0;

    double CurrentX() const override;
    double CurrentY() const override;
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    int32_t Page() const override;
    double TextWidth(std::string_view text) override;
    void Print(std::string_view text) override;
    void NewPage() override;
    void EndDoc() override;

private:
    PagePrinter& device_;
};

inline constexpr const char* kCrLf = "\r\n";

// x = width * percent / 100 in single precision.
float PercentOf(double length, float percent);

// Prints the text at percent of the printable width on the current line.
void PrintAt(PagePrinter& printer, float percent, std::string_view text);

// One cell of a print row.
struct Cell {
    float percent;
    std::string text;
};

// Prints the cells on one line (each cell goes back to the run's gPrintY first); afterwards
// the position is at the start of the next line. An empty list prints nothing.
using Row = std::vector<Cell>;
void PrintRow(PrintRun& printer, const Row& cells);

// Prints the rows one after another. After a row that reaches the page limit,
// when more rows follow, the page is closed and the next one opened with the
// page header and `heading` (the section's title and the head row it repeats),
// so that nothing is printed over the footer or off the page.
void PrintRows(PrintRun& printer, const std::vector<Row>& rows, const std::function<void()>& heading);

// The OFF/ON word of a 0/1 setting in the current language: 0 OFF, 1 ON, a value
// above 1 (a damaged file or radio data) ON as the radio takes it, -1 and below
// an empty text.
std::string OnOffText(int value);

// The header's date and time texts ("date    time" is printed). The program sets
// the system's short forms; without it the C library's are used.
struct DateTimeTexts {
    std::string date;
    std::string time;
};
void SetDateTimeSource(std::function<DateTimeTexts()> source);
DateTimeTexts CurrentDateTime();

// The page header; afterwards 10 pt, not bold, at the left edge of the line after
// the header's closing empty line. The title is 25 pt bold, centred, at 2 % of
// the height; a title wider than the printable width is set in the largest size
// (in tenths of a point) that fits, on the same line, and what follows it stands
// where it does under a 25 pt title.
void PrintPageHeader(PrintRun& printer);
// The page number line "- n -" at 97 % of the height (no new page).
void PrintPageFooter(PagePrinter& printer);

// The vertical position from which a section's page is full: 95 % of the height.
float PageLimit(PagePrinter& printer);
// The line where the page footer stands: 97 % of the height.
float FooterLine(PagePrinter& printer);
// True, just after a print row, when the print position has reached the page
// limit or a row as high as that one would not end above it.
bool PageFull(PrintRun& printer);
// The 5-Tone section's rule, just after a print row: true when the print
// position has reached the page limit. A row begun above the limit ends above
// the footer wherever a row is less high than the room between the limit and
// the footer line (2 % of the height: 17 pt on A4). Only on a page where it is
// higher does the page end before the limit: when a row as high as the one just
// printed would reach the footer line.
bool PageLimitReached(PrintRun& printer);

// Ends the page and begins the next: footer, new page, header.
void ContinueOnNewPage(PrintRun& printer);

// A section's title at 5 % followed by the given number of empty lines.
void PrintTitle(PagePrinter& printer, std::string_view title, int emptyLines);

} // namespace ModPrint
