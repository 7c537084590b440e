#include "known_board.h"
#include "solver_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every kind of line, repeated into many batches, each repetition also shifting where the
// batches cut: boards of every outcome, invalid lines, comments, blank lines, CRLF endings.
std::string MixedInput(int repetitions)
{
    const std::string sample = ReadFile(NUVREL_CLI_TEST_DATA "/sample.txt");
    const std::string board = kPuzzle;
    std::string input;
    for (int i = 0; i < repetitions; ++i) {
        input += sample;
        input += "# a comment\n\n" + board + "\r\n";
        input += board.substr(0, 40 + i % 30) + "\n";
        input += std::string(i % 5, ' ') + board + "x\n";
        for (int k = 0; k < i % 7; ++k)
            input += board + "\n";
    }
    return input;
}

class JobCount : public testing::TestWithParam<const char*> {};

// Several files, standard input between them, a missing file and a directory: the answers,
// the messages and the status are those of one job, byte for byte.
TEST_P(JobCount, AnswersAndMessagesAreThoseOfOneJob)
{
    const std::string first = WriteTempFile("first.txt", MixedInput(150));
    const std::string second = WriteTempFile("second.txt", MixedInput(40) + kPuzzle);
    const std::string missing = first + ".missing";
    const std::vector<std::string> files { first, missing, "-", testing::TempDir(), second, "-" };
    const std::string input = MixedInput(60);

    std::vector<std::string> oneJob { "-j", "1" };
    oneJob.insert(oneJob.end(), files.begin(), files.end());
    const SolverRun expected = RunSolver(oneJob, input);
    ASSERT_GT(SplitLines(expected.out).size(), 10000u);
    ASSERT_NE(expected.err.find("cannot open"), std::string::npos);
    ASSERT_NE(expected.err.find("cannot read"), std::string::npos);
    ASSERT_NE(expected.err.find("line too short"), std::string::npos);

    std::vector<std::string> manyJobs { "-j", GetParam() };
    manyJobs.insert(manyJobs.end(), files.begin(), files.end());
    const SolverRun run = RunSolver(manyJobs, input);
    EXPECT_TRUE(run.out == expected.out) << "the answers differ";
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.status, expected.status);
}

// Through a pipe, input arrives in pieces that end batches early.
TEST_P(JobCount, AnswersFromAPipeAreThoseFromAFile)
{
    const std::string input = MixedInput(100);
    const SolverRun expected = RunSolver({ "-j", "1", WriteTempFile("mixed.txt", input) });
    const SolverRun run = RunSolverOnPipe({ "-j", GetParam() }, input, 3);
    EXPECT_TRUE(run.out == expected.out + expected.out + expected.out) << "the answers differ";
    EXPECT_EQ(SplitLines(run.err).size(), 3 * SplitLines(expected.err).size());
    EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobCount, testing::Values("2", "4", "7", "32"));

} // namespace
