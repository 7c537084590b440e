// The plan of the exact search: which grid answers a board, and the searches each runs, in the
// order they run, with their limits (search_limits.h). SolveFrom (solver.cpp) calls
// FindSmallestCompletion once its literal search ran out of placements; the batch solver calls
// SolveWholeBoard. docs/search.md draws the same plan with the share of boards at each step.
//
//   FindSmallestCompletion(board, start)
//     IsStandardBoard?  no:  SolveOnCellGrid, a trial for all of a cell's smaller digits at once
//                       yes: BandGrid::Load refutes -> no completion
//                            else SolveOnBandGrid
//   SolveWholeBoard(board)
//     BandGrid::LoadGivens finds a repeat -> inconsistent
//     BandGrid::Propagate refutes -> no completion
//     else SolveOnBandGrid
//   SolveOnBandGrid: FindSmallestCompletionIn(BandGrid, kBandBudget); the count to two gave up ->
//                    HasCompletionByClauses, then SolveOnCellGrid, from the board as it was; a
//                    trial's count of the descent gave up -> FinishDescentByClauses, the descent
//                    carried on where it stopped (clause_search.h), which never gives up
//   SolveOnCellGrid: CellGrid::Load refutes -> no completion
//                    else FindSmallestCompletionIn(CellGrid, kCellBudget), which never gives up
//   FindSmallestCompletionIn (smallest_completion.h): FindFirstInOrder; when it gives up,
//                    CountSolutions to two; with several, Descend

#include "engine/exact_search.h"

#include "engine/band_grid.h"
#include "engine/cell_grid.h"
#include "engine/clause_search.h"
#include "engine/search_limits.h"
#include "engine/smallest_completion.h"

#include <algorithm>

namespace {

constexpr SearchBudget kBandBudget{kBandInOrderBranches, kBandTrialInOrderBranches,
                                   kBandCountBranches, kBandTrialCountBranches};
// The cell grid is the last resort: its counts run until they finish, a trial's in rounds that
// never end, each round's count one run of the count's sequence.
constexpr SearchBudget kCellBudget{kCellInOrderFailures, kCellTrialInOrderFailures, kUnlimited,
                                   kCellFirstRunNodes, kCellTrialRounds};
// On a board with holes or repeated digits its trials ask about all the smaller digits of a cell
// at once: there a proof that none of them fits costs about what one digit's does. On the
// standard boards that the band grid hands over, each digit alone is the quicker question.
constexpr SearchBudget kIrregularBudget{kCellInOrderFailures, kCellTrialInOrderFailures, kUnlimited,
                                        kCellFirstRunNodes, kCellTrialRounds, true};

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

// Any board the solver may be handed; the final backstop for the boards that are not standard.
bool SolveOnCellGrid(int board[9][9], int start, const SearchBudget& budget = kCellBudget)
{
    ConflictWeights weights;
    CellGrid grid;
    return grid.Load(board, start, weights) &&
           FindSmallestCompletionIn(grid, board, start, budget) == SearchOutcome::kFound;
}

// The descent of another grid that gave up, carried on from where it stopped: the cells it settled
// become givens and its completion the known one, so none of its work is asked again.
bool FinishDescentOnCellGrid(int board[9][9], int start, const DescentStop& stop)
{
    int settled[9][9];
    SettledBoard(board, start, stop, settled);
    ConflictWeights weights;
    CellGrid grid;
    DescentStop unused;
    // The known completion completes these givens, so propagation finds no contradiction, and the
    // cell grid's descent never gives up.
    grid.Load(settled, start, weights);
    int solution[81];
    std::copy(stop.solution, stop.solution + 81, solution);
    Descend(grid, stop.cell, kCellBudget, solution, unused);
    FillEmptyCells(board, solution, start);
    return true;
}

// A standard board, loaded and propagated.
bool SolveOnBandGrid(BandGrid& grid, int board[9][9], int start)
{
    DescentStop stop;
    const SearchOutcome outcome = FindSmallestCompletionIn(grid, board, start, kBandBudget, &stop);
    if (outcome == SearchOutcome::kGaveUp) {
        if (stop.cell >= 0)
            return FinishDescentByClauses(board, start, stop, kClauseDescentConflicts) ||
                   FinishDescentOnCellGrid(board, start, stop);
        // Where the count got lost, a board without completion is often the clause search's
        // quickest question; the smallest of several completions is the cell grid's.
        return HasCompletionByClauses(board, start, kClauseLookConflicts) !=
                   SearchOutcome::kNone &&
               SolveOnCellGrid(board, start);
    }
    return outcome == SearchOutcome::kFound;
}

} // namespace

bool FindSmallestCompletion(int board[9][9], int start)
{
    // Every cell is open from a start before the first.
    start = start < 0 ? 0 : start;
    if (!IsStandardBoard(board, start))
        return SolveOnCellGrid(board, start, kIrregularBudget);
    BandGrid grid;
    return grid.Load(board) && SolveOnBandGrid(grid, board, start);
}

SolveResult SolveWholeBoard(int board[9][9])
{
    BandGrid grid;
    if (!grid.LoadGivens(board))
        return SolveResult::kInconsistent;
    return grid.Propagate() && SolveOnBandGrid(grid, board, 0) ? SolveResult::kSolved
                                                                : SolveResult::kNoSolution;
}
