#include "engine/exact_search.h"

#include "engine/cell_grid.h"
#include "engine/smallest_completion.h"

bool FindSmallestCompletion(int board[9][9], int start)
{
    if (start < 0)
        start = 0;
    if (start > 81)
        start = 81;
    CCellGrid grid;
    if (!grid.Load(board, start))
        return false;
    return FindSmallestCompletionIn(grid, board, start);
}
