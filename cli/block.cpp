// A batch filled, solved and written: the size of a batch, the answers in input order, and the
// messages for invalid lines and unreadable files in the same order.

#include "cli/batch.h"

#include "cli/output.h"
#include "cli/report.h"

#include <cstdio>
#include <cstring>

namespace {

// Big enough that even a batch of the easiest boards, about 2 microseconds each, takes a
// hundred times longer than handing it between threads; small enough that a file of a
// thousand boards still spreads over several cores.
constexpr size_t kBatchLines = 256;

void DescribeCharacter(char ch, char (&text)[8])
{
    switch (ch) {
    case '\t':
        std::snprintf(text, sizeof text, "'\\t'");
        break;
    case '\r':
        std::snprintf(text, sizeof text, "'\\r'");
        break;
    default:
        if (ch >= 0x20 && ch < 0x7f)
            std::snprintf(text, sizeof text, "'%c'", ch);
        else
            std::snprintf(text, sizeof text, "'\\x%02x'", static_cast<unsigned char>(ch));
    }
}

void ReportInvalid(const Batch::Note& note)
{
    const BoardLine::Verdict& verdict = note.verdict;
    switch (verdict.problem) {
    case BoardLine::kBadCharacter: {
        char character[8];
        DescribeCharacter(verdict.badCharacter, character);
        Report("%s:%llu:%llu: bad character %s; a cell is 1-9, '.' or '0'", note.name, note.line,
               verdict.column, character);
        break;
    }
    case BoardLine::kTextAfterBoard: {
        char character[8];
        DescribeCharacter(verdict.badCharacter, character);
        Report("%s:%llu:%llu: text after the board: %s; %s", note.name, note.line, verdict.column, character,
               verdict.badCharacter == '#' ? "a comment takes a line of its own" : "only blanks may follow its 81 cells");
        break;
    }
    case BoardLine::kTooShort:
        Report("%s:%llu:%llu: line too short: %llu cells, a board has 81", note.name, note.line,
               verdict.column, verdict.cellCount);
        break;
    case BoardLine::kTooLong:
        Report("%s:%llu:%llu: line too long: %llu cells, a board has 81", note.name, note.line,
               verdict.column, verdict.cellCount);
        break;
    case BoardLine::kNoProblem:
        break;
    }
}

// Answers of boards [first, last), in order.
bool WriteAnswers(const Batch& batch, size_t first, size_t last, Output& output)
{
    for (size_t i = first; i < last; ++i) {
        if (!output.Append(batch.boards[i].text, batch.boards[i].length))
            return false;
    }
    return true;
}

bool WriteNote(const Batch::Note& note, Output& output)
{
    switch (note.kind) {
    case Batch::Note::kInvalidLine:
        // The answer keeps the lines aligned with the boards.
        if (!output.Append("invalid\n", 8))
            return false;
        ReportInvalid(note);
        break;
    case Batch::Note::kCannotOpen:
        Report("cannot open '%s': %s", note.name, std::strerror(note.error));
        break;
    case Batch::Note::kCannotRead:
        Report("%s: cannot read: %s", note.name, std::strerror(note.error));
        break;
    }
    return true;
}

} // namespace

void Batch::AddBoard(const unsigned char values[81])
{
    boards.emplace_back();
    std::memcpy(boards.back().text, values, 81);
}

void Batch::AddNote(const Note& note)
{
    notes.push_back(note);
    notes.back().boardsBefore = boards.size();
}

bool Batch::IsFull() const
{
    return boards.size() + notes.size() >= kBatchLines;
}

void Batch::Clear()
{
    boards.clear();
    notes.clear();
    flush = false;
}

void SolveBatch(Batch& batch)
{
    for (Batch::Board& board : batch.boards) {
        // AnswerBoard reads every value before it writes the answer over them.
        board.length = static_cast<unsigned char>(
            AnswerBoard(reinterpret_cast<const unsigned char*>(board.text), board.text));
    }
}

bool WriteBatch(const Batch& batch, Output& output)
{
    size_t written = 0;
    for (const Batch::Note& note : batch.notes) {
        if (!WriteAnswers(batch, written, note.boardsBefore, output) || !WriteNote(note, output))
            return false;
        written = note.boardsBefore;
    }
    return WriteAnswers(batch, written, batch.boards.size(), output) && (!batch.flush || output.Flush());
}
