#pragma once

// The idea of the exact search: the smallest completion in row-major order from two questions an
// ordinary solver answers fast, "how many completions, up to two?" and "is there any?". Both
// grids (BandGrid, CellGrid) offer what it asks of them: Candidates, Place, Eliminate, Assume,
// Propagate, CountSolutions and FindFirstInOrder.

#include "engine/search_limits.h"
#include "engine/search_outcome.h"

#include <algorithm>

// How far each search of FindSmallestCompletionIn may go, in the units of the grid's own
// searches (search_limits.h): in row-major order on the whole board and on each trial of the
// descent, and the count to two and each trial's count. A trial takes up to `trialRounds` rounds
// of its two searches, each round with larger budgets than the one before.
struct SearchBudget
{
    long whole = kBandInOrderBranches;
    long trial = kBandTrialInOrderBranches;
    long count = kUnlimited;
    long trialCount = kUnlimited;
    int trialRounds = 1;
    // Whether a trial of the descent asks about every digit of a cell below the known
    // completion's at once, or about the smallest alone.
    bool smallerTogether = false;
    // The round the descent's first trial starts at: a descent carried on where it gave up skips
    // the rounds that the same trial already ran.
    int firstTrialRound = 0;
};

// The budget of a later round: doubled once per round, kUnlimited once it would pass half of it.
inline long Doubled(long budget, int round)
{
    for (; round > 0 && budget <= kUnlimited / 2; --round)
        budget *= 2;
    return round > 0 ? kUnlimited : budget;
}

// Writes a completion's values into the empty cells from `start` on.
inline void FillEmptyCells(int board[9][9], const int solution[81], int start)
{
    for (int r = 0, cell = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c, ++cell)
            if (board[r][c] == 0 && cell >= start)
                board[r][c] = solution[cell];
}

// Where a descent stopped when a trial's count gave up: `solution` is a completion, and every open
// cell before `cell` holds its digit of the smallest one there, so a descent from `cell` with that
// solution on any grid of the board finishes the question. `cell` is -1 when no descent stopped.
struct DescentStop
{
    int cell = -1;
    int solution[81];
};

// The board as a descent that stopped left it: the open cells before stop.cell take the digits
// it settled, as givens, so that a descent on another grid carries on from stop.cell.
inline void SettledBoard(const int board[9][9], int start, const DescentStop& stop, int settled[9][9])
{
    for (int cell = 0; cell < 81; ++cell) {
        const int v = board[cell / 9][cell % 9];
        const bool decided = v == 0 && cell >= start && cell < stop.cell;
        settled[cell / 9][cell % 9] = decided ? stop.solution[cell] : v;
    }
}

// Takes `digits` (bit d - 1 for digit d) out of an open cell's candidates.
template <class TGrid>
void StrikeAll(TGrid& grid, int cell, unsigned digits)
{
    for (; digits; digits &= digits - 1)
        grid.Eliminate(cell, __builtin_ctz(digits) + 1);
}

