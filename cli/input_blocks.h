#pragma once

// The reader of the batch solver: its inputs in order, cut into blocks of whole lines.

#include "cli/board_line.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

struct Block;
class InputFile;

// Reads the inputs named on the command line one after the other ("-" is standard input) and
// hands them out as blocks that end at a line end, so that whoever answers a block splits its
// lines alone. A UTF-8 byte-order mark at the start of an input is skipped. Blocks are sized to
// spread an input over the workers: the first small, so that its time tells how hard the
// boards are, then a file a quarter of its rest per worker at a time, a pipe growing from small
// blocks up. One thread at a time reads.
class InputBlocks {
public:
    // Called before a read that would wait for more input; false stops all reading.
    using WaitForInput = std::function<bool(InputFile&)>;

    InputBlocks(std::vector<const char*> paths, unsigned workers);
    ~InputBlocks();

    InputBlocks(const InputBlocks&) = delete;
    InputBlocks& operator=(const InputBlocks&) = delete;

    // Fills `block` with the next stretch of lines, a message about an input, or nothing but a
    // flush of the answers so far (before a wait for input); false once every input is read or
    // reading stopped.
    bool Next(Block& block, const WaitForInput& wait);

    // The bytes still to read: of the file being read when it is the last input, 0 when all is
    // read, -1 when not known (a pipe, or inputs not opened yet).
    long long BytesLeft() const;

    // How many workers share what is left, which sizes the blocks from the next on.
    void SetWorkers(unsigned workers) { m_workers = workers; }

    // An input could not be opened or read.
    bool Trouble() const { return m_trouble; }

private:
    bool OpenNext(Block& block);
    bool Fill(Block& block, const WaitForInput& wait);
    size_t Capacity() const;
    void EndInput();

    std::vector<const char*> m_paths;
    size_t m_nextPath { 0 };
    unsigned m_workers;
    std::unique_ptr<InputFile> m_input;
    const char* m_name { nullptr };
    // The input's size when it is a file, else -1; and how much of it is read.
    long long m_size { -1 };
    unsigned long long m_consumed { 0 };
    // A pipe's blocks grow from small, so that the first answers spread over the workers.
    size_t m_pipeCapacity { 0 };
    bool m_atStart { false };
    bool m_firstBlock { false };
    // A block ended in a '\r': a '\n' read next completes that line end.
    bool m_dropNewline { false };
    // A line longer than a block, checked as it is read, for the next block to carry.
    bool m_inLongLine { false };
    BoardLine m_longLine;
    // Read but not handed out: the start of a line.
    std::unique_ptr<char[]> m_carry;
    size_t m_carryLength { 0 };
    // Answers were handed out that wait in the output's buffer.
    bool m_unflushed { false };
    bool m_stopped { false };
    bool m_trouble { false };
};
