#pragma once
// The call book: sorting and renumbering before it goes to the radio or leaves the editor.

#include "core/records/Records.h"

#include <span>
#include <string>

namespace ModCommBook {

// The sort key of a call ID: blanks read as "A", cut, padded with "B" to five
// characters, read as a hexadecimal number (an empty ID gives 0xBBBBB, after every
// numeric ID). An ID that is not made of digits and blanks sorts after all of those.
int32_t CallIdSortKey(const FixedStr<5>& callId);
// The key as text: blanks as "A", cut at the first NUL, "B" up to five characters
// ("12 " -> "12ABB", "123" with a NUL after it -> "123BB", five blanks -> "AAAAA").
std::string CallIdKeyText(const FixedStr<5>& callId);
// Whether a key text reads as a hexadecimal number (digits and "A" to "F" only).
bool IsHexKeyText(const std::string& text);
// Every call ID becomes its key text, so the IDs the program keeps are
// the ones the sort used (a complete five-digit ID stays as it is).
void NormaliseCallIds(std::span<TCommBookEntry> book);

// Sorts the entries in place by key, keeping entries with equal keys in their
// order, and sets each entry's Index to its new position. CallID and Name are not
// changed.
void SortCommuBook(std::span<TCommBookEntry> book);

// Sorts the call book of gRadioData; where the profile says so
// (CommBookSortNormalisesIds: edition B) it normalises the IDs first.
void SortCommuBook();

} // namespace ModCommBook