// With `solution` one of several completions: walk the open cells in row-major order and ask of
// each whether a completion has a smaller digit there than the solution's, in trials of the
// smallest such candidate alone, or of all of them at once (`budget.smallerTogether`). None: the
// trial's digits are struck. One: it becomes the solution, and the cell is asked again below its
// new digit. When no smaller digit is left, the cell keeps the solution's. Each trial is searched
// in row-major order, whose first completion is then the answer, as the cell's digit is smaller
// there than in any completion outside the trial, and counted to one, in turns: on some trials
// one search answers at once where the other takes thousands of times as long, and which one
// cannot be told beforehand. kFound with the smallest completion in `solution`, or kGaveUp when
// a trial's last round gave up, with where it stopped in `stop`.
template <class TGrid>
SearchOutcome Descend(TGrid& root, int start, const SearchBudget& budget, int solution[81],
                      DescentStop& stop)
{
    // The digits assumed since the last propagation may still rule smaller ones out.
    bool settled = true;
    int firstRound = std::min(budget.firstTrialRound, budget.trialRounds - 1);
    for (int cell = start; cell < 81; ++cell) {
        // Givens and decided cells have no candidates.
        unsigned cand = root.Candidates(cell);
        if (!cand)
            continue;
        unsigned smaller = (1u << (solution[cell] - 1)) - 1;
        if (!settled && (cand & smaller)) {
            root.Propagate();
            settled = true;
            cand = root.Candidates(cell);
        }
        while (cand & smaller) {
            // The digits this trial asks about: the smallest candidate alone, or every one below
            // the solution's, where a completion of the trial beats the solution and one proof
            // that there is none strikes them all.
            const unsigned asked = budget.smallerTogether ? cand & smaller : cand & (0u - cand);
            TGrid trial = root;
            int other[81];
            bool open = true;
            if ((asked & (asked - 1)) == 0)
                open = trial.Place(cell, __builtin_ctz(asked) + 1);
            for (unsigned rest = cand & ~asked; rest && open && (asked & (asked - 1)); rest &= rest - 1)
                open = trial.Eliminate(cell, __builtin_ctz(rest) + 1);
            SearchOutcome first = SearchOutcome::kNone;
            int found = 0;
            // A failed digit of the search in row-major order costs a dive of tens of placements, a
            // node of the count one: the former's budget grows four times a round, the latter's
            // two, so that from the third round on each takes about as long.
            for (int round = firstRound; open && round < budget.trialRounds; ++round) {
                first = trial.FindFirstInOrder(Doubled(budget.trial, 2 * round), other);
                if (first != SearchOutcome::kGaveUp)
                    break;
                found = trial.CountSolutions(1, Doubled(budget.trialCount, round), other);
                if (found != kCountGaveUp)
                    break;
            }
            firstRound = 0;
            if (first == SearchOutcome::kFound) {
                for (int i = 0; i < 81; ++i)
                    solution[i] = other[i];
                return SearchOutcome::kFound;
            }
            if (first == SearchOutcome::kGaveUp && found == kCountGaveUp) {
                stop.cell = cell;
                for (int i = 0; i < 81; ++i)
                    stop.solution[i] = solution[i];
                return SearchOutcome::kGaveUp;
            }
            if (first == SearchOutcome::kNone || found == 0) {
                StrikeAll(root, cell, asked);
            } else {
                // A digit smaller than the solution's: the cell is asked again below it.
                root = trial;
                for (int i = 0; i < 81; ++i)
                    solution[i] = other[i];
                smaller = (1u << (solution[cell] - 1)) - 1;
            }
            cand = root.Candidates(cell);
        }
        if (root.Candidates(cell)) {
            root.Assume(cell, solution[cell]);
            settled = false;
        }
    }
    return SearchOutcome::kFound;
}

// The smallest completion of the loaded grid, written into the board's empty cells from `start`
// on when kFound; the board is unchanged otherwise. Three searches, each only when the one before
// gave up or left the question open:
//   1. in row-major order within `budget.whole`: its first completion is the smallest, so it needs
//      no proof that there is no second, but a wrong early digit can cost it a whole subtree;
//   2. the count to two, most constrained first: none, or one, which is then the smallest;
//   3. with several, the descent.
// When the descent gave up, `stop` (if given) says where; when the count did, stop->cell is -1.
template <class TGrid>
SearchOutcome FindSmallestCompletionIn(TGrid& root, int board[9][9], int start,
                                       const SearchBudget& budget = {},
                                       DescentStop* stop = nullptr)
{
    DescentStop unused;
    int solution[81];
    SearchOutcome outcome = root.FindFirstInOrder(budget.whole, solution);
    if (outcome == SearchOutcome::kGaveUp) {
        const int count = root.CountSolutions(2, budget.count, solution);
        if (count == kCountGaveUp)
            return SearchOutcome::kGaveUp;
        if (count == 0)
            return SearchOutcome::kNone;
        outcome = count == 1 ? SearchOutcome::kFound
                             : Descend(root, start, budget, solution, stop ? *stop : unused);
    }
    if (outcome == SearchOutcome::kFound)
        FillEmptyCells(board, solution, start);
    return outcome;
}
