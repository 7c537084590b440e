#include "cli/answer.h"

#include "engine/board.h"

#include <cstring>

namespace {

size_t CopyText(const char* pszText, char* pOut)
{
    const size_t nLength = std::strlen(pszText);
    std::memcpy(pOut, pszText, nLength);
    return nLength;
}

} // namespace

size_t AnswerBoard(const int nValue[81], char szAnswer[kMaxAnswerLength])
{
    for (int n = 0; n < 81; ++n)
        g_nBoard[n / 9][n % 9] = nValue[n];
    size_t nLength;
    if (!IsBoardConsistent()) {
        nLength = CopyText("inconsistent", szAnswer);
    } else {
        g_bSolved = false;
        SolveFrom(0);
        if (g_bSolved) {
            for (int n = 0; n < 81; ++n)
                szAnswer[n] = static_cast<char>('0' + g_nBoard[n / 9][n % 9]);
            nLength = 81;
        } else {
            nLength = CopyText("no solution", szAnswer);
        }
    }
    szAnswer[nLength++] = '\n';
    return nLength;
}
