#pragma once

#include <cstddef>

// One input line, fed in pieces as it arrives (so a line of any length needs no more memory),
// checked against the board format and turned into the 81 cell values.
// A board is 81 cells, '1'-'9' for a given and '.' or '0' for an empty cell. Spaces, tabs and
// carriage returns around it are ignored, and so are lines that hold nothing else or whose
// first other character is '#'.
class CBoardLine {
public:
    enum Kind { kSkipped, kBoard, kInvalid };
    enum Problem { kNoProblem, kBadCharacter, kTooShort, kTooLong };

    struct Verdict {
        Kind kind;
        Problem problem;
        // 1-based: the bad character, the 82nd cell, or just after the last cell.
        unsigned long long nColumn;
        char chBad;
        unsigned long long nCells;
    };

    void Feed(const char* pText, size_t nLength);
    // Ends the line and makes the parser ready for the next one. After kBoard, Values()
    // holds the board until the next Feed.
    Verdict Finish();

    const int* Values() const { return m_nValue; }

private:
    struct State {
        unsigned long long nColumn { 0 };
        unsigned long long nCells { 0 };
        unsigned long long nLastCellColumn { 0 };
        // A blank after a cell is an error only if another cell follows it.
        unsigned long long nBlankColumn { 0 };
        char chBlank { 0 };
        bool bStarted { false };
        bool bComment { false };
        Problem problem { kNoProblem };
        unsigned long long nProblemColumn { 0 };
        char chBad { 0 };
    };

    int m_nValue[81] {};
    State m_state;
};
