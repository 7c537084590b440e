#include "engine/board.h"
#include "engine/exact_search.h"
#include "engine/search_control.h"
#include "tests/engine/board_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

const std::string kEmptyBoardSolution =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

// Row 0 holds 1-8 in columns 1-8 and row 3 holds 9 in column 0: cell 0 has no candidate.
const std::string kNoCandidateAtFirstCell =
    ".12345678"
    "........."
    "........."
    "9........"
    "........."
    "........."
    "........."
    "........."
    ".........";

// Row 0 holds 3-9 in columns 2-8, row 3 holds 1 in column 1, row 6 holds 1 in column 0:
// 2 at cell 0 leaves cell 1 without a digit, and nothing else fits cell 0.
const std::string kOneStepBack =
    "..3456789"
    "........."
    "........."
    ".1......."
    "........."
    "........."
    "1........"
    "........."
    ".........";

// Budgets that let the row-major search finish, and one that hands over at once.
constexpr long kOutOfReach = 1000000;
constexpr long kNone = 0;

} // namespace

TEST(RowMajorSearch, EmptyBoardGivesSmallestGridAfterExactWork)
{
    BudgetScope budget(kOutOfReach);
    SetBoard(std::string(81, '.'));
    SolveFrom(0);
    EXPECT_TRUE(g_bSolved);
    EXPECT_EQ(BoardText(), kEmptyBoardSolution);
    EXPECT_EQ(g_searchStats.nPlacements, 391);
    EXPECT_EQ(g_searchStats.nPlacementTests, 3195);
    EXPECT_EQ(g_searchStats.nDeepestLevel, 82);
    EXPECT_FALSE(g_searchStats.bHandedOver);
}

TEST(RowMajorSearch, CompleteGridIsLeftAloneFromEveryStart)
{
    for (int start = 0; start <= 81; ++start) {
        SetBoard(kEmptyBoardSolution);
        SolveFrom(start);
        EXPECT_TRUE(g_bSolved) << start;
        EXPECT_EQ(BoardText(), kEmptyBoardSolution) << start;
        EXPECT_EQ(g_searchStats.nPlacementTests, 0) << start;
    }
}

TEST(RowMajorSearch, DeadEndsCostExactlyTheirPlacementTests)
{
    const struct
    {
        const char* name;
        const std::string& board;
        long nPlacementTests;
    } cases[] = {
        {"first empty cell without candidate", kNoCandidateAtFirstCell, 9},
        {"one step back", kOneStepBack, 18},
    };
    BudgetScope budget(kOutOfReach);
    for (const auto& c : cases) {
        SetBoard(c.board);
        SolveFrom(0);
        EXPECT_FALSE(g_bSolved) << c.name;
        EXPECT_EQ(BoardText(), c.board) << c.name;
        EXPECT_EQ(g_searchStats.nPlacementTests, c.nPlacementTests) << c.name;
    }
}

TEST(RowMajorSearch, ExhaustedBudgetStillGivesTheUnboundedOutcome)
{
    const struct
    {
        const char* name;
        std::string board;
        bool solved;
        std::string result;
    } cases[] = {
        {"empty board", std::string(81, '.'), true, kEmptyBoardSolution},
        {"first empty cell without candidate", kNoCandidateAtFirstCell, false,
         kNoCandidateAtFirstCell},
        {"one step back", kOneStepBack, false, kOneStepBack},
    };
    for (long placements : {kNone, 1L, 100L}) {
        BudgetScope budget(placements);
        for (const auto& c : cases) {
            SetBoard(c.board);
            SolveFrom(0);
            EXPECT_EQ(g_bSolved, c.solved) << c.name << ", budget " << placements;
            EXPECT_EQ(BoardText(), c.result) << c.name << ", budget " << placements;
        }
    }
}

TEST(RowMajorSearch, ChoosesTheSmallestOfTwoSolutions)
{
    // Cells 0, 1, 27 and 28 hold a b / b a in two boxes: the digits can swap, so blanking them
    // leaves exactly two solutions. Exchanging 1 and 2 throughout gives the same pattern with the
    // smaller solution the other way round, so an exact search that returns whichever solution it
    // meets first fails one of the two.
    std::string relabelled = kEmptyBoardSolution;
    for (char& ch : relabelled)
        ch = ch == '1' ? '2' : ch == '2' ? '1' : ch;
    for (const std::string& grid : {kEmptyBoardSolution, relabelled}) {
        std::string swapped = grid;
        std::swap(swapped[0], swapped[1]);
        std::swap(swapped[27], swapped[28]);
        ASSERT_TRUE(IsCompleteGrid(swapped));
        std::string puzzle = grid;
        for (int n : {0, 1, 27, 28})
            puzzle[n] = '.';
        for (long placements : {kOutOfReach, kNone}) {
            BudgetScope budget(placements);
            SetBoard(puzzle);
            SolveFrom(0);
            EXPECT_TRUE(g_bSolved) << "budget " << placements;
            EXPECT_EQ(BoardText(), std::min(grid, swapped)) << "budget " << placements;
        }
    }
}

// A start before the first cell reads the board from cell 0, on the literal path and on the
// exact one; an index taken as it is would read before the board.
TEST(RowMajorSearch, NegativeStartSearchesFromTheFirstCell)
{
    const std::string repeatedDigit = "11" + std::string(79, '.');
    const std::string boards[] = {std::string(81, '.'), kOneStepBack, kNoCandidateAtFirstCell,
                                  repeatedDigit};
    for (long placements : {kOutOfReach, kNone}) {
        BudgetScope budget(placements);
        for (const std::string& board : boards) {
            SetBoard(board);
            SolveFrom(0);
            const std::string expected = BoardText();
            const bool solved = g_bSolved;
            for (int start : {-1, -10, INT_MIN}) {
                SetBoard(board);
                SolveFrom(start);
                EXPECT_EQ(g_bSolved, solved) << board << " from " << start << ", budget "
                                             << placements;
                EXPECT_EQ(BoardText(), expected) << board << " from " << start << ", budget "
                                                 << placements;
            }
        }
    }
    for (const std::string& board : boards) {
        int fromZero[9][9], fromBefore[9][9];
        LoadBoard(fromZero, board);
        LoadBoard(fromBefore, board);
        EXPECT_EQ(FindSmallestCompletion(fromBefore, -1), FindSmallestCompletion(fromZero, 0))
            << board;
        EXPECT_EQ(BoardText(fromBefore), BoardText(fromZero)) << board;
    }
}

TEST(PlacementTest, RejectsDigitSeenByRowColumnBoxOrCellItself)
{
    const struct
    {
        const char* name;
        int n;
        int v;
        bool allowed;
    } cases[] = {
        {"digit in the row", 0, 5, false},
        {"digit in the column", 9 * 8, 6, false},
        {"digit in the box, other row and column", 9 * 2 + 2, 7, false},
        {"cell itself holds the digit", 40, 8, false},
        {"digit in another row, column and box", 9 * 8 + 7, 5, true},
        {"digit in the same band but another box", 9 * 2 + 5, 7, true},
    };
    // 5 in row 0, 6 in column 0, 7 in the top-left box at (1, 1), 8 in cell 40.
    std::string board(81, '.');
    board[8] = '5';
    board[9 * 3] = '6';
    board[10] = '7';
    board[40] = '8';
    for (const auto& c : cases) {
        SetBoard(board);
        EXPECT_EQ(CanPlace(c.n, c.v), c.allowed) << c.name;
    }
}
