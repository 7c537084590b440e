// The program under the limits a shell can set: standard streams closed (its own pipe and files
// must never take a stream's number, where it would read its own pipe as input or write the
// answers into it; a closed stream is an error), few descriptors to spare, and little address
// space for threads (fewer threads do the work). POSIX only: on Windows a missing stream has no
// number to take, and the shell's limits are not there.

#include "known_board.h"
#include "solver_process.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace {

struct ShellRun {
    int status;
    std::string out;
    std::string err;
};

std::string Repeated(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

// Runs `command` through the shell, with "$S" the program, "$B" a file holding `boards` (one
// board by default) and "$O" the file that collects the shell's standard output; a run that
// hangs ends after 20 s with status 124.
ShellRun RunInShell(const std::string& command, const std::string& boards = Repeated(kPuzzle, 1))
{
    const std::string board = WriteTempFile("board", boards);
    const std::string out = WriteTempFile("shell_out", "");
    const std::string err = WriteTempFile("shell_err", "");
    const std::string script = "S='" NUVREL_SOLVE_PATH "' B='" + board + "' O='" + out + "' timeout 20 sh -c '" + command +
                               "' >'" + out + "' 2>'" + err + "' </dev/null";
    const int raw = std::system(script.c_str());
    ShellRun run { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err) };
    for (const std::string& path : { board, out, err })
        std::remove(path.c_str());
    return run;
}

TEST(ClosedStreams, AreErrorsWithEveryJobCountAndNeverHang)
{
    const std::string cantRead = "nuvrel-solve: (standard input): cannot read: Bad file descriptor\n";
    const std::string cantWrite = "nuvrel-solve: cannot write the answers: Bad file descriptor\n";
    struct Case {
        const char* what;
        const char* redirections;
        const std::string& err;
    } const cases[] = {
        { "standard input closed", "<&-", cantRead },
        { "standard input and output closed, a file to read", "\"$B\" <&- >&-", cantWrite },
        { "standard output closed", "\"$B\" >&-", cantWrite },
    };
    for (const Case& c : cases) {
        for (const char* jobs : { "1", "2", "4" }) {
            // The inner shell's redirections apply to the program alone; its messages still
            // reach the outer file through a copy of standard error.
            const ShellRun run = RunInShell(std::string("exec 3>&2; \"$S\" -j ") + jobs + " " + c.redirections +
                                            " 2>&3");
            EXPECT_EQ(run.status, 2) << c.what << ", -j " << jobs;
            EXPECT_EQ(run.out, "") << c.what << ", -j " << jobs;
            EXPECT_EQ(run.err, c.err) << c.what << ", -j " << jobs;
        }
    }
}

TEST(FewDescriptors, LeaveTheInputsTheirsBeforeTheWakeUpPipe)
{
#ifdef NUVREL_SANITIZED
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own beyond the limit";
#endif
    if (std::system("command -v prlimit >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "prlimit (util-linux) is not installed";
    // Three standard streams and two more: room for the pipe or for a file, not both.
    const ShellRun run = RunInShell("prlimit --nofile=5 \"$S\" -j 2 \"$B\"");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(kSolution) + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(TerminationSignal, LeavesWholeAnswersOnly)
{
    // Far more boards than any machine solves between the first write and the signal.
    constexpr int kBoards = 300000;
    for (const auto& [signal, jobs] : { std::pair { "TERM", "1" }, std::pair { "INT", "1" }, std::pair { "TERM", "4" } }) {
        // The program is the shell itself, by exec, so it has the signal's own disposition (a
        // background job of a shell would ignore SIGINT); a watcher sends the signal once the
        // first answers are out.
        const ShellRun run = RunInShell(std::string("(while [ ! -s \"$O\" ]; do sleep 0.01; done; kill -") + signal +
                                            " $$) & exec \"$S\" -j " + jobs + " \"$B\"",
                                        Repeated(kPuzzle, kBoards));
        const size_t line = sizeof kSolution; // the answer and its line end
        ASSERT_GT(run.out.size(), 0u) << signal << " -j " << jobs;
        EXPECT_LT(run.out.size(), line * kBoards) << signal << " -j " << jobs << ": the run ended before the signal";
        EXPECT_EQ(run.out.size() % line, 0u) << signal << " -j " << jobs;
        // Compared as a whole but reported briefly: the output runs to megabytes.
        EXPECT_TRUE(run.out == Repeated(kSolution, int(run.out.size() / line))) << signal << " -j " << jobs << ": a line is cut or wrong";
    }
}

TEST(LittleAddressSpace, FewerThreadsDoTheWork)
{
    // 64 MiB: room for the program and a few threads' stacks, not for nine.
    const char* limit = "ulimit -v 65536; ";
    if (RunInShell(std::string(limit) + "\"$S\" -j 1 \"$B\"").status != 0)
        GTEST_SKIP() << "the program does not start in 64 MiB of address space here (as with the sanitizers)";
    // Batches enough for a writer and eight workers.
    const ShellRun run = RunInShell(std::string(limit) + "\"$S\" -j 8 \"$B\"", Repeated(kPuzzle, 4000));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Repeated(kSolution, 4000));
    EXPECT_EQ(run.err, "");
}

} // namespace

#endif
