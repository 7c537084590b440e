#include "case_name.h"
#include "known_board.h"
#include "solver_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const std::string kBoard = kPuzzle;
const std::string kAnswer = std::string(kSolution) + "\n";

std::string WithZeros(std::string board)
{
    std::replace(board.begin(), board.end(), '.', '0');
    return board;
}

struct AcceptedCase {
    const char* what;
    std::string input;
    std::string out;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.what; }

class AcceptedInput : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedInput, GetsTheEngineAnswerAndStatusZero)
{
    const SolverRun run = RunSolver({}, GetParam().input);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// The row-major search's first completion of the empty board.
const std::string kEmptyBoardAnswer =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642\n";

INSTANTIATE_TEST_SUITE_P(Formats, AcceptedInput, testing::Values(
    AcceptedCase { "dots", kBoard + "\n", kAnswer },
    AcceptedCase { "zeros", WithZeros(kBoard) + "\n", kAnswer },
    AcceptedCase { "blanks around", " \t " + kBoard + "\t  \n", kAnswer },
    AcceptedCase { "crlf", kBoard + "\r\n" + kBoard + "\r\n", kAnswer + kAnswer },
    AcceptedCase { "no final newline", kBoard, kAnswer },
    AcceptedCase { "skipped lines", "\n# comment\n \t\r\n   #indented 12x\n" + kBoard + "\n\n", kAnswer },
    AcceptedCase { "no solution", ".12345678" + std::string(18, '.') + "9" + std::string(53, '.') + "\n", "no solution\n" },
    AcceptedCase { "inconsistent", "5.........5" + std::string(70, '.') + "\n", "inconsistent\n" },
    AcceptedCase { "several solutions", std::string(81, '0') + "\n", kEmptyBoardAnswer },
    AcceptedCase { "board far beyond one read", std::string(200000, ' ') + kBoard + "\n", kAnswer },
    AcceptedCase { "empty input", "", "" }
), [](const auto& info) { return CaseName(info.param.what); });

struct InvalidCase {
    const char* what;
    std::string line;
    std::string message; // after "(standard input):2:"
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.what; }

class InvalidLine : public testing::TestWithParam<InvalidCase> {};

// The invalid line sits between two good boards: its answer keeps the lines aligned, and the
// board after it is still solved.
TEST_P(InvalidLine, AnswersInvalidReportsLineAndColumnAndGoesOn)
{
    const SolverRun run = RunSolver({}, kBoard + "\n" + GetParam().line + "\n" + kBoard + "\n");
    EXPECT_EQ(run.out, kAnswer + "invalid\n" + kAnswer);
    EXPECT_EQ(run.err, "nuvrel-solve: (standard input):2:" + GetParam().message + "\n");
    EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Problems, InvalidLine, testing::Values(
    InvalidCase { "too short", kBoard.substr(1), "81: line too short: 80 cells, a board has 81" },
    InvalidCase { "one cell", "  5", "4: line too short: 1 cells, a board has 81" },
    InvalidCase { "too long", kBoard + "5", "82: line too long: 82 cells, a board has 81" },
    InvalidCase { "letter", "1234x" + kBoard.substr(5), "5: bad character 'x'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "column counts leading blanks", "\t 12x", "5: bad character 'x'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "blank inside", kBoard.substr(0, 40) + " " + kBoard.substr(40), "41: bad character ' '; a cell is 1-9, '.' or '0'" },
    InvalidCase { "blank before a cell is the fault inside a board", kBoard.substr(0, 80) + "\t" + kBoard.substr(80), "81: bad character '\\t'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "letter after blanks is the fault in a short line", "  12 \t x", "8: bad character 'x'; a cell is 1-9, '.' or '0'" },
    // After a whole board, blanks may follow; the first other character is named.
    InvalidCase { "letter after the board and blanks", kBoard + "   x", "85: text after the board: 'x'; only blanks may follow its 81 cells" },
    InvalidCase { "comment after the board", kBoard + "\t # solved?", "84: text after the board: '#'; a comment takes a line of its own" },
    InvalidCase { "cell after the board and a blank", kBoard + " 5", "83: text after the board: '5'; only blanks may follow its 81 cells" },
    InvalidCase { "text after a board too long", kBoard + "55 x", "82: line too long: 83 cells, a board has 81" },
    InvalidCase { "carriage return inside", kBoard.substr(0, 9) + "\r" + kBoard.substr(9), "10: bad character '\\r'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "nul byte", std::string("12\0", 3) + kBoard.substr(3), "3: bad character '\\x00'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "hash after the start", kBoard.substr(0, 9) + "#" + kBoard.substr(10), "10: bad character '#'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "first of several problems", "1x" + kBoard, "2: bad character 'x'; a cell is 1-9, '.' or '0'" }
), [](const auto& info) { return CaseName(info.param.what); });

} // namespace
