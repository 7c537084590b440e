#include "engine/exact_search.h"

#include "engine/band_grid.h"
#include "engine/cell_grid.h"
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

// A count on the band grid that takes more branches than this hands the whole question to the
// cell grid, whose branching follows the conflicts: a board without solution whose contradiction
// the band grid's fewest-candidates branching keeps missing took it 10,000 branches and 6 ms,
// the cell grid 31. No board of the public lists needs more than 1,700; every branch spent
// before giving up is lost, so the limit stays close above that.
constexpr long kBandCountNodes = 2048;
// A board with several completions asks the band grid a feasibility question per trial of the
// descent; on sparse boards such a count can take a thousand branches where the cell grid needs a
// few dozen. So a trial's count gives up sooner, and the cell grid answers the whole question.
// On the public lists with givens taken away, no trial's count comes near this; at 256, random
// consistent boards whose trials the cell grid answers slowly turned up at 3-20 ms.
constexpr long kBandTrialCountNodes = 512;

// No row-major search of the whole board: its dead ends would teach the conflict weights the
// wrong places. In a trial it usually runs straight to the answer, or after a few dead ends that
// propagation finds at once; three hundred say it will not. With ten, sparse boards with holes
// asked one feasibility question after another, each improving the known completion by one cell;
// with a hundred, a few sparse boards still took two or three times as long as with more.
bool FindSmallestCompletionByCells(int board[9][9], int start)
{
    ConflictWeights weights;
    CellGrid grid;
    return grid.Load(board, start, weights) &&
           FindSmallestCompletionIn(grid, board, start, SearchBudget{0, 300}) > 0;
}

// The band grid's answer, or the cell grid's where a count of the band grid gave up.
bool FindSmallestCompletionByBands(BandGrid& grid, int board[9][9], int start)
{
    grid.LimitCount(kBandCountNodes);
    SearchBudget budget;
    budget.trialCount = kBandTrialCountNodes;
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
