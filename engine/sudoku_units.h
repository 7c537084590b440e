#pragma once

// Which cells form each unit and which units hold each cell, shared by the grids.

// Rows are units 0-8, columns 9-17, boxes 18-26; cells are numbered row by row.
struct SudokuUnits
{
    int cells[27][9];
    int unitsOf[81][3];
    int peers[81][20];
};

const SudokuUnits& Units();
