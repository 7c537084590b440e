#pragma once

// Clause learning over one yes/no question per open cell and candidate digit, which the band grid
// asks, within a few hundred conflicts, about what it gives up on a standard board, before the
// cell grid. The band grid's count gets lost in a subtree that fewest candidates keeps entering;
// the cell grid's counts learn only which units are hard, and its descent asks question after
// question, each from nothing. Here every contradiction found becomes a clause that stays for all
// the questions of one board, and on a standard board every unit holds every digit, so each gets
// a clause per digit. It has no matchings, though: some contradictions that the cell grid sees at
// once take it a proof of thousands of conflicts, on sparse boards and far more on boards with
// holes or repeats, so it gets a short budget, and boards that are not standard stay with the
// cell grid.

#include "engine/smallest_completion.h"

// Whether the empty cells from `start` on have any completion: kFound, kNone, or kGaveUp after
// `conflicts` conflicts. `start` is clamped to 0-81.
SearchOutcome HasCompletionByClauses(const int board[9][9], int start, long conflicts);

// The smallest completion in row-major order of the empty cells from `start` on, as
// FindSmallestCompletion defines it, for any board: written into the board and true, or false
// with the board unchanged. `start` is clamped to 0-81. For tests and benchmarks.
bool FindSmallestByClauses(int board[9][9], int start);

// A descent of another grid carried on from where it stopped (`stop`, see DescentStop): the open
// cells before stop.cell keep stop.solution's digits, and the rest of the board gets the smallest
// completion under them, written into the board, and true. False when `conflicts` ran out first,
// with the board unchanged and `stop` moved on to where this descent stopped.
bool FinishDescentByClauses(int board[9][9], int start, DescentStop& stop, long conflicts);
