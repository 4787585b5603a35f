/*
 * Turns the radio's settings into the sections of the printed report. Each section builds rows,
 * which are cells with a horizontal position and a text, and hands them to the page functions of
 * PrintFrame, which print through the shared PrintRun. Sections with a plain title go through
 * PrintOnePageSection. The channel, call-book and 5-Tone sections run their own header and footer
 * steps, because they keep blocks together or repeat column heads. A section ends with a footer
 * and a new page, so the next one can start with its page header.
 */
#include "printing/logic/PrintSections.h"

#include "core/records/FixedStr.h"
#include "core/ChannelListTexts.h"
#include "core/ModFunLang.h"
#include "core/ModPrintEnglish.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/records/RadioData.h"
#include "core/TextCodec.h"
#include "core/edition/EditionProfile.h"
#include "printing/logic/PrintFrame.h"

#include <algorithm>

namespace ModPrint {

namespace {

// Item k of a list's items; "" when the list has no item k.
std::string Item(const std::vector<std::string>& items, int k) {
    // The sign is tested before the cast, since a negative k would become a huge unsigned number.
    // A stored index outside its list thus prints as an empty cell.
    if (k < 0 || static_cast<std::size_t>(k) >= items.size()) return {};
    return items[static_cast<std::size_t>(k)];
}

// A record's text field (GBK bytes) as it is printed.
std::string RecordText(std::string_view bytes) {
    // The cut works on the GBK bytes, so it has to come before the conversion to UTF-8.
    return TextCodec::GbkToUtf8(ModShowFreFun::CutNullStr(bytes));
}

// The index is not checked, so it must be a valid position in gPrnItemText. The callers here pass
// the constants 6, 7 and 8.
const std::string& ItemCaption(int item) {
    return ModFunLang::ByLanguage(ModPrintEnglish::gPrnItemText[static_cast<std::size_t>(item)]);
}

// The heading of a continuation page of a section with a plain title.
std::function<void()> TitleHeading(PrintRun& printer, std::string title) {
    // The title is moved into the function object, which can therefore outlive the caller's
    // string. The printer is held by reference and must still exist when the heading is printed.
    return [&printer, title = std::move(title)] { PrintTitle(printer, title, 2); };
}

// A section of one page: header, title, rows (continued on further pages when
// they reach the page limit), footer and a new page.
void PrintOnePageSection(PrintRun& printer, const std::string& title, const std::vector<Row>& rows) {
    PrintPageHeader(printer);
    PrintTitle(printer, title, 2);
    PrintRows(printer, rows, TitleHeading(printer, title));
    PrintPageFooter(printer);
    printer.NewPage();
}

// ---- channels

constexpr int kBlocksPerPage = 5;

// Builds the eleven rows of one channel. Captions stand at 10 and 55 and their values at 30 and
// 75. Captions and list items come from the editor texts or the language table, while values come
// from the record, whose list indexes go through Item so that one outside its list leaves the cell
// blank.
std::vector<Row> ChannelBlock(const TChannel& c, const TChannelEditorTexts& t) {
    auto text = [](long id) { return ModFunLang::GetLangText(id); };
    const auto& l2 = t.Label2;
    const auto& c1 = t.Combo1;
    return {
        {{5, text(1751) + " " + ModShowFreFun::ShowChannelNo(c.No)}},
        {{10, text(1101)},
         {30, ModShowFreFun::ShowFreByData(c.RxFre.raw()) + " MHz"},
         {55, text(1102)},
         {75, Item(t.Combo2, c.OffsetDir) + " " + ModShowFreFun::ShowFreShort(c.OffsetFre.raw()) + " MHz"}},
        {{10, t.NameCaption}, {30, RecordText(c.Name.raw())}, {55, text(1104)}, {75, Item(c1[0], c.Step)}},
        {{10, text(1106)}, {30, Item(c1[1], c.WN)}, {55, text(1109)}, {75, Item(c1[2], c.Power)}},
        {{10, l2[5]},
         {30, ChannelToneText(c.De_CTC_Type, c.De_CTCSS, c.De_CDCSS, c.De_DCS_Invert)},
         {55, l2[10]},
         {75, ChannelToneText(c.En_CTC_Type, c.En_CTCSS, c.En_CDCSS, c.En_DCS_Invert)}},
        {{10, l2[4]}, {30, ChannelSignalText(c)}, {55, l2[9]}, {75, Item(c1[11], c.SqlMode)}},
        {{10, l2[7]}, {30, Item(c1[7], c.DtmfPttId)}, {55, l2[8]}, {75, Item(c1[8], c.FiveTonePttId)}},
        {{10, l2[13]}, {30, Item(c1[13], c.BusyLock)}, {55, l2[6]}, {75, Item(c1[6], c.Scramble)}},
        {{10, t.Check1}, {30, OnOffText(c.TxInhibit)}, {55, t.Check5}, {75, OnOffText(c.Compander)}},
        {{10, t.Check4[0]}, {30, OnOffText(c.Reverse)}, {55, t.Check4[1]}, {75, OnOffText(c.Talkaround)}},
        {{10, t.Check6}, {30, OnOffText(c.ScanFlag)}},
    };
}

// The loops over gChannel take their upper end from here. A stored count below 0 counts as no
// channels, and one above kMaxChannels is cut to that maximum.
int ChannelCount() {
    return std::clamp<int>(gRadioData.ChannelCount, 0, kMaxChannels);
}

} // namespace

// Returns channel numbers and not record positions, so a caller has to look the record up again by
// its No. Records holding 7, 2 and 5 give 2, 5, 7.
std::vector<int16_t> SortedChannelNumbers() {
    std::vector<int16_t> list;
    for (int i = 0; i < ChannelCount(); ++i)
        list.push_back(gChannel[static_cast<std::size_t>(i)].No);
    std::sort(list.begin(), list.end());
    return list;
}

// The type selects which of the other arguments counts: 1 uses ctcss, 2 uses code and invert, and
// other types ignore all three and give text 1206.
std::string ChannelToneText(int16_t type, int16_t ctcss, int16_t code, int16_t invert) {
    if (type == 1) {
        // Only the upper end is pulled back to item 0. A negative index passes through and prints
        // as an empty text, because Item rejects it.
        if (ctcss > 52) ctcss = 0;
        return Item(ChannelListTexts::CtcssTexts(), ctcss);
    }
    if (type == 2) {
        // A code above 511 is looked up as code 0. A negative one returns the bare "D" before the
        // lookup, so the table is not asked for a negative index.
        if (code > 511) code = 0;
        if (code < 0) return "D";
        std::string text = "D" + ChannelListTexts::DcsLookupText(code);
        // Inversion replaces the last character instead of adding one, so "D023N" becomes "D023I".
        // The text holds at least the leading "D", which keeps back() valid.
        if (invert > 0) text.back() = 'I';
        return text;
    }
    return ModFunLang::GetLangText(1206);
}

// The DTMF entry is stored from 0 but printed from 1, so a DtmfID of 0 gives "DTMF M1". The other
// three kinds print the stored number unchanged.
std::string ChannelSignalText(const TChannel& c) {
    switch (c.OptSig) {
    case 1:
        return "DTMF M" + std::to_string(c.DtmfID + 1);
    case 2:
        return "2tone " + std::to_string(c.TwoToneID);
    case 3:
        return "5tone " + std::to_string(c.FiveToneID);
    case 4:
        return "MSK " + std::to_string(c.MskID);
    default:
        return ModFunLang::GetLangText(1206);
    }
}

// Goes through the sorted numbers, finds each number's record and prints its block row by row.
// Page changes happen between blocks where possible, and inside a block when the page is already
// full.
void PrintChannels(PrintRun& printer, const std::function<TChannelEditorTexts()>& loadEditor) {
    const std::string title = ModFunLang::GetLangText(3009);
    const std::vector<int16_t> list = SortedChannelNumbers();
    // Without records the section still yields one page with header, title and footer. Returning
    // here also keeps the hidden editor from being loaded.
    if (list.empty()) {
        PrintPageHeader(printer);
        PrintTitle(printer, title, 1);
        PrintPageFooter(printer);
        printer.NewPage();
        return;
    }
    const TChannelEditorTexts texts = loadEditor();
    auto startPage = [&] {
        PrintPageHeader(printer);
        PrintTitle(printer, title, 2);
    };
    // Closes the current page before opening the next one. It does not touch blocksOnPage, so both
    // callers reset that count themselves.
    auto nextPage = [&] {
        PrintPageFooter(printer);
        printer.NewPage();
        startPage();
    };

    startPage();
    int blocksOnPage = 0;
    double blockHeight = 0; // of a block printed whole on one page
    for (int16_t no : list) {
        // Five blocks fill a page; a block that would not end above the page
        // limit begins the next page, so that a block stays on one page.
        if (blocksOnPage == kBlocksPerPage ||
            (blocksOnPage > 0 && printer.CurrentY() + blockHeight > PageLimit(printer))) {
            nextPage();
            blocksOnPage = 0;
        }
        // The numbers were taken from these same records, so the search finds a match. The block
        // is then built from the copy.
        TChannel copy;
        for (int i = 0; i < ChannelCount(); ++i) {
            if (gChannel[static_cast<std::size_t>(i)].No == no) {
                copy = gChannel[static_cast<std::size_t>(i)];
                break;
            }
        }
        // Measured after a possible page change, so that the difference taken below covers this
        // block's rows and nothing printed before them.
        const double top = printer.CurrentY();
        bool split = false;
        for (const Row& row : ChannelBlock(copy, texts)) {
            // A page too small for even one block goes on on the next.
            if (PageFull(printer)) {
                nextPage();
                blocksOnPage = 0;
                // From here on, top belongs to the previous page and no longer gives a height when
                // subtracted from the current position.
                split = true;
            }
            PrintRow(printer, row);
        }
        // Keeps the tallest whole block as the estimate for the next one. With a height of 50, a
        // position of 180 and a limit of 220, the next block would end at 230 and so starts a new
        // page. While the height is still 0, the test looks at the position alone.
        if (!split) blockHeight = std::max(blockHeight, printer.CurrentY() - top);
        // Counted after the rows, so a block that ran over to a new page counts as the first block
        // there, the count having been reset to 0 on the way.
        ++blocksOnPage;
    }
    // Closes the last page, which nextPage has not done because no block follows.
    PrintPageFooter(printer);
    printer.NewPage();
}

// ---- call book

void PrintCommBook(PrintRun& printer) {
    // Three groups of 50 rows give room for entries 0 to 149 in one table.
    constexpr int kRows = 50;
    // One line per column group, holding the positions of the entry number, the call ID and the
    // name.
    constexpr float kX[3][3] = {{10, 18, 28}, {38, 46, 56}, {66, 74, 84}};
    // The smaller of the edition's count and the array's size is taken, so an entry number up to
    // upper is a valid index. With a count of 0, upper is -1 and no entry passes the test below.
    const int count = std::min<int>(Edition::CurrentProfile().CommBookCount,
                                    static_cast<int>(gRadioData.CommBook.size()));
    const int upper = count - 1;
    const std::string title = ItemCaption(7);

    // Built once and used twice: under the title of the first page, and again by the heading
    // function for continuation pages.
    Row head;
    for (const auto& x : kX) {
        head.push_back({x[0], ModFunLang::GetLangText(3007)});
        head.push_back({x[1], "Call ID"});
        head.push_back({x[2], "Name"});
    }
    std::vector<Row> rows;
    for (int i = 0; i < kRows; ++i) {
        Row row;
        for (int g = 0; g < 3; ++g) {
            // Entries run down a group before moving to the next one, so row 3 holds entries 3, 53
            // and 103.
            const int n = g * kRows + i;
            // Only this group's cells are left out; the row itself is still added. With 60
            // entries, rows 0 to 9 fill two groups, rows 10 to 49 fill one, and the table keeps
            // its 50 rows.
            if (n > upper) continue;
            const TCommBookEntry entry = gRadioData.CommBook[static_cast<std::size_t>(n)];
            row.push_back({kX[g][0], std::to_string(n)});
            row.push_back({kX[g][1], RecordText(entry.CallID.raw())});
            row.push_back({kX[g][2], RecordText(entry.Name.raw())});
        }
        rows.push_back(std::move(row));
    }
    PrintPageHeader(printer);
    PrintTitle(printer, title, 2);
    PrintRow(printer, head);
    PrintRows(printer, rows, [&] {
        PrintTitle(printer, title, 2);
        PrintRow(printer, head);
    });
    PrintPageFooter(printer);
    printer.NewPage();
}

// ---- radio information

void PrintEmbeddedMessage(PrintRun& printer, const TRadioInfoView& v) {
    const auto& l = v.Label1;
    const auto& t = v.Text1;
    // The order of the pairs is the printed order, which differs from the numbering of the
    // controls. Captions 6 and 7 are joined, since they share the one value t[4].
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {v.Label2, t[0]},  {l[0], t[6]},  {l[9], t[7]},  {l[1], v.Combo1[0]}, {l[2], v.Combo1[1]},
        {l[3], t[1]},      {l[4], t[2]},  {l[5], t[3]},  {l[8], t[5]},        {l[6] + " " + l[7], t[4]},
        {l[10], t[8]},     {l[11], t[9]}, {l[12], t[10]}, {l[13], t[11]},
    };
    std::vector<Row> rows;
    for (const auto& [label, value] : pairs)
        rows.push_back({{10, label}, {35, value}});
    PrintOnePageSection(printer, ItemCaption(8), rows);
}

