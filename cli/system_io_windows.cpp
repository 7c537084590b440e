// The operating system's side of the batch solver on Windows: handles instead of the runtime's
// descriptors, a reader thread for pipes and consoles that cannot be waited on with an event,
// and Windows errors named by the errno values the POSIX build reports.

#include "cli/system_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// The C runtime expands wildcards in the arguments, as a POSIX shell does before the program
// starts: "nuvrel-solve *.txt" in cmd.exe reads every matching file. A pattern that matches
// nothing stays as it is and is reported as a file that cannot be opened.
extern "C" {
int _dowildcard = -1;
}

namespace {

// The errno value that names a Windows error as the POSIX build names the same failure.
int ErrnoFromWindows(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

bool IsDirectory(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information;
    return GetFileInformationByHandle(handle, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One call moves at most this much; the callers loop for the rest.
DWORD IoLength(size_t size)
{
    return static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
}

} // namespace

// Neither more bytes in a pipe nor a line typed into a console can be waited for together with
// an event, so a read that has to wait runs on a thread of its own, one read at a time when
// asked for: the reader then waits for that read or for the wake-up, and takes the bytes it
// brought. No more is read than the reader asks for, so input left after the end of one "-"
// is still there for the next.
struct InputFile::Source {
    Source(HANDLE input, bool ownsInput)
        : handle(input)
        , owned(ownsInput)
        , type(GetFileType(input))
    {
        DWORD mode = 0;
        console = GetConsoleMode(input, &mode) != 0;
    }

    HANDLE handle;
    bool owned;
    DWORD type;
    bool console;

    HANDLE thread { nullptr };
    // Auto-reset: the thread reads once.
    HANDLE start { nullptr };
    // Manual-reset: set from the end of a read until its result has been taken.
    HANDLE done { nullptr };
    bool quit { false };
    // A read was started and its result is not taken in full yet.
    bool inFlight { false };
    BOOL ok { FALSE };
    DWORD length { 0 };
    DWORD error { 0 };
    DWORD taken { 0 };
    char buffer[1 << 16];

    static DWORD WINAPI ReadInTurn(void* parameter)
    {
        Source& source = *static_cast<Source*>(parameter);
        for (;;) {
            WaitForSingleObject(source.start, INFINITE);
            if (source.quit)
                return 0;
            source.ok = ReadFile(source.handle, source.buffer, sizeof source.buffer, &source.length, nullptr);
            source.error = source.ok ? 0 : GetLastError();
            SetEvent(source.done);
        }
    }

    // Starts a read on the thread unless one is under way; false when the input never waits
    // or no thread can be had, and the read itself has to wait instead.
    bool StartRead()
    {
        if (inFlight)
            return true;
        if (type != FILE_TYPE_PIPE && !console)
            return false;
        if (thread == nullptr) {
            start = CreateEventW(nullptr, FALSE, FALSE, nullptr);
            done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            if (start != nullptr && done != nullptr)
                thread = CreateThread(nullptr, 0, &Source::ReadInTurn, this, 0, nullptr);
            if (thread == nullptr) {
                if (start != nullptr)
                    CloseHandle(start);
                if (done != nullptr)
                    CloseHandle(done);
                start = done = nullptr;
                return false;
            }
        }
        taken = 0;
        inFlight = true;
        SetEvent(start);
        return true;
    }

    // What a read that brought `count` bytes at `data`, or failed with `failure`, gives the
    // reader: the count, 0 at the end of the input, or -1 with `errorOut` set.
    long long Outcome(BOOL succeeded, const char* data, DWORD count, DWORD failure, int& errorOut) const
    {
        // Ctrl+Z at the start of a line typed into a console ends the input, as Ctrl+D does on
        // a POSIX terminal.
        if (succeeded && console && count > 0 && data[0] == '\x1a')
            return 0;
        if (succeeded)
            return count;
        // The writer of a pipe has closed it: the end of the input.
        if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF)
            return 0;
        // A directory opens as it does on POSIX systems, and like there its first read fails.
        errorOut = IsDirectory(handle) ? EISDIR : ErrnoFromWindows(failure);
        return -1;
    }
};

struct InputWakeup::Channel {
    // Manual-reset, so that once set it ends every later wait too. Null when none could be
    // had: a failed write is then noticed once the input has more.
    HANDLE event;
};

// The inputs, the output and the wake-up are system handles here, never the runtime's numbered
// descriptors, so a missing stream has no number to lose; only the modes change.
void PrepareStandardStreams()
{
    const struct {
        FILE* stream;
        DWORD handle;
    } streams[] = { { stdin, STD_INPUT_HANDLE }, { stdout, STD_OUTPUT_HANDLE }, { stderr, STD_ERROR_HANDLE } };
    for (const auto& s : streams) {
        // The runtime opens a standard stream only on a usable handle; a missing one is left
        // alone, since the runtime takes a bad descriptor for a programming error.
        const HANDLE handle = GetStdHandle(s.handle);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN)
            _setmode(_fileno(s.stream), _O_BINARY);
    }
}

unsigned UsableCoreCount()
{
    // The affinity mask covers one group of at most 64 processors; it is empty for a process
    // that runs on several groups, and then all of them count.
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) && processMask != 0)
        return static_cast<unsigned>(__builtin_popcountll(processMask));
    const DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return count < 1 ? 1 : static_cast<unsigned>(count);
}

