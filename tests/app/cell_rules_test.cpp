// The pure rules behind the cell's handlers: which characters pass and where the arrow keys
// move the focus.

#include "app/cell_filter.h"
#include "app/cell_navigation.h"
#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

// The expected set leaves out '0', so a cell can never take a zero from the keyboard.
TEST(CellCharacterFilter, PassesExactlyDigitsOneToNineFullStopAndBackspace)
{
    // The counter is a UINT and the bound is 0x10000, so every 16-bit code is tried, including
    // 0xFFFF, without the counter wrapping.
    for (UINT code = 0; code < 0x10000; ++code) {
        const bool expected = (code >= '1' && code <= '9') || code == '.' || code == 0x08;
        EXPECT_EQ(IsCellCharacter(code), expected) << "code 0x" << std::hex << code;
    }
}

// The low byte of 0x131 is 0x31, which is '1', and that of 0x108 is 0x08, the backspace, so the
// filter has to compare the full UINT.
TEST(CellCharacterFilter, DropsCodesThatOnlyLookLikeAcceptedOnesWhenTruncated)
{
    // A filter that compared a byte or a signed char would let these through.
    for (UINT code : {0x131u, 0x108u, 0x12Eu, 0xFFFFFF31u, 0x80000008u, 0xFFFFFFFFu})
        EXPECT_FALSE(IsCellCharacter(code)) << "code 0x" << std::hex << code;
}

struct Move {
    int key;
    int row, col;
    int toRow, toCol; // -1: nothing moves
};

TEST(CellNavigation, ArrowsMoveOneCellAndWrapWithinTheSameRowOrColumn)
{
    const Move moves[] = {
        {VK_LEFT, 4, 0, 4, 8},  {VK_RIGHT, 4, 8, 4, 0}, {VK_UP, 0, 5, 8, 5},
        {VK_DOWN, 8, 5, 0, 5},  {VK_UP, 0, 0, 8, 0},    {VK_LEFT, 0, 0, 0, 8},
        {VK_DOWN, 8, 8, 0, 8},  {VK_RIGHT, 8, 8, 8, 0}, {VK_RIGHT, 3, 3, 3, 4},
        {VK_LEFT, 3, 3, 3, 2},  {VK_UP, 3, 3, 2, 3},    {VK_DOWN, 3, 3, 4, 3},
        {VK_RIGHT, 0, 7, 0, 8}, {VK_DOWN, 7, 2, 8, 2},  {VK_LEFT, 5, 1, 5, 0},
        {VK_UP, 1, 6, 0, 6},
    };
    for (const Move& m : moves) {
        const CELLKEYINFO info{m.key, m.row, m.col};
        // The target is a row-major index: Left from (4, 0) wraps to (4, 8), which is 4 * 9 + 8 =
        // 44.
        EXPECT_EQ(NavigationTarget(info), m.toRow * 9 + m.toCol)
            << "key " << m.key << " from (" << m.row << ", " << m.col << ")";
    }
}

TEST(CellNavigation, OtherKeysMoveNothing)
{
    // The arrows are the codes 37 to 40, so 36 and 41 test both edges of that range, and 37 +
    // 0x10000 would pass for VK_LEFT if the key were cut to 16 bits.
    for (int key : {int(VK_HOME), int(VK_END), int(VK_PRIOR), int(VK_NEXT), int(VK_DELETE),
                    int('5'), int('A'), int(VK_SHIFT), int(VK_CONTROL), 0, 36, 41, -37, -1,
                    37 + 0x10000}) {
        // From the centre cell each arrow has somewhere to go, so -1 here can only come from the
        // key.
        const CELLKEYINFO info{key, 4, 4};
        EXPECT_EQ(NavigationTarget(info), -1) << "key " << key;
    }
}

TEST(CellNavigation, ReportFromOutsideTheGridNeverYieldsAnIndexOffTheGrid)
{
    const int keys[] = {int(VK_LEFT), int(VK_UP), int(VK_RIGHT), int(VK_DOWN)};
    // The extreme values make row * 9 overflow an int if it is computed before the range check.
    const int coords[] = {-2147483647 - 1, -9, -1, 9, 10, 2147483647};
    for (int key : keys) {
        for (int bad : coords) {
            for (int good : {0, 4, 8}) {
                // One coordinate is bad at a time. Row 0 with column 9 flattens to 9, a valid
                // index of another cell, so checking only the final index would miss it.
                EXPECT_EQ(NavigationTarget(CELLKEYINFO{key, bad, good}), -1);
                EXPECT_EQ(NavigationTarget(CELLKEYINFO{key, good, bad}), -1);
            }
        }
    }
}

} // namespace
