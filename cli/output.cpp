// Standard output through a buffer of our own: whole-buffer writes, and none after a failure.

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
        if (m_length == sizeof m_buffer)
            WriteBuffer();
    }
    return m_error == 0;
}

bool Output::Flush()
{
    return m_error == 0 && WriteBuffer();
}

bool Output::WriteBuffer()
{
    const char* text = m_buffer;
    while (m_length > 0) {
        const long long written = WriteStandardOutput(text, m_length, m_error);
        if (written < 0)
            return false;
        text += written;
        m_length -= static_cast<size_t>(written);
    }
    return true;
}
