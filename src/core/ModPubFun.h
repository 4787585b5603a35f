#pragma once
// Small shared helpers of the dialogs: numbers from texts with a fallback,
// number texts, DTMF digits in their stored and shown forms, the repeat-digit
// notation of 5-Tone codes, and the rules of the combo-box helpers (the helpers
// over real combo boxes are in forms/ComboHelpers.h and use these rules).
//
// All text comparisons are exact.

#include "core/text/TextRules.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ModPubFun {

// The text cut before its first NUL, no trimming (the text rule of
// core/text/TextRules.h).
using TextRules::CutNull;

// --- Numbers from texts ---------------------------------------------------

// The text cleaned by CutNullStr, read as a Double when it is a number, else
// the default.
double GetValOrDefault(std::string_view text, double def);

// "" gives the default; a number gives its value rounded to a whole number
// (halves to even) and bounded to the 32-bit range; anything else the default.
int32_t GetLongOrDefault(std::string_view text, int32_t def);

// 1 when the value is above 0, else 0 (a check-box value).
int16_t IsPositive(int16_t value);

// --- Number texts ---------------------------------------------------------

// Upper-case hexadecimal text of at least two digits ("0A", "FF").
std::string ToHex2(uint8_t value);

// Octal text padded on the left with "0" to `width` digits; a longer text is
// not cut. A negative value is written as its 16-bit pattern (-1 -> "177777").
std::string ToOctN(int16_t value, int width);

// The file name of a path: the text after the last "\" or "/" (the whole text
// when it holds neither).
std::string GetFileTitle(std::string_view path);

// A file name typed without an extension gets one: "dealer1" becomes
// "dealer1.dat" (and "dealer1." "dealer1.dat"); a name that has an extension,
// or an empty path, stays as it is.
std::string WithDefaultExtension(std::string_view path, std::string_view ext);

// --- DTMF digits ------------------------------------------------------------

// Stored -> shown: every "E" written "*" and every "F" written "#".
std::string DtmfDataToShow(std::string_view data);
// Shown -> stored: every "*" written "E" and every "#" written "F".
std::string DtmfShowToData(std::string_view shown);

// --- 5-Tone codes ---------------------------------------------------------------

// The code (cleaned by CutNullStr) in repeat-digit notation: a digit equal to
// the character written just before it becomes "E" ("12234" -> "12E34",
// "11111" -> "1E1E1"). The prefix is the digit sent before the code ("X" for
// none): it only decides whether the code's first digit is written "E"
// ("52345" with prefix "5" -> "E2345"). A code beginning with "E1" keeps its
// characters from the ninth on unchanged. An empty prefix counts as "X".
std::string Get5ToneWithE(std::string_view code, std::string_view prefix);

// As Get5ToneWithE without prefix, except that in a code of exactly 11
// characters the characters at positions 6 and 7 (the separator and the first
// character of the own ID, or "Se" of the marker "SelfID") are copied
// unchanged ("12345D11123" -> "12345D1E123").
std::string Get5ToneWithESelfID(std::string_view code);

// True when the code ends with the own ID (or the marker "SelfID") in one of
// the forms: 5 digits + own ID (10 characters); 5 digits + separator A..F + own
// ID (11); 5 digits + "SelfID" (11); 5 digits + separator + "SelfID" (12). The
// own ID may also stand in its repeat-digit form.
bool IsCodeWithSelfID(std::string_view code, std::string_view ownId);

// Get5ToneWithESelfID(code) for a code with the own ID, else
// Get5ToneWithE(code, "X").
std::string FiveToneCodeText(std::string_view code, std::string_view ownId);

// --- Rules of the combo-box helpers (items = the list's texts) ----------------

// "" for an empty list; the first item equal to the text; else the first item.
std::string FindComboItem(const std::vector<std::string>& items, std::string_view text);
// "" for an empty list; the item at the index; the first item when the index is
// outside the list.
std::string GetComboItem(const std::vector<std::string>& items, int index);
// The default for an empty list or an empty text; the index of the first item
// equal to the text; 0 when none is equal.
int GetComboIndex(const std::vector<std::string>& items, std::string_view text, int def);
// The index a combo box selects when its text is set to `text`: -1 (nothing)
// for an empty list, else the index of FindComboItem's item.
int SetComboTextIndex(const std::vector<std::string>& items, std::string_view text);
// Appends the text unless an equal item is listed already.
void AddComboItem(std::vector<std::string>& items, std::string_view text);

} // namespace ModPubFun
