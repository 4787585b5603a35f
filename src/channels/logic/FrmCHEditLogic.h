#pragma once
// The rules of the single-channel editor without its window: which channels
// show which parts of the dialog, what each text box takes, how stored values
// map to list items and back, the squelch-mode subset, the pairs of boxes that
// exclude each other, what OK does with the receive box, and the record that OK
// stores from what the controls hold.

#include "core/records/FixedStr.h"
#include "core/records/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace FrmCHEditLogic {

// ---- channels: 1..200 memories, 201..204 PL1, PU1, PL2, PU2, 205 and 206 VFO1, VFO2

bool IsMemoryChannel(int16_t no);
// The bank list, where the program has banks, belongs to memory channels only.
// (The squelch-level, decode-entry and offset-type lists are there where the
// profile gives channels those fields: ChannelSqlLevel, ChannelDecodeEntry,
// ChannelOffsetType.)
bool BankListShown(int16_t no);
// The VFOs keep their name out of sight (it is still shown into and stored from the boxes).
bool NameShown(int16_t no);
// The PTT-ID code box and the PTT-ID decode box are for channels up to 203.
bool PttCodeEnabled(int16_t no);

// ---- text boxes

enum class Box { Rx, Offset, Name, Tx, PttIdCode, CustomCtcss };
// The printable characters (32 to 126) a box takes: frequencies, offset and
// custom tone digits and "."; the PTT-ID code digits; a name character anything
// but "\" and "~"; the transmit box any.
bool Accepts(Box box, char32_t c);
// The most characters a box holds.
int MaxLength(Box box);

// ---- lists: stored value <-> item

// Extra display: the list skips the value 3 (items 0..2 are values 0..2, item k
// from 3 on is value k + 1); the value 3 is shown as item 0.
int ExtraDisplayIndex(int16_t value);
int16_t ExtraDisplayValue(int index);
// What OK stores while the list is untouched: the value of the item shown, so 3
// (shown as item 0) goes back as 0, as a power above 1 goes back as 0; a value
// that no item shows goes back as stored.
int16_t ExtraDisplayKept(int16_t value);
// Optional signalling by item text: "DTMF" 1, "2Tone" 2, "5Tone" 3, "MSK" 4, else 0.
std::string OptSigText(int16_t optSig);
int16_t OptSigValue(std::string_view text);
// The 2-Tone decode entry is listed by its number from 1.
std::string OptSigDecodeText(int16_t optSigDecode);
// The chosen text as a number (1 when it is none, "" included), rounded, minus 1.
int16_t OptSigDecodeValue(std::string_view text);
// An entry list's chosen text as a number; 0 when nothing is chosen.
int16_t EntryValue(std::string_view text);

// ---- rules between controls

// The squelch modes (items of the full list M0..M4) that the visible list offers.
// The tone type is the encode type while reverse is ticked (1), the decode type
// while it is clear (0): any other state of the reverse box offers M0 alone.
// Signalling is present when the signalling list's chosen item is above 0; a
// tone list without a choice (-1) counts as a tone.
std::vector<int> SqlModeItems(int reverseCheck, int enToneType, int deToneType, int optSigIndex);
// Reverse and talkaround, and the DTMF and 5-Tone PTT-ID modes, exclude each
// other: a box ticked (a mode above its first item) clears (resets) the other.
int16_t OtherAfterChoice(int chosen, int16_t other);

// ---- texts shown and stored

// The name as one character a box (UTF-8), trailing blanks and everything from
// the first NUL removed; boxes beyond the name's length empty.
std::array<std::string, 6> NameBoxes(const FixedStr<6>& name);
// The boxes joined, an empty box giving one blank, as the field's bytes (GBK),
// left-aligned and cut to six bytes without splitting a character. A text that
// the code page cannot hold keeps the stored name.
FixedStr<6> NameOfBoxes(const std::array<std::string, 6>& boxes, const FixedStr<6>& stored);
// The transmit frequency shown for a receive text, offset direction and offset
// text: receive itself (direction 0), minus the offset (1), plus it (2), as
// "#.00000"; "" while the receive box is empty.
std::string TxTextOf(std::string_view rx, int offsetDir, std::string_view offset);
// Custom CTCSS in tenths of a hertz shown as "#.0" (1511 -> "151.1").
std::string CustomCtcssText(int16_t tenths);
// The PTT-ID code as OK stores it: "0" appended until it has five characters.
std::string PttIdCodeOnOk(std::string_view text);

// ---- OK

enum class OkStep {
    VfoCantBeNull, // VFO2 with an empty receive box: the dialog stays open
    RxNotANumber,  // a receive text that is no number: refused with the not-a-frequency
                   // message, the text stays for the user to correct, the dialog stays open
    Delete,        // an existing memory channel with an empty receive box
    KeepRecord,    // nothing stored (no such channel yet, or a special channel or VFO1)
    Store,         // stored into its record, or appended as a new one
};
OkStep DecideOk(std::string_view rxText, int16_t no, bool exists);

// What the controls hold at OK: every list and check box resolved to the value
// its field takes (in `fields`), and the texts of the boxes.
struct ChannelControls {
    TChannel fields;
    std::string rx;
    std::string tx;
    std::array<std::string, 6> name; // UTF-8
    std::string pttIdCode;
    std::string customCtcss;
};
// The record OK stores and the texts it writes back into the receive, offset
// and custom-tone boxes and the direction list.
struct StoredChannel {
    TChannel record;
    std::string rxText;
    std::string offsetText;
    int16_t offsetDir = 0;
    std::string customCtcssText;
};
// `base` is the channel's record for a modify; a new record starts from zeros
// with the number `no`, and only a new record takes PttId from the controls.
// Where the dialog has no squelch-level, decode-entry or offset-type list (the
// profile gives channels no such field), that field keeps the record's value
// (zero in a new record).
// The receive and transmit frequencies are brought into their bands (with the
// band warning); an empty transmit box means simplex (no offset).
StoredChannel StoreChannel(const ChannelControls& controls, const TChannel& base, bool isNew, int16_t no);

} // namespace FrmCHEditLogic
