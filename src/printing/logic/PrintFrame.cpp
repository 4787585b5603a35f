/*
 * Lays out the parts that printed pages have in common and decides when a page is full. Output
 * goes through PrintRun, which forwards to the real page printer and adds the start of the current
 * row, gPrintY. PrintRow sets gPrintY, and the two page-full tests subtract it from the print
 * position to learn the height of the row just printed, so they must follow a PrintRow directly.
 * When a page is full, ContinueOnNewPage writes the footer, starts a page and writes the header,
 * and PrintRows then repeats the section's heading.
 */
#include "printing/logic/PrintFrame.h"

#include "core/ModModel.h"
#include "core/files/ModPreFile.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

namespace ModPrint {

// The device is kept by reference and must outlive the run.
PrintRun::PrintRun(PagePrinter& device, const std::array<int16_t, 10>& selection)
    : gPrintSel(selection), device_(device) {}

double PrintRun::CurrentX() const {
    return device_.CurrentX();
}
double PrintRun::CurrentY() const {
    return device_.CurrentY();
}
void PrintRun::SetCurrentX(double x) {
    device_.SetCurrentX(x);
}
void PrintRun::SetCurrentY(double y) {
    device_.SetCurrentY(y);
}
double PrintRun::ScaleWidth() const {
    return device_.ScaleWidth();
}
double PrintRun::ScaleHeight() const {
    return device_.ScaleHeight();
}
void PrintRun::SetFontSize(double points) {
    device_.SetFontSize(points);
}
void PrintRun::SetFontBold(bool bold) {
    device_.SetFontBold(bold);
}
int32_t PrintRun::Page() const {
    return device_.Page();
}
double PrintRun::TextWidth(std::string_view text) {
    return device_.TextWidth(text);
}
void PrintRun::Print(std::string_view text) {
    device_.Print(text);
}
// gPrintY still refers to the old page after this call, until the next PrintRow sets it.
void PrintRun::NewPage() {
    device_.NewPage();
}
void PrintRun::EndDoc() {
    device_.EndDoc();
}

namespace {

std::function<DateTimeTexts()>& DateTimeSource() {
    static std::function<DateTimeTexts()> source;
    return source;
}

std::string Strftime(const char* format, const std::tm& tm) {
    char buffer[64];
    // strftime returns 0 when the result does not fit the buffer, which gives an empty text here.
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return std::string(buffer, n);
}

constexpr double kTitleSize = 25; // points

// The largest size up to 25 pt, in tenths of a point, in which the text is at
// most `width` wide in the current font (bold stays as it is). Leaves that size set.
double TitleSizeToFit(PagePrinter& printer, const std::string& text, double width) {
    // Measuring changes the printer's font size, so after a failed test the size tried last is
    // still set.
    auto fits = [&](int tenths) {
        printer.SetFontSize(tenths / 10.0);
        return printer.TextWidth(text) <= width;
    };
    printer.SetFontSize(kTitleSize);
    // The caller comes here only with a title wider than the page, so this is above zero and can
    // be divided by below.
    const double full = printer.TextWidth(text);
    // Widths grow with the size all but in proportion: start there and step.
    int tenths = std::clamp(static_cast<int>(std::floor(kTitleSize * 10 * width / full)), 1,
                            static_cast<int>(kTitleSize * 10));
    // With a width of 400 and a text 500 wide at 25 pt, the search starts at 250 * 400 / 500 = 200
    // tenths, or 20 pt. It steps down until the text fits, then up while the next tenth fits too.
    // It stops at 1 tenth even if the text is still too wide.
    while (tenths > 1 && !fits(tenths))
        --tenths;
    while (tenths < kTitleSize * 10 && fits(tenths + 1))
        ++tenths;
    // Needed because the upward search may have ended on a test of a size that is too large.
    printer.SetFontSize(tenths / 10.0);
    return tenths / 10.0;
}

int32_t RoundToUnit(double y) {
    // Halves to even, as the print position is kept.
    return static_cast<int32_t>(std::nearbyint(y));
}

} // namespace

float PercentOf(double length, float percent) {
    return static_cast<float>(length) * percent / 100.0F;
}

void PrintAt(PagePrinter& printer, float percent, std::string_view text) {
    printer.SetCurrentX(PercentOf(printer.ScaleWidth(), percent));
    printer.Print(text);
}

void PrintRow(PrintRun& printer, const Row& cells) {
    // Fixed before the first cell, since printing a cell moves the position down. Rounding to even
    // makes 10.5 into 10 and 11.5 into 12.
    printer.gPrintY = RoundToUnit(printer.CurrentY());
    for (const Cell& cell : cells) {
        printer.SetCurrentY(printer.gPrintY);
        PrintAt(printer, cell.percent, cell.text);
    }
}

void PrintRows(PrintRun& printer, const std::vector<Row>& rows, const std::function<void()>& heading) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PrintRow(printer, rows[i]);
        // The last row does not start a new page, which might otherwise hold nothing but header
        // and heading. The heading of the first page is the caller's task.
        if (i + 1 < rows.size() && PageFull(printer)) {
            ContinueOnNewPage(printer);
            heading();
        }
    }
}

