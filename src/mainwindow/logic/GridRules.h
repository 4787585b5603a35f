#pragma once
// The rules of the main window's grids, without a window: the texts of a channel
// row, the header texts and editor lists (the fixed list texts of a channel are
// core/ChannelListTexts.h), the keys the cell editors accept, and
// what a commit of a grid cell stores in the working data (gRadioData, gChannel).
// The grids' table models (ChannelGridModel, ReceiverGridModel) call them for
// what a cell shows and what an edit stores; the delegate and the window only
// open editors and move values between widgets and the models.
//
// Grid coordinates are those of the window's grids: row 0 is the header row and
// column 0 the label column. Grid 0 shows channel n in row n (1..206); grids 2
// and 3 show receiver entry r - 1 in row r (1..101, row 101 the VFO).

#include "core/records/RadioData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GridRules {

inline constexpr int kChannelRows = 206;       // data rows of the channel grid
inline constexpr int kChannelCols = 13;        // columns of the channel grid, label column included
inline constexpr int kMoreCol = 11;            // ">>": opens the channel dialog
inline constexpr int kReceiverRows = 101;      // data rows of the FM and AM grids
inline constexpr int kBankEditorHeight = 1680; // twips

// The lists a channel row is written from (the window's hidden lists hold the same).
struct GridTexts {
    std::vector<std::string> steps; // nine step texts
    std::vector<std::string> ctcss; // 51 tones, then the custom-tone text
    std::string powerHigh;          // power 0
    std::string powerLow;           // power 1
    std::string none;               // no tone, no signalling
    std::array<std::string, 2> offOn; // column 6 without banks: texts 1202 and 1203
};

// The lists with the language texts of the current language (the steps and
// tones of core/ChannelListTexts.h).
GridTexts LoadGridTexts();

// Header texts of the channel grid, columns 0 to 11 (12 has none); a line break
// is "\r\n". Column 6 is "Bank" where the program has banks, else text 1108
// (a column kept hidden).
std::vector<std::string> ChannelHeaderTexts();
// "ID" and text 1101: the header of the FM and AM grids.
std::vector<std::string> ReceiverHeaderTexts();
// Column-0 label of a channel row ("0".."199", "PL1" .. "VFO2") and of a receiver
// row ("0".."99", "VFO").
std::string ChannelRowLabel(int row);
std::string ReceiverRowLabel(int row);
// Items of the bandwidth and signalling lists; the signalling list names its
// types ("2Tone" and "MSK" only for a model that has them), so its index is the
// type only where every type is offered.
std::vector<std::string> WNItems();
std::vector<std::string> OptSigItems(std::string_view model, const GridTexts& t);
bool HasMsk(std::string_view model);
// 2-Tone signalling: every model in edition A, the build's own model in edition B.
bool HasTwoTone(std::string_view model);
// The signalling list's item of a channel's signalling type (by the type's
// name); 0 (no signalling) for a type the list does not offer.
int OptSigItemOf(int16_t optSig, std::string_view model, const GridTexts& t);

// ---- channel rows

// Texts of columns 1 to 10 of a channel's row (index = column; index 0 unused).
// An empty optional leaves that cell as it is (the power of a negative value).
// Out-of-range values are shown as the row rules say; the record is not changed.
using RowTexts = std::array<std::optional<std::string>, 11>;
RowTexts ChannelRowTexts(const TChannel& c, const TGroupData& banks, std::string_view model,
                         const GridTexts& t);
// Column 2 from the receive text just written into column 1.
std::string TxText(std::string_view rxText, const TChannel& c);
// Columns 8 and 9.
std::string ToneText(int16_t type, int16_t ctcss, int16_t code, int16_t invert, const GridTexts& t);
// Column 10: 2-Tone and MSK entries only for a model that has them (else the
// text of no signalling), in the full redraw and the single-row redraw alike.
std::string OptSigText(const TChannel& c, std::string_view model, const GridTexts& t);
// The record each row shows: entry n (1..206) is the index of the first record
// numbered n among the first `count`, or -1. Records numbered outside 1..206 are
// never a row.
std::array<int, kChannelRows + 1> RowRecords(const TChannelArray& channels, int count);
// The first record numbered `row` among the working records, or nullptr.
const TChannel* FindRowChannel(int row);

