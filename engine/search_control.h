#pragma once

// Observation and tuning of the bounded row-major search, for tests and the benchmark.
// The window and the batch solver never touch these.

#include "engine/search_limits.h"

// Placements the row-major search may make in one top-level SolveFrom call before it unwinds
// and the exact search finishes the call; kDefaultPlacementBudget unless a test or the benchmark
// sets another.
extern long g_nPlacementBudget;

// What the last top-level SolveFrom call did; reset at the start of each one.
struct SearchStats
{
    long nPlacements;     // digits written by the row-major search, taken back ones included
    long nPlacementTests; // calls of CanPlace
    int nDeepestLevel;    // most nested SolveFrom calls at one time
    bool bHandedOver;     // the budget ran out and the exact search decided the outcome
};
extern SearchStats g_searchStats;

// The row-major search alone from cell n with at most nBudget placements. Returns false when the
// budget ran out; the board is then as before the call and g_bSolved untouched.
bool SearchRowMajor(int n, long nBudget);
