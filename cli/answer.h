#pragma once

#include <cstddef>

// The longest answer text, newline included: 81 digits and '\n'.
constexpr size_t kMaxAnswerLength = 82;

// Gives the 81 cell values (row by row, 0 for empty) to the engine for the outcome of the
// window's Solve command and writes the answer line: the 81 digits of the solved board,
// "no solution" or "inconsistent", ending in '\n'. Returns its length.
size_t AnswerBoard(const int nValue[81], char szAnswer[kMaxAnswerLength]);
