// Reads the inputs in order into blocks of whole lines: each read goes into the block itself,
// the start of a line that does not fit waits for the next block, and a line longer than a
// whole block is checked piece by piece as it arrives.

#include "cli/input_blocks.h"

#include "cli/block.h"
#include "cli/system_io.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const char kStandardInputName[] = "(standard input)";

// What Windows editors write at the start of a UTF-8 file.
const char kByteOrderMark[] = "\xef\xbb\xbf";
constexpr size_t kByteOrderMarkLength = 3;

// A dozen boards: the hardest take a tenth of a millisecond each, which is still many times
// what handing a block over costs, so that a file of a hundred hard boards spreads too.
constexpr size_t kMinBlockBytes = 512;

// The rest of a file is cut into this many blocks per worker, so that the last blocks are small
// and the workers end close together.
constexpr unsigned long long kBlocksPerWorker = 4;

} // namespace

InputBlocks::InputBlocks(std::vector<const char*> paths, unsigned workers)
    : m_paths(std::move(paths))
    , m_workers(workers)
    , m_carry(new char[kMaxBlockBytes])
{
}

InputBlocks::~InputBlocks() = default;

long long InputBlocks::BytesLeft() const
{
    if (m_stopped || (m_input == nullptr && m_nextPath == m_paths.size()))
        return 0;
    if (m_input == nullptr || m_nextPath < m_paths.size() || m_size < 0)
        return -1;
    const unsigned long long size = static_cast<unsigned long long>(m_size);
    return static_cast<long long>((size > m_consumed ? size - m_consumed : 0) + m_carryLength) + (m_inLongLine ? 1 : 0);
}

bool InputBlocks::Next(Block& block, const WaitForInput& wait)
{
    block.Clear();
    while (!m_stopped) {
        if (m_input == nullptr) {
            if (m_nextPath == m_paths.size())
                return false;
            if (OpenNext(block))
                return true;
        } else if (Fill(block, wait)) {
            if (block.flush)
                m_unflushed = false;
            else if (block.length > 0 || block.hasLongLine)
                m_unflushed = true;
            m_pipeCapacity = std::min(2 * m_pipeCapacity, kMaxBlockBytes);
            return true;
        }
    }
    return false;
}

// True when the input cannot be opened: the block then carries the message.
bool InputBlocks::OpenNext(Block& block)
{
    const char* const path = m_paths[m_nextPath++];
    const bool standardInput = std::strcmp(path, "-") == 0;
    auto input = std::make_unique<InputFile>(standardInput ? nullptr : path);
    if (input->OpenError() != 0) {
        block.name = path;
        block.inputProblem = Block::kCannotOpen;
        block.error = input->OpenError();
        m_trouble = true;
        return true;
    }
    m_input = std::move(input);
    m_name = standardInput ? kStandardInputName : path;
    m_size = m_input->Size();
    m_consumed = 0;
    m_pipeCapacity = kMinBlockBytes;
    m_atStart = true;
    m_firstBlock = true;
    return false;
}

size_t InputBlocks::Capacity() const
{
    if (m_workers == 1)
        return kMaxBlockBytes;
    // The first is answered before any thread starts: the smallest, since the hardest boards
    // of a file may well come first.
    if (m_firstBlock)
        return kMinBlockBytes;
    if (m_size < 0)
        return m_pipeCapacity;
    const unsigned long long size = static_cast<unsigned long long>(m_size);
    const unsigned long long rest = size > m_consumed ? size - m_consumed : 0;
    return static_cast<size_t>(std::clamp<unsigned long long>(rest / (kBlocksPerWorker * m_workers), kMinBlockBytes,
                                                              kMaxBlockBytes));
}

void InputBlocks::EndInput()
{
    m_input.reset();
    m_carryLength = 0;
    m_atStart = false;
    m_dropNewline = false;
    m_inLongLine = false;
}

