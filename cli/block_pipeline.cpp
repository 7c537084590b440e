// The blocks' way from reader to output on every worker thread alike, within a fixed window of
// blocks in flight, written in input order by whichever worker finds the oldest one answered.

#include "cli/block_pipeline.h"

#include "cli/input_blocks.h"
#include "cli/output.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// Enough blocks in flight that every core has one while the oldest is still being answered;
// more jobs than cores share them, as no more than a core's worth run at once.
constexpr unsigned kSlotsPerCore = 4;

// The answering time a worker must have ahead of it to be worth starting: a thread costs the
// process about a quarter of a millisecond to create and to wake on an idle core.
constexpr double kNanosecondsPerWorker = 2e6;

} // namespace

BlockPipeline::BlockPipeline(unsigned jobs, InputBlocks& inputs, Output& output)
    : m_inputs(inputs)
    , m_output(output)
    , m_jobs(jobs)
    , m_slots(jobs == 1 ? 1 : kSlotsPerCore * std::min(jobs, UsableCoreCount()))
{
}

BlockPipeline::~BlockPipeline() = default;

bool BlockPipeline::Run()
{
    Work();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    return !m_failed && m_output.Flush();
}

void BlockPipeline::Work()
{
    while (Slot* slot = Take()) {
        if (!m_failed) {
            const auto start = std::chrono::steady_clock::now();
            AnswerBlock(*slot->block);
            const auto time = std::chrono::steady_clock::now() - start;
            m_answerNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(time).count();
            m_answeredBytes += slot->block->length;
        }
        WriteInOrder(*slot);
    }
}

// The next block read, or null when all is read or a write has failed.
BlockPipeline::Slot* BlockPipeline::Take()
{
    std::lock_guard<std::mutex> reading(m_inputMutex);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // After a failed write the blocks in flight are dropped unanswered, so this wait is short.
        m_slotFree.wait(lock, [&] { return m_read - m_written < m_slots.size() || m_failed; });
    }
    if (m_failed || m_inputsDone)
        return nullptr;
    Slot& slot = m_slots[m_read % m_slots.size()];
    slot.block = TakeFreeBlock();
    const bool read = m_inputs.Next(*slot.block, [this](InputFile& input) {
        if (m_wakeReader)
            m_wakeReader->WaitForInput(input);
        return !m_failed;
    });
    if (!read) {
        m_inputsDone = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_freeBlocks.push_back(std::move(slot.block));
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        slot.state = SlotState::kAnswering;
        ++m_read;
    }
    // A refused thread lowers m_jobs, which ends the loop.
    const unsigned wanted = WorkersWanted();
    while (m_threads.size() + 1 < std::min(wanted, m_jobs))
        StartWorker();
    if (m_answeredBytes > 0)
        m_inputs.SetWorkers(unsigned(m_threads.size() + 1));
    return &slot;
}

std::unique_ptr<Block> BlockPipeline::TakeFreeBlock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_freeBlocks.empty())
        return std::make_unique<Block>();
    std::unique_ptr<Block> block = std::move(m_freeBlocks.back());
    m_freeBlocks.pop_back();
    return block;
}

// None more until a block is answered, which tells how hard the boards are; all of them when the
// input's size is not known.
unsigned BlockPipeline::WorkersWanted() const
{
    const unsigned long long bytes = m_answeredBytes;
    const long long left = m_inputs.BytesLeft();
    if (m_jobs == 1 || bytes == 0 || left == 0)
        return 1;
    if (left < 0)
        return m_jobs;
    const double work = double(m_answerNanoseconds) / double(bytes) * double(left);
    return work / kNanosecondsPerWorker >= m_jobs ? m_jobs : 1 + unsigned(work / kNanosecondsPerWorker);
}

// A thread the system refuses (no room for its stack, say) is done without: the workers there
// are share the work, the calling thread always among them. The wake-up comes before the first
// thread, which may wait for input while another's write fails.
void BlockPipeline::StartWorker()
{
    if (!m_wakeReader)
        m_wakeReader.emplace();
    try {
        m_threads.emplace_back(&BlockPipeline::Work, this);
    } catch (const std::system_error&) {
        m_jobs = unsigned(m_threads.size() + 1);
    }
}

// Whoever answers a block writes it and every answered block after it, unless another worker
// is writing already: that one then finds it answered before it stops.
void BlockPipeline::WriteInOrder(Slot& answered)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        answered.state = SlotState::kAnswered;
        if (m_writing)
            return;
        m_writing = true;
    }
    for (;;) {
        Slot* slot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            slot = &m_slots[m_written % m_slots.size()];
            if (m_written == m_read || slot->state != SlotState::kAnswered) {
                m_writing = false;
                return;
            }
        }
        const Block& block = *slot->block;
        bool written = true;
        if (!m_failed) {
            if (block.firstOfInput)
                m_linesBefore = 0;
            written = WriteBlock(block, m_linesBefore, m_output);
            m_linesBefore += block.lineCount;
            m_invalidLines += block.notes.size();
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!written) {
                m_failed = true;
                if (m_wakeReader)
                    m_wakeReader->Wake();
            }
            slot->state = SlotState::kFree;
            m_freeBlocks.push_back(std::move(slot->block));
            ++m_written;
        }
        m_slotFree.notify_one();
    }
}
