// Reads one input in large pieces and feeds its lines to BoardLine, queueing a board, an
// "invalid" answer with its message, or nothing for a skipped line.

#include "cli/answer_stream.h"

#include "cli/batch_queue.h"
#include "cli/board_line.h"
#include "cli/system_io.h"

#include <cstring>

namespace {

// Fits the input buffer in L2 while keeping the number of reads small.
char s_input[1 << 16];

} // namespace

StreamOutcome AnswerStream(InputFile& input, const char* name, BatchQueue& queue)
{
    StreamOutcome outcome { 0, false, false };
    BoardLine line;
    unsigned long long lineNumber = 0;
    // False when the queue stops taking work.
    auto finishLine = [&] {
        ++lineNumber;
        const BoardLine::Verdict verdict = line.Finish();
        if (verdict.kind == BoardLine::kSkipped)
            return true;
        Batch& batch = queue.Current();
        if (verdict.kind == BoardLine::kBoard) {
            batch.AddBoard(line.Values());
        } else {
            batch.AddNote({ Batch::Note::kInvalidLine, 0, name, lineNumber, verdict, 0 });
            ++outcome.invalidLines;
        }
        return queue.SubmitIfFull();
    };
    for (;;) {
        // Someone typing, or a program feeding a pipe, sees each answer once it is known.
        if (input.WouldBlock() && !(queue.Submit(true) && queue.WaitForInput(input))) {
            outcome.stopped = true;
            return outcome;
        }
        int error = 0;
        const long long readLength = input.Read(s_input, sizeof s_input, error);
        if (readLength < 0) {
            outcome.readFailed = true;
            queue.Current().AddNote({ Batch::Note::kCannotRead, 0, name, 0, {}, error });
            outcome.stopped = !queue.SubmitIfFull();
            return outcome;
        }
        if (readLength == 0)
            break;
        const char* p = s_input;
        const char* const end = s_input + readLength;
        while (p < end) {
            const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (newline == nullptr) {
                line.Feed(p, end - p);
                break;
            }
            line.Feed(p, newline - p);
            if (!finishLine()) {
                outcome.stopped = true;
                return outcome;
            }
            p = newline + 1;
        }
    }
    // A last line without a newline; an empty one is skipped like any blank line.
    outcome.stopped = !finishLine();
    return outcome;
}
