#include "cli/answer.h"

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
    int board[9][9];
    std::memcpy(board, nValue, sizeof board);
    size_t nLength = 0;
    // The exact search alone: the outcome the window's SolveFrom(0) reaches, without the
    // bounded row-major search in front of it, which is there for the window's sake and
    // costs most boards a third of a millisecond before handing over.
    switch (SolveWholeBoard(board)) {
    case SolveResult::kSolved:
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                szAnswer[9 * r + c] = static_cast<char>('0' + board[r][c]);
        nLength = 81;
        break;
    case SolveResult::kNoSolution:
        nLength = CopyText("no solution", szAnswer);
        break;
    case SolveResult::kInconsistent:
        nLength = CopyText("inconsistent", szAnswer);
        break;
    }
    szAnswer[nLength++] = '\n';
    return nLength;
}
