#pragma once

// The backstop for the boards where the cell grid's searches get lost: clause learning over one
// yes/no question per open cell and candidate digit. The cell grid's counts learn only which
// units are hard, and a descent asks it dozens of questions, each from nothing; here every
// contradiction found becomes a clause that stays for all the questions of one board, so a
// descent on a board with many repeated digits stops paying for the same dead end again.

#include "engine/smallest_completion.h"

// The smallest completion in row-major order of the empty cells from `start` on, as
// FindSmallestCompletion defines it: written into the board and true, or false with the board
// unchanged. `start` is clamped to 0-81.
bool FindSmallestByClauses(int board[9][9], int start);

// A descent of another grid carried on from where it stopped (`stop`, see DescentStop): the open
// cells before stop.cell keep stop.solution's digits, and the rest of the board gets the smallest
// completion under them, written into the board.
void FinishDescentByClauses(int board[9][9], int start, const DescentStop& stop);
