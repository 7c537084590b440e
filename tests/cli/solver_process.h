#pragma once

#include <string>
#include <vector>

struct SolverRun {
    std::string strOut;
    std::string strErr;
    int nStatus; // exit status, or -1 when the program did not exit normally
};

// Runs nuvrel-solve with the arguments, standard input read from strInput, and collects what
// it wrote and how it ended.
SolverRun RunSolver(const std::vector<std::string>& args, const std::string& strInput = "");

// A file in the test's temporary folder holding strText; returns its path.
std::string WriteTempFile(const std::string& strName, const std::string& strText);

std::vector<std::string> SplitLines(const std::string& strText);
