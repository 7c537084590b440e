#pragma once

// The engine's interface to the Solve command: the board, the consistency check, the placement
// test and the search, with the names the program has always called them by.

// The process-wide board, row by row: 0 is an empty cell, 1..9 a digit.
extern int g_nBoard[9][9];
// Set by SolveFrom when its scan passes the last cell; cleared by the caller before a search.
extern bool g_bSolved;

bool IsBoardConsistent();
bool CanPlace(int n, int v);
void SolveFrom(int n);
