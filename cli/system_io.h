#pragma once

// What the batch solver asks of the operating system, in one place: reading its inputs,
// writing standard output, waiting for input while another thread may have to end the wait,
// and the number of cores. system_io_posix.cpp and system_io_windows.cpp implement it.
// Errors are errno values on every system, so that strerror() names them the same way.

#include <cstddef>

// Readies the standard streams, first thing in main: they carry bytes as they are (no "\r\n"
// for "\n" on Windows); a stream closed at start keeps its number taken by a descriptor that
// fails every read or write as the closed one would (EBADF), so that no file or pipe the
// program opens becomes "standard input" or takes the answers; and on POSIX a termination
// signal (SIGTERM, SIGINT, SIGHUP) that comes while answers are written ends the program once
// they are out, so that a killed run leaves whole lines.
void PrepareStandardStreams();

// The cores this process may run on; at least 1.
unsigned UsableCoreCount();

// Writes `text` to standard output, all of it unless a write fails: returns how many bytes, or
// -1 with the reason in `error`. A termination signal that comes meanwhile takes effect once
// the text is out (see PrepareStandardStreams).
long long WriteStandardOutput(const char* text, size_t length, int& error);

// An input read from start to end: standard input, or a file opened by name.
class InputFile {
public:
    // Standard input when `path` is null.
    explicit InputFile(const char* path);
    // Closes a file opened by name.
    ~InputFile();

    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // 0, or why the file could not be opened.
    int OpenError() const { return m_openError; }

    // The size in bytes of a file of the file system, or -1 for a pipe, a terminal or a device.
    long long Size() const;

    // True when a read would wait for more to arrive: a pipe or a terminal that holds nothing
    // yet. A file never waits.
    bool WouldBlock();

    // Reads up to `size` bytes: how many, 0 at the end of the input, or -1 with the reason in
    // `error`.
    long long Read(char* buffer, size_t size, int& error);

private:
    friend class InputWakeup;
    // What each system keeps for an open input.
    struct Source;

    Source* m_source { nullptr };
    int m_openError { 0 };
};

// Lets another thread end a wait for input (the writer, when a write fails meanwhile).
class InputWakeup {
public:
    InputWakeup();
    ~InputWakeup();

    InputWakeup(const InputWakeup&) = delete;
    InputWakeup& operator=(const InputWakeup&) = delete;

    // Ends the wait under way and every later one at once.
    void Wake();

    // Returns when `input` can be read without waiting, or at its end, or once Wake() is called.
    void WaitForInput(InputFile& input);

private:
    struct Channel;

    Channel* m_channel { nullptr };
};
