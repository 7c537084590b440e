// Every vector path of the band grid's propagation against the portable code, on the same boards:
// the same answer to each Propagate, Place and Eliminate, and after each one that succeeds the same
// places, open cells and checked copies. A path the processor lacks is skipped and says so.

#include "engine/band_grid.h"
#include "tests/engine/board_text.h"
#include "tests/engine/random_boards.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Path = BandGrid::Path;

// Restores the path the program chose once a test is done with switching.
class PathScope
{
public:
    PathScope() : m_saved(BandGrid::CurrentPath()) {}
    ~PathScope() { BandGrid::UsePath(m_saved); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    Path m_saved;
};

// The same grid twice, one propagated on the portable code and one on the path under test, taken
// through the same steps.
class Twins
{
public:
    Twins(Path path, const BandGrid& grid) : m_path(path), m_portable(grid), m_vector(grid) {}

    // Runs the step on both grids, each with its own path; false when they disagree, which the
    // test has already reported then.
    template <class TStep>
    bool Step(const std::string& what, TStep step, bool& result)
    {
        BandGrid::UsePath(Path::kPortable);
        const bool expected = step(m_portable);
        BandGrid::UsePath(m_path);
        result = step(m_vector);
        EXPECT_EQ(result, expected) << what;
        if (result != expected)
            return false;
        EXPECT_TRUE(!result || m_vector.SameState(m_portable)) << what;
        return !result || m_vector.SameState(m_portable);
    }

    const BandGrid& Portable() const { return m_portable; }

private:
    Path m_path;
    BandGrid m_portable;
    BandGrid m_vector;
};

// From the givens: the first propagation, then random placements and eliminations of candidates
// until the grid is complete or a step finds a contradiction (both grids must find it).
void WalkAlike(Path path, const std::string& board, RandomBoards& random)
{
    int cells[9][9];
    LoadBoard(cells, board);
    BandGrid grid;
    if (!grid.LoadGivens(cells))
        return;
    Twins twins(path, grid);
    bool ok = false;
    if (!twins.Step(board + " first propagation", [](BandGrid& g) { return g.Propagate(); }, ok))
        return;
    while (ok) {
        std::vector<int> open;
        for (int cell = 0; cell < 81; ++cell)
            if (twins.Portable().Candidates(cell))
                open.push_back(cell);
        if (open.empty())
            break;
        const int cell = open[random.Uniform(0, static_cast<int>(open.size()) - 1)];
        unsigned candidates = twins.Portable().Candidates(cell);
        for (int skip = random.Uniform(0, __builtin_popcount(candidates) - 1); skip > 0; --skip)
            candidates &= candidates - 1;
        const int digit = __builtin_ctz(candidates) + 1;
        const bool place = random.Uniform(0, 1) != 0;
        const std::string what = board + (place ? " place " : " eliminate ") +
                                 std::to_string(digit) + " at " + std::to_string(cell);
        if (!twins.Step(what, [=](BandGrid& g) { return place ? g.Place(cell, digit) : g.Eliminate(cell, digit); },
                        ok))
            break;
    }
}

// The searches on top of the propagation: the same outcome, completion and give-up point.
void ExpectSameSearches(Path path, const std::string& board)
{
    int cells[9][9];
    LoadBoard(cells, board);
    BandGrid grid;
    BandGrid::UsePath(Path::kPortable);
    if (!grid.Load(cells))
        return;
    for (long branches : {0L, 16L, 1024L}) {
        int expected[81] = {}, actual[81] = {};
        BandGrid::UsePath(Path::kPortable);
        const int expectedCount = grid.CountSolutions(2, branches, expected);
        const SearchOutcome expectedFirst = grid.FindFirstInOrder(branches, expected);
        BandGrid::UsePath(path);
        EXPECT_EQ(grid.CountSolutions(2, branches, actual), expectedCount) << board << " " << branches;
        EXPECT_EQ(grid.FindFirstInOrder(branches, actual), expectedFirst) << board << " " << branches;
        if (expectedFirst == SearchOutcome::kFound) {
            EXPECT_EQ(std::memcmp(actual, expected, sizeof actual), 0) << board << " " << branches;
        }
    }
}

class BandPaths : public testing::TestWithParam<Path>
{
protected:
    void SetUp() override
    {
        if (!BandGrid::Runs(GetParam()))
            GTEST_SKIP() << "this processor has no " << BandGrid::PathName(GetParam());
        std::printf("[ path     ] %s\n", BandGrid::PathName(GetParam()));
    }

