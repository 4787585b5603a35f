#pragma once
// The call book: sorting and renumbering before it goes to the radio or leaves the editor.

#include "core/records/Records.h"

#include <span>

namespace ModCommBook {

// The sort key of a call ID: blanks read as "A", cut, padded with "B" to five
// characters, read as a hexadecimal number (an empty ID gives 0xBBBBB, after every
// numeric ID). An ID that is not made of digits and blanks sorts after all of those.
int32_t CallIdSortKey(const FixedStr<5>& callId);

// Sorts the entries in place by key, keeping entries with equal keys in their
// order, and sets each entry's Index to its new position. CallID and Name are not
// changed.
void SortCommuBook(std::span<TCommBookEntry> book);

// Sorts the call book of gRadioData.
void SortCommuBook();

} // namespace ModCommBook
