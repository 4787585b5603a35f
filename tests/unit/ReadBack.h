#pragma once
// What a full data set written to a radio and read back into fresh data must
// give: each part as written (so that a failure names the part), the whole
// record, the channel count, and the first channels as written.

#include "ImageTestData.h"
#include "core/records/RadioData.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace ImageTest {

// `back` is the data read back with the fields the image does not carry copied
// from the data written.
inline void ExpectReadBack(const TRadioData& back, const TFullData& full, std::size_t channels) {
    EXPECT_EQ(back.FunctionData, full.Data.FunctionData);
    EXPECT_EQ(back.FmMemory, full.Data.FmMemory);
    EXPECT_EQ(back.CommBook, full.Data.CommBook);
    EXPECT_EQ(back.AmMemory, full.Data.AmMemory);
    EXPECT_EQ(back.MSKData, full.Data.MSKData);
    EXPECT_EQ(back.GroupData, full.Data.GroupData);
    EXPECT_EQ(back, full.Data);
    ASSERT_EQ(gRadioData.ChannelCount, full.Data.ChannelCount);
    for (std::size_t i = 0; i < channels; ++i)
        EXPECT_EQ(gChannel[i], full.Channels[i]) << "channel " << full.Channels[i].No;
}

} // namespace ImageTest
