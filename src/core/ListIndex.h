#pragma once
// Where a stored value stands in a list of choices. Values read from a data file
// or from the radio can be anything; they are never used as an index before this
// check.

namespace ListIndex {

// The item index of a stored value in a list of `count` items whose first item
// stands for the value `base` (index = value - base). A value without an item
// gives `fallback` when that is an item of the list, else item 0; an empty list
// gives -1 (nothing selected).
constexpr int Shown(long long value, int count, int fallback = 0, int base = 0) {
    if (count <= 0) return -1;
    const long long index = value - base;
    if (index >= 0 && index < count) return static_cast<int>(index);
    return (fallback >= 0 && fallback < count) ? fallback : 0;
}

// The item index of a stored value, or -1 (nothing selected) when the value has
// no item of its own: for lists that show an unknown value as no entry.
constexpr int ShownOrNone(long long value, int count, int base = 0) {
    const long long index = value - base;
    return count > 0 && index >= 0 && index < count ? static_cast<int>(index) : -1;
}

// True when the stored value has an item of its own in the list.
constexpr bool HasItem(long long value, int count, int base = 0) {
    return value - base >= 0 && value - base < count;
}

} // namespace ListIndex
