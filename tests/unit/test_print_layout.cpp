// The printed report's page frame and sections on a recording page printer:
// positions as fractions of the page, rows on one line, page numbers, the
// section layouts and the continuation of a page that is full.

#include "DataTestEnv.h"

#include "core/ModPrintEnglish.h"
#include "core/edition/EditionProfile.h"
#include "core/program/NewData.h"
#include "printing/logic/PrintFrame.h"
#include "printing/logic/PrintSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using datatest::DataTestEnv;

// A page printer in twips: a line is 23 twips a point, a character 5 twips a point.
class RecordingPrinter : public PagePrinter {
public:
    // One printed line with the state in force when it was printed: x and y are the position where
    // its text starts, before the printer moves on.
    struct Item {
        int page;
        double x, y;
        std::string text;
        double size;
        bool bold;
    };
    // Width and height are in the unit of the positions, so a test checks a percentage directly:
    // 75 % of a width of 10000 is x 7500.
    RecordingPrinter(double w, double h) : w_(w), h_(h) {}

    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    double ScaleWidth() const override { return w_; }
    double ScaleHeight() const override { return h_; }
    void SetFontSize(double points) override { size_ = points; }
    void SetFontBold(bool bold) override { bold_ = bold; }
    int32_t Page() const override { return page_; }
    // The width counts bytes, not glyphs, so a UTF-8 Chinese character is as wide as its several
    // bytes. For ASCII the sum is exact: 44 characters at 25 pt are 44 x 25 x 5 = 5500 twips.
    double TextWidth(std::string_view text) override { return static_cast<double>(text.size()) * size_ * 5; }
    // Splits the text at CR LF and ends the line after every piece, the last one included. A lone
    // CR or LF stays in the text.
    void Print(std::string_view text) override {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find("\r\n", start);
            // For the last piece end is npos, and substr cuts the overlong count at the end of the
            // text.
            const std::string line(text.substr(start, end - start));
            // An empty piece leaves no item but still moves y down a line, so blank lines show up
            // in the tests as distances and never as entries.
            if (!line.empty()) items.push_back({page_, x_, y_, line, size_, bold_});
            // Wrapped pieces go on at the left edge and not under the first piece, so a caller
            // that wants a column has to set x again.
            x_ = 0;
            y_ += LineHeight();
            if (end == std::string_view::npos) break;
            start = end + 2;
        }
    }
    // Only the page and the position change; font size and bold carry over, so code printing on
    // the new page has to set the font it needs.
    void NewPage() override {
        ++page_;
        x_ = y_ = 0;
    }
    void EndDoc() override { ended = true; }

    double LineHeight() const { return size_ * 23; }
    // First item in print order whose whole text equals the argument, or null. The pointer leads
    // into items, and a later Print may move the vector's storage, so look texts up again after
    // printing more.
    const Item* Find(const std::string& text) const {
        for (const Item& i : items)
            if (i.text == text) return &i;
        return nullptr;
    }
    // Matches come in print order, so index i is the i-th time the text was printed. The pointers
    // have the same short life as those of Find.
    std::vector<const Item*> All(const std::string& text) const {
        std::vector<const Item*> out;
        for (const Item& i : items)
            if (i.text == text) out.push_back(&i);
        return out;
    }
    // The texts of one line (same page and y), left to right.
    std::vector<std::string> LineOf(const Item& at) const {
        // The y values are compared exactly. That works because the cells of a row are set back to
        // one stored line position rather than each computing its own.
        std::vector<const Item*> line;
        for (const Item& i : items)
            if (i.page == at.page && i.y == at.y) line.push_back(&i);
        // Print order need not be left to right, so sorting by x makes the expected lists read
        // like the paper. An empty cell has no item and is simply missing from the list.
        std::sort(line.begin(), line.end(), [](const Item* a, const Item* b) { return a->x < b->x; });
        std::vector<std::string> out;
        for (const Item* i : line)
            out.push_back(i->text);
        return out;
    }
    int Pages() const { return page_; }

    std::vector<Item> items;
    bool ended = false;

private:
    double w_, h_;
    double x_ = 0, y_ = 0, size_ = 10;
    bool bold_ = false;
    int page_ = 1;
};

// Every text but the page numbers ends above the footer line.
void ExpectAboveFooter(const RecordingPrinter& p, double height) {
    for (const auto& item : p.items) {
        // Page numbers look like "- 1 -", and rfind with position 0 tests for that beginning
        // alone. Any other text beginning with a dash and a blank would be skipped as well.
        if (item.text.rfind("- ", 0) == 0) continue;
        // The bottom edge of the line counts, not its top: y plus 23 twips a point has to stay
        // above 97 % of the height, for example 14550 on a page 15000 high.
        EXPECT_LT(item.y + item.size * 23, height * 0.97) << item.text << " on page " << item.page;
    }
}

// Gives the tests a known language, clock and data file name, so the printed texts can be compared
// word for word.
class PrintLayout : public ::testing::Test {
protected:
    // The order matters: the language files have to exist before a language is chosen, and the
    // language has to be chosen before InitPrintText, which takes the report title from the
    // current language file.
    PrintLayout() : env("print_layout") {
        datatest::WriteText(env.app / "language" / "english.ini",
                            "[OTHER]\r\n8900=VRN5270ZUD_USA\r\n8901=5270UV-D-USA\r\n1101=RX Freq (MHz)\r\n"
                            "1102=Offset\r\n1104=Step\r\n1106=Bandwidth\r\n1109=Power\r\n1206=Off\r\n"
                            "1751=Channel\r\n3007=No.\r\n3009=Channel List\r\n");
        datatest::WriteText(env.app / "language" / "chinese.ini",
                            "[OTHER]\r\n8900=VRN5270ZUD_USA\r\n1206=关\r\n3009=信道列表\r\n");
        ModFunLang::SetLanguage(1);
        ModPrintEnglish::InitPrintText();
        // A fixed clock makes the header's date line predictable: the two texts appear joined by
        // four blanks.
        ModPrint::SetDateTimeSource([] { return ModPrint::DateTimeTexts{"1/2/25", "3:04 PM"}; });
        gDataFilePath = "new.dat";
    }
    // The clock source and the language outlive the fixture, so both are put back for whatever
    // test runs next in the same process.
    ~PrintLayout() override {
        ModPrint::SetDateTimeSource(nullptr);
        ModFunLang::SetLanguage(1);
    }

