#include "engine/band_grid.h"
#include "engine/board.h"
#include "engine/cell_grid.h"
#include "engine/clause_search.h"
#include "engine/exact_search.h"
#include "engine/search_control.h"
#include "engine/smallest_completion.h"
#include "tests/engine/board_text.h"
#include "tests/engine/random_boards.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Placements within which the row-major search must finish to serve as the reference.
constexpr long kReferenceCap = 5000;
// Placements that a board built against row-major order must outlast.
constexpr long kHardCase = 200000;

struct Outcome
{
    bool solved;
    std::string board;
};

// The row-major search on its own; false when it does not finish within the cap.
bool RowMajorOutcome(const std::string& board, int start, long cap, Outcome& outcome)
{
    SetBoard(board);
    if (!SearchRowMajor(start, cap))
        return false;
    outcome = {g_bSolved, BoardText()};
    return true;
}

Outcome ExactOutcome(const std::string& board, int start)
{
    int cells[9][9];
    LoadBoard(cells, board);
    const bool solved = FindSmallestCompletion(cells, start);
    return {solved, BoardText(cells)};
}

Outcome BoundedOutcome(const std::string& board, int start, long budget)
{
    BudgetScope scope(budget);
    SetBoard(board);
    SolveFrom(start);
    return {g_bSolved, BoardText()};
}

// Boards of every kind the engine can be handed: solvable puzzles, consistent boards that are
// mostly dead ends, boards with conflicts, and starts past 0 that leave empty cells behind.
std::string RandomBoard(RandomBoards& random, int kind)
{
    switch (kind) {
    case 0:
        return random.Puzzle(0.2 + 0.6 * random.Probability());
    case 1:
        return random.Consistent(random.Uniform(5, 45));
    default:
        return random.WithConflicts(random.Uniform(2, 30));
    }
}

} // namespace

TEST(ExactSearch, AgreesWithRowMajorSearchOnRandomBoards)
{
    RandomBoards random(20240611);
    int compared[3] = {};
    for (int i = 0; i < 4000; ++i) {
        const int kind = i % 3;
        const std::string board = RandomBoard(random, kind);
        const int start = random.Uniform(0, 2) == 0 ? random.Uniform(0, 81) : 0;
        Outcome expected;
        if (!RowMajorOutcome(board, start, kReferenceCap, expected))
            continue;
        const long placements = g_searchStats.nPlacements;
        ++compared[kind];

        const Outcome exact = ExactOutcome(board, start);
        EXPECT_EQ(exact.solved, expected.solved) << board << " from " << start;
        EXPECT_EQ(exact.board, expected.board) << board << " from " << start;

        // A budget short of what the search needs makes it unwind at an arbitrary point.
        if (placements > 0) {
            const long budget = random.Uniform(0, static_cast<int>(placements - 1));
            const Outcome bounded = BoundedOutcome(board, start, budget);
            EXPECT_TRUE(g_searchStats.bHandedOver);
            EXPECT_EQ(bounded.solved, expected.solved) << board << " budget " << budget;
            EXPECT_EQ(bounded.board, expected.board) << board << " budget " << budget;
        }
    }
    // Each kind must have been checked often enough for the comparison to mean something.
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_GT(compared[kind], 500) << "kind " << kind;
}

namespace {

// Whether the open cells (empty, from `start` on) can be filled, by plain exact cover: every
// open cell takes one digit, every unit with as many open cells as missing digits takes each of
// them once, and the search branches on the requirement with fewest ways left to meet it. It
// first tries each digit on its own the same way. No propagation, nothing shared with the engine.
class PlainCover
{
public:
    PlainCover(const std::string& board, int start)
    {
        bool open[81];
        for (int n = 0; n < 81; ++n) {
            open[n] = board[n] < '1' || board[n] > '9';
            m_open[n] = open[n] && n >= start;
        }
        for (int u = 0; u < 27; ++u) {
            m_used[u] = 0;
            int openCells = 0;
            for (int k = 0; k < 9; ++k) {
                const int n = Cell(u, k);
                if (!open[n])
                    m_used[u] |= 1u << (board[n] - '0');
                openCells += m_open[n];
            }
            m_tight[u] = openCells == 9 - __builtin_popcount(m_used[u]);
        }
    }

