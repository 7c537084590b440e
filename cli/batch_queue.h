#pragma once

// The pipeline from reader to output: who solves the batches, who writes them, and in what order.

#include "cli/batch.h"
#include "cli/system_io.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class Output;

// Carries the reader's batches through solving to the output, in input order. With one job the
// reader's own thread does it all, batch by batch; with more, that many worker threads solve
// while one writer thread writes, and at most a fixed window of batches is in flight, so memory
// stays bounded whatever the size of the input.
class BatchQueue {
public:
    BatchQueue(unsigned jobs, Output& output);
    ~BatchQueue();

    BatchQueue(const BatchQueue&) = delete;
    BatchQueue& operator=(const BatchQueue&) = delete;

    // The batch the reader fills.
    Batch& Current() { return m_slots[m_submitted % m_slots.size()].batch; }

    // Sends the current batch on and gives the reader an empty one. With flush, its answers and
    // all before them reach standard output once written. False once a write has failed: the
    // reader stops there.
    bool Submit(bool flush);

    bool SubmitIfFull() { return !Current().IsFull() || Submit(false); }

    // Before a read that would wait: false when a write fails first.
    bool WaitForInput(InputFile& input);

    // Sends the current batch, waits until every answer is written and flushes the output;
    // false when a write failed.
    bool Finish();

private:
    enum class SlotState { kFilling, kQueued, kSolved };
    struct Slot {
        Batch batch;
        SlotState state { SlotState::kFilling };
    };

    void StartThreads();
    void SolveInTurn();
    void WriteInTurn();
    bool Failed();

    Output& m_output;
    // Lowered when the system refuses a thread; 1 means the reader's thread does everything.
    unsigned m_jobs;
    std::vector<Slot> m_slots;
    // Batches are numbered in input order; each count only grows.
    size_t m_submitted { 0 };
    size_t m_taken { 0 };
    size_t m_written { 0 };
    bool m_unflushed { false };
    bool m_finishing { false };
    bool m_failed { false };
    std::mutex m_mutex;
    std::condition_variable m_workWaiting;
    std::condition_variable m_answersWaiting;
    std::condition_variable m_slotFree;
    // Wakes a reader that waits for input when a write fails meanwhile; only with threads.
    std::optional<InputWakeup> m_wakeReader;
    std::vector<std::thread> m_threads;
};
