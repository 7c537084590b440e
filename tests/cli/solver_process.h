#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SolverRun {
    std::string out;
    std::string err;
    int status; // exit status, or -1 when the program did not exit normally
    size_t inputTaken; // bytes of standard input handed to the program
    bool endedWithInputOpen; // see RunSolverOnPipe
};

// Where the program's standard output goes: a file the run collects, a device that is always
// full, or a pipe nobody reads (with SIGPIPE ignored, so that writes fail instead).
enum class OutputTo { kFile, kFullDevice, kClosedPipe };

// Runs nuvrel-solve with the arguments, standard input read from a file holding `input`, and
// collects what it wrote and how it ended.
SolverRun RunSolver(const std::vector<std::string>& args, const std::string& input = "",
                    OutputTo outputTo = OutputTo::kFile);

// The same with standard input a pipe that carries `copies` copies of `chunk`, or less when
// the program stops reading first. With keepInputOpen the pipe stays open after the last copy
// until the program ends or 20 s have passed, and endedWithInputOpen tells which came first.
SolverRun RunSolverOnPipe(const std::vector<std::string>& args, const std::string& chunk, size_t copies,
                          OutputTo outputTo = OutputTo::kFile, bool keepInputOpen = false);

// A file in the test's temporary folder holding `text`; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

std::vector<std::string> SplitLines(const std::string& text);
