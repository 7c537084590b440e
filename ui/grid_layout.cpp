/*
 * Computes cell squares from row and column.
 */
#include "ui/grid_layout.h"

CRect CellRect(int row, int col)
{
    // Cells abut: column 0 ends at 31, where column 1 starts.
    return CRect(6 + 25 * col, 6 + 25 * row, 31 + 25 * col, 31 + 25 * row);
}
