#include "engine/exact_search.h"

#include "engine/band_grid.h"
#include "engine/cell_grid.h"
#include "engine/search_limits.h"
#include "engine/smallest_completion.h"

namespace {

// Every empty cell open and no digit repeated in a unit: each unit must then hold every digit,
// which the fast representation relies on.
bool IsStandardBoard(const int board[9][9], int start)
{
    unsigned rows[9] = {}, columns[9] = {}, boxes[9] = {};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int v = board[r][c];
            if (v == 0) {
                if (9 * r + c < start)
                    return false;
                continue;
            }
            if (v < 1 || v > 9)
                return false;
            const unsigned bit = 1u << (v - 1);
            unsigned& box = boxes[(r / 3) * 3 + c / 3];
            if ((rows[r] | columns[c] | box) & bit)
                return false;
            rows[r] |= bit;
            columns[c] |= bit;
            box |= bit;
        }
    }
    return true;
}

// The cell grid's answer: a dive in row-major order that stops at its first dead end, then the
// count and the descent, whose trials run in row-major order first.
bool FindSmallestCompletionByCells(int board[9][9], int start)
{
    ConflictWeights weights;
    CellGrid grid;
    const SearchBudget budget{kCellInOrderFailures, kCellTrialInOrderFailures};
    return grid.Load(board, start, weights) &&
           FindSmallestCompletionIn(grid, board, start, budget) > 0;
}

// The band grid's answer, or the cell grid's where a count of the band grid gave up.
bool FindSmallestCompletionByBands(BandGrid& grid, int board[9][9], int start)
{
    grid.LimitCount(kBandCountBranches);
    SearchBudget budget;
    budget.trialCount = kBandTrialCountBranches;
    const int result = FindSmallestCompletionIn(grid, board, start, budget);
    return result < 0 ? FindSmallestCompletionByCells(board, start) : result > 0;
}

} // namespace

bool FindSmallestCompletion(int board[9][9], int start)
{
    if (start < 0)
        start = 0;
    if (start > 81)
        start = 81;
    if (IsStandardBoard(board, start)) {
        BandGrid grid;
        return grid.Load(board) && FindSmallestCompletionByBands(grid, board, start);
    }
    return FindSmallestCompletionByCells(board, start);
}

SolveResult SolveWholeBoard(int board[9][9])
{
    BandGrid grid;
    if (!grid.LoadGivens(board))
        return SolveResult::kInconsistent;
    return grid.Propagate() && FindSmallestCompletionByBands(grid, board, 0)
               ? SolveResult::kSolved
               : SolveResult::kNoSolution;
}