    // A channel editor's captions and lists as the channel pages read them.
    static ModPrint::TChannelEditorTexts EditorTexts() {
        ModPrint::TChannelEditorTexts t;
        t.NameCaption = "Name";
        // Numbered captions let a test tell which label index a row took: "L2_5" on the page can
        // only come from Label2[5].
        for (int i = 0; i < 18; ++i)
            t.Label2[static_cast<std::size_t>(i)] = "L2_" + std::to_string(i);
        t.Check1 = "TX Inhibit";
        t.Check5 = "Compander";
        t.Check6 = "Scan";
        t.Check4 = {"Reverse", "Talkaround"};
        // Indexed by the offset direction. The first entry is empty, so direction 2 prints the
        // plus sign.
        t.Combo2 = {"", "-", "+"};
        t.Combo1[0] = {"2.5K", "5K"};
        t.Combo1[1] = {"Wide", "Narrow"};
        t.Combo1[2] = {"High", "Low"};
        t.Combo1[11] = {"Carrier", "CTCSS/DCS"};
        return t;
    }

    DataTestEnv env;
};

// Uses a page of 10000 by 15000, where one percent is 100 twips across and 150 down, so the
// expected positions can be read as percentages.
TEST_F(PrintLayout, HeaderAndFooterStandAtTheirFractionsOfThePage) {
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    gDataFilePath = "/data/site 4.dat";
    ModPrint::PrintPageHeader(run);
    const auto* title = p.Find("VRN5270ZUD_USA Radio Programming Information");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->y, 300);                            // 2 % of the height
    EXPECT_DOUBLE_EQ(title->x, (10000 - title->text.size() * 125.0) / 2); // centred in 25 pt
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->size, 25);
    const auto* date = p.Find("1/2/25    3:04 PM");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->x, 7500);
    EXPECT_DOUBLE_EQ(date->y, 300 + 2 * 575); // after the title line and an empty 25 pt line
    EXPECT_TRUE(date->bold);
    EXPECT_EQ(date->size, 10);
    const auto* model = p.Find("Model Type");
    ASSERT_NE(model, nullptr);
    EXPECT_DOUBLE_EQ(model->x, 800);
    // The model row stands two 10 pt lines under the date, 1450 + 460 = 1910: the date's own line
    // and an empty one.
    EXPECT_DOUBLE_EQ(model->y, date->y + 2 * 230);
    EXPECT_EQ(p.LineOf(*model), (std::vector<std::string>{"Model Type", "5270UV-D-USA"}));
    EXPECT_DOUBLE_EQ(p.Find("5270UV-D-USA")->x, 2500);
    const auto* band = p.Find("Frequency");
    EXPECT_EQ(p.LineOf(*band), (std::vector<std::string>{"Frequency", gBandText}));
    const auto* file = p.Find("File Name");
    EXPECT_EQ(p.LineOf(*file), (std::vector<std::string>{"File Name", "/data/site 4.dat"}));
    // The next line begins after the empty line that follows the file row, not bold.
    EXPECT_DOUBLE_EQ(p.CurrentY(), file->y + 2 * 230);
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    // PrintAt takes x as a percentage of the width. Printing one more text shows that the header
    // switched bold off again and does not leak it into the section below.
    ModPrint::PrintAt(p, 5, "next");
    EXPECT_FALSE(p.Find("next")->bold);

    ModPrint::PrintPageFooter(p);
    const auto* footer = p.Find("- 1 -");
    ASSERT_NE(footer, nullptr);
    // 97 % of 15000 is 14550. The comparison is in single precision because the fraction has no
    // exact binary value.
    EXPECT_FLOAT_EQ(static_cast<float>(footer->y), 14550);
    // Five characters at 10 pt are 250 twips wide, so the centred number begins at (10000 - 250) /
    // 2 = 4875.
    EXPECT_DOUBLE_EQ(footer->x, (10000 - 5 * 50.0) / 2);
}

