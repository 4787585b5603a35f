// The fixed texts of a channel's lists that the grid, the channel dialogs and the
// printout share: steps, CTCSS tones and DCS codes.
#include "core/ChannelListTexts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

TEST(ChannelListTexts, StepsAndTonesByIndex) {
    struct Case {
        const char* list;
        std::size_t index;
        const char* expected;
    };
    const Case cases[] = {
        {"step", 0, "2.5K"},   {"step", 2, "6.25K"},  {"step", 4, "12.5K"},  {"step", 8, "50K"},
        {"tone", 0, "62.5"},   {"tone", 1, "67.0"},   {"tone", 13, "100.0"}, {"tone", 43, "210.7"},
        {"tone", 44, "218.1"}, {"tone", 50, "254.1"},
    };
    for (const Case& c : cases) {
        const auto& list = std::string(c.list) == "step" ? ChannelListTexts::StepTexts()
                                                          : ChannelListTexts::CtcssTexts();
        ASSERT_LT(c.index, list.size()) << c.list;
        EXPECT_EQ(list[c.index], c.expected) << c.list << " " << c.index;
    }
    EXPECT_EQ(ChannelListTexts::StepTexts().size(), 9U);
    EXPECT_EQ(ChannelListTexts::CtcssTexts().size(), 51U);
}

TEST(ChannelListTexts, DcsCodesInOctal) {
    struct Case {
        int index;
        const char* editor; // the list item of index
        const char* lookup; // the hidden lookup item of code index % 512
    };
    const Case cases[] = {
        {0, "D000N", "000N"},   {19, "D023N", "023N"},  {511, "D777N", "777N"},
        {515, "D003I", "003N"}, {1023, "D777I", "777N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelListTexts::DcsEditorText(c.index), c.editor) << c.index;
        EXPECT_EQ(ChannelListTexts::DcsLookupText(c.index % 512), c.lookup) << c.index;
    }
}

} // namespace
