#pragma once

// Writes "nuvrel-solve: " and the formatted message, and a newline, to standard error.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