// A title wider than the printable width is set in the largest size, in tenths
// of a point up to 25, in which it fits, centred on the same line; a title that
// fits keeps 25 pt. Either way the date line stands two 25 pt lines below the
// title's line, and the continuation pages' headers do the same.
TEST_F(PrintLayout, TitleWiderThanThePageIsSetSmallerToFit) {
    const std::string title = "VRN5270ZUD_USA Radio Programming Information"; // 44 characters
    // The size is the width divided by 220, cut down to tenths and capped at 25. 5500 / 220 is
    // exactly 25 and still fits; 5499 / 220 = 24.995 must go down to 24.9, since rounding to 25
    // would overrun the page by a twip; 5000 gives 22.7 and 2000 gives 9.
    struct Case {
        double width; // 44 x 5 x size twips wide at a size
        double size;
    } cases[] = {{10000, 25}, {5500, 25}, {5499, 24.9}, {5000, 22.7}, {2000, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        RecordingPrinter p(c.width, 15000);
        ModPrint::PrintRun run(p);
        // The second round prints the header with the font the first one left behind, so it shows
        // that the header sets size and bold itself.
        for (int page = 1; page <= 2; ++page) {
            ModPrint::PrintPageHeader(run);
            const auto titles = p.All(title);
            ASSERT_EQ(titles.size(), static_cast<std::size_t>(page));
            // The last match is the title of the page just printed, and it is looked up anew each
            // round because printing may have moved the items.
            const auto* t = titles.back();
            EXPECT_EQ(t->page, page);
            EXPECT_DOUBLE_EQ(t->size, c.size);
            EXPECT_TRUE(t->bold);
            EXPECT_DOUBLE_EQ(t->y, 300);
            const double width = 44 * 5 * c.size;
            EXPECT_LE(width, c.width);
            // The start is computed in single precision, hence a tolerance instead of an exact
            // comparison.
            EXPECT_NEAR(t->x, (c.width - width) / 2, 1e-3); // centred (single precision)
            EXPECT_GE(t->x, 0);
            const auto* date = p.All("1/2/25    3:04 PM").back();
            EXPECT_DOUBLE_EQ(date->y, 300 + 2 * 575);
            EXPECT_EQ(date->size, 10);
            EXPECT_TRUE(date->bold);
            p.NewPage();
        }
    }
}

// Switches the language after the fixture has filled the print tables, so the header has to choose
// the Chinese table when it prints and cannot rely on what was current at start.
TEST_F(PrintLayout, ChineseHeaderUsesTheChineseTablesFilledAtStart) {
    ModFunLang::SetLanguage(2);
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    ModPrint::PrintPageHeader(run);
    // The title keeps the text of the language file current when the tables were filled.
    EXPECT_NE(p.Find("VRN5270ZUD_USA 对讲机编程信息"), nullptr);
    EXPECT_NE(p.Find("机型类型"), nullptr);
    EXPECT_NE(p.Find("文件名"), nullptr);
}

// Checks that a row rounds its line once, stores it in gPrintY and returns to it for every cell.
TEST_F(PrintLayout, RowCellsShareTheLineWhereTheRowBegan) {
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    p.SetCurrentY(100.5); // halves go to the even unit
    // The second cell wraps and the third is empty. Without the return to gPrintY the wrapped text
    // would push "d" down to a lower line.
    ModPrint::PrintRow(run, {{10, "a"}, {30, "b\r\nwrapped"}, {55, ""}, {75, "d"}});
    EXPECT_EQ(run.gPrintY, 100);
    for (const char* t : {"a", "b", "d"})
        EXPECT_DOUBLE_EQ(p.Find(t)->y, 100) << t;
    EXPECT_DOUBLE_EQ(p.Find("b")->x, 3000);
    EXPECT_DOUBLE_EQ(p.Find("d")->x, 7500);
    // The row's height comes from its last cell alone: 100 + 230 = 330, although the wrapped cell
    // had moved y to 560 in between.
    EXPECT_DOUBLE_EQ(p.CurrentY(), 330); // one line below the row (the last cell ended its line)
    p.SetCurrentY(101.5);
    // 101.5 goes up to 102 while 100.5 went down to 100. Rounding halves always up or always down
    // would fail one of the two checks.
    ModPrint::PrintRow(run, {{10, "e"}});
    EXPECT_EQ(run.gPrintY, 102);
}

TEST_F(PrintLayout, OnOffWordsForEveryStoredValue) {
    EXPECT_EQ(ModPrint::OnOffText(0), "OFF");
    EXPECT_EQ(ModPrint::OnOffText(1), "ON");
    EXPECT_EQ(ModPrint::OnOffText(2), "ON"); // greyed or damaged: the radio takes it as on
    EXPECT_EQ(ModPrint::OnOffText(255), "ON");
    // A negative value means there is nothing to show, so the row keeps its label and has no word
    // beside it.
    EXPECT_EQ(ModPrint::OnOffText(-1), "");
    ModFunLang::SetLanguage(2);
    EXPECT_EQ(ModPrint::OnOffText(0), "关");
    EXPECT_EQ(ModPrint::OnOffText(1), "开");
}

// The type selects the source: 1 takes the CTCSS list, 2 formats the code, and any other type
// reads "Off" whatever the two indexes hold.
TEST_F(PrintLayout, ToneAndSignallingTexts) {
    struct Case {
        int16_t type, ctcss, code, invert;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 0, 0, "62.5"},
                                           {1, 50, 0, 0, "254.1"},
                                           {1, 51, 0, 0, ""},
                                           {1, 52, 0, 0, ""},
                                           {1, 60, 0, 0, "62.5"}, // beyond the list: item 0
                                           {2, 0, 19, 0, "D023N"},
                                           {2, 0, 19, 1, "D023I"},
                                           {2, 0, 600, 1, "D000I"},
                                           {2, 0, 511, 0, "D777N"},
                                           {0, 5, 5, 0, "Off"},
                                           {7, 5, 5, 0, "Off"}})
        EXPECT_EQ(ModPrint::ChannelToneText(c.type, c.ctcss, c.code, c.invert), c.text)
            << c.type << " " << c.ctcss << " " << c.code;
    TChannel ch;
    ch.DtmfID = 0;
    ch.TwoToneID = 3;
    ch.FiveToneID = 99;
    ch.MskID = 31;
    // The DTMF number is printed one higher than it is stored, so ID 0 reads "M1", while the other
    // three kinds print the stored ID unchanged.
    const std::vector<std::pair<int16_t, std::string>> sig = {
        {1, "DTMF M1"}, {2, "2tone 3"}, {3, "5tone 99"}, {4, "MSK 31"}, {0, "Off"}, {5, "Off"}};
    for (const auto& [optSig, text] : sig) {
        ch.OptSig = optSig;
        EXPECT_EQ(ModPrint::ChannelSignalText(ch), text);
    }
}

