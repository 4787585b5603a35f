#pragma once
// The sections of the printed report. Each section that prints a dialog's values
// takes them as a view: the texts its controls show after the dialog was loaded
// hidden (captions, list texts, box texts, check values), read in one place per
// section (printing/SectionReaders.h). The channel, call-book and 5-Tone code
// pages also read the working radio data; nothing here changes it.
//
// Every section begins on a fresh page, prints whole pages (header ... footer,
// new page) and continues on a new page with the header and its heading when
// its rows reach the page limit.

#include "core/records/Records.h"
#include "printing/logic/PrintFrame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ModPrint {

// ---- channels

// What the channel pages read of the channel editor after its load.
struct TChannelEditorTexts {
    std::string NameCaption;                // Label1(2)
    std::array<std::string, 18> Label2;     // captions; 4..10 and 13 are printed
    std::string Check1, Check5, Check6;     // transmit inhibit, compander, scan
    std::array<std::string, 2> Check4;      // reverse, talkaround
    std::vector<std::string> Combo2;        // offset direction items
    std::array<std::vector<std::string>, 18> Combo1; // items of lists 0, 1, 2, 6, 7, 8, 11, 13
};

// The channel numbers of records 0 .. count - 1 in ascending order.
std::vector<int16_t> SortedChannelNumbers();
// The decode or encode tone as printed: the CTCSS tone, "D" + DCS code ("D023N",
// "D023I" inverted) or text 1206. Indexes beyond the lists print as item 0.
std::string ChannelToneText(int16_t type, int16_t ctcss, int16_t code, int16_t invert);
// The optional signalling with its entry ("DTMF M1", "2tone 3", ...) or text 1206.
std::string ChannelSignalText(const TChannel& c);

// Prints every channel record, five to a page, in ascending channel number.
// `loadEditor` loads the channel editor hidden, reads it and releases it; it is
// called only when there is at least one record.
void PrintChannels(PrintRun& printer, const std::function<TChannelEditorTexts()>& loadEditor);

// ---- call book

// Entries 0 .. U of the working call book in three column groups of 50 rows.
void PrintCommBook(PrintRun& printer);

// ---- radio information

struct TRadioInfoView {
    std::string Label2;
    std::array<std::string, 14> Label1;
    std::array<std::string, 12> Text1;
    std::array<std::string, 2> Combo1;
};
void PrintEmbeddedMessage(PrintRun& printer, const TRadioInfoView& view);

// ---- options

struct TOptionView {
    std::string Caption;
    std::string Label2;
    std::array<std::string, 12> Text1;
    std::array<std::string, 32> Label1;
    std::array<std::string, 32> Combo1; // the text each list shows
    int Combo1Index0 = -1;              // the list index of Combo1(0)
    std::array<std::string, 17> Check1Caption;
    std::array<int, 17> Check1Value{};
};
void PrintOption(PrintRun& printer, const TOptionView& view);

// ---- DTMF

struct TDtmfView {
    std::string Caption;
    std::array<std::string, 13> Label3;
    std::array<std::string, 13> Combo1;
    std::string Text3;
    std::string Check1Caption;
    int Check1Value = 0;
    std::array<std::string, 20> Label1;
    std::array<std::string, 20> Text2;
};
void PrintDTMF(PrintRun& printer, const TDtmfView& view);

// ---- 2-Tone

struct TTwoToneView {
    std::string Caption;
    std::array<std::string, 2> TabCaption; // SSTab1 tabs 0 and 1
    std::array<std::string, 2> Label2, Combo2;
    std::array<std::string, 4> Label3, Text2;
    std::array<std::string, 5> Label1, Combo1;
    std::string Check1Caption;
    int Check1Value = 0;
    // The call grid, cell (r, c) at r * GridCols + c; row 0 is the head.
    int GridCols = 0;
    std::vector<std::string> GridCells;
};
void Print2Tone(PrintRun& printer, const TTwoToneView& view);

// ---- 5-Tone

struct TFiveToneView {
    std::string Caption;
    std::array<std::string, 13> Label1;
    std::string Text2;
    std::array<std::string, 13> Combo1;
    std::string Check1Caption;
    int Check1Value = 0;
    std::string Label3;
    std::array<std::string, 4> Label4;
    std::array<std::vector<std::string>, 2> Combo7; // items
    std::array<std::string, 2> Frame1, Text4, Combo4, Combo5;
    std::vector<std::string> Combo2; // tone standard items
    std::array<std::string, 6> GridHead;
};
// The 5-Tone codes in use (digit count 1 to 40), as code numbers 1..100.
std::vector<int> FiveToneCodesInUse(const TFiveToneData& data);
// Prints the settings from the view and the info codes and codes from `data`.
void Print5Tone(PrintRun& printer, const TFiveToneView& view, const TFiveToneData& data);

// ---- alert

struct TAlertView {
    std::string Caption;
    std::array<std::string, 10> Label1, Combo1;
    std::string Frame1;
    std::string Check1Caption;
    int Check1Value = 0;
    std::array<std::string, 2> Label2, Combo2;
};
void PrintAlert(PrintRun& printer, const TAlertView& view);

} // namespace ModPrint
