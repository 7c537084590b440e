#include "engine/exact_search.h"

#include "engine/band_grid.h"
#include "engine/cell_grid.h"
#include "engine/smallest_completion.h"

#include <initializer_list>

namespace {

// Every empty cell open and no digit repeated in a unit: each unit must then hold every digit,
// which the fast representation relies on.
bool IsStandardBoard(const int board[9][9], int start)
{
    unsigned seen[27] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int v = board[cell / 9][cell % 9];
        if (v == 0) {
            if (cell < start)
                return false;
            continue;
        }
        if (v < 1 || v > 9)
            return false;
        const unsigned bit = 1u << (v - 1);
        const int r = cell / 9, c = cell % 9;
        for (const int u : {r, 9 + c, 18 + (r / 3) * 3 + c / 3}) {
            if (seen[u] & bit)
                return false;
            seen[u] |= bit;
        }
    }
    return true;
}

} // namespace

bool FindSmallestCompletion(int board[9][9], int start)
{
    if (start < 0)
        start = 0;
    if (start > 81)
        start = 81;
    if (IsStandardBoard(board, start)) {
        CBandGrid grid;
        return grid.Load(board) && FindSmallestCompletionIn(grid, board, start);
    }
    CCellGrid grid;
    return grid.Load(board, start) && FindSmallestCompletionIn(grid, board, start);
}