// Reads into the block until it is full, the input would wait (after a line end, or with answers
// to flush) or ends; the block then ends at its last line end and the rest is kept for the next.
// False at the input's end with nothing left for a block, or when reading stops.
bool InputBlocks::Fill(Block& block, const WaitForInput& wait)
{
    char* const text = block.text.get();
    size_t length = m_carryLength;
    std::memcpy(text, m_carry.get(), length);
    m_carryLength = 0;
    size_t capacity = std::max(Capacity(), length);
    block.name = m_name;
    block.firstOfInput = m_firstBlock;
    m_firstBlock = false;
    bool ended = false;
    for (;;) {
        if (m_inLongLine) {
            // Everything read belongs to the long line up to its end.
            const char* const lineEnd = FindLineEnd(text, text + length);
            const size_t part = lineEnd != nullptr ? size_t(lineEnd - text) : length;
            m_longLine.Feed(text, part);
            size_t used = part;
            if (lineEnd != nullptr) {
                used += LineEndLength(lineEnd, text + length);
                m_dropNewline = *lineEnd == '\r' && used == length;
            }
            std::memmove(text, text + used, length - used);
            length -= used;
            if (lineEnd != nullptr || ended) {
                block.hasLongLine = true;
                block.longLine = m_longLine;
                m_inLongLine = false;
            }
        }
        if (ended)
            break;
        if (length == capacity) {
            if (AfterLastLineEnd(text, text + length) != nullptr || block.hasLongLine)
                break;
            if (capacity < kMaxBlockBytes) {
                capacity = kMaxBlockBytes;
                continue;
            }
            // No line end in a whole block.
            m_inLongLine = true;
            m_longLine = BoardLine();
            continue;
        }
        // A file never waits.
        if (m_size < 0 && m_input->WouldBlock()) {
            // Someone typing, or a program feeding a pipe, sees each answer once it is known.
            const bool lines = block.hasLongLine || (!m_inLongLine && AfterLastLineEnd(text, text + length) != nullptr);
            if (lines || m_unflushed) {
                block.flush = true;
                break;
            }
            if (!wait(*m_input)) {
                m_stopped = true;
                return false;
            }
        }
        int error = 0;
        long long count = m_input->Read(text + length, capacity - length, error);
        if (count < 0) {
            // The line under way is left unanswered, as it never ended.
            const char* const cut = AfterLastLineEnd(text, text + length);
            block.length = cut != nullptr ? size_t(cut - text) : 0;
            block.inputProblem = Block::kCannotRead;
            block.error = error;
            m_trouble = true;
            EndInput();
            return true;
        }
        if (count == 0) {
            // The last line ends with the input.
            ended = true;
            continue;
        }
        m_consumed += static_cast<unsigned long long>(count);
        if (m_dropNewline) {
            m_dropNewline = false;
            if (text[length] == '\n')
                std::memmove(text + length, text + length + 1, static_cast<size_t>(--count));
        }
        length += static_cast<size_t>(count);
        if (m_atStart && (length >= kByteOrderMarkLength || std::memcmp(text, kByteOrderMark, length) != 0)) {
            m_atStart = false;
            if (length >= kByteOrderMarkLength && std::memcmp(text, kByteOrderMark, kByteOrderMarkLength) == 0) {
                length -= kByteOrderMarkLength;
                std::memmove(text, text + kByteOrderMarkLength, length);
            }
        }
    }
    if (ended) {
        block.length = length;
        EndInput();
        return length > 0 || block.hasLongLine;
    }
    const char* const cut = AfterLastLineEnd(text, text + length);
    const size_t kept = cut != nullptr ? size_t(cut - text) : 0;
    if (kept > 0 && kept == length && text[kept - 1] == '\r')
        m_dropNewline = true;
    m_carryLength = length - kept;
    std::memcpy(m_carry.get(), text + kept, m_carryLength);
    block.length = kept;
    return true;
}