// ---- options

void PrintOption(PrintRun& printer, const TOptionView& v) {
    std::string message;
    // Boxes 0 to 6 are joined into one text. An empty box adds a space, so the parts after it do
    // not close up: "A", "" and "B" give "A B".
    for (int i = 0; i <= 6; ++i)
        message += v.Text1[static_cast<std::size_t>(i)].empty() ? std::string(" ") : v.Text1[static_cast<std::size_t>(i)];
    std::vector<Row> rows;
    rows.push_back({{10, v.Label2}, {35, message}});
    // The text of list 18 is appended to this value when list 0 stands at index 1. That is why 18
    // is missing from the indexes below.
    rows.push_back({{10, v.Label1[0]}, {50, v.Combo1[0] + (v.Combo1Index0 == 1 ? v.Combo1[18] : std::string())}});
    // A caption and its list share one index. Positions 4, 6, 7, 13 and 15 are left out of the
    // report.
    for (int i : {1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23})
        rows.push_back({{10, v.Label1[static_cast<std::size_t>(i)]}, {50, v.Combo1[static_cast<std::size_t>(i)]}});
    for (int k : {1, 2, 3})
        rows.push_back({{10, v.Check1Caption[static_cast<std::size_t>(k)]},
                        {55, OnOffText(v.Check1Value[static_cast<std::size_t>(k)])}});
    PrintOnePageSection(printer, v.Caption, rows);
}

