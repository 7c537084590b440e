// Per-call timing of SolveFrom(n) as the Solve button would make it, on boards of any kind:
// holes before the start, repeated digits, dead ends. Prints figures; never fails on a time.
//
//   solve_from_bench [--repeat N] [--each] [--answers] [--exact | --clauses] [--slowest K] FILE...
//
// FILE holds one case per line: 81 characters ('.' or '0' for an empty cell) and the start
// index, separated by a blank; a missing start means 0. Lines starting with '#' are skipped.
// Each case is timed N times (default 3) and its fastest run counts, so a stray interrupt
// does not make a worst case. --each prints every case with its time. --answers prints, instead
// of times, each case's board after the call and whether it was solved (1 or 0), one line per
// case: the outcome to compare, byte for byte, before and after a change of the search.
// --exact times FindSmallestCompletion(board, start) alone, without the literal search in front:
// the exact search's own tail. --clauses times the clause search (FindSmallestByClauses) alone
// the same way. --slowest K lists each file's K slowest cases.

#include "bench/case_file.h"
#include "engine/board.h"
#include "engine/clause_search.h"
#include "engine/exact_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Case
{
    std::string text;
    int cells[9][9];
    int start;
};

std::vector<Case> ReadCases(const char* path)
{
    std::vector<Case> cases;
    for (const CaseLine& line : ReadCaseLines(path)) {
        Case c;
        c.text = line.cells;
        for (int n = 0; n < 81; ++n) {
            const char ch = line.cells[n];
            c.cells[n / 9][n % 9] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
        }
        c.start = line.start;
        cases.push_back(c);
    }
    return cases;
}

// Which call is timed: the Solve button's, the exact search alone, or the clause search alone.
enum class Entry { kSolveFrom, kExact, kClauses };

// One call on the process-wide board; the board and flag are left as the call made them.
double TimeCall(const Case& c, Entry entry)
{
    std::memcpy(g_nBoard, c.cells, sizeof g_nBoard);
    g_bSolved = false;
    const Clock::time_point t0 = Clock::now();
    if (entry == Entry::kExact)
        g_bSolved = FindSmallestCompletion(g_nBoard, c.start);
    else if (entry == Entry::kClauses)
        g_bSolved = FindSmallestByClauses(g_nBoard, c.start);
    else
        SolveFrom(c.start);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    int repeat = 3;
    bool each = false;
    bool answers = false;
    Entry entry = Entry::kSolveFrom;
    size_t slowest = 0;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--repeat") == 0 && first + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++first]));
        else if (std::strcmp(argv[first], "--each") == 0)
            each = true;
        else if (std::strcmp(argv[first], "--answers") == 0)
            answers = true;
        else if (std::strcmp(argv[first], "--exact") == 0)
            entry = Entry::kExact;
        else if (std::strcmp(argv[first], "--clauses") == 0)
            entry = Entry::kClauses;
        else if (std::strcmp(argv[first], "--slowest") == 0 && first + 1 < argc)
            slowest = static_cast<size_t>(std::max(0, std::atoi(argv[++first])));
        else
            first = argc;
    }
    if (first >= argc) {
        std::fprintf(stderr,
                     "usage: solve_from_bench [--repeat N] [--each] [--answers] [--exact | --clauses] "
                     "[--slowest K] FILE...\n");
        return 2;
    }
    if (answers) {
        for (int i = first; i < argc; ++i) {
            for (const Case& c : ReadCases(argv[i])) {
                TimeCall(c, entry);
                char text[82];
                for (int n = 0; n < 81; ++n) {
                    const int v = g_nBoard[n / 9][n % 9];
                    text[n] = v ? static_cast<char>('0' + v) : '.';
                }
                text[81] = 0;
                std::printf("%s %d\n", text, g_bSolved ? 1 : 0);
            }
        }
        return 0;
    }
    std::printf("%-28s %7s %7s %11s %11s  %s\n", "file", "cases", "solved", "median us",
                "worst us", "worst case");
    for (int i = first; i < argc; ++i) {
        const std::vector<Case> cases = ReadCases(argv[i]);
        if (cases.empty()) {
            std::fprintf(stderr, "%s: no cases\n", argv[i]);
            continue;
        }
        std::vector<double> micros;
        int solved = 0;
        size_t worst = 0;
        for (size_t k = 0; k < cases.size(); ++k) {
            double best = TimeCall(cases[k], entry);
            for (int r = 1; r < repeat; ++r)
                best = std::min(best, TimeCall(cases[k], entry));
            solved += g_bSolved;
            if (each)
                std::printf("%s %2d %12.1f\n", cases[k].text.c_str(), cases[k].start, best);
            if (best > (micros.empty() ? -1 : micros[worst]))
                worst = k;
            micros.push_back(best);
        }
        const double worstMicros = micros[worst];
        std::vector<double> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        const char* slash = std::strrchr(argv[i], '/');
        std::printf("%-28s %7zu %7d %11.1f %11.1f  %s %d\n", slash ? slash + 1 : argv[i],
                    cases.size(), solved, sorted[sorted.size() / 2], worstMicros,
                    cases[worst].text.c_str(), cases[worst].start);
        std::vector<size_t> order(cases.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return micros[a] > micros[b]; });
        for (size_t k = 0; k < slowest && k < order.size(); ++k)
            std::printf("  %s %2d %12.1f\n", cases[order[k]].text.c_str(), cases[order[k]].start,
                        micros[order[k]]);
    }
    return 0;
}
