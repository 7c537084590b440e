#include "solver_process.h"

#include "engine/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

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

// The answers the program owes a file, line by line, found without its line reader: a line
// that is 81 cells once the blanks around it are gone is a board, an empty one or a '#' line
// is skipped, any other is invalid.
struct Expected {
    std::string out;
    size_t boards;
    size_t invalidLines;
};

Expected ExpectedAnswers(const std::string& text)
{
    Expected expected { "", 0, 0 };
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const std::string cells = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        const bool board = cells.size() == 81 && cells.find_first_not_of("0123456789.") == std::string::npos;
        expected.out += (board ? EngineAnswer(cells) : "invalid") + "\n";
        ++(board ? expected.boards : expected.invalidLines);
    }
    return expected;
}

// Every board file of the repository: the batch solver's sample, the engine's samples and the
// benchmarks' boards. Among them are puzzles with one solution, several and none, inconsistent
// boards, boards most of which the row-major search leaves to the exact one, comments, and
// lines that are not boards.
std::vector<std::string> BoardFiles()
{
    std::vector<std::string> files;
    for (const char* folder : { "tests/cli/data", "tests/engine/data", "bench" }) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(NUVREL_SOURCE_DIR) + "/" + folder)) {
            if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
                files.push_back(entry.path().generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileCaseName(const std::string& path)
{
    std::string name = path.substr(std::string(NUVREL_SOURCE_DIR).size() + 1);
    std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

// The first word of every line: the boards alone of a file whose lines carry more (the
// benchmark's start indexes), the file as it is otherwise.
std::string LeadingWords(const std::string& text)
{
    std::string words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string word;
        std::istringstream(line) >> word;
        words += word + "\n";
    }
    return words;
}

class RepositoryFile : public testing::TestWithParam<std::string> {};

// Byte for byte, so that an answer lost or added, or a line ending other than "\n", fails; on
// one thread, on the default number, and from a pipe.
TEST_P(RepositoryFile, EveryAnswerIsTheEnginesOwn)
{
    const std::string text = ReadFile(GetParam());
    const std::string boards = LeadingWords(text);
    const Expected forText = ExpectedAnswers(text);
    const Expected forBoards = ExpectedAnswers(boards);
    ASSERT_GT(forBoards.boards, 0u);

    struct Way {
        const char* what;
        const Expected& expected;
        SolverRun run;
    };
    const Way ways[] = {
        { "one job", forText, RunSolver({ "-j", "1", GetParam() }) },
        { "default jobs", forText, RunSolver({ GetParam() }) },
        { "pipe", forText, RunSolverOnPipe({}, text, 1) },
        { "leading words", forBoards, RunSolver({ "-" }, boards) },
    };
    for (const Way& way : ways) {
        const Expected& expected = way.expected;
        EXPECT_TRUE(way.run.out == expected.out) << way.what << ": the answers differ";
        const std::vector<std::string> answers = SplitLines(way.run.out);
        const std::vector<std::string> owed = SplitLines(expected.out);
        EXPECT_EQ(answers.size(), owed.size()) << way.what;
        const auto differ = std::mismatch(answers.begin(), answers.end(), owed.begin(), owed.end());
        if (differ.first != answers.end() && differ.second != owed.end())
            ADD_FAILURE() << way.what << ": answer " << differ.first - answers.begin() + 1 << " is '"
                          << *differ.first << "', not '" << *differ.second << "'";
        EXPECT_EQ(SplitLines(way.run.err).size(), expected.invalidLines) << way.what;
        EXPECT_EQ(way.run.status, expected.invalidLines > 0 ? 1 : 0) << way.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, RepositoryFile, testing::ValuesIn(BoardFiles()),
                         [](const auto& info) { return FileCaseName(info.param); });

} // namespace
