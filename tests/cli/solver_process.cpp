#include "solver_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::string WriteTempFile(const std::string& strName, const std::string& strText)
{
    const std::string strPath = testing::TempDir() + "nuvrel_cli_" + std::to_string(getpid()) + "_" + strName;
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
}

SolverRun RunSolver(const std::vector<std::string>& args, const std::string& strInput)
{
    // Files, not pipes, carry the three streams, so that no side can block the other.
    const std::string strIn = WriteTempFile("stdin", strInput);
    const std::string strOut = WriteTempFile("stdout", "");
    const std::string strErr = WriteTempFile("stderr", "");

    std::vector<char*> argv;
    std::string strProgram = NUVREL_SOLVE_PATH;
    argv.push_back(strProgram.data());
    std::vector<std::string> argsCopy = args;
    for (std::string& arg : argsCopy)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int fdIn = open(strIn.c_str(), O_RDONLY);
        const int fdOut = open(strOut.c_str(), O_WRONLY | O_TRUNC);
        const int fdErr = open(strErr.c_str(), O_WRONLY | O_TRUNC);
        if (fdIn < 0 || fdOut < 0 || fdErr < 0 || dup2(fdIn, 0) < 0 || dup2(fdOut, 1) < 0 || dup2(fdErr, 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int nWaitStatus = 0;
    waitpid(pid, &nWaitStatus, 0);

    SolverRun run { ReadFile(strOut), ReadFile(strErr), WIFEXITED(nWaitStatus) ? WEXITSTATUS(nWaitStatus) : -1 };
    unlink(strIn.c_str());
    unlink(strOut.c_str());
    unlink(strErr.c_str());
    return run;
}

std::vector<std::string> SplitLines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream text(strText);
    for (std::string strLine; std::getline(text, strLine);)
        lines.push_back(strLine);
    return lines;
}
