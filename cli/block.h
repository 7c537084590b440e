#pragma once

// The unit of work of the batch solver: a stretch of one input cut at a line end, and the two
// steps that make it output, answering and writing.

#include "cli/board_line.h"

#include <cstddef>
#include <memory>
#include <vector>

class Output;

// The most input bytes a block holds: enough boards (about 400) that handing a block between
// threads costs under a thousandth of answering it, few enough that the blocks in flight stay
// a few megabytes.
constexpr size_t kMaxBlockBytes = 32 * 1024;

// Whole lines of one input, filled by the reader, answered on any thread and written in input
// order. Its messages travel with it, so that they come out in input order and the same ones
// for any number of threads. They are written when their block is, while its answers wait in
// the output's buffer: where both streams reach one place (2>&1), a message comes ahead of the
// answers written with it.
struct Block {
    enum InputProblem { kNoInputProblem, kCannotOpen, kCannotRead };

    struct Note {
        // Written once the answers up to this length are, its own "invalid" included.
        size_t answersBefore;
        // Counted from the block's first line, 1-based.
        unsigned long long line;
        BoardLine::Verdict verdict;
    };

    // From the reader. A line longer than a block comes checked already, as its first line.
    std::unique_ptr<char[]> text { new char[kMaxBlockBytes] };
    size_t length { 0 };
    bool hasLongLine { false };
    BoardLine longLine;
    // The input's name in messages.
    const char* name { nullptr };
    // Its lines are numbered from 1 again.
    bool firstOfInput { false };
    // Hand the answers to standard output once written, rather than when the buffer fills.
    bool flush { false };
    // After the block's answers: the input could not be opened, or read any further.
    InputProblem inputProblem { kNoInputProblem };
    int error { 0 };

    // From answering.
    std::vector<char> answers;
    std::vector<Note> notes;
    unsigned long long lineCount { 0 };

    // Makes the block ready for the reader; its buffers stay.
    void Clear();
};

// Splits the text into lines and answers each; a line that is not a board gets "invalid", so
// that answers stay aligned with boards, and a note.
void AnswerBlock(Block& block);

// Writes the answers and reports the notes, the lines numbered after `linesBefore` lines of the
// same input; stops at the first failed write and returns false.
bool WriteBlock(const Block& block, unsigned long long linesBefore, Output& output);
