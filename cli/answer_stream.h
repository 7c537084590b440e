#pragma once

struct StreamOutcome {
    unsigned long long nInvalidLines;
    bool bReadFailed;
};

// Reads the open input fd to its end and writes one answer line per board to standard output.
// A line that is not a board gets "invalid" there, so that answers stay aligned with boards,
// and a message on standard error naming pszName, the line and the column.
StreamOutcome AnswerStream(int fd, const char* pszName);
