#pragma once

// The smallest completion in row-major order, found with any exact search over a grid type that
// can load a board, place and rule out digits with propagation, and count solutions.
// A board with one completion needs one search that also proves there is no second; only boards
// with several completions walk the cells in row-major order, trying each smaller digit than the
// best known completion has there and keeping it when a search finds a completion with it.
template <class TGrid>
bool FindSmallestCompletionIn(TGrid& root, int board[9][9], int start)
{
    int solution[81];
    const int count = root.CountSolutions(2, solution);
    if (count == 0)
        return false;
    for (int cell = start; count > 1 && cell < 81; ++cell) {
        if (board[cell / 9][cell % 9] != 0 || root.Value(cell) != 0)
            continue;
        for (unsigned cand = root.Candidates(cell); cand; cand &= cand - 1) {
            const int digit = __builtin_ctz(cand) + 1;
            if (digit == solution[cell]) {
                root.Place(cell, digit);
                break;
            }
            TGrid trial = root;
            int other[81];
            if (trial.Place(cell, digit) && trial.CountSolutions(1, other) > 0) {
                root = trial;
                for (int i = 0; i < 81; ++i)
                    solution[i] = other[i];
                break;
            }
            root.Eliminate(cell, digit);
        }
    }
    for (int r = 0, cell = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c, ++cell)
            if (board[r][c] == 0 && cell >= start)
                board[r][c] = solution[cell];
    return true;
}