TEST_F(PrintLayout, ChannelPagesFiveBlocksAPageInChannelOrder) {
    // The counts cover an empty list, a single block, a full page, one block more than a page, and
    // the 206 channels with the named ones at the end.
    for (int n : {0, 1, 5, 6, 206}) {
        ModDataDefine::NewData();
        // Starts the list from nothing, whatever NewData put there, so that exactly n channels are
        // printed.
        gRadioData.ChannelCount = 0;
        // Added in descending order: the pages print them ascending.
        std::vector<int16_t> numbers;
        for (int16_t no = 206; no > 206 - n; --no)
            numbers.push_back(no);
        for (int16_t no : numbers)
            ModDataDefine::NewChannelData(no, "438.125");
        ASSERT_EQ(gRadioData.ChannelCount, n);
        // Kept to show that printing in ascending order does not sort or alter the channel array
        // itself.
        const TChannelArray before = gChannel;
        // A block is eleven lines of 230 twips, 2530, so five blocks need 12650 plus header and
        // footer.
        RecordingPrinter p(12240, 20160); // legal, in twips: room for five blocks
        ModPrint::PrintRun run(p);
        int loads = 0;
        // The callback counts its calls: the editor's texts are fetched once for the whole run,
        // not for every channel, and not at all when there is no channel.
        ModPrint::PrintChannels(run, [&] {
            ++loads;
            return EditorTexts();
        });
        // Rounds up to whole pages: 5 channels give 9 / 5 = 1 page, 6 give 2, and 206 give 42. An
        // empty list still prints one page with title and number.
        const int pages = n == 0 ? 1 : (n + 4) / 5;
        EXPECT_EQ(p.Pages(), pages + 1) << n; // every page ends with a new one
        EXPECT_EQ(p.All("Channel List").size(), static_cast<std::size_t>(pages)) << n;
        for (int page = 1; page <= pages; ++page)
            EXPECT_NE(p.Find("- " + std::to_string(page) + " -"), nullptr) << n;
        EXPECT_EQ(loads, n == 0 ? 0 : 1);
        EXPECT_EQ(gChannel, before);
        if (n == 206) {
            // Titles count from 0, so channel number 1 is "Channel 0" and number 200 is "Channel
            // 199", the last block of page 40. The channels after it carry names: the 201st opens
            // page 41 and the 206th stands alone on page 42.
            const auto* last = p.Find("Channel VFO2");
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->page, 42);
            EXPECT_EQ(p.Find("Channel 0")->page, 1);
            EXPECT_EQ(p.Find("Channel 199")->page, 40);
            EXPECT_EQ(p.Find("Channel PL1")->page, 41);
        }
    }
}

// Fills one channel with ordinary and out-of-range values to pin down what each row prints for
// both.
TEST_F(PrintLayout, ChannelBlockRows) {
    gRadioData.ChannelCount = 0;
    ModDataDefine::NewChannelData(6, "438.125");
    TChannel& c = gChannel[0];
    // A frequency of all F prints as blank before its unit, while an offset of all F prints as
    // zero; the line check below expects both.
    c.RxFre = "FFFFFFFFF";
    c.OffsetFre = "FFFFFFFFF";
    c.OffsetDir = 2;
    c.Name.assignWithNul("AB");
    c.Step = 1;
    // An index without an item prints nothing, so the Bandwidth line holds its label and then goes
    // straight on to Power.
    c.WN = 9; // no item
    c.De_CTC_Type = 1;
    // Both tone indexes are out of range: CTCSS 60 falls back to the first tone, 62.5, and DCS 600
    // to 000, here inverted, so D000I.
    c.De_CTCSS = 60;
    c.En_CTC_Type = 2;
    c.En_CDCSS = 600;
    c.En_DCS_Invert = 1;
    c.OptSig = 1;
    c.DtmfID = 0;
    c.TxInhibit = 1;
    // Any value above zero counts as on, so 3 prints ON just as 1 does.
    c.Compander = 3;
    c.Reverse = 0;
    // A negative value leaves the cell empty, so the line ends at the Talkaround label.
    c.Talkaround = -1;
    c.ScanFlag = 1;
    const TChannel stored = c;
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    ModPrint::PrintChannels(run, [] { return EditorTexts(); });
    EXPECT_EQ(gChannel[0], stored); // the clamping happens in a copy
    const auto* title = p.Find("Channel 5");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->x, 500);
    // Compares a whole line by its leftmost label, which also shows that no further cell was
    // printed on it.
    auto line = [&](const std::string& first) { return p.LineOf(*p.Find(first)); };
    EXPECT_EQ(line("RX Freq (MHz)"), (std::vector<std::string>{"RX Freq (MHz)", " MHz", "Offset", "+ 0.00000 MHz"}));
    EXPECT_EQ(line("Name"), (std::vector<std::string>{"Name", "AB", "Step", "5K"}));
    EXPECT_EQ(line("Bandwidth"), (std::vector<std::string>{"Bandwidth", "Power", "High"}));
    EXPECT_EQ(line("L2_5"), (std::vector<std::string>{"L2_5", "62.5", "L2_10", "D000I"}));
    EXPECT_EQ(line("L2_4"), (std::vector<std::string>{"L2_4", "DTMF M1", "L2_9", "Carrier"}));
    EXPECT_EQ(line("TX Inhibit"), (std::vector<std::string>{"TX Inhibit", "ON", "Compander", "ON"}));
    EXPECT_EQ(line("Reverse"), (std::vector<std::string>{"Reverse", "OFF", "Talkaround"}));
    EXPECT_EQ(line("Scan"), (std::vector<std::string>{"Scan", "ON"}));
    EXPECT_DOUBLE_EQ(p.Find("+ 0.00000 MHz")->x, 7500);
    // Eleven lines a block: the title line and ten rows.
    EXPECT_DOUBLE_EQ(p.Find("Scan")->y - title->y, 10 * 230);
}

