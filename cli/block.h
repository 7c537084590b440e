#pragma once

// The unit of work of the batch solver: a stretch of boards with the messages that go between
// their answers, and the two steps that make it output, solving and writing.

#include "cli/answer.h"
#include "cli/board_line.h"

#include <cstddef>
#include <vector>

class Output;

// A stretch of the input answered as one piece of work: filled in input order, solved on any
// thread, written in input order. Messages for standard error travel with it, so that they
// come out in input order, and the same ones for any number of threads. They are written when
// their batch is, while its answers wait in the output's buffer: where both streams reach one
// place (2>&1), a message comes ahead of the answers written with it.
struct Batch {
    // The board's 81 cell values until it is solved, then its answer line.
    struct Board {
        char text[kMaxAnswerLength];
        unsigned char length;
    };

    struct Note {
        enum Kind { kInvalidLine, kCannotOpen, kCannotRead };
        Kind kind;
        // Written after the answers of this many of the batch's boards.
        size_t boardsBefore;
        const char* name;
        unsigned long long line;
        BoardLine::Verdict verdict;
        int error;
    };

    std::vector<Board> boards;
    std::vector<Note> notes;
    // Hand the answers to standard output once written, rather than when the buffer fills.
    bool flush { false };

    void AddBoard(const unsigned char values[81]);
    void AddNote(const Note& note);
    bool IsFull() const;
    bool IsEmpty() const { return boards.empty() && notes.empty(); }
    void Clear();
};

void SolveBatch(Batch& batch);

// Writes the answers and reports the notes; stops at the first failed write and returns false.
bool WriteBatch(const Batch& batch, Output& output);