    bool HasCompletion()
    {
        for (int v = 1; v <= 9; ++v)
            if (!DigitFits(v))
                return false;
        return Search();
    }

private:
    bool Search()
    {
        int bestCell = -1, bestUnit = -1, bestDigit = 0, fewest = 10;
        for (int n = 0; n < 81; ++n) {
            const int count = m_open[n] ? __builtin_popcount(Candidates(n)) : 10;
            if (count < fewest) {
                fewest = count;
                bestCell = n;
            }
        }
        if (bestCell < 0)
            return true;
        for (int u = 0; u < 27; ++u) {
            for (int v = 1; m_tight[u] && v <= 9; ++v) {
                const int places = Places(u, v);
                if (places < fewest) {
                    fewest = places;
                    bestUnit = u;
                    bestDigit = v;
                }
            }
        }
        if (bestUnit >= 0) {
            for (int k = 0; k < 9; ++k)
                if (Fits(Cell(bestUnit, k), bestDigit) && Try(Cell(bestUnit, k), bestDigit))
                    return true;
            return false;
        }
        for (int v = 1; v <= 9; ++v)
            if (Fits(bestCell, v) && Try(bestCell, v))
                return true;
        return false;
    }

    // Whether v alone can take a cell in every such unit that misses it, at most one per unit.
    bool DigitFits(int v)
    {
        int bestUnit = -1, fewest = 10;
        for (int u = 0; u < 27; ++u) {
            const int places = m_tight[u] ? Places(u, v) : 10;
            if (places < fewest) {
                fewest = places;
                bestUnit = u;
            }
        }
        if (bestUnit < 0)
            return true;
        for (int k = 0; k < 9; ++k) {
            const int n = Cell(bestUnit, k);
            if (Fits(n, v)) {
                Mark(n, v, true);
                const bool found = DigitFits(v);
                Mark(n, v, false);
                if (found)
                    return true;
            }
        }
        return false;
    }

    static int Cell(int u, int k)
    {
        if (u < 9)
            return 9 * u + k;
        if (u < 18)
            return 9 * k + u - 9;
        const int b = u - 18;
        return (b / 3 * 3 + k / 3) * 9 + b % 3 * 3 + k % 3;
    }
    static int Box(int n) { return 18 + n / 27 * 3 + n % 9 / 3; }
    unsigned Candidates(int n) const
    {
        return 0x3FEu & ~(m_used[n / 9] | m_used[9 + n % 9] | m_used[Box(n)]);
    }
    bool Fits(int n, int v) const { return m_open[n] && (Candidates(n) & (1u << v)); }
    // Where unit u can still take v; 10, more than any count, when it holds v already.
    int Places(int u, int v) const
    {
        if (m_used[u] & (1u << v))
            return 10;
        int places = 0;
        for (int k = 0; k < 9; ++k)
            places += Fits(Cell(u, k), v);
        return places;
    }
    // A digit that fits is in none of the cell's units, so taking it back clears its bit.
    void Mark(int n, int v, bool placed)
    {
        m_open[n] = !placed;
        for (int u : {n / 9, 9 + n % 9, Box(n)})
            m_used[u] = placed ? m_used[u] | (1u << v) : m_used[u] & ~(1u << v);
    }
    bool Try(int n, int v)
    {
        Mark(n, v, true);
        const bool found = Search();
        Mark(n, v, false);
        return found;
    }

    bool m_open[81];
    unsigned m_used[27];
    bool m_tight[27];
};

} // namespace

TEST(WholeBoardSolve, GivesTheConsistencyCheckAndTheExactSearchTheirOutcomes)
{
    RandomBoards random(977);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const std::string board = RandomBoard(random, i % 3);
        SetBoard(board);
        const bool consistent = IsBoardConsistent();
        const Outcome exact = consistent ? ExactOutcome(board, 0) : Outcome{false, board};
        const SolveResult expected = !consistent   ? SolveResult::kInconsistent
                                     : exact.solved ? SolveResult::kSolved
                                                    : SolveResult::kNoSolution;
        int cells[9][9];
        LoadBoard(cells, board);
        const SolveResult result = SolveWholeBoard(cells);
        ++seen[static_cast<int>(result)];
        EXPECT_EQ(result, expected) << board;
        EXPECT_EQ(BoardText(cells), result == SolveResult::kSolved ? exact.board : board) << board;
    }
    for (int result = 0; result < 3; ++result)
        EXPECT_GT(seen[result], 100) << "result " << result;
}

