#pragma once

// The board format of one input line: which characters are cells, blanks or a comment, and
// why a line that is not a board is rejected.

#include <cstddef>

// A line ends at '\n', at "\r\n" or at a '\r' alone, as the editors of every system write them.

// The first line end in [p, end), or null. A '\r' as the last byte counts as one: whoever may
// read more after it drops a '\n' that comes next.
const char* FindLineEnd(const char* p, const char* end);

// The number of bytes of the line end at `lineEnd` (1, or 2 for "\r\n").
size_t LineEndLength(const char* lineEnd, const char* end);

// Just after the last line end in [begin, end), or null when there is none.
const char* AfterLastLineEnd(const char* begin, const char* end);

// One input line without its line end, fed in pieces as it arrives (so a line of any length
// needs no more memory), checked against the board format and turned into the 81 cell values.
// A board is 81 cells, '1'-'9' for a given and '.' or '0' for an empty cell. Spaces and tabs
// around it are ignored, and so are lines that hold nothing else or whose first other
// character is '#'.
class BoardLine {
public:
    enum Kind { kSkipped, kBoard, kInvalid };
    enum Problem { kNoProblem, kBadCharacter, kTooShort, kTooLong, kTextAfterBoard };

    struct Verdict {
        Kind kind;
        Problem problem;
        // 1-based: the bad character, the 82nd cell, just after the last cell, or the first
        // character that is not a blank after a whole board and the blanks that follow it.
        unsigned long long column;
        char badCharacter;
        unsigned long long cellCount;
    };

    void Feed(const char* text, size_t length);
    // Ends the line and makes the parser ready for the next one. After kBoard, Values()
    // holds the board, 0 for an empty cell, until the next Feed.
    Verdict Finish();

    const unsigned char* Values() const { return m_values; }

private:
    struct State {
        unsigned long long column { 0 };
        unsigned long long cellCount { 0 };
        unsigned long long lastCellColumn { 0 };
        // A blank after a cell is an error only if another cell follows it.
        unsigned long long blankColumn { 0 };
        char blank { 0 };
        bool started { false };
        bool comment { false };
        Problem problem { kNoProblem };
        unsigned long long problemColumn { 0 };
        char badCharacter { 0 };
    };

    unsigned char m_values[81] {};
    State m_state;
};
