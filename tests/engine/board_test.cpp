/*
 * Checks IsBoardConsistent on the process-wide board that SetBoard fills from text. One test runs
 * a table of boards with known verdicts, the other puts a lone digit in each cell in turn. The
 * check takes no argument, so every case must load its own board first.
 */
#include "engine/board.h"
#include "tests/engine/board_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGrid =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

// Swapping two cells of a row keeps the row valid but breaks two columns.
std::string GridWithSwap()
{
    std::string text = kGrid;
    std::swap(text[0], text[1]);
    return text;
}

// Cells are numbered 9 * row + column and must lie in 0 to 80, as the index is unchecked. Cell 60
// is row 6, column 6, so it shares only the last box with cell 80.
std::string WithDigits(std::initializer_list<std::pair<int, char>> cells)
{
    std::string text(81, '.');
    for (const auto& [n, digit] : cells)
        text[n] = digit;
    return text;
}

struct ConsistencyCase
{
    const char* name;
    std::string board;
    bool consistent;
};

} // namespace

TEST(ConsistencyCheck, FindsEveryRepeatAndNoFalseOne)
{
    const ConsistencyCase cases[] = {
        {"empty board", std::string(81, '.'), true},
        {"complete grid", kGrid, true},
        {"complete grid with two cells of a row swapped", GridWithSwap(), false},
        {"box pair sharing neither row nor column", WithDigits({{0, '5'}, {10, '5'}}), false},
        {"row pair inside one box", WithDigits({{0, '5'}, {1, '5'}}), false},
        {"row pair across boxes", WithDigits({{0, '5'}, {8, '5'}}), false},
        {"column pair", WithDigits({{0, '5'}, {72, '5'}}), false},
        {"last cell repeats in its box", WithDigits({{60, '7'}, {80, '7'}}), false},
        {"same digit in different units", WithDigits({{0, '5'}, {40, '5'}}), true},
        {"different digits in one box", WithDigits({{0, '5'}, {10, '6'}}), true},
    };
    for (const ConsistencyCase& c : cases) {
        SetBoard(c.board);
        EXPECT_EQ(IsBoardConsistent(), c.consistent) << c.name;
    }
}

TEST(ConsistencyCheck, LoneDigitNeverConflictsWithItself)
{
    for (int n = 0; n < 81; ++n) {
        // The digit follows the column: cell 40 gets '5', and each digit is tried in all nine
        // rows.
        SetBoard(WithDigits({{n, static_cast<char>('1' + n % 9)}}));
        EXPECT_TRUE(IsBoardConsistent()) << "cell " << n;
    }
}
