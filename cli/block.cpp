// A block answered and written: its lines split and answered in order, the answers written
// with the messages for invalid lines and unreadable inputs between them.

#include "cli/block.h"

#include "cli/answer.h"
#include "cli/output.h"
#include "cli/report.h"

#include <cstdio>
#include <cstring>

namespace {

// The longest form, such as '\xe9', takes six characters and the terminating null, so 8 bytes hold
// every case. A byte outside printable ASCII is shown as two hex digits; the cast to unsigned char
// keeps a negative char from being widened to eight.
void DescribeCharacter(char ch, char (&text)[8])
{
    switch (ch) {
    case '\t':
        std::snprintf(text, sizeof text, "'\\t'");
        break;
    default:
        if (ch >= 0x20 && ch < 0x7f)
            std::snprintf(text, sizeof text, "'%c'", ch);
        else
            std::snprintf(text, sizeof text, "'\\x%02x'", static_cast<unsigned char>(ch));
    }
}

// Takes the line number within the whole input, not within the block. The offending byte goes
// through DescribeCharacter, so a control character never reaches the message raw.
void ReportInvalid(const char* name, unsigned long long line, const BoardLine::Verdict& verdict)
{
    switch (verdict.problem) {
    case BoardLine::kBadCharacter: {
        char character[8];
        DescribeCharacter(verdict.badCharacter, character);
        Report("%s:%llu:%llu: bad character %s; a cell is 1-9, '.' or '0'", name, line,
               verdict.column, character);
        break;
    }
    case BoardLine::kTextAfterBoard: {
        char character[8];
        DescribeCharacter(verdict.badCharacter, character);
        Report("%s:%llu:%llu: text after the board: %s; %s", name, line, verdict.column, character,
               verdict.badCharacter == '#' ? "a comment takes a line of its own" : "only blanks may follow its 81 cells");
        break;
    }
    case BoardLine::kTooShort:
        Report("%s:%llu:%llu: line too short: %llu cells, a board has 81", name, line,
               verdict.column, verdict.cellCount);
        break;
    case BoardLine::kTooLong:
        Report("%s:%llu:%llu: line too long: %llu cells, a board has 81", name, line,
               verdict.column, verdict.cellCount);
        break;
    case BoardLine::kNoProblem:
        break;
    }
}

} // namespace

// The text and the long line are left as they are: a zero length and a false hasLongLine keep
// AnswerBlock from reading them.
void Block::Clear()
{
    length = 0;
    hasLongLine = false;
    name = nullptr;
    firstOfInput = false;
    flush = false;
    inputProblem = kNoInputProblem;
    error = 0;
    answers.clear();
    notes.clear();
    lineCount = 0;
}

// Fills answers and notes without printing, so that WriteBlock can put the messages between the
// answers later.
void AnswerBlock(Block& block)
{
    size_t answered = 0;
    // An answer is no longer than its line with the line end (81 digits and '\n' for 81 cells
    // and one), but for "invalid" after a line of under 7 bytes; the vector keeps its size from
    // block to block.
    if (block.answers.size() < block.length + kMaxAnswerLength)
        block.answers.resize(block.length + kMaxAnswerLength);
    // One growth step is always enough, since it adds at least kMaxAnswerLength. With 200 bytes of
    // two-byte invalid lines the vector starts at 282; after 26 answers (208 bytes) 290 are needed
    // and it grows to 505. Growing moves the bytes, so the pointer is good for one answer only.
    auto room = [&] {
        if (block.answers.size() < answered + kMaxAnswerLength)
            block.answers.resize(block.answers.size() + block.answers.size() / 2 + kMaxAnswerLength);
        return block.answers.data() + answered;
    };
    auto answerLine = [&](BoardLine& line) {
        ++block.lineCount;
        const BoardLine::Verdict verdict = line.Finish();
        if (verdict.kind == BoardLine::kBoard) {
            answered += AnswerBoard(line.Values(), room());
        } else if (verdict.kind == BoardLine::kInvalid) {
            std::memcpy(room(), "invalid\n", 8);
            answered += 8;
            // Noted after the 8 bytes are counted, so the message follows its own "invalid"
            // answer.
            block.notes.push_back({ answered, block.lineCount, verdict });
        }
    };
    if (block.hasLongLine)
        answerLine(block.longLine);
    BoardLine line;
    const char* p = block.text.get();
    const char* const end = p + block.length;
    while (p < end) {
        const char* const lineEnd = FindLineEnd(p, end);
        if (lineEnd == nullptr) {
            // The input's last line, without a line end.
            line.Feed(p, end - p);
            answerLine(line);
            break;
        }
        line.Feed(p, lineEnd - p);
        answerLine(line);
        p = lineEnd + LineEndLength(lineEnd, end);
    }
    // Cuts off the spare room: WriteBlock takes the vector's size as the end of the answers.
    block.answers.resize(answered);
}

bool WriteBlock(const Block& block, unsigned long long linesBefore, Output& output)
{
    size_t written = 0;
    for (const Block::Note& note : block.notes) {
        if (!output.Append(block.answers.data() + written, note.answersBefore - written))
            return false;
        written = note.answersBefore;
        ReportInvalid(block.name, linesBefore + note.line, note.verdict);
    }
    if (!output.Append(block.answers.data() + written, block.answers.size() - written))
        return false;
    // An input problem is reported after all the block's answers.
    switch (block.inputProblem) {
    case Block::kNoInputProblem:
        break;
    case Block::kCannotOpen:
        Report("cannot open '%s': %s", block.name, std::strerror(block.error));
        break;
    case Block::kCannotRead:
        Report("%s: cannot read: %s", block.name, std::strerror(block.error));
        break;
    }
    return !block.flush || output.Flush();
}
