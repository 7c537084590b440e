// SolveFrom, the Solve command's search: the literal row-major backtracking search within a
// budget of placements, and the exact search (exact_search.cpp) where the budget runs out.

#include "engine/board.h"
#include "engine/exact_search.h"
#include "engine/search_control.h"

long g_nPlacementBudget = kDefaultPlacementBudget;
SearchStats g_searchStats;

namespace {

int s_nLevel;               // nested SolveFrom calls of the running search; 0 when none runs
long s_nPlacementsLeft;
bool s_bOutOfBudget;

} // namespace

bool CanPlace(int n, int v)
{
    ++g_searchStats.nPlacementTests;
    const int r = n / 9;
    const int c = n % 9;
    for (int i = 0; i < 9; ++i)
        if (g_nBoard[r][i] == v)
            return false;
    for (int i = 0; i < 9; ++i)
        if (g_nBoard[i][c] == v)
            return false;
    const int r0 = (r / 3) * 3;
    const int c0 = (c / 3) * 3;
    for (int rr = r0; rr < r0 + 3; ++rr)
        for (int cc = c0; cc < c0 + 3; ++cc)
            if (g_nBoard[rr][cc] == v)
                return false;
    return true;
}

bool SearchRowMajor(int n, long nBudget)
{
    g_searchStats = SearchStats{};
    s_nPlacementsLeft = nBudget;
    s_bOutOfBudget = false;
    s_nLevel = 1;
    SolveFrom(n);
    s_nLevel = 0;
    return !s_bOutOfBudget;
}

// Outside a search this is the Solve button's call: the row-major search runs within the
// budget, and when it runs out the exact search decides, leaving the same board and flag.
// Inside a search it is one level of the row-major recursion.
void SolveFrom(int n)
{
    if (s_nLevel == 0) {
        // A start before the first cell is the first cell, as in FindSmallestCompletion.
        n = n < 0 ? 0 : n;
        if (!SearchRowMajor(n, g_nPlacementBudget)) {
            g_searchStats.bHandedOver = true;
            if (FindSmallestCompletion(g_nBoard, n))
                g_bSolved = true;
        }
        return;
    }

    if (s_nLevel > g_searchStats.nDeepestLevel)
        g_searchStats.nDeepestLevel = s_nLevel;
    while (n <= 80 && g_nBoard[n / 9][n % 9] != 0)
        ++n;
    if (n > 80) {
        g_bSolved = true;
        return;
    }
    int& cell = g_nBoard[n / 9][n % 9];
    for (int v = 1; v <= 9; ++v) {
        if (!CanPlace(n, v))
            continue;
        if (s_nPlacementsLeft == 0) {
            s_bOutOfBudget = true;
            return;
        }
        --s_nPlacementsLeft;
        ++g_searchStats.nPlacements;
        cell = v;
        ++s_nLevel;
        SolveFrom(n + 1);
        --s_nLevel;
        if (g_bSolved)
            return;
        cell = 0;
        if (s_bOutOfBudget)
            return;
    }
}
