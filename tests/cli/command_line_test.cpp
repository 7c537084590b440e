#include "known_board.h"
#include "solver_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kBoard = kPuzzle;
const std::string kAnswer = std::string(kSolution) + "\n";
const std::string kInconsistent = "11" + std::string(79, '.');

TEST(CommandLine, FilesAndStandardInputAreAnsweredInArgumentOrder)
{
    const std::string strFirst = WriteTempFile("first.txt", kBoard + "\n" + kInconsistent + "\n");
    const std::string strSecond = WriteTempFile("second.txt", kInconsistent + "\n");
    const SolverRun run = RunSolver({ strFirst, "-", strSecond }, kBoard + "\n");
    EXPECT_EQ(run.strOut, kAnswer + "inconsistent\n" + kAnswer + "inconsistent\n");
    EXPECT_EQ(run.nStatus, 0);
}

TEST(CommandLine, InvalidLineMessageNamesItsFileAndCountsSkippedLines)
{
    const std::string strGood = WriteTempFile("good.txt", kBoard + "\n");
    const std::string strBad = WriteTempFile("bad.txt", "# header\n\n" + kBoard.substr(2) + "\n" + kBoard + "\n");
    const SolverRun run = RunSolver({ strGood, strBad });
    EXPECT_EQ(run.strOut, kAnswer + "invalid\n" + kAnswer);
    EXPECT_EQ(run.strErr, "nuvrel-solve: " + strBad + ":3:80: line too short: 79 cells, a board has 81\n");
    EXPECT_EQ(run.nStatus, 1);
}

TEST(CommandLine, UnreadableFilesAreReportedAndTheOthersStillAnswered)
{
    const std::string strGood = WriteTempFile("good.txt", kBoard + "\n");
    const std::string strMissing = strGood + ".missing";
    const SolverRun run = RunSolver({ strMissing, strGood, testing::TempDir() }, "");
    EXPECT_EQ(run.strOut, kAnswer);
    EXPECT_NE(run.strErr.find("nuvrel-solve: cannot open '" + strMissing + "': No such file or directory\n"), std::string::npos)
        << run.strErr;
    EXPECT_NE(run.strErr.find("cannot read: Is a directory\n"), std::string::npos) << run.strErr;
    EXPECT_EQ(run.nStatus, 2);
}

TEST(CommandLine, HelpExplainsTheFormatsAndReadsNoInput)
{
    const SolverRun run = RunSolver({ "--help" }, kBoard + "\n");
    EXPECT_EQ(run.strOut.rfind("Usage: nuvrel-solve [FILE]...\n", 0), 0u) << run.strOut;
    for (const char* pszTopic : { "standard input", "'#'", "no solution", "inconsistent", "invalid", "Exit status" })
        EXPECT_NE(run.strOut.find(pszTopic), std::string::npos) << pszTopic;
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_EQ(RunSolver({ "-h" }).strOut, run.strOut);
}

TEST(CommandLine, UnknownOptionIsRefusedBeforeAnyInputIsRead)
{
    const SolverRun run = RunSolver({ "--fast" }, kBoard + "\n");
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(run.strErr, "nuvrel-solve: unknown option '--fast'; try 'nuvrel-solve --help'\n");
    EXPECT_EQ(run.nStatus, 2);
}

TEST(CommandLine, DoubleDashMakesTheNextArgumentsFileNames)
{
    const SolverRun run = RunSolver({ "--", "--help" }, kBoard + "\n");
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(run.strErr, "nuvrel-solve: cannot open '--help': No such file or directory\n");
    EXPECT_EQ(run.nStatus, 2);
}

// Lines of 82 bytes never line up with the reads, so many of them are split between two.
TEST(CommandLine, BoardsSplitBetweenReadsAreAnswered)
{
    std::string strInput;
    std::string strExpected;
    for (int i = 0; i < 3000; ++i) {
        strInput += (i % 2 ? kBoard : kInconsistent) + "\n";
        strExpected += i % 2 ? kAnswer : "inconsistent\n";
    }
    const SolverRun run = RunSolver({ WriteTempFile("many.txt", strInput) });
    EXPECT_EQ(run.strOut, strExpected);
    EXPECT_EQ(run.nStatus, 0);
}

// Someone feeding boards one at a time through a pipe gets each answer while the input is
// still open, not only at its end.
TEST(CommandLine, AnswerIsWrittenWhileInputIsStillOpen)
{
    int toSolver[2];
    int fromSolver[2];
    ASSERT_EQ(pipe(toSolver), 0);
    ASSERT_EQ(pipe(fromSolver), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toSolver[0], 0);
        dup2(fromSolver[1], 1);
        close(toSolver[1]);
        close(fromSolver[0]);
        execl(NUVREL_SOLVE_PATH, NUVREL_SOLVE_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toSolver[0]);
    close(fromSolver[1]);
    const std::string strLine = kBoard + "\n";
    ASSERT_EQ(write(toSolver[1], strLine.data(), strLine.size()), static_cast<ssize_t>(strLine.size()));

    // Generous: this guards against waiting forever, not against slowness.
    std::string strOut;
    pollfd answer { fromSolver[0], POLLIN, 0 };
    while (strOut.size() < kAnswer.size() && poll(&answer, 1, 20000) == 1) {
        char buffer[256];
        const ssize_t nRead = read(fromSolver[0], buffer, sizeof buffer);
        if (nRead <= 0)
            break;
        strOut.append(buffer, nRead);
    }
    EXPECT_EQ(strOut, kAnswer);

    close(toSolver[1]);
    int nWaitStatus = 0;
    waitpid(pid, &nWaitStatus, 0);
    close(fromSolver[0]);
    EXPECT_TRUE(WIFEXITED(nWaitStatus) && WEXITSTATUS(nWaitStatus) == 0);
}

} // namespace
