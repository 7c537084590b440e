#include "engine/board.h"

bool CanPlace(int n, int v)
{
    const int r = n / 9;
    const int c = n % 9;
    for (int i = 0; i < 9; ++i)
        if (g_nBoard[r][i] == v)
            return false;
    for (int i = 0; i < 9; ++i)
        if (g_nBoard[i][c] == v)
            return false;
    const int r0 = (r / 3) * 3;
    const int c0 = (c / 3) * 3;
    for (int rr = r0; rr < r0 + 3; ++rr)
        for (int cc = c0; cc < c0 + 3; ++cc)
            if (g_nBoard[rr][cc] == v)
                return false;
    return true;
}

void SolveFrom(int n)
{
    while (n <= 80 && g_nBoard[n / 9][n % 9] != 0)
        ++n;
    if (n > 80) {
        g_bSolved = true;
        return;
    }
    int& cell = g_nBoard[n / 9][n % 9];
    for (int v = 1; v <= 9; ++v) {
        if (!CanPlace(n, v))
            continue;
        cell = v;
        SolveFrom(n + 1);
        if (g_bSolved)
            return;
        cell = 0;
    }
}
