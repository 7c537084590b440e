#pragma once

// The batch solver's standard output, buffered so that a failed write stops all writing.

#include <cstddef>

// Standard output through a buffer of our own: a full buffer goes out up to its last line end,
// so that where writes fall depends on the text alone and a run ended by a signal leaves whole
// lines only; no more writing after the first write fails.
class Output {
public:
    // Both return false once a write has failed; Error() then tells why.
    bool Append(const char* text, size_t length);
    bool Flush();

    int Error() const { return m_error; }

private:
    bool Write(size_t length);

    char m_buffer[1 << 16];
    size_t m_length { 0 };
    int m_error { 0 };
};
