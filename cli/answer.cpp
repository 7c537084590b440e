// The batch solver's one call of the engine: the whole board's outcome in one pass
// (SolveWholeBoard), which is the Solve command's outcome from the first cell, as answer text.

#include "cli/answer.h"

#include "engine/exact_search.h"

#include <cstring>

namespace {

size_t CopyText(const char* text, char* out)
{
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

} // namespace

size_t AnswerBoard(const unsigned char values[81], char answer[kMaxAnswerLength])
{
    int board[9][9];
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            board[r][c] = values[9 * r + c];
    size_t length = 0;
    // The exact search alone: the outcome the window's SolveFrom(0) reaches, without the
    // bounded row-major search in front of it, which is there for the window's sake and
    // costs most boards a third of a millisecond before handing over.
    switch (SolveWholeBoard(board)) {
    case SolveResult::kSolved:
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                answer[9 * r + c] = static_cast<char>('0' + board[r][c]);
        length = 81;
        break;
    case SolveResult::kNoSolution:
        length = CopyText("no solution", answer);
        break;
    case SolveResult::kInconsistent:
        length = CopyText("inconsistent", answer);
        break;
    }
    answer[length++] = '\n';
    return length;
}
