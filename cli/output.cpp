// Standard output through a buffer of our own: writes of whole lines, and none after a failure.

#include "cli/output.h"

#include "cli/system_io.h"

#include <algorithm>
#include <cstring>

bool Output::Append(const char* text, size_t length)
{
    while (m_error == 0 && length > 0) {
        const size_t part = std::min(length, sizeof m_buffer - m_length);
        std::memcpy(m_buffer + m_length, text, part);
        m_length += part;
        text += part;
        length -= part;
        if (m_length == sizeof m_buffer) {
            // The rest of the last line waits for its end; a buffer without one goes out whole.
            const char* end = m_buffer + m_length;
            while (end > m_buffer && end[-1] != '\n')
                --end;
            const size_t whole = end > m_buffer ? size_t(end - m_buffer) : m_length;
            if (Write(whole)) {
                std::memmove(m_buffer, m_buffer + whole, m_length - whole);
                m_length -= whole;
            }
        }
    }
    return m_error == 0;
}

bool Output::Flush()
{
    if (m_error != 0 || !Write(m_length))
        return false;
    m_length = 0;
    return true;
}

// Writes the buffer's first `length` bytes.
bool Output::Write(size_t length)
{
    const char* text = m_buffer;
    while (length > 0) {
        const long long written = WriteStandardOutput(text, length, m_error);
        if (written < 0)
            return false;
        text += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}