// Window caption: the program's title (text 8900 in edition A, the program's
// name in edition B), "[", model name, ":", band text, "][", text 2012, ":",
// data file path, "]".
std::string WindowCaption();

// ---- typed keys

enum class KeyAction { Pass, Drop, Enter };
// Frequency boxes (the receive and transmit editors, the FM and AM editors):
// Enter; Ctrl+X, Ctrl+V, Ctrl+C and codes above 127 dropped; of the printable
// codes only digits and "."; other control characters pass.
KeyAction FreKey(char32_t code);
// The name box: as FreKey, but every printable code passes except "\" and "~".
KeyAction NameKey(char32_t code);

// ---- commits of the channel grid

enum class RxCommit { Changed, Created, Deleted, Refused, NotANumber, Nothing };
// The receive editor's text committed to channel `no`: a number changes or creates
// the channel (brought into a band with warning 2001); an empty text deletes a
// memory channel 1..200 that exists, unless it is the last one ("Must retain the
// one channels!"); special channels and rows without a channel change nothing.
// A text that is not empty but no number ("." or "1..2", a typo) changes nothing
// on any row and tells the user it is not a frequency. The channel references
// are repaired afterwards.
RxCommit CommitRxText(int16_t no, std::string_view text);
// Transmit and name editors: the text as typed, through the column rule (an
// empty transmit text makes the channel simplex).
void CommitTxText(int16_t no, std::string_view text);
void CommitNameText(int16_t no, std::string_view text);
// The item chosen in the step, bandwidth, power or signalling list (columns 4,
// 5, 7 and 10) stored through the column rule; false, and nothing stored, for
// any other column.
bool CommitListItem(int16_t no, int col, int item);
// A tone column's part (column 8 decode, 9 encode): the tone type, the CTCSS
// tone index or the DCS list index, stored through the column rule; false, and
// nothing stored, for any other column.
enum class TonePart { Type, Ctcss, Dcs };
bool CommitTonePart(int16_t no, int col, TonePart part, int value);
// A tick of the bank list: channel `no` put into (in) or taken out of bank
// `bank`; false, and nothing changed, when the bank it goes into is full.
bool CommitBankTick(int16_t no, int16_t bank, bool in);
// Bandwidth list item the editor opens on: 0 for WN 0, else 1.
int WNItemOf(int16_t wn);

// The clipboard keys with Ctrl on grid 0 ('C', 'X', 'V'; any other key only
// repairs the references). `row` is the current row (the channel number); rows
// outside 1..206 change no channel. True when the row must be redrawn.
bool ClipboardKey(char key, int row);

// ---- FM and AM grids

// Texts of the full redraw: the FM entry's frequency when its Used is 1, the AM
// entry's when its text is not empty; else "".
std::string FmCellText(int entry);
std::string AmCellText(int entry);
// Texts of the single-row redraw (the FM Used flag is not looked at).
std::string FmRowText(int entry);
std::string AmRowText(int entry);

enum class StoreStatus { Stored, VfoRefused, LastRefused, NotANumber, NoRow };
struct StoreResult {
    StoreStatus status = StoreStatus::Stored;
    std::string cellText; // the new text of the cell when stored
};
// The FM editor's text stored into entry row - 1 (band check with warning,
// 50 kHz grid). Emptying the VFO row shows "VFO can't be null!"; emptying the
// last memory in use among entries 0..99 is refused silently. The FM memory
// channel option is moved onto an entry in use afterwards. In both receiver
// grids a text that is not empty but no number is refused, on every row, with
// the message that it is not a frequency; the entry keeps its value.
StoreResult StoreFmCell(int row, std::string_view text);
// The AM editor's text stored into entry row - 1 (air-band check with warning,
// no grid); any entry may be emptied. The AM memory channel moves onto an entry
// in use when its own is empty.
StoreResult StoreAmCell(int row, std::string_view text);
// The row the receiver editors move to on Enter: the next one, row 1 after the last.
int NextReceiverRow(int row);

} // namespace GridRules
