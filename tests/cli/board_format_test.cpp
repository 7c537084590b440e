/*
 * Runs the solver on boards given as its standard input and compares answers, messages and exit
 * status with what the input lines are owed. Three tables feed parameterised tests: inputs
 * accepted without a message, single bad lines set between two good boards, and inputs whose line
 * ends decide the numbers in messages. A last test builds 4000 lines together with their expected
 * answers and messages, then runs them on several thread counts and through a pipe. Each case
 * makes its own run, so the cases share only constants and need no order.
 */
#include "case_name.h"
#include "known_board.h"
#include "solver_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A std::string, so that the tables can join it to literals with + and cut pieces from it with
// substr.
const std::string kBoard = kPuzzle;
const std::string kAnswer = std::string(kSolution) + "\n";
// UTF-8's byte-order mark, as Windows editors write it at the start of a file.
const std::string kByteOrderMark = "\xef\xbb\xbf";

// Takes its argument by value, so the caller's board keeps its dots while the copy is changed.
std::string WithZeros(std::string board)
{
    std::replace(board.begin(), board.end(), '.', '0');
    return board;
}

// The description in what becomes the test's name through CaseName, which replaces blanks alone:
// keep it to letters, digits and blanks, and different from the others in its table.
struct AcceptedCase {
    const char* what;
    std::string input;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup and shows the description in a failure;
// without it the struct would be printed as raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.what; }

class AcceptedInput : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedInput, GetsTheEngineAnswerAndStatusZero)
{
    const SolverRun run = RunSolver({}, GetParam().input);
    EXPECT_EQ(run.out, GetParam().out);
    // Skipped lines, "no solution" and "inconsistent" are ordinary results here: they give no
    // message and leave the status at 0.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// The row-major search's first completion of the empty board.
const std::string kEmptyBoardAnswer =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642\n";

// The "no solution" board has 9 + 18 + 1 + 53 = 81 cells. Its first row lacks only a 9, in column
// 1, but the 9 at index 27 is in that column too (row 4), so no two clues clash and yet nothing
// fits. The "inconsistent" board has 5 at indexes 0 and 10, which are row 1 column 1 and row 2
// column 2, in the same 3x3 box. In "\r\r\n" the first '\r' ends the board's line and the "\r\n"
// ends an empty one.
INSTANTIATE_TEST_SUITE_P(Formats, AcceptedInput, testing::Values(
    AcceptedCase { "dots", kBoard + "\n", kAnswer },
    AcceptedCase { "zeros", WithZeros(kBoard) + "\n", kAnswer },
    AcceptedCase { "blanks around", " \t " + kBoard + "\t  \n", kAnswer },
    AcceptedCase { "crlf", kBoard + "\r\n" + kBoard + "\r\n", kAnswer + kAnswer },
    AcceptedCase { "cr alone", kBoard + "\r" + kBoard + "\r" + kBoard, kAnswer + kAnswer + kAnswer },
    AcceptedCase { "every line end mixed", kBoard + "\n" + kBoard + "\r" + kBoard + "\r\n" + kBoard + "\n", kAnswer + kAnswer + kAnswer + kAnswer },
    AcceptedCase { "cr then crlf is a blank line between", kBoard + "\r\r\n" + kBoard + "\n", kAnswer + kAnswer },
    AcceptedCase { "byte order mark", kByteOrderMark + kBoard + "\r\n", kAnswer },
    AcceptedCase { "byte order mark before a comment", kByteOrderMark + "# puzzles\n" + kBoard + "\n", kAnswer },
    AcceptedCase { "byte order mark alone", kByteOrderMark, "" },
    AcceptedCase { "no final newline", kBoard, kAnswer },
    AcceptedCase { "skipped lines", "\n# comment\n \t\r\n   #indented 12x\n" + kBoard + "\n\n", kAnswer },
    AcceptedCase { "no solution", ".12345678" + std::string(18, '.') + "9" + std::string(53, '.') + "\n", "no solution\n" },
    AcceptedCase { "inconsistent", "5.........5" + std::string(70, '.') + "\n", "inconsistent\n" },
    AcceptedCase { "several solutions", std::string(81, '0') + "\n", kEmptyBoardAnswer },
    AcceptedCase { "board far beyond one read", std::string(200000, ' ') + kBoard + "\n", kAnswer },
    AcceptedCase { "empty input", "", "" }
), [](const auto& info) { return CaseName(info.param.what); });

// The line is given without its line end, which the test adds.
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
    // The case's line is always the second of three, which is why the expected message can have
    // the line number 2 fixed in it.
    const SolverRun run = RunSolver({}, kBoard + "\n" + GetParam().line + "\n" + kBoard + "\n");
    EXPECT_EQ(run.out, kAnswer + "invalid\n" + kAnswer);
    // Compared whole, so a line with several problems must give exactly one message.
    EXPECT_EQ(run.err, "nuvrel-solve: (standard input):2:" + GetParam().message + "\n");
    // One invalid line is enough for status 1, though both boards around it were answered.
    EXPECT_EQ(run.status, 1);
}

// Columns count bytes from 1, and a tab is one column: in "\t 12x" the tab is 1, the blank 2 and
// the 'x' 5. A short line is reported one past its end (80 cells give column 81), a long one at
// its first extra cell, 82. After a whole board and three blanks, the 'x' stands at 81 + 3 + 1 =
// 85. A bad character comes before a wrong length, as "1x" in front of a board shows. The NUL case
// passes its length, 3, because a plain literal would stop at the NUL.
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
    InvalidCase { "nul byte", std::string("12\0", 3) + kBoard.substr(3), "3: bad character '\\x00'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "hash after the start", kBoard.substr(0, 9) + "#" + kBoard.substr(10), "10: bad character '#'; a cell is 1-9, '.' or '0'" },
    InvalidCase { "first of several problems", "1x" + kBoard, "2: bad character 'x'; a cell is 1-9, '.' or '0'" }
), [](const auto& info) { return CaseName(info.param.what); });

