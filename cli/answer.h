#pragma once

// One board's answer line: the engine's outcome for the 81 cell values as the text the batch
// solver prints.

#include <cstddef>

// The longest answer text, newline included: 81 digits and '\n'.
constexpr size_t kMaxAnswerLength = 82;

// Gives the 81 cell values (row by row, 0 for empty) to the engine for the outcome of the
// window's Solve command and writes the answer line: the 81 digits of the solved board,
// "no solution" or "inconsistent", ending in '\n'. Returns its length.
// The values may lie in the answer's memory: all are read before the answer is written.
size_t AnswerBoard(const unsigned char values[81], char answer[kMaxAnswerLength]);
