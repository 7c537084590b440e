#include "solver_process.h"

#include "engine/board.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// What the window's Solve command would show for one board line, computed in this process.
std::string EngineAnswer(const std::string& board)
{
    for (int n = 0; n < 81; ++n)
        g_nBoard[n / 9][n % 9] = board[n] == '.' ? 0 : board[n] - '0';
    if (!IsBoardConsistent())
        return "inconsistent";
    g_bSolved = false;
    SolveFrom(0);
    if (!g_bSolved)
        return "no solution";
    std::string answer;
    for (int n = 0; n < 81; ++n)
        answer += static_cast<char>('0' + g_nBoard[n / 9][n % 9]);
    return answer;
}

// The sample mixes puzzles with one solution, several, none, and inconsistent boards; its last
// nine lines are harder boards, most of them beyond the row-major search's budget, so that the
// exact search answers them.
TEST(EngineAgreement, EveryAnswerOfTheSampleIsTheEnginesOwn)
{
    const std::string samplePath = NUVREL_CLI_TEST_DATA "/sample.txt";
    std::ifstream sample(samplePath);
    std::vector<std::string> boards;
    for (std::string line; std::getline(sample, line);)
        boards.push_back(line);
    ASSERT_FALSE(boards.empty());

    const SolverRun run = RunSolver({ samplePath });
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> answers = SplitLines(run.out);
    ASSERT_EQ(answers.size(), boards.size());
    for (size_t i = 0; i < boards.size(); ++i)
        EXPECT_EQ(answers[i], EngineAnswer(boards[i])) << "line " << i + 1 << ": " << boards[i];
}

} // namespace