TEST_F(PrintLayout, PageTooSmallForFiveBlocksContinuesOnTheNextPage) {
    gRadioData.ChannelCount = 0;
    for (int16_t no = 1; no <= 5; ++no)
        ModDataDefine::NewChannelData(no, "438.125");
    // Two blocks take 22 lines, 5060 twips, below the header. A third would need 7590 before the
    // header is even counted and cannot end above the footer at 8730.
    RecordingPrinter p(10000, 9000); // room for two blocks
    ModPrint::PrintRun run(p);
    ModPrint::PrintChannels(run, [] { return EditorTexts(); });
    // Three printed pages and the empty one that the last page break opens.
    ASSERT_EQ(p.Pages(), 4); // 2 + 2 + 1 blocks
    ExpectAboveFooter(p, 9000);
    EXPECT_EQ(p.All("Channel List").size(), static_cast<std::size_t>(p.Pages() - 1));
    // Each block whole on one page.
    for (int i = 0; i < 5; ++i) {
        const auto* title = p.Find("Channel " + std::to_string(i));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->page, i / 2 + 1);
        // Scan is the last row of a block, and the blocks are printed in channel order, so the
        // i-th Scan belongs to channel i. Title and last row on one page mean that the block was
        // not split.
        EXPECT_EQ(p.All("Scan")[static_cast<std::size_t>(i)]->page, title->page);
    }
}

// Entry i goes to line i % 50 of group i / 50, so entry 50 stands beside entry 0. Entries 0 to 79
// are printed, which leaves the third group with its head and no rows.
TEST_F(PrintLayout, CallBookInThreeGroupsOfFiftyRows) {
    for (std::size_t i = 0; i < gRadioData.CommBook.size(); ++i) {
        // IDs from 10000 up cannot be mistaken for the row numbers that are looked up by exact
        // text.
        gRadioData.CommBook[i].CallID = std::to_string(10000 + i);
        gRadioData.CommBook[i].Name.assignWithNul("N" + std::to_string(i));
    }
    // An ID with a NUL inside prints up to the NUL, here "12". The literal is in two parts because
    // "\045" would be read as a single octal escape.
    gRadioData.CommBook[3].CallID = std::string("12\0" "45", 5);
    const TRadioData before = gRadioData;
    RecordingPrinter p(10000, 20160);
    ModPrint::PrintRun run(p);
    ModPrint::PrintCommBook(run);
    EXPECT_EQ(gRadioData, before);
    const auto* title = p.Find("Communication Book");
    ASSERT_NE(title, nullptr);
    const auto* head = p.Find("No.");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(p.LineOf(*head), (std::vector<std::string>{"No.", "Call ID", "Name", "No.", "Call ID", "Name", "No.",
                                                         "Call ID", "Name"}));
    EXPECT_DOUBLE_EQ(head->y - title->y, 3 * 230);
    EXPECT_EQ(p.LineOf(*p.Find("0")), (std::vector<std::string>{"0", "10000", "N0", "50", "10050", "N50"}));
    EXPECT_EQ(p.LineOf(*p.Find("29")), (std::vector<std::string>{"29", "10029", "N29", "79", "10079", "N79"}));
    EXPECT_EQ(p.LineOf(*p.Find("30")), (std::vector<std::string>{"30", "10030", "N30"}));
    EXPECT_EQ(p.LineOf(*p.Find("3")), (std::vector<std::string>{"3", "12", "N3", "53", "10053", "N53"}));
    EXPECT_EQ(p.Find("80"), nullptr);
    EXPECT_DOUBLE_EQ(p.Find("10050")->x, 4600);
    EXPECT_DOUBLE_EQ(p.Find("N50")->x, 5600);
    EXPECT_EQ(p.Pages(), 2);
}

// The count of the head cells shows that every printed page has all three groups again, and the
// single appearance of each number shows that no row is lost or doubled at a page break.
TEST_F(PrintLayout, CallBookOnASmallPageRepeatsTitleAndHeadRow) {
    RecordingPrinter p(10000, 9000);
    ModPrint::PrintRun run(p);
    ModPrint::PrintCommBook(run);
    ASSERT_GT(p.Pages(), 2);
    EXPECT_EQ(p.All("Communication Book").size(), static_cast<std::size_t>(p.Pages() - 1));
    EXPECT_EQ(p.All("Call ID").size(), static_cast<std::size_t>(3 * (p.Pages() - 1)));
    for (int row = 0; row < 50; ++row)
        EXPECT_EQ(p.All(std::to_string(row)).size(), 1U) << row;
    ExpectAboveFooter(p, 9000);
}

// The rows follow neither the label nor the text index, so each pair is spelled out: T6 comes
// second, beside L0.
TEST_F(PrintLayout, RadioInformationRowsInTheirOrder) {
    ModPrint::TRadioInfoView v;
    v.Label2 = "Area Code";
    for (int i = 0; i < 14; ++i)
        v.Label1[static_cast<std::size_t>(i)] = "L" + std::to_string(i);
    for (int i = 0; i < 12; ++i)
        v.Text1[static_cast<std::size_t>(i)] = "T" + std::to_string(i);
    v.Combo1 = {"5270UV-D-USA", "UHF(400 - 480 MHz) VHF(136 - 174 MHz)"};
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    ModPrint::PrintEmbeddedMessage(run, v);
    const auto* title = p.Find("Embedded Message");
    ASSERT_NE(title, nullptr);
    // L6 and L7 share one row and one text. The two list values stand among the text boxes, after
    // L1 and L2.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Area Code", "T0"}, {"L0", "T6"},  {"L9", "T7"},   {"L1", "5270UV-D-USA"},
        {"L2", v.Combo1[1]}, {"L3", "T1"},  {"L4", "T2"},   {"L5", "T3"},
        {"L8", "T5"},        {"L6 L7", "T4"}, {"L10", "T8"}, {"L11", "T9"},
        {"L12", "T10"},      {"L13", "T11"}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto* label = p.Find(rows[r].first);
        ASSERT_NE(label, nullptr) << rows[r].first;
        EXPECT_DOUBLE_EQ(label->x, 1000);
        // The first row is three lines below the title, and the rows follow without gaps, so a
        // missing or swapped row shifts the expected y of its neighbours.
        EXPECT_DOUBLE_EQ(label->y, title->y + static_cast<double>(3 + r) * 230);
        EXPECT_EQ(p.LineOf(*label), (std::vector<std::string>{rows[r].first, rows[r].second}));
        // The value column at 35 % is checked for the text box rows; for the two list rows the
        // line's content is compared, not the position.
        if (rows[r].second[0] == 'T') {
            EXPECT_DOUBLE_EQ(p.Find(rows[r].second)->x, 3500);
        }
    }
}

