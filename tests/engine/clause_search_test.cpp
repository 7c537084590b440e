#include "engine/cell_grid.h"
#include "engine/clause_search.h"
#include "engine/smallest_completion.h"
#include "tests/engine/board_text.h"
#include "tests/engine/random_boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Placements within which the plain search must finish to serve as the reference.
constexpr long kPlainCap = 20000;

// The question the clause search answers, asked the plainest way: the empty cells from `start`
// on, in row-major order, each digit in turn (ascending, or descending for the largest
// completion) tested against every digit on the board. Nothing shared with the engine.
struct PlainSearch
{
    std::string board;
    bool descending = false;
    long placementsLeft = kPlainCap;

    bool Fits(int n, char v) const
    {
        const int r = n / 9, c = n % 9, r0 = r / 3 * 3, c0 = c / 3 * 3;
        for (int i = 0; i < 9; ++i)
            if (board[9 * r + i] == v || board[9 * i + c] == v ||
                board[9 * (r0 + i / 3) + c0 + i % 3] == v)
                return false;
        return true;
    }

    // True with the completion in `board`; false with `board` as it was, when there is none or
    // the cap ran out (placementsLeft < 0).
    bool Fill(int n)
    {
        while (n < 81 && board[n] != '.')
            ++n;
        if (n == 81)
            return true;
        for (int k = 0; k < 9; ++k) {
            const char v = static_cast<char>(descending ? '9' - k : '1' + k);
            if (!Fits(n, v))
                continue;
            if (--placementsLeft < 0)
                return false;
            board[n] = v;
            if (Fill(n + 1))
                return true;
            board[n] = '.';
            if (placementsLeft < 0)
                return false;
        }
        return false;
    }
};

struct Outcome
{
    bool finished;
    bool solved;
    std::string board;
};

Outcome Plain(const std::string& board, int start, bool descending = false)
{
    PlainSearch search{board, descending};
    for (char& cell : search.board)
        cell = cell >= '1' && cell <= '9' ? cell : '.';
    const bool solved = search.Fill(start);
    return {search.placementsLeft >= 0, solved, search.board};
}

Outcome ByClauses(const std::string& board, int start)
{
    int cells[9][9];
    LoadBoard(cells, board);
    const bool solved = FindSmallestByClauses(cells, start);
    return {true, solved, BoardText(cells)};
}

} // namespace

TEST(ClauseSearch, FindsTheSmallestCompletionOrNoneOnBoardsOfEveryKind)
{
    const char* const kPuzzle =
        "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    const struct
    {
        const char* name;
        std::string board;
        int start;
    } cases[] = {
        {"empty board: many completions", std::string(81, '.'), 0},
        {"empty board from the middle: holes before the start", std::string(81, '.'), 40},
        {"a full row of 1-8 and a 9 below its gap: no candidate",
         "12345678.........9" + std::string(63, '.'), 0},
        {"two cells of a row left only the 9: no completion, though each has a candidate",
         "1234567.." + std::string(9, '.') + ".......88" + std::string(54, '.'), 0},
        {"one digit repeated across the board, holes before the start",
         "5...5...5" + std::string(9, '.') + "5........" + std::string(27, '.') + "...5....." +
             std::string(18, '.'),
         40},
        {"a repeat in the first row, the last rows left to fill", "55" + std::string(79, '.'),
         60},
        {"a dense puzzle with one completion", kPuzzle, 0},
        {"the same puzzle with its centre a repeated 8, still completable",
         std::string(kPuzzle).replace(40, 1, "8"), 0},
        {"the same puzzle with its last cell a repeated 5: no completion",
         std::string(kPuzzle).replace(80, 1, "5"), 0},
        {"the same puzzle with a repeated 5 in its first row: no completion",
         std::string(kPuzzle).replace(2, 1, "5"), 0},
        {"twin lines: columns 0 and 1 open below holes, the rows of the lower bands empty",
         ".....1234..5....6." + std::string(63, '.'), 5},
        {"the bottom band under a full top band, the rows between them holes",
         "123456789456789123789123456" + std::string(27, '.') + "1........" + std::string(18, '.'),
         54},
    };
    for (const auto& c : cases) {
        const Outcome expected = Plain(c.board, c.start);
        ASSERT_TRUE(expected.finished) << c.name;
        const Outcome clauses = ByClauses(c.board, c.start);
        EXPECT_EQ(clauses.solved, expected.solved) << c.name;
        EXPECT_EQ(clauses.board, expected.board) << c.name;
        int cells[9][9];
        LoadBoard(cells, c.board);
        EXPECT_EQ(HasCompletionByClauses(cells, c.start, LONG_MAX),
                  expected.solved ? SearchOutcome::kFound : SearchOutcome::kNone)
            << c.name;
    }
}

