// The operating system's side of the batch solver on POSIX systems: descriptors, poll() for
// input that would wait, and a pipe that wakes the wait.

#include "cli/system_io.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

struct InputFile::Source {
    int fd;
    bool owned;
};

struct InputWakeup::Channel {
    // A byte in the pipe ends every wait for input from then on.
    int ends[2] { -1, -1 };
};

namespace {

// A termination signal that comes while answers are being written waits for that write: the
// system would otherwise cut the write short, and the output would end inside a line. The
// handler and the writer each set their own flag before they read the other's (in one order
// for all threads), so a write has either begun before the handler looks, and the writer ends
// the process after it, or it never begins.
constexpr int kTerminationSignals[] = { SIGTERM, SIGINT, SIGHUP };
std::atomic<bool> writing { false };
std::atomic<int> pendingSignal { 0 };
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the flags are shared with a signal handler");

void EndBySignal(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void DeferDuringWrite(int signal)
{
    pendingSignal = signal;
    if (!writing)
        EndBySignal(signal);
}

} // namespace

// /dev/null opened the other way round: write-only on 0, read-only on 1 and 2, each lands on the
// lowest free number, which is the closed stream's own. A signal the caller had ignored stays
// ignored.
void PrepareStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            [[maybe_unused]] const int reserved = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY));
    }
    for (int signal : kTerminationSignals) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = DeferDuringWrite;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

unsigned UsableCoreCount()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    const int count = CPU_COUNT(&cores);
    return count < 1 ? 1 : static_cast<unsigned>(count);
}

// The whole text, or up to a failure: a signal that interrupts the write is held until the end.
long long WriteStandardOutput(const char* text, size_t length, int& error)
{
    // A signal whose handler found no write under way ends the process now, before this one.
    writing = true;
    if (const int signal = pendingSignal)
        EndBySignal(signal);
    size_t done = 0;
    long long result = 0;
    while (done < length) {
        const ssize_t written = write(STDOUT_FILENO, text + done, length - done);
        if (written >= 0) {
            done += static_cast<size_t>(written);
        } else if (errno != EINTR) {
            error = errno;
            result = -1;
            break;
        }
    }
    writing = false;
    if (const int signal = pendingSignal)
        EndBySignal(signal);
    return result < 0 ? result : static_cast<long long>(done);
}

InputFile::InputFile(const char* path)
{
    if (path == nullptr) {
        m_source = new Source { STDIN_FILENO, false };
        return;
    }
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        m_openError = errno;
    else
        m_source = new Source { fd, true };
}

InputFile::~InputFile()
{
    if (m_source != nullptr && m_source->owned)
        close(m_source->fd);
    delete m_source;
}

long long InputFile::Size() const
{
    struct stat status;
    if (fstat(m_source->fd, &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return static_cast<long long>(status.st_size);
}

bool InputFile::WouldBlock()
{
    pollfd input { m_source->fd, POLLIN, 0 };
    return poll(&input, 1, 0) == 0;
}

long long InputFile::Read(char* buffer, size_t size, int& error)
{
    for (;;) {
        const ssize_t length = read(m_source->fd, buffer, size);
        if (length >= 0)
            return length;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

InputWakeup::InputWakeup()
    : m_channel(new Channel)
{
    // Without the pipe the ends stay -1, which poll ignores: a failed write is then noticed
    // once the input has more. The pipe goes again when it took the last descriptors, which
    // the inputs need more.
    if (pipe2(m_channel->ends, O_CLOEXEC) != 0)
        return;
    const int spare = fcntl(m_channel->ends[1], F_DUPFD_CLOEXEC, 0);
    if (spare >= 0) {
        close(spare);
        return;
    }
    for (int& fd : m_channel->ends) {
        close(fd);
        fd = -1;
    }
}

InputWakeup::~InputWakeup()
{
    for (int fd : m_channel->ends) {
        if (fd >= 0)
            close(fd);
    }
    delete m_channel;
}

void InputWakeup::Wake()
{
    [[maybe_unused]] const ssize_t woken = write(m_channel->ends[1], "", 1);
}

void InputWakeup::WaitForInput(InputFile& input)
{
    pollfd fds[2] = { { input.m_source->fd, POLLIN, 0 }, { m_channel->ends[0], POLLIN, 0 } };
    while (poll(fds, 2, -1) < 0 && errno == EINTR) {
    }
}