long long WriteStandardOutput(const char* text, size_t length, int& error)
{
    DWORD written = 0;
    if (WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, IoLength(length), &written, nullptr))
        return written;
    const DWORD failure = GetLastError();
    // A handle not open for writing, named as POSIX names a descriptor opened for reading only.
    error = failure == ERROR_ACCESS_DENIED ? EBADF : ErrnoFromWindows(failure);
    return -1;
}

InputFile::InputFile(const char* path)
{
    HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (path != nullptr) {
        // Backup semantics open a directory too, so that it is reported as on POSIX systems.
        // The handle is not inherited by other processes.
        handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            m_openError = ErrnoFromWindows(GetLastError());
            return;
        }
    }
    m_source = new Source(handle, path != nullptr);
}

InputFile::~InputFile()
{
    if (m_source == nullptr)
        return;
    Source& source = *m_source;
    if (source.thread != nullptr) {
        // A read still waiting may never end, and closing its handle could wait for it too.
        // Reading stops early only when the answers cannot be written, and the process then
        // ends: the thread is left to it.
        if (source.inFlight && WaitForSingleObject(source.done, 0) != WAIT_OBJECT_0)
            return;
        source.quit = true;
        SetEvent(source.start);
        WaitForSingleObject(source.thread, INFINITE);
        CloseHandle(source.thread);
        CloseHandle(source.start);
        CloseHandle(source.done);
    }
    if (source.owned)
        CloseHandle(source.handle);
    delete m_source;
}

long long InputFile::Size() const
{
    LARGE_INTEGER size;
    if (m_source->type != FILE_TYPE_DISK || IsDirectory(m_source->handle) || !GetFileSizeEx(m_source->handle, &size))
        return -1;
    return size.QuadPart;
}

bool InputFile::WouldBlock()
{
    Source& source = *m_source;
    if (source.inFlight)
        return WaitForSingleObject(source.done, 0) != WAIT_OBJECT_0;
    if (source.type == FILE_TYPE_PIPE) {
        // Peeking fails once the writer has closed the pipe and all is read: the read then
        // tells the end at once.
        DWORD available = 0;
        return PeekNamedPipe(source.handle, nullptr, 0, nullptr, &available, nullptr) && available == 0;
    }
    return source.console;
}

long long InputFile::Read(char* buffer, size_t size, int& error)
{
    Source& source = *m_source;
    if (!source.inFlight) {
        DWORD length = 0;
        const BOOL ok = ReadFile(source.handle, buffer, IoLength(size), &length, nullptr);
        return source.Outcome(ok, buffer, length, ok ? 0 : GetLastError(), error);
    }
    WaitForSingleObject(source.done, INFINITE);
    const char* const data = source.buffer + source.taken;
    const DWORD part = std::min<DWORD>(IoLength(size), source.length - source.taken);
    std::memcpy(buffer, data, part);
    source.taken += part;
    if (!source.ok || source.taken == source.length) {
        source.inFlight = false;
        ResetEvent(source.done);
    }
    return source.Outcome(source.ok, data, part, source.error, error);
}

InputWakeup::InputWakeup()
    : m_channel(new Channel { CreateEventW(nullptr, TRUE, FALSE, nullptr) })
{
}

InputWakeup::~InputWakeup()
{
    if (m_channel->event != nullptr)
        CloseHandle(m_channel->event);
    delete m_channel;
}

void InputWakeup::Wake()
{
    if (m_channel->event != nullptr)
        SetEvent(m_channel->event);
}

void InputWakeup::WaitForInput(InputFile& input)
{
    if (!input.m_source->StartRead())
        return;
    const HANDLE handles[2] = { input.m_source->done, m_channel->event };
    WaitForMultipleObjects(m_channel->event != nullptr ? 2 : 1, handles, FALSE, INFINITE);
}
