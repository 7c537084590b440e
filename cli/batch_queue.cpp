// The solving and writing of batches in input order, on the reader's thread with one job and on
// worker threads and one writer thread with more, within a fixed window of batches in flight.

#include "cli/batch_queue.h"

#include "cli/output.h"

#include <system_error>

namespace {

// Enough batches in flight that every worker has one while the writer waits for the oldest.
constexpr unsigned kSlotsPerJob = 3;

} // namespace

BatchQueue::BatchQueue(unsigned jobs, Output& output)
    : m_output(output)
    , m_jobs(jobs)
    , m_slots(jobs == 1 ? 1 : kSlotsPerJob * jobs)
{
    if (m_jobs > 1)
        m_wakeReader.emplace();
}

BatchQueue::~BatchQueue() = default;

bool BatchQueue::Submit(bool flush)
{
    Batch& batch = Current();
    if (batch.IsEmpty() && !(flush && m_unflushed))
        return !Failed();
    batch.flush = flush;
    m_unflushed = !flush;
    if (m_jobs > 1)
        StartThreads();
    if (m_jobs == 1) {
        if (!m_failed) {
            SolveBatch(batch);
            m_failed = !WriteBatch(batch, m_output);
        }
        batch.Clear();
        return !m_failed;
    }

    std::unique_lock<std::mutex> lock(m_mutex);
    m_slots[m_submitted % m_slots.size()].state = SlotState::kQueued;
    ++m_submitted;
    m_workWaiting.notify_one();
    // After a failed write the batches in flight are dropped unsolved, so this wait is short.
    Slot& next = m_slots[m_submitted % m_slots.size()];
    m_slotFree.wait(lock, [&] { return next.state == SlotState::kFilling; });
    return !m_failed;
}

// The writer first, then a worker for each new batch until all jobs have one: a small input
// starts no more threads than it can use. A thread the system refuses (no room for its stack,
// say) is done without: the workers there are share the work, and with none the writer is ended
// and the reader's thread does it all, as with one job. Nothing is queued before the first
// worker runs, so no batch is lost either way.
void BatchQueue::StartThreads()
{
    try {
        if (m_threads.empty())
            m_threads.emplace_back(&BatchQueue::WriteInTurn, this);
        if (m_threads.size() <= m_jobs)
            m_threads.emplace_back(&BatchQueue::SolveInTurn, this);
    } catch (const std::system_error&) {
        if (m_threads.size() > 1) {
            m_jobs = unsigned(m_threads.size() - 1);
            return;
        }
        if (!m_threads.empty()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_finishing = true;
            }
            m_answersWaiting.notify_all();
            m_threads.front().join();
            m_threads.clear();
            m_finishing = false;
        }
        m_jobs = 1;
    }
}

bool BatchQueue::WaitForInput(InputFile& input)
{
    if (m_jobs == 1)
        return !m_failed;
    m_wakeReader->WaitForInput(input);
    return !Failed();
}

bool BatchQueue::Finish()
{
    Submit(false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finishing = true;
    }
    m_workWaiting.notify_all();
    m_answersWaiting.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    return !m_failed && m_output.Flush();
}

bool BatchQueue::Failed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed;
}

void BatchQueue::SolveInTurn()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_workWaiting.wait(lock, [&] { return m_taken < m_submitted || m_finishing; });
        if (m_taken == m_submitted)
            return;
        Slot& slot = m_slots[m_taken++ % m_slots.size()];
        const bool drop = m_failed;
        lock.unlock();
        if (!drop)
            SolveBatch(slot.batch);
        lock.lock();
        slot.state = SlotState::kSolved;
        m_answersWaiting.notify_one();
    }
}

void BatchQueue::WriteInTurn()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_answersWaiting.wait(lock, [&] {
            return m_written < m_submitted ? m_slots[m_written % m_slots.size()].state == SlotState::kSolved
                                           : m_finishing;
        });
        if (m_written == m_submitted)
            return;
        Slot& slot = m_slots[m_written % m_slots.size()];
        const bool drop = m_failed;
        lock.unlock();
        const bool written = drop || WriteBatch(slot.batch, m_output);
        slot.batch.Clear();
        lock.lock();
        if (!written) {
            m_failed = true;
            m_wakeReader->Wake();
        }
        slot.state = SlotState::kFilling;
        ++m_written;
        m_slotFree.notify_one();
    }
}