// Each message starts with its line and column, and they stand in input order; an empty list would
// mean that status 0 is expected.
struct MessagesCase {
    const char* what;
    std::string input;
    std::string out;
    std::vector<std::string> messages; // after "nuvrel-solve: (standard input):"
};

void PrintTo(const MessagesCase& c, std::ostream* os) { *os << c.what; }

class LineEnds : public testing::TestWithParam<MessagesCase> {};

// Where lines end decides the line numbers in messages, and a byte-order mark is no column.
TEST_P(LineEnds, NumberTheLinesInMessages)
{
    std::string err;
    for (const std::string& message : GetParam().messages)
        err += "nuvrel-solve: (standard input):" + message + "\n";
    // One thread and several must give the same text in the same order, so both runs are held to
    // the same expectations.
    for (const char* jobs : { "1", "3" }) {
        const SolverRun run = RunSolver({ "-j", jobs }, GetParam().input);
        EXPECT_EQ(run.out, GetParam().out) << "-j " << jobs;
        EXPECT_EQ(run.err, err) << "-j " << jobs;
        EXPECT_EQ(run.status, GetParam().messages.empty() ? 0 : 1) << "-j " << jobs;
    }
}

const std::string kBadX = "bad character 'x'; a cell is 1-9, '.' or '0'";

INSTANTIATE_TEST_SUITE_P(Inputs, LineEnds, testing::Values(
    MessagesCase { "cr inside a board ends its line", kBoard.substr(0, 9) + "\r" + kBoard.substr(9) + "\n", "invalid\ninvalid\n",
                   { "1:10: line too short: 9 cells, a board has 81", "2:73: line too short: 72 cells, a board has 81" } },
    MessagesCase { "cr alone counts lines", "\r\r12x\r" + kBoard, "invalid\n" + kAnswer, { "3:3: " + kBadX } },
    MessagesCase { "crlf counts one line", "\r\n\r\n12x\r\n", "invalid\n", { "3:3: " + kBadX } },
    MessagesCase { "lf then cr counts two", "\n\r12x\n", "invalid\n", { "3:3: " + kBadX } },
    MessagesCase { "byte order mark is no column", kByteOrderMark + "12x\n", "invalid\n", { "1:3: " + kBadX } },
    MessagesCase { "byte order mark after the start is a bad character", kBoard + "\n" + kByteOrderMark + kBoard + "\n", kAnswer + "invalid\n",
                   { "2:1: bad character '\\xef'; a cell is 1-9, '.' or '0'" } },
    MessagesCase { "part of a byte order mark is a bad character", "\xef\xbb" + kBoard + "\n", "invalid\n",
                   { "1:1: bad character '\\xef'; a cell is 1-9, '.' or '0'" } },
    MessagesCase { "line longer than any read then cr alone", std::string(100000, ' ') + "12x\r12x\n", "invalid\ninvalid\n",
                   { "1:100003: " + kBadX, "2:3: " + kBadX } }
), [](const auto& info) { return CaseName(info.param.what); });

// Lines of every length and line end, some longer than any read, so that reads, and the
// stretches the input is cut into for the threads, end at every place of a line and between
// the two bytes of "\r\n": the answers and the line numbers in messages are those of the lines
// as written, from a file on any number of threads and from a pipe.
TEST(LineEnds, WhereverReadsEndTheLinesAreThoseWritten)
{
    const char* const ends[] = { "\n", "\r\n", "\r" };
    std::string input;
    std::string out;
    std::string err;
    const char* previousEnd = "\n";
    for (int line = 1; line <= 4000; ++line) {
        const char* end = ends[(line * 7) % 3];
        const size_t blanks = line % 600 == 0 ? 40000 : line % 9;
        std::string text;
        if (line % 13 == 0) {
            // A blank line after a lone '\r' must not end in '\n', or the two make one "\r\n".
            if (std::string(previousEnd) == "\r" && std::string(end) == "\n")
                end = "\r\n";
        } else if (line % 5 == 0) {
            text = std::string(blanks, ' ') + "12x";
            out += "invalid\n";
            err += "nuvrel-solve: (standard input):" + std::to_string(line) + ":" + std::to_string(blanks + 3) + ": " + kBadX + "\n";
        } else {
            text = std::string(blanks, '\t') + kBoard;
            out += kAnswer;
        }
        input += text + end;
        // Kept after any change to end above, so that the next line is judged by what was really
        // written.
        previousEnd = end;
    }
    for (const char* jobs : { "1", "2", "15" }) {
        const SolverRun run = RunSolver({ "-j", jobs }, input);
        // A plain comparison, because EXPECT_EQ would print both texts, thousands of lines, on a
        // failure.
        EXPECT_TRUE(run.out == out) << "-j " << jobs << ": the answers differ";
        EXPECT_EQ(run.err, err) << "-j " << jobs;
    }
    // The input goes through the pipe twice, hence out + out. Its last line, 4000, ends in "\r\n",
    // so the second copy starts on a line of its own.
    const SolverRun piped = RunSolverOnPipe({}, input, 2);
    EXPECT_TRUE(piped.out == out + out) << "pipe: the answers differ";
    // The messages in err number the lines of one copy, so the second copy's are only counted; the
    // first copy's are compared in full below.
    EXPECT_EQ(SplitLines(piped.err).size(), 2 * SplitLines(err).size());
    EXPECT_EQ(piped.err.substr(0, err.size()), err);
}

} // namespace
