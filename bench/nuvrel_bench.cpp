// Per-board timing of the engine on puzzle files: SolveFrom(0) as the Solve button calls it,
// the exact search alone, and counting completions up to two. Prints figures; never fails on a
// time.
//
//   nuvrel_bench [--budget N] [--exact-only] [--passes N] [--path NAME] [--remove K] FILE...
//
// --exact-only skips SolveFrom (whose row-major part dominates on hard files) while tuning.
// --passes N times the exact search and the count over all boards of a file N times (default 5)
// and prints the median pass, so that one cold or disturbed pass does not decide.
// --path NAME runs the band grid's propagation on that path (portable, avx2, avx512) instead
// of the fastest the processor has.
// --remove K takes K givens, chosen at random with a fixed seed, off every board: a 17-clue
// puzzle then has several completions, which only the descent of the exact search handles.
// FILE holds one board per line, 81 characters, '.' or '0' for an empty cell.

#include "engine/band_grid.h"
#include "engine/board.h"
#include "engine/exact_search.h"
#include "engine/search_control.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Board
{
    int cells[9][9];
};

std::vector<Board> ReadBoards(const char* path, int removed)
{
    std::vector<Board> boards;
    std::ifstream in(path);
    std::mt19937 random(1);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 81)
            continue;
        Board b;
        std::vector<int> givens;
        for (int n = 0; n < 81; ++n) {
            const char ch = line[n];
            b.cells[n / 9][n % 9] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
            if (b.cells[n / 9][n % 9])
                givens.push_back(n);
        }
        for (int k = 0; k < removed && !givens.empty(); ++k) {
            const size_t pick = random() % givens.size();
            b.cells[givens[pick] / 9][givens[pick] % 9] = 0;
            givens.erase(givens.begin() + static_cast<long>(pick));
        }
        boards.push_back(b);
    }
    return boards;
}

double Micros(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct PerBoard
{
    double medianMicros;
    double worstMicros;
};

PerBoard Summarise(std::vector<double> micros)
{
    if (micros.empty())
        return {};
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros.back()};
}

struct FileResult
{
    PerBoard solveFrom;
    PerBoard exact;
    std::vector<double> exactMicros; // per board, in file order
    double exactPass;   // µs per board of the median pass
    double countPass;   // µs per board of the median pass, counting up to two
    long handedOver;
    long differ;
};

bool Exact(const Board& b, int cells[9][9])
{
    std::memcpy(cells, b.cells, sizeof b.cells);
    return FindSmallestCompletion(cells, 0);
}

// Loading and counting to two is what a plain solver does to answer a proper puzzle, and all the
// exact search does when the board has one completion; the gap to the exact search is the descent.
int CountToTwo(const Board& b)
{
    BandGrid grid;
    int solution[81];
    return grid.Load(b.cells) ? grid.CountSolutions(2, kUnlimited, solution) : 0;
}

// One board at a time, each timed: SolveFrom(0) where the Solve button would call it, against the
// exact search, which must reach the same board and flag.
void MeasureBoards(const std::vector<Board>& boards, bool exactOnly, FileResult& result)
{
    std::vector<double> solveFrom, exact;
    for (const Board& b : boards) {
        int cells[9][9];
        const Clock::time_point t0 = Clock::now();
        const bool solved = Exact(b, cells);
        exact.push_back(Micros(t0, Clock::now()));
        if (exactOnly)
            continue;
        std::memcpy(g_nBoard, b.cells, sizeof g_nBoard);
        const Clock::time_point t1 = Clock::now();
        g_bSolved = false;
        g_searchStats = SearchStats{};
        // A board with a repeated digit is never searched, so there is nothing to compare.
        const bool consistent = IsBoardConsistent();
        if (consistent)
            SolveFrom(0);
        solveFrom.push_back(Micros(t1, Clock::now()));
        result.handedOver += g_searchStats.bHandedOver;
        if (consistent && (solved != g_bSolved || std::memcmp(cells, g_nBoard, sizeof cells) != 0))
            ++result.differ;
    }
    result.solveFrom = Summarise(solveFrom);
    result.exact = Summarise(exact);
    result.exactMicros = exact;
}

// Median over the passes of a whole pass's time per board; the checksum keeps the work.
template <class TWork>
double MeasurePasses(const std::vector<Board>& boards, int passes, TWork work, long& checksum)
{
    std::vector<double> perBoard;
    for (int pass = 0; pass < passes; ++pass) {
        const Clock::time_point t0 = Clock::now();
        for (const Board& b : boards)
            checksum += work(b);
        perBoard.push_back(Micros(t0, Clock::now()) / static_cast<double>(boards.size()));
    }
    return Median(perBoard);
}

struct SlowBoard
{
    double micros;
    size_t line; // from 1
};

// The slowest boards of the exact search: the candidates of the timed pass, each timed again
// `kRepeats` times, by the median, so that an interrupt during one board does not make the tail.
std::vector<SlowBoard> SlowestBoards(const std::vector<Board>& boards,
                                     const std::vector<double>& micros, size_t count)
{
    constexpr int kRepeats = 5;
    std::vector<size_t> order(micros.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const size_t candidates = std::min(order.size(), 2 * count);
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(candidates), order.end(),
                      [&](size_t a, size_t b) { return micros[a] > micros[b]; });
    std::vector<SlowBoard> slow;
    for (size_t k = 0; k < candidates; ++k) {
        std::vector<double> runs;
        for (int r = 0; r < kRepeats; ++r) {
            int cells[9][9];
            const Clock::time_point t0 = Clock::now();
            Exact(boards[order[k]], cells);
            runs.push_back(Micros(t0, Clock::now()));
        }
        slow.push_back({Median(runs), order[k] + 1});
    }
    std::sort(slow.begin(), slow.end(),
              [](const SlowBoard& a, const SlowBoard& b) { return a.micros > b.micros; });
    if (slow.size() > count)
        slow.resize(count);
    return slow;
}