// ---- DTMF

void PrintDTMF(PrintRun& printer, const TDtmfView& v) {
    std::vector<Row> rows;
    // Adds the row of one caption and the list with the same index. The order of the calls is the
    // printed order, with the text box row placed between 2 and 5.
    auto setting = [&](int i) {
        rows.push_back({{10, v.Label3[static_cast<std::size_t>(i)]}, {50, v.Combo1[static_cast<std::size_t>(i)]}});
    };
    setting(1);
    setting(2);
    rows.push_back({{10, v.Label3[4]}, {50, v.Text3}});
    for (int i = 5; i <= 12; ++i)
        setting(i);
    rows.push_back({{10, v.Check1Caption}, {50, OnOffText(v.Check1Value)}});
    for (std::size_t i = 0; i < 20; ++i)
        rows.push_back({{10, v.Label1[i]}, {35, v.Text2[i]}});
    PrintOnePageSection(printer, v.Caption, rows);
}

// ---- 2-Tone

void Print2Tone(PrintRun& printer, const TTwoToneView& v) {
    std::vector<Row> rows;
    rows.push_back({{5, v.TabCaption[1]}});
    rows.push_back({{10, v.Label2[0]}, {35, v.Combo2[0]}, {55, v.Label2[1]}, {75, v.Combo2[1]}});
    rows.push_back({{10, v.Label3[0]}, {35, v.Text2[0]}, {55, v.Label3[1]}, {75, v.Text2[1]}});
    rows.push_back({{10, v.Label3[2]}, {35, v.Text2[2]}, {55, v.Label3[3]}, {75, v.Text2[3]}});
    // A row holding just a line break separates the settings of tab 1 from those of tab 0.
    rows.push_back({{0, kCrLf}});
    rows.push_back({{5, v.TabCaption[0]}});
    rows.push_back({{10, v.Label1[0]}, {35, v.Combo1[0]}, {55, v.Label1[1]}, {75, v.Combo1[1]}});
    rows.push_back({{10, v.Label1[2]}, {35, v.Combo1[2]}, {55, v.Label1[3]}, {75, v.Combo1[3]}});
    rows.push_back({{10, v.Label1[4]}, {35, v.Combo1[4]}, {55, v.Check1Caption}, {75, OnOffText(v.Check1Value)}});

    // The calls in use, two to a line: left half, then right half.
    const std::size_t cols = v.GridCols > 0 ? static_cast<std::size_t>(v.GridCols) : 0;
    // A grid without columns gives 0 rows instead of a division by zero. The integer division also
    // drops an incomplete last row.
    const std::size_t gridRows = cols ? v.GridCells.size() / cols : 0;
    auto cell = [&](std::size_t k) { return k < v.GridCells.size() ? v.GridCells[k] : std::string(); };
    int n = 0;
    // Starts at 1 because row 0 holds the grid's head. The printed call number is r - 1, so the
    // first call is number 0.
    for (std::size_t r = 1; r < gridRows; ++r) {
        const std::size_t k = r * cols + 1;
        // An empty cell in column 1 marks a call not in use. It does not advance n, so the next
        // used call takes the free half and no gap appears.
        if (cell(k).empty()) continue;
        // Even n starts a new line on the left, and odd n joins the line just added. For n = 1 the
        // offset of 45 puts the cells at 55, 58, 65 and 72.
        const float x = n % 2 == 0 ? 0.0F : 45.0F;
        Row half = {{x + 10, std::to_string(r - 1)}, {x + 13, cell(k)}, {x + 20, cell(k + 1)}, {x + 27, cell(k + 2)}};
        if (n % 2 == 0)
            rows.push_back(std::move(half));
        else
            rows.back().insert(rows.back().end(), half.begin(), half.end());
        ++n;
    }
    PrintOnePageSection(printer, v.Caption, rows);
}

