#pragma once

// The engine's exact search, for the Solve command's bounded search and for the batch solver.

// Exact search on a board of 81 values (0 empty, 1..9 digits), row by row.
// Fills the empty cells with index >= start with the completion that is smallest in row-major
// reading order, where every written digit conflicts with no digit on the board, and returns
// true; or returns false and leaves the board unchanged when there is no such completion.
// Cells before `start` are never written, empty ones included; a negative start is 0. This is
// exactly the outcome of the plain row-major backtracking search started at `start`.
bool FindSmallestCompletion(int board[9][9], int start);

// The Solve command's outcome from the first cell, for a board of values 0..9, in one pass over
// its givens: kInconsistent where IsBoardConsistent() is false (a digit repeats in a row, a
// column or a box), else FindSmallestCompletion(board, 0) as kSolved or kNoSolution.
enum class SolveResult { kSolved, kNoSolution, kInconsistent };
SolveResult SolveWholeBoard(int board[9][9]);
