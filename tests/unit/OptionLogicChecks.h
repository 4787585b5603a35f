#pragma once
// Checks that the options dialog's rules of both editions share: the sizes of the
// fixed lists, the display-mode rule and what its list stores, the short- and
// long-wave texts, and that each list and check box edits a field of its own.
// Each takes the edition's functions (OptionLogic or OptionLogicB).

#include "core/records/RadioData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace optiontest {

using FixedItemsFn = std::vector<std::string> (*)(int);
using FieldFn = int16_t TOptionData::* (*)(int);
using StoreFn = void (*)(TOptionData&, int, int, std::string_view);
using NormaliseFn = std::string (*)(int, std::string_view);

// The lists of these sizes (list index, items), and no fixed items for the others named.
inline void ExpectListSizes(FixedItemsFn fixedItems, std::span<const std::pair<int, std::size_t>> sizes,
                            std::initializer_list<int> empty) {
    for (const auto& [index, size] : sizes)
        EXPECT_EQ(fixedItems(index).size(), size) << index;
    for (int index : empty)
        EXPECT_TRUE(fixedItems(index).empty()) << index;
}

// A choice of the display-mode list: the methods it sets, whether they stay
// enabled and the extra choice shows, and the extra choice stored afterwards.
struct DisplayCase {
    int mode;
    int method;
    bool enabled;
    bool extVisible;
    int16_t ext;
};

// The rule of the case's mode, and its choice stored over a record whose
// dependent fields hold other values; returns the rule for the edition's own checks.
template <class Rule>
Rule ExpectDisplayMode(Rule (*rule)(int), StoreFn store, int displayModeList, const DisplayCase& c) {
    const Rule r = rule(c.mode);
    EXPECT_EQ(r.Method1, c.method) << c.mode;
    EXPECT_EQ(r.Method2, c.method) << c.mode;
    EXPECT_EQ(r.MethodsEnabled, c.enabled) << c.mode;
    EXPECT_EQ(r.ExtVisible, c.extVisible) << c.mode;

    TOptionData e;
    e.DisplayMode1 = 7;
    e.DisplayMode2 = -2;
    e.DisplayModeExt = 1;
    store(e, displayModeList, c.mode, "");
    EXPECT_EQ(e.DisplayMode, c.mode);
    EXPECT_EQ(e.DisplayMode1, c.method);
    EXPECT_EQ(e.DisplayMode2, c.method);
    EXPECT_EQ(e.DisplayModeExt, c.ext) << c.mode;
    return r;
}

// A text typed into the short-wave (index 0) or long-wave (1) box, and what is stored.
struct SwLwCase {
    int index;
    const char* typed;
    const char* result;
};

inline void ExpectSwLw(NormaliseFn normalise, std::initializer_list<SwLwCase> cases) {
    for (const SwLwCase& c : cases)
        EXPECT_EQ(normalise(c.index, c.typed), c.result) << c.index << " " << c.typed;
}

// The fields that the lists and the check boxes edit, each set to 1; a field
// that two controls edit fails. `fields` counts them.
struct EditedFields {
    TOptionData marks{};
    int fields = 0;
};

inline EditedFields MarkEditedFields(FieldFn indexField, int comboCount, FieldFn checkField, int checkCount) {
    EditedFields out;
    const auto mark = [&](int16_t TOptionData::*f, int index) {
        if (!f) return;
        EXPECT_EQ(out.marks.*f, 0) << index;
        out.marks.*f = 1;
        ++out.fields;
    };
    for (int i = 0; i < comboCount; ++i)
        mark(indexField(i), i);
    for (int k = 0; k < checkCount; ++k)
        mark(checkField(k), 100 + k);
    return out;
}

} // namespace optiontest
