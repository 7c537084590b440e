#include "case_name.h"
#include "known_board.h"
#include "solver_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FailureCase {
    const char* what;
    OutputTo outputTo;
    const char* error;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class WriteFailure : public testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override
    {
#ifdef _WIN32
        if (GetParam().outputTo == OutputTo::kFullDevice)
            GTEST_SKIP() << "Windows has no device that is always full";
#endif
    }
};

TEST_P(WriteFailure, HelpAndVersionReportItAndFail)
{
    for (const char* option : { "--help", "--version" }) {
        const SolverRun run = RunSolver({ option }, "", GetParam().outputTo);
        EXPECT_EQ(run.err, std::string("nuvrel-solve: cannot write the ") + (option[2] == 'h' ? "help" : "version") +
                               ": " + GetParam().error + "\n");
        EXPECT_EQ(run.status, 2) << option;
    }
}

// An endless stream of boards, fed until the program stops reading: it has to stop at the first
// failed write, long before the stream's end.
TEST_P(WriteFailure, SolvingStopsAtTheFirstFailedWrite)
{
    std::string chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += std::string(i % 3 ? kPuzzle : "11" + std::string(79, '.')) + "\n";
    const size_t copies = 200; // 16 MB
    for (const char* jobs : { "1", "4" }) {
        const SolverRun run = RunSolverOnPipe({ "-j", jobs }, chunk, copies, GetParam().outputTo);
        EXPECT_LT(run.inputTaken, copies * chunk.size() / 4) << jobs << " jobs";
        EXPECT_EQ(run.err, std::string("nuvrel-solve: cannot write the answers: ") + GetParam().error + "\n");
        EXPECT_EQ(run.status, 2);
    }
}

// Someone typing into a program whose output is gone: it ends at the failed write, without
// waiting for more input first.
TEST_P(WriteFailure, SolvingStopsWhileInputIsStillOpen)
{
    for (const char* jobs : { "1", "4" }) {
        const SolverRun run = RunSolverOnPipe({ "-j", jobs }, std::string(kPuzzle) + "\n", 1, GetParam().outputTo, true);
        EXPECT_TRUE(run.endedWithInputOpen) << jobs << " jobs";
        EXPECT_EQ(run.err, std::string("nuvrel-solve: cannot write the answers: ") + GetParam().error + "\n");
        EXPECT_EQ(run.status, 2);
    }
}

// The write fails at the same answer for any number of jobs, so the same invalid lines before
// it are reported, and none after it.
TEST_P(WriteFailure, MessagesUpToTheFailureAreThoseOfOneJob)
{
    std::string input;
    for (int i = 0; i < 20000; ++i)
        input += i % 97 ? std::string(kPuzzle) + "\n" : "12x\n";
    const std::string file = WriteTempFile("invalid.txt", input);
    const SolverRun expected = RunSolver({ "-j", "1", file }, "", GetParam().outputTo);
    const size_t reported = SplitLines(expected.err).size();
    EXPECT_GT(reported, 1u);
    EXPECT_LT(reported, 20000u / 97);
    EXPECT_EQ(SplitLines(expected.err).back(), std::string("nuvrel-solve: cannot write the answers: ") + GetParam().error);
    EXPECT_EQ(expected.status, 2);

    const SolverRun run = RunSolver({ "-j", "4", file }, "", GetParam().outputTo);
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WriteFailure, testing::Values(
    FailureCase { "full device", OutputTo::kFullDevice, "No space left on device" },
    FailureCase { "closed pipe", OutputTo::kClosedPipe, "Broken pipe" },
    // Windows refuses the write as access denied; it is named as POSIX names it.
    FailureCase { "read only file", OutputTo::kReadOnlyFile, "Bad file descriptor" }
), [](const auto& info) { return CaseName(info.param.what); });

} // namespace
