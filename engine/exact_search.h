#pragma once

// Exact search on a board of 81 values (0 empty, 1..9 digits), row by row.
// Fills the empty cells with index >= start with the completion that is smallest in row-major
// reading order, where every written digit conflicts with no digit on the board, and returns
// true; or returns false and leaves the board unchanged when there is no such completion.
// Cells before `start` are never written, empty ones included. This is exactly the outcome of
// the plain row-major backtracking search started at `start`.
bool FindSmallestCompletion(int board[9][9], int start);