const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

int Usage()
{
    std::fprintf(stderr, "usage: nuvrel_bench [--budget N] [--exact-only] [--passes N] [--path NAME]"
                         " [--remove K] FILE...\n");
    return 2;
}

// False when the name is no path or the processor lacks it.
bool UsePathNamed(const char* name)
{
    for (BandGrid::Path path : {BandGrid::Path::kPortable, BandGrid::Path::kAvx2, BandGrid::Path::kAvx512})
        if (std::strcmp(name, BandGrid::PathName(path)) == 0)
            return BandGrid::UsePath(path);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    bool exactOnly = false;
    int passes = 5;
    int removed = 0;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        const bool hasValue = first + 1 < argc;
        if (std::strcmp(argv[first], "--budget") == 0 && hasValue)
            g_nPlacementBudget = std::atol(argv[++first]);
        else if (std::strcmp(argv[first], "--exact-only") == 0)
            exactOnly = true;
        else if (std::strcmp(argv[first], "--passes") == 0 && hasValue)
            passes = std::max(1, std::atoi(argv[++first]));
        else if (std::strcmp(argv[first], "--path") == 0 && hasValue) {
            if (!UsePathNamed(argv[++first])) {
                std::fprintf(stderr, "nuvrel_bench: no path %s on this processor\n", argv[first]);
                return 2;
            }
        } else if (std::strcmp(argv[first], "--remove") == 0 && hasValue)
            removed = std::max(0, std::atoi(argv[++first]));
        else
            return Usage();
    }
    if (first >= argc)
        return Usage();
    std::printf("placement budget %ld, median of %d passes, band grid path %s", g_nPlacementBudget,
                passes, BandGrid::PathName(BandGrid::CurrentPath()));
    if (removed)
        std::printf(", %d givens taken off every board", removed);
    std::printf("\n\n| file | boards | handed | SolveFrom median µs | SolveFrom worst µs | exact µs/board"
                " | count-to-2 µs/board | exact median µs | exact worst µs | outcomes differ |\n");
    std::printf("| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    long checksum = 0;
    std::string tails;
    for (int i = first; i < argc; ++i) {
        const std::vector<Board> boards = ReadBoards(argv[i], removed);
        if (boards.empty()) {
            std::fprintf(stderr, "%s: no boards\n", argv[i]);
            continue;
        }
        FileResult r{};
        MeasureBoards(boards, exactOnly, r);
        r.exactPass = MeasurePasses(
            boards, passes,
            [](const Board& b) {
                int cells[9][9];
                return static_cast<long>(Exact(b, cells)) + cells[8][8];
            },
            checksum);
        r.countPass = MeasurePasses(boards, passes, CountToTwo, checksum);
        if (exactOnly)
            std::printf("| %s | %zu | - | - | - ", BaseName(argv[i]), boards.size());
        else
            std::printf("| %s | %zu | %ld | %.2f | %.1f ", BaseName(argv[i]), boards.size(),
                        r.handedOver, r.solveFrom.medianMicros, r.solveFrom.worstMicros);
        std::printf("| %.2f | %.2f | %.2f | %.1f | %s |\n", r.exactPass, r.countPass,
                    r.exact.medianMicros, r.exact.worstMicros,
                    exactOnly ? "-" : std::to_string(r.differ).c_str());
        std::fflush(stdout);

        const std::vector<SlowBoard> slow = SlowestBoards(boards, r.exactMicros, 20);
        double sum = 0;
        for (const SlowBoard& s : slow)
            sum += s.micros;
        // The k-th slowest, or "-" in a file with fewer boards.
        const auto rank = [&slow](size_t k) {
            char text[32] = "-";
            if (k <= slow.size())
                std::snprintf(text, sizeof text, "%.1f", slow[k - 1].micros);
            return std::string(text);
        };
        char share[32];
        std::snprintf(share, sizeof share, "%.1f",
                      100 * sum / (r.exactPass * static_cast<double>(boards.size())));
        tails += "| " + std::string(BaseName(argv[i])) + " | " + rank(1) + " | " + rank(2) + " | " +
                 rank(10) + " | " + rank(20) + " | " + share + " |";
        for (size_t k = 0; k < std::min<size_t>(5, slow.size()); ++k)
            tails += (k ? ", " : " ") + std::to_string(slow[k].line);
        tails += " |\n";
    }
    std::printf("\nThe exact search's 20 slowest boards of each file, each timed 5 more times (median):"
                " the slowest, 2nd, 10th and 20th, their share of the file's time (exact µs/board"
                " times boards), and the lines of the 5 slowest.\n\n"
                "| file | slowest µs | 2nd µs | 10th µs | 20th µs | 20 slowest, %% of time |"
                " lines of the 5 slowest |\n| --- | ---: | ---: | ---: | ---: | ---: | --- |\n%s",
                tails.c_str());
    // Printed so that no pass can be optimised away.
    std::printf("\nchecksum %ld\n", checksum);
    return 0;
}