    PathScope m_scope;
};

TEST_P(BandPaths, PropagateLikeThePortableCodeOnPuzzleLists)
{
    RandomBoards random(7);
    for (const char* file : {"one-solution.txt", "several-solutions.txt"}) {
        const std::vector<std::string> boards = ReadBoards(file);
        ASSERT_FALSE(boards.empty()) << file;
        for (const std::string& board : boards) {
            WalkAlike(GetParam(), board, random);
            ExpectSameSearches(GetParam(), board);
        }
    }
}

// Sparse and dense puzzles, and consistent boards that are mostly dead ends, where the
// contradictions of each rule show.
TEST_P(BandPaths, PropagateLikeThePortableCodeOnRandomBoards)
{
    RandomBoards random(20261225);
    for (int i = 0; i < 2000; ++i) {
        const std::string board = i % 2 ? random.Puzzle(0.15 + 0.5 * random.Probability())
                                        : random.Consistent(random.Uniform(5, 40));
        WalkAlike(GetParam(), board, random);
        if (i % 4 == 0)
            ExpectSameSearches(GetParam(), board);
    }
}

// Contradictions of the first propagation that only one rule, or one order of the rules, finds; a
// path without it would carry on.
TEST_P(BandPaths, FindTheContradictionsOfEachRule)
{
    struct Case
    {
        const char* rule;
        const char* board;
    };
    const Case cases[] = {
        // Rows 1 and 2 can take the 1 only in the first box, while bands 2 and 3 offer it in every
        // column: only the test for a band without places sees it.
        {"band without places",
         "...234567...567892..............................................................."},
        // The first two cells can hold only a 9 each (the 5 to 8 of their columns are below): two
        // naked singles of one digit in a row, while the other missing digits still have three
        // places each there and in the box; the band filter must run again after them.
        {"two naked singles in a row",
         ".....1234..................57.......68................75.......8.........6......."},
    };
    for (const Case& c : cases) {
        int cells[9][9];
        LoadBoard(cells, c.board);
        BandGrid grid;
        ASSERT_TRUE(grid.LoadGivens(cells)) << c.rule;
        Twins twins(GetParam(), grid);
        bool holds = true;
        twins.Step(c.rule, [](BandGrid& g) { return g.Propagate(); }, holds);
        EXPECT_FALSE(holds) << c.rule;
    }
}

// A column that only the first band offers the 1 (rows 3-8 of column 0 are closed to it by other
// rows' 1s and by filled cells), with one, two or three rows of that band left for it there, while
// the first box keeps other columns for it. Only the one row is the column's single: the lanes take
// it at once, the portable code a round later, and both must settle alike.
TEST_P(BandPaths, SettleAlikeOnAColumnOnlyOneBandOffers)
{
    struct Case
    {
        const char* rows;
        const char* board;
        bool firstCellDecided;
    };
    const Case cases[] = {
        {"one row", ".........4........5............1...........1.2.............1...........13........", true},
        {"two rows", ".........4.....................1...........1.2.............1...........13........", false},
        {"three rows", "...............................1...........1.2.............1...........13........", false},
    };
    for (const Case& c : cases) {
        int cells[9][9];
        LoadBoard(cells, c.board);
        BandGrid grid;
        ASSERT_TRUE(grid.LoadGivens(cells)) << c.rows;
        Twins twins(GetParam(), grid);
        bool holds = false;
        twins.Step(c.rows, [](BandGrid& g) { return g.Propagate(); }, holds);
        EXPECT_TRUE(holds) << c.rows;
        EXPECT_EQ(twins.Portable().Candidates(0) == 0, c.firstCellDecided) << c.rows;
    }
}

INSTANTIATE_TEST_SUITE_P(Vector, BandPaths, testing::Values(Path::kAvx2, Path::kAvx512),
                         [](const testing::TestParamInfo<Path>& info) {
                             return std::string(BandGrid::PathName(info.param));
                         });

} // namespace
