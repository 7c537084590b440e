// The table of units and peers, built at compile time.

#include "engine/sudoku_units.h"

namespace {

// Built at compile time: no start-up work and no guarded local static.
constexpr SudokuUnits BuildUnits()
{
    SudokuUnits u{};
    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9;
        const int c = cell % 9;
        const int b = (r / 3) * 3 + c / 3;
        const int k = (r % 3) * 3 + c % 3;
        u.cells[r][c] = cell;
        u.cells[9 + c][r] = cell;
        u.cells[18 + b][k] = cell;
        u.unitsOf[cell][0] = r;
        u.unitsOf[cell][1] = 9 + c;
        u.unitsOf[cell][2] = 18 + b;
    }
    for (int cell = 0; cell < 81; ++cell) {
        int n = 0;
        for (int other = 0; other < 81; ++other) {
            if (other == cell)
                continue;
            const bool sameRow = other / 9 == cell / 9;
            const bool sameColumn = other % 9 == cell % 9;
            const bool sameBox = u.unitsOf[other][2] == u.unitsOf[cell][2];
            if (sameRow || sameColumn || sameBox)
                u.peers[cell][n++] = other;
        }
    }
    return u;
}

constexpr SudokuUnits kUnits = BuildUnits();

} // namespace

const SudokuUnits& Units()
{
    return kUnits;
}