// ---- 5-Tone

std::vector<int> FiveToneCodesInUse(const TFiveToneData& data) {
    // The list holds positions counted from 1, so a reader subtracts 1 to index Code. A digit
    // count of 0 or above 40 leaves the code out.
    std::vector<int> list;
    for (int k = 1; k <= static_cast<int>(data.Code.size()); ++k) {
        const uint8_t count = data.Code[static_cast<std::size_t>(k - 1)].DigitCount;
        if (count >= 1 && count <= 40) list.push_back(k);
    }
    return list;
}

void Print5Tone(PrintRun& printer, const TFiveToneView& v, const TFiveToneData& data) {
    // The list of used codes and the rows built from it both read this one copy, so their
    // positions agree.
    const TFiveToneData copy = data;
    const auto& l1 = v.Label1;
    const auto& c1 = v.Combo1;

    std::vector<Row> rows;
    rows.push_back({{10, l1[0]}, {35, v.Text2}, {55, l1[1]}, {75, c1[1]}});
    // Each row takes two neighbouring settings: 2 and 3, then 4 and 5, up to 8 and 9.
    for (std::size_t i = 2; i <= 8; i += 2)
        rows.push_back({{10, l1[i]}, {35, c1[i]}, {55, l1[i + 1]}, {75, c1[i + 1]}});
    rows.push_back({{10, v.Check1Caption}, {35, OnOffText(v.Check1Value)}});
    rows.push_back({{10, v.Label3}, {25, v.Label4[0]}, {40, v.Label4[1]}, {60, v.Label4[2]}, {80, v.Label4[3]}});
    for (std::size_t i = 0; i < copy.InfoCode.size(); ++i) {
        const TFiveToneInfoCode& info = copy.InfoCode[i];
        std::string digits;
        if (info.DigitCount > 0) {
            const std::string raw = info.Digits.raw();
            // The stored digit count is limited to the field's length before the bytes are cut
            // out. With a count of 0 the digits stay empty.
            digits = ModPubFun::CutNull(raw.substr(0, std::min<std::size_t>(info.DigitCount, raw.size())));
        }
        rows.push_back({{10, std::to_string(i + 1)},
                        {25, Item(v.Combo7[0], info.Function)},
                        {40, Item(v.Combo7[1], info.Response)},
                        {60, TextCodec::GbkToUtf8(digits)},
                        {80, RecordText(info.Name.raw())}});
    }
    rows.push_back({{35, v.GridHead[2]}, {65, v.GridHead[3]}, {80, v.GridHead[4]}});
    for (std::size_t i = 0; i < 2; ++i)
        rows.push_back({{10, v.Frame1[i]}, {35, v.Text4[i]}, {65, v.Combo4[i]}, {80, v.Combo5[i]}});
    rows.push_back({{0, kCrLf}});

    const std::string continued = ItemCaption(6);
    const Row head = {{10, v.GridHead[0]}, {15, v.GridHead[2]}, {55, v.GridHead[3]}, {70, v.GridHead[4]},
                      {92, v.GridHead[5]}};
    // Remembers where the code list's head row lies, so the page loop can tell whether a page ends
    // before or inside that list.
    const std::size_t codeHead = rows.size();
    rows.push_back(head);
    for (int k : FiveToneCodesInUse(copy)) {
        const TFiveToneCode& code = copy.Code[static_cast<std::size_t>(k - 1)];
        std::string digits = ModShowFreFun::CutNullStr(code.Digits.raw());
        // Removes leading spaces. For a text of spaces alone the search returns npos, which min
        // turns into the full length, so the whole text is erased.
        digits.erase(0, std::min(digits.find_first_not_of(' '), digits.size()));
        // A tone period outside 30 to 100 prints as 70: a stored 45 prints as 45, while 25 or 120
        // prints as 70.
        const int period = code.TonePeriod;
        rows.push_back({{10, std::to_string(k - 1)},
                        {15, TextCodec::GbkToUtf8(digits)},
                        {55, Item(v.Combo2, code.StandardIndex)},
                        {70, std::to_string(period >= 30 && period <= 100 ? period : 70)},
                        {92, RecordText(code.Name.raw())}});
    }

    PrintPageHeader(printer);
    PrintTitle(printer, v.Caption, 2);
    // A continuation page: "5Tone", two empty lines and, once the code list has
    // begun, one more empty line and the list's head row. A page takes rows
    // until the position reaches the limit (PageLimitReached).
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PrintRow(printer, rows[i]);
        // Tested after printing, and not for the last row, since otherwise the section could end
        // with a page holding nothing but a heading.
        if (i + 1 < rows.size() && PageLimitReached(printer)) {
            ContinueOnNewPage(printer);
            PrintTitle(printer, continued, 2);
            // Index i is the row just printed. If it is the one right before the head, the head
            // follows as the next ordinary row and is not printed here, which would show it twice.
            if (i >= codeHead) {
                printer.Print(kCrLf);
                PrintRow(printer, head);
            }
        }
    }
    PrintPageFooter(printer);
    printer.NewPage();
}

// ---- alert

void PrintAlert(PrintRun& printer, const TAlertView& v) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < 10; ++i) {
        // Caption and list 7 are not part of the report, which leaves nine rows here.
        if (i == 7) continue;
        rows.push_back({{10, v.Label1[i]}, {45, v.Combo1[i]}});
    }
    // The frame's title stands alone as a subheading, and the rows under it are indented from 10
    // to 15.
    rows.push_back({{10, v.Frame1}});
    rows.push_back({{15, v.Check1Caption}, {50, OnOffText(v.Check1Value)}});
    for (std::size_t i = 0; i < 2; ++i)
        rows.push_back({{15, v.Label2[i]}, {50, v.Combo2[i]}});
    PrintOnePageSection(printer, v.Caption, rows);
}

} // namespace ModPrint