namespace {

// A descent that stopped at stop.cell promises that its completion settles every cell before it;
// a descent on a cell grid of the board with those cells given, from there, must then reach
// `expected`.
void ExpectDescentFinishesFrom(DescentStop stop, const std::string& board,
                               const std::string& expected)
{
    std::string settled = board;
    for (int cell = 0; cell < stop.cell; ++cell)
        if (settled[cell] == '.')
            settled[cell] = static_cast<char>('0' + stop.solution[cell]);
    int cells[9][9];
    LoadBoard(cells, settled);
    ConflictWeights weights;
    CellGrid grid;
    ASSERT_TRUE(grid.Load(cells, 0, weights)) << board << " stopped at " << stop.cell;
    ASSERT_EQ(Descend(grid, stop.cell, SearchBudget{0, 0}, stop.solution, stop),
              SearchOutcome::kFound);
    FillEmptyCells(cells, stop.solution, 0);
    EXPECT_EQ(BoardText(cells), expected) << board << " stopped at " << stop.cell;
}

} // namespace

TEST(ExactSearch, FastGridAgreesWithCellGridWhereRowMajorSearchIsTooSlow)
{
    // Standard boards of every density, most of them far beyond the row-major search; the
    // per-cell search, which shares no code with the per-digit one, is the reference. The fast
    // grid answers with each mix of its searches: in row-major order within the usual budgets,
    // the count and descent alone, and the descent's questions in row-major order; and with
    // counts that give up after a few branches, in the whole search or in the descent's trials
    // only (its first trial perhaps starting at a later round, as a descent carried on does),
    // which must leave the board as it was and, where a descent stopped, a known completion and
    // settled cells from which a descent on the cell grid reaches the reference.
    const struct
    {
        const char* name;
        SearchBudget budget;
        bool shortCounts;
    } mixes[] = {
        {"usual budgets", SearchBudget{}, false},
        {"count and descent", SearchBudget{0, 0}, false},
        {"descent in order", SearchBudget{0, SearchBudget{}.trial}, false},
        {"descent asking for all smaller digits at once",
         SearchBudget{0, 0, LONG_MAX, LONG_MAX, 1, true}, false},
        {"counts that give up", SearchBudget{0, 0, 12, 12}, true},
        {"trial counts that give up", SearchBudget{0, 0, LONG_MAX, 12}, true},
        {"a first trial carried on at its third round",
         SearchBudget{0, 0, LONG_MAX, 3, 3, false, 2}, true},
    };
    int gaveUp[std::size(mixes)] = {};
    RandomBoards random(7);
    for (int i = 0; i < 1000; ++i) {
        const std::string board = i % 2 == 0 ? random.Puzzle(0.15 + 0.5 * random.Probability())
                                              : random.Consistent(random.Uniform(15, 40));
        int reference[9][9];
        LoadBoard(reference, board);
        ConflictWeights weights;
        CellGrid cells;
        const bool referenceSolved =
            cells.Load(reference, 0, weights) &&
            FindSmallestCompletionIn(cells, reference, 0) == SearchOutcome::kFound;
        for (size_t m = 0; m < std::size(mixes); ++m) {
            const auto& mix = mixes[m];
            int fast[9][9];
            LoadBoard(fast, board);
            BandGrid bands;
            SearchOutcome fastResult = SearchOutcome::kNone;
            DescentStop stop;
            if (bands.Load(fast))
                fastResult = FindSmallestCompletionIn(bands, fast, 0, mix.budget, &stop);
            if (fastResult == SearchOutcome::kGaveUp) {
                ++gaveUp[m];
                EXPECT_EQ(BoardText(fast), board) << mix.name;
                if (stop.cell >= 0)
                    ExpectDescentFinishesFrom(stop, board, BoardText(reference));
                continue;
            }
            EXPECT_EQ(fastResult == SearchOutcome::kFound, referenceSolved) << board << " " << mix.name;
            EXPECT_EQ(BoardText(fast), BoardText(reference)) << board << " " << mix.name;
        }
    }
    // Both outcomes of the short counts must have been seen; the others never give up.
    for (size_t m = 0; m < std::size(mixes); ++m) {
        if (mixes[m].shortCounts) {
            EXPECT_GT(gaveUp[m], 50) << mixes[m].name;
            EXPECT_LT(gaveUp[m], 950) << mixes[m].name;
        } else {
            EXPECT_EQ(gaveUp[m], 0) << mixes[m].name;
        }
    }
}

