#pragma once

#include "engine/search_limits.h"

#include <type_traits>
#include <utility>

// Writes a completion's values into the empty cells from `start` on.
inline void FillEmptyCells(int board[9][9], const int solution[81], int start)
{
    for (int r = 0, cell = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c, ++cell)
            if (board[r][c] == 0 && cell >= start)
                board[r][c] = solution[cell];
}

// A grid with FindFirstInOrder(budget, solution) can also search by branching on its first open
// cell, and takes a known completion's digit without propagating it: Assume(cell, digit), then
// Propagate() before its candidates are read.
template <class TGrid, class = void>
constexpr bool kSearchesInOrder = false;
template <class TGrid>
constexpr bool kSearchesInOrder<
    TGrid, std::void_t<decltype(std::declval<const TGrid&>().FindFirstInOrder(0L, nullptr))>> = true;

// A grid with LimitCount(nodes) has counts that give up after that many branches.
template <class TGrid, class = void>
constexpr bool kLimitsCounts = false;
template <class TGrid>
constexpr bool kLimitsCounts<TGrid, std::void_t<decltype(std::declval<TGrid&>().LimitCount(0L))>> = true;

// Branches the search in row-major order may take before the count and the descent take over:
// on the whole board, and on a board with one more digit placed during the descent. Where the
// grid's counts can give up, `trialCount`, when set, is how many branches a count of a trial may
// take instead of the grid's own limit.
struct SearchBudget
{
    long whole = kBandInOrderBranches;
    long trial = kBandTrialInOrderBranches;
    long trialCount = kUnlimited;
};

// The smallest completion in row-major order, found with any exact search over a grid type that
// can load a board, place and rule out digits with propagation, and count solutions.
// A board with one completion needs one search that also proves there is no second; only boards
// with several completions walk the cells in row-major order, trying each smaller digit than the
// best known completion has there and keeping it when a search finds a completion with it.
// Where the grid can search in row-major order, that search, whose first completion is the
// smallest, goes first, within a budget: it needs no proof that there is no second completion,
// but a wrong early digit can cost it a whole subtree, which the count's most-constrained-first
// search refutes far sooner.
// Returns 1 with the completion written, 0 when there is none, -1 when a count of the grid gave
// up; the board is unchanged but for 1.
template <class TGrid>
int FindSmallestCompletionIn(TGrid& root, int board[9][9], int start, SearchBudget budget = {})
{
    int solution[81];
    if constexpr (kSearchesInOrder<TGrid>) {
        const int first = root.FindFirstInOrder(budget.whole, solution);
        if (first >= 0) {
            if (first > 0)
                FillEmptyCells(board, solution, start);
            return first;
        }
    }
    const int count = root.CountSolutions(2, solution);
    if (count <= 0)
        return count;
    if constexpr (kLimitsCounts<TGrid>) {
        if (budget.trialCount != kUnlimited)
            root.LimitCount(budget.trialCount);
    }
    bool settled = true;
    for (int cell = start; count > 1 && cell < 81; ++cell) {
        // Givens and decided cells have no candidates.
        unsigned cand = root.Candidates(cell);
        if (!cand)
            continue;
        const unsigned smaller = (1u << (solution[cell] - 1)) - 1;
        if constexpr (kSearchesInOrder<TGrid>) {
            // The digits assumed since the last propagation may still rule the smaller ones out.
            if (!settled && (cand & smaller)) {
                root.Propagate();
                settled = true;
                cand = root.Candidates(cell);
            }
        }
        for (; cand & smaller; cand &= cand - 1) {
            const int digit = __builtin_ctz(cand) + 1;
            TGrid trial = root;
            int other[81];
            if (!trial.Place(cell, digit)) {
                root.Eliminate(cell, digit);
                continue;
            }
            if constexpr (kSearchesInOrder<TGrid>) {
                // Every smaller digit here has failed, so the smallest completion with this one
                // is the answer.
                const int first = trial.FindFirstInOrder(budget.trial, other);
                if (first > 0) {
                    FillEmptyCells(board, other, start);
                    return 1;
                }
                if (first == 0) {
                    root.Eliminate(cell, digit);
                    continue;
                }
            }
            const int found = trial.CountSolutions(1, other);
            if (found < 0)
                return -1;
            if (found > 0) {
                root = trial;
                for (int i = 0; i < 81; ++i)
                    solution[i] = other[i];
                break;
            }
            root.Eliminate(cell, digit);
        }
        if (!(cand & smaller)) {
            if constexpr (kSearchesInOrder<TGrid>) {
                root.Assume(cell, solution[cell]);
                settled = false;
            } else {
                root.Place(cell, solution[cell]);
            }
        }
    }
    FillEmptyCells(board, solution, start);
    return 1;
}
