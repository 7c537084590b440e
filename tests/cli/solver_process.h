#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct SolverRun {
    std::string out;
    std::string err;
    int status; // exit status, or -1 when the program did not exit normally
    size_t inputTaken; // bytes of standard input handed to the program
    bool endedWithInputOpen; // see RunSolverOnPipe
};

// Where the program's standard output goes: a file the run collects, a file open for reading
// only, a device that is always full (Linux only), or a pipe nobody reads (with SIGPIPE
// ignored, so that writes fail instead).
enum class OutputTo { kFile, kReadOnlyFile, kFullDevice, kClosedPipe };

// Runs nuvrel-solve with the arguments, standard input read from a file holding `input`, and
// collects what it wrote and how it ended.
SolverRun RunSolver(const std::vector<std::string>& args, const std::string& input = "",
                    OutputTo outputTo = OutputTo::kFile);

// The same with standard input a pipe that carries `copies` copies of `chunk`, or less when
// the program stops reading first. With keepInputOpen the pipe stays open after the last copy
// until the program ends or 20 s have passed, and endedWithInputOpen tells which came first.
SolverRun RunSolverOnPipe(const std::vector<std::string>& args, const std::string& chunk, size_t copies,
                          OutputTo outputTo = OutputTo::kFile, bool keepInputOpen = false);

// nuvrel-solve running with a pipe to its standard input and one from its standard output,
// for tests that talk to it while it runs; standard error goes to a file.
class SolverSession {
public:
    explicit SolverSession(const std::vector<std::string>& args);
    ~SolverSession();

    SolverSession(const SolverSession&) = delete;
    SolverSession& operator=(const SolverSession&) = delete;

    bool Write(const std::string& text);
    // Reads until `total` bytes have come in all, the output ends, or nothing has come for
    // `timeoutMs`; returns all the output so far.
    const std::string& ReadUntil(size_t total, int timeoutMs);
    // Closes the program's input, reads the rest of its output and waits for it to end.
    SolverRun Finish();

private:
    struct Pipes;

    std::unique_ptr<Pipes> m_pipes;
    std::string m_out;
    std::string m_errPath;
};

// A file in the test's temporary folder holding `text`; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

// A file's bytes as they are; empty when it cannot be read.
std::string ReadFile(const std::string& path);

std::vector<std::string> SplitLines(const std::string& text);