// Boards with holes and repeated digits whose descent on the cell grid asks for all the smaller
// digits of a cell at once, and whose count then finds a completion with a digit there that is
// smaller than the known one but not the smallest; the clause search, which shares no code with
// the cell grid, is the reference, for the cell grid's search and for the engine's, which asks the
// clause search first.
TEST(ExactSearch, IrregularDescentAsksAgainBelowEachDigitItFinds)
{
    const struct
    {
        const char* board;
        int start;
    } cases[] = {
        {".................4.9...4.......412....9...5...8.....9..........47.2.......5.3.7.2", 7},
        {"2...7.......9........57...4.11.37..7...3....72.........2.8...4..........5..983..8", 12},
        {"83.82.48......8...8...4......5........................81.8.6.....881....3...54.2.", 2},
        {"8..225.8......8...8...4....5.5.................8......88.8.6...2.181....3...54.4.", 0},
    };
    // The cell grid's budget for such boards: trials in rounds that never give up.
    const SearchBudget together{0, 5, LONG_MAX, 256, INT_MAX, true};
    for (const auto& c : cases) {
        int expected[9][9], exact[9][9], cells[9][9];
        LoadBoard(expected, c.board);
        LoadBoard(exact, c.board);
        LoadBoard(cells, c.board);
        const bool solved = FindSmallestByClauses(expected, c.start);
        EXPECT_EQ(FindSmallestCompletion(exact, c.start), solved) << c.board;
        EXPECT_EQ(BoardText(exact), BoardText(expected)) << c.board << " from " << c.start;
        ConflictWeights weights;
        CellGrid grid;
        ASSERT_TRUE(grid.Load(cells, c.start, weights)) << c.board;
        EXPECT_EQ(FindSmallestCompletionIn(grid, cells, c.start, together) == SearchOutcome::kFound,
                  solved)
            << c.board;
        EXPECT_EQ(BoardText(cells), BoardText(expected)) << c.board << " from " << c.start;
    }
}

TEST(ExactSearch, RefutesLateContradictionThatDefeatsRowMajorSearch)
{
    // A bottom band that no completion fits, though every cell keeps candidates and no digit
    // is left without a place in any unit: only search finds the contradiction.
    const std::string band = ".2..1.785..8246......7...3.";
    const std::string late = std::string(54, '.') + band;
    // The band moved to the top, mirrored (a symmetry of the rules): the row-major search
    // refutes it quickly there, which proves there is no solution.
    std::string early(81, '.');
    for (int n = 0; n < 81; ++n)
        early[(8 - n / 9) * 9 + n % 9] = late[n];
    Outcome top;
    ASSERT_TRUE(RowMajorOutcome(early, 0, kHardCase / 10, top));
    ASSERT_FALSE(top.solved);

    SetBoard(late);
    ASSERT_TRUE(IsBoardConsistent());
    Outcome bottom;
    EXPECT_FALSE(RowMajorOutcome(late, 0, kHardCase, bottom)) << "not a hard case";

    SetBoard(late);
    SolveFrom(0);
    EXPECT_FALSE(g_bSolved);
    EXPECT_EQ(BoardText(), late);
    EXPECT_TRUE(g_searchStats.bHandedOver);
}

