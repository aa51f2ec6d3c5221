// The growing block of pages under the workbook stream.

#include <gtest/gtest.h>

#include "platform/rtl/PageBlock.h"

using namespace lumar;

TEST(PageBlock, GrowsInWholeUnitsAndKeepsItsBytes) {
    TPageBlock block;
    EXPECT_EQ(block.Data(), nullptr);
    block.Reserve(10);
    const int64_t unit = block.Capacity();
    EXPECT_EQ(unit, int64_t{2} << 20);
    for (int64_t i = 0; i < unit; ++i) block.Data()[i] = static_cast<char>(i * 7);
    block.Reserve(unit + 1);   // at least doubles
    EXPECT_EQ(block.Capacity(), 2 * unit);
    int64_t wrong = 0;
    for (int64_t i = 0; i < unit; ++i) wrong += block.Data()[i] != static_cast<char>(i * 7);
    EXPECT_EQ(wrong, 0);
    block.Reserve(5);   // never shrinks
    EXPECT_EQ(block.Capacity(), 2 * unit);
}
