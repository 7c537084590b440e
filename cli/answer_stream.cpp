#include "cli/answer_stream.h"

#include "cli/answer.h"
#include "cli/board_line.h"
#include "cli/report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

// Fits the input buffer in L2 while keeping the number of reads small.
char s_input[1 << 16];

void DescribeCharacter(char ch, char (&szText)[8])
{
    switch (ch) {
    case '\t':
        std::snprintf(szText, sizeof szText, "'\\t'");
        break;
    case '\r':
        std::snprintf(szText, sizeof szText, "'\\r'");
        break;
    default:
        if (ch >= 0x20 && ch < 0x7f)
            std::snprintf(szText, sizeof szText, "'%c'", ch);
        else
            std::snprintf(szText, sizeof szText, "'\\x%02x'", static_cast<unsigned char>(ch));
    }
}

void ReportInvalid(const char* pszName, unsigned long long nLine, const CBoardLine::Verdict& verdict)
{
    switch (verdict.problem) {
    case CBoardLine::kBadCharacter: {
        char szCharacter[8];
        DescribeCharacter(verdict.chBad, szCharacter);
        Report("%s:%llu:%llu: bad character %s; a cell is 1-9, '.' or '0'", pszName, nLine,
               verdict.nColumn, szCharacter);
        break;
    }
    case CBoardLine::kTooShort:
        Report("%s:%llu:%llu: line too short: %llu cells, a board has 81", pszName, nLine,
               verdict.nColumn, verdict.nCells);
        break;
    case CBoardLine::kTooLong:
        Report("%s:%llu:%llu: line too long: %llu cells, a board has 81", pszName, nLine,
               verdict.nColumn, verdict.nCells);
        break;
    case CBoardLine::kNoProblem:
        break;
    }
}

// Output waits in the stdio buffer; hand it over before a read that would wait for input, so
// that someone typing or a program feeding a pipe sees each answer once it is known.
void FlushIfInputWouldBlock(int fd)
{
    pollfd input { fd, POLLIN, 0 };
    if (poll(&input, 1, 0) == 0)
        std::fflush(stdout);
}

} // namespace

StreamOutcome AnswerStream(int fd, const char* pszName)
{
    StreamOutcome outcome { 0, false };
    CBoardLine line;
    unsigned long long nLine = 0;
    char szAnswer[kMaxAnswerLength];
    auto finishLine = [&] {
        ++nLine;
        const CBoardLine::Verdict verdict = line.Finish();
        if (verdict.kind == CBoardLine::kBoard) {
            std::fwrite(szAnswer, 1, AnswerBoard(line.Values(), szAnswer), stdout);
        } else if (verdict.kind == CBoardLine::kInvalid) {
            std::fputs("invalid\n", stdout);
            ReportInvalid(pszName, nLine, verdict);
            ++outcome.nInvalidLines;
        }
    };
    for (;;) {
        FlushIfInputWouldBlock(fd);
        const ssize_t nRead = read(fd, s_input, sizeof s_input);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0) {
            Report("%s: cannot read: %s", pszName, std::strerror(errno));
            outcome.bReadFailed = true;
            return outcome;
        }
        if (nRead == 0)
            break;
        const char* p = s_input;
        const char* const pEnd = s_input + nRead;
        while (p < pEnd) {
            const char* pNewline = static_cast<const char*>(std::memchr(p, '\n', pEnd - p));
            if (pNewline == nullptr) {
                line.Feed(p, pEnd - p);
                break;
            }
            line.Feed(p, pNewline - p);
            finishLine();
            p = pNewline + 1;
        }
    }
    // A last line without a newline; an empty one is skipped like any blank line.
    finishLine();
    return outcome;
}
