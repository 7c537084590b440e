// The process-wide board and the consistency check the Solve command makes before searching.

#include "engine/board.h"

int g_nBoard[9][9];
bool g_bSolved;

bool IsBoardConsistent()
{
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int v = g_nBoard[r][c];
            if (v == 0)
                continue;
            for (int k = 0; k < 9; ++k) {
                if (k != c && g_nBoard[r][k] == v)
                    return false;
                if (k != r && g_nBoard[k][c] == v)
                    return false;
            }
            // Cells sharing the row or column were compared above.
            const int r0 = (r / 3) * 3;
            const int c0 = (c / 3) * 3;
            for (int rr = r0; rr < r0 + 3; ++rr)
                for (int cc = c0; cc < c0 + 3; ++cc)
                    if (rr != r && cc != c && g_nBoard[rr][cc] == v)
                        return false;
        }
    }
    return true;
}
