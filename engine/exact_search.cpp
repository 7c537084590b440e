// The plan of the exact search: which grid answers a board, and the searches each runs, in the
// order they run, with their limits (search_limits.h). SolveFrom (solver.cpp) calls
// FindSmallestCompletion once its literal search ran out of placements; the batch solver calls
// SolveWholeBoard. docs/search.md draws the same plan with the share of boards at each step.
//
//   FindSmallestCompletion(board, start)
//     IsStandardBoard?  no:  SolveIrregularBoard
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
//   SolveIrregularBoard: CellGrid::Load refutes -> no completion; its dive in row-major order
//                    finishes -> the answer; else rounds of ClauseDescent::Continue, then
//                    FindSmallestCompletionIn(CellGrid) or the descent carried on on a cell grid,
//                    each with a budget doubled every round (a trial for all of a cell's smaller
//                    digits at once), until one answers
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
// standard boards that the band grid hands over, each digit alone is the quicker question. There
// it takes turns with the clause search, which sets its count's nodes and its trials' rounds.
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

// A standard board that the band grid gave up and the clause search did not refute.
bool SolveOnCellGrid(int board[9][9], int start)
{
    ConflictWeights weights;
    CellGrid grid;
    return grid.Load(board, start, weights) &&
           FindSmallestCompletionIn(grid, board, start, kCellBudget) == SearchOutcome::kFound;
}

// The descent of another grid that gave up, carried on from where it stopped: the cells it settled
// become givens and its completion the known one, so none of its work is asked again. kFound with
// the answer written into the board, or kGaveUp when a trial's last round gave up, with `stop`
// moved on to where this descent stopped. The known completion completes these givens, so
// propagation finds no contradiction.
SearchOutcome FinishDescentOnCellGrid(int board[9][9], int start, DescentStop& stop,
                                      const SearchBudget& budget, ConflictWeights& weights)
{
    int settled[9][9];
    SettledBoard(board, start, stop, settled);
    CellGrid grid;
    grid.Load(settled, start, weights);
    int solution[81];
    std::copy(stop.solution, stop.solution + 81, solution);
    const SearchOutcome outcome = Descend(grid, stop.cell, budget, solution, stop);
    if (outcome == SearchOutcome::kFound)
        FillEmptyCells(board, solution, start);
    return outcome;
}

// A board with holes or repeated digits: its units need not hold every digit. The cell grid's
// propagation refutes many such boards outright, and its dive in row-major order answers most of
// the others. For the rest the clause search and the cell grid take turns, each carrying on a
// descent from where the other stopped, their budgets doubled each round, the clause search
// keeping what it learned and the cell grid its count's runs and conflicts: proofs that some cells
// of a unit run short of digits take the clause search's counting clauses far fewer steps than
// the cell grid's branching, while on some boards the matchings see at once what takes the
// clause search thousands of conflicts, and which one a board needs cannot be told beforehand.
bool SolveIrregularBoard(int board[9][9], int start)
{
    ConflictWeights weights;
    CellGrid grid;
    if (!grid.Load(board, start, weights))
        return false;
    DescentStop stop;
    if (grid.FindFirstInOrder(kCellInOrderFailures, stop.solution) == SearchOutcome::kFound) {
        FillEmptyCells(board, stop.solution, start);
        return true;
    }
    ClauseDescent byClauses(board, start);
    // Where the cell grid's last descent gave up, if it did.
    int cellsStopped = -1;
    // Each turn's budget is set in units that cost about the same time all along: nodes of the
    // cell grid, steps of the clause search's propagation (its conflicts grow dearer as it learns).
    for (int round = 0;; ++round) {
        SearchOutcome outcome =
            byClauses.Continue(stop, kUnlimited, Doubled(kIrregularClauseSteps, round));
        if (outcome == SearchOutcome::kFound)
            FillEmptyCells(board, stop.solution, start);
        if (outcome != SearchOutcome::kGaveUp)
            return outcome == SearchOutcome::kFound;
        SearchBudget budget = kIrregularBudget;
        budget.count = Doubled(kIrregularCellNodes, round);
        budget.trialRounds = round + 1;
        // Where the clause search moved no further, the cell grid's trial there carries on.
        budget.firstTrialRound = stop.cell >= 0 && stop.cell == cellsStopped ? round : 0;
        outcome = stop.cell < 0 ? FindSmallestCompletionIn(grid, board, start, budget, &stop)
                                : FinishDescentOnCellGrid(board, start, stop, budget, weights);
        cellsStopped = stop.cell;
        if (outcome != SearchOutcome::kGaveUp)
            return outcome == SearchOutcome::kFound;
    }
}

// A standard board, loaded and propagated.
bool SolveOnBandGrid(BandGrid& grid, int board[9][9], int start)
{
    DescentStop stop;
    const SearchOutcome outcome = FindSmallestCompletionIn(grid, board, start, kBandBudget, &stop);
    if (outcome == SearchOutcome::kGaveUp) {
        if (stop.cell >= 0) {
            // The cell grid's descent never gives up.
            ConflictWeights weights;
            return FinishDescentByClauses(board, start, stop, kClauseDescentConflicts) ||
                   FinishDescentOnCellGrid(board, start, stop, kCellBudget, weights) ==
                       SearchOutcome::kFound;
        }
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
        return SolveIrregularBoard(board, start);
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
