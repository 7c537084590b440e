#include "engine/stack_band_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The minicolumn sets one digit can take in a stack, built another way than the table: each line
// (0-2) takes no box or a box of its own, and minicolumn (box, line) is bit 3 * box + line.
std::vector<unsigned> PartialPermutations()
{
    std::vector<unsigned> sets;
    for (int b0 = -1; b0 < 3; ++b0)
        for (int b1 = -1; b1 < 3; ++b1)
            for (int b2 = -1; b2 < 3; ++b2) {
                const int boxes[3] = {b0, b1, b2};
                unsigned set = 0, taken = 0;
                bool distinct = true;
                for (int line = 0; line < 3; ++line) {
                    if (boxes[line] < 0)
                        continue;
                    distinct = distinct && !(taken >> boxes[line] & 1u);
                    taken |= 1u << boxes[line];
                    set |= 1u << (3 * boxes[line] + line);
                }
                if (distinct)
                    sets.push_back(set);
            }
    return sets;
}

int Bits(unsigned m)
{
    return __builtin_popcount(m);
}

// Where pattern n of the table is among the sets; the table's bit n names it.
std::vector<unsigned> TablePatterns()
{
    return std::vector<unsigned>(kLinePatterns.mask, kLinePatterns.mask + kPatternCount);
}

} // namespace

TEST(StackBandPatterns, TablesNameEveryPartialPermutationByItsLinesBoxesAndMinicolumns)
{
    std::vector<unsigned> expected = PartialPermutations();
    std::vector<unsigned> table = TablePatterns();
    std::sort(expected.begin(), expected.end());
    std::vector<unsigned> sorted = table;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, expected);

    for (unsigned set = 0; set < 512; ++set) {
        uint64_t within = 0, atLeast[3] = {};
        for (int n = 0; n < kPatternCount; ++n) {
            if ((table[n] & ~set) == 0)
                within |= uint64_t{1} << n;
            for (int k = 0; k < 3; ++k)
                if (Bits(table[n] & set) > k)
                    atLeast[k] |= uint64_t{1} << n;
        }
        EXPECT_EQ(kLinePatterns.within[set], within) << set;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(kLinePatterns.atLeast[set][k], atLeast[k]) << set << " " << k;
    }
    for (unsigned chosen = 0; chosen < 8; ++chosen) {
        uint64_t lines = 0, boxes = 0;
        for (int n = 0; n < kPatternCount; ++n) {
            bool everyLine = true, everyBox = true;
            for (int i = 0; i < 3; ++i) {
                if (!(chosen >> i & 1u))
                    continue;
                everyLine = everyLine && (table[n] & (0x49u << i)) != 0;
                everyBox = everyBox && (table[n] & (0x7u << (3 * i))) != 0;
            }
            lines |= uint64_t{everyLine} << n;
            boxes |= uint64_t{everyBox} << n;
        }
        EXPECT_EQ(kLinePatterns.covering[0][chosen], lines) << chosen;
        EXPECT_EQ(kLinePatterns.covering[1][chosen], boxes) << chosen;
    }
    for (int m = 0; m < 9; ++m) {
        uint64_t through = 0;
        for (int n = 0; n < kPatternCount; ++n)
            through |= uint64_t{(table[n] >> m & 1u) != 0} << n;
        EXPECT_EQ(kLinePatterns.through[m], through) << m;
    }
}

TEST(StackBandPatterns, RectanglesAreEveryChoiceOfLinesTimesBoxes)
{
    std::vector<unsigned> expected;
    for (unsigned lines = 1; lines < 8; ++lines)
        for (unsigned boxes = 1; boxes < 8; ++boxes) {
            unsigned m = 0;
            for (int box = 0; box < 3; ++box)
                for (int line = 0; line < 3; ++line)
                    if ((boxes >> box & 1u) && (lines >> line & 1u))
                        m |= 1u << (3 * box + line);
            expected.push_back(m);
        }
    EXPECT_EQ(std::vector<unsigned>(kRectangles.mask, kRectangles.mask + 49), expected);
}

TEST(StackBandPatterns, RectangleCountRefutesTooFewOpenCellsAndKeepsWhatFits)
{
    // Nine digits that must each take a full permutation (three minicolumns) need 27 open cells:
    // with every cell open they fit; with one cell taken, the failed rectangle is one that holds it.
    uint64_t full = 0;
    for (int n = 0; n < kPatternCount; ++n)
        if (Bits(kLinePatterns.mask[n]) == 3)
            full |= uint64_t{1} << n;
    int open[9] = {3, 3, 3, 3, 3, 3, 3, 3, 3};
    uint64_t valid[9];
    std::fill(valid, valid + 9, full);
    int digit = -1, rect = -1;
    EXPECT_TRUE(FitRectangles(open, valid, digit, rect));
    for (uint64_t v : valid)
        EXPECT_EQ(v, full);

    open[4] = 2;
    std::fill(valid, valid + 9, full);
    EXPECT_FALSE(FitRectangles(open, valid, digit, rect));
    ASSERT_GE(rect, 0);
    EXPECT_NE(kRectangles.mask[rect] & (1u << 4), 0u) << kRectangles.mask[rect];
}
