// A stored value is never an index before it is checked against its list.
#include "core/ListIndex.h"

#include <gtest/gtest.h>

TEST(ListIndex, ShownIndexIsAlwaysInsideTheList) {
    struct Case {
        long long value;
        int count, fallback, base, shown;
    };
    // A value outside the list gives the fallback, and a fallback that is itself outside gives 0:
    // value 4 with fallback 7 in a list of 3. An empty list gives -1. 1LL << 40 would become 0, a
    // valid index, if narrowed to int first.
    const Case cases[] = {
        {0, 3, 0, 0, 0},      {2, 3, 0, 0, 2}, {3, 3, 1, 0, 1},  {-1, 3, 2, 0, 2},
        {-32768, 3, 0, 0, 0}, {1, 3, 0, 1, 0}, {3, 3, 0, 1, 2},  {0, 3, 2, 1, 2},
        {255, 16, 5, 0, 5},   {4, 3, 7, 0, 0}, {0, 0, 0, 0, -1}, {1LL << 40, 2, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListIndex::Shown(c.value, c.count, c.fallback, c.base), c.shown)
            << c.value << " in " << c.count << " base " << c.base;
        EXPECT_EQ(ListIndex::HasItem(c.value, c.count, c.base),
                  c.value - c.base >= 0 && c.value - c.base < c.count);
    }
}
