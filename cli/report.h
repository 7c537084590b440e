#pragma once

// The batch solver's messages on standard error, each prefixed with the program's name.

// Writes "nuvrel-solve: " and the formatted message, and a newline, to standard error.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