std::string OnOffText(int value) {
    if (value < 0) return {};
    // The table holds OFF at index 1 and ON at index 2: value 0 picks 1, while 1 or 5 picks 2.
    return ModFunLang::ByLanguage(ModPrintEnglish::gPrnOnOff[value == 0 ? 1 : 2]);
}

void SetDateTimeSource(std::function<DateTimeTexts()> source) {
    DateTimeSource() = std::move(source);
}

DateTimeTexts CurrentDateTime() {
    // Asked afresh for each page header, so the pages of a long run can show different times.
    if (DateTimeSource()) return DateTimeSource()();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {Strftime("%x", tm), Strftime("%X", tm)};
}

void PrintPageHeader(PrintRun& printer) {
    using namespace ModPrintEnglish;
    const double w = printer.ScaleWidth();
    const double h = printer.ScaleHeight();
    printer.SetFontSize(kTitleSize);
    printer.SetFontBold(true);
    const float top = PercentOf(h, 2);
    printer.SetCurrentY(top);
    const std::string& title = ModFunLang::ByLanguage(gPrnTitle);
    // Measured after 25 pt bold is set, as the width depends on both. A title 3000 wide on a page
    // of 4800 starts at 900.
    if (printer.TextWidth(title) <= w) {
        printer.SetCurrentX(static_cast<float>(w - printer.TextWidth(title)) / 2.0F);
        printer.Print(title + kCrLf);
    } else {
        // Wider than the printable width: set smaller, centred on its line; the
        // title line and the empty line keep their 25 pt height, so the rest
        // of the page stands where it does under any other title.
        printer.Print(kCrLf);
        // Taken while 25 pt is still set; after the smaller title the position returns to this
        // line.
        const double below = printer.CurrentY();
        printer.SetFontSize(TitleSizeToFit(printer, title, w));
        printer.SetCurrentY(top);
        printer.SetCurrentX(static_cast<float>(w - printer.TextWidth(title)) / 2.0F);
        printer.Print(title);
        printer.SetCurrentY(below);
    }
    printer.SetFontSize(10);
    printer.SetCurrentX(static_cast<float>(w) * 3.0F / 4.0F);
    const DateTimeTexts now = CurrentDateTime();
    printer.Print(now.date + "    " + now.time + kCrLf);
    PrintRow(printer, {{8, ModFunLang::ByLanguage(gPrnModelType)}, {25, ModModel::GetModelShowName(gModel)}});
    PrintRow(printer, {{8, ModFunLang::ByLanguage(gPrnFrequency)}, {25, gBandText}});
    // The line break added to the file name makes the header's closing empty line. It also counts
    // towards this row's height, so a page-full test right after the header would measure both
    // lines.
    PrintRow(printer, {{8, ModFunLang::ByLanguage(gPrnFileName)}, {25, gDataFilePath + kCrLf}});
    printer.SetFontBold(false);
}

// Prints in whatever font the section has left set, and leaves the position below the footer.
void PrintPageFooter(PagePrinter& printer) {
    const std::string text = "- " + std::to_string(printer.Page()) + " -";
    const double w = printer.ScaleWidth();
    printer.SetCurrentX(static_cast<float>(w - printer.TextWidth(text)) / 2.0F);
    printer.SetCurrentY(FooterLine(printer));
    printer.Print(text);
}

float PageLimit(PagePrinter& printer) {
    const auto h = static_cast<float>(printer.ScaleHeight());
    return h - h * 5.0F / 100.0F;
}

float FooterLine(PagePrinter& printer) {
    const auto h = static_cast<float>(printer.ScaleHeight());
    return h - h * 3.0F / 100.0F;
}

bool PageLimitReached(PrintRun& printer) {
    const double y = printer.CurrentY();
    // The position can be above gPrintY after a page change; the height then counts as 0 instead
    // of negative.
    const double rowHeight = std::max(0.0, y - printer.gPrintY);
    return y >= PageLimit(printer) || y + rowHeight > FooterLine(printer);
}

bool PageFull(PrintRun& printer) {
    const double y = printer.CurrentY();
    const double limit = PageLimit(printer);
    // A row as high as the one just printed must also end above the limit.
    const double rowHeight = std::max(0.0, y - printer.gPrintY);
    return y >= limit || y + rowHeight > limit;
}

void ContinueOnNewPage(PrintRun& printer) {
    // Comes before NewPage, because the footer takes its number from the page still open.
    PrintPageFooter(printer);
    printer.NewPage();
    PrintPageHeader(printer);
}

void PrintTitle(PagePrinter& printer, std::string_view title, int emptyLines) {
    std::string text(title);
    for (int i = 0; i < emptyLines; ++i)
        text += kCrLf;
    // Title and line breaks go out in one call; a count of 0 or less adds no empty line.
    PrintAt(printer, 5, text);
}

} // namespace ModPrint