TEST(ExactSearch, RefutesRepeatedDigitThatOnlyCountingShows)
{
    // A digit twice in one unit leaves the other units of a kind needing it once each, one more
    // than the free units across can hold, so nothing completes the board. No single unit shows
    // that. The last two boards came from the random tests: a search that only looks at units
    // spent 37 s on the first and over two minutes on the second.
    auto withTwo = [](char digit, int first, int second) {
        std::string board(81, '.');
        board[first] = board[second] = digit;
        return board;
    };
    const struct
    {
        const char* name;
        std::string board;
    } cases[] = {
        {"column", withTwo('8', 0, 36)},
        {"row", withTwo('8', 0, 4)},
        {"box, other row and column", withTwo('8', 0, 10)},
        {"8 twice in column 4",
         "...8.....7......5..2.....682...........9..8..93.8.....876..1......5........6....."},
        {"7 twice in column 8",
         ".8.....7....9....6............5..17.1.7.........................................."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ExactOutcome(c.board, 0).solved) << c.name;

        SetBoard(c.board);
        SolveFrom(0);
        EXPECT_FALSE(g_bSolved) << c.name;
        EXPECT_EQ(BoardText(), c.board) << c.name;
    }
}

TEST(CellGrid, StacksAndBandsRuleOutWhatNoSingleUnitShows)
{
    // Boards with repeated digits and holes before the start, from the random hunts. In the
    // first, a 2 in cell 10 leaves two slack columns of the middle stack 16 open cells and 15
    // places: six digits can go there once per column, three only in the one box each can still
    // reach. In the second, a 1 in cell 10 leaves the two right columns ten open cells in the top
    // two bands and nine places, once the tight bottom right box has taken its digits there. No unit, row or
    // column alone runs short, and a count took 1,767 and 2,839 branches to refute those digits;
    // the grid must strike them when it loads the board.
    const struct
    {
        std::string board;
        int start;
        int cell;
        int digit;
    } cases[] = {
        {"6..3.....................2.............2..8..71.8...............1.8.....6.93.....", 10, 10, 2},
        {"...9..2.............7.17......4.6......22.3...8..8....6.3...3..47..5.2...626..1..", 10, 10, 1},
    };
    for (const auto& c : cases) {
        int board[9][9];
        LoadBoard(board, c.board);
        ConflictWeights weights;
        CellGrid grid;
        ASSERT_TRUE(grid.Load(board, c.start, weights)) << c.board;
        const unsigned candidates = grid.Candidates(c.cell);
        EXPECT_NE(candidates & ~(1u << (c.digit - 1)), 0u) << c.board;
        EXPECT_EQ(candidates & (1u << (c.digit - 1)), 0u) << c.board;
    }
}

TEST(CellGrid, CountThatGaveUpCarriesOnToTheSameCount)
{
    // The descent's trials give the cell grid's count one run at a time, in rounds with twice the
    // nodes; each call must carry on where the last one gave up and reach the count of a single
    // call without a limit, and a count after one that finished starts again. Random boards need
    // one run; a trial of a hunt's slow board with holes and repeated digits, whose refutation
    // takes thousands of nodes, needs several.
    std::vector<std::pair<std::string, int>> boards = {
        {"....32.......1.....6......5..1.........3....42......5..7.7...4..8.7..5..6..893..8", 4},
    };
    RandomBoards random(11);
    for (int i = 0; i < 300; ++i)
        boards.emplace_back(RandomBoard(random, i % 3), i % 3 == 2 ? random.Uniform(0, 20) : 0);
    int gaveUp = 0;
    for (const auto& [board, start] : boards) {
        int cells[9][9];
        LoadBoard(cells, board);
        ConflictWeights referenceWeights, weights;
        CellGrid reference, grid;
        if (!reference.Load(cells, start, referenceWeights))
            continue;
        ASSERT_TRUE(grid.Load(cells, start, weights));
        int solution[81];
        const int expected = reference.CountSolutions(2, LONG_MAX, solution);
        int found = kCountGaveUp;
        for (long nodes = kCellFirstRunNodes; found == kCountGaveUp; nodes *= 2) {
            found = grid.CountSolutions(2, nodes < 65536 ? nodes : LONG_MAX, solution);
            gaveUp += found == kCountGaveUp;
        }
        EXPECT_EQ(found, expected) << board << " from " << start;
        EXPECT_EQ(grid.CountSolutions(2, LONG_MAX, solution), expected)
            << board << " from " << start;
    }
    EXPECT_GT(gaveUp, 0);
}