TEST(ClauseSearch, AgreesWithPlainSearchOnRandomBoards)
{
    RandomBoards random(26);
    int compared[3] = {};
    int solved = 0;
    for (int i = 0; i < 3000; ++i) {
        const int kind = i % 3;
        const std::string board = kind == 0   ? random.Puzzle(0.1 + 0.6 * random.Probability())
                                  : kind == 1 ? random.Consistent(random.Uniform(5, 40))
                                              : random.WithConflicts(random.Uniform(2, 30));
        const int start = random.Uniform(0, 2) == 0 ? random.Uniform(0, 81) : 0;
        const Outcome expected = Plain(board, start);
        if (!expected.finished)
            continue;
        ++compared[kind];
        solved += expected.solved;
        const Outcome clauses = ByClauses(board, start);
        EXPECT_EQ(clauses.solved, expected.solved) << board << " from " << start;
        EXPECT_EQ(clauses.board, expected.board) << board << " from " << start;
    }
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_GT(compared[kind], 300) << "kind " << kind;
    // Both outcomes must have been compared often.
    EXPECT_GT(solved, 300);
    EXPECT_GT(compared[0] + compared[1] + compared[2] - solved, 50);
}

TEST(ClauseSearch, CarriesOnADescentFromWhereAnotherGridStopped)
{
    // Another grid's descent that stopped hands over its known completion with every cell before
    // the stop settled to the smallest one's digit. Here that completion is the largest one under
    // those cells, the farthest from the answer, and the clause search must still reach the
    // smallest, at once or after stopping again for want of conflicts.
    RandomBoards random(2026);
    int compared = 0;
    int stoppedAgain = 0;
    for (int i = 0; i < 600 && compared < 150; ++i) {
        const std::string board = i % 2 == 0 ? random.Puzzle(0.1 + 0.3 * random.Probability())
                                             : random.WithConflicts(random.Uniform(2, 20));
        const int start = random.Uniform(0, 30);
        const Outcome smallest = Plain(board, start);
        if (!smallest.finished || !smallest.solved)
            continue;
        DescentStop stop;
        stop.cell = random.Uniform(start, 80);
        std::string settled = board;
        for (int cell = start; cell < stop.cell; ++cell)
            settled[cell] = smallest.board[cell];
        const Outcome largest = Plain(settled, start, true);
        if (!largest.finished)
            continue;
        ASSERT_TRUE(largest.solved) << board;
        for (int cell = 0; cell < 81; ++cell)
            stop.solution[cell] = largest.board[cell] - '0';
        ++compared;
        int cells[9][9];
        LoadBoard(cells, board);
        // Within a few conflicts the descent may stop again, further on, leaving the board as it
        // was; carried on from there, it must reach the same answer.
        DescentStop again = stop;
        if (!FinishDescentByClauses(cells, start, again, i % 4)) {
            ++stoppedAgain;
            EXPECT_EQ(BoardText(cells), board);
            EXPECT_GE(again.cell, stop.cell);
            ASSERT_TRUE(FinishDescentByClauses(cells, start, again, LONG_MAX));
        }
        EXPECT_EQ(BoardText(cells), smallest.board)
            << board << " from " << start << " stopped at " << stop.cell;
    }
    EXPECT_GE(compared, 150);
    EXPECT_GT(stoppedAgain, 10);
    EXPECT_LT(stoppedAgain, compared - 10);
}

