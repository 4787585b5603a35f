#pragma once
// The model codes of the family and the names the programs show for them, both
// ways. Every program shows a code by one table; the way back from a name is
// the edition's own table (its profile row names it). A row whose name is a
// language text takes it from the language in force.

#include <string_view>

struct TModelNameRow {
    std::string_view Code;
    std::string_view Name; // the display name (unused where NameTextId is set)
    int NameTextId = 0;    // the display name is this language text (0: Name)
};

namespace Edition {

// The edition-A build model's display name is the program's language text 8901.
inline constexpr int kModelNameText = 8901;

// Code -> display name: the first row whose code matches.
inline constexpr TModelNameRow kModelShowNames[] = {
    {"5270USD", {}, kModelNameText},
    {"5270US", "5270UV-A-USA"},
    {"5270USA", "5270UV-A-USA"},
    {"5270USB", "5270UV-B-USA"},
    {"5270USC", "5270UV-C-USA"},
    {"5270UV", "5270UV-A"},
    {"5270UVA", "5270UV-A"},
    {"5270UVB", "5270UV-B"},
    {"5270UVC", "5270UV-C"},
    {"5270ZUD", "5270UV-D"},
    {"DO761VI", "DO761VI-A"},
    {"ZR761A", "DO761VI-A"},
    {"ZR761B", "DO761VI-B"},
    {"ZR761C", "DO761VI-C"},
    {"VA761V", "ZU761DE-R"},
};

// Display name -> code, the rows tried in order (a language text row only
// matches a text that is not empty). In edition A language text 8901 turns into
// another code than the one it shows.
inline constexpr TModelNameRow kModelCodesEditionA[] = {
    {"5270USA", "5270UV-A-USA"},
    {"5270USB", "5270UV-B-USA"},
    {"5270USC", "5270UV-C-USA"},
    {"5270USD", "5270UV-D-USA"},
    {"5270UVA", "5270UV-A"},
    {"5270UVB", "5270UV-B"},
    {"5270UVC", "5270UV-C"},
    {"5270ZUD", {}, kModelNameText},
    {"ZR761A", "DO761VI-A"},
    {"ZR761B", "DO761VI-B"},
    {"ZR761C", "DO761VI-C"},
    {"VA761V", "ZU761DE-R"},
};

// Edition B: the inverse of the show table for every code of it.
inline constexpr TModelNameRow kModelCodesEditionB[] = {
    {"5270USA", "5270UV-A-USA"},
    {"5270USB", "5270UV-B-USA"},
    {"5270USC", "5270UV-C-USA"},
    {"5270USD", {}, kModelNameText},
    {"5270UVA", "5270UV-A"},
    {"5270UVB", "5270UV-B"},
    {"5270UVC", "5270UV-C"},
    {"5270ZUD", "5270UV-D"},
    {"ZR761A", "DO761VI-A"},
    {"ZR761B", "DO761VI-B"},
    {"ZR761C", "DO761VI-C"},
    {"VA761V", "ZU761DE-R"},
};

} // namespace Edition