TEST(ExactSearch, AnswersBoardsThatTookSecondsWithoutConflictDirectedBranching)
{
    // Found by fuzzing: empty cells before the start, repeated digits, and a consistent dead end.
    // Each is checked against a search that shares nothing with the path that answers it: the
    // literal search, which finishes on the first within the cap, and the plain cover above,
    // which finds no place for all the 5s of the second and refutes the third in a few
    // milliseconds.
    enum Reference { kLiteral, kPlainCover };
    const struct
    {
        const char* name;
        std::string board;
        int start;
        Reference reference;
    } cases[] = {
        {"holes before the start",
         ".5.....3.4..8.1....9...........5..9.2........8.4.......1...............2...6..8..", 38,
         kLiteral},
        {"repeated digits",
         "....13....3........1.4..5.5.6.....7.8.6.....7.8..................................", 7,
         kPlainCover},
        {"consistent dead end",
         ".....1.......2.....9..7...5..1..7......3....42.........7.8...49.8....5..6...3...8", 0,
         kPlainCover},
    };
    for (const auto& c : cases) {
        SetBoard(c.board);
        SolveFrom(c.start);
        const Outcome bounded = {g_bSolved, BoardText()};
        EXPECT_EQ(ExactOutcome(c.board, c.start).board, bounded.board) << c.name;

        Outcome expected;
        if (c.reference == kLiteral) {
            ASSERT_TRUE(RowMajorOutcome(c.board, c.start, kHardCase, expected)) << c.name;
        } else {
            // It only says whether a completion exists: these boards have none.
            ASSERT_FALSE(PlainCover(c.board, c.start).HasCompletion()) << c.name;
            expected = {false, c.board};
        }
        EXPECT_EQ(bounded.solved, expected.solved) << c.name;
        EXPECT_EQ(bounded.board, expected.board) << c.name;
    }
}

TEST(ExactSearch, SolvesPuzzleRelabelledAgainstRowMajorOrder)
{
    // Line 1 of the 17-clue list: its first row is empty, so after relabelling the digits so
    // that the solution's first row reads 9 8 7 6 5 4 3 2 1, the row-major search must try
    // nearly every digit of every early cell before it gets there.
    const std::string puzzle =
        ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...";
    const Outcome plain = ExactOutcome(puzzle, 0);
    ASSERT_TRUE(plain.solved);
    ASSERT_TRUE(IsCompleteGrid(plain.board));
    ASSERT_TRUE(KeepsGivens(puzzle, plain.board));

    char relabel[128] = {};
    relabel['.'] = '.';
    for (int c = 0; c < 9; ++c)
        relabel[static_cast<unsigned char>(plain.board[c])] = static_cast<char>('9' - c);
    std::string hard = puzzle, answer = plain.board;
    for (char& ch : hard)
        ch = relabel[static_cast<unsigned char>(ch)];
    for (char& ch : answer)
        ch = relabel[static_cast<unsigned char>(ch)];

    Outcome literal;
    EXPECT_FALSE(RowMajorOutcome(hard, 0, kHardCase, literal)) << "not a hard case";

    SetBoard(hard);
    SolveFrom(0);
    EXPECT_TRUE(g_bSolved);
    EXPECT_EQ(BoardText(), answer);
    EXPECT_TRUE(g_searchStats.bHandedOver);
}

namespace {

// Every board of a committed corpus sample gets a completion that keeps its givens, and the
// literal search's own where that finishes within the cap.
void ExpectCompletionsOf(const std::string& name, long cap)
{
    const std::vector<std::string> boards = ReadBoards(name);
    ASSERT_FALSE(boards.empty()) << name;
    for (const std::string& board : boards) {
        const Outcome exact = ExactOutcome(board, 0);
        EXPECT_TRUE(exact.solved) << board;
        EXPECT_TRUE(IsCompleteGrid(exact.board)) << board;
        EXPECT_TRUE(KeepsGivens(board, exact.board)) << board;
        Outcome literal;
        if (RowMajorOutcome(board, 0, cap, literal)) {
            EXPECT_EQ(exact.board, literal.board) << board;
        }
    }
}

} // namespace

TEST(ExactSearch, SolvesPublicPuzzlesWithTheirOneSolution)
{
    ExpectCompletionsOf("one-solution.txt", kReferenceCap);
}

TEST(ExactSearch, PicksTheSmallestOfManySolutionsOnPublicBoards)
{
    ExpectCompletionsOf("several-solutions.txt", 10 * kReferenceCap);
}
