#include "core/ModCommBook.h"

#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "core/text/TextRules.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace ModCommBook {

std::string CallIdKeyText(const FixedStr<5>& callId) {
    std::string text = callId.raw();
    std::replace(text.begin(), text.end(), ' ', 'A');
    text = TextRules::CutNullStr(text);
    while (text.size() < 5)
        text.push_back('B');
    return text;
}

bool IsHexKeyText(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

void NormaliseCallIds(std::span<TCommBookEntry> book) {
    for (TCommBookEntry& e : book)
        e.CallID = CallIdKeyText(e.CallID);
}

int32_t CallIdSortKey(const FixedStr<5>& callId) {
    const std::string text = CallIdKeyText(callId);
    int32_t key = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0x100000; // not a call ID this program writes: after every real key
        key = key * 16 + digit;
    }
    return key;
}

void SortCommuBook(std::span<TCommBookEntry> book) {
    const std::size_t n = book.size();
    std::vector<int32_t> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = CallIdSortKey(book[i].CallID);

    // Ascending keys, entries with equal keys in their order: a book that holds
    // an ID twice (or several entries without one) is not reordered by every
    // sort, so the radio gets the same bytes on every write. The entries are
    // tracked by their positions, so a stored Index is never trusted.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    std::vector<TCommBookEntry> sorted(n);
    for (std::size_t k = 0; k < n; ++k) {
        sorted[k] = book[order[k]];
        sorted[k].Index = static_cast<int16_t>(k);
    }
    std::copy(sorted.begin(), sorted.end(), book.begin());
}

void SortCommuBook() {
    const std::span<TCommBookEntry> book = Edition::CommBookInUse(gRadioData);
    if (Edition::CurrentProfile().CommBookSortNormalisesIds) NormaliseCallIds(book);
    SortCommuBook(book);
}

} // namespace ModCommBook
