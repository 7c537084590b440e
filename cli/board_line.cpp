// The board format, checked character by character as a line's pieces arrive: blanks around the
// board, a comment line, the 81 cells, and the first character that breaks the format.

#include "cli/board_line.h"

#include <cstring>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

} // namespace

const char* FindLineEnd(const char* p, const char* end)
{
    // Two library scans rather than one loop of our own: both run many bytes at a time.
    const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
    const char* const stop = newline != nullptr ? newline : end;
    const char* const carriageReturn = static_cast<const char*>(std::memchr(p, '\r', stop - p));
    return carriageReturn != nullptr ? carriageReturn : newline;
}

size_t LineEndLength(const char* lineEnd, const char* end)
{
    return *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1;
}

const char* AfterLastLineEnd(const char* begin, const char* end)
{
    // Once per block, over its last line only: a plain loop is enough.
    for (const char* p = end; p > begin; --p) {
        if (p[-1] == '\n' || p[-1] == '\r')
            return p;
    }
    return nullptr;
}

void BoardLine::Feed(const char* text, size_t length)
{
    State& s = m_state;
    // The common line, 81 cells and nothing else, in one pass without branches on the text.
    if (s.column == 0 && length == 81) {
        unsigned bad = 0;
        for (size_t i = 0; i < 81; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
            const bool dot = text[i] == '.';
            bad |= static_cast<unsigned>(digit > 9) & static_cast<unsigned>(!dot);
            m_values[i] = static_cast<unsigned char>(dot ? 0 : digit);
        }
        if (bad == 0) {
            s.column = s.cellCount = s.lastCellColumn = 81;
            s.started = true;
            return;
        }
    }
    for (size_t i = 0; i < length; ++i) {
        const char ch = text[i];
        const unsigned long long column = ++s.column;
        if (s.comment || s.problem != kNoProblem)
            continue;
        if (IsBlank(ch)) {
            if (s.started && s.blankColumn == 0) {
                s.blankColumn = column;
                s.blank = ch;
            }
            continue;
        }
        if (!s.started) {
            s.started = true;
            if (ch == '#') {
                s.comment = true;
                continue;
            }
        }
        const bool cell = ch == '.' || (ch >= '0' && ch <= '9');
        if (s.blankColumn != 0) {
            // Blanks may end a board; what comes after them decides which character is wrong.
            if (s.cellCount > 81) {
                // The 82nd cell already was, and the count stands as it is.
                s.problem = kTooLong;
            } else if (s.cellCount == 81) {
                s.problem = kTextAfterBoard;
                s.problemColumn = column;
                s.badCharacter = ch;
            } else if (cell) {
                // A board does not continue after a blank.
                s.problem = kBadCharacter;
                s.problemColumn = s.blankColumn;
                s.badCharacter = s.blank;
            } else {
                s.problem = kBadCharacter;
                s.problemColumn = column;
                s.badCharacter = ch;
            }
            continue;
        }
        unsigned char value;
        if (ch >= '1' && ch <= '9') {
            value = static_cast<unsigned char>(ch - '0');
        } else if (cell) {
            value = 0;
        } else {
            s.problem = kBadCharacter;
            s.problemColumn = column;
            s.badCharacter = ch;
            continue;
        }
        if (s.cellCount < 81)
            m_values[s.cellCount] = value;
        else if (s.cellCount == 81)
            s.problemColumn = column;
        ++s.cellCount;
        s.lastCellColumn = column;
    }
}

BoardLine::Verdict BoardLine::Finish()
{
    const State s = m_state;
    m_state = State();
    Verdict verdict { kBoard, s.problem, s.problemColumn, s.badCharacter, s.cellCount };
    if (!s.started || s.comment) {
        verdict.kind = kSkipped;
    } else if (s.problem != kNoProblem) {
        verdict.kind = kInvalid;
    } else if (s.cellCount < 81) {
        verdict = { kInvalid, kTooShort, s.lastCellColumn + 1, 0, s.cellCount };
    } else if (s.cellCount > 81) {
        verdict.kind = kInvalid;
        verdict.problem = kTooLong;
    }
    return verdict;
}
