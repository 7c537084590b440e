#include "cli/answer.h"

#include "engine/board.h"
#include "engine/exact_search.h"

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
        // The exact search alone: the outcome the window's SolveFrom(0) reaches, without the
        // bounded row-major search in front of it, which is there for the window's sake and
        // costs most boards a third of a millisecond before handing over.
        if (FindSmallestCompletion(g_nBoard, 0)) {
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