TEST_F(PrintLayout, OptionRows) {
    ModPrint::TOptionView v;
    v.Caption = "Option";
    v.Label2 = "Message";
    // The message is made of the first seven boxes, with a blank for each empty one: "H", blank,
    // "L", "L", "O" and two blanks. The filled boxes after them must not appear.
    v.Text1 = {"H", "", "L", "L", "O", "", "", "X", "Y", "Z", "", ""};
    for (int i = 0; i < 32; ++i) {
        v.Label1[static_cast<std::size_t>(i)] = "L" + std::to_string(i);
        v.Combo1[static_cast<std::size_t>(i)] = "C" + std::to_string(i);
    }
    for (int k = 0; k < 17; ++k)
        v.Check1Caption[static_cast<std::size_t>(k)] = "K" + std::to_string(k);
    v.Check1Value[1] = 1;
    v.Check1Value[3] = 2;
    // With the first list at index 1 the text of list 18 is joined to its own, "C0C18"; with index
    // 2, as in the second run below, it stands alone.
    v.Combo1Index0 = 1;
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    ModPrint::PrintOption(run, v);
    EXPECT_EQ(p.LineOf(*p.Find("Message")), (std::vector<std::string>{"Message", "H LLO  "}));
    EXPECT_EQ(p.LineOf(*p.Find("L0")), (std::vector<std::string>{"L0", "C0C18"}));
    EXPECT_EQ(p.LineOf(*p.Find("K1")), (std::vector<std::string>{"K1", "ON"}));
    EXPECT_EQ(p.LineOf(*p.Find("K2")), (std::vector<std::string>{"K2", "OFF"}));
    EXPECT_EQ(p.LineOf(*p.Find("K3")), (std::vector<std::string>{"K3", "ON"}));
    EXPECT_DOUBLE_EQ(p.Find("ON")->x, 5500);
    // The listed rows only, in their order.
    std::vector<std::string> labels;
    // Row labels start at 10 % of the width, so filtering on x = 1000 collects the rows in print
    // order and reveals any that should have been left out, such as L4 or K0.
    for (const auto& item : p.items)
        if (item.x == 1000) labels.push_back(item.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"Message", "L0", "L1", "L2", "L3", "L5", "L8", "L9", "L10", "L11",
                                                "L12", "L14", "L16", "L17", "L19", "L20", "L21", "L22", "L23", "K1",
                                                "K2", "K3"}));
    v.Combo1Index0 = 2;
    v.Text1 = {};
    RecordingPrinter q(10000, 15000);
    ModPrint::PrintRun runQ(q);
    ModPrint::PrintOption(runQ, v);
    EXPECT_EQ(q.LineOf(*q.Find("L0")), (std::vector<std::string>{"L0", "C0"}));
    // Seven empty boxes still make a text of seven blanks, which is not empty and is therefore
    // recorded beside the label.
    EXPECT_EQ(q.LineOf(*q.Find("Message")), (std::vector<std::string>{"Message", "       "}));
}

TEST_F(PrintLayout, TwoToneCallsFillTwoColumns) {
    ModPrint::TTwoToneView v;
    v.Caption = "2Tone";
    v.TabCaption = {"Calls", "Own"};
    v.GridCols = 4;
    // One head row and 32 entries of four columns, stored row by row.
    v.GridCells.assign(33 * 4, "");
    auto call = [&](int entry, const char* a, const char* b, const char* name) {
        // Skips the head row and the first column: entry 0 starts at cell 5, entry 5 at cell 25.
        const std::size_t k = static_cast<std::size_t>(entry + 1) * 4 + 1;
        v.GridCells[k] = a;
        v.GridCells[k + 1] = b;
        v.GridCells[k + 2] = name;
    };
    call(0, "1000.0", "1500.0", "ZERO");
    call(1, "1100.0", "", "ONE");
    // The entries between 1 and 5 are empty and take no place. Entry 5 is the third one in use and
    // so goes to the left column of the second line, though its printed number stays 5.
    call(5, "1200.0", "1300.0", "FIVE");
    v.Check1Caption = "Side Tone";
    v.Check1Value = 1;
    v.Label1[4] = "Timing4";
    v.Combo1[4] = "100";
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    ModPrint::Print2Tone(run, v);
    // The missing second tone of entry 1 leaves a gap on the paper and no item, hence three texts
    // for it instead of four.
    EXPECT_EQ(p.LineOf(*p.Find("ZERO")),
              (std::vector<std::string>{"0", "1000.0", "1500.0", "ZERO", "1", "1100.0", "ONE"}));
    EXPECT_EQ(p.LineOf(*p.Find("FIVE")), (std::vector<std::string>{"5", "1200.0", "1300.0", "FIVE"}));
    EXPECT_DOUBLE_EQ(p.Find("1")->x, 5500);
    EXPECT_DOUBLE_EQ(p.Find("1100.0")->x, 5800);
    EXPECT_DOUBLE_EQ(p.Find("ONE")->x, 7200);
    EXPECT_DOUBLE_EQ(p.Find("FIVE")->x, 2700);
    EXPECT_EQ(p.LineOf(*p.Find("Timing4")), (std::vector<std::string>{"Timing4", "100", "Side Tone", "ON"}));
    // Block 1 is headed by tab 1, block 2 by tab 0, with two empty lines between them.
    EXPECT_LT(p.Find("Own")->y, p.Find("Calls")->y);
    EXPECT_DOUBLE_EQ(p.Find("Calls")->y - p.Find("Own")->y, 6 * 230);
}