TEST(ClauseSearch, TakesTurnsWithAnotherGridOnOneDescent)
{
    // Within a few conflicts a turn may end before the first completion or during the descent. A
    // stop during the descent hands over to another grid, which here settles a few more cells to
    // the smallest completion's digits and hands back the largest completion under them, the
    // farthest from the answer; the clause search's next turn must carry on from there and
    // reach the plain answer, with what it learned before still true.
    RandomBoards random(523);
    int compared = 0;
    int turns[2] = {};
    for (int i = 0; i < 1500 && compared < 300; ++i) {
        const std::string board = i % 2 == 0 ? random.WithConflicts(random.Uniform(2, 25))
                                             : random.Puzzle(0.1 + 0.4 * random.Probability());
        const int start = random.Uniform(0, 40);
        const Outcome expected = Plain(board, start);
        if (!expected.finished)
            continue;
        int cells[9][9];
        LoadBoard(cells, board);
        ClauseDescent descent(cells, start);
        DescentStop stop;
        SearchOutcome outcome = SearchOutcome::kGaveUp;
        bool handedOver = true;
        for (long conflicts = 0; outcome == SearchOutcome::kGaveUp && handedOver;
             conflicts += 1 + conflicts / 4) {
            outcome = descent.Continue(stop, conflicts);
            if (outcome != SearchOutcome::kGaveUp || stop.cell < 0) {
                turns[0] += outcome == SearchOutcome::kGaveUp;
                continue;
            }
            ++turns[1];
            ASSERT_TRUE(expected.solved) << board;
            ASSERT_GE(stop.cell, start);
            stop.cell = std::min(81, stop.cell + 1 + i % 9);
            std::string settled = board;
            for (int cell = start; cell < stop.cell; ++cell)
                settled[cell] = expected.board[cell];
            const Outcome largest = Plain(settled, start, true);
            handedOver = largest.finished;
            for (int cell = 0; cell < 81; ++cell)
                stop.solution[cell] = largest.board[cell] - '0';
        }
        if (!handedOver)
            continue;
        ++compared;
        EXPECT_EQ(outcome == SearchOutcome::kFound, expected.solved) << board;
        if (outcome == SearchOutcome::kFound)
            FillEmptyCells(cells, stop.solution, start);
        EXPECT_EQ(BoardText(cells), expected.board) << board << " from " << start;
    }
    EXPECT_GE(compared, 300);
    // Turns must have ended both before the first completion and during the descent.
    EXPECT_GT(turns[0], 10);
    EXPECT_GT(turns[1], 50);
}

TEST(ClauseSearch, AgreesWithCellGridOnBoardsWhereItsSearchesGetLost)
{
    // Slow boards found by hunts: holes before the start, many repeats of one digit, one without
    // completion, a consistent sparse one. The plain search cannot finish them; the cell grid
    // with counts that never give up, which shares no code with the clause search, is the
    // reference.
    const struct
    {
        std::string board;
        int start;
    } cases[] = {
        {".....1.......2.9...9......9..1.........3....62.67.7....8.8...46.6.8..6557.......8", 1},
        {"......8....6.............4....6..784..4.7.3....7.....1..689......6.966....6......", 4},
        {"7...4....9........7..6....9....5.....3.......4.....9.94.536.11..............7...9", 11},
        {".3..6...2..........3...6.9.4....82..1....9....3.88.84...2.7..226...6..3..3...7...", 10},
        {"2.322.2.4...2.....88..4......5................8.......2218.......181.84.3...548..", 0},
        {".........7........1.......3....8......56.2..........12.7.........2.9.......7.6..1", 0},
    };
    for (const auto& c : cases) {
        int reference[9][9];
        LoadBoard(reference, c.board);
        ConflictWeights weights;
        CellGrid grid;
        const bool referenceSolved =
            grid.Load(reference, c.start, weights) &&
            FindSmallestCompletionIn(grid, reference, c.start, SearchBudget{0, 0}) ==
                SearchOutcome::kFound;
        const Outcome clauses = ByClauses(c.board, c.start);
        EXPECT_EQ(clauses.solved, referenceSolved) << c.board;
        EXPECT_EQ(clauses.board, BoardText(reference)) << c.board;
    }
}
