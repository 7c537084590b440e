#pragma once

// The stacks and bands of the cell grid, one digit at a time and all digits together: the
// partial permutations a digit can take across a stack's three columns and three boxes (or a
// band's rows and boxes), as tables built at compile time, and the count that the digits
// together fill exactly the open cells of every rectangle of lines and boxes.

#include <cstdint>

// One digit in one stack, seen by minicolumn (the three cells of a column in one box): bit
// 3 * box + line, with boxes and lines (the stack's columns) counted 0-2. The same holds for a
// band by minirow, with its rows as lines. The digit takes at most one place per line and per
// box there, so the minicolumns it takes form one of 34 partial permutations; these tables
// name sets of them as 34-bit masks.
constexpr int kPatternCount = 34;

struct LinePatterns
{
    uint16_t mask[kPatternCount];
    uint64_t within[512];       // patterns inside a set of minicolumns
    uint64_t covering[2][8];    // patterns that take every line, or box, of a 3-bit set
    uint64_t atLeast[512][3];   // patterns with more than k minicolumns in a set, k = 0, 1, 2
    uint64_t through[9];        // patterns that take a minicolumn
    constexpr LinePatterns() : mask(), within(), covering(), atLeast(), through()
    {
        int n = 0;
        for (unsigned m = 0; m < 512; ++m) {
            unsigned lines = 0, boxes = 0;
            bool ok = true;
            for (unsigned b = 0; b < 9; ++b) {
                if (!(m >> b & 1u))
                    continue;
                ok = ok && !(lines >> (b % 3) & 1u) && !(boxes >> (b / 3) & 1u);
                lines |= 1u << (b % 3);
                boxes |= 1u << (b / 3);
            }
            if (!ok)
                continue;
            const uint64_t bit = uint64_t{1} << n;
            mask[n++] = static_cast<uint16_t>(m);
            for (unsigned set = 0; set < 8; ++set) {
                if ((lines & set) == set)
                    covering[0][set] |= bit;
                if ((boxes & set) == set)
                    covering[1][set] |= bit;
            }
            for (unsigned b = 0; b < 9; ++b)
                if (m >> b & 1u)
                    through[b] |= bit;
        }
        for (unsigned set = 0; set < 512; ++set) {
            for (int i = 0; i < kPatternCount; ++i) {
                const uint64_t bit = uint64_t{1} << i;
                if ((mask[i] & ~set) == 0)
                    within[set] |= bit;
                int inside = 0;
                for (unsigned b = 0; b < 9; ++b)
                    inside += (mask[i] & set) >> b & 1u;
                for (int k = 0; k < inside; ++k)
                    atLeast[set][k] |= bit;
            }
        }
    }
};
extern const LinePatterns kLinePatterns;

// The sets of minicolumns whose open cells are counted: every choice of lines times every
// choice of boxes.
struct Rectangles
{
    uint16_t mask[49];
    constexpr Rectangles() : mask()
    {
        int n = 0;
        for (unsigned lines = 1; lines < 8; ++lines)
            for (unsigned boxes = 1; boxes < 8; ++boxes) {
                unsigned m = 0;
                for (unsigned b = 0; b < 9; ++b)
                    if ((lines >> (b % 3) & 1u) && (boxes >> (b / 3) & 1u))
                        m |= 1u << b;
                mask[n++] = static_cast<uint16_t>(m);
            }
    }
};
extern const Rectangles kRectangles;

// The digits of a stack or band must fill exactly the open cells of each rectangle of its
// lines and boxes, each digit between the fewest and the most minicolumns of it that its
// patterns take. All 49 rectangles are counted at once; where the open cells equal the sum of
// the most (or of the fewest), every digit keeps only the patterns that reach it, and the
// counts are taken again until nothing changes. False on a contradiction, with the digit left
// without patterns or the rectangle that cannot be filled.
bool FitRectangles(const int open[9], uint64_t valid[9], int& digit, int& rect);
