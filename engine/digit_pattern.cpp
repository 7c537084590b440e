// The place search of one digit: a plain depth-first search that branches on the unit with
// fewest places left.

#include "engine/digit_pattern.h"

#include "engine/digit_bits.h"
#include "engine/sudoku_units.h"

namespace {

// Columns of the boxes of one band that `boxes` (three bits, one per stack) names.
unsigned ColumnsOfBoxes(unsigned boxes)
{
    return (boxes & 1u ? 0x7u : 0u) | (boxes & 2u ? 0x38u : 0u) | (boxes & 4u ? 0x1C0u : 0u);
}

} // namespace

bool PatternExists(const unsigned rows[9], uint32_t need, uint32_t open, int& budget)
{
    if (need == 0 || --budget < 0)
        return true;
    unsigned usable[9];
    for (int r = 0; r < 9; ++r)
        usable[r] = (open >> r & 1u) ? rows[r] & (open >> 9) & ColumnsOfBoxes(open >> (18 + r / 3 * 3) & 7u) : 0;
    int best = -1, fewest = 10;
    for (uint32_t left = need; left; left &= left - 1) {
        const int u = __builtin_ctz(left);
        int places = 0;
        if (u < 9) {
            places = CountBits(usable[u]);
        } else if (u < 18) {
            for (int r = 0; r < 9; ++r)
                places += usable[r] >> (u - 9) & 1u;
        } else {
            const int band = (u - 18) / 3, stack = (u - 18) % 3;
            for (int r = 3 * band; r < 3 * band + 3; ++r)
                places += CountBits(usable[r] & (0x7u << (3 * stack)));
        }
        if (places < fewest) {
            fewest = places;
            best = u;
        }
    }
    for (int k = 0; k < 9; ++k) {
        const int cell = Units().cells[best][k];
        const int r = cell / 9, c = cell % 9;
        if (!(usable[r] >> c & 1u))
            continue;
        const uint32_t taken = 1u << r | 1u << (9 + c) | 1u << (18 + r / 3 * 3 + c / 3);
        if (PatternExists(rows, need & ~taken, open & ~taken, budget))
            return true;
    }
    return false;
}

