/*
 * Runs the solver as a child process for the tests and gathers its output, its messages and its
 * exit status. One of two platform sections supplies the same small set of functions for pipes,
 * processes and timed reads, and the code after them is shared. A one-shot run creates its
 * temporary files, starts the program, closes its own copies of the program's ends, waits, and
 * only then reads and removes the files. A session keeps two pipes open for a conversation and is
 * settled by Finish, which the destructor also calls. The temporary files have fixed names within
 * a test process, so runs of the same kind must follow one another, not overlap.
 */
#include "solver_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// The few system services the runs need, for each system: files and pipes to hand to the
// program, starting it with its standard streams, and waiting for it. Every handle or
// descriptor of ours is kept from the program; only the three it is given reach it.
#ifdef _WIN32

using Handle = HANDLE;
const Handle kNoHandle = INVALID_HANDLE_VALUE;
using Child = HANDLE;

unsigned long ProcessId()
{
    return GetCurrentProcessId();
}

SECURITY_ATTRIBUTES* Inheritable()
{
    // Static because callers get a pointer to it that has to stay valid after the return.
    static SECURITY_ATTRIBUTES attributes { sizeof attributes, nullptr, TRUE };
    return &attributes;
}

// An existing file opened for the program: to read, or to write from its start, emptied.
Handle OpenForChild(const std::string& path, bool write)
{
    // Neither mode creates a file, so the path must exist already; the runs write empty output
    // files first for this reason.
    return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, Inheritable(),
                       write ? TRUNCATE_EXISTING : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

Handle OpenFullDevice()
{
    return kNoHandle;
}

void CloseEnd(Handle& handle)
{
    if (handle != kNoHandle)
        CloseHandle(handle);
    // Resetting the handle makes a second close do nothing, which lets Finish run again from the
    // destructor.
    handle = kNoHandle;
}

// ends[0] reads, ends[1] writes; only the program's end is inherited.
bool MakePipe(Handle (&ends)[2], int childEnd)
{
    if (!CreatePipe(&ends[0], &ends[1], Inheritable(), 0)) {
        ends[0] = ends[1] = kNoHandle;
        return false;
    }
    // CreatePipe made both ends inheritable. If the program also held our writing end of its
    // input, it would never see that input end.
    SetHandleInformation(ends[1 - childEnd], HANDLE_FLAG_INHERIT, 0);
    return true;
}

// One argument as the C runtime splits the command line again: quoted when it holds a blank
// or a quote or is empty, with the backslashes before a quote doubled.
std::string Quoted(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
        return arg;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char ch : arg) {
        if (ch == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they need doubling. One
        // backslash before a quote becomes 2 * 1 + 1 = 3, which splits back into one backslash and
        // a literal quote; before any other character the count is unchanged.
        quoted.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += ch;
    }
    // Trailing backslashes stand before the closing quote, so they are doubled too, or the last
    // one would escape it.
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

Child Start(const std::vector<std::string>& args, Handle in, Handle out, Handle err)
{
    if (in == kNoHandle || out == kNoHandle || err == kNoHandle)
        return nullptr;
    std::string commandLine = Quoted(NUVREL_SOLVE_PATH);
    for (const std::string& arg : args)
        commandLine += " " + Quoted(arg);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process {};
    if (!CreateProcessA(NUVREL_SOLVE_PATH, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return nullptr;
    // The thread handle is not needed; the process handle passes to the caller, and WaitForChild
    // closes it.
    CloseHandle(process.hThread);
    return process.hProcess;
}

// True once the program has ended, within timeoutMs (or however long it takes, when
// negative); status is its exit status.
bool WaitForChild(Child& child, int timeoutMs, int& status)
{
    // Null means that the start failed or the program was already waited for; either counts as
    // ended, with status -1.
    if (child == nullptr) {
        status = -1;
        return true;
    }
    if (WaitForSingleObject(child, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    status = GetExitCodeProcess(child, &code) ? static_cast<int>(code) : -1;
    CloseHandle(child);
    child = nullptr;
    return true;
}

// The bytes written, fewer when the program has closed its end.
size_t WriteAll(Handle handle, const char* data, size_t size)
{
    size_t offset = 0;
    while (offset < size) {
        DWORD written = 0;
        if (!WriteFile(handle, data + offset, static_cast<DWORD>(size - offset), &written, nullptr))
            break;
        offset += written;
    }
    return offset;
}

// Bytes read, 0 at the end of the output, -1 when nothing came for timeoutMs.
long long ReadWithin(Handle handle, char* buffer, size_t size, int timeoutMs)
{
    // The deadline is set afresh on each call, so a reader that loops measures silence, not total
    // time.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        DWORD available = 0;
        // Peeking comes first because ReadFile on an empty pipe would block past the deadline. The
        // peek fails once the program's end is closed and the pipe is drained, which is the end of
        // the output.
        if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr))
            return 0;
        if (available > 0) {
            DWORD length = 0;
            if (!ReadFile(handle, buffer, static_cast<DWORD>(std::min<size_t>(size, available)), &length, nullptr))
                return 0;
            return length;
        }
        if (GetTickCount64() >= deadline)
            return -1;
        Sleep(1);
    }
}

#else

using Handle = int;
constexpr Handle kNoHandle = -1;
using Child = pid_t;

unsigned long ProcessId()
{
    return static_cast<unsigned long>(getpid());
}

Handle OpenForChild(const std::string& path, bool write)
{
    // Without O_CREAT a missing file is an error, so output files have to be created before the
    // run.
    return open(path.c_str(), (write ? O_WRONLY | O_TRUNC : O_RDONLY) | O_CLOEXEC);
}

Handle OpenFullDevice()
{
    return open("/dev/full", O_WRONLY | O_CLOEXEC);
}

void CloseEnd(Handle& fd)
{
    if (fd != kNoHandle)
        close(fd);
    fd = kNoHandle;
}

bool MakePipe(Handle (&ends)[2], int)
{
    // Both ends close on exec, so the end number is not needed here; the copies that dup2 makes in
    // the child lack that flag and survive.
    if (pipe2(ends, O_CLOEXEC) == 0)
        return true;
    ends[0] = ends[1] = kNoHandle;
    return false;
}

Child Start(const std::vector<std::string>& args, Handle in, Handle out, Handle err)
{
    std::vector<char*> argv;
    std::string program = NUVREL_SOLVE_PATH;
    argv.push_back(program.data());
    // argv holds pointers into these strings, so the copy must stay alive and unchanged until
    // execv.
    std::vector<std::string> argsCopy = args;
    for (std::string& arg : argsCopy)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child leaves with _exit, which skips the exit handlers and stream buffers it copied
        // from the test. Status 127 therefore also stands for a stream that could not be opened.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        // An ignored signal stays ignored across execv, so the program's write to a closed pipe
        // fails with EPIPE instead of killing it.
        std::signal(SIGPIPE, SIG_IGN);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

bool WaitForChild(Child& child, int timeoutMs, int& status)
{
    int waitStatus = 0;
    if (child < 0) {
        status = -1;
        return true;
    }
    bool ended = timeoutMs < 0 && waitpid(child, &waitStatus, 0) == child;
    // Checks every 10 ms, the first time at once; a negative timeout never enters this loop,
    // having blocked in waitpid above.
    for (int waited = 0; !ended && waited <= timeoutMs; waited += 10) {
        ended = waitpid(child, &waitStatus, WNOHANG) == child;
        if (!ended)
            usleep(10000);
    }
    if (!ended)
        return false;
    // A program ended by a signal has no exit status and gives -1.
    status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    // Forgetting the process id prevents a second wait on a child that is already reaped.
    child = -1;
    return true;
}

size_t WriteAll(Handle fd, const char* data, size_t size)
{
    // Once the program has ended, a write gets EPIPE rather than killing the test.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    size_t offset = 0;
    while (offset < size) {
        const ssize_t written = write(fd, data + offset, size - offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            break;
        offset += static_cast<size_t>(written);
    }
    std::signal(SIGPIPE, previous);
    return offset;
}

long long ReadWithin(Handle fd, char* buffer, size_t size, int timeoutMs)
{
    pollfd output { fd, POLLIN, 0 };
    // A closed writing end also wakes poll, and the read then returns 0 for the end of the output.
    if (poll(&output, 1, timeoutMs) != 1)
        return -1;
    const ssize_t length = read(fd, buffer, size);
    return length < 0 ? 0 : length;
}

#endif

// Starts the program with standard input `input` and standard error into errPath, and its
// output where outputTo says.
Child StartSolver(const std::vector<std::string>& args, Handle input, OutputTo outputTo, const std::string& outPath,
                  const std::string& errPath)
{
    // Files and devices, not pipes, carry the output, so that the program never waits for us.
    // The closed pipe has no reader from the start, so its first write fails.
    Handle out = kNoHandle;
    switch (outputTo) {
    case OutputTo::kFile:
    case OutputTo::kReadOnlyFile:
        out = OpenForChild(outPath, outputTo == OutputTo::kFile);
        break;
    case OutputTo::kFullDevice:
        out = OpenFullDevice();
        break;
    case OutputTo::kClosedPipe: {
        Handle ends[2];
        if (MakePipe(ends, 1)) {
            CloseEnd(ends[0]);
            out = ends[1];
        }
        break;
    }
    }
    Handle err = OpenForChild(errPath, true);
    const Child child = Start(args, input, out, err);
    // The program has its own copies by now, so ours can go whether or not the start succeeded.
    CloseEnd(out);
    CloseEnd(err);
    return child;
}

SolverRun FinishRun(int status, const std::string& outPath, const std::string& errPath, size_t inputTaken,
                    bool endedWithInputOpen)
{
    SolverRun run { ReadFile(outPath), ReadFile(errPath), status, inputTaken, endedWithInputOpen };
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

} // namespace

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string WriteTempFile(const std::string& name, const std::string& text)
{
    // The process id keeps test processes that run side by side apart; the same name used again in
    // one process overwrites the earlier file.
    const std::string path = testing::TempDir() + "nuvrel_cli_" + std::to_string(ProcessId()) + "_" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

SolverRun RunSolver(const std::vector<std::string>& args, const std::string& input, OutputTo outputTo)
{
    const std::string inPath = WriteTempFile("stdin", input);
    const std::string outPath = WriteTempFile("stdout", "");
    const std::string errPath = WriteTempFile("stderr", "");
    Handle inputFile = OpenForChild(inPath, false);
    Child child = StartSolver(args, inputFile, outputTo, outPath, errPath);
    CloseEnd(inputFile);
    int status = -1;
    WaitForChild(child, -1, status);
    std::remove(inPath.c_str());
    // The input came from a file, so its whole size is reported, however much of it the program
    // read.
    return FinishRun(status, outPath, errPath, input.size(), false);
}

SolverRun RunSolverOnPipe(const std::vector<std::string>& args, const std::string& chunk, size_t copies,
                          OutputTo outputTo, bool keepInputOpen)
{
    const std::string outPath = WriteTempFile("stdout", "");
    const std::string errPath = WriteTempFile("stderr", "");
    Handle input[2];
    if (!MakePipe(input, 0))
        return { "", "cannot make a pipe", -1, 0, false };
    Child child = StartSolver(args, input[0], outputTo, outPath, errPath);
    // With our copy of the reading end closed, a write fails once the program stops reading;
    // otherwise it would block on a full pipe.
    CloseEnd(input[0]);

    size_t taken = 0;
    for (size_t i = 0; i < copies; ++i) {
        const size_t written = WriteAll(input[1], chunk.data(), chunk.size());
        taken += written;
        if (written < chunk.size())
            break;
    }
    int status = -1;
    const bool ended = keepInputOpen && WaitForChild(child, 20000, status);
    CloseEnd(input[1]);
    // Waiting again after a successful wait would replace the real status with -1.
    if (!ended)
        WaitForChild(child, -1, status);
    return FinishRun(status, outPath, errPath, taken, ended);
}

struct SolverSession::Pipes {
    // In both pairs index 0 reads and 1 writes, so the session keeps toSolver[1] and fromSolver[0]
    // and closes the other two after the start.
    Handle toSolver[2];
    Handle fromSolver[2];
    Child child;
};

SolverSession::SolverSession(const std::vector<std::string>& args)
    : m_pipes(new Pipes)
    , m_errPath(WriteTempFile("session_stderr", ""))
{
    Pipes& pipes = *m_pipes;
    MakePipe(pipes.toSolver, 0);
    MakePipe(pipes.fromSolver, 1);
    Handle err = OpenForChild(m_errPath, true);
    pipes.child = Start(args, pipes.toSolver[0], pipes.fromSolver[1], err);
    CloseEnd(err);
    CloseEnd(pipes.toSolver[0]);
    CloseEnd(pipes.fromSolver[1]);
}

SolverSession::~SolverSession()
{
    Finish();
}

bool SolverSession::Write(const std::string& text)
{
    return WriteAll(m_pipes->toSolver[1], text.data(), text.size()) == text.size();
}

const std::string& SolverSession::ReadUntil(size_t total, int timeoutMs)
{
    // A read may bring more than was asked for, up to 255 bytes beyond total, and all of it is
    // kept. The end of the output and a timeout both just stop the loop, so callers judge by the
    // size returned.
    while (m_out.size() < total && m_pipes->fromSolver[0] != kNoHandle) {
        char buffer[256];
        const long long length = ReadWithin(m_pipes->fromSolver[0], buffer, sizeof buffer, timeoutMs);
        if (length <= 0)
            break;
        m_out.append(buffer, static_cast<size_t>(length));
    }
    return m_out;
}

SolverRun SolverSession::Finish()
{
    Pipes& pipes = *m_pipes;
    // The order matters: closing the input lets the program finish, and draining its output before
    // the wait keeps it from blocking on a full pipe while we wait for it.
    CloseEnd(pipes.toSolver[1]);
    // Generous: this guards against waiting forever, not against slowness.
    ReadUntil(std::string::npos, 20000);
    CloseEnd(pipes.fromSolver[0]);
    int status = -1;
    WaitForChild(pipes.child, -1, status);
    // A second call still returns the collected output, but with status -1 and no messages, since
    // the child and the error file are gone.
    const SolverRun run { m_out, ReadFile(m_errPath), status, 0, false };
    std::remove(m_errPath.c_str());
    return run;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final line end adds no empty line, while blank lines inside the text are kept: "a\n\nb\n"
    // gives three entries.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