// Works on a copy handed to Print5Tone, so the odd values below do not touch the global data.
TEST_F(PrintLayout, FiveToneCodesInUseOverSeveralPages) {
    TFiveToneData data = gRadioData.FunctionData.FiveToneData;
    for (std::size_t k = 0; k < data.Code.size(); ++k) {
        data.Code[k].DigitCount = 5;
        // The leading blanks are not printed; the five digits after them are what the row shows.
        data.Code[k].Digits = "  12E45";
        data.Code[k].TonePeriod = 70;
        data.Code[k].StandardIndex = 1;
        data.Code[k].Name.assignWithNul("C" + std::to_string(k));
    }
    data.Code[1].DigitCount = 0;  // not in use
    data.Code[2].DigitCount = 41; // not in use
    // A period of 29 is below what the report accepts and prints as 70, which the row of C3 shows.
    data.Code[3].TonePeriod = 29;
    data.InfoCode[0].DigitCount = 0;
    data.InfoCode[1].DigitCount = 20;
    // The digit count of 20 exceeds the twelve stored digits, so all twelve are printed and
    // nothing past the end is read. The next code has a count of 3, which cuts "98765" to "987".
    data.InfoCode[1].Digits = "123456789ABC";
    data.InfoCode[2].DigitCount = 3;
    data.InfoCode[2].Digits = "98765";
    data.InfoCode[2].Function = 9; // no item
    ModPrint::TFiveToneView v;
    v.Caption = "5-Tone";
    v.GridHead = {"No.", "", "Code", "Standard", "Period", "Name"};
    v.Combo2 = {"ZVEI1", "ZVEI2"};
    v.Combo7 = {std::vector<std::string>{"None", "Kill"}, std::vector<std::string>{"None", "Alert"}};
    v.Label3 = "Info Code";
    EXPECT_EQ(ModPrint::FiveToneCodesInUse(data).size(), 98U);

    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    ModPrint::Print5Tone(run, v, data);
    EXPECT_EQ(p.LineOf(*p.Find("C0")), (std::vector<std::string>{"0", "12E45", "ZVEI2", "70", "C0"}));
    EXPECT_EQ(p.Find("C1"), nullptr);
    EXPECT_EQ(p.Find("C2"), nullptr);
    EXPECT_EQ(p.LineOf(*p.Find("C3")), (std::vector<std::string>{"3", "12E45", "ZVEI2", "70", "C3"}));
    EXPECT_EQ(p.LineOf(*p.Find("C99")), (std::vector<std::string>{"99", "12E45", "ZVEI2", "70", "C99"}));
    // Info codes: no digits, all twelve, the first three; an index without item prints "".
    const auto* info = p.Find("Info Code");
    ASSERT_NE(info, nullptr);
    // Info codes are numbered from 1, so InfoCode[1] is row 2. The two words come from the two
    // lists of Combo7.
    EXPECT_EQ(p.LineOf(*p.Find("123456789ABC")), (std::vector<std::string>{"2", "None", "None", "123456789ABC"}));
    EXPECT_EQ(p.LineOf(*p.Find("987")), (std::vector<std::string>{"3", "None", "987"}));
    // Continuation pages: "5Tone", the head row again, and no settings block.
    const int pages = p.Pages() - 1;
    ASSERT_GE(pages, 2);
    EXPECT_EQ(p.All("5-Tone").size(), 1U);
    EXPECT_EQ(p.All("5Tone").size(), static_cast<std::size_t>(pages - 1));
    EXPECT_EQ(p.All("Standard").size(), static_cast<std::size_t>(pages) + 1); // the PTT-ID head too
    EXPECT_EQ(p.All("Info Code").size(), 1U);
    // Matches 0 and 1 both stand on the first page, the PTT-ID head and the code list's head, so
    // match 2 is the head row of the first continuation page.
    const auto* again = p.All("Standard")[2];
    EXPECT_DOUBLE_EQ(again->y - p.All("5Tone")[0]->y, 5 * 230); // two empty lines, one more, then the head
    ExpectAboveFooter(p, 15000);
}

