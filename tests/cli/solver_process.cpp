#include "solver_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the program with standard input from inputFd and standard error into errPath.
pid_t StartSolver(const std::vector<std::string>& args, int inputFd, OutputTo outputTo, const std::string& outPath,
                  const std::string& errPath)
{
    std::vector<char*> argv;
    std::string program = NUVREL_SOLVE_PATH;
    argv.push_back(program.data());
    std::vector<std::string> argsCopy = args;
    for (std::string& arg : argsCopy)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // Files and devices, not pipes, carry the output, so that the program never waits for us.
    // The closed pipe has no reader from the start, so its first write fails.
    int closedPipe[2] = { -1, -1 };
    if (outputTo == OutputTo::kClosedPipe && pipe2(closedPipe, O_CLOEXEC) == 0)
        close(closedPipe[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        int outFd = closedPipe[1];
        if (outputTo == OutputTo::kFile)
            outFd = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        else if (outputTo == OutputTo::kFullDevice)
            outFd = open("/dev/full", O_WRONLY);
        const int errFd = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        if (outFd < 0 || errFd < 0 || dup2(inputFd, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0)
            _exit(127);
        std::signal(SIGPIPE, SIG_IGN);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (closedPipe[1] >= 0)
        close(closedPipe[1]);
    return pid;
}

SolverRun FinishRun(int waitStatus, const std::string& outPath, const std::string& errPath,
                    size_t inputTaken, bool endedWithInputOpen)
{
    SolverRun run { ReadFile(outPath), ReadFile(errPath), WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1,
                    inputTaken, endedWithInputOpen };
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return run;
}

} // namespace

std::string WriteTempFile(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + "nuvrel_cli_" + std::to_string(getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

SolverRun RunSolver(const std::vector<std::string>& args, const std::string& input, OutputTo outputTo)
{
    const std::string inPath = WriteTempFile("stdin", input);
    const std::string outPath = WriteTempFile("stdout", "");
    const std::string errPath = WriteTempFile("stderr", "");
    const int inputFd = open(inPath.c_str(), O_RDONLY);
    const pid_t pid = StartSolver(args, inputFd, outputTo, outPath, errPath);
    close(inputFd);
    unlink(inPath.c_str());
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    return FinishRun(waitStatus, outPath, errPath, input.size(), false);
}

SolverRun RunSolverOnPipe(const std::vector<std::string>& args, const std::string& chunk, size_t copies,
                          OutputTo outputTo, bool keepInputOpen)
{
    const std::string outPath = WriteTempFile("stdout", "");
    const std::string errPath = WriteTempFile("stderr", "");
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return { "", "pipe: " + std::string(strerror(errno)), -1, 0, false };
    const pid_t pid = StartSolver(args, input[0], outputTo, outPath, errPath);
    close(input[0]);

    // Once the program has ended, a write gets EPIPE rather than killing the test.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    size_t taken = 0;
    for (size_t i = 0; i < copies; ++i) {
        size_t offset = 0;
        while (offset < chunk.size()) {
            const ssize_t written = write(input[1], chunk.data() + offset, chunk.size() - offset);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                break;
            offset += static_cast<size_t>(written);
        }
        taken += offset;
        if (offset < chunk.size())
            break;
    }
    int waitStatus = 0;
    bool ended = false;
    for (int waited = 0; keepInputOpen && !ended && waited < 2000; ++waited) {
        ended = waitpid(pid, &waitStatus, WNOHANG) == pid;
        if (!ended)
            usleep(10000);
    }
    close(input[1]);
    std::signal(SIGPIPE, previous);
    if (!ended)
        waitpid(pid, &waitStatus, 0);
    return FinishRun(waitStatus, outPath, errPath, taken, ended);
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
