#include "engine/exact_search.h"

#include "engine/band_grid.h"
#include "engine/cell_grid.h"
#include "engine/smallest_completion.h"

namespace {

// Every empty cell open and no digit repeated in a unit: each unit must then hold every digit,
// which the fast representation relies on. Written without branches on the cell values, which a
// board's givens make unpredictable.
bool IsStandardBoard(const int board[9][9], int start)
{
    unsigned rows[9] = {}, columns[9] = {}, boxes[9] = {};
    unsigned bad = 0;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const unsigned v = static_cast<unsigned>(board[r][c]);
            bad |= static_cast<unsigned>(v > 9) | (static_cast<unsigned>(v == 0) &
                                                   static_cast<unsigned>(9 * r + c < start));
            const unsigned bit = (1u << (v & 15)) >> 1;
            unsigned& box = boxes[(r / 3) * 3 + c / 3];
            bad |= (rows[r] | columns[c] | box) & bit;
            rows[r] |= bit;
            columns[c] |= bit;
            box |= bit;
        }
    }
    return bad == 0;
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

SolveResult SolveWholeBoard(int board[9][9])
{
    CBandGrid grid;
    if (!grid.LoadGivens(board))
        return SolveResult::kInconsistent;
    return grid.Propagate() && FindSmallestCompletionIn(grid, board, 0) ? SolveResult::kSolved
                                                                         : SolveResult::kNoSolution;
}