// The code list takes rows until the print position reaches the limit (95 % of
// the height): the row after which a page ends is the first whose next line
// lies at or below the limit. Only on a page where a row is higher than the
// room between the limit and the footer (2 % of the height), so that a row
// begun just above the limit would reach the footer, does the page end before:
// when a row as high as the last would reach the footer line.
TEST_F(PrintLayout, FiveToneCodeListRunsToTheLimit) {
    TFiveToneData data = gRadioData.FunctionData.FiveToneData;
    for (std::size_t k = 0; k < data.Code.size(); ++k) {
        // All 100 codes are in use here, so the rows run from 0 to 99 without gaps and each row
        // can be compared with the one after it.
        data.Code[k].DigitCount = 5;
        data.Code[k].Digits = "54321";
        data.Code[k].TonePeriod = 70;
        data.Code[k].Name.assignWithNul("C" + std::to_string(k));
    }
    ModPrint::TFiveToneView v;
    v.Caption = "5-Tone";
    v.GridHead = {"No.", "", "Code", "Standard", "Period", "Name"};
    const double line = 230; // a 10 pt row
    // Room for a row below the limit (300 > 230), and none (180 < 230).
    for (const double height : {15000.0, 9000.0}) {
        SCOPED_TRACE(height);
        RecordingPrinter p(10000, height);
        ModPrint::PrintRun run(p);
        ModPrint::Print5Tone(run, v, data);
        const double limit = height * 0.95;
        const double footer = height * 0.97;
        int breaks = 0;
        for (int k = 0; k < 100; ++k) {
            const auto* row = p.Find("C" + std::to_string(k));
            ASSERT_NE(row, nullptr) << k;
            EXPECT_EQ(p.LineOf(*row).front(), std::to_string(k));
            if (k == 99) break;
            const auto* next = p.Find("C" + std::to_string(k + 1));
            ASSERT_NE(next, nullptr) << k + 1;
            const double after = row->y + line; // the position after the row
            // At height 9000 the limit is 8550 and the footer 8730. A position of 8540 is still
            // above the limit, but another row would end at 8770, so the page ends. At height
            // 15000 a position of 14240 takes one more row, which ends at 14470, above the footer
            // at 14550.
            const bool full = after >= limit || (height * 0.02 < line && after + line > footer);
            // Compares in both directions: a page that ends a row too early fails just as one that
            // ends too late.
            EXPECT_EQ(next->page != row->page, full) << "after code " << k << " at " << row->y;
            if (next->page != row->page) {
                ++breaks;
                EXPECT_EQ(next->page, row->page + 1);
            }
        }
        EXPECT_GE(breaks, 2);
        ExpectAboveFooter(p, height);
    }
}

TEST_F(PrintLayout, OnePageSectionsContinueWhenThePageIsFull) {
    // The same view is printed on a page that holds the whole section and on one that cannot,
    // since its 32 rows alone take 7360 twips.
    ModPrint::TDtmfView v;
    v.Caption = "DTMF";
    for (int i = 0; i < 20; ++i)
        v.Label1[static_cast<std::size_t>(i)] = "Code" + std::to_string(i);
    for (int i = 0; i < 13; ++i)
        v.Label3[static_cast<std::size_t>(i)] = "S" + std::to_string(i);
    v.Check1Caption = "Side Tone";
    v.Check1Value = 0;
    RecordingPrinter big(10000, 15000);
    ModPrint::PrintRun bigRun(big);
    ModPrint::PrintDTMF(bigRun, v);
    EXPECT_EQ(big.Pages(), 2);
    EXPECT_EQ(big.LineOf(*big.Find("Side Tone")), (std::vector<std::string>{"Side Tone", "OFF"}));
    // S0 and S3 have no row. That leaves 11 of the 13 settings, followed by the check box and the
    // 20 codes, in the order the label list shows.
    EXPECT_EQ(big.Find("S0"), nullptr);
    EXPECT_EQ(big.Find("S3"), nullptr);
    std::vector<std::string> labels;
    for (const auto& item : big.items)
        if (item.x == 1000) labels.push_back(item.text);
    ASSERT_EQ(labels.size(), 11U + 1 + 20);
    EXPECT_EQ(labels[2], "S4");
    EXPECT_EQ(labels[11], "Side Tone");

    RecordingPrinter small(10000, 6000);
    ModPrint::PrintRun smallRun(small);
    ModPrint::PrintDTMF(smallRun, v);
    ASSERT_GT(small.Pages(), 2);
    // The caption is repeated on every printed page, while each code below must appear exactly
    // once over all pages.
    EXPECT_EQ(small.All("DTMF").size(), static_cast<std::size_t>(small.Pages() - 1));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(small.All("Code" + std::to_string(i)).size(), 1U);
    ExpectAboveFooter(small, 6000);
}

// Alert list 7 is left out with both its label and its value. An empty value, as in list 3, keeps
// the row and prints the label alone.
TEST_F(PrintLayout, AlertRowsLeaveOutListSeven) {
    ModPrint::TAlertView v;
    v.Caption = "Alert";
    for (int i = 0; i < 10; ++i) {
        v.Label1[static_cast<std::size_t>(i)] = "A" + std::to_string(i);
        v.Combo1[static_cast<std::size_t>(i)] = "V" + std::to_string(i);
    }
    v.Combo1[3] = "";
    v.Frame1 = "Lone Worker";
    v.Check1Caption = "Auto";
    v.Check1Value = 0;
    v.Label2 = {"Pre", "Time"};
    v.Combo2 = {"10", "20"};
    RecordingPrinter p(10000, 15000);
    ModPrint::PrintRun run(p);
    ModPrint::PrintAlert(run, v);
    EXPECT_EQ(p.Find("A7"), nullptr);
    EXPECT_EQ(p.Find("V7"), nullptr);
    EXPECT_EQ(p.LineOf(*p.Find("A3")), (std::vector<std::string>{"A3"}));
    EXPECT_DOUBLE_EQ(p.Find("V0")->x, 4500);
    EXPECT_EQ(p.LineOf(*p.Find("Lone Worker")), (std::vector<std::string>{"Lone Worker"}));
    EXPECT_EQ(p.LineOf(*p.Find("Auto")), (std::vector<std::string>{"Auto", "OFF"}));
    // The rows under the frame title are indented: labels at 15 % and values at 50 %, against 45 %
    // for the values of the lists above.
    EXPECT_DOUBLE_EQ(p.Find("Auto")->x, 1500);
    EXPECT_DOUBLE_EQ(p.Find("OFF")->x, 5000);
    EXPECT_EQ(p.LineOf(*p.Find("Time")), (std::vector<std::string>{"Time", "20"}));
    // Three lines lie between A9 and Time, the room for the frame title, the check box and the
    // first list, so no blank line separates the frame from the lists.
    EXPECT_DOUBLE_EQ(p.Find("Time")->y - p.Find("A9")->y, 4 * 230);
}

} // namespace
