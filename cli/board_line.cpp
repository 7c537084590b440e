#include "cli/board_line.h"

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r';
}

} // namespace

void CBoardLine::Feed(const char* pText, size_t nLength)
{
    State& s = m_state;
    // The common line, 81 cells and nothing else, in one pass without branches on the text.
    if (s.nColumn == 0 && nLength == 81) {
        unsigned bad = 0;
        for (size_t i = 0; i < 81; ++i) {
            const unsigned digit = static_cast<unsigned char>(pText[i]) - '0';
            const bool bDot = pText[i] == '.';
            bad |= static_cast<unsigned>(digit > 9) & static_cast<unsigned>(!bDot);
            m_nValue[i] = bDot ? 0 : static_cast<int>(digit);
        }
        if (bad == 0) {
            s.nColumn = s.nCells = s.nLastCellColumn = 81;
            s.bStarted = true;
            return;
        }
    }
    for (size_t i = 0; i < nLength; ++i) {
        const char ch = pText[i];
        const unsigned long long nColumn = ++s.nColumn;
        if (s.bComment || s.problem != kNoProblem)
            continue;
        if (IsBlank(ch)) {
            if (s.bStarted && s.nBlankColumn == 0) {
                s.nBlankColumn = nColumn;
                s.chBlank = ch;
            }
            continue;
        }
        if (!s.bStarted) {
            s.bStarted = true;
            if (ch == '#') {
                s.bComment = true;
                continue;
            }
        }
        if (s.nBlankColumn != 0) {
            s.problem = kBadCharacter;
            s.nProblemColumn = s.nBlankColumn;
            s.chBad = s.chBlank;
            continue;
        }
        int nValue;
        if (ch >= '1' && ch <= '9') {
            nValue = ch - '0';
        } else if (ch == '.' || ch == '0') {
            nValue = 0;
        } else {
            s.problem = kBadCharacter;
            s.nProblemColumn = nColumn;
            s.chBad = ch;
            continue;
        }
        if (s.nCells < 81)
            m_nValue[s.nCells] = nValue;
        else if (s.nCells == 81)
            s.nProblemColumn = nColumn;
        ++s.nCells;
        s.nLastCellColumn = nColumn;
    }
}

CBoardLine::Verdict CBoardLine::Finish()
{
    const State s = m_state;
    m_state = State();
    Verdict verdict { kBoard, s.problem, s.nProblemColumn, s.chBad, s.nCells };
    if (!s.bStarted || s.bComment) {
        verdict.kind = kSkipped;
    } else if (s.problem != kNoProblem) {
        verdict.kind = kInvalid;
    } else if (s.nCells < 81) {
        verdict = { kInvalid, kTooShort, s.nLastCellColumn + 1, 0, s.nCells };
    } else if (s.nCells > 81) {
        verdict.kind = kInvalid;
        verdict.problem = kTooLong;
    }
    return verdict;
}
