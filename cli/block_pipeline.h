#pragma once

// The batch solver's work shared among threads: who reads, who answers, who writes, and in
// what order.

#include "cli/block.h"
#include "cli/system_io.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class InputBlocks;
class Output;

// Every worker, the calling thread among them, does the same in turn: takes the next block from
// the reader (one at a time), answers it, and writes whatever blocks are answered in input order
// (one writer at a time). Workers are started, up to the number of jobs, as the work left is
// worth them: the time the blocks so far took per byte times the bytes left, so a small input
// starts no thread. At most a fixed window of blocks is in flight, so memory stays bounded
// whatever the size of the input.
class BlockPipeline {
public:
    BlockPipeline(unsigned jobs, InputBlocks& inputs, Output& output);
    ~BlockPipeline();

    BlockPipeline(const BlockPipeline&) = delete;
    BlockPipeline& operator=(const BlockPipeline&) = delete;

    // Reads every input and writes every answer; false when a write failed. Nothing more is read
    // then.
    bool Run();

    unsigned long long InvalidLines() const { return m_invalidLines; }

private:
    enum class SlotState { kFree, kAnswering, kAnswered };
    struct Slot {
        std::unique_ptr<Block> block;
        SlotState state { SlotState::kFree };
    };

    void Work();
    Slot* Take();
    unsigned WorkersWanted() const;
    void StartWorker();
    void WriteInOrder(Slot& answered);

    std::unique_ptr<Block> TakeFreeBlock();

    InputBlocks& m_inputs;
    Output& m_output;
    // Lowered when the system refuses a thread; 1 means the calling thread does everything.
    unsigned m_jobs;
    std::vector<Slot> m_slots;
    // Written blocks, kept for their buffers: one worker alone uses one block over and over.
    std::vector<std::unique_ptr<Block>> m_freeBlocks;
    // Blocks are numbered in input order; both counts only grow.
    size_t m_read { 0 };
    size_t m_written { 0 };
    bool m_writing { false };
    std::atomic<bool> m_failed { false };
    // What answering took so far.
    std::atomic<unsigned long long> m_answerNanoseconds { 0 };
    std::atomic<unsigned long long> m_answeredBytes { 0 };
    // Owned by the thread that holds m_inputMutex.
    bool m_inputsDone { false };
    // Owned by the thread that writes.
    unsigned long long m_linesBefore { 0 };
    unsigned long long m_invalidLines { 0 };
    std::mutex m_inputMutex;
    std::mutex m_mutex;
    std::condition_variable m_slotFree;
    // Wakes a reader that waits for input when a write fails meanwhile; only with threads.
    std::optional<InputWakeup> m_wakeReader;
    std::vector<std::thread> m_threads;
};
