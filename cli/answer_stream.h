#pragma once

// The reader of one input: its lines, fed in pieces, turned into boards and messages on the
// queue, one answer per board in input order.

class BatchQueue;
class InputFile;

struct StreamOutcome {
    unsigned long long invalidLines;
    bool readFailed;
    // Nothing more may be read: an answer could not be written.
    bool stopped;
};

// Reads the open input to its end and queues one answer per board, in order. A line that
// is not a board gets "invalid", so that answers stay aligned with boards, and a message on
// standard error naming `name`, the line and the column.
StreamOutcome AnswerStream(InputFile& input, const char* name, BatchQueue& queue);
