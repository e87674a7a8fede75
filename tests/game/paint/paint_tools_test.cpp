/*
 * Checks two integer helpers of PaintTools against tables of inputs and expected results, with
 * rows for values below, above, inside and exactly on the ends.
 */
#include "game/paint/paint_tools.h"

#include <gtest/gtest.h>

#include <climits>

namespace zd {
namespace {

// Inside a rising range the result is the whole-number quotient: (15 - 10) / (20 - 10) = 0, and 1
// at 20. A falling range takes it from 255, so 20 down to 10 gives 254 at 20.
TEST(PaintTools, LerpByteFollowsItsTable) {
    struct Case {
        uint8_t from;
        int to, value, expected;
    } cases[] = {
        // rising: below, above, inside (integer division: 0 until value reaches to)
        {10, 20, 5, 0},
        {10, 20, 21, 255},
        {10, 20, 15, 0},
        {10, 20, 20, 1},
        {10, 20, 10, 0},
        // equal ends
        {7, 7, 0, 0},
        {7, 7, 7, 0},
        {7, 7, 300, 0},
        // falling: below, above, inside
        {20, 10, 5, 255},
        {20, 10, 21, 0},
        {20, 10, 15, 255},
        {20, 10, 20, 254},
        {20, 10, 10, 255},
        // extremes do not overflow
        {255, INT_MIN, 0, 255},
        {0, INT_MAX, INT_MAX, 1},
        {255, INT_MIN, INT_MIN, 255},
        {0, INT_MAX, INT_MIN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaintTools::LerpByte(c.from, c.to, c.value), c.expected)
            << int(c.from) << " " << c.to << " " << c.value;
    }
}

// The lower bound wins when the bounds cross: 5 with bounds 10 and 3 gives 10, but 20 gives 3.
TEST(PaintTools, ClampBrushIntFollowsItsTable) {
    struct Case {
        int value, brushSize, max, expected;
    } cases[] = {{0, 1, 64, 1},   {1, 1, 64, 1},     {30, 1, 64, 30}, {64, 1, 64, 64},
                 {65, 1, 64, 64}, {-5, -10, 10, -5}, {5, 10, 3, 10},  {20, 10, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(PaintTools::ClampBrushInt(c.value, c.brushSize, c.max), c.expected)
            << c.value << " " << c.brushSize << " " << c.max;
    }
}

}  // namespace
}  // namespace zd
