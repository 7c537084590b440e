// Per-board timing of the engine on puzzle files: SolveFrom(0) as the Solve button calls it,
// and the exact search alone. Prints figures; never fails on a time.
//
//   nuvrel_bench [--budget N] [--exact-only] FILE...
//
// --exact-only skips SolveFrom (whose row-major part dominates on hard files) while tuning.
// FILE holds one board per line, 81 characters, '.' or '0' for an empty cell.

#include "engine/board.h"
#include "engine/exact_search.h"
#include "engine/search_control.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Board
{
    int cells[9][9];
};

std::vector<Board> ReadBoards(const char* path)
{
    std::vector<Board> boards;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 81)
            continue;
        Board b;
        for (int n = 0; n < 81; ++n) {
            const char ch = line[n];
            b.cells[n / 9][n % 9] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
        }
        boards.push_back(b);
    }
    return boards;
}

struct Figures
{
    double perSecond;
    double medianMicros;
    double worstMicros;
};

Figures Summarise(std::vector<double>& micros)
{
    if (micros.empty())
        return {};
    double total = 0;
    for (double m : micros)
        total += m;
    std::sort(micros.begin(), micros.end());
    return {micros.size() / (total / 1e6), micros[micros.size() / 2], micros.back()};
}

double Micros(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

struct FileResult
{
    Figures solveFrom;
    Figures exact;
    long handedOver;
    long solved;
};

FileResult Measure(const std::vector<Board>& boards, bool exactOnly)
{
    std::vector<double> solveFrom, exact;
    solveFrom.reserve(boards.size());
    exact.reserve(boards.size());
    FileResult result{};
    for (const Board& b : boards) {
        if (exactOnly) {
            int cells[9][9];
            const Clock::time_point t0 = Clock::now();
            std::memcpy(cells, b.cells, sizeof cells);
            result.solved += FindSmallestCompletion(cells, 0);
            exact.push_back(Micros(t0, Clock::now()));
            continue;
        }
        const Clock::time_point t0 = Clock::now();
        std::memcpy(g_nBoard, b.cells, sizeof g_nBoard);
        if (IsBoardConsistent()) {
            g_bSolved = false;
            SolveFrom(0);
        }
        const Clock::time_point t1 = Clock::now();
        solveFrom.push_back(Micros(t0, t1));
        result.handedOver += g_searchStats.bHandedOver;
        result.solved += g_bSolved;

        int cells[9][9];
        const Clock::time_point t2 = Clock::now();
        std::memcpy(cells, b.cells, sizeof cells);
        const bool solved = FindSmallestCompletion(cells, 0);
        const Clock::time_point t3 = Clock::now();
        exact.push_back(Micros(t2, t3));
        if (solved != g_bSolved || std::memcmp(cells, g_nBoard, sizeof cells) != 0)
            std::fprintf(stderr, "outcomes differ on a board\n");
    }
    if (!exactOnly)
        result.solveFrom = Summarise(solveFrom);
    result.exact = Summarise(exact);
    return result;
}

const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    bool exactOnly = false;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--budget") == 0 && first + 1 < argc)
            g_nPlacementBudget = std::atol(argv[++first]);
        else if (std::strcmp(argv[first], "--exact-only") == 0)
            exactOnly = true;
        else
            first = argc;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: nuvrel_bench [--budget N] [--exact-only] FILE...\n");
        return 2;
    }
    std::printf("placement budget %ld\n", g_nPlacementBudget);
    std::printf("%-32s %8s %8s | %12s %10s %10s | %12s %10s %10s\n", "file", "boards", "handed",
                "SolveFrom/s", "median us", "worst us", "exact/s", "median us", "worst us");
    for (int i = first; i < argc; ++i) {
        const std::vector<Board> boards = ReadBoards(argv[i]);
        if (boards.empty()) {
            std::fprintf(stderr, "%s: no boards\n", argv[i]);
            continue;
        }
        const FileResult r = Measure(boards, exactOnly);
        std::printf("%-32s %8zu %8ld | %12.0f %10.2f %10.1f | %12.0f %10.2f %10.1f\n",
                    BaseName(argv[i]), boards.size(), r.handedOver, r.solveFrom.perSecond,
                    r.solveFrom.medianMicros, r.solveFrom.worstMicros, r.exact.perSecond,
                    r.exact.medianMicros, r.exact.worstMicros);
    }
    return 0;
}
