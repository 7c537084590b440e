#pragma once
// Where an arrow key moves the focus in the 9 x 9 grid.

#include "ui/cell_key.h"

// The index (row * 9 + column) of the cell that the key moves the focus to, wrapping within
// the same row or column at the edges; -1 for any other key, and for a report whose row or
// column lies outside 0..8 (no cell sends one, and it must never yield an index off the grid).
int NavigationTarget(const CELLKEYINFO& info);
